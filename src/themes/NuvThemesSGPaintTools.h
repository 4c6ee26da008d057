#pragma once
// Drawing steps and detail geometry shared by the simple-gradient renderers' painting: pen-style
// lines and frame lines, filled and outlined shapes, the band count rule, and the rectangles,
// sides and points that several detail types derive from the detail and its rectangle.

#include "graphics/NuvGraph.h"
#include "graphics/NuvGraphUtils.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"
#include "themes/NuvThemesCommonTypes.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class TNuvBaseSGThemeRenderer;
class TWinControl;

namespace NuvSGPaint {

// What a one-pixel solid pen of the colour paints from (x1, y1) up to, not including, (x2, y2);
// clNone paints nothing. The caller's pen and pen position are kept.
void Line(TCanvas& c, int x1, int y1, int x2, int y2, TColor color);

// The frame lines of a gradient rectangle, in this order: left (L, T)-(L, B), top (L, T)-(R-1,
// T), right (R-1, T)-(R-1, B), bottom (L, B-1)-(R, B-1).
void FrameLines(TCanvas& c, const TRect& r, TColor color, TNuvFrameSides sides);

// A polygon filled with fill and outlined through its vertices with a one-pixel pen of outline.
void FilledPolygon(TCanvas& c, std::span<const TPoint> points, TColor fill, TColor outline);

// The band colours of the last few gradients, so that painting the same colours again (the
// normal case: a screen full of buttons in a few states) does not rebuild them.
class TBandColorCache {
public:
    // The colours BuildGradientColors makes for the pair and count (restarted).
    const TNuvColorList& Colors(TColor startColor, TColor endColor, int count);

private:
    struct TEntry {
        TColor Start = 0;
        TColor End = 0;
        int Count = -1;
        TNuvColorList List;
    };
    // Counts above this are rare and long: built every time rather than kept.
    static constexpr int MaxKeptCount = 256;
    std::array<TEntry, 8> FEntries;
    std::size_t FNext = 0;
    TNuvColorList FUnkept;
};

// The band count of an element rectangle: the count settings of teButton, the given style.
[[nodiscard]] int BandCount(const TNuvBaseSGThemeRenderer& renderer, const TRect& r, TNuvGradientStyle style);

// The error for a detail type the renderer does not paint.
[[noreturn]] void RaiseNotSupported(std::string_view typeName, const std::string& rendererName);

// Has Wnd's parent erase and paint its client area into DC, lined up behind Wnd's client origin
// and limited to ARect (Wnd's client coordinates) when given; DC's clipping and origin come
// back. (Its own unit: the window layer's vocabulary stays out of the theme units.)
void ParentBackground(TWinControl* Wnd, HDC DC, const TRect* ARect);

// ---- scroll bars ---------------------------------------------------------------------------
// Arrow buttons and tracks run their gradient across the bar; other details take elementStyle.
[[nodiscard]] TNuvGradientStyle ScrollBarStyle(TThemedScrollBar d, TNuvGradientStyle elementStyle);
// The arrow of an arrow button (hover states have none).
[[nodiscard]] std::optional<TNuvDirection> ScrollBarArrow(TThemedScrollBar d);
// tsGripperHorz* or tsGripperVert* (without the hover states).
[[nodiscard]] bool IsHorzGripper(TThemedScrollBar d);
[[nodiscard]] bool IsVertGripper(TThemedScrollBar d);

// ---- tabs ----------------------------------------------------------------------------------
// Top tab items stand on the pane: no bottom line, and the normal and hot ones reach one pixel
// further right; the selected one is one pixel shorter.
void TabShape(TThemedTab d, TRect& r, TNuvFrameSides& sides);

// ---- track bars ----------------------------------------------------------------------------
enum TThumbPoint { tpNone, tpBottom, tpRight, tpTop, tpLeft };
[[nodiscard]] TThumbPoint ThumbPoint(TThemedTrackBar d);
// gstHorizontal for the horizontal track and the thumbs that slide along it, else gstVertical.
[[nodiscard]] TNuvGradientStyle TrackBarStyle(TThemedTrackBar d);
// The body colour of a pointed thumb: the end colour for bottom and right thumbs, else the start.
[[nodiscard]] bool ThumbBodyIsEnd(TThumbPoint p);
// A pointed thumb's rectangle: R shrunk by 1, made even across the point; half is half of that.
[[nodiscard]] TRect ThumbWorkingRect(TThumbPoint p, const TRect& R, int& half);

struct TThumbShape {
    TRect Body;                    // the rectangle left after cutting off the point
    std::array<TPoint, 5> Outline; // the body and the point
};
[[nodiscard]] TThumbShape ThumbShape(TThumbPoint p, const TRect& working, int half);

} // namespace NuvSGPaint
