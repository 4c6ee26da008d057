// The colour dialog without its form: the hue/saturation/luminance model, the basic colours, the
// custom colours in their text form, and the state of one Execute.

#include "platform/widgets/Dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

// ---- hue, saturation, luminance -------------------------------------------------------------

namespace {

constexpr int RGBMax = 255;
constexpr int GreyHue = 160;

// Rounds num / den to the nearest integer (halves up) for a positive den and any num.
int RoundDiv(int num, int den) {
    // Computes the floor of (2 * num + den) / (2 * den), which is num / den plus one half rounded
    // down. C++ division truncates toward zero, so the negative branch rounds the magnitude up
    // instead. RoundDiv(7, 2) gives 16 / 4 = 4; RoundDiv(-7, 2) gives -((12 + 3) / 4) = -3, so
    // -3.5 goes up to -3.
    const int twice = 2 * num + den;
    const int twoDen = 2 * den;
    return twice >= 0 ? twice / twoDen : -((-twice + twoDen - 1) / twoDen);
}

// One channel of the HSL-to-RGB step, with t as the position on the hue circle. The channel rises
// from p to q over the first sixth, holds q up to a half, and falls back to p by two thirds. One
// wrap each way is enough because HSLToColor passes h in [0, 1), offset by at most a third.
double HueToChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t >= 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Scales a 0..1 channel to 0..RGBMax, rounding to nearest and clamping any drift outside the
// range.
int ToByte(double v) {
    return int(std::clamp(std::lround(v * RGBMax), 0L, long(RGBMax)));
}

} // namespace

// Integer conversion: the colour is first resolved through ColorToRGB, and every result is rounded
// with RoundDiv rather than truncated.
THSL ColorToHSL(TColor color) {
    const TColor rgb = ColorToRGB(color);
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const int sum = mx + mn;
    THSL hsl;
    // Lum is the mean of the largest and smallest channel, scaled: white (sum 510) gives HSLMax
    // and black gives 0.
    hsl.Lum = RoundDiv(sum * HSLMax, 2 * RGBMax);
    // Equal channels make a grey, where hue is undefined, so it gets the fixed GreyHue and Sat
    // keeps THSL's default.
    if (mx == mn) {
        hsl.Hue = GreyHue;
        return hsl;
    }
    const int d = mx - mn;
    // Measured against the distance to black or to white, whichever is nearer, so the scale is
    // full at every luminance.
    hsl.Sat = RoundDiv(d * HSLMax, sum <= RGBMax ? sum : 2 * RGBMax - sum);
    // The hue in sixths of the circle, one sixth being HSLMax / 6 = 40.
    constexpr int sixth = HSLMax / 6;
    int hue;
    // The hue is measured from the sector of the largest channel, with ties going to red first and
    // then green. For pure red (255, 0, 0), d = 255 and hue = 0.
    if (r == mx)
        hue = RoundDiv((g - b) * sixth, d);
    else if (g == mx)
        hue = 2 * sixth + RoundDiv((b - r) * sixth, d);
    else
        hue = 4 * sixth + RoundDiv((r - g) * sixth, d);
    // With red largest and blue above green, the first branch gives a negative hue; this folds it
    // into 0..HSLMax-1.
    hsl.Hue = ((hue % HSLMax) + HSLMax) % HSLMax;
    return hsl;
}

// Inverse of ColorToHSL in floating point. The hue wraps and Sat and Lum are clamped, so any THSL
// is accepted.
TColor HSLToColor(THSL hsl) {
    const int hue = ((hsl.Hue % HSLMax) + HSLMax) % HSLMax;
    const double s = std::clamp(hsl.Sat, 0, HSLMax) / double(HSLMax);
    const double l = std::clamp(hsl.Lum, 0, HSLMax) / double(HSLMax);
    if (s == 0) {
        const int v = ToByte(l);
        return RGB(v, v, v);
    }
    // q is the top of the channel range and p the bottom, symmetric around l, and the range
    // narrows toward black and white. For l = 0.5 and s = 1, q = 1 and p = 0.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const double h = hue / double(HSLMax);
    // Red sits a third of the circle ahead of green, and blue a third behind it.
    return RGB(ToByte(HueToChannel(p, q, h + 1.0 / 3)), ToByte(HueToChannel(p, q, h)),
               ToByte(HueToChannel(p, q, h - 1.0 / 3)));
}

// ---- basic and custom colours ---------------------------------------------------------------

const std::array<TColor, 48>& BasicColors() {
    // Light tints, full colours, darker and darkest shades, the greys at the end; as the classic
    // dialog lays them out.
    static const std::array<TColor, 48> colors = {
        0x008080FF, 0x0080FFFF, 0x0080FF80, 0x0000FF80, 0x00FFFF80, 0x00FF8000, 0x00C080FF, 0x00FF80FF,
        0x000000FF, 0x0000FFFF, 0x0000FF80, 0x0040FF00, 0x00FFFF00, 0x00C08000, 0x00C08080, 0x00FF00FF,
        0x00404080, 0x004080FF, 0x0000FF00, 0x00808000, 0x00804000, 0x00FF8080, 0x00400080, 0x008000FF,
        0x00000080, 0x000080FF, 0x00008000, 0x00408000, 0x00FF0000, 0x00A00000, 0x00800080, 0x00FF0080,
        0x00000040, 0x00004080, 0x00004000, 0x00404000, 0x00800000, 0x00400000, 0x00400040, 0x00800040,
        0x00000000, 0x00008080, 0x00408080, 0x00808080, 0x00808040, 0x00C0C0C0, 0x00400040, 0x00FFFFFF,
    };
    return colors;
}

// Keys run ColorA, ColorB and so on, so index 0 gives ColorA; an out-of-range index is clamped to
// the first or last key.
std::string CustomColorKey(int index) {
    return std::string("Color") + char('A' + std::clamp(index, 0, CustomColorCount - 1));
}

TCustomColors ReadCustomColors(const TStrings& lines) {
    TCustomColors colors;
    // Slots with no valid line stay unused.
    colors.fill(CustomColorUnused);
    std::array<bool, CustomColorCount> seen{};
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string name = lines.Names(i);
        // Only names made of Color plus one letter count, with the prefix in any letter case.
        if (name.size() != 6 || !SameText(name.substr(0, 5), "Color")) continue;
        // Setting bit 0x20 lowercases an ASCII letter, so ColorB and Colorb both give index 1.
        const char letter = char(name[5] | 0x20);
        if (letter < 'a' || letter >= 'a' + CustomColorCount) continue;
        const int index = letter - 'a';
        // The first valid line for a key wins; later duplicates are skipped.
        if (seen[std::size_t(index)]) continue;
        const std::string value = lines.ValueFromIndex(i);
        std::uint32_t v = 0;
        // The value is read as plain hex with no prefix or sign and must be the whole value, 1 to
        // 8 digits. FF8000 is taken, but 0xFF8000 stops at the x and is skipped.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v, 16);
        if (value.empty() || value.size() > 8 || error != std::errc() || end != value.data() + value.size())
            continue;
        // Values above 24 bits are dropped unless they equal the unused marker.
        if (v != CustomColorUnused && v > 0xFFFFFF) continue;
        seen[std::size_t(index)] = true;
        colors[std::size_t(index)] = v;
    }
    return colors;
}

void WriteCustomColors(const TCustomColors& colors, TStrings& lines) {
    // The old lines are cleared inside one update bracket, so the result holds exactly
    // CustomColorCount lines in slot order.
    lines.BeginUpdate();
    lines.Clear();
    for (int i = 0; i < CustomColorCount; ++i) {
        const TColor c = colors[std::size_t(i)];
        char hex[9];
        // Unused slots are written as eight F digits and the others as six upper-case hex digits
        // of the low 24 bits, such as ColorA=FF8000. hex has room for eight digits and the
        // terminator.
        if (c == CustomColorUnused)
            std::snprintf(hex, sizeof hex, "FFFFFFFF");
        else
            std::snprintf(hex, sizeof hex, "%06X", unsigned(c & 0xFFFFFF));
        lines.Add(CustomColorKey(i) + "=" + hex);
    }
    lines.EndUpdate();
}

// ---- the session ----------------------------------------------------------------------------

TColorDialogSession::TColorDialogSession(const TColorDialog& dialog)
    : FCustom(ReadCustomColors(dialog.CustomColors())),
      FCanFullOpen(!(dialog.Options() & ColorDialogOptionBit(cdPreventFullOpen))) {
    // cdPreventFullOpen wins over cdFullOpen: the dialog opens full only when it is allowed to.
    FFullOpen = FCanFullOpen && (dialog.Options() & ColorDialogOptionBit(cdFullOpen));
    SetColor(dialog.Color());
}

void TColorDialogSession::SetColor(TColor color) {
    // HSL is derived from the resolved RGB, so a grey comes back with GreyHue and the earlier hue
    // is lost.
    FColor = ColorToRGB(color);
    FHSL = ColorToHSL(FColor);
}

void TColorDialogSession::SetRGB(int red, int green, int blue) {
    SetColor(RGB(std::clamp(red, 0, RGBMax), std::clamp(green, 0, RGBMax), std::clamp(blue, 0, RGBMax)));
}

// Stores the given HSL rather than deriving it from the colour, so a hue and saturation chosen at
// black or white survive there. The hue wraps, so -10 becomes HSLMax - 10.
void TColorDialogSession::SetHSL(THSL hsl) {
    hsl.Hue = ((hsl.Hue % HSLMax) + HSLMax) % HSLMax;
    hsl.Sat = std::clamp(hsl.Sat, 0, HSLMax);
    hsl.Lum = std::clamp(hsl.Lum, 0, HSLMax);
    FHSL = hsl;
    FColor = HSLToColor(hsl);
}

bool TColorDialogSession::OpenFull() {
    // Fails when the dialog prevents full open; the form then leaves the defining part hidden.
    if (!FCanFullOpen) return false;
    FFullOpen = true;
    return true;
}

void TColorDialogSession::SelectCustom(int index) {
    if (index < 0 || index >= CustomColorCount) return;
    // An unused slot is still selected, ready for the next AddToCustomColors, but the colour stays
    // as it is.
    FCustomIndex = index;
    const TColor c = FCustom[std::size_t(index)];
    if (c != CustomColorUnused) SetColor(c);
}

void TColorDialogSession::SelectBasic(int index) {
    if (index < 0 || index >= int(BasicColors().size())) return;
    SetColor(BasicColors()[std::size_t(index)]);
}

void TColorDialogSession::AddToCustomColors() {
    // Overwrites the selected slot and moves the selection on, wrapping from the last slot to the
    // first, so repeated adds fill the slots in turn.
    FCustom[std::size_t(FCustomIndex)] = FColor;
    FCustomIndex = (FCustomIndex + 1) % CustomColorCount;
}

// ---- the component --------------------------------------------------------------------------

namespace {
constexpr std::array<std::string_view, 5> ColorDialogOptionNames = {
    "cdFullOpen", "cdPreventFullOpen", "cdShowHelp", "cdSolidColor", "cdAnyColor"};
const TEnumInfo ColorDialogOptionsInfo{"TColorDialogOption", ColorDialogOptionNames};
} // namespace

// Adds Color, CustomColors and Options to the common dialog's properties; the info is built once,
// on the first call.
const TClassInfo& TColorDialog::StaticClassInfo() {
    using C = TColorDialog;
    static const TClassInfo info =
        TClassInfoBuilder<C>("TColorDialog", &TCommonDialog::StaticClassInfo())
            .Color("Color", &C::Color, &C::SetColor)
            .Strings("CustomColors", [](C& c) -> TStrings& { return c.CustomColors(); })
            .Set("Options", ColorDialogOptionsInfo, &C::Options, &C::SetOptions)
            .Build();
    return info;
}

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

void TColorDialog::Apply(const TColorDialogSession& session) {
    // Runs only after an accepted Execute; every line of CustomColors is replaced from the
    // session's slots.
    FColor = session.Color();
    WriteCustomColors(session.CustomColors(), FCustomColors);
}
