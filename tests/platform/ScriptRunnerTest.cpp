/*
 * Exercises the script runner that drives forms on the headless desktop: each test builds
 * controls, runs a script given as text, then checks the returned result (Ok, the failing line and
 * its message) and the effects on controls, timers and PNG files written under the build
 * directory. The ScriptForm fixture shows a form named Main with a typing field, a click-counting
 * button and a popup menu on that button, and pumps messages so the windows exist before any
 * script runs. Failure cases check that the first bad line stops the run and is named by its
 * 1-based number, and that misspelt names get a nearest suggestion.
 */
#include "WindowTestSupport.h"

#include "platform/forms/Menus.h"
#include "platform/script/ScriptRunner.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/windows/Timers.h"

#include <filesystem>

namespace {

// A small form driven by scripts: an input field that keeps typed characters as its caption, a
// button that counts clicks, a timer-driven counter and a menu on the button.
class ScriptForm : public HeadlessTest {
protected:
    // The names given here (Main, Field, Button, Menu, MenuReset) are the ones scripts look up,
    // sometimes qualified as Main.Button.
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(50, 50, 200, 120), clWhite, "Main");
        Field = &MakeComponent<TColorControl>(*Form, Form.get(), "Field", TRect::FromSize(10, 10, 100, 20),
                                              clWindow);
        Field->SetTabStop(true);
        // Only printable ASCII, codes 32 to 126, is appended, so the caption shows exactly the
        // text a 'type' command sent.
        Field->OnKeyPress = [this](TObject*, char32_t& ch) {
            if (ch >= 32 && ch < 127) Field->SetCaption(Field->Caption() + char(ch));
        };
        Button = &MakeComponent<TColorControl>(*Form, Form.get(), "Button", TRect::FromSize(10, 40, 60, 25),
                                               clBtnFace);
        Button->SetTabStop(true);
        // Tag counts clicks, so a script can read them back with 'expect Button Tag'.
        Button->OnClick = [this](TObject*) { Button->SetTag(Button->Tag() + 1); };
        auto& menu = MakeComponent<TPopupMenu>(*Form);
        menu.SetName("Menu");
        auto& reset = menu.Items().AddItem("&Reset", [this](TObject*) { Button->SetTag(0); });
        reset.SetName("MenuReset");
        Button->SetPopupMenu(&menu);
        // Focus starts in the field, so 'type' reaches it and one Tab moves focus to the button,
        // the next tab stop.
        Form->SetActiveControl(Field);
        Headless.Pump();
    }
    std::unique_ptr<TForm> Form;
    TColorControl* Field = nullptr;
    TColorControl* Button = nullptr;
};

} // namespace

TEST_F(ScriptForm, AScriptDrivesTheFormChecksPropertiesAndTakesASnapshot) {
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "script-runner-test";
    std::filesystem::create_directories(dir);
    // Removing the old picture first makes the load below prove that this run wrote it.
    std::filesystem::remove(dir / "after.png");
    TScriptRunner runner(Headless);
    runner.BaseDirectory = dir.string();
    // After one click and one double click Tag is 2; the right click opens the button's menu so
    // that its item can be clicked to reset Tag to 0.
    const TScriptResult result = runner.Run(R"(
# comments and blank lines are skipped

type hi there
expect Field Caption hi there
click Button
dblclick Button 5 5
expect Button Tag 2
rclick Button
click MenuReset
expect Main.Button Tag 0
set Button Color clRed
set Field Width 150
expect Field Width 150
key Tab
expect Main ActiveControl Button
wheel Button -120
wait 250
snapshot after.png
)");
    EXPECT_TRUE(result.Ok) << result.Message;
    // Line stays 0 when every line ran.
    EXPECT_EQ(result.Line, 0);
    TBitmap shot;
    ASSERT_TRUE(shot.LoadFromPNGFile((dir / "after.png").string()));
    EXPECT_EQ(shot.Width(), 200);
    EXPECT_EQ(shot.Height(), 120);
    // (10, 40) is the button's top-left pixel and (9, 40) the form just left of it, so the colour
    // set by the script ends exactly at the button's edge.
    EXPECT_EQ(shot.GetPixel(10, 40), ColorToRGB(clRed)) << "the button after 'set Button Color clRed'";
    EXPECT_EQ(shot.GetPixel(9, 40), ColorToRGB(clWhite));
}

TEST_F(ScriptForm, ALineThatCannotRunStopsTheScriptAndIsNamed) {
    struct Case {
        const char* badLine;
        const char* message;
    } cases[] = {
        {"jump Button", "line 2: unknown command 'jump'"},
        {"click Nobody", "line 2: no component named 'Nobody'"},
        {"click Button 3 x", "line 2: '3 x' is not a point"},
        {"wheel Button lots", "line 2: 'lots' is not a number"},
        {"wait -5", "line 2: '-5' is not a number of milliseconds"},
        {"wait 2147483647", "line 2: '2147483647' is longer than the longest wait, 3600000 milliseconds (an hour)"},
        {"snapshot shot.PNG.txt", "line 2: 'shot.PNG.txt' does not end in .png (only PNG pictures are written)"},
        {"snapshot png", "line 2: 'png' does not end in .png (only PNG pictures are written)"},
        {"key Ctrl+Banana", "line 2: unknown key 'Ctrl+Banana'"},
        {"set Button Colour clRed", "line 2: Button has no published property 'Colour' (did you mean 'Color'?)"},
        {"set Button Width wide", "line 2: 'wide' is not a valid value for Width"},
        {"expect Button Tag 7", "line 2: Button.Tag is '1', expected '7'"},
        {"click MenuReset", "line 2: menu item 'MenuReset' is not showing"},
        {"click Menu", "line 2: 'Menu' is no control"},
        {"set Main ActiveControl Menu", "line 2: Menu is no windowed control of Main"},
        {"set Button Width 2147483647", "line 2: '2147483647' is out of range for Width (0 to 8192)"},
        {"set Button Left -2147483648", "line 2: '-2147483648' is out of range for Left (-1048576 to 1048576)"},
        {"set Main ClientWidth -5", "line 2: '-5' is out of range for ClientWidth (0 to 8192)"},
    };
    // Each bad line sits between two clicks: Tag 1 afterwards shows that the first click ran and
    // the last did not.
    for (const Case& c : cases) {
        Button->SetTag(0);
        Headless.AdvanceTime(1000); // so that this run's click is no double click with the last
        TScriptRunner runner(Headless);
        const TScriptResult result =
            runner.Run("click Button\n" + std::string(c.badLine) + "\nclick Button\n");
        EXPECT_FALSE(result.Ok) << c.badLine;
        EXPECT_EQ(result.Line, 2) << c.badLine;
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(Button->Tag(), 1) << "nothing after the bad line ran: " << c.badLine;
    }
}

TEST_F(ScriptForm, UnknownNamesAreAnsweredWithTheNearestKnownOne) {
    // A TButton is added so a property name from another family of controls can be suggested; the
    // pump shows it before the scripts look it up.
    auto& push = MakeComponent<TButton>(*Form);
    push.SetName("Push");
    push.SetBoundsRect(TRect::FromSize(80, 40, 60, 25));
    push.SetParent(Form.get());
    Headless.Pump();
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        // slips of the keyboard, letter case ignored
        {"click Buton", "line 1: no component named 'Buton' (did you mean 'Button'?)"},
        {"click fIELDS", "line 1: no component named 'fIELDS' (did you mean 'Field'?)"},
        {"expect Main.Feild Tag 0", "line 1: no component named 'Main.Feild' (did you mean 'Main.Field'?)"},
        {"expect Field Wdth 100", "line 1: Field has no published property 'Wdth' (did you mean 'Width'?)"},
        // the name another family of controls publishes for the same thing
        {"expect Push Down False", "line 1: Push has no published property 'Down' (did you mean 'Pressed'?)"},
        // nothing near: no guess
        {"click Zebra", "line 1: no component named 'Zebra'"},
        {"expect Push Down2 False", "line 1: Push has no published property 'Down2'"},
        {"expect Field Qqqqqq 1", "line 1: Field has no published property 'Qqqqqq'"},
        {"click Nobody.Button", "line 1: no component named 'Nobody.Button'"},
    };
    for (const Case& c : cases) {
        TScriptRunner runner(Headless);
        const TScriptResult result = runner.Run(c.line);
        EXPECT_FALSE(result.Ok) << c.line;
        EXPECT_EQ(result.Message, c.message);
    }
}

TEST_F(ScriptForm, LinesEndingInCarriageReturnAndLineFeedReadAsAnyOther) {
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "script-runner-crlf";
    // Starting from an empty directory lets the count of one entry show that no other file, such
    // as one named with a trailing carriage return, was written.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Button->SetTag(0);
    TScriptRunner runner(Headless);
    runner.BaseDirectory = dir.string();
    const TScriptResult result =
        runner.Run("click Button\r\nexpect Button Tag 1\r\nwait 10\r\ntype ab\r\nsnapshot shot.png\r\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Field->Caption(), "ab");
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST(ScriptKeys, KeyNamesWithModifiers) {
    struct Case {
        const char* text;
        bool ok;
        int vk;
        TShiftState shift;
    } cases[] = {
        {"Enter", true, VK_RETURN, 0},
        {"shift+tab", true, VK_TAB, ssShift},
        {"Ctrl+Alt+Delete", true, VK_DELETE, ssCtrl | ssAlt},
        {"F12", true, VK_F1 + 11, 0},
        {"a", true, 'A', 0},
        {"Ctrl+7", true, '7', ssCtrl},
        {"F13", false, 0, 0},
        {"Hyper+A", false, 0, 0},
        {"", false, 0, 0},
        {"Ctrl+", false, 0, 0},
    };
    // vk and shift are compared only when parsing succeeds; F12 is VK_F1 + 11, a letter gives its
    // upper-case code and modifiers are read in any letter case.
    for (const Case& c : cases) {
        int vk = 0;
        TShiftState shift = 0;
        EXPECT_EQ(ParseKeyName(c.text, vk, shift), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::make_pair(vk, shift), std::make_pair(c.vk, c.shift)) << c.text;
        }
    }
}

// Geometry at the ends of the int range saturates instead of wrapping (the sanitizer build turns
// any wrap into a failure), and controls stay within the documented bounds whatever code asks.
TEST_F(ScriptForm, ExtremeGeometryIsClampedAndNeverWraps) {
    // One runner takes every line in turn; each must run, with its coordinates saturated rather
    // than refused.
    TScriptRunner runner(Headless);
    for (const char* line : {"click Button 2147483647 2147483647", "click Button -2147483648 -2147483648",
                             "move Main 2147483647 -2147483648", "set Main Left -1000",
                             "drag Button -2147483648 2147483647 2147483647 -2147483648", "set Main ClientWidth 0"}) {
        const TScriptResult result = runner.Run(std::string(line) + "\n");
        EXPECT_TRUE(result.Ok) << line << ": " << result.Message;
    }
    // Left INT32_MIN clamps to -MaxControlCoordinate, top INT32_MAX to MaxControlCoordinate, width
    // INT32_MAX to MaxControlExtent and height -5 to 0, so Bottom equals Top.
    Button->SetBounds(INT32_MIN, INT32_MAX, INT32_MAX, -5);
    EXPECT_EQ(Button->BoundsRect(), TRect(-MaxControlCoordinate, MaxControlCoordinate,
                                          -MaxControlCoordinate + MaxControlExtent, MaxControlCoordinate));
    // A client width of INT32_MAX clamps the whole width to MaxControlExtent.
    Form->SetClientWidth(INT32_MAX);
    EXPECT_EQ(Form->Width(), MaxControlExtent);
    Headless.Pump();
    // Left INT32_MAX - 5 plus width 100 would pass INT32_MAX, so Right stops there.
    EXPECT_EQ(TRect::FromSize(INT32_MAX - 5, 0, 100, 10).Right, INT32_MAX);
    // INT32_MAX - INT32_MIN does not fit in an int; the width stops at INT32_MAX.
    EXPECT_EQ(TRect(INT32_MIN, 0, INT32_MAX, 1).Width(), INT32_MAX);
    // 0 - INT32_MAX fits exactly, while 10 + INT32_MAX saturates to INT32_MAX.
    EXPECT_EQ(TRect(0, 0, 10, 10).Inflated(INT32_MAX, INT32_MAX), TRect(-INT32_MAX, -INT32_MAX, INT32_MAX, INT32_MAX));
}

// down, wait and up drive a held button through the virtual clock; up elsewhere drags on the way.
TEST_F(ScriptForm, DownWaitUpHoldsTheButtonAndDragMovesInSteps) {
    std::vector<std::string> seen;
    Button->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        seen.push_back("down " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    Button->OnMouseMove = [&](TObject*, TShiftState shift, int x, int y) {
        if (shift & ssLeft) seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    Button->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        seen.push_back("up " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    int ticks = 0;
    TTimer timer(nullptr);
    timer.SetInterval(100);
    timer.SetOnTimer([&](TObject*) {
        // GetKeyState is negative while the left button is held, so only ticks during the press
        // count.
        if (GetKeyState(VK_LBUTTON) < 0) ++ticks;
    });
    TScriptRunner runner(Headless);
    // 'down Button' with no point presses the button's centre, (30, 12) for its 60 by 25 size;
    // 'wait 350' lets the 100 ms timer fire at 100, 200 and 300; 'up' at another point first moves
    // there with the left button held.
    TScriptResult result = runner.Run("down Button\nwait 350\nup Button 3 4\n");
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(ticks, 3) << "three timer ticks while the button was held";
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 30,12", "move 3,4", "up 0 3,4"}));
    // Stopped so it cannot tick during the runs below.
    timer.SetEnabled(false);

    // The button's menu would open at a right click and take the next press; the field has none.
    Field->OnMouseDown = Button->OnMouseDown;
    Field->OnMouseUp = Button->OnMouseUp;
    seen.clear();
    // The field is 100 by 20, so a press without a point lands at (50, 10); mouse button names are
    // read in any letter case and are recorded as 0 left, 1 right, 2 middle.
    result = runner.Run("down Field right\nup Field 5 6 right\ndown Field 1 2 middle\nup Field 1 2 Middle\n");
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 50,10", "up 1 5,6", "down 2 1,2", "up 2 1,2"}));

    seen.clear();
    // From (2, 2) to (42, 22) the pointer moves in four equal steps of (10, 5) before the release.
    result = runner.Run("drag Button 2 2 42 22\n");
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 2,2", "move 12,7", "move 22,12", "move 32,17",
                                              "move 42,22", "up 0 42,22"}));
}

TEST_F(ScriptForm, PressCommandsRefuseWhatCannotBe) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"down Button 1 2 thumb", "line 1: unknown mouse button 'thumb' (left, right or middle)"},
        {"down Button 1", "line 1: '1' is not a point"},
        {"down Button 1 2 3 left", "line 1: unexpected '3'"},
        {"up Button", "line 1: the left button is not down"},
        {"down Button\ndown Field", "line 2: the left button is already down"},
        {"drag Button 1 2 3", "line 1: 'drag' needs a control name and two points"},
        {"drag Button 1 2 3 four", "line 1: 'four' is not a number"},
        {"drag Menu 1 2 3 4", "line 1: 'Menu' is no control"},
        {"snapshot x.png Menu", "line 1: 'Menu' is no form or control"},
    };
    for (const Case& c : cases) {
        TScriptRunner runner(Headless);
        const TScriptResult result = runner.Run(c.script);
        EXPECT_EQ(result.Message, c.message) << c.script;
        // A case that leaves the left button pressed, such as two downs in a row, is released here
        // so the next case starts with it up.
        if (GetKeyState(VK_LBUTTON) < 0) Headless.MouseUp(WindowSystem().CursorPos());
    }
}

TEST_F(ScriptForm, SnapshotOfOneControlIsItsRectangleOnTheForm) {
    const auto dir = std::filesystem::path(NUV_BINARY_DIR) / "script-runner-test";
    std::filesystem::create_directories(dir);
    // The red fill lets the corners of the button's picture be checked against the button itself.
    Button->SetColor(clRed);
    // Half of this one hangs over the form's right edge.
    auto& outside =
        MakeComponent<TColorControl>(*Form, Form.get(), "Outside", TRect::FromSize(180, 90, 40, 10), clBlue);
    (void)outside;
    TScriptRunner runner(Headless);
    runner.BaseDirectory = dir.string();
    const TScriptResult result = runner.Run("snapshot button.png Button\nsnapshot outside.png Outside\n"
                                            "snapshot form.png Main\n");
    ASSERT_TRUE(result.Ok) << result.Message;
    TBitmap shot;
    ASSERT_TRUE(shot.LoadFromPNGFile((dir / "button.png").string()));
    EXPECT_EQ(std::make_pair(shot.Width(), shot.Height()), std::make_pair(60, 25));
    EXPECT_EQ(shot.GetPixel(0, 0), ColorToRGB(clRed));
    EXPECT_EQ(shot.GetPixel(59, 24), ColorToRGB(clRed));
    ASSERT_TRUE(shot.LoadFromPNGFile((dir / "outside.png").string()));
    // The picture keeps the control's full 40 by 10 size; it starts at x = 180 on a 200-wide form,
    // so only its left 20 columns lie on the form.
    EXPECT_EQ(std::make_pair(shot.Width(), shot.Height()), std::make_pair(40, 10));
    EXPECT_EQ(shot.GetPixel(19, 5), ColorToRGB(clBlue));
    EXPECT_EQ(shot.GetPixel(20, 5), ColorToRGB(clBlack)) << "beyond the form there is nothing to show";
    ASSERT_TRUE(shot.LoadFromPNGFile((dir / "form.png").string()));
    // Named after the form, the snapshot covers the form's whole 200 by 120 size.
    EXPECT_EQ(std::make_pair(shot.Width(), shot.Height()), std::make_pair(200, 120));
}
