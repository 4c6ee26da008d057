// The scroll bar: its arithmetic, layout, keys, wheel, track and arrow repeats on the virtual
// clock, thumb dragging, the scroll codes it reports, its pixels unthemed and themed, and
// scripted use.

#include "controls/ControlsTestSupport.h"

#include "controls/base/NuvPublishedProps.h"
#include "controls/lists/NuvScrollBar.h"
#include "controls/lists/NuvScrollBarObject.h"
#include "platform/script/ScriptRunner.h"
#include "support/PixelPicture.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <climits>
#include <string>
#include <vector>

namespace {

struct TScrollRecord {
    TScrollCode Code;
    int Pos;
    bool operator==(const TScrollRecord&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TScrollRecord& r) {
    return os << NuvScrollCodeInfo().Name(r.Code) << "@" << r.Pos;
}

class ScrollBarTest : public ControlsTest {
protected:
    // A bar on the form at Bounds, in Mode, recording what it reports.
    TNuvScrollBar& MakeBar(TForm& form, TRect bounds, TNuvThemeMode mode = ttmNone,
                           TNuvScrollBarKind kind = skHorizontal) {
        auto& bar = MakeComponent<TNuvScrollBar>(form);
        bar.SetName("Bar");
        bar.SetThemeMode(mode);
        bar.SetKind(kind);
        bar.SetBoundsRect(bounds);
        bar.SetParent(&form);
        bar.OnScroll = [this](TObject*, TScrollCode code, int& pos) { Log.push_back({code, pos}); };
        Headless.Pump();
        return bar;
    }

    std::vector<TScrollRecord> Log;
};

using Codes = std::vector<TScrollRecord>;

// ---- arithmetic ------------------------------------------------------------------------------

// The worked examples decide the reading of the divisions: exact, rounded once at the end (an
// integer division would give ratio 0 and step 0 in every one of them).
TEST(ScrollMathTest, ThumbLengthsAndOffsetsFollowTheWorkedExamples) {
    struct TLength {
        int Track, Extent, Range, Expected;
    };
    const TLength lengths[] = {
        {131, 161, 100, 81},   // Round(131 * 161 / 261) = Round(80.81)
        {131, 161, 10000, 16}, // Round(2.08) = 2, raised to 16
        {12, 40, 100, 12},     // a track shorter than 16 gets a thumb as long as the track
        {131, 0, 100, 131},    // no extent: ratio 1
        {131, 161, 0, 131},    // no range: the whole track
    };
    for (const TLength& c : lengths)
        EXPECT_EQ(NuvScrollMath::AutoThumbLength(c.Track, c.Extent, c.Range), c.Expected)
            << c.Track << " " << c.Extent << " " << c.Range;

    struct TOffset {
        int Span, Thumb, Min, Max, Position, Expected;
    };
    const TOffset offsets[] = {
        {159, 16, 0, 100, 50, 72},   // Round(50 * 143 / 100) = Round(71.5), the even 72
        {159, 16, 0, 100, 100, 143}, // the end of the track
        {159, 16, 0, 100, 0, 0},     {159, 16, 0, 286, 1, 0}, // Round(0.5) = 0, even
        {159, 16, 0, 286, 3, 2},                              // Round(1.5) = 2, even
        {159, 16, 50, 50, 50, 0},                             // Max = Min: at the start
        {16, 16, 0, 100, 60, 0},     // no room: n is 1 but the thumb cannot leave the start
        {159, 16, -100, 100, 0, 72}, // from Min, not from 0
        {10, 16, 0, 100, 100, 0},    // a thumb longer than its track stays at the start
    };
    for (const TOffset& c : offsets)
        EXPECT_EQ(NuvScrollMath::ThumbOffset(c.Span, c.Thumb, c.Min, c.Max, c.Position), c.Expected)
            << c.Span << " " << c.Thumb << " " << c.Min << ".." << c.Max << " @" << c.Position;

    EXPECT_EQ(NuvScrollMath::RoundDiv(-3, 2), -2);
    EXPECT_EQ(NuvScrollMath::RoundDiv(-5, 2), -2);
    EXPECT_EQ(NuvScrollMath::RoundDiv(7, -2), -4);
}

// ---- defaults, setters and layout ------------------------------------------------------------

TEST_F(ScrollBarTest, DefaultsAndClampedSetters) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& bar = MakeComponent<TNuvScrollBar>(*form);
    EXPECT_EQ(bar.Kind(), skHorizontal);
    EXPECT_EQ(bar.Height(), 16);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 10);
    EXPECT_EQ(bar.ThumbLength(), 16);
    EXPECT_EQ(bar.ButtonWidth(), 16);
    EXPECT_EQ(bar.ThumbMode(), tmFixed);
    EXPECT_EQ(bar.BarWidth(), 0);
    EXPECT_EQ(bar.ThemeMode(), ttmPlatform);
    EXPECT_TRUE(bar.TabStop());
    EXPECT_EQ(bar.Bevel().Mode(), bmStandard);
    EXPECT_EQ(bar.Bevel().StandardStyle(), lsSingleLowered);
    EXPECT_EQ(bar.ThumbBevel().StyleOuter(), bvRaised);

    bar.SetPosition(500);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetMin(200);
    EXPECT_EQ(bar.Min(), 100) << "a minimum above the maximum becomes the maximum";
    EXPECT_EQ(bar.Position(), 100);
    bar.SetMin(0);
    bar.SetMax(-5);
    EXPECT_EQ(bar.Max(), 0) << "a maximum below the minimum becomes the minimum";
    EXPECT_EQ(bar.Position(), 0);
    bar.SetMax(100);
    bar.SetPosition(-7);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetThumbMode(tmAuto);
    bar.SetThumbLength(40);
    EXPECT_NE(bar.ThumbLength(), 40) << "tmAuto ignores a set length";
    EXPECT_TRUE(Log.empty()) << "programmatic changes raise no OnScroll";

    bar.SetBarWidth(20);
    EXPECT_EQ(bar.Height(), 20);
    bar.SetBarWidth(0);
    EXPECT_EQ(bar.Height(), GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(ScrollBarTest, ThumbAndArrowsFollowTheLayoutRules) {
    struct TCase {
        const char* Name;
        TNuvScrollBarKind Kind;
        TRect Bounds;
        TNuvThumbMode Mode;
        int Max, Position;
        int Track;
        TRect Dec, Inc, Thumb;
    };
    const TCase cases[] = {
        // Paint rect (1, 1, 192, 15): width 191, track 159, n = 143, offset 72.
        {"horizontal 193, position 50",
         skHorizontal,
         {0, 0, 193, 16},
         tmFixed,
         100,
         50,
         159,
         {1, 1, 17, 16},
         {176, 1, 192, 16},
         {89, 1, 105, 15}},
        // Paint height 161: track 131; thumb Round(131 * 161 / 261) = 81; n = 50, offset 0.
        {"vertical auto, range 100",
         skVertical,
         {0, 0, 16, 163},
         tmAuto,
         100,
         0,
         131,
         {1, 1, 15, 16},
         {1, 147, 15, 162},
         {1, 16, 15, 97}},
        // Thumb 16; n = 115; offset at 10000 = 115: top 1 + 15 + 115 = 131.
        {"vertical auto, range 10000",
         skVertical,
         {0, 0, 16, 163},
         tmAuto,
         10000,
         10000,
         131,
         {1, 1, 15, 16},
         {1, 147, 15, 162},
         {1, 131, 15, 147}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 300, 200});
        TNuvScrollBar& bar = MakeBar(*form, c.Bounds, ttmNone, c.Kind);
        bar.SetThumbMode(c.Mode);
        bar.SetMax(c.Max);
        bar.SetPosition(c.Position);
        Headless.Pump();
        EXPECT_EQ(bar.PaintRect(), c.Bounds.Inflated(-1, -1));
        EXPECT_EQ(bar.TrackLength(), c.Track);
        EXPECT_EQ(bar.DecButton().BoundsRect(), c.Dec);
        EXPECT_EQ(bar.IncButton().BoundsRect(), c.Inc);
        EXPECT_EQ(bar.Thumb().BoundsRect(), c.Thumb);
    }
}

// ---- keyboard and wheel ----------------------------------------------------------------------

TEST_F(ScrollBarTest, KeysStepFromAPositionAndReportTheirCodes) {
    struct TCase {
        int Key;
        int From;
        int To;
        Codes Reported;
    };
    const TCase cases[] = {
        {VK_RIGHT, 50, 51, {{scEndScroll, 51}, {scLineDown, 51}}},
        {VK_DOWN, 50, 51, {{scEndScroll, 51}, {scLineDown, 51}}},
        {VK_LEFT, 50, 49, {{scEndScroll, 49}, {scLineUp, 49}}},
        {VK_UP, 50, 49, {{scEndScroll, 49}, {scLineUp, 49}}},
        {VK_NEXT, 50, 60, {{scPageDown, 60}}},
        {VK_PRIOR, 50, 40, {{scPageUp, 40}}},
        {VK_PRIOR, 5, 0, {{scPageUp, 0}, {scEndScroll, 0}, {scTop, 0}}},
        {VK_NEXT, 95, 100, {{scPageDown, 100}, {scEndScroll, 100}, {scBottom, 100}}},
        {VK_RIGHT, 99, 100, {{scEndScroll, 100}, {scLineDown, 100}, {scEndScroll, 100}, {scBottom, 100}}},
        // At the limit: no step, but the limit is reported.
        {VK_LEFT, 0, 0, {{scEndScroll, 0}, {scTop, 0}}},
        {VK_RIGHT, 100, 100, {{scEndScroll, 100}, {scBottom, 100}}},
        // Home and End are not handled.
        {VK_HOME, 50, 50, {}},
        {VK_END, 50, 50, {}},
    };
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 203, 26});
    bar.SetFocus();
    Headless.Pump();
    ASSERT_TRUE(bar.Focused());
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " from " << c.From);
        bar.SetPosition(c.From);
        Log.clear();
        Headless.PressKey(c.Key);
        EXPECT_EQ(bar.Position(), c.To);
        EXPECT_EQ(Log, c.Reported);
    }
}

TEST_F(ScrollBarTest, WheelStepsOneLinePerNotchAndAHandlerCanTakeIt) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 203, 26});
    bar.SetPosition(50);
    Headless.Wheel(TPoint{100, 18}, -2 * WHEEL_DELTA);
    EXPECT_EQ(bar.Position(), 52);
    Headless.Wheel(TPoint{100, 18}, WHEEL_DELTA);
    EXPECT_EQ(bar.Position(), 51);
    // Over the thumb the bar turns too.
    Headless.Wheel(bar.Thumb(), WHEEL_DELTA);
    EXPECT_EQ(bar.Position(), 50);
    bar.OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; };
    Headless.Wheel(TPoint{100, 18}, WHEEL_DELTA);
    EXPECT_EQ(bar.Position(), 50);
}

// ---- arrows and the track --------------------------------------------------------------------

TEST_F(ScrollBarTest, ArrowHeldRepeatsAfter300ThenEvery100) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 203, 26});
    const TPoint inc = Headless.ScreenPoint(bar.IncButton());
    Headless.MouseMove(inc);
    Headless.MouseDown(inc);
    struct TStep {
        unsigned Advance;
        int Position;
    };
    const TStep steps[] = {{0, 1}, {299, 1}, {1, 2}, {99, 2}, {1, 3}, {100, 4}, {200, 6}};
    for (const TStep& s : steps) {
        Headless.AdvanceTime(s.Advance);
        EXPECT_EQ(bar.Position(), s.Position) << "after " << s.Advance;
    }
    EXPECT_TRUE(bar.Focused()) << "an arrow press focuses the bar";
    Headless.MouseUp(inc);
    Headless.AdvanceTime(500);
    EXPECT_EQ(bar.Position(), 6);
    EXPECT_EQ(Log.size(), 12u) << "scEndScroll before each of the six scLineDown";
    for (std::size_t i = 0; i + 1 < Log.size(); i += 2) {
        EXPECT_EQ(Log[i].Code, scEndScroll);
        EXPECT_EQ(Log[i + 1].Code, scLineDown);
    }
}

// At the limit an arrow press steps nothing, but the press and the release each report the
// limit; the arrows light up under the pointer and go back to normal when it leaves the bar.
TEST_F(ScrollBarTest, ArrowsAtTheLimitReportItAndFollowThePointer) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 203, 26});
    int downs = 0, ups = 0;
    bar.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int) {
        ++downs;
        EXPECT_EQ(x, 1 + 8) << "the button's centre in the bar's coordinates";
    };
    bar.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    Headless.MouseMove(bar.DecButton());
    EXPECT_EQ(bar.DecButton().PartState(sbLeft), bpsHot);
    Headless.Click(bar.DecButton());
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(Log, (Codes{{scEndScroll, 0}, {scTop, 0}, {scEndScroll, 0}, {scTop, 0}}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    Headless.MouseMove({250, 150});
    EXPECT_EQ(bar.DecButton().PartState(sbLeft), bpsNormal);
}

TEST_F(ScrollBarTest, TrackHeldPagesEvery100UntilTheThumbCoversThePointer) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    // Thumb at 17..33; positions 10 and 20 put it at 31..47 and 46..62 (offset Round(p * 1.43)).
    const TPoint press{60, 8};
    Headless.MouseMove(bar, press);
    Headless.MouseDown(Headless.ScreenPoint(bar, press));
    struct TStep {
        unsigned Advance;
        int Position;
    };
    const TStep steps[] = {{0, 10}, {99, 10}, {1, 20}, {100, 20}, {300, 20}};
    for (const TStep& s : steps) {
        Headless.AdvanceTime(s.Advance);
        EXPECT_EQ(bar.Position(), s.Position);
    }
    EXPECT_FALSE(bar.Repeating()) << "the thumb (46..62) covers the pointer";
    Headless.MouseUp(Headless.ScreenPoint(bar, press));
    EXPECT_EQ(Log, (Codes{{scEndScroll, 10}, {scPageDown, 10}, {scEndScroll, 20}, {scPageDown, 20}}));
}

// A page larger than the thumb's width carries it past the pointer; the repeat must not page back
// towards the pointer from the other side and swing the thumb around it.
TEST_F(ScrollBarTest, TrackRepeatKeepsItsDirectionAndStopsAtThePointer) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    bar.SetLargeChange(60);
    const TPoint press{100, 8};
    Headless.MouseMove(bar, press);
    Headless.MouseDown(Headless.ScreenPoint(bar, press));
    EXPECT_EQ(bar.Position(), 60);
    EXPECT_EQ(bar.Thumb().Left(), 103) << "1 + 16 + Round(60 * 1.43): past the pointer";
    Headless.AdvanceTime(1000);
    EXPECT_EQ(bar.Position(), 60);
    Headless.MouseUp(Headless.ScreenPoint(bar, press));
    EXPECT_EQ(Log, (Codes{{scEndScroll, 60}, {scPageDown, 60}}));
}

TEST_F(ScrollBarTest, TrackRepeatOnTheSharedTimerPool) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    bar.SetUseGlobalTimer(true);
    const TPoint press{60, 8};
    Headless.MouseMove(bar, press);
    Headless.MouseDown(Headless.ScreenPoint(bar, press));
    Headless.AdvanceTime(100);
    EXPECT_EQ(bar.Position(), 20);
    Headless.MouseUp(Headless.ScreenPoint(bar, press));
    EXPECT_EQ(NuvApplication().GlobalTimer().Count(), 0) << "the pool timer is removed on release";
}

// ---- thumb drag ------------------------------------------------------------------------------

TEST_F(ScrollBarTest, ThumbDragFollowsThePointerAndReportsTrackThenPosition) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    // 143 pixels of travel for 100 positions: 43 pixels is Round(30.07) = 30.
    const TPoint start = Headless.ScreenPoint(bar, TPoint{25, 8});
    Headless.MouseMove(start);
    Headless.MouseDown(start);
    Headless.MouseMove({start.X + 43, start.Y});
    EXPECT_EQ(bar.Position(), 30);
    EXPECT_EQ(bar.Thumb().Left(), 17 + 43);
    EXPECT_EQ(bar.Delta(), 30);
    Headless.MouseMove({start.X - 100, start.Y});
    EXPECT_EQ(bar.Position(), 0);
    Headless.MouseUp({start.X - 100, start.Y});
    EXPECT_EQ(
        Log,
        (Codes{
            {scTrack, 30}, {scTrack, 0}, {scEndScroll, 0}, {scTop, 0}, {scEndScroll, 0}, {scPosition, 0}}));
    EXPECT_FALSE(bar.MoveThumb());
}

// Vertically the track is the inside less both arrows plus 2: 161 - 32 + 2 = 131, so a 16-pixel
// thumb has 115 pixels of travel; 46 pixels down are Round(40.0) = 40 positions.
TEST_F(ScrollBarTest, VerticalThumbDragUsesTheVerticalTrack) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 16, 163}, ttmNone, skVertical);
    EXPECT_EQ(bar.Thumb().BoundsRect(), TRect(1, 16, 15, 32));
    const TPoint start = Headless.ScreenPoint(bar, TPoint{8, 20});
    Headless.MouseMove(start);
    Headless.MouseDown(start);
    Headless.MouseMove({start.X + 30, start.Y + 46});
    EXPECT_EQ(bar.Position(), 40) << "only the vertical distance counts";
    EXPECT_EQ(bar.Thumb().Top(), 16 + 46);
    Headless.MouseUp({start.X + 30, start.Y + 46});
}

// Unthemed, the grip bitmap is the thumb's colour with five grey lines two pixels apart inside a
// two-pixel margin, across the bar's axis, shown centred on the thumb.
TEST_F(ScrollBarTest, GripBitmapDrawsFiveLinesAcrossTheAxis) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 16, 163}, ttmNone, skVertical);
    bar.SetThumbColor(clYellow);
    bar.Thumb().CreateGripBmp(true);
    Headless.Pump();
    const TNuvScrollBarThumb& thumb = bar.Thumb();
    ASSERT_EQ(thumb.Width(), 14);
    ASSERT_EQ(thumb.Height(), 16);
    for (int y = 2; y < 14; ++y) {
        const TColor expected = (y >= 3 && y <= 11 && y % 2 == 1) ? clGray : clYellow;
        EXPECT_EQ(PixelAt(thumb, {6, y}), expected) << "row " << y;
    }
    EXPECT_EQ(PixelAt(thumb, {2, 3}), clGray) << "the line starts at the margin";
    EXPECT_EQ(PixelAt(thumb, {11, 3}), clGray);
    EXPECT_EQ(PixelAt(thumb, {12, 3}), clYellow) << "and ends before the right margin";
}

// With 10 positions over 143 pixels one pixel is 0.07 of a position: rounding each move on its
// own would leave a slow drag where it began however far it went.
TEST_F(ScrollBarTest, SlowDragScrollsAsFarAsOneQuickMove) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    bar.SetMax(10);
    const TPoint start = Headless.ScreenPoint(bar, TPoint{25, 8});
    Headless.MouseMove(start);
    Headless.MouseDown(start);
    for (int i = 1; i <= 72; ++i)
        Headless.MouseMove({start.X + i, start.Y});
    EXPECT_EQ(bar.Position(), 5) << "Round(72 * 10 / 143) = Round(5.03)";
    Headless.MouseUp({start.X + 72, start.Y});
}

TEST_F(ScrollBarTest, DragIsOffWithoutAllowMousePosOrRange) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    bar.SetAllowMousePos(false);
    const TPoint start = Headless.ScreenPoint(bar, TPoint{25, 8});
    Headless.MouseMove(start);
    Headless.MouseDown(start);
    Headless.MouseMove({start.X + 50, start.Y});
    Headless.MouseUp({start.X + 50, start.Y});
    EXPECT_EQ(bar.Position(), 0);

    bar.SetAllowMousePos(true);
    bar.SetMax(0);
    Headless.MouseMove(start);
    Headless.MouseDown(start);
    Headless.MouseMove({start.X + 50, start.Y});
    Headless.MouseUp({start.X + 50, start.Y});
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.Thumb().Left(), 17) << "Max = Min: the thumb at the start";
}

TEST_F(ScrollBarTest, AHandlerMayMoveThePositionWithinTheRange) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    bar.OnScroll = [](TObject*, TScrollCode code, int& pos) {
        if (code == scLineDown) pos = 1000;
    };
    bar.SetFocus();
    Headless.PressKey(VK_RIGHT);
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(bar.Thumb().Left(), 1 + 16 + 143);
}

// ---- pixels ----------------------------------------------------------------------------------

// A 100 x 16 bar at position 0, unthemed. The frame is a single lowered line (shadow on the top
// and left, highlight on the right and bottom, which own the corners where they meet). The
// arrows are raised buttons 16 wide and 15 high (one more than the inside, over the frame's
// bottom line) with a 4-column black triangle; the thumb is a raised 16 x 14 panel; the track
// between shows the pattern: white where x + y is even, clBtnFace where odd.
TEST_F(ScrollBarTest, UnthemedPixelsOfFrameArrowsThumbAndTrack) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26});
    const TColor face = ColorToRGB(clBtnFace), white = clWhite, black = clBlack;
    const TColor shadow = ColorToRGB(clBtnShadow), hilite = ColorToRGB(clBtnHighlight);
    const TColor light = ColorToRGB(cl3DLight), dark = ColorToRGB(cl3DDkShadow);
    struct TProbe {
        TPoint P;
        TColor Expected;
        const char* What;
    };
    const TProbe probes[] = {
        {{0, 0}, shadow, "frame top-left"},
        {{50, 0}, shadow, "frame top"},
        {{0, 8}, shadow, "frame left"},
        {{99, 0}, hilite, "frame top-right corner belongs to the right side"},
        {{99, 8}, hilite, "frame right"},
        {{50, 15}, hilite, "frame bottom"},
        {{0, 15}, hilite, "frame bottom-left corner belongs to the bottom"},
        {{1, 1}, light, "button outer top-left"},
        {{16, 1}, dark, "button outer right"},
        {{5, 15}, dark, "button outer bottom, over the frame's bottom line"},
        {{2, 2}, hilite, "button inner top-left"},
        {{15, 5}, shadow, "button inner right"},
        {{5, 14}, shadow, "button inner bottom"},
        {{4, 4}, face, "button face"},
        {{7, 8}, black, "left arrow tip"},
        {{7, 7}, face, "beside the tip"},
        {{10, 5}, black, "left arrow base top"},
        {{10, 11}, black, "left arrow base bottom"},
        {{10, 4}, face, "above the base"},
        {{11, 8}, face, "behind the base"},
        {{89, 5}, black, "right arrow base top"},
        {{89, 11}, black, "right arrow base bottom"},
        {{92, 8}, black, "right arrow tip"},
        {{93, 8}, face, "past the tip"},
        {{17, 1}, hilite, "thumb left"},
        {{17, 14}, hilite, "thumb bottom-left belongs to the left line"},
        {{20, 1}, hilite, "thumb top"},
        {{32, 1}, shadow, "thumb top-right belongs to the right line"},
        {{32, 13}, shadow, "thumb right"},
        {{20, 14}, shadow, "thumb bottom"},
        {{24, 7}, face, "thumb face"},
        {{33, 1}, white, "track: 33 + 1 even"},
        {{34, 1}, face, "track: 34 + 1 odd"},
        {{50, 7}, face, "track: 57 odd"},
        {{82, 14}, white, "track: 96 even, last column and row"},
    };
    for (const TProbe& p : probes)
        EXPECT_EQ(PixelAt(bar, p.P), p.Expected) << p.What << " at " << p.P.X << "," << p.P.Y;
}

// Unthemed, the thumb is the bar's thumb panel: its raised one-pixel bevel (highlight at the top
// and left, the left owning the bottom-left corner; shadow at the right and bottom, the right
// owning the top-right one) over its fill, here the grip picture made at the thumb's size: the face
// colour with five grey lines across the axis from the fourth column on, two pixels short of the
// top and bottom. Hovering and holding it change nothing.
TEST_F(ScrollBarTest, UnthemedThumbIsTheBarsThumbPanel) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26});
    bar.SetHideFocus(true);
    ASSERT_EQ(bar.Thumb().BoundsRect(), TRect(17, 1, 33, 15));
    bar.Thumb().CreateGripBmp(false);
    Headless.Pump();
    const TLegend legend{{clBtnFace, 'c'}, {clBtnHighlight, 'w'}, {clBtnShadow, 's'}};
    const std::string expected = Rows(
        "wwwwwwwwwwwwwwws", "wccccccccccccccs", "wccscscscscscccs", "wccscscscscscccs", "wccscscscscscccs",
        "wccscscscscscccs", "wccscscscscscccs", "wccscscscscscccs", "wccscscscscscccs", "wccscscscscscccs",
        "wccscscscscscccs", "wccscscscscscccs", "wccccccccccccccs", "wsssssssssssssss");
    EXPECT_EQ(Art(Snapshot(bar.Thumb()), legend), expected) << "at rest";
    const TPoint grip = Headless.ScreenPoint(bar.Thumb());
    Headless.MouseMove(grip);
    EXPECT_EQ(Art(Snapshot(bar.Thumb()), legend), expected) << "hot";
    Headless.MouseDown(grip);
    EXPECT_TRUE(bar.Thumb().MousePressed());
    EXPECT_EQ(Art(Snapshot(bar.Thumb()), legend), expected) << "held";
    Headless.MouseUp(grip);
}

TEST_F(ScrollBarTest, BackStyleUserPaintsTheTrackWithTheFillObject) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26});
    TBrush brush;
    brush.Color = clFuchsia;
    bar.Back().SetBrush(brush);
    bar.Back().SetStyle(sfBrush);
    bar.SetBackStyle(bsUser);
    Headless.Pump();
    EXPECT_EQ(PixelAt(bar, {40, 5}), clFuchsia);
    EXPECT_EQ(PixelAt(bar, {41, 5}), clFuchsia);
    bar.Back().SetStyle(sfNone);
    Headless.Pump();
    EXPECT_EQ(PixelAt(bar, {40, 5}), ColorToRGB(clBtnFace)) << "no fill: the bar's colour";
}

// Themed, every part is what the services paint for its detail in the part's rectangle.
TEST_F(ScrollBarTest, ThemedPartsAreTheServicesDetails) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26}, ttmNative);
    Headless.MouseMove({200, 150});
    Headless.Pump();
    const TBitmap shot = Snapshot(bar);
    auto expectPart = [&](const TRect& r, auto detail, const TRect& drawn, const char* what) {
        TBitmap expected(100, 16);
        expected.Fill(clWhite);
        NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), detail, drawn, nullptr);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (shot.GetPixel(x, y) != expected.GetPixel(x, y)) {
                    ADD_FAILURE() << what << " differs at " << x << "," << y;
                    return;
                }
    };
    // Themed, the arrows are as high as the inside (no extra row).
    EXPECT_EQ(bar.DecButton().BoundsRect(), TRect(1, 1, 17, 15));
    expectPart({1, 1, 17, 15}, tsArrowBtnLeftNormal, {1, 1, 17, 15}, "decrement arrow");
    expectPart({83, 1, 99, 15}, tsArrowBtnRightNormal, {83, 1, 99, 15}, "increment arrow");
    // The track is the themed track drawn over the whole bar, shown inside the frame.
    expectPart({33, 1, 83, 15}, tsLowerTrackHorzNormal, {0, 0, 100, 16}, "track");
    // The thumb: its detail, then the gripper (centre (8, 7), grown to (4, 3, 12, 11)).
    TBitmap thumb(16, 14);
    thumb.Fill(clWhite);
    NuvThemeServices().DrawElement(ttmNative, &thumb.Canvas(), tsThumbBtnHorzNormal, TRect(0, 0, 16, 14),
                                   nullptr);
    NuvThemeServices().DrawElement(ttmNative, &thumb.Canvas(), tsGripperHorzNormal, TRect(4, 3, 12, 11),
                                   nullptr);
    EXPECT_TRUE(SamePixels(Snapshot(bar.Thumb()), thumb));
    EXPECT_FALSE(SamePixels(Snapshot(bar.Thumb()), MakeBitmap(16, 14, clWhite))) << "something was drawn";

    // Hot: the pointer over the thumb.
    Headless.MouseMove(bar.Thumb());
    TBitmap hot(16, 14);
    hot.Fill(clWhite);
    NuvThemeServices().DrawElement(ttmNative, &hot.Canvas(), tsThumbBtnHorzHot, TRect(0, 0, 16, 14), nullptr);
    NuvThemeServices().DrawElement(ttmNative, &hot.Canvas(), tsGripperHorzNormal, TRect(4, 3, 12, 11),
                                   nullptr);
    EXPECT_TRUE(SamePixels(Snapshot(bar.Thumb()), hot));
}

// The themed thumb follows the pointer and the press: hot under the pointer, pressed while it is
// dragged, wherever the pointer goes, hot again when released under the pointer, normal once the
// pointer leaves.
TEST_F(ScrollBarTest, ThemedThumbShowsHotAndPressedThroughADrag) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26}, ttmNative);
    bar.SetHideFocus(true); // no caret over the thumb once the press takes the focus
    Headless.MouseMove({200, 150});
    const TPoint grip = Headless.ScreenPoint(bar.Thumb());
    struct TStep {
        const char* What;
        TPoint At;
        enum { Move, Down, Up } Action;
        TThemedScrollBar Detail;
        bool Pressed;
    };
    const TStep steps[] = {
        {"over the thumb", grip, TStep::Move, tsThumbBtnHorzHot, false},
        {"pressed", grip, TStep::Down, tsThumbBtnHorzPressed, true},
        {"dragged along", {grip.X + 20, grip.Y}, TStep::Move, tsThumbBtnHorzPressed, true},
        {"dragged off the bar", {grip.X + 20, grip.Y + 40}, TStep::Move, tsThumbBtnHorzPressed, true},
        {"back on the thumb", {grip.X + 20, grip.Y}, TStep::Move, tsThumbBtnHorzPressed, true},
        {"released on it", {grip.X + 20, grip.Y}, TStep::Up, tsThumbBtnHorzHot, false},
        {"left", {200, 150}, TStep::Move, tsThumbBtnHorzNormal, false},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        if (s.Action == TStep::Move)
            Headless.MouseMove(s.At);
        else if (s.Action == TStep::Down)
            Headless.MouseDown(s.At);
        else
            Headless.MouseUp(s.At);
        EXPECT_EQ(bar.Thumb().MousePressed(), s.Pressed);
        TBitmap expected(16, 14);
        expected.Fill(clWhite);
        NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), s.Detail, TRect(0, 0, 16, 14), nullptr);
        NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), tsGripperHorzNormal,
                                       TRect(4, 3, 12, 11), nullptr);
        EXPECT_TRUE(SamePixels(Snapshot(bar.Thumb()), expected));
    }
    // Track 98 - 2 * 16 = 66 pixels, 50 of them travel for the 16-pixel thumb: 20 pixels are
    // Round(20 * 100 / 50) = 40 positions, and the thumb moved with the pointer.
    EXPECT_EQ(bar.Position(), 40);
}

// The themed track is a picture of the whole bar; once the theme is switched off the bar must
// show its pattern again, not the stale themed picture.
TEST_F(ScrollBarTest, TrackPictureFollowsTheThemeBackToThePattern) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26}, ttmNative);
    EXPECT_EQ(bar.TrackImage().Width(), 100);
    EXPECT_EQ(bar.TrackImage().Height(), 16);
    bar.SetThemeMode(ttmNone);
    Headless.Pump();
    EXPECT_EQ(bar.TrackImage().Width(), 8);
    EXPECT_EQ(PixelAt(bar, {40, 4}), clWhite);
    EXPECT_EQ(PixelAt(bar, {40, 5}), ColorToRGB(clBtnFace));
    // The pattern follows the bar's colour.
    bar.SetColor(clYellow);
    Headless.Pump();
    EXPECT_EQ(PixelAt(bar, {40, 5}), clYellow);
    EXPECT_EQ(PixelAt(bar, {40, 4}), clWhite);
}

TEST_F(ScrollBarTest, DisabledBarHidesTheThumbAndDisablesTheArrows) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26});
    bar.SetEnabled(false);
    Headless.Pump();
    EXPECT_FALSE(bar.Thumb().Visible());
    EXPECT_EQ(bar.DecButton().PartState(sbLeft), bpsDisabled);
    EXPECT_EQ(PixelAt(bar, {10, 8}), TColor(0x808080)) << "a grey arrow";
    Headless.Click(bar.IncButton());
    EXPECT_EQ(bar.Position(), 0);
    bar.SetEnabled(true);
    Headless.Pump();
    EXPECT_TRUE(bar.Thumb().Visible());
    EXPECT_EQ(bar.DecButton().PartState(sbLeft), bpsNormal);
}

TEST_F(ScrollBarTest, FocusShowsACaretOnTheThumbUnlessHiddenOrThemed) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26});
    bar.SetFocus();
    Headless.Pump();
    const TSystemCaret& caret = WindowSystem().Caret();
    EXPECT_EQ(caret.Owner(), bar.Thumb().Handle());
    EXPECT_EQ(caret.Rect(), TRect(1, 1, 14, 12)) << "thumb 16 x 14 less 3";
    bar.SetHideFocus(true);
    EXPECT_EQ(caret.Owner(), HWND(0));
    bar.SetHideFocus(false);
    EXPECT_EQ(caret.Owner(), bar.Thumb().Handle());
    auto& other = MakeComponent<TNuvScrollBar>(*form);
    other.SetThemeMode(ttmNone);
    other.SetBoundsRect({10, 50, 110, 66});
    other.SetParent(form.get());
    other.SetFocus();
    Headless.Pump();
    EXPECT_EQ(caret.Owner(), other.Thumb().Handle()) << "focus loss takes the caret away";

    bar.SetCanBeFocused(false);
    Headless.Click(bar.IncButton());
    EXPECT_FALSE(bar.Focused()) << "a bar that may not be focused stays unfocused";
    EXPECT_EQ(bar.Position(), 1);
}

// Themed by either renderer, or with the renderer switched off, the focus caret still shows on
// the thumb: its first pixel is the thumb's inverted (the track pattern starts with white).
TEST_F(ScrollBarTest, FocusShowsOnTheThumbUnderEveryRenderer) {
    TNuvSimpleGradientExtThemeRenderer::Init();
    struct TCase {
        std::string Renderer;
        bool Enabled;
    };
    const TCase cases[] = {
        {TNuvSimpleGradientThemeRenderer::GetThemeRendererName(), true},
        {TNuvSimpleGradientExtThemeRenderer::GetThemeRendererName(), true},
        {TNuvSimpleGradientThemeRenderer::GetThemeRendererName(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Renderer + (c.Enabled ? "" : ", switched off"));
        NuvThemeServices().SelectThemeRenderer(c.Renderer);
        NuvThemeServices().CurrentRenderer()->SetEnabled(c.Enabled);
        auto form = MakeForm({0, 0, 300, 200});
        TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26}, ttmNative);
        const TColor before = Headless.Frame(bar.Thumb()).GetPixel(1, 1);
        bar.SetFocus();
        Headless.Pump();
        const TSystemCaret& caret = WindowSystem().Caret();
        EXPECT_EQ(caret.Owner(), bar.Thumb().Handle());
        EXPECT_TRUE(caret.VisibleNow());
        EXPECT_EQ(Headless.Frame(bar.Thumb()).GetPixel(1, 1), before ^ 0xFFFFFF);
        form.reset();
        NuvThemeServices().CurrentRenderer()->SetEnabled(true);
    }
}

// ---- the settings bundle ---------------------------------------------------------------------

TEST_F(ScrollBarTest, SettingsObjectNotifiesCopiesAndAssignsToABar) {
    TNuvScrollBarObject settings;
    int changes = 0;
    settings.OnChange = [&](TNuvObject*) { ++changes; };
    EXPECT_EQ(settings.BarWidth(), 16);
    settings.SetButtonWidth(20);
    settings.SetButtonWidth(20);
    EXPECT_EQ(changes, 1) << "only a change notifies";
    settings.Bevel().SetStandardStyle(lsSingle);
    EXPECT_EQ(changes, 2) << "the owned bevel's changes too";
    settings.SetSmallChange(3);
    settings.SetLargeChange(30);
    settings.SetThumbColor(clRed);
    settings.SetBackStyle(bsUser);
    settings.SetAllowMousePos(false);

    TNuvScrollBarObject copy;
    int copyChanges = 0;
    copy.OnChange = [&](TNuvObject*) { ++copyChanges; };
    copy.Assign(settings);
    EXPECT_EQ(copyChanges, 1) << "one notification for the whole copy";
    EXPECT_EQ(copy.ButtonWidth(), 20);
    EXPECT_EQ(copy.Bevel().StandardStyle(), lsSingle);
    EXPECT_EQ(copy.ThumbColor(), clRed);

    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {10, 10, 110, 26});
    copy.AssignToScrollBar(bar);
    EXPECT_EQ(bar.ButtonWidth(), 20);
    EXPECT_EQ(bar.SmallChange(), 3);
    EXPECT_EQ(bar.LargeChange(), 30);
    EXPECT_EQ(bar.ThumbColor(), clRed);
    EXPECT_EQ(bar.BackStyle(), bsUser);
    EXPECT_FALSE(bar.AllowMousePos());
    EXPECT_EQ(bar.Bevel().StandardStyle(), lsSingle);
    EXPECT_EQ(bar.BarWidth(), 16);
    EXPECT_EQ(bar.Height(), 16);
    EXPECT_THROW(copy.Assign(bar.Back()), std::invalid_argument);
}

// ---- scripted --------------------------------------------------------------------------------

TEST_F(ScrollBarTest, ScriptedPressesDragAndWheel) {
    auto form = MakeForm({0, 0, 300, 200});
    MakeBar(*form, {0, 0, 193, 16});
    TScriptRunner runner(Headless);
    const TScriptResult result = runner.Run(R"(
expect Bar Position 0
expect Bar TrackLength 159
expect Bar Kind skHorizontal
# The increment arrow, held for 400 ms: at once, after 300 and after 400.
down Bar 184 8
wait 400
up Bar 184 8
expect Bar Position 3
# The track to the right of the thumb (now at 21..37), held: 13 at once, 23 after 100 ms; then
# the thumb (50..66) covers the pointer at 60.
down Bar 60 8
wait 300
up Bar 60 8
expect Bar Position 23
# Dragging the thumb 43 pixels back: 30 positions.
drag Bar 55 8 12 8
expect Bar Position 0
wheel Bar -240
expect Bar Position 2
set Bar LargeChange 25
set Bar Max 50
# Round(159 * 191 / (191 + 50)) = Round(126.01)
set Bar ThumbMode tmAuto
expect Bar ThumbLength 126
set Bar Bevel.StandardStyle lsNone
expect Bar TrackLength 161
)");
    EXPECT_TRUE(result.Ok) << result.Message;
}

// ---- extreme ranges --------------------------------------------------------------------------

// A step that would pass an end of the 32-bit range stops at that end; it must not wrap round to
// the other one (and a LargeChange as large as the range jumps to the end).
TEST_F(ScrollBarTest, StepsNearThe32BitLimitsStopAtTheEnds) {
    struct TCase {
        int Key;
        int Min, Max, From, Small, Large, To;
    };
    const TCase cases[] = {
        {VK_NEXT, 0, INT_MAX, INT_MAX - 5, 1, 10, INT_MAX},
        {VK_PRIOR, INT_MIN, 0, INT_MIN + 5, 1, 10, INT_MIN},
        {VK_NEXT, 0, 100, 50, 1, INT_MAX, 100},
        {VK_PRIOR, -100, 100, -50, 1, INT_MAX, -100},
        {VK_RIGHT, 0, INT_MAX, INT_MAX - 1, INT_MAX, 10, INT_MAX},
        {VK_LEFT, INT_MIN, 0, INT_MIN + 1, INT_MAX, 10, INT_MIN},
    };
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    bar.SetFocus();
    Headless.Pump();
    ASSERT_TRUE(bar.Focused());
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " from " << c.From);
        bar.SetMax(INT_MAX);
        bar.SetMin(c.Min);
        bar.SetMax(c.Max);
        bar.SetSmallChange(c.Small);
        bar.SetLargeChange(c.Large);
        bar.SetPosition(c.From);
        Headless.PressKey(c.Key);
        EXPECT_EQ(bar.Position(), c.To);
    }

    // A track press pages the same way.
    bar.SetMin(0);
    bar.SetMax(100);
    bar.SetPosition(50);
    bar.SetLargeChange(INT_MAX);
    Headless.Click(Headless.ScreenPoint(bar, TPoint{150, 8}));
    EXPECT_EQ(bar.Position(), 100);
}

// The automatic thumb of a range wider than the 32-bit integers can count stays at its least
// length; it must not grow to the whole track.
TEST_F(ScrollBarTest, AutoThumbOfARangeWiderThan32BitsStaysSmall) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 16, 163}, ttmNone, skVertical);
    bar.SetThumbMode(tmAuto);
    for (const auto& [min, max] : {std::pair{-2000000000, 2000000000}, std::pair{INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << min << ".." << max);
        bar.SetMin(min);
        bar.SetMax(max);
        bar.SetPosition(0);
        Headless.Pump();
        EXPECT_EQ(bar.ThumbLength(), 16);
        EXPECT_EQ(bar.Thumb().Height(), 16);
    }
}

// ---- lost capture and a new window -----------------------------------------------------------

// A drag whose capture is taken away (a dialog or a menu takes the mouse) ends where it is: the
// thumb looks normal again, the end is reported, and a later press on the track with the button
// held does not go on dragging from the old start.
TEST_F(ScrollBarTest, DragEndsWhenTheThumbLosesTheCapture) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    const TPoint start = Headless.ScreenPoint(bar, TPoint{25, 8});
    Headless.MouseMove(start);
    Headless.MouseDown(start);
    Headless.MouseMove({start.X + 43, start.Y});
    ASSERT_EQ(bar.Position(), 30);
    Log.clear();
    ReleaseCapture();
    EXPECT_FALSE(bar.MoveThumb());
    EXPECT_FALSE(bar.Thumb().MousePressed());
    EXPECT_EQ(Log, (Codes{{scEndScroll, 30}, {scPosition, 30}}));
    Headless.MouseMove({250, 150});
    Headless.MouseUp({250, 150});

    // The thumb is at 60..76: a press right of it pages once, and moving the held button does
    // nothing more.
    const TPoint track = Headless.ScreenPoint(bar, TPoint{150, 8});
    Headless.MouseMove(track);
    Headless.MouseDown(track);
    EXPECT_EQ(bar.Position(), 40);
    Headless.MouseMove({track.X + 10, track.Y});
    EXPECT_EQ(bar.Position(), 40);
    Headless.MouseUp({track.X + 10, track.Y});
}

// The window's timers end with the window: a bar re-created while a track press repeats must
// not take the repeat for running still, or no later press would repeat.
TEST_F(ScrollBarTest, TrackPressesRepeatAfterTheWindowWasRecreatedDuringOne) {
    auto form = MakeForm({0, 0, 300, 200});
    TNuvScrollBar& bar = MakeBar(*form, {0, 0, 193, 16});
    const TPoint press = Headless.ScreenPoint(bar, TPoint{60, 8});
    Headless.MouseMove(press);
    Headless.MouseDown(press);
    ASSERT_EQ(bar.Position(), 10);
    bar.RecreateWnd();
    Headless.MouseMove({250, 150});
    Headless.MouseUp({250, 150});
    EXPECT_FALSE(bar.Repeating());

    // The thumb is at 31..47: held at 150 it pages at once and again 100 ms later.
    const TPoint again = Headless.ScreenPoint(bar, TPoint{150, 8});
    Headless.MouseMove(again);
    Headless.MouseDown(again);
    EXPECT_EQ(bar.Position(), 20);
    Headless.AdvanceTime(100);
    EXPECT_EQ(bar.Position(), 30);
    Headless.MouseUp(again);
}

} // namespace
