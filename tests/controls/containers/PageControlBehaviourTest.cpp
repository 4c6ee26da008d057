// Pages and input: the changing events, keys, the close button's press rules, closing with and
// without freeing the page, moving and hiding pages, hot tracking and the wheel.

#include "controls/containers/PageControlFixture.h"

#include "platform/forms/Menus.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// Three tabs of 50 fit (T = 150 < A = 180): no scroll buttons; the close button at (182,4,198,20).
constexpr TPoint CloseButton{190, 12};
// Tabs start at x 2 and are each 50 wide, with their rows from 2 to 22; index 1 gives (77,12).
TPoint TabCentre(int index) {
    return {2 + 50 * index + 25, 12};
}

TEST_F(PageControlTest, OnChangingVetoesAndOnChangeCountsOnlyDoneChanges) {
    AddPages({50, 50, 50});
    // AddPages activates each page it adds, so the last one, index 2, is active.
    ASSERT_EQ(Pages->TabIndex(), 2); // each added page was activated
    int changes = 0, asked = 0, askedEx = 0;
    bool allow = false, cancelEx = false;
    Pages->OnChange = [&](TObject*) { ++changes; };
    Pages->OnChanging = [&](TObject*, bool& a) {
        ++asked;
        a = allow;
    };
    // Setting the index from code is asked through OnChanging like a click; both are vetoed here,
    // which leaves the index at 2 and asked at 2.
    Pages->SetTabIndex(0);
    Headless.Click(*Pages, TabCentre(1));
    EXPECT_EQ(Pages->TabIndex(), 2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(changes, 0);

    allow = true;
    Headless.Click(*Pages, TabCentre(0));
    EXPECT_EQ(Pages->TabIndex(), 0);
    EXPECT_EQ(changes, 1);
    // Clicking the tab that is already active raises neither event, so asked stays at 3.
    Headless.Click(*Pages, TabCentre(0)); // already active: nothing asked
    EXPECT_EQ(asked, 3);

    // With both events only the extended one is raised.
    TNuvTabSheet* offered = nullptr;
    // Once OnChangingEx is set it replaces OnChanging, and it is given the page about to become
    // active.
    Pages->OnChangingEx = [&](TObject*, TNuvTabSheet* page, bool& cancel) {
        ++askedEx;
        offered = page;
        cancel = cancelEx;
    };
    Pages->SetActivePageIndex(1);
    EXPECT_EQ(askedEx, 1);
    EXPECT_EQ(offered, Pages->Pages(1));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(changes, 2);
    cancelEx = true;
    // The cancel leaves page 1 shown and page 2 hidden, and OnChange is not raised.
    Pages->SetTabIndex(2);
    EXPECT_EQ(Pages->TabIndex(), 1);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Pages->Pages(1)->Visible());
    EXPECT_FALSE(Pages->Pages(2)->Visible());
    // Index 3 lies past the last of the three pages, so setting it throws.
    EXPECT_THROW(Pages->SetTabIndex(3), std::out_of_range);
}

TEST_F(PageControlTest, ArrowsStopAtTheEndsAndCtrlTabGoesRound) {
    AddPages({50, 50, 50, 50});
    // Page 2's tab is hidden, so every key below steps over index 2.
    Pages->Pages(2)->SetTabVisible(false);
    Pages->SetTabIndex(0);
    auto* button = &MakeComponent<TButton>(*Form);
    button->SetParent(Pages->Pages(0));
    Pages->SetFocus();
    // Lets the pending focus messages run before the focus is checked.
    Headless.Pump();
    ASSERT_TRUE(Pages->Focused());

    // Left and Up stop at the first tab, and Right and Down at the last. Ctrl+Tab wraps from the
    // last tab to the first, and Ctrl+Shift+Tab from the first to the last.
    const struct {
        int Key;
        TShiftState Shift;
        int Expected;
    } steps[] = {
        {VK_RIGHT, 0, 1},
        {VK_RIGHT, 0, 3},
        {VK_RIGHT, 0, 3},
        {VK_LEFT, 0, 1},
        {VK_UP, 0, 0},
        {VK_UP, 0, 0},
        {VK_DOWN, 0, 1},
        {VK_TAB, ssCtrl, 3},
        {VK_TAB, ssCtrl, 0},
        {VK_TAB, ssCtrl | ssShift, 3},
        {VK_TAB, ssCtrl | ssShift, 1},
    };
    for (const auto& step : steps) {
        Headless.PressKey(step.Key, step.Shift);
        EXPECT_EQ(Pages->TabIndex(), step.Expected) << "key " << step.Key << " shift " << step.Shift;
    }

    // Ctrl+Tab also works from a control on a page.
    Pages->SetTabIndex(0);
    // The button lives on page 0; the check below shows Ctrl+Tab switches pages while the focus is
    // inside a page.
    button->SetFocus();
    Headless.Pump();
    ASSERT_TRUE(button->Focused());
    Headless.PressKey(VK_TAB, ssCtrl);
    EXPECT_EQ(Pages->TabIndex(), 1);
}

TEST_F(PageControlTest, OnlyAPressThatBeganOnTheCloseButtonCloses) {
    AddPages({50, 50, 50});
    Pages->SetTabIndex(1);
    Paint();
    // Three tabs fit without scroll buttons, so the close button sits at the right end of the tab
    // row.
    ASSERT_EQ(Pages->ButtonAt(CloseButton.X, CloseButton.Y), tbkClose);
    const auto at = [&](TPoint p) { return THeadlessDesktop::ScreenPoint(*Pages, p); };

    // Pressed on a tab, released over the close button.
    Headless.MouseDown(at(TabCentre(0)));
    Headless.MouseMove(at(CloseButton));
    Headless.MouseUp(at(CloseButton));
    EXPECT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->TabIndex(), 0);

    // Pressed on the close button, dragged off it and back: the press was given up.
    Headless.MouseDown(at(CloseButton));
    EXPECT_EQ(Pages->DownButton(), tbkClose);
    // Moving off the close button clears the pressed button, and coming back onto it does not set
    // it again.
    Headless.MouseMove(at({100, 80}));
    EXPECT_EQ(Pages->DownButton(), tbkNone);
    Headless.MouseMove(at(CloseButton));
    Headless.MouseUp(at(CloseButton));
    EXPECT_EQ(Pages->PageCount(), 3);

    // Pressed and released on it: the active page closes.
    Headless.Click(*Pages, CloseButton);
    EXPECT_EQ(Pages->PageCount(), 2);
    // Closing the active page 0 leaves the page that followed it active.
    EXPECT_EQ(Pages->ActivePage()->Name(), "Tab1");
}

TEST_F(PageControlTest, AScrollPressReleasedOverTheCloseButtonOnlyScrolls) {
    // Five tabs of 60 are too wide for the row, so scroll buttons appear just left of the close
    // button.
    AddPages({60, 60, 60, 60, 60});
    Pages->SetTabIndex(0);
    Paint();
    const auto at = [&](TPoint p) { return THeadlessDesktop::ScreenPoint(*Pages, p); };
    // The press scrolls at once, before any release.
    Headless.MouseDown(at({174, 12})); // the right scroll button (166,4,182,20)
    EXPECT_EQ(Pages->FirstTab(), 1);
    Headless.MouseMove(at(CloseButton));
    Headless.MouseUp(at(CloseButton));
    EXPECT_EQ(Pages->PageCount(), 5);
    EXPECT_EQ(Pages->DownButton(), tbkNone);
}

// Gives one step on the press, the next after 300 ms, then one every 100 ms until the release.
TEST_F(PageControlTest, ScrollButtonRepeatsWhileHeld) {
    AddPages({60, 60, 60, 60, 60, 60, 60, 60});
    Pages->SetTabIndex(0);
    Paint();
    const TPoint right = THeadlessDesktop::ScreenPoint(*Pages, TPoint{174, 12});
    Headless.MouseDown(right);
    EXPECT_EQ(Pages->FirstTab(), 1);
    Headless.AdvanceTime(299);
    EXPECT_EQ(Pages->FirstTab(), 1);
    Headless.AdvanceTime(1); // 300 ms, then every 100 ms
    EXPECT_EQ(Pages->FirstTab(), 2);
    Headless.AdvanceTime(100);
    EXPECT_EQ(Pages->FirstTab(), 3);
    Headless.MouseUp(right);
    Headless.AdvanceTime(1000);
    EXPECT_EQ(Pages->FirstTab(), 3);
}

TEST_F(PageControlTest, FreeingAClosedPageLeavesHeldReferencesReadingNone) {
    AddPages({50, 50, 50});
    // The reference reads as not alive once the page it names is freed.
    TComponentRef<TNuvTabSheet> held(Pages->Pages(2));
    Pages->SetDefaultPage(Pages->Pages(2));
    TNuvTabSheet* closing = nullptr;
    Pages->OnPageClose = [&](TObject*, TNuvTabSheet* page, bool&) { closing = page; };
    Paint();
    Headless.Click(*Pages, CloseButton);
    // OnPageClose is given the page before it is freed; afterwards the default page is cleared,
    // and the freed page can no longer be found on the form.
    EXPECT_EQ(closing, held.Raw());
    EXPECT_FALSE(held.Alive());
    EXPECT_EQ(Pages->DefaultPage(), nullptr);
    EXPECT_EQ(Pages->PageCount(), 2);
    // The closed page was the last one, so the page before it, index 1, becomes active.
    EXPECT_EQ(Pages->TabIndex(), 1);
    EXPECT_EQ(Form->FindComponent("Tab2"), nullptr);

    // A cancelled close keeps the page.
    Pages->OnPageClose = [](TObject*, TNuvTabSheet*, bool& cancel) { cancel = true; };
    Headless.Click(*Pages, CloseButton);
    EXPECT_EQ(Pages->PageCount(), 2);

    // Without FreeClosedPages the page's tab is hidden and the page kept.
    Pages->OnPageClose = nullptr;
    Pages->SetFreeClosedPages(false);
    TComponentRef<TNuvTabSheet> second(Pages->Pages(1));
    Headless.Click(*Pages, CloseButton);
    ASSERT_TRUE(second.Alive());
    EXPECT_FALSE(second->TabVisible());
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(Pages->TabIndex(), 0);
    // Page 1 is kept but its tab is hidden, so only tab 0 is laid out.
    EXPECT_EQ(Laid(), (std::vector<std::string>{"0:(2,2,52,22)"}));
}

TEST_F(PageControlTest, ClosingTheLastPageLeavesNoneActiveAndTheCloseButtonDisabled) {
    AddPages({50});
    // toNoTabIfEmpty is taken out of the options, so the row with the close button is still drawn
    // when no page is left.
    Pages->SetOptions(NuvDefaultTabOptions & ~toNoTabIfEmpty);
    int changes = 0;
    Pages->OnChange = [&](TObject*) { ++changes; };
    Paint();
    Headless.Click(*Pages, CloseButton);
    EXPECT_EQ(Pages->PageCount(), 0);
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_EQ(Pages->TabIndex(), -1);
    EXPECT_EQ(changes, 1);
    Paint();
    // With no page left the close button is disabled and hit tests no longer find it.
    EXPECT_FALSE(Pages->ButtonEnabled(tbkClose));
    EXPECT_EQ(Pages->ButtonAt(CloseButton.X, CloseButton.Y), tbkNone);
}

TEST_F(PageControlTest, MovingRemovingAndHidingPages) {
    AddPages({50, 50, 50});
    TNuvTabSheet* a = Pages->Pages(0);
    TNuvTabSheet* b = Pages->Pages(1);
    TNuvTabSheet* c = Pages->Pages(2);
    Pages->SetActivePage(a);

    // MovePage takes a source and a target index, and the active page keeps its place as active at
    // its new index, 2.
    Pages->MovePage(0, 2); // B C A
    EXPECT_EQ(Pages->Pages(0), b);
    EXPECT_EQ(a->PageIndex(), 2);
    EXPECT_EQ(Pages->TabIndex(), 2);
    c->SetPageIndex(0); // C B A
    EXPECT_EQ(Pages->Pages(0), c);
    EXPECT_EQ(Pages->Pages(1), b);
    Paint();
    // After the Paint the laid-out tabs follow the new page order, each 50 wide from x 2.
    EXPECT_EQ(Laid(), (std::vector<std::string>{"0:(2,2,52,22)", "1:(52,2,102,22)", "2:(102,2,152,22)"}));
    EXPECT_THROW(Pages->MovePage(0, 3), std::out_of_range);
    Pages->MovePage(0, 2); // B A C
    Pages->MovePage(0, 1); // A B C

    // Hiding a page that is not active keeps the active one; its tab goes at once.
    b->SetTabVisible(false);
    EXPECT_EQ(Pages->ActivePage(), a);
    Paint();
    // Tab 1 is left out, and tab 2 moves left into its slot.
    EXPECT_EQ(Laid(), (std::vector<std::string>{"0:(2,2,52,22)", "2:(52,2,102,22)"}));
    // Hiding the active page activates its neighbour.
    a->SetTabVisible(false);
    EXPECT_EQ(Pages->ActivePage(), c);
    EXPECT_FALSE(a->Visible());
    a->SetTabVisible(true);
    b->SetTabVisible(true);

    // Removing a page activates its neighbour, also when it was not the active one.
    Pages->SetActivePage(a);
    // The qualified call reaches the base class's RemovePage that takes a page, which detaches it
    // without freeing it.
    Pages->TNuvCustomSheetControl::RemovePage(c);
    EXPECT_EQ(c->SheetControl(), nullptr);
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_EQ(Pages->ActivePage(), b);
    EXPECT_EQ(Pages->PageCount(), 2);
    // It can join again, and is activated.
    c->SetPageControl(Pages);
    EXPECT_EQ(Pages->ActivePage(), c);
    EXPECT_EQ(c->PageIndex(), 2);

    // RemovePage by index frees the page, so its name can no longer be found on the form.
    Pages->RemovePage(0);
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(Form->FindComponent("Tab0"), nullptr);
    EXPECT_THROW(Pages->RemovePage(5), std::out_of_range);
}

TEST_F(PageControlTest, PagesAndControlMayGoInEitherOrder) {
    AddPages({50, 50});
    TComponentRef<TNuvTabSheet> first(Pages->Pages(0));
    // AddPages left page 1 active; deleting it takes it off the control and makes the remaining
    // page active.
    delete Pages->Pages(1); // the active page goes first
    EXPECT_EQ(Pages->PageCount(), 1);
    EXPECT_EQ(Pages->ActivePage(), first.Get());
    delete Pages; // the control takes its child pages with it
    // Pages is cleared so that nothing later reaches the freed control.
    Pages = nullptr;
    EXPECT_FALSE(first.Alive());
    // Runs any messages still queued after both deletes.
    Headless.Pump();
}

TEST_F(PageControlTest, HotTrackingFollowsTheMouseOverTabsAndButtons) {
    AddPages({50, 50, 50});
    Pages->SetHotTrack(true);
    Paint();
    Headless.MouseMove(*Pages, TabCentre(1));
    EXPECT_EQ(Pages->HotTabIndex(), 1);
    EXPECT_EQ(Pages->HotButton(), tbkTab);
    Headless.MouseMove(*Pages, CloseButton);
    // Over the close button there is no hot tab, only a hot button.
    EXPECT_EQ(Pages->HotTabIndex(), -1);
    EXPECT_EQ(Pages->HotButton(), tbkClose);
    Headless.MouseMove(*Pages, TPoint{100, 80});
    EXPECT_EQ(Pages->HotButton(), tbkNone);
    Headless.MouseMove(*Pages, TabCentre(0));
    EXPECT_EQ(Pages->HotTabIndex(), 0);
    // Moving the mouse off the control clears the hot tab.
    Headless.MouseMove(*Form, TPoint{390, 290}); // off the control
    EXPECT_EQ(Pages->HotTabIndex(), -1);
}

TEST_F(PageControlTest, TheWheelTurnsPagesOnlyWithTheOptionAndTheFocus) {
    AddPages({50, 50, 50});
    Pages->SetTabIndex(1);
    Pages->SetFocus();
    // The wheel is ignored without toMouseWheelSupport, even while the control has the focus.
    Headless.Wheel(*Pages, 120);
    EXPECT_EQ(Pages->TabIndex(), 1);
    Pages->SetOptions(Pages->Options() | toMouseWheelSupport);
    Headless.Wheel(*Pages, 120);
    EXPECT_EQ(Pages->TabIndex(), 2);
    // Each notch of -120 turns back one page, so two notches take 2 to 0.
    Headless.Wheel(*Pages, -120);
    Headless.Wheel(*Pages, -120);
    EXPECT_EQ(Pages->TabIndex(), 0);
}

TEST_F(PageControlTest, RightClickOnATabActivatesItAndPopsUpTheTabMenuForIt) {
    AddPages({50, 50, 50});
    auto& menu = MakeComponent<TPopupMenu>(*Form);
    menu.Items().AddItem("Close", [](TObject*) {});
    Pages->SetTabMenu(&menu);
    int popups = 0;
    menu.OnPopup = [&](TObject*) {
        ++popups;
        EXPECT_EQ(Pages->TabIndex(), 0);
        EXPECT_EQ(menu.PopupComponent(), Pages->Pages(0));
        // The Escape is queued so it runs while the menu is up and closes it.
        Headless.Queue([&] { Headless.PressKey(VK_ESCAPE); });
    };
    Paint();
    Headless.Click(*Pages, TabCentre(0), mbRight);
    EXPECT_EQ(popups, 1);
    // A right-click off the tabs shows no menu.
    Headless.Click(*Pages, TPoint{100, 80}, mbRight); // not over a tab
    EXPECT_EQ(popups, 1);
    // The menu going away leaves the control without one.
    delete &menu;
    // Deleting the menu clears the control's reference to it, and after that a right-click no
    // longer activates the tab.
    EXPECT_EQ(Pages->TabMenu(), nullptr);
    Headless.Click(*Pages, TabCentre(1), mbRight);
    EXPECT_EQ(Pages->TabIndex(), 0);
}

TEST_F(PageControlTest, AcceleratorsPickEnabledTabsOnlyWithTheOption) {
    AddPages({50, 50, 50});
    Pages->Pages(0)->SetCaption("&Alpha");
    Pages->Pages(1)->SetCaption("&Beta");
    Pages->Pages(2)->SetCaption("&Gamma");
    Pages->Pages(2)->SetTabEnabled(false);
    Pages->SetTabIndex(0);
    Pages->SetFocus();
    // The characters marked by & act as accelerators: typing b picks the tab captioned &Beta.
    Headless.TypeText("b");
    EXPECT_EQ(Pages->TabIndex(), 1);
    Headless.TypeText("g"); // a disabled tab's accelerator does nothing
    EXPECT_EQ(Pages->TabIndex(), 1);
    // Without toShowAccelChar no accelerator is acted on.
    Pages->SetOptions(Pages->Options() & ~toShowAccelChar);
    Headless.TypeText("a");
    EXPECT_EQ(Pages->TabIndex(), 1);
    // A disabled tab's page is still picked by a click.
    Paint();
    const TRect tab = Pages->TabRect(2);
    // Clicks the centre of tab 2's last laid-out rectangle.
    Headless.Click(*Pages, TPoint{(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
    EXPECT_EQ(Pages->TabIndex(), 2);
}

TEST_F(PageControlTest, ThemedPagesAreInsetFourPixelsAndTakeTheControlsMode) {
    AddPages({50, 50});
    // Unthemed, the active page is inset 2 pixels from the sides and bottom and sits below the
    // 24-pixel tab row.
    EXPECT_EQ(Str(Pages->ActivePage()->BoundsRect()), "(2,24,198,148)");
    Pages->SetThemeMode(ttmNative);
    // Lets the change of theme mode apply before the page bounds are checked.
    Headless.Pump();
    ASSERT_TRUE(Pages->IsThemed());
    EXPECT_EQ(Str(Pages->ActivePage()->BoundsRect()), "(4,26,196,146)");
    // The theme mode is passed on to every page, the hidden ones included.
    EXPECT_EQ(Pages->Pages(0)->ThemeMode(), ttmNative); // hidden pages too
    Pages->SetThemeMode(ttmNone);
    Headless.Pump();
    EXPECT_EQ(Str(Pages->ActivePage()->BoundsRect()), "(2,24,198,148)");
    EXPECT_EQ(Pages->Pages(0)->ThemeMode(), ttmNone);
    // A page publishes no ThemeMode for the controls on it to follow.
    EXPECT_FALSE(IsPublishedProp(*Pages->Pages(0), "ThemeMode"));
    EXPECT_TRUE(IsPublishedProp(*Pages, "ThemeMode"));
}

TEST_F(PageControlTest, HitTestsUseTheLastLayout) {
    AddPages({50, 50, 50});
    Paint();
    EXPECT_EQ(Pages->IndexOfTabAt(60, 10), 1);
    // The third tab ends at x 152, so x 160 hits no tab.
    EXPECT_EQ(Pages->IndexOfTabAt(160, 10), -1);
    EXPECT_EQ(Pages->PageAt(110, 10), Pages->Pages(2));
    EXPECT_EQ(Pages->GetHitTestInfoAt(10, 10), THitTests(htOnItem));
    EXPECT_EQ(Pages->GetHitTestInfoAt(100, 100), THitTests(htNowhere));
    // A point outside the control gives an empty set, while a point on the page area gives
    // htNowhere.
    EXPECT_EQ(Pages->GetHitTestInfoAt(300, 10), THitTests(0));
    EXPECT_EQ(Pages->IndexOfTabByCaption("Page 1"), 1);
    // The caption search is case-sensitive.
    EXPECT_EQ(Pages->IndexOfTabByCaption("page 1"), -1);
    EXPECT_EQ(Pages->IndexOfTabByName("Tab2"), 2);
}

} // namespace
