// The coverage rasteriser: text frames and the 8-bit masks that glyphs, decorations and outlines
// are drawn into before the canvas blends them.

#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Maps text-space positions through a frame (origin plus rotation) onto device pixels, and
// rasterises into an 8-bit mask that keeps, per pixel, the strongest coverage any drawing left
// there. A frame is built here with exact values at right angles; BoundsOf gives the device
// rectangle a rotated box covers. Every mask operation clips to the mask's bounds and combines by
// maximum, so overlapping glyphs, fills and strokes never sum past 255. Frame-space bands become
// pixels either directly, when upright, or through the polygon scanner, and become outlines
// through FrameRectOutline and a polyline stroke.
TTextFrame TTextFrame::Rotated(TPointF origin, int tenthsOfDegree) {
    TTextFrame f;
    f.Origin = origin;
    // Brings any angle, negative or past a full turn, into 0..3599: -900 gives ((-900 % 3600) +
    // 3600) % 3600 = 2700.
    const int t = ((tenthsOfDegree % 3600) + 3600) % 3600;
    switch (t) {
    // Right angles take exact values, which std::cos and std::sin do not give here (the cosine of
    // pi/2 comes out near 6e-17, not 0).
    case 0:
        f.Cos = 1, f.Sin = 0;
        break;
    case 900:
        f.Cos = 0, f.Sin = 1;
        break;
    case 1800:
        f.Cos = -1, f.Sin = 0;
        break;
    case 2700:
        f.Cos = 0, f.Sin = -1;
        break;
    default: {
        // Tenths of a degree to radians: 450 gives 450 * pi / 1800 = pi / 4.
        const double a = t * std::numbers::pi / 1800.0;
        f.Cos = std::cos(a), f.Sin = std::sin(a);
    }
    }
    return f;
}

TRect TTextFrame::BoundsOf(double u0, double v0, double u1, double v1) const {
    // All four corners are mapped, since under rotation any of them can be the extreme on either
    // axis.
    const TPointF c[4] = {Map(u0, v0), Map(u1, v0), Map(u0, v1), Map(u1, v1)};
    double x0 = c[0].X, x1 = c[0].X, y0 = c[0].Y, y1 = c[0].Y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
    // Far-away coordinates are clamped so that the integer rectangle cannot overflow.
    auto clampInt = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    // Minima are floored and maxima ceiled, so the rectangle takes in every partly touched pixel.
    return {clampInt(std::floor(x0)), clampInt(std::floor(y0)), clampInt(std::ceil(x1)),
            clampInt(std::ceil(y1))};
}

// Empty bounds are stored as TRect{}, so a reversed rectangle's negative width or height never
// reaches the size_t product below.
TCoverageMask::TCoverageMask(const TRect& bounds) : FBounds(bounds.IsEmpty() ? TRect{} : bounds) {
    // Row-major, one byte per pixel, Width() bytes per row, all starting uncovered.
    FCoverage.assign(std::size_t(FBounds.Width()) * std::size_t(FBounds.Height()), 0);
}

std::uint8_t TCoverageMask::At(int x, int y) const {
    // Pixels outside the bounds read as uncovered instead of indexing past the buffer.
    if (!FBounds.Contains(TPoint{x, y})) return 0;
    return FCoverage[std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width()) +
                     std::size_t(x - FBounds.Left)];
}

void TCoverageMask::Plot(int x, int y, std::uint8_t coverage) {
    if (!FBounds.Contains(TPoint{x, y})) return;
    auto& c = FCoverage[std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width()) +
                        std::size_t(x - FBounds.Left)];
    // Coverage combines by maximum: a pixel drawn twice, as where two strokes meet, keeps its
    // strongest value and is never darkened further.
    c = std::max(c, coverage);
}

void TCoverageMask::Composite(const TGlyphImage& glyph, int penX, int penY) {
    // The glyph's bearings offset its image from the pen: a pen at (10, 20) with Left 1 and Top -8
    // places the image from (11, 12).
    const TRect placed = TRect::FromSize(penX + glyph.Left, penY + glyph.Top, glyph.Width, glyph.Height);
    // Only the overlap with the mask is walked, so glyphs partly or wholly off the mask need no
    // per-pixel checks.
    const TRect r = placed.Intersected(FBounds);
    if (r.IsEmpty()) return;
    for (int y = r.Top; y < r.Bottom; ++y) {
        // The source row is this device row taken relative to the placed glyph's top; columns are
        // indexed the same way below.
        const std::uint8_t* src = &glyph.Coverage[std::size_t(y - placed.Top) * std::size_t(glyph.Width)];
        std::uint8_t* dst = &FCoverage[std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width())];
        for (int x = r.Left; x < r.Right; ++x) {
            auto& d = dst[x - FBounds.Left];
            d = std::max(d, src[x - placed.Left]);
        }
    }
}

void TCoverageMask::FillRect(const TRect& rect) {
    // Clipped first, so the row pointers and the fill range stay inside the buffer.
    const TRect r = rect.Intersected(FBounds);
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* row = &FCoverage[std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width())];
        std::fill(row + (r.Left - FBounds.Left), row + (r.Right - FBounds.Left), std::uint8_t(255));
    }
}

void TCoverageMask::FillPolygon(std::span<const TPointF> points) {
    if (points.size() < 3 || FBounds.IsEmpty()) return;
    double top = points[0].Y, bottom = points[0].Y;
    for (const auto& p : points)
        top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    // Only rows that both the polygon and the mask span are visited; the 1e9 limits keep huge
    // coordinates from overflowing the int conversion.
    const int y0 = std::max(FBounds.Top, int(std::floor(std::max(top, -1e9))));
    const int y1 = std::min(FBounds.Bottom, int(std::ceil(std::min(bottom, 1e9))));
    std::vector<double> xs;
    for (int y = y0; y < y1; ++y) {
        // Each row is sampled at its pixel centre.
        const double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPointF a = points[i], b = points[(i + 1) % points.size()];
            // Only edges crossing the centre line count. Because both ends use the same <= test, a
            // vertex lying on the line is counted once, a horizontal edge never counts, and the
            // division below never has b.Y equal to a.Y.
            if ((a.Y <= yc) == (b.Y <= yc)) continue;
            xs.push_back(a.X + (yc - a.Y) * (b.X - a.X) / (b.Y - a.Y));
        }
        // Sorted crossings pair up as entry and exit (even-odd rule); an unpaired last crossing is
        // ignored.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Pixel x is inside when its centre x + 0.5 lies in [xs[i], xs[i+1]).
            const double l = std::clamp(std::ceil(xs[i] - 0.5), double(FBounds.Left), double(FBounds.Right));
            const double r =
                std::clamp(std::ceil(xs[i + 1] - 0.5), double(FBounds.Left), double(FBounds.Right));
            FillRect({int(l), y, int(r), y + 1});
        }
    }
}

void TCoverageMask::StrokeLine(TPointF a, TPointF b, int width) {
    // Endpoints round to the nearest pixel; the clamp keeps lround and the int conversion in
    // range.
    auto toInt = [](double v) { return int(std::lround(std::clamp(v, -1e9, 1e9))); };
    int x0 = toInt(a.X), y0 = toInt(a.Y);
    const int x1 = toInt(b.X), y1 = toInt(b.Y);
    const int w = std::max(1, width);
    // Pixels the square pen reaches before its centre: width 3 gives 1, spanning centre-1 to
    // centre+1; even widths lean right and down, so width 4 reaches 1 before and 2 after.
    const int lead = (w - 1) / 2;
    // All-octant Bresenham: dy is kept negative so that one error term steps both axes.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Lines far outside the mask are skipped rather than walked pixel by pixel.
    const TRect reach = FBounds.Inflated(w, w);
    if ((x0 < reach.Left && x1 < reach.Left) || (x0 >= reach.Right && x1 >= reach.Right) ||
        (y0 < reach.Top && y1 < reach.Top) || (y0 >= reach.Bottom && y1 >= reach.Bottom))
        return;
    // The error term is 64-bit because doubling it below could overflow int for endpoints near
    // 1e9.
    long long err = (long long)dx + dy;
    for (;;) {
        if (w == 1)
            Plot(x0, y0, 255);
        else
            FillRect(TRect::FromSize(x0 - lead, y0 - lead, w, w));
        // The test comes after drawing, so the end pixel is drawn and a zero-length line still
        // leaves one pen mark.
        if (x0 == x1 && y0 == y1) break;
        const long long e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void TCoverageMask::StrokePolyline(std::span<const TPointF> points, int width) {
    for (std::size_t i = 1; i < points.size(); ++i)
        StrokeLine(points[i - 1], points[i], width);
    // A single point draws one pen-sized dot; an empty span draws nothing.
    if (points.size() == 1) StrokeLine(points[0], points[0], width);
}

void TCoverageMask::FillFrameRect(const TTextFrame& frame, double u0, double v0, double u1, double v1) {
    // Upright frames need no rotation, so the band becomes an axis-aligned rectangle with rounded
    // edges and skips the scanner.
    if (frame.Upright()) {
        FillRect({int(std::lround(frame.Origin.X + u0)), int(std::lround(frame.Origin.Y + v0)),
                  int(std::lround(frame.Origin.X + u1)), int(std::lround(frame.Origin.Y + v1))});
        return;
    }
    // Corners run around the band in order, so the polygon is the rotated rectangle and not a
    // crossed bow-tie.
    const TPointF corners[4] = {frame.Map(u0, v0), frame.Map(u1, v0), frame.Map(u1, v1), frame.Map(u0, v1)};
    FillPolygon(corners);
}

std::vector<TPointF> FrameRectOutline(const TTextFrame& frame, double u0, double v0, double u1, double v1) {
    // The far edges are pixel rows and columns inside the band, as a one-pixel frame is.
    const double ur = std::max(u0, u1 - 1), vb = std::max(v0, v1 - 1);
    // The first corner is repeated so a polyline stroke closes the outline.
    return {frame.Map(u0, v0), frame.Map(ur, v0), frame.Map(ur, vb), frame.Map(u0, vb), frame.Map(u0, v0)};
}
