#include "platform/desktop/Desktop.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TDesktopAppearance Appearance(TColorScheme scheme, std::optional<TColor> accent) {
    TDesktopAppearance a;
    a.ColorScheme = scheme;
    a.Accent = accent;
    return a;
}

// Leaves the process-wide desktop (and with it the system palette) as it was found.
class DesktopScheme : public ::testing::Test {
protected:
    ~DesktopScheme() override { Desktop().SetAppearance({}); }
};

} // namespace

// Worked out from the rule in the source: the accent's hue, its saturation times a factor, a
// fixed lightness per base colour (light desktop: normal 0.95/0.80 at 0.6 saturation, hot
// 0.90/0.75, pressed 0.60/0.78, frame 0.30, tool-bar frame 0.55 at 0.6; dark desktop: normal
// 0.30/0.20 at 0.3, hot 0.40/0.28 at 0.6, pressed 0.30/0.45, frame 0.65, tool-bar frame 0.40 at
// 0.3, fields 0.14 at 0.2), channels rounded halves up; text dark (0.20) where black reads on the
// normal start, else light (0.90 at 0.3 saturation), disabled text grey 0.55 or 0.45.
// Orange RGB(255, 128, 0) is hue 30.1, saturation 1; green RGB(46, 160, 67) hue 131.1,
// saturation 0.553; without an accent the neutral blue RGB(53, 132, 228), hue 212.9, 0.764.
TEST_F(DesktopScheme, TheSchemeIsWorkedOutFromTheAccentAndTheLightOrDarkChoice) {
    struct Case {
        const char* Why;
        TDesktopAppearance Look;
        TColor NormalStart, NormalEnd, HotStart, HotEnd, PressedStart, PressedEnd, Frame, ToolBarFrame;
        TColor Text, DisabledText, Field, DisabledFill;
    } cases[] = {
        {"orange, light", Appearance(TColorScheme::Light, RGB(255, 128, 0)), RGB(250, 242, 235),
         RGB(235, 204, 173), RGB(255, 230, 204), RGB(255, 192, 128), RGB(255, 153, 51), RGB(255, 199, 143),
         RGB(153, 77, 0), RGB(209, 141, 71), RGB(102, 51, 0), RGB(140, 140, 140), RGB(255, 255, 255),
         RGB(232, 232, 232)},
        {"orange, dark", Appearance(TColorScheme::Dark, RGB(255, 128, 0)), RGB(99, 77, 54), RGB(66, 51, 36),
         RGB(163, 102, 41), RGB(114, 72, 29), RGB(153, 77, 0), RGB(230, 115, 0), RGB(255, 166, 77),
         RGB(133, 102, 71), RGB(237, 230, 222), RGB(115, 115, 115), RGB(43, 36, 29), RGB(56, 56, 56)},
        {"green, no preference", Appearance(TColorScheme::NoPreference, RGB(46, 160, 67)), RGB(238, 246, 240),
         RGB(187, 221, 193), RGB(215, 244, 221), RGB(156, 227, 169), RGB(97, 209, 117), RGB(168, 230, 179),
         RGB(34, 119, 50), RGB(102, 178, 116), RGB(23, 79, 33), RGB(140, 140, 140), RGB(255, 255, 255),
         RGB(232, 232, 232)},
        {"green, dark", Appearance(TColorScheme::Dark, RGB(46, 160, 67)), RGB(64, 89, 68), RGB(43, 59, 46),
         RGB(68, 136, 81), RGB(48, 95, 56), RGB(34, 119, 50), RGB(51, 178, 75), RGB(116, 215, 135),
         RGB(85, 119, 91), RGB(225, 234, 227), RGB(115, 115, 115), RGB(32, 40, 33), RGB(56, 56, 56)},
        {"no accent, dark", Appearance(TColorScheme::Dark, std::nullopt), RGB(59, 75, 94), RGB(39, 50, 63),
         RGB(55, 97, 149), RGB(39, 68, 104), RGB(18, 71, 135), RGB(27, 106, 202), RGB(98, 159, 234),
         RGB(79, 100, 125), RGB(224, 229, 235), RGB(115, 115, 115), RGB(30, 35, 41), RGB(56, 56, 56)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        TNuvSGColorTable t;
        t.ApplyDesktopScheme(c.Look);
        EXPECT_EQ(t.GetBtnFillColors(tbPushButtonNormal, ciStart), c.NormalStart);
        EXPECT_EQ(t.GetBtnFillColors(tbPushButtonNormal, ciEnd), c.NormalEnd);
        EXPECT_EQ(t.GetBtnFillColors(tbPushButtonHot, ciStart), c.HotStart);
        EXPECT_EQ(t.GetBtnFillColors(tbPushButtonHot, ciEnd), c.HotEnd);
        EXPECT_EQ(t.GetBtnFillColors(tbPushButtonPressed, ciStart), c.PressedStart);
        EXPECT_EQ(t.GetBtnFillColors(tbPushButtonPressed, ciEnd), c.PressedEnd);
        EXPECT_EQ(t.GetBtnFrameColors(tbPushButtonHot), c.Frame);
        EXPECT_EQ(t.GetToolbarFrameColors(ttbButtonHot), c.ToolBarFrame);
        EXPECT_EQ(t.GetEnabledTextColor(), c.Text);
        EXPECT_EQ(t.GetDisabledTextColor(), c.DisabledText);
        EXPECT_EQ(t.GetEditFillColors(teEditTextNormal, ciStart), c.Field);
        EXPECT_EQ(t.GetBtnFillColors(tbCheckBoxUncheckedNormal, ciEnd), c.Field);
        EXPECT_EQ(t.GetScrollBarFillColors(tsArrowBtnUpDisabled, ciStart), c.DisabledFill);
        // The families build on the base colours as for every scheme: tabs and tool bars from
        // the normal pair, the other way round.
        EXPECT_EQ(t.GetTabColors(ttTabItemNormal, ciStart), c.NormalEnd);
        EXPECT_EQ(t.GetToolbarFillColors(ttbDropDownButtonNormal, ciEnd), c.NormalStart);
    }
}

TEST_F(DesktopScheme, ItIsActivatedByNameAndFollowsTheDesktopUntilEdited) {
    Desktop().SetAppearance(Appearance(TColorScheme::Light, RGB(255, 128, 0)));
    TNuvSimpleGradientThemeRenderer r;
    ASSERT_TRUE(r.ActivateTheme("Velisto", "desktop"));
    EXPECT_EQ(r.ColorScheme(), csDesktop);
    EXPECT_EQ(r.ColorSchemeName(), "Desktop");
    EXPECT_TRUE(r.FollowsDesktop());
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), RGB(250, 242, 235));

    Desktop().SetAppearance(Appearance(TColorScheme::Dark, RGB(255, 128, 0)));
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), RGB(99, 77, 54));
    Desktop().SetAppearance(Appearance(TColorScheme::Dark, RGB(46, 160, 67)));
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), RGB(64, 89, 68));

    // An edit makes the colours the user's: the next change leaves them.
    r.Colors().SetBtnFrameColors(tbPushButtonHot, clRed);
    EXPECT_FALSE(r.FollowsDesktop());
    Desktop().SetAppearance(Appearance(TColorScheme::Light, RGB(255, 128, 0)));
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), RGB(64, 89, 68));
    EXPECT_EQ(r.Colors().GetBtnFrameColors(tbPushButtonHot), clRed);

    // Another scheme ends it too; the desktop scheme again takes the appearance of now.
    ASSERT_TRUE(r.ActivateTheme("Velisto", "Desktop"));
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), RGB(250, 242, 235));
    r.ActivateColorScheme("Blue", false);
    EXPECT_FALSE(r.FollowsDesktop());
    Desktop().SetAppearance(Appearance(TColorScheme::Dark, RGB(255, 128, 0)));
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), TColor(0xFEECDD));
}

TEST_F(DesktopScheme, SavedItKeepsTheColoursOfTheMomentAndLoadedItFollowsNothing) {
    Desktop().SetAppearance(Appearance(TColorScheme::Dark, RGB(46, 160, 67)));
    TNuvSimpleGradientThemeRenderer r;
    ASSERT_TRUE(r.ActivateTheme("Velisto", "Desktop"));
    std::string doc;
    ASSERT_TRUE(r.SaveThemeToStream(doc, "Mine", "Desktop")) << r.LastThemeFileError();
    EXPECT_TRUE(r.FollowsDesktop());

    TNuvSimpleGradientThemeRenderer loaded;
    ASSERT_TRUE(loaded.LoadThemeFromStream(doc, "Desktop")) << loaded.LastThemeFileError();
    EXPECT_FALSE(loaded.FollowsDesktop());
    EXPECT_EQ(loaded.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), RGB(64, 89, 68));
    EXPECT_EQ(loaded.Colors().GetEditFillColors(teEditTextNormal, ciEnd), RGB(32, 40, 33));
    EXPECT_EQ(loaded.Colors().GetEnabledTextColor(), RGB(225, 234, 227));
    Desktop().SetAppearance(Appearance(TColorScheme::Light, std::nullopt));
    EXPECT_EQ(loaded.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), RGB(64, 89, 68));
    // The renderer it was saved from goes on following.
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), RGB(236, 242, 248));
}
