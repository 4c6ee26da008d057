#include "WindowTestSupport.h"

#include "platform/script/ScriptRunner.h"
#include "platform/widgets/StdCtrls.h"

#include <map>

namespace {

// A dialog-like form: an edit with the focus, an OK (default) and a Cancel button, and an
// "&Apply" button with an accelerator.
class ButtonTest : public HeadlessTest {
protected:
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(60, 60, 300, 140), clBtnFace, "Dialog");
        Edit = &MakeComponent<TEdit>(*Form);
        Edit->SetName("Edit");
        Edit->SetBoundsRect(TRect::FromSize(10, 10, 120, 21));
        Edit->SetParent(Form.get());
        Ok = MakeButton("OK", "OK", 10);
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Cancel = MakeButton("Cancel", "Cancel", 95);
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        Apply = MakeButton("Apply", "&Apply", 180);
        Edit->SetFocus();
        Headless.Pump();
    }
    TButton* MakeButton(const std::string& name, const std::string& caption, int left) {
        auto& b = MakeComponent<TButton>(*Form);
        b.SetName(name);
        b.SetCaption(caption);
        b.SetBoundsRect(TRect::FromSize(left, 60, 75, 25));
        b.SetParent(Form.get());
        b.OnClick = [this, &b](TObject*) { ++Clicks[b.Name()]; };
        return &b;
    }
    std::unique_ptr<TForm> Form;
    TEdit* Edit = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    TButton* Apply = nullptr;
    std::map<std::string, int> Clicks;
};

} // namespace

TEST_F(ButtonTest, AClickHappensOnReleaseInsideAndThePressFollowsTheMouse) {
    const TPoint inside = THeadlessDesktop::ScreenPoint(*Apply);
    const TPoint outside = THeadlessDesktop::ScreenPoint(*Apply, TPoint{-20, 5});
    Headless.MouseDown(inside);
    EXPECT_TRUE(Apply->Pressed());
    EXPECT_TRUE(Apply->Focused());
    EXPECT_EQ(Clicks["Apply"], 0);
    Headless.MouseMove(outside);
    EXPECT_FALSE(Apply->Pressed());
    Headless.MouseMove(inside);
    EXPECT_TRUE(Apply->Pressed());
    Headless.MouseUp(inside);
    EXPECT_FALSE(Apply->Pressed());
    EXPECT_EQ(Clicks["Apply"], 1);

    // Released outside: no click.
    Headless.MouseDown(inside);
    Headless.MouseMove(outside);
    Headless.MouseUp(outside);
    EXPECT_EQ(Clicks["Apply"], 1);
    // A press cancelled while held (a menu or a modal box taking the mouse) does not click.
    Headless.MouseDown(inside);
    Apply->Perform(WM_CANCELMODE);
    EXPECT_FALSE(Apply->Pressed());
    Headless.MouseUp(inside);
    EXPECT_EQ(Clicks["Apply"], 1);
    // Two quick clicks are two clicks.
    Headless.DoubleClick(*Apply);
    EXPECT_EQ(Clicks["Apply"], 3);
    // A disabled button does nothing.
    Apply->SetEnabled(false);
    Headless.Click(*Apply);
    EXPECT_EQ(Clicks["Apply"], 3);
}

TEST_F(ButtonTest, SpacePressesOnKeyDownAndClicksOnKeyUp) {
    Apply->SetFocus();
    Headless.KeyDown(VK_SPACE);
    EXPECT_TRUE(Apply->Pressed());
    EXPECT_EQ(Clicks["Apply"], 0);
    Headless.KeyUp(VK_SPACE);
    EXPECT_FALSE(Apply->Pressed());
    EXPECT_EQ(Clicks["Apply"], 1);
    // Focus leaving while Space is held cancels the press.
    Headless.KeyDown(VK_SPACE);
    Cancel->SetFocus();
    Headless.KeyUp(VK_SPACE);
    EXPECT_FALSE(Apply->Pressed());
    EXPECT_EQ(Clicks["Apply"], 1);
    EXPECT_EQ(Clicks["Cancel"], 0);
}

TEST_F(ButtonTest, EnterClicksTheActiveButtonAndEscapeTheCancelButton) {
    // From the edit, Enter goes to the default button.
    EXPECT_TRUE(Ok->Active());
    Headless.PressKey(VK_RETURN);
    EXPECT_EQ(Clicks["OK"], 1);
    Headless.PressKey(VK_ESCAPE);
    EXPECT_EQ(Clicks["Cancel"], 1);
    EXPECT_EQ(Form->ModalResult(), mrCancel);

    // A focused button takes Enter instead, and the default gives up its thick frame.
    Apply->SetFocus();
    Headless.Pump();
    EXPECT_TRUE(Apply->Active());
    EXPECT_FALSE(Ok->Active());
    Headless.PressKey(VK_RETURN);
    EXPECT_EQ(Clicks["Apply"], 1);
    EXPECT_EQ(Clicks["OK"], 1);
    // Back in the edit the default is active again; with Ctrl held Enter is not a dialog key.
    Edit->SetFocus();
    EXPECT_TRUE(Ok->Active());
    Headless.PressKey(VK_RETURN, ssCtrl);
    EXPECT_EQ(Clicks["OK"], 1);
    // Without a default button Enter clicks nothing.
    Ok->SetDefault(false);
    EXPECT_FALSE(Ok->Active());
    Headless.PressKey(VK_RETURN);
    EXPECT_EQ(Clicks["OK"], 1);
}

TEST_F(ButtonTest, AcceleratorsClickWithAltAndPlainLettersWhereNoTextIsTyped) {
    Headless.PressKey('A', ssAlt);
    EXPECT_EQ(Clicks["Apply"], 1);
    // In the edit a plain letter is text.
    Headless.PressKey('A');
    EXPECT_EQ(Clicks["Apply"], 1);
    EXPECT_EQ(Edit->Text(), "a");
    // From a button it is the accelerator.
    Cancel->SetFocus();
    Headless.PressKey('A');
    EXPECT_EQ(Clicks["Apply"], 2);
    Headless.PressKey('X');
    EXPECT_EQ(Clicks["Apply"], 2);
}

TEST_F(ButtonTest, ClickingSetsTheModalResultThatEndsShowModal) {
    Form->Hide();
    Headless.Queue([this] { Headless.Click(*Apply); });
    Headless.Queue([this] { Headless.Click(*Ok); });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(Clicks["Apply"], 1);
    EXPECT_EQ(Clicks["OK"], 1);
    EXPECT_FALSE(Form->Visible());

    // A script answers a modal form by keys.
    TScriptRunner runner(Headless);
    Headless.Queue([&] {
        const TScriptResult r = runner.Run("key Tab\nkey Escape\n");
        EXPECT_TRUE(r.Ok) << r.Message;
    });
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    EXPECT_EQ(Clicks["Cancel"], 1);
}

TEST_F(ButtonTest, FramePixelsOfDefaultPlainAndPressedButtons) {
    struct TCase {
        TPoint At;
        TColor Color;
    };
    const int w = 75, h = 25;
    // The active (default) button: a black frame, then the raised soft edge one pixel in.
    const TCase active[] = {
        {{0, 0}, clWindowFrame},       {{w - 1, h - 1}, clWindowFrame},
        {{w - 1, 0}, clWindowFrame},   {{1, 1}, clBtnHighlight},
        {{2, 2}, cl3DLight},           {{w - 2, h - 2}, cl3DDkShadow},
        {{w - 3, h - 3}, clBtnShadow}, {{w - 2, 1}, cl3DDkShadow},
        {{3, 3}, clBtnFace},
    };
    for (const TCase& c : active)
        EXPECT_EQ(PixelAt(Headless, *Ok, c.At), ColorToRGB(c.Color)) << "default " << c.At.X << "," << c.At.Y;
    // A plain button: the raised soft edge on its outermost pixels.
    const TCase plain[] = {
        {{0, 0}, clBtnHighlight},      {{1, 1}, cl3DLight},        {{w - 1, h - 1}, cl3DDkShadow},
        {{w - 2, h - 2}, clBtnShadow}, {{w - 1, 0}, cl3DDkShadow}, {{2, 2}, clBtnFace},
    };
    for (const TCase& c : plain)
        EXPECT_EQ(PixelAt(Headless, *Cancel, c.At), ColorToRGB(c.Color))
            << "plain " << c.At.X << "," << c.At.Y;
    // Held down, the default button keeps its frame and sinks inside it; the focus rectangle
    // inverts every other pixel four pixels in.
    Headless.MouseDown(THeadlessDesktop::ScreenPoint(*Ok));
    ASSERT_TRUE(Ok->Pressed());
    const TColor inverted = ColorToRGB(clBtnFace) ^ 0xFFFFFF;
    const TCase pressed[] = {
        {{0, 0}, clWindowFrame},     {{1, 1}, cl3DDkShadow},
        {{2, 2}, clBtnShadow},       {{w - 2, h - 2}, clBtnHighlight},
        {{w - 3, h - 3}, cl3DLight}, {{4, 4}, inverted},
        {{5, 4}, clBtnFace},         {{6, 4}, inverted},
    };
    for (const TCase& c : pressed)
        EXPECT_EQ(PixelAt(Headless, *Ok, c.At), ColorToRGB(c.Color)) << "pressed " << c.At.X << "," << c.At.Y;
    Headless.MouseUp(THeadlessDesktop::ScreenPoint(*Ok));
}
