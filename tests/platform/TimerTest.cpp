/*
 * Drives timers on the headless desktop, where time moves only through AdvanceTime and
 * GetTickCount follows it, so exact firing times can be asserted. Window timers are checked
 * through WM_TIMER and through callbacks, including their order, re-arming and removal with their
 * window. The TTimer component, caret blinking and hint timing are checked on the same virtual
 * clock.
 */
#include "WindowTestSupport.h"

#include "platform/forms/HintWindow.h"
#include "platform/windows/Timers.h"

TEST_F(HeadlessTest, ATimerFiresAtItsVirtualTimesAndARepeatCanChangeItsInterval) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 50, 50));
    const std::uint64_t start = GetTickCount();
    std::vector<std::uint64_t> fired;
    // The auto-repeat pattern: the first tick after 500 ms, then every 100 ms.
    form->WindowProc = [&, base = form->WindowProc](TMessage& m) {
        if (m.Msg == WM_TIMER && m.WParam == 7) {
            fired.push_back(GetTickCount() - start);
            // Calling SetTimer again on the same id re-arms it: after the first tick at 500 the
            // next ones come at 600, 700 and 800. The fourth tick kills it.
            if (fired.size() == 1) SetTimer(form->Handle(), 7, 100);
            if (fired.size() == 4) KillTimer(form->Handle(), 7);
            return;
        }
        base(m);
    };
    SetTimer(form->Handle(), 7, 500);
    Headless.AdvanceTime(499);
    EXPECT_TRUE(fired.empty());
    Headless.AdvanceTime(1);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{500});
    Headless.AdvanceTime(1000);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{500, 600, 700, 800})) << "killed by its fourth tick";
    // The clock has moved 499 + 1 + 1000 = 1500 ms, so no tick went missing or slipped its time.
    EXPECT_EQ(GetTickCount() - start, 1500u);
}

TEST_F(HeadlessTest, DueTimersFireInOrderOfDueTimeThenOfSettingAndDieWithTheirWindow) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 50, 50));
    std::vector<std::string> fired;
    auto note = [&](std::string name) {
        return [&fired, name](HWND, UINT_PTR) {
            fired.push_back(name + "@" + std::to_string(GetTickCount() % 1000));
        };
    };
    // Moving to the next whole second makes the times noted modulo 1000 start from 0.
    Headless.AdvanceTime(1000 - GetTickCount() % 1000); // a round start makes the times readable
    SetTimer(form->Handle(), 1, 300, note("a"));
    SetTimer(form->Handle(), 2, 200, note("b"));
    // A timer with no window gets its id from SetTimer, and KillTimer needs that id later.
    const UINT_PTR c = SetTimer(0, 0, 300, note("c"));
    Headless.AdvanceTime(650);
    EXPECT_EQ(fired,
              (std::vector<std::string>{"b@200", "a@300", "c@300", "b@400", "a@600", "c@600", "b@600"}))
        << "at 600 the timers go in the order they were last set";
    fired.clear();
    const std::size_t before = WindowSystem().Timers().Count();
    form.reset();
    // Destroying the form removes its two timers a and b, and the window-less c keeps running.
    EXPECT_EQ(WindowSystem().Timers().Count(), before - 2)
        << "the window's timers went with it; c is window-less";
    Headless.AdvanceTime(300);
    // c last fired at 600, so the 300 ms that move the clock to 950 give one tick, at 900.
    EXPECT_EQ(fired, std::vector<std::string>{"c@900"});
    EXPECT_TRUE(KillTimer(0, c));
}

// Interval 250 gives no ticks while no handler is set, four per second once one is set, and none
// while disabled. A handler that frees its timer runs once, and the timer leaves its owner.
TEST_F(HeadlessTest, TheTimerComponentRunsOnlyEnabledWithAHandlerAndMayFreeItselfInIt) {
    TComponent owner(nullptr);
    auto& timer = MakeComponent<TTimer>(owner);
    timer.SetInterval(250);
    int ticks = 0;
    Headless.AdvanceTime(1000);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    Headless.AdvanceTime(1000);
    EXPECT_EQ(ticks, 4);
    timer.SetEnabled(false);
    Headless.AdvanceTime(1000);
    EXPECT_EQ(ticks, 4);
    timer.SetEnabled(true);
    timer.SetOnTimer([&](TObject* sender) {
        ++ticks;
        static_cast<TTimer*>(sender)->Free();
    });
    Headless.AdvanceTime(1000);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(HeadlessTest, TheCaretBlinksAtItsOwnBlinkTimeOverTheFrameAndChangesNoSystemSetting) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 60, 40));
    const HWND h = form->Handle();
    // The caret's blink time starts at 530 ms, and SetCaretBlinkTime fails while no caret exists.
    const unsigned system = GetCaretBlinkTime();
    EXPECT_EQ(system, 530u);
    EXPECT_FALSE(SetCaretBlinkTime(100)) << "no caret, nothing to change";
    ASSERT_TRUE(CreateCaret(h, nullptr, 2, 10));
    SetCaretPos(5, 5);
    ShowCaret(h);
    auto frame = [&] { return Headless.Frame(h); };
    // The 2x10 caret inverts the white surface, so it covers (5,5) to (6,14) in the composed
    // frame. It never draws into the window's surface.
    EXPECT_EQ(frame().GetPixel(5, 5), ColorToRGB(clBlack)) << "white inverted";
    EXPECT_EQ(frame().GetPixel(6, 14), ColorToRGB(clBlack));
    EXPECT_EQ(frame().GetPixel(7, 5), ColorToRGB(clWhite)) << "two pixels wide";
    EXPECT_EQ(frame().GetPixel(5, 15), ColorToRGB(clWhite)) << "ten pixels high";
    EXPECT_EQ(WindowSystem().Surface(h)->GetPixel(5, 5), ColorToRGB(clWhite))
        << "never drawn into the surface";
    // Each 530 ms toggles the caret. After SetCaretBlinkTime(200), 200 ms are enough to turn it
    // off.
    Headless.AdvanceTime(530);
    EXPECT_EQ(frame().GetPixel(5, 5), ColorToRGB(clWhite)) << "off phase";
    Headless.AdvanceTime(530);
    EXPECT_EQ(frame().GetPixel(5, 5), ColorToRGB(clBlack));
    ASSERT_TRUE(SetCaretBlinkTime(200));
    Headless.AdvanceTime(200);
    EXPECT_EQ(frame().GetPixel(5, 5), ColorToRGB(clWhite));
    HideCaret(h);
    Headless.AdvanceTime(200);
    EXPECT_EQ(frame().GetPixel(5, 5), ColorToRGB(clWhite)) << "hidden stays hidden";
    DestroyCaret();
    // Destroying the caret restores the reported blink time to its starting value.
    EXPECT_EQ(GetCaretBlinkTime(), system) << "the caret's blink time went with it";
}

TEST_F(HeadlessTest, AHintShowsAfterThePauseBelowTheCursorAndHidesAfterTheHidePause) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 100));
    auto& tip =
        MakeComponent<TColorControl>(*form, form.get(), "Tip", TRect::FromSize(10, 10, 40, 20), clRed);
    tip.SetHint("Saves the file|Saves the file under its name");
    tip.SetShowHint(true);
    auto& plain =
        MakeComponent<TColorControl>(*form, form.get(), "Plain", TRect::FromSize(100, 10, 40, 20), clRed);
    TApplication& app = Application();
    // The hint shows 500 ms after the mouse settles on the control, 20 pixels below the cursor. It
    // shows only the part before '|', and hides 2500 ms later.
    Headless.MouseMove(tip, TPoint{5, 5});
    Headless.AdvanceTime(499);
    EXPECT_FALSE(app.HintShowing());
    Headless.AdvanceTime(1);
    ASSERT_TRUE(app.HintShowing());
    THintWindow* hint = app.HintWindow();
    EXPECT_EQ(hint->Caption(), "Saves the file") << "the short part of the hint";
    const TPoint cursor = THeadlessDesktop::ScreenPoint(tip, TPoint{5, 5});
    EXPECT_EQ(hint->BoundsRect().TopLeft(), (TPoint{cursor.X, cursor.Y + 20}));
    EXPECT_EQ(Headless.Frame(hint->Handle()).GetPixel(1, 1), ColorToRGB(clInfoBk));
    EXPECT_EQ(Headless.Frame(hint->Handle()).GetPixel(0, 0), ColorToRGB(clWindowFrame));
    Headless.AdvanceTime(2499);
    EXPECT_TRUE(app.HintShowing());
    Headless.AdvanceTime(1);
    EXPECT_FALSE(app.HintShowing());
    // Moving within the same control does not bring the hint back. The mouse has to leave the
    // control and return, after which 500 ms show it again.
    Headless.MouseMove(tip, TPoint{6, 6});
    Headless.AdvanceTime(1000);
    EXPECT_FALSE(app.HintShowing()) << "not again until the mouse comes back";
    Headless.MouseMove(plain);
    Headless.MouseMove(tip);
    Headless.AdvanceTime(500);
    EXPECT_TRUE(app.HintShowing());
    Headless.Click(tip);
    EXPECT_FALSE(app.HintShowing()) << "a click puts the hint away";
    // Cancelling at the end leaves no hint showing once the test ends.
    app.CancelHint();
}
