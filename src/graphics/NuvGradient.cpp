/*
 * Keeps gradient settings and precomputes the band colours. Each setter stores a value and
 * notifies only when it changed. The Changed override rebuilds ColorList and Palette through
 * InitPalette before passing the notification on, so painting reuses the colours. Band colours
 * come from either two colours or a list of stops. The stops are persisted as 32-bit integers.
 */
#include "graphics/NuvGradient.h"

#include <algorithm>

TNuvGradient::TNuvGradient(void* AOwner) : TNuvObject(AOwner) {
    // Bands are built from the defaults, so ColorList is valid before any change.
    InitPalette();
}

void TNuvGradient::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvGradient*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    if (src == this) return;
    BeginUpdate();
    // Each setter that changes a value calls the overriding Changed, which rebuilds the bands at
    // that point.
    SetColorCount(src->FColorCount);
    SetColor(src->FColor);
    SetStyle(src->FStyle);
    SetEndColor(src->FEndColor);
    SetPaletteRealize(src->FPaletteRealize);
    SetTwoColors(src->FTwoColors);
    FColors = src->FColors;
    EndUpdate(true);
}

void TNuvGradient::SetColorCount(int value) {
    // Example: 1 becomes 2, and anything above NuvMaxGradientColors becomes that maximum.
    value = std::clamp(value, MinColorCount, MaxColorCount);
    if (Store(FColorCount, value)) Changed();
}

void TNuvGradient::SetColor(TColor value) {
    if (Store(FColor, value)) Changed();
}

void TNuvGradient::SetEndColor(TColor value) {
    if (Store(FEndColor, value)) Changed();
}

void TNuvGradient::SetPaletteRealize(bool value) {
    if (Store(FPaletteRealize, value)) Changed();
}

void TNuvGradient::SetStyle(TNuvGradientStyle value) {
    if (Store(FStyle, value)) Changed();
}

void TNuvGradient::SetTwoColors(bool value) {
    if (Store(FTwoColors, value)) Changed();
}

void TNuvGradient::Changed() {
    InitPalette();
    TNuvObject::Changed();
}

void TNuvGradient::InitPalette() {
    FPalette.reset();
    FColorList.clear();
    if (FTwoColors) {
        BuildGradientColors(FColor, FEndColor, FColorCount, true, FColorList);
    } else {
        const auto count = int(FColors.size());
        const auto stops =
            int(std::count_if(FColors.begin(), FColors.end(), [](TColor c) { return c != clNone; }));
        // Without a single real stop there is nothing to interpolate: paint nothing, as for a
        // list of fewer than two stops.
        if (count >= 2 && stops > 0) {
            const TNuvColorList& c = FColors;
            // The first segment gets ColorCount / count bands, or 2 if the second stop is clNone.
            // Later segments get ColorCount / stops. Example: 3 real stops with 16 bands gives 5
            // bands per segment.
            BuildGradientColors(c[0], c[1], c[1] == clNone ? 2 : FColorCount / count, true, FColorList);
            int i = 1;
            while (i <= count - 2) {
                if (c[std::size_t(i + 1)] != clNone) {
                    BuildGradientColors(c[std::size_t(i)], c[std::size_t(i + 1)], FColorCount / stops, false,
                                        FColorList);
                    i += 1;
                } else {
                    // A clNone stop is a hard step straight to the colour after it.
                    if (i + 2 < count)
                        BuildGradientColors(c[std::size_t(i + 1)], c[std::size_t(i + 2)], 2, false,
                                            FColorList);
                    // Skipping two steps passes over the clNone stop and the colour it steps to.
                    i += 2;
                }
            }
        }
    }
    // A palette exists only when PaletteRealize is set, so Palette() is null otherwise.
    if (FPaletteRealize) FPalette = CreateGradientPalette(FColorList);
}

void TNuvGradient::PaintGradient(TCanvas& aCanvas, const TRect& aRect) const {
    PaintGradientBands(aCanvas, aRect, FStyle, 0, FPaletteRealize ? gfPalette : 0, FPalette.get(),
                       FColorList);
}

void TNuvGradient::SetRealPalette(TCanvas& /*aCanvas*/) const {}

std::string TNuvGradient::GetSetStr() const {
    std::string s = "(";
    const std::string_view name = NuvEnumValueName(FStyle);
    // The three-letter prefix is dropped, so gstVertical shows as "Vertical".
    s += name.size() > 3 ? name.substr(3) : name;
    s += ", ";
    if (FTwoColors)
        s += ColorToString(FColor) + " - " + ColorToString(FEndColor);
    else
        s += "Multi color";
    s += ")";
    return s;
}

std::vector<std::int32_t> TNuvGradient::WriteColorList() const {
    std::vector<std::int32_t> values;
    values.reserve(FColors.size());
    for (TColor c : FColors)
        values.push_back(std::int32_t(c));
    return values;
}

void TNuvGradient::ReadColorList(std::span<const std::int32_t> values) {
    BeginUpdate();
    FColors.clear();
    for (std::int32_t v : values)
        FColors.push_back(TColor(std::uint32_t(v)));
    EndUpdate(true);
}
