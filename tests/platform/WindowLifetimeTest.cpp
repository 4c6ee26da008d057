/*
 * Exercises the lifetime of controls, forms and their windows on the headless window system:
 * re-creating a window, a control or form freeing itself from its own handler, the application's
 * form list and main form, modal loops, and teardown without painting. Work queued with
 * Headless.Queue runs inside whichever message loop is running, so tests can act from within Run
 * or ShowModal. TComponentRef observes whether a component is still alive after it may have been
 * freed.
 */
#include "WindowTestSupport.h"

#include "platform/windows/Window.h"

TEST_F(HeadlessTest, RecreateWndKeepsTheControlsStateAndDropsTheWindowsOwn) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    TMessageLog log;
    auto& w =
        MakeComponent<TColorControl>(*form, form.get(), "W", TRect::FromSize(10, 10, 120, 100), clRed, &log);
    w.SetCaption("Hello");
    w.SetTabStop(true);
    // Only WM_TIMER is watched, so the empty log checked later means no timer message reached w.
    w.Watched = {WM_TIMER};
    auto& x = MakeComponent<TColorControl>(*form, &w, "X", TRect::FromSize(5, 5, 20, 20), clYellow);
    auto& g = MakeComponent<TColorGraphic>(*form, &w, "G", TRect::FromSize(50, 5, 20, 20), clBlue);
    w.SetFocus();
    Headless.Pump();
    const HWND oldW = w.Handle(), oldX = x.Handle();
    // The timer is set on the old handle; advancing time past its 100 ms interval gives it the
    // chance to fire had it followed the window.
    SetTimer(oldW, 1, 100);

    w.RecreateWnd();
    Headless.AdvanceTime(300);

    EXPECT_NE(w.Handle(), oldW);
    EXPECT_FALSE(IsWindow(oldW));
    // The child's window is destroyed along with its parent's and made again under the new one.
    EXPECT_FALSE(IsWindow(oldX));
    EXPECT_EQ(WindowSystem().GetParent(x.Handle()), w.Handle());
    EXPECT_EQ(WindowSystem().GetWindowText(w.Handle()), "Hello");
    EXPECT_EQ(w.BoundsRect(), TRect::FromSize(10, 10, 120, 100));
    EXPECT_TRUE(w.Focused()) << "the focus comes back to the new window";
    EXPECT_TRUE(w.TabStop());
    EXPECT_EQ(log.Take(), std::vector<std::string>{}) << "the timer belonged to the old window";
    EXPECT_EQ(PixelAt(Headless, x, {0, 0}), ColorToRGB(clYellow));
    EXPECT_EQ(PixelAt(Headless, g, {0, 0}), ColorToRGB(clBlue));
    EXPECT_EQ(PixelAt(Headless, w, {100, 90}), ColorToRGB(clRed));
}

TEST_F(HeadlessTest, AControlMayFreeItselfOrItsFormFromItsOwnHandlers) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    auto& g = MakeComponent<TColorGraphic>(*form, form.get(), "G", TRect::FromSize(10, 10, 40, 40), clBlue);
    auto& w = MakeComponent<TColorControl>(*form, form.get(), "W", TRect::FromSize(60, 10, 40, 40), clRed);
    TComponentRef<TControl> gRef(&g), wRef(&w);
    // g frees itself on the click, and w already on the mouse press, so the rest of w's click is
    // handled after w is gone.
    g.OnClick = [](TObject* sender) { static_cast<TComponent*>(sender)->Free(); };
    w.OnMouseDown = [](TObject* sender, TMouseButton, TShiftState, int, int) {
        static_cast<TComponent*>(sender)->Free();
    };
    Headless.Click(g);
    Headless.Click(w);
    EXPECT_FALSE(gRef.Alive());
    EXPECT_FALSE(wRef.Alive());
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(PixelAt(Headless, *form, {20, 20}), ColorToRGB(clWhite))
        << "the form repainted where they were";

    // A form that frees itself on close goes once the message that closed it is handled.
    auto* second = new TForm(nullptr);
    second->SetBounds(400, 100, 100, 100);
    second->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    second->Show();
    TComponentRef<TForm> secondRef(second);
    const int forms = Screen().FormCount();
    // Close with caFree does not free at once: the form is still alive here and goes during the
    // next Pump.
    second->Close();
    EXPECT_TRUE(secondRef.Alive());
    Headless.Pump();
    EXPECT_FALSE(secondRef.Alive());
    EXPECT_EQ(Screen().FormCount(), forms - 1);
}

TEST_F(HeadlessTest, FormsAreListedInCreationOrderAndClosingTheMainFormEndsTheRun) {
    TApplication& app = Application();
    app.ResetTerminated();
    std::vector<std::string> created;
    // The first form created becomes the main form, and Screen lists forms in creation order.
    auto& main = app.CreateForm<TForm>();
    auto& other = app.CreateForm<TForm>();
    main.SetName("Main");
    other.SetName("Other");
    for (TCustomForm* f : Screen().Forms())
        created.push_back(f->Name());
    EXPECT_EQ(created, (std::vector<std::string>{"Main", "Other"}));
    EXPECT_EQ(app.MainForm(), &main);
    // These steps run inside Run's loop: closing the other form only hides it, and closing the
    // main form ends the run, so the third step is still queued when Run returns.
    Headless.Queue([&] { other.Close(); });
    Headless.Queue([&] {
        EXPECT_FALSE(other.Visible()) << "closing another form hides it";
        main.Close();
    });
    Headless.Queue([] { ADD_FAILURE() << "the run should have ended"; });
    app.Run();
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(main.Visible()) << "Run showed the main form";
    EXPECT_EQ(Headless.QueuedCount(), 1u);
    // The left-over step and the terminated flag are cleared so later tests get a fresh
    // application; freeing the main form also clears MainForm.
    Headless.ClearQueue();
    app.ResetTerminated();
    other.Free();
    main.Free();
    EXPECT_EQ(app.MainForm(), nullptr);
}

TEST_F(HeadlessTest, AModalFormDisablesTheOthersUntilItHasAResult) {
    auto owner = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    TForm dialog(nullptr);
    dialog.SetBounds(150, 150, 100, 80);
    auto& ok = MakeComponent<TColorControl>(dialog, &dialog, "Ok", TRect::FromSize(10, 10, 40, 20), clLime);
    ok.OnClick = [&](TObject*) { dialog.SetModalResult(mrOk); };
    bool ownerDisabled = false;
    int ownerPresses = 0;
    owner->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ownerPresses; };
    // This runs inside the modal loop. The owner is disabled, so the press on it is swallowed, and
    // the click on Ok sets mrOk, which ends the loop.
    Headless.Queue([&] {
        ownerDisabled = !IsWindowEnabled(owner->Handle());
        Headless.Click(*owner, TPoint{10, 10}); // outside the dialog: swallowed
        Headless.Click(ok);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(ownerPresses, 0);
    // Once the modal loop has ended, the owner is enabled again, takes clicks and is active, and
    // the dialog is hidden.
    Headless.Click(*owner, TPoint{10, 10});
    EXPECT_EQ(ownerPresses, 1);
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(owner->Active());
    EXPECT_EQ(dialog.ShowModal(), mrCancel) << "without more input a headless modal loop gives up";
    dialog.Show();
    EXPECT_THROW(dialog.ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
    dialog.Hide();
}

TEST_F(HeadlessTest, NothingPaintsWhileItsFormIsDestroyed) {
    // Controls that paint at once when focus or the mouse leaves them: while their form goes,
    // focus and capture are taken from them, and what a paint would read is going too.
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    TMessageLog log;
    // Made first, so freed last: it is still there while the others go.
    auto& windowless =
        MakeComponent<TColorGraphic>(*form, form.get(), "Windowless", TRect::FromSize(110, 10, 40, 40), clGreen, &log);
    auto& focused =
        MakeComponent<TColorControl>(*form, form.get(), "Focused", TRect::FromSize(10, 10, 40, 40), clRed, &log);
    auto& captured =
        MakeComponent<TColorControl>(*form, form.get(), "Captured", TRect::FromSize(60, 10, 40, 40), clBlue, &log);
    focused.Watched = captured.Watched = {WM_PAINT};
    // The replacement chains to the saved WindowProc first. On losing focus it repaints itself and
    // the windowless control and draws on its canvas at once; the component reference skips the
    // windowless control once it has gone.
    focused.WindowProc = [&focused, windowless = TComponentRef<TControl>(&windowless),
                          inherited = focused.WindowProc](TMessage& m) {
        inherited(m);
        if (m.Msg != WM_KILLFOCUS) return;
        focused.Repaint();
        if (windowless) windowless->Repaint();
        focused.Canvas().FillRect(TRect(0, 0, 5, 5), clBlack);
    };
    captured.WindowProc = [&captured, inherited = captured.WindowProc](TMessage& m) {
        inherited(m);
        if (m.Msg == WM_CAPTURECHANGED) captured.Repaint();
    };
    focused.SetFocus();
    SetCapture(captured.Handle());
    Headless.Pump();
    // Discards what setup and the focus and capture changes logged, so only teardown's messages
    // remain.
    log.Take();

    // Destroying the form takes focus and capture from the two controls, which runs the handlers
    // above; none of them may paint.
    form.reset();

    EXPECT_EQ(log.Take(), std::vector<std::string>{}) << "a focus or capture change during the teardown painted";
}
