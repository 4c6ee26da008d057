// TNuvRadioButton: the exclusive value among siblings, focus checking, and the radio button's
// glyph index and detail tables.

#include "controls/buttons/NuvRadioButton.h"

#include "platform/forms/Forms.h"
#include "platform/windows/Messages.h"

#include <algorithm>
#include <array>

// The class table is built once, on the first call, from the properties every button control
// publishes, with TNuvButtonControl's table as its parent.
const TClassInfo& TNuvRadioButton::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfoBuilder<TNuvRadioButton> b("TNuvRadioButton", &TNuvButtonControl::StaticClassInfo());
        NuvPublishButtonControl(b);
        return b.Build();
    }();
    return info;
}

// Double clicks reach this control, and the glyph is drawn transparent.
TNuvRadioButton::TNuvRadioButton(TComponent* AOwner) : TNuvButtonControl(AOwner) {
    FControlStyle |= csDoubleClicks;
    FGlyphTransparent = true;
}

// ---- value -----------------------------------------------------------------------------------

bool TNuvRadioButton::IsSibling(const TControl* Control) const {
    // The control itself, a null pointer, a control of another parent and a control that is not a
    // TNuvRadioButton are never siblings.
    return Control != this && Control && Control->Parent() == Parent() &&
           dynamic_cast<const TNuvRadioButton*>(Control);
}

// Siblings are unchecked, the glyph is redrawn and OnClick is raised only when Store reports that
// the value changed.
void TNuvRadioButton::SetChecked(bool Value) {
    if (!Store(FChecked, Value)) return;
    // Sibling handlers, the redraw and the click may free this button; each check of self stops
    // the method once it is gone.
    TComponentRef<TNuvRadioButton> self(this);
    if (Value) {
        if (TWinControl* parent = Parent()) {
            // A handler may free siblings: each is looked up again before it is unchecked.
            const std::vector<TControl*> siblings = parent->ControlList();
            for (TControl* c : siblings) {
                if (!self) return;
                if (!IsSibling(c)) continue;
                const auto& now = parent->ControlList();
                if (std::find(now.begin(), now.end(), c) == now.end()) continue;
                // Each sibling runs its own SetChecked(false), so a focused sibling also gives up
                // the form's active control.
                static_cast<TNuvRadioButton*>(c)->SetChecked(false);
            }
        }
        if (!self) return;
        RedrawGlyph();
        if (!self) return;
        // No OnClick is raised here while Click has suppressed clicks; Click raises it once after
        // the check.
        ClickUnlessDisabled();
        return;
    }
    // The focus does not stay on a button that has just been unchecked: the form is left with no
    // active control.
    if (Focused() && CanFocus())
        if (TCustomForm* form = GetParentForm(this)) form->SetActiveControl(nullptr);
    if (self) RedrawGlyph();
}

// FClicksDisabled is raised around the check so that SetChecked raises no OnClick; the inherited
// Click then raises exactly one. A checked button, or one that may not change, only raises
// OnClick.
void TNuvRadioButton::Click() {
    if (!FChecked && CanChangeValue()) {
        TComponentRef<TNuvRadioButton> self(this);
        const bool was = FClicksDisabled;
        FClicksDisabled = true;
        SetChecked(true);
        if (!self) return;
        FClicksDisabled = was;
    }
    inherited::Click();
}

// ---- focus and keyboard ----------------------------------------------------------------------

void TNuvRadioButton::KeyDown(int& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // Space with neither Alt nor Ctrl checks the button, and the key is consumed (set to 0).
    if (Key == VK_SPACE && !(Shift & (ssAlt | ssCtrl)) && !FChecked && CanChangeValue()) {
        Key = 0;
        SetChecked(true);
    }
}

void TNuvRadioButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    // The inherited handler runs first; gaining the focus then checks an unchecked button unless
    // it may not change.
    case WM_SETFOCUS: {
        TComponentRef<TNuvRadioButton> self(this);
        inherited::Dispatch(m);
        if (self && !FChecked && CanChangeValue()) SetChecked(true);
        return;
    }
    // Pressing the accelerator checks a focused button. An unfocused button only takes the focus,
    // and the WM_SETFOCUS case then checks it. A result of 1 marks the character as handled.
    case CM_DIALOGCHAR:
        if (IsAccel(char32_t(m.WParam), Caption()) && CanFocus()) {
            if (Focused()) {
                if (!FChecked && CanChangeValue()) SetChecked(true);
            } else {
                SetFocus();
            }
            m.Result = 1;
        }
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- glyph -----------------------------------------------------------------------------------

int TNuvRadioButton::GlyphIndex() const {
    // The base is 2 when checked plus 1 when disabled, giving 0 to 3. A pressed button adds 4, or
    // 8 when flat: a checked, enabled, flat, pressed button gets 2 + 8 = 10. A flat button at
    // rest, neither hovered nor focused, adds 4 (2 becomes 6). The two checks below need opposite
    // focus, so they add at most 4 between them.
    int index = 2 * (FChecked ? 1 : 0) + (Enabled() ? 0 : 1);
    if (ShowsPressed()) return index + (FFlat ? 8 : 4);
    if (FFlat && !PointerOver() && !Focused()) index += 4;
    if (!FocusKeepsHotPicture() && FFlat && Focused() && !PointerOver()) index += 4;
    return index;
}

std::optional<TThemedButton> TNuvRadioButton::DetailOfIndex(int Index) const {
    // Each group of four runs unchecked, unchecked disabled, checked, checked disabled: indices 0
    // to 3 map to hot details, 4 to 7 to normal, and 8 to 11 to pressed.
    static constexpr std::array<TThemedButton, 12> Details{
        tbRadioButtonUncheckedHot,      tbRadioButtonUncheckedDisabled, tbRadioButtonCheckedHot,
        tbRadioButtonCheckedDisabled,   tbRadioButtonUncheckedNormal,   tbRadioButtonUncheckedDisabled,
        tbRadioButtonCheckedNormal,     tbRadioButtonCheckedDisabled,   tbRadioButtonUncheckedPressed,
        tbRadioButtonUncheckedDisabled, tbRadioButtonCheckedPressed,    tbRadioButtonCheckedDisabled};
    // An index outside 0 to 11 has no theme detail.
    if (Index < 0 || Index >= int(Details.size())) return std::nullopt;
    return Details[std::size_t(Index)];
}

void TNuvRadioButton::ThemedPart(int& PartId, int& StateId, TThemedButton& StyleDetail) const {
    PartId = 2;  // the radio button part
    StateId = 1; // unchecked, normal
    StyleDetail = tbRadioButtonCheckedNormal;
}

std::vector<TThemedButton> TNuvRadioButton::GeneratedStates() const {
    const std::vector<TThemedButton> four{tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedDisabled,
                                          tbRadioButtonCheckedNormal, tbRadioButtonCheckedDisabled};
    // A flat button repeats the four states, giving the eight slices that ImageSlices reports.
    if (!FFlat) return four;
    std::vector<TThemedButton> eight = four;
    eight.insert(eight.end(), four.begin(), four.end());
    return eight;
}

TRect TNuvRadioButton::LayoutDest() const {
    TRect r = ClientRect();
    r.Left += 1;
    r.Right -= 1;
    return r;
}

// The text rectangle is grown by one pixel and moved 2 left and 1 up. For example, {10,3,50,17}
// becomes {9,2,51,18} and then {7,1,49,17}. The top is clamped at 0 so the rectangle stays within
// the client area.
TRect TNuvRadioButton::TextFocusRect() const {
    TRect r = FItemPositions.Text.Inflated(1, 1);
    r.Offset(-2, -1);
    r.Top = std::max(r.Top, 0);
    return r;
}
