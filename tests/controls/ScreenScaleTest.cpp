// The controls at their window's scale: the sizes each family takes at 100 %, 150 % and 200 %
// (designed lengths scale by MulDiv(length, dpi, 96), one-pixel lines become MulDiv(1, dpi, 96)
// and never less than one), the pictures chosen from a list's sizes or resampled smoothly, and a
// list box whose rows hold their text at 200 %.

#include "controls/ControlsTestSupport.h"

#include "controls/base/NuvBitmapList.h"
#include "controls/base/NuvImageListBridge.h"
#include "controls/base/NuvScale.h"
#include "controls/base/NuvScaledPicture.h"
#include "controls/buttons/NuvCheckBox.h"
#include "controls/buttons/NuvRadioButton.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "controls/edits/NuvComboBox.h"
#include "controls/edits/NuvEdit.h"
#include "controls/lists/NuvCheckListBox.h"
#include "controls/lists/NuvMultiColumnListBox.h"
#include "controls/lists/NuvScrollBar.h"

#include <string>
#include <vector>

namespace {

// The headless desktop at a scale for the test's length.
class TDesktopScale {
public:
    TDesktopScale(THeadlessDesktop& headless, double scale) : FHeadless(headless) { headless.SetScale(scale); }
    ~TDesktopScale() { FHeadless.SetScale(1.0); }
    TDesktopScale(const TDesktopScale&) = delete;
    TDesktopScale& operator=(const TDesktopScale&) = delete;

private:
    THeadlessDesktop& FHeadless;
};

struct TScaleCase {
    double Scale;
    int Dpi;
};
const TScaleCase Scales[] = {{1.0, 96}, {1.5, 144}, {2.0, 192}};

class ScreenScaleTest : public ControlsTest {
protected:
    // A borderless form designed at 96 dpi, not shown yet: controls are put on it, then Show lays
    // it out for the desktop's scale.
    std::unique_ptr<TForm> DesignForm() {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetName("Scaled");
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 400, 300);
        form->SetColor(clWhite);
        return form;
    }
    void ShowAt(TForm& form) {
        form.Show();
        Headless.Pump();
    }
};

} // namespace

// ---- the rules ---------------------------------------------------------------------------------

TEST(ControlScaleRules, SizesScaleByMulDivAndLinesStayAtLeastOnePixel) {
    struct TCase {
        int Dpi;
        int Size13, Size16, Line;
    };
    const TCase cases[] = {
        {96, 13, 16, 1},
        {120, 16, 20, 1},  // 16.25, 20, 1.25
        {144, 20, 24, 2},  // 19.5 rounds away from zero; 1.5 too
        {192, 26, 32, 2},
        {240, 33, 40, 3},  // 32.5, 40, 2.5
    };
    for (const TCase& c : cases) {
        const TNuvScale s{c.Dpi, 96};
        EXPECT_EQ(s.Size(13), c.Size13) << c.Dpi;
        EXPECT_EQ(s.Size(16), c.Size16) << c.Dpi;
        EXPECT_EQ(s.Line(), c.Line) << c.Dpi;
    }
}

TEST_F(ScreenScaleTest, AControlsScaleIsItsFormsPixelsPerInch) {
    auto form = DesignForm();
    auto& list = MakeComponent<TNuvCustomListBox>(*form);
    EXPECT_EQ(NuvControlScale(list), (TNuvScale{96, 96})) << "on no form";
    list.SetParent(form.get());
    for (const TScaleCase& c : Scales) {
        form->SetPixelsPerInch(c.Dpi);
        const TNuvScale s = NuvControlScale(list);
        EXPECT_EQ(s.M, c.Dpi);
        EXPECT_EQ(s.D, 96);
    }
}

// The focus rectangle's line: the one-pixel dotted ring at 100 %, a band of Line() rings at
// other scales, each inverting the pixels where x + y (from the corner) is even.
TEST(ControlScaleRules, TheFocusRectangleIsALineOfTheScalesWidth) {
    struct TCase {
        int Dpi;
        int Band;
    };
    for (const TCase c : {TCase{96, 1}, TCase{120, 1}, TCase{144, 2}, TCase{192, 2}, TCase{240, 3}}) {
        TBitmap b(12, 12);
        b.Fill(clWhite);
        NuvDrawFocusRect(b.Canvas(), TRect(0, 0, 12, 12), TNuvScale{c.Dpi, 96});
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const int ring = std::min(std::min(x, y), std::min(11 - x, 11 - y));
                const bool dot = ring < c.Band && (x + y) % 2 == 0;
                ASSERT_EQ(b.GetPixel(x, y), dot ? clBlack : clWhite) << c.Dpi << " dpi at " << x << "," << y;
            }
    }
}

// ---- the families, at 1.0, 1.5 and 2.0 -------------------------------------------------------

// Rows of 16 and margins of 1; the check column is the platform's 13-pixel box at the scale,
// the gap and two pixels; the multi-column list's header of 17 and sections of 50 and 60 by
// their edges.
TEST_F(ScreenScaleTest, ListFamiliesScaleTheirRowsColumnsAndHeaders) {
    struct TExpected {
        int Row, Margin, Box, Column, Header, Section0, Section1, Gap;
    };
    const TExpected expected[] = {
        {16, 1, 13, 15 + 2, 17, 50, 60, 2},
        {24, 2, 20, 20 + 3 + 3, 26, 75, 90, 3},   // 25.5 -> 26; the gap 3, the room 3
        {32, 2, 26, 26 + 4 + 4, 34, 100, 120, 4},
    };
    for (std::size_t i = 0; i < std::size(Scales); ++i) {
        SCOPED_TRACE(Scales[i].Scale);
        const TExpected& e = expected[i];
        const TDesktopScale scale(Headless, Scales[i].Scale);
        auto form = DesignForm();
        auto& list = MakeComponent<TNuvCustomListBox>(*form);
        list.SetBounds(10, 10, 100, 100);
        list.Items().Add("a");
        list.SetParent(form.get());
        auto& checks = MakeComponent<TNuvCheckListBox>(*form);
        checks.SetBounds(120, 10, 100, 100);
        checks.SetThemeMode(ttmNone);
        checks.SetBtnGap(2);
        checks.Items().Add("a");
        checks.SetParent(form.get());
        auto& columns = MakeComponent<TNuvListBox>(*form);
        columns.SetBounds(10, 120, 200, 100);
        columns.SetHeaderSectionsText("1,50\n2,60");
        columns.LB().SetItemHeight(16);
        columns.Items().Add("a;b");
        columns.SetParent(form.get());
        ShowAt(*form);

        EXPECT_EQ(list.ItemHeight(), e.Row);
        EXPECT_EQ(list.Margin(), e.Margin);
        EXPECT_EQ(list.ItemRect(0).Height(), e.Row);
        EXPECT_EQ(checks.ItemHeight(), e.Row);
        EXPECT_EQ(checks.BtnGap(), e.Gap);
        EXPECT_EQ(checks.CheckColumnWidth(), e.Column);
        EXPECT_EQ(checks.CheckBoxRect(0).Width(), e.Box);
        EXPECT_EQ(checks.CheckBoxRect(0).Height(), e.Box);
        EXPECT_EQ(columns.HeaderHeight(), e.Header);
        EXPECT_EQ(columns.LB().ItemHeight(), e.Row);
        EXPECT_EQ(columns.GetIniString(), std::to_string(e.Section0) + "," + std::to_string(e.Section1));
        form.reset();
        Headless.Pump();
    }
}

// The hit test reads the scaled column: a click in the box toggles, one just right of the
// column's end does not.
TEST_F(ScreenScaleTest, TheCheckColumnsHitTestFollowsTheScale) {
    const TDesktopScale scale(Headless, 2.0);
    auto form = DesignForm();
    auto& checks = MakeComponent<TNuvCheckListBox>(*form);
    checks.SetBounds(10, 10, 100, 100);
    checks.SetBorderStyle(bsNone);
    checks.SetThemeMode(ttmNone);
    checks.Items().Add("a");
    checks.Items().Add("b");
    checks.SetParent(form.get());
    ShowAt(*form);
    // Column 30 wide (26 + 4), rows 32 high: (28, 40) lies in row 1's column, (31, 8) past row 0's.
    Headless.AdvanceTime(1000);
    Headless.Click(checks, TPoint{28, 40});
    Headless.Pump();
    EXPECT_TRUE(checks.GetChecked(1));
    Headless.AdvanceTime(1000);
    Headless.Click(checks, TPoint{31, 8});
    Headless.Pump();
    EXPECT_FALSE(checks.GetChecked(0));
    form.reset();
    Headless.Pump();
}

// Arrow buttons and a fixed thumb of 16, a bar width of 20; the combo box's button is the
// platform's 17-pixel thumb width (the simple-gradient theme names none).
TEST_F(ScreenScaleTest, ScrollBarAndComboButtonWidthsScale) {
    struct TExpected {
        int Button, Thumb, Bar, Combo;
    };
    const TExpected expected[] = {{16, 16, 20, 17}, {24, 24, 30, 26}, {32, 32, 40, 34}};
    for (std::size_t i = 0; i < std::size(Scales); ++i) {
        SCOPED_TRACE(Scales[i].Scale);
        const TExpected& e = expected[i];
        const TDesktopScale scale(Headless, Scales[i].Scale);
        auto form = DesignForm();
        auto& bar = MakeComponent<TNuvScrollBar>(*form);
        bar.SetBounds(10, 10, 200, 20);
        bar.SetBarWidth(20);
        bar.SetParent(form.get());
        auto& combo = MakeComponent<TNuvComboBox>(*form);
        combo.SetBounds(10, 50, 150, 21);
        combo.SetParent(form.get());
        ShowAt(*form);

        EXPECT_EQ(bar.ButtonWidth(), e.Button);
        EXPECT_EQ(bar.ThumbLength(), e.Thumb);
        EXPECT_EQ(bar.BarWidth(), e.Bar);
        EXPECT_EQ(combo.BtnWidth(), e.Combo);
        EXPECT_EQ(combo.DropButtonRect().Width(), e.Combo);
        // A theme change works the width out again, at the control's scale.
        combo.SetThemeMode(ttmNone);
        EXPECT_EQ(combo.BtnWidth(), e.Combo);
        form.reset();
        Headless.Pump();
    }
}

// The check box's generated glyph is GlyphSize (13) square, and so is the radio button's themed
// one, the simple-gradient theme naming no part size. The caret is a line wide.
TEST_F(ScreenScaleTest, GlyphSizesAndTheCaretFollowTheScale) {
    struct TExpected {
        int Glyph, Caret;
    };
    const TExpected expected[] = {{13, 1}, {20, 2}, {26, 2}};
    for (std::size_t i = 0; i < std::size(Scales); ++i) {
        SCOPED_TRACE(Scales[i].Scale);
        const TExpected& e = expected[i];
        const TDesktopScale scale(Headless, Scales[i].Scale);
        auto form = DesignForm();
        auto& box = MakeComponent<TNuvCheckBox>(*form);
        box.SetBounds(10, 10, 120, 30);
        box.SetThemeMode(ttmNone);
        box.SetCaption("Check");
        box.SetParent(form.get());
        auto& radio = MakeComponent<TNuvRadioButton>(*form);
        radio.SetBounds(10, 50, 120, 30);
        radio.SetCaption("Radio");
        radio.SetParent(form.get());
        auto& edit = MakeComponent<TNuvEdit>(*form);
        edit.SetBounds(10, 90, 120, 21);
        edit.SetParent(form.get());
        ShowAt(*form);

        EXPECT_EQ(box.GlyphSize(), e.Glyph);
        EXPECT_EQ(box.GlyphWidth(), e.Glyph);
        EXPECT_EQ(box.ItemPositions().Glyph.Width(), e.Glyph);
        EXPECT_EQ(radio.GlyphSize(), e.Glyph);
        EXPECT_EQ(radio.GlyphWidth(), e.Glyph);
        edit.Caret().SetStyle(csDefault);
        EXPECT_EQ(edit.Caret().CaretSize().cx, e.Caret);
        edit.Caret().SetStyle(csUnder);
        EXPECT_EQ(edit.Caret().CaretSize().cy, e.Caret);
        form.reset();
        Headless.Pump();
    }
}

// ---- pictures ----------------------------------------------------------------------------------

// Black and white pixels resampled to twice the width: centres map to -0.25, 0.25, 0.75 and 1.25
// in the source, giving 0, a quarter, three quarters and all of the way to white.
TEST(ScaledPictures, SmoothScalingIsBilinear) {
    TBitmap source(2, 1);
    source.SetPixel(0, 0, clBlack);
    source.SetPixel(1, 0, clWhite);
    const TBitmap out = NuvSmoothScale(source, 4, 1, clNone);
    ASSERT_EQ(out.Width(), 4);
    const int expected[] = {0, 64, 191, 255}; // 63.75 and 191.25 to the nearest
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(out.GetPixel(x, 0), RGB(expected[x], expected[x], expected[x])) << x;
}

// The key colour is no colour: a red pixel beside a transparent one stays red, not a blend, and
// the target pixels mostly over transparent ones are transparent.
TEST(ScaledPictures, TransparentPixelsAreLeftOutOfTheBlend) {
    const TColor key = clFuchsia;
    TBitmap source(2, 1);
    source.SetPixel(0, 0, clRed);
    source.SetPixel(1, 0, key);
    const TBitmap out = NuvSmoothScale(source, 4, 1, key);
    EXPECT_EQ(out.GetPixel(0, 0), clRed);
    EXPECT_EQ(out.GetPixel(1, 0), clRed); // three quarters red, a quarter left out
    EXPECT_EQ(out.GetPixel(2, 0), key);   // a quarter red: mostly transparent
    EXPECT_EQ(out.GetPixel(3, 0), key);
}

TEST(ScaledPictures, TheNearestOfferedSizeIsPickedAndTiesGoToTheLarger) {
    const TSizeOffer offers[] = {{16, 16}, {32, 32}, {20, 20}};
    EXPECT_EQ(NuvNearestSize(offers, 3, {16, 16}), 0);
    EXPECT_EQ(NuvNearestSize(offers, 3, {32, 32}), 1);
    EXPECT_EQ(NuvNearestSize(offers, 3, {19, 19}), 2);
    EXPECT_EQ(NuvNearestSize(offers, 3, {26, 26}), 1); // 6 from both 20 and 32
    EXPECT_EQ(NuvNearestSize(offers, 0, {16, 16}), -1);
}

// A list offering its pictures at 8 and 16 pixels: at 200 % the 16-pixel picture is taken as it
// is (its own colour, not a resampled 8-pixel one); at 150 % (12 wanted, 4 from both) the larger
// one is resampled; a list of one size is resampled smoothly.
TEST_F(ScreenScaleTest, AListsPictureIsPickedFromItsSizesOrScaledSmoothly) {
    TNuvBitmapList bitmaps(nullptr);
    TBitmap small(8, 8), large(16, 16);
    small.Fill(clRed);
    large.Fill(clBlue);
    small.SetPixel(0, 7, clRed); // the mask colour defaults to the bottom-left pixel: make it clNone
    ASSERT_EQ(bitmaps.AddList(small, 8, clNone), 0);
    ASSERT_TRUE(bitmaps.AddSize(0, large, 16, clNone));
    EXPECT_FALSE(bitmaps.AddSize(0, large, 16, clNone)) << "a size it has";
    EXPECT_FALSE(bitmaps.AddSize(1, large, 16, clNone)) << "no such list";

    TBitmap picture;
    ASSERT_TRUE(NuvIMLGetScaledBitmap(&bitmaps, 0, 0, TNuvScale{192, 96}, 1, picture, clNone));
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(picture.GetPixel(8, 8), clBlue);
    ASSERT_TRUE(NuvIMLGetScaledBitmap(&bitmaps, 0, 0, TNuvScale{144, 96}, 1, picture, clNone));
    EXPECT_EQ(picture.Width(), 12);
    EXPECT_EQ(picture.GetPixel(6, 6), clBlue);
    ASSERT_TRUE(NuvIMLGetScaledBitmap(&bitmaps, 0, 0, TNuvScale{96, 96}, 1, picture, clNone));
    EXPECT_EQ(picture.Width(), 8);
    EXPECT_EQ(picture.GetPixel(4, 4), clRed);

    // One size only, two slices of red and of black: each resampled on its own, so the red
    // slice's right edge shows no black.
    TCustomImageList plain(4, 2);
    TBitmap strip(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            strip.SetPixel(x, y, x < 2 ? clRed : clBlack);
    plain.Add(strip);
    ASSERT_TRUE(NuvIMLGetScaledBitmap(&plain, 0, 0, TNuvScale{192, 96}, 2, picture, clNone));
    ASSERT_EQ(picture.Width(), 8);
    ASSERT_EQ(picture.Height(), 4);
    EXPECT_EQ(picture.GetPixel(3, 0), clRed);
    EXPECT_EQ(picture.GetPixel(4, 0), clBlack);
}

// A check box whose glyph comes from an image list shows the list's picture at 200 % twice as
// large, each slice of the strip resampled on its own (no colour of the neighbour at its edges).
TEST_F(ScreenScaleTest, ACheckBoxsImageListGlyphIsScaled) {
    const TColor colors[] = {clRed, clLime, clBlue, clYellow, clAqua, clNavy};
    TCustomImageList list(60, 10);
    TBitmap strip(60, 10);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 10; ++y)
            strip.SetPixel(x, y, colors[x / 10]);
    list.Add(strip);
    const TDesktopScale scale(Headless, 2.0);
    auto form = DesignForm();
    auto& box = MakeComponent<TNuvCheckBox>(*form);
    box.SetBounds(10, 10, 120, 40);
    box.SetThemeMode(ttmNone);
    box.SetImageList(&list);
    box.SetParent(form.get());
    ShowAt(*form);
    EXPECT_EQ(box.GlyphWidth(), 20);
    EXPECT_EQ(box.GlyphHeight(), 20);
    const TRect g = box.ItemPositions().Glyph;
    EXPECT_EQ(g.Width(), 20);
    const TColor shown = colors[box.GlyphIndex()];
    for (const TPoint p : {TPoint{0, 0}, TPoint{10, 10}, TPoint{19, 19}})
        EXPECT_EQ(PixelAt(box, {g.Left + p.X, g.Top + p.Y}), shown) << p.X << "," << p.Y;
    box.SetImageList(nullptr);
    form.reset();
    Headless.Pump();
}

// A speed button's glyph at 200 %: a 6 x 6 picture (its top-left pixel the transparent colour,
// a red left half and a blue right half) is laid out and drawn 12 x 12, resampled: the halves
// keep their colours away from the seam, and blend across it.
TEST_F(ScreenScaleTest, ASpeedButtonsGlyphIsResampledSmoothly) {
    TBitmap glyph(6, 6);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            glyph.SetPixel(x, y, x < 3 ? clRed : clBlue);
    glyph.SetPixel(0, 0, clFuchsia);
    const TDesktopScale scale(Headless, 2.0);
    auto form = DesignForm();
    auto& button = MakeComponent<TNuvSpeedButton>(*form);
    button.SetBounds(10, 10, 40, 40);
    button.SetGlyph(glyph);
    button.SetParent(form.get());
    ShowAt(*form);
    const TRect g = button.GlyphRect();
    EXPECT_EQ(g.Width(), 12);
    EXPECT_EQ(g.Height(), 12);
    EXPECT_EQ(PixelAt(button, {g.Left + 2, g.Top + 8}), clRed);
    EXPECT_EQ(PixelAt(button, {g.Left + 9, g.Top + 8}), clBlue);
    // Pixel centres 5.5 and 6.5 map to 2.25 and 2.75 in the source, between red 2 and blue 3:
    // a quarter and three quarters of the way from red to blue (63.75 and 191.25 rounded).
    EXPECT_EQ(PixelAt(button, {g.Left + 5, g.Top + 8}), RGB(191, 0, 64));
    EXPECT_EQ(PixelAt(button, {g.Left + 6, g.Top + 8}), RGB(64, 0, 191));
    form.reset();
    Headless.Pump();
}

// The check list's own check strip and its item pictures at 200 %: the cells and pictures are
// twice as large, the column follows the cell.
TEST_F(ScreenScaleTest, ACheckListsOwnChecksAndPicturesAreScaled) {
    // Six 5 x 5 cells over a fuchsia key (its bottom-left pixel): unchecked cells green.
    TBitmap checks(30, 5);
    checks.Fill(clLime);
    checks.SetPixel(0, 4, clFuchsia);
    TCustomImageList pictures(8, 8);
    TBitmap picture(8, 8);
    picture.Fill(clNavy);
    pictures.Add(picture);
    const TDesktopScale scale(Headless, 2.0);
    auto form = DesignForm();
    auto& list = MakeComponent<TNuvCheckListBox>(*form);
    list.SetBounds(10, 10, 150, 100);
    list.SetBorderStyle(bsNone);
    list.SetThemeMode(ttmNone);
    list.SetHideFocus(true);
    list.SetBtnDefault(false);
    list.SetCheckBitmap(&checks);
    list.SetImageList(&pictures);
    list.Items().Add("a|0");
    list.SetParent(form.get());
    ShowAt(*form);
    const TRect box = list.CheckBoxRect(0);
    EXPECT_EQ(box.Width(), 10);
    EXPECT_EQ(box.Height(), 10);
    EXPECT_EQ(list.CheckColumnWidth(), 10 + 4);
    EXPECT_EQ(PixelAt(list, {box.Left + 5, box.Top + 5}), clLime);
    // The picture stands after the column, twice its size.
    const TBitmap shot = Snapshot(list);
    int navy = 0;
    for (int y = 0; y < list.ItemRect(0).Bottom; ++y)
        for (int x = list.CheckColumnWidth(); x < shot.Width(); ++x)
            if (shot.GetPixel(x, y) == clNavy) ++navy;
    EXPECT_EQ(navy, 16 * 16);
    list.SetImageList(nullptr);
    list.SetCheckBitmap(nullptr);
    form.reset();
    Headless.Pump();
}

// ---- a list box at 200 % -----------------------------------------------------------------------

// At 200 % the font in points is twice as tall, and so are the rows: each item's ink lies inside
// its own row with room above and below, where rows of 16 would cut it.
TEST_F(ScreenScaleTest, AListBoxsRowsHoldTheirTextAt200Percent) {
    const TDesktopScale scale(Headless, 2.0);
    auto form = DesignForm();
    auto& list = MakeComponent<TNuvCustomListBox>(*form);
    list.SetBorderStyle(bsNone);
    list.SetThemeMode(ttmNone);
    list.SetHideFocus(true);
    list.SetBounds(10, 10, 120, 100);
    list.Font().SetColor(clBlack);
    for (const char* item : {"Wq", "Wq", "Wq"})
        list.Items().Add(item);
    list.SetParent(form.get());
    ShowAt(*form);
    const TBitmap shot = Snapshot(list);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TRect row = list.ItemRect(i);
        EXPECT_EQ(row.Top, 32 * i);
        EXPECT_EQ(row.Height(), 32);
        int top = -1, bottom = -1;
        for (int y = row.Top; y < row.Bottom; ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (shot.GetPixel(x, y) != clWhite) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
        ASSERT_GE(top, 0) << "no ink";
        EXPECT_GT(top, row.Top) << "cut at the top";
        EXPECT_LT(bottom, row.Bottom - 1) << "cut at the bottom";
        EXPECT_GT(bottom - top, 16) << "the text is at its scaled size";
    }
    form.reset();
    Headless.Pump();
}
