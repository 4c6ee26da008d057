// Painting HTML text: where each styled run, the rule and the bullet land, worked out from the
// layout rules (runs one pixel wider than their text, lines as high as their font, bullets one
// average character wide ending six pixels left of the line's start).

#include "controls/text/NuvHTMLRender.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class HTMLPaint : public ::testing::Test {
protected:
    static constexpr TRect Area{20, 10, 220, 190};

    HTMLPaint() {
        Render.Data().DefaultFont = "Courier New";
        Render.Data().DefaultHeight = -24;
        Render.Data().DefaultColor = clBlack;
    }
    // The measuring state of a style: text width and metrics of the sample's font.
    int Width(const std::string& text, TFontStyles style) {
        TCanvas& c = Render.MeasureCanvas();
        c.Font().SetName("Courier New");
        c.Font().SetHeight(-24);
        c.Font().SetStyle(style);
        return c.TextExtent(text).cx;
    }
    TTextMetric Metrics() {
        TCanvas& c = Render.MeasureCanvas();
        c.Font().SetName("Courier New");
        c.Font().SetHeight(-24);
        c.Font().SetStyle(0);
        return c.TextMetrics();
    }
    TBitmap Paint(const std::string& text, bool buffered = true) {
        Render.PrepareText(text, 0, false);
        Render.DoubleBuffered = buffered;
        TBitmap b = MakeBitmap(240, 200, clWhite);
        Render.DrawText(b.Canvas(), {0, 0}, Area, clNone);
        return b;
    }
    static bool Blank(const TBitmap& b, const TRect& r) {
        return Count(b, r, clWhite) == r.Width() * r.Height();
    }
    static int Count(const TBitmap& b, const TRect& r, TColor c) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += b.GetPixel(x, y) == c;
        return n;
    }

    TNuvHTMLRender Render;
};

TEST_F(HTMLPaint, StyledRunsRuleAndBulletLandWhereTheRulesPlaceThem) {
    const TBitmap b = Paint("<b>B</b><i>I</i><u>U</u><font color=#FF0000>R</font><hr><ul><li>x</ul>");
    const TTextMetric tm = Metrics();
    const int h = tm.Height;
    ASSERT_GT(h, 0);

    // Line 1: four runs side by side, each its text's width plus one.
    struct TRun {
        const char* Text;
        TFontStyles Style;
        TColor Color;
    };
    const TRun runs[] = {
        {"B", fsBold, clBlack}, {"I", fsItalic, clBlack}, {"U", fsUnderline, clBlack}, {"R", 0, 0x0000FF}};
    int x = Area.Left;
    for (const TRun& r : runs) {
        SCOPED_TRACE(r.Text);
        const int w = Width(r.Text, r.Style) + 1;
        const TRect cell{x, Area.Top, x + w, Area.Top + h};
        EXPECT_GT(Count(b, cell, r.Color), 0);
        if (r.Style & fsUnderline) {
            // the underline is one full row of the text colour across the text
            bool full = false;
            for (int y = cell.Top; y < cell.Bottom && !full; ++y)
                full = Count(b, TRect{x, y, x + w - 1, y + 1}, clBlack) == w - 1;
            EXPECT_TRUE(full);
        }
        x += w;
    }
    // The red run's colour shows nowhere else.
    const int redLeft = x - (Width("R", 0) + 1);
    EXPECT_EQ(Count(b, TRect{0, 0, redLeft, 200}, 0x0000FF), 0);
    EXPECT_EQ(Count(b, TRect{x, 0, 240, 200}, 0x0000FF), 0);
    EXPECT_EQ(Count(b, TRect{0, Area.Top + h, 240, 200}, 0x0000FF), 0);
    // Nothing of line 1 left or right of its runs (an italic glyph may lean a pixel out).
    EXPECT_TRUE(Blank(b, TRect{0, Area.Top, Area.Left, Area.Top + h}));
    EXPECT_TRUE(Blank(b, TRect{x + 2, Area.Top, 240, Area.Top + h}));

    // Line 2 holds the rule, as high as the font: two rows in its middle across the whole area.
    const int ruleY = Area.Top + h + h / 2 - 1;
    EXPECT_EQ(Count(b, TRect{Area.Left, ruleY, Area.Right, ruleY + 1}, ColorToRGB(clBtnShadow)),
              Area.Width());
    EXPECT_EQ(Count(b, TRect{Area.Left, ruleY + 1, Area.Right, ruleY + 2}, ColorToRGB(clBtnFace)),
              Area.Width());
    EXPECT_EQ(Count(b, TRect{0, ruleY - 1, 240, ruleY}, clWhite), 240);
    EXPECT_EQ(Count(b, TRect{0, ruleY + 2, 240, ruleY + 3}, clWhite), 240);
    EXPECT_EQ(Count(b, TRect{0, ruleY, Area.Left, ruleY + 2}, clWhite), 2 * Area.Left);

    // Line 3 is the empty line the break after the rule leaves, line 4 the list's start, line 5
    // the item: its bullet is one average character wide and high, vertically centred on the
    // text and ending six pixels left of the list's indent (the widest character).
    const int itemTop = Area.Top + 4 * h;
    const int d = tm.AveCharWidth;
    const int indent = tm.MaxCharWidth;
    const TRect dot{Area.Left + indent - 6 - d, itemTop + (h - d) / 2, Area.Left + indent - 6,
                    itemTop + (h - d) / 2 + d};
    EXPECT_EQ(b.GetPixel(dot.Left + d / 2, dot.Top + d / 2), clBlack);
    EXPECT_TRUE(Blank(b, TRect{dot.Right, itemTop, Area.Left + indent + d, itemTop + h}));
    EXPECT_TRUE(Blank(b, TRect{0, itemTop, dot.Left, itemTop + h}));
    EXPECT_TRUE(Blank(b, TRect{0, dot.Bottom, Area.Left + indent + d, itemTop + h}));
    EXPECT_TRUE(Blank(b, TRect{0, Area.Top + 2 * h, 240, itemTop}));
    // The item's text starts after the average character the list item takes.
    EXPECT_GT(
        Count(b,
              TRect{Area.Left + indent + d, itemTop, Area.Left + indent + d + Width("x", 0) + 1, itemTop + h},
              clBlack),
        0);
}

TEST_F(HTMLPaint, NumberedItemsShowTheirNumbersAtTheLineStart) {
    const TBitmap one = Paint("<ol><li>a<li>b</ol>");
    const TTextMetric tm = Metrics();
    const int indent = tm.MaxCharWidth;
    const int h = tm.Height;
    // Lines 1 and 2 are the empty paragraph and list starts; "1." and "2." stand at the start
    // x of lines 3 and 4.
    for (int line : {3, 4}) {
        const int top = Area.Top + (line - 1) * h;
        const int numberW = Width(std::to_string(line - 2) + ".", 0);
        EXPECT_GT(Count(one, TRect{Area.Left + indent, top, Area.Left + indent + numberW, top + h}, clBlack),
                  0);
        EXPECT_TRUE(Blank(one, TRect{0, top, Area.Left + indent, top + h}));
    }
}

TEST_F(HTMLPaint, ColoursFollowBackgroundSelectionAndAdjustment) {
    Render.PrepareText("<font bgcolor=#00FF00>g</font><a href=x>l</a>", 0, false);
    const int h = Metrics().Height;
    const int gw = Width("g", 0) + 1;
    const int lw = Width("l", fsUnderline) + 1;
    TBitmap b = MakeBitmap(240, 200, clWhite);
    Render.DrawText(b.Canvas(), {0, 0}, Area, clNone);
    // the background fills the run's cell; the link is underlined in the link colour
    EXPECT_GT(Count(b, TRect{Area.Left, Area.Top, Area.Left + gw, Area.Top + h}, 0x00FF00), gw * h / 2);
    EXPECT_GT(Count(b, TRect{Area.Left + gw, Area.Top, Area.Left + gw + lw, Area.Top + h}, 0xFF0000), 0);
    // selected: highlight colours
    Render.SelectNextLink();
    b = MakeBitmap(240, 200, clWhite);
    Render.DrawText(b.Canvas(), {0, 0}, Area, clNone);
    EXPECT_EQ(Count(b, TRect{Area.Left + gw, Area.Top, Area.Left + gw + lw, Area.Top + h}, 0xFF0000), 0);
    EXPECT_GT(
        Count(b, TRect{Area.Left + gw, Area.Top, Area.Left + gw + lw, Area.Top + h}, ColorToRGB(clHighlight)),
        0);
    // over colours: text outside font tags in the given colour, and a dark adjustment colour
    // moves each channel of a text colour half way to 255 (halves rounded up); backgrounds and
    // runs inside font tags keep theirs
    Render.Data().SelectedItem = nullptr;
    b = MakeBitmap(240, 200, clWhite);
    Render.DrawTextEx(b.Canvas(), {0, 0}, Area, true, 0x000080, clNone, 0, clNone, clBlack);
    EXPECT_GT(Count(b, TRect{Area.Left + gw, Area.Top, Area.Left + gw + lw, Area.Top + h},
                    RGB(0x80 + 64, 128, 128)),
              0);
    EXPECT_EQ(Count(b, TRect{Area.Left + gw, Area.Top, Area.Left + gw + lw, Area.Top + h}, 0x000080), 0);
    EXPECT_GT(Count(b, TRect{Area.Left, Area.Top, Area.Left + gw, Area.Top + h}, 0x00FF00), gw * h / 2);
}

TEST_F(HTMLPaint, ImagesSitOnTheLineBottomWithTheirCornerColourTransparent) {
    // 4 x 2: the bottom-left pixel (green) is the transparent colour of a transparent image
    TBitmap pic = MakeBitmap(
        4, 2, [](int x, int y) { return (x == 2 && y == 0) || (x == 0 && y == 1) ? clLime : clRed; });
    Render.OnImageNeeded = [&](TObject*, const std::string&, TBitmap& image) { image = pic; };
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent);
        const TBitmap b = Paint(transparent ? "<img src=p>" : "<img src=p transparent=solid>");
        TBitmap part = MakeBitmap(6, 4, clWhite);
        part.Canvas().CopyRect(TRect{0, 0, 6, 4}, b,
                               TRect{Area.Left - 1, Area.Top - 1, Area.Left + 5, Area.Top + 3});
        const TLegend legend{{clWhite, '.'}, {clRed, 'r'}, {clLime, 'g'}};
        if (transparent)
            EXPECT_EQ(Art(part, legend), Rows("......", ".rr.r.", "..rrr.", "......"));
        else
            EXPECT_EQ(Art(part, legend), Rows("......", ".rrgr.", ".grrr.", "......"));
    }
}

TEST_F(HTMLPaint, BufferedAndDirectPaintingAgree) {
    const std::string text =
        "<p align=center>mid<br><b>bold</b> <i>it</i><hr><ul><li>a<li>b</ul><p align=right>r";
    EXPECT_TRUE(SamePixels(Paint(text, true), Paint(text, false)));
}

// Given a device context, the render measures on it: a device that adds 3 pixels after every
// character makes a run of four characters 12 pixels wider than its text on the render's own
// canvas (runs are one pixel wider than their text); without one it measures on its own again.
TEST_F(HTMLPaint, TextIsMeasuredOnTheDeviceContextGiven) {
    const int plain = Width("abcd", 0);
    TBitmap device(4, 4);
    device.Canvas().SetTextCharacterExtra(3);
    Render.SetDC(device.Canvas().Handle());
    EXPECT_EQ(&Render.MeasureCanvas(), &device.Canvas());
    Render.PrepareText("abcd", 0, false);
    ASSERT_EQ(Render.Data().ItemCount(), 2);
    EXPECT_EQ(Render.Data().GetItem(1)->GetWidth(), plain + 1 + 4 * 3);
    EXPECT_EQ(Render.Data().TextSize().cx, plain + 1 + 4 * 3);
    Render.SetDC(nullptr);
    Render.PrepareText("abcd", 0, false);
    EXPECT_EQ(Render.Data().GetItem(1)->GetWidth(), plain + 1);
}

} // namespace
