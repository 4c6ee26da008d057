/*
 * Applies one appearance setting to a TDesktopAppearance: the key selects a handler from a table,
 * variants around the value are peeled off, and each handler accepts only its exact wire type.
 * Each handler changes the appearance only when it returns true.
 */
#include "platform/desktop/DesktopAppearance.h"

#include "platform/desktop/BusConnection.h"

#include <cmath>

namespace {

bool ApplyColorScheme(TDesktopAppearance& a, const TBusValue& value) {
    const std::optional<std::uint32_t> u = value.AsUInt32();
    // The array's order follows the wire values, so index 1 is dark and index 2 is light.
    if (!u || *u > 2) return false;
    static constexpr TColorScheme schemes[] = {TColorScheme::NoPreference, TColorScheme::Dark,
                                               TColorScheme::Light};
    a.ColorScheme = schemes[*u];
    return true;
}

bool ApplyAccent(TDesktopAppearance& a, const TBusValue& value) {
    // The value must be a structure of exactly three doubles; any other shape is refused.
    if (value.Type != 'r' || value.String != "ddd" || value.Items.size() != 3) return false;
    double c[3];
    for (int i = 0; i < 3; ++i) {
        c[i] = value.Items[std::size_t(i)].Double;
        // A NaN in any component refuses the whole value before any field is touched.
        if (std::isnan(c[i])) return false;
    }
    for (double v : c)
        if (!(v >= 0.0 && v <= 1.0)) {
            a.Accent.reset();
            return true;
        }
    // Example: 0.5 × 255 = 127.5, which lround rounds to 128.
    auto channel = [](double v) { return int(std::lround(v * 255.0)); };
    a.Accent = RGB(channel(c[0]), channel(c[1]), channel(c[2]));
    return true;
}

bool ApplyContrast(TDesktopAppearance& a, const TBusValue& value) {
    const std::optional<std::uint32_t> u = value.AsUInt32();
    if (!u || *u > 1) return false;
    a.HighContrast = *u == 1;
    return true;
}

} // namespace

bool ApplyAppearanceSetting(TDesktopAppearance& appearance, std::string_view key, const TBusValue& value) {
    static constexpr struct {
        std::string_view Key;
        bool (*Apply)(TDesktopAppearance&, const TBusValue&);
    } keys[] = {
        {"color-scheme", ApplyColorScheme},
        {"accent-color", ApplyAccent},
        {"contrast", ApplyContrast},
    };
    // The value arrives wrapped in one or more variants, so handlers see the inner value.
    const TBusValue& v = value.Unwrapped();
    for (const auto& k : keys)
        if (k.Key == key) return k.Apply(appearance, v);
    return false;
}
