/*
 * Checks the value helpers in the core types: system colours resolving to RGB through a palette,
 * colour text parsed and printed both as names and as numbers, rounding integer scaling, and
 * rectangle set operations. Table-driven cases stream their input into the failure message, so a
 * failing row names itself.
 */
#include "platform/core/Types.h"

#include <gtest/gtest.h>

TEST(Color, SystemColorsResolveThroughThePaletteAndNoneIsWhite) {
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clNone), clWhite);
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456u);
}

TEST(Color, TextFormsRoundTripAndFirstNameWins) {
    struct Case {
        const char* text;
        std::optional<TColor> value;
    } cases[] = {
        {"clNavy", clNavy},       {"clnavy", clNavy},           {"16777215", clWhite},
        {"$1FFFFFFF", clNone},    {"0x00FEECDD", 0x00FEECDDu},  {"$00feecdd", 0x00FEECDDu},
        {"-16777201", clBtnFace}, {"clNoSuchColour", std::nullopt}, {"", std::nullopt},
        {"$", std::nullopt},      {"12abc", std::nullopt},      {"$1FFFFFFFF", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToColor(c.text), c.value) << c.text;
    EXPECT_EQ(ColorToString(0x00800000), "clNavy");
    EXPECT_EQ(ColorToString(0x00FEECDD), "$00FEECDD");
    EXPECT_EQ(ColorToString(clNone), "clNone");
    std::size_t n = 0;
    // ColorNames reports its count through the argument, and the name table is expected to hold
    // exactly 52 entries.
    ColorNames(n);
    EXPECT_EQ(n, 52u);
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    // Halves round away from zero: 255 / 2 is 127.5, giving 128, and -128 when negated; 30 / 4 is
    // 7.5, giving 8, while 10 / 3 and 20 / 3 go to the nearest, 3 and 7.
    EXPECT_EQ(MulDiv(1, 255, 2), 128);
    EXPECT_EQ(MulDiv(-1, 255, 2), -128);
    EXPECT_EQ(MulDiv(3, 10, 4), 8);
    EXPECT_EQ(MulDiv(1, 10, 3), 3);
    EXPECT_EQ(MulDiv(2, 10, 3), 7);
    // (1 << 30) * 4 does not fit in an int, so the product has to be held wider before the
    // division by 8.
    EXPECT_EQ(MulDiv(1 << 30, 4, 8), 1 << 29);
    // A zero divisor answers -1 instead of trapping.
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
}

TEST(Rect, IntersectCollapsesEmptyAndUniteIgnoresEmpty) {
    EXPECT_EQ(Rect(0, 0, 10, 10).Intersected(Rect(5, 5, 20, 20)), Rect(5, 5, 10, 10));
    // Rectangles that only touch at x = 10 share no area, and the empty result collapses to the
    // default rectangle.
    EXPECT_EQ(Rect(0, 0, 10, 10).Intersected(Rect(10, 0, 20, 10)), TRect{});
    EXPECT_EQ(Rect(0, 0, 10, 10).United(TRect{}), Rect(0, 0, 10, 10));
    EXPECT_TRUE(Rect(5, 5, 2, 9).IsEmpty());
    EXPECT_EQ(Rect(5, 9, 2, 1).Normalized(), Rect(2, 1, 5, 9));
}
