// The check and radio groups: one button per item, the value and its one OnChange per user
// change, arranging in columns, the item limit of a check group, read-only and disabled groups,
// focus, forwarded input, and a scripted pick.

#include "controls/ControlsTestSupport.h"

#include "controls/buttons/NuvButtonGroup.h"
#include "platform/script/ScriptRunner.h"
#include "platform/widgets/StdCtrls.h"
#include "themes/NuvThemes.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using TChange = std::pair<TObject*, int>;

// Each test builds its groups on one form. OnChange calls are recorded in Changes as (sender,
// index) pairs, so tests can check both how many changes were reported and which ones.
class ButtonGroupTest : public ControlsTest {
protected:
    // Creates a group owned by the form and named for scripts and FindComponent. It uses ttmNone,
    // captions the group with its name, and adds the items before parenting. The pump lets pending
    // work run, so the buttons exist and are laid out before the test reads them.
    template <class G>
    G& Group(const std::string& name, std::initializer_list<const char*> items,
             TRect bounds = {10, 10, 210, 170}) {
        auto& group = MakeComponent<G>(*Form);
        group.SetName(name);
        group.SetThemeMode(ttmNone);
        group.SetBoundsRect(bounds);
        group.SetCaption(name);
        for (const char* item : items)
            group.Items().Add(item);
        group.SetParent(Form.get());
        group.OnChange = [this](TObject* sender, int index) { Changes.emplace_back(sender, index); };
        Headless.Pump();
        return group;
    }

    // Time is advanced past the double-click time first, so two clicks in a row on the same item
    // are read as two single clicks. The click lands in the button's centre.
    void ClickItem(TNuvCustomButtonGroup& group, int index) {
        TNuvButtonControl& b = *group.Buttons()[std::size_t(index)];
        Headless.AdvanceTime(WindowSystem().Input().DoubleClickTime + 1);
        Headless.Click(b, TPoint{b.Width() / 2, b.Height() / 2});
        Headless.Pump();
    }

    // Snapshot of each button's Checked, in item order.
    static std::vector<bool> Checks(const TNuvCustomButtonGroup& group) {
        std::vector<bool> out;
        for (const TNuvButtonControl* b : group.Buttons())
            out.push_back(b->Checked());
        return out;
    }

    // The form is large enough to hold two groups side by side and the edits placed below them.
    std::unique_ptr<TForm> Form = MakeForm({0, 0, 460, 400});
    std::vector<TChange> Changes;
};

TEST_F(ButtonGroupTest, RadioGroupReportsEachUserChangeOnceAndNoneFromCode) {
    auto& group = Group<TNuvRadioGroup>("Modes", {"ttmNone", "ttmPlatform", "ttmNative"});
    ASSERT_EQ(group.ButtonCount(), 3);
    EXPECT_EQ(group.Buttons()[1]->Caption(), "ttmPlatform");
    EXPECT_EQ(group.ItemIndex(), -1);
    int clicks = 0;
    group.OnClick = [&](TObject*) { ++clicks; };

    // One user click gives exactly one OnChange and one OnClick, and checks only that radio.
    ClickItem(group, 2);
    EXPECT_EQ(Changes, (std::vector<TChange>{{&group, 2}}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(Checks(group), (std::vector<bool>{false, false, true}));

    ClickItem(group, 2);
    EXPECT_EQ(Changes.size(), 1u) << "clicking the checked item again changes nothing";

    // A change made in code moves the check to item 0 without adding to Changes.
    group.SetItemIndex(0);
    EXPECT_EQ(Changes.size(), 1u) << "a change made in code is not reported";
    EXPECT_EQ(Checks(group), (std::vector<bool>{true, false, false}));

    ClickItem(group, 1);
    EXPECT_EQ(Changes.back(), TChange(&group, 1));
    EXPECT_EQ(Changes.size(), 2u);
}

// Indexes are clamped to the range: 10 becomes 3 on four items, and -5 becomes -1, meaning none
// chosen. When items 3 and 2 are deleted under index 3, the index follows down to 1, the last
// remaining item. Clearing the items gives -1, and none of this is reported.
TEST_F(ButtonGroupTest, ItemIndexIsClampedAndFollowsShrinkingItems) {
    auto& group = Group<TNuvRadioGroup>("Modes", {"a", "b", "c", "d"});
    group.SetItemIndex(10);
    EXPECT_EQ(group.ItemIndex(), 3);
    group.SetItemIndex(-5);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(Checks(group), (std::vector<bool>{false, false, false, false}));
    group.SetItemIndex(3);
    group.Items().Delete(3);
    group.Items().Delete(2);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(Checks(group), (std::vector<bool>{false, true}));
    group.Items().Clear();
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.ButtonCount(), 0);
    EXPECT_TRUE(Changes.empty());
}

// Item i sets bit i of Value: checking items 0 and 2 gives 1 + 4 = 5. SetValue(18) = 16 + 2 checks
// items 1 and 4. Out-of-range indexes read as unchecked and are ignored when set. SetItemCheck(0)
// makes the value 19. SetValue(-1) unchecks every item.
TEST_F(ButtonGroupTest, CheckGroupValueIsTheBitsOfTheCheckedItems) {
    auto& group = Group<TNuvCheckGroup>("Parts", {"fill", "frame", "enabled", "disabled", "all"});
    ClickItem(group, 0);
    ClickItem(group, 2);
    EXPECT_EQ(group.Value(), 5);
    EXPECT_EQ(Changes, (std::vector<TChange>{{&group, 0}, {&group, 2}}));

    group.SetValue(18);
    EXPECT_EQ(Checks(group), (std::vector<bool>{false, true, false, false, true}));
    EXPECT_TRUE(group.GetItemCheck(4));
    EXPECT_FALSE(group.GetItemCheck(5));
    EXPECT_FALSE(group.GetItemCheck(-1));

    group.SetItemCheck(0, true);
    EXPECT_EQ(group.Value(), 19);
    group.SetItemCheck(7, true); // ignored

    group.SetValue(-1);
    EXPECT_EQ(Checks(group), (std::vector<bool>(5, false)));
    EXPECT_EQ(Changes.size(), 2u) << "changes made in code are not reported";

    // IgnoreValue: every user change is reported, the value stays 0.
    group.SetIgnoreValue(true);
    // With IgnoreValue on, the click is still reported, but Value reads 0 and SetValue(3) is
    // dropped. Once IgnoreValue is turned off, the value is rebuilt from the buttons: item 3 alone
    // gives 8, so items 0 and 1 were never checked.
    ClickItem(group, 3);
    EXPECT_EQ(group.Value(), 0);
    EXPECT_EQ(Changes.back(), TChange(&group, 3));
    group.SetValue(3);
    EXPECT_EQ(group.Value(), 0);
    group.SetIgnoreValue(false);
    EXPECT_EQ(group.Value(), 8) << "the value comes back from the buttons";
}

// Without IgnoreValue the value has 31 bits. A 32nd item is refused before it is stored, by
// every way items arrive: the error is raised and the list and its buttons stay as they were.
TEST_F(ButtonGroupTest, CheckGroupRefusesAThirtySecondItemAndKeepsItsList) {
    // MaxValueItems is 31, as the button count below confirms.
    auto& group = Group<TNuvCheckGroup>("Many", {});
    for (int i = 0; i < TNuvCustomCheckGroup::MaxValueItems; ++i)
        group.Items().Add("item" + std::to_string(i));
    ASSERT_EQ(group.ButtonCount(), 31);
    const std::string before = group.Items().Text();
    // Runs one change and expects EStringListError with a message naming the refused count of 32.
    // It then checks that both the item text and the button count are unchanged.
    const auto refused = [&](const std::function<void()>& change, const char* how) {
        try {
            change();
            ADD_FAILURE() << how << ": not refused";
        } catch (const EStringListError& e) {
            EXPECT_STREQ(e.what(), "List count out of bounds (32)") << how;
        }
        EXPECT_EQ(group.Items().Text(), before) << how;
        EXPECT_EQ(group.ButtonCount(), 31) << how;
    };
    refused([&] { group.Items().Add("one more"); }, "Add");
    refused([&] { group.Items().Insert(0, "one more"); }, "Insert");
    refused([&] { group.Items().SetText(before + "one more\n"); }, "Text");
    const TPropInfo* items = GetPropInfo(group, "Items");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Kind, tkStrings);
    // The published route takes the whole list as one line, with the escaped "\\n" as the item
    // separator.
    refused([&] { SetPropText(group, *items, GetPropLineText(group, *items) + "\\nx"); }, "published Items");

    // IgnoreValue lifts the limit, so a 32nd item is accepted. Turning it back off is refused with
    // the same error and leaves IgnoreValue on.
    group.SetIgnoreValue(true);
    group.Items().Add("one more");
    EXPECT_EQ(group.ButtonCount(), 32);
    EXPECT_THROW(group.SetIgnoreValue(false), EStringListError) << "the items no longer fit a value";
    EXPECT_TRUE(group.IgnoreValue());
}

// The group is 200 x 160, so the row height is (160 - h - 4) / 5. For a caption height h of 13
// that is 143 / 5 = 28 with remainder 3. Half the remainder, 1, goes above the first row: first =
// 13 + 2 + 1 = 16. Each button is 5 from the left and 193 wide.
TEST_F(ButtonGroupTest, SharedRowHeightsAreEqualAndStartJustBelowTheCaption) {
    auto& group = Group<TNuvRadioGroup>("Rows", {"a", "b", "c", "d", "e"}, {10, 10, 210, 170});
    const int h = group.CaptionHeight();
    // Content (1, h + 1, 199, 159); rows share its height less 2, and half of what is left over
    // goes above the first row.
    const int ih = (160 - h - 4) / 5;
    const int first = h + 2 + ((160 - h - 4) % 5) / 2;
    for (int i = 0; i < 5; ++i) {
        const TRect r = group.Buttons()[std::size_t(i)]->BoundsRect();
        EXPECT_EQ(r, TRect::FromSize(1 + 4, first + i * ih, 200 - 2 - 4 - 1, ih)) << i;
        EXPECT_TRUE(group.Buttons()[std::size_t(i)]->Visible());
    }
    EXPECT_GE(first, h);
    EXPECT_LE(first, h + 4);
}

// Two columns on 200 - 2 - 4 = 194 give cw = 97. Five items fill three rows, top to bottom: items
// 0 to 2 take the first column and items 3 and 4 start at x = 5 + 97 - 1 = 101. Every button is 96
// wide. With a fixed ItemHeight the rows start at h + 2 and are not centred.
TEST_F(ButtonGroupTest, ColumnsFillTopToBottomAndFixedHeightsStartAtTheTop) {
    auto& group = Group<TNuvCheckGroup>("Columns", {"a", "b", "c", "d", "e"});
    group.SetColumns(2);
    group.SetItemHeight(20);
    const int h = group.CaptionHeight();
    const int cw = (200 - 2 - 4) / 2;
    const TPoint expected[] = {
        {5, h + 2}, {5, h + 22}, {5, h + 42}, {5 + cw - 1, h + 2}, {5 + cw - 1, h + 22}};
    for (int i = 0; i < 5; ++i) {
        const TRect r = group.Buttons()[std::size_t(i)]->BoundsRect();
        EXPECT_EQ(r.TopLeft(), expected[i]) << i;
        EXPECT_EQ(r.Width(), cw - 1) << i;
        EXPECT_EQ(r.Height(), 20) << i;
    }
    // ItemHeight 0 is taken literally, giving zero-height buttons. Columns are clamped to 1..32.
    group.SetItemHeight(0);
    for (const TNuvButtonControl* b : group.Buttons())
        EXPECT_EQ(b->Height(), 0);
    group.SetColumns(0);
    EXPECT_EQ(group.Columns(), 1);
    group.SetColumns(40);
    EXPECT_EQ(group.Columns(), 32);
}

// Each fixed row takes ItemHeight + 1 pixels: five rows of 19 below the caption. In two columns
// only three rows remain, so the group shrinks to 3 * 19.
TEST_F(ButtonGroupTest, AutoSizeFitsTheRowsOfFixedHeight) {
    auto& group = Group<TNuvRadioGroup>("Sized", {"a", "b", "c", "d", "e"});
    group.SetAutoSize(true);
    group.SetItemHeight(18);
    EXPECT_EQ(group.Height(), group.CaptionHeight() + 5 * 19);
    group.SetColumns(2);
    EXPECT_EQ(group.Height(), group.CaptionHeight() + 3 * 19);
}

// Between BeginUpdate and EndUpdate the click still takes effect, but its change is held back.
// EndUpdate(true) reports one change with index -1 for the whole group; EndUpdate(false) reports
// nothing.
TEST_F(ButtonGroupTest, UpdateBracketHoldsReportsAndEndsWithOneWholeChange) {
    auto& group = Group<TNuvRadioGroup>("Batch", {"a", "b", "c"});
    group.BeginUpdate();
    ClickItem(group, 1);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(Changes.empty());
    group.EndUpdate(true);
    EXPECT_EQ(Changes, (std::vector<TChange>{{&group, -1}}));
    group.BeginUpdate();
    group.EndUpdate(false);
    EXPECT_EQ(Changes.size(), 1u);
}

// Neither clicks nor Space change a read-only group, and nothing is reported. Once the check group
// is writable again, Space toggles the box the earlier click focused, item 1, giving value 2.
TEST_F(ButtonGroupTest, ReadOnlyGroupsKeepTheirValue) {
    auto& radio = Group<TNuvRadioGroup>("Radio", {"a", "b"}, {10, 10, 210, 100});
    auto& check = Group<TNuvCheckGroup>("Check", {"a", "b"}, {220, 10, 420, 100});
    radio.SetItemIndex(0);
    radio.SetReadOnly(true);
    check.SetReadOnly(true);
    ClickItem(radio, 1);
    ClickItem(check, 1);
    Headless.PressKey(VK_SPACE);
    EXPECT_EQ(radio.ItemIndex(), 0);
    EXPECT_EQ(Checks(radio), (std::vector<bool>{true, false}));
    EXPECT_EQ(check.Value(), 0);
    EXPECT_TRUE(Changes.empty());
    check.SetReadOnly(false);
    Headless.PressKey(VK_SPACE);
    EXPECT_EQ(check.Value(), 2);
}

// Disabling the group disables every button, including ones added afterwards. Enabling it enables
// them all again.
TEST_F(ButtonGroupTest, EnablingTheGroupEnablesItsButtons) {
    auto& group = Group<TNuvCheckGroup>("Parts", {"a", "b", "c"});
    group.SetEnabled(false);
    for (const TNuvButtonControl* b : group.Buttons())
        EXPECT_FALSE(b->Enabled());
    group.Items().Add("d");
    EXPECT_FALSE(group.Buttons().back()->Enabled()) << "a new button is enabled like the group";
    group.SetEnabled(true);
    for (const TNuvButtonControl* b : group.Buttons())
        EXPECT_TRUE(b->Enabled());
}

// SetFocus on a group passes the focus to the checked radio button, or to the first check box.
TEST_F(ButtonGroupTest, FocusGoesToTheCheckedRadioOrTheFirstCheckBox) {
    auto& radio = Group<TNuvRadioGroup>("Radio", {"a", "b", "c"}, {10, 10, 210, 120});
    auto& check = Group<TNuvCheckGroup>("Check", {"a", "b"}, {220, 10, 420, 120});
    auto& edit = MakeComponent<TEdit>(*Form);
    edit.SetBounds(10, 300, 100, 20);
    edit.SetParent(Form.get());
    radio.SetItemIndex(1);
    radio.SetFocus();
    EXPECT_TRUE(radio.Buttons()[1]->Focused());
    check.SetFocus();
    EXPECT_TRUE(check.Buttons()[0]->Focused());
    // The focused radio button hands its focus on when it is unchecked in code.
    radio.Buttons()[1]->SetFocus();
    radio.SetItemIndex(2);
    EXPECT_TRUE(radio.Buttons()[2]->Focused());
    EXPECT_TRUE(Changes.empty());
}

// Tabbing backwards out of the checked button reaches the group, which passes the focus on
// instead of handing it straight back.
TEST_F(ButtonGroupTest, BackwardsTabbingPassesTheGroupsBy) {
    auto& before = MakeComponent<TEdit>(*Form);
    before.SetBounds(10, 300, 100, 20);
    before.SetParent(Form.get());
    auto& radio = Group<TNuvRadioGroup>("Radio", {"a", "b"}, {10, 10, 210, 120});
    radio.SetTabStop(true);
    radio.SetItemIndex(1);
    radio.Buttons()[1]->SetFocus();
    // The group itself is a tab stop here. Shift+Tab from its button must pass over the group to
    // the edit, not land on the group and bounce back into the button.
    Headless.PressKey(VK_TAB, ssShift);
    EXPECT_TRUE(before.Focused());
    Headless.PressKey(VK_TAB);
    EXPECT_TRUE(radio.Buttons()[1]->Focused()) << "forwards, the group hands the focus to the checked button";
    EXPECT_TRUE(Changes.empty());
}

// Each group is one tab stop. Tab enters a radio group at its checked button, or at its first
// without choosing it; the arrows then move the focus round the buttons, choosing as they go. A
// check group is entered at its first box; the arrows move the focus and Space toggles. Shift+Tab
// comes back into each group and leaves it the same way.
TEST_F(ButtonGroupTest, GroupsAreTabStopsWithArrowKeysInside) {
    // The controls are created in the order before, radio, check, after, and the tab path checked
    // below follows that order.
    auto edit = [this](int top) -> TEdit& {
        auto& e = MakeComponent<TEdit>(*Form);
        e.SetBounds(10, top, 100, 20);
        e.SetParent(Form.get());
        return e;
    };
    TEdit& before = edit(340);
    auto& radio = Group<TNuvRadioGroup>("Radio", {"a", "b", "c"}, {10, 10, 210, 120});
    auto& check = Group<TNuvCheckGroup>("Check", {"a", "b", "c"}, {220, 10, 420, 120});
    TEdit& after = edit(370);
    radio.SetTabStop(true);
    check.SetTabStop(true);
    before.SetFocus();
    // Returns the index of the focused button in g, or -1 if none has the focus.
    const auto focusedItem = [](const TNuvCustomButtonGroup& g) {
        for (int i = 0; i < g.ButtonCount(); ++i)
            if (g.Buttons()[std::size_t(i)]->Focused()) return i;
        return -1;
    };

    Headless.PressKey(VK_TAB);
    EXPECT_EQ(focusedItem(radio), 0);
    EXPECT_EQ(radio.FocusedIndex(), 0);
    // FocusedIndex is also published, so it can be read as text.
    EXPECT_EQ(GetPropText(radio, *GetPropInfo(radio, "FocusedIndex")), "0") << "scripts read it";
    EXPECT_EQ(check.FocusedIndex(), -1);
    EXPECT_EQ(radio.ItemIndex(), -1) << "entering chooses nothing";
    EXPECT_TRUE(Changes.empty());
    struct TStep {
        int Key;
        int Focused;   // the radio button with the focus afterwards
        int ItemIndex; // and the group's choice
    };
    // Down and Right move forward, Up and Left move back, and the moves wrap: Down from 2 reaches
    // 0, and Up from 0 reaches 2. Each move also chooses the item and reports it.
    const TStep radioSteps[] = {{VK_DOWN, 1, 1}, {VK_RIGHT, 2, 2}, {VK_DOWN, 0, 0}, {VK_UP, 2, 2}, {VK_LEFT, 1, 1}};
    for (const TStep& step : radioSteps) {
        Headless.PressKey(step.Key);
        EXPECT_EQ(focusedItem(radio), step.Focused) << "key " << step.Key;
        EXPECT_EQ(radio.ItemIndex(), step.ItemIndex) << "key " << step.Key;
    }
    EXPECT_EQ(Changes, (std::vector<TChange>{{&radio, 1}, {&radio, 2}, {&radio, 0}, {&radio, 2}, {&radio, 1}}));
    Changes.clear();

    // One Tab leaves the whole radio group and enters the check group at its first box.
    Headless.PressKey(VK_TAB);
    EXPECT_EQ(focusedItem(check), 0) << "one tab stop per group";
    Headless.PressKey(VK_DOWN);
    EXPECT_EQ(focusedItem(check), 1);
    Headless.PressKey(VK_SPACE);
    EXPECT_EQ(check.Value(), 2);
    EXPECT_EQ(Changes, (std::vector<TChange>{{&check, 1}}));
    // From box 1, two Ups reach 0 and then wrap to 2; moving does not toggle.
    Headless.PressKey(VK_UP);
    Headless.PressKey(VK_UP);
    EXPECT_EQ(focusedItem(check), 2) << "round the end";
    EXPECT_EQ(check.Value(), 2) << "moving toggles nothing";
    Headless.PressKey(VK_TAB);
    EXPECT_TRUE(after.Focused());

    Headless.PressKey(VK_TAB, ssShift);
    EXPECT_EQ(focusedItem(check), 0) << "backwards into the check group";
    Headless.PressKey(VK_TAB, ssShift);
    EXPECT_EQ(focusedItem(radio), 1) << "backwards into the radio group, at its choice";
    Headless.PressKey(VK_TAB, ssShift);
    EXPECT_TRUE(before.Focused());
    // Since Changes was cleared, only the Space toggle on box 1 remains.
    EXPECT_EQ(Changes.size(), 1u);
}

// Deleting the focused button's item frees that button; the group takes the focus and re-enters at
// its first button.
TEST_F(ButtonGroupTest, FreeingTheFocusedButtonGivesTheFocusToTheGroup) {
    auto& check = Group<TNuvCheckGroup>("Check", {"a", "b", "c"});
    check.Buttons()[2]->SetFocus();
    check.Items().Delete(2);
    EXPECT_EQ(check.ButtonCount(), 2);
    EXPECT_TRUE(check.Buttons()[0]->Focused()) << "the group took it and entered at its first button";
}

// The buttons raise the group's mouse and key events, with the button itself as the sender.
TEST_F(ButtonGroupTest, ButtonsRaiseTheGroupsKeyAndMouseEvents) {
    auto& group = Group<TNuvRadioGroup>("Radio", {"a", "b"});
    std::vector<std::string> log;
    group.OnMouseDown = [&](TObject* s, TMouseButton, TShiftState, int, int) {
        log.push_back(s == group.Buttons()[1] ? "down b" : "down ?");
    };
    group.OnMouseUp = [&](TObject* s, TMouseButton, TShiftState, int, int) {
        log.push_back(s == group.Buttons()[1] ? "up b" : "up ?");
    };
    group.OnKeyDown = [&](TObject* s, int& key, TShiftState) {
        if (key == 'X') log.push_back(s == group.Buttons()[1] ? "key b" : "key ?");
    };
    ClickItem(group, 1);
    Headless.PressKey('X');
    EXPECT_EQ(log, (std::vector<std::string>{"down b", "up b", "key b"}));
}

// The group is read-only, so Space does nothing but call the handler, which frees the group.
// std::exchange clears the pointer before the delete. The pump after the key lets any pending work
// run against the freed group, and the form must no longer find it by name.
TEST_F(ButtonGroupTest, AGroupKeyHandlerMayFreeTheGroup) {
    auto* group = &Group<TNuvCheckGroup>("Check", {"a", "b"});
    group->SetReadOnly(true);
    group->Buttons()[0]->SetFocus();
    int calls = 0;
    group->OnKeyDown = [&](TObject*, int&, TShiftState) {
        ++calls;
        delete std::exchange(group, nullptr);
    };
    Headless.PressKey(VK_SPACE);
    Headless.Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Form->FindComponent("Check"), nullptr);
}

// The group's glyph size, flat glyphs and theme mode reach every button, and the buttons keep the
// centre-left alignment.
TEST_F(ButtonGroupTest, SettingsAndThemeModeReachTheButtons) {
    auto& group = Group<TNuvCheckGroup>("Parts", {"a", "b"});
    group.SetGlyphSize(17);
    group.SetFlatGlyphs(true);
    group.SetThemeMode(ttmNative);
    Headless.Pump();
    for (const TNuvButtonControl* b : group.Buttons()) {
        EXPECT_EQ(b->GlyphSize(), 17);
        EXPECT_TRUE(b->Flat());
        EXPECT_EQ(b->ThemeMode(), ttmNative);
        EXPECT_EQ(b->Alignment().Alignment(), agCenterLeft);
    }
}

// The published names a script or a form file sets, with their defaults.
TEST_F(ButtonGroupTest, GroupsPublishTheirPropertiesWithTheirDefaults) {
    // PropHasText compares each property's text with its default. GlyphTransparent is the one
    // default that differs between radio and check. ItemIndex exists only on the radio group and
    // Value only on the check group, as the two checks after the loop confirm.
    auto& radio = Group<TNuvRadioGroup>("Radio", {});
    auto& check = Group<TNuvCheckGroup>("Check", {});
    struct TCase {
        TObject* Group;
        const char* Name;
        const char* Default;
    };
    const TCase cases[] = {
        {&radio, "Alignment", "gcaTopLeft"},
        {&radio, "CaptionOffset", "8"},
        {&radio, "CaptionParentFont", "True"},
        {&radio, "Columns", "1"},
        {&radio, "FlatGlyphs", "False"},
        {&radio, "FocusStyle", "fcText"},
        {&radio, "FocusColor", "$808080"},
        {&radio, "UseFocusColor", "False"},
        {&radio, "GlyphImageIndex", "0"},
        {&radio, "GlyphListIndex", "0"},
        {&radio, "GlyphFlat", "False"},
        {&radio, "GlyphSize", "13"},
        {&radio, "GlyphTransparent", "True"},
        {&check, "GlyphTransparent", "False"},
        {&radio, "GlyphTransparentColor", "$008080"},
        {&radio, "HelpContextBtn", "ciDefault"},
        {&radio, "Items", ""},
        {&radio, "ItemHeight", "-1"},
        {&radio, "ItemOffset", "4"},
        {&radio, "MultiLine", "True"},
        {&radio, "ParentColor", "True"},
        {&radio, "ReadOnly", "False"},
        {&radio, "ShowAccelChar", "True"},
        {&radio, "TabStop", "False"},
        {&radio, "Transparent", "False"},
        {&radio, "UseBitmap", "False"},
        {&radio, "AutoSize", "False"},
        {&radio, "CtlXPCaptionColor", "True"},
        {&radio, "ParentBackground", "True"},
        {&radio, "ThemeGlobalMode", "False"},
        {&radio, "BtnAlignment.Alignment", "agCenterLeft"},
        {&radio, "Bevel.Mode", "bmWindows"},
        {&radio, "CaptionFont3D.Style", "tdNone"},
        {&radio, "Font3D.Style", "tdNone"},
        {&radio, "ItemIndex", "-1"},
        {&check, "GlyphNumber", "3"},
        {&check, "Value", "0"},
        {&check, "IgnoreValue", "False"},
    };
    for (const TCase& c : cases) {
        const TPropInfo* p = GetPropInfo(*c.Group, c.Name);
        ASSERT_NE(p, nullptr) << c.Name;
        EXPECT_TRUE(PropHasText(*c.Group, *p, c.Default)) << c.Name << " is " << GetPropText(*c.Group, *p);
    }
    EXPECT_EQ(GetPropInfo(check, "ItemIndex"), nullptr);
    EXPECT_EQ(GetPropInfo(radio, "Value"), nullptr);
    // Set by name, they take effect as set in code.
    SetPropText(check, *GetPropInfo(check, "Items"), "a\\nb\\nc");
    // "a\\nb\\nc" sets three items, and Value 6 = 4 + 2 checks items 1 and 2, without reporting a
    // change.
    SetPropText(check, *GetPropInfo(check, "Value"), "6");
    EXPECT_EQ(Checks(check), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(Changes.empty());
}

// Activating a colour scheme rebuilds each button from the group's own settings. The caption and
// glyph size set on the button directly revert to "a" and 13, while the checks are kept and
// nothing is reported. The last line activates Blue and must succeed.
TEST_F(ButtonGroupTest, ThemeChangeRebuildsTheButtonsFromTheGroup) {
    auto& group = Group<TNuvRadioGroup>("Modes", {"a", "b"});
    group.SetItemIndex(1);
    TNuvButtonControl& b = *group.Buttons()[0];
    b.SetCaption("changed behind the group's back");
    b.SetGlyphSize(30);
    ASSERT_TRUE(NuvThemeServices().ActivateColorScheme("Metallic"));
    Headless.Pump();
    EXPECT_EQ(b.Caption(), "a");
    EXPECT_EQ(b.GlyphSize(), 13);
    EXPECT_EQ(Checks(group), (std::vector<bool>{false, true}));
    EXPECT_TRUE(Changes.empty());
    ASSERT_TRUE(NuvThemeServices().ActivateColorScheme("Blue"));
}

TEST_F(ButtonGroupTest, ScriptPicksAGroupItemWithTheUsersClick) {
    auto& group = Group<TNuvRadioGroup>("Choices", {});
    TScriptRunner runner(Headless);
    // Within a script line "\\n" separates items. select clicks an item the way the user would, so
    // both picks are reported as changes.
    TScriptResult result = runner.Run("set Choices Items ttmNone\\nttmPlatform\\nttmNative\n"
                                      "select Choices 2\n"
                                      "expect Choices ItemIndex 2\n"
                                      "select Choices 0\n"
                                      "expect Choices ItemIndex 0\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Changes, (std::vector<TChange>{{&group, 2}, {&group, 0}}));
    // An out-of-range select fails with the line number and the group's item count in the message.
    result = runner.Run("select Choices 3\n");
    EXPECT_EQ(result.Message, "line 1: Choices has no item 3 (it has 3)");
}

} // namespace
