#pragma once
// A sequence of pointers in an order of the user's making (a parent's tab order), in which an
// element finds its place, moves to any other place, joins at the end or leaves at a cost that
// grows with the square root of the length at most, however far it moves, and without writing
// into the other elements.
//
// The elements lie in blocks of a few dozen pointers; the starts of the blocks (the place of
// their first element) are kept in an array of their own. Each element carries a slot naming
// its block and its place in that block when last seen, so its place in the sequence is its
// block's start plus its place there, looked for in the block only when others moved in front
// of it. A move shifts pointers within the one or two blocks it touches and the starts of the
// blocks between them. A block that grows past twice the block size is cut in two, one that
// shrinks below a quarter of it goes into a neighbour, and every block is cut afresh when the
// square root of the length leaves the range the block size was chosen for: only these write
// into the slots of other elements (those that change blocks), and each comes after about as
// many operations as it writes slots.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

// Kept by each element, for the one list it is in at a time.
struct TOrderSlot {
    void* Block = nullptr; // nullptr while the element is in no list
    mutable std::uint32_t Hint = 0;
};

// The order itself, on untyped elements; TOrderList below gives it their type.
class TOrderListCore {
public:
    struct TBlock {
        std::vector<void*> Items;
        std::size_t Index = 0; // in FBlocks
    };
    using TSlotOf = TOrderSlot& (*)(void* item);

    explicit TOrderListCore(TSlotOf slotOf) : FSlotOf(slotOf) {}
    // The elements still in the list leave it (their slots are cleared): they must outlive it.
    ~TOrderListCore() { Clear(); }
    TOrderListCore(const TOrderListCore&) = delete;
    TOrderListCore& operator=(const TOrderListCore&) = delete;

    [[nodiscard]] std::size_t Count() const { return FCount; }
    // The place of item, Count() when it is not in this list.
    [[nodiscard]] std::size_t Rank(const void* item, const TOrderSlot& slot) const;
    // The element at place i < Count().
    [[nodiscard]] void* At(std::size_t i) const;
    // The element after (before) item; nullptr past the end, or when item is not in this list.
    [[nodiscard]] void* Next(const void* item, const TOrderSlot& slot) const;
    [[nodiscard]] void* Prev(const void* item, const TOrderSlot& slot) const;
    // item (in no list) joins at the end.
    void Add(void* item, TOrderSlot& slot);
    // item moves to place `to` (clamped to the last place); false, and nothing happens, when it
    // is not in this list.
    bool Move(void* item, TOrderSlot& slot, std::size_t to);
    // item leaves; nothing happens when it is not in this list.
    void Remove(const void* item, TOrderSlot& slot);
    void Clear();

    [[nodiscard]] const std::vector<std::unique_ptr<TBlock>>& Blocks() const { return FBlocks; }
    // The size the blocks are cut to (they hold between a quarter and twice as many elements).
    [[nodiscard]] std::size_t BlockSize() const { return FBlockSize; }

    static constexpr std::size_t MinBlockSize = 32;

private:
    // Finds item through its slot: its block's index and its place in the block.
    [[nodiscard]] bool Find(const void* item, const TOrderSlot& slot, std::size_t& block,
                            std::size_t& pos) const;
    [[nodiscard]] std::size_t BlockOf(std::size_t i) const;
    void Split(std::size_t block);
    void Shrunk(std::size_t block);
    void NumberBlocks(std::size_t from);
    void CountChanged();
    void Recut(std::size_t blockSize);

    TSlotOf FSlotOf;
    std::vector<std::unique_ptr<TBlock>> FBlocks; // none is empty
    std::vector<std::size_t> FStarts;             // the place of each block's first element
    std::size_t FCount = 0;
    std::size_t FBlockSize = MinBlockSize;
};

// The elements of type T keep their slot in the member Slot.
template <class T, TOrderSlot T::*Slot> class TOrderList {
public:
    class TIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        TIterator() = default;
        T* operator*() const { return static_cast<T*>((*FBlock)->Items[FPos]); }
        TIterator& operator++() {
            if (++FPos == (*FBlock)->Items.size()) {
                ++FBlock;
                FPos = 0;
            }
            return *this;
        }
        TIterator operator++(int) {
            TIterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const TIterator&) const = default;

    private:
        friend class TOrderList;
        using TBlockRef = const std::unique_ptr<TOrderListCore::TBlock>*;
        TIterator(TBlockRef block, std::size_t pos) : FBlock(block), FPos(pos) {}
        TBlockRef FBlock = nullptr;
        std::size_t FPos = 0;
    };

    TOrderList() : FCore(&SlotOf) {}

    [[nodiscard]] std::size_t Count() const { return FCore.Count(); }
    [[nodiscard]] bool Empty() const { return FCore.Count() == 0; }
    [[nodiscard]] bool Contains(const T* item) const { return Rank(item) < Count(); }
    [[nodiscard]] std::size_t Rank(const T* item) const { return FCore.Rank(item, item->*Slot); }
    // At, First and Last ask for an element that is there: a place below Count(), a list
    // that is not empty.
    [[nodiscard]] T* At(std::size_t i) const { return static_cast<T*>(FCore.At(i)); }
    [[nodiscard]] T* First() const { return *begin(); }
    [[nodiscard]] T* Last() const { return static_cast<T*>(FCore.Blocks().back()->Items.back()); }
    [[nodiscard]] T* Next(const T* item) const { return static_cast<T*>(FCore.Next(item, item->*Slot)); }
    [[nodiscard]] T* Prev(const T* item) const { return static_cast<T*>(FCore.Prev(item, item->*Slot)); }
    void Add(T* item) { FCore.Add(item, item->*Slot); }
    bool Move(T* item, std::size_t to) { return FCore.Move(item, item->*Slot, to); }
    void Remove(T* item) { FCore.Remove(item, item->*Slot); }
    void Clear() { FCore.Clear(); }
    [[nodiscard]] std::size_t BlockSize() const { return FCore.BlockSize(); }

    [[nodiscard]] TIterator begin() const { return {FCore.Blocks().data(), 0}; }
    [[nodiscard]] TIterator end() const { return {FCore.Blocks().data() + FCore.Blocks().size(), 0}; }

private:
    static TOrderSlot& SlotOf(void* item) { return static_cast<T*>(item)->*Slot; }

    TOrderListCore FCore;
};
