// Hot tracking of windowed and windowless controls, and the order of the focus notifications.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/text/NuvSimpleLabel.h"

#include <string>
#include <vector>

namespace {

// Uses the shared fixture unchanged.
class HotTrackFocusTest : public ControlsTest {};

TEST_F(HotTrackFocusTest, EnterAndExitEventsForWindowedAndWindowlessControls) {
    struct TCase {
        const char* Name;
        bool Windowed;
        bool Enabled;
        std::vector<std::string> Expected;
    };
    // A disabled windowless control must raise neither event, so its expected log is empty.
    const TCase cases[] = {
        {"windowed", true, true, {"enter", "exit"}},
        {"windowless", false, true, {"enter", "exit"}},
        {"windowless disabled", false, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own form, so no control or handler carries over between cases.
        auto form = MakeForm({0, 0, 300, 200});
        std::vector<std::string> log;
        TControl* control = nullptr;
        // The panel is the windowed case and the label the windowless one; exit is hooked on the
        // concrete type, and enter through the TControl pointer.
        if (c.Windowed) {
            auto& panel = MakeComponent<TNuvSimplePanel>(*form);
            panel.OnMouseExit = [&](TObject*) { log.push_back("exit"); };
            control = &panel;
        } else {
            auto& label = MakeComponent<TNuvSimpleLabel>(*form);
            label.SetCaption("Label text");
            label.OnMouseExit = [&](TObject*) { log.push_back("exit"); };
            control = &label;
        }
        control->OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
        control->SetBoundsRect({50, 50, 150, 90});
        // Enabled state is set before parenting and pumping, so the control is never shown in the
        // other state.
        control->SetEnabled(c.Enabled);
        control->SetParent(form.get());
        Headless.Pump();

        // Starting outside the control makes the next move an entry rather than a move within it.
        Headless.MouseMove({10, 10});
        Headless.MouseMove(*control, TPoint{5, 5});
        // MouseAbove is checked only for the panel, the only case cast to a type that exposes it.
        if (auto* panel = dynamic_cast<TNuvSimplePanel*>(control)) {
            EXPECT_TRUE(panel->MouseAbove());
        }
        Headless.MouseMove(*control, TPoint{10, 6}); // moving inside raises nothing more
        Headless.MouseMove({10, 10});
        if (auto* panel = dynamic_cast<TNuvSimplePanel*>(control)) {
            EXPECT_FALSE(panel->MouseAbove());
        }
        // Both enabled kinds must log exactly one enter and one exit, in that order.
        EXPECT_EQ(log, c.Expected);
    }
}

TEST_F(HotTrackFocusTest, AfterEnterAndAfterExitRunOnceTheFocusChangeIsComplete) {
    auto form = MakeForm({0, 0, 300, 200});
    std::vector<std::string> log;
    // Builds a focusable panel whose handlers log "<name>.<event>"; the name is copied into each
    // handler, and the log is captured by reference.
    auto make = [&](const char* name, TRect bounds) -> TNuvSimplePanel& {
        auto& p = MakeComponent<TNuvSimplePanel>(*form);
        p.SetName(name);
        p.SetBoundsRect(bounds);
        p.SetTabStop(true);
        p.SetParent(form.get());
        const std::string n = name;
        p.OnEnter = [&log, n](TObject*) { log.push_back(n + ".Enter"); };
        p.OnExit = [&log, n](TObject*) { log.push_back(n + ".Exit"); };
        // When AfterEnter runs, the panel must already have focus and be the screen's active
        // control.
        p.OnAfterEnter = [&log, n, &p](TObject*) {
            log.push_back(n + ".AfterEnter");
            EXPECT_TRUE(p.Focused());
            EXPECT_EQ(Screen().ActiveControl(), &p);
        };
        p.OnAfterExit = [&log, n](TObject*) { log.push_back(n + ".AfterExit"); };
        return p;
    };
    TNuvSimplePanel& a = make("A", {10, 10, 100, 60});
    TNuvSimplePanel& b = make("B", {110, 10, 200, 60});
    // A starts focused, and the log is cleared after pumping, so only the move from A to B is
    // recorded.
    a.SetFocus();
    Headless.Pump();
    log.clear();

    b.SetFocus();
    // SetFocus raises only Exit and Enter at once; the after-notifications are still queued.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Exit", "B.Enter"})) << "the after-notifications wait";
    Headless.Pump();
    // Pumping delivers A's AfterExit before B's AfterEnter.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Exit", "B.Enter", "A.AfterExit", "B.AfterEnter"}));
}

} // namespace
