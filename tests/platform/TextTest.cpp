/*
 * Exercises the text layer through a canvas on a bitmap: font metrics, per-character extents,
 * UTF-8 decoding, font-name substitution, drawing, and incremental line measurement. Measuring
 * tests compare TextMetrics, TextWidth, PartialExtents and CharacterFit with one another, so no
 * absolute font sizes are assumed. Drawing tests paint onto white bitmaps and inspect the result
 * with InkBox, InkOutside, Colours and GetPixel. TTextLineExtents is checked against
 * PartialExtents of the whole line after each edit, and its SpanFor result is checked by drawing
 * the span alone.
 */
#include "platform/text/Text.h"
#include "platform/raster/Region.h"

#include "platform/TextTestSupport.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

// A negative height asks for that em size, so internal leading is Height + height. For example, a
// Height of 13 at -11 leaves a leading of 2. A positive height asks for the cell height, which
// must come within 1. The -100000 case only has to keep the invariants, so the leading check stops
// at -3000.
TEST(TextMetrics, AscentPlusDescentIsTheHeightForEverySize) {
    struct Case {
        const char* name;
        int height;
        TFontStyles style;
    } cases[] = {
        {"Arial", -11, 0},       {"Tahoma", -13, fsBold}, {"Times New Roman", -16, fsItalic},
        {"Courier New", -12, 0}, {"NoSuchFont", -14, 0},  {"Arial", 0, 0},
        {"Arial", 20, 0},        {"Segoe UI", -9, 0},     {"Arial", -100000, 0},
    };
    // A 4x4 bitmap is enough because these checks only measure and never look at pixels.
    TBitmap b(4, 4);
    for (const auto& c : cases) {
        SetTestFont(b.Canvas(), c.name, c.height, c.style);
        const TTextMetric m = b.Canvas().TextMetrics();
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.height));
        EXPECT_EQ(m.Height, m.Ascent + m.Descent);
        EXPECT_GT(m.Ascent, 0);
        EXPECT_GE(m.Descent, 0);
        EXPECT_GT(m.AveCharWidth, 0);
        EXPECT_GE(m.MaxCharWidth, m.AveCharWidth);
        // Bold must report weight 700 and anything else 400, whatever the family.
        EXPECT_EQ(m.Weight, (c.style & fsBold) ? 700 : 400);
        EXPECT_EQ(m.Italic, (c.style & fsItalic) != 0);
        EXPECT_EQ(b.Canvas().TextHeight("Hg"), m.Height);
        if (c.height < 0 && c.height > -3000) {
            EXPECT_EQ(m.InternalLeading, m.Height + c.height);
        }
        if (c.height > 0) {
            EXPECT_NEAR(m.Height, c.height, 1);
        }
    }
}

// A zero height must pick the same size as a freshly built TFont's default height.
TEST(TextMetrics, ZeroHeightIsTheDefaultSize) {
    TBitmap b(4, 4);
    SetTestFont(b.Canvas(), "Arial", 0);
    const TTextMetric zero = b.Canvas().TextMetrics();
    b.Canvas().Font().SetHeight(TFont().Height());
    EXPECT_EQ(zero.Height, b.Canvas().TextMetrics().Height);
}

TEST(TextExtent, GrowsWithTheTextAndBoldIsWider) {
    TBitmap b(4, 4);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Arial", -16);
    EXPECT_EQ(c.TextExtent("").cx, 0);
    EXPECT_LT(c.TextWidth("a"), c.TextWidth("ab"));
    EXPECT_LT(c.TextWidth("ab"), c.TextWidth("abc"));
    const int regular = c.TextWidth("Bold text");
    c.Font().SetStyle(fsBold);
    EXPECT_GT(c.TextWidth("Bold text"), regular);

    // A family without a bold face gets a synthesised one, which is wider as well.
    SetTestFont(c, "DejaVu Math TeX Gyre", -16);
    const int plain = c.TextWidth("Bold text");
    c.Font().SetStyle(fsBold);
    EXPECT_GT(c.TextWidth("Bold text"), plain);
}

// SetTextCharacterExtra adds its amount after each character, so the i-th end grows by 5*(i+1): 5,
// 10, 15 and 20 for "wide". TextWidth must include the last character's extra as well.
TEST(TextExtent, LetterSpacingAddsAfterEveryCharacter) {
    TBitmap b(4, 4);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Arial", -14);
    const std::vector<int> plain = c.PartialExtents("wide");
    c.SetTextCharacterExtra(5);
    const std::vector<int> spaced = c.PartialExtents("wide");
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(spaced.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(spaced[i], plain[i] + 5 * int(i + 1));
    EXPECT_EQ(c.TextWidth("wide"), spaced.back());
}

// PartialExtents gives one end per decoded scalar, not per byte. The ends rise strictly and finish
// at TextWidth.
TEST(TextExtent, PartialExtentsCountCharactersNotBytesAndFeedCharacterFit) {
    TBitmap b(4, 4);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Tahoma", -13);
    const char* text = "h\xC3\xA9llo \xE2\x82\xAC"; // "héllo €": 7 characters in 10 bytes
    const std::vector<int> ends = c.PartialExtents(text);
    ASSERT_EQ(ends.size(), 7u);
    for (std::size_t i = 1; i < ends.size(); ++i)
        EXPECT_GT(ends[i], ends[i - 1]);
    EXPECT_EQ(ends.back(), c.TextWidth(text));

    // CharacterFit counts the characters whose end is at most the extent. Zero and negative
    // extents give 0, one pixel short of the first end still gives 0, ends[3] or one pixel more
    // gives 4, and a huge extent gives all 7.
    struct Case {
        int extent;
        int fit;
    } cases[] = {{-5, 0},      {0, 0},           {ends[0] - 1, 0}, {ends[0], 1},
                 {ends[3], 4}, {ends[3] + 1, 4}, {100000, 7}};
    for (const auto& k : cases)
        EXPECT_EQ(c.CharacterFit(text, k.extent), k.fit) << k.extent;
}

TEST(TextExtent, ABaseWithThousandsOfMarksMeasuresLikeTheBase) {
    // Marks past the first thirty are shaped apart from their base; they still take no room,
    // and every character still has its extent, in both directions.
    TBitmap b(4, 4);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "DejaVu Sans", -13);
    const auto repeat = [](const char* s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const struct {
        std::string Base1, Mark, Base2;
    } cases[] = {
        {"a", "\xCC\x81", "b"},             // U+0301 after Latin letters
        {"\xD7\x90", "\xD6\xB8", "\xD7\x91"}, // U+05B8 after Hebrew letters, right to left
    };
    for (const auto& k : cases)
        for (const int marks : {30, 31, 3000}) {
            const std::string text = k.Base1 + repeat(k.Mark.c_str(), marks) + k.Base2;
            const std::vector<int> ends = c.PartialExtents(text);
            // Each mark keeps its own entry, so 3000 marks give 3002 ends with the two bases.
            ASSERT_EQ(ends.size(), std::size_t(marks + 2));
            // The last end must equal the width of the two bases alone, since the marks add no
            // width.
            EXPECT_EQ(ends.back(), c.TextWidth(k.Base1 + k.Base2)) << marks;
        }
}

// A byte that can neither start nor continue a sequence gets a replacement of its own, so an
// overlong pair gives two and a surrogate three. A valid prefix cut short by another character
// gives only one.
TEST(TextUTF8, InvalidInputBecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {"a\xE2\x82\xAC", U"a\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xF0\x9F\x98"
         "x",
         U"\uFFFDx"},                                      // truncated sequence: one replacement
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUTF8(c.bytes), c.chars) << c.bytes;
    EXPECT_EQ(EncodeUTF8(U"a\u20AC\U0001F600"), "a\xE2\x82\xAC\xF0\x9F\x98\x80");

    TBitmap b = MakeBitmap(80, 30, clWhite);
    SetTestFont(b.Canvas(), "Arial", -14);
    // The two invalid bytes count as one scalar each, so "a", two replacements and "b" make 4
    // extents.
    EXPECT_EQ(b.Canvas()
                  .PartialExtents("a\xFF\xFE"
                                  "b")
                  .size(),
              4u);
    // Drawing must cope with invalid bytes and a trailing lone lead byte, and still put ink down.
    b.Canvas().TextOut(2, 2,
                       "a\xFF\xFE"
                       "b\xC3");
    EXPECT_FALSE(InkBox(b).IsEmpty());
}

// The TrueType flag depends on the face name alone, without regard to case. Listed bitmap-era
// names report false, and any other name, even an unknown one, reports true. The font keeps the
// name as requested even when another face is used.
TEST(TextFonts, TrueTypeFollowsTheClassicFaceNames) {
    struct Case {
        const char* name;
        bool trueType;
    } cases[] = {
        {"MS Sans Serif", false}, {"ms sans serif", false}, {"System", false},    {"Small Fonts", false},
        {"Courier", false},       {"FIXEDSYS", false},      {"Terminal", false},  {"Arial", true},
        {"Courier New", true},    {"Tahoma", true},         {"NoSuchFont", true},
    };
    TBitmap b(4, 4);
    for (const auto& c : cases) {
        TFont f;
        f.SetName(c.name);
        EXPECT_EQ(IsTrueTypeFont(f), c.trueType) << c.name;
        b.Canvas().Font().SetName(c.name);
        EXPECT_EQ(b.Canvas().TextMetrics().TrueType, c.trueType) << c.name;
        EXPECT_EQ(b.Canvas().Font().Name(), c.name); // the requested name is kept
    }
}

// Each classic name must measure exactly like the installed family it maps to. Unknown and empty
// names fall back to DejaVu Sans.
TEST(TextFonts, ClassicNamesMeasureLikeTheirInstalledStandIns) {
    struct Case {
        const char* classic;
        const char* installed;
    } cases[] = {
        {"Arial", "Liberation Sans"},         {"helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},   {"Courier", "Liberation Mono"},
        {"NoSuchFont", "DejaVu Sans"},        {"", "DejaVu Sans"},
    };
    TBitmap b(4, 4);
    TCanvas& c = b.Canvas();
    const char* sample = "The quick brown fox 0123";
    for (const auto& k : cases) {
        SetTestFont(c, k.installed, -15);
        const int expected = c.TextWidth(sample);
        c.Font().SetName(k.classic);
        EXPECT_EQ(c.TextWidth(sample), expected) << k.classic;
    }
    SetTestFont(c, "Courier New", -15);
    EXPECT_EQ(c.TextWidth("iii"), c.TextWidth("WWW"));
}

// TextOut's point is the top-left of the cell that TextExtent measures. The ink must stay inside
// that cell and come within 3 pixels of its left edge and 4 of its right edge to allow for side
// bearings.
TEST(TextOut, InkLiesInTheCellWhoseTopLeftIsThePoint) {
    TBitmap b = MakeBitmap(200, 80, clWhite);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Arial", -20);
    const TSize cell = c.TextExtent("Hxg");
    c.TextOut(30, 20, "Hxg");
    const TRect ink = InkBox(b);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(TRect::FromSize(30, 20, cell.cx, cell.cy).Contains(ink)) << ink.Left << "," << ink.Top;
    EXPECT_LE(ink.Left, 30 + 3);
    EXPECT_GE(ink.Right, 30 + cell.cx - 4);
    // The glyphs reach from the cap height down into the descent.
    const TTextMetric m = c.TextMetrics();
    // Ink starting above half the ascent and ending below the baseline shows the cell is placed
    // from the top, not from the baseline.
    EXPECT_LT(ink.Top, 20 + m.Ascent / 2);
    EXPECT_GT(ink.Bottom, 20 + m.Ascent);
}

// The alignment shifts the cell by a fraction of the width. With w = 60, TA_CENTER puts cellLeft
// at 120 + floor(-30) = 90. floor rounds odd halves leftwards, so w = 61 gives 89.
TEST(TextOut, TextAlignMovesThePointAlongTheText) {
    struct Case {
        unsigned align;
        double from;   // the cell starts this many widths from x
        bool baseline; // the 'H' stands on y
    } cases[] = {
        {TA_LEFT | TA_TOP, 0, false},
        {TA_RIGHT | TA_TOP, -1, false},
        {TA_CENTER | TA_TOP, -0.5, false},
        {TA_LEFT | TA_BASELINE, 0, true},
    };
    for (const auto& k : cases) {
        TBitmap b = MakeBitmap(240, 100, clWhite);
        TCanvas& c = b.Canvas();
        SetTestFont(c, "Arial", -24);
        const int w = c.TextWidth("HHH");
        c.SetTextAlign(k.align);
        c.TextOut(120, 60, "HHH");
        const TRect ink = InkBox(b);
        SCOPED_TRACE(k.align);
        ASSERT_FALSE(ink.IsEmpty());
        const int cellLeft = 120 + int(std::floor(k.from * w));
        EXPECT_GE(ink.Left, cellLeft);
        EXPECT_LE(ink.Left, cellLeft + 3);
        EXPECT_LE(ink.Right, cellLeft + w + 1);
        // With TA_BASELINE the 'H', which has no descender, ends its ink exactly at y. Top
        // alignment keeps all ink at or below y.
        if (k.baseline)
            EXPECT_EQ(ink.Bottom, 60);
        else
            EXPECT_GE(ink.Top, 60);
    }
}

// Both modes must keep the ink inside the cell. Only the opaque mode paints the brush colour into
// it, and that paint must reach the cell's corners.
TEST(TextOut, OpaqueBackgroundFillsExactlyTheCell) {
    for (TBkMode mode : {bkOpaque, bkTransparent}) {
        TBitmap b = MakeBitmap(160, 60, clWhite);
        TCanvas& c = b.Canvas();
        SetTestFont(c, "Arial", -16);
        c.Brush().Color = clYellow;
        c.SetBkMode(mode);
        const TSize cell = c.TextExtent("Cell");
        c.TextOut(20, 10, "Cell");
        const TRect r = TRect::FromSize(20, 10, cell.cx, cell.cy);
        EXPECT_FALSE(InkOutside(b, r)) << mode;
        // Corners of the cell: yellow when opaque, untouched when transparent.
        const TColor corner = mode == bkOpaque ? clYellow : clWhite;
        for (TPoint p : {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Top}, TPoint{r.Left, r.Bottom - 1},
                         TPoint{r.Right - 1, r.Bottom - 1}})
            EXPECT_EQ(b.GetPixel(p.X, p.Y), corner) << mode << " " << p.X << "," << p.Y;
    }
}

// The fourth byte of each 32-bit pixel is set beforehand and must come through unchanged. Plain,
// underlined, opaque and rotated drawing are all checked.
TEST(TextOut, ThirtyTwoBitPixelsKeepTheirFourthByte) {
    TBitmap b = MakeBitmap(120, 40, clWhite, pf32bit);
    SetAlphaBytes(b, 0x5A);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Arial", -20, fsUnderline);
    c.Brush().Color = clAqua;
    c.TextOut(4, 4, "Alpha");
    c.SetBkMode(bkTransparent);
    // Orientation is in tenths of a degree, as the 900 case below shows, so 300 turns the text by
    // 30 degrees.
    c.Font().SetOrientation(300);
    c.TextOut(4, 38, "Alpha");
    EXPECT_FALSE(InkBox(b).IsEmpty());
    EXPECT_TRUE(AlphaBytesAre(b, 0x5A));
}

// Non-antialiased text, upright or at 45 degrees, must leave only the text and background colours.
// Default quality must blend in more shades.
TEST(TextOut, NonAntialiasedTextUsesOnlyTheTextColour) {
    for (int orientation : {0, 450}) {
        TBitmap b = MakeBitmap(140, 90, clWhite);
        TCanvas& c = b.Canvas();
        SetTestFont(c, "Arial", -18);
        c.SetBkMode(bkTransparent);
        c.Font().SetOrientation(orientation);
        c.Font().SetQuality(fqNonAntialiased);
        c.TextOut(10, 70, "Smooth?");
        EXPECT_EQ(Colours(b), (std::set<TColor>{clBlack, clWhite})) << orientation;

        b.Fill(clWhite);
        c.Font().SetQuality(fqDefault);
        c.TextOut(10, 70, "Smooth?");
        EXPECT_GT(Colours(b).size(), 2u) << orientation;
    }
}

// Turning by 90 degrees swaps the ink box's width and height within 2 pixels.
TEST(TextOut, NinetyDegreesTurnsTheInkBoxAndRunsUpwards) {
    TBitmap upright = MakeBitmap(200, 200, clWhite);
    SetTestFont(upright.Canvas(), "Arial", -20);
    upright.Canvas().SetBkMode(bkTransparent);
    upright.Canvas().TextOut(10, 10, "Hello World");
    const TRect a = InkBox(upright);

    TBitmap turned = MakeBitmap(200, 200, clWhite);
    TCanvas& c = turned.Canvas();
    SetTestFont(c, "Arial", -20);
    c.SetBkMode(bkTransparent);
    c.Font().SetOrientation(900);
    const TSize extent = c.TextExtent("Hello World");
    c.TextOut(50, 180, "Hello World");
    const TRect b = InkBox(turned);
    EXPECT_NEAR(b.Width(), a.Height(), 2);
    EXPECT_NEAR(b.Height(), a.Width(), 2);
    // The cell's top-left stays at the point; the text runs up from it.
    EXPECT_TRUE(TRect(50, 180 - extent.cx, 50 + extent.cy, 181).Contains(b));
    EXPECT_EQ(extent, upright.Canvas().TextExtent("Hello World")); // measuring ignores rotation
}

// The clip rectangle bounds both ink and the opaque background. Text starting far off the surface
// or past its edge must not draw outside the clip or fail.
TEST(TextOut, ClipRegionAndSurfaceBoundIt) {
    TBitmap b = MakeBitmap(120, 40, clWhite);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Arial", -24);
    c.Brush().Color = clRed;
    c.IntersectClipRect(TRect(10, 5, 50, 30));
    c.TextOut(0, 0, "WWWWWWWW");
    c.TextOut(-500, -10, "far off to the left");
    c.TextOut(100, 30, "past the edge");
    EXPECT_FALSE(InkBox(b).IsEmpty());
    EXPECT_FALSE(InkOutside(b, TRect(10, 5, 50, 30)));
}

TEST(TextOut, ClipOfTwoRectanglesBoundsBackgroundAndInk) {
    // Two rectangles in different bands, so the clip is a real region rather than one box.
    TRegion clip(TRect(2, 2, 12, 8));
    clip.Unite(TRect(30, 10, 50, 16));
    struct Case {
        const char* name;
        bool rect; // TextRect limited to Limit, else TextOut
        TRect limit;
    } cases[] = {{"TextOut", false, TRect(0, 0, 60, 20)}, {"TextRect", true, TRect(5, 0, 40, 20)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The opaque background alone (no ink colour) covers the cell exactly where the clip and
        // the limit let it.
        TBitmap b = MakeBitmap(60, 20, clWhite);
        TCanvas& c = b.Canvas();
        SetTestFont(c, "Arial", -16);
        // clNone as the font colour leaves only the opaque background, so the cell's coverage can
        // be checked pixel by pixel.
        c.Font().SetColor(clNone);
        c.Brush().Color = clRed;
        c.SelectClipRegion(&clip);
        // These asserts make the unclipped cell cover the whole 60x20 bitmap, so every pixel
        // inside the clip and the limit must be red.
        ASSERT_GE(c.TextWidth("WWWWWWWWWW"), 60);
        ASSERT_GE(c.TextHeight("W"), 16);
        const auto draw = [&] {
            if (k.rect)
                c.TextRect(k.limit, 0, 0, "WWWWWWWWWW");
            else
                c.TextOut(0, 0, "WWWWWWWWWW");
        };
        draw();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool in = clip.Contains(TPoint{x, y}) && k.limit.Contains(TPoint{x, y});
                EXPECT_EQ(b.GetPixel(x, y), in ? clRed : clWhite) << x << "," << y;
            }

        // Ink reaches both rectangles and nothing else.
        b.Fill(clWhite);
        c.Font().SetColor(clBlack);
        c.SetBkMode(bkTransparent);
        draw();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) {
                // ASSERT stops at the first stray pixel instead of reporting up to 1200 failures.
                if (!clip.Contains(TPoint{x, y}) || !k.limit.Contains(TPoint{x, y})) {
                    ASSERT_EQ(b.GetPixel(x, y), clWhite) << x << "," << y;
                }
            }
        // Each rectangle of the region must receive some ink within the limit. This catches a clip
        // that keeps only one band.
        for (const TRect& r : clip.Rects()) {
            bool inked = false;
            const TRect part = r.Intersected(k.limit);
            for (int y = part.Top; y < part.Bottom; ++y)
                for (int x = part.Left; x < part.Right; ++x)
                    inked = inked || b.GetPixel(x, y) != clWhite;
            EXPECT_TRUE(inked) << r.Left << "," << r.Top;
        }
    }
}

// TextRect clips to its rectangle, and when opaque it fills the whole rectangle. The bottom
// corners lie below the text's cell, so they show the fill reaches past the cell.
TEST(TextRect, ClipsToTheRectangleAndFillsItWhenOpaque) {
    TBitmap b = MakeBitmap(120, 40, clWhite);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Arial", -24);
    c.Brush().Color = clLime;
    const TRect r(20, 8, 60, 30);
    c.TextRect(r, 0, 0, "WWWWWWW");
    EXPECT_FALSE(InkOutside(b, r));
    EXPECT_EQ(b.GetPixel(r.Left, r.Bottom - 1), clLime);
    EXPECT_EQ(b.GetPixel(r.Right - 1, r.Bottom - 1), clLime);
    EXPECT_GT(Colours(b).size(), 2u); // ink besides the fill
}

TEST(TextOut, UnderlineAndStrikeOutSpanTheText) {
    TBitmap b = MakeBitmap(160, 60, clWhite);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Arial", -20);
    const TTextMetric m = c.TextMetrics();
    const int w = c.TextWidth("ace ace");
    c.SetBkMode(bkTransparent);
    c.TextOut(10, 10, "ace ace");
    const TRect plain = InkBox(b);
    // "ace" has no descenders, so the plain ink ends within a pixel of the baseline and any ink
    // below it comes from the underline.
    EXPECT_LE(plain.Bottom, 10 + m.Ascent + 1); // no descenders in "ace"

    b.Fill(clWhite);
    c.Font().SetStyle(fsUnderline | fsStrikeOut);
    c.TextOut(10, 10, "ace ace");
    const TRect decorated = InkBox(b);
    EXPECT_GT(decorated.Bottom, 10 + m.Ascent);
    EXPECT_LE(decorated.Bottom, 10 + m.Height);
    // Both lines run through the gap between the words, where there is no glyph.
    const int gap = 10 + c.TextWidth("ace ") - 2;
    int rows = 0;
    for (int y = 10; y < 10 + m.Height; ++y)
        rows += b.GetPixel(gap, y) != clWhite;
    EXPECT_GE(rows, 2);
    // The lines must stop at the text's extent, so the pixel at 10 + w on the underline's row
    // stays white.
    EXPECT_EQ(b.GetPixel(10 + w, decorated.Bottom - 1), clWhite); // nothing beyond the extent
}

TEST(TextOut, NothingIsDrawnForEmptyTextClearColourOrOddFonts) {
    TBitmap b = MakeBitmap(60, 30, clWhite);
    TCanvas& c = b.Canvas();
    SetTestFont(c, "Arial", -14);
    c.TextOut(5, 5, "");
    c.TextOutline(5, 5, "");
    c.Font().SetColor(clNone);
    c.SetBkMode(bkTransparent);
    c.TextOut(5, 5, "invisible");
    EXPECT_TRUE(InkBox(b).IsEmpty());

    c.Font().SetColor(clBlack);
    // These heights and far-off coordinates carry no assertion: drawing with them must simply
    // complete.
    for (int height : {0, 1, -1, 100000, -100000}) {
        c.Font().SetHeight(height);
        c.TextOut(5, 5, "x");
        c.TextOut(INT_MAX / 2, INT_MIN / 2, "far");
    }
}

// A 200-pixel 'I' has a stem wide enough to have a pixel inside that the outline never touches.
// The outline must share the filled glyph's box within 1 pixel, use only the pen colour, and leave
// the centre white.
TEST(TextOutline, StrokesTheOutlineAndLeavesTheInsideUnpainted) {
    TBitmap filled = MakeBitmap(160, 220, clWhite);
    SetTestFont(filled.Canvas(), "Arial", -200);
    filled.Canvas().SetBkMode(bkTransparent);
    filled.Canvas().TextOut(10, 0, "I");
    const TRect solid = InkBox(filled);
    ASSERT_GT(solid.Width(), 10);
    const TPoint centre{(solid.Left + solid.Right) / 2, (solid.Top + solid.Bottom) / 2};
    ASSERT_EQ(filled.GetPixel(centre.X, centre.Y), clBlack);

    TBitmap outlined = MakeBitmap(160, 220, clWhite);
    TCanvas& c = outlined.Canvas();
    SetTestFont(c, "Arial", -200);
    c.Pen().Color = clRed;
    c.TextOutline(10, 0, "I");
    const TRect stroke = InkBox(outlined);
    EXPECT_NEAR(stroke.Left, solid.Left, 1);
    EXPECT_NEAR(stroke.Right, solid.Right, 1);
    EXPECT_NEAR(stroke.Top, solid.Top, 1);
    EXPECT_NEAR(stroke.Bottom, solid.Bottom, 1);
    EXPECT_EQ(outlined.GetPixel(centre.X, centre.Y), clWhite);
    EXPECT_EQ(Colours(outlined), (std::set<TColor>{clRed, clWhite}));
    // The left edge is stroked along the stem's height.
    int edge = 0;
    for (int y = solid.Top; y < solid.Bottom; ++y)
        edge += outlined.GetPixel(stroke.Left, y) == clRed;
    EXPECT_GT(edge, solid.Height() / 2);
}

namespace {

// Appends whole pieces until the decoded length reaches scalars, so the result can overshoot. A
// 44-scalar piece with 3000 repeats 69 times, giving 3036 scalars. The test below relies on at
// least 3000, since its edits reach offset 2995.
std::string Repeated(const std::string& piece, int scalars) {
    std::string text;
    while (int(DecodeUTF8(text).size()) < scalars)
        text += piece;
    return text;
}

} // namespace

// A long line kept in pieces answers what PartialExtents answers for the whole line, after every
// edit, and an edit inside a cuttable line shapes a few pieces' worth of text alone.
TEST(TextLineExtents, EditsKeepTheWholeLinesExtents) {
    // The edits apply in order, and each offset refers to the text as left by the edits before it.
    struct TEdit {
        int Offset;
        int Removed;
        const char* Inserted;
    };
    const std::vector<TEdit> edits = {
        {1500, 0, "k"},      {1501, 1, ""},   {0, 0, "Q"},   {0, 1, ""},    {2990, 5, "xyz"},
        {700, 40, "wide"},   {31, 2, "ffi"},  {64, 0, "e\xCC\x81"}, {1000, 0, "12 34"}, {5, 300, ""},
    };
    struct TCase {
        const char* Name;
        std::string Text;
        int Extra;
        bool Cut;            // held in pieces
        // Cut says the line must be held in more than one piece. Limited says each edit must
        // reshape only the text near itself.
        bool Limited = true; // every edit shapes around itself alone (not when it changes the script)
    } cases[] = {
        {"words", Repeated("Sphinx of black quartz, judge my vow: 10234 ", 3000), 0, true},
        {"letter spacing", Repeated("office affine waffle ", 3000), 2, true},
        {"marks", Repeated("cafe\xCC\x81 re\xCC\x81sume\xCC\x81 na\xC3\xAFve ", 3000), 0, true},
        {"controls", Repeated("tab\there\r\nline ", 3000), 0, true},
        {"right to left", Repeated("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc ", 3000), 0, false, false},
        {"no strong character", Repeated("12, 34; 56. ", 3000), 0, true, false},
    };
    TBitmap b(4, 4);
    SetTestFont(b.Canvas(), "Arial", -13);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        b.Canvas().SetTextCharacterExtra(c.Extra);
        std::u32string text = DecodeUTF8(c.Text);
        // The source reads the live text by reference, so Replace sees the edited text only
        // because text.replace runs first.
        const auto source = [&text](int start, int count) {
            return text.substr(std::size_t(start), std::size_t(count));
        };
        TTextLineExtents line;
        line.Assign(b.Canvas().Font(), c.Extra, int(text.size()), source);
        ASSERT_EQ(line.Extents(), b.Canvas().PartialExtents(EncodeUTF8(text)));
        EXPECT_EQ(line.Pieces() > 1, c.Cut);
        for (const TEdit& e : edits) {
            const std::u32string inserted = DecodeUTF8(e.Inserted);
            text.replace(std::size_t(e.Offset), std::size_t(e.Removed), inserted);
            line.Replace(e.Offset, e.Removed, int(inserted.size()), source);
            SCOPED_TRACE("after replacing " + std::to_string(e.Removed) + " at " + std::to_string(e.Offset));
            const std::vector<int> whole = b.Canvas().PartialExtents(EncodeUTF8(text));
            ASSERT_EQ(line.Extents(), whole);
            EXPECT_EQ(line.Width(), b.Canvas().TextWidth(EncodeUTF8(text)));
            // ExtentOf(offset) is the end of the character before offset, or 0 at the start of the
            // line.
            EXPECT_EQ(line.ExtentOf(e.Offset), e.Offset > 0 ? whole[std::size_t(e.Offset - 1)] : 0);
            // MaxExtent is the largest end in the whole line and never less than 0.
            EXPECT_EQ(line.MaxExtent(), std::max(0, *std::max_element(whole.begin(), whole.end())));
            if (c.Limited) {
                // Reshaping is bounded by 5*32 scalars plus the edit's own size. The {700, 40,
                // "wide"} edit may reshape at most 160 + 40 + 4 = 204 scalars.
                EXPECT_LE(line.ShapedScalars(), 5 * 32 + e.Removed + int(inserted.size()));
            } else if (!c.Cut) {
                // An uncut line reshapes its whole text on every edit.
                EXPECT_EQ(line.ShapedScalars(), int(text.size()));
            }
        }
    }
}

// The part SpanFor answers, drawn alone where it starts, paints what the whole line paints over
// the range asked for.
TEST(TextLineExtents, APartDrawnAloneDrawsAsTheWholeLine) {
    // Marks every third scalar: a cut before one would draw it apart from its letter.
    const std::u32string text =
        DecodeUTF8(Repeated("Waffle office, AVATAR 1,024 / fjord " + Repeated("ae\xCC\x81", 60) + " ", 2000));
    TBitmap whole(400, 30), part(400, 30);
    for (TBitmap* b : {&whole, &part}) {
        SetTestFont(b->Canvas(), "Times New Roman", -17, fsItalic);
        b->Canvas().Brush().Color = clWhite;
        b->Canvas().FillRect({0, 0, 400, 30});
        // bsClear draws the text without a background, so both bitmaps keep their white fill and
        // only the glyphs can differ.
        b->Canvas().Brush().Style = bsClear;
    }
    TTextLineExtents line;
    line.Assign(whole.Canvas().Font(), 0, int(text.size()),
                [&text](int start, int count) {
                    return text.substr(std::size_t(start), std::size_t(count));
                });
    ASSERT_GT(line.Pieces(), 10);
    // The margin of one em plus 2 gives SpanFor room to take in glyphs that overhang the visible
    // range.
    const int margin = ResolveFont(whole.Canvas().Font())->EmSize() + 2;
    // The scrolls cover the start, two inner points and the last 400 pixels of the line.
    for (const int scroll : {0, 5000, 12345, line.Width() - 400}) {
        SCOPED_TRACE("scrolled by " + std::to_string(scroll));
        const TTextLineExtents::TSpan span = line.SpanFor(scroll, scroll + 400, margin);
        // The span must stay far shorter than the whole line, which shows SpanFor picks only the
        // visible part.
        EXPECT_LT(span.Count, 200);
        // Drawing the whole line at -scroll puts the range from scroll to scroll+400 into the
        // bitmap's 400 columns.
        TRect r{-scroll, 0, 400, 30};
        whole.Canvas().FillRect({0, 0, 400, 30}, clWhite);
        whole.Canvas().DrawText(EncodeUTF8(text), r, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        // The span is drawn alone at its own X, shifted by the same scroll, and must match the
        // whole line pixel for pixel.
        TRect p{span.X - scroll, 0, 400, 30};
        part.Canvas().FillRect({0, 0, 400, 30}, clWhite);
        part.Canvas().DrawText(EncodeUTF8(text.substr(std::size_t(span.Start), std::size_t(span.Count))), p,
                               DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        EXPECT_TRUE(SamePixels(part, whole));
    }
}
