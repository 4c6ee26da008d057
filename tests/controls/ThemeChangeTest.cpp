// Theme changes reach every control of every visible form through the bridge, and repaint each
// of them once.

#include "ControlsTestSupport.h"

#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvPanels.h"
#include "controls/base/NuvThemeChangeBridge.h"
#include "controls/text/NuvLabel.h"
#include "controls/text/NuvSimpleLabel.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"

namespace {

class ThemeChangeTest : public ControlsTest {};

TEST_F(ThemeChangeTest, RepaintsEveryControlOnceAndAHiddenFormsControlsNotAtAll) {
    auto shown = MakeForm({0, 0, 400, 300}, clWhite, "Shown");
    auto& outer = MakeComponent<TCounting<TNuvSimplePanel>>(*shown);
    outer.SetBoundsRect({10, 10, 210, 210});
    outer.SetThemeMode(ttmNative);
    outer.SetParent(shown.get());
    auto& outerLabel = MakeComponent<TCounting<TNuvSimpleLabel>>(*shown);
    outerLabel.SetCaption("Outer");
    outerLabel.SetBoundsRect({5, 5, 60, 25});
    outerLabel.SetParent(&outer);
    auto& inner = MakeComponent<TCounting<TNuvPanelFill>>(*shown);
    inner.SetBoundsRect({20, 40, 180, 180});
    inner.SetThemeMode(ttmNative);
    inner.SetParent(&outer);
    auto& innerLabel = MakeComponent<TCounting<TNuvLabel>>(*shown);
    innerLabel.SetCaption("Inner");
    innerLabel.SetBoundsRect({10, 10, 80, 30});
    innerLabel.SetParent(&inner);
    auto& graphic = MakeComponent<TCounting<TNuvGraphicControl>>(*shown);
    graphic.SetThemeMode(ttmNative);
    graphic.SetBoundsRect({250, 10, 300, 60});
    graphic.SetParent(shown.get());

    auto hidden = std::make_unique<TForm>(nullptr);
    hidden->SetName("Hidden");
    auto& hiddenPanel = MakeComponent<TCounting<TNuvSimplePanel>>(*hidden);
    hiddenPanel.SetThemeMode(ttmNative);
    hiddenPanel.SetParent(hidden.get());
    auto& hiddenLabel = MakeComponent<TCounting<TNuvSimpleLabel>>(*hidden);
    hiddenLabel.SetCaption("Hidden");
    hiddenLabel.SetParent(&hiddenPanel);
    Headless.Pump();

    for (int* paints : {&outer.Paints, &outerLabel.Paints, &inner.Paints, &innerLabel.Paints, &graphic.Paints,
                        &hiddenPanel.Paints, &hiddenLabel.Paints})
        *paints = 0;

    ASSERT_TRUE(NuvThemeServices().ActivateColorScheme("Metallic"));
    Headless.Pump();

    EXPECT_EQ(outer.Paints, 1);
    EXPECT_EQ(outerLabel.Paints, 1);
    EXPECT_EQ(inner.Paints, 1);
    EXPECT_EQ(innerLabel.Paints, 1);
    EXPECT_EQ(graphic.Paints, 1);
    EXPECT_EQ(hiddenPanel.Paints, 0);
    EXPECT_EQ(hiddenLabel.Paints, 0);
}

TEST_F(ThemeChangeTest, BridgeIsInstalledAndWalksTheScreensForms) {
    auto first = MakeForm({0, 0, 100, 100}, clWhite, "First");
    auto& panel = MakeComponent<TNuvSimplePanel>(*first);
    panel.SetParent(first.get());
    auto second = std::make_unique<TForm>(nullptr);

    INuvThemeChangeForms* forms = NuvApplication().ThemeChangeForms();
    ASSERT_EQ(forms, &NuvThemeChangeBridge());
    ASSERT_EQ(forms->FormCount(), 2);
    INuvThemeChangeNode* node = forms->Form(0);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->Visible());
    EXPECT_TRUE(node->IsWindowed());
    ASSERT_EQ(node->ControlCount(), 1);
    EXPECT_TRUE(node->Control(0)->HandleAllocated());
    EXPECT_EQ(node->Control(1), nullptr);
    EXPECT_FALSE(forms->Form(1)->Visible());
    EXPECT_EQ(forms->Form(2), nullptr);

    // A node whose control is gone reads as an empty leaf instead of reaching freed memory.
    INuvThemeChangeNode* panelNode = node->Control(0);
    delete &panel;
    EXPECT_FALSE(panelNode->Visible());
    EXPECT_EQ(panelNode->ControlCount(), 0);
    panelNode->SendThemeMessage(CM_NUVTHEMECHANGED);
}

TEST_F(ThemeChangeTest, HiddenWindowHandsTheSystemThemeChangeToTheServices) {
    int reloads = 0;
    TVisualStylesScope styles(std::make_unique<TAvailableVisualStyles>(&reloads));
    auto form = MakeForm({0, 0, 200, 100});
    auto& panel = MakeComponent<TCounting<TNuvSimplePanel>>(*form);
    panel.SetThemeMode(ttmPlatform);
    panel.SetParent(form.get());
    Headless.Pump();
    panel.Paints = 0;

    const HWND hidden = NuvThemeChangeBridge().HiddenWindow();
    ASSERT_NE(hidden, 0u);
    SendMessage(hidden, WM_THEMECHANGED);
    Headless.Pump();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(panel.Paints, 1);
    EXPECT_FALSE(NuvThemeServices().SystemThemeIsChanging());
}

} // namespace
