// The classic faces of the edit family's parts: header sections of the tree's columns, the
// tree's expander boxes, and the combo box's border and drop-down button; and what the classic
// field answers: its bevel, and the grey hint of an empty edit.

#include "themes/NuvClassicPainter.h"

namespace {

constexpr int HeaderPartItem = 1;
constexpr int TreeviewPartGlyph = 2;
constexpr int TreeviewGlyphOpened = 2;
constexpr int ComboPartBorder = 4, ComboPartButtonRight = 6, ComboPartButtonLeft = 7;

// A header section: the face colour in a soft raised edge, a single sunken border while held.
TRect PaintHeaderSection(TCanvas& Canvas, const TNuvFace& Face) {
    Canvas.FillRect(Face.Rect, Face.Color);
    TRect edge = Face.Rect;
    if (IsDownFaceState(Face.State))
        Canvas.DrawEdge(edge, BDR_SUNKENOUTER, BF_RECT | BF_SOFT);
    else
        Canvas.DrawEdge(edge, EDGE_RAISED, BF_RECT | BF_SOFT);
    return Face.Rect;
}

// The expander: a shadow-coloured frame round the window colour, a minus through the middle, and
// for a closed item the plus's upright; both strokes stop two pixels short of the frame's sides.
TRect PaintExpanderBox(TCanvas& Canvas, const TNuvFace& Face) {
    const TRect& r = Face.Rect;
    Canvas.FillRect(r, clBtnShadow);
    Canvas.FillRect(r.Inflated(-1, -1), clWindow);
    const int midX = r.Left + r.Width() / 2, midY = r.Top + r.Height() / 2;
    Canvas.FillRect({r.Left + 2, midY, r.Right - 2, midY + 1}, clWindowText);
    if (Face.Details().State != TreeviewGlyphOpened)
        Canvas.FillRect({midX, r.Top + 2, midX + 1, r.Bottom - 2}, clWindowText);
    return r;
}

// The combo box's border, drawn over the field's colour. Plain: the sunken edge, content two
// pixels in. Flat (ffFlat): two button-face rings and a window ring, content three pixels in.
// With ffDefault the frame-coloured ring: a window-frame line inside the top and left of a sunken
// outer line, button face inside its bottom and right.
TRect PaintComboBorder(TCanvas& Canvas, const TNuvFace& Face) {
    const TRect& r = Face.Rect;
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Style = bsSolid;
    if (Face.Has(ffFlat)) {
        Canvas.Brush().Color = clBtnFace;
        Canvas.FrameRect(r);
        Canvas.FrameRect(r.Inflated(-1, -1));
        Canvas.Brush().Color = clWindow;
        Canvas.FrameRect(r.Inflated(-2, -2));
        return r.Inflated(-3, -3);
    }
    if (Face.Has(ffDefault)) return PaintClassicWindowFrameRing(Canvas, r);
    TRect edge = r;
    Canvas.DrawEdge(edge, EDGE_SUNKEN, BF_RECT);
    return r.Inflated(-2, -2);
}

// The combo box's drop-down button: the scroll glyph with its arrow, flat and pushed while down.
TRect PaintComboButton(TCanvas& Canvas, const TNuvFace& Face) {
    unsigned state = DFCS_SCROLLCOMBOBOX;
    if (IsDownFaceState(Face.State)) state |= DFCS_PUSHED | DFCS_FLAT;
    if (IsDisabledFaceState(Face.State)) state |= DFCS_INACTIVE;
    Canvas.DrawFrameControl(Face.Rect, DFC_SCROLL, state);
    return Face.Rect;
}

bool IsComboButton(const TThemedElementDetails& d) {
    return d.Element == teComboBox && (d.Part == ComboPartButtonRight || d.Part == ComboPartButtonLeft);
}

} // namespace

bool IsClassicEditsFace(const TThemedElementDetails& Details) {
    return (Details.Element == teHeader && Details.Part == HeaderPartItem) ||
           (Details.Element == teTreeview && Details.Part == TreeviewPartGlyph) ||
           (Details.Element == teComboBox && Details.Part == ComboPartBorder) || IsComboButton(Details);
}

TRect PaintClassicEditsFace(TCanvas& Canvas, const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    if (d.Element == teHeader && d.Part == HeaderPartItem) return PaintHeaderSection(Canvas, Face);
    if (d.Element == teTreeview && d.Part == TreeviewPartGlyph) return PaintExpanderBox(Canvas, Face);
    if (d.Element == teComboBox && d.Part == ComboPartBorder) return PaintComboBorder(Canvas, Face);
    if (IsComboButton(d)) return PaintComboButton(Canvas, Face);
    return Face.Rect;
}

bool ClassicFieldWearsBevel(const TNuvFace& Face) {
    return !Face.Has(ffFlat);
}

bool ClassicFaceUnderlies(const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    return !(d.Element == teComboBox && d.Part == ComboPartBorder);
}

void PaintClassicCueBanner(TCanvas& Canvas, std::string_view Text, const TRect& R) {
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Style = bsClear;
    Canvas.SetBkMode(bkTransparent);
    Canvas.Font().SetColor(clGray);
    Canvas.TextOut(R.Left, R.Top, Text);
}
