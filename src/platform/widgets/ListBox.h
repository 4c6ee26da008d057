#pragma once
// The standard list box: a column of text items (or several columns flowing top to bottom) with
// single, multiple or extended selection, drawn by itself or by its owner with fixed or variable
// item heights, scrolled through its window's scroll bars, driven by mouse, keyboard and the
// classic LB_* messages.
//
// Cost follows what shows, not what is held: painting, scrolling and hit-testing touch only the
// visible items; variable heights keep a prefix sum (a Fenwick tree) so that an item's place and
// the item at a place are found in logarithmic time.

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/ItemPicker.h"
#include "platform/core/Strings.h"
#include "platform/core/UpdateBracket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

// The state of an item handed to its drawing.
enum TOwnerDrawStateFlag : unsigned {
    odSelected = 0x0001,
    odGrayed = 0x0002,
    odDisabled = 0x0004,
    odChecked = 0x0008,
    odFocused = 0x0010,
};
using TOwnerDrawState = unsigned;

using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

// The offset a sideways scroll request (the code of a WM_HSCROLL) asks for: a line or a page
// (Page pixels) from Offset, the thumb's track position, or either end (0 and Max). Nothing for
// a code that does not move; the caller keeps the result within its range.
[[nodiscard]] std::optional<int> HorzScrollTarget(HWND Window, int Code, int Offset, int Line, int Page, int Max);

class TCustomListBox;

// The list box's items as a TStrings: every change goes straight to the list box, which keeps
// selection, heights and scrolling in step.
class TListBoxStrings : public TStrings {
    NUV_CLASS_INFO(TStrings)

public:
    explicit TListBoxStrings(TCustomListBox& listBox) : FListBox(listBox) {}
    [[nodiscard]] int Count() const override;
    [[nodiscard]] const std::string& Get(int index) const override;
    [[nodiscard]] TObject* GetObject(int index) const override;
    void Put(int index, const std::string& s) override;
    void PutObject(int index, TObject* object) override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const std::string& s) override;
    void InsertObject(int index, const std::string& s, TObject* object) override;
    // A sorted list box puts the new item in order.
    int Add(const std::string& s) override;
    int AddObject(const std::string& s, TObject* object) override;
    [[nodiscard]] int IndexOf(std::string_view s) const override;

protected:
    void SetUpdateState(bool updating) override;

private:
    TCustomListBox& FListBox;
};

class TCustomListBox : public TCustomControl, public IItemPicker {
    NUV_CLASS_INFO(TCustomControl)

public:
    // A pick clicks the item, scrolled into view first.
    [[nodiscard]] int PickCount() const override { return Count(); }
    std::optional<TPickClick> PickClick(int index, int step) override;

    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    // ---- items -------------------------------------------------------------------------
    [[nodiscard]] TStrings& Items() { return *FItems; }
    [[nodiscard]] const TStrings& Items() const { return *FItems; }
    void SetItems(const TStrings& items) { FItems->Assign(items); }
    [[nodiscard]] int Count() const { return int(FList.size()); }
    void Clear() { FItems->Clear(); }
    void AddItem(const std::string& item, TObject* object) { FItems->AddObject(item, object); }
    // Holds back repainting and scroll-bar updates until the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // ---- selection ---------------------------------------------------------------------
    // The selected item (-1: none); with multiple selection the item with the focus mark.
    // Another index outside the items raises EStringListError.
    [[nodiscard]] int ItemIndex() const { return FMultiSelect ? FCaret : FItemIndex; }
    void SetItemIndex(int index);
    // The index is checked: outside the items raises EStringListError.
    [[nodiscard]] bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // Selected items; -1 for a single-selection list, as the classic list answers.
    [[nodiscard]] int SelCount() const;
    void ClearSelection();
    void SelectAll();
    [[nodiscard]] bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    [[nodiscard]] bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value) { FExtendedSelect = value; }

    // ---- look --------------------------------------------------------------------------
    [[nodiscard]] TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle style);
    // Owner-drawn lists use the stored height (default 16); a standard list the height of its
    // font's text.
    [[nodiscard]] int ItemHeight() const;
    void SetItemHeight(int height);
    // Columns > 0 flows the items top to bottom into columns of ClientWidth / Columns, scrolled
    // sideways; 0 is one column scrolled up and down.
    [[nodiscard]] int Columns() const { return FColumns; }
    void SetColumns(int columns);
    [[nodiscard]] bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    // A list of fixed rows keeps its height to whole rows: a height set is cut down to the
    // last whole row (at least one shows).
    [[nodiscard]] bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // bsSingle (a sunken client edge) or bsNone.
    [[nodiscard]] TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);

    // The width the items take (0: the client width). A single column wider than its client
    // area scrolls sideways over it (LB_SETHORIZONTALEXTENT sets it too).
    [[nodiscard]] int ScrollWidth() const { return FScrollWidth; }
    void SetScrollWidth(int width);
    // How far a single column is scrolled sideways, in pixels.
    [[nodiscard]] int HorzOffset() const { return FHorzOffset; }

    // ---- scrolling and geometry --------------------------------------------------------
    // The first visible item; kept so that the last page is full.
    [[nodiscard]] int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int index);
    // The item under a client point; below the last item -1 when existing, else Count. -1
    // outside the client area.
    [[nodiscard]] int ItemAtPos(TPoint pos, bool existing) const;
    // Client rectangle of the item (items before TopIndex lie above the client area); Count
    // gives the place after the last item. Other indices raise EStringListError.
    [[nodiscard]] TRect ItemRect(int index) const;
    // Items that show whole from TopIndex (at least 1).
    [[nodiscard]] int VisibleItemCount() const;
    // Items drawn by the last paint (a check that painting stays with what shows).
    [[nodiscard]] int LastPaintedCount() const { return FLastPainted; }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // How long typed letters keep adding to the search prefix.
    static constexpr unsigned TypeAheadTimeout = 1000;

protected:
    friend class TListBoxStrings;

    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);
    // The items' texts changed: one was added at the index, the others kept; -1: any may have
    // changed or gone.
    virtual void ItemsChanged(int /*added*/) {}
    // A single column may keep its vertical bar hidden; the keys and the selection still scroll
    // it.
    [[nodiscard]] bool VertScrollBarHidden() const { return FVertBarHidden; }
    void SetVertScrollBarHidden(bool hidden);

private:
    struct TItem {
        std::string Text;
        TObject* Object = nullptr;
        int Height = 0;
        bool Selected = false;
    };

    // ---- the item store (the strings call these) ----
    void InsertItem(int index, const std::string& s, TObject* object);
    void DeleteItem(int index);
    void ClearItems();
    void PutItem(int index, const std::string& s);
    int SortedIndexOf(const std::string& s) const;
    void CheckIndex(int index) const;
    [[noreturn]] void IndexError(int index) const;

    // ---- heights ----
    [[nodiscard]] bool VariableHeights() const { return FStyle == lbOwnerDrawVariable && FColumns == 0; }
    [[nodiscard]] int HeightOf(int index) const;
    int MeasuredHeight(int index);
    // Sum of the heights of the items before index.
    [[nodiscard]] std::int64_t Offset(int index) const;
    // The item whose span holds the offset (Count past the end).
    [[nodiscard]] int IndexAtOffset(std::int64_t offset) const;
    void RebuildHeights() const;
    void AppendHeight(int height);
    void UpdateHeight(int index, int height);
    [[nodiscard]] int RowsPerColumn() const;
    [[nodiscard]] int ColumnWidth() const;
    [[nodiscard]] int MaxTopIndex() const;
    [[nodiscard]] int IntegralHeightFor(int height) const;
    void ReapplyHeight();

    // ---- state changes ----
    void Changed();
    void UpdateScrollBars();
    void ScrollRequest(bool vertical, int code);
    void ScrollSideways(int code);
    void SetHorzOffset(int offset);
    [[nodiscard]] int MaxHorzOffset() const;
    void InvalidateItem(int index);
    void SelectOnly(int index);
    void SelectRange(int from, int to, bool keepOthers);
    void SetItemSelected(int index, bool selected);
    void SetCaret(int index);
    void MakeVisible(int index);
    // Moves the focus mark the way the keys and the mouse do, selecting as the mode says.
    void MoveCaret(int index, TShiftState shift, bool fromMouse);
    void SelectionChanged();
    [[nodiscard]] int Page() const;
    LRESULT ListMessage(TMessage& m);

    std::unique_ptr<TListBoxStrings> FItems;
    std::vector<TItem> FList;
    int FItemIndex = -1; // single selection
    int FCaret = -1;     // the focus mark
    int FAnchor = -1;    // where a range of extended selection starts
    int FSelCount = 0;   // multiple selection
    int FTopIndex = 0;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FSorted = false;
    bool FIntegralHeight = false;
    TListBoxStyle FStyle = lbStandard;
    TBorderStyle FBorderStyle = bsSingle;
    int FItemHeight = 16;
    int FColumns = 0;
    int FScrollWidth = 0;
    int FHorzOffset = 0;
    bool FVertBarHidden = false;
    // Variable heights: a Fenwick tree of the item heights, rebuilt after changes.
    mutable std::vector<std::int64_t> FHeightTree;
    mutable bool FHeightsDirty = true;
    mutable int FFontHeight = 0; // a standard list's item height, 0 until measured
    TUpdateBracket FUpdate{TUpdateBracket::TKind::Counted};
    // Set while the bars are brought up to date: the sizes they cause come back here.
    TUpdateBracket FScrolling{TUpdateBracket::TKind::Flag};
    int FWheelRest = 0;
    bool FChangedInUpdate = false;
    bool FSelectionChanged = false;
    // A press in progress: its selection follows the pointer.
    bool FTracking = false;
    bool FToggleOnPress = false;
    std::string FTypeAhead;
    std::uint64_t FTypeAheadTime = 0;
    int FLastPainted = 0;
};

class TListBox : public TCustomListBox {
    NUV_CLASS_INFO(TCustomListBox)

public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};
