/*
 * Puts an int face on the floating-point spin edit. Each getter rounds the stored double through
 * Round, and each setter hands the int to the base class. LineSize and PageSize read FStep and
 * FLargeStep and write them through SetStep and SetLargeStep.
 */
#pragma once
// The integer spin edit: the spin edit whose value, bounds and steps are whole numbers.

#include "controls/edits/NuvCustomExtSpinEdit.h"

#include <cmath>

class TNuvCustomSpinEdit : public TNuvCustomExtSpinEdit {
    NUV_CLASS_INFO(TNuvCustomExtSpinEdit)

public:
    explicit TNuvCustomSpinEdit(TComponent* AOwner);

    // The floating-point fields, rounded.
    [[nodiscard]] int Value() const { return Round(FValue); }
    void SetValue(int Value) { TNuvCustomExtSpinEdit::SetValue(Value); }
    [[nodiscard]] int MinValue() const { return Round(FMinValue); }
    void SetMinValue(int Value) { TNuvCustomExtSpinEdit::SetMinValue(Value); }
    [[nodiscard]] int MaxValue() const { return Round(FMaxValue); }
    void SetMaxValue(int Value) { TNuvCustomExtSpinEdit::SetMaxValue(Value); }
    [[nodiscard]] int LineSize() const { return Round(FStep); }
    void SetLineSize(int Value) { SetStep(Value); }
    [[nodiscard]] int PageSize() const { return Round(FLargeStep); }
    void SetPageSize(int Value) { SetLargeStep(Value); }

private:
    [[nodiscard]] static int Round(double V);
};

class TNuvSpinEdit : public TNuvCustomSpinEdit {
    NUV_CLASS_INFO(TNuvCustomSpinEdit)

public:
    explicit TNuvSpinEdit(TComponent* AOwner) : TNuvCustomSpinEdit(AOwner) {}
};
