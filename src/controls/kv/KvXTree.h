#pragma once
// The tree view of the Kv family: items with children that expand and collapse, shown one per
// line under a header whose sections are the columns. The first FixedColumns columns stay put
// while the others scroll sideways. Column 0 holds the tree: a gutter, one indent step per level,
// the expander of an item with children in the last step, then the text.
//
// Geometry, in client coordinates, rectangles as [left, right) x [top, bottom) (W x H the client
// size; V and S the widths the vertical and horizontal scroll bars take when shown, else 0):
//   header          [0, W - V) x [0, HeaderHeight), none without ShowColumns
//   lines           [0, W - V) x [HeaderHeight, H - S); line r starts at
//                   HeaderHeight + (r - TopRow) * LineHeight
//   vertical bar    [W - V, W) x [0, H - S)
//   horizontal bar  [0, W - V) x [H - S, H)
//   expander        of an item of level L, from column 0's left edge:
//                   [Gutter + L * ItemIndent, Gutter + (L + 1) * ItemIndent) across the line
//   selection       from the expander's right edge to the line's right end; the text 2 pixels
//                   further in
//
// Keys: Up/Down move the selection one line, PageUp/PageDown by the lines that show less one,
// Home/End to the first and last line; Right expands a collapsed item or moves to the first child
// of an expanded one, Left collapses an expanded item or moves to the parent; '+' expands, '-'
// collapses. A click on an expander toggles the item; a click elsewhere on a line selects it; a
// double click toggles it. A click on a header section sorts by that column: ascending the first
// time, then the other way each time the same section is clicked again (items that compare equal
// keep their order). Collapsing an item whose descendant is selected selects the item.

#include "controls/base/NuvBase.h"
#include "platform/widgets/ItemPicker.h"
#include "platform/core/Strings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TNuvScrollBar;
class TKvXTree;

class TKvTreeNode {
public:
    TKvTreeNode(TKvXTree& Tree, TKvTreeNode* Parent);
    TKvTreeNode(const TKvTreeNode&) = delete;
    TKvTreeNode& operator=(const TKvTreeNode&) = delete;
    ~TKvTreeNode();

    [[nodiscard]] TKvTreeNode* Parent() const { return FParent; }
    [[nodiscard]] int Level() const;
    [[nodiscard]] int Count() const { return int(FChildren.size()); }
    [[nodiscard]] bool HasChildren() const { return !FChildren.empty(); }
    // Raises std::out_of_range for an index that is not there.
    [[nodiscard]] TKvTreeNode& Child(int Index) const { return *FChildren.at(std::size_t(Index)); }
    // Its index among its parent's children (or among the top items).
    [[nodiscard]] int Index() const;

    // Column 0 is the text; the other columns are the cells under the later sections.
    [[nodiscard]] const std::string& Text() const { return Cell(0); }
    void SetText(const std::string& Value) { SetCell(0, Value); }
    // An empty text for a column that holds none; a negative column is ignored.
    [[nodiscard]] const std::string& Cell(int Column) const;
    void SetCell(int Column, const std::string& Value);

    [[nodiscard]] bool Expanded() const { return FExpanded; }
    // An item without children keeps its setting and shows it when it gets some.
    void SetExpanded(bool Value);
    void Expand() { SetExpanded(true); }
    void Collapse() { SetExpanded(false); }
    // Every ancestor is expanded.
    [[nodiscard]] bool IsVisible() const;

private:
    friend class TKvXTree;
    TKvXTree& FTree;
    TKvTreeNode* FParent;
    std::vector<std::string> FCells;
    std::vector<std::unique_ptr<TKvTreeNode>> FChildren;
    bool FExpanded = false;
};

struct TKvHeaderSection {
    std::string Text;
    int Width = 100;
};

class TKvXTree : public TNuvCustomControl, public IItemPicker {
    NUV_CLASS_INFO(TNuvCustomControl)

public:
    explicit TKvXTree(TComponent* AOwner);
    ~TKvXTree() override;

    // ---- items -------------------------------------------------------------------------
    // Adds an item at the end of Parent's children (a top item for none) and answers it. With a
    // sort column the item takes its place in the order. A parent of another tree is refused with
    // EInvalidOperation.
    TKvTreeNode& AddItem(TKvTreeNode* Parent, const std::string& Text);
    // Adds an item with its cells, column 0 first.
    TKvTreeNode& AddItemCells(TKvTreeNode* Parent, const std::vector<std::string>& Cells);
    // Frees the item and its children; a selection inside moves to the item's parent. An item
    // of another tree is refused with EInvalidOperation.
    void DeleteItem(TKvTreeNode& Node);
    void ClearItems();
    [[nodiscard]] int TopCount() const { return int(FRoots.size()); }
    [[nodiscard]] TKvTreeNode& TopItem(int Index) const { return *FRoots.at(std::size_t(Index)); }
    void FullExpand();
    void FullCollapse();

    // ---- lines -------------------------------------------------------------------------
    // The items on show (every ancestor expanded), top to bottom.
    [[nodiscard]] int RowCount() const;
    [[nodiscard]] TKvTreeNode* Row(int Index) const;
    [[nodiscard]] int RowOf(const TKvTreeNode* Node) const;
    [[nodiscard]] TKvTreeNode* Selected() const { return FSelected; }
    // The node is shown first: its ancestors expand. Nullptr selects nothing; an item of another
    // tree is refused with EInvalidOperation.
    void SetSelected(TKvTreeNode* Node);
    // The selected line, -1 for none; a line that is not there selects nothing.
    [[nodiscard]] int ItemIndex() const { return RowOf(FSelected); }
    void SetItemIndex(int Value);
    [[nodiscard]] std::string SelectedText() const { return FSelected ? FSelected->Text() : std::string(); }
    // Whether the selected item is expanded; setting it expands or collapses that item.
    [[nodiscard]] bool SelectedExpanded() const { return FSelected && FSelected->Expanded(); }
    void SetSelectedExpanded(bool Value) {
        if (FSelected) FSelected->SetExpanded(Value);
    }
    [[nodiscard]] int TopRow() const { return FTopRow; }
    // Kept within the lines that can be scrolled to.
    void SetTopRow(int Value);
    // Whole lines that fit between the header and the bottom (at least 1).
    [[nodiscard]] int VisibleRows() const;
    // Scrolls the least that shows the line.
    void MakeVisible(int Row);
    // The line at a client y, -1 outside the lines.
    [[nodiscard]] int RowAt(int Y) const;

    // ---- columns -----------------------------------------------------------------------
    // Sections beyond this are refused with EInvalidOperation: it keeps the columns' widths
    // summed within an int and a header's painting short.
    static constexpr int MaxSections = 1024;
    [[nodiscard]] int SectionCount() const { return int(FSections.size()); }
    [[nodiscard]] const TKvHeaderSection& Section(int Index) const {
        return FSections.at(std::size_t(Index));
    }
    void AddSection(const std::string& Text, int Width);
    void SetSectionWidth(int Index, int Width);
    void ClearSections();
    // One line a section: "Text,Width".
    [[nodiscard]] std::string SectionsText() const;
    // Refused with EInvalidOperation (nothing changed) for a width that is not a number in 0 ..
    // MaxControlExtent, or for more than MaxSections lines.
    void SetSectionsText(const std::string& Value);
    // The same lines as a string list: changing the list sets the sections.
    [[nodiscard]] TStrings& SectionLines();
    // The columns: the sections with ShowColumns, else one column as wide as the lines.
    [[nodiscard]] int ColumnCount() const;
    // The client x range of a column as drawn (scrolled columns moved by HorzOffset).
    [[nodiscard]] int ColumnLeft(int Column) const;
    [[nodiscard]] int ColumnWidth(int Column) const;
    [[nodiscard]] int HorzOffset() const { return FHorzOffset; }
    void SetHorzOffset(int Value);
    // The section under a client x in the header, -1 for none.
    [[nodiscard]] int SectionAt(int X) const;
    [[nodiscard]] int HotSection() const { return FHotSection; }
    [[nodiscard]] int PressedSection() const { return FPressedSection; }

    // ---- settings ----------------------------------------------------------------------
    [[nodiscard]] bool ShowColumns() const { return FShowColumns; }
    void SetShowColumns(bool Value);
    [[nodiscard]] int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int Value);
    [[nodiscard]] int LineHeight() const { return FLineHeight; }
    void SetLineHeight(int Value);
    [[nodiscard]] int ItemIndent() const { return FItemIndent; }
    void SetItemIndent(int Value);
    [[nodiscard]] int FixedColumns() const { return FFixedColumns; }
    void SetFixedColumns(int Value);
    [[nodiscard]] int Gutter() const { return FGutter; }
    void SetGutter(int Value);
    [[nodiscard]] int ScrollBarWidth() const { return FScrollBarWidth; }
    void SetScrollBarWidth(int Value);
    [[nodiscard]] bool SortOnHeaderClick() const { return FSortOnHeaderClick; }
    void SetSortOnHeaderClick(bool Value) { FSortOnHeaderClick = Value; }
    // -1: the items keep the order they were added in.
    [[nodiscard]] int SortColumn() const { return FSortColumn; }
    void SetSortColumn(int Value);
    [[nodiscard]] bool SortDescending() const { return FSortDescending; }
    void SetSortDescending(bool Value);
    // What a header-section click does: sorts by that column, turning the order round when it
    // already sorts by it.
    void SortByHeader(int Section);

    // ---- parts -------------------------------------------------------------------------
    [[nodiscard]] TNuvScrollBar& VertScrollBar() const { return *FVert; }
    [[nodiscard]] TNuvScrollBar& HorzScrollBar() const { return *FHorz; }
    // The lines' area and the header's, as laid out last.
    [[nodiscard]] TRect RowsRect() const;
    [[nodiscard]] TRect HeaderRect() const;
    // The expander's rectangle of a line's item (empty for one without children).
    [[nodiscard]] TRect ExpanderRect(int Row) const;

    // ---- IItemPicker: a pick clicks the line's text --------------------------------------
    [[nodiscard]] int PickCount() const override { return RowCount(); }
    std::optional<TPickClick> PickClick(int Index, int Step) override;

    TNotifyEvent OnChange;
    std::function<void(TObject* Sender, TKvTreeNode* Node)> OnExpanded;
    std::function<void(TObject* Sender, TKvTreeNode* Node)> OnCollapsed;
    std::function<void(TObject* Sender, int Section)> OnHeaderClick;

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void Resize() override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void DoMouseExit() override;
    void DoEnter() override;
    void DoExit() override;

private:
    friend class TKvTreeNode;

    // An item's children or expansion changed: the lines are counted again when next asked.
    void StructureChanged();
    void NodeExpansionChanged(TKvTreeNode& Node);
    void NodeGoing(TKvTreeNode& Node);
    void RebuildRows() const;
    void Sort();
    // An item's sort key changed: it moves to its place among its siblings, the rest stays.
    void Resort(TKvTreeNode& Node);
    // Places the scroll bars and sets their ranges from the lines and columns.
    void UpdateScrollBars();
    void MoveSelection(int Row);
    void SetHotSection(int Value);
    // Column 0 as it shows between Top and Bottom: its expanders stop at its edges.
    [[nodiscard]] TRect ColumnZeroSpan(int Top, int Bottom) const;
    [[nodiscard]] bool OnExpander(int Row, TPoint P) const;
    // The width of the columns that do not scroll sideways.
    [[nodiscard]] int FixedWidth() const;

    void PaintHeader(TCanvas& Canvas, TNuvThemeMode Mode);
    void PaintRow(TCanvas& Canvas, TNuvThemeMode Mode, int Row, const TRect& Line);
    void PaintExpander(TCanvas& Canvas, TNuvThemeMode Mode, const TKvTreeNode& Node, const TRect& Box);
    void PaintSortArrow(TCanvas& Canvas, TNuvThemeMode Mode, const TRect& Section);

    std::vector<std::unique_ptr<TKvTreeNode>> FRoots;
    mutable std::vector<TKvTreeNode*> FRows;
    mutable bool FRowsValid = false;
    // Counts items freed, so a step after an event handler can tell whether its item may be gone.
    unsigned FDeletions = 0;
    std::vector<TKvHeaderSection> FSections;
    TKvTreeNode* FSelected = nullptr;
    int FTopRow = 0;
    int FHorzOffset = 0;
    bool FShowColumns = true;
    int FHeaderHeight = 19;
    int FLineHeight = 18;
    int FItemIndent = 18;
    int FFixedColumns = 1;
    int FGutter = 15;
    int FScrollBarWidth = 17;
    bool FSortOnHeaderClick = true;
    int FSortColumn = -1;
    bool FSortDescending = false;
    int FHotSection = -1;
    int FPressedSection = -1;
    TPoint FDownPoint;
    bool FVertShown = false;
    bool FHorzShown = false;
    TNuvScrollBar* FVert = nullptr; // owned through the component tree
    TNuvScrollBar* FHorz = nullptr;
    TUpdateBracket FLayingOut{TUpdateBracket::TKind::Flag};
    std::unique_ptr<TStringList> FSectionLines;
    TUpdateBracket FSyncingLines{TUpdateBracket::TKind::Flag};
};
