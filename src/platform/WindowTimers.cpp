// Window timers: due times on the backend's clock (virtual in headless runs), fired in order of
// due time and then of setting.

#include "platform/Window.h"

#include <algorithm>

UINT_PTR TWindowSystem::SetTimer(HWND window, UINT_PTR id, unsigned intervalMs, TTimerProc proc) {
    if (window && !IsWindow(window)) return 0;
    // Window-less timers get an identifier of their own, as on the classic desktop.
    if (!window) id = FNextTimerId++;
    const unsigned interval = std::max(1u, intervalMs);
    const std::uint64_t due = Now() + interval;
    for (TTimer& t : FTimers)
        if (t.Window == window && t.Id == id) {
            t.Interval = interval;
            t.Due = due;
            t.Sequence = ++FTimerSequence;
            t.Proc = std::move(proc);
            return id ? id : 1;
        }
    FTimers.push_back({window, id, interval, due, ++FTimerSequence, std::move(proc)});
    return id ? id : 1;
}

bool TWindowSystem::KillTimer(HWND window, UINT_PTR id) {
    return std::erase_if(FTimers, [&](const TTimer& t) { return t.Window == window && t.Id == id; }) > 0;
}

std::optional<std::uint64_t> TWindowSystem::NextTimerDue() const {
    std::optional<std::uint64_t> due;
    for (const TTimer& t : FTimers)
        if (!due || t.Due < *due) due = t.Due;
    return due;
}

void TWindowSystem::FireTimer(TTimer timer) {
    // Rescheduled before the handler runs, which may kill or reset it.
    for (TTimer& t : FTimers)
        if (t.Window == timer.Window && t.Id == timer.Id) {
            t.Due = Now() + t.Interval;
            t.Sequence = ++FTimerSequence;
            break;
        }
    if (timer.Proc)
        timer.Proc(timer.Window, timer.Id);
    else if (IsWindow(timer.Window))
        SendMessage(timer.Window, WM_TIMER, timer.Id, 0);
}
