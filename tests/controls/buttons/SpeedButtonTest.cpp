// The speed button's behaviour: groups, auto-repeat, drop-down, hover, accelerators, glyph
// choice and the published names, driven through the headless backend's input and clock.

#include "../ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "platform/script/ScriptRunner.h"
#include "platform/widgets/StdCtrls.h"
#include "support/PixelPicture.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"

#include <string>
#include <vector>

namespace {

// Fixture for the speed button's behaviour tests: a 300 x 200 form that owns every button, so any
// button a test does not delete is freed along with the form.
class SpeedButtonTest : public ControlsTest {
protected:
    SpeedButtonTest() : Form(MakeForm({0, 0, 300, 200})) {}

    // Pump runs the headless backend's pending work, so the button is in place before the test
    // sends it input.
    TNuvSpeedButton& Make(const char* name, TRect bounds) {
        auto& b = MakeComponent<TNuvSpeedButton>(*Form);
        b.SetName(name);
        b.SetBoundsRect(bounds);
        b.SetParent(Form.get());
        Headless.Pump();
        return b;
    }
    // Somewhere on the form that no button covers.
    void MoveAway() { Headless.MouseMove(*Form, TPoint{290, 190}); }

    std::unique_ptr<TForm> Form;
};

// ---- groups ------------------------------------------------------------------------------

TEST_F(SpeedButtonTest, GroupStateMachine) {
    // Each case clicks A (index 0) and B (index 1) of one group in the given order, then checks
    // which of them is pressed, their states and the total number of OnClick calls.
    struct TCase {
        const char* Name;
        bool AllowAllUp;
        std::vector<int> Clicks; // which button is clicked, in order
        bool ExpectA, ExpectB;
        int ExpectOnClicks;
    };
    // In "pressed member clicked again stays, no click", clicks {0, 0} give one OnClick: without
    // AllowAllUp, clicking the pressed member again changes nothing and raises no click. With
    // AllowAllUp the same clicks release it and raise two.
    const TCase cases[] = {
        {"first click presses", false, {0}, true, false, 1},
        {"second member takes over", false, {0, 1}, false, true, 2},
        {"pressed member clicked again stays, no click", false, {0, 0}, true, false, 1},
        {"all up: pressed member clicked again releases", true, {0, 0}, false, false, 2},
        {"all up: second member takes over", true, {0, 1}, false, true, 2},
        {"back and forth", false, {0, 1, 0}, true, false, 3},
    };
    // Fresh buttons are made for each case and deleted at its end, so the names A and B can be
    // reused.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& a = Make("A", {10, 10, 40, 35});
        auto& b = Make("B", {50, 10, 80, 35});
        int clicks = 0;
        for (TNuvSpeedButton* button : {&a, &b}) {
            button->SetGroupIndex(1);
            button->SetAllowAllUp(c.AllowAllUp);
            // Both handlers increment the same counter, so the expected count covers the whole
            // group.
            button->OnClick = [&](TObject*) { ++clicks; };
        }
        for (int i : c.Clicks) {
            Headless.Click(i == 0 ? static_cast<TControl&>(a) : b);
            // After each click the mouse leaves, so an unpressed member ends up bsUp rather than
            // hot, and a pressed one bsOptionSet.
            MoveAway();
        }
        EXPECT_EQ(a.Pressed(), c.ExpectA);
        EXPECT_EQ(b.Pressed(), c.ExpectB);
        EXPECT_EQ(a.State(), c.ExpectA ? bsOptionSet : bsUp);
        EXPECT_EQ(b.State(), c.ExpectB ? bsOptionSet : bsUp);
        EXPECT_EQ(clicks, c.ExpectOnClicks);
        delete &a;
        delete &b;
    }
}

// The asserts show that setting AllowAllUp on one member changes it at once for every member of
// the same GroupIndex, in both directions, while group 2 keeps its own value.
TEST_F(SpeedButtonTest, AllowAllUpIsCopiedToTheGroupOnTheNextPress) {
    auto& a = Make("A", {10, 10, 40, 35});
    auto& b = Make("B", {50, 10, 80, 35});
    auto& other = Make("C", {90, 10, 120, 35});
    a.SetGroupIndex(1);
    b.SetGroupIndex(1);
    other.SetGroupIndex(2);
    a.SetAllowAllUp(true);
    EXPECT_TRUE(b.AllowAllUp()) << "changing AllowAllUp tells the group";
    EXPECT_FALSE(other.AllowAllUp()) << "another group is not told";
    b.SetAllowAllUp(false);
    EXPECT_FALSE(a.AllowAllUp());
}

// Without a group, SetPressed(true) is ignored. With group 3, SetDown presses it as well. The only
// member cannot be released until AllowAllUp allows the group to have none down.
TEST_F(SpeedButtonTest, PressedNeedsAGroupAndReleasingNeedsAllowAllUp) {
    auto& b = Make("B", {10, 10, 40, 35});
    b.SetPressed(true);
    EXPECT_FALSE(b.Pressed());
    EXPECT_FALSE(b.Down());
    EXPECT_EQ(b.State(), bsUp);
    b.SetGroupIndex(3);
    b.SetDown(true);
    EXPECT_TRUE(b.Pressed());
    EXPECT_EQ(b.State(), bsOptionSet);
    b.SetPressed(false);
    EXPECT_TRUE(b.Pressed()) << "the last member stays down without AllowAllUp";
    b.SetAllowAllUp(true);
    b.SetPressed(false);
    EXPECT_FALSE(b.Pressed());
    EXPECT_EQ(b.State(), bsUp);
}

// A member released by its group while the mouse is over it shows hot; the next press must
// still press it (and not take the hot face for a checked one).
TEST_F(SpeedButtonTest, MemberReleasedWhileHoveredPressesAgain) {
    // A is pressed by a click, then released by B while the mouse is still over A, so A shows
    // bsMouseOver. The test then checks that leaving gives bsUp, and that a click from that hot,
    // unpressed state presses A, releases B and clicks once.
    auto& a = Make("A", {10, 10, 40, 35});
    auto& b = Make("B", {50, 10, 80, 35});
    a.SetButtonStyle(ubsExplorer); // an explorer glyph style has a hot look when released
    for (TNuvSpeedButton* button : {&a, &b})
        button->SetGroupIndex(1);
    Headless.Click(a);
    ASSERT_TRUE(a.Pressed());
    Headless.MouseMove(a); // stays over a
    b.SetPressed(true);    // released from outside while hovered
    ASSERT_FALSE(a.Pressed());
    ASSERT_EQ(a.State(), bsMouseOver);
    // Leaving shows it up, not checked.
    MoveAway();
    EXPECT_EQ(a.State(), bsUp);
    Headless.MouseMove(a);
    a.SetPressed(true);
    b.SetPressed(true);
    ASSERT_EQ(a.State(), bsMouseOver);
    int clicks = 0;
    a.OnClick = [&](TObject*) { ++clicks; };
    Headless.Click(a);
    EXPECT_TRUE(a.Pressed());
    EXPECT_FALSE(b.Pressed());
    EXPECT_EQ(a.State(), bsOptionSet);
    EXPECT_EQ(clicks, 1);
}

// A press that is dragged off shows up, shows down again when the mouse comes back, and raises no
// click if released off the button.
TEST_F(SpeedButtonTest, ReleaseOutsideDoesNotClick) {
    auto& b = Make("B", {10, 10, 40, 35});
    int clicks = 0;
    b.OnClick = [&](TObject*) { ++clicks; };
    Headless.MouseDown(Headless.ScreenPoint(b));
    EXPECT_EQ(b.State(), bsDown);
    Headless.MouseMove(*Form, TPoint{200, 150});
    EXPECT_EQ(b.State(), bsUp);
    Headless.MouseMove(b);
    EXPECT_EQ(b.State(), bsDown) << "moving back resumes the press";
    Headless.MouseMove(*Form, TPoint{200, 150});
    Headless.MouseUp(Headless.ScreenPoint(*Form, TPoint{200, 150}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.State(), bsUp);
}

// A change of state is drawn by the paint pass, never at the moment it happens: the window
// shows the old face until the pass runs, then the new one. The flat style has a face of its own
// for each state the steps reach.
TEST_F(SpeedButtonTest, StateChangesAreDrawnByThePaintPassOnly) {
    // The steps go through the window system's input directly. The frame composed right after each
    // step must still equal the frame from before it, and Headless.Frame, which runs the paint
    // pass, must differ from it.
    auto& b = Make("B", {10, 10, 60, 35});
    b.SetButtonStyle(ubsFlat);
    MoveAway();
    TWindowInput& input = WindowSystem().Input();
    const TPoint on = Headless.ScreenPoint(b);
    const TPoint off = Headless.ScreenPoint(*Form, TPoint{200, 150});
    struct TStep {
        const char* What;
        TPoint At;
        enum { Move, Down, Up } Action;
        TNuvButtonState State;
    };
    // A release with the mouse still on the button ends hot (bsMouseOver), not bsUp.
    const TStep steps[] = {
        {"hover", on, TStep::Move, bsMouseOver}, {"press", on, TStep::Down, bsDown},
        {"drag off", off, TStep::Move, bsUp},    {"drag back", on, TStep::Move, bsDown},
        {"release", on, TStep::Up, bsMouseOver}, {"leave", off, TStep::Move, bsUp},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        // This is the picture on screen before the step, taken after the previous step's pass has
        // drawn.
        const TBitmap shown = Headless.Frame(Form->Handle());
        if (s.Action == TStep::Move)
            input.MouseMove(s.At);
        else
            input.MouseButton(s.At, mbLeft, s.Action == TStep::Down);
        EXPECT_EQ(b.State(), s.State);
        EXPECT_TRUE(SamePixels(WindowSystem().ComposeFrame(Form->Handle()), shown))
            << "drawn before the pass";
        EXPECT_FALSE(SamePixels(Headless.Frame(Form->Handle()), shown)) << "the pass draws the new face";
    }
}

// ---- auto-repeat -------------------------------------------------------------------------

TEST_F(SpeedButtonTest, AutoRepeatClicksAtPressThenAfterTheDelayThenEveryInterval) {
    // With the delay of 500 ms and the interval of 100 ms, clicks come at the press, at 500, and
    // then every 100 ms: 500, 600, 700, 800 and 900 give 6 in all. While the mouse is off the
    // button no clicks come. Back on it, the next one comes 100 ms later, and the timer stops at
    // release. Both the button's own timer and the shared pool must keep this schedule.
    struct TCase {
        const char* Name;
        bool Global;
    };
    for (const TCase c : {TCase{"own timer", false}, TCase{"shared pool", true}}) {
        SCOPED_TRACE(c.Name);
        auto& b = Make("R", {10, 10, 40, 35});
        b.SetRepeatedClick(true);
        b.SetUseGlobalTimer(c.Global);
        int clicks = 0;
        b.OnClick = [&](TObject*) { ++clicks; };
        Headless.MouseDown(Headless.ScreenPoint(b));
        EXPECT_EQ(clicks, 1) << "at press";
        Headless.AdvanceTime(499);
        EXPECT_EQ(clicks, 1);
        Headless.AdvanceTime(1);
        EXPECT_EQ(clicks, 2) << "at 500 ms";
        Headless.AdvanceTime(99);
        EXPECT_EQ(clicks, 2);
        Headless.AdvanceTime(1);
        EXPECT_EQ(clicks, 3) << "at 600 ms";
        Headless.AdvanceTime(300);
        EXPECT_EQ(clicks, 6) << "at 900 ms";
        // Off the button the repetition pauses, back on it resumes.
        Headless.MouseMove(*Form, TPoint{200, 150});
        Headless.AdvanceTime(300);
        EXPECT_EQ(clicks, 6);
        Headless.MouseMove(b);
        Headless.AdvanceTime(100);
        EXPECT_EQ(clicks, 7);
        Headless.MouseUp(Headless.ScreenPoint(b));
        EXPECT_EQ(clicks, 7) << "none at release";
        Headless.AdvanceTime(1000);
        EXPECT_EQ(clicks, 7) << "the timer is gone";
        delete &b;
    }
}

// ---- drop-down ---------------------------------------------------------------------------

TEST_F(SpeedButtonTest, DropDownOpensOnPressOrOnlyFromTheArrowPart) {
    // With a menu and no arrow part, pressing anywhere opens the menu and raises OnDropDown but no
    // click. The mouse is still over the button afterwards, so it returns hot.
    auto& menu = MakeComponent<TPopupMenu>(*Form);
    menu.Items().Add(new TMenuItem(&menu));
    int popups = 0;
    menu.OnPopup = [&](TObject*) { ++popups; };

    auto& whole = Make("W", {10, 10, 60, 35});
    int clicks = 0, dropDowns = 0;
    whole.OnClick = [&](TObject*) { ++clicks; };
    whole.OnDropDown = [&](TObject*) { ++dropDowns; };
    whole.SetDropDownMenu(&menu);
    Headless.Click(whole, TPoint{5, 5});
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(clicks, 0) << "the press opens the menu, nothing clicks";
    EXPECT_EQ(whole.State(), bsMouseOver);

    // Each case's counts are taken against baselines. Only x from w - 12 to w - 1, the arrow part,
    // opens the menu; x = w - 13 and x = 2 give a plain click.
    auto& split = Make("S", {10, 50, 60, 75});
    split.OnClick = [&](TObject*) { ++clicks; };
    split.SetDropDownMenu(&menu);
    split.SetDropDownCombo(true);
    // The arrow part is DropDownComboWidth pixels wide (12 by default) and is added to the width
    // set, so 50 becomes 62.
    EXPECT_EQ(split.Width(), 50 + 12) << "the arrow part widens the button";
    const int w = split.Width();
    struct TCase {
        int X;
        bool Opens;
    };
    for (const TCase c : {TCase{w - 12, true}, TCase{w - 1, true}, TCase{w - 13, false}, TCase{2, false}}) {
        SCOPED_TRACE(c.X);
        const int p0 = popups, c0 = clicks;
        Headless.Click(split, TPoint{c.X, 10});
        MoveAway();
        EXPECT_EQ(popups - p0, c.Opens ? 1 : 0);
        EXPECT_EQ(clicks - c0, c.Opens ? 0 : 1);
    }
    // Turning the arrow part off gives the 12 pixels back.
    split.SetDropDownCombo(false);
    EXPECT_EQ(split.Width(), 50);
}

// Deleting the menu clears the button's reference to it and removes the arrow part. A press near
// the right edge is then an ordinary click.
TEST_F(SpeedButtonTest, AFreedMenuIsForgotten) {
    auto* menu = &MakeComponent<TPopupMenu>(*Form);
    auto& b = Make("B", {10, 10, 60, 35});
    b.SetDropDownMenu(menu);
    b.SetDropDownCombo(true);
    EXPECT_TRUE(b.HasDropDownPart());
    delete menu;
    EXPECT_EQ(b.DropDownMenu(), nullptr);
    EXPECT_FALSE(b.HasDropDownPart());
    int clicks = 0;
    b.OnClick = [&](TObject*) { ++clicks; };
    Headless.Click(b, TPoint{b.Width() - 3, 5});
    EXPECT_EQ(clicks, 1);
}

// OnDropDown may take the menu away: nothing opens, and the button does not stay open.
TEST_F(SpeedButtonTest, MenuTakenAwayByOnDropDownLeavesTheButtonHot) {
    // The handler clears the button's menu during OnDropDown. After the press no popup is shown,
    // Dropped is false and the button is hot, and the next press clicks like a plain button.
    auto& menu = MakeComponent<TPopupMenu>(*Form);
    menu.Items().Add(new TMenuItem(&menu));
    int popups = 0;
    menu.OnPopup = [&](TObject*) { ++popups; };
    auto& b = Make("B", {10, 10, 60, 35});
    b.SetDropDownMenu(&menu);
    b.OnDropDown = [&](TObject*) { b.SetDropDownMenu(nullptr); };
    Headless.Click(b, TPoint{5, 5});
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(b.Dropped());
    EXPECT_EQ(b.State(), bsMouseOver);
    int clicks = 0;
    b.OnClick = [&](TObject*) { ++clicks; };
    Headless.Click(b, TPoint{5, 5});
    EXPECT_EQ(clicks, 1) << "a plain button again";
}

// A menu command may disable the button that opened the menu: it comes back disabled, not hot.
TEST_F(SpeedButtonTest, ButtonDisabledWhileItsMenuIsOpenComesBackDisabled) {
    // The menu's OnClose disables the button, so once the menu has returned the button is
    // bsDisabledUp and no longer counts the mouse as over it.
    auto& menu = MakeComponent<TPopupMenu>(*Form);
    menu.Items().Add(new TMenuItem(&menu));
    auto& b = Make("B", {10, 10, 60, 35});
    b.SetDropDownMenu(&menu);
    menu.OnClose = [&](TObject*) { b.SetEnabled(false); };
    Headless.Click(b, TPoint{5, 5});
    EXPECT_EQ(b.State(), bsDisabledUp);
    EXPECT_FALSE(b.MouseOver());
}

// Mouse input that came in while the menu was open (here a click and a move that reach the
// queue while the chosen command runs, before the menu returns) is dropped when the menu comes
// back: it neither opens the menu again nor clicks; the capture the command took is gone, other
// messages stay, and the button is hot.
TEST_F(SpeedButtonTest, MouseInputPendingWhenTheMenuReturnsIsDropped) {
    auto& menu = MakeComponent<TPopupMenu>(*Form);
    // The menu's single item. Choosing it posts mouse input and a close request to the form and
    // captures the mouse for the panel, all while the menu is still in use.
    auto* command = new TMenuItem(&menu);
    command->SetCaption("Command");
    menu.Items().Add(command);
    int popups = 0;
    menu.OnPopup = [&](TObject*) { ++popups; };
    auto& b = Make("B", {10, 10, 60, 35});
    auto& other = Make("O", {100, 10, 150, 35});
    b.SetDropDownMenu(&menu);
    int clicks = 0, otherClicks = 0;
    b.OnClick = [&](TObject*) { ++clicks; };
    other.OnClick = [&](TObject*) { ++otherClicks; };
    auto& panel = MakeComponent<TNuvSimplePanel>(*Form);
    panel.SetBounds(10, 100, 50, 50);
    panel.SetParent(Form.get());
    const HWND form = Form->Handle();
    int closes = 0;
    command->OnClick = [&](TObject*) {
        // In the form's client area, (20, 20) lies on B (10..60) and (120, 20) lies on O
        // (100..150). A move, a press and a release are posted for each.
        for (TPoint at : {TPoint{20, 20}, TPoint{120, 20}}) {
            PostMessage(form, WM_MOUSEMOVE, 0, PointToLParam(at));
            PostMessage(form, WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(at));
            PostMessage(form, WM_LBUTTONUP, 0, PointToLParam(at));
        }
        PostMessage(form, WM_CLOSE);
        SetCapture(panel.Handle());
    };
    // The close is counted and then refused with caNone, so the form stays open for the rest of
    // the test.
    Form->OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        action = caNone;
    };
    // The queued keys choose the menu's only item, Down and then Enter, while the menu opened by
    // the press below is showing.
    Headless.Queue([&] {
        Headless.PressKey(VK_DOWN);
        Headless.PressKey(VK_RETURN);
    });
    // A press at (5, 5) on B opens the menu. When MouseDown returns, the command has run and the
    // menu has closed.
    const TPoint at = Headless.ScreenPoint(b, TPoint{5, 5});
    Headless.MouseMove(at);
    Headless.MouseDown(at);
    EXPECT_EQ(GetCapture(), HWND(0)) << "the capture the command took is gone before the release";
    EXPECT_EQ(b.State(), bsMouseOver);
    Headless.MouseUp(at);
    EXPECT_EQ(popups, 1) << "the menu opened once";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(closes, 1) << "a message other than the mouse's is still delivered";
    EXPECT_EQ(b.State(), bsMouseOver);

    // Later input reaches the buttons as always.
    Headless.Click(other);
    EXPECT_EQ(otherClicks, 1);
}

// ---- hover, keys, enabling ---------------------------------------------------------------

TEST_F(SpeedButtonTest, HotWhileTheMouseIsOverAndTheHoverPollRepairsAMissedLeave) {
    // A hot button whose leave was missed is put right by a poll: forced hot with the cursor away,
    // it stays hot for 99 ms and drops to bsUp at 100 ms. With the cursor over it, 500 ms of
    // polling leave it hot.
    auto& b = Make("B", {10, 10, 40, 35});
    Headless.MouseMove(b);
    EXPECT_EQ(b.State(), bsMouseOver);
    EXPECT_TRUE(b.MouseOver());
    MoveAway();
    EXPECT_EQ(b.State(), bsUp);

    // Hot while the cursor is elsewhere, as after a leave notification that never came.
    b.DoStateChange(bsMouseOver);
    Headless.AdvanceTime(99);
    EXPECT_EQ(b.State(), bsMouseOver);
    Headless.AdvanceTime(1);
    EXPECT_EQ(b.State(), bsUp);
    // While the cursor is over it, the poll leaves it hot.
    Headless.MouseMove(b);
    Headless.AdvanceTime(500);
    EXPECT_EQ(b.State(), bsMouseOver);
}

// Perform returns 1 when the character matches the accelerator of an enabled button, which then
// clicks, and 0 otherwise. The group member is pressed by its accelerator; pressing the
// accelerator again, without AllowAllUp, neither releases it nor clicks.
TEST_F(SpeedButtonTest, AcceleratorClicksOrTogglesTheGroup) {
    auto& plain = Make("P", {10, 10, 60, 35});
    plain.SetCaption("&Apply");
    auto& member = Make("M", {70, 10, 120, 35});
    member.SetCaption("&Swap");
    member.SetGroupIndex(4);
    int plainClicks = 0, memberClicks = 0;
    plain.OnClick = [&](TObject*) { ++plainClicks; };
    member.OnClick = [&](TObject*) { ++memberClicks; };
    EXPECT_EQ(plain.Perform(CM_DIALOGCHAR, 'a'), 1);
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(plain.Perform(CM_DIALOGCHAR, 'x'), 0);
    EXPECT_EQ(plainClicks, 1);
    member.Perform(CM_DIALOGCHAR, 's');
    EXPECT_TRUE(member.Pressed());
    EXPECT_EQ(memberClicks, 1);
    member.Perform(CM_DIALOGCHAR, 's');
    EXPECT_TRUE(member.Pressed()) << "a pressed member without AllowAllUp stays";
    EXPECT_EQ(memberClicks, 1);
    plain.SetEnabled(false);
    EXPECT_EQ(plain.Perform(CM_DIALOGCHAR, 'a'), 0);
    EXPECT_EQ(plainClicks, 1);
}

// ---- the keyboard, through the holding panel ---------------------------------------------

// A panel with TabStop on is how the keyboard reaches its buttons: Tab puts a mark on one, the
// arrows move it round the enabled buttons, Space and Enter press the marked one; the mouse
// still presses without moving the focus.
TEST_F(SpeedButtonTest, PanelReachesItsButtonsWithTheKeyboard) {
    auto& before = MakeComponent<TEdit>(*Form);
    before.SetBounds(10, 150, 80, 20);
    before.SetParent(Form.get());
    auto& panel = MakeComponent<TNuvSimplePanel>(*Form);
    panel.SetBounds(10, 10, 200, 60);
    panel.SetParent(Form.get());
    panel.SetTabStop(true);
    auto& after = MakeComponent<TEdit>(*Form);
    after.SetBounds(100, 150, 80, 20);
    after.SetParent(Form.get());
    std::vector<TNuvSpeedButton*> buttons;
    // Click counts per button index. Each handler holds a reference to this vector and its own i
    // by value.
    std::vector<int> clicks(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto& b = MakeComponent<TNuvSpeedButton>(*Form);
        b.SetName("B" + std::to_string(i));
        b.SetBounds(10 + 60 * i, 10, 50, 25);
        b.SetParent(&panel);
        b.OnClick = [&clicks, i](TObject*) { ++clicks[std::size_t(i)]; };
        buttons.push_back(&b);
    }
    // B0 is a group member and B1 is disabled. The arrow keys must step over B1 and wrap round the
    // ends: from B0, Right reaches B2 and Down wraps back to B0.
    buttons[0]->SetGroupIndex(1);
    buttons[1]->SetEnabled(false);
    before.SetFocus();
    Headless.Pump();
    // Collects each button's KeyFocused flag, in the order of the buttons vector.
    const auto marked = [&] {
        std::vector<bool> m;
        for (TNuvSpeedButton* b : buttons)
            m.push_back(b->KeyFocused());
        return m;
    };

    Headless.PressKey(VK_TAB);
    EXPECT_TRUE(panel.Focused());
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
    Headless.PressKey(VK_RIGHT);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true})) << "the disabled button is passed over";
    Headless.PressKey(VK_DOWN);
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false})) << "round the end";
    Headless.PressKey(VK_LEFT);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(panel.Focused()) << "the arrows never left the panel";
    // Space and Enter both click the marked B2, which gives two clicks.
    Headless.PressKey(VK_SPACE);
    Headless.PressKey(VK_RETURN);
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 2}));
    // Up from B2 skips the disabled B1 and lands on B0. Space then presses it as a group member
    // and clicks it.
    Headless.PressKey(VK_UP);
    Headless.PressKey(VK_SPACE);
    EXPECT_TRUE(buttons[0]->Pressed()) << "a group member is pressed as by its accelerator";
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 2}));

    Headless.PressKey(VK_TAB);
    EXPECT_TRUE(after.Focused());
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false})) << "the mark goes with the focus";
    Headless.PressKey(VK_TAB, ssShift);
    // Shift+Tab returns the focus to the panel, and the mark goes back to B0, the button that held
    // it when the panel last lost the focus.
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false})) << "back at the button marked last";

    // A mouse click on B2 clicks it, but the panel keeps the focus and the mark stays on B0.
    Headless.Click(*buttons[2]);
    MoveAway();
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(panel.Focused());
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false})) << "a click leaves the mark where it is";

    // A marked button that is disabled keeps the mark (a handler may enable it again at once) and
    // is not pressed; the arrows move on from it. A hidden one hands the mark on, and the last
    // one the focus.
    buttons[1]->SetEnabled(true);
    // B0 is now disabled while marked. It keeps the mark, Space does not click it, and Right moves
    // on to B1, which was enabled again just before.
    buttons[0]->SetEnabled(false);
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
    Headless.PressKey(VK_SPACE);
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 3}));
    Headless.PressKey(VK_RIGHT);
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false}));
    // Hiding the marked B1 passes the mark to B2. Hiding B2 then leaves only the disabled B0, so
    // the focus leaves the panel for the next control and no button is marked.
    buttons[1]->SetVisible(false);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    buttons[2]->SetVisible(false);
    EXPECT_TRUE(after.Focused());
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
    // B0 and B2 are put back. B1 stays hidden.
    buttons[0]->SetEnabled(true);
    buttons[2]->SetVisible(true);

    // With every button disabled there is nothing to show the focus on: Tab passes the panel by.
    after.SetFocus();
    // With B1 hidden and B0 and B2 disabled, no button can carry the mark, so Tab goes past the
    // panel in both directions.
    buttons[0]->SetEnabled(false);
    buttons[2]->SetEnabled(false);
    Headless.PressKey(VK_TAB, ssShift);
    EXPECT_TRUE(before.Focused());
    Headless.PressKey(VK_TAB);
    EXPECT_TRUE(after.Focused());
    // The form and the buttons it owns, whose handlers hold a reference to the local clicks
    // vector, are destroyed here, before that vector goes out of scope.
    Form.reset();
}

// The mark is a dotted frame 3 pixels inside the face, inverting every other pixel of its edge
// from the corner; the rest of the button, and the whole button once the mark is gone, is as
// before.
TEST_F(SpeedButtonTest, MarkedButtonShowsAFocusFrameAndNothingElseChanges) {
    auto& panel = MakeComponent<TNuvSimplePanel>(*Form);
    panel.SetBounds(10, 10, 200, 60);
    panel.SetParent(Form.get());
    panel.SetTabStop(true);
    auto& b = MakeComponent<TNuvSpeedButton>(*Form);
    b.SetCaption("Apply");
    b.SetBounds(10, 10, 40, 25);
    b.SetParent(&panel);
    MoveAway();
    Headless.Pump();
    // This is the picture without a mark, taken while the panel does not have the focus.
    const TBitmap unmarked = Snapshot(b);
    panel.SetFocus();
    Headless.Pump();
    ASSERT_TRUE(b.KeyFocused());
    const TBitmap shot = Snapshot(b);
    int differ = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 40; ++x) {
            // The frame's edge runs from 3 to 36 across and from 3 to 21 down in the 40 x 25
            // button. A pixel on it is inverted when its distance from the corner (3, 3) is even:
            // (3, 3) is inverted, (4, 3) is not.
            const bool ring = x >= 3 && x <= 36 && y >= 3 && y <= 21 && (x == 3 || x == 36 || y == 3 || y == 21);
            const bool dot = ring && (x - 3 + y - 3) % 2 == 0;
            // XOR with 0xFFFFFF inverts all three colour channels of the unmarked pixel.
            const TColor want = dot ? unmarked.GetPixel(x, y) ^ 0xFFFFFF : unmarked.GetPixel(x, y);
            if (shot.GetPixel(x, y) != want) ++differ;
        }
    EXPECT_EQ(differ, 0);
    // Moving the focus to an edit removes the mark, and the button's pixels must be exactly the
    // unmarked picture again.
    auto& other = MakeComponent<TEdit>(*Form);
    other.SetBounds(10, 150, 80, 20);
    other.SetParent(Form.get());
    other.SetFocus();
    Headless.Pump();
    EXPECT_FALSE(b.KeyFocused());
    EXPECT_TRUE(SamePixels(Snapshot(b), unmarked));
    Form.reset();
}

// Enabling maps onto the state: disabled and up gives bsDisabledUp, disabled while pressed gives
// bsDisabledDown, and enabled again while pressed gives bsOptionSet. A disabled button raises no
// click.
TEST_F(SpeedButtonTest, EnabledChangeSetsTheState) {
    auto& b = Make("B", {10, 10, 40, 35});
    b.SetEnabled(false);
    EXPECT_EQ(b.State(), bsDisabledUp);
    b.SetEnabled(true);
    EXPECT_EQ(b.State(), bsUp);
    b.SetGroupIndex(1);
    b.SetPressed(true);
    b.SetEnabled(false);
    EXPECT_EQ(b.State(), bsDisabledDown);
    int clicks = 0;
    b.OnClick = [&](TObject*) { ++clicks; };
    Headless.Click(b);
    EXPECT_EQ(clicks, 0) << "a disabled button ignores the mouse";
    b.SetEnabled(true);
    EXPECT_EQ(b.State(), bsOptionSet);
}

// Only outline fonts turn: a bitmap font given to a button with a turned caption straightens the
// caption; the parent's bitmap font is followed in "Arial" and the caption stays turned.
TEST_F(SpeedButtonTest, FontChangeWithATurnedCaption) {
    struct TCase {
        const char* Name;
        bool ParentsFont; // the parent's font changes, else the button's own
        const char* FontName;
        int Angle;
        bool ExpectParentFont;
        int ExpectAngle;
        const char* ExpectName;
    };
    const TCase cases[] = {
        {"own bitmap font straightens", false, "MS Sans Serif", 90, false, 0, "MS Sans Serif"},
        {"parent's bitmap font becomes Arial", true, "MS Sans Serif", 90, true, 90, "Arial"},
        {"own outline font keeps the angle", false, "Courier New", 90, false, 90, "Courier New"},
        {"parent's outline font is followed as it is", true, "Courier New", 180, true, 180, "Courier New"},
        {"an unturned caption takes any font", false, "System", 0, false, 0, "System"},
        {"an unturned caption follows any font", true, "System", 0, true, 0, "System"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& b = Make("B", {10, 10, 60, 35});
        b.SetCaption("Turn");
        b.FontFX().SetAngle(TNuvAngle(c.Angle));
        // Each case starts with the button following the form's font, so the change in either arm
        // goes through the same font rules.
        ASSERT_TRUE(b.ParentFont());
        (c.ParentsFont ? Form->Font() : b.Font()).SetName(c.FontName);
        EXPECT_EQ(b.ParentFont(), c.ExpectParentFont);
        EXPECT_EQ(int(b.FontFX().Angle()), c.ExpectAngle);
        EXPECT_EQ(b.Font().Name(), c.ExpectName);
        // While the button still follows the parent, a later change of the form's font height must
        // reach it too, with the font name as the rules left it.
        if (c.ParentsFont) {
            // Still following: the parent's next change arrives too.
            Form->Font().SetHeight(-20);
            EXPECT_EQ(b.Font().Height(), -20);
            EXPECT_EQ(b.Font().Name(), c.ExpectName);
        }
        delete &b;
        // The form's font is reset, so the next case starts from a default font.
        Form->Font() = TFont();
    }
}

// Without a group nothing is pressed and no double click is raised. The second double click
// presses the grouped button and raises OnDblClick once. The clock is moved on one second between
// the two pairs, so they are not taken as one sequence.
TEST_F(SpeedButtonTest, DoubleClickIsRaisedOnlyWhilePressed) {
    auto& b = Make("B", {10, 10, 40, 35});
    int doubles = 0;
    b.OnDblClick = [&](TObject*) { ++doubles; };
    Headless.DoubleClick(b);
    EXPECT_EQ(doubles, 0);
    b.SetGroupIndex(1);
    Headless.AdvanceTime(1000);
    Headless.DoubleClick(b);
    EXPECT_TRUE(b.Pressed());
    EXPECT_EQ(doubles, 1);
}

// ---- style -------------------------------------------------------------------------------

TEST_F(SpeedButtonTest, StyleChangeRulesAndTheNativeStyle) {
    // Each style sets Transparent and the glyph style, and UnColorMain follows the explorer glyph
    // style. Under native theming Style() reports ubsWin40Ext while ButtonStyle keeps the style
    // that was set, and any style is then transparent.
    auto& b = Make("B", {10, 10, 40, 35});
    EXPECT_EQ(b.ButtonStyle(), ubsWin40);
    EXPECT_FALSE(b.Transparent());
    struct TCase {
        TNuvUserButtonStyle Style;
        bool Transparent;
        TNuvGlyphStyle Glyph;
    };
    const TCase cases[] = {
        {ubsExplorer, true, gsExplorer},        {ubsDelphi, false, gsStandard},
        {ubsOfficeTransp, true, gsStandard},    {ubsNavigator, false, gsExplorer},
        {ubsExplorerColored, true, gsStandard}, {ubsFlatUnColored, false, gsExplorer},
        {ubsWin40, false, gsStandard},
    };
    for (const TCase& c : cases) {
        b.SetButtonStyle(c.Style);
        EXPECT_EQ(b.Transparent(), c.Transparent) << int(c.Style);
        EXPECT_EQ(b.GlyphObject().Style(), c.Glyph) << int(c.Style);
        EXPECT_EQ(b.UnColorMain(), c.Glyph == gsExplorer);
    }
    b.SetButtonStyle(ubsDelphi);
    EXPECT_EQ(b.Style(), ubsDelphi);
    b.SetThemeMode(ttmNative);
    EXPECT_EQ(b.Style(), ubsWin40Ext);
    EXPECT_EQ(b.ButtonStyle(), ubsDelphi);
    b.SetButtonStyle(ubsFlat);
    EXPECT_TRUE(b.Transparent()) << "any style makes a themed button transparent";
}

TEST_F(SpeedButtonTest, PublishedNamesAndTheLegacyStyleNames) {
    auto& b = Make("B", {10, 10, 40, 35});
    struct TCase {
        const char* Property;
        const char* Value;
    };
    // Each published property's text as it reads on a new button: for example a repeat delay of
    // 500 and an interval of 100, and an arrow part 12 wide.
    const TCase defaults[] = {
        {"ThemeMode", "ttmPlatform"},
        {"ThemeGlobalMode", "False"},
        {"ButtonStyle", "ubsWin40"},
        {"AllowAllUp", "False"},
        {"GroupIndex", "0"},
        {"Pressed", "False"},
        {"RepeatedClick", "False"},
        {"RepeatingDelay", "500"},
        {"RepeatingInterval", "100"},
        {"DropDownCombo", "False"},
        {"DropDownComboWidth", "12"},
        {"DropDownIndent", "0"},
        {"DropDownRight", "False"},
        {"NumGlyphs", "1"},
        {"GlyphKind", "gkCustom"},
        {"UseCaption", "True"},
        {"HideHint", "True"},
        {"UseGlobalTimer", "False"},
        {"EnterColorChange", "False"},
        {"EnterColor", "clCaptionText"},
        {"MultiLine", "False"},
        {"UsePngGlyph", "False"},
        {"ImageIndex", "0"},
        {"ListIndex", "0"},
        {"ButtonLayout.Alignment", "agCenter"},
        {"ButtonLayout.AlignText2Glyph", "taRight"},
        {"ButtonLayout.Spacing", "2"},
        {"ButtonLayout.ArrowSize", "3"},
        {"ButtonLayout.ArrowIndent", "3"},
        {"ButtonLayout.ArrowPosition", "apRightText"},
        {"ButtonLayout.Arrow", "False"},
        {"Caption", ""},
        {"AutoSize", "False"},
        {"Enabled", "True"},
    };
    for (const TCase& c : defaults) {
        const TPropInfo* p = GetPropInfo(b, c.Property);
        ASSERT_NE(p, nullptr) << c.Property;
        EXPECT_TRUE(PropHasText(b, *p, c.Value)) << c.Property << " = " << GetPropText(b, *p);
    }
    // The Style property also takes older style names. Each maps to a current ButtonStyle and sets
    // CtlXP as listed: "ubsWinXP", for example, gives ubsWin40 with CtlXP on.
    const TPropInfo* style = GetPropInfo(b, "Style");
    ASSERT_NE(style, nullptr);
    struct TLegacy {
        const char* Name;
        TNuvUserButtonStyle Style;
        bool CtlXP;
    };
    for (const TLegacy c :
         {TLegacy{"ubsDelphi", ubsDelphi, false}, TLegacy{"ubsWinXP", ubsWin40, true},
          TLegacy{"ubsWinXPCombo", ubsCombo, true}, TLegacy{"ubsWinXPTool", ubsExplorer, true}}) {
        // The theme mode is reset before each name, so one name's effect does not carry over into
        // the next.
        b.SetThemeMode(ttmNone);
        ASSERT_TRUE(SetPropText(b, *style, c.Name)) << c.Name;
        EXPECT_EQ(b.ButtonStyle(), c.Style) << c.Name;
        EXPECT_EQ(b.CtlXP(), c.CtlXP) << c.Name;
    }
    std::string error;
    // A name that maps to no style is rejected, and the message goes into error.
    EXPECT_FALSE(SetPropText(b, *style, "ubsNoSuchStyle", &error));
}

// ---- glyph -------------------------------------------------------------------------------

// A strip of n images of side h, image i filled with Colors[i] except its transparent corner.
constexpr TColor StripColors[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0),
                                  RGB(0, 200, 200)};
constexpr TColor Key = RGB(255, 0, 255);

// Builds a strip of n square images in the StripColors order, so n must be at most 5. Only the
// strip's first pixel is set to the key, the corner Glyph takes as transparent.
TBitmap Strip(int n, int h = 16) {
    TBitmap b(n * h, h);
    for (int i = 0; i < n; ++i)
        b.Canvas().FillRect(TRect::FromSize(i * h, 0, h, h), StripColors[i]);
    b.SetPixel(0, 0, Key);
    return b;
}

// The image count is guessed from the strip's shape: 64 x 16 gives 4 and 80 x 16 gives 5. A strip
// of 6 squares, a single square, a width that is not a multiple of the height, or an empty bitmap
// all give 1.
TEST(GlyphTest, NumGlyphsGuessing) {
    struct TCase {
        int W, H, Expected;
    };
    for (const TCase c : {TCase{64, 16, 4}, TCase{96, 16, 1}, TCase{16, 16, 1}, TCase{80, 16, 5},
                          TCase{50, 16, 1}, TCase{0, 0, 1}, TCase{13, 14, 1}}) {
        TNuvGlyph g;
        g.SetGlyph(c.W > 0 ? TBitmap(c.W, c.H) : TBitmap());
        EXPECT_EQ(g.NumGlyphs(), c.Expected) << c.W << "x" << c.H;
    }
    TNuvGlyph g;
    // Set counts are kept between 1 and 5: 0 and -3 become 1, 9 becomes 5, and 3 stays 3.
    for (const auto& [set, got] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{9, 5}, std::pair{3, 3}}) {
        g.SetNumGlyphs(set);
        EXPECT_EQ(g.NumGlyphs(), got);
    }
}

TEST(GlyphTest, StateImages) {
    struct TCase {
        int N;
        TNuvButtonState State;
        int Image; // which image of the strip shows; -1 the made disabled image
    };
    // With 3 images: up, down and checked use image 0, disabled uses 1 and hot uses 2. With 5
    // images, checked uses 3 and down uses 4. With a single image every state shows it except
    // disabled, which gets a made image; with two images, disabled uses image 1.
    const TCase cases[] = {
        {3, bsUp, 0},          {3, bsMouseOver, 2},  {3, bsDisabledUp, 1},   {3, bsDisabledDown, 1},
        {3, bsOptionSet, 0},   {3, bsDown, 0},       {5, bsOptionSet, 3},    {5, bsDown, 4},
        {1, bsUp, 0},          {1, bsMouseOver, 0},  {1, bsOptionSet, 0},    {1, bsDown, 0},
        {1, bsDisabledUp, -1}, {2, bsDisabledUp, 1}, {1, bsDropDownOpen, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.N) + " images, state " + std::to_string(int(c.State)));
        TNuvGlyph g;
        g.SetGlyph(Strip(c.N));
        ASSERT_EQ(g.NumGlyphs(), c.N);
        const TBitmap* image = g.StateBitmap(c.State);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->Width(), 16);
        if (c.Image >= 0) {
            // The pixel (5, 5) is inside the image and away from the keyed corner, so it shows the
            // image's fill.
            EXPECT_EQ(image->GetPixel(5, 5), StripColors[c.Image]);
        } else {
            // Shadow at the shape, highlight where only the shifted copy lands, key elsewhere.
            EXPECT_EQ(image->GetPixel(5, 5), ColorToRGB(clBtnShadow));
            EXPECT_EQ(image->GetPixel(0, 0), Key);
        }
    }
}

TEST(GlyphTest, DisabledImageIsEmbossed) {
    TBitmap shape(4, 3);
    shape.Fill(Key);
    shape.SetPixel(1, 1, clBlack);
    shape.SetPixel(2, 1, clBlack);
    // The shape's pixels (1, 1) and (2, 1) become shadow. The copy shifted by one pixel right and
    // down lands on (2, 2) and (3, 2), which are not shape pixels, so they become highlight. Every
    // other pixel keeps the key.
    const TBitmap d = NuvDisabledGlyph(shape, Key);
    EXPECT_EQ(Art(d, {{Key, '.'}, {clBtnShadow, 's'}, {clBtnHighlight, 'h'}}), Rows("....", //
                                                                                    ".ss.", //
                                                                                    "..hh"));
}

TEST(GlyphTest, FourToneGrey) {
    // Transparent (0, 0); sums 765, 600, 300, 0: average 416.25, b = 216; thresholds 766, 466, 266.
    TBitmap image(5, 1);
    image.SetPixel(0, 0, Key);
    image.SetPixel(1, 0, RGB(255, 255, 255));
    image.SetPixel(2, 0, RGB(200, 200, 200));
    image.SetPixel(3, 0, RGB(100, 100, 100));
    image.SetPixel(4, 0, RGB(0, 0, 0));
    // With b = 216, the sum 765 is not above 766 but is above 466, so white becomes highlight, and
    // 600 does too. The sum 300 lies between 266 and 466 and becomes button shadow, and 0 becomes
    // black.
    const TBitmap grey = NuvFourToneGrey(image);
    EXPECT_EQ(Art(grey, {{Key, '.'}, {clBtnHighlight, 'h'}, {clBtnShadow, 's'}, {clBlack, 'k'}}),
              Rows(".hhsk"))
        << "765 is not above 766: highlight (white is above it)";
    // A picture of nothing but its transparent colour has no average: it comes back as it was.
    TBitmap empty(4, 4);
    empty.Fill(Key);
    EXPECT_TRUE(SamePixels(NuvFourToneGrey(empty), empty));
    // An explorer glyph is grey when up and in colour when hot: one colour of sum 200 is its own
    // average, b = 0, and 200 lies between 50 and 250: button shadow.
    TNuvGlyph g;
    // An explorer-style glyph of a single image: greyed when up, in its own colour when hot or
    // while the drop-down is open.
    g.SetStyle(gsExplorer);
    g.SetGlyph(Strip(1));
    EXPECT_EQ(g.StateBitmap(bsUp)->GetPixel(5, 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(g.StateBitmap(bsMouseOver)->GetPixel(5, 5), StripColors[0]);
    EXPECT_EQ(g.StateBitmap(bsDropDownOpen)->GetPixel(5, 5), StripColors[0]);
}

// StateBitmap returns the same cached image for the same state, and two states give two cached
// images. Changing the count or the style empties the cache.
TEST(GlyphTest, ImagesAreCachedUntilTheGlyphChanges) {
    TNuvGlyph g;
    g.SetGlyph(Strip(2));
    const TBitmap* up = g.StateBitmap(bsUp);
    EXPECT_EQ(g.StateBitmap(bsUp), up);
    (void)g.StateBitmap(bsDisabledUp);
    EXPECT_EQ(g.CachedImages(), 2);
    g.SetNumGlyphs(1);
    EXPECT_EQ(g.CachedImages(), 0);
    (void)g.StateBitmap(bsUp);
    g.SetStyle(gsExplorer);
    EXPECT_EQ(g.CachedImages(), 0);
    // A strip narrower than its count has no images at all.
    TNuvGlyph narrow;
    narrow.SetGlyph(TBitmap(3, 16));
    narrow.SetNumGlyphs(5);
    EXPECT_EQ(narrow.StateBitmap(bsUp), nullptr);
    EXPECT_EQ(TNuvGlyph().StateBitmap(bsUp), nullptr);
}

// Each glyph source replaces the one before. A built-in kind loads its picture. SetGlyph sets the
// kind back to gkCustom and guesses 4 images from the 64 x 16 strip. An image list empties Glyph
// and provides the master itself. Choosing a built-in kind again drops the list.
TEST_F(SpeedButtonTest, GlyphSourcesReplaceEachOther) {
    auto& b = Make("B", {10, 10, 40, 35});
    b.SetGlyphKind(gkFolder);
    ASSERT_FALSE(b.GlyphObject().Master().Empty());
    EXPECT_EQ(b.GlyphObject().Master().Width(), NuvBuiltInGlyphWidth);
    TBitmap folder;
    ASSERT_TRUE(NuvBuiltInGlyph(gkFolder, folder));
    EXPECT_TRUE(SamePixels(b.GlyphObject().Master(), folder));

    b.SetGlyph(Strip(4));
    EXPECT_EQ(b.GlyphKind(), gkCustom);
    EXPECT_EQ(b.NumGlyphs(), 4);

    TCustomImageList list(16, 16);
    list.Add(Strip(1));
    b.SetImageList(&list);
    EXPECT_TRUE(b.Glyph().Empty());
    EXPECT_EQ(b.GlyphObject().Master().Width(), 16);
    EXPECT_EQ(b.NumGlyphs(), 1);

    b.SetGlyphKind(gkSearch);
    EXPECT_EQ(b.ImageList(), nullptr);
    b.SetImageList(nullptr);
}

// Under native theming, a pressed group member is drawn as the pressed push-button part over the
// form's colour, and as the disabled push-button part once it is disabled. The caption is off, so
// the part alone fills the button.
TEST_F(SpeedButtonTest, ThemedPressedFaceIsThePushButtonDetail) {
    auto& b = Make("B", {10, 10, 60, 35});
    b.SetThemeMode(ttmNative);
    b.SetButtonStyle(ubsWin40Ext);
    b.SetGroupIndex(1);
    b.SetPressed(true);
    b.SetUseCaption(false);
    Headless.Pump();
    TBitmap expected(b.Width(), b.Height());
    expected.Fill(ColorToRGB(Form->Color()));
    NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), tbPushButtonPressed, expected.BoundsRect(),
                                   nullptr);
    EXPECT_TRUE(SamePixels(Snapshot(b), expected));
    // Disabled while checked shows the disabled detail.
    b.SetEnabled(false);
    Headless.Pump();
    expected.Fill(ColorToRGB(Form->Color()));
    NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), tbPushButtonDisabled, expected.BoundsRect(),
                                   nullptr);
    EXPECT_TRUE(SamePixels(Snapshot(b), expected));
}

// ---- script ------------------------------------------------------------------------------

TEST_F(SpeedButtonTest, ScriptHoldsAndClicksAButtonByName) {
    auto& b = Make("Repeater", {10, 10, 60, 35});
    b.SetCaption("More");
    int clicks = 0;
    b.OnClick = [&](TObject*) { ++clicks; };
    // The runner drives the same headless backend. It finds the button by its name, Repeater, and
    // reports failure through Ok and Message.
    TScriptRunner runner(Headless);
    // Without a group, holding the button never leaves it Pressed. After GroupIndex 2 is set, a
    // click presses it.
    const TScriptResult r = runner.Run(R"(
set Repeater RepeatedClick True
down Repeater
expect Repeater Pressed False
wait 650
up Repeater
set Repeater GroupIndex 2
click Repeater
expect Repeater Pressed True
)");
    EXPECT_TRUE(r.Ok) << r.Message;
    // Held 650 ms: at press, at 500 and at 600 ms; the grouped click once, at its press.
    EXPECT_EQ(clicks, 4);
}

} // namespace
