// The button bar's items under the mouse: clicks and their veto, dragging items to another place
// or section (and the releases that must not move anything), renaming in place.

#include "controls/containers/ButtonBarFixture.h"

#include "controls/edits/NuvEdit.h"
#include "platform/forms/HintWindow.h"
#include "platform/widgets/StdCtrls.h"

namespace {

TEST_F(ButtonBarTest, AClickRaisesTheItemsEventsUnlessVetoed) {
    std::vector<std::string> events;
    Bar->Sections(0).Items(2).OnClick = [&](TObject*) { events.push_back("item click"); };
    Bar->OnItemClick = [&](TObject*, int s, int j) {
        events.push_back("bar click " + std::to_string(s) + "," + std::to_string(j));
    };
    bool allow = true;
    Bar->OnBeforeItemClick = [&](TObject*, int, int, bool& a) { a = allow; };
    Headless.Click(*Bar, ItemCentre(2));
    EXPECT_EQ(events, (std::vector<std::string>{"item click", "bar click 0,2"}));
    EXPECT_EQ(Bar->SelectedItem(), -1);

    events.clear();
    allow = false;
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(2)));
    EXPECT_EQ(Bar->SelectedItem(), -1);
    Headless.MouseUp(Bar->ClientToScreen(ItemCentre(2)));
    EXPECT_TRUE(events.empty());

    // A disabled item is never pressed.
    allow = true;
    Bar->Sections(0).Items(2).SetEnabled(false);
    Headless.Click(*Bar, ItemCentre(2));
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonBarTest, AClickHandlerMayFreeTheBar) {
    Bar->OnItemClick = [&](TObject*, int, int) {
        TNuvButtonBar*& bar = Bar; // the handler goes with the bar
        bar->Free();
        bar = nullptr;
    };
    Headless.Click(Bar->ClientToScreen(ItemCentre(3)));
    EXPECT_EQ(Bar, nullptr);
}

TEST_F(ButtonBarTest, DraggingAnItemMovesItWhereTheMarkerShows) {
    const TPoint from = ItemCentre(1);
    Headless.MouseMove(*Bar, from);
    Headless.MouseDown(Bar->ClientToScreen(from));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(3)));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(4)));
    EXPECT_EQ(Bar->OldBarPos(), 4);
    EXPECT_EQ(Bar->Cursor(), crDrag);
    Headless.MouseUp(Bar->ClientToScreen(ItemCentre(4)));
    EXPECT_EQ(Items(), "Item1,Item3,Item4,Item2,Item5,Item6,Item7");
    EXPECT_EQ(Bar->OldBarPos(), -1);
    EXPECT_EQ(Bar->Cursor(), crDefault);

    // Below the last item (which ends at 441): to the end.
    Headless.MouseMove(*Bar, ItemCentre(0));
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(0)));
    Headless.MouseMove(Bar->ClientToScreen({75, 450}));
    EXPECT_EQ(Bar->OldBarPos(), 7);
    Headless.MouseUp(Bar->ClientToScreen({75, 450}));
    EXPECT_EQ(Items(), "Item3,Item4,Item2,Item5,Item6,Item7,Item1");
}

TEST_F(ButtonBarTest, TheDropMarkerIsALineAtTheItemsTop) {
    Headless.MouseMove(*Bar, ItemCentre(1));
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(1)));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(5)));
    ASSERT_EQ(Bar->OldBarPos(), 5);
    const int y = 21 + 60 * 5;
    EXPECT_EQ(PixelAt(*Bar, {75, y}), ColorToRGB(clBlack));
    EXPECT_EQ(PixelAt(*Bar, {24, y}), ColorToRGB(clBlack));
    EXPECT_EQ(PixelAt(*Bar, {23, y}), ColorToRGB(clAppWorkSpace));
    EXPECT_EQ(PixelAt(*Bar, {25, y - 3}), ColorToRGB(clBlack)); // the left triangle
    Headless.MouseUp(Bar->ClientToScreen(ItemCentre(5)));
}

// A release moves an item only after a real drag that ends where the item would move.
TEST_F(ButtonBarTest, ReleasesThatAreNoDropMoveNothing) {
    const std::string designed = Items();
    struct Case {
        const char* Name;
        TPoint Press;
        std::vector<TPoint> Moves; // the last one is where the button comes up
    } cases[] = {
        // Across the border into the next item, but less than the drag distance.
        {"below threshold", {75, 139}, {{75, 144}}},
        // A real drag that ends outside the item area (over the open section's own button,
        // outside the bar).
        {"onto its section button", ItemCentre(1), {ItemCentre(3), {75, 10}}},
        {"outside the bar", ItemCentre(1), {ItemCentre(3), {W + 40, 200}}},
        // Dropped back onto itself, or just below itself.
        {"onto itself", {75, 85}, {{75, 130}}},
        {"just below itself", ItemCentre(1), {ItemCentre(2)}},
    };
    for (const Case& c : cases) {
        Headless.MouseMove(*Bar, c.Press);
        Headless.MouseDown(Bar->ClientToScreen(c.Press));
        for (const TPoint& p : c.Moves) Headless.MouseMove(Bar->ClientToScreen(p));
        if (std::string(c.Name) == "onto itself") {
            EXPECT_EQ(Bar->Cursor(), crNoDrop);
            EXPECT_EQ(Bar->OldBarPos(), -1);
        }
        Headless.MouseUp(Bar->ClientToScreen(c.Moves.back()));
        EXPECT_EQ(Items(), designed) << c.Name;
        EXPECT_EQ(Bar->Open(), 0) << c.Name;
    }
}

TEST_F(ButtonBarTest, ReadOnlyRefusesDrops) {
    const std::string designed = Items();
    Bar->Sections(0).SetReadOnly(true);
    Headless.MouseMove(*Bar, ItemCentre(1));
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(1)));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(4)));
    EXPECT_EQ(Bar->Cursor(), crNoDrop);
    EXPECT_EQ(Bar->OldBarPos(), -1);
    Headless.MouseUp(Bar->ClientToScreen(ItemCentre(4)));
    EXPECT_EQ(Items(), designed);

    Bar->Sections(0).SetReadOnly(false);
    Bar->SetReadOnly(true);
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(1)));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(4)));
    Headless.MouseUp(Bar->ClientToScreen(ItemCentre(4)));
    EXPECT_EQ(Items(), designed);
}

TEST_F(ButtonBarTest, AnItemDraggedOntoAnotherSectionMovesThere) {
    Bar->SetSoftScroll(false);
    Bar->AddNamedItemToSection(2, "Other");
    Headless.MouseMove(*Bar, ItemCentre(1));
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(1)));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(3)));
    // Held over the button of section 2 (at the bottom, 479..499) opens it.
    Headless.MouseMove(Bar->ClientToScreen({75, 489}));
    ASSERT_EQ(Bar->Open(), 2);
    // Sections 0 to 2 are at the top now: the item area starts at 61.
    Headless.MouseMove(Bar->ClientToScreen({75, 100}));
    Headless.MouseMove(Bar->ClientToScreen({75, 91}));
    EXPECT_EQ(Bar->OldBarPos(), 0);
    Headless.MouseUp(Bar->ClientToScreen({75, 91}));
    EXPECT_EQ(Items(), "Item2,Other");
    EXPECT_EQ(Bar->Sections(0).ItemCount(), 6);
    EXPECT_EQ(Bar->Sections(0).Items(1).Caption(), "Item3");
}

TEST_F(ButtonBarTest, RenamingInPlaceStoresOnEnterOnly) {
    Bar->SetSelectedItem(2);
    Bar->RenItem();
    TNuvEdit* edit = Bar->EditBox();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), "Item3");
    EXPECT_TRUE(edit->Focused());
    const TRect caption = Bar->Sections(0).Items(2).TextRect();
    EXPECT_EQ(edit->Left(), caption.Left);
    EXPECT_EQ(edit->Top(), caption.Top);
    EXPECT_GE(edit->Height(), 20);
    Headless.TypeText("Renamed");
    Headless.PressKey(VK_RETURN);
    EXPECT_EQ(Bar->EditBox(), nullptr);
    EXPECT_EQ(Bar->Sections(0).Items(2).Caption(), "Renamed");

    // Escape, or a press on the bar, closes the box without storing.
    Bar->RenSection(1);
    ASSERT_NE(Bar->EditBox(), nullptr);
    EXPECT_EQ(Bar->EditBox()->BoundsRect(), Bar->Sections(1).DisplayRect());
    Headless.TypeText("Gone");
    Headless.PressKey(VK_ESCAPE);
    EXPECT_EQ(Bar->EditBox(), nullptr);
    EXPECT_EQ(Bar->Sections(1).Caption(), "Section2");
    Bar->RenItemAt(0);
    Headless.TypeText("Gone");
    Headless.Click(*Bar, ItemCentre(4));
    EXPECT_EQ(Bar->EditBox(), nullptr);
    EXPECT_EQ(Bar->Sections(0).Items(0).Caption(), "Item1");

    // An item that goes while the box shows closes the box.
    Bar->RenItemAt(1);
    Bar->Sections(0).DeleteItem(1);
    EXPECT_EQ(Bar->EditBox(), nullptr);
    Headless.PressKey(VK_RETURN);
    EXPECT_EQ(Items(), "Item1,Renamed,Item4,Item5,Item6,Item7");

    Bar->SetSelectedItem(0);
    Bar->RenItemTo("Direct");
    Bar->RenSectionTo("Top");
    EXPECT_EQ(Bar->Sections(0).Items(0).Caption(), "Direct");
    EXPECT_EQ(Bar->Sections(0).Caption(), "Top");
}

TEST_F(ButtonBarTest, RenamingAnItemOutOfViewScrollsItIn) {
    Bar->SetHeight(300); // the area ends at 179
    Headless.Pump();
    Bar->RenItemAt(5); // 21 + 300 .. 381
    ASSERT_NE(Bar->EditBox(), nullptr);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 381 - 179);
    EXPECT_EQ(Bar->Sections(0).Items(5).DisplayRect().Bottom, 179);
    Headless.PressKey(VK_ESCAPE);
}

TEST_F(ButtonBarTest, AddingAndDeletingKeepsMarksInRange) {
    EXPECT_EQ(Bar->AddItem(), 7);
    EXPECT_EQ(Bar->Sections(0).Items(7).Caption(), "Item8");
    EXPECT_EQ(Bar->AddSection(), 7);
    EXPECT_EQ(Bar->Sections(7).Caption(), "Section8");
    Bar->SetSelectedItem(7);
    Bar->DelItem();
    EXPECT_EQ(Bar->SelectedItem(), -1);
    EXPECT_EQ(Bar->Sections(0).ItemCount(), 7);
    Bar->SetSoftScroll(false);
    Bar->SetOpen(7);
    Bar->DelSection();
    EXPECT_EQ(Bar->SectionCount(), 7);
    EXPECT_EQ(Bar->Open(), 6);
    Bar->RemoveSection(99);
    Bar->RemoveSection(0);
    EXPECT_EQ(Bar->Open(), 5);
    Bar->ClearSections();
    EXPECT_EQ(Bar->AddItem(), -1);
    Paint(); // nothing but the background
    EXPECT_EQ(PixelAt(*Bar, {75, 10}), ColorToRGB(clAppWorkSpace));
    Headless.Click(*Bar, TPoint{75, 10});
}

TEST_F(ButtonBarTest, AnItemsHintShowsAfterThePauseAndHidesAfterTheHidePause) {
    Bar->Sections(0).SetShowHint(true);
    Bar->Sections(0).Items(1).SetHint("Opens it");
    Headless.MouseMove(*Bar, ItemCentre(1));
    Headless.AdvanceTime(49);
    EXPECT_EQ(Bar->ItemHintWindow(), nullptr);
    Headless.AdvanceTime(1);
    THintWindow* hint = Bar->ItemHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Caption(), "Opens it");
    EXPECT_EQ(hint->Top(), Bar->ClientToScreen(ItemCentre(1)).Y + 20);
    Headless.AdvanceTime(2499);
    EXPECT_NE(Bar->ItemHintWindow(), nullptr);
    Headless.AdvanceTime(1);
    EXPECT_EQ(Bar->ItemHintWindow(), nullptr);

    // Another item (without a hint) or another section shows none; leaving stops a pending one.
    Headless.MouseMove(*Bar, ItemCentre(2));
    Headless.AdvanceTime(100);
    EXPECT_EQ(Bar->ItemHintWindow(), nullptr);
    Headless.MouseMove(*Bar, ItemCentre(1));
    Headless.MouseMove(Bar->ClientToScreen({W + 50, 100}));
    Headless.AdvanceTime(100);
    EXPECT_EQ(Bar->ItemHintWindow(), nullptr);
    Bar->Sections(0).SetShowHint(false);
    Headless.MouseMove(*Bar, ItemCentre(1));
    Headless.AdvanceTime(100);
    EXPECT_EQ(Bar->ItemHintWindow(), nullptr);
}

TEST_F(ButtonBarTest, TheToolkitsDragsNameTheSectionAndItemUnderThePointer) {
    auto& source = MakeComponent<TButton>(*Form);
    source.SetParent(Form.get());
    source.SetBounds(250, 100, 80, 24);
    source.SetDragMode(dmAutomatic);
    Headless.Pump();
    std::vector<std::string> seen;
    Bar->OnDragOver = [&](TObject*, TObject* src, int, int, TDragState, bool& accept, int section, int item) {
        accept = src == &source && item >= 0;
        seen.push_back("over " + std::to_string(section) + "," + std::to_string(item));
    };
    Bar->OnDragDrop = [&](TObject*, TObject*, int, int, int section, int item) {
        seen.push_back("drop " + std::to_string(section) + "," + std::to_string(item));
    };
    Headless.MouseMove(source);
    Headless.MouseDown(source.ClientToScreen({40, 12}));
    Headless.MouseMove(Bar->ClientToScreen({75, 470}));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(3)));
    Headless.MouseUp(Bar->ClientToScreen(ItemCentre(3)));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "drop 0,3");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "over 1,-1"), seen.end());
    EXPECT_EQ(Items(), "Item1,Item2,Item3,Item4,Item5,Item6,Item7");
}

} // namespace

namespace {

// Every handler the mouse reaches may free the bar, or remove the section it names.
TEST_F(ButtonBarTest, MouseHandlersMayFreeTheBar) {
    const auto freeBar = [this] {
        Bar->Free();
        Bar = nullptr;
    };
    const TPoint sectionButton{W / 2, 579 - 10};
    const std::vector<std::function<void()>> cases{
        [&] { Bar->OnBeforeSectionChange = [&](TObject*, int, int, bool&) { freeBar(); }; },
        [&] { Bar->OnSectionChange = [&](TObject*, int, int) { freeBar(); }; },
        [&] { Bar->OnBeforeItemClick = [&](TObject*, int, int, bool&) { freeBar(); }; },
        [&] { Bar->OnMouseEnterItem = [&](TObject*, int) { freeBar(); }; },
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        if (!Bar) {
            Bar = &MakeComponent<TNuvButtonBar>(*Form);
            Bar->SetBounds(0, 0, W, 579);
            Bar->SetParent(Form.get());
            for (int i = 0; i < 7; ++i) Bar->AddSection();
            for (int j = 0; j < 7; ++j) Bar->AddNamedItemToSection(0, "Item");
            Headless.Pump();
        }
        cases[k]();
        const TPoint at = k < 2 ? sectionButton : ItemCentre(2);
        Headless.MouseMove(Bar->ClientToScreen(at));
        if (Bar) Headless.MouseDown(Bar->ClientToScreen(at));
        Headless.Pump();
        EXPECT_EQ(Bar, nullptr) << k;
        Headless.MouseUp(Form->ClientToScreen(at));
    }

    // A veto handler that removes the section asked for leaves the open one open.
    Bar = &MakeComponent<TNuvButtonBar>(*Form);
    for (int i = 0; i < 3; ++i) Bar->AddSection();
    Bar->OnBeforeSectionChange = [&](TObject*, int, int wanted, bool&) { Bar->RemoveSection(wanted); };
    Bar->SetOpen(2);
    EXPECT_EQ(Bar->SectionCount(), 2);
    EXPECT_EQ(Bar->Open(), 0);
}

// Opening a section by moving onto its button with the button held runs the section events in
// the middle of a mouse move; their handlers may remove that section or free the bar.
TEST_F(ButtonBarTest, SectionHandlersReachedByAHeldMoveMayRemoveTheSectionOrFreeTheBar) {
    Bar->SetSoftScroll(false);
    const TPoint lastButton{W / 2, 579 - 10};
    Bar->Sections(6).SetShowHint(true);
    Bar->OnSectionChanged = [&](TObject*, int current, int) { Bar->RemoveSection(current); };
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(1)));
    Headless.MouseMove(Bar->ClientToScreen(lastButton));
    Headless.MouseUp(Bar->ClientToScreen(lastButton));
    EXPECT_EQ(Bar->SectionCount(), 6);
    EXPECT_EQ(Bar->Open(), 5);

    Bar->OnSectionChanged = [&](TObject*, int, int) {
        TNuvButtonBar*& bar = Bar; // the handler goes with the bar
        bar->Free();
        bar = nullptr;
    };
    Headless.MouseDown(Bar->ClientToScreen({W / 2, 400})); // the open section's empty area
    Headless.MouseMove(Bar->ClientToScreen({W / 2, 10}));
    EXPECT_EQ(Bar, nullptr);
}

} // namespace

namespace {

// Items that go or move while an item is dragged leave the drop to the dragged item itself.
TEST_F(ButtonBarTest, TheDraggedItemStaysTheOneDroppedWhenOthersGo) {
    Bar->SetSoftScroll(false);
    Bar->AddNamedItemToSection(2, "Other");
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(1)));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(3)));
    Headless.MouseMove(Bar->ClientToScreen({75, 489})); // opens section 2
    ASSERT_EQ(Bar->Open(), 2);
    Bar->Sections(0).DeleteItem(0);
    Bar->Sections(0).MoveItem(0, 3); // the dragged Item2 is fourth now
    Headless.MouseMove(Bar->ClientToScreen({75, 100}));
    Headless.MouseUp(Bar->ClientToScreen({75, 100}));
    EXPECT_EQ(Items(), "Item2,Other");
    Bar->SetOpen(0);
    EXPECT_EQ(Items(), "Item3,Item4,Item5,Item6,Item7");

    // The dragged item itself going ends the drag.
    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(1)));
    Headless.MouseMove(Bar->ClientToScreen(ItemCentre(3)));
    Bar->Sections(0).DeleteItem(1);
    Headless.MouseUp(Bar->ClientToScreen(ItemCentre(3)));
    EXPECT_EQ(Items(), "Item3,Item5,Item6,Item7");
}

} // namespace
