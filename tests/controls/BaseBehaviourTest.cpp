// The bases' bookkeeping: update brackets, bounds-change reports, the image-list selection and
// the face controller's reference.

#include "ControlsTestSupport.h"

#include "controls/base/NuvFaceController.h"
#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvPanels.h"

#include <vector>

namespace {

class BaseBehaviourTest : public ControlsTest {};

// The test checks that nested BeginUpdate/EndUpdate pairs on a windowed panel queue exactly one
// repaint, and only when the outermost bracket closes.
TEST_F(BaseBehaviourTest, WindowedUpdateBracketRepaintsOnceWhenTheOutermostEndUpdateCloses) {
    auto form = MakeForm({0, 0, 200, 100});
    auto& panel = MakeComponent<TCounting<TNuvSimplePanel>>(*form);
    panel.SetParent(form.get());
    Headless.Pump();
    // Zeroing the counter after the first pump discounts the paint the panel gets on being shown,
    // so each later count is only the repaints the brackets cause.
    panel.Paints = 0;

    panel.BeginUpdate();
    panel.BeginUpdate();
    // With two BeginUpdate calls open, this EndUpdate only lowers the count from 2 to 1, so
    // nothing is queued and the pump paints nothing.
    panel.EndUpdate(true);
    Headless.Pump();
    EXPECT_EQ(panel.Paints, 0) << "still inside the outer bracket";
    panel.EndUpdate(true);
    Headless.Pump();
    EXPECT_EQ(panel.Paints, 1);

    panel.EndUpdate(true); // already zero: repaints once and stays at zero
    Headless.Pump();
    EXPECT_EQ(panel.Paints, 2);
    // The third EndUpdate repainted but left IsUpdating false, so the count did not go below zero.
    EXPECT_FALSE(panel.IsUpdating());
}

TEST_F(BaseBehaviourTest, GraphicUpdateBracketRepaintsAtTheSecondEndUpdate) {
    auto form = MakeForm({0, 0, 200, 100});
    auto& control = MakeComponent<TCounting<TNuvGraphicControl>>(*form);
    control.SetParent(form.get());
    Headless.Pump();
    control.Paints = 0;
    // This is the same two-level bracket as the windowed test: the first EndUpdate leaves the
    // count at 1 and queues no repaint.
    control.BeginUpdate();
    control.BeginUpdate();
    control.EndUpdate(true);
    Headless.Pump();
    EXPECT_EQ(control.Paints, 0);
    control.EndUpdate(true);
    Headless.Pump();
    EXPECT_EQ(control.Paints, 1);
}

// Unlike the windowed base, the windowless one requires pairs: an extra EndUpdate is a fault in
// the caller, reported by name, and leaves the control able to repaint and bracket again.
TEST_F(BaseBehaviourTest, GraphicEndUpdateWithoutBeginUpdateRaisesAndChangesNothing) {
    auto form = MakeForm({0, 0, 200, 100});
    auto& control = MakeComponent<TCounting<TNuvGraphicControl>>(*form);
    control.SetParent(form.get());
    Headless.Pump();
    control.Paints = 0;

    // FAIL runs only if EndUpdate returns normally, so reaching the catch is the check that it
    // raised.
    try {
        control.EndUpdate(true);
        FAIL() << "an unpaired EndUpdate must raise";
    } catch (const EUpdateBracketError& e) {
        EXPECT_STREQ(e.what(), "EndUpdate without BeginUpdate");
    }
    Headless.Pump();
    // The refused call queued no repaint, and the count stayed at zero instead of going negative.
    EXPECT_EQ(control.Paints, 0);
    EXPECT_FALSE(control.IsUpdating());

    // Reopening the bracket shows the fault left the counter usable: it goes from 0 to 1 and back
    // to 0, with one repaint.
    control.BeginUpdate();
    EXPECT_TRUE(control.IsUpdating());
    control.EndUpdate(true);
    Headless.Pump();
    EXPECT_EQ(control.Paints, 1) << "the bracket still closes after the fault";
}

TEST_F(BaseBehaviourTest, BoundsChangesReportPositionAndSizeSeparately) {
    struct TCase {
        const char* Name;
        TRect Bounds;
        std::vector<TNuvBoundsChangeStates> Expected;
    };
    // These are bit masks for the two kinds of change; a single call that both moves and resizes
    // must give one report carrying both bits, not two reports.
    const unsigned pos = BoundsChangeBit(bcPos), size = BoundsChangeBit(bcSize);
    // Every case starts from {10, 10, 40, 40}: "move only" keeps the 30 x 30 size, "resize only"
    // keeps the top-left and widens to 50 x 30, and "nothing" repeats the rectangle, so no report
    // is expected.
    const TCase cases[] = {
        {"move only", {20, 10, 50, 40}, {pos}},
        {"resize only", {10, 10, 60, 40}, {size}},
        {"both", {0, 0, 10, 10}, {pos | size}},
        {"nothing", {10, 10, 40, 40}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh form and control, so no earlier report or bounds carry into the
        // next case.
        auto form = MakeForm({0, 0, 200, 100});
        auto& control = MakeComponent<TNuvGraphicControl>(*form);
        control.SetBoundsRect({10, 10, 40, 40});
        control.SetParent(form.get());
        std::vector<TNuvBoundsChangeStates> log;
        // The handler is attached after the starting bounds and parent are set, so only the change
        // under test is logged.
        control.OnBoundsChange = [&](TObject*, TNuvBoundsChangeStates s) { log.push_back(s); };
        control.SetBoundsRect(c.Bounds);
        EXPECT_EQ(log, c.Expected);
    }
}

TEST_F(BaseBehaviourTest, ImageSelectionIgnoresNegativeIndexesAndFollowsTheList) {
    // The list holds 8 x 8 items and starts with one red item, so only index 0 is valid.
    TCustomImageList images(8, 8);
    TBitmap tile(8, 8);
    tile.Fill(clRed);
    images.Add(tile);
    auto form = MakeForm({0, 0, 200, 100});
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetParent(form.get());
    EXPECT_TRUE(panel.IMLEmpty());
    panel.SetImageList(&images);
    EXPECT_FALSE(panel.IMLEmpty());
    // The panel clamps a negative index to 0, which selects the one item, so the list is not
    // empty.
    panel.SetImageIndex(-1);
    EXPECT_EQ(panel.ImageIndex(), 0);
    panel.SetImageIndex(1);
    // Index 1 is past the single item; adding a second item makes the same stored index valid with
    // no new set, so emptiness is judged against the list's count on each call.
    EXPECT_TRUE(panel.IMLEmpty());
    images.Add(tile);
    EXPECT_FALSE(panel.IMLEmpty());

    auto& graphic = MakeComponent<TNuvGraphicControl>(*form);
    graphic.SetImageList(&images);
    graphic.SetImageIndex(-1);
    EXPECT_EQ(graphic.ImageIndex(), -1) << "-1 selects no image on a graphic control";
    EXPECT_TRUE(graphic.IMLEmpty());
    // Any negative index is stored as -1 on the graphic control.
    graphic.SetImageIndex(-2);
    EXPECT_EQ(graphic.ImageIndex(), -1);
    // ListIndex clamps -1 to 0, unlike ImageIndex on the same control.
    graphic.SetListIndex(-1);
    EXPECT_EQ(graphic.ListIndex(), 0);
}

// A controller that supplies a background colour and a 3-D border answer.
class TColourController : public TNuvFaceController {
public:
    using TNuvFaceController::TNuvFaceController;
    // Every control gets fuchsia whatever its own colour; the control argument is not read.
    std::optional<TColor> GetBackColor(const TControl&) override { return clFuchsia; }
};

TEST_F(BaseBehaviourTest, FaceControllerSuppliesAppearanceAndIsForgottenWhenItGoes) {
    auto form = MakeForm({0, 0, 200, 100});
    // The controller is made on the form but deleted by hand below, so its address is kept as a
    // pointer.
    auto* controller = &MakeComponent<TColourController>(*form);
    // A plain control: panels answer their background colour themselves.
    auto& panel = MakeComponent<TNuvCustomControl>(*form);
    panel.SetBoundsRect({10, 10, 110, 60});
    // Theme mode none and an aqua colour of its own let the two pixel reads tell the controller's
    // colour from the control's.
    panel.SetThemeMode(ttmNone);
    panel.SetColor(clAqua);
    panel.SetParent(form.get());
    panel.SetFaceController(controller);
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {50, 25}), clFuchsia);
    // The controller keeps a list of the controls attached to it; this panel is the only one.
    ASSERT_EQ(controller->Controls().size(), 1u);

    panel.SetFocus();
    Headless.Pump();
    EXPECT_GT(controller->StateChangeCount(), 0) << "told of the focus change";

    // Deleting the controller must clear the control's reference, after which the repaint falls
    // back to the control's own aqua.
    delete controller;
    EXPECT_EQ(panel.FaceController(), nullptr);
    panel.Invalidate();
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {50, 25}), clAqua);
}

} // namespace
