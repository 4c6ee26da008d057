#pragma once
// The input path: every backend feeds raw mouse, key and window events through here, and they
// become window messages the same way for real and scripted input. This unit keeps the input
// state (keys down, cursor position and shape, the last press for double clicks, the keyboard
// grab, a move or size in progress) and the logic on it; the window tree, focus and capture stay
// with the window system, which owns the one instance (TWindowSystem::Input()).

#include "platform/core/Types.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Messages.h"
#include "platform/windows/SystemMetrics.h"

#include <cstdint>
#include <functional>
#include <string_view>

class TWindowSystem;

class TWindowInput {
public:
    explicit TWindowInput(TWindowSystem& system) : FSystem(system) {}
    TWindowInput(const TWindowInput&) = delete;
    TWindowInput& operator=(const TWindowInput&) = delete;

    void MouseMove(TPoint screen);
    void MouseButton(TPoint screen, TMouseButton button, bool down);
    void MouseWheel(TPoint screen, int delta);
    // The mouse left every window of the program.
    void MouseLeave();
    void KeyDown(int vk);
    void KeyUp(int vk);
    // Typed text, one WM_CHAR per Unicode character.
    void Text(std::string_view utf8);
    // Text an input method committed: offered whole (WM_IME_COMPOSITION), else typed as Text.
    void CompositionResult(std::string_view utf8);
    // The platform closed, moved, resized, activated or re-exposed a top-level window.
    void CloseRequest(HWND window);
    void WindowMoved(HWND window, TPoint screenTopLeft);
    void WindowResized(HWND window, TSize size);
    void WindowActivated(HWND window, bool active);
    void WindowExposed(HWND window);
    // The desktop's scale for a top-level window changed (the backend answers the new one):
    // the window hears WM_DPICHANGED with its new pixels per inch.
    void WindowScaleChanged(HWND window);

    // Short with the high bit set while the key (or mouse button) is down.
    [[nodiscard]] short GetKeyState(int vk) const;
    [[nodiscard]] WPARAM MouseKeyState() const; // MK_* bits
    [[nodiscard]] bool IsTracking() const { return FTracking.Window != 0; }
    // Moving or sizing a child window by its hit-test answer, until the left button comes up.
    void BeginTracking(HWND window, LRESULT hit);
    // Sends keyboard input to this window whatever has the focus, without moving the focus
    // (menus that are open take the keys this way); 0 ends it.
    void SetKeyboardGrab(HWND window) { FKeyGrab = window; }
    [[nodiscard]] HWND KeyboardGrab() const { return FKeyGrab; }

    void SetCursor(TCursor cursor);
    [[nodiscard]] TCursor CurrentCursor() const { return FCursor; }
    [[nodiscard]] TPoint CursorPos() const { return FCursorPos; }

    // Observes every mouse event before it is delivered: target window (0 outside all windows)
    // and screen position. The control layer keeps enter/leave with it.
    using TMouseObserver = std::function<void(HWND target, TPoint screen)>;
    void SetMouseObserver(TMouseObserver observer) { FMouseObserver = std::move(observer); }

    // The window (or an ancestor of it) goes away: the input state lets go of it.
    void WindowDestroying(HWND window);

    // System settings (classic defaults).
    unsigned DoubleClickTime = 500;
    int DoubleClickWidth = GetSystemMetrics(SM_CXDOUBLECLK);
    int DoubleClickHeight = GetSystemMetrics(SM_CYDOUBLECLK);
    // Lines a window scrolls per notch of the wheel when it leaves the wheel to its bars.
    int WheelScrollLines = 3;

private:
    struct TTracking {
        HWND Window = 0;
        LRESULT Hit = HTNOWHERE;
        TPoint Start;
        TRect StartRect;
    };

    void UpdateTracking(TPoint screen);
    void EndTracking();
    void DeliverMouse(HWND target, LRESULT hit, UINT clientMsg, UINT ncMsg, WPARAM extra, TPoint screen);
    void DeliverKey(HWND target, UINT msg, WPARAM wParam, LPARAM keyData);
    void TranslateKey(HWND target, int vk, LPARAM keyData);
    void Observe(HWND target, TPoint screen);
    [[nodiscard]] HWND KeyTarget() const;
    [[nodiscard]] LPARAM KeyData(bool up, bool wasDown) const;

    TWindowSystem& FSystem;
    std::uint8_t FKeys[256] = {};
    TCursor FCursor = crArrow;
    TPoint FCursorPos{-1, -1};
    TTracking FTracking;
    TMouseObserver FMouseObserver;
    HWND FKeyGrab = 0;
    bool FKeyConsumed = false;
    // Double clicks
    HWND FLastDownWindow = 0;
    TMouseButton FLastDownButton = mbLeft;
    std::uint64_t FLastDownTime = 0;
    TPoint FLastDownPos;
    bool FLastWasDouble = false;
};
