#pragma once
// The desktop the program runs on, as far as it tells the program how to look: the current
// appearance (light or dark, accent colour, high contrast) and the listeners that hear of its
// changes. One process-wide object, Desktop().
//
// How a change reaches what paints: first the system palette (GetSysColor) takes the look and
// accent of the new appearance, so whatever paints afterwards paints in it; then every listener
// is called, in the order added, with the new appearance. The application is one of them (it listens from its creation on) and sends each
// of its top-level forms CM_APPEARANCECHANGED (LParam: the const TDesktopAppearance*), which a
// windowed control passes on to all its child controls; every control repaints on it. A theme
// layer that turns the appearance into colours either adds a listener here (once for the
// program) or answers CM_APPEARANCECHANGED in its controls (once each); the appearance in the
// message is the one Desktop().Appearance() reads by then.
//
// The appearance is the desktop portal's (AppearancePortal.h) once Follow() has found a session
// bus; until then, and wherever there is no bus or no portal, it is the default one (no
// preference, no accent, normal contrast). The program's event loop calls Pump() each turn and
// wakes at least every PumpIntervalMs while following, so changes arrive live.

#include "platform/desktop/AppearancePortal.h"
#include "platform/desktop/BusConnection.h"
#include "platform/desktop/DesktopAppearance.h"

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDesktop {
public:
    using TAppearanceListener = std::function<void(const TDesktopAppearance&)>;
    using TListenerId = unsigned;

    // How long the event loop may sleep while the desktop is followed, in milliseconds.
    static constexpr int PumpIntervalMs = 200;

    TDesktop() = default;
    ~TDesktop();
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    [[nodiscard]] const TDesktopAppearance& Appearance() const { return FAppearance; }
    // Takes appearance as the desktop's; the listeners hear of it when it differs from the
    // current one. The portal sets it this way, and so may a program that knows better.
    void SetAppearance(const TDesktopAppearance& appearance);

    // A listener may add and remove listeners, itself included; one removed while the others
    // are being told is not called afterwards. Ids are never 0 and never reused.
    TListenerId AddAppearanceListener(TAppearanceListener listener);
    void RemoveAppearanceListener(TListenerId id);

    // Starts following the desktop portal on the session bus; false (and nothing else) when
    // there is no session bus. Following again changes nothing.
    bool Follow();
    // The same on a given bus (a test's own); a read unanswered after timeout is given up. Not
    // from a listener (false).
    bool Follow(std::unique_ptr<TBusConnection> bus,
                std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Drops the bus; the appearance stays as it was last told.
    void StopFollowing();
    [[nodiscard]] bool Following() const { return FBus != nullptr; }
    // The followed portal, for a look at its reads; nullptr when not following.
    [[nodiscard]] const TAppearancePortal* Portal() const { return FPortal.get(); }

    // Handles what the bus brought, without blocking; true when there was anything. A bus that
    // broke is dropped.
    bool Pump();

private:
    struct TListener {
        TListenerId Id;
        std::shared_ptr<TAppearanceListener> Call;
    };

    TDesktopAppearance FAppearance;
    std::vector<TListener> FListeners;
    TListenerId FNextId = 1;
    std::unique_ptr<TBusConnection> FBus;
    std::unique_ptr<TAppearancePortal> FPortal; // after the bus: goes before it
    bool FPumping = false;
    bool FStopAfterPump = false;
};

TDesktop& Desktop();
