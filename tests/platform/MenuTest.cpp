/*
 * Tests popup menus on a headless desktop: opening by right click, choosing items by mouse,
 * keyboard and accelerator letters, closing by Escape or an outside press, submenus and their
 * hover delay, and how check marks, arrows and shortcuts are drawn. It also tests shortcut text
 * conversion and radio and auto-check items. The fixtures build a form with a control T whose
 * popup menu opens on a right click. The menu runs its own loop inside that call, so each test
 * queues its steps with Then before calling OpenByRightClick and checks the results after it
 * returns. Item handlers log into Chosen, which the tests compare with the expected choices.
 */
#include "WindowTestSupport.h"

#include "platform/forms/Menus.h"
#include "platform/script/ScriptRunner.h"

namespace {

// A form with a control T carrying a popup menu: "Cu&t", "&Copy" (disabled), "-", "&Paste".
class MenuForm : public HeadlessTest {
protected:
    // Each handler logs its caption and the component the menu popped up for, so choosing Paste
    // over T logs "&Paste from T". It also checks that the menu has already closed when a handler
    // runs.
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(100, 100, 300, 200));
        T = &MakeComponent<TColorControl>(*Form, Form.get(), "T", TRect::FromSize(10, 10, 100, 80), clSilver);
        Menu = &MakeComponent<TPopupMenu>(*Form);
        for (const char* caption : {"Cu&t", "&Copy", "-", "&Paste"}) {
            Menu->Items().AddItem(caption, [this, caption](TObject* sender) {
                Chosen.push_back(std::string(caption) + " from " +
                                 static_cast<TPopupMenu*>(Menu)->PopupComponent()->Name());
                EXPECT_FALSE(Menu->IsOpen()) << "a handler runs once the menu is gone";
                (void)sender;
            });
        }
        // Index 1 is "&Copy". Disabling it is what lets the tests show that clicks on it, and the
        // letter c, choose nothing.
        Menu->Items().Items(1)->SetEnabled(false);
        T->SetPopupMenu(Menu);
        // Logging presses on T lets a test tell whether a press reached the control or was taken
        // by the menu.
        T->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
            Chosen.push_back("press on T");
        };
        Headless.Pump();
    }
    // Queues an action that runs inside the menu's loop.
    void Then(std::function<void()> action) { Headless.Queue(std::move(action)); }
    // Gives screen coordinates, since ItemScreenRect is on the screen. For example, Left 120,
    // Width 80, Top 50 and Height 20 give (160, 60).
    TPoint ItemCentre(int index) const {
        const TRect r = Menu->ItemScreenRect(index);
        return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
    }
    // The right click also fires T's OnMouseDown. Every "press on T" entry is therefore removed,
    // so Chosen is compared only with menu choices. Queued Then steps run while the menu is open
    // inside this call.
    void OpenByRightClick() {
        Headless.Click(*T, TPoint{20, 20}, mbRight);
        Chosen.erase(std::remove(Chosen.begin(), Chosen.end(), "press on T"), Chosen.end());
    }

    std::unique_ptr<TForm> Form;
    TColorControl* T = nullptr;
    TPopupMenu* Menu = nullptr;
    // The handler log, in the order the handlers ran. Tests clear it between openings.
    std::vector<std::string> Chosen;
};

} // namespace

TEST_F(MenuForm, ARightClickOpensTheMenuAtTheMouseAndAClickOnAnItemRunsItsHandler) {
    TPoint opened;
    Then([&] {
        ASSERT_TRUE(Menu->IsOpen());
        // Read while the menu is still open, because the queued step is the only code that runs
        // during the menu's loop.
        opened = Menu->PopupWindow()->BoundsRect().TopLeft();
        Headless.Click(ItemCentre(3));
    });
    OpenByRightClick();
    // The menu's top-left corner must be the screen point of the right click, at (20, 20) in T's
    // client area.
    EXPECT_EQ(opened, THeadlessDesktop::ScreenPoint(*T, TPoint{20, 20}));
    EXPECT_EQ(Chosen, std::vector<std::string>{"&Paste from T"});
    EXPECT_FALSE(Menu->IsOpen());
    // A capture value of zero means the closed menu no longer holds the mouse.
    EXPECT_EQ(GetCapture(), 0u);
}

// Queued steps run in order inside one menu loop. Clicks on index 1 (disabled Copy) and index 2
// (the separator) must leave the menu open. Escape then closes it without running any handler.
TEST_F(MenuForm, DisabledItemsAndSeparatorsDoNothingAndEscapeClosesWithoutAChoice) {
    Then([&] { Headless.Click(ItemCentre(1)); });
    Then([&] { Headless.Click(ItemCentre(2)); });
    Then([&] {
        EXPECT_TRUE(Menu->IsOpen()) << "still open after clicks on a disabled item and a separator";
        Headless.PressKey(VK_ESCAPE);
    });
    OpenByRightClick();
    EXPECT_TRUE(Chosen.empty());
    EXPECT_FALSE(Menu->IsOpen());
}

// The press that closes the menu must be consumed by it. The same press after the menu has closed
// reaches T as usual.
TEST_F(MenuForm, APressOutsideClosesTheMenuAndReachesNothingElse) {
    Then([&] { Headless.Click(*T, TPoint{95, 5}); }); // above the menu, which opens at (20, 20)
    OpenByRightClick();
    EXPECT_TRUE(Chosen.empty()) << "T did not see the press that closed the menu";
    Headless.Click(*T, TPoint{95, 5});
    EXPECT_EQ(Chosen, std::vector<std::string>{"press on T"});
}

// The sampled pixel is one inside each item's top-left corner, moved from screen to popup-window
// coordinates. For example, paste.Left 130 with o.X 120 gives x 11. The highlighted Paste shows
// the highlight colour and Cut shows the plain menu colour.
TEST_F(MenuForm, TheKeyboardMovesTheHighlightPastSeparatorsAndLettersChoose) {
    TColor hot = clNone, other = clNone;
    Then([&] { Headless.PressKey(VK_UP); });   // Paste: from nothing, Up starts at the end
    Then([&] { Headless.PressKey(VK_DOWN); }); // Cut: round the end
    Then([&] { Headless.PressKey(VK_DOWN); }); // Paste: the disabled Copy and the separator are skipped
    Then([&] {
        const TBitmap frame = Headless.Frame(Menu->PopupWindow()->Handle());
        const TPoint o = Menu->PopupWindow()->ClientToScreen({0, 0});
        const TRect paste = Menu->ItemScreenRect(3), cut = Menu->ItemScreenRect(0);
        hot = frame.GetPixel(paste.Left - o.X + 1, paste.Top - o.Y + 1);
        other = frame.GetPixel(cut.Left - o.X + 1, cut.Top - o.Y + 1);
        Headless.PressKey(VK_RETURN);
    });
    OpenByRightClick();
    EXPECT_EQ(hot, ColorToRGB(clHighlight));
    EXPECT_EQ(other, ColorToRGB(clMenu));
    EXPECT_EQ(Chosen, std::vector<std::string>{"&Paste from T"});
    Chosen.clear();
    // Two steps are queued for the second opening. Typing c hits the disabled Copy and must not
    // close the menu, so "T", Cut's accelerator, still chooses.
    Then([&] { Headless.TypeText("c"); }); // Copy is disabled: nothing
    Then([&] { Headless.TypeText("T"); }); // letter case does not matter
    OpenByRightClick();
    EXPECT_EQ(Chosen, std::vector<std::string>{"Cu&t from T"});
}

// No steps are queued, so the headless menu loop has no input and the menu closes with nothing
// chosen.
TEST_F(MenuForm, WithoutFurtherInputAHeadlessMenuClosesByItself) {
    Menu->Popup(150, 150);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_TRUE(Chosen.empty());
}

// Each case must convert in both directions. Modifiers are spelled in the order Shift, Ctrl, Alt,
// and VK_F1 + 3 is F4. Parsing accepts any order and letter case. An empty string, a trailing
// plus, an unknown modifier, F13 and a two-letter key all give scNone. A key that has no name
// converts to empty text.
TEST(MenuShortCuts, TextAndBackInTheClassicSpelling) {
    struct Case {
        TShortCut sc;
        const char* text;
    } cases[] = {
        {TShortCut('C' | scCtrl), "Ctrl+C"},
        {TShortCut((VK_F1 + 3) | scAlt), "Alt+F4"},
        {TShortCut(VK_DELETE), "Del"},
        {TShortCut('S' | scShift | scCtrl), "Shift+Ctrl+S"},
        {TShortCut(VK_PRIOR | scShift | scCtrl | scAlt), "Shift+Ctrl+Alt+PgUp"},
        {TShortCut('7'), "7"},
        {TShortCut(VK_RETURN | scCtrl), "Ctrl+Enter"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortCutToText(c.sc), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.sc) << c.text;
    }
    EXPECT_EQ(ShortCut('C', ssCtrl), TShortCut('C' | scCtrl));
    EXPECT_EQ(TextToShortCut("ctrl+shift+x"), TShortCut('X' | scCtrl | scShift)) << "any order, any case";
    for (const char* bad : {"", "Ctrl+", "Hyper+A", "Ctrl+F13", "AB"})
        EXPECT_EQ(TextToShortCut(bad), scNone) << bad;
    EXPECT_EQ(ShortCutToText(scNone), "");
    EXPECT_EQ(ShortCutToText(TShortCut(0xE0 | scCtrl)), "") << "a key without a name";
}

// a, b and c get no group index, while other is moved to group 1. Checking a and then clicking b
// moves the check within their group and leaves other checked.
TEST(MenuItems, RadioItemsOfAGroupCheckOneAtATimeAndAutoCheckToggles) {
    TPopupMenu menu(nullptr);
    TMenuItem& a = menu.Items().AddItem("A");
    TMenuItem& b = menu.Items().AddItem("B");
    TMenuItem& c = menu.Items().AddItem("C");
    TMenuItem& other = menu.Items().AddItem("Other group");
    for (TMenuItem* item : {&a, &b, &c, &other}) {
        item->SetRadioItem(true);
        item->SetAutoCheck(true);
    }
    other.SetGroupIndex(1);
    other.SetChecked(true);
    a.SetChecked(true);
    b.Click();
    EXPECT_EQ(std::make_tuple(a.Checked(), b.Checked(), c.Checked(), other.Checked()),
              std::make_tuple(false, true, false, true));
    // Clicking a checked radio item does not uncheck it; only checking another item of its group
    // does.
    b.Click(); // a radio item stays checked
    EXPECT_TRUE(b.Checked());
    // Checking c after it moves to group 1 unchecks other. b keeps its check because it is now in
    // a different group from c.
    c.SetGroupIndex(1); // moving into a group whose item is checked: c is not, nothing changes
    c.SetChecked(true);
    EXPECT_EQ(std::make_tuple(b.Checked(), c.Checked(), other.Checked()), std::make_tuple(true, true, false));
    // A non-radio auto-check item toggles on each click. A click on a disabled item neither
    // toggles it nor runs OnClick, so clicks stays at 2.
    TMenuItem& plain = menu.Items().AddItem("Plain");
    plain.SetAutoCheck(true);
    int clicks = 0;
    plain.OnClick = [&](TObject*) { ++clicks; };
    plain.Click();
    EXPECT_TRUE(plain.Checked());
    plain.Click();
    EXPECT_FALSE(plain.Checked());
    plain.SetEnabled(false);
    plain.Click();
    EXPECT_EQ(std::make_pair(plain.Checked(), clicks), std::make_pair(false, 2));
}

namespace {

// "&File" opens "&Open" (Ctrl+O) and "&Recent", which opens "One"; then "-", "&View" (checked),
// "&Gone" (disabled).
class SubmenuForm : public MenuForm {
protected:
    // Runs the base SetUp and then replaces its items. At the top level File is index 0, the
    // separator 1, View 2 and Gone 3. The names let the script runner find items. log builds a
    // handler that appends its label to Chosen.
    void SetUp() override {
        MenuForm::SetUp();
        Menu->Items().Clear();
        Menu->SetName("Menu");
        auto log = [this](const char* what) { return [this, what](TObject*) { Chosen.push_back(what); }; };
        File = &Menu->Items().AddItem("&File");
        File->SetName("File");
        Open = &File->AddItem("&Open", log("Open"));
        Open->SetName("Open");
        Open->SetShortCut(TShortCut('O' | scCtrl));
        Recent = &File->AddItem("&Recent");
        Recent->SetName("Recent");
        Recent->AddItem("One", log("One")).SetName("One");
        Menu->Items().AddItem("-");
        View = &Menu->Items().AddItem("&View", log("View"));
        View->SetChecked(true);
        Menu->Items().AddItem("&Gone", log("Gone")).SetEnabled(false);
    }
    // Passing Menu->Items() asks about the top-level window. Any other item asks about the submenu
    // opened from it.
    bool Showing(const TMenuItem& parent) const { return Menu->SubmenuWindow(parent) != nullptr; }
    // The pixels of an open menu window.
    TBitmap Pixels(const TMenuItem& parent) { return Headless.Frame(Menu->SubmenuWindow(parent)->Handle()); }
    TMenuItem* File = nullptr;
    TMenuItem* Open = nullptr;
    TMenuItem* Recent = nullptr;
    TMenuItem* View = nullptr;
};

} // namespace

// With the mouse resting on File, nothing opens one tick short of SubmenuDelay, and File opens
// exactly at the delay. Resting on Recent in the File window opens Recent. Resting on View (index
// 2) for the delay closes both submenus. Escape then ends the menu without a choice.
TEST_F(SubmenuForm, ASubmenuOpensWhenTheMouseRestsOnItsItemAndClosesForAnother) {
    std::vector<std::string> seen;
    auto look = [&](const char* when) {
        seen.push_back(std::string(when) + (Showing(*File) ? " file" : "") +
                       (Showing(*Recent) ? " recent" : ""));
    };
    Then([&] { Headless.MouseMove(ItemCentre(0)); });
    Then([&] { Headless.AdvanceTime(Menu->SubmenuDelay - 1); });
    Then([&] { look("early"); });
    Then([&] { Headless.AdvanceTime(1); });
    Then([&] { look("on time"); });
    Then([&] { Headless.MouseMove(TPopupMenu::ShowingItemRect(*Recent).TopLeft()); });
    Then([&] { Headless.AdvanceTime(Menu->SubmenuDelay); });
    Then([&] { look("recent"); });
    // Back on the first level, another item: after the delay the submenus close.
    Then([&] { Headless.MouseMove(ItemCentre(2)); });
    Then([&] { Headless.AdvanceTime(Menu->SubmenuDelay); });
    Then([&] { look("view"); });
    Then([&] { Headless.PressKey(VK_ESCAPE); });
    OpenByRightClick();
    EXPECT_EQ(seen, (std::vector<std::string>{"early", "on time file", "recent file recent", "view"}));
    EXPECT_TRUE(Chosen.empty());
}

// Down from no highlight goes to File. Right or Return opens the highlighted submenu. Left closes
// only the innermost level. Escape closes File but leaves the top level open, since "escape" lacks
// " closed". Typing f reopens File with Open highlighted, and Return chooses it.
TEST_F(SubmenuForm, TheKeyboardOpensAndClosesOneLevelAtATime) {
    std::vector<std::string> seen;
    auto look = [&](const char* when) {
        seen.push_back(std::string(when) + (Showing(*File) ? " file" : "") +
                       (Showing(*Recent) ? " recent" : "") + (Menu->IsOpen() ? "" : " closed"));
    };
    Then([&] { Headless.PressKey(VK_DOWN); });   // File
    Then([&] { Headless.PressKey(VK_RIGHT); });  // opens File, Open highlighted
    Then([&] { Headless.PressKey(VK_DOWN); });   // Recent
    Then([&] { Headless.PressKey(VK_RETURN); }); // opens Recent
    Then([&] { look("in"); });
    Then([&] { Headless.PressKey(VK_LEFT); });
    Then([&] { look("left"); });
    Then([&] { Headless.PressKey(VK_ESCAPE); });
    Then([&] { look("escape"); });
    Then([&] { Headless.TypeText("f"); }); // the accelerator opens File again
    Then([&] { Headless.PressKey(VK_RETURN); });
    OpenByRightClick();
    EXPECT_EQ(seen, (std::vector<std::string>{"in file recent", "left file", "escape"}));
    EXPECT_EQ(Chosen, std::vector<std::string>{"Open"});
    EXPECT_FALSE(Menu->IsOpen());
}

TEST_F(SubmenuForm, AClickOpensASubmenuAtOnceAndItsItemsAreReachedByName) {
    // Cleared so that the script's right clicks add nothing to Chosen.
    T->OnMouseDown = nullptr;
    TScriptRunner runner(Headless);
    const TScriptResult result = runner.Run("rclick T 20 20\nclick File\nclick Recent\nclick One\n"
                                            "expect Menu IsOpen False");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Chosen, std::vector<std::string>{"One"});
    Chosen.clear();
    // A press outside every level closes them all.
    const TScriptResult outside = runner.Run("rclick T 20 20\nclick File\nclick Recent\nclick Form1 290 190\n"
                                             "expect Menu IsOpen False\nclick One");
    EXPECT_EQ(outside.Message, "line 6: menu item 'One' is not showing");
    EXPECT_TRUE(Chosen.empty());
}

TEST_F(SubmenuForm, ChecksShortcutsArrowsAndDisabledItemsShow) {
    struct Found {
        bool checkInk = false, arrowInk = false, shortCutInk = false, gapClear = true;
    } file, first;
    Then([&] { Headless.PressKey(VK_DOWN); });
    Then([&] { Headless.PressKey(VK_RIGHT); });
    Then([&] { Headless.PressKey(VK_DOWN); }); // Recent: Open is drawn plain
    Then([&] {
        // True if any pixel in r's rows, between columns from and to counted from r.Left, is dark.
        // Dark means every colour channel is below 128.
        const auto scan = [](const TBitmap& frame, TRect r, int from, int to) {
            bool ink = false;
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left + from; x < r.Left + to; ++x)
                    ink |= (frame.GetPixel(x, y) & 0x808080) == 0; // dark: text or glyph
            return ink;
        };
        // Turns an item's screen rectangle into the client coordinates of the window showing
        // parent's items, which is where Pixels reads.
        const auto local = [&](const TMenuItem& parent, const TMenuItem& item) {
            const TPoint o = Menu->SubmenuWindow(parent)->ClientToScreen({0, 0});
            return TPopupMenu::ShowingItemRect(item).Offsetted(-o.X, -o.Y);
        };
        TBitmap top = Pixels(Menu->Items()), sub = Pixels(*File);
        const TRect view = local(Menu->Items(), *View), fileRect = local(Menu->Items(), *File);
        // Columns 2 to 15 hold the check mark and the last columns before the right edge hold the
        // submenu arrow. Open is not highlighted here, since Recent is, so its pixels show the
        // plain drawing.
        first.checkInk = scan(top, view, 2, 15);
        first.arrowInk = scan(top, fileRect, fileRect.Width() - 17, fileRect.Width() - 4);
        const TRect open = local(*File, *Open);
        file.checkInk = scan(sub, open, 2, 15);
        // "Ctrl+O" ends at the right, 20 pixels in; between the caption and it there is room.
        file.shortCutInk = scan(sub, open, open.Width() - 30, open.Width() - 20);
        file.gapClear = !scan(sub, open, 20 + 40, open.Width() - 60);
        file.arrowInk = scan(sub, local(*File, *Recent), open.Width() - 17, open.Width() - 4);
        // Two Escapes are needed: the first closes the File submenu and the second closes the top
        // level.
        Headless.PressKey(VK_ESCAPE);
        Headless.PressKey(VK_ESCAPE);
    });
    OpenByRightClick();
    EXPECT_TRUE(first.checkInk) << "View is checked";
    EXPECT_TRUE(first.arrowInk) << "File has a submenu";
    EXPECT_FALSE(file.checkInk);
    EXPECT_TRUE(file.shortCutInk);
    EXPECT_TRUE(file.gapClear);
    EXPECT_TRUE(file.arrowInk) << "Recent has a submenu";
}

TEST_F(SubmenuForm, AHighlightedCheckMarkTakesTheHighlightTextColour) {
    int marks = 0, others = 0;
    Then([&] { Headless.PressKey(VK_UP); }); // View: from nothing Up starts at the end, Gone is skipped
    Then([&] {
        const TBitmap frame = Pixels(Menu->Items());
        const TPoint o = Menu->PopupWindow()->ClientToScreen({0, 0});
        const TRect view = TPopupMenu::ShowingItemRect(*View).Offsetted(-o.X, -o.Y);
        // The 13 by 13 box is 2 pixels from the left and centred vertically. For example, an item
        // 19 high puts the box 3 pixels below its top.
        const TRect box = TRect::FromSize(view.Left + 2, view.Top + (view.Height() - 13) / 2, 13, 13);
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x) {
                const TColor c = frame.GetPixel(x, y);
                // Every pixel in the box must be either the highlight text colour (mark ink) or
                // the highlight colour (background). Anything else counts as an error.
                if (c == ColorToRGB(clHighlightText))
                    ++marks;
                else if (c != ColorToRGB(clHighlight))
                    ++others;
            }
        Headless.PressKey(VK_ESCAPE);
    });
    OpenByRightClick();
    EXPECT_GT(marks, 5);
    EXPECT_EQ(others, 0) << "the mark is all in the highlight text colour on the highlight";
}
