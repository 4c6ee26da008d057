#pragma once
// The timer component: raises OnTimer every Interval milliseconds while enabled and while it has a
// handler. Runs on the window system's timers, so it follows the virtual clock in headless runs.

#include "platform/core/Classes.h"
#include "platform/windows/Window.h"

class TTimer : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    [[nodiscard]] bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    [[nodiscard]] unsigned Interval() const { return FInterval; }
    // Restarts the count; 0 stops the timer.
    void SetInterval(unsigned ms);
    [[nodiscard]] const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent handler);

protected:
    virtual void Timer();

private:
    void UpdateTimer();

    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    UINT_PTR FId = 0;
};
