// The classic faces of the edit family's parts: header sections of the tree's columns and the
// tree's expander boxes.

#include "themes/NuvClassicPainter.h"

namespace {

constexpr int HeaderPartItem = 1;
constexpr int TreeviewPartGlyph = 2;
constexpr int TreeviewGlyphOpened = 2;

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

} // namespace

bool IsClassicEditsFace(const TThemedElementDetails& Details) {
    return (Details.Element == teHeader && Details.Part == HeaderPartItem) ||
           (Details.Element == teTreeview && Details.Part == TreeviewPartGlyph);
}

TRect PaintClassicEditsFace(TCanvas& Canvas, const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    if (d.Element == teHeader && d.Part == HeaderPartItem) return PaintHeaderSection(Canvas, Face);
    if (d.Element == teTreeview && d.Part == TreeviewPartGlyph) return PaintExpanderBox(Canvas, Face);
    return Face.Rect;
}
