#pragma once
// The colours the simple-gradient renderers paint with, apart from the painting: per-detail
// colour tables (a two-colour fill and a frame colour per detail, indexed by detail ordinal),
// per-element gradient settings, the two text colours, the built-in colour schemes that fill
// them, and the mass colour changes that walk them.

#include "graphics/NuvGraph.h"
#include "platform/core/Types.h"
#include "platform/core/UpdateBracket.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesCommonTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#define NUV_GRADIENT_COLOR_COUNT_TYPE_VALUES(V) V(gccCalculated) V(gccFixed)
// How the number of gradient bands is found: from the element's extent, or fixed.
NUV_ENUMERATION(TNuvGradientColorCountType, NUV_GRADIENT_COLOR_COUNT_TYPE_VALUES)

struct TNuvSimpleGradientSettings {
    TNuvGradientColorCountType CountType = gccCalculated;
    std::int32_t FixedNumber = 0;
    std::int32_t CalcDivizor = 0;
    TNuvGradientStyle GradientStyle = gstHorizontal;

    friend constexpr bool operator==(const TNuvSimpleGradientSettings&,
                                     const TNuvSimpleGradientSettings&) = default;
};

// The detail-name mask of the mass colour changes, letter case ignored: "*x*" contains, "x*"
// prefix, "*x" suffix (every star removed), otherwise the whole name, a star inside being an
// ordinary character. An empty mask, or one of stars only, matches every name.
[[nodiscard]] bool DetailNameMatchesMask(std::string_view aName, std::string_view aMask);

// A fill running the other way.
constexpr TNuvFillPair Reversed(const TNuvFillPair& Pair) {
    return {Pair[ciEnd], Pair[ciStart]};
}

// The track bar's thumbs as a scheme colours them: each shape's normal, hot, pressed, focused
// and disabled details take the five state fills in turn (States in that order), the shapes
// pointing up or left with their gradients the other way. Set gets each detail and its fill.
template <class F> void ForEachTrackThumbFill(const std::array<TNuvFillPair, 5>& States, F&& Set) {
    struct TThumb {
        TThemedTrackBar Normal;
        bool Reverse;
    };
    constexpr TThumb thumbs[] = {{ttbThumbNormal, false},    {ttbThumbBottomNormal, false},
                                 {ttbThumbTopNormal, true},  {ttbThumbVertNormal, false},
                                 {ttbThumbLeftNormal, true}, {ttbThumbRightNormal, false}};
    for (const TThumb& t : thumbs)
        for (std::size_t s = 0; s < States.size(); ++s)
            Set(TThemedTrackBar(int(t.Normal) + int(s)), t.Reverse ? Reversed(States[s]) : States[s]);
}

struct TDesktopAppearance;
struct TNuvSGSchemeColors;

class TNuvSGColorTable {
public:
    // Hears of changes. ColorEdited: one value changed through an accessor, inside an update
    // bracket too. ColorsToApply: the change is to be shown now (an edit outside a bracket, the
    // bracket closing, a mass change made outside one).
    class TListener {
    public:
        virtual void ColorEdited() = 0;
        virtual void ColorsToApply() = 0;

    protected:
        ~TListener() = default;
    };

    // Every colour and gradient setting 0 until a scheme or a theme file fills them; without a
    // listener changes are told to no one.
    explicit TNuvSGColorTable(TListener* aListener = nullptr) : FListener(aListener) {}
    // The listener is the owner: a copy would tell the wrong one.
    TNuvSGColorTable(const TNuvSGColorTable&) = delete;
    TNuvSGColorTable& operator=(const TNuvSGColorTable&) = delete;

    // Rebuilds every table from the base colours of the built-in scheme of that name (any letter
    // case), or from the fallback colours (classic face, system highlight) for any other name.
    // "Desktop" works them out from the desktop's current appearance (ApplyDesktopScheme).
    // The tables are written directly: nothing is told. The built-in scheme, or csUnknown.
    TNuvColorScheme ApplyScheme(std::string_view aName);
    // Rebuilds every table from the base colours worked out from an appearance: its accent (a
    // neutral blue without one) and its light or dark choice, by the rule at DesktopSchemeColors
    // in the source. Written directly, as ApplyScheme.
    void ApplyDesktopScheme(const TDesktopAppearance& aAppearance);

    // The bracket does not nest: one EndUpdate ends it and applies the change once; an
    // EndUpdate without BeginUpdate does nothing.
    void BeginUpdate() { FUpdate.Begin(); }
    void EndUpdate() {
        if (FUpdate.End()) ToApply();
    }
    [[nodiscard]] bool IsUpdating() const { return FUpdate.Active(); }

    // ---- accessors: writers compare, and store and notify only on a change ----------------
    // Reading a detail outside its enumeration gives clNone; writing one does nothing.
    [[nodiscard]] TColor GetEnabledTextColor() const { return FEnabledTextColor; }
    void SetEnabledTextColor(TColor Value) { SetColor(FEnabledTextColor, Value); }
    [[nodiscard]] TColor GetDisabledTextColor() const { return FDisabledTextColor; }
    void SetDisabledTextColor(TColor Value) { SetColor(FDisabledTextColor, Value); }

    // clang-format off
    [[nodiscard]] TColor GetBtnFillColors(TThemedButton D, TNuvColorIndex I) const { return Fill(FBtnFillColors, D, I); }
    void SetBtnFillColors(TThemedButton D, TNuvColorIndex I, TColor V) { SetFill(FBtnFillColors, D, I, V); }
    [[nodiscard]] TColor GetBtnFrameColors(TThemedButton D) const { return Frame(FBtnFrameColors, D); }
    void SetBtnFrameColors(TThemedButton D, TColor V) { SetFrame(FBtnFrameColors, D, V); }
    [[nodiscard]] TColor GetHeaderColors(TThemedHeader D, TNuvColorIndex I) const { return Fill(FHeaderColors, D, I); }
    void SetHeaderColors(TThemedHeader D, TNuvColorIndex I, TColor V) { SetFill(FHeaderColors, D, I, V); }
    [[nodiscard]] TColor GetHeaderFrameColors(TThemedHeader D) const { return Frame(FHeaderFrameColors, D); }
    void SetHeaderFrameColors(TThemedHeader D, TColor V) { SetFrame(FHeaderFrameColors, D, V); }
    [[nodiscard]] TColor GetMenuItemFrameColors(TThemedMenu D) const { return Frame(FMenuItemFrameColors, D); }
    void SetMenuItemFrameColors(TThemedMenu D, TColor V) { SetFrame(FMenuItemFrameColors, D, V); }
    [[nodiscard]] TColor GetToolbarFillColors(TThemedToolBar D, TNuvColorIndex I) const { return Fill(FToolbarFillColors, D, I); }
    void SetToolbarFillColors(TThemedToolBar D, TNuvColorIndex I, TColor V) { SetFill(FToolbarFillColors, D, I, V); }
    [[nodiscard]] TColor GetToolbarFrameColors(TThemedToolBar D) const { return Frame(FToolbarFrameColors, D); }
    void SetToolbarFrameColors(TThemedToolBar D, TColor V) { SetFrame(FToolbarFrameColors, D, V); }
    [[nodiscard]] TColor GetComboboxColors(TThemedComboBox D, TNuvColorIndex I) const { return Fill(FComboboxColors, D, I); }
    void SetComboboxColors(TThemedComboBox D, TNuvColorIndex I, TColor V) { SetFill(FComboboxColors, D, I, V); }
    [[nodiscard]] TColor GetComboboxFrameColors(TThemedComboBox D) const { return Frame(FComboboxFrameColors, D); }
    void SetComboboxFrameColors(TThemedComboBox D, TColor V) { SetFrame(FComboboxFrameColors, D, V); }
    [[nodiscard]] TColor GetEditFillColors(TThemedEdit D, TNuvColorIndex I) const { return Fill(FEditFillColors, D, I); }
    void SetEditFillColors(TThemedEdit D, TNuvColorIndex I, TColor V) { SetFill(FEditFillColors, D, I, V); }
    [[nodiscard]] TColor GetEditFrameColors(TThemedEdit D) const { return Frame(FEditFrameColors, D); }
    void SetEditFrameColors(TThemedEdit D, TColor V) { SetFrame(FEditFrameColors, D, V); }
    [[nodiscard]] TColor GetExplorerBarFillColors(TThemedExplorerBar D, TNuvColorIndex I) const { return Fill(FExplorerBarFillColors, D, I); }
    void SetExplorerBarFillColors(TThemedExplorerBar D, TNuvColorIndex I, TColor V) { SetFill(FExplorerBarFillColors, D, I, V); }
    [[nodiscard]] TColor GetSpinBtnFillColors(TThemedSpin D, TNuvColorIndex I) const { return Fill(FSpinBtnFillColors, D, I); }
    void SetSpinBtnFillColors(TThemedSpin D, TNuvColorIndex I, TColor V) { SetFill(FSpinBtnFillColors, D, I, V); }
    [[nodiscard]] TColor GetSpinBtnFrameColors(TThemedSpin D) const { return Frame(FSpinBtnFrameColors, D); }
    void SetSpinBtnFrameColors(TThemedSpin D, TColor V) { SetFrame(FSpinBtnFrameColors, D, V); }
    [[nodiscard]] TColor GetScrollBarFillColors(TThemedScrollBar D, TNuvColorIndex I) const { return Fill(FScrollBarFillColors, D, I); }
    void SetScrollBarFillColors(TThemedScrollBar D, TNuvColorIndex I, TColor V) { SetFill(FScrollBarFillColors, D, I, V); }
    [[nodiscard]] TColor GetScrollBarFrameColors(TThemedScrollBar D) const { return Frame(FScrollBarFrameColors, D); }
    void SetScrollBarFrameColors(TThemedScrollBar D, TColor V) { SetFrame(FScrollBarFrameColors, D, V); }
    [[nodiscard]] TColor GetStatusBarFillColors(TThemedStatus D, TNuvColorIndex I) const { return Fill(FStatusBarFillColors, D, I); }
    void SetStatusBarFillColors(TThemedStatus D, TNuvColorIndex I, TColor V) { SetFill(FStatusBarFillColors, D, I, V); }
    [[nodiscard]] TColor GetStatusBarFrameColors(TThemedStatus D) const { return Frame(FStatusBarFrameColors, D); }
    void SetStatusBarFrameColors(TThemedStatus D, TColor V) { SetFrame(FStatusBarFrameColors, D, V); }
    [[nodiscard]] TColor GetTabColors(TThemedTab D, TNuvColorIndex I) const { return Fill(FTabColors, D, I); }
    void SetTabColors(TThemedTab D, TNuvColorIndex I, TColor V) { SetFill(FTabColors, D, I, V); }
    [[nodiscard]] TColor GetProgressColors(TThemedProgress D, TNuvColorIndex I) const { return Fill(FProgressColors, D, I); }
    void SetProgressColors(TThemedProgress D, TNuvColorIndex I, TColor V) { SetFill(FProgressColors, D, I, V); }
    [[nodiscard]] TColor GetProgressFrameColors(TThemedProgress D) const { return Frame(FProgressFrameColors, D); }
    void SetProgressFrameColors(TThemedProgress D, TColor V) { SetFrame(FProgressFrameColors, D, V); }
    [[nodiscard]] TColor GetTrackBarFillColors(TThemedTrackBar D, TNuvColorIndex I) const { return Fill(FTrackBarFillColors, D, I); }
    void SetTrackBarFillColors(TThemedTrackBar D, TNuvColorIndex I, TColor V) { SetFill(FTrackBarFillColors, D, I, V); }
    [[nodiscard]] TColor GetTrackBarFrameColors(TThemedTrackBar D) const { return Frame(FTrackBarFrameColors, D); }
    void SetTrackBarFrameColors(TThemedTrackBar D, TColor V) { SetFrame(FTrackBarFrameColors, D, V); }
    // clang-format on

    // Settings of an element outside the enumeration read as all zero.
    [[nodiscard]] TNuvSimpleGradientSettings GetGradientSettings(TThemedElement Element) const;
    void SetGradientSettings(TThemedElement Element, const TNuvSimpleGradientSettings& Value);

    // The element's detail enumeration and tables, for code that walks them generically; empty
    // for elements the tables do not cover. Writes through it are not notified.
    [[nodiscard]] TNuvThemeDetailMetaData GetMetaData(TThemedElement Element);

    // ---- mass colour changes (NuvThemesSGThemeColorOps.cpp) -------------------------------
    // Walk the elements with tables (all when aElements is empty) and the details whose value
    // names match aDetailNameMask, writing the tables directly inside one update bracket (the
    // caller's, when one is open: it is not closed early); no single edit is told.
    // Lightens (aPercent > 0) or darkens by the percentage taken modulo 256; clNone is kept.
    void ChangeBrightness(std::int32_t aPercent, TThemedElementSet aElements,
                          const std::string& aDetailNameMask, TNuvColorIndexSet aIndices,
                          bool aChangeFrameColors);
    void ReplaceColor(TColor aOldColor, TColor aNewColor, TThemedElementSet aElements,
                      const std::string& aDetailNameMask, TNuvColorIndexSet aIndices,
                      TNuvDetailPropKindSet aDetailProps);
    void SetNewColor(TColor aNewColor, TThemedElementSet aElements, const std::string& aDetailNameMask,
                     TNuvColorIndexSet aIndices, TNuvDetailPropKindSet aDetailProps);

private:
    void ApplySchemeColors(const TNuvSGSchemeColors& c);

    template <typename E> using TFillTable = std::array<TNuvFillPair, std::size_t(NuvEnumCount<E>)>;
    template <typename E> using TFrameTable = std::array<TColor, std::size_t(NuvEnumCount<E>)>;

    template <typename E, std::size_t N>
    static TColor Fill(const std::array<TNuvFillPair, N>& table, E d, TNuvColorIndex i) {
        return std::size_t(d) < N && std::size_t(i) < 2 ? table[std::size_t(d)][std::size_t(i)] : clNone;
    }
    template <typename E, std::size_t N> static TColor Frame(const std::array<TColor, N>& table, E d) {
        return std::size_t(d) < N ? table[std::size_t(d)] : clNone;
    }
    template <typename E, std::size_t N>
    void SetFill(std::array<TNuvFillPair, N>& table, E d, TNuvColorIndex i, TColor v) {
        if (std::size_t(d) < N && std::size_t(i) < 2) SetColor(table[std::size_t(d)][std::size_t(i)], v);
    }
    template <typename E, std::size_t N> void SetFrame(std::array<TColor, N>& table, E d, TColor v) {
        if (std::size_t(d) < N) SetColor(table[std::size_t(d)], v);
    }
    void SetColor(TColor& stored, TColor v) {
        if (stored == v) return;
        stored = v;
        Edited();
    }
    void Edited();
    void ToApply() {
        if (FListener) FListener->ColorsToApply();
    }

    TListener* FListener;
    TUpdateBracket FUpdate{TUpdateBracket::TKind::Flag};
    TFillTable<TThemedButton> FBtnFillColors{};
    TFrameTable<TThemedButton> FBtnFrameColors{};
    TFrameTable<TThemedMenu> FMenuItemFrameColors{};
    TFillTable<TThemedToolBar> FToolbarFillColors{};
    TFrameTable<TThemedToolBar> FToolbarFrameColors{};
    TColor FEnabledTextColor = 0;
    TColor FDisabledTextColor = 0;
    TFillTable<TThemedComboBox> FComboboxColors{};
    TFrameTable<TThemedComboBox> FComboboxFrameColors{};
    TFillTable<TThemedEdit> FEditFillColors{};
    TFrameTable<TThemedEdit> FEditFrameColors{};
    TFillTable<TThemedSpin> FSpinBtnFillColors{};
    TFrameTable<TThemedSpin> FSpinBtnFrameColors{};
    TFillTable<TThemedScrollBar> FScrollBarFillColors{};
    TFrameTable<TThemedScrollBar> FScrollBarFrameColors{};
    TFillTable<TThemedTab> FTabColors{};
    TFillTable<TThemedProgress> FProgressColors{};
    TFrameTable<TThemedProgress> FProgressFrameColors{};
    TFillTable<TThemedHeader> FHeaderColors{};
    TFrameTable<TThemedHeader> FHeaderFrameColors{};
    TFillTable<TThemedTrackBar> FTrackBarFillColors{};
    TFrameTable<TThemedTrackBar> FTrackBarFrameColors{};
    TFillTable<TThemedStatus> FStatusBarFillColors{};
    TFrameTable<TThemedStatus> FStatusBarFrameColors{};
    TFillTable<TThemedExplorerBar> FExplorerBarFillColors{};
    std::array<TNuvSimpleGradientSettings, std::size_t(NuvEnumCount<TThemedElement>)> FGradientSettings{};
};
