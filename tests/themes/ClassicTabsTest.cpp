// The classic faces of the tab strip: its own buttons (the small close button and the scroll
// buttons that stand alone beside the tabs), the tabs in each style, and the pages' pane.

#include "ClassicFaceCases.h"
#include "ThemeTestSupport.h"

#include "support/PixelPicture.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TColor Back = 0x00123456;

// The classic scheme gives the 3-D light the face's colour and the button text the window
// text's, so 'c' and 'k' stand for both of each pair.
const TLegend Legend{{Back, '.'},         {clBtnHighlight, 'w'}, {clBtnShadow, 's'},
                     {cl3DDkShadow, 'd'}, {clBtnFace, 'c'},      {clBtnText, 'k'}};

template <ThemedDetail E>
TNuvFace Face(E Detail, TNuvFaceState State, TNuvFaceFlags Flags, const TRect& Rect) {
    TNuvFace face;
    face.SetDetail(Detail);
    face.State = State;
    face.Flags = Flags;
    face.Rect = Rect;
    return face;
}

struct TStripCase {
    const char* Name;
    TNuvFace Face;
    std::string Pixels;
    TRect Content;
};

// A scroll button: a raised edge (outer light / dark shadow, inner highlight / shadow) round the
// face colour, an arrow side / 4 rows deep centred in it, in the button text colour; pressed, the
// edge flat (shadow outside, face colour inside) and the arrow a pixel down and right; disabled,
// the arrow in shadow over a highlight copy a pixel down and right. The close button: a soft
// raised edge (outer highlight / dark shadow, inner light / shadow), sunken when pressed (outer
// dark shadow / highlight, inner shadow / light), and a cross of two two-pixel strokes in a cell
// half the side wide, centred. A flat close button has the flat edge. Each picture leaves the
// inside of its two-pixel edge as content.
TEST(ClassicTabs, StripButtonsPaintTheirFramesAndGlyphs) {
    const TRect r{0, 0, 8, 8}, inside{2, 2, 6, 6};
    const TStripCase cases[] = {
        // Pointing left: columns of 1 and 3 pixels from x 3, rows centred from y 2.
        {"scroll left", Face(tsDownHorzNormal, fsNormal, {ffAlone}, r),
         Rows("cccccccd", "cwwwwwsd", "cwcckcsd", "cwckkcsd", "cwcckcsd", "cwccccsd", "cssssssd", "dddddddd"),
         inside},
        // Pointing right from (4, 3): columns of 3 and 1 pixels.
        {"scroll right pressed", Face(tsUpHorzPressed, fsPressed, {ffAlone}, r),
         Rows("ssssssss", "sccccccs", "sccccccs", "sccckccs", "sccckkcs", "sccckccs", "sccccccs", "ssssssss"),
         inside},
        // Pointing up: rows of 1 and 3 pixels from (3, 3), the highlight copy from (4, 4) under it.
        {"scroll up disabled", Face(tsUpDisabled, fsDisabled, {ffAlone}, r),
         Rows("cccccccd", "cwwwwwsd", "cwccccsd", "cwcsccsd", "cwssscsd", "cwcwwwsd", "cssssssd", "dddddddd"),
         inside},
        // Pointing down: rows of 3 and 1 pixels from (2, 3).
        {"scroll down hot", Face(tsDownHot, fsHot, {ffAlone}, r),
         Rows("cccccccd", "cwwwwwsd", "cwccccsd", "cwkkkcsd", "cwckccsd", "cwccccsd", "cssssssd", "dddddddd"),
         inside},
        // The cross in the 4 x 4 cell at (2, 2).
        {"close", Face(twSmallCloseButtonNormal, fsNormal, {}, r),
         Rows("wwwwwwwd", "wcccccsd", "wckkkksd", "wcckkcsd", "wckkkksd", "wckccksd", "wssssssd", "dddddddd"),
         inside},
        {"close pressed", Face(twSmallCloseButtonPushed, fsPressed, {}, r),
         Rows("dddddddw", "dssssscw", "dscccccw", "dsckkkkw", "dscckkcw", "dsckkkkw", "dcckcckw", "wwwwwwww"),
         inside},
        {"close flat", Face(twSmallCloseButtonNormal, fsNormal, {ffFlat}, r),
         Rows("ssssssss", "sccccccs", "sckkkkcs", "scckkccs", "sckkkkcs", "sckcckcs", "sccccccs", "ssssssss"),
         inside},
        // Not standing alone, an arrow face stays half of a spin pair: a soft raised edge.
        {"spin half",
         Face(tsUpNormal, fsNormal, {}, TRect{0, 0, 7, 7}),
         Rows("wwwwwwd.", "wccccsd.", "wcckcsd.", "wckkksd.", "wccccsd.", "wsssssd.", "ddddddd.", "........"),
         {0, 0, 7, 7}},
    };
    for (const TStripCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap b = MakeBitmap(8, 8, Back);
        EXPECT_EQ(PaintClassicFace(b.Canvas(), c.Face), c.Content);
        EXPECT_EQ(Art(b, Legend), c.Pixels);
    }
}

constexpr TColor Fill = 0x00204060, Under = 0x00605040;
const TLegend TabLegend{{Back, '.'},      {clBtnHighlight, 'w'}, {clBtnShadow, 's'}, {cl3DDkShadow, 'd'},
                        {clBtnFace, 'c'}, {Fill, 'f'},           {Under, 'u'}};

TNuvFace Tab(TNuvClassicTabStyle Style, TNuvFaceSide Side, bool Selected, bool Followed, const TRect& Rect) {
    TNuvFace face =
        Face(Selected ? ttTopTabItemSelected : ttTopTabItemNormal, Selected ? fsChecked : fsNormal, {}, Rect);
    face.TabStyle = Style;
    face.Side = Side;
    face.Followed = Followed;
    face.Color = Fill;
    return face;
}

TNuvFace Pane(TNuvFaceFlags Flags, const TRect& Rect) {
    TNuvFace face = Face(ttPane, fsNormal, Flags, Rect);
    face.Color = Fill;
    return face;
}

// A tab in each classic style, in a 10 x 10 bitmap. Each polyline of an outline leaves out its
// end point; the edges follow the edge rules (the bottom-right colour owns the two corners where
// the colours meet).
TEST(ClassicTabs, TabsPaintTheirStyleForTheirSide) {
    const TStripCase cases[] = {
        // Rounded tab over the pages' top side of a bottom strip: highlight down the left and
        // round the bottom-left corner, dark shadow round the bottom-right and up the right, the
        // shadow one pixel inside it; the top row, toward the pages, open.
        {"tabs bottom",
         Tab(ctsTabs, fsdBottom, false, true, {0, 0, 8, 6}),
         Rows("wfffffsd..", "wfffffsd..", "wfffffsd..", "wfffffsd..", "fwssssdf..", "ffddddff..",
              "..........", "..........", "..........", ".........."),
         {0, 0, 8, 6}},
        // The same tab on a top strip, filled by what lies beneath instead of its colour.
        {"tabs top over the parent's background",
         OverColour(Tab(ctsTabs, fsdTop, true, false, {0, 0, 8, 6}), Under),
         Rows("uuwwwwuu..", "uwuuuudu..", "wuuuuusd..", "wuuuuusd..", "wuuuuusd..", "wuuuuusd..",
              "..........", "..........", "..........", ".........."),
         {0, 0, 8, 6}},
        // Square tab of a bottom strip: a raised two-pixel frame on the left, bottom and right
        // (highlight and face colour top-left, dark shadow and shadow bottom-right), open on top.
        {"square bottom",
         Tab(ctsSquareTabs, fsdBottom, false, false, {0, 0, 6, 5}),
         Rows("wcffsd....", "wcffsd....", "wcffsd....", "wssssd....", "dddddd....", "..........",
              "..........", "..........", "..........", ".........."),
         {0, 0, 6, 5}},
        // The selected net tab of a left strip: highlight along the top and left, dark shadow
        // along the bottom, open on the right toward the pages.
        {"net selected left",
         Tab(ctsNetTabs, fsdLeft, true, true, {0, 0, 6, 5}),
         Rows("wwwwww....", "wfffff....", "wfffff....", "wfffff....", "wddddd....", "..........",
              "..........", "..........", "..........", ".........."),
         {0, 0, 6, 5}},
        // An unselected net tab paints no fill, only a face-coloured line just past its right
        // side, two pixels short of its top and bottom, when another tab follows.
        {"net followed",
         Tab(ctsNetTabs, fsdTop, false, true, {0, 0, 6, 6}),
         Rows("..........", "..........", "......c...", "......c...", "..........", "..........",
              "..........", "..........", "..........", ".........."),
         {0, 0, 6, 6}},
        {"net last",
         Tab(ctsNetTabs, fsdTop, false, false, {0, 0, 6, 6}),
         Rows("..........", "..........", "..........", "..........", "..........", "..........",
              "..........", "..........", "..........", ".........."),
         {0, 0, 6, 6}},
        // A button stops four pixels short of the pages below a top strip: a raised button frame
        // (soft outer highlight / dark shadow, inner highlight / shadow) in the face colour, its
        // content three pixels inside.
        {"button top",
         Tab(ctsButtons, fsdTop, false, false, {0, 0, 8, 10}),
         Rows("wwwwwwwd..", "wwwwwwsd..", "wwccccsd..", "wwccccsd..", "wssssssd..", "dddddddd..",
              "..........", "..........", "..........", ".........."),
         {3, 3, 5, 3}},
        // A flat button shows no frame unless selected; followed by another, an etched line down
        // its last column, one pixel short of its top and bottom: shadow there, highlight in the
        // column after it. Its content is four pixels in from the sides and short of the pages.
        {"flat followed",
         Tab(ctsFlatButtons, fsdTop, false, true, {0, 0, 8, 10}),
         Rows("..........", ".......sw.", ".......sw.", ".......sw.", ".......sw.", ".......sw.",
              ".......sw.", ".......sw.", ".......sw.", ".........."),
         {4, 0, 4, 6}},
        // The pages' pane, bordered: a raised two-pixel frame all round (highlight and face colour
        // top-left, dark shadow and shadow bottom-right) with its content inside.
        {"pane bordered", Pane({ffBorder}, {0, 0, 6, 5}),
         Rows("wwwwwd....", "wcccsd....", "wcffsd....", "wssssd....", "dddddd....", "..........",
              "..........", "..........", "..........", ".........."),
         {2, 2, 4, 3}},
        // Without a border the pane is what lies beneath it, all content.
        {"pane over the parent's background", OverColour(Pane({}, {0, 0, 6, 5}), Under),
         Rows("uuuuuu....", "uuuuuu....", "uuuuuu....", "uuuuuu....", "uuuuuu....", "..........",
              "..........", "..........", "..........", ".........."),
         {0, 0, 6, 5}},
    };
    for (const TStripCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap b = MakeBitmap(10, 10, Back);
        EXPECT_EQ(PaintClassicFace(b.Canvas(), c.Face), c.Content);
        EXPECT_EQ(Art(b, TabLegend), c.Pixels);
    }
}

TEST(ClassicTabs, TheTabsHaveAClassicFace) {
    for (TThemedTab d : {ttTopTabItemNormal, ttTopTabItemHot, ttTopTabItemSelected, ttPane})
        EXPECT_TRUE(HasClassicFace(GetDetails(d))) << int(d);
}

TEST(ClassicTabs, TheCloseButtonHasAClassicFaceInEveryState) {
    for (TThemedWindow d : {twSmallCloseButtonNormal, twSmallCloseButtonHot, twSmallCloseButtonPushed,
                            twSmallCloseButtonDisabled})
        EXPECT_TRUE(HasClassicFace(GetDetails(d))) << int(d);
    // The caption's own close button is not the strip's.
    EXPECT_FALSE(HasClassicFace(GetDetails(twCloseButtonNormal)));
}

// Without a theme the services hand the strip's faces to the classic painter.
TEST(ClassicTabs, RoutedWithoutThemeToTheClassicFace) {
    TNuvThemeServices services;
    TBitmap b = MakeBitmap(8, 8, Back);
    const TNuvFacePainted painted = services.DrawFace(
        ttmNone, &b.Canvas(), Face(tsDownHorzNormal, fsNormal, {ffAlone}, TRect{0, 0, 8, 8}));
    EXPECT_FALSE(painted.Themed);
    EXPECT_EQ(painted.Content, (TRect{2, 2, 6, 6}));
    EXPECT_EQ(Art(b, Legend), Rows("cccccccd", "cwwwwwsd", "cwcckcsd", "cwckkcsd", "cwcckcsd", "cwccccsd",
                                   "cssssssd", "dddddddd"));
}

// The strip behind the tabs and a selected tab's growth, by style: the classic strip is the face's
// colour, 20 lighter a channel for the net style; a classic tab grows unless it is a button. A
// theme's tabs all grow; a renderer's strip is its fill of the strip's detail, the platform's (and
// at design time a renderer's too) the middle of its pane, clInfoBk with its styles off.
TEST(ClassicTabs, TheStripColourAndASelectedTabsGrowthFollowTheLook) {
    constexpr TColor Own = RGB(100, 150, 235);
    const struct {
        TNuvClassicTabStyle Style;
        TColor Strip;
        bool Grows;
    } cases[] = {
        {ctsTabs, Own, true},
        {ctsButtons, Own, false},
        {ctsFlatButtons, Own, false},
        {ctsSquareTabs, Own, true},
        {ctsNetTabs, RGB(120, 170, 255), true},
    };
    TFakeRenderer renderer("R");
    TNuvThemeServices services;
    services.RegisterThemeRenderer(&renderer);
    ASSERT_EQ(services.UseTheme(ttmNative), ttmNative);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Style));
        TNuvFace strip;
        strip.SetDetail(ttTabRoot);
        strip.TabStyle = c.Style;
        strip.Color = Own;
        EXPECT_EQ(ClassicTabStripColor(strip), c.Strip);
        EXPECT_EQ(ClassicTabGrows(strip), c.Grows);
        EXPECT_EQ(services.TabStripColor(ttmNone, strip, false), c.Strip);
        EXPECT_EQ(services.TabFaceGrows(ttmNone, strip), c.Grows);
        EXPECT_EQ(services.TabStripColor(ttmNative, strip, false), TColor(0x0000FF00));
        EXPECT_EQ(services.TabStripColor(ttmNative, strip, true), clInfoBk);
        EXPECT_EQ(services.TabStripColor(ttmPlatform, strip, false), clInfoBk);
        EXPECT_TRUE(services.TabFaceGrows(ttmNative, strip));
        EXPECT_TRUE(services.TabFaceGrows(ttmPlatform, strip));
    }
}

} // namespace
