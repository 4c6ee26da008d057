/*
 * Checks the colour tables of the simple-gradient renderer against hand-worked values. It covers
 * how each scheme fills the tables from a few base colours, how names pick a scheme or the
 * fallback, what theme activation, enabling and default activation leave behind, and which writes
 * mark the theme custom and repaint. Each test builds its own renderer, so no state leaks between
 * tests. Repaints are counted through a TFormsScope, whose log is cleared right before the step
 * under test so that earlier activations are not counted.
 */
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
using T = TNuvSGColorTable;
using TPair = TNuvFillPair;

// The fallback column's colour for hot, pressed and frame entries, kept short so the tables below
// stay aligned.
constexpr TColor HL = clHighlight;
// A pair whose start and end are the same colour, as expected for entries that hold no gradient.
constexpr TPair Flat(TColor c) {
    return {c, c};
}
// The expected pair for entries a scheme leaves without colour, such as disabled, don't-care, root
// and gripper details.
constexpr TPair None = Flat(clNone);
// White and Grey are the same in all three columns, so entries expecting them don't depend on the
// scheme.
constexpr TPair White = Flat(0xFFFFFF);
constexpr TPair Grey = Flat(0xE8E8E8);

// The schemes the tables below are worked out for: Blue and VistaBasic (whose hot and pressed
// pairs differ from Blue's), and a name that is no built-in scheme.
constexpr const char* Schemes[] = {"Blue", "VistaBasic", "BlueSky"};

// One table entry and what it holds after each of the three schemes.
template <typename V> struct TEntryCase {
    // The detail's enum value name, used only in failure messages so that a failing row can be
    // found among dozens.
    std::string Entry;
    // Reads the entry from a renderer; it captures the accessor and detail, so one vector of cases
    // covers every table.
    std::function<V(const B&)> Get;
    // Indexed like Schemes: 0 is Blue, 1 is VistaBasic, 2 is the fallback reached through BlueSky.
    V Expected[3];
};

// E is deduced from both the member pointer and the detail, so one helper serves every element's
// detail enum; a detail of the wrong enum fails to compile.
template <typename E>
TEntryCase<TPair> Fill(TColor (T::*get)(E, TNuvColorIndex) const, E d, TPair blue, TPair vista,
                       TPair fallback) {
    // The lambda copies get and d, so it stays valid after Fill returns and the array outlives
    // these temporaries.
    return {std::string(NuvEnumValueName(d)),
            [get, d](const B& r) {
                // Start and end are read into one pair, so a gradient running the wrong way (for
                // example {0xE2A981, 0xFEECDD} for a tab item against {0xFEECDD, 0xE2A981} for a
                // push button) fails as a whole.
                return TPair{(r.Colors().*get)(d, ciStart), (r.Colors().*get)(d, ciEnd)};
            },
            {blue, vista, fallback}};
}

// The single-colour counterpart of Fill, for frame tables, whose accessors take no colour index.
template <typename E>
TEntryCase<TColor> Frame(TColor (T::*get)(E) const, E d, TColor blue, TColor vista, TColor fallback) {
    return {std::string(NuvEnumValueName(d)),
            [get, d](const B& r) { return (r.Colors().*get)(d); },
            {blue, vista, fallback}};
}

// Every table, entry by entry, through the metadata (menu-item frames and explorer-bar fills
// through their accessors).
std::vector<TColor> AllEntries(B& r) {
    // The order is fixed by the enum ordinals, so comparing two renderers' vectors compares them
    // entry by entry.
    std::vector<TColor> all;
    // Walks every element by ordinal; an element without tables reports HasTables() false, as the
    // metadata test checks for the menu and the explorer bar.
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData m = r.Colors().GetMetaData(TThemedElement(e));
        // Each fill pair adds its start and end colours in that order.
        for (const TPair& p : m.FillData)
            all.insert(all.end(), p.begin(), p.end());
        all.insert(all.end(), m.FrameData.begin(), m.FrameData.end());
    }
    // Menu-item frames and explorer-bar fills are read through their accessors, since those two
    // elements expose no tables through the metadata.
    for (int d = 0; d < NuvEnumCount<TThemedMenu>; ++d)
        all.push_back(r.Colors().GetMenuItemFrameColors(TThemedMenu(d)));
    for (int d = 0; d < NuvEnumCount<TThemedExplorerBar>; ++d)
        for (TNuvColorIndex i : {ciStart, ciEnd})
            all.push_back(r.Colors().GetExplorerBarFillColors(TThemedExplorerBar(d), i));
    // The text colours belong to no element's table, so they are appended on their own.
    all.push_back(r.Colors().GetEnabledTextColor());
    all.push_back(r.Colors().GetDisabledTextColor());
    return all;
}

// Differs from every base colour and derived colour listed in this file, so reading it after an
// activation shows the entry was not rewritten.
constexpr TColor Untouched = 0x00010203;

// A renderer whose entries that no scheme writes carry a marker colour.
struct TMarkedRenderer : TNuvSimpleGradientThemeRenderer {
    // The markers are written inside one update bracket, so construction causes at most the single
    // repaint that EndUpdate sends.
    TMarkedRenderer() {
        Colors().BeginUpdate();
        // One entry each from the spin, header, track-bar, status-bar and explorer-bar tables, all
        // of which are entries no scheme writes.
        Colors().SetSpinBtnFrameColors(tsUpHorzHot, Untouched);
        Colors().SetSpinBtnFrameColors(tsDownDisabled, Untouched);
        Colors().SetHeaderColors(thHeaderOverflowHot, ciEnd, Untouched);
        Colors().SetHeaderFrameColors(thHeaderDropDownNormal, Untouched);
        Colors().SetTrackBarFrameColors(ttbThumbLeftHot, Untouched);
        Colors().SetStatusBarFrameColors(tsGripper, Untouched);
        Colors().SetExplorerBarFillColors(tebHeaderPinHot, ciStart, Untouched);
        Colors().EndUpdate();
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
        Fill(&T::GetBtnFillColors, tbButtonDontCare, None, None, None),
        Fill(&T::GetBtnFillColors, tbButtonRoot, None, None, Flat(0xECE9D8)),
        Fill(&T::GetBtnFillColors, tbPushButtonNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetBtnFillColors, tbPushButtonHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetBtnFillColors, tbPushButtonPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&T::GetBtnFillColors, tbPushButtonDisabled, None, None, None),
        Fill(&T::GetBtnFillColors, tbRadioButtonUncheckedNormal, White, White, White),
        Fill(&T::GetBtnFillColors, tbRadioButtonCheckedHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetBtnFillColors, tbCheckBoxUncheckedPressed, Flat(0x4E91FE), Flat(0xFBF2E1), Flat(HL)),
        Fill(&T::GetBtnFillColors, tbCheckBoxCheckedNormal, Flat(0x8ED3FF), Flat(0xDFB972), Flat(HL)),
        Fill(&T::GetBtnFillColors, tbCheckBoxMixedNormal, Flat(0x8ED3FF), Flat(0xDFB972), Flat(HL)),
        Fill(&T::GetBtnFillColors, tbRadioButtonUncheckedDisabled, Grey, Grey, Grey),
        Fill(&T::GetBtnFillColors, tbCheckBoxMixedDisabled, Grey, Grey, Grey),
        Fill(&T::GetBtnFillColors, tbCheckBoxImplicitNormal, None, None, None),
        Fill(&T::GetBtnFillColors, tbCommandLinkGlyphDefaulted, None, None, None),
        Fill(&T::GetEditFillColors, teEditCaret, White, White, White),
        Fill(&T::GetToolbarFillColors, ttbToolBarDontCare, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetToolbarFillColors, ttbButtonNormal, None, None, None),
        Fill(&T::GetToolbarFillColors, ttbButtonHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetToolbarFillColors, ttbDropDownButtonNormal, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&T::GetToolbarFillColors, ttbSplitButtonDropDownNormal, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&T::GetToolbarFillColors, ttbSplitButtonPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&T::GetToolbarFillColors, ttbSplitButtonDropDownHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetToolbarFillColors, ttbDropDownButtonDisabled, None, None, None),
        Fill(&T::GetToolbarFillColors, ttbButtonChecked, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetToolbarFillColors, ttbSeparatorNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetTabColors, ttTabItemNormal, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&T::GetTabColors, ttTopTabItemLeftEdgeNormal, Flat(0x800000), Flat(0x86787D), Flat(HL)),
        Fill(&T::GetTabColors, ttPane, Flat(0xE2A981), Flat(0xE9E9E9), Flat(0xECE9D8)),
        Fill(&T::GetTabColors, ttTopTabItemHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetTabColors, ttTopTabItemSelected, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetTabColors, ttAeroWizardBody, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        // The combo box takes the button fill of the same ordinal, check boxes included.
        Fill(&T::GetComboboxColors, tcComboBoxRoot, White, White, White),
        Fill(&T::GetComboboxColors, tcDropDownButtonNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetComboboxColors, tcDropDownButtonHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetComboboxColors, tcDropDownButtonDisabled, None, None, None),
        Fill(&T::GetComboboxColors, tcBorderNormal, Grey, Grey, Grey),
        Fill(&T::GetComboboxColors, tcReadOnlyPressed, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetComboboxColors, tcDropDownButtonRightHot, Flat(0x8ED3FF), Flat(0xDFB972), Flat(HL)),
        Fill(&T::GetComboboxColors, tcCueBannerDisabled, None, None, None),
        Fill(&T::GetSpinBtnFillColors, tsUpNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetSpinBtnFillColors, tsUpHorzPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&T::GetSpinBtnFillColors, tsDownHorzHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetSpinBtnFillColors, tsDownDisabled, None, None, None),
        Fill(&T::GetScrollBarFillColors, tsArrowBtnUpDisabled, Grey, Grey, Grey),
        Fill(&T::GetScrollBarFillColors, tsArrowBtnLeftNormal, Flat(0xE2A981), Flat(0xE9E9E9), Flat(0xECE9D8)),
        Fill(&T::GetScrollBarFillColors, tsArrowBtnUpHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetScrollBarFillColors, tsArrowBtnLeftPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&T::GetScrollBarFillColors, tsArrowBtnDownHot, {0x91D0FF, 0xCCF4FF}, {0xF6DBA9, 0xFDF6E8}, Flat(HL)),
        Fill(&T::GetScrollBarFillColors, tsArrowBtnRightPressed, {0x8ED3FF, 0x4E91FE}, {0xDFB972, 0xFBF2E1}, Flat(HL)),
        Fill(&T::GetScrollBarFillColors, tsArrowBtnUpHover, None, None, None),
        Fill(&T::GetScrollBarFillColors, tsThumbBtnHorzNormal, Flat(0xE2A981), Flat(0xE9E9E9), Flat(0xECE9D8)),
        Fill(&T::GetScrollBarFillColors, tsThumbBtnVertHot, Flat(0x91D0FF), Flat(0xF6DBA9), Flat(HL)),
        Fill(&T::GetScrollBarFillColors, tsThumbBtnVertPressed, Flat(0x8ED3FF), Flat(0xDFB972), Flat(HL)),
        Fill(&T::GetScrollBarFillColors, tsThumbBtnHorzDisabled, None, None, None),
        Fill(&T::GetScrollBarFillColors, tsLowerTrackHorzNormal, Flat(0xFEECDD), Flat(0xF0F0F0), Flat(0xECE9D8)),
        Fill(&T::GetScrollBarFillColors, tsLowerTrackVertHover, Flat(0xFEECDD), Flat(0xF0F0F0), Flat(0xECE9D8)),
        Fill(&T::GetScrollBarFillColors, tsUpperTrackVertDisabled, Flat(0xFEECDD), Flat(0xF0F0F0), Flat(0xECE9D8)),
        Fill(&T::GetScrollBarFillColors, tsLowerTrackHorzHot, Flat(0xFFF6EE), Flat(0xF8F8F8), Flat(0xF6F4EC)),
        Fill(&T::GetScrollBarFillColors, tsUpperTrackVertHot, Flat(0xFFF6EE), Flat(0xF8F8F8), Flat(0xF6F4EC)),
        Fill(&T::GetScrollBarFillColors, tsUpperTrackVertHover, None, None, None),
        Fill(&T::GetScrollBarFillColors, tsGripperVertNormal, None, None, None),
        Fill(&T::GetScrollBarFillColors, tsSizeBoxRightAlign, None, None, None),
        Fill(&T::GetProgressColors, tpBar, White, White, White),
        Fill(&T::GetProgressColors, tpChunk, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetProgressColors, tpChunkVert, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetHeaderColors, thHeaderRoot, None, None, None),
        Fill(&T::GetHeaderColors, thHeaderItemNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetHeaderColors, thHeaderItemHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetHeaderColors, thHeaderItemPressed, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&T::GetHeaderColors, thHeaderItemRightPressed, None, None, None),
        Fill(&T::GetHeaderColors, thHeaderSortArrowSortedDown, Flat(0x800000), Flat(0x86787D), Flat(HL)),
        Fill(&T::GetTrackBarFillColors, ttbTrackBarRoot, None, None, None),
        Fill(&T::GetTrackBarFillColors, ttbTrack, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetTrackBarFillColors, ttbTrackVert, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&T::GetTrackBarFillColors, ttbThumbTics, Flat(0x800000), Flat(0x86787D), Flat(HL)),
        Fill(&T::GetTrackBarFillColors, ttbThumbNormal, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
        Fill(&T::GetTrackBarFillColors, ttbThumbTopNormal, {0xE2A981, 0xFEECDD}, {0xE9E9E9, 0xF0F0F0}, Flat(0xECE9D8)),
        Fill(&T::GetTrackBarFillColors, ttbThumbLeftHot, {0x91D0FF, 0xCCF4FF}, {0xF6DBA9, 0xFDF6E8}, Flat(HL)),
        Fill(&T::GetTrackBarFillColors, ttbThumbRightFocused, {0x4E91FE, 0x8ED3FF}, {0xFBF2E1, 0xDFB972}, Flat(HL)),
        Fill(&T::GetTrackBarFillColors, ttbThumbTopPressed, {0x8ED3FF, 0x4E91FE}, {0xDFB972, 0xFBF2E1}, Flat(HL)),
        Fill(&T::GetTrackBarFillColors, ttbThumbVertHot, {0xCCF4FF, 0x91D0FF}, {0xFDF6E8, 0xF6DBA9}, Flat(HL)),
        Fill(&T::GetTrackBarFillColors, ttbThumbBottomDisabled, None, None, None),
        Fill(&T::GetStatusBarFillColors, tsGripper, {0xFEECDD, 0xE2A981}, {0xF0F0F0, 0xE9E9E9}, Flat(0xECE9D8)),
    };
    // clang-format on
    for (std::size_t s = 0; s < std::size(Schemes); ++s) {
        // A new renderer for each scheme, so no colours from the previous scheme can hide a
        // missing write.
        TNuvSimpleGradientThemeRenderer r;
        // Returns true for BlueSky too; an unknown name loads the fallback colours rather than
        // failing.
        ASSERT_TRUE(r.ActivateColorScheme(Schemes[s], false));
        // Each case is checked against its column s, and the failure message names both the scheme
        // and the entry.
        for (const auto& c : fills)
            EXPECT_EQ(c.Get(r), c.Expected[s]) << Schemes[s] << " " << c.Entry;
    }
}

// Frames use the same three columns; entries expecting clNone, white or 0x99ACA8 in every column
// show that those frames don't follow the scheme.
TEST(SGScheme, FramesAndTextOfEverySchemeComeFromItsBaseColours) {
    // clang-format off
    const TEntryCase<TColor> frames[] = {
        Frame(&T::GetBtnFrameColors, tbButtonDontCare, 0x800000, 0x86787D, HL),
        Frame(&T::GetBtnFrameColors, tbPushButtonNormal, clNone, clNone, clNone),
        Frame(&T::GetBtnFrameColors, tbPushButtonHot, 0x800000, 0x86787D, HL),
        Frame(&T::GetBtnFrameColors, tbPushButtonDisabled, clNone, clNone, clNone),
        Frame(&T::GetBtnFrameColors, tbCheckBoxMixedDisabled, 0x99ACA8, 0x99ACA8, 0x99ACA8),
        Frame(&T::GetBtnFrameColors, tbUserButton, 0x800000, 0x86787D, HL),
        Frame(&T::GetMenuItemFrameColors, tmMenuDontCare, 0x800000, 0x86787D, HL),
        Frame(&T::GetMenuItemFrameColors, tmPopupItemHot, 0x800000, 0x86787D, HL),
        Frame(&T::GetEditFrameColors, teEditBorderHVScrollDisabled, 0x800000, 0x86787D, HL),
        Frame(&T::GetToolbarFrameColors, ttbToolBarRoot, clNone, clNone, clNone),
        Frame(&T::GetToolbarFrameColors, ttbButtonNormal, clNone, clNone, clNone),
        Frame(&T::GetToolbarFrameColors, ttbButtonHot, 0x9C613B, 0xCACACA, 0xECE9D8),
        Frame(&T::GetToolbarFrameColors, ttbSeparatorVertHot, 0x9C613B, 0xCACACA, 0xECE9D8),
        Frame(&T::GetComboboxFrameColors, tcDropDownButtonNormal, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF),
        Frame(&T::GetComboboxFrameColors, tcDropDownButtonPressed, 0x800000, 0x86787D, HL),
        Frame(&T::GetSpinBtnFrameColors, tsUpNormal, clNone, clNone, clNone),
        Frame(&T::GetSpinBtnFrameColors, tsDownHot, 0x800000, 0x86787D, HL),
        Frame(&T::GetScrollBarFrameColors, tsThumbBtnHorzHot, 0x800000, 0x86787D, HL),
        Frame(&T::GetScrollBarFrameColors, tsSizeBoxHalfTopLeftAlign, 0x800000, 0x86787D, HL),
        Frame(&T::GetProgressFrameColors, tpChunk, 0x800000, 0x86787D, HL),
        Frame(&T::GetHeaderFrameColors, thHeaderSortArrowSortedUp, 0x800000, 0x86787D, HL),
    };
    // clang-format on
    const TColor enabledText[] = {0x962D00, 0x86787D, 0x000000};
    // Blue and VistaBasic share their disabled text colour, while the fallback has its own; the
    // enabled text is the scheme's base text colour.
    const TColor disabledText[] = {0x8D8D8D, 0x8D8D8D, 0x808080};
    // Same loop as the fill test: one fresh renderer per scheme, activated without a repaint.
    for (std::size_t s = 0; s < std::size(Schemes); ++s) {
        TNuvSimpleGradientThemeRenderer r;
        ASSERT_TRUE(r.ActivateColorScheme(Schemes[s], false));
        for (const auto& c : frames)
            EXPECT_EQ(c.Get(r), c.Expected[s]) << Schemes[s] << " " << c.Entry;
        EXPECT_EQ(r.Colors().GetEnabledTextColor(), enabledText[s]) << Schemes[s];
        EXPECT_EQ(r.Colors().GetDisabledTextColor(), disabledText[s]) << Schemes[s];
    }
}

// Metallic and Homestead share Blue's hot and pressed pairs; what is their own.
TEST(SGScheme, MetallicAndHomesteadColours) {
    // Only the colours these two schemes don't share with Blue: the normal pair, its reversal for
    // tabs, both frames, text and the derived hot track.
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
        // A generic lambda reads both ends, as Fill does, but for accessors and details whose
        // types change from call to call.
        const auto fill = [&](auto get, auto d) {
            return TPair{(r.Colors().*get)(d, ciStart), (r.Colors().*get)(d, ciEnd)};
        };
        EXPECT_EQ(fill(&T::GetBtnFillColors, tbPushButtonNormal), c.Normal) << c.Scheme;
        // The same hot pair as Blue, per the test's own comment; it is checked once per scheme
        // here.
        EXPECT_EQ(fill(&T::GetBtnFillColors, tbPushButtonHot), (TPair{0xCCF4FF, 0x91D0FF})) << c.Scheme;
        EXPECT_EQ(fill(&T::GetTabColors, ttTabItemNormal), c.TabNormal) << c.Scheme;
        // The hot track is the normal start colour with each channel moved halfway to 255,
        // rounding up. For Metallic, $FA (250) gives $FD (253), $F4 (244) gives $FA (250) and $F3
        // (243) gives $F9 (249), which is $FDFAF9.
        EXPECT_EQ(fill(&T::GetScrollBarFillColors, tsUpperTrackHorzHot), Flat(c.HotTrack)) << c.Scheme;
        // The frame is read from the pressed push button and the tool-bar frame from a separator,
        // which shows that the base frame colours reach entries other than those in the Blue
        // tables above.
        EXPECT_EQ(r.Colors().GetBtnFrameColors(tbPushButtonPressed), c.Frame) << c.Scheme;
        EXPECT_EQ(r.Colors().GetToolbarFrameColors(ttbSeparatorNormal), c.ToolBarFrame) << c.Scheme;
        EXPECT_EQ(r.Colors().GetEnabledTextColor(), c.Text) << c.Scheme;
        // The same disabled text colour as Blue and VistaBasic, so it isn't part of Case.
        EXPECT_EQ(r.Colors().GetDisabledTextColor(), 0x8D8D8Du) << c.Scheme;
    }
}

// Built-in names in any letter case; any other name, including schemes that exist but are not
// built in, gives the fallback colours under the name as asked.
TEST(SGScheme, SchemeNamesAndTheFallback) {
    // Asked is the name as passed, Scheme and Name are what the renderer reports afterwards, and
    // HotStart shows which colour set was loaded.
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
        // Deactivating first lets the GetEnabled check below show that activating a scheme enables
        // the renderer again.
        r.DeactivateTheme();
        // True in every case, including the empty name; a name that can't be matched loads the
        // fallback instead of failing.
        EXPECT_TRUE(r.ActivateColorScheme(c.Asked, false));
        // Built-in names match in any letter case. Black and Custom give csUnknown here, although
        // SetColorSchemeName maps them to csBlack and csCustom.
        EXPECT_EQ(r.ColorScheme(), c.Scheme) << c.Asked;
        // Built-in schemes report their canonical spelling ("METALLIC" gives "Metallic"); any
        // other name is kept exactly as asked.
        EXPECT_EQ(r.ColorSchemeName(), c.Name);
        // The hot start tells the sets apart: 0xCCF4FF for the Blue family, 0xFDF6E8 for
        // VistaBasic, clHighlight for the fallback.
        EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonHot, ciStart), c.HotStart) << c.Asked;
        EXPECT_TRUE(r.GetEnabled()) << c.Asked;
    }
}

// Whatever was active before, every scheme leaves the same tables, the gradient settings of all
// elements at their default, and the entries no scheme writes as they were.
TEST(SGScheme, ActivationDependsOnlyOnTheScheme) {
    // The gradient settings every element must hold after any activation; the change test writes
    // this same value and expects no change.
    const TNuvSimpleGradientSettings defaults{gccCalculated, 16, 2, gstVertical};
    // BlueSky stands for every name that reaches the fallback.
    for (const char* scheme : {"Blue", "Metallic", "Homestead", "VistaBasic", "BlueSky"}) {
        SCOPED_TRACE(scheme);
        // The reference: a renderer that has only ever had this scheme.
        TNuvSimpleGradientThemeRenderer fresh;
        fresh.ActivateColorScheme(scheme, false);
        // Two different prior states: VistaBasic changes the hot and pressed pairs, BlueSky leaves
        // the fallback colours.
        for (const char* before : {"VistaBasic", "BlueSky"}) {
            TNuvSimpleGradientThemeRenderer r;
            r.ActivateColorScheme(before, false);
            // Gives r a non-default gradient for tabs, so its state differs from fresh's before
            // the switch as well.
            r.Colors().SetGradientSettings(teTab, {gccFixed, 3, 1, gstHorizontal});
            r.ActivateColorScheme(scheme, false);
            // AllEntries compares colours only; the gradient settings are checked on fresh below.
            EXPECT_EQ(AllEntries(r), AllEntries(fresh)) << "after " << before;
        }
        // Every element by ordinal, those without tables included.
        for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e)
            EXPECT_EQ(fresh.Colors().GetGradientSettings(TThemedElement(e)), defaults) << e;

        // Activating over the markers must leave each of them as it was.
        TMarkedRenderer marked;
        marked.ActivateColorScheme(scheme, false);
        EXPECT_EQ(marked.Colors().GetSpinBtnFrameColors(tsUpHorzHot), Untouched);
        EXPECT_EQ(marked.Colors().GetSpinBtnFrameColors(tsDownDisabled), Untouched);
        EXPECT_EQ(marked.Colors().GetHeaderColors(thHeaderOverflowHot, ciEnd), Untouched);
        EXPECT_EQ(marked.Colors().GetHeaderFrameColors(thHeaderDropDownNormal), Untouched);
        EXPECT_EQ(marked.Colors().GetTrackBarFrameColors(ttbThumbLeftHot), Untouched);
        EXPECT_EQ(marked.Colors().GetStatusBarFrameColors(tsGripper), Untouched);
        EXPECT_EQ(marked.Colors().GetExplorerBarFillColors(tebHeaderPinHot, ciStart), Untouched);
        // This status-bar frame was not marked, and after every scheme it reads 0.
        EXPECT_EQ(marked.Colors().GetStatusBarFrameColors(tsPane), 0u);
    }
}

TEST(SGScheme, ActivationRepaintsOnlyWhenAskedAndKeepsTheThemeKind) {
    // Repaints are counted through forms.Forms for as long as this scope lives.
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    // ActivateTheme takes the theme and then the scheme; clearing the log below drops its repaint.
    r.ActivateTheme("Velisto", "Blue");
    forms.Forms.Log.clear();
    // A single real edit turns the theme kind into sgtCustom.
    r.Colors().SetBtnFillColors(tbPushButtonHot, ciStart, 0x112233);
    ASSERT_EQ(r.Theme(), sgtCustom);
    forms.Forms.Log.clear();
    // With false, no repaint; "blue" is matched in any case and stored as "Blue".
    EXPECT_TRUE(r.ActivateColorScheme("blue", false));
    EXPECT_EQ(forms.Forms.Changes(), 0);
    EXPECT_EQ(r.ColorSchemeName(), "Blue");
    // The colours are Blue's again, but activating a scheme does not restore the theme kind.
    EXPECT_EQ(r.Theme(), sgtCustom);
    // With true, exactly one repaint, even for a name that only reaches the fallback.
    EXPECT_TRUE(r.ActivateColorScheme("BlueSky", true));
    EXPECT_EQ(forms.Forms.Changes(), 1);
}

TEST(SGScheme, ThemeActivation) {
    // A file whose root element carries no schemes and no name, used for the last case.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "nuv-sg-theme-activation.xml";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any case reads it.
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
    // Each case starts from Velisto with VistaBasic, so a failed activation shows what survives:
    // the scheme name and colours stay VistaBasic's while the theme kind and name change.
    for (const Case& c : cases) {
        TNuvSimpleGradientThemeRenderer r;
        r.ActivateTheme("Velisto", "VistaBasic");
        // The theme name matches in any letter case ("VELISTO"); a missing file or an empty name
        // returns false.
        EXPECT_EQ(r.ActivateTheme(c.File, c.Scheme), c.Result) << c.File;
        EXPECT_EQ(r.Theme(), c.Kind) << c.File;
        EXPECT_EQ(r.ThemeName(), c.ThemeName) << c.File;
        // Even the successful case reports "Metallic" in canonical spelling, whereas failing cases
        // keep the earlier scheme.
        EXPECT_EQ(r.ColorSchemeName(), c.SchemeName) << c.File;
        EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonHot, ciStart), c.HotStart) << c.File;
        // The active names are what they say.
        EXPECT_EQ(r.GetActiveThemeName(), c.ThemeName);
        EXPECT_EQ(r.GetActiveColorSchemeName(), c.SchemeName);
    }
    // Only EXPECTs run inside the loop, so failing cases don't stop it and the file is always
    // removed.
    std::filesystem::remove(file);
}

// ActivateDefaultTheme returns true and ignores the scheme asked for: the result is Velisto with
// Blue either way.
TEST(SGScheme, DefaultThemeIsVelistoBlueWhateverIsAsked) {
    TNuvSimpleGradientThemeRenderer r;
    EXPECT_TRUE(r.ActivateDefaultTheme("Metallic", false));
    EXPECT_EQ(r.ThemeName(), "Velisto");
    EXPECT_EQ(r.ColorScheme(), csBlue);
    EXPECT_EQ(r.ColorSchemeName(), "Blue");
}

// Disabling keeps edited colours; enabling reactivates the last theme and scheme and so discards
// them.
TEST(SGScheme, EnablingReactivatesAndLosesEdits) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Homestead");
    // An edit made before disabling, which the disabled renderer still holds.
    r.Colors().SetBtnFillColors(tbPushButtonNormal, ciStart, 0x010101);
    r.SetEnabled(false);
    EXPECT_FALSE(r.GetEnabled());
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), 0x010101u);
    r.SetEnabled(true);
    EXPECT_TRUE(r.GetEnabled());
    EXPECT_EQ(r.Theme(), sgtVelisto);
    // Back to Homestead's normal start colour, not the edited 0x010101.
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), 0xDEF7F4u);

    // Never activated, so enabling finds nothing to activate and the renderer stays disabled with
    // theme kind sgtUnknown.
    TNuvSimpleGradientThemeRenderer fresh; // nothing to re-activate
    fresh.SetEnabled(true);
    EXPECT_FALSE(fresh.GetEnabled());
    EXPECT_EQ(fresh.Theme(), sgtUnknown);
}

// SetColorSchemeName stores the name verbatim, never repaints, and maps it to a scheme only on an
// exact match.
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

// Only a write that changes a stored value marks the theme custom and repaints once.
TEST(SGChangeNotification, OnlyRealChangesMarkCustomAndRepaint) {
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    // The theme kind starts as sgtVelisto, so a change to sgtCustom is visible.
    r.ActivateTheme("Velisto", "Blue");
    forms.Forms.Log.clear();

    struct Case {
        const char* What;
        std::function<void(TNuvBaseSGThemeRenderer&)> Write;
        bool Changes;
    } cases[] = {
        {"same fill", [](auto& x) { x.Colors().SetBtnFillColors(tbPushButtonHot, ciStart, 0xCCF4FF); },
         false},
        {"other fill", [](auto& x) { x.Colors().SetBtnFillColors(tbPushButtonHot, ciStart, 0xCCF4FE); },
         true},
        {"same frame", [](auto& x) { x.Colors().SetScrollBarFrameColors(tsThumbBtnHorzHot, 0x800000); },
         false},
        {"other frame", [](auto& x) { x.Colors().SetTabColors(ttPane, ciEnd, clRed); }, true},
        {"menu frame", [](auto& x) { x.Colors().SetMenuItemFrameColors(tmChevron, clRed); }, true},
        {"same text", [](auto& x) { x.Colors().SetEnabledTextColor(0x962D00); }, false},
        {"other text", [](auto& x) { x.Colors().SetDisabledTextColor(clRed); }, true},
        {"same settings",
         [](auto& x) {
             // Equal to the settings that every activation leaves, so this write changes nothing.
             x.Colors().SetGradientSettings(teTab, {gccCalculated, 16, 2, gstVertical});
         },
         false},
        {"one field of the settings",
         [](auto& x) {
             // Differs from the defaults in one field only, and that field alone counts as a
             // change.
             x.Colors().SetGradientSettings(teTab, {gccCalculated, 17, 2, gstVertical});
         },
         true},
        {"detail outside the enumeration",
         [](auto& x) { x.Colors().SetBtnFrameColors(TThemedButton(50), clRed); }, false},
    };
    // Each case resets: the scheme restores the colours the last case wrote, then ActivateTheme
    // restores sgtVelisto, which ActivateColorScheme alone keeps as it was.
    for (const Case& c : cases) {
        r.ActivateColorScheme("Blue", false);
        r.ActivateTheme("Velisto", "Blue");
        forms.Forms.Log.clear();
        c.Write(r);
        // The kind shows whether the write counted as a change.
        EXPECT_EQ(r.Theme(), c.Changes ? sgtCustom : sgtVelisto) << c.What;
        EXPECT_EQ(forms.Forms.Changes(), c.Changes ? 1 : 0) << c.What;
    }
    // A write to detail ordinal 50 is dropped: the read gives clNone and the kind stayed
    // sgtVelisto.
    EXPECT_EQ(r.Colors().GetBtnFrameColors(TThemedButton(50)), clNone);
    // An element ordinal out of range reads as default-constructed settings.
    EXPECT_EQ(r.Colors().GetGradientSettings(TThemedElement(45)), TNuvSimpleGradientSettings{});
}

TEST(SGChangeNotification, UpdateBracketDoesNotNestAndRepaintsOnce) {
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    // EndUpdate without a matching BeginUpdate sends no repaint.
    r.Colors().EndUpdate(); // without BeginUpdate: nothing
    EXPECT_EQ(forms.Forms.Changes(), 0);

    r.Colors().BeginUpdate();
    // A second BeginUpdate is not counted, as the single EndUpdate below shows.
    r.Colors().BeginUpdate();
    r.Colors().SetEditFillColors(teEditCaret, ciStart, clRed);
    r.Colors().SetEditFillColors(teEditCaret, ciEnd, clRed);
    // The theme kind changes at once, while the repaint waits for the bracket to close.
    EXPECT_EQ(r.Theme(), sgtCustom);
    EXPECT_EQ(forms.Forms.Changes(), 0);
    // One EndUpdate ends both BeginUpdates and sends one repaint for both writes.
    r.Colors().EndUpdate();
    EXPECT_FALSE(r.Colors().IsUpdating());
    EXPECT_EQ(forms.Forms.Changes(), 1);
    // The bracket is already closed, so a further EndUpdate repaints nothing.
    r.Colors().EndUpdate();
    EXPECT_EQ(forms.Forms.Changes(), 1);
}

// Eleven elements expose tables: each has a fill pair per detail, a frame table for all but the
// tab, and no text or auxiliary data.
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
    // Counts elements across the whole enumeration, so an element that gains or loses tables
    // changes the total.
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e)
        withTables += r.Colors().GetMetaData(TThemedElement(e)).HasTables();
    EXPECT_EQ(withTables, 11);
    for (const Case& c : cases) {
        const TNuvThemeDetailMetaData m = r.Colors().GetMetaData(c.Element);
        EXPECT_EQ(m.DetailTypeInfo, c.Info);
        // One fill pair for each value of the element's detail enum.
        EXPECT_EQ(int(m.FillData.size()), c.Info->Count());
        // The tab has no frame table; the fill table covers it, where edge and pane entries hold
        // frame-coloured pairs.
        EXPECT_EQ(int(m.FrameData.size()), c.Frame ? c.Info->Count() : 0);
        EXPECT_TRUE(m.TextData.empty() && m.AuxData.empty());
    }
    // Menu and explorer-bar colours are reached only through their own accessors, as in
    // AllEntries.
    EXPECT_FALSE(r.Colors().GetMetaData(teMenu).HasTables());
    EXPECT_FALSE(r.Colors().GetMetaData(teExplorerBar).HasTables());
}

TEST(SGMetaData, TablesWrittenThroughTheMetaDataAreTheRenderersOwn) {
    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    forms.Forms.Log.clear();
    // The metadata refers to the renderer's own arrays: writing through it changes what the
    // accessors return.
    const TNuvThemeDetailMetaData m = r.Colors().GetMetaData(teToolBar);
    // Indexed by detail and then by colour index.
    m.FillData[ttbButtonHot][ciEnd] = clLime;
    m.FrameData[ttbSeparatorNormal] = clAqua;
    EXPECT_EQ(r.Colors().GetToolbarFillColors(ttbButtonHot, ciEnd), clLime);
    EXPECT_EQ(r.Colors().GetToolbarFrameColors(ttbSeparatorNormal), clAqua);
    // Such writes bypass change notification: the kind stays sgtVelisto and no repaint follows.
    EXPECT_EQ(r.Theme(), sgtVelisto);
    EXPECT_EQ(forms.Forms.Changes(), 0);
}

TEST(SGRenderer, InitRegistersOneRendererThatStartsWithVelistoBlue) {
    // Recorded so that the checks below run only when Init could have made this renderer current.
    TNuvThemeRenderer* before = NuvThemeServices().CurrentRenderer();
    TNuvSimpleGradientThemeRenderer::Init();
    // Calling Init a second time must not register a second entry.
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientThemeRenderer* r = TNuvSimpleGradientThemeRenderer::Instance();
    ASSERT_NE(r, nullptr);
    int entries = 0;
    // Counts the registered entries that point at the instance, checking the registered name on
    // each.
    for (const auto& e : NuvThemeServices().AvailableRenderers())
        if (e.Renderer == r) {
            ++entries;
            EXPECT_EQ(e.Name, "Nuv Simple Gradient Themes Renderer");
        }
    EXPECT_EQ(entries, 1);
    // When another renderer was already current, it stays current and the theme isn't checked.
    if (before == nullptr || before == r) {
        EXPECT_EQ(NuvThemeServices().CurrentRenderer(), r);
        EXPECT_EQ(r->ThemeName(), "Velisto");
        EXPECT_EQ(r->ColorSchemeName(), "Blue");
    }
    // Neither Init call sets up a controller.
    EXPECT_EQ(TNuvSimpleGradientThemeRenderer::Controller(), nullptr);
}
