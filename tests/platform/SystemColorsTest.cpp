/*
 * Checks that SetSystemLook swaps the palette, so that the system colour constants resolve through
 * ColorToRGB to each look's own table, with enough contrast between text and its ground. It also
 * checks that an accent colour becomes the selection, with black or white text chosen by
 * ReadableTextOn, except in the high contrast looks. Finally, Desktop().SetAppearance is checked
 * to map scheme, high contrast and accent onto a look and to switch the palette before its
 * listeners run. Palette and desktop are shared by the whole process, so the fixture puts both
 * back after each test.
 */
#include "platform/core/Types.h"
#include "platform/desktop/Desktop.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Leaves the process's palette and desktop as they were found: light, no accent.
class SystemColors : public ::testing::Test {
protected:
    // Clears the desktop appearance first, then sets the light look with no accent, so the next
    // test starts from the same palette.
    ~SystemColors() override {
        Desktop().SetAppearance({});
        SetSystemLook(TSystemLook::Light);
    }
};

// The ratio runs from 1 for equal luminances to 21 for black on white: (1 + 0.05) / (0 + 0.05).
double Contrast(TColor a, TColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The high contrast looks must give text at least 15:1 against its ground, the ordinary looks 7:1,
// and disabled text 3.5:1.
TEST_F(SystemColors, EachLookAnswersItsOwnTableWithReadableTextAndVisibleEdges) {
    struct Case {
        TSystemLook Look;
        const char* Name;
        TColor Window, WindowText, Face, BtnText, Shadow, Highlight, HighlightText, GrayText;
        double MinTextContrast;
    } cases[] = {
        {TSystemLook::Light, "light", RGB(255, 255, 255), RGB(0, 0, 0), RGB(212, 208, 200), RGB(0, 0, 0),
         RGB(128, 128, 128), RGB(10, 36, 106), RGB(255, 255, 255), RGB(128, 128, 128), 7.0},
        {TSystemLook::Dark, "dark", RGB(32, 32, 32), RGB(230, 230, 230), RGB(60, 60, 60), RGB(230, 230, 230),
         RGB(36, 36, 36), RGB(0, 95, 184), RGB(255, 255, 255), RGB(140, 140, 140), 7.0},
        {TSystemLook::HighContrastLight, "high contrast light", RGB(255, 255, 255), RGB(0, 0, 0),
         RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128), RGB(55, 0, 110), RGB(255, 255, 255),
         RGB(80, 80, 80), 15.0},
        {TSystemLook::HighContrastDark, "high contrast dark", RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),
         RGB(255, 255, 255), RGB(128, 128, 128), RGB(255, 255, 0), RGB(0, 0, 0), RGB(63, 242, 63), 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSystemLook(c.Look);
        EXPECT_EQ(CurrentSystemLook(), c.Look);
        EXPECT_EQ(ColorToRGB(clWindow), c.Window);
        EXPECT_EQ(ColorToRGB(clWindowText), c.WindowText);
        EXPECT_EQ(ColorToRGB(clBtnFace), c.Face);
        EXPECT_EQ(ColorToRGB(clBtnText), c.BtnText);
        EXPECT_EQ(ColorToRGB(clBtnShadow), c.Shadow);
        EXPECT_EQ(ColorToRGB(clHighlight), c.Highlight);
        EXPECT_EQ(ColorToRGB(clHighlightText), c.HighlightText);
        EXPECT_EQ(ColorToRGB(clGrayText), c.GrayText);
        // The table lookup with no accent at this index gives the same colour clWindow resolves
        // to.
        EXPECT_EQ(SystemLookColor(c.Look, std::nullopt, 5), c.Window);
        // Text reads on its ground; the selection's text is the one its luminance picks.
        EXPECT_GE(Contrast(ColorToRGB(clWindowText), ColorToRGB(clWindow)), c.MinTextContrast);
        EXPECT_GE(Contrast(ColorToRGB(clBtnText), ColorToRGB(clBtnFace)), c.MinTextContrast);
        EXPECT_GE(Contrast(ColorToRGB(clGrayText), ColorToRGB(clWindow)), 3.5); // disabled text: legible, not loud
        EXPECT_EQ(ColorToRGB(clHighlightText), ReadableTextOn(clHighlight));
        // A raised edge shows on the face: its outer and inner lines differ from the face on
        // the lit side or the shaded side.
        const TColor face = ColorToRGB(clBtnFace);
        EXPECT_NE(ColorToRGB(cl3DDkShadow), face);
        EXPECT_NE(ColorToRGB(clBtnShadow), face);
        EXPECT_TRUE(ColorToRGB(clBtnHighlight) != face || ColorToRGB(cl3DLight) != face);
    }
}

TEST_F(SystemColors, AnAccentBecomesTheSelectionWithItsTextByLuminanceButNotInHighContrast) {
    // Luminances: blue 0.072, dark grey 117 0.178, grey 118 0.181, this blue 0.229, orange 0.367,
    // yellow 0.928; black text wins above 0.179.
    struct Case {
        TColor Accent;
        TColor Text;
    } cases[] = {
        {RGB(0, 0, 255), clWhite},     {RGB(117, 117, 117), clWhite}, {RGB(118, 118, 118), clBlack},
        {RGB(53, 132, 228), clBlack},  {RGB(255, 128, 0), clBlack},   {RGB(255, 255, 0), clBlack},
    };
    for (const Case& c : cases)
        for (TSystemLook look : {TSystemLook::Light, TSystemLook::Dark}) {
            SCOPED_TRACE(testing::Message() << "accent $" << std::hex << c.Accent << ", look " << int(look));
            SetSystemLook(look, c.Accent);
            EXPECT_EQ(ReadableTextOn(c.Accent), c.Text);
            EXPECT_EQ(ColorToRGB(clHighlight), c.Accent);
            EXPECT_EQ(ColorToRGB(clHighlightText), c.Text);
            EXPECT_EQ(ColorToRGB(clHotLight), c.Accent);
            EXPECT_EQ(ColorToRGB(clMenuHighlight), c.Accent);
            // The rest of the look is its own.
            EXPECT_EQ(ColorToRGB(clWindow), SystemLookColor(look, std::nullopt, 5));
        }
    // In high contrast the accent is ignored, and the selection keeps the look's own table
    // entries.
    for (TSystemLook look : {TSystemLook::HighContrastLight, TSystemLook::HighContrastDark}) {
        SetSystemLook(look, RGB(255, 128, 0));
        EXPECT_EQ(ColorToRGB(clHighlight), SystemLookColor(look, std::nullopt, 13));
        EXPECT_EQ(ColorToRGB(clHighlightText), SystemLookColor(look, std::nullopt, 14));
    }
    // Setting a look with no accent brings back the table's own highlight.
    SetSystemLook(TSystemLook::Light);
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
}

// NoPreference counts as light, so with high contrast it gives the high contrast light table, and
// Dark with high contrast gives the high contrast dark table.
TEST_F(SystemColors, TheDesktopsAppearanceSwitchesThePaletteBeforeItsListenersHear) {
    struct Case {
        TColorScheme Scheme;
        bool High;
        std::optional<TColor> Accent;
        TColor Window, Highlight;
    } cases[] = {
        {TColorScheme::Dark, false, std::nullopt, RGB(32, 32, 32), RGB(0, 95, 184)},
        {TColorScheme::Light, false, RGB(255, 128, 0), RGB(255, 255, 255), RGB(255, 128, 0)},
        {TColorScheme::Dark, true, std::nullopt, RGB(0, 0, 0), RGB(255, 255, 0)},
        {TColorScheme::NoPreference, true, std::nullopt, RGB(255, 255, 255), RGB(55, 0, 110)},
        {TColorScheme::NoPreference, false, std::nullopt, RGB(255, 255, 255), RGB(10, 36, 106)},
    };
    TColor heardWindow = 0, heardHighlight = 0;
    // The listener reads the palette from inside the callback, so seeing the new colours there
    // proves the palette switched before the listeners ran.
    const auto id = Desktop().AddAppearanceListener([&](const TDesktopAppearance&) {
        heardWindow = ColorToRGB(clWindow);
        heardHighlight = ColorToRGB(clHighlight);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Scheme) << (c.High ? " high" : ""));
        TDesktopAppearance a;
        a.ColorScheme = c.Scheme;
        a.HighContrast = c.High;
        a.Accent = c.Accent;
        Desktop().SetAppearance(a);
        EXPECT_EQ(heardWindow, c.Window);
        EXPECT_EQ(heardHighlight, c.Highlight);
    }
    // Removing the listener stops it running during the fixture's reset and in later tests.
    Desktop().RemoveAppearanceListener(id);
}
