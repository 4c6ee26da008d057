// The bound label of the edit and the combo box: its place for each position, following the
// control's moves, size, parent, visibility and enabled state, forgetting a label that leaves the
// form, the label read from an older form's "SubLabel", and the published names.

#include "controls/ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/edits/NuvComboBox.h"
#include "controls/edits/NuvEdit.h"
#include "platform/core/PublishedProperties.h"

#include <functional>
#include <string>

namespace {

// One control with a bound label, reached the same way whatever its class.
struct TBound {
    // The control the label is bound to; the tests move, size, re-parent, hide and free the label
    // through it.
    TControl* Control = nullptr;
    // Returns the control's current label, or nullptr while none exists: an empty caption creates
    // none, and the pointer goes back to null once the label is freed or taken off the form.
    std::function<TNuvBoundLabel*()> Label;
    std::function<void(const std::string&)> SetCaption;
    std::function<void(TNuvLabelPosition)> SetPosition;
    std::function<void(int)> SetSpacing;
    std::function<void(bool)> SetSync;
};

// Every lambda captures the control by reference, so a TBound is usable only while that control
// lives; after a test frees the control, it no longer calls through its TBound.
template <class C> TBound Bind(C& c) {
    TBound b;
    b.Control = &c;
    b.Label = [&c] { return c.EditLabel(); };
    b.SetCaption = [&c](const std::string& v) { c.SetEditLabelCaption(v); };
    b.SetPosition = [&c](TNuvLabelPosition v) { c.SetLabelPosition(v); };
    b.SetSpacing = [&c](int v) { c.SetLabelSpacing(v); };
    b.SetSync = [&c](bool v) { c.SetLabelSync(v); };
    return b;
}

class BoundLabelTest : public ControlsTest {
protected:
    // Every test puts its controls on this 500 x 300 form at the origin. The destructor frees the
    // form, and with it every component the form owns, before the ControlsTest base destructor
    // runs.
    BoundLabelTest() : Form(MakeForm({0, 0, 500, 300})) {}
    ~BoundLabelTest() override { Form.reset(); }

    // Both kinds, each at (100, 80), 120 wide, on the form.
    std::vector<std::pair<std::string, TBound>> Controls() {
        // The form owns both controls, so freeing the form frees them. Each call builds a fresh
        // pair on the same form.
        auto& edit = MakeComponent<TNuvEdit>(*Form);
        edit.SetName("Edit1");
        edit.SetThemeMode(ttmNone);
        // The edit gets an explicit height of 21. The combo is given 0, so its height is the
        // platform's, and the tests read it back with Height() instead of assuming it.
        edit.SetBounds(100, 80, 120, 21);
        edit.SetParent(Form.get());
        auto& combo = MakeComponent<TNuvComboBox>(*Form);
        combo.SetName("Combo1");
        combo.SetThemeMode(ttmNone);
        combo.SetBounds(100, 80, 120, 0);
        combo.SetParent(Form.get());
        // Processes pending work so the two controls are settled before any test reads a label's
        // place.
        Headless.Pump();
        return {{"edit", Bind(edit)}, {"combo", Bind(combo)}};
    }

    // A label of a fixed 40 x 13, so every place is a number worked out by hand.
    static TNuvBoundLabel& FixedLabel(TBound& b) {
        // A non-empty caption creates the label, so the dereference on the next line has a label
        // to read.
        b.SetCaption("Name");
        TNuvBoundLabel& label = *b.Label();
        // Auto-size goes off first; otherwise fitting the caption could change the 40 x 13 size
        // set on the next line.
        label.SetAutoSize(false);
        // Keeps the label's current left and top and fixes only its width and height.
        label.SetBounds(label.Left(), label.Top(), 40, 13);
        return label;
    }

    std::unique_ptr<TForm> Form;
};

TEST_F(BoundLabelTest, EachPositionPutsTheLabelBesideTheControl) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        TNuvBoundLabel& label = FixedLabel(b);
        EXPECT_EQ(label.Parent(), Form.get());
        EXPECT_EQ(label.BoundControl(), b.Control);
        // The control is 21 pixels high as an edit; the combo's height is the platform's.
        const int h = b.Control->Height();
        // The label is centred on the control's height. For the edit, 80 + (21 - 13) / 2 = 84.
        const int middle = 80 + (h - 13) / 2;
        struct TCase {
            TNuvLabelPosition Position;
            int Spacing;
            TPoint At;
        };
        // Worked places for the 40 x 13 label and the control at (100, 80), 120 wide. lpLeft with
        // spacing 3 gives x = 57. lpRight gives 223. lpAbove with spacing 0 gives y = 67. Spacing
        // -5 on the left gives 65, so the label overlaps the control by 5 pixels.
        const TCase cases[] = {
            {lpAbove, 3, {100, 80 - 13 - 3}},    {lpBelow, 3, {100, 80 + h + 3}},
            {lpLeft, 3, {100 - 40 - 3, middle}}, {lpRight, 3, {100 + 120 + 3, middle}},
            {lpAbove, 0, {100, 80 - 13}},        {lpLeft, -5, {100 - 40 + 5, middle}},
        };
        for (const TCase& c : cases) {
            // Position and spacing are set one after the other, and the place is checked only
            // after both. Both setters run the same placement.
            b.SetPosition(c.Position);
            b.SetSpacing(c.Spacing);
            EXPECT_EQ(label.BoundsRect(), TRect::FromSize(c.At.X, c.At.Y, 40, 13))
                << NuvLabelPositionInfo().Name(c.Position) << " spacing " << c.Spacing;
        }
        // Checks that the edit is exactly 21 high and that the combo is not, so the edit's cases
        // really test the 21-pixel numbers.
        EXPECT_EQ(b.Control->Height() == 21, kind == "edit") << "the worked-out numbers assume this";
    }
}

// A caption that grows the auto-sized label keeps the label's side: on the left its right edge
// stays 3 pixels from the control.
TEST_F(BoundLabelTest, ANewCaptionKeepsTheLabelsSide) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        b.SetPosition(lpLeft);
        b.SetCaption("N");
        TNuvBoundLabel& label = *b.Label();
        // Width of the auto-sized label for the one-letter caption "N", kept to prove the longer
        // caption below widens it.
        const int narrow = label.Width();
        // On the left with the default spacing of 3, the label's right edge is 100 - 3 = 97.
        EXPECT_EQ(label.BoundsRect().Right, 100 - 3);
        // The caption is set on the label itself, not through the control, and the label is still
        // re-placed. The label grows leftwards, so its right edge stays at 97.
        label.SetCaption("A much longer caption");
        ASSERT_GT(label.Width(), narrow);
        EXPECT_EQ(label.BoundsRect().Right, 100 - 3);
        // After the change the label's height is auto-sized, and the label is still centred on the
        // control by that new height.
        EXPECT_EQ(label.Top(), 80 + (b.Control->Height() - label.Height()) / 2);
    }
}

TEST_F(BoundLabelTest, TheLabelFollowsMovesSizesAndANewParent) {
    auto& panel = MakeComponent<TNuvSimplePanel>(*Form);
    panel.SetBounds(0, 150, 400, 140);
    panel.SetParent(Form.get());
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        TNuvBoundLabel& label = FixedLabel(b);
        b.SetPosition(lpRight);
        // The control moves and widens while keeping its own height, which for the combo is the
        // platform's.
        b.Control->SetBounds(30, 40, 200, b.Control->Height());
        const int middle = 40 + (b.Control->Height() - 13) / 2;
        // The right side follows the new right edge: 30 + 200 + 3 = 233.
        EXPECT_EQ(label.BoundsRect(), TRect::FromSize(30 + 200 + 3, middle, 40, 13));
        b.SetPosition(lpBelow);
        b.Control->SetBounds(30, 40, 150, b.Control->Height());
        // Below the control, the label's left stays at the control's left (30) whatever the
        // control's width.
        EXPECT_EQ(label.BoundsRect(), TRect::FromSize(30, 40 + b.Control->Height() + 3, 40, 13));
        // Re-parenting the control moves the label into the same parent, and moving the control
        // back returns the label too.
        b.Control->SetParent(&panel);
        EXPECT_EQ(label.Parent(), &panel);
        b.Control->SetParent(Form.get());
        EXPECT_EQ(label.Parent(), Form.get());
    }
}

TEST_F(BoundLabelTest, WithLabelSyncTheLabelShowsAndIsEnabledWithTheControl) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        b.SetCaption("Name");
        TNuvBoundLabel& label = *b.Label();
        // Label sync starts on (its published default is True), so hiding and disabling the
        // control carries the label along.
        b.Control->SetVisible(false);
        EXPECT_FALSE(label.Visible());
        b.Control->SetEnabled(false);
        EXPECT_FALSE(label.Enabled());
        b.Control->SetVisible(true);
        b.Control->SetEnabled(true);
        EXPECT_TRUE(label.Visible());
        EXPECT_TRUE(label.Enabled());
        // With sync off, the control's visibility and enabled state no longer reach the label.
        b.SetSync(false);
        b.Control->SetVisible(false);
        b.Control->SetEnabled(false);
        EXPECT_TRUE(label.Visible()) << "without sync the label keeps its own state";
        EXPECT_TRUE(label.Enabled());
        // Turning sync back on copies the control's current hidden and disabled state straight
        // away, with no further change to the control.
        b.SetSync(true);
        EXPECT_FALSE(label.Visible()) << "switching sync on takes the control's state at once";
        EXPECT_FALSE(label.Enabled());
    }
}

// A label freed, or taken off the form, is forgotten: the control moves without touching it.
TEST_F(BoundLabelTest, ALabelThatLeavesTheFormIsForgotten) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        b.SetCaption("Gone");
        // The label is freed directly, not through the control. The control must drop its pointer,
        // which the next line checks.
        b.Label()->Free();
        EXPECT_EQ(b.Label(), nullptr);
        // Moving, hiding and showing the control with no label run the control's follow-up code
        // with nothing left to follow.
        b.Control->SetBounds(20, 30, 120, b.Control->Height());
        b.Control->SetVisible(false);
        b.Control->SetVisible(true);
        Headless.Pump();

        b.SetCaption("Taken");
        TNuvBoundLabel* taken = b.Label();
        ASSERT_NE(taken, nullptr) << "a new caption makes a new label";
        const TRect before = taken->BoundsRect();
        // Taking the label out of the form's components unbinds it both ways. The control forgets
        // the label, and the label forgets the control.
        Form->RemoveComponent(taken);
        EXPECT_EQ(b.Label(), nullptr);
        EXPECT_EQ(taken->BoundControl(), nullptr);
        b.Control->SetBounds(60, 90, 120, b.Control->Height());
        // The control moves, but the removed label keeps the bounds it had.
        EXPECT_EQ(taken->BoundsRect(), before);
        // The form no longer owns this label, so the test frees it. The control then moves once
        // more with that label gone.
        taken->Free();
        b.Control->SetBounds(61, 90, 120, b.Control->Height());
    }
}

TEST_F(BoundLabelTest, AControlThatGoesTakesItsLabelAlong) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        b.SetCaption("Name");
        // The label is held through TComponentRef, so the test can check that it was freed without
        // reading through a freed pointer.
        TComponentRef<TNuvBoundLabel> label(b.Label());
        const int count = Form->ComponentCount();
        b.Control->Free();
        EXPECT_FALSE(label.Alive());
        // Freeing the control removes two components from the form: the control and its label.
        EXPECT_EQ(Form->ComponentCount(), count - 2);
    }
}

TEST_F(BoundLabelTest, AnEmptyCaptionMakesNoLabel) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        // An empty caption creates no label.
        b.SetCaption("");
        EXPECT_EQ(b.Label(), nullptr);
        b.SetPosition(lpLeft);
        b.SetSpacing(8);
        // Position and spacing set while there is no label are kept until one is created.
        EXPECT_EQ(b.Label(), nullptr) << "settings wait for the label";
        b.SetCaption("Late");
        ASSERT_NE(b.Label(), nullptr);
        // The new label takes the waiting settings: on the left with spacing 8, its right edge is
        // 100 - 8 = 92.
        EXPECT_EQ(b.Label()->BoundsRect().Right, 100 - 8);
    }
}

// An older form kept the label as "SubLabel"; it is read into the bound label, which is placed
// once the control has its final bounds after loading.
TEST_F(BoundLabelTest, AStoredSubLabelIsReadIntoTheBoundLabel) {
    for (const char* kind : {"TNuvEdit", "TNuvComboBox"}) {
        SCOPED_TRACE(kind);
        TControl* control = nullptr;
        if (std::string(kind) == "TNuvEdit")
            control = &MakeComponent<TNuvEdit>(*Form);
        else
            control = &MakeComponent<TNuvComboBox>(*Form);
        // Properties are set as they would be while a form is read. The label is placed only once
        // EndLoading runs and the control has its final bounds.
        control->BeginLoading();
        // The property is set by name through the published-property layer. An ASSERT here returns
        // only from this lambda, so a missing property fails the test but the remaining properties
        // are still set.
        const auto set = [&](const char* name, const char* value) {
            const TPropInfo* p = GetPropInfo(*control, name);
            ASSERT_NE(p, nullptr) << name;
            std::string error;
            EXPECT_TRUE(SetPropText(*control, *p, value, &error)) << name << ": " << error;
        };
        set("SubLabel.Caption", "Stored");
        set("SubLabel.Position", "lpBelow");
        set("SubLabel.Spacing", "6");
        set("Left", "40");
        set("Top", "50");
        set("Width", "90");
        set("Visible", "False");
        // The parent is set before EndLoading, so the label can be placed in the form when loading
        // ends.
        control->SetParent(Form.get());
        control->EndLoading();
        TNuvBoundLabel* label = nullptr;
        // The control is held only as a TControl*, so the label is found by scanning the form for
        // the label bound to this control.
        for (TComponent* c : Form->ComponentList())
            if (auto* l = dynamic_cast<TNuvBoundLabel*>(c); l && l->BoundControl() == control) label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), "Stored");
        EXPECT_EQ(label->Parent(), Form.get());
        EXPECT_EQ(label->Left(), 40);
        // Below the control with the stored spacing of 6: 50 + the control's height + 6.
        EXPECT_EQ(label->Top(), 50 + control->Height() + 6);
        EXPECT_FALSE(label->Visible()) << "with the control loaded hidden";
        // The stored "SubLabel" values read back through the current names, EditLabel.Caption and
        // LabelPosition.
        EXPECT_EQ(GetPropText(*control, *GetPropInfo(*control, "EditLabel.Caption")), "Stored");
        EXPECT_EQ(GetPropText(*control, *GetPropInfo(*control, "LabelPosition")), "lpBelow");
        // Freeing the control also frees its label, as AControlThatGoesTakesItsLabelAlong shows.
        control->Free();
    }
}

TEST_F(BoundLabelTest, PublishedWithTheirDefaults) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        TControl& c = *b.Control;
        // The default text of each of the four published names.
        const std::pair<const char*, const char*> defaults[] = {{"EditLabel.Caption", ""},
                                                                {"LabelPosition", "lpAbove"},
                                                                {"LabelSpacing", "3"},
                                                                {"LabelSync", "True"}};
        for (const auto& [name, value] : defaults) {
            const TPropInfo* p = GetPropInfo(c, name);
            ASSERT_NE(p, nullptr) << name;
            EXPECT_EQ(GetPropText(c, *p), value) << name;
        }
        // Reading the caption property does not create a label.
        EXPECT_EQ(b.Label(), nullptr) << "reading makes no label";
        // Setting the caption by name creates the label, and setting the position by name places
        // it.
        ASSERT_TRUE(SetPropText(c, *GetPropInfo(c, "EditLabel.Caption"), "By name"));
        ASSERT_TRUE(SetPropText(c, *GetPropInfo(c, "LabelPosition"), "lpRight"));
        ASSERT_NE(b.Label(), nullptr);
        // On the right with the default spacing of 3: 100 + 120 + 3 = 223.
        EXPECT_EQ(b.Label()->Left(), 100 + 120 + 3);
        // 100000 is rejected as a spacing value, so SetPropText reports failure.
        EXPECT_FALSE(SetPropText(c, *GetPropInfo(c, "LabelSpacing"), "100000")) << "out of range";
    }
}

} // namespace

namespace {

// A label the user hid stays hidden while the control only moves, sizes or changes parent; the
// control's own showing and hiding still carries it along.
TEST_F(BoundLabelTest, ALabelHiddenByHandStaysHiddenWhenTheControlMoves) {
    auto& panel = MakeComponent<TNuvSimplePanel>(*Form);
    panel.SetBounds(0, 150, 400, 140);
    panel.SetParent(Form.get());
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        b.SetCaption("Name");
        TNuvBoundLabel& label = *b.Label();
        // The label is hidden and disabled through the label itself, not through the control.
        label.SetVisible(false);
        label.SetEnabled(false);
        // A move, a new position, a new parent and a new caption each re-place the label, and none
        // of them may show or enable it again.
        b.Control->SetBounds(20, 40, 200, b.Control->Height());
        b.SetPosition(lpLeft);
        b.Control->SetParent(&panel);
        label.SetCaption("A longer name");
        EXPECT_FALSE(label.Visible());
        EXPECT_FALSE(label.Enabled());
        // Hiding and then showing the control passes the control's visibility to the label. Only
        // visibility is checked afterwards.
        b.Control->SetVisible(false);
        b.Control->SetVisible(true);
        EXPECT_TRUE(label.Visible()) << "the control's showing shows it";
        // A label made beside a hidden control starts hidden.
        label.Free();
        b.Control->SetVisible(false);
        b.SetCaption("Again");
        ASSERT_NE(b.Label(), nullptr);
        EXPECT_FALSE(b.Label()->Visible());
        b.Control->SetVisible(true);
    }
}

// The control kept by an aligned or anchored layout drags the label along as the form sizes.
TEST_F(BoundLabelTest, TheLabelFollowsAlignmentAndAnchors) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        TNuvBoundLabel& label = FixedLabel(b);
        b.SetPosition(lpRight);
        // Anchored to the right, the control's right edge moves by the form's extra 100 pixels
        // when the form widens from 500 to 600.
        b.Control->SetAnchors(TAnchors{akRight, akTop});
        Form->SetBounds(0, 0, 600, 300);
        Headless.Pump();
        // The label is re-placed after the layout pass, not only after a direct SetBounds.
        EXPECT_EQ(label.Left(), b.Control->BoundsRect().Right + 3);
        b.SetPosition(lpBelow);
        // Aligned to the top, the control gets its bounds from the form's layout, and the label
        // below it follows them.
        b.Control->SetAlign(alTop);
        Headless.Pump();
        EXPECT_EQ(label.Top(), b.Control->BoundsRect().Bottom + 3);
        EXPECT_EQ(label.Left(), b.Control->Left());
        // Alignment and anchors are reset before the loop builds the next kind's control on the
        // same form.
        b.Control->SetAlign(alNone);
        b.Control->SetAnchors(TAnchors{akLeft, akTop});
    }
}

// Whatever goes first when the label's parent is freed, nothing is left pointing at the dead.
TEST_F(BoundLabelTest, TheLabelsParentFreedFirst) {
    for (auto& [kind, b] : Controls()) {
        SCOPED_TRACE(kind);
        auto& panel = MakeComponent<TNuvSimplePanel>(*Form);
        panel.SetBounds(0, 150, 400, 140);
        panel.SetParent(Form.get());
        b.SetCaption("Name");
        // The label is moved into the panel by hand, so the panel's freeing reaches the label
        // while the control stays on the form.
        b.Label()->SetParent(&panel); // the user's own choice
        panel.Free();
        // Freeing the panel also frees the label, and the control forgets it.
        EXPECT_EQ(b.Label(), nullptr);
        b.Control->SetBounds(10, 10, 100, b.Control->Height());
        b.SetCaption("Again");
        ASSERT_NE(b.Label(), nullptr);
        // A label created afterwards goes into the control's parent, the form, not into a panel
        // chosen earlier.
        EXPECT_EQ(b.Label()->Parent(), Form.get());
    }
}

// The form goes with the control brought to the front (freed first by its parent) or sent back.
TEST_F(BoundLabelTest, TheFormFreesControlAndLabelInEitherOrder) {
    // BringToFront and SendToBack change the control's place among the form's children, so
    // destroying the form frees the control before its label in one round and after it in the
    // other.
    for (bool front : {true, false}) {
        // Each round builds a new form. Assigning it frees the previous form and everything on it.
        Form = MakeForm({0, 0, 500, 300});
        for (auto& [kind, b] : Controls()) {
            b.SetCaption("Name");
            if (front)
                b.Control->BringToFront();
            else
                b.Control->SendToBack();
        }
        Form.reset();
    }
    // Leaves a live form for the fixture's destructor to reset.
    Form = MakeForm({0, 0, 500, 300});
}

} // namespace
