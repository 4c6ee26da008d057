#include "platform/core/Enumerations.h"

#include <gtest/gtest.h>

#include <string_view>

// Specialisations of the name table live at namespace scope, so these do too.
// An enumeration the platform could declare: nothing above the core room is included here.
#define TEST_WEEKDAY_VALUES(V) V(wdMonday) V(wdTuesday) V(wdWednesday) V(wdThursday) V(wdFriday)
NUV_ENUMERATION(TTestWeekday, TEST_WEEKDAY_VALUES)
using TTestWeekdays = TNuvSetOf<TTestWeekday>;

// 64 values, the most a set holds: every bit of the word is a value.
#define TEST_WIDE_VALUES_8(V, p) V(p##0) V(p##1) V(p##2) V(p##3) V(p##4) V(p##5) V(p##6) V(p##7)
#define TEST_WIDE_VALUES(V)                                                                                  \
    TEST_WIDE_VALUES_8(V, wa)                                                                                \
    TEST_WIDE_VALUES_8(V, wb) TEST_WIDE_VALUES_8(V, wc) TEST_WIDE_VALUES_8(V, wd) TEST_WIDE_VALUES_8(V, we)  \
        TEST_WIDE_VALUES_8(V, wf) TEST_WIDE_VALUES_8(V, wg) TEST_WIDE_VALUES_8(V, wh)
NUV_ENUMERATION(TTestWide, TEST_WIDE_VALUES)

TEST(Enumerations, ValueListGivesEnumerationAndNames) {
    static_assert(sizeof(TTestWeekday) == 1 && wdFriday == 4);
    static_assert(NuvEnumCount<TTestWeekday> == 5);
    EXPECT_EQ(NuvEnumTypeInfo<TTestWeekday>.Name, "TTestWeekday");
    const struct {
        TTestWeekday Value;
        std::string_view Name;
    } cases[] = {{wdMonday, "wdMonday"}, {wdWednesday, "wdWednesday"}, {wdFriday, "wdFriday"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NuvEnumValueName(c.Value), c.Name);
        EXPECT_EQ(NuvEnumValueFromName<TTestWeekday>(c.Name), c.Value) << c.Name;
    }
    // Out of range reads as no name; names are identifiers, so letter case counts.
    EXPECT_EQ(NuvEnumValueName(TTestWeekday(5)), "");
    EXPECT_EQ(NuvEnumValueFromName<TTestWeekday>("wdmonday"), std::nullopt);
    EXPECT_EQ(NuvEnumValueFromName<TTestWeekday>(""), std::nullopt);
}

TEST(Enumerations, SetHoldsOrdinalsAsBits) {
    TTestWeekdays s{wdTuesday, wdFriday};
    EXPECT_EQ(s.Bits(), 0b10010u);
    EXPECT_TRUE(s.Contains(wdFriday));
    EXPECT_FALSE(s.Contains(wdMonday));
    s.Include(TTestWeekday(7)); // outside the enumeration: ignored, not a stray bit
    EXPECT_EQ(s.Bits(), 0b10010u);
    EXPECT_FALSE(s.Contains(TTestWeekday(7)));
    s.Exclude(wdTuesday);
    EXPECT_EQ(s, TTestWeekdays{wdFriday});
    EXPECT_EQ(TTestWeekdays::All().Bits(), 0b11111u);
    EXPECT_TRUE(TTestWeekdays{}.Empty());
    // A bit word read back (a published set property, say) keeps only bits that name a value.
    EXPECT_EQ(TTestWeekdays::FromBits(0xFF), TTestWeekdays::All());
    EXPECT_EQ(TTestWeekdays::FromBits(0b100101), (TTestWeekdays{wdMonday, wdWednesday}));

    using TTestWideSet = TNuvSetOf<TTestWide>;
    EXPECT_EQ(NuvEnumCount<TTestWide>, 64);
    EXPECT_EQ(TTestWideSet::All().Bits(), ~std::uint64_t(0));
    EXPECT_EQ(TTestWideSet{wh7}.Bits(), std::uint64_t(1) << 63);
}
