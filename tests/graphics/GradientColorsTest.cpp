/*
 * Checks the gradient colour-list builder, the palette built from such a list, the band-count rule
 * and the per-channel lighten, darken and offset helpers against worked values. This covers
 * clamping of counts to 65535 and of channels to 0 through 255, and the resolving of system
 * colours and clNone before any arithmetic.
 */
#include "graphics/NuvGraphUtils.h"

#include <gtest/gtest.h>

#include <climits>

TEST(GradientColors, RestartedListRunsExactlyFromStartToEnd) {
    struct Case {
        TColor Start, End;
        int Count;
        TNuvColorList Expected;
    } cases[] = {
        {clRed, clBlue, 1, {clRed}},
        {clBlack, clWhite, 3, {clBlack, RGB(128, 128, 128), clWhite}},
        {clBlack, clWhite, 2, {clBlack, clWhite}},
        // Channels move independently, each rounded half away from zero (-127.5 -> -128).
        {RGB(255, 0, 100), RGB(0, 255, 100), 3, {RGB(255, 0, 100), RGB(127, 128, 100), RGB(0, 255, 100)}},
        // System colours and clNone resolve before interpolation.
        {clBtnFace, clNone, 2, {RGB(212, 208, 200), clWhite}},
        {clRed, clBlue, 0, {}},
    };
    for (const auto& c : cases) {
        // Two yellows in the list show whether a restart replaces what was already there.
        TNuvColorList list{clYellow, clYellow};
        // With restart true the list is replaced rather than appended to.
        BuildGradientColors(c.Start, c.End, c.Count, true, list);
        // A count of 0 leaves the list alone, restart or not.
        const TNuvColorList expected = c.Count > 0 ? c.Expected : TNuvColorList{clYellow, clYellow};
        EXPECT_EQ(list, expected) << "count " << c.Count;
    }
}

TEST(GradientColors, ExtendingLeavesOutTheRepeatedFirstColour) {
    TNuvColorList list;
    BuildGradientColors(clBlack, clWhite, 3, true, list);
    // Extending from white appends only what follows white. The middle step halves -255 to -127.5,
    // which rounds away from zero to -128, so green and blue become 127.
    BuildGradientColors(clWhite, clRed, 3, false, list);
    EXPECT_EQ(list, (TNuvColorList{clBlack, RGB(128, 128, 128), clWhite, RGB(255, 127, 127), clRed}));
    // A one-colour extension is just its start colour, which is left out, so the list keeps five
    // entries.
    BuildGradientColors(clRed, clBlue, 1, false, list);
    EXPECT_EQ(list.size(), 5u);
}

TEST(GradientColors, CountsAreClampedToTheSixteenBitRange) {
    TNuvColorList list;
    // 65539 clamps to 65535 entries, still running exactly from black to white.
    BuildGradientColors(clBlack, clWhite, 65536 + 3, true, list);
    ASSERT_EQ(list.size(), 65535u);
    EXPECT_EQ(list.front(), clBlack);
    EXPECT_EQ(list.back(), clWhite);
    BuildGradientColors(clBlack, clWhite, INT_MAX, true, list);
    EXPECT_EQ(list.size(), 65535u);
    // A negative count is a 32-bit count above the range, not a wrapped or empty one.
    for (int count : {-1, -4, -65536, INT_MIN}) {
        // The yellow shows whether the restart cleared the list rather than extending it.
        list = {clYellow};
        BuildGradientColors(clBlack, clWhite, count, true, list);
        ASSERT_EQ(list.size(), 65535u) << count;
        EXPECT_EQ(list.back(), clWhite);
    }
}

// An empty list gives no palette. Otherwise the palette has version 0x300 and one entry per
// colour, each flagged PC_NOCOLLAPSE (4), with clBtnFace resolved to 212, 208, 200.
TEST(GradientColors, PaletteHasOneNoCollapseEntryPerColour) {
    EXPECT_EQ(CreateGradientPalette({}), nullptr);
    const TNuvPaletteHandle p = CreateGradientPalette({RGB(1, 2, 3), clBtnFace});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Version, 0x300);
    ASSERT_EQ(p->Entries.size(), 2u);
    EXPECT_EQ(p->Entries[0], (TPaletteEntry{1, 2, 3, PC_NOCOLLAPSE}));
    EXPECT_EQ(p->Entries[1], (TPaletteEntry{212, 208, 200, 4}));
}

TEST(GradientBandCount, FollowsTheExtentAndSaturates) {
    struct Case {
        TRect R;
        TNuvGradientStyle Style;
        bool Fixed;
        // The extent is counted inclusively, as Bottom - Top + 1 or Right - Left + 1, and divided
        // by Divizor. Fixed counts are clamped to 65535, with negatives saturating as they do in
        // the list builder.
        int FixedNumber, Divizor, Expected;
    } cases[] = {
        {{0, 0, 50, 20}, gstVertical, false, 16, 5, 4},         // h = 21
        {{0, 0, 50, 20}, gstVertical, false, 16, 22, 0},        // fewer pixels than the divisor
        {{0, 0, 30, 5}, gstHorizontal, false, 16, 2, 15},       // w = 31
        {{0, 0, 10, 20}, gstSquare, false, 16, 4, 4},           // (11 + 21) div 2 = 16
        {{0, 0, 10, 21}, gstTopRightDiagonal, false, 0, 1, 16}, // (11 + 22) div 2 = 16
        {{0, 0, 50, 20}, gstVertical, true, 7, 0, 7},
        {{0, 0, 50, 20}, gstVertical, true, 70000, 2, 65535},
        {{0, 0, 50, 20}, gstVertical, true, -3, 2, 65535},
        {{0, 0, 50, 20}, gstVertical, true, INT_MIN, 2, 65535},
        // A turned-over rectangle paints nothing and gets no bands.
        {{0, 20, 50, 0}, gstVertical, false, 16, 1, 0},
        // A divisor of 0 or less would divide by zero or go negative: one band per pixel.
        {{0, 0, 50, 20}, gstVertical, false, 16, 0, 21},
        {{0, 0, 50, 20}, gstVertical, false, 16, -5, 21},
        // 100001 pixels would wrap to 34465 bands in 16 bits.
        {{0, 0, 100000, 4}, gstHorizontal, false, 16, 1, 65535},
        {{INT_MIN / 2, 0, INT_MAX / 2, 4}, gstHorizontal, false, 16, 1, 65535},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcGradientBandCount(c.R, c.Style, c.Fixed, c.FixedNumber, c.Divizor), c.Expected)
            << NuvEnumValueName(c.Style) << " fixed " << c.Fixed << " " << c.FixedNumber << " / " << c.Divizor;
}

// Lighten moves each channel towards 255 by (255 - c) * p / 100, and darken subtracts that same
// amount, clamped at 0. For 200, 100, 0 at 20 percent the steps are 11, 31 and 51, giving 211,
// 131, 51 or 189, 69, 0. Offset adds per channel and clamps to 0 through 255.
TEST(ColorHelpers, LightenDarkenAndOffsetPerChannel) {
    struct Case {
        const char* What;
        TColor Got, Expected;
    } cases[] = {
        {"lighten 20", LightenColor(RGB(200, 100, 0), 20), RGB(211, 131, 51)},
        {"lighten 0", LightenColor(RGB(200, 100, 0), 0), RGB(200, 100, 0)},
        {"lighten 100", LightenColor(RGB(200, 100, 0), 100), clWhite},
        {"lighten system colour", LightenColor(clBtnFace, 0), RGB(212, 208, 200)},
        {"lighten none", LightenColor(clNone, 50), clWhite},
        // Beyond 100 percent the channel would pass 255; it stops at white instead of wrapping.
        {"lighten 150", LightenColor(RGB(128, 0, 255), 150), clWhite},
        {"lighten 255", LightenColor(RGB(10, 20, 30), 255), clWhite},
        {"darken 20", DarkenColor(RGB(200, 100, 0), 20), RGB(189, 69, 0)},
        {"darken 10", DarkenColor(0x00FEECDD, 10), 0x00FEEADA},
        {"darken white", DarkenColor(clWhite, 100), clWhite},
        {"darken system colour by 0", DarkenColor(clHighlight, 0), RGB(10, 36, 106)},
        // 0.5 * 1 = 0.5 rounds to even (0); 0.5 * 3 = 1.5 rounds to 2.
        {"darken halves to even", DarkenColor(RGB(254, 252, 255), 50), RGB(254, 250, 255)},
        {"darken 255", DarkenColor(RGB(200, 100, 0), 255), RGB(60, 0, 0)},
        {"offset", OffsetColorChannels(RGB(250, 5, 128), 10, -10, 0), RGB(255, 0, 128)},
        {"offset extremes", OffsetColorChannels(RGB(1, 2, 3), INT_MAX, INT_MIN, 0), RGB(255, 0, 3)},
        {"offset system colour", OffsetColorChannels(clBtnShadow, 20, 20, 20), RGB(148, 148, 148)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Got, c.Expected) << c.What;
}
