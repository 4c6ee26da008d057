#pragma once
// Window scroll bars: the horizontal and vertical bars a window gets in its non-client area from
// WS_HSCROLL and WS_VSCROLL. This unit holds what a bar is (range, page, position), where its
// pieces lie (arrows, track, thumb), how it looks, and the tracking of a press on it, which turns
// the pointer into WM_HSCROLL / WM_VSCROLL requests on the backend's clock. The window system
// keeps the two bars of every window; the classic entry points (SetScrollInfo, ShowScrollBar,
// ...) are in Window.h.
//
// A bar never moves by itself: the window answers a request by setting the new position, as on
// the classic desktop. Only the thumb being dragged follows the pointer (its track position).

#include "platform/raster/Canvas.h"
#include "platform/windows/Messages.h"

#include <cstdint>
#include <functional>

class TObject;

// What a scroll notification reports, in the toolkit's order.
enum TScrollCode : std::uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
// The toolkit's scroll-event form: the handler may change ScrollPos.
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

// Which bar.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

// TScrollInfo::fMask
inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// EnableScrollBar: the arrows to turn off.
inline constexpr unsigned ESB_ENABLE_BOTH = 0;
inline constexpr unsigned ESB_DISABLE_LTUP = 1;
inline constexpr unsigned ESB_DISABLE_LEFT = 1;
inline constexpr unsigned ESB_DISABLE_UP = 1;
inline constexpr unsigned ESB_DISABLE_RTDN = 2;
inline constexpr unsigned ESB_DISABLE_RIGHT = 2;
inline constexpr unsigned ESB_DISABLE_DOWN = 2;
inline constexpr unsigned ESB_DISABLE_BOTH = 3;

struct TScrollInfo {
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    unsigned nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// The values of one bar.
struct TScrollBarData {
    int Min = 0;
    int Max = 100; // the classic default range of a window's bar
    unsigned Page = 0;
    int Pos = 0;
    unsigned Disabled = ESB_ENABLE_BOTH;

    // The highest position: the one that shows the last page.
    [[nodiscard]] int MaxPos() const;
    // There is more than one page: the thumb has somewhere to go.
    [[nodiscard]] bool CanScroll() const { return MaxPos() > Min; }
};

enum TScrollBarPart { sbpNone, sbpLineUp, sbpPageUp, sbpThumb, sbpPageDown, sbpLineDown };

// Where the bars of a window lie inside its frame, and what is left for the client area. The
// vertical bar is reserved first, and each only when the frame's inside has room for it.
struct TScrollBarPlaces {
    TRect Client;
    TRect Vert;    // empty when there is none
    TRect Horz;    // empty when there is none
    TRect SizeBox; // where both meet, empty unless both are there
};
[[nodiscard]] TScrollBarPlaces PlaceScrollBars(std::uint32_t style, const TRect& inside);

// The pieces of one bar along its length: two arrows of the metric length (half the bar each when
// it is shorter than two), the track between them and the thumb on the track. The thumb is as
// long as the page is of the range (the metric thumb when there is no page), never shorter than
// the metric minimum; there is none when the bar cannot scroll, is disabled or has no room for it.
struct TScrollBarLayout {
    TRect Bar;
    bool Vertical = true;
    int Arrow = 0;
    int ThumbStart = 0; // offset from the bar's start
    int ThumbSize = 0;  // 0: no thumb

    [[nodiscard]] int Length() const { return Vertical ? Bar.Height() : Bar.Width(); }
    [[nodiscard]] int TrackLength() const { return Length() - 2 * Arrow; }
    // The offset of a point along the bar from its start.
    [[nodiscard]] int Along(TPoint p) const { return Vertical ? p.Y - Bar.Top : p.X - Bar.Left; }
    [[nodiscard]] TRect Part(TScrollBarPart part) const;
    [[nodiscard]] TScrollBarPart PartAt(TPoint p) const;
    // The position a thumb starting at that offset stands for, within the range.
    [[nodiscard]] int PosAt(const TScrollBarData& data, int thumbStart) const;
};
[[nodiscard]] TScrollBarLayout LayoutScrollBar(const TRect& bar, bool vertical, const TScrollBarData& data,
                                               int pos, bool enabled);

// The classic look: arrow buttons (flat and pushed while pressed, embossed when off), the track
// in the checked pattern of the button highlight and face (or in clScrollBar when the system
// palette gives it a colour of its own; the pressed page in the dark pattern) and the thumb as a
// raised button.
void PaintScrollBar(TCanvas& canvas, const TScrollBarLayout& layout, const TScrollBarData& data, bool enabled,
                    TScrollBarPart pressed);

class TWindowSystem;

// A press on a window's bar until the button comes up: arrows and track send their request at
// once and again after FirstDelay and then every RepeatInterval while the pointer stays on the
// part (a page stops once the thumb reaches the pointer); the thumb follows the pointer with
// SB_THUMBTRACK (back to where it was taken while the pointer is far from the bar) and ends with
// SB_THUMBPOSITION; every press ends with SB_ENDSCROLL.
class TScrollBarTracker {
public:
    static constexpr unsigned FirstDelay = 400;
    static constexpr unsigned RepeatInterval = 50;
    // The timer the repeat runs on, among the window's own.
    static constexpr std::uintptr_t TimerId = 0xFFFE;

    explicit TScrollBarTracker(TWindowSystem& system) : FSystem(system) {}
    TScrollBarTracker(const TScrollBarTracker&) = delete;
    TScrollBarTracker& operator=(const TScrollBarTracker&) = delete;

    // A left press at a screen point on the bar (SB_HORZ or SB_VERT) of the window.
    void Begin(HWND window, int bar, TPoint screen);
    void MouseMove(TPoint screen);
    void ButtonUp(TPoint screen);
    [[nodiscard]] bool Active() const { return FWindow != 0; }
    // The part drawn pressed on that bar now (sbpNone when the pointer left it).
    [[nodiscard]] TScrollBarPart PressedPart(HWND window, int bar) const;
    // The thumb of that bar is being dragged; TrackPos is where it stands.
    [[nodiscard]] bool ThumbTracking(HWND window, int bar) const;
    [[nodiscard]] int TrackPos() const { return FTrackPos; }
    void WindowDestroying(HWND window);

private:
    void Repeat();
    void Send(int code, int pos = 0);
    void End();
    [[nodiscard]] TScrollBarPart PartUnderPointer() const;
    [[nodiscard]] int CodeOf(TScrollBarPart part) const;

    TWindowSystem& FSystem;
    HWND FWindow = 0;
    int FBar = SB_VERT;
    TScrollBarPart FPart = sbpNone;
    TPoint FPointer;
    int FGrab = 0; // where the thumb was taken, from its start
    int FTrackPos = 0;
    int FStartPos = 0; // where the dragged thumb was taken
    bool FRepeating = false;
};
