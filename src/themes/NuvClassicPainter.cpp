#include "themes/NuvClassicPainter.h"

namespace {

// Part numbers of the visual-styles numbering the details are spoken in.
constexpr int ButtonPartPush = 1, ButtonPartRadio = 2, ButtonPartCheck = 3, ButtonPartGroupBox = 4;
constexpr int ComboPartDropDown = 1;
constexpr int ToolBarPartButton = 1, ToolBarPartSplitDropDown = 4, ToolBarPartSeparator = 5;

bool IsToolBarRoot(const TNuvFace& Face) {
    return Face.Element == teToolBar && Face.Detail == ttbToolBarRoot;
}

// Check and radio states run normal, hot, pressed, disabled for each value in turn (unchecked,
// checked, mixed); the classic glyph shows the value and whether it is disabled or held.
unsigned GlyphStateFlags(int State) {
    const int value = (State - 1) / 4, within = (State - 1) % 4;
    unsigned flags = 0;
    if (value == 1) flags |= DFCS_CHECKED;
    if (value == 2) flags |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (within == 2) flags |= DFCS_PUSHED;
    if (within == 3) flags |= DFCS_INACTIVE;
    return flags;
}

TRect PaintGlyphFace(TCanvas& Canvas, const TNuvFace& Face, unsigned Kind) {
    const unsigned flat = Face.Has(ffFlat) ? DFCS_FLAT : 0u;
    // A glyph rectangle given but empty (a box too small for the glyph) shows nothing.
    const TRect& glyph = Face.GlyphRect == TRect{} ? Face.Rect : Face.GlyphRect;
    Canvas.DrawFrameControl(glyph, DFC_BUTTON, Kind | GlyphStateFlags(Face.Details().State) | flat);
    return glyph;
}

TRect PaintGroupFrame(TCanvas& Canvas, const TNuvFace& Face) {
    TRect r = Face.Rect;
    Canvas.DrawEdge(r, EDGE_ETCHED, BF_RECT);
    return Face.Rect.Inflated(-2, -2);
}

// A divider across a horizontal bar: one etched line down its left side.
TRect PaintSeparator(TCanvas& Canvas, const TNuvFace& Face) {
    TRect r = Face.Rect;
    Canvas.DrawEdge(r, EDGE_ETCHED, BF_LEFT);
    return Face.Rect;
}

bool IsPushLike(const TThemedElementDetails& d) {
    return (d.Element == teButton && d.Part == ButtonPartPush) ||
           (d.Element == teComboBox && d.Part == ComboPartDropDown) ||
           (d.Element == teToolBar && d.Part >= ToolBarPartButton && d.Part <= ToolBarPartSplitDropDown);
}

} // namespace

bool HasClassicFace(const TThemedElementDetails& Details) {
    if (IsPushLike(Details) || IsClassicArrowFace(Details) || IsClassicBorderFace(Details)) return true;
    if (IsClassicListFace(Details)) return true;
    if (IsClassicTabStrip(Details)) return true;
    if (IsClassicEditsFace(Details)) return true;
    if (Details == GetDetails(ttbToolBarRoot)) return true;
    if (Details.Element == teToolBar && Details.Part == ToolBarPartSeparator) return true;
    return Details.Element == teButton &&
           (Details.Part == ButtonPartRadio || Details.Part == ButtonPartCheck ||
            Details.Part == ButtonPartGroupBox);
}

TRect PaintClassicFace(TCanvas& Canvas, const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    if (Face.BarPart != TNuvFace::bpNone) return PaintClassicButtonBarFace(Canvas, Face);
    if (Face.HeaderPart != TNuvFace::hpNone) return PaintClassicHeaderPart(Canvas, Face);
    if (IsClassicTabStripFace(Face)) return PaintClassicTabStrip(Canvas, Face);
    if (IsPushLike(d)) {
        const TRect content = PaintClassicButtonFace(Canvas, Face);
        if (Face.Has(ffArrow)) PaintClassicDropDownArrow(Canvas, Face);
        return content;
    }
    // A bare bar is its colour alone.
    if (IsToolBarRoot(Face)) {
        Canvas.FillRect(Face.Rect, Face.Color);
        return Face.Rect;
    }
    if (d.Element == teToolBar && d.Part == ToolBarPartSeparator) return PaintSeparator(Canvas, Face);
    if (IsClassicArrowFace(d)) return PaintClassicArrowFace(Canvas, Face);
    if (IsClassicBorderFace(d)) return PaintClassicBorderFace(Canvas, Face);
    if (IsClassicListFace(d) || IsClassicListItemFace(Face)) return PaintClassicListFace(Canvas, Face);
    if (IsClassicEditsFace(d)) return PaintClassicEditsFace(Canvas, Face);
    if (d.Element == teButton) {
        switch (d.Part) {
        case ButtonPartRadio:
            return PaintGlyphFace(Canvas, Face, DFCS_BUTTONRADIO);
        case ButtonPartCheck:
            return PaintGlyphFace(Canvas, Face, DFCS_BUTTONCHECK);
        case ButtonPartGroupBox:
            return PaintGroupFrame(Canvas, Face);
        default:
            break;
        }
    }
    return Face.Rect;
}

void PaintClassicBeneath(TCanvas& Canvas, const TNuvFace& Face) {
    if (Face.Beneath)
        Face.Beneath(Canvas, Face.Rect);
    else
        Canvas.FillRect(Face.Rect, Face.Color);
}

void PaintClassicFaceText(TCanvas& Canvas, const TNuvFace& Face, std::string_view Text, unsigned Flags,
                          const TRect& R) {
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Style = bsClear;
    TRect r = R;
    if (!IsDisabledFaceState(Face.State)) {
        Canvas.DrawText(Text, r, Flags);
        return;
    }
    // The highlight copy a pixel down and right reads as text pressed into the face.
    TRect light = R.Offsetted(1, 1);
    Canvas.Font().SetColor(clBtnHighlight);
    Canvas.DrawText(Text, light, Flags);
    Canvas.Font().SetColor(clBtnShadow);
    Canvas.DrawText(Text, r, Flags);
}
