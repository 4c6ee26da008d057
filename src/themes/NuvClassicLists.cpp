// The classic faces of the list family: the scroll bar's track and the grip of its thumb.

#include "themes/NuvClassicPainter.h"

namespace {

constexpr int ScrollBarPartThumbHorz = 2, ScrollBarPartThumbVert = 3;
constexpr int ScrollBarPartTrackFirst = 4, ScrollBarPartTrackLast = 7;

bool IsScrollBarPart(const TThemedElementDetails& Details, int First, int Last) {
    return Details.Element == teScrollBar && Details.Part >= First && Details.Part <= Last;
}

// White where the distance from the face's corner, across plus down, is even, the face's colour
// where it is odd: laid from the bar's own corner, any tile of it lines up with its neighbours.
TRect PaintTrack(TCanvas& Canvas, const TNuvFace& Face) {
    const TRect& r = Face.Rect;
    const TColor odd = ColorToRGB(Face.Color), even = ColorToRGB(clWhite);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            Canvas.SetPixel(x, y, (x - r.Left + y - r.Top) % 2 == 0 ? even : odd);
    return r;
}

// Five grey lines across the bar's axis, one pixel apart, starting a pixel into the area two
// pixels inside the face; what is left of the face keeps its colour. The thumb's frame is the
// bar's own bevel setting, not part of the face.
TRect PaintThumbGrip(TCanvas& Canvas, const TNuvFace& Face, bool Vertical) {
    Canvas.FillRect(Face.Rect, Face.Color);
    const TRect area = Face.Rect.Inflated(-2, -2);
    for (int i = 0; i < 5; ++i) {
        if (Vertical) {
            const int y = area.Top + 1 + 2 * i;
            if (y < area.Bottom) Canvas.FillRect(TRect(area.Left, y, area.Right, y + 1), clGray);
        } else {
            const int x = area.Left + 1 + 2 * i;
            if (x < area.Right) Canvas.FillRect(TRect(x, area.Top, x + 1, area.Bottom), clGray);
        }
    }
    return area;
}

} // namespace

bool IsClassicListFace(const TThemedElementDetails& Details) {
    return IsScrollBarPart(Details, ScrollBarPartThumbHorz, ScrollBarPartTrackLast);
}

TRect PaintClassicListFace(TCanvas& Canvas, const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    if (IsScrollBarPart(d, ScrollBarPartTrackFirst, ScrollBarPartTrackLast)) return PaintTrack(Canvas, Face);
    if (IsScrollBarPart(d, ScrollBarPartThumbHorz, ScrollBarPartThumbVert))
        return PaintThumbGrip(Canvas, Face, d.Part == ScrollBarPartThumbVert);
    return Face.Rect;
}
