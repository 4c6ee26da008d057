#include "themes/NuvThemesCommonTypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct TPart {
    int Part, First, Last;
};

// The published part ranges of the elements the renderer converts back, and which of their
// parts the ordinal table lists.
struct TElementCase {
    TThemedElement Element;
    int Count;
    std::vector<TPart> Parts;
    std::vector<int> Listed;
};

const std::vector<TElementCase>& Cases() {
    static const std::vector<TElementCase> cases = {
        {teButton,
         50,
         {{1, 2, 7}, {2, 8, 15}, {3, 16, 35}, {4, 36, 37}, {5, 38, 38}, {6, 39, 44}, {7, 45, 49}},
         {1, 2, 3}},
        {teComboBox,
         31,
         {{1, 2, 5}, {2, 6, 6}, {3, 7, 10}, {4, 11, 14}, {5, 15, 18}, {6, 19, 22}, {7, 23, 26}, {8, 27, 30}},
         {1}},
        {teEdit,
         37,
         {{1, 2, 8},
          {2, 9, 9},
          {3, 10, 15},
          {4, 16, 16},
          {5, 17, 20},
          {6, 21, 24},
          {7, 25, 28},
          {8, 29, 32},
          {9, 33, 36}},
         {1, 2}},
        {teHeader,
         21,
         {{1, 2, 4}, {2, 5, 7}, {3, 8, 10}, {4, 11, 12}, {5, 13, 15}, {6, 16, 18}, {7, 19, 20}},
         {1, 2, 3, 4}},
        {teProgress,
         16,
         {{1, 2, 2},
          {2, 3, 3},
          {3, 4, 4},
          {4, 5, 5},
          {5, 6, 6},
          {6, 7, 7},
          {7, 8, 8},
          {8, 9, 9},
          {9, 10, 10},
          {10, 11, 11},
          {11, 12, 13},
          {12, 14, 15}},
         {1, 2, 3, 4}},
        {teScrollBar,
         68,
         {{1, 2, 21},
          {2, 22, 25},
          {3, 26, 29},
          {4, 30, 34},
          {5, 35, 39},
          {6, 40, 44},
          {7, 45, 49},
          {8, 50, 54},
          {9, 55, 59},
          {10, 60, 67}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {teSpin, 18, {{1, 2, 5}, {2, 6, 9}, {3, 10, 13}, {4, 14, 17}}, {1, 2, 3, 4}},
        {teStatus, 5, {{1, 2, 2}, {2, 3, 3}, {3, 4, 4}}, {1, 2, 3}},
        {teTab,
         45,
         {{1, 2, 6},
          {2, 7, 11},
          {3, 12, 16},
          {4, 17, 21},
          {5, 22, 26},
          {6, 27, 31},
          {7, 32, 36},
          {8, 37, 41},
          {9, 42, 42},
          {10, 43, 43},
          {11, 44, 44}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {teToolBar,
         58,
         {{1, 2, 9}, {2, 10, 17}, {3, 18, 25}, {4, 26, 33}, {5, 34, 41}, {6, 42, 49}, {7, 50, 57}},
         {1, 2, 3, 4, 5, 6}},
        {teTrackBar,
         36,
         {{1, 2, 2},
          {2, 3, 3},
          {3, 4, 8},
          {4, 9, 13},
          {5, 14, 18},
          {6, 19, 23},
          {7, 24, 28},
          {8, 29, 33},
          {9, 34, 34},
          {10, 35, 35}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {teTreeview, 13, {{1, 2, 7}, {2, 8, 9}, {3, 10, 10}, {4, 11, 12}}, {1, 2, 3}},
        {teWindow, 106, {{19, 56, 59}}, {19}},
    };
    return cases;
}

} // namespace

TEST(ThemedDetails, ForwardMappingFollowsThePartRanges) {
    for (const TElementCase& c : Cases())
        for (const TPart& p : c.Parts)
            for (int d = p.First; d <= p.Last; ++d) {
                const TThemedElementDetails det = GetDetails(c.Element, d);
                EXPECT_EQ(det, (TThemedElementDetails{c.Element, p.Part, d - p.First + 1}))
                    << NuvEnumValueName(c.Element) << " " << d;
            }
}

TEST(ThemedDetails, DontCareAndRootHaveNoPart) {
    for (const TElementCase& c : Cases()) {
        EXPECT_EQ(GetDetails(c.Element, 0), (TThemedElementDetails{c.Element, 0, 1}));
        EXPECT_EQ(GetDetails(c.Element, 1), (TThemedElementDetails{c.Element, 0, 2}));
    }
}

TEST(ThemedDetails, BackwardMappingInvertsEveryListedPart) {
    for (const TElementCase& c : Cases())
        for (int d = 0; d < c.Count; ++d) {
            const TThemedElementDetails det = GetDetails(c.Element, d);
            const bool listed = std::find(c.Listed.begin(), c.Listed.end(), det.Part) != c.Listed.end();
            if (listed) {
                EXPECT_EQ(GetDetailOrd(det), d) << NuvEnumValueName(c.Element) << " " << d;
            }
        }
}

TEST(ThemedDetails, UnlistedPartsComeBackAsStateMinusOne) {
    // Button group box (part 4), combo-box background (part 2), tab body (part 11), tree glyphs (4).
    EXPECT_EQ(GetDetailOrd({teButton, 4, 1}), 0);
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
    for (const Case& c : cases)
        EXPECT_EQ(GetDetailOrd(c.Details), c.Ord)
            << NuvEnumValueName(c.Details.Element) << " " << c.Details.Part << "/" << c.Details.State;
    EXPECT_EQ(GetDetails(teTab, 42), (TThemedElementDetails{teTab, 9, 1}));
    EXPECT_EQ(GetDetails(teButton, 0), (TThemedElementDetails{teButton, 0, 1}));
    EXPECT_EQ(GetDetails(tbPushButtonHot), (TThemedElementDetails{teButton, 1, 2}));
    EXPECT_EQ(GetDetails(twSmallCloseButtonPushed), (TThemedElementDetails{teWindow, 19, 3}));
}

TEST(ThemedDetails, OrdinalIsAlwaysAnOrdinalOfTheElement) {
    const int states[] = {INT_MIN, -100, -1, 0, 1, 2, 5, 40, 49, 50, 51, 200, INT_MAX};
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvEnumTypeInfo* info = DetailTypeInfo(TThemedElement(e));
        for (int part = -1; part <= 40; ++part)
            for (int state : states) {
                const int ord = GetDetailOrd({TThemedElement(e), part, state});
                EXPECT_GE(ord, 0);
                EXPECT_LT(ord, info ? info->Count() : 1) << e << " " << part << " " << state;
            }
    }
}

TEST(ThemedDetails, ElementsWithoutAPartNumberingLeaveTheRecordAlone) {
    TThemedElementDetails details{teEdit, 7, 9};
    EXPECT_FALSE(GetDetails(teCheckListBox, 3, details));
    EXPECT_EQ(details, (TThemedElementDetails{teEdit, 7, 9}));
    EXPECT_TRUE(GetDetails(teSpin, tsDownHot, details));
    EXPECT_EQ(details, (TThemedElementDetails{teSpin, 2, 2}));
    EXPECT_EQ(GetDetails(teGrid, 5), (TThemedElementDetails{teGrid, 0, 0}));
    // In the list but without a detail vocabulary: every ordinal stays at part 0.
    EXPECT_EQ(GetDetails(teClock, 3), (TThemedElementDetails{teClock, 0, 4}));
}

TEST(EnumNames, CountsEndsAndBothDirections) {
    struct Case {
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
        ASSERT_EQ(c.Info.Count(), c.Count) << c.Type;
        EXPECT_EQ(c.Info.ValueName(0), c.First);
        EXPECT_EQ(c.Info.ValueName(c.Count - 1), c.Last);
        EXPECT_EQ(c.Info.ValueName(c.Count), "");
        EXPECT_EQ(c.Info.ValueName(-1), "");
        for (int i = 0; i < c.Count; ++i)
            EXPECT_EQ(c.Info.ValueOrd(c.Info.ValueName(i)), i) << c.Type << " " << i;
    }
}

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
    EXPECT_EQ(TNuvDetailPropKindSet::All().Bits(), 0x0Fu);
}
