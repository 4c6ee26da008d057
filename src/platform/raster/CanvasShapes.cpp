// Lines and filled shapes.
//
// Corner conventions (device-context semantics the library's painting relies on):
//  - Rectangle with a pen: the outline lies on the edge pixels of [Left, Right) x [Top, Bottom)
//    and the brush fills what is inside it. With a clear pen only the brush is drawn, and it
//    covers [Left, Right-1) x [Top, Bottom-1): a null-pen rectangle written as corners
//    (x1, y1)-(x2, y2) covers columns min(x1,x2) .. max(x1,x2)-2 and rows min(y1,y2) ..
//    max(y1,y2)-2. Corners may be given in any order.
//  - Ellipse and RoundRect follow the same rule: with a pen the shape spans the whole box, its
//    outline being the shape's pixels that touch the outside; with a clear pen the shape of the
//    box one pixel narrower and shorter is filled.
//  - Polygon interiors are the pixels whose centres lie inside the polygon by the alternate
//    (even-odd) rule; a pixel centre exactly on an edge belongs to the pixel right of it. A
//    polygon through integer vertices therefore leaves out its right and bottom boundary; the
//    pen then draws the closed outline through the vertices.
//  - Interiors are combined with the destination in the pen's mode, as the classic device
//    context does; FillRect, FrameRect and FillRegion always copy.
//
// Pens: widths above 1 stroke a Width x Width square along the one-pixel path, end point
// included, always solid; Rectangle draws such a pen as a frame Width pixels thick inside its
// rectangle. Ellipse, RoundRect and Polygon outlines are one pixel wide whatever the width, and
// Ellipse and RoundRect outlines are always solid. Dash patterns restart with every LineTo and
// run on across the segments of one Polyline, Polygon or Rectangle outline.

#include "platform/raster/Canvas.h"

#include "platform/raster/Raster.h"

#include <algorithm>
#include <vector>

namespace {

using TWide = __int128;

TWide FloorDiv(TWide a, TWide b) {
    TWide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

struct TDevicePoint {
    TCoord X;
    TCoord Y;
};

bool WidePen(const TCanvasState& state) {
    return state.Pen.Width > 1 && state.Pen.Style != psClear;
}

TWide CeilDiv(TWide a, TWide b) {
    return -FloorDiv(-a, b);
}

// The square stamp of a wide pen along the one-pixel path, end point included. Each visible row
// is painted once, with the extent of the path pixels whose stamp reaches it; both the path's
// length and the pen's width may be huge without costing more than the visible rows.
void DrawWideLine(TRasterTarget& target, TCoord x0, TCoord y0, TCoord x1, TCoord y1, TCoord w,
                  const TPaint& paint) {
    if (paint.Kind == TPaint::pkNothing || target.Empty()) return;
    const TCoord before = (w - 1) / 2; // the stamp of p covers p - before .. p - before + w - 1
    const TCoord adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    const TCoord sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const TCoord n = std::max(adx, ady);
    const bool xMajor = adx >= ady;
    auto minorAt = [&](TCoord i, TCoord minorDelta) {
        return n == 0 ? 0 : TCoord(FloorDiv(2 * TWide(i) * minorDelta + n, 2 * TWide(n)));
    };
    auto xAt = [&](TCoord i) { return xMajor ? x0 + i * sx : x0 + sx * minorAt(i, adx); };
    // The steps i whose pixel row lies in [ya, yb]; y moves monotonically with i.
    auto stepsForRows = [&](TCoord ya, TCoord yb, TCoord& ia, TCoord& ib) {
        const TCoord ka = std::max<TCoord>(sy > 0 ? ya - y0 : y0 - yb, 0);
        const TCoord kb = std::min<TCoord>(sy > 0 ? yb - y0 : y0 - ya, ady);
        if (ka > kb) return false;
        if (!xMajor) {
            ia = ka, ib = kb;
        } else if (ady == 0) {
            ia = 0, ib = n;
        } else {
            // Row offset m(i) = floor((2 i ady + adx) / (2 adx)) solved for i.
            ia = TCoord(std::max<TWide>(CeilDiv(TWide(2 * ka - 1) * adx, 2 * TWide(ady)), 0));
            ib = TCoord(std::min<TWide>(CeilDiv(TWide(2 * kb + 1) * adx, 2 * TWide(ady)) - 1, n));
        }
        return ia <= ib;
    };
    const TRect& b = target.Bounds();
    const TCoord top = std::max<TCoord>(std::min(y0, y1) - before, b.Top);
    const TCoord bottom = std::min<TCoord>(std::max(y0, y1) - before + w, b.Bottom);
    for (TCoord r = top; r < bottom; ++r) {
        TCoord ia, ib;
        if (!stepsForRows(r + before - w + 1, r + before, ia, ib)) continue;
        const TCoord xa = xAt(ia), xb = xAt(ib);
        target.Fill(std::min(xa, xb) - before, r, std::max(xa, xb) - before + w, r + 1, paint);
    }
}

// A path of pen segments; the dash pattern runs on from one segment to the next.
void StrokePath(TRasterTarget& target, const std::vector<TDevicePoint>& points, bool closed) {
    const TCanvasState& state = target.State();
    const TPaint on = PenPaint(state);
    if (on.Kind == TPaint::pkNothing || points.size() < 2) return;
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    if (WidePen(state)) {
        for (std::size_t i = 0; i < segments; ++i) {
            const TDevicePoint& a = points[i];
            const TDevicePoint& b = points[(i + 1) % points.size()];
            DrawWideLine(target, a.X, a.Y, b.X, b.Y, state.Pen.Width, on);
        }
        return;
    }
    const TPaint gap = PenGapPaint(state);
    TCoord position = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const TDevicePoint& a = points[i];
        const TDevicePoint& b = points[(i + 1) % points.size()];
        position += DrawLine(target, a.X, a.Y, b.X, b.Y, state.Pen.Style, position, on, gap);
    }
}

std::vector<TDevicePoint> DevicePoints(const TRasterTarget& target, std::span<const TPoint> points) {
    std::vector<TDevicePoint> device;
    device.reserve(points.size());
    for (const TPoint& p : points)
        device.push_back({target.X(p.X), target.Y(p.Y)});
    return device;
}

TDeviceRect NormalizedBox(const TRasterTarget& target, const TRect& r) {
    return target.Device(r.Normalized());
}

} // namespace

void TCanvas::LineTo(int x, int y) {
    TRasterTarget target(*FTarget, FState);
    const TDevicePoint from{target.X(FState.PenPos.X), target.Y(FState.PenPos.Y)};
    const TDevicePoint to{target.X(x), target.Y(y)};
    FState.PenPos = {x, y};
    if (WidePen(FState)) {
        DrawWideLine(target, from.X, from.Y, to.X, to.Y, FState.Pen.Width, PenPaint(FState));
        return;
    }
    DrawLine(target, from.X, from.Y, to.X, to.Y, FState.Pen.Style, 0, PenPaint(FState), PenGapPaint(FState));
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    TRasterTarget target(*FTarget, FState);
    StrokePath(target, DevicePoints(target, points), false);
}

void TCanvas::Rectangle(const TRect& r) {
    TRasterTarget target(*FTarget, FState);
    const TDeviceRect b = NormalizedBox(target, r);
    const TPaint brush = BrushPaint(FState, FState.Pen.Mode);
    if (FState.Pen.Style == psClear) {
        target.Fill(b.L, b.T, b.R - 1, b.B - 1, brush);
        return;
    }
    if (b.W() <= 0 || b.H() <= 0) return;
    const TPaint pen = PenPaint(FState);
    const TCoord w = std::max(1, FState.Pen.Width);
    target.Fill(b.L + w, b.T + w, b.R - w, b.B - w, brush);
    if (w == 1 && FState.Pen.Style != psSolid && FState.Pen.Style != psInsideFrame && b.W() > 2 &&
        b.H() > 2) {
        StrokePath(target, {{b.L, b.T}, {b.R - 1, b.T}, {b.R - 1, b.B - 1}, {b.L, b.B - 1}}, true);
        return;
    }
    // The frame as bands that do not overlap, so XOR-like modes touch every pixel once.
    const TCoord top = std::min(b.T + w, b.B), bottom = std::max(b.B - w, top);
    target.Fill(b.L, b.T, b.R, top, pen);
    target.Fill(b.L, bottom, b.R, b.B, pen);
    const TCoord left = std::min(b.L + w, b.R), right = std::max(b.R - w, left);
    target.Fill(b.L, top, left, bottom, pen);
    target.Fill(right, top, b.R, bottom, pen);
}

void TCanvas::Ellipse(const TRect& r) {
    TRasterTarget target(*FTarget, FState);
    TDeviceRect b = NormalizedBox(target, r);
    const bool pen = FState.Pen.Style != psClear;
    if (!pen) --b.R, --b.B;
    if (b.W() <= 0 || b.H() <= 0) return;
    PaintRows(
        target, b.T, b.H(), [&](TCoord row) { return EllipseRow(b.L, b.W(), b.H(), row); }, pen,
        PenPaint(FState), BrushPaint(FState, FState.Pen.Mode));
}

void TCanvas::RoundRect(const TRect& r, int ellipseWidth, int ellipseHeight) {
    TRasterTarget target(*FTarget, FState);
    TDeviceRect b = NormalizedBox(target, r);
    const bool pen = FState.Pen.Style != psClear;
    if (!pen) --b.R, --b.B;
    if (b.W() <= 0 || b.H() <= 0) return;
    const TCoord ew = std::clamp<TCoord>(ellipseWidth, 0, b.W()),
                 eh = std::clamp<TCoord>(ellipseHeight, 0, b.H());
    const bool rounded = ew >= 2 && eh >= 2;
    auto rowAt = [&](TCoord row) -> TSpanRow {
        const TCoord k = std::min(row, b.H() - 1 - row);
        if (!rounded || k >= eh / 2) return {b.L, b.R - 1};
        const TCoord inset = EllipseRow(0, ew, eh, k).Left;
        return {b.L + inset, b.R - 1 - inset};
    };
    PaintRows(target, b.T, b.H(), rowAt, pen, PenPaint(FState), BrushPaint(FState, FState.Pen.Mode));
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2) return;
    TRasterTarget target(*FTarget, FState);
    const std::vector<TDevicePoint> p = DevicePoints(target, points);
    const TPaint brush = BrushPaint(FState, FState.Pen.Mode);
    if (brush.Kind != TPaint::pkNothing && !target.Empty()) {
        TCoord minY = p[0].Y, maxY = p[0].Y;
        for (const auto& q : p)
            minY = std::min(minY, q.Y), maxY = std::max(maxY, q.Y);
        const TCoord y0 = std::max<TCoord>(minY, target.Bounds().Top);
        const TCoord y1 = std::min<TCoord>(maxY, target.Bounds().Bottom);
        std::vector<TCoord> crossings;
        for (TCoord y = y0; y < y1; ++y) {
            crossings.clear();
            for (std::size_t i = 0; i < p.size(); ++i) {
                TDevicePoint a = p[i], c = p[(i + 1) % p.size()];
                if (a.Y == c.Y) continue;
                if (a.Y > c.Y) std::swap(a, c);
                if (y < a.Y || y >= c.Y) continue;
                // First pixel whose centre lies at or right of the edge at the row's centre:
                // ceil(x(y + 1/2) - 1/2), in integers.
                const TWide dy = c.Y - a.Y;
                const TWide num = 2 * TWide(a.X) * dy + TWide(2 * (y - a.Y) + 1) * (c.X - a.X) - dy;
                crossings.push_back(TCoord(-FloorDiv(-num, 2 * dy)));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
                target.Fill(crossings[k], y, crossings[k + 1], y + 1, brush);
        }
    }
    StrokePath(target, p, true);
}
