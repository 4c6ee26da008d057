/*
 * Paints the glossy variant on top of the base simple-gradient renderer. A single instance,
 * created by Init and kept in a function-local slot, registers itself with the theme services.
 * DrawGradientRect replaces the base rectangle with two lightened halves and a light inner frame
 * line. The element overrides mostly call the base class's DrawGradientRect explicitly and then
 * add their own light lines, arrows or thumb pentagons. Every lightening comes from
 * ColorBrightnessPercent, whose changes repaint through ColorsChanged; line widths come from
 * DesignPixel, and colours come from the shared table through Colors().
 */
#include "themes/NuvThemesSGExtThemeRenderer.h"

#include "graphics/NuvGraphUtils.h"
#include "themes/NuvThemesConst.h"
#include "themes/NuvThemesSGPaintTools.h"

#include <cstdlib>
#include <memory>
#include <optional>

using namespace NuvSGPaint;

namespace {

// The side set passed wherever a full frame is wanted.
constexpr TNuvFrameSides AllSides = TNuvFrameSides::All();

std::unique_ptr<TNuvSimpleGradientExtThemeRenderer>& RendererSlot() {
    // Reaching the services first makes them outlive the renderer: statics are destroyed in the
    // reverse order of their construction.
    NuvThemeServices();
    static std::unique_ptr<TNuvSimpleGradientExtThemeRenderer> renderer;
    return renderer;
}

} // namespace

TNuvSimpleGradientExtThemeRenderer::TNuvSimpleGradientExtThemeRenderer() = default;

void TNuvSimpleGradientExtThemeRenderer::Init() {
    std::unique_ptr<TNuvSimpleGradientExtThemeRenderer>& renderer = RendererSlot();
    // A second Init finds the slot filled, so it neither creates nor registers again.
    if (renderer) return;
    renderer = std::make_unique<TNuvSimpleGradientExtThemeRenderer>();
    NuvThemeServices().RegisterThemeRenderer(renderer.get());
}

std::string TNuvSimpleGradientExtThemeRenderer::GetThemeRendererName() {
    return std::string(SNuvExtSimpleGradientRendererName);
}

TNuvSimpleGradientExtThemeRenderer* TNuvSimpleGradientExtThemeRenderer::Instance() {
    return RendererSlot().get();
}

void TNuvSimpleGradientExtThemeRenderer::SetColorBrightnessPercent(std::int32_t Value) {
    // An equal value returns before ColorsChanged, so setting the same percentage again causes no
    // repaint.
    if (Value == FColorBrightnessPercent) return;
    FColorBrightnessPercent = Value;
    ColorsChanged();
}

// ---- the gradient rectangle ---------------------------------------------------------------------

void TNuvSimpleGradientExtThemeRenderer::DrawGradientRect(HDC DC, const TRect& R, const TRect* ClipRect,
                                                          TColor StartColor, TColor EndColor,
                                                          TColor FrameColor, TNuvGradientStyle Style,
                                                          TNuvGradientFlags GradientFlags,
                                                          TNuvFrameSides Sides) {
    // Without a device context nothing is painted and no clip is set.
    if (!DC) return;
    // The caller's clipping comes back however the painting ends.
    const TCanvasClipGuard clip(*DC, ClipRect);
    const std::uint8_t p = Percent();
    // Lines and the margin are a design pixel wide (NuvThemesSGThemePaint.cpp says which).
    const int u = DesignPixel();
    // Equal colours need no gradient: one flat fill, inset by one design pixel on each side.
    if (StartColor == EndColor && StartColor != clNone) {
        DC->FillRect(R.Inflated(-u, -u), StartColor);
    } else if (StartColor != clNone || EndColor != clNone) {
        // Halves across the gradient; both take the band count of the whole rectangle.
        TRect first = R, second = R;
        // A horizontal style splits at the horizontal middle: R from 0 to 101 gives halves 0 .. 50
        // and 50 .. 101.
        if (Style == gstHorizontal)
            first.Right = second.Left = (R.Left + R.Right) / 2;
        else
            first.Bottom = second.Top = (R.Top + R.Bottom) / 2;
        const int count = BandCount(*this, R, Style);
        // At the default 20 the first half runs from the start colour lightened by 20 to the start
        // colour lightened by 80; the second half runs from the end colour back to the start
        // colour.
        FillGradientBands(DC, first, LightenColor(StartColor, p),
                          LightenColor(StartColor, std::uint8_t(100 - p)), Style, GradientFlags, count);
        FillGradientBands(DC, second, EndColor, StartColor, Style, GradientFlags, count);
    }
    if (FrameColor != clNone) {
        // The inner line lies one design pixel in, so the outer frame in FrameColor keeps the
        // rectangle's own edge.
        FrameLines(*DC, R.Inflated(-u, -u), LightenColor(StartColor, p), Sides, u);
        FrameLines(*DC, R, FrameColor, Sides, u);
    }
}

// ---- elements -----------------------------------------------------------------------------------

void TNuvSimpleGradientExtThemeRenderer::DrawElement(HDC DC, TThemedScrollBar Detail, const TRect& R,
                                                     TRect* ClipRect) {
    // Arrow buttons and tracks get a fixed direction from ScrollBarStyle; other parts use the
    // scroll-bar element's setting.
    const TNuvGradientStyle style =
        ScrollBarStyle(Detail, Colors().GetGradientSettings(teScrollBar).GradientStyle);
    const bool horzGripper = IsHorzGripper(Detail), vertGripper = IsVertGripper(Detail);
    if (horzGripper || vertGripper) {
        if (!DC) return;
        // Every other line across the whole thumb. With an even side the last of the n + 1 lines
        // lands on the far edge, outside the half-open rectangle: it belongs to the track and is
        // left out on purpose, as in the base renderer's gripper.
        const TColor pen = Colors().GetScrollBarFrameColors(Detail);
        // Example: a thumb 6 wide gives n = 3 and lines at offsets 0, 2 and 4; one 5 wide gives n
        // = 2 and the same three lines.
        const int n = (horzGripper ? std::abs(R.Right - R.Left) : std::abs(R.Bottom - R.Top)) / 2;
        for (int c = 0; c <= n; ++c) {
            if (horzGripper && R.Left + 2 * c < R.Right)
                Line(*DC, R.Left + 2 * c, R.Top, R.Left + 2 * c, R.Bottom, pen);
            else if (vertGripper && R.Top + 2 * c < R.Bottom)
                Line(*DC, R.Left, R.Top + 2 * c, R.Right, R.Top + 2 * c, pen);
        }
        return;
    }
    const TColor start = Colors().GetScrollBarFillColors(Detail, ciStart);
    // The qualified call skips this class's override, so scroll-bar parts get the base renderer's
    // gradient and frame rather than the two halves.
    TNuvBaseSGThemeRenderer::DrawGradientRect(DC, R, ClipRect, start,
                                              Colors().GetScrollBarFillColors(Detail, ciEnd),
                                              Colors().GetScrollBarFrameColors(Detail), style, 0, AllSides);
    if (!DC) return;
    const int u = DesignPixel();
    // The inner line is lightened by twice the percentage (40 at the default 20), taken as 8 bits.
    FrameLines(*DC, R.Inflated(-u, -u), LightenColor(start, std::uint8_t(2 * Percent())), AllSides, u);
    // Only arrow-button details yield a direction; thumbs and tracks end here.
    if (const std::optional<TNuvDirection> arrow = ScrollBarArrow(Detail)) DrawArrow(DC, R, *arrow);
}

void TNuvSimpleGradientExtThemeRenderer::DrawElement(HDC DC, TThemedTab Detail, const TRect& R,
                                                     TRect* ClipRect) {
    TRect r = R;
    TNuvFrameSides sides;
    const int u = DesignPixel();
    // TabShape may widen r, shorten it and drop the bottom side before any colour is read.
    TabShape(Detail, r, sides, u);
    const TColor start = Colors().GetTabColors(Detail, ciStart);
    // Every tab's frame takes the start fill of ttTopTabItemLeftEdgeNormal rather than a
    // frame-table entry, and gfClip is passed with the tab element's gradient style.
    TNuvBaseSGThemeRenderer::DrawGradientRect(DC, r, ClipRect, start, Colors().GetTabColors(Detail, ciEnd),
                                              Colors().GetTabColors(ttTopTabItemLeftEdgeNormal, ciStart),
                                              Colors().GetGradientSettings(teTab).GradientStyle, gfClip,
                                              sides);
    // The pane gets the gradient and frame but no inner line.
    if (Detail == ttPane || !DC) return;
    // The light inner line keeps the tab's bottom edge.
    const TRect inner{r.Left + u, r.Top + u, r.Right - u, r.Bottom};
    FrameLines(*DC, inner, LightenColor(start, Percent()), sides, u);
}

void TNuvSimpleGradientExtThemeRenderer::DrawElement(HDC DC, TThemedToolBar Detail, const TRect& R,
                                                     TRect* ClipRect) {
    // The bar itself stays plain; its buttons get the glossy halves.
    if (Detail == ttbToolBarDontCare || Detail == ttbToolBarRoot) {
        TNuvBaseSGThemeRenderer::DrawGradientRect(
            DC, R, ClipRect, Colors().GetToolbarFillColors(Detail, ciStart),
            Colors().GetToolbarFillColors(Detail, ciEnd), Colors().GetToolbarFrameColors(Detail),
            Colors().GetGradientSettings(teToolBar).GradientStyle, gfClip, AllSides);
        return;
    }
    // Every other tool-bar detail is painted by the base renderer's DrawElement.
    TNuvBaseSGThemeRenderer::DrawElement(DC, Detail, R, ClipRect);
}

void TNuvSimpleGradientExtThemeRenderer::DrawElement(HDC DC, TThemedTrackBar Detail, const TRect& R,
                                                     TRect* ClipRect) {
    const TNuvGradientStyle style = TrackBarStyle(Detail);
    const TColor start = Colors().GetTrackBarFillColors(Detail, ciStart),
                 end = Colors().GetTrackBarFillColors(Detail, ciEnd);
    const TColor frame = Colors().GetTrackBarFrameColors(Detail);
    const std::uint8_t p = Percent();
    const TThumbPoint point = ThumbPoint(Detail);
    // Tracks and the plain and vertical thumbs have no point. They get a base gradient box plus an
    // inner line lightened from the start colour when horizontal, or from the end colour when
    // vertical.
    if (point == tpNone) {
        TNuvBaseSGThemeRenderer::DrawGradientRect(DC, R, ClipRect, start, end, frame, style, 0, AllSides);
        if (DC) {
            const int u = DesignPixel();
            FrameLines(*DC, R.Inflated(-u, -u), LightenColor(style == gstHorizontal ? start : end, p),
                       AllSides, u);
        }
        return;
    }
    if (!DC) return;
    // Thumbs pointing down or right take the end colour as body; those pointing up or left take
    // the start colour.
    const TColor body = ThumbBodyIsEnd(point) ? end : start;
    const int u = DesignPixel();
    int half = 0;
    // ThumbWorkingRect sets half, the depth of the point, which sizes both pentagons.
    const TRect working = ThumbWorkingRect(point, R, half, u);
    // The outer pentagon is filled with the body colour too, so the pixels between its outline
    // and the inner one never show what was there before.
    FilledPolygon(*DC, ThumbShape(point, working, half).Outline, body, frame);
    // The inner pentagon sits one design pixel in, with its point one design pixel shorter, and is
    // outlined in the lightened start colour.
    const TThumbShape inner = ThumbShape(point, working.Inflated(-u, -u), half - u);
    FilledPolygon(*DC, inner.Outline, body, LightenColor(start, p));
    TRect gradient = inner.Body;
    // Keeping two design pixels clear at left and top leaves the inner outline visible; the empty
    // side set asks for no frame sides on this gradient.
    gradient.Left += 2 * u;
    gradient.Top += 2 * u;
    TNuvBaseSGThemeRenderer::DrawGradientRect(DC, gradient, ClipRect, start, end, frame, style, 0, {});
}
