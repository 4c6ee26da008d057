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
#include <system_error>

namespace {

constexpr const char* Usage = "usage: nuv-demo [FOLDER]\n"
                              "\n"
                              "Writes canvas-sample.png into FOLDER (the current folder when none is\n"
                              "given; it is created when missing), then shows the controls sample form\n"
                              "in a window, or writes it as controls-sample.png when no display opens.\n";

int Fail(const std::string& what) {
    std::fprintf(stderr, "nuv-demo: %s\n", what.c_str());
    return 1;
}

// Status lines reach a pipe as they happen, not when the program ends.
void Say(const std::string& line) {
    std::printf("nuv-demo: %s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::string arg = argc > 1 ? argv[1] : ".";
    if (arg == "--help" || arg == "-h") {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (arg.starts_with("-")) {
        std::fprintf(stderr, "nuv-demo: unknown option \"%s\"\n%s", arg.c_str(), Usage);
        return 2;
    }
    const std::filesystem::path outDir = arg;
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) return Fail("cannot create the folder \"" + arg + "\": " + ec.message());
    // The first renderer registered is selected and activates theme "Velisto", scheme "Blue".
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();

    std::string error;
    const std::string sheet = std::filesystem::absolute(outDir / "canvas-sample.png").string();
    if (!RenderCanvasSample(sheet, &error)) return Fail(error);
    Say("wrote the canvas sample sheet to " + sheet);

    TApplication& app = Application();
    std::unique_ptr<TForm> form = CreateNuvControlsSampleForm();
    if (WindowSystem().Backend().Name() == "headless") {
        auto& headless = static_cast<THeadlessBackend&>(WindowSystem().Backend());
        form->Show();
        headless.Pump();
        const std::string picture = std::filesystem::absolute(outDir / "controls-sample.png").string();
        if (!headless.SaveSnapshot(form->Handle(), picture, &error)) return Fail(error);
        Say("no display; wrote the controls sample form to " + picture);
        return 0;
    }
    Say("showing the controls sample form; close its window to end");
    form->OnClose = [&app](TObject*, TCloseAction&) { app.Terminate(); };
    form->Show();
    while (!app.Terminated() && form->Visible())
        app.HandleMessage();
    return 0;
}
