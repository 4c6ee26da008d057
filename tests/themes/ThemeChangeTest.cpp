/*
 * Checks how a theme change travels from the application through the registered forms and their
 * controls, and which application theming switches cause a change at all. Each fake node appends
 * "name:CM" for the component theme message or "name:WM" for the platform one to a shared log, so
 * whole delivery orders can be compared. For a shown form the expected order is: the form's
 * component message, its direct children's, the platform message to windowed descendants that own
 * a window, then the form's own. A hidden form gets only the component message. Handlers that hide
 * a form or remove children change what is visited after them.
 */
#include "ThemeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// form1 (visible): A windowed, B graphic, C windowed without a window, C1 inside C windowed,
// C1a inside C1 graphic. form2 (hidden): D windowed.
struct TTree {
    // Owns the fake forms and their log; Forms[0] already exists when the constructor runs and is
    // renamed form1.
    TFormsScope Scope;
    // Builds the tree described above. Add with (false, false) gives a graphic child and (true,
    // false) gives a windowed child without a window; the plain form gives a windowed child that
    // owns one.
    TTree() {
        TFakeNode& form1 = *Scope.Forms.Forms[0];
        form1.Name = "form1";
        form1.Add("A");
        form1.Add("B", false, false);
        TFakeNode& c = form1.Add("C", true, false);
        c.Add("C1").Add("C1a", false, false);
        TFakeNode& form2 = Scope.Forms.AddForm("form2");
        // Hidden, so only form2 itself hears of a change; D never appears in the log.
        form2.Shown = false;
        form2.Add("D");
    }
    // Every fake node appends to this one log, so its order is the order of delivery across all
    // forms.
    std::vector<std::string>& Log() { return Scope.Forms.Log; }
};

} // namespace

TEST(ThemeChange, ReachesFormsChildrenAndWindowedDescendantsInOrder) {
    TTree tree;
    // form1 and its direct children A, B and C get the component message. The platform message
    // then reaches A and C1, which own windows, but not B or C1a (graphic) or C (no window), and
    // form1 gets it last.
    NuvApplication().DoThemeChange();
    EXPECT_EQ(tree.Log(), (std::vector<std::string>{"form1:CM", "A:CM", "B:CM", "C:CM", "A:WM", "C1:WM",
                                                    "form1:WM", "form2:CM"}));
}

TEST(ThemeChange, NuvOnlyKeepsThePlatformMessageFromForms) {
    TTree tree;
    NuvApplication().SetUseXPThemesNuvOnly(true); // global mode is ttmPlatform: nothing else happens
    EXPECT_TRUE(tree.Log().empty());
    NuvApplication().DoThemeChange();
    NuvApplication().SetUseXPThemesNuvOnly(false);
    // With the mode set, A and C1 still receive the platform message, but form1 no longer receives
    // it after its children.
    EXPECT_EQ(tree.Log(),
              (std::vector<std::string>{"form1:CM", "A:CM", "B:CM", "C:CM", "A:WM", "C1:WM", "form2:CM"}));
}

TEST(ThemeChange, AFormHiddenByItsOwnHandlerGetsNothingMore) {
    TTree tree;
    TFakeNode& form1 = *tree.Scope.Forms.Forms[0];
    // Hiding form1 during its own component message stops its children and the platform pass,
    // while form2 is still reached.
    form1.OnMessage = [&](unsigned msg) {
        if (msg == CM_NUVTHEMECHANGED) form1.Shown = false;
    };
    NuvApplication().DoThemeChange();
    EXPECT_EQ(tree.Log(), (std::vector<std::string>{"form1:CM", "form2:CM"}));
}

TEST(ThemeChange, ControlsRemovedByAHandlerAreNotVisited) {
    TTree tree;
    TFakeNode& form1 = *tree.Scope.Forms.Forms[0];
    // A's reaction rebuilds the form: C and everything in it go away.
    form1.Children[0]->OnMessage = [&](unsigned msg) {
        // Shrinking the children to A and B while A handles its message removes C; neither C nor
        // C1 may be visited afterwards.
        if (msg == CM_NUVTHEMECHANGED) form1.Children.resize(2);
    };
    NuvApplication().DoThemeChange();
    EXPECT_EQ(tree.Log(),
              (std::vector<std::string>{"form1:CM", "A:CM", "B:CM", "A:WM", "form1:WM", "form2:CM"}));
}

TEST(ThemeChange, NothingHappensWithoutForms) {
    // No forms are registered, so both calls must return without delivering anything.
    ASSERT_EQ(NuvApplication().ThemeChangeForms(), nullptr);
    NuvApplication().DoThemeChange();
    NuvThemeServices().ApplyThemeChange();
}

TEST(ApplicationTheming, DefaultsWithoutPlatformStyles) {
    TNuvApplication app;
    EXPECT_FALSE(app.UseXPThemes()); // the platform reports no visual styles
    EXPECT_FALSE(app.XPThemesSupported());
    EXPECT_FALSE(app.UseXPThemesNuvOnly());
    EXPECT_TRUE(app.ThemeUseColorProperty());
    // ttmPlatform is the starting global mode, and the NuvOnly test above depends on it.
    EXPECT_EQ(app.ThemeGlobalMode(), ttmPlatform);
}

TEST(ApplicationTheming, SwitchingPlatformStyles) {
    struct Case {
        const char* What;
        bool Supported, NuvOnly, Start, Value;
        std::vector<TNuvVisualStylesScope> Scopes;
        bool Changes;
        bool Reads;
    } cases[] = {
        {"off", true, false, true, false, {vssNothing}, true, false},
        {"off, pack only", true, true, true, false, {}, true, false},
        {"unchanged", true, false, true, true, {}, false, true},
        {"on again", true, false, false, true, {vssNonClientAndControls}, true, true},
        {"on while unsupported", false, false, false, true, {}, false, false},
    };
    // Each case gets its own style engine, forms and application, so no case sees another's state.
    for (const Case& c : cases) {
        TFakeStylesScope styles;
        styles.Engine->IsEnabled = c.Supported;
        TFormsScope forms;
        TNuvApplication app;
        app.SetThemeChangeForms(&forms.Forms);
        // To start from off, the engine briefly reports support so the switch can be turned off.
        // Support is then set back to the case's value.
        if (!c.Start) {
            styles.Engine->IsEnabled = true;
            app.SetUseXPThemes(false);
            styles.Engine->IsEnabled = c.Supported;
        }
        app.SetUseXPThemesNuvOnly(c.NuvOnly);
        // Recorded scopes and the log are cleared so that only the switch below is measured.
        styles.Engine->Scopes.clear();
        forms.Forms.Log.clear();
        app.SetUseXPThemes(c.Value);
        EXPECT_EQ(styles.Engine->Scopes, c.Scopes) << c.What;
        // One propagation whenever the setting really changes, including "off, pack only", which
        // records no scope. None when the value is unchanged or styles are unsupported.
        EXPECT_EQ(forms.Forms.Changes(), c.Changes ? 1 : 0) << c.What;
        // The main form hears of it first, as a platform theme change.
        if (c.Changes) {
            EXPECT_EQ(forms.Forms.Log.front(), "Form:WM") << c.What;
        }
        // The reading is true only when styles are both switched on and supported.
        EXPECT_EQ(app.UseXPThemes(), c.Reads) << c.What;
    }
}

TEST(ApplicationTheming, GlobalModeAndPackOnlyChanges) {
    TFakeStylesScope styles;
    TFormsScope forms;
    TNuvApplication app;
    app.SetThemeChangeForms(&forms.Forms);
    // Setting the mode the application already has is not a change.
    app.SetThemeGlobalMode(ttmPlatform);
    EXPECT_EQ(forms.Forms.Changes(), 0);
    app.SetThemeGlobalMode(ttmNative);
    EXPECT_EQ(forms.Forms.Changes(), 1);
    // In native mode, switching the pack-only flag propagates once more and records
    // vssNonClientAndControls.
    app.SetUseXPThemesNuvOnly(true);
    EXPECT_EQ(forms.Forms.Changes(), 2);
    EXPECT_EQ(styles.Engine->Scopes, (std::vector<TNuvVisualStylesScope>{vssNonClientAndControls}));
    // The colour property setting is stored but triggers no propagation.
    app.SetThemeUseColorProperty(false);
    EXPECT_FALSE(app.ThemeUseColorProperty());
    EXPECT_EQ(forms.Forms.Changes(), 2);
}

TEST(SystemThemeChange, ReloadsAndPropagatesOnlyWithPlatformStyles) {
    TFakeStylesScope styles;
    TFormsScope forms;
    bool changingDuringPropagation = false;
    // Records whether the change is flagged as in progress while the main form receives it.
    forms.Forms.Forms[0]->OnMessage = [&](unsigned) {
        changingDuringPropagation = NuvThemeServices().SystemThemeIsChanging();
    };
    NuvThemeServices().SystemThemeChanged();
    EXPECT_EQ(styles.Engine->Reloads, 1);
    EXPECT_EQ(forms.Forms.Changes(), 1);
    EXPECT_TRUE(changingDuringPropagation);
    EXPECT_FALSE(NuvThemeServices().SystemThemeIsChanging());

    // With the engine disabled, a system change neither reloads styles nor propagates.
    styles.Engine->IsEnabled = false; // UseXPThemes now reads False
    NuvThemeServices().SystemThemeChanged();
    EXPECT_EQ(styles.Engine->Reloads, 1);
    EXPECT_EQ(forms.Forms.Changes(), 1);
}
