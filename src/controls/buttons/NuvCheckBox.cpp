// TNuvCustomCheckBox: the three-state value, its user changes, and the check box's glyph index
// and detail tables.

#include "controls/buttons/NuvCheckBox.h"

#include "platform/windows/Messages.h"

#include <algorithm>

const TEnumInfo& TNuvCustomCheckBox::StateInfo() {
    return EnumInfoOf<TCheckBoxState>();
}

// This class adds no properties; only TNuvCheckBox publishes the check-box entries, on top of
// NuvPublishButtonControl.
const TClassInfo& TNuvCustomCheckBox::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomCheckBox", &TNuvButtonControl::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvCheckBox::StaticClassInfo() {
    using C = TNuvCheckBox;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvCheckBox", &TNuvCustomCheckBox::StaticClassInfo());
        // GlyphNumber's range 1..3 matches the clamp in SetGlyphNumber.
        NuvPublishButtonControl(b)
            .Bool("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed)
            .Int("GlyphNumber", &C::GlyphNumber, &C::SetGlyphNumber, 1, 3)
            .Enum("State", C::StateInfo(), &C::State, &C::SetState);
        return b.Build();
    }();
    return info;
}

TNuvCustomCheckBox::TNuvCustomCheckBox(TComponent* AOwner) : TNuvButtonControl(AOwner) {
    // A stand-alone check box is a tab stop. The check group turns this off for its own buttons in
    // ApplyKindSettings.
    SetTabStop(true);
}

// ---- value -----------------------------------------------------------------------------------

void TNuvCustomCheckBox::SetState(TCheckBoxState Value) {
    // The rest runs only when Store reports a new value, so setting the same state neither redraws
    // nor raises OnChange.
    if (!Store(FState, Value)) return;
    RedrawGlyph();
    if (!IsLoading() && OnChange) OnChange(this);
}

void TNuvCustomCheckBox::SetChecked(bool Value) {
    if (Value == GetChecked()) return;
    // OnChange, raised inside SetState, may free this control. The reference lets SendChanged be
    // skipped in that case.
    TComponentRef<TNuvCustomCheckBox> self(this);
    SetState(Value ? cbChecked : cbUnchecked);
    if (self) SendChanged();
}

void TNuvCustomCheckBox::SetGlyphNumber(int Value) {
    // Counts are clamped before they are compared, so 0 becomes 1 and 7 becomes 3.
    if (!Store(FNumGlyphs, std::clamp(Value, 1, 3))) return;
    UpdateGlyph();
    ObjectChanged(nullptr);
}

void TNuvCustomCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TNuvCustomCheckBox::Click() {
    TComponentRef<TNuvCustomCheckBox> self(this);
    // Toggle is skipped when CanChangeValue refuses, yet SendChanged still runs, so the parent
    // hears of every click whether or not it changed anything. Self is checked after each call
    // because the handlers may free the control.
    if (CanChangeValue()) Toggle();
    if (!self) return;
    SendChanged();
    if (self) inherited::Click();
}

// ---- keyboard --------------------------------------------------------------------------------

void TNuvCustomCheckBox::KeyDown(int& Key, TShiftState Shift) {
    // The inherited handler runs first; if it sets Key to zero, the space test fails and nothing
    // toggles. Space with Shift still toggles, while Alt or Ctrl blocks it. Zeroing Key marks the
    // space as consumed.
    inherited::KeyDown(Key, Shift);
    if (Key == VK_SPACE && !(Shift & (ssAlt | ssCtrl)) && CanChangeValue()) {
        Key = 0;
        Toggle();
    }
}

void TNuvCustomCheckBox::Dispatch(TMessage& m) {
    // CM_DIALOGCHAR never reaches the inherited handler. A matching accelerator focuses the box,
    // toggles it only if the focus really arrived, and sets Result to 1. Other characters leave
    // Result unchanged.
    if (m.Msg == CM_DIALOGCHAR) {
        if (IsAccel(char32_t(m.WParam), Caption()) && CanFocus()) {
            TComponentRef<TNuvCustomCheckBox> self(this);
            SetFocus();
            if (!self) return;
            if (Focused() && CanChangeValue()) Toggle();
            m.Result = 1;
        }
        return;
    }
    inherited::Dispatch(m);
}

// ---- glyph -----------------------------------------------------------------------------------

int TNuvCustomCheckBox::GlyphIndex() const {
    // Worked example: an enabled, flat box with state value 1 that is neither hovered nor focused
    // gives 0 + 2×1 = 2, then +6 = 8. The same box pressed gives 2 + 12 = 14. The state is clamped
    // to the strip's rows, so a one-row image list always uses row 0. The two later +6 steps
    // exclude each other, since one needs focus and the other its absence.
    const int rows = ImageListGlyph() ? FNumGlyphs : GeneratedRows;
    const int s = std::max(0, std::min(int(GetStateValue()), rows - 1));
    int index = (Enabled() ? 0 : 1) + 2 * s;
    if (ShowsPressed()) return index + (FFlat ? 12 : 6);
    if (FFlat && !PointerOver() && !Focused()) index += 6;
    if (!FocusKeepsHotPicture() && FFlat && Focused() && !PointerOver()) index += 6;
    return index;
}

std::optional<TThemedButton> TNuvCustomCheckBox::DetailOfIndex(int Index) const {
    // Three blocks of six cover the hot, normal and pressed index ranges 0–5, 6–11 and 12–17 that
    // GlyphIndex produces, up to 1 + 2×2 + 12 = 17. Within a block, even entries are enabled and
    // odd ones disabled, in unchecked, checked, mixed order.
    static constexpr std::array<TThemedButton, 18> Details{
        tbCheckBoxUncheckedHot,     tbCheckBoxUncheckedDisabled, tbCheckBoxCheckedHot,
        tbCheckBoxCheckedDisabled,  tbCheckBoxMixedHot,          tbCheckBoxMixedDisabled,
        tbCheckBoxUncheckedNormal,  tbCheckBoxUncheckedDisabled, tbCheckBoxCheckedNormal,
        tbCheckBoxCheckedDisabled,  tbCheckBoxMixedNormal,       tbCheckBoxMixedDisabled,
        tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedDisabled, tbCheckBoxCheckedPressed,
        tbCheckBoxCheckedDisabled,  tbCheckBoxMixedPressed,      tbCheckBoxMixedDisabled};
    if (Index < 0 || Index >= int(Details.size())) return std::nullopt;
    return Details[std::size_t(Index)];
}

void TNuvCustomCheckBox::ThemedPart(int& PartId, int& StateId, TThemedButton& StyleDetail) const {
    PartId = 3;  // the check box part
    StateId = 5; // checked, normal
    StyleDetail = tbCheckBoxCheckedNormal;
}

std::vector<TThemedButton> TNuvCustomCheckBox::GeneratedStates() const {
    const std::vector<TThemedButton> six{tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedDisabled,
                                         tbCheckBoxCheckedNormal,   tbCheckBoxCheckedDisabled,
                                         tbCheckBoxMixedNormal,     tbCheckBoxMixedDisabled};
    // Flat boxes repeat the same six details, giving twelve.
    if (!FFlat) return six;
    std::vector<TThemedButton> twelve = six;
    twelve.insert(twelve.end(), six.begin(), six.end());
    return twelve;
}

int TNuvCustomCheckBox::ImageSlices() const {
    // Worked example: three glyph rows, flat, with no down state gives 2 × 3 × 2 = 12 slices.
    const int groups = 1 + (FDownCtrlState ? 1 : 0) + (FFlat ? 1 : 0);
    return 2 * FNumGlyphs * groups;
}

TRect TNuvCustomCheckBox::LayoutDest() const {
    TRect r = ClientRect();
    r.Left += 1;
    return r;
}

TRect TNuvCustomCheckBox::TextFocusRect() const {
    // With no caption there is no text to outline, so the rect is empty. Otherwise the laid-out
    // text rect grows by one pixel on each side.
    if (Caption().empty()) return {};
    return FItemPositions.Text.Inflated(1, 1);
}
