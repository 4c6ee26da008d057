// The progress bar by name: its published properties with their defaults, and a script that
// drives it through the script runner.

#include "../ControlsTestSupport.h"

#include "controls/lists/NuvProgress.h"
#include "platform/forms/Menus.h"
#include "platform/core/PublishedProperties.h"
#include "platform/script/ScriptRunner.h"

namespace {

// Sets up a 300 x 200 white form holding a progress bar named Progress1 and a popup menu named
// Menu1, then pumps once so both can be found by name. The tests read the bar's published
// properties through the property lookup, drive it with script lines through the script runner,
// and check the results through the bar's own accessors. The bounds (10, 10, 112, 32) are what
// make the expected Width 102 and Height 22.
class ProgressScript : public ControlsTest {
protected:
    ProgressScript() : Form(MakeForm({0, 0, 300, 200}, clWhite)) {
        Bar = &MakeComponent<TNuvProgress>(*Form);
        Bar->SetName("Progress1");
        Bar->SetBoundsRect({10, 10, 112, 32});
        Bar->SetParent(Form.get());
        Menu = &MakeComponent<TPopupMenu>(*Form);
        Menu->SetName("Menu1");
        Headless.Pump();
    }
    // The form goes while this fixture still exists, before the base fixture's destructor runs;
    // Bar and Menu are not used after it.
    ~ProgressScript() override { Form.reset(); }

    std::unique_ptr<TForm> Form;
    TNuvProgress* Bar = nullptr;
    TPopupMenu* Menu = nullptr;
};

// Every listed name must resolve on the bar; a case's text is compared only when it gives a
// default.
TEST_F(ProgressScript, PublishesEveryPropertyWithItsDefault) {
    struct TCase {
        const char* Name;
        const char* Default; // nullptr: only published
    };
    const TCase cases[] = {
        {"Align", "alNone"},
        {"Alignment", "taCenter"},
        {"BarColor", "clNavy"},
        {"Bar3D", "lsNone"},
        {"Bevel.StyleOuter", "bvLowered"},
        {"Bevel.StyleInner", "bvNone"},
        {"Delta", "1"},
        {"Color", nullptr},
        {"Caption", ""},
        {"Direction", "mdHorizontal"},
        {"DragCursor", nullptr},
        {"DragMode", nullptr},
        {"Enabled", "True"},
        {"Font.Name", nullptr},
        {"Font3D.Style", "tdNone"},
        {"MaxValue", "100"},
        {"MinValue", "0"},
        {"OptionsText", "toNoText"},
        {"ParentColor", "True"},
        {"ParentFont", "True"},
        {"ParentShowHint", "True"},
        {"PopupMenu", ""},
        {"ShowHint", "False"},
        {"SmallBar.AutoSize", "True"},
        {"SmallBar.BarCount", "10"},
        {"SmallBar.BarColor", "clNavy"},
        {"SmallBar.HSpace", "3"},
        {"SmallBar.VSpace", "3"},
        {"Style", "pgSmallBar"},
        {"ThemeMode", "ttmNone"},
        {"ThemeGlobalMode", "False"},
        {"CtlXP", "False"},
        {"UseFontColor", "False"},
        {"Visible", "True"},
        {"Anchors", nullptr},
        {"BiDiMode", nullptr},
        {"Constraints.MinWidth", nullptr},
        {"ParentBiDiMode", "True"},
        {"Step", "10"},
        {"Position", "0"},
        {"UserValue", "0"},
        {"Width", "102"},
        {"Height", "22"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPropInfo* prop = GetPropInfo(*Bar, c.Name);
        ASSERT_NE(prop, nullptr);
        if (c.Default) {
            EXPECT_EQ(GetPropText(*Bar, *prop), c.Default);
        }
    }
    // A bare custom-layer object with no owner: the same property names that the bar publishes
    // must not be published here.
    const TNuvCustomProgress custom(nullptr);
    EXPECT_FALSE(IsPublishedProp(custom, "Position")) << "the custom layer publishes nothing";
    EXPECT_FALSE(IsPublishedProp(custom, "ThemeMode"));
}

TEST_F(ProgressScript, AScriptSetsAndExpectsByName) {
    TScriptRunner runner(Headless);
    // Traced: the range -50..50 puts UserValue 0 at Position 50 and Position 75 at UserValue 25,
    // so Position runs 0..100 across the range. A MaxValue of -60 below MinValue -50 makes the
    // range -60..-50 and clamps UserValue to its top, Position 100.
    const TScriptResult result = runner.Run(R"(# a negative range, then the maximum below the minimum
set Progress1 MinValue -50
set Progress1 MaxValue 50
set Progress1 UserValue 0
expect Progress1 Position 50
set Progress1 Position 75
expect Progress1 UserValue 25
set Progress1 MaxValue -60
expect Progress1 MinValue -60
expect Progress1 MaxValue -50
expect Progress1 UserValue -50
expect Progress1 Position 100
# a cell style sets Delta from the cell count
set Progress1 SmallBar.BarCount 4
set Progress1 Style pgBar
expect Progress1 Delta 1
set Progress1 Style pgSmallBarColor
expect Progress1 Delta 12
set Progress1 Direction mdVerticalReverse
set Progress1 Bar3D lsSingle
set Progress1 Font3D.Style tdSunken
set Progress1 OptionsText toPercent
set Progress1 ThemeMode ttmNative
set Progress1 PopupMenu Menu1
expect Progress1 Direction mdVerticalReverse
expect Progress1 Bar3D lsSingle
expect Progress1 Font3D.Style tdSunken
expect Progress1 OptionsText toPercent
expect Progress1 ThemeMode ttmNative
expect Progress1 PopupMenu Menu1
)");
    // On failure the message names the script line that failed.
    EXPECT_TRUE(result.Ok) << result.Message;
    // Reads back through the C++ accessors, so a value set by name must reach the same object.
    EXPECT_EQ(Bar->UserValue(), -50);
    EXPECT_EQ(Bar->Style(), pgSmallBarColor);
    EXPECT_EQ(Bar->SmallBar().BarCount(), 4);
    EXPECT_EQ(Bar->PopupMenu(), Menu);
}

// Each case is a one-line script that must fail, checked against a bar at Position 40 with its
// defaults otherwise.
TEST_F(ProgressScript, ValuesOutOfRangeAreRefusedByName) {
    Bar->SetPosition(40);
    struct TCase {
        const char* Line;
        const char* Message;
    };
    const TCase cases[] = {
        {"set Progress1 Position -5", "line 1: "},
        {"set Progress1 Position 101", "line 1: "},
        {"set Progress1 SmallBar.BarCount 0", "line 1: "},
        {"set Progress1 Style pgNothing", "line 1: "},
        {"set Progress1 PopupMenu Nope", "line 1: no popup menu named 'Nope'"},
        {"expect Progress1 Position 41", "line 1: Progress1.Position is '40', expected '41'"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        TScriptRunner runner(Headless);
        const TScriptResult result = runner.Run(c.Line);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message.rfind(c.Message, 0), 0u) << result.Message;
    }
    // Refused lines change nothing: the Position 40 set above, and the defaults BarCount 10,
    // pgSmallBar and no menu, all survive.
    EXPECT_EQ(Bar->Position(), 40);
    EXPECT_EQ(Bar->SmallBar().BarCount(), 10);
    EXPECT_EQ(Bar->Style(), pgSmallBar);
    EXPECT_EQ(Bar->PopupMenu(), nullptr);
}

} // namespace
