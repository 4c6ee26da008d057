#include "WindowTestSupport.h"

#include "platform/Menus.h"

namespace {

// A form with a control T carrying a popup menu: "Cu&t", "&Copy" (disabled), "-", "&Paste".
class MenuForm : public HeadlessTest {
protected:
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
        Menu->Items().Items(1)->SetEnabled(false);
        T->SetPopupMenu(Menu);
        T->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
            Chosen.push_back("press on T");
        };
        Headless.Pump();
    }
    // Queues an action that runs inside the menu's loop.
    void Then(std::function<void()> action) { Headless.Queue(std::move(action)); }
    TPoint ItemCentre(int index) const {
        const TRect r = Menu->ItemScreenRect(index);
        return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
    }
    void OpenByRightClick() {
        Headless.Click(*T, TPoint{20, 20}, mbRight);
        Chosen.erase(std::remove(Chosen.begin(), Chosen.end(), "press on T"), Chosen.end());
    }

    std::unique_ptr<TForm> Form;
    TColorControl* T = nullptr;
    TPopupMenu* Menu = nullptr;
    std::vector<std::string> Chosen;
};

} // namespace

TEST_F(MenuForm, ARightClickOpensTheMenuAtTheMouseAndAClickOnAnItemRunsItsHandler) {
    TPoint opened;
    Then([&] {
        ASSERT_TRUE(Menu->IsOpen());
        opened = Menu->PopupWindow()->BoundsRect().TopLeft();
        Headless.Click(ItemCentre(3));
    });
    OpenByRightClick();
    EXPECT_EQ(opened, THeadlessBackend::ScreenPoint(*T, TPoint{20, 20}));
    EXPECT_EQ(Chosen, std::vector<std::string>{"&Paste from T"});
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_EQ(GetCapture(), 0u);
}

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

TEST_F(MenuForm, APressOutsideClosesTheMenuAndReachesNothingElse) {
    Then([&] { Headless.Click(*T, TPoint{95, 5}); }); // above the menu, which opens at (20, 20)
    OpenByRightClick();
    EXPECT_TRUE(Chosen.empty()) << "T did not see the press that closed the menu";
    Headless.Click(*T, TPoint{95, 5});
    EXPECT_EQ(Chosen, std::vector<std::string>{"press on T"});
}

TEST_F(MenuForm, TheKeyboardMovesTheHighlightPastSeparatorsAndLettersChoose) {
    TColor hot = clNone, other = clNone;
    Then([&] { Headless.PressKey(VK_DOWN); }); // Cut
    Then([&] { Headless.PressKey(VK_DOWN); }); // Copy (disabled items can be highlighted)
    Then([&] { Headless.PressKey(VK_DOWN); }); // Paste: the separator is skipped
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
    Then([&] { Headless.TypeText("c"); }); // Copy is disabled: nothing
    Then([&] { Headless.TypeText("T"); }); // letter case does not matter
    OpenByRightClick();
    EXPECT_EQ(Chosen, std::vector<std::string>{"Cu&t from T"});
}

TEST_F(MenuForm, WithoutFurtherInputAHeadlessMenuClosesByItself) {
    Menu->Popup(150, 150);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_TRUE(Chosen.empty());
}
