// Transparent controls over a gradient-filled parent show the parent's pixels, whether they copy
// the parent's background image or let the themed erase draw the parent behind them.

#include "ControlsTestSupport.h"

#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvPanels.h"
#include "controls/text/NuvSimpleLabel.h"

namespace {

class TransparencyTest : public ControlsTest {
protected:
    // A classic fill panel with a red-to-blue gradient over the form.
    TNuvPanelFill& GradientParent(TForm& form) {
        auto& parent = MakeComponent<TNuvPanelFill>(form);
        parent.SetBoundsRect({10, 10, 266, 110});
        parent.SetThemeMode(ttmNone);
        UseRedBlueGradient(parent.FillObject());
        parent.SetParent(&form);
        return parent;
    }

    // Every pixel of child's client area equals the parent's background picture at the same place.
    void ExpectShowsParent(const TNuvPanelFill& parent, const TControl& child) {
        ASSERT_NE(parent.Back(), nullptr);
        const TBitmap shown = Snapshot(child);
        const TPoint at = child.ClientToParent({0, 0}, const_cast<TNuvPanelFill*>(&parent));
        int mismatches = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                mismatches += shown.GetPixel(x, y) != parent.Back()->GetPixel(at.X + x, at.Y + y);
        EXPECT_EQ(mismatches, 0) << child.Name();
    }
};

TEST_F(TransparencyTest, TransparentWindowedAndWindowlessChildrenCopyTheGradient) {
    auto form = MakeForm({0, 0, 300, 140}, clWhite);
    TNuvPanelFill& parent = GradientParent(*form);
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetName("Panel");
    panel.SetBoundsRect({20, 20, 120, 80});
    panel.SetColor(clLime);
    panel.SetThemeMode(ttmNone);
    panel.SetTransparent(true);
    panel.SetParent(&parent);
    auto& graphic = MakeComponent<TNuvGraphicControl>(*form);
    graphic.SetName("Graphic");
    graphic.SetBoundsRect({150, 30, 200, 70});
    graphic.SetColor(clLime);
    graphic.SetParent(&parent);
    Headless.Pump();

    ASSERT_TRUE(panel.BackBitmapCheck());
    ExpectShowsParent(parent, panel);
    ExpectShowsParent(parent, graphic);
    // The gradient really runs under the children: red at the left, blue at the right.
    EXPECT_GT(GetRValue(PixelAt(panel, {0, 0})), GetBValue(PixelAt(panel, {0, 0})));
    EXPECT_GT(GetBValue(PixelAt(graphic, {49, 0})), GetRValue(PixelAt(graphic, {49, 0})));
}

TEST_F(TransparencyTest, OpaqueChildFillsWithItsColour) {
    auto form = MakeForm({0, 0, 300, 140}, clWhite);
    TNuvPanelFill& parent = GradientParent(*form);
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetBoundsRect({20, 20, 120, 80});
    panel.SetColor(clLime);
    panel.SetThemeMode(ttmNone);
    panel.SetParent(&parent);
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {0, 0}), clLime);
    EXPECT_EQ(PixelAt(panel, {99, 59}), clLime);
    EXPECT_EQ(PixelAt(parent, {19, 19}), parent.Back()->GetPixel(19, 19)) << "just outside";
}

TEST_F(TransparencyTest, ThemedChildWithParentBackgroundShowsTheParentThroughTheErase) {
    auto form = MakeForm({0, 0, 300, 140}, clWhite);
    TNuvPanelFill& parent = GradientParent(*form);
    auto& child = MakeComponent<TNuvCustomPanel>(*form);
    child.SetName("Themed");
    child.SetBoundsRect({40, 20, 140, 80});
    child.SetColor(clLime);
    child.SetThemeMode(ttmNative);
    child.SetParentThemeMode(false); // the classic parent would make it unthemed
    child.SetParent(&parent);
    Headless.Pump();
    ASSERT_TRUE(child.IsThemed());
    ASSERT_TRUE(child.ParentBackground());
    EXPECT_FALSE(child.Opaque());
    ExpectShowsParent(parent, child);
}

TEST_F(TransparencyTest, TransparentWithoutParentImageFillsWithColour) {
    auto form = MakeForm({0, 0, 200, 100}, clWhite);
    auto& plain = MakeComponent<TNuvSimplePanel>(*form);
    plain.SetThemeMode(ttmNone);
    plain.SetColor(clYellow);
    plain.SetParent(form.get());
    auto& child = MakeComponent<TNuvSimplePanel>(*form);
    child.SetBoundsRect({10, 10, 50, 30});
    child.SetThemeMode(ttmNone);
    child.SetColor(clLime);
    child.SetTransparent(true);
    child.SetParent(&plain);
    Headless.Pump();
    EXPECT_FALSE(child.Opaque());
    EXPECT_FALSE(child.BackBitmapCheck());
    EXPECT_EQ(PixelAt(child, {5, 5}), clLime);
}

TEST_F(TransparencyTest, BackDrawAreaOfAGraphicControlWithoutImageReportsTrueAndPaintsNothing) {
    auto form = MakeForm({0, 0, 200, 100}, clWhite);
    auto& control = MakeComponent<TNuvGraphicControl>(*form);
    control.SetParent(form.get());
    TBitmap target(10, 10);
    target.Fill(clYellow);
    EXPECT_TRUE(control.BackDrawArea(target.Canvas(), target.BoundsRect(), {0, 0}, 0));
    EXPECT_EQ(target.GetPixel(5, 5), clYellow);
}

} // namespace

// A transparent parent panel that applies its effect once for its children takes its picture
// from its parent's. Built before the form shows, the fill panel's own picture only comes with
// its window, after the children's windows: the child has to hear that it now exists.
TEST_F(TransparencyTest, ForwardingPanelOnAFillPanelShowsItsEffectFromTheFirstPaint) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect({0, 0, 300, 140});
    TNuvPanelFill& parent = GradientParent(*form);
    auto& panel = MakeComponent<TNuvParentPanel>(*form);
    panel.SetName("Forwarding");
    panel.SetBoundsRect({20, 20, 120, 80});
    panel.SetThemeMode(ttmNone);
    panel.SetColor(clLime);
    panel.SetTransparent(true);
    panel.BackFX().SetInvert(true);
    panel.SetForwardBackFX(true);
    panel.SetParent(&parent);
    form->Show();
    Headless.Pump();

    ASSERT_NE(parent.Back(), nullptr);
    ASSERT_NE(panel.Back(), nullptr) << "the panel's picture, the parent's through the effect";
    const TBitmap shown = Snapshot(panel);
    int mismatches = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const TColor under = parent.Back()->GetPixel(20 + x, 20 + y);
            const TColor inverted =
                RGB(255 - GetRValue(under), 255 - GetGValue(under), 255 - GetBValue(under));
            mismatches += shown.GetPixel(x, y) != inverted;
        }
    EXPECT_EQ(mismatches, 0);
}
