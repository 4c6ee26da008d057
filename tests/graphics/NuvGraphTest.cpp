/*
 * Checks the name tables of the graphics enumerations and the bit layout of TNuvFrameSides.
 * ExpectNamesRoundTrip runs the same checks on each enumeration: type name, value count, one-byte
 * size, first and last names, and that each value's name leads back to that value.
 */
#include "graphics/NuvGraph.h"
#include "graphics/Nuv3DCaption.h"
#include "graphics/NuvFillObject.h"

#include <gtest/gtest.h>

namespace {

// A value just past the last one gives an empty name, and an unknown name gives std::nullopt.
template <typename E>
void ExpectNamesRoundTrip(std::string_view type, std::size_t count, std::string_view first,
                          std::string_view last) {
    EXPECT_EQ(NuvEnumTypeInfo<E>.Name, type);
    ASSERT_EQ(NuvEnumCount<E>, int(count)) << type;
    static_assert(sizeof(E) == 1);
    EXPECT_EQ(NuvEnumValueName(E(0)), first);
    EXPECT_EQ(NuvEnumValueName(E(count - 1)), last);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = NuvEnumValueName(E(i));
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_EQ(NuvEnumValueFromName<E>(name), E(i)) << name;
    }
    EXPECT_EQ(NuvEnumValueName(E(count)), "");
    EXPECT_EQ(NuvEnumValueFromName<E>("nothing"), std::nullopt);
}

} // namespace

TEST(NuvGraph, EveryEnumerationNamesItsValuesBothWays) {
    ExpectNamesRoundTrip<TNuvGradientStyle>("TNuvGradientStyle", 10, "gstHorizontal", "gstTopRightDiagonal");
    ExpectNamesRoundTrip<TNuvBevelStyle>("TNuvBevelStyle", 9, "bvNone", "bvFlat");
    ExpectNamesRoundTrip<TNuvBevelMode>("TNuvBevelMode", 4, "bmCustom", "bmWindows");
    ExpectNamesRoundTrip<TNuvBorderStyle>("TNuvBorderStyle", 15, "lsNone", "lsDoubleLowered");
    ExpectNamesRoundTrip<TNuvEdgeStyle>("TNuvEdgeStyle", 8, "etRaisedInner", "etSunken");
    ExpectNamesRoundTrip<TNuvFrameSide>("TNuvFrameSide", 4, "fsBottom", "fsTop");
    ExpectNamesRoundTrip<TNuvDirection>("TNuvDirection", 4, "tdRight", "tdUp");
    ExpectNamesRoundTrip<TNuvThreeDStyle>("TNuvThreeDStyle", 11, "tdNone", "tdExtrudeEnh");
    ExpectNamesRoundTrip<TNuvThreeDOrientation>("TNuvThreeDOrientation", 4, "toBottomLeft", "toTopRight");
    ExpectNamesRoundTrip<TNuvDisabledStyle>("TNuvDisabledStyle", 4, "dsAuto", "dsNone");
    ExpectNamesRoundTrip<TNuvDrawTextStyle>("TNuvDrawTextStyle", 12, "dtDisabled", "dtRectClip");
    ExpectNamesRoundTrip<TNuvFillStyle>("TNuvFillStyle", 7, "sfNone", "sfPng");
    ExpectNamesRoundTrip<TNuvTileMode>("TNuvTileMode", 6, "tmNone", "tmHorizontalTile");
    ExpectNamesRoundTrip<TNuvAlignment>("TNuvAlignment", 9, "agTopLeft", "agBottomRight");
    ExpectNamesRoundTrip<TNuvFillOption>("TNuvFillOption", 3, "foFillInner", "foGrUseBitmap");
    EXPECT_EQ(NuvEnumValueName(gstElliptic), "gstElliptic");
    EXPECT_EQ(NuvEnumValueName(lsWindowBorder), "lsWindowBorder");
    // Lookup by name is case-sensitive.
    EXPECT_EQ(NuvEnumValueFromName<TNuvGradientStyle>("gstvertical"), std::nullopt);
    static_assert(sizeof(TNuvGradientStyle) == 1 && gstTopRightDiagonal == 9);
}

// Bottom is bit 1, left 2, right 4, top 8: all four make 15, and dropping right from them leaves
// 11. FromBits ignores higher bits, so 0xFF equals All.
TEST(NuvGraph, FrameSidesStoreAsBottomLeftRightTopBits) {
    EXPECT_EQ(TNuvFrameSides{fsBottom}.Bits(), 1u);
    EXPECT_EQ((TNuvFrameSides{fsLeft, fsTop}.Bits()), 2u | 8u);
    EXPECT_EQ(TNuvFrameSides::All().Bits(), 15u);
    EXPECT_TRUE(TNuvFrameSides{}.Empty());
    TNuvFrameSides s = TNuvFrameSides::FromBits(0xFF);
    EXPECT_EQ(s, TNuvFrameSides::All());
    s.Exclude(fsRight);
    EXPECT_FALSE(s.Contains(fsRight));
    EXPECT_TRUE(s.Contains(fsTop));
    EXPECT_EQ(s.Bits(), 11u);
}
