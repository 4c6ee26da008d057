#include "platform/core/NearestName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

TEST(NearestName, EditDistanceCountsSingleByteEditsAndSwapsIgnoringLetterCase) {
    struct Case {
        std::string_view a, b;
        std::size_t distance;
    } cases[] = {
        {"", "", 0},           {"abc", "", 3},           {"", "abc", 3},
        {"teButon", "teButton", 1}, // one left out
        {"teBuutton", "teButton", 1}, // one too many
        {"teBatton", "teButton", 1},  // one replaced
        {"teButotn", "teButton", 1},  // two neighbours swapped
        {"TEBUTTON", "teButton", 0},  // letter case is no edit
        {"ab", "ba", 1},              {"abc", "ca", 3},
        {"kitten", "sitting", 3},
        {"Down", "Pressed", 7}, // no letter in common but the d, at opposite ends
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
        EXPECT_EQ(EditDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
    }
}

TEST(NearestName, OnlyANameCloseEnoughIsOffered) {
    const std::vector<std::string_view> known = {"teButton", "teComboBox", "teEdit", "teTab", "teToolBar"};
    struct Case {
        std::string_view word;
        std::string_view nearest;
    } cases[] = {
        {"teButon", "teButton"}, {"TEEDIT", "teEdit"}, {"teTabs", "teTab"},
        {"teToolbr", "teToolBar"},
        {"button", "teButton"},  // two of eight: still a slip
        {"tab", ""},             // two of five: another word
        {"xyz", ""},             {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestName(c.word, known), c.nearest) << c.word;
    // The first of equally near names is taken.
    const std::vector<std::string> twins = {"Alpha1", "Alpha2"};
    EXPECT_EQ(NearestName("Alpha", twins), "Alpha1");
    EXPECT_EQ(DidYouMean("teButton"), " (did you mean 'teButton'?)");
    EXPECT_EQ(DidYouMean("teButton", '"'), " (did you mean \"teButton\"?)");
    EXPECT_EQ(DidYouMean(""), "");
}
