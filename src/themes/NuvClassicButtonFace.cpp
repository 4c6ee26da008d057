/*
 * Paints the classic push-button face for each user button style: PaintClassicButtonFace sends the
 * two office styles to OfficeFrame and every other style to PaintClassicButtonFrame. The frame
 * painter fills the background (a face-and-white checkerboard when checked), rings a default
 * button in the window-frame colour, draws the style's edges, then the focus rectangle. Both
 * painters return the content rectangle three pixels inside the frame, moved a pixel down and
 * right while pressed. ClassicButtonFaceShowsHot and ClassicButtonFaceCovers tell callers whether
 * a hot state changes the picture and whether the face fills its rectangle.
 */
#include "platform/raster/Bitmap.h"
#include "themes/NuvClassicPainter.h"

#include <algorithm>
#include <memory>

namespace {

// The brush is made solid first, and the focus rectangle is drawn Inset pixels inside Frame on
// every side.
void FocusInside(TCanvas& Canvas, const TRect& Frame, int Inset) {
    Canvas.Brush().Style = bsSolid;
    Canvas.DrawFocusRect(Frame.Inflated(-Inset, -Inset));
}

// The checked face: single pixels of Color and white in turn, from the device origin.
std::shared_ptr<const TBitmap> CheckedPattern(TColor Color) {
    // Pixels where x + y is even are white and the others the face colour, which gives a one-pixel
    // checkerboard over the 8 by 8 bitmap.
    auto pattern = std::make_shared<TBitmap>(8, 8);
    const TColor face = ColorToRGB(Color), white = RGB(255, 255, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern->SetPixel(x, y, (x + y) % 2 == 0 ? white : face);
    return pattern;
}

void Line(TCanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color) {
    // Horizontal or vertical, the end point left out.
    Canvas.FillRect(TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + (x1 == x2 ? 1 : 0),
                          std::max(y1, y2) + (y1 == y2 ? 1 : 0)},
                    Color);
}

// Four one-pixel strips along the inside of R; an empty R draws nothing.
void Outline(TCanvas& Canvas, const TRect& R, TColor Color) {
    if (R.IsEmpty()) return;
    Canvas.FillRect({R.Left, R.Top, R.Right, R.Top + 1}, Color);
    Canvas.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Color);
    Canvas.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom}, Color);
    Canvas.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, Color);
}

// The edge routine adjusts its rectangle; the frames below keep theirs.
void Edge(TCanvas& Canvas, TRect R, unsigned EdgeKind, unsigned Flags) {
    Canvas.DrawEdge(R, EdgeKind, Flags);
}

TRect OfficeFrame(TCanvas& Canvas, const TNuvFace& Face) {
    const bool down = IsDownFaceState(Face.State);
    const bool hot = Face.Has(ffHot);
    TColor fill = Face.Color;
    // Hot wins over pressed: a hot checked face takes one fill, any other hot face another, and a
    // pressed face that is not hot a third.
    if (down) fill = TColor(0xF7DFD6);
    if (hot) fill = Face.State == fsChecked ? TColor(0xE0A88D) : TColor(0xEFD3C6);
    auto keep = Canvas.Save(spPen | spBrush);
    // Only a changed fill draws the pen-outlined rectangle; with an unchanged fill ubsOffice is
    // filled plainly, while ubsOfficeTransp leaves the background as it is.
    if (fill != Face.Color) {
        Canvas.Pen() = TPen{TColor(0xC66931), 1, psSolid, pmCopy};
        Canvas.Brush().Color = fill;
        Canvas.Brush().Style = bsSolid;
        Canvas.Brush().Bitmap.reset();
        Canvas.Rectangle(Face.Rect);
    } else if (Face.Style == ubsOffice) {
        Canvas.FillRect(Face.Rect, Face.Color);
    }
    if (Face.Has(ffFocused)) FocusInside(Canvas, Face.Rect, 3);
    TRect content = Face.Rect.Inflated(-3, -3);
    if (down) content.Offset(1, 1);
    return content;
}

} // namespace

TRect PaintClassicButtonFrame(TCanvas& Canvas, const TNuvFace& Face) {
    auto keep = Canvas.Save(spPen | spBrush);
    const TNuvUserButtonStyle Style = Face.Style;
    const bool down = IsDownFaceState(Face.State);
    const bool hot = Face.Has(ffHot);
    // This relies on enumeration order: every style from ubsDelphiFlat through ubsExplorerColored
    // counts as flat here.
    const bool flatRange = Style >= ubsDelphiFlat && Style <= ubsExplorerColored;
    TRect rect = Face.Rect;
    // The Explorer styles keep the background untouched; a checked face gets the checkerboard
    // unless it is both flat and hot, in which case it gets a plain fill.
    if (Style != ubsExplorer && Style != ubsExplorerColored) {
        if (Face.State == fsChecked && !(hot && flatRange)) {
            TBrush checked;
            checked.Bitmap = CheckedPattern(Face.Color);
            Canvas.Brush() = checked;
            Canvas.FillRect(rect);
        } else {
            Canvas.FillRect(rect, Face.Color);
        }
    }
    // A default button that is not pressed gets a one-pixel window-frame ring, and everything
    // after it moves a pixel inward; frame keeps this rectangle for focus and content.
    if (!down && Face.Has(ffDefault)) {
        Outline(Canvas, rect, clWindowFrame);
        rect.Inflate(-1, -1);
    }
    // Worked example: a 75 by 23 default button gives a 73 by 21 frame and a 67 by 15 content
    // rectangle, which is moved by (1, 1) when pressed.
    const TRect frame = rect;
    TRect r = rect;
    switch (Style) {
    case ubsWin31:
        Edge(Canvas, r, BDR_SUNKENOUTER, BF_TOPLEFT | BF_SOFT);
        Edge(Canvas, r, BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
        r.Inflate(-1, -1);
        if (down) {
            Edge(Canvas, r, BDR_SUNKENINNER, BF_TOPLEFT);
        } else {
            // Twice, each time one pixel further in: the thick raised face of the oldest style.
            Canvas.DrawEdge(r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
            Canvas.DrawEdge(r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        }
        break;
    case ubsWin40:
        if (down) {
            Edge(Canvas, r, EDGE_SUNKEN, BF_RECT);
        } else {
            Canvas.DrawEdge(r, BDR_RAISEDOUTER, BF_RECT | BF_SOFT | BF_ADJUST);
            Canvas.DrawEdge(r, BDR_RAISEDINNER, BF_RECT);
        }
        break;
    case ubsDelphi:
        Outline(Canvas, r, clBlack);
        r.Inflate(-1, -1);
        if (down) {
            Line(Canvas, r.Left, r.Top, r.Right, r.Top, clBtnShadow);
            Line(Canvas, r.Left, r.Top, r.Left, r.Bottom, clBtnShadow);
        } else {
            Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT);
        }
        break;
    case ubsDelphiFlat:
    case ubsFlat:
    case ubsFlatUnColored:
    case ubsNavigator:
    case ubsExplorer:
    case ubsExplorerColored: {
        // Only ubsDelphiFlat and ubsNavigator get a ring, in whatever pen colour the canvas holds
        // now; a flat face that is neither pressed nor hot gets no edge at all.
        const bool outlined = Style == ubsDelphiFlat || Style == ubsNavigator;
        if (down) {
            if (outlined) {
                Outline(Canvas, r, Canvas.Pen().Color);
                r.Inflate(-1, -1);
            }
            Edge(Canvas, r, BDR_SUNKENOUTER, BF_RECT);
        } else if (hot) {
            if (outlined) {
                Outline(Canvas, r, Canvas.Pen().Color);
                r.Inflate(-1, -1);
            }
            Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT);
        }
        break;
    }
    case ubsIntegrated:
    case ubsCombo:
        if (down) {
            Outline(Canvas, r, clBtnShadow);
        } else if (!r.IsEmpty()) {
            // The black outline comes first, then button-face lines along its top and left, a
            // white inner ring, and shadow lines along the inner right and bottom, so the dark
            // lines show only on the far sides.
            Outline(Canvas, r, clBlack);
            Line(Canvas, r.Left, r.Top, r.Right - 1, r.Top, clBtnFace);
            Line(Canvas, r.Left, r.Top, r.Left, r.Bottom - 1, clBtnFace);
            const TRect inner = r.Inflated(-1, -1);
            Outline(Canvas, inner, clWhite);
            if (!inner.IsEmpty()) {
                Line(Canvas, inner.Right - 1, inner.Top, inner.Right - 1, inner.Bottom, clBtnShadow);
                Line(Canvas, inner.Left, inner.Bottom - 1, inner.Right, inner.Bottom - 1, clBtnShadow);
            }
        }
        break;
    case ubsWin40Ext:
        if (down)
            Edge(Canvas, r, EDGE_SUNKEN, BF_RECT);
        else if (hot)
            Edge(Canvas, r, EDGE_RAISED, BF_RECT);
        else
            Edge(Canvas, r, BDR_RAISEDINNER, BF_RECT);
        break;
    // The office styles reach this case only when this painter is called directly; they then get
    // the fill, the default ring and focus, but no edge.
    case ubsOffice:
    case ubsOfficeTransp:
        break;
    }
    // A pressed face puts the focus rectangle one pixel further in, which keeps it in step with
    // the content's one-pixel shift.
    if (Face.Has(ffFocused)) FocusInside(Canvas, frame, down ? 4 : 3);
    TRect content = frame.Inflated(-3, -3);
    if (down) content.Offset(1, 1);
    return content;
}

TRect PaintClassicButtonFace(TCanvas& Canvas, const TNuvFace& Face) {
    if (Face.Style == ubsOffice || Face.Style == ubsOfficeTransp) return OfficeFrame(Canvas, Face);
    return PaintClassicButtonFrame(Canvas, Face);
}

bool ClassicButtonFaceShowsHot(const TNuvFace& Face) {
    const TNuvUserButtonStyle s = Face.Style;
    const bool flatOrOffice =
        (s >= ubsDelphiFlat && s <= ubsExplorerColored) || s == ubsOffice || s == ubsOfficeTransp;
    // A checked face shows a hot state only in the flat and office styles; an unchecked
    // ubsWin40Ext also changes when hot.
    if (Face.State == fsChecked) return flatOrOffice;
    return flatOrOffice || s == ubsWin40Ext;
}

// Reports false for the styles whose painters may leave the background unpainted: both Explorer
// styles, and ubsOfficeTransp unless it is hot or pressed.
bool ClassicButtonFaceCovers(const TNuvFace& Face) {
    return Face.Style != ubsExplorer && Face.Style != ubsExplorerColored && Face.Style != ubsOfficeTransp;
}
