// The track bar's behaviour: the position scale (ticks, thumb, track), the range setters, the
// keyboard and the wheel, page presses with their auto-repeat on the virtual clock, dragging,
// and the one-value range.

#include "controls/ControlsTestSupport.h"

#include "controls/base/NuvPublishedProps.h"
#include "controls/lists/NuvTrackBar.h"
#include "platform/windows/Messages.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Tests TNuvTrackBar through a fixture that builds bars on a headless form and logs every OnTrack
// call as a (code, value) pair in Calls, counting OnChange in Changes. Helpers press and release
// in the bar's client coordinates, converted to screen points, and Vertical turns a bar into a 41
// x 169-content vertical one. Tests compare geometry with worked pixel formulas, then drive the
// setters, keys, wheel, page presses whose repeat runs on the virtual clock, drags, lost capture
// and handlers that free the bar. TTrackCall has a defaulted == and a stream operator, so whole
// call vectors are compared and printed in one assertion.
struct TTrackCall {
    TScrollCode Code;
    int Value;
    friend bool operator==(const TTrackCall&, const TTrackCall&) = default;
};

std::ostream& operator<<(std::ostream& os, const TTrackCall& c) {
    // Prints the code by its name and then the value in brackets, so a failed vector comparison is
    // readable.
    return os << NuvScrollCodeInfo().Name(c.Code) << "(" << c.Value << ")";
}

class TrackBarTest : public ControlsTest {
protected:
    // A default track bar (220 x 35) at (10, 10) of a white form, recording OnTrack and OnChange.
    TNuvTrackBar& Make(TForm& form, TRect bounds = TRect::FromSize(10, 10, 220, 35)) {
        auto& bar = MakeComponent<TNuvTrackBar>(form);
        bar.SetName("TrackBar1");
        bar.SetBoundsRect(bounds);
        bar.SetParent(&form);
        // The value is logged as it reaches this handler. Tests that assign their own OnTrack
        // replace this recorder.
        bar.OnTrack = [this](TObject*, TScrollCode code, int& value) { Calls.push_back({code, value}); };
        bar.OnChange = [this](TObject*) { ++Changes; };
        // Pumped before returning, so layout queries work on the new bar straight away.
        Headless.Pump();
        return bar;
    }
    // Turns the bar vertical and resizes it to 41 x 171. With the margin of 1 that gives the 39 x
    // 169 content used in the vertical worked numbers.
    void Vertical(TNuvTrackBar& bar) {
        bar.SetOrientation(toVertical);
        bar.SetBounds(bar.Left(), bar.Top(), 41, 171);
        Headless.Pump();
    }
    void Press(TNuvTrackBar& bar, TPoint at) {
        // The pointer is moved over the point before the button goes down, both at the same screen
        // point.
        const TPoint screen = THeadlessDesktop::ScreenPoint(bar, at);
        Headless.MouseMove(screen);
        Headless.MouseDown(screen);
    }
    void Release(TNuvTrackBar& bar, TPoint at) { Headless.MouseUp(THeadlessDesktop::ScreenPoint(bar, at)); }

    // Cleared by each test before the gesture it checks, so only that gesture's calls are
    // compared.
    std::vector<TTrackCall> Calls;
    int Changes = 0;
};

// ---- the scale ------------------------------------------------------------------------------

TEST_F(TrackBarTest, DefaultsAndTheHorizontalLayout) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    EXPECT_EQ(bar.Width(), 220);
    EXPECT_EQ(bar.Height(), 35);
    EXPECT_EQ(bar.MinValue(), 0);
    EXPECT_EQ(bar.MaxValue(), 10);
    EXPECT_EQ(bar.LineSize(), 1);
    EXPECT_EQ(bar.PageSize(), 2);
    EXPECT_TRUE(bar.TabStop());
    EXPECT_EQ(bar.ThemeMode(), ttmNone);
    // Cell 10 x 18 made odd because the ticks are on one side.
    EXPECT_EQ(bar.ThumbMaster().Width(), 22);
    EXPECT_EQ(bar.ThumbMaster().Height(), 19);
    EXPECT_EQ(bar.ThumbWidth(), 11);
    EXPECT_EQ(bar.ThumbHeight(), 19);
    // A margin of 1 on each side of the 220 x 35 bar.
    EXPECT_EQ(bar.ContentRect(), TRect(1, 1, 219, 34));
    // The track runs from half a thumb (5) inside the content, 1 + 5 = 6, to 219 - 5 = 214. It is
    // TrackWidth 10 high.
    EXPECT_EQ(bar.TrackRect(), TRect(6, 7, 214, 17));
    // Left edge = 1 + 207 * 5 div 10 = 1 + 103 = 104. Here 207 is the 218-pixel content less the
    // 11-pixel thumb.
    EXPECT_EQ(bar.ThumbRectFor(5), TRect::FromSize(104, 3, 11, 19));
}

// Thumb left = 1 + 207 * v div 10, tick x = that + 5 (the thumb's centre); vertically the
// minimum is at the bottom: thumb top = 1 + 158 - 158 * v div 10, tick y = that + 5.
TEST_F(TrackBarTest, TicksLineUpWithTheThumbInBothOrientations) {
    struct TCase {
        bool Vertical;
        int Value;
        TRect Thumb;
        TPoint FirstTick, SecondTick; // top/left side, bottom/right side
    };
    // Vertical 9: top = 1 + 158 - 158 * 9 div 10 = 159 - 142 = 17, tick y 22. Horizontal 3: left =
    // 1 + 62 = 63, tick x 68. The tick's cross position is the content edge, 1, on one side and 28
    // or 34 on the other.
    const TCase cases[] = {
        {false, 0, TRect::FromSize(1, 3, 11, 19), {6, 1}, {6, 28}},
        {false, 3, TRect::FromSize(63, 3, 11, 19), {68, 1}, {68, 28}},
        {false, 5, TRect::FromSize(104, 3, 11, 19), {109, 1}, {109, 28}},
        {false, 10, TRect::FromSize(208, 3, 11, 19), {213, 1}, {213, 28}},
        {true, 0, TRect::FromSize(2, 159, 19, 11), {1, 164}, {34, 164}},
        {true, 5, TRect::FromSize(2, 80, 19, 11), {1, 85}, {34, 85}},
        {true, 9, TRect::FromSize(2, 17, 19, 11), {1, 22}, {34, 22}},
        {true, 10, TRect::FromSize(2, 1, 19, 11), {1, 6}, {34, 6}},
    };
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Vertical ? "vertical " : "horizontal ") << c.Value);
        // Horizontal cases come first, so the bar is turned vertical once and stays so.
        if (c.Vertical && bar.Orientation() != toVertical) Vertical(bar);
        EXPECT_EQ(bar.ThumbRectFor(c.Value), c.Thumb);
        // false asks for the top or left row of ticks, true for the bottom or right row.
        EXPECT_EQ(bar.TickStart(c.Value, false), c.FirstTick);
        EXPECT_EQ(bar.TickStart(c.Value, true), c.SecondTick);
    }
}

TEST_F(TrackBarTest, TrackSitsByTheTickMarks) {
    struct TCase {
        bool Vertical;
        TNuvTickMarks Marks;
        TNuvTickStyle Style;
        TRect Track;
    };
    // T = 10; horizontal content 218 x 33 from (1, 1), fh 5 (both sides: cell 10 wide, fh 5);
    // vertical content 39 x 169.
    const TCase cases[] = {
        {false, tmBottomRight, tsAuto, {6, 7, 214, 17}},
        {false, tmTopLeft, tsAuto, {6, 1 + 33 - 10 - 5, 214, 1 + 33 - 5}},
        {false, tmBoth, tsAuto, {6, 1 + 11, 214, 1 + 21}},
        {false, tmTopLeft, tsNone, {6, 7, 214, 17}},
        {true, tmBottomRight, tsAuto, {6, 6, 16, 165}},
        {true, tmTopLeft, tsAuto, {1 + 39 - 15, 6, 1 + 39 - 5, 165}},
        {true, tmBoth, tsAuto, {1 + 14, 6, 1 + 24, 165}},
    };
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Vertical << " " << NuvTickMarksInfo().Name(c.Marks));
        if (c.Vertical && bar.Orientation() != toVertical) Vertical(bar);
        // Both settings are applied for every case, so each case is independent of the one before
        // it within an orientation.
        bar.SetTickMarks(c.Marks);
        bar.SetTickStyle(c.Style);
        Headless.Pump();
        EXPECT_EQ(bar.TrackRect(), c.Track);
    }
}

// ---- setters ----------------------------------------------------------------------------------

TEST_F(TrackBarTest, RangeSettersKeepTheRangeAndClampThePosition) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    // One OnChange for a real change of position.
    bar.SetPosition(8);
    EXPECT_EQ(Changes, 1);
    // Lowering the maximum below the position clamps it through the position setter, which raises
    // a second OnChange.
    bar.SetMaxValue(6);
    EXPECT_EQ(bar.Position(), 6) << "clamped through the setter";
    EXPECT_EQ(Changes, 2);
    bar.SetMinValue(20);
    EXPECT_EQ(bar.MinValue(), 20);
    EXPECT_EQ(bar.MaxValue(), 20) << "the maximum follows a larger minimum";
    EXPECT_EQ(bar.Position(), 20);
    // The range inverts from 20..20 to -5..-5, dragging the minimum and the position down with it.
    bar.SetMaxValue(-5);
    EXPECT_EQ(bar.MinValue(), -5) << "the minimum follows a smaller maximum";
    EXPECT_EQ(bar.Position(), -5);
    // With a one-value range, any requested position clamps to that value.
    bar.SetPosition(1000);
    EXPECT_EQ(bar.Position(), -5);

    const int changes = Changes;
    // The position moves from -5 to 3 here, yet Changes must not grow.
    bar.SetRange(3, 9);
    EXPECT_EQ(bar.MinValue(), 3);
    EXPECT_EQ(bar.MaxValue(), 9);
    EXPECT_EQ(bar.Position(), 3);
    EXPECT_EQ(Changes, changes) << "SetRange raises no event";

    // Ignored values.
    bar.SetMargin(0);
    bar.SetTickGap(-2);
    bar.SetTrackWidth(2);
    EXPECT_EQ(bar.Margin(), 1);
    EXPECT_EQ(bar.TickGap(), -1);
    EXPECT_EQ(bar.TrackWidth(), 10);
    // The default track width 10 gives an 11 x 19 thumb; 14 gives 15 x 23.
    bar.SetTrackWidth(14);
    EXPECT_EQ(bar.ThumbWidth(), 15) << "the strip is rebuilt: 14 made odd";
    EXPECT_EQ(bar.ThumbHeight(), 23);
}

// ---- keyboard and wheel -----------------------------------------------------------------------

TEST_F(TrackBarTest, KeysStepThroughOnTrackThenEndScroll) {
    struct TCase {
        int Key;
        int From;
        int To;
        TScrollCode Code;
    };
    // PageUp (VK_PRIOR) adds PageSize 2 and PageDown subtracts it. End and Home jump to the
    // maximum and minimum. Up and Right add LineSize 1, Down and Left subtract it. At an end the
    // step clamps, but OnTrack still fires: 10 plus a line stays 10, and 9 plus a page clamps to
    // 10.
    const TCase cases[] = {
        {VK_PRIOR, 5, 7, scPageUp},  {VK_NEXT, 5, 3, scPageDown}, {VK_NEXT, 1, 0, scPageDown},
        {VK_END, 5, 10, scBottom},   {VK_HOME, 5, 0, scTop},      {VK_LEFT, 5, 4, scLineDown},
        {VK_DOWN, 5, 4, scLineDown}, {VK_UP, 5, 6, scLineUp},     {VK_RIGHT, 5, 6, scLineUp},
        {VK_UP, 10, 10, scLineUp},   {VK_DOWN, 0, 0, scLineDown}, {VK_PRIOR, 9, 10, scPageUp},
    };
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetFocus();
    Headless.Pump();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " from " << c.From);
        bar.SetPosition(c.From);
        // Cleared after SetPosition, so only the key's calls are compared.
        Calls.clear();
        Headless.PressKey(c.Key);
        EXPECT_EQ(bar.Position(), c.To);
        // Every key gives exactly two calls: its own code with the new value, then scEndScroll
        // with the same value.
        EXPECT_EQ(Calls, (std::vector<TTrackCall>{{c.Code, c.To}, {scEndScroll, c.To}}));
    }
}

TEST_F(TrackBarTest, OnTrackMayChangeTheKeyStep) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    // From position 0, PageUp would give 2. The handler rewrites the step to 9, and both the
    // stored position and the scEndScroll value follow the rewritten value.
    bar.OnTrack = [this](TObject*, TScrollCode code, int& value) {
        if (code == scPageUp) value = 9;
        Calls.push_back({code, value});
    };
    bar.SetFocus();
    Headless.PressKey(VK_PRIOR);
    EXPECT_EQ(bar.Position(), 9);
    EXPECT_EQ(Calls, (std::vector<TTrackCall>{{scPageUp, 9}, {scEndScroll, 9}}));
}

TEST_F(TrackBarTest, TheWheelStepsOneLinePerNotch) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetPosition(5);
    bar.SetFocus();
    // A negative delta steps down one LineSize and a positive one steps up. Each notch raises its
    // own line code and scEndScroll pair.
    Headless.Wheel(bar, -120);
    EXPECT_EQ(bar.Position(), 4);
    Headless.Wheel(bar, 120);
    Headless.Wheel(bar, 120);
    EXPECT_EQ(bar.Position(), 6);
    EXPECT_EQ(Calls, (std::vector<TTrackCall>{{scLineDown, 4},
                                              {scEndScroll, 4},
                                              {scLineUp, 5},
                                              {scEndScroll, 5},
                                              {scLineUp, 6},
                                              {scEndScroll, 6}}));
    // Answering the dialog-code query with DLGC_WANTARROWS keeps the arrow keys coming to the bar
    // instead of moving focus.
    EXPECT_EQ(bar.Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
}

// ---- page presses -----------------------------------------------------------------------------

// Pressing and holding the track of the 220 x 35 bar at 5 (page 2); thumb left edges: 5 -> 104,
// 7 -> 145, 9 -> 187, 10 -> 208, 3 -> 63, 1 -> 21.
TEST_F(TrackBarTest, PagePressesRepeatEvery300msUntilTheThumbPassesThePointer) {
    struct TCase {
        const char* Name;
        int X;
        std::vector<int> Positions; // at 0, 300, 600, 900 ms
        bool RunningAt900;
    };
    // Traced for x 150 with g = 207 * position div 10. At the press, g = 103 < 150, so it pages up
    // to 7. At 300 ms, g = 144 < 150, so it goes to 9. At 600 ms, g = 186 > 150: the thumb has
    // passed the pointer and the timer stops. At x 210 every g stays below 210, so the repeat
    // keeps running at the maximum.
    const TCase cases[] = {
        {"near the right end", 210, {7, 9, 10, 10}, true},
        {"between the old and the final thumb", 150, {7, 9, 9, 9}, false},
        {"left of the thumb", 30, {3, 1, 1, 1}, false},
        {"at the left end, where the thumb ends over the pointer", 8, {3, 1, 0, 0}, false},
    };
    auto form = MakeForm({0, 0, 400, 300});
    // The same cases run with the bar's own timer and with the shared one, and must behave alike.
    for (bool global : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << (global ? ", shared timer" : ""));
            // A new bar for each case on the one form, freed at the end of the loop body.
            TNuvTrackBar& bar = Make(*form);
            bar.SetUseGlobalTimer(global);
            bar.SetPosition(5);
            Calls.clear();
            Press(bar, {c.X, 12});
            for (std::size_t i = 0; i < c.Positions.size(); ++i) {
                // The first sample is taken right after the press, and each later one after one
                // more repeat interval.
                if (i) Headless.AdvanceTime(TNuvCustomTrackBar::RepeatInterval);
                EXPECT_EQ(bar.Position(), c.Positions[i]) << "at " << i * 300 << " ms";
            }
            EXPECT_EQ(bar.RepeatTimerEnabled(), c.RunningAt900);
            Release(bar, {c.X, 12});
            EXPECT_FALSE(bar.RepeatTimerEnabled());
            Headless.AdvanceTime(1000);
            EXPECT_EQ(bar.Position(), c.Positions.back()) << "nothing after the release";
            // All cases start at 5, whose thumb begins at x 104, so a press to the right of it
            // pages up.
            const TScrollCode code = c.X > 104 ? scPageUp : scPageDown;
            // Only the first step and the final scEndScroll reach OnTrack, whatever number of
            // repeat steps ran in between.
            EXPECT_EQ(Calls,
                      (std::vector<TTrackCall>{{code, c.Positions[0]}, {scEndScroll, c.Positions.back()}}))
                << "repeat steps raise no OnTrack";
            bar.Free();
        }
    }
}

TEST_F(TrackBarTest, RepeatWaitsWhileThePointerIsOffTheTrack) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetPosition(5);
    Press(bar, {210, 12});
    EXPECT_EQ(bar.Position(), 7);
    // y 30 lies below the track's 7..17 band. The timer keeps running while steps wait, so 600 ms
    // pass with the position still at 7.
    Headless.MouseMove(THeadlessDesktop::ScreenPoint(bar, TPoint{210, 30}));
    Headless.AdvanceTime(600);
    EXPECT_EQ(bar.Position(), 7);
    EXPECT_TRUE(bar.RepeatTimerEnabled());
    Headless.MouseMove(THeadlessDesktop::ScreenPoint(bar, TPoint{210, 12}));
    // Back on the track, the next tick steps at once.
    Headless.AdvanceTime(300);
    EXPECT_EQ(bar.Position(), 9);
    Release(bar, {210, 12});
}

TEST_F(TrackBarTest, AnErrorDuringARepeatStepStopsTheRepeat) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetPosition(5);
    Press(bar, {210, 12});
    EXPECT_EQ(bar.Position(), 7);
    // Swapped in after the press, so only the repeat step at 300 ms meets the throwing handler.
    bar.OnChange = [](TObject*) { throw std::runtime_error("refused"); };
    // The exception leaves through AdvanceTime, and the timer must already be off when it does.
    EXPECT_THROW(Headless.AdvanceTime(300), std::runtime_error);
    EXPECT_FALSE(bar.RepeatTimerEnabled());
    bar.OnChange = nullptr;
    Headless.AdvanceTime(600);
    EXPECT_EQ(bar.Position(), 9) << "the step that failed had stored its value; no step follows";
    Release(bar, {210, 12});
}

// The press is compared with g = 158 * (MaxValue - Position) div (MaxValue - MinValue): with 5..15
// at 10, g = 79, so a press above it pages up (towards the maximum at the top) and one at or
// below it pages down. (An offset of MaxValue - Position - MinValue would be 0 here and make
// every press page down.)
TEST_F(TrackBarTest, VerticalPressesPageTowardsTheSideOfThePress) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    Vertical(bar);
    bar.SetMinValue(5);
    bar.SetMaxValue(15);
    struct TCase {
        int Y;
        int Expected;
        TScrollCode Code;
    };
    // The thumb of 10 spans y 80..90. y 78 lies before g = 79 and pages up, while y 79, still
    // above the thumb, pages down.
    for (const TCase& c : {TCase{30, 12, scPageUp}, TCase{78, 12, scPageUp}, TCase{79, 8, scPageDown}, TCase{91, 8, scPageDown},
                           TCase{150, 8, scPageDown}}) {
        SCOPED_TRACE(c.Y);
        bar.SetPosition(10);
        ASSERT_EQ(bar.ThumbRectFor(10), TRect::FromSize(2, 80, 19, 11));
        Calls.clear();
        Press(bar, {10, c.Y});
        EXPECT_EQ(bar.Position(), c.Expected);
        Release(bar, {10, c.Y});
        EXPECT_EQ(Calls.front(), (TTrackCall{c.Code, c.Expected}));
    }
    // Held above the thumb, it climbs to the pointer and stops there.
    bar.SetPosition(5);
    Press(bar, {10, 60});
    // Six ticks are more than the climb needs: the press gives 7, then the ticks give 9, 11 and
    // 13, and the fourth tick stops the timer. The extra ticks prove that nothing steps after the
    // stop.
    for (int i = 0; i < 6; ++i)
        Headless.AdvanceTime(300);
    // g: 5 -> 158, 7 -> 126, 9 -> 94, 11 -> 63, 13 -> 31: the tick at 13 finds it past.
    EXPECT_EQ(bar.Position(), 13);
    EXPECT_FALSE(bar.RepeatTimerEnabled());
    Release(bar, {10, 60});
}

// A press pages down (towards the minimum) when it lies before the offset g of the position,
// counted from the client edge: across, g = 207 * (Position - 0) div 10 (1 -> 20, 5 -> 103,
// 9 -> 186), while the thumb starts a pixel further, after the margin; down, g = 158 * (10 -
// Position) div 10 (9 -> 15, 5 -> 79, 1 -> 142) from the top, and before g pages up.
TEST_F(TrackBarTest, PressesNextToTheThumbPageByTheirSideOfItsOffset) {
    struct TCase {
        TNuvOrientation Orientation;
        int Position;
        int At; // x, or y of a vertical bar
        int Expected;
        TScrollCode Code;
    };
    // Pairs sit on each side of g. At horizontal 1, g = 20, so 19 pages down to 0 and 20 pages up
    // to 3. At vertical 9, g = 15, so 14 pages up to 10 and 15 pages down to 7.
    const TCase cases[] = {
        {toHorizontal, 1, 19, 0, scPageDown},  {toHorizontal, 1, 20, 3, scPageUp},
        {toHorizontal, 5, 102, 3, scPageDown}, {toHorizontal, 5, 103, 7, scPageUp},
        {toHorizontal, 5, 115, 7, scPageUp},   {toHorizontal, 9, 185, 7, scPageDown},
        {toHorizontal, 9, 186, 10, scPageUp},  {toHorizontal, 9, 198, 10, scPageUp},
        {toVertical, 9, 14, 10, scPageUp},     {toVertical, 9, 15, 7, scPageDown},
        {toVertical, 9, 16, 7, scPageDown},    {toVertical, 5, 78, 7, scPageUp},
        {toVertical, 5, 79, 3, scPageDown},    {toVertical, 5, 91, 3, scPageDown},
        {toVertical, 1, 141, 3, scPageUp},     {toVertical, 1, 142, 0, scPageDown},
        {toVertical, 1, 143, 0, scPageDown},
    };
    auto form = MakeForm({0, 0, 400, 300});
    for (const TCase& c : cases) {
        const bool vertical = c.Orientation == toVertical;
        SCOPED_TRACE(testing::Message() << (vertical ? "vertical at " : "horizontal at ") << c.Position
                                        << ", pressed at " << c.At);
        // A fresh horizontal bar each case, so a vertical case never leaves its orientation
        // behind.
        TNuvTrackBar& bar = Make(*form);
        if (vertical) Vertical(bar);
        bar.SetPosition(c.Position);
        const TPoint at = vertical ? TPoint{10, c.At} : TPoint{c.At, 12};
        // Both asserts keep the case about paging: the point is on the track but off the thumb.
        ASSERT_FALSE(bar.ThumbRectFor(c.Position).Contains(at)) << "a press beside the thumb";
        ASSERT_TRUE(bar.TrackRect().Contains(at));
        Calls.clear();
        Press(bar, at);
        EXPECT_EQ(bar.Position(), c.Expected);
        // Checked before the release, so only the press's own page call is present.
        EXPECT_EQ(Calls, (std::vector<TTrackCall>{{c.Code, c.Expected}}));
        Release(bar, at);
        bar.Free();
    }
}

// ---- dragging ---------------------------------------------------------------------------------

// The drag value is measured from half a thumb into the client area over the content length
// less half a thumb: 220 x 35 bar, v = Min + round((x - 5) * 10 / 213); 41 x 171 vertical bar,
// v = Min + round((164 - y) * 10 / 164), the maximum at the top. Halves go to the even value.
TEST_F(TrackBarTest, DraggingFollowsThePointerOverTheContentLessHalfAThumb) {
    struct TCase {
        const char* Name;
        TNuvOrientation Orientation;
        int Min;
        int At; // x, or y of a vertical bar
        int Expected;
    };
    const TCase cases[] = {
        {"left of the client area, clamped", toHorizontal, 0, -50, 0},
        {"near the left end, below a half", toHorizontal, 0, 15, 0}, // 100/213 = 0.47
        {"near the left end, past a half", toHorizontal, 0, 16, 1},  // 110/213 = 0.52
        {"middle, below a half", toHorizontal, 0, 122, 5},           // 1170/213 = 5.49
        {"middle, past a half", toHorizontal, 0, 123, 6},            // 1180/213 = 5.54
        {"near the right end, below a half", toHorizontal, 0, 207, 9}, // 2020/213 = 9.48
        {"near the right end, past a half", toHorizontal, 0, 208, 10}, // 2030/213 = 9.53
        {"right of the client area, clamped", toHorizontal, 0, 400, 10},
        {"above the client area, clamped", toVertical, 0, -20, 10},   // 11.2
        {"near the top, past a half", toVertical, 0, 8, 10},           // 1560/164 = 9.51
        {"near the top, below a half", toVertical, 0, 9, 9},           // 1550/164 = 9.45
        {"middle, past a half", toVertical, 0, 73, 6},                 // 910/164 = 5.55
        {"middle, below a half", toVertical, 0, 74, 5},                // 900/164 = 5.49
        {"near the bottom, past a half", toVertical, 0, 155, 1},       // 90/164 = 0.55
        {"near the bottom, below a half", toVertical, 0, 156, 0},      // 80/164 = 0.49
        {"below the client area, clamped", toVertical, 0, 200, 0},     // -2.2
        {"a half, to the even value below", toVertical, 0, 123, 2},    // 410/164 = 2.5
        {"a half, to the even value above", toVertical, 0, 41, 8},     // 1230/164 = 7.5
        {"a half after adding the minimum", toVertical, 1, 123, 4},    // 1 + 2.5 = 3.5
        {"another half after the minimum", toVertical, 1, 41, 8},      // 1 + 7.5 = 8.5
    };
    auto form = MakeForm({0, 0, 400, 300});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvTrackBar& bar = Make(*form);
        if (c.Orientation == toVertical) Vertical(bar);
        bar.SetMaxValue(c.Min + 10);
        bar.SetMinValue(c.Min);
        bar.SetPosition(c.Min + 5);
        // The thumb of the middle value: 104..114 across, or 80..90 down.
        const TPoint grip = c.Orientation == toVertical ? TPoint{11, 85} : TPoint{109, 12};
        Press(bar, grip);
        ASSERT_TRUE(bar.Sliding());
        EXPECT_EQ(bar.Position(), c.Min + 5) << "a press on the thumb does not page";
        Calls.clear();
        // A horizontal drag ends at y 40, below the 35-pixel bar, so the value follows x alone
        // even off the bar.
        const TPoint to = c.Orientation == toVertical ? TPoint{11, c.At} : TPoint{c.At, 40};
        Headless.MouseMove(THeadlessDesktop::ScreenPoint(bar, to));
        EXPECT_EQ(bar.Position(), c.Expected);
        // A single move raises a single scTrack with the stored value.
        EXPECT_EQ(Calls, (std::vector<TTrackCall>{{scTrack, c.Expected}}));
        Release(bar, to);
        EXPECT_FALSE(bar.Sliding());
        EXPECT_EQ(Calls, (std::vector<TTrackCall>{
                             {scTrack, c.Expected}, {scPosition, c.Expected}, {scEndScroll, c.Expected}}));
        bar.Free();
    }
}

TEST_F(TrackBarTest, AHandlerMaySteerTheDrag) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    // This replaces the recorder, so Calls is not used here.
    bar.OnTrack = [](TObject*, TScrollCode code, int& value) {
        if (code == scTrack) value -= value % 5; // snap down to multiples of five
        if (code == scPosition) value = 10;
    };
    // x 6 lies on the thumb of 0 (1..11), so the press starts a drag rather than a page.
    Press(bar, {6, 12});
    Headless.MouseMove(THeadlessDesktop::ScreenPoint(bar, TPoint{171, 12})); // 8
    // The handler snaps 8 down to 5 before it is stored.
    EXPECT_EQ(bar.Position(), 5);
    Release(bar, {171, 12});
    EXPECT_EQ(bar.Position(), 10) << "the release's scPosition may move it too";
}

// Owner-drawn ticks on both sides: cell 10 wide, so x = 1 + 208 * v div 10 + 5.
TEST_F(TrackBarTest, OwnerDrawnTicksGetTheirValueAndStartPoint) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    struct TTick {
        int Value;
        TPoint Start;
        bool operator==(const TTick&) const = default;
    };
    std::vector<TTick> ticks;
    bar.OnDrawTick = [&](TObject*, TCanvas&, int value, TPoint start) { ticks.push_back({value, start}); };
    bar.SetTickMarks(tmBoth);
    // A gap of 5 asks for ticks at 0, 5 and 10, each on both sides. 5 gives x = 1 + 208 * 5 div 10
    // + 5 = 110.
    bar.SetTickGap(5);
    bar.SetTickStyle(tsOwnerDraw);
    Headless.Pump();
    ASSERT_FALSE(ticks.empty());
    const std::vector<TTick> expected{{0, {6, 1}},    {0, {6, 28}},   {5, {110, 1}},
                                      {5, {110, 28}}, {10, {214, 1}}, {10, {214, 28}}};
    // Earlier paints also append ticks, so only the last six entries, one full paint, are
    // compared.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ticks.end() - 6, ticks.end()));
    EXPECT_EQ(PixelAt(bar, {6, 30}), ColorToRGB(clBtnFace)) << "no lines of its own";
}

TEST_F(TrackBarTest, AssignCopiesTheSettingsOfAnotherTrackBar) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& source = Make(*form);
    source.SetName("Source");
    source.SetMinValue(-20);
    source.SetMaxValue(40);
    source.SetPosition(33);
    source.SetPageSize(7);
    source.SetLineSize(3);
    source.SetOrientation(toVertical);
    source.SetTickMarks(tmTopLeft);
    source.SetTrackBorder(2);
    source.SetTrackWidth(16);
    source.SetThumbColor(clRed);
    source.SetUseFocusColor(true);
    source.SetColor(clAqua);
    // The target keeps its defaults until Assign, so each check shows a value copied from the
    // source.
    TNuvTrackBar& target = Make(*form, TRect::FromSize(10, 100, 220, 35));
    EXPECT_TRUE(target.Assign(source));
    EXPECT_EQ(target.MinValue(), -20);
    EXPECT_EQ(target.MaxValue(), 40);
    EXPECT_EQ(target.Position(), 33);
    EXPECT_EQ(target.PageSize(), 7);
    EXPECT_EQ(target.LineSize(), 3);
    EXPECT_EQ(target.Orientation(), toVertical);
    EXPECT_EQ(target.TickMarks(), tmTopLeft);
    EXPECT_EQ(target.TrackBorder(), 2);
    EXPECT_EQ(target.TrackWidth(), 16);
    EXPECT_EQ(target.ThumbColor(), clRed);
    EXPECT_TRUE(target.UseFocusColor());
    EXPECT_EQ(target.Color(), clAqua);
    EXPECT_EQ(target.ThumbHeight(), 25) << "the strip follows: 24 across made odd";
}

TEST_F(TrackBarTest, LoadedWithoutFocusTakesNoTabStop) {
    auto form = MakeForm({0, 0, 400, 300});
    auto& bar = MakeComponent<TNuvTrackBar>(*form);
    // The setters run between BeginLoading and EndLoading, so the strip and TabStop are settled
    // when loading ends.
    bar.BeginLoading();
    bar.SetFocusStyle(tbNoFocus);
    bar.SetTrackWidth(20);
    bar.EndLoading();
    // The default TabStop was true; tbNoFocus set during loading turns it off.
    EXPECT_FALSE(bar.TabStop());
    EXPECT_EQ(bar.ThumbWidth(), 21) << "the strip is built after loading";
    bar.SetParent(form.get());
    Headless.Pump();
    Headless.Click(bar, TPoint{150, 20});
    EXPECT_FALSE(bar.Focused()) << "tbNoFocus takes no focus on a press";
}

// ---- the one-value range ----------------------------------------------------------------------

TEST_F(TrackBarTest, AOneValueRangePutsEverythingAtTheMinimumEnd) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    // Raising the minimum to 4 leaves the maximum at 10. The next line then closes the range to
    // 4..4.
    bar.SetMinValue(4);
    bar.SetMaxValue(4);
    Headless.Pump();
    EXPECT_EQ(bar.Position(), 4);
    // With no span to divide, the thumb sits at the left content edge, the same place as value 0
    // of a wider range.
    EXPECT_EQ(bar.ThumbRectFor(4), TRect::FromSize(1, 3, 11, 19));
    EXPECT_EQ(bar.TickStart(4, true), TPoint(6, 28));
    EXPECT_EQ(PixelAt(bar, {6, 30}), clBlack) << "its one tick";
    // Neither a page press held for 900 ms, nor a drag, nor an arrow key may move the single
    // value.
    Press(bar, {150, 12});
    EXPECT_EQ(bar.Position(), 4);
    Headless.AdvanceTime(900);
    Release(bar, {150, 12});
    Press(bar, {6, 12});
    Headless.MouseMove(THeadlessDesktop::ScreenPoint(bar, TPoint{100, 12}));
    EXPECT_EQ(bar.Position(), 4);
    Release(bar, {100, 12});
    bar.SetFocus();
    Headless.PressKey(VK_UP);
    EXPECT_EQ(bar.Position(), 4);

    Vertical(bar);
    EXPECT_EQ(bar.ThumbRectFor(4), TRect::FromSize(2, 159, 19, 11)) << "the minimum end is the bottom";
}

TEST_F(TrackBarTest, AHugeRangeDrawsAtMostOneTickPerPixel) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    int drawn = 0;
    bar.OnDrawTick = [&](TObject*, TCanvas&, int, TPoint) { ++drawn; };
    bar.SetTickStyle(tsOwnerDraw);
    // The minimum is set first, so the range is never inverted on the way. The span of
    // 4,000,000,000 values is more than an int can hold.
    bar.SetMinValue(-2000000000);
    bar.SetMaxValue(2000000000);
    bar.Repaint();
    Headless.Pump();
    EXPECT_GT(drawn, 100);
    // Ticks are thinned to at most one per pixel of the span instead of one per value.
    EXPECT_LE(drawn, 208) << "one per pixel of the 207-pixel span at most";
}

// A bar narrower than its thumb puts every value on the same pixel: it draws that tick once, not
// once for each value of the range.
TEST_F(TrackBarTest, ABarNarrowerThanItsThumbDrawsItsTickOnce) {
    auto form = MakeForm({0, 0, 400, 300});
    // An 8-pixel-wide bar has a 6-pixel content area, narrower than the 11-pixel thumb, so every
    // value of 0..1,000,000 lands on one pixel.
    TNuvTrackBar& bar = Make(*form, TRect::FromSize(10, 10, 8, 35));
    int drawn = 0;
    bar.OnDrawTick = [&](TObject*, TCanvas&, int, TPoint) { ++drawn; };
    bar.SetTickStyle(tsOwnerDraw);
    bar.SetMaxValue(1000000);
    bar.Repaint();
    Headless.Pump();
    EXPECT_EQ(drawn, 1);
}

// ---- lost capture and handlers that free the bar ---------------------------------------------

// A press whose capture is taken away (a dialog opened from OnChange takes the mouse) ends
// there, though the button's release never reaches the bar: the page repeat stops, and a drag
// lets go of the thumb, so moving the pointer over the bar later moves nothing.
TEST_F(TrackBarTest, PressesEndWhenTheBarLosesTheCapture) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    const TPoint elsewhere = THeadlessDesktop::ScreenPoint(*form, TPoint{350, 250});
    bar.SetPosition(5);
    // A page press at x 210 from 5, so the repeat timer is running when the capture goes.
    Press(bar, {210, 12});
    EXPECT_EQ(bar.Position(), 7);
    // Taking the capture away mid-press must end the press, and the next check shows the repeat
    // timer already off.
    ReleaseCapture();
    EXPECT_FALSE(bar.RepeatTimerEnabled());
    Headless.AdvanceTime(900);
    EXPECT_EQ(bar.Position(), 7);
    Headless.MouseMove(elsewhere);
    // The button is released away from the bar, so the next press starts from a clean mouse state.
    Headless.MouseUp(elsewhere);

    // The thumb of 7 spans x 145..155.
    Press(bar, {150, 12});
    ASSERT_TRUE(bar.Sliding());
    // A drag from the thumb of 7 to x 47 gives round(42 * 10 / 213) = 2.
    Headless.MouseMove(THeadlessDesktop::ScreenPoint(bar, TPoint{47, 12}));
    EXPECT_EQ(bar.Position(), 2);
    ReleaseCapture();
    EXPECT_FALSE(bar.Sliding());
    Headless.MouseMove(elsewhere);
    Headless.MouseUp(elsewhere);
    // After the capture is lost, a move over the bar must not resume the drag, so the position
    // stays at 2.
    Headless.MouseMove(THeadlessDesktop::ScreenPoint(bar, TPoint{171, 12}));
    EXPECT_EQ(bar.Position(), 2);
}

// OnTrack may free the bar (a form closing on a choice); the gesture that raised it must not go
// on with the freed bar, which would raise its events again.
TEST_F(TrackBarTest, AHandlerMayFreeTheBarFromOnTrack) {
    auto form = MakeForm({0, 0, 400, 300});
    struct TCase {
        const char* Name;
        TScrollCode FreeOn;
        bool Drag;
    };
    // One case frees the bar at the page press's scPageUp, the other at the drag release's
    // scPosition.
    for (const TCase& c : {TCase{"page press", scPageUp, false}, TCase{"drag release", scPosition, true}}) {
        SCOPED_TRACE(c.Name);
        TNuvTrackBar& bar = Make(*form);
        bool freed = false;
        int late = 0;
        // Any OnChange after the free counts as late; so does any further OnTrack, counted below.
        bar.OnChange = [&](TObject*) { late += freed; };
        bar.OnTrack = [&, code = c.FreeOn](TObject*, TScrollCode got, int& value) {
            if (freed) {
                ++late;
                return;
            }
            if (got != code) return;
            value = 1; // a value the gesture would go on to store
            freed = true;
            // The bar deletes itself inside its own handler. The gesture must then neither store
            // the value 1 nor raise more events.
            delete &bar;
        };
        bar.SetPosition(5);
        if (c.Drag) {
            Press(bar, {109, 12});
            const TPoint at = THeadlessDesktop::ScreenPoint(bar, TPoint{150, 12});
            Headless.MouseMove(at);
            Headless.MouseUp(at);
        } else {
            Press(bar, {210, 12});
        }
        EXPECT_TRUE(freed);
        EXPECT_EQ(late, 0);
        // The button is released at a form point and the clock run on after the bar is gone, so no
        // capture or repeat is left for the next case.
        Headless.MouseUp(THeadlessDesktop::ScreenPoint(*form, TPoint{350, 250}));
        Headless.AdvanceTime(900);
    }
}

} // namespace
