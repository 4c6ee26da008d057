/*
 * Converts between an edit's text and typed values: whole numbers in a chosen base, decimal and
 * currency amounts, dates and times. Readers take GetPureText, which is the text minus a trailing
 * suffix for types that show one, parse it with ReadInteger, ReadFloat, ReadCurrency or the date
 * and time parsers, and answer 0 on any failure. Writers format the value and replace the whole
 * text through WriteNumberText or SetText. Setters for base, decimals, separators and currency
 * settings call FormatChanged after Store reports a change, and the bound setters call
 * BoundsChanged. SetText, which WM_SETTEXT also reaches, calls TextAssigned only when the text
 * really changed.
 */
#include "controls/edits/NuvCustomMaskEdit.h"

#include "platform/windows/Messages.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

// Indexed by digit value, so FormatInteger always writes upper-case letters for digits above 9.
constexpr std::string_view DigitChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Maps '0'-'9' to 0-9 and letters of either case to 10-35, and answers -1 for anything else;
// callers compare the result against FNumberBase.
int DigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') return int(c - U'0');
    if (c >= U'A' && c <= U'Z') return int(c - U'A') + 10;
    if (c >= U'a' && c <= U'z') return int(c - U'a') + 10;
    return -1;
}

// Days from 1899-12-30 to a civil date (proleptic Gregorian calendar).
long long DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so January and February belong to the previous year and a
    // leap day falls at the end of it.
    y -= m <= 2;
    // Floor division for negative years, so each 400-year era of 146097 days starts on an era
    // boundary.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of the March-based year: March 1 gives (0 + 2) / 5 = 0, and January 1 gives (153 * 10 +
    // 2) / 5 = 306.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Day zero is 25569 days before the Unix epoch, so the result counts days from the value 0 of
    // TNuvDateTime.
    return era * 146097 + doe - 719468 + 25569; // 1970-01-01 is day 25569
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    // Moves day zero of TNuvDateTime to the March-based era start, which reverses the offsets in
    // DaysFromCivil.
    z += 719468 - 25569;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days of every 4, 100 and 400 years before dividing by 365, which gives
    // the year of the era from 0 to 399.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // Adds back the year that DaysFromCivil took off for January and February.
    y = int(yoe + era * 400 + (m <= 2));
}

// Reads exactly Count decimal digits at Pos.
bool ReadDigits(std::string_view s, std::size_t& pos, int count, int& value) {
    // On failure pos may already have moved, but every caller then gives up on the whole text.
    if (pos + std::size_t(count) > s.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[pos++];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::optional<double> ParseDate(std::string_view s) {
    std::size_t p = 0;
    int y = 0, m = 0, d = 0;
    // Accepts exactly "YYYY-MM-DD" with nothing after it, so the year is always 0 to 9999.
    if (!ReadDigits(s, p, 4, y) || p >= s.size() || s[p++] != '-' || !ReadDigits(s, p, 2, m) || p >= s.size() ||
        s[p++] != '-' || !ReadDigits(s, p, 2, d) || p != s.size())
        return std::nullopt;
    if (m < 1 || m > 12 || d < 1) return std::nullopt;
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A century year that is not divisible by 400 is no leap year, so its February 29 is refused.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > Days[m - 1] + (m == 2 && leap)) return std::nullopt;
    return double(DaysFromCivil(y, m, d));
}

std::optional<double> ParseTime(std::string_view s) {
    std::size_t p = 0;
    int h = 0, mi = 0, se = 0;
    if (!ReadDigits(s, p, 2, h) || p >= s.size() || s[p++] != ':' || !ReadDigits(s, p, 2, mi)) return std::nullopt;
    if (p < s.size() && (s[p++] != ':' || !ReadDigits(s, p, 2, se))) return std::nullopt;
    if (p != s.size() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    // "06:00" gives 21600 / 86400 = 0.25, a quarter of a day.
    return (h * 3600 + mi * 60 + se) / 86400.0;
}

std::string FormatDate(double v) {
    int y = 0, m = 0, d = 0;
    // Truncation toward zero keeps the day of a negative value such as -1.25 at -1. AsDateTime
    // builds such values by subtracting the time.
    CivilFromDays((long long)std::trunc(v), y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::string FormatTime(double v) {
    const double frac = std::abs(v - std::trunc(v));
    // A fraction that rounds up to midnight stays the last second of the day.
    const int s = frac >= 0 && frac < 1 ? int(std::min(std::llround(frac * 86400.0), 86399LL)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

} // namespace

// A locale whose thousands separator is empty leaves the default ','.
TNuvCustomMaskEdit::TNuvCustomMaskEdit(TComponent* AOwner) : TNuvCustomEdit(AOwner) {
    // The platform's separators; a locale without a thousands separator groups with ','.
    if (const std::lconv* lc = std::localeconv()) {
        if (lc->decimal_point && lc->decimal_point[0]) FDecimalDelim = lc->decimal_point[0];
        if (lc->thousands_sep && lc->thousands_sep[0]) FThousandDelim = lc->thousands_sep[0];
    }
    // ReadFloat must tell the two separators apart, so a clash moves the thousands separator to
    // whichever of ',' and '.' is not the decimal one.
    if (FThousandDelim == FDecimalDelim) FThousandDelim = FDecimalDelim == ',' ? '.' : ',';
    // The platform's currency settings, where its locale has any.
    if (const std::lconv* lc = std::localeconv(); lc && lc->currency_symbol && lc->currency_symbol[0]) {
        try {
            SetCurrencyString(lc->currency_symbol);
        } catch (const std::invalid_argument&) {
            // A symbol this edit could not read back keeps the classic one.
        }
        // CHAR_MAX marks a value the locale does not provide. A symbol that follows the number and
        // is set off by a space gives 1 + 2 = 3, "1 $".
        if (lc->p_cs_precedes != CHAR_MAX)
            FCurrencyFormat = (lc->p_cs_precedes ? 0 : 1) + (lc->p_sep_by_space == 1 ? 2 : 0);
        if (lc->frac_digits != CHAR_MAX) FCurrencyDecimals = std::clamp(int(lc->frac_digits), 0, 4);
    }
}

TNuvCustomMaskEdit::~TNuvCustomMaskEdit() = default;

// Compares the text before and after, so assigning the same text does not call TextAssigned.
void TNuvCustomMaskEdit::SetText(const std::string& Value) {
    const std::string before = Text();
    TNuvCustomEdit::SetText(Value);
    if (Text() != before) TextAssigned();
}

void TNuvCustomMaskEdit::Dispatch(TMessage& m) {
    if (m.Msg == WM_SETTEXT) {
        // Sends message text through SetText so TextAssigned runs. A null pointer counts as empty
        // text, and Result 1 reports that the text was set.
        SetText(m.LParam ? reinterpret_cast<const char*>(m.LParam) : "");
        m.Result = 1;
        return;
    }
    inherited::Dispatch(m);
}

void TNuvCustomMaskEdit::SetMaskType(TNuvMaskType Value) {
    // Stores the type only: the text is not rewritten and no hook runs. GetPureText and the
    // writers follow the new type from the next call on.
    FMaskType = Value;
}

void TNuvCustomMaskEdit::SetNumberBase(int Value) {
    // The check comes before Store, so a refused base leaves FNumberBase unchanged.
    if (Value < 2 || Value > 36)
        throw std::invalid_argument("NumberBase must lie between 2 and 36 (" + std::to_string(Value) + ")");
    if (Store(FNumberBase, Value)) FormatChanged();
}

void TNuvCustomMaskEdit::SetSuffix(const std::string& Value) {
    if (FSuffix == Value) return;
    // The pure text is read while the old suffix is still in place. Text "12 kg" with suffix " kg"
    // changed to " lb" becomes "12 lb".
    const std::string pure = GetPureText();
    FSuffix = Value;
    if (UsesSuffix()) SetText(pure + FSuffix);
}

namespace {
void CheckBound(const char* Name, double Value) {
    // Only NaN is refused; infinities pass as bounds.
    if (std::isnan(Value)) throw std::invalid_argument(std::string(Name) + " must be a number, not NaN");
}
} // namespace

void TNuvCustomMaskEdit::SetMinValue(double Value) {
    CheckBound("MinValue", Value);
    if (!Store(FMinValue, Value)) return;
    BoundsChanged();
}

void TNuvCustomMaskEdit::SetMaxValue(double Value) {
    CheckBound("MaxValue", Value);
    if (!Store(FMaxValue, Value)) return;
    BoundsChanged();
}

void TNuvCustomMaskEdit::SetDecimals(int Value) {
    // Out-of-range values are clamped rather than refused: 20 becomes 15.
    if (Store(FDecimals, std::clamp(Value, 0, 15))) FormatChanged();
}

void TNuvCustomMaskEdit::SetThousandDelim(char Value) {
    if (Store(FThousandDelim, Value)) FormatChanged();
}

void TNuvCustomMaskEdit::SetDecimalDelim(char Value) {
    if (Store(FDecimalDelim, Value)) FormatChanged();
}

void TNuvCustomMaskEdit::SetCurrencyString(const std::string& Value) {
    // Checked by code point before the comparison, so even an unchanged but invalid value throws.
    // CurrencyNumberSpan relies on the symbol never holding a digit or '-'. An empty symbol is
    // accepted.
    for (const char32_t c : DecodeUTF8(Value))
        if ((c >= U'0' && c <= U'9') || c == U'-' || c < 32 || c == 127)
            throw std::invalid_argument("CurrencyString must hold no digit, minus sign or control character");
    if (FCurrencyString == Value) return;
    FCurrencyString = Value;
    FormatChanged();
}

void TNuvCustomMaskEdit::SetCurrencyFormat(int Value) {
    if (Store(FCurrencyFormat, std::clamp(Value, 0, 3))) FormatChanged();
}

void TNuvCustomMaskEdit::SetCurrencyDecimals(int Value) {
    if (Store(FCurrencyDecimals, std::clamp(Value, 0, 4))) FormatChanged();
}

bool TNuvCustomMaskEdit::UsesSuffix() const {
    // meInteger, meWord, meFloat, meFloatFixed, meFloatNumber and meNone show the suffix.
    switch (FMaskType) {
    case meCurrency:
    case meDate:
    case meTime:
    case meDateTime:
    case meMask: return false;
    default: return true;
    }
}

std::string TNuvCustomMaskEdit::GetPureText() const {
    std::string t = Text();
    // Strips one trailing copy of the suffix; a text that does not end with it comes back whole.
    if (UsesSuffix() && !FSuffix.empty() && t.size() >= FSuffix.size() &&
        t.compare(t.size() - FSuffix.size(), FSuffix.size(), FSuffix) == 0)
        t.resize(t.size() - FSuffix.size());
    return t;
}

std::string TNuvCustomMaskEdit::UnMaskedText() const {
    std::string t = GetPureText();
    // Removes every blank character, wherever it stands.
    std::erase(t, FBlankChar);
    return t;
}

bool TNuvCustomMaskEdit::IsBaseDigit(char32_t C) const {
    const int v = DigitValue(C);
    // In base 16, 'f' gives 15 and passes, while 'g' gives 16 and fails.
    return v >= 0 && v < FNumberBase;
}

TNuvNumberRead TNuvCustomMaskEdit::ReadInteger(std::string_view s, std::int64_t& Value) const {
    Value = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    // An empty text and a lone "-" are Incomplete.
    if (i == s.size()) return TNuvNumberRead::Incomplete;
    // Accumulated as a negative number, which reaches the most negative value too.
    const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t acc = 0;
    bool overflow = false;
    for (; i < s.size(); ++i) {
        // Bytes above 127, such as parts of UTF-8 characters, give -1 and are Invalid.
        const int d = DigitValue(char32_t(static_cast<unsigned char>(s[i])));
        if (d < 0 || d >= FNumberBase) return TNuvNumberRead::Invalid;
        // After an overflow the loop still checks each character, so a bad character later in the
        // text gives Invalid rather than Overflow.
        if (overflow) continue;
        // True when acc * base - d would fall below the most negative value. In base 10,
        // "-9223372036854775808" reaches exactly that value and is Ok.
        if (acc < (lowest + d) / FNumberBase) {
            overflow = true;
            continue;
        }
        acc = acc * FNumberBase - d;
    }
    // The same digits without '-' have no positive counterpart, so they count as an overflow.
    if (!overflow && !negative && acc == lowest) overflow = true;
    if (overflow) {
        Value = negative ? lowest : std::numeric_limits<std::int64_t>::max();
        return TNuvNumberRead::Overflow;
    }
    Value = negative ? acc : -acc;
    return TNuvNumberRead::Ok;
}

TNuvNumberRead TNuvCustomMaskEdit::ReadFloat(std::string_view s, double& Value) const {
    Value = 0;
    std::string plain;
    bool negative = false, point = false, digits = false;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
        } else if (c == FDecimalDelim && !point) {
            plain += '.';
            point = true;
        } else if (c == FThousandDelim && !point && digits && i + 1 < s.size() && s[i + 1] >= '0' &&
                   s[i + 1] <= '9') {
            continue;
        } else {
            return TNuvNumberRead::Invalid;
        }
    }
    // "" and "-" are Incomplete; "." and "-." are Invalid.
    if (!digits) return point ? TNuvNumberRead::Invalid : TNuvNumberRead::Incomplete;
    double v = std::strtod(plain.c_str(), nullptr);
    // strtod answers infinity for a magnitude beyond double's range, which is reported as the
    // largest double of that sign.
    if (!std::isfinite(v)) {
        Value = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        return TNuvNumberRead::Overflow;
    }
    Value = negative ? -v : v;
    return TNuvNumberRead::Ok;
}

std::string TNuvCustomMaskEdit::FormatInteger(std::int64_t Value) const {
    if (Value == 0) return "0";
    std::string s;
    // Digits of the magnitude, taken from the negative value so the most negative one fits.
    std::int64_t v = Value < 0 ? Value : -Value;
    while (v != 0) {
        // In C++, the remainder of a negative value is 0 or negative, so its negation indexes
        // DigitChars. In base 16, -255 gives 'F', 'F', and then "-FF" once reversed.
        s += DigitChars[std::size_t(-(v % FNumberBase))];
        v /= FNumberBase;
    }
    if (Value < 0) s += '-';
    std::reverse(s.begin(), s.end());
    return s;
}

std::string TNuvCustomMaskEdit::FormatFloat(double Value, int Decimals) const {
    // The largest double has 309 integer digits, so with a sign, a point and 15 decimals the text
    // fits.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(Decimals, 0, 15), Value);
    std::string s = buf;
    // Drops the sign from a result that rounds to zero: -0.004 with 2 decimals gives "0.00"
    // instead of "-0.00".
    if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("0.", 1) == std::string::npos)) s.erase(0, 1);
    std::replace(s.begin(), s.end(), '.', FDecimalDelim);
    return s;
}

std::string TNuvCustomMaskEdit::FormatNumber(double Value, int Digits) const {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*g", std::clamp(Digits, 1, 17), Value);
    std::string s = buf;
    // A value that %g would write with an exponent, such as 0.00001, is written with FDecimals
    // fixed decimals instead: "0.0" when FDecimals is 1.
    if (s.find_first_of("eE") != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.*f", std::clamp(FDecimals, 0, 15), Value);
        s = buf;
    }
    std::replace(s.begin(), s.end(), '.', FDecimalDelim);
    return s;
}

namespace {
// A value as the fixed decimals of its 15 significant digits ("-1234.50"); empty when it is no
// finite number.
std::string CurrencyDigits(double Value, int Decimals) {
    if (!std::isfinite(Value)) return {};
    char buf[400];
    // Rounds to 15 significant digits first, so 0.1 + 0.2 reads back as 0.3 and then shows as
    // "0.30".
    std::snprintf(buf, sizeof buf, "%.14e", Value);
    std::snprintf(buf, sizeof buf, "%.*f", Decimals, std::strtod(buf, nullptr));
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
    return s;
}
} // namespace

double TNuvCustomMaskEdit::RoundCurrency(double Value) const {
    const std::string digits = CurrencyDigits(Value, FCurrencyDecimals);
    // A non-finite value has no currency text and comes back unchanged.
    return digits.empty() ? Value : std::strtod(digits.c_str(), nullptr);
}

std::string TNuvCustomMaskEdit::FormatCurrency(double Value) const {
    std::string digits = CurrencyDigits(Value, FCurrencyDecimals);
    if (digits.empty()) return {};
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    // With 0 decimals there is no point, and find's npos is clamped to the end of the digits.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string number;
    for (std::size_t i = 0; i < point; ++i) {
        // Groups are counted from the point: for "1234567" a separator goes before the digits at
        // indexes 1 and 4, giving "1,234,567".
        if (i > 0 && (point - i) % 3 == 0) number += FThousandDelim;
        number += digits[i];
    }
    if (point < digits.size()) number += FDecimalDelim + digits.substr(point + 1);
    // Formats 2 and 3 add a space, but only when there is a symbol to set apart.
    const std::string space = FCurrencyFormat >= 2 && !FCurrencyString.empty() ? " " : "";
    const bool before = FCurrencyFormat % 2 == 0;
    return std::string(negative ? "-" : "") +
           (before ? FCurrencyString + space + number : number + space + FCurrencyString);
}

void TNuvCustomMaskEdit::CurrencyNumberSpan(std::string_view Text, int& First, int& Last) const {
    // Works on code points, so the positions count characters rather than UTF-8 bytes.
    const std::u32string t = DecodeUTF8(Text);
    const std::u32string symbol = DecodeUTF8(FCurrencyString);
    std::size_t from = 0, to = t.size();
    if (from < to && t[from] == U'-') ++from;
    const bool before = FCurrencyFormat % 2 == 0;
    if (!symbol.empty() && before && t.compare(from, symbol.size(), symbol) == 0) {
        from += symbol.size();
        // "-$ 12.50" in format 2: from moves past '-', '$' and the space to index 3, giving First
        // 4 and Last 8.
        while (from < to && t[from] == U' ')
            ++from;
    } else if (!symbol.empty() && !before && to - from >= symbol.size() &&
               t.compare(to - symbol.size(), symbol.size(), symbol) == 0) {
        to -= symbol.size();
        while (to > from && t[to - 1] == U' ')
            --to;
    }
    // When no symbol matches, the span is everything after the sign; an empty text gives First 1
    // and Last 0.
    First = int(from) + 1;
    Last = int(to);
}

TNuvNumberRead TNuvCustomMaskEdit::ReadCurrency(std::string_view Text, double& Value) const {
    int first = 0, last = 0;
    CurrencyNumberSpan(Text, first, last);
    const std::u32string t = DecodeUTF8(Text);
    // Converts the 1-based, inclusive span back to a 0-based start and a length that cannot go
    // below zero.
    std::u32string number = t.substr(std::size_t(first - 1), std::size_t(std::max(0, last - first + 1)));
    // The span leaves out the sign, so it is put back for ReadFloat. A symbol at the wrong end
    // stays in the number and makes the read Invalid.
    if (!t.empty() && t[0] == U'-') number.insert(number.begin(), U'-');
    return ReadFloat(EncodeUTF8(number), Value);
}

void TNuvCustomMaskEdit::WriteNumberText(const std::string& Number) {
    SetText(UsesSuffix() ? Number + FSuffix : Number);
}

int TNuvCustomMaskEdit::AsInteger() const {
    std::int64_t v = 0;
    if (ReadInteger(GetPureText(), v) != TNuvNumberRead::Ok) return 0;
    // A value outside int's range reads as 0 rather than being truncated.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
    return int(v);
}

void TNuvCustomMaskEdit::SetAsInteger(int Value) {
    WriteNumberText(FormatInteger(Value));
}

std::uint32_t TNuvCustomMaskEdit::AsCardinal() const {
    std::int64_t v = 0;
    if (ReadInteger(GetPureText(), v) != TNuvNumberRead::Ok) return 0;
    // A negative value, or one above 32 bits, reads as 0.
    if (v < 0 || v > std::int64_t(std::numeric_limits<std::uint32_t>::max())) return 0;
    return std::uint32_t(v);
}

void TNuvCustomMaskEdit::SetAsCardinal(std::uint32_t Value) {
    WriteNumberText(FormatInteger(Value));
}

std::int64_t TNuvCustomMaskEdit::AsInt64() const {
    std::int64_t v = 0;
    return ReadInteger(GetPureText(), v) == TNuvNumberRead::Ok ? v : 0;
}

void TNuvCustomMaskEdit::SetAsInt64(std::int64_t Value) {
    WriteNumberText(FormatInteger(Value));
}

double TNuvCustomMaskEdit::AsFloat() const {
    double v = 0;
    return ReadFloat(GetPureText(), v) == TNuvNumberRead::Ok ? v : 0;
}

void TNuvCustomMaskEdit::SetAsFloat(double Value) {
    // meFloatNumber writes up to 15 significant digits; the other types write FDecimals fixed
    // decimals. Neither writes thousands separators.
    WriteNumberText(FMaskType == meFloatNumber ? FormatNumber(Value, 15) : FormatFloat(Value, FDecimals));
}

double TNuvCustomMaskEdit::AsCurrency() const {
    double v = 0;
    return ReadCurrency(GetPureText(), v) == TNuvNumberRead::Ok ? v : 0;
}

void TNuvCustomMaskEdit::SetAsCurrency(double Value) {
    // A non-finite value writes an empty text.
    WriteNumberText(FormatCurrency(Value));
}

TNuvDateTime TNuvCustomMaskEdit::AsDate() const {
    // A text that is not a date also reads as 0, the same value as day zero.
    return ParseDate(GetPureText()).value_or(0);
}

void TNuvCustomMaskEdit::SetAsDate(TNuvDateTime Value) {
    // Uses SetText directly, so no suffix is added, whatever the mask type.
    SetText(FormatDate(Value));
}

TNuvDateTime TNuvCustomMaskEdit::AsTime() const {
    return ParseTime(GetPureText()).value_or(0);
}

void TNuvCustomMaskEdit::SetAsTime(TNuvDateTime Value) {
    SetText(FormatTime(Value));
}

TNuvDateTime TNuvCustomMaskEdit::AsDateTime() const {
    const std::string t = GetPureText();
    const std::size_t sp = t.find(' ');
    // Splits at the first space, and a text without one is read as a date alone.
    if (sp == std::string::npos) return ParseDate(t).value_or(0);
    const auto d = ParseDate(std::string_view(t).substr(0, sp));
    const auto h = ParseTime(std::string_view(t).substr(sp + 1));
    if (!d || !h) return 0;
    // Before the zero day the fraction still counts forward within the day.
    return *d < 0 ? *d - *h : *d + *h;
}

void TNuvCustomMaskEdit::SetAsDateTime(TNuvDateTime Value) {
    // Joins both parts with one space, the form that AsDateTime reads back.
    SetText(FormatDate(Value) + " " + FormatTime(Value));
}

void TNuvCustomMaskEdit::SetAsString(const std::string& Value) {
    // Writes the text as given, plus the suffix, without checking it against any form.
    WriteNumberText(Value);
}
