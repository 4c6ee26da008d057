/*
 * Checks TCanvas block transfers: raster operations over source, destination and brush, pattern
 * fills, nearest-neighbour stretching, clipping against the source, the clip region and the
 * origin, copies between 24- and 32-bit bitmaps, overlapping copies, colour keys and alpha
 * blending. Pictures are written one character per pixel through Legend, built by FromArt and
 * compared through Art against Rows, so each expectation shows the whole bitmap.
 */
#include "platform/raster/Canvas.h"

#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <utility>

namespace {

const TColor Bg = RGB(1, 2, 3);
const TLegend Legend = {{Bg, '.'},     {clRed, 'R'},   {clLime, 'G'},
                        {clBlue, 'B'}, {clWhite, 'W'}, {clBlack, 'K'}};

// A bitmap drawn from a picture in the legend's characters.
TBitmap FromArt(const std::vector<std::string>& rows, TPixelFormat format = pf24bit) {
    // Each character is matched against every legend entry; a character with no entry leaves that
    // pixel untouched by this loop.
    TBitmap b(int(rows[0].size()), int(rows.size()), format);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            for (const auto& [color, mark] : Legend)
                if (rows[std::size_t(y)][std::size_t(x)] == mark) b.SetPixel(x, y, color);
    return b;
}

} // namespace

TEST(CanvasBlit, RasterOperationsCombineSourceDestinationAndBrush) {
    const TColor d = RGB(0xF0, 0x0F, 0x3C), s = RGB(0xAA, 0x55, 0x0F), p = RGB(0xCC, 0x33, 0x99);
    // ~ flips all 32 bits of a TColor, so m keeps the expected values to the 24 colour bits. For
    // the red channel, cmSrcPaint gives 0xAA | 0xF0 = 0xFA and cmSrcErase gives 0xAA & 0x0F =
    // 0x0A.
    const TColor m = 0xFFFFFF;
    struct Case {
        TCopyMode mode;
        TColor expected;
    } cases[] = {
        {cmSrcCopy, s},
        {cmSrcPaint, s | d},
        {cmSrcAnd, s & d},
        {cmSrcInvert, s ^ d},
        {cmSrcErase, s & (~d & m)},
        {cmNotSrcCopy, ~s & m},
        {cmNotSrcErase, ~(s | d) & m},
        {cmMergeCopy, s & p},
        {cmMergePaint, (~s | d) & m},
        {cmPatCopy, p},
        {cmPatPaint, (p | ~s | d) & m},
        {cmPatInvert, p ^ d},
        {cmDstInvert, ~d & m},
        {cmBlackness, 0},
        {cmWhiteness, m},
    };
    TBitmap src = MakeBitmap(3, 1, s);
    src.SetPixel(0, 0, clBlack); // column 0 is not read: the source canvas's origin skips it
    for (const Case& c : cases) {
        for (TPixelFormat format : {pf24bit, pf32bit}) {
            TBitmap dest = MakeBitmap(3, 1, d, format);
            if (format == pf32bit) SetAlphaBytes(dest, 0x77);
            TCanvas& cv = dest.Canvas();
            cv.Brush().Color = p;
            // The first transfer reads source column 1 directly; the second sets the source canvas
            // origin so its logical (0, 0) is device column 1, and both must give the same result.
            // Restoring the origin lets the next case start from (0, 0).
            cv.BitBlt(0, 0, 1, 1, src, 1, 0, c.mode);
            src.Canvas().SetOrigin({1, 0});
            cv.BitBlt(1, 0, 1, 1, src.Canvas(), 0, 0, c.mode);
            src.Canvas().SetOrigin({0, 0});
            EXPECT_EQ(dest.GetPixel(0, 0), c.expected) << std::hex << "rop " << c.mode;
            EXPECT_EQ(dest.GetPixel(1, 0), c.expected) << std::hex << "rop from canvas " << c.mode;
            EXPECT_EQ(dest.GetPixel(2, 0), d) << "outside";
            if (format == pf32bit) {
                EXPECT_TRUE(AlphaBytesAre(dest, 0x77));
            }
        }
    }
}

TEST(CanvasBlit, PatternOperationsUseTheHatchWithItsBackgroundAndClearBrushDoesNothing) {
    TBitmap dest = MakeBitmap(2, 2, Bg);
    TCanvas& c = dest.Canvas();
    c.Brush().Style = bsHorizontal;
    c.Brush().Color = clRed;
    c.SetBkMode(bkTransparent); // a raster operation still needs the background
    c.SetBkColor(clBlue);
    TBitmap none;
    // A pattern-only operation reads no source, so an empty bitmap serves. The horizontal hatch
    // draws row 0 in the brush colour and fills row 1 with the background colour, blue.
    c.BitBlt(0, 0, 2, 2, none, 0, 0, cmPatCopy);
    EXPECT_EQ(Art(dest, Legend), Rows("RR", "BB"));
    c.Brush().Style = bsClear;
    c.BitBlt(0, 0, 2, 2, none, 0, 0, cmPatCopy);
    EXPECT_EQ(Art(dest, Legend), Rows("RR", "BB"));
}

TEST(CanvasBlit, StretchIsNearestNeighbourByPixelCentres) {
    const TBitmap src = FromArt({"RG", "BK"});
    TBitmap up = MakeBitmap(5, 5, Bg);
    up.Canvas().CopyRect(Rect(0, 0, 4, 4), src, Rect(0, 0, 2, 2));
    // Doubling 2 x 2 to 4 x 4 repeats each source pixel twice each way; column and row 4 stay Bg.
    EXPECT_EQ(Art(up, Legend), Rows("RRGG.", "RRGG.", "BBKK.", "BBKK.", "....."));

    // Shrinking reads the source pixel under each destination pixel's centre.
    const TBitmap four = FromArt({"RGBK", "GBKW", "BKWR", "KWRG"});
    TBitmap down = MakeBitmap(2, 2, Bg);
    // Destination centres 0.5 and 1.5 scale by 2 to source 1.0 and 3.0, so (0, 0) reads source (1,
    // 1), B, and (1, 1) reads (3, 3), G.
    down.Canvas().StretchDraw(Rect(0, 0, 2, 2), four);
    EXPECT_EQ(Art(down, Legend), Rows("BW", "WG"));

    // Odd ratio: 3 source columns onto 2.
    TBitmap odd = MakeBitmap(2, 1, Bg);
    // Centres 0.5 and 1.5 times 1.5 give 0.75 and 2.25, source columns 0 and 2.
    odd.Canvas().CopyRect(Rect(0, 0, 2, 1), FromArt({"RGB"}), Rect(0, 0, 3, 1));
    EXPECT_EQ(Art(odd, Legend), Rows("RB"));
}

TEST(CanvasBlit, OnlyTheOverlapWithTheSourceIsCopied) {
    const TBitmap src = FromArt({"RG", "BK"});
    TBitmap dest = MakeBitmap(4, 4, Bg);
    // The 4 x 4 source rectangle starts at (-1, -1), so only destination (1..2, 1..2) lies over
    // the 2 x 2 source.
    dest.Canvas().CopyRect(Rect(0, 0, 4, 4), src, Rect(-1, -1, 3, 3));
    EXPECT_EQ(Art(dest, Legend), Rows("....", ".RG.", ".BK.", "...."));
    // Stretched and partly outside: the destination pixels mapping outside stay.
    TBitmap wide = MakeBitmap(4, 1, Bg);
    // Source columns 1 to 3 stretched onto 4: destination centres map to 1.25, 1.75, 2.25 and
    // 2.75, and only the first two lie inside the 2-wide source.
    wide.Canvas().CopyRect(Rect(0, 0, 4, 1), src, Rect(1, 0, 3, 1));
    EXPECT_EQ(Art(wide, Legend), Rows("GG.."));
    // Entirely outside, or from an empty bitmap: nothing.
    dest.Canvas().BitBlt(0, 0, 4, 4, src, 5, 5, cmSrcCopy);
    dest.Canvas().BitBlt(0, 0, 4, 4, TBitmap(), 0, 0, cmSrcCopy);
    EXPECT_EQ(Art(dest, Legend), Rows("....", ".RG.", ".BK.", "...."));
}

// A copy at the same size goes row by row through each clip piece: only the part over the
// source is copied, in every pairing of pixel formats, and the fourth byte of a 32-bit pixel
// is never written.
TEST(CanvasBlit, UnscaledCopyUnderATwoPieceClip) {
    const std::pair<TPixelFormat, TPixelFormat> formats[] = {
        {pf24bit, pf24bit}, {pf24bit, pf32bit}, {pf32bit, pf24bit}, {pf32bit, pf32bit}};
    for (const auto& [destFormat, srcFormat] : formats) {
        SCOPED_TRACE(testing::Message() << "dest " << (destFormat == pf32bit ? 32 : 24) << " bit, source "
                                        << (srcFormat == pf32bit ? 32 : 24) << " bit");
        TBitmap src = FromArt({"RGB", "KWR"}, srcFormat);
        // The source's fourth bytes are set to 0x11 so that any of them carried into the
        // destination would show.
        if (srcFormat == pf32bit) {
            for (int y = 0; y < src.Height(); ++y)
                for (int x = 0; x < src.Width(); ++x)
                    src.ScanLine(y)[x * 4 + 3] = 0x11;
        }
        TBitmap dest = MakeBitmap(6, 3, Bg, destFormat);
        if (destFormat == pf32bit) {
            for (int y = 0; y < dest.Height(); ++y)
                for (int x = 0; x < dest.Width(); ++x)
                    dest.ScanLine(y)[x * 4 + 3] = 0x7F;
        }
        TCanvas& c = dest.Canvas();
        c.ExcludeClipRect(Rect(2, 0, 3, 3)); // two pieces: columns 0-1 and 3-5
        // Destination (x, y) reads source (x - 1, y - 1): the first row and the last column
        // fall outside the source.
        c.CopyRect(Rect(1, 0, 5, 3), src, Rect(0, -1, 4, 2));
        // Row 0 reads source row -1 and column 4 reads source column 3, both outside; column 2 is
        // clipped away, leaving R and B, then K and R.
        EXPECT_EQ(Art(dest, Legend), Rows("......", ".R.B..", ".K.R.."));
        if (destFormat != pf32bit) continue;
        for (int y = 0; y < dest.Height(); ++y)
            for (int x = 0; x < dest.Width(); ++x)
                ASSERT_EQ(dest.ScanLine(y)[x * 4 + 3], 0x7F) << "at " << x << "," << y;
    }
}

// Long rows of a 24-bit picture onto a 32-bit one take wider steps than a pixel at a time: every
// width and starting column copies each colour exactly, ends where the row ends, and leaves the
// fourth byte of every destination pixel as it was.
TEST(CanvasBlit, LongUnscaledCopiesFromTwentyFourToThirtyTwoBits) {
    constexpr int Width = 40;
    auto colour = [](int x, int y) { return RGB(x * 5 + 1, 200 - x * 3, y * 40 + x); };
    TBitmap src(Width, 2, pf24bit);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < Width; ++x)
            src.SetPixel(x, y, colour(x, y));
    // Starting columns 0 to 3 shift the source start by 0, 3, 6 and 9 bytes, and widths from 1 to
    // the rest of the row cover every leftover at the row's end.
    for (int from = 0; from < 4; ++from)
        for (int width = 1; width <= Width - from; ++width) {
            SCOPED_TRACE(testing::Message() << "from " << from << ", width " << width);
            // Every destination byte, fourth ones included, starts as 0x5A, so any stray write
            // shows up on either side of the copied span.
            TBitmap dest(Width + 2, 2, pf32bit);
            for (int y = 0; y < 2; ++y)
                std::memset(dest.ScanLine(y), 0x5A, std::size_t(dest.Width()) * 4);
            // Destination column x shows source column x - 1 + from.
            dest.Canvas().CopyRect(Rect(1, 0, 1 + width, 2), src, Rect(from, 0, from + width, 2));
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < dest.Width(); ++x) {
                    const std::uint8_t* p = dest.ScanLine(y) + x * 4;
                    const bool copied = x >= 1 && x < 1 + width;
                    const TColor want = copied ? colour(x - 1 + from, y) : TColor(0x5A5A5A);
                    ASSERT_EQ(RGB(p[2], p[1], p[0]), want) << "at " << x << "," << y;
                    ASSERT_EQ(p[3], 0x5A) << "at " << x << "," << y;
                }
        }
}

TEST(CanvasBlit, OverlappingCopiesWithinOneBitmapReadThePictureAsItWas) {
    TBitmap right = FromArt({"RGBKW"});
    // Copying columns 0-3 one to the right must give RRGBK: each source pixel has to be read
    // before the copy overwrites it.
    right.Canvas().BitBlt(1, 0, 4, 1, right.Canvas(), 0, 0, cmSrcCopy);
    EXPECT_EQ(Art(right, Legend), Rows("RRGBK"));
    TBitmap left = FromArt({"RGBKW"});
    left.Canvas().BitBlt(0, 0, 4, 1, left, 1, 0, cmSrcCopy);
    EXPECT_EQ(Art(left, Legend), Rows("GBKWW"));
    // Stretching onto itself.
    TBitmap self = FromArt({"RG..", "...."});
    // The 2 x 1 source RG scales by 2 both ways; row 0 must be read before its columns 1 and 2 are
    // overwritten.
    self.Canvas().CopyRect(Rect(0, 0, 4, 2), self, Rect(0, 0, 2, 1));
    EXPECT_EQ(Art(self, Legend), Rows("RRGG", "RRGG"));
}

TEST(CanvasBlit, BlitsHonourClipOriginAndBadRectangles) {
    const TBitmap src = FromArt({"RRRR", "RRRR"});
    TBitmap dest = MakeBitmap(4, 2, Bg);
    TCanvas& c = dest.Canvas();
    // With origin (1, 0), logical x -1 is device column 0, so the 4-wide transfer covers the whole
    // row except the excluded device column 2.
    c.SetOrigin({1, 0});
    c.ExcludeClipRect(Rect(1, 0, 2, 2)); // device column 2
    c.BitBlt(-1, 0, 4, 2, src, 0, 0, cmSrcCopy);
    EXPECT_EQ(Art(dest, Legend), Rows("RR.R", "RR.R"));

    TBitmap b = MakeBitmap(3, 1, Bg);
    // A negative width, a destination or source rectangle with right before left, and an empty
    // bitmap each draw nothing.
    b.Canvas().BitBlt(0, 0, -2, 1, src, 0, 0, cmSrcCopy);
    b.Canvas().CopyRect(Rect(3, 0, 0, 1), src, Rect(0, 0, 3, 1));
    b.Canvas().CopyRect(Rect(0, 0, 3, 1), src, Rect(3, 0, 0, 1));
    b.Canvas().StretchDraw(Rect(0, 0, 3, 1), TBitmap());
    EXPECT_EQ(Art(b, Legend), Rows("..."));

    // A destination far larger than the surface maps its visible pixels without overflow.
    const TBitmap quad = FromArt({"RG", "BK"});
    TBitmap huge = MakeBitmap(2, 2, Bg);
    // The width INT_MAX - INT_MIN does not fit in int. Pixel centre 0.5 maps to (0.5 - INT_MIN) *
    // 2 / 4294967295, just over 1.0, and centre 1.5 likewise, so every pixel reads source (1, 1),
    // K.
    huge.Canvas().CopyRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), quad, Rect(0, 0, 2, 2));
    EXPECT_EQ(Art(huge, Legend), Rows("KK", "KK"));
}

TEST(CanvasBlit, DrawLeavesOutTheTransparentColour) {
    TBitmap glyph = FromArt({"RGR", "GRG"}); // bottom-left pixel green
    TBitmap dest = MakeBitmap(4, 3, Bg);
    dest.Canvas().Draw(1, 1, glyph);
    EXPECT_EQ(Art(dest, Legend), Rows("....", ".RGR", ".GRG"));

    glyph.Transparent = true;
    TBitmap keyed = MakeBitmap(4, 3, Bg);
    keyed.Canvas().Draw(1, 1, glyph);
    // With no TransparentColor set, green, the bottom-left pixel's colour, is left out.
    EXPECT_EQ(Art(keyed, Legend), Rows("....", ".R.R", "..R."));

    glyph.TransparentColor = clRed;
    TBitmap red = MakeBitmap(4, 3, Bg);
    // The 3 x 2 destination matches the glyph's size, so StretchDraw copies without scaling and
    // now leaves out red.
    red.Canvas().StretchDraw(Rect(0, 0, 3, 2), glyph);
    EXPECT_EQ(Art(red, Legend), Rows(".G..", "G.G.", "...."));

    TBitmap blt = MakeBitmap(4, 2, Bg);
    blt.Canvas().TransparentBlt(Rect(0, 0, 4, 2), FromArt({"RG", "GR"}), Rect(0, 0, 2, 2), clLime);
    // Each source column doubles to two destination columns, and the lime ones are skipped,
    // leaving Bg.
    EXPECT_EQ(Art(blt, Legend), Rows("RR..", "..RR"));
    // clNone is no key: everything is copied.
    blt.Canvas().TransparentBlt(Rect(0, 0, 2, 1), FromArt({"GG"}), Rect(0, 0, 2, 1), clNone);
    EXPECT_EQ(Art(blt, Legend), Rows("GG..", "..RR"));
}

TEST(CanvasBlit, AlphaBlendConstantAndPremultipliedPerPixel) {
    struct Case {
        const char* name;
        TPixelFormat srcFormat;
        std::uint8_t srcAlpha;
        TColor src;
        std::uint8_t constant;
        bool perPixel;
        TColor dest;
        TColor expected;
    } cases[] = {
        // (0 * 128 + 255 * 127 + 127) / 255 = 127
        {"constant half", pf24bit, 0, clBlack, 128, false, clWhite, RGB(127, 127, 127)},
        {"constant opaque", pf24bit, 0, clRed, 255, false, clWhite, clRed},
        {"constant zero", pf24bit, 0, clRed, 0, false, clWhite, clWhite},
        // 64 + round(200 * 127 / 255) = 64 + 100
        {"premultiplied half", pf32bit, 128, RGB(64, 32, 0), 255, true, RGB(200, 200, 200),
         RGB(164, 132, 100)},
        // source scaled to 32 and 16, its alpha to 64: 32 + round(200 * 191 / 255) = 32 + 150
        {"premultiplied and constant", pf32bit, 128, RGB(64, 32, 0), 128, true, RGB(200, 200, 200),
         RGB(182, 166, 150)},
        {"transparent pixel", pf32bit, 0, clBlack, 255, true, RGB(9, 8, 7), RGB(9, 8, 7)},
        {"opaque pixel", pf32bit, 255, RGB(10, 20, 30), 255, true, RGB(9, 8, 7), RGB(10, 20, 30)},
        {"per-pixel flag on a 24-bit source is constant alpha", pf24bit, 0, clBlack, 128, true, clWhite,
         RGB(127, 127, 127)},
    };
    for (const Case& c : cases) {
        TBitmap src = MakeBitmap(1, 1, c.src, c.srcFormat);
        if (c.srcFormat == pf32bit) SetAlphaBytes(src, c.srcAlpha);
        TBitmap dest = MakeBitmap(2, 1, c.dest, pf32bit);
        // The destination's fourth bytes 0x33 must survive the blend, and its second pixel,
        // outside the 1 x 1 rectangle, must keep c.dest.
        SetAlphaBytes(dest, 0x33);
        dest.Canvas().AlphaBlend(Rect(0, 0, 1, 1), src, Rect(0, 0, 1, 1), c.constant, c.perPixel);
        EXPECT_EQ(dest.GetPixel(0, 0), c.expected) << c.name;
        EXPECT_EQ(dest.GetPixel(1, 0), c.dest) << c.name;
        EXPECT_TRUE(AlphaBytesAre(dest, 0x33)) << c.name;
    }
}
