#pragma once
// The system caret: one at a time, owned by a window, drawn over the presented frame (never into
// the window's surface), blinking at its own blink time. Setting the blink time changes this caret
// only, so nothing outlives it. The window system owns the one instance and reaches it through
// TWindowSystem::Caret(); the classic free functions (CreateCaret, ShowCaret, ...) forward here.

#include "platform/raster/Bitmap.h"
#include "platform/windows/Messages.h"

#include <cstdint>
#include <memory>

class TWindowSystem;

class TSystemCaret {
public:
    explicit TSystemCaret(TWindowSystem& system) : FSystem(system) {}
    TSystemCaret(const TSystemCaret&) = delete;
    TSystemCaret& operator=(const TSystemCaret&) = delete;

    bool Create(HWND window, std::shared_ptr<const TBitmap> bitmap, int width, int height);
    bool Destroy();
    bool Show(HWND window);
    bool Hide(HWND window);
    bool SetPos(int x, int y);
    [[nodiscard]] TPoint Pos() const;
    // The blink time of the current caret only; nothing outlives the caret. False without one.
    bool SetBlinkTime(unsigned ms);
    [[nodiscard]] unsigned BlinkTime() const;
    [[nodiscard]] HWND Owner() const { return FCaret ? FCaret->Owner : 0; }
    // Whether the caret is drawn right now (exists, not hidden, in the visible blink phase).
    [[nodiscard]] bool VisibleNow() const;
    [[nodiscard]] TRect Rect() const; // client coordinates of its owner
    // Draws the caret into a copy of its top-level window's surface: it inverts what is under it
    // (or is xor-ed in from its bitmap), inside the visible client area of its window.
    void DrawInto(TBitmap& frame) const;
    // The window (or one of its ancestors) goes away: so does a caret it owns.
    void WindowDestroying(HWND window);
    // Forgets the caret without touching the window system (which is going away itself).
    void Reset() { FCaret.reset(); }

    // What new carets blink at (the classic system setting).
    unsigned SystemBlinkTime = 530;

private:
    struct TState {
        HWND Owner = 0;
        std::shared_ptr<const TBitmap> Bitmap;
        int Width = 1;
        int Height = 1;
        TPoint Pos;
        int HideCount = 1; // created hidden
        unsigned BlinkTime = 530;
        bool PhaseOn = true;
        std::uintptr_t BlinkTimer = 0;
    };

    void RestartBlink();
    void StopBlink();
    void Changed();

    TWindowSystem& FSystem;
    std::unique_ptr<TState> FCaret;
};
