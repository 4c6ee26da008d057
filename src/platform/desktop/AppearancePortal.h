#pragma once
// Reads the desktop's appearance from the desktop portal's settings and follows its changes: on
// a bus, asks org.freedesktop.portal.Desktop (/org/freedesktop/portal/desktop) through
// org.freedesktop.portal.Settings for each key with ReadOne (with the older Read when the
// portal does not know ReadOne), and listens to SettingChanged. Everything arrives through the
// bus's Process(); nothing blocks. A bus without a portal, a portal that answers with errors or
// not at all, or values it cannot take leave the appearance as it was, quietly.

#include "platform/desktop/BusConnection.h"
#include "platform/desktop/DesktopAppearance.h"

#include <chrono>
#include <functional>
#include <vector>

class TAppearancePortal {
public:
    using TChangeHandler = std::function<void(const TDesktopAppearance&)>;

    // Starts the reads and the subscription on bus, which must outlive this object. onChange
    // hears of every change of the appearance (the first reads' included), not of values that
    // change nothing. A read unanswered after timeout is given up.
    TAppearancePortal(TBusConnection& bus, TChangeHandler onChange,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5));
    TAppearancePortal(const TAppearancePortal&) = delete;
    TAppearancePortal& operator=(const TAppearancePortal&) = delete;

    [[nodiscard]] const TDesktopAppearance& Appearance() const { return FAppearance; }
    // Every read has been answered, failed or given up.
    [[nodiscard]] bool Settled() const { return FPending == 0; }

private:
    void Read(const char* key, bool older);
    void Apply(std::string_view key, const TBusValue& value);

    TBusConnection& FBus;
    TChangeHandler FOnChange;
    std::chrono::milliseconds FTimeout;
    TDesktopAppearance FAppearance;
    int FPending = 0;
    TBusSlot FSubscription;
    std::vector<TBusSlot> FReads;
};
