/*
 * Exercises Canvas.DrawText on a 260×120 white bitmap set up with Arial at -16 and a transparent
 * background. Tests find where ink landed with InkBox and InkOutside, check the returned height,
 * and check how DT_CALCRECT rewrites the rectangle. Line breaking and ellipses are checked without
 * drawing through the fixture's Lines helper, which feeds BreakText a TTextLayoutRequest built
 * from a format, width, height and the canvas line height. Prefix stripping is checked through
 * StripPrefixes. Each test gets a fresh fixture, so bitmap and font state never carry over.
 */
#include "platform/text/Text.h"
#include "platform/text/TextLayout.h"

#include "platform/TextTestSupport.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

namespace {

struct DrawTextFixture : ::testing::Test {
    // Bitmap must stay declared before Canvas, because Canvas binds to Bitmap.Canvas() during
    // member initialisation.
    TBitmap Bitmap = MakeBitmap(260, 120, clWhite);
    TCanvas& Canvas = Bitmap.Canvas();
    // A transparent background leaves the white cell around each glyph unpainted, so InkBox
    // measures the glyphs alone; tests that need the background set bkOpaque themselves.
    void SetUp() override {
        SetTestFont(Canvas, "Arial", -16);
        Canvas.SetBkMode(bkTransparent);
    }
    // The step between laid-out lines, used in every height and return-value expectation below.
    int LineHeight() { return Canvas.TextMetrics().Height; }
    // The lines DrawText would show, as UTF-8.
    std::vector<std::string> Lines(std::string_view text, unsigned format, int width, int height = 1000) {
        TTextLayoutRequest request;
        request.Format = format;
        request.Width = width;
        // The default height of 1000 is far taller than any test text, so height only cuts lines
        // when a caller passes one.
        request.Height = height;
        request.LineHeight = LineHeight();
        const auto font = ResolveFont(Canvas.Font());
        std::vector<std::string> out;
        // BreakText works on decoded text, and each line is encoded back so it compares directly
        // with the UTF-8 literals in the tests.
        for (const TTextLine& line : BreakText(*font, DecodeUTF8(text), request))
            out.push_back(EncodeUTF8(line.Text));
        return out;
    }
};

using DrawText = DrawTextFixture;

} // namespace

// The expected cell is w×h at the aligned position, and the ink must lie inside it and reach
// within 2 pixels of both ends. For example, with DT_CENTER and w = 30, x = 20 + (220 - 30) / 2 =
// 115.
TEST_F(DrawText, AlignmentPlacesTheInkInTheRectangle) {
    const TRect r(20, 10, 240, 110);
    const int w = Canvas.TextWidth("Hxy"), h = LineHeight();
    struct Case {
        unsigned horizontal;
        unsigned vertical;
    } cases[] = {
        {DT_LEFT, DT_TOP},     {DT_CENTER, DT_TOP},     {DT_RIGHT, DT_TOP},
        {DT_LEFT, DT_VCENTER}, {DT_CENTER, DT_VCENTER}, {DT_RIGHT, DT_VCENTER},
        {DT_LEFT, DT_BOTTOM},  {DT_CENTER, DT_BOTTOM},  {DT_RIGHT, DT_BOTTOM},
    };
    for (const auto& k : cases) {
        // Each case starts from a white bitmap so InkBox sees only this case's ink.
        Bitmap.Fill(clWhite);
        TRect rect = r;
        const int result = Canvas.DrawText("Hxy", rect, k.horizontal | k.vertical | DT_SINGLELINE);
        const int x = k.horizontal == DT_CENTER  ? r.Left + (r.Width() - w) / 2
                      : k.horizontal == DT_RIGHT ? r.Right - w
                                                 : r.Left;
        const int y = k.vertical == DT_VCENTER  ? r.Top + (r.Height() - h) / 2
                      : k.vertical == DT_BOTTOM ? r.Bottom - h
                                                : r.Top;
        SCOPED_TRACE(testing::Message() << k.horizontal << "/" << k.vertical);
        const TRect ink = InkBox(Bitmap);
        EXPECT_TRUE(TRect::FromSize(x, y, w, h).Contains(ink))
            << ink.Left << "," << ink.Top << " " << ink.Right << "," << ink.Bottom;
        EXPECT_LE(ink.Left, x + 2);
        EXPECT_GE(ink.Right, x + w - 2);
        // The return value is the text's bottom measured from r.Top: h for DT_TOP, (100 - h) / 2 +
        // h for DT_VCENTER, and 100 for DT_BOTTOM.
        EXPECT_EQ(result, y - r.Top + h);
        EXPECT_EQ(rect, r); // drawing leaves the rectangle alone
    }
}

TEST_F(DrawText, VerticalAlignmentNeedsASingleLine) {
    TRect r(0, 0, 200, 100);
    // Without DT_SINGLELINE the vertical flags have no effect, so the text stays at the top and
    // one line height is returned.
    EXPECT_EQ(Canvas.DrawText("Top", r, DT_VCENTER | DT_BOTTOM), LineHeight());
    EXPECT_LE(InkBox(Bitmap).Bottom, LineHeight());
}

TEST_F(DrawText, CalcRectMeasuresWithoutDrawing) {
    const int h = LineHeight();
    struct Case {
        const char* text;
        unsigned format;
        int width;   // the rectangle's width before
        // A width of 70 pixels stays 70 for the wrapped case, and the empty case expects 0.
        int expectW; // -1: the width of the widest line given below
        const char* widest;
        int lines;
    } cases[] = {
        {"Single line", DT_SINGLELINE, 10, -1, "Single line", 1},
        {"a\nbbbbbb\r\ncc", 0, 500, -1, "bbbbbb", 3},
        {"a\nbbbbbb\ncc", DT_SINGLELINE, 500, -1, "a bbbbbb cc", 1},
        {"one two three four five six", DT_WORDBREAK, 70, 70, "", 0},
        {"Extraordinarily", DT_WORDBREAK, 20, -1, "Extraordinarily", 1},
        {"&File", 0, 0, -1, "File", 1},
        {"&File", DT_NOPREFIX, 0, -1, "&File", 1},
        {"", 0, 100, 0, "", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        // The starting height of 3 is less than a line, so the height checks prove DT_CALCRECT
        // recomputes it; left and top must stay at 7 and 9.
        TRect r = TRect::FromSize(7, 9, k.width, 3);
        const int result = Canvas.DrawText(k.text, r, k.format | DT_CALCRECT);
        EXPECT_EQ(r.Left, 7);
        EXPECT_EQ(r.Top, 9);
        EXPECT_EQ(r.Width(), k.expectW >= 0 ? k.expectW : Canvas.TextWidth(k.widest));
        if (k.lines > 0) {
            EXPECT_EQ(r.Height(), k.lines * h);
        }
        // The wrapped case has no exact line count, so it only has to take more than two lines.
        if (k.lines == 0 && *k.text) {
            EXPECT_GT(r.Height(), 2 * h); // wrapped onto several lines
        }
        EXPECT_EQ(result, r.Height());
    }
    // No case draws, because DT_CALCRECT only measures.
    EXPECT_TRUE(InkBox(Bitmap).IsEmpty());
}

TEST_F(DrawText, WordBreakWrapsAtSpacesAndOnlyEditControlsSplitWords) {
    // A width of exactly "one two" holds both words. The next case shows that a double space and a
    // newline both break, that a word wider than the width stays whole, and that only
    // DT_EDITCONTROL splits it into pieces no wider than the width.
    EXPECT_EQ(Lines("one two three", DT_WORDBREAK, Canvas.TextWidth("one two")),
              (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(Lines("one  two\nthree four", DT_WORDBREAK, Canvas.TextWidth("one")),
              (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(Lines("Extraordinarily long", DT_WORDBREAK, Canvas.TextWidth("Extra")),
              (std::vector<std::string>{"Extraordinarily", "long"}));
    const auto split = Lines("Extraordinarily", DT_WORDBREAK | DT_EDITCONTROL, Canvas.TextWidth("Extra"));
    ASSERT_GE(split.size(), 3u);
    EXPECT_EQ(split[0], "Extra");
    for (const auto& line : split)
        EXPECT_LE(Canvas.TextWidth(line), Canvas.TextWidth("Extra"));

    // Drawn, every wrapped line stays within the rectangle.
    TRect r(10, 5, 10 + Canvas.TextWidth("one two"), 115);
    const char* text = "one two three four five six";
    // DT_NOCLIP means the InkOutside check below tests the layout itself rather than clipping; ink
    // below the last line's top shows every line was drawn.
    const int result = Canvas.DrawText(text, r, DT_WORDBREAK | DT_NOCLIP);
    const auto lines = Lines(text, DT_WORDBREAK, r.Width());
    EXPECT_GE(lines.size(), 3u);
    EXPECT_EQ(result, int(lines.size()) * LineHeight());
    EXPECT_GT(InkBox(Bitmap).Bottom, r.Top + (int(lines.size()) - 1) * LineHeight());
    EXPECT_FALSE(InkOutside(Bitmap, r));
}

TEST_F(DrawText, EditControlShowsOnlyWholeLines) {
    const int h = LineHeight();
    // The rectangle is two and a half lines tall (h = 19 gives 47), so only two whole lines fit
    // and the third is not drawn at all.
    TRect r(0, 0, 200, h * 5 / 2);
    Canvas.DrawText("one\ntwo\nthree\nfour", r, DT_EDITCONTROL | DT_NOCLIP);
    EXPECT_LE(InkBox(Bitmap).Bottom, 2 * h);
    // The last whole line gains an ellipsis because text follows it that does not fit.
    EXPECT_EQ(Lines("one\ntwo\nthree", DT_EDITCONTROL | DT_END_ELLIPSIS, 200, r.Height()).back(), "two...");
}

TEST_F(DrawText, EllipsesFitTheWidthAndShowTheDots) {
    // All cases share the width of "The quick brown"; unchanged text must come back as is, and
    // shortened text must fit and contain "...".
    const int width = Canvas.TextWidth("The quick brown");
    struct Case {
        const char* text;
        unsigned flag;
        const char* expected;
    } cases[] = {
        {"The quick brown fox jumps", DT_END_ELLIPSIS, nullptr},
        {"The quick brown fox jumps", DT_WORD_ELLIPSIS, "The quick..."},
        {"C:\\Program Files\\Some Folder\\file.txt", DT_PATH_ELLIPSIS, nullptr},
        {"Short", DT_END_ELLIPSIS, "Short"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const auto lines = Lines(k.text, k.flag | DT_SINGLELINE, width);
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines[0];
        EXPECT_LE(Canvas.TextWidth(line), width);
        if (k.expected) {
            EXPECT_EQ(line, k.expected);
        }
        if (std::string(k.text) != line) {
            EXPECT_NE(line.find("..."), std::string::npos);
        }
    }
    // An end ellipsis keeps the start of the text and puts the dots last, while a path ellipsis
    // keeps the final "\file.txt" component.
    const std::string end = Lines("The quick brown fox jumps", DT_END_ELLIPSIS | DT_SINGLELINE, width)[0];
    EXPECT_EQ(end.substr(end.size() - 3), "...");
    EXPECT_EQ(end.substr(0, 10), "The quick ");
    const std::string path = Lines("C:\\Program Files\\Some Folder\\file.txt", DT_PATH_ELLIPSIS, width)[0];
    EXPECT_EQ(path.substr(path.size() - 9), "\\file.txt");

    // Drawn without clipping the ellipsised text still ends inside the rectangle.
    TRect r(10, 10, 10 + width, 40);
    Canvas.DrawText("The quick brown fox jumps", r, DT_END_ELLIPSIS | DT_SINGLELINE | DT_NOCLIP);
    EXPECT_FALSE(InkOutside(Bitmap, r));
}

TEST_F(DrawText, AmpersandsMarkAcceleratorsUnlessNoPrefix) {
    struct Case {
        const char* text;
        const char* shown;
        int accel;
    } cases[] = {
        {"&File", "File", 0},    {"A&&B", "A&B", -1}, {"&&&x", "&x", 1},
        {"trail&", "trail", -1}, {"&a&b", "ab", 1},   {"&\nx", "\nx", -1},
    };
    for (const auto& k : cases) {
        // Starting at -2 proves StripPrefixes always writes accel: an index into the stripped
        // text, or -1 when there is none. "&&" yields a literal '&', and with two markers the
        // later one wins ("&a&b" gives 1).
        int accel = -2;
        EXPECT_EQ(EncodeUTF8(StripPrefixes(DecodeUTF8(k.text), accel)), k.shown) << k.text;
        EXPECT_EQ(accel, k.accel) << k.text;
    }

    auto draw = [&](const char* text, unsigned format) {
        Bitmap.Fill(clWhite);
        TRect r(10, 10, 250, 60);
        Canvas.DrawText(text, r, format | DT_SINGLELINE);
        return InkBox(Bitmap);
    };
    // The ink-box checks are relative to the baseline: only an underlined prefix reaches below it.
    const int baseline = 10 + Canvas.TextMetrics().Ascent;
    const TRect plain = draw("File", 0);
    const TRect marked = draw("&File", 0);
    EXPECT_EQ(marked.Top, plain.Top);
    EXPECT_GT(marked.Bottom, baseline); // the underline below the 'F'
    EXPECT_LE(plain.Bottom, baseline + 1);
    EXPECT_EQ(draw("&File", DT_HIDEPREFIX), plain);
    // DT_PREFIXONLY draws just the underline, so its ink starts at or below the baseline and ends
    // within the width of 'F'.
    const TRect only = draw("&File", DT_PREFIXONLY);
    EXPECT_GE(only.Top, baseline);
    EXPECT_LE(only.Right, 10 + Canvas.TextWidth("F"));
    EXPECT_GT(draw("&File", DT_NOPREFIX).Width(), plain.Width());
    EXPECT_EQ(draw("A&&B", 0).Width(), draw("A&B", DT_NOPREFIX).Width());
}

TEST_F(DrawText, ClipsToTheRectangleUnlessNoClip) {
    const TRect r(30, 10, 80, 30);
    TRect rect = r;
    // With an opaque background the cell is painted too, so without DT_NOCLIP nothing may fall
    // outside r even though the text is far wider.
    Canvas.SetBkMode(bkOpaque);
    Canvas.DrawText("A line much wider than its box", rect, DT_SINGLELINE);
    EXPECT_FALSE(InkBox(Bitmap).IsEmpty());
    EXPECT_FALSE(InkOutside(Bitmap, r));

    Bitmap.Fill(clWhite);
    // With DT_NOCLIP the same text spills past r.
    Canvas.DrawText("A line much wider than its box", rect, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_TRUE(InkOutside(Bitmap, r));
}

TEST_F(DrawText, OpaqueBackgroundFillsEachLineCell) {
    Canvas.SetBkMode(bkOpaque);
    Canvas.Brush().Color = clYellow;
    const int h = LineHeight();
    TRect r(10, 10, 250, 110);
    Canvas.DrawText("ab\nlonger line", r, 0);
    // Each line's yellow cell is that line's own text width by one line height, not the
    // rectangle's width; the pixels checked lie just inside and just outside each cell.
    const int wa = Canvas.TextWidth("ab"), wl = Canvas.TextWidth("longer line");
    EXPECT_EQ(Bitmap.GetPixel(10, 10), clYellow);
    EXPECT_EQ(Bitmap.GetPixel(10 + wa - 1, 10 + h - 1), clYellow);
    EXPECT_EQ(Bitmap.GetPixel(10 + wa, 10), clWhite); // just past the first line's cell
    EXPECT_EQ(Bitmap.GetPixel(10 + wl - 1, 10 + 2 * h - 1), clYellow);
    EXPECT_EQ(Bitmap.GetPixel(10 + wl, 10 + h), clWhite);
    EXPECT_EQ(Bitmap.GetPixel(10, 10 + 2 * h), clWhite);
}

TEST_F(DrawText, RotatedCalcRectIsTheTurnedBoundingBox) {
    const int w = Canvas.TextWidth("Vertical"), h = LineHeight();
    Canvas.Font().SetOrientation(900);
    TRect r(5, 5, 5, 5);
    // With the font rotated, DT_CALCRECT returns the text width and gives the rectangle the
    // swapped size: h wide and w tall.
    EXPECT_EQ(Canvas.DrawText("Vertical", r, DT_CALCRECT | DT_SINGLELINE), w);
    EXPECT_EQ(r, TRect::FromSize(5, 5, h, w));

    // Drawn in that rectangle, the ink stays inside it and fills its length.
    Canvas.DrawText("Vertical", r, DT_SINGLELINE);
    const TRect ink = InkBox(Bitmap);
    EXPECT_TRUE(r.Contains(ink));
    EXPECT_GT(ink.Height(), w - 4);
    EXPECT_LT(ink.Width(), h + 1);
}

TEST_F(DrawText, TabsExpandToEightAverageCharacters) {
    const int ave = Canvas.TextMetrics().AveCharWidth;
    TRect r(0, 0, 0, 0);
    Canvas.DrawText("a\tb", r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    // The tab moves 'b' to the first stop at 8 average characters, so the width is 8 * ave plus
    // the width of 'b'.
    EXPECT_EQ(r.Width(), 8 * ave + Canvas.TextWidth("b"));
    // DT_TABSTOP packs the tab size into the second byte, so it is seen when drawing.
    auto inkRight = [&](unsigned format) {
        Bitmap.Fill(clWhite);
        TRect box(0, 0, 250, 40);
        Canvas.DrawText("a\tb", box, format | DT_EXPANDTABS | DT_SINGLELINE);
        return InkBox(Bitmap).Right;
    };
    // A tab size of 4 moves 'b' left by 4 average characters.
    EXPECT_EQ(inkRight(0) - inkRight(DT_TABSTOP | (4 << 8)), 4 * ave);
    r = TRect(0, 0, 0, 0);
    // Without DT_EXPANDTABS the tab measures like a space.
    Canvas.DrawText("a\tb", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), Canvas.TextWidth("a b"));
}

TEST_F(DrawText, RightToLeftReadingAlignsRightByDefault) {
    TRect r(10, 10, 250, 40);
    Canvas.DrawText("abc", r, DT_SINGLELINE | DT_RTLREADING);
    const TRect ink = InkBox(Bitmap);
    // With DT_RTLREADING and no horizontal flag, the text ends within 3 pixels of the right edge.
    EXPECT_GE(ink.Left, r.Right - Canvas.TextWidth("abc"));
    EXPECT_GE(ink.Right, r.Right - 3);

    Bitmap.Fill(clWhite);
    Canvas.DrawText("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", r, DT_SINGLELINE | DT_RTLREADING); // Hebrew
    EXPECT_GE(InkBox(Bitmap).Right, r.Right - 3);
}

// The cases cover empty text, zero-width, inverted and zero rectangles, and a rectangle far off
// the bitmap with DT_NOCLIP; none may leave ink.
TEST_F(DrawText, BadInputDrawsNothingAndNeverFails) {
    struct Case {
        const char* text;
        TRect rect;
        unsigned format;
    } cases[] = {
        {"", TRect(0, 0, 100, 100), 0},
        {"text", TRect(50, 50, 50, 80), 0},
        {"text", TRect(80, 80, 20, 20), DT_WORDBREAK},
        {"text", TRect(80, 80, 20, 20), DT_END_ELLIPSIS | DT_SINGLELINE},
        {"text", TRect(0, 0, 0, 0), DT_PATH_ELLIPSIS | DT_WORDBREAK},
        {"text", TRect(-100000, -100000, -99990, -99990), DT_NOCLIP},
    };
    for (const auto& k : cases) {
        TRect r = k.rect;
        Canvas.DrawText(k.text, r, k.format | DT_MODIFYSTRING);
    }
    EXPECT_TRUE(InkBox(Bitmap).IsEmpty());
    TRect r(0, 0, 100, 100);
    EXPECT_EQ(Canvas.DrawText("", r, 0), 0);
    // Even a malformed byte sequence lays out as one line and returns one line height.
    EXPECT_EQ(Canvas.DrawText("\xFF\xFE\xC3", r, DT_WORDBREAK), LineHeight());
}
