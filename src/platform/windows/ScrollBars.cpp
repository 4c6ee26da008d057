// Scroll-bar geometry, look and tracking; the window system's side is in WindowScroll.cpp.

#include "platform/windows/ScrollBars.h"

#include "platform/raster/Bitmap.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <memory>

namespace {

// a * b / c rounded to the nearest, halves away from zero; wider than MulDiv, as ranges may span
// the whole int.
int Scale(std::int64_t a, std::int64_t b, std::int64_t c) {
    // Returns 0 for c == 0, which places the thumb at the start when the range has no room.
    // Example: Scale(7, 1, 2) gives (7 + 1) / 2 = 4, and Scale(-7, 1, 2) gives -4.
    if (c == 0) return 0;
    std::int64_t p = a * b;
    const bool negative = (p < 0) != (c < 0);
    p = p < 0 ? -p : p;
    const std::int64_t d = c < 0 ? -c : c;
    const std::int64_t q = (p + d / 2) / d;
    return int(negative ? -q : q);
}

std::int64_t RangeCount(const TScrollBarData& d) {
    // An inclusive count, taken in 64 bits so that Min = INT_MIN with Max = INT_MAX does not
    // overflow.
    return std::int64_t(d.Max) - d.Min + 1;
}

} // namespace

int TScrollBarData::MaxPos() const {
    // The last position that still shows a full page. Example: Min 0, Max 99, Page 10 gives 90.
    // With Page 0 it is Max, and it never goes below Min.
    const std::int64_t top = std::int64_t(Max) - std::max<std::int64_t>(std::int64_t(Page) - 1, 0);
    return int(std::max<std::int64_t>(top, Min));
}

TScrollBarPlaces PlaceScrollBars(std::uint32_t style, const TRect& inside) {
    TScrollBarPlaces p;
    p.Client = inside;
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    // A bar is placed only when the area is at least as wide (or high) as the bar's metric. The
    // size box appears only when both bars are placed.
    const bool vert = (style & WS_VSCROLL) && inside.Width() >= cx;
    if (vert) p.Client.Right -= cx;
    const bool horz = (style & WS_HSCROLL) && inside.Height() >= cy;
    if (horz) p.Client.Bottom -= cy;
    if (vert) p.Vert = TRect(p.Client.Right, inside.Top, inside.Right, p.Client.Bottom);
    if (horz) p.Horz = TRect(inside.Left, p.Client.Bottom, p.Client.Right, inside.Bottom);
    if (vert && horz) p.SizeBox = TRect(p.Client.Right, p.Client.Bottom, inside.Right, inside.Bottom);
    return p;
}

// ---- layout ----------------------------------------------------------------------------------

TScrollBarLayout LayoutScrollBar(const TRect& bar, bool vertical, const TScrollBarData& data, int pos,
                                 bool enabled) {
    TScrollBarLayout l;
    l.Bar = bar;
    l.Vertical = vertical;
    // Every early return leaves ThumbSize 0, and the rest of this file reads that as "no thumb".
    if (bar.IsEmpty()) return l;
    const int length = l.Length();
    const int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    // A bar shorter than two arrows splits its length between the two arrows.
    if (length < 2 * arrow) {
        l.Arrow = length / 2;
        return l;
    }
    l.Arrow = arrow;
    if (!enabled || data.Disabled == ESB_DISABLE_BOTH || !data.CanScroll()) return l;
    const int track = l.TrackLength();
    int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    // The thumb is proportional to Page over the range, but never smaller than the minimum-thumb
    // metric. Example: track 100, Page 10, range 0..99 gives 100 * 10 / 100 = 10.
    if (data.Page)
        thumb = std::max(Scale(track, data.Page, RangeCount(data)),
                         GetSystemMetrics(vertical ? SM_CYMINVTHUMB : SM_CXMINHTHUMB));
    if (thumb > track) return l;
    pos = std::clamp(pos, data.Min, data.MaxPos());
    l.ThumbSize = thumb;
    // Maps Min..MaxPos onto the free track. Example: track 100, thumb 10, pos 45, MaxPos 90 gives
    // arrow + 90 * 45 / 90 = arrow + 45.
    l.ThumbStart =
        arrow + Scale(track - thumb, std::int64_t(pos) - data.Min, std::int64_t(data.MaxPos()) - data.Min);
    return l;
}

TRect TScrollBarLayout::Part(TScrollBarPart part) const {
    int from = 0, to = 0;
    const int length = Length();
    // Offsets are measured along the bar from its start and turned into a rectangle at the end.
    const int trackEnd = length - Arrow;
    // Without a thumb the whole track is the page-down part.
    const int thumbStart = ThumbSize ? ThumbStart : Arrow;
    const int thumbEnd = ThumbSize ? ThumbStart + ThumbSize : Arrow;
    switch (part) {
    case sbpLineUp:
        from = 0, to = Arrow;
        break;
    case sbpPageUp:
        from = Arrow, to = thumbStart;
        break;
    case sbpThumb:
        from = ThumbStart, to = ThumbStart + ThumbSize;
        break;
    case sbpPageDown:
        from = thumbEnd, to = trackEnd;
        break;
    case sbpLineDown:
        from = trackEnd, to = length;
        break;
    case sbpNone:
        return {};
    }
    // Zero-length parts answer an empty rectangle, for example the page-up part when the thumb
    // sits at the track's start.
    if (to <= from) return {};
    return Vertical ? TRect(Bar.Left, Bar.Top + from, Bar.Right, Bar.Top + to)
                    : TRect(Bar.Left + from, Bar.Top, Bar.Left + to, Bar.Bottom);
}

TScrollBarPart TScrollBarLayout::PartAt(TPoint p) const {
    if (!Bar.Contains(p)) return sbpNone;
    for (TScrollBarPart part : {sbpLineUp, sbpPageUp, sbpThumb, sbpPageDown, sbpLineDown})
        if (Part(part).Contains(p)) return part;
    return sbpNone;
}

int TScrollBarLayout::PosAt(const TScrollBarData& data, int thumbStart) const {
    // Inverse of the thumb placement in LayoutScrollBar. Example: span 90, offset 45, Min 0,
    // MaxPos 90 gives 45. Clamping the offset makes a drag past either end give Min or MaxPos.
    const int span = TrackLength() - ThumbSize;
    if (span <= 0 || !ThumbSize) return data.Min;
    const int offset = std::clamp(thumbStart - Arrow, 0, span);
    return data.Min + Scale(offset, std::int64_t(data.MaxPos()) - data.Min, span);
}

// ---- look ------------------------------------------------------------------------------------

namespace {

// The 8 x 8 checked pattern of two colours, tiled from the device origin: the first colour where
// x + y is even.
std::shared_ptr<const TBitmap> CheckedPattern(TColor even, TColor odd) {
    auto pattern = std::make_shared<TBitmap>(8, 8, pf24bit);
    TCanvas& c = pattern->Canvas();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            c.FillRect(TRect(x, y, x + 1, y + 1), ColorToRGB((x + y) % 2 == 0 ? even : odd));
    return pattern;
}

void FillTrack(TCanvas& canvas, const TRect& r, bool pressed) {
    if (r.IsEmpty()) return;
    const TCanvasStateGuard guard = canvas.Save();
    // The plain colour is used only when it differs from the button face. Otherwise a checked
    // pattern keeps the track apart from the buttons, and a pressed part always gets the dark
    // pattern.
    if (!pressed && ColorToRGB(clScrollBar) != ColorToRGB(clBtnFace)) {
        canvas.FillRect(r, clScrollBar);
        return;
    }
    canvas.Brush().Bitmap =
        pressed ? CheckedPattern(cl3DDkShadow, clBtnShadow) : CheckedPattern(clBtnHighlight, clBtnFace);
    canvas.FillRect(r);
}

} // namespace

void PaintScrollBar(TCanvas& canvas, const TScrollBarLayout& l, const TScrollBarData& data, bool enabled,
                    TScrollBarPart pressed) {
    if (l.Bar.IsEmpty()) return;
    // Arrows are drawn inactive when the bar cannot scroll or their ESB_DISABLE bit is set. The
    // pressed part is drawn pushed and flat.
    const bool canScroll = enabled && data.CanScroll();
    auto arrowState = [&](TScrollBarPart part, unsigned glyph, unsigned offBit) {
        unsigned state = glyph;
        if (!canScroll || (data.Disabled & offBit)) state |= DFCS_INACTIVE;
        if (pressed == part) state |= DFCS_PUSHED | DFCS_FLAT;
        return state;
    };
    canvas.DrawFrameControl(
        l.Part(sbpLineUp), DFC_SCROLL,
        arrowState(sbpLineUp, l.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, ESB_DISABLE_LTUP));
    canvas.DrawFrameControl(
        l.Part(sbpLineDown), DFC_SCROLL,
        arrowState(sbpLineDown, l.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, ESB_DISABLE_RTDN));
    FillTrack(canvas, l.Part(sbpPageUp), pressed == sbpPageUp);
    FillTrack(canvas, l.Part(sbpPageDown), pressed == sbpPageDown);
    if (l.ThumbSize) {
        TRect thumb = l.Part(sbpThumb);
        canvas.DrawEdge(thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// ---- tracking --------------------------------------------------------------------------------

TScrollBarPart TScrollBarTracker::PressedPart(HWND window, int bar) const {
    // The thumb is never reported as pressed. An arrow or page part looks pressed only while the
    // pointer is still over it.
    if (window != FWindow || bar != FBar || FPart == sbpThumb) return sbpNone;
    return PartUnderPointer() == FPart ? FPart : sbpNone;
}

bool TScrollBarTracker::ThumbTracking(HWND window, int bar) const {
    return FWindow && window == FWindow && bar == FBar && FPart == sbpThumb;
}

TScrollBarPart TScrollBarTracker::PartUnderPointer() const {
    // FPointer is kept in screen coordinates and made relative to the window rectangle's top-left,
    // the same origin Begin uses for the layout.
    const TScrollBarLayout l = FSystem.ScrollBarLayout(FWindow, FBar);
    const TPoint origin = FSystem.GetWindowRect(FWindow).TopLeft();
    return l.PartAt({FPointer.X - origin.X, FPointer.Y - origin.Y});
}

int TScrollBarTracker::CodeOf(TScrollBarPart part) const {
    switch (part) {
    case sbpLineUp:
        return SB_LINEUP;
    case sbpPageUp:
        return SB_PAGEUP;
    case sbpPageDown:
        return SB_PAGEDOWN;
    case sbpLineDown:
        return SB_LINEDOWN;
    default:
        return SB_ENDSCROLL;
    }
}

void TScrollBarTracker::Send(int code, int pos) {
    // The position travels in HiWord(WParam), so only its low 16 bits reach the window.
    FSystem.SendMessage(FWindow, FBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(code, pos), 0);
}

void TScrollBarTracker::Begin(HWND window, int bar, TPoint screen) {
    // A second press while tracking is ignored, and so are dead windows and bars other than
    // SB_HORZ and SB_VERT.
    if (Active() || !FSystem.IsWindow(window) || (bar != SB_HORZ && bar != SB_VERT)) return;
    const TWindowSystem::TWindow& w = *FSystem.Find(window);
    const TScrollBarData& data = w.Bars[bar];
    const TScrollBarLayout l = FSystem.BarLayout(w, bar);
    const TPoint origin = FSystem.GetWindowRect(window).TopLeft();
    const TPoint p{screen.X - origin.X, screen.Y - origin.Y};
    const TScrollBarPart part = l.PartAt(p);
    // A bar that cannot scroll (it has no thumb then), and an arrow turned off, take no press.
    if (part == sbpNone || !l.ThumbSize) return;
    if ((part == sbpLineUp && (data.Disabled & ESB_DISABLE_LTUP)) ||
        (part == sbpLineDown && (data.Disabled & ESB_DISABLE_RTDN)))
        return;
    FWindow = window;
    FBar = bar;
    FPart = part;
    FPointer = screen;
    FRepeating = false;
    // FStartPos is kept so that a thumb dragged far from the bar can go back to it.
    FTrackPos = FStartPos = data.Pos;
    FSystem.InvalidateFrame(window);
    if (part == sbpThumb) {
        // FGrab is where the pointer took the thumb, so that the thumb does not jump to put its
        // start under the pointer.
        FGrab = l.Along(p) - l.ThumbStart;
        return;
    }
    Send(CodeOf(part));
    // Active() is asked again because handling the first request can end the tracking, since
    // WindowDestroying clears FWindow. The first request is sent at once, and repeats start after
    // FirstDelay.
    if (Active()) FSystem.SetTimer(window, TimerId, FirstDelay, [this](HWND, std::uintptr_t) { Repeat(); });
}

void TScrollBarTracker::Repeat() {
    if (!Active() || !FSystem.IsWindow(FWindow)) return End();
    // On the first tick the timer is set again, with the same TimerId, at RepeatInterval.
    if (!FRepeating) {
        FRepeating = true;
        FSystem.SetTimer(FWindow, TimerId, RepeatInterval, [this](HWND, std::uintptr_t) { Repeat(); });
    }
    // Only while the pointer is on the pressed part: off an arrow, or once the thumb has come
    // to the pointer, the repeat waits.
    if (PartUnderPointer() == FPart) Send(CodeOf(FPart));
}

void TScrollBarTracker::MouseMove(TPoint screen) {
    if (!Active()) return;
    const TScrollBarPart before = PressedPart(FWindow, FBar);
    FPointer = screen;
    // For arrow and page parts, only a change in the pressed look needs a repaint.
    if (FPart != sbpThumb) {
        if (PressedPart(FWindow, FBar) != before) FSystem.InvalidateFrame(FWindow);
        return;
    }
    const TWindowSystem::TWindow& w = *FSystem.Find(FWindow);
    const TScrollBarLayout l = FSystem.BarLayout(w, FBar);
    const TPoint origin = FSystem.GetWindowRect(FWindow).TopLeft();
    const TPoint p{screen.X - origin.X, screen.Y - origin.Y};
    // Dragged far from the bar, the thumb goes back to where it was taken, and follows again
    // when the pointer comes near: eight thicknesses to the sides, two past the ends.
    TRect near = l.Bar;
    // Example: a vertical bar 17 pixels wide keeps the thumb following within 136 pixels to the
    // sides and 34 past the ends.
    const int thickness = l.Vertical ? l.Bar.Width() : l.Bar.Height();
    if (l.Vertical)
        near.Inflate(8 * thickness, 2 * thickness);
    else
        near.Inflate(2 * thickness, 8 * thickness);
    const int pos = near.Contains(p) ? l.PosAt(w.Bars[FBar], l.Along(p) - FGrab) : FStartPos;
    // An unchanged position sends nothing and repaints nothing.
    if (pos == FTrackPos) return;
    FTrackPos = pos;
    FSystem.InvalidateFrame(FWindow);
    Send(SB_THUMBTRACK, pos);
}

void TScrollBarTracker::ButtonUp(TPoint screen) {
    if (!Active()) return;
    FPointer = screen;
    const HWND window = FWindow;
    FSystem.KillTimer(window, TimerId);
    // The thumb's last tracked position is sent as SB_THUMBPOSITION before the tracking ends.
    if (FPart == sbpThumb) Send(SB_THUMBPOSITION, FTrackPos);
    // The request is over before the window hears of its end.
    const int bar = FBar;
    End();
    if (FSystem.IsWindow(window))
        FSystem.SendMessage(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(SB_ENDSCROLL, 0), 0);
}

void TScrollBarTracker::End() {
    // The state is cleared first, so Active() is false during the calls below. The timer is killed
    // and the frame repainted only while the window still exists.
    const HWND window = FWindow;
    FWindow = 0;
    FPart = sbpNone;
    FRepeating = false;
    if (FSystem.IsWindow(window)) {
        FSystem.KillTimer(window, TimerId);
        FSystem.InvalidateFrame(window);
    }
}

void TScrollBarTracker::WindowDestroying(HWND window) {
    // Triggers when the tracked window or a window it is a child of is destroyed. Only the state
    // is dropped; the timer and the repaint are left alone because the window is going away.
    if (FWindow && (FWindow == window || FSystem.IsChild(window, FWindow))) {
        FWindow = 0;
        FPart = sbpNone;
    }
}
