/*
 * Tests TNuvThemeServices, the registry that keeps theme renderers, picks one as current, and
 * routes drawing and measuring requests by theme mode. A request goes to the current renderer, to
 * a platform visual-styles engine, or gets a neutral answer. Fake renderers log calls in Calls and
 * element requests in Records. TFormsScope counts form repaints, and TFakeStylesScope installs a
 * fake styles engine for its lifetime. Other tests pin the fixed errors of the base renderer and
 * controller types, and check that the process-wide NuvThemeServices() loses renderers as they are
 * destroyed.
 */
#include "ThemeTestSupport.h"

#include "themes/NuvThemes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Returns the names in AvailableRenderers order, so tests can compare it with registration order.
std::vector<std::string> Names(const TNuvThemeServices& s) {
    std::vector<std::string> names;
    for (const auto& e : s.AvailableRenderers())
        names.push_back(e.Name);
    return names;
}

} // namespace

// Only the first registration makes a renderer current and calls ActivateDefaultTheme on it, with
// an empty first argument and true. Later registrations neither change the current renderer nor
// call the new one. The forms see one change in all.
TEST(ThemeRegistry, FirstRendererBecomesCurrentAndIsActivatedOnce) {
    TFormsScope forms;
    TFakeRenderer first("First"), second("Second");
    TNuvThemeServices services;
    services.RegisterThemeRenderer(&first);
    services.RegisterThemeRenderer(&second);
    EXPECT_EQ(services.CurrentRenderer(), &first);
    EXPECT_EQ(first.Calls, (std::vector<std::string>{"ActivateDefaultTheme(,true)"}));
    EXPECT_TRUE(second.Calls.empty());
    EXPECT_EQ(Names(services), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(forms.Forms.Changes(), 1);
}

// Name lookup ignores case, so "sECOND renderer" picks index 1. Unknown or empty names and indexes
// outside 0..count-1 keep the first renderer current and do not repaint. Reselecting the already
// current renderer by name still repaints and reactivates it.
TEST(ThemeRegistry, SelectionByNameOrIndex) {
    struct Case {
        const char* What;
        std::function<void(TNuvThemeServices&)> Select;
        int Expected; // index of the renderer that ends current
        // True means exactly one form change, and that the chosen renderer's last call is
        // ActivateDefaultTheme.
        bool Repaints;
    } cases[] = {
        {"name in other case", [](TNuvThemeServices& s) { s.SelectThemeRenderer("sECOND renderer"); }, 1,
         true},
        {"unknown name", [](TNuvThemeServices& s) { s.SelectThemeRenderer("Third"); }, 0, false},
        {"empty name", [](TNuvThemeServices& s) { s.SelectThemeRenderer(""); }, 0, false},
        {"index 1", [](TNuvThemeServices& s) { s.SelectThemeRenderer(1); }, 1, true},
        {"index -1", [](TNuvThemeServices& s) { s.SelectThemeRenderer(-1); }, 0, false},
        {"index = count", [](TNuvThemeServices& s) { s.SelectThemeRenderer(3); }, 0, false},
        {"duplicate name takes the first",
         [](TNuvThemeServices& s) { s.SelectThemeRenderer("First Renderer"); }, 0, true},
    };
    // Each case builds a fresh forms scope, fresh renderers and fresh services, so repaint counts
    // and call logs cannot leak between cases.
    for (const Case& c : cases) {
        TFormsScope forms;
        TFakeRenderer first("First Renderer"), second("Second Renderer"), again("First Renderer");
        TNuvThemeServices services;
        for (TFakeRenderer* r : {&first, &second, &again})
            services.RegisterThemeRenderer(r);
        TFakeRenderer* all[] = {&first, &second, &again};
        // Registration already caused one change and logged an activation on the first renderer.
        // Taking this snapshot and clearing first.Calls isolates what the selection alone does.
        const int before = forms.Forms.Changes();
        first.Calls.clear();
        c.Select(services);
        EXPECT_EQ(services.CurrentRenderer(), all[c.Expected]) << c.What;
        EXPECT_EQ(forms.Forms.Changes() - before, c.Repaints ? 1 : 0) << c.What;
        if (c.Repaints) {
            EXPECT_EQ(all[c.Expected]->Calls.back(), "ActivateDefaultTheme(,true)") << c.What;
        }
        // again has the same name as first but is never called, which shows name lookup stops at
        // the first match in registration order.
        EXPECT_TRUE(again.Calls.empty()) << c.What;
    }
}

// Removing the current renderer does not promote B; the registry is left with no current renderer.
TEST(ThemeRegistry, UnregisteringTheCurrentRendererLeavesNone) {
    TFakeRenderer first("A"), second("B");
    TNuvThemeServices services;
    services.RegisterThemeRenderer(&first);
    services.RegisterThemeRenderer(&second);
    services.UnregisterThemeRenderer(&first);
    EXPECT_EQ(services.CurrentRenderer(), nullptr);
    EXPECT_EQ(Names(services), (std::vector<std::string>{"B"}));
    // A null registration is ignored, and the list stays at one entry.
    services.RegisterThemeRenderer(nullptr);
    EXPECT_EQ(Names(services), (std::vector<std::string>{"B"}));
}

// A renderer on the stack registers with the process-wide services. Once it goes out of scope, its
// address must appear neither in the list nor as current.
TEST(ThemeRegistry, ADestroyedRendererLeavesTheProcessServices) {
    TNuvThemeRenderer* address = nullptr;
    {
        TFakeRenderer temporary("Temporary");
        address = &temporary;
        NuvThemeServices().RegisterThemeRenderer(&temporary);
    }
    for (const auto& e : NuvThemeServices().AvailableRenderers())
        EXPECT_NE(e.Renderer, address);
    EXPECT_NE(NuvThemeServices().CurrentRenderer(), address);
}

// Worked through the table: ttmNative stays native only with a registered, enabled renderer.
// Otherwise it becomes ttmPlatform when the engine is enabled or has a custom style, and ttmNone
// when it has neither. ttmPlatform follows the same platform test, and ttmNone is always kept.
TEST(ThemeModes, UseThemeResolvesTheRequest) {
    struct Case {
        TNuvThemeMode Requested;
        bool HasRenderer, RendererEnabled, PlatformStyles, CustomStyle;
        TNuvThemeMode Expected;
    } cases[] = {
        {ttmNative, true, true, false, false, ttmNative},
        {ttmNative, true, true, true, false, ttmNative},
        {ttmNative, true, false, true, false, ttmPlatform},
        {ttmNative, true, false, false, false, ttmNone},
        {ttmNative, false, false, true, false, ttmPlatform},
        {ttmNative, false, false, false, true, ttmPlatform},
        {ttmNone, true, true, true, false, ttmNone},
        {ttmPlatform, true, true, true, false, ttmPlatform},
        {ttmPlatform, true, true, false, false, ttmNone},
        {ttmPlatform, false, false, false, true, ttmPlatform},
    };
    for (const Case& c : cases) {
        TFakeStylesScope styles;
        // Each of these two flags alone is enough to make the platform mode usable, as the rows
        // with only CustomStyle set show.
        styles.Engine->IsEnabled = c.PlatformStyles;
        styles.Engine->CustomStyle = c.CustomStyle;
        TFakeRenderer renderer("R");
        TNuvThemeServices services;
        if (c.HasRenderer) services.RegisterThemeRenderer(&renderer);
        // Enabled is set even when the renderer was never registered, and then it cannot affect
        // the result.
        renderer.Enabled = c.RendererEnabled;
        EXPECT_EQ(services.UseTheme(c.Requested), c.Expected)
            << int(c.Requested) << c.HasRenderer << c.RendererEnabled << c.PlatformStyles << c.CustomStyle;
    }
}

// ttmNone is always enabled; ttmPlatform needs an engine. ttmNative needs a registered renderer
// whose Enabled is true.
TEST(ThemeModes, ThemesEnabled) {
    TFakeRenderer renderer("R");
    {
        TNuvThemeServices services; // no platform engine
        EXPECT_TRUE(services.ThemesEnabled(ttmNone));
        EXPECT_FALSE(services.ThemesEnabled(ttmPlatform));
        EXPECT_FALSE(services.ThemesEnabled(ttmNative));
        services.RegisterThemeRenderer(&renderer);
        EXPECT_TRUE(services.ThemesEnabled(ttmNative));
        renderer.Enabled = false;
        EXPECT_FALSE(services.ThemesEnabled(ttmNative));
        // Even with a renderer registered, a platform request without an engine resolves to none
        // rather than native.
        EXPECT_EQ(services.UseTheme(ttmPlatform), ttmNone);
    }
    // Services created while the fake engine is installed, with its default settings, report
    // platform themes as enabled.
    TFakeStylesScope styles;
    TNuvThemeServices services;
    EXPECT_TRUE(services.ThemesEnabled(ttmPlatform));
}

// In native mode, DrawElement with a TThemedButton logs the value's name and passes the clip
// pointer through unchanged. The details overload records its argument.
TEST(ThemeForwarding, NativeRequestsReachTheCurrentRenderer) {
    TFakeRenderer renderer("R");
    TNuvThemeServices services;
    services.RegisterThemeRenderer(&renderer);
    TRect clip{1, 2, 3, 4};
    services.DrawElement(ttmNative, nullptr, tbPushButtonHot, TRect{0, 0, 10, 10}, &clip);
    EXPECT_EQ(renderer.Calls.back(), "DrawElement(TThemedButton tbPushButtonHot)");
    EXPECT_EQ(renderer.LastClip, &clip);
    services.DrawElement(ttmNative, nullptr, TThemedElementDetails{teTab, 2, 3}, TRect{}, nullptr);
    ASSERT_EQ(renderer.Records.size(), 1u);
    EXPECT_EQ(renderer.Records[0], (TThemedElementDetails{teTab, 2, 3}));
    // The colour comes from the fake renderer's answer.
    EXPECT_EQ(services.GetThemeColor(ttmNative, teButton, 1, 1, 3803), 0x0000FF00u);
    // A deactivated renderer is never asked.
    renderer.Enabled = false;
    services.DrawElement(ttmNative, nullptr, tbPushButtonNormal, TRect{}, nullptr);
    // The log still ends with the earlier call, so the disabled renderer was not asked.
    EXPECT_EQ(renderer.Calls.back(), "DrawElement(TThemedButton tbPushButtonHot)");
}

// teToolBar becomes teButton only when substitution is on and the part is 1 with state 4; part and
// state are always kept. Example: {teToolBar, 1, 3} stays teToolBar.
TEST(ThemeForwarding, DisabledToolBarButtonTextIsDrawnAsAPushButton) {
    struct Case {
        bool Subst;
        TThemedElementDetails In;
        TThemedElement Out;
    } cases[] = {
        {true, {teToolBar, 1, 4}, teButton},
        {false, {teToolBar, 1, 4}, teToolBar},
        {true, {teToolBar, 1, 3}, teToolBar},
        {true, {teToolBar, 2, 4}, teToolBar},
    };
    for (const Case& c : cases) {
        TFakeRenderer renderer("R");
        TNuvThemeServices services;
        services.RegisterThemeRenderer(&renderer);
        services.SetSubstToolBarToButton(c.Subst);
        services.DrawThemeText(ttmNative, nullptr, c.In, "Text", -1, 0, 0, TRect{});
        ASSERT_EQ(renderer.Records.size(), 1u);
        EXPECT_EQ(renderer.Records[0], (TThemedElementDetails{c.Out, c.In.Part, c.In.State}));

        // The platform receives the same substitution.
        TFakeStylesScope styles;
        services.DrawThemeText(ttmPlatform, nullptr, c.In, "Text", -1, 0, 0, TRect{});
        ASSERT_EQ(styles.Engine->Drawn.size(), 1u);
        EXPECT_EQ(styles.Engine->Drawn[0].Element, c.Out);
    }
}

// ttmNone answers clNone, zero, false or the unchanged bounds. It leaves output arguments as they
// were, which is why size and extent start with marker values.
TEST(ThemeForwarding, NoneAnswersWithNeutralValues) {
    TFakeRenderer renderer("R");
    TNuvThemeServices services;
    services.RegisterThemeRenderer(&renderer);
    const TRect bounds{3, 4, 50, 60};
    TSize size{9, 9};
    TRect extent{1, 1, 1, 1};
    TFont font;
    EXPECT_EQ(services.GetThemeColor(ttmNone, teButton, 1, 1, 3803), clNone);
    EXPECT_EQ(services.GetThemeColor(ttmNone, TThemedElementDetails{teEdit, 1, 1}, 3803), clNone);
    EXPECT_EQ(services.GetThemeSysColor(ttmNone, teButton, 5), clNone);
    EXPECT_EQ(services.ContentRect(ttmNone, nullptr, {teEdit, 1, 1}, bounds), bounds);
    EXPECT_EQ(services.GetThemeSysSize(ttmNone, teButton, 1), 0);
    EXPECT_FALSE(services.GetThemePartSize(ttmNone, nullptr, teButton, 1, 1, size));
    EXPECT_FALSE(services.GetThemePartSizeNew(ttmNone, nullptr, {teButton, 1, 1}, size));
    EXPECT_FALSE(services.GetThemeFont(ttmNone, nullptr, teButton, 1, 1, 0, font));
    EXPECT_FALSE(
        services.GetThemeTextExtent(ttmNone, nullptr, {teButton, 1, 1}, "x", -1, 0, nullptr, extent));
    EXPECT_FALSE(services.GetThemeBackgroundExtent(ttmNone, nullptr, {teButton, 1, 1}, bounds, extent));
    EXPECT_FALSE(services.DrawThemeEdge(ttmNone, nullptr, teButton, 1, 1, bounds, 0, 0, nullptr));
    services.DrawElement(ttmNone, nullptr, tbPushButtonHot, bounds, nullptr);
    // The single logged call is the activation done at registration.
    EXPECT_TRUE(renderer.Calls.size() == 1 && renderer.Records.empty()); // only the activation
    EXPECT_EQ(size, (TSize{9, 9}));
    EXPECT_EQ(extent, (TRect{1, 1, 1, 1}));
}

// In platform mode, requests go to the fake engine, whose fixed answers the expected values
// restate.
TEST(ThemeForwarding, PlatformRequestsGoThroughTheVisualStyles) {
    TFakeStylesScope styles;
    TNuvThemeServices services;
    const TRect bounds{0, 0, 20, 10};

    services.DrawElement(ttmPlatform, nullptr, tbPushButtonHot, bounds, nullptr);
    ASSERT_EQ(styles.Engine->Drawn.size(), 1u);
    // tbPushButtonHot reaches the engine as teButton, part 1, state 2.
    EXPECT_EQ(styles.Engine->Drawn[0], (TThemedElementDetails{teButton, 1, 2}));

    // Property ids count from the border colour; the platform's colour replaces clNone only
    // when it supplies one.
    EXPECT_EQ(services.GetThemeColor(ttmPlatform, teEdit, 1, 1, 3821), 0x123456u);
    // Worked ids: 3821 - 3801 gives kind 20. 3801 + 256 + 3 gives kind 3, so the offset wraps at
    // 256.
    EXPECT_EQ(styles.Engine->ColorKinds.back(), 20);
    EXPECT_EQ(services.GetThemeColor(ttmPlatform, teEdit, 1, 1, 3801 + 256 + 3), 0x123456u);
    EXPECT_EQ(styles.Engine->ColorKinds.back(), 3);
    styles.Engine->SuppliesColor = false;
    EXPECT_EQ(services.GetThemeColor(ttmPlatform, teEdit, 1, 1, 3821), clNone);

    EXPECT_EQ(services.GetThemeSysColor(ttmPlatform, teEdit, 5), 0x00ABCDEFu);
    // Id 5 gets the engine's colour, while id 15 matches GetSysColor(15).
    EXPECT_EQ(services.GetThemeSysColor(ttmPlatform, teEdit, 15), GetSysColor(15));

    // The fake engine's margins shrink {0, 0, 20, 10} to {2, 2, 18, 8}. When it cannot measure,
    // the bounds come back unchanged.
    EXPECT_EQ(services.ContentRect(ttmPlatform, nullptr, {teEdit, 1, 1}, bounds), (TRect{2, 2, 18, 8}));
    styles.Engine->CanMeasure = false;
    EXPECT_EQ(services.ContentRect(ttmPlatform, nullptr, {teEdit, 1, 1}, bounds), bounds);

    TSize size;
    // The two part-size calls give different sizes for the same part, 13 and then 16, so they
    // reach different engine queries.
    EXPECT_TRUE(services.GetThemePartSize(ttmPlatform, nullptr, teButton, 3, 1, size));
    EXPECT_EQ(size, (TSize{13, 13}));
    EXPECT_TRUE(services.GetThemePartSizeNew(ttmPlatform, nullptr, {teButton, 3, 1}, size));
    EXPECT_EQ(size, (TSize{16, 16}));
    EXPECT_EQ(services.GetThemeSysSize(ttmPlatform, teButton, 1), 7);
}

// With no engine installed, a platform request falls to none and colours come back as clNone.
TEST(ThemeForwarding, WithoutAVisualStylesEnginePlatformRequestsPaintNothing) {
    TNuvThemeServices services;
    EXPECT_EQ(services.UseTheme(ttmPlatform), ttmNone);
    EXPECT_EQ(services.GetThemeColor(ttmPlatform, teButton, 1, 1, 3803), clNone);
}

// The default is true. Setting the same value does not repaint, and only a real change repaints,
// once.
TEST(ThemeServices, SubstToolBarToButtonRepaintsOnlyOnAChange) {
    TFormsScope forms;
    TNuvThemeServices services;
    EXPECT_TRUE(services.SubstToolBarToButton());
    services.SetSubstToolBarToButton(true);
    EXPECT_EQ(forms.Forms.Changes(), 0);
    services.SetSubstToolBarToButton(false);
    EXPECT_EQ(forms.Forms.Changes(), 1);
}

// With no renderer, activation returns false and DeactivateTheme changes nothing. Once a renderer
// is registered, both calls go to it, with a repaint.
TEST(ThemeServices, ActivationPassesToTheCurrentRenderer) {
    TFormsScope forms;
    TNuvThemeServices services;
    EXPECT_FALSE(services.ActivateColorScheme("Blue"));
    EXPECT_FALSE(services.ActivateTheme("Velisto", "Blue"));
    services.DeactivateTheme();
    EXPECT_EQ(forms.Forms.Changes(), 0);

    TFakeRenderer renderer("R");
    services.RegisterThemeRenderer(&renderer);
    EXPECT_TRUE(services.ActivateColorScheme("Metallic"));
    EXPECT_EQ(renderer.Calls.back(), "ActivateColorScheme(Metallic,true)");
    const int before = forms.Forms.Changes();
    services.DeactivateTheme();
    EXPECT_EQ(renderer.Calls.back(), "DeactivateTheme");
    EXPECT_EQ(forms.Forms.Changes() - before, 1);
    // Still current, but native requests now fall back.
    EXPECT_EQ(services.CurrentRenderer(), &renderer);
    // After DeactivateTheme the renderer is still current, but native requests resolve to none.
    EXPECT_EQ(services.UseTheme(ttmNative), ttmNone);
}

// The base renderer throws ENuvThemeError for its abstract operations. It reports no provider
// options, has providers disabled and has an empty renderer name.
TEST(ThemeRenderer, BaseOperationsRaiseTheirFixedErrors) {
    TNuvThemeRenderer base;
    try {
        base.GetEnabled();
        FAIL() << "no error";
    } catch (const ENuvThemeError& e) {
        EXPECT_EQ(std::string(e.what()), "Abstract Error (TNuvThemeRenderer.GetEnabled)");
    }
    EXPECT_THROW(base.DrawElement(nullptr, tbPushButtonNormal, TRect{}), ENuvThemeError);
    EXPECT_THROW(base.DrawElement(nullptr, ttTabItemNormal, TRect{}, nullptr), ENuvThemeError);
    EXPECT_THROW(base.ContentRect(nullptr, {}, TRect{}), ENuvThemeError);
    EXPECT_THROW(base.GetCurrentThemeHandle(), ENuvThemeError);
    EXPECT_TRUE(base.GetFormThemeProviderOptions().Empty());
    EXPECT_FALSE(base.GetFormThemeProvidersEnabled());
    EXPECT_EQ(TNuvThemeRenderer::GetThemeRendererName(), "");

    // The static Controller and Init raise their own messages, checked word for word.
    struct Case {
        std::function<void()> Call;
        std::string Text;
    } cases[] = {
        {[] { TNuvThemeRenderer::Controller(); }, "TNuvThemesRenderer.Controller method is not implemented!"},
        {[] { TNuvThemeRenderer::Init(); }, "TNuvThemesRenderer.Init method is not implemented!"},
    };
    for (const Case& c : cases) {
        try {
            c.Call();
            ADD_FAILURE() << c.Text;
        } catch (const ENuvThemeError& e) {
            EXPECT_EQ(std::string(e.what()), c.Text);
        }
    }

    TFakeRenderer enabled("R");
    // The fake's handle is 1 while enabled and 0 when disabled.
    EXPECT_EQ(enabled.GetCurrentThemeHandle(), 1u);
    enabled.Enabled = false;
    EXPECT_EQ(enabled.GetCurrentThemeHandle(), 0u);
}

namespace {

// Supplies a renderer and counts registrations, but keeps the base UnregisterController. Removing
// it therefore throws, and the message carries this ClassName.
class TTestController : public TNuvThemesControllerBase {
public:
    std::string ClassName() const override { return "TTestController"; }
    TNuvThemeRenderer* GetThemeRenderer() override { return Renderer; }
    void RegisterController() override { ++Registered; }
    TNuvThemeRenderer* Renderer = nullptr;
    int Registered = 0;
};

// Returns the message of an ENuvThemeError, or an empty string if nothing was thrown. Other
// exceptions pass through.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ENuvThemeError& e) {
        return e.what();
    }
    return "";
}

} // namespace

// opInsert calls RegisterController for any component, including null. opRemove calls
// UnregisterController only when the component is the controller itself. Each message starts with
// ClassName().
TEST(ThemesController, BaseFailsWithItsMessages) {
    TNuvThemesControllerBase base;
    EXPECT_TRUE(base.Enabled());
    EXPECT_EQ(ErrorOf([&] { base.ThemeRenderer(); }),
              "TNuvThemesControllerBase.GetThemeRenderer method is not implemented!");
    EXPECT_EQ(ErrorOf([&] { base.Notification(nullptr, opInsert); }),
              "TNuvThemesControllerBase.RegisterController method undefined!");
    EXPECT_EQ(ErrorOf([&] { base.Notification(&base, opRemove); }),
              "TNuvThemesControllerBase.UnregisterController method undefined!");
    EXPECT_EQ(ErrorOf([&] { base.Notification(nullptr, opRemove); }), "");
    TTestController derived;
    EXPECT_EQ(ErrorOf([&] { derived.Notification(&derived, opRemove); }),
              "TTestController.UnregisterController method undefined!");
}

// Uses the process-wide services, so the renderer is unregistered and the earlier selection is
// restored at the end.
TEST(ThemesController, EnablingSwitchesAndSelectsItsRenderer) {
    TFakeRenderer renderer("Controlled Renderer");
    NuvThemeServices().RegisterThemeRenderer(&renderer);
    TNuvThemeRenderer* previous = NuvThemeServices().CurrentRenderer();
    TTestController controller;
    controller.Renderer = &renderer;

    // Disabling turns off the renderer but leaves the current selection alone; enabling turns it
    // on and makes it current.
    controller.SetEnabled(false);
    EXPECT_FALSE(controller.Enabled());
    EXPECT_FALSE(renderer.Enabled);
    EXPECT_EQ(NuvThemeServices().CurrentRenderer(), previous);

    controller.SetEnabled(true);
    EXPECT_TRUE(renderer.Enabled);
    EXPECT_EQ(NuvThemeServices().CurrentRenderer(), &renderer);
    controller.Notification(nullptr, opInsert);
    EXPECT_EQ(controller.Registered, 1);
    // Cleanup reselects the earlier current renderer by name, because unregistering this one may
    // leave none current.
    NuvThemeServices().UnregisterThemeRenderer(&renderer);
    if (previous && previous != &renderer)
        NuvThemeServices().SelectThemeRenderer(previous->ThemeRendererName());
}

// With a custom style, the text extent is the canvas's own TextExtent. It is placed at the bounds'
// top-left, or at 0,0 without bounds, and cut at the right and bottom edges. Example: {10, 5, 12,
// 7} stays {10, 5, 12, 7}.
TEST(ThemeForwarding, CustomStyleTextExtentFallsBackToThePlainTextSize) {
    TFakeStylesScope styles;
    styles.Engine->CustomStyle = true;
    TNuvThemeServices services;
    TBitmap bitmap(200, 50);
    TCanvas canvas(bitmap);
    const TSize plain = canvas.TextExtent("Hello");
    // The text must be wider and taller than 4 pixels, so the 2-pixel box in the third case truly
    // clips it.
    ASSERT_GT(plain.cx, 4);
    ASSERT_GT(plain.cy, 4);

    struct Case {
        std::optional<TRect> Bounds;
        int CharCount;
        TRect Expected;
    } cases[] = {
        {std::nullopt, -1, {0, 0, plain.cx, plain.cy}},
        {TRect{10, 5, 190, 45}, -1, {10, 5, 10 + plain.cx, 5 + plain.cy}},
        {TRect{10, 5, 12, 7}, -1, {10, 5, 12, 7}}, // cut at the far edges
        {TRect{0, 0, 190, 45}, 0, {0, 0, 0, canvas.TextExtent("").cy}},
    };
    for (const Case& c : cases) {
        TRect extent;
        EXPECT_TRUE(services.GetThemeTextExtent(ttmPlatform, &canvas, {teButton, 1, 1}, "Hello", c.CharCount,
                                                0, c.Bounds ? &*c.Bounds : nullptr, extent));
        EXPECT_EQ(extent, c.Expected);
    }
    // With a plain enabled engine and no custom style, the fake engine gives no extent, and the
    // call returns false.
    styles.Engine->CustomStyle = false;
    styles.Engine->IsEnabled = true;
    TRect extent;
    EXPECT_FALSE(
        services.GetThemeTextExtent(ttmPlatform, &canvas, {teButton, 1, 1}, "Hello", -1, 0, nullptr, extent));
}
