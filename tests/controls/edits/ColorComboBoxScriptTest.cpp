// The colour combo box by name: its published properties with their defaults, and a script that
// chooses colours by name and by a user's pick through the script runner.

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvColorComboBox.h"
#include "platform/core/PublishedProperties.h"
#include "platform/script/ScriptRunner.h"

namespace {

class ColorComboBoxScript : public ControlsTest {
protected:
    // Every test gets a white form with one colour combo named "Colors", so a script can reach it
    // by that name. OnChange counts each change.
    ColorComboBoxScript() : Form(MakeForm({0, 0, 300, 200}, clWhite)) {
        Combo = &MakeComponent<TNuvColorComboBox>(*Form);
        Combo->SetName("Colors");
        Combo->SetBounds(10, 10, 120, 0);
        Combo->SetParent(Form.get());
        Combo->OnChange = [this](TObject*) { ++Changes; };
        Headless.Pump();
    }
    ~ColorComboBoxScript() override { Form.reset(); }

    std::unique_ptr<TForm> Form;
    TNuvColorComboBox* Combo = nullptr;
    int Changes = 0;
};

TEST_F(ColorComboBoxScript, PublishesEveryPropertyWithItsDefault) {
    struct TCase {
        const char* Name;
        const char* Default; // nullptr: only published
    };
    const TCase cases[] = {
        {"CustomColors", ""},
        {"CustomMode", "False"},
        {"DlgOptions", "[]"},
        {"DlgHelpContext", "0"},
        {"DisplayStyle", "csColorText"},
        {"Options", "[coDefaultColors,coAllowAnyColor]"},
        {"SelectedColor", "-1"},
        {"SelectedColorName", ""},
        {"Color", "clWindow"},
        {"DropDownCount", "8"},
        {"DropDownWidth", "0"},
        {"Flat", "False"},
        {"FocusControl", ""},
        {"ThemeMode", "ttmPlatform"},
        {"ParentThemeMode", "True"},
        {"ThemeGlobalMode", "False"},
        {"UseGlobalTimer", "False"},
        {"Style", "csOwnerDrawVariable"},
        {"Ctl3D", "True"},
        {"HelpContext", "0"},
        {"TabStop", "True"},
    };
    // Each case must exist as a published property. When a default text is given, the property
    // must read back exactly that text.
    for (const TCase& c : cases) {
        const TPropInfo* p = GetPropInfo(*Combo, c.Name);
        ASSERT_NE(p, nullptr) << c.Name;
        if (c.Default) {
            EXPECT_EQ(GetPropText(*Combo, *p), c.Default) << c.Name;
        }
    }
    // What the colour combo decides itself is not set by name, nor are the plain combo's extras.
    for (const char* name : {"Style", "Items", "ItemHeight", "MaxLength", "Text"})
        EXPECT_TRUE(GetPropInfo(*Combo, name)->ReadOnly()) << name;
    // These names are not published for the colour combo at all.
    for (const char* name : {"MRUList", "MRUMax", "Search", "Interval"})
        EXPECT_EQ(GetPropInfo(*Combo, name), nullptr) << name;
}

TEST_F(ColorComboBoxScript, AScriptChoosesColoursByNameAndByPick) {
    TScriptRunner runner(Headless);
    // With system colours and any colour allowed, a script can set both named and hexadecimal
    // colours. "select Colors 4" picks the fifth item in the list, clNavy, after clBlack,
    // clMaroon, clGreen and clOlive.
    const TScriptResult result = runner.Run(R"(
set Colors Options [coDefaultColors,coSystemColors,coAllowAnyColor]
set Colors SelectedColor clRed
expect Colors SelectedColorName clRed
expect Colors Text clRed
select Colors 4
expect Colors SelectedColor clNavy
set Colors SelectedColor clHighlight
expect Colors SelectedColorName clHighlight
set Colors SelectedColor $00123456
expect Colors SelectedColor $00123456
set Colors DisplayStyle csText
expect Colors SelectedColorName $00123456
)");
    ASSERT_TRUE(result.Ok) << result.Message;
    // The last colour set by the script stays chosen.
    EXPECT_EQ(Combo->SelectedColor(), TColor(0x00123456));
    // A colour that is in no list is added as the list's last item, named in hexadecimal. No
    // dialog entry follows it here, because coAllowDialog is not among the options.
    EXPECT_EQ(Combo->Items()[Combo->Items().Count() - 1], "$00123456");
    // Four colour changes: clRed, clNavy, clHighlight and $00123456. The change of DisplayStyle
    // does not raise OnChange.
    EXPECT_EQ(Changes, 4);

    const TScriptResult bad = runner.Run("set Colors SelectedColor clNotAColour\n");
    EXPECT_FALSE(bad.Ok);
    EXPECT_EQ(bad.Line, 1);
    // Style is read-only, so setting it fails, and the chosen colour is unchanged.
    EXPECT_FALSE(runner.Run("set Colors Style csSimple\n").Ok);
    EXPECT_EQ(Combo->SelectedColor(), TColor(0x00123456));
}

} // namespace
