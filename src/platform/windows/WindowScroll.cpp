// The window system's side of scroll bars: every window's two bars, their classic entry points,
// where they lie in the frame, their painting and the wheel's default scrolling.

#include "platform/windows/Window.h"

#include <algorithm>
#include <cstdlib>

static bool IsWindowBar(int bar) {
    return bar == SB_HORZ || bar == SB_VERT;
}

static std::uint32_t StyleOf(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// While the thumb is being dragged the tracker's position is laid out, so the thumb follows the
// drag before Pos changes.
TScrollBarLayout TWindowSystem::BarLayout(const TWindow& w, int bar) const {
    const TScrollBarPlaces places = BarPlaces(w);
    const TScrollBarData& data = w.Bars[bar];
    const int pos = FScrollTracker.ThumbTracking(w.Handle, bar) ? FScrollTracker.TrackPos() : data.Pos;
    return LayoutScrollBar(bar == SB_VERT ? places.Vert : places.Horz, bar == SB_VERT, data, pos,
                           !(w.Style & WS_DISABLED));
}

TScrollBarLayout TWindowSystem::ScrollBarLayout(HWND window, int bar) const {
    const TWindow* w = Find(window);
    if (!w || !IsWindowBar(bar)) return {};
    return BarLayout(*w, bar);
}

// An empty client rectangle adds nothing to the update region, so only the frame is marked, and
// only when the window has one.
void TWindowSystem::InvalidateFrame(HWND window) {
    TWindow* w = Find(window);
    if (w && IsWindowVisible(window)) InvalidateOwn(*w, TRect(), false, true);
}

void TWindowSystem::DrawScrollBars(const TWindow& w, TCanvas& canvas) {
    const TScrollBarPlaces places = BarPlaces(w);
    const bool enabled = !(w.Style & WS_DISABLED);
    for (int bar : {SB_HORZ, SB_VERT})
        PaintScrollBar(canvas, BarLayout(w, bar), w.Bars[bar], enabled,
                       FScrollTracker.PressedPart(w.Handle, bar));
    // The size box, where both bars meet, is filled separately since neither bar's paint covers
    // it.
    if (!places.SizeBox.IsEmpty()) canvas.FillRect(places.SizeBox, clBtnFace);
}

// Compares client size across RecalcClient and sends WM_SIZE only when it changed; the window is
// looked up again after the recalculation instead of reusing the earlier pointer.
void TWindowSystem::ScrollBarsChanged(HWND window) {
    TWindow* w = Find(window);
    if (!w) return;
    const TSize before{w->Client.Width(), w->Client.Height()};
    RecalcClient(*w);
    w = Find(window);
    if (!w) return;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    const TSize after{w->Client.Width(), w->Client.Height()};
    if (after.cx != before.cx || after.cy != before.cy)
        SendMessage(window, WM_SIZE, SIZE_RESTORED, MakeLParam(after.cx, after.cy));
}

int TWindowSystem::SetScrollInfo(HWND window, int bar, const TScrollInfo& info, bool redraw) {
    TWindow* w = Find(window);
    if (!w || !IsWindowBar(bar)) return 0;
    TScrollBarData& d = w->Bars[bar];
    const TScrollBarData before = d;
    if (info.fMask & SIF_RANGE) {
        d.Min = info.nMin;
        // Max never falls below Min: nMin 10 with nMax 5 stores 10 to 10.
        d.Max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) d.Page = info.nPage;
    // A page longer than the range shows all of it.
    const auto count = std::uint64_t(std::int64_t(d.Max) - d.Min + 1);
    if (d.Page > count) d.Page = unsigned(count);
    if (info.fMask & SIF_POS) d.Pos = info.nPos;
    // The position is clamped on every call, so a new range or page also pulls an old position
    // back inside.
    d.Pos = std::clamp(d.Pos, d.Min, d.MaxPos());

    bool show = w->Style & StyleOf(bar);
    // Visibility is only reconsidered when range, page or the disable flag is given; a bar that
    // cannot scroll is then hidden, or kept and disabled under SIF_DISABLENOSCROLL.
    if (info.fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) {
        if (d.CanScroll()) {
            d.Disabled = ESB_ENABLE_BOTH;
            show = true;
        } else if (info.fMask & SIF_DISABLENOSCROLL) {
            d.Disabled = ESB_DISABLE_BOTH;
        } else {
            show = false;
        }
    }
    const int pos = d.Pos;
    if (show != bool(w->Style & StyleOf(bar))) {
        // ShowScrollBar recalculates the client area and redraws, so the frame invalidation below
        // is not needed.
        ShowScrollBar(window, bar, show);
        return pos;
    }
    const bool changed = d.Min != before.Min || d.Max != before.Max || d.Page != before.Page ||
                         d.Pos != before.Pos || d.Disabled != before.Disabled;
    // Repaints only a shown bar whose data actually changed, and only when the caller asks.
    if (redraw && changed && show) InvalidateFrame(window);
    return pos;
}

bool TWindowSystem::GetScrollInfo(HWND window, int bar, TScrollInfo& info) const {
    const TWindow* w = Find(window);
    if (!w || !IsWindowBar(bar)) return false;
    const TScrollBarData& d = w->Bars[bar];
    if (info.fMask & SIF_RANGE) info.nMin = d.Min, info.nMax = d.Max;
    if (info.fMask & SIF_PAGE) info.nPage = d.Page;
    if (info.fMask & SIF_POS) info.nPos = d.Pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = FScrollTracker.ThumbTracking(window, bar) ? FScrollTracker.TrackPos() : d.Pos;
    return true;
}

int TWindowSystem::SetScrollPos(HWND window, int bar, int pos, bool redraw) {
    // Read before the update, so the caller gets the previous position.
    const int old = GetScrollPos(window, bar);
    TScrollInfo info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, info, redraw);
    return old;
}

int TWindowSystem::GetScrollPos(HWND window, int bar) const {
    const TWindow* w = Find(window);
    return w && IsWindowBar(bar) ? w->Bars[bar].Pos : 0;
}

bool TWindowSystem::SetScrollRange(HWND window, int bar, int min, int max, bool redraw) {
    if (!Find(window) || !IsWindowBar(bar)) return false;
    TScrollInfo info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    SetScrollInfo(window, bar, info, redraw);
    return true;
}

bool TWindowSystem::GetScrollRange(HWND window, int bar, int& min, int& max) const {
    const TWindow* w = Find(window);
    if (!w || !IsWindowBar(bar)) return false;
    min = w->Bars[bar].Min;
    max = w->Bars[bar].Max;
    return true;
}

bool TWindowSystem::ShowScrollBar(HWND window, int bar, bool show) {
    TWindow* w = Find(window);
    if (!w || (!IsWindowBar(bar) && bar != SB_BOTH)) return false;
    const std::uint32_t bits = bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : StyleOf(bar);
    const std::uint32_t style = show ? w->Style | bits : w->Style & ~bits;
    // An unchanged style returns success without recalculating the client area.
    if (style == w->Style) return true;
    w->Style = style;
    ScrollBarsChanged(window);
    return true;
}

bool TWindowSystem::EnableScrollBar(HWND window, int bar, unsigned arrows) {
    TWindow* w = Find(window);
    if (!w || (!IsWindowBar(bar) && bar != SB_BOTH)) return false;
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != SB_BOTH && b != bar) continue;
        // Only the ESB_DISABLE_BOTH bits are kept; the result reports whether any chosen bar
        // changed.
        changed |= w->Bars[b].Disabled != (arrows & ESB_DISABLE_BOTH);
        w->Bars[b].Disabled = arrows & ESB_DISABLE_BOTH;
    }
    if (changed) InvalidateFrame(window);
    return changed;
}

// Returns false when the bar has no place or no thumb, leaving the wheel to other handling.
bool TWindowSystem::WheelScroll(TWindow& w, UINT msg, WPARAM wParam) {
    const int bar = msg == WM_MOUSEWHEEL ? SB_VERT : SB_HORZ;
    const TScrollBarLayout l = BarLayout(w, bar);
    if (l.Bar.IsEmpty() || !l.ThumbSize) return false;
    // Turned towards the user (negative) the wheel moves down a vertical bar; a horizontal wheel
    // turned right (positive) moves right.
    w.WheelRest += std::int16_t(HiWord(wParam));
    // Partial turns are carried: two deltas of 60 give no notch, then one with rest 0; -200 gives
    // -1 notch with -80 kept.
    const int notches = w.WheelRest / WHEEL_DELTA;
    w.WheelRest %= WHEEL_DELTA;
    if (!notches) return true;
    const bool forward = bar == SB_VERT ? notches < 0 : notches > 0;
    // Each notch becomes WheelScrollLines line messages, so two notches at 3 lines send 6.
    const int lines = std::abs(notches) * FInput.WheelScrollLines;
    const HWND window = w.Handle;
    // A handler may destroy the window, so each message first checks that it still exists.
    for (int i = 0; i < lines && IsWindow(window); ++i)
        SendMessage(window, msg == WM_MOUSEWHEEL ? WM_VSCROLL : WM_HSCROLL,
                    MakeWParam(forward ? SB_LINEDOWN : SB_LINEUP, 0), 0);
    // Ends the burst with SB_ENDSCROLL, as after a click on an arrow.
    if (IsWindow(window))
        SendMessage(window, msg == WM_MOUSEWHEEL ? WM_VSCROLL : WM_HSCROLL, MakeWParam(SB_ENDSCROLL, 0), 0);
    return true;
}
