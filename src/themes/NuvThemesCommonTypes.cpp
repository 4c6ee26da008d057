/*
 * Converts between a detail ordinal of one of the theme element enumerations and the part/state
 * record of the visual-styles numbering, in both directions. Per-element tables of part ranges
 * drive both directions. GetDetails scans the ranges usable forward and turns an ordinal inside
 * one of them into that part and a 1-based state. GetDetailOrd first checks a short list of exact
 * overrides, then finds the part's range usable backward and adds the state to its first ordinal.
 * DetailTypeInfo supplies the enumeration that bounds the backward result, and the tables are
 * constant, so the functions share no changing state.
 */
#include "themes/NuvThemesCommonTypes.h"

#include <algorithm>
#include <cstdint>

namespace {

// Which direction of the conversion a part range serves. The ordinal table (the backward
// direction) lists fewer parts than the visual-styles numbering has; a detail of a part it does
// not list comes back as State - 1, and the renderer then paints the detail of that ordinal.
enum TRangeUse : std::uint8_t { ruBoth, ruForward, ruBackward };

// One part of an element: detail ordinals First..Last inclusive belong to Part, and ordinal First
// is state 1, so ButtonParts' {3, 16, 35} makes ordinal 25 part 3, state 10.
struct TPartRange {
    std::int32_t Part;
    std::int32_t First; // first and last detail ordinal of the part
    std::int32_t Last;
    // GetDetails skips ruBackward entries and GetDetailOrd skips ruForward ones, so a ruBoth range
    // is the only kind that round-trips.
    TRangeUse Use;
};

// What the backward conversion does with a part its ordinal table does not list.
enum TUnlistedPart : std::uint8_t {
    upNotInTable, // the element has no ordinal table: every record yields 0
    upBaseZero,   // base 0, so the result is State - 1
    upYieldsZero, // the result is 0
};

// Per element, the part ranges (an empty span when the element has none) and how GetDetailOrd
// treats a part missing from the backward ranges.
struct TElementParts {
    TThemedElement Element;
    std::span<const TPartRange> Ranges;
    TUnlistedPart Unlisted;
};

// clang-format off
constexpr TPartRange ButtonParts[] = {
    {1, 2, 7, ruBoth}, {2, 8, 15, ruBoth}, {3, 16, 35, ruBoth}, {4, 36, 37, ruForward},
    {5, 38, 38, ruForward}, {6, 39, 44, ruForward}, {7, 45, 49, ruForward}};
constexpr TPartRange ComboBoxParts[] = {
    {1, 2, 5, ruBoth}, {2, 6, 6, ruForward}, {3, 7, 10, ruForward}, {4, 11, 14, ruForward},
    {5, 15, 18, ruForward}, {6, 19, 22, ruForward}, {7, 23, 26, ruForward}, {8, 27, 30, ruForward}};
constexpr TPartRange EditParts[] = {
    {1, 2, 8, ruBoth}, {2, 9, 9, ruBoth}, {3, 10, 15, ruForward}, {4, 16, 16, ruForward},
    {5, 17, 20, ruForward}, {6, 21, 24, ruForward}, {7, 25, 28, ruForward}, {8, 29, 32, ruForward},
    {9, 33, 36, ruForward}};
constexpr TPartRange ExplorerBarParts[] = {
    {1, 2, 4, ruForward}, {2, 5, 7, ruForward}, {3, 8, 13, ruForward}, {4, 14, 16, ruForward},
    {5, 17, 17, ruForward}, {6, 18, 20, ruForward}, {7, 21, 23, ruForward}, {8, 24, 24, ruForward},
    {9, 25, 25, ruForward}, {10, 26, 28, ruForward}, {11, 29, 31, ruForward}, {12, 32, 32, ruForward}};
constexpr TPartRange HeaderParts[] = {
    {1, 2, 4, ruBoth}, {2, 5, 7, ruBoth}, {3, 8, 10, ruBoth}, {4, 11, 12, ruBoth},
    {5, 13, 15, ruForward}, {6, 16, 18, ruForward}, {7, 19, 20, ruForward}};
constexpr TPartRange ListViewParts[] = {
    {1, 2, 7, ruForward}, {2, 8, 8, ruForward}, {3, 9, 9, ruForward}, {4, 10, 10, ruForward},
    {5, 11, 11, ruForward}, {6, 12, 27, ruForward}, {7, 28, 43, ruForward}, {8, 44, 46, ruForward},
    {9, 47, 49, ruForward}, {10, 50, 50, ruForward}};
constexpr TPartRange MenuParts[] = {
    {1, 2, 4, ruForward}, {2, 5, 5, ruForward}, {3, 6, 6, ruForward}, {4, 7, 7, ruForward},
    {5, 8, 8, ruForward}, {6, 9, 9, ruForward}, {7, 10, 11, ruForward}, {8, 12, 17, ruForward},
    {9, 18, 18, ruForward}, {10, 19, 19, ruForward}, {11, 20, 23, ruForward}, {12, 24, 26, ruForward},
    {13, 27, 27, ruForward}, {14, 28, 31, ruForward}, {15, 32, 32, ruForward}, {16, 33, 34, ruForward},
    {17, 35, 36, ruForward}, {18, 37, 38, ruForward}, {19, 39, 40, ruForward}, {20, 41, 42, ruForward}};
constexpr TPartRange ProgressParts[] = {
    {1, 2, 2, ruBoth}, {2, 3, 3, ruBoth}, {3, 4, 4, ruBoth}, {4, 5, 5, ruBoth},
    {5, 6, 6, ruForward}, {6, 7, 7, ruForward}, {7, 8, 8, ruForward}, {8, 9, 9, ruForward},
    {9, 10, 10, ruForward}, {10, 11, 11, ruForward}, {11, 12, 13, ruForward}, {12, 14, 15, ruForward}};
constexpr TPartRange ScrollBarParts[] = {
    {1, 2, 21, ruBoth}, {2, 22, 25, ruBoth}, {3, 26, 29, ruBoth}, {4, 30, 34, ruBoth},
    {5, 35, 39, ruBoth}, {6, 40, 44, ruBoth}, {7, 45, 49, ruBoth}, {8, 50, 54, ruBoth},
    {9, 55, 59, ruBoth}, {10, 60, 67, ruBoth}};
constexpr TPartRange SpinParts[] = {
    {1, 2, 5, ruBoth}, {2, 6, 9, ruBoth}, {3, 10, 13, ruBoth}, {4, 14, 17, ruBoth}};
constexpr TPartRange StatusParts[] = {
    {1, 2, 2, ruBoth}, {2, 3, 3, ruBoth}, {3, 4, 4, ruBoth}};
constexpr TPartRange TabParts[] = {
    {1, 2, 6, ruBoth}, {2, 7, 11, ruBoth}, {3, 12, 16, ruBoth}, {4, 17, 21, ruBoth},
    {5, 22, 26, ruBoth}, {6, 27, 31, ruBoth}, {7, 32, 36, ruBoth}, {8, 37, 41, ruBoth},
    {9, 42, 42, ruBoth}, {10, 43, 43, ruBoth}, {11, 44, 44, ruForward}};
constexpr TPartRange ToolBarParts[] = {
    {1, 2, 9, ruBoth}, {2, 10, 17, ruBoth}, {3, 18, 25, ruBoth}, {4, 26, 33, ruBoth},
    {5, 34, 41, ruBoth}, {6, 42, 49, ruBoth}, {7, 50, 57, ruForward}};
// Balloon stems 10 and 11 have no part of their own in the numbering and stay at part 0.
constexpr TPartRange ToolTipParts[] = {
    {1, 2, 3, ruForward}, {2, 4, 5, ruForward}, {3, 6, 7, ruForward}, {4, 8, 9, ruForward},
    {5, 12, 14, ruForward}, {6, 15, 20, ruForward}, {7, 21, 23, ruForward}};
constexpr TPartRange TrackBarParts[] = {
    {1, 2, 2, ruBoth}, {2, 3, 3, ruBoth}, {3, 4, 8, ruBoth}, {4, 9, 13, ruBoth},
    {5, 14, 18, ruBoth}, {6, 19, 23, ruBoth}, {7, 24, 28, ruBoth}, {8, 29, 33, ruBoth},
    {9, 34, 34, ruBoth}, {10, 35, 35, ruBoth}};
// Part 0 has a backward-only range starting at ordinal 1, so GetDetailOrd maps part 0, state S to
// ordinal S; GetDetails never uses it, and ordinals 0 and 1 reach part 0 through the no-match
// fallback instead.
constexpr TPartRange TreeviewParts[] = {
    {0, 1, 1, ruBackward}, {1, 2, 7, ruBoth}, {2, 8, 9, ruBoth}, {3, 10, 10, ruBoth},
    {4, 11, 12, ruForward}};
// Only part 19 (ordinals 56..59) is usable backward, and the element is upYieldsZero, so every
// other window part converts back to 0: ordinal 2 becomes part 1, state 1 and returns 0, while
// part 19, state 2 returns 57.
constexpr TPartRange WindowParts[] = {
    {1, 2, 4, ruForward}, {2, 5, 7, ruForward}, {3, 8, 10, ruForward}, {4, 11, 13, ruForward},
    {5, 14, 16, ruForward}, {6, 17, 19, ruForward}, {7, 20, 21, ruForward}, {8, 22, 23, ruForward},
    {9, 24, 25, ruForward}, {10, 26, 27, ruForward}, {11, 28, 29, ruForward}, {12, 30, 31, ruForward},
    {13, 32, 35, ruForward}, {14, 36, 39, ruForward}, {15, 40, 43, ruForward}, {16, 44, 47, ruForward},
    {17, 48, 51, ruForward}, {18, 52, 55, ruForward}, {19, 56, 59, ruBoth}, {20, 60, 63, ruForward},
    {21, 64, 67, ruForward}, {22, 68, 71, ruForward}, {23, 72, 75, ruForward}, {24, 76, 79, ruForward},
    {25, 80, 83, ruForward}, {26, 84, 87, ruForward}, {27, 88, 91, ruForward}, {28, 92, 95, ruForward},
    {29, 96, 96, ruForward}, {30, 97, 97, ruForward}, {31, 98, 98, ruForward}, {32, 99, 99, ruForward},
    {33, 100, 100, ruForward}, {34, 101, 101, ruForward}, {35, 102, 102, ruForward},
    {36, 103, 103, ruForward}, {37, 104, 104, ruForward}, {38, 105, 105, ruForward}};

// Elements that GetDetails converts. Clock, page, rebar, start panel, task band, task bar and
// tray notification have no detail enumeration in this vocabulary, so every ordinal of theirs
// maps to part 0.
constexpr TElementParts ElementParts[] = {
    {teButton, ButtonParts, upBaseZero},
    {teClock, {}, upNotInTable},
    {teComboBox, ComboBoxParts, upBaseZero},
    {teEdit, EditParts, upBaseZero},
    {teExplorerBar, ExplorerBarParts, upNotInTable},
    {teHeader, HeaderParts, upBaseZero},
    {teListView, ListViewParts, upNotInTable},
    {teMenu, MenuParts, upNotInTable},
    {tePage, {}, upNotInTable},
    {teProgress, ProgressParts, upBaseZero},
    {teRebar, {}, upNotInTable},
    {teScrollBar, ScrollBarParts, upBaseZero},
    {teSpin, SpinParts, upBaseZero},
    {teStartPanel, {}, upNotInTable},
    {teStatus, StatusParts, upBaseZero},
    {teTab, TabParts, upBaseZero},
    {teTaskBand, {}, upNotInTable},
    {teTaskBar, {}, upNotInTable},
    {teToolBar, ToolBarParts, upBaseZero},
    {teToolTip, ToolTipParts, upNotInTable},
    {teTrackBar, TrackBarParts, upBaseZero},
    {teTrayNotify, {}, upNotInTable},
    {teTreeview, TreeviewParts, upBaseZero},
    {teWindow, WindowParts, upYieldsZero},
};

// Records that do not follow the base rule.
struct TOrdinalOverride {
    TThemedElement Element;
    std::int32_t Part;
    std::int32_t State;
    std::int32_t Ordinal;
};
// Checked before everything else in GetDetailOrd and matched on element, part and state together:
// a combo box record of part 0, state 4 returns tcDropDownButtonDisabled instead of the base
// result 3, and a header record of part 0, state 0, which the base rule would take to -1 and then
// 0, returns thHeaderItemNormal.
constexpr TOrdinalOverride OrdinalOverrides[] = {
    {teComboBox, 0, 4, tcDropDownButtonDisabled},
    {teHeader, 0, 0, thHeaderItemNormal},
};

struct TElementTypeInfo {
    TThemedElement Element;
    const TNuvEnumTypeInfo* Info;
};
// Maps each element that has a detail enumeration to that enumeration's type info; GetDetailOrd
// bounds its result by the Count() of the entry found here.
constexpr TElementTypeInfo DetailTypes[] = {
    {teButton, &NuvEnumTypeInfo<TThemedButton>},         {teComboBox, &NuvEnumTypeInfo<TThemedComboBox>},
    {teEdit, &NuvEnumTypeInfo<TThemedEdit>},             {teExplorerBar, &NuvEnumTypeInfo<TThemedExplorerBar>},
    {teHeader, &NuvEnumTypeInfo<TThemedHeader>},         {teListView, &NuvEnumTypeInfo<TThemedListview>},
    {teMenu, &NuvEnumTypeInfo<TThemedMenu>},             {teProgress, &NuvEnumTypeInfo<TThemedProgress>},
    {teScrollBar, &NuvEnumTypeInfo<TThemedScrollBar>},   {teSpin, &NuvEnumTypeInfo<TThemedSpin>},
    {teStatus, &NuvEnumTypeInfo<TThemedStatus>},         {teTab, &NuvEnumTypeInfo<TThemedTab>},
    {teToolBar, &NuvEnumTypeInfo<TThemedToolBar>},       {teToolTip, &NuvEnumTypeInfo<TThemedToolTip>},
    {teTrackBar, &NuvEnumTypeInfo<TThemedTrackBar>},     {teTreeview, &NuvEnumTypeInfo<TThemedTreeview>},
    {teWindow, &NuvEnumTypeInfo<TThemedWindow>},
};
// clang-format on

const TElementParts* FindParts(TThemedElement element) {
    // Linear scan returning the first entry for the element; an element absent from ElementParts
    // gives null, which GetDetails reports as false and GetDetailOrd as 0.
    for (const TElementParts& e : ElementParts)
        if (e.Element == element) return &e;
    return nullptr;
}

} // namespace

// Linear scan of DetailTypes; an element with no entry, such as teClock, gives a null pointer.
const TNuvEnumTypeInfo* DetailTypeInfo(TThemedElement Element) {
    for (const TElementTypeInfo& t : DetailTypes)
        if (t.Element == Element) return t.Info;
    return nullptr;
}

// The caller's record is written only after FindParts succeeds, so it stays untouched when the
// result is false.
bool GetDetails(TThemedElement aElement, std::int32_t aDetail, TThemedElementDetails& Details) {
    const TElementParts* parts = FindParts(aElement);
    if (!parts) return false;
    // Widened so that the largest ordinal cannot overflow into a negative state.
    Details = {aElement, 0, std::int32_t(std::min<std::int64_t>(std::int64_t(aDetail) + 1, INT32_MAX))};
    // Without a matching range the record keeps part 0 and the state aDetail + 1 set above:
    // tbButtonRoot, ordinal 1, becomes part 0, state 2, and every ordinal of an element with an
    // empty range list, such as teClock, ends up there.
    for (const TPartRange& r : parts->Ranges)
        if (r.Use != ruBackward && aDetail >= r.First && aDetail <= r.Last) {
            Details.Part = r.Part;
            // aDetail lies inside the range, so the state runs from 1 at First up to Last - First
            // + 1 and cannot overflow; tbRadioButtonUncheckedNormal, ordinal 8, gives part 2,
            // state 1.
            Details.State = aDetail - r.First + 1;
            break;
        }
    return true;
}

// Starts from part 0, state 0, so a false result from the reference overload returns exactly that
// record.
TThemedElementDetails GetDetails(TThemedElement aElement, std::int32_t aDetail) {
    TThemedElementDetails details{aElement, 0, 0};
    GetDetails(aElement, aDetail, details);
    return details;
}

std::int32_t GetDetailOrd(const TThemedElementDetails& Details) {
    for (const TOrdinalOverride& o : OrdinalOverrides)
        if (o.Element == Details.Element && o.Part == Details.Part && o.State == Details.State)
            return o.Ordinal;

    const TElementParts* parts = FindParts(Details.Element);
    // Elements missing from ElementParts and those marked upNotInTable, such as teMenu or
    // teToolTip, give 0 for every record that no override matched.
    if (!parts || parts->Unlisted == upNotInTable) return 0;

    // Only ranges usable backward are searched, and the first one with the record's part wins.
    const auto listed = std::find_if(parts->Ranges.begin(), parts->Ranges.end(), [&](const TPartRange& r) {
        return r.Use != ruForward && r.Part == Details.Part;
    });
    if (listed == parts->Ranges.end() && parts->Unlisted == upYieldsZero) return 0;
    // An unlisted part that gets here belongs to an upBaseZero element and counts from 0: button
    // part 4 (group box, forward only) with state 2 becomes ordinal 1.
    const std::int64_t base = listed != parts->Ranges.end() ? listed->First : 0;

    // 64-bit so that an absurd state cannot overflow; anything that is not an ordinal of the
    // element's enumeration would index past the renderer's tables, so it becomes 0 as well.
    const std::int64_t ord = base + std::int64_t(Details.State) - 1;
    const TNuvEnumTypeInfo* info = DetailTypeInfo(Details.Element);
    // State 0 on base 0 gives -1, which becomes 0 here; for example the default record teButton,
    // part 0, state 0 converts to 0.
    if (ord < 0 || !info || ord >= info->Count()) return 0;
    return std::int32_t(ord);
}
