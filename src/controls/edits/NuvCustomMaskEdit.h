#pragma once
// The typed edit: the single-line edit whose text stands for a number (in a number base, with a
// suffix shown after it), a date or a time, read and written through typed accessors. The spin
// edit builds on it; the free masks with blank characters are not interpreted here, so the
// text of meMask and meNone is taken as it is.
//
// Text forms the accessors read and write:
//   whole numbers   an optional '-', then digits of NumberBase ("0123456789ABCDEF..." taken
//                   without regard to letter case)
//   numbers         an optional '-', digits, optionally DecimalDelim and digits; ThousandDelim
//                   between digits is skipped
//   currency        the number rounded to 15 significant digits and CurrencyDecimals decimals,
//                   its whole part grouped by ThousandDelim, with CurrencyString where
//                   CurrencyFormat puts it and '-' in front of everything ("-$1,234.50",
//                   "-1.234,50 EUR"); read with or without the symbol
//   dates, times    "YYYY-MM-DD", "HH:MM" or "HH:MM:SS", and both separated by one space; as
//                   values, days since 1899-12-30 with the time of day as the fraction

#include "controls/edits/NuvEdit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#define NUV_MASK_TYPE_VALUES(V)                                                                              \
    V(meInteger) V(meWord) V(meFloat) V(meFloatFixed) V(meFloatNumber) V(meCurrency) V(meDate) V(meTime)     \
        V(meMask) V(meNone) V(meDateTime)
NUV_ENUMERATION(TNuvMaskType, NUV_MASK_TYPE_VALUES)

// Days since 1899-12-30; the fraction is the time of day.
using TNuvDateTime = double;

// What reading a whole number found.
enum class TNuvNumberRead {
    Ok,         // a number
    Incomplete, // nothing yet: empty, or only the minus sign
    Invalid,    // a character that is no digit of the base, or a misplaced sign
    Overflow    // more than 64 bits hold; the sign tells which way
};

class TNuvCustomMaskEdit : public TNuvCustomEdit {
    NUV_CLASS_INFO(TNuvCustomEdit)

public:
    explicit TNuvCustomMaskEdit(TComponent* AOwner);
    ~TNuvCustomMaskEdit() override;

    // A new text, which the typed edits read (the base's SetText with that hook).
    void SetText(const std::string& Value);

    [[nodiscard]] TNuvMaskType MaskType() const { return FMaskType; }
    void SetMaskType(TNuvMaskType Value);
    // 2 to 36; other values are refused with an exception.
    [[nodiscard]] int NumberBase() const { return FNumberBase; }
    void SetNumberBase(int Value);
    // Shown after the number; the currency, date, time and mask types show none.
    [[nodiscard]] const std::string& Suffix() const { return FSuffix; }
    void SetSuffix(const std::string& Value);
    // NaN is refused with an exception; an infinite bound lets every value of that side pass.
    [[nodiscard]] double MinValue() const { return FMinValue; }
    void SetMinValue(double Value);
    [[nodiscard]] double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value);
    // Digits after the decimal separator of the float types, 0 to 15.
    [[nodiscard]] int Decimals() const { return FDecimals; }
    void SetDecimals(int Value);
    [[nodiscard]] char ThousandDelim() const { return FThousandDelim; }
    void SetThousandDelim(char Value);
    [[nodiscard]] char DecimalDelim() const { return FDecimalDelim; }
    void SetDecimalDelim(char Value);
    [[nodiscard]] char BlankChar() const { return FBlankChar; }
    void SetBlankChar(char Value) { FBlankChar = Value; }
    // The currency symbol, where it stands (0 "$1", 1 "1$", 2 "$ 1", 3 "1 $") and the decimals
    // shown (0 to 4, the currency type's precision): the platform's settings, the classic "$",
    // 0 and 2 where it has none. A symbol holds no digit, minus sign or control character, so
    // that the number is always found in the text (a separator, as in "Fr.", is fine); another
    // is refused with an exception.
    [[nodiscard]] const std::string& CurrencyString() const { return FCurrencyString; }
    void SetCurrencyString(const std::string& Value);
    [[nodiscard]] int CurrencyFormat() const { return FCurrencyFormat; }
    void SetCurrencyFormat(int Value);
    [[nodiscard]] int CurrencyDecimals() const { return FCurrencyDecimals; }
    void SetCurrencyDecimals(int Value);

    // Whether the type shows the suffix.
    [[nodiscard]] bool UsesSuffix() const;
    // The text without the suffix (when the text ends with it).
    [[nodiscard]] std::string GetPureText() const;
    // The text as typed, without suffix and without blank characters.
    [[nodiscard]] std::string UnMaskedText() const;

    // Readers answer 0 for a text that is not of their form (or does not fit their type); the
    // writers put the value's text, with the suffix, in place of the whole text.
    [[nodiscard]] int AsInteger() const;
    void SetAsInteger(int Value);
    [[nodiscard]] std::uint32_t AsCardinal() const;
    void SetAsCardinal(std::uint32_t Value);
    [[nodiscard]] std::int64_t AsInt64() const;
    void SetAsInt64(std::int64_t Value);
    [[nodiscard]] double AsFloat() const;
    void SetAsFloat(double Value);
    [[nodiscard]] double AsCurrency() const;
    void SetAsCurrency(double Value);
    [[nodiscard]] TNuvDateTime AsDate() const;
    void SetAsDate(TNuvDateTime Value);
    [[nodiscard]] TNuvDateTime AsTime() const;
    void SetAsTime(TNuvDateTime Value);
    [[nodiscard]] TNuvDateTime AsDateTime() const;
    void SetAsDateTime(TNuvDateTime Value);
    [[nodiscard]] std::string AsString() const { return GetPureText(); }
    void SetAsString(const std::string& Value);

    // Reads a whole number in NumberBase.
    [[nodiscard]] TNuvNumberRead ReadInteger(std::string_view Text, std::int64_t& Value) const;
    // Reads a number with the decimal and thousands separators.
    [[nodiscard]] TNuvNumberRead ReadFloat(std::string_view Text, double& Value) const;
    [[nodiscard]] std::string FormatInteger(std::int64_t Value) const;
    // Fixed decimals, the decimal separator in place of the point.
    [[nodiscard]] std::string FormatFloat(double Value, int Decimals) const;
    // Up to Digits significant digits, no trailing zeros after the separator.
    [[nodiscard]] std::string FormatNumber(double Value, int Digits) const;
    // The currency text of a value (see the top of this file), and the value that text stands
    // for: what a currency value becomes so that its text reads back as it.
    [[nodiscard]] std::string FormatCurrency(double Value) const;
    [[nodiscard]] double RoundCurrency(double Value) const;
    // Reads a currency text: an optional '-', the symbol at its place or none, the number.
    [[nodiscard]] TNuvNumberRead ReadCurrency(std::string_view Text, double& Value) const;
    // Character positions (1-based) of the number within a currency text: from the first after
    // the sign and a leading symbol, up to the last before a trailing one.
    void CurrencyNumberSpan(std::string_view Text, int& First, int& Last) const;

    // A digit of NumberBase (either letter case).
    [[nodiscard]] bool IsBaseDigit(char32_t C) const;

protected:
    void Dispatch(TMessage& Message) override;
    // After the program put a new text in place.
    virtual void TextAssigned() {}
    // After MinValue or MaxValue changed.
    virtual void BoundsChanged() {}
    // After a setting that shapes the number's text changed (base, decimals, separators).
    virtual void FormatChanged() {}
    // Replaces the whole text with the value's text and the suffix.
    void WriteNumberText(const std::string& Number);

    TNuvMaskType FMaskType = meMask;
    int FNumberBase = 10;
    std::string FSuffix;
    double FMinValue = -1;
    double FMaxValue = -1;
    int FDecimals = 1;
    char FThousandDelim = ',';
    char FDecimalDelim = '.';
    char FBlankChar = '_';
    std::string FCurrencyString = "$";
    int FCurrencyFormat = 0;
    int FCurrencyDecimals = 2;
};

[[nodiscard]] const TEnumInfo& NuvMaskTypeInfo();
