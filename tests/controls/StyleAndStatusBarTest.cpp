// What the control bases take from their surroundings: an application-wide custom style
// (restyling only the parts StyleElements lets it), the pack's status bar a label lies on, and
// the background of a grandparent seen through a container that keeps none.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/base/NuvStatusBar.h"
#include "controls/text/NuvLabel.h"
#include "controls/text/NuvSimpleLabel.h"
#include "platform/core/PublishedProperties.h"
#include "platform/text/Text.h"
#include "support/PixelPicture.h"

#include <set>

namespace {

// A custom style that gives panels a yellow face and labels red text.
class TCustomStyle final : public TNuvNoVisualStyles {
public:
    // Available makes the control bases see a visual-styles engine at all, and CustomStyleActive
    // marks it as a custom style, which is what lets the style colours below reach the controls.
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool CustomStyleActive() const override { return true; }
    // Only a panel asking for colour kind 1 gets yellow; every other element or kind returns
    // false, so the control keeps the colour it would pick on its own.
    bool ElementColor(const TThemedElementDetails& Details, int ColorKind, TColor& Color) override {
        if (Details.Element != tePanel || ColorKind != 1) return false;
        Color = clYellow;
        return true;
    }
    // FLabelText is public so the label test can change it between cases; clNone stands for a
    // style that names no label colour.
    [[nodiscard]] TColor LabelTextColor() override { return FLabelText; }
    TColor FLabelText = clRed;
};

// A container that carries controls along the pack's status bar.
class TStatusBarBox : public TCustomControl, public INuvStatusBar {
public:
    using TCustomControl::TCustomControl;
    // A label parented to this box reads this gap of 6 and leaves it before its caption, which the
    // status-bar test checks as both a width and an ink offset.
    [[nodiscard]] int ControlGap() const override { return 6; }
};

class StyleAndStatusBarTest : public ControlsTest {};

// Each set leaves out one of the three elements: FontAndBorder drops the client, so a panel keeps
// its own face; ClientAndBorder drops the font, so a label keeps its font colour.
constexpr TStyleElements FontAndBorder = StyleElementBit(seFont) | StyleElementBit(seBorder);
constexpr TStyleElements ClientAndBorder = StyleElementBit(seClient) | StyleElementBit(seBorder);

} // namespace

TEST_F(StyleAndStatusBarTest, CustomStyleColoursAPanelOnlyWhereItsClientIsStyled) {
    TVisualStylesScope styles(std::make_unique<TCustomStyle>());
    auto form = MakeForm({0, 0, 200, 100}, clWhite);
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetBoundsRect({10, 10, 110, 60});
    panel.SetColor(clAqua);
    panel.SetParent(form.get());
    // Each change below is followed by a Pump so the repaint has run before the pixel is read.
    Headless.Pump();
    EXPECT_EQ(panel.StyleElements(), AllStyleElements) << "all three by default";
    EXPECT_EQ(PixelAt(panel, {50, 25}), clYellow) << "the style's panel colour";

    // The style stays active here, so the aqua face shows that the seClient bit alone decides who
    // colours the client.
    panel.SetStyleElements(FontAndBorder);
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {50, 25}), clAqua) << "the client is the panel's own";

    // The published set reads and writes by the value names.
    const TPropInfo* prop = GetPropInfo(panel, "StyleElements");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(GetPropText(panel, *prop), "[seFont,seBorder]");
    // Writing the set by name turns the client bit back on, and only that bit, so yellow returns.
    ASSERT_TRUE(SetPropText(panel, *prop, "[seClient]"));
    EXPECT_EQ(panel.StyleElements(), StyleElementBit(seClient));
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {50, 25}), clYellow);

    // In the classic mode the same style and elements give the panel's own colour.
    panel.SetThemeMode(ttmNone);
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {50, 25}), clAqua) << "the style colours only the platform mode";
}

TEST_F(StyleAndStatusBarTest, CustomStyleColoursALabelsCaptionWhereItsFontIsStyled) {
    auto style = std::make_unique<TCustomStyle>();
    // The reference is taken before the pointer is moved into the scope, so each case can still
    // change the installed style's label colour.
    TCustomStyle& engine = *style;
    TVisualStylesScope styles(std::move(style));
    auto form = MakeForm({0, 0, 200, 100}, clWhite);
    auto& label = MakeComponent<TNuvSimpleLabel>(*form);
    label.SetAutoSize(false);
    label.SetBoundsRect({10, 10, 150, 40});
    label.Font().SetColor(clBlue);
    label.SetCaption("Styled");
    label.SetParent(form.get());
    // Unsmoothed text is drawn in its colour alone, so the colours name who chose it.
    SetSystemFontSmoothing(false);
    struct TCase {
        const char* Name;
        TStyleElements Elements;
        TColor StyleText, Expected;
    } cases[] = {
        {"the style's label colour", AllStyleElements, clRed, clRed},
        {"a style without one: window text", AllStyleElements, clNone, ColorToRGB(clWindowText)},
        {"fonts not styled: the font's colour", ClientAndBorder, clRed, clBlue},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Style colour and elements change first, then Invalidate forces the label to repaint with
        // them before the snapshot.
        engine.FLabelText = c.StyleText;
        label.SetStyleElements(c.Elements);
        label.Invalidate();
        Headless.Pump();
        // Exactly two colours are allowed: the white background and the one text colour the case
        // expects, with no blend from smoothing.
        EXPECT_EQ(Colours(Snapshot(label)), (std::set<TColor>{clWhite, c.Expected}));
    }
    // Smoothing is turned back on so tests that run after this one see the usual setting.
    SetSystemFontSmoothing(true);
}

TEST_F(StyleAndStatusBarTest, ALabelOnAStatusBarLeavesTheBarsGapBeforeItsCaption) {
    auto form = MakeForm({0, 0, 300, 100}, clWhite);
    auto& bar = MakeComponent<TStatusBarBox>(*form);
    bar.SetBoundsRect({0, 50, 300, 80});
    bar.SetColor(clWhite);
    bar.SetParent(form.get());
    // Both labels are built the same way and differ only in their parent, so their sizes and ink
    // can be compared directly.
    auto make = [&](TWinControl& parent, int left) -> TNuvLabel& {
        auto& label = MakeComponent<TNuvLabel>(*form);
        label.Font().SetColor(clBlack);
        label.SetCaption("Ready");
        label.SetLeft(left);
        label.SetTop(5);
        label.SetParent(&parent);
        return label;
    };
    TNuvLabel& plain = make(*form, 10);
    TNuvLabel& onBar = make(bar, 10);
    Headless.Pump();
    EXPECT_FALSE(plain.StatusBarControl());
    EXPECT_TRUE(onBar.StatusBarControl());
    // For example, a plain label 30 pixels wide makes the one on the bar 36.
    EXPECT_EQ(onBar.Width(), plain.Width() + 6) << "auto size makes room for the gap";
    EXPECT_EQ(onBar.Height(), plain.Height());
    const TRect plainInk = InkBox(Snapshot(plain)), barInk = InkBox(Snapshot(onBar));
    ASSERT_FALSE(plainInk.IsEmpty());
    EXPECT_EQ(barInk, plainInk.Offsetted(6, 0)) << "the caption starts after the gap";
}

// A transparent parent panel inside a plain container (which keeps no background) on a fill
// panel: with FDSupport it shows the fill panel's picture through the container.
TEST_F(StyleAndStatusBarTest, FDSupportShowsTheGrandparentsBackgroundThroughAPlainContainer) {
    auto form = MakeForm({0, 0, 300, 160}, clWhite);
    auto& grandparent = MakeComponent<TNuvPanelFill>(*form);
    grandparent.SetBoundsRect({10, 10, 266, 150});
    grandparent.SetThemeMode(ttmNone);
    UseRedBlueGradient(grandparent.FillObject());
    grandparent.SetParent(form.get());
    auto& box = MakeComponent<TCustomControl>(*form);
    box.SetBoundsRect({20, 30, 220, 130});
    box.SetColor(clSilver);
    box.SetParent(&grandparent);
    auto& panel = MakeComponent<TNuvParentPanel>(*form);
    panel.SetBoundsRect({40, 10, 140, 70});
    panel.SetThemeMode(ttmNone);
    panel.SetColor(clLime);
    panel.SetTransparent(true);
    panel.SetParent(&box);
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {5, 5}), clLime) << "without FDSupport: nothing to copy, its colour";

    panel.SetFDSupport(true);
    panel.Invalidate();
    Headless.Pump();
    ASSERT_NE(grandparent.Back(), nullptr);
    EXPECT_TRUE(panel.BackBitmapCheck());
    // The panel lies at 40,10 in the box and the box at 20,30 in the grandparent, so its origin
    // maps to 20 + 40 = 60 and 30 + 10 = 40.
    EXPECT_EQ(panel.BackMapPoint({0, 0}), (TPoint{60, 40}));
    const TBitmap shown = Snapshot(panel);
    int mismatches = 0;
    // Each panel pixel is compared with the grandparent's background at the same 60,40 offset, so
    // a copy taken from the wrong place or not taken counts as mismatches.
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            mismatches += shown.GetPixel(x, y) != grandparent.Back()->GetPixel(60 + x, 40 + y);
    EXPECT_EQ(mismatches, 0);

    // With FDSupport still on, turning Transparent off alone brings the panel's own colour back.
    panel.SetTransparent(false);
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {5, 5}), clLime) << "an opaque panel keeps to its colour";
}
