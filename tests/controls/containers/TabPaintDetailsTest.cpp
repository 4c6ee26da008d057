// Which theme detail and which face state a tab or a strip button takes from its state.

#include "controls/containers/NuvTabPaint.h"
#include "platform/raster/Canvas.h"

#include <gtest/gtest.h>

// Selection outranks hotness for both the tab's body and its caption, so a selected tab under the
// mouse keeps its selected details.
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
    // The streamed flags name the failing case, since every case runs inside one test.
    for (const Case& c : cases) {
        EXPECT_EQ(ThemedTabItemDetail(c.Selected, c.Hot), c.Item) << c.Selected << c.Hot;
        EXPECT_EQ(ThemedTabCaptionDetail(c.Selected, c.Hot), c.Caption) << c.Selected << c.Hot;
    }
}

// The look is decided in order: a disabled button is disabled whatever its hot and pressed flags,
// then pressed beats hot, and only an enabled button that is neither pressed nor hot is normal.
TEST(TabPaintDetails, ButtonLookDisabledBeatsPressedBeatsHot) {
    struct Case {
        bool Enabled, Hot, Down;
        TNuvTabButtonLook Look;
        TNuvFaceState State;
    } cases[] = {
        {true, false, false, tblNormal, fsNormal},
        {true, true, false, tblHot, fsHot},
        {true, false, true, tblPressed, fsPressed},
        {true, true, true, tblPressed, fsPressed},
        {false, true, false, tblDisabled, fsDisabled},
        {false, true, true, tblDisabled, fsDisabled},
        {false, false, false, tblDisabled, fsDisabled},
    };
    for (const Case& c : cases) {
        const TNuvTabButtonLook look = TabButtonLook(c.Enabled, c.Hot, c.Down);
        EXPECT_EQ(look, c.Look) << c.Enabled << c.Hot << c.Down;
        // Each look maps to the face state of the same name, so the state comes from the look
        // rather than from the raw flags.
        EXPECT_EQ(TabButtonFaceState(look), c.State) << c.Enabled << c.Hot << c.Down;
    }
}

// Scroll details take the vertical flag first and whether the button is the left or upper one
// second: horizontal left and right use the horizontal down and up spin halves, vertical ones the
// plain up and down; each look picks the state of the same name, pressed giving the close button's
// pushed detail.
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
}

// The buttons' faces carry their detail, their state and rectangle; the scroll buttons stand
// alone, so that the classic look shows them as whole buttons rather than halves of a spin pair.
TEST(TabPaintDetails, ButtonFaces) {
    // Any rectangle serves here; each face must carry it unchanged.
    const TRect r{3, 4, 19, 20};
    struct Case {
        TNuvTabButtonKind Kind;
        bool Vertical;
        TThemedElementDetails Detail;
        bool Alone;
    } cases[] = {
        {tbkClose, false, GetDetails(twSmallCloseButtonPushed), false},
        {tbkScrollLeft, false, GetDetails(tsDownHorzPressed), true},
        {tbkScrollRight, false, GetDetails(tsUpHorzPressed), true},
        {tbkScrollLeft, true, GetDetails(tsUpPressed), true},
        {tbkScrollRight, true, GetDetails(tsDownPressed), true},
    };
    // Every face is built pressed, so each must report the pressed state; only the close button is
    // not marked as standing alone.
    for (const Case& c : cases) {
        const TNuvFace face = TabButtonFace(c.Kind, c.Vertical, tblPressed, r);
        EXPECT_EQ(face.Details(), c.Detail) << int(c.Kind) << c.Vertical;
        EXPECT_EQ(face.Has(ffAlone), c.Alone) << int(c.Kind) << c.Vertical;
        EXPECT_EQ(face.State, fsPressed);
        EXPECT_EQ(face.Rect, r);
    }
}

// A tab's face: the top-tab detail of its state whatever its side, selected shown as checked, and
// the style and side the classic look draws it in.
TEST(TabPaintDetails, TabFaces) {
    const TRect r{5, 6, 40, 26};
    struct Case {
        TNuvTabStyle Style;
        TTabPosition Position;
        bool Selected, Hot;
        TThemedTab Detail;
        TNuvFaceState State;
        // The classic style that the classic look draws the tab in, set alongside the theme
        // detail.
        TNuvClassicTabStyle Classic;
        TNuvFaceSide Side;
    } cases[] = {
        {tsTabs, tpTop, false, false, ttTopTabItemNormal, fsNormal, ctsTabs, fsdTop},
        {tsButtons, tpBottom, true, false, ttTopTabItemSelected, fsChecked, ctsButtons, fsdBottom},
        {tsFlatButtons, tpLeft, false, true, ttTopTabItemHot, fsHot, ctsFlatButtons, fsdLeft},
        {tsSquareTabs, tpRight, true, true, ttTopTabItemSelected, fsChecked, ctsSquareTabs, fsdRight},
        {tsNetTabs, tpTop, false, true, ttTopTabItemHot, fsHot, ctsNetTabs, fsdTop},
    };
    // Whatever the position, the detail is a top-tab item; the position shows only in the face's
    // side, selection becomes the checked state, and each tab style maps to the classic style of
    // the same name.
    for (const Case& c : cases) {
        const TNuvFace face = TabFace(c.Style, c.Position, c.Selected, c.Hot, r);
        EXPECT_EQ(face.Details(), GetDetails(c.Detail)) << int(c.Style);
        EXPECT_EQ(face.State, c.State) << int(c.Style);
        EXPECT_EQ(face.TabStyle, c.Classic) << int(c.Style);
        EXPECT_EQ(face.Side, c.Side) << int(c.Style);
        EXPECT_EQ(face.Rect, r);
    }
}
