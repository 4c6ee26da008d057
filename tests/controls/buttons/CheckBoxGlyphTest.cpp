// Where the check box's glyph comes from: image-list strips and their slicing, generated strips
// and their rebuilding, the size a custom style gives, the off-screen paint and the glyph-only
// repaint after a value change.

#include "controls/ControlsTestSupport.h"

#include "controls/buttons/NuvCheckBox.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class CheckBoxGlyphTest : public ControlsTest {
protected:
    TNuvCheckBox& Make(const std::string& caption = "Check") {
        auto& box = MakeComponent<TNuvCheckBox>(*Form);
        box.SetBoundsRect({20, 20, 160, 50});
        box.SetCaption(caption);
        box.SetThemeMode(ttmNone);
        box.SetParent(Form.get());
        Headless.Pump();
        return box;
    }

    std::unique_ptr<TForm> Form = MakeForm({0, 0, 320, 200});
};

// Slice i of a test strip is a solid colour of its own.
TColor SliceColor(int i) {
    return TColor(0x0032C800 | TColor(i * 12));
}

// Adds one image to List: a strip of Slices solid slices, 10 pixels square each.
void AddSlicedStrip(TCustomImageList& List, int Slices) {
    TBitmap strip(10 * Slices, 10);
    for (int i = 0; i < Slices; ++i)
        strip.Canvas().FillRect(TRect::FromSize(10 * i, 0, 10, 10), SliceColor(i));
    List.Add(strip);
}

TEST_F(CheckBoxGlyphTest, ImageListStripsAreSlicedByRowsPressedImagesAndFlat) {
    enum TMouse { mOutside, mHeld };
    struct TCase {
        const char* Name;
        bool DownGlyph;
        bool Flat;
        int Slices; // the strip holds this many 10-pixel images
        TCheckBoxState State;
        bool Enabled;
        TMouse Mouse;
        int Expected;
    };
    const TCase cases[] = {
        {"plain checked", false, false, 6, cbChecked, true, mOutside, 2},
        {"plain mixed disabled", false, false, 6, cbGrayed, false, mOutside, 5},
        {"pressed images, held", true, false, 12, cbUnchecked, true, mHeld, 6},
        {"pressed images, idle", true, false, 12, cbChecked, true, mOutside, 2},
        {"flat, idle", false, true, 12, cbChecked, true, mOutside, 8},
        {"flat with pressed images, held", true, true, 18, cbGrayed, true, mHeld, 16},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCustomImageList list(10 * c.Slices, 10);
        AddSlicedStrip(list, c.Slices);
        TNuvCheckBox& box = Make();
        box.SetDownGlyph(c.DownGlyph);
        box.SetFlat(c.Flat);
        box.SetState(c.State);
        box.SetEnabled(c.Enabled);
        box.SetImageList(&list);
        Headless.Pump();
        EXPECT_EQ(box.GlyphWidth(), 10);
        const TPoint inside = box.ClientToScreen({2, 2});
        if (c.Mouse == mHeld) Headless.MouseDown(inside);
        Headless.Pump();
        EXPECT_EQ(box.GlyphIndex(), c.Expected);
        const TRect g = box.ItemPositions().Glyph;
        ASSERT_EQ(g.Width(), 10);
        EXPECT_EQ(PixelAt(box, {g.Left + 5, g.Top + 5}), SliceColor(c.Expected));
        if (c.Mouse == mHeld) Headless.MouseUp(inside);
        box.SetImageList(nullptr);
        delete &box;
    }
}

// An image-list strip has at least one row: GlyphNumber 0 (or less) reads 1, every state then
// shows the first row, and the strip is cut in two images. The state is limited to the rows there
// are. The generated strip keeps its three rows whatever GlyphNumber says.
TEST_F(CheckBoxGlyphTest, GlyphNumberIsClampedAndLimitsTheStateRow) {
    struct TCase {
        int GlyphNumber;
        bool ImageList;
        TCheckBoxState State;
        bool Enabled;
        int ExpectNumber;
        int ExpectIndex;
    };
    const TCase cases[] = {
        {0, true, cbChecked, true, 1, 0},   {0, true, cbGrayed, false, 1, 1},
        {-3, true, cbChecked, true, 1, 0},  {1, true, cbGrayed, true, 1, 0},
        {2, true, cbChecked, true, 2, 2},   {2, true, cbGrayed, false, 2, 3},
        {3, true, cbGrayed, true, 3, 4},    {0, false, cbGrayed, true, 1, 4},
        {0, false, cbChecked, false, 1, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("GlyphNumber " + std::to_string(c.GlyphNumber) + " state " + std::to_string(c.State) +
                     (c.ImageList ? "" : " generated") + (c.Enabled ? "" : " disabled"));
        // Two 10-pixel images a row for the rows the box is expected to cut.
        const int slices = 2 * c.ExpectNumber;
        TCustomImageList list(10 * slices, 10);
        AddSlicedStrip(list, slices);
        TNuvCheckBox& box = Make();
        box.SetGlyphNumber(c.GlyphNumber);
        box.SetState(c.State);
        box.SetEnabled(c.Enabled);
        if (c.ImageList) box.SetImageList(&list);
        Headless.Pump();
        EXPECT_EQ(box.GlyphNumber(), c.ExpectNumber);
        EXPECT_EQ(box.GlyphIndex(), c.ExpectIndex);
        const TRect g = box.ItemPositions().Glyph;
        if (c.ImageList) {
            ASSERT_EQ(g.Width(), 10);
            EXPECT_EQ(PixelAt(box, {g.Left + 5, g.Top + 5}), SliceColor(c.ExpectIndex));
        } else {
            EXPECT_EQ(g.Width(), 13);
        }
        box.SetImageList(nullptr);
        delete &box;
    }
}

TEST_F(CheckBoxGlyphTest, GeneratedStripFollowsSizeFlatAndTheme) {
    TNuvCheckBox& box = Make();
    EXPECT_EQ(box.GlyphStrip().Width(), 6 * 13);
    EXPECT_EQ(box.GlyphStrip().Height(), 13);
    box.SetGlyphSize(16);
    EXPECT_EQ(box.GlyphStrip().Width(), 6 * 16);
    EXPECT_EQ(box.GlyphWidth(), 16);
    box.SetFlat(true);
    EXPECT_EQ(box.GlyphStrip().Width(), 12 * 16) << "the six pictures twice";
    EXPECT_EQ(box.GlyphWidth(), 16);
    // Themed, the glyph is the detail at the theme's part size; the renderer gives none, so the
    // glyph size stands in.
    box.SetThemeMode(ttmNative);
    EXPECT_TRUE(box.GlyphStrip().Empty());
    EXPECT_EQ(box.GlyphWidth(), 16);
    box.SetThemeMode(ttmNone);
    EXPECT_EQ(box.GlyphStrip().Width(), 12 * 16);
    delete &box;
}

// An application-wide custom style in platform mode gives the glyph its element size and the
// caption its text colour.
class TStyledEngine final : public TNuvNoVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    [[nodiscard]] bool CustomStyleActive() const override { return true; }
    bool PartSize(HDC, const TThemedElementDetails& Details, TNuvThemeSize, TSize& Size) override {
        if (!(Details == GetDetails(tbCheckBoxCheckedNormal))) return false;
        Size = {17, 15};
        return true;
    }
    bool ElementColor(const TThemedElementDetails& Details, int ColorKind, TColor& Color) override {
        if (ColorKind != 2 || !(Details == GetDetails(tbCheckBoxUncheckedNormal))) return false;
        Color = clRed;
        return true;
    }
};

TEST_F(CheckBoxGlyphTest, CustomStyleGivesGlyphSizeAndCaptionColour) {
    TVisualStylesScope styles(std::make_unique<TStyledEngine>());
    TNuvCheckBox& box = Make("WWW");
    box.SetThemeMode(ttmPlatform);
    Headless.Pump();
    EXPECT_EQ(box.GlyphWidth(), 17);
    EXPECT_EQ(box.ItemPositions().Glyph.Width(), 17);
    EXPECT_EQ(box.ItemPositions().Glyph.Height(), 15);
    const TBitmap shown = Snapshot(box);
    const TRect text = box.ItemPositions().Text;
    int red = 0;
    for (int y = text.Top; y < text.Bottom; ++y)
        for (int x = text.Left; x < text.Right; ++x)
            if (shown.GetPixel(x, y) == clRed) ++red;
    EXPECT_GT(red, 0);
    delete &box;
}

TEST_F(CheckBoxGlyphTest, OffScreenPaintShowsTheSamePicture) {
    TNuvCheckBox& box = Make();
    box.SetState(cbGrayed);
    box.SetFocus();
    Headless.Pump();
    const TBitmap direct = Snapshot(box);
    box.SetUseBitmap(true);
    Headless.Pump();
    const TBitmap buffered = Snapshot(box);
    for (int y = 0; y < direct.Height(); ++y)
        for (int x = 0; x < direct.Width(); ++x)
            ASSERT_EQ(buffered.GetPixel(x, y), direct.GetPixel(x, y)) << "at " << x << "," << y;
    delete &box;
}

// A check box that notes the area each of its paints may draw into.
class TClipNoting : public TNuvCheckBox {
public:
    using TNuvCheckBox::TNuvCheckBox;
    std::vector<TRect> Clips;

protected:
    void Paint() override {
        Clips.push_back(Canvas().ClipBox());
        TNuvCheckBox::Paint();
    }
};

// A value change redraws the glyph at once; whatever paint it takes reaches no further than the
// glyph, so the caption is not drawn again.
TEST_F(CheckBoxGlyphTest, ValueChangeRedrawsOnlyTheGlyph) {
    auto& box = MakeComponent<TClipNoting>(*Form);
    box.SetBoundsRect({20, 20, 160, 50});
    box.SetCaption("Check");
    box.SetThemeMode(ttmNone);
    box.SetParent(Form.get());
    Headless.Pump();
    const TRect g = box.ItemPositions().Glyph;
    // The middle of the check mark's stroke: column 3 of the 7 x 7 mark, rows 3 .. 5.
    const TPoint mark{g.Left + 3 + 3, g.Top + 3 + 4};
    EXPECT_EQ(PixelAt(box, mark), ColorToRGB(clWindow));
    box.Clips.clear();
    box.SetState(cbChecked);
    EXPECT_EQ(PixelAt(box, mark), ColorToRGB(clWindowText));
    Headless.Pump();
    for (const TRect& clip : box.Clips) {
        EXPECT_GE(clip.Left, g.Left);
        EXPECT_GE(clip.Top, g.Top);
        EXPECT_LE(clip.Right, g.Right);
        EXPECT_LE(clip.Bottom, g.Bottom);
    }
    delete &box;
}

// Auto-size measures at the top-left; held wider by its constraints, a centred control still
// redraws its glyph after a value change where it painted it, not where it was measured.
TEST_F(CheckBoxGlyphTest, GlyphRedrawAfterAutoSizeStaysWherePainted) {
    TNuvCheckBox& box = Make();
    box.Constraints().SetMinWidth(200);
    box.Constraints().SetMinHeight(40);
    box.SetMultiLine(false);
    box.Alignment().SetAlignment(agCenter);
    box.SetAutoSize(true);
    Headless.Pump();
    ASSERT_EQ(box.Width(), 200);
    const TRect painted = box.ItemPositions().Glyph;
    ASSERT_GT(painted.Left, 1) << "centred, not at the top-left";
    const TRect g = painted;
    box.SetAutoSize(true); // measures again, at the top-left, to the same size
    box.SetState(cbChecked);
    EXPECT_EQ(box.ItemPositions().Glyph, g);
    const TPoint mark{g.Left + 3 + 3, g.Top + 3 + 4};
    EXPECT_EQ(PixelAt(box, mark), ColorToRGB(clWindowText));
    delete &box;
}

} // namespace
