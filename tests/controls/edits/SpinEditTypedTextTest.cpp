// The typed edit under the spin edit: the accessors' text forms both ways, and the spin edit with
// the floating-point number types (decimals, the fraction step, the decimal separator).

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvCustomExtSpinEdit.h"
#include "themes/NuvClass.h"

#include <cstdint>
#include <limits>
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

} // namespace
