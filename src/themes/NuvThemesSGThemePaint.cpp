// Element painting of the simple-gradient renderers: almost every detail is one gradient
// rectangle from the colour tables with one-pixel frame lines on chosen sides, plus a few line
// glyphs (arrows, tick, radio dot, plus, minus, cross, gripper lines).
//
// On a larger scale the caller hands in larger rectangles, and the picture is that of 100 % with
// each of its pixels a DesignPixel() (u = round(scale), at least 1) wide where the renderer
// itself decides a distance:
//  - u device pixels: every frame line and the margin a solid fill leaves, the steps by which
//    a detail's rectangle is shrunk, grown or moved (push and close buttons, spin buttons,
//    combo boxes, progress chunks and their ten-pixel cells, status panes, tabs, split tool
//    buttons, pointed track-bar thumbs), and the tool-bar separator lines;
//  - one device pixel: the glyphs (arrows, tick, mixed square's inset, radio octagon and dot,
//    plus, minus, cross, gripper lines and dots) and the outline of a pointed thumb, which keep
//    their 100 % size and are centred as before;
//  - the gradient's bands follow the rectangle painted: the band count rule is applied to the
//    device rectangle, so a larger rectangle gets more bands (with a calculated count) of the
//    same height; their colours are those of the larger count and are not the 100 % bands
//    magnified. With a divisor of 2, at 200 % every band edge of the 100 % picture, doubled,
//    is still a band edge; a fixed count, or one held at the largest count, puts its edges
//    where the device rectangle divides, at most one pixel off the doubled ones.
// At 200 % the frames and the detail geometry therefore lie exactly where the 100 % picture has
// them, times two. At a scale that is no whole number they are u pixels, not scale pixels, wide
// (1 at 125 %, 2 at 150 %), while the rectangle the caller gives is scale times the 100 % one:
// lines stay whole and equal, and the fill between them takes up the difference.

#include "themes/NuvThemesSGThemeBase.h"

#include "graphics/NuvGraphUtils.h"
#include "themes/NuvThemesSGPaintTools.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace NuvSGPaint;

namespace {

constexpr TNuvFrameSides AllSides = TNuvFrameSides::All();

bool InRange(int d, int first, int last) {
    return d >= first && d <= last;
}

} // namespace

// ---- the gradient rectangle ---------------------------------------------------------------------

void TNuvBaseSGThemeRenderer::DrawGradientRect(HDC DC, const TRect& R, const TRect* ClipRect,
                                               TColor StartColor, TColor EndColor, TColor FrameColor,
                                               TNuvGradientStyle Style, TNuvGradientFlags GradientFlags,
                                               TNuvFrameSides Sides) {
    if (!DC) return;
    // The caller's clipping comes back however the painting ends.
    const TCanvasClipGuard clip(*DC, ClipRect);
    const int u = DesignPixel();
    if (StartColor == EndColor && StartColor != clNone) {
        // The ring a frame line would cover stays as it was, also where no frame line covers it.
        DC->FillRect(R.Inflated(-u, -u), StartColor);
    } else if (StartColor != clNone || EndColor != clNone) {
        FillGradientBands(DC, R, StartColor, EndColor, Style, GradientFlags, BandCount(*this, R, Style));
    }
    // The frame lines obey ClipRect also when the bands were painted with gfClip. A gradient step
    // that dropped the target's clipping on the way out would let these lines escape not only
    // ClipRect but the clipping the caller came with (a window's visible region, children cut
    // out), so the band painter gives the clipping back and the lines are clipped like the fill.
    FrameLines(*DC, R, FrameColor, Sides, u);
}

void TNuvBaseSGThemeRenderer::FillGradientBands(HDC DC, const TRect& R, TColor StartColor, TColor EndColor,
                                                TNuvGradientStyle Style, TNuvGradientFlags GradientFlags,
                                                int Count) {
    // With gfPalette the gradient makes a palette of its own band colours.
    if (GradientFlags & gfPalette)
        FillGradient(DC, R, StartColor, 0, GradientFlags, Style, Count, EndColor);
    else
        PaintGradientBands(DC, R, Style, 0, GradientFlags, nullptr,
                           FBandColors.Colors(StartColor, EndColor, Count));
}

// ---- glyphs -------------------------------------------------------------------------------------

void TNuvBaseSGThemeRenderer::DrawArrow(HDC DC, const TRect& R, TNuvDirection ADir) {
    if (!DC) return;
    const TColor pen = FColors.GetBtnFrameColors(tbPushButtonHot);
    const int cx = (R.Left + R.Right + 1) / 2, cy = (R.Top + R.Bottom + 1) / 2 - 1;
    // A solid triangle of three lines, 5, 3 and 1 pixels long, its point towards ADir.
    switch (ADir) {
    case tdRight:
        Line(*DC, cx - 1, cy - 2, cx - 1, cy + 3, pen);
        Line(*DC, cx, cy - 1, cx, cy + 2, pen);
        Line(*DC, cx, cy, cx + 2, cy, pen);
        break;
    case tdDown:
        Line(*DC, cx - 2, cy - 1, cx + 3, cy - 1, pen);
        Line(*DC, cx - 1, cy, cx + 2, cy, pen);
        Line(*DC, cx, cy, cx, cy + 2, pen);
        break;
    case tdLeft:
        Line(*DC, cx + 1, cy - 2, cx + 1, cy + 3, pen);
        Line(*DC, cx, cy - 1, cx, cy + 2, pen);
        Line(*DC, cx, cy, cx - 2, cy, pen);
        break;
    case tdUp:
        Line(*DC, cx - 2, cy + 1, cx + 3, cy + 1, pen);
        Line(*DC, cx - 1, cy, cx + 2, cy, pen);
        Line(*DC, cx, cy, cx, cy - 2, pen);
        break;
    }
}

void TNuvBaseSGThemeRenderer::DrawCross(HDC DC, const TRect& R) {
    if (!DC) return;
    const TColor pen = FColors.GetBtnFrameColors(tbPushButtonHot);
    const int cx = (R.Left + R.Right + 1) / 2 - 1, cy = (R.Top + R.Bottom + 1) / 2;
    for (int x = cx; x <= cx + 1; ++x) {
        Line(*DC, x - 3, cy - 3, x + 4, cy + 4, pen);
        Line(*DC, x - 3, cy + 3, x + 4, cy - 4, pen);
    }
}

void TNuvBaseSGThemeRenderer::DrawMinus(HDC DC, const TRect& R, TColor Color) {
    if (!DC) return;
    const int cx = (R.Left + R.Right + 1) / 2 - 1, cy = (R.Top + R.Bottom + 1) / 2;
    Line(*DC, cx - 2, cy, cx + 4, cy, Color);
    Line(*DC, cx - 2, cy + 1, cx + 4, cy + 1, Color);
}

void TNuvBaseSGThemeRenderer::DrawPlus(HDC DC, const TRect& R) {
    if (!DC) return;
    const TColor pen = FColors.GetBtnFrameColors(tbPushButtonHot);
    // One row higher than the minus sign.
    const int cx = (R.Left + R.Right + 1) / 2 - 1, cy = (R.Top + R.Bottom + 1) / 2 - 1;
    Line(*DC, cx - 2, cy, cx + 4, cy, pen);
    Line(*DC, cx - 2, cy + 1, cx + 4, cy + 1, pen);
    Line(*DC, cx, cy + 3, cx, cy - 3, pen);
    Line(*DC, cx + 1, cy + 3, cx + 1, cy - 3, pen);
}

void TNuvBaseSGThemeRenderer::DrawCheckMark(HDC DC, const TRect& R, TThemedButton Detail) {
    if (OnDrawCheckMark) {
        bool exitPainter = false;
        OnDrawCheckMark(this, DC, R, Detail, exitPainter);
        if (exitPainter) return;
    }
    if (!DC) return;
    const TColor pen = FColors.GetBtnFrameColors(Detail);
    if (InRange(Detail, tbCheckBoxCheckedNormal, tbCheckBoxCheckedDisabled)) {
        // A tick two pixels thick: down two pixels, then up five.
        const int x0 = (R.Left + R.Right + 1) / 2 - 4, y0 = (R.Top + R.Bottom + 1) / 2 - 1;
        for (int y = y0; y <= y0 + 1; ++y) {
            Line(*DC, x0, y, x0 + 2, y + 2, pen);
            Line(*DC, x0 + 2, y + 2, x0 + 7, y - 3, pen);
        }
    } else if (InRange(Detail, tbCheckBoxMixedNormal, tbCheckBoxMixedDisabled)) {
        DC->FillRect(R.Inflated(-3, -3), pen);
    }
}

void TNuvBaseSGThemeRenderer::DrawRadioBtn(HDC DC, const TRect& R, TThemedButton Detail) {
    if (OnDrawRadioBtn) {
        bool exitPainter = false;
        OnDrawRadioBtn(this, DC, R, Detail, exitPainter);
        if (exitPainter) return;
    }
    if (!DC) return;
    const TColor frame = FColors.GetBtnFrameColors(Detail);
    const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
    const TPoint octagon[] = {{cx - 6, cy - 2}, {cx - 2, cy - 6}, {cx + 2, cy - 6}, {cx + 6, cy - 2},
                              {cx + 6, cy + 2}, {cx + 2, cy + 6}, {cx - 2, cy + 6}, {cx - 6, cy + 2}};
    FilledPolygon(*DC, octagon, FColors.GetBtnFillColors(Detail, ciStart), frame);
    if (!InRange(Detail, tbRadioButtonCheckedNormal, tbRadioButtonCheckedDisabled)) return;
    const int dl = (R.Left + R.Right + 1) / 2 - 3, dt = (R.Top + R.Bottom + 1) / 2 - 3;
    const TCanvasStateGuard guard(*DC, spPenAndBrush);
    DC->Pen() = TPen{frame, 1, psSolid, pmCopy};
    DC->Brush() = TBrush{frame, bsSolid, nullptr};
    DC->Ellipse(dl, dt, dl + 5, dt + 5);
}

void TNuvBaseSGThemeRenderer::DrawScrollThumbGripper(HDC DC, const TRect& R, TThemedScrollBar Detail) {
    if (OnDrawScrollThumbGripper) {
        bool exitPainter = false;
        OnDrawScrollThumbGripper(this, DC, R, Detail, exitPainter);
        if (exitPainter) return;
    }
    if (!DC) return;
    const TColor pen = FColors.GetScrollBarFrameColors(Detail);
    const int h = std::abs(R.Bottom - R.Top), w = std::abs(R.Right - R.Left);
    const int n = std::min(w, h) / 2;
    // A block of n + 1 every-other-pixel lines centred in R. Only the lines inside R are drawn:
    // with an even side the last line lands on R's far edge, which is outside the half-open
    // rectangle, and the block overhangs an R narrower than it is long. A detail keeps to the
    // rectangle it is given (the caller's neighbours, the track beside the thumb or a transparent
    // rendering around it, are not its to paint), so those lines are left out on purpose.
    if (IsHorzGripper(Detail)) {
        for (int c = 0; c <= n; ++c) {
            const int x = (R.Left + R.Right - h) / 2 + 2 * c;
            if (x >= R.Left && x < R.Right) Line(*DC, x, R.Top, x, R.Bottom, pen);
        }
    } else if (IsVertGripper(Detail)) {
        for (int c = 0; c <= n; ++c) {
            const int y = (R.Top + R.Bottom - w) / 2 + 2 * c;
            if (y >= R.Top && y < R.Bottom) Line(*DC, R.Left, y, R.Right, y, pen);
        }
    }
}

// ---- elements -----------------------------------------------------------------------------------

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedButton Detail, const TRect& R, TRect* ClipRect) {
    TRect r = R;
    if (Detail <= tbPushButtonDefaulted) {
        const int u = DesignPixel();
        r.Inflate(-u, -u);
        if (ClipRect) ClipRect->Inflate(-u, -u);
    }
    // A radio button's only background is its octagon.
    const bool radio = InRange(Detail, tbRadioButtonUncheckedNormal, tbRadioButtonCheckedDisabled);
    if (!radio)
        DrawGradientRect(DC, r, ClipRect, FColors.GetBtnFillColors(Detail, ciStart),
                         FColors.GetBtnFillColors(Detail, ciEnd), FColors.GetBtnFrameColors(Detail),
                         FColors.GetGradientSettings(teButton).GradientStyle, 0, AllSides);
    if (InRange(Detail, tbCheckBoxCheckedNormal, tbCheckBoxMixedDisabled)) DrawCheckMark(DC, r, Detail);
    if (radio) DrawRadioBtn(DC, r, Detail);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedComboBox Detail, const TRect& R, TRect* ClipRect) {
    if (!DC) return;
    // A clNone root colour leaves the background as it is, like every clNone fill.
    DC->FillRect(R, FColors.GetComboboxColors(tcComboBoxRoot, ciStart));
    const TNuvGradientStyle style = FColors.GetGradientSettings(teComboBox).GradientStyle;
    if (Detail == tcComboBoxDontCare || Detail == tcComboBoxRoot) {
        const TThemedComboBox frame =
            Detail == tcComboBoxDontCare ? tcDropDownButtonNormal : tcDropDownButtonHot;
        DrawGradientRect(DC, R, ClipRect, clNone, clNone, FColors.GetComboboxFrameColors(frame), style, 0,
                         AllSides);
        return;
    }
    const TRect r = R.Inflated(DesignPixel(), DesignPixel());
    DrawGradientRect(DC, r, ClipRect, FColors.GetComboboxColors(Detail, ciStart),
                     FColors.GetComboboxColors(Detail, ciEnd), FColors.GetComboboxFrameColors(Detail), style,
                     0, AllSides);
    DrawArrow(DC, r, tdDown);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedEdit Detail, const TRect& R, TRect* ClipRect) {
    DrawGradientRect(DC, R, ClipRect, FColors.GetEditFillColors(Detail, ciStart),
                     FColors.GetEditFillColors(Detail, ciEnd), FColors.GetEditFrameColors(Detail),
                     FColors.GetGradientSettings(teEdit).GradientStyle, 0, AllSides);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC, TThemedExplorerBar, const TRect&, TRect*) {
    RaiseNotSupported(NuvEnumTypeInfo<TThemedExplorerBar>.Name, ThemeRendererName());
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedProgress Detail, const TRect& R, TRect* ClipRect) {
    if (Detail != tpChunk && Detail != tpChunkVert) {
        DrawGradientRect(DC, R, ClipRect, FColors.GetProgressColors(Detail, ciStart),
                         FColors.GetProgressColors(Detail, ciEnd), FColors.GetProgressFrameColors(Detail),
                         gstVertical, 0, AllSides);
        return;
    }
    // The chunks: one gradient across the filled part, then cells of ten pixels framed on their
    // own, so that the pixel between two cells keeps the gradient.
    const bool horz = Detail == tpChunk;
    const int u = DesignPixel();
    const TRect area = horz ? R.Inflated(-u, -2 * u) : R.Inflated(-2 * u, -u);
    const int first = horz ? area.Left : area.Top, last = horz ? area.Right : area.Bottom;
    if (first >= last) return;
    DrawGradientRect(DC, area, ClipRect, FColors.GetProgressColors(Detail, ciStart),
                     FColors.GetProgressColors(Detail, ciEnd), clNone, horz ? gstHorizontal : gstVertical, 0,
                     AllSides);
    const TColor frame = FColors.GetProgressFrameColors(Detail);
    const int cell10 = 10 * u;
    const int extent = last - first, cells = extent / cell10, rest = extent % cell10;
    auto cell = [&](int from, int to) {
        const TRect c =
            horz ? TRect{from, area.Top, to, area.Bottom} : TRect{area.Left, from, area.Right, to};
        DrawGradientRect(DC, c, ClipRect, clNone, clNone, frame, gstVertical, 0, AllSides);
    };
    for (int k = 0; k < cells; ++k)
        cell(first + cell10 * k + u, first + cell10 * k + cell10);
    if (rest > 0) cell(first + cell10 * cells + u, first + cell10 * cells + rest);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedScrollBar Detail, const TRect& R, TRect* ClipRect) {
    if (IsHorzGripper(Detail) || IsVertGripper(Detail)) {
        DrawScrollThumbGripper(DC, R, Detail);
        return;
    }
    const TNuvGradientStyle style =
        ScrollBarStyle(Detail, FColors.GetGradientSettings(teScrollBar).GradientStyle);
    DrawGradientRect(DC, R, ClipRect, FColors.GetScrollBarFillColors(Detail, ciStart),
                     FColors.GetScrollBarFillColors(Detail, ciEnd), FColors.GetScrollBarFrameColors(Detail),
                     style, 0, AllSides);
    if (const std::optional<TNuvDirection> arrow = ScrollBarArrow(Detail)) DrawArrow(DC, R, *arrow);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedSpin Detail, const TRect& R, TRect* ClipRect) {
    const int u = DesignPixel();
    const TRect r = R.Inflated(-u, -u);
    if (ClipRect) ClipRect->Inflate(-u, -u);
    DrawGradientRect(DC, r, ClipRect, FColors.GetSpinBtnFillColors(Detail, ciStart),
                     FColors.GetSpinBtnFillColors(Detail, ciEnd), FColors.GetSpinBtnFrameColors(Detail),
                     FColors.GetGradientSettings(teSpin).GradientStyle, 0, AllSides);
    // The arrow is centred in the whole button.
    if (InRange(Detail, tsUpNormal, tsUpDisabled))
        DrawArrow(DC, R, tdUp);
    else if (InRange(Detail, tsDownNormal, tsDownDisabled))
        DrawArrow(DC, R, tdDown);
    else if (InRange(Detail, tsUpHorzNormal, tsUpHorzDisabled))
        DrawArrow(DC, R, tdRight);
    else if (InRange(Detail, tsDownHorzNormal, tsDownHorzDisabled))
        DrawArrow(DC, R, tdLeft);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedStatus Detail, const TRect& R, TRect* ClipRect) {
    TRect r = R;
    if (Detail != tsGripperPane) {
        const int u = DesignPixel();
        r.Top += u;
        r.Bottom -= u;
        if (ClipRect) ClipRect->Top += u, ClipRect->Bottom -= u;
    }
    if (Detail == tsGripper) {
        if (!DC) return;
        // A triangle of 15 dots, its full column of five on the right.
        r.Inflate(-1, -1);
        r.Offset(-1, 0);
        const TColor dot = FColors.GetStatusBarFrameColors(tsGripper);
        for (int i = 0; i <= 4; ++i)
            for (int c = 0; c <= i; ++c)
                DC->SetPixel(r.Right - 8 + 2 * i, r.Bottom - 2 * c, dot);
        return;
    }
    // Status panes have no frame.
    DrawGradientRect(DC, r, ClipRect, FColors.GetStatusBarFillColors(Detail, ciStart),
                     FColors.GetStatusBarFillColors(Detail, ciEnd), FColors.GetStatusBarFrameColors(Detail),
                     gstVertical, 0, {});
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedTab Detail, const TRect& R, TRect* ClipRect) {
    TRect r = R;
    TNuvFrameSides sides;
    TabShape(Detail, r, sides, DesignPixel());
    DrawGradientRect(DC, r, ClipRect, FColors.GetTabColors(Detail, ciStart),
                     FColors.GetTabColors(Detail, ciEnd),
                     FColors.GetTabColors(ttTopTabItemLeftEdgeNormal, ciStart),
                     FColors.GetGradientSettings(teTab).GradientStyle, gfClip, sides);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedToolBar Detail, const TRect& R, TRect* ClipRect) {
    TRect r = R;
    TNuvFrameSides sides = AllSides;
    if (InRange(Detail, ttbDropDownButtonHot, ttbDropDownButtonCheckedHot) ||
        InRange(Detail, ttbSplitButtonDropDownNormal, ttbSplitButtonDropDownCheckedHot))
        sides.Exclude(fsLeft);
    if (InRange(Detail, ttbSplitButtonNormal, ttbSplitButtonCheckedHot)) {
        // The split button's own part runs into its drop-down part.
        sides.Exclude(fsRight);
        r.Right += DesignPixel();
    }
    if (InRange(Detail, ttbSeparatorNormal, ttbSeparatorCheckedHot)) {
        if (!DC) return;
        const int u = DesignPixel();
        for (int x = 0; x < u; ++x) {
            Line(*DC, r.Left + x, r.Top, r.Left + x, r.Bottom, FColors.GetToolbarFillColors(Detail, ciEnd));
            Line(*DC, r.Left + u + x, r.Top, r.Left + u + x, r.Bottom,
                 FColors.GetToolbarFillColors(Detail, ciStart));
        }
        return;
    }
    if (InRange(Detail, ttbSeparatorVertNormal, ttbSeparatorVertCheckedHot)) {
        if (!DC) return;
        const int u = DesignPixel();
        for (int y = 0; y < u; ++y) {
            Line(*DC, r.Left, r.Top + y, r.Right, r.Top + y, FColors.GetToolbarFillColors(Detail, ciEnd));
            Line(*DC, r.Left, r.Top + u + y, r.Right, r.Top + u + y,
                 FColors.GetToolbarFillColors(Detail, ciStart));
        }
        return;
    }
    DrawGradientRect(DC, r, ClipRect, FColors.GetToolbarFillColors(Detail, ciStart),
                     FColors.GetToolbarFillColors(Detail, ciEnd), FColors.GetToolbarFrameColors(Detail),
                     FColors.GetGradientSettings(teToolBar).GradientStyle, gfClip, sides);
    if (InRange(Detail, ttbDropDownButtonNormal, ttbDropDownButtonDisabled) ||
        InRange(Detail, ttbSplitButtonDropDownNormal, ttbSplitButtonDropDownCheckedHot))
        DrawArrow(DC, r, tdDown);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC, TThemedToolTip, const TRect&, TRect*) {
    RaiseNotSupported(NuvEnumTypeInfo<TThemedToolTip>.Name, ThemeRendererName());
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedTrackBar Detail, const TRect& R, TRect* ClipRect) {
    const TNuvGradientStyle style = TrackBarStyle(Detail);
    const TColor start = FColors.GetTrackBarFillColors(Detail, ciStart),
                 end = FColors.GetTrackBarFillColors(Detail, ciEnd);
    const TColor frame = FColors.GetTrackBarFrameColors(Detail);
    const TThumbPoint point = ThumbPoint(Detail);
    if (point == tpNone) {
        DrawGradientRect(DC, R, ClipRect, start, end, frame, style, 0, AllSides);
        return;
    }
    if (!DC) return;
    // The pentagon in the flat body colour, then the gradient over the body inside its outline,
    // so that the point keeps the body colour.
    const int u = DesignPixel();
    int half = 0;
    const TRect working = ThumbWorkingRect(point, R, half, u);
    const TThumbShape shape = ThumbShape(point, working, half);
    FilledPolygon(*DC, shape.Outline, ThumbBodyIsEnd(point) ? end : start, frame);
    TRect body = shape.Body;
    body.Left += u;
    body.Top += u;
    DrawGradientRect(DC, body, ClipRect, start, end, frame, style, 0, {});
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedWindow Detail, const TRect& R, TRect* ClipRect) {
    if (!InRange(Detail, twSmallCloseButtonNormal, twSmallCloseButtonDisabled)) return;
    // The close button looks like the push button in the same state.
    const auto j = TThemedButton(tbPushButtonNormal + (Detail - twSmallCloseButtonNormal));
    const TRect r = R.Inflated(-DesignPixel(), -DesignPixel());
    DrawGradientRect(DC, r, ClipRect, FColors.GetBtnFillColors(j, ciStart),
                     FColors.GetBtnFillColors(j, ciEnd), FColors.GetBtnFrameColors(j),
                     FColors.GetGradientSettings(teWindow).GradientStyle, 0, AllSides);
    DrawCross(DC, r);
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC, TThemedListview, const TRect&, TRect*) {
    RaiseNotSupported(NuvEnumTypeInfo<TThemedListview>.Name, ThemeRendererName());
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedHeader Detail, const TRect& R, TRect* ClipRect) {
    // Sections are separated by their right and bottom lines.
    DrawGradientRect(DC, R, ClipRect, FColors.GetHeaderColors(Detail, ciStart),
                     FColors.GetHeaderColors(Detail, ciEnd), FColors.GetHeaderFrameColors(Detail),
                     FColors.GetGradientSettings(teHeader).GradientStyle, 0, {fsRight, fsBottom});
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, TThemedTreeview Detail, const TRect& R, TRect* ClipRect) {
    switch (Detail) {
    case ttTreeviewDontCare: {
        const TColor back = FColors.GetEditFillColors(teEditTextNormal, ciStart);
        DrawGradientRect(DC, R, ClipRect, back, back, FColors.GetBtnFrameColors(tbPushButtonHot), gstVertical,
                         0, {fsBottom});
        break;
    }
    case ttGlyphClosed:
        DrawPlus(DC, R);
        break;
    case ttGlyphOpened:
        DrawMinus(DC, R, FColors.GetBtnFrameColors(tbPushButtonHot));
        break;
    default:
        break;
    }
}

void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                          TRect* ClipRect) {
    const std::int32_t d = TNuvThemeServices::GetDetailOrd(Details);
    switch (Details.Element) {
    case teButton:
        return DrawElement(DC, TThemedButton(d), R, ClipRect);
    case teComboBox:
        return DrawElement(DC, TThemedComboBox(d), R, ClipRect);
    case teEdit:
        return DrawElement(DC, TThemedEdit(d), R, ClipRect);
    case teHeader:
        return DrawElement(DC, TThemedHeader(d), R, ClipRect);
    case teProgress:
        return DrawElement(DC, TThemedProgress(d), R, ClipRect);
    case teScrollBar:
        return DrawElement(DC, TThemedScrollBar(d), R, ClipRect);
    case teSpin:
        return DrawElement(DC, TThemedSpin(d), R, ClipRect);
    case teStatus:
        return DrawElement(DC, TThemedStatus(d), R, ClipRect);
    case teTab:
        return DrawElement(DC, TThemedTab(d), R, ClipRect);
    case teToolBar:
        return DrawElement(DC, TThemedToolBar(d), R, ClipRect);
    case teTrackBar:
        return DrawElement(DC, TThemedTrackBar(d), R, ClipRect);
    case teTreeview:
        return DrawElement(DC, TThemedTreeview(d), R, ClipRect);
    case teWindow: {
        // Of the window parts only the small close button is painted.
        constexpr std::int32_t SmallCloseButtonPart = 19;
        if (Details.Part == SmallCloseButtonPart) DrawElement(DC, TThemedWindow(d), R, ClipRect);
        return;
    }
    default:
        return;
    }
}
