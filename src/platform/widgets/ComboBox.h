#pragma once
// The standard combo box: an edit field (or, for a drop-down list, the chosen item painted in
// place of an edit) with a button that drops a list of items down in a popup window below it, or
// with the list always showing under the field (csSimple). Drawn the classic way: a sunken edge,
// the scroll-arrow button, items by the list box or by their owner.
//
// The open list is not a modal loop: it is a popup window whose list holds the mouse capture, so
// every click, also one outside it, comes to the list first. Keys stay with the combo's field,
// which moves the list's highlight while it is open and shows the highlighted item; the choice
// waits for Enter, and Escape puts back what the field showed before.
//
// A choice the user makes (a click on an item, Enter or F4 on the highlight, Up and Down on the
// closed field, a typed prefix in a drop-down list) raises OnSelect, then OnChange when the text
// changed, then OnCloseUp when the list was open. Escape, a click outside and the focus leaving
// close the list with nothing chosen.

#include "platform/widgets/ItemPicker.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/StdCtrls.h"

#include <cstdint>
#include <optional>
#include <string>

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Set in the state handed to OnDrawItem when the item is drawn in the combo's own field.
inline constexpr TOwnerDrawState odComboBoxEdit = 0x1000;

class TComboEdit;
class TComboListBox;
class TPopupListWindow;

class TCustomComboBox : public TCustomControl, public IItemPicker {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    // A pick clicks the drop-down button, then the item in the open list (a simple combo: the
    // item in its list).
    [[nodiscard]] int PickCount() const override;
    std::optional<TPickClick> PickClick(int index, int step) override;

    // ---- items and selection -----------------------------------------------------------
    [[nodiscard]] TStrings& Items();
    [[nodiscard]] const TStrings& Items() const;
    void SetItems(const TStrings& items) { Items().Assign(items); }
    void Clear();
    void AddItem(const std::string& item, TObject* object) { Items().AddObject(item, object); }
    // The chosen item (-1: none). Setting it shows the item's text (none: an empty text) and
    // raises no event; outside the items raises EStringListError.
    [[nodiscard]] int ItemIndex() const;
    void SetItemIndex(int index);
    [[nodiscard]] bool Sorted() const;
    void SetSorted(bool value);

    // ---- the text field ----------------------------------------------------------------
    // Text set by a program selects the item of exactly that text (letter case ignored), none
    // when there is no such item; a drop-down list shows only item texts, so another text there
    // leaves no item chosen and an empty field.
    [[nodiscard]] int SelStart() const;
    void SetSelStart(int value);
    [[nodiscard]] int SelLength() const;
    void SetSelLength(int value);
    [[nodiscard]] std::string SelText() const;
    void SetSelText(const std::string& text);
    void SelectAll();
    [[nodiscard]] int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    [[nodiscard]] TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    // Typing completes the text to the first item that starts with it (csDropDown), or chooses
    // the item the typed letters start (a drop-down list).
    [[nodiscard]] bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }
    // The field's edit (csDropDown and csSimple); nullptr for the drop-down lists (csDropDownList
    // and the owner-drawn styles, which paint the chosen item in the field).
    [[nodiscard]] TCustomEdit* EditControl() const;

    // ---- the list ----------------------------------------------------------------------
    [[nodiscard]] TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    [[nodiscard]] bool DroppedDown() const { return FDropped; }
    // Opening raises OnDropDown, closing OnCloseUp; neither changes the chosen item.
    void SetDroppedDown(bool value);
    [[nodiscard]] int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);
    // The open list is at least as wide as the combo and as this (0: no more than the combo); it
    // widens for its widest item (and the scroll bar beside the rows when they scroll), as far as
    // the screen is wide.
    [[nodiscard]] int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int value);
    // Rows of the list: the font's text height for the plain styles, the set height (default
    // 16) for the owner-drawn ones.
    [[nodiscard]] int ItemHeight() const;
    void SetItemHeight(int value);
    // The list box showing the items (in the popup while it is open, under the field for a
    // simple combo), and the popup window; named after the combo ("<Name>List",
    // "<Name>DropDown") so scripts can reach them.
    [[nodiscard]] TCustomListBox& ListBox() const;
    [[nodiscard]] TCustomControl& DropDownWindow() const;

    // ---- geometry ----------------------------------------------------------------------
    // The drop-down button in client coordinates (empty for a simple combo).
    [[nodiscard]] TRect ButtonRect() const;
    // The field the edit or the chosen item fills, in client coordinates.
    [[nodiscard]] TRect FieldRect() const;
    // Whether the button shows pushed in.
    [[nodiscard]] bool ButtonPressed() const { return FButtonPressed; }
    // The canvas owner drawing draws on: the list's while an item of the list is drawn, the
    // combo's own otherwise.
    [[nodiscard]] TCanvas& Canvas();

    void SetName(const std::string& name) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // How long typed letters of a drop-down list keep adding to the search prefix.
    static constexpr unsigned TypeAheadTimeout = 1000;

protected:
    friend class TComboEdit;
    friend class TComboListBox;

    void CreateWnd() override;
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);
    // The list is about to paint (also into another canvas, when printed): the canvas is the
    // list's, clipped to the part being painted; the items and the list's background below them
    // are painted over what this leaves.
    virtual void BeforeListPaint(TCanvas&) {}
    // The text the item shows, which typing in a drop-down list searches.
    [[nodiscard]] virtual std::string ShownText(int index) const;
    // The width the item takes in the list, its margins included; the canvas has the font.
    [[nodiscard]] virtual int ItemWidth(int index, TCanvas& canvas) const;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

private:
    [[nodiscard]] bool HasEdit() const { return FStyle == csDropDown || FStyle == csSimple; }
    [[nodiscard]] bool OwnerDrawn() const {
        return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
    }
    [[nodiscard]] int TextHeight() const;
    // Height of the field (closed combos are this plus the edges).
    [[nodiscard]] int FieldHeight() const;
    [[nodiscard]] int ClosedHeight() const;
    void LayoutParts();
    void ApplyStyle();
    // Shows a text in the field as a program does: no OnChange.
    void ShowText(const std::string& text);
    [[nodiscard]] std::string CasedText(const std::string& text) const;
    // The first item from start (round past the end) whose text starts with the prefix; by
    // shown, the text the item shows.
    [[nodiscard]] int FindPrefix(std::string_view prefix, int start, bool shown = false) const;
    [[nodiscard]] int FindExact(std::string_view text) const;

    // The user's choice: the item becomes the chosen one, OnSelect, then OnChange when the text
    // changed.
    void ChooseItem(int index);
    void OpenList();
    // Closes the open list, taking its highlighted item when accept is set.
    void CloseList(bool accept);
    void PlaceDropDown();
    // The widest item's width in the list (0 with none), measured once until the items or the
    // font change; added tells of one item added to the others.
    [[nodiscard]] int WidestItem() const;
    void ItemsChanged(int added);
    // The key-moved highlight of the open list shows in the field.
    void ShowHighlight();
    // A key the field got: true when the combo took it.
    bool ComboKey(int key, TShiftState shift);
    // The edit's text changed by the user.
    void EditChanged();
    void EditKeyPress(char32_t key);
    void FocusLeft(HWND next);
    void SetButtonPressed(bool value);
    LRESULT ComboMessage(TMessage& m);

    TComboEdit* FEdit = nullptr;
    TComboListBox* FList = nullptr;
    TPopupListWindow* FDropDown = nullptr;
    TComboBoxStyle FStyle = csDropDown;
    bool FDropped = false;
    int FOpenIndex = -1; // the chosen item while the list is open (the list shows the highlight)
    int FDropDownCount = 8;
    int FDropDownWidth = 0;
    int FMaxLength = 0;
    int FFieldHeight = 0; // set by CB_SETITEMHEIGHT with -1; 0 follows the font and ItemHeight
    TEditCharCase FCharCase = ecNormal;
    bool FAutoComplete = true;
    bool FButtonPressed = false;
    bool FSettingText = false; // the combo itself puts text into the edit
    bool FCompleting = false;  // a typed character may be completed to an item
    // The item the keys showed in the field of the open list (-1: none), and what showed before.
    int FKeyedIndex = -1;
    std::string FTextBeforeKeys;
    mutable int FWidestItem = -1; // -1: to be measured
    std::string FTypeAhead;
    std::uint64_t FTypeAheadTime = 0;
    TCanvas* FDrawCanvas = nullptr;
};

class TComboBox : public TCustomComboBox {
    NUV_CLASS_INFO(TCustomComboBox)

public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};
