// The radio group (ItemIndex) and the check group (Value), their focus rules, and the buttons
// they own.

#include "controls/buttons/NuvButtonGroup.h"

#include "platform/forms/Forms.h"

#include <algorithm>

namespace {

bool ShiftHeld() {
    return GetKeyState(VK_SHIFT) < 0;
}

// Moves the focus on from Group to the next (or, with Shift held, previous) control of its form.
void FocusBeyond(TWinControl& Group) {
    if (TCustomForm* form = GetParentForm(&Group)) form->SelectNext(&Group, !ShiftHeld(), true);
}

// What every group button does with its input: the group's key and mouse events fire for it,
// and, while the group is read-only, space and backspace go no further.
template <class TButton>
bool ForwardInput(TButton& Button, TNuvCustomButtonGroup* Group, TMessage& m, bool EveryMouseMessage) {
    if (!Group) return false;
    // The group's key handlers may free the group, and with it this button: then nothing is left
    // to handle the key.
    TComponentRef<TNuvCustomButtonGroup> group(Group);
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        int key = int(m.WParam);
        Group->ForwardKeyDown(&Button, key, KeyDataToShiftState(m.LParam));
        if (!group || key == 0 || (Group->ReadOnly() && (key == VK_SPACE || key == VK_BACK))) return true;
        m.WParam = WPARAM(key);
        return false;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        int key = int(m.WParam);
        Group->ForwardKeyUp(&Button, key, KeyDataToShiftState(m.LParam));
        if (!group || key == 0 || (Group->ReadOnly() && (key == VK_SPACE || key == VK_BACK))) return true;
        m.WParam = WPARAM(key);
        return false;
    }
    case WM_CHAR: {
        char32_t ch = char32_t(m.WParam);
        Group->ForwardKeyPress(&Button, ch);
        if (!group || ch == 0 || (Group->ReadOnly() && (ch == U' ' || ch == U'\b'))) return true;
        m.WParam = WPARAM(ch);
        return false;
    }
    default:
        break;
    }
    const bool buttonOrMove = m.Msg == WM_MOUSEMOVE || m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONUP ||
                              m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_RBUTTONUP ||
                              m.Msg == WM_RBUTTONDBLCLK;
    const bool mouse =
        m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL && m.Msg != WM_MOUSEHWHEEL;
    if (EveryMouseMessage ? mouse : buttonOrMove) Group->ForwardMouse(&Button, m);
    return false;
}

} // namespace

// ---- entering the group ------------------------------------------------------------------------

TNuvButtonControl* TNuvCustomButtonGroup::EntryButton() const {
    for (TNuvButtonControl* b : FButtons)
        if (b->CanFocus()) return b;
    return nullptr;
}

int TNuvCustomButtonGroup::FocusedIndex() const {
    for (int i = 0; i < ButtonCount(); ++i)
        if (FButtons[std::size_t(i)]->Focused()) return i;
    return -1;
}

void TNuvCustomButtonGroup::HandOnFocus(HWND From) {
    const bool fromOwnButton = From != 0 && std::any_of(FButtons.begin(), FButtons.end(), [From](auto* b) {
                                   return b->HandleAllocated() && b->WindowHandle() == From;
                               });
    TNuvButtonControl* entry = fromOwnButton && ShiftHeld() ? nullptr : EntryButton();
    if (!entry) {
        FocusBeyond(*this);
        return;
    }
    const bool was = FFocusingWithoutChoice;
    FFocusingWithoutChoice = true;
    TComponentRef<TNuvCustomButtonGroup> self(this);
    entry->SetFocus();
    if (self) FFocusingWithoutChoice = was;
}

// ---- radio group -------------------------------------------------------------------------------

TNuvCustomRadioGroup::TNuvCustomRadioGroup(TComponent* AOwner) : TNuvCustomButtonGroup(AOwner) {
    FGlyphTransparent = true;
    FGlyphSize = 13;
}

TNuvButtonControl* TNuvCustomRadioGroup::CreateButton() {
    return new TNuvRadioGroupButton(this);
}

void TNuvCustomRadioGroup::SetItemIndex(int Value) {
    if (Reading()) {
        FResult = Value;
        return;
    }
    Value = std::clamp(Value, -1, ButtonCount() - 1);
    if (Value == FResult) return;
    bool hadFocus = false;
    if (FResult >= 0 && FResult < ButtonCount()) {
        TNuvButtonControl& old = *FButtons[std::size_t(FResult)];
        hadFocus = old.Focused();
        PushChecked(old, false);
    }
    FResult = Value;
    if (Value < 0) return;
    TNuvButtonControl& now = *FButtons[std::size_t(Value)];
    // The new button's report finds the index already taken: no OnChange.
    now.SetChecked(true);
    if (hadFocus && now.CanFocus()) now.SetFocus();
}

// Also brings an index stored while reading into range.
void TNuvCustomRadioGroup::ItemCountChanged() {
    FResult = std::clamp(FResult, -1, ButtonCount() - 1);
}

void TNuvCustomRadioGroup::ApplyValue() {
    for (int i = 0; i < ButtonCount(); ++i)
        if (FButtons[std::size_t(i)]->Checked() != (i == FResult))
            PushChecked(*FButtons[std::size_t(i)], i == FResult);
}

bool TNuvCustomRadioGroup::TakeReport(int Index) {
    // A read-only group's button reports its click without being checked.
    if (!FButtons[std::size_t(Index)]->Checked()) return false;
    return Store(FResult, Index);
}

bool TNuvCustomRadioGroup::DialogChar(char32_t Ch) {
    if (!FAccelChar || !IsAccel(Ch, Caption()) || !CanFocus()) return false;
    if (FResult >= 0 && FResult < ButtonCount() && FButtons[std::size_t(FResult)]->CanFocus())
        FButtons[std::size_t(FResult)]->SetFocus();
    else if (TWinControl* child = FirstFocusableChild())
        child->SetFocus();
    return true;
}

TNuvButtonControl* TNuvCustomRadioGroup::EntryButton() const {
    if (FResult >= 0 && FResult < ButtonCount() && FButtons[std::size_t(FResult)]->CanFocus())
        return FButtons[std::size_t(FResult)];
    return inherited::EntryButton();
}

void TNuvCustomRadioGroup::Dispatch(TMessage& m) {
    if (m.Msg != WM_SETFOCUS) return inherited::Dispatch(m);
    inherited::Dispatch(m);
    TComponentRef<TNuvCustomRadioGroup> self(this);
    if (self && Focused()) HandOnFocus(HWND(m.WParam));
}

// ---- check group -------------------------------------------------------------------------------

TNuvCustomCheckGroup::TNuvCustomCheckGroup(TComponent* AOwner) : TNuvCustomButtonGroup(AOwner) {
    FGlyphTransparent = false;
    FGlyphSize = 13;
    FResult = 0;
    FItems->Limit = [this] { return FIgnoreItemCount ? -1 : MaxValueItems; };
}

TNuvButtonControl* TNuvCustomCheckGroup::CreateButton() {
    return new TNuvCheckGroupButton(this);
}

void TNuvCustomCheckGroup::SetGlyphNumber(int Value) {
    if (Store(FNumGlyphs, std::clamp(Value, 1, 3)) && !Reading()) UpdateButtons();
}

void TNuvCustomCheckGroup::ApplyKindSettings(TNuvButtonControl& Button) {
    // The group is the tab stop; the arrow keys move among its boxes.
    Button.SetTabStop(false);
    static_cast<TNuvCheckGroupButton&>(Button).SetGlyphNumber(FNumGlyphs);
}

int TNuvCustomCheckGroup::ValueOfButtons() const {
    int value = 0;
    for (int i = 0; i < ButtonCount() && i < MaxValueItems; ++i)
        if (FButtons[std::size_t(i)]->Checked()) value |= 1 << i;
    return value;
}

void TNuvCustomCheckGroup::ApplyValue() {
    if (FIgnoreItemCount) return;
    for (int i = 0; i < ButtonCount(); ++i) {
        const bool on = FResult >= 0 && i < MaxValueItems && (FResult >> i & 1) != 0;
        if (FButtons[std::size_t(i)]->Checked() != on) PushChecked(*FButtons[std::size_t(i)], on);
    }
}

void TNuvCustomCheckGroup::SetValue(int Value) {
    if (FIgnoreItemCount) return;
    FResult = Value;
    if (!Reading()) ApplyValue();
}

void TNuvCustomCheckGroup::SetIgnoreValue(bool Value) {
    if (Value == FIgnoreItemCount) return;
    // Back to a bit mask: the items must fit in it.
    if (!Value && FItems->Count() > MaxValueItems)
        throw EStringListError("List count out of bounds (" + std::to_string(FItems->Count()) + ")");
    FIgnoreItemCount = Value;
    FResult = Value ? 0 : ValueOfButtons();
}

bool TNuvCustomCheckGroup::GetItemCheck(int Index) const {
    return Index >= 0 && Index < ButtonCount() && FButtons[std::size_t(Index)]->Checked();
}

void TNuvCustomCheckGroup::SetItemCheck(int Index, bool aValue) {
    if (Index < 0 || Index >= ButtonCount()) return;
    TNuvButtonControl& b = *FButtons[std::size_t(Index)];
    if (b.Checked() == aValue) return;
    PushChecked(b, aValue);
    if (!FIgnoreItemCount) FResult = ValueOfButtons();
}

bool TNuvCustomCheckGroup::TakeReport(int Index) {
    if (FIgnoreItemCount) {
        // Without a value there is nothing to compare: every change is reported.
        if (!IsUpdating() && OnChange) OnChange(this, Index);
        return false;
    }
    return Store(FResult, ValueOfButtons());
}

void TNuvCustomCheckGroup::Dispatch(TMessage& m) {
    if (m.Msg != WM_SETFOCUS) return inherited::Dispatch(m);
    inherited::Dispatch(m);
    TComponentRef<TNuvCustomCheckGroup> self(this);
    if (self && Focused()) HandOnFocus(HWND(m.WParam));
}

// ---- the buttons -------------------------------------------------------------------------------

TNuvRadioGroupButton::TNuvRadioGroupButton(TNuvCustomButtonGroup* AGroup)
    : TNuvRadioButton(AGroup), FGroup(AGroup) {}

TNuvRadioGroupButton::~TNuvRadioGroupButton() {
    if (FGroup) FGroup->UnRegisterButton(this);
}

bool TNuvRadioGroupButton::CanChangeValue() const {
    return inherited::CanChangeValue() && (!FGroup || FGroup->CanModify());
}

// Every click, the user's and the one that comes with a check made in code, is reported; the
// group tells them apart by its value.
void TNuvRadioGroupButton::Click() {
    TComponentRef<TNuvRadioGroupButton> self(this);
    inherited::Click();
    if (self && FGroup) FGroup->ButtonChanged(this);
}

// Entered while nothing is chosen, the button takes the focus without choosing itself; the arrow
// keys choose as they move.
void TNuvRadioGroupButton::Dispatch(TMessage& m) {
    if (m.Msg == WM_SETFOCUS && FGroup && FGroup->FocusingWithoutChoice()) {
        TNuvButtonControl::Dispatch(m);
        return;
    }
    inherited::Dispatch(m);
}

void TNuvRadioGroupButton::WndProc(TMessage& m) {
    TComponentRef<TNuvRadioGroupButton> self(this);
    if (ForwardInput(*this, FGroup, m, false) || !self) return;
    inherited::WndProc(m);
}

TNuvCheckGroupButton::TNuvCheckGroupButton(TNuvCustomButtonGroup* AGroup)
    : TNuvCheckBox(AGroup), FGroup(AGroup) {
    OnChange = [this](TObject*) {
        if (FGroup) FGroup->ButtonChanged(this);
    };
}

TNuvCheckGroupButton::~TNuvCheckGroupButton() {
    OnChange = nullptr;
    if (FGroup) FGroup->UnRegisterButton(this);
}

bool TNuvCheckGroupButton::CanChangeValue() const {
    return inherited::CanChangeValue() && (!FGroup || FGroup->CanModify());
}

void TNuvCheckGroupButton::WndProc(TMessage& m) {
    TComponentRef<TNuvCheckGroupButton> self(this);
    if (ForwardInput(*this, FGroup, m, true) || !self) return;
    inherited::WndProc(m);
}
