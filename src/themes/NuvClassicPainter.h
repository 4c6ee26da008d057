#pragma once
// The classic look: every face painted with the canvas's own edges and frame controls, from the
// same description a renderer gets. One unit per family of faces: push-like frames
// (NuvClassicButtonFace.cpp), arrow buttons (NuvClassicArrows.cpp), the small glyph faces of check
// boxes and radio buttons, and the plain frames (NuvClassicPainter.cpp).

#include "platform/raster/Canvas.h"
#include "themes/NuvFace.h"

#include <string_view>

// Paints Face in the classic look and answers the content rectangle left inside its frame (the
// face's rectangle for a face without a frame of its own). A face the classic look has no picture
// for paints nothing.
TRect PaintClassicFace(TCanvas& Canvas, const TNuvFace& Face);

// Text on a face in the classic look: the canvas's font on a clear brush, embossed in highlight
// and shadow when the face is disabled.
void PaintClassicFaceText(TCanvas& Canvas, const TNuvFace& Face, std::string_view Text, unsigned Flags,
                          const TRect& R);

// Whether the classic look paints this detail at all.
[[nodiscard]] bool HasClassicFace(const TThemedElementDetails& Details);

// The push-like frame in the face's style, office styles included; Face.Rect must be a button,
// tool button or drop-down button detail's rectangle.
TRect PaintClassicButtonFace(TCanvas& Canvas, const TNuvFace& Face);
// The same frame without the office look: the office styles get the fill alone. Tabs draw their
// classic faces this way.
TRect PaintClassicButtonFrame(TCanvas& Canvas, const TNuvFace& Face);

// The drop-down arrow of a push-like face flagged ffArrow: three rows, five pixels wide, centred
// in the face in its glyph colour; disabled, embossed in the grey text colours.
void PaintClassicDropDownArrow(TCanvas& Canvas, const TNuvFace& Face);

// The spin pair's halves and the scroll bar's arrow buttons: frame, fill and arrow.
[[nodiscard]] bool IsClassicArrowFace(const TThemedElementDetails& Details);
TRect PaintClassicArrowFace(TCanvas& Canvas, const TNuvFace& Face);

// The edit family's parts (NuvClassicEdits.cpp): the tree's header sections, raised and sunken
// while held, its expander boxes, and the combo box's border (sunken, flat with ffFlat, with a
// frame-coloured ring with ffDefault) and its drop-down button at either side.
[[nodiscard]] bool IsClassicEditsFace(const TThemedElementDetails& Details);
TRect PaintClassicEditsFace(TCanvas& Canvas, const TNuvFace& Face);
