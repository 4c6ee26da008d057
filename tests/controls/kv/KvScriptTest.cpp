// The Kv tool bar and tree by name: their published settings, and a script that drives both
// through the script runner as a user would.

#include "controls/ControlsTestSupport.h"

#include "controls/kv/KvToolBar.h"
#include "controls/kv/KvXTree.h"
#include "platform/core/PublishedProperties.h"
#include "platform/script/ScriptRunner.h"

namespace {

// Fixture that builds one form holding a tool bar and a tree, named as the script below addresses
// them.
class KvScript : public ControlsTest {
protected:
    KvScript() : Form(MakeForm({0, 0, 400, 260}, clWhite)) {
        Bar = &MakeComponent<TKvToolBar>(*Form);
        Bar->SetName("KvToolBar1");
        Bar->SetAlign(alTop);
        Bar->SetParent(Form.get());
        // Each name is taken from ButtonCount before SetParent adds the button, so the three
        // buttons are KvToolButton1, 2 and 3.
        for (const char* caption : {"KvToolBar", "2", ""}) {
            auto& b = MakeComponent<TKvToolButton>(*Form);
            b.SetName("KvToolButton" + std::to_string(Bar->ButtonCount() + 1));
            b.SetCaption(caption);
            b.SetParent(Bar);
        }
        Tree = &MakeComponent<TKvXTree>(*Form);
        Tree->SetName("KvXTree1");
        Tree->SetAlign(alClient);
        Tree->SetParent(Form.get());
        // Fruit gets two children (pear 2, apple 7) and stays collapsed, so only Fruit and Nuts
        // are rows: RowCount starts at 2.
        auto& fruit = Tree->AddItem(nullptr, "Fruit");
        Tree->AddItemCells(&fruit, {"pear", "2"});
        Tree->AddItemCells(&fruit, {"apple", "7"});
        Tree->AddItem(nullptr, "Nuts");
        // Lays out and paints once, so each test starts from a settled form.
        Headless.Pump();
    }
    ~KvScript() override { Form.reset(); }

    std::unique_ptr<TForm> Form;
    // Non-owning: both are made with the form as owner.
    TKvToolBar* Bar = nullptr;
    TKvXTree* Tree = nullptr;
};

TEST_F(KvScript, PublishedSettingsWithTheirDefaults) {
    struct TCase {
        TObject* Object;
        const char* Name;
        const char* Default;
    };
    TKvToolButton& button = *Bar->Buttons(0);
    // The expected defaults follow the fixture: three buttons, and two rows because Fruit is not
    // expanded.
    const TCase cases[] = {
        {Bar, "ThemeMode", "ttmPlatform"},
        {Bar, "ShowCaptions", "False"},
        {Bar, "PlatformTransparent", "True"},
        {Bar, "ButtonCount", "3"},
        {&button, "Style", "tbsButton"},
        {&button, "Down", "False"},
        {&button, "ImageIndex", "-1"},
        {&button, "ParentThemeMode", "True"},
        {Tree, "ThemeMode", "ttmPlatform"},
        {Tree, "ShowColumns", "True"},
        {Tree, "HeaderHeight", "19"},
        {Tree, "LineHeight", "18"},
        {Tree, "ItemIndent", "18"},
        {Tree, "FixedColumns", "1"},
        {Tree, "Gutter", "15"},
        {Tree, "ScrollBarWidth", "17"},
        {Tree, "SortOnHeaderClick", "True"},
        {Tree, "SortColumn", "-1"},
        {Tree, "SortDescending", "False"},
        {Tree, "ItemIndex", "-1"},
        {Tree, "SelectedText", ""},
        {Tree, "SelectedExpanded", "False"},
        {Tree, "TopRow", "0"},
        {Tree, "RowCount", "2"},
        {Tree, "Sections", ""},
    };
    // ASSERT stops the test at a missing property rather than reading through a null pointer.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPropInfo* prop = GetPropInfo(*c.Object, c.Name);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(GetPropText(*c.Object, *prop), c.Default);
    }
    // Settings a user sets by name are range-checked.
    std::string error;
    // Both sets must fail: 0 is out of range, and RowCount cannot be written.
    EXPECT_FALSE(SetPropText(*Tree, *GetPropInfo(*Tree, "LineHeight"), "0", &error));
    EXPECT_FALSE(SetPropText(*Tree, *GetPropInfo(*Tree, "RowCount"), "5", &error)) << "read-only";
    // The refused set leaves the old value in place.
    EXPECT_EQ(Tree->LineHeight(), 18);
}

TEST_F(KvScript, ScriptDrivesTheBarAndTheTree) {
    TScriptRunner runner(Headless);
    // Trace: Right expands Fruit to 4 rows; x 150 falls in Count [120, 180), so the first header
    // click sorts ascending (pear 2 stays at row 1) and the second descending (apple 7 first, pear
    // at row 2); Home then '-' collapses Fruit back to 2 rows.
    const TScriptResult result = runner.Run(R"(
set KvToolBar1 ThemeMode ttmNative
set KvToolBar1 ShowCaptions True
set KvToolButton2 Style tbsCheck
set KvToolButton3 Style tbsDivider
set KvToolButton3 Enabled False
click KvToolButton2
expect KvToolButton2 Down True
expect KvToolButton2 Hot True
click KvToolButton3
expect KvToolButton3 Hot False

set KvXTree1 ThemeMode ttmNative
set KvXTree1 Sections Name,120\nCount,60
select KvXTree1 0
expect KvXTree1 SelectedText Fruit
key Right
expect KvXTree1 RowCount 4
expect KvXTree1 SelectedExpanded True
key Down
expect KvXTree1 SelectedText pear
click KvXTree1 150 9
wait 600
expect KvXTree1 SortColumn 1
expect KvXTree1 SortDescending False
expect KvXTree1 SelectedText pear
expect KvXTree1 ItemIndex 1
click KvXTree1 150 9
wait 600
expect KvXTree1 SortDescending True
expect KvXTree1 ItemIndex 2
key Home
type -
expect KvXTree1 RowCount 2
set KvXTree1 ThemeMode ttmNone
expect KvXTree1 ThemeMode ttmNone
)");
    // On failure, the runner's message is shown.
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Tree->GetEffectiveThemeMode(), ttmNone);
    // Section 1 comes from the Name,120 / Count,60 text the script set.
    EXPECT_EQ(Tree->Section(1).Text, "Count");
}

} // namespace
