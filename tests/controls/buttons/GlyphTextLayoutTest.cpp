/*
 * Tests for the glyph-and-caption layout, the layout settings and the drop-down arrow painter. The
 * setter and Assign tests count OnChange calls. The placement tests measure the caption's room
 * with the test font and compute the expected glyph and caption rectangles from it, so they do not
 * rest on exact font metrics. The drawing tests read pixels back, either as letter pictures
 * compared against Rows or through InkBox and SamePixels.
 */
#include "controls/buttons/NuvGlyphTextLayout.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Distinct pure colours let a pixel picture tell glyph pixels from arrow pixels.
constexpr TColor GlyphInk = RGB(255, 0, 0);
constexpr TColor Arrow = RGB(0, 0, 255);
// Neither white nor grey, so the highlight and grey copies of a disabled arrow both show.
constexpr TColor Paper = RGB(255, 255, 160);

TFont SmallFont() {
    TFont f;
    f.SetName("DejaVu Sans");
    f.SetHeight(-11);
    // Non-antialiased text leaves no blended edge pixels, so ink boxes and colour-to-letter
    // pictures stay exact.
    f.SetQuality(fqNonAntialiased);
    f.SetColor(clBlack);
    return f;
}

// A solid glyph, so where it lands shows in the picture.
TNuvLayoutGlyph SolidGlyph(int w, int h) {
    // The glyph reports the same size it fills, so the corners of the glyph rectangle the layout
    // returns must hold GlyphInk.
    return {{w, h}, [w, h](TCanvas& c, TPoint p) { c.FillRect(TRect::FromSize(p.X, p.Y, w, h), GlyphInk); }};
}

// The room a single-line caption takes: its extent and one pixel of margin on every side.
TSize CaptionRoom(std::string_view caption) {
    TBitmap b(1, 1);
    b.Canvas().Font() = SmallFont();
    // An empty caption is measured as one space, the same rule the empty-caption test expects from
    // the layout.
    const TSize e = b.Canvas().TextExtent(caption.empty() ? std::string_view(" ") : caption);
    // For example, an extent of 14 x 15 gives a room of 16 x 17.
    return {e.cx + 2, e.cy + 2};
}

TEST(GlyphTextLayoutTest, SettersNotifyOnlyOnChange) {
    TNuvButtonLayout layout;
    int changes = 0;
    layout.OnChange = [&](TNuvObject*) { ++changes; };
    EXPECT_EQ(layout.Alignment(), agCenter);
    EXPECT_EQ(layout.AlignText2Glyph(), taRight);
    EXPECT_EQ(layout.Spacing(), 2);
    EXPECT_EQ(layout.ArrowIndent(), 3);
    EXPECT_EQ(layout.ArrowSize(), 3);
    // These calls repeat the defaults, so none of them may notify.
    layout.SetAlignment(agCenter);
    layout.SetSpacing(2);
    layout.SetArrowSize(3);
    layout.SetArrowPosition(apRightText);
    EXPECT_EQ(changes, 0);
    // Each of these ten calls changes a value, hence exactly ten notifications.
    layout.SetAlignment(agTopLeft);
    layout.SetAlignText2Glyph(taBottom);
    layout.SetOffsetX(1);
    layout.SetOffsetY(-1);
    layout.SetSpacing(4);
    layout.SetArrow(true);
    layout.SetArrowColor(clRed);
    layout.SetArrowIndent(5);
    layout.SetArrowPosition(apLeftGlyph);
    layout.SetArrowSize(4);
    EXPECT_EQ(changes, 10);
    // The base layout starts at the top-left, while the button layout defaults to centred.
    EXPECT_EQ(TNuvGlyphTextLayout().Alignment(), agTopLeft);
}

TEST(GlyphTextLayoutTest, AssignCopiesEverySettingAndNotifiesOnce) {
    TNuvButtonLayout src;
    src.SetAlignment(agBottomRight);
    src.SetAlignText2Glyph(taTopLeft);
    src.SetOffsetX(3);
    src.SetOffsetY(4);
    src.SetSpacing(7);
    src.SetArrow(true);
    src.SetArrowColor(clLime);
    src.SetArrowIndent(1);
    src.SetArrowPosition(apLeftText);
    src.SetArrowSize(6);
    TNuvButtonLayout dst;
    int changes = 0;
    dst.OnChange = [&](TNuvObject*) { ++changes; };
    // Ten settings change, but Assign reports them with a single notification.
    dst.Assign(src);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dst.Alignment(), agBottomRight);
    EXPECT_EQ(dst.AlignText2Glyph(), taTopLeft);
    EXPECT_EQ(dst.OffsetX(), 3);
    EXPECT_EQ(dst.OffsetY(), 4);
    EXPECT_EQ(dst.Spacing(), 7);
    EXPECT_TRUE(dst.Arrow());
    EXPECT_EQ(dst.ArrowColor(), clLime);
    EXPECT_EQ(dst.ArrowIndent(), 1);
    EXPECT_EQ(dst.ArrowPosition(), apLeftText);
    EXPECT_EQ(dst.ArrowSize(), 6);

    // A plain layout hands over its own settings and leaves the arrow alone.
    TNuvGlyphTextLayout plain;
    plain.SetSpacing(9);
    dst.Assign(plain);
    EXPECT_EQ(dst.Spacing(), 9);
    // The plain layout's default alignment is copied too, but the arrow size set from src stays at
    // 6.
    EXPECT_EQ(dst.Alignment(), agTopLeft);
    EXPECT_EQ(dst.ArrowSize(), 6);
    TNuv3DCaption other;
    // Assigning from an unrelated class is rejected with an exception.
    EXPECT_THROW(dst.Assign(other), std::invalid_argument);
}

// Expected places in a 100 x 60 destination at (10, 5), glyph 16 x 10, spacing 2; the caption's
// room t comes from the font, everything else from the placement rules.
struct TPlaceCase {
    const char* Name;
    TNuvTextArrange Arrange;
    TNuvAlignment Alignment;
    int OffsetX, OffsetY;
    // Given t, the expected glyph and caption rectangles.
    TRect (*Glyph)(TSize t);
    TRect (*Text)(TSize t);
};

const TPlaceCase PlaceCases[] = {
    {"RightCentred", taRight, agCenter, 0, 0,
     [](TSize t) {
         // Row arrangement: the block is glyph 16, spacing 2 and caption room wide, and as tall as
         // the caption. With t = 14 x 15, x0 = 10 + 68 / 2 = 44 and y0 = 5 + 45 / 2 = 27, so the
         // glyph, centred on the caption's height, lands at (44, 29).
         const int x0 = 10 + (100 - (16 + 2 + t.cx)) / 2, y0 = 5 + (60 - t.cy) / 2;
         return TRect::FromSize(x0, y0 + (t.cy - 10) / 2, 16, 10);
     },
     [](TSize t) {
         const int x0 = 10 + (100 - (16 + 2 + t.cx)) / 2, y0 = 5 + (60 - t.cy) / 2;
         // The caption starts after glyph and spacing (18) plus its one-pixel margin: with t = 14
         // x 15 that is (63, 28).
         return TRect::FromSize(x0 + 18 + 1, y0 + 1, t.cx, t.cy);
     }},
    {"LeftTopAtTopLeft", taLeftTop, agTopLeft, 0, 0,
     [](TSize t) { return TRect::FromSize(10 + t.cx + 2, 5, 16, 10); },
     [](TSize t) { return TRect::FromSize(11, 6, t.cx, t.cy); }},
    {"LeftCentredRow", taLeft, agCenterLeft, 0, 0,
     [](TSize t) { return TRect::FromSize(10 + t.cx + 2, 5 + (60 - t.cy) / 2 + (t.cy - 10) / 2, 16, 10); },
     [](TSize t) { return TRect::FromSize(11, 5 + (60 - t.cy) / 2 + 1, t.cx, t.cy); }},
    {"RightTopAtBottomRight", taRightTop, agBottomRight, 0, 0,
     [](TSize t) { return TRect::FromSize(110 - (18 + t.cx), 65 - t.cy + 1, 16, 10); },
     [](TSize t) { return TRect::FromSize(110 - (18 + t.cx) + 19, 65 - t.cy + 1, t.cx, t.cy); }},
    {"BottomLeftAtTopRight", taBottomLeft, agTopRight, 0, 0,
     [](TSize t) { return TRect::FromSize(110 - std::max(t.cx, 16), 5, 16, 10); },
     [](TSize t) {
         const int w = std::max(t.cx, 16);
         // In column arrangements the column is as wide as the wider of caption and glyph, and the
         // caption sits below glyph height 10 plus spacing 2, plus its margin.
         return TRect::FromSize(110 - w + (w - t.cx) / 2 + 1, 5 + 12 + 1, t.cx, t.cy);
     }},
    {"TopCentredBottomWithOffset", taTop, agBottomCenter, 3, -2,
     [](TSize t) {
         // The block is caption room plus 12 tall and sits at the bottom, then is moved by the
         // case's offsets of +3 and -2.
         const int w = std::max(t.cx, 16), x0 = 10 + (100 - w) / 2 + 3, y0 = 65 - (t.cy + 12) - 2;
         return TRect::FromSize(x0 + (w - 16) / 2, y0 + t.cy + 2, 16, 10);
     },
     [](TSize t) {
         const int w = std::max(t.cx, 16), x0 = 10 + (100 - w) / 2 + 3, y0 = 65 - (t.cy + 12) - 2;
         return TRect::FromSize(x0 + (w - t.cx) / 2 + 1, y0 + 1, t.cx, t.cy);
     }},
    {"BottomCentred", taBottom, agCenter, 0, 0,
     [](TSize t) {
         const int w = std::max(t.cx, 16);
         return TRect::FromSize(10 + (100 - w) / 2 + (w - 16) / 2, 5 + (60 - (t.cy + 12)) / 2, 16, 10);
     },
     [](TSize t) {
         const int w = std::max(t.cx, 16);
         return TRect::FromSize(10 + (100 - w) / 2 + (w - t.cx) / 2 + 1, 5 + (60 - (t.cy + 12)) / 2 + 12 + 1,
                                t.cx, t.cy);
     }},
};

class GlyphTextPlacement : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(GlyphTextPlacement, PlacesGlyphAndCaption) {
    const TPlaceCase& c = GetParam();
    // Two captions of different widths exercise both the column width set by the glyph and the one
    // set by the caption.
    for (const char* caption : {"Go", "Wide caption"}) {
        SCOPED_TRACE(caption);
        TBitmap b(120, 70);
        b.Fill(clWhite);
        b.Canvas().Font() = SmallFont();
        TNuvGlyphTextLayout layout;
        layout.SetAlignText2Glyph(c.Arrange);
        layout.SetAlignment(c.Alignment);
        layout.SetOffsetX(c.OffsetX);
        layout.SetOffsetY(c.OffsetY);
        TNuvGlyphTextRects rects;
        const TRect result =
            LayoutGlyphAndText(b.Canvas(), caption, nullptr, {10, 5, 110, 65}, SolidGlyph(16, 10), layout,
                               {dtEnabled, dtRectGlyphText}, false, true, rects);
        const TSize t = CaptionRoom(caption);
        // The expected formulas take the row block's height from the caption, which only holds
        // while the caption is taller than the glyph.
        ASSERT_GT(t.cy, 10) << "the cases assume a caption taller than the glyph";
        EXPECT_EQ(rects.Glyph, c.Glyph(t));
        EXPECT_EQ(rects.Text, c.Text(t));
        // The returned rectangle is the union of glyph and caption rectangles grown by one pixel
        // on each side.
        EXPECT_EQ(result, c.Glyph(t).United(c.Text(t)).Inflated(1, 1));
        EXPECT_EQ(rects.Drawn, result);
        // The glyph is drawn where the rectangle says.
        EXPECT_EQ(b.GetPixel(rects.Glyph.Left, rects.Glyph.Top), GlyphInk);
        // Right and Bottom are exclusive, hence the minus one for the last glyph pixel.
        EXPECT_EQ(b.GetPixel(rects.Glyph.Right - 1, rects.Glyph.Bottom - 1), GlyphInk);
        // And the caption's ink lies inside the caption rectangle.
        TBitmap ink = b;
        // With the glyph painted over in white, the remaining ink can only be the caption's.
        ink.Canvas().FillRect(rects.Glyph, clWhite);
        const TRect box = InkBox(ink);
        EXPECT_FALSE(box.IsEmpty());
        EXPECT_TRUE(rects.Text.Contains(box));
    }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, GlyphTextPlacement, ::testing::ValuesIn(PlaceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GlyphTextLayoutTest, ResultRectangleAndCalculateOnly) {
    TBitmap b(120, 70);
    b.Fill(clWhite);
    b.Canvas().Font() = SmallFont();
    TNuvButtonLayout layout; // centred
    const TSize t = CaptionRoom("Go");
    const TRect dest{0, 0, 120, 70};
    TNuvGlyphTextRects rects;
    TRect result = LayoutGlyphAndText(b.Canvas(), "Go", nullptr, dest, SolidGlyph(16, 10), layout,
                                      {dtRectText}, false, true, rects);
    EXPECT_EQ(result, rects.Text.Inflated(1, 1));
    EXPECT_EQ(rects.Drawn, result);
    result = LayoutGlyphAndText(b.Canvas(), "Go", nullptr, dest, SolidGlyph(16, 10), layout, {dtRectGlyph},
                                false, true, rects);
    // With dtRectGlyph the result is the glyph rectangle alone, with no margin.
    EXPECT_EQ(result, rects.Glyph);
    EXPECT_EQ(rects.Glyph,
              TRect::FromSize((120 - (18 + t.cx)) / 2, (70 - t.cy) / 2 + (t.cy - 10) / 2, 16, 10));
    // With dtAutoSize the block keeps the top-left corner whatever the alignment.
    TBitmap clean(120, 70);
    clean.Fill(clWhite);
    clean.Canvas().Font() = SmallFont();
    LayoutGlyphAndText(clean.Canvas(), "Go", nullptr, dest, SolidGlyph(16, 10), layout,
                       {dtRectGlyphText, dtAutoSize, dtCalculate}, false, true, rects);
    EXPECT_EQ(rects.Glyph, TRect::FromSize(0, (t.cy - 10) / 2, 16, 10));
    // The caption follows the glyph's 16 pixels, the spacing of 2 and the one-pixel margin: x =
    // 19.
    EXPECT_EQ(rects.Text, TRect::FromSize(19, 1, t.cx, t.cy));
    EXPECT_EQ(InkBox(clean), TRect{}) << "dtCalculate draws nothing";
}

TEST(GlyphTextLayoutTest, EmptyCaptionTakesTheRoomOfASpaceWithoutSpacing) {
    TBitmap b(60, 40);
    b.Canvas().Font() = SmallFont();
    TNuvGlyphTextLayout layout;
    layout.SetSpacing(10);
    TNuvGlyphTextRects rects;
    LayoutGlyphAndText(b.Canvas(), "", nullptr, {0, 0, 60, 40}, SolidGlyph(8, 8), layout, {dtCalculate},
                       false, true, rects);
    const TSize t = CaptionRoom("");
    // The spacing of 10 is skipped for an empty caption, so the caption starts at glyph width 8
    // plus its margin, at x = 9.
    EXPECT_EQ(rects.Text, TRect::FromSize(8 + 1, 1, t.cx, t.cy));
    // And without a glyph the spacing is not taken either.
    LayoutGlyphAndText(b.Canvas(), "Go", nullptr, {0, 0, 60, 40}, {}, layout, {dtCalculate}, false, true,
                       rects);
    // Without a glyph only the one-pixel margin precedes the caption.
    EXPECT_EQ(rects.Text.Left, 1);
    EXPECT_TRUE(rects.Glyph.IsEmpty());
}

TEST(GlyphTextLayoutTest, RectClipKeepsTheCaptionInsideTheDestination) {
    TBitmap b(200, 40);
    b.Canvas().Font() = SmallFont();
    TNuvGlyphTextLayout layout;
    TNuvGlyphTextRects rects;
    const TRect dest{0, 0, 20, 40};
    LayoutGlyphAndText(b.Canvas(), "A caption far too wide", nullptr, dest, {}, layout,
                       {dtCalculate, dtRectClip}, false, true, rects);
    // Clipping cuts the caption's right edge to the destination's right edge of 20 and keeps its
    // measured height.
    EXPECT_EQ(rects.Text, TRect(1, 1, 20, 1 + CaptionRoom("A caption far too wide").cy));
}

TEST(GlyphTextLayoutTest, MultiLineWrapsToTheWidthLeftBesideTheGlyph) {
    TBitmap b(200, 100);
    b.Canvas().Font() = SmallFont();
    TNuvGlyphTextLayout layout;
    TNuvGlyphTextRects rects;
    const std::string caption = "one two three four";
    const TSize one = CaptionRoom(caption);
    // 20 px of glyph and 2 of spacing leave less than the caption's width: it wraps.
    const TRect dest{0, 0, 20 + 2 + one.cx - 8, 100};
    LayoutGlyphAndText(b.Canvas(), caption, nullptr, dest, SolidGlyph(20, 4), layout, {dtCalculate}, true,
                       true, rects);
    EXPECT_GT(rects.Text.Height(), one.cy);
    // The wrapped caption fits the width beside glyph and spacing, plus the 2 pixels of its
    // margin.
    EXPECT_LE(rects.Text.Width(), dest.Width() - 22 + 2);
}

// A wrapped caption is as wide as its widest line, so the block aligns like a one-line one and
// never stands out of the destination.
TEST(GlyphTextLayoutTest, WrappedCaptionTakesItsWidestLineAndAligns) {
    TBitmap b(1, 1);
    b.Canvas().Font() = SmallFont();
    // "aaaa bb" does not fit, "aaaa" does: the lines are "aaaa" and "bb".
    const int wide = b.Canvas().TextExtent("aaaa").cx;
    const int line = b.Canvas().TextHeight("a");
    // The width beside glyph and spacing is one pixel short of "aaaa b", so "bb" cannot join the
    // first line.
    const int w = 20 + 2 + b.Canvas().TextExtent("aaaa b").cx - 1;
    ASSERT_GT(b.Canvas().TextExtent("aaaa bb").cx, w - 22);
    // The caption room is the widest line, "aaaa", plus margin, and two lines tall plus margin.
    const TSize t{wide + 2, 2 * line + 2};
    struct TCase {
        TNuvAlignment Alignment;
        int BlockLeft;
    };
    // The block is 22 + t.cx wide, so left, centre and right put it at 0, at half the free width
    // and at all of it.
    const TCase cases[] = {{agTopLeft, 0}, {agTopCenter, (w - (22 + t.cx)) / 2}, {agTopRight, w - (22 + t.cx)}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Alignment));
        TNuvGlyphTextLayout layout;
        layout.SetAlignment(c.Alignment);
        TNuvGlyphTextRects rects;
        LayoutGlyphAndText(b.Canvas(), "aaaa bb", nullptr, {0, 0, w, 60}, SolidGlyph(20, 4), layout,
                           {dtCalculate}, true, true, rects);
        EXPECT_EQ(rects.Text, TRect::FromSize(c.BlockLeft + 22 + 1, 1, t.cx, t.cy));
        // The glyph is centred on the two-line caption's height.
        EXPECT_EQ(rects.Glyph, TRect::FromSize(c.BlockLeft, (t.cy - 4) / 2, 20, 4));
    }
}

// The arrow tests use a glyph taller than any caption, laid out at the top-left: every pixel then
// follows from the rules alone.
TBitmap ArrowPicture(TNuvArrowPosition position, bool enabled) {
    // With dtAutoSize the block stays at the top-left. The glyph fills all 30 rows, so the picture
    // depends only on the glyph and the arrow.
    TBitmap b(20, 30);
    b.Fill(Paper);
    b.Canvas().Font() = SmallFont();
    TNuvButtonLayout layout;
    layout.SetArrow(true);
    layout.SetArrowColor(Arrow);
    layout.SetArrowPosition(position);
    TNuvGlyphTextRects rects;
    // The caption is empty, so nothing but the glyph and the arrow is drawn.
    LayoutGlyphAndText(b.Canvas(), "", nullptr, {0, 0, 20, 30}, SolidGlyph(4, 30), layout,
                       enabled ? TNuvDrawTextStyles{dtEnabled, dtAutoSize} : TNuvDrawTextStyles{dtAutoSize},
                       false, true, rects);
    return b;
}

std::string ArrowRows(const TBitmap& b) {
    TBitmap rows(20, 5);
    // Only rows 12 to 16, where the arrow lies, are compared.
    rows.Canvas().CopyRect({0, 0, 20, 5}, b, {0, 12, 20, 17});
    return Art(rows,
               {{Paper, '.'}, {GlyphInk, 'G'}, {Arrow, 'A'}, {clHighlightText, 'h'}, {clGrayText, 'g'}});
}

TEST(GlyphTextLayoutTest, ArrowBesideTheGlyph) {
    // Right of the glyph: 3 px of indent after the glyph, a size-3 arrow, centred on rows 13..15.
    EXPECT_EQ(ArrowRows(ArrowPicture(apRightGlyph, true)), Rows("GGGG................", //
                                                                "GGGG...AAAAA........", //
                                                                "GGGG....AAA.........", //
                                                                "GGGG.....A..........", //
                                                                "GGGG................"));
    // Left of the glyph: the arrow's room (5 + 3) comes first and the glyph moves after it.
    EXPECT_EQ(ArrowRows(ArrowPicture(apLeftGlyph, true)), Rows("........GGGG........", //
                                                               "AAAAA...GGGG........", //
                                                               ".AAA....GGGG........", //
                                                               "..A.....GGGG........", //
                                                               "........GGGG........"));
    // Disabled: embossed, highlight one pixel right and down, grey text over it.
    const TBitmap disabled = ArrowPicture(apRightGlyph, false);
    TBitmap expected(20, 30);
    expected.Fill(Paper);
    // The disabled arrow is drawn directly at the place the enabled case showed, x = 4 + 3 and y =
    // 13. The glyph is then painted over columns 0 to 3, so the layout must produce exactly this
    // picture.
    DrawDropDownArrow(expected.Canvas(), 7, 13, false, true, Arrow, 3);
    expected.Canvas().FillRect({0, 0, 4, 30}, GlyphInk);
    EXPECT_TRUE(SamePixels(disabled, expected));
}

TEST(DropDownArrowTest, Shapes) {
    auto picture = [](bool enabled, bool down, int size) {
        TBitmap b(9, 6);
        b.Fill(Paper);
        // The arguments are X, Y, enabled, down, colour and size. Down arrows start at X with rows
        // of 2 * size - 1, 2 * size - 3, and so on, pixels.
        DrawDropDownArrow(b.Canvas(), 2, 1, enabled, down, Arrow, size);
        return Art(b, {{Paper, '.'}, {Arrow, 'A'}, {clHighlightText, 'h'}, {clGrayText, 'g'}});
    };
    EXPECT_EQ(picture(true, true, 3), Rows(".........", //
                                           "..AAAAA..", //
                                           "...AAA...", //
                                           "....A....", //
                                           ".........", //
                                           "........."));
    // Size 2 gives rows of 3 and 1 pixels.
    EXPECT_EQ(picture(true, true, 2), Rows(".........", //
                                           "..AAA....", //
                                           "...A.....", //
                                           ".........", //
                                           ".........", //
                                           "........."));
    // Up: rows 2i + 1 wide centred on X + Size div 2.
    EXPECT_EQ(picture(true, false, 3), Rows(".........", //
                                            "...A.....", //
                                            "..AAA....", //
                                            ".AAAAA...", //
                                            ".........", //
                                            "........."));
    // Disabled: the highlight copy one pixel right and down, the grey copy over it.
    EXPECT_EQ(picture(false, true, 3), Rows(".........", //
                                            "..ggggg..", //
                                            "...ggghh.", //
                                            "....ghh..", //
                                            ".....h...", //
                                            "........."));
    // Sizes outside 2 .. 15 draw nothing.
    for (int size : {-1, 0, 1, 16}) {
        TBitmap b(40, 40);
        b.Fill(Paper);
        // Both painting paths, enabled pointing down and disabled pointing up, are tried for each
        // rejected size.
        DrawDropDownArrow(b.Canvas(), 2, 2, true, true, Arrow, size);
        DrawDropDownArrow(b.Canvas(), 2, 2, false, false, Arrow, size);
        // The ink box is taken against Paper, so an empty box means nothing was painted.
        EXPECT_EQ(InkBox(b, Paper), TRect{}) << size;
    }
}

} // namespace
