// The classic faces of the button bar's parts, painted from a face description: the section
// buttons in their three bevels, the hot item's fill and its one-pixel bevel, and the scroll
// buttons with their triangles.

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
// What a section shows beneath it, and an item's fill: colours no scheme colour shares.
constexpr TColor Under = 0x0000C800;
constexpr TColor Fill = 0x00C80000;

// The classic scheme gives the 3-D light the face's colour and white to the highlight, so 'c'
// and 'w' stand for both of each pair; 'k' is black, 'd' the dark shadow's grey.
const TLegend Legend{{Back, '.'},      {clBtnHighlight, 'w'}, {clBtnShadow, 's'}, {cl3DDkShadow, 'd'},
                     {clBtnFace, 'c'}, {clBlack, 'k'},        {Under, 'u'},       {Fill, 'f'}};

template <ThemedDetail E>
TNuvFace Face(TNuvFace::TBarPart Part, E Detail, TNuvFaceState State, const TRect& Rect,
              TColor Color = clBtnFace) {
    TNuvFace face;
    face.SetDetail(Detail);
    face.State = State;
    face.Rect = Rect;
    face.Color = Color;
    face.BarPart = Part;
    return face;
}

// Edges from the classic rules: raised inner highlight / shadow; soft raised outer highlight /
// dark shadow, soft raised inner 3-D light / shadow; soft sunken outer dark shadow / highlight,
// soft sunken inner shadow / 3-D light; sunken outer shadow / highlight. The bottom-right sides
// own the top-right and bottom-left corners.
TEST(ClassicButtonBar, SectionsAndItemsPaintTheirBevels) {
    const TRect r6x5{0, 0, 6, 5}, r5x4{0, 0, 5, 4};
    using F = TNuvFace;
    const TClassicCase cases[] = {
        // At rest one raised inner line round the face colour; the content inside it.
        {"section at rest",
         Face(F::bpSection, tbPushButtonNormal, fsNormal, r6x5),
         {6, 5},
         Rows("wwwwws", "wccccs", "wccccs", "wccccs", "ssssss"),
         TRect{1, 1, 5, 4}},
        // Hot, a whole soft raised edge; the content two pixels in.
        {"section hot",
         Face(F::bpSection, tbPushButtonHot, fsHot, r6x5),
         {6, 5},
         Rows("wwwwwd", "wcccsd", "wcccsd", "wssssd", "dddddd"),
         TRect{2, 2, 4, 3}},
        // Pressed, a whole soft sunken edge.
        {"section pressed",
         Face(F::bpSection, tbPushButtonPressed, fsPressed, r6x5),
         {6, 5},
         Rows("dddddw", "dssscw", "dscccw", "dccccw", "wwwwww"),
         TRect{2, 2, 4, 3}},
        // What lies beneath shows instead of the colour.
        {"section over what lies beneath",
         OverColour(Face(F::bpSection, tbPushButtonNormal, fsNormal, r6x5), Under),
         {6, 5},
         Rows("wwwwws", "wuuuus", "wuuuus", "wuuuus", "ssssss"),
         TRect{1, 1, 5, 4}},
        // The hot item: its colour over its rectangle alone; a bare one leaves everything.
        {"item filled",
         Face(F::bpItem, ttbButtonHot, fsHot, TRect{1, 1, 4, 3}, Fill),
         {5, 4},
         Rows(".....", ".fff.", ".fff.", "....."),
         TRect{1, 1, 4, 3}},
        {"item bare",
         Face(F::bpBareItem, ttbButtonPressed, fsPressed, TRect{1, 1, 4, 3}, Fill),
         {5, 4},
         Rows(".....", ".....", ".....", "....."),
         TRect{1, 1, 4, 3}},
        // The item's bevel: white top and left, shadow bottom and right (which owns the top-right
        // corner, the bottom the bottom-left one); pressed, the two swapped; on the shadow colour
        // the shadow is black.
        {"item bevel hot",
         Face(F::bpItemBevel, ttbButtonHot, fsHot, r5x4),
         {5, 4},
         Rows("wwwws", "w...s", "w...s", "sssss"),
         r5x4},
        {"item bevel pressed",
         Face(F::bpItemBevel, ttbButtonPressed, fsPressed, r5x4),
         {5, 4},
         Rows("ssssw", "s...w", "s...w", "wwwww"),
         r5x4},
        {"item bevel hot on shadow",
         Face(F::bpItemBevel, ttbButtonHot, fsHot, r5x4, clBtnShadow),
         {5, 4},
         Rows("wwwwk", "w...k", "w...k", "kkkkk"),
         r5x4},
        {"item bevel pressed on shadow",
         Face(F::bpItemBevel, ttbButtonPressed, fsPressed, r5x4, clBtnShadow),
         {5, 4},
         Rows("kkkkw", "k...w", "k...w", "wwwww"),
         r5x4},
    };
    for (const TClassicCase& c : cases)
        EXPECT_TRUE(HasClassicFace(c.Face.Details())) << c.Name;
    ExpectClassicFaces(cases, Back, Legend);
}

// A 10-pixel button: the face colour in a raised inner line (sunken outer while pressed), and a
// black triangle 6 pixels short of the button each way, m = 5, dx = dy = 2 in from the sides,
// a pixel up and left until pressed. The triangle is filled where pixel centres lie inside it and
// outlined with one-pixel lines that leave out each line's end point.
TEST(ClassicButtonBar, ScrollButtonsPointTheWayOfTheirDetail) {
    const TRect r10{0, 0, 10, 10};
    using F = TNuvFace;
    const TClassicCase cases[] = {
        // Up: apex (4, 1), base (1, 7) to (7, 7).
        {"up",
         Face(F::bpScroll, tsArrowBtnUpNormal, fsNormal, r10),
         {10, 10},
         Rows("wwwwwwwwws", "wccckccccs", "wcckkccccs", "wcckkkcccs", "wckkkkcccs", "wckkkkkccs",
              "wkkkkkkccs", "wkkkkkkkcs", "wccccccccs", "ssssssssss"),
         TRect{1, 1, 9, 9}},
        // Down, pressed: apex (5, 8), base (2, 2) to (8, 2).
        {"down pressed",
         Face(F::bpScroll, tsArrowBtnDownNormal, fsPressed, r10),
         {10, 10},
         Rows("sssssssssw", "sccccccccw", "sckkkkkkkw", "sckkkkkkcw", "scckkkkkcw", "scckkkkccw",
              "sccckkkccw", "sccckkcccw", "scccckcccw", "wwwwwwwwww"),
         TRect{1, 1, 9, 9}},
        // Left: apex (m - dy - 1, 5) = (2, 5), base (7, 1) to (7, 9) on the bottom line.
        {"left",
         Face(F::bpScroll, tsArrowBtnLeftNormal, fsNormal, r10),
         {10, 10},
         Rows("wwwwwwwwws", "wccccckkcs", "wcccckkkcs", "wccckkkkcs", "wcckkkkkcs", "wckkkkkkcs",
              "wcckkkkkcs", "wccckkkkcs", "wccccckkcs", "ssssssskss"),
         TRect{1, 1, 9, 9}},
        // Right: apex (10 - dy - 1, 5) = (7, 5), base (1, 1) to (1, 9). Pixel centres left of
        // 6.5 on the apex row are inside, and the outline only starts at the apex, so (6, 5)
        // stays empty; the lower edge's outline steps past (3, 7), right of the edge.
        {"right",
         Face(F::bpScroll, tsArrowBtnRightNormal, fsNormal, r10),
         {10, 10},
         Rows("wwwwwwwwws", "wkcccccccs", "wkkkcccccs", "wkkkkccccs", "wkkkkkkccs", "wkkkkkckcs",
              "wkkkkkkccs", "wkkckccccs", "wkkkcccccs", "skssssssss"),
         TRect{1, 1, 9, 9}},
    };
    for (const TClassicCase& c : cases)
        EXPECT_TRUE(HasClassicFace(c.Face.Details())) << c.Name;
    ExpectClassicFaces(cases, Back, Legend);
}

// The bar's background: what lies beneath it, else its colour, over its whole rectangle.
TEST(ClassicButtonBar, TheBackgroundIsWhatLiesBeneathOrItsColour) {
    using F = TNuvFace;
    const TClassicCase cases[] = {
        {"background in its colour",
         Face(F::bpBack, ttbToolBarDontCare, fsNormal, TRect{1, 1, 4, 3}, Fill),
         {5, 4},
         Rows(".....", ".fff.", ".fff.", "....."),
         TRect{1, 1, 4, 3}},
        {"background over what lies beneath",
         OverColour(Face(F::bpBack, ttbToolBarDontCare, fsNormal, TRect{0, 1, 5, 3}, Fill), Under),
         {5, 4},
         Rows(".....", "uuuuu", "uuuuu", "....."),
         TRect{0, 1, 5, 3}},
    };
    ExpectClassicFaces(cases, Back, Legend);
}

// A face filled flat takes the control's themed colour in a look laid out for a theme, served or
// not (no renderer here, no platform styles); without a theme the classic face is painted.
TEST(ClassicButtonBar, AFlatFillIsTheThemedColourUnderAThemeAndTheClassicFaceWithout) {
    TNuvThemeServices services;
    constexpr TColor Themed = 0x00000064;
    const TNuvFace back =
        OverColour(Face(TNuvFace::bpBack, ttbToolBarDontCare, fsNormal, TRect{1, 1, 4, 3}, Fill), Under);
    const TLegend legend{{Back, '.'}, {Under, 'u'}, {Themed, 't'}};
    for (const TNuvThemeMode themed : {ttmNative, ttmPlatform}) {
        TBitmap b = MakeBitmap(5, 4, Back);
        services.DrawFaceFill(themed, b.Canvas().Handle(), back, Themed);
        EXPECT_EQ(Art(b, legend), Rows(".....", ".ttt.", ".ttt.", ".....")) << int(themed);
    }
    TBitmap b = MakeBitmap(5, 4, Back);
    services.DrawFaceFill(ttmNone, b.Canvas().Handle(), back, Themed);
    EXPECT_EQ(Art(b, legend), Rows(".....", ".uuu.", ".uuu.", "....."));
}

} // namespace
