// The page control driven by a UI script: clicks on tabs, picks by tab index (scrolling a tab
// into the row first), keys, and its published properties set and checked by name.

#include "controls/containers/PageControlFixture.h"

#include "platform/script/ScriptRunner.h"

namespace {

// Six 60-pixel tabs leave a 148-pixel row (200 less 20 for the close button and 32 for the scroll
// buttons), so tabs 0 and 1 show at x 2..62 and 62..122: the click at x 92 lands on tab 1, and tab
// 5 lies outside the row until the pick scrolls it in.
TEST_F(PageControlTest, ScriptClicksSelectsAndSetsByName) {
    AddPages({60, 60, 60, 60, 60, 60});
    Pages->SetTabIndex(0);
    Paint();
    TScriptRunner runner(Headless);
    // With the tabs at the bottom (y 128..148), tab 3 hidden and the row starting at tab 2, x 32
    // falls on tab 2 and x 92 on tab 4.
    const TScriptResult result = runner.Run(R"(
expect PageControl1 ActivePage Tab0
expect PageControl1 Options [toCloseButton,toNoTabIfEmpty,toShowBorder,toShowFocusRect,toShowAccelChar]
expect PageControl1 FreeClosedPages True
expect PageControl1 TabStyle tsTabs
click PageControl1 92 12
expect PageControl1 ActivePage Tab1
expect PageControl1 TabIndex 1
# tab 5 is not in the row: the pick scrolls it in first
select PageControl1 5
expect PageControl1 ActivePageIndex 5
key Left
expect PageControl1 ActivePage Tab4
set PageControl1 ActivePage Tab2
expect PageControl1 TabIndex 2
set Tab3 TabVisible False
key Right
expect PageControl1 ActivePage Tab4
set PageControl1 TabPosition tpBottom
# the row starts at tab 2 (tab 3 hidden): 2 4 5
click PageControl1 32 138
expect PageControl1 ActivePage Tab2
click PageControl1 92 138
expect PageControl1 ActivePage Tab4
set PageControl1 MultiLine True
expect PageControl1 RowCount 1
select PageControl1 0
expect PageControl1 ActivePage Tab0
set PageControl1 Options [toCloseButton,toMouseWheelSupport]
expect PageControl1 Options [toCloseButton,toMouseWheelSupport]
)");
    EXPECT_TRUE(result.Ok) << result.Message;
}

// The refusal on the script's second line ends the run there; the result reports that line and the
// control's error text, and the tab position stays at the top.
TEST_F(PageControlTest, ScriptReportsARefusedTabPosition) {
    AddPages({60});
    TScriptRunner runner(Headless);
    const TScriptResult result =
        runner.Run("set PageControl1 TabStyle tsButtons\nset PageControl1 TabPosition tpLeft\n");
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Line, 2);
    EXPECT_NE(result.Message.find("Tab position incompatible with current tab style"), std::string::npos)
        << result.Message;
    EXPECT_EQ(Pages->TabPosition(), tpTop);
}

} // namespace
