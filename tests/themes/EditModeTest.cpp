// The application's edit mode: one value shared by all edits, reporting real changes only.

#include "themes/NuvClass.h"

#include <gtest/gtest.h>

// Checks that a new application starts in insert mode and that OnEditModeChange fires only when
// SetEditMode is given a different set: setting {emInsert} again stays silent, then {emInsert,
// emShift} and {emShift} are each recorded once, in that order.
TEST(EditModeTest, StartsInInsertModeAndReportsOnlyChanges) {
    TNuvApplication app;
    EXPECT_EQ(app.EditMode(), TNuvEditModes{emInsert});
    std::vector<TNuvEditModes> seen;
    app.OnEditModeChange = [&](TNuvApplication& sender) {
        EXPECT_EQ(&sender, &app);
        seen.push_back(sender.EditMode());
    };
    app.SetEditMode({emInsert});
    EXPECT_TRUE(seen.empty()) << "the same value is no change";
    app.SetEditMode({emInsert, emShift});
    TNuvEditModes overwrite = app.EditMode();
    overwrite.Exclude(emInsert);
    app.SetEditMode(overwrite);
    EXPECT_EQ(seen, (std::vector<TNuvEditModes>{{emInsert, emShift}, {emShift}}));
    EXPECT_FALSE(app.EditMode().Contains(emInsert));
}
