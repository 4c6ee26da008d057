#include "ThemeTestSupport.h"

#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using B = TNuvBaseSGThemeRenderer;
using TPair = TNuvFillPair;

constexpr TColor HL = clHighlight;
constexpr TPair Flat(TColor c) {
    return {c, c};
}
constexpr TPair None = Flat(clNone);
constexpr TPair White = Flat(0xFFFFFF);
constexpr TPair Grey = Flat(0xE8E8E8);

// The schemes the tables below are worked out for: Blue and VistaBasic (whose hot and pressed
// pairs differ from Blue's), and a name that is no built-in scheme.
constexpr const char* Schemes[] = {"Blue", "VistaBasic", "BlueSky"};

// One table entry and what it holds after each of the three schemes.
template <typename V> struct TEntryCase {
    std::string Entry;
    std::function<V(const B&)> Get;
    V Expected[3];
};

template <typename E>
TEntryCase<TPair> Fill(TColor (B::*get)(E, TNuvColorIndex) const, E d, TPair blue, TPair vista,
                       TPair fallback) {
    return {std::string(NuvEnumValueName(d)),
            [get, d](const B& r) {
                return TPair{(r.*get)(d, ciStart), (r.*get)(d, ciEnd)};
            },
            {blue, vista, fallback}};
}

template <typename E>
TEntryCase<TColor> Frame(TColor (B::*get)(E) const, E d, TColor blue, TColor vista, TColor fallback) {
    return {std::string(NuvEnumValueName(d)),
            [get, d](const B& r) { return (r.*get)(d); },
            {blue, vista, fallback}};
}

// Every table, entry by entry, through the metadata (menu-item frames and explorer-bar fills
// through their accessors).
std::vector<TColor> AllEntries(B& r) {
    std::vector<TColor> all;
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData m = r.GetMetaData(TThemedElement(e));
        for (const TPair& p : m.FillData)
            all.insert(all.end(), p.begin(), p.end());
        all.insert(all.end(), m.FrameData.begin(), m.FrameData.end());
    }
    for (int d = 0; d < NuvEnumCount<TThemedMenu>; ++d)
        all.push_back(r.GetMenuItemFrameColors(TThemedMenu(d)));
    for (int d = 0; d < NuvEnumCount<TThemedExplorerBar>; ++d)
        for (TNuvColorIndex i : {ciStart, ciEnd})
            all.push_back(r.GetExplorerBarFillColors(TThemedExplorerBar(d), i));
    all.push_back(r.GetEnabledTextColor());
    all.push_back(r.GetDisabledTextColor());
    return all;
}

constexpr TColor Untouched = 0x00010203;

// A renderer whose entries that no scheme writes carry a marker colour.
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

// Base colours: Blue normal ($FEECDD, $E2A981), hot ($CCF4FF, $91D0FF), pressed ($4E91FE, $8ED3FF),
// frame $800000, tool-bar frame $9C613B, text $962D00; VistaBasic normal ($F0F0F0, $E9E9E9), hot
// ($FDF6E8, $F6DBA9), pressed ($FBF2E1, $DFB972), frame $86787D, tool-bar frame $CACACA, text
// $86787D; the fallback has the classic face $ECE9D8 for normal and tool-bar frame, clHighlight for
// hot, pressed and frame, and black text. The hot tracks are the normal start colour lightened by
// half: $FFF6EE, $F8F8F8 and $F6F4EC.
TEST(SGScheme, FillsOfEverySchemeComeFromItsBaseColours) {
    // clang-format off
    const TEntryCase<TPair> fills[] = {
        Fill(&B::GetBtnFillColors, tbButtonDontCare, None, None, None),
        Fill(&B::GetBtnFillColors, tbButtonRoot, None, None, Flat(0xECE9D8)),
        Fill(&B::GetBtnFillColors, tbPushButtonNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetBtnFillColors, tbPushButtonHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetBtnFillColors, tbPushButtonPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&B::GetBtnFillColors, tbPushButtonDisabled, None, None, None),
        Fill(&B::GetBtnFillColors, tbRadioButtonUncheckedNormal, White, White, White),
        Fill(&B::GetBtnFillColors, tbRadioButtonCheckedHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetBtnFillColors, tbCheckBoxUncheckedPressed, Flat(0x4E91FE), Flat(0xFBF2E1), Flat(HL)),
        Fill(&B::GetBtnFillColors, tbCheckBoxCheckedNormal, Flat(0x8ED3FF), Flat(0xDFB972), Flat(HL)),
        Fill(&B::GetBtnFillColors, tbCheckBoxMixedNormal, Flat(0x8ED3FF), Flat(0xDFB972), Flat(HL)),
        Fill(&B::GetBtnFillColors, tbRadioButtonUncheckedDisabled, Grey, Grey, Grey),
        Fill(&B::GetBtnFillColors, tbCheckBoxMixedDisabled, Grey, Grey, Grey),
        Fill(&B::GetBtnFillColors, tbCheckBoxImplicitNormal, None, None, None),
        Fill(&B::GetBtnFillColors, tbCommandLinkGlyphDefaulted, None, None, None),
        Fill(&B::GetEditFillColors, teEditCaret, White, White, White),
        Fill(&B::GetToolbarFillColors, ttbToolBarDontCare, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetToolbarFillColors, ttbButtonNormal, None, None, None),
        Fill(&B::GetToolbarFillColors, ttbButtonHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetToolbarFillColors, ttbDropDownButtonNormal, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&B::GetToolbarFillColors, ttbSplitButtonDropDownNormal, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&B::GetToolbarFillColors, ttbSplitButtonPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&B::GetToolbarFillColors, ttbSplitButtonDropDownHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetToolbarFillColors, ttbDropDownButtonDisabled, None, None, None),
        Fill(&B::GetToolbarFillColors, ttbButtonChecked, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetToolbarFillColors, ttbSeparatorNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetTabColors, ttTabItemNormal, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&B::GetTabColors, ttTopTabItemLeftEdgeNormal, Flat(0x800000), Flat(0x86787D), Flat(HL)),
        Fill(&B::GetTabColors, ttPane, Flat(0xE2A981), Flat(0xE9E9E9), Flat(0xECE9D8)),
        Fill(&B::GetTabColors, ttTopTabItemHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetTabColors, ttTopTabItemSelected, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetTabColors, ttAeroWizardBody, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        // The combo box takes the button fill of the same ordinal, check boxes included.
        Fill(&B::GetComboboxColors, tcComboBoxRoot, White, White, White),
        Fill(&B::GetComboboxColors, tcDropDownButtonNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetComboboxColors, tcDropDownButtonHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetComboboxColors, tcDropDownButtonDisabled, None, None, None),
        Fill(&B::GetComboboxColors, tcBorderNormal, Grey, Grey, Grey),
        Fill(&B::GetComboboxColors, tcReadOnlyPressed, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetComboboxColors, tcDropDownButtonRightHot, Flat(0x8ED3FF), Flat(0xDFB972), Flat(HL)),
        Fill(&B::GetComboboxColors, tcCueBannerDisabled, None, None, None),
        Fill(&B::GetSpinBtnFillColors, tsUpNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetSpinBtnFillColors, tsUpHorzPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&B::GetSpinBtnFillColors, tsDownHorzHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetSpinBtnFillColors, tsDownDisabled, None, None, None),
        Fill(&B::GetScrollBarFillColors, tsArrowBtnUpDisabled, Grey, Grey, Grey),
        Fill(&B::GetScrollBarFillColors, tsArrowBtnLeftNormal, Flat(0xE2A981), Flat(0xE9E9E9), Flat(0xECE9D8)),
        Fill(&B::GetScrollBarFillColors, tsArrowBtnUpHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetScrollBarFillColors, tsArrowBtnLeftPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&B::GetScrollBarFillColors, tsArrowBtnDownHot, {0x91D0FF, 0xCCF4FF}, {0xF6DBA9, 0xFDF6E8}, Flat(HL)),
        Fill(&B::GetScrollBarFillColors, tsArrowBtnRightPressed, {0x8ED3FF, 0x4E91FE}, {0xDFB972, 0xFBF2E1}, Flat(HL)),
        Fill(&B::GetScrollBarFillColors, tsArrowBtnUpHover, None, None, None),
        Fill(&B::GetScrollBarFillColors, tsThumbBtnHorzNormal, Flat(0xE2A981), Flat(0xE9E9E9), Flat(0xECE9D8)),
        Fill(&B::GetScrollBarFillColors, tsThumbBtnVertHot, Flat(0x91D0FF), Flat(0xF6DBA9), Flat(HL)),
        Fill(&B::GetScrollBarFillColors, tsThumbBtnVertPressed, Flat(0x8ED3FF), Flat(0xDFB972), Flat(HL)),
        Fill(&B::GetScrollBarFillColors, tsThumbBtnHorzDisabled, None, None, None),
        Fill(&B::GetScrollBarFillColors, tsLowerTrackHorzNormal, Flat(0xFEECDD), Flat(0xF0F0F0), Flat(0xECE9D8)),
        Fill(&B::GetScrollBarFillColors, tsLowerTrackVertHover, Flat(0xFEECDD), Flat(0xF0F0F0), Flat(0xECE9D8)),
        Fill(&B::GetScrollBarFillColors, tsUpperTrackVertDisabled, Flat(0xFEECDD), Flat(0xF0F0F0), Flat(0xECE9D8)),
        Fill(&B::GetScrollBarFillColors, tsLowerTrackHorzHot, Flat(0xFFF6EE), Flat(0xF8F8F8), Flat(0xF6F4EC)),
        Fill(&B::GetScrollBarFillColors, tsUpperTrackVertHot, Flat(0xFFF6EE), Flat(0xF8F8F8), Flat(0xF6F4EC)),
        Fill(&B::GetScrollBarFillColors, tsUpperTrackVertHover, None, None, None),
        Fill(&B::GetScrollBarFillColors, tsGripperVertNormal, None, None, None),
        Fill(&B::GetScrollBarFillColors, tsSizeBoxRightAlign, None, None, None),
        Fill(&B::GetProgressColors, tpBar, White, White, White),
        Fill(&B::GetProgressColors, tpChunk, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetProgressColors, tpChunkVert, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetHeaderColors, thHeaderRoot, None, None, None),
        Fill(&B::GetHeaderColors, thHeaderItemNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetHeaderColors, thHeaderItemHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetHeaderColors, thHeaderItemPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&B::GetHeaderColors, thHeaderItemRightPressed, None, None, None),
        Fill(&B::GetHeaderColors, thHeaderSortArrowSortedDown, Flat(0x800000), Flat(0x86787D), Flat(HL)),
        Fill(&B::GetTrackBarFillColors, ttbTrackBarRoot, None, None, None),
        Fill(&B::GetTrackBarFillColors, ttbTrack, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetTrackBarFillColors, ttbTrackVert, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&B::GetTrackBarFillColors, ttbThumbTics, Flat(0x800000), Flat(0x86787D), Flat(HL)),
        Fill(&B::GetTrackBarFillColors, ttbThumbNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&B::GetTrackBarFillColors, ttbThumbTopNormal, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&B::GetTrackBarFillColors, ttbThumbLeftHot, {0x91D0FF, 0xCCF4FF}, {0xF6DBA9, 0xFDF6E8}, Flat(HL)),
        Fill(&B::GetTrackBarFillColors, ttbThumbRightFocused, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&B::GetTrackBarFillColors, ttbThumbTopPressed, {0x8ED3FF, 0x4E91FE}, {0xDFB972, 0xFBF2E1}, Flat(HL)),
        Fill(&B::GetTrackBarFillColors, ttbThumbVertHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&B::GetTrackBarFillColors, ttbThumbBottomDisabled, None, None, None),
        Fill(&B::GetStatusBarFillColors, tsGripper, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
    };
    // clang-format on
    for (std::size_t s = 0; s < std::size(Schemes); ++s) {
        TNuvSimpleGradientThemeRenderer r;
        ASSERT_TRUE(r.ActivateColorScheme(Schemes[s], false));
        for (const auto& c : fills)
            EXPECT_EQ(c.Get(r), c.Expected[s]) << Schemes[s] << " " << c.Entry;
    }
}

TEST(SGScheme, FramesAndTextOfEverySchemeComeFromItsBaseColours) {
    // clang-format off
    const TEntryCase<TColor> frames[] = {
        Frame(&B::GetBtnFrameColors, tbButtonDontCare, 0x800000, 0x86787D, HL),
        Frame(&B::GetBtnFrameColors, tbPushButtonNormal, clNone, clNone, clNone),
        Frame(&B::GetBtnFrameColors, tbPushButtonHot, 0x800000, 0x86787D, HL),
        Frame(&B::GetBtnFrameColors, tbPushButtonDisabled, clNone, clNone, clNone),
        Frame(&B::GetBtnFrameColors, tbCheckBoxMixedDisabled, 0x99ACA8, 0x99ACA8, 0x99ACA8),
        Frame(&B::GetBtnFrameColors, tbUserButton, 0x800000, 0x86787D, HL),
        Frame(&B::GetMenuItemFrameColors, tmMenuDontCare, 0x800000, 0x86787D, HL),
        Frame(&B::GetMenuItemFrameColors, tmPopupItemHot, 0x800000, 0x86787D, HL),
        Frame(&B::GetEditFrameColors, teEditBorderHVScrollDisabled, 0x800000, 0x86787D, HL),
        Frame(&B::GetToolbarFrameColors, ttbToolBarRoot, clNone, clNone, clNone),
        Frame(&B::GetToolbarFrameColors, ttbButtonNormal, clNone, clNone, clNone),
        Frame(&B::GetToolbarFrameColors, ttbButtonHot, 0x9C613B, 0xCACACA, 0xECE9D8),
        Frame(&B::GetToolbarFrameColors, ttbSeparatorVertHot, 0x9C613B, 0xCACACA, 0xECE9D8),
        Frame(&B::GetComboboxFrameColors, tcDropDownButtonNormal, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF),
        Frame(&B::GetComboboxFrameColors, tcDropDownButtonPressed, 0x800000, 0x86787D, HL),
        Frame(&B::GetSpinBtnFrameColors, tsUpNormal, clNone, clNone, clNone),
        Frame(&B::GetSpinBtnFrameColors, tsDownHot, 0x800000, 0x86787D, HL),
        Frame(&B::GetScrollBarFrameColors, tsThumbBtnHorzHot, 0x800000, 0x86787D, HL),
        Frame(&B::GetScrollBarFrameColors, tsSizeBoxHalfTopLeftAlign, 0x800000, 0x86787D, HL),
        Frame(&B::GetProgressFrameColors, tpChunk, 0x800000, 0x86787D, HL),
        Frame(&B::GetHeaderFrameColors, thHeaderSortArrowSortedUp, 0x800000, 0x86787D, HL),
    };
    // clang-format on
    const TColor enabledText[] = {0x962D00, 0x86787D, 0x000000};
    const TColor disabledText[] = {0x8D8D8D, 0x8D8D8D, 0x808080};
    for (std::size_t s = 0; s < std::size(Schemes); ++s) {
        TNuvSimpleGradientThemeRenderer r;
        ASSERT_TRUE(r.ActivateColorScheme(Schemes[s], false));
        for (const auto& c : frames)
            EXPECT_EQ(c.Get(r), c.Expected[s]) << Schemes[s] << " " << c.Entry;
        EXPECT_EQ(r.GetEnabledTextColor(), enabledText[s]) << Schemes[s];
        EXPECT_EQ(r.GetDisabledTextColor(), disabledText[s]) << Schemes[s];
    }
}

// Metallic and Homestead share Blue's hot and pressed pairs; what is their own.
TEST(SGScheme, MetallicAndHomesteadColours) {
    struct Case {
        const char* Scheme;
        TPair Normal, TabNormal;
        TColor Frame, ToolBarFrame, Text, HotTrack;
    } cases[] = {
        {"Metallic", {0xFAF4F3, 0xB59799}, {0xB59799, 0xFAF4F3}, 0x6F4B4B, 0x947C7C, 0x947C7C, 0xFDFAF9},
        {"Homestead", {0xDEF7F4, 0x91C6B7}, {0x91C6B7, 0xDEF7F4}, 0x385D3F, 0x588060, 0x5E8D75, 0xEFFBFA},
    };
    for (const Case& c : cases) {
        TNuvSimpleGradientThemeRenderer r;
        ASSERT_TRUE(r.ActivateColorScheme(c.Scheme, false));
        const auto fill = [&](auto get, auto d) { return TPair{(r.*get)(d, ciStart), (r.*get)(d, ciEnd)}; };
        EXPECT_EQ(fill(&B::GetBtnFillColors, tbPushButtonNormal), c.Normal) << c.Scheme;
        EXPECT_EQ(fill(&B::GetBtnFillColors, tbPushButtonHot), (TPair{0xCCF4FF, 0x91D0FF})) << c.Scheme;
        EXPECT_EQ(fill(&B::GetTabColors, ttTabItemNormal), c.TabNormal) << c.Scheme;
        EXPECT_EQ(fill(&B::GetScrollBarFillColors, tsUpperTrackHorzHot), Flat(c.HotTrack)) << c.Scheme;
        EXPECT_EQ(r.GetBtnFrameColors(tbPushButtonPressed), c.Frame) << c.Scheme;
        EXPECT_EQ(r.GetToolbarFrameColors(ttbSeparatorNormal), c.ToolBarFrame) << c.Scheme;
        EXPECT_EQ(r.GetEnabledTextColor(), c.Text) << c.Scheme;
        EXPECT_EQ(r.GetDisabledTextColor(), 0x8D8D8Du) << c.Scheme;
    }
}

// Built-in names in any letter case; any other name, including schemes that exist but are not
// built in, gives the fallback colours under the name as asked.
TEST(SGScheme, SchemeNamesAndTheFallback) {
    struct Case {
        const char* Asked;
        TNuvColorScheme Scheme;
        const char* Name;
        TColor HotStart;
    } cases[] = {
        {"Blue", csBlue, "Blue", 0xCCF4FF},
        {"METALLIC", csMetallic, "Metallic", 0xCCF4FF},
        {"homestead", csHomestead, "Homestead", 0xCCF4FF},
        {"vistaBASIC", csVistaBasic, "VistaBasic", 0xFDF6E8},
        {"BlueSky", csUnknown, "BlueSky", HL},
        {"Black", csUnknown, "Black", HL},
        {"Custom", csUnknown, "Custom", HL},
        {"", csUnknown, "", HL},
    };
    for (const Case& c : cases) {
        TNuvSimpleGradientThemeRenderer r;
        r.DeactivateTheme();
        EXPECT_TRUE(r.ActivateColorScheme(c.Asked, false));
        EXPECT_EQ(r.ColorScheme(), c.Scheme) << c.Asked;
        EXPECT_EQ(r.ColorSchemeName(), c.Name);
        EXPECT_EQ(r.GetBtnFillColors(tbPushButtonHot, ciStart), c.HotStart) << c.Asked;
        EXPECT_TRUE(r.GetEnabled()) << c.Asked;
    }
}

// Whatever was active before, every scheme leaves the same tables, the gradient settings of all
// elements at their default, and the entries no scheme writes as they were.
TEST(SGScheme, ActivationDependsOnlyOnTheScheme) {
    const TNuvSimpleGradientSettings defaults{gccCalculated, 16, 2, gstVertical};
    for (const char* scheme : {"Blue", "Metallic", "Homestead", "VistaBasic", "BlueSky"}) {
        SCOPED_TRACE(scheme);
        TNuvSimpleGradientThemeRenderer fresh;
        fresh.ActivateColorScheme(scheme, false);
        for (const char* before : {"VistaBasic", "BlueSky"}) {
            TNuvSimpleGradientThemeRenderer r;
            r.ActivateColorScheme(before, false);
            r.SetGradientSettings(teTab, {gccFixed, 3, 1, gstHorizontal});
            r.ActivateColorScheme(scheme, false);
            EXPECT_EQ(AllEntries(r), AllEntries(fresh)) << "after " << before;
        }
        for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e)
            EXPECT_EQ(fresh.GetGradientSettings(TThemedElement(e)), defaults) << e;

        TMarkedRenderer marked;
        marked.ActivateColorScheme(scheme, false);
        EXPECT_EQ(marked.GetSpinBtnFrameColors(tsUpHorzHot), Untouched);
        EXPECT_EQ(marked.GetSpinBtnFrameColors(tsDownDisabled), Untouched);
        EXPECT_EQ(marked.GetHeaderColors(thHeaderOverflowHot, ciEnd), Untouched);
        EXPECT_EQ(marked.GetHeaderFrameColors(thHeaderDropDownNormal), Untouched);
        EXPECT_EQ(marked.GetTrackBarFrameColors(ttbThumbLeftHot), Untouched);
        EXPECT_EQ(marked.GetStatusBarFrameColors(tsGripper), Untouched);
        EXPECT_EQ(marked.GetExplorerBarFillColors(tebHeaderPinHot, ciStart), Untouched);
        EXPECT_EQ(marked.GetStatusBarFrameColors(tsPane), 0u);
    }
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
