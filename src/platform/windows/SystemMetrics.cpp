#include "platform/windows/SystemMetrics.h"

#include "platform/windows/Window.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Sorted by index: looked up by binary search.
constexpr auto Metrics = std::to_array<std::pair<int, int>>({
    {SM_CXVSCROLL, 17},
    {SM_CYHSCROLL, 17},
    {SM_CYCAPTION, 19},
    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},
    {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},
    {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},
    {SM_CYMENU, 19},
    {SM_CYVSCROLL, 17},
    {SM_CXHSCROLL, 17},
    {SM_CXMIN, 112},
    {SM_CYMIN, 27},
    {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},
    {SM_CXMINTRACK, 112},
    {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},
    {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75},
    {SM_CMOUSEBUTTONS, 3},
    {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15},
    {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18},
    {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
    {SM_CXMENUCHECK, 13},
    {SM_CYMENUCHECK, 13},
    {SM_MOUSEWHEELPRESENT, 1},
    {SM_CXFOCUSBORDER, 1},
    {SM_CYFOCUSBORDER, 1},
    {SM_CXMINHTHUMB, 8},
    {SM_CYMINVTHUMB, 8},
});

constexpr bool SortedByIndex() {
    for (std::size_t i = 1; i < Metrics.size(); ++i)
        if (Metrics[i - 1].first >= Metrics[i].first) return false;
    return true;
}

} // namespace

int GetSystemMetrics(int index) {
    static_assert(SortedByIndex(), "the metrics table is searched by index");
    if (index == SM_CXSCREEN || index == SM_CYSCREEN) {
        const TRect screen = WindowSystem().Backend().ScreenRect();
        return index == SM_CXSCREEN ? screen.Width() : screen.Height();
    }
    const auto it = std::lower_bound(Metrics.begin(), Metrics.end(), index,
                                     [](const std::pair<int, int>& m, int i) { return m.first < i; });
    return it != Metrics.end() && it->first == index ? it->second : 0;
}
