#include "platform/core/OrderList.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// The block size for a list of count elements: about the square root of the count, so that
// looking through a block and shifting the starts of the blocks cost about the same.
std::size_t BlockSizeFor(std::size_t count) {
    return std::max(TOrderListCore::MinBlockSize, std::size_t(std::sqrt(double(count))));
}

} // namespace

bool TOrderListCore::Find(const void* item, const TOrderSlot& slot, std::size_t& block,
                          std::size_t& pos) const {
    const auto* b = static_cast<const TBlock*>(slot.Block);
    // The slot may name a block of another list: it is one of ours only if ours is there.
    if (!b || b->Index >= FBlocks.size() || FBlocks[b->Index].get() != b) return false;
    const auto& items = b->Items;
    // Moves next to an element shift it by a place or so: look there before looking through
    // the block.
    const std::size_t hint = slot.Hint;
    if (hint < items.size() && items[hint] == item) {
        pos = hint;
    } else if (hint + 1 < items.size() && items[hint + 1] == item) {
        pos = hint + 1;
    } else if (hint > 0 && hint - 1 < items.size() && items[hint - 1] == item) {
        pos = hint - 1;
    } else {
        const auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return false;
        pos = std::size_t(it - items.begin());
    }
    if (pos != hint) slot.Hint = std::uint32_t(pos);
    block = b->Index;
    return true;
}

std::size_t TOrderListCore::BlockOf(std::size_t i) const {
    return std::size_t(std::upper_bound(FStarts.begin(), FStarts.end(), i) - FStarts.begin()) - 1;
}

std::size_t TOrderListCore::Rank(const void* item, const TOrderSlot& slot) const {
    std::size_t block = 0, pos = 0;
    return Find(item, slot, block, pos) ? FStarts[block] + pos : FCount;
}

void* TOrderListCore::At(std::size_t i) const {
    assert(i < FCount);
    const std::size_t block = BlockOf(i);
    return FBlocks[block]->Items[i - FStarts[block]];
}

void* TOrderListCore::Next(const void* item, const TOrderSlot& slot) const {
    std::size_t block = 0, pos = 0;
    if (!Find(item, slot, block, pos)) return nullptr;
    if (pos + 1 < FBlocks[block]->Items.size()) return FBlocks[block]->Items[pos + 1];
    return block + 1 < FBlocks.size() ? FBlocks[block + 1]->Items.front() : nullptr;
}

void* TOrderListCore::Prev(const void* item, const TOrderSlot& slot) const {
    std::size_t block = 0, pos = 0;
    if (!Find(item, slot, block, pos)) return nullptr;
    if (pos > 0) return FBlocks[block]->Items[pos - 1];
    return block > 0 ? FBlocks[block - 1]->Items.back() : nullptr;
}

void TOrderListCore::Add(void* item, TOrderSlot& slot) {
    assert(!slot.Block);
    if (FBlocks.empty()) {
        FBlocks.push_back(std::make_unique<TBlock>());
        FStarts.push_back(0);
    }
    TBlock& last = *FBlocks.back();
    slot.Block = &last;
    slot.Hint = std::uint32_t(last.Items.size());
    last.Items.push_back(item);
    ++FCount;
    if (last.Items.size() > 2 * FBlockSize) Split(last.Index);
    CountChanged();
}

bool TOrderListCore::Move(void* item, TOrderSlot& slot, std::size_t to) {
    std::size_t a = 0, p = 0;
    if (!Find(item, slot, a, p)) return false;
    to = std::min(to, FCount - 1);
    const std::size_t from = FStarts[a] + p;
    if (to == from) return true;
    TBlock& source = *FBlocks[a];
    auto& items = source.Items;
    // Within its own block: only the pointers between the two places shift.
    if (to >= FStarts[a] && to < FStarts[a] + items.size()) {
        const std::size_t q = to - FStarts[a];
        const auto at = [&items](std::size_t i) { return items.begin() + std::ptrdiff_t(i); };
        if (q < p)
            std::rotate(at(q), at(p), at(p + 1));
        else
            std::rotate(at(p), at(p + 1), at(q + 1));
        slot.Hint = std::uint32_t(q);
        return true;
    }
    // Into another block: before the element now at `to` when moving towards the front, after
    // it when moving towards the back (it shifts one place forward as the item leaves).
    const std::size_t b = BlockOf(to);
    std::size_t q = to - FStarts[b];
    if (b < a) {
        for (std::size_t j = b + 1; j <= a; ++j)
            ++FStarts[j];
    } else {
        ++q;
        for (std::size_t j = a + 1; j <= b; ++j)
            --FStarts[j];
    }
    items.erase(items.begin() + std::ptrdiff_t(p));
    TBlock& target = *FBlocks[b];
    target.Items.insert(target.Items.begin() + std::ptrdiff_t(q), item);
    slot.Block = &target;
    slot.Hint = std::uint32_t(q);
    if (target.Items.size() > 2 * FBlockSize) Split(b);
    // The split may have moved the source block up one.
    Shrunk(source.Index);
    return true;
}

void TOrderListCore::Remove(const void* item, TOrderSlot& slot) {
    std::size_t block = 0, pos = 0;
    if (!Find(item, slot, block, pos)) return;
    auto& items = FBlocks[block]->Items;
    items.erase(items.begin() + std::ptrdiff_t(pos));
    slot.Block = nullptr;
    --FCount;
    for (std::size_t j = block + 1; j < FStarts.size(); ++j)
        --FStarts[j];
    Shrunk(block);
    CountChanged();
}

void TOrderListCore::Clear() {
    for (const auto& b : FBlocks)
        for (void* item : b->Items)
            FSlotOf(item).Block = nullptr;
    FBlocks.clear();
    FStarts.clear();
    FCount = 0;
    FBlockSize = MinBlockSize;
}

void TOrderListCore::Split(std::size_t block) {
    auto& items = FBlocks[block]->Items;
    const std::size_t half = items.size() / 2;
    auto part = std::make_unique<TBlock>();
    part->Items.assign(items.begin() + std::ptrdiff_t(half), items.end());
    items.resize(half);
    for (std::size_t i = 0; i < part->Items.size(); ++i) {
        TOrderSlot& s = FSlotOf(part->Items[i]);
        s.Block = part.get();
        s.Hint = std::uint32_t(i);
    }
    FBlocks.insert(FBlocks.begin() + std::ptrdiff_t(block) + 1, std::move(part));
    FStarts.insert(FStarts.begin() + std::ptrdiff_t(block) + 1, FStarts[block] + half);
    NumberBlocks(block + 1);
}

// A block that lost an element: an empty one goes, one below a quarter of the block size goes
// into a neighbour (the next one, or the one before the last), which is cut in two again when
// that makes it too long. Only the elements of the small block change blocks.
void TOrderListCore::Shrunk(std::size_t block) {
    const std::size_t size = FBlocks[block]->Items.size();
    if (size >= FBlockSize / 4 || (size > 0 && FBlocks.size() == 1)) return;
    const bool intoNext = block + 1 < FBlocks.size();
    if (size > 0) {
        TBlock& small = *FBlocks[block];
        TBlock& into = *FBlocks[intoNext ? block + 1 : block - 1];
        const std::size_t offset = intoNext ? 0 : into.Items.size();
        into.Items.insert(intoNext ? into.Items.begin() : into.Items.end(), small.Items.begin(),
                          small.Items.end());
        for (std::size_t i = 0; i < size; ++i) {
            TOrderSlot& s = FSlotOf(small.Items[i]);
            s.Block = &into;
            s.Hint = std::uint32_t(offset + i);
        }
        // The next block now starts where the small one did.
        if (intoNext) FStarts[block + 1] = FStarts[block];
    }
    FBlocks.erase(FBlocks.begin() + std::ptrdiff_t(block));
    FStarts.erase(FStarts.begin() + std::ptrdiff_t(block));
    NumberBlocks(block);
    if (size == 0) return;
    const std::size_t merged = intoNext ? block : block - 1;
    if (FBlocks[merged]->Items.size() > 2 * FBlockSize) Split(merged);
}

void TOrderListCore::NumberBlocks(std::size_t from) {
    for (std::size_t j = from; j < FBlocks.size(); ++j)
        FBlocks[j]->Index = j;
}

void TOrderListCore::CountChanged() {
    const std::size_t size = BlockSizeFor(FCount);
    if (size >= 2 * FBlockSize || 2 * size <= FBlockSize) Recut(size);
}

// Every block cut afresh to blockSize elements; each element's slot is written.
void TOrderListCore::Recut(std::size_t blockSize) {
    std::vector<void*> all;
    all.reserve(FCount);
    for (const auto& b : FBlocks)
        all.insert(all.end(), b->Items.begin(), b->Items.end());
    FBlocks.clear();
    FStarts.clear();
    FBlockSize = blockSize;
    for (std::size_t start = 0; start < all.size(); start += blockSize) {
        auto b = std::make_unique<TBlock>();
        b->Index = FBlocks.size();
        b->Items.assign(all.begin() + std::ptrdiff_t(start),
                        all.begin() + std::ptrdiff_t(std::min(all.size(), start + blockSize)));
        for (std::size_t i = 0; i < b->Items.size(); ++i) {
            TOrderSlot& s = FSlotOf(b->Items[i]);
            s.Block = b.get();
            s.Hint = std::uint32_t(i);
        }
        FBlocks.push_back(std::move(b));
        FStarts.push_back(start);
    }
}
