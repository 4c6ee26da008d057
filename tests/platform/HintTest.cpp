/*
 * Tests how the application asks a control about its hint through CM_HINTSHOW. A test control
 * hands that message to a std::function, and a fixture puts the control on a form that shows
 * hints. Tests move the pointer and advance the headless clock by the application's pause values.
 * They then check what the control was asked and which caption the hint window shows. The
 * application object is shared, so TearDown clears its hint handler and any hint left showing.
 */
#include "WindowTestSupport.h"

#include "platform/forms/HintWindow.h"

namespace {

// A control that answers CM_HINTSHOW through a handler the test sets.
class THintSupplier : public TColorControl {
public:
    using TColorControl::TColorControl;
    std::function<LRESULT(THintInfo&)> OnHintShow;

protected:
    // For CM_HINTSHOW, LParam holds the THintInfo being built. The handler may edit it, and its
    // return value becomes the message result, where a nonzero one refuses the hint as the refusal
    // case shows. Without a handler the message goes to the base control.
    void WndProc(TMessage& m) override {
        if (m.Msg == CM_HINTSHOW && OnHintShow) {
            m.Result = OnHintShow(*reinterpret_cast<THintInfo*>(m.LParam));
            return;
        }
        TColorControl::WndProc(m);
    }
};

class HintForm : public HeadlessTest {
protected:
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(100, 100, 300, 100));
        Form->SetShowHint(true);
        // Tip covers 10..110 by 10..50 of the form. Only the part of its hint before '|' is
        // offered as the hint text.
        Tip =
            &MakeComponent<THintSupplier>(*Form, Form.get(), "Tip", TRect::FromSize(10, 10, 100, 40), clRed);
        Tip->SetHint("Own|long text");
    }
    void TearDown() override {
        App.OnShowHint = nullptr;
        App.CancelHint();
    }
    // Shows "(none)" when no hint is up, so an empty caption and no hint differ in failure
    // messages.
    std::string Showing() const { return App.HintShowing() ? App.HintWindow()->Caption() : "(none)"; }

    TApplication& App = Application();
    std::unique_ptr<TForm> Form;
    THintSupplier* Tip = nullptr;
};

} // namespace

TEST_F(HintForm, TheControlIsAskedWhenItsHintShowsAndMayChangeItsTextPlaceAndTimeout) {
    THintInfo seen;
    Tip->OnHintShow = [&](THintInfo& info) {
        seen = info;
        info.HintStr =
            "Supplied at (" + std::to_string(info.CursorPos.X) + "," + std::to_string(info.CursorPos.Y) + ")";
        info.HintPos = {5, 6};
        info.HideTimeout = 300;
        return LRESULT(0);
    };
    Headless.MouseMove(*Tip, TPoint{7, 8});
    Headless.AdvanceTime(App.HintPause);
    const TPoint cursor = THeadlessDesktop::ScreenPoint(*Tip, TPoint{7, 8});
    EXPECT_EQ(seen.HintControl, Tip);
    EXPECT_EQ(seen.HintStr, "Own") << "the short part of the control's hint";
    EXPECT_EQ(seen.CursorPos, (TPoint{7, 8}));
    EXPECT_EQ(seen.CursorRect, Tip->ClientRect());
    // By default the hint is placed 20 pixels below the cursor's screen point.
    EXPECT_EQ(seen.HintPos, (TPoint{cursor.X, cursor.Y + 20}));
    EXPECT_EQ(seen.HideTimeout, int(App.HintHidePause));
    EXPECT_EQ(seen.ReshowTimeout, 0);
    ASSERT_EQ(Showing(), "Supplied at (7,8)");
    EXPECT_EQ(App.HintWindow()->BoundsRect().TopLeft(), (TPoint{5, 6}));
    // The handler's 300 replaces HintHidePause: the hint still shows at 299 and is gone at 300.
    Headless.AdvanceTime(299);
    EXPECT_TRUE(App.HintShowing());
    Headless.AdvanceTime(1);
    EXPECT_FALSE(App.HintShowing());
}

TEST_F(HintForm, ARefusalOrAnEmptyTextShowsNothing) {
    struct Case {
        const char* name;
        LRESULT result;
        const char* text;
        bool veto;
    } cases[] = {
        {"refused by the control", 1, "text", false},
        {"emptied by the control", 0, "", false},
        {"refused by the application", 0, "text", true},
    };
    for (const Case& c : cases) {
        // Each case sets both the control's answer and the application's veto, so exactly one of
        // them refuses.
        Tip->OnHintShow = [&](THintInfo& info) {
            info.HintStr = c.text;
            return c.result;
        };
        App.OnShowHint = [&](std::string&, bool& canShow, THintInfo&) {
            if (c.veto) canShow = false;
        };
        // Clearing the hint and passing over the bare form first makes each case enter Tip afresh.
        App.CancelHint();
        Headless.MouseMove(*Form, TPoint{250, 90});
        Headless.MouseMove(*Tip, TPoint{5, 5});
        Headless.AdvanceTime(App.HintPause);
        EXPECT_EQ(Showing(), "(none)") << c.name;
    }
}

// Parts of one control with hints of their own: leaving the part re-asks after the short pause.
TEST_F(HintForm, LeavingTheCursorRectAsksAgainAndAReshowTimeoutRefreshes) {
    int asked = 0;
    Tip->OnHintShow = [&](THintInfo& info) {
        ++asked;
        const bool left = info.CursorPos.X < 50;
        // Tip is split into halves with hints of their own. The cursor rect tells the application
        // where the current hint stays valid.
        info.CursorRect = left ? TRect(0, 0, 50, 40) : TRect(50, 0, 100, 40);
        info.HintStr = (left ? "left " : "right ") + std::to_string(asked);
        if (!left) info.ReshowTimeout = 1000;
        return LRESULT(0);
    };
    Headless.MouseMove(*Tip, TPoint{10, 10});
    Headless.AdvanceTime(App.HintPause);
    EXPECT_EQ(Showing(), "left 1");
    Headless.MouseMove(*Tip, TPoint{40, 30}); // same part: nothing happens
    Headless.AdvanceTime(App.HintShortPause);
    EXPECT_EQ(Showing(), "left 1");
    // Crossing into the other half hides the hint at once. It comes back after only
    // HintShortPause, as "right 2".
    Headless.MouseMove(*Tip, TPoint{60, 10});
    EXPECT_EQ(Showing(), "(none)");
    Headless.AdvanceTime(App.HintShortPause);
    EXPECT_EQ(Showing(), "right 2");
    // The right half's ReshowTimeout of 1000 makes the control be asked again, as "right 3".
    Headless.AdvanceTime(1000);
    EXPECT_EQ(Showing(), "right 3");
}

// The hint control is the nearest that shows hints; its text the nearest there is up the tree.
TEST_F(HintForm, AControlWithoutTextOfItsOwnShowsItsParentsAndCanSupplyOne) {
    // Child has no hint text of its own but still answers CM_HINTSHOW.
    auto& child =
        MakeComponent<THintSupplier>(*Form, Form.get(), "Child", TRect::FromSize(150, 10, 50, 40), clBlue);
    Form->SetHint("From the form");
    THintInfo seen;
    child.OnHintShow = [&](THintInfo& info) {
        seen = info;
        return LRESULT(0);
    };
    Headless.MouseMove(child, TPoint{5, 5});
    Headless.AdvanceTime(App.HintPause);
    EXPECT_EQ(seen.HintControl, &child);
    EXPECT_EQ(Showing(), "From the form");
    child.OnHintShow = [](THintInfo& info) {
        info.HintStr = "Mine after all";
        return LRESULT(0);
    };
    Form->SetHint("");
    // Passing over Tip first makes the pointer enter the child anew, so it is asked again.
    Headless.MouseMove(*Tip, TPoint{5, 5});
    Headless.MouseMove(child, TPoint{5, 5});
    Headless.AdvanceTime(App.HintPause);
    EXPECT_EQ(Showing(), "Mine after all");
}
