#include "graphics/NuvGraph.h"

#include <gtest/gtest.h>

namespace {

template <typename E>
void ExpectNamesRoundTrip(std::size_t count, std::string_view first, std::string_view last) {
    ASSERT_EQ(GraphValueCount<E>(), count);
    EXPECT_EQ(GraphValueName(E(0)), first);
    EXPECT_EQ(GraphValueName(E(count - 1)), last);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = GraphValueName(E(i));
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_EQ(GraphValueFromName<E>(name), E(i)) << name;
    }
    EXPECT_EQ(GraphValueName(E(count)), "");
    EXPECT_EQ(GraphValueFromName<E>("nothing"), std::nullopt);
}

} // namespace

TEST(NuvGraph, EveryEnumerationNamesItsValuesBothWays) {
    ExpectNamesRoundTrip<TNuvGradientStyle>(10, "gstHorizontal", "gstTopRightDiagonal");
    ExpectNamesRoundTrip<TNuvBevelStyle>(9, "bvNone", "bvFlat");
    ExpectNamesRoundTrip<TNuvBevelMode>(4, "bmCustom", "bmWindows");
    ExpectNamesRoundTrip<TNuvBorderStyle>(15, "lsNone", "lsDoubleLowered");
    ExpectNamesRoundTrip<TNuvEdgeStyle>(8, "etRaisedInner", "etSunken");
    ExpectNamesRoundTrip<TNuvFrameSide>(4, "fsBottom", "fsTop");
    ExpectNamesRoundTrip<TNuvDirection>(4, "tdRight", "tdUp");
    EXPECT_EQ(GraphValueName(gstElliptic), "gstElliptic");
    EXPECT_EQ(GraphValueName(lsWindowBorder), "lsWindowBorder");
    EXPECT_EQ(GraphValueFromName<TNuvGradientStyle>("gstvertical"), std::nullopt);
    static_assert(sizeof(TNuvGradientStyle) == 1 && gstTopRightDiagonal == 9);
}

TEST(NuvGraph, FrameSidesStoreAsBottomLeftRightTopBits) {
    EXPECT_EQ(TNuvFrameSides{fsBottom}.Bits(), 1);
    EXPECT_EQ((TNuvFrameSides{fsLeft, fsTop}.Bits()), 2 | 8);
    EXPECT_EQ(TNuvFrameSides::All().Bits(), 15);
    EXPECT_TRUE(TNuvFrameSides{}.Empty());
    TNuvFrameSides s = TNuvFrameSides::FromBits(0xFF);
    EXPECT_EQ(s, TNuvFrameSides::All());
    s.Exclude(fsRight);
    EXPECT_FALSE(s.Contains(fsRight));
    EXPECT_TRUE(s.Contains(fsTop));
    EXPECT_EQ(s.Bits(), 11);
}
