#include "WindowTestSupport.h"

#include "platform/windows/SystemMetrics.h"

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
    for (int index : {-1, 16, 1000, 0x1002})
        EXPECT_EQ(GetSystemMetrics(index), 0) << "index " << index;
}

TEST_F(HeadlessTest, SystemMetricsScreenSizeIsTheBackendsScreen) {
    const TRect screen = Headless.ScreenRect();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.Width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.Height());
}
