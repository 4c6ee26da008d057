#pragma once
// The extended simple-gradient renderer: the same tables, schemes, files and colour operations
// as the plain one, painted glossier. Every gradient rectangle is split in two halves with a
// light first half, frames get a light inner line, and tabs, scroll bars, track bars and tool
// bars have looks of their own. ColorBrightnessPercent sets how much lighter.

#include "themes/NuvThemesSGThemeBase.h"

#include <cstdint>
#include <string>

class TNuvSimpleGradientExtThemeRenderer : public TNuvBaseSGThemeRenderer {
public:
    // The base construction, then ColorBrightnessPercent = 20.
    TNuvSimpleGradientExtThemeRenderer();

    // None: the renderer has no controller.
    static TNuvThemesControllerBase* Controller() { return nullptr; }
    // Creates the one renderer of this class and registers it; later calls do nothing. The
    // renderer lives until the program ends.
    static void Init();
    static std::string GetThemeRendererName();
    [[nodiscard]] std::string ThemeRendererName() const override { return GetThemeRendererName(); }
    // The renderer Init created; none before.
    static TNuvSimpleGradientExtThemeRenderer* Instance();

    // Painting uses the low 8 bits as an unsigned percentage; 0 .. 100 is meaningful, other
    // values wrap. A different value is stored and repaints through ColorsChanged.
    [[nodiscard]] std::int32_t ColorBrightnessPercent() const { return FColorBrightnessPercent; }
    void SetColorBrightnessPercent(std::int32_t Value);

    using TNuvBaseSGThemeRenderer::DrawElement;
    void DrawElement(HDC DC, TThemedScrollBar Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedTab Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedToolBar Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedTrackBar Detail, const TRect& R, TRect* ClipRect) override;

    // Two halves, split across the gradient: the first from the start colour lightened by the
    // percentage to the start colour lightened by 100 minus it, the second from the end colour
    // back to the start colour. A frame gets an inner line in the lightly lightened start colour.
    void DrawGradientRect(HDC DC, const TRect& R, const TRect* ClipRect, TColor StartColor, TColor EndColor,
                          TColor FrameColor, TNuvGradientStyle Style, TNuvGradientFlags GradientFlags,
                          TNuvFrameSides Sides) override;

private:
    [[nodiscard]] std::uint8_t Percent() const { return std::uint8_t(FColorBrightnessPercent); }

    std::int32_t FColorBrightnessPercent = 20;
};
