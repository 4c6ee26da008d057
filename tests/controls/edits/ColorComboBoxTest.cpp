// The colour combo box: the colour list for each set of options, the chosen colour both ways,
// custom colours (their list, their ini lines, values that are no colour), the colour dialog
// driven headless, and the exact pixels of a colour item.

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvColorComboBox.h"
#include "platform/raster/Bitmap.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/DialogsColorGrid.h"
#include "platform/core/IniFiles.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/windows/SystemMetrics.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class ColorComboBoxTest : public ControlsTest {
protected:
    // Other takes the focus in MakeCombo, so every combo starts unfocused, which the pixel test
    // asserts.
    ColorComboBoxTest() : Form(MakeForm({0, 0, 300, 200}, clWhite)) {
        Other = &MakeComponent<TEdit>(*Form);
        Other->SetName("Other");
        Other->SetBounds(150, 150, 80, 21);
        Other->SetParent(Form.get());
    }
    ~ColorComboBoxTest() override { Form.reset(); }

    // Each call adds a new combo at (10, 10), 100 wide, named Colors1, Colors2 and so on from the
    // Made counter.
    TNuvColorComboBox& MakeCombo(TNuvColorCBOptions options = DefaultColorCBOptions) {
        auto& combo = MakeComponent<TNuvColorComboBox>(*Form);
        combo.SetName("Colors" + std::to_string(++Made));
        combo.SetThemeMode(ttmNone);
        combo.SetOptions(options);
        combo.SetBounds(10, 10, 100, 0);
        combo.SetParent(Form.get());
        combo.OnChange = [this](TObject*) { ++Changes; };
        Other->SetFocus();
        Headless.Pump();
        return combo;
    }

    static Strings ItemsOf(const TCustomComboBox& combo) {
        Strings out;
        for (int i = 0; i < combo.Items().Count(); ++i)
            out.push_back(combo.Items()[i]);
        return out;
    }

    // PickClick gives one click for each step needed to pick the item, for example opening the
    // list and then clicking the item. It returns nothing once no step is left, which ends the
    // loop.
    void Pick(TCustomComboBox& combo, int index) {
        for (int step = 0;; ++step) {
            const auto click = combo.PickClick(index, step);
            if (!click) break;
            Headless.Click(*click->Control, click->At);
            Headless.Pump();
        }
    }

    // A part of the open dialog by name.
    template <class T = TControl> static T& Part(const std::string& name) {
        TCustomForm* dialog = Screen().ActiveForm();
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Name(), "ColorDialog");
        auto* part = dynamic_cast<T*>(dialog->FindComponent(name));
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }

    std::unique_ptr<TForm> Form;
    TEdit* Other = nullptr;
    int Made = 0;
    int Changes = 0;
};

// ORs the bit of each listed option into one option set.
constexpr TNuvColorCBOptions Bits(std::initializer_list<TNuvColorCBOption> options) {
    TNuvColorCBOptions out = 0;
    for (const auto o : options)
        out |= ColorCBOptionBit(o);
    return out;
}

// ---- the list --------------------------------------------------------------------------------

TEST_F(ColorComboBoxTest, ListsTheColoursTheOptionsAskFor) {
    const Strings defaults{"clBlack", "clMaroon", "clGreen",  "clOlive", "clNavy", "clPurple",
                           "clTeal",  "clGray",   "clSilver", "clRed",   "clLime", "clYellow",
                           "clBlue",  "clFuchsia", "clAqua",  "clWhite"};
    struct TCase {
        const char* What;
        TNuvColorCBOptions Options;
        const char* Custom; // CustomColors as text
        int Count;
        Strings Head, Tail; // the first and the last items
    };
    // 51 items are the 16 default colours plus 35 system colours. The dialog entry adds one,
    // giving 17. In the custom case ColorB holds the unused marker, so only ColorA and ColorC are
    // listed, in key order (ColorA first), followed by the dialog entry.
    const TCase cases[] = {
        {"the default options (9)", 9, "", 16, defaults, {}},
        {"with system colours", Bits({coDefaultColors, coSystemColors}), "", 51,
         {"clBlack"}, {"clMenuText", "clScrollBar", "cl3DDkShadow", "cl3DLight", "clWindow", "clWindowFrame",
                       "clWindowText"}},
        {"system colours only", Bits({coSystemColors}), "", 35,
         {"clMoneyGreen", "clSkyBlue", "clCream", "clMedGray", "clActiveBorder"}, {"clWindowText"}},
        {"with the dialog", Bits({coDefaultColors, coAllowDialog}), "", 17, {"clBlack"},
         {"clWhite", "Custom color..."}},
        {"custom colours in key order, unused cells left out",
         Bits({coCustomColors, coAllowDialog}), "ColorC=0000FF\nColorA=123456\nColorB=FFFFFFFF", 3,
         {"$00123456", "$000000FF", "Custom color..."}, {}},
        {"custom colours ignored without the option", Bits({coDefaultColors}), "ColorA=123456", 16,
         {"clBlack"}, {"clWhite"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TNuvColorComboBox& combo = MakeCombo(c.Options);
        combo.CustomColors().SetText(c.Custom);
        const Strings items = ItemsOf(combo);
        ASSERT_EQ(int(items.size()), c.Count);
        // Head is compared from the start of the list and Tail from its end, so only those items
        // are fixed.
        EXPECT_TRUE(std::equal(c.Head.begin(), c.Head.end(), items.begin()));
        EXPECT_TRUE(std::equal(c.Tail.rbegin(), c.Tail.rend(), items.rbegin()));
        EXPECT_EQ(std::count(items.begin(), items.end(), "clNone"), 0);
        // The dialog entry appears exactly when coAllowDialog is set, and only once.
        EXPECT_EQ(std::count(items.begin(), items.end(), "Custom color..."),
                  (c.Options & ColorCBOptionBit(coAllowDialog)) ? 1 : 0);
    }
}

TEST_F(ColorComboBoxTest, CustomModeListsTheGivenLinesAndShowsTheirNames) {
    TNuvColorComboBox& combo = MakeCombo(Bits({coDefaultColors, coAllowAnyColor, coAllowDialog}));
    combo.SetCustomMode(true);
    // In custom mode the items are the lines exactly as given. The colour is the value after "=",
    // and the shown name is the key.
    combo.CustomColors().SetText("Sky=clSkyBlue\nMine=$00123456\nBad=notacolour\n");
    EXPECT_EQ(ItemsOf(combo), (Strings{"Sky=clSkyBlue", "Mine=$00123456", "Bad=notacolour"}));
    EXPECT_EQ(combo.GetColor(0), clSkyBlue);
    EXPECT_EQ(combo.GetColor(1), TColor(0x00123456));
    // "notacolour" gives NoColor, not a failure.
    EXPECT_EQ(combo.GetColor(2), NoColor);
    EXPECT_EQ(combo.GetColorName(1), "Mine");
    combo.SetSelectedColor(0x00123456);
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(combo.SelectedColorName(), "Mine");
    EXPECT_EQ(combo.SelectedColor(), TColor(0x00123456));
    // Execute (the dialog) returns false in custom mode, whatever the options say.
    EXPECT_FALSE(combo.Execute()) << "no dialog in custom mode";
    // An entry that names no colour is shown by its name, without failing.
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.SelectedColor(), NoColor);
    // Painting the entry that has no colour in the 3D style should not fail.
    combo.SetDisplayStyle(csColor3DText);
    combo.Repaint();
    Headless.Pump();
}

// ---- the chosen colour -----------------------------------------------------------------------

TEST_F(ColorComboBoxTest, SelectedColorRoundTrips) {
    const TNuvColorCBOptions any = Bits({coDefaultColors, coSystemColors, coAllowAnyColor, coAllowDialog});
    struct TCase {
        TNuvColorCBOptions Options;
        TColor Set;
        TColor Read;
        const char* Text;
        Strings Tail; // the last items afterwards
    };
    // RGB(255, 0, 0) reads back as clRed because it matches that named entry. clNone and NoColor
    // choose nothing and leave the text empty. Without coAllowAnyColor, 0x00123456 is refused, and
    // without system colours clHighlight is refused, so both give NoColor.
    const TCase cases[] = {
        {any, clRed, clRed, "clRed", {"clWindowText", "Custom color..."}},
        {any, RGB(255, 0, 0), clRed, "clRed", {"clWindowText", "Custom color..."}},
        {any, clHighlight, clHighlight, "clHighlight", {"clWindowText", "Custom color..."}},
        {any, 0x00123456, 0x00123456, "$00123456", {"clWindowText", "$00123456", "Custom color..."}},
        {any, clNone, NoColor, "", {"clWindowText", "Custom color..."}},
        {any, NoColor, NoColor, "", {"clWindowText", "Custom color..."}},
        {Bits({coDefaultColors, coAllowAnyColor}), 0x00123456, 0x00123456, "$00123456", {"clWhite", "$00123456"}},
        {Bits({coDefaultColors, coAllowDialog}), 0x00123456, NoColor, "", {"clWhite", "Custom color..."}},
        {Bits({coDefaultColors}), clHighlight, NoColor, "", {"clWhite"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ColorToString(c.Set));
        TNuvColorComboBox& combo = MakeCombo(c.Options);
        // Every case starts from clBlack, so setting the case's colour is always exactly one
        // change, even when that colour is refused and the result is NoColor.
        combo.SetSelectedColor(clBlack);
        Changes = 0;
        combo.SetSelectedColor(c.Set);
        EXPECT_EQ(combo.SelectedColor(), c.Read);
        EXPECT_EQ(combo.Text(), c.Text);
        EXPECT_EQ(combo.ItemIndex() >= 0, c.Read != NoColor);
        EXPECT_EQ(Changes, 1) << "one change from black";
        const Strings items = ItemsOf(combo);
        EXPECT_TRUE(std::equal(c.Tail.rbegin(), c.Tail.rend(), items.rbegin()));
        // Setting the same colour again raises no OnChange and adds no second list entry.
        combo.SetSelectedColor(c.Set);
        EXPECT_EQ(Changes, 1) << "setting the same colour again changes nothing";
        EXPECT_EQ(ItemsOf(combo), items);
    }
}

TEST_F(ColorComboBoxTest, SelectedColorIsNoneWhileTheDialogEntryIsChosen) {
    TNuvColorComboBox& combo = MakeCombo(Bits({coDefaultColors, coAllowAnyColor, coAllowDialog}));
    combo.SetItemIndex(combo.Items().IndexOf("Custom color..."));
    EXPECT_EQ(combo.SelectedColor(), NoColor);
    // While the dialog entry is chosen, SelectedColor reads NoColor and its published text is
    // "-1".
    EXPECT_EQ(GetPropText(combo, *GetPropInfo(combo, "SelectedColor")), "-1");
}

TEST_F(ColorComboBoxTest, LabelsDropTheColourPrefix) {
    TNuvColorComboBox& combo = MakeCombo(Bits({coDefaultColors, coSystemColors, coAllowAnyColor}));
    combo.SetDisplayStyle(csText);
    combo.SetSelectedColor(0x00123456);
    const int money = combo.Items().IndexOf("clMoneyGreen");
    // GetColorName drops the "cl" prefix ("clMoneyGreen" becomes "MoneyGreen"). A hexadecimal
    // entry keeps its whole text.
    EXPECT_EQ(combo.GetColorName(money), "MoneyGreen");
    EXPECT_EQ(combo.GetColorName(combo.ItemIndex()), "$00123456");
    EXPECT_EQ(combo.SelectedColorName(), "$00123456");
    EXPECT_EQ(combo.SelectedColor(), TColor(0x00123456)) << "a new display style keeps the colour";
}

// Options rebuilt the list; a colour added as any colour is kept through the rebuild.
TEST_F(ColorComboBoxTest, RebuildingTheListKeepsTheChosenColour) {
    TNuvColorComboBox& combo = MakeCombo(Bits({coDefaultColors, coAllowAnyColor}));
    combo.SetSelectedColor(0x00ABCDEF);
    // Changing Options rebuilds the list. The colour added earlier is still chosen, and the dialog
    // entry is still last.
    combo.SetOptions(Bits({coDefaultColors, coSystemColors, coAllowAnyColor, coAllowDialog}));
    EXPECT_EQ(combo.SelectedColor(), TColor(0x00ABCDEF));
    EXPECT_EQ(ItemsOf(combo).back(), "Custom color...");
}

// ---- custom colours --------------------------------------------------------------------------

// Values are the dialog's: six hexadecimal digits; the unused marker stays unused (it does not turn
// into white), and what is no colour is dropped.
TEST_F(ColorComboBoxTest, CustomColoursKeepTheDialogsFormat) {
    // The custom colours always have 16 lines, ColorA to ColorP. "zz" and the seven-digit
    // "1000000" become the unused marker FFFFFFFF, lowercase digits are stored in uppercase, and
    // the key "Other" is not one of the 16.
    TNuvColorComboBox& combo = MakeCombo(Bits({coCustomColors}));
    combo.CustomColors().SetText("ColorA=FFFFFFFF\nColorB=zz\nColorC=1e140a\nColorD=0000FF\nColorE=1000000\n"
                                 "Other=123456\n");
    const TStrings& lines = combo.CustomColors();
    EXPECT_EQ(lines.Count(), 16);
    EXPECT_EQ(lines.Values("ColorA"), "FFFFFFFF");
    EXPECT_EQ(lines.Values("ColorB"), "FFFFFFFF");
    EXPECT_EQ(lines.Values("ColorC"), "1E140A");
    EXPECT_EQ(lines.Values("ColorD"), "0000FF");
    EXPECT_EQ(lines.Values("ColorE"), "FFFFFFFF");
    EXPECT_EQ(lines.Values("ColorP"), "FFFFFFFF");
    // Only the two usable cells are listed, each as "$00" followed by its six digits.
    EXPECT_EQ(ItemsOf(combo), (Strings{"$001E140A", "$000000FF"}));
    // The stored value 0000FF reads back as clRed.
    EXPECT_EQ(combo.GetColor(1), clRed);
}

TEST_F(ColorComboBoxTest, CustomColoursRoundTripThroughIniLines) {
    TNuvColorComboBox& from = MakeCombo(Bits({coCustomColors}));
    from.CustomColors().SetText("ColorA=123456\nColorP=00FF00\n");
    TMemIniFile ini("");
    // Saving writes all 16 keys, ColorA to ColorP in order, including the unused ones as FFFFFFFF.
    from.SaveCustomColors(ini, "Colors");
    TStringList section;
    ini.ReadSection("Colors", section);
    ASSERT_EQ(section.Count(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(section[i], std::string("Color") + char('A' + i));
    EXPECT_EQ(ini.ReadString("Colors", "ColorA", ""), "123456");
    EXPECT_EQ(ini.ReadString("Colors", "ColorB", ""), "FFFFFFFF");
    EXPECT_EQ(ini.ReadString("Colors", "ColorP", ""), "00FF00");

    TNuvColorComboBox& to = MakeCombo(Bits({coCustomColors}));
    // The section is named in lowercase here, yet it is still found, so section lookup ignores
    // case.
    to.LoadCustomColors(ini, "colors");
    EXPECT_EQ(to.CustomColors().Text(), from.CustomColors().Text());
    EXPECT_EQ(ItemsOf(to), (Strings{"$00123456", "$0000FF00"}));
}

// A bad value in the file leaves the cell as it was; a missing section changes nothing.
TEST_F(ColorComboBoxTest, BadIniValuesKeepWhatWasThere) {
    TNuvColorComboBox& combo = MakeCombo(Bits({coCustomColors}));
    combo.CustomColors().SetText("ColorA=0000FF\nColorC=00FF00\n");
    TMemIniFile ini("");
    // "not hex", the nine-digit "123456789" and "$12" are not accepted, so ColorA, ColorC and
    // ColorD keep their values. ColorB takes FF0000, and ColorE's "ffffffff" stays the unused
    // marker.
    ini.SetText("[Colors]\nColorA=not hex\nColorB=FF0000\nColorC=123456789\nColorD=$12\nColorE=ffffffff\n");
    combo.LoadCustomColors(ini, "Colors");
    const TStrings& lines = combo.CustomColors();
    EXPECT_EQ(lines.Values("ColorA"), "0000FF");
    EXPECT_EQ(lines.Values("ColorB"), "FF0000");
    EXPECT_EQ(lines.Values("ColorC"), "00FF00");
    EXPECT_EQ(lines.Values("ColorD"), "FFFFFFFF");
    EXPECT_EQ(lines.Values("ColorE"), "FFFFFFFF");
    const std::string before = lines.Text();
    // Loading a section that does not exist leaves every line as it was.
    combo.LoadCustomColors(ini, "Missing");
    EXPECT_EQ(combo.CustomColors().Text(), before);
}

// ---- the dialog ------------------------------------------------------------------------------

TEST_F(ColorComboBoxTest, CustomColorEntryOpensTheDialogAndTakesItsColour) {
    TNuvColorComboBox& combo = MakeCombo(Bits({coDefaultColors, coAllowAnyColor, coAllowDialog}));
    combo.SetDlgOptions(ColorDialogOptionBit(cdFullOpen));
    combo.SetSelectedColor(clNavy);
    // A basic colour that the list does not hold.
    const auto& basic = BasicColors();
    int cell = 0;
    // Finds the first basic colour whose name is not in the list, so choosing it in the dialog
    // must add a new entry.
    while (combo.Items().IndexOf(ColorToString(basic[std::size_t(cell)])) >= 0)
        ++cell;
    const TColor chosen = basic[std::size_t(cell)];
    std::vector<TColor> opened; // the colour each dialog opened on
    int after = 0;
    combo.OnBeforeDialogShow = [&](TObject*, TColorDialog& d) { opened.push_back(d.Color()); };
    combo.OnAfterDialogShow = [&](TObject*, TColorDialog&) { ++after; };
    // The queued clicks run while the dialog is open. They pick the basic cell, add that colour to
    // the custom cells (it lands in ColorA, as checked below), and press OK.
    Headless.Queue([&] {
        auto& grid = Part<TColorCellGrid>("Basic");
        Headless.Click(grid, grid.Layout().CellRect(cell).TopLeft());
        Headless.Click(Part("AddCustom"));
        Headless.Click(Part("OK"));
    });
    Changes = 0;
    // Picking the dialog entry opens the dialog, and the chosen colour replaces it as the
    // selection.
    Pick(combo, combo.Items().IndexOf("Custom color..."));
    EXPECT_EQ(opened, std::vector<TColor>{clNavy}) << "the dialog opens on the colour chosen before";
    EXPECT_EQ(after, 1);
    EXPECT_EQ(combo.SelectedColor(), chosen);
    EXPECT_EQ(combo.Text(), ColorToString(chosen));
    EXPECT_EQ(ItemsOf(combo).back(), "Custom color...");
    EXPECT_EQ(Changes, 1);
    char hex[8];
    // The chosen colour written as six uppercase hexadecimal digits, the format the custom colour
    // lines use.
    std::snprintf(hex, sizeof hex, "%06X", unsigned(chosen));
    EXPECT_EQ(combo.CustomColors().Values("ColorA"), hex) << "the dialog's custom colours come back";

    // Cancelled: the colour chosen before the list opened comes back.
    Headless.Queue([&] { Headless.Click(Part("Cancel")); });
    // The dialog opens on the colour now chosen. Cancel brings that colour back and raises no
    // OnChange.
    Pick(combo, combo.Items().IndexOf("Custom color..."));
    EXPECT_EQ(combo.SelectedColor(), chosen);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(opened, (std::vector<TColor>{clNavy, chosen}));
    EXPECT_EQ(after, 2);
}

// A right click opens the dialog on the colour shown now; cancelling keeps that colour, not one
// remembered from an earlier opening of the list.
TEST_F(ColorComboBoxTest, RightClickDialogCancelledKeepsTheCurrentColour) {
    TNuvColorComboBox& combo = MakeCombo(Bits({coDefaultColors, coAllowAnyColor, coAllowDialog}));
    combo.SetSelectedColor(clNavy);
    // Opening and closing the list makes the combo note clNavy as the colour from before the list
    // opened.
    combo.SetDroppedDown(true);
    combo.SetDroppedDown(false);
    // The item is changed with the list closed, so the field now shows clRed while the noted
    // colour is still clNavy.
    combo.SetItemIndex(combo.Items().IndexOf("clRed"));
    TColor shown = 0;
    combo.OnBeforeDialogShow = [&](TObject*, TColorDialog& d) { shown = d.Color(); };
    Headless.Queue([&] { Headless.Click(Part("Cancel")); });
    // A right click opens the dialog on clRed, and cancelling keeps clRed, not clNavy.
    Headless.Click(combo, TPoint{10, 10}, mbRight);
    Headless.Pump();
    EXPECT_EQ(shown, clRed);
    EXPECT_EQ(combo.SelectedColor(), clRed);
}

// ---- pixels ----------------------------------------------------------------------------------

// The field of an unfocused, unthemed combo (platform field: 3 pixels in, up to one pixel before
// the button) shows the chosen item. csColor: a rectangle in the colour with a black outline, 3
// pixels inside the item. csColorText: the swatch from (left + 4, top + 2) to (left + item height
// + 8, bottom - 2), outlined in black. csColor3DText: the same swatch framed raised (highlight
// top-left, shadow bottom-right).
TEST_F(ColorComboBoxTest, ColourItemPixels) {
    struct TCase {
        TNuvColorCBStyle Style;
        TColor TopLeft, BottomRight;
    };
    const TCase cases[] = {{csColor, clBlack, clBlack},
                           {csColorText, clBlack, clBlack},
                           {csColor3DText, clBtnHighlight, clBtnShadow}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(NuvColorCBStyleInfo().Name(c.Style)));
        TNuvColorComboBox& combo = MakeCombo();
        combo.SetDisplayStyle(c.Style);
        combo.SetSelectedColor(clRed);
        Headless.Pump();
        ASSERT_FALSE(combo.Focused());
        // csColor gives a height of 25 and items 15 high. The text styles use ColorItemHeight for
        // the items and ColorItemHeight - 2 + 11 for the combo.
        if (c.Style == csColor) {
            EXPECT_EQ(combo.Height(), 25);
            EXPECT_EQ(combo.ItemHeight(), 15);
        } else {
            EXPECT_EQ(combo.ItemHeight(), combo.ColorItemHeight());
            EXPECT_EQ(combo.Height(), combo.ColorItemHeight() - 2 + 11);
        }
        // With the combo 100 wide the field is (3, 3, 80, height - 3). For csColor the swatch
        // inside it is (6, 6, 77, height - 6).
        const TRect field(3, 3, combo.Width() - 2 - 17 - 1, combo.Height() - 3);
        const TRect swatch = c.Style == csColor ? field.Inflated(-3, -3)
                                                : TRect(field.Left + 4, field.Top + 2,
                                                        field.Left + combo.ColorItemHeight() + 8, field.Bottom - 2);
        const int midY = (swatch.Top + swatch.Bottom) / 2;
        // The swatch's top-left and bottom-right edges carry the outline colours: black, or for
        // the 3D style the highlight and the shadow.
        EXPECT_EQ(PixelAt(combo, {swatch.Left, swatch.Top}), ColorToRGB(c.TopLeft));
        EXPECT_EQ(PixelAt(combo, {swatch.Left, midY}), ColorToRGB(c.TopLeft));
        EXPECT_EQ(PixelAt(combo, {swatch.Right - 1, swatch.Bottom - 1}), ColorToRGB(c.BottomRight));
        EXPECT_EQ(PixelAt(combo, {swatch.Right - 1, midY}), ColorToRGB(c.BottomRight));
        // Points one pixel in from the corners, and the centre, are filled with the chosen colour.
        for (const TPoint p : {TPoint{swatch.Left + 1, swatch.Top + 1}, TPoint{swatch.Right - 2, swatch.Bottom - 2},
                               TPoint{(swatch.Left + swatch.Right) / 2, midY}})
            EXPECT_EQ(PixelAt(combo, p), clRed) << p.X << "," << p.Y;
        // The pixels just outside the swatch show the field's window colour.
        EXPECT_EQ(PixelAt(combo, {swatch.Left - 1, midY}), ColorToRGB(clWindow));
        EXPECT_EQ(PixelAt(combo, {swatch.Right, midY}), ColorToRGB(clWindow));
        EXPECT_EQ(PixelAt(combo, {swatch.Left + 2, swatch.Top - 1}), ColorToRGB(clWindow));
        // The combo is taken off the form, so the next case's combo at the same place is the only
        // one painted there.
        combo.SetParent(nullptr);
    }
}

// Typing goes to the first colour whose shown name starts with what was typed within the pause;
// one letter again and again steps through the colours it starts.
TEST_F(ColorComboBoxTest, TypingGoesToTheColourWhoseNameStartsWithIt) {
    TNuvColorComboBox& combo = MakeCombo();
    combo.SetFocus();
    Headless.Pump();
    struct TStep {
        const char* Typed;
        unsigned PauseBefore;
        TColor Shows;
    };
    // One letter looks from the item after the chosen one, several from the chosen one on.
    const TStep steps[] = {
        {"r", 0, clRed},     {"g", 1001, clGreen},   {"g", 200, clGray},
        {"g", 200, clGreen}, {"si", 1001, clSilver}, {"b", 1001, clBlue},
        {"l", 200, clBlue},  {"a", 200, clBlack},    {"z", 1001, clBlack},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Typed);
        Headless.AdvanceTime(step.PauseBefore);
        Headless.TypeText(step.Typed);
        EXPECT_EQ(combo.SelectedColor(), step.Shows);
    }
    EXPECT_EQ(Changes, 7);

    // With the list open the letters move the highlight, which the field shows; Enter takes it.
    combo.SetSelectedColor(clRed);
    Changes = 0;
    // With the list open, typing moves the highlight and the field shows its colour, but OnChange
    // waits until Enter closes the list.
    combo.SetDroppedDown(true);
    Headless.AdvanceTime(1001);
    Headless.TypeText("y");
    EXPECT_EQ(combo.ListBox().ItemIndex(), combo.Items().IndexOf("clYellow"));
    EXPECT_EQ(combo.SelectedColor(), clYellow);
    EXPECT_EQ(Changes, 0);
    Headless.PressKey(VK_RETURN);
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.SelectedColor(), clYellow);
    EXPECT_EQ(Changes, 1);
}

// The open list is as wide as its widest item: the swatch (from 4 pixels in to the item height + 8),
// 6 pixels, the name and 2 pixels after it; the list's frame and its scroll bar besides.
TEST_F(ColorComboBoxTest, TheOpenListIsWideEnoughForTheLongestName) {
    TNuvColorComboBox& combo = MakeCombo(Bits({coDefaultColors, coSystemColors}));
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(combo.Font());
    // "GradientInactiveCaption" is taken as the widest name, and the loop checks that no shown
    // name is wider.
    const int name = scratch.Canvas().TextWidth("GradientInactiveCaption");
    for (int i = 0; i < combo.Items().Count(); ++i)
        ASSERT_LE(scratch.Canvas().TextWidth(combo.GetColorName(i)), name) << combo.GetColorName(i);
    // Item width is the swatch's right edge (item height + 8), 6 pixels, the name and 2 pixels. It
    // must exceed the combo's width, so the widening is really tested.
    const int item = combo.ColorItemHeight() + 8 + 6 + name + 2;
    ASSERT_GT(item + 2, combo.Width());
    combo.SetDroppedDown(true);
    // The drop-down window adds a one-pixel frame on each side and the vertical scroll bar's
    // width.
    EXPECT_EQ(combo.DropDownWindow().Width(), 1 + item + GetSystemMetrics(SM_CXVSCROLL) + 1);
    EXPECT_EQ(combo.ListBox().ClientWidth(), item);
    combo.SetDroppedDown(false);

    // Swatches alone need no more than the combo.
    combo.SetDisplayStyle(csColor);
    combo.SetDroppedDown(true);
    // With swatches only, the list needs no extra width, so the drop-down is exactly as wide as
    // the combo.
    EXPECT_EQ(combo.DropDownWindow().Width(), combo.Width());
    combo.SetDroppedDown(false);
}

} // namespace
