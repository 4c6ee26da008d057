// The check list: its marks and Value, toggling by mouse and keyboard, the classic check column
// to the pixel, the themed boxes against the theme services' own drawing, and scripted use.

#include "controls/ControlsTestSupport.h"

#include "controls/lists/NuvCheckListBox.h"
#include "platform/script/ScriptRunner.h"
#include "support/PixelPicture.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class CheckListBoxTest : public ControlsTest {
protected:
    // A list of "Item 1" ... "Item n" at (10, 10), 121 x 129, without a border, painted classic.
    TNuvCheckListBox& MakeList(TForm& form, int items = 5) {
        auto& list = MakeComponent<TNuvCheckListBox>(form);
        list.SetName("Checks");
        list.SetBorderStyle(bsNone);
        list.SetBounds(10, 10, 121, 129);
        list.SetThemeMode(ttmNone);
        list.Font().SetColor(clBlack);
        for (int i = 1; i <= items; ++i)
            list.Items().Add("Item " + std::to_string(i));
        list.SetParent(&form);
        Headless.Pump();
        return list;
    }

    // A click in the check column of the item.
    void ClickBox(TNuvCheckListBox& list, int index) {
        Headless.AdvanceTime(1000); // never a double click
        const TRect box = list.CheckBoxRect(index);
        Headless.Click(list, TPoint{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2});
        Headless.Pump();
    }

    static TBitmap Crop(const TBitmap& b, const TRect& r) {
        TBitmap out(r.Width(), r.Height());
        out.Canvas().CopyRect(out.BoundsRect(), b, r);
        return out;
    }

    std::vector<TCheckBoxState> States(const TNuvCheckListBox& list) {
        std::vector<TCheckBoxState> s;
        for (int i = 0; i < list.Count(); ++i)
            s.push_back(list.GetState(i));
        return s;
    }
};

constexpr TCheckBoxState U = cbUnchecked, C = cbChecked, G = cbGrayed;

// ---- marks, Value and the mode ---------------------------------------------------------------

TEST_F(CheckListBoxTest, ValueFollowsTheModeAsTheExamplesSay) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    struct TCase {
        const char* Name;
        TNuvButtonListMode Mode;
        std::vector<TCheckBoxState> Before;
        std::int64_t Write;
        std::vector<TCheckBoxState> After;
        std::int64_t Read;
    };
    const TCase cases[] = {
        {"two-state: 5 checks items 0 and 2", blCheckBox, {U, U, U, U, U}, 5, {C, U, C, U, U}, 5},
        {"two-state: 0 clears", blCheckBox, {C, C, U, G, C}, 0, {U, U, U, U, U}, 0},
        {"two-state: bits past the items are ignored", blCheckBox, {U, U, U, U, U}, -1, {C, C, C, C, C}, 31},
        {"three-state: reads -1, any write clears",
         blCheckBox3State,
         {C, G, U, C, U},
         12,
         {U, U, U, U, U},
         -1},
        {"radio: checks exactly that item", blRadioButton, {C, U, U, C, U}, 3, {U, U, U, C, U}, 3},
        {"radio: an index not there checks none", blRadioButton, {U, C, U, U, U}, 9, {U, U, U, U, U}, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        list.SetBtnMode(c.Mode);
        for (int i = 0; i < 5; ++i)
            list.SetState(i, c.Before[std::size_t(i)]);
        list.SetValue(c.Write);
        EXPECT_EQ(States(list), c.After);
        EXPECT_EQ(list.Value(), c.Read);
    }
    form.reset();
}

TEST_F(CheckListBoxTest, ChangingTheModeReappliesValue) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    auto start = [&] {
        list.SetBtnMode(blCheckBox3State);
        for (int i = 0; i < 5; ++i)
            list.SetState(i, std::vector{U, C, G, C, U}[std::size_t(i)]);
    };
    start();
    list.SetBtnMode(blRadioButton);
    EXPECT_EQ(States(list), (std::vector{U, C, U, U, U})) << "radio keeps the first checked item only";
    start();
    list.SetBtnMode(blCheckBox);
    EXPECT_EQ(States(list), (std::vector{U, C, U, C, U})) << "two states turn grayed unchecked";
    list.SetBtnMode(blCheckBox3State);
    EXPECT_EQ(States(list), (std::vector{U, U, U, U, U})) << "three states clear every mark";
    form.reset();
}

// Value holds 64 marks; the items after them keep their marks through it and stay reachable
// one by one.
TEST_F(CheckListBoxTest, ValueCoversTheFirst64ItemsAndLeavesTheRestAlone) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form, 70);
    list.SetChecked(1, true);
    list.SetChecked(63, true);
    list.SetChecked(65, true);
    EXPECT_EQ(list.Value(), std::int64_t((std::uint64_t(1) << 63) | 2));
    EXPECT_EQ(list.CheckedCount(), 3);
    list.SetValue(0);
    EXPECT_FALSE(list.GetChecked(1));
    EXPECT_FALSE(list.GetChecked(63));
    EXPECT_TRUE(list.GetChecked(65)) << "an item past the 64th lost its mark";
    list.SetBtnMode(blRadioButton);
    EXPECT_EQ(list.Value(), 65) << "radio mode reaches every item";
    list.SetValue(68);
    EXPECT_TRUE(list.GetChecked(68));
    EXPECT_EQ(list.CheckedCount(), 1);
    form.reset();
}

TEST_F(CheckListBoxTest, StateFollowsItsItemAndBadIndicesRaise) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    TNuvButtonListData appObject(nullptr); // any object of the application's
    list.Items().PutObject(3, &appObject);
    list.SetChecked(3, true);
    list.SetItemEnabled(4, false);
    EXPECT_EQ(list.GetItemData(3), &appObject) << "the application's object is kept";
    list.Items().Delete(0);
    EXPECT_TRUE(list.GetChecked(2));
    EXPECT_FALSE(list.GetItemEnabled(3));
    list.Items().Insert(0, "new");
    EXPECT_TRUE(list.GetChecked(3));
    EXPECT_FALSE(list.GetChecked(0)) << "a new item starts unchecked";
    list.CheckAll(false);
    EXPECT_EQ(list.CheckedCount(), 5);
    list.CheckAll(true);
    EXPECT_EQ(list.CheckedCount(), 0);
    EXPECT_THROW((void)list.GetChecked(5), EStringListError);
    EXPECT_THROW(list.SetChecked(-1, true), EStringListError);
    EXPECT_THROW(list.SetItemEnabled(9, false), EStringListError);
    form.reset();
}

TEST_F(CheckListBoxTest, LastErrorMessageIsTheLastItemAndEmptyWithoutOne) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form, 0);
    EXPECT_EQ(list.GetLastErrorMessage(), "");
    list.SetErrorMessage("Value missing", 1);
    list.SetErrorMessage("Too long", 2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetLastErrorMessage(), "Too long");
    form.reset();
}

// ---- toggling by the user --------------------------------------------------------------------

TEST_F(CheckListBoxTest, ClicksToggleAsTheModeSays) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    int events = 0;
    list.OnClickCheck = [&](TObject*) { ++events; };
    struct TCase {
        const char* Name;
        TNuvButtonListMode Mode;
        bool AllowUnselect;
        std::vector<TCheckBoxState> Cycle; // item 1 after each click
    };
    const TCase cases[] = {
        {"two-state", blCheckBox, false, {C, U, C}},
        {"three-state cycles through grayed", blCheckBox3State, false, {G, C, U, G}},
        {"radio keeps the checked item", blRadioButton, false, {C, C}},
        {"radio may unselect", blRadioButton, true, {C, U}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        list.SetBtnMode(c.Mode);
        list.SetBtnAllowUnselect(c.AllowUnselect);
        list.SetValue(c.Mode == blRadioButton ? -1 : 0);
        events = 0;
        for (TCheckBoxState expected : c.Cycle) {
            ClickBox(list, 1);
            EXPECT_EQ(list.GetState(1), expected);
        }
        EXPECT_EQ(events, int(c.Cycle.size()));
    }
    EXPECT_EQ(list.Value(), -1) << "radio unselected";
    // Radio: checking another item unchecks the first.
    ClickBox(list, 1);
    ClickBox(list, 3);
    EXPECT_EQ(States(list), (std::vector{U, U, U, C, U}));
    form.reset();
}

TEST_F(CheckListBoxTest, OnlyTheCheckColumnTogglesUnlessSelectByClick) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    const int textX = list.CheckColumnWidth() + 20;
    Headless.Click(list, TPoint{textX, 16 + 8});
    Headless.Pump();
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_FALSE(list.GetChecked(1)) << "a click on the text only selects";
    list.SetSelectByClick(true);
    Headless.AdvanceTime(1000);
    Headless.Click(list, TPoint{textX, 2 * 16 + 8});
    Headless.Pump();
    EXPECT_TRUE(list.GetChecked(2));
    // Read-only lists and disabled items do not toggle.
    list.SetReadOnly(true);
    ClickBox(list, 0);
    EXPECT_FALSE(list.GetChecked(0));
    list.SetReadOnly(false);
    list.SetItemEnabled(0, false);
    ClickBox(list, 0);
    EXPECT_FALSE(list.GetChecked(0));
    form.reset();
}

TEST_F(CheckListBoxTest, SpaceTogglesTheSelectedItemWithoutSearching) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.Items().Put(4, " starts with a space");
    list.SetFocus();
    list.SetItemIndex(2);
    Headless.PressKey(VK_SPACE);
    Headless.Pump();
    EXPECT_TRUE(list.GetChecked(2));
    EXPECT_EQ(list.ItemIndex(), 2) << "the space moved the selection";
    Headless.PressKey(VK_SPACE);
    Headless.Pump();
    EXPECT_FALSE(list.GetChecked(2));
    form.reset();
}

// ---- the check column to the pixel (classic) ---------------------------------------------------

// The box is the default 13 x 13, centred in a 15-pixel column of the 16-pixel item: at (1, 1)
// of the item. Flat, it shows the classic box's inside (2 pixels in), a shadow frame 1 pixel in,
// and the item's background on its outer ring; the mark is the 7 x 7 classic glyph 3 pixels in.
TEST_F(CheckListBoxTest, ClassicFlatCheckBoxToThePixel) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.SetChecked(0, true);
    list.SetItemEnabled(2, false);
    list.SetChecked(2, true);
    Headless.Pump();
    const TBitmap shot = Snapshot(list);
    const std::string checked =
        Rows(".............", ".sssssssssss.", ".s.........s.", ".s.......#.s.", ".s......##.s.",
             ".s.#...###.s.", ".s.##.###..s.", ".s.#####...s.", ".s..###....s.", ".s...#.....s.",
             ".s.........s.", ".sssssssssss.", ".............");
    const std::string unchecked =
        Rows(".............", ".sssssssssss.", ".s.........s.", ".s.........s.", ".s.........s.",
             ".s.........s.", ".s.........s.", ".s.........s.", ".s.........s.", ".s.........s.",
             ".s.........s.", ".sssssssssss.", ".............");
    const TLegend legend{{clWindow, '.'}, {clBtnShadow, 's'}, {clWindowText, '#'}};
    EXPECT_EQ(Art(Crop(shot, TRect::FromSize(1, 1, 13, 13)), legend), checked);
    EXPECT_EQ(Art(Crop(shot, TRect::FromSize(1, 17, 13, 13)), legend), unchecked);
    // Disabled: the inside in the face colour, the mark in grey text (the frame stays shadow).
    std::string disabled = checked;
    for (std::size_t i = 0; i < disabled.size(); ++i) {
        const bool inside = i % 14 >= 3 && i % 14 <= 11 && i / 14 >= 2 && i / 14 <= 10;
        if (inside && disabled[i] == '.') disabled[i] = 'f';
        if (disabled[i] == '#') disabled[i] = 'g';
    }
    const TLegend disabledLegend{{clWindow, '.'}, {clBtnFace, 'f'}, {clGrayText, 'g'}, {clBtnShadow, 's'}};
    std::string shownDisabled = Art(Crop(shot, TRect::FromSize(1, 33, 13, 13)), disabledLegend);
    // Grey text and the shadow may be one colour: compare the mark where the frame is not.
    if (ColorToRGB(clGrayText) == ColorToRGB(clBtnShadow))
        for (std::size_t i = 0; i < disabled.size(); ++i)
            if (disabled[i] == 's') disabled[i] = 'g';
    EXPECT_EQ(shownDisabled, disabled);
    // The column's edges and the space before the text stay background.
    for (const int y : {0, 15})
        EXPECT_EQ(ColorToRGB(shot.GetPixel(7, y)), ColorToRGB(clWindow));
    EXPECT_EQ(ColorToRGB(shot.GetPixel(14, 7)), ColorToRGB(clWindow));
    // The text starts after the column and the margin.
    EXPECT_GE(InkBox(Crop(shot, TRect(14, 0, 121, 16)), ColorToRGB(clWindow)).Left + 14, 16);
    form.reset();
}

TEST_F(CheckListBoxTest, ClassicFlatRadioButtonToThePixel) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.SetBtnMode(blRadioButton);
    list.SetChecked(0, true);
    Headless.Pump();
    const TBitmap shot = Snapshot(list);
    // Box at (1, 1), 13 pixels: a one-pixel shadow ring, a window-coloured ring and middle; the
    // dot (a third of the box, 4 pixels) centred, 4 pixels in.
    struct TSpot {
        int X, Y;
        TColor Expected;
    };
    const TSpot spots[] = {
        {1 + 6, 1, clBtnShadow},
        {1 + 6, 13, clBtnShadow},
        {1, 1 + 6, clBtnShadow},
        {13, 1 + 6, clBtnShadow},
        {1 + 6, 2, clWindow},
        {1 + 6, 3, clWindow},
        {1, 1, clWindow},
        {13, 13, clWindow},
        {1 + 5, 1 + 5, clWindowText},
        {1 + 6, 1 + 6, clWindowText},
        {1 + 5, 1 + 6, clWindowText},
        {1 + 6, 1 + 5, clWindowText},
        {1 + 3, 1 + 6, clWindow},
        {1 + 9, 1 + 6, clWindow},
        // The unchecked item below: no dot.
        {1 + 6, 17 + 6, clWindow},
        {1 + 6, 17, clBtnShadow},
    };
    for (const TSpot& s : spots)
        EXPECT_EQ(ColorToRGB(shot.GetPixel(s.X, s.Y)), ColorToRGB(s.Expected)) << "at " << s.X << "," << s.Y;
    form.reset();
}

// Right to left, the check column is the item's right end and the text ends before it.
TEST_F(CheckListBoxTest, RightToLeftPutsTheCheckColumnOnTheRight) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.SetBiDiMode(bdRightToLeft);
    list.SetChecked(0, true);
    Headless.Pump();
    const int right = list.ClientWidth();
    EXPECT_EQ(list.CheckBoxRect(0), TRect::FromSize(right - 15 + 1, 1, 13, 13));
    const TBitmap shot = Snapshot(list);
    EXPECT_EQ(ColorToRGB(shot.GetPixel(right - 15 + 2, 5)), ColorToRGB(clBtnShadow)) << "the box's frame";
    EXPECT_EQ(ColorToRGB(shot.GetPixel(2, 5)), ColorToRGB(clWindow)) << "no box on the left";
    ClickBox(list, 1);
    EXPECT_TRUE(list.GetChecked(1));
    form.reset();
}

// The horizontal grid line runs along the last row of every item, over the check column too.
TEST_F(CheckListBoxTest, HorzGridLineAlongEachItemsLastRow) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.SetHorzGridLine(true);
    list.SetHorzGridColor(clRed);
    Headless.Pump();
    const TBitmap shot = Snapshot(list);
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        for (const int x : {0, 7, 60, 120})
            EXPECT_EQ(shot.GetPixel(x, item * 16 + 15), clRed);
        EXPECT_NE(shot.GetPixel(0, item * 16 + 14), clRed);
        EXPECT_NE(shot.GetPixel(0, item * 16 + 16), clRed);
    }
    EXPECT_NE(shot.GetPixel(0, 5 * 16 + 15), clRed) << "no line below the last item";
    form.reset();
}

TEST_F(CheckListBoxTest, HideSelectionDrawsNoHighlightWithoutTheFocus) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.SetItemIndex(1);
    Headless.Pump();
    const TPoint inItem{100, 16 + 8};
    EXPECT_EQ(ColorToRGB(PixelAt(list, inItem)), ColorToRGB(clHighlight));
    list.SetHideSelection(true);
    Headless.Pump();
    EXPECT_EQ(ColorToRGB(PixelAt(list, inItem)), ColorToRGB(clWindow));
    list.SetFocus();
    Headless.Pump();
    EXPECT_EQ(ColorToRGB(PixelAt(list, inItem)), ColorToRGB(clHighlight)) << "focused, the selection shows";
    form.reset();
}

// The focused item's mark: the platform's dotted rectangle, or a one-pixel bevel (shadow left
// and top, light right and bottom); none with HideFocus.
TEST_F(CheckListBoxTest, FocusMarkPlainBevelledOrHidden) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.SetSelectedColor(clWhite); // the selection out of the way of the mark
    list.SetBevelFocusShadowColor(clBlue);
    list.SetBevelFocusLightColor(clRed);
    list.SetFocus();
    list.SetItemIndex(1);
    const int right = list.ClientWidth() - 1;
    list.SetBeveledFocus(true);
    Headless.Pump();
    TBitmap shot = Snapshot(list);
    EXPECT_EQ(shot.GetPixel(0, 16 + 8), clBlue);
    EXPECT_EQ(shot.GetPixel(60, 16), clBlue);
    EXPECT_EQ(shot.GetPixel(right, 16 + 8), clRed);
    EXPECT_EQ(shot.GetPixel(60, 31), clRed);
    list.SetHideFocus(true);
    Headless.Pump();
    shot = Snapshot(list);
    for (const TPoint p : {TPoint{0, 24}, TPoint{60, 16}, TPoint{right, 24}, TPoint{60, 31}})
        EXPECT_EQ(shot.GetPixel(p.X, p.Y), clWhite) << p.X << "," << p.Y;
    list.SetHideFocus(false);
    list.SetBeveledFocus(false);
    Headless.Pump();
    shot = Snapshot(list);
    EXPECT_NE(shot.GetPixel(60, 16), clWhite) << "the dotted rectangle";
    EXPECT_NE(shot.GetPixel(60, 16), clBlue);
    form.reset();
}

// A custom style whose edits are yellow and whose text is red.
class TYellowStyle final : public TNuvNoVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool CustomStyleActive() const override { return true; }
    [[nodiscard]] TColor EditColor() override { return clYellow; }
    [[nodiscard]] TColor LabelTextColor() override { return clRed; }
};

// In the platform's mode a custom style colours the items; in the pack's own modes it does not.
TEST_F(CheckListBoxTest, CustomStyleColoursTheItemsInThePlatformMode) {
    TVisualStylesScope styles(std::make_unique<TYellowStyle>());
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.SetThemeMode(ttmPlatform);
    Headless.Pump();
    TBitmap shot = Snapshot(list);
    EXPECT_EQ(shot.GetPixel(100, 8), clYellow);
    EXPECT_EQ(shot.GetPixel(100, 120), clYellow) << "below the items too";
    const std::set<TColor> text = Colours(Crop(shot, TRect(16, 0, 121, 16)));
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](TColor c) {
        return (c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x40 && ((c >> 16) & 0xFF) < 0x40;
    })) << "the style's red text";
    list.SetStyleElements(StyleElementBit(seBorder));
    Headless.Pump();
    EXPECT_EQ(ColorToRGB(Snapshot(list).GetPixel(100, 8)), ColorToRGB(clWindow)) << "not let restyle";
    list.SetStyleElements(AllStyleElements);
    list.SetThemeMode(ttmNone);
    Headless.Pump();
    EXPECT_EQ(ColorToRGB(Snapshot(list).GetPixel(100, 8)), ColorToRGB(clWindow));
    form.reset();
}

// Item text and images: the text before the delimiter; the image by the list's order, or by the
// number after the delimiter (the default item without one, none for what is not a number).
TEST_F(CheckListBoxTest, ItemTextAndImageIndexFollowTheDelimiter) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form, 0);
    for (const char* item : {"plain", "one|1", "bad|x", "big|7", "neg|-2", "last"})
        list.Items().Add(item);
    EXPECT_EQ(list.GetStringValue(1), "one");
    EXPECT_EQ(list.GetStringValue(0), "plain");
    EXPECT_EQ(list.GetImageIndex(1), -1) << "no image list";
    TCustomImageList images(8, 8);
    for (int i = 0; i < 4; ++i)
        images.Add(MakeBitmap(8, 8, clRed));
    list.SetImageList(&images);
    list.SetDefaultItem(2);
    struct TCase {
        const char* Name;
        TNuvImageBoxOptions Options;
        std::vector<int> Expected;
    };
    const TCase cases[] = {
        {"in the list's order, while there are images", 1u << lboImageListOrder, {0, 1, 2, 3, -1, -1}},
        {"by number", 0, {2, 1, -1, 7, -1, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        list.SetOptions(c.Options);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.GetImageIndex(i), c.Expected[std::size_t(i)]) << "item " << i;
    }
    EXPECT_EQ(list.GetImageIndex(99), -1);
    list.SetImageList(nullptr);
    form.reset();
}

// Without the default boxes, a strip of six cells (two per state, the second disabled) draws
// them, its transparent colour letting the item show through.
TEST_F(CheckListBoxTest, CustomCheckBitmapCellByStateAndEnabled) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form, 6);
    const TColor cells[6] = {clRed, clLime, clBlue, clYellow, clAqua, clFuchsia};
    TBitmap strip = MakeBitmap(6 * 9, 9, [&](int x, int y) { return y == 0 ? clOlive : cells[x / 9]; });
    strip.Transparent = true;
    strip.TransparentColor = clOlive;
    list.SetCheckBitmap(&strip);
    list.SetBtnDefault(false);
    list.SetBtnMode(blCheckBox3State);
    const TCheckBoxState states[6] = {U, U, C, C, G, G};
    for (int i = 0; i < 6; ++i) {
        list.SetState(i, states[i]);
        list.SetItemEnabled(i, i % 2 == 0);
    }
    Headless.Pump();
    EXPECT_EQ(list.CheckColumnWidth(), 9 + 2);
    const TBitmap shot = Snapshot(list);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The 9 x 9 box centred in the 11 x 16 column: at (1, 3) of the item.
        EXPECT_EQ(shot.GetPixel(5, i * 16 + 3 + 4), cells[i]);
        EXPECT_EQ(ColorToRGB(shot.GetPixel(5, i * 16 + 3)), ColorToRGB(clWindow)) << "transparent row";
    }
    list.SetCheckBitmap(nullptr);
    form.reset();
}

// ---- themed boxes ----------------------------------------------------------------------------

// Themed, the box is what the theme services draw for the detail of the item's state, always in
// the normal state.
TEST_F(CheckListBoxTest, ThemedBoxIsTheServicesDetail) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    list.SetThemeMode(ttmNative);
    struct TCase {
        const char* Name;
        TNuvButtonListMode Mode;
        TCheckBoxState State;
        TThemedButton Detail;
    };
    const TCase cases[] = {
        {"unchecked", blCheckBox3State, cbUnchecked, tbCheckBoxUncheckedNormal},
        {"checked", blCheckBox3State, cbChecked, tbCheckBoxCheckedNormal},
        {"grayed", blCheckBox3State, cbGrayed, tbCheckBoxMixedNormal},
        {"radio", blRadioButton, cbUnchecked, tbRadioButtonUncheckedNormal},
        {"radio checked", blRadioButton, cbChecked, tbRadioButtonCheckedNormal},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        list.SetBtnMode(c.Mode);
        list.SetState(0, c.State);
        list.SetItemEnabled(0, false); // still the normal state
        Headless.Pump();
        TBitmap expected = MakeBitmap(13, 13, clWindow);
        NuvThemeServices().DrawElement(ttmNative, expected.Canvas().Handle(), c.Detail, TRect(0, 0, 13, 13),
                                       nullptr);
        EXPECT_TRUE(SamePixels(Crop(Snapshot(list), TRect::FromSize(1, 1, 13, 13)), expected));
        list.SetItemEnabled(0, true);
    }
    form.reset();
}

// A theme's glyphs replace the list's own check pictures, in the box the pictures size.
TEST_F(CheckListBoxTest, ThemedBoxReplacesTheCustomCheckPictures) {
    auto form = MakeForm({0, 0, 200, 200});
    auto& list = MakeList(*form);
    TBitmap strip = MakeBitmap(6 * 13, 13, [](int, int y) { return y == 0 ? clOlive : clRed; });
    strip.Transparent = true;
    strip.TransparentColor = clOlive;
    list.SetCheckBitmap(&strip);
    list.SetBtnDefault(false);
    list.SetThemeMode(ttmNative);
    list.SetState(0, cbChecked);
    Headless.Pump();
    TBitmap expected = MakeBitmap(13, 13, clWindow);
    NuvThemeServices().DrawElement(ttmNative, expected.Canvas().Handle(), tbCheckBoxCheckedNormal,
                                   TRect(0, 0, 13, 13), nullptr);
    EXPECT_TRUE(SamePixels(Crop(Snapshot(list), TRect::FromSize(1, 1, 13, 13)), expected));
    list.SetCheckBitmap(nullptr);
    form.reset();
}

// ---- scripted --------------------------------------------------------------------------------

TEST_F(CheckListBoxTest, ScriptTogglesItemsByName) {
    auto form = MakeForm({0, 0, 200, 200}, clWhite, "ListForm");
    auto& list = MakeList(*form);
    list.SetFocus();
    Headless.Pump();
    TScriptRunner runner(Headless);
    const TScriptResult result = runner.Run(R"(
        set Checks Items Alpha\nBeta\nGamma\nDelta
        expect Checks Count 4
        select Checks 2
        key Space
        expect Checks Value 4
        expect Checks CheckedCount 1
        wait 1000
        click Checks 7 8
        expect Checks Value 5
        key Down
        key Space
        expect Checks Value 7
        set Checks BtnMode blRadioButton
        expect Checks Value 0
        wait 1000
        down Checks 7 40
        up Checks 7 40
        expect Checks Value 2
        set Checks Value 3
        expect Checks CheckedCount 1
        set Checks ReadOnly True
        key Space
        expect Checks Value 3
    )");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_TRUE(list.GetChecked(3));
    form.reset();
}

} // namespace
