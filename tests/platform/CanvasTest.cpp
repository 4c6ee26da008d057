/*
 * Checks the raster canvas pixel by pixel: solid, hatch and pattern fills, frames, inversion and
 * focus dots, single pixels, clipping, saved state, region fills and clipped lines. Each test
 * makes its own small bitmap filled with Bg, draws through its canvas and compares the result with
 * a text picture from Rows through Art and Legend, or pixel by pixel where a picture would be too
 * wide. Throughout, a device pixel is the logical point plus the canvas origin, and clip
 * rectangles given to IntersectClipRect and ExcludeClipRect are logical while SelectClipRegion and
 * DrawableRegion work in device coordinates.
 */
#include "platform/raster/Canvas.h"

#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// An unusual colour, so a pixel still showing '.' was never written by any drawing under test.
const TColor Bg = RGB(1, 2, 3);
const TLegend Legend = {{Bg, '.'},      {clRed, 'R'},   {clBlue, 'B'},
                        {clWhite, 'W'}, {clBlack, 'K'}, {clLime, 'G'}};

} // namespace

// Rect(1, 1, 4, 3) covers columns 1 to 3 and rows 1 to 2: the right and bottom edges are excluded.
TEST(CanvasFill, SolidFillCoversTheHalfOpenRectangleInBothFormats) {
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        TBitmap b = MakeBitmap(6, 4, Bg, format);
        b.Canvas().FillRect(Rect(1, 1, 4, 3), clRed);
        EXPECT_EQ(Art(b, Legend), Rows("......", //
                                       ".RRR..", //
                                       ".RRR..", //
                                       "......"))
            << "format " << format;
    }
}

TEST(CanvasFill, WideFillsCoverExactlyTheirRectangleAtEveryWidth) {
    // Widths around the fill's 16-pixel pattern and vector sizes, at odd offsets.
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        // 15, 16 and 17 straddle the 16-pixel pattern, and 33, 37 and 100 span several vectors
        // with a ragged tail; every fill starts at column 5, an odd offset.
        for (int width : {1, 15, 16, 17, 33, 37, 64, 100}) {
            TBitmap b = MakeBitmap(110, 6, Bg, format);
            // A fourth byte other than zero shows whether the fill writes only the three colour
            // bytes of each 32-bit pixel.
            if (format == pf32bit) SetAlphaBytes(b, 0x99);
            const TRect r = Rect(5, 1, 5 + width, 5);
            b.Canvas().FillRect(r, clRed);
            // Every pixel of the 110 x 6 bitmap is checked, so a write one pixel past either end
            // of a row fails here.
            for (int y = 0; y < b.Height(); ++y)
                for (int x = 0; x < b.Width(); ++x)
                    ASSERT_EQ(b.GetPixel(x, y), r.Contains(TPoint{x, y}) ? clRed : Bg)
                        << "format " << format << " width " << width << " at " << x << "," << y;
            if (format == pf32bit) {
                EXPECT_TRUE(AlphaBytesAre(b, 0x99));
            }
        }
    }
}

TEST(CanvasFill, BadRectanglesAndNoneDrawNothingAndHugeOnesAreClamped) {
    struct Case {
        const char* name;
        TRect r;
        TColor color;
        bool paints;
    } cases[] = {
        {"inverted", Rect(4, 3, 1, 1), clRed, false},
        {"zero width", Rect(2, 0, 2, 4), clRed, false},
        {"none", Rect(0, 0, 6, 4), clNone, false},
        {"huge", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), clRed, true},
        {"far away", Rect(INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX), clRed, false},
    };
    for (const Case& c : cases) {
        TBitmap b = MakeBitmap(6, 4, Bg);
        // "huge" is clamped to the whole 6 x 4 bitmap, while "far away" lies entirely to the right
        // and below it, so nothing is painted.
        b.Canvas().FillRect(c.r, c.color);
        const std::string expected = c.paints ? Rows("RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR")
                                              : Rows("......", "......", "......", "......");
        EXPECT_EQ(Art(b, Legend), expected) << c.name;
    }
    // A huge origin does not overflow either.
    TBitmap b = MakeBitmap(4, 2, Bg);
    // With device = logical + origin, Rect(INT_MIN, INT_MIN, 0, 0) maps to (-1, -1, INT_MAX,
    // INT_MAX), which covers all 4 x 2 pixels.
    b.Canvas().SetOrigin({INT_MAX, INT_MAX});
    b.Canvas().FillRect(Rect(INT_MIN, INT_MIN, 0, 0), clRed);
    EXPECT_EQ(Art(b, Legend), Rows("RRRR", "RRRR"));
}

TEST(CanvasFill, SystemColoursResolveAndTheFourthByteIsKept) {
    TBitmap b = MakeBitmap(5, 3, Bg, pf32bit);
    SetAlphaBytes(b, 0x5A);
    TCanvas& c = b.Canvas();
    c.FillRect(Rect(0, 0, 5, 3), clBtnFace);
    // The system colour clBtnFace is resolved to RGB(212, 208, 200) before it is written.
    EXPECT_EQ(b.GetPixel(4, 2), RGB(212, 208, 200));
    // Hatch fill, inversion, focus dots and an XOR ellipse each change colour bytes; only the 0x5A
    // fourth byte is checked afterwards.
    c.Brush().Style = bsDiagCross;
    c.Brush().Color = clRed;
    c.FillRect(Rect(0, 0, 5, 3));
    c.InvertRect(Rect(1, 1, 3, 3));
    c.DrawFocusRect(Rect(0, 0, 5, 3));
    c.Pen().Mode = pmXor;
    c.Pen().Color = clWhite;
    c.Ellipse(Rect(0, 0, 5, 3));
    EXPECT_TRUE(AlphaBytesAre(b, 0x5A));
}

TEST(CanvasFill, HatchBrushesAreAlignedToTheDeviceOrigin) {
    struct Case {
        TBrushStyle style;
        std::string tile; // the 8 x 8 tile, '#' = hatch line
    } cases[] = {
        {bsHorizontal, Rows("########", "........", "........", "........", "........", "........",
                            "........", "........")},
        {bsVertical, Rows("#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
                          "#.......")},
        {bsFDiagonal, Rows("#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.",
                           ".......#")},
        {bsBDiagonal, Rows(".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......",
                           "#.......")},
        {bsCross, Rows("########", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
                       "#.......")},
        {bsDiagCross, Rows("#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.",
                           "#......#")},
    };
    for (const Case& c : cases) {
        // Filled from logical (-3, -5) with the origin at (3, 5): the tile starts at device (0, 0).
        TBitmap b = MakeBitmap(8, 8, Bg);
        TCanvas& cv = b.Canvas();
        // Logical (-3, -5, 5, 3) plus origin (3, 5) is device (0, 0, 8, 8), the whole bitmap, so
        // the picture shows one tile anchored at device (0, 0).
        cv.SetOrigin({3, 5});
        cv.Brush().Style = c.style;
        cv.Brush().Color = clRed;
        cv.FillRect(Rect(-3, -5, 5, 3));
        // Hatch lines take the brush colour and the gaps the default background colour, which is
        // white.
        std::string expected = c.tile;
        for (char& ch : expected)
            if (ch != '\n') ch = ch == '#' ? 'R' : 'W';
        EXPECT_EQ(Art(b, Legend), expected) << "style " << c.style;

        // A transparent background leaves the pixels between the lines alone.
        TBitmap t = MakeBitmap(8, 8, Bg);
        t.Canvas().Brush().Style = c.style;
        t.Canvas().Brush().Color = clRed;
        // With a transparent background the gaps keep Bg, so every 'W' in the expected tile
        // becomes '.'.
        t.Canvas().SetBkMode(bkTransparent);
        t.Canvas().FillRect(Rect(0, 0, 8, 8));
        for (char& ch : expected)
            if (ch == 'W') ch = '.';
        EXPECT_EQ(Art(t, Legend), expected) << "transparent, style " << c.style;
    }
    // The background colour is the canvas's.
    TBitmap b = MakeBitmap(2, 2, Bg);
    b.Canvas().Brush().Style = bsHorizontal;
    b.Canvas().Brush().Color = clRed;
    // bsHorizontal draws row 0 as the line and row 1 as background, so the blue second row shows
    // that SetBkColor supplies the gap colour.
    b.Canvas().SetBkColor(clBlue);
    b.Canvas().FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(Art(b, Legend), Rows("RR", "BB"));
}

TEST(CanvasFill, PatternBrushTilesFromTheDeviceOriginAndClearBrushPaintsNothing) {
    // A 2 x 2 checkerboard with red at (0, 0) and (1, 1).
    auto pattern = std::make_shared<TBitmap>(2, 2);
    pattern->SetPixel(0, 0, clRed);
    pattern->SetPixel(1, 0, clBlue);
    pattern->SetPixel(0, 1, clBlue);
    pattern->SetPixel(1, 1, clRed);
    TBitmap b = MakeBitmap(5, 3, Bg);
    TCanvas& c = b.Canvas();
    c.Brush().Bitmap = pattern;
    // The fill starts at device x 1, which is pattern column 1, so row 0 begins with blue: the
    // pattern follows device coordinates, not the rectangle's left edge.
    c.FillRect(Rect(1, 0, 4, 3));
    EXPECT_EQ(Art(b, Legend), Rows(".BRB.", //
                                   ".RBR.", //
                                   ".BRB."));
    // Neither a clear brush nor a solid brush of clNone writes anything, so pixel (0, 0) keeps Bg.
    c.Brush().Bitmap.reset();
    c.Brush().Style = bsClear;
    c.Brush().Color = clLime;
    c.FillRect(Rect(0, 0, 5, 3));
    c.Brush().Style = bsSolid;
    c.Brush().Color = clNone;
    c.FillRect(Rect(0, 0, 5, 3));
    EXPECT_EQ(b.GetPixel(0, 0), Bg);
}

TEST(CanvasFill, FrameInvertAndFocusRectangles) {
    TBitmap b = MakeBitmap(7, 5, Bg);
    TCanvas& c = b.Canvas();
    c.Brush().Color = clRed;
    // The frame is one pixel wide in the brush colour and its interior is untouched.
    c.FrameRect(Rect(1, 1, 6, 4));
    EXPECT_EQ(Art(b, Legend), Rows(".......", //
                                   ".RRRRR.", //
                                   ".R...R.", //
                                   ".RRRRR.", //
                                   "......."));

    TBitmap w = MakeBitmap(7, 5, clWhite);
    // Inverting white gives black, shown as 'K'.
    w.Canvas().InvertRect(Rect(2, 1, 4, 3));
    EXPECT_EQ(Art(w, Legend), Rows("WWWWWWW", "WWKKWWW", "WWKKWWW", "WWWWWWW", "WWWWWWW"));

    // Dots on every other pixel of the frame, starting with the top-left corner.
    TBitmap f = MakeBitmap(7, 5, clWhite);
    // A dot falls where (x - Left) + (y - Top) is even: (1, 0), (3, 0), (5, 0), then (6, 1), (6,
    // 3) on the right and (1, 2), (1, 4) on the left.
    f.Canvas().DrawFocusRect(Rect(1, 0, 7, 5));
    EXPECT_EQ(Art(f, Legend), Rows("WKWKWKW", //
                                   "WWWWWWK", //
                                   "WKWWWWW", //
                                   "WWWWWWK", //
                                   "WKWKWKW"));
    // Drawing the same focus rectangle again inverts the same dots back, leaving all white.
    f.Canvas().DrawFocusRect(Rect(1, 0, 7, 5));
    EXPECT_EQ(Art(f, Legend), Rows("WWWWWWW", "WWWWWWW", "WWWWWWW", "WWWWWWW", "WWWWWWW"));
    // Degenerate frames: a single row or pixel is dotted once, never twice.
    f.Canvas().DrawFocusRect(Rect(0, 2, 4, 3));
    EXPECT_EQ(Art(f, Legend), Rows("WWWWWWW", "WWWWWWW", "KWKWWWW", "WWWWWWW", "WWWWWWW"));
}

TEST(CanvasPixels, ReadAndWriteThroughTheOriginAndTheClip) {
    TBitmap b = MakeBitmap(4, 3, Bg);
    TCanvas& c = b.Canvas();
    c.SetOrigin({1, 1});
    // With origin (1, 1), logical (0, 0) is device (1, 1).
    c.SetPixel(0, 0, clRed);
    EXPECT_EQ(b.GetPixel(1, 1), clRed);
    EXPECT_EQ(c.Pixel(0, 0), clRed);
    // Logical (-2, 0) is device (-1, 1), outside the bitmap, so the read answers clNone; (3, 0) is
    // device (4, 1), one past the right edge.
    EXPECT_EQ(c.Pixel(-2, 0), clNone);
    EXPECT_EQ(c.Pixel(3, 0), clNone);
    c.SetPixel(-2, -2, clRed); // outside: ignored
    c.SetPixel(1, 0, clNone);  // none: ignored
    EXPECT_EQ(b.GetPixel(2, 1), Bg);
    // The clip becomes device (2, 2, 3, 3), so the write at logical (1, 0), device (2, 1), falls
    // outside it.
    c.IntersectClipRect(Rect(1, 1, 2, 2));
    c.SetPixel(1, 0, clRed);
    EXPECT_EQ(b.GetPixel(2, 1), Bg) << "clipped";
    // Logical (-1, -1) is device (0, 0), outside the clip but inside the bitmap.
    EXPECT_EQ(c.Pixel(-1, -1), Bg) << "reading ignores the clip";
}

TEST(CanvasClip, IntersectExcludeSelectAndQueries) {
    TBitmap b = MakeBitmap(8, 6, Bg);
    TCanvas& c = b.Canvas();
    EXPECT_FALSE(c.HasClipping());
    // Without clipping the clip box is the whole bitmap.
    EXPECT_EQ(c.ClipBox(), Rect(0, 0, 8, 6));
    c.SetOrigin({1, 0});
    // Origin (1, 0) shifts the device box (0, 0, 8, 6) to logical (-1, 0, 7, 6).
    EXPECT_EQ(c.ClipBox(), Rect(-1, 0, 7, 6)) << "logical";
    c.IntersectClipRect(Rect(0, 1, 6, 5)); // device (1, 1, 7, 5)
    c.ExcludeClipRect(Rect(2, 2, 4, 4));   // device (3, 2, 5, 4)
    EXPECT_TRUE(c.HasClipping());
    // The clip box is the logical bounds of the clip, so the excluded hole does not shrink it.
    EXPECT_EQ(c.ClipBox(), Rect(0, 1, 6, 5));
    EXPECT_TRUE(c.PtVisible({0, 1}));
    // Logical (2, 2) is device (3, 2), inside the excluded hole.
    EXPECT_FALSE(c.PtVisible({2, 2}));
    EXPECT_FALSE(c.PtVisible({-1, 1}));
    // Only the corner pixel at logical (0, 1) overlaps the clip, which is enough to be visible.
    EXPECT_TRUE(c.RectVisible(Rect(-5, -5, 1, 2)));
    EXPECT_FALSE(c.RectVisible(Rect(2, 2, 4, 4)));
    // An inverted rectangle is empty and so never visible.
    EXPECT_FALSE(c.RectVisible(Rect(4, 4, 2, 2)));
    TRegion expected(Rect(1, 1, 7, 5));
    expected.Subtract(Rect(3, 2, 5, 4));
    // DrawableRegion answers in device coordinates, unlike ClipBox.
    EXPECT_EQ(c.DrawableRegion(), expected);

    // The fill covers every pixel, so the picture is exactly the drawable region: a frame around
    // the 2 x 2 hole.
    c.FillRect(Rect(-10, -10, 10, 10), clRed);
    EXPECT_EQ(Art(b, Legend), Rows("........", //
                                   ".RRRRRR.", //
                                   ".RR..RR.", //
                                   ".RR..RR.", //
                                   ".RRRRRR.", //
                                   "........"));

    // A region in device coordinates replaces the clip; nullptr removes it.
    TRegion region(Rect(0, 0, 2, 1));
    region.Unite(Rect(6, 5, 8, 6));
    // The region is not shifted by the origin (1, 0): it paints device pixels (0, 0), (1, 0), (6,
    // 5) and (7, 5).
    c.SelectClipRegion(&region);
    c.FillRect(Rect(-10, -10, 10, 10), clBlue);
    EXPECT_EQ(b.GetPixel(0, 0), clBlue);
    EXPECT_EQ(b.GetPixel(7, 5), clBlue);
    EXPECT_EQ(b.GetPixel(2, 0), Bg);
    c.RemoveClipping();
    EXPECT_FALSE(c.HasClipping());
    // Logical column -1 is device column 0, reachable again once the clip is removed.
    c.FillRect(Rect(-1, 0, 0, 6), clLime);
    EXPECT_EQ(b.GetPixel(0, 3), clLime);

    // An empty clip leaves nothing drawable.
    c.IntersectClipRect(Rect(5, 5, 2, 2));
    EXPECT_EQ(c.ClipBox(), TRect{});
    c.FillRect(Rect(-1, 0, 7, 6), clWhite);
    EXPECT_EQ(b.GetPixel(4, 3), Bg);
}

TEST(CanvasClip, SaveAndRestoreBringBackClipOriginAndTools) {
    TBitmap b = MakeBitmap(6, 2, Bg);
    TCanvas& c = b.Canvas();
    c.Brush().Color = clRed;
    {
        // The guard restores the saved state when it leaves scope, which the depth checks show.
        auto guard = c.Save();
        c.IntersectClipRect(Rect(0, 0, 2, 2));
        c.SetOrigin({1, 0});
        c.Brush().Color = clBlue;
        // The clip was set at origin (0, 0), so it is device (0, 0, 2, 2); the blue fill becomes
        // device (0, 0, 6, 2) and shows only in columns 0 and 1.
        c.FillRect(Rect(-1, 0, 5, 2));
        EXPECT_EQ(c.SaveDepth(), 1);
    }
    EXPECT_EQ(c.SaveDepth(), 0);
    EXPECT_FALSE(c.HasClipping());
    EXPECT_EQ(c.Origin(), (TPoint{0, 0}));
    // After the restore the brush is red again and the origin zero, so columns 4 and 5 turn red.
    c.FillRect(Rect(4, 0, 6, 2));
    EXPECT_EQ(Art(b, Legend), Rows("BB..RR", "BB..RR"));

    // Nested saves unwind in order.
    c.SaveState();
    c.IntersectClipRect(Rect(0, 0, 3, 2));
    c.SaveState();
    c.ExcludeClipRect(Rect(0, 0, 1, 2));
    EXPECT_EQ(c.ClipBox(), Rect(1, 0, 3, 2));
    c.RestoreState();
    EXPECT_EQ(c.ClipBox(), Rect(0, 0, 3, 2));
    c.RestoreState();
    EXPECT_EQ(c.ClipBox(), Rect(0, 0, 6, 2));
}

TEST(CanvasClip, AGuardBringsBackOnlyThePartsItSaved) {
    struct Case {
        const char* name;
        TCanvasStateParts parts;
    } cases[] = {{"all", spAll}, {"pen and brush", spPenAndBrush}, {"clip", spClip}, {"font", spFont}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TBitmap b = MakeBitmap(4, 4, Bg);
        TCanvas& c = b.Canvas();
        c.MoveTo(1, 1);
        {
            // Only the parts named in k.parts are put back when this guard ends; everything else
            // keeps the value set inside the block.
            const TCanvasStateGuard guard = c.Save(k.parts);
            c.Pen().Color = clRed;
            c.Brush().Color = clBlue;
            c.MoveTo(3, 3);
            c.Font().SetHeight(-30);
            c.SetOrigin({2, 2});
            c.IntersectClipRect(Rect(0, 0, 1, 1));
            c.SetBkColor(clRed);
        }
        EXPECT_EQ(c.SaveDepth(), 0);
        auto kept = [&](TCanvasStateParts part) { return (k.parts & part) != 0; };
        EXPECT_EQ(c.Pen().Color, kept(spPen) ? TPen().Color : clRed);
        EXPECT_EQ(c.Brush().Color, kept(spBrush) ? TBrush().Color : clBlue);
        EXPECT_EQ(c.PenPos(), (kept(spPenPos) ? TPoint{1, 1} : TPoint{3, 3}));
        EXPECT_EQ(c.Font().Height(), kept(spFont) ? TFont().Height() : -30);
        EXPECT_EQ(c.Origin(), (kept(spOrigin) ? TPoint{0, 0} : TPoint{2, 2}));
        // A restored clip is the unclipped state from before the block, so clipping remains only
        // when spClip was not saved.
        EXPECT_EQ(c.HasClipping(), !kept(spClip));
        // The background colour starts as clWhite, so it comes back only when spModes was saved.
        EXPECT_EQ(c.BkColor(), kept(spModes) ? clWhite : clRed);
    }
}

TEST(CanvasFill, RegionFillAndEmptySurfaces) {
    TBitmap b = MakeBitmap(5, 3, Bg);
    TCanvas& c = b.Canvas();
    c.Brush().Color = clRed;
    TRegion r(Rect(0, 0, 2, 1));
    r.Unite(Rect(3, 2, 5, 3));
    c.SetOrigin({0, 0});
    // The region is filled in the brush colour with origin zero, so its device rectangles appear
    // as given.
    c.FillRegion(r);
    EXPECT_EQ(Art(b, Legend), Rows("RR...", ".....", "...RR"));

    // Drawing on an empty bitmap is harmless.
    TBitmap empty;
    TCanvas& e = empty.Canvas();
    // Every call on the empty bitmap must return without writing anything, and its clip box is
    // empty.
    e.FillRect(Rect(0, 0, 10, 10), clRed);
    e.Rectangle(0, 0, 10, 10);
    e.Ellipse(0, 0, 10, 10);
    e.LineTo(10, 10);
    e.DrawFocusRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(e.ClipBox(), TRect{});
    EXPECT_FALSE(e.PtVisible({0, 0}));
}

TEST(CanvasClip, PrimitivesCrossingManyBandsDrawOnlyInsideThem) {
    TBitmap b = MakeBitmap(5, 7, Bg);
    TCanvas& c = b.Canvas();
    TRegion bands;
    for (int y = 0; y < 7; y += 2)
        bands.Unite(Rect(y % 4 == 0 ? 0 : 2, y, 5, y + 1));
    c.SelectClipRegion(&bands);
    c.Pen().Color = clRed;
    c.MoveTo(0, 0);
    // The diagonal shows at (0, 0), (2, 2) and (4, 4), the points on band rows.
    c.LineTo(5, 5); // diagonal through every band
    c.MoveTo(3, 6);
    // The vertical line at x 3 shows on every band row from 6 up to 0 and nowhere between them.
    c.LineTo(3, -1);                        // upwards, end point outside
    EXPECT_EQ(Art(b, Legend), Rows("R..R.", //
                                   ".....", //
                                   "..RR.", //
                                   ".....", //
                                   "...RR", //
                                   ".....", //
                                   "...R."));
}

// A clip walk finds its first band and, in each band, its first rectangle by search; fills
// whose edges fall exactly on band and rectangle edges, inside a gap or across everything must
// still write exactly the clipped pixels.
TEST(CanvasClip, FillsOnALatticeClipMeetBandAndRectangleEdgesExactly) {
    // Cells of 2 x 2 pixels with 1-pixel gaps: 4 bands of 4 rectangles.
    const auto inClip = [](int x, int y) { return x % 3 != 2 && x < 11 && y % 3 != 2 && y < 11; };
    // Cells of 2 x 2 at steps of 3 up to 9; inClip states the same set as a formula for the pixel
    // check.
    TRegion lattice;
    for (int y = 0; y < 11; y += 3)
        for (int x = 0; x < 11; x += 3)
            lattice.Unite(Rect(x, y, x + 2, y + 2));
    const TRect fills[] = {
        Rect(3, 3, 5, 5),   // exactly one cell
        Rect(2, 2, 9, 9),   // edges on the gaps
        Rect(4, 1, 10, 10), // edges inside cells
        Rect(5, 5, 6, 6),   // a gap pixel only
        Rect(0, 9, 12, 12), // the last band, past the last rectangle
        Rect(-5, -5, 20, 20),
    };
    for (const TPixelFormat format : {pf24bit, pf32bit}) {
        for (const TRect& f : fills) {
            SCOPED_TRACE(testing::Message() << (format == pf32bit ? 32 : 24) << " bit, fill " << f.Left << ","
                                            << f.Top << "," << f.Right << "," << f.Bottom);
            TBitmap b = MakeBitmap(12, 12, Bg, format);
            TCanvas& c = b.Canvas();
            c.SelectClipRegion(&lattice);
            c.Brush().Color = clRed;
            c.FillRect(f);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x) {
                    // A pixel must be red exactly when it lies in both the clip and the fill, and
                    // keep Bg otherwise.
                    const bool in = inClip(x, y) && x >= f.Left && x < f.Right && y >= f.Top && y < f.Bottom;
                    ASSERT_EQ(b.GetPixel(x, y), in ? clRed : Bg) << "at " << x << "," << y;
                }
        }
    }
}
