#include "platform/desktop/Desktop.h"

#include <algorithm>

TDesktop& Desktop() {
    static TDesktop instance;
    return instance;
}

TDesktop::~TDesktop() {
    StopFollowing();
}

void TDesktop::SetAppearance(const TDesktopAppearance& appearance) {
    if (appearance == FAppearance) return;
    FAppearance = appearance;
    SetSystemLook(SystemLookOf(appearance), appearance.Accent);
    // Told from a copy: a listener may add or remove listeners. One removed meanwhile is
    // skipped; one added meanwhile hears of the next change.
    const std::vector<TListener> listeners = FListeners;
    for (const TListener& l : listeners) {
        const bool still = std::any_of(FListeners.begin(), FListeners.end(),
                                       [&](const TListener& x) { return x.Id == l.Id; });
        if (still) (*l.Call)(appearance);
    }
}

TDesktop::TListenerId TDesktop::AddAppearanceListener(TAppearanceListener listener) {
    const TListenerId id = FNextId++;
    FListeners.push_back({id, std::make_shared<TAppearanceListener>(std::move(listener))});
    return id;
}

void TDesktop::RemoveAppearanceListener(TListenerId id) {
    std::erase_if(FListeners, [id](const TListener& l) { return l.Id == id; });
}

bool TDesktop::Follow() {
    if (Following()) return true;
    return Follow(TBusConnection::OpenSession());
}

bool TDesktop::Follow(std::unique_ptr<TBusConnection> bus, std::chrono::milliseconds timeout) {
    if (!bus || FPumping) return false;
    StopFollowing();
    FBus = std::move(bus);
    FPortal = std::make_unique<TAppearancePortal>(
        *FBus, [this](const TDesktopAppearance& a) { SetAppearance(a); }, timeout);
    return true;
}

void TDesktop::StopFollowing() {
    // A listener told from inside Pump may stop following: the bus goes once Pump is out of it.
    if (FPumping) {
        FStopAfterPump = true;
        return;
    }
    FPortal.reset();
    FBus.reset();
}

bool TDesktop::Pump() {
    if (!FBus || FPumping) return false;
    FPumping = true;
    const bool any = FBus->Process();
    FPumping = false;
    if (FBus->Broken() || std::exchange(FStopAfterPump, false)) StopFollowing();
    return any;
}
