// The classic arrow buttons: the spin pair's soft halves and the scroll bar's whole raised
// buttons, each with a filled triangle pointing its way.

#include "themes/NuvClassicPainter.h"

#include <algorithm>

namespace {

constexpr int ScrollBarPartArrow = 1;
constexpr int SpinPartUp = 1, SpinPartDown = 2, SpinPartUpHorz = 3, SpinPartDownHorz = 4;

enum class TArrowWay { Up, Down, Left, Right };

// Scroll-bar arrow states come in runs of four per way (up, down, left, right), then one hover
// state per way in the same order.
TArrowWay ScrollBarArrowWay(int State) {
    static constexpr TArrowWay Ways[] = {TArrowWay::Up, TArrowWay::Down, TArrowWay::Left, TArrowWay::Right};
    const int run = State <= 16 ? (State - 1) / 4 : State - 17;
    return Ways[std::clamp(run, 0, 3)];
}

// The spin pair laid horizontally calls its right-pointing half "up".
TArrowWay SpinArrowWay(int Part) {
    switch (Part) {
    case SpinPartDown:
        return TArrowWay::Down;
    case SpinPartUpHorz:
        return TArrowWay::Right;
    case SpinPartDownHorz:
        return TArrowWay::Left;
    default:
        return TArrowWay::Up;
    }
}

// K rows (or columns) 1, 3, 5, ... pixels long, centred in R, the point the arrow's way.
void ArrowGlyph(TCanvas& Canvas, const TRect& R, TArrowWay Way, int K, TColor Color) {
    const int w = R.Width(), h = R.Height();
    if (Way == TArrowWay::Up || Way == TArrowWay::Down) {
        const int cx = R.Left + (w - 1) / 2, top = R.Top + (h - K) / 2;
        for (int i = 0; i < K; ++i) {
            const int half = Way == TArrowWay::Up ? i : K - 1 - i;
            Canvas.FillRect(TRect(cx - half, top + i, cx + half + 1, top + i + 1), Color);
        }
    } else {
        const int cy = R.Top + (h - 1) / 2, left = R.Left + (w - K) / 2;
        for (int i = 0; i < K; ++i) {
            const int half = Way == TArrowWay::Left ? i : K - 1 - i;
            Canvas.FillRect(TRect(left + i, cy - half, left + i + 1, cy + half + 1), Color);
        }
    }
}

} // namespace

bool IsClassicArrowFace(const TThemedElementDetails& Details) {
    return (Details.Element == teScrollBar && Details.Part == ScrollBarPartArrow) ||
           (Details.Element == teSpin && Details.Part >= SpinPartUp && Details.Part <= SpinPartDownHorz);
}

TRect PaintClassicArrowFace(TCanvas& Canvas, const TNuvFace& Face) {
    if (Face.Rect.IsEmpty()) return Face.Rect;
    const TThemedElementDetails d = Face.Details();
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.FillRect(Face.Rect, Face.Color);
    TRect edge = Face.Rect;
    const TRect area = Face.GlyphRect.IsEmpty() ? Face.Rect : Face.GlyphRect;
    const int side = std::min(area.Width(), area.Height());
    const bool pressed = IsDownFaceState(Face.State);
    TArrowWay way;
    int k;
    if (d.Element == teScrollBar) {
        // The whole button rises, and sinks while pressed; the arrow grows with it.
        Canvas.DrawEdge(edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        way = ScrollBarArrowWay(d.State);
        k = std::max(1, (side + 1) / 4);
    } else {
        // Pressed, the half sinks on its top and left only, so the pair keeps one outline.
        if (pressed)
            Canvas.DrawEdge(edge, EDGE_SUNKEN, BF_TOPLEFT);
        else
            Canvas.DrawEdge(edge, EDGE_RAISED, BF_RECT | BF_SOFT);
        way = SpinArrowWay(d.Part);
        k = std::clamp(side / 3, 1, 3);
    }
    ArrowGlyph(Canvas, pressed ? area.Offsetted(1, 1) : area, way, k, Face.GlyphColor);
    return Face.Rect;
}

void PaintClassicDropDownArrow(TCanvas& Canvas, const TNuvFace& Face) {
    constexpr int Rows = 3;
    const TCanvasStateGuard guard = Canvas.Save();
    if (IsDisabledFaceState(Face.State)) {
        ArrowGlyph(Canvas, Face.Rect.Offsetted(1, 1), TArrowWay::Down, Rows, clHighlightText);
        ArrowGlyph(Canvas, Face.Rect, TArrowWay::Down, Rows, clGrayText);
        return;
    }
    ArrowGlyph(Canvas, Face.Rect, TArrowWay::Down, Rows, Face.GlyphColor);
}
