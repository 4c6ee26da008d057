#pragma once
// The check and radio groups: group boxes that own one check box or radio button per line of
// their Items, arrange them in columns, copy their own appearance settings onto them, and report
// the user's changes through one event, OnChange(Sender, ButtonIndex). Changes made in code
// (ItemIndex, Value, SetItemCheck) raise nothing.
//
// The group keeps the value (the radio group's ItemIndex, the check group's Value bit mask) in
// one field, FResult, and the buttons report to it. While the group pushes values into its
// buttons, their reports are ignored.

#include "controls/buttons/NuvCheckBox.h"
#include "controls/buttons/NuvGlyphTextLayout.h"
#include "controls/buttons/NuvGroupBox.h"
#include "controls/buttons/NuvRadioButton.h"
#include "platform/raster/ImageList.h"
#include "platform/widgets/ItemPicker.h"
#include "platform/core/Strings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The help context the buttons get: none, the group's, or the group's plus the index plus 1.
enum TNuvChildHelpContextID : std::uint8_t { ciDefault, ciSameAsParent, ciAutoNumbered };

template <> struct TNuvEnumNames<TNuvChildHelpContextID> {
    static constexpr std::string_view TypeName = "TNuvChildHelpContextID";
    static constexpr std::array<std::string_view, 3> Items{"ciDefault", "ciSameAsParent", "ciAutoNumbered"};
};

[[nodiscard]] const TEnumInfo& NuvChildHelpContextIDInfo();

// OnChange of a group: the group, and the index of the button whose value changed (-1 after
// EndUpdate(true)).
using TNuvChildBtnClick = std::function<void(TObject* Sender, int ButtonIndex)>;

class TNuvCustomButtonGroup;

// The group's item list. A list that may not grow past a limit refuses the change before it is
// stored: the error is raised and the list stays as it was.
class TNuvGroupItems : public TStringList {
public:
    // The most items the list may hold now; a negative answer means no limit.
    std::function<int()> Limit;

    void Insert(int index, const std::string& s) override;
    void InsertObject(int index, const std::string& s, TObject* object) override;
    int Add(const std::string& s) override;
    int AddObject(const std::string& s, TObject* object) override;
    void AddStrings(const TStrings& strings) override;
    void Assign(const TStrings& source) override;
    void SetText(std::string_view text) override;

private:
    // Raises when a list of Count items would be too many.
    void Check(int Count) const;
    // Runs Change on a copy first and checks the count the copy ends with.
    template <class F> void CheckCopy(F&& Change) const;
};

// What a group button needs of its group; the buttons call it themselves.
class TNuvCustomButtonGroup : public TNuvCustomGroupBox, public IItemPicker {
    NUV_CLASS_INFO(TNuvCustomGroupBox)

public:
    explicit TNuvCustomButtonGroup(TComponent* AOwner);
    ~TNuvCustomButtonGroup() override;

    // ---- items and buttons -------------------------------------------------------------
    [[nodiscard]] TStrings& Items() { return *FItems; }
    [[nodiscard]] const TStrings& Items() const { return *FItems; }
    void SetItems(const TStrings& Value) { FItems->Assign(Value); }
    // The buttons in item order.
    [[nodiscard]] const std::vector<TNuvButtonControl*>& Buttons() const { return FButtons; }
    [[nodiscard]] int ButtonCount() const { return int(FButtons.size()); }
    // The button that has the focus, or -1 (published read-only, for scripts).
    [[nodiscard]] int FocusedIndex() const;
    void RegisterButton(TNuvButtonControl* Button);
    void UnRegisterButton(TNuvButtonControl* Button);
    // Whether the user may change the buttons.
    [[nodiscard]] virtual bool CanModify() const { return !FReadOnly; }

    // Ends the update counter without a repaint; with aValue, once the counter is back at zero,
    // arranges the buttons and raises OnChange(Self, -1).
    void EndUpdate(bool aValue) override;

    // ---- layout ------------------------------------------------------------------------
    [[nodiscard]] TNuvGlyphTextLayout& BtnAlignment() { return *FBtnAlignment; }
    [[nodiscard]] const TNuvGlyphTextLayout& BtnAlignment() const { return *FBtnAlignment; }
    void SetBtnAlignment(const TNuvGlyphTextLayout& Value) { FBtnAlignment->Assign(Value); }
    // Row height; -1 shares the height equally.
    [[nodiscard]] int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    // Left indent of the button columns.
    [[nodiscard]] int ItemOffset() const { return FitemOffset; }
    void SetItemOffset(int Value);
    // 1 to 32; others are clamped.
    [[nodiscard]] int Columns() const { return FColumns; }
    void SetColumns(int Value);

    // ---- button appearance -------------------------------------------------------------
    [[nodiscard]] bool FlatGlyphs() const { return FFlatGlyphs; }
    void SetFlatGlyphs(bool Value);
    [[nodiscard]] bool GlyphFlat() const { return FGlyphFlat; }
    void SetGlyphFlat(bool Value);
    [[nodiscard]] bool UseBitmap() const { return FUseBitmap; }
    void SetUseBitmap(bool Value);
    [[nodiscard]] bool UseFocusColor() const { return FUseFocusColor; }
    void SetUseFocusColor(bool Value);
    [[nodiscard]] bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    [[nodiscard]] TNuv3DCaption& Font3D() { return *FFont3D; }
    [[nodiscard]] const TNuv3DCaption& Font3D() const { return *FFont3D; }
    void SetFont3D(const TNuv3DCaption& Value) { FFont3D->Assign(Value); }
    [[nodiscard]] TNuvGlyphTextFocusStyle FocusStyle() const { return FFocusStyle; }
    void SetFocusStyle(TNuvGlyphTextFocusStyle Value);
    [[nodiscard]] TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value);
    [[nodiscard]] bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    [[nodiscard]] bool GlyphTransparent() const { return FGlyphTransparent; }
    void SetGlyphTransparent(bool Value);
    [[nodiscard]] TColor GlyphTransparentColor() const { return FTransparentColor; }
    void SetGlyphTransparentColor(TColor Value);
    [[nodiscard]] int GlyphSize() const { return FGlyphSize; }
    // Stored as a byte: values outside 0 .. 255 are clamped.
    void SetGlyphSize(int Value);
    // GlyphSize and a fixed ItemHeight follow the scale as the buttons' own sizes do, so that
    // settings handed down later keep their size.
    void ChangeScale(int M, int D) override;
    // Custom glyph strips for the buttons.
    [[nodiscard]] TCustomImageList* GlyphImageList() const { return FGlyphChangeLink.Sender(); }
    void SetGlyphImageList(TCustomImageList* Value);
    [[nodiscard]] int GlyphImageIndex() const { return FGlyphIndex; }
    void SetGlyphImageIndex(int Value);
    [[nodiscard]] int GlyphListIndex() const { return FGlyphListIndex; }
    void SetGlyphListIndex(int Value);
    [[nodiscard]] TNuvChildHelpContextID HelpContextBtn() const { return FID; }
    void SetHelpContextBtn(TNuvChildHelpContextID Value) { FID = Value; }

    // ---- IItemPicker -------------------------------------------------------------------
    [[nodiscard]] int PickCount() const override { return ButtonCount(); }
    std::optional<TPickClick> PickClick(int index, int step) override;

    // The user changed button ButtonIndex (never raised by changes made in code).
    TNuvChildBtnClick OnChange;

    // ---- what the buttons call ---------------------------------------------------------
    // A button's value changed (a radio button was clicked, a check box changed).
    void ButtonChanged(TNuvButtonControl* Button);
    // The group is pushing values into its buttons: their reports are ignored.
    [[nodiscard]] bool PushingValues() const { return FUpdating; }
    // The group is handing the focus to a radio button that must not choose itself for it.
    [[nodiscard]] bool FocusingWithoutChoice() const { return FFocusingWithoutChoice; }
    // The group's key and mouse events, raised for a button.
    void ForwardKeyDown(TNuvButtonControl* Button, int& Key, TShiftState Shift);
    void ForwardKeyUp(TNuvButtonControl* Button, int& Key, TShiftState Shift);
    void ForwardKeyPress(TNuvButtonControl* Button, char32_t& Key);
    void ForwardMouse(TNuvButtonControl* Button, const TMessage& Message);

protected:
    void Dispatch(TMessage& Message) override;
    void Loaded() override;
    void DoThemeChanged() override;
    void CaptionLayoutChanged() override;
    bool CanAutoSize(int& newWidth, int& newHeight) override;

    // A new button of the group's kind, owned by the group.
    [[nodiscard]] virtual TNuvButtonControl* CreateButton() = 0;
    // Copies the kind's own settings onto a button.
    virtual void ApplyKindSettings(TNuvButtonControl& Button);
    // Checks the buttons by the group's value.
    virtual void ApplyValue() = 0;
    // A button reported a change; answers whether the value changed.
    virtual bool TakeReport(int Index) = 0;
    // Where a new item count leaves the value (the radio group clamps its index).
    virtual void ItemCountChanged() {}
    // The button the focus enters the group at; none when no button can take it.
    [[nodiscard]] virtual TNuvButtonControl* EntryButton() const;
    // The group is one tab stop (with TabStop on; its buttons are none): it holds the focus only
    // to hand it on, to EntryButton when it comes from outside, and on past the group when its
    // own button gives it back going backwards (Shift+Tab). Inside, the arrow keys move the
    // focus from button to button.
    void HandOnFocus(HWND From);

    // Creates or frees buttons to match Items, copies the settings and the value, arranges.
    void UpdateButtons();
    void ArrangeButtons();
    // Sets Checked on a button without its report reaching the group.
    void PushChecked(TNuvButtonControl& Button, bool Value);
    [[nodiscard]] bool Reading() const;
    [[nodiscard]] int IndexOf(const TNuvButtonControl* Button) const;
    void RaiseChange(int Index);

    std::unique_ptr<TNuvGlyphTextLayout> FBtnAlignment;
    int FItemHeight = -1;
    int FitemOffset = 4;
    int FColumns = 1;
    bool FFlatGlyphs = false;
    bool FGlyphFlat = false;
    bool FUseBitmap = false;
    bool FUseFocusColor = false;
    bool FReadOnly = false;
    std::unique_ptr<TNuv3DCaption> FFont3D;
    TNuvGlyphTextFocusStyle FFocusStyle = fcText;
    TColor FFocusColor = TColor(0x808080);
    int FGlyphListIndex = 0;
    TChangeLink FGlyphChangeLink;
    bool FIgnoreItemCount = false;
    bool FMultiLine = true;
    bool FUpdating = false;
    bool FFocusingWithoutChoice = false;
    bool FGlyphTransparent = false;
    int FResult = -1;
    std::vector<TNuvButtonControl*> FButtons; // owned through the component tree
    int FGlyphIndex = 0;
    std::unique_ptr<TNuvGroupItems> FItems;
    int FGlyphSize = 13;
    TColor FTransparentColor = TColor(0x008080);
    TNuvChildHelpContextID FID = ciDefault;

private:
    void SettingChanged();
    void FreeButton(TNuvButtonControl* Button);
};

class TNuvCustomRadioGroup : public TNuvCustomButtonGroup {
    NUV_CLASS_INFO(TNuvCustomButtonGroup)

public:
    explicit TNuvCustomRadioGroup(TComponent* AOwner);

    // -1 for none; others are clamped to the items.
    [[nodiscard]] int ItemIndex() const { return FResult; }
    void SetItemIndex(int Value);

protected:
    void Dispatch(TMessage& Message) override;
    TNuvButtonControl* CreateButton() override;
    void ApplyValue() override;
    bool TakeReport(int Index) override;
    void ItemCountChanged() override;
    bool DialogChar(char32_t Ch) override;
    // The checked button, else the first (which takes the focus without being chosen).
    TNuvButtonControl* EntryButton() const override;
};

class TNuvRadioGroup : public TNuvCustomRadioGroup {
    NUV_CLASS_INFO(TNuvCustomRadioGroup)

public:
    explicit TNuvRadioGroup(TComponent* AOwner) : TNuvCustomRadioGroup(AOwner) {}
};

class TNuvCustomCheckGroup : public TNuvCustomButtonGroup {
    NUV_CLASS_INFO(TNuvCustomButtonGroup)

public:
    // Without IgnoreValue the value is a 31-bit mask, so the group holds at most 31 items.
    static constexpr int MaxValueItems = 31;

    explicit TNuvCustomCheckGroup(TComponent* AOwner);

    // False for an index outside the buttons.
    [[nodiscard]] bool GetItemCheck(int Index) const;
    // Checks or unchecks a button (invalid indexes are ignored) and, unless IgnoreValue,
    // recomputes Value.
    void SetItemCheck(int Index, bool aValue);
    // Rows of an image-list strip for the buttons, 1 to 3.
    [[nodiscard]] int GlyphNumber() const { return FNumGlyphs; }
    void SetGlyphNumber(int Value);

protected:
    void Dispatch(TMessage& Message) override;
    TNuvButtonControl* CreateButton() override;
    void ApplyKindSettings(TNuvButtonControl& Button) override;
    void ApplyValue() override;
    bool TakeReport(int Index) override;

    // Bit i set: button i is checked.
    [[nodiscard]] int GetValue() const { return FIgnoreItemCount ? 0 : FResult; }
    // Negative: every button unchecked.
    void SetValue(int Value);
    [[nodiscard]] bool GetIgnoreValue() const { return FIgnoreItemCount; }
    // Turning it off with more than MaxValueItems items is refused with the list's error.
    void SetIgnoreValue(bool Value);
    [[nodiscard]] int ValueOfButtons() const;

    int FNumGlyphs = 3;
};

class TNuvCheckGroup : public TNuvCustomCheckGroup {
    NUV_CLASS_INFO(TNuvCustomCheckGroup)

public:
    explicit TNuvCheckGroup(TComponent* AOwner) : TNuvCustomCheckGroup(AOwner) {}

    [[nodiscard]] int Value() const { return GetValue(); }
    void SetValue(int Value) { TNuvCustomCheckGroup::SetValue(Value); }
    [[nodiscard]] bool IgnoreValue() const { return GetIgnoreValue(); }
    void SetIgnoreValue(bool Value) { TNuvCustomCheckGroup::SetIgnoreValue(Value); }
};

// The buttons a group owns: they report to their group, change only when it allows, and pass
// their key and mouse input on to it.
class TNuvRadioGroupButton : public TNuvRadioButton {
    NUV_CLASS_INFO(TNuvRadioButton)

public:
    explicit TNuvRadioGroupButton(TNuvCustomButtonGroup* AGroup);
    ~TNuvRadioGroupButton() override;

    void Click() override;

protected:
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    bool IsGroupMember() const override { return true; }
    bool CanChangeValue() const override;

private:
    TNuvCustomButtonGroup* FGroup;
};

class TNuvCheckGroupButton : public TNuvCheckBox {
    NUV_CLASS_INFO(TNuvCheckBox)

public:
    explicit TNuvCheckGroupButton(TNuvCustomButtonGroup* AGroup);
    ~TNuvCheckGroupButton() override;

protected:
    void WndProc(TMessage& Message) override;
    bool IsGroupMember() const override { return true; }
    bool CanChangeValue() const override;

private:
    TNuvCustomButtonGroup* FGroup;
};
