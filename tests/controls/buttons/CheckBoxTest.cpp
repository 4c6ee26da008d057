// The check box: its three-state value and how the user changes it, the themed detail it shows in
// each state, the classic glyph pixels, focus rectangles and auto-size.

#include "controls/ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/buttons/NuvCheckBox.h"
#include "controls/buttons/NuvRadioButton.h"
#include "platform/script/ScriptRunner.h"
#include "support/PixelPicture.h"
#include "themes/NuvThemes.h"

#include <optional>
#include <string>
#include <vector>

namespace {

class CheckBoxTest : public ControlsTest {
protected:
    // A check box on a fresh form, with its events logged.
    TNuvCheckBox& Make(TWinControl& parent, TRect bounds = {20, 20, 140, 40},
                       const std::string& caption = "Check") {
        auto& box = MakeComponent<TNuvCheckBox>(*Form);
        box.SetName("Check" + std::to_string(++Made));
        box.SetBoundsRect(bounds);
        box.SetCaption(caption);
        box.SetParent(&parent);
        box.OnChange = [this, &box](TObject*) {
            Log.push_back("change:" + std::string(TNuvEnumNames<TCheckBoxState>::Items[box.State()]));
        };
        box.OnClick = [this](TObject*) { Log.push_back("click"); };
        Headless.Pump();
        return box;
    }

    std::unique_ptr<TForm> Form = MakeForm({0, 0, 320, 200});
    std::vector<std::string> Log;
    int Made = 0;
};

TEST_F(CheckBoxTest, ClicksCycleTheStatesRaisingChangeThenClick) {
    struct TCase {
        const char* Name;
        bool AllowGrayed;
        std::vector<TCheckBoxState> States; // after each click
    };
    const TCase cases[] = {
        {"two states", false, {cbChecked, cbUnchecked, cbChecked}},
        {"three states", true, {cbGrayed, cbChecked, cbUnchecked}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        TNuvCheckBox& box = Make(*Form);
        box.SetAllowGrayed(c.AllowGrayed);
        std::vector<std::string> expected;
        for (TCheckBoxState s : c.States) {
            Headless.Click(box, TPoint{5, 5});
            EXPECT_EQ(box.State(), s);
            EXPECT_EQ(box.Checked(), s == cbChecked);
            expected.push_back("change:" + std::string(TNuvEnumNames<TCheckBoxState>::Items[s]));
            expected.push_back("click");
        }
        EXPECT_EQ(Log, expected);
        delete &box;
    }
}

TEST_F(CheckBoxTest, ReadOnlyClickRaisesOnlyOnClickAndSpaceDoesNothing) {
    TNuvCheckBox& box = Make(*Form);
    box.SetReadOnly(true);
    Headless.Click(box, TPoint{5, 5});
    EXPECT_EQ(box.State(), cbUnchecked);
    EXPECT_EQ(Log, std::vector<std::string>{"click"});
    ASSERT_TRUE(box.Focused());
    Log.clear();
    Headless.PressKey(VK_SPACE);
    EXPECT_EQ(box.State(), cbUnchecked);
    EXPECT_TRUE(Log.empty());
}

TEST_F(CheckBoxTest, SpaceTogglesWithoutClickAndCodeChangesRaiseOnChangeOnce) {
    TNuvCheckBox& box = Make(*Form);
    box.SetAllowGrayed(true);
    box.SetFocus();
    Headless.PressKey(VK_SPACE);
    EXPECT_EQ(box.State(), cbGrayed);
    EXPECT_EQ(Log, std::vector<std::string>{"change:cbGrayed"});

    Log.clear();
    box.SetState(cbGrayed); // unchanged: nothing
    box.SetChecked(false);  // grayed reads unchecked: nothing
    EXPECT_TRUE(Log.empty());
    box.SetChecked(true);
    box.SetState(cbUnchecked);
    EXPECT_EQ(Log, (std::vector<std::string>{"change:cbChecked", "change:cbUnchecked"}));
}

// The parent hears of user changes through the toolkit's "changed" notification.
TEST_F(CheckBoxTest, ClicksAndCheckedChangesNotifyTheParent) {
    auto& panel = MakeComponent<TCounting<TNuvSimplePanel>>(*Form);
    panel.SetBoundsRect({0, 0, 300, 150});
    panel.SetParent(Form.get());
    int changed = 0;
    auto& box = Make(panel);
    panel.WindowProc = [&, old = panel.WindowProc](TMessage& m) {
        if (m.Msg == CM_CHANGED && m.LParam == LPARAM(&box)) ++changed;
        old(m);
    };
    Headless.Click(box, TPoint{5, 5});
    EXPECT_EQ(changed, 1);
    box.SetChecked(false);
    EXPECT_EQ(changed, 2);
    box.SetState(cbGrayed); // State alone does not
    EXPECT_EQ(changed, 2);
}

TEST_F(CheckBoxTest, AcceleratorFocusesAndToggles) {
    TNuvCheckBox& other = Make(*Form, {20, 60, 140, 80}, "Other");
    TNuvCheckBox& box = Make(*Form, {20, 20, 140, 40}, "&Apply");
    other.SetFocus();
    Log.clear();
    Headless.PressKey('A', ssAlt);
    EXPECT_TRUE(box.Focused());
    EXPECT_EQ(box.State(), cbChecked);
    EXPECT_EQ(Log, std::vector<std::string>{"change:cbChecked"});
    box.SetReadOnly(true);
    Headless.PressKey('A', ssAlt);
    EXPECT_EQ(box.State(), cbChecked);
}

// Compares the glyph as painted with what the theme services paint for the detail.
void ExpectGlyphShows(CheckBoxTest& test, const TNuvButtonControl& box, TThemedButton detail, TColor back,
                      TBitmap shown) {
    const TRect g = box.ItemPositions().Glyph;
    ASSERT_FALSE(g.IsEmpty());
    TBitmap expected(g.Width(), g.Height());
    expected.Fill(back);
    NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), detail, expected.BoundsRect(), nullptr);
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x)
            ASSERT_EQ(shown.GetPixel(g.Left + x, g.Top + y), expected.GetPixel(x, y))
                << "at " << x << "," << y;
    (void)test;
}

TEST_F(CheckBoxTest, ThemedDetailInEachState) {
    enum TMouse { mOutside, mAbove, mHeld };
    struct TCase {
        const char* Name;
        bool Flat;
        TCheckBoxState State;
        bool Enabled;
        TMouse Mouse;
        TThemedButton Expected;
    };
    const TCase cases[] = {
        {"plain, idle", false, cbUnchecked, true, mOutside, tbCheckBoxUncheckedNormal},
        {"plain, under the mouse", false, cbUnchecked, true, mAbove, tbCheckBoxUncheckedNormal},
        {"plain, held", false, cbUnchecked, true, mHeld, tbCheckBoxUncheckedPressed},
        {"plain checked, held", false, cbChecked, true, mHeld, tbCheckBoxCheckedPressed},
        {"plain mixed", false, cbGrayed, true, mOutside, tbCheckBoxMixedNormal},
        {"plain checked, disabled", false, cbChecked, false, mOutside, tbCheckBoxCheckedDisabled},
        {"flat checked, hovered", true, cbChecked, true, mAbove, tbCheckBoxCheckedHot},
        {"flat checked, idle", true, cbChecked, true, mOutside, tbCheckBoxCheckedNormal},
        {"flat mixed, hovered", true, cbGrayed, true, mAbove, tbCheckBoxMixedHot},
        {"flat unchecked, held", true, cbUnchecked, true, mHeld, tbCheckBoxUncheckedPressed},
        {"flat mixed, disabled", true, cbGrayed, false, mOutside, tbCheckBoxMixedDisabled},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvCheckBox& box = Make(*Form);
        box.SetThemeMode(ttmNative);
        box.SetFlat(c.Flat);
        box.SetState(c.State);
        box.SetEnabled(c.Enabled);
        Headless.Pump();
        const TPoint inside = box.ClientToScreen({4, 4});
        if (c.Mouse != mOutside) Headless.MouseMove(inside);
        if (c.Mouse == mHeld) Headless.MouseDown(inside);
        Headless.Pump();
        EXPECT_EQ(box.ThemedDetail(), std::optional<TThemedButton>(c.Expected));
        ExpectGlyphShows(*this, box, c.Expected, clWhite, Snapshot(box));
        if (c.Mouse == mHeld) Headless.MouseUp(inside);
        Headless.MouseMove({300, 190});
        Headless.Pump();
        delete &box;
    }
}

// A flat control held with the pointer dragged off it shows its normal detail, as when the
// pointer is elsewhere; back over it, the pressed one again.
TEST_F(CheckBoxTest, FlatThemedHeldOutsideShowsTheNormalDetail) {
    TNuvCheckBox& box = Make(*Form);
    box.SetThemeMode(ttmNative);
    box.SetFlat(true);
    const TPoint inside = box.ClientToScreen({4, 4});
    Headless.MouseMove(inside);
    Headless.MouseDown(inside);
    Headless.Pump();
    EXPECT_EQ(box.ThemedDetail(), std::optional(tbCheckBoxUncheckedPressed));
    Headless.MouseMove({300, 190});
    Headless.Pump();
    EXPECT_EQ(box.ThemedDetail(), std::optional(tbCheckBoxUncheckedNormal));
    ExpectGlyphShows(*this, box, tbCheckBoxUncheckedNormal, clWhite, Snapshot(box));
    Headless.MouseMove(inside);
    Headless.Pump();
    EXPECT_EQ(box.ThemedDetail(), std::optional(tbCheckBoxUncheckedPressed));
    Headless.MouseUp(inside);
    EXPECT_EQ(box.State(), cbChecked);
}

// The hover and the press change the glyph of a flat themed check box, and the paint pass draws
// it: nothing shows on the window before the pass runs. (A release outside clicks nothing and
// leaves the glyph as it was.)
// The glyph follows the look it is switched to: under a theme it is a detail that shows the press;
// back in the classic look a strip's slice again, with no detail and no pressed picture.
TEST_F(CheckBoxTest, GlyphFollowsTheLookItIsSwitchedTo) {
    TNuvCheckBox& box = Make(*Form);
    const TPoint inside = box.ClientToScreen({4, 4});
    const auto heldDetail = [&] {
        Headless.MouseMove(inside);
        Headless.MouseDown(inside);
        Headless.Pump();
        const std::optional<TThemedButton> detail = box.ThemedDetail();
        const int index = box.GlyphIndex();
        Headless.MouseUp(inside);
        Headless.MouseMove({300, 190});
        Headless.Pump();
        return std::pair(detail, index);
    };
    box.SetThemeMode(ttmNative);
    Headless.Pump();
    // Unchecked (index 0), held: the pressed row, six on.
    EXPECT_EQ(heldDetail(), std::pair(std::optional(tbCheckBoxUncheckedPressed), 0 + 6));
    EXPECT_TRUE(box.GlyphStrip().Empty());
    box.SetThemeMode(ttmNone);
    Headless.Pump();
    // Checked by that click (index 2), held: the strip has no pressed picture to move to.
    EXPECT_EQ(heldDetail(), std::pair(std::optional<TThemedButton>(), 2));
    EXPECT_EQ(box.GlyphStrip().Width(), 6 * box.GlyphSize());
}

TEST_F(CheckBoxTest, PressAndHoverAreDrawnByThePaintPassOnly) {
    TNuvCheckBox& box = Make(*Form);
    box.SetThemeMode(ttmNative);
    box.SetFlat(true);
    const TPoint inside = box.ClientToScreen({4, 4});
    const TPoint outside{300, 190};
    Headless.MouseMove(outside);
    TWindowInput& input = WindowSystem().Input();
    struct TStep {
        const char* What;
        TPoint At;
        enum { Move, Down, Up } Action;
        TThemedButton Detail;
        bool Changes;
    };
    const TStep steps[] = {
        {"hover", inside, TStep::Move, tbCheckBoxUncheckedHot, true},
        {"press", inside, TStep::Down, tbCheckBoxUncheckedPressed, true},
        {"drag off", outside, TStep::Move, tbCheckBoxUncheckedNormal, true},
        {"drag back", inside, TStep::Move, tbCheckBoxUncheckedPressed, true},
        {"drag off again", outside, TStep::Move, tbCheckBoxUncheckedNormal, true},
        {"release outside", outside, TStep::Up, tbCheckBoxUncheckedNormal, false},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        const TBitmap shown = Headless.Frame(Form->Handle());
        if (s.Action == TStep::Move)
            input.MouseMove(s.At);
        else
            input.MouseButton(s.At, mbLeft, s.Action == TStep::Down);
        EXPECT_EQ(box.ThemedDetail(), std::optional(s.Detail));
        EXPECT_TRUE(SamePixels(WindowSystem().ComposeFrame(Form->Handle()), shown))
            << "drawn before the pass";
        EXPECT_EQ(bool(SamePixels(Headless.Frame(Form->Handle()), shown)), !s.Changes);
        ExpectGlyphShows(*this, box, s.Detail, clWhite, Snapshot(box));
    }
    EXPECT_EQ(box.State(), cbUnchecked);
    EXPECT_TRUE(Log.empty());
}

// The classic picture of a 13-pixel check box, from the platform's rules: a sunken edge (outer
// ring button-shadow at top and left, highlight at bottom and right; inner ring dark shadow and
// light), the face white (button face when disabled, a highlight/face checkerboard aligned to the
// strip when mixed), and the 7 x 7 check mark three pixels inside, black (grey text when disabled,
// button shadow when mixed).
TBitmap ClassicCheckBox(bool checked, bool mixed, bool disabled, int stripX) {
    const int s = 13;
    TBitmap b(s, s);
    auto ring = [&](int k, TColor tl, TColor br) {
        const int lo = k, hi = s - 1 - k;
        for (int i = lo; i <= hi; ++i) {
            b.SetPixel(i, hi, ColorToRGB(br));
            b.SetPixel(hi, i, ColorToRGB(br));
        }
        for (int i = lo; i < hi; ++i) {
            b.SetPixel(i, lo, ColorToRGB(tl));
            b.SetPixel(lo, i, ColorToRGB(tl));
        }
    };
    ring(0, clBtnShadow, clBtnHighlight);
    ring(1, cl3DDkShadow, cl3DLight);
    for (int y = 2; y < s - 2; ++y)
        for (int x = 2; x < s - 2; ++x) {
            TColor c = disabled ? clBtnFace : clWindow;
            if (mixed) c = (stripX + x + y) % 2 == 0 ? clBtnHighlight : clBtnFace;
            b.SetPixel(x, y, ColorToRGB(c));
        }
    if (checked || mixed) {
        const TColor mark = ColorToRGB(disabled ? clGrayText : mixed ? clBtnShadow : clWindowText);
        const int tops[7] = {2, 3, 4, 3, 2, 1, 0};
        for (int col = 0; col < 7; ++col)
            for (int row = tops[col]; row < tops[col] + 3; ++row)
                b.SetPixel(3 + col, 3 + row, mark);
    }
    return b;
}

TEST_F(CheckBoxTest, ClassicGlyphPixelsInEveryState) {
    struct TCase {
        const char* Name;
        TCheckBoxState State;
        bool Enabled;
        int Slice; // the square of the generated strip
    };
    const TCase cases[] = {
        {"unchecked", cbUnchecked, true, 0}, {"unchecked disabled", cbUnchecked, false, 1},
        {"checked", cbChecked, true, 2},     {"checked disabled", cbChecked, false, 3},
        {"mixed", cbGrayed, true, 4},        {"mixed disabled", cbGrayed, false, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvCheckBox& box = Make(*Form);
        box.SetThemeMode(ttmNone);
        box.SetState(c.State);
        box.SetEnabled(c.Enabled);
        Headless.Pump();
        EXPECT_EQ(box.GlyphIndex(), c.Slice);
        const TRect g = box.ItemPositions().Glyph;
        ASSERT_EQ(g.Width(), 13);
        ASSERT_EQ(g.Height(), 13);
        const TBitmap expected =
            ClassicCheckBox(c.State == cbChecked, c.State == cbGrayed, !c.Enabled, 13 * c.Slice);
        const TBitmap shown = Snapshot(box);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(shown.GetPixel(g.Left + x, g.Top + y), expected.GetPixel(x, y))
                    << "at " << x << "," << y;
        delete &box;
    }
}

TEST_F(CheckBoxTest, FocusRectangleFollowsFocusStyle) {
    using TWhere = TRect (*)(const TNuvCheckBox&);
    struct TCase {
        const char* Name;
        TNuvGlyphTextFocusStyle Style;
        std::string Caption;
        bool UseFocusColor;
        TWhere Frame; // where the focus frame lies; none for no frame
    };
    const TCase cases[] = {
        {"caption", fcText, "Check", false,
         [](const TNuvCheckBox& b) { return b.ItemPositions().Text.Inflated(1, 1); }},
        {"caption in the focus colour", fcText, "Check", true,
         [](const TNuvCheckBox& b) { return b.ItemPositions().Text.Inflated(1, 1); }},
        {"empty caption", fcText, "", false, nullptr},
        {"none", fcNone, "Check", false, nullptr},
        {"control", fcControl, "Check", false, [](const TNuvCheckBox& b) { return b.ClientRect(); }},
        {"glyph", fcGlyph, "Check", false, [](const TNuvCheckBox& b) { return b.ItemPositions().Glyph; }},
        {"glyph and caption", fcGlyphText, "Check", false,
         [](const TNuvCheckBox& b) {
             return b.ItemPositions().Glyph.United(b.ItemPositions().Text).Inflated(1, 1);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvCheckBox& box = Make(*Form, {20, 20, 140, 40}, c.Caption);
        box.SetThemeMode(ttmNone);
        box.SetFocusStyle(c.Style);
        box.SetUseFocusColor(c.UseFocusColor);
        box.SetFocusColor(clRed);
        Headless.Pump();
        const TBitmap unfocused = Snapshot(box);
        box.SetFocus();
        Headless.Pump();
        const TBitmap focused = Snapshot(box);
        if (!c.Frame) {
            for (int y = 0; y < focused.Height(); ++y)
                for (int x = 0; x < focused.Width(); ++x)
                    ASSERT_EQ(focused.GetPixel(x, y), unfocused.GetPixel(x, y)) << "at " << x << "," << y;
        } else {
            // Every other pixel of the frame, from its top-left corner: the first changed, the
            // second not; in the focus colour when asked for.
            // A frame reaching past the client area (the glyph at the top, a caption word wider
            // than the room) keeps all four sides at the client's edges.
            const TRect f = c.Frame(box).Intersected(box.ClientRect());
            const TPoint first{f.Left, f.Top}, second{f.Left + 1, f.Top}, below{f.Left, f.Top + 2};
            EXPECT_NE(focused.GetPixel(first.X, first.Y), unfocused.GetPixel(first.X, first.Y));
            EXPECT_NE(focused.GetPixel(below.X, below.Y), unfocused.GetPixel(below.X, below.Y));
            EXPECT_EQ(focused.GetPixel(second.X, second.Y), unfocused.GetPixel(second.X, second.Y));
            int rightSide = 0;
            for (int y = f.Top; y < f.Bottom; ++y)
                if (focused.GetPixel(f.Right - 1, y) != unfocused.GetPixel(f.Right - 1, y)) ++rightSide;
            EXPECT_GT(rightSide, 0);
            if (c.UseFocusColor) {
                EXPECT_EQ(focused.GetPixel(first.X, first.Y), clRed);
            }
        }
        delete &box;
    }
}

TEST_F(CheckBoxTest, AutoSizeFitsGlyphSpacingAndCaptionAtTheTopLeft) {
    for (TNuvAlignment alignment : {agTopLeft, agCenter, agBottomRight}) {
        SCOPED_TRACE(int(alignment));
        TNuvCheckBox& box = Make(*Form, {20, 20, 200, 60}, "Caption");
        box.SetThemeMode(ttmNone);
        box.Alignment().SetAlignment(alignment);
        box.SetAutoSize(true);
        // The caption's room: its extent in the font plus two pixels each way, one pixel further
        // right and down; the glyph (13) and spacing (4) before it, one pixel in from the left.
        TBitmap probe(1, 1);
        probe.Canvas().Font() = box.Font();
        const TSize text = probe.Canvas().TextExtent("Caption");
        const int captionW = text.cx + 2, captionH = text.cy + 2;
        EXPECT_EQ(box.Width(), 1 + 13 + 4 + captionW + 1);
        // Both are centred in a block as high as the higher of them; the caption one pixel down.
        const int block = std::max(captionH, 13);
        EXPECT_EQ(box.Height(), std::max((block - 13) / 2 + 13, (block - captionH) / 2 + 1 + captionH));
        EXPECT_EQ(box.Alignment().Alignment(), alignment);
        delete &box;
    }
}

// With MultiLine the measure breaks the caption as the painting does: at its own line breaks, and
// where the room beside the glyph (the client width less 1, the radio's less 2, less glyph and
// spacing) ends.
TEST_F(CheckBoxTest, AutoSizeMeasuresEveryLineOfAMultiLineCaption) {
    TBitmap probe(1, 1);
    probe.Canvas().Font() = Form->Font();
    const TSize first = probe.Canvas().TextExtent("Wrapped"), second = probe.Canvas().TextExtent("words"),
                whole = probe.Canvas().TextExtent("Wrapped words");
    // One pixel short of the whole caption beside a check box's glyph, two beside a radio's.
    const int narrow = 1 + 13 + 4 + whole.cx - 1;
    struct TCase {
        const char* Name;
        bool Radio;
        const char* Caption;
        int Width;
    };
    const TCase cases[] = {
        {"check box, own line break", false, "Wrapped\nwords", 200},
        {"radio button, own line break", true, "Wrapped\nwords", 200},
        {"check box, wrapped", false, "Wrapped words", narrow},
        {"radio button, wrapped", true, "Wrapped words", narrow},
    };
    // Two lines, two pixels more each way; one pixel in from the left and down, after the glyph
    // (13) and the spacing (4); glyph and caption centred on each other.
    const int captionW = std::max(first.cx, second.cx) + 2, captionH = first.cy + second.cy + 2;
    const int block = std::max(captionH, 13);
    const int expectW = 1 + 13 + 4 + 1 + captionW;
    const int expectH = std::max((block - 13) / 2 + 13, (block - captionH) / 2 + 1 + captionH);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvButtonControl* control = nullptr;
        if (c.Radio) {
            auto& radio = MakeComponent<TNuvRadioButton>(*Form);
            radio.SetCaption(c.Caption);
            control = &radio;
        } else {
            control = &MakeComponent<TNuvCheckBox>(*Form);
            control->SetCaption(c.Caption);
        }
        control->SetBoundsRect({20, 20, 20 + c.Width, 40});
        control->SetParent(Form.get());
        control->SetThemeMode(ttmNone);
        ASSERT_TRUE(control->MultiLine());
        control->SetAutoSize(true);
        EXPECT_EQ(control->Width(), expectW);
        EXPECT_EQ(control->Height(), expectH);
        // Measured again at its own width, the caption breaks the same way.
        control->SetAutoSize(true);
        EXPECT_EQ(control->Width(), expectW);
        EXPECT_EQ(control->Height(), expectH);
        delete control;
    }
}

TEST_F(CheckBoxTest, ScriptClicksByNameAndPressesSpace) {
    TNuvCheckBox& box = Make(*Form);
    ASSERT_EQ(box.Name(), "Check1");
    TScriptRunner runner(Headless);
    const TScriptResult r = runner.Run("set Check1 AllowGrayed True\n"
                                       "click Check1 5 5\n"
                                       "expect Check1 State cbGrayed\n"
                                       "key Space\n"
                                       "expect Check1 State cbChecked\n"
                                       "expect Check1 Checked True\n"
                                       "set Check1 ReadOnly True\n"
                                       "key Space\n"
                                       "expect Check1 State cbChecked\n");
    EXPECT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(Log, (std::vector<std::string>{"change:cbGrayed", "click", "change:cbChecked"}));
}

// The script runner and the groups reach the settings by their published names.
TEST_F(CheckBoxTest, PublishedNamesOfCheckBoxAndRadioButton) {
    const char* shared[] = {"Alignment.Alignment",
                            "Alignment.AlignText2Glyph",
                            "Alignment.Spacing",
                            "AutoSize",
                            "Caption",
                            "Checked",
                            "Color",
                            "ParentColor",
                            "Ctl3D",
                            "Enabled",
                            "Flat",
                            "FocusColor",
                            "FocusStyle",
                            "Font.Name",
                            "Font3D.Style",
                            "GlyphTransparent",
                            "GlyphTransparentColor",
                            "GlyphFlat",
                            "GlyphSize",
                            "ImageIndex",
                            "ListIndex",
                            "MultiLine",
                            "ReadOnly",
                            "TabStop",
                            "Transparent",
                            "UseBitmap",
                            "UseFocusColor",
                            "DownGlyph",
                            "ParentThemeMode",
                            "ThemeMode",
                            "ThemeGlobalMode",
                            "ParentBackground"};
    const char* checkBoxOnly[] = {"AllowGrayed", "GlyphNumber", "State"};
    TNuvCheckBox& box = Make(*Form);
    auto& radio = MakeComponent<TNuvRadioButton>(*Form);
    for (const char* name : shared) {
        EXPECT_TRUE(IsPublishedProp(box, name)) << name;
        EXPECT_TRUE(IsPublishedProp(radio, name)) << name;
    }
    for (const char* name : checkBoxOnly) {
        EXPECT_TRUE(IsPublishedProp(box, name)) << name;
        EXPECT_FALSE(IsPublishedProp(radio, name)) << name;
    }
    // The defaults the two differ in.
    EXPECT_TRUE(box.TabStop());
    EXPECT_FALSE(radio.TabStop());
    EXPECT_FALSE(box.GlyphTransparent());
    EXPECT_TRUE(radio.GlyphTransparent());
    EXPECT_EQ(GetPropText(box, *GetPropInfo(box, "FocusStyle")), "fcText");
    EXPECT_EQ(GetPropText(box, *GetPropInfo(box, "GlyphTransparentColor")),
              GetPropText(radio, *GetPropInfo(radio, "GlyphTransparentColor")));
    EXPECT_EQ(box.GlyphTransparentColor(), TColor(0x008080));
    EXPECT_EQ(box.Alignment().Spacing(), 4);
}

} // namespace
