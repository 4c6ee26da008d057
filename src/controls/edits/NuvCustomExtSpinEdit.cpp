#include "controls/edits/NuvCustomExtSpinEdit.h"

#include "platform/windows/Messages.h"
#include "platform/text/Text.h"
#include "platform/core/UpdateBracket.h"

#include <algorithm>
#include <cmath>
#include <limits>

const TEnumInfo& NuvNumberTypeInfo() {
    return EnumInfoOf<TNuvNumberType>();
}

namespace {
// The whole part of the classic currency type (64-bit integers of ten-thousandths): the largest
// currency values whose 15 significant digits show them exactly.
constexpr double CurrencyLimit = 922337203685477.0;
} // namespace

TNuvCustomExtSpinEdit::TNuvCustomExtSpinEdit(TComponent* AOwner) : TNuvCustomMaskEdit(AOwner) {
    FMaskType = meInteger;
    FMinValue = 0;
    FMaxValue = 100;
    FSpinBtn = new TNuvSpinButton(this);
    FSpinBtn->SetSpinButtons(SpinButtonBit(sbUp) | SpinButtonBit(sbDown));
    FSpinBtn->SetExtStyle(seSpinEdit);
    FSpinBtn->SetColor(clBtnFace);
    FSpinBtn->SetCursor(crArrow);
    FSpinBtn->SetOldStyle(true);
    FSpinBtn->SetThemeMode(ThemeMode());
    FSpinBtn->SetParent(this);
    FSpinBtn->OnTopClick = [this](TObject*) { ArrowClick(true); };
    FSpinBtn->OnBottomClick = [this](TObject*) { ArrowClick(false); };
    SetBorders();
    ChangeValue(0, TValueSource::Program);
}

TNuvCustomExtSpinEdit::~TNuvCustomExtSpinEdit() {
    Destroying();
    FSpinBtn->OnTopClick = nullptr;
    FSpinBtn->OnBottomClick = nullptr;
}

// ---- settings --------------------------------------------------------------------------------

void TNuvCustomExtSpinEdit::SetSpinBtnWidth(int Value) {
    if (!Store(FSpinBtnWidth, std::max(-1, Value))) return;
    SetBorders();
}

void TNuvCustomExtSpinEdit::SetAutoDisableButtons(bool Value) {
    if (Store(FAutoDisableButtons, Value)) UpdateButtons();
}

void TNuvCustomExtSpinEdit::SetInfiniteMax(bool Value) {
    if (Store(FInfiniteMax, Value)) BoundsChanged();
}

void TNuvCustomExtSpinEdit::SetInfiniteMin(bool Value) {
    if (Store(FInfiniteMin, Value)) BoundsChanged();
}

namespace {
// The mask type that reads and shows each number type's text.
constexpr TNuvMaskType NumberMasks[] = {meInteger, meFloat, meFloatFixed, meFloatNumber, meCurrency};
} // namespace

void TNuvCustomExtSpinEdit::SetNumberType(TNuvNumberType Value) {
    if (!Store(FType, Value)) return;
    if (IsLoading()) return;
    // The suffix and the accessors follow the mask type, so it changes with the number type.
    FMaskType = NumberMasks[FType];
    ChangeValue(FValue, TValueSource::Program);
}

// Once the bounds apply at once again, a value left outside them is brought in.
void TNuvCustomExtSpinEdit::SetCheckOnExitOnly(bool Value) {
    if (Store(FCheckOnExitOnly, Value) && !Value) BoundsChanged();
}

void TNuvCustomExtSpinEdit::BoundsChanged() {
    if (IsLoading()) return;
    ChangeValue(FValue, TValueSource::Program);
}

// The text is written anew in the new form, so that it goes on reading as the value.
void TNuvCustomExtSpinEdit::FormatChanged() {
    if (IsLoading() || IsDestroying()) return;
    ChangeValue(FValue, TValueSource::Program);
}

void TNuvCustomExtSpinEdit::SetValue(double Value) {
    ChangeValue(Value, TValueSource::Program);
}

void TNuvCustomExtSpinEdit::Loaded() {
    inherited::Loaded();
    FMaskType = NumberMasks[FType];
    if (FType == ntInteger) FMinValue = std::round(FMinValue);
    ChangeValue(FValue, TValueSource::Program);
}

// ---- the value -------------------------------------------------------------------------------

double TNuvCustomExtSpinEdit::TypeLowest() const {
    if (FType == ntInteger) return std::numeric_limits<int>::min();
    if (FType == ntCurrency) return -CurrencyLimit;
    return -std::numeric_limits<double>::max();
}

double TNuvCustomExtSpinEdit::TypeHighest() const {
    if (FType == ntInteger) return std::numeric_limits<int>::max();
    if (FType == ntCurrency) return CurrencyLimit;
    return std::numeric_limits<double>::max();
}

double TNuvCustomExtSpinEdit::ShownValue(double Value) const {
    if (FType == ntInteger) return std::round(Value);
    if (FType == ntCurrency) return RoundCurrency(Value);
    const double scale = std::pow(10.0, FDecimals);
    return std::isfinite(Value) && std::abs(Value) * scale < 1e15 ? std::round(Value * scale) / scale : Value;
}

double TNuvCustomExtSpinEdit::ShownBound(double Bound, bool Upper) const {
    const double shown = ShownValue(Bound);
    if (Upper ? shown <= Bound : shown >= Bound) return shown;
    // One unit of the last digit shown further in: the currency shows 15 significant digits at
    // most, so a large amount's last digit may stand left of the decimals.
    double unit = FType == ntInteger ? 1 : std::pow(10.0, -(FType == ntCurrency ? FCurrencyDecimals : FDecimals));
    if (FType == ntCurrency && shown != 0)
        unit = std::max(unit, std::pow(10.0, std::floor(std::log10(std::abs(shown))) - 14));
    return ShownValue(Upper ? shown - unit : shown + unit);
}

std::string TNuvCustomExtSpinEdit::FormatValue(double Value) const {
    switch (FType) {
    case ntInteger: return FormatInteger(std::llround(Value));
    case ntCurrency: return FormatCurrency(Value);
    default: return FormatFloat(Value, FDecimals);
    }
}

TNuvNumberRead TNuvCustomExtSpinEdit::ReadValue(double& Value) const {
    const std::string pure = GetPureText();
    TNuvNumberRead r;
    if (FType == ntInteger) {
        std::int64_t v = 0;
        r = ReadInteger(pure, v);
        Value = double(v);
    } else if (FType == ntCurrency) {
        r = ReadCurrency(pure, Value);
    } else {
        r = ReadFloat(pure, Value);
    }
    // A number the type cannot hold counts as one too large, whatever held it while reading.
    if (r == TNuvNumberRead::Ok && (Value < TypeLowest() || Value > TypeHighest())) r = TNuvNumberRead::Overflow;
    return r;
}

void TNuvCustomExtSpinEdit::ChangeValue(double V, TValueSource Source, bool Overflowed) {
    const double old = FValue;
    const bool focusLoss = Source == TValueSource::FocusLoss;
    bool canModify = true;
    TComponentRef<TNuvCustomExtSpinEdit> self(this);
    if (V != FValue || (focusLoss && FCheckOnExitOnly)) {
        if (OnValueChanging) {
            // A copy: the handler may replace itself.
            const TNuvOnValueChangingEvent handler = OnValueChanging;
            handler(this, V, canModify);
            if (!self) return;
        }
    }
    if (!canModify || std::isnan(V)) V = old;
    // The value is what its text shows.
    V = std::clamp(ShownValue(V), TypeLowest(), TypeHighest());
    bool cutAtMax = false;
    if (!FCheckOnExitOnly || focusLoss) {
        // Bounds finer than the text keep the value to what the text shows within them.
        const double maxValue = ShownBound(FMaxValue, true);
        const double minValue = ShownBound(FMinValue, false);
        if (!FInfiniteMax && V > maxValue) {
            V = std::max(maxValue, TypeLowest());
            cutAtMax = true;
        }
        if (!FInfiniteMin && V < minValue) V = std::min(minValue, TypeHighest());
    }
    FValue = V;
    UpdateButtons();
    switch (Source) {
    case TValueSource::Program: WriteValueText(false); break;
    case TValueSource::Step:
    case TValueSource::FocusLoss: WriteValueText(true); break;
    case TValueSource::Typed:
        // What the user typed stays unless it cannot stand (see the header).
        if (cutAtMax || Overflowed || !canModify) WriteValueText(true);
        break;
    case TValueSource::Restored: break;
    }
    if (!self) return;
    if (FValue != old && OnValueChanged) {
        const TNuvOnValueChangedEvent handler = OnValueChanged;
        handler(this, old, FValue);
    }
}

void TNuvCustomExtSpinEdit::WriteValueText(bool AsEdit) {
    const std::string text = FormatValue(FValue) + (UsesSuffix() ? FSuffix : std::string());
    if (Text() == text) return;
    const bool rewriting = FRewriting;
    FRewriting = true;
    struct TRestore {
        bool& Flag;
        bool Value;
        ~TRestore() { Flag = Value; }
    } restore{FRewriting, rewriting};
    const bool fits = FText.MaxLength() == 0 || int(DecodeUTF8(text).size()) <= FText.MaxLength();
    if (AsEdit && !FReadOnly && fits) {
        BeginUpdate();
        Replace(1, FText.Length(), text);
        EndUpdate();
    } else {
        SetText(text);
    }
}

void TNuvCustomExtSpinEdit::UpdateButtons() {
    bool up = true, down = true;
    if (FAutoDisableButtons) {
        up = FInfiniteMax || FValue < FMaxValue;
        down = FInfiniteMin || FValue > FMinValue;
    }
    FSpinBtn->SetArrowEnabled(sbUp, up);
    FSpinBtn->SetArrowEnabled(sbDown, down);
}

void TNuvCustomExtSpinEdit::TextChanged() {
    inherited::TextChanged();
    if (FRewriting || IsLoading() || IsDestroying()) return;
    const TValueSource source = FUndoing || FRedoing ? TValueSource::Restored : TValueSource::Typed;
    double v = 0;
    switch (ReadValue(v)) {
    case TNuvNumberRead::Ok: ChangeValue(v, source); break;
    case TNuvNumberRead::Overflow: ChangeValue(v, source, true); break;
    case TNuvNumberRead::Incomplete: break;
    case TNuvNumberRead::Invalid: RespondToError(1); break;
    }
}

// A text the program writes sets the value as a typed one would, and is then rewritten from it.
void TNuvCustomExtSpinEdit::TextAssigned() {
    if (FRewriting || IsLoading() || IsDestroying()) return;
    double v = 0;
    switch (ReadValue(v)) {
    case TNuvNumberRead::Ok: ChangeValue(v, TValueSource::Program); break;
    case TNuvNumberRead::Overflow: ChangeValue(v, TValueSource::Program, true); break;
    // A program is not part-way through typing: a text without a number gives way to the
    // value's, so the two never disagree.
    case TNuvNumberRead::Incomplete: WriteValueText(false); break;
    case TNuvNumberRead::Invalid: {
        TComponentRef<TNuvCustomExtSpinEdit> self(this);
        RespondToError(1);
        if (self) WriteValueText(false);
        break;
    }
    }
}

// ---- stepping --------------------------------------------------------------------------------

bool TNuvCustomExtSpinEdit::CaretInFraction() const {
    int first = 0, last = 0;
    NumberSpan(first, last);
    const std::string delim(1, FDecimalDelim);
    for (int p = first; p <= last; ++p)
        if (FText.CharAt(p) == delim) return p < FText.CurrentChar();
    return false;
}

void TNuvCustomExtSpinEdit::StepBy(double By) {
    if (FReadOnly) return;
    const int selStart = FText.SelStart();
    if (IsFloatType() && CaretInFraction()) By = By < 0 ? -FFractionStep : FFractionStep;
    if (FType == ntInteger) By = std::round(By);
    TComponentRef<TNuvCustomExtSpinEdit> self(this);
    BeginUpdate();
    ChangeValue(FValue + By, TValueSource::Step);
    if (!self) return;
    if (selStart <= FText.Length() + 1) SetCurrentChar(selStart);
    EndUpdate();
}

void TNuvCustomExtSpinEdit::StepUp(double By) {
    StepBy(By);
}

void TNuvCustomExtSpinEdit::StepDown(double By) {
    StepBy(-By);
}

void TNuvCustomExtSpinEdit::ArrowClick(bool Up) {
    TComponentRef<TNuvCustomExtSpinEdit> self(this);
    if (Showing() && CanFocus() && !Focused()) SetFocus();
    if (!self) return;
    StepBy(Up ? FStep : -FStep);
    if (!self) return;
    if (const TNotifyEvent handler = Up ? OnSpinBtnUpClick : OnSpinBtnDownClick) handler(this);
}

// ---- input -----------------------------------------------------------------------------------

void TNuvCustomExtSpinEdit::KeyDown(int& Key, TShiftState Shift) {
    const bool step = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT;
    if (step && !(Shift & (ssCtrl | ssAlt))) {
        // The key events still run; the edit's own handling of these keys does not.
        TNuvCustomBevelPanel::KeyDown(Key, Shift);
        if (Key == 0 || !Enabled()) return;
        const int key = Key;
        Key = 0;
        switch (key) {
        case VK_UP: StepBy(FStep); break;
        case VK_DOWN: StepBy(-FStep); break;
        case VK_PRIOR: StepBy(FLargeStep); break;
        default: StepBy(-FLargeStep); break;
        }
        return;
    }
    if (!FEditorEnabled) {
        const bool ctrl = (Shift & ssCtrl) && !(Shift & ssAlt);
        const bool edits = Key == VK_BACK || Key == VK_DELETE || (Key == VK_INSERT && (Shift & ssShift)) ||
                           (ctrl && (Key == 'V' || Key == 'X' || Key == 'Z' || Key == 'Y'));
        if (edits) {
            TNuvCustomBevelPanel::KeyDown(Key, Shift);
            Key = 0;
            return;
        }
    }
    inherited::KeyDown(Key, Shift);
}

int TNuvCustomExtSpinEdit::PureLength() const {
    const int n = FText.Length();
    const bool suffixShown = UsesSuffix() && !FSuffix.empty() && GetPureText().size() != Text().size();
    return suffixShown ? std::max(0, n - int(DecodeUTF8(FSuffix).size())) : n;
}

void TNuvCustomExtSpinEdit::NumberSpan(int& First, int& Last) const {
    First = 1;
    Last = PureLength();
    if (FType == ntCurrency) CurrencyNumberSpan(Text(), First, Last);
}

bool TNuvCustomExtSpinEdit::SelectionOutsideSuffix(int& SelStart, int& SelLength) const {
    SelStart = FText.SelLength() > 0 ? FText.SelStart() : FText.CurrentChar();
    SelLength = std::max(0, FText.SelLength());
    if (SelLength == 0) return true;
    const int suffixStart = PureLength() + 1;
    if (SelStart > suffixStart) return false;
    SelLength = std::min(SelLength, suffixStart - SelStart);
    return true;
}

bool TNuvCustomExtSpinEdit::AcceptsChar(char32_t C, int SelStart, int SelLength) const {
    const int n = FText.Length();
    const bool selected = SelLength > 0;
    int first = 0, last = 0;
    NumberSpan(first, last);
    const bool overwrite = !selected && (!NuvApplication().EditMode().Contains(emInsert) || FForceOverwriteMode);
    // The characters the typed one replaces (see KeyPress), and what stays around them.
    const int from = SelStart;
    const int count = selected ? SelLength : overwrite && C != U'-' && SelStart <= last ? 1 : 0;
    // Whether c stays anywhere in [First, Last] besides the replaced characters.
    auto restHas = [&](const std::string& c, int First, int Last) {
        for (int p = First; p <= Last; ++p)
            if ((p < from || p >= from + count) && FText.CharAt(p) == c) return true;
        return false;
    };
    if (C == U'-') return from == 1 && !restHas("-", 1, n);
    // Other characters go into the number, never into the symbol or the suffix around it, or
    // over a selection.
    if (!selected && (from < first || from > last + 1)) return false;
    // Nothing goes in front of the minus sign.
    if (FText.CharAt(from + count) == "-") return false;
    if (FType == ntInteger) return IsBaseDigit(C);
    if (C >= U'0' && C <= U'9') return true;
    const int decimals = FType == ntCurrency ? FCurrencyDecimals : FDecimals;
    if (C == char32_t(static_cast<unsigned char>(FDecimalDelim)))
        return decimals > 0 && !restHas(std::string(1, FDecimalDelim), first, last);
    return false;
}

void TNuvCustomExtSpinEdit::KeyPress(char32_t& Key) {
    if (Key >= 32 && Key != 127) {
        if (FType == ntInteger) Key = NuvUpperChar(Key);
        int selStart = 0, selLength = 0;
        if (!FEditorEnabled || !KeyInput() || !SelectionOutsideSuffix(selStart, selLength) ||
            !AcceptsChar(Key, selStart, selLength)) {
            Key = 0;
            return;
        }
        // The typed character replaces the number's part of the selection; the suffix stays.
        if (selLength != FText.SelLength()) {
            if (selLength > 0) {
                SetSelLength(selLength);
            } else {
                SetSelLength(0);
                SetCurrentChar(selStart);
            }
        }
        int first = 0, last = 0;
        NumberSpan(first, last);
        if (FText.SelLength() == 0 && (Key == U'-' || selStart > last)) {
            // The sign goes in front of the number, and a character at the number's end in front
            // of the symbol or suffix after it, even in overwrite mode.
            const bool pasting = FIsPasting;
            FIsPasting = true;
            inherited::KeyPress(Key);
            FIsPasting = pasting;
            return;
        }
    }
    inherited::KeyPress(Key);
}

bool TNuvCustomExtSpinEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!Enabled() || WheelDelta == 0) return false;
    TComponentRef<TNuvCustomExtSpinEdit> self(this);
    const int notches = std::max(1, std::abs(WheelDelta) / WHEEL_DELTA);
    for (int i = 0; i < notches; ++i) {
        // Each notch is offered to the handler first; one it handles steps nothing.
        bool handled = false;
        if (const TNuvMouseWheelUpDownEvent handler = WheelDelta > 0 ? OnMouseWheelUp : OnMouseWheelDown) {
            handler(this, Shift, MousePos, handled);
            if (!self) return true;
        }
        if (handled) continue;
        const double before = FValue;
        StepBy(WheelDelta > 0 ? FStep : -FStep);
        // At a bound the remaining notches would change nothing.
        if (!self || FValue == before) break;
    }
    return true;
}

void TNuvCustomExtSpinEdit::DoExit() {
    TComponentRef<TNuvCustomExtSpinEdit> self(this);
    inherited::DoExit();
    if (!self || IsDestroying()) return;
    FCheckBounds = true;
    double v = 0;
    // Whether the value kept differs from what the user's text reads as: a bound or a handler
    // changed it, or the text held no number that could be kept.
    bool corrected = true;
    switch (ReadValue(v)) {
    case TNuvNumberRead::Ok:
        ChangeValue(v, TValueSource::FocusLoss);
        corrected = self && FValue != ShownValue(v);
        break;
    case TNuvNumberRead::Overflow: ChangeValue(v, TValueSource::FocusLoss, true); break;
    case TNuvNumberRead::Incomplete: ChangeValue(FValue, TValueSource::FocusLoss); break;
    case TNuvNumberRead::Invalid:
        // The value the text held last is given back rather than lost to 0.
        RespondToError(1);
        if (self) ChangeValue(FValue, TValueSource::FocusLoss);
        break;
    }
    if (!self) return;
    FCheckBounds = false;
    if (corrected) MarkCorrection();
}

// The text that replaced the user's is left selected and the selection shown, though the focus
// is gone, so that the change is seen; it ends like any selection once the edit is entered and
// left again.
void TNuvCustomExtSpinEdit::MarkCorrection() {
    if (Focused() || FText.Length() == 0) return;
    BeginUpdate();
    SelectAll();
    FSelectionHidden = false;
    Change({euTextAppearance});
    EndUpdate();
}

void TNuvCustomExtSpinEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        if (!FEditorEnabled) return;
        break;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        FSpinBtn->SetEnabled(Enabled());
        return;
    case CM_MOUSELEAVE:
        inherited::Dispatch(m);
        FSpinBtn->MouseLeave();
        return;
    default: break;
    }
    inherited::Dispatch(m);
}

void TNuvCustomExtSpinEdit::DoThemeChanged() {
    if (FSpinBtn) FSpinBtn->SetThemeMode(ThemeMode());
    inherited::DoThemeChanged();
}

// ---- layout ----------------------------------------------------------------------------------

void TNuvCustomExtSpinEdit::UpdateGeometry() {
    inherited::UpdateGeometry();
    if (!FSpinBtn) return;
    // The arrows take the right end of the paint area; right-aligned custom buttons, which stand
    // right of the paint area, move left of the arrows.
    // Never wider than the paint area it is taken from.
    const int width = std::clamp(FSpinBtnWidth < 0 ? FPaintRect.Height() : FSpinBtnWidth, 0,
                                 std::max(0, FPaintRect.Width()));
    const long long customRight =
        std::clamp(static_cast<long long>(FCustomButtons->CountAligned(taRightJustify)) * FCustomButtonWidth, 0LL,
                   static_cast<long long>(std::numeric_limits<int>::max() / 2));
    FPaintRect.Right -= width;
    FTextRect.Right -= width;
    const int left = static_cast<int>(std::min<long long>(FPaintRect.Right + customRight,
                                                          std::numeric_limits<int>::max() - width));
    const TRect bounds(left, FPaintRect.Top, left + width, FPaintRect.Bottom);
    if (FSpinBtn->BoundsRect() != bounds)
        FSpinBtn->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}
