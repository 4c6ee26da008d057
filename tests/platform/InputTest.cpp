/*
 * Drives the headless desktop's mouse through a small control tree and checks which controls are
 * entered, left, clicked and double-clicked, how capture, the wheel and cursors behave, and how a
 * child answering WM_NCHITTEST with caption or corner codes is moved and sized. The MouseTree
 * fixture shows a form, puts a windowless graphic inside a windowed panel next to a second
 * windowed control, and attaches a TEventLog to all four. It then parks the mouse off the form and
 * empties the log, so every test starts from a blank record. Tests feed moves, presses and wheel
 * turns through Headless and compare the "Name:event" strings, and sometimes a TMessageLog of
 * watched messages, with the expected order.
 */
#include "WindowTestSupport.h"

namespace {

// Records "Name:event" for the mouse events of every control it is attached to.
struct TEventLog {
    std::vector<std::string> Entries;
    // std::exchange hands back everything recorded so far and leaves the vector empty, so
    // consecutive Take calls each see only the events since the previous one.
    std::vector<std::string> Take() { return std::exchange(Entries, {}); }
    void Attach(TControl& c) {
        // The name is read once and copied into each handler; every assignment below replaces
        // whatever handler the control had for that event.
        const std::string name = c.Name();
        c.OnMouseEnter = [this, name](TObject*) { Entries.push_back(name + ":enter"); };
        c.OnMouseLeave = [this, name](TObject*) { Entries.push_back(name + ":leave"); };
        c.OnClick = [this, name](TObject*) { Entries.push_back(name + ":click"); };
        c.OnDblClick = [this, name](TObject*) { Entries.push_back(name + ":dblclick"); };
    }
};

// Form at (100, 100) 200 x 150, white:
//   P  windowed panel (10, 10) 100 x 80, with G windowless (20, 20) 30 x 20 inside
//   W  windowed (130, 10) 50 x 50
class MouseTree : public HeadlessTest {
protected:
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
        P = &MakeComponent<TColorControl>(*Form, Form.get(), "P", TRect::FromSize(10, 10, 100, 80), clSilver);
        G = &MakeComponent<TColorGraphic>(*Form, P, "G", TRect::FromSize(20, 20, 30, 20), clBlue);
        W = &MakeComponent<TColorControl>(*Form, Form.get(), "W", TRect::FromSize(130, 10, 50, 50), clRed);
        // The form itself is logged too; its entries appear as "Form1:..." in the expectations.
        for (TControl* c : std::initializer_list<TControl*>{Form.get(), P, G, W})
            Events.Attach(*c);
        // The screen origin lies outside the form at (100, 100), so after the pump nothing is
        // under the mouse; Take then discards the events setup produced.
        Headless.MouseMove({0, 0});
        Headless.Pump();
        Events.Take();
    }
    std::unique_ptr<TForm> Form;
    TColorControl *P = nullptr, *W = nullptr;
    TColorGraphic* G = nullptr;
    TEventLog Events;
};

} // namespace

TEST_F(MouseTree, OnlyTheDeepestControlUnderTheMouseIsEnteredWindowedOrNot) {
    Headless.MouseMove(*Form, TPoint{5, 5});
    Headless.MouseMove(*P, TPoint{5, 5});
    Headless.MouseMove(*G, TPoint{1, 1});
    Headless.MouseMove(*G, TPoint{2, 2}); // moving inside changes nothing
    Headless.MouseMove(*P, TPoint{60, 60});
    Headless.MouseMove(*W, TPoint{1, 1});
    Headless.MouseMove({0, 0}); // off the form
    // Each step into a deeper control leaves the one above it before entering, so the form and P
    // each leave before their child enters; the second move inside G adds nothing.
    const std::vector<std::string> expected = {"Form1:enter", "Form1:leave", "P:enter", "P:leave", "G:enter",
                                               "G:leave",     "P:enter",     "P:leave", "W:enter", "W:leave"};
    EXPECT_EQ(Events.Take(), expected);
    // Once the mouse is off the form, no control is tracked as under it.
    EXPECT_EQ(Mouse().MouseControl(), nullptr);
}

TEST_F(MouseTree, ACapturingWindowlessControlAloneEntersAndLeavesWhileTheButtonIsDown) {
    TMessageLog log;
    G->Log = &log;
    // Only these two messages are recorded for G.
    G->Watched = {WM_MOUSEMOVE, WM_LBUTTONUP};
    Headless.MouseMove(*G);
    Headless.MouseDown(THeadlessDesktop::ScreenPoint(*G));
    EXPECT_TRUE(G->MouseCapture());
    // While G holds the capture, P is not entered here; P is entered only after the release.
    Headless.MouseMove(*P, TPoint{80, 70}); // off G, over P
    Headless.MouseMove(*W);                 // over another window
    Headless.MouseMove(*G, TPoint{3, 3});   // back
    Headless.MouseMove(*P, TPoint{80, 70});
    Headless.MouseUp(THeadlessDesktop::ScreenPoint(*P, TPoint{80, 70}));
    EXPECT_FALSE(G->MouseCapture());
    EXPECT_EQ(Events.Take(),
              (std::vector<std::string>{"G:enter", "G:leave", "G:enter", "G:leave", "P:enter"}))
        << "no click: the button went up outside G";
    // Five moves, one before the press and four during capture, plus the button release, all land
    // on G.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"G:WM_MOUSEMOVE", "G:WM_MOUSEMOVE", "G:WM_MOUSEMOVE",
                                                    "G:WM_MOUSEMOVE", "G:WM_MOUSEMOVE", "G:WM_LBUTTONUP"}))
        << "every move while captured reaches G, wherever the mouse is";
}

TEST_F(MouseTree, ACapturingWindowKeepsTheMouseUntilReleaseAndClicksOnlyInside) {
    Headless.MouseMove(*W);
    Headless.MouseDown(THeadlessDesktop::ScreenPoint(*W));
    // A windowed control's capture is the system capture on its handle.
    EXPECT_EQ(GetCapture(), W->Handle());
    Headless.MouseMove(*G);
    Headless.MouseMove(*W);
    Headless.MouseUp(THeadlessDesktop::ScreenPoint(*W));
    EXPECT_EQ(GetCapture(), 0u);
    // The move over G leaves W without entering G, since W holds the capture; the release back
    // inside W yields the click.
    EXPECT_EQ(Events.Take(), (std::vector<std::string>{"W:enter", "W:leave", "W:enter", "W:click"}));
}

TEST_F(MouseTree, DoubleClicksNeedTheSystemTimeAndDistance) {
    struct Case {
        unsigned gapMs;
        int dx;
        std::vector<std::string> events;
    } cases[] = {
        {100, 0, {"G:click", "G:dblclick"}},
        {500, 2, {"G:click", "G:dblclick"}},
        {501, 0, {"G:click", "G:click"}},
        {100, 3, {"G:click", "G:click"}},
    };
    // The cases put the double-click bounds at 500 ms and 2 px, both inclusive: 501 ms or 3 px
    // yields two single clicks.
    for (const Case& c : cases) {
        Headless.AdvanceTime(1000); // far from any earlier click
        const TPoint at = THeadlessDesktop::ScreenPoint(*G, TPoint{5, 5});
        Headless.Click(at);
        Headless.AdvanceTime(c.gapMs);
        Headless.Click({at.X + c.dx, at.Y});
        auto events = Events.Take();
        // The first case's Click also moves the mouse onto G from the parked position, so enter
        // and leave entries differ between cases and are dropped before comparing.
        std::erase_if(events,
                      [](const std::string& e) { return e.ends_with("enter") || e.ends_with("leave"); });
        EXPECT_EQ(events, c.events) << c.gapMs << " ms, " << c.dx << " px";
    }
}

TEST_F(MouseTree, TheWheelGoesToTheControlUnderTheMouseAndUpToItsParentsWhenUnhandled) {
    std::vector<std::string> wheels;
    G->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        wheels.push_back("G:" + std::to_string(delta));
        // G handles only upward turns; the -240 turn stays unhandled and is passed on to its
        // parents.
        handled = delta > 0;
    };
    Form->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint pos, bool& handled) {
        // The reported position is compared with G's screen point, so the form receives the screen
        // point where the wheel turned, unchanged on the way up.
        wheels.push_back("Form1:" + std::to_string(delta) + "@" + std::to_string(pos.X));
        handled = true;
    };
    Headless.Wheel(*G, 120);
    Headless.Wheel(*G, -240);
    const TPoint at = THeadlessDesktop::ScreenPoint(*G);
    EXPECT_EQ(wheels, (std::vector<std::string>{"G:120", "G:-240", "Form1:-240@" + std::to_string(at.X)}))
        << "unhandled, the wheel travels up from P to the form";
}

TEST_F(MouseTree, ControlCursorsShowUnderTheMouseAndTheScreenCursorOverridesThem) {
    G->SetCursor(crHandPoint);
    W->SetCursor(crIBeam);
    Headless.MouseMove(*G);
    EXPECT_EQ(Headless.Cursor(), crHandPoint);
    Headless.MouseMove(*P, TPoint{80, 70});
    // P sets no cursor of its own, so the default arrow shows.
    EXPECT_EQ(Headless.Cursor(), crArrow);
    Headless.MouseMove(*W);
    EXPECT_EQ(Headless.Cursor(), crIBeam);
    {
        // While the guard lives, the hourglass shows whatever control is under the mouse, even
        // after moving onto G.
        TScreenCursorGuard busy;
        EXPECT_EQ(Headless.Cursor(), crHourGlass);
        Headless.MouseMove(*G);
        EXPECT_EQ(Headless.Cursor(), crHourGlass);
    }
    EXPECT_EQ(Headless.Cursor(), crHandPoint) << "the guard gives the control's cursor back";
}

// ---- moving and sizing a child by its hit-test answer ----------------------------------------

namespace {

// Answers HTCAPTION in its top ten rows and HTBOTTOMRIGHT in its bottom-right 6 x 6 corner.
class TMovable : public TColorControl {
public:
    using TColorControl::TColorControl;

protected:
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_NCHITTEST) {
            // The hit-test point arrives in screen coordinates in LParam and is converted to
            // client coordinates before the checks.
            const TPoint p = ScreenToClient(LParamToPoint(m.LParam));
            // The corner is checked first, so a point lying both in the top rows and in the corner
            // counts as the corner; ClientRect().Contains keeps points outside the client out of
            // both answers.
            if (p.X >= Width() - 6 && p.Y >= Height() - 6 && ClientRect().Contains(p))
                m.Result = HTBOTTOMRIGHT;
            else if (p.Y < 10 && ClientRect().Contains(p))
                m.Result = HTCAPTION;
            else
                TColorControl::Dispatch(m);
            // Returning here keeps the base class from handling the hit test a second time.
            return;
        }
        TColorControl::Dispatch(m);
    }
};

} // namespace

TEST_F(HeadlessTest, AChildAnsweringCaptionOrCornerIsMovedAndSizedByTheMouse) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    TMessageLog log;
    auto& m = MakeComponent<TMovable>(*form, form.get(), "M", TRect::FromSize(20, 20, 60, 40), clRed, &log);
    m.Watched = {WM_ENTERSIZEMOVE, WM_MOVE, WM_SIZE, WM_EXITSIZEMOVE, WM_LBUTTONDOWN};
    m.Constraints().SetMaxWidth(70);
    // Pumping lets the form and M paint before pixels are read.
    Headless.Pump();

    // (30, 3) lies in the top ten rows, so the press starts a move: dragging by (15, 7) shifts M
    // from (20, 20) to (35, 27) with its size unchanged.
    const TPoint grip = THeadlessDesktop::ScreenPoint(m, TPoint{30, 3});
    Headless.MouseMove(grip);
    Headless.MouseDown(grip);
    Headless.MouseMove({grip.X + 15, grip.Y + 7});
    Headless.MouseUp({grip.X + 15, grip.Y + 7});
    EXPECT_EQ(m.BoundsRect(), TRect::FromSize(35, 27, 60, 40));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"M:WM_ENTERSIZEMOVE", "M:WM_MOVE", "M:WM_EXITSIZEMOVE"}))
        << "the press on the caption area is no client press";
    EXPECT_EQ(PixelAt(Headless, *form, {20, 20}), ColorToRGB(clWhite)) << "the uncovered place is repainted";
    EXPECT_EQ(PixelAt(Headless, *form, {35, 27}), ColorToRGB(clRed));

    // (58, 38) lies in the bottom-right 6 x 6 corner of the 60 x 40 control, since 58 >= 54 and 38
    // >= 34.
    const TPoint corner = THeadlessDesktop::ScreenPoint(m, TPoint{58, 38});
    Headless.MouseMove(corner);
    EXPECT_EQ(Headless.Cursor(), crSizeNWSE);
    Headless.MouseDown(corner);
    Headless.MouseMove({corner.X + 25, corner.Y + 5});
    Headless.MouseUp({corner.X + 25, corner.Y + 5});
    // Dragging by (25, 5) asks for 85 x 45; MaxWidth holds the width at 70 while the height grows
    // to 45.
    EXPECT_EQ(m.BoundsRect(), TRect::FromSize(35, 27, 70, 45)) << "the width stops at the constraint";
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"M:WM_ENTERSIZEMOVE", "M:WM_SIZE", "M:WM_EXITSIZEMOVE"}));

    // (30, 25) is below the caption rows and outside the corner, so the hit test falls to the base
    // class and the press reaches M as WM_LBUTTONDOWN.
    Headless.Click(m, TPoint{30, 25});
    EXPECT_EQ(log.Take(), std::vector<std::string>{"M:WM_LBUTTONDOWN"}) << "the client area still clicks";
    EXPECT_EQ(m.BoundsRect(), TRect::FromSize(35, 27, 70, 45));
}
