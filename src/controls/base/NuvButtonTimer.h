#pragma once
// One timer of a button: an ordinary timer, or one of the application's shared pool. Buttons
// repeat and poll on it; it stops when it goes.

#include "platform/windows/TimerPool.h"
#include "platform/windows/Timers.h"

#include <functional>
#include <memory>

class TNuvButtonTimer {
public:
    TNuvButtonTimer() = default;
    TNuvButtonTimer(const TNuvButtonTimer&) = delete;
    TNuvButtonTimer& operator=(const TNuvButtonTimer&) = delete;
    ~TNuvButtonTimer() { Stop(); }

    void Start(bool Global, unsigned Interval, std::function<void()> Tick);
    // Restarts the count with the new interval.
    void SetInterval(unsigned Interval);
    void Stop();
    [[nodiscard]] bool Active() const { return FTimer != nullptr || FPoolId != 0; }
    [[nodiscard]] unsigned Interval() const { return FInterval; }

private:
    std::unique_ptr<TTimer> FTimer;
    TTimerPool::TId FPoolId = 0;
    unsigned FInterval = 0;
};
