/*
 * Carries out the press machine its header tabulates: each event first updates the pointer, press
 * and key flags, then moves the state through Become, which reports only what differs from the
 * last report. StartCount and EndPress start and stop the repeat timer around a press, and Tick,
 * run by that timer, fires OnRepeat only while the state shows bsDown.
 */
#include "controls/base/NuvPressState.h"

void TNuvPressState::Become(TNuvButtonState Value) {
    // Held is compared with the last reported value, so a press that ends without a state change
    // still reports: released outside, bsUp stays bsUp but WasHeld is true and Held false.
    const TChange change{FState, Value, FReportedHeld, FHeld};
    FState = Value;
    FReportedHeld = FHeld;
    if ((change.Old != change.New || change.WasHeld != change.Held) && OnChange) OnChange(change);
}

TNuvButtonState TNuvPressState::Released() const {
    return FInside && FHotTracking ? bsMouseOver : bsUp;
}

void TNuvPressState::SetHotTracking(bool Value) {
    FHotTracking = Value;
    if (!Value && FState == bsMouseOver) Become(bsUp);
}

void TNuvPressState::PointerOver() {
    FInside = true;
    if (!FEnabled) return;
    if (!FHeld) {
        if (FHotTracking) Become(bsMouseOver);
        return;
    }
    // A key press shows bsDown wherever the pointer is, and a repeated report over a pressed
    // button changes nothing.
    if (FByKey || FState == bsDown) return;
    if (FRepeat.Pause == TNuvRepeat::rpRestart) StartCount();
    Become(bsDown);
}

void TNuvPressState::PointerGone() {
    FInside = false;
    if (!FEnabled) return;
    if (!FHeld) {
        Become(bsUp);
        return;
    }
    if (FByKey || FState != bsDown) return;
    if (FRepeat.Pause == TNuvRepeat::rpRestart) FTimer.Stop();
    Become(bsUp);
}

void TNuvPressState::ButtonDown() {
    FInside = true;
    if (!FEnabled || FHeld) return;
    FHeld = true;
    FByKey = false;
    StartCount();
    Become(bsDown);
}

bool TNuvPressState::ButtonUp(bool Inside) {
    if (!FHeld || FByKey) {
        if (Inside)
            PointerOver();
        else
            PointerGone();
        return false;
    }
    // Set before Released, which reads it to choose between bsMouseOver and bsUp.
    FInside = Inside;
    EndPress();
    Become(Released());
    return Inside;
}

void TNuvPressState::CaptureLost() {
    if (!FHeld || FByKey) return;
    EndPress();
    Become(Released());
}

void TNuvPressState::KeyDown() {
    if (!FEnabled || FHeld) return;
    FHeld = true;
    FByKey = true;
    StartCount();
    Become(bsDown);
}

bool TNuvPressState::KeyUp() {
    if (!FHeld || !FByKey) return false;
    EndPress();
    Become(Released());
    return true;
}

void TNuvPressState::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    if (!Value) {
        EndPress();
        Become(bsDisabledUp);
    } else {
        // Hot only once the pointer is reported again: it may have moved while the button was
        // disabled and told nothing.
        Become(bsUp);
    }
}

void TNuvPressState::StopRepeat() {
    FTimer.Stop();
}

void TNuvPressState::StartCount() {
    FRepeats = 0;
    if (FRepeat.Enabled) FTimer.Start(FRepeat.Global, FRepeat.Delay, [this] { Tick(); });
}

void TNuvPressState::EndPress() {
    FHeld = false;
    FByKey = false;
    FTimer.Stop();
}

void TNuvPressState::Tick() {
    if (!FHeld) {
        FTimer.Stop();
        return;
    }
    // A key press needs no capture, so only a mouse press is checked.
    if (!FByKey && HoldsCapture && !HoldsCapture()) {
        CaptureLost();
        return;
    }
    const bool over = FState == bsDown;
    // The timer starts at Delay and switches to Interval at the first tick shown as pressed. With
    // rpSkip a tick off the button keeps the interval it had: with Delay 500, Interval 100 and the
    // pointer off at the first tick, the next tick comes 500 ms later.
    if (over || FRepeat.Pause == TNuvRepeat::rpSkipAtRate) FTimer.SetInterval(FRepeat.Interval);
    if (!over) return;
    ++FRepeats;
    // A copy, and the last thing done: the handler may free the button and this with it.
    if (const std::function<void()> handler = OnRepeat) handler();
}
