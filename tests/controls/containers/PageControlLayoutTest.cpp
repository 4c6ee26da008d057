// The tab strip's layout: tab rectangles, buttons and the pages' rectangle for each position,
// rows with and without ragged right, scrolling a single row and bringing a tab into it.
// Expected rectangles follow from the measures: row height R = 20 (TabHeight), unthemed, gap 0,
// tabs starting 2 pixels in, the strip R + 2 deep for one row and 2 + rows * (R + 1) for several,
// the available length the client length less 20 for the close button and 32 more when the
// tabs do not fit.

#include "controls/containers/PageControlFixture.h"

#include "platform/raster/ImageList.h"

#include <algorithm>
#include <climits>

namespace {

using Strings = std::vector<std::string>;

TEST_F(PageControlTest, ControlHasNoBorderSoClientIsTwoHundredByHundredFifty) {
    EXPECT_EQ(Pages->ClientWidth(), 200);
    EXPECT_EQ(Pages->ClientHeight(), 150);
}

struct SingleRowCase {
    TTabPosition Position;
    Strings Tabs;
    std::string Left, Right, Close; // button rectangles
    std::string Page;               // the active page's bounds
};

class SingleRowTest : public PageControlTest, public ::testing::WithParamInterface<SingleRowCase> {};

TEST_P(SingleRowTest, TabsButtonsAndPageFollowTheMeasures) {
    const SingleRowCase& c = GetParam();
    AddPages({60, 60, 60, 60, 60});
    Pages->SetTabPosition(c.Position);
    Pages->SetTabIndex(0);
    Paint();
    EXPECT_EQ(Laid(), c.Tabs);
    EXPECT_TRUE(Pages->TabsOverflow());
    EXPECT_EQ(Str(Pages->GetButtonRect(tbkScrollLeft)), c.Left);
    EXPECT_EQ(Str(Pages->GetButtonRect(tbkScrollRight)), c.Right);
    EXPECT_EQ(Str(Pages->GetButtonRect(tbkClose)), c.Close);
    // The first tab is the first laid out: nothing to scroll back to.
    EXPECT_FALSE(Pages->ButtonEnabled(tbkScrollLeft));
    EXPECT_TRUE(Pages->ButtonEnabled(tbkScrollRight));
    EXPECT_TRUE(Pages->ButtonEnabled(tbkClose));
    EXPECT_EQ(Str(Pages->ActivePage()->BoundsRect()), c.Page);
    EXPECT_EQ(Pages->RowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, SingleRowTest,
                         ::testing::Values(
                             // A = 200 - 20 = 180, then 148 as T = 300 >= 180: two tabs fit.
                             SingleRowCase{tpTop,
                                           {"0:(2,2,62,22)", "1:(62,2,122,22)"},
                                           "(150,4,166,20)",
                                           "(166,4,182,20)",
                                           "(182,4,198,20)",
                                           "(2,24,198,148)"},
                             SingleRowCase{tpBottom,
                                           {"0:(2,128,62,148)", "1:(62,128,122,148)"},
                                           "(150,130,166,146)",
                                           "(166,130,182,146)",
                                           "(182,130,198,146)",
                                           "(2,2,198,126)"},
                             // A = 150 - 20 - 32 = 98: one tab fits.
                             SingleRowCase{tpLeft,
                                           {"0:(2,2,22,62)"},
                                           "(4,100,20,116)",
                                           "(4,116,20,132)",
                                           "(4,132,20,148)",
                                           "(24,2,198,148)"},
                             SingleRowCase{tpRight,
                                           {"0:(178,2,198,62)"},
                                           "(180,100,196,116)",
                                           "(180,116,196,132)",
                                           "(180,132,196,148)",
                                           "(2,2,176,148)"}));

TEST_F(PageControlTest, TabsThatFitShowNoScrollButtonsAndNoCloseButtonWithoutTheOption) {
    AddPages({50, 50, 50});
    Pages->SetOptions(NuvDefaultTabOptions & ~toCloseButton);
    Paint();
    EXPECT_EQ(Laid(), (Strings{"0:(2,2,52,22)", "1:(52,2,102,22)", "2:(102,2,152,22)"}));
    EXPECT_FALSE(Pages->TabsOverflow());
    EXPECT_EQ(Pages->ButtonAt(190, 12), tbkNone);
}

TEST_F(PageControlTest, ASingleTabWiderThanTheRowTakesExactlyTheAvailableLength) {
    AddPages({300, 60});
    Pages->SetTabIndex(0);
    Paint();
    // A = 148; no other tab shows.
    EXPECT_EQ(Laid(), (Strings{"0:(2,2,150,22)"}));
}

struct RowsCase {
    const char* Name;
    std::vector<int> Widths;
    TNuvTabStyle Style;
    bool Ragged;
    int Active;
    Strings Tabs;
    int Rows;    // RowCount
    int PageTop; // the pages start 2 pixels below the strip
};

class RowsTest : public PageControlTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(RowsTest, RowsFollowTheLimitAndTheActiveRowComesNextToThePages) {
    const RowsCase& c = GetParam();
    AddPages(c.Widths);
    Pages->SetTabStyle(c.Style);
    Pages->SetMultiLine(true);
    Pages->SetRaggedRight(c.Ragged);
    Pages->SetTabIndex(c.Active);
    Paint();
    EXPECT_EQ(Laid(), c.Tabs);
    EXPECT_EQ(Pages->RowCount(), c.Rows);
    EXPECT_EQ(Pages->ActivePage()->Top(), c.PageTop);
    EXPECT_EQ(Pages->ButtonAt(190, 10), tbkNone); // no buttons with several rows
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowsTest,
    ::testing::Values(
        // Rows [0 1] [2 3] [4]; three rows make the strip 2 + 3 * 21 = 65 deep, rows at 45, 25, 5.
        RowsCase{
            "Ragged",
            {80, 70, 90, 60, 50},
            tsTabs,
            true,
            0,
            {"0:(2,45,82,65)", "1:(82,45,152,65)", "2:(2,25,92,45)", "3:(92,25,152,45)", "4:(2,5,52,25)"},
            2,
            67},
        // Each row's slack (200 - 152) / 2 = 24 goes to its tabs, none beyond 198; the last row's
        // only tab takes all of its slack.
        RowsCase{"Stretched",
                 {80, 70, 90, 60, 50},
                 tsTabs,
                 false,
                 0,
                 {"0:(2,45,106,65)", "1:(106,45,198,65)", "2:(2,25,116,45)", "3:(116,25,198,45)",
                  "4:(2,5,200,25)"},
                 2,
                 67},
        // The active tab's row moves next to the pages; the wrap to tab 0 starts the last row.
        RowsCase{"ActiveRowFirst",
                 {80, 70, 90, 60, 50},
                 tsTabs,
                 true,
                 3,
                 {"2:(2,45,92,65)", "3:(92,45,152,65)", "4:(2,25,52,45)", "0:(2,5,82,25)", "1:(82,5,152,25)"},
                 2,
                 67},
        // Unthemed buttons keep their rows in place, 3 pixels apart.
        RowsCase{
            "ButtonsKeepRows",
            {80, 70, 90, 60, 50},
            tsButtons,
            true,
            3,
            {"0:(2,45,82,65)", "1:(85,45,155,65)", "2:(2,25,92,45)", "3:(95,25,155,45)", "4:(2,5,52,25)"},
            2,
            67},
        // A first tab wider than the row gets a row of its own, as long as the row; no empty row
        // is started or stretched before it. Two rows: 2 + 2 * 21 = 44 deep.
        RowsCase{"WideFirstTabStretched",
                 {250, 50},
                 tsTabs,
                 false,
                 0,
                 {"0:(2,24,200,44)", "1:(2,4,200,24)"},
                 1,
                 46},
        RowsCase{
            "WideFirstTabRagged", {250, 50}, tsTabs, true, 0, {"0:(2,24,200,44)", "1:(2,4,52,24)"}, 1, 46}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.Name); });

TEST_F(PageControlTest, ScrollingByALargeDeltaStopsAtEitherEnd) {
    AddPages({60, 60, 60, 60, 60, 60, 60, 60, 60, 60});
    Pages->SetTabIndex(0);
    Paint();
    Pages->ScrollTabs(1);
    EXPECT_EQ(Pages->FirstTab(), 1);
    Pages->ScrollTabs(100);
    EXPECT_EQ(Pages->FirstTab(), 9);
    EXPECT_EQ(Laid(), (Strings{"9:(2,2,62,22)"}));
    EXPECT_FALSE(Pages->ButtonEnabled(tbkScrollRight));
    Pages->ScrollTabs(100); // disabled: stays
    EXPECT_EQ(Pages->FirstTab(), 9);
    Pages->ScrollTabs(-1000);
    EXPECT_EQ(Pages->FirstTab(), 0);
    EXPECT_FALSE(Pages->ButtonEnabled(tbkScrollLeft));

    // Hidden tabs are not counted and not landed on.
    Pages->Pages(9)->SetTabVisible(false);
    Pages->Pages(8)->SetTabVisible(false);
    Paint();
    Pages->ScrollTabs(INT_MAX);
    EXPECT_EQ(Pages->FirstTab(), 7);
    Pages->ScrollTabs(INT_MIN + 1);
    EXPECT_EQ(Pages->FirstTab(), 0);
}

TEST_F(PageControlTest, ActivatingATabOutsideTheRowBringsItsRunIntoView) {
    AddPages({60, 60, 60, 60, 60, 60, 60, 60, 60, 60});
    Pages->SetTabIndex(7);
    Paint();
    // Runs of 148 pixels: [0 1] [2 3] [4 5] [6 7] [8 9].
    EXPECT_EQ(Pages->FirstTab(), 6);
    EXPECT_EQ(Laid(), (Strings{"6:(2,2,62,22)", "7:(62,2,122,22)"}));
    EXPECT_TRUE(Pages->ButtonEnabled(tbkScrollLeft));
}

TEST_F(PageControlTest, HiddenTabsOrNoTabsShowNoStrip) {
    AddPages({60, 60});
    Pages->SetShowTabs(false);
    Paint();
    EXPECT_TRUE(Pages->TabList().empty());
    // Unthemed pages are inset 2 pixels on every side.
    EXPECT_EQ(Str(Pages->ActivePage()->BoundsRect()), "(2,2,198,148)");
}

TEST_F(PageControlTest, MeasuredTabsGrowWithImagesStylesAndTheMinimum) {
    Pages->SetTabHeight(0);
    Pages->SetMinTabWidth(0);
    Pages->AddPage()->SetCaption("Page");
    const int plainWidth = Pages->GetTabWidth(0);
    const int plainRow = Pages->RowHeight();
    ASSERT_GT(plainWidth, 8);

    TCustomImageList images(20, 30);
    images.Add(TBitmap(20, 30));
    Pages->SetImageList(&images);
    EXPECT_EQ(Pages->GetTabWidth(0), plainWidth + 20 + 2 * 5); // the image and a gap each side
    EXPECT_EQ(Pages->RowHeight(), std::max(plainRow, 30 + 8));
    Pages->SetImageList(nullptr);
    EXPECT_EQ(Pages->GetTabWidth(0), plainWidth);

    // Unthemed buttons are wider, taller and 3 pixels apart; themed they are measured as tabs.
    Pages->SetTabStyle(tsButtons);
    EXPECT_EQ(Pages->GetTabWidth(0), plainWidth + 4);
    EXPECT_EQ(Pages->RowHeight(), plainRow + 12);
    EXPECT_EQ(Pages->TabGap(), 3);
    Pages->SetTabStyle(tsFlatButtons);
    EXPECT_EQ(Pages->GetTabWidth(0), plainWidth + 8);
    EXPECT_EQ(Pages->TabGap(), 0);
    Pages->SetThemeMode(ttmNative);
    ASSERT_TRUE(Pages->IsThemed());
    EXPECT_EQ(Pages->GetTabWidth(0), plainWidth);
    EXPECT_EQ(Pages->RowHeight(), plainRow);
    Pages->SetTabStyle(tsButtons);
    EXPECT_EQ(Pages->GetTabWidth(0), plainWidth);
    EXPECT_EQ(Pages->RowHeight(), plainRow);
    EXPECT_EQ(Pages->TabGap(), 0);

    Pages->SetMinTabWidth(500);
    EXPECT_EQ(Pages->GetTabWidth(0), 500);
    Pages->SetTabWidth(70); // a fixed width is taken as it is
    EXPECT_EQ(Pages->GetTabWidth(0), 70);
}

TEST_F(PageControlTest, ButtonStylesAreRefusedOnTheSides) {
    AddPages({60});
    Pages->SetTabStyle(tsFlatButtons);
    try {
        Pages->SetTabPosition(tpLeft);
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Tab position incompatible with current tab style");
    }
    EXPECT_EQ(Pages->TabPosition(), tpTop);
    Pages->SetTabStyle(tsTabs);
    Pages->SetTabPosition(tpRight);
    EXPECT_THROW(Pages->SetTabStyle(tsButtons), EInvalidOperation);
    EXPECT_EQ(Pages->TabStyle(), tsTabs);
}

// Side tabs measure and draw their captions turned; the turn must not count as a change of the
// control, or every paint would ask for another layout and paint.
TEST_F(PageControlTest, SideTabsPaintWithoutAskingForAnotherPaint) {
    AddPages({});
    for (int i = 0; i < 3; ++i)
        Pages->AddPage()->SetCaption("Side " + std::to_string(i));
    for (TTabPosition position : {tpLeft, tpRight}) {
        Pages->SetMultiLine(true);
        Pages->SetTabPosition(position);
        Paint();
        EXPECT_TRUE(WindowSystem().GetUpdateRegion(Pages->Handle()).IsEmpty()) << position;
        const int presented = Headless.PresentCount(Form->Handle());
        Headless.Pump();
        EXPECT_EQ(Headless.PresentCount(Form->Handle()), presented) << position;
    }
}

} // namespace
