#include "platform/backend/Backend.h"

#include "platform/Window.h"
#include "platform/backend/Headless.h"
#include "platform/backend/Sdl.h"

std::unique_ptr<TBackend> CreateDefaultBackend() {
    if (auto sdl = CreateSdlBackend()) return sdl;
    return std::make_unique<THeadlessBackend>();
}

void PressOnDisabledWindow(HWND window, TMouseButton button) {
    static constexpr UINT Presses[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    TWindowSystem& ws = WindowSystem();
    if (!ws.IsWindow(window) || ws.IsWindowEnabled(window)) return;
    ws.SendMessage(window, WM_SETCURSOR, window, MakeLParam(int(HTERROR), int(Presses[button])));
}
