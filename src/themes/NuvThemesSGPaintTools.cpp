/*
 * Holds the drawing helpers the simple-gradient renderers share: straight lines turned into pixel
 * fills, frames batched into one fill call, outlined polygons, and a cache of gradient band
 * colours. It also holds the tables that map scroll-bar, tab and track-bar details to a gradient
 * direction, an arrow, a frame shape or a thumb point. Sizes scale with DesignPixel, the rounded
 * paint scale. A track-bar thumb is built in two steps: ThumbWorkingRect fixes the rectangle and
 * the point depth, then ThumbShape turns them into a body rectangle and a pentagon outline.
 */
#include "themes/NuvThemesSGPaintTools.h"

#include "graphics/NuvGraphUtils.h"
#include "themes/NuvThemesConst.h"
#include "themes/NuvThemesSGThemeBase.h"
#include "platform/windows/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace NuvSGPaint {

namespace {

// The pixels of a straight one-pixel line from (x1, y1) up to, not including, (x2, y2): a
// plain fill, nothing to select. Empty for a line of no length or a slanted one.
inline TRect StraightLine(int x1, int y1, int x2, int y2) {
    // As with a pen's LineTo, the end point is left out: (5, 2) to (1, 2) covers x 2 .. 5, giving
    // {2, 2, 6, 3}.
    if (y1 == y2) {
        if (x2 > x1) return {x1, y1, x2, y1 + 1};
        if (x2 < x1) return {x2 + 1, y1, x1 + 1, y1 + 1};
        return {};
    }
    if (x1 == x2) {
        if (y2 > y1) return {x1, y1, x1 + 1, y2};
        // Reached only with y2 < y1, since equal end points were caught by the horizontal case.
        return {x1, y2 + 1, x1 + 1, y1 + 1};
    }
    return {};
}

} // namespace

void Line(TCanvas& c, int x1, int y1, int x2, int y2, TColor color) {
    if (color == clNone) return;
    // Straight lines become fills, so the pen is touched only for slanted ones.
    if (y1 == y2 || x1 == x2) {
        const TRect r = StraightLine(x1, y1, x2, y2);
        if (!r.IsEmpty()) c.FillRect(r, color);
        return;
    }
    // The guard puts back the caller's pen and brush after LineTo.
    const TCanvasStateGuard guard(c, spPenAndBrush);
    c.Pen() = TPen{color, 1, psSolid, pmCopy};
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

int DesignPixel() {
    // Example: a scale of 1.5 gives 2 and 1.25 gives 1; a scale below 0.5 rounds to 0 and is
    // lifted to 1.
    return std::max(1, int(std::lround(PaintScale())));
}

void FrameLines(TCanvas& c, const TRect& r, TColor color, TNuvFrameSides sides, int width) {
    if (color == clNone || sides.Empty()) return;
    // The sides are straight lines, so all of them go to the canvas as one batch of fills.
    std::array<TColorRect, 4> lines;
    std::size_t count = 0;
    auto add = [&](TNuvFrameSide side, const TRect& line) {
        // Thin lines are added even when empty; wide ones only when they cover pixels.
        if (sides.Contains(side) && (width <= 1 || !line.IsEmpty())) lines[count++] = {line, color};
    };
    if (width <= 1) {
        // Pen lines, also over a rectangle turned inside out, where they run backwards.
        add(fsLeft, StraightLine(r.Left, r.Top, r.Left, r.Bottom));
        // The top line stops one pixel short of the right column, which the right line covers, so
        // every corner pixel is filled.
        add(fsTop, StraightLine(r.Left, r.Top, r.Right - 1, r.Top));
        add(fsRight, StraightLine(r.Right - 1, r.Top, r.Right - 1, r.Bottom));
        add(fsBottom, StraightLine(r.Left, r.Bottom - 1, r.Right, r.Bottom - 1));
    } else {
        add(fsLeft, {r.Left, r.Top, r.Left + width, r.Bottom});
        // The top band ends where the right band begins, so those two never overlap.
        add(fsTop, {r.Left, r.Top, r.Right - width, r.Top + width});
        add(fsRight, {r.Right - width, r.Top, r.Right, r.Bottom});
        add(fsBottom, {r.Left, r.Bottom - width, r.Right, r.Bottom});
    }
    c.FillRects(std::span(lines).first(count));
}

void FilledPolygon(TCanvas& c, std::span<const TPoint> points, TColor fill, TColor outline) {
    const TCanvasStateGuard guard(c, spPenAndBrush);
    // The outline is a one-pixel solid pen over a solid fill; the guard restores the caller's pen
    // and brush.
    c.Pen() = TPen{outline, 1, psSolid, pmCopy};
    c.Brush() = TBrush{fill, bsSolid, nullptr};
    c.Polygon(points);
}

const TNuvColorList& TBandColorCache::Colors(TColor startColor, TColor endColor, int count) {
    // Kept by the colours they resolve to now: a system colour changes with the desktop's look.
    startColor = ColorToRGB(startColor);
    endColor = ColorToRGB(endColor);
    // Counts above MaxKeptCount are rebuilt on every call into one shared list, which the next
    // such call overwrites.
    if (count > MaxKeptCount) {
        BuildGradientColors(startColor, endColor, count, true, FUnkept);
        return FUnkept;
    }
    // A hit needs the count and both resolved colours to be equal.
    for (const TEntry& e : FEntries)
        if (e.Count == count && e.Start == startColor && e.End == endColor) return e.List;
    // A miss takes the slots round-robin, so a returned list keeps its colours until as many
    // further misses as there are entries reuse its slot.
    TEntry& e = FEntries[FNext];
    FNext = (FNext + 1) % FEntries.size();
    e.Start = startColor;
    e.End = endColor;
    e.Count = count;
    // A count of 0 builds nothing and leaves the list as it was.
    e.List.clear();
    BuildGradientColors(startColor, endColor, count, true, e.List);
    return e.List;
}

int BandCount(const TNuvBaseSGThemeRenderer& renderer, const TRect& r, TNuvGradientStyle style) {
    // The band settings are always those of the button element, whichever element is being
    // painted.
    const TNuvSimpleGradientSettings s = renderer.Colors().GetGradientSettings(teButton);
    return CalcGradientBandCount(r, style, s.CountType == gccFixed, s.FixedNumber, s.CalcDivizor);
}

void RaiseNotSupported(std::string_view typeName, const std::string& rendererName) {
    std::string text(SNuvElementNotSupported);
    // The first %s takes the type name and the second takes the renderer name; if the text has
    // fewer placeholders, the remaining names are left out.
    for (std::string_view arg : {typeName, std::string_view(rendererName)}) {
        const std::size_t at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, arg);
    }
    throw ENuvThemeError(text);
}

// ---- scroll bars ---------------------------------------------------------------------------

TNuvGradientStyle ScrollBarStyle(TThemedScrollBar d, TNuvGradientStyle elementStyle) {
    // Up and down arrows and the horizontal tracks shade along gstVertical. The ranges rely on the
    // enumeration listing each group's details together.
    if ((d >= tsArrowBtnUpNormal && d <= tsArrowBtnDownDisabled) ||
        (d >= tsLowerTrackHorzNormal && d <= tsUpperTrackHorzDisabled))
        return gstVertical;
    if ((d >= tsArrowBtnLeftNormal && d <= tsArrowBtnRightDisabled) ||
        (d >= tsLowerTrackVertNormal && d <= tsUpperTrackVertDisabled))
        return gstHorizontal;
    return elementStyle;
}

std::optional<TNuvDirection> ScrollBarArrow(TThemedScrollBar d) {
    if (d >= tsArrowBtnUpNormal && d <= tsArrowBtnUpDisabled) return tdUp;
    if (d >= tsArrowBtnDownNormal && d <= tsArrowBtnDownDisabled) return tdDown;
    if (d >= tsArrowBtnLeftNormal && d <= tsArrowBtnLeftDisabled) return tdLeft;
    if (d >= tsArrowBtnRightNormal && d <= tsArrowBtnRightDisabled) return tdRight;
    return std::nullopt;
}

bool IsHorzGripper(TThemedScrollBar d) {
    return d >= tsGripperHorzNormal && d <= tsGripperHorzDisabled;
}

bool IsVertGripper(TThemedScrollBar d) {
    return d >= tsGripperVertNormal && d <= tsGripperVertDisabled;
}

// ---- tabs ----------------------------------------------------------------------------------

void TabShape(TThemedTab d, TRect& r, TNuvFrameSides& sides, int step) {
    // Every detail starts with all sides; only the three top tab items change.
    sides = TNuvFrameSides::All();
    if (d == ttTopTabItemNormal || d == ttTopTabItemHot || d == ttTopTabItemSelected) sides.Exclude(fsBottom);
    // Normal and hot tabs reach one step further right, and the selected one loses a step at the
    // bottom.
    if (d == ttTopTabItemNormal || d == ttTopTabItemHot) r.Right += step;
    if (d == ttTopTabItemSelected) r.Bottom -= step;
}

// ---- track bars ----------------------------------------------------------------------------

TThumbPoint ThumbPoint(TThemedTrackBar d) {
    // Plain and vertical thumbs, and any detail that is not a thumb, get tpNone.
    if (d >= ttbThumbBottomNormal && d <= ttbThumbBottomDisabled) return tpBottom;
    if (d >= ttbThumbTopNormal && d <= ttbThumbTopDisabled) return tpTop;
    if (d >= ttbThumbLeftNormal && d <= ttbThumbLeftDisabled) return tpLeft;
    if (d >= ttbThumbRightNormal && d <= ttbThumbRightDisabled) return tpRight;
    return tpNone;
}

TNuvGradientStyle TrackBarStyle(TThemedTrackBar d) {
    // The track, the plain thumbs and the left- and right-pointing thumbs get gstHorizontal; all
    // other details get gstVertical.
    if (d == ttbTrack || (d >= ttbThumbNormal && d <= ttbThumbDisabled) ||
        (d >= ttbThumbLeftNormal && d <= ttbThumbRightDisabled))
        return gstHorizontal;
    return gstVertical;
}

bool ThumbBodyIsEnd(TThumbPoint p) {
    return p == tpBottom || p == tpRight;
}

TRect ThumbWorkingRect(TThumbPoint p, const TRect& R, int& half, int step) {
    // Example for a left or right point: a height of 13 with step 1 becomes 11, then 10, so half =
    // 5.
    TRect r = R.Inflated(-step, -step);
    if (p == tpLeft || p == tpRight) {
        // An even height puts the point on a pixel row of its own.
        if (r.Height() % 2 != 0) --r.Bottom;
        half = r.Height() / 2;
    } else {
        // An odd width grows by one pixel on the left, because the right edge grows and then
        // everything shifts left: width 11 gives 12 and half = 6.
        if (r.Width() % 2 != 0) {
            ++r.Right;
            r.Offset(-1, 0);
        }
        half = r.Width() / 2;
    }
    return r;
}

TThumbShape ThumbShape(TThumbPoint p, const TRect& working, int half) {
    // The body is the working rectangle less half on the pointing side, and the apex sits half
    // beyond the middle of that side. Example for tpBottom: working {0, 0, 10, 20} with half 5
    // gives body bottom 15 and apex (5, 20).
    TRect b = working;
    switch (p) {
    case tpBottom:
        b.Bottom -= half;
        return {b,
                {{{b.Left, b.Bottom},
                  {b.Left + half, b.Bottom + half},
                  {b.Right, b.Bottom},
                  {b.Right, b.Top},
                  {b.Left, b.Top}}}};
    case tpRight:
        b.Right -= half;
        return {b,
                {{{b.Right, b.Top},
                  {b.Right + half, b.Top + half},
                  {b.Right, b.Bottom},
                  {b.Left, b.Bottom},
                  {b.Left, b.Top}}}};
    case tpTop:
        b.Top += half;
        return {b,
                {{{b.Left, b.Top},
                  {b.Left + half, b.Top - half},
                  {b.Right, b.Top},
                  {b.Right, b.Bottom},
                  {b.Left, b.Bottom}}}};
    case tpLeft:
        b.Left += half;
        return {b,
                {{{b.Left, b.Bottom},
                  {b.Left - half, b.Bottom - half},
                  {b.Left, b.Top},
                  {b.Right, b.Top},
                  {b.Right, b.Bottom}}}};
    case tpNone:
        break;
    }
    // tpNone keeps the whole rectangle as body, with an empty outline.
    return {b, {}};
}

} // namespace NuvSGPaint
