#pragma once
// The spin edit's base: a typed edit that keeps a numeric value between bounds, with an arrow
// pair at its right end; the arrows, the Up and Down keys, Page Up and Page Down and the wheel
// step the value.
//
// Bounds and typing. A value that the program sets or a step makes is clamped to the bounds at
// once (with CheckOnExitOnly, only when the focus leaves). While the user types, the value
// follows the text, but the text is only rewritten where it cannot stand:
//   - a number above the maximum becomes the maximum as soon as it is typed;
//   - a number below the minimum stays as typed (the value meanwhile is the minimum), since
//     more digits may still lift it: with a minimum of 10, "1" is the way to "15";
//   - an empty text or a lone minus sign is a number not yet typed: the value stays;
//   - a number too large for the type becomes the nearest bound (the type's limit where that
//     side has no bound), never 0;
//   - a text that is no number (pasted) leaves the value and runs the error hook.
// When the focus leaves, the value is taken from the text with both bounds applied and the text
// is rewritten in its normal form; a text that is no number gives the value back. A text whose
// value was not the one kept (out of bounds, no number, not finished) is left selected with the
// selection shown, so the correction does not pass unseen; entering the edit again ends it.
// Typing and the corrections it causes are recorded for undo; undo and redo give back the text
// exactly and leave the bounds to the focus loss.

#include "controls/edits/NuvCustomMaskEdit.h"
#include "controls/lists/NuvSpinButton.h"

#include <functional>

#define NUV_NUMBER_TYPE_VALUES(V) V(ntInteger) V(ntFloat) V(ntFloatFixed) V(ntFloatNumber) V(ntCurrency)
NUV_ENUMERATION(TNuvNumberType, NUV_NUMBER_TYPE_VALUES)

using TNuvOnValueChangingEvent = std::function<void(TObject* Sender, double& Val, bool& CanModify)>;
using TNuvOnValueChangedEvent = std::function<void(TObject* Sender, double OldVal, double NewVal)>;
using TNuvMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

class TNuvCustomExtSpinEdit : public TNuvCustomMaskEdit {
    NUV_CLASS_INFO(TNuvCustomMaskEdit)

public:
    explicit TNuvCustomExtSpinEdit(TComponent* AOwner);
    ~TNuvCustomExtSpinEdit() override;

    [[nodiscard]] TNuvSpinButton& SpinBtn() const { return *FSpinBtn; }
    // -1: as wide as the text area is high.
    [[nodiscard]] int SpinBtnWidth() const { return FSpinBtnWidth; }
    void SetSpinBtnWidth(int Value);
    [[nodiscard]] TColor SpinBtnColor() const { return FSpinBtn->Color(); }
    void SetSpinBtnColor(TColor Value) { FSpinBtn->SetColor(Value); }
    [[nodiscard]] TColor SpinBtnHotColor() const { return FSpinBtn->HotColor(); }
    void SetSpinBtnHotColor(TColor Value) { FSpinBtn->SetHotColor(Value); }
    [[nodiscard]] bool SpinBtnDiag() const { return FSpinBtn->OldStyle(); }
    void SetSpinBtnDiag(bool Value) { FSpinBtn->SetOldStyle(Value); }
    [[nodiscard]] int Interval() const { return FSpinBtn->Interval(); }
    void SetInterval(int Value) { FSpinBtn->SetInterval(Value); }
    [[nodiscard]] bool AutoDisableButtons() const { return FAutoDisableButtons; }
    void SetAutoDisableButtons(bool Value);
    [[nodiscard]] bool InfiniteMax() const { return FInfiniteMax; }
    void SetInfiniteMax(bool Value);
    [[nodiscard]] bool InfiniteMin() const { return FInfiniteMin; }
    void SetInfiniteMin(bool Value);
    [[nodiscard]] bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    [[nodiscard]] TNuvNumberType NumberType() const { return FType; }
    void SetNumberType(TNuvNumberType Value);
    [[nodiscard]] bool CheckOnExitOnly() const { return FCheckOnExitOnly; }
    void SetCheckOnExitOnly(bool Value);

    [[nodiscard]] double Value() const { return FValue; }
    void SetValue(double Value);
    [[nodiscard]] double Step() const { return FStep; }
    void SetStep(double Value) { FStep = Value; }
    [[nodiscard]] double LargeStep() const { return FLargeStep; }
    void SetLargeStep(double Value) { FLargeStep = Value; }
    [[nodiscard]] double FractionStep() const { return FFractionStep; }
    void SetFractionStep(double Value) { FFractionStep = Value; }

    // Steps as the arrows and keys do (nothing on a read-only edit).
    void StepUp(double By);
    void StepDown(double By);

    void UpdateGeometry() override;

    TNotifyEvent OnSpinBtnUpClick;
    TNotifyEvent OnSpinBtnDownClick;
    TNuvOnValueChangingEvent OnValueChanging;
    TNuvOnValueChangedEvent OnValueChanged;
    // Raised for each notch of the wheel after OnMouseWheel left it unhandled, before the step;
    // setting Handled keeps that notch from stepping.
    TNuvMouseWheelUpDownEvent OnMouseWheelDown;
    TNuvMouseWheelUpDownEvent OnMouseWheelUp;

protected:
    void Loaded() override;
    void Dispatch(TMessage& Message) override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void DoExit() override;
    void DoThemeChanged() override;
    void TextChanged() override;
    void BoundsChanged() override;
    void FormatChanged() override;
    void TextAssigned() override;

    // How a new value came: a program's write or a step, the user's typing, undo or redo, or the
    // check when the focus leaves.
    enum class TValueSource { Program, Step, Typed, Restored, FocusLoss };
    void ChangeValue(double Value, TValueSource Source, bool Overflowed = false);
    // The value's text in the number type's form, without the suffix.
    [[nodiscard]] std::string FormatValue(double Value) const;
    // Reads the text without the suffix in the number type's form.
    [[nodiscard]] TNuvNumberRead ReadValue(double& Value) const;
    // The value the text shows for a value: whole numbers, or the decimals the text has.
    [[nodiscard]] double ShownValue(double Value) const;
    // A bound brought in to the nearest value the text shows, so that a value cut at it reads
    // back from its text as itself.
    [[nodiscard]] double ShownBound(double Bound, bool Upper) const;
    // The lowest and highest value the number type holds.
    [[nodiscard]] double TypeLowest() const;
    [[nodiscard]] double TypeHighest() const;
    [[nodiscard]] bool IsFloatType() const { return FType != ntInteger; }

    TNuvSpinButton* FSpinBtn = nullptr; // a child of the edit, owned by it
    int FSpinBtnWidth = -1;
    bool FAutoDisableButtons = false;
    bool FInfiniteMax = false;
    bool FInfiniteMin = false;
    bool FEditorEnabled = true;
    TNuvNumberType FType = ntInteger;
    double FValue = 0;
    double FStep = 1;
    double FLargeStep = 10;
    double FFractionStep = 0.1;
    bool FCheckOnExitOnly = false;
    bool FCheckBounds = false;

private:
    void StepBy(double By);
    void ArrowClick(bool Up);
    void UpdateButtons();
    // Puts the value's text in place: as the user's edit (recorded for undo) or as a new text.
    void WriteValueText(bool AsEdit);
    // Marks the text written when the focus left in place of the user's (see DoExit).
    void MarkCorrection();
    // Whether the pure text holds a decimal separator before the caret.
    [[nodiscard]] bool CaretInFraction() const;
    // Whether C may be typed over the selection SelStart, SelLength (at SelStart when empty).
    [[nodiscard]] bool AcceptsChar(char32_t C, int SelStart, int SelLength) const;
    // Characters of the text before the suffix shown after it.
    [[nodiscard]] int PureLength() const;
    // Character positions (1-based) of the number with its sign: the text before the suffix,
    // or for the currency type the part between the sign and the symbol. A symbol or a suffix
    // may hold a separator of its own ("Fr.", " m.").
    void NumberSpan(int& First, int& Last) const;
    // The part of the selection that typing replaces, none of the suffix (the caret and 0 when
    // nothing is selected). False when the selection lies inside the suffix.
    [[nodiscard]] bool SelectionOutsideSuffix(int& SelStart, int& SelLength) const;
    bool FRewriting = false;
};

[[nodiscard]] const TEnumInfo& NuvNumberTypeInfo();
