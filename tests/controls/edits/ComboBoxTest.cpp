// The themed combo box: the drop-down button unthemed (exact pixels) and themed (what the theme
// services paint for its detail), the detail by mode, reading order and state, the
// most-recently-used section, incremental search, the focus hand-over and the published
// properties.

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvComboBox.h"
#include "platform/core/PublishedProperties.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/windows/SystemMetrics.h"
#include "support/VisualStylesScope.h"
#include "themes/NuvThemes.h"

#include <string>
#include <vector>

namespace {

// Tests a themed combo box on a headless desktop, checking what it paints and how it behaves. The
// fixture owns one white 300 by 200 form. MakeCombo names each new combo, sets its theme mode,
// bounds and items, parents it to the form and pumps messages, so the combo is laid out and
// painted before a test reads it. Pick asks the combo for its own click sequence, so a pick takes
// the same route as a user: the button, then the item in the open list. Pixel tests compare
// against system colours passed through ColorToRGB, or against bitmaps that the theme services
// paint themselves; the other tests check item order, timing, focus and property text.
class ComboBoxTest : public ControlsTest {
protected:
    // Each test gets one form at the origin with a white background, and every combo and helper
    // control is parented to it.
    ComboBoxTest() : Form(MakeForm({0, 0, 300, 200}, clWhite)) {}
    // The form and all its children are destroyed before the base fixture's teardown runs.
    ~ComboBoxTest() override { Form.reset(); }

    // A height of 0 is passed to SetBounds, so the tests read Width() and Height() back instead of
    // assuming them.
    TNuvComboBox& MakeCombo(TNuvThemeMode mode, std::vector<std::string> items = {}) {
        auto& combo = MakeComponent<TNuvComboBox>(*Form);
        // The counter gives Combo1, Combo2 and so on, so two combos on one form never share a
        // name; the published-properties test expects the first one to be Combo1.
        combo.SetName("Combo" + std::to_string(++Made));
        combo.SetThemeMode(mode);
        combo.SetBounds(10, 10, 100, 0);
        for (const auto& item : items)
            combo.Items().Add(item);
        // Items and settings go in before the combo is parented, and the pump lets it lay out and
        // paint before the caller looks at it.
        combo.SetParent(Form.get());
        Headless.Pump();
        return combo;
    }

    // Picks an item the way a user does: the button, then the item in the open list.
    void Pick(TCustomComboBox& combo, int index) {
        // PickClick gives one click per step and nothing once the pick is done. Each click is
        // delivered and pumped before the next is requested, because a later click lands on the
        // list that an earlier one opened.
        for (int step = 0;; ++step) {
            const auto click = combo.PickClick(index, step);
            if (!click) break;
            Headless.Click(*click->Control, click->At);
            Headless.Pump();
        }
    }

    // Copies the item strings in order, so a whole list can be compared with a Strings literal in
    // one EXPECT_EQ.
    std::vector<std::string> ItemsOf(const TCustomComboBox& combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.Items().Count(); ++i)
            out.push_back(combo.Items()[i]);
        return out;
    }

    std::unique_ptr<TForm> Form;
    int Made = 0;
};

using Strings = std::vector<std::string>;

// ---- the drop-down button --------------------------------------------------------------------

// The classic button: a raised edge (3-D light and dark shadow outside, highlight and shadow
// inside) round a button face with a black arrow of h = min(w, h) / 4 rows, 2h - 1 pixels wide at
// the top, centred; pressed it is flat (shadow ring, face ring) with the arrow one pixel right
// and down.
TEST_F(ComboBoxTest, UnthemedButtonIsTheClassicScrollGlyphNormalAndPressed) {
    TNuvComboBox& combo = MakeCombo(ttmNone, {"one", "two"});
    const int w = combo.Width(), h = combo.Height();
    // The rectangle below hard-codes a 17-pixel strip, so this test holds only where this metric
    // is 17.
    ASSERT_EQ(combo.BtnWidth(), GetSystemMetrics(SM_CXHTHUMB)) << "no themed size in ttmNone";
    // The strip inside the 2-pixel sunken edge.
    const TRect b(w - 2 - 17, 2, w - 2, h - 2);
    EXPECT_EQ(combo.DropButtonRect(), b);
    // For example, a 17 by 17 strip gives rows = 17 / 4 = 4, so the arrow is 7, 5, 3 and 1 pixels
    // wide from the top.
    const int rows = std::min(b.Width(), b.Height()) / 4;
    // gx and gy centre the arrow's widest row (2*rows - 1 pixels) and its height in the strip;
    // with a width of 17 and rows = 4, gx = Left + (17 - 7) / 2 = Left + 5.
    const int gx = b.Left + (b.Width() - (2 * rows - 1)) / 2, gy = b.Top + (b.Height() - rows) / 2;
    // midX is a column on the top and bottom edges and midY is a row on the left and right edges,
    // both away from the corners where the rings meet.
    const int midX = b.Left + 4, midY = b.Top + b.Height() / 2 - 3;

    struct TExpect {
        TPoint At;
        TColor Color;
    };
    // shift is 0 for the normal button and 1 for the pressed one; it moves the whole expected
    // arrow one pixel right and one pixel down.
    const auto check = [&](const char* what, int shift, const std::vector<TExpect>& edges) {
        for (const TExpect& e : edges)
            EXPECT_EQ(PixelAt(combo, e.At), ColorToRGB(e.Color)) << what << " edge at " << e.At.X << "," << e.At.Y;
        for (int j = 0; j < rows; ++j) {
            const int half = rows - 1 - j, y = gy + j + shift;
            // Row j is centred on column gx + rows - 1, with half = rows - 1 - j pixels on each
            // side, so [from, to) is 2*half + 1 wide. With rows = 4, row 0 spans gx to gx+6 and
            // row 3 is only gx+3.
            const int from = gx + rows - 1 - half + shift, to = gx + rows + half + shift;
            for (int x = from; x < to; ++x)
                EXPECT_EQ(PixelAt(combo, {x, y}), ColorToRGB(clBtnText)) << what << " arrow " << x << "," << y;
            // The face pixel on each side proves that the row is exactly this wide, not merely
            // covered.
            EXPECT_EQ(PixelAt(combo, {from - 1, y}), ColorToRGB(clBtnFace)) << what << " left of arrow row " << j;
            EXPECT_EQ(PixelAt(combo, {to, y}), ColorToRGB(clBtnFace)) << what << " right of arrow row " << j;
        }
        // Two pixels below the top, inside both rings and above the arrow, the face colour must
        // show.
        EXPECT_EQ(PixelAt(combo, {midX, b.Top + 2}), ColorToRGB(clBtnFace)) << what << " face";
    };
    // Normal state: the outer ring is 3-D light at top and left and dark shadow at bottom and
    // right. The inner ring is highlight and shadow. The pixel just left of the strip is the
    // field's window colour.
    check("normal", 0,
          {{{midX, b.Top}, cl3DLight},
           {{b.Left, midY}, cl3DLight},
           {{midX, b.Bottom - 1}, cl3DDkShadow},
           {{b.Right - 1, midY}, cl3DDkShadow},
           {{midX, b.Top + 1}, clBtnHighlight},
           {{b.Left + 1, midY}, clBtnHighlight},
           {{midX, b.Bottom - 2}, clBtnShadow},
           {{b.Right - 2, midY}, clBtnShadow},
           {{b.Left - 1, midY}, clWindow}});

    // A press inside the strip makes the button pressed; the mouse-up below clears it.
    Headless.MouseDown(THeadlessDesktop::ScreenPoint(combo, TPoint{b.Left + 8, b.Top + 8}));
    Headless.Pump();
    EXPECT_TRUE(combo.Pressed());
    // Pressed state: the two rings flatten to shadow outside and face inside, and the arrow is
    // expected one pixel right and one pixel down.
    check("pressed", 1,
          {{{midX, b.Top}, clBtnShadow},
           {{b.Left, midY}, clBtnShadow},
           {{midX, b.Bottom - 1}, clBtnShadow},
           {{b.Right - 1, midY}, clBtnShadow},
           {{midX, b.Top + 1}, clBtnFace},
           {{b.Left + 1, midY}, clBtnFace},
           {{midX, b.Bottom - 2}, clBtnFace}});
    Headless.MouseUp(THeadlessDesktop::ScreenPoint(combo, TPoint{b.Left + 8, b.Top + 8}));
    Headless.Pump();
    EXPECT_FALSE(combo.Pressed());
    // Leaves the list closed, whatever the press did to it.
    combo.SetDroppedDown(false);
}

// Each themed state shows exactly what the theme services paint for the detail.
TEST_F(ComboBoxTest, ThemedButtonShowsWhatTheServicesPaintForItsDetail) {
    TNuvComboBox& combo = MakeCombo(ttmNative, {"one", "two"});
    ASSERT_EQ(combo.GetEffectiveThemeMode(), ttmNative);
    // In ttmNative the button is BtnWidth wide and one pixel in from the right, top and bottom of
    // the combo.
    const TRect b = combo.DropButtonRect();
    EXPECT_EQ(b, TRect(combo.Width() - 1 - combo.BtnWidth(), 1, combo.Width() - 1, combo.Height() - 1))
        << "one pixel inside the client area outside the platform's mode";

    // An unlikely colour marks the pixels the theme leaves untouched, so only pixels the theme
    // really paints are compared.
    constexpr TColor sentinel = RGB(1, 2, 3);
    const auto reference = [&](TThemedComboBox detail) {
        TBitmap bmp(combo.Width(), combo.Height());
        bmp.Canvas().FillRect(bmp.BoundsRect(), sentinel);
        // The reference is painted at the same rectangle in a bitmap the size of the combo, so its
        // coordinates line up with the snapshot's.
        NuvThemeServices().DrawElement(ttmNative, bmp.Canvas().Handle(), detail, b, nullptr);
        return bmp;
    };
    const auto matches = [&](const TBitmap& ref, const char* what) {
        const TBitmap shown = Snapshot(combo);
        int painted = 0;
        for (int y = b.Top; y < b.Bottom; ++y)
            for (int x = b.Left; x < b.Right; ++x) {
                if (ref.GetPixel(x, y) == sentinel) continue;
                ++painted;
                if (shown.GetPixel(x, y) != ref.GetPixel(x, y)) {
                    // Returns at the first mismatch, so a wrong state is reported once instead of
                    // once per pixel.
                    ADD_FAILURE() << what << ": pixel " << x << "," << y;
                    return;
                }
            }
        // At least half the button area must be painted by the theme; otherwise a reference that
        // paints almost nothing would pass without proving anything.
        EXPECT_GT(painted, b.Width() * b.Height() / 2) << what;
    };
    const TBitmap normal = reference(tcDropDownButtonNormal), hot = reference(tcDropDownButtonHot),
                  pressed = reference(tcDropDownButtonPressed);
    // Row Top + 3 is scanned for a column where normal differs from hot, or hot differs from
    // pressed. Without such a column, the checks that follow could not tell the states apart.
    bool differ = false;
    for (int x = b.Left; x < b.Right && !differ; ++x)
        differ = normal.GetPixel(x, b.Top + 3) != hot.GetPixel(x, b.Top + 3) ||
                 hot.GetPixel(x, b.Top + 3) != pressed.GetPixel(x, b.Top + 3);
    ASSERT_TRUE(differ) << "the three details must look different for this test to tell them apart";

    EXPECT_EQ(combo.ButtonDetail(), tcDropDownButtonNormal);
    matches(normal, "normal");
    // Hovering over the button makes its detail hot.
    Headless.MouseMove(combo, TPoint{b.Left + 3, b.Top + 3});
    Headless.Pump();
    EXPECT_TRUE(combo.MouseAboveBtn());
    EXPECT_EQ(combo.ButtonDetail(), tcDropDownButtonHot);
    matches(hot, "hot");
    // An open list shows the pressed detail even though no mouse button is held.
    combo.SetDroppedDown(true);
    Headless.Pump();
    EXPECT_EQ(combo.ButtonDetail(), tcDropDownButtonPressed);
    matches(pressed, "list open");
    combo.SetDroppedDown(false);
    // Moving onto the form, far from the combo, ends the hover, and the normal look must come
    // back.
    Headless.MouseMove(*Form, TPoint{250, 150});
    Headless.Pump();
    EXPECT_FALSE(combo.MouseAbove());
    matches(normal, "mouse gone");
}

TEST_F(ComboBoxTest, ButtonDetailFollowsModeReadingOrderAndState) {
    // The scope supplies visual styles so that ttmPlatform stays effective; the ASSERT in the loop
    // checks this for each case.
    TVisualStylesScope styles(std::make_unique<TAvailableVisualStyles>());
    TNuvComboBox& combo = MakeCombo(ttmPlatform, {"one"});
    struct TCase {
        TNuvThemeMode Mode;
        TBiDiMode BiDi;
        TThemedComboBox Normal, Pressed, Disabled;
    };
    // ttmPlatform has separate right and left details, chosen by reading order. ttmNative uses the
    // same undirected details in both reading orders.
    const TCase cases[] = {
        {ttmPlatform, bdLeftToRight, tcDropDownButtonRightNormal, tcDropDownButtonRightPressed,
         tcDropDownButtonRightDisabled},
        {ttmPlatform, bdRightToLeft, tcDropDownButtonLeftNormal, tcDropDownButtonLeftPressed,
         tcDropDownButtonLeftDisabled},
        {ttmNative, bdLeftToRight, tcDropDownButtonNormal, tcDropDownButtonPressed, tcDropDownButtonDisabled},
        {ttmNative, bdRightToLeft, tcDropDownButtonNormal, tcDropDownButtonPressed, tcDropDownButtonDisabled},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(NuvThemeModeInfo().Name(c.Mode)) + (c.BiDi ? " rtl" : " ltr"));
        combo.SetThemeMode(c.Mode);
        combo.SetBiDiMode(c.BiDi);
        ASSERT_EQ(combo.GetEffectiveThemeMode(), c.Mode);
        EXPECT_EQ(combo.ButtonDetail(), c.Normal);
        const TRect b = combo.DropButtonRect();
        // Left to right, the button's right edge is checked; right to left, its left edge.
        // ttmPlatform puts it flush with the control's edge (Width or 0), and ttmNative one pixel
        // in (Width - 1 or 1).
        EXPECT_EQ(c.BiDi == bdLeftToRight ? b.Right : b.Left,
                  c.BiDi == bdLeftToRight ? combo.Width() - (c.Mode == ttmPlatform ? 0 : 1)
                                          : (c.Mode == ttmPlatform ? 0 : 1));
        // Each state is set, checked and undone before the next one, so dropped and disabled are
        // never tested together.
        combo.SetDroppedDown(true);
        EXPECT_EQ(combo.ButtonDetail(), c.Pressed);
        combo.SetDroppedDown(false);
        combo.SetEnabled(false);
        EXPECT_EQ(combo.ButtonDetail(), c.Disabled);
        combo.SetEnabled(true);
    }
}

TEST_F(ComboBoxTest, TheOpenListShowsTheControlsColour) {
    TNuvComboBox& combo = MakeCombo(ttmNative);
    combo.SetColor(clYellow);
    // The colour is kept in SavedColor and passed to the drop-down list box; after switching to
    // ttmNone, Color() still reports it.
    EXPECT_EQ(combo.SavedColor(), clYellow);
    EXPECT_EQ(combo.ListBox().Color(), clYellow);
    combo.SetThemeMode(ttmNone);
    EXPECT_EQ(combo.Color(), clYellow);
}

// Under a theme the open list gets the control's colour over its whole client area before its
// items are painted, on its first paint and once after each theme change. It shows where the
// items paint nothing; the list's own colour (set apart here) is what it shows otherwise.
TEST_F(ComboBoxTest, ThemedListIsFilledWithTheColourOnceAfterEachThemeChange) {
    TNuvComboBox& themed = MakeCombo(ttmNative, {"a", "b"});
    TNuvComboBox& plain = MakeCombo(ttmNone, {"a", "b"});
    for (TNuvComboBox* combo : {&themed, &plain}) {
        combo->SetStyle(csOwnerDrawFixed);
        // Owner-drawn items with a handler that draws nothing leave the item area showing whatever
        // was filled beneath it.
        combo->OnDrawItem = [](TObject*, int, TRect, TOwnerDrawState) {};
        combo->SetColor(clYellow);
        // Yellow on the combo and red on the list itself make the two possible fills easy to tell
        // apart.
        combo->ListBox().SetColor(clRed);
    }
    // The middle of the second item, as the open list shows it.
    const auto shown = [&](TNuvComboBox& combo) {
        combo.SetDroppedDown(true);
        Headless.Pump();
        TCustomListBox& list = combo.ListBox();
        const TRect item = list.ItemRect(1);
        const TBitmap frame = Headless.Frame(combo.DropDownWindow().WindowHandle());
        const TPoint at = list.ClientToScreen({item.Left + item.Width() / 2, item.Top + item.Height() / 2});
        const TPoint origin = combo.DropDownWindow().ClientToScreen({0, 0});
        // The item's centre is turned into screen coordinates and then made relative to the
        // drop-down window's client origin, which the test takes as the captured frame's origin.
        const TColor pixel = frame.GetPixel(at.X - origin.X, at.Y - origin.Y);
        // Closing after each look means the next call opens the list again, which is what the
        // once-only fill is counted against.
        combo.SetDroppedDown(false);
        Headless.Pump();
        return pixel;
    };
    const TColor yellow = ColorToRGB(clYellow), red = ColorToRGB(clRed);
    // The first open shows yellow and clears the pending flag; the second open shows the list's
    // own red.
    EXPECT_EQ(shown(themed), yellow) << "first paint";
    EXPECT_FALSE(themed.FillListBackgroundPending());
    EXPECT_EQ(shown(themed), red) << "filled once only";
    // Activating another colour scheme counts as a theme change and sets the flag again; the rest
    // of the test depends on it, hence ASSERT.
    ASSERT_TRUE(NuvThemeServices().ActivateColorScheme("Metallic"));
    Headless.Pump();
    EXPECT_TRUE(themed.FillListBackgroundPending());
    EXPECT_EQ(shown(themed), yellow) << "after the theme change";
    EXPECT_EQ(shown(themed), red);
    EXPECT_EQ(shown(plain), red) << "unthemed lists paint themselves";
}

// Flat and unattended: two button-face rings and a window ring; otherwise the sunken border (a
// shadow ring, then window-frame top and left).
TEST_F(ComboBoxTest, FlatBorderUntilTheMouseComes) {
    // A second focusable control lets focus be taken away from the combo.
    auto& other = MakeComponent<TEdit>(*Form);
    other.SetBounds(10, 150, 80, 21);
    other.SetParent(Form.get());
    TNuvComboBox& combo = MakeCombo(ttmNone, {"one"});
    combo.SetFlat(true);
    other.SetFocus();
    Headless.Pump();
    // midX, a third of the way across, keeps the top-edge probes clear of the drop-down button on
    // the right.
    const int midY = combo.Height() / 2, midX = combo.Width() / 3;
    // r0, r1 and r2 are the three outermost rings, probed on the left edge at mid-height and on
    // the top edge at midX (r2 on the left edge only).
    const auto expectRings = [&](const char* what, TColor r0, TColor r1, TColor r2) {
        EXPECT_EQ(PixelAt(combo, {0, midY}), ColorToRGB(r0)) << what;
        EXPECT_EQ(PixelAt(combo, {midX, 0}), ColorToRGB(r0)) << what;
        EXPECT_EQ(PixelAt(combo, {1, midY}), ColorToRGB(r1)) << what;
        EXPECT_EQ(PixelAt(combo, {midX, 1}), ColorToRGB(r1)) << what;
        EXPECT_EQ(PixelAt(combo, {2, midY}), ColorToRGB(r2)) << what;
    };
    expectRings("flat", clBtnFace, clBtnFace, clWindow);
    // The bottom row is face colour while the combo is flat and highlight once the mouse is over
    // it.
    EXPECT_EQ(PixelAt(combo, {midX, combo.Height() - 1}), ColorToRGB(clBtnFace));
    Headless.MouseMove(combo, TPoint{midX, midY});
    Headless.Pump();
    expectRings("mouse above", clBtnShadow, clWindowFrame, clWindow);
    EXPECT_EQ(PixelAt(combo, {midX, combo.Height() - 1}), ColorToRGB(clBtnHighlight));
    // The mouse leaves before focus arrives, so the sunken border seen next comes from focus
    // alone.
    Headless.MouseMove(*Form, TPoint{250, 100});
    combo.EditControl()->SetFocus();
    Headless.Pump();
    expectRings("focused", clBtnShadow, clWindowFrame, clWindow);
    other.SetFocus();
    Headless.Pump();
    expectRings("flat again", clBtnFace, clBtnFace, clWindow);
}

// The classic border lies over the platform's whole paint: in a simple combo the platform's
// sunken edge round the closed field (outer highlight, inner 3-D light at the bottom) still shows
// its ends in the column just inside the border's two rings, at either side.
TEST_F(ComboBoxTest, ClassicSimpleComboKeepsTheFieldEdgesEndsInsideItsBorder) {
    TNuvComboBox& combo = MakeCombo(ttmNone, {"one", "two"});
    combo.SetStyle(csSimple);
    // A simple combo needs room for its always-open list, so the bounds are set again after the
    // style.
    combo.SetBounds(10, 10, 100, 90);
    Headless.Pump();
    // The closed field's frame ends a pixel of window colour and the sunken edge below the text.
    const TCustomEdit& field = *combo.EditControl();
    // Field bottom, then one pixel of window colour, then the edge height from SM_CYEDGE, gives
    // the row just past the sunken edge.
    const int bottom = field.Top() + field.Height() + 1 + GetSystemMetrics(SM_CYEDGE);
    // Columns 2 and Width - 3 are the first columns inside the border's two rings, on the left and
    // on the right.
    for (const int x : {2, combo.Width() - 3}) {
        EXPECT_EQ(PixelAt(combo, {x, bottom - 1}), ColorToRGB(clBtnHighlight)) << x;
        EXPECT_EQ(PixelAt(combo, {x, bottom - 2}), ColorToRGB(cl3DLight)) << x;
        EXPECT_EQ(PixelAt(combo, {x, bottom - 3}), ColorToRGB(combo.Color())) << x;
    }
}

// ---- most-recently-used section --------------------------------------------------------------

TEST_F(ComboBoxTest, MostRecentlyUsedEntriesGatherAtTheTop) {
    TNuvComboBox& combo = MakeCombo(ttmNone, {"a", "b", "c", "d"});
    combo.SetMRUList(true);
    // Turning the section on switches to fixed owner draw; the item height read next is compared
    // with the height after the section is turned off.
    EXPECT_EQ(combo.Style(), csOwnerDrawFixed);
    const int taller = combo.ItemHeight();
    combo.SetMRUMax(2);
    // Picks are by index into the current list, which grows at the top. After a is added, index 2
    // is the original b; after b is added, index 4 is the original c.
    Pick(combo, 0); // a
    EXPECT_EQ(ItemsOf(combo), (Strings{"a", "a", "b", "c", "d"}));
    Pick(combo, 2); // b
    EXPECT_EQ(ItemsOf(combo), (Strings{"b", "a", "a", "b", "c", "d"}));
    // The section holds at most two entries, so a, the oldest, is removed, leaving c and b in
    // front of the original items.
    Pick(combo, 4); // c: the section is full, its oldest entry goes
    EXPECT_EQ(ItemsOf(combo), (Strings{"c", "b", "a", "b", "c", "d"}));
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(combo.Text(), "c");
    // isMRUItem is true inside the section (indices 0 and 1) and false at index 2, the first
    // original item.
    EXPECT_TRUE(combo.isMRUItem(1));
    EXPECT_FALSE(combo.isMRUItem(2));
    // Index 4 is the original c. c is already in the section, so the list is unchanged and the
    // section's entry, index 0, is chosen.
    Pick(combo, 4); // c again: already in the section, chosen there
    EXPECT_EQ(ItemsOf(combo), (Strings{"c", "b", "a", "b", "c", "d"}));
    EXPECT_EQ(combo.ItemIndex(), 0);

    // Shrinking the section to one entry removes the older entry, b.
    combo.SetMRUMax(1);
    EXPECT_EQ(ItemsOf(combo), (Strings{"c", "a", "b", "c", "d"}));
    // Turning the section off removes it. The chosen entry was in it, so nothing stays selected,
    // and the item height falls by 4 pixels.
    combo.SetMRUList(false);
    EXPECT_EQ(ItemsOf(combo), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(combo.ItemIndex(), -1) << "the chosen entry was in the section";
    EXPECT_EQ(combo.ItemHeight(), taller - 4);
}

// A section of no entries takes none (and deletes nothing that is not there).
TEST_F(ComboBoxTest, MostRecentlyUsedWithNoRoomAddsNothing) {
    TNuvComboBox& combo = MakeCombo(ttmNone, {"a", "b"});
    combo.SetMRUList(true);
    combo.SetMRUMax(0);
    Pick(combo, 1);
    EXPECT_EQ(ItemsOf(combo), (Strings{"a", "b"}));
    EXPECT_EQ(combo.Text(), "b");
    EXPECT_EQ(combo.MRUCount(), 0);
}

TEST_F(ComboBoxTest, OpenListMarksTheEndOfTheSectionWithADoubleLine) {
    TNuvComboBox& combo = MakeCombo(ttmNone, {"a", "b", "c"});
    combo.SetMRUList(true);
    // Picking c puts one entry in the section, so item 0 is the section's last entry.
    Pick(combo, 2);
    combo.SetDroppedDown(true);
    Headless.Pump();
    TCustomListBox& list = combo.ListBox();
    const TRect item = list.ItemRect(0);
    const TBitmap shown = Headless.Frame(combo.DropDownWindow().WindowHandle());
    const TPoint at = list.ClientToScreen({0, 0});
    const TPoint origin = combo.DropDownWindow().ClientToScreen({0, 0});
    // Maps list-client coordinates into the captured drop-down frame.
    const auto pixel = [&](int x, int y) { return shown.GetPixel(at.X - origin.X + x, at.Y - origin.Y + y); };
    const int x = item.Left + item.Width() / 2;
    // The double line is black on the item's bottom row and two rows above it, with a row that is
    // not black between them.
    EXPECT_EQ(pixel(x, item.Bottom - 3), clBlack);
    EXPECT_EQ(pixel(x, item.Bottom - 1), clBlack);
    EXPECT_NE(pixel(x, item.Bottom - 2), clBlack);
    EXPECT_NE(pixel(x, list.ItemRect(1).Bottom - 1), clBlack) << "only the section's last entry";
    combo.SetDroppedDown(false);
}

// ---- search and focus ------------------------------------------------------------------------

TEST_F(ComboBoxTest, SearchChoosesTheFirstMatchWhenTypingPauses) {
    TNuvComboBox& combo = MakeCombo(ttmNone, {"cherry", "banana", "apple", "blueberry"});
    // Auto-completion is off, so only the search timer chooses an item.
    combo.SetAutoComplete(false);
    combo.SetSearch(true);
    // Turning on Search sorts the items to apple, banana, blueberry, cherry, which puts blueberry
    // at index 2.
    EXPECT_TRUE(combo.Sorted());
    combo.SetInterval(500);
    combo.EditControl()->SetFocus();
    // Typing bl starts the timer; one millisecond before the 500 ms interval ends, nothing is
    // chosen yet.
    Headless.TypeText("bl");
    Headless.AdvanceTime(499);
    EXPECT_EQ(combo.ItemIndex(), -1);
    Headless.AdvanceTime(1);
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(combo.Text(), "blueberry");
    // The typed "bl" stays before the selection, and the completed "ueberry" (7 characters) is
    // selected, so further typing replaces it.
    EXPECT_EQ(combo.SelStart(), 2);
    EXPECT_EQ(combo.SelLength(), 7);

    // Backspace (here removing the completed part) waits a second longer.
    Headless.PressKey(VK_BACK);
    EXPECT_EQ(combo.Text(), "bl");
    EXPECT_EQ(combo.ItemIndex(), -1);
    // 1500 ms here is the 500 ms interval plus the extra second that Backspace adds.
    Headless.AdvanceTime(1499);
    EXPECT_EQ(combo.ItemIndex(), -1);
    Headless.AdvanceTime(1);
    EXPECT_EQ(combo.ItemIndex(), 2);

    // Nothing starts with the text: nothing is chosen, and the timer is gone.
    combo.SetText("");
    Headless.TypeText("x");
    // Long past any interval: with no match, nothing is chosen and the text stays as typed.
    Headless.AdvanceTime(5000);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "x");
}

TEST_F(ComboBoxTest, FocusMovesOnAfterAPickButNotAfterArrowKeys) {
    TNuvComboBox& combo = MakeCombo(ttmNone, {"a", "b", "c"});
    auto& next = MakeComponent<TEdit>(*Form);
    next.SetName("Next");
    next.SetBounds(10, 60, 80, 21);
    next.SetParent(Form.get());
    combo.SetFocusControl(&next);
    Headless.Pump();
    combo.EditControl()->SetFocus();
    // The down key moves to the first item but leaves focus in the combo.
    Headless.PressKey(VK_DOWN);
    EXPECT_EQ(combo.Text(), "a");
    EXPECT_FALSE(next.Focused());
    // A mouse pick moves focus on to FocusControl.
    Pick(combo, 2);
    EXPECT_EQ(combo.Text(), "c");
    EXPECT_TRUE(next.Focused());
}

// ---- by name ---------------------------------------------------------------------------------

TEST_F(ComboBoxTest, PublishesEveryPropertyWithItsDefault) {
    TNuvComboBox& combo = MakeCombo(ttmPlatform);
    struct TCase {
        const char* Name;
        const char* Default; // nullptr: only published
    };
    // Name, Left, Top and Width are the values MakeCombo set. Height and ItemHeight are only
    // checked to exist.
    const TCase cases[] = {
        {"Anchors", nullptr},         {"BiDiMode", nullptr},         {"Color", "clWindow"},
        {"Constraints.MinWidth", nullptr}, {"Ctl3D", "True"},       {"Cursor", "crDefault"},
        {"DragCursor", nullptr},      {"DragKind", "dkDrag"},        {"DragMode", nullptr},
        {"DropDownCount", "8"},       {"DropDownWidth", "0"},        {"Enabled", "True"},
        {"Flat", "False"},            {"FocusControl", ""},          {"Font.Name", nullptr},
        {"Height", nullptr},          {"HelpContext", "0"},          {"Hint", ""},
        {"ImeMode", "imDontCare"},    {"ImeName", ""},               {"ItemHeight", nullptr},
        {"Items", ""},                {"Interval", "1500"},          {"Left", "10"},
        {"MaxLength", "0"},           {"MRUList", "False"},          {"MRUMax", "5"},
        {"Name", "Combo1"},           {"ParentBiDiMode", "True"},    {"ParentColor", "False"},
        {"ParentCtl3D", "True"},      {"ParentFont", "True"},        {"ParentShowHint", "True"},
        {"ParentThemeMode", "True"},  {"PopupMenu", ""},             {"Search", "False"},
        {"ShowHint", nullptr},        {"Sorted", "False"},           {"Style", "csDropDown"},
        {"StyleElements", nullptr},   {"TabOrder", nullptr},         {"TabStop", "True"},
        {"Tag", "0"},                 {"Text", ""},                  {"ThemeMode", "ttmPlatform"},
        {"ThemeGlobalMode", "False"}, {"Top", "10"},                 {"UseGlobalTimer", "False"},
        {"Visible", "True"},          {"Width", "100"},
    };
    for (const TCase& c : cases) {
        const TPropInfo* p = GetPropInfo(combo, c.Name);
        ASSERT_NE(p, nullptr) << c.Name;
        if (c.Default) {
            EXPECT_EQ(GetPropText(combo, *p), c.Default) << c.Name;
        }
    }
    // Older forms stored a Boolean for the platform's look.
    ASSERT_TRUE(SetPropText(combo, *GetPropInfo(combo, "CtlXP"), "False"));
    // Writing False to CtlXP sets the theme mode to ttmNone.
    EXPECT_EQ(combo.ThemeMode(), ttmNone);
    // A negative MRUMax is refused: SetPropText returns false.
    EXPECT_FALSE(SetPropText(combo, *GetPropInfo(combo, "MRUMax"), "-1")) << "out of range";
}

} // namespace
