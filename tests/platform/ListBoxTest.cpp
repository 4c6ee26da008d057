/*
 * Exercises TListBox on a shown headless form: scrolling a hundred thousand items, item geometry
 * with fixed, variable and column layouts, index errors, selection modes, double-clicks and
 * type-ahead, the LB_ list messages, sorting, painting, published properties, integral height, the
 * script "select" command and handlers that free the list. The ListBoxes fixture creates an
 * owner-drawn list with fixed rows of 16, counts OnClick calls in Clicks and records each drawn
 * index in Painted. Fill adds items inside one update and pumps, and Repainted clears Painted,
 * invalidates and pumps, so it returns exactly the rows the next paint draws. ClickItem works in
 * list client coordinates, and SelectedItems returns indices in ascending order.
 */
#include "WindowTestSupport.h"

#include "platform/widgets/ListBox.h"
#include "platform/script/ScriptRunner.h"

#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

// A list box of 200 x 164 at (10, 10) on a form: its sunken edge leaves 196 x 160, and the
// vertical bar, when it shows, 179 x 160. Owner-drawn fixed rows of 16: ten to a page.
class ListBoxes : public HeadlessTest {
protected:
    ListBoxes() {
        // Form is created by its member initializer, which runs before this body, so the list can
        // be made and parented on it here.
        List = &MakeComponent<TListBox>(*Form);
        List->SetName("List");
        List->SetParent(Form.get());
        List->SetBounds(10, 10, 200, 164);
        // Owner drawing sends every painted row through OnDrawItem, which is how Painted learns
        // what was drawn.
        List->SetStyle(lbOwnerDrawFixed);
        List->SetItemHeight(16);
        List->OnClick = [this](TObject*) { ++Clicks; };
        List->OnDrawItem = [this](TWinControl*, int index, TRect, TOwnerDrawState) { Painted.insert(index); };
    }
    void Fill(int count) {
        // The adds are batched between BeginUpdate and EndUpdate; the pump then handles what the
        // change queued.
        List->Items().BeginUpdate();
        for (int i = 0; i < count; ++i)
            List->Items().Add("Item " + std::to_string(i));
        List->Items().EndUpdate();
        Headless.Pump();
    }
    // What the next paint draws.
    std::set<int> Repainted() {
        Painted.clear();
        List->Invalidate();
        Headless.Pump();
        return Painted;
    }
    // Both ends are included; a from greater than to gives an empty set.
    static std::set<int> Range(int from, int to) {
        std::set<int> s;
        for (int i = from; i <= to; ++i)
            s.insert(i);
        return s;
    }
    void ClickItem(int index, TShiftState shift = 0) {
        // Clicks 5 pixels inside the item's top-left corner, so the item must be in view for the
        // click to land on it.
        const TRect r = List->ItemRect(index);
        Headless.Click(*List, TPoint{r.Left + 5, r.Top + 5}, mbLeft, shift);
    }
    std::vector<int> SelectedItems() const {
        std::vector<int> s;
        for (int i = 0; i < List->Count(); ++i)
            if (List->Selected(i)) s.push_back(i);
        return s;
    }
    std::unique_ptr<TForm> Form = ShowForm(Headless, TRect::FromSize(100, 100, 400, 300));
    TListBox* List = nullptr;
    int Clicks = 0;
    std::set<int> Painted;
};

} // namespace

TEST_F(ListBoxes, AHundredThousandItemsScrollByKeyboardAndWheelPaintingOnlyWhatShows) {
    Fill(100000);
    // With 100000 rows the vertical bar shows, leaving 179 x 160, which is ten rows of 16 per
    // page.
    EXPECT_EQ(List->ClientRect(), TRect(0, 0, 179, 160));
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(List->Handle(), SB_VERT, info);
    // The range runs from 0 to Count - 1, and the page is ten items.
    EXPECT_EQ(info.nMax, 99999);
    EXPECT_EQ(info.nPage, 10u);
    List->SetFocus();
    Headless.PressKey(VK_NEXT); // to the last item of the page
    EXPECT_EQ(List->ItemIndex(), 9);
    EXPECT_EQ(List->TopIndex(), 0);
    Headless.PressKey(VK_NEXT); // and a page on: item 18 at the bottom
    EXPECT_EQ(List->ItemIndex(), 18);
    EXPECT_EQ(List->TopIndex(), 9);
    // Only the ten rows in view, 9 to 18, are drawn, not the hundred thousand.
    EXPECT_EQ(Repainted(), Range(9, 18));
    Headless.PressKey(VK_END);
    EXPECT_EQ(List->ItemIndex(), 99999);
    // END puts the last item at the bottom of a full page, so 100000 - 10 = 99990 is on top.
    EXPECT_EQ(List->TopIndex(), 99990);
    EXPECT_EQ(GetScrollPos(List->Handle(), SB_VERT), 99990);
    EXPECT_EQ(Repainted(), Range(99990, 99999));
    Headless.PressKey(VK_PRIOR); // to the top of the page
    EXPECT_EQ(List->ItemIndex(), 99990);
    Headless.PressKey(VK_HOME);
    EXPECT_EQ(List->TopIndex(), 0);
    Headless.Wheel(*List, -WHEEL_DELTA); // three lines
    // One notch scrolls three rows: the negative delta moves the top down from 0 to 3.
    EXPECT_EQ(List->TopIndex(), 3);
    EXPECT_EQ(List->ItemIndex(), 0) << "the wheel scrolls, it does not select";
    EXPECT_EQ(Repainted(), Range(3, 12));
    // 200000 is past the end, so the top is held at the last full page.
    List->SetTopIndex(200000);
    EXPECT_EQ(List->TopIndex(), 99990) << "the last page stays full";
    // The thumb dragged from the top to the bottom: positions past 16 bits arrive whole.
    List->SetTopIndex(0);
    Headless.Pump();
    const TRect thumb = WindowSystem().ScrollBarLayout(List->Handle(), SB_VERT).Part(sbpThumb);
    const TPoint origin = WindowSystem().GetWindowRect(List->Handle()).TopLeft();
    // The grab point is 4 pixels inside the thumb, in screen coordinates from the window's
    // top-left.
    const TPoint grab{origin.X + thumb.Left + 4, origin.Y + thumb.Top + 4};
    Headless.MouseMove(grab);
    Headless.MouseDown(grab);
    // The thumb (8, the minimum) travels 126 - 8 = 118 pixels for positions 0 to 99990: 63 of
    // them are 63 * 99990 / 118 = 53384.49, rounded.
    Headless.MouseMove({grab.X, grab.Y + 63});
    EXPECT_EQ(List->TopIndex(), 53384);
    // 150 pixels is past the 118 the thumb can travel, so the drag stops at the last page.
    Headless.MouseMove({grab.X, grab.Y + 150});
    Headless.MouseUp({grab.X, grab.Y + 150});
    EXPECT_EQ(List->TopIndex(), 99990);
    EXPECT_EQ(GetScrollPos(List->Handle(), SB_VERT), 99990);
}

TEST_F(ListBoxes, ItemRectAndItemAtPosFollowTheTopIndex) {
    Fill(50);
    List->SetTopIndex(3);
    // With top index 3, item i sits at 16 * (i - 3): item 5 at 32, item 0 at -48, and item 50, one
    // past the last, at 752.
    EXPECT_EQ(List->ItemRect(3), TRect(0, 0, 179, 16));
    EXPECT_EQ(List->ItemRect(5), TRect(0, 32, 179, 48));
    EXPECT_EQ(List->ItemRect(0), TRect(0, -48, 179, -32));
    EXPECT_EQ(List->ItemRect(50), TRect(0, 752, 179, 768)) << "the place after the last item";
    struct TCase {
        TPoint P;
        bool Existing;
        int Expected;
    };
    // x 179 is just right of the 179-wide client area and y -1 just above it, so both hit no item;
    // y 160 is just below the ten rows, so even with Existing false the answer is -1.
    const TCase cases[] = {{{0, 0}, true, 3},    {{178, 15}, true, 3}, {{5, 16}, true, 4},
                           {{5, 159}, true, 12}, {{179, 5}, true, -1}, {{5, -1}, true, -1},
                           {{5, 160}, false, -1}};
    for (const TCase& c : cases)
        EXPECT_EQ(List->ItemAtPos(c.P, c.Existing), c.Expected) << c.P.X << "," << c.P.Y;
    // After clearing, a single item remains, so y 40 falls two rows below it.
    List->Items().Clear();
    List->Items().Add("only");
    EXPECT_EQ(List->ItemAtPos({5, 40}, true), -1) << "below the last item";
    EXPECT_EQ(List->ItemAtPos({5, 40}, false), 1) << "below the last item: the count";
}

TEST_F(ListBoxes, AnIndexOutsideTheItemsRaisesTheListIndexError) {
    Fill(5);
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EStringListError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // ItemRect accepts 0 to Count, where Count is the place after the last item, so 6 is the first
    // bad index here; the selection and item calls accept only 0 to Count - 1.
    EXPECT_EQ(message([&] { (void)List->ItemRect(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(message([&] { (void)List->ItemRect(6); }), "List index out of bounds (6)");
    EXPECT_EQ(message([&] { (void)List->Selected(5); }), "List index out of bounds (5)");
    EXPECT_EQ(message([&] { List->SetSelected(7, true); }), "List index out of bounds (7)");
    EXPECT_EQ(message([&] { List->SetItemIndex(5); }), "List index out of bounds (5)");
    EXPECT_EQ(message([&] { (void)List->Items()[5]; }), "List index out of bounds (5)");
    EXPECT_EQ(message([&] { List->Items().Delete(-2); }), "List index out of bounds (-2)");
    EXPECT_EQ(List->Count(), 5) << "nothing changed";
    List->SetItemIndex(-1); // no selection is no error
    EXPECT_EQ(List->ItemIndex(), -1);
}

// Heights 10, 20, 30, 10, 20, 30, ...: item i starts at 60 * (i / 3) + {0, 10, 30}[i % 3].
TEST_F(ListBoxes, VariableHeightsPlaceItemsByTheSumOfTheHeightsAbove) {
    List->SetStyle(lbOwnerDrawVariable);
    List->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 * (index % 3 + 1); };
    Fill(1000);
    // Item 4 starts at 60 * 1 + 10 = 70 and is 20 high, so it spans 70 to 90; y 95 lies in item 5,
    // which starts at 90.
    EXPECT_EQ(List->ItemRect(4), TRect(0, 70, 179, 90));
    EXPECT_EQ(List->ItemAtPos({1, 95}, true), 5);
    EXPECT_EQ(List->ItemAtPos({1, 89}, true), 4);
    List->SetTopIndex(3);
    // With item 3 on top, item 4 starts after item 3's 10 rows.
    EXPECT_EQ(List->ItemRect(4), TRect(0, 10, 179, 30));
    // From the end: 10 + 30 + 20 + 10 + 30 + 20 + 10 + 30 = 160 exactly, items 992 to 999.
    List->SetFocus();
    Headless.PressKey(VK_END);
    EXPECT_EQ(List->TopIndex(), 992);
    EXPECT_EQ(Repainted(), Range(992, 999));
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(List->Handle(), SB_VERT, info);
    // The page is counted in whole items at the end: the eight items 992 to 999.
    EXPECT_EQ(info.nPage, 8u);
    EXPECT_EQ(info.nPos, 992);
    // A longer item re-measured moves everything after it.
    List->OnMeasureItem = [](TWinControl*, int, int& height) { height = 100; };
    // Put re-measures item 0 with the new handler, so item 1 now starts 100 below it.
    List->Items().Put(0, "tall");
    EXPECT_EQ(List->ItemRect(1).Top - List->ItemRect(0).Top, 100);
    List->SetTopIndex(0);
    // Item 1 starts at 100, so y 105 falls in it.
    EXPECT_EQ(List->ItemAtPos({1, 105}, true), 1);
}

TEST_F(ListBoxes, SelectionModesFollowTheirClassicRules) {
    Fill(20);
    // In single selection the second click replaces the first.
    ClickItem(2);
    ClickItem(5);
    EXPECT_EQ(SelectedItems(), std::vector<int>{5}) << "single";
    EXPECT_EQ(List->ItemIndex(), 5);
    // SelCount gives -1 while the list is not multi-select.
    EXPECT_EQ(List->SelCount(), -1);
    EXPECT_EQ(Clicks, 2);
    ClickItem(5);
    EXPECT_EQ(Clicks, 2) << "no change, no click";

    List->SetMultiSelect(true);
    List->SetExtendedSelect(false);
    EXPECT_EQ(SelectedItems(), std::vector<int>{5}) << "the selection carries over";
    // Starting from {5}, clicks on 2 and 7 add them and the click on 5 removes it.
    ClickItem(2);
    ClickItem(7);
    ClickItem(5);
    EXPECT_EQ(SelectedItems(), (std::vector<int>{2, 7})) << "multiple: a click toggles";
    EXPECT_EQ(List->SelCount(), 2);
    EXPECT_EQ(List->ItemIndex(), 5) << "the focus mark";

    List->SetExtendedSelect(true);
    ClickItem(3);
    EXPECT_EQ(SelectedItems(), std::vector<int>{3}) << "extended: a click selects only it";
    // Shift extends from the anchor set by the plain click on 3 up to 6; Ctrl then toggles 4
    // alone.
    ClickItem(6, ssShift);
    EXPECT_EQ(SelectedItems(), (std::vector<int>{3, 4, 5, 6}));
    ClickItem(4, ssCtrl);
    EXPECT_EQ(SelectedItems(), (std::vector<int>{3, 5, 6}));
    ClickItem(9, ssCtrl | ssShift);
    EXPECT_EQ(SelectedItems(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}))
        << "from the anchor, keeping the rest";
    // A drag from 1 to 3.
    const TRect r1 = List->ItemRect(1), r3 = List->ItemRect(3);
    // Pressing on item 1 and releasing on item 3 selects the rows the drag covered, replacing the
    // earlier selection.
    Headless.MouseDown(THeadlessDesktop::ScreenPoint(*List, TPoint{5, r1.Top + 5}));
    Headless.MouseMove(THeadlessDesktop::ScreenPoint(*List, TPoint{5, r3.Top + 5}));
    Headless.MouseUp(THeadlessDesktop::ScreenPoint(*List, TPoint{5, r3.Top + 5}));
    EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 2, 3}));
    Headless.PressKey(VK_DOWN, ssShift);
    EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 2, 3, 4})) << "shift extends from the anchor";
    // An arrow key without Shift moves the focus from 4 to 5 and selects only that item.
    Headless.PressKey(VK_DOWN);
    EXPECT_EQ(SelectedItems(), std::vector<int>{5});
    // SelectAll marks all 20 items, and ClearSelection leaves none.
    List->SelectAll();
    EXPECT_EQ(List->SelCount(), 20);
    List->ClearSelection();
    EXPECT_EQ(List->SelCount(), 0);
}

TEST_F(ListBoxes, ADoubleClickOnAnItemRaisesOnDblClick) {
    Fill(5);
    int doubles = 0;
    List->OnDblClick = [&](TObject*) { ++doubles; };
    const TRect r = List->ItemRect(1);
    // The double-click on item 1 also selects it.
    Headless.DoubleClick(*List, TPoint{5, r.Top + 5});
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(List->ItemIndex(), 1);
    // Advancing time keeps the next presses from pairing with the earlier ones; the five rows end
    // at y 80, so the double-click at 150 hits no item and raises nothing.
    Headless.AdvanceTime(1000);
    Headless.DoubleClick(*List, TPoint{5, 150}); // below the items
    EXPECT_EQ(doubles, 1);
}

TEST_F(ListBoxes, TypedLettersFindItemsByPrefixUntilThePauseResetsTheSearch) {
    for (const char* s : {"apple", "Banana", "blueberry", "cherry", "avocado"})
        List->Items().Add(s);
    List->SetFocus();
    // "b" matches "Banana" at 1 regardless of case.
    Headless.TypeText("b");
    EXPECT_EQ(List->ItemIndex(), 1) << "letter case does not matter";
    Headless.TypeText("l");
    EXPECT_EQ(List->ItemIndex(), 2) << "\"bl\"";
    // Waiting past TypeAheadTimeout clears the typed prefix.
    Headless.AdvanceTime(TCustomListBox::TypeAheadTimeout + 1);
    Headless.TypeText("a");
    EXPECT_EQ(List->ItemIndex(), 4) << "a new search, from after the current item";
    // Typing the same letter again steps from "avocado" to the next item starting with it,
    // wrapping round to "apple" at 0; the "x" then matches nothing and the current item stays.
    Headless.TypeText("a");
    EXPECT_EQ(List->ItemIndex(), 0) << "the same letter again steps on, round to the top";
    Headless.TypeText("x");
    EXPECT_EQ(List->ItemIndex(), 0) << "\"aax\" finds nothing";
}

TEST_F(ListBoxes, ListMessagesAnswerAsTheClassicListDoes) {
    Fill(30);
    const HWND h = List->Handle();
    EXPECT_EQ(SendMessage(h, LB_GETCOUNT), 30);
    // Row 12 must show: with ten rows per page it sits at the bottom with 3 on top.
    EXPECT_EQ(SendMessage(h, LB_SETCURSEL, 12), 12);
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL), 12);
    EXPECT_EQ(List->TopIndex(), 3) << "the new selection is scrolled into view";
    // An index past the 30 items fails and clears the selection.
    EXPECT_EQ(SendMessage(h, LB_SETCURSEL, 40), LB_ERR);
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(SendMessage(h, LB_SETTOPINDEX, 7), 0);
    EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX), 7);
    TRect r;
    EXPECT_EQ(SendMessage(h, LB_GETITEMRECT, 8, reinterpret_cast<LPARAM>(&r)), 1);
    // With 7 on top, item 8 is the second row.
    EXPECT_EQ(r, TRect(0, 16, 179, 32));
    // The message rejects index 30, one past the last, although ItemRect allows it.
    EXPECT_EQ(SendMessage(h, LB_GETITEMRECT, 30, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    // y 40 is row 2 below top 7, which is item 9; the high word 0 marks a point inside the client
    // area.
    EXPECT_EQ(SendMessage(h, LB_ITEMFROMPOINT, 0, MakeLParam(5, 40)), MakeLParam(9, 0));
    // y 400 is far below the ten rows, so the answer is the last row in view, 7 + 9 = 16, with the
    // high word set.
    EXPECT_EQ(SendMessage(h, LB_ITEMFROMPOINT, 0, MakeLParam(5, 400)), MakeLParam(16, 1))
        << "below the client area: the nearest item, outside";
    EXPECT_EQ(SendMessage(h, LB_GETSEL, 0), 0);
    // LB_SETSEL takes the select flag in wParam and the index in lParam; a single-selection list
    // refuses it.
    EXPECT_EQ(SendMessage(h, LB_SETSEL, 1, 4), LB_ERR) << "single selection";
    List->SetMultiSelect(true);
    EXPECT_EQ(SendMessage(h, LB_SETSEL, 1, 4), 0);
    EXPECT_EQ(SendMessage(h, LB_SETSEL, 1, 6), 0);
    EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT), 2);
    int items[4] = {};
    // LB_GETSELITEMS fills the buffer with the selected indices in ascending order, 4 then 6, and
    // returns how many there are.
    EXPECT_EQ(SendMessage(h, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[1], 6);
    // WPARAM(-1) searches from the start, while a start of 2 searches after item 2, so the prefix
    // then matches item 20; both searches ignore case, as "ITEM 29" shows.
    EXPECT_EQ(SendMessage(h, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("item 2")), 2);
    EXPECT_EQ(SendMessage(h, LB_FINDSTRING, 2, reinterpret_cast<LPARAM>("item 2")), 20);
    EXPECT_EQ(SendMessage(h, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("ITEM 29")), 29);
    char text[32];
    // The return is the length of the text, 7 characters for "Item 11".
    EXPECT_EQ(SendMessage(h, LB_GETTEXT, 11, reinterpret_cast<LPARAM>(text)), 7);
    EXPECT_STREQ(text, "Item 11");
    // Deleting returns the remaining count, 29; item 4's selection goes with it and item 6 moves
    // up to 5.
    EXPECT_EQ(SendMessage(h, LB_DELETESTRING, 4), 29);
    EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT), 1) << "the deleted item's selection went with it";
    EXPECT_EQ(SendMessage(h, LB_GETSEL, 5), 1) << "item 6 moved up";
}

TEST_F(ListBoxes, ASortedListAddsInOrder) {
    List->Items().Add("pear");
    List->Items().Add("Apple");
    List->SetItemIndex(0);
    // Turning sorting on reorders the existing items; item 0, "pear", was selected and stays
    // selected at its new place.
    List->SetSorted(true);
    EXPECT_EQ(List->Items().Text(), "Apple\npear\n");
    EXPECT_EQ(List->ItemIndex(), 1) << "the selection moves with its item";
    // LB_ADDSTRING on a sorted list returns the index where the string was inserted.
    EXPECT_EQ(SendMessage(List->Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("banana")), 1);
    EXPECT_EQ(List->Items().Text(), "Apple\nbanana\npear\n");
}

// Columns of 196 / 2 = 98; the horizontal bar leaves 143 high: rows of 8.
TEST_F(ListBoxes, ColumnsFlowTopToBottomAndScrollSideways) {
    List->SetColumns(2);
    Fill(40);
    // The horizontal bar shows because 40 items in columns of 8 need 5 columns, and only 2 fit.
    EXPECT_EQ(List->ClientRect(), TRect(0, 0, 196, 143));
    // Item 9 is in column 1, row 1: x 98 to 196, y 16 to 32.
    EXPECT_EQ(List->ItemRect(9), TRect(98, 16, 196, 32));
    EXPECT_EQ(List->ItemAtPos({100, 20}, true), 9);
    List->SetFocus();
    Headless.PressKey(VK_RIGHT);
    EXPECT_EQ(List->ItemIndex(), 0) << "the first key puts the focus mark on the first item";
    // Each further Right key moves one column of 8 items, from 0 to 8 to 16; item 16 is in the
    // third column, so the view scrolls one column.
    Headless.PressKey(VK_RIGHT);
    Headless.PressKey(VK_RIGHT);
    EXPECT_EQ(List->ItemIndex(), 16);
    EXPECT_EQ(List->TopIndex(), 8) << "the third column scrolled in";
    EXPECT_EQ(GetScrollPos(List->Handle(), SB_HORZ), 1);
    // Two columns are in view, items 8 to 23.
    EXPECT_EQ(Repainted(), Range(8, 23));
    // An upward notch scrolls one column back.
    Headless.Wheel(*List, WHEEL_DELTA);
    EXPECT_EQ(List->TopIndex(), 0);
}

TEST_F(ListBoxes, AStandardListDrawsItsSelectionAndText) {
    List->SetStyle(lbStandard);
    Fill(3);
    List->SetItemIndex(1);
    Headless.Pump();
    // Standard rows take their height from the font.
    const int h = List->ItemHeight();
    EXPECT_GT(h, 8);
    EXPECT_EQ(List->ItemRect(1), TRect(0, h, 196, 2 * h)) << "three items need no bar";
    // x 190 is inside the 196-wide row but clear of the text, so it shows the row's background:
    // highlight for item 1, window colour for item 0.
    EXPECT_EQ(PixelAt(Headless, *List, {190, h + 2}), ColorToRGB(clHighlight));
    EXPECT_EQ(PixelAt(Headless, *List, {190, 2}), ColorToRGB(clWindow));
    EXPECT_EQ(PixelAt(Headless, *List, {190, 3 * h + 2}), ColorToRGB(clWindow)) << "below the items";
    int ink = 0;
    // Any pixel in the left part of item 1 that is not highlight counts as ink.
    for (int x = 2; x < 60; ++x)
        for (int y = h; y < 2 * h; ++y)
            ink += PixelAt(Headless, *List, {x, y}) != ColorToRGB(clHighlight);
    EXPECT_GT(ink, 10) << "the selected item's text";
}

TEST_F(ListBoxes, ScriptsDriveTheListByPropertyName) {
    struct TCase {
        const char* Property;
        const char* Text;
    };
    // The order matters: Items comes first so that ItemIndex 2 is in range, and MultiSelect, set
    // later, keeps item 2 selected, which SelCount reports as 1.
    const TCase cases[] = {{"Items", "one\ntwo\nthree"},
                           {"ItemIndex", "2"},
                           {"Style", "lbOwnerDrawVariable"},
                           {"ItemHeight", "20"},
                           {"MultiSelect", "True"},
                           {"Columns", "0"},
                           {"TopIndex", "0"},
                           {"Sorted", "False"}};
    for (const TCase& c : cases) {
        const TPropInfo* p = GetPropInfo(*List, c.Property);
        ASSERT_NE(p, nullptr) << c.Property;
        std::string error;
        EXPECT_TRUE(SetPropText(*List, *p, c.Text, &error)) << c.Property << ": " << error;
        // Each value written reads back as the same text.
        EXPECT_EQ(GetPropText(*List, *p), c.Text) << c.Property;
    }
    EXPECT_EQ(List->Count(), 3);
    EXPECT_EQ(GetPropText(*List, *GetPropInfo(*List, "Count")), "3");
    // Count is published read-only.
    EXPECT_TRUE(GetPropInfo(*List, "Count")->ReadOnly());
    EXPECT_EQ(GetPropText(*List, *GetPropInfo(*List, "SelCount")), "1");
}

TEST_F(ListBoxes, OwnerDrawingGetsEachVisibleItemsRectangleStateAndAPreparedCanvas) {
    Fill(30);
    struct TDrawn {
        TRect Rect;
        TOwnerDrawState State;
    };
    std::map<int, TDrawn> drawn;
    // The handler fills with the canvas as the list prepared it, so the pixels show the brush
    // chosen for each state.
    List->OnDrawItem = [&](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
        drawn[index] = {rect, state};
        List->Canvas().FillRect(rect); // the brush is prepared for the item's state
    };
    List->SetTopIndex(5);
    List->SetItemIndex(7);
    List->SetFocus();
    drawn.clear();
    List->Invalidate();
    Headless.Pump();
    // With top 5 and ten rows per page, items 5 to 14 are drawn.
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn.begin()->first, 5);
    // Item 7 is the third row in view, 32 to 48.
    EXPECT_EQ(drawn[7].Rect, TRect(0, 32, 179, 48));
    EXPECT_EQ(drawn[7].State, TOwnerDrawState(odSelected | odFocused));
    EXPECT_EQ(drawn[8].State, 0u);
    // y 40 is inside item 7 and y 56 inside item 8.
    EXPECT_EQ(PixelAt(Headless, *List, {100, 40}), ColorToRGB(clHighlight));
    EXPECT_EQ(PixelAt(Headless, *List, {100, 56}), ColorToRGB(clWindow));
    List->SetEnabled(false);
    Headless.Pump();
    // Disabling the list repaints the unselected item 8 with odDisabled alone.
    EXPECT_EQ(drawn[8].State, TOwnerDrawState(odDisabled));
}

// Both bars: 179 x 143 of client area for items 400 wide.
TEST_F(ListBoxes, AColumnWiderThanTheListScrollsSideways) {
    Fill(50);
    List->SetScrollWidth(400);
    // Items 400 wide bring the horizontal bar, which together with the vertical one leaves 179 x
    // 143.
    EXPECT_EQ(List->ClientRect(), TRect(0, 0, 179, 143));
    EXPECT_EQ(List->ItemRect(2), TRect(0, 32, 400, 48));
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(List->Handle(), SB_HORZ, info);
    // The range covers the 400 columns and the page the 179 visible ones.
    EXPECT_EQ(info.nMax, 399);
    EXPECT_EQ(info.nPage, 179u);
    SendMessage(List->Handle(), WM_HSCROLL, MakeWParam(SB_PAGERIGHT, 0));
    EXPECT_EQ(List->HorzOffset(), 179);
    // A second page would reach 358; it stops at 400 - 179 = 221.
    SendMessage(List->Handle(), WM_HSCROLL, MakeWParam(SB_PAGERIGHT, 0));
    EXPECT_EQ(List->HorzOffset(), 400 - 179) << "the right edge of the items stops at the client's";
    EXPECT_EQ(List->ItemRect(2), TRect(-221, 32, 179, 48));
    EXPECT_EQ(GetScrollPos(List->Handle(), SB_HORZ), 221);
    EXPECT_EQ(List->ItemAtPos({5, 20}, true), 1) << "sideways scrolling leaves the rows where they are";
    // An extent of 0 drops the bar and scrolls back to 0; the 50 items still need the vertical
    // bar, so the width stays 179.
    EXPECT_EQ(SendMessage(List->Handle(), LB_SETHORIZONTALEXTENT, 0), 0);
    EXPECT_EQ(List->HorzOffset(), 0);
    EXPECT_EQ(List->ClientRect(), TRect(0, 0, 179, 160)) << "the bar went with the extent";
}

// The sunken edge takes 4 of the height; rows of 16.
TEST_F(ListBoxes, IntegralHeightCutsTheHeightToWholeRows) {
    Fill(50);
    List->SetIntegralHeight(true);
    EXPECT_EQ(List->Height(), 4 + 10 * 16) << "164 is whole rows already";
    struct TCase {
        int Asked, Kept;
    };
    // The client part is cut down to whole rows of 16, with at least one: 106 keeps 96, 96 stays,
    // 95 keeps 80 and 6 grows to 16, each plus 4.
    for (const TCase c : {TCase{110, 100}, TCase{100, 100}, TCase{99, 84}, TCase{10, 20}}) {
        List->SetHeight(c.Asked);
        EXPECT_EQ(List->Height(), c.Kept) << c.Asked;
        EXPECT_EQ(List->ClientHeight() % 16, 0) << c.Asked;
    }
    List->SetHeight(100);
    // Rows of 30 in the 96-row client part leave three, so the height becomes 94.
    List->SetItemHeight(30);
    EXPECT_EQ(List->Height(), 4 + 3 * 30) << "a new row height re-cuts the height";
    List->SetIntegralHeight(false);
    List->SetHeight(110);
    // Without integral height the requested height stays as asked.
    EXPECT_EQ(List->Height(), 110);
}

// "select" picks the way a user does: the item is scrolled into view and clicked, so OnClick
// follows; a bad index or a control without items stops the script.
TEST_F(ListBoxes, SelectPicksAnItemAsAClickWould) {
    Fill(1000);
    TScriptRunner runner(Headless);
    // 737 is far below the first page, so the list scrolls to it and the click on it raises
    // OnClick once.
    TScriptResult result = runner.Run("select List 737\nexpect List ItemIndex 737\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Clicks, 1);
    EXPECT_LE(List->TopIndex(), 737);
    EXPECT_GT(List->TopIndex() + List->VisibleItemCount(), 737) << "the picked item shows";
    // A second pick of another item raises another click.
    result = runner.Run("select List 3\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(List->ItemIndex(), 3);
    EXPECT_EQ(Clicks, 2);

    // Valid items run from 0 to 999, so 1000 and -1 fail with the count in the message, and a form
    // has no items at all; none of the failing lines clicks.
    result = runner.Run("select List 1000\n");
    EXPECT_EQ(result.Message, "line 1: List has no item 1000 (it has 1000)");
    result = runner.Run("select List -1\n");
    EXPECT_EQ(result.Message, "line 1: List has no item -1 (it has 1000)");
    result = runner.Run("select Form1 0\n");
    EXPECT_EQ(result.Message, "line 1: 'Form1' has no items to select");
    EXPECT_EQ(Clicks, 2);
}

// Items added while variable heights lie in columns count with their own heights once the list
// is one column again.
TEST_F(ListBoxes, VariableHeightsAddedInColumnsPlaceItemsRightInOneColumn) {
    List->SetStyle(lbOwnerDrawVariable);
    List->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 * (index % 3 + 1); };
    Fill(3);
    // Items 0 to 2 are 10, 20 and 30 high, so item 2 spans 30 to 60; three rows need no bar, so
    // the row is 196 wide.
    EXPECT_EQ(List->ItemRect(2), TRect(0, 30, 196, 60));
    List->SetColumns(2);
    // Item 3 is measured at 10 while the list is in columns; back in one column it follows item 2
    // and spans 60 to 70.
    List->Items().Add("in columns");
    List->SetColumns(0);
    EXPECT_EQ(List->ItemRect(3), TRect(0, 60, 196, 70));
    EXPECT_EQ(List->ItemRect(4).Top, 70) << "the place after the last item";
    EXPECT_EQ(List->ItemAtPos({1, 65}, true), 3);
}

// A handler may free the list (a pick that closes what showed it): the list's own handling of
// that press stops there.
TEST_F(ListBoxes, AListFreedByItsClickOrDoubleClickHandlerHearsNothingMore) {
    Fill(5);
    std::vector<std::string> heard;
    // listen sets the two handlers whose calls are recorded; the handler under test then replaces
    // one of them.
    auto listen = [&] {
        List->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { heard.push_back("down"); };
        List->OnClick = [&](TObject*) { heard.push_back("click"); };
    };
    listen();
    // The handler is part of the list it frees: it touches nothing of its own after the delete.
    List->OnClick = [this, &heard](TObject*) {
        // The click arrives during the press, before OnMouseDown, so freeing the list here leaves
        // "down" unheard.
        heard.push_back("click");
        // std::exchange clears the fixture's pointer before the list is deleted, so nothing later
        // reaches the freed list through it.
        delete std::exchange(List, nullptr);
    };
    // y 21 is in item 1's row of 16, a change of selection, so OnClick fires.
    Headless.Click(List->ClientToScreen(TPoint{5, 21}));
    EXPECT_EQ(heard, (std::vector<std::string>{"click"}));

    List = &MakeComponent<TListBox>(*Form);
    List->SetParent(Form.get());
    List->SetBounds(10, 10, 200, 164);
    Fill(5);
    heard.clear();
    listen();
    List->OnDblClick = [this, &heard](TObject*) {
        heard.push_back("double");
        delete std::exchange(List, nullptr);
    };
    Headless.AdvanceTime(1000);
    Headless.DoubleClick(List->ClientToScreen(TPoint{5, 5}));
    // The first press selects item 0, so it clicks and then reaches OnMouseDown; the second press
    // is the double-click, whose handler frees the list, so no second "down" follows.
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "down", "double"}));
}

// Columns as many as an int holds: every item shows, and the page keys and page requests go to
// the ends instead of wrapping round.
TEST_F(ListBoxes, ColumnsAsManyAsAnIntHoldsPageWithoutWrappingRound) {
    Fill(30);
    List->SetColumns(std::numeric_limits<int>::max());
    List->SetFocus();
    // All 30 items show, so a page forward lands on the last item and a second page forward stays
    // there.
    Headless.PressKey(VK_NEXT);
    EXPECT_EQ(List->ItemIndex(), 29);
    Headless.PressKey(VK_NEXT);
    EXPECT_EQ(List->ItemIndex(), 29);
    // Paging right has nowhere to go, so the top stays 0.
    List->Perform(WM_HSCROLL, MakeWParam(SB_PAGERIGHT, 0), 0);
    EXPECT_EQ(List->TopIndex(), 0);
    List->SetItemIndex(29);
    List->SetTopIndex(0);
    // Selecting item 29 leaves the top at 0 because the item already shows.
    EXPECT_EQ(List->TopIndex(), 0);
    EXPECT_EQ(List->ItemRect(29).Left, 2) << "the third column of the single-pixel columns";
}
