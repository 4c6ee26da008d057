// Which theme detail and which classic frame-control state a tab or a strip button takes from
// its state.

#include "controls/containers/NuvTabPaint.h"
#include "platform/raster/Canvas.h"

#include <gtest/gtest.h>

TEST(TabPaintDetails, TabItemsBySelectionAndHotness) {
    struct Case {
        bool Selected, Hot;
        TThemedTab Item, Caption;
    } cases[] = {
        {false, false, ttTopTabItemNormal, ttTabItemNormal},
        {false, true, ttTopTabItemHot, ttTabItemHot},
        {true, false, ttTopTabItemSelected, ttTabItemSelected},
        // The selected tab under the mouse still looks selected.
        {true, true, ttTopTabItemSelected, ttTabItemSelected},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThemedTabItemDetail(c.Selected, c.Hot), c.Item) << c.Selected << c.Hot;
        EXPECT_EQ(ThemedTabCaptionDetail(c.Selected, c.Hot), c.Caption) << c.Selected << c.Hot;
    }
}

TEST(TabPaintDetails, ButtonLookDisabledBeatsPressedBeatsHot) {
    struct Case {
        bool Enabled, Hot, Down;
        TNuvTabButtonLook Look;
        unsigned Classic;
    } cases[] = {
        {true, false, false, tblNormal, 0},
        {true, true, false, tblHot, DFCS_HOT},
        {true, false, true, tblPressed, DFCS_PUSHED},
        {true, true, true, tblPressed, DFCS_PUSHED},
        {false, true, false, tblDisabled, DFCS_INACTIVE},
        {false, true, true, tblDisabled, DFCS_INACTIVE},
        {false, false, false, tblDisabled, DFCS_INACTIVE},
    };
    for (const Case& c : cases) {
        const TNuvTabButtonLook look = TabButtonLook(c.Enabled, c.Hot, c.Down);
        EXPECT_EQ(look, c.Look) << c.Enabled << c.Hot << c.Down;
        EXPECT_EQ(ClassicTabButtonState(look), c.Classic) << c.Enabled << c.Hot << c.Down;
    }
}

TEST(TabPaintDetails, CloseAndScrollButtons) {
    struct Case {
        TNuvTabButtonLook Look;
        TThemedWindow Close;
        TThemedSpin Left, Right, Up, Down;
    } cases[] = {
        {tblNormal, twSmallCloseButtonNormal, tsDownHorzNormal, tsUpHorzNormal, tsUpNormal, tsDownNormal},
        {tblHot, twSmallCloseButtonHot, tsDownHorzHot, tsUpHorzHot, tsUpHot, tsDownHot},
        {tblPressed, twSmallCloseButtonPushed, tsDownHorzPressed, tsUpHorzPressed, tsUpPressed, tsDownPressed},
        {tblDisabled, twSmallCloseButtonDisabled, tsDownHorzDisabled, tsUpHorzDisabled, tsUpDisabled,
         tsDownDisabled},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThemedTabCloseDetail(c.Look), c.Close) << int(c.Look);
        EXPECT_EQ(ThemedTabScrollDetail(false, true, c.Look), c.Left) << int(c.Look);
        EXPECT_EQ(ThemedTabScrollDetail(false, false, c.Look), c.Right) << int(c.Look);
        EXPECT_EQ(ThemedTabScrollDetail(true, true, c.Look), c.Up) << int(c.Look);
        EXPECT_EQ(ThemedTabScrollDetail(true, false, c.Look), c.Down) << int(c.Look);
    }
    EXPECT_EQ(ClassicTabScrollGlyph(false, true), DFCS_SCROLLLEFT);
    EXPECT_EQ(ClassicTabScrollGlyph(false, false), DFCS_SCROLLRIGHT);
    EXPECT_EQ(ClassicTabScrollGlyph(true, true), DFCS_SCROLLUP);
    EXPECT_EQ(ClassicTabScrollGlyph(true, false), DFCS_SCROLLDOWN);
}
