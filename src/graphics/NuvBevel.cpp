/*
 * Works out how much room a control's classic border takes and paints that border. Each setter
 * stores through Store and, when the value really changes, calls Changed. Changed first recomputes
 * FExt and FExtr in CalcExtents and then notifies, so BevelExtend and ClientRect already match the
 * settings when listeners run. PaintBevel picks a drawing path by FMode. Each painting helper
 * takes the rectangle by reference and moves it inwards past what it drew, so the layers nest from
 * the outside in and the caller gets back the area left inside.
 */
#include "graphics/NuvBevel.h"

#include "graphics/NuvGraphUtils.h"

#include <algorithm>
#include <array>

namespace {

// Frame styles draw a two-tone pair of lines per step, so they need one pixel more than their
// width, both in CalcExtents and in PaintStyle.
bool IsFrameStyle(TNuvBevelStyle s) {
    return s == bvFrameLowered || s == bvFrameRaised;
}

// Skipping empty rectangles lets Outline pass degenerate strips when r is only one or two pixels
// thick.
void Fill(TCanvas& c, const TRect& r, TColor color) {
    if (!r.IsEmpty()) c.FillRect(r, color);
}

// A one-pixel outline along the inside of r.
void Outline(TCanvas& c, const TRect& r, TColor color) {
    // The top and bottom rows span the full width and the two columns cover only the rows between
    // them, so no corner pixel is filled twice; for {0,0,4,3} that is rows y=0 and y=2 over x
    // 0..3, and columns x=0 and x=3 at y=1.
    if (r.IsEmpty()) return;
    Fill(c, {r.Left, r.Top, r.Right, r.Top + 1}, color);
    Fill(c, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    Fill(c, {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, color);
    Fill(c, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, color);
}

void Shrink(TRect& r, int k) {
    r.Inflate(-k, -k);
}

unsigned EdgeKind(TNuvEdgeStyle s) {
    static constexpr std::array<unsigned, 8> Kinds{BDR_RAISEDINNER, BDR_RAISEDOUTER, BDR_SUNKENINNER,
                                                   BDR_SUNKENOUTER, EDGE_BUMP,       EDGE_ETCHED,
                                                   EDGE_RAISED,     EDGE_SUNKEN};
    // Values past the end of the table fall back to an etched edge.
    return std::size_t(s) < Kinds.size() ? Kinds[std::size_t(s)] : EDGE_ETCHED;
}

// An empty side set gives 0, that is no side flags at all.
unsigned EdgeSides(TNuvFrameSides sides) {
    unsigned flags = 0;
    if (sides.Contains(fsLeft)) flags |= BF_LEFT;
    if (sides.Contains(fsTop)) flags |= BF_TOP;
    if (sides.Contains(fsRight)) flags |= BF_RIGHT;
    if (sides.Contains(fsBottom)) flags |= BF_BOTTOM;
    return flags;
}

// r moved in by d on the sides in (or, with inverted, not in) sides.
TRect MovedIn(const TRect& r, TNuvFrameSides sides, int d, bool inverted) {
    // A side moves in by d when its membership in sides differs from inverted; with sides
    // {fsLeft}, d 2 and inverted true, {0,0,10,10} becomes {0,2,8,8}.
    auto in = [&](TNuvFrameSide s) { return sides.Contains(s) != inverted ? d : 0; };
    return {r.Left + in(fsLeft), r.Top + in(fsTop), r.Right - in(fsRight), r.Bottom - in(fsBottom)};
}

// lsNone takes no room, the three single-line styles take one pixel and every other style takes
// two.
int StandardWidth(TNuvBorderStyle s) {
    switch (s) {
    case lsNone:
        return 0;
    case lsSingle:
    case lsSingleRaised:
    case lsSingleLowered:
        return 1;
    default:
        return 2;
    }
}

} // namespace

TNuvBevel::TNuvBevel(void* AOwner) : TNuvObject(AOwner) {
    // Run here so BevelExtend is valid before any setter is called; the defaults (custom mode, no
    // bevel styles, zero border widths) give 0 on every side.
    CalcExtents();
}

void TNuvBevel::Assign(const TNuvObject& Source) {
    // Objects of any other type are handed to the base class.
    const auto* src = dynamic_cast<const TNuvBevel*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    if (src == this) return;
    // Taken before FMode is copied, because after the copy the two would always match.
    const bool modeChanged = FMode != src->FMode;
    // The fields are copied directly rather than through the setters, so the shadow coupling is
    // taken over as it stands instead of being re-applied, and a single notification covers every
    // field.
    FBevelStyleInner = src->FBevelStyleInner;
    FBevelStyleOuter = src->FBevelStyleOuter;
    FBevelWidthInner = src->FBevelWidthInner;
    FBevelWidthOuter = src->FBevelWidthOuter;
    FBorderSides = src->FBorderSides;
    FBorderSpace = src->FBorderSpace;
    FBorderWidth = src->FBorderWidth;
    FBorderColor = src->FBorderColor;
    FLightColor = src->FLightColor;
    FShadowColor = src->FShadowColor;
    FMode = src->FMode;
    FStyle = src->FStyle;
    FEdgeStyle = src->FEdgeStyle;
    FSupport = src->FSupport;
    // As in SetMode, a mode change notifies while FModeChanging is active, so listeners can tell
    // it apart from other changes.
    if (!modeChanged) return Changed();
    const TUpdateScope changing(FModeChanging);
    Changed();
}

void TNuvBevel::SetStyleInner(TNuvBevelStyle value) {
    // The old value shows whether a shadow is being left, which must reset the other style.
    const TNuvBevelStyle was = FBevelStyleInner;
    // Returns when Store returns false, so setting the same value neither notifies nor touches the
    // outer style.
    if (!Store(FBevelStyleInner, value)) return;
    // A shadow is both styles at once.
    if (value == bvShadow)
        FBevelStyleOuter = bvShadow;
    else if (was == bvShadow)
        FBevelStyleOuter = bvNone;
    Changed();
}

void TNuvBevel::SetStyleOuter(TNuvBevelStyle value) {
    // Mirrors SetStyleInner; for example, changing the outer style from bvShadow to bvRaised also
    // sets the inner style from bvShadow to bvNone.
    const TNuvBevelStyle was = FBevelStyleOuter;
    if (!Store(FBevelStyleOuter, value)) return;
    // A shadow is both styles at once.
    if (value == bvShadow)
        FBevelStyleInner = bvShadow;
    else if (was == bvShadow)
        FBevelStyleInner = bvNone;
    Changed();
}

void TNuvBevel::SetWidthInner(int value) {
    // Out-of-range widths are clamped rather than refused: -3 becomes 0 and 80 becomes 50.
    value = std::clamp(value, 0, MaxBevelWidth);
    if (Store(FBevelWidthInner, value)) Changed();
}

void TNuvBevel::SetWidthOuter(int value) {
    value = std::clamp(value, 0, MaxBevelWidth);
    if (Store(FBevelWidthOuter, value)) Changed();
}

void TNuvBevel::SetBorderColor(TColor value) {
    if (Store(FBorderColor, value)) Changed();
}

void TNuvBevel::SetBorderInnerWidth(int value) {
    // Sets FBorderSpace, the innermost ring, which every mode adds to its extent.
    value = std::clamp(value, 0, MaxBorderWidth);
    if (Store(FBorderSpace, value)) Changed();
}

void TNuvBevel::SetBorderWidth(int value) {
    value = std::clamp(value, 0, MaxBorderWidth);
    if (Store(FBorderWidth, value)) Changed();
}

void TNuvBevel::SetBorderSides(TNuvFrameSides value) {
    if (Store(FBorderSides, value)) Changed();
}

void TNuvBevel::SetEdgeStyle(TNuvEdgeStyle value) {
    if (Store(FEdgeStyle, value)) Changed();
}

void TNuvBevel::SetLightColor(TColor value) {
    if (Store(FLightColor, value)) Changed();
}

void TNuvBevel::SetMode(TNuvBevelMode value) {
    if (!Store(FMode, value)) return;
    // The scope keeps ModeChanging true only while the Changed call below runs.
    const TUpdateScope changing(FModeChanging);
    Changed();
}

void TNuvBevel::SetShadowColor(TColor value) {
    if (Store(FShadowColor, value)) Changed();
}

void TNuvBevel::SetStandardStyle(TNuvBorderStyle value) {
    if (!Store(FStyle, value)) return;
    // Outside bmStandard the style is not drawn, so only the extents are recomputed and nothing is
    // notified.
    if (FMode == bmStandard)
        Changed();
    else
        CalcExtents();
}

void TNuvBevel::SetSupportWindowsMode(bool value) {
    if (Store(FSupport, value)) Changed();
}

void TNuvBevel::Changed() {
    // The extents are recomputed first so that listeners reading BevelExtend during the
    // notification see the new widths.
    CalcExtents();
    TNuvObject::Changed();
}

void TNuvBevel::CalcExtents() {
    switch (FMode) {
    case bmCustom:
        if (FBevelStyleInner == bvShadow) {
            // A shadow takes the place of the border and both bevels; left and top get only the
            // inner outline width plus the space.
            FExt = FBevelWidthInner + FBorderSpace;
        } else {
            // Example: border 3, space 1, an outer bvRaised of width 2 and an inner bvFrameLowered
            // of width 1 give 3 + 1 + 2 + (1 + 1) = 8.
            FExt = FBorderWidth + FBorderSpace;
            if (FBevelStyleOuter != bvNone)
                FExt += FBevelWidthOuter + (IsFrameStyle(FBevelStyleOuter) ? 1 : 0);
            if (FBevelStyleInner != bvNone)
                FExt += FBevelWidthInner + (IsFrameStyle(FBevelStyleInner) ? 1 : 0);
        }
        break;
    case bmStandard:
        FExt = StandardWidth(FStyle) + FBorderSpace;
        break;
    case bmEdge:
        // Any edged side reserves two pixels on all four sides.
        FExt = (FBorderSides.Empty() ? 0 : 2) + FBorderSpace;
        break;
    case bmWindows:
        // With platform support the control draws the window border itself.
        FExt = FSupport ? 0 : FBorderSpace + 2;
        break;
    }
    // Only the custom shadow makes the right and bottom sides wider; inner 1, outer 4 and space 0
    // give FExt 1 and FExtr 5.
    FExtr = FMode == bmCustom && FBevelStyleOuter == bvShadow
                ? FBevelWidthInner + FBevelWidthOuter + FBorderSpace
                : FExt;
}

TRect TNuvBevel::ClientRect(const TRect& ControlRect) const {
    // With a shadow the insets differ per side: control {0,0,100,50} with inner 1, outer 4 and
    // space 0 gives {1,1,95,45}, the same area that PaintShadow followed by the space rings
    // leaves.
    if (FMode == bmCustom && FBevelStyleOuter == bvShadow) {
        const int lt = FBevelWidthInner + FBorderSpace;
        const int rb = FBevelWidthInner + FBevelWidthOuter + FBorderSpace;
        return {ControlRect.Left + lt, ControlRect.Top + lt, ControlRect.Right - rb, ControlRect.Bottom - rb};
    }
    // Every other case insets FExt on each side.
    return ControlRect.Inflated(-FExt, -FExt);
}

TRect TNuvBevel::PaintBevel(TCanvas& aCanvas, const TRect& aRect, bool Transparent) {
    TRect r = aRect;
    // A zero extent paints nothing and returns aRect unchanged; in bmWindows with platform support
    // this leaves the control's own border alone.
    if (FExt == 0) return r;
    // Restores the canvas state on return, which undoes the pen and brush changes made by
    // PaintStyle.
    TCanvasStateGuard guard = aCanvas.Save();
    switch (FMode) {
    case bmStandard:
        DrawBorder(aCanvas, r, FStyle);
        break;
    case bmWindows:
        DrawBorder(aCanvas, r, lsLoweredExt);
        break;
    case bmEdge:
        if (!FBorderSides.Empty()) PaintEdge(aCanvas, r, Transparent);
        break;
    case bmCustom:
        // The shadow path takes the place of the outer bevel, the border rings and the inner
        // bevel.
        if (FBevelStyleOuter == bvShadow) {
            PaintShadow(aCanvas, r, Transparent);
        } else {
            // Drawn from the outside in: outer bevel, border rings, inner bevel; each call narrows
            // r for the next one.
            PaintStyle(aCanvas, r, FBevelStyleOuter, FBevelWidthOuter);
            PaintRings(aCanvas, r, FBorderWidth, Transparent);
            PaintStyle(aCanvas, r, FBevelStyleInner, FBevelWidthInner);
        }
        break;
    }
    // In every mode the space rings come innermost.
    PaintRings(aCanvas, r, FBorderSpace, Transparent);
    return r;
}

void TNuvBevel::PaintStyle(TCanvas& c, TRect& r, TNuvBevelStyle style, int w) const {
    // These cases draw nothing and leave r as it is.
    if (w <= 0 || style == bvNone || style == bvShadow) return;
    TColor tl = FLightColor, br = FShadowColor;
    // Lowered styles swap the two colours so the dark one lies top-left.
    if (style == bvLowered || style == bvFrameLowered) std::swap(tl, br);
    // bvNormal draws both halves in black.
    if (style == bvNormal) tl = br = clBlack;
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    switch (style) {
    case bvFrameLowered:
    case bvFrameRaised:
        // Each step draws an outline in the bottom-right colour shifted one pixel down and right,
        // then one in the top-left colour over it, so every step shows both a light and a dark
        // line.
        for (int i = 0; i < w; ++i) {
            Outline(c, {L + i + 1, T + i + 1, R, B}, br);
            Outline(c, {L, T, R - i - 1, B - i - 1}, tl);
        }
        // For w 1 on {0,0,10,10} the outlines are {1,1,10,10} and then {0,0,9,9}, and r becomes
        // {2,2,8,8}, the w + 1 that CalcExtents counts.
        r = {L + w + 1, T + w + 1, R - w - 1, B - w - 1};
        return;
    case bvLowered:
    case bvRaised:
    case bvNormal:
        if (w == 1) {
            // The two polylines (L,B-1)-(L,T)-(R-1,T) and (R-1,T)-(R-1,B-1)-(L,B-1), each leaving
            // out its end point, as spans.
            Fill(c, {L, T, L + 1, B}, tl);
            Fill(c, {L + 1, T, R - 1, T + 1}, tl);
            Fill(c, {R - 1, T, R, B - 1}, br);
            Fill(c, {L + 1, B - 1, R, B}, br);
        } else {
            const TRect I{L + w, T + w, R - w, B - 1 - w};
            // A clear pen and a solid brush without a pattern bitmap make each polygon a single
            // flat colour.
            c.Pen().Style = psClear;
            c.Brush().Bitmap.reset();
            c.Brush().Style = bsSolid;
            c.Brush().Color = br;
            // Runs from the bottom-left corner along the inner bottom and right edges to the
            // top-right corner, then down the outer right side.
            const std::array<TPoint, 6> lower{TPoint{L, B},
                                              TPoint{I.Left, I.Bottom},
                                              TPoint{I.Right, I.Bottom},
                                              TPoint{I.Right, I.Top},
                                              TPoint{R, T},
                                              TPoint{R, B}};
            // The bottom-right band is filled first and the top-left band is drawn over it, so
            // where the two meet the top-left colour wins.
            c.Polygon(lower);
            c.Brush().Color = tl;
            const std::array<TPoint, 6> upper{TPoint{L, B - 1},      TPoint{I.Left, I.Bottom},
                                              TPoint{I.Left, I.Top}, TPoint{I.Right - 1, I.Top},
                                              TPoint{R - 1, T},      TPoint{L, T}};
            c.Polygon(upper);
        }
        Shrink(r, w);
        return;
    case bvFlat:
        Outline(c, r, FShadowColor);
        return;
    default: // bvSpace keeps its width free
        return;
    }
}

// a is the drop width. For {0,0,100,50} and a 4 the shadow strips are {96,4,100,50} on the right
// and {4,46,100,50} along the bottom.
void TNuvBevel::PaintShadow(TCanvas& c, TRect& r, bool Transparent) const {
    const int a = FBevelWidthOuter;
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    Fill(c, {R - a, T + a, R, B}, FShadowColor);
    Fill(c, {L + a, B - a, R, B}, FShadowColor);
    // The two notches that the offset leaves, {96,0,100,4} and {0,46,4,50} in the example, take
    // the border colour unless Transparent is set.
    if (!Transparent) {
        Fill(c, {R - a, T, R, T + a}, FBorderColor);
        Fill(c, {L, B - a, L + a, B}, FBorderColor);
    }
    // The shadow now lies outside r; each step of the inner width adds a light outline and shrinks
    // r by one.
    r = {L, T, R - a, B - a};
    for (int i = 0; i < FBevelWidthInner; ++i) {
        Outline(c, r, FLightColor);
        Shrink(r, 1);
    }
}

void TNuvBevel::PaintRings(TCanvas& c, TRect& r, int k, bool Transparent) const {
    // Transparent rings take the same room without painting, so the layout does not depend on
    // Transparent.
    if (Transparent) {
        Shrink(r, k);
        return;
    }
    // Draws k one-pixel outlines in the border colour, each inside the one before.
    for (int i = 0; i < k; ++i) {
        Outline(c, r, FBorderColor);
        Shrink(r, 1);
    }
}

void TNuvBevel::PaintEdge(TCanvas& c, TRect& r, bool Transparent) const {
    // DrawEdge gets a copy, so r moves inwards only through MovedIn below.
    TRect edge = r;
    c.DrawEdge(edge, EdgeKind(FEdgeStyle), EdgeSides(FBorderSides));
    // When all four sides have an edge, nothing is left to fill.
    if (!Transparent && FBorderSides != TNuvFrameSides::All()) {
        // The sides without an edge still own two pixels: fill them with the background brush.
        TCanvasStateGuard clip = c.Save();
        // The clip becomes r minus its inside moved in by two on the sides without an edge, which
        // leaves only the two-pixel strips along those sides; FillRect(r) then paints just those
        // strips.
        c.IntersectClipRect(r);
        c.ExcludeClipRect(MovedIn(r, FBorderSides, 2, true));
        c.FillRect(r);
    }
    r = MovedIn(r, FBorderSides, 2, false);
}

std::string TNuvBevel::GetSetStr() const {
    // The first two characters are dropped as a prefix, so a mode named bmCustom gives "(Custom)";
    // names of two characters or fewer are kept whole.
    const std::string_view name = NuvEnumValueName(FMode);
    return "(" + std::string(name.size() > 2 ? name.substr(2) : name) + ")";
}
