// A form of a few Nuv controls with a scheme switcher: one radio button per built-in colour
// scheme, and a click on one recolours every themed control at once.
//
//   nuv-example-form [FOLDER]   without a display, writes FOLDER/form-SCHEME.png for each scheme

#include "NuvExampleWindow.h"

#include <nuv/controls/buttons/NuvCheckBox.h>
#include <nuv/controls/buttons/NuvGroupBox.h>
#include <nuv/controls/buttons/NuvRadioButton.h>
#include <nuv/controls/buttons/NuvSpeedButton.h>
#include <nuv/controls/edits/NuvEdit.h>
#include <nuv/controls/lists/NuvProgress.h>
#include <nuv/themes/NuvThemes.h>
#include <nuv/themes/NuvThemesSGThemeRenderer.h>

#include <memory>
#include <vector>

namespace {

// A control of the form, painted by the current theme renderer.
template <class C> C& Add(TForm& form, TWinControl& parent, TRect bounds) {
    auto& control = MakeComponent<C>(form);
    control.SetBoundsRect(bounds);
    control.SetThemeMode(ttmNative);
    control.SetParent(&parent);
    return control;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    // The first renderer registered becomes the current one, with the scheme "Blue".
    TNuvSimpleGradientThemeRenderer::Init();

    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Nuv controls and their colour schemes");
    form->SetBounds(0, 0, 360, 200);

    Add<TNuvSpeedButton>(*form, *form, TRect::FromSize(16, 16, 130, 28)).SetCaption("Speed button");
    auto& check = Add<TNuvCheckBox>(*form, *form, TRect::FromSize(16, 56, 130, 20));
    check.SetCaption("Check box");
    check.SetChecked(true);
    Add<TNuvEdit>(*form, *form, TRect::FromSize(16, 88, 130, 24)).SetText("Some text");
    Add<TNuvProgress>(*form, *form, TRect::FromSize(16, 124, 130, 22)).SetPosition(60);

    auto& schemes = Add<TNuvGroupBox>(*form, *form, TRect::FromSize(170, 12, 170, 150));
    schemes.SetCaption("Colour scheme");
    std::vector<TNuvRadioButton*> switches;
    for (const char* scheme : {"Blue", "Metallic", "Homestead", "VistaBasic"}) {
        auto& radio = Add<TNuvRadioButton>(*form, schemes, TRect::FromSize(14, 26 + 28 * int(switches.size()), 140, 20));
        radio.SetCaption(scheme);
        radio.OnClick = [scheme](TObject*) { NuvThemeServices().ActivateColorScheme(scheme); };
        switches.push_back(&radio);
    }
    switches.front()->SetChecked(true);

    THeadlessDesktop* headless = HeadlessBackend();
    if (!headless) return RunUntilClosed(*form);

    // No display: pick each scheme as a user would, and keep a picture of each.
    form->Show();
    for (TNuvRadioButton* radio : switches) {
        headless->Click(*radio);
        const std::string active = NuvThemeServices().CurrentRenderer()->GetActiveColorSchemeName();
        if (!radio->Checked() || active != radio->Caption()) {
            std::fprintf(stderr, "clicking %s left the scheme %s\n", radio->Caption().c_str(), active.c_str());
            return 1;
        }
        if (!SaveForm(*headless, *form, folder, "form-" + radio->Caption())) return 1;
    }
    return 0;
}
