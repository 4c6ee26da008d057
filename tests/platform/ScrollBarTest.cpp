/*
 * Exercises the window scroll bars: placement and layout are computed on their own, then hit
 * testing, painting, pressing, dragging, the wheel and the scroll-info calls run on a real window
 * on the headless desktop. Each window test builds a TScrollTarget through the fixture's Make and
 * sets a range with Range. It then drives the mouse and clock through Headless and compares the
 * request log, drained by Take, and pixels read with Pixel. The target answers line, page and
 * released-thumb requests itself, so the position checks rest on both the bar and that handler.
 * Points are window-relative, with 0, 0 at the window's outer corner, and At converts them to the
 * screen.
 */
#include "WindowTestSupport.h"

#include "platform/windows/ScrollBars.h"
#include "platform/windows/SystemMetrics.h"

#include <array>

namespace {

// A windowed control with window scroll bars that logs every request ("V:LINEDOWN",
// "V:THUMBTRACK 24") and, as a window answering its bars would, moves its position by a line, a
// page or to the released thumb.
class TScrollTarget : public TCustomControl {
public:
    // The style bits are only stored here and applied in CreateParams, so they take effect when
    // the handle is created, which Make forces after construction.
    TScrollTarget(TComponent* owner, TWinControl* parent, TRect bounds, std::uint32_t style)
        : TCustomControl(owner), FStyle(style) {
        SetBoundsRect(bounds);
        SetColor(clWhite);
        SetParent(parent);
    }
    std::vector<std::string> Requests;
    // Hands back the requests logged so far and leaves the log empty, so each check sees only what
    // arrived since the previous Take.
    std::vector<std::string> Take() { return std::exchange(Requests, {}); }
    // Sets range, page and position in one call and redraws; the position defaults to 0. The bar
    // clamps the position and may show, hide or disable itself as range and page dictate.
    void Range(int bar, int min, int max, unsigned page, int pos = 0) {
        TScrollInfo info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = min, info.nMax = max, info.nPage = page, info.nPos = pos;
        SetScrollInfo(Handle(), bar, info, true);
    }
    // Stays -1 until a THUMBTRACK request arrives; then it holds the bar's track position read
    // while that request is handled, which shows the bar had already updated it.
    int TrackPosSeen = -1;

protected:
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.Style |= FStyle;
    }
    void WndProc(TMessage& m) override {
        // Every other message goes to the base control unchanged.
        if (m.Msg != WM_VSCROLL && m.Msg != WM_HSCROLL) return TCustomControl::WndProc(m);
        // Indexed by the request code, whose standard values run from 0 (LINEUP) to 8 (ENDSCROLL);
        // at() throws for any other code.
        static constexpr std::array<const char*, 9> Codes = {"LINEUP",   "LINEDOWN",      "PAGEUP",
                                                             "PAGEDOWN", "THUMBPOSITION", "THUMBTRACK",
                                                             "TOP",      "BOTTOM",        "ENDSCROLL"};
        const int code = LoWord(m.WParam), bar = m.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
        std::string entry = std::string(bar == SB_VERT ? "V:" : "H:") + Codes.at(std::size_t(code));
        if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
            entry += " " + std::to_string(HiWord(m.WParam));
        Requests.push_back(entry);
        TScrollInfo info;
        info.fMask = SIF_ALL;
        GetScrollInfo(Handle(), bar, info);
        if (code == SB_THUMBTRACK) TrackPosSeen = info.nTrackPos;
        const int page = int(info.nPage);
        // Offsets for codes 0 to 3, in the order line up, line down, page up, page down; with page
        // 10 at position 20, PAGEUP asks for 10.
        const int moves[] = {-1, 1, -page, page};
        // SetScrollPos clamps to the range, so a line up at 0 stays at 0, as
        // HorizontalBarsSendHorizontalRequests checks.
        if (code <= SB_PAGEDOWN) SetScrollPos(Handle(), bar, info.nPos + moves[code], true);
        // THUMBTRACK leaves the position alone, so during a drag only the bar moves its thumb; the
        // position changes on release.
        if (code == SB_THUMBPOSITION) SetScrollPos(Handle(), bar, HiWord(m.WParam), true);
    }
    // A white client, so pixels just outside the bars read clWhite.
    void Paint() override { Canvas().FillRect(ClientRect(), clWhite); }

private:
    std::uint32_t FStyle;
};

// Window tests run on a form shown on the headless desktop; At, Pixel and Checked read Target, so
// Make must come first.
class ScrollBars : public HeadlessTest {
protected:
    // A control of 120 x 100 at (10, 10) on a form at (100, 100).
    TScrollTarget& Make(std::uint32_t style) {
        // The form owns the control and is its parent, so the control goes when the form does.
        Target = &MakeComponent<TScrollTarget>(*Form, Form.get(), TRect::FromSize(10, 10, 120, 100), style);
        // Forcing the handle applies the style bits; the pump lets messages queued by creation be
        // handled before the test looks.
        Target->HandleNeeded();
        Headless.Pump();
        return *Target;
    }
    // A point of the target's window (its top-left corner is 0, 0) on the screen.
    TPoint At(int x, int y) const {
        // The window rectangle includes any border, so with WS_BORDER the client starts at 1, 1.
        const TRect r = WindowSystem().GetWindowRect(Target->Handle());
        return {r.Left + x, r.Top + y};
    }
    TColor Pixel(int x, int y) {
        // The frame covers the form, so the screen point is made relative to the form's client
        // origin before indexing it.
        const TBitmap frame = Headless.Frame(Form->Handle());
        const TPoint origin = Form->ClientToScreen({0, 0});
        const TPoint p = At(x, y);
        return frame.GetPixel(p.X - origin.X, p.Y - origin.Y);
    }
    // The checked track pattern at a window point: the highlight where the surface's x + y is even.
    TColor Checked(int x, int y) {
        const TPoint origin = Form->ClientToScreen({0, 0});
        const TPoint p = At(x, y);
        // Parity is taken in the form's client coordinates, where the frame is read: window point
        // (103, 50) of the target at (10, 10) is (113, 60), sum 173, odd, so clBtnFace.
        return ColorToRGB(((p.X - origin.X) + (p.Y - origin.Y)) % 2 == 0 ? clBtnHighlight : clBtnFace);
    }
    // A 300 x 200 form at (100, 100), created before any Make call.
    std::unique_ptr<TForm> Form = ShowForm(Headless, TRect::FromSize(100, 100, 300, 200));
    TScrollTarget* Target = nullptr;
};

} // namespace

// The metric widths are asserted first because every expected rectangle assumes bars 17 wide.
TEST(ScrollBarPlaces, BarsTakeTheMetricWidthFromTheInsideOfTheFrameVerticalFirst) {
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    ASSERT_EQ(cx, 17);
    ASSERT_EQ(cy, 17);
    struct TCase {
        const char* Name;
        std::uint32_t Style;
        TRect Inside;
        TScrollBarPlaces Expected;
    };
    // Worked: a vertical bar alone starts at 120 - 17 = 103. Inside the border 1..119 x 1..99 the
    // vertical bar starts at 102 and the horizontal one at 82, with the size box where they meet.
    // An inside 16 wide cannot hold the vertical bar, so it is dropped and the horizontal one
    // spans the width. At exactly 17 the bar takes everything and the client is empty.
    const TCase cases[] = {
        {"vertical", WS_VSCROLL, {0, 0, 120, 100}, {{0, 0, 103, 100}, {103, 0, 120, 100}, {}, {}}},
        {"horizontal", WS_HSCROLL, {0, 0, 120, 100}, {{0, 0, 120, 83}, {}, {0, 83, 120, 100}, {}}},
        {"both, inside a border",
         WS_VSCROLL | WS_HSCROLL,
         {1, 1, 119, 99},
         {{1, 1, 102, 82}, {102, 1, 119, 82}, {1, 82, 102, 99}, {102, 82, 119, 99}}},
        {"no room for the vertical one",
         WS_VSCROLL | WS_HSCROLL,
         {0, 0, 16, 100},
         {{0, 0, 16, 83}, {}, {0, 83, 16, 100}, {}}},
        {"exactly room", WS_VSCROLL, {0, 0, 17, 10}, {{0, 0, 0, 10}, {0, 0, 17, 10}, {}, {}}},
    };
    // Each part is compared separately so a failure names it.
    for (const TCase& c : cases) {
        const TScrollBarPlaces p = PlaceScrollBars(c.Style, c.Inside);
        EXPECT_EQ(p.Client, c.Expected.Client) << c.Name;
        EXPECT_EQ(p.Vert, c.Expected.Vert) << c.Name;
        EXPECT_EQ(p.Horz, c.Expected.Horz) << c.Name;
        EXPECT_EQ(p.SizeBox, c.Expected.SizeBox) << c.Name;
    }
}

// A vertical bar 100 long: arrows of 17, a track of 66.
TEST(ScrollBarLayout, ThumbIsThePageShareOfTheTrackAtLeastTheMinimumPlacedByPosition) {
    struct TCase {
        const char* Name;
        TScrollBarData Data;
        int Pos;
        int BarLength;
        int Arrow, ThumbStart, ThumbSize;
    };
    // Worked: the thumb is 66 * 50 / 100 = 33, leaving 33 to travel over positions 0..50, the last
    // being 99 - 50 + 1; position 50 starts at 17 + 33 = 50. With no page the thumb is the metric
    // 17, travelling 49 over 0..100. A bar of 40 leaves a track of 6, below the minimum thumb of
    // 8.
    const TCase cases[] = {
        {"half a page at the top", {0, 99, 50, 0}, 0, 100, 17, 17, 33},
        {"half a page at the end", {0, 99, 50, 0}, 50, 100, 17, 50, 33},
        {"half a page halfway: 33 * 25 / 50 rounds up", {0, 99, 50, 0}, 25, 100, 17, 34, 33},
        {"a small page gets the minimum thumb", {0, 99, 10, 0}, 0, 100, 17, 17, 8},
        {"no page: the metric thumb; 49 * 50 / 100 rounds up", {0, 100, 0, 0}, 50, 100, 17, 42, 17},
        {"a position past the end stands at the end", {0, 99, 50, 0}, 99, 100, 17, 50, 33},
        {"a page of the whole range: no thumb", {0, 99, 100, 0}, 0, 100, 17, 0, 0},
        {"shorter than two arrows: they share it, no thumb", {0, 99, 10, 0}, 0, 30, 15, 0, 0},
        {"no room for the thumb", {0, 99, 0, 0}, 0, 40, 17, 0, 0},
        {"both arrows turned off", {0, 99, 10, 0, ESB_DISABLE_BOTH}, 0, 100, 17, 0, 0},
    };
    for (const TCase& c : cases) {
        // The arguments are the bar's rectangle, true for vertical, the data, the position and
        // whether the window is enabled; only the length changes between cases.
        const TScrollBarLayout l = LayoutScrollBar(TRect(0, 0, 17, c.BarLength), true, c.Data, c.Pos, true);
        EXPECT_EQ(l.Arrow, c.Arrow) << c.Name;
        EXPECT_EQ(l.ThumbStart, c.ThumbStart) << c.Name;
        EXPECT_EQ(l.ThumbSize, c.ThumbSize) << c.Name;
    }
    const TScrollBarLayout off = LayoutScrollBar(TRect(0, 0, 17, 100), true, {0, 99, 10, 0}, 0, false);
    EXPECT_EQ(off.ThumbSize, 0) << "a disabled window's bar has no thumb";
    // A horizontal bar from x 5 to 105: line-up arrow to 22, thumb from 5 + 17 + 33 = 55 to 88,
    // meeting the line-down arrow, so the page-down part is empty.
    const TScrollBarLayout h = LayoutScrollBar(TRect(5, 83, 105, 100), false, {0, 99, 50, 0}, 50, true);
    EXPECT_EQ(h.Part(sbpThumb), TRect(55, 83, 88, 100)) << "horizontal bars run left to right";
    EXPECT_EQ(h.Part(sbpPageUp), TRect(22, 83, 55, 100));
    EXPECT_EQ(h.Part(sbpPageDown), TRect());
    EXPECT_EQ(h.Part(sbpLineDown), TRect(88, 83, 105, 100));
}

TEST_F(ScrollBars, StylesReserveTheBarsAndHitTestingFindsThem) {
    TScrollTarget& t = Make(WS_VSCROLL | WS_HSCROLL | WS_BORDER);
    // The border takes 1 from each side and each bar 17: 120 - 2 - 17 = 101 wide and 100 - 2 - 17
    // = 81 high.
    EXPECT_EQ(t.ClientRect(), TRect(0, 0, 120 - 2 - 17, 100 - 2 - 17));
    struct TCase {
        TPoint Window;
        LRESULT Hit;
    };
    // Inside the border: client 1..101 x 1..81, the vertical bar x 102..118, the horizontal one
    // y 82..98, the size box where they meet.
    const TCase cases[] = {{{101, 81}, HTCLIENT}, {{102, 5}, HTVSCROLL},  {{118, 81}, HTVSCROLL},
                           {{5, 82}, HTHSCROLL},  {{101, 98}, HTHSCROLL}, {{110, 90}, HTBORDER},
                           {{0, 50}, HTBORDER},   {{119, 50}, HTBORDER}};
    // WM_NCHITTEST takes screen points, hence At; the size box at (110, 90) answers HTBORDER, as
    // do both border columns.
    for (const TCase& c : cases)
        EXPECT_EQ(SendMessage(t.Handle(), WM_NCHITTEST, 0, PointToLParam(At(c.Window.X, c.Window.Y))), c.Hit)
            << c.Window.X << "," << c.Window.Y;
}

TEST_F(ScrollBars, PaintTheClassicLook) {
    TScrollTarget& t = Make(WS_VSCROLL);
    // The bar is x 103..119, 100 long: arrows 0..16 and 83..99, track 66, thumb 33 at 17..49.
    t.Range(SB_VERT, 0, 99, 50, 0);
    struct TCase {
        TPoint P;
        TColor Expected;
    };
    // Each bevel has an outer ring of cl3DLight top-left and cl3DDkShadow bottom-right and an
    // inner ring of clBtnHighlight and clBtnShadow, with face inside. It is sampled at the corners
    // of the up arrow (0..16), the thumb (17..49) and the down arrow (83..99); (102, 50) is client
    // just left of the bar.
    const TCase cases[] = {
        {{103, 0}, cl3DLight},       {{104, 1}, clBtnHighlight}, {{119, 16}, cl3DDkShadow},
        {{118, 15}, clBtnShadow},    {{105, 3}, clBtnFace},      {{103, 17}, cl3DLight},
        {{104, 18}, clBtnHighlight}, {{119, 49}, cl3DDkShadow},  {{118, 48}, clBtnShadow},
        {{110, 30}, clBtnFace},      {{103, 83}, cl3DLight},     {{119, 99}, cl3DDkShadow},
        {{102, 50}, clWhite},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Pixel(c.P.X, c.P.Y), ColorToRGB(c.Expected)) << c.P.X << "," << c.P.Y;
    // Points between the thumb's end at 49 and the down arrow at 83 are track, drawn in the
    // checked pattern rather than a flat colour.
    for (TPoint p : {TPoint{103, 50}, TPoint{104, 50}, TPoint{110, 70}, TPoint{119, 82}})
        EXPECT_EQ(Pixel(p.X, p.Y), Checked(p.X, p.Y)) << "track at " << p.X << "," << p.Y;
    // The up arrow's glyph: a triangle of clBtnText in the middle of the button.
    EXPECT_EQ(Pixel(111, 8), ColorToRGB(clBtnText));
}

// The vertical bar of a 120 x 100 control: arrows at y 0..16 and 83..99 of x 103..119.
TEST_F(ScrollBars, AnArrowRepeatsAfterTheFirstDelayOnlyWhileThePointerStaysOnIt) {
    TScrollTarget& t = Make(WS_VSCROLL);
    t.Range(SB_VERT, 0, 99, 10);
    Headless.MouseMove(At(110, 90));
    // The press sends one request at once; repeats wait for FirstDelay.
    Headless.MouseDown(At(110, 90));
    EXPECT_EQ(t.Take(), std::vector<std::string>{"V:LINEDOWN"});
    // A pressed arrow is drawn flat, so where the raised bevel puts clBtnHighlight there is face.
    EXPECT_EQ(Pixel(104, 84), ColorToRGB(clBtnFace)) << "pressed: flat, no highlight inside";
    Headless.AdvanceTime(TScrollBarTracker::FirstDelay - 1);
    EXPECT_TRUE(t.Take().empty());
    // The first repeat falls exactly on FirstDelay and the next one RepeatInterval later, so these
    // two steps give two requests.
    Headless.AdvanceTime(1);
    Headless.AdvanceTime(TScrollBarTracker::RepeatInterval);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"V:LINEDOWN", "V:LINEDOWN"}));
    Headless.MouseMove(At(60, 50)); // into the client area: the arrow lets go, the repeat waits
    EXPECT_EQ(Pixel(104, 84), ColorToRGB(clBtnHighlight));
    Headless.AdvanceTime(3 * TScrollBarTracker::RepeatInterval);
    EXPECT_TRUE(t.Take().empty());
    // Back on any point of the arrow, repeating resumes at the interval.
    Headless.MouseMove(At(110, 95));
    Headless.AdvanceTime(TScrollBarTracker::RepeatInterval);
    EXPECT_EQ(t.Take(), std::vector<std::string>{"V:LINEDOWN"});
    Headless.MouseUp(At(110, 95));
    EXPECT_EQ(t.Take(), std::vector<std::string>{"V:ENDSCROLL"});
    // Four lines in all: one on the press, two repeats, one after coming back.
    EXPECT_EQ(GetScrollPos(t.Handle(), SB_VERT), 4);
    Headless.AdvanceTime(1000);
    EXPECT_TRUE(t.Take().empty()) << "the repeat ends with the press";
}

// Range 0..99, page 10: thumb 8 of the 66 track, 58 to travel for positions 0..90; its start is
// 17 + 58 * pos / 90: 17, 23, 30, 36, 43, 49, 56 for 0, 10, ..., 60.
TEST_F(ScrollBars, APageRepeatStopsWhenTheThumbReachesThePointer) {
    TScrollTarget& t = Make(WS_VSCROLL);
    t.Range(SB_VERT, 0, 99, 10);
    Headless.MouseMove(At(110, 60));
    Headless.MouseDown(At(110, 60));
    // Time for ten repeats, yet only six pages go out. The press brings position 10, and repeating
    // stops at position 60, whose thumb (start 56, size 8, to 63) covers the pointer at y 60. At
    // 50 the thumb spans 49..56 and does not.
    Headless.AdvanceTime(TScrollBarTracker::FirstDelay + 10 * TScrollBarTracker::RepeatInterval);
    Headless.MouseUp(At(110, 60));
    const std::vector<std::string> expected = {"V:PAGEDOWN", "V:PAGEDOWN", "V:PAGEDOWN", "V:PAGEDOWN",
                                               "V:PAGEDOWN", "V:PAGEDOWN", "V:ENDSCROLL"};
    EXPECT_EQ(t.Take(), expected);
    EXPECT_EQ(GetScrollPos(t.Handle(), SB_VERT), 60);
    EXPECT_EQ(WindowSystem().ScrollBarLayout(t.Handle(), SB_VERT).ThumbStart, 56);
    // Back up from below the thumb: a page up at once.
    Headless.MouseDown(At(110, 20));
    Headless.MouseUp(At(110, 20));
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"V:PAGEUP", "V:ENDSCROLL"}));
}

// Range 0..99, page 50: thumb 33 at 17 + 33 * pos / 50.
TEST_F(ScrollBars, DraggingTheThumbTracksAndReleasingSetsThePosition) {
    TScrollTarget& t = Make(WS_VSCROLL);
    t.Range(SB_VERT, 0, 99, 50);
    Headless.MouseMove(At(110, 20));
    Headless.MouseDown(At(110, 20)); // 3 below the thumb's top
    // Pressing the thumb sends nothing until it moves.
    EXPECT_TRUE(t.Take().empty());
    Headless.MouseMove(At(110, 36)); // thumb at 33: 16 of 33 is position 24
    Headless.MouseMove(At(112, 36)); // same place along the bar: nothing new
    // The 3-pixel grab offset is kept, so the pointer at 36 puts the thumb's top at 33; the
    // sideways move changes nothing along the bar and sends nothing.
    EXPECT_EQ(t.Take(), std::vector<std::string>{"V:THUMBTRACK 24"});
    // The bar had already set its track position to 24 when the request reached the window.
    EXPECT_EQ(t.TrackPosSeen, 24);
    EXPECT_EQ(GetScrollPos(t.Handle(), SB_VERT), 0) << "the window decides the position";
    EXPECT_EQ(WindowSystem().ScrollBarLayout(t.Handle(), SB_VERT).ThumbStart, 17 + 16);
    EXPECT_EQ(Pixel(103, 33), ColorToRGB(cl3DLight)) << "the thumb is drawn where it is dragged";
    // Far to the side (more than eight bar widths, 136, from the bar at 103): back where taken.
    Headless.MouseMove(At(103 - 137, 36));
    Headless.MouseMove(At(103 - 136, 36));     // near enough again
    Headless.MouseMove(At(110, 100 + 34 - 1)); // below the end, within two widths: the end
    // Release sends THUMBPOSITION with the last tracked position, which the target applies, then
    // ENDSCROLL.
    Headless.MouseUp(At(110, 133));
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"V:THUMBTRACK 0", "V:THUMBTRACK 24", "V:THUMBTRACK 50",
                                                  "V:THUMBPOSITION 50", "V:ENDSCROLL"}));
    EXPECT_EQ(GetScrollPos(t.Handle(), SB_VERT), 50);
    TScrollInfo info;
    info.fMask = SIF_TRACKPOS;
    // The track position stays readable after release and keeps the last tracked value.
    GetScrollInfo(t.Handle(), SB_VERT, info);
    EXPECT_EQ(info.nTrackPos, 50);
}

TEST_F(ScrollBars, HorizontalBarsSendHorizontalRequests) {
    TScrollTarget& t = Make(WS_HSCROLL);
    t.Range(SB_HORZ, 0, 9, 2);
    // In the horizontal bar (y 83..99) the left arrow is x 0..16 and the right one 103..119; with
    // range 0..9 and page 2, the line up at 0 is clamped.
    Headless.MouseDown(At(5, 90));
    Headless.MouseUp(At(5, 90));
    Headless.MouseDown(At(115, 90));
    Headless.MouseUp(At(115, 90));
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"H:LINEUP", "H:ENDSCROLL", "H:LINEDOWN", "H:ENDSCROLL"}));
    EXPECT_EQ(GetScrollPos(t.Handle(), SB_HORZ), 1) << "a line up at 0 stays at 0";
}

TEST_F(ScrollBars, TheWheelScrollsThreeLinesANotchWhereTheWindowLeavesItToTheBar) {
    TScrollTarget& t = Make(WS_VSCROLL);
    t.Range(SB_VERT, 0, 99, 10);
    Headless.MouseMove(At(50, 50));
    // One notch down, a negative delta, gives three LINEDOWN and an ENDSCROLL: position 3.
    Headless.Wheel(At(50, 50), -WHEEL_DELTA);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"V:LINEDOWN", "V:LINEDOWN", "V:LINEDOWN", "V:ENDSCROLL"}));
    Headless.Wheel(At(50, 50), WHEEL_DELTA / 2);
    EXPECT_TRUE(t.Take().empty()) << "half a notch waits for the other half";
    // The two halves add up to a notch: three lines up, back to 0.
    Headless.Wheel(At(50, 50), WHEEL_DELTA / 2);
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"V:LINEUP", "V:LINEUP", "V:LINEUP", "V:ENDSCROLL"}));
    EXPECT_EQ(GetScrollPos(t.Handle(), SB_VERT), 0);
}

TEST_F(ScrollBars, TheWheelOfAChildWithoutABarScrollsTheParentsBar) {
    TScrollTarget& t = Make(WS_VSCROLL);
    t.Range(SB_VERT, 0, 99, 10);
    auto& child = MakeComponent<TColorControl>(*Form, &t, "Child", TRect::FromSize(5, 5, 40, 40), clRed);
    child.HandleNeeded();
    // The child has no bar, so the wheel goes to the parent's vertical bar: three lines and an
    // end, four requests.
    Headless.Wheel(THeadlessDesktop::ScreenPoint(child), -WHEEL_DELTA);
    EXPECT_EQ(t.Take().size(), 4u);
    t.Range(SB_VERT, 0, 99, 100); // nothing to scroll: the wheel goes on up, the bar is gone
    Headless.Wheel(THeadlessDesktop::ScreenPoint(child), -WHEEL_DELTA);
    EXPECT_TRUE(t.Take().empty());
}

TEST_F(ScrollBars, SetScrollInfoClampsShowsHidesAndDisables) {
    TScrollTarget& t = Make(WS_VSCROLL);
    int sizes = 0;
    // Counts resizes to show that hiding or showing the bar tells the window.
    t.OnResize = [&](TObject*) { ++sizes; };
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(t.Handle(), SB_VERT, info);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100) << "the classic default range";
    // Worked: range 10..59 with page 20 allows at most 59 - 20 + 1 = 40, so position 100 becomes
    // 40.
    t.Range(SB_VERT, 10, 59, 20, 100);
    EXPECT_EQ(GetScrollPos(t.Handle(), SB_VERT), 40) << "at most Max - Page + 1";
    // SetScrollPos returns the old position, 40, and clamps 5 up to the minimum 10.
    EXPECT_EQ(SetScrollPos(t.Handle(), SB_VERT, 5, true), 40);
    EXPECT_EQ(GetScrollPos(t.Handle(), SB_VERT), 10);

    // Page 10 covers the whole range 0..9, so the bar hides and the client grows by 17 to 120.
    t.Range(SB_VERT, 0, 9, 10);
    EXPECT_EQ(WindowSystem().GetStyle(t.Handle()) & WS_VSCROLL, 0u) << "nothing to scroll: hidden";
    EXPECT_EQ(t.ClientWidth(), 120);
    EXPECT_EQ(sizes, 1) << "the window hears of its wider client area";
    t.Range(SB_VERT, 0, 19, 10);
    EXPECT_NE(WindowSystem().GetStyle(t.Handle()) & WS_VSCROLL, 0u) << "something to scroll: shown";
    EXPECT_EQ(t.ClientWidth(), 103);
    EXPECT_EQ(sizes, 2);

    // With SIF_DISABLENOSCROLL a range the page covers disables the bar instead of hiding it.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    info.nMin = 0, info.nMax = 4, info.nPage = 10;
    SetScrollInfo(t.Handle(), SB_VERT, info, true);
    Headless.Pump();
    EXPECT_EQ(t.ClientWidth(), 103) << "kept, disabled";
    // The caller's struct keeps the page it asked for; only the stored page is clamped, to the
    // span 0..4, which is 5.
    EXPECT_EQ(info.nPage, 10u);
    GetScrollInfo(t.Handle(), SB_VERT, info);
    EXPECT_EQ(info.nPage, 5u) << "a page is at most the range";
    EXPECT_EQ(Pixel(110, 30), Checked(110, 30)) << "no thumb";
    EXPECT_EQ(Pixel(112, 10), ColorToRGB(clBtnHighlight)) << "the arrow's glyph is embossed";
    Headless.MouseDown(At(110, 90));
    Headless.MouseUp(At(110, 90));
    EXPECT_TRUE(t.Take().empty()) << "a disabled bar takes no press";

    // SB_CTL names a scroll-bar control's own bar, which this window is not.
    EXPECT_EQ(SetScrollInfo(t.Handle(), SB_CTL, info, true), 0) << "not a window bar";
    EXPECT_FALSE(GetScrollInfo(t.Handle(), SB_CTL, info));
}

TEST_F(ScrollBars, AnArrowTurnedOffTakesNoPressAndShowScrollBarFollowsTheStyle) {
    // Style 0 gives no bars until ShowScrollBar adds both, each taking 17 and leaving the size box
    // in the corner.
    TScrollTarget& t = Make(0);
    EXPECT_EQ(t.ClientRect(), TRect(0, 0, 120, 100));
    EXPECT_TRUE(ShowScrollBar(t.Handle(), SB_BOTH, true));
    EXPECT_EQ(t.ClientRect(), TRect(0, 0, 103, 83));
    EXPECT_EQ(Pixel(110, 90), ColorToRGB(clBtnFace)) << "the size box";
    t.Range(SB_VERT, 0, 99, 10, 50);
    // The first call changes the arrow state and returns true; asking for the same state again
    // changes nothing and returns false.
    EXPECT_TRUE(EnableScrollBar(t.Handle(), SB_VERT, ESB_DISABLE_DOWN));
    EXPECT_FALSE(EnableScrollBar(t.Handle(), SB_VERT, ESB_DISABLE_DOWN));
    // With both bars the vertical one runs 0..82, so y 80 is its disabled down arrow and sends
    // nothing; y 5 is the up arrow, still live at position 50.
    Headless.MouseDown(At(110, 80));
    Headless.MouseUp(At(110, 80));
    Headless.MouseDown(At(110, 5));
    Headless.MouseUp(At(110, 5));
    EXPECT_EQ(t.Take(), (std::vector<std::string>{"V:LINEUP", "V:ENDSCROLL"}));
    // Hiding only the vertical bar gives back its 17 columns; the horizontal bar keeps its rows.
    EXPECT_TRUE(ShowScrollBar(t.Handle(), SB_VERT, false));
    EXPECT_EQ(t.ClientRect(), TRect(0, 0, 120, 83));
}

TEST_F(ScrollBars, DestroyingTheWindowWhilePressedEndsTheTracking) {
    TScrollTarget& t = Make(WS_VSCROLL);
    t.Range(SB_VERT, 0, 99, 10);
    const TPoint arrow = At(110, 90);
    // The press on the down arrow starts the shared tracker, reached through WindowSystem.
    Headless.MouseDown(arrow);
    EXPECT_TRUE(WindowSystem().ScrollTracker().Active());
    // Destroying the pressed window has to stop the tracker, so the time and release that follow
    // find nothing to repeat or notify.
    delete &t;
    EXPECT_FALSE(WindowSystem().ScrollTracker().Active());
    Headless.AdvanceTime(1000);
    Headless.MouseUp(arrow);
}
