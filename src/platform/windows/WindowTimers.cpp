// The classic timer entry points: window checks and the clock around the timer queue.

#include "platform/windows/Window.h"

#include <algorithm>

UINT_PTR TWindowSystem::SetTimer(HWND window, UINT_PTR id, unsigned intervalMs, TTimerProc proc) {
    if (window && !IsWindow(window)) return 0;
    // Window-less timers get an identifier of their own, as on the classic desktop.
    if (!window) id = FTimers.NewId();
    FTimers.Set(window, id, std::max(1u, intervalMs), Now(), std::move(proc));
    return id ? id : 1;
}

bool TWindowSystem::KillTimer(HWND window, UINT_PTR id) {
    return FTimers.Kill(window, id);
}

void TWindowSystem::FireTimer(const TTimerQueue::TEntry& timer) {
    if (timer.Proc)
        timer.Proc(timer.Window, timer.Id);
    else if (IsWindow(timer.Window))
        SendMessage(timer.Window, WM_TIMER, timer.Id, 0);
}
