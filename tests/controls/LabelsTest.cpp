// The labels: auto size, the text format (ellipsis, nine positions), turned captions, blinking,
// accelerators and jump labels.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/text/NuvJumpLauncher.h"
#include "controls/text/NuvLabel.h"
#include "controls/text/NuvSimpleLabel.h"
#include "platform/windows/Clipboard.h"
#include "platform/forms/Menus.h"
#include "platform/text/Text.h"
#include "support/PixelPicture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Adds an ink box and a label builder to the fixture.
class LabelsTest : public ControlsTest {
protected:
    // The bounding box of the pixels that differ from the background, in client coordinates.
    TRect Ink(const TControl& control, TColor background = clWhite) {
        // An empty rectangle means the control drew nothing that differs from the background.
        return InkBox(Snapshot(control), background);
    }

    // Auto size is off by default, so the given bounds hold; the caption is black so it stands out
    // on white forms.
    TNuvSimpleLabel& MakeLabel(TForm& form, const std::string& caption, TRect bounds, bool autoSize = false) {
        auto& label = MakeComponent<TNuvSimpleLabel>(form);
        label.SetAutoSize(autoSize);
        label.SetBoundsRect(bounds);
        label.Font().SetColor(clBlack);
        label.SetCaption(caption);
        label.SetParent(&form);
        return label;
    }
};

// ---- auto size -------------------------------------------------------------------------------

TEST_F(LabelsTest, AutoSizeFitsTheCaptionAndItsEffect) {
    // The expected sizes come from measuring "Hello world" in a default font on a one-pixel
    // canvas, independent of any label.
    TFont font;
    TBitmap measure(1, 1);
    measure.Canvas().Font() = font;
    const TSize text = measure.Canvas().TextExtent("Hello world");
    const int lineHeight = measure.Canvas().TextMetrics().Height;

    struct TCase {
        const char* Name;
        std::function<TControl&(TForm&)> Make;
        TSize Expected;
    };
    // Each label adds a fixed border to the measured text. The plain label adds 2, the sunken
    // caption 3, and the 2-pixel raised bevel 6. If the text measures 60 by 13, the expectations
    // are 62 by 15, 63 by 16 and 66 by 19.
    const TCase cases[] = {
        {"simple label",
         [](TForm& f) -> TControl& { return MakeComponent<TNuvSimpleLabel>(f); },
         {text.cx + 2, lineHeight + 2}},
        {"simple label, sunken caption",
         [](TForm& f) -> TControl& {
             auto& l = MakeComponent<TNuvSimpleLabel>(f);
             l.Font3D().SetStyle(tdSunken);
             return l;
         },
         {text.cx + 3, lineHeight + 3}},
        {"label",
         [](TForm& f) -> TControl& { return MakeComponent<TNuvLabel>(f); },
         {text.cx + 2, lineHeight + 2}},
        {"label with a 2-pixel bevel",
         [](TForm& f) -> TControl& {
             auto& l = MakeComponent<TNuvLabel>(f);
             l.Bevel().SetStyleOuter(bvRaised);
             l.Bevel().SetWidthOuter(2);
             return l;
         },
         {text.cx + 6, lineHeight + 6}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 300, 200});
        // The same font object is set on every label kind, so each one's width is compared with
        // the measured text.
        TControl& label = c.Make(*form);
        label.SetFont(font);
        label.SetCaption("Hello world");
        label.SetParent(form.get());
        // Sizes are checked right after parenting, without pumping, so auto size must apply at
        // once.
        EXPECT_EQ(label.Width(), c.Expected.cx);
        EXPECT_EQ(label.Height(), c.Expected.cy);
        label.SetCaption("Hello");
        // Auto size must shrink as well as grow.
        EXPECT_LT(label.Width(), c.Expected.cx) << "a shorter caption shrinks it";
    }
}

TEST_F(LabelsTest, WithoutAutoSizeTheBoundsStay) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvSimpleLabel& label = MakeLabel(*form, "Hello world", {10, 10, 40, 50});
    label.SetCaption("A much longer caption than before");
    // A longer caption leaves the bounds as set, because MakeLabel turned auto size off.
    EXPECT_EQ(label.BoundsRect(), TRect(10, 10, 40, 50));
}

TEST_F(LabelsTest, EmptyTransparentLabelPaintsNothing) {
    auto form = MakeForm({0, 0, 200, 100}, clYellow);
    // The label starts transparent, so its lime colour must not show on the yellow form until it
    // is made opaque.
    TNuvSimpleLabel& label = MakeLabel(*form, "", {10, 10, 110, 40});
    label.SetColor(clLime);
    Headless.Pump();
    EXPECT_TRUE(Ink(label, clYellow).IsEmpty());
    label.SetTransparent(false);
    Headless.Pump();
    // The client area is 100 by 30, so these points are its first and last pixels.
    EXPECT_EQ(PixelAt(label, {0, 0}), clLime) << "an opaque one fills with its colour";
    EXPECT_EQ(PixelAt(label, {99, 29}), clLime);
}

// ---- text format -----------------------------------------------------------------------------

TEST_F(LabelsTest, EndEllipsisShortensASingleLineCaptionThatDoesNotFit) {
    const std::string caption = "A caption far wider than the label";
    auto form = MakeForm({0, 0, 300, 100}, clWhite);
    TNuvSimpleLabel& label = MakeLabel(*form, caption, {10, 10, 90, 30});
    label.SetColor(clWhite);
    label.SetTransparent(false);

    // The reference is drawn at the label's client size (80 by 20) with the flags the label is
    // expected to use; extra adds the ellipsis flag.
    auto reference = [&](unsigned extra) {
        TBitmap b(80, 20);
        b.Fill(clWhite);
        b.Canvas().Font() = label.Font();
        b.Canvas().Brush().Style = bsClear;
        TRect r(0, 0, 80, 20);
        b.Canvas().DrawText(caption, r, DT_SINGLELINE | DT_EXPANDTABS | DT_WORDBREAK | extra);
        return b;
    };
    Headless.Pump();
    const TBitmap plain = Snapshot(label);
    label.SetOptions(LabelOptionBit(loEndEllipsis));
    Headless.Pump();
    const TBitmap shortened = Snapshot(label);

    EXPECT_TRUE(SamePixels(plain, reference(0)));
    EXPECT_TRUE(SamePixels(shortened, reference(DT_END_ELLIPSIS)));
    // The two snapshots must differ, which proves the caption really overflows the 80-pixel width.
    EXPECT_FALSE(SamePixels(plain, shortened));
}

// Right-to-left reading shapes the caption from the right and sends a top-left caption to the
// right edge, for a label and for a fill panel's caption alike; the mode comes from the form.
TEST_F(LabelsTest, RightToLeftReadingOrderReachesTheCaptions) {
    const std::string caption = "abc def";
    auto form = MakeForm({0, 0, 300, 100}, clWhite);
    TNuvSimpleLabel& label = MakeLabel(*form, caption, {10, 10, 110, 30});
    label.SetColor(clWhite);
    label.SetTransparent(false);
    auto& panel = MakeComponent<TNuvPanelFill>(*form);
    panel.SetBoundsRect({10, 40, 110, 60});
    panel.SetThemeMode(ttmNone);
    panel.SetColor(clWhite);
    panel.SetAlignment(agTopLeft);
    panel.Font().SetColor(clBlack);
    panel.SetCaption(caption);
    panel.SetParent(form.get());

    // Both the label and the panel have a 100 by 20 client area, so one reference size fits both.
    auto reference = [&](const TFont& font, unsigned flags) {
        TBitmap b(100, 20);
        b.Fill(clWhite);
        b.Canvas().Font() = font;
        b.Canvas().Brush().Style = bsClear;
        TRect r(0, 0, 100, 20);
        b.Canvas().DrawText(caption, r, flags | DT_SINGLELINE | DT_EXPANDTABS);
        return b;
    };
    TFont labelFont = label.Font();
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(mode == bdLeftToRight ? "left to right" : "right to left");
        form->SetBiDiMode(mode);
        Headless.Pump();
        // The RTL reading flag is added only in right-to-left mode.
        const unsigned rtl = mode == bdLeftToRight ? 0u : DT_RTLREADING;
        EXPECT_TRUE(SamePixels(Snapshot(label), reference(labelFont, rtl | DT_WORDBREAK)));
        // The panel's reference uses DT_NOPREFIX where the label's uses DT_WORDBREAK.
        EXPECT_TRUE(SamePixels(Snapshot(panel), reference(panel.Font(), rtl | DT_NOPREFIX)));
        const TRect ink = InkBox(Snapshot(label));
        // In the 100-pixel-wide label, ink ending beyond x = 80 means the caption moved to the
        // right edge.
        EXPECT_EQ(ink.Right > 80, mode != bdLeftToRight) << "the caption sits at the right edge";
    }
}

// Smoothing off draws the caption with hard edges: every pixel is the font colour or the
// background. On, the edges blend into the background.
TEST_F(LabelsTest, FontSmoothingSwitchesTheCaptionsAntialiasing) {
    // Smoothing on asks for antialiased text; off leaves it to the desktop's setting.
    struct TCase {
        // Desktop is the system smoothing setting, Smoothing the label's own property, and Blended
        // the expected outcome.
        bool Desktop, Smoothing, Blended;
    };
    // Only the case with both the desktop and the label off gives hard edges.
    const TCase cases[] = {{true, false, true}, {true, true, true}, {false, false, false}, {false, true, true}};
    auto form = MakeForm({0, 0, 300, 100}, clWhite);
    TNuvSimpleLabel& label = MakeLabel(*form, "Smooth Sailing", {10, 10, 200, 40});
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("desktop ") + (c.Desktop ? "on" : "off") + ", label " +
                     (c.Smoothing ? "on" : "off"));
        SetSystemFontSmoothing(c.Desktop);
        label.SetFontSmoothing(c.Smoothing);
        label.Invalidate();
        Headless.Pump();
        const std::set<TColor> colours = Colours(Snapshot(label));
        // The system setting is turned back on before the expectations, so later cases and tests
        // start with smoothing on.
        SetSystemFontSmoothing(true);
        EXPECT_GT(colours.size(), 1u) << "the caption is drawn";
        // Any colour other than the pure font colour or the white background counts as a blended
        // edge pixel.
        const bool blended = std::any_of(colours.begin(), colours.end(),
                                         [](TColor c) { return c != clBlack && c != clWhite; });
        EXPECT_EQ(blended, c.Blended);
    }
}

TEST_F(LabelsTest, NinePositionsPlaceTheCaption) {
    struct TCase {
        TNuvAlignment Alignment;
        bool MultiLine;
    };
    std::vector<TCase> cases;
    // All nine alignments are tried single-line, then three of them multi-line.
    for (int a = 0; a < 9; ++a)
        cases.push_back({TNuvAlignment(a), false});
    for (TNuvAlignment a : {agCenterLeft, agBottomRight, agBottomCenter})
        cases.push_back({a, true});

    auto form = MakeForm({0, 0, 300, 200}, clWhite);
    TNuvSimpleLabel& label = MakeLabel(*form, "Xy", {10, 10, 210, 100});
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(TNuvEnumNames<TNuvAlignment>::Items[c.Alignment]) +
                     (c.MultiLine ? " multi" : ""));
        label.SetMultiLine(c.MultiLine);
        label.SetAlignment(c.Alignment);
        Headless.Pump();
        const TRect ink = Ink(label);
        ASSERT_FALSE(ink.IsEmpty());
        // The alignment index is read as a 3-by-3 grid: index 5 gives column 2 and row 1.
        const int column = int(c.Alignment) % 3, row = int(c.Alignment) / 3;
        const int cx = (ink.Left + ink.Right) / 2, cy = (ink.Top + ink.Bottom) / 2;
        // The client area is 200 by 90, so its centre is (100, 45). Left and right ink must lie
        // within 5 pixels of an edge, a centred caption within 3 pixels of the centre. Vertically,
        // top ink must start above y = 8, bottom ink end below y = 82, and centred ink lie within
        // 4 pixels of 45.
        const bool across = column == 0   ? ink.Left < 5
                            : column == 1 ? std::abs(cx - 100) <= 3
                                          : ink.Right > 195;
        const bool down = row == 0 ? ink.Top < 8 : row == 1 ? std::abs(cy - 45) <= 4 : ink.Bottom > 82;
        EXPECT_TRUE(across && down) << "ink " << ink.Left << "," << ink.Top << " - " << ink.Right << ","
                                    << ink.Bottom;
    }
}

// ---- turned captions -------------------------------------------------------------------------

TEST_F(LabelsTest, VerticalCaptionWithABitmapFontSwitchesToArial) {
    auto form = MakeForm({0, 0, 300, 300}, clWhite);
    auto& label = MakeComponent<TNuvLabel>(*form);
    label.Font().SetName("MS Sans Serif");
    label.Font().SetColor(clBlack);
    label.SetCaption("Vertical caption");
    label.SetParent(form.get());
    // The font must start as a non-TrueType font, or the switch to Arial could not be observed.
    ASSERT_FALSE(IsTrueTypeFont(label.Font()));
    // The unturned width is kept for the check that auto size swaps the dimensions.
    const int flatWidth = label.Width();

    label.FontFX().SetAngle(90);
    EXPECT_EQ(label.Font().Name(), "Arial");
    EXPECT_EQ(label.FontFX().Angle(), 90);
    EXPECT_GT(label.Height(), label.Width()) << "auto size turned with the caption";
    // A 4-pixel tolerance allows the turned measurement to come out slightly shorter than the flat
    // one.
    EXPECT_GE(label.Height(), flatWidth - 4);
    Headless.Pump();
    const TRect ink = Ink(label);
    EXPECT_GT(ink.Height(), 2 * ink.Width()) << "the caption is drawn turned";

    label.Font().SetName("MS Sans Serif");
    // Choosing a bitmap font again resets the angle to zero.
    EXPECT_EQ(label.FontFX().Angle(), 0) << "a bitmap font straightens the caption";
}

// ---- blinking --------------------------------------------------------------------------------

TEST_F(LabelsTest, TwinkleShowsFiveHundredAndHidesTwoHundredMilliseconds) {
    // Both orders are tried, so lengths set while blinking is already on also take effect.
    for (bool lengthsFirst : {true, false}) {
        SCOPED_TRACE(lengthsFirst ? "lengths, then Twinkle" : "Twinkle, then the lengths");
        auto form = MakeForm({0, 0, 200, 100}, clWhite);
        TNuvSimpleLabel& label = MakeLabel(*form, "Blink", {10, 10, 110, 40});
        if (!lengthsFirst) label.SetTwinkle(true);
        label.SetTwinkleVisible(500);
        label.SetTwinkleInVisible(200);
        label.SetTwinkle(true);
        Headless.Pump();

        struct TStep {
            unsigned Advance;
            bool Shown;
        };
        // Times after switching on: 499 shown, 500 hidden, 699 hidden, 700 shown, 1199 shown, 1200
        // hidden, 1400 shown.
        const TStep steps[] = {{0, true}, {499, true}, {1, false}, {199, false},
                               {1, true}, {499, true}, {1, false}, {200, true}};
        // The advances add up: 0, 499, 500, 699, 700, 1199, 1200 and 1400 ms after switching on.
        // Both the reported state and the drawn ink must agree at each step.
        for (const TStep& s : steps) {
            Headless.AdvanceTime(s.Advance);
            EXPECT_EQ(label.TwinkleShown(), s.Shown);
            EXPECT_EQ(!Ink(label).IsEmpty(), s.Shown);
        }
        // Switching blinking off must leave the caption shown, even after time passes.
        label.SetTwinkle(false);
        Headless.AdvanceTime(1000);
        EXPECT_TRUE(label.TwinkleShown());
        EXPECT_FALSE(Ink(label).IsEmpty());
    }
}

TEST_F(LabelsTest, HiddenPhaseDrawsInTheTwinkleColour) {
    auto form = MakeForm({0, 0, 200, 100}, clWhite);
    TNuvSimpleLabel& label = MakeLabel(*form, "Blink", {10, 10, 110, 40});
    label.SetTwinkleColor(clRed);
    label.SetTwinkle(true);
    // The test stops if 700 ms does not land in the hidden phase, because the colour check needs
    // that phase.
    Headless.AdvanceTime(700);
    ASSERT_FALSE(label.TwinkleShown());
    const TBitmap shown = Snapshot(label);
    // Smoothed glyph edges blend with the white background: red ink keeps its red channel full.
    int red = 0, other = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const TColor p = shown.GetPixel(x, y);
            if (p == clWhite) continue;
            // A pixel counts as red when its red channel is full and the other two are equal,
            // which covers red blended with white. Any other non-white pixel counts against it.
            ++(GetRValue(p) == 255 && GetGValue(p) == GetBValue(p) ? red : other);
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0);
}

// ---- accelerator -----------------------------------------------------------------------------

TEST_F(LabelsTest, AltAndTheAcceleratorFocusTheFocusControl) {
    struct TCase {
        const char* Name;
        std::string Caption;
        bool Enabled;
        bool ShowAccelChar;
        bool Focused;
    };
    // Only an enabled label showing accelerators, with a caption whose accelerator is N, moves
    // focus on Alt+N.
    const TCase cases[] = {
        {"accelerator", "&Name", true, true, true},
        {"other letter", "&Value", true, true, false},
        {"disabled label", "&Name", false, true, false},
        {"accelerators off", "&Name", true, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 300, 200});
        auto& other = MakeComponent<TNuvSimplePanel>(*form);
        other.SetBoundsRect({10, 100, 60, 140});
        other.SetTabStop(true);
        other.SetParent(form.get());
        auto& target = MakeComponent<TNuvSimplePanel>(*form);
        target.SetBoundsRect({100, 100, 160, 140});
        target.SetTabStop(true);
        target.SetParent(form.get());
        TNuvSimpleLabel& label = MakeLabel(*form, c.Caption, {10, 10, 100, 30});
        label.SetFocusControl(&target);
        label.SetEnabled(c.Enabled);
        label.SetShowAccelChar(c.ShowAccelChar);
        // Focus starts on the other panel, so a move to the target can be seen.
        other.SetFocus();
        Headless.Pump();

        Headless.PressKey('N', ssAlt);
        EXPECT_EQ(target.Focused(), c.Focused);
    }
}

TEST_F(LabelsTest, AFocusControlThatGoesAwayIsForgotten) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& target = MakeComponent<TNuvSimplePanel>(*form);
    target.SetParent(form.get());
    TNuvSimpleLabel& label = MakeLabel(*form, "&Name", {10, 10, 100, 30});
    label.SetFocusControl(&target);
    // The target is destroyed directly; the label must drop its reference, and the key press
    // afterwards must not reach the freed panel.
    delete &target;
    EXPECT_EQ(label.FocusControl(), nullptr);
    Headless.PressKey('N', ssAlt);
}

// ---- jump labels -----------------------------------------------------------------------------

class TRecordingLauncher final : public INuvJumpLauncher {
public:
    // Records each request as "open:" or "run:" plus the target, and returns the configured
    // result.
    TRecordingLauncher(std::vector<std::string>& log, bool succeed) : FLog(log), FSucceed(succeed) {}
    bool OpenDocument(const std::string& Target) override {
        FLog.push_back("open:" + Target);
        return FSucceed;
    }
    bool RunProgram(const std::string& Target) override {
        FLog.push_back("run:" + Target);
        return FSucceed;
    }

private:
    std::vector<std::string>& FLog;
    bool FSucceed;
};

class TLauncherScope {
public:
    // Installs the given launcher and keeps the one it replaced; the destructor puts that one
    // back.
    explicit TLauncherScope(std::unique_ptr<INuvJumpLauncher> launcher)
        : FPrevious(NuvSetJumpLauncher(std::move(launcher))) {}
    ~TLauncherScope() { NuvSetJumpLauncher(std::move(FPrevious)); }

private:
    std::unique_ptr<INuvJumpLauncher> FPrevious;
};

TEST_F(LabelsTest, ClickingAJumpLabelHandsTheTargetToTheLauncher) {
    struct TCase {
        const char* Name;
        TNuvJumpModes Mode;
        std::string Jump;
        std::string Caption;
        bool AsErrorMessage;
        bool LauncherSucceeds;
        std::vector<std::string> Launched;
        bool EnabledAfter;
        TNuvJumpModes ModeAfter;
        int Clicks; // OnClick raised
    };
    // The cases cover these rules. An empty jump falls back to the caption. A failed open disables
    // the label and sets jmNone. A target starting with "-" is refused without calling the
    // launcher. An error-message caption is never launched. Custom and none modes raise OnClick
    // instead of launching.
    const TCase cases[] = {
        {"address",
         jmInternet,
         "https://example.org/a b;c",
         "Site",
         false,
         true,
         {"open:https://example.org/a b;c"},
         true,
         jmInternet,
         0},
        {"caption as address",
         jmInternet,
         "",
         "https://example.org",
         false,
         true,
         {"open:https://example.org"},
         true,
         jmInternet,
         0},
        {"failed open disables",
         jmInternet,
         "https://example.org",
         "Site",
         false,
         false,
         {"open:https://example.org"},
         false,
         jmNone,
         0},
        {"option-like target is refused", jmInternet, "--help", "Site", false, true, {}, false, jmNone, 0},
        {"program",
         jmApplication,
         "/usr/bin/env",
         "Run",
         false,
         true,
         {"run:/usr/bin/env"},
         true,
         jmApplication,
         0},
        {"validation message is not launched",
         jmInternet,
         "",
         "file:///etc/passwd",
         true,
         true,
         {},
         true,
         jmInternet,
         0},
        {"custom mode raises OnClick",
         jmCustom,
         "https://example.org",
         "Site",
         false,
         true,
         {},
         true,
         jmCustom,
         1},
        {"no jump mode raises OnClick",
         jmNone,
         "https://example.org",
         "Site",
         false,
         true,
         {},
         true,
         jmNone,
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> launched;
        // The scope is declared before the form, so the form is destroyed first while the
        // recording launcher is still installed.
        TLauncherScope scope(std::make_unique<TRecordingLauncher>(launched, c.LauncherSucceeds));
        auto form = MakeForm({0, 0, 300, 200});
        TNuvSimpleLabel& label = MakeLabel(*form, "", {10, 10, 200, 30});
        if (c.AsErrorMessage)
            label.SetErrorMessage(c.Caption, 1);
        else
            label.SetCaption(c.Caption);
        label.SetJump(c.Jump);
        label.SetJumpMode(c.Mode);
        int clicks = 0, reports = 0;
        label.OnClick = [&](TObject*) { ++clicks; };
        label.OnJumpError = [&](TObject*, const std::string&, const std::string&) { ++reports; };
        Headless.Click(label);

        EXPECT_EQ(launched, c.Launched);
        EXPECT_EQ(label.Enabled(), c.EnabledAfter);
        EXPECT_EQ(label.JumpMode(), c.ModeAfter);
        EXPECT_EQ(clicks, c.Clicks);
        // Exactly one error report is expected, and only in the cases where the label ends up
        // disabled.
        EXPECT_EQ(reports, c.EnabledAfter ? 0 : 1) << "a label that gives up says so once";
    }
}

TEST_F(LabelsTest, JumpModeColoursUnderlinesAndCountsActivations) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvSimpleLabel& label = MakeLabel(*form, "Site", {10, 10, 200, 30});
    std::vector<std::string> launched;
    TLauncherScope scope(std::make_unique<TRecordingLauncher>(launched, true));
    label.SetJump("https://example.org");
    label.SetJumpMode(jmInternet);
    // Turning the jump mode on sets the blue underlined font and a hand cursor, and the activation
    // counter starts at zero.
    EXPECT_EQ(label.Font().Color(), clBlue);
    EXPECT_TRUE(label.Font().Style() & fsUnderline);
    EXPECT_EQ(label.Cursor(), crHandPoint);
    EXPECT_EQ(label.Counter(), 0);

    Headless.Click(label);
    Headless.Click(label);
    EXPECT_EQ(label.Counter(), 2);
    // Each click counts as an activation, and the visited colour replaces blue after the first.
    EXPECT_EQ(label.Font().Color(), clPurple) << "visited";

    // Turning the jump mode off restores the black, plain font and the default cursor.
    label.SetJumpMode(jmNone);
    EXPECT_EQ(label.Font().Color(), clBlack);
    EXPECT_FALSE(label.Font().Style() & fsUnderline);
    EXPECT_EQ(label.Cursor(), crDefault);
}

TEST_F(LabelsTest, URLMenuOpensOrCopiesTheTarget) {
    std::vector<std::string> launched;
    TLauncherScope scope(std::make_unique<TRecordingLauncher>(launched, true));
    auto form = MakeForm({0, 0, 300, 200});
    TNuvSimpleLabel& label = MakeLabel(*form, "Site", {10, 10, 200, 30});
    label.SetJump("https://example.org/menu");
    label.SetJumpMode(jmInternet);
    label.SetShowURLMenu(true);

    // The menu click is queued so it runs once the popup opened by the right click is showing.
    // Item 1 copies the target and item 0 opens it.
    auto choose = [&](int item) {
        Headless.Queue([&, item] {
            ASSERT_NE(label.URLMenu(), nullptr);
            ASSERT_TRUE(label.URLMenu()->IsOpen());
            const TRect r = label.URLMenu()->ItemScreenRect(item);
            Headless.Click({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
        });
        Headless.Click(label, TPoint{5, 5}, mbRight);
    };
    choose(1);
    EXPECT_EQ(Clipboard().AsText(), "https://example.org/menu");
    EXPECT_TRUE(launched.empty());
    choose(0);
    EXPECT_EQ(launched, std::vector<std::string>{"open:https://example.org/menu"});
    EXPECT_EQ(label.URLMenu()->Items().Items(0)->Caption(), "&Open URL");
    EXPECT_EQ(label.URLMenu()->Items().Items(1)->Caption(), "&Copy URL");
}

TEST_F(LabelsTest, HintsFromTheCaptionOrTheTarget) {
    struct TCase {
        const char* Name;
        TNuvLabelOptions Options;
        bool ShowURLInHint;
        std::string OwnHint;
        std::string Expected;
    };
    const TCase cases[] = {
        {"caption as hint", LabelOptionBit(loShowLabelHint), false, "", "Site"},
        {"own hint wins", LabelOptionBit(loShowLabelHint), false, "Own", "Own"},
        {"target as hint", 0, true, "", "https://example.org/hint"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 300, 200});
        TNuvSimpleLabel& label = MakeLabel(*form, "Site", {10, 10, 200, 30});
        label.SetOptions(c.Options);
        label.SetShowURLInHint(c.ShowURLInHint);
        label.SetJump("https://example.org/hint");
        label.SetJumpMode(jmInternet);
        label.SetHint(c.OwnHint);
        label.SetShowHint(true);
        // The pointer moves off and back on, so the hint timer restarts; advancing past HintPause
        // makes the hint show.
        Headless.MouseMove({250, 150});
        Headless.MouseMove(label, TPoint{5, 5});
        Headless.AdvanceTime(Application().HintPause + 10);
        EXPECT_TRUE(Application().HintShowing());
        EXPECT_EQ(Application().Hint(), c.Expected);
        Headless.MouseMove({250, 150});
        // The label's own Hint property must not be overwritten by the caption or target shown as
        // the hint.
        EXPECT_EQ(label.Hint(), c.OwnHint) << "the label's own hint is as it was";
    }
}

TEST_F(LabelsTest, ProcessLauncherStartsProgramsWithoutAShell) {
    TNuvProcessJumpLauncher launcher;
    // Each name is run directly as one program, so "true; echo unsafe" names a program that does
    // not exist.
    EXPECT_TRUE(launcher.RunProgram("true"));
    // A shell would run "true" and ignore the rest; here it is one program name that does not exist.
    EXPECT_FALSE(launcher.RunProgram("true; echo unsafe"));
    EXPECT_FALSE(launcher.RunProgram("no-such-program-here"));
    // Opener names the program that receives the document; a missing opener makes OpenDocument
    // fail.
    launcher.Opener = "true";
    EXPECT_TRUE(launcher.OpenDocument("https://example.org/$(id)"));
    launcher.Opener = "no-such-opener-here";
    EXPECT_FALSE(launcher.OpenDocument("https://example.org"));
}

TEST_F(LabelsTest, SafeJumpTargets) {
    struct TCase {
        const char* Target;
        bool Safe;
    };
    // Empty targets, targets starting with "-", and targets with a newline or tab are rejected; a
    // URL and an absolute path are accepted.
    const TCase cases[] = {
        {"https://example.org", true}, {"/usr/bin/env", true}, {"", false}, {"-x", false}, {"a\nb", false},
        {"tab\there", false}};
    for (const TCase& c : cases)
        EXPECT_EQ(NuvIsSafeJumpTarget(c.Target), c.Safe) << c.Target;
}

} // namespace
