// The caret: one at a time, owned by a window, drawn over the presented frame (never into the
// window's surface), blinking at its own blink time. Setting the blink time changes this caret
// only, so nothing outlives it.

#include "platform/Window.h"

bool TWindowSystem::CreateCaret(HWND window, std::shared_ptr<const TBitmap> bitmap, int width, int height) {
    if (!IsWindow(window)) return false;
    // Only one caret exists, so the old one is destroyed first: it is erased from its owner's
    // frame and its timer stops.
    DestroyCaret();
    FCaret = std::make_unique<TCaret>();
    FCaret->Owner = window;
    // A non-empty bitmap decides the size and the width and height arguments are ignored; without
    // one, sizes are clamped to at least 1, so 0 by 0 gives a 1 by 1 caret.
    if (bitmap && !bitmap->Empty()) {
        FCaret->Width = bitmap->Width();
        FCaret->Height = bitmap->Height();
        FCaret->Bitmap = std::move(bitmap);
    } else {
        FCaret->Width = std::max(1, width);
        FCaret->Height = std::max(1, height);
    }
    FCaret->BlinkTime = SystemCaretBlinkTime;
    return true;
}

bool TWindowSystem::DestroyCaret() {
    if (!FCaret) return false;
    // The area is marked while the caret still exists, so the frame is redrawn without it.
    CaretChanged();
    if (FCaret->BlinkTimer) KillTimer(0, FCaret->BlinkTimer);
    FCaret.reset();
    return true;
}

bool TWindowSystem::ShowCaret(HWND window) {
    // A null window acts on the caret whatever its owner; any other window must be the owner.
    if (!FCaret || (window && window != FCaret->Owner)) return false;
    // Calls nest: at HideCount 2 the first ShowCaret only lowers it to 1, and the second shows the
    // caret in its on phase and restarts the blink. At HideCount 0 nothing changes, but true is
    // still returned.
    if (FCaret->HideCount > 0 && --FCaret->HideCount == 0) {
        FCaret->PhaseOn = true;
        RestartCaretBlink();
        CaretChanged();
    }
    return true;
}

bool TWindowSystem::HideCaret(HWND window) {
    if (!FCaret || (window && window != FCaret->Owner)) return false;
    // Only the first hide erases the caret and stops the blink; later hides just count.
    if (FCaret->HideCount++ == 0) {
        CaretChanged();
        if (FCaret->BlinkTimer) KillTimer(0, FCaret->BlinkTimer);
        FCaret->BlinkTimer = 0;
    }
    return true;
}

bool TWindowSystem::SetCaretPos(int x, int y) {
    if (!FCaret) return false;
    // Moving to the same place neither redraws nor resets the blink.
    if (FCaret->Pos == TPoint{x, y}) return true;
    // Both the old and the new rectangle are marked, so the caret leaves where it was and appears
    // where it goes.
    CaretChanged();
    FCaret->Pos = {x, y};
    FCaret->PhaseOn = true;
    if (FCaret->HideCount == 0) RestartCaretBlink();
    CaretChanged();
    return true;
}

TPoint TWindowSystem::GetCaretPos() const {
    return FCaret ? FCaret->Pos : TPoint{};
}

bool TWindowSystem::SetCaretBlinkTime(unsigned ms) {
    if (!FCaret) return false;
    FCaret->BlinkTime = ms;
    // A hidden caret keeps the new time until ShowCaret restarts the blink.
    if (FCaret->HideCount == 0) RestartCaretBlink();
    return true;
}

unsigned TWindowSystem::GetCaretBlinkTime() const {
    return FCaret ? FCaret->BlinkTime : SystemCaretBlinkTime;
}

bool TWindowSystem::CaretVisibleNow() const {
    // Besides the hide count and the blink phase, an invisible or update-locked owner keeps the
    // caret off.
    return FCaret && FCaret->HideCount == 0 && FCaret->PhaseOn && IsWindowVisible(FCaret->Owner) &&
           !IsUpdateLocked(FCaret->Owner);
}

TRect TWindowSystem::CaretRect() const {
    if (!FCaret) return {};
    return TRect::FromSize(FCaret->Pos.X, FCaret->Pos.Y, FCaret->Width, FCaret->Height);
}

void TWindowSystem::CaretChanged() {
    if (!FCaret) return;
    // CaretRect is shifted by the owner's surface origin before MarkDrawn gets it.
    const TPoint origin = SurfaceOrigin(FCaret->Owner, true);
    MarkDrawn(FCaret->Owner, CaretRect().Offsetted(origin.X, origin.Y));
}

void TWindowSystem::RestartCaretBlink() {
    if (!FCaret) return;
    if (FCaret->BlinkTimer) KillTimer(0, FCaret->BlinkTimer);
    FCaret->BlinkTimer = 0;
    // A blink time of 0 (or the classic "infinite") keeps the caret steadily on.
    if (FCaret->BlinkTime == 0 || FCaret->BlinkTime == ~0u) return;
    FCaret->BlinkTimer = SetTimer(0, 0, FCaret->BlinkTime, [this](HWND, UINT_PTR) {
        if (!FCaret) return;
        // Each tick flips the phase and marks the area, so the caret alternates every BlinkTime
        // milliseconds.
        FCaret->PhaseOn = !FCaret->PhaseOn;
        CaretChanged();
    });
}
