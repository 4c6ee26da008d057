// A theme loaded from an XML theme file, then made darker with a brightness change, as a theme
// author would tune a scheme before saving it.
//
//   nuv-example-theme-file [THEME.xml [FOLDER]]   without a display, writes FOLDER/theme-file.png
//                                                 and FOLDER/theme-file-darker.png

#include "NuvExampleWindow.h"

#include <nuv/controls/buttons/NuvCheckBox.h>
#include <nuv/controls/buttons/NuvSpeedButton.h>
#include <nuv/controls/lists/NuvProgress.h>
#include <nuv/controls/lists/NuvTrackBar.h>
#include <nuv/themes/NuvThemes.h>
#include <nuv/themes/NuvThemesSGThemeRenderer.h>

#include <memory>

int main(int argc, char** argv) {
    const std::string themeFile = argc > 1 ? argv[1] : NUV_EXAMPLE_THEME_FILE;
    const std::string folder = argc > 2 ? argv[2] : ".";
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientThemeRenderer& renderer = *TNuvSimpleGradientThemeRenderer::Instance();

    // An empty scheme name takes the file's first scheme.
    if (!NuvThemeServices().ActivateTheme(themeFile, "")) {
        std::fprintf(stderr, "cannot load the theme: %s\n", renderer.LastThemeFileError().c_str());
        return 1;
    }
    std::printf("theme \"%s\", scheme \"%s\" from %s\n", renderer.ThemeName().c_str(),
                renderer.ColorSchemeName().c_str(), themeFile.c_str());

    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("A theme from a file");
    form->SetBounds(0, 0, 260, 170);
    auto add = [&form](auto& control, TRect bounds) {
        control.SetBoundsRect(bounds);
        control.SetThemeMode(ttmNative);
        control.SetParent(form.get());
    };
    auto& button = MakeComponent<TNuvSpeedButton>(*form);
    button.SetCaption("Speed button");
    add(button, TRect::FromSize(16, 16, 130, 28));
    auto& check = MakeComponent<TNuvCheckBox>(*form);
    check.SetCaption("Check box");
    check.SetChecked(true);
    add(check, TRect::FromSize(16, 56, 130, 20));
    auto& progress = MakeComponent<TNuvProgress>(*form);
    progress.SetPosition(40);
    add(progress, TRect::FromSize(16, 88, 220, 22));
    auto& track = MakeComponent<TNuvTrackBar>(*form);
    add(track, TRect::FromSize(16, 120, 220, 32));

    THeadlessDesktop* headless = HeadlessBackend();
    if (headless) {
        form->Show();
        if (!SaveForm(*headless, *form, folder, "theme-file")) return 1;
    }

    // Every fill colour of every element 30 percent darker (an empty mask matches every detail),
    // frames included; the controls repaint once, when the change ends.
    const TColor before = renderer.GetBtnFillColors(tbPushButtonNormal, ciStart);
    renderer.ChangeBrightness(-30, TThemedElementSet(), "", TNuvColorIndexSet{ciStart, ciEnd}, true);
    if (renderer.GetBtnFillColors(tbPushButtonNormal, ciStart) == before) {
        std::fprintf(stderr, "the brightness change left the button colours as they were\n");
        return 1;
    }

    if (!headless) return RunUntilClosed(*form);
    return SaveForm(*headless, *form, folder, "theme-file-darker") ? 0 : 1;
}
