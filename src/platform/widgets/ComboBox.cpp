/*
 * A combo box built from three parts: an edit (TComboEdit) that holds the field's text, a list box
 * (TComboListBox) that sits in a popup window or, for a simple combo, under the field, and the
 * combo itself, which draws the sunken frame and the button. Keys typed in the edit go to ComboKey
 * first, and the edit's text changes come back through EditChanged, which completes the text and
 * keeps the list's selection in step with it. While the list is open, FDropped is set and
 * FOpenIndex holds the item that was chosen when it opened; ItemIndex reports that item, and
 * CloseList restores it before ChooseItem takes a highlight that was accepted. FKeyedIndex and
 * FTextBeforeKeys remember the text that key moves through the open list replaced, so that closing
 * without a choice shows it again. Window-style CB_ messages are answered by ComboMessage, mostly
 * by passing them on to the list.
 */
#include "platform/widgets/ComboBox.h"

#include "platform/widgets/PopupList.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

// ---- enumeration names and the published properties ------------------------------------------

namespace {
// Published names for the Style and CharCase enumerations, used by the class info below.
constexpr std::array<std::string_view, 5> ComboBoxStyleNames = {"csDropDown", "csSimple", "csDropDownList",
                                                                "csOwnerDrawFixed", "csOwnerDrawVariable"};
constexpr std::array<std::string_view, 3> EditCharCaseNames = {"ecNormal", "ecUpperCase", "ecLowerCase"};
const TEnumInfo ComboBoxStyleInfo{"TComboBoxStyle", ComboBoxStyleNames};
const TEnumInfo EditCharCaseInfo{"TEditCharCase", EditCharCaseNames};

// Only ASCII capitals are folded; other bytes, UTF-8 sequences included, pass through unchanged,
// so non-ASCII letters compare with their case.
char FoldChar(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Letter case of ASCII letters ignored, as the list's search compares.
bool SameTextPrefix(std::string_view s, std::string_view prefix) {
    // A string shorter than the prefix never matches, and an empty prefix matches every string;
    // for example "Apple" starts "aP".
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldChar(s[i]) != FoldChar(prefix[i])) return false;
    return true;
}
} // namespace

// Publishes the combo's properties with their ranges; Count has no setter, so it can be read but
// not set.
const TClassInfo& TCustomComboBox::StaticClassInfo() {
    using C = TCustomComboBox;
    static const TClassInfo info =
        TClassInfoBuilder<C>("TCustomComboBox", &TCustomControl::StaticClassInfo())
            .Strings("Items", [](C& c) -> TStrings& { return c.Items(); })
            .Int("ItemIndex", &C::ItemIndex, &C::SetItemIndex)
            .Enum("Style", ComboBoxStyleInfo, &C::Style, &C::SetStyle)
            .Int("DropDownCount", &C::DropDownCount, &C::SetDropDownCount, 1, 1000)
            .Int("DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth, 0, 100000)
            .Bool("DroppedDown", &C::DroppedDown, &C::SetDroppedDown)
            .Bool("Sorted", &C::Sorted, &C::SetSorted)
            .Int("ItemHeight", &C::ItemHeight, &C::SetItemHeight, 1, 255)
            .Int("MaxLength", &C::MaxLength, &C::SetMaxLength, 0, std::numeric_limits<int>::max())
            .Enum("CharCase", EditCharCaseInfo, &C::CharCase, &C::SetCharCase)
            .Bool("AutoComplete", &C::AutoComplete, &C::SetAutoComplete)
            .Int("SelStart", &C::SelStart, &C::SetSelStart, 0, std::numeric_limits<int>::max())
            .Int("SelLength", &C::SelLength, &C::SetSelLength, 0, std::numeric_limits<int>::max())
            .Int(
                "Count", [](const C& c) { return c.Items().Count(); }, nullptr)
            .Build();
    return info;
}

// TComboBox publishes no properties beyond those of TCustomComboBox.
const TClassInfo& TComboBox::StaticClassInfo() {
    static const TClassInfo info("TComboBox", &TCustomComboBox::StaticClassInfo(), {});
    return info;
}

// ---- the parts -------------------------------------------------------------------------------

// The field's edit: keys the combo wants (the list keys, Enter and Escape while it is open) go to
// the combo first; typed text reports back to it.
class TComboEdit : public TCustomEdit {
public:
    // The edit is not a tab stop and has no border, because the combo draws the sunken edge around
    // the field itself.
    explicit TComboEdit(TCustomComboBox& combo) : TCustomEdit(&combo), FCombo(combo) {
        FTabStop = false;
        SetBorderStyle(bsNone);
    }

protected:
    // A key that ComboKey uses is zeroed so that the edit does not act on it too; Up and Down, for
    // example, change the item instead of moving the caret.
    void KeyDown(int& key, TShiftState shift) override {
        if (FCombo.ComboKey(key, shift)) {
            key = 0;
            return;
        }
        TCustomEdit::KeyDown(key, shift);
    }
    void KeyPress(char32_t& key) override {
        // Enter and Escape never reach the text as characters; while the list is open, ComboKey
        // handles them on key down.
        if (key == U'\r' || key == 27) {
            key = 0;
            return;
        }
        // CharCase is applied only to typed ASCII letters, 32 being the distance between the lower
        // and upper case ASCII letters.
        if (key < 128 && FCombo.FCharCase == ecUpperCase && key >= 'a' && key <= 'z') key -= 32;
        if (key < 128 && FCombo.FCharCase == ecLowerCase && key >= 'A' && key <= 'Z') key += 32;
        // FCompleting is true only while the edit handles a typed printable character, so the
        // EditChanged call that runs inside it may complete. Backspace (8) and other control
        // characters never complete, which keeps deleting from bringing the completion straight
        // back.
        FCombo.FCompleting = FCombo.FAutoComplete && key >= 32 && key != 127;
        TCustomEdit::KeyPress(key);
        FCombo.FCompleting = false;
    }
    void Change() override {
        TCustomEdit::Change();
        FCombo.EditChanged();
    }
    void Dispatch(TMessage& m) override {
        switch (m.Msg) {
        // While the list is open, Enter and Escape are claimed so that they arrive at this edit's
        // KeyDown and from there at ComboKey.
        case CM_WANTSPECIALKEY:
            if (FCombo.FDropped && (m.WParam == VK_RETURN || m.WParam == VK_ESCAPE)) {
                m.Result = 1;
                return;
            }
            return TCustomEdit::Dispatch(m);
        // The base handler runs first, and then the combo learns which window receives the focus
        // (WParam); FocusLeft closes the list unless that window is the combo or its edit.
        case WM_KILLFOCUS:
            TCustomEdit::Dispatch(m);
            FCombo.FocusLeft(HWND(m.WParam));
            return;
        default:
            TCustomEdit::Dispatch(m);
        }
    }

private:
    TCustomComboBox& FCombo;
};

// The items: in the popup while the list is open, under the field for a simple combo.
class TComboListBox : public TPopupListBox {
public:
    explicit TComboListBox(TCustomComboBox& combo) : TPopupListBox(&combo), FCombo(combo) {
        // A simple combo's list picks with its clicks as a list box does.
        OnClick = [this](TObject*) {
            // Only a simple combo chooses an item on a click; in a drop-down the choice is made by
            // Released, when the button comes up over a row.
            if (FCombo.FStyle == csSimple) FCombo.ChooseItem(ItemIndex());
        };
    }

protected:
    // Points the combo's Canvas() at the list's canvas for the combo's DrawItem and any OnDrawItem
    // handler, then restores the canvas it held before.
    void DrawItem(int index, TRect rect, TOwnerDrawState state) override {
        TCanvas* const before = std::exchange(FCombo.FDrawCanvas, &Canvas());
        FCombo.DrawItem(index, rect, state);
        FCombo.FDrawCanvas = before;
    }
    void MeasureItem(int index, int& height) override { FCombo.MeasureItem(index, height); }
    // Passes the list's item changes to the combo, which keeps its cached widest item width up to
    // date.
    void ItemsChanged(int added) override { FCombo.ItemsChanged(added); }
    void Paint() override {
        // BeforeListPaint lets the combo prepare the list's canvas before the standard list
        // painting runs.
        FCombo.BeforeListPaint(Canvas());
        TCustomListBox::Paint();
    }

    [[nodiscard]] bool Dropped() const override { return FCombo.FDropped; }
    // The button is popped up on every release; a row below 0 means no item, so the list stays
    // open, while a row picks that item and closes the list with the choice accepted.
    void Released(int row) override {
        FCombo.SetButtonPressed(false);
        if (row < 0) return;
        SetItemIndex(row);
        FCombo.CloseList(true);
    }
    // The reference is checked because CloseList calls event handlers that can destroy the combo.
    // When the press was on the combo's button, the button stays pushed and the combo takes the
    // capture, so the release reaches its MouseUp and the list is not opened again.
    void PressedOutside(bool left, TPoint screen) override {
        // A press on the combo's own button shows it pushed until the button comes up.
        TComponentRef<TCustomComboBox> combo(&FCombo);
        FCombo.CloseList(false);
        if (combo && left && FCombo.ButtonRect().Contains(FCombo.ScreenToClient(screen))) {
            FCombo.SetButtonPressed(true);
            FCombo.SetMouseCapture(true);
        }
    }
    // Losing the mouse capture closes the list without a choice.
    void CaptureLost() override { FCombo.CloseList(false); }

private:
    TCustomComboBox& FCombo;
};

// ---- construction ----------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
    // The combo takes the mouse capture and does not keep a caption. Generic click handling is
    // removed, so Click is raised only by ChooseItem, when an item is chosen.
    FControlStyle = (FControlStyle | csCaptureMouse) & ~(csSetCaption | csClickEvents);
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
    // The list's parent is set by ApplyStyle according to the style. The list's font is copied
    // here and copied again on every CM_FONTCHANGED.
    FEdit = new TComboEdit(*this);
    FEdit->SetParent(this);
    FDropDown = new TPopupListWindow(this);
    FList = new TComboListBox(*this);
    FList->Font().Assign(Font());
    ApplyStyle();
    // The height passed here is the closed height; for a style other than simple, SetBounds
    // enforces it anyway.
    SetBounds(0, 0, 145, ClosedHeight());
}

// The popup is hidden directly, without CloseList, so a combo that is being destroyed fires no
// events.
TCustomComboBox::~TCustomComboBox() {
    Destroying();
    if (FDropped) {
        FDropped = false;
        FDropDown->Hide();
    }
}

// The parts are laid out again once the window exists.
void TCustomComboBox::CreateWnd() {
    TCustomControl::CreateWnd();
    LayoutParts();
}

TStrings& TCustomComboBox::Items() {
    return FList->Items();
}

const TStrings& TCustomComboBox::Items() const {
    return FList->Items();
}

TCustomListBox& TCustomComboBox::ListBox() const {
    return *FList;
}

TCustomControl& TCustomComboBox::DropDownWindow() const {
    return *FDropDown;
}

TCustomEdit* TCustomComboBox::EditControl() const {
    return HasEdit() ? FEdit : nullptr;
}

// While an item is being drawn, FDrawCanvas points at the canvas being drawn on (the list's or the
// control's), and DrawItem and OnDrawItem use that; at other times the control's canvas is used.
TCanvas& TCustomComboBox::Canvas() {
    return FDrawCanvas ? *FDrawCanvas : ControlCanvas();
}

// The parts are named after the combo: a combo named "Combo1" has "Combo1List" and
// "Combo1DropDown". An empty name clears the parts' names too.
void TCustomComboBox::SetName(const std::string& name) {
    TCustomControl::SetName(name);
    FList->SetName(name.empty() ? std::string() : name + "List");
    FDropDown->SetName(name.empty() ? std::string() : name + "DropDown");
}

// ---- geometry --------------------------------------------------------------------------------

int TCustomComboBox::TextHeight() const {
    // Measured on a scratch bitmap so that it works before a window handle exists; "Wg" reaches
    // both above and below the line, and the result is at least 1.
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(Font());
    return std::max(1, scratch.Canvas().TextHeight("Wg"));
}

int TCustomComboBox::ItemHeight() const {
    return FList->ItemHeight();
}

// A height below 1 is ignored; SetBounds runs again because an owner-drawn field takes its height
// from the items.
void TCustomComboBox::SetItemHeight(int value) {
    if (value < 1) return;
    FList->SetItemHeight(value);
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

int TCustomComboBox::FieldHeight() const {
    // A field height set by CB_SETITEMHEIGHT wins; otherwise an owner-drawn field is one item high
    // and a text field is the text height plus 2.
    if (FFieldHeight > 0) return FFieldHeight;
    return OwnerDrawn() ? ItemHeight() : TextHeight() + 2;
}

// For example, a 16 pixel field with a 2 pixel edge gives 16 + 2 * 3 = 22.
int TCustomComboBox::ClosedHeight() const {
    // The sunken edge and a pixel of the window colour round the field.
    return FieldHeight() + 2 * (GetSystemMetrics(SM_CYEDGE) + 1);
}

TRect TCustomComboBox::ButtonRect() const {
    // A simple combo has no button, so its rectangle is empty.
    if (FStyle == csSimple) return {};
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    // The button is one scroll bar wide, inside the edge on the right. Its left side never goes
    // left of the edge; with width 145, edge 2 and bar 17, it spans 126 to 143.
    return TRect(std::max(ex, FWidth - ex - w), ey, FWidth - ex, FHeight - ey);
}

TRect TCustomComboBox::FieldRect() const {
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    // The field starts a pixel inside the edge and ends a pixel left of the button; a simple
    // combo's field ends at the closed height because its list lies below. For the example above,
    // the field runs from 3 to 125.
    const int right = FStyle == csSimple ? FWidth - ex - 1 : ButtonRect().Left - 1;
    const int bottom = FStyle == csSimple ? ClosedHeight() - ey - 1 : FHeight - ey - 1;
    // The max calls keep the rectangle from turning inside out when the combo is very small.
    return TRect(ex + 1, ey + 1, std::max(ex + 1, right), std::max(ey + 1, bottom));
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Only a simple combo takes the height it is given; the others are as high as their field.
    if (FStyle != csSimple) AHeight = ClosedHeight();
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The parts are laid out again after every change of bounds.
    LayoutParts();
}

void TCustomComboBox::LayoutParts() {
    // Returns early while the edit or the list has not been created.
    if (!FEdit || !FList) return;
    const TRect field = FieldRect();
    FEdit->SetBounds(field.Left, field.Top, field.Width(), field.Height());
    if (FStyle == csSimple) {
        const int top = ClosedHeight();
        // The list fills the height below the field, down to 0 when there is no room.
        FList->SetBounds(0, top, FWidth, std::max(0, FHeight - top));
    }
    Invalidate();
}

void TCustomComboBox::ApplyStyle() {
    // The owner-drawn combo styles map to the matching list styles; every other style uses a
    // standard list.
    FList->SetStyle(FStyle == csOwnerDrawFixed      ? lbOwnerDrawFixed
                    : FStyle == csOwnerDrawVariable ? lbOwnerDrawVariable
                                                    : lbStandard);
    FEdit->SetVisible(HasEdit());
    // A simple combo's list is its own child with a single border; otherwise the list sits without
    // a border inside the popup window.
    if (FStyle == csSimple) {
        FList->SetBorderStyle(bsSingle);
        FList->SetParent(this);
    } else {
        FList->SetBorderStyle(bsNone);
        FList->SetParent(FDropDown);
    }
    LayoutParts();
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
    if (FStyle == value) return;
    // The list is closed before the style changes because the list may move to another parent.
    CloseList(false);
    const bool hadEdit = HasEdit();
    FStyle = value;
    // The widest item is measured again the next time the list opens.
    FWidestItem = -1;
    ApplyStyle();
    // When the new style has no edit, text that was typed freely is replaced by the chosen item's
    // text, or by nothing if no item is chosen.
    if (hadEdit && !HasEdit()) {
        // A drop-down list shows item texts only.
        const int index = FList->ItemIndex();
        ShowText(index >= 0 ? Items()[index] : std::string());
    }
    // Applies the bounds again so that a style other than simple takes its closed height.
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TCustomComboBox::SetDropDownCount(int value) {
    // At least one row; a drop-down width of 0 sets no minimum beyond the width PlaceDropDown
    // works out.
    FDropDownCount = std::max(1, value);
}

void TCustomComboBox::SetDropDownWidth(int value) {
    FDropDownWidth = std::max(0, value);
}

// ---- items, selection and text ---------------------------------------------------------------

bool TCustomComboBox::Sorted() const {
    return FList->Sorted();
}

void TCustomComboBox::SetSorted(bool value) {
    FList->SetSorted(value);
}

// Empties the items and the field; ShowText raises no change event.
void TCustomComboBox::Clear() {
    Items().Clear();
    ShowText({});
}

int TCustomComboBox::ItemIndex() const {
    // While the list is open, the chosen item is the one from before opening (FOpenIndex), not the
    // highlight the keys or the mouse move.
    return FDropped ? FOpenIndex : FList->ItemIndex();
}

// -1 clears the choice. The item's text is shown without OnChange or OnSelect, since ShowText
// raises neither.
void TCustomComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= Items().Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    if (FDropped) FOpenIndex = index;
    FList->SetItemIndex(index);
    ShowText(index >= 0 ? Items()[index] : std::string());
}

// Searches cyclically from start, wrapping round the end. The double modulo makes a negative start
// wrap as well: with 5 items and start -1, item 4 is tried first. An empty list returns -1 without
// ever taking a modulo by zero.
int TCustomComboBox::FindPrefix(std::string_view prefix, int start, bool shown) const {
    const TStrings& items = Items();
    const int n = items.Count();
    for (int k = 0; k < n; ++k) {
        const int i = ((start + k) % n + n) % n;
        // With shown set, the text the list displays (ShownText) is compared instead of the stored
        // item.
        if (SameTextPrefix(shown ? ShownText(i) : items[i], prefix)) return i;
    }
    return -1;
}

std::string TCustomComboBox::ShownText(int index) const {
    return Items()[index];
}

// Equal length plus a matching prefix means equal apart from ASCII case; among duplicates the
// first one wins.
int TCustomComboBox::FindExact(std::string_view text) const {
    const TStrings& items = Items();
    for (int i = 0; i < items.Count(); ++i)
        if (items[i].size() == text.size() && SameTextPrefix(items[i], text)) return i;
    return -1;
}

// Applies CharCase to ASCII letters only.
std::string TCustomComboBox::CasedText(const std::string& text) const {
    std::string s = text;
    for (char& c : s) {
        if (FCharCase == ecUpperCase && c >= 'a' && c <= 'z') c = char(c - 32);
        if (FCharCase == ecLowerCase && c >= 'A' && c <= 'Z') c = char(c + 32);
    }
    return s;
}

void TCustomComboBox::SetCharCase(TEditCharCase value) {
    if (FCharCase == value) return;
    FCharCase = value;
    // The text already in the edit takes the new case at once.
    if (HasEdit()) ShowText(FText);
}

void TCustomComboBox::SetMaxLength(int value) {
    // 0 means no limit, as EditChanged's check shows; the limit is passed to the edit even when
    // the style hides it.
    FMaxLength = std::max(0, value);
    FEdit->SetMaxLength(FMaxLength);
}

// FKeyedIndex is reset here, so ShowHighlight sets it only after calling. FSettingText makes
// EditChanged ignore the edit's change, so text set by the program raises no Change; the outer
// value is restored for nested calls. A styled combo without an edit only stores the text for
// Paint.
void TCustomComboBox::ShowText(const std::string& text) {
    FKeyedIndex = -1;
    FText = HasEdit() ? CasedText(text) : text;
    if (HasEdit()) {
        const bool outer = std::exchange(FSettingText, true);
        FEdit->SetText(FText);
        if (FEdit->Focused()) FEdit->SelectAll();
        FSettingText = outer;
    }
    Invalidate();
}

// The selection exists only in the edit; styles without one report 0 or empty text and ignore
// sets.
int TCustomComboBox::SelStart() const {
    return HasEdit() ? FEdit->SelStart() : 0;
}

void TCustomComboBox::SetSelStart(int value) {
    if (HasEdit()) FEdit->SetSelStart(value);
}

int TCustomComboBox::SelLength() const {
    return HasEdit() ? FEdit->SelLength() : 0;
}

void TCustomComboBox::SetSelLength(int value) {
    if (HasEdit()) FEdit->SetSelLength(value);
}

std::string TCustomComboBox::SelText() const {
    return HasEdit() ? FEdit->SelText() : std::string();
}

void TCustomComboBox::SetSelText(const std::string& text) {
    if (HasEdit()) FEdit->SetSelText(text);
}

void TCustomComboBox::SelectAll() {
    if (HasEdit()) FEdit->SelectAll();
}

void TCustomComboBox::EditChanged() {
    // Changes the combo makes itself are ignored here.
    if (FSettingText) return;
    std::string text = FEdit->Text();
    int match = -1;
    // Completion happens only when the change came from a typed printable character, nothing is
    // selected, the caret is at the end, and there is text. For example, with items "Apple" and
    // "Apricot", typing "Ap" shows "Apple" with "ple" selected (typed 2, selection length 5 - 2 =
    // 3).
    if (FCompleting && FEdit->SelLength() == 0 && FEdit->CaretPos() == FEdit->GetTextLen() && !text.empty()) {
        // Completes to the first item the typed text starts, the added part selected so that
        // typing on replaces it.
        match = FindPrefix(text, 0);
        // An item longer than the text may be is not offered.
        const bool fits =
            match >= 0 && (FMaxLength == 0 || int(DecodeUTF8(Items()[match]).size()) <= FMaxLength);
        // Only an item longer than the text completes; an item of the same length is already what
        // was typed.
        if (fits && Items()[match].size() > text.size()) {
            const int typed = FEdit->GetTextLen();
            text = CasedText(Items()[match]);
            const bool outer = std::exchange(FSettingText, true);
            FEdit->SetText(text);
            FEdit->SetSelStart(typed);
            FEdit->SetSelLength(FEdit->GetTextLen() - typed);
            FSettingText = outer;
        }
    }
    FCompleting = false;
    FKeyedIndex = -1; // what was typed replaces the item the keys showed
    FText = text;
    // An exact match becomes the chosen item. While the list is open, FOpenIndex follows that
    // match so that closing keeps it, and the highlight falls back to the prefix match; while it
    // is closed, text that matches no item leaves nothing chosen (-1).
    const int exact = FindExact(text);
    if (FDropped) {
        FOpenIndex = exact;
        const int highlight = exact >= 0 ? exact : match;
        if (highlight >= 0) FList->SetItemIndex(highlight);
    } else {
        FList->SetItemIndex(exact);
    }
    // Change fires for every edit the user makes, completed or not.
    Change();
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
    if (OnSelect) OnSelect(this);
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

// The path for the user's choice: the item is selected and shown, then Click and Select run, and
// Change runs only if the text differs from before. After each handler, the reference is checked,
// because a handler can destroy the combo. An index out of range is ignored.
void TCustomComboBox::ChooseItem(int index) {
    if (index < 0 || index >= Items().Count()) return;
    TComponentRef<TCustomComboBox> self(this);
    const std::string before = FText;
    FList->SetItemIndex(index);
    ShowText(Items()[index]);
    Click();
    if (!self) return;
    Select();
    if (!self) return;
    if (FText != before) Change();
}

// ---- the drop-down ---------------------------------------------------------------------------

void TCustomComboBox::SetDroppedDown(bool value) {
    if (value)
        OpenList();
    else
        CloseList(false);
}

void TCustomComboBox::PlaceDropDown() {
    FList->SetMaxRows(FDropDownCount);
    const TPoint origin = ClientToScreen({0, 0});
    const TRect owner = TRect::FromSize(origin.X, origin.Y, FWidth, FHeight);
    const int rows = FList->RowsHeight();
    // Only the width of the work area limits the popup.
    const int screen = Screen().WorkAreaRect().Width();
    // The items keep their whole width, as far as the screen allows; the combo's width is the
    // least. The popup's frame takes a pixel on either side.
    const auto width = [&](int bar) {
        // For example, with combo width 145, widest item 200, no bar and no DropDownWidth:
        // max(145, min(screen, max(0, 202))) = 202.
        return std::max(FWidth, std::min(screen, std::max(FDropDownWidth, WidestItem() + bar + 2)));
    };
    const int plain = width(0);
    // The popup is placed first without a bar, so the list's height shows whether every row fits.
    FDropDown->PlaceUnder(owner, plain, rows, *FList);
    // Rows that scroll (more of them than the count, or the popup cut to the room on the screen)
    // have the bar beside them, which is not to cover the items.
    const int all = Items().Count() > 0 ? FList->ItemRect(Items().Count()).Top - FList->ItemRect(0).Top : 0;
    if (all > FList->Height()) {
        const int barred = width(GetSystemMetrics(SM_CXVSCROLL));
        if (barred != plain) FDropDown->PlaceUnder(owner, barred, rows, *FList);
    }
}

int TCustomComboBox::ItemWidth(int index, TCanvas& canvas) const {
    // Drawn 2 pixels in from the list's edge, with as much room after.
    return 2 + canvas.TextWidth(ShownText(index)) + 2;
}

// -1 means not measured. Every item is measured in the combo's font on a scratch canvas, and the
// result is cached until fonts, styles or items change.
int TCustomComboBox::WidestItem() const {
    if (FWidestItem >= 0) return FWidestItem;
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(Font());
    int widest = 0;
    for (int i = 0; i < Items().Count(); ++i)
        widest = std::max(widest, ItemWidth(i, scratch.Canvas()));
    FWidestItem = widest;
    return widest;
}

// A negative value, or a cache that was never filled, leaves the width to be measured again;
// otherwise only the item at index added is measured, and it can only widen the cache.
void TCustomComboBox::ItemsChanged(int added) {
    if (added < 0 || FWidestItem < 0) {
        FWidestItem = -1;
        return;
    }
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(Font());
    FWidestItem = std::max(FWidestItem, ItemWidth(added, scratch.Canvas()));
}

void TCustomComboBox::ShowHighlight() {
    const int index = FList->ItemIndex();
    if (!FDropped || index < 0) return;
    // The text from before the keys is saved only on the first key step. Later steps keep the text
    // already saved, since FKeyedIndex is then already set, and the item texts shown in between
    // are never saved.
    std::string before = FKeyedIndex >= 0 ? std::move(FTextBeforeKeys) : FText;
    ShowText(Items()[index]);
    // Set after ShowText, which resets FKeyedIndex to -1.
    FKeyedIndex = index;
    FTextBeforeKeys = std::move(before);
}

void TCustomComboBox::OpenList() {
    // A list that is already open, a simple combo, or a disabled or hidden combo does not open.
    if (FDropped || FStyle == csSimple || !Enabled() || !Showing()) return;
    TComponentRef<TCustomComboBox> self(this);
    DropDown();
    // The OnDropDown handler can destroy the combo, open it, or disable it, so all three are
    // checked again.
    if (!self || FDropped || !Enabled()) return;
    FOpenIndex = FList->ItemIndex();
    FKeyedIndex = -1;
    int highlight = FOpenIndex;
    // With no item chosen, the first item that the typed text starts is highlighted.
    if (highlight < 0 && HasEdit() && !FText.empty()) highlight = FindPrefix(FText, 0);
    FDropped = true;
    PlaceDropDown();
    FDropDown->Show();
    FList->SetItemIndex(highlight);
    if (highlight < 0) FList->SetTopIndex(0);
    // The list takes the mouse capture; losing it closes the list (CaptureLost).
    FList->SetMouseCapture(true);
    Invalidate();
}

void TCustomComboBox::CloseList(bool accept) {
    if (!FDropped) return;
    // The highlight is read before the list is set back to the item chosen at opening. FDropped is
    // cleared first, so a call made during the closing returns at once.
    const int highlight = FList->ItemIndex();
    FDropped = false;
    FList->SetItemIndex(FOpenIndex);
    // The field goes back to what it showed before the keys moved through the list; a choice
    // then shows its item again, with the events of a change from that text.
    if (FKeyedIndex >= 0) ShowText(std::exchange(FTextBeforeKeys, {}));
    if (FList->MouseCapture()) FList->SetMouseCapture(false);
    FDropDown->Hide();
    FButtonPressed = false;
    Invalidate();
    // A form going away takes the list with it; nothing is told any more.
    for (const TComponent* c = this; c; c = c->Owner())
        if (c->IsDestroying()) return;
    if (const TCustomForm* form = GetParentForm(this); form && form->IsDestroying()) return;
    TComponentRef<TCustomComboBox> self(this);
    if (accept && highlight >= 0) {
        ChooseItem(highlight);
        if (!self) return;
    }
    // CloseUp runs on every close that gets this far, with or without a choice.
    CloseUp();
}

void TCustomComboBox::FocusLeft(HWND next) {
    // With the list closed there is nothing to do; focus going to no window closes the list.
    if (!FDropped || !next) {
        if (FDropped) CloseList(false);
        return;
    }
    const HWND own = WindowHandle();
    // Focus moving between the combo and its own edit keeps the list open.
    if (next == own || (HasEdit() && next == FEdit->WindowHandle())) return;
    CloseList(false);
}

void TCustomComboBox::SetButtonPressed(bool value) {
    if (FButtonPressed == value) return;
    FButtonPressed = value;
    // Only the button area is repainted; without a handle only the state is kept.
    if (HandleAllocated()) {
        const TRect r = ButtonRect();
        InvalidateRect(WindowHandle(), &r, false);
    }
}

// ---- keyboard and mouse ----------------------------------------------------------------------

bool TCustomComboBox::ComboKey(int key, TShiftState shift) {
    const bool alt = shift & ssAlt;
    // The function key three after F1, or Alt with Up or Down, opens or closes the list; closing
    // this way accepts the highlight.
    if ((key == VK_F1 + 3 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
        if (FStyle == csSimple) return false;
        if (FDropped)
            CloseList(true);
        else
            OpenList();
        return true;
    }
    // Other keys with Alt are left alone.
    if (alt) return false;
    const int n = Items().Count();
    // A page is the visible rows less one, at least 1: DropDownCount 8 gives steps of 7.
    const int page = std::max(1, FDropDownCount - 1);
    if (FDropped) {
        switch (key) {
        case VK_ESCAPE:
            CloseList(false);
            return true;
        case VK_RETURN:
            CloseList(true);
            return true;
        case VK_HOME:
        case VK_END:
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            // While the list is open, the keys move only the highlight, which the field shows; the
            // chosen item changes only when a close accepts it. A move that does not happen leaves
            // the key unused.
            if (!FList->MoveHighlight(key)) return false;
            ShowHighlight();
            return true;
        default:
            return false;
        }
    }
    // With the list closed, the keys choose at once through ChooseItem, with its events. Home and
    // End stay with the edit's caret when there is an edit.
    const int current = ItemIndex();
    int target;
    switch (key) {
    case VK_UP:
        target = current - 1;
        break;
    case VK_DOWN:
        target = current + 1;
        break;
    case VK_PRIOR:
        target = current - page;
        break;
    case VK_NEXT:
        target = current + page;
        break;
    case VK_HOME:
        if (HasEdit()) return false;
        target = 0;
        break;
    case VK_END:
        if (HasEdit()) return false;
        target = n - 1;
        break;
    default:
        return false;
    }
    // An empty list still uses the key.
    if (n == 0) return true;
    // With nothing chosen, every step lands on the first item the typed text starts, or on item 0:
    // text "b" among "a" and "b" gives 1 whichever key was pressed.
    if (current < 0) target = std::max(0, HasEdit() ? FindPrefix(FText, 0) : 0);
    // For example, current 2 of 5 items and Page Down with page 7 gives 9, clamped to 4.
    target = std::clamp(target, 0, n - 1);
    if (target != current) ChooseItem(target);
    return true;
}

void TCustomComboBox::KeyDown(int& key, TShiftState shift) {
    // The base handler runs first and can zero the key; otherwise the same ComboKey as the edit's
    // applies.
    TCustomControl::KeyDown(key, shift);
    if (key && ComboKey(key, shift)) key = 0;
}

void TCustomComboBox::KeyPress(char32_t& key) {
    TCustomControl::KeyPress(key);
    // Type-ahead works only for styles without an edit; control characters are ignored.
    if (key < 32 || key == 127 || HasEdit()) return;
    const int n = Items().Count();
    if (n == 0) return;
    // Letters typed within the pause add to the prefix; one letter typed again and again steps
    // through the items it starts.
    const std::uint64_t now = GetTickCount();
    // After the pause, or with AutoComplete off, each key starts a new search, so only single
    // letters search.
    if (now - FTypeAheadTime > TypeAheadTimeout || !FAutoComplete) FTypeAhead.clear();
    FTypeAheadTime = now;
    FTypeAhead += EncodeUTF8(std::u32string(1, key));
    const std::u32string typed = DecodeUTF8(FTypeAhead);
    // A run of the same character steps through the items that letter starts, beginning after the
    // current one. With "Bat", "Box" and "Cat" and item 0 current, "bb" finds "Box"; a mixed
    // prefix searches from the current item itself, so "ba" stays on "Bat".
    const bool repeated = std::all_of(typed.begin(), typed.end(), [&](char32_t c) { return c == typed[0]; });
    const std::string prefix = repeated ? EncodeUTF8(typed.substr(0, 1)) : FTypeAhead;
    const int current = FDropped ? FList->ItemIndex() : ItemIndex();
    const int found = FindPrefix(prefix, repeated ? current + 1 : std::max(current, 0), true);
    // The key is used even when nothing is found.
    key = 0;
    if (found < 0) return;
    // While the list is open, only the highlight moves and the field shows it; with the list
    // closed, the item is chosen with its events.
    if (FDropped) {
        FList->SetItemIndex(found);
        ShowHighlight();
    } else if (found != current)
        ChooseItem(found);
}

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && Enabled()) {
        // The combo takes the focus unless it or its edit already has it.
        if (CanFocus() && !Focused() && !(HasEdit() && FEdit->Focused())) SetFocus();
        // In a style without an edit, the whole client area acts as the button. A press on it
        // closes an open list without a choice, or pushes the button and opens the list.
        const bool onButton = ButtonRect().Contains({x, y}) ||
                              (!HasEdit() && FStyle != csSimple && ClientRect().Contains({x, y}));
        if (onButton) {
            if (FDropped) {
                CloseList(false);
            } else {
                SetButtonPressed(true);
                OpenList();
            }
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Any left release pops the button up.
    if (button == mbLeft) SetButtonPressed(false);
    TCustomControl::MouseUp(button, shift, x, y);
}

// ---- picking by script -----------------------------------------------------------------------

int TCustomComboBox::PickCount() const {
    return Items().Count();
}

// Where a script clicks for each step of picking item index. A simple combo's list answers. With
// the list closed, step 0 presses the centre of the button, which opens the list; once open, step
// 0 or 1 clicks the item's row, and further steps have nothing to click.
std::optional<TPickClick> TCustomComboBox::PickClick(int index, int step) {
    if (FStyle == csSimple) return FList->PickClick(index, step);
    if (FDropped) return step <= 1 ? FList->PickClick(index, 0) : std::nullopt;
    if (step > 0) return std::nullopt;
    const TRect b = ButtonRect();
    return TPickClick{this, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}};
}

// ---- painting --------------------------------------------------------------------------------

void TCustomComboBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    TCanvas& c = Canvas();
    // OnDrawItem is used only for the owner-drawn styles.
    if (OnDrawItem && OwnerDrawn()) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    c.FillRect(rect);
    if (state & odDisabled) c.Font().SetColor(clGrayText);
    c.SetBkMode(bkTransparent);
    // In the field (odComboBoxEdit) the text is centred vertically; in the list it starts at the
    // row's top. The 2 pixel indent matches ItemWidth.
    const int y = (state & odComboBoxEdit) ? rect.Top + (rect.Height() - c.TextHeight("Wg")) / 2 : rect.Top;
    c.TextOut(rect.Left + 2, y, Items()[index]);
}

void TCustomComboBox::MeasureItem(int index, int& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomComboBox::Paint() {
    TCanvas& c = ControlCanvas();
    // For a simple combo, the frame covers only the field; the list below draws itself.
    const int fieldBottom = FStyle == csSimple ? ClosedHeight() : FHeight;
    TRect frame(0, 0, FWidth, fieldBottom);
    c.FillRect(frame, Color());
    c.DrawEdge(frame, EDGE_SUNKEN, BF_RECT);
    if (FStyle != csSimple) {
        unsigned state = DFCS_SCROLLCOMBOBOX;
        // A pushed button is drawn flat.
        if (FButtonPressed) state |= DFCS_PUSHED | DFCS_FLAT;
        if (!Enabled()) state |= DFCS_INACTIVE;
        c.DrawFrameControl(ButtonRect(), DFC_SCROLL, state);
    }
    // Styles with an edit leave the text to the edit.
    if (HasEdit()) return;
    // A drop-down list shows its chosen item in the field, highlighted while it has the focus.
    const TRect field = FieldRect();
    const bool focused = Focused() && !FDropped;
    // While the list is open and the keys have moved, the keyed item is shown; otherwise the
    // chosen one.
    const int index = FDropped && FKeyedIndex >= 0 ? FKeyedIndex : ItemIndex();
    // The guard restores the canvas's clipping, font and brush when it goes out of scope.
    const TCanvasStateGuard guard = c.Save();
    c.IntersectClipRect(field);
    c.Font().Assign(Font());
    c.Brush().Color = focused ? clHighlight : Color();
    c.Brush().Style = bsSolid;
    if (focused) c.Font().SetColor(clHighlightText);
    TOwnerDrawState state = odComboBoxEdit;
    if (focused) state |= odSelected | odFocused;
    if (!Enabled()) state |= odDisabled;
    if (index >= 0 && index < Items().Count()) {
        TCanvas* const before = std::exchange(FDrawCanvas, &c);
        DrawItem(index, field, state);
        FDrawCanvas = before;
    } else {
        c.FillRect(field);
    }
    if (focused) c.DrawFocusRect(field);
}

// ---- messages --------------------------------------------------------------------------------

void TCustomComboBox::Dispatch(TMessage& m) {
    // Every message numbered from CB_GETEDITSEL to CB_SETDROPPEDWIDTH goes to ComboMessage; any it
    // has no case for are answered with 0.
    if (m.Msg >= CB_GETEDITSEL && m.Msg <= CB_SETDROPPEDWIDTH) {
        m.Result = ComboMessage(m);
        return;
    }
    switch (m.Msg) {
    case WM_SETTEXT: {
        // Text set by a program: the item of that text becomes the chosen one.
        const char* p = reinterpret_cast<const char*>(m.LParam);
        const std::string text = p ? p : "";
        const int index = FindExact(text);
        if (FDropped) FOpenIndex = index;
        FList->SetItemIndex(index);
        ShowText(HasEdit() ? text : index >= 0 ? Items()[index] : std::string());
        m.Result = 1;
        return;
    }
    case WM_GETDLGCODE:
        // Arrows and characters come to the combo instead of being used for dialog navigation.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_WANTSPECIALKEY:
        m.Result = FDropped && (m.WParam == VK_RETURN || m.WParam == VK_ESCAPE);
        if (!m.Result) TCustomControl::Dispatch(m);
        return;
    case CM_CHILDKEY:
        // The field's edit is the combo's child, so a step back from it would land on the combo,
        // which hands the focus straight back to the edit: Shift+Tab steps back from the combo.
        if (HasEdit() && m.WParam == VK_TAB &&
            reinterpret_cast<TWinControl*>(m.LParam) == static_cast<TWinControl*>(FEdit) &&
            GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
            if (TCustomForm* form = GetParentForm(this)) {
                form->SelectNext(this, false, true);
                m.Result = 1;
                return;
            }
        }
        return TCustomControl::Dispatch(m);
    case WM_SETFOCUS:
        TCustomControl::Dispatch(m);
        // The focus passes to the edit when there is one; otherwise the field is repainted to show
        // its focused look.
        if (HasEdit() && FEdit->HandleAllocated() && FEdit->Visible())
            FEdit->SetFocus();
        else
            Invalidate();
        return;
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(m);
        Invalidate();
        // The field is repainted, and the list closes unless the focus moves within the combo.
        FocusLeft(HWND(m.WParam));
        return;
    case WM_CAPTURECHANGED:
        // Losing the capture pops the button up unless the list is open.
        FButtonPressed = FButtonPressed && FDropped;
        Invalidate();
        return TCustomControl::Dispatch(m);
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(m);
        // Item widths are measured again, the list takes the new font, and the height is worked
        // out again.
        FWidestItem = -1;
        FList->Font().Assign(Font());
        SetBounds(FLeft, FTop, FWidth, FHeight);
        return;
    case CM_ENABLEDCHANGED:
        // A disabled combo closes its list, and the edit follows the enabled state.
        if (!Enabled()) CloseList(false);
        FEdit->SetEnabled(Enabled());
        return TCustomControl::Dispatch(m);
    case CM_VISIBLECHANGED:
        if (!Visible()) CloseList(false);
        return TCustomControl::Dispatch(m);
    case WM_ERASEBKGND:
        // The background is not erased: Paint fills the field itself.
        m.Result = 1;
        return;
    default:
        TCustomControl::Dispatch(m);
    }
}

LRESULT TCustomComboBox::ComboMessage(TMessage& m) {
    // WParam read as an index, for the messages that take one.
    const auto index = int(std::intptr_t(m.WParam));
    const int n = Items().Count();
    const auto toList = [&](UINT msg) { return FList->Perform(msg, m.WParam, m.LParam); };
    switch (m.Msg) {
    case CB_GETEDITSEL: {
        if (!HasEdit()) return CB_ERR;
        // The edit's selection as start and end; each is written through the pointer in WParam or
        // LParam when that is non-null, and both are packed into the result.
        const auto start = std::uint32_t(FEdit->SelStart()), end = start + std::uint32_t(FEdit->SelLength());
        if (m.WParam) *reinterpret_cast<std::uint32_t*>(m.WParam) = start;
        if (m.LParam) *reinterpret_cast<std::uint32_t*>(m.LParam) = end;
        return MakeLParam(int(start), int(end));
    }
    case CB_SETEDITSEL: {
        if (!HasEdit()) return CB_ERR;
        // The low and high words are read as signed 16 bit values, so 0xFFFF stays -1.
        const int start = std::int16_t(LoWord(std::uintptr_t(m.LParam)));
        const int end = std::int16_t(HiWord(std::uintptr_t(m.LParam)));
        FEdit->Perform(EM_SETSEL, WPARAM(std::intptr_t(start)), LPARAM(end));
        return 1;
    }
    case CB_LIMITTEXT:
        // WParam is the limit; 0 means none.
        SetMaxLength(index);
        return 1;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_GETITEMDATA:
    case CB_SETITEMDATA:
    case CB_GETCOUNT:
    case CB_GETTOPINDEX:
    case CB_SETTOPINDEX:
    case CB_GETHORIZONTALEXTENT:
    case CB_SETHORIZONTALEXTENT: {
        // Each message here goes to the list as its LB_ counterpart with the same parameters.
        static constexpr std::pair<UINT, UINT> ToList[] = {{CB_ADDSTRING, LB_ADDSTRING},
                                                           {CB_INSERTSTRING, LB_INSERTSTRING},
                                                           {CB_FINDSTRING, LB_FINDSTRING},
                                                           {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
                                                           {CB_GETLBTEXT, LB_GETTEXT},
                                                           {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
                                                           {CB_GETITEMDATA, LB_GETITEMDATA},
                                                           {CB_SETITEMDATA, LB_SETITEMDATA},
                                                           {CB_GETCOUNT, LB_GETCOUNT},
                                                           {CB_GETTOPINDEX, LB_GETTOPINDEX},
                                                           {CB_SETTOPINDEX, LB_SETTOPINDEX},
                                                           {CB_GETHORIZONTALEXTENT, LB_GETHORIZONTALEXTENT},
                                                           {CB_SETHORIZONTALEXTENT, LB_SETHORIZONTALEXTENT}};
        for (const auto& [cb, lb] : ToList)
            if (cb == m.Msg) return toList(lb);
        return CB_ERR;
    }
    case CB_DELETESTRING: {
        const LRESULT left = toList(LB_DELETESTRING);
        // After a deletion, a field without an edit and with nothing chosen is blanked; edit
        // styles keep their text.
        if (left != CB_ERR && !HasEdit() && ItemIndex() < 0) ShowText({});
        return left;
    }
    case CB_RESETCONTENT:
        Clear();
        return 0;
    case CB_GETCURSEL:
        return ItemIndex();
    case CB_SETCURSEL:
        // An index out of range, -1 included, clears the choice and returns CB_ERR.
        if (index < 0 || index >= n) {
            SetItemIndex(-1);
            return CB_ERR;
        }
        SetItemIndex(index);
        return index;
    case CB_SELECTSTRING: {
        if (!m.LParam || n == 0) return CB_ERR;
        const int found =
            FindPrefix(reinterpret_cast<const char*>(m.LParam), index < 0 || index >= n ? 0 : index + 1);
        if (found >= 0) SetItemIndex(found);
        return found >= 0 ? found : CB_ERR;
    }
    case CB_SHOWDROPDOWN:
        SetDroppedDown(m.WParam != 0);
        return 1;
    case CB_GETDROPPEDSTATE:
        return FDropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (!m.LParam) return CB_ERR;
        // A closed list's popup is placed, not shown, so its rectangle is where it would open.
        if (!FDropped) PlaceDropDown();
        *reinterpret_cast<TRect*>(m.LParam) = FDropDown->BoundsRect();
        return 1;
    case CB_SETITEMHEIGHT: {
        const int height = int(m.LParam);
        // Heights from 1 to 255. WParam -1 sets the field height, which then overrides the
        // computed one; any other WParam sets the list's item height, and the bounds are applied
        // again only when the field follows the items.
        if (height < 1 || height > 255) return CB_ERR;
        if (index == -1) {
            FFieldHeight = height;
            SetBounds(FLeft, FTop, FWidth, FHeight);
            return 0;
        }
        const LRESULT r = toList(LB_SETITEMHEIGHT);
        if (r != CB_ERR && !FFieldHeight) SetBounds(FLeft, FTop, FWidth, FHeight);
        return r;
    }
    case CB_GETITEMHEIGHT:
        if (index == -1) return FieldHeight();
        return toList(LB_GETITEMHEIGHT);
    case CB_GETDROPPEDWIDTH:
        // The drop-down width reported is never less than the combo's width.
        return std::max(FWidth, FDropDownWidth);
    case CB_SETDROPPEDWIDTH:
        SetDropDownWidth(index);
        return std::max(FWidth, FDropDownWidth);
    default:
        return 0;
    }
}
