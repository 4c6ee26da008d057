// The showcase pages: the state of every control after creation, the layout, the speed-button
// groups, the list box columns, the closing button, and the repaint of every control when the
// renderer is switched off and on again.

#include "ShowcaseTestSupport.h"

#include "controls/base/NuvBitmapList.h"
#include "controls/buttons/NuvButtonGroup.h"
#include "controls/buttons/NuvCheckBox.h"
#include "controls/buttons/NuvRadioButton.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "controls/edits/NuvComboBox.h"
#include "controls/edits/NuvEdit.h"
#include "controls/edits/NuvMemo.h"
#include "controls/edits/NuvSpinEdit.h"
#include "controls/containers/NuvButtonBar.h"
#include "controls/kv/KvToolBar.h"
#include "controls/kv/KvXTree.h"
#include "controls/lists/NuvCheckListBox.h"
#include "controls/lists/NuvMultiColumnListBox.h"
#include "controls/lists/NuvProgress.h"
#include "controls/lists/NuvScrollBar.h"
#include "controls/lists/NuvTrackBar.h"
#include "controls/text/NuvLabel.h"
#include "controls/base/NuvControlTheme.h"
#include "controls/text/NuvSimpleLabel.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Checks the showcase window's pages as ShowcaseTest builds them. Build creates the form, after
// which Named looks controls up by name, Sheet1 and Sheet2 are the pages, and Headless clicks,
// pumps and takes pictures. The tests compare properties and sizes with the values the form sets,
// check layout through bounds rectangles, press speed buttons to prove grouping and closing, and
// read the list box's three-part rows. The parameterised renderer test snapshots each themed
// control under the Blue scheme, deactivates the theme and expects different pictures, then
// reselects the simple-gradient renderer and expects identical ones.
std::string ButtonName(int i) {
    return "NuvSpeedButton" + std::to_string(i);
}

// Every themed control of the standard page (the labels and the bitmap list aside).
const std::vector<std::string> ThemedStandardControls{
    "NuvSimplePanel1", "NuvSpeedButton1", "NuvSpeedButton2", "NuvSpeedButton3", "NuvSpeedButton4",
    "NuvSpeedButton5", "NuvSpeedButton6", "NuvSpeedButton7", "NuvSpeedButton8", "NuvSpeedButton9",
    "NuvSpeedButton10", "NuvSpeedButton11", "NuvProgress1", "NuvProgress2", "NuvCheckGroup1",
    "NuvRadioGroup1", "NuvCheckListBox1", "NuvEdit1", "NuvSpinEdit1", "NuvComboBox1", "NuvCheckBox1", "NuvRadioButton1",
    "NuvListBox1", "NuvMemo1", "NuvTrackBar1", "NuvTrackBar2", "NuvScrollBar1", "NuvScrollBar3"};

TEST_F(ShowcaseTest, SpeedButtonRowIsSetUpAsListed) {
    Build();
    auto& panel = Named<TNuvSimplePanel>("NuvSimplePanel1");
    auto& list = Named<TNuvBitmapList>("NuvBitmapList1");
    EXPECT_EQ(panel.Parent(), Sheet1);
    EXPECT_EQ(panel.Align(), alTop);
    EXPECT_EQ(panel.Height(), 37);
    EXPECT_EQ(panel.Bevel().StyleInner(), bvSpace);
    EXPECT_EQ(panel.Bevel().WidthInner(), 4);
    EXPECT_TRUE(panel.Transparent());
    // Eleven lists, indices 0 to 10, cover every list index the buttons use below.
    EXPECT_EQ(list.ListCount(), 11);

    // Starting at -1 lets the first button begin anywhere, including at 0.
    int right = -1;
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(ButtonName(i));
        auto& b = Named<TNuvSpeedButton>(ButtonName(i));
        EXPECT_EQ(b.Parent(), &panel);
        EXPECT_EQ(b.Width(), 60);
        EXPECT_EQ(b.Height(), 29);
        EXPECT_EQ(b.Align(), alLeft);
        EXPECT_EQ(b.ButtonStyle(), ubsWin40Ext);
        EXPECT_TRUE(b.AllowAllUp());
        EXPECT_EQ(b.ImageList(), &list);
        // From the second button on, list indices run backwards: button 2 gets 10 and button 11
        // gets 1, while button 1 uses list 0. All buttons except button 1 show image 9.
        EXPECT_EQ(b.ListIndex(), i == 1 ? 0 : 12 - i);
        EXPECT_EQ(b.ImageIndex(), i == 1 ? 0 : 9);
        // Buttons 3 to 5 form group 4 and buttons 6 to 8 form group 3; the rest have group 0.
        EXPECT_EQ(b.GroupIndex(), i >= 3 && i <= 5 ? 4 : i >= 6 && i <= 8 ? 3 : 0);
        EXPECT_EQ(b.ThemeMode(), ttmNative);
        // Each left edge must be at least the previous right edge, so alLeft stacks the buttons
        // without overlap. The final right edge must still fit the panel.
        EXPECT_GE(b.Left(), right) << "buttons run left to right in their order";
        right = b.Left() + b.Width();
    }
    EXPECT_LE(right, panel.ClientWidth());
}

TEST_F(ShowcaseTest, EachButtonShowsThePictureOfItsOwnList) {
    Build();
    auto& list = Named<TNuvBitmapList>("NuvBitmapList1");
    // The dominant colour of a list's pictures: the most frequent one that is not the mask.
    auto listColor = [&](int listIndex) {
        TBitmap item;
        EXPECT_TRUE(list.GetBitmapItem(listIndex, 9, item, clNone));
        // Counts each colour except the picture's transparent one. On a tie the colour earlier in
        // map order wins, because only a strictly larger count replaces best.
        std::map<TColor, int> counts;
        for (int y = 0; y < item.Height(); ++y)
            for (int x = 0; x < item.Width(); ++x)
                if (item.GetPixel(x, y) != item.EffectiveTransparentColor()) ++counts[item.GetPixel(x, y)];
        // Stays clNone when every pixel is transparent.
        TColor best = clNone;
        int most = 0;
        for (auto [color, n] : counts)
            if (n > most) best = color, most = n;
        return best;
    };
    // Button i must show the colour of list 12 - i and of no other list. For example, button 2
    // shows list 10 and button 11 shows list 1. Button 1 is left out because it uses list 0 and
    // image 0.
    for (int i = 2; i <= 11; ++i) {
        SCOPED_TRACE(ButtonName(i));
        const TBitmap shot = Snapshot(Named(ButtonName(i)));
        for (int l = 1; l <= 10; ++l)
            EXPECT_EQ(HasColor(shot, listColor(l)), l == 12 - i) << "colour of list " << l;
    }
}

TEST_F(ShowcaseTest, StandardControlsStartAsListed) {
    Build();
    auto& progress1 = Named<TNuvProgress>("NuvProgress1");
    EXPECT_EQ(progress1.Position(), 68);
    EXPECT_EQ(progress1.Width(), 193);
    EXPECT_EQ(progress1.Height(), 16);
    // Uses IsVerticalMeter rather than one direction value, so any direction that is not vertical
    // passes.
    EXPECT_FALSE(IsVerticalMeter(progress1.Direction()));
    auto& progress2 = Named<TNuvProgress>("NuvProgress2");
    EXPECT_EQ(progress2.Direction(), mdVertical);
    EXPECT_EQ(progress2.Position(), 67);
    EXPECT_EQ(progress2.Width(), 14);
    EXPECT_EQ(progress2.Height(), 153);
    // The caption keeps its two trailing spaces, which the turned-label check further down also
    // expects.
    EXPECT_EQ(progress2.Caption(), "TNuvProgressBar (vertical)  ");

    auto& checks = Named<TNuvCheckGroup>("NuvCheckGroup1");
    EXPECT_EQ(checks.Caption(), "NuvCheckGroup1");
    // Each item, the last one included, ends with a newline in the text.
    EXPECT_EQ(checks.Items().Text(), "Item 1\nItem 2\nItem 3\nItem 4\nItem 5\n");
    EXPECT_EQ(checks.BtnAlignment().Alignment(), agCenterLeft);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(checks.GetItemCheck(i)) << i;
    auto& radios = Named<TNuvRadioGroup>("NuvRadioGroup1");
    EXPECT_EQ(radios.Caption(), "NuvRadioGroup1");
    EXPECT_EQ(radios.Items().Count(), 5);
    EXPECT_EQ(radios.BtnAlignment().Alignment(), agCenterLeft);
    // An index of -1 means no item is chosen.
    EXPECT_EQ(radios.ItemIndex(), -1);

    auto& checkList = Named<TNuvCheckListBox>("NuvCheckListBox1");
    EXPECT_EQ(checkList.Items().Count(), 5);
    EXPECT_EQ(checkList.Value(), 0);
    EXPECT_EQ(checkList.ItemIndex(), -1);

    auto& edit = Named<TNuvEdit>("NuvEdit1");
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(edit.Caret().BlinkRate(), 530);
    auto& spin = Named<TNuvSpinEdit>("NuvSpinEdit1");
    EXPECT_EQ(spin.Value(), 0);
    EXPECT_TRUE(spin.AutoSelect());
    EXPECT_EQ(spin.Caret().BlinkRate(), 530);
    auto& combo = Named<TNuvComboBox>("NuvComboBox1");
    EXPECT_EQ(combo.Items().Count(), 5);
    EXPECT_EQ(combo.Text(), "NuvComboBox1");
    EXPECT_EQ(combo.Color(), clWhite);

    // The check box and the radio button share TNuvButtonControl's properties, so one loop checks
    // both, each with its own name as caption.
    for (const char* name : {"NuvCheckBox1", "NuvRadioButton1"}) {
        SCOPED_TRACE(name);
        auto& box = Named<TNuvButtonControl>(name);
        EXPECT_EQ(box.Caption(), name);
        EXPECT_FALSE(box.Checked());
        EXPECT_EQ(box.Alignment().Alignment(), agTopLeft);
        EXPECT_EQ(box.Alignment().Spacing(), 4);
    }

    auto& listBox = Named<TNuvListBox>("NuvListBox1");
    EXPECT_EQ(listBox.LB().ItemHeight(), 16);
    EXPECT_EQ(listBox.Color(), clWindow);
    EXPECT_EQ(listBox.Bevel().StandardStyle(), lsNone);
    EXPECT_EQ(listBox.GetIniString(), "50,50,50");

    for (const char* name : {"NuvTrackBar1", "NuvTrackBar2"}) {
        SCOPED_TRACE(name);
        auto& track = Named<TNuvTrackBar>(name);
        EXPECT_TRUE(track.TrackTransparent());
        EXPECT_TRUE(track.TabStop());
        EXPECT_EQ(track.Position(), 0);
        // Orientation and kind follow the name: the first of each pair is horizontal, the second
        // vertical.
        EXPECT_EQ(track.Orientation(), std::string(name) == "NuvTrackBar1" ? toHorizontal : toVertical);
    }
    for (const char* name : {"NuvScrollBar1", "NuvScrollBar3"}) {
        SCOPED_TRACE(name);
        auto& bar = Named<TNuvScrollBar>(name);
        EXPECT_EQ(bar.Kind(), std::string(name) == "NuvScrollBar1" ? skHorizontal : skVertical);
        EXPECT_EQ(bar.Bevel().Mode(), bmWindows);
        EXPECT_EQ(bar.Bevel().StandardStyle(), lsNone);
        EXPECT_EQ(bar.BarWidth(), 0);
        EXPECT_EQ(bar.Back().Style(), sfBrushBitmap);
    }

    auto& memo = Named<TNuvMemo>("NuvMemo1");
    EXPECT_EQ(memo.Bevel().StandardStyle(), lsNone);
    EXPECT_EQ(memo.ScrollBars(), TNuvMemoScrollBarKind::skBoth);
    EXPECT_FALSE(memo.WordWrap());
    ASSERT_EQ(memo.Lines().Count(), 10);
    // Adds the bool from empty() to an int, so three of the ten lines must be empty.
    int empty = 0;
    for (int i = 0; i < memo.Lines().Count(); ++i)
        empty += memo.Lines()[i].empty();
    EXPECT_EQ(empty, 3);
    // The memo's own scroll bars use a plain blue brush, unlike the brush-bitmap back of the
    // standalone scroll bars checked above.
    for (TNuvScrollBarObject* bar : {&memo.HorizScrollBar(), &memo.VertScrollBar()}) {
        EXPECT_EQ(bar->Bevel().StandardStyle(), lsNone);
        EXPECT_EQ(bar->Back().Style(), sfBrush);
        EXPECT_EQ(bar->Back().Brush().Color, clBlue);
    }

    // The sizes the controls' worked examples are given for.
    const std::pair<const char*, TPoint> sizes[] = {
        {"NuvScrollBar1", {193, 16}}, {"NuvScrollBar3", {16, 161}},     {"NuvTrackBar1", {193, 35}},
        {"NuvTrackBar2", {41, 171}},  {"NuvCheckListBox1", {121, 129}}, {"NuvListBox1", {249, 81}},
        {"NuvMemo1", {249, 89}},
    };
    // Each pair is width then height, read as X and Y.
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Named(name).Width(), size.X);
        EXPECT_EQ(Named(name).Height(), size.Y);
    }

    // Every caption names its control, and the turned ones stand upright beside theirs.
    std::vector<std::string> simple, turned;
    // Sorts labels by type. Plain labels are only required to be present, and extra ones are
    // allowed. Turned labels are drawn at 90 degrees, so each must be taller than it is wide.
    for (TControl* c : Sheet1->ControlList()) {
        if (auto* label = dynamic_cast<TNuvSimpleLabel*>(c)) simple.push_back(label->Caption());
        if (auto* label = dynamic_cast<TNuvLabel*>(c)) {
            EXPECT_EQ(label->FontFX().Angle(), 90);
            EXPECT_GT(label->Height(), label->Width()) << label->Caption();
            turned.push_back(label->Caption());
        }
    }
    for (const char* text : {"TNuvSpeedButton", "TNuvProgressBar (horizontal)", "TNuvCheckListBox", "TNuvEdit", "TNuvMemo", "TNuvSpinEdit",
                             "TNuvScrollBar (horizontal)", "TNuvListBox", "TNuvTrackBar (horizontal)"})
        EXPECT_NE(std::find(simple.begin(), simple.end(), text), simple.end()) << text;
    // The turned captions must match exactly, in the page's control order and with their trailing
    // spaces.
    EXPECT_EQ(turned, (std::vector<std::string>{"TNuvProgressBar (vertical)  ", "TNuvScrollBar (vertical)  ",
                                                "TNuvTrackBar (vertical)  "}));
}

TEST_F(ShowcaseTest, AdditionalControlsStartAsListed) {
    Build(2);
    auto& bar = Named<TNuvButtonBar>("NuvButtonBar1");
    EXPECT_EQ(bar.Parent(), Sheet2);
    EXPECT_EQ(bar.Align(), alLeft);
    EXPECT_EQ(bar.Color(), clWhite);
    EXPECT_EQ(bar.FillObject().Style(), sfBrush);
    EXPECT_EQ(bar.FillObject().Brush().Color, clAppWorkSpace);
    // The fill options must be exactly these two, no more.
    EXPECT_EQ(bar.FillObject().Options(), (TNuvFillOptions{foFillInner, foQuickDraw}));
    ASSERT_EQ(bar.SectionCount(), 7);
    EXPECT_EQ(bar.Sections(0).Caption(), "NuvButtonBar");
    ASSERT_EQ(bar.Sections(0).ItemCount(), 7);
    // Only the first of the seven sections has items, Item1 to Item7, all on image 0; Section2 to
    // Section7 are empty.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(bar.Sections(0).Items(i).Caption(), "Item" + std::to_string(i + 1));
        EXPECT_EQ(bar.Sections(0).Items(i).ImageIndex(), 0);
    }
    for (int s = 1; s < 7; ++s) {
        EXPECT_EQ(bar.Sections(s).Caption(), "Section" + std::to_string(s + 1));
        EXPECT_EQ(bar.Sections(s).ItemCount(), 0);
    }

    auto& toolBar = Named<TKvToolBar>("KvToolBar1");
    EXPECT_EQ(toolBar.Align(), alTop);
    EXPECT_TRUE(toolBar.ShowCaptions());
    EXPECT_FALSE(toolBar.ParentThemeMode());
    EXPECT_EQ(toolBar.ThemeMode(), ttmNative);
    EXPECT_FALSE(toolBar.PlatformTransparent());
    // Index 5, KvToolButton6, is a disabled divider with an empty caption; the other captions
    // number the buttons by position.
    const char* captions[] = {"KvToolBar", "2", "3", "4", "5", "", "7", "8"};
    int right = -1;
    for (int i = 0; i < 8; ++i) {
        auto& button = Named<TKvToolButton>("KvToolButton" + std::to_string(i + 1));
        SCOPED_TRACE(button.Name());
        EXPECT_EQ(button.Parent(), &toolBar);
        EXPECT_EQ(button.Caption(), captions[i]);
        EXPECT_EQ(button.ThemeMode(), ttmNative);
        // The divider style and the disabled state hold for index 5 and for no other button.
        EXPECT_EQ(button.Style() == tbsDivider, i == 5);
        EXPECT_EQ(button.Enabled(), i != 5);
        EXPECT_GE(button.Left(), right) << "the buttons stand in their order";
        right = button.Left() + button.Width();
    }

    auto& tree = Named<TKvXTree>("KvXTree1");
    EXPECT_EQ(tree.Align(), alClient);
    EXPECT_TRUE(tree.ShowColumns());
    EXPECT_EQ(tree.HeaderHeight(), 19);
    EXPECT_EQ(tree.LineHeight(), 18);
    EXPECT_EQ(tree.ItemIndent(), 18);
    EXPECT_EQ(tree.FixedColumns(), 1);
    EXPECT_EQ(tree.Gutter(), 15);
    EXPECT_TRUE(tree.SortOnHeaderClick());
    EXPECT_EQ(tree.ScrollBarWidth(), 17);
    EXPECT_GE(tree.SectionCount(), 2);
    EXPECT_EQ(tree.TopCount(), 5);
    EXPECT_GT(tree.RowCount(), 5);
}

TEST_F(ShowcaseTest, EveryControlPaintsNativeOnItsOwn) {
    Build();
    for (const std::string& name : ThemedStandardControls) {
        SCOPED_TRACE(name);
        TControl& c = Named(name);
        EXPECT_EQ(GetEnumPropByName(c, "ThemeMode"), ttmNative);
        // The owner must be the form itself, not the page or panel that parents the control.
        EXPECT_EQ(Form->FindComponent(name)->Owner(), Form.get());
    }
}

// No two controls of a page overlap, and each lies inside the page.
TEST_F(ShowcaseTest, ControlsOfAPageDoNotOverlap) {
    Build();
    for (TWinControl* parent : {static_cast<TWinControl*>(Sheet1), static_cast<TWinControl*>(Sheet2)}) {
        const std::vector<TControl*>& controls = parent->ControlList();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const TRect a = controls[i]->BoundsRect();
            // A control must lie wholly inside its page's client area.
            EXPECT_TRUE(a.Left >= 0 && a.Top >= 0 && a.Right <= parent->ClientWidth() && a.Bottom <= parent->ClientHeight())
                << controls[i]->Name() << " " << controls[i]->Caption() << " leaves the page";
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const TRect b = controls[j]->BoundsRect();
                // Right and Bottom are compared strictly, so rectangles that only touch do not
                // overlap: Left 0, Right 60 beside Left 60 passes.
                const bool overlap = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
                EXPECT_FALSE(overlap) << controls[i]->Name() << " '" << controls[i]->Caption() << "' and "
                                      << controls[j]->Name() << " '" << controls[j]->Caption() << "'";
            }
        }
    }
}

TEST_F(ShowcaseTest, GroupThreeIsExclusiveAndMayBeAllUp) {
    Build();
    auto& b6 = Named<TNuvSpeedButton>("NuvSpeedButton6");
    auto& b7 = Named<TNuvSpeedButton>("NuvSpeedButton7");
    auto& b8 = Named<TNuvSpeedButton>("NuvSpeedButton8");
    auto& b3 = Named<TNuvSpeedButton>("NuvSpeedButton3");
    // Button 3 of group 4 is pressed first, so the end of the test can prove that group 3 leaves
    // it alone.
    Headless.Click(b3);
    Headless.Pump();
    ASSERT_TRUE(b3.Down());

    // Pressing 6 and then 7 proves the group is exclusive; pressing 7 again proves AllowAllUp lets
    // the group end with no button down.
    Headless.Click(b6);
    Headless.Pump();
    EXPECT_TRUE(b6.Down());
    Headless.Click(b7);
    Headless.Pump();
    EXPECT_TRUE(b7.Down());
    EXPECT_FALSE(b6.Down()) << "pressing a button of the group raises the one pressed before";
    EXPECT_FALSE(b8.Down());
    Headless.Click(b7);
    Headless.Pump();
    EXPECT_FALSE(b6.Down());
    EXPECT_FALSE(b7.Down()) << "pressing it again raises it, leaving the group all up";
    EXPECT_FALSE(b8.Down());
    EXPECT_TRUE(b3.Down()) << "group 4 is another group";

    // An ungrouped button is a plain push button.
    auto& b9 = Named<TNuvSpeedButton>("NuvSpeedButton9");
    Headless.Click(b9);
    Headless.Pump();
    // Button 9 has group 0, so it comes back up after the click.
    EXPECT_FALSE(b9.Down());
}

TEST_F(ShowcaseTest, ListBoxSplitsEachRowIntoThreeColumns) {
    Build();
    auto& listBox = Named<TNuvListBox>("NuvListBox1");
    ASSERT_EQ(listBox.Count(), 3);
    EXPECT_EQ(listBox.Header().Sections().Count(), 3);
    const std::vector<std::vector<std::string>> rows{{"a", "b", "c"}, {"aa", "bb", "cc"}, {"d", "e", "f"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Rows split into a b c, aa bb cc and d e f, and the header sections are titled 1, 2
            // and 3.
            EXPECT_EQ(listBox.ItemPart(row, col), rows[std::size_t(row)][std::size_t(col)]);
            EXPECT_EQ(listBox.Header().Sections()[col].Text(), std::to_string(col + 1));
        }
    // A column past the third gives an empty string rather than a failure.
    EXPECT_EQ(listBox.ItemPart(1, 3), "");
}

TEST_F(ShowcaseTest, SecondButtonClosesTheWindow) {
    Build();
    bool closed = false;
    // Records the close and asks for caHide, so the form is only hidden and the checks after the
    // click can still read it.
    Form->OnClose = [&](TObject*, TCloseAction& action) {
        closed = true;
        action = caHide;
    };
    // Button 1 must not close the window; only button 2 does.
    Headless.Click(Named("NuvSpeedButton1"));
    Headless.Pump();
    EXPECT_FALSE(closed);
    Headless.Click(Named("NuvSpeedButton2"));
    Headless.Pump();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Form->Visible());
}

// Runs once for page 1 and once for page 2, as the instantiation below supplies.
class ShowcaseRendererTest : public ShowcaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShowcaseRendererTest, RendererOffRepaintsEveryControlAndBackWithTheBlueScheme) {
    const int page = GetParam();
    Build(page);
    // Page 1 uses the standard list of themed controls; page 2 uses its button bar, tool bar and
    // tree.
    const std::vector<std::string>& names =
        page == 1 ? ThemedStandardControls : std::vector<std::string>{"NuvButtonBar1", "KvToolBar1", "KvXTree1"};
    // The memo drops a scroll-bar setting made before it has a window until its next relayout,
    // which a theme change brings: the baseline is taken after one.
    NuvThemeServices().ActivateColorScheme("Blue");
    Headless.Pump();
    // One baseline picture per name, in the same order, so blue[i] pairs with names[i].
    std::vector<TBitmap> blue;
    for (const std::string& name : names)
        blue.push_back(Snapshot(Named(name)));

    // With the theme deactivated, each control's effective mode must differ from native, and its
    // picture must differ from its blue baseline.
    NuvThemeServices().DeactivateTheme();
    Headless.Pump();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        TControl& c = Named(names[i]);
        EXPECT_NE(NuvEffectiveThemeMode(c, ttmNative, false, false), ttmNative);
        // An empty edit without focus shows no themed part: its look is the same in every mode.
        if (names[i] != "NuvEdit1") {
            EXPECT_FALSE(SamePixels(Snapshot(c), blue[i])) << "still painted by the renderer";
        }
    }

    // Selecting the simple-gradient renderer again must restore the Blue scheme's pictures pixel
    // for pixel, so the scheme outlives the deactivation.
    NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
    Headless.Pump();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(SamePixels(Snapshot(Named(names[i])), blue[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(BothPages, ShowcaseRendererTest, ::testing::Values(1, 2));

} // namespace
