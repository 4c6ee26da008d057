#include "themes/NuvClassicPainter.h"

namespace {

// Part numbers of the visual-styles numbering the details are spoken in.
constexpr int ButtonPartPush = 1, ButtonPartRadio = 2, ButtonPartCheck = 3, ButtonPartGroupBox = 4;
constexpr int ComboPartDropDown = 1;
constexpr int ToolBarPartButton = 1, ToolBarPartSplitDropDown = 4;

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
    Canvas.DrawFrameControl(Face.Rect, DFC_BUTTON, Kind | GlyphStateFlags(Face.Details().State) | flat);
    return Face.Rect;
}

TRect PaintGroupFrame(TCanvas& Canvas, const TNuvFace& Face) {
    TRect r = Face.Rect;
    Canvas.DrawEdge(r, EDGE_ETCHED, BF_RECT);
    return Face.Rect.Inflated(-2, -2);
}

bool IsPushLike(const TThemedElementDetails& d) {
    return (d.Element == teButton && d.Part == ButtonPartPush) ||
           (d.Element == teComboBox && d.Part == ComboPartDropDown) ||
           (d.Element == teToolBar && d.Part >= ToolBarPartButton && d.Part <= ToolBarPartSplitDropDown);
}

} // namespace

bool HasClassicFace(const TThemedElementDetails& Details) {
    if (IsPushLike(Details) || IsClassicArrowFace(Details)) return true;
    return Details.Element == teButton &&
           (Details.Part == ButtonPartRadio || Details.Part == ButtonPartCheck ||
            Details.Part == ButtonPartGroupBox);
}

TRect PaintClassicFace(TCanvas& Canvas, const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    if (IsPushLike(d)) return PaintClassicButtonFace(Canvas, Face);
    if (IsClassicArrowFace(d)) return PaintClassicArrowFace(Canvas, Face);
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
