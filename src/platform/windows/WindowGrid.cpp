/*
 * Indexes child windows by rectangle in a uniform grid whose cells are keyed by their column and
 * row packed into 64 bits. A small rectangle is entered in every cell it covers, and one covering
 * more than MaxCells cells goes to a flat big list instead. Insert, Remove and Move must be given
 * the rectangle the window was entered with, because Big and ForCells recompute its cells from it.
 * Query checks the big list by overlap, then walks the area's cells or every occupied cell,
 * whichever is fewer, and QueryCell lets one cell report each window.
 */
#include "platform/windows/WindowGrid.h"

#include <algorithm>

namespace {

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom && !a.IsEmpty() &&
           !b.IsEmpty();
}

} // namespace

// Yields the largest power of two not above typicalSize, limited to 16..512 pixels: 100 gives
// shift 6 (64-pixel cells), and 10 still gives 4.
int TWindowGrid::ShiftFor(int typicalSize) {
    int shift = 4;
    while (shift < 9 && (2 << shift) <= typicalSize)
        ++shift;
    return shift;
}

bool TWindowGrid::Big(const TRect& rect) const {
    if (rect.IsEmpty()) return false;
    // Counted in 64 bits so huge rectangles cannot overflow; with shift 6, Left 0 and Right 128
    // give (127>>6) - 0 + 1 = 2 columns.
    const std::int64_t cols = std::int64_t((rect.Right - 1) >> FShift) - (rect.Left >> FShift) + 1;
    const std::int64_t rows = std::int64_t((rect.Bottom - 1) >> FShift) - (rect.Top >> FShift) + 1;
    return cols * rows > MaxCells;
}

std::uint64_t TWindowGrid::Key(int cx, int cy) {
    // Going through uint32 keeps the bit pattern of negative indices, which Query turns back into
    // signed values.
    return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
}

// Arithmetic shifts round towards minus infinity, so negative coordinates land in their own
// cells too.
template <class F> void TWindowGrid::ForCells(const TRect& rect, F&& f) const {
    if (rect.IsEmpty()) return;
    for (int cy = rect.Top >> FShift; cy <= (rect.Bottom - 1) >> FShift; ++cy)
        for (int cx = rect.Left >> FShift; cx <= (rect.Right - 1) >> FShift; ++cx)
            f(cx, cy);
}

void TWindowGrid::Insert(HWND window, const TRect& rect) {
    if (Big(rect)) {
        FBig.push_back({window, rect});
        return;
    }
    // Each cell gets the rectangle too, so QueryCell can test overlap without another lookup.
    ForCells(rect, [&](int cx, int cy) { FCells[Key(cx, cy)].push_back({window, rect}); });
}

void TWindowGrid::Remove(HWND window, const TRect& rect) {
    auto same = [&](const TEntry& e) { return e.Window == window; };
    if (Big(rect)) {
        // Drops every big-list entry of this window, whatever its rectangle.
        std::erase_if(FBig, same);
        return;
    }
    ForCells(rect, [&](int cx, int cy) {
        std::vector<TEntry>* cell = FCells.Find(Key(cx, cy));
        if (!cell) return;
        std::erase_if(*cell, same);
        // Empty cells are erased so FCells.Size counts occupied cells, which Query compares
        // against the area's cell count.
        if (cell->empty()) FCells.Erase(Key(cx, cy));
    });
}

void TWindowGrid::Move(HWND window, const TRect& from, const TRect& to) {
    Remove(window, from);
    Insert(window, to);
}

// A window entered in several cells is reported by one of them only: the cell that holds the
// top-left corner of its overlap with the area.
void TWindowGrid::QueryCell(int cx, int cy, const std::vector<TEntry>& cell, const TRect& area,
                            std::vector<HWND>& out) const {
    for (const TEntry& e : cell) {
        if (!Overlap(e.Rect, area)) continue;
        const int x = std::max(e.Rect.Left, area.Left), y = std::max(e.Rect.Top, area.Top);
        // Shift 6, window 10..100 and area 50..200 across: the overlap starts at x 50, cell 0, so
        // cell 1 stays silent.
        if ((x >> FShift) == cx && (y >> FShift) == cy) out.push_back(e.Window);
    }
}

void TWindowGrid::Query(const TRect& area, std::vector<HWND>& out) const {
    if (area.IsEmpty()) return;
    for (const TEntry& e : FBig)
        if (Overlap(e.Rect, area)) out.push_back(e.Window);
    // Walk the cells of the area, or the occupied cells when there are fewer of those.
    const int x0 = area.Left >> FShift, x1 = (area.Right - 1) >> FShift;
    const int y0 = area.Top >> FShift, y1 = (area.Bottom - 1) >> FShift;
    // Both factors are widened first, so a huge area cannot overflow the product.
    if (std::uint64_t(std::int64_t(x1) - x0 + 1) * std::uint64_t(std::int64_t(y1) - y0 + 1) <=
        FCells.Size()) {
        ForCells(area, [&](int cx, int cy) {
            if (const std::vector<TEntry>* cell = FCells.Find(Key(cx, cy))) QueryCell(cx, cy, *cell, area, out);
        });
        return;
    }
    FCells.ForEach([&](std::uint64_t key, const std::vector<TEntry>& cell) {
        // Undoes Key: the high half is the column, the low half the row, each read back as signed.
        const int cx = int(std::int32_t(std::uint32_t(key >> 32)));
        const int cy = int(std::int32_t(std::uint32_t(key)));
        if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1) QueryCell(cx, cy, cell, area, out);
    });
}
