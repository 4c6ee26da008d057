/*
 * Implements a multi-column tree. Items own their children through unique_ptr vectors, with the
 * top items in FRoots. FRows is a cached flat list of the lines shown, rebuilt by RebuildRows
 * after FRowsValid is cleared. Adding and deleting patch FRows in place when it is valid, while
 * expanding, sorting and clearing mark it stale through StructureChanged or FRowsValid. Header
 * sections make the columns and share a "Text,Width" per-line text form with the published
 * Sections list. UpdateScrollBars sizes two child scroll bars from the line count and column
 * widths, their scrolling sets TopRow and the horizontal offset, and keys and mouse move the
 * selection, toggle items and click sections, which may sort.
 */
#include "controls/kv/KvXTree.h"

#include "controls/lists/NuvScrollBar.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <utility>

// ---- TKvTreeNode ---------------------------------------------------------------------------

TKvTreeNode::TKvTreeNode(TKvXTree& Tree, TKvTreeNode* Parent) : FTree(Tree), FParent(Parent) {}

TKvTreeNode::~TKvTreeNode() = default;

// Top items are at level 0; each ancestor adds one.
int TKvTreeNode::Level() const {
    int level = 0;
    for (const TKvTreeNode* p = FParent; p; p = p->FParent)
        ++level;
    return level;
}

// This is a linear search among the siblings and gives -1 if the item is not there.
int TKvTreeNode::Index() const {
    const auto& siblings = FParent ? FParent->FChildren : FTree.FRoots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    return -1;
}

const std::string& TKvTreeNode::Cell(int Column) const {
    // A static empty string lets a missing cell still be returned by reference.
    static const std::string empty;
    return Column >= 0 && std::size_t(Column) < FCells.size() ? FCells[std::size_t(Column)] : empty;
}

void TKvTreeNode::SetCell(int Column, const std::string& Value) {
    // Negative columns are ignored, and so is a value equal to the current one. Setting "" on a
    // cell that does not exist is therefore a no-op and does not grow FCells.
    if (Column < 0 || Cell(Column) == Value) return;
    if (std::size_t(Column) >= FCells.size()) FCells.resize(std::size_t(Column) + 1);
    FCells[std::size_t(Column)] = Value;
    // A new value in the sort column moves the item to its sorted place among its siblings.
    if (Column == FTree.FSortColumn) FTree.Resort(*this);
    FTree.Invalidate();
}

void TKvTreeNode::SetExpanded(bool Value) {
    if (Store(FExpanded, Value)) FTree.NodeExpansionChanged(*this);
}

// An item is a line when every ancestor is expanded, so a top item always is; this says nothing
// about being scrolled into view.
bool TKvTreeNode::IsVisible() const {
    for (const TKvTreeNode* p = FParent; p; p = p->FParent)
        if (!p->FExpanded) return false;
    return true;
}

// ---- TKvXTree: items -----------------------------------------------------------------------

namespace {

// Letter case is ignored first (ASCII letters); the bytes break ties, so the order is total.
int CompareCells(const std::string& a, const std::string& b) {
    // Example: "abc" against "ABD" gives -1 at the third letter. "a" against "A" ties case-blind
    // and then falls to the bytes, and 'a' is above 'A', so the result is 1.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one string is a prefix of the other, ignoring case, the shorter comes first.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}


// Where an item with the given key goes among siblings already in order: after the items that
// come before it and before those that come after, and among its equals at Place, its index
// before it was taken out (past the end for a new item), as a stable sort would put it.
std::size_t SortedPlace(const std::vector<std::unique_ptr<TKvTreeNode>>& Siblings, const std::string& Key,
                        int Column, bool Descending, std::size_t Place) {
    const auto precedes = [&](const std::string& a, const std::string& b) {
        const int r = CompareCells(a, b);
        return Descending ? r > 0 : r < 0;
    };
    // lo is the first sibling not ahead of the key, and hi is the first sibling the key is ahead
    // of, so [lo, hi) holds the key's equals. Example: ascending keys a, b, b, c with key b give
    // lo = 1 and hi = 3. A new item (Place 4) goes to 3, after the equals; a re-sorted item that
    // was at 1 stays at 1.
    const auto lo = std::lower_bound(Siblings.begin(), Siblings.end(), Key,
                                     [&](const auto& n, const std::string& k) { return precedes(n->Cell(Column), k); });
    const auto hi = std::upper_bound(lo, Siblings.end(), Key,
                                     [&](const std::string& k, const auto& n) { return precedes(k, n->Cell(Column)); });
    return std::clamp(Place, std::size_t(lo - Siblings.begin()), std::size_t(hi - Siblings.begin()));
}

} // namespace

TKvXTree::TKvXTree(TComponent* AOwner) : TNuvCustomControl(AOwner) {
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 200, 150);
    // The bars are child components owned by the tree and start hidden; UpdateScrollBars decides
    // when they show.
    const auto makeBar = [this](TNuvScrollBarKind kind) {
        auto* bar = &MakeComponent<TNuvScrollBar>(*this);
        bar->SetKind(kind);
        bar->SetThumbMode(tmAuto);
        bar->SetCanBeFocused(false);
        bar->SetTabStop(false);
        bar->SetBarWidth(FScrollBarWidth);
        bar->SetVisible(false);
        bar->SetParent(this);
        return bar;
    };
    FVert = makeBar(skVertical);
    FHorz = makeBar(skHorizontal);
    // Scrolling goes through the setters, so positions are clamped and the view repaints.
    FVert->OnScroll = [this](TObject*, TScrollCode, int& Pos) { SetTopRow(Pos); };
    FHorz->OnScroll = [this](TObject*, TScrollCode, int& Pos) { SetHorzOffset(Pos); };
    FSectionLines = std::make_unique<TStringList>();
    // One line a section, a break only between two.
    FSectionLines->SetTrailingLineBreak(false);
    // Edits to the published list are parsed back into the sections, except while SectionLines
    // itself is refilling it under FSyncingLines.
    FSectionLines->OnChange = [this](TObject*) {
        if (!FSyncingLines.Active()) SetSectionsText(FSectionLines->Text());
    };
}

TKvXTree::~TKvXTree() {
    // The handler is cleared first, so nothing calls SetSectionsText while the tree is being torn
    // down.
    FSectionLines->OnChange = nullptr;
}

TStrings& TKvXTree::SectionLines() {
    // Each fetch rewrites the list from the current sections under the guard, so the refill is not
    // parsed back.
    const TUpdateScope scope(FSyncingLines);
    FSectionLines->SetText(SectionsText());
    return *FSectionLines;
}

TKvTreeNode& TKvXTree::AddItem(TKvTreeNode* Parent, const std::string& Text) {
    // A plain item has only column 0 filled.
    return AddItemCells(Parent, std::vector<std::string>{Text});
}

TKvTreeNode& TKvXTree::AddItemCells(TKvTreeNode* Parent, const std::vector<std::string>& Cells) {
    // An item from another tree is refused before anything changes.
    if (Parent && &Parent->FTree != this) throw EInvalidOperation("The parent item belongs to another tree");
    auto& siblings = Parent ? Parent->FChildren : FRoots;
    auto owned = std::make_unique<TKvTreeNode>(*this, Parent);
    owned->FCells = Cells;
    // Unsorted, the new item goes last. Sorted, Place set to the end puts it after any equals.
    std::size_t place = siblings.size();
    if (FSortColumn >= 0)
        place = SortedPlace(siblings, owned->Cell(FSortColumn), FSortColumn, FSortDescending, place);
    TKvTreeNode& node = **siblings.insert(siblings.begin() + std::ptrdiff_t(place), std::move(owned));
    // Filling a big tree item by item stays linear: the lines take the new one in where it
    // shows, found from the end, where items are mostly added.
    if (!node.IsVisible()) {
        Invalidate(); // the parent may have just got its expander
        return node;
    }
    // With the lines valid, the new item goes in right after the last line it follows: the parent
    // if it is the first child, or else the deepest last shown descendant of its previous sibling.
    // Example: with A expanded over A1 and A2, a new last child of A follows A2. A new first top
    // item has no predecessor and goes to row 0. The search runs from the end of the lines. If the
    // lines are stale, RebuildRows does the work later.
    if (FRowsValid) {
        const TKvTreeNode* before = Parent;
        if (place > 0) {
            before = siblings[place - 1].get();
            while (before->FExpanded && before->HasChildren())
                before = before->FChildren.back().get();
        }
        std::size_t row = 0;
        if (before) {
            row = FRows.size();
            while (row > 0 && FRows[row - 1] != before)
                --row;
        }
        FRows.insert(FRows.begin() + std::ptrdiff_t(row), &node);
    }
    // The new line may bring in a scroll bar.
    UpdateScrollBars();
    Invalidate();
    return node;
}

void TKvXTree::DeleteItem(TKvTreeNode& Node) {
    if (&Node.FTree != this) throw EInvalidOperation("The item belongs to another tree");
    bool moved = false;
    // When the selection is the item or lies under it, it moves to the item's parent, or to none
    // for a top item, before the subtree is freed.
    for (TKvTreeNode* p = FSelected; p; p = p->FParent)
        if (p == &Node) {
            FSelected = Node.FParent;
            moved = true;
            break;
        }
    // Emptying a big tree item by item stays linear: the item's lines leave the lines as a block.
    const bool shown = Node.IsVisible();
    if (shown && FRowsValid) {
        // This counts the item's line plus the lines of its shown descendants. Example: A expanded
        // over A1 (collapsed, with children) and A2 takes 3 lines, which go out as one block.
        const auto count = [](auto& self, const TKvTreeNode& n) -> std::ptrdiff_t {
            std::ptrdiff_t lines = 1;
            if (n.FExpanded)
                for (const auto& c : n.FChildren)
                    lines += self(self, *c);
            return lines;
        };
        const auto at = std::find(FRows.begin(), FRows.end(), &Node);
        if (at != FRows.end()) FRows.erase(at, at + count(count, Node));
    }
    auto& siblings = Node.FParent ? Node.FParent->FChildren : FRoots;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == &Node; });
    // Erasing the owning pointer frees the item and its whole subtree.
    if (it != siblings.end()) siblings.erase(it);
    // FDeletions counts removals so that a handler's caller can tell whether items were freed
    // during the call.
    ++FDeletions;
    // An item that had no line leaves the line count unchanged, so the bars stay as they are.
    if (shown) UpdateScrollBars();
    Invalidate();
    // OnChange runs last, once the tree is consistent again.
    if (moved && OnChange) OnChange(this);
}

void TKvXTree::ClearItems() {
    const bool moved = FSelected != nullptr;
    FSelected = nullptr;
    FRoots.clear();
    // With no items left, the top row goes back to the first.
    FTopRow = 0;
    ++FDeletions;
    StructureChanged();
    if (moved && OnChange) OnChange(this);
}

void TKvXTree::FullExpand() {
    // The flags are set directly, so no OnExpanded fires per item; a single StructureChanged
    // covers the lot.
    const auto walk = [](auto& self, std::vector<std::unique_ptr<TKvTreeNode>>& nodes) -> void {
        for (auto& n : nodes) {
            n->FExpanded = true;
            self(self, n->FChildren);
        }
    };
    walk(walk, FRoots);
    StructureChanged();
}

void TKvXTree::FullCollapse() {
    const auto walk = [](auto& self, std::vector<std::unique_ptr<TKvTreeNode>>& nodes) -> void {
        for (auto& n : nodes) {
            n->FExpanded = false;
            self(self, n->FChildren);
        }
    };
    walk(walk, FRoots);
    // The selection climbs to the top item it lay under.
    while (FSelected && FSelected->FParent)
        FSelected = FSelected->FParent;
    StructureChanged();
}

void TKvXTree::StructureChanged() {
    // Marks the lines stale; the next reader rebuilds them, and UpdateScrollBars is the first to
    // read them here.
    FRowsValid = false;
    UpdateScrollBars();
    Invalidate();
}

void TKvXTree::NodeExpansionChanged(TKvTreeNode& Node) {
    const bool expanded = Node.FExpanded;
    bool moved = false;
    // Only when an item collapses does a selection hidden under it move up to the collapsed item.
    // The search starts at the selection's parent, so selecting the item itself moves nothing.
    if (!expanded)
        for (TKvTreeNode* p = FSelected ? FSelected->FParent : nullptr; p; p = p->FParent)
            if (p == &Node) {
                FSelected = &Node;
                moved = true;
                break;
            }
    StructureChanged();
    // The change handler runs on the new lines and may free items, this one among them.
    const unsigned deletions = FDeletions;
    if (moved && OnChange) OnChange(this);
    // If any item was freed during OnChange, the expand or collapse event is skipped, since Node
    // may be gone.
    if (FDeletions != deletions) return;
    if (expanded && OnExpanded) OnExpanded(this, &Node);
    if (!expanded && OnCollapsed) OnCollapsed(this, &Node);
}

// FRows and FRowsValid are caches filled from const readers. The walk lists an item and then, if
// it is expanded, its children: A (expanded over A1, A2) and B (collapsed over B1) give A, A1, A2,
// B.
void TKvXTree::RebuildRows() const {
    if (FRowsValid) return;
    FRows.clear();
    const auto walk = [this](auto& self, const std::vector<std::unique_ptr<TKvTreeNode>>& nodes) -> void {
        for (const auto& n : nodes) {
            FRows.push_back(n.get());
            if (n->FExpanded) self(self, n->FChildren);
        }
    };
    walk(walk, FRoots);
    FRowsValid = true;
}

int TKvXTree::RowCount() const {
    RebuildRows();
    return int(FRows.size());
}

TKvTreeNode* TKvXTree::Row(int Index) const {
    RebuildRows();
    // An index outside the lines gives null.
    return Index >= 0 && Index < int(FRows.size()) ? FRows[std::size_t(Index)] : nullptr;
}

int TKvXTree::RowOf(const TKvTreeNode* Node) const {
    if (!Node) return -1;
    RebuildRows();
    // An item under a collapsed ancestor has no line and gives -1.
    const auto it = std::find(FRows.begin(), FRows.end(), Node);
    return it == FRows.end() ? -1 : int(it - FRows.begin());
}

void TKvXTree::SetSelected(TKvTreeNode* Node) {
    if (Node && &Node->FTree != this) throw EInvalidOperation("The item belongs to another tree");
    // Selecting an item expands every collapsed ancestor so that it gets a line. This is done
    // silently, with no OnExpanded, and forces a rebuild.
    if (Node)
        for (TKvTreeNode* p = Node->FParent; p; p = p->FParent)
            if (!p->FExpanded) {
                p->FExpanded = true;
                FRowsValid = false;
            }
    if (!FRowsValid) StructureChanged();
    // Selecting the current item again still expands its ancestors but raises no OnChange.
    if (FSelected == Node) return;
    FSelected = Node;
    if (Node) MakeVisible(RowOf(Node));
    Invalidate();
    if (OnChange) OnChange(this);
}

void TKvXTree::SetItemIndex(int Value) {
    // A row that does not exist, such as -1, clears the selection.
    SetSelected(Row(Value));
}

void TKvXTree::MoveSelection(int Row) {
    const int n = RowCount();
    if (n == 0) return;
    // The target is clamped into the lines; with 10 lines, 12 selects row 9 and -3 selects row 0.
    SetSelected(this->Row(std::clamp(Row, 0, n - 1)));
}

// ---- TKvXTree: sorting ---------------------------------------------------------------------

void TKvXTree::SetSortColumn(int Value) {
    // Any negative value is stored as -1, which turns sorting off and keeps the current order,
    // since Sort returns at once.
    if (!Store(FSortColumn, std::max(-1, Value))) return;
    Sort();
    Invalidate();
}

void TKvXTree::SetSortDescending(bool Value) {
    if (!Store(FSortDescending, Value)) return;
    Sort();
    Invalidate();
}

void TKvXTree::SortByHeader(int Section) {
    // With columns hidden or no sections, only section 0 counts, because ColumnCount is then 1.
    if (Section < 0 || Section >= ColumnCount()) return;
    // Clicking the same column flips the direction; a new column starts ascending.
    if (Section == FSortColumn) {
        FSortDescending = !FSortDescending;
    } else {
        FSortColumn = Section;
        FSortDescending = false;
    }
    Sort();
    Invalidate();
}

void TKvXTree::Sort() {
    if (FSortColumn < 0) return;
    const int column = FSortColumn;
    const bool descending = FSortDescending;
    const auto walk = [&](auto& self, std::vector<std::unique_ptr<TKvTreeNode>>& nodes) -> void {
        // Each sibling list is sorted on its own, and the stable sort keeps equal keys in their
        // earlier order.
        std::stable_sort(nodes.begin(), nodes.end(), [&](const auto& a, const auto& b) {
            const int r = CompareCells(a->Cell(column), b->Cell(column));
            return descending ? r > 0 : r < 0;
        });
        for (auto& n : nodes)
            self(self, n->FChildren);
    };
    walk(walk, FRoots);
    FRowsValid = false;
    // The selected item stays selected and in view wherever the order puts it.
    if (FSelected) MakeVisible(RowOf(FSelected));
}

// Called by SetCell only when the sort column is 0 or more. The item is taken out and put back
// where SortedPlace finds, with its old index as Place so that it keeps its position among equals.
void TKvXTree::Resort(TKvTreeNode& Node) {
    auto& siblings = Node.FParent ? Node.FParent->FChildren : FRoots;
    const std::size_t index = std::size_t(Node.Index());
    auto owned = std::move(siblings[index]);
    siblings.erase(siblings.begin() + std::ptrdiff_t(index));
    const std::size_t place = SortedPlace(siblings, Node.Cell(FSortColumn), FSortColumn, FSortDescending, index);
    siblings.insert(siblings.begin() + std::ptrdiff_t(place), std::move(owned));
    // When the item did not move, or has no line, the lines stay valid.
    if (place == index || !Node.IsVisible()) return;
    FRowsValid = false;
    if (FSelected) MakeVisible(RowOf(FSelected));
}

// ---- TKvXTree: columns ---------------------------------------------------------------------

void TKvXTree::AddSection(const std::string& Text, int Width) {
    // Adding past MaxSections throws and leaves the header unchanged.
    if (SectionCount() >= MaxSections)
        throw EInvalidOperation("A header holds at most " + std::to_string(MaxSections) + " sections");
    // The width is clamped into 0 to MaxControlExtent, so -5 becomes 0.
    FSections.push_back({Text, std::clamp(Width, 0, MaxControlExtent)});
    UpdateScrollBars();
    Invalidate();
}

void TKvXTree::SetSectionWidth(int Index, int Width) {
    // An index with no section is ignored.
    if (Index < 0 || Index >= SectionCount()) return;
    if (!Store(FSections[std::size_t(Index)].Width, std::clamp(Width, 0, MaxControlExtent))) return;
    UpdateScrollBars();
    Invalidate();
}

void TKvXTree::ClearSections() {
    FSections.clear();
    // With no sections, sorting ends and the items keep their current order.
    if (FSortColumn >= 0) FSortColumn = -1;
    FHorzOffset = 0;
    UpdateScrollBars();
    Invalidate();
}

// Example: sections "Name" 80 and "Size" 60 give "Name,80\nSize,60", with no line break at the
// end.
std::string TKvXTree::SectionsText() const {
    std::string text;
    for (const TKvHeaderSection& s : FSections) {
        if (!text.empty()) text += '\n';
        text += s.Text + ',' + std::to_string(s.Width);
    }
    return text;
}

void TKvXTree::SetSectionsText(const std::string& Value) {
    std::vector<TKvHeaderSection> sections;
    std::istringstream lines(Value);
    std::string line;
    while (std::getline(lines, line)) {
        // Lines ending in CR LF lose the CR, and blank lines are skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (sections.size() >= std::size_t(MaxSections))
            throw EInvalidOperation("A header holds at most " + std::to_string(MaxSections) + " sections");
        // The last comma splits the line, so the text may itself hold commas: "Size, bytes, 60"
        // gives the text "Size, bytes" and the width 60 once leading spaces are dropped.
        const std::size_t comma = line.rfind(',');
        if (comma == std::string::npos)
            throw EInvalidOperation("A header section is written \"Text,Width\": \"" + line + "\"");
        std::string_view width(line);
        width.remove_prefix(comma + 1);
        while (!width.empty() && width.front() == ' ')
            width.remove_prefix(1);
        int w = 0;
        const auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), w);
        // The width must be all digits and inside the range. "60px" stops short of the end and
        // "-5" falls below 0, so both throw.
        if (width.empty() || error != std::errc() || end != width.data() + width.size() || w < 0 ||
            w > MaxControlExtent)
            throw EInvalidOperation("The width of a header section must be a number from 0 to " +
                                    std::to_string(MaxControlExtent) + ": \"" + line + "\"");
        sections.push_back({line.substr(0, comma), w});
    }
    // Every line is checked before FSections is replaced, so a throw leaves the old sections in
    // place.
    FSections = std::move(sections);
    // A sort column beyond the new columns turns sorting off without reordering the items.
    if (FSortColumn >= ColumnCount()) FSortColumn = -1;
    UpdateScrollBars();
    Invalidate();
}

int TKvXTree::ColumnCount() const {
    // With columns hidden or no sections there is a single column.
    return FShowColumns && !FSections.empty() ? SectionCount() : 1;
}

int TKvXTree::ColumnWidth(int Column) const {
    if (Column < 0 || Column >= ColumnCount()) return 0;
    // That single column is as wide as the rows area.
    if (!FShowColumns || FSections.empty()) return RowsRect().Width();
    return FSections[std::size_t(Column)].Width;
}

int TKvXTree::ColumnLeft(int Column) const {
    int x = 0;
    for (int c = 0; c < Column && c < ColumnCount(); ++c)
        x += ColumnWidth(c);
    // Columns from FFixedColumns on move left by the horizontal offset, while fixed ones stay put.
    // Example: widths 100, 80 and 120 with one fixed column and an offset of 50 give ColumnLeft(2)
    // = 180 - 50 = 130, and ColumnLeft(0) = 0.
    return Column >= FFixedColumns ? x - FHorzOffset : x;
}

int TKvXTree::SectionAt(int X) const {
    if (!FShowColumns) return -1;
    const TRect header = HeaderRect();
    if (X < header.Left || X >= header.Right) return -1;
    int fixedRight = 0;
    for (int c = 0; c < std::min(FFixedColumns, SectionCount()); ++c)
        fixedRight += FSections[std::size_t(c)].Width;
    for (int c = 0; c < SectionCount(); ++c) {
        const int left = ColumnLeft(c);
        // A scrolled section hidden under the fixed area takes no clicks there. Example: with a
        // fixed width of 100 and section 1 scrolled to 50–130, X = 90 skips section 1 and falls to
        // section 0.
        if (c >= FFixedColumns && X < fixedRight) continue;
        if (X >= left && X < left + FSections[std::size_t(c)].Width) return c;
    }
    return -1;
}

void TKvXTree::SetHorzOffset(int Value) {
    int total = 0;
    for (int c = 0; c < ColumnCount(); ++c)
        total += ColumnWidth(c);
    // The offset cannot pass the total width of the columns minus the visible width, and never
    // goes below 0.
    Value = std::clamp(Value, 0, std::max(0, total - RowsRect().Width()));
    if (!Store(FHorzOffset, Value)) return;
    // The bar is moved to match, so an offset set from code shows in the bar too.
    FHorz->SetPosition(FHorzOffset);
    Invalidate();
}

// ---- TKvXTree: settings --------------------------------------------------------------------

void TKvXTree::SetShowColumns(bool Value) {
    if (!Store(FShowColumns, Value)) return;
    UpdateScrollBars();
    Invalidate();
}

void TKvXTree::SetHeaderHeight(int Value) {
    if (!Store(FHeaderHeight, std::clamp(Value, 0, MaxControlExtent))) return;
    UpdateScrollBars();
    Invalidate();
}

void TKvXTree::SetLineHeight(int Value) {
    if (!Store(FLineHeight, std::clamp(Value, 1, MaxControlExtent))) return;
    UpdateScrollBars();
    Invalidate();
}

void TKvXTree::SetItemIndent(int Value) {
    if (Store(FItemIndent, std::clamp(Value, 0, MaxControlExtent))) Invalidate();
}

void TKvXTree::SetFixedColumns(int Value) {
    if (!Store(FFixedColumns, std::clamp(Value, 0, MaxControlExtent))) return;
    UpdateScrollBars();
    Invalidate();
}

void TKvXTree::SetGutter(int Value) {
    if (Store(FGutter, std::clamp(Value, 0, MaxControlExtent))) Invalidate();
}

void TKvXTree::SetScrollBarWidth(int Value) {
    if (!Store(FScrollBarWidth, std::clamp(Value, 1, MaxControlExtent))) return;
    FVert->SetBarWidth(FScrollBarWidth);
    FHorz->SetBarWidth(FScrollBarWidth);
    UpdateScrollBars();
    Invalidate();
}

// ---- TKvXTree: layout and scrolling --------------------------------------------------------

TRect TKvXTree::HeaderRect() const {
    const TRect client = ClientRect();
    const int right = client.Right - (FVertShown ? FScrollBarWidth : 0);
    // The header stops short of a shown vertical bar, has no height with columns hidden, and is
    // never taller than the client area.
    return {0, 0, std::max(0, right), FShowColumns ? std::min(FHeaderHeight, client.Bottom) : 0};
}

TRect TKvXTree::RowsRect() const {
    const TRect client = ClientRect();
    const TRect header = HeaderRect();
    const int bottom = client.Bottom - (FHorzShown ? FScrollBarWidth : 0);
    // The rows area never has a negative height, even in a client area too small for the header.
    return {0, header.Bottom, header.Right, std::max(header.Bottom, bottom)};
}

int TKvXTree::VisibleRows() const {
    // There is at least one row, even when the rows area is shorter than a line.
    return std::max(1, RowsRect().Height() / FLineHeight);
}

int TKvXTree::RowAt(int Y) const {
    const TRect rows = RowsRect();
    if (Y < rows.Top || Y >= rows.Bottom) return -1;
    // Example: with top row 5, 18-pixel lines and the rows area starting at 20, Y = 60 gives 5 +
    // 40 / 18 = 7. A row past the last line gives -1.
    const int row = FTopRow + (Y - rows.Top) / FLineHeight;
    return row < RowCount() ? row : -1;
}

TRect TKvXTree::ExpanderRect(int Row) const {
    const TKvTreeNode* node = this->Row(Row);
    if (!node || !node->HasChildren()) return {};
    const TRect rows = RowsRect();
    const int top = rows.Top + (Row - FTopRow) * FLineHeight;
    // The expander box sits after the gutter, indented one ItemIndent per level, and is one indent
    // wide.
    const int left = ColumnLeft(0) + FGutter + node->Level() * FItemIndent;
    return {left, top, left + FItemIndent, top + FLineHeight};
}

TRect TKvXTree::ColumnZeroSpan(int Top, int Bottom) const {
    // This bounds the part of column 0 that can take an expander click.
    const int left = FFixedColumns > 0 ? ColumnLeft(0) : std::max(ColumnLeft(0), FixedWidth());
    return {left, Top, ColumnLeft(0) + ColumnWidth(0), Bottom};
}

bool TKvXTree::OnExpander(int Row, TPoint P) const {
    const TRect box = ExpanderRect(Row);
    // The box must also lie inside column 0's span, so an expander scrolled outside it cannot be
    // clicked.
    return box.Contains(P) && ColumnZeroSpan(box.Top, box.Bottom).Contains(P);
}

void TKvXTree::SetTopRow(int Value) {
    // The top row stops where the last page is full: 50 lines with 10 visible allow top rows from
    // 0 to 40.
    Value = std::clamp(Value, 0, std::max(0, RowCount() - VisibleRows()));
    if (!Store(FTopRow, Value)) return;
    FVert->SetPosition(FTopRow);
    Invalidate();
}

void TKvXTree::MakeVisible(int Row) {
    if (Row < 0) return;
    // The view scrolls as little as possible: with the top at 10 and 10 rows visible, row 25 sets
    // the top to 16.
    if (Row < FTopRow)
        SetTopRow(Row);
    else if (Row >= FTopRow + VisibleRows())
        SetTopRow(Row - VisibleRows() + 1);
}

void TKvXTree::UpdateScrollBars() {
    // The FLayingOut guard stops re-entry while the bars are moved and shown. The null check
    // covers the constructor, whose SetBounds runs before the bars exist.
    if (FLayingOut.Active() || !FVert || !FHorz) return;
    TUpdateScope layingOut(FLayingOut);
    const TRect client = ClientRect();
    const int headerHeight = FShowColumns ? FHeaderHeight : 0;
    int columnsWidth = 0;
    if (FShowColumns)
        for (const TKvHeaderSection& s : FSections)
            columnsWidth += s.Width;
    const int rows = RowCount();
    // Each bar takes room from the other's direction: two rounds settle it.
    bool vert = false, horz = false;
    // Example: a 200×150 client area with a 20-pixel header, 7 lines of 18 pixels (126) and
    // columns 220 wide. The first round shows the horizontal bar only (126 ≤ 130, 220 > 200). The
    // second round needs the vertical bar too, because 126 > 130 - 16.
    for (int round = 0; round < 2; ++round) {
        // Many tall lines pass what an int holds.
        // Nothing to scroll needs no bar, however little room there is.
        vert = rows > 0 && std::int64_t(rows) * FLineHeight >
                               client.Height() - headerHeight - (horz ? FScrollBarWidth : 0);
        horz = columnsWidth > 0 && columnsWidth > client.Width() - (vert ? FScrollBarWidth : 0);
    }
    FVertShown = vert;
    FHorzShown = horz;
    const TRect rowsRect = RowsRect();
    const int visible = VisibleRows();
    // The top row and offset are clamped again, since the room may have shrunk.
    FTopRow = std::clamp(FTopRow, 0, std::max(0, rows - visible));
    FHorzOffset = std::clamp(FHorzOffset, 0, std::max(0, columnsWidth - rowsRect.Width()));
    if (vert) {
        FVert->SetBounds(client.Right - FScrollBarWidth, 0, FScrollBarWidth, rowsRect.Bottom);
        FVert->SetMax(std::max(0, rows - visible));
        // Paging keeps one line of overlap.
        FVert->SetLargeChange(std::max(1, visible - 1));
        FVert->SetPosition(FTopRow);
    }
    if (horz) {
        FHorz->SetBounds(0, client.Bottom - FScrollBarWidth, rowsRect.Width(), FScrollBarWidth);
        FHorz->SetMax(std::max(0, columnsWidth - rowsRect.Width()));
        // Each arrow step of the horizontal bar scrolls 8 pixels.
        FHorz->SetSmallChange(8);
        FHorz->SetLargeChange(std::max(1, rowsRect.Width()));
        FHorz->SetPosition(FHorzOffset);
    }
    FVert->SetVisible(vert);
    FHorz->SetVisible(horz);
}

void TKvXTree::Resize() {
    inherited::Resize();
    UpdateScrollBars();
}

std::optional<TPickClick> TKvXTree::PickClick(int Index, int Step) {
    TKvTreeNode* node = Row(Index);
    // There is only a single step, and only for an existing line. The line is scrolled into view
    // first, so FTopRow is current when the point is worked out.
    if (!node || Step > 0) return std::nullopt;
    MakeVisible(Index);
    const TRect rows = RowsRect();
    // The point lies in column 0 just past the expander (level plus one indents, plus 4) and
    // halfway down the line.
    const int x = ColumnLeft(0) + FGutter + (node->Level() + 1) * FItemIndent + 4;
    return TPickClick{this, {x, rows.Top + (Index - FTopRow) * FLineHeight + FLineHeight / 2}};
}

// ---- TKvXTree: input -----------------------------------------------------------------------

void TKvXTree::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // Arrow keys and typed characters come to the tree instead of moving focus in a dialog.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TKvXTree::KeyDown(int& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // A key already used by the inherited handler arrives as 0 and is left alone.
    if (Key == 0) return;
    const int row = ItemIndex();
    // A page keeps one line of overlap, like the vertical bar's large change.
    const int page = std::max(1, VisibleRows() - 1);
    TKvTreeNode* node = FSelected;
    switch (Key) {
    case VK_UP:
        // With nothing selected, Up, like Page Up, selects the first line.
        MoveSelection(row < 0 ? 0 : row - 1);
        break;
    case VK_DOWN:
        // With nothing selected the row is -1, so Down selects row 0.
        MoveSelection(row + 1);
        break;
    case VK_PRIOR:
        MoveSelection(row < 0 ? 0 : row - page);
        break;
    case VK_NEXT:
        MoveSelection(row + page);
        break;
    case VK_HOME:
        MoveSelection(0);
        break;
    case VK_END:
        MoveSelection(RowCount() - 1);
        break;
    case VK_RIGHT:
        // Right expands a collapsed item; on an expanded one it moves to the first child.
        if (node && node->HasChildren()) {
            if (!node->Expanded())
                node->Expand();
            else
                SetSelected(&node->Child(0));
        }
        break;
    case VK_LEFT:
        // Left collapses an expanded item with children; otherwise it moves to the parent.
        if (node && node->HasChildren() && node->Expanded())
            node->Collapse();
        else if (node && node->Parent())
            SetSelected(node->Parent());
        break;
    case VK_ADD:
        if (node) node->Expand();
        break;
    case VK_SUBTRACT:
        if (node) node->Collapse();
        break;
    default:
        return;
    }
    // Only keys the tree handled are consumed; others return above with Key untouched.
    Key = 0;
}

void TKvXTree::KeyPress(char32_t& Key) {
    inherited::KeyPress(Key);
    // Typed '+' and '-' expand and collapse the selection, just as the numeric pad keys do in
    // KeyDown.
    if (!FSelected || (Key != U'+' && Key != U'-')) return;
    FSelected->SetExpanded(Key == U'+');
    Key = 0;
}

void TKvXTree::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A click takes the focus first, so the keys that follow reach the tree.
    if (CanFocus() && !Focused()) SetFocus();
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FDownPoint = {X, Y};
    // A press on the header only records the section; the click happens on release.
    if (Y >= 0 && Y < HeaderRect().Bottom) {
        FPressedSection = SectionAt(X);
        Invalidate();
        return;
    }
    const int row = RowAt(Y);
    if (row < 0) return;
    TKvTreeNode* node = Row(row);
    // A press on the expander toggles the item without selecting it.
    if (OnExpander(row, {X, Y})) {
        node->SetExpanded(!node->Expanded());
        return;
    }
    // The second press of a double click leaves the toggling to DblClick.
    if (!(Shift & ssDouble)) SetSelected(node);
}

void TKvXTree::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    // The hot section follows the pointer over the header and is -1 anywhere else.
    SetHotSection(Y >= 0 && Y < HeaderRect().Bottom ? SectionAt(X) : -1);
}

void TKvXTree::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || FPressedSection < 0) return;
    const int pressed = std::exchange(FPressedSection, -1);
    Invalidate();
    // The release must fall on the same section as the press, so dragging off cancels.
    // OnHeaderClick runs before any sort.
    if (Y < 0 || Y >= HeaderRect().Bottom || SectionAt(X) != pressed) return;
    if (OnHeaderClick) OnHeaderClick(this, pressed);
    if (FSortOnHeaderClick) SortByHeader(pressed);
}

void TKvXTree::DblClick() {
    inherited::DblClick();
    // DblClick has no position of its own, so it uses the point MouseDown stored.
    const TPoint p = FDownPoint;
    const int row = RowAt(p.Y);
    // Each press on an expander already toggled it, so a double click there adds no third toggle.
    if (row < 0 || OnExpander(row, p)) return;
    TKvTreeNode* node = Row(row);
    SetSelected(node);
    node->SetExpanded(!node->Expanded());
}

bool TKvXTree::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // A zero delta counts as handled without scrolling.
    if (WheelDelta == 0) return true;
    // A fine wheel's step, less than a notch, still moves the lines by a notch's worth.
    const int notches = std::max(1, std::abs(WheelDelta) / WHEEL_DELTA);
    SetTopRow(FTopRow + (WheelDelta < 0 ? 3 : -3) * notches);
    return true;
}

void TKvXTree::SetHotSection(int Value) {
    if (Store(FHotSection, Value)) Invalidate();
}

void TKvXTree::DoMouseExit() {
    inherited::DoMouseExit();
    // Leaving the tree clears the hot section.
    SetHotSection(-1);
}

void TKvXTree::DoEnter() {
    inherited::DoEnter();
    Invalidate();
}

void TKvXTree::DoExit() {
    // Both gaining and losing focus repaint the tree.
    inherited::DoExit();
    Invalidate();
}
