#pragma once
// The simple-gradient renderer as registered with the theme services.

#include "themes/NuvThemesSGThemeBase.h"

#include <string>

class TNuvSimpleGradientThemeRenderer : public TNuvBaseSGThemeRenderer {
public:
    // None: the renderer has no controller.
    static TNuvThemesControllerBase* Controller() { return nullptr; }
    // Creates the one renderer of this class and registers it; later calls do nothing. The
    // renderer lives until the program ends.
    static void Init();
    static std::string GetThemeRendererName();
    [[nodiscard]] std::string ThemeRendererName() const override { return GetThemeRendererName(); }

    // The renderer Init created; none before.
    static TNuvSimpleGradientThemeRenderer* Instance();
};
