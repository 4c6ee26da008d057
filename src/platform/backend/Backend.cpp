#include "platform/windows/Backend.h"

#include "platform/backend/Headless.h"
#include "platform/backend/Sdl.h"
#include "platform/windows/ScreenScale.h"
#include "platform/windows/Window.h"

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
// X display alone is tried here first, quietly. Empty when a display may be reached. While the
// X display is open, its resources tell the desktop's scale (Xft.dpi), read as other programs
// on the same desktop read it.
std::string ProbeDisplay(std::optional<double>& xftScale) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!IsSet(x11) && !IsSet(wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (IsSet(wayland)) return {};
    Display* display = XOpenDisplay(x11);
    if (!display) return "cannot open DISPLAY=" + std::string(x11);
    if (const char* resources = XResourceManagerString(display)) xftScale = XftDpiScreenScale(resources);
    XCloseDisplay(display);
    return {};
}

std::unique_ptr<TBackend> Scaled(std::unique_ptr<TBackend> backend, std::optional<double> desktop) {
    if (const std::optional<double> asked = EnvironmentScreenScale()) desktop = asked;
    if (desktop) backend->SetScale(*desktop);
    return backend;
}

} // namespace

std::unique_ptr<TBackend> CreateDefaultBackend() {
    std::optional<double> xftScale;
    GNoDisplayReason = ProbeDisplay(xftScale);
    if (GNoDisplayReason.empty()) {
        if (auto sdl = CreateSdlBackend()) return Scaled(std::move(sdl), xftScale);
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        GNoDisplayReason =
            "no window can be shown on " + (IsSet(wayland) ? "WAYLAND_DISPLAY=" + std::string(wayland)
                                                           : "DISPLAY=" + std::string(IsSet(x11) ? x11 : ""));
    }
    return Scaled(std::make_unique<THeadlessBackend>(), std::nullopt);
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
