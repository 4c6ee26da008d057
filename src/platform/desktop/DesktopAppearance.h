#pragma once
// The desktop's appearance settings as the desktop portal tells them (the freedesktop
// "org.freedesktop.appearance" settings): light or dark, an accent colour, high contrast.

#include "platform/core/Types.h"

#include <optional>
#include <string_view>

struct TBusValue;

enum class TColorScheme { NoPreference, Dark, Light };

struct TDesktopAppearance {
    TColorScheme ColorScheme = TColorScheme::NoPreference;
    std::optional<TColor> Accent; // none: the desktop sets no accent
    bool HighContrast = false;

    friend bool operator==(const TDesktopAppearance&, const TDesktopAppearance&) = default;
};

// The look of the system palette an appearance asks for: no preference is light; high contrast
// takes the high-contrast look of the same lightness.
[[nodiscard]] constexpr TSystemLook SystemLookOf(const TDesktopAppearance& a) {
    const bool dark = a.ColorScheme == TColorScheme::Dark;
    if (a.HighContrast) return dark ? TSystemLook::HighContrastDark : TSystemLook::HighContrastLight;
    return dark ? TSystemLook::Dark : TSystemLook::Light;
}

// The settings' namespace and keys.
inline constexpr std::string_view AppearanceNamespace = "org.freedesktop.appearance";

// Applies one setting of the appearance namespace to appearance; false when the key is none of
// ours or the value is not one it can take, and appearance stays as it was:
//   color-scheme  uint32: 0 no preference, 1 dark, 2 light
//   accent-color  (ddd): red, green, blue in 0..1; a component out of that range (the desktop's
//                 way of saying "none") unsets the accent; NaN is no value at all
//   contrast      uint32: 0 normal, 1 high
// Any other type (an int32, a string, a structure of two) is refused: the sender is not to be
// trusted to have meant a neighbouring value.
bool ApplyAppearanceSetting(TDesktopAppearance& appearance, std::string_view key, const TBusValue& value);
