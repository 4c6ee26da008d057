// The integer spin edit: typing against the bounds, stepping by every input, the arrow pair's
// place and look, auto-select, the value events and undo.

#include "controls/ControlsTestSupport.h"

#include "controls/buttons/NuvSpeedButton.h"
#include "controls/edits/NuvSpinEdit.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/Messages.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

class SpinEditTest : public ControlsTest {
protected:
    SpinEditTest() : Form(MakeForm({0, 0, 400, 200})) {
        NuvApplication().SetEditMode({emInsert});
        Clipboard().Clear();
        Spin = &MakeComponent<TNuvSpinEdit>(*Form);
        Spin->SetName("Spin1");
        Spin->SetThemeMode(ttmNone);
        Spin->SetBounds(10, 10, 120, 21);
        Spin->SetParent(Form.get());
        Other = &MakeComponent<TNuvEdit>(*Form);
        Other->SetBounds(10, 100, 120, 21);
        Other->SetParent(Form.get());
        Headless.Pump();
    }
    ~SpinEditTest() override { NuvApplication().SetEditMode({emInsert}); }

    void Focus() {
        Spin->SetFocus();
        Headless.Pump();
    }
    void Leave() {
        Other->SetFocus();
        Headless.Pump();
    }
    void Key(int vk, TShiftState shift = 0) {
        Headless.PressKey(vk, shift);
        Headless.Pump();
    }
    void Type(std::string_view text) {
        Headless.TypeText(text);
        Headless.Pump();
    }

    std::unique_ptr<TForm> Form;
    TNuvSpinEdit* Spin = nullptr;
    TNuvEdit* Other = nullptr;
};

TEST_F(SpinEditTest, StartsAtZeroWithTheDefaultsOfTheIntegerSpinEdit) {
    EXPECT_EQ(Spin->Text(), "0");
    EXPECT_EQ(Spin->Value(), 0);
    EXPECT_EQ(Spin->MinValue(), 0);
    EXPECT_EQ(Spin->MaxValue(), 100);
    EXPECT_EQ(Spin->LineSize(), 1);
    EXPECT_EQ(Spin->PageSize(), 10);
    EXPECT_TRUE(Spin->AutoSelect());
    EXPECT_TRUE(Spin->AutoSize());
    EXPECT_EQ(Spin->MaskType(), meInteger);
    EXPECT_EQ(Spin->SpinBtn().SpinButtons(), SpinButtonBit(sbUp) | SpinButtonBit(sbDown));
    EXPECT_EQ(Spin->SpinBtn().Cursor(), crArrow);
}

// Focus selects the whole text, so the typed characters replace it.
TEST_F(SpinEditTest, TypingClampsTheUpperBoundAtOnceAndTheLowerWhenTheFocusLeaves) {
    constexpr int Big = std::numeric_limits<int>::max(), Small = std::numeric_limits<int>::min();
    struct TCase {
        const char* What;
        int Min, Max;
        bool ExitOnly, InfiniteMin, InfiniteMax;
        const char* Typed;
        const char* Text; // after typing
        int Value;        // after typing
        const char* TextAfterExit;
        int ValueAfterExit;
    };
    const TCase cases[] = {
        {"above the maximum", 0, 100, false, false, false, "150", "100", 100, "100", 100},
        {"above, checked on exit", 0, 100, true, false, false, "150", "150", 150, "100", 100},
        {"through a digit below the minimum", 10, 100, false, false, false, "15", "15", 15, "15", 15},
        {"below the minimum", 10, 100, false, false, false, "1", "1", 10, "10", 10},
        {"a lone minus sign", -50, 100, false, false, false, "-", "-", 0, "0", 0},
        {"a negative number", -50, 100, false, false, false, "-7", "-7", -7, "-7", -7},
        {"below a negative minimum", -50, 100, false, false, false, "-70", "-70", -50, "-50", -50},
        {"overflow without a bound", 0, 100, false, false, true, "99999999999", "2147483647", Big, "2147483647",
         Big},
        {"negative overflow", 0, 100, false, true, false, "-99999999999", "-2147483648", Small, "-2147483648",
         Small},
        {"leading zeros", 0, 100, false, false, false, "007", "007", 7, "7", 7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Spin->SetCheckOnExitOnly(false);
        Spin->SetInfiniteMin(c.InfiniteMin);
        Spin->SetInfiniteMax(c.InfiniteMax);
        Spin->SetMinValue(c.Min);
        Spin->SetMaxValue(c.Max);
        Spin->SetValue(c.Min > 0 ? c.Min : 0);
        Spin->SetCheckOnExitOnly(c.ExitOnly);
        Leave();
        Focus();
        Type(c.Typed);
        EXPECT_EQ(Spin->Text(), c.Text);
        EXPECT_EQ(Spin->Value(), c.Value);
        Leave();
        EXPECT_EQ(Spin->Text(), c.TextAfterExit);
        EXPECT_EQ(Spin->Value(), c.ValueAfterExit);
    }
}

// Leaving with a number the bounds do not take shows the value kept, and marks the text that
// replaced the user's: it stays selected, the selection shown, until the edit is entered again.
TEST_F(SpinEditTest, ATextCorrectedOnLeavingShowsTheValueKeptAndStaysSelected) {
    struct TCase {
        const char* What;
        int Min, Max;
        bool ExitOnly;
        const char* Typed;
        const char* TextAfterExit;
        int ValueAfterExit;
        bool Marked;
    };
    const TCase cases[] = {
        {"a negative number, the minimum 0", 0, 100, false, "-15", "0", 0, true},
        {"below a positive minimum", 10, 100, false, "1", "10", 10, true},
        {"above the maximum, checked on exit", 0, 100, true, "150", "100", 100, true},
        {"a lone minus sign: the value stays", -50, 100, false, "-", "7", 7, true},
        {"within the bounds", 0, 100, false, "25", "25", 25, false},
        {"the same value in another form", 0, 100, false, "007", "7", 7, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Spin->SetCheckOnExitOnly(false);
        Spin->SetMinValue(c.Min);
        Spin->SetMaxValue(c.Max);
        Spin->SetValue(7 < c.Min ? c.Min : 7);
        Spin->SetCheckOnExitOnly(c.ExitOnly);
        Leave();
        Focus();
        Type(c.Typed);
        Leave();
        EXPECT_EQ(Spin->Text(), c.TextAfterExit);
        EXPECT_EQ(Spin->Value(), c.ValueAfterExit);
        if (c.Marked) {
            EXPECT_EQ(Spin->SelStart(), 1);
            EXPECT_EQ(Spin->SelLength(), int(std::string(c.TextAfterExit).size()));
            EXPECT_FALSE(Spin->SelectionHidden());
        } else {
            EXPECT_TRUE(Spin->SelectionHidden() || Spin->SelLength() == 0);
        }
        // What the user sees: the highlight behind the corrected text, none behind the others.
        const TBitmap shot = Snapshot(*Spin);
        const TRect t = Spin->TextRect();
        int highlighted = 0;
        for (int y = t.Top; y < t.Bottom; ++y)
            for (int x = t.Left; x < t.Right; ++x)
                highlighted += shot.GetPixel(x, y) == ColorToRGB(clHighlight);
        EXPECT_EQ(highlighted > 0, c.Marked);
        // Entered and left again without a change, the mark is gone.
        Focus();
        Leave();
        EXPECT_TRUE(Spin->SelectionHidden() || Spin->SelLength() == 0);
        EXPECT_EQ(Spin->Text(), c.TextAfterExit);
    }
}

TEST_F(SpinEditTest, TypedCharactersAreDigitsOfTheBaseAndOneLeadingMinus) {
    struct TCase {
        const char* What;
        const char* Start;
        int Caret;
        const char* Typed;
        const char* Text;
    };
    const TCase cases[] = {
        {"minus at position 1", "5", 1, "-", "-5"},
        {"minus elsewhere", "5", 2, "-", "5"},
        {"a second minus", "-5", 1, "-", "-5"},
        {"a digit before the minus", "-5", 1, "3", "-5"},
        {"letters and signs", "5", 2, "a+ .x", "5"},
        {"digits after the minus", "-5", 2, "2", "-25"},
    };
    Spin->SetMinValue(-100);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Focus();
        Spin->SetText(c.Start);
        Spin->SetCurrentChar(c.Caret);
        Type(c.Typed);
        EXPECT_EQ(Spin->Text(), c.Text);
    }

    // Base 16 takes letters up to F, upper-cased.
    Spin->SetNumberBase(16);
    Spin->SetMaxValue(1000);
    Spin->SelectAll();
    Type("fgF");
    EXPECT_EQ(Spin->Text(), "FF");
    EXPECT_EQ(Spin->Value(), 255);
    Spin->SetValue(26);
    EXPECT_EQ(Spin->Text(), "1A");
}

TEST_F(SpinEditTest, MinusOverTheFirstDigitInOverwriteModeGoesInFront) {
    NuvApplication().SetEditMode({});
    Focus();
    Spin->SetValue(5);
    Spin->SetCurrentChar(1);
    Type("-");
    EXPECT_EQ(Spin->Text(), "-5");
    EXPECT_EQ(Spin->Value(), 0); // the minimum
    Spin->SetCurrentChar(2);
    Type("7");
    EXPECT_EQ(Spin->Text(), "-7"); // overwrites the digit
}

TEST_F(SpinEditTest, EveryInputStepsTheValueWithinTheBounds) {
    enum TInput { Up, Down, PgUp, PgDn, WheelUp, WheelDown, ArrowUp, ArrowDown };
    struct TCase {
        int Start;
        TInput Input;
        int Expected;
    };
    const TCase cases[] = {
        {50, Up, 51},         {50, Down, 49},       {95, PgUp, 100},       {5, PgDn, 0},
        {50, PgUp, 60},       {50, PgDn, 40},       {50, WheelUp, 51},     {50, WheelDown, 49},
        {50, ArrowUp, 51},    {50, ArrowDown, 49},  {100, Up, 100},        {100, ArrowUp, 100},
        {0, Down, 0},         {0, ArrowDown, 0},    {0, WheelDown, 0},
    };
    int ups = 0, downs = 0;
    Spin->OnSpinBtnUpClick = [&](TObject*) { ++ups; };
    Spin->OnSpinBtnDownClick = [&](TObject*) { ++downs; };
    Focus();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Start) + " input " + std::to_string(int(c.Input)));
        Spin->SetValue(c.Start);
        Headless.Pump();
        const TRect arrows = Spin->SpinBtn().BoundsRect();
        switch (c.Input) {
        case Up: Key(VK_UP); break;
        case Down: Key(VK_DOWN); break;
        case PgUp: Key(VK_PRIOR); break;
        case PgDn: Key(VK_NEXT); break;
        case WheelUp: Headless.Wheel(*Spin, WHEEL_DELTA); break;
        case WheelDown: Headless.Wheel(*Spin, -WHEEL_DELTA); break;
        case ArrowUp: Headless.Click(*Spin, TPoint{arrows.Left + 3, arrows.Top + 2}); break;
        case ArrowDown: Headless.Click(*Spin, TPoint{arrows.Right - 3, arrows.Bottom - 2}); break;
        }
        Headless.Pump();
        EXPECT_EQ(Spin->Value(), c.Expected);
        EXPECT_EQ(Spin->Text(), std::to_string(c.Expected));
    }
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 2);
}

TEST_F(SpinEditTest, AnArrowClickFocusesTheEditAndKeepsTheCaret) {
    Spin->SetValue(45);
    Leave();
    ASSERT_FALSE(Spin->Focused());
    const TRect arrows = Spin->SpinBtn().BoundsRect();
    Headless.Click(*Spin, TPoint{arrows.Left + 3, arrows.Top + 2});
    EXPECT_TRUE(Spin->Focused());
    EXPECT_EQ(Spin->Value(), 46);
    Spin->SetCurrentChar(2);
    Headless.Click(*Spin, TPoint{arrows.Left + 3, arrows.Top + 2});
    EXPECT_EQ(Spin->Text(), "47");
    EXPECT_EQ(Spin->SelStart(), 2);
    EXPECT_EQ(Spin->CurrentChar(), 2);
}

// Holding an arrow repeats the step: at once, Interval + 200 ms later, then every Interval.
// The pointer leaving the edit returns the hot part to normal.
TEST_F(SpinEditTest, AHeldArrowRepeatsAndLeavingTheEditEndsTheHotLook) {
    Spin->SetValue(10);
    const TRect arrows = Spin->SpinBtn().BoundsRect();
    const TPoint up = Headless.ScreenPoint(*Spin, TPoint{arrows.Left + 3, arrows.Top + 2});
    Headless.MouseMove(up);
    Headless.Pump();
    EXPECT_EQ(Spin->SpinBtn().PartState(sbUp), bpsHot);
    Headless.MouseDown(up);
    EXPECT_EQ(Spin->Value(), 11);
    Headless.AdvanceTime(299);
    EXPECT_EQ(Spin->Value(), 11);
    Headless.AdvanceTime(1);
    EXPECT_EQ(Spin->Value(), 12);
    Headless.AdvanceTime(100);
    EXPECT_EQ(Spin->Value(), 13);
    Headless.MouseUp(up);
    Headless.AdvanceTime(500);
    EXPECT_EQ(Spin->Value(), 13);
    Headless.MouseMove(Headless.ScreenPoint(*Form, TPoint{300, 150}));
    Headless.Pump();
    EXPECT_EQ(Spin->SpinBtn().PartState(sbUp), bpsNormal);
}

TEST_F(SpinEditTest, AutoDisableButtonsDisablesTheArrowAtItsBound) {
    Spin->SetAutoDisableButtons(true);
    Spin->SetValue(100);
    Headless.Pump();
    EXPECT_EQ(Spin->SpinBtn().PartState(sbUp), bpsDisabled);
    EXPECT_NE(Spin->SpinBtn().PartState(sbDown), bpsDisabled);
    Spin->SetValue(0);
    EXPECT_NE(Spin->SpinBtn().PartState(sbUp), bpsDisabled);
    EXPECT_EQ(Spin->SpinBtn().PartState(sbDown), bpsDisabled);
    Spin->SetAutoDisableButtons(false);
    EXPECT_NE(Spin->SpinBtn().PartState(sbDown), bpsDisabled);
    // Disabling the edit disables both.
    Spin->SetEnabled(false);
    EXPECT_FALSE(Spin->SpinBtn().Enabled());
    Spin->SetEnabled(true);
    EXPECT_TRUE(Spin->SpinBtn().Enabled());
}

TEST_F(SpinEditTest, TheSuffixFollowsTheNumberAndIsNotReadAsPartOfIt) {
    Spin->SetSuffix(" kg");
    Spin->SetValue(5);
    EXPECT_EQ(Spin->Text(), "5 kg");
    EXPECT_EQ(Spin->Value(), 5);
    EXPECT_EQ(Spin->GetPureText(), "5");
    Focus();
    Spin->SetCurrentChar(2);
    Type("0");
    EXPECT_EQ(Spin->Text(), "50 kg");
    EXPECT_EQ(Spin->Value(), 50);
    // Nothing is typed into the suffix.
    Spin->SetCurrentChar(4);
    Type("1");
    EXPECT_EQ(Spin->Text(), "50 kg");
    Key(VK_UP);
    EXPECT_EQ(Spin->Text(), "51 kg");
}

TEST_F(SpinEditTest, FocusSelectsTheWholeTextWithAutoSelect) {
    Spin->SetValue(42);
    Focus();
    EXPECT_EQ(Spin->SelStart(), 1);
    EXPECT_EQ(Spin->SelLength(), 2);
    Leave();
    Spin->SetAutoSelect(false);
    Spin->SetCurrentChar(2);
    Focus();
    EXPECT_EQ(Spin->SelLength(), 0);
    EXPECT_EQ(Spin->CurrentChar(), 2);
}

TEST_F(SpinEditTest, ValueEventsCanVetoAndReportTheChange) {
    std::vector<std::pair<int, int>> changes;
    Spin->OnValueChanged = [&](TObject*, double o, double n) { changes.emplace_back(int(o), int(n)); };
    bool allow = true;
    Spin->OnValueChanging = [&](TObject*, double& v, bool& can) {
        can = allow;
        if (v == 33) v = 34;
    };
    Spin->SetValue(10);
    Spin->SetValue(33);
    allow = false;
    Spin->SetValue(60);
    EXPECT_EQ(Spin->Value(), 34);
    EXPECT_EQ(Spin->Text(), "34");
    // A vetoed typed change is written back from the value.
    Focus();
    Type("7");
    EXPECT_EQ(Spin->Text(), "34");
    const std::vector<std::pair<int, int>> expected{{0, 10}, {10, 34}};
    EXPECT_EQ(changes, expected);
}

TEST_F(SpinEditTest, WithTheEditorDisabledOnlyTheStepsChangeTheText) {
    Spin->SetEditorEnabled(false);
    Spin->SetValue(20);
    Focus();
    Type("5");
    Key(VK_BACK);
    Key(VK_DELETE);
    Clipboard().SetAsText("7");
    Key('V', ssCtrl);
    EXPECT_EQ(Spin->Text(), "20");
    Key(VK_UP);
    EXPECT_EQ(Spin->Text(), "21");
}

TEST_F(SpinEditTest, PastedTextThatIsNoNumberKeepsTheValueAndReportsIt) {
    int errors = 0;
    Spin->OnValidationError = [&](TObject*, int) { ++errors; };
    Spin->SetValue(12);
    Focus();
    Clipboard().SetAsText("4x");
    Key('V', ssCtrl);
    EXPECT_EQ(Spin->Text(), "4x");
    EXPECT_EQ(Spin->Value(), 12);
    EXPECT_EQ(errors, 1);
    Leave();
    EXPECT_EQ(Spin->Text(), "12");
    EXPECT_EQ(errors, 2);
}

TEST_F(SpinEditTest, UndoGivesBackEveryTypedStateUpToTheStart) {
    Focus();
    Type("150");
    ASSERT_EQ(Spin->Text(), "100");
    const char* expected[] = {"150", "15", "1", "0"};
    for (const char* text : expected) {
        Key('Z', ssCtrl);
        EXPECT_EQ(Spin->Text(), text);
    }
    EXPECT_FALSE(Spin->CanUndo());
    // Undone text keeps its value within the bounds; the focus loss writes it in place.
    Key('Y', ssCtrl);
    Key('Y', ssCtrl);
    Key('Y', ssCtrl);
    EXPECT_EQ(Spin->Text(), "150");
    EXPECT_EQ(Spin->Value(), 100);
    Leave();
    EXPECT_EQ(Spin->Text(), "100");
}

// The arrow pair takes the right end of the area inside the frame, as wide as that area is
// high unless SpinBtnWidth says otherwise, and the text area ends where it begins.
TEST_F(SpinEditTest, TheArrowPairTakesTheRightEndOfThePaintArea) {
    const TRect inner = Spin->InnerRect();
    const int h = inner.Height();
    EXPECT_EQ(Spin->SpinBtn().BoundsRect(), TRect(inner.Right - h, inner.Top, inner.Right, inner.Bottom));
    EXPECT_EQ(Spin->PaintRect().Right, inner.Right - h);
    EXPECT_EQ(Spin->TextRect().Right, inner.Right - h - 1);
    Spin->SetSpinBtnWidth(12);
    EXPECT_EQ(Spin->SpinBtn().BoundsRect(), TRect(inner.Right - 12, inner.Top, inner.Right, inner.Bottom));
    // A right-aligned custom button stands left of the arrows.
    Spin->CustomButtons().Add();
    Spin->SetBorders();
    const int w = Spin->CustomButtonWidth();
    EXPECT_EQ(Spin->SpinBtn().BoundsRect().Left, inner.Right - 12);
    EXPECT_EQ(Spin->CustomButtons().Items(0).Button().BoundsRect().Right, inner.Right - 12);
    EXPECT_EQ(Spin->PaintRect().Right, inner.Right - 12 - w);
}

// Unthemed, with the diagonal split off: each half is a soft raised face in clBtnFace with a
// black arrow of k = min(16, half's height) / 3 rows (at most 3) centred in it; the top-right
// corner is the dark outer edge.
TEST_F(SpinEditTest, UnthemedArrowPairPixels) {
    Spin->SetSpinBtnDiag(false);
    Spin->SetSpinBtnWidth(16);
    Headless.Pump();
    const TRect r = Spin->SpinBtn().BoundsRect();
    const int h = r.Height(), half = h / 2;
    ASSERT_GE(half, 3);
    const int kUp = std::clamp(std::min(16, half) / 3, 1, 3), kDown = std::clamp(std::min(16, h - half) / 3, 1, 3);
    // Rows of the up arrow start at its tip, those of the down arrow at its widest row; the
    // centre column is (16 - 1) / 2 = 7.
    const int upTop = (half - kUp) / 2, downTop = half + (h - half - kDown) / 2;
    const TColor face = ColorToRGB(clBtnFace), dark = ColorToRGB(cl3DDkShadow), hilite = ColorToRGB(clBtnHighlight);
    struct TProbe {
        TPoint P;
        TColor Expected;
    };
    const TProbe probes[] = {
        {{0, 0}, hilite},
        {{15, 0}, dark},
        {{7, upTop}, clBlack},
        {{6, upTop}, face},
        {{7 - (kUp - 1), upTop + kUp - 1}, clBlack},
        {{7 + (kUp - 1), upTop + kUp - 1}, clBlack},
        {{7 - kUp, upTop + kUp - 1}, face},
        {{0, half}, hilite},
        {{7 - (kDown - 1), downTop}, clBlack},
        {{7 + kDown, downTop}, face},
        {{7, downTop + kDown - 1}, clBlack},
        {{15, h - 1}, dark},
    };
    for (const TProbe& p : probes)
        EXPECT_EQ(PixelAt(*Spin, TPoint{r.Left + p.P.X, r.Top + p.P.Y}), p.Expected) << p.P.X << "," << p.P.Y;
    // The text area ends left of the arrows: the edit's own background right before them.
    EXPECT_EQ(PixelAt(*Spin, TPoint{r.Left - 1, r.Top + half}), ColorToRGB(clWindow));
}

// Themed, the halves are the theme's spin details, in the edit's theme mode.
TEST_F(SpinEditTest, ThemedArrowPairIsTheSpinDetailsOfTheTheme) {
    Spin->SetThemeMode(ttmNative);
    Headless.Pump();
    const TRect r = Spin->SpinBtn().BoundsRect();
    const int half = r.Height() / 2;
    TBitmap up(r.Width(), half), down(r.Width(), r.Height() - half);
    // What a detail leaves unpainted shows the edit's colour.
    up.Canvas().FillRect(up.BoundsRect(), Spin->Color());
    down.Canvas().FillRect(down.BoundsRect(), Spin->Color());
    NuvThemeServices().DrawElement(ttmNative, &up.Canvas(), tsUpNormal, up.BoundsRect(), nullptr);
    NuvThemeServices().DrawElement(ttmNative, &down.Canvas(), tsDownNormal, down.BoundsRect(), nullptr);
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) {
            const TColor expected = y < half ? up.GetPixel(x, y) : down.GetPixel(x, y - half);
            ASSERT_EQ(PixelAt(*Spin, TPoint{r.Left + x, r.Top + y}), expected) << x << "," << y;
        }
}

// Whatever shapes the text (the base here) rewrites it from the value, so the text goes on
// reading as the value.
TEST_F(SpinEditTest, ANewNumberBaseRewritesTheTextFromTheValue) {
    Spin->SetMaxValue(1000);
    Spin->SetMinValue(-1000);
    Spin->SetValue(255);
    Spin->SetNumberBase(16);
    EXPECT_EQ(Spin->Text(), "FF");
    EXPECT_EQ(Spin->Value(), 255);
    Spin->SetValue(-26);
    EXPECT_EQ(Spin->Text(), "-1A");
    Spin->SetNumberBase(2);
    EXPECT_EQ(Spin->Text(), "-11010");
    Leave();
    EXPECT_EQ(Spin->Value(), -26);
}

// A text the program puts in place that holds no number gives way to the value's text.
TEST_F(SpinEditTest, AProgramTextWithoutANumberGivesWayToTheValue) {
    int errors = 0;
    Spin->OnValidationError = [&](TObject*, int) { ++errors; };
    Spin->SetSuffix(" kg");
    Spin->SetValue(5);
    for (const char* text : {"", "-", "abc", " kg"}) {
        Spin->SetText(text);
        EXPECT_EQ(Spin->Text(), "5 kg") << text;
        EXPECT_EQ(Spin->Value(), 5) << text;
    }
    EXPECT_EQ(errors, 1);
    Spin->SetText("7");
    EXPECT_EQ(Spin->Text(), "7 kg");
}

// The arrow pair never grows past the edit, however wide it is asked to be.
TEST_F(SpinEditTest, AHugeArrowWidthStaysWithinTheEdit) {
    const TRect inner = Spin->InnerRect();
    for (int width : {1 << 30, std::numeric_limits<int>::max()}) {
        Spin->SetSpinBtnWidth(width);
        Headless.Pump();
        const TRect r = Spin->SpinBtn().BoundsRect();
        EXPECT_EQ(r.Right, inner.Right) << width;
        EXPECT_GE(r.Left, inner.Left) << width;
        EXPECT_EQ(Spin->PaintRect().Right, r.Left) << width;
    }
    (void)Snapshot(*Spin);
}

// A wheel turned many notches at once steps notch by notch up to the bound and no further.
TEST_F(SpinEditTest, AWheelOfManyNotchesStopsAtTheBound) {
    int asked = 0, changed = 0;
    Spin->OnValueChanging = [&](TObject*, double&, bool&) { ++asked; };
    Spin->OnValueChanged = [&](TObject*, double, double) { ++changed; };
    Spin->SetValue(95);
    asked = changed = 0;
    Headless.Wheel(*Spin, 50 * WHEEL_DELTA);
    Headless.Pump();
    EXPECT_EQ(Spin->Value(), 100);
    EXPECT_EQ(changed, 5);
    EXPECT_EQ(asked, 6); // the five steps and the one refused at the bound
    Headless.Wheel(*Spin, -3 * WHEEL_DELTA);
    Headless.Pump();
    EXPECT_EQ(Spin->Value(), 97);
}

// Each notch is offered to OnMouseWheelUp or OnMouseWheelDown before it steps; a handled notch
// does not step.
TEST_F(SpinEditTest, WheelEventsComeBeforeEachStepAndCanKeepItFromHappening) {
    Spin->SetValue(50);
    std::vector<int> upSeen, downSeen;
    int handleUpNotch = -1; // the notch (counted from 0) the handler takes for itself
    Spin->OnMouseWheelUp = [&](TObject* sender, TShiftState, TPoint, bool& handled) {
        EXPECT_EQ(sender, Spin);
        handled = int(upSeen.size()) == handleUpNotch;
        upSeen.push_back(Spin->Value());
    };
    Spin->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) {
        downSeen.push_back(Spin->Value());
        handled = true;
    };
    struct TCase {
        int Notches;
        int HandledNotch;
        std::vector<int> UpSeen, DownSeen;
        int Value;
    };
    const TCase cases[] = {
        {3, -1, {50, 51, 52}, {}, 53}, // each handler sees the value before its step
        {3, 1, {53, 54, 54}, {}, 55},  // the second notch is taken by the handler
        {-2, -1, {}, {55, 55}, 55},    // every notch down is taken
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Notches);
        upSeen.clear();
        downSeen.clear();
        handleUpNotch = c.HandledNotch;
        Headless.Wheel(*Spin, c.Notches * WHEEL_DELTA);
        Headless.Pump();
        EXPECT_EQ(upSeen, c.UpSeen);
        EXPECT_EQ(downSeen, c.DownSeen);
        EXPECT_EQ(Spin->Value(), c.Value);
    }
    // OnMouseWheel comes first: handled there, no notch reaches the up and down events.
    upSeen.clear();
    Spin->OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; };
    Headless.Wheel(*Spin, WHEEL_DELTA);
    Headless.Pump();
    EXPECT_TRUE(upSeen.empty());
    EXPECT_EQ(Spin->Value(), 55);
}

// A wheel handler may move the value itself, or free the edit part-way through a turn.
TEST_F(SpinEditTest, AWheelHandlerThatMovesTheValueOrFreesTheEdit) {
    Spin->SetValue(50);
    int seen = 0;
    Spin->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) {
        ++seen;
        Spin->SetValue(Spin->Value() + 10); // and the notch still steps
    };
    Headless.Wheel(*Spin, 2 * WHEEL_DELTA);
    Headless.Pump();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(Spin->Value(), 72);
    const int count = Form->ComponentCount();
    Spin->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) {
        ++seen;
        handled = false;
        Spin->Free();
    };
    Headless.Wheel(*Spin, -3 * WHEEL_DELTA);
    Headless.Pump();
    EXPECT_EQ(seen, 3) << "the turn ends with the edit";
    EXPECT_EQ(Form->ComponentCount(), count - 1);
    Spin = nullptr;
}

// Turning the focus-loss-only check off applies the bounds at once, as a bound change does.
TEST_F(SpinEditTest, EndingTheCheckOnExitOnlyClampsTheValue) {
    Spin->SetCheckOnExitOnly(true);
    Spin->SetValue(150);
    EXPECT_EQ(Spin->Value(), 150);
    Spin->SetCheckOnExitOnly(false);
    EXPECT_EQ(Spin->Value(), 100);
    EXPECT_EQ(Spin->Text(), "100");
}

// Typing over a selection replaces the number in it and leaves the suffix standing.
TEST_F(SpinEditTest, TypingOverASelectionKeepsTheSuffix) {
    Spin->SetMaxValue(1000);
    Spin->SetSuffix(" kg");
    Spin->SetValue(5);
    Focus(); // selects "5 kg" whole
    Type("7");
    EXPECT_EQ(Spin->Text(), "7 kg");
    Type("3");
    EXPECT_EQ(Spin->Text(), "73 kg");
    EXPECT_EQ(Spin->Value(), 73);
    struct TCase {
        int Start, Length;
        const char* Typed;
        const char* Text;
    };
    const TCase cases[] = {
        {4, 2, "1", "73 kg"},  // inside the suffix: refused
        {3, 3, "4", "734 kg"}, // the suffix whole: the digit goes after the number
        {2, 3, "9", "79 kg"},  // from the number into the suffix
    };
    for (const TCase& c : cases) {
        Spin->SetCurrentChar(Spin->TextModel().Length() + 1);
        Spin->SetSelStart(c.Start);
        Spin->SetSelLength(c.Length);
        Type(c.Typed);
        EXPECT_EQ(Spin->Text(), c.Text) << c.Start << "," << c.Length;
    }
    EXPECT_EQ(Spin->Value(), 79);
}

} // namespace
