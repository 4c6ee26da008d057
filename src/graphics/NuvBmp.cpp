/*
 * Pixel routines that read a rectangle R of one bitmap and write the result at point P of another
 * bitmap or of the same one. Each routine turns the pixel range into half-open TSpan index ranges
 * and clips them against every bitmap involved, so parts outside any bitmap are neither read nor
 * written. When source and destination are the same bitmap and reading would see pixels already
 * written, TReadView supplies a copy to read from. Every routine except RotateBitmap writes only
 * the first three bytes of each pixel.
 */
#include "graphics/NuvBmp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using i64 = long long;

// A half-open range of indexes; empty when Hi <= Lo.
struct TSpan {
    i64 Lo = 0;
    i64 Hi = 0;
    [[nodiscard]] bool Empty() const { return Hi <= Lo; }
    // The bounds only ever narrow; they may cross, which Empty then reports.
    void Limit(i64 lo, i64 hi) { Lo = std::max(Lo, lo), Hi = std::min(Hi, hi); }
};

// Indexes k in 0 .. count - 1 with start + k inside 0 .. size - 1.
TSpan Straight(i64 count, i64 start, i64 size) {
    // Example: count 5, start -2 and size 10 limit the span to {2, 5}, so k 2..4 maps to positions
    // 0..2.
    TSpan s{0, count};
    s.Limit(-start, size - start);
    return s;
}

// Limits s to the k with start + (count - 1 - k) inside 0 .. size - 1.
void LimitReversed(TSpan& s, i64 count, i64 start, i64 size) {
    // Example: count 5, start 8 and size 10 give k from 3 upwards, where 8 + 4 - 3 = 9 is the last
    // index.
    s.Limit(start + count - size, start + count);
}

std::uint8_t* Pixel(TBitmap& b, i64 x, i64 y) {
    return b.ScanLine(int(y)) + x * b.BytesPerPixel();
}
const std::uint8_t* Pixel(const TBitmap& b, i64 x, i64 y) {
    return b.ScanLine(int(y)) + x * b.BytesPerPixel();
}

// The picture to read from: Source itself, or a copy of it when Dest is the same bitmap and the
// routine would otherwise read pixels it has already written.
class TReadView {
public:
    TReadView(const TBitmap& source, const TBitmap& dest, bool safeInPlace) : FSource(&source) {
        // The copy is made only when both are the same bitmap and the caller says reading in place
        // is not safe.
        if (&source == &dest && !safeInPlace) {
            FCopy.emplace(source);
            FSource = &*FCopy;
        }
    }
    [[nodiscard]] const TBitmap& Get() const { return *FSource; }

private:
    const TBitmap* FSource;
    std::optional<TBitmap> FCopy;
};

void MatchFormat(const TBitmap& source, TBitmap& dest) {
    // A distinct destination takes the source's format before anything is written, so the byte
    // copies below see the same pixel size.
    if (&source != &dest && dest.PixelFormat() != source.PixelFormat())
        dest.SetPixelFormat(source.PixelFormat());
}

// Runs op(src, dst) over every pixel of R that maps into Dest one to one.
template <typename Op>
void ForEachPixel(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P, Op op) {
    const i64 w = i64(R.Right) - R.Left, h = i64(R.Bottom) - R.Top;
    if (w <= 0 || h <= 0) return;
    MatchFormat(Source, Dest);
    // Working in place is safe only when the destination is the rectangle itself, because each
    // pixel is then read just before it is overwritten.
    const TReadView view(Source, Dest, P.X == R.Left && P.Y == R.Top);
    const TBitmap& src = view.Get();
    // Rows and columns are clipped to the source here and to the destination just below.
    TSpan rows = Straight(h, R.Top, src.Height()), cols = Straight(w, R.Left, src.Width());
    rows.Limit(-i64(P.Y), i64(Dest.Height()) - P.Y);
    cols.Limit(-i64(P.X), i64(Dest.Width()) - P.X);
    if (rows.Empty() || cols.Empty()) return;
    const int sn = src.BytesPerPixel(), dn = Dest.BytesPerPixel();
    for (i64 i = rows.Lo; i < rows.Hi; ++i) {
        const std::uint8_t* s = Pixel(src, R.Left + cols.Lo, R.Top + i);
        std::uint8_t* d = Pixel(Dest, P.X + cols.Lo, P.Y + i);
        for (i64 j = cols.Lo; j < cols.Hi; ++j, s += sn, d += dn)
            op(s, d);
    }
}

std::uint8_t Clamp255(int v) {
    return std::uint8_t(std::clamp(v, 0, 255));
}

// Rounds to nearest with halves to even, as the blend and rotation tables expect.
i64 RoundEven(double v) {
    // std::nearbyint follows the current rounding mode, which under the default mode rounds halves
    // to even, so 2.5 becomes 2.
    return i64(std::nearbyint(v));
}

} // namespace

void BitmapFlipVertical(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P) {
    const i64 w = i64(R.Right) - R.Left, h = i64(R.Bottom) - R.Top;
    if (w <= 0 || h <= 0) return;
    MatchFormat(Source, Dest);
    // In place, rows are exchanged in pairs, which needs no copy of the picture.
    const bool inPlace = &Source == &Dest && P.Y == R.Top;
    const TReadView view(Source, Dest, inPlace);
    const TBitmap& src = view.Get();
    TSpan rows = Straight(h, R.Top, src.Height());
    // Rows are reversed on the destination side, so the destination bounds apply through the
    // mirror.
    LimitReversed(rows, h, P.Y, Dest.Height());
    TSpan cols = Straight(w, R.Left, src.Width());
    cols.Limit(-i64(P.X), i64(Dest.Width()) - P.X);
    if (rows.Empty() || cols.Empty()) return;
    const int sn = src.BytesPerPixel();
    const std::size_t bytes = std::size_t(cols.Hi - cols.Lo) * std::size_t(sn);
    auto copyRow = [&](const std::uint8_t* from, i64 destRow) {
        std::uint8_t* d = Pixel(Dest, P.X + cols.Lo, destRow);
        // Three-byte pixels are copied as one run; four-byte pixels copy only their first three
        // bytes each, leaving the fourth destination byte as it was.
        if (sn == 3) {
            std::memcpy(d, from, bytes);
            return;
        }
        for (std::size_t k = 0; k < bytes; k += 4)
            std::memcpy(d + k, from + k, 3);
    };
    // Two row buffers let both rows of a pair be read completely before either is written.
    std::vector<std::uint8_t> a(bytes), b(bytes);
    for (i64 i = rows.Lo; i < rows.Hi; ++i) {
        const i64 mirror = h - 1 - i;
        if (inPlace) {
            // The valid rows are symmetric about the middle here: handle each pair once.
            if (mirror < i) break;
            std::memcpy(a.data(), Pixel(src, R.Left + cols.Lo, R.Top + i), bytes);
            std::memcpy(b.data(), Pixel(src, R.Left + cols.Lo, R.Top + mirror), bytes);
            copyRow(a.data(), P.Y + mirror);
            copyRow(b.data(), P.Y + i);
        } else {
            copyRow(Pixel(src, R.Left + cols.Lo, R.Top + i), P.Y + mirror);
        }
    }
}

void BitmapMirrorHorizontal(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P) {
    const i64 w = i64(R.Right) - R.Left, h = i64(R.Bottom) - R.Top;
    if (w <= 0 || h <= 0) return;
    MatchFormat(Source, Dest);
    // Each row is read whole before it is written, so staying on the same rows is safe.
    const TReadView view(Source, Dest, P.Y == R.Top);
    const TBitmap& src = view.Get();
    TSpan rows = Straight(h, R.Top, src.Height());
    rows.Limit(-i64(P.Y), i64(Dest.Height()) - P.Y);
    TSpan cols = Straight(w, R.Left, src.Width());
    LimitReversed(cols, w, P.X, Dest.Width());
    if (rows.Empty() || cols.Empty()) return;
    const int n = src.BytesPerPixel();
    std::vector<std::uint8_t> row(std::size_t(cols.Hi - cols.Lo) * std::size_t(n));
    for (i64 i = rows.Lo; i < rows.Hi; ++i) {
        std::memcpy(row.data(), Pixel(src, R.Left + cols.Lo, R.Top + i), row.size());
        const std::uint8_t* s = row.data();
        // Source column j lands on P.X + w - 1 - j: walk the destination leftwards.
        std::uint8_t* d = Pixel(Dest, P.X + (w - 1 - cols.Lo), P.Y + i);
        for (i64 j = cols.Lo; j < cols.Hi; ++j, s += n, d -= n)
            std::memcpy(d, s, 3);
    }
}

void BitmapGrayScale(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P) {
    // Weights in hundredths, so the sum is exact and rounded once (halves up): the weights add
    // up to one, so (v, v, v) stays v.
    static const auto tables = [] {
        std::array<std::array<std::uint16_t, 256>, 3> t{};
        for (int k = 0; k < 256; ++k) {
            t[0][std::size_t(k)] = std::uint16_t(11 * k); // blue
            t[1][std::size_t(k)] = std::uint16_t(59 * k); // green
            t[2][std::size_t(k)] = std::uint16_t(30 * k); // red
        }
        return t;
    }();
    ForEachPixel(Source, R, Dest, P, [](const std::uint8_t* s, std::uint8_t* d) {
        const unsigned sum = unsigned(tables[0][s[0]]) + tables[1][s[1]] + tables[2][s[2]];
        // Example with blue 200, green 100 and red 50: 2200 + 5900 + 1500 = 9600, and (9600 + 50)
        // / 100 gives 96; white sums to 25500.
        d[0] = d[1] = d[2] = std::uint8_t((sum + 50) / 100);
    });
}

void BitmapInvert(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P) {
    ForEachPixel(Source, R, Dest, P, [](const std::uint8_t* s, std::uint8_t* d) {
        // Each channel is inverted bitwise: 0 becomes 255 and 200 becomes 55.
        d[0] = std::uint8_t(~s[0]), d[1] = std::uint8_t(~s[1]), d[2] = std::uint8_t(~s[2]);
    });
}

void BitmapBrightness(const TBitmap& Source, const TRect& R, TBitmap& Dest, int Value, TPoint P) {
    std::array<std::uint8_t, 256> table{};
    const int v = std::clamp(Value, -255, 255);
    // The table is built on each call; with Value 40, 230 maps to 255 and 10 maps to 50.
    for (int k = 0; k < 256; ++k)
        table[std::size_t(k)] = Clamp255(k + v);
    ForEachPixel(Source, R, Dest, P, [&table](const std::uint8_t* s, std::uint8_t* d) {
        d[0] = table[s[0]], d[1] = table[s[1]], d[2] = table[s[2]];
    });
}

void BitmapAlphaBlend(const TBitmap& Source1, const TBitmap& Source2, const TRect& R, TPoint P2,
                      TBitmap& Target, float Strength, TPoint PT) {
    const i64 w = i64(R.Right) - R.Left, h = i64(R.Bottom) - R.Top;
    if (w <= 0 || h <= 0) return;
    MatchFormat(Source1, Target);
    // Source1 can be read in place only when PT equals R's corner, and Source2 only when PT equals
    // P2; otherwise a source that is also the target is read from a copy.
    const bool inPlace1 = PT.X == R.Left && PT.Y == R.Top;
    const bool inPlace2 = PT.X == P2.X && PT.Y == P2.Y;
    const TReadView view1(Source1, Target, inPlace1);
    const TReadView view2(Source2, Target, inPlace2);
    const TBitmap &s1 = view1.Get(), &s2 = view2.Get();

    // D[k] = Round(k * Strength) for k = -255 .. 255, the difference table of the blend.
    const double strength = std::isfinite(Strength) ? double(Strength) : 1.0;
    // A NaN or infinite strength counts as 1, which reproduces Source1.
    std::array<int, 511> diff{};
    // The table is clamped to -510 .. 510 for large strengths, and Clamp255 below then cuts the
    // result to 0..255.
    for (int k = -255; k <= 255; ++k)
        diff[std::size_t(k + 255)] = int(std::clamp(RoundEven(k * strength), i64(-510), i64(510)));

    // The rectangle is clipped against all three bitmaps, so every pointer below stays inside its
    // own picture.
    TSpan rows = Straight(h, R.Top, s1.Height()), cols = Straight(w, R.Left, s1.Width());
    rows.Limit(-i64(P2.Y), i64(s2.Height()) - P2.Y);
    cols.Limit(-i64(P2.X), i64(s2.Width()) - P2.X);
    rows.Limit(-i64(PT.Y), i64(Target.Height()) - PT.Y);
    cols.Limit(-i64(PT.X), i64(Target.Width()) - PT.X);
    if (rows.Empty() || cols.Empty()) return;
    const int n1 = s1.BytesPerPixel(), n2 = s2.BytesPerPixel(), nt = Target.BytesPerPixel();
    for (i64 i = rows.Lo; i < rows.Hi; ++i) {
        const std::uint8_t* a = Pixel(s1, R.Left + cols.Lo, R.Top + i);
        const std::uint8_t* b = Pixel(s2, P2.X + cols.Lo, P2.Y + i);
        std::uint8_t* t = Pixel(Target, PT.X + cols.Lo, PT.Y + i);
        // Each channel moves from Source2 towards Source1: with a 200, b 100 and strength 0.25 the
        // table index is 355, the difference is 25 and the result is 125.
        for (i64 j = cols.Lo; j < cols.Hi; ++j, a += n1, b += n2, t += nt)
            for (int c = 0; c < 3; ++c)
                t[c] = Clamp255(b[c] + diff[std::size_t(a[c] - b[c] + 255)]);
    }
}

void FlipBitmapVertical(const TBitmap& Source, TBitmap& Dest) {
    BitmapFlipVertical(Source, Source.BoundsRect(), Dest, TPoint{0, 0});
}

TPoint RotateBitmap(const TBitmap& Source, TBitmap& Dest, double Angle) {
    // Working from a copy lets Dest be Source.
    const TBitmap src = Source; // Dest may be Source
    // This also gives Dest the source's format, and it is the result when no rotation happens.
    Dest = src;
    const int W = src.Width(), H = src.Height();
    // Angle is in radians, as std::sin takes it. Angles that move the farthest edge by at most
    // about one pixel are skipped: a 100-pixel side at 0.01 gives exactly 1.
    if (src.Empty() || !std::isfinite(Angle) || double(std::max(W, H)) * std::fabs(Angle) <= 1)
        return {W / 2, H / 2};
    const double s = std::sin(Angle), c = std::cos(Angle);
    // Size of the rotated box: W 100, H 50 and a quarter turn give W2 50 and H2 100.
    const i64 W2 = std::llabs(RoundEven(H * s)) + std::llabs(RoundEven(W * c));
    const i64 H2 = std::llabs(RoundEven(W * s)) + std::llabs(RoundEven(H * c));
    Dest.SetSize(int(W2), int(H2));
    const int n = src.BytesPerPixel();
    std::uint8_t background[4];
    // Pixels that map outside the source take the colour of its bottom-left pixel.
    std::memcpy(background, Pixel(src, 0, H - 1), std::size_t(n));
    for (i64 y = 0; y < H2; ++y) {
        std::uint8_t* d = Pixel(Dest, 0, y);
        // Doubled offsets from the centre keep the half-pixel centres whole numbers.
        const i64 dy = 2 * y - H2 + 1;
        for (i64 x = 0; x < W2; ++x, d += n) {
            const i64 dx = 2 * x - W2 + 1;
            // Each destination pixel is rotated back into the source; in the quarter-turn example,
            // destination (0, 0) has dx -49 and dy -99 and reads source (99, 0).
            const i64 sx = (RoundEven(double(dx) * c - double(dy) * s) + W - 1) / 2;
            const i64 sy = (RoundEven(double(dx) * s + double(dy) * c) + H - 1) / 2;
            const bool inside = sx >= 0 && sx < W && sy >= 0 && sy < H;
            std::memcpy(d, inside ? Pixel(src, sx, sy) : background, std::size_t(n));
        }
    }
    // The centre of the rotated bitmap.
    return {int(W2 / 2), int(H2 / 2)};
}
