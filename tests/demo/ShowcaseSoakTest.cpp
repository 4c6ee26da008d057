// Seeded random input against the whole demonstration window on the headless backend: clicks,
// keys, wheel turns and drags over every control, tab changes, scheme and renderer changes
// through the Settings page. Nothing may crash or trip a sanitizer, and memory stays flat.
//
// The suite runs a short run per seed. NUV_SOAK_EVENTS=N (and NUV_SOAK_SEED=S) runs one long run
// instead and prints the resident memory after warm-up and at the end.

#include "ShowcaseTestSupport.h"

#include "controls/buttons/NuvButtonGroup.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "demo/d_NuvVelistoTheme.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

// Resident set size in KiB.
long ResidentKiB() {
    // Drives the demonstration window with seeded random input. TSoak holds the headless desktop,
    // the window and an mt19937, and each Step picks one action from a number between 0 and 99,
    // then pumps. Out of 100 steps, 4 change page, 3 click a scheme button, 2 click a radio button
    // on page 3 and 3 advance time. The other 88 act on a random visible control through a click,
    // double click, wheel turn, drag, key or typed text. ResidentKiB reads the second field of
    // /proc/self/statm, the resident pages, and scales it by the page size in KiB.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // With 4096-byte pages each page counts as 4 KiB. If the file cannot be read, resident stays
    // 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class TSoak {
public:
    TSoak(THeadlessDesktop& Headless, TfrmVelistoThemeRenderer& Window, unsigned Seed)
        : FHeadless(Headless), FWindow(Window), FRandom(Seed) {}

    void Run(long Events) {
        for (long i = 0; i < Events; ++i)
            Step();
    }

private:
    // Uniform over 0 to n - 1, so n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

    // The visible, enabled controls of the page that shows, at any depth.
    std::vector<TControl*> Targets() {
        // Walks depth-first from the page control with an explicit stack. A hidden or zero-sized
        // control is skipped together with its children, because only controls that pass the test
        // are pushed. Only visibility and size are tested.
        std::vector<TControl*> out;
        std::vector<TWinControl*> todo{FWindow.NuvPageControl1};
        while (!todo.empty()) {
            TWinControl* parent = todo.back();
            todo.pop_back();
            for (TControl* c : parent->ControlList()) {
                if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0) continue;
                out.push_back(c);
                if (auto* w = dynamic_cast<TWinControl*>(c)) todo.push_back(w);
            }
        }
        return out;
    }

    TPoint PointIn(const TControl& c) {
        // Picks a random point inside the control and converts it to screen coordinates. max(1,
        // ...) keeps Pick's range non-empty when a width or height is 0.
        return THeadlessDesktop::ScreenPoint(c, TPoint{Pick(std::max(1, c.Width())), Pick(std::max(1, c.Height()))});
    }

    void ShowPage(int Index) {
        FWindow.NuvPageControl1->SetActivePageIndex(Index);
        FHeadless.Pump();
    }

    void ClickControl(TControl* c) {
        if (c && c->Visible()) FHeadless.Click(*c);
    }

    void Step() {
        if (!FWindow.Visible()) {
            // The second speed button closes the window: bring it back and go on.
            FWindow.Show();
            FHeadless.Pump();
        }
        const int kind = Pick(100);
        if (kind < 4) {
            // Any of the four pages, 0 to 3.
            ShowPage(Pick(4));
        } else if (kind < 7) {
            ShowPage(3);
            // Seven scheme buttons; one is clicked at random with page 3 shown.
            TNuvSpeedButton* schemes[] = {FWindow.NuvSpeedButton12, FWindow.NuvSpeedButton13, FWindow.NuvSpeedButton14,
                                          FWindow.NuvSpeedButton17, FWindow.NuvSpeedButton18, FWindow.NuvSpeedButton19,
                                          FWindow.NuvSpeedButton22};
            ClickControl(schemes[Pick(7)]);
        } else if (kind < 9) {
            ShowPage(3);
            // Chooses either radio group, half the time each; only its visible buttons are
            // candidates.
            TNuvRadioGroup* group = Pick(2) ? FWindow.NuvRadioGroup5 : FWindow.NuvRadioGroup2;
            std::vector<TControl*> buttons;
            for (TControl* c : group->ControlList())
                if (c->Visible()) buttons.push_back(c);
            if (!buttons.empty()) ClickControl(buttons[std::size_t(Pick(int(buttons.size())))]);
        } else if (kind < 12) {
            // Up to 799 ms pass without any input.
            FHeadless.AdvanceTime(unsigned(Pick(800)));
        } else {
            const std::vector<TControl*> targets = Targets();
            if (targets.empty()) return;
            TControl& c = *targets[std::size_t(Pick(int(targets.size())))];
            const int what = Pick(10);
            if (what < 4) {
                // Four actions in ten are clicks: the right button one time in six, and Shift held
                // one time in five.
                FHeadless.Click(PointIn(c), Pick(6) == 0 ? mbRight : mbLeft, Pick(5) == 0 ? TShiftState(ssShift) : TShiftState(0));
            } else if (what < 5) {
                FHeadless.DoubleClick(PointIn(c));
            } else if (what < 6) {
                FHeadless.Wheel(PointIn(c), Pick(2) ? 120 : -120);
            } else if (what < 8) {
                // Presses at one point, moves through the midpoint, waits up to 299 ms and
                // releases at a second point, with both points inside the same control.
                const TPoint from = PointIn(c), to = PointIn(c);
                FHeadless.MouseDown(from);
                FHeadless.MouseMove(TPoint{(from.X + to.X) / 2, (from.Y + to.Y) / 2});
                FHeadless.AdvanceTime(unsigned(Pick(300)));
                FHeadless.MouseMove(to);
                FHeadless.MouseUp(to);
            } else {
                static const int keys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR,
                                           VK_NEXT, VK_SPACE, VK_RETURN, VK_ESCAPE, VK_DELETE, VK_BACK, VK_F1 + 3, VK_INSERT};
                // A third of key actions type one of six short texts instead of pressing a single
                // key.
                if (Pick(3) == 0) {
                    static const char* texts[] = {"a", "7", "Zz", " ", "-1", "x;y"};
                    FHeadless.TypeText(texts[Pick(6)]);
                } else {
                    // Shift is held one time in four; otherwise Ctrl one time in eight, so about 3
                    // presses in 32 carry Ctrl.
                    const TShiftState shift = Pick(4) == 0 ? TShiftState(ssShift) : Pick(8) == 0 ? TShiftState(ssCtrl) : TShiftState(0);
                    FHeadless.PressKey(keys[Pick(int(std::size(keys)))], shift);
                }
            }
        }
        FHeadless.Pump();
    }

    THeadlessDesktop& FHeadless;
    TfrmVelistoThemeRenderer& FWindow;
    std::mt19937 FRandom;
};

class ShowcaseSoakTest : public ShowcaseTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // The extended renderer is initialised before any window of the test is created.
    ShowcaseSoakTest() { TNuvSimpleGradientExtThemeRenderer::Init(); }
};

TEST_P(ShowcaseSoakTest, RandomInputOverTheWholeWindow) {
    long events = 1000;
    unsigned seed = GetParam();
    // NUV_SOAK_EVENTS switches to one long run: only the seed-1 instance runs, and NUV_SOAK_SEED
    // may replace its seed.
    if (const char* n = std::getenv("NUV_SOAK_EVENTS")) {
        events = std::atol(n);
        if (GetParam() != 1) GTEST_SKIP() << "a long run uses one seed";
        if (const char* s = std::getenv("NUV_SOAK_SEED")) seed = unsigned(std::atol(s));
    }
    auto window = std::make_unique<TfrmVelistoThemeRenderer>(nullptr);
    window->Show();
    Headless.Pump();
    TSoak soak(Headless, *window, seed);
    // When events is 2000 or fewer, such as the default 1000, the warm-up is the whole run: tenth
    // becomes 1 and the loop below does not run.
    const long warmUp = std::min(events, 2000L);
    soak.Run(warmUp);
    const long before = ResidentKiB();
    const bool longRun = std::getenv("NUV_SOAK_EVENTS") != nullptr;
    // A long run reports the resident memory at each tenth of the remaining events.
    const long tenth = std::max(1L, (events - warmUp) / 10);
    for (long done = warmUp; done < events; done += tenth) {
        // min stops the last round from going past events when the remainder does not divide into
        // exact tenths.
        soak.Run(std::min(tenth, events - done));
        if (longRun) std::printf("soak seed %u: %ld events, resident %ld KiB\n", seed, std::min(done + tenth, events), ResidentKiB());
    }
    if (longRun)
        std::printf("soak seed %u: %ld events, resident %ld KiB after warm-up, %ld KiB at the end\n", seed, events,
                    before, ResidentKiB());
    // The window is destroyed and the queue pumped inside the test body, so its teardown also runs
    // under the soak.
    window.reset();
    Headless.Pump();
}

// Seeds kept as regression cases.
INSTANTIATE_TEST_SUITE_P(Seeds, ShowcaseSoakTest, ::testing::Values(1u, 2u, 3u));

} // namespace
