#pragma once
// Where a window's children are: a uniform grid over their rectangles (parent client
// coordinates), so that the children under a rectangle are found by looking at the cells it
// covers instead of at every child. A child that spans many cells is kept in a short list of
// its own that every query looks at, so a few big children cost no more than they are.

#include "platform/core/FlatMap.h"
#include "platform/windows/Messages.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

class TWindowGrid {
public:
    // Cells of 2^cellShift pixels; about the size of a typical child keeps both the cells a
    // child is entered in and the children a query looks at few.
    explicit TWindowGrid(int cellShift) : FShift(cellShift) {}
    // The cell size for children of about this size.
    [[nodiscard]] static int ShiftFor(int typicalSize);

    void Insert(HWND window, const TRect& rect);
    // rect is the one the window was inserted (or last moved) with.
    void Remove(HWND window, const TRect& rect);
    void Move(HWND window, const TRect& from, const TRect& to);
    // The windows whose rectangles intersect area, each once, in no set order.
    void Query(const TRect& area, std::vector<HWND>& out) const;

private:
    struct TEntry {
        HWND Window;
        TRect Rect;
    };
    static constexpr int MaxCells = 256; // beyond this a window goes to the big list

    [[nodiscard]] bool Big(const TRect& rect) const;
    [[nodiscard]] static std::uint64_t Key(int cx, int cy);
    // The cells of a row get neighbouring slots; rows are spread by a large odd factor.
    struct TCellHash {
        std::size_t operator()(std::uint64_t key) const {
            return std::size_t((key >> 32) + (key & 0xFFFFFFFFu) * 0x9E3779B97F4A7C15ull);
        }
    };
    template <class F> void ForCells(const TRect& rect, F&& f) const;
    void QueryCell(int cx, int cy, const std::vector<TEntry>& cell, const TRect& area,
                   std::vector<HWND>& out) const;

    int FShift;
    TFlatMap<std::uint64_t, std::vector<TEntry>, TCellHash> FCells;
    std::vector<TEntry> FBig;
};
