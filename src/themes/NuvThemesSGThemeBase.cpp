#include "themes/NuvThemesSGThemeBase.h"

#include "graphics/NuvGraphUtils.h"
#include "themes/NuvThemesConst.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

// The few base colours a built-in scheme is made of: normal, hot and pressed fill pairs, the
// frame colour, the tool-bar frame colour and the enabled-text colour.
struct TSchemeColors {
    TNuvFillPair N;
    TNuvFillPair H;
    TNuvFillPair P;
    TColor F;
    TColor TF;
    TColor T;
};

struct TBuiltInScheme {
    TNuvColorScheme Scheme;
    TSchemeColors Colors;
};

// clang-format off
constexpr TBuiltInScheme BuiltInSchemes[] = {
    {csBlue,       {{0xFEECDD, 0xE2A981}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x800000, 0x9C613B, 0x962D00}},
    {csMetallic,   {{0xFAF4F3, 0xB59799}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x6F4B4B, 0x947C7C, 0x947C7C}},
    {csHomestead,  {{0xDEF7F4, 0x91C6B7}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x385D3F, 0x588060, 0x5E8D75}},
    {csVistaBasic, {{0xF0F0F0, 0xE9E9E9}, {0xFDF6E8, 0xF6DBA9}, {0xFBF2E1, 0xDFB972}, 0x86787D, 0xCACACA, 0x86787D}},
};
constexpr TSchemeColors FallbackScheme{
    {0xECE9D8, 0xECE9D8}, {clHighlight, clHighlight}, {clHighlight, clHighlight}, clHighlight, 0xECE9D8, 0x000000};
// clang-format on

constexpr TColor White = 0xFFFFFF;
constexpr TColor DisabledCheckFill = 0xE8E8E8;
constexpr TColor DisabledCheckFrame = 0x99ACA8;
constexpr TColor DisabledTextColor = 0x8D8D8D;
constexpr TColor FallbackDisabledTextColor = 0x808080;
constexpr TNuvSimpleGradientSettings DefaultGradientSettings{gccCalculated, 16, 2, gstVertical};

constexpr TNuvFillPair Flat(TColor c) {
    return {c, c};
}
constexpr TNuvFillPair Reversed(const TNuvFillPair& p) {
    return {p[ciEnd], p[ciStart]};
}
constexpr TNuvFillPair NoFill = Flat(clNone);

template <typename Table, typename V> void FillAll(Table& table, const V& value) {
    std::fill(table.begin(), table.end(), value);
}

} // namespace

TNuvBaseSGThemeRenderer::TNuvBaseSGThemeRenderer() = default;

// ---- activation -------------------------------------------------------------------------------

void TNuvBaseSGThemeRenderer::SetEnabled(bool Value) {
    // A theme from a file carries the theme name stored in the file, which names no file: the
    // file itself is activated again.
    // A file that loaded only partly still applied its colours: the renderer stays on with them.
    if (Value)
        FEnabled = ActivateTheme(FThemeFileName.empty() ? FThemeName : FThemeFileName, FColorSchemeName) ||
                   (FTheme == sgtCustom && !FThemeFileName.empty());
    else
        DeactivateTheme();
}

bool TNuvBaseSGThemeRenderer::ActivateDefaultTheme(const std::string&, bool) {
    return ActivateTheme(std::string(SNuvBuiltInThemeName), std::string(NuvColorSchemeNames[csBlue]));
}

bool TNuvBaseSGThemeRenderer::ActivateTheme(const std::string& AFileName, const std::string& AColorScheme) {
    bool result = false;
    std::error_code ec;
    if (SameText(AFileName, SNuvBuiltInThemeName)) {
        FTheme = sgtVelisto;
        result = ActivateColorScheme(AColorScheme, true);
    } else if (!AFileName.empty() && std::filesystem::is_regular_file(AFileName, ec)) {
        FTheme = sgtCustom;
        result = LoadThemeFromFile(AFileName, AColorScheme);
    } else {
        FTheme = sgtUnknown;
        result = false;
    }
    if (FTheme != sgtCustom) FThemeName = NuvSimpleGradientThemeNames[FTheme];
    return result;
}

void TNuvBaseSGThemeRenderer::SetColorSchemeName(const std::string& Value) {
    FColorSchemeName = Value;
    FColorScheme = csCustom;
    for (int s = csBlue; s <= csCustom; ++s)
        if (NuvColorSchemeNames[std::size_t(s)] == Value) {
            FColorScheme = TNuvColorScheme(s);
            break;
        }
}

// Each step writes the tables directly (no change notification); a later step overwrites an
// earlier one. Entries no step writes keep what they had: twelve spin frames, header details 13
// to 20, the track-bar and status-bar frames and the explorer-bar fills.
bool TNuvBaseSGThemeRenderer::ActivateColorScheme(const std::string& AColorScheme, bool ADoApply) {
    FColorScheme = csUnknown;
    const TSchemeColors* scheme = &FallbackScheme;
    for (const TBuiltInScheme& s : BuiltInSchemes)
        if (SameText(AColorScheme, NuvColorSchemeNames[s.Scheme])) {
            FColorScheme = s.Scheme;
            scheme = &s.Colors;
            break;
        }
    const bool fallback = FColorScheme == csUnknown;
    FColorSchemeName = fallback ? AColorScheme : std::string(NuvColorSchemeNames[FColorScheme]);

    FThemeFileName.clear();

    const TSchemeColors& c = *scheme;
    const TNuvFillPair& R = c.N; // the tool-bar root pair

    // 1. Gradient settings.
    FillAll(FGradientSettings, DefaultGradientSettings);

    // 2.-5. Buttons, menu-item frames, radio buttons and check boxes.
    FillAll(FBtnFillColors, NoFill);
    if (fallback) FBtnFillColors[tbButtonRoot] = Flat(0xECE9D8);
    FBtnFillColors[tbPushButtonNormal] = c.N;
    FBtnFillColors[tbPushButtonHot] = c.H;
    FBtnFillColors[tbPushButtonPressed] = c.P;
    FillAll(FMenuItemFrameColors, c.F);
    FillAll(FBtnFrameColors, c.F);
    FBtnFrameColors[tbPushButtonNormal] = clNone;
    FBtnFrameColors[tbPushButtonDisabled] = clNone;
    // Radio buttons and the four check-box kinds come in groups of four states.
    for (int group = tbRadioButtonUncheckedNormal; group <= tbCheckBoxMixedNormal; group += 4) {
        FBtnFillColors[std::size_t(group)] = Flat(White);
        FBtnFillColors[std::size_t(group + 1)] = c.H;
        FBtnFillColors[std::size_t(group + 2)] = Flat(c.P[ciStart]);
        // A flat light grey: both colours are the same plain colour.
        FBtnFillColors[std::size_t(group + 3)] = Flat(DisabledCheckFill);
        FBtnFrameColors[std::size_t(group + 3)] = DisabledCheckFrame;
    }
    for (TThemedButton checked : {tbRadioButtonCheckedNormal, tbCheckBoxCheckedNormal, tbCheckBoxMixedNormal})
        FBtnFillColors[checked] = Flat(c.P[ciEnd]);

    // 6. Edits.
    FillAll(FEditFillColors, Flat(White));
    FillAll(FEditFrameColors, c.F);

    // 7. Disabled text.
    FDisabledTextColor = fallback ? FallbackDisabledTextColor : DisabledTextColor;

    // 8. Tool bar: a normal button is flat and unframed.
    FillAll(FToolbarFillColors, R);
    FillAll(FToolbarFrameColors, c.TF);
    FToolbarFrameColors[ttbToolBarDontCare] = clNone;
    FToolbarFrameColors[ttbToolBarRoot] = clNone;
    FToolbarFillColors[ttbButtonNormal] = NoFill;
    FToolbarFrameColors[ttbButtonNormal] = clNone;
    for (TThemedToolBar d : {ttbDropDownButtonNormal, ttbSplitButtonNormal, ttbSplitButtonDropDownNormal})
        FToolbarFillColors[d] = Reversed(R);
    for (int normal :
         {ttbButtonNormal, ttbDropDownButtonNormal, ttbSplitButtonNormal, ttbSplitButtonDropDownNormal}) {
        FToolbarFillColors[std::size_t(normal + 1)] = FBtnFillColors[tbPushButtonHot];
        FToolbarFillColors[std::size_t(normal + 2)] = FBtnFillColors[tbPushButtonPressed];
        FToolbarFillColors[std::size_t(normal + 3)] = FBtnFillColors[tbPushButtonDisabled];
    }
    FEnabledTextColor = c.T;

    // 9. Tabs.
    FillAll(FTabColors, Reversed(R));
    FTabColors[ttTopTabItemLeftEdgeNormal] = Flat(c.F);
    FTabColors[ttPane] = Flat(R[ciEnd]);
    FTabColors[ttTopTabItemHot] = c.H;
    FTabColors[ttTopTabItemSelected] = R;

    // 10. Combo box: the button fill of the same ordinal.
    FComboboxColors[tcComboBoxDontCare] = Flat(White);
    FComboboxColors[tcComboBoxRoot] = Flat(White);
    for (std::size_t d = tcDropDownButtonNormal; d < FComboboxColors.size(); ++d)
        FComboboxColors[d] = FBtnFillColors[d];
    FComboboxColors[tcDropDownButtonNormal] = R;
    FillAll(FComboboxFrameColors, White);
    FComboboxFrameColors[tcDropDownButtonHot] = c.F;
    FComboboxFrameColors[tcDropDownButtonPressed] = c.F;

    // 11. Spin buttons: normal, hot and pressed as the push button.
    FillAll(FSpinBtnFillColors, NoFill);
    for (int first : {tsUpNormal, tsDownNormal, tsUpHorzNormal, tsDownHorzNormal})
        for (int s = 0; s < 3; ++s)
            FSpinBtnFillColors[std::size_t(first + s)] = FBtnFillColors[std::size_t(tbPushButtonNormal + s)];
    for (int first : {tsUpNormal, tsDownNormal})
        for (int s = 0; s < 3; ++s)
            FSpinBtnFrameColors[std::size_t(first + s)] =
                FBtnFrameColors[std::size_t(tbPushButtonNormal + s)];

    // 12. Scroll bar.
    FillAll(FScrollBarFillColors, NoFill);
    for (TThemedScrollBar d :
         {tsArrowBtnUpDisabled, tsArrowBtnDownDisabled, tsArrowBtnLeftDisabled, tsArrowBtnRightDisabled})
        FScrollBarFillColors[d] = Flat(DisabledCheckFill);
    for (TThemedScrollBar d :
         {tsArrowBtnUpNormal, tsArrowBtnDownNormal, tsArrowBtnLeftNormal, tsArrowBtnRightNormal})
        FScrollBarFillColors[d] = Flat(R[ciEnd]);
    FScrollBarFillColors[tsArrowBtnUpHot] = c.H;
    FScrollBarFillColors[tsArrowBtnUpPressed] = c.P;
    FScrollBarFillColors[tsArrowBtnLeftHot] = c.H;
    FScrollBarFillColors[tsArrowBtnLeftPressed] = c.P;
    FScrollBarFillColors[tsArrowBtnDownHot] = Reversed(c.H);
    FScrollBarFillColors[tsArrowBtnDownPressed] = Reversed(c.P);
    FScrollBarFillColors[tsArrowBtnRightHot] = Reversed(c.H);
    FScrollBarFillColors[tsArrowBtnRightPressed] = Reversed(c.P);
    for (int thumb : {tsThumbBtnHorzNormal, tsThumbBtnVertNormal}) {
        FScrollBarFillColors[std::size_t(thumb)] = Flat(R[ciEnd]);
        FScrollBarFillColors[std::size_t(thumb + 1)] = Flat(c.H[ciEnd]);
        FScrollBarFillColors[std::size_t(thumb + 2)] = Flat(c.P[ciEnd]);
    }
    for (int d = tsLowerTrackHorzNormal; d <= tsUpperTrackVertDisabled; ++d)
        FScrollBarFillColors[std::size_t(d)] = Flat(R[ciStart]);
    for (TThemedScrollBar d :
         {tsLowerTrackHorzHot, tsUpperTrackHorzHot, tsLowerTrackVertHot, tsUpperTrackVertHot})
        FScrollBarFillColors[d] = Flat(LightenColor(R[ciStart], 50));
    FillAll(FScrollBarFrameColors, c.F);

    // 13. Progress.
    FillAll(FProgressColors, Flat(White));
    FillAll(FProgressFrameColors, c.F);
    FProgressColors[tpChunk] = R;
    FProgressColors[tpChunkVert] = R;

    // 14. Header: details up to the sort arrows only.
    for (int d = thHeaderDontCare; d <= thHeaderSortArrowSortedDown; ++d) {
        FHeaderColors[std::size_t(d)] = NoFill;
        FHeaderFrameColors[std::size_t(d)] = c.F;
    }
    FHeaderColors[thHeaderItemNormal] = R;
    FHeaderColors[thHeaderItemHot] = c.H;
    FHeaderColors[thHeaderItemPressed] = c.P;
    FHeaderColors[thHeaderSortArrowSortedUp] = Flat(c.F);
    FHeaderColors[thHeaderSortArrowSortedDown] = Flat(c.F);

    // 15. Track bar: top- and left-pointing thumbs run their gradients the other way.
    FillAll(FTrackBarFillColors, NoFill);
    FTrackBarFillColors[ttbThumbTics] = Flat(c.F);
    FTrackBarFillColors[ttbThumbTicsVert] = Flat(c.F);
    FTrackBarFillColors[ttbTrack] = R;
    FTrackBarFillColors[ttbTrackVert] = Reversed(R);
    struct TThumb {
        TThemedTrackBar Normal;
        bool Reverse;
    };
    for (const TThumb& t : {TThumb{ttbThumbNormal, false}, TThumb{ttbThumbBottomNormal, false},
                            TThumb{ttbThumbTopNormal, true}, TThumb{ttbThumbVertNormal, false},
                            TThumb{ttbThumbLeftNormal, true}, TThumb{ttbThumbRightNormal, false}}) {
        // Normal, hot, pressed, focused, disabled.
        const TNuvFillPair states[] = {
            R, FBtnFillColors[tbPushButtonHot], FBtnFillColors[tbPushButtonPressed],
            FBtnFillColors[tbPushButtonPressed], FBtnFillColors[tbPushButtonDisabled]};
        for (std::size_t s = 0; s < std::size(states); ++s)
            FTrackBarFillColors[t.Normal + s] = t.Reverse ? Reversed(states[s]) : states[s];
    }

    // 16. Status bar.
    FillAll(FStatusBarFillColors, R);

    FEnabled = true;
    if (ADoApply) NuvThemeServices().ApplyThemeChange();
    return true;
}

// ---- change notification ----------------------------------------------------------------------

void TNuvBaseSGThemeRenderer::ColorsChanged() {
    FTheme = sgtCustom;
    if (!FIsUpdating) NuvThemeServices().ApplyThemeChange();
}

void TNuvBaseSGThemeRenderer::EndUpdate() {
    if (!FIsUpdating) return;
    FIsUpdating = false;
    NuvThemeServices().ApplyThemeChange();
}

TNuvSimpleGradientSettings TNuvBaseSGThemeRenderer::GetGradientSettings(TThemedElement Element) const {
    return std::size_t(Element) < FGradientSettings.size() ? FGradientSettings[Element]
                                                           : TNuvSimpleGradientSettings{};
}

void TNuvBaseSGThemeRenderer::SetGradientSettings(TThemedElement Element,
                                                  const TNuvSimpleGradientSettings& Value) {
    if (std::size_t(Element) >= FGradientSettings.size() || FGradientSettings[Element] == Value) return;
    FGradientSettings[Element] = Value;
    ColorsChanged();
}

// ---- metadata ---------------------------------------------------------------------------------

TNuvThemeDetailMetaData TNuvBaseSGThemeRenderer::GetMetaData(TThemedElement Element) {
    auto entry = [](auto& fill, auto* frame, const TNuvEnumTypeInfo& info) {
        TNuvThemeDetailMetaData m;
        m.DetailTypeInfo = &info;
        m.FillData = fill;
        if (frame) m.FrameData = *frame;
        return m;
    };
    switch (Element) {
    case teButton:
        return entry(FBtnFillColors, &FBtnFrameColors, NuvEnumTypeInfo<TThemedButton>);
    case teComboBox:
        return entry(FComboboxColors, &FComboboxFrameColors, NuvEnumTypeInfo<TThemedComboBox>);
    case teEdit:
        return entry(FEditFillColors, &FEditFrameColors, NuvEnumTypeInfo<TThemedEdit>);
    case teHeader:
        return entry(FHeaderColors, &FHeaderFrameColors, NuvEnumTypeInfo<TThemedHeader>);
    case teProgress:
        return entry(FProgressColors, &FProgressFrameColors, NuvEnumTypeInfo<TThemedProgress>);
    case teScrollBar:
        return entry(FScrollBarFillColors, &FScrollBarFrameColors, NuvEnumTypeInfo<TThemedScrollBar>);
    case teSpin:
        return entry(FSpinBtnFillColors, &FSpinBtnFrameColors, NuvEnumTypeInfo<TThemedSpin>);
    case teStatus:
        return entry(FStatusBarFillColors, &FStatusBarFrameColors, NuvEnumTypeInfo<TThemedStatus>);
    case teTab:
        return entry(FTabColors, static_cast<TFrameTable<TThemedTab>*>(nullptr), NuvEnumTypeInfo<TThemedTab>);
    case teToolBar:
        return entry(FToolbarFillColors, &FToolbarFrameColors, NuvEnumTypeInfo<TThemedToolBar>);
    case teTrackBar:
        return entry(FTrackBarFillColors, &FTrackBarFrameColors, NuvEnumTypeInfo<TThemedTrackBar>);
    default:
        return {};
    }
}

// ---- painting entry points --------------------------------------------------------------------

#define NUV_DRAW_WITHOUT_CLIP(Type)                                                                          \
    void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, Type Detail, const TRect& R) {                         \
        DrawElement(DC, Detail, R, nullptr);                                                                 \
    }
NUV_DRAW_WITHOUT_CLIP(TThemedButton)
NUV_DRAW_WITHOUT_CLIP(TThemedComboBox)
NUV_DRAW_WITHOUT_CLIP(TThemedEdit)
NUV_DRAW_WITHOUT_CLIP(TThemedExplorerBar)
NUV_DRAW_WITHOUT_CLIP(TThemedProgress)
NUV_DRAW_WITHOUT_CLIP(TThemedScrollBar)
NUV_DRAW_WITHOUT_CLIP(TThemedSpin)
NUV_DRAW_WITHOUT_CLIP(TThemedStatus)
NUV_DRAW_WITHOUT_CLIP(TThemedTab)
NUV_DRAW_WITHOUT_CLIP(TThemedToolBar)
NUV_DRAW_WITHOUT_CLIP(TThemedToolTip)
NUV_DRAW_WITHOUT_CLIP(TThemedTrackBar)
NUV_DRAW_WITHOUT_CLIP(TThemedWindow)
NUV_DRAW_WITHOUT_CLIP(TThemedListview)
NUV_DRAW_WITHOUT_CLIP(TThemedHeader)
NUV_DRAW_WITHOUT_CLIP(TThemedTreeview)
#undef NUV_DRAW_WITHOUT_CLIP
