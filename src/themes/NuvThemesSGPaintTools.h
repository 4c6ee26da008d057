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

// How many device pixels wide a line of the 100 % picture is painted, and how far a one-pixel
// step of the detail geometry goes: the scale of the painting under way rounded to the nearest
// whole number, halves up, and at least 1 (1 at 125 %, 2 at 150 % and 200 %, 3 at 250 %).
[[nodiscard]] int DesignPixel();

// The frame lines of a gradient rectangle, each width pixels wide inside r, in this order: left
// [L, L+w) x [T, B), top [L, R-w) x [T, T+w), right [R-w, R) x [T, B), bottom [L, R) x [B-w, B).
// At width 1 these are the pen lines (L, T)-(L, B), (L, T)-(R-1, T), (R-1, T)-(R-1, B) and
// (L, B-1)-(R, B-1).
void FrameLines(TCanvas& c, const TRect& r, TColor color, TNuvFrameSides sides, int width = 1);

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
// (step) further right; the selected one is one pixel (step) shorter.
void TabShape(TThemedTab d, TRect& r, TNuvFrameSides& sides, int step = 1);

// ---- track bars ----------------------------------------------------------------------------
enum TThumbPoint { tpNone, tpBottom, tpRight, tpTop, tpLeft };
[[nodiscard]] TThumbPoint ThumbPoint(TThemedTrackBar d);
// gstHorizontal for the horizontal track and the thumbs that slide along it, else gstVertical.
[[nodiscard]] TNuvGradientStyle TrackBarStyle(TThemedTrackBar d);
// The body colour of a pointed thumb: the end colour for bottom and right thumbs, else the start.
[[nodiscard]] bool ThumbBodyIsEnd(TThumbPoint p);
// A pointed thumb's rectangle: R shrunk by step, made even across the point; half is half of that.
[[nodiscard]] TRect ThumbWorkingRect(TThumbPoint p, const TRect& R, int& half, int step = 1);

struct TThumbShape {
    TRect Body;                    // the rectangle left after cutting off the point
    std::array<TPoint, 5> Outline; // the body and the point
};
[[nodiscard]] TThumbShape ThumbShape(TThumbPoint p, const TRect& working, int half);

} // namespace NuvSGPaint
