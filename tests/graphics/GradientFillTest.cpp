/*
 * Checks how PaintGradientBands and FillGradient cover a rectangle with colour bands in each
 * gradient style. It tests exact band pictures for the rectangular styles, full coverage for every
 * style, and overhang of the diagonal and elliptic styles unless gfClip is set. It also checks
 * that the buffered and clipped paths give equal output. Most tests paint onto a bitmap filled
 * with Bg and read it back, either as a character picture through Art and Legend or pixel by
 * pixel, with InkOutside checking that nothing outside a given rectangle changed.
 */
#include "graphics/NuvGraphUtils.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

namespace {

// A background no case paints, so any pixel still equal to Bg was untouched.
constexpr TColor Bg = RGB(1, 2, 3);
constexpr TColor ColA = RGB(255, 0, 0);
constexpr TColor ColB = RGB(0, 255, 0);
constexpr TColor ColC = RGB(0, 0, 255);
constexpr TColor ColD = RGB(255, 255, 0);
// The character for each colour in the pictures Art returns.
const TLegend Legend{{Bg, '.'},   {ColA, 'A'},    {ColB, 'B'},   {ColC, 'C'},
                     {ColD, 'D'}, {clWhite, 'W'}, {clBlack, 'K'}};

// Every gradient style, for the tests that loop over all of them.
constexpr std::array<TNuvGradientStyle, 10> AllStyles{
    gstHorizontal, gstVertical,   gstSquare,      gstElliptic,        gstTopLeft,
    gstTopRight,   gstBottomLeft, gstBottomRight, gstTopLeftDiagonal, gstTopRightDiagonal};

// Style name for failure messages.
std::string StyleName(TNuvGradientStyle s) {
    return std::string(NuvEnumValueName(s));
}

} // namespace

// Band geometry of the styles whose bands are rectangles, drawn out by hand from the band rules
// (sx(k) = MulDiv(k, W, N), sy(k) = MulDiv(k, H, N)); each picture has a margin of background.
TEST(GradientFill, RectangularStylesPaintTheirBandsExactly) {
    // The bitmap is W by H, and R is the rectangle painted with the bands in List.
    struct Case {
        TNuvGradientStyle Style;
        TRect R;
        int W, H;
        TNuvColorList List;
        TNuvGradientFlags Flags;
        const char* Expected;
    } cases[] = {
        // W = 10, N = 4: 2.5 rounds up to 3 and 7.5 to 8.
        {gstHorizontal, {1, 1, 11, 3}, 12, 4, {ColA, ColB, ColC, ColD}, 0, R"(
............
.AAABBCCCDD.
.AAABBCCCDD.
............)"},
        // H = 7, N = 3: rows split at 2 and 5.
        {gstVertical, {1, 1, 4, 8}, 5, 9, {ColA, ColB, ColC}, 0, R"(
.....
.AAA.
.AAA.
.BBB.
.BBB.
.BBB.
.CCC.
.CCC.
.....)"},
        // Even sizes: the outer square covers columns CX-4 .. CX+4, one past the rectangle.
        {gstSquare, {1, 1, 9, 7}, 11, 9, {ColA, ColB}, 0, R"(
...........
.BBBBBBBBB.
.BBBBBBBBB.
.BBAAAAABB.
.BBAAAAABB.
.BBAAAAABB.
.BBBBBBBBB.
.BBBBBBBBB.
...........)"},
        {gstSquare, {1, 1, 9, 7}, 11, 9, {ColA, ColB}, gfClip, R"(
...........
.BBBBBBBB..
.BBBBBBBB..
.BBAAAAAB..
.BBAAAAAB..
.BBAAAAAB..
.BBBBBBBB..
...........
...........)"},
        {gstTopLeft, {1, 1, 7, 5}, 8, 6, {ColA, ColB, ColC}, 0, R"(
........
.AABBCC.
.BBBBCC.
.BBBBCC.
.CCCCCC.
........)"},
        {gstTopRight, {1, 1, 7, 5}, 8, 6, {ColA, ColB, ColC}, 0, R"(
........
.CCBBAA.
.CCBBBB.
.CCBBBB.
.CCCCCC.
........)"},
        {gstBottomLeft, {1, 1, 7, 5}, 8, 6, {ColA, ColB, ColC}, 0, R"(
........
.CCCCCC.
.BBBBCC.
.BBBBCC.
.AABBCC.
........)"},
        {gstBottomRight, {1, 1, 7, 5}, 8, 6, {ColA, ColB, ColC}, 0, R"(
........
.CCCCCC.
.CCBBBB.
.CCBBBB.
.CCBBAA.
........)"},
        // A corner style with one band is a plain fill in the start colour.
        {gstTopLeft, {1, 1, 4, 3}, 5, 4, {ColA}, 0, R"(
.....
.AAA.
.AAA.
.....)"},
        // Width 1: only band 1 has sx(1) = 0 and sx(2) = 1.
        {gstHorizontal, {1, 1, 2, 3}, 3, 4, {ColA, ColB, ColC, ColD}, 0, R"(
...
.B.
.B.
...)"},
    };
    for (const auto& c : cases) {
        for (bool dcForm : {true, false}) {
            // Each case is painted through the device-context form and through the canvas form,
            // and both must give the same picture.
            TBitmap bmp = MakeBitmap(c.W, c.H, Bg, pf32bit);
            if (dcForm)
                PaintGradientBands(bmp.Canvas().Handle(), c.R, c.Style, 0, c.Flags, nullptr, c.List);
            else
                PaintGradientBands(bmp.Canvas(), c.R, c.Style, 0, c.Flags, nullptr, c.List);
            EXPECT_EQ(Art(bmp, Legend), c.Expected)
                << StyleName(c.Style) << (dcForm ? " (device context)" : " (canvas)") << " flags " << c.Flags;
        }
    }
}

// Tall stripes are painted in passes of rows; every row must come out the same, also where a
// clip starts and ends between passes.
TEST(GradientFill, TallHorizontalStripesMatchOnEveryRow) {
    const std::string row = ".AAABBCCCDD.";
    // Once over the full height, and once with a clip from row 20 to 50 whose edges both fall
    // inside the painted rows 1 to 70.
    for (const TRect clip : {TRect{0, 0, 12, 80}, TRect{0, 20, 12, 50}}) {
        TBitmap bmp = MakeBitmap(12, 80, Bg, pf32bit);
        bmp.Canvas().IntersectClipRect(clip);
        PaintGradientBands(bmp.Canvas(), {1, 1, 11, 71}, gstHorizontal, 0, 0, nullptr,
                           {ColA, ColB, ColC, ColD});
        const std::string picture = Art(bmp, Legend);
        for (int y = 0; y < 80; ++y) {
            // Art's text has one character before row 0, and each 12-pixel row is followed by a
            // separator, so row y starts at 1 + y * 13.
            const std::string got = picture.substr(std::size_t(1 + y * 13), 12);
            // Only rows inside both the rectangle (rows 1 to 70) and the clip get the stripes; all
            // other rows stay background.
            const bool painted = y >= 1 && y < 71 && y >= clip.Top && y < clip.Bottom;
            EXPECT_EQ(got, painted ? row : std::string(12, '.')) << "row " << y << " clip top " << clip.Top;
        }
    }
}

TEST(GradientFill, FillGradientInterpolatesWithMulDivRounding) {
    // Black to white in 3 bands: the middle band is MulDiv(1, 255, 2) = 127.5, rounded up.
    TBitmap bmp = MakeBitmap(3, 8, Bg, pf32bit);
    // Rows 1 to 6, three bands of two rows each.
    FillGradient(bmp.Canvas().Handle(), {1, 1, 2, 7}, clBlack, 0, 0, gstVertical, 3, clWhite);
    const TColor expected[] = {Bg,      clBlack, clBlack, RGB(128, 128, 128), RGB(128, 128, 128),
                               clWhite, clWhite, Bg};
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(bmp.GetPixel(1, y), expected[y]) << "row " << y;
        EXPECT_EQ(bmp.GetPixel(0, y), Bg);
        EXPECT_EQ(bmp.GetPixel(2, y), Bg);
    }
}

TEST(GradientFill, EqualColoursPaintOneSolidFillAndNoneEndsPaintWhite) {
    TBitmap same = MakeBitmap(8, 8, Bg, pf32bit);
    // Five bands between identical colours must look exactly like one FillRect in that colour,
    // right up to the last column.
    FillGradient(same.Canvas(), {0, 0, 8, 8}, clTeal, 0, 0, gstSquare, 5, clTeal);
    TBitmap solid = MakeBitmap(8, 8, Bg, pf32bit);
    solid.Canvas().FillRect({0, 0, 8, 8}, clTeal);
    EXPECT_EQ(Art(same, {{clTeal, 'T'}}), Art(solid, {{clTeal, 'T'}}));
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(same.GetPixel(7, y), clTeal);

    // clNone at either end of the gradient is painted as white.
    TBitmap none = MakeBitmap(1, 4, Bg, pf32bit);
    FillGradient(none.Canvas(), {0, 0, 1, 4}, clNone, 0, 0, gstVertical, 2, clNavy);
    EXPECT_EQ(none.GetPixel(0, 0), clWhite);
    EXPECT_EQ(none.GetPixel(0, 3), clNavy);
    FillGradient(none.Canvas(), {0, 0, 1, 4}, clNavy, 0, 0, gstVertical, 2, clNone);
    EXPECT_EQ(none.GetPixel(0, 0), clNavy);
    EXPECT_EQ(none.GetPixel(0, 3), clWhite);
}

TEST(GradientFill, NothingToPaintLeavesTheTargetUntouched) {
    struct Case {
        TRect R;
        int Count;
    } cases[] = {
        {{2, 2, 2, 6}, 4}, {{2, 6, 6, 2}, 4}, {{5, 2, 2, 6}, 4}, {{1, 1, 7, 7}, 0}, {{5, 2, 2, 6}, -5}};
    for (const auto& c : cases)
        for (TNuvGradientStyle style : AllStyles) {
            TBitmap bmp = MakeBitmap(8, 8, Bg, pf32bit);
            FillGradient(bmp.Canvas(), c.R, clRed, 0, gfBuffered, style, c.Count, clBlue);
            FillGradient(bmp.Canvas().Handle(), c.R, clRed, 0, gfClip, style, c.Count, clBlue);
            EXPECT_FALSE(InkOutside(bmp, {}, Bg)) << StyleName(style) << " count " << c.Count;
        }
    TBitmap bmp = MakeBitmap(4, 4, Bg, pf32bit);
    // An empty colour list, or a null device context with a non-empty list, paints nothing as
    // well.
    PaintGradientBands(bmp.Canvas(), {0, 0, 4, 4}, gstVertical, 0, 0, nullptr, {});
    PaintGradientBands(static_cast<HDC>(nullptr), {0, 0, 4, 4}, gstVertical, 0, 0, nullptr, {ColA});
    EXPECT_FALSE(InkOutside(bmp, {}, Bg));
}

TEST(GradientFill, CountsAboveTheSixteenBitRangeSaturateInsteadOfWrapping) {
    // 65539 would wrap to 3 bands; saturated it is 65535 bands, one distinct shade per row.
    TBitmap bmp = MakeBitmap(1, 6, Bg, pf32bit);
    // With 65535 bands over six rows, each row falls in a different band.
    FillGradient(bmp.Canvas(), {0, 0, 1, 6}, clBlack, 0, 0, gstVertical, 65539, clWhite);
    std::set<TColor> shades;
    for (int y = 0; y < 6; ++y) {
        shades.insert(bmp.GetPixel(0, y));
        if (y > 0) {
            // Red rises from black towards white row by row, so every row's shade is strictly
            // lighter than the one above it.
            EXPECT_GT(GetRValue(bmp.GetPixel(0, y)), GetRValue(bmp.GetPixel(0, y - 1))) << y;
        }
    }
    EXPECT_EQ(shades.size(), 6u);
}

TEST(GradientFill, NegativeCountsPaintTheFinestGradientLikeCountsAboveTheRange) {
    // 65535 bands over 2 columns: sx(k) = MulDiv(k, 2, 65535) reaches 1 at k = 16384 and 2 at
    // k = 49152, so column 0 is band 16383 alone and column 1 band 49151 alone. Their shades are
    // MulDiv(16383, 255, 65534) = 63.75 -> 64 and MulDiv(49151, 255, 65534) = 191.25 -> 191.
    for (int count : {-1, -2, -65536, INT_MIN, 65535, 70000}) {
        // 65535 and 70000 in the list give the reference picture that every negative count must
        // equal.
        TBitmap bmp = MakeBitmap(4, 3, Bg, pf32bit);
        FillGradient(bmp.Canvas().Handle(), {1, 1, 3, 2}, clBlack, 0, 0, gstHorizontal, count, clWhite);
        EXPECT_EQ(Art(bmp, {{Bg, '.'}, {RGB(64, 64, 64), 'L'}, {RGB(191, 191, 191), 'H'}}), Rows("....", ".LH.", "...."))
            << "count " << count;
    }
}

// Whatever the size, no pixel of the rectangle keeps what was there before: the outer band
// reaches every corner (the ellipse and the top-right slant alone would leave some uncovered).
TEST(GradientFill, EveryStyleCoversItsWholeRectangle) {
    // Every style, both forms and every size from 1 by 1 to 24 by 24, with a two-pixel margin
    // around the rectangle.
    for (TNuvGradientStyle style : AllStyles)
        for (bool dcForm : {true, false})
            for (int w = 1; w <= 24; ++w)
                for (int h = 1; h <= 24; ++h) {
                    TBitmap bmp = MakeBitmap(w + 4, h + 4, Bg, pf32bit);
                    const TRect r{2, 2, 2 + w, 2 + h};
                    const TNuvColorList list{ColA, ColB, ColC};
                    if (dcForm)
                        PaintGradientBands(bmp.Canvas().Handle(), r, style, 0, gfClip, nullptr, list);
                    else
                        PaintGradientBands(bmp.Canvas(), r, style, 0, gfClip, nullptr, list);
                    for (int y = r.Top; y < r.Bottom; ++y)
                        for (int x = r.Left; x < r.Right; ++x)
                            ASSERT_NE(bmp.GetPixel(x, y), Bg)
                                << StyleName(style) << (dcForm ? " dc " : " canvas ") << w << "x" << h
                                << " at " << x << "," << y;
                }
}

TEST(GradientFill, DiagonalBandsOverhangUnlessClipped) {
    // wide is 12 by 9 and tall is 6 by 12, so each slant meets a long side and a short side.
    const TRect wide{6, 4, 18, 13}, tall{6, 4, 12, 16};
    struct Case {
        TNuvGradientStyle Style;
        TRect R;
        // Anchor is the corner painted in the start colour and FarCorner the opposite corner in
        // the end colour. Overhang is the pixel just outside the rectangle beside FarCorner, in
        // the same row.
        TPoint Anchor, FarCorner, Overhang;
    } cases[] = {
        {gstTopLeftDiagonal, wide, {6, 4}, {17, 12}, {5, 12}},
        {gstTopRightDiagonal, wide, {17, 4}, {6, 12}, {18, 12}},
        {gstTopLeftDiagonal, tall, {6, 4}, {11, 15}, {5, 15}},
        {gstTopRightDiagonal, tall, {11, 4}, {6, 15}, {12, 15}},
    };
    for (const auto& c : cases) {
        const std::string what = StyleName(c.Style) + (c.R == tall ? " tall" : " wide");
        TBitmap open = MakeBitmap(24, 20, Bg, pf32bit);
        FillGradient(open.Canvas(), c.R, ColA, 0, 0, c.Style, 3, ColC);
        EXPECT_EQ(open.GetPixel(c.Anchor.X, c.Anchor.Y), ColA) << what;
        EXPECT_EQ(open.GetPixel(c.FarCorner.X, c.FarCorner.Y), ColC) << what;
        EXPECT_NE(open.GetPixel(c.Overhang.X, c.Overhang.Y), Bg) << what;

        // With gfClip the same call must leave no ink outside R, match the unclipped painting
        // pixel for pixel inside it, and leave the canvas without a clip.
        TBitmap clipped = MakeBitmap(24, 20, Bg, pf32bit);
        FillGradient(clipped.Canvas(), c.R, ColA, 0, gfClip, c.Style, 3, ColC);
        EXPECT_FALSE(InkOutside(clipped, c.R, Bg)) << what;
        for (int y = c.R.Top; y < c.R.Bottom; ++y)
            for (int x = c.R.Left; x < c.R.Right; ++x)
                ASSERT_EQ(clipped.GetPixel(x, y), open.GetPixel(x, y)) << what << " " << x << "," << y;
        EXPECT_FALSE(clipped.Canvas().HasClipping());
    }
}

TEST(GradientFill, EllipticCentreHasStartColourCornersEndColourAndClipStopsOverhang) {
    const TRect r{5, 5, 25, 25};
    for (bool dcForm : {true, false}) {
        TBitmap open = MakeBitmap(30, 30, Bg, pf32bit);
        TBitmap clipped = MakeBitmap(30, 30, Bg, pf32bit);
        auto paint = [&](TBitmap& b, TNuvGradientFlags f) {
            if (dcForm)
                FillGradient(b.Canvas().Handle(), r, ColA, 0, f, gstElliptic, 4, ColC);
            else
                FillGradient(b.Canvas(), r, ColA, 0, f, gstElliptic, 4, ColC);
        };
        paint(open, 0);
        paint(clipped, gfClip);
        // The centre pixel lies in the innermost band, which is painted in the start colour.
        EXPECT_EQ(open.GetPixel(15, 15), ColA);
        // With four bands the four corners fall in the outermost band, painted in the end colour.
        for (TPoint p : {TPoint{5, 5}, TPoint{24, 5}, TPoint{5, 24}, TPoint{24, 24}})
            EXPECT_EQ(clipped.GetPixel(p.X, p.Y), ColC) << p.X << "," << p.Y << (dcForm ? " dc" : " canvas");
        // The outer ellipse is larger than the rectangle (its half-axes are W / 1.4).
        EXPECT_NE(open.GetPixel(4, 15), Bg);
        EXPECT_FALSE(InkOutside(clipped, r, Bg));
    }
}

TEST(GradientFill, CanvasFormSizesEllipsesFromOneMorePixel) {
    // W = H = 4, one band: the device-context form's half-axis is round(4 / 1.4) = 3, the
    // canvas form's round(5 / 1.4) = 4, so only the canvas form reaches outside the box
    // (CX - 3, CY - 3)-(CX + 3, CY + 3).
    const TRect r{6, 6, 10, 10};
    // The centre of r is (8, 8), and this box spans three pixels each way from it.
    const TRect dcBox{8 - 3, 8 - 3, 8 + 3, 8 + 3};
    TBitmap dc = MakeBitmap(16, 16, Bg, pf32bit);
    PaintGradientBands(dc.Canvas().Handle(), r, gstElliptic, 0, 0, nullptr, {ColA});
    TBitmap canvas = MakeBitmap(16, 16, Bg, pf32bit);
    PaintGradientBands(canvas.Canvas(), r, gstElliptic, 0, 0, nullptr, {ColA});
    EXPECT_EQ(dc.GetPixel(8, 8), ColA);
    EXPECT_FALSE(InkOutside(dc, dcBox, Bg));
    EXPECT_TRUE(InkOutside(canvas, dcBox, Bg));
}

// gfClip must leave the canvas as it was: no clip when there was none, the same clip when there
// was one, the pen and brush unchanged, and no saved state left behind.
TEST(GradientFill, ClipFlagRestoresTheTargetsClippingAndState) {
    for (TNuvGradientStyle style : AllStyles) {
        // Unclipped before: unclipped after.
        TBitmap bmp = MakeBitmap(20, 20, Bg, pf32bit);
        TCanvas& c = bmp.Canvas();
        c.Pen().Color = clFuchsia;
        c.Brush().Color = clOlive;
        FillGradient(c, {4, 4, 12, 12}, ColA, 0, gfClip, style, 4, ColC);
        EXPECT_FALSE(c.HasClipping()) << StyleName(style);
        EXPECT_EQ(c.Pen().Color, clFuchsia) << StyleName(style);
        EXPECT_EQ(c.Pen().Style, psSolid) << StyleName(style);
        EXPECT_EQ(c.Brush().Color, clOlive) << StyleName(style);

        // Clipped before: the same clip after, and the painting stayed inside it.
        TBitmap inner = MakeBitmap(20, 20, Bg, pf32bit);
        TCanvas& ic = inner.Canvas();
        const TRect clip{6, 2, 20, 10};
        // A clip from x 6 to 20 and y 2 to 10, which overlaps the painted rectangle 4 to 12 in
        // both directions.
        ic.IntersectClipRect(clip);
        FillGradient(ic, {4, 4, 12, 12}, ColA, 0, gfClip, style, 4, ColC);
        EXPECT_TRUE(ic.HasClipping()) << StyleName(style);
        EXPECT_EQ(ic.ClipBox(), clip) << StyleName(style);
        EXPECT_FALSE(InkOutside(inner, clip.Intersected({4, 4, 12, 12}), Bg)) << StyleName(style);
        EXPECT_EQ(ic.SaveDepth(), 0);
    }
}

TEST(GradientFill, RegionOffsetMovesTheClipRectangle) {
    // x offset +2 in the low word, y offset -1 in the high word.
    const auto offset = std::int32_t((std::uint32_t(std::uint16_t(-1)) << 16) | 2u);
    // The offset packs 2 into the low 16 bits and 0xFFFF (-1) into the high 16 bits. It moves the
    // clip from the painted rectangle {1, 1, 11, 3} to {3, 0, 13, 2}, which leaves only row 1,
    // from column 3 on, painted.
    TBitmap bmp = MakeBitmap(12, 4, Bg, pf32bit);
    PaintGradientBands(bmp.Canvas(), {1, 1, 11, 3}, gstHorizontal, offset, gfClip, nullptr,
                       {ColA, ColB, ColC, ColD});
    EXPECT_EQ(Art(bmp, Legend), R"(
............
...ABBCCCDD.
............
............)");
}

TEST(GradientFill, BufferedPaintsWhatClippedPaintsForEveryStyle) {
    // Inside the surface, and reaching past its right and bottom edges.
    for (const TRect r : {TRect{3, 2, 14, 11}, TRect{5, 4, 31, 23}})
        for (TNuvGradientStyle style : AllStyles) {
            TBitmap clipped = MakeBitmap(18, 14, Bg, pf32bit);
            FillGradient(clipped.Canvas(), r, ColA, 0, gfClip, style, 5, ColC);
            // Only the part of r inside the bitmap can be compared; the second rectangle reaches
            // past both the right and bottom edges.
            const TRect shown = r.Intersected(clipped.BoundsRect());
            // Buffered painting, with or without gfClip, must match the clipped painting, stay
            // inside r and leave no clip on the canvas.
            for (TNuvGradientFlags flags :
                 {TNuvGradientFlags(gfBuffered), TNuvGradientFlags(gfBuffered | gfClip)}) {
                TBitmap buffered = MakeBitmap(18, 14, Bg, pf32bit);
                FillGradient(buffered.Canvas(), r, ColA, 0, flags, style, 5, ColC);
                EXPECT_FALSE(InkOutside(buffered, r, Bg)) << StyleName(style);
                for (int y = shown.Top; y < shown.Bottom; ++y)
                    for (int x = shown.Left; x < shown.Right; ++x)
                        ASSERT_EQ(buffered.GetPixel(x, y), clipped.GetPixel(x, y))
                            << StyleName(style) << " " << x << "," << y;
                EXPECT_FALSE(buffered.Canvas().HasClipping());
            }
        }
}

TEST(GradientFill, HugeRectanglesPaintOnlyWhatShows) {
    // 2e8 pixels wide and high in 4 bands: the surface lies 1e8 pixels in, in band 2.
    const TRect huge{-100000000, -100000000, 100000000, 100000000};
    // Each side is 2e8 pixels in four bands of 5e7, so the bitmap, 1e8 pixels from the left and
    // top, lies in band index 2 (ColC) for plain, clipped and buffered painting alike.
    for (TNuvGradientStyle style : {gstVertical, gstHorizontal})
        for (TNuvGradientFlags flags : {TNuvGradientFlags(0), gfClip, gfBuffered}) {
            TBitmap bmp = MakeBitmap(6, 5, Bg, pf32bit);
            PaintGradientBands(bmp.Canvas(), huge, style, 0, flags, nullptr, {ColA, ColB, ColC, ColD});
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x)
                    ASSERT_EQ(bmp.GetPixel(x, y), ColC) << StyleName(style) << " flags " << flags;
        }
    // Sides too long for the band arithmetic paint nothing.
    TBitmap bmp = MakeBitmap(6, 5, Bg, pf32bit);
    // From INT_MIN to INT_MAX the width does not fit the band arithmetic, so the call must leave
    // the bitmap untouched.
    FillGradient(bmp.Canvas(), {INT_MIN, 0, INT_MAX, 5}, ColA, 0, gfBuffered, gstHorizontal, 4, ColC);
    EXPECT_FALSE(InkOutside(bmp, {}, Bg));
}

// Buffered painting copies back through the target's clip. The rectangle spans columns 1 to 8 but
// the clip ends at 5, so only columns 1 to 4 get colour.
TEST(GradientFill, BufferedCopyRespectsTheTargetsClip) {
    TBitmap bmp = MakeBitmap(10, 4, Bg, pf32bit);
    bmp.Canvas().IntersectClipRect({0, 0, 5, 4});
    FillGradient(bmp.Canvas(), {1, 1, 9, 3}, ColA, 0, gfBuffered, gstHorizontal, 1, ColA);
    EXPECT_EQ(Art(bmp, Legend), R"(
..........
.AAAA.....
.AAAA.....
..........)");
}

// gfPalette must not change any painted pixel on a 32-bit bitmap, in any style.
TEST(GradientFill, PaletteFlagChangesNoPixel) {
    for (TNuvGradientStyle style : AllStyles) {
        TBitmap plain = MakeBitmap(12, 10, Bg, pf32bit);
        FillGradient(plain.Canvas(), {1, 1, 11, 9}, clMaroon, 0, gfClip, style, 6, clAqua);
        TBitmap withPalette = MakeBitmap(12, 10, Bg, pf32bit);
        FillGradient(withPalette.Canvas(), {1, 1, 11, 9}, clMaroon, 0, gfClip | gfPalette, style, 6, clAqua);
        EXPECT_TRUE(SamePixels(withPalette, plain)) << StyleName(style);
    }
}
