// The typed edit under the spin edit: the accessors' text forms both ways, and the spin edit with
// the floating-point number types (decimals, the fraction step, the decimal separator).

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvCustomExtSpinEdit.h"
#include "themes/NuvClass.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

class TTypedEdit : public TNuvCustomMaskEdit {
public:
    using TNuvCustomMaskEdit::TNuvCustomMaskEdit;
};

class TFloatSpin : public TNuvCustomExtSpinEdit {
public:
    using TNuvCustomExtSpinEdit::TNuvCustomExtSpinEdit;
};

class SpinEditTypedText : public ControlsTest {
protected:
    SpinEditTypedText() : Form(MakeForm({0, 0, 300, 200})) { NuvApplication().SetEditMode({emInsert}); }
    template <class T> T& Make() {
        auto& e = MakeComponent<T>(*Form);
        e.SetThemeMode(ttmNone);
        e.SetBounds(10, 10, 150, 21);
        e.SetParent(Form.get());
        Headless.Pump();
        return e;
    }
    // A currency spin edit with the given symbol and place, two decimals, "." and ",".
    TFloatSpin& MakeCurrency(const char* Symbol, int Format) {
        TFloatSpin& s = Make<TFloatSpin>();
        s.SetCurrencyString(Symbol);
        s.SetCurrencyFormat(Format);
        s.SetCurrencyDecimals(2);
        s.SetDecimalDelim('.');
        s.SetThousandDelim(',');
        s.SetNumberType(ntCurrency);
        return s;
    }
    std::unique_ptr<TForm> Form;
};

TEST_F(SpinEditTypedText, AccessorsReadAndWriteTheirTextForms) {
    TTypedEdit& e = Make<TTypedEdit>();
    EXPECT_EQ(e.MaskType(), meMask);
    EXPECT_EQ(e.MinValue(), -1);
    EXPECT_EQ(e.MaxValue(), -1);
    EXPECT_EQ(e.BlankChar(), '_');
    e.SetMaskType(meInteger);
    e.SetSuffix(" pcs");
    e.SetAsInteger(-42);
    EXPECT_EQ(e.Text(), "-42 pcs");
    EXPECT_EQ(e.GetPureText(), "-42");
    EXPECT_EQ(e.AsInteger(), -42);
    EXPECT_EQ(e.AsCardinal(), 0u); // negative: not a cardinal
    e.SetAsInt64(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(e.AsInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(e.AsInteger(), 0); // does not fit 32 bits
    e.SetAsCardinal(4000000000u);
    EXPECT_EQ(e.AsCardinal(), 4000000000u);
    e.SetNumberBase(2);
    e.SetAsInteger(5);
    EXPECT_EQ(e.GetPureText(), "101");
    EXPECT_EQ(e.AsInteger(), 5);
    EXPECT_THROW(e.SetNumberBase(37), std::invalid_argument);

    e.SetMaskType(meFloat);
    e.SetDecimals(2);
    e.SetDecimalDelim(',');
    e.SetThousandDelim('.');
    e.SetAsFloat(1234.5);
    EXPECT_EQ(e.GetPureText(), "1234,50");
    e.SetAsString("1.234,25");
    EXPECT_DOUBLE_EQ(e.AsFloat(), 1234.25);
    e.SetAsString("12,3,4");
    EXPECT_EQ(e.AsFloat(), 0); // two separators: no number

    // Dates count days from 1899-12-30; the time of day is the fraction.
    e.SetMaskType(meDate);
    e.SetAsDate(45000);
    EXPECT_EQ(e.Text(), "2023-03-15"); // the suffix belongs to the number types only
    EXPECT_EQ(e.AsDate(), 45000);
    e.SetAsString("1900-03-01");
    EXPECT_EQ(e.AsDate(), 61);
    e.SetAsString("2023-02-29");
    EXPECT_EQ(e.AsDate(), 0); // no such day
    e.SetMaskType(meTime);
    e.SetAsTime(0.75);
    EXPECT_EQ(e.Text(), "18:00:00");
    EXPECT_DOUBLE_EQ(e.AsTime(), 0.75);
    e.SetMaskType(meDateTime);
    e.SetAsDateTime(2.5);
    EXPECT_EQ(e.Text(), "1900-01-01 12:00:00");
    EXPECT_DOUBLE_EQ(e.AsDateTime(), 2.5);
}

TEST_F(SpinEditTypedText, FloatSpinStepsTheFractionWhereTheCaretStandsInIt) {
    TFloatSpin& s = Make<TFloatSpin>();
    s.SetDecimalDelim('.');
    s.SetNumberType(ntFloat);
    s.SetDecimals(2);
    s.SetMaxValue(10);
    s.SetValue(2.5);
    EXPECT_EQ(s.Text(), "2.50");
    s.SetFocus();
    Headless.Pump();
    s.SetCurrentChar(1);
    Headless.PressKey(VK_UP);
    EXPECT_EQ(s.Text(), "3.50");
    s.SetCurrentChar(4); // after the separator
    Headless.PressKey(VK_UP);
    EXPECT_EQ(s.Text(), "3.60");
    EXPECT_EQ(s.CurrentChar(), 4);
    Headless.PressKey(VK_DOWN);
    Headless.PressKey(VK_DOWN);
    EXPECT_DOUBLE_EQ(s.Value(), 3.4);

    // One separator; digits around it; the maximum as typed.
    s.SelectAll();
    Headless.TypeText("7.2.5x");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "7.25");
    EXPECT_DOUBLE_EQ(s.Value(), 7.25);
    s.SelectAll();
    Headless.TypeText("12");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "10.00");
}

// Decimals and the decimal separator rewrite the text from the value; the value becomes what the
// text shows.
TEST_F(SpinEditTypedText, FloatFormatSettingsRewriteTheTextFromTheValue) {
    TFloatSpin& s = Make<TFloatSpin>();
    s.SetDecimalDelim('.');
    s.SetNumberType(ntFloat);
    s.SetValue(1.5);
    EXPECT_EQ(s.Text(), "1.5");
    s.SetDecimals(0);
    EXPECT_EQ(s.Text(), "2");
    EXPECT_DOUBLE_EQ(s.Value(), 2);
    s.SetDecimals(2);
    EXPECT_EQ(s.Text(), "2.00");
    s.SetDecimalDelim(',');
    EXPECT_EQ(s.Text(), "2,00");
    EXPECT_DOUBLE_EQ(s.Value(), 2);
}

// The mask type, and with it the suffix, follows the number type at run time as after loading.
TEST_F(SpinEditTypedText, TheMaskTypeFollowsTheNumberType) {
    TFloatSpin& s = Make<TFloatSpin>();
    s.SetDecimalDelim('.');
    s.SetSuffix(" kg");
    s.SetNumberType(ntFloat);
    s.SetValue(1.5);
    EXPECT_EQ(s.MaskType(), meFloat);
    EXPECT_EQ(s.Text(), "1.5 kg");
    s.SetCurrencyString("$");
    s.SetCurrencyFormat(0);
    s.SetCurrencyDecimals(2);
    s.SetNumberType(ntCurrency);
    EXPECT_EQ(s.MaskType(), meCurrency);
    EXPECT_EQ(s.Text(), "$1.50");
    s.SetNumberType(ntInteger);
    EXPECT_EQ(s.MaskType(), meInteger);
    EXPECT_EQ(s.Text(), "2 kg");
}

// Currency: 15 significant digits, the currency decimals, grouped thousands and the symbol where
// the format puts it; the value is what the text shows and reads back from it.
TEST_F(SpinEditTypedText, CurrencyShowsTheCurrencyFormatAndReadsBackAsTheValue) {
    TFloatSpin& s = Make<TFloatSpin>();
    s.SetNumberType(ntCurrency);
    s.SetMinValue(-1e17);
    s.SetMaxValue(1e17);
    struct TCase {
        const char* Symbol;
        int Format, Decimals;
        char Decimal, Thousand;
        double Value;
        const char* Text;
        double Shown; // the value the text stands for
    };
    const TCase cases[] = {
        {"$", 0, 2, '.', ',', 1234.5, "$1,234.50", 1234.5},
        {"$", 0, 2, '.', ',', -1234567.891, "-$1,234,567.89", -1234567.89},
        {"$", 0, 2, '.', ',', 0.4, "$0.40", 0.4},
        {"$", 0, 2, '.', ',', -0.004, "$0.00", 0},
        {"$", 0, 2, '.', ',', 98765432109876.54, "$98,765,432,109,876.50", 98765432109876.5}, // 15 digits
        {"$", 0, 0, '.', ',', 999.6, "$1,000", 1000},
        {"EUR", 3, 2, ',', '.', 1234.5, "1.234,50 EUR", 1234.5},
        {"\u20ac", 1, 1, ',', '.', -7.26, "-7,3\u20ac", -7.3},
        {"kr", 2, 4, '.', ' ', 12.3456, "kr 12.3456", 12.3456},
        {"", 2, 2, '.', ',', 5, "5.00", 5},
        {"$", 0, 2, '.', ',', 1e16, "$922,337,203,685,477.00", 922337203685477.0}, // the type's limit
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        s.SetCurrencyString(c.Symbol);
        s.SetCurrencyFormat(c.Format);
        s.SetCurrencyDecimals(c.Decimals);
        s.SetDecimalDelim(c.Decimal);
        s.SetThousandDelim(c.Thousand);
        s.SetValue(c.Value);
        EXPECT_EQ(s.Text(), c.Text);
        EXPECT_DOUBLE_EQ(s.Value(), c.Shown);
        double read = 0;
        EXPECT_EQ(s.ReadCurrency(s.Text(), read), TNuvNumberRead::Ok);
        EXPECT_DOUBLE_EQ(read, s.Value());
        s.SetText(s.Text());
        EXPECT_DOUBLE_EQ(s.Value(), c.Shown) << "the text written back is the same value";
        EXPECT_DOUBLE_EQ(s.AsCurrency(), c.Shown);
    }
    EXPECT_THROW(s.SetCurrencyString("1$"), std::invalid_argument);
    EXPECT_THROW(s.SetCurrencyString("-"), std::invalid_argument);
}

// Typing a currency: the number without the symbol is a value as it is typed, digits never go
// into the symbol, and leaving writes the currency form.
TEST_F(SpinEditTypedText, TypedCurrencyRoundTrips) {
    auto& other = Make<TFloatSpin>();
    TFloatSpin& s = MakeCurrency("$", 0);
    s.SetMinValue(-100000);
    s.SetMaxValue(100000);
    s.SetFocus();
    Headless.Pump();
    s.SelectAll();
    Headless.TypeText("1234.5");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "1234.5");
    EXPECT_DOUBLE_EQ(s.Value(), 1234.5);
    other.SetFocus();
    Headless.Pump();
    EXPECT_EQ(s.Text(), "$1,234.50");
    EXPECT_DOUBLE_EQ(s.Value(), 1234.5);

    s.SetFocus();
    Headless.Pump();
    s.SetSelLength(0);
    s.SetCurrentChar(1);
    Headless.TypeText("7$");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "$1,234.50") << "nothing goes in front of the symbol, and no symbol is typed";
    s.SetCurrentChar(2);
    Headless.TypeText("9");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "$91,234.50");
    EXPECT_DOUBLE_EQ(s.Value(), 91234.5);
    s.SetCurrentChar(1);
    Headless.TypeText("-");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "-$91,234.50");
    EXPECT_DOUBLE_EQ(s.Value(), -91234.5);
    Headless.PressKey(VK_UP);
    Headless.Pump();
    EXPECT_EQ(s.Text(), "-$91,233.50");
    EXPECT_DOUBLE_EQ(s.Value(), -91233.5);

    // A separator in the symbol is no fraction: the whole part steps by the step.
    s.SetCurrencyString("kr.");
    s.SetCurrencyFormat(2);
    s.SetValue(5);
    EXPECT_EQ(s.Text(), "kr. 5.00");
    s.SetCurrentChar(6); // after the 5
    Headless.PressKey(VK_UP);
    Headless.Pump();
    EXPECT_EQ(s.Text(), "kr. 6.00");
    s.SetCurrentChar(8); // in the fraction
    Headless.PressKey(VK_UP);
    Headless.Pump();
    EXPECT_EQ(s.Text(), "kr. 6.10");
}

// Whole numbers between fractional bounds keep inside them; NaN is no bound.
TEST_F(SpinEditTypedText, BoundsOfTheIntegerTypeAndNaN) {
    TFloatSpin& s = Make<TFloatSpin>();
    s.SetMinValue(0.5);
    s.SetMaxValue(9.5);
    s.SetValue(0);
    EXPECT_EQ(s.Text(), "1");
    EXPECT_DOUBLE_EQ(s.Value(), 1);
    s.SetValue(20);
    EXPECT_EQ(s.Text(), "9");
    EXPECT_DOUBLE_EQ(s.Value(), 9);
    // Bounds beyond what the type holds.
    s.SetMinValue(-1e20);
    s.SetMaxValue(-1e19);
    EXPECT_DOUBLE_EQ(s.Value(), std::numeric_limits<int>::min());
    EXPECT_EQ(s.Text(), std::to_string(std::numeric_limits<int>::min()));
    s.SetMaxValue(100);
    s.SetMinValue(0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(s.SetMinValue(nan), std::invalid_argument);
    EXPECT_THROW(s.SetMaxValue(nan), std::invalid_argument);
    EXPECT_DOUBLE_EQ(s.MinValue(), 0);
    EXPECT_DOUBLE_EQ(s.MaxValue(), 100);
    s.SetValue(-7);
    EXPECT_EQ(s.Text(), "0");
}

} // namespace

namespace {

// A symbol that holds the decimal separator ("Fr.") does not keep the number from taking one.
TEST_F(SpinEditTypedText, TheSeparatorInTheSymbolLeavesTheNumberItsOwn) {
    TFloatSpin& s = MakeCurrency("Fr.", 2);
    s.SetValue(5);
    ASSERT_EQ(s.Text(), "Fr. 5.00");
    s.SetFocus();
    Headless.Pump();
    s.SetSelStart(6);
    s.SetSelLength(3); // ".00"
    Headless.PressKey(VK_DELETE);
    Headless.Pump();
    ASSERT_EQ(s.Text(), "Fr. 5");
    s.SetCurrentChar(6);
    Headless.TypeText(".25");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "Fr. 5.25");
    EXPECT_DOUBLE_EQ(s.Value(), 5.25);
    s.SetCurrentChar(9);
    Headless.TypeText(".");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "Fr. 5.25") << "one separator in the number";
    s.SetMinValue(-100);
    s.SetCurrentChar(1);
    Headless.TypeText("-");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "-Fr. 5.25") << "the sign goes in front of the symbol and its space";
    EXPECT_DOUBLE_EQ(s.Value(), -5.25);
    // A suffix with the separator alike.
    s.SetNumberType(ntFloat);
    s.SetDecimals(2);
    s.SetSuffix(" m.");
    s.SetValue(5);
    ASSERT_EQ(s.Text(), "5.00 m.");
    s.SetSelStart(2);
    s.SetSelLength(3);
    Headless.PressKey(VK_DELETE);
    Headless.Pump();
    ASSERT_EQ(s.Text(), "5 m.");
    s.SetCurrentChar(2);
    Headless.TypeText(".5");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "5.5 m.");
}

// Bounds finer than the currency's decimals: the value stays one the text shows, inside them.
TEST_F(SpinEditTypedText, CurrencyBoundsFinerThanItsDecimals) {
    TFloatSpin& s = MakeCurrency("$", 0);
    s.SetMinValue(-2.005);
    s.SetMaxValue(9.999);
    struct TCase {
        double Value;
        const char* Text;
        double Shown;
    };
    const TCase cases[] = {{20, "$9.99", 9.99}, {9.994, "$9.99", 9.99}, {-5, "-$2.00", -2}, {0.29, "$0.29", 0.29}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        s.SetValue(c.Value);
        EXPECT_EQ(s.Text(), c.Text);
        EXPECT_DOUBLE_EQ(s.Value(), c.Shown);
        double read = 0;
        ASSERT_EQ(s.ReadCurrency(s.Text(), read), TNuvNumberRead::Ok);
        EXPECT_DOUBLE_EQ(read, s.Value());
    }
    // The largest amounts show no decimals of their own: the bound comes in by a whole unit.
    s.SetMaxValue(922337203685476.9);
    s.SetValue(1e15);
    EXPECT_EQ(s.Text(), "$922,337,203,685,476.00");
    // The float types alike, with their own decimals.
    s.SetNumberType(ntFloat);
    s.SetDecimals(2);
    s.SetMaxValue(9.999);
    s.SetValue(20);
    EXPECT_EQ(s.Text(), "9.99");
    EXPECT_DOUBLE_EQ(s.Value(), 9.99);
}

// In overwrite mode a digit typed at the end of the number goes in front of what follows it,
// the currency symbol as much as the suffix.
TEST_F(SpinEditTypedText, OverwriteAtTheNumbersEndKeepsTheSymbolAndTheSuffix) {
    TFloatSpin& s = Make<TFloatSpin>();
    s.SetDecimalDelim('.');
    s.SetThousandDelim(',');
    s.SetMaxValue(1000000);
    s.SetFocus();
    Headless.Pump();
    NuvApplication().SetEditMode({});
    s.SetSuffix(" kg");
    s.SetValue(5);
    ASSERT_EQ(s.Text(), "5 kg");
    s.SetCurrentChar(2);
    Headless.TypeText("7");
    Headless.Pump();
    EXPECT_EQ(s.Text(), "57 kg");
    s.SetCurrencyString("$");
    s.SetCurrencyDecimals(2);
    for (int format : {1, 3}) {
        SCOPED_TRACE(format);
        s.SetCurrencyFormat(format);
        s.SetNumberType(ntCurrency);
        s.SetValue(5);
        const std::string symbol = format == 1 ? "$" : " $";
        ASSERT_EQ(s.Text(), "5.00" + symbol);
        s.SetCurrentChar(5);
        Headless.TypeText("7");
        Headless.Pump();
        EXPECT_EQ(s.Text(), "5.007" + symbol);
        s.SetNumberType(ntInteger);
    }
    NuvApplication().SetEditMode({emInsert});
}

} // namespace
