// The Kv tree: expanding and collapsing by keyboard and mouse, the selection's moves, sorting by
// header clicks, scrolling, and the themed parts (header items, expand glyphs, selection, scroll
// bars) in the renderer's colours (Blue scheme) and in the classic look.

#include "controls/ControlsTestSupport.h"

#include "controls/kv/KvXTree.h"
#include "controls/lists/NuvScrollBar.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <string>

namespace {

// Blue scheme: the frame colour, which the header's right and bottom lines and the renderer's
// plus and minus glyphs use.
constexpr TColor Frame = 0x800000;

class KvXTreeTest : public ControlsTest {
protected:
    // 320 x 116: a 19-pixel header and 97 pixels of lines, so 5 whole lines of 18 show.
    KvXTreeTest() : Form(MakeForm({0, 0, 400, 200}, clWhite)) {
        Tree = &MakeComponent<TKvXTree>(*Form);
        Tree->SetName("Tree");
        Tree->SetBounds(0, 0, 320, 116);
        Tree->SetThemeMode(ttmNative);
        Tree->SetSectionsText("Name,120\nValue,100\nExtra,80");
        A = &Tree->AddItemCells(nullptr, {"A", "3", "x"});
        A1 = &Tree->AddItemCells(A, {"A1", "9"});
        A2 = &Tree->AddItemCells(A, {"A2", "5"});
        A2a = &Tree->AddItem(A2, "A2a");
        B = &Tree->AddItemCells(nullptr, {"b", "1", "y"});
        C = &Tree->AddItemCells(nullptr, {"C", "2", "z"});
        C1 = &Tree->AddItem(C, "C1");
        Tree->SetParent(Form.get());
        Headless.Pump();
    }
    ~KvXTreeTest() override { Form.reset(); }

    void Key(int vk) {
        WindowSystem().Input().KeyDown(vk);
        WindowSystem().Input().KeyUp(vk);
        Headless.Pump();
    }
    void Type(const char* text) {
        WindowSystem().Input().Text(text);
        Headless.Pump();
    }
    void Click(TPoint p, bool twice = false) {
        const TPoint screen = Tree->ClientToScreen(p);
        WindowSystem().Input().MouseMove(screen);
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            WindowSystem().Input().MouseButton(screen, mbLeft, true);
            WindowSystem().Input().MouseButton(screen, mbLeft, false);
        }
        Headless.Pump();
        // The next click is a click of its own, not the second of a double click.
        Headless.AdvanceTime(1000);
    }
    // The centre of a line's text and of its item's expander.
    static TPoint TextOf(int row, int level) { return {15 + (level + 1) * 18 + 10, 19 + row * 18 + 9}; }
    static TPoint ExpanderOf(int row, int level) { return {15 + level * 18 + 9, 19 + row * 18 + 9}; }

    std::string TopOrder() const {
        std::string s;
        for (int i = 0; i < Tree->TopCount(); ++i)
            s += (i ? " " : "") + Tree->TopItem(i).Text();
        return s;
    }

    std::unique_ptr<TForm> Form;
    TKvXTree* Tree = nullptr;
    TKvTreeNode *A = nullptr, *A1 = nullptr, *A2 = nullptr, *A2a = nullptr, *B = nullptr, *C = nullptr,
                *C1 = nullptr;
};

TEST_F(KvXTreeTest, KeyboardMovesTheSelectionAndExpands) {
    Tree->SetFocus();
    Tree->SetItemIndex(0);
    struct TStep {
        const char* What;
        int Vk; // 0: type Text instead
        const char* Text;
        const char* Selected;
        int Rows;
        int TopRow;
    };
    const TStep steps[] = {
        {"down", VK_DOWN, nullptr, "b", 3, 0},
        {"up", VK_UP, nullptr, "A", 3, 0},
        {"up at the top", VK_UP, nullptr, "A", 3, 0},
        {"right expands", VK_RIGHT, nullptr, "A", 5, 0},
        {"right again enters", VK_RIGHT, nullptr, "A1", 5, 0},
        {"down", VK_DOWN, nullptr, "A2", 5, 0},
        {"right expands A2", VK_RIGHT, nullptr, "A2", 6, 0},
        {"right enters A2", VK_RIGHT, nullptr, "A2a", 6, 0},
        {"right on a leaf", VK_RIGHT, nullptr, "A2a", 6, 0},
        {"left goes up", VK_LEFT, nullptr, "A2", 6, 0},
        {"left collapses", VK_LEFT, nullptr, "A2", 5, 0},
        {"left goes up again", VK_LEFT, nullptr, "A", 5, 0},
        {"minus collapses", 0, "-", "A", 3, 0},
        {"plus expands", 0, "+", "A", 5, 0},
        {"end", VK_END, nullptr, "C", 5, 0},
        {"home", VK_HOME, nullptr, "A", 5, 0},
        {"page down: 4 lines", VK_NEXT, nullptr, "C", 5, 0},
        {"page up", VK_PRIOR, nullptr, "A", 5, 0},
        {"keypad minus", VK_SUBTRACT, nullptr, "A", 3, 0},
        {"keypad plus", VK_ADD, nullptr, "A", 5, 0},
        {"down to C", VK_END, nullptr, "C", 5, 0},
        {"right expands C: 6 lines, 5 show", VK_RIGHT, nullptr, "C", 6, 0},
        {"right enters C1, scrolled into view", VK_RIGHT, nullptr, "C1", 6, 1},
        {"home scrolls back", VK_HOME, nullptr, "A", 6, 0},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        if (s.Vk)
            Key(s.Vk);
        else
            Type(s.Text);
        EXPECT_EQ(Tree->SelectedText(), s.Selected);
        EXPECT_EQ(Tree->RowCount(), s.Rows);
        EXPECT_EQ(Tree->TopRow(), s.TopRow);
    }
}

TEST_F(KvXTreeTest, CollapsingAnAncestorSelectsIt) {
    Tree->SetSelected(A2a);
    EXPECT_TRUE(A->Expanded() && A2->Expanded()) << "selecting shows the item";
    EXPECT_EQ(Tree->ItemIndex(), 3);
    A->Collapse();
    EXPECT_EQ(Tree->Selected(), A);
    EXPECT_TRUE(A2->Expanded()) << "a collapsed ancestor keeps its children's settings";
    A->Expand();
    EXPECT_EQ(Tree->RowCount(), 6);

    // Deleting the selected item's ancestor moves the selection to that ancestor's parent.
    Tree->SetSelected(A2a);
    Tree->DeleteItem(*A2);
    EXPECT_EQ(Tree->Selected(), A);
    EXPECT_EQ(Tree->RowCount(), 4);
    Tree->ClearItems();
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(Tree->ItemIndex(), -1);
    EXPECT_EQ(Tree->RowCount(), 0);
}

TEST_F(KvXTreeTest, MouseTogglesOnTheExpanderAndSelectsOnTheLine) {
    struct TStep {
        const char* What;
        TPoint At;
        bool Double;
        const char* Selected;
        int Rows;
    };
    const TStep steps[] = {
        {"expander of A", ExpanderOf(0, 0), false, "", 5},
        {"text of A1", TextOf(1, 1), false, "A1", 5},
        {"expander of A again", ExpanderOf(0, 0), false, "A", 3},
        {"double click on a leaf", TextOf(1, 0), true, "b", 3},
        {"double click on C", TextOf(2, 0), true, "C", 4},
        {"double click on C again", TextOf(2, 0), true, "C", 3},
        {"below the last line", {100, 19 + 4 * 18 + 5}, false, "C", 3},
        {"left of the expander, in the gutter", {5, 19 + 9}, false, "A", 3},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        Click(s.At, s.Double);
        EXPECT_EQ(Tree->SelectedText(), s.Selected);
        EXPECT_EQ(Tree->RowCount(), s.Rows);
    }
    EXPECT_TRUE(Tree->Focused()) << "a click takes the focus";
}

TEST_F(KvXTreeTest, HeaderClicksSortAndTurnTheOrderRound) {
    A->Expand();
    struct TStep {
        const char* What;
        int PressX, ReleaseX;
        int SortColumn;
        bool Descending;
        const char* Order;
        const char* AChildren;
    };
    const TStep steps[] = {
        {"Value", 170, 170, 1, false, "b C A", "A2 A1"},
        {"Value again", 170, 170, 1, true, "A C b", "A1 A2"},
        {"Name", 60, 60, 0, false, "A b C", "A1 A2"},
        {"Name again", 60, 60, 0, true, "C b A", "A2 A1"},
        {"released over another section", 60, 170, 0, true, "C b A", "A2 A1"},
        // A1 and A2 have no third cell: equal items keep the order they had.
        {"Extra", 260, 260, 2, false, "A b C", "A2 A1"},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        WindowSystem().Input().MouseMove(Tree->ClientToScreen({s.PressX, 9}));
        WindowSystem().Input().MouseButton(Tree->ClientToScreen({s.PressX, 9}), mbLeft, true);
        Headless.Pump();
        EXPECT_EQ(Tree->PressedSection(), Tree->SectionAt(s.PressX));
        WindowSystem().Input().MouseMove(Tree->ClientToScreen({s.ReleaseX, 9}));
        WindowSystem().Input().MouseButton(Tree->ClientToScreen({s.ReleaseX, 9}), mbLeft, false);
        Headless.Pump();
        Headless.AdvanceTime(1000);
        EXPECT_EQ(Tree->PressedSection(), -1);
        EXPECT_EQ(Tree->SortColumn(), s.SortColumn);
        EXPECT_EQ(Tree->SortDescending(), s.Descending);
        EXPECT_EQ(TopOrder(), s.Order);
        EXPECT_EQ(A->Child(0).Text() + " " + A->Child(1).Text(), s.AChildren);
    }
    // An item added later takes its place; the selection stays on its item.
    Tree->SetSelected(B);
    Tree->AddItemCells(nullptr, {"0", "0", "a"});
    EXPECT_EQ(TopOrder(), "0 A b C");
    EXPECT_EQ(Tree->SelectedText(), "b");
    // Without sorting on clicks the order stays.
    Tree->SetSortOnHeaderClick(false);
    Click({170, 9});
    EXPECT_EQ(Tree->SortColumn(), 2);
}

TEST_F(KvXTreeTest, ScrollBarsFollowLinesColumnsAndTheTreesMode) {
    EXPECT_FALSE(Tree->VertScrollBar().Visible());
    EXPECT_FALSE(Tree->HorzScrollBar().Visible());
    Tree->FullExpand(); // 7 lines, 5 show
    Headless.Pump();
    ASSERT_TRUE(Tree->VertScrollBar().Visible());
    EXPECT_EQ(Tree->VertScrollBar().BoundsRect(), TRect::FromSize(320 - 17, 0, 17, 116));
    EXPECT_EQ(Tree->VertScrollBar().Max(), 2);
    EXPECT_FALSE(Tree->HorzScrollBar().Visible()) << "300 pixels of columns fit beside the bar";
    Tree->SetSectionWidth(2, 100); // 320 > 303
    Headless.Pump();
    ASSERT_TRUE(Tree->HorzScrollBar().Visible());
    EXPECT_EQ(Tree->HorzScrollBar().BoundsRect(), TRect::FromSize(0, 116 - 17, 320 - 17, 17));
    EXPECT_EQ(Tree->VisibleRows(), 4) << "(116 - 19 - 17) / 18";
    EXPECT_EQ(Tree->HorzScrollBar().Max(), 320 - 303);

    // The bar moves the lines, the lines move the bar; the wheel moves three lines.
    TNuvSpinButton& down = Tree->VertScrollBar().IncButton();
    const TPoint arrow = down.ClientToScreen({down.Width() / 2, down.Height() / 2});
    WindowSystem().Input().MouseMove(arrow);
    WindowSystem().Input().MouseButton(arrow, mbLeft, true);
    WindowSystem().Input().MouseButton(arrow, mbLeft, false);
    Headless.Pump();
    EXPECT_EQ(Tree->TopRow(), 1);
    EXPECT_FALSE(Tree->VertScrollBar().Focused()) << "the bar leaves the focus where it was";
    Tree->SetTopRow(99);
    EXPECT_EQ(Tree->TopRow(), 3);
    EXPECT_EQ(Tree->VertScrollBar().Position(), 3);
    WindowSystem().Input().MouseWheel(Tree->ClientToScreen({100, 50}), 120);
    Headless.Pump();
    EXPECT_EQ(Tree->TopRow(), 0);
    // The fixed column stays; the others move left.
    Tree->SetHorzOffset(10);
    EXPECT_EQ(Tree->ColumnLeft(0), 0);
    EXPECT_EQ(Tree->ColumnLeft(1), 110);
    EXPECT_EQ(Tree->SectionAt(115), 0) << "the fixed column covers what scrolled under it";

    // The bars paint in the tree's mode.
    for (const TNuvThemeMode mode : {ttmNone, ttmNative}) {
        Tree->SetThemeMode(mode);
        Headless.Pump();
        EXPECT_EQ(Tree->VertScrollBar().GetEffectiveThemeMode(), mode);
        EXPECT_EQ(Tree->HorzScrollBar().GetEffectiveThemeMode(), mode);
    }
}

// The renderer's tree and header details: the plus and minus glyphs of the expanders in the
// frame colour, the header sections' right and bottom lines; the selection in the highlight
// colour while focused, the face colour without focus. Line 0's expander box is [15, 33) x
// [19, 37); its 9 x 9 glyph rectangle [19, 28) x [23, 32).
TEST_F(KvXTreeTest, NativePaintingOfTheThemedParts) {
    const TColor window = ColorToRGB(clWindow);
    // Closed: the plus, cx = (19 + 28 + 1) div 2 - 1 = 23, cy = (23 + 32 + 1) div 2 - 1 = 27:
    // rows 27 and 28 from x 21 to 26, columns 23 and 24 from y 25 to 30.
    struct TPixel {
        TPoint At;
        bool Ink;
    };
    const TPixel plus[] = {{{21, 27}, true},  {{26, 28}, true},  {{23, 25}, true},  {{24, 30}, true},
                           {{27, 27}, false}, {{23, 24}, false}, {{23, 31}, false}, {{20, 27}, false}};
    for (const TPixel& p : plus)
        EXPECT_EQ(PixelAt(*Tree, p.At), p.Ink ? Frame : window) << "plus " << p.At.X << "," << p.At.Y;
    // Open: the minus, cy = (23 + 32 + 1) div 2 = 28: rows 28 and 29 from x 21 to 26.
    A->Expand();
    Headless.Pump();
    const TPixel minus[] = {
        {{21, 28}, true}, {{26, 29}, true}, {{23, 25}, false}, {{21, 27}, false}, {{21, 30}, false}};
    for (const TPixel& p : minus)
        EXPECT_EQ(PixelAt(*Tree, p.At), p.Ink ? Frame : window) << "minus " << p.At.X << "," << p.At.Y;
    // The header sections end with a line on their right and bottom edges.
    EXPECT_EQ(PixelAt(*Tree, {119, 5}), Frame);
    EXPECT_EQ(PixelAt(*Tree, {219, 5}), Frame);
    EXPECT_EQ(PixelAt(*Tree, {5, 18}), Frame);
    EXPECT_NE(PixelAt(*Tree, {118, 5}), Frame);

    // The selection from the text's left edge to the right of the line.
    Tree->SetSelected(B); // line 3, level 0: text from x 33
    Tree->SetFocus();
    Headless.Pump();
    const int y = 19 + 3 * 18 + 1;
    EXPECT_EQ(PixelAt(*Tree, {33, y}), ColorToRGB(clHighlight));
    EXPECT_EQ(PixelAt(*Tree, {310, y}), ColorToRGB(clHighlight));
    EXPECT_EQ(PixelAt(*Tree, {32, y}), window);
    auto& other = MakeComponent<TKvXTree>(*Form);
    other.SetBounds(330, 0, 50, 50);
    other.SetParent(Form.get());
    other.SetFocus();
    Headless.Pump();
    ASSERT_FALSE(Tree->Focused());
    EXPECT_EQ(PixelAt(*Tree, {310, y}), ColorToRGB(clBtnFace));
}

// The sort arrow: rows of 1, 3, 5 and 7 pixels in the text colour, in a 7 x 4 box whose right
// edge is 7 pixels inside the section: for "Value" [120, 220) the box is [206, 213) x [7, 11).
TEST_F(KvXTreeTest, SortArrowPointsTheWayOfTheOrder) {
    const TColor ink = ColorToRGB(clBtnText);
    Tree->SortByHeader(1);
    Headless.Pump();
    EXPECT_EQ(PixelAt(*Tree, {209, 7}), ink);
    EXPECT_NE(PixelAt(*Tree, {208, 7}), ink);
    EXPECT_EQ(PixelAt(*Tree, {206, 10}), ink);
    EXPECT_EQ(PixelAt(*Tree, {212, 10}), ink);
    Tree->SortByHeader(1);
    Headless.Pump();
    EXPECT_EQ(PixelAt(*Tree, {206, 7}), ink);
    EXPECT_EQ(PixelAt(*Tree, {209, 10}), ink);
    EXPECT_NE(PixelAt(*Tree, {208, 10}), ink);
}

// The classic look: a grey-framed box with the plus or minus in the window text colour, the
// header as raised buttons in the face colour; switching back repaints with the renderer.
TEST_F(KvXTreeTest, ThemeModeSwitchingRepaints) {
    Tree->SetThemeMode(ttmNone);
    Headless.Pump();
    const TColor shadow = ColorToRGB(clBtnShadow), text = ColorToRGB(clWindowText);
    EXPECT_EQ(PixelAt(*Tree, {19, 23}), shadow);
    EXPECT_EQ(PixelAt(*Tree, {27, 31}), shadow);
    EXPECT_EQ(PixelAt(*Tree, {21, 27}), text) << "the minus";
    EXPECT_EQ(PixelAt(*Tree, {23, 25}), text) << "the plus's upright";
    EXPECT_EQ(PixelAt(*Tree, {100, 3}), ColorToRGB(clBtnFace)) << "the header's face";
    A->Expand();
    Headless.Pump();
    EXPECT_EQ(PixelAt(*Tree, {23, 25}), ColorToRGB(clWindow)) << "no upright when open";
    Tree->SetThemeMode(ttmNative);
    Headless.Pump();
    EXPECT_EQ(PixelAt(*Tree, {21, 28}), Frame);
    EXPECT_EQ(PixelAt(*Tree, {19, 23}), ColorToRGB(clWindow));
}

TEST_F(KvXTreeTest, SectionsTextIsCheckedBeforeAnythingChanges) {
    EXPECT_EQ(Tree->SectionsText(), "Name,120\nValue,100\nExtra,80");
    for (const char* bad : {"Name", "Name,wide", "Name,-1", "Name,9000", "A,1\nB,"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Tree->SetSectionsText(bad), EInvalidOperation);
        EXPECT_EQ(Tree->SectionCount(), 3);
    }
    Tree->SetSectionsText("A, b,40\r\n\nC,0");
    ASSERT_EQ(Tree->SectionCount(), 2);
    EXPECT_EQ(Tree->Section(0).Text, "A, b");
    EXPECT_EQ(Tree->Section(0).Width, 40);
    EXPECT_EQ(Tree->Section(1).Width, 0);
}

// The sections as a list of lines: each edit of the list is an edit of the sections.
TEST_F(KvXTreeTest, SectionLinesEditTheSections) {
    TStrings& lines = Tree->SectionLines();
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Get(1), "Value,100");
    lines.Add("More,30");
    EXPECT_EQ(Tree->SectionsText(), "Name,120\nValue,100\nExtra,80\nMore,30");
    lines.Delete(0);
    EXPECT_EQ(Tree->SectionsText(), "Value,100\nExtra,80\nMore,30");
}

// A handler of the selection's change sees the lines as they are after the change, and may free
// the item the change came from without being told about it again afterwards.
TEST_F(KvXTreeTest, SelectionHandlersSeeTheNewLinesAndMayFreeTheItem) {
    Tree->SetSelected(A2a); // A and A2 expand: 6 lines
    int rowsSeen = -1, changes = 0, collapsed = 0;
    Tree->OnChange = [&](TObject*) {
        ++changes;
        rowsSeen = Tree->RowCount();
    };
    Tree->OnCollapsed = [&](TObject*, TKvTreeNode*) { ++collapsed; };
    A->Collapse();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rowsSeen, 3) << "A's children are gone from the lines";
    EXPECT_EQ(collapsed, 1);

    // Deleting or clearing moves the selection, and says so; deleting elsewhere does not.
    Tree->DeleteItem(*C1);
    EXPECT_EQ(changes, 1);
    Tree->SetSelected(A2a);
    changes = 0;
    Tree->DeleteItem(*A2);
    EXPECT_EQ(Tree->Selected(), A);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rowsSeen, 4);
    Tree->ClearItems();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(rowsSeen, 0);

    // The change handler frees the collapsed item: no word of it comes after.
    TKvTreeNode& p = Tree->AddItem(nullptr, "P");
    TKvTreeNode& q = Tree->AddItem(&p, "Q");
    Tree->SetSelected(&q);
    collapsed = 0;
    Tree->OnChange = [&](TObject*) {
        if (Tree->Selected() == &p) Tree->DeleteItem(p);
    };
    p.Collapse();
    EXPECT_EQ(Tree->TopCount(), 0);
    EXPECT_EQ(collapsed, 0) << "the freed item is not handed on";
}

// An item of another tree is not this tree's to free, to add under or to select.
TEST_F(KvXTreeTest, DeletingAnotherTreesItemIsRefused) {
    TKvXTree& other = MakeComponent<TKvXTree>(*Form);
    TKvTreeNode& top = other.AddItem(nullptr, "T");
    TKvTreeNode& child = other.AddItem(&top, "U");
    top.Expand();
    EXPECT_THROW(Tree->DeleteItem(child), EInvalidOperation);
    EXPECT_THROW(Tree->DeleteItem(top), EInvalidOperation);
    EXPECT_THROW(Tree->AddItem(&top, "V"), EInvalidOperation);
    EXPECT_EQ(top.Count(), 1);
    EXPECT_THROW(Tree->SetSelected(&child), EInvalidOperation);
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(other.RowCount(), 2);
    EXPECT_EQ(Tree->TopCount(), 3);
}

// Lines times their height pass what an int holds: the vertical bar still shows and reaches the
// last line.
TEST_F(KvXTreeTest, VeryTallContentsStillScroll) {
    TKvTreeNode& many = Tree->AddItem(nullptr, "Many");
    for (int i = 0; i < 270000; ++i)
        Tree->AddItem(&many, "x");
    Tree->SetLineHeight(MaxControlExtent);
    many.Expand();
    ASSERT_TRUE(Tree->VertScrollBar().Visible());
    EXPECT_EQ(Tree->RowCount(), 270004);
    EXPECT_EQ(Tree->VertScrollBar().Max(), 270004 - 1);
    Tree->SetTopRow(1 << 30);
    EXPECT_EQ(Tree->TopRow(), 270003);
}

// Items added to a sorted tree or re-keyed take their place among their siblings as a full
// stable sort would put them, and the lines follow at once, inside expanded items too; deleted
// items leave them.
TEST_F(KvXTreeTest, AddedAndChangedItemsTakeTheirPlaceInTheOrder) {
    const auto lines = [&] {
        std::string s;
        for (int r = 0; r < Tree->RowCount(); ++r)
            s += (r ? " " : "") + Tree->Row(r)->Text();
        return s;
    };
    Tree->FullExpand();
    EXPECT_EQ(lines(), "A A1 A2 A2a b C C1");
    Tree->AddItem(A2, "A2b");
    Tree->AddItem(A, "A3");
    Tree->AddItem(nullptr, "D");
    EXPECT_EQ(lines(), "A A1 A2 A2a A2b A3 b C C1 D") << "unsorted: at the end of their siblings";

    Tree->SetSortColumn(1); // A 3, b 1, C 2, D none; A1 9, A2 5, A3 none
    EXPECT_EQ(lines(), "D b C C1 A A3 A2 A2a A2b A1");
    Tree->AddItemCells(nullptr, {"E", "2"});
    Tree->AddItemCells(A, {"A4", "5"});
    Tree->AddItemCells(A2, {"A2c", ""});
    EXPECT_EQ(lines(), "D b C C1 E A A3 A2 A2a A2b A2c A4 A1") << "after their equals";
    Tree->SetSortDescending(true);
    EXPECT_EQ(lines(), "A A1 A2 A2a A2b A2c A4 A3 C C1 E b D");
    Tree->AddItemCells(nullptr, {"F", "2"});
    EXPECT_EQ(lines(), "A A1 A2 A2a A2b A2c A4 A3 C C1 E F b D");

    // A changed key moves the item with its children; among equals it keeps its earlier place.
    A->SetCell(1, "2"); // equal to C, E and F: it stood before them
    EXPECT_EQ(lines(), "A A1 A2 A2a A2b A2c A4 A3 C C1 E F b D");
    B->SetCell(1, "2"); // it stood after them
    EXPECT_EQ(lines(), "A A1 A2 A2a A2b A2c A4 A3 C C1 E F b D");
    A->SetCell(1, "0");
    EXPECT_EQ(lines(), "C C1 E F b A A1 A2 A2a A2b A2c A4 A3 D");
    EXPECT_EQ(Tree->RowCount(), 14);

    // A deleted item's lines go with it, its children's too.
    Tree->DeleteItem(*A2);
    EXPECT_EQ(lines(), "C C1 E F b A A1 A4 A3 D");
    Tree->DeleteItem(*C1);
    Tree->DeleteItem(*B);
    EXPECT_EQ(lines(), "C E F A A1 A4 A3 D");
}

// A fine wheel's step, less than a notch, scrolls as a notch does, as the scroll bar's does.
TEST_F(KvXTreeTest, AFineWheelStepScrolls) {
    Tree->FullExpand(); // 7 lines, 5 show
    for (const int delta : {-40, 40, -120, -1}) {
        SCOPED_TRACE(delta);
        const int before = Tree->TopRow();
        WindowSystem().Input().MouseWheel(Tree->ClientToScreen({100, 50}), delta);
        Headless.Pump();
        EXPECT_EQ(Tree->TopRow(), std::clamp(before + (delta < 0 ? 3 : -3), 0, 2));
    }
}

// The header's sections set by name are bounded, so their widths add up within an int.
TEST_F(KvXTreeTest, SectionCountIsBounded) {
    std::string text;
    for (int i = 0; i < 270000; ++i)
        text += "S,8192\n";
    EXPECT_THROW(Tree->SetSectionsText(text), EInvalidOperation);
    EXPECT_EQ(Tree->SectionCount(), 3);
    text.resize(std::size_t(TKvXTree::MaxSections) * 7);
    Tree->SetSectionsText(text);
    EXPECT_EQ(Tree->SectionCount(), TKvXTree::MaxSections);
    EXPECT_THROW(Tree->AddSection("one more", 10), EInvalidOperation);
    EXPECT_EQ(Tree->SectionCount(), TKvXTree::MaxSections);
    ASSERT_TRUE(Tree->HorzScrollBar().Visible());
    EXPECT_EQ(Tree->HorzScrollBar().Max(), TKvXTree::MaxSections * 8192 - 320);
}

// Nothing to scroll, no bar: an empty tree, or one shorter or narrower than its header and bar.
TEST_F(KvXTreeTest, NoBarsWithoutContents) {
    Tree->ClearItems();
    Tree->ClearSections();
    for (const TRect bounds : {TRect::FromSize(0, 0, 320, 116), TRect::FromSize(0, 0, 320, 10),
                               TRect::FromSize(0, 0, 10, 10), TRect::FromSize(0, 0, 0, 0)}) {
        SCOPED_TRACE(bounds.Width() * 1000 + bounds.Height());
        Tree->SetBoundsRect(bounds);
        Headless.Pump();
        EXPECT_FALSE(Tree->VertScrollBar().Visible());
        EXPECT_FALSE(Tree->HorzScrollBar().Visible());
        EXPECT_EQ(Tree->TopRow(), 0);
    }
}

// An expander deeper than column 0 is wide stops at that column's edge: a click beyond it, in
// the next column, selects the line, and nothing of the glyph shows there.
TEST_F(KvXTreeTest, ExpanderStaysInsideColumnZero) {
    Tree->SetThemeMode(ttmNone);
    Tree->SetSectionWidth(0, 40);
    A->Expand(); // A2's expander, level 1: [33, 51) x [55, 73), its glyph [37, 46) x [59, 68)
    Headless.Pump();
    EXPECT_EQ(PixelAt(*Tree, {38, 59}), ColorToRGB(clBtnShadow)) << "the glyph's frame inside column 0";
    EXPECT_EQ(PixelAt(*Tree, {41, 59}), ColorToRGB(clWindow)) << "and not past it";
    Click({45, 19 + 2 * 18 + 9});
    EXPECT_EQ(Tree->SelectedText(), "A2");
    EXPECT_FALSE(A2->Expanded());
    Click({38, 19 + 2 * 18 + 9});
    EXPECT_TRUE(A2->Expanded());
}

} // namespace
