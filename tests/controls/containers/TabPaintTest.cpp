// The page control's painting: classic tabs in every side and style with their pixels worked out
// from the outline rules, the strip and the pane, the close and scroll buttons, themed tabs turned
// to their side, and the three theme modes on one control.

#include "controls/ControlsTestSupport.h"

#include "controls/buttons/NuvButtonFrame.h"
#include "controls/containers/NuvPageControl.h"
#include "controls/containers/NuvTabPaint.h"
#include "graphics/NuvFXCaption.h"
#include "graphics/NuvGraphUtils.h"
#include "platform/raster/ImageList.h"
#include "support/PixelPicture.h"
#include "themes/NuvThemes.h"

#include <memory>
#include <string>

namespace {

constexpr TColor StripBk = RGB(100, 120, 140); // TabBkColor
constexpr TColor Face = RGB(250, 240, 200);    // every page's Color
const TColor Light = clBtnHighlight, Dark = cl3DDkShadow, Shadow = clBtnShadow;

// Marks of the platform engine below: a detail's top row and its left column.
constexpr TColor TopMark = RGB(255, 0, 0);
constexpr TColor LeftMark = RGB(0, 255, 0);

// The colour the engine below fills a detail with.
TColor DetailColor(const TThemedElementDetails& d) {
    return RGB(d.Element * 9 & 0xFF, d.Part * 7 & 0xFF, 0x40 + (d.State * 40 & 0x7F));
}

// A platform engine whose pictures show how they are turned: each detail is filled in a colour of
// its own, then its left column and its top row are marked; the clip is honoured.
class TMarkingStyles final : public TNuvNoVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    bool DrawElement(HDC DC, const TThemedElementDetails& d, const TRect& R, const TRect* Clip) override {
        auto fill = [&](TRect r, TColor c) {
            if (Clip) r = TRect{std::max(r.Left, Clip->Left), std::max(r.Top, Clip->Top),
                                std::min(r.Right, Clip->Right), std::min(r.Bottom, Clip->Bottom)};
            if (!r.IsEmpty()) DC->FillRect(r, c);
        };
        fill(R, DetailColor(d));
        fill({R.Left, R.Top, R.Left + 1, R.Bottom}, LeftMark);
        fill({R.Left, R.Top, R.Right, R.Top + 1}, TopMark);
        return true;
    }
};

// The strip colour through the platform: the pane's colour, or clInfoBk when the process's theme
// services were created while the platform's styles were off (as in this test program).
TColor PlatformStrip(TColor pane) {
    return NuvThemeServices().ThemesEnabled(ttmPlatform) ? pane : clInfoBk;
}

struct TPixel {
    TPoint At;
    TColor Color;
};

class TabPaintTest : public ControlsTest {
protected:
    // 300 x 200 client, rows 20 high, tabs 50 wide, empty captions, tab 0 active.
    TNuvPageControl& Make(TForm& form, int pages, TTabPosition position = tpTop, TNuvTabStyle style = tsTabs,
                          TNuvThemeMode mode = ttmNone) {
        auto& pc = MakeComponent<TNuvPageControl>(form);
        pc.SetBounds(10, 10, 300, 200);
        pc.SetThemeMode(mode);
        pc.SetTabHeight(20);
        pc.SetTabWidth(50);
        pc.SetTabBkColor(StripBk);
        pc.SetOptions(pc.Options() & ~TNuvTabOptions(toShowFocusRect));
        pc.SetTabPosition(position);
        pc.SetTabStyle(style);
        pc.SetParent(&form);
        for (int i = 0; i < pages; ++i) {
            TNuvTabSheet* page = pc.AddPage();
            page->SetCaption("");
            page->SetColor(Face);
        }
        if (pages > 0) pc.SetTabIndex(0);
        Headless.Pump();
        return pc;
    }

    void ExpectPixels(const TControl& control, std::initializer_list<TPixel> pixels) {
        const TBitmap shot = Snapshot(control);
        for (const TPixel& p : pixels)
            EXPECT_EQ(shot.GetPixel(p.At.X, p.At.Y), ColorToRGB(p.Color)) << "at (" << p.At.X << ", " << p.At.Y << ")";
    }

    // The part Clip of what the services paint for the detail over a bitmap of R's size, against
    // the control's pixels there.
    template <class E>
    void ExpectDetail(const TControl& control, TNuvThemeMode mode, E detail, const TRect& R, const TRect& Clip,
                      TColor under) {
        TBitmap expected = MakeBitmap(R.Width(), R.Height(), under, pf32bit);
        NuvThemeServices().DrawElement(mode, expected.Canvas().Handle(), detail, TRect{0, 0, R.Width(), R.Height()},
                                       nullptr);
        const TBitmap shot = Snapshot(control);
        int wrong = 0;
        for (int y = Clip.Top; y < Clip.Bottom; ++y)
            for (int x = Clip.Left; x < Clip.Right; ++x)
                if (shot.GetPixel(x, y) != expected.GetPixel(x - R.Left, y - R.Top) && ++wrong <= 3)
                    ADD_FAILURE() << "at (" << x << ", " << y << ")";
        EXPECT_EQ(wrong, 0);
    }
};

} // namespace

// Top tabs: the strip is 22 deep, tab 0 lies at (2, 2)-(52, 22) and, selected, is drawn grown to
// (0, 0)-(54, 24) over the pane's top frame; tab 2 at (102, 2)-(152, 22) keeps its size and the
// pane's frame shows below it.
TEST_F(TabPaintTest, ClassicTopTabsSelectedAndNot) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 3);
    ExpectPixels(pc, {// selected: rounded top-left corner, the tab colour outside the diagonal
                      {{0, 0}, Face}, {{1, 0}, Face}, {{0, 1}, Face}, {{1, 1}, Light}, {{0, 2}, Light},
                      {{2, 0}, Light}, {{51, 0}, Light}, {{52, 0}, Face}, {{0, 23}, Light},
                      // its right end: dark outside, shadow inside, down to the pane
                      {{52, 1}, Dark}, {{53, 1}, Face}, {{53, 10}, Dark}, {{53, 23}, Dark},
                      {{52, 10}, Shadow}, {{52, 23}, Shadow},
                      // it covers the pane's frame
                      {{10, 22}, Face}, {{10, 23}, Face},
                      // not selected
                      {{102, 2}, Face}, {{103, 2}, Face}, {{103, 3}, Light}, {{104, 2}, Light},
                      {{149, 2}, Light}, {{150, 2}, Face}, {{102, 21}, Light}, {{150, 3}, Dark},
                      {{151, 3}, Face}, {{151, 4}, Dark}, {{151, 21}, Dark}, {{150, 4}, Shadow},
                      {{150, 21}, Shadow}, {{120, 1}, StripBk}, {{120, 0}, StripBk},
                      {{120, 22}, Light}, {{120, 23}, clBtnFace},
                      // the strip beyond the tabs, the pane's raised frame
                      {{200, 10}, StripBk}, {{200, 22}, Light}, {{0, 100}, Light}, {{1, 100}, clBtnFace},
                      {{299, 100}, Dark}, {{298, 100}, Shadow}, {{150, 199}, Dark}, {{150, 198}, Shadow}});
    form.reset();
}

// The selected tab of each other side, grown by 2 and drawn with that side's outline.
TEST_F(TabPaintTest, ClassicSelectedTabOnEverySide) {
    struct Case {
        TTabPosition Position;
        std::vector<TPixel> Pixels;
    } cases[] = {
        // (0, 176)-(54, 200)
        {tpBottom,
         {{{0, 180}, Light}, {{0, 196}, Light}, {{0, 197}, Light}, {{1, 198}, Light}, {{0, 198}, Face},
          {{0, 199}, Face}, {{2, 199}, Dark}, {{50, 199}, Dark}, {{51, 199}, Dark}, {{52, 198}, Dark},
          {{53, 197}, Dark}, {{53, 176}, Dark}, {{52, 199}, Face}, {{10, 198}, Shadow}, {{52, 190}, Shadow},
          {{52, 176}, Shadow}, {{10, 176}, Face}, {{120, 177}, Dark}}},
        // (0, 0)-(24, 54)
        {tpLeft,
         {{{23, 0}, Light}, {{3, 0}, Light}, {{2, 0}, Light}, {{1, 1}, Light}, {{0, 0}, Face}, {{0, 2}, Light},
          {{0, 51}, Light}, {{0, 52}, Face}, {{1, 52}, Dark}, {{1, 53}, Face}, {{2, 53}, Dark}, {{23, 53}, Dark},
          {{2, 52}, Shadow}, {{23, 52}, Shadow}, {{22, 30}, Face}, {{22, 120}, Light}}},
        // (276, 0)-(300, 54)
        {tpRight,
         {{{276, 0}, Light}, {{296, 0}, Light}, {{297, 0}, Light}, {{298, 1}, Light}, {{299, 0}, Face},
          {{299, 1}, Face}, {{299, 2}, Dark}, {{299, 50}, Dark}, {{299, 51}, Dark}, {{298, 52}, Dark},
          {{297, 53}, Dark}, {{276, 53}, Dark}, {{299, 53}, Face}, {{298, 2}, Shadow}, {{298, 51}, Shadow},
          {{297, 52}, Shadow}, {{276, 52}, Shadow}, {{277, 30}, Face}, {{277, 120}, Dark}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Position));
        auto form = MakeForm({0, 0, 400, 300});
        TNuvPageControl& pc = Make(*form, 3, c.Position);
        const TBitmap shot = Snapshot(pc);
        for (const TPixel& p : c.Pixels)
            EXPECT_EQ(shot.GetPixel(p.At.X, p.At.Y), ColorToRGB(p.Color)) << "at (" << p.At.X << ", " << p.At.Y << ")";
    }
}

// Square tabs are a raised frame on the three sides away from the pages; net tabs have no fill
// but a separator, and the selected one a plain outline on the strip's lighter colour.
TEST_F(TabPaintTest, ClassicSquareAndNetTabs) {
    {
        auto form = MakeForm({0, 0, 400, 300});
        TNuvPageControl& pc = Make(*form, 3, tpTop, tsSquareTabs);
        ExpectPixels(pc, {{{102, 2}, Light}, {{150, 2}, Light}, {{151, 2}, Dark}, {{102, 21}, Light},
                          {{151, 21}, Dark}, {{103, 3}, clBtnFace}, {{149, 3}, clBtnFace}, {{150, 3}, Shadow},
                          {{103, 21}, clBtnFace}, {{150, 21}, Shadow}, {{120, 10}, Face}});
    }
    {
        auto form = MakeForm({0, 0, 400, 300});
        TNuvPageControl& pc = Make(*form, 3, tpTop, tsNetTabs);
        pc.SetTabIndex(2);
        Headless.Pump();
        const TColor strip = OffsetColorChannels(StripBk, 20, 20, 20);
        const TColor netLight = OffsetColorChannels(clBtnHighlight, 20, 20, 20);
        // Tab 0 is not the last: its separator in column 52 from row 4 to 19; the selected tab 2
        // is (100, 0)-(154, 24).
        ExpectPixels(pc, {{{30, 10}, strip}, {{52, 3}, strip}, {{52, 4}, clBtnFace}, {{52, 19}, clBtnFace},
                          {{52, 20}, strip}, {{100, 23}, netLight}, {{100, 0}, netLight}, {{153, 0}, netLight},
                          {{153, 1}, Dark}, {{153, 22}, Dark}, {{153, 23}, Face}, {{120, 10}, Face},
                          {{200, 10}, strip}});
    }
}

// Buttons are raised classic button frames 4 pixels shorter than the row, 3 pixels apart; the
// selected one is pressed with the checkered face.
TEST_F(TabPaintTest, ClassicButtonTabs) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 3, tpTop, tsButtons);
    ASSERT_EQ(pc.TabRect(1), TRect(55, 2, 105, 22));
    auto frame = [&](TNuvButtonState state) {
        TBitmap b = MakeBitmap(50, 16, StripBk, pf32bit);
        b.Canvas().Brush().Color = Face;
        TRect r{0, 0, 50, 16};
        DrawClassicButtonFrame(b.Canvas(), false, clBtnFace, 0, state, ubsWin40, r);
        return b;
    };
    const TBitmap shot = Snapshot(pc);
    for (auto [left, state] : {std::pair{2, bsOptionSet}, std::pair{55, bsUp}}) {
        const TBitmap expected = frame(state);
        TBitmap actual(50, 16);
        actual.Canvas().CopyRect({0, 0, 50, 16}, shot, {left, 2, left + 50, 18});
        EXPECT_TRUE(SamePixels(actual, expected)) << left;
    }
    ExpectPixels(pc, {{{53, 10}, StripBk}, {{10, 19}, StripBk}});
}

// Flat buttons stand side by side, each but the last followed by an etched line down a
// rectangle one pixel wide inside its right side, one pixel short of its top and bottom: the
// sunken outer border's shadow there, and the raised inner border, one pixel further in, its
// highlight in the column after it.
TEST_F(TabPaintTest, ClassicFlatButtonSeparators) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 3, tpTop, tsFlatButtons);
    ASSERT_EQ(pc.TabRect(1), TRect(52, 2, 102, 22));
    ExpectPixels(pc, {{{51, 3}, Shadow},    {{51, 20}, Shadow},   {{52, 3}, Light},     {{52, 20}, Light},
                      {{101, 10}, Shadow},  {{102, 10}, Light},   {{51, 2}, StripBk},   {{52, 21}, StripBk},
                      {{50, 10}, StripBk},  {{53, 10}, StripBk},  {{151, 10}, StripBk}, {{152, 10}, StripBk}});
}

// The close button right of the tabs, and with more tabs than fit the scroll buttons before it:
// the platform's frame-control pictures, the left one inactive while tab 0 is the first shown.
TEST_F(TabPaintTest, ClassicCloseAndScrollButtons) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 7);
    const TBitmap shot = Snapshot(pc);
    auto expectGlyph = [&](int left, unsigned kind, unsigned state) {
        TBitmap expected = MakeBitmap(16, 16, StripBk, pf32bit);
        expected.Canvas().DrawFrameControl({0, 0, 16, 16}, kind, state);
        TBitmap actual(16, 16);
        actual.Canvas().CopyRect({0, 0, 16, 16}, shot, {left, 4, left + 16, 20});
        EXPECT_TRUE(SamePixels(actual, expected)) << left;
    };
    expectGlyph(250, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE);
    expectGlyph(266, DFC_SCROLL, DFCS_SCROLLRIGHT);
    expectGlyph(282, DFC_CAPTION, DFCS_CAPTIONCLOSE);
}

// Net buttons: the close glyph on the strip, black arrows of 7-5-3-1 pixels, a disabled arrow
// embossed; a hot button gets a soft frame in the strip's colour.
TEST_F(TabPaintTest, NetStyleButtons) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 7, tpTop, tsNetTabs);
    const TColor strip = OffsetColorChannels(StripBk, 20, 20, 20);
    // Right button (266, 4): the arrow's 4 x 7 box at (272, 8), pointing right.
    // Left button (250, 4), disabled: the box at (256, 8) pointing left, highlight one pixel down
    // and right, the shadow over it.
    ExpectPixels(pc, {{{272, 8}, clBlack}, {{272, 14}, clBlack}, {{273, 9}, clBlack}, {{273, 8}, strip},
                      {{274, 12}, clBlack}, {{275, 11}, clBlack}, {{275, 10}, strip}, {{276, 11}, strip},
                      {{271, 11}, strip},
                      {{256, 11}, Shadow}, {{256, 10}, strip}, {{257, 10}, Shadow}, {{257, 12}, Shadow},
                      {{258, 13}, Shadow}, {{259, 8}, Shadow}, {{259, 14}, Shadow}, {{259, 15}, strip},
                      {{260, 9}, Light}, {{260, 15}, Light}, {{260, 8}, strip}, {{258, 14}, strip}});
    // The glyph: the platform's flat close picture cut to 14 x 13, its background left out.
    TBitmap glyph = MakeBitmap(14, 13, clWhite);
    glyph.Canvas().DrawFrameControl({-1, -1, 15, 14}, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT);
    const TColor glyphBack = glyph.GetPixel(0, 12);
    const TBitmap shot = Snapshot(pc);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 14; ++x) {
            const TColor g = glyph.GetPixel(x, y);
            EXPECT_EQ(shot.GetPixel(284 + x, 6 + y), g == glyphBack ? ColorToRGB(strip) : g) << x << ", " << y;
        }

    pc.SetHotTrack(true);
    Headless.MouseMove(pc, TPoint{270, 10});
    Headless.Pump();
    const TNuv3DFrameColors soft = Get3DFrameColors(strip);
    ExpectPixels(pc, {{{266, 4}, soft.Light}, {{281, 10}, soft.Dark}, {{267, 5}, strip}});
}

// Without pages the whole client area is pane.
TEST_F(TabPaintTest, NoPagesIsAllPane) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 0);
    ExpectPixels(pc, {{{0, 0}, Light}, {{298, 0}, Light}, {{299, 0}, Dark}, {{0, 199}, Dark},
                      {{1, 1}, clBtnFace}, {{298, 198}, Shadow}, {{150, 10}, pc.Color()}});
}

// An owner-drawn control without a handler shows the strip where the tabs would be.
TEST_F(TabPaintTest, OwnerDrawWithoutHandlerShowsTheStrip) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 3);
    pc.SetOwnerDraw(true);
    Headless.Pump();
    ExpectPixels(pc, {{{2, 2}, StripBk}, {{30, 10}, StripBk}, {{51, 21}, StripBk}, {{120, 10}, StripBk},
                      {{120, 22}, Light}});
}

// Themed top tabs through the platform: the selected tab is the selected detail over
// (0, 0)-(54, 24) without its last row; the other tabs their normal detail; the strip takes the
// pane's colour, the pane its detail.
TEST_F(TabPaintTest, PlatformTopTabs) {
    TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 3, tpTop, tsTabs, ttmPlatform);
    const TColor pane = DetailColor(GetDetails(ttPane));
    ExpectDetail(pc, ttmPlatform, ttTopTabItemSelected, {0, 0, 54, 24}, {0, 0, 54, 23}, pane);
    ExpectDetail(pc, ttmPlatform, ttTopTabItemNormal, {102, 2, 152, 22}, {102, 2, 152, 22}, pane);
    ExpectPixels(pc, {{{10, 23}, pane}, {{200, 10}, PlatformStrip(pane)}, {{200, 22}, TopMark},
                      {{0, 100}, LeftMark}, {{200, 23}, pane}});
}

// The platform's pane colour is the middle of its painted pane detail; with the platform's
// styles off it is clInfoBk.
TEST_F(TabPaintTest, PlatformPaneColor) {
    {
        TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
        TNuvThemeServices services; // takes the engine's state when created
        EXPECT_EQ(services.PlatformPaneColor(), DetailColor(GetDetails(ttPane)));
    }
    TNuvThemeServices services;
    EXPECT_EQ(services.PlatformPaneColor(), clInfoBk);
}

// Themed tabs of the other sides are the top-tab detail turned so that its bottom faces the pages:
// its top row ends up on the far side, its left column at the bottom (left tabs), the right
// (bottom tabs keep it) or the top (right tabs).
TEST_F(TabPaintTest, PlatformTabsTurnedToTheirSide) {
    TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
    const TColor normal = DetailColor(GetDetails(ttTopTabItemNormal));
    struct Case {
        TTabPosition Position;
        std::vector<TPixel> Pixels;
    } cases[] = {
        // tab 2 at (102, 178)-(152, 198), one row higher: (102, 177)-(152, 198)
        {tpBottom,
         {{{102, 197}, TopMark}, {{130, 197}, TopMark}, {{102, 180}, LeftMark}, {{102, 177}, LeftMark},
          {{130, 180}, normal}, {{130, 177}, normal}, {{151, 190}, normal}}},
        // tab 2 at (2, 102)-(22, 152)
        {tpLeft,
         {{{2, 110}, TopMark}, {{2, 151}, TopMark}, {{2, 102}, TopMark}, {{10, 151}, LeftMark},
          {{21, 151}, LeftMark}, {{10, 110}, normal}, {{21, 102}, normal}}},
        // tab 2 at (278, 102)-(298, 152), two columns wider toward the pages: (276, 102)-(298, 152)
        {tpRight,
         {{{297, 110}, TopMark}, {{297, 102}, TopMark}, {{297, 151}, TopMark}, {{285, 102}, LeftMark},
          {{276, 102}, LeftMark}, {{285, 120}, normal}, {{276, 151}, normal}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Position));
        auto form = MakeForm({0, 0, 400, 300});
        TNuvPageControl& pc = Make(*form, 3, c.Position, tsTabs, ttmPlatform);
        const TBitmap shot = Snapshot(pc);
        for (const TPixel& p : c.Pixels)
            EXPECT_EQ(shot.GetPixel(p.At.X, p.At.Y), ColorToRGB(p.Color)) << "at (" << p.At.X << ", " << p.At.Y << ")";
    }
}

// Themed buttons: the small close button and the spin arrows, each in its state's detail.
TEST_F(TabPaintTest, PlatformCloseAndScrollButtons) {
    TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 7, tpTop, tsTabs, ttmPlatform);
    ExpectPixels(pc, {{{258, 12}, DetailColor(GetDetails(tsDownHorzDisabled))},
                      {{274, 12}, DetailColor(GetDetails(tsUpHorzNormal))},
                      {{290, 12}, DetailColor(GetDetails(twSmallCloseButtonNormal))},
                      {{282, 4}, TopMark}, {{282, 12}, LeftMark}});
}

// Only an opaque control fills its strip: one that shows its parent through (transparent, or
// themed over its parent's background) keeps what its erase left there, the themed pane or the
// control's colour; the classic look is opaque over its parent's background.
TEST_F(TabPaintTest, StripFilledOnlyWhenOpaque) {
    TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
    const TColor pane = DetailColor(GetDetails(ttPane));
    struct Case {
        TNuvThemeMode Mode;
        bool ParentBackground, Transparent;
        TColor Strip;
    } cases[] = {
        {ttmPlatform, true, false, pane},
        {ttmPlatform, false, false, PlatformStrip(pane)},
        {ttmNone, true, false, StripBk},
        {ttmNone, false, true, clBtnFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Mode) << c.ParentBackground << c.Transparent);
        auto form = MakeForm({0, 0, 400, 300});
        TNuvPageControl& pc = Make(*form, 3, tpTop, tsTabs, c.Mode);
        pc.SetParentBackground(c.ParentBackground);
        pc.SetTransparent(c.Transparent);
        Headless.Pump();
        ExpectPixels(pc, {{{200, 10}, c.Strip}});
    }
}

// One control switched through the three modes: the strip, the pane and the selected tab follow.
TEST_F(TabPaintTest, ThreeThemeModesOnOneControl) {
    TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 3);
    ExpectPixels(pc, {{{200, 10}, StripBk}, {{200, 22}, Light}, {{10, 22}, Face}, {{0, 10}, Light}});

    pc.SetThemeMode(ttmPlatform);
    Headless.Pump();
    const TColor pane = DetailColor(GetDetails(ttPane));
    ExpectPixels(pc, {{{200, 10}, PlatformStrip(pane)}, {{200, 22}, TopMark}, {{0, 0}, TopMark}, {{0, 10}, LeftMark},
                      {{10, 10}, DetailColor(GetDetails(ttTopTabItemSelected))}});

    pc.SetThemeMode(ttmNative);
    Headless.Pump();
    const TColor strip = NuvThemeServices().GetThemeColor(ttmNative, teTab, 1, 0, 3802);
    EXPECT_EQ(Snapshot(pc).GetPixel(200, 10), ColorToRGB(strip));
    // Tab 1, drawn before, lies under the selected tab's right end.
    ExpectDetail(pc, ttmNative, ttTopTabItemSelected, {0, 0, 54, 24}, {0, 0, 52, 22}, strip);
    ExpectDetail(pc, ttmNative, ttTopTabItemNormal, {102, 2, 152, 22}, {102, 2, 152, 22}, strip);
}

// Native mode with no renderer enabled is lowered to the platform's look, strip included.
TEST_F(TabPaintTest, NativeWithoutRendererLooksLikePlatform) {
    TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
    NuvThemeServices().CurrentRenderer()->SetEnabled(false);
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 3, tpTop, tsTabs, ttmNative);
    const TColor pane = DetailColor(GetDetails(ttPane));
    ExpectPixels(pc, {{{200, 10}, PlatformStrip(pane)}, {{10, 10}, DetailColor(GetDetails(ttTopTabItemSelected))}});
    form.reset();
    NuvThemeServices().CurrentRenderer()->SetEnabled(true);
}

// The hot tab's caption: HotColor classic and through the platform, the renderer's hot text
// colour in native mode.
TEST_F(TabPaintTest, HotCaptionColour) {
    for (TNuvThemeMode mode : {ttmNone, ttmPlatform, ttmNative}) {
        SCOPED_TRACE(int(mode));
        TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
        auto form = MakeForm({0, 0, 400, 300});
        TNuvPageControl& pc = Make(*form, 3, tpTop, tsTabs, mode);
        pc.SetHotColor(RGB(255, 0, 255));
        pc.SetHotTrack(true);
        pc.Pages(1)->SetCaption("WWW");
        pc.Pages(2)->SetCaption("WWW");
        Headless.MouseMove(pc, TPoint{70, 12});
        Headless.Pump();
        ASSERT_EQ(pc.HotTabIndex(), 1);
        TBitmap tab(46, 16);
        tab.Canvas().CopyRect({0, 0, 46, 16}, Snapshot(pc), {54, 4, 100, 20});
        const bool magenta = Colours(tab).contains(RGB(255, 0, 255));
        EXPECT_EQ(magenta, mode != ttmNative);
        // A theme that gives no text colour (the platform engine here) leaves the font's.
        TBitmap other(46, 16);
        other.Canvas().CopyRect({0, 0, 46, 16}, Snapshot(pc), {104, 4, 150, 20});
        if (mode != ttmNative) {
            EXPECT_TRUE(Colours(other).contains(ColorToRGB(pc.Font().Color())));
        }
        if (mode == ttmNative) {
            const TColor hotText =
                NuvThemeServices().GetThemeColor(ttmNative, GetDetails(ttTabItemHot), 3803);
            EXPECT_TRUE(Colours(tab).contains(ColorToRGB(hotText)));
        }
    }
}

// The sheet control's themed erase paints the pane over the client area grown by 4.
TEST_F(TabPaintTest, ThemedSheetErase) {
    TVisualStylesScope styles(std::make_unique<TMarkingStyles>());
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 1, tpTop, tsTabs, ttmPlatform);
    TBitmap b = MakeBitmap(300, 200, clWhite, pf32bit);
    ASSERT_TRUE(EraseThemedSheetBackground(pc, b.Canvas()));
    // The marks lie outside: every pixel is the pane's fill.
    EXPECT_EQ(Colours(b), std::set<TColor>{DetailColor(GetDetails(ttPane))});
    pc.SetThemeMode(ttmNone);
    TBitmap c = MakeBitmap(30, 20, clWhite, pf32bit);
    EXPECT_FALSE(EraseThemedSheetBackground(pc, c.Canvas()));
    EXPECT_EQ(Colours(c), std::set<TColor>{clWhite});
}

// Side captions are turned and placed at the tab's end: on left tabs they read upward and end at
// the bottom of the content, on right tabs they read downward from its top.
TEST_F(TabPaintTest, SideCaptionsTurned) {
    for (TTabPosition position : {tpLeft, tpRight}) {
        SCOPED_TRACE(int(position));
        auto form = MakeForm({0, 0, 400, 300});
        TNuvPageControl& pc = Make(*form, 3, position);
        pc.Pages(1)->SetCaption("WWW");
        Headless.Pump();
        // Tab 1 lies at (x, 52)-(x + 20, 102); its content (2 in from the outline) is 16 x 46
        // less 3 pixels at the caption's far end.
        const TRect tab = pc.TabRect(1);
        ASSERT_EQ(tab.Top, 52);
        TBitmap inside(16, 46);
        inside.Canvas().CopyRect({0, 0, 16, 46}, Snapshot(pc), {tab.Left + 2, 54, tab.Left + 18, 100});
        const TRect ink = InkBox(inside, Face);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GT(ink.Height(), ink.Width());
        if (position == tpLeft) {
            EXPECT_LE(ink.Bottom, 43);
            EXPECT_GE(ink.Bottom, 36);
        } else {
            EXPECT_GE(ink.Top, 3);
            EXPECT_LE(ink.Top, 10);
        }
    }
}

// Tab images: the image stands at the start of a top tab's content, at the bottom end of a left
// tab's and at the top end of a right tab's, 5 pixels in, and the tab is longer by the image's
// extent along it and a gap of 5 on each side of it. An image taller than wide therefore makes
// a side tab longer by its height, and the turned caption keeps clear of it.
TEST_F(TabPaintTest, TabImagesOnEverySide) {
    constexpr int IW = 12, IH = 20, Gap = 5, R = 28;
    constexpr TColor ImageBody = RGB(0, 0, 200), ImageMark = RGB(255, 0, 0);
    TCustomImageList images(IW, IH);
    TBitmap picture = MakeBitmap(IW, IH, ImageBody, pf32bit);
    picture.SetPixel(0, 0, ImageMark);
    picture.SetPixel(IW - 1, IH - 1, ImageMark);
    for (int i = 0; i < 3; ++i)
        images.Add(picture);
    const std::string caption = "Tab";
    for (TTabPosition position : {tpTop, tpLeft, tpRight}) {
        SCOPED_TRACE(int(position));
        const bool side = position != tpTop;
        auto form = MakeForm({0, 0, 400, 300});
        TNuvPageControl& pc = Make(*form, 3, position);
        pc.SetTabWidth(0);
        pc.SetMinTabWidth(0);
        pc.SetTabHeight(R);
        pc.SetImageList(&images);
        pc.Pages(1)->SetCaption(caption);
        Headless.Pump();

        // The measured length: the caption (turned on the sides; its height and one more), 8,
        // then the image's extent along the tab and a gap on each side of it.
        auto length = [&](const std::string& text) {
            TNuvFxCaption fx;
            fx.SetAngle(side ? 90 : 0);
            TRect m{0, 0, 0, 0};
            CalcText3DRect(text, &fx, DT_SINGLELINE | (side ? 0u : unsigned(DT_VCENTER)), 0, true, false,
                           pc.Font(), m);
            return (side ? m.Height() + 1 : m.Width()) + 8 + (side ? IH : IW) + 2 * Gap;
        };
        const int start = 2 + length(""), end = start + length(caption);
        const TRect tab = position == tpTop    ? TRect{start, 2, end, 2 + R}
                          : position == tpLeft ? TRect{2, start, 2 + R, end}
                                               : TRect{270, start, 270 + R, end};
        ASSERT_EQ(pc.TabRect(1), tab);

        // The content of tab 1 (not selected) is 2 in from its outline: the tab colour, the
        // image and the caption, nothing else.
        const TRect c0{tab.Left + 2, tab.Top + 2, tab.Right - 2, tab.Bottom - 2};
        TBitmap expected = MakeBitmap(c0.Width(), c0.Height(), Face, pf32bit);
        TCanvas& canvas = expected.Canvas();
        canvas.Font().Assign(pc.Font());
        if (!canvas.TextMetrics().TrueType) canvas.Font().SetName("Arial");
        TPoint image;
        TRect c = c0;
        TNuvFxCaption fx;
        unsigned format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
        switch (position) {
        case tpTop:
            image = {c0.Left + Gap, c0.Top + (c0.Height() - IH) / 2};
            c.Left += IW + 2 * Gap;
            break;
        case tpLeft:
            image = {c0.Left + (c0.Width() - IW) / 2, c0.Bottom - Gap - IH};
            c.Bottom -= IH + 2 * Gap;
            fx.SetAngle(90);
            break;
        default:
            image = {c0.Left + (c0.Width() - IW) / 2, c0.Top + Gap};
            c.Top += IH + 2 * Gap;
            fx.SetAngle(270);
            break;
        }
        if (side) {
            // The turned caption is measured, then stands centred across the tab at the end
            // of the content next to the image.
            TRect m{c.Left, c.Top, c.Right - 1, c.Bottom};
            CalcText3DRect(caption, &fx, format, 0, true, false, canvas.Font(), m);
            const int left = c.Left + (c.Width() - m.Width()) / 2;
            const int top = position == tpLeft ? c.Bottom - m.Height() : c.Top;
            c = TRect{left, top, left + m.Width(), top + m.Height()};
        }
        images.Draw(canvas, image.X - c0.Left, image.Y - c0.Top, 1);
        TNuvDrawTextStyles styles;
        styles.Include(dtEnabled);
        styles.Include(dt3DDisabled);
        styles.Include(dtClip);
        DrawText3D(canvas, caption, &fx, nullptr, styles, format,
                   TRect{c.Left - c0.Left, c.Top - c0.Top, c.Right - c0.Left, c.Bottom - c0.Top});
        // The tab colour and the image's two are not all: the caption is there.
        ASSERT_GT(Colours(expected).size(), 3u) << "the caption shows";

        TBitmap actual(c0.Width(), c0.Height());
        actual.Canvas().CopyRect({0, 0, c0.Width(), c0.Height()}, Snapshot(pc), c0);
        EXPECT_TRUE(SamePixels(actual, expected));
        ExpectPixels(pc, {{image, ImageMark},
                          {{image.X + 1, image.Y}, ImageBody},
                          {{image.X + IW - 1, image.Y + IH - 1}, ImageMark},
                          {{image.X + IW, image.Y + IH - 1}, Face},
                          {{image.X - 1, image.Y}, Face}});
    }
}

// Rows are deep enough for the image across them: its height on top tabs, its width on side
// tabs, whose images stand upright across the row.
TEST_F(TabPaintTest, RowsHoldTheImageAcross) {
    TCustomImageList images(40, 10);
    images.Add(MakeBitmap(40, 10, clRed, pf32bit));
    auto form = MakeForm({0, 0, 400, 300});
    TNuvPageControl& pc = Make(*form, 1);
    pc.SetTabHeight(0);
    pc.SetImageList(&images);
    TBitmap probe(1, 1);
    probe.Canvas().Font().Assign(pc.Font());
    const int text = probe.Canvas().TextHeight("Wq");
    ASSERT_LT(text, 40);
    EXPECT_EQ(pc.RowHeight(), std::max(text, 10) + 8);
    for (TTabPosition position : {tpLeft, tpRight}) {
        pc.SetTabPosition(position);
        EXPECT_EQ(pc.RowHeight(), 40 + 8) << int(position);
    }
}
