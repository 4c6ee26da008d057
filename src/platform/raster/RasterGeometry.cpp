#include "platform/raster/Raster.h"

#include <cmath>

namespace {

using TWide = __int128; // products of two 64-bit coordinates

// Dash patterns of the styled one-pixel pens, alternating on and off runs starting with "on".
// A dot is a single pixel followed by a single gap.
struct TDashes {
    int Count;
    int Runs[6];
};
const TDashes* DashesOf(TPenStyle style) {
    static constexpr TDashes Dash{2, {18, 6}};
    static constexpr TDashes Dot{2, {1, 1}};
    static constexpr TDashes DashDot{4, {9, 6, 3, 6}};
    static constexpr TDashes DashDotDot{6, {9, 3, 3, 3, 3, 3}};
    switch (style) {
    case psDash:
        return &Dash;
    case psDot:
        return &Dot;
    case psDashDot:
        return &DashDot;
    case psDashDotDot:
        return &DashDotDot;
    default:
        return nullptr;
    }
}

bool DashOn(const TDashes& d, TCoord position) {
    int period = 0;
    for (int i = 0; i < d.Count; ++i)
        period += d.Runs[i];
    TCoord p = ((position % period) + period) % period;
    for (int i = 0; i < d.Count; ++i) {
        if (p < d.Runs[i]) return i % 2 == 0;
        p -= d.Runs[i];
    }
    return false;
}

TWide FloorDiv(TWide a, TWide b) {
    TWide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::uint64_t ISqrt(std::uint64_t v) {
    auto r = std::uint64_t(std::sqrt(double(v)));
    while (r > 0 && TWide(r) * r > TWide(v))
        --r;
    while (TWide(r + 1) * (r + 1) <= TWide(v))
        ++r;
    return r;
}

} // namespace

TSpanRow EllipseRow(TCoord left, TCoord width, TCoord height, TCoord row) {
    if (width <= 0 || height <= 0 || row < 0 || row >= height) return {};
    // In doubled coordinates relative to the box centre a pixel centre is u = 2x+1-2left-width,
    // t = 2y+1-2top-height, and it is inside when u^2 h^2 + t^2 w^2 <= w^2 h^2.
    const TCoord t = 2 * row + 1 - height;
    constexpr TCoord ExactLimit = TCoord(1) << 28;
    if (width <= ExactLimit && height <= ExactLimit) {
        const TWide n = TWide(width) * width * (TWide(height) * height - TWide(t) * t);
        const TWide d = TWide(height) * height;
        TCoord u = TCoord(ISqrt(std::uint64_t(n / d)));
        if ((u + width + 1) % 2 != 0) --u; // u has the parity of width + 1
        if (u < 0) return {};
        return {(2 * left + width - 1 - u) / 2, (2 * left + width - 1 + u) / 2};
    }
    // Boxes beyond any real surface: the same rule in floating point.
    const long double half =
        (long double)(width) / 2 * std::sqrt(1.0L - std::pow((long double)(t) / height, 2));
    const long double cx = (long double)(left) + (long double)(width) / 2;
    return {TCoord(std::ceil(cx - half - 0.5L)), TCoord(std::floor(cx + half - 0.5L))};
}

TCoord DrawLine(TRasterTarget& target, TCoord x0, TCoord y0, TCoord x1, TCoord y1, TPenStyle style,
                TCoord styleStart, const TPaint& on, const TPaint& gap) {
    const TCoord adx = x1 > x0 ? x1 - x0 : x0 - x1, ady = y1 > y0 ? y1 - y0 : y0 - y1;
    const TCoord sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const TCoord n = std::max(adx, ady);
    if (n == 0 || target.Empty()) return n;
    const TDashes* dashes = DashesOf(style);

    // Solid axis-parallel lines are one rectangle.
    if (!dashes && (adx == 0 || ady == 0)) {
        if (ady == 0)
            target.Fill(sx > 0 ? x0 : x1 + 1, y0, sx > 0 ? x1 : x0 + 1, y0 + 1, on);
        else
            target.Fill(x0, sy > 0 ? y0 : y1 + 1, x0 + 1, sy > 0 ? y1 : y0 + 1, on);
        return n;
    }

    // Walk only the steps whose major coordinate falls on the drawable bounds.
    const bool xMajor = adx >= ady;
    const TRect& b = target.Bounds();
    const TCoord major0 = xMajor ? x0 : y0, step = xMajor ? sx : sy;
    const TCoord lo = xMajor ? b.Left : b.Top, hi = xMajor ? b.Right : b.Bottom;
    TCoord i0 = step > 0 ? lo - major0 : major0 - hi + 1;
    TCoord i1 = step > 0 ? hi - major0 : major0 - lo + 1;
    i0 = std::max<TCoord>(i0, 0);
    i1 = std::min<TCoord>(i1, n);
    const TCoord minorDelta = xMajor ? ady : adx, minorStep = xMajor ? sy : sx;
    for (TCoord i = i0; i < i1; ++i) {
        const TCoord m = TCoord(FloorDiv(2 * TWide(i) * minorDelta + n, 2 * TWide(n)));
        const TCoord x = xMajor ? x0 + i * sx : x0 + m * minorStep;
        const TCoord y = xMajor ? y0 + m * minorStep : y0 + i * sy;
        target.Pixel(x, y, !dashes || DashOn(*dashes, styleStart + i) ? on : gap);
    }
    return n;
}
