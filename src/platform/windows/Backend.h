#pragma once
// What the window system needs from the machine it runs on: real (or virtual) top-level windows
// to show its surfaces in, a clock, a source of input events, cursors and a clipboard. Two
// implementations: `sdl` (SDL2 windows) and `headless` (off-screen, scripted input, virtual clock).
// Both feed input through the same path (TWindowSystem's Input* operations).

#include "platform/raster/Bitmap.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Messages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TBackend {
public:
    virtual ~TBackend() = default;

    [[nodiscard]] virtual std::string_view Name() const = 0;
    // Milliseconds from an arbitrary start.
    [[nodiscard]] virtual std::uint64_t Now() const = 0;

    // Top-level windows; bounds in screen coordinates. A window starts hidden.
    virtual void CreateNativeWindow(HWND window, const TRect& bounds, std::uint32_t style,
                                    std::uint32_t exStyle, const std::string& caption) = 0;
    virtual void DestroyNativeWindow(HWND window) = 0;
    virtual void SetNativeBounds(HWND window, const TRect& bounds) = 0;
    virtual void ShowNativeWindow(HWND window, bool visible) = 0;
    virtual void SetNativeCaption(HWND window, const std::string& caption) = 0;
    // The window belongs to owner (0: to no one): the window manager keeps it above its owner
    // and groups the two, and gives it no minimise and maximise buttons; a modal one blocks its
    // owner. Told before the window shows, and again whenever it changes.
    virtual void SetNativeOwner(HWND window, HWND owner, bool modal) = 0;
    // The sizes the user may give the window, in pixels; a limit of 0 is none.
    virtual void SetNativeSizeLimits(HWND window, TPoint minSize, TPoint maxSize) = 0;
    // Brings the window to the top and draws the user's eye to it: a press landed on a window
    // it blocks.
    virtual void AlertNativeWindow(HWND window) = 0;
    // New pixels for the window: frame is the whole window, dirty the part (window coordinates)
    // that changed since the last presentation.
    virtual void Present(HWND window, const TBitmap& frame, const TRect& dirty) = 0;

    // Feeds waiting platform events to the input path without blocking; true when there were any.
    virtual bool PollEvents() = 0;
    // Waits up to timeoutMs (negative: no limit) for an event and feeds it; false when nothing
    // came. A backend that can never receive another event (headless with nothing scripted)
    // returns false at once, which ends modal loops instead of hanging them.
    virtual bool WaitEvents(int timeoutMs) = 0;
    // Whether input can still arrive: always for a real display; for a headless run only while
    // scripted input is queued.
    [[nodiscard]] virtual bool CanWait() const = 0;

    virtual void SetCursor(TCursor cursor) = 0;
    [[nodiscard]] virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    [[nodiscard]] virtual TRect ScreenRect() const = 0;
    [[nodiscard]] virtual TRect WorkArea() const = 0;

    // The desktop's scale for a top-level window (1.0 at 96 dpi, 2.0 at 192; ScreenScale.h);
    // window 0 asks for the scale a new window gets. A form designed at 96 dpi is laid out
    // again at its window's scale.
    [[nodiscard]] virtual double WindowScale(HWND window) const;
    // The scale of every window from now on; the windows that exist hear of the change
    // (WM_DPICHANGED) and lay themselves out again. Values outside the range are ignored.
    virtual void SetScale(double scale);

protected:
    // Tells the window system that a top-level window's scale changed, when this backend is
    // the one it runs on.
    void ScaleChanged(HWND window);

    double FScale = 1.0;
};

// A mouse button went down on a window that is disabled: the window hears of it as the classic
// system tells it, a WM_SETCURSOR with HTERROR and the button's message, so that the form that
// blocks it can answer.
void PressOnDisabledWindow(HWND window, TMouseButton button);

// `sdl` when a display can be opened, otherwise `headless`; either takes the desktop's scale:
// NUV_SCALE when it holds one, else on X11 the Xft.dpi of the X resources, else 1.0.
[[nodiscard]] std::unique_ptr<TBackend> CreateDefaultBackend();
// Why the last CreateDefaultBackend gave the headless backend, naming the display it could not
// open ("cannot open DISPLAY=:9"); empty when a display opened or none was chosen yet.
[[nodiscard]] const std::string& NoDisplayReason();
