/*
 * Keeps at most one caret, owned by one window, and reports every change as a dirty rectangle
 * through the window system so the next presentation repaints that spot. Show and Hide nest
 * through a hide count that starts at one, so a new caret appears only after one more Show than
 * Hide. Blinking runs on a window-system timer that flips the phase and marks the rectangle again.
 * DrawInto then xors the caret over a presented frame, clipped to the owner's visible region.
 */
#include "platform/windows/Caret.h"

#include "platform/windows/Window.h"

// An invalid window fails before the current caret is touched; otherwise that caret is destroyed
// first. A non-empty bitmap sets the size, else width and height are raised to at least 1, so 0 or
// a negative value gives a 1x1 caret.
bool TSystemCaret::Create(HWND window, std::shared_ptr<const TBitmap> bitmap, int width, int height) {
    if (!FSystem.IsWindow(window)) return false;
    Destroy();
    FCaret = std::make_unique<TState>();
    FCaret->Owner = window;
    if (bitmap && !bitmap->Empty()) {
        FCaret->Width = bitmap->Width();
        FCaret->Height = bitmap->Height();
        FCaret->Bitmap = std::move(bitmap);
    } else {
        FCaret->Width = std::max(1, width);
        FCaret->Height = std::max(1, height);
    }
    // Read once here, so a later change to SystemBlinkTime reaches only carets made afterwards. No
    // timer starts, because the caret is created hidden.
    FCaret->BlinkTime = SystemBlinkTime;
    return true;
}

bool TSystemCaret::Destroy() {
    if (!FCaret) return false;
    // Marks the area while the state still exists, so the next present removes the caret from the
    // screen.
    Changed();
    StopBlink();
    FCaret.reset();
    return true;
}

void TSystemCaret::WindowDestroying(HWND window) {
    if (FCaret && (FCaret->Owner == window || FSystem.IsChild(window, FCaret->Owner))) Destroy();
}

bool TSystemCaret::Show(HWND window) {
    if (!FCaret || (window && window != FCaret->Owner)) return false;
    // Only the Show that takes the count from 1 to 0 makes the caret visible; a Show at 0 changes
    // nothing and still returns true.
    if (FCaret->HideCount > 0 && --FCaret->HideCount == 0) {
        FCaret->PhaseOn = true;
        RestartBlink();
        Changed();
    }
    return true;
}

bool TSystemCaret::Hide(HWND window) {
    if (!FCaret || (window && window != FCaret->Owner)) return false;
    // Only the first Hide erases the caret and stops the timer; further Hides just deepen the
    // count that Show must unwind.
    if (FCaret->HideCount++ == 0) {
        Changed();
        StopBlink();
    }
    return true;
}

bool TSystemCaret::SetPos(int x, int y) {
    if (!FCaret) return false;
    if (FCaret->Pos == TPoint{x, y}) return true;
    // Marking both the old and the new rectangle erases the caret where it was and draws it where
    // it goes; restarting the blink shows it at once.
    Changed();
    FCaret->Pos = {x, y};
    FCaret->PhaseOn = true;
    if (FCaret->HideCount == 0) RestartBlink();
    Changed();
    return true;
}

TPoint TSystemCaret::Pos() const {
    return FCaret ? FCaret->Pos : TPoint{};
}

bool TSystemCaret::SetBlinkTime(unsigned ms) {
    if (!FCaret) return false;
    FCaret->BlinkTime = ms;
    if (FCaret->HideCount == 0) RestartBlink();
    return true;
}

unsigned TSystemCaret::BlinkTime() const {
    return FCaret ? FCaret->BlinkTime : SystemBlinkTime;
}

bool TSystemCaret::VisibleNow() const {
    return FCaret && FCaret->HideCount == 0 && FCaret->PhaseOn && FSystem.IsWindowVisible(FCaret->Owner) &&
           !FSystem.IsUpdateLocked(FCaret->Owner);
}

TRect TSystemCaret::Rect() const {
    if (!FCaret) return {};
    return TRect::FromSize(FCaret->Pos.X, FCaret->Pos.Y, FCaret->Width, FCaret->Height);
}

void TSystemCaret::DrawInto(TBitmap& frame) const {
    if (!VisibleNow()) return;
    // Rect is in client coordinates; the owner's surface origin moves it into frame coordinates.
    const TPoint origin = FSystem.SurfaceOrigin(FCaret->Owner, true);
    const TRect caret = Rect().Offsetted(origin.X, origin.Y);
    TRegion area = FSystem.VisibleRegion(FCaret->Owner, true);
    area.Intersect(caret);
    for (const TRect& r : area.Rects())
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                TColor mask = clWhite;
                if (FCaret->Bitmap) mask = FCaret->Bitmap->GetPixel(x - caret.Left, y - caret.Top);
                // Xor with white inverts the RGB channels; the top byte is cleared. Drawing the
                // same caret twice restores the frame.
                frame.SetPixel(x, y, (frame.GetPixel(x, y) ^ mask) & 0x00FFFFFF);
            }
}

void TSystemCaret::Changed() {
    if (!FCaret) return;
    const TPoint origin = FSystem.SurfaceOrigin(FCaret->Owner, true);
    FSystem.MarkDrawn(FCaret->Owner, Rect().Offsetted(origin.X, origin.Y));
}

void TSystemCaret::StopBlink() {
    // A timer id of 0 stands for no timer.
    if (FCaret->BlinkTimer) FSystem.KillTimer(0, FCaret->BlinkTimer);
    FCaret->BlinkTimer = 0;
}

void TSystemCaret::RestartBlink() {
    if (!FCaret) return;
    StopBlink();
    // A blink time of 0 (or the classic "infinite") keeps the caret steadily on.
    if (FCaret->BlinkTime == 0 || FCaret->BlinkTime == ~0u) return;
    // The callback flips the phase and marks the rectangle, so each tick of BlinkTime ms toggles
    // the caret on the next present.
    FCaret->BlinkTimer = FSystem.SetTimer(0, 0, FCaret->BlinkTime, [this](HWND, UINT_PTR) {
        if (!FCaret) return;
        FCaret->PhaseOn = !FCaret->PhaseOn;
        Changed();
    });
}
