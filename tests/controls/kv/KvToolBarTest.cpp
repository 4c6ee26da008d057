// The Kv tool bar: button sizes from their contents, the hot/press/click behaviour, the tool-bar
// details the theme services paint in each theme mode (Blue scheme), and the transparency switch
// over the platform theme.

#include "controls/ControlsTestSupport.h"

#include "controls/kv/KvToolBar.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Blue scheme: the root (normal) pair, which the bar background and the dividers use, and the
// tool-bar frame colour of every framed tool-bar detail.
constexpr TColor RootStart = 0xFEECDD;
constexpr TColor RootEnd = 0xE2A981;
constexpr TColor ToolBarFrame = 0x9C613B;

// A platform engine that is available and notes what it is asked to draw.
class TRecordingStyles final : public TNuvNoVisualStyles {
public:
    struct TCall {
        TThemedElementDetails Details;
        TRect R;
    };
    TRecordingStyles(std::vector<TCall>& calls, int& parentBackgrounds)
        : FCalls(calls), FParentBackgrounds(parentBackgrounds) {}
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    bool DrawElement(HDC, const TThemedElementDetails& Details, const TRect& R, const TRect*) override {
        FCalls.push_back({Details, R});
        return true;
    }
    bool DrawParentBackground(TWinControl*, HDC, const TRect*) override {
        ++FParentBackgrounds;
        return true;
    }

private:
    std::vector<TCall>& FCalls;
    int& FParentBackgrounds;
};

class KvToolBarTest : public ControlsTest {
protected:
    KvToolBarTest() : Form(MakeForm({0, 0, 400, 120}, clWhite)) {
        Bar = &MakeComponent<TKvToolBar>(*Form);
        Bar->SetName("Bar");
        Bar->SetAlign(alTop);
        Bar->SetThemeMode(ttmNative);
        Bar->SetParentThemeMode(false);
        Bar->SetParent(Form.get());
    }
    ~KvToolBarTest() override { Form.reset(); }

    TKvToolButton& AddButton(const std::string& caption, TKvToolButtonStyle style = tbsButton) {
        auto& b = MakeComponent<TKvToolButton>(*Form);
        b.SetName("Btn" + std::to_string(Bar->ButtonCount() + 1));
        b.SetCaption(caption);
        b.SetStyle(style);
        b.SetParent(Bar);
        return b;
    }

    void MoveTo(const TControl& c, TPoint p) {
        WindowSystem().Input().MouseMove(c.ClientToScreen(p));
        Headless.Pump();
    }
    void Button(const TControl& c, TPoint p, bool down) {
        WindowSystem().Input().MouseButton(c.ClientToScreen(p), mbLeft, down);
        Headless.Pump();
    }
    void Away() {
        WindowSystem().Input().MouseMove({390, 110});
        Headless.Pump();
    }

    std::unique_ptr<TForm> Form;
    TKvToolBar* Bar = nullptr;
};

TEST_F(KvToolBarTest, ButtonsLineUpSizedByTheirContents) {
    auto& b1 = AddButton("KvToolBar");
    auto& b2 = AddButton("2");
    auto& divider = AddButton("", tbsDivider);
    auto& b4 = AddButton("7", tbsDropDown);
    Headless.Pump();
    // Without captions and images every button has the least size.
    EXPECT_EQ(b1.BoundsRect(), TRect::FromSize(2, 2, 23, 22));
    EXPECT_EQ(b2.BoundsRect(), TRect::FromSize(25, 2, 23, 22));
    EXPECT_EQ(divider.BoundsRect(), TRect::FromSize(48, 2, 8, 22));
    EXPECT_EQ(b4.BoundsRect(), TRect::FromSize(56, 2, 23 + TKvToolButton::DropDownWidth, 22));
    EXPECT_EQ(Bar->Height(), 26);

    // With captions and 16 x 16 images: the caption under the image, 4 pixels either side, 3
    // above and below.
    TCustomImageList images(16, 16);
    TBitmap picture(16, 16);
    picture.Canvas().FillRect({0, 0, 16, 16}, clRed);
    images.Add(picture);
    Bar->SetImages(&images);
    b1.SetImageIndex(0);
    Bar->SetShowCaptions(true);
    Headless.Pump();
    TBitmap scratch(1, 1);
    scratch.Canvas().Font() = b1.Font();
    const TSize wide = scratch.Canvas().TextExtent("KvToolBar");
    const int height = 3 + 16 + TKvToolBar::CaptionGap + wide.cy + 3;
    EXPECT_EQ(b1.Width(), wide.cx + 8);
    EXPECT_EQ(b1.Height(), height);
    EXPECT_EQ(b2.Height(), height) << "every button takes the tallest height";
    EXPECT_EQ(b2.Width(), 23) << "a narrow caption keeps the least width";
    EXPECT_EQ(b2.Left(), 2 + b1.Width());
    EXPECT_EQ(Bar->Height(), height + 4);
    // The picture is centred above the caption.
    EXPECT_EQ(PixelAt(b1, {b1.Width() / 2, 3}), clRed);
    // Disabled, the picture turns grey by its brightness: red (30% of 255 = 76) gives
    // 0x80 + 76 / 2 = 0xA6 in every channel.
    b1.SetEnabled(false);
    Headless.Pump();
    EXPECT_EQ(PixelAt(b1, {b1.Width() / 2, 3}), TColor(0xA6A6A6));
    b1.SetEnabled(true);
    Bar->SetImages(nullptr);
    Headless.Pump();
    EXPECT_EQ(b1.Height(), std::max(22, 3 + wide.cy + 3));

    // A button leaving the bar gives its room back.
    b2.SetParent(nullptr);
    Headless.Pump();
    EXPECT_EQ(divider.Left(), 2 + b1.Width());
}

TEST_F(KvToolBarTest, HotPressAndClickFollowTheMouse) {
    auto& push = AddButton("1");
    auto& check = AddButton("2", tbsCheck);
    auto& disabled = AddButton("3");
    auto& divider = AddButton("", tbsDivider);
    disabled.SetEnabled(false);
    Headless.Pump();
    int clicks = 0;
    for (TKvToolButton* b : {&push, &check, &disabled, &divider})
        b->OnClick = [&](TObject*) { ++clicks; };

    struct TStep {
        const char* What;
        TKvToolButton* Button;
        enum { Move, Press, Release, ReleaseOutside, Leave } Action;
        TNuvButtonState State;
        bool ShowsPressed;
        int Clicks;
        bool CheckDown;
    };
    const TStep steps[] = {
        {"enter push", &push, TStep::Move, bsMouseOver, false, 0, false},
        {"press push", &push, TStep::Press, bsDown, true, 0, false},
        {"release push", &push, TStep::Release, bsMouseOver, false, 1, false},
        {"leave", &push, TStep::Leave, bsUp, false, 1, false},
        {"press check", &check, TStep::Press, bsDown, true, 1, false},
        {"release check", &check, TStep::Release, bsMouseOver, false, 2, true},
        {"press check again", &check, TStep::Press, bsDown, true, 2, true},
        {"release check outside", &check, TStep::ReleaseOutside, bsUp, false, 2, true},
        {"press check once more", &check, TStep::Press, bsDown, true, 2, true},
        {"release check inside", &check, TStep::Release, bsMouseOver, false, 3, false},
        {"enter disabled", &disabled, TStep::Move, bsUp, false, 3, false},
        {"press disabled", &disabled, TStep::Press, bsUp, false, 3, false},
        {"release disabled", &disabled, TStep::Release, bsUp, false, 3, false},
        {"enter divider", &divider, TStep::Move, bsUp, false, 3, false},
        {"press divider", &divider, TStep::Press, bsUp, false, 3, false},
        {"release divider", &divider, TStep::Release, bsUp, false, 3, false},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        const TPoint centre{s.Button->Width() / 2, s.Button->Height() / 2};
        switch (s.Action) {
        case TStep::Move:
            MoveTo(*s.Button, centre);
            break;
        case TStep::Press:
            MoveTo(*s.Button, centre);
            Button(*s.Button, centre, true);
            break;
        case TStep::Release:
            Button(*s.Button, centre, false);
            break;
        case TStep::ReleaseOutside:
            MoveTo(*Form, {300, 100});
            EXPECT_FALSE(s.Button->ShowsPressed()) << "a press the mouse left shows up";
            Button(*Form, {300, 100}, false);
            break;
        case TStep::Leave:
            Away();
            break;
        }
        EXPECT_EQ(s.Button->State(), s.State);
        EXPECT_EQ(s.Button->ShowsPressed(), s.ShowsPressed);
        EXPECT_EQ(clicks, s.Clicks);
        EXPECT_EQ(check.Down(), s.CheckDown);
    }
    // Down belongs to check buttons.
    push.SetDown(true);
    EXPECT_FALSE(push.Down());
}

TEST_F(KvToolBarTest, DropDownPartIsToldApart) {
    auto& drop = AddButton("7", tbsDropDown);
    Headless.Pump();
    int clicks = 0, dropDowns = 0;
    drop.OnClick = [&](TObject*) { ++clicks; };
    drop.OnDropDown = [&](TObject*) { ++dropDowns; };
    const int y = drop.Height() / 2;
    for (const int x : {5, drop.Width() - 3}) {
        MoveTo(drop, {x, y});
        Button(drop, {x, y}, true);
        Button(drop, {x, y}, false);
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dropDowns, 1);
}

// Pixels of the renderer's tool-bar details, Blue scheme: a framed detail shows the tool-bar
// frame colour on all four sides; the plain button at rest is neither filled nor framed, so the
// bar's gradient shows through; a divider is two lines, the root pair's end colour then its start.
TEST_F(KvToolBarTest, NativeModePaintsTheToolBarDetails) {
    auto& normal = AddButton("1");
    auto& hot = AddButton("2");
    auto& checked = AddButton("3", tbsCheck);
    auto& disabled = AddButton("4");
    auto& divider = AddButton("", tbsDivider);
    auto& pressed = AddButton("5");
    checked.SetDown(true);
    disabled.SetEnabled(false);
    Headless.Pump();
    MoveTo(pressed, {5, 5});
    Button(pressed, {5, 5}, true);
    MoveTo(hot, {5, 5});
    // The mouse left the pressed button while held: it shows up; bring it back.
    MoveTo(pressed, {5, 5});
    ASSERT_TRUE(pressed.ShowsPressed());
    Button(pressed, {5, 5}, false);
    Button(pressed, {5, 5}, true);
    ASSERT_TRUE(pressed.ShowsPressed());

    const int h = normal.Height();
    // The bar's top row is the first band of the root gradient: its start colour.
    EXPECT_EQ(PixelAt(*Bar, {1, 0}), RootStart);
    for (TKvToolButton* b : {&checked, &disabled, &pressed}) {
        SCOPED_TRACE(b->Caption());
        const int w = b->Width();
        for (const TPoint p :
             {TPoint{0, h / 2}, TPoint{w - 1, h / 2}, TPoint{w / 2, 0}, TPoint{w / 2, h - 1}})
            EXPECT_EQ(PixelAt(*b, p), ToolBarFrame) << p.X << "," << p.Y;
    }
    // The plain button at rest: the bar's background on the same row.
    for (const int y : {0, h / 2, h - 1})
        EXPECT_EQ(PixelAt(normal, {0, y}), PixelAt(*Bar, {1, y + 2})) << y;
    // The divider's lines sit in its middle, 2 pixels in from top and bottom.
    EXPECT_EQ(PixelAt(divider, {3, h / 2}), RootEnd);
    EXPECT_EQ(PixelAt(divider, {4, h / 2}), RootStart);
    EXPECT_EQ(PixelAt(divider, {3, 2}), RootEnd);
    EXPECT_EQ(PixelAt(divider, {3, 1}), PixelAt(*Bar, {1, 3}));
    Button(pressed, {5, 5}, false);
    // Hot: the hot button under the mouse is framed.
    MoveTo(hot, {5, 5});
    EXPECT_EQ(PixelAt(hot, {0, h / 2}), ToolBarFrame);
}

// One bar through the three modes; the buttons follow the bar's mode, and the platform engine is
// asked for the tool-bar parts and states of the details.
TEST_F(KvToolBarTest, ThemeModeSwitchingRepaintsEveryPart) {
    std::vector<TRecordingStyles::TCall> calls;
    int parentBackgrounds = 0;
    TVisualStylesScope styles(std::make_unique<TRecordingStyles>(calls, parentBackgrounds));
    auto& plain = AddButton("1");
    auto& divider = AddButton("", tbsDivider);
    divider.SetEnabled(false);
    AddButton("7", tbsDropDown);
    Headless.Pump();
    MoveTo(plain, {5, 5});
    const int h = plain.Height();

    // Native: the renderer's frame on the hot button.
    EXPECT_EQ(PixelAt(plain, {0, h / 2}), ToolBarFrame);

    // Platform, transparent over the theme: the parent's background, then each detail by its
    // part and state (part 1 button: hot is state 2; part 5 separator: disabled is state 4;
    // part 3 split button and part 4 its drop-down part, normal is state 1).
    calls.clear();
    Bar->SetThemeMode(ttmPlatform);
    Headless.Pump();
    EXPECT_EQ(plain.GetEffectiveThemeMode(), ttmPlatform);
    EXPECT_GE(parentBackgrounds, 1);
    const auto asked = [&](int part, int state) {
        return std::count_if(calls.begin(), calls.end(), [&](const TRecordingStyles::TCall& c) {
            return c.Details.Element == teToolBar && c.Details.Part == part && c.Details.State == state;
        });
    };
    EXPECT_GE(asked(1, 2), 1) << "hot button";
    EXPECT_GE(asked(5, 4), 1) << "disabled divider";
    EXPECT_GE(asked(3, 1), 1) << "split button";
    EXPECT_GE(asked(4, 1), 1) << "its drop-down part";
    EXPECT_EQ(asked(0, 2), 0) << "no bar background of its own";

    // Not transparent over the platform theme: the bar paints the tool-bar root itself.
    calls.clear();
    const int before = parentBackgrounds;
    Bar->SetPlatformTransparent(false);
    Headless.Pump();
    EXPECT_EQ(parentBackgrounds, before);
    EXPECT_GE(asked(0, 2), 1) << "the bar's root detail";

    // None: the classic flat bar, button face colour; a hot button has a thin raised edge and a
    // divider is an etched line.
    Bar->SetThemeMode(ttmNone);
    Headless.Pump();
    const TColor face = ColorToRGB(clBtnFace);
    EXPECT_EQ(PixelAt(*Bar, {1, 0}), face);
    EXPECT_EQ(PixelAt(plain, {0, h / 2}), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelAt(plain, {plain.Width() - 1, h / 2}), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(divider, {3, h / 2}), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(divider, {4, h / 2}), ColorToRGB(clBtnHighlight));

    // Back to the renderer.
    Bar->SetThemeMode(ttmNative);
    Headless.Pump();
    EXPECT_EQ(PixelAt(plain, {0, h / 2}), ToolBarFrame);
    EXPECT_EQ(PixelAt(*Bar, {1, 0}), RootStart);
}

// A scheme change reaches the bar and its buttons: the frame takes the new scheme's colour.
TEST_F(KvToolBarTest, SchemeChangeRepaints) {
    auto& b = AddButton("1", tbsCheck);
    b.SetDown(true);
    Headless.Pump();
    EXPECT_EQ(PixelAt(b, {0, b.Height() / 2}), ToolBarFrame);
    NuvThemeServices().ActivateColorScheme("Metallic");
    Headless.Pump();
    EXPECT_EQ(PixelAt(b, {0, b.Height() / 2}), TColor(0x947C7C));
    EXPECT_EQ(PixelAt(*Bar, {1, 0}), TColor(0xFAF4F3));
    NuvThemeServices().ActivateColorScheme("Blue");
}

// A button hidden under the mouse is no longer hot: shown again away from the mouse it is drawn
// normal; hidden in the middle of a press, it does not click.
TEST_F(KvToolBarTest, HidingAButtonDropsItsHotAndPressedState) {
    AddButton("1");
    auto& b = AddButton("2");
    int clicks = 0;
    b.OnClick = [&](TObject*) { ++clicks; };
    Headless.Pump();
    MoveTo(b, {5, 5});
    ASSERT_EQ(b.State(), bsMouseOver);
    b.SetVisible(false);
    Away();
    b.SetVisible(true);
    Headless.Pump();
    EXPECT_EQ(b.State(), bsUp);

    MoveTo(b, {5, 5});
    Button(b, {5, 5}, true);
    ASSERT_EQ(b.State(), bsDown);
    b.SetVisible(false);
    b.SetVisible(true);
    Headless.Pump();
    EXPECT_EQ(b.State(), bsUp);
    EXPECT_FALSE(b.ShowsPressed());
    Button(b, {5, 5}, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.State(), bsUp);
}

} // namespace
