// Smooth resampling of pictures for a screen scale, and the choice among offered sizes.

#include "controls/base/NuvScaledPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TBitmap NuvSmoothScale(const TBitmap& Source, int Width, int Height, TColor Transparent) {
    if (Source.Empty() || Width <= 0 || Height <= 0) return TBitmap();
    const int sw = Source.Width(), sh = Source.Height();
    const bool masked = Transparent != clNone;
    const TColor key = masked ? ColorToRGB(Transparent) : clNone;
    TBitmap out(Width, Height, pf24bit);
    // Where a target coordinate falls in the source: the lower pixel and the upper one's weight.
    auto map = [](int t, int targetSize, int sourceSize, int& low, double& frac) {
        // Maps the target pixel's centre back into the source, so edge pixels repeat rather than
        // darken: scaling 16 to 24, t = 0 gives 0.5 * 16 / 24 - 0.5 ≈ -0.17, clamped to 0, and t =
        // 23 gives ≈ 15.17, clamped to 15.
        double s = (t + 0.5) * double(sourceSize) / double(targetSize) - 0.5;
        s = std::clamp(s, 0.0, double(sourceSize - 1));
        low = std::min(int(std::floor(s)), sourceSize - 1);
        frac = s - low;
    };
    for (int y = 0; y < Height; ++y) {
        int y0 = 0;
        double fy = 0;
        map(y, Height, sh, y0, fy);
        // On the last row s is clamped to sh - 1, which makes fy 0, so y1 equal to y0 carries no
        // weight.
        const int y1 = std::min(y0 + 1, sh - 1);
        for (int x = 0; x < Width; ++x) {
            int x0 = 0;
            double fx = 0;
            map(x, Width, sw, x0, fx);
            const int x1 = std::min(x0 + 1, sw - 1);
            const struct {
                int X, Y;
                double W;
            } taps[4] = {{x0, y0, (1 - fx) * (1 - fy)}, {x1, y0, fx * (1 - fy)},
                         {x0, y1, (1 - fx) * fy}, {x1, y1, fx * fy}};
            double r = 0, g = 0, b = 0, opaque = 0;
            for (const auto& tap : taps) {
                // Zero-weight taps are skipped, so a key pixel with no share in the blend does not
                // count against opacity.
                if (tap.W <= 0) continue;
                const TColor c = ColorToRGB(Source.GetPixel(tap.X, tap.Y));
                if (masked && c == key) continue;
                r += tap.W * GetRValue(c);
                g += tap.W * GetGValue(c);
                b += tap.W * GetBValue(c);
                opaque += tap.W;
            }
            // Example: two key taps of weight 0.3 each leave opaque at 0.4, so the pixel becomes a
            // hole.
            if (masked && opaque < 0.5) {
                out.SetPixel(x, y, key);
                continue;
            }
            // Dividing by opaque spreads the key pixels' share over the rest. Unmasked, the
            // weights sum to 1; masked, opaque is at least 0.5 here, so the divisor is never zero.
            auto channel = [opaque](double v) { return std::uint8_t(std::clamp(std::lround(v / opaque), 0L, 255L)); };
            TColor c = RGB(channel(r), channel(g), channel(b));
            // A blend that happens to hit the key would read as a hole: one step off it.
            if (masked && c == key) c = RGB(GetRValue(c) ^ 1, GetGValue(c), GetBValue(c));
            out.SetPixel(x, y, c);
        }
    }
    out.Transparent = Source.Transparent;
    out.TransparentColor = masked ? key : Source.TransparentColor;
    return out;
}

int NuvNearestSize(const TSizeOffer* Offers, int Count, TSizeOffer Wanted) {
    int best = -1, bestDistance = 0;
    for (int i = 0; i < Count; ++i) {
        // Distance is the larger side difference. For 20x20 wanted, 16x16 and 24x24 both give 4,
        // and the larger area (24x24) wins; with equal areas the earlier offer stays. A Count of 0
        // or less returns -1.
        const int d = std::max(std::abs(Offers[i].Width - Wanted.Width), std::abs(Offers[i].Height - Wanted.Height));
        const bool larger = best >= 0 && Offers[i].Width * Offers[i].Height > Offers[best].Width * Offers[best].Height;
        if (best < 0 || d < bestDistance || (d == bestDistance && larger)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}
