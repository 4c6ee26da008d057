/*
 * Runs the timer component on a timer of the window system set with no window and id 0. Every
 * change of Enabled, Interval or the handler kills the running timer. It sets a fresh one only
 * while the component is enabled, has a nonzero interval and a handler, and is not being
 * destroyed. Each firing calls a copy of the handler.
 */
#include "platform/windows/Timers.h"

#include "platform/core/UpdateBracket.h"

const TClassInfo& TTimer::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TTimer>("TTimer", &TComponent::StaticClassInfo())
                                       .Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
                                       .Int(
                                           "Interval", [](const TTimer& t) { return int(t.Interval()); },
                                           [](TTimer& t, int v) { t.SetInterval(unsigned(v < 0 ? 0 : v)); })
                                       .Build();
    return info;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    Destroying();
    if (FId) KillTimer(0, FId);
}

void TTimer::UpdateTimer() {
    if (FId) KillTimer(0, FId);
    FId = 0;
    if (FEnabled && FInterval > 0 && FOnTimer && !IsDestroying())
        FId = SetTimer(0, 0, FInterval, [this](HWND, UINT_PTR) { Timer(); });
}

void TTimer::SetEnabled(bool value) {
    if (!Store(FEnabled, value)) return;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned ms) {
    if (!Store(FInterval, ms)) return;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    FOnTimer = std::move(handler);
    UpdateTimer();
}

void TTimer::Timer() {
    // A copy: the handler may replace itself or free the timer.
    const TNotifyEvent handler = FOnTimer;
    if (handler) handler(this);
}
