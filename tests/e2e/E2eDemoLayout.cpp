// Where a user clicks in the demonstration window, read from its headless layout rather than from
// a picture: each argument names a target, a tab ("tab:N" of the page control) or a control (its
// centre). For each one in turn it prints "X Y", the point in the window's client coordinates,
// and then clicks there, so a later target is placed as the window shows after the earlier clicks.
// A target "rect:NAME" prints the control's bounds instead, "X Y WIDTH HEIGHT" in the same
// coordinates, and clicks nothing.
#include "controls/containers/NuvPageControl.h"
#include "demo/d_NuvVelistoTheme.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/ItemPicker.h"
#include "platform/script/ScriptRunner.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    THeadlessDesktop& headless = UseHeadlessBackend();
    // The program registers the renderers in this order; the first one is the one shown.
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();
    auto& window = Application().CreateForm<TfrmVelistoThemeRenderer>();
    window.Show();
    headless.Pump();
    for (int i = 1; i < argc; ++i) {
        const std::string target = argv[i];
        const TControl* control = nullptr;
        TPoint at;
        if (target.starts_with("rect:")) {
            control = dynamic_cast<const TControl*>(FindGlobalComponent(target.substr(5)));
            if (!control) {
                std::fprintf(stderr, "no control named %s\n", target.substr(5).c_str());
                return 1;
            }
            const TPoint screen = THeadlessDesktop::ScreenPoint(*control, TPoint{0, 0});
            const TPoint origin = window.ClientToScreen({0, 0});
            std::printf("%d %d %d %d\n", screen.X - origin.X, screen.Y - origin.Y, control->Width(),
                        control->Height());
            continue;
        }
        if (target.starts_with("tab:")) {
            const auto pick = window.NuvPageControl1->PickClick(std::stoi(target.substr(4)), 0);
            if (!pick) {
                std::fprintf(stderr, "no tab to click for %s\n", target.c_str());
                return 1;
            }
            control = pick->Control;
            at = pick->At;
        } else {
            control = dynamic_cast<const TControl*>(FindGlobalComponent(target));
            if (!control) {
                std::fprintf(stderr, "no control named %s\n", target.c_str());
                return 1;
            }
            at = {control->Width() / 2, control->Height() / 2};
        }
        const TPoint screen = THeadlessDesktop::ScreenPoint(*control, at);
        const TPoint origin = window.ClientToScreen({0, 0});
        std::printf("%d %d\n", screen.X - origin.X, screen.Y - origin.Y);
        headless.Pump();
        headless.Click(screen);
        headless.Pump();
    }
    return 0;
}
