// The edit and the memo list the settings they share from the family's one list: the same names
// in the same order, with each class's own settings at the places the class puts them.

#include "controls/edits/NuvEditPublished.h"
#include "controls/edits/NuvMemo.h"
#include "platform/core/PublishedProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> SharedNames = {
    "ThemeMode",
    "ThemeGlobalMode",
    "StyleElements",
    "CtlXP",
    "Bevel.StyleInner",
    "Bevel.StyleOuter",
    "Bevel.WidthInner",
    "Bevel.WidthOuter",
    "Bevel.Mode",
    "Text",
    "Alignment",
    "DraggingAllowed",
    "Flat",
    "FocusOnMouseAbove",
    "HideSelection",
    "HighlightBack",
    "HighlightText",
    "ImageList",
    "ImageIndex",
    "ListIndex",
    "MaxLength",
    "ReadOnly",
    "TabOnEnter",
    "Transparent",
};

std::vector<std::string> Names(const TClassInfo& Info) {
    std::vector<std::string> names;
    for (const TPropInfo& p : Info.OwnProperties())
        names.push_back(p.Name);
    return names;
}

// The shared list alone, as a class that adds nothing of its own lists it.
std::vector<std::string> FamilyList() {
    TClassInfoBuilder<TNuvEdit> b("TFamilyOnly", nullptr);
    NuvPublishEditFamily<TNuvEdit>(b, {});
    return Names(b.Build());
}

struct TClassCase {
    const char* Name;
    const TClassInfo& Info;
    // Own settings of the class and the name listed just before each.
    std::vector<std::pair<std::string, std::string>> Placed;
};

TEST(EditPublished, TheFamilyListHoldsTheSharedNames) {
    EXPECT_EQ(FamilyList(), SharedNames);
}

TEST(EditPublished, EditAndMemoListTheSharedNamesInTheFamilyOrder) {
    const TClassCase cases[] = {
        {"edit",
         TNuvEdit::StaticClassInfo(),
         {{"EditLabel.Caption", "Bevel.Mode"},
          {"AutoComplete", "Alignment"},
          {"OEMConvert", "MaxLength"},
          {"ParentThemeMode", "Options"},
          {"ReadOnly", "PasswordChar"},
          {"SpellChecker", "ReadOnly"},
          {"UseGlobalTimer", "Transparent"}}},
        {"memo",
         TNuvMemo::StaticClassInfo(),
         {{"Lines", "Text"},
          {"Alignment", "Lines"},
          {"ScrollBars", "Alignment"},
          {"DraggingAllowed", "AskForLoop"},
          {"ParentThemeMode", "Transparent"}}},
    };
    for (const TClassCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> own = Names(c.Info);
        std::vector<std::string> shared;
        std::copy_if(own.begin(), own.end(), std::back_inserter(shared), [](const std::string& n) {
            return std::find(SharedNames.begin(), SharedNames.end(), n) != SharedNames.end();
        });
        EXPECT_EQ(shared, SharedNames);
        EXPECT_EQ(std::count(own.begin(), own.end(), "ParentThemeMode"), 1);
        for (const auto& [name, before] : c.Placed) {
            SCOPED_TRACE(name);
            const auto at = std::find(own.begin(), own.end(), name);
            ASSERT_NE(at, own.end());
            ASSERT_NE(at, own.begin());
            EXPECT_EQ(*(at - 1), before);
        }
    }
}

} // namespace
