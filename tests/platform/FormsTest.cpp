// Forms on the desktop: who a modal form belongs to, where a form centred on its owner goes, the
// size limits the real window keeps to, and a press on a form a modal one blocks.

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// While modal, a form belongs to the form that was active when it started: the backend hears of
// the owner and the modal state before the window shows, and of neither once it is done.
TEST_F(HeadlessTest, AModalFormBelongsToTheActiveFormUntilItIsDone) {
    auto main = ShowForm(Headless, TRect::FromSize(20, 20, 300, 200), clWhite, "Main");
    auto other = ShowForm(Headless, TRect::FromSize(500, 400, 300, 200), clWhite, "Other");
    ASSERT_EQ(Screen().ActiveForm(), other.get());
    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 100, 80);
    TForm inner(nullptr);
    inner.SetBounds(0, 0, 60, 40);
    bool checked = false;
    Headless.Queue([&] {
        EXPECT_EQ(dialog.OwnerForm(), other.get());
        EXPECT_EQ(Headless.NativeOwner(dialog.Handle()), other->Handle());
        EXPECT_TRUE(Headless.NativeModal(dialog.Handle()));
        EXPECT_EQ(Headless.NativeOwner(other->Handle()), 0u) << "the owner itself belongs to no one";
        EXPECT_FALSE(Headless.NativeModal(other->Handle()));
        // A modal form opened from the modal one belongs to it.
        Headless.Queue([&] {
            EXPECT_EQ(Headless.NativeOwner(inner.Handle()), dialog.Handle());
            EXPECT_TRUE(Headless.NativeModal(inner.Handle()));
            inner.SetModalResult(mrOk);
        });
        EXPECT_EQ(inner.ShowModal(), mrOk);
        checked = true;
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.OwnerForm(), nullptr);
    EXPECT_EQ(Headless.NativeOwner(dialog.Handle()), 0u);
    EXPECT_FALSE(Headless.NativeModal(dialog.Handle()));

    // The form active when it starts owns it, unless a popup parent was set by hand.
    WindowSystem().SetActiveWindow(main->Handle());
    ASSERT_EQ(Screen().ActiveForm(), main.get());
    for (TCustomForm* popupParent :
         {static_cast<TCustomForm*>(nullptr), static_cast<TCustomForm*>(other.get())}) {
        SCOPED_TRACE(popupParent ? "popup parent" : "active form");
        dialog.SetPopupParent(popupParent);
        const HWND expected = popupParent ? other->Handle() : main->Handle();
        Headless.Queue([&] {
            EXPECT_EQ(Headless.NativeOwner(dialog.Handle()), expected);
            dialog.SetModalResult(mrCancel);
        });
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
        EXPECT_EQ(Screen().ActiveForm(), main.get()) << "the form it came from is active again";
    }
    EXPECT_EQ(Headless.NativeOwner(dialog.Handle()), other->Handle()) << "the popup parent stays the owner";
    EXPECT_FALSE(Headless.NativeModal(dialog.Handle()));
    EXPECT_THROW(dialog.SetPopupParent(&dialog), EInvalidOperation);
}

// A form centred on its owner sits in the middle of the owner's rectangle, moved back inside the
// work area (1280 x 1024 here) where the owner is near its edge; without an owner it takes the
// middle of the screen.
TEST_F(HeadlessTest, AFormCentredOnItsOwnerStaysOnTheScreen) {
    struct TCase {
        const char* Name;
        TRect Owner; // empty: no owner
        TRect Expected;
    };
    const TCase cases[] = {
        // (100 + (400 - 200) / 2, 50 + (300 - 100) / 2)
        {"inside", TRect::FromSize(100, 50, 400, 300), TRect::FromSize(200, 150, 200, 100)},
        // odd room rounds towards the owner's left and top: (10 + 101 / 2, 10 + 51 / 2)
        {"odd", TRect::FromSize(10, 10, 301, 151), TRect::FromSize(60, 35, 200, 100)},
        // the middle would be at (-200, -60): kept at the screen's corner
        {"top left", TRect::FromSize(-200, -100, 200, 180), TRect::FromSize(0, 0, 200, 100)},
        // the middle would end at (1330, 1050): kept inside the right and bottom edges
        {"bottom right", TRect::FromSize(1130, 950, 300, 150), TRect::FromSize(1080, 924, 200, 100)},
        // (1280 - 200) / 2, (1024 - 100) / 2
        {"no owner", TRect(), TRect::FromSize(540, 462, 200, 100)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TForm> owner;
        if (!c.Owner.IsEmpty()) owner = ShowForm(Headless, c.Owner);
        TForm dialog(nullptr);
        dialog.SetPosition(poOwnerFormCenter);
        dialog.SetBounds(7, 7, 200, 100);
        TRect shown;
        Headless.Queue([&] {
            shown = dialog.BoundsRect();
            dialog.SetModalResult(mrOk);
        });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        EXPECT_EQ(shown, c.Expected);
        EXPECT_EQ(Headless.NativeBounds(dialog.Handle()), c.Expected);
    }
}

// A form shown without being modal and centred on its owner takes the form that was active.
TEST_F(HeadlessTest, AModelessFormCentredOnItsOwnerTakesTheActiveForm) {
    auto main = ShowForm(Headless, TRect::FromSize(0, 0, 100, 100), clWhite, "Main");
    auto active = ShowForm(Headless, TRect::FromSize(600, 500, 300, 200), clWhite, "Active");
    TForm tool(nullptr);
    tool.SetPosition(poOwnerFormCenter);
    tool.SetBounds(0, 0, 100, 50);
    tool.Show();
    EXPECT_EQ(tool.BoundsRect(), TRect::FromSize(700, 575, 100, 50));
    EXPECT_EQ(Headless.NativeOwner(tool.Handle()), 0u) << "a modeless form belongs to no one unless told";
    tool.Hide();
}

// The form's constraints reach its real window when the window is made and whenever they change,
// so that a window manager keeps to them.
TEST_F(HeadlessTest, TheConstraintsOfAFormReachItsRealWindow) {
    TForm form(nullptr);
    form.SetBounds(10, 10, 500, 400);
    form.Constraints().SetMinWidth(300);
    form.Constraints().SetMinHeight(200);
    form.Show();
    EXPECT_EQ(Headless.NativeMinSize(form.Handle()), (TPoint{300, 200}));
    EXPECT_EQ(Headless.NativeMaxSize(form.Handle()), (TPoint{0, 0}));
    form.Constraints().SetMaxWidth(800);
    EXPECT_EQ(Headless.NativeMaxSize(form.Handle()), (TPoint{800, 0}));
    form.Constraints().SetMinWidth(600);
    EXPECT_EQ(Headless.NativeMinSize(form.Handle()), (TPoint{600, 200}));
    EXPECT_EQ(Headless.NativeBounds(form.Handle()), TRect::FromSize(10, 10, 600, 400))
        << "the window grew to the new minimum";
    // A window made anew (a new border style) is told again.
    form.SetBorderStyle(bsSingle);
    EXPECT_EQ(Headless.NativeMinSize(form.Handle()), (TPoint{600, 200}));
    EXPECT_EQ(Headless.NativeMaxSize(form.Handle()), (TPoint{800, 0}));
    form.Hide();
}

// A press on a form that a modal form blocks does not reach it; the innermost modal form comes
// to the top, becomes the active one and draws the user's eye. Any form it blocks, not only its
// owner, does so.
TEST_F(HeadlessTest, APressOnABlockedFormBringsItsModalFormForward) {
    auto owner = ShowForm(Headless, TRect::FromSize(100, 100, 400, 300));
    int ownerPresses = 0;
    owner->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ownerPresses; };
    auto other = ShowForm(Headless, TRect::FromSize(700, 100, 200, 200), clWhite, "Other");
    owner->SetFocus();
    Headless.Pump();
    TForm dialog(nullptr);
    dialog.SetBounds(150, 150, 100, 80);
    TForm inner(nullptr);
    inner.SetBounds(160, 160, 60, 40);
    const TPoint onOwner{450, 350}; // outside both modal forms
    Headless.Queue([&] {
        auto topmost = [] { return WindowSystem().TopLevelWindows().back(); };
        // Something else comes over the dialog, as on a desktop; then the owner is clicked.
        other->BringToFront();
        ASSERT_EQ(topmost(), other->Handle());
        Headless.Click(onOwner);
        EXPECT_EQ(ownerPresses, 0);
        EXPECT_EQ(Headless.AlertCount(dialog.Handle()), 1);
        EXPECT_EQ(topmost(), dialog.Handle());
        EXPECT_TRUE(dialog.Active());
        // With a second modal form over the first, a press on any blocked form brings the second.
        Headless.Queue([&] {
            for (TPoint at : {onOwner, TPoint{240, 220}, TPoint{800, 200}}) {
                other->BringToFront();
                Headless.Click(at, mbRight);
            }
            EXPECT_EQ(Headless.AlertCount(inner.Handle()), 3);
            EXPECT_EQ(Headless.AlertCount(dialog.Handle()), 1);
            EXPECT_EQ(topmost(), inner.Handle());
            inner.SetModalResult(mrOk);
        });
        EXPECT_EQ(inner.ShowModal(), mrOk);
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    Headless.Click(onOwner);
    EXPECT_EQ(ownerPresses, 1) << "once the modal form is done the owner takes presses again";
    EXPECT_EQ(Headless.AlertCount(dialog.Handle()), 1);
}
