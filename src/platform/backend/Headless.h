#pragma once
// platform/backend: the displays behind the window system's backend interface: SDL2 windows
// (Sdl.h), this headless one, and the choice between them (Backend.cpp). They know windows alone.
//
// The headless backend: a full backend without a display. Top-level windows are off-screen
// surfaces; input is injected through the same input path real events take; time is a virtual
// clock that only moves when AdvanceTime moves it (firing due timers in order on the way); any
// top-level window can be saved as a PNG.
//
// Input helpers deliver at once and then process everything pending (messages, timers that are
// due, painting). Queue() holds actions for modal loops (a popup menu, a modal form): such a
// loop runs the queued actions one by one and ends when none is left.
//
// The backend knows windows alone; input aimed at a control and pictures of one are added above
// the controls, by THeadlessDesktop (platform/forms/HeadlessDesktop.h).

#include "platform/core/Classes.h"
#include "platform/windows/Backend.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

class THeadlessBackend : public TBackend {
public:
    explicit THeadlessBackend(TRect screen = {0, 0, 1280, 1024}, double scale = 1.0);

    [[nodiscard]] std::string_view Name() const override { return "headless"; }
    [[nodiscard]] std::uint64_t Now() const override { return FClock; }
    void CreateNativeWindow(HWND window, const TRect& bounds, std::uint32_t style, std::uint32_t exStyle,
                            const std::string& caption) override;
    void DestroyNativeWindow(HWND window) override;
    void SetNativeBounds(HWND window, const TRect& bounds) override;
    void ShowNativeWindow(HWND window, bool visible) override;
    void SetNativeCaption(HWND window, const std::string& caption) override;
    void SetNativeOwner(HWND window, HWND owner, bool modal) override;
    void SetNativeSizeLimits(HWND window, TPoint minSize, TPoint maxSize) override;
    void AlertNativeWindow(HWND window) override;
    void Present(HWND window, const TBitmap& frame, const TRect& dirty) override;
    bool PollEvents() override { return false; }
    bool WaitEvents(int timeoutMs) override;
    [[nodiscard]] bool CanWait() const override { return !FQueue.empty(); }
    void SetCursor(TCursor cursor) override { FCursor = cursor; }
    [[nodiscard]] std::string ClipboardText() override { return FClipboard; }
    void SetClipboardText(const std::string& text) override { FClipboard = text; }
    [[nodiscard]] TRect ScreenRect() const override { return FScreen; }
    [[nodiscard]] TRect WorkArea() const override { return FScreen; }
    // A window given a scale of its own keeps it (as one on another monitor would); the others
    // take the backend's.
    [[nodiscard]] double WindowScale(HWND window) const override;
    // As if the window had moved to a monitor of that scale; the window hears of it.
    void SetWindowScale(HWND window, double scale);

    // ---- virtual clock -----------------------------------------------------------------
    // Moves the clock forward, stopping at each due timer (earliest first) to fire it.
    void AdvanceTime(unsigned ms);

    // ---- input at screen coordinates ---------------------------------------------------
    // A press that lands on a disabled top-level window (the topmost visible one at the point)
    // is told to it as PressOnDisabledWindow does, as a real window system would.
    void MouseMove(TPoint screen);
    void MouseDown(TPoint screen, TMouseButton button = mbLeft);
    void MouseUp(TPoint screen, TMouseButton button = mbLeft);
    // Move there, press and release (with the modifier keys held).
    void Click(TPoint screen, TMouseButton button = mbLeft, TShiftState shift = 0);
    void DoubleClick(TPoint screen, TMouseButton button = mbLeft);
    void Wheel(TPoint screen, int delta);
    void KeyDown(int vk);
    void KeyUp(int vk);
    // A whole key press with modifiers; a printable key also types its character, as a
    // keyboard does.
    void PressKey(int vk, TShiftState shift = 0);
    void TypeText(std::string_view utf8);

    // ---- actions for modal loops -------------------------------------------------------
    void Queue(std::function<void()> action);
    // Runs the oldest queued action; false when none is queued.
    bool RunNext();
    [[nodiscard]] std::size_t QueuedCount() const { return FQueue.size(); }
    void ClearQueue() { FQueue.clear(); }

    // ---- observation -------------------------------------------------------------------
    // The window's pixels (caret included) after everything pending was processed.
    [[nodiscard]] TBitmap Frame(HWND topLevel);
    bool SaveSnapshot(HWND topLevel, const std::string& fileName, std::string* error = nullptr);
    [[nodiscard]] int PresentCount(HWND window) const;
    [[nodiscard]] TRect LastDirty(HWND window) const;
    [[nodiscard]] bool NativeVisible(HWND window) const;
    [[nodiscard]] TRect NativeBounds(HWND window) const;
    [[nodiscard]] std::string NativeCaption(HWND window) const;
    // What the window system told about the window's owner (0: none) and modality.
    [[nodiscard]] HWND NativeOwner(HWND window) const;
    [[nodiscard]] bool NativeModal(HWND window) const;
    // The size limits last told (0: none).
    [[nodiscard]] TPoint NativeMinSize(HWND window) const;
    [[nodiscard]] TPoint NativeMaxSize(HWND window) const;
    // How often the window was brought forward to draw the user's eye.
    [[nodiscard]] int AlertCount(HWND window) const;
    [[nodiscard]] TCursor Cursor() const { return FCursor; }

    // Processes everything pending (what the input helpers do after delivering).
    void Pump();

private:
    struct TNative {
        TRect Bounds;
        bool Visible = false;
        std::string Caption;
        int Presents = 0;
        TRect LastDirty;
        HWND Owner = 0;
        bool Modal = false;
        TPoint MinSize;
        TPoint MaxSize;
        int Alerts = 0;
        double Scale = 0; // 0: the backend's
    };
    void Modifiers(TShiftState shift, bool down);
    // Tells the topmost visible top-level window at the point that a press landed on it, when
    // it is disabled.
    void PressOnDisabled(TPoint screen, TMouseButton button);
    [[nodiscard]] const TNative* FindNative(HWND window) const;

    TRect FScreen;
    std::uint64_t FClock = 0;
    std::map<HWND, TNative> FWindows;
    std::deque<std::function<void()>> FQueue;
    TCursor FCursor = crArrow;
    std::string FClipboard;
};
