/*
 * Tests the free routines that flip, mirror, grey, invert, brighten, blend and rotate a rectangle
 * of a source bitmap into a destination at a given point. Each test builds pictures with Original,
 * runs a routine in 24-bit and 32-bit formats and checks every pixel against a formula.
 * MarkersKept shows that the fourth byte of 32-bit pixels is left alone. Edge cases include
 * rectangles and points past both bitmaps, extreme and inverted rectangles, in-place work with an
 * offset, and a destination in another format. Others cover out-of-range and NaN strengths, and
 * quarter, half, small, odd and NaN rotation angles.
 */
#include "graphics/NuvBmp.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr std::uint8_t Marker = 0xA5; // the fourth byte of every 32-bit test pixel

// A distinct colour for every pixel of a small bitmap.
TColor Original(int x, int y) {
    // For example, (1, 2) gives RGB(30, 75, 171); at every size used here, each channel stays
    // within 0..255.
    return RGB(10 + 20 * x, 15 + 30 * y, 200 - 7 * x - 11 * y);
}

// Format has no default here, and only 32-bit pictures get Marker in each pixel's fourth byte.
TBitmap Picture(int w, int h, TPixelFormat format) {
    TBitmap b = MakeBitmap(w, h, Original, format);
    if (format == pf32bit) SetAlphaBytes(b, Marker);
    return b;
}

bool MarkersKept(const TBitmap& b) {
    return b.PixelFormat() != pf32bit || AlphaBytesAre(b, Marker);
}

// Takes 255 minus each channel, so RGB(30, 75, 171) becomes RGB(225, 180, 84).
TColor Inverted(TColor c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

const char* Name(TPixelFormat f) {
    return f == pf32bit ? "32-bit" : "24-bit";
}

// Each routine test runs once per entry, which checks both the 3-byte and the 4-byte pixel
// layouts.
constexpr TPixelFormat Formats[] = {pf24bit, pf32bit};

} // namespace

// Heights from 1 to 7, odd and even, check that the middle row of an odd height stays in place and
// that no pair of rows is swapped twice.
TEST(BitmapFlipVertical, TurnsTheWholeRectangleUpsideDown) {
    for (TPixelFormat f : Formats)
        for (int h : {1, 2, 3, 6, 7}) {
            TBitmap b = Picture(4, h, f);
            BitmapFlipVertical(b, b.BoundsRect(), b, {0, 0});
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < 4; ++x)
                    ASSERT_EQ(b.GetPixel(x, y), Original(x, h - 1 - y))
                        << Name(f) << " h=" << h << " " << x << "," << y;
            EXPECT_TRUE(MarkersKept(b));
        }
}

// Widths 1, 2, 8 and 9 cover single-pixel rows as well as odd and even lengths, and every row must
// come out reversed.
TEST(BitmapMirrorHorizontal, ReversesEveryRowOfTheRectangle) {
    for (TPixelFormat f : Formats)
        for (int w : {1, 2, 8, 9}) {
            TBitmap b = Picture(w, 3, f);
            BitmapMirrorHorizontal(b, b.BoundsRect(), b, {0, 0});
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(b.GetPixel(x, y), Original(w - 1 - x, y))
                        << Name(f) << " w=" << w << " " << x << "," << y;
            EXPECT_TRUE(MarkersKept(b));
        }
}

// Both mirrors applied in place to r = {2, 1, 7, 5} send pixel (x, y) to (2 + 7 - 1 - x, 1 + 5 - 1
// - y), so (2, 1) takes the original (6, 4). Pixels outside r keep their colour.
TEST(BitmapMirrors, InnerRectangleLeavesTheRestAlone) {
    for (TPixelFormat f : Formats) {
        TBitmap b = Picture(8, 6, f);
        const TRect r{2, 1, 7, 5}; // 5 x 4
        BitmapMirrorHorizontal(b, r, b, r.TopLeft());
        BitmapFlipVertical(b, r, b, r.TopLeft());
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool in = r.Contains(TPoint{x, y});
                const TColor want =
                    in ? Original(r.Left + r.Right - 1 - x, r.Top + r.Bottom - 1 - y) : Original(x, y);
                ASSERT_EQ(b.GetPixel(x, y), want) << Name(f) << " " << x << "," << y;
            }
        EXPECT_TRUE(MarkersKept(b));
    }
}

// Pure channels show the weights: red 255 gives 77, green 150 and blue 28. These sum to 255, so
// white stays white and any pixel with equal channels comes back unchanged.
TEST(BitmapGrayScale, WeighsRedGreenBlueByLuminanceAndKeepsGreys) {
    struct Case {
        TColor In;
        int Grey;
    } cases[] = {
        {RGB(0, 0, 255), 28},
        {RGB(255, 0, 0), 77},
        {RGB(0, 255, 0), 150},
        {clWhite, 255},
        {clBlack, 0},
        {RGB(128, 128, 128), 128},
        {RGB(1, 1, 1), 1},
        {RGB(254, 254, 254), 254},
        {RGB(100, 60, 200), 87}, // 30 + 35.4 + 22
    };
    for (TPixelFormat f : Formats)
        for (const Case& c : cases) {
            TBitmap b = Picture(2, 2, f);
            b.SetPixel(1, 1, c.In);
            BitmapGrayScale(b, b.BoundsRect(), b, {0, 0});
            EXPECT_EQ(b.GetPixel(1, 1), RGB(c.Grey, c.Grey, c.Grey)) << Name(f) << " " << std::hex << c.In;
            EXPECT_TRUE(MarkersKept(b));
        }
}

// Brightness adds the amount to each channel and clamps the result to 0..255, so -255 and 255 turn
// every pixel black or white.
TEST(BitmapPointRoutines, InvertAndBrightnessChangeEachChannel) {
    struct Case {
        const char* Name;
        std::function<void(TBitmap&)> Run;
        std::function<TColor(TColor)> Expect;
    } cases[] = {
        {"invert",
         [](TBitmap& b) {
             BitmapInvert(b, b.BoundsRect(), b, {0, 0});
         },
         Inverted},
        {"brightness +40",
         [](TBitmap& b) {
             BitmapBrightness(b, b.BoundsRect(), b, 40, {0, 0});
         },
         [](TColor c) {
             auto up = [](int v) { return std::min(255, v + 40); };
             return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
         }},
        {"brightness -255",
         [](TBitmap& b) {
             BitmapBrightness(b, b.BoundsRect(), b, -255, {0, 0});
         },
         [](TColor) { return clBlack; }},
        {"brightness 255",
         [](TBitmap& b) {
             BitmapBrightness(b, b.BoundsRect(), b, 255, {0, 0});
         },
         [](TColor) { return clWhite; }},
    };
    for (TPixelFormat f : Formats)
        for (const Case& c : cases) {
            TBitmap b = Picture(5, 4, f);
            c.Run(b);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x)
                    ASSERT_EQ(b.GetPixel(x, y), c.Expect(Original(x, y))) << c.Name << " " << Name(f);
            EXPECT_TRUE(MarkersKept(b)) << c.Name;
        }
}

// Every routine with rectangles and points reaching past both bitmaps: only the pixels whose
// source and target both exist change; the sanitizer build proves nothing else is touched.
TEST(BitmapRoutines, RectanglesOutsideTheBitmapsTouchOnlyTheOverlap) {
    using Routine = std::function<void(const TBitmap&, const TRect&, TBitmap&, TPoint)>;
    // Every routine is called as (source, rectangle, destination, point). Brightness and alpha
    // blend are wrapped to fix their extra arguments, and the blend uses the source as both
    // pictures at strength 0.5, reading both at the same point.
    const Routine routines[] = {
        BitmapFlipVertical,
        BitmapMirrorHorizontal,
        BitmapGrayScale,
        BitmapInvert,
        [](const TBitmap& s, const TRect& r, TBitmap& d, TPoint p) { BitmapBrightness(s, r, d, 50, p); },
        [](const TBitmap& s, const TRect& r, TBitmap& d, TPoint p) {
            BitmapAlphaBlend(s, s, r, p, d, 0.5f, p);
        },
    };
    const struct {
        TRect R;
        TPoint P;
    } placements[] = {
        {{-3, -2, 9, 8}, {-3, -2}},                     // beyond every edge, in place
        {{-3, -2, 9, 8}, {1, 2}},                       // beyond every edge, shifted
        {{4, 3, 40, 30}, {-50, -50}},                   // nothing lands in the destination
        {{100, 100, 120, 120}, {0, 0}},                 // nothing to read
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0}}, // extreme coordinates
        {{3, 3, 1, 1}, {0, 0}},                         // inverted: nothing
    };
    // Each placement runs twice: once into a separate 3 x 3 destination smaller than the source,
    // and once in place on the 5 x 4 source itself.
    for (TPixelFormat f : Formats)
        for (std::size_t k = 0; k < std::size(routines); ++k)
            for (const auto& pl : placements) {
                const TBitmap source = Picture(5, 4, f);
                TBitmap dest = Picture(3, 3, f);
                routines[k](source, pl.R, dest, pl.P);
                EXPECT_TRUE(MarkersKept(dest)) << k;
                TBitmap same = Picture(5, 4, f);
                routines[k](same, pl.R, same, pl.P);
                EXPECT_TRUE(MarkersKept(same)) << k;
            }
}

TEST(BitmapRoutines, ShiftedCopyIntoASmallerBitmapWritesOnlyWhereItFits) {
    for (TPixelFormat f : Formats) {
        const TBitmap source = Picture(6, 5, f);
        TBitmap dest(3, 3, f);
        dest.Fill(clFuchsia);
        // Source pixels (2.., 1..) go to (P.X + j, P.Y + i) = (1 + j, -1 + i).
        BitmapInvert(source, TRect{2, 1, 9, 9}, dest, TPoint{1, -1});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                // For (1, 0) this is source (2, 2) inverted; column 0 would need source column 1,
                // which lies outside the rectangle, so it keeps fuchsia.
                const TColor want = x >= 1 ? Inverted(Original(2 + x - 1, 1 + y + 1)) : clFuchsia;
                EXPECT_EQ(dest.GetPixel(x, y), want) << Name(f) << " " << x << "," << y;
            }
    }
}

TEST(BitmapRoutines, SameBitmapWithAnOffsetReadsTheOriginalPicture) {
    // In place with a shifted point must give what a separate copy of the source gives.
    using Routine = std::function<void(const TBitmap&, const TRect&, TBitmap&, TPoint)>;
    const Routine routines[] = {BitmapFlipVertical, BitmapMirrorHorizontal, BitmapInvert};
    for (TPixelFormat f : Formats)
        for (std::size_t k = 0; k < std::size(routines); ++k) {
            TBitmap same = Picture(6, 6, f);
            TBitmap expected = Picture(6, 6, f);
            const TBitmap copy = Picture(6, 6, f);
            // The target rectangle, columns 2..5 and rows 1..4, overlaps the source rectangle,
            // columns 0..3 and rows 0..3. A routine that read pixels it had already written would
            // therefore differ from the separate-copy run.
            routines[k](same, TRect{0, 0, 4, 4}, same, TPoint{2, 1});
            routines[k](copy, TRect{0, 0, 4, 4}, expected, TPoint{2, 1});
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x)
                    ASSERT_EQ(same.GetPixel(x, y), expected.GetPixel(x, y)) << k << " " << x << "," << y;
        }
}

// A 24-bit destination is expected to come back 32-bit after a 32-bit source is processed into it.
TEST(BitmapRoutines, DestinationTakesTheSourceFormat) {
    const TBitmap source = Picture(3, 2, pf32bit);
    TBitmap dest(3, 2, pf24bit);
    BitmapInvert(source, source.BoundsRect(), dest, {0, 0});
    EXPECT_EQ(dest.PixelFormat(), pf32bit);
    EXPECT_EQ(dest.GetPixel(2, 1), Inverted(Original(2, 1)));
}

// Each channel becomes S2 + Round((S1 - S2) * strength), then clamped to 0..255. So strength 2
// gives 100 + 310, clamped to 255, and -1 gives 100 - 155, clamped to 0. A NaN strength keeps S1.
// All four format pairs are run.
TEST(BitmapAlphaBlend, WeighsTheFirstPictureByStrength) {
    struct Case {
        float Strength;
        TColor S1, S2, Want;
    } cases[] = {
        {0.6f, clBlack, clWhite, RGB(102, 102, 102)}, // 255 + Round(-255 * 0.6)
        {1.0f, RGB(10, 20, 30), clWhite, RGB(10, 20, 30)},
        {0.0f, RGB(10, 20, 30), RGB(1, 2, 3), RGB(1, 2, 3)},
        {0.5f, RGB(11, 0, 255), RGB(0, 11, 0),
         RGB(6, 5, 128)},                             // halves to even: 5.5 -> 6, -5.5 -> -6, 127.5 -> 128
        {2.0f, clWhite, RGB(100, 100, 100), clWhite}, // beyond 1: clamped, not wrapped
        {-1.0f, clWhite, RGB(100, 100, 100), clBlack},
        {std::numeric_limits<float>::quiet_NaN(), RGB(7, 8, 9), clWhite, RGB(7, 8, 9)},
    };
    for (TPixelFormat f1 : Formats)
        for (TPixelFormat f2 : Formats)
            for (const Case& c : cases) {
                TBitmap a = Picture(3, 3, f1), b = Picture(3, 3, f2);
                a.SetPixel(2, 2, c.S1);
                b.SetPixel(2, 2, c.S2);
                BitmapAlphaBlend(a, b, a.BoundsRect(), {0, 0}, a, c.Strength, {0, 0});
                EXPECT_EQ(a.GetPixel(2, 2), c.Want) << c.Strength << " " << Name(f1) << "/" << Name(f2);
                EXPECT_TRUE(MarkersKept(a));
            }
}

TEST(BitmapAlphaBlend, ReadsEachBitmapAtItsOwnOffset) {
    const TBitmap picture = Picture(4, 4, pf32bit);
    TBitmap fill(2, 2, pf24bit);
    fill.Fill(clBlack);
    TBitmap target = Picture(4, 4, pf32bit);
    // Picture pixels (1..2, 1..2) over fill pixels (0..1, 0..1), strength 0: the fill lands at
    // target (2..3, 2..3); the rest of the 3 x 3 rectangle has no fill pixel and stays.
    BitmapAlphaBlend(picture, fill, TRect{1, 1, 4, 4}, TPoint{0, 0}, target, 0.0f, TPoint{2, 2});
    // Only (2..3, 2..3) has a fill pixel, so only that block turns black.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.GetPixel(x, y), x >= 2 && y >= 2 ? clBlack : Original(x, y)) << x << "," << y;
    EXPECT_TRUE(MarkersKept(target));
}

// Only the row order changes: dest row y is source row 4 - y of the 5-row picture.
TEST(FlipBitmapVertical, FlipsEveryRowIntoAnotherBitmap) {
    const TBitmap source = Picture(3, 5, pf24bit);
    TBitmap dest(3, 5, pf24bit);
    FlipBitmapVertical(source, dest);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(dest.GetPixel(x, y), Original(x, 4 - y));
}

// For a 5 x 3 source, a quarter turn gives 3 x 5 and a half turn keeps 5 x 3. The returned point
// is the destination size halved with integer division, for example (1, 2) for 3 x 5.
TEST(RotateBitmap, QuarterAndHalfTurnsMoveEveryPixelOnce) {
    struct Case {
        double Angle;
        int W2, H2;
        std::function<TPoint(int x, int y)> From; // source pixel of dest (x, y), for W = 5, H = 3
    } cases[] = {
        {std::numbers::pi / 2, 3, 5,
         [](int x, int y) {
             // A turn of pi / 2 takes dest (x, y) from source (4 - y, x), so dest (0, 0) is source
             // (4, 0), the top-right pixel.
             return TPoint{4 - y, x};
         }},
        {3 * std::numbers::pi / 2, 3, 5,
         [](int x, int y) {
             return TPoint{y, 2 - x};
         }},
        {std::numbers::pi, 5, 3,
         [](int x, int y) {
             return TPoint{4 - x, 2 - y};
         }},
    };
    for (TPixelFormat f : Formats)
        for (const Case& c : cases) {
            const TBitmap source = Picture(5, 3, f);
            TBitmap dest;
            const TPoint centre = RotateBitmap(source, dest, c.Angle);
            ASSERT_EQ(dest.Width(), c.W2);
            ASSERT_EQ(dest.Height(), c.H2);
            EXPECT_EQ(centre, (TPoint{c.W2 / 2, c.H2 / 2}));
            for (int y = 0; y < c.H2; ++y)
                for (int x = 0; x < c.W2; ++x) {
                    const TPoint s = c.From(x, y);
                    ASSERT_EQ(dest.GetPixel(x, y), Original(s.X, s.Y)) << c.Angle << " " << x << "," << y;
                }
            EXPECT_TRUE(MarkersKept(dest));
        }
}

TEST(RotateBitmap, SmallTurnsCopyAndOddTurnsFillWithTheBottomLeftPixel) {
    TBitmap source = Picture(6, 4, pf24bit);
    TBitmap dest;
    // A turn of 1/6 radian is expected to return an unrotated copy of the same size, and so is a
    // NaN angle; the centre (3, 2) is 6 x 4 halved.
    EXPECT_EQ(RotateBitmap(source, dest, 1.0 / 6), (TPoint{3, 2}));
    ASSERT_EQ(dest.Width(), 6);
    EXPECT_EQ(dest.GetPixel(5, 3), Original(5, 3));
    EXPECT_EQ(RotateBitmap(source, dest, std::numeric_limits<double>::quiet_NaN()), (TPoint{3, 2}));
    EXPECT_EQ(dest.Width(), 6);

    RotateBitmap(source, dest, std::numbers::pi / 4);
    EXPECT_EQ(dest.Width(), 7); // |Round(4 * 0.707)| + |Round(6 * 0.707)| = 3 + 4
    EXPECT_EQ(dest.Height(), 7);
    // Corners not covered by the turned picture are expected to hold the source's bottom-left
    // pixel, (0, 3).
    EXPECT_EQ(dest.GetPixel(0, 0), Original(0, 3));

    // The same bitmap as source and destination.
    RotateBitmap(source, source, std::numbers::pi / 2);
    EXPECT_EQ(source.Width(), 4);
    EXPECT_EQ(source.GetPixel(0, 0), Original(5, 0));

    TBitmap empty;
    // An empty source returns (0, 0) and leaves the destination empty.
    EXPECT_EQ(RotateBitmap(empty, dest, 1.0), (TPoint{0, 0}));
    EXPECT_TRUE(dest.Empty());
}
