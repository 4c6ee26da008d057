// The edit in a theme's field: with the window's border mode and a theme renderer, the field's
// face is the theme's edit detail over the whole client area, its content starts where the
// renderer's content rectangle says (two pixels further in under an application-wide custom
// style), and the text rectangle lies a pixel further in (two at the top and left). The text
// stands vertically centred in the text rectangle; the selection band covers one row from the
// text rectangle's top, so a text rectangle taller than a row leaves the band above the text's
// lowest rows. Expected pictures are painted from those rules: the details through the theme
// services, the text written at the point worked out here.

#include "controls/edits/EditTestSupport.h"

#include "support/PixelPicture.h"
#include "support/VisualStylesScope.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeBase.h"

#include <string>
#include <vector>

namespace {

// An application-wide custom style is on; it draws nothing itself.
class TCustomStyle final : public TNuvNoVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    [[nodiscard]] bool CustomStyleActive() const override { return true; }
};

class EditThemedFieldTest : public EditTest {
protected:
    EditThemedFieldTest() {
        // The pointer away from the field: above it, the border would be the hot detail.
        Headless.MouseMove(*Form, TPoint{390, 190});
        Edit->Caret().SetCanEnable(false);
        Edit->SetText(Text);
    }
    void Theme() {
        Edit->Bevel().SetMode(bmWindows);
        Edit->SetThemeMode(ttmNative);
        Focus();
    }

    // What lies under the text: in the theme, the normal edit detail, then the border as the
    // detail of the focused state, both over the client area; classic, the window colour.
    TBitmap Field(bool themed) {
        const TRect client{0, 0, Edit->Width(), Edit->Height()};
        TBitmap b = MakeBitmap(client.Width(), client.Height(), themed ? clFuchsia : clWindow, pf32bit);
        if (themed) {
            NuvThemeServices().DrawElement(ttmNative, b.Canvas().Handle(), GetDetails(teEditTextNormal),
                                           client, nullptr);
            NuvThemeServices().DrawElement(ttmNative, b.Canvas().Handle(), GetDetails(teEditTextFocused),
                                           client, nullptr);
        }
        return b;
    }
    // The text, one line centred in the text rectangle and clipped to it; with a selection, the
    // band of cells bandLeft .. bandRight, one row high from the text rectangle's top, with the
    // text drawn again there in the highlight colours.
    void WriteText(TBitmap& b, const TRect& textRect, int bandLeft = 0, int bandRight = 0) {
        TCanvas& c = b.Canvas();
        c.Font().Assign(Edit->Font());
        const TPoint at{textRect.Left, textRect.Top + (textRect.Height() - Row()) / 2};
        auto write = [&](const TRect& clip, TColor color) {
            const TCanvasStateGuard guard = c.Save(spClip);
            c.IntersectClipRect(clip);
            c.Font().SetColor(color);
            c.Brush().Style = bsClear;
            c.TextOut(at.X, at.Y, Text);
        };
        write(textRect, Edit->Font().Color());
        if (bandRight > bandLeft) {
            const TRect band =
                TRect{bandLeft, textRect.Top, bandRight, textRect.Top + Row()}.Intersected(textRect);
            c.FillRect(band, clHighlight);
            write(band, clHighlightText);
        }
    }
    int Row() {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Edit->Font());
        return scratch.Canvas().TextHeight("Gg");
    }
    std::vector<int> Extents() {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Edit->Font());
        return scratch.Canvas().PartialExtents(Text);
    }
    static TBitmap Part(const TBitmap& b, const TRect& r) {
        TBitmap part(r.Width(), r.Height());
        part.Canvas().CopyRect({0, 0, r.Width(), r.Height()}, b, r);
        return part;
    }

    const std::string Text = "Gg Hello";
};

TEST_F(EditThemedFieldTest, TheFrameIsTheThemesAndTheTextLiesInsideItsContent) {
    Theme();
    ASSERT_TRUE(Edit->IsThemed());
    ASSERT_EQ(Edit->ClientRect(), TRect(0, 0, 150, 21)) << "a themed field has no window border";
    // The simple-gradient renderer's edit content is the detail's rectangle less one pixel.
    EXPECT_EQ(Edit->InnerRect(), TRect(1, 1, 149, 20));
    EXPECT_EQ(Edit->PaintRect(), TRect(1, 1, 149, 20));
    EXPECT_EQ(Edit->TextRect(), TRect(3, 3, 148, 19));

    // The one-pixel frame of the focused detail runs round the client edge; inside it, the fill.
    auto* renderer = dynamic_cast<TNuvBaseSGThemeRenderer*>(NuvThemeServices().CurrentRenderer());
    ASSERT_NE(renderer, nullptr);
    const TColor frame = ColorToRGB(renderer->Colors().GetEditFrameColors(teEditTextFocused));
    const TBitmap shot = Snapshot(*Edit);
    for (TPoint p :
         {TPoint{0, 0}, TPoint{0, 10}, TPoint{149, 10}, TPoint{75, 0}, TPoint{75, 20}, TPoint{149, 20}})
        EXPECT_EQ(shot.GetPixel(p.X, p.Y), frame) << p.X << ", " << p.Y;
    for (TPoint p : {TPoint{1, 10}, TPoint{148, 10}, TPoint{75, 1}, TPoint{75, 19}})
        EXPECT_NE(shot.GetPixel(p.X, p.Y), frame) << p.X << ", " << p.Y;

    TBitmap expected = Field(true);
    WriteText(expected, TRect(3, 3, 148, 19));
    EXPECT_TRUE(SamePixels(shot, expected));
}

// Under an application-wide custom style the content lies two pixels further in on every side,
// and the text rectangle with it.
TEST_F(EditThemedFieldTest, ACustomStyleMovesTheContentTwoPixelsIn) {
    TVisualStylesScope style(std::make_unique<TCustomStyle>());
    Theme();
    Edit->Invalidate();
    Headless.Pump();
    ASSERT_EQ(Edit->GetEffectiveThemeMode(), ttmNative);
    EXPECT_EQ(Edit->InnerRect(), TRect(3, 3, 147, 18));
    EXPECT_EQ(Edit->PaintRect(), TRect(3, 3, 147, 18));
    EXPECT_EQ(Edit->TextRect(), TRect(5, 5, 146, 17));
}

// The band is one row high from the text rectangle's top, over the selected cells; the text keeps
// its centred place in the taller text rectangle. In the theme's field and in a classic field
// framed by a one-pixel bevel alike.
TEST_F(EditThemedFieldTest, SelectionBandIsOneRowFromTheTopOverCentredText) {
    struct Case {
        bool Themed;
        TRect TextRect;
    } cases[] = {{true, {3, 3, 148, 19}}, {false, {2, 2, 148, 19}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Themed);
        if (k.Themed) {
            Theme();
        } else {
            Edit->SetThemeMode(ttmNone);
            Edit->Bevel().SetMode(bmCustom);
            Edit->Bevel().SetStyleOuter(bvNone);
            Edit->Bevel().SetStyleInner(bvLowered);
            Edit->Bevel().SetWidthInner(1);
            Focus();
        }
        Edit->SetSelStart(2);
        Edit->SetSelLength(4);
        Headless.Pump();
        const TRect t = k.TextRect;
        ASSERT_EQ(Edit->TextRect(), t);
        ASSERT_LT(Row(), t.Height());
        const std::vector<int> e = Extents();
        const TBitmap shot = Snapshot(*Edit);
        // Cells 2 to 5 ("g He"): the band's corners, and the space's cell on the band's last row
        // and the row below it.
        const TColor high = ColorToRGB(clHighlight);
        EXPECT_EQ(shot.GetPixel(t.Left + e[0], t.Top), high);
        EXPECT_NE(shot.GetPixel(t.Left + e[0] - 1, t.Top), high);
        EXPECT_EQ(shot.GetPixel(t.Left + e[4] - 1, t.Top), high);
        EXPECT_NE(shot.GetPixel(t.Left + e[4], t.Top), high);
        EXPECT_EQ(shot.GetPixel(t.Left + e[1], t.Top + Row() - 1), high);
        EXPECT_NE(shot.GetPixel(t.Left + e[1], t.Top + Row()), high);

        TBitmap expected = Field(k.Themed);
        WriteText(expected, t, t.Left + e[0], t.Left + e[4]);
        EXPECT_TRUE(SamePixels(Part(shot, t), Part(expected, t)));
    }
}

} // namespace
