#include "themes/NuvThemesSGColorTable.h"

#include "graphics/NuvGraphUtils.h"
#include "themes/NuvThemesConst.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

template <typename E> using TFill = std::array<TNuvFillPair, std::size_t(NuvEnumCount<E>)>;
template <typename E> using TFrame = std::array<TColor, std::size_t(NuvEnumCount<E>)>;

// The few colours a scheme is made of; every table entry is one of them, reversed, flattened to
// one colour, or a fixed colour.
struct TSchemeColors {
    // Push-button fills. The normal pair is also the root pair of tool bars, tabs, headers,
    // tracks and status bars.
    TNuvFillPair Normal;
    TNuvFillPair Hot;
    TNuvFillPair Pressed;
    TColor Frame;
    TColor ToolBarFrame;
    TColor EnabledText;
    TColor DisabledText;
    // Only the fallback colours give the button root a fill.
    TNuvFillPair ButtonRoot;

    [[nodiscard]] constexpr const TNuvFillPair& Root() const { return Normal; }
};

struct TBuiltInScheme {
    TNuvColorScheme Scheme;
    TSchemeColors Colors;
};

constexpr TNuvFillPair Flat(TColor c) {
    return {c, c};
}
constexpr TNuvFillPair NoFill = Flat(clNone);
constexpr TNuvFillPair WhiteFill = Flat(0xFFFFFF);
constexpr TColor White = 0xFFFFFF;
constexpr TColor DisabledGrey = 0xE8E8E8;
constexpr TColor DisabledCheckFrame = 0x99ACA8;
constexpr TColor ClassicFace = 0xECE9D8;
constexpr TNuvSimpleGradientSettings DefaultGradientSettings{gccCalculated, 16, 2, gstVertical};

// clang-format off
// Per scheme: Normal, Hot, Pressed, Frame, ToolBarFrame, EnabledText, DisabledText, ButtonRoot.
constexpr TBuiltInScheme BuiltInSchemes[] = {
    {csBlue,       {{0xFEECDD, 0xE2A981}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x800000, 0x9C613B, 0x962D00, 0x8D8D8D, NoFill}},
    {csMetallic,   {{0xFAF4F3, 0xB59799}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x6F4B4B, 0x947C7C, 0x947C7C, 0x8D8D8D, NoFill}},
    {csHomestead,  {{0xDEF7F4, 0x91C6B7}, {0xCCF4FF, 0x91D0FF}, {0x4E91FE, 0x8ED3FF}, 0x385D3F, 0x588060, 0x5E8D75, 0x8D8D8D, NoFill}},
    {csVistaBasic, {{0xF0F0F0, 0xE9E9E9}, {0xFDF6E8, 0xF6DBA9}, {0xFBF2E1, 0xDFB972}, 0x86787D, 0xCACACA, 0x86787D, 0x8D8D8D, NoFill}},
};
// Any other scheme name: the classic face and the system highlight.
constexpr TSchemeColors FallbackScheme{
    Flat(ClassicFace), Flat(clHighlight), Flat(clHighlight), clHighlight, ClassicFace, 0x000000, 0x808080, Flat(ClassicFace)};
// clang-format on

template <typename Table, typename V> void FillAll(Table& table, const V& value) {
    std::fill(table.begin(), table.end(), value);
}

// The push button's fill and frame by state: the tool-bar, spin and track-bar buttons borrow
// them.
struct TButtonLook {
    TNuvFillPair Fill;
    TColor Frame;
};
enum TPushButtonState : std::uint8_t { pbNormal, pbHot, pbPressed, pbDisabled };
constexpr std::array<TButtonLook, 4> PushButtonLooks(const TSchemeColors& c) {
    return {{{c.Normal, clNone}, {c.Hot, c.Frame}, {c.Pressed, c.Frame}, {NoFill, clNone}}};
}

void SchemeButtons(const TSchemeColors& c, TFill<TThemedButton>& fill, TFrame<TThemedButton>& frame) {
    FillAll(fill, NoFill);
    FillAll(frame, c.Frame);
    fill[tbButtonRoot] = c.ButtonRoot;
    const auto push = PushButtonLooks(c);
    for (int s = pbNormal; s <= pbDisabled; ++s) {
        fill[std::size_t(tbPushButtonNormal + s)] = push[std::size_t(s)].Fill;
        frame[std::size_t(tbPushButtonNormal + s)] = push[std::size_t(s)].Frame;
    }
    // Radio buttons and the first three check-box kinds, four states each; the implicit and
    // excluded check boxes and everything after them stay unfilled.
    for (int normal = tbRadioButtonUncheckedNormal; normal <= tbCheckBoxMixedNormal; normal += 4) {
        fill[std::size_t(normal)] = WhiteFill;
        fill[std::size_t(normal + 1)] = c.Hot;
        fill[std::size_t(normal + 2)] = Flat(c.Pressed[ciStart]);
        // A disabled one is a flat light grey: both colours the same plain colour.
        fill[std::size_t(normal + 3)] = Flat(DisabledGrey);
        frame[std::size_t(normal + 3)] = DisabledCheckFrame;
    }
    for (TThemedButton checked : {tbRadioButtonCheckedNormal, tbCheckBoxCheckedNormal, tbCheckBoxMixedNormal})
        fill[checked] = Flat(c.Pressed[ciEnd]);
}

void SchemeMenuItems(const TSchemeColors& c, TFrame<TThemedMenu>& frame) {
    FillAll(frame, c.Frame);
}

void SchemeEdits(const TSchemeColors& c, TFill<TThemedEdit>& fill, TFrame<TThemedEdit>& frame) {
    FillAll(fill, WhiteFill);
    FillAll(frame, c.Frame);
}

// A plain tool-bar button at rest is neither filled nor framed; the drop-down and split kinds at
// rest carry the root gradient the other way round. Hot, pressed and disabled ones look like the
// push button.
void SchemeToolBar(const TSchemeColors& c, TFill<TThemedToolBar>& fill, TFrame<TThemedToolBar>& frame) {
    FillAll(fill, c.Root());
    FillAll(frame, c.ToolBarFrame);
    frame[ttbToolBarDontCare] = clNone;
    frame[ttbToolBarRoot] = clNone;
    frame[ttbButtonNormal] = clNone;
    fill[ttbButtonNormal] = NoFill;
    for (TThemedToolBar d : {ttbDropDownButtonNormal, ttbSplitButtonNormal, ttbSplitButtonDropDownNormal})
        fill[d] = Reversed(c.Root());
    const auto push = PushButtonLooks(c);
    for (int normal :
         {ttbButtonNormal, ttbDropDownButtonNormal, ttbSplitButtonNormal, ttbSplitButtonDropDownNormal})
        for (int s = pbHot; s <= pbDisabled; ++s)
            fill[std::size_t(normal + s)] = push[std::size_t(s)].Fill;
}

void SchemeTabs(const TSchemeColors& c, TFill<TThemedTab>& fill) {
    FillAll(fill, Reversed(c.Root()));
    fill[ttTopTabItemLeftEdgeNormal] = Flat(c.Frame);
    fill[ttPane] = Flat(c.Root()[ciEnd]);
    fill[ttTopTabItemHot] = c.Hot;
    fill[ttTopTabItemSelected] = c.Root();
}

// The combo box borrows the whole button table by ordinal, check-box fills included.
void SchemeComboBox(const TSchemeColors& c, const TFill<TThemedButton>& buttons, TFill<TThemedComboBox>& fill,
                    TFrame<TThemedComboBox>& frame) {
    fill[tcComboBoxDontCare] = WhiteFill;
    fill[tcComboBoxRoot] = WhiteFill;
    for (std::size_t d = tcDropDownButtonNormal; d < fill.size(); ++d)
        fill[d] = buttons[d];
    fill[tcDropDownButtonNormal] = c.Root();
    FillAll(frame, White);
    frame[tcDropDownButtonHot] = c.Frame;
    frame[tcDropDownButtonPressed] = c.Frame;
}

// Spin buttons look like the push button when normal, hot or pressed; only the vertical ones
// get its frames, the other frames keep what they had.
void SchemeSpin(const TSchemeColors& c, TFill<TThemedSpin>& fill, TFrame<TThemedSpin>& frame) {
    FillAll(fill, NoFill);
    const auto push = PushButtonLooks(c);
    for (int normal : {tsUpNormal, tsDownNormal, tsUpHorzNormal, tsDownHorzNormal})
        for (int s = pbNormal; s <= pbPressed; ++s)
            fill[std::size_t(normal + s)] = push[std::size_t(s)].Fill;
    for (int normal : {tsUpNormal, tsDownNormal})
        for (int s = pbNormal; s <= pbPressed; ++s)
            frame[std::size_t(normal + s)] = push[std::size_t(s)].Frame;
}

// Arrows pointing down or right run their gradients the other way; hot tracks are the track
// colour halfway to white. Hover states, disabled thumbs, grippers and size boxes stay unfilled.
void SchemeScrollBar(const TSchemeColors& c, TFill<TThemedScrollBar>& fill, TFrame<TThemedScrollBar>& frame) {
    FillAll(fill, NoFill);
    FillAll(frame, c.Frame);
    struct TArrow {
        TThemedScrollBar Normal;
        bool Reverse;
    };
    for (const TArrow& a : {TArrow{tsArrowBtnUpNormal, false}, TArrow{tsArrowBtnDownNormal, true},
                            TArrow{tsArrowBtnLeftNormal, false}, TArrow{tsArrowBtnRightNormal, true}}) {
        fill[a.Normal] = Flat(c.Root()[ciEnd]);
        fill[a.Normal + 1] = a.Reverse ? Reversed(c.Hot) : c.Hot;
        fill[a.Normal + 2] = a.Reverse ? Reversed(c.Pressed) : c.Pressed;
        fill[a.Normal + 3] = Flat(DisabledGrey);
    }
    for (int thumb : {tsThumbBtnHorzNormal, tsThumbBtnVertNormal}) {
        fill[std::size_t(thumb)] = Flat(c.Root()[ciEnd]);
        fill[std::size_t(thumb + 1)] = Flat(c.Hot[ciEnd]);
        fill[std::size_t(thumb + 2)] = Flat(c.Pressed[ciEnd]);
    }
    for (int d = tsLowerTrackHorzNormal; d <= tsUpperTrackVertDisabled; ++d)
        fill[std::size_t(d)] = Flat(c.Root()[ciStart]);
    for (TThemedScrollBar d :
         {tsLowerTrackHorzHot, tsUpperTrackHorzHot, tsLowerTrackVertHot, tsUpperTrackVertHot})
        fill[d] = Flat(LightenColor(c.Root()[ciStart], 50));
}

void SchemeProgress(const TSchemeColors& c, TFill<TThemedProgress>& fill, TFrame<TThemedProgress>& frame) {
    FillAll(fill, WhiteFill);
    FillAll(frame, c.Frame);
    fill[tpChunk] = c.Root();
    fill[tpChunkVert] = c.Root();
}

// Details after the sort arrows keep what they had.
void SchemeHeader(const TSchemeColors& c, TFill<TThemedHeader>& fill, TFrame<TThemedHeader>& frame) {
    for (int d = thHeaderDontCare; d <= thHeaderSortArrowSortedDown; ++d) {
        fill[std::size_t(d)] = NoFill;
        frame[std::size_t(d)] = c.Frame;
    }
    fill[thHeaderItemNormal] = c.Root();
    fill[thHeaderItemHot] = c.Hot;
    fill[thHeaderItemPressed] = c.Pressed;
    fill[thHeaderSortArrowSortedUp] = Flat(c.Frame);
    fill[thHeaderSortArrowSortedDown] = Flat(c.Frame);
}

// Top- and left-pointing thumbs run their gradients the other way; a focused thumb looks
// pressed. The frames keep what they had.
void SchemeTrackBar(const TSchemeColors& c, TFill<TThemedTrackBar>& fill) {
    FillAll(fill, NoFill);
    fill[ttbThumbTics] = Flat(c.Frame);
    fill[ttbThumbTicsVert] = Flat(c.Frame);
    fill[ttbTrack] = c.Root();
    fill[ttbTrackVert] = Reversed(c.Root());
    const auto push = PushButtonLooks(c);
    ForEachTrackThumbFill(
        {c.Root(), push[pbHot].Fill, push[pbPressed].Fill, push[pbPressed].Fill, push[pbDisabled].Fill},
        [&](TThemedTrackBar d, const TNuvFillPair& f) { fill[d] = f; });
}

// The frames keep what they had.
void SchemeStatusBar(const TSchemeColors& c, TFill<TThemedStatus>& fill) {
    FillAll(fill, c.Root());
}

} // namespace

// Entries no family writes keep what they had: twelve spin frames, header details 13 to 20, the
// track-bar and status-bar frames and the explorer-bar fills. The combo box reads the finished
// button table.
TNuvColorScheme TNuvSGColorTable::ApplyScheme(std::string_view aName) {
    TNuvColorScheme found = csUnknown;
    const TSchemeColors* scheme = &FallbackScheme;
    for (const TBuiltInScheme& s : BuiltInSchemes)
        if (SameText(aName, NuvColorSchemeNames[s.Scheme])) {
            found = s.Scheme;
            scheme = &s.Colors;
            break;
        }

    const TSchemeColors& c = *scheme;
    FillAll(FGradientSettings, DefaultGradientSettings);
    SchemeButtons(c, FBtnFillColors, FBtnFrameColors);
    SchemeMenuItems(c, FMenuItemFrameColors);
    SchemeEdits(c, FEditFillColors, FEditFrameColors);
    FEnabledTextColor = c.EnabledText;
    FDisabledTextColor = c.DisabledText;
    SchemeToolBar(c, FToolbarFillColors, FToolbarFrameColors);
    SchemeTabs(c, FTabColors);
    SchemeComboBox(c, FBtnFillColors, FComboboxColors, FComboboxFrameColors);
    SchemeSpin(c, FSpinBtnFillColors, FSpinBtnFrameColors);
    SchemeScrollBar(c, FScrollBarFillColors, FScrollBarFrameColors);
    SchemeProgress(c, FProgressColors, FProgressFrameColors);
    SchemeHeader(c, FHeaderColors, FHeaderFrameColors);
    SchemeTrackBar(c, FTrackBarFillColors);
    SchemeStatusBar(c, FStatusBarFillColors);
    return found;
}

// ---- change notification ----------------------------------------------------------------------

// The owner hears of the edit first, so that what it records about it holds when it repaints.
void TNuvSGColorTable::Edited() {
    if (FListener) FListener->ColorEdited();
    if (!IsUpdating()) ToApply();
}

TNuvSimpleGradientSettings TNuvSGColorTable::GetGradientSettings(TThemedElement Element) const {
    return std::size_t(Element) < FGradientSettings.size() ? FGradientSettings[Element]
                                                           : TNuvSimpleGradientSettings{};
}

void TNuvSGColorTable::SetGradientSettings(TThemedElement Element, const TNuvSimpleGradientSettings& Value) {
    if (std::size_t(Element) >= FGradientSettings.size() || FGradientSettings[Element] == Value) return;
    FGradientSettings[Element] = Value;
    Edited();
}

// ---- metadata ---------------------------------------------------------------------------------

TNuvThemeDetailMetaData TNuvSGColorTable::GetMetaData(TThemedElement Element) {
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
