// The classic look painted from a face description, and the services' routing of a face: to the
// current renderer when a theme applies, to the classic painter when none does.

#include "ClassicFaceCases.h"
#include "ThemeTestSupport.h"

#include "support/PixelPicture.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvFace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TColor Back = 0x00123456;
// The colour the arrow faces here are given, unlike any scheme colour.
constexpr TColor Glyph = 0x000000C8;

// The classic scheme gives the 3-D light the face's colour, the window the highlight's and the
// window frame the text's, so 'c', 'w' and 'k' stand for both of each pair.
const TLegend Legend{{Back, '.'},      {clBtnHighlight, 'w'}, {clBtnShadow, 's'}, {cl3DDkShadow, 'd'},
                     {clBtnFace, 'c'}, {clWindowText, 'k'},   {Glyph, 'r'}};

template <ThemedDetail E>
TNuvFace Face(E Detail, TNuvFaceState State, TNuvFaceFlags Flags, const TRect& Rect,
              TNuvUserButtonStyle Style = ubsWin40) {
    TNuvFace face;
    face.SetDetail(Detail);
    face.State = State;
    face.Flags = Flags;
    face.Rect = Rect;
    face.Style = Style;
    face.Color = clBtnFace;
    return face;
}

// An arrow face in the glyph colour, its arrow centred in GlyphRect when one is given.
template <ThemedDetail E>
TNuvFace Arrow(E Detail, TNuvFaceState State, const TRect& Rect, const TRect& GlyphRect = {}) {
    TNuvFace face = Face(Detail, State, {}, Rect);
    face.GlyphColor = Glyph;
    face.GlyphRect = GlyphRect;
    return face;
}

TNuvFace WithArrow(TNuvFace Face) {
    Face.GlyphColor = Glyph;
    return Face;
}

// Each edge's colours from the classic rules: raised outer light / dark shadow, raised inner
// highlight / shadow, sunken outer shadow / highlight, sunken inner dark shadow / light; the
// bottom-right sides own the top-right and bottom-left corners.
TEST(ClassicPainter, FacesPaintTheClassicEdgesAndFills) {
    const TRect r6x5{0, 0, 6, 5}, r5x5{0, 0, 5, 5};
    const TClassicCase cases[] = {
        // Etched: a sunken outer border, a raised inner one, the inside left alone.
        {"group box",
         Face(tbGroupBoxNormal, fsNormal, {}, r6x5),
         {6, 5},
         Rows("sssssw", "swwwsw", "sw..sw", "sssssw", "wwwwww"),
         {2, 2, 4, 3}},
        {"group box disabled",
         Face(tbGroupBoxDisabled, fsDisabled, {}, r6x5),
         {6, 5},
         Rows("sssssw", "swwwsw", "sw..sw", "sssssw", "wwwwww"),
         {2, 2, 4, 3}},
        // A push face of the extended style: filled, one raised inner border; hot, a whole raised
        // edge; pressed, a sunken edge and the content one pixel down and right.
        {"push up",
         Face(tbPushButtonNormal, fsNormal, {}, r6x5, ubsWin40Ext),
         {6, 5},
         Rows("wwwwws", "wccccs", "wccccs", "wccccs", "ssssss"),
         {3, 3, 3, 2}},
        {"push hot",
         Face(tbPushButtonHot, fsHot, {ffHot}, r6x5, ubsWin40Ext),
         {6, 5},
         Rows("cccccd", "cwwwsd", "cwccsd", "cssssd", "dddddd"),
         {3, 3, 3, 2}},
        {"push pressed",
         Face(tbPushButtonPressed, fsPressed, {}, r6x5, ubsWin40Ext),
         {6, 5},
         Rows("sssssw", "sdddcw", "sdcccw", "sccccw", "wwwwww"),
         {4, 4, 4, 3}},
        // The default button: a frame-coloured ring outside the raised border.
        {"push default",
         Face(tbPushButtonDefaulted, fsNormal, {ffDefault}, r6x5, ubsWin40Ext),
         {6, 5},
         Rows("kkkkkk", "kwwwsk", "kwccsk", "kssssk", "kkkkkk"),
         {4, 4, 2, 1}},
        // A tool button of a flat style shows no border until hot.
        {"tool button flat",
         Face(ttbButtonNormal, fsNormal, {}, r6x5, ubsFlat),
         {6, 5},
         Rows("cccccc", "cccccc", "cccccc", "cccccc", "cccccc"),
         {3, 3, 3, 2}},
        // Check boxes: a sunken edge round the window colour, the button face when disabled; a flat
        // one a single shadow-coloured line.
        {"check unchecked",
         Face(tbCheckBoxUncheckedNormal, fsNormal, {}, r5x5),
         {5, 5},
         Rows("ssssw", "sddcw", "sdwcw", "scccw", "wwwww"),
         r5x5},
        {"check disabled",
         Face(tbCheckBoxUncheckedDisabled, fsDisabled, {}, r5x5),
         {5, 5},
         Rows("ssssw", "sddcw", "sdccw", "scccw", "wwwww"),
         r5x5},
        {"check flat",
         Face(tbCheckBoxUncheckedNormal, fsNormal, {ffFlat}, r5x5),
         {5, 5},
         Rows("sssss", "swwws", "swwws", "swwws", "sssss"),
         r5x5},
        // Spin halves: a soft raised edge, an arrow of side / 3 rows (at most 3) centred in the
        // glyph rectangle; pressed, a sunken top and left only and the arrow a pixel down and right.
        {"spin up",
         Arrow(tsUpNormal, fsNormal, {0, 0, 7, 7}),
         {7, 7},
         Rows("wwwwwwd", "wccccsd", "wccrcsd", "wcrrrsd", "wccccsd", "wsssssd", "ddddddd"),
         {0, 0, 7, 7}},
        {"spin up pressed",
         Arrow(tsUpPressed, fsPressed, {0, 0, 7, 7}),
         {7, 7},
         Rows("sssssss", "sdddddd", "sdccccc", "sdccrcc", "sdcrrrc", "sdccccc", "sdccccc"),
         {0, 0, 7, 7}},
        // The lower part of a pair cut from a whole frame: its arrow in its own rectangle.
        {"spin down in its half",
         Arrow(tsDownNormal, fsNormal, {0, 0, 7, 8}, {0, 2, 7, 8}),
         {7, 8},
         Rows("wwwwwwd", "wccccsd", "wccccsd", "wccccsd", "wcrrrsd", "wccrcsd", "wsssssd", "ddddddd"),
         {0, 0, 7, 8}},
        // Scroll-bar arrow buttons: a whole raised edge, sunken while pressed; the arrow
        // (side + 1) / 4 rows deep.
        {"scroll right",
         Arrow(tsArrowBtnRightNormal, fsNormal, {0, 0, 8, 8}),
         {8, 8},
         Rows("cccccccd", "cwwwwwsd", "cwcrccsd", "cwcrrcsd", "cwcrccsd", "cwccccsd", "cssssssd", "dddddddd"),
         {0, 0, 8, 8}},
        {"scroll down pressed",
         Arrow(tsArrowBtnDownPressed, fsPressed, {0, 0, 8, 8}),
         {8, 8},
         Rows("sssssssw", "sdddddcw", "sdcccccw", "sdcccccw", "sdcrrrcw", "sdccrccw", "sccccccw", "wwwwwwww"),
         {0, 0, 8, 8}},
        // A bare tool bar is its colour; a divider one etched line down its left side.
        {"tool bar",
         Face(ttbToolBarRoot, fsNormal, {}, TRect{0, 0, 4, 3}),
         {4, 3},
         Rows("cccc", "cccc", "cccc"),
         TRect{0, 0, 4, 3}},
        {"divider",
         Face(ttbSeparatorNormal, fsNormal, {}, TRect{0, 0, 4, 3}),
         {4, 3},
         Rows("sw..", "sw..", "sw.."),
         TRect{0, 0, 4, 3}},
        {"divider disabled",
         Face(ttbSeparatorDisabled, fsDisabled, {}, TRect{0, 0, 4, 3}),
         {4, 3},
         Rows("sw..", "sw..", "sw.."),
         TRect{0, 0, 4, 3}},
        // A drop-down part that asks for its arrow: the flat frame, then a five-pixel, three-row
        // arrow whose widest row starts at (w - 5) / 2, (h - 3) / 2.
        {"drop-down part",
         WithArrow(Face(ttbSplitButtonDropDownNormal, fsNormal, {ffArrow}, {0, 0, 7, 5}, ubsFlat)),
         {7, 5},
         Rows("ccccccc", "crrrrrc", "ccrrrcc", "cccrccc", "ccccccc"),
         {3, 3, 4, 2}},
        {"drop-down part without arrow",
         Face(ttbSplitButtonDropDownNormal, fsNormal, {}, {0, 0, 7, 5}, ubsFlat),
         {7, 5},
         Rows("ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc"),
         {3, 3, 4, 2}},
        // An edit's field has no classic face. Its border, flagged so: a window-frame line a pixel
        // in from the top and left, a face line in from the right and bottom, a sunken outer edge
        // round both; flat, one window-frame line. At rest a flat control's border is
        // face-coloured: two rings, one when flat.
        {"edit field",
         Face(teEditTextNormal, fsNormal, {}, r6x5),
         {6, 5},
         Rows("......", "......", "......", "......", "......"),
         r6x5},
        {"border",
         Face(teEditTextNormal, fsNormal, {ffBorder}, r6x5),
         {6, 5},
         Rows("sssssw", "skkkcw", "sk..cw", "sccccw", "wwwwww"),
         {2, 2, 4, 3}},
        {"border flat",
         Face(teEditTextFocused, fsNormal, {ffBorder, ffFlat}, r6x5),
         {6, 5},
         Rows("kkkkkk", "k....k", "k....k", "k....k", "kkkkkk"),
         {1, 1, 5, 4}},
        {"border at rest",
         Face(teEditTextNormal, fsNormal, {ffBorder, ffIdle}, r6x5),
         {6, 5},
         Rows("cccccc", "cccccc", "cc..cc", "cccccc", "cccccc"),
         {2, 2, 4, 3}},
        {"border flat at rest",
         Face(teEditTextNormal, fsNormal, {ffBorder, ffIdle, ffFlat}, r6x5),
         {6, 5},
         Rows("cccccc", "c....c", "c....c", "c....c", "cccccc"),
         {1, 1, 5, 4}},
        // The size grip: the face, then diagonals counted from the bottom-right pixel, each four
        // face, shadow, shadow, highlight.
        {"size grip",
         Face(tsGripper, fsNormal, {}, r5x5),
         {5, 5},
         Rows("ccccc", "ccccw", "cccws", "ccwss", "cwssc"),
         r5x5},
        // A detail the classic look has no picture for paints nothing.
        {"tab item",
         Face(ttTabItemNormal, fsNormal, {}, r6x5),
         {6, 5},
         Rows("......", "......", "......", "......", "......"),
         r6x5},
    };
    ExpectClassicFaces(cases, Back, Legend);
}

// A checked box carries its mark in the window-text colour inside the edge, grey when disabled.
TEST(ClassicPainter, CheckedBoxesCarryTheirMark) {
    const struct {
        TThemedButton Detail;
        TColor Mark;
    } cases[] = {{tbCheckBoxCheckedNormal, clWindowText}, {tbCheckBoxCheckedDisabled, clGrayText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Detail));
        TBitmap b = MakeBitmap(13, 13, Back);
        PaintClassicFace(b.Canvas(), Face(c.Detail, fsNormal, {}, TRect{0, 0, 13, 13}));
        // Inside the two-pixel sunken edge, whose dark shadow may share the mark's colour.
        int mark = 0;
        for (int y = 2; y < 11; ++y)
            for (int x = 2; x < 11; ++x)
                if (b.GetPixel(x, y) == ColorToRGB(c.Mark)) {
                    ++mark;
                    EXPECT_TRUE(x >= 3 && x < 10 && y >= 3 && y < 10) << x << "," << y;
                }
        EXPECT_GT(mark, 6);
    }
}

// Classic text on a face: in the canvas's font colour; disabled, the same strokes in the shadow
// colour over a highlight copy one pixel down and right.
TEST(ClassicPainter, DisabledFaceTextIsEmbossed) {
    TNuvThemeServices services;
    const TRect r{0, 0, 60, 40};
    const auto paint = [&](TNuvFaceState State) {
        TBitmap b = MakeBitmap(r.Width(), r.Height(), Back);
        b.Canvas().Font().SetColor(Glyph);
        // Large enough that the upright strokes are several whole pixels wide.
        b.Canvas().Font().SetHeight(32);
        TNuvFace face = Face(ttbButtonNormal, State, {}, r);
        EXPECT_FALSE(services.DrawFaceText(ttmNone, &b.Canvas(), face, "HIH", DT_CENTER | DT_SINGLELINE, r));
        return b;
    };
    const TBitmap normal = paint(fsNormal), disabled = paint(fsDisabled);
    // Smoothed edges blend, so only whole-ink and untouched pixels are exact.
    int strokes = 0, lights = 0;
    for (int y = 1; y < r.Height(); ++y)
        for (int x = 1; x < r.Width(); ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const TColor here = normal.GetPixel(x, y), above = normal.GetPixel(x - 1, y - 1);
            if (here == Glyph) {
                ++strokes;
                EXPECT_EQ(disabled.GetPixel(x, y), ColorToRGB(clBtnShadow));
            } else if (here == Back && above == Glyph) {
                ++lights;
                EXPECT_EQ(disabled.GetPixel(x, y), ColorToRGB(clBtnHighlight));
            } else if (here == Back && above == Back) {
                EXPECT_EQ(disabled.GetPixel(x, y), Back);
            }
        }
    EXPECT_GT(lights, 3);
    EXPECT_GT(strokes, 10);
}

// What a push-like face is asked about its style agrees with what the painter draws: hot looks
// different from rest in the flat, office and extended raised styles (checked: the flat and
// office styles alone, the extended style staying sunken in its pattern; the explorer styles keep
// the same bare sunken frame, their hot look being what the button draws on it), and at rest
// every style fills its rectangle but the explorer ones and the transparent office one.
TEST(ClassicPainter, ButtonFaceAnswersAgreeWithItsPicture) {
    struct TCase {
        TNuvUserButtonStyle Style;
        bool HotAtRest, HotChecked, Covers;
        bool CheckedFrameDiffers = HotChecked;
    };
    const TCase Cases[] = {
        {ubsWin31, false, false, true},
        {ubsWin40, false, false, true},
        {ubsDelphi, false, false, true},
        {ubsDelphiFlat, true, true, true},
        {ubsFlat, true, true, true},
        {ubsFlatUnColored, true, true, true},
        {ubsNavigator, true, true, true},
        {ubsExplorer, true, true, false, false},
        {ubsExplorerColored, true, true, false, false},
        {ubsIntegrated, false, false, true},
        {ubsCombo, false, false, true},
        {ubsOffice, true, true, true},
        {ubsOfficeTransp, true, true, false},
        {ubsWin40Ext, true, false, true},
    };
    const TRect r{0, 0, 12, 10};
    const auto paint = [&](TNuvUserButtonStyle Style, TNuvFaceState State, TNuvFaceFlags Flags) {
        TBitmap b = MakeBitmap(r.Width(), r.Height(), Back);
        PaintClassicFace(b.Canvas(), Face(tbPushButtonNormal, State, Flags, r, Style));
        return b;
    };
    for (const TCase& c : Cases) {
        SCOPED_TRACE(std::string(NuvEnumValueName(c.Style)));
        const TNuvFace rest = Face(tbPushButtonNormal, fsNormal, {}, r, c.Style);
        const TNuvFace checked = Face(tbPushButtonPressed, fsChecked, {}, r, c.Style);
        EXPECT_EQ(ClassicButtonFaceShowsHot(rest), c.HotAtRest);
        EXPECT_EQ(ClassicButtonFaceShowsHot(checked), c.HotChecked);
        EXPECT_EQ(ClassicButtonFaceCovers(rest), c.Covers);
        EXPECT_EQ(!SamePixels(paint(c.Style, fsNormal, {}), paint(c.Style, fsNormal, {ffHot})), c.HotAtRest);
        EXPECT_EQ(!SamePixels(paint(c.Style, fsChecked, {}), paint(c.Style, fsChecked, {ffHot})),
                  c.CheckedFrameDiffers);
        const TBitmap atRest = paint(c.Style, fsNormal, {});
        bool bare = false;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                bare = bare || atRest.GetPixel(x, y) == Back;
        EXPECT_EQ(!bare, c.Covers);
    }
}

// The answers a control lays out by follow the mode it is laid out for: a theme's face always
// has a hot look and may leave its corners bare; without one the classic face answers, and the
// classic colour stands.
TEST(FaceRouting, FaceAnswersFollowTheLaidOutLook) {
    TFakeRenderer renderer("R");
    TNuvThemeServices services;
    services.RegisterThemeRenderer(&renderer);
    const TNuvFace win40 = Face(tbPushButtonNormal, fsNormal, {}, TRect{0, 0, 8, 8}, ubsWin40);
    const TNuvFace explorer = Face(tbPushButtonNormal, fsNormal, {}, TRect{0, 0, 8, 8}, ubsExplorer);
    for (const TNuvThemeMode themed : {ttmNative, ttmPlatform}) {
        EXPECT_TRUE(services.FaceShowsHot(themed, win40));
        EXPECT_FALSE(services.FaceCovers(themed, win40));
    }
    EXPECT_FALSE(services.FaceShowsHot(ttmNone, win40));
    EXPECT_TRUE(services.FaceShowsHot(ttmNone, explorer));
    EXPECT_TRUE(services.FaceCovers(ttmNone, win40));
    EXPECT_FALSE(services.FaceCovers(ttmNone, explorer));
    constexpr int TextColorProperty = 3803;
    EXPECT_EQ(services.FaceColor(ttmNone, win40, TextColorProperty, Glyph), Glyph);
}

TEST(FaceRouting, ARendererPaintsTheDetailAndNoneThePainterClassic) {
    TFakeRenderer renderer("R");
    TNuvThemeServices services;
    services.RegisterThemeRenderer(&renderer);
    const TNuvFace face = Face(tbGroupBoxNormal, fsNormal, {}, TRect{0, 0, 6, 5});

    TBitmap themed = MakeBitmap(6, 5, Back);
    const TNuvFacePainted viaRenderer = services.DrawFace(ttmNative, &themed.Canvas(), face);
    EXPECT_TRUE(viaRenderer.Themed);
    EXPECT_EQ(renderer.Calls.back(), "DrawElement(TThemedButton tbGroupBoxNormal)");
    EXPECT_EQ(Art(themed, Legend), Rows("......", "......", "......", "......", "......"));

    const std::size_t calls = renderer.Calls.size();
    TBitmap classic = MakeBitmap(6, 5, Back);
    const TNuvFacePainted viaClassic = services.DrawFace(ttmNone, &classic.Canvas(), face);
    EXPECT_FALSE(viaClassic.Themed);
    EXPECT_EQ(viaClassic.Content, (TRect{2, 2, 4, 3}));
    EXPECT_EQ(renderer.Calls.size(), calls);
    EXPECT_EQ(Art(classic, Legend), Rows("sssssw", "swwwsw", "sw..sw", "sssssw", "wwwwww"));

    // The element call keeps its answer: without a theme it paints nothing at all.
    TBitmap element = MakeBitmap(6, 5, Back);
    services.DrawElement(ttmNone, &element.Canvas(), tbGroupBoxNormal, TRect{0, 0, 6, 5}, nullptr);
    EXPECT_EQ(renderer.Calls.size(), calls);
    EXPECT_EQ(Art(element, Legend), Rows("......", "......", "......", "......", "......"));

    // A clip reaches the renderer as the element call's does (a renderer may treat a clipped
    // edge as open); the classic face is painted whole.
    TRect clip{0, 0, 3, 5};
    services.DrawFace(ttmNative, &themed.Canvas(), face, &clip);
    EXPECT_EQ(renderer.LastClipRect, std::optional<TRect>(clip));
    TBitmap clipped = MakeBitmap(6, 5, Back);
    services.DrawFace(ttmNone, &clipped.Canvas(), face, &clip);
    EXPECT_TRUE(SamePixels(clipped, classic));
}

} // namespace
