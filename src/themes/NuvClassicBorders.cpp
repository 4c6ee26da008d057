#include "themes/NuvClassicPainter.h"

namespace {

constexpr int EditPartText = 1;
constexpr int StatusPartGripper = 3;

void FrameIn(TCanvas& Canvas, const TRect& R, TColor Color) {
    Canvas.Brush().Color = Color;
    Canvas.FrameRect(R);
}

} // namespace

bool IsClassicBorderFace(const TThemedElementDetails& Details) {
    return (Details.Element == teEdit && Details.Part == EditPartText) ||
           (Details.Element == teStatus && Details.Part == StatusPartGripper);
}

TRect PaintClassicBorderFace(TCanvas& Canvas, const TNuvFace& Face) {
    if (Face.Element == teStatus) {
        Canvas.DrawFrameControl(Face.Rect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        return Face.Rect;
    }
    // The field's own face (the edit's fill under a theme) has no classic picture.
    if (!Face.Has(ffBorder)) return Face.Rect;
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Style = bsSolid;
    Canvas.Brush().Bitmap = nullptr;
    const TRect r = Face.Rect;
    const bool flat = Face.Has(ffFlat);
    if (Face.Has(ffIdle)) {
        FrameIn(Canvas, r, clBtnFace);
        if (!flat) FrameIn(Canvas, r.Inflated(-1, -1), clBtnFace);
        return r.Inflated(flat ? -1 : -2, flat ? -1 : -2);
    }
    if (flat) {
        FrameIn(Canvas, r, clWindowFrame);
        return r.Inflated(-1, -1);
    }
    return PaintClassicWindowFrameRing(Canvas, r);
}

TRect PaintClassicWindowFrameRing(TCanvas& Canvas, const TRect& R) {
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Style = bsSolid;
    Canvas.Brush().Bitmap = nullptr;
    // A window-frame line a pixel in from the top and left, a face line in from the right and
    // bottom, the sunken edge outside both: a two-deep sunken edge whose inner dark line is the
    // window frame's colour.
    FrameIn(Canvas, R.Offsetted(1, 1), clWindowFrame);
    FrameIn(Canvas, TRect(R.Left, R.Top, R.Right - 1, R.Bottom - 1), clBtnFace);
    TRect edge = R;
    Canvas.DrawEdge(edge, BDR_SUNKENOUTER, BF_RECT);
    return R.Inflated(-2, -2);
}
