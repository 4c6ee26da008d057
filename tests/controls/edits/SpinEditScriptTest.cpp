// The spin edit by name: its published properties with their defaults, and scripted typing,
// stepping and focus changes through the script runner.

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvSpinEdit.h"
#include "platform/core/PublishedProperties.h"
#include "platform/script/ScriptRunner.h"
#include "themes/NuvClass.h"

namespace {

// Builds a 300 by 200 form holding the spin edit "Spin" and a plain edit "Other", so that scripts
// can address both by name and move the focus between them.
class SpinEditScript : public ControlsTest {
protected:
    SpinEditScript() : Form(MakeForm({0, 0, 300, 200}, clWhite)) {
        // Insert mode makes the scripted typing insert digits instead of overwriting them.
        NuvApplication().SetEditMode({emInsert});
        Spin = &MakeComponent<TNuvSpinEdit>(*Form);
        Spin->SetName("Spin");
        Spin->SetBounds(10, 10, 100, 21);
        Spin->SetParent(Form.get());
        // "Other" is the focus target that makes "click Other" take the focus from the spin edit,
        // which runs the exit-time bound check.
        auto& other = MakeComponent<TNuvEdit>(*Form);
        other.SetName("Other");
        other.SetBounds(10, 100, 100, 21);
        other.SetParent(Form.get());
        Headless.Pump();
    }
    ~SpinEditScript() override { Form.reset(); }

    std::unique_ptr<TForm> Form;
    TNuvSpinEdit* Spin = nullptr;
};

TEST_F(SpinEditScript, PublishesEveryPropertyWithItsDefault) {
    struct TCase {
        const char* Name;
        const char* Default;
    };
    const TCase cases[] = {
        {"Alignment", "taLeftJustify"},
        {"AutoDisableButtons", "False"},
        {"AutoSelect", "True"},
        {"AutoSize", "True"},
        {"CheckOnExitOnly", "False"},
        {"Color", "clWindow"},
        {"CustomButtonsStyle", "ubsIntegrated"},
        {"CustomButtonWidth", "16"},
        {"EditorEnabled", "True"},
        {"ForceOverwriteMode", "False"},
        {"Interval", "100"},
        {"LineSize", "1"},
        {"MaxLength", "0"},
        {"MaxValue", "100"},
        {"MinValue", "0"},
        {"Options", "[eoAllowCopy,eoAllowCut,eoAllowPaste]"},
        {"PageSize", "10"},
        {"ReadOnly", "False"},
        {"SpinBtnColor", "clBtnFace"},
        {"SpinBtnDiag", "True"},
        {"SpinBtnHotColor", "clTeal"},
        {"SpinBtnWidth", "-1"},
        {"Suffix", ""},
        {"TabOnEnter", "False"},
        {"TabStop", "True"},
        {"Value", "0"},
    };
    for (const TCase& c : cases) {
        // ASSERT stops the test at the first missing property and names it.
        const TPropInfo* p = GetPropInfo(*Spin, c.Name);
        ASSERT_NE(p, nullptr) << c.Name;
        EXPECT_EQ(GetPropText(*Spin, *p), c.Default) << c.Name;
    }
    EXPECT_EQ(GetPropInfo(*Spin, "Options")->Kind, tkSet);
    // The options are the value 56 of the stream: bits 3, 4 and 5.
    EXPECT_EQ(Spin->Options().Bits(), 56u);
}

TEST_F(SpinEditScript, AScriptTypesStepsAndLeaves) {
    TScriptRunner runner(Headless);
    // Trace: with MinValue 10, typing 150 clamps to the maximum of 100 at once. Typing 1 keeps the
    // text "1" while the value is clamped to 10, and 5 makes it 15. Up gives 16, and PageDown
    // gives 6, clamped to 10. One wheel notch gives 11. Typed 3 is corrected to 10 when the focus
    // leaves. With CheckOnExitOnly, 250 stands as typed until leaving, then becomes 100.
    const TScriptResult result = runner.Run(R"(
set Spin MinValue 10
set Spin Value 20
click Spin 5 5
key Ctrl+A
type 150
expect Spin Text 100
expect Spin Value 100
key Ctrl+A
type 1
expect Spin Text 1
expect Spin Value 10
type 5
expect Spin Text 15
key Up
expect Spin Value 16
key PageDown
expect Spin Value 10
wheel Spin 120
expect Spin Value 11
key Ctrl+A
type 3
click Other
expect Spin Text 10
expect Spin Value 10
set Spin CheckOnExitOnly True
click Spin 5 5
key Ctrl+A
type 250
expect Spin Text 250
click Other
expect Spin Text 100
)");
    ASSERT_TRUE(result.Ok) << result.Message;
    // The value the script left behind can be read directly from the control.
    EXPECT_EQ(Spin->Value(), 100);
}

// Sizes and times set by name stay within what the layout and the repeat timer can hold.
TEST_F(SpinEditScript, SizesAndIntervalsByNameAreKeptInRange) {
    TScriptRunner runner(Headless);
    // Interval 0 and 2147483647, and CustomButtonWidth -1 and 2^30, must each fail with a message
    // that contains "out of range".
    for (const char* line : {"set Spin Interval 0", "set Spin Interval 2147483647", "set Spin CustomButtonWidth -1",
                             "set Spin CustomButtonWidth 1073741824"}) {
        const TScriptResult result = runner.Run(line);
        EXPECT_FALSE(result.Ok) << line;
        EXPECT_NE(result.Message.find("out of range"), std::string::npos) << line << ": " << result.Message;
    }
    // The refused lines leave the defaults unchanged.
    EXPECT_EQ(Spin->Interval(), 100);
    EXPECT_EQ(Spin->CustomButtonWidth(), 16);
    // Two statements, separated by a newline, run as one script. The huge SpinBtnWidth is
    // accepted.
    const TScriptResult result = runner.Run("set Spin Interval 60000\nset Spin SpinBtnWidth 2147483647");
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Spin->Interval(), 60000);
    // The pump lets the layout run before the bounds are read.
    Headless.Pump();
    const TRect inner = Spin->InnerRect();
    // The oversized arrow pair is held to the whole inner rectangle.
    EXPECT_EQ(Spin->SpinBtn().BoundsRect(), TRect(inner.Left, inner.Top, inner.Right, inner.Bottom));
}

} // namespace
