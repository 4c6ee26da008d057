#include "themes/NuvThemesSGThemeRenderer.h"

#include "themes/NuvThemesConst.h"

#include <memory>

namespace {

std::unique_ptr<TNuvSimpleGradientThemeRenderer>& RendererSlot() {
    // Reaching the services first makes them outlive the renderer: statics are destroyed in the
    // reverse order of their construction.
    NuvThemeServices();
    static std::unique_ptr<TNuvSimpleGradientThemeRenderer> renderer;
    return renderer;
}

} // namespace

void TNuvSimpleGradientThemeRenderer::Init() {
    std::unique_ptr<TNuvSimpleGradientThemeRenderer>& renderer = RendererSlot();
    if (renderer) return;
    renderer = std::make_unique<TNuvSimpleGradientThemeRenderer>();
    NuvThemeServices().RegisterThemeRenderer(renderer.get());
}

std::string TNuvSimpleGradientThemeRenderer::GetThemeRendererName() {
    return std::string(SNuvSimpleGradientRendererName);
}

TNuvSimpleGradientThemeRenderer* TNuvSimpleGradientThemeRenderer::Instance() {
    return RendererSlot().get();
}
