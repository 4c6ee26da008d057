// The button bar driven by a UI script: opening sections by clicks and by name, reordering items
// by dragging, renaming in place with typed text, and its published settings.

#include "controls/containers/ButtonBarFixture.h"

#include "platform/script/ScriptRunner.h"

namespace {

TEST_F(ButtonBarTest, ScriptOpensSectionsDragsAndRenames) {
    TScriptRunner runner(Headless);
    const TScriptResult result = runner.Run(R"(
expect NuvButtonBar1 Open 0
expect NuvButtonBar1 SectionCount 7
expect NuvButtonBar1 SoftScroll True
expect NuvButtonBar1 IniSaveOptions [ssSectionName,ssSectionListIndex,ssIconState,ssItemNames,ssItemImageIndex]
expect NuvButtonBar1 OpenItemCaptions Item1,Item2,Item3,Item4,Item5,Item6,Item7
# item 1 dragged onto item 4 lands before it
drag NuvButtonBar1 75 111 75 291
expect NuvButtonBar1 OpenItemCaptions Item1,Item3,Item4,Item2,Item5,Item6,Item7
# a short move is a click, not a drag
drag NuvButtonBar1 75 111 75 115
expect NuvButtonBar1 OpenItemCaptions Item1,Item3,Item4,Item2,Item5,Item6,Item7
# the button of Section4 (fourth from the bottom: 499..519) opens it softly
click NuvButtonBar1 75 509
expect NuvButtonBar1 Open 3
wait 400
)");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_FALSE(Bar->Animating());

    const TScriptResult opened = runner.Run(R"(
set NuvButtonBar1 SoftScroll False
# sections 0 to 3 are at the top now
click NuvButtonBar1 75 30
expect NuvButtonBar1 Open 1
set NuvButtonBar1 Open 0
expect NuvButtonBar1 Open 0
set NuvButtonBar1 Open 42
expect NuvButtonBar1 Open 0
expect NuvButtonBar1 SectionCaptions NuvButtonBar,Section2,Section3,Section4,Section5,Section6,Section7
)");
    EXPECT_TRUE(opened.Ok) << opened.Message;

    // Renaming: the box opens over the caption of item 2 ("Item3" after the drag).
    Bar->RenItemAt(1);
    ASSERT_NE(Bar->EditBox(), nullptr);
    const TScriptResult renamed = runner.Run(R"(
key Ctrl+A
type Third
key Enter
expect NuvButtonBar1 OpenItemCaptions Item1,Third,Item4,Item2,Item5,Item6,Item7
)");
    EXPECT_TRUE(renamed.Ok) << renamed.Message;
}

} // namespace
