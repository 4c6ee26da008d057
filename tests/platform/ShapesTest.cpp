/*
 * Checks the canvas's shape and line drawing pixel by pixel: each case paints a small bitmap,
 * turns it into characters with Art and Legend, and compares them with rows built by Rows. The
 * rules pinned down: shapes leave out their right and bottom edge and lines their end point, and
 * without a pen a filled shape loses a column and a row. Styled pens run their pattern along the
 * outline, pen modes combine with the pixels already there, polygons fill pixel centres by the
 * alternate rule, and huge coordinates are clamped.
 */
#include "platform/raster/Canvas.h"

#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A background unlike every other Legend colour, so untouched pixels show as '.'.
const TColor Bg = RGB(1, 2, 3);
const TLegend Legend = {{Bg, '.'}, {clRed, 'R'}, {clBlue, 'B'}, {clWhite, 'W'}, {clBlack, 'K'}};

// A canvas with a red pen and a blue brush, as most cases below want.
struct TShapeFixture {
    TBitmap Bitmap;
    // The bitmap is filled with bg before the red pen and blue brush are set.
    explicit TShapeFixture(int w, int h, TColor bg = Bg) : Bitmap(MakeBitmap(w, h, bg)) {
        Canvas().Pen().Color = clRed;
        Canvas().Brush().Color = clBlue;
    }
    TCanvas& Canvas() { return Bitmap.Canvas(); }
    // Compared with Rows, which puts a newline before each row, as the one-row expectation "\n" +
    // pattern shows.
    [[nodiscard]] std::string Picture() const { return Art(Bitmap, Legend); }
};

} // namespace

TEST(CanvasRectangle, PenOutlineInsideAndNullPenLeavesOutLastColumnAndRow) {
    struct Case {
        const char* name;
        TRect r;
        TPenStyle pen;
        std::string expected;
    } cases[] = {
        {"pen", Rect(1, 1, 6, 5), psSolid,
         Rows(".......", ".RRRRR.", ".RBBBR.", ".RBBBR.", ".RRRRR.", ".......")},
        {"null pen", Rect(1, 1, 6, 5), psClear,
         Rows(".......", ".BBBB..", ".BBBB..", ".BBBB..", ".......", ".......")},
        {"null pen, corners swapped", Rect(6, 5, 1, 1), psClear,
         Rows(".......", ".BBBB..", ".BBBB..", ".BBBB..", ".......", ".......")},
        {"pen, corners swapped", Rect(6, 1, 1, 5), psSolid,
         Rows(".......", ".RRRRR.", ".RBBBR.", ".RBBBR.", ".RRRRR.", ".......")},
        {"one column", Rect(2, 1, 3, 4), psSolid,
         Rows(".......", "..R....", "..R....", "..R....", ".......", ".......")},
        {"null pen, one column", Rect(2, 1, 3, 4), psClear,
         Rows(".......", ".......", ".......", ".......", ".......", ".......")},
    };
    // Worked: Rectangle(1, 1, 6, 5) with a pen covers columns 1..5 and rows 1..4; without one the
    // fill stops a column and a row earlier, 1..4 by 1..3. Swapped corners are put in order first.
    // A one-column box is a pen line, or nothing without a pen, since its width less one is 0.
    for (const Case& c : cases) {
        TShapeFixture f(7, 6);
        f.Canvas().Pen().Style = c.pen;
        f.Canvas().Rectangle(c.r);
        EXPECT_EQ(f.Picture(), c.expected) << c.name;
    }
}

TEST(CanvasRectangle, StyledAndWidePens) {
    // The dot pattern runs on around the outline: on at even positions counted from the
    // top-left corner clockwise.
    TShapeFixture dotted(6, 5);
    // No brush and a transparent background leave only the dots. The 6 x 5 outline has 18 pixels:
    // (5, 1) is position 6 and on, while the corner (5, 4) is 9 and off.
    dotted.Canvas().Pen().Style = psDot;
    dotted.Canvas().Brush().Style = bsClear;
    dotted.Canvas().SetBkMode(bkTransparent);
    dotted.Canvas().Rectangle(0, 0, 6, 5);
    EXPECT_EQ(dotted.Picture(), Rows("R.R.R.", ".....R", "R.....", ".....R", "R.R.R."));

    // A pen two pixels wide is a frame two pixels thick inside the rectangle.
    TShapeFixture wide(7, 7);
    // On the box 0..5 square the frame is two thick, leaving brush only at 2..3.
    wide.Canvas().Pen().Width = 2;
    wide.Canvas().Rectangle(0, 0, 6, 6);
    EXPECT_EQ(wide.Picture(),
              Rows("RRRRRR.", "RRRRRR.", "RRBBRR.", "RRBBRR.", "RRRRRR.", "RRRRRR.", "......."));

    // The interior is combined in the pen's mode: XOR twice restores everything.
    TShapeFixture x(5, 4, clWhite);
    // XOR of white on white gives black, outline and interior alike.
    x.Canvas().Pen().Mode = pmXor;
    x.Canvas().Pen().Color = clWhite;
    x.Canvas().Brush().Color = clWhite;
    x.Canvas().Rectangle(0, 0, 5, 4);
    EXPECT_EQ(x.Picture(), Rows("KKKKK", "KKKKK", "KKKKK", "KKKKK"));
    x.Canvas().Rectangle(0, 0, 5, 4);
    EXPECT_EQ(x.Picture(), Rows("WWWWW", "WWWWW", "WWWWW", "WWWWW"));
}

TEST(CanvasLine, OnePixelLinesLeaveOutTheirEndPoint) {
    struct Case {
        TPoint from, to;
        std::string expected;
    } cases[] = {
        {{1, 1}, {5, 1}, Rows("......", ".RRRR.", "......", "......")},
        {{5, 1}, {1, 1}, Rows("......", "..RRRR", "......", "......")},
        {{2, 0}, {2, 3}, Rows("..R...", "..R...", "..R...", "......")},
        {{0, 0}, {3, 3}, Rows("R.....", ".R....", "..R...", "......")},
        // Minor steps round to the nearest, halves away from the start.
        {{0, 0}, {4, 2}, Rows("R.....", ".RR...", "...R..", "......")},
        {{2, 2}, {2, 2}, Rows("......", "......", "......", "......")},
    };
    // Worked (0, 0) to (4, 2): x 0..3 have y 0, 0.5, 1, 1.5; halves go away from the start, to 1
    // and 2, giving (1, 1), (2, 1) and (3, 2).
    for (const Case& c : cases) {
        TShapeFixture f(6, 4);
        f.Canvas().MoveTo(c.from.X, c.from.Y);
        f.Canvas().LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(f.Picture(), c.expected)
            << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y;
        // LineTo leaves the pen at the end point even though that pixel is not drawn.
        EXPECT_EQ(f.Canvas().PenPos(), c.to);
    }
}

TEST(CanvasLine, PenStylesPaintGapsInTheBackgroundWhenOpaque) {
    struct Case {
        TPenStyle style;
        std::string opaque; // 'R' pen, 'W' gap in the background colour
    } cases[] = {
        {psSolid, "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR"},      {psDot, "RWRWRWRWRWRWRWRWRWRWRWRWRWRWRW"},
        {psDash, "RRRRRRRRRRRRRRRRRRWWWWWWRRRRRR"},       {psDashDot, "RRRRRRRRRWWWWWWRRRWWWWWWRRRRRR"},
        {psDashDotDot, "RRRRRRRRRWWWRRRWWWRRRWWWRRRRRR"}, {psClear, ".............................."},
    };
    // Gaps are drawn in the white background colour when opaque and left alone when transparent,
    // so each 'W' becomes '.'.
    for (const Case& c : cases) {
        for (TBkMode mode : {bkOpaque, bkTransparent}) {
            TShapeFixture f(30, 1);
            f.Canvas().Pen().Style = c.style;
            f.Canvas().SetBkMode(mode);
            f.Canvas().MoveTo(0, 0);
            // Pixels 0..29 are drawn; the end point 30 lies off the surface anyway.
            f.Canvas().LineTo(30, 0);
            std::string expected = "\n" + c.opaque;
            if (mode == bkTransparent)
                for (char& ch : expected)
                    if (ch == 'W') ch = '.';
            EXPECT_EQ(f.Picture(), expected) << "style " << c.style << " mode " << mode;
        }
    }
}

TEST(CanvasLine, PenModes) {
    struct Case {
        TPenMode mode;
        TColor pen;
        TColor before;
        TColor after;
    } cases[] = {
        {pmCopy, clRed, clWhite, clRed},
        {pmXor, RGB(0x0F, 0xF0, 0x55), RGB(0xFF, 0x0F, 0x50), RGB(0xF0, 0xFF, 0x05)},
        {pmNot, clRed, RGB(0x10, 0x20, 0x30), RGB(0xEF, 0xDF, 0xCF)},
        {pmNotXor, RGB(0x0F, 0xF0, 0x55), RGB(0xFF, 0x0F, 0x50), RGB(0x0F, 0x00, 0xFA)},
        {pmBlack, clRed, clWhite, clBlack},
        {pmWhite, clRed, clBlack, clWhite},
        {pmNop, clRed, clBlack, clBlack},
    };
    // Worked: pmXor gives 0x0F ^ 0xFF = 0xF0, 0xF0 ^ 0x0F = 0xFF, 0x55 ^ 0x50 = 0x05; pmNot
    // ignores the pen and inverts the pixel, 0x10 to 0xEF; pmNotXor inverts the XOR.
    for (const Case& c : cases) {
        TBitmap b = MakeBitmap(3, 1, c.before);
        b.Canvas().Pen().Mode = c.mode;
        b.Canvas().Pen().Color = c.pen;
        b.Canvas().MoveTo(0, 0);
        b.Canvas().LineTo(2, 0);
        EXPECT_EQ(b.GetPixel(0, 0), c.after) << "mode " << c.mode;
        EXPECT_EQ(b.GetPixel(1, 0), c.after) << "mode " << c.mode;
        // Pixel 2 is the end point, so it keeps its colour.
        EXPECT_EQ(b.GetPixel(2, 0), c.before) << "end point, mode " << c.mode;
    }
}

TEST(CanvasLine, PolylineDrawsEveryVertexButTheLastOnceAndWidePensStampSquares) {
    TBitmap b = MakeBitmap(5, 5, clWhite);
    TCanvas& c = b.Canvas();
    // XOR shows any pixel drawn twice: a shared vertex drawn by both segments would turn white
    // again, yet each is black, and the last vertex (0, 3) stays white.
    c.Pen().Mode = pmXor;
    c.Pen().Color = clWhite;
    const std::vector<TPoint> pts = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    c.Polyline(pts);
    EXPECT_EQ(Art(b, Legend), Rows("KKKKW", "WWWKW", "WWWKW", "WKKKW", "WWWWW"));
    EXPECT_EQ(c.PenPos(), (TPoint{0, 0})) << "Polyline does not move the pen";
    // Empty and single-point lists; the picture is not checked after them.
    c.Polyline(std::vector<TPoint>{}); // nothing, no crash
    c.Polyline(std::vector<TPoint>{{1, 1}});

    TShapeFixture wide(8, 5);
    // The three-wide pen stamps 3 x 3 squares centred on the line; the result spans columns 0..6
    // and rows 1..3, so the end point 5 is stamped too.
    wide.Canvas().Pen().Width = 3;
    wide.Canvas().MoveTo(1, 2);
    wide.Canvas().LineTo(5, 2);
    EXPECT_EQ(wide.Picture(), Rows("........", "RRRRRRR.", "RRRRRRR.", "RRRRRRR.", "........"));
}

TEST(CanvasEllipse, PenOutlineAndNullPenConvention) {
    const std::string circle = Rows("...RRRR...", //
                                    ".RRBBBBRR.", //
                                    ".RBBBBBBR.", //
                                    "RBBBBBBBBR", //
                                    "RBBBBBBBBR", //
                                    "RBBBBBBBBR", //
                                    "RBBBBBBBBR", //
                                    ".RBBBBBBR.", //
                                    ".RRBBBBRR.", //
                                    "...RRRR...");
    TShapeFixture pen(10, 10);
    pen.Canvas().Ellipse(0, 0, 10, 10);
    EXPECT_EQ(pen.Picture(), circle);

    // Without a pen the box one narrower and shorter is filled: (0, 0, 11, 11) gives the same
    // ten-pixel disc, all in the brush, and column 10 / row 10 stay untouched.
    TShapeFixture none(11, 11);
    none.Canvas().Pen().Style = psClear;
    // Corners given swapped; without a pen the filled box is 0..10 by 0..10.
    none.Canvas().Ellipse(11, 11, 0, 0);
    std::string disc;
    // Builds the expected picture from circle: each drawn pixel becomes brush, and every row is
    // closed with '.' to 11 wide.
    for (const char ch : circle) {
        // A row ends where the next one starts: column 10 closes it.
        if (ch == '\n' && !disc.empty()) disc += '.';
        disc += ch == '\n' || ch == '.' ? ch : 'B';
    }
    // The last row has no newline after it, so its closing '.' and the untouched row 10 are added
    // here.
    disc += ".\n...........";
    EXPECT_EQ(none.Picture(), disc);

    // Tiny boxes: one pixel, a single column, nothing for zero width.
    struct Small {
        TRect r;
        std::string expected;
    } smalls[] = {
        {Rect(1, 1, 2, 2), Rows("...", ".R.", "...")},
        {Rect(1, 0, 2, 3), Rows(".R.", ".R.", ".R.")},
        {Rect(1, 0, 1, 3), Rows("...", "...", "...")},
    };
    // (1, 0, 1, 3) has zero width and draws nothing.
    for (const Small& s : smalls) {
        TShapeFixture f(3, 3);
        f.Canvas().Ellipse(s.r);
        EXPECT_EQ(f.Picture(), s.expected);
    }
}

TEST(CanvasRoundRect, CornersFollowTheCornerEllipse) {
    TShapeFixture f(8, 6);
    // Corner ellipses of 4 x 4 cut only the four corner pixels of this 8 x 6 box.
    f.Canvas().RoundRect(Rect(0, 0, 8, 6), 4, 4);
    EXPECT_EQ(f.Picture(), Rows(".RRRRRR.", "RBBBBBBR", "RBBBBBBR", "RBBBBBBR", "RBBBBBBR", ".RRRRRR."));

    // No corner ellipse: a plain rectangle under the same conventions.
    for (TPenStyle style : {psSolid, psClear}) {
        TShapeFixture a(7, 6), b(7, 6);
        a.Canvas().Pen().Style = style;
        b.Canvas().Pen().Style = style;
        a.Canvas().RoundRect(Rect(1, 1, 6, 5), 0, 0);
        b.Canvas().Rectangle(Rect(1, 1, 6, 5));
        EXPECT_EQ(a.Picture(), b.Picture()) << "style " << style;
    }
}

TEST(CanvasPolygon, PixelCentresInsideWithTheAlternateRule) {
    struct Case {
        const char* name;
        std::vector<TPoint> points;
        TPenStyle pen;
        std::string expected;
    } cases[] = {
        {"square without pen leaves out right and bottom boundary",
         {{1, 1}, {5, 1}, {5, 4}, {1, 4}},
         psClear,
         Rows(".......", ".BBBB..", ".BBBB..", ".BBBB..", ".......", ".......")},
        {"square with pen is outlined through its vertices",
         {{1, 1}, {5, 1}, {5, 4}, {1, 4}},
         psSolid,
         Rows(".......", ".RRRRR.", ".RBBBR.", ".RBBBR.", ".RRRRR.", ".......")},
        {"triangle: centres on the slanted right edge are outside",
         {{0, 0}, {6, 0}, {0, 6}},
         psClear,
         Rows("BBBBB..", "BBBB...", "BBB....", "BB.....", "B......", ".......")},
        {"square traced twice is empty under the alternate rule",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}},
         psClear,
         Rows(".......", ".......", ".......", ".......", ".......", ".......")},
        {"inner square is a hole",
         {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}},
         psClear,
         Rows("BBBBBB.", "BBBBBB.", "BB..BB.", "BB..BB.", "BBBBBB.", "BBBBBB.")},
        {"fewer than two points draw nothing",
         {{3, 3}},
         psSolid,
         Rows(".......", ".......", ".......", ".......", ".......", ".......")},
    };
    // Worked: for the triangle a centre (x + 0.5, y + 0.5) is inside when x + y + 1 < 6, so row 0
    // has 5 pixels and row 4 one, and centres on the slant are out. A square traced twice crosses
    // each edge twice and stays empty; the inner loop makes a hole.
    for (const Case& c : cases) {
        TShapeFixture f(7, 6);
        f.Canvas().Pen().Style = c.pen;
        f.Canvas().Polygon(c.points);
        EXPECT_EQ(f.Picture(), c.expected) << c.name;
    }
}

TEST(CanvasShapes, HugeCoordinatesAreClampedBeforeLooping) {
    TShapeFixture f(4, 4);
    TCanvas& c = f.Canvas();
    // Coordinates far outside the 4 x 4 surface are clamped first; the ellipse's interior then
    // covers all 16 pixels.
    c.Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
    EXPECT_EQ(f.Picture(), Rows("BBBB", "BBBB", "BBBB", "BBBB"));
    c.Brush().Color = clWhite;
    // The red outline lies outside the surface, so only the white brush shows.
    c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(f.Picture(), Rows("WWWW", "WWWW", "WWWW", "WWWW"));
    // The RoundRect is not checked itself; the polygon below repaints everything, so this call
    // only has to return.
    c.RoundRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), INT_MAX, INT_MAX);
    c.Brush().Color = clBlue;
    const std::vector<TPoint> huge = {
        {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    c.Polygon(huge);
    EXPECT_EQ(f.Picture(), Rows("BBBB", "BBBB", "BBBB", "BBBB"));
    c.MoveTo(INT_MIN, INT_MIN);
    // From INT_MIN to INT_MAX the line crosses the surface along its diagonal.
    c.LineTo(INT_MAX, INT_MAX);
    EXPECT_EQ(f.Picture(), Rows("RBBB", "BRBB", "BBRB", "BBBR"));
    // A wide pen far away whose stamp still reaches the surface.
    c.Pen().Width = 1000000;
    c.Pen().Color = clWhite;
    c.MoveTo(-400000, INT_MIN);
    // Half the width, 500000, reaches from -400000 past column 3, so the stamps cover the whole
    // surface.
    c.LineTo(-400000, INT_MAX);
    EXPECT_EQ(f.Picture(), Rows("WWWW", "WWWW", "WWWW", "WWWW"));
}
