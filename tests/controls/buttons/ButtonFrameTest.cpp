// The button face: the classic frame of every style in its states, pixel by pixel, the content
// rectangle, and the detail a themed face asks the theme services for.

#include "../ControlsTestSupport.h"

#include "controls/buttons/NuvButtonFrame.h"
#include "support/PixelPicture.h"
#include "themes/NuvThemes.h"

#include <string>

namespace {

// Face is the colour handed to DrawButtonFrame, and it differs from clBtnFace. So 'c' in the art
// marks pixels filled with the given face, and 'f' marks pixels painted with the system face.
// Paper is the bitmap's starting colour, so '.' marks pixels the frame leaves untouched.
constexpr TColor Face = RGB(0, 160, 0);
constexpr TColor Paper = RGB(255, 0, 255);
// The canvas pen is set to this colour before drawing. 'p' then shows where a style draws with the
// current pen, and the test checks afterwards that the pen still has it.
constexpr TColor PenColor = RGB(0, 0, 255);

// Resolved system colours as the classic frames use them: face and 3-D light are one colour.
const TLegend Legend = {{Paper, '.'},
                        {Face, 'c'},
                        {clBtnFace, 'f'},
                        {clBtnHighlight, 'w'},
                        {clBtnShadow, 's'},
                        {cl3DDkShadow, 'd'},
                        {clBlack, 'k'},
                        {PenColor, 'p'},
                        {TColor(0xEFD3C6), 'h'},
                        {TColor(0xF7DFD6), 'n'},
                        {TColor(0xE0A88D), 'x'},
                        {TColor(0xC66931), 'o'}};

// One case of the parameterised pixel test: the style, state and hot flag handed to
// DrawButtonFrame, any extra frame flags, and the expected picture in legend letters, top row
// first. Name becomes the suffix of the generated test name.
struct TFrameCase {
    const char* Name;
    TNuvUserButtonStyle Style;
    TNuvButtonState State;
    bool Hot;
    TNuvButtonFrameFlags Flags;
    std::string Expected; // 6 x 5 pixels
};

// Worked example for Win40Up: the border is two pixels deep, so on a 6 x 5 rectangle only columns
// 2 and 3 of row 2 keep the face ("cc"). Hot Win40 looks exactly like up. Explorer and
// OfficeTransp leave the paper untouched when up. FlatChecked fills its inside with alternating
// face and highlight pixels, while FlatCheckedHot fills it with plain face.
const TFrameCase FrameCases[] = {
    {"Win40Up", ubsWin40, bsUp, false, 0, Rows("wwwwwd", "wwwwsd", "wwccsd", "wssssd", "dddddd")},
    {"Win40Down", ubsWin40, bsDown, false, 0, Rows("sssssw", "sdddfw", "sdccfw", "sffffw", "wwwwww")},
    {"Win40HotLooksUp", ubsWin40, bsMouseOver, true, 0,
     Rows("wwwwwd", "wwwwsd", "wwccsd", "wssssd", "dddddd")},
    {"Win31Up", ubsWin31, bsUp, false, 0, Rows("dddddd", "dwwwsd", "dwsssd", "dssssd", "dddddd")},
    {"Win31Down", ubsWin31, bsDown, false, 0, Rows("dddddd", "dddddd", "ddcccd", "ddcccd", "dddddd")},
    {"DelphiUp", ubsDelphi, bsUp, false, 0, Rows("kkkkkk", "kwwwsk", "kwccsk", "kssssk", "kkkkkk")},
    {"DelphiDown", ubsDelphi, bsDown, false, 0, Rows("kkkkkk", "kssssk", "ksccck", "ksccck", "kkkkkk")},
    {"FlatUp", ubsFlat, bsUp, false, 0, Rows("cccccc", "cccccc", "cccccc", "cccccc", "cccccc")},
    {"FlatHot", ubsFlat, bsMouseOver, true, 0, Rows("wwwwws", "wccccs", "wccccs", "wccccs", "ssssss")},
    {"FlatDown", ubsFlat, bsDown, false, 0, Rows("sssssw", "sccccw", "sccccw", "sccccw", "wwwwww")},
    {"FlatChecked", ubsFlat, bsOptionSet, false, 0, Rows("sssssw", "swcwcw", "scwcww", "swcwcw", "wwwwww")},
    {"FlatCheckedHot", ubsFlat, bsOptionSet, true, 0, Rows("sssssw", "sccccw", "sccccw", "sccccw", "wwwwww")},
    {"ExplorerUp", ubsExplorer, bsUp, false, 0, Rows("......", "......", "......", "......", "......")},
    {"ExplorerHot", ubsExplorer, bsMouseOver, true, 0,
     Rows("wwwwws", "w....s", "w....s", "w....s", "ssssss")},
    {"DelphiFlatHot", ubsDelphiFlat, bsMouseOver, true, 0,
     Rows("pppppp", "pwwwsp", "pwccsp", "pssssp", "pppppp")},
    {"NavigatorDown", ubsNavigator, bsDown, false, 0, Rows("pppppp", "pssswp", "psccwp", "pwwwwp", "pppppp")},
    {"IntegratedUp", ubsIntegrated, bsUp, false, 0, Rows("fffffk", "fwwwsk", "fwccsk", "fssssk", "kkkkkk")},
    {"ComboDown", ubsCombo, bsDown, false, 0, Rows("ssssss", "sccccs", "sccccs", "sccccs", "ssssss")},
    {"Win40ExtUp", ubsWin40Ext, bsUp, false, 0, Rows("wwwwws", "wccccs", "wccccs", "wccccs", "ssssss")},
    {"Win40ExtHot", ubsWin40Ext, bsMouseOver, true, 0,
     Rows("fffffd", "fwwwsd", "fwccsd", "fssssd", "dddddd")},
    {"Win40ExtDefaultFocused", ubsWin40Ext, bsUp, false, ButtonFrameBit(bffDefaultFocused),
     Rows("kkkkkk", "kwwwsk", "kwccsk", "kssssk", "kkkkkk")},
    {"OfficeUp", ubsOffice, bsUp, false, 0, Rows("cccccc", "cccccc", "cccccc", "cccccc", "cccccc")},
    {"OfficeHot", ubsOffice, bsMouseOver, true, 0, Rows("oooooo", "ohhhho", "ohhhho", "ohhhho", "oooooo")},
    {"OfficeDown", ubsOffice, bsDown, false, 0, Rows("oooooo", "onnnno", "onnnno", "onnnno", "oooooo")},
    {"OfficeCheckedHot", ubsOffice, bsOptionSet, true, 0,
     Rows("oooooo", "oxxxxo", "oxxxxo", "oxxxxo", "oooooo")},
    {"OfficeTranspUp", ubsOfficeTransp, bsUp, false, 0,
     Rows("......", "......", "......", "......", "......")},
};

// The fixture holds no state; each case supplies everything the drawing needs.
class ButtonFramePixels : public ::testing::TestWithParam<TFrameCase> {};

// ttmNone forces the classic path. DrawButtonFrame returns false here, while with ttmNative in the
// themed test below it returns true.
TEST_P(ButtonFramePixels, ClassicFrame) {
    const TFrameCase& c = GetParam();
    TBitmap b = MakeBitmap(6, 5, Paper);
    b.Canvas().Pen().Color = PenColor;
    // r is passed by reference and shrunk to the content rectangle; only the pixels are checked
    // here.
    TRect r{0, 0, 6, 5};
    EXPECT_FALSE(DrawButtonFrame(b.Canvas(), c.Hot, ttmNone, Face, c.Flags, c.State, c.Style, r));
    // Art turns each pixel into its legend letter, so the whole frame is compared as one string.
    EXPECT_EQ(Art(b, Legend), c.Expected);
    EXPECT_EQ(b.Canvas().Pen().Color, PenColor) << "the pen is as before";
}

// The lambda names each instance after the case, e.g.
// Styles/ButtonFramePixels.ClassicFrame/Win40Down.
INSTANTIATE_TEST_SUITE_P(Styles, ButtonFramePixels, ::testing::ValuesIn(FrameCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// DrawButtonFrame writes the content rectangle back into r. On a 20 x 20 rectangle every case
// insets by 3 on each side, giving {3, 3, 17, 17}. Pressed, checked and open states then shift it
// one pixel right and down without shrinking it. Only an up button with bffDefaultFocused loses
// one more pixel all round, giving {4, 4, 16, 16}.
TEST(ButtonFrameTest, ContentRectangle) {
    struct TCase {
        TNuvUserButtonStyle Style;
        TNuvButtonState State;
        TNuvButtonFrameFlags Flags;
        TRect Expected;
    };
    const TCase cases[] = {
        {ubsWin40, bsUp, 0, {3, 3, 17, 17}},
        {ubsWin40, bsDown, 0, {4, 4, 18, 18}},
        {ubsFlat, bsOptionSet, 0, {4, 4, 18, 18}},
        {ubsWin31, bsDisabledDown, 0, {4, 4, 18, 18}},
        {ubsWin40, bsDisabledUp, 0, {3, 3, 17, 17}},
        {ubsOffice, bsDropDownOpen, 0, {4, 4, 18, 18}},
        {ubsOfficeTransp, bsUp, 0, {3, 3, 17, 17}},
        {ubsWin40, bsUp, ButtonFrameBit(bffDefaultFocused), {4, 4, 16, 16}},
        // The default frame is for up buttons only.
        {ubsWin40, bsDown, ButtonFrameBit(bffDefaultFocused), {4, 4, 18, 18}},
    };
    for (const TCase& c : cases) {
        // The bitmap's contents do not matter; only the rectangle is compared.
        TBitmap b(20, 20);
        TRect r{0, 0, 20, 20};
        DrawButtonFrame(b.Canvas(), false, ttmNone, Face, c.Flags, c.State, c.Style, r);
        // The style and state are streamed as numbers so a failing case can be identified.
        EXPECT_EQ(r, c.Expected) << int(c.Style) << " state " << int(c.State);
    }
}

TEST(ButtonFrameTest, BorderWidthAndFlatStyles) {
    // Both tables are indexed by the style's own value. ubsWin31 must therefore be 0, and the
    // fourteen styles must follow in the order listed in the comment below.
    const int widths[] = {3, 2, 2, 2, 1, 1, 2, 1, 1, 2, 1, 1, 1, 2};
    // Win31, Win40, Delphi, DelphiFlat, Flat, FlatUnColored, Navigator, Explorer, ExplorerColored,
    // Integrated, Combo, Office, OfficeTransp, Win40Ext.
    const bool flat[] = {false, false, true, true,  true, false, true,
                         true,  true,  false, false, true, true, false};
    // Each style from ubsWin31 to ubsWin40Ext is checked for its border width and its flatness.
    for (int s = ubsWin31; s <= ubsWin40Ext; ++s) {
        EXPECT_EQ(ButtonBorderWidth(TNuvUserButtonStyle(s)), widths[s]) << s;
        EXPECT_EQ(IsFlatButtonStyle(TNuvUserButtonStyle(s)), flat[s]) << s;
    }
}

TEST(ButtonFrameTest, ThemedDetails) {
    // Single-bit flags, combined with | in the tables below.
    const TNuvButtonFrameFlags hot = ButtonFrameBit(bffHot), def = ButtonFrameBit(bffDefaultFocused),
                               split = ButtonFrameBit(bffHasDropDownPart),
                               part = ButtonFrameBit(bffDropDownPart);
    struct TPush {
        TNuvButtonState State;
        TNuvButtonFrameFlags Flags;
        TThemedButton Push;
        TThemedComboBox Combo;
    };
    // Pressed beats hot: bsDown with the hot flag still gives the pressed detail. bsOptionSet and
    // bsDropDownOpen also count as pressed. The default flag changes only the push detail; the
    // combo detail stays normal. Both disabled states give the disabled detail.
    const TPush pushes[] = {
        {bsUp, 0, tbPushButtonNormal, tcDropDownButtonNormal},
        {bsMouseOver, hot, tbPushButtonHot, tcDropDownButtonHot},
        {bsUp, def, tbPushButtonDefaulted, tcDropDownButtonNormal},
        {bsDown, hot, tbPushButtonPressed, tcDropDownButtonPressed},
        {bsOptionSet, 0, tbPushButtonPressed, tcDropDownButtonPressed},
        {bsDropDownOpen, 0, tbPushButtonPressed, tcDropDownButtonPressed},
        {bsDisabledUp, 0, tbPushButtonDisabled, tcDropDownButtonDisabled},
        {bsDisabledDown, 0, tbPushButtonDisabled, tcDropDownButtonDisabled},
    };
    for (const TPush& c : pushes) {
        EXPECT_EQ(ThemedPushButtonDetail(c.State, c.Flags), c.Push) << int(c.State);
        EXPECT_EQ(ThemedComboButtonDetail(c.State, c.Flags), c.Combo) << int(c.State);
    }
    struct TTool {
        TNuvButtonState State;
        TNuvButtonFrameFlags Flags;
        TThemedToolBar Expected;
    };
    // Checked states pick Checked or CheckedHot by the hot flag. bffHasDropDownPart selects the
    // split-button details, and bffDropDownPart selects the details of the drop-down part itself.
    // bsDropDownOpen counts as pressed even when hot.
    const TTool tools[] = {
        {bsUp, 0, ttbButtonNormal},
        {bsMouseOver, hot, ttbButtonHot},
        {bsOptionSet, 0, ttbButtonChecked},
        {bsOptionSet, hot, ttbButtonCheckedHot},
        {bsDown, 0, ttbButtonPressed},
        {bsDropDownOpen, hot, ttbButtonPressed},
        {bsDisabledUp, 0, ttbButtonDisabled},
        {bsDisabledDown, 0, ttbButtonDisabled},
        {bsUp, split, ttbSplitButtonNormal},
        {bsOptionSet, split | hot, ttbSplitButtonCheckedHot},
        {bsDown, split, ttbSplitButtonPressed},
        {bsUp, part, ttbSplitButtonDropDownNormal},
        {bsMouseOver, part | hot, ttbSplitButtonDropDownHot},
        {bsDisabledUp, part, ttbSplitButtonDropDownDisabled},
    };
    // The flags are streamed too, since several cases share a state.
    for (const TTool& c : tools)
        EXPECT_EQ(ThemedToolButtonDetail(c.State, c.Flags), c.Expected)
            << int(c.State) << " flags " << c.Flags;
}

class ButtonFrameThemedTest : public ControlsTest {};

// The themed face is what the theme services draw for its detail, and nothing else.
TEST_F(ButtonFrameThemedTest, ThemedFaceIsTheServicesDetail) {
    struct TCase {
        TNuvUserButtonStyle Style;
        TNuvButtonState State;
        bool Hot;
        TThemedElementDetails Detail;
    };
    // Each case gives the detail DrawButtonFrame must pick for its style and state. Win40Ext uses
    // push-button details, Combo uses the combo drop-down detail, and Office and Flat use toolbar
    // details.
    const TCase cases[] = {
        {ubsWin40Ext, bsDown, false, GetDetails(tbPushButtonPressed)},
        {ubsWin40Ext, bsMouseOver, true, GetDetails(tbPushButtonHot)},
        {ubsCombo, bsUp, false, GetDetails(tcDropDownButtonNormal)},
        {ubsOffice, bsOptionSet, true, GetDetails(ttbButtonCheckedHot)},
        {ubsFlat, bsDisabledUp, false, GetDetails(ttbButtonDisabled)},
    };
    for (const TCase& c : cases) {
        // Both bitmaps have the same size and paper, so their pixels can be compared one for one.
        TBitmap actual = MakeBitmap(24, 18, Paper), expected = MakeBitmap(24, 18, Paper);
        TRect r{0, 0, 24, 18};
        EXPECT_TRUE(DrawButtonFrame(actual.Canvas(), c.Hot, ttmNative, Face, 0, c.State, c.Style, r));
        // Unlike the classic frames, the themed content rectangle is inset by 3 and not shifted,
        // even for bsDown and bsOptionSet.
        EXPECT_EQ(r, TRect(3, 3, 21, 15)) << "themed content does not move when down";
        // The reference is painted straight through the theme services over the whole bitmap, with
        // the same mode and the expected detail.
        NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), c.Detail, expected.BoundsRect(),
                                       nullptr);
        EXPECT_TRUE(SamePixels(actual, expected)) << int(c.Style);
        // This guards against a pass where neither side drew anything: the reference must hold
        // some pixel other than the paper.
        EXPECT_NE(InkBox(expected, Paper), TRect{}) << "the renderer paints the detail";
    }
}

} // namespace
