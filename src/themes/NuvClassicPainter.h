#pragma once
// The classic look: every face painted with the canvas's own edges and frame controls, from the
// same description a renderer gets. One unit per family of faces: push-like frames
// (NuvClassicButtonFace.cpp), arrow buttons (NuvClassicArrows.cpp), the small glyph faces of check
// boxes and radio buttons, and the plain frames (NuvClassicPainter.cpp).

#include "platform/raster/Canvas.h"
#include "themes/NuvFace.h"

#include <string_view>
#include <vector>

// Paints Face in the classic look and answers the content rectangle left inside its frame (the
// face's rectangle for a face without a frame of its own). A face the classic look has no picture
// for paints nothing.
TRect PaintClassicFace(TCanvas& Canvas, const TNuvFace& Face);

// Text on a face in the classic look: the canvas's font on a clear brush, embossed in highlight
// and shadow when the face is disabled.
void PaintClassicFaceText(TCanvas& Canvas, const TNuvFace& Face, std::string_view Text, unsigned Flags,
                          const TRect& R);

// What lies beneath a face (Face.Beneath) where the control gives it, else the face's colour: the
// classic fill of faces a control may let its parent show through.
void PaintClassicBeneath(TCanvas& Canvas, const TNuvFace& Face);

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

// The border of a control framed as an edit (panels, edits, list boxes), an edit face flagged
// ffBorder: the window-frame ring, one window-frame line when flat; at rest (ffIdle), one face-
// coloured ring, two unless flat. The size grip in a window's corner.
[[nodiscard]] bool IsClassicBorderFace(const TThemedElementDetails& Details);
TRect PaintClassicBorderFace(TCanvas& Canvas, const TNuvFace& Face);
// A window-frame line inside the top and left of a sunken outer line, a face line inside its
// bottom and right; answers the rectangle two pixels in.
TRect PaintClassicWindowFrameRing(TCanvas& Canvas, const TRect& R);

// The list family (NuvClassicLists.cpp): the scroll bar's track, a two-pixel pattern of white
// and the face's colour from the face's corner, and its thumb's grip lines; the track bar's thumb,
// a raised box or a pentagon pointing at the ticks, held or disabled in a dither (ffFlat: no
// shadows and no dither). And the glyph of a list's item (ffListItem): the themed detail is the
// item's value in the normal state, while the classic glyph is greyed by the face state, and,
// flat, is the ordinary box's inside in a one-pixel shadow frame rather than the flat box.
// With what lies beneath (Face.Beneath), the scroll bar's thumb is that alone: the bar's thumb
// panel, whose fill carries the grip.
[[nodiscard]] bool IsClassicListFace(const TThemedElementDetails& Details);
[[nodiscard]] bool IsClassicListItemFace(const TNuvFace& Face);
TRect PaintClassicListFace(TCanvas& Canvas, const TNuvFace& Face);
// The header control's strip, faces with a HeaderPart. A section is its colour in a soft raised
// edge, the flat edge (a shadow ring, a button-face ring) while pressed; flat (ffFlat), its colour
// with a divider down its right side, a shadow and a highlight line two pixels short of the top
// and bottom. The rest of the strip is the section at rest without the divider. A section's
// content is six pixels in at the sides and two at the top and bottom, a pixel right and down
// while pressed: its image is clipped there and its caption starts there, three pixels after the
// image, prefix characters shown as they are; an owner-drawn section is drawn over the face.
TRect PaintClassicHeaderPart(TCanvas& Canvas, const TNuvFace& Face);
[[nodiscard]] TNuvHeaderSectionLayout ClassicHeaderSectionLayout(const TNuvFace& Face);

// The tab strip (NuvClassicTabs.cpp): the tabs in their classic styles, and the strip's own
// buttons: the small close button, and the scroll buttons beside the tabs, arrow faces flagged
// ffAlone that show as whole raised buttons, flat while pressed, the arrow embossed when disabled.
// A tab face's state fsChecked is the selected tab; the content it answers is the rectangle its
// caption and focus rectangle are placed from. The pages' pane is what lies beneath it or its
// colour, framed raised two pixels deep with ffBorder.
[[nodiscard]] bool IsClassicTabStrip(const TThemedElementDetails& Details);
[[nodiscard]] bool IsClassicTabStripFace(const TNuvFace& Face);
TRect PaintClassicTabStrip(TCanvas& Canvas, const TNuvFace& Face);
// The lines of a classic tab outline: each polyline runs from point to point with one-pixel lines
// that leave out the final end point. Light is the highlight, Dark the darkest shade, Shadow the
// shadow between.
using TNuvPolyline = std::vector<TPoint>;
struct TNuvTabOutline {
    std::vector<TNuvPolyline> Light, Dark, Shadow;
};
// A tab of the tabs style in r: rounded corners away from the pages, lit from the top left.
[[nodiscard]] TNuvTabOutline ClassicTabOutline(const TRect& r, TNuvFaceSide Side);
// The selected tab of the net style: a plain outline, lit from the top left, open toward the pages.
// Every line lies inside r.
[[nodiscard]] TNuvTabOutline NetTabOutline(const TRect& r, TNuvFaceSide Side);
// The classic strip behind the tabs is the face's colour, lighter by 20 a channel for the net
// style. A selected classic tab grows beyond its rectangle, except in the button styles.
[[nodiscard]] TColor ClassicTabStripColor(const TNuvFace& Face);
[[nodiscard]] bool ClassicTabGrows(const TNuvFace& Face);

// The edit family's parts (NuvClassicEdits.cpp): the tree's header sections, raised and sunken
// while held, its expander boxes, and the combo box's border (sunken, flat with ffFlat, with a
// frame-coloured ring with ffDefault) and its drop-down button at either side.
[[nodiscard]] bool IsClassicEditsFace(const TThemedElementDetails& Details);
TRect PaintClassicEditsFace(TCanvas& Canvas, const TNuvFace& Face);
// Whether a classic field wears its bevel without the focus: unless it is flat (ffFlat). The
// classic cue banner: the hint in grey, on one line from the top left of R.
[[nodiscard]] bool ClassicFieldWearsBevel(const TNuvFace& Face);
void PaintClassicCueBanner(TCanvas& Canvas, std::string_view Text, const TRect& R);
// Whether a classic face is a field's background rather than an edge over the field's content:
// not the combo box's border, which covers the platform's own sunken edge.
[[nodiscard]] bool ClassicFaceUnderlies(const TNuvFace& Face);

// The button bar's parts (NuvClassicButtonBar.cpp), faces with a BarPart. The section button
// shows what lies beneath or its colour in a soft bevel: a whole raised edge while hot, a whole
// sunken edge while pressed, one raised line at rest; the content lies inside the bevel. The hot
// item is filled with its colour, a bare one left alone; its bevel, painted over the glyph and
// caption, is one white line at the top and left and one shadow line at the bottom and right,
// the shadow black when the item stands on the shadow colour, the two swapped while pressed. The
// scroll button is its colour in one raised line, sunken while pressed, with a triangle pointing
// the way its scroll-bar arrow detail says, a pixel up and left until pressed. The bar's
// background is what lies beneath it, or its colour.
TRect PaintClassicButtonBarFace(TCanvas& Canvas, const TNuvFace& Face);

// What the button family's push-like faces (NuvClassicButtonFace.cpp) look like by their style:
// whether hot differs from rest (the flat styles, the office styles and the extended raised one;
// when the face's state is fsChecked, whether a hot checked face differs from a checked one: the
// flat and office styles, the explorer ones by what the button draws on their unchanged frame),
// and whether the face at rest covers its rectangle (all but the explorer styles and the
// transparent office one, which leave it to what lies beneath).
[[nodiscard]] bool ClassicButtonFaceShowsHot(const TNuvFace& Face);
[[nodiscard]] bool ClassicButtonFaceCovers(const TNuvFace& Face);
