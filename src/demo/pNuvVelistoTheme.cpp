// The demonstration program: the renderer window in a real window when a display opens, as
// pictures of its four tabs otherwise; a UI script run against the window; pictures of every
// tab in every scheme and renderer; and the two sample sheets of the canvas and the panels.
#include "demo/CanvasSample.h"
#include "demo/NuvControlsSample.h"
#include "demo/d_NuvVelistoTheme.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "controls/buttons/NuvButtonGroup.h"
#include "controls/containers/NuvPageControl.h"
#include "platform/forms/Forms.h"
#include "platform/core/NearestName.h"
#include "platform/core/PublishedProperties.h"
#include "platform/script/ScriptRunner.h"
#include "platform/windows/Window.h"
#include "platform/windows/Backend.h"
#include "platform/windows/ScreenScale.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: nuv-demo [FOLDER]\n"
    "       nuv-demo --script FILE\n"
    "       nuv-demo --screenshots FOLDER\n"
    "       nuv-demo --samples [FOLDER]\n"
    "       nuv-demo --list-properties CONTROL\n"
    "       nuv-demo --scale N [any of the above]\n"
    "\n"
    "Shows the theme renderer window, or writes its four tabs as demo-info.png, demo-standard.png,\n"
    "demo-additional.png and demo-settings.png into FOLDER (the current folder when none is given;\n"
    "it is created when missing) when no display opens.\n"
    "  --script FILE         runs the UI script FILE against the window without showing it; the\n"
    "                        exit status is 0 when every line ran, 1 with the failing line named\n"
    "  --screenshots FOLDER  writes every tab in every colour scheme and renderer into FOLDER\n"
    "  --samples [FOLDER]    writes canvas-sample.png, then shows the controls sample form, or\n"
    "                        writes it as controls-sample.png when no display opens\n"
    "  --list-properties CONTROL  prints the published properties of a control of the window, one\n"
    "                        a line: name, kind and current value (what a script can set and expect)\n"
    "  --scale N             lays the windows out and draws them at N times their design size (a\n"
    "                        number from 1 to 4: 1.25, 1.5, 2, ...), whatever the desktop's scale;\n"
    "                        it comes before the other arguments\n";

// The file name part of each tab's picture, in tab order.
constexpr const char* TabFiles[] = {"info", "standard", "additional", "settings"};

int Fail(const std::string& what) {
    std::fprintf(stderr, "nuv-demo: %s\n", what.c_str());
    return 1;
}

// Status lines reach a pipe as they happen, not when the program ends.
void Say(const std::string& line) {
    std::printf("nuv-demo: %s\n", line.c_str());
    std::fflush(stdout);
}

// The start of the line that says the pictures were written instead of shown, naming the
// display that could not be opened.
std::string NoDisplay() {
    const std::string& why = NoDisplayReason();
    return why.empty() ? std::string("no display; ") : "no display: " + why + "; ";
}

bool MakeFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) error = "cannot create the folder \"" + folder.string() + "\": " + ec.message();
    return !ec;
}

// The scale asked for on the command line, once the backend is chosen and before any window
// shows; without one the backend keeps the desktop's.
void UseScale(std::optional<double> scale) {
    if (scale) WindowSystem().Backend().SetScale(*scale);
}

// The first renderer registered is selected and activates theme "Velisto", scheme "Blue".
void InitRenderers() {
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();
}

TfrmVelistoThemeRenderer& CreateWindow() {
    return Application().CreateForm<TfrmVelistoThemeRenderer>();
}

// Shows each tab in turn and writes it as PREFIX-<tab>.png into the folder.
bool WriteTabs(THeadlessBackend& headless, TfrmVelistoThemeRenderer& window, const std::filesystem::path& folder,
               const std::string& prefix, std::string& error) {
    for (int tab = 0; tab < window.NuvPageControl1->PageCount(); ++tab) {
        window.NuvPageControl1->SetTabIndex(tab);
        headless.Pump();
        const auto file = std::filesystem::absolute(folder / (prefix + "-" + TabFiles[tab] + ".png")).string();
        if (!headless.SaveSnapshot(window.Handle(), file, &error)) return false;
    }
    window.NuvPageControl1->SetTabIndex(0);
    return true;
}

// The sample sheet of the canvas and the controls sample form, as the program showed them
// before it had its window.
int RunSamples(const std::string& folderArg, std::optional<double> scale) {
    const std::filesystem::path outDir = folderArg;
    std::string error;
    if (!MakeFolder(outDir, error)) return Fail(error);
    InitRenderers();

    const std::string sheet = std::filesystem::absolute(outDir / "canvas-sample.png").string();
    if (!RenderCanvasSample(sheet, &error)) return Fail(error);
    Say("wrote the canvas sample sheet to " + sheet);

    TApplication& app = Application();
    UseScale(scale);
    std::unique_ptr<TForm> form = CreateNuvControlsSampleForm();
    if (WindowSystem().Backend().Name() == "headless") {
        auto& headless = static_cast<THeadlessBackend&>(WindowSystem().Backend());
        form->Show();
        headless.Pump();
        const std::string picture = std::filesystem::absolute(outDir / "controls-sample.png").string();
        if (!headless.SaveSnapshot(form->Handle(), picture, &error)) return Fail(error);
        Say(NoDisplay() + "wrote the controls sample form to " + picture);
        return 0;
    }
    Say("showing the controls sample form; close its window to end");
    app.FollowDesktopAppearance();
    form->OnClose = [&app](TObject*, TCloseAction&) { app.Terminate(); };
    form->Show();
    while (!app.Terminated() && form->Visible())
        app.HandleMessage();
    return 0;
}

int RunWindow(const std::string& folderArg, std::optional<double> scale) {
    InitRenderers();
    UseScale(scale);
    TApplication& app = Application();
    TfrmVelistoThemeRenderer& window = CreateWindow();
    if (WindowSystem().Backend().Name() == "headless") {
        auto& headless = static_cast<THeadlessBackend&>(WindowSystem().Backend());
        const std::filesystem::path outDir = folderArg;
        std::string error;
        if (!MakeFolder(outDir, error)) return Fail(error);
        window.Show();
        if (!WriteTabs(headless, window, outDir, "demo", error)) return Fail(error);
        Say(NoDisplay() + "wrote the four tabs as demo-*.png to " + std::filesystem::absolute(outDir).string());
        return 0;
    }
    Say("showing the theme renderer window; close it to end");
    app.FollowDesktopAppearance();
    window.OnClose = [&app](TObject*, TCloseAction&) { app.Terminate(); };
    window.Show();
    while (!app.Terminated() && window.Visible())
        app.HandleMessage();
    return 0;
}

int RunScript(const std::string& file, std::optional<double> scale) {
    // A folder opens as a stream that reads nothing: it would pass as a script without lines.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return Fail("cannot run the script \"" + file + "\": " +
                    (std::filesystem::exists(file, ec) ? "it is not a file" : "no such file"));
    THeadlessDesktop& headless = UseHeadlessBackend();
    UseScale(scale);
    InitRenderers();
    TfrmVelistoThemeRenderer& window = CreateWindow();
    window.Show();
    headless.Pump();
    TScriptRunner runner(headless);
    const TScriptResult result = runner.RunFile(file);
    if (!result.Ok) return Fail(file + ": " + result.Message);
    Say("ran " + file);
    return 0;
}

// The published properties of one component of the window (a script's "set" and "expect" take
// them), one a line: name, kind and current value, tab-separated.
int ListProperties(const std::string& name, std::optional<double> scale) {
    THeadlessDesktop& headless = UseHeadlessBackend();
    UseScale(scale);
    InitRenderers();
    TfrmVelistoThemeRenderer& window = CreateWindow();
    window.Show();
    headless.Pump();
    const TComponent* component = FindGlobalComponent(name);
    if (!component)
        return Fail("no component named '" + name + "'" + DidYouMean(NearestComponentName(name)));
    std::string out;
    for (const TPropInfo* p : component->ClassInfo().AllProperties())
        out += p->Name + "\t" + std::string(PropKindName(p->Kind)) + "\t" + GetPropLineText(*component, *p) + "\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

// Each tab in each built-in scheme on both renderers, then with the renderer switched off.
int RunScreenshots(const std::string& folderArg, std::optional<double> scale) {
    THeadlessDesktop& headless = UseHeadlessBackend();
    UseScale(scale);
    const std::filesystem::path outDir = folderArg;
    std::string error;
    if (!MakeFolder(outDir, error)) return Fail(error);
    InitRenderers();
    TfrmVelistoThemeRenderer& window = CreateWindow();
    window.Show();
    headless.Pump();
    // Through the window's own handlers, so the Settings tab shows what is chosen.
    struct TRenderer {
        const char* File;
        int Item;
    };
    const TRenderer renderers[] = {{"simple", 0}, {"extended", 1}, {"none", 2}};
    // The desktop's scheme (here the default appearance: light, no accent) before VistaBasic, so
    // that the pictures after the last scheme show the same Settings tab as before it was added.
    TNuvSpeedButton* schemes[] = {window.NuvSpeedButton12, window.NuvSpeedButton14, window.NuvSpeedButton13,
                                  window.NuvSpeedButton37, window.NuvSpeedButton18};
    int written = 0;
    for (const TRenderer& r : renderers) {
        window.NuvRadioGroup5->SetItemIndex(r.Item);
        window.NuvRadioGroup5Change(window.NuvRadioGroup5, r.Item);
        for (TNuvSpeedButton* scheme : schemes) {
            if (r.Item != 2) window.NuvSpeedButton12Click(scheme);
            const std::string prefix = std::string(r.File) + (r.Item != 2 ? "-" + scheme->Caption() : "");
            if (!WriteTabs(headless, window, outDir, prefix, error)) return Fail(error);
            written += window.NuvPageControl1->PageCount();
            if (r.Item == 2) break;
        }
    }
    Say("wrote " + std::to_string(written) + " pictures to " + std::filesystem::absolute(outDir).string());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // One line that a script's log keeps readable; the usage is a --help away.
    const auto usageError = [](const std::string& why) {
        std::fprintf(stderr, "nuv-demo: %s (nuv-demo --help shows the usage)\n", why.c_str());
        return 2;
    };
    std::optional<double> scale;
    if (!args.empty() && args[0] == "--scale") {
        if (args.size() < 2) return usageError("\"--scale\" needs a number");
        scale = ParseScreenScale(args[1]);
        if (!scale) return usageError("\"--scale\" takes a number from 1 to 4, not \"" + args[1] + "\"");
        args.erase(args.begin(), args.begin() + 2);
    }
    const std::string first = args.empty() ? std::string() : args[0];
    if (first == "--help" || first == "-h") {
        std::fputs(Usage, stdout);
        return 0;
    }
    // The window and its dialogs go before main returns, while everything they use still lives.
    const TApplicationScope endApplication;
    try {
        if (first == "--script" || first == "--screenshots" || first == "--list-properties") {
            if (args.size() != 2) return usageError("\"" + first + "\" needs one argument");
            if (first == "--list-properties") return ListProperties(args[1], scale);
            return first == "--script" ? RunScript(args[1], scale) : RunScreenshots(args[1], scale);
        }
        if (first == "--samples") {
            if (args.size() > 2) return usageError("\"--samples\" takes at most one folder");
            return RunSamples(args.size() == 2 ? args[1] : ".", scale);
        }
        if (first.starts_with("-")) return usageError("unknown option \"" + first + "\"");
        if (args.size() > 1) return usageError("too many arguments");
        return RunWindow(args.empty() ? "." : first, scale);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
