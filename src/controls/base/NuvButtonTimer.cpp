/*
 * Runs a button's tick either on its own TTimer or on the application's shared timer pool. Start
 * stops the previous timer first, so at most one of FTimer and FPoolId is live at a time.
 */
#include "controls/base/NuvButtonTimer.h"

#include "themes/NuvClass.h"

#include <algorithm>

void TNuvButtonTimer::Start(bool Global, unsigned Interval, std::function<void()> Tick) {
    Stop();
    // An interval of 0 is raised to 1.
    FInterval = std::max(Interval, 1u);
    if (Global) {
        FPoolId = NuvApplication().GlobalTimer().Add(FInterval, std::move(Tick));
        return;
    }
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetInterval(FInterval);
    FTimer->SetOnTimer([tick = std::move(Tick)](TObject*) { tick(); });
}

void TNuvButtonTimer::SetInterval(unsigned Interval) {
    FInterval = std::max(Interval, 1u);
    if (FTimer) FTimer->SetInterval(FInterval);
    if (FPoolId) NuvApplication().GlobalTimer().SetInterval(FPoolId, FInterval);
}

void TNuvButtonTimer::Stop() {
    FTimer.reset();
    if (FPoolId) NuvApplication().GlobalTimer().Remove(FPoolId);
    FPoolId = 0;
}
