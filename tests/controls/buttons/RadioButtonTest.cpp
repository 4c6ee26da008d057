// The radio button: exclusivity among the radio buttons of one parent, checking by focus, by
// mouse and by keyboard with the one click each raises, the themed detail and the classic glyph.

#include "controls/ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/buttons/NuvRadioButton.h"
#include "themes/NuvThemes.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Fixture for the radio button tests: each test gets a fresh 400 x 240 form, and every radio made
// through Make appends "<name>.click" to Log, so a test can compare both which radios clicked and
// in what order.
class RadioButtonTest : public ControlsTest {
protected:
    // The form owns the radio, while the parent given here may be a panel, so radios under
    // different parents still share one owner. The caption defaults to "Radio". Pump runs the
    // headless backend's pending work before the test touches the control.
    TNuvRadioButton& Make(TWinControl& parent, TRect bounds, const std::string& name,
                          const std::string& caption = "Radio") {
        auto& radio = MakeComponent<TNuvRadioButton>(*Form);
        radio.SetName(name);
        radio.SetBoundsRect(bounds);
        radio.SetCaption(caption);
        radio.SetParent(&parent);
        // The name is captured by value because the parameter is a reference that no longer exists
        // once Make returns.
        radio.OnClick = [this, name](TObject*) { Log.push_back(name + ".click"); };
        Headless.Pump();
        return radio;
    }

    // Built as a member initializer, so the form exists before any test body runs.
    std::unique_ptr<TForm> Form = MakeForm({0, 0, 400, 240});
    std::vector<std::string> Log;
};

// The two panels are two parents. Checking within one parent must leave the other parent's radios
// as they are, and only the radio being checked raises a click.
TEST_F(RadioButtonTest, CheckingOneUnchecksItsSiblingsOnlyAndRedrawsThem) {
    auto& left = MakeComponent<TNuvSimplePanel>(*Form);
    left.SetBoundsRect({0, 0, 190, 200});
    left.SetParent(Form.get());
    auto& right = MakeComponent<TNuvSimplePanel>(*Form);
    right.SetBoundsRect({200, 0, 390, 200});
    right.SetParent(Form.get());
    // The radios are 150 x 20 and stacked 30 pixels apart, at y = 10, 40 and 70 inside their
    // panel.
    TNuvRadioButton* a[3];
    TNuvRadioButton* b[2];
    for (int i = 0; i < 3; ++i)
        a[i] = &Make(left, TRect::FromSize(10, 10 + 30 * i, 150, 20), "A" + std::to_string(i));
    for (int i = 0; i < 2; ++i)
        b[i] = &Make(right, TRect::FromSize(10, 10 + 30 * i, 150, 20), "B" + std::to_string(i));
    // Group A is unthemed, so its classic glyph is drawn in window and window-text colours, which
    // the pixel checks at the end of this test rely on.
    for (TNuvRadioButton* r : a)
        r->SetThemeMode(ttmNone);
    // The radios are checked by code in this order. A0 is unchecked when A1 is checked, and the
    // Log below shows that this raises no click for A0.
    b[1]->SetChecked(true);
    a[0]->SetChecked(true);
    a[1]->SetChecked(true);
    Headless.Pump();
    EXPECT_FALSE(a[0]->Checked());
    EXPECT_TRUE(a[1]->Checked());
    EXPECT_FALSE(a[2]->Checked());
    EXPECT_TRUE(b[1]->Checked()) << "another parent's radio buttons are not touched";
    EXPECT_EQ(Log, (std::vector<std::string>{"B1.click", "A0.click", "A1.click"}));

    // The glyph of the one unchecked is redrawn at once, without waiting for a paint: its
    // centre shows the face, not the dot.
    const TRect g = a[0]->ItemPositions().Glyph;
    // This is the glyph's centre in client coordinates; a 13-pixel glyph at left L, for example,
    // gives L + 6. A0 and A1 have the same size and caption, so the same point lies on both
    // glyphs.
    const TPoint centre{g.Left + g.Width() / 2, g.Top + g.Height() / 2};
    // A1 is unchecked first so that checking A0 afterwards has a sibling to redraw.
    a[1]->SetChecked(false);
    a[0]->SetChecked(true);
    EXPECT_EQ(PixelAt(*a[0], centre), ColorToRGB(clWindowText));
    EXPECT_EQ(PixelAt(*a[1], centre), ColorToRGB(clWindow));
}

// Focusing a radio checks it, and Tab moves both the focus and the check to the next tab stop.
TEST_F(RadioButtonTest, TabbingIntoAnUncheckedRadioChecksItAndClicks) {
    TNuvRadioButton& first = Make(*Form, {10, 10, 150, 30}, "First");
    TNuvRadioButton& second = Make(*Form, {10, 50, 150, 70}, "Second");
    first.SetTabStop(true);
    second.SetTabStop(true);
    first.SetFocus();
    EXPECT_TRUE(first.Checked());
    // This discards whatever focusing First logged, so only the click raised by the Tab is
    // compared.
    Log.clear();
    Headless.PressKey(VK_TAB);
    ASSERT_TRUE(second.Focused());
    EXPECT_TRUE(second.Checked());
    EXPECT_FALSE(first.Checked());
    EXPECT_EQ(Log, std::vector<std::string>{"Second.click"});
}

// Other is checked by code and the Log is cleared, so the press on Radio is the only thing that
// produces entries. The check happens on press, as the focus arrives; the click waits for the
// release.
TEST_F(RadioButtonTest, ClickingAnUnfocusedRadioClicksOnceAtMouseUp) {
    TNuvRadioButton& other = Make(*Form, {10, 50, 150, 70}, "Other");
    TNuvRadioButton& radio = Make(*Form, {10, 10, 150, 30}, "Radio");
    other.SetChecked(true);
    Log.clear();
    const TPoint at = radio.ClientToScreen({5, 5});
    Headless.MouseDown(at);
    EXPECT_TRUE(radio.Focused());
    EXPECT_TRUE(radio.Checked()) << "checked as the focus arrives";
    EXPECT_FALSE(other.Checked());
    EXPECT_TRUE(Log.empty()) << "no click before the release";
    Headless.MouseUp(at);
    EXPECT_EQ(Log, std::vector<std::string>{"Radio.click"});

    // Clicking it again (not as a double click), focused and checked, clicks once more and
    // keeps it checked.
    Log.clear();
    // This moves the clock two seconds on, so the next press is a separate click and not the
    // second half of a double click.
    Headless.AdvanceTime(2000);
    Headless.Click(at);
    EXPECT_TRUE(radio.Checked());
    EXPECT_EQ(Log, std::vector<std::string>{"Radio.click"});
}

// A read-only radio still takes the focus and still raises OnClick, but neither the click nor
// Space checks it.
TEST_F(RadioButtonTest, ReadOnlyRadioIsNotCheckedByFocusClickOrKey) {
    TNuvRadioButton& radio = Make(*Form, {10, 10, 150, 30}, "Radio");
    radio.SetReadOnly(true);
    Headless.Click(radio, TPoint{5, 5});
    EXPECT_TRUE(radio.Focused());
    EXPECT_FALSE(radio.Checked());
    EXPECT_EQ(Log, std::vector<std::string>{"Radio.click"});
    Headless.PressKey(VK_SPACE);
    EXPECT_FALSE(radio.Checked());
}

// The caption "&Blue" makes Alt+B its accelerator. Other is focused first, which checks Other, and
// the Log is cleared so only the accelerator's effect is seen.
TEST_F(RadioButtonTest, AcceleratorMovesTheFocusWhichChecks) {
    TNuvRadioButton& other = Make(*Form, {10, 50, 150, 70}, "Other");
    TNuvRadioButton& radio = Make(*Form, {10, 10, 150, 30}, "Blue", "&Blue");
    other.SetFocus();
    Log.clear();
    Headless.PressKey('B', ssAlt);
    EXPECT_TRUE(radio.Focused());
    EXPECT_TRUE(radio.Checked());
    EXPECT_EQ(Log, std::vector<std::string>{"Blue.click"});
}

// Each row sets Flat, Checked, Enabled and the mouse, then compares ThemedDetail and the glyph's
// pixels. A plain radio under the mouse stays Normal, and only the flat one turns Hot. In "plain,
// held" the row starts unchecked yet expects CheckedPressed, because the press focuses and so
// checks it.
TEST_F(RadioButtonTest, ThemedDetailInEachState) {
    enum TMouse { mOutside, mAbove, mHeld };
    struct TCase {
        const char* Name;
        bool Flat;
        bool Checked;
        bool Enabled;
        TMouse Mouse;
        TThemedButton Expected;
    };
    const TCase cases[] = {
        {"plain, idle", false, false, true, mOutside, tbRadioButtonUncheckedNormal},
        {"plain, under the mouse", false, true, true, mAbove, tbRadioButtonCheckedNormal},
        {"plain, held", false, false, true, mHeld, tbRadioButtonCheckedPressed},
        {"plain, disabled", false, true, false, mOutside, tbRadioButtonCheckedDisabled},
        {"flat, hovered", true, true, true, mAbove, tbRadioButtonCheckedHot},
        {"flat, idle", true, false, true, mOutside, tbRadioButtonUncheckedNormal},
        {"flat, disabled", true, false, false, mOutside, tbRadioButtonUncheckedDisabled},
    };
    // The counter gives each case's radio a distinct name (R1, R2, ...). Each radio is deleted at
    // the end of its iteration.
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvRadioButton& radio = Make(*Form, {20, 20, 160, 40}, "R" + std::to_string(++n));
        radio.SetThemeMode(ttmNative);
        radio.SetFlat(c.Flat);
        radio.SetChecked(c.Checked);
        radio.SetEnabled(c.Enabled);
        Headless.Pump();
        // The point (4, 4) is inside the radio, so it is enough to hover or press it.
        const TPoint inside = radio.ClientToScreen({4, 4});
        if (c.Mouse != mOutside) Headless.MouseMove(inside);
        // Held on an unfocused radio: the focus arrives first and checks it.
        if (c.Mouse == mHeld) Headless.MouseDown(inside);
        Headless.Pump();
        // Wrapping the expected value in an optional makes the comparison also require that
        // ThemedDetail has a value.
        EXPECT_EQ(radio.ThemedDetail(), std::optional<TThemedButton>(c.Expected));
        const TRect g = radio.ItemPositions().Glyph;
        ASSERT_FALSE(g.IsEmpty());
        EXPECT_EQ(g.Width(), g.Height()) << "a square of the part's width";
        // The reference is the expected part drawn on a white bitmap of the glyph's size. It must
        // match the glyph rectangle of the snapshot pixel for pixel, and the first mismatch stops
        // the case.
        TBitmap expected(g.Width(), g.Height());
        expected.Fill(clWhite);
        NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), c.Expected, expected.BoundsRect(),
                                       nullptr);
        const TBitmap shown = Snapshot(radio);
        for (int y = 0; y < g.Height(); ++y)
            for (int x = 0; x < g.Width(); ++x)
                ASSERT_EQ(shown.GetPixel(g.Left + x, g.Top + y), expected.GetPixel(x, y))
                    << "at " << x << "," << y;
        // The held button is released and the mouse is moved to (390, 230), outside the radio's
        // 20..160 x 20..40 rectangle, so no hover or press carries into the next case.
        if (c.Mouse == mHeld) Headless.MouseUp(inside);
        Headless.MouseMove({390, 230});
        Headless.Pump();
        delete &radio;
    }
}

// The classic radio picture of a 13-pixel square, from the platform's rules: a disc whose outer
// ring is button shadow above the anti-diagonal and highlight below it, the next ring dark shadow
// and light, the inside white (button face when disabled), and when checked a dot of
// (13 + 1) / 3 = 4 pixels centred at offset (13 - 4) / 2 = 4, black (grey text when disabled).
// The corners outside the disc stay the control's colour (the strip is drawn transparently).
TEST_F(RadioButtonTest, ClassicGlyphPixelsInEveryState) {
    // Slice is the index the radio reports into its four-state classic picture: 0 unchecked, 1
    // unchecked and disabled, 2 checked, 3 checked and disabled.
    struct TCase {
        const char* Name;
        bool Checked;
        bool Enabled;
        int Slice;
    };
    const TCase cases[] = {{"unchecked", false, true, 0},
                           {"unchecked disabled", false, false, 1},
                           {"checked", true, true, 2},
                           {"checked disabled", true, false, 3}};
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvRadioButton& radio = Make(*Form, {20, 20, 160, 40}, "R" + std::to_string(++n));
        radio.SetThemeMode(ttmNone);
        radio.SetChecked(c.Checked);
        radio.SetEnabled(c.Enabled);
        Headless.Pump();
        EXPECT_EQ(radio.GlyphIndex(), c.Slice);
        const TRect g = radio.ItemPositions().Glyph;
        ASSERT_EQ(g.Width(), 13);
        const TBitmap shown = Snapshot(radio);
        // Maps a point given relative to the glyph, from 0 to 12 on each axis, onto the control's
        // snapshot.
        auto at = [&](int x, int y) { return shown.GetPixel(g.Left + x, g.Top + y); };
        const TColor face = ColorToRGB(c.Enabled ? clWindow : clBtnFace);
        const TColor dot = ColorToRGB(c.Enabled ? clWindowText : clGrayText);
        // The rings where the disc meets the square's edges: top and left above the
        // anti-diagonal, bottom and right below it.
        EXPECT_EQ(at(6, 0), ColorToRGB(clBtnShadow));
        EXPECT_EQ(at(0, 6), ColorToRGB(clBtnShadow));
        EXPECT_EQ(at(6, 12), ColorToRGB(clBtnHighlight));
        EXPECT_EQ(at(12, 6), ColorToRGB(clBtnHighlight));
        EXPECT_EQ(at(6, 1), ColorToRGB(cl3DDkShadow));
        EXPECT_EQ(at(6, 11), ColorToRGB(cl3DLight));
        EXPECT_EQ(at(0, 0), ColorToRGB(clWhite)) << "corners show the control";
        EXPECT_EQ(at(12, 12), ColorToRGB(clWhite));
        // Inside: the face around the dot, the dot over pixels 4 .. 7 when checked.
        EXPECT_EQ(at(3, 6), face);
        EXPECT_EQ(at(9, 6), face);
        // Pixels 5..6 lie well inside the 4..7 dot, so they show the dot colour when checked and
        // the face colour when not.
        for (int y = 5; y <= 6; ++y)
            for (int x = 5; x <= 6; ++x)
                EXPECT_EQ(at(x, y), c.Checked ? dot : face) << x << "," << y;
        delete &radio;
    }
}

// Unchecking the focused radio button by code leaves the form without an active control.
TEST_F(RadioButtonTest, UncheckingTheFocusedRadioClearsTheActiveControl) {
    // Focusing the radio checks it and makes it the form's active control. Unchecking it by code
    // takes the active control away, as the asserts show.
    TNuvRadioButton& radio = Make(*Form, {10, 10, 150, 30}, "Radio");
    radio.SetFocus();
    ASSERT_TRUE(radio.Checked());
    ASSERT_EQ(Form->ActiveControl(), &radio);
    radio.SetChecked(false);
    EXPECT_FALSE(radio.Checked());
    EXPECT_EQ(Form->ActiveControl(), nullptr);
}

// Without an image list of its own states, the radio cuts the list's single image into slices 10
// wide: four slices, or eight when Flat. From the table, the plain states use slices 0..3 (checked
// 2, unchecked disabled 1), and an idle flat radio adds 4, so checked gives 6 and unchecked
// disabled gives 5.
TEST_F(RadioButtonTest, ImageListStripIsCutInFourOrEightWithFlat) {
    struct TCase {
        const char* Name;
        bool Flat;
        bool Checked;
        bool Enabled;
        int Expected;
    };
    const TCase cases[] = {
        {"checked", false, true, true, 2},
        {"unchecked disabled", false, false, false, 1},
        {"flat checked, idle", true, true, true, 6},
        {"flat unchecked disabled, idle", true, false, false, 5},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int slices = c.Flat ? 8 : 4;
        // Each slice gets its own colour, differing in the low byte by i * 12; slice 6, for
        // example, ORs in 72.
        auto color = [](int i) { return TColor(0x0032C800 | TColor(i * 12)); };
        // The list holds one image as wide as the whole strip, so the 10-pixel GlyphWidth checked
        // below comes from the radio's slicing and not from the list.
        TCustomImageList list(10 * slices, 10);
        TBitmap strip(10 * slices, 10);
        for (int i = 0; i < slices; ++i)
            strip.Canvas().FillRect(TRect::FromSize(10 * i, 0, 10, 10), color(i));
        list.Add(strip);
        TNuvRadioButton& radio = Make(*Form, {20, 20, 160, 40}, "R" + std::to_string(++n));
        radio.SetThemeMode(ttmNone);
        radio.SetFlat(c.Flat);
        radio.SetChecked(c.Checked);
        radio.SetEnabled(c.Enabled);
        radio.SetImageList(&list);
        Headless.Pump();
        EXPECT_EQ(radio.GlyphWidth(), 10);
        EXPECT_EQ(radio.GlyphIndex(), c.Expected);
        const TRect g = radio.ItemPositions().Glyph;
        // The pixel 5, 5 into the glyph is the middle of a 10 x 10 slice, so it shows which slice
        // was drawn.
        EXPECT_EQ(PixelAt(radio, {g.Left + 5, g.Top + 5}), color(c.Expected));
        // The radio is detached from the list before the list, a local of this iteration, is
        // destroyed.
        radio.SetImageList(nullptr);
        delete &radio;
    }
}

} // namespace
