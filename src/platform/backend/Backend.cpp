#include "platform/windows/Backend.h"

#include "platform/windows/Window.h"
#include "platform/backend/Headless.h"
#include "platform/backend/Sdl.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace {

std::string GNoDisplayReason;

bool IsSet(const char* value) {
    return value && *value;
}

// Why no display can be reached, before SDL is asked: SDL tries every video driver it knows in
// turn, and some of them write to the error output when they fail (the Wayland one complains
// about XDG_RUNTIME_DIR), which would reach the user for a display they never meant to use. An
// X display alone is tried here first, quietly. Empty when a display may be reached.
std::string ProbeDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!IsSet(x11) && !IsSet(wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (IsSet(wayland)) return {};
    Display* display = XOpenDisplay(x11);
    if (!display) return "cannot open DISPLAY=" + std::string(x11);
    XCloseDisplay(display);
    return {};
}

} // namespace

std::unique_ptr<TBackend> CreateDefaultBackend() {
    GNoDisplayReason = ProbeDisplay();
    if (GNoDisplayReason.empty()) {
        if (auto sdl = CreateSdlBackend()) return sdl;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        GNoDisplayReason = "no window can be shown on " +
                           (IsSet(wayland) ? "WAYLAND_DISPLAY=" + std::string(wayland)
                                           : "DISPLAY=" + std::string(IsSet(x11) ? x11 : ""));
    }
    return std::make_unique<THeadlessBackend>();
}

const std::string& NoDisplayReason() {
    return GNoDisplayReason;
}

void PressOnDisabledWindow(HWND window, TMouseButton button) {
    static constexpr UINT Presses[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    TWindowSystem& ws = WindowSystem();
    if (!ws.IsWindow(window) || ws.IsWindowEnabled(window)) return;
    ws.SendMessage(window, WM_SETCURSOR, window, MakeLParam(int(HTERROR), int(Presses[button])));
}
