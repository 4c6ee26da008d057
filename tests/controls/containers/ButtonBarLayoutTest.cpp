// The button bar's layout and painting: where the section buttons and the item area go, the
// classic and themed backgrounds, the hot item, opening a section (with and without the soft
// opening on the virtual clock) and scrolling with its buttons.

#include "controls/containers/ButtonBarFixture.h"

#include "platform/raster/Raster.h"
#include "themes/NuvThemes.h"

namespace {

TColor Rgb(TColor c) {
    return ColorToRGB(c);
}

TEST_F(ButtonBarTest, SevenSectionsStackAroundTheOpenOne) {
    ASSERT_EQ(Bar->Bevel().BevelExtend(), 0);
    ASSERT_EQ(Bar->Open(), 0);
    Paint();
    EXPECT_EQ(Bar->Sections(0).DisplayRect(), (TRect{0, 0, W, 20}));
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(Bar->Sections(i).DisplayRect(), (TRect{0, 459 + 20 * (i - 1), W, 479 + 20 * (i - 1)})) << i;
    EXPECT_EQ(Bar->Sections(0).ClientRect(), (TRect{20, 21, W - 20, 458}));
    EXPECT_EQ(Bar->Sections(0).Items(2).DisplayRect(), (TRect{20, 141, W - 20, 201}));

    // The fill object's brush is the background; the classic buttons are button-face squares.
    const TColor back = Rgb(clAppWorkSpace);
    EXPECT_EQ(Px(5, 100), back);
    EXPECT_EQ(Px(75, 20), back); // the pixel row between the first button and the item area
    EXPECT_EQ(Px(75, 458), back);
    EXPECT_EQ(Px(3, 10), Rgb(clBtnFace));
    EXPECT_EQ(Px(3, 470), Rgb(clBtnFace));
}

TEST_F(ButtonBarTest, VerticalBarsPutTheButtonsSideBySide) {
    Bar->SetBounds(0, 0, 300, 100);
    Bar->SetOrientation(bbVertical);
    Bar->SetOpen(1);
    Paint();
    EXPECT_EQ(Bar->Sections(0).DisplayRect(), (TRect{0, 0, 20, 100}));
    EXPECT_EQ(Bar->Sections(1).DisplayRect(), (TRect{20, 0, 40, 100}));
    EXPECT_EQ(Bar->Sections(6).DisplayRect(), (TRect{280, 0, 300, 100}));
    EXPECT_EQ(Bar->Sections(2).DisplayRect(), (TRect{200, 0, 220, 100}));
    EXPECT_EQ(Bar->Sections(1).ClientRect(), (TRect{41, 20, 199, 80}));
}

TEST_F(ButtonBarTest, InvisibleSectionsTakeNoSlotAndAreSkippedWhenOpen) {
    Bar->Sections(1).SetVisible(false);
    Bar->Sections(0).SetVisible(false);
    Paint();
    EXPECT_EQ(Bar->Open(), 2);
    EXPECT_TRUE(Bar->Sections(0).DisplayRect().IsEmpty());
    EXPECT_EQ(Bar->Sections(2).DisplayRect(), (TRect{0, 0, W, 20}));
    EXPECT_EQ(Bar->Sections(3).DisplayRect(), (TRect{0, 499, W, 519}));
}

TEST_F(ButtonBarTest, ThemedBackgroundIsTheToolbarColour) {
    Bar->SetThemeMode(ttmNative);
    Paint();
    TNuvThemeServices& services = NuvThemeServices();
    TColor expected = services.GetThemeColor(ttmNative, TNuvThemeServices::GetDetails(teToolBar, 0), 3802);
    if (expected == clNone) expected = services.GetThemeSysColor(ttmNative, teToolBar, 15);
    if (expected == clNone) expected = Bar->Color();
    EXPECT_EQ(Px(5, 100), Rgb(expected));
}

// Themed, the section buttons are the renderer's push buttons and a hot item its toolbar button.
TEST_F(ButtonBarTest, ThemedButtonsAndHotItemsComeFromTheRenderer) {
    Bar->SetThemeMode(ttmNative);
    Headless.MouseMove(*Bar, TPoint{75, 489}); // section 2's button is hot
    const auto expected = [](auto detail, TSize size, TPoint at) {
        TBitmap b(size.cx, size.cy);
        b.Canvas().FillRect(b.BoundsRect(), clFuchsia);
        TRect clip = b.BoundsRect();
        NuvThemeServices().DrawElement(ttmNative, b.Canvas().Handle(), detail, b.BoundsRect(), &clip);
        return b.GetPixel(at.X, at.Y);
    };
    for (int y = 1; y < 19; y += 3) {
        EXPECT_EQ(Px(3, y), expected(tbPushButtonNormal, {W, 20}, {3, y})) << y;
        EXPECT_EQ(Px(3, 479 + y), expected(tbPushButtonHot, {W, 20}, {3, y})) << y;
    }
    Headless.MouseMove(*Bar, ItemCentre(1));
    const TRect t = Bar->Sections(0).Items(1).TextRect();
    ASSERT_FALSE(t.IsEmpty());
    for (int y = 1; y < t.Height() - 1; y += 2)
        EXPECT_EQ(Px(t.Left + 2, t.Top + y), expected(ttbButtonHot, {t.Width(), t.Height()}, {2, y})) << y;
}

TEST_F(ButtonBarTest, GlyphsStandWhereTheirImageSizeSays) {
    // Red glyphs whose bottom-left pixel (the transparent colour) is fuchsia.
    const auto glyph = [](int size) {
        TBitmap b(size, size);
        b.Canvas().FillRect(b.BoundsRect(), clRed);
        b.Canvas().SetPixel(0, size - 1, clFuchsia);
        return b;
    };
    Bar->Sections(0).Items(0).SetLargeGlyph(glyph(32));
    Bar->Sections(0).SetUseSmallImages(false);
    Paint();
    // Large: centred across the item (20..130), 7 pixels from its top.
    EXPECT_EQ(Bar->Sections(0).Items(0).GlyphRect(), (TRect{59, 28, 91, 60}));
    EXPECT_EQ(Px(60, 29), Rgb(clRed));
    EXPECT_EQ(Px(59, 59), Rgb(clAppWorkSpace)); // transparent corner

    Bar->Sections(0).Items(1).SetSmallGlyph(glyph(16));
    Bar->Sections(0).SetUseSmallImages(true);
    Paint();
    // Small items are 24 high: item 1 starts at 45; the glyph at (left + 1, top + 7), the caption
    // 2 pixels right of it and 11 below the top.
    const TNuvButtonBarItem& item = Bar->Sections(0).Items(1);
    EXPECT_EQ(item.DisplayRect(), (TRect{20, 45, W - 20, 69}));
    EXPECT_EQ(item.GlyphRect(), (TRect{21, 52, 37, 68}));
    EXPECT_EQ(item.TextRect().Left, 39);
    EXPECT_EQ(item.TextRect().Top, 56);
    EXPECT_EQ(Px(30, 60), Rgb(clRed));
}

TEST_F(ButtonBarTest, SingleSectionModeShowsOnlyTheFirstSectionsItems) {
    Bar->SetSoftScroll(false);
    Bar->SetOpen(2);
    Bar->SetSingleSectionMode(true);
    EXPECT_EQ(Bar->Open(), 0);
    Paint();
    EXPECT_EQ(Bar->Sections(0).ClientRect(), (TRect{20, 1, W - 20, 578}));
    EXPECT_TRUE(Bar->Sections(1).DisplayRect().IsEmpty());
    EXPECT_EQ(Px(3, 10), Rgb(clAppWorkSpace)); // no button
    Headless.Click(*Bar, TPoint{3, 570});
    EXPECT_EQ(Bar->Open(), 0);
}

TEST_F(ButtonBarTest, AVerticalItemOrientationTurnsTheCaption) {
    Paint();
    const TRect upright = Bar->Sections(0).Items(0).TextRect();
    EXPECT_GT(upright.Width(), upright.Height());
    Bar->Sections(0).SetItemOrientation(ioVertical);
    Paint();
    const TRect turned = Bar->Sections(0).Items(0).TextRect();
    EXPECT_GT(turned.Height(), turned.Width());
    // Centred in the item.
    const TRect item = Bar->Sections(0).Items(0).DisplayRect();
    EXPECT_LE(std::abs((turned.Left + turned.Right) - (item.Left + item.Right)), 1);
}

TEST_F(ButtonBarTest, HotItemIsFilledAndRaisedPressedItemLowered) {
    Headless.MouseMove(*Bar, ItemCentre(1));
    ASSERT_EQ(Bar->HighlightedItem(), 1);
    const TNuvButtonBarItem& item = Bar->Sections(0).Items(1);
    // No glyph: the highlight is the caption rectangle at the item's bottom, full width.
    const TRect t = item.TextRect();
    ASSERT_EQ(t.Bottom, item.DisplayRect().Bottom);
    ASSERT_EQ(t.Left, 20);
    ASSERT_EQ(t.Right, W - 20);
    EXPECT_EQ(Px(21, t.Top), Rgb(clWhite));
    EXPECT_EQ(Px(20, t.Top + 2), Rgb(clWhite));
    EXPECT_EQ(Px(21, t.Bottom - 1), Rgb(clBtnShadow));
    EXPECT_EQ(Px(W - 21, t.Top + 2), Rgb(clBtnShadow));
    EXPECT_EQ(Px(22, t.Top + 2), Rgb(clSilver));
    EXPECT_EQ(Px(22, t.Top - 2), Rgb(clAppWorkSpace)); // above the caption: not highlighted

    Headless.MouseDown(Bar->ClientToScreen(ItemCentre(1)));
    EXPECT_EQ(Bar->SelectedItem(), 1);
    EXPECT_EQ(Px(21, t.Top), Rgb(clBtnShadow));
    EXPECT_EQ(Px(21, t.Bottom - 1), Rgb(clWhite));
    Headless.MouseUp(Bar->ClientToScreen(ItemCentre(1)));

    // A bar whose fill is the shadow colour gets a black shadow.
    Bar->SetColor(clBtnShadow);
    Headless.MouseMove(*Bar, ItemCentre(2));
    const TRect t2 = Bar->Sections(0).Items(2).TextRect();
    EXPECT_EQ(Px(21, t2.Bottom - 1), Rgb(clBlack));
}

TEST_F(ButtonBarTest, OpenRaisesTheEventsAndIgnoresBadIndexes) {
    std::vector<std::string> events;
    Bar->OnBeforeSectionChange = [&](TObject*, int cur, int next, bool&) {
        events.push_back("before " + std::to_string(cur) + "," + std::to_string(next));
    };
    Bar->OnSectionChange = [&](TObject*, int cur, int next) {
        events.push_back("change " + std::to_string(cur) + "," + std::to_string(next));
    };
    Bar->OnSectionChanged = [&](TObject*, int cur, int old) {
        events.push_back("changed " + std::to_string(cur) + "," + std::to_string(old));
    };
    Bar->SetSoftScroll(false);
    Bar->SetOpen(3);
    EXPECT_EQ(events, (std::vector<std::string>{"before 0,3", "change 0,3", "changed 3,0"}));
    Paint();
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(Bar->Sections(i).DisplayRect().Top, 20 * i) << i;
    for (int i = 4; i < 7; ++i) EXPECT_EQ(Bar->Sections(i).DisplayRect().Top, 519 + 20 * (i - 4)) << i;
    EXPECT_EQ(Bar->Sections(3).ClientRect(), (TRect{20, 81, W - 20, 518}));

    events.clear();
    for (int bad : {-1, 7, 1000}) Bar->SetOpen(bad);
    Bar->SetOpen(3); // already open
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Bar->Open(), 3);

    Bar->Sections(5).SetEnabled(false);
    Bar->SetOpen(5);
    EXPECT_EQ(Bar->Open(), 3);
    Bar->OnBeforeSectionChange = [](TObject*, int, int, bool& allow) { allow = false; };
    Bar->SetOpen(1);
    EXPECT_EQ(Bar->Open(), 3);
    Bar->OnBeforeSectionChange = nullptr;
    EXPECT_EQ(Bar->NextSection(), 4);
    EXPECT_EQ(Bar->PrevSection(), 3);
}

TEST_F(ButtonBarTest, ClickingASectionButtonOpensIt) {
    Bar->SetSoftScroll(false);
    Headless.Click(*Bar, TPoint{75, 459 + 20 * 2 + 10});
    EXPECT_EQ(Bar->Open(), 3);
    Headless.Click(*Bar, TPoint{75, 10}); // the first button, at the top
    EXPECT_EQ(Bar->Open(), 0);
}

// Opening section 3 of seven: D = 60, the strip runs from 20 to the new item area's bottom 518,
// L = 498 - 60 = 438, step 438 div 300 + 1 = 2. A frame every 10 ms moves ten steps on; the first
// n + 60 rows of the new picture's strip show at the strip's end.
TEST_F(ButtonBarTest, SoftOpeningSlidesTheButtonsOnTheClock) {
    Paint();
    const TColor face = Rgb(clBtnFace), back = Rgb(clAppWorkSpace);
    ASSERT_EQ(Px(5, 447), back);
    Bar->SetOpen(3);
    Headless.Pump();
    ASSERT_TRUE(Bar->Animating());
    // n = 1: the rows 20..80 of the new picture (buttons 1 to 3) show at 457..517.
    EXPECT_EQ(Px(5, 447), back);
    EXPECT_EQ(Px(5, 467), face);
    Headless.AdvanceTime(10);
    Headless.Pump();
    // n = 21: rows 20..100 show at 437..517, button 1 at 437..457.
    EXPECT_EQ(Px(5, 447), face);
    EXPECT_EQ(Px(5, 432), back);
    Headless.AdvanceTime(10);
    Headless.Pump();
    // n = 41: button 1 at 417..437.
    EXPECT_EQ(Px(5, 427), face);
    EXPECT_EQ(Px(5, 412), back);
    Headless.AdvanceTime(300);
    Headless.Pump();
    EXPECT_FALSE(Bar->Animating());
    EXPECT_EQ(Px(5, 70), face); // button 3 in its place
    EXPECT_EQ(Px(5, 447), back);
    EXPECT_EQ(Px(5, 530), face); // button 4 stayed at the bottom
}

// 300 pixels high: the item area runs from 21 to 300 - 6 * 20 - 1 = 179, 158 pixels; seven items
// of 60 need 5 + 420 = 425, so the area scrolls up to 425 - 158 = 267.
class ButtonBarScrollTest : public ButtonBarTest {
protected:
    ButtonBarScrollTest() : ButtonBarTest(300) {}
    static constexpr TRect Up{W - 20, 25, W - 4, 41};
    static constexpr TRect Down{W - 20, 159, W - 4, 175};
    void Press(const TRect& button) { Headless.MouseDown(Bar->ClientToScreen({button.Left + 8, button.Top + 8})); }
    void Release(const TRect& button) { Headless.MouseUp(Bar->ClientToScreen({button.Left + 8, button.Top + 8})); }
};

TEST_F(ButtonBarScrollTest, TheDownButtonStepsAnItemAtATimeUpToTheEnd) {
    Paint();
    EXPECT_EQ(Bar->Sections(0).DnBtnRect(), Down);
    EXPECT_EQ(Bar->Sections(0).UpBtnRect(), Up);
    // The down arrow (not pressed): corners (L+7, B-6), (L+4, T+4), (L+10, T+4).
    EXPECT_EQ(Px(Down.Left + 7, Down.Top + 6), Rgb(clBlack));
    EXPECT_EQ(Px(Down.Left + 7, Down.Top + 8), Rgb(clBlack));
    EXPECT_EQ(Px(Down.Left + 7, Down.Top + 12), Rgb(clBtnFace));
    EXPECT_EQ(Px(Down.Left + 2, Down.Top + 8), Rgb(clBtnFace));
    // No up button at the start: its place shows the background over the first item.
    EXPECT_EQ(Px(Up.Left + 8, Up.Top + 8), Rgb(clAppWorkSpace));

    Press(Down);
    std::vector<int> positions;
    for (int i = 0; i < 6; ++i) {
        Headless.AdvanceTime(50);
        positions.push_back(Bar->Sections(0).ScrollPos());
    }
    Release(Down);
    EXPECT_EQ(positions, (std::vector<int>{60, 120, 180, 240, 267, 267}));
    Headless.Pump();
    EXPECT_EQ(Px(Down.Left + 7, Down.Top + 8), Rgb(clAppWorkSpace));
    EXPECT_EQ(Px(Up.Left + 7, Up.Top + 8), Rgb(clBlack));
    EXPECT_EQ(Bar->Sections(0).Items(0).DisplayRect().Top, 21 - 267);

    // A click shorter than the delay still steps once.
    Press(Up);
    Release(Up);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 207);
}

// A held scroll button steps while the pointer is on it and looks pressed (a lowered frame, the
// shadow colour on its left edge) only then; off it nothing steps, and back on it the first step
// waits the whole delay again. Released on it before that step, it still steps once.
TEST_F(ButtonBarScrollTest, AHeldScrollButtonPausesOffItAndCountsTheDelayAfreshOnReturn) {
    Paint();
    const TPoint on = Bar->ClientToScreen({Down.Left + 8, Down.Top + 8});
    const TPoint off = Bar->ClientToScreen({W / 2, 100});
    const auto looksPressed = [&] { return Px(Down.Left, Down.Top + 8) == Rgb(clBtnShadow); };
    struct TStep {
        const char* What;
        TPoint Move;      // where the pointer goes first
        unsigned Advance; // then this many milliseconds pass
        int ScrollPos;
        bool Pressed;
    };
    const TStep steps[] = {
        {"held on the button", on, 50, 60, true},        {"moved off", off, 200, 60, false},
        {"back on, before the delay", on, 49, 60, true}, {"the delay from the return", on, 1, 120, true},
        {"off and back on", off, 0, 120, false},         {"on again", on, 30, 120, true},
    };
    Press(Down);
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.What);
        Headless.MouseMove(step.Move);
        Headless.AdvanceTime(step.Advance);
        EXPECT_EQ(Bar->Sections(0).ScrollPos(), step.ScrollPos);
        EXPECT_EQ(looksPressed(), step.Pressed);
    }
    Release(Down);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 180) << "released before the first step of this return";
    EXPECT_FALSE(looksPressed());
}

TEST_F(ButtonBarScrollTest, AScrollStepOfTenStopsExactlyAtTheEnd) {
    Bar->SetScrollStep(10);
    Paint();
    Press(Down);
    for (int i = 0; i < 26; ++i) Headless.AdvanceTime(50);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 260);
    Headless.AdvanceTime(50);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 267);
    Headless.AdvanceTime(50);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 267);
    Release(Down);
}

TEST_F(ButtonBarScrollTest, KeysAndTheWheelScrollAndChangeSections) {
    Bar->SetSoftScroll(false);
    Bar->SetFocus();
    Paint();
    Headless.PressKey(VK_DOWN);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 60);
    Headless.Wheel(*Bar, -120);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 120);
    Headless.Wheel(*Bar, 120);
    Headless.PressKey(VK_UP);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 0);
    Headless.PressKey(VK_NEXT);
    EXPECT_EQ(Bar->Open(), 1);
    Headless.PressKey(VK_PRIOR);
    EXPECT_EQ(Bar->Open(), 0);
}

TEST_F(ButtonBarScrollTest, ScrollPosGoesBackToZeroWhenEverythingFits) {
    Bar->Sections(0).SetScrollPos(100);
    Bar->SetLargeItemHeight(10); // 5 + 70 fits into 158
    Paint();
    Headless.Pump();
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 0);
}

} // namespace

namespace {

// Scrolled to the end, fewer items or a taller bar leave the last item at the area's end rather
// than blank room after it.
TEST_F(ButtonBarScrollTest, TheScrollPositionStaysInRangeWhenItemsGoOrTheBarGrows) {
    Bar->Sections(0).SetScrollPos(267);
    Paint();
    Bar->Sections(0).DeleteItem(6);
    Bar->Sections(0).DeleteItem(5); // 5 + 300 against 158
    Paint();
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 147);
    EXPECT_EQ(Bar->Sections(0).Items(4).DisplayRect().Bottom, 179 - 5);
    Bar->SetHeight(400); // the area runs from 21 to 279: 258
    Paint();
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 47);
}

} // namespace

namespace {

// The soft opening slides over the picture of the old theme; a theme change ends it so nothing
// of the old theme stays on screen.
TEST_F(ButtonBarTest, AThemeChangeEndsTheSoftOpening) {
    Paint();
    Bar->SetOpen(3);
    Headless.Pump();
    ASSERT_TRUE(Bar->Animating());
    Bar->SetThemeMode(ttmNative);
    Headless.Pump();
    EXPECT_FALSE(Bar->Animating());
    const TColor during = Px(5, 10), background = Px(5, 300);
    Headless.AdvanceTime(300);
    Paint();
    EXPECT_EQ(during, Px(5, 10));
    EXPECT_EQ(background, Px(5, 300));
}

} // namespace

namespace {

// 150 pixels high: the item area runs from 21 to 29 only, too short for the scroll buttons;
// they must not cover the section buttons around it, in the picture or under the mouse.
class ButtonBarShortTest : public ButtonBarTest {
protected:
    ButtonBarShortTest() : ButtonBarTest(150) {}
};

TEST_F(ButtonBarShortTest, ScrollButtonsThatDoNotFitTheAreaNeitherShowNorTakeClicks) {
    Bar->SetSoftScroll(false);
    Bar->Sections(0).SetScrollPos(60);
    Paint();
    const TRect area = Bar->Sections(0).ClientRect();
    ASSERT_EQ(area, (TRect{20, 21, W - 20, 29}));
    // Section 1's button (30..50) where the up button would stand: its face, and a click opens it.
    EXPECT_EQ(Px(W - 12, 35), Rgb(clBtnFace));
    EXPECT_EQ(Px(W - 12, 15), Rgb(clBtnFace)); // section 0's button under the down button's place
    Headless.Click(*Bar, TPoint{W - 12, 35});
    EXPECT_EQ(Bar->Open(), 1);
}

} // namespace

namespace {

// Page Up and Page Down step over the sections that cannot be opened.
TEST_F(ButtonBarTest, NextAndPreviousSectionSkipHiddenAndDisabledSections) {
    Bar->SetSoftScroll(false);
    Bar->Sections(2).SetVisible(false);
    Bar->Sections(4).SetEnabled(false);
    std::vector<int> opened;
    Bar->OnSectionChange = [&](TObject*, int, int next) { opened.push_back(next); };
    EXPECT_EQ(Bar->NextSection(), 1);
    EXPECT_EQ(Bar->NextSection(), 3);
    EXPECT_EQ(Bar->NextSection(), 5);
    EXPECT_EQ(Bar->PrevSection(), 3);
    Paint();
    EXPECT_EQ(Bar->PrevSection(), 1);
    EXPECT_EQ(opened, (std::vector<int>{1, 3, 5, 3, 1}));
    Bar->Sections(0).SetVisible(false);
    EXPECT_EQ(Bar->PrevSection(), 1); // nothing before it to open
}

} // namespace

namespace {

// With no section to show there is no item area, and nothing to scroll.
TEST_F(ButtonBarScrollTest, NothingScrollsWhileNoSectionShows) {
    Bar->SetFocus();
    for (int i = 0; i < Bar->SectionCount(); ++i) Bar->Sections(i).SetVisible(false);
    Paint();
    Headless.PressKey(VK_DOWN);
    Headless.Wheel(*Bar, -120);
    EXPECT_EQ(Bar->Sections(0).ScrollPos(), 0);
    Bar->Sections(0).SetVisible(true);
    Paint();
    EXPECT_EQ(Bar->Sections(0).Items(0).DisplayRect().Top, 21);
}

} // namespace
