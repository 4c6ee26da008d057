/*
 * Implements a list box that keeps its items in a vector of TItem records (text, object, height,
 * selected flag) and exposes them as TStrings through TListBoxStrings, which forwards every edit
 * to the list box. Rows have one fixed height, or, in the lbOwnerDrawVariable style, one measured
 * height each; those heights are summed in a Fenwick tree (FHeightTree) that is rebuilt lazily
 * while FHeightsDirty is set. Offset and IndexAtOffset use that tree to map between an item index
 * and a pixel offset for scrolling, hit-testing and painting. Every change to the items or the
 * layout goes through Changed, which waits while an update is open and otherwise refreshes the
 * scroll bars and repaints. Keyboard and mouse input moves the caret through MoveCaret and fires
 * Click through SelectionChanged only when the input actually changed the selection. ListMessage
 * answers LB_ messages from the same store.
 */
#include "platform/widgets/ListBox.h"

#include "platform/windows/ScrollBars.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <numeric>

// ---- enumeration names and the published properties ------------------------------------------

namespace {
// Names for the published Style and BorderStyle properties, registered through the TEnumInfo
// objects below.
constexpr std::array<std::string_view, 3> ListBoxStyleNames = {"lbStandard", "lbOwnerDrawFixed",
                                                               "lbOwnerDrawVariable"};
constexpr std::array<std::string_view, 2> ListBorderStyleNames = {"bsNone", "bsSingle"};
const TEnumInfo ListBoxStyleInfo{"TListBoxStyle", ListBoxStyleNames};
const TEnumInfo ListBorderStyleInfo{"TBorderStyle", ListBorderStyleNames};

// Letter case of ASCII letters ignored, as the list's search and sorting compare.
int CompareText(std::string_view a, std::string_view b) {
    // Only A to Z are folded; other bytes, UTF-8 included, compare as unsigned values. "Apple"
    // against "APPLE" gives 0, and "ab" against "abc" gives -1, because a shorter text that is a
    // prefix sorts first.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        const auto x = static_cast<unsigned char>(fold(a[i])), y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool StartsWithText(std::string_view s, std::string_view prefix) {
    // "Readme.txt" starts with "READ"; a prefix longer than the text never matches.
    return s.size() >= prefix.size() && CompareText(s.substr(0, prefix.size()), prefix) == 0;
}

// Lowest set bit, the span of a Fenwick node.
constexpr std::size_t LowBit(std::size_t i) {
    // Two's complement negation isolates the lowest set bit: 12 (binary 1100) gives 4, 6 gives 2,
    // 0 gives 0.
    return i & (~i + 1);
}
} // namespace

const TClassInfo& TListBoxStrings::StaticClassInfo() {
    static const TClassInfo info("TListBoxStrings", &TStrings::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TCustomListBox::StaticClassInfo() {
    using C = TCustomListBox;
    // Count and SelCount are published read-only, since they have no setter.
    static const TClassInfo info =
        TClassInfoBuilder<C>("TCustomListBox", &TCustomControl::StaticClassInfo())
            .Strings("Items", [](C& c) -> TStrings& { return c.Items(); })
            .Int("ItemIndex", &C::ItemIndex, &C::SetItemIndex)
            .Int("TopIndex", &C::TopIndex, &C::SetTopIndex)
            .Bool("MultiSelect", &C::MultiSelect, &C::SetMultiSelect)
            .Bool("ExtendedSelect", &C::ExtendedSelect, &C::SetExtendedSelect)
            .Enum("Style", ListBoxStyleInfo, &C::Style, &C::SetStyle)
            .Int("ItemHeight", &C::ItemHeight, &C::SetItemHeight)
            .Int("Columns", &C::Columns, &C::SetColumns)
            .Int("ScrollWidth", &C::ScrollWidth, &C::SetScrollWidth)
            .Bool("Sorted", &C::Sorted, &C::SetSorted)
            .Bool("IntegralHeight", &C::IntegralHeight, &C::SetIntegralHeight)
            .Enum("BorderStyle", ListBorderStyleInfo, &C::BorderStyle, &C::SetBorderStyle)
            .Int("Count", &C::Count, nullptr)
            .Int("SelCount", &C::SelCount, nullptr)
            .Build();
    return info;
}

const TClassInfo& TListBox::StaticClassInfo() {
    static const TClassInfo info("TListBox", &TCustomListBox::StaticClassInfo(), {});
    return info;
}

// ---- the items as strings --------------------------------------------------------------------

int TListBoxStrings::Count() const {
    return FListBox.Count();
}

const std::string& TListBoxStrings::Get(int index) const {
    // An index outside 0 to Count() - 1 throws EStringListError through IndexError.
    FListBox.CheckIndex(index);
    return FListBox.FList[std::size_t(index)].Text;
}

TObject* TListBoxStrings::GetObject(int index) const {
    FListBox.CheckIndex(index);
    return FListBox.FList[std::size_t(index)].Object;
}

void TListBoxStrings::Put(int index, const std::string& s) {
    // Goes through PutItem, so a variable-height item is re-measured and the row repainted.
    FListBox.PutItem(index, s);
}

void TListBoxStrings::PutObject(int index, TObject* object) {
    FListBox.CheckIndex(index);
    FListBox.FList[std::size_t(index)].Object = object;
}

void TListBoxStrings::Clear() {
    FListBox.ClearItems();
}

void TListBoxStrings::Delete(int index) {
    FListBox.DeleteItem(index);
}

void TListBoxStrings::Insert(int index, const std::string& s) {
    FListBox.InsertItem(index, s, nullptr);
}

void TListBoxStrings::InsertObject(int index, const std::string& s, TObject* object) {
    FListBox.InsertItem(index, s, object);
}

int TListBoxStrings::Add(const std::string& s) {
    return AddObject(s, nullptr);
}

int TListBoxStrings::AddObject(const std::string& s, TObject* object) {
    // A sorted list inserts after any equal texts, so the returned index is where the string
    // landed. Adding "B" to "a","b","b","c" returns 3.
    const int index = FListBox.FSorted ? FListBox.SortedIndexOf(s) : FListBox.Count();
    FListBox.InsertItem(index, s, object);
    return index;
}

int TListBoxStrings::IndexOf(std::string_view s) const {
    // The search is a linear scan with ASCII case folding, even when the list is sorted; the first
    // match wins, and -1 means none.
    const auto& list = FListBox.FList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (CompareText(list[i].Text, s) == 0) return int(i);
    return -1;
}

void TListBoxStrings::SetUpdateState(bool updating) {
    // Lets TStrings BeginUpdate/EndUpdate defer the list's repaint and scroll bar work until the
    // update closes.
    if (updating)
        FListBox.BeginUpdate();
    else
        FListBox.EndUpdate();
}

// ---- construction ----------------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListBoxStrings>(*this)) {
    // Clicks are the list's own business: OnClick follows a change of selection by the user.
    FControlStyle &= ~csClickEvents;
    // csClickEvents is cleared above, so OnClick comes only through SelectionChanged and not from
    // every mouse click.
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
    SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // SetBorderStyle stores only bsNone or bsSingle, so any stored border other than bsNone gets
    // the client edge.
    if (FBorderStyle != bsNone) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
    TCustomControl::CreateWnd();
    UpdateScrollBars();
}

int TCustomListBox::IntegralHeightFor(int height) const {
    // Integral height only applies to fixed-row styles. With a frame of 4 and rows of 16, a
    // requested 90 becomes 4 + 5 * 16 = 84. A request smaller than one row still keeps one row.
    if (!FIntegralHeight || FStyle == lbOwnerDrawVariable) return height;
    // The frame (edge, border band and a horizontal bar) stays; the rest is whole rows.
    const int frame = HandleAllocated() ? Height() - ClientHeight()
                                        : (FBorderStyle == bsSingle ? 2 * GetSystemMetrics(SM_CYEDGE) : 0) +
                                              2 * FBorderWidth;
    const int rowHeight = ItemHeight();
    return frame + std::max(1, (height - frame) / rowHeight) * rowHeight;
}

void TCustomListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Every bounds change passes through integral height; ReapplyHeight relies on this by
    // resending the current bounds.
    TCustomControl::SetBounds(ALeft, ATop, AWidth, IntegralHeightFor(AHeight));
}

void TCustomListBox::ReapplyHeight() {
    // Only needed when integral height is on; otherwise the stored height is already what was
    // asked for.
    if (FIntegralHeight) SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TCustomListBox::SetIntegralHeight(bool value) {
    if (!Store(FIntegralHeight, value)) return;
    ReapplyHeight();
}

void TCustomListBox::SetBorderStyle(TBorderStyle style) {
    // Every style other than bsNone becomes bsSingle. The window is recreated because the edge is
    // applied only in CreateParams.
    if (style != bsNone) style = bsSingle;
    if (!Store(FBorderStyle, style)) return;
    if (HandleAllocated()) RecreateWnd();
}

// ---- errors ----------------------------------------------------------------------------------

void TCustomListBox::IndexError(int index) const {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TCustomListBox::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

// ---- heights ---------------------------------------------------------------------------------

int TCustomListBox::ItemHeight() const {
    // Owner-draw styles use FItemHeight as set. The standard style measures "Wg" in the control's
    // font on a scratch bitmap and caches the result in FFontHeight until CM_FONTCHANGED resets it
    // to 0.
    if (FStyle != lbStandard) return FItemHeight;
    if (!FFontHeight) {
        TBitmap scratch(1, 1, pf24bit);
        scratch.Canvas().Font().Assign(Font());
        FFontHeight = std::max(1, scratch.Canvas().TextHeight("Wg"));
    }
    return FFontHeight;
}

void TCustomListBox::SetItemHeight(int height) {
    // Heights below 1 are ignored, and so is the current height, because Store returns false when
    // nothing changes.
    if (height < 1 || !Store(FItemHeight, height)) return;
    ReapplyHeight();
    Changed();
}

int TCustomListBox::HeightOf(int index) const {
    return VariableHeights() ? FList[std::size_t(index)].Height : ItemHeight();
}

void TCustomListBox::MeasureItem(int index, int& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

int TCustomListBox::MeasuredHeight(int index) {
    // OnMeasureItem starts from FItemHeight and may change it; the result is kept at 1 or more so
    // every row takes space.
    int height = FItemHeight;
    MeasureItem(index, height);
    return std::max(1, height);
}

// Builds the tree in O(n): each node first takes its own item's height, then adds its total to the
// parent node i + LowBit(i). With heights 10,20,30,40 the result is tree[1]=10, tree[2]=30,
// tree[3]=30, tree[4]=100.
void TCustomListBox::RebuildHeights() const {
    const std::size_t n = FList.size();
    FHeightTree.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        FHeightTree[i] += FList[i - 1].Height;
        if (const std::size_t parent = i + LowBit(i); parent <= n) FHeightTree[parent] += FHeightTree[i];
    }
    FHeightsDirty = false;
}

std::int64_t TCustomListBox::Offset(int index) const {
    // Offset(index) is the summed height of the items before index, i.e. the top of that item with
    // item 0 at 0. The index is clamped to 0 to Count(). With the tree from RebuildHeights,
    // Offset(3) = tree[3] + tree[2] = 60.
    if (!VariableHeights()) return std::int64_t(index) * ItemHeight();
    if (FHeightsDirty) RebuildHeights();
    std::int64_t sum = 0;
    for (auto i = std::size_t(std::clamp(index, 0, Count())); i > 0; i -= LowBit(i))
        sum += FHeightTree[i];
    return sum;
}

int TCustomListBox::IndexAtOffset(std::int64_t offset) const {
    const int n = Count();
    if (offset < 0) return 0;
    // Fixed rows divide directly; an offset past the end gives Count().
    if (!VariableHeights()) return int(std::min<std::int64_t>(offset / ItemHeight(), n));
    if (FHeightsDirty) RebuildHeights();
    // The number of items that end at or before the offset: the item after them holds it.
    std::size_t pos = 0;
    std::size_t step = 1;
    // Descends from the highest power of two not above n. With heights 10,20,30,40 and offset 35:
    // tree[4]=100 is skipped; tree[2]=30 is taken (pos 2, rest 5); tree[3]=30 is skipped. The
    // result is 2, the item that spans 30 to 60.
    while (step * 2 <= std::size_t(n))
        step *= 2;
    for (; step; step /= 2)
        if (pos + step <= std::size_t(n) && FHeightTree[pos + step] <= offset) {
            pos += step;
            offset -= FHeightTree[pos];
        }
    return int(pos);
}

void TCustomListBox::AppendHeight(int height) {
    // Item n (1-based) covers the items after n - LowBit(n) up to n.
    const std::size_t n = FList.size();
    FHeightTree.resize(n + 1);
    // FList already holds the new item, and nodes 1 to n - 1 are current. Node n covers items n -
    // LowBit(n) to n - 1 (0-based), so it gets the new height plus the sum of the earlier ones in
    // that span. For n=4 that is 40 + (60 - 0) = 100.
    FHeightTree[n] = height + Offset(int(n) - 1) - Offset(int(n - LowBit(n)));
}

void TCustomListBox::UpdateHeight(int index, int height) {
    const int delta = height - FList[std::size_t(index)].Height;
    FList[std::size_t(index)].Height = height;
    // A dirty tree is rebuilt later from FList, which already holds the new height. Otherwise the
    // delta is added to node index + 1 and every node above it that covers it.
    if (FHeightsDirty || !delta) return;
    for (auto i = std::size_t(index) + 1; i < FHeightTree.size(); i += LowBit(i))
        FHeightTree[i] += delta;
}

int TCustomListBox::RowsPerColumn() const {
    // Always at least one row, even when the client area is shorter than a row.
    return std::max(1, ClientHeight() / ItemHeight());
}

int TCustomListBox::ColumnWidth() const {
    return std::max(1, ClientWidth() / std::max(1, FColumns));
}

int TCustomListBox::MaxTopIndex() const {
    const int n = Count();
    if (n == 0) return 0;
    // Columns: 25 items in rows of 10 make 3 columns; with FColumns 2 the top can go to (3 - 2) *
    // 10 = 10.
    if (FColumns > 0) {
        const int rows = RowsPerColumn();
        const int columns = (n + rows - 1) / rows;
        return std::max(0, columns - FColumns) * rows;
    }
    const int height = ClientHeight();
    // Fixed rows: 25 items with 6 rows fitting give 19.
    if (!VariableHeights()) return std::max(0, n - std::max(1, height / ItemHeight()));
    const std::int64_t total = Offset(n);
    if (total <= height) return 0;
    // The first item from which the rest fits.
    const std::int64_t from = total - height;
    const int i = IndexAtOffset(from);
    return std::min(n - 1, Offset(i) == from ? i : i + 1);
}

int TCustomListBox::Page() const {
    // Columns may be set as high as an int goes.
    if (FColumns > 0) return Saturate(std::int64_t(RowsPerColumn()) * FColumns);
    const int height = ClientHeight();
    if (!VariableHeights()) return std::max(1, height / ItemHeight());
    // Counts only items from FTopIndex that fit whole. The result is still 1 when the top item
    // alone is taller than the client area.
    int count = 0;
    std::int64_t used = 0;
    for (int i = FTopIndex; i < Count(); ++i) {
        used += HeightOf(i);
        if (used > height) break;
        ++count;
    }
    return std::max(1, count);
}

int TCustomListBox::VisibleItemCount() const {
    return Page();
}

// ---- the item store --------------------------------------------------------------------------

int TCustomListBox::SortedIndexOf(const std::string& s) const {
    // upper_bound with CompareText puts a new string after every equal one, so equal texts keep
    // their order of addition.
    const auto it =
        std::upper_bound(FList.begin(), FList.end(), s, [](const std::string& v, const TItem& item) {
            return CompareText(v, item.Text) < 0;
        });
    return int(it - FList.begin());
}

void TCustomListBox::InsertItem(int index, const std::string& s, TObject* object) {
    // index == Count() is allowed and appends.
    if (index < 0 || index > Count()) IndexError(index);
    const bool append = index == Count();
    FList.insert(FList.begin() + index, TItem{s, object, 0, false});
    // Item index, caret and anchor at or after the insert point move up one so they still name the
    // same item; -1 stays -1.
    for (int* i : {&FItemIndex, &FCaret, &FAnchor})
        if (*i >= index) ++*i;
    // An append can extend a clean tree with AppendHeight. An insert elsewhere shifts every later
    // prefix sum, so the tree is marked for a rebuild.
    if (FStyle == lbOwnerDrawVariable) {
        FList[std::size_t(index)].Height = MeasuredHeight(index);
        // The tree is kept only while it is in use: columns place items by the fixed height.
        if (append && !FHeightsDirty && VariableHeights())
            AppendHeight(FList[std::size_t(index)].Height);
        else
            FHeightsDirty = true;
    }
    ItemsChanged(index);
    Changed();
}

void TCustomListBox::DeleteItem(int index) {
    CheckIndex(index);
    // Done before the erase so FSelCount keeps matching the selected flags.
    if (FList[std::size_t(index)].Selected) --FSelCount;
    FList.erase(FList.begin() + index);
    const int n = Count();
    // A deleted item index becomes -1; one after the deleted item moves down. The caret and the
    // anchor move down too when they were after it or are now past the end: with 4 items and the
    // caret on 3, deleting 3 leaves the caret on 2.
    if (FItemIndex == index) FItemIndex = -1;
    if (FItemIndex > index) --FItemIndex;
    if (FCaret > index || FCaret >= n) --FCaret;
    if (FAnchor > index || FAnchor >= n) --FAnchor;
    // The tree cannot drop an item in place, so it is rebuilt on next use.
    FHeightsDirty = true;
    ItemsChanged(-1);
    Changed();
}

void TCustomListBox::ClearItems() {
    FList.clear();
    FItemIndex = FCaret = FAnchor = -1;
    FSelCount = 0;
    FTopIndex = 0;
    FHeightsDirty = true;
    ItemsChanged(-1);
    Changed();
}

void TCustomListBox::PutItem(int index, const std::string& s) {
    CheckIndex(index);
    FList[std::size_t(index)].Text = s;
    ItemsChanged(-1);
    // A new text can change a variable row's height and so the whole layout; a fixed row only
    // needs repainting.
    if (FStyle == lbOwnerDrawVariable) {
        UpdateHeight(index, MeasuredHeight(index));
        Changed();
        return;
    }
    InvalidateItem(index);
}

void TCustomListBox::BeginUpdate() {
    FUpdate.Begin();
}

void TCustomListBox::EndUpdate() {
    // A change recorded during the update is applied once, and only when FUpdate.End() reports
    // true.
    if (FUpdate.End() && FChangedInUpdate) {
        FChangedInUpdate = false;
        Changed();
    }
}

void TCustomListBox::Changed() {
    // Inside an update only the need is recorded; scroll bars and painting wait for EndUpdate.
    if (FUpdate.Active()) {
        FChangedInUpdate = true;
        return;
    }
    UpdateScrollBars();
    Invalidate();
}

void TCustomListBox::SetSorted(bool sorted) {
    // Turning sorting off keeps the current order; only turning it on reorders.
    if (!Store(FSorted, sorted) || !sorted) return;
    std::vector<int> order(FList.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equal texts in their current order. where maps each old index to its new
    // one: for "b","A","a" the order is 1,2,0, so a caret on old item 0 ("b") moves to 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareText(FList[std::size_t(a)].Text, FList[std::size_t(b)].Text) < 0;
    });
    std::vector<int> where(order.size());
    std::vector<TItem> sortedList;
    sortedList.reserve(FList.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        where[std::size_t(order[i])] = int(i);
        sortedList.push_back(std::move(FList[std::size_t(order[i])]));
    }
    FList = std::move(sortedList);
    for (int* i : {&FItemIndex, &FCaret, &FAnchor})
        if (*i >= 0) *i = where[std::size_t(*i)];
    FHeightsDirty = true;
    Changed();
}

// ---- look and layout settings ----------------------------------------------------------------

void TCustomListBox::SetStyle(TListBoxStyle style) {
    // ReapplyHeight runs because integral height depends on the style; switching to variable
    // heights measures every item.
    if (!Store(FStyle, style)) return;
    ReapplyHeight();
    if (FStyle == lbOwnerDrawVariable)
        for (int i = 0; i < Count(); ++i)
            FList[std::size_t(i)].Height = MeasuredHeight(i);
    FHeightsDirty = true;
    Changed();
}

void TCustomListBox::SetColumns(int columns) {
    // Negative column counts are stored as 0, meaning one vertical list; scroll positions start
    // over because their units change.
    if (!Store(FColumns, std::max(0, columns))) return;
    FTopIndex = 0;
    FHorzOffset = 0;
    Changed();
}

// ---- scrolling -------------------------------------------------------------------------------

void TCustomListBox::UpdateScrollBars() {
    // FScrolling stops re-entry: showing or hiding a bar can resize the client area and lead back
    // here through WM_SIZE.
    if (!HandleAllocated() || FScrolling.Active()) return;
    const TUpdateScope scope(FScrolling);
    const HWND h = WindowHandle();
    // Showing or hiding a bar changes the client area, and with it what fits: once more then.
    for (int round = 0; round < 2; ++round) {
        const TRect before = ClientRect();
        FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
        TScrollInfo info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (FColumns > 0) {
            const int rows = RowsPerColumn();
            // In columns the top is kept on the first row of a column.
            FTopIndex -= FTopIndex % rows;
            ShowScrollBar(h, SB_VERT, false);
            // The horizontal bar counts columns: 25 items in rows of 10 give nMax 2, with FColumns
            // columns per page.
            info.nMax = std::max(0, (Count() + rows - 1) / rows - 1);
            info.nPage = unsigned(FColumns);
            info.nPos = FTopIndex / rows;
            SetScrollInfo(h, SB_HORZ, info, true);
        } else {
            info.nMax = std::max(0, Count() - 1);
            // The page is what the last page holds, so that the bar ends where TopIndex ends.
            info.nPage = unsigned(VariableHeights() ? Count() - MaxTopIndex() : Page());
            info.nPos = FTopIndex;
            if (FVertBarHidden)
                ShowScrollBar(h, SB_VERT, false);
            else
                SetScrollInfo(h, SB_VERT, info, true);
            // A single column scrolls sideways in pixels over FScrollWidth.
            FHorzOffset = std::clamp(FHorzOffset, 0, MaxHorzOffset());
            TScrollInfo sideways;
            sideways.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            sideways.nMax = std::max(0, FScrollWidth - 1);
            sideways.nPage = unsigned(std::max(0, ClientWidth()));
            sideways.nPos = FHorzOffset;
            SetScrollInfo(h, SB_HORZ, sideways, true);
        }
        if (ClientRect() == before) break;
    }
}

void TCustomListBox::SetTopIndex(int index) {
    // The value is clamped to the scroll range, and in columns snapped to a column's first row; an
    // unchanged value does nothing.
    index = std::clamp(index, 0, MaxTopIndex());
    if (FColumns > 0) index -= index % RowsPerColumn();
    if (!Store(FTopIndex, index)) return;
    // In columns the bar position is the column number, not the item index.
    if (HandleAllocated())
        SetScrollPos(WindowHandle(), FColumns > 0 ? SB_HORZ : SB_VERT,
                     FColumns > 0 ? index / RowsPerColumn() : index, true);
    Invalidate();
}

void TCustomListBox::SetVertScrollBarHidden(bool hidden) {
    if (Store(FVertBarHidden, hidden)) Changed();
}

int TCustomListBox::MaxHorzOffset() const {
    return FColumns > 0 ? 0 : std::max(0, FScrollWidth - ClientWidth());
}

void TCustomListBox::SetScrollWidth(int width) {
    if (!Store(FScrollWidth, std::max(0, width))) return;
    Changed();
}

void TCustomListBox::SetHorzOffset(int offset) {
    offset = std::clamp(offset, 0, MaxHorzOffset());
    if (!Store(FHorzOffset, offset)) return;
    if (HandleAllocated()) SetScrollPos(WindowHandle(), SB_HORZ, offset, true);
    Invalidate();
}

// Returns an unclamped pixel offset, which SetHorzOffset clamps. Thumb codes read the full 32-bit
// track position; other codes give nothing.
std::optional<int> HorzScrollTarget(HWND Window, int Code, int Offset, int Line, int Page, int Max) {
    switch (Code) {
    case SB_LINELEFT: return Offset - Line;
    case SB_LINERIGHT: return Offset + Line;
    case SB_PAGELEFT: return Offset - Page;
    case SB_PAGERIGHT: return Offset + Page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        TScrollInfo info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(Window, SB_HORZ, info);
        return info.nTrackPos;
    }
    case SB_LEFT: return 0;
    case SB_RIGHT: return Max;
    default: return std::nullopt;
    }
}

// A single column wider than its client area moves by the average character width.
void TCustomListBox::ScrollSideways(int code) {
    // One line is the average character width of the control's font, at least 1; one page is the
    // client width.
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(Font());
    const int line = std::max(1, scratch.Canvas().TextMetrics().AveCharWidth);
    if (const std::optional<int> offset =
            HorzScrollTarget(WindowHandle(), code, FHorzOffset, line, ClientWidth(), MaxHorzOffset()))
        SetHorzOffset(*offset);
}

void TCustomListBox::ScrollRequest(bool vertical, int code) {
    // Horizontal codes on a single column scroll pixels. With columns only the horizontal bar
    // scrolls, so vertical codes there are ignored.
    if (!vertical && FColumns == 0) return ScrollSideways(code);
    if (vertical != (FColumns == 0)) return;
    // One step is one item, or one column's worth of rows.
    const int step = FColumns > 0 ? RowsPerColumn() : 1;
    std::int64_t top = FTopIndex; // wide: a page of columns may span the whole int
    switch (code) {
    case SB_LINEUP:
        top -= step;
        break;
    case SB_LINEDOWN:
        top += step;
        break;
    case SB_PAGEUP:
        if (VariableHeights()) {
            // The page that ends just above the top item.
            const std::int64_t end = Offset(FTopIndex);
            // With heights 10,20,30,40, top 3 and a client height of 45: end is 60, and
            // IndexAtOffset(15) gives 1. Items 1 and 2 need 50, which is more than 45, so first
            // becomes 2. At top 0 the result is -1, which is later clamped to 0.
            int first = std::min(FTopIndex - 1, std::max(0, IndexAtOffset(end - ClientHeight())));
            if (first >= 0 && end - Offset(first) > ClientHeight()) ++first;
            top = std::min(first, FTopIndex - 1);
        } else {
            top -= FColumns > 0 ? std::int64_t(step) * FColumns : Page();
        }
        break;
    case SB_PAGEDOWN:
        top += FColumns > 0 ? std::int64_t(step) * FColumns : Page();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The full position: the request's 16 bits are too few for long lists.
        TScrollInfo info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(WindowHandle(), vertical ? SB_VERT : SB_HORZ, info);
        // The track position is in bar units; multiplying by step turns a column number into an
        // item index.
        top = std::int64_t(info.nTrackPos) * step;
        break;
    }
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = MaxTopIndex();
        break;
    default:
        return;
    }
    // Negative tops become 0; SetTopIndex clamps the upper end.
    SetTopIndex(Saturate(std::max<std::int64_t>(top, 0)));
}

void TCustomListBox::MakeVisible(int index) {
    // Indexes outside the list, -1 included, change nothing.
    if (index < 0 || index >= Count()) return;
    if (FColumns > 0) {
        const int rows = RowsPerColumn();
        // In columns only whole columns scroll: the item's column is brought to the first or the
        // last visible column.
        const int column = index / rows, first = FTopIndex / rows;
        if (column < first)
            SetTopIndex(column * rows);
        else if (column - first >= FColumns)
            SetTopIndex((column - FColumns + 1) * rows);
        return;
    }
    if (index < FTopIndex) {
        SetTopIndex(index);
        return;
    }
    const std::int64_t bottom = Offset(index + 1);
    if (bottom - Offset(FTopIndex) <= ClientHeight()) return;
    // The first top from which the item's bottom shows.
    const std::int64_t from = bottom - ClientHeight();
    const int i = IndexAtOffset(from);
    SetTopIndex(std::min(index, Offset(i) == from ? i : i + 1));
}

// ---- geometry --------------------------------------------------------------------------------

std::optional<TPickClick> TCustomListBox::PickClick(int index, int step) {
    // A list box pick takes one click; step 1 and later return nothing.
    if (step > 0) return std::nullopt;
    // An item not wholly in view is scrolled to the top. The click goes to the middle of its
    // visible part, so it lands on the item.
    if (!ClientRect().Contains(ItemRect(index))) SetTopIndex(index);
    const TRect r = ItemRect(index).Intersected(ClientRect());
    return TPickClick{this, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}};
}

TRect TCustomListBox::ItemRect(int index) const {
    const int n = Count();
    // Count() itself is allowed: its rectangle lies just below the last item, with the last item's
    // height, or ItemHeight() when the list is empty.
    if (index < 0 || index > n) IndexError(index);
    if (FColumns > 0) {
        const int rows = RowsPerColumn(), h = ItemHeight(), w = ColumnWidth();
        // The column is counted from the first visible one, so items outside the view get
        // rectangles outside the client area.
        const int column = index / rows - FTopIndex / rows, row = index % rows;
        return TRect::FromSize(column * w, row * h, w, h);
    }
    const int top = Saturate(Offset(index) - Offset(FTopIndex));
    const int height = index < n ? HeightOf(index) : n > 0 ? HeightOf(n - 1) : ItemHeight();
    // The row spans the scroll width when that is wider than the client area, shifted left by the
    // horizontal offset.
    return TRect(-FHorzOffset, top, std::max(ClientWidth(), FScrollWidth) - FHorzOffset,
                 Saturate(std::int64_t(top) + height));
}

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const {
    // Points outside the client area give -1. Otherwise a point past the last item gives -1 when
    // existing is set, and Count() when it is not.
    if (!ClientRect().Contains(pos)) return -1;
    const int n = Count();
    int index = n;
    if (FColumns > 0) {
        const int rows = RowsPerColumn();
        const int row = pos.Y / ItemHeight();
        // A point in the partial strip below the last full row matches no item.
        if (row < rows) index = std::min(n, (FTopIndex / rows + pos.X / ColumnWidth()) * rows + row);
    } else {
        index = IndexAtOffset(Offset(FTopIndex) + pos.Y);
    }
    return index < n ? index : existing ? -1 : n;
}

// ---- selection -------------------------------------------------------------------------------

bool TCustomListBox::Selected(int index) const {
    CheckIndex(index);
    return FMultiSelect ? FList[std::size_t(index)].Selected : index == FItemIndex;
}

// A programmatic change clears FSelectionChanged, so it raises no OnClick.
void TCustomListBox::SetSelected(int index, bool selected) {
    CheckIndex(index);
    if (FMultiSelect)
        SetItemSelected(index, selected);
    else if (selected)
        SetItemIndex(index);
    else if (index == FItemIndex)
        SetItemIndex(-1);
    FSelectionChanged = false;
}

int TCustomListBox::SelCount() const {
    // -1 means single selection, where SelCount is not counted.
    return FMultiSelect ? FSelCount : -1;
}

void TCustomListBox::SetItemIndex(int index) {
    // -1 clears a single selection. With multiple selection only the caret moves; the selected
    // items stay.
    if (index < -1 || index >= Count()) IndexError(index);
    if (FMultiSelect) {
        SetCaret(index);
    } else if (index != FItemIndex) {
        InvalidateItem(FItemIndex);
        FItemIndex = index;
        SetCaret(index);
        InvalidateItem(index);
    }
    MakeVisible(index);
    FSelectionChanged = false;
}

void TCustomListBox::SetItemSelected(int index, bool selected) {
    // No bounds check here; every caller passes an index it has already checked or looped to.
    TItem& item = FList[std::size_t(index)];
    if (item.Selected == selected) return;
    item.Selected = selected;
    FSelCount += selected ? 1 : -1;
    InvalidateItem(index);
    FSelectionChanged = true;
}

void TCustomListBox::ClearSelection() {
    if (!FMultiSelect) {
        if (FItemIndex >= 0) SetItemIndex(-1);
        return;
    }
    // The loop stops as soon as nothing is left selected.
    for (int i = 0; FSelCount > 0 && i < Count(); ++i)
        SetItemSelected(i, false);
    FSelectionChanged = false;
}

void TCustomListBox::SelectAll() {
    if (!FMultiSelect) return;
    for (int i = 0; i < Count(); ++i)
        SetItemSelected(i, true);
    FSelectionChanged = false;
}

void TCustomListBox::SetMultiSelect(bool value) {
    if (!Store(FMultiSelect, value)) return;
    if (value) {
        // The single selection becomes the one selected item.
        FSelCount = 0;
        if (FItemIndex >= 0) {
            FList[std::size_t(FItemIndex)].Selected = true;
            FSelCount = 1;
        }
        FCaret = FAnchor = FItemIndex;
    } else {
        // Going back to single selection keeps the caret as the item index only when that item was
        // selected; every flag is then cleared.
        FItemIndex = FCaret >= 0 && FList[std::size_t(FCaret)].Selected ? FCaret : -1;
        for (TItem& item : FList)
            item.Selected = false;
        FSelCount = 0;
    }
    Invalidate();
}

void TCustomListBox::SetCaret(int index) {
    if (index == FCaret) return;
    InvalidateItem(FCaret);
    FCaret = index;
    InvalidateItem(FCaret);
}

void TCustomListBox::SelectOnly(int index) {
    // Stops once the only selection left can be index itself.
    for (int i = 0; FSelCount > (FList[std::size_t(index)].Selected ? 1 : 0) && i < Count(); ++i)
        if (i != index) SetItemSelected(i, false);
    SetItemSelected(index, true);
}

void TCustomListBox::SelectRange(int from, int to, bool keepOthers) {
    if (from > to) std::swap(from, to);
    // Without keepOthers everything outside from..to is deselected first; the range is then
    // selected, both ends included.
    if (!keepOthers)
        for (int i = 0; FSelCount > 0 && i < Count(); ++i)
            if (i < from || i > to) SetItemSelected(i, false);
    for (int i = from; i <= to; ++i)
        SetItemSelected(i, true);
}

void TCustomListBox::MoveCaret(int index, TShiftState shift, bool fromMouse) {
    const int n = Count();
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    if (!FMultiSelect) {
        // Single selection is set directly and flagged, so SelectionChanged fires Click for user
        // input.
        if (index != FItemIndex) {
            InvalidateItem(FItemIndex);
            FItemIndex = index;
            FSelectionChanged = true;
        }
        SetCaret(index);
    } else if (!FExtendedSelect) {
        // Multiple selection: keys move the focus mark, a click toggles the item.
        SetCaret(index);
        if (fromMouse) SetItemSelected(index, !FList[std::size_t(index)].Selected);
    } else if (shift & ssShift) {
        // Shift with no anchor takes the caret as the anchor, or the target. Anchor 2 and a
        // shift-click on 5 select 2 to 5; Ctrl keeps any other selected items.
        if (FAnchor < 0) FAnchor = FCaret >= 0 ? FCaret : index;
        SelectRange(FAnchor, index, shift & ssCtrl);
        SetCaret(index);
    } else if (shift & ssCtrl) {
        // Ctrl with a key moves only the focus mark; with a click it toggles the item.
        SetCaret(index);
        if (fromMouse) {
            SetItemSelected(index, !FList[std::size_t(index)].Selected);
            FAnchor = index;
        }
    } else {
        SelectOnly(index);
        FAnchor = index;
        SetCaret(index);
    }
    // Repaints the target row, which the single-selection branch has not done yet.
    InvalidateItem(index);
    MakeVisible(index);
}

void TCustomListBox::SelectionChanged() {
    // Fires Click once per change made by input; programmatic setters have already cleared the
    // flag.
    if (!FSelectionChanged) return;
    FSelectionChanged = false;
    Click();
}

// ---- painting --------------------------------------------------------------------------------

void TCustomListBox::InvalidateItem(int index) {
    // -1, indexes out of range and a control without a window do nothing, so callers may pass the
    // caret or item index unchecked.
    if (index < 0 || index >= Count() || !HandleAllocated()) return;
    const TRect r = ItemRect(index).Intersected(ClientRect());
    if (!r.IsEmpty()) InvalidateRect(WindowHandle(), &r, true);
}

void TCustomListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    // OnDrawItem is used only in the owner-draw styles. Otherwise the text is drawn 2 pixels in
    // from the left of the row.
    if (OnDrawItem && FStyle != lbStandard) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas& canvas = Canvas();
    canvas.FillRect(rect);
    if (state & odDisabled) canvas.Font().SetColor(clGrayText);
    canvas.SetBkMode(bkTransparent);
    canvas.TextOut(rect.Left + 2, rect.Top, FList[std::size_t(index)].Text);
}

void TCustomListBox::Paint() {
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    const TRect clip = canvas.ClipBox().Intersected(client);
    const int n = Count();
    const bool focused = Focused();
    FLastPainted = 0;
    // The state is saved and clipped to the row, with colours set for the selection, so drawing
    // one item cannot change the canvas for the next. FLastPainted counts the items painted in
    // this pass.
    auto paintItem = [&](int i, const TRect& r) {
        const bool selected = FMultiSelect ? FList[std::size_t(i)].Selected : i == FItemIndex;
        TOwnerDrawState state = 0;
        if (selected) state |= odSelected;
        if (!Enabled()) state |= odDisabled;
        if (focused && i == FCaret) state |= odFocused;
        {
            const TCanvasStateGuard guard = canvas.Save();
            canvas.IntersectClipRect(r);
            canvas.Font().Assign(Font());
            canvas.Brush().Color = selected ? clHighlight : Color();
            canvas.Brush().Style = bsSolid;
            if (selected) canvas.Font().SetColor(clHighlightText);
            DrawItem(i, r, state);
            if (state & odFocused) canvas.DrawFocusRect(r);
        }
        ++FLastPainted;
    };
    if (FColumns > 0) {
        canvas.FillRect(clip, Color());
        const int rows = RowsPerColumn(), w = ColumnWidth(), h = ItemHeight();
        const int firstColumn = FTopIndex / rows;
        // Only the columns and rows that meet the clip box are visited; empty cells after the last
        // item stay background.
        for (int column = std::max(0, clip.Left / w); column * w < clip.Right; ++column)
            for (int row = std::max(0, clip.Top / h); row < rows && row * h < clip.Bottom; ++row) {
                const int i = (firstColumn + column) * rows + row;
                if (i >= n) break;
                paintItem(i, TRect::FromSize(column * w, row * h, w, h));
            }
        return;
    }
    // From the first item the clip touches down to the last: only what shows is visited.
    int bottom = clip.Top;
    // Starts at the item under the top of the clip box. The space below the last item is filled
    // with the control's colour.
    for (int i = IndexAtOffset(Offset(FTopIndex) + std::max(0, clip.Top)); i < n; ++i) {
        const TRect r = ItemRect(i);
        if (r.Top >= clip.Bottom) break;
        paintItem(i, r);
        bottom = r.Bottom;
    }
    if (bottom < clip.Bottom) canvas.FillRect(TRect(clip.Left, bottom, clip.Right, clip.Bottom), Color());
}

// ---- keyboard and mouse ----------------------------------------------------------------------

void TCustomListBox::KeyDown(int& key, TShiftState shift) {
    // The base handler may consume the key, which leaves key as 0. An empty list ignores
    // navigation.
    TCustomControl::KeyDown(key, shift);
    const int n = Count();
    if (!key || n == 0) return;
    const int caret = FCaret;
    const int page = Page();
    // Left and Right move a whole column in columns, and one item otherwise.
    const int across = FColumns > 0 ? RowsPerColumn() : 1;
    int target = -1;
    switch (key) {
    case VK_UP:
        target = caret - 1;
        break;
    case VK_DOWN:
        target = caret + 1;
        break;
    case VK_LEFT:
        target = caret - across;
        break;
    case VK_RIGHT:
        target = caret + across;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = n - 1;
        break;
    case VK_PRIOR:
        // To the top of the page, and from there a page up.
        target = caret != FTopIndex ? FTopIndex : caret - std::max(1, page - 1);
        break;
    case VK_NEXT: {
        // The last row of the page, at most the last item; from there Page Down moves on by a page
        // less one.
        const int last = int(std::min<std::int64_t>(n - 1, std::int64_t(FTopIndex) + page - 1));
        target = caret != last ? last : Saturate(std::int64_t(caret) + std::max(1, page - 1));
        break;
    }
    case VK_SPACE:
        // Space toggles the caret item with multiple selection, but in extended mode only together
        // with Ctrl.
        if (FMultiSelect && caret >= 0 && (!FExtendedSelect || (shift & ssCtrl))) {
            SetItemSelected(caret, !FList[std::size_t(caret)].Selected);
            FAnchor = caret;
            SelectionChanged();
            key = 0;
        }
        return;
    default:
        return;
    }
    // With no caret, an arrow starts at the first item instead of at -1 plus or minus one.
    if (caret < 0 && (key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT)) target = 0;
    MoveCaret(target, shift, false);
    SelectionChanged();
    key = 0;
}

void TCustomListBox::KeyPress(char32_t& key) {
    TCustomControl::KeyPress(key);
    const int n = Count();
    // Control characters are ignored. Space is ignored with multiple selection because KeyDown
    // handles it there.
    if (key < 32 || key == 127 || n == 0 || (key == U' ' && FMultiSelect)) return;
    const std::uint64_t now = GetTickCount();
    // Typed text builds up until TypeAheadTimeout ticks pass between keys; the unsigned difference
    // also holds across a tick-count wraparound.
    if (now - FTypeAheadTime > TypeAheadTimeout) FTypeAhead.clear();
    FTypeAheadTime = now;
    FTypeAhead += EncodeUTF8(std::u32string(1, key));
    // One letter typed again and again steps through the items that start with it.
    const std::u32string typed = DecodeUTF8(FTypeAhead);
    // Typing "b","b" gives the prefix "b" and starts after the caret, so each b moves to the next
    // item beginning with b. Typing "bo" searches for "bo" starting at the caret, so the current
    // item stays when it already matches.
    const bool repeated = std::all_of(typed.begin(), typed.end(), [&](char32_t c) { return c == typed[0]; });
    const std::string prefix = repeated ? EncodeUTF8(typed.substr(0, 1)) : FTypeAhead;
    const int start = repeated ? FCaret + 1 : std::max(FCaret, 0);
    for (int k = 0; k < n; ++k) {
        // Wraps around the end so the search covers every item once.
        const int i = ((start + k) % n + n) % n;
        if (StartsWithText(FList[std::size_t(i)].Text, prefix)) {
            MoveCaret(i, 0, false);
            SelectionChanged();
            break;
        }
    }
    key = 0;
}

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The click and double-click handlers may free the list.
    TComponentRef<TCustomListBox> self(this);
    if (button == mbLeft) {
        // The list takes the focus before it selects, so the caret's focus mark is painted.
        if (CanFocus() && !Focused()) SetFocus();
        const int index = ItemAtPos({x, y}, true);
        // A double-click only raises DblClick; the first click of the pair has already moved the
        // selection.
        if (shift & ssDouble) {
            if (index >= 0) DblClick();
        } else if (index >= 0) {
            // Dragging follows the pointer until the button is released or the capture is lost.
            FTracking = true;
            MoveCaret(index, shift, true);
            SelectionChanged();
        }
    }
    if (self) TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomListBox::MouseMove(TShiftState shift, int x, int y) {
    TComponentRef<TCustomListBox> self(this);
    if (FTracking && Count() > 0) {
        // Past an edge the list scrolls one item towards the pointer.
        int index;
        // Above or below a single column the target is the item just outside the view, which
        // MoveCaret or MakeVisible scrolls in.
        if (FColumns == 0 && y < 0)
            index = FTopIndex - 1;
        else if (FColumns == 0 && y >= ClientHeight())
            index = FTopIndex + Page();
        else
            index =
                ItemAtPos({std::clamp(x, 0, ClientWidth() - 1), std::clamp(y, 0, ClientHeight() - 1)}, false);
        index = std::clamp(index, 0, Count() - 1);
        if (index != FCaret) {
            // Dragging moves a single selection, and extends a range from the anchor in extended
            // mode; plain multiple selection does not change while dragging.
            if (!FMultiSelect) {
                MoveCaret(index, 0, false);
            } else if (FExtendedSelect && FAnchor >= 0) {
                SelectRange(FAnchor, index, shift & ssCtrl);
                SetCaret(index);
                MakeVisible(index);
            }
            SelectionChanged();
        }
    }
    if (self) TCustomControl::MouseMove(shift, x, y);
}

void TCustomListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) FTracking = false;
    TCustomControl::MouseUp(button, shift, x, y);
}

bool TCustomListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    // Without columns the wheel is left to the window's vertical bar.
    if (FColumns == 0) return false; // the window's vertical bar takes it
    // Columns scroll sideways: a notch away from the user goes back a column.
    FWheelRest += wheelDelta;
    const int notches = FWheelRest / WHEEL_DELTA;
    FWheelRest %= WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches); ++i)
        ScrollRequest(false, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
    return true;
}

// ---- messages --------------------------------------------------------------------------------

void TCustomListBox::Dispatch(TMessage& m) {
    // Every LB_ message in the range is answered by ListMessage from the item store.
    if (m.Msg >= LB_ADDSTRING && m.Msg <= LB_ITEMFROMPOINT) {
        m.Result = ListMessage(m);
        return;
    }
    switch (m.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The low word holds the scroll code; thumb positions are read again in ScrollRequest.
        ScrollRequest(m.Msg == WM_VSCROLL, LoWord(m.WParam));
        return;
    case WM_GETDLGCODE:
        // Arrows and characters reach KeyDown and KeyPress instead of moving the dialog focus.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_SIZE:
        TCustomControl::Dispatch(m);
        // A new size changes the rows per column and what fits, so the scroll range is computed
        // again.
        UpdateScrollBars();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(m);
        // Repaints the caret row so its focus rectangle appears or goes away.
        InvalidateItem(FCaret);
        return;
    case WM_CAPTURECHANGED:
        FTracking = false;
        return TCustomControl::Dispatch(m);
    case CM_FONTCHANGED:
        // Clears the cached text height so ItemHeight measures the new font.
        FFontHeight = 0;
        TCustomControl::Dispatch(m);
        ReapplyHeight();
        Changed();
        return;
    default:
        return TCustomControl::Dispatch(m);
    }
}

LRESULT TCustomListBox::ListMessage(TMessage& m) {
    const int n = Count();
    // Most messages take an item index in wParam; valid tells whether it names an existing item.
    const auto index = int(std::intptr_t(m.WParam));
    const bool valid = index >= 0 && index < n;
    switch (m.Msg) {
    case LB_GETCOUNT:
        return n;
    case LB_GETCURSEL:
        // With multiple selection the current item is the caret.
        return FMultiSelect ? FCaret : FItemIndex;
    case LB_SETCURSEL:
        if (FMultiSelect) return LB_ERR;
        // An invalid index clears a single selection and still returns LB_ERR.
        if (!valid) {
            SetItemIndex(-1);
            return LB_ERR;
        }
        SetItemIndex(index);
        return index;
    case LB_GETTOPINDEX:
        return FTopIndex;
    case LB_SETTOPINDEX:
        if (!valid) return LB_ERR;
        SetTopIndex(index);
        return 0;
    case LB_GETITEMRECT:
        if (!valid || !m.LParam) return LB_ERR;
        *reinterpret_cast<TRect*>(m.LParam) = ItemRect(index);
        return 1;
    case LB_ITEMFROMPOINT: {
        // The high word is 1 when the point is off any item; the low word then names the nearest
        // item, found by clamping the point into the client area.
        if (n == 0) return MakeLParam(0, 1);
        const TPoint p = LParamToPoint(m.LParam);
        const int hit = ItemAtPos(p, true);
        if (hit >= 0) return MakeLParam(hit, 0);
        const TPoint inside{std::clamp(p.X, 0, std::max(0, ClientWidth() - 1)),
                            std::clamp(p.Y, 0, std::max(0, ClientHeight() - 1))};
        const int nearest = ItemAtPos(inside, false);
        return MakeLParam(std::clamp(nearest, 0, n - 1), 1);
    }
    case LB_GETSEL:
        return valid ? Selected(index) : LB_ERR;
    case LB_SETSEL: {
        if (!FMultiSelect) return LB_ERR;
        const int which = int(m.LParam);
        // An lParam of -1 selects or clears every item, depending on wParam.
        if (which == -1) {
            if (m.WParam)
                SelectAll();
            else
                ClearSelection();
            return 0;
        }
        if (which < 0 || which >= n) return LB_ERR;
        SetSelected(which, m.WParam != 0);
        return 0;
    }
    case LB_GETSELCOUNT:
        return FMultiSelect ? FSelCount : LB_ERR;
    case LB_GETSELITEMS: {
        if (!FMultiSelect || !m.LParam) return LB_ERR;
        int* out = reinterpret_cast<int*>(m.LParam);
        int found = 0;
        // Writes at most wParam indexes, in ascending order, and stops once all selected items are
        // found.
        for (int i = 0; i < n && found < int(m.WParam) && found < FSelCount; ++i)
            if (FList[std::size_t(i)].Selected) out[found++] = i;
        return found;
    }
    case LB_GETCARETINDEX:
        return FCaret;
    case LB_SETCARETINDEX:
        if (!valid) return LB_ERR;
        SetCaret(index);
        MakeVisible(index);
        return 0;
    case LB_GETITEMHEIGHT:
        return VariableHeights() ? (valid ? HeightOf(index) : LB_ERR) : ItemHeight();
    case LB_SETITEMHEIGHT: {
        const int height = int(m.LParam);
        // Heights from 1 to 255 are accepted. Fixed rows change the shared height; variable rows
        // change only the item named in wParam.
        if (height < 1 || height > 255) return LB_ERR;
        if (!VariableHeights()) {
            SetItemHeight(height);
            return 0;
        }
        if (!valid) return LB_ERR;
        UpdateHeight(index, height);
        Changed();
        return 0;
    }
    case LB_GETHORIZONTALEXTENT:
        return FScrollWidth;
    case LB_SETHORIZONTALEXTENT:
        SetScrollWidth(int(m.WParam));
        return 0;
    case LB_ADDSTRING:
        // LB_ADDSTRING keeps a sorted list sorted. LB_INSERTSTRING inserts at the given place,
        // with -1 meaning the end.
        return m.LParam ? FItems->Add(reinterpret_cast<const char*>(m.LParam)) : LB_ERR;
    case LB_INSERTSTRING: {
        if (!m.LParam || index < -1 || index > n) return LB_ERR;
        const int at = index == -1 ? n : index;
        InsertItem(at, reinterpret_cast<const char*>(m.LParam), nullptr);
        return at;
    }
    case LB_DELETESTRING:
        if (!valid) return LB_ERR;
        DeleteItem(index);
        // Returns the number of items left.
        return Count();
    case LB_RESETCONTENT:
        ClearItems();
        return 0;
    case LB_GETTEXTLEN:
        return valid ? LRESULT(FList[std::size_t(index)].Text.size()) : LB_ERR;
    case LB_GETTEXT: {
        if (!valid || !m.LParam) return LB_ERR;
        const std::string& text = FList[std::size_t(index)].Text;
        // Copies the text and its terminating zero; the buffer must hold LB_GETTEXTLEN + 1 bytes.
        std::memcpy(reinterpret_cast<char*>(m.LParam), text.c_str(), text.size() + 1);
        return LRESULT(text.size());
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        if (!m.LParam || n == 0) return LB_ERR;
        const std::string_view wanted = reinterpret_cast<const char*>(m.LParam);
        // The search starts after the item in wParam, or at 0 when wParam names none, and wraps to
        // cover every item once.
        const int start = index < 0 || index >= n ? 0 : index + 1;
        for (int k = 0; k < n; ++k) {
            const int i = (start + k) % n;
            const std::string& text = FList[std::size_t(i)].Text;
            if (m.Msg == LB_FINDSTRING ? StartsWithText(text, wanted) : CompareText(text, wanted) == 0)
                return i;
        }
        return LB_ERR;
    }
    case LB_GETITEMDATA:
        return valid ? reinterpret_cast<LRESULT>(FList[std::size_t(index)].Object) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid) return LB_ERR;
        FList[std::size_t(index)].Object = reinterpret_cast<TObject*>(m.LParam);
        return 0;
    default:
        // Other messages in the LB_ range return 0.
        return 0;
    }
}
