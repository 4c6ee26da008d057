#pragma once
// A gradient kept as a component property: two colours (or a list of stops) and a band count,
// with the band colours computed once per change rather than on every paint.

#include "graphics/NuvGraph.h"
#include "graphics/NuvGraphUtils.h"
#include "graphics/NuvObject.h"
#include "platform/raster/Canvas.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TNuvGradient : public TNuvObject {
public:
    // The subrange of ColorCount.
    static constexpr int MinColorCount = 2;
    static constexpr int MaxColorCount = NuvMaxGradientColors;
    // The stream property the stops are stored under.
    static constexpr std::string_view ColorListPropertyName = "ColorList";

    explicit TNuvGradient(void* AOwner = nullptr);

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvGradient"; }
    void Assign(const TNuvObject& Source) override;

    [[nodiscard]] int ColorCount() const { return FColorCount; }
    // Values outside MinColorCount .. MaxColorCount are brought into that range.
    void SetColorCount(int value);
    [[nodiscard]] TColor Color() const { return FColor; }
    void SetColor(TColor value);
    [[nodiscard]] TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor value);
    [[nodiscard]] bool PaletteRealize() const { return FPaletteRealize; }
    void SetPaletteRealize(bool value);
    [[nodiscard]] TNuvGradientStyle Style() const { return FStyle; }
    void SetStyle(TNuvGradientStyle value);
    [[nodiscard]] bool TwoColors() const { return FTwoColors; }
    void SetTwoColors(bool value);

    // The stops of the multi-colour mode. Setting them copies the entries and does not notify:
    // the band colours follow at the next change notification.
    [[nodiscard]] const TNuvColorList& Colors() const { return FColors; }
    void SetColors(const TNuvColorList& value) { FColors = value; }

    // The computed band colours and their palette (none unless PaletteRealize).
    [[nodiscard]] const TNuvColorList& ColorList() const { return FColorList; }
    [[nodiscard]] const TNuvPalette* Palette() const { return FPalette.get(); }

    // Rebuilds ColorList and Palette from the settings.
    void InitPalette();

    // Paints the band colours into aRect, unclipped.
    void PaintGradient(TCanvas& aCanvas, const TRect& aRect) const;
    // Selecting a palette changes no pixel on this platform's surfaces; kept for callers that
    // realize before painting.
    void SetRealPalette(TCanvas& aCanvas) const;

    // The summary shown by property editors, e.g. "(Vertical, clBlue - clBlack)".
    [[nodiscard]] std::string GetSetStr() const;

    // Persistence of the stops: stored only when there are any; reading replaces them and ends
    // with one change notification.
    [[nodiscard]] bool ColorListStored() const { return !FColors.empty(); }
    [[nodiscard]] std::vector<std::int32_t> WriteColorList() const;
    void ReadColorList(std::span<const std::int32_t> values);

protected:
    void Changed() override;

private:
    int FColorCount = 16;
    TColor FColor = clBlue;
    TNuvColorList FColorList;
    TColor FEndColor = clBlack;
    bool FPaletteRealize = false;
    TNuvPaletteHandle FPalette;
    TNuvGradientStyle FStyle = gstVertical;
    TNuvColorList FColors;
    bool FTwoColors = true;
};
