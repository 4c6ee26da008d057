#include "platform/windows/SystemMetrics.h"

#include "platform/windows/ScreenScale.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <array>

namespace {

struct TMetric {
    int Index;
    int Size; // at 96 dpi
    // Sizes of drawn pieces follow the resolution; counts and the pointer's tolerances (how far
    // a double click or a drag may wander, which belong to the hand, not to the picture) stay.
    bool Scales;
};

// Sorted by index: looked up by binary search.
constexpr auto Metrics = std::to_array<TMetric>({
    {SM_CXVSCROLL, 17, true},
    {SM_CYHSCROLL, 17, true},
    {SM_CYCAPTION, 19, true},
    {SM_CXBORDER, 1, true},
    {SM_CYBORDER, 1, true},
    {SM_CXDLGFRAME, 3, true},
    {SM_CYDLGFRAME, 3, true},
    {SM_CYVTHUMB, 17, true},
    {SM_CXHTHUMB, 17, true},
    {SM_CXICON, 32, true},
    {SM_CYICON, 32, true},
    {SM_CXCURSOR, 32, true},
    {SM_CYCURSOR, 32, true},
    {SM_CYMENU, 19, true},
    {SM_CYVSCROLL, 17, true},
    {SM_CXHSCROLL, 17, true},
    {SM_CXMIN, 112, true},
    {SM_CYMIN, 27, true},
    {SM_CXSIZE, 18, true},
    {SM_CYSIZE, 18, true},
    {SM_CXFRAME, 4, true},
    {SM_CYFRAME, 4, true},
    {SM_CXMINTRACK, 112, true},
    {SM_CYMINTRACK, 27, true},
    {SM_CXDOUBLECLK, 4, false},
    {SM_CYDOUBLECLK, 4, false},
    {SM_CXICONSPACING, 75, true},
    {SM_CYICONSPACING, 75, true},
    {SM_CMOUSEBUTTONS, 3, false},
    {SM_CXEDGE, 2, true},
    {SM_CYEDGE, 2, true},
    {SM_CXSMICON, 16, true},
    {SM_CYSMICON, 16, true},
    {SM_CYSMCAPTION, 15, true},
    {SM_CXMENUSIZE, 18, true},
    {SM_CYMENUSIZE, 18, true},
    {SM_CXDRAG, 4, false},
    {SM_CYDRAG, 4, false},
    {SM_CXMENUCHECK, 13, true},
    {SM_CYMENUCHECK, 13, true},
    {SM_MOUSEWHEELPRESENT, 1, false},
    {SM_CXFOCUSBORDER, 1, true},
    {SM_CYFOCUSBORDER, 1, true},
    {SM_CXMINHTHUMB, 8, true},
    {SM_CYMINVTHUMB, 8, true},
});

constexpr bool SortedByIndex() {
    for (std::size_t i = 1; i < Metrics.size(); ++i)
        if (Metrics[i - 1].Index >= Metrics[i].Index) return false;
    return true;
}

const TMetric* Find(int index) {
    static_assert(SortedByIndex(), "the metrics table is searched by index");
    const auto it = std::lower_bound(Metrics.begin(), Metrics.end(), index,
                                     [](const TMetric& m, int i) { return m.Index < i; });
    return it != Metrics.end() && it->Index == index ? &*it : nullptr;
}

int ScreenMetric(int index) {
    const TRect screen = WindowSystem().Backend().ScreenRect();
    return index == SM_CXSCREEN ? screen.Width() : screen.Height();
}

} // namespace

int GetSystemMetricsForDpi(int index, int dpi) {
    if (index == SM_CXSCREEN || index == SM_CYSCREEN) return ScreenMetric(index);
    const TMetric* m = Find(index);
    if (!m) return 0;
    return m->Scales ? MulDiv(m->Size, dpi, DesignPixelsPerInch) : m->Size;
}

int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN || index == SM_CYSCREEN) return ScreenMetric(index);
    const TMetric* m = Find(index);
    if (!m) return 0;
    // What does not scale is answered without the backend: the input state asks while the
    // window system is still being made.
    if (!m->Scales) return m->Size;
    TWindowSystem& ws = WindowSystem();
    const int dpi = ws.HasBackend() ? ScaleToPixelsPerInch(ws.Backend().WindowScale(0)) : DesignPixelsPerInch;
    return GetSystemMetricsForDpi(index, dpi);
}
