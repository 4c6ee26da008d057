#include "themes/NuvThemesSGColorTable.h"

#include "graphics/NuvGraphUtils.h"
#include "platform/desktop/Desktop.h"
#include "themes/NuvThemesConst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// The few colours a scheme is made of; every table entry is one of them, reversed, flattened to
// one colour, or a fixed colour.
struct TNuvSGSchemeColors {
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
    // The ground of edits, check boxes, the combo box and the progress bar; the flat fill and
    // frame of disabled check boxes and scroll arrows. The built-in schemes keep white and the
    // light grey; a scheme for a dark desktop darkens them.
    TColor Field = 0xFFFFFF;
    TColor DisabledFill = 0xE8E8E8;
    TColor DisabledCheckFrame = 0x99ACA8;

    [[nodiscard]] constexpr const TNuvFillPair& Root() const { return Normal; }
};

namespace {

template <typename E> using TFill = std::array<TNuvFillPair, std::size_t(NuvEnumCount<E>)>;
template <typename E> using TFrame = std::array<TColor, std::size_t(NuvEnumCount<E>)>;
using TSchemeColors = TNuvSGSchemeColors;

struct TBuiltInScheme {
    TNuvColorScheme Scheme;
    TSchemeColors Colors;
};

constexpr TNuvFillPair Flat(TColor c) {
    return {c, c};
}
constexpr TNuvFillPair NoFill = Flat(clNone);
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

// ---- the scheme worked out from the desktop ---------------------------------------------------

struct THSL {
    double H = 0; // degrees, 0 to 360
    double S = 0; // 0 to 1
    double L = 0; // 0 to 1
};

THSL ToHSL(TColor c) {
    const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    THSL out;
    out.L = (hi + lo) / 2;
    if (d == 0) return out;
    out.S = d / (1 - std::abs(2 * out.L - 1));
    const double h = hi == r ? std::fmod((g - b) / d + 6, 6.0) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
    out.H = h * 60;
    return out;
}

// Each channel rounded to the nearest of 0..255, halves up.
TColor FromHSL(double h, double s, double l) {
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double hp = h / 60;
    const double x = c * (1 - std::abs(std::fmod(hp, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(hp) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    const double m = l - c / 2;
    auto channel = [m](double v) { return int(std::floor((v + m) * 255 + 0.5)); };
    return RGB(channel(r), channel(g), channel(b));
}

// The accent taken when the desktop gives none.
constexpr TColor NeutralAccent = 0xE48435; // RGB(53, 132, 228)

// The rule: every base colour keeps the accent's hue; its saturation is the accent's times a
// factor and its lightness a fixed step, from this table, one row for a light desktop (no
// preference included) and one for a dark one. Pairs run start, end. The text colours go by the
// luminance of the normal fill's start: where black text reads better on it (ReadableTextOn),
// the enabled text is the dark step and the disabled text the darker grey; otherwise the light
// step and the lighter grey. Fields are white on a light desktop and a nearly black tint of the
// accent on a dark one.
struct TStep {
    double Sat; // times the accent's saturation
    double Light;
};
struct TDesktopSteps {
    TStep NormalStart, NormalEnd, HotStart, HotEnd, PressedStart, PressedEnd, Frame, ToolBarFrame, Field;
    double DisabledFill, DisabledCheckFrame; // greys, by lightness
};
// clang-format off
constexpr TDesktopSteps LightDesktopSteps{
    {0.6, 0.95}, {0.6, 0.80}, {1, 0.90}, {1, 0.75}, {1, 0.60}, {1, 0.78}, {1, 0.30}, {0.6, 0.55}, {0, 1.00},
    0.91, 0.63};
constexpr TDesktopSteps DarkDesktopSteps{
    {0.3, 0.30}, {0.3, 0.20}, {0.6, 0.40}, {0.6, 0.28}, {1, 0.30}, {1, 0.45}, {1, 0.65}, {0.3, 0.40}, {0.2, 0.14},
    0.22, 0.40};
// clang-format on
constexpr TStep DarkTextStep{1, 0.20}, LightTextStep{0.3, 0.90};
constexpr double DarkerGrey = 0.55, LighterGrey = 0.45;

TSchemeColors DesktopSchemeColors(const TDesktopAppearance& a) {
    const THSL accent = ToHSL(a.Accent ? *a.Accent & 0x00FFFFFF : NeutralAccent);
    const bool dark = a.ColorScheme == TColorScheme::Dark;
    const TDesktopSteps& st = dark ? DarkDesktopSteps : LightDesktopSteps;
    auto at = [&](TStep step) { return FromHSL(accent.H, accent.S * step.Sat, step.Light); };
    auto grey = [](double l) { return FromHSL(0, 0, l); };
    TSchemeColors c{};
    c.Normal = {at(st.NormalStart), at(st.NormalEnd)};
    c.Hot = {at(st.HotStart), at(st.HotEnd)};
    c.Pressed = {at(st.PressedStart), at(st.PressedEnd)};
    c.Frame = at(st.Frame);
    c.ToolBarFrame = at(st.ToolBarFrame);
    const bool blackReads = ReadableTextOn(c.Normal[ciStart]) == clBlack;
    c.EnabledText = at(blackReads ? DarkTextStep : LightTextStep);
    c.DisabledText = grey(blackReads ? DarkerGrey : LighterGrey);
    c.ButtonRoot = Flat(clNone);
    c.Field = at(st.Field);
    c.DisabledFill = grey(st.DisabledFill);
    c.DisabledCheckFrame = grey(st.DisabledCheckFrame);
    return c;
}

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
        fill[std::size_t(normal)] = Flat(c.Field);
        fill[std::size_t(normal + 1)] = c.Hot;
        fill[std::size_t(normal + 2)] = Flat(c.Pressed[ciStart]);
        // A disabled one is a flat light grey: both colours the same plain colour.
        fill[std::size_t(normal + 3)] = Flat(c.DisabledFill);
        frame[std::size_t(normal + 3)] = c.DisabledCheckFrame;
    }
    for (TThemedButton checked : {tbRadioButtonCheckedNormal, tbCheckBoxCheckedNormal, tbCheckBoxMixedNormal})
        fill[checked] = Flat(c.Pressed[ciEnd]);
}

void SchemeMenuItems(const TSchemeColors& c, TFrame<TThemedMenu>& frame) {
    FillAll(frame, c.Frame);
}

void SchemeEdits(const TSchemeColors& c, TFill<TThemedEdit>& fill, TFrame<TThemedEdit>& frame) {
    FillAll(fill, Flat(c.Field));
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
    fill[tcComboBoxDontCare] = Flat(c.Field);
    fill[tcComboBoxRoot] = Flat(c.Field);
    for (std::size_t d = tcDropDownButtonNormal; d < fill.size(); ++d)
        fill[d] = buttons[d];
    fill[tcDropDownButtonNormal] = c.Root();
    FillAll(frame, c.Field);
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
        fill[a.Normal + 3] = Flat(c.DisabledFill);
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
    FillAll(fill, Flat(c.Field));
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
    if (SameText(aName, NuvColorSchemeNames[csDesktop])) {
        ApplyDesktopScheme(Desktop().Appearance());
        return csDesktop;
    }
    TNuvColorScheme found = csUnknown;
    const TSchemeColors* scheme = &FallbackScheme;
    for (const TBuiltInScheme& s : BuiltInSchemes)
        if (SameText(aName, NuvColorSchemeNames[s.Scheme])) {
            found = s.Scheme;
            scheme = &s.Colors;
            break;
        }
    ApplySchemeColors(*scheme);
    return found;
}

void TNuvSGColorTable::ApplyDesktopScheme(const TDesktopAppearance& aAppearance) {
    ApplySchemeColors(DesktopSchemeColors(aAppearance));
}

void TNuvSGColorTable::ApplySchemeColors(const TNuvSGSchemeColors& c) {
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
