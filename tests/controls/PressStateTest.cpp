// The press state machine on its own: every transition of its table, what it reports, and the
// repeat on the headless backend's virtual clock.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPressState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class PressStateTest : public ControlsTest {};

// Each value names one input to the press state machine; Feed turns it into the matching call.
enum class TEvent {
    Over,
    Gone,
    Down,
    UpInside,
    UpOutside,
    CaptureLost,
    KeyDown,
    KeyUp,
    Disable,
    Enable,
    HotOff
};

// Feeds one event; the answer of a release (clicked or not), false for the others.
bool Feed(TNuvPressState& press, TEvent e) {
    switch (e) {
    case TEvent::Over:
        press.PointerOver();
        return false;
    case TEvent::Gone:
        press.PointerGone();
        return false;
    case TEvent::Down:
        press.ButtonDown();
        return false;
    case TEvent::UpInside:
        // The flag tells ButtonUp whether the release fell on the button. Only a release can
        // report a click.
        return press.ButtonUp(true);
    case TEvent::UpOutside:
        return press.ButtonUp(false);
    case TEvent::CaptureLost:
        press.CaptureLost();
        return false;
    case TEvent::KeyDown:
        press.KeyDown();
        return false;
    case TEvent::KeyUp:
        return press.KeyUp();
    case TEvent::Disable:
        press.SetEnabled(false);
        return false;
    case TEvent::Enable:
        press.SetEnabled(true);
        return false;
    case TEvent::HotOff:
        press.SetHotTracking(false);
        return false;
    }
    // The switch covers every value; this return keeps every control path returning.
    return false;
}

TEST_F(PressStateTest, EachTransitionOfTheTable) {
    using E = TEvent;
    struct TCase {
        const char* Name;
        std::vector<TEvent> Before; // brings the machine into the state of the row
        TEvent Event;
        TNuvButtonState State;
        bool Held;
        bool Clicked;
    };
    // A new machine is up, not held and hot-tracking, as the first row shows by turning hot on
    // Over with nothing before it.
    const TCase cases[] = {
        {"up, pointer over: hot", {}, E::Over, bsMouseOver, false, false},
        {"up, pointer over without hot tracking: up", {E::HotOff}, E::Over, bsUp, false, false},
        {"hot, pointer gone: up", {E::Over}, E::Gone, bsUp, false, false},
        {"hot, hot tracking turned off: up", {E::Over}, E::HotOff, bsUp, false, false},
        {"up, button down: pressed", {}, E::Down, bsDown, true, false},
        {"hot, button down: pressed", {E::Over}, E::Down, bsDown, true, false},
        {"up, key down: pressed", {}, E::KeyDown, bsDown, true, false},
        {"pressed, pointer gone: up, still held", {E::Down}, E::Gone, bsUp, true, false},
        {"held off the button, pointer over: pressed", {E::Down, E::Gone}, E::Over, bsDown, true, false},
        {"pressed, release inside: hot, clicked", {E::Down}, E::UpInside, bsMouseOver, false, true},
        {"pressed, release inside without hot tracking: up, clicked",
         {E::HotOff, E::Down},
         E::UpInside,
         bsUp,
         false,
         true},
        {"held off the button, release outside: up, no click",
         {E::Down, E::Gone},
         E::UpOutside,
         bsUp,
         false,
         false},
        {"pressed, capture lost: hot, no click", {E::Down}, E::CaptureLost, bsMouseOver, false, false},
        {"held off the button, capture lost: up, no click",
         {E::Down, E::Gone},
         E::CaptureLost,
         bsUp,
         false,
         false},
        {"held by key over the button, key up: hot, clicked",
         {E::Over, E::KeyDown},
         E::KeyUp,
         bsMouseOver,
         false,
         true},
        {"held by key, pointer elsewhere, key up: up, clicked", {E::KeyDown}, E::KeyUp, bsUp, false, true},
        {"held by key, pointer gone: still pressed", {E::Over, E::KeyDown}, E::Gone, bsDown, true, false},
        {"held by key, button down: nothing", {E::KeyDown}, E::Down, bsDown, true, false},
        {"held by key, release of the mouse: no click", {E::KeyDown}, E::UpInside, bsDown, true, false},
        {"held by key, capture lost: nothing", {E::KeyDown}, E::CaptureLost, bsDown, true, false},
        {"held by the mouse, key down: nothing", {E::Down}, E::KeyDown, bsDown, true, false},
        {"held by the mouse, key up: no click", {E::Down}, E::KeyUp, bsDown, true, false},
        {"held, button down again: nothing", {E::Down}, E::Down, bsDown, true, false},
        {"not held, release inside: a pointer report, no click", {}, E::UpInside, bsMouseOver, false, false},
        {"not held, capture lost: nothing", {E::Over}, E::CaptureLost, bsMouseOver, false, false},
        {"up, disabled", {}, E::Disable, bsDisabledUp, false, false},
        {"hot, disabled", {E::Over}, E::Disable, bsDisabledUp, false, false},
        {"pressed, disabled: the press ends", {E::Down}, E::Disable, bsDisabledUp, false, false},
        {"disabled, pointer over: stays", {E::Disable}, E::Over, bsDisabledUp, false, false},
        {"disabled, button down: stays, not held", {E::Disable}, E::Down, bsDisabledUp, false, false},
        {"disabled, key down: stays, not held", {E::Disable}, E::KeyDown, bsDisabledUp, false, false},
        {"disabled in a press, release inside: no click",
         {E::Down, E::Disable},
         E::UpInside,
         bsDisabledUp,
         false,
         false},
        {"disabled under the pointer, enabled: up until told again",
         {E::Over, E::Disable},
         E::Enable,
         bsUp,
         false,
         false},
        {"enabled under the pointer, pointer over: hot",
         {E::Over, E::Disable, E::Enable},
         E::Over,
         bsMouseOver,
         false,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvPressState press;
        std::vector<TNuvPressState::TChange> changes;
        // Every change the machine reports is recorded, so the count and contents can be checked
        // after the event.
        press.OnChange = [&](const TNuvPressState::TChange& Change) { changes.push_back(Change); };
        for (TEvent e : c.Before)
            Feed(press, e);
        const TNuvButtonState before = press.State();
        const bool wasHeld = press.Held();
        // The Before events' reports are cleared, so only what the tested event reports is
        // checked.
        changes.clear();
        EXPECT_EQ(Feed(press, c.Event), c.Clicked);
        EXPECT_EQ(press.State(), c.State);
        EXPECT_EQ(press.Held(), c.Held);
        // A change of the state or of the press is told once, before and after; no change is not
        // told.
        if (before == c.State && wasHeld == c.Held) {
            EXPECT_TRUE(changes.empty());
        } else {
            // For example, "pressed, pointer gone" reports one change: Old bsDown, New bsUp, with
            // WasHeld and Held both true.
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].Old, before);
            EXPECT_EQ(changes[0].New, c.State);
            EXPECT_EQ(changes[0].WasHeld, wasHeld);
            EXPECT_EQ(changes[0].Held, c.Held);
        }
    }
}

// Held 1000 ms with the pointer leaving at 100 and coming back at 550: each pause mode has its
// own first repeat after the return. rpSkip keeps the delay until a tick finds the pointer over
// the button (the 500 ms tick did not: the next comes at 1000), rpSkipAtRate takes up the rate
// at that tick all the same (600, 700, ...), rpRestart counts the delay afresh from the return
// (1050).
TEST_F(PressStateTest, RepeatsAfterTheDelayThenAtTheRateAsThePauseModeSays) {
    struct TCase {
        const char* Name;
        TNuvRepeat::TPause Pause;
        bool Global;
        std::vector<unsigned> Expected; // when the repeats came, ms from the press
    };
    const TCase cases[] = {
        {"skip", TNuvRepeat::rpSkip, false, {1000, 1100, 1200}},
        {"skip, shared pool", TNuvRepeat::rpSkip, true, {1000, 1100, 1200}},
        {"skip at the rate", TNuvRepeat::rpSkipAtRate, false, {600, 700, 800, 900, 1000, 1100, 1200}},
        {"restart", TNuvRepeat::rpRestart, false, {1050, 1150}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvPressState press;
        // 500 ms delay, then 100 ms rate, as the expected times show: rpRestart's first repeat is
        // at 550 + 500 = 1050. The fourth field is the shared-pool switch.
        press.Repeat() = {true, 500, 100, c.Global, c.Pause};
        const std::uint64_t start = Headless.Now();
        std::vector<unsigned> at;
        press.OnRepeat = [&] { at.push_back(unsigned(Headless.Now() - start)); };
        // Moves the virtual clock to `to` ms after the press. `to` must not be earlier than the
        // current time, or the unsigned difference wraps.
        const auto advance = [&](unsigned to) {
            Headless.AdvanceTime(unsigned(start + to - Headless.Now()));
        };
        press.ButtonDown();
        advance(100);
        press.PointerGone();
        advance(550);
        EXPECT_TRUE(at.empty()) << "no repeat while the pointer is off the button";
        // The pointer comes back at 550, between the 500 ms tick and the next one at 600.
        press.PointerOver();
        advance(1200);
        EXPECT_EQ(press.Repeats(), int(c.Expected.size()));
        // The release still counts as a click after repeats, and it ends the repeating.
        EXPECT_TRUE(press.ButtonUp(true));
        EXPECT_FALSE(press.Repeating());
        // Running the clock past the release shows no repeat arrives late.
        advance(2000);
        EXPECT_EQ(at, c.Expected) << "none after the release";
    }
}

TEST_F(PressStateTest, TheKeyRepeatsTooAndTheRepeatStopsOnRequestWhileThePressGoesOn) {
    TNuvPressState press;
    // 300 ms delay, then every 50 ms.
    press.Repeat() = {true, 300, 50, false, TNuvRepeat::rpSkip};
    int repeats = 0;
    press.OnRepeat = [&] { ++repeats; };
    press.KeyDown();
    Headless.AdvanceTime(299);
    EXPECT_EQ(repeats, 0);
    // The first repeat comes exactly at 300, not one millisecond before.
    Headless.AdvanceTime(1);
    EXPECT_EQ(repeats, 1);
    // Ticks at 350 and 400 bring the count to 3.
    Headless.AdvanceTime(100);
    EXPECT_EQ(repeats, 3);
    // Stopping the repeat leaves the press going: the state stays bsDown and the key release below
    // still clicks.
    press.StopRepeat();
    Headless.AdvanceTime(500);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(press.State(), bsDown);
    EXPECT_TRUE(press.KeyUp());

    // Without a repeat set a press never ticks.
    press.Repeat().Enabled = false;
    press.ButtonDown();
    // With Enabled off, a mouse press starts no repeating at all.
    EXPECT_FALSE(press.Repeating());
    Headless.AdvanceTime(1000);
    EXPECT_EQ(repeats, 3);
    press.ButtonUp(true);
}

// A tick that finds the capture taken away ends the press there, without a repeat or a click;
// a key press does not ask.
TEST_F(PressStateTest, ATickWithoutTheCaptureEndsTheMousePress) {
    TNuvPressState press;
    press.Repeat() = {true, 100, 100, false, TNuvRepeat::rpSkip};
    bool captured = true;
    // The machine asks this callback at each tick of a mouse press whether the capture is still
    // held.
    press.HoldsCapture = [&] { return captured; };
    int repeats = 0;
    press.OnRepeat = [&] { ++repeats; };
    press.ButtonDown();
    Headless.AdvanceTime(100);
    EXPECT_EQ(repeats, 1);
    captured = false;
    // The tick at 200 finds no capture: it ends the press with no repeat, leaving the pointer's
    // hot state.
    Headless.AdvanceTime(100);
    EXPECT_EQ(repeats, 1);
    EXPECT_FALSE(press.Held());
    EXPECT_EQ(press.State(), bsMouseOver);
    // The press has already ended, so a later release reports no click.
    EXPECT_FALSE(press.ButtonUp(true));

    press.KeyDown();
    // captured is still false, yet the key press repeats at 100, so a key press never asks the
    // callback.
    Headless.AdvanceTime(100);
    EXPECT_EQ(repeats, 2);
    EXPECT_TRUE(press.KeyUp());
}

// A repeat handler may free the button, and the machine with it.
TEST_F(PressStateTest, ARepeatHandlerMayFreeTheMachine) {
    auto press = std::make_unique<TNuvPressState>();
    press->Repeat() = {true, 100, 100, false, TNuvRepeat::rpSkip};
    int repeats = 0;
    press->OnRepeat = [&] {
        ++repeats;
        // The machine is destroyed from inside its own repeat callback; the clock must not tick it
        // again afterwards.
        press.reset();
    };
    press->ButtonDown();
    Headless.AdvanceTime(500);
    EXPECT_EQ(repeats, 1);
    // Only the one repeat came in 500 ms, and the machine is gone.
    EXPECT_EQ(press, nullptr);
}

} // namespace
