/*
 * Tests the mapping between each element's detail enumeration and element/part/state records.
 * GetDetails turns an ordinal into a record, GetDetailOrd turns a record back into an ordinal, and
 * DetailTypeInfo gives the enumeration metadata that the loops use to walk every ordinal of an
 * element. ConvertedBack and ListedParts record which elements and parts are expected to
 * round-trip. Further tests pin enumeration names and counts and the range rules of NuvSet.
 */
#include "themes/NuvThemesCommonTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// The elements whose records the simple-gradient renderer converts back to detail ordinals.
constexpr TThemedElement ConvertedBack[] = {teButton,    teComboBox, teEdit,   teHeader, teProgress,
                                            teScrollBar, teSpin,     teStatus, teTab,    teToolBar,
                                            teTrackBar,  teTreeview, teWindow};

// The parts the ordinal table lists: every part below FirstUnlisted (all parts when 0). The
// window lists its part 19 alone.
struct TListedParts {
    // The element whose listed parts this entry describes.
    TThemedElement Element;
    // For example, {teButton, 4} lists parts 1 to 3: tbPushButtonNormal (1/1) comes back as
    // itself, while group-box details (part 4) come back as State - 1.
    int FirstUnlisted;
};
constexpr TListedParts ListedParts[] = {
    {teButton, 4}, {teComboBox, 2}, {teEdit, 3}, {teHeader, 5},  {teProgress, 5}, {teScrollBar, 0},
    {teSpin, 0},   {teStatus, 0},   {teTab, 11}, {teToolBar, 7}, {teTrackBar, 0}, {teTreeview, 4},
};

// Builds the failure label, e.g. Where(teButton, tbPushButtonHot) gives "teButton
// tbPushButtonHot".
std::string Where(TThemedElement e, int d) {
    return std::string(NuvEnumValueName(e)) + " " + std::string(DetailTypeInfo(e)->ValueName(d));
}

} // namespace

// Don't-care and root have no part; from ordinal 2 on, the parts follow one another 1, 2, 3, ...
// without a gap, each a run of states counting from 1, up to the last detail of the enumeration.
TEST(ThemedDetails, PartsAreConsecutiveRunsCoveringTheEnumeration) {
    // Counts only elements that have a vocabulary and a record for ordinal 0; the check at the end
    // catches an element silently dropped from the numbering.
    int elements = 0;
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const auto element = TThemedElement(e);
        const TNuvEnumTypeInfo* info = DetailTypeInfo(element);
        TThemedElementDetails record;
        // The bool overload fails for elements without a part numbering, and those elements are
        // skipped.
        if (!info || !GetDetails(element, 0, record)) continue;
        ++elements;
        // Ordinals 0 and 1 are both part 0, with states 1 and 2.
        EXPECT_EQ(GetDetails(element, 0), (TThemedElementDetails{element, 0, 1}));
        EXPECT_EQ(GetDetails(element, 1), (TThemedElementDetails{element, 0, 2}));
        // Starting at part 0, state -1 means ordinal 2 passes only as 0/0 or as the first run,
        // 1/1.
        TThemedElementDetails previous{element, 0, -1};
        for (int d = 2; d < info->Count(); ++d) {
            const TThemedElementDetails det = GetDetails(element, d);
            // The two balloon stems have no part of their own in the visual-styles numbering.
            if (element == teToolTip && (d == tttBaloonStemUpLeft || d == tttBaloonStemDownLeft)) {
                EXPECT_EQ(det, (TThemedElementDetails{element, 0, d + 1}));
                continue;
            }
            // For example, a previous 3/2 accepts only 3/3 (same run) or 4/1 (next part).
            const bool sameRun = det.Part == previous.Part && det.State == previous.State + 1;
            const bool nextRun = det.Part == previous.Part + 1 && det.State == 1;
            EXPECT_TRUE(sameRun || nextRun) << Where(element, d) << " is " << det.Part << "/" << det.State;
            previous = det;
        }
    }
    EXPECT_EQ(elements, 17);
}

// The enumeration names say where a part begins: a part of several details starts at its normal
// state. Where the names cannot say it (sort arrows, size boxes, tree glyphs) the start is given.
TEST(ThemedDetails, AMultiDetailPartStartsAtItsNormalState) {
    // Records at which these parts begin even though their names do not end in "Normal".
    const TThemedElementDetails named[] = {GetDetails(thHeaderSortArrowSortedUp),
                                           GetDetails(tsSizeBoxRightAlign), GetDetails(ttGlyphClosed),
                                           GetDetails(ttHotGlyphClosed)};
    for (TThemedElement element : ConvertedBack) {
        // The window is skipped here; its part 19 is checked among the fixed cases below.
        if (element == teWindow) continue;
        const TNuvEnumTypeInfo* info = DetailTypeInfo(element);
        for (int d = 2; d < info->Count(); ++d) {
            const TThemedElementDetails det = GetDetails(element, d);
            // A detail at state 1 whose successor lies in another part forms a part by itself, so
            // it needs no normal state.
            const bool single = GetDetails(element, d + 1).Part != det.Part && det.State == 1;
            // Only the first detail of a part with several details is checked.
            if (det.State != 1 || single) continue;
            const bool isNormal = info->ValueName(d).ends_with("Normal");
            const bool isNamedStart = std::find(std::begin(named), std::end(named), det) != std::end(named);
            EXPECT_TRUE(isNormal || isNamedStart) << Where(element, d) << " starts part " << det.Part;
        }
    }
    // Parts the visual-styles numbering names outright.
    const struct {
        TThemedElementDetails Record;
        TThemedElementDetails Expected;
    } cases[] = {
        {GetDetails(tbPushButtonNormal), {teButton, 1, 1}},
        {GetDetails(tbRadioButtonUncheckedNormal), {teButton, 2, 1}},
        {GetDetails(tbCheckBoxUncheckedNormal), {teButton, 3, 1}},
        {GetDetails(tbGroupBoxNormal), {teButton, 4, 1}},
        {GetDetails(tbUserButton), {teButton, 5, 1}},
        {GetDetails(tbCommandLinkNormal), {teButton, 6, 1}},
        {GetDetails(tbCommandLinkGlyphDefaulted), {teButton, 7, 5}},
        {GetDetails(tsThumbBtnVertPressed), {teScrollBar, 3, 3}},
        {GetDetails(ttPane), {teTab, 9, 1}},
        {GetDetails(ttAeroWizardBody), {teTab, 11, 1}},
        {GetDetails(twSmallCloseButtonNormal), {teWindow, 19, 1}},
        {GetDetails(twSmallCloseButtonDisabled), {teWindow, 19, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Record, c.Expected) << c.Expected.Part << "/" << c.Expected.State;
}

// Every detail of a listed part comes back as itself; a detail of any other part as State - 1,
// or 0 for the window and for elements the ordinal table does not list.
TEST(ThemedDetails, EveryListedDetailComesBackAsItself) {
    // Every element is visited; those without a detail vocabulary have no ordinals to walk.
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const auto element = TThemedElement(e);
        const TNuvEnumTypeInfo* info = DetailTypeInfo(element);
        if (!info) continue;
        const auto listed = std::find_if(std::begin(ListedParts), std::end(ListedParts),
                                         [&](const TListedParts& l) { return l.Element == element; });
        for (int d = 2; d < info->Count(); ++d) {
            const TThemedElementDetails det = GetDetails(element, d);
            // For example, tbCommandLinkHot lies in part 6, at or above teButton's FirstUnlisted
            // of 4, so the expected value is State - 1, which is the 1 asserted in the next test.
            int expected = 0;
            // For the window, only part 19 round-trips: twSmallCloseButtonNormal (19/1) comes back
            // as itself, and any other window detail comes back as 0.
            if (element == teWindow)
                expected = det.Part == 19 ? d : 0;
            else if (listed != std::end(ListedParts))
                expected = det.Part >= 1 && (listed->FirstUnlisted == 0 || det.Part < listed->FirstUnlisted)
                               ? d
                               : det.State - 1;
            EXPECT_EQ(GetDetailOrd(det), expected) << Where(element, d);
        }
    }
}

TEST(ThemedDetails, UnlistedPartsComeBackAsStateMinusOne) {
    // Button group box (part 4), combo-box background (part 2), tab body (part 11), tree glyphs (4).
    EXPECT_EQ(GetDetailOrd({teButton, 4, 1}), 0);
    // Group box state 2 gives State - 1 = 1.
    EXPECT_EQ(GetDetailOrd({teButton, 4, 2}), 1);
    EXPECT_EQ(GetDetailOrd(GetDetails(teButton, tbCommandLinkHot)), 1);
    EXPECT_EQ(GetDetailOrd(GetDetails(teComboBox, tcBackground)), 0);
    EXPECT_EQ(GetDetailOrd(GetDetails(teTab, ttAeroWizardBody)), 0);
    EXPECT_EQ(GetDetailOrd(GetDetails(teTreeview, ttHotGlyphOpen)), 1);
}

TEST(ThemedDetails, SpecialEntriesAndPublishedExamples) {
    struct Case {
        TThemedElementDetails Details;
        int Ord;
    } cases[] = {
        {{teButton, 1, 1}, tbPushButtonNormal},
        {{teButton, 3, 5}, tbCheckBoxCheckedNormal},
        {{teScrollBar, 3, 3}, tsThumbBtnVertPressed},
        {{teWindow, 19, 1}, twSmallCloseButtonNormal},
        {{teWindow, 18, 1}, 0},
        {{teWindow, 18, 4}, 0},
        {{teWindow, 0, 3}, 0},
        {{teComboBox, 0, 4}, tcDropDownButtonDisabled},
        {{teComboBox, 0, 3}, 2},
        {{teHeader, 0, 0}, thHeaderItemNormal},
        {{teTreeview, 0, 1}, 1},
        {{teTreeview, 0, 3}, 3},
        {{teMenu, 1, 1}, 0},
        {{teListView, 1, 3}, 0},
        {{teToolTip, 5, 2}, 0},
        {{teExplorerBar, 2, 2}, 0},
        {{teTab, 2, 0}, 6},    // listed part, state 0: base - 1
        {{teButton, 5, 0}, 0}, // unlisted part, state 0
    };
    // The input here is a record, so the failure label names its element, part and state.
    for (const Case& c : cases)
        EXPECT_EQ(GetDetailOrd(c.Details), c.Ord)
            << NuvEnumValueName(c.Details.Element) << " " << c.Details.Part << "/" << c.Details.State;
    // Tab ordinal 42 gives the same record, 9/1, that ttPane gives in the previous test.
    EXPECT_EQ(GetDetails(teTab, 42), (TThemedElementDetails{teTab, 9, 1}));
    // Ordinal 0 of an element with a part numbering is part 0, state 1.
    EXPECT_EQ(GetDetails(teButton, 0), (TThemedElementDetails{teButton, 0, 1}));
    EXPECT_EQ(GetDetails(tbPushButtonHot), (TThemedElementDetails{teButton, 1, 2}));
    EXPECT_EQ(GetDetails(twSmallCloseButtonPushed), (TThemedElementDetails{teWindow, 19, 3}));
}

TEST(ThemedDetails, OrdinalIsAlwaysAnOrdinalOfTheElement) {
    // The extremes are included because State - 1 cannot be represented for INT_MIN, yet the
    // result must still be an ordinal in range.
    const int states[] = {INT_MIN, -100, -1, 0, 1, 2, 5, 40, 49, 50, 51, 200, INT_MAX};
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvEnumTypeInfo* info = DetailTypeInfo(TThemedElement(e));
        // Part -1 and parts up to 40 cover values below and above any listed part.
        for (int part = -1; part <= 40; ++part)
            for (int state : states) {
                const int ord = GetDetailOrd({TThemedElement(e), part, state});
                EXPECT_GE(ord, 0);
                // For an element with no vocabulary, the bound is 1, so the ordinal must be
                // exactly 0.
                EXPECT_LT(ord, info ? info->Count() : 1) << e << " " << part << " " << state;
            }
    }
}

TEST(ThemedDetails, ElementsWithoutAPartNumberingLeaveTheRecordAlone) {
    TThemedElementDetails details{teEdit, 7, 9};
    // On failure, the record is left untouched; on success, all three fields are overwritten,
    // element included.
    EXPECT_FALSE(GetDetails(teCheckListBox, 3, details));
    EXPECT_EQ(details, (TThemedElementDetails{teEdit, 7, 9}));
    EXPECT_TRUE(GetDetails(teSpin, tsDownHot, details));
    EXPECT_EQ(details, (TThemedElementDetails{teSpin, 2, 2}));
    // teGrid gets the all-zero record, while teClock, which has no detail type (see
    // DetailTypesOfElements), still maps ordinal 3 to state 4.
    EXPECT_EQ(GetDetails(teGrid, 5), (TThemedElementDetails{teGrid, 0, 0}));
    // In the list but without a detail vocabulary: every ordinal stays at part 0.
    EXPECT_EQ(GetDetails(teClock, 3), (TThemedElementDetails{teClock, 0, 4}));
}

TEST(EnumNames, CountsEndsAndBothDirections) {
    struct Case {
        // A reference, so each case names the one info object per type, the same object whose
        // address DetailTypeInfo returns.
        const TNuvEnumTypeInfo& Info;
        std::string_view Type;
        int Count;
        std::string_view First, Last;
    } cases[] = {
        {NuvEnumTypeInfo<TThemedElement>, "TThemedElement", 45, "teButton", "teSearchIndicators"},
        {NuvEnumTypeInfo<TThemedButton>, "TThemedButton", 50, "tbButtonDontCare",
         "tbCommandLinkGlyphDefaulted"},
        {NuvEnumTypeInfo<TThemedComboBox>, "TThemedComboBox", 31, "tcComboBoxDontCare",
         "tcCueBannerDisabled"},
        {NuvEnumTypeInfo<TThemedEdit>, "TThemedEdit", 37, "teEditDontCare", "teEditBorderHVScrollDisabled"},
        {NuvEnumTypeInfo<TThemedHeader>, "TThemedHeader", 21, "thHeaderDontCare", "thHeaderOverflowHot"},
        {NuvEnumTypeInfo<TThemedProgress>, "TThemedProgress", 16, "tpProgressDontCare",
         "tpTransparentBarVertPartial"},
        {NuvEnumTypeInfo<TThemedScrollBar>, "TThemedScrollBar", 68, "tsScrollBarDontCare",
         "tsSizeBoxHalfTopLeftAlign"},
        {NuvEnumTypeInfo<TThemedSpin>, "TThemedSpin", 18, "tsSpinDontCare", "tsDownHorzDisabled"},
        {NuvEnumTypeInfo<TThemedStatus>, "TThemedStatus", 5, "tsStatusDontCare", "tsGripper"},
        {NuvEnumTypeInfo<TThemedTab>, "TThemedTab", 45, "ttTabDontCare", "ttAeroWizardBody"},
        {NuvEnumTypeInfo<TThemedToolBar>, "TThemedToolBar", 58, "ttbToolBarDontCare",
         "ttbDropDownButtonGlyphOtherSideHot"},
        {NuvEnumTypeInfo<TThemedTrackBar>, "TThemedTrackBar", 36, "ttbTrackBarDontCare", "ttbThumbTicsVert"},
        {NuvEnumTypeInfo<TThemedExplorerBar>, "TThemedExplorerBar", 33, "tebExplorerBarDontCare",
         "tebSpecialGroupHead"},
        {NuvEnumTypeInfo<TThemedMenu>, "TThemedMenu", 43, "tmMenuDontCare", "tmSystemRestoreDisabled"},
        {NuvEnumTypeInfo<TThemedListview>, "TThemedListview", 51, "tlListviewDontCare", "tlColumnDetail"},
        {NuvEnumTypeInfo<TThemedToolTip>, "TThemedToolTip", 24, "tttToolTipDontCare", "tttWrenchPressed"},
        {NuvEnumTypeInfo<TThemedTreeview>, "TThemedTreeview", 13, "ttTreeviewDontCare", "ttHotGlyphOpen"},
        {NuvEnumTypeInfo<TThemedWindow>, "TThemedWindow", 106, "twWindowDontCare", "twFrame"},
        {NuvEnumTypeInfo<TNuvThemeMode>, "TNuvThemeMode", 3, "ttmNone", "ttmNative"},
        {NuvEnumTypeInfo<TNuvDetailPropKind>, "TNuvDetailPropKind", 4, "dpkFill", "dpkDisabledText"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Info.Name, c.Type);
        // ASSERT ends the test on a wrong count, because the end and range checks below index by
        // Count.
        ASSERT_EQ(c.Info.Count(), c.Count) << c.Type;
        EXPECT_EQ(c.Info.ValueName(0), c.First);
        EXPECT_EQ(c.Info.ValueName(c.Count - 1), c.Last);
        // Indices one past either end give an empty name, not a neighbouring value.
        EXPECT_EQ(c.Info.ValueName(c.Count), "");
        EXPECT_EQ(c.Info.ValueName(-1), "");
        for (int i = 0; i < c.Count; ++i)
            EXPECT_EQ(c.Info.ValueOrd(c.Info.ValueName(i)), i) << c.Type << " " << i;
    }
}

// Lookup by name is case-sensitive and accepts only names of the requested enumeration;
// TThemedTab(45) is one past the last tab value, so it has no name.
TEST(EnumNames, LookupIsExactAndTypeSafe) {
    EXPECT_EQ(NuvEnumValueName(tbPushButtonHot), "tbPushButtonHot");
    EXPECT_EQ(NuvEnumValueName(tsThumbBtnVertPressed), "tsThumbBtnVertPressed");
    EXPECT_EQ(NuvEnumValueName(twSmallCloseButtonNormal), "twSmallCloseButtonNormal");
    EXPECT_EQ(NuvEnumValueFromName<TThemedButton>("tbPushButtonHot"), tbPushButtonHot);
    EXPECT_EQ(NuvEnumValueFromName<TThemedButton>("tbpushbuttonhot"), std::nullopt);
    EXPECT_EQ(NuvEnumValueFromName<TThemedButton>("tsThumbBtnVertPressed"), std::nullopt);
    EXPECT_EQ(NuvEnumValueFromName<TThemedElement>("teTrackBar"), teTrackBar);
    EXPECT_EQ(NuvEnumValueName(TThemedTab(45)), "");
}

TEST(ThemedDetails, DetailTypesOfElements) {
    EXPECT_EQ(DetailTypeInfo(teButton), &NuvEnumTypeInfo<TThemedButton>);
    EXPECT_EQ(DetailTypeInfo(teListView), &NuvEnumTypeInfo<TThemedListview>);
    EXPECT_EQ(DetailTypeInfo(teWindow), &NuvEnumTypeInfo<TThemedWindow>);
    EXPECT_EQ(DetailTypeInfo(teClock), nullptr);
    EXPECT_EQ(DetailTypeInfo(tePanel), nullptr);
}

// Include ignores a value outside the enumeration: 45 is one past teSearchIndicators, the 45th
// element.
TEST(NuvSet, IncludesOnlyValuesOfTheEnumeration) {
    TThemedElementSet s{teButton, teSearchIndicators};
    EXPECT_TRUE(s.Contains(teButton));
    EXPECT_TRUE(s.Contains(teSearchIndicators));
    EXPECT_FALSE(s.Contains(teEdit));
    s.Include(TThemedElement(45));
    EXPECT_FALSE(s.Contains(TThemedElement(45)));
    s.Exclude(teButton);
    EXPECT_EQ(s, TThemedElementSet{teSearchIndicators});
    EXPECT_TRUE(TNuvColorIndexSet{}.Empty());
    // TNuvDetailPropKind has four values, so All() sets the low four bits, 0x0F.
    EXPECT_EQ(TNuvDetailPropKindSet::All().Bits(), 0x0Fu);
}
