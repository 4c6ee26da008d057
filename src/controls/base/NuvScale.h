#pragma once
// A control's screen scale: the pixels per inch of the form it lives on against the 96 its
// pixels were designed at, kept as the exact ratio M/D so that sizes scale like the form's own
// layout (MulDiv, to the nearest, halves away from zero). A control on no form, or on a form not
// laid out for its window yet, is at 96/96.
//
// Two kinds of size follow the scale:
//  - sizes that stand for a designed length (an item height, a button width, a glyph side):
//    MulDiv(size, M, D), so at 150 % 13 becomes 20 (19.5 rounded up) and 16 becomes 24;
//  - lines one device pixel wide at 100 % (a caret, a focus rectangle's dots): MulDiv(1, M, D)
//    and never less than one, so a line is 1 pixel at 100 % and 125 %, 2 at 150 % and 200 %,
//    3 at 250 %, the same steps as the platform's one-pixel borders.
//
// A form's pixels per inch change only after its controls were laid out again (ChangeScale), so
// a control reacts to a change in ChangeScale with the M and D it is given, and a picture cached
// for a scale is checked against NuvControlScale when it is drawn.

#include "platform/raster/Canvas.h"

class TControl;

struct TNuvScale {
    int M = 96;
    int D = 96;

    [[nodiscard]] bool IsIdentity() const { return M == D; }
    [[nodiscard]] double Factor() const { return double(M) / double(D); }
    // A designed length at this scale.
    [[nodiscard]] int Size(int designed) const;
    // The width of a line one pixel wide at 100 %.
    [[nodiscard]] int Line() const;
    friend bool operator==(const TNuvScale& a, const TNuvScale& b) { return a.M * b.D == b.M * a.D; }
};

// The scale of the form the control lives on (the control itself when it is a form).
[[nodiscard]] TNuvScale NuvControlScale(const TControl& control);

// The dotted focus rectangle with lines of Scale.Line() pixels: the one-pixel rectangle drawn
// again one pixel further inside for every further pixel of width. It inverts, as the one-pixel
// rectangle does, so drawing it twice takes it away.
void NuvDrawFocusRect(TCanvas& Canvas, const TRect& Rect, const TNuvScale& Scale);
