#include "ThemeTestSupport.h"

#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using TPair = TNuvFillPair;

// The base colours of each scheme as published: normal, hot, pressed pairs, frame, tool-bar
// frame, enabled text.
struct TScheme {
    const char* Asked;
    TNuvColorScheme Scheme;
    const char* Name;
    TPair N, H, P;
    TColor F, TF, T;
    bool Fallback;
};

// clang-format off
const TScheme Schemes[] = {
    {"Blue", csBlue, "Blue", {0xFEECDD, 0xE2A981}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x800000, 0x9C613B, 0x962D00, false},
    {"METALLIC", csMetallic, "Metallic", {0xFAF4F3, 0xB59799}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x6F4B4B, 0x947C7C, 0x947C7C, false},
    {"homestead", csHomestead, "Homestead", {0xDEF7F4, 0x91C6B7}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x385D3F, 0x588060, 0x5E8D75, false},
    {"VistaBasic", csVistaBasic, "VistaBasic", {0xF0F0F0, 0xE9E9E9}, {0xFDF6E8, 0xF6DBA9}, {0xFBF2E1, 0xDFB972}, 0x86787D, 0xCACACA, 0x86787D, false},
    {"BlueSky", csUnknown, "BlueSky", {0xECE9D8, 0xECE9D8}, {clHighlight, clHighlight}, {clHighlight, clHighlight}, clHighlight, 0xECE9D8, 0x000000, true},
    {"Black", csUnknown, "Black", {0xECE9D8, 0xECE9D8}, {clHighlight, clHighlight}, {clHighlight, clHighlight}, clHighlight, 0xECE9D8, 0x000000, true},
    {"", csUnknown, "", {0xECE9D8, 0xECE9D8}, {clHighlight, clHighlight}, {clHighlight, clHighlight}, clHighlight, 0xECE9D8, 0x000000, true},
};
// clang-format on

constexpr TPair Flat(TColor c) {
    return {c, c};
}
constexpr TPair Rev(TPair p) {
    return {p[1], p[0]};
}
constexpr TPair None = Flat(clNone);
constexpr TPair White = Flat(0xFFFFFF);

// Each channel halfway to 255, halves rounded up.
TColor HalfwayToWhite(TColor c) {
    auto ch = [](int v) { return v + ((255 - v) * 50 + 50) / 100; };
    return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

template <typename E>
TPair Fill(TColor (TNuvBaseSGThemeRenderer::*get)(E, TNuvColorIndex) const, const TNuvBaseSGThemeRenderer& r,
           E d) {
    return {(r.*get)(d, ciStart), (r.*get)(d, ciEnd)};
}

constexpr TColor Untouched = 0x00010203;

// A renderer whose never-written entries carry a marker colour.
struct TMarkedRenderer : TNuvSimpleGradientThemeRenderer {
    TMarkedRenderer() {
        BeginUpdate();
        SetSpinBtnFrameColors(tsUpHorzHot, Untouched);
        SetSpinBtnFrameColors(tsDownDisabled, Untouched);
        SetHeaderColors(thHeaderOverflowHot, ciEnd, Untouched);
        SetHeaderFrameColors(thHeaderDropDownNormal, Untouched);
        SetTrackBarFrameColors(ttbThumbLeftHot, Untouched);
        SetStatusBarFrameColors(tsGripper, Untouched);
        SetExplorerBarFillColors(tebHeaderPinHot, ciStart, Untouched);
        EndUpdate();
    }
};

} // namespace

TEST(SGScheme, EveryStepForEveryScheme) {
    for (const TScheme& s : Schemes) {
        SCOPED_TRACE(s.Asked);
        TMarkedRenderer r;
        ASSERT_TRUE(r.ActivateColorScheme(s.Asked, false));
        EXPECT_EQ(r.ColorScheme(), s.Scheme);
        EXPECT_EQ(r.ColorSchemeName(), s.Name);
        EXPECT_TRUE(r.GetEnabled());
        const TPair R = s.N;
        using B = TNuvBaseSGThemeRenderer;

        // 1
        const TNuvSimpleGradientSettings gs{gccCalculated, 16, 2, gstVertical};
        EXPECT_EQ(r.GetGradientSettings(teButton), gs);
        EXPECT_EQ(r.GetGradientSettings(teSearchIndicators), gs);
        // 2-5 buttons
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbButtonRoot), s.Fallback ? Flat(0xECE9D8) : None);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbButtonDontCare), None);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbPushButtonNormal), s.N);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbPushButtonHot), s.H);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbPushButtonPressed), s.P);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbPushButtonDisabled), None);
        EXPECT_EQ(r.GetMenuItemFrameColors(tmPopupItemHot), s.F);
        EXPECT_EQ(r.GetMenuItemFrameColors(tmMenuDontCare), s.F);
        EXPECT_EQ(r.GetBtnFrameColors(tbPushButtonNormal), clNone);
        EXPECT_EQ(r.GetBtnFrameColors(tbPushButtonDisabled), clNone);
        EXPECT_EQ(r.GetBtnFrameColors(tbPushButtonHot), s.F);
        EXPECT_EQ(r.GetBtnFrameColors(tbUserButton), s.F);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbRadioButtonUncheckedNormal), White);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbCheckBoxMixedHot), s.H);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbRadioButtonCheckedHot), s.H);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbCheckBoxUncheckedPressed), Flat(s.P[0]));
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbRadioButtonCheckedNormal), Flat(s.P[1]));
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbCheckBoxCheckedNormal), Flat(s.P[1]));
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbCheckBoxMixedNormal), Flat(s.P[1]));
        for (TThemedButton d :
             {tbRadioButtonUncheckedDisabled, tbRadioButtonCheckedDisabled, tbCheckBoxUncheckedDisabled,
              tbCheckBoxCheckedDisabled, tbCheckBoxMixedDisabled}) {
            EXPECT_EQ(Fill(&B::GetBtnFillColors, r, d), Flat(0xE8E8E8)) << NuvEnumValueName(d);
            EXPECT_EQ(r.GetBtnFrameColors(d), 0x99ACA8u) << NuvEnumValueName(d);
        }
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbCheckBoxImplicitNormal), None);
        EXPECT_EQ(Fill(&B::GetBtnFillColors, r, tbCommandLinkGlyphDefaulted), None);
        // 6-7
        EXPECT_EQ(Fill(&B::GetEditFillColors, r, teEditCaret), White);
        EXPECT_EQ(r.GetEditFrameColors(teEditBorderHVScrollDisabled), s.F);
        EXPECT_EQ(r.GetDisabledTextColor(), s.Fallback ? 0x808080u : 0x8D8D8Du);
        // 8 tool bar
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbButtonNormal), None);
        EXPECT_EQ(r.GetToolbarFrameColors(ttbButtonNormal), clNone);
        EXPECT_EQ(r.GetToolbarFrameColors(ttbToolBarRoot), clNone);
        EXPECT_EQ(r.GetToolbarFrameColors(ttbSeparatorVertHot), s.TF);
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbToolBarDontCare), R);
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbDropDownButtonNormal), Rev(R));
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbSplitButtonDropDownNormal), Rev(R));
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbButtonHot), s.H);
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbSplitButtonPressed), s.P);
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbSplitButtonDropDownHot), s.H);
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbDropDownButtonDisabled), None);
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbButtonChecked), R);
        EXPECT_EQ(Fill(&B::GetToolbarFillColors, r, ttbSeparatorNormal), R);
        EXPECT_EQ(r.GetEnabledTextColor(), s.T);
        // 9 tabs
        EXPECT_EQ(Fill(&B::GetTabColors, r, ttTabItemNormal), Rev(R));
        EXPECT_EQ(Fill(&B::GetTabColors, r, ttTopTabItemLeftEdgeNormal), Flat(s.F));
        EXPECT_EQ(Fill(&B::GetTabColors, r, ttPane), Flat(R[1]));
        EXPECT_EQ(Fill(&B::GetTabColors, r, ttTopTabItemHot), s.H);
        EXPECT_EQ(Fill(&B::GetTabColors, r, ttTopTabItemSelected), R);
        EXPECT_EQ(Fill(&B::GetTabColors, r, ttAeroWizardBody), Rev(R));
        // 10 combo box
        EXPECT_EQ(Fill(&B::GetComboboxColors, r, tcComboBoxRoot), White);
        EXPECT_EQ(Fill(&B::GetComboboxColors, r, tcDropDownButtonNormal), R);
        EXPECT_EQ(Fill(&B::GetComboboxColors, r, tcDropDownButtonHot), s.H);
        EXPECT_EQ(Fill(&B::GetComboboxColors, r, tcDropDownButtonDisabled), None);
        EXPECT_EQ(Fill(&B::GetComboboxColors, r, tcBorderNormal), Flat(0xE8E8E8)); // button 11
        EXPECT_EQ(Fill(&B::GetComboboxColors, r, tcCueBannerDisabled), None);      // button 30
        EXPECT_EQ(r.GetComboboxFrameColors(tcDropDownButtonPressed), s.F);
        EXPECT_EQ(r.GetComboboxFrameColors(tcDropDownButtonNormal), 0xFFFFFFu);
        // 11 spin
        EXPECT_EQ(Fill(&B::GetSpinBtnFillColors, r, tsUpNormal), s.N);
        EXPECT_EQ(Fill(&B::GetSpinBtnFillColors, r, tsUpHorzPressed), s.P);
        EXPECT_EQ(Fill(&B::GetSpinBtnFillColors, r, tsDownHorzHot), s.H);
        EXPECT_EQ(Fill(&B::GetSpinBtnFillColors, r, tsDownDisabled), None);
        EXPECT_EQ(r.GetSpinBtnFrameColors(tsUpNormal), clNone);
        EXPECT_EQ(r.GetSpinBtnFrameColors(tsDownHot), s.F);
        EXPECT_EQ(r.GetSpinBtnFrameColors(tsUpHorzHot), Untouched);
        EXPECT_EQ(r.GetSpinBtnFrameColors(tsDownDisabled), Untouched);
        // 12 scroll bar
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsArrowBtnUpDisabled), Flat(0xE8E8E8));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsArrowBtnLeftNormal), Flat(R[1]));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsArrowBtnUpHot), s.H);
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsArrowBtnLeftPressed), s.P);
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsArrowBtnDownHot), Rev(s.H));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsArrowBtnRightPressed), Rev(s.P));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsArrowBtnUpHover), None);
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsThumbBtnHorzNormal), Flat(R[1]));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsThumbBtnVertHot), Flat(s.H[1]));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsThumbBtnVertPressed), Flat(s.P[1]));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsThumbBtnHorzDisabled), None);
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsLowerTrackHorzNormal), Flat(R[0]));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsLowerTrackVertHover), Flat(R[0]));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsUpperTrackVertDisabled), Flat(R[0]));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsUpperTrackVertHot), Flat(HalfwayToWhite(R[0])));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsLowerTrackHorzHot), Flat(HalfwayToWhite(R[0])));
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsUpperTrackVertHover), None);
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsGripperVertNormal), None);
        EXPECT_EQ(Fill(&B::GetScrollBarFillColors, r, tsSizeBoxRightAlign), None);
        EXPECT_EQ(r.GetScrollBarFrameColors(tsSizeBoxHalfTopLeftAlign), s.F);
        // 13 progress
        EXPECT_EQ(Fill(&B::GetProgressColors, r, tpBar), White);
        EXPECT_EQ(Fill(&B::GetProgressColors, r, tpChunk), R);
        EXPECT_EQ(Fill(&B::GetProgressColors, r, tpChunkVert), R);
        EXPECT_EQ(r.GetProgressFrameColors(tpChunk), s.F);
        // 14 header
        EXPECT_EQ(Fill(&B::GetHeaderColors, r, thHeaderRoot), None);
        EXPECT_EQ(Fill(&B::GetHeaderColors, r, thHeaderItemNormal), R);
        EXPECT_EQ(Fill(&B::GetHeaderColors, r, thHeaderItemHot), s.H);
        EXPECT_EQ(Fill(&B::GetHeaderColors, r, thHeaderItemPressed), s.P);
        EXPECT_EQ(Fill(&B::GetHeaderColors, r, thHeaderItemRightPressed), None);
        EXPECT_EQ(Fill(&B::GetHeaderColors, r, thHeaderSortArrowSortedDown), Flat(s.F));
        EXPECT_EQ(r.GetHeaderFrameColors(thHeaderSortArrowSortedUp), s.F);
        EXPECT_EQ(r.GetHeaderColors(thHeaderOverflowHot, ciEnd), Untouched);
        EXPECT_EQ(r.GetHeaderFrameColors(thHeaderDropDownNormal), Untouched);
        // 15 track bar
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbTrack), R);
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbTrackVert), Rev(R));
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbThumbTics), Flat(s.F));
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbThumbNormal), R);
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbThumbTopNormal), Rev(R));
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbThumbLeftHot), Rev(s.H));
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbThumbRightFocused), s.P);
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbThumbTopPressed), Rev(s.P));
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbThumbVertHot), s.H);
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbThumbBottomDisabled), None);
        EXPECT_EQ(Fill(&B::GetTrackBarFillColors, r, ttbTrackBarRoot), None);
        EXPECT_EQ(r.GetTrackBarFrameColors(ttbThumbLeftHot), Untouched);
        // 16 status bar, and what no step writes
        EXPECT_EQ(Fill(&B::GetStatusBarFillColors, r, tsGripper), R);
        EXPECT_EQ(r.GetStatusBarFrameColors(tsGripper), Untouched);
        EXPECT_EQ(r.GetExplorerBarFillColors(tebHeaderPinHot, ciStart), Untouched);
        EXPECT_EQ(r.GetStatusBarFrameColors(tsPane), 0u);
    }
}

TEST(SGScheme, PublishedBlueAndVistaValues) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateColorScheme("Blue", false);
    EXPECT_EQ(r.GetScrollBarFillColors(tsLowerTrackHorzHot, ciStart), 0xFFF6EEu);
    EXPECT_EQ(r.GetToolbarFillColors(ttbDropDownButtonNormal, ciStart), 0xE2A981u);
    r.ActivateColorScheme("VistaBasic", false);
    EXPECT_EQ(r.GetComboboxColors(tcDropDownButtonHot, ciEnd), 0xF6DBA9u);
    EXPECT_EQ(r.GetEnabledTextColor(), 0x86787Du);
}

TEST(SGScheme, ActivationRepaintsOnlyWhenAskedAndKeepsTheThemeKind) {
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    forms.Forms.Log.clear();
    r.SetBtnFillColors(tbPushButtonHot, ciStart, 0x112233);
    ASSERT_EQ(r.Theme(), sgtCustom);
    forms.Forms.Log.clear();
    EXPECT_TRUE(r.ActivateColorScheme("blue", false));
    EXPECT_EQ(forms.Forms.Changes(), 0);
    EXPECT_EQ(r.ColorSchemeName(), "Blue");
    EXPECT_EQ(r.Theme(), sgtCustom);
    EXPECT_TRUE(r.ActivateColorScheme("BlueSky", true));
    EXPECT_EQ(forms.Forms.Changes(), 1);
}

TEST(SGScheme, ThemeActivation) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "nuv-sg-theme-activation.xml";
    std::ofstream(file) << "<Theme/>";
    struct Case {
        std::string File, Scheme;
        bool Result;
        TNuvSimpleGradientTheme Kind;
        std::string ThemeName, SchemeName;
        TColor HotStart;
    } cases[] = {
        {"VELISTO", "metallic", true, sgtVelisto, "Velisto", "Metallic", 0xCCF4FF},
        {"no-such-theme.xml", "Metallic", false, sgtUnknown, "Unknown", "VistaBasic", 0xFDF6E8},
        {"", "Metallic", false, sgtUnknown, "Unknown", "VistaBasic", 0xFDF6E8},
        // A root without schemes loads nothing but its (missing) name.
        {file.string(), "Metallic", false, sgtCustom, "", "VistaBasic", 0xFDF6E8},
    };
    for (const Case& c : cases) {
        TNuvSimpleGradientThemeRenderer r;
        r.ActivateTheme("Velisto", "VistaBasic");
        EXPECT_EQ(r.ActivateTheme(c.File, c.Scheme), c.Result) << c.File;
        EXPECT_EQ(r.Theme(), c.Kind) << c.File;
        EXPECT_EQ(r.ThemeName(), c.ThemeName) << c.File;
        EXPECT_EQ(r.ColorSchemeName(), c.SchemeName) << c.File;
        EXPECT_EQ(r.GetBtnFillColors(tbPushButtonHot, ciStart), c.HotStart) << c.File;
        // The active names are what they say.
        EXPECT_EQ(r.GetActiveThemeName(), c.ThemeName);
        EXPECT_EQ(r.GetActiveColorSchemeName(), c.SchemeName);
    }
    std::filesystem::remove(file);
}

TEST(SGScheme, DefaultThemeIsVelistoBlueWhateverIsAsked) {
    TNuvSimpleGradientThemeRenderer r;
    EXPECT_TRUE(r.ActivateDefaultTheme("Metallic", false));
    EXPECT_EQ(r.ThemeName(), "Velisto");
    EXPECT_EQ(r.ColorScheme(), csBlue);
    EXPECT_EQ(r.ColorSchemeName(), "Blue");
}

TEST(SGScheme, EnablingReactivatesAndLosesEdits) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Homestead");
    r.SetBtnFillColors(tbPushButtonNormal, ciStart, 0x010101);
    r.SetEnabled(false);
    EXPECT_FALSE(r.GetEnabled());
    EXPECT_EQ(r.GetBtnFillColors(tbPushButtonNormal, ciStart), 0x010101u);
    r.SetEnabled(true);
    EXPECT_TRUE(r.GetEnabled());
    EXPECT_EQ(r.Theme(), sgtVelisto);
    EXPECT_EQ(r.GetBtnFillColors(tbPushButtonNormal, ciStart), 0xDEF7F4u);

    TNuvSimpleGradientThemeRenderer fresh; // nothing to re-activate
    fresh.SetEnabled(true);
    EXPECT_FALSE(fresh.GetEnabled());
    EXPECT_EQ(fresh.Theme(), sgtUnknown);
}

TEST(SGScheme, SchemeNameSelectsTheSchemeByExactName) {
    struct Case {
        const char* Name;
        TNuvColorScheme Scheme;
    } cases[] = {{"Metallic", csMetallic}, {"metallic", csCustom}, {"Black", csBlack},
                 {"Custom", csCustom},     {"Default", csCustom},  {"Unknown", csCustom}};
    for (const Case& c : cases) {
        TFormsScope forms;
        TNuvSimpleGradientThemeRenderer r;
        r.SetColorSchemeName(c.Name);
        EXPECT_EQ(r.ColorSchemeName(), c.Name);
        EXPECT_EQ(r.ColorScheme(), c.Scheme) << c.Name;
        EXPECT_EQ(forms.Forms.Changes(), 0);
    }
}

TEST(SGChangeNotification, OnlyRealChangesMarkCustomAndRepaint) {
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    forms.Forms.Log.clear();

    struct Case {
        const char* What;
        std::function<void(TNuvBaseSGThemeRenderer&)> Write;
        bool Changes;
    } cases[] = {
        {"same fill", [](auto& x) { x.SetBtnFillColors(tbPushButtonHot, ciStart, 0xCCF4FF); }, false},
        {"other fill", [](auto& x) { x.SetBtnFillColors(tbPushButtonHot, ciStart, 0xCCF4FE); }, true},
        {"same frame", [](auto& x) { x.SetScrollBarFrameColors(tsThumbBtnHorzHot, 0x800000); }, false},
        {"other frame", [](auto& x) { x.SetTabColors(ttPane, ciEnd, clRed); }, true},
        {"menu frame", [](auto& x) { x.SetMenuItemFrameColors(tmChevron, clRed); }, true},
        {"same text", [](auto& x) { x.SetEnabledTextColor(0x962D00); }, false},
        {"other text", [](auto& x) { x.SetDisabledTextColor(clRed); }, true},
        {"same settings",
         [](auto& x) {
             x.SetGradientSettings(teTab, {gccCalculated, 16, 2, gstVertical});
         },
         false},
        {"one field of the settings",
         [](auto& x) {
             x.SetGradientSettings(teTab, {gccCalculated, 17, 2, gstVertical});
         },
         true},
        {"detail outside the enumeration", [](auto& x) { x.SetBtnFrameColors(TThemedButton(50), clRed); },
         false},
    };
    for (const Case& c : cases) {
        r.ActivateColorScheme("Blue", false);
        r.ActivateTheme("Velisto", "Blue");
        forms.Forms.Log.clear();
        c.Write(r);
        EXPECT_EQ(r.Theme(), c.Changes ? sgtCustom : sgtVelisto) << c.What;
        EXPECT_EQ(forms.Forms.Changes(), c.Changes ? 1 : 0) << c.What;
    }
    EXPECT_EQ(r.GetBtnFrameColors(TThemedButton(50)), clNone);
    EXPECT_EQ(r.GetGradientSettings(TThemedElement(45)), TNuvSimpleGradientSettings{});
}

TEST(SGChangeNotification, UpdateBracketDoesNotNestAndRepaintsOnce) {
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    r.EndUpdate(); // without BeginUpdate: nothing
    EXPECT_EQ(forms.Forms.Changes(), 0);

    r.BeginUpdate();
    r.BeginUpdate();
    r.SetEditFillColors(teEditCaret, ciStart, clRed);
    r.SetEditFillColors(teEditCaret, ciEnd, clRed);
    EXPECT_EQ(r.Theme(), sgtCustom);
    EXPECT_EQ(forms.Forms.Changes(), 0);
    r.EndUpdate();
    EXPECT_FALSE(r.IsUpdating());
    EXPECT_EQ(forms.Forms.Changes(), 1);
    r.EndUpdate();
    EXPECT_EQ(forms.Forms.Changes(), 1);
}

TEST(SGMetaData, ElevenElementsWithTheirTables) {
    struct Case {
        TThemedElement Element;
        const TNuvEnumTypeInfo* Info;
        bool Frame;
    } cases[] = {
        {teButton, &NuvEnumTypeInfo<TThemedButton>, true},
        {teComboBox, &NuvEnumTypeInfo<TThemedComboBox>, true},
        {teEdit, &NuvEnumTypeInfo<TThemedEdit>, true},
        {teHeader, &NuvEnumTypeInfo<TThemedHeader>, true},
        {teProgress, &NuvEnumTypeInfo<TThemedProgress>, true},
        {teScrollBar, &NuvEnumTypeInfo<TThemedScrollBar>, true},
        {teSpin, &NuvEnumTypeInfo<TThemedSpin>, true},
        {teStatus, &NuvEnumTypeInfo<TThemedStatus>, true},
        {teTab, &NuvEnumTypeInfo<TThemedTab>, false},
        {teToolBar, &NuvEnumTypeInfo<TThemedToolBar>, true},
        {teTrackBar, &NuvEnumTypeInfo<TThemedTrackBar>, true},
    };
    TNuvSimpleGradientThemeRenderer r;
    int withTables = 0;
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e)
        withTables += r.GetMetaData(TThemedElement(e)).HasTables();
    EXPECT_EQ(withTables, 11);
    for (const Case& c : cases) {
        const TNuvThemeDetailMetaData m = r.GetMetaData(c.Element);
        EXPECT_EQ(m.DetailTypeInfo, c.Info);
        EXPECT_EQ(int(m.FillData.size()), c.Info->Count());
        EXPECT_EQ(int(m.FrameData.size()), c.Frame ? c.Info->Count() : 0);
        EXPECT_TRUE(m.TextData.empty() && m.AuxData.empty());
    }
    EXPECT_FALSE(r.GetMetaData(teMenu).HasTables());
    EXPECT_FALSE(r.GetMetaData(teExplorerBar).HasTables());
}

TEST(SGMetaData, TablesWrittenThroughTheMetaDataAreTheRenderersOwn) {
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    forms.Forms.Log.clear();
    const TNuvThemeDetailMetaData m = r.GetMetaData(teToolBar);
    m.FillData[ttbButtonHot][ciEnd] = clLime;
    m.FrameData[ttbSeparatorNormal] = clAqua;
    EXPECT_EQ(r.GetToolbarFillColors(ttbButtonHot, ciEnd), clLime);
    EXPECT_EQ(r.GetToolbarFrameColors(ttbSeparatorNormal), clAqua);
    EXPECT_EQ(r.Theme(), sgtVelisto);
    EXPECT_EQ(forms.Forms.Changes(), 0);
}

TEST(SGRenderer, InitRegistersOneRendererThatStartsWithVelistoBlue) {
    TNuvThemeRenderer* before = NuvThemeServices().CurrentRenderer();
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientThemeRenderer* r = TNuvSimpleGradientThemeRenderer::Instance();
    ASSERT_NE(r, nullptr);
    int entries = 0;
    for (const auto& e : NuvThemeServices().AvailableRenderers())
        if (e.Renderer == r) {
            ++entries;
            EXPECT_EQ(e.Name, "Nuv Simple Gradient Themes Renderer");
        }
    EXPECT_EQ(entries, 1);
    if (before == nullptr || before == r) {
        EXPECT_EQ(NuvThemeServices().CurrentRenderer(), r);
        EXPECT_EQ(r->ThemeName(), "Velisto");
        EXPECT_EQ(r->ColorSchemeName(), "Blue");
    }
    EXPECT_EQ(TNuvSimpleGradientThemeRenderer::Controller(), nullptr);
}
