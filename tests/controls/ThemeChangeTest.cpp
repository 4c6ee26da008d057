// Theme changes reach every control of every visible form through the bridge, each control
// reacts once per change and repaints once, and a panel makes its window again only when the
// window would come out different.

#include "ControlsTestSupport.h"

#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvPanels.h"
#include "controls/base/NuvThemeChangeBridge.h"
#include "controls/text/NuvLabel.h"
#include "controls/text/NuvSimpleLabel.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"

#include <functional>
#include <utility>

namespace {

// Adds nothing to ControlsTest; the fixture only groups the theme-change tests under one name.
class ThemeChangeTest : public ControlsTest {};

// Counts the control's theme reactions and the windows made for it.
template <class Base> class TReacting : public TCounting<Base> {
public:
    using TCounting<Base>::TCounting;
    // Number of DoThemeChanged calls; the tests zero it after setup, so it then holds only the
    // reactions to the changes under test.
    int Reactions = 0;
    // Number of WM_CREATE messages seen, so it goes up each time the control's window is made, a
    // recreation included.
    int WindowsMade = 0;

    // Counts before handing on, so the base still gets every message unchanged.
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_CREATE) ++WindowsMade;
        TCounting<Base>::WndProc(m);
    }

protected:
    // Counts and then runs the base reaction, so the control behaves as it would without the
    // counter.
    void DoThemeChanged() override {
        ++Reactions;
        TCounting<Base>::DoThemeChanged();
    }
};

// A window of the platform's own, outside the pack: it only hears the window message.
class TPlainWindow : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Number of WM_THEMECHANGED messages that reached this window, the only sign of a change this
    // control gets.
    int ThemeMessages = 0;

    void WndProc(TMessage& m) override {
        if (m.Msg == WM_THEMECHANGED) ++ThemeMessages;
        TCustomControl::WndProc(m);
    }
};

// Panels in panels, labels at every level: the change reaches each control by its parent's
// forwarding and, for windows, again by the walk of windowed descendants; each reacts once.
TEST_F(ThemeChangeTest, EachControlOfANestedFormReactsOncePerChange) {
    auto form = MakeForm({0, 0, 400, 300});
    auto& outer = MakeComponent<TReacting<TNuvSimplePanel>>(*form);
    outer.SetBoundsRect({10, 10, 310, 260});
    // The outer panel is native, and the controls below it keep the default of following their
    // parent, except for the inner panel.
    outer.SetThemeMode(ttmNative);
    outer.SetParent(form.get());
    auto& outerLabel = MakeComponent<TReacting<TNuvSimpleLabel>>(*form);
    outerLabel.SetCaption("Outer");
    outerLabel.SetBoundsRect({5, 5, 60, 25});
    outerLabel.SetParent(&outer);
    auto& middle = MakeComponent<TReacting<TNuvPanelFill>>(*form);
    middle.SetBoundsRect({10, 30, 290, 240});
    middle.SetParent(&outer);
    auto& middleLabel = MakeComponent<TReacting<TNuvLabel>>(*form);
    middleLabel.SetCaption("Middle");
    middleLabel.SetThemeMode(ttmNative);
    middleLabel.SetBoundsRect({10, 10, 80, 30});
    middleLabel.SetParent(&middle);
    auto& inner = MakeComponent<TReacting<TNuvSimplePanel>>(*form);
    inner.SetBoundsRect({10, 40, 270, 200});
    // The inner panel stops following, is unthemed and gets the window border, so its window style
    // is the one that would depend on being themed.
    inner.SetParentThemeMode(false);
    inner.SetThemeMode(ttmNone);
    inner.Bevel().SetMode(bmWindows);
    inner.SetParent(&middle);
    auto& innermost = MakeComponent<TReacting<TNuvSimplePanel>>(*form);
    innermost.SetBoundsRect({10, 40, 200, 120});
    innermost.SetParent(&inner);
    auto& innerLabel = MakeComponent<TReacting<TNuvSimpleLabel>>(*form);
    innerLabel.SetCaption("Inner");
    innerLabel.SetBoundsRect({5, 5, 60, 25});
    innerLabel.SetParent(&innermost);
    auto& graphic = MakeComponent<TReacting<TNuvGraphicControl>>(*form);
    graphic.SetThemeMode(ttmNative);
    graphic.SetBoundsRect({320, 10, 370, 60});
    graphic.SetParent(form.get());
    auto& plain = MakeComponent<TPlainWindow>(*form);
    plain.SetBoundsRect({320, 100, 370, 150});
    plain.SetParent(form.get());
    // Pumping lets every window be made and the setup reactions run before the counters are zeroed
    // below.
    Headless.Pump();

    // Holds pointers to the live counters, so one table serves both the zeroing and the checks;
    // the plain window has no such counters and is checked on its own.
    struct TProbe {
        const char* Name;
        int* Reactions;
        int* WindowsMade;
    };
    const TProbe probes[] = {
        {"outer panel", &outer.Reactions, &outer.WindowsMade},
        {"outer label", &outerLabel.Reactions, &outerLabel.WindowsMade},
        {"fill panel", &middle.Reactions, &middle.WindowsMade},
        {"fill panel's label", &middleLabel.Reactions, &middleLabel.WindowsMade},
        {"classic window-border panel", &inner.Reactions, &inner.WindowsMade},
        {"innermost panel", &innermost.Reactions, &innermost.WindowsMade},
        {"innermost label", &innerLabel.Reactions, &innerLabel.WindowsMade},
        {"graphic control on the form", &graphic.Reactions, &graphic.WindowsMade},
    };
    // Zeroed only now, so the setup's reactions and window creations do not count.
    for (const TProbe& p : probes)
        *p.Reactions = *p.WindowsMade = 0;

    // Two changes to different schemes, so the counts must read exactly 1 and then 2; a control
    // reached both by forwarding and by the window walk would read 2 and then 4.
    for (int change = 1; change <= 2; ++change) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(NuvThemeServices().ActivateColorScheme(change == 1 ? "Metallic" : "Homestead"));
        // The reactions are checked only after the pump has delivered the queued messages.
        Headless.Pump();
        for (const TProbe& p : probes) {
            EXPECT_EQ(*p.Reactions, change) << p.Name;
            EXPECT_EQ(*p.WindowsMade, 0) << p.Name << ": no style changed, so no window is made";
        }
        EXPECT_EQ(plain.ThemeMessages, change) << "a window outside the pack still hears of the change";
    }

    // A mode set on the outer panel is a change of its own, outside any propagation: it reaches
    // the panel and everything inside it each time.
    outer.SetThemeMode(ttmNone);
    // The two mode sets are two changes. After the two scheme changes every count is 2, and each
    // set adds one inside the outer panel (2 + 2 = 4). The graphic control sits on the form, so it
    // stays at 2.
    outer.SetThemeMode(ttmNative);
    Headless.Pump();
    // The graphic control is told apart by the address of its counter.
    for (const TProbe& p : probes)
        EXPECT_EQ(*p.Reactions, p.Reactions == &graphic.Reactions ? 2 : 4) << p.Name;
}

// Windows outside the pack forward nothing: the walk of windowed descendants is all that reaches
// them, down a chain of only children beside windowless siblings, while a parent with no
// windowed child at all is passed over.
TEST_F(ThemeChangeTest, TheWalkReachesALoneWindowUnderALoneWindowBesideLabels) {
    // The label makes the form's own children a mix of windowless and windowed controls.
    auto form = MakeForm({0, 0, 300, 200});
    auto& label = MakeComponent<TNuvSimpleLabel>(*form);
    label.SetBoundsRect({5, 5, 60, 25});
    label.SetParent(form.get());
    auto& outer = MakeComponent<TPlainWindow>(*form);
    outer.SetBoundsRect({10, 30, 250, 180});
    outer.SetParent(form.get());
    auto& inner = MakeComponent<TPlainWindow>(*form);
    inner.SetBoundsRect({10, 10, 100, 100});
    // Inner is outer's only windowed child, and innerLabel is its windowless sibling; leaf is the
    // only child of inner.
    inner.SetParent(&outer);
    auto& innerLabel = MakeComponent<TNuvSimpleLabel>(*form);
    innerLabel.SetBoundsRect({5, 110, 60, 130});
    innerLabel.SetParent(&outer);
    auto& leaf = MakeComponent<TPlainWindow>(*form);
    leaf.SetBoundsRect({5, 5, 50, 50});
    leaf.SetParent(&inner);
    // All windows have to exist before the first change, or the walk would have nothing to find.
    Headless.Pump();

    // Each window's count must equal the number of the change, so a second delivery in the same
    // change fails the test.
    for (int change = 1; change <= 2; ++change) {
        // The second scheme differs from the first, so each activation is a change of its own.
        ASSERT_TRUE(NuvThemeServices().ActivateColorScheme(change == 1 ? "Metallic" : "Blue"));
        Headless.Pump();
        EXPECT_EQ(outer.ThemeMessages, change);
        EXPECT_EQ(inner.ThemeMessages, change);
        EXPECT_EQ(leaf.ThemeMessages, change) << "a window whose parent has no windowed child but it";
    }
}

// Each case starts from the Blue scheme and the platform global mode, builds a fresh form, applies
// one change, then checks the reactions, the recreation and the client edge.
TEST_F(ThemeChangeTest, APanelMakesItsWindowAgainOnlyWhenItsStylesChange) {
    const auto switchScheme = [] { ASSERT_TRUE(NuvThemeServices().ActivateColorScheme("Metallic")); };
    // Sets the application-wide mode, which only reaches panels that follow the global mode.
    const auto globalNative = [] { NuvApplication().SetThemeGlobalMode(ttmNative); };
    struct TCase {
        const char* Name;
        TNuvThemeMode Mode;
        TNuvBevelMode BevelMode;
        // Whether the panel follows the application's mode instead of its own.
        bool GlobalMode;
        std::function<void()> Change;
        // Whether exactly one new window is expected after the change.
        bool Recreated;
    };
    // In the first three cases the scheme switch leaves the panel's themed state as it was, so its
    // window styles stay the same and no window is made.
    const TCase cases[] = {
        {"themed panel, scheme switch", ttmNative, bmStandard, false, switchScheme, false},
        {"classic window border, scheme switch", ttmNone, bmWindows, false, switchScheme, false},
        {"themed window border, scheme switch", ttmNative, bmWindows, false, switchScheme, false},
        // Without platform styles the global platform mode paints classic: the client edge goes.
        {"window border taken into the theme by the global mode", ttmNone, bmWindows, true, globalNative,
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reset on every pass, so no case inherits the scheme or global mode left by the one
        // before.
        ASSERT_TRUE(NuvThemeServices().ActivateColorScheme("Blue"));
        NuvApplication().SetThemeGlobalMode(ttmPlatform);
        auto form = MakeForm({0, 0, 300, 200});
        auto& panel = MakeComponent<TReacting<TNuvSimplePanel>>(*form);
        panel.SetBoundsRect({10, 10, 110, 70});
        panel.SetThemeMode(c.Mode);
        panel.SetThemeGlobalMode(c.GlobalMode);
        panel.Bevel().SetMode(c.BevelMode);
        panel.SetParent(form.get());
        Headless.Pump();
        // Zeroed after the first pump, so only the reactions and windows caused by c.Change count.
        panel.Reactions = panel.WindowsMade = 0;

        c.Change();
        Headless.Pump();
        // One reaction whether or not the window is made again.
        EXPECT_EQ(panel.Reactions, 1);
        EXPECT_EQ(panel.WindowsMade, c.Recreated ? 1 : 0);
        // Read after the change, so it is the state the new styles were chosen for.
        const bool themed = panel.IsThemed();
        // For the window-border panel the client edge is there exactly when the panel is unthemed.
        if (c.BevelMode == bmWindows) {
            EXPECT_EQ((WindowSystem().GetExStyle(panel.Handle()) & WS_EX_CLIENTEDGE) != 0, !themed);
        }
        if (c.BevelMode == bmWindows && themed) {
            // Kept or made again, the one-pixel frame shows the current scheme's edit border.
            TBitmap expected(100, 60);
            // The bitmap has the panel's size: 110 - 10 = 100 wide and 70 - 10 = 60 high.
            NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), teEditTextNormal,
                                           TRect(0, 0, 100, 60), nullptr);
            // The form point (10, 10) is the panel's top-left pixel, bitmap (0, 0). The point (60,
            // 69) lies on its bottom row: (60 - 10, 69 - 10) = (50, 59).
            EXPECT_EQ(PixelAt(*form, {10, 10}), expected.GetPixel(0, 0));
            EXPECT_EQ(PixelAt(*form, {60, 69}), expected.GetPixel(50, 59));
        }
    }
}

TEST_F(ThemeChangeTest, RepaintsEveryControlOnceAndAHiddenFormsControlsNotAtAll) {
    // The shown form carries a tree like the nesting test: panel, label, fill panel, label and a
    // graphic control on the form.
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

    // This form is made but never shown, so the bridge reports it as not visible.
    auto hidden = std::make_unique<TForm>(nullptr);
    hidden->SetName("Hidden");
    auto& hiddenPanel = MakeComponent<TCounting<TNuvSimplePanel>>(*hidden);
    hiddenPanel.SetThemeMode(ttmNative);
    hiddenPanel.SetParent(hidden.get());
    auto& hiddenLabel = MakeComponent<TCounting<TNuvSimpleLabel>>(*hidden);
    hiddenLabel.SetCaption("Hidden");
    hiddenLabel.SetParent(&hiddenPanel);
    Headless.Pump();

    // Zeroed after the first pump, so only the paints caused by the scheme change are counted.
    for (int* paints : {&outer.Paints, &outerLabel.Paints, &inner.Paints, &innerLabel.Paints, &graphic.Paints,
                        &hiddenPanel.Paints, &hiddenLabel.Paints})
        *paints = 0;

    ASSERT_TRUE(NuvThemeServices().ActivateColorScheme("Metallic"));
    Headless.Pump();

    // One paint per control, although the change may reach a windowed control both through its
    // parent and through the window walk.
    EXPECT_EQ(outer.Paints, 1);
    EXPECT_EQ(outerLabel.Paints, 1);
    EXPECT_EQ(inner.Paints, 1);
    EXPECT_EQ(innerLabel.Paints, 1);
    EXPECT_EQ(graphic.Paints, 1);
    // The hidden form's controls get no paint at all.
    EXPECT_EQ(hiddenPanel.Paints, 0);
    EXPECT_EQ(hiddenLabel.Paints, 0);
}

TEST_F(ThemeChangeTest, BridgeIsInstalledAndWalksTheScreensForms) {
    auto first = MakeForm({0, 0, 100, 100}, clWhite, "First");
    auto& panel = MakeComponent<TNuvSimplePanel>(*first);
    panel.SetParent(first.get());
    // A second form that is never shown, so the bridge lists two forms.
    auto second = std::make_unique<TForm>(nullptr);

    // The application's list of forms must be the bridge itself.
    INuvThemeChangeForms* forms = NuvApplication().ThemeChangeForms();
    ASSERT_EQ(forms, &NuvThemeChangeBridge());
    ASSERT_EQ(forms->FormCount(), 2);
    // Form 0 is the shown form, which has the panel as its one control.
    INuvThemeChangeNode* node = forms->Form(0);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->Visible());
    EXPECT_TRUE(node->IsWindowed());
    ASSERT_EQ(node->ControlCount(), 1);
    EXPECT_TRUE(node->Control(0)->HandleAllocated());
    // An index equal to ControlCount gives nullptr instead of failing.
    EXPECT_EQ(node->Control(1), nullptr);
    EXPECT_FALSE(forms->Form(1)->Visible());
    // The same rule holds for forms: Form(FormCount) is null.
    EXPECT_EQ(forms->Form(2), nullptr);

    // A node whose control is gone reads as an empty leaf instead of reaching freed memory.
    INuvThemeChangeNode* panelNode = node->Control(0);
    // The panel is freed while its node is still held.
    delete &panel;
    EXPECT_FALSE(panelNode->Visible());
    EXPECT_EQ(panelNode->ControlCount(), 0);
    // The test passes when this send returns without touching the freed panel.
    panelNode->SendThemeMessage(CM_NUVTHEMECHANGED);
}

// The walks reach windowless children through their parent's list, without a node of their own:
// a reaction that frees the next sibling leaves no message to freed memory and skips nobody, and
// the windowed children after it are still found for the window message.
TEST_F(ThemeChangeTest, AReactionThatFreesTheNextSiblingLeavesTheOthersTheirOneReaction) {
    class TFreeingLabel : public TReacting<TNuvSimpleLabel> {
    public:
        using TReacting<TNuvSimpleLabel>::TReacting;
        // The control to free during the first reaction. Taking it with std::exchange sets it to
        // null, so a later reaction deletes nullptr, which does nothing.
        TControl* Victim = nullptr;

    protected:
        // The base runs first, so this label's own reaction is counted before its sibling goes.
        void DoThemeChanged() override {
            TReacting<TNuvSimpleLabel>::DoThemeChanged();
            delete std::exchange(Victim, nullptr);
        }
    };
    // The form's children in order: freeing 0, victim 1, after 2, panel 3, last 4.
    auto form = MakeForm({0, 0, 300, 200});
    auto& freeing = MakeComponent<TFreeingLabel>(*form);
    freeing.SetParent(form.get());
    auto& victim = MakeComponent<TReacting<TNuvSimpleLabel>>(*form);
    victim.SetParent(form.get());
    freeing.Victim = &victim;
    auto& after = MakeComponent<TReacting<TNuvSimpleLabel>>(*form);
    after.SetParent(form.get());
    auto& panel = MakeComponent<TReacting<TNuvSimplePanel>>(*form);
    panel.SetBoundsRect({100, 10, 200, 100});
    panel.SetParent(form.get());
    auto& last = MakeComponent<TReacting<TNuvSimpleLabel>>(*form);
    last.SetParent(form.get());
    Headless.Pump();

    INuvThemeChangeNode* node = NuvThemeChangeBridge().Form(0);
    ASSERT_NE(node, nullptr);
    // WindowedControl uses the same index as Control and gives null for a windowless child.
    EXPECT_EQ(node->WindowedControl(0), nullptr) << "a label";
    EXPECT_EQ(node->WindowedControl(3), node->Control(3)) << "the panel";
    // With five children, 5 is one past the end.
    EXPECT_EQ(node->WindowedControl(5), nullptr) << "past the end";
    node->SendThemeMessageToControl(5, CM_NUVTHEMECHANGED); // past the end: nothing to reach

    // The victim is left out because it is freed during the change.
    freeing.Reactions = after.Reactions = panel.Reactions = last.Reactions = 0;
    ASSERT_TRUE(NuvThemeServices().ActivateColorScheme("Metallic"));
    Headless.Pump();
    // Four children are left once the victim is freed.
    ASSERT_EQ(form->ControlCount(), 4);
    EXPECT_EQ(freeing.Reactions, 1);
    EXPECT_EQ(after.Reactions, 1);
    EXPECT_EQ(panel.Reactions, 1);
    EXPECT_EQ(last.Reactions, 1);
}

TEST_F(ThemeChangeTest, HiddenWindowHandsTheSystemThemeChangeToTheServices) {
    int reloads = 0;
    // A visual-styles engine that counts its reloads in reloads.
    TVisualStylesScope styles(std::make_unique<TAvailableVisualStyles>(&reloads));
    auto form = MakeForm({0, 0, 200, 100});
    auto& panel = MakeComponent<TCounting<TNuvSimplePanel>>(*form);
    // Platform mode is kept only while styles are available, which the engine above provides.
    panel.SetThemeMode(ttmPlatform);
    panel.SetParent(form.get());
    Headless.Pump();
    panel.Paints = 0;

    const HWND hidden = NuvThemeChangeBridge().HiddenWindow();
    ASSERT_NE(hidden, 0u);
    // Sent to the bridge's hidden window as the system would send it when the system theme
    // changes.
    SendMessage(hidden, WM_THEMECHANGED);
    Headless.Pump();
    // One reload of the styles and one repaint of the platform-themed panel.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(panel.Paints, 1);
    // The changing flag is cleared again once the message has been handled.
    EXPECT_FALSE(NuvThemeServices().SystemThemeIsChanging());
}

} // namespace
