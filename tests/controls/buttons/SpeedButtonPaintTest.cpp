// What a speed button shows: one button of every style unthemed, the split button with its arrow
// part, the combo style's arrow, and the caption colours. The face itself is DrawButtonFrame's
// (its pixels are tested on their own); these tests place the parts by the button's rules.

#include "../ControlsTestSupport.h"

#include "controls/buttons/NuvSpeedButton.h"
#include "support/PixelPicture.h"

#include <string>

namespace {

constexpr TColor Paper = RGB(250, 250, 240);
constexpr TColor Ink = RGB(220, 0, 0);
constexpr TColor Key = RGB(255, 0, 255);

// An 8 x 6 glyph in one colour; its top-left pixel is the transparent colour.
TBitmap SolidGlyph() {
    TBitmap b(8, 6);
    b.Fill(Ink);
    b.SetPixel(0, 0, Key);
    return b;
}

class SpeedButtonPaintTest : public ControlsTest {
protected:
    SpeedButtonPaintTest() : Form(MakeForm({0, 0, 200, 100}, Paper)) {}

    TNuvSpeedButton& Make(TRect bounds) {
        auto& b = MakeComponent<TNuvSpeedButton>(*Form);
        b.SetBoundsRect(bounds);
        b.SetThemeMode(ttmNone);
        b.SetParent(Form.get());
        return b;
    }

    // The room an empty caption takes in the button's font: a space and a pixel all round.
    TSize SpaceRoom(const TNuvSpeedButton& b) {
        TBitmap m(1, 1);
        m.Canvas().Font() = b.Font();
        const TSize s = m.Canvas().TextExtent(" ");
        return {s.cx + 2, s.cy + 2};
    }

    std::unique_ptr<TForm> Form;
};

bool Transparent(TNuvUserButtonStyle s) {
    return s == ubsExplorer || s == ubsExplorerColored || s == ubsOfficeTransp;
}

TEST_F(SpeedButtonPaintTest, EveryStyleUnthemed) {
    for (int s = ubsWin31; s <= ubsWin40Ext; ++s) {
        const auto style = TNuvUserButtonStyle(s);
        SCOPED_TRACE(std::string(NuvEnumValueName(style)));
        auto& b = Make({10, 10, 40, 34});
        b.SetButtonStyle(style);
        b.SetGlyph(SolidGlyph());
        Headless.Pump();

        // Background: the form's colour through a transparent button, the face colour otherwise.
        TBitmap expected = MakeBitmap(30, 24, Transparent(style) ? Paper : ColorToRGB(clBtnFace));
        TRect face{0, 0, 30, 24};
        DrawButtonFrame(expected.Canvas(), false, ttmNone, clBtnFace, 0, bsUp, style, face);
        if (style == ubsCombo) {
            // No glyph: a size-4 arrow centred in the content rectangle (border 1).
            const TRect content{1, 1, 29, 23};
            DrawDropDownArrow(expected.Canvas(), content.Left + (28 - 7) / 2, content.Top + (22 - 4) / 2,
                              true, true, clBlack, 4);
        } else {
            const int border = ButtonBorderWidth(style);
            const TRect content{border, border, 30 - border, 24 - border};
            const TSize t = SpaceRoom(b);
            const int x = content.Left + (content.Width() - (8 + t.cx)) / 2;
            const int y = content.Top + (content.Height() - t.cy) / 2 + (t.cy - 6) / 2;
            const TColor under = expected.GetPixel(x, y); // the transparent corner shows the face
            // The explorer-look styles show the up glyph in four greys: one colour of sum 220 is
            // its own average (b = 20), between b + 50 and b + 250: button shadow.
            const bool grey = style == ubsFlatUnColored || style == ubsNavigator || style == ubsExplorer;
            expected.Canvas().FillRect(TRect::FromSize(x, y, 8, 6), grey ? ColorToRGB(clBtnShadow) : Ink);
            expected.SetPixel(x, y, under);
            EXPECT_EQ(b.GlyphRect(), TRect::FromSize(x, y, 8, 6));
        }
        EXPECT_TRUE(SamePixels(Snapshot(b), expected));
        delete &b;
    }
}

TEST_F(SpeedButtonPaintTest, SplitButtonDrawsTwoPartsAndTheArrow) {
    auto& menu = MakeComponent<TPopupMenu>(*Form);
    auto& b = Make({10, 10, 40, 34});
    b.SetDropDownMenu(&menu);
    b.SetDropDownCombo(true); // 30 + 12 wide
    b.SetUseCaption(false);
    Headless.Pump();
    ASSERT_EQ(b.Width(), 42);
    TBitmap expected = MakeBitmap(42, 24, ColorToRGB(clBtnFace));
    // The main part reaches one pixel under the arrow part when the border is wider than 1.
    TRect main{0, 0, 31, 24}, part{30, 0, 42, 24};
    DrawButtonFrame(expected.Canvas(), false, ttmNone, clBtnFace, 0, bsUp, ubsWin40, main);
    DrawButtonFrame(expected.Canvas(), false, ttmNone, clBtnFace, 0, bsUp, ubsWin40, part);
    // A size-3 arrow at x = part left + (12 - 3) div 2, y = (24 - 3) div 2.
    expected.Canvas().FillRect({34, 10, 39, 11}, clBlack);
    expected.Canvas().FillRect({35, 11, 38, 12}, clBlack);
    expected.Canvas().FillRect({36, 12, 37, 13}, clBlack);
    EXPECT_TRUE(SamePixels(Snapshot(b), expected));
}

// The part of a split button that is not in use shows hot in a flat style and up in the others:
// the main part while the menu is open, the arrow part while the main part is held down.
TEST_F(SpeedButtonPaintTest, SplitPartNotInUseIsHotOnlyInAFlatStyle) {
    struct TCase {
        TNuvUserButtonStyle Style;
        TNuvThemeMode Mode;
        TNuvButtonState Idle; // the part not in use
    };
    const TCase cases[] = {
        {ubsFlat, ttmNone, bsMouseOver},
        {ubsDelphiFlat, ttmNone, bsMouseOver},
        {ubsWin40, ttmNone, bsUp},
        {ubsFlatUnColored, ttmNone, bsUp},
        {ubsWin40Ext, ttmNone, bsUp},
        // Native theming paints every button as ubsWin40Ext, whatever ButtonStyle holds.
        {ubsFlat, ttmNative, bsUp},
    };
    auto& menu = MakeComponent<TPopupMenu>(*Form);
    menu.Items().Add(new TMenuItem(&menu));
    // The background (the form through a themed button, else the face colour), main part, arrow
    // part and the size-3 arrow, in the button's painting order.
    auto picture = [&](TNuvThemeMode mode, TNuvUserButtonStyle style, TNuvButtonState mainState,
                       TNuvButtonState partState) {
        TBitmap expected = MakeBitmap(42, 24, mode == ttmNone ? ColorToRGB(clBtnFace) : Paper);
        // The main part reaches under the arrow part by one pixel when the border is wider.
        TRect main{0, 0, ButtonBorderWidth(style) > 1 ? 31 : 30, 24}, part{30, 0, 42, 24};
        DrawButtonFrame(expected.Canvas(), mainState == bsMouseOver, mode, clBtnFace,
                        ButtonFrameBit(bffHasDropDownPart), mainState, style, main);
        DrawButtonFrame(expected.Canvas(), partState == bsMouseOver, mode, clBtnFace,
                        ButtonFrameBit(bffDropDownPart), partState, style, part);
        expected.Canvas().FillRect({34, 10, 39, 11}, clBlack);
        expected.Canvas().FillRect({35, 11, 38, 12}, clBlack);
        expected.Canvas().FillRect({36, 12, 37, 13}, clBlack);
        return expected;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(NuvEnumValueName(c.Style)) + (c.Mode == ttmNative ? " native" : ""));
        auto& b = Make({10, 10, 40, 34});
        b.SetThemeMode(c.Mode);
        b.SetButtonStyle(c.Style);
        b.SetDropDownMenu(&menu);
        b.SetDropDownCombo(true);
        b.SetUseCaption(false);
        Headless.Pump();
        ASSERT_EQ(b.Width(), 42);
        const TNuvUserButtonStyle shown = c.Mode == ttmNative ? ubsWin40Ext : c.Style;

        TBitmap open;
        b.OnDropDown = [&](TObject*) {
            Headless.Pump();
            open = Snapshot(b);
        };
        Headless.Click(b, TPoint{36, 12});
        ASSERT_EQ(open.Width(), 42) << "the menu opened";
        EXPECT_TRUE(SamePixels(open, picture(c.Mode, shown, c.Idle, bsDropDownOpen))) << "menu open";

        Headless.MouseDown(Headless.ScreenPoint(b, TPoint{10, 12}));
        Headless.Pump();
        ASSERT_EQ(b.State(), bsDown);
        EXPECT_TRUE(SamePixels(Snapshot(b), picture(c.Mode, shown, bsDown, c.Idle))) << "main part held";
        Headless.MouseUp(Headless.ScreenPoint(b, TPoint{10, 12}));
        Headless.Pump();
        delete &b;
    }
}

TEST_F(SpeedButtonPaintTest, DownContentMovesByOnePixel) {
    auto& b = Make({10, 10, 40, 34});
    b.SetGlyph(SolidGlyph());
    b.SetGroupIndex(1);
    Headless.Pump();
    const TRect up = b.GlyphRect();
    b.SetPressed(true);
    Headless.Pump();
    EXPECT_EQ(b.GlyphRect(), up.Offsetted(1, 1));
    // The checked face is a pattern of face colour and white.
    EXPECT_EQ(PixelAt(b, {15, 3}) == clWhite, (15 + 3) % 2 == 0);
}

TEST_F(SpeedButtonPaintTest, CaptionColours) {
    auto& b = Make({10, 10, 80, 34});
    b.SetCaption("WWW");
    b.Font().SetColor(RGB(0, 0, 200));
    b.SetEnterColor(RGB(0, 150, 0));
    b.SetEnterColorChange(true);
    Headless.Pump();
    auto colours = [&] { return Colours(Snapshot(b)); };
    EXPECT_TRUE(colours().count(RGB(0, 0, 200)));
    Headless.MouseMove(b);
    EXPECT_EQ(b.State(), bsMouseOver);
    EXPECT_TRUE(colours().count(RGB(0, 150, 0))) << "hot: the enter colour";
    EXPECT_FALSE(colours().count(RGB(0, 0, 200)));
    Headless.MouseMove(*Form, TPoint{190, 90});
    b.SetEnabled(false);
    Headless.Pump();
    EXPECT_TRUE(colours().count(ColorToRGB(clGrayText))) << "disabled: grey text";
    b.SetDisabledGrayed(false);
    Headless.Pump();
    EXPECT_TRUE(colours().count(RGB(0, 0, 200))) << "not greyed: the font colour";
}

TEST_F(SpeedButtonPaintTest, PngGlyphBlendsOverTheFace) {
    auto& b = Make({10, 10, 40, 34});
    b.SetGlyph(SolidGlyph());
    TBitmap png(4, 4, pf32bit);
    for (int y = 0; y < 4; ++y) {
        std::uint8_t* p = png.ScanLine(y);
        for (int x = 0; x < 4; ++x, p += 4)
            p[0] = 0, p[1] = 0, p[2] = 200, p[3] = 128; // blue, green, red, alpha
    }
    b.SetPngGlyph(png);
    Headless.Pump();
    EXPECT_EQ(b.GlyphRect().Width(), 8) << "not used yet: the strip's glyph";
    b.SetUsePngGlyph(true);
    Headless.Pump();
    ASSERT_EQ(b.GlyphRect().Width(), 4);
    // Half of the red over half of the face, channel by channel.
    const TColor face = ColorToRGB(clBtnFace);
    const TColor got = PixelAt(b, {b.GlyphRect().Left + 1, b.GlyphRect().Top + 1});
    auto near = [](int a, int e) { return a >= e - 1 && a <= e + 1; };
    EXPECT_TRUE(near(GetRValue(got), (200 * 128 + 127) / 255 + GetRValue(face) * 127 / 255))
        << GetRValue(got);
    EXPECT_TRUE(near(GetGValue(got), GetGValue(face) * 127 / 255)) << GetGValue(got);
}

TEST_F(SpeedButtonPaintTest, AutoSizeFitsTheCaption) {
    auto& b = Make({10, 10, 100, 34});
    b.SetCaption("Hello");
    b.SetAutoSize(true);
    Headless.Pump();
    TBitmap m(1, 1);
    m.Canvas().Font() = b.Font();
    // The caption's room (extent + 2) grown by 1 on each side, plus the spacing on each side.
    EXPECT_EQ(b.Width(), m.Canvas().TextExtent("Hello").cx + 2 + 2 + 2 * 2);
    EXPECT_EQ(b.GetNeededSizeRect().Width(), m.Canvas().TextExtent("Hello").cx + 4);
}

// A word-wrapped caption that fits on one line sizes the button as a one-line one, and the size
// holds from paint to paint.
TEST_F(SpeedButtonPaintTest, AutoSizeWithMultiLineSettlesOnTheCaption) {
    auto& b = Make({10, 10, 100, 34});
    b.SetCaption("Hello");
    b.SetMultiLine(true);
    b.SetAutoSize(true);
    TBitmap m(1, 1);
    m.Canvas().Font() = b.Font();
    const int expected = m.Canvas().TextExtent("Hello").cx + 2 + 2 + 2 * 2;
    for (int paint = 0; paint < 3; ++paint) {
        b.Repaint();
        EXPECT_EQ(b.Width(), expected) << "after paint " << paint;
    }
}

// A custom style that styles fonts: button text in its own colour, per detail.
class TStyledButtons final : public TNuvNoVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    [[nodiscard]] bool CustomStyleActive() const override { return true; }
    bool ElementColor(const TThemedElementDetails& Details, int ColorKind, TColor& Color) override {
        if (ColorKind != 2) return false;
        if (Details == GetDetails(tbPushButtonNormal))
            Color = RGB(0, 120, 0);
        else if (Details == GetDetails(ttbButtonNormal))
            Color = RGB(120, 0, 120);
        else
            return false;
        return true;
    }
};

TEST_F(SpeedButtonPaintTest, CustomStyleTextColourFollowsTheDetail) {
    TVisualStylesScope styles(std::make_unique<TStyledButtons>());
    auto& b = Make({10, 10, 80, 34});
    b.SetThemeMode(ttmPlatform);
    b.SetCaption("WWW");
    b.Font().SetColor(RGB(0, 0, 200));
    Headless.Pump();
    EXPECT_TRUE(Colours(Snapshot(b)).count(RGB(0, 120, 0)));
    b.SetButtonStyle(ubsFlat);
    Headless.Pump();
    EXPECT_TRUE(Colours(Snapshot(b)).count(RGB(120, 0, 120))) << "a tool-bar detail";
    b.SetStyleElements(StyleElementBit(seClient));
    Headless.Pump();
    EXPECT_TRUE(Colours(Snapshot(b)).count(RGB(0, 0, 200))) << "fonts left alone: the font colour";
}

// A pressed member under the mouse is hot where its checked face has a hot look.
TEST_F(SpeedButtonPaintTest, CheckedFaceTurnsHotUnderTheMouse) {
    auto& b = Make({10, 10, 40, 34});
    b.SetButtonStyle(ubsOffice);
    b.SetGroupIndex(1);
    b.SetPressed(true);
    Headless.Pump();
    EXPECT_EQ(PixelAt(b, {5, 5}), TColor(0xF7DFD6)) << "checked";
    Headless.MouseMove(b, TPoint{5, 5});
    EXPECT_EQ(b.State(), bsOptionSet);
    EXPECT_TRUE(b.IsHot());
    EXPECT_EQ(PixelAt(b, {5, 5}), TColor(0xE0A88D)) << "checked and hot";
    Headless.MouseMove(*Form, TPoint{190, 90});
    EXPECT_FALSE(b.IsHot());
    EXPECT_EQ(PixelAt(b, {5, 5}), TColor(0xF7DFD6));
    // A raised classic face has no hot checked look.
    b.SetButtonStyle(ubsWin40);
    Headless.MouseMove(b, TPoint{5, 5});
    EXPECT_FALSE(b.IsHot());
}

} // namespace
