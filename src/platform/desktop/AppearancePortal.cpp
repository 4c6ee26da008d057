/*
 * Keeps a desktop appearance (colour scheme, accent colour, contrast) in step with the desktop
 * settings portal over the session bus. The constructor subscribes to setting-change signals, then
 * starts one asynchronous read per key. Read replies and signals both go through Apply, which
 * updates the held appearance and calls the change handler. Reads and the subscription capture
 * this, so the bus must not deliver them after the object is gone.
 */
#include "platform/desktop/AppearancePortal.h"

namespace {

constexpr const char* PortalName = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* SettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* Keys[] = {"color-scheme", "accent-color", "contrast"};

// The answers of a portal that has no ReadOne (older than the method): ask again with Read.
bool UnknownMethod(const TBusReply& reply) {
    return reply.ErrorName == "org.freedesktop.DBus.Error.UnknownMethod" ||
           reply.ErrorName == "org.freedesktop.DBus.Error.UnknownInterface";
}

} // namespace

TAppearancePortal::TAppearancePortal(TBusConnection& bus, TChangeHandler onChange,
                                     std::chrono::milliseconds timeout)
    : FBus(bus), FOnChange(std::move(onChange)), FTimeout(timeout) {
    // Subscribed before reading: a change made while the reads are on their way is not lost.
    FSubscription = FBus.Subscribe(PortalName, PortalPath, SettingsInterface, "SettingChanged",
                                   [this](const std::vector<TBusValue>& args) {
                                       // A change signal carries namespace, key and value; any
                                       // other shape, and any other namespace, is ignored.
                                       if (args.size() != 3) return;
                                       const std::string* ns = args[0].AsString();
                                       const std::string* key = args[1].AsString();
                                       if (ns && key && *ns == AppearanceNamespace) Apply(*key, args[2]);
                                   });
    for (const char* key : Keys)
        Read(key, false);
}

void TAppearancePortal::Read(const char* key, bool older) {
    // FPending counts reads in flight. A fallback read is counted before the failed one is
    // released, so one key goes 1, 2, then back to 1.
    ++FPending;
    TBusCall call{PortalName,
                  PortalPath,
                  SettingsInterface,
                  older ? "Read" : "ReadOne",
                  {TBusValue::Str(std::string(AppearanceNamespace)), TBusValue::Str(key)}};
    FReads.push_back(FBus.CallAsync(call, FTimeout, [this, key, older](const TBusReply& reply) {
        if (reply.Ok && reply.Args.size() == 1) {
            Apply(key, reply.Args[0]);
        } else if (!reply.Ok && !older && UnknownMethod(reply)) {
            Read(key, true);
        }
        --FPending;
    }));
}

void TAppearancePortal::Apply(std::string_view key, const TBusValue& value) {
    TDesktopAppearance next = FAppearance;
    // Works on a copy, so a rejected value leaves FAppearance untouched. The same value arriving
    // from both a read and a signal calls the handler only once.
    if (!ApplyAppearanceSetting(next, key, value) || next == FAppearance) return;
    FAppearance = next;
    if (FOnChange) FOnChange(FAppearance);
}
