// The track bar driven by UI scripts: presses held on the virtual clock, drags, the wheel and
// keys, and its published properties set and checked by name.

#include "controls/ControlsTestSupport.h"

#include "controls/lists/NuvTrackBar.h"
#include "platform/script/ScriptRunner.h"

namespace {

// Builds a 400 x 300 form holding one track bar named TrackBar1 at (10, 10), 220 x 35. Each test
// then hands script text to a TScriptRunner over the headless desktop. Script lines press, drag,
// scroll the wheel, press keys, wait on the virtual clock, and set or check published properties
// by name. A test passes when the runner reports Ok, and the runner's Message is printed when it
// does not. The bar lives in the fixture, so values one Run leaves behind carry into the next Run
// of the same test.
class TrackBarScriptTest : public ControlsTest {
protected:
    TrackBarScriptTest() : Form(MakeForm({0, 0, 400, 300})) {
        Bar = &MakeComponent<TNuvTrackBar>(*Form);
        // Scripts address the bar by this name.
        Bar->SetName("TrackBar1");
        Bar->SetBounds(10, 10, 220, 35);
        Bar->SetParent(Form.get());
        // The pump runs after the bar is sized and parented, so it has its final layout before the
        // first script line acts on it.
        Headless.Pump();
    }
    TScriptResult Run(std::string_view script) {
        // Each call makes a new runner over the same desktop. Runner state starts fresh, but the
        // bar keeps whatever earlier runs set.
        TScriptRunner runner(Headless);
        return runner.Run(script);
    }
    std::unique_ptr<TForm> Form;
    TNuvTrackBar* Bar = nullptr;
};

TEST_F(TrackBarScriptTest, PressesDragsWheelAndKeys) {
    // Traced: with the position at 5, a press at x 210 pages up by 2 to 7 at once, to 9 after 300
    // ms and to 10 after 600 ms, then holds at the maximum. A drag from the thumb at 109 to x 47
    // gives round(42 * 10 / 213) = 2. In the vertical part, at 10 of 5..15 the thumb spans y
    // 80..90. A drag from y 85 to y 6 gives 5 + round(158 * 10 / 164) = 15.
    const TScriptResult result = Run(R"(
set TrackBar1 Position 5
down TrackBar1 210 12
expect TrackBar1 Position 7
wait 299
expect TrackBar1 Position 7
wait 1
expect TrackBar1 Position 9
wait 300
expect TrackBar1 Position 10
wait 900
expect TrackBar1 Position 10
up TrackBar1 210 12
set TrackBar1 Position 5
drag TrackBar1 109 12 47 12
expect TrackBar1 Position 2
wheel TrackBar1 -120
expect TrackBar1 Position 1
wheel TrackBar1 120
wheel TrackBar1 120
expect TrackBar1 Position 3
key End
expect TrackBar1 Position 10
key PageDown
expect TrackBar1 Position 8
key Home
expect TrackBar1 Position 0

# vertical: 41 x 171, the maximum at the top
set TrackBar1 Orientation toVertical
set TrackBar1 Width 41
set TrackBar1 Height 171
set TrackBar1 MinValue 5
set TrackBar1 MaxValue 15
set TrackBar1 Position 10
down TrackBar1 10 30
expect TrackBar1 Position 12
up TrackBar1 10 30
down TrackBar1 10 150
expect TrackBar1 Position 10
up TrackBar1 10 150
drag TrackBar1 11 85 11 6
expect TrackBar1 Position 15
key Down
expect TrackBar1 Position 14
)");
    EXPECT_TRUE(result.Ok) << result.Message;
}

TEST_F(TrackBarScriptTest, EveryPublishedSettingReadsBackByName) {
    // Reads every default first, then sets one value per enum-like setting that differs from its
    // default, and reads each back. TickMarks tmBoth together with TrackWidth 12 gives the thumb
    // width checked after the script.
    const TScriptResult result = Run(R"(
expect TrackBar1 FocusColor clGray
expect TrackBar1 FocusStyle tbFocus
expect TrackBar1 UseFocusColor False
expect TrackBar1 MaxValue 10
expect TrackBar1 MinValue 0
expect TrackBar1 Margin 1
expect TrackBar1 LineSize 1
expect TrackBar1 PageSize 2
expect TrackBar1 Orientation toHorizontal
expect TrackBar1 ThumbColor clBtnFace
expect TrackBar1 ThumbStyle tsStandard
expect TrackBar1 TickColor clBlack
expect TrackBar1 TickGap -1
expect TrackBar1 TickLength 6
expect TrackBar1 TickMarks tmBottomRight
expect TrackBar1 TickStyle tsAuto
expect TrackBar1 TrackBorderStyle lsLoweredExt
expect TrackBar1 TrackBorder 0
expect TrackBar1 TrackColor clWhite
expect TrackBar1 TrackWidth 10
expect TrackBar1 TrackFillObject.Style sfNone
expect TrackBar1 TrackTransparent False
expect TrackBar1 ParentBackground False
expect TrackBar1 Transparent False
expect TrackBar1 ImageIndex 0
expect TrackBar1 ListIndex 0
expect TrackBar1 UseGlobalTimer False
expect TrackBar1 ThemeMode ttmNone
expect TrackBar1 ThemeGlobalMode False
expect TrackBar1 Color clBtnFace
expect TrackBar1 TabStop True
expect TrackBar1 Position 0
set TrackBar1 FocusStyle tbNoFocus
set TrackBar1 TickMarks tmBoth
set TrackBar1 TickStyle tsOwnerDraw
set TrackBar1 ThumbStyle tsFlat
set TrackBar1 TrackBorderStyle lsRaised
set TrackBar1 TrackFillObject.Style sfBrush
set TrackBar1 UseGlobalTimer True
set TrackBar1 TrackWidth 12
set TrackBar1 TickGap 3
set TrackBar1 ThemeMode ttmNative
expect TrackBar1 FocusStyle tbNoFocus
expect TrackBar1 TickMarks tmBoth
expect TrackBar1 TickStyle tsOwnerDraw
expect TrackBar1 ThumbStyle tsFlat
expect TrackBar1 TrackBorderStyle lsRaised
expect TrackBar1 TrackFillObject.Style sfBrush
expect TrackBar1 UseGlobalTimer True
expect TrackBar1 TrackWidth 12
expect TrackBar1 TickGap 3
expect TrackBar1 ThemeMode ttmNative
)");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Bar->ThumbWidth(), 12) << "both sides: the cell stays even";
}

TEST_F(TrackBarScriptTest, OutOfRangeSettingsAreRefusedByName) {
    // Each line is run alone, so the runner must fail on its first and only line. All four are
    // values the setters ignore: a track width of 2, a margin of 0, a tick gap below -1, and
    // tmMiddle.
    for (const char* line : {"set TrackBar1 TrackWidth 2", "set TrackBar1 Margin 0",
                             "set TrackBar1 TickGap -2", "set TrackBar1 TickMarks tmMiddle"}) {
        SCOPED_TRACE(line);
        const TScriptResult result = Run(line);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Line, 1);
    }
    // The bar is shared across the loop, so these prove that no refused line changed its value.
    EXPECT_EQ(Bar->TrackWidth(), 10);
    EXPECT_EQ(Bar->Margin(), 1);
    EXPECT_EQ(Bar->TickGap(), -1);
}

} // namespace
