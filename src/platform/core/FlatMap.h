#pragma once
// A hash map kept in one array (open addressing, linear probing), for the window system's
// lookups that run once or more per window in every paint: a node-based map costs a scattered
// read for its bucket and another for its node before the value is reached, and on a form of
// thousands of windows each of those is a cache miss. Keys that hash to neighbouring numbers
// (window handles given out in turn, the cells of one row of a grid) land in neighbouring
// slots, so a walk over windows made together reads few lines.
//
// Values move when the table grows or an entry is erased: hold what a value points at (as the
// window system does with its windows), never the address of a value, across a change.

#include <cstddef>
#include <utility>
#include <vector>

template <class TKey, class TValue, class THash> class TFlatMap {
public:
    [[nodiscard]] std::size_t Size() const { return FCount; }
    [[nodiscard]] bool Empty() const { return FCount == 0; }

    [[nodiscard]] TValue* Find(const TKey& key) {
        const std::size_t at = SlotOf(key);
        return at == NotFound ? nullptr : &FSlots[at].Value;
    }
    [[nodiscard]] const TValue* Find(const TKey& key) const {
        const std::size_t at = SlotOf(key);
        return at == NotFound ? nullptr : &FSlots[at].Value;
    }

    // The value of key, made (value-initialised) when absent.
    TValue& operator[](const TKey& key) {
        if (const std::size_t at = SlotOf(key); at != NotFound) return FSlots[at].Value;
        if ((FCount + 1) * 2 > FSlots.size()) Grow();
        std::size_t at = Home(key);
        while (FSlots[at].Used)
            at = (at + 1) & Mask();
        FSlots[at].Key = key;
        FSlots[at].Value = TValue();
        FSlots[at].Used = true;
        ++FCount;
        return FSlots[at].Value;
    }

    // Whether key was there. The value is destroyed after the table is whole again, so that a
    // destructor that looks something up finds the table as it will stay.
    bool Erase(const TKey& key) {
        std::size_t hole = SlotOf(key);
        if (hole == NotFound) return false;
        [[maybe_unused]] TValue gone = std::move(FSlots[hole].Value);
        FSlots[hole].Value = TValue();
        FSlots[hole].Used = false;
        --FCount;
        // Later entries of the same run move back into the hole unless that would put them
        // before their home slot, so that every entry stays reachable from its home.
        for (std::size_t next = (hole + 1) & Mask(); FSlots[next].Used; next = (next + 1) & Mask()) {
            const std::size_t home = Home(FSlots[next].Key);
            if (((next - home) & Mask()) < ((next - hole) & Mask())) continue;
            FSlots[hole] = std::move(FSlots[next]);
            FSlots[next].Value = TValue();
            FSlots[next].Used = false;
            hole = next;
        }
        return true;
    }

    // Empties the table; the values are destroyed once it is empty (see Erase).
    void Clear() {
        std::vector<TSlot> gone;
        gone.swap(FSlots);
        FCount = 0;
    }

    // f(key, value) for every entry, in no set order; f must not change the table.
    template <class F> void ForEach(F&& f) const {
        for (const TSlot& s : FSlots)
            if (s.Used) f(s.Key, s.Value);
    }

private:
    struct TSlot {
        TKey Key{};
        TValue Value{};
        bool Used = false;
    };
    static constexpr std::size_t NotFound = std::size_t(-1);

    [[nodiscard]] std::size_t Mask() const { return FSlots.size() - 1; }
    [[nodiscard]] std::size_t Home(const TKey& key) const { return std::size_t(THash()(key)) & Mask(); }

    [[nodiscard]] std::size_t SlotOf(const TKey& key) const {
        if (FSlots.empty()) return NotFound;
        for (std::size_t at = Home(key);; at = (at + 1) & Mask()) {
            const TSlot& s = FSlots[at];
            if (!s.Used) return NotFound;
            if (s.Key == key) return at;
        }
    }

    // At most half full, so that runs stay short.
    void Grow() {
        std::vector<TSlot> old(FSlots.empty() ? 16 : FSlots.size() * 2);
        old.swap(FSlots);
        for (TSlot& s : old) {
            if (!s.Used) continue;
            std::size_t at = Home(s.Key);
            while (FSlots[at].Used)
                at = (at + 1) & Mask();
            FSlots[at] = std::move(s);
        }
    }

    std::vector<TSlot> FSlots; // a power of two in size, or empty
    std::size_t FCount = 0;
};
