// The effective theme mode of windowed and windowless controls: own, parent's published
// "ThemeMode", application-wide, then lowered to what can be served.

#include "ControlsTestSupport.h"

#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvPanels.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemesSGThemeRenderer.h"

namespace {

// The form and the bevel panel offer no mode to follow; the simple panel publishes its ThemeMode.
enum TParentKind { pkForm, pkPanelPublishing, pkPanelNotPublishing };

struct TModeCase {
    const char* Name;
    TNuvThemeMode Own;
    // Whether the probes follow their parent's published mode.
    bool ParentThemeMode;
    TParentKind Parent;
    TNuvThemeMode ParentMode; // of a publishing panel
    // Whether the probes follow the application mode given in GlobalMode.
    bool ThemeGlobalMode;
    TNuvThemeMode GlobalMode;
    bool PlatformStyles; // a visual-styles engine is available
    // Enables the gradient renderer; without it native is lowered to platform, or to none when no
    // styles are available.
    bool RendererOn;
    TNuvThemeMode Expected;
};

// The order: a followed and published parent mode first, then the global mode, then the control's
// own, then lowered to what can be served. For "own native" with no styles: native and renderer on
// stays native.
constexpr TModeCase ModeCases[] = {
    {"own native", ttmNative, false, pkForm, ttmNone, false, ttmNone, false, true, ttmNative},
    {"own none", ttmNone, false, pkPanelPublishing, ttmNative, false, ttmNative, true, true, ttmNone},
    {"parent wins over own", ttmNone, true, pkPanelPublishing, ttmNative, false, ttmNone, false, true,
     ttmNative},
    {"parent ttmNone unthemes own native", ttmNative, true, pkPanelPublishing, ttmNone, false, ttmNone, true,
     true, ttmNone},
    {"parent wins over global", ttmNone, true, pkPanelPublishing, ttmNative, true, ttmNone, false, true,
     ttmNative},
    {"global wins over own", ttmNone, false, pkPanelPublishing, ttmNative, true, ttmNative, false, true,
     ttmNative},
    {"form parent falls back to global", ttmNone, true, pkForm, ttmNone, true, ttmNative, false, true,
     ttmNative},
    {"unpublished parent falls back to global", ttmNone, true, pkPanelNotPublishing, ttmNone, true, ttmNative,
     false, true, ttmNative},
    {"form parent falls back to own", ttmNative, true, pkForm, ttmNone, false, ttmNone, false, true,
     ttmNative},
    {"native without renderer is platform", ttmNative, false, pkForm, ttmNone, false, ttmNone, true, false,
     ttmPlatform},
    {"native without renderer or styles is none", ttmNative, false, pkForm, ttmNone, false, ttmNone, false,
     false, ttmNone},
    {"platform without styles is none", ttmPlatform, false, pkForm, ttmNone, false, ttmNone, false, true,
     ttmNone},
    {"platform with styles stays", ttmPlatform, false, pkForm, ttmNone, false, ttmNone, true, true,
     ttmPlatform},
    {"none stays none with everything on", ttmNone, false, pkForm, ttmNone, false, ttmNone, true, true,
     ttmNone},
};

class ThemeModeTest : public ControlsTest {};

// A windowed control whose ParentThemeMode can be switched (the base keeps it public).
class TProbeControl : public TNuvCustomControl {
public:
    using TNuvCustomControl::TNuvCustomControl;
};

// The windowless base is switched through its FTheme member, and the result of SetParentThemeMode
// is thrown away.
class TProbeGraphic : public TNuvBaseGraphicControl {
public:
    using TNuvBaseGraphicControl::TNuvBaseGraphicControl;
    void SetParentThemeModeForTest(bool v) { (void)FTheme.SetParentThemeMode(v); }
};

TEST_F(ThemeModeTest, EveryCombinationOfOwnParentAndGlobalSettings) {
    for (const TModeCase& c : ModeCases) {
        SCOPED_TRACE(c.Name);
        // Styles are installed only for cases that ask for them; the pointer is freed at the end
        // of the pass.
        std::unique_ptr<TVisualStylesScope> styles;
        if (c.PlatformStyles)
            styles = std::make_unique<TVisualStylesScope>(std::make_unique<TAvailableVisualStyles>());
        // The renderer is one shared instance, so it is switched back on at the end of every pass.
        TNuvSimpleGradientThemeRenderer::Instance()->SetEnabled(c.RendererOn);
        NuvApplication().SetThemeGlobalMode(c.GlobalMode);

        auto form = MakeForm({0, 0, 300, 200});
        // The form is the parent unless the case asks for a panel.
        TWinControl* parent = form.get();
        if (c.Parent == pkPanelPublishing) {
            auto& panel = MakeComponent<TNuvSimplePanel>(*form);
            panel.SetThemeMode(c.ParentMode);
            panel.SetParent(form.get());
            parent = &panel;
        } else if (c.Parent == pkPanelNotPublishing) {
            // This panel's mode is not published, so a following child falls back as if its parent
            // were the form.
            auto& panel = MakeComponent<TNuvCustomBevelPanel>(*form);
            panel.SetThemeMode(ttmNative);
            panel.SetParent(form.get());
            parent = &panel;
        }
        // The windowed and windowless probes get the same settings under the same parent and must
        // agree.
        auto& windowed = MakeComponent<TProbeControl>(*form);
        windowed.SetThemeMode(c.Own);
        windowed.SetParentThemeMode(c.ParentThemeMode);
        windowed.SetThemeGlobalMode(c.ThemeGlobalMode);
        windowed.SetParent(parent);
        auto& windowless = MakeComponent<TProbeGraphic>(*form);
        windowless.SetThemeMode(c.Own);
        windowless.SetParentThemeModeForTest(c.ParentThemeMode);
        windowless.SetThemeGlobalMode(c.ThemeGlobalMode);
        windowless.SetParent(parent);

        EXPECT_EQ(windowed.GetEffectiveThemeMode(), c.Expected) << "windowed";
        EXPECT_EQ(windowless.GetEffectiveThemeMode(), c.Expected) << "windowless";
        EXPECT_EQ(windowed.IsThemed(), c.Expected != ttmNone);
        // Frees the form and its controls before the next case builds its own.
        form.reset();
        TNuvSimpleGradientThemeRenderer::Instance()->SetEnabled(true);
    }
}

// Under the global mode the panel's own mode is stored but not used, so setting it causes no
// repaint.
TEST_F(ThemeModeTest, SettingThemeModeUnderGlobalModeStoresWithoutRepaint) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& panel = MakeComponent<TCounting<TNuvSimplePanel>>(*form);
    panel.SetThemeGlobalMode(true);
    panel.SetParent(form.get());
    Headless.Pump();
    panel.Paints = 0;

    panel.SetThemeMode(ttmNative);
    Headless.Pump();
    EXPECT_EQ(panel.Paints, 0);
    EXPECT_EQ(panel.ThemeMode(), ttmNative);
    // Effective mode is none while the global mode rules.
    EXPECT_EQ(panel.GetEffectiveThemeMode(), ttmNone) << "the global mode (platform, unavailable) rules";

    // Dropping the global mode lets the stored native mode rule, which changes how the panel
    // paints: one repaint.
    panel.SetThemeGlobalMode(false);
    Headless.Pump();
    EXPECT_EQ(panel.Paints, 1);
    EXPECT_EQ(panel.GetEffectiveThemeMode(), ttmNative);
}

// A new graphic control is transparent, 30 by 30 and unthemed, yet it follows a publishing parent
// by default.
TEST_F(ThemeModeTest, FreshGraphicControlIsTransparentUnthemedButFollowsPublishingParent) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetThemeMode(ttmNative);
    panel.SetParent(form.get());
    auto& control = MakeComponent<TNuvBaseGraphicControl>(*form);
    EXPECT_TRUE(control.Transparent());
    EXPECT_EQ(control.Width(), 30);
    EXPECT_EQ(control.Height(), 30);
    EXPECT_EQ(control.ThemeMode(), ttmNone);
    EXPECT_EQ(control.GetEffectiveThemeMode(), ttmNone);
    control.SetParent(&panel);
    // The panel publishes native, and the control follows it because ParentThemeMode is on from
    // the start.
    EXPECT_EQ(control.GetEffectiveThemeMode(), ttmNative);
}

} // namespace
