// The arrow button on its own: parts and their states, click and repeat on the virtual clock,
// unthemed pixels and themed details, published settings.

#include "controls/ControlsTestSupport.h"

#include "controls/lists/NuvSpinButton.h"
#include "platform/core/PublishedProperties.h"
#include "support/PixelPicture.h"
#include "themes/NuvThemes.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

class SpinButtonTest : public ControlsTest {
protected:
    // A 16 x 24 up-and-down pair at (20, 20) of the form, counting its clicks.
    TNuvSpinButton& MakeSpin(TForm& form, TNuvThemeMode mode = ttmNone) {
        auto& spin = MakeComponent<TNuvSpinButton>(form);
        spin.SetThemeMode(mode);
        spin.SetBounds(20, 20, 16, 24);
        spin.SetParent(&form);
        spin.OnTopClick = [this](TObject*) { ++Up; };
        spin.OnBottomClick = [this](TObject*) { ++Dn; };
        Headless.Pump();
        return spin;
    }

    int Up = 0;
    int Dn = 0;
};

TEST_F(SpinButtonTest, PartsSplitTheButtonByTheArrowsShown) {
    auto form = MakeForm({0, 0, 200, 100});
    TNuvSpinButton& spin = MakeSpin(*form);
    EXPECT_EQ(spin.PartRect(sbUp), TRect(0, 0, 16, 12));
    EXPECT_EQ(spin.PartRect(sbDown), TRect(0, 12, 16, 24));
    EXPECT_TRUE(spin.PartRect(sbLeft).IsEmpty());
    const TPropInfo* arrows = GetPropInfo(spin, "SpinButtons");
    ASSERT_NE(arrows, nullptr);
    ASSERT_TRUE(SetPropText(spin, *arrows, "[sbLeft,sbRight]"));
    EXPECT_EQ(spin.PartRect(sbLeft), TRect(0, 0, 8, 24));
    EXPECT_EQ(spin.PartRect(sbRight), TRect(8, 0, 16, 24));
    ASSERT_TRUE(SetPropText(spin, *arrows, "[sbDown]"));
    EXPECT_EQ(spin.PartRect(sbDown), TRect(0, 0, 16, 24)) << "one arrow fills the button";
}

TEST_F(SpinButtonTest, PressClicksAtOnceThenRepeatsAfterIntervalPlus200) {
    struct TCase {
        int Interval;
        std::vector<std::pair<unsigned, int>> Steps; // advance, clicks so far
    };
    const TCase cases[] = {
        {100, {{0, 1}, {299, 1}, {1, 2}, {99, 2}, {1, 3}, {100, 4}, {500, 9}}},
        {50, {{0, 1}, {249, 1}, {1, 2}, {50, 3}, {50, 4}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Interval);
        auto form = MakeForm({0, 0, 200, 100});
        TNuvSpinButton& spin = MakeSpin(*form);
        spin.SetInterval(c.Interval);
        const TPoint up = Headless.ScreenPoint(spin, TPoint{8, 5});
        Headless.MouseMove(up);
        Headless.MouseDown(up);
        for (auto [advance, clicks] : c.Steps) {
            Headless.AdvanceTime(advance);
            EXPECT_EQ(Up, clicks) << "after " << advance;
        }
        const int held = Up;
        Headless.MouseUp(up);
        Headless.AdvanceTime(1000);
        EXPECT_EQ(Up, held) << "released: no more";
        EXPECT_EQ(Dn, 0);
        Up = 0;
    }
}

// The repeat waits Interval + 200 ms: an interval set by name stays where that sum is a delay.
TEST_F(SpinButtonTest, IntervalByNameStaysWithinAMinute) {
    auto form = MakeForm({0, 0, 200, 100});
    TNuvSpinButton& spin = MakeSpin(*form);
    const TPropInfo* interval = GetPropInfo(spin, "Interval");
    ASSERT_NE(interval, nullptr);
    EXPECT_TRUE(SetPropText(spin, *interval, "60000"));
    for (const char* text : {"60001", "2147483647", "0"}) {
        EXPECT_FALSE(SetPropText(spin, *interval, text)) << text;
        EXPECT_EQ(spin.Interval(), 60000) << text;
    }
}

TEST_F(SpinButtonTest, PartStatesFollowThePointerAndThePress) {
    auto form = MakeForm({0, 0, 200, 100});
    TNuvSpinButton& spin = MakeSpin(*form);
    const TPoint up = Headless.ScreenPoint(spin, TPoint{8, 5});
    const TPoint down = Headless.ScreenPoint(spin, TPoint{8, 18});
    const TPoint away{150, 80};

    Headless.MouseMove(up);
    EXPECT_EQ(spin.PartState(sbUp), bpsHot);
    EXPECT_EQ(spin.PartState(sbDown), bpsNormal);
    Headless.MouseDown(up);
    EXPECT_EQ(spin.PartState(sbUp), bpsPressed);
    EXPECT_EQ(spin.Down(), sbUpDown);
    // Off the pressed part: neither part is pressed and the repeat clicks nothing.
    Headless.MouseMove(down);
    EXPECT_EQ(spin.PartState(sbUp), bpsNormal);
    EXPECT_EQ(spin.PartState(sbDown), bpsNormal) << "a press that began elsewhere presses nothing here";
    Headless.AdvanceTime(600);
    EXPECT_EQ(Up, 1);
    EXPECT_EQ(Dn, 0);
    // Back on it: the next tick clicks again.
    Headless.MouseMove(up);
    EXPECT_EQ(spin.PartState(sbUp), bpsPressed);
    Headless.AdvanceTime(100);
    EXPECT_EQ(Up, 2);
    Headless.MouseUp(up);
    EXPECT_EQ(spin.PartState(sbUp), bpsHot);
    Headless.MouseMove(away);
    EXPECT_EQ(spin.PartState(sbUp), bpsNormal);

    // A disabled arrow neither lights up nor clicks; the other one still works.
    spin.SetArrowEnabled(sbUp, false);
    EXPECT_EQ(spin.PartState(sbUp), bpsDisabled);
    Headless.Click(up);
    EXPECT_EQ(Up, 2);
    Headless.Click(down);
    EXPECT_EQ(Dn, 1);
    spin.SetArrowEnabled(sbUp, true);
    spin.SetEnabled(false);
    EXPECT_EQ(spin.PartState(sbUp), bpsDisabled);
    EXPECT_EQ(spin.PartState(sbDown), bpsDisabled);
    EXPECT_EQ(spin.Down(), sbDisabled);
    spin.SetEnabled(true);
    EXPECT_EQ(spin.PartState(sbDown), bpsHot) << "the pointer is still over it";
    EXPECT_EQ(spin.PartState(sbUp), bpsNormal);
}

// A press whose capture is taken away (a menu, a dialog) ends at the next tick without a click;
// the part under the pointer is hot again and the release clicks nothing.
TEST_F(SpinButtonTest, APressThatLosesTheCaptureEndsAtTheNextTick) {
    auto form = MakeForm({0, 0, 200, 100});
    TNuvSpinButton& spin = MakeSpin(*form);
    const TPoint up = Headless.ScreenPoint(spin, TPoint{8, 5});
    Headless.MouseMove(up);
    Headless.MouseDown(up);
    ASSERT_EQ(spin.PartState(sbUp), bpsPressed);
    ReleaseCapture();
    Headless.AdvanceTime(300);
    EXPECT_EQ(Up, 1) << "the press alone";
    EXPECT_EQ(spin.PartState(sbUp), bpsHot);
    EXPECT_EQ(spin.Down(), sbUpper);
    Headless.AdvanceTime(500);
    Headless.MouseUp(up);
    EXPECT_EQ(Up, 1);
}

// Spin-edit style, unthemed: each half is a face in Color with a soft raised frame (outer
// clBtnHighlight / cl3DDkShadow, inner cl3DLight / clBtnShadow, the bottom-right lines owning
// the corners where they meet) and a 3-row triangle centred in it: for the upper half rows
// 1, 3 and 5 wide at y = 4, 5, 6 around x = 7. Pressed, only a sunken top and left edge
// (clBtnShadow outside, cl3DDkShadow inside) and the triangle one pixel right and down.
TEST_F(SpinButtonTest, UnthemedPixelsOfTheSpinEditStyle) {
    auto form = MakeForm({0, 0, 200, 100});
    TNuvSpinButton& spin = MakeSpin(*form);
    const TColor face = ColorToRGB(clBtnFace), black = clBlack, teal = ColorToRGB(clTeal);
    const TColor shadow = ColorToRGB(clBtnShadow), hilite = ColorToRGB(clBtnHighlight);
    const TColor light = ColorToRGB(cl3DLight), dark = ColorToRGB(cl3DDkShadow);
    struct TProbe {
        TPoint P;
        TColor Expected;
    };
    auto check = [&](std::initializer_list<TProbe> probes, const char* what) {
        SCOPED_TRACE(what);
        for (const TProbe& p : probes)
            EXPECT_EQ(PixelAt(spin, p.P), p.Expected) << p.P.X << "," << p.P.Y;
    };
    check({{{0, 0}, hilite}, {{14, 0}, hilite}, {{15, 0}, dark},   {{0, 11}, dark},  {{15, 11}, dark},
           {{1, 1}, light},  {{14, 1}, shadow}, {{1, 10}, shadow}, {{2, 2}, face},   {{7, 4}, black},
           {{6, 4}, face},   {{8, 4}, face},    {{6, 5}, black},   {{8, 5}, black},  {{5, 6}, black},
           {{9, 6}, black},  {{4, 6}, face},    {{10, 6}, face},   {{7, 7}, face},   {{0, 12}, hilite},
           {{15, 23}, dark}, {{5, 16}, black},  {{9, 16}, black},  {{7, 18}, black}, {{6, 18}, face},
           {{7, 15}, face}},
          "normal");

    Headless.MouseMove(spin, TPoint{8, 5});
    check({{{7, 4}, teal}, {{5, 6}, teal}, {{7, 18}, black}}, "hot upper arrow in HotColor");

    Headless.MouseDown(Headless.ScreenPoint(spin, TPoint{8, 5}));
    check({{{0, 0}, shadow},
           {{15, 0}, shadow},
           {{0, 11}, shadow},
           {{1, 1}, dark},
           {{15, 11}, face},
           {{14, 1}, dark},
           {{8, 5}, black},
           {{7, 4}, face},
           {{6, 7}, black},
           {{10, 7}, black}},
          "pressed");
    Headless.MouseUp(Headless.ScreenPoint(spin, TPoint{8, 5}));

    spin.SetArrowEnabled(sbDown, false);
    Headless.Pump();
    check({{{7, 18}, TColor(0x808080)}, {{5, 16}, TColor(0x808080)}}, "disabled lower arrow in grey");
}

// The old style splits the pair along the diagonal from the bottom-left to the top-right corner:
// a pixel belongs to the up part when its centre lies above it, (2x + 1) h + (2y + 1) w < 2 w h.
// Each part keeps its frame around the whole button and its arrow in its half, so the split
// leaves no line across the middle.
TEST_F(SpinButtonTest, OldStyleSplitsAlongTheDiagonal) {
    auto form = MakeForm({0, 0, 200, 100});
    TNuvSpinButton& spin = MakeSpin(*form);
    spin.SetOldStyle(true);
    Headless.Pump();
    const TColor face = ColorToRGB(clBtnFace), dark = ColorToRGB(cl3DDkShadow),
                 hilite = ColorToRGB(clBtnHighlight);
    struct TProbe {
        TPoint P;
        TColor Expected;
    };
    const TProbe probes[] = {
        {{8, 11}, face},   {{8, 12}, face},    {{2, 12}, face}, // no frame lines across the middle
        {{7, 4}, clBlack}, {{7, 18}, clBlack},                  // the arrows in their halves
        {{0, 20}, hilite}, {{15, 0}, dark},    {{0, 23}, dark}, {{15, 23}, dark},
    };
    for (const TProbe& p : probes)
        EXPECT_EQ(PixelAt(spin, p.P), p.Expected) << p.P.X << "," << p.P.Y;

    // Row 20: x = 1 is above the diagonal (3 * 24 + 41 * 16 = 728 < 768), x = 2 below it (776).
    Headless.Click(Headless.ScreenPoint(spin, TPoint{1, 20}));
    EXPECT_EQ(Up, 1);
    Headless.Click(Headless.ScreenPoint(spin, TPoint{2, 20}));
    EXPECT_EQ(Dn, 1);
    // Row 0 belongs to the up part all along; the last row to the down part.
    Headless.Click(Headless.ScreenPoint(spin, TPoint{15, 0}));
    EXPECT_EQ(Up, 2);
    Headless.Click(Headless.ScreenPoint(spin, TPoint{0, 23}));
    EXPECT_EQ(Dn, 2);

    // Themed, the halves are rectangles again.
    spin.SetThemeMode(ttmNative);
    Headless.Click(Headless.ScreenPoint(spin, TPoint{1, 20}));
    EXPECT_EQ(Dn, 3);
}

// Themed, a pressed part and a disabled one take the third and the fourth detail of their row.
TEST_F(SpinButtonTest, ThemedPressedAndDisabledPartsAreTheirDetails) {
    struct TCase {
        TNuvExtSpinBtnStyle Style;
        TNuvSingleSpinButton Arrow;
        bool Disabled; // the arrow is disabled, else pressed
        std::function<void(TCanvas&, const TRect&)> Draw;
    };
    const TCase cases[] = {
        {seSpinEdit, sbUp, false,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsUpPressed, r, nullptr);
         }},
        {seSpinEdit, sbDown, true,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsDownDisabled, r, nullptr);
         }},
        {seSpinScrollBar, sbDown, false,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsArrowBtnDownPressed, r, nullptr);
         }},
        {seSpinScrollBar, sbUp, true,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsArrowBtnUpDisabled, r, nullptr);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style << " arrow " << c.Arrow);
        auto form = MakeForm({0, 0, 200, 100});
        TNuvSpinButton& spin = MakeSpin(*form, ttmNative);
        spin.SetExtStyle(c.Style);
        const TRect part = spin.PartRect(c.Arrow);
        const TPoint centre =
            Headless.ScreenPoint(spin, TPoint{part.Left + part.Width() / 2, part.Top + part.Height() / 2});
        Headless.MouseMove(centre);
        if (c.Disabled)
            spin.SetArrowEnabled(c.Arrow, false);
        else
            Headless.MouseDown(centre);
        TBitmap expected(part.Width(), part.Height());
        expected.Fill(clWhite);
        c.Draw(expected.Canvas(), TRect(0, 0, part.Width(), part.Height()));
        const TBitmap shot = Snapshot(spin);
        TBitmap actual(part.Width(), part.Height());
        actual.Canvas().CopyRect(actual.BoundsRect(), shot, part);
        EXPECT_TRUE(SamePixels(actual, expected));
        if (!c.Disabled) Headless.MouseUp(centre);
    }
}

TEST_F(SpinButtonTest, ThemedPartsAreTheServicesDetailsOfTheirStyleAndState) {
    struct TCase {
        TNuvExtSpinBtnStyle Style;
        TNuvSpinButtons Arrows;
        TNuvSingleSpinButton Arrow;
        bool Hover;
        std::function<void(TCanvas&, const TRect&)> Draw;
    };
    const TCase cases[] = {
        {seSpinEdit, SpinButtonBit(sbUp) | SpinButtonBit(sbDown), sbUp, false,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsUpNormal, r, nullptr);
         }},
        {seSpinEdit, SpinButtonBit(sbUp) | SpinButtonBit(sbDown), sbDown, true,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsDownHot, r, nullptr);
         }},
        {seSpinEdit, SpinButtonBit(sbLeft) | SpinButtonBit(sbRight), sbRight, false,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsUpHorzNormal, r, nullptr);
         }},
        {seSpinScrollBar, SpinButtonBit(sbUp), sbUp, true,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsArrowBtnUpHot, r, nullptr);
         }},
        {seSpinScrollBar, SpinButtonBit(sbLeft), sbLeft, false,
         [](TCanvas& c, const TRect& r) {
             NuvThemeServices().DrawElement(ttmNative, &c, tsArrowBtnLeftNormal, r, nullptr);
         }},
    };
    for (const TCase& c : cases) {
        auto form = MakeForm({0, 0, 200, 100});
        TNuvSpinButton& spin = MakeSpin(*form, ttmNative);
        spin.SetExtStyle(c.Style);
        spin.SetSpinButtons(c.Arrows);
        const TRect part = spin.PartRect(c.Arrow);
        Headless.MouseMove(c.Hover ? Headless.ScreenPoint(spin, TPoint{part.Left + part.Width() / 2,
                                                                       part.Top + part.Height() / 2})
                                   : TPoint{150, 80});
        Headless.Pump();
        TBitmap expected(part.Width(), part.Height());
        expected.Fill(clWhite);
        c.Draw(expected.Canvas(), TRect(0, 0, part.Width(), part.Height()));
        const TBitmap shot = Snapshot(spin);
        TBitmap actual(part.Width(), part.Height());
        actual.Canvas().CopyRect(actual.BoundsRect(), shot, part);
        EXPECT_TRUE(SamePixels(actual, expected)) << "style " << c.Style << " arrow " << c.Arrow;
    }
}

} // namespace
