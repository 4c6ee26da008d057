// A renderer of one's own, registered beside the built-in ones: it keeps the simple-gradient
// colours, frames and metrics but paints every gradient flat, in its start colour.
// The theme services list it under its name and route every themed control to it once selected.
//
//   nuv-example-custom-renderer [FOLDER]   without a display, writes FOLDER/custom-renderer.png

#include "NuvExampleWindow.h"

#include <nuv/controls/buttons/NuvCheckBox.h>
#include <nuv/controls/buttons/NuvSpeedButton.h>
#include <nuv/controls/lists/NuvProgress.h>
#include <nuv/themes/NuvThemes.h>
#include <nuv/themes/NuvThemesSGExtThemeRenderer.h>
#include <nuv/themes/NuvThemesSGThemeRenderer.h>

#include <memory>

namespace {

class TFlatThemeRenderer : public TNuvBaseSGThemeRenderer {
public:
    static std::string GetThemeRendererName() { return "Flat Example Renderer"; }
    [[nodiscard]] std::string ThemeRendererName() const override { return GetThemeRendererName(); }

    void DrawGradientRect(HDC DC, const TRect& R, const TRect* ClipRect, TColor StartColor, TColor /*EndColor*/,
                          TColor FrameColor, TNuvGradientStyle Style, TNuvGradientFlags GradientFlags,
                          TNuvFrameSides Sides) override {
        ++Painted;
        TNuvBaseSGThemeRenderer::DrawGradientRect(DC, R, ClipRect, StartColor, StartColor, FrameColor, Style,
                                                  GradientFlags, Sides);
    }

    int Painted = 0;
};

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();
    // Declared before the form, so it outlives every control it paints; it leaves the theme
    // services itself when it goes.
    TFlatThemeRenderer flat;
    TNuvThemeServices& services = NuvThemeServices();
    services.RegisterThemeRenderer(&flat);
    services.SelectThemeRenderer(TFlatThemeRenderer::GetThemeRendererName());
    services.ActivateColorScheme("Homestead");
    for (const TNuvRendererEntry& entry : services.AvailableRenderers())
        std::printf("%s%s\n", entry.Renderer == services.CurrentRenderer() ? "* " : "  ", entry.Name.c_str());

    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("A renderer of one's own");
    form->SetBounds(0, 0, 220, 130);
    auto add = [&form](auto& control, TRect bounds) {
        control.SetBoundsRect(bounds);
        control.SetThemeMode(ttmNative);
        control.SetParent(form.get());
    };
    auto& button = MakeComponent<TNuvSpeedButton>(*form);
    button.SetCaption("Flat button");
    add(button, TRect::FromSize(16, 16, 130, 28));
    auto& check = MakeComponent<TNuvCheckBox>(*form);
    check.SetCaption("Flat check box");
    add(check, TRect::FromSize(16, 54, 150, 20));
    auto& progress = MakeComponent<TNuvProgress>(*form);
    progress.SetPosition(70);
    add(progress, TRect::FromSize(16, 84, 180, 22));

    THeadlessDesktop* headless = HeadlessBackend();
    if (!headless) return RunUntilClosed(*form);
    form->Show();
    if (!SaveForm(*headless, *form, folder, "custom-renderer")) return 1;
    if (flat.Painted == 0) {
        std::fprintf(stderr, "the controls were not painted by the flat renderer\n");
        return 1;
    }
    return 0;
}
