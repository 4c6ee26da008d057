// The demonstration program. Until its window exists it shows what stands so far: a sample sheet
// of every canvas primitive and a form of panels and labels in the three theme modes, in a real
// window when a display can be opened and as pictures otherwise.
#include "demo/CanvasSample.h"
#include "demo/NuvControlsSample.h"
#include "platform/Forms.h"
#include "platform/Window.h"
#include "platform/backend/Headless.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "nuv-demo: %s\n", what.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path outDir = argc > 1 ? argv[1] : ".";
    // The first renderer registered is selected and activates theme "Velisto", scheme "Blue".
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();

    std::string error;
    const std::string sheet = std::filesystem::absolute(outDir / "canvas-sample.png").string();
    if (!RenderCanvasSample(sheet, &error)) return Fail(error);
    std::printf("nuv-demo: wrote the canvas sample sheet to %s\n", sheet.c_str());

    TApplication& app = Application();
    std::unique_ptr<TForm> form = CreateNuvControlsSampleForm();
    if (WindowSystem().Backend().Name() == "headless") {
        auto& headless = static_cast<THeadlessBackend&>(WindowSystem().Backend());
        form->Show();
        headless.Pump();
        const std::string picture = std::filesystem::absolute(outDir / "controls-sample.png").string();
        if (!headless.SaveSnapshot(form->Handle(), picture, &error)) return Fail(error);
        std::printf("nuv-demo: no display; wrote the controls sample form to %s\n", picture.c_str());
        return 0;
    }
    std::printf("nuv-demo: showing the controls sample form; close its window to end\n");
    form->OnClose = [&app](TObject*, TCloseAction&) { app.Terminate(); };
    form->Show();
    while (!app.Terminated() && form->Visible()) app.HandleMessage();
    return 0;
}
