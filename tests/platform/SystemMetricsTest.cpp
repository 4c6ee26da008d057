/*
 * Checks GetSystemMetrics and GetSystemMetricsForDpi against fixed expectations. Sizes of drawn
 * pieces are pinned at 96 DPI and must scale with the DPI asked for or with the headless desktop's
 * scale. Mouse tolerances and counts must not scale. Screen sizes come from the headless backend,
 * and an index outside the table answers 0.
 */
#include "WindowTestSupport.h"

#include "platform/windows/SystemMetrics.h"

// Every value here is the 96-DPI size, and the DPI-scaled columns of the later test are derived
// from these numbers.
TEST(SystemMetrics, AnswerTheClassicDesktopAt96Dpi) {
    struct TCase {
        int Index;
        int Expected;
    };
    static constexpr TCase Cases[] = {
        {SM_CXVSCROLL, 17},   {SM_CYHSCROLL, 17},    {SM_CYVSCROLL, 17},    {SM_CXHSCROLL, 17},
        {SM_CYVTHUMB, 17},    {SM_CXHTHUMB, 17},     {SM_CXBORDER, 1},      {SM_CYBORDER, 1},
        {SM_CXEDGE, 2},       {SM_CYEDGE, 2},        {SM_CXFIXEDFRAME, 3},  {SM_CXSIZEFRAME, 4},
        {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13},  {SM_CXSMICON, 16},     {SM_CYSMICON, 16},
        {SM_CXICON, 32},      {SM_CYCAPTION, 19},    {SM_CYMENU, 19},       {SM_CXDOUBLECLK, 4},
        {SM_CXDRAG, 4},       {SM_CMOUSEBUTTONS, 3}, {SM_CXFOCUSBORDER, 1}, {SM_CYMINVTHUMB, 8},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(GetSystemMetrics(c.Index), c.Expected) << "index " << c.Index;
}

TEST(SystemMetrics, AnUnknownIndexAnswersZero) {
    // Each of these indices falls outside the answered set, so the call must return 0 rather than
    // fail or read out of range.
    for (int index : {-1, 16, 1000, 0x1002})
        EXPECT_EQ(GetSystemMetrics(index), 0) << "index " << index;
}

TEST_F(HeadlessTest, SystemMetricsScreenSizeIsTheBackendsScreen) {
    const TRect screen = Headless.ScreenRect();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.Width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.Height());
}

// Each column is MulDiv(size at 96, dpi, 96) with halves rounded away from zero. For SM_CXVSCROLL
// (17): 17*120/96 = 21.25 gives 21, 17*144/96 = 25.5 gives 26, and 17*192/96 = 34. For SM_CXBORDER
// (1): 1.25 gives 1 and 1.5 gives 2. Double-click, drag and mouse counts stay fixed at every DPI.
TEST(SystemMetrics, SizesOfDrawnPiecesFollowTheResolutionAndTolerancesDoNot) {
    struct TCase {
        int Index;
        int At120, At144, At192, At288; // MulDiv(size at 96, dpi, 96), halves away from zero
    };
    static constexpr TCase Cases[] = {
        {SM_CXVSCROLL, 21, 26, 34, 51},
        {SM_CYHSCROLL, 21, 26, 34, 51},
        {SM_CXBORDER, 1, 2, 2, 3},
        {SM_CXEDGE, 3, 3, 4, 6},
        {SM_CXFIXEDFRAME, 4, 5, 6, 9},
        {SM_CXMENUCHECK, 16, 20, 26, 39},
        {SM_CXHTHUMB, 21, 26, 34, 51},
        {SM_CYMINVTHUMB, 10, 12, 16, 24},
        {SM_CXSMICON, 20, 24, 32, 48},
        {SM_CXDOUBLECLK, 4, 4, 4, 4},
        {SM_CXDRAG, 4, 4, 4, 4},
        {SM_CMOUSEBUTTONS, 3, 3, 3, 3},
        {SM_MOUSEWHEELPRESENT, 1, 1, 1, 1},
        {16, 0, 0, 0, 0},
    };
    for (const TCase& c : Cases) {
        // At 96 DPI the per-DPI call must agree with the plain call, which ties the plain table to
        // the scaled one.
        EXPECT_EQ(GetSystemMetricsForDpi(c.Index, 96), GetSystemMetrics(c.Index)) << "index " << c.Index;
        EXPECT_EQ(GetSystemMetricsForDpi(c.Index, 120), c.At120) << "index " << c.Index;
        EXPECT_EQ(GetSystemMetricsForDpi(c.Index, 144), c.At144) << "index " << c.Index;
        EXPECT_EQ(GetSystemMetricsForDpi(c.Index, 192), c.At192) << "index " << c.Index;
        EXPECT_EQ(GetSystemMetricsForDpi(c.Index, 288), c.At288) << "index " << c.Index;
    }
}

TEST_F(HeadlessTest, SystemMetricsAreThoseOfTheDesktopsScale) {
    // A scale of 2.0 means 192 DPI, so the values match the At192 column: 34 and 26. The vertical
    // scroll bar then takes 34 of the 120-pixel client width, which leaves 86.
    const TScaleGuard scale(Headless, 2.0);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 34);
    EXPECT_EQ(GetSystemMetrics(SM_CXMENUCHECK), 26);
    EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), Headless.ScreenRect().Width());
    // A window's scroll bar takes the scaled width from its client area.
    EXPECT_EQ(PlaceScrollBars(WS_VSCROLL, {0, 0, 120, 100}).Client, TRect(0, 0, 86, 100));
}
