// The classic button bar: section buttons, hot items and scroll buttons drawn with the canvas's
// edges and plain lines, each from the face that names its themed counterpart.

#include "themes/NuvClassicPainter.h"

namespace {

// The background beneath is painted first, then the edge; BF_ADJUST shrinks r past the edge, so
// the returned rectangle is the room inside it. Held sections sink, hot ones rise with a soft
// edge, and the rest get only the thin inner raised line.
TRect PaintSection(TCanvas& Canvas, const TNuvFace& Face) {
    PaintClassicBeneath(Canvas, Face);
    TRect r = Face.Rect;
    if (IsDownFaceState(Face.State))
        Canvas.DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_SOFT | BF_ADJUST);
    else if (Face.State == fsHot)
        Canvas.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
    else
        Canvas.DrawEdge(r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    return r;
}

TRect PaintItemBevel(TCanvas& Canvas, const TNuvFace& Face) {
    const TRect& F = Face.Rect;
    if (F.IsEmpty()) return F;
    // On the shadow colour a shadow line would vanish.
    const TColor shadow = Face.Color == clBtnShadow ? clBlack : clBtnShadow;
    const bool down = IsDownFaceState(Face.State);
    const TColor topLeft = down ? shadow : clWhite;
    const TColor bottomRight = down ? clWhite : shadow;
    // The top and left strips stop a pixel short of the far corners, while the bottom and right
    // strips run the full length, so both far corners take the bottom-right colour; pressing swaps
    // the two colours.
    Canvas.FillRect(TRect{F.Left, F.Top, F.Right - 1, F.Top + 1}, topLeft);
    Canvas.FillRect(TRect{F.Left, F.Top, F.Left + 1, F.Bottom - 1}, topLeft);
    Canvas.FillRect(TRect{F.Left, F.Bottom - 1, F.Right, F.Bottom}, bottomRight);
    Canvas.FillRect(TRect{F.Right - 1, F.Top, F.Right, F.Bottom}, bottomRight);
    return F;
}

// Scroll-bar arrow states run in fours per way: up, down, left, right.
enum class TWay { Up, Down, Left, Right };
// States 1 to 4 give run 0 (up), 5 to 8 down, 9 to 12 left and 13 to 16 right; any other run falls
// through to Up.
TWay ArrowWay(int State) {
    switch ((State - 1) / 4) {
    case 1:
        return TWay::Down;
    case 2:
        return TWay::Left;
    case 3:
        return TWay::Right;
    default:
        return TWay::Up;
    }
}

TRect PaintScrollButton(TCanvas& Canvas, const TNuvFace& Face) {
    const TRect& R = Face.Rect;
    const bool pressed = IsDownFaceState(Face.State);
    // The face is filled and then edged; inside is adjusted past the edge and returned as content,
    // while the triangle is still placed from the unadjusted R.
    Canvas.FillRect(R, Face.Color);
    TRect inside = R;
    Canvas.DrawEdge(inside, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    const int W = Rt - L, H = B - T;
    // Worked example: a 16 by 16 button gives m = Left + 8 and dx = dy = 5; unpressed (s = 1), the
    // up arrow's apex is at (Left + 7, Top + 4) and its base runs from (Left + 4, Bottom - 6) to
    // (Right - 6, Bottom - 6).
    const int m = L + W / 2, dx = (W - 6) / 2, dy = (H - 6) / 2;
    // Pressing moves the triangle down and right by the pixel it stood up and left.
    const int s = pressed ? 0 : 1;
    TPoint p[3];
    switch (ArrowWay(Face.Details().State)) {
    case TWay::Up:
        p[0] = {m - s, T + dy - s};
        p[1] = {L + dx - s, B - dy - s};
        p[2] = {Rt - dx - s, B - dy - s};
        break;
    case TWay::Down:
        p[0] = {m - s, B - dy - s};
        p[1] = {L + dx - s, T + dy - s};
        p[2] = {Rt - dx - s, T + dy - s};
        break;
    case TWay::Left:
        p[0] = {m - dy - s, T + H / 2};
        p[1] = {Rt - dx - s, T + dy - s};
        p[2] = {Rt - dx - s, B - dy + s};
        break;
    case TWay::Right:
        p[0] = {Rt - dy - s, T + H / 2};
        p[1] = {L + dx - s, T + dy - s};
        p[2] = {L + dx - s, B - dy + s};
        break;
    }
    // The pen and brush both take the glyph colour, with no brush bitmap, so the polygon's outline
    // and fill match; the guard restores the canvas on return.
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Color = Face.GlyphColor;
    Canvas.Brush().Style = bsSolid;
    Canvas.Brush().Bitmap = nullptr;
    Canvas.Pen().Color = Face.GlyphColor;
    Canvas.Pen().Width = 0;
    Canvas.Pen().Style = psSolid;
    Canvas.Polygon(p);
    return inside;
}

} // namespace

// Dispatches on the bar part: bpItem only fills with the face colour, bpBareItem paints nothing,
// and bpBack paints only what lies beneath; each case returns the whole rectangle or the content
// rectangle from its painter.
TRect PaintClassicButtonBarFace(TCanvas& Canvas, const TNuvFace& Face) {
    switch (Face.BarPart) {
    case TNuvFace::bpSection:
        return PaintSection(Canvas, Face);
    case TNuvFace::bpItem:
        Canvas.FillRect(Face.Rect, Face.Color);
        return Face.Rect;
    case TNuvFace::bpBareItem:
        return Face.Rect;
    case TNuvFace::bpItemBevel:
        return PaintItemBevel(Canvas, Face);
    case TNuvFace::bpScroll:
        return PaintScrollButton(Canvas, Face);
    case TNuvFace::bpBack:
        PaintClassicBeneath(Canvas, Face);
        return Face.Rect;
    // bpNone paints nothing and, like any part not listed, returns the whole rectangle.
    case TNuvFace::bpNone:
        break;
    }
    return Face.Rect;
}
