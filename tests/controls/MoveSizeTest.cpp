// Run-time moving and sizing with the mouse.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"

namespace {

class MoveSizeTest : public ControlsTest {
protected:
    // Presses at a client point of the control, drags by (dx, dy) and releases.
    void Drag(const TControl& control, TPoint client, int dx, int dy) {
        // The pointer is first moved onto the start point so the control sees it over itself
        // before the press, as a real user's pointer would be.
        const TPoint start = THeadlessDesktop::ScreenPoint(control, client);
        Headless.MouseMove(start);
        Headless.MouseDown(start);
        // The halfway move gives the control a motion event between press and release, so the drag
        // is not one jump; integer halving rounds toward zero, so dx = 15 moves 7 pixels here.
        Headless.MouseMove({start.X + dx / 2, start.Y + dy / 2});
        Headless.MouseMove({start.X + dx, start.Y + dy});
        Headless.MouseUp({start.X + dx, start.Y + dy});
    }
};

TEST_F(MoveSizeTest, DraggingTheClientAreaMovesTheControlAndRaisesOnMove) {
    auto form = MakeForm({0, 0, 400, 300});
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetBoundsRect({20, 20, 120, 80});
    panel.SetAllowMoving(true);
    panel.SetParent(form.get());
    int moves = 0;
    panel.OnMove = [&](TObject*) { ++moves; };
    // Pending messages are handled before the drag so the form and panel windows already stand at
    // their bounds when screen points are worked out.
    Headless.Pump();

    // The whole drag shifts the bounds by (30, 15): (20, 20, 120, 80) becomes (50, 35, 150, 95),
    // and the size stays 100 x 60.
    Drag(panel, {50, 30}, 30, 15);
    EXPECT_EQ(panel.BoundsRect(), TRect(50, 35, 150, 95));
    // The drag sends two motion events, yet OnMove counts one, so the event comes once per drag
    // and not once per motion.
    EXPECT_EQ(moves, 1);
}

TEST_F(MoveSizeTest, EdgeBandsSizeTheControl) {
    struct TCase {
        const char* Name;
        TPoint Press;
        int Dx, Dy;
        TRect Expected;
    };
    // A 100 x 60 panel at (20, 20) with the classic 4-pixel sensing band.
    const TCase cases[] = {
        {"right", {98, 30}, 20, 5, {20, 20, 140, 80}},
        {"bottom", {50, 59}, 5, 10, {20, 20, 120, 90}},
        {"left", {1, 30}, -10, 0, {10, 20, 120, 80}},
        {"top", {50, 3}, 0, -5, {20, 15, 120, 80}},
        {"bottom right", {99, 59}, 10, 10, {20, 20, 130, 90}},
        {"top left", {0, 0}, 5, 5, {25, 25, 120, 80}},
        {"inner area: nothing", {50, 30}, 10, 10, {20, 20, 120, 80}},
        {"just inside the band: nothing", {95, 30}, 10, 0, {20, 20, 120, 80}},
    };
    // Each case builds a fresh form and panel so one drag cannot shift the next case's start. For
    // example, "right" presses at x = 98 and drags 20, so the right edge goes from 120 to 140.
    // "top left" drags the corner (5, 5), so left and top move while right and bottom stay put.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 400, 300});
        auto& panel = MakeComponent<TNuvSimplePanel>(*form);
        panel.SetBoundsRect({20, 20, 120, 80});
        panel.SetAllowSizing(true);
        panel.SetParent(form.get());
        Headless.Pump();
        Drag(panel, c.Press, c.Dx, c.Dy);
        EXPECT_EQ(panel.BoundsRect(), c.Expected);
    }
}

TEST_F(MoveSizeTest, SizeGripSizesFromTheBottomRightSquare) {
    auto form = MakeForm({0, 0, 400, 300});
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetBoundsRect({20, 20, 120, 80});
    panel.SetAllowSizing(true);
    panel.SetSizeGrip(true);
    panel.SetParent(form.get());
    Headless.Pump();
    // (90, 50) is 10 pixels in from both the right and bottom edges, so the grip's square reaches
    // that far. The corner moves by (10, 10), giving (130, 90).
    Drag(panel, {90, 50}, 10, 10);
    EXPECT_EQ(panel.BoundsRect(), TRect(20, 20, 130, 90));
    Drag(panel, {0, 0}, 10, 10); // without the grip's square, the edges do not size
    EXPECT_EQ(panel.BoundsRect(), TRect(20, 20, 130, 90));
}

// A grip without run-time sizing stands for its form, as a status bar's grip does: it sizes a form
// the user may size, with the sizing cursor, and is only a picture on a fixed-size form.
TEST_F(MoveSizeTest, AGripWithoutRunTimeSizingSizesItsSizeableForm) {
    // The same grip and drag are tried on a form the user may size and on a fixed one; only the
    // form's border style differs.
    for (const TBorderStyle style : {bsSizeable, bsSingle}) {
        SCOPED_TRACE(style == bsSizeable ? "sizeable" : "single");
        auto form = MakeForm({0, 0, 400, 300});
        form->SetBorderStyle(style);
        auto& panel = MakeComponent<TNuvSimplePanel>(*form);
        panel.SetBoundsRect({20, 20, 120, 80});
        panel.SetSizeGrip(true);
        panel.SetParent(form.get());
        Headless.Pump();
        // Hovering alone, before any press, already shows whether the grip will size the form.
        Headless.MouseMove(THeadlessDesktop::ScreenPoint(panel, TPoint{95, 55}));
        EXPECT_EQ(Headless.Cursor(), style == bsSizeable ? crSizeNWSE : crArrow);
        Drag(panel, {95, 55}, 30, 20);
        // Run-time sizing is off, so the panel keeps its own bounds in both cases; the drag goes
        // only to the form.
        EXPECT_EQ(panel.BoundsRect(), TRect(20, 20, 120, 80));
        // A sizeable form grows by the drag (30, 20), from 400 x 300 to 430 x 320.
        EXPECT_EQ(form->BoundsRect(), style == bsSizeable ? TRect(0, 0, 430, 320) : TRect(0, 0, 400, 300));
    }
}

TEST_F(MoveSizeTest, LockedOrAlignedControlsStayPut) {
    auto form = MakeForm({0, 0, 400, 300});
    auto& locked = MakeComponent<TNuvSimplePanel>(*form);
    locked.SetBoundsRect({20, 20, 120, 80});
    locked.SetAllowMoving(true);
    locked.SetAllowSizing(true);
    locked.SetControlLocked(true);
    locked.SetParent(form.get());
    auto& aligned = MakeComponent<TNuvSimplePanel>(*form);
    aligned.SetHeight(50);
    aligned.SetAlign(alBottom);
    aligned.SetAllowMoving(true);
    aligned.SetParent(form.get());
    Headless.Pump();
    // The bounds are read after the pump, once bottom alignment has laid the panel out across the
    // form, so the drags below are measured against its settled place.
    const TRect alignedBounds = aligned.BoundsRect();

    Drag(locked, {50, 30}, 30, 15);
    // x = 99 is the right-hand pixel column, which on an unlocked panel with sizing allowed would
    // start an edge drag.
    Drag(locked, {99, 30}, 30, 0);
    // The drag is upward by 40 and sideways by 30; neither may move a bottom-aligned panel.
    Drag(aligned, {100, 25}, 30, -40);
    EXPECT_EQ(locked.BoundsRect(), TRect(20, 20, 120, 80));
    EXPECT_EQ(aligned.BoundsRect(), alignedBounds);
}

} // namespace
