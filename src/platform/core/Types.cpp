#include "platform/core/Types.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

using TSystemPalette = std::array<TColor, 31>;

// A light desktop palette close to the classic defaults, indexed by system colour number.
constexpr TSystemPalette LightPalette = {
    RGB(212, 208, 200), // 0 scroll bar
    RGB(58, 110, 165),  // 1 desktop background
    RGB(10, 36, 106),   // 2 active caption
    RGB(128, 128, 128), // 3 inactive caption
    RGB(212, 208, 200), // 4 menu
    RGB(255, 255, 255), // 5 window
    RGB(0, 0, 0),       // 6 window frame
    RGB(0, 0, 0),       // 7 menu text
    RGB(0, 0, 0),       // 8 window text
    RGB(255, 255, 255), // 9 caption text
    RGB(212, 208, 200), // 10 active border
    RGB(212, 208, 200), // 11 inactive border
    RGB(128, 128, 128), // 12 application workspace
    RGB(10, 36, 106),   // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(212, 208, 200), // 15 button face
    RGB(128, 128, 128), // 16 button shadow
    RGB(128, 128, 128), // 17 grey text
    RGB(0, 0, 0),       // 18 button text
    RGB(212, 208, 200), // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(64, 64, 64),    // 21 3-D dark shadow
    RGB(212, 208, 200), // 22 3-D light
    RGB(0, 0, 0),       // 23 info text
    RGB(255, 255, 225), // 24 info background
    RGB(181, 181, 181), // 25 (unused slot)
    RGB(0, 0, 128),     // 26 hot light
    RGB(166, 202, 240), // 27 gradient active caption
    RGB(192, 192, 192), // 28 gradient inactive caption
    RGB(49, 106, 197),  // 29 menu highlight
    RGB(212, 208, 200), // 30 menu bar
};

// The dark look, index for index beside the light one. Text is light grey on dark greys (window
// text on the window at least 12:1, grey text on it at least 4.5:1); the 3-D edges keep the light
// coming from the top left, each step at least 20 levels from the face, so raised and sunken
// edges still show; the selection is a blue that white text reads on.
constexpr TSystemPalette DarkPalette = {
    RGB(60, 60, 60),    // 0 scroll bar
    RGB(30, 45, 60),    // 1 desktop background
    RGB(40, 70, 120),   // 2 active caption
    RGB(70, 70, 70),    // 3 inactive caption
    RGB(60, 60, 60),    // 4 menu
    RGB(32, 32, 32),    // 5 window
    RGB(128, 128, 128), // 6 window frame
    RGB(230, 230, 230), // 7 menu text
    RGB(230, 230, 230), // 8 window text
    RGB(255, 255, 255), // 9 caption text
    RGB(60, 60, 60),    // 10 active border
    RGB(60, 60, 60),    // 11 inactive border
    RGB(44, 44, 44),    // 12 application workspace
    RGB(0, 95, 184),    // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(60, 60, 60),    // 15 button face
    RGB(36, 36, 36),    // 16 button shadow
    RGB(140, 140, 140), // 17 grey text
    RGB(230, 230, 230), // 18 button text
    RGB(190, 190, 190), // 19 inactive caption text
    RGB(112, 112, 112), // 20 button highlight
    RGB(12, 12, 12),    // 21 3-D dark shadow
    RGB(80, 80, 80),    // 22 3-D light
    RGB(230, 230, 230), // 23 info text
    RGB(60, 58, 44),    // 24 info background
    RGB(96, 96, 96),    // 25 (unused slot)
    RGB(120, 180, 255), // 26 hot light
    RGB(70, 110, 170),  // 27 gradient active caption
    RGB(90, 90, 90),    // 28 gradient inactive caption
    RGB(0, 95, 184),    // 29 menu highlight
    RGB(60, 60, 60),    // 30 menu bar
};

// High contrast on white: black text and outlines, the 3-D light and dark shadow black so that
// every raised or sunken edge is a black line; a deep purple selection under white text.
constexpr TSystemPalette HighContrastLightPalette = {
    RGB(255, 255, 255), // 0 scroll bar
    RGB(255, 255, 255), // 1 desktop background
    RGB(0, 0, 0),       // 2 active caption
    RGB(255, 255, 255), // 3 inactive caption
    RGB(255, 255, 255), // 4 menu
    RGB(255, 255, 255), // 5 window
    RGB(0, 0, 0),       // 6 window frame
    RGB(0, 0, 0),       // 7 menu text
    RGB(0, 0, 0),       // 8 window text
    RGB(255, 255, 255), // 9 caption text
    RGB(0, 0, 0),       // 10 active border
    RGB(128, 128, 128), // 11 inactive border
    RGB(255, 255, 255), // 12 application workspace
    RGB(55, 0, 110),    // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(255, 255, 255), // 15 button face
    RGB(128, 128, 128), // 16 button shadow
    RGB(80, 80, 80),    // 17 grey text
    RGB(0, 0, 0),       // 18 button text
    RGB(0, 0, 0),       // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(0, 0, 0),       // 21 3-D dark shadow
    RGB(0, 0, 0),       // 22 3-D light
    RGB(0, 0, 0),       // 23 info text
    RGB(255, 255, 224), // 24 info background
    RGB(128, 128, 128), // 25 (unused slot)
    RGB(0, 0, 159),     // 26 hot light
    RGB(0, 0, 0),       // 27 gradient active caption
    RGB(255, 255, 255), // 28 gradient inactive caption
    RGB(55, 0, 110),    // 29 menu highlight
    RGB(255, 255, 255), // 30 menu bar
};

// High contrast on black: white text and outlines, a yellow selection under black text, yellow
// links, green grey text.
constexpr TSystemPalette HighContrastDarkPalette = {
    RGB(0, 0, 0),       // 0 scroll bar
    RGB(0, 0, 0),       // 1 desktop background
    RGB(128, 0, 128),   // 2 active caption
    RGB(0, 128, 0),     // 3 inactive caption
    RGB(0, 0, 0),       // 4 menu
    RGB(0, 0, 0),       // 5 window
    RGB(255, 255, 255), // 6 window frame
    RGB(255, 255, 255), // 7 menu text
    RGB(255, 255, 255), // 8 window text
    RGB(255, 255, 255), // 9 caption text
    RGB(255, 255, 0),   // 10 active border
    RGB(0, 128, 0),     // 11 inactive border
    RGB(0, 0, 0),       // 12 application workspace
    RGB(255, 255, 0),   // 13 highlight
    RGB(0, 0, 0),       // 14 highlight text
    RGB(0, 0, 0),       // 15 button face
    RGB(128, 128, 128), // 16 button shadow
    RGB(63, 242, 63),   // 17 grey text
    RGB(255, 255, 255), // 18 button text
    RGB(255, 255, 255), // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(255, 255, 255), // 21 3-D dark shadow
    RGB(192, 192, 192), // 22 3-D light
    RGB(255, 255, 255), // 23 info text
    RGB(0, 0, 0),       // 24 info background
    RGB(128, 128, 128), // 25 (unused slot)
    RGB(255, 255, 0),   // 26 hot light
    RGB(128, 0, 128),   // 27 gradient active caption
    RGB(0, 128, 0),     // 28 gradient inactive caption
    RGB(255, 255, 0),   // 29 menu highlight
    RGB(0, 0, 0),       // 30 menu bar
};

constexpr const TSystemPalette* LookPalettes[] = {&LightPalette, &DarkPalette, &HighContrastLightPalette,
                                                  &HighContrastDarkPalette};

// The palette of the current look, the accent applied.
TSystemPalette CurrentPalette = LightPalette;
TSystemLook CurrentLook = TSystemLook::Light;

TSystemPalette PaletteOf(TSystemLook look, std::optional<TColor> accent) {
    TSystemPalette p = *LookPalettes[std::size_t(look)];
    if (accent && (look == TSystemLook::Light || look == TSystemLook::Dark)) {
        const TColor a = *accent & 0x00FFFFFF;
        for (int i : {13, 26, 29}) p[std::size_t(i)] = a; // highlight, hot light, menu highlight
        p[14] = ReadableTextOn(a);
    }
    return p;
}

constexpr TColorName NamedColors[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clDefault", clDefault},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clHotLight", clHotLight},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuBar", clMenuBar},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuText", clMenuText},
    {"clNone", clNone},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
};

} // namespace

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

TColor GetSysColor(int index) {
    if (index < 0 || index >= int(CurrentPalette.size())) return clBlack;
    return CurrentPalette[std::size_t(index)];
}

void SetSystemLook(TSystemLook look, std::optional<TColor> accent) {
    CurrentPalette = PaletteOf(look, accent);
    CurrentLook = look;
}

TSystemLook CurrentSystemLook() {
    return CurrentLook;
}

TColor SystemLookColor(TSystemLook look, std::optional<TColor> accent, int index) {
    if (index < 0 || index >= int(CurrentPalette.size())) return clBlack;
    return PaletteOf(look, accent)[std::size_t(index)];
}

double RelativeLuminance(TColor c) {
    c = ColorToRGB(c);
    auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
}

TColor ReadableTextOn(TColor background) {
    const double l = RelativeLuminance(background);
    // Contrast with black (l + 0.05) / 0.05 against contrast with white 1.05 / (l + 0.05).
    return (l + 0.05) * (l + 0.05) > 1.05 * 0.05 ? clBlack : clWhite;
}

TColor ColorToRGB(TColor c) {
    if (IsSystemColor(c)) return GetSysColor(int(c & 0xFF));
    if (c == clNone) return clWhite;
    return c & 0x00FFFFFF;
}

const TColorName* ColorNames(std::size_t& count) {
    count = std::size(NamedColors);
    return NamedColors;
}

std::string ColorToString(TColor c) {
    for (const auto& n : NamedColors)
        if (n.Value == c) return std::string(n.Name);
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(c));
    return buf;
}

std::optional<TColor> StringToColor(std::string_view s) {
    for (const auto& n : NamedColors)
        if (SameText(n.Name, s)) return n.Value;
    bool negative = false;
    std::string_view digits = s;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    int base = 10;
    if (!digits.empty() && digits[0] == '$') {
        base = 16;
        digits.remove_prefix(1);
    } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty()) return std::nullopt;
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // A colour is a 32-bit value: decimal literals may be written signed (-16777201 is a system
    // colour), anything that does not fit 32 bits is not a colour.
    if (negative) {
        if (v > 0x80000000ull) return std::nullopt;
        return TColor(std::uint32_t(-std::int64_t(v)));
    }
    if (v > 0xFFFFFFFFull) return std::nullopt;
    return TColor(v);
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t p = std::int64_t(a) * b;
    bool neg = (p < 0) != (c < 0);
    std::int64_t ap = p < 0 ? -p : p;
    std::int64_t ac = c < 0 ? -std::int64_t(c) : c;
    std::int64_t q = (ap + ac / 2) / ac;
    return int(neg ? -q : q);
}
