#pragma once
// The press behaviour of a button-like control or of one button part of a control (an arrow, a
// scroll button): hover, the press by the mouse (held while the mouse is captured) or by the
// activating key, auto-repeat while held, and the release that clicks. The control tells it what
// happens and reads the state back; it reports each change of its state or of the press (held or
// not) through OnChange and each repeat through OnRepeat, and it never paints: a control answers
// a change by invalidating what shows the state.
//
// The state is one TNuvButtonState: bsUp, bsMouseOver, bsDown or bsDisabledUp. "Held" marks a
// press in progress; held by the mouse it shows bsDown while the pointer is over the button and
// bsUp while it is off it, held by the key always bsDown.
//
//   state              event                  new state            action
//   bsUp               pointer over           bsMouseOver (a)      -
//   bsMouseOver        pointer gone           bsUp                 -
//   bsUp, bsMouseOver  button down            bsDown, held         the repeat count starts (b)
//   bsUp, bsMouseOver  key down               bsDown, held by key  the repeat count starts (b)
//   bsDown, held       pointer gone           bsUp, held           ticks skipped (c)
//   bsUp, held         pointer over           bsDown, held         ticks repeat again (c)
//   bsDown, held       button up inside       bsMouseOver (a)      answers "clicked"
//   bsUp, held         button up outside      bsUp                 answers "not clicked"
//   held by the mouse  capture lost           bsMouseOver (a)      no click
//   bsDown, by key     key up                 bsMouseOver (a)      answers "clicked"
//   bsDown, held       repeat tick            bsDown, held         OnRepeat; the rate takes over
//   bsUp, held         repeat tick            bsUp, held           nothing (c)
//   any but disabled   disabled               bsDisabledUp         a press ends without a click
//   bsDisabledUp       enabled                bsUp                 hot at the next "pointer over"
//   bsDisabledUp       any other event        bsDisabledUp         the pointer's place is kept
//
//   (a) bsMouseOver with hot tracking on and the pointer over the button; bsUp otherwise.
//   (b) with a repeat set: the first tick Delay ms after the press, then one every Interval ms.
//   (c) as TNuvRepeat::Pause says: the count goes on and a tick off the button repeats nothing
//       (rpSkip), also taking up the rate (rpSkipAtRate), or the count stops while the pointer
//       is off and starts again from Delay when it comes back (rpRestart).
//
// An event the table does not name for a state changes nothing: a button down while held, a key
// while the mouse holds the button, the mouse while the key holds it. A release outside a mouse
// press answers "not clicked" and counts as a pointer report; a key up outside a key press
// answers "not clicked". A repeat tick of a mouse press first asks HoldsCapture, when set: a
// capture taken away (a menu, a dialog) ends the press as "capture lost" does.
//
// OnChange must not destroy the machine; OnRepeat may (a click handler may free its button):
// nothing of the machine is touched after it.

#include "controls/base/NuvButtonState.h"
#include "controls/base/NuvButtonTimer.h"

#include <cstdint>
#include <functional>

// How a held button repeats.
struct TNuvRepeat {
    enum TPause : std::uint8_t { rpSkip, rpSkipAtRate, rpRestart };

    bool Enabled = false;
    unsigned Delay = 500;    // from the press to the first repeat, in ms
    unsigned Interval = 100; // between the repeats after it
    bool Global = false;     // on the application's shared timer pool
    TPause Pause = rpSkip;
};

class TNuvPressState {
public:
    TNuvPressState() = default;
    TNuvPressState(const TNuvPressState&) = delete;
    TNuvPressState& operator=(const TNuvPressState&) = delete;

    // ---- settings ----------------------------------------------------------------------
    [[nodiscard]] bool HotTracking() const { return FHotTracking; }
    // Off, the button is never hot; turning it off leaves the hot state at once.
    void SetHotTracking(bool Value);
    // Read at each press and each tick: a change applies from the next one.
    [[nodiscard]] TNuvRepeat& Repeat() { return FRepeat; }
    [[nodiscard]] const TNuvRepeat& Repeat() const { return FRepeat; }
    std::function<bool()> HoldsCapture;

    // ---- events ------------------------------------------------------------------------
    // The pointer is over the button now, or no longer. Told again, nothing changes but a
    // button enabled under the pointer, which turns hot then.
    void PointerOver();
    void PointerGone();
    // The left button went down over the button.
    void ButtonDown();
    // The left button came up, over the button or not; true for a release that clicks.
    bool ButtonUp(bool Inside);
    // The press ends without a click: the capture was taken away, or the control drops it (a
    // button hidden in the middle of a press).
    void CaptureLost();
    // The activating key went down or came up; true for a release that clicks.
    void KeyDown();
    bool KeyUp();
    void SetEnabled(bool Value);
    // The press goes on without repeating.
    void StopRepeat();

    // ---- state -------------------------------------------------------------------------
    [[nodiscard]] TNuvButtonState State() const { return FState; }
    [[nodiscard]] bool Held() const { return FHeld; }
    [[nodiscard]] bool HeldByKey() const { return FHeld && FByKey; }
    // The pointer is over the button, as last told.
    [[nodiscard]] bool Inside() const { return FInside; }
    [[nodiscard]] bool Enabled() const { return FEnabled; }
    [[nodiscard]] bool Repeating() const { return FTimer.Active(); }
    // Repeats since the press, or since the count last started again (rpRestart).
    [[nodiscard]] int Repeats() const { return FRepeats; }

    // What changed: the state, the press, or both.
    struct TChange {
        TNuvButtonState Old;
        TNuvButtonState New;
        bool WasHeld;
        bool Held;
    };
    std::function<void(const TChange& Change)> OnChange;
    std::function<void()> OnRepeat;

private:
    void Become(TNuvButtonState Value);
    // What a press that ended leaves: hot when the pointer stays over a hot-tracking button.
    [[nodiscard]] TNuvButtonState Released() const;
    void StartCount();
    void EndPress();
    void Tick();

    TNuvRepeat FRepeat;
    TNuvButtonTimer FTimer;
    TNuvButtonState FState = bsUp;
    bool FHotTracking = true;
    bool FEnabled = true;
    bool FInside = false;
    bool FHeld = false;
    bool FReportedHeld = false;
    bool FByKey = false;
    int FRepeats = 0;
};
