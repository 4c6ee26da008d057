#include "WindowTestSupport.h"

#include "platform/widgets/ComboBox.h"
#include "platform/core/PublishedProperties.h"
#include "platform/script/ScriptRunner.h"
#include "platform/windows/SystemMetrics.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> Fruit = {"Apple",      "Apricot", "Banana", "Cherry", "Date",
                                        "Elderberry", "Fig",     "Grape",  "Kiwi",   "Lemon"};

// A combo of 145 x 21 (its field 15 high) at (10, 10) on a form, with ten fruit, and another
// control to take the focus. Every event is logged by name.
class ComboBoxes : public HeadlessTest {
protected:
    explicit ComboBoxes(TRect formBounds = TRect::FromSize(100, 100, 400, 300))
        : Form(ShowForm(Headless, formBounds)) {
        Combo = &MakeComponent<TComboBox>(*Form);
        Combo->SetName("Combo");
        Combo->SetParent(Form.get());
        Combo->Perform(CB_SETITEMHEIGHT, WPARAM(-1), 15);
        Combo->SetBounds(10, 10, 145, 50);
        for (const std::string& s : Fruit)
            Combo->Items().Add(s);
        Combo->OnDropDown = [this](TObject*) { Log.push_back("DropDown"); };
        Combo->OnCloseUp = [this](TObject*) { Log.push_back("CloseUp"); };
        Combo->OnSelect = [this](TObject*) { Log.push_back("Select " + Combo->Text()); };
        Combo->OnChange = [this](TObject*) { Log.push_back("Change " + Combo->Text()); };
        Other = &MakeComponent<TEdit>(*Form);
        Other->SetParent(Form.get());
        Other->SetBounds(200, 10, 100, 21);
        Headless.Pump();
    }
    std::vector<std::string> Take() { return std::exchange(Log, {}); }
    TPoint ButtonCentre() const {
        const TRect b = Combo->ButtonRect();
        return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
    void ClickItem(int index) {
        const TRect r = Combo->ListBox().ItemRect(index);
        Headless.Click(Combo->ListBox(), TPoint{r.Left + 5, r.Top + 3});
    }
    bool PopupShowing() { return Headless.NativeVisible(Combo->DropDownWindow().Handle()); }

    std::unique_ptr<TForm> Form;
    TComboBox* Combo = nullptr;
    TEdit* Other = nullptr;
    std::vector<std::string> Log;
};

class ComboBoxesAtTheBottom : public ComboBoxes {
protected:
    // The screen is 1024 high: the form's bottom comes within a few rows of it.
    ComboBoxesAtTheBottom() : ComboBoxes(TRect::FromSize(100, 940, 400, 84)) {}
};

} // namespace

TEST_F(ComboBoxes, AClickOnTheButtonDropsTheListBelowAndAClickOnAnItemChoosesIt) {
    EXPECT_EQ(Combo->Height(), 21);
    EXPECT_EQ(Combo->ButtonRect(), TRect(126, 2, 143, 19));
    const TPoint button = Combo->ClientToScreen(ButtonCentre());
    Headless.MouseDown(button);
    EXPECT_TRUE(Combo->ButtonPressed());
    EXPECT_TRUE(Combo->DroppedDown());
    EXPECT_TRUE(PopupShowing());
    Headless.MouseUp(button);
    EXPECT_FALSE(Combo->ButtonPressed());
    EXPECT_TRUE(Combo->DroppedDown()) << "the release of the opening press keeps the list open";
    EXPECT_EQ(Take(), std::vector<std::string>{"DropDown"});

    // Below the combo, as wide, eight rows and the frame high.
    const TPoint origin = Combo->ClientToScreen({0, 0});
    const int row = Combo->ItemHeight();
    EXPECT_EQ(Combo->DropDownWindow().BoundsRect(),
              TRect::FromSize(origin.X, origin.Y + 21, 145, 8 * row + 2));
    EXPECT_EQ(Combo->ListBox().VisibleItemCount(), 8);

    // The pointer moving over the items moves the highlight, not the choice.
    const TRect r = Combo->ListBox().ItemRect(3);
    Headless.MouseMove(Combo->ListBox(), TPoint{r.Left + 5, r.Top + 3});
    EXPECT_EQ(Combo->ListBox().ItemIndex(), 3);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_TRUE(Take().empty());

    ClickItem(4);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_FALSE(PopupShowing());
    EXPECT_EQ(Combo->ItemIndex(), 4);
    EXPECT_EQ(Combo->Text(), "Date");
    EXPECT_EQ(Combo->EditControl()->Text(), "Date");
    EXPECT_EQ(Take(), (std::vector<std::string>{"Select Date", "Change Date", "CloseUp"}));

    // A press on the button dragged onto an item and released there chooses it.
    const TRect second = Combo->ListBox().ItemRect(1);
    Headless.MouseDown(button);
    const TPoint onItem = Combo->ListBox().ClientToScreen({second.Left + 5, second.Top + 3});
    Headless.MouseMove(onItem);
    EXPECT_EQ(Combo->ListBox().ItemIndex(), 1);
    Headless.MouseUp(onItem);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "Select Apricot", "Change Apricot", "CloseUp"}));
    Combo->SetItemIndex(4);

    // Opening again highlights the chosen item; the same item chosen again changes no text.
    Headless.Click(*Combo, ButtonCentre());
    EXPECT_EQ(Combo->ListBox().ItemIndex(), 4);
    ClickItem(4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "Select Date", "CloseUp"}));
}

TEST_F(ComboBoxes, APressOutsideOrOnTheButtonOrTheFocusLeavingClosesWithNothingChosen) {
    Combo->SetItemIndex(2);
    Headless.Click(*Combo, ButtonCentre());
    ClickItem(5); // a choice that should not survive: reopened, highlight moved, then cancelled
    Headless.Click(*Combo, ButtonCentre());
    Headless.MouseMove(Combo->ListBox(), TPoint{5, Combo->ListBox().ItemRect(7).Top + 2});
    Take();

    Headless.Click(*Form, TPoint{300, 200});
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_FALSE(PopupShowing());
    EXPECT_EQ(Combo->ItemIndex(), 5);
    EXPECT_EQ(Combo->Text(), "Elderberry");
    EXPECT_EQ(Take(), std::vector<std::string>{"CloseUp"});

    // A press on the button of an open list closes it, pushed while held.
    Headless.Click(*Combo, ButtonCentre());
    const TPoint button = Combo->ClientToScreen(ButtonCentre());
    Headless.MouseDown(button);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_TRUE(Combo->ButtonPressed());
    Headless.MouseUp(button);
    EXPECT_FALSE(Combo->ButtonPressed());
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "CloseUp"}));

    // The focus going elsewhere closes it too.
    Combo->SetDroppedDown(true);
    EXPECT_TRUE(PopupShowing());
    Other->SetFocus();
    Headless.Pump();
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_FALSE(PopupShowing());
    EXPECT_EQ(Combo->ItemIndex(), 5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "CloseUp"}));
}

TEST_F(ComboBoxes, KeysOpenMoveTheHighlightChooseAndCancel) {
    for (const TComboBoxStyle style : {csDropDown, csDropDownList}) {
        SCOPED_TRACE(style);
        Combo->SetStyle(style);
        Combo->SetItemIndex(-1);
        Combo->SetFocus();
        Headless.Pump();
        Take();

        // Closed, Up and Down choose the next item at once.
        Headless.PressKey(VK_DOWN);
        Headless.PressKey(VK_DOWN);
        EXPECT_EQ(Combo->ItemIndex(), 1);
        EXPECT_FALSE(Combo->DroppedDown());
        EXPECT_EQ(Take(), (std::vector<std::string>{"Select Apple", "Change Apple", "Select Apricot",
                                                    "Change Apricot"}));

        // Alt+Down opens; the keys move the highlight only; Enter takes it.
        Headless.PressKey(VK_DOWN, ssAlt);
        EXPECT_TRUE(Combo->DroppedDown());
        Headless.PressKey(VK_DOWN);
        Headless.PressKey(VK_NEXT); // to the last row of the page
        EXPECT_EQ(Combo->ListBox().ItemIndex(), 7);
        Headless.PressKey(VK_UP);
        EXPECT_EQ(Combo->ListBox().ItemIndex(), 6);
        EXPECT_EQ(Combo->ItemIndex(), 1);
        Headless.PressKey(VK_RETURN);
        EXPECT_FALSE(Combo->DroppedDown());
        EXPECT_EQ(Combo->ItemIndex(), 6);
        EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "Select Fig", "Change Fig", "CloseUp"}));

        // Escape closes with nothing chosen; F4 opens and, pressed again, takes the highlight.
        Headless.PressKey(VK_F1 + 3);
        Headless.PressKey(VK_UP);
        Headless.PressKey(VK_ESCAPE);
        EXPECT_FALSE(Combo->DroppedDown());
        EXPECT_EQ(Combo->ItemIndex(), 6);
        EXPECT_EQ(Combo->Text(), "Fig");
        Headless.PressKey(VK_F1 + 3);
        Headless.PressKey(VK_DOWN);
        Headless.PressKey(VK_F1 + 3);
        EXPECT_EQ(Combo->ItemIndex(), 7);
        EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "CloseUp", "DropDown", "Select Grape",
                                                    "Change Grape", "CloseUp"}));
    }
}

TEST_F(ComboBoxes, TypingCompletesToTheFirstItemWithThePrefix) {
    Combo->SetFocus();
    Headless.TypeText("ap");
    EXPECT_EQ(Combo->Text(), "Apple");
    EXPECT_EQ(Combo->SelStart(), 2);
    EXPECT_EQ(Combo->SelLength(), 3);
    EXPECT_EQ(Combo->ItemIndex(), 0);
    // Typing on replaces the completed part and completes again.
    Headless.TypeText("r");
    EXPECT_EQ(Combo->Text(), "Apricot");
    EXPECT_EQ(Combo->SelStart(), 3);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    // Deleting completes nothing; a prefix no item has chooses none.
    Headless.PressKey(VK_BACK);
    EXPECT_EQ(Combo->Text(), "Apr");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    Headless.TypeText("x");
    EXPECT_EQ(Combo->Text(), "Aprx");
    // Every key typed is a change, also one whose completion comes back to the same text.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Change Apple", "Change Apple", "Change Apricot",
                                                "Change Apr", "Change Aprx"}));

    // Typing with the list open completes and moves the highlight; Enter takes it.
    Combo->SetText("");
    Combo->SetDroppedDown(true);
    Headless.TypeText("gr");
    EXPECT_EQ(Combo->Text(), "Grape");
    EXPECT_EQ(Combo->ListBox().ItemIndex(), 7);
    Headless.PressKey(VK_RETURN);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "Change Grape", "Change Grape", "Select Grape",
                                                "CloseUp"}));

    // Upper case: typed letters and completions alike.
    Combo->SetText("");
    Combo->SetCharCase(ecUpperCase);
    Headless.TypeText("ch");
    EXPECT_EQ(Combo->Text(), "CHERRY");
    EXPECT_EQ(Combo->ItemIndex(), 3);
    Combo->SetCharCase(ecNormal);

    // Without AutoComplete the text is what was typed.
    Combo->SetText("");
    Combo->SetAutoComplete(false);
    Headless.TypeText("ch");
    EXPECT_EQ(Combo->Text(), "ch");
    EXPECT_EQ(Combo->ItemIndex(), -1);

    // MaxLength holds for typing and for completions: an item longer is not offered.
    Combo->SetText("");
    Combo->SetAutoComplete(true);
    Combo->SetMaxLength(3);
    Headless.TypeText("f");
    EXPECT_EQ(Combo->Text(), "Fig");
    Combo->SetText("");
    Headless.TypeText("ap");
    EXPECT_EQ(Combo->Text(), "ap");
    Headless.TypeText("xyz");
    EXPECT_EQ(Combo->Text(), "apx");

    // Tab goes on to the next control, as from any edit.
    Headless.PressKey(VK_TAB);
    EXPECT_TRUE(Other->Focused());
}

TEST_F(ComboBoxes, TheFieldAndTheListFollowTheFont) {
    // A combo whose field height nobody set: the text's height and a pixel above and below, in
    // the edge and a pixel of window colour.
    auto& plain = MakeComponent<TComboBox>(*Form);
    plain.SetParent(Form.get());
    plain.Items().Add("One");
    const auto textHeight = [&] {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(plain.Font());
        return scratch.Canvas().TextHeight("Wg");
    };
    EXPECT_EQ(plain.Height(), textHeight() + 2 + 6);
    const int before = plain.Height();
    Form->Font().SetSize(Form->Font().Size() * 2);
    Headless.Pump();
    EXPECT_GT(plain.Height(), before);
    EXPECT_EQ(plain.Height(), textHeight() + 2 + 6);
    EXPECT_EQ(plain.ItemHeight(), textHeight());
    plain.SetDroppedDown(true);
    EXPECT_EQ(plain.DropDownWindow().Height(), plain.ItemHeight() + 2);
    plain.SetDroppedDown(false);
    // A field height set stays whatever the font.
    EXPECT_EQ(Combo->Height(), 21);
}

TEST_F(ComboBoxes, ADropDownListChoosesByTypedPrefixUntilAPause) {
    Combo->SetStyle(csDropDownList);
    EXPECT_EQ(Combo->EditControl(), nullptr);
    Combo->SetFocus();
    Headless.TypeText("b");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    Headless.AdvanceTime(500);
    Headless.TypeText("e"); // "be" starts nothing: the choice stays
    EXPECT_EQ(Combo->ItemIndex(), 2);
    Headless.AdvanceTime(1001);
    Headless.TypeText("e"); // after the pause a new prefix
    EXPECT_EQ(Combo->ItemIndex(), 5);
    Headless.AdvanceTime(1001);
    Headless.TypeText("aa"); // one letter again steps through its items
    EXPECT_EQ(Combo->ItemIndex(), 1);
    Headless.AdvanceTime(1001);
    Headless.TypeText("apr"); // 'a' steps on (to Apple), "ap" keeps it, "apr" is Apricot's
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Select Banana", "Change Banana", "Select Elderberry",
                                                "Change Elderberry", "Select Apple", "Change Apple",
                                                "Select Apricot", "Change Apricot", "Select Apple",
                                                "Change Apple", "Select Apricot", "Change Apricot"}));
    // Text set by a program must be an item's.
    Combo->SetText("cherry");
    EXPECT_EQ(Combo->ItemIndex(), 3);
    EXPECT_EQ(Combo->Text(), "Cherry");
    Combo->SetText("Mango");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Text(), "");
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComboBoxes, TheScriptVerbSelectPicksAsAUserDoesAndTheListIsReachableByName) {
    TScriptRunner runner(Headless);
    TScriptResult result =
        runner.Run("select Combo 5\nexpect Combo ItemIndex 5\nexpect Combo Text Elderberry\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"DropDown", "Select Elderberry", "Change Elderberry", "CloseUp"}));

    // Line by line: the button, then an item of the named list.
    const TPoint b = ButtonCentre();
    result = runner.Run("click Combo " + std::to_string(b.X) + " " + std::to_string(b.Y) +
                        "\nexpect ComboList ItemIndex 5\nclick ComboList 10 5\nexpect Combo ItemIndex 0\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_FALSE(Combo->DroppedDown());

    // An item out of view in the list is scrolled to first.
    Combo->Items().BeginUpdate();
    for (int i = 0; i < 500; ++i)
        Combo->Items().Add("More " + std::to_string(i));
    Combo->Items().EndUpdate();
    Take();
    result = runner.Run("select Combo 400\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Combo->ItemIndex(), 400);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"DropDown", "Select More 390", "Change More 390", "CloseUp"}));
}

TEST_F(ComboBoxesAtTheBottom, TheListOpensAboveWhenThereIsNoRoomBelow) {
    Combo->SetDropDownWidth(200);
    Combo->SetDroppedDown(true);
    const TPoint origin = Combo->ClientToScreen({0, 0});
    const int height = 8 * Combo->ItemHeight() + 2;
    ASSERT_LT(1024 - (origin.Y + 21), height);
    EXPECT_EQ(Combo->DropDownWindow().BoundsRect(),
              TRect::FromSize(origin.X, origin.Y - height, 200, height));
    Combo->SetDroppedDown(false);
}

TEST_F(ComboBoxes, TenThousandItemsOpenPaintingOnlyTheVisibleRows) {
    Combo->Items().BeginUpdate();
    for (int i = 0; i < 10000; ++i)
        Combo->Items().Add("Row " + std::to_string(i));
    Combo->Items().EndUpdate();
    Combo->SetItemIndex(9000);
    Combo->SetDroppedDown(true);
    Headless.Pump();
    const TCustomListBox& list = Combo->ListBox();
    EXPECT_LE(list.LastPaintedCount(), 8);
    EXPECT_LE(list.TopIndex(), 9000);
    EXPECT_GT(list.TopIndex() + 8, 9000);
    Headless.PressKey(VK_END);
    Headless.PressKey(VK_ESCAPE);
    EXPECT_EQ(Combo->ItemIndex(), 9000);
}

TEST_F(ComboBoxes, TheButtonIsTheClassicComboArrowPushedWhileHeld) {
    // The button: 17 x 17 at (126, 2). A raised edge (light and dark shadow outside, highlight
    // and shadow inside) round the face; the arrow min(17, 17) / 4 = 4 rows high, its top row 7
    // wide, centred: top row at y 2 + (17 - 4) / 2 = 8, x from 126 + (17 - 7) / 2 = 131.
    const auto at = [&](int x, int y) { return ColorToRGB(PixelAt(Headless, *Combo, {x, y})); };
    EXPECT_EQ(at(126, 2), ColorToRGB(cl3DLight));
    EXPECT_EQ(at(142, 18), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(at(127, 3), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(at(141, 17), ColorToRGB(clBtnShadow));
    EXPECT_EQ(at(128, 4), ColorToRGB(clBtnFace));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(at(131 + row - 1, 8 + row), ColorToRGB(clBtnFace)) << row;
        for (int x = 131 + row; x < 138 - row; ++x)
            EXPECT_EQ(at(x, 8 + row), ColorToRGB(clBtnText)) << x << "," << 8 + row;
        EXPECT_EQ(at(138 - row, 8 + row), ColorToRGB(clBtnFace)) << row;
    }
    // The combo's sunken edge.
    EXPECT_EQ(at(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(at(1, 1), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(at(144, 20), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(at(143, 19), ColorToRGB(cl3DLight));

    // Held: a flat frame of the shadow colour, the face inside and the arrow one pixel down and
    // right.
    Headless.MouseDown(Combo->ClientToScreen(ButtonCentre()));
    ASSERT_TRUE(Combo->ButtonPressed());
    EXPECT_EQ(at(126, 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(at(142, 18), ColorToRGB(clBtnShadow));
    EXPECT_EQ(at(127, 3), ColorToRGB(clBtnFace));
    for (int x = 132; x < 139; ++x)
        EXPECT_EQ(at(x, 9), ColorToRGB(clBtnText)) << x;
    EXPECT_EQ(at(131, 9), ColorToRGB(clBtnFace));
    Headless.MouseUp(Combo->ClientToScreen(ButtonCentre()));
    Combo->SetDroppedDown(false);

    // A drop-down list paints its chosen item in the field (3, 3, 125, 18): highlighted with a
    // focus rectangle while it has the focus, on the window colour without.
    Combo->SetStyle(csDropDownList);
    Combo->SetItemIndex(0);
    Headless.Pump();
    EXPECT_EQ(at(120, 10), ColorToRGB(clWindow));
    Combo->SetFocus();
    Headless.Pump();
    EXPECT_EQ(at(120, 10), ColorToRGB(clHighlight));
    EXPECT_EQ(at(2, 10), ColorToRGB(clWindow)) << "the pixel between the edge and the field";
    EXPECT_EQ(at(125, 10), ColorToRGB(clWindow)) << "the pixel between the field and the button";
}

TEST_F(ComboBoxes, OwnerDrawnItemsAreDrawnAndMeasuredByTheOwner) {
    std::vector<std::pair<int, bool>> drawn; // index, in the field
    Combo->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 + index; };
    // The owner draws on the combo's canvas: the field in red, the list's items in lime.
    Combo->OnDrawItem = [&](TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
        EXPECT_EQ(control, Combo);
        const bool field = state & odComboBoxEdit;
        Combo->Canvas().FillRect(rect, field ? clRed : clLime);
        drawn.emplace_back(index, field);
    };
    Combo->SetStyle(csOwnerDrawVariable);
    EXPECT_EQ(Combo->EditControl(), nullptr);
    Combo->SetItemIndex(2);
    Headless.Pump();
    EXPECT_EQ(drawn, (std::vector<std::pair<int, bool>>{{2, true}}));
    const TRect field = Combo->FieldRect();
    EXPECT_EQ(ColorToRGB(PixelAt(Headless, *Combo, {field.Left + 5, field.Top + 5})), ColorToRGB(clRed));
    drawn.clear();
    Combo->SetDroppedDown(true);
    Headless.Pump();
    // Eight rows of 10 to 17 pixels in a frame of one.
    EXPECT_EQ(Combo->DropDownWindow().Height(), 10 + 11 + 12 + 13 + 14 + 15 + 16 + 17 + 2);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& d) { return !d.second; }), 8);
    const TBitmap popup = Headless.Frame(Combo->DropDownWindow().Handle());
    EXPECT_EQ(popup.GetPixel(0, 0), ColorToRGB(clWindowFrame));
    EXPECT_EQ(popup.GetPixel(5, 1 + 10 + 11 + 5), ColorToRGB(clLime));
    Combo->SetDroppedDown(false);
}

// The owner hears of each paint of the list before the items are painted, with the list's canvas
// (as the list paints on screen and when it is printed); what it paints shows where the items
// paint nothing.
TEST_F(ComboBoxes, TheOwnerPaintsUnderTheListsItems) {
    class THooked : public TComboBox {
    public:
        using TComboBox::TComboBox;
        std::vector<std::string> Log;

    protected:
        void BeforeListPaint(TCanvas& canvas) override {
            Log.push_back("background");
            canvas.FillRect(ListBox().ClientRect(), clFuchsia);
        }
        void DrawItem(int index, TRect rect, TOwnerDrawState state) override {
            if (!(state & odComboBoxEdit)) Log.push_back("item " + std::to_string(index));
            // The left half only.
            Canvas().FillRect(TRect(rect.Left, rect.Top, rect.Left + rect.Width() / 2, rect.Bottom), clLime);
        }
    };
    auto& combo = MakeComponent<THooked>(*Form);
    combo.SetStyle(csOwnerDrawFixed);
    combo.SetBounds(10, 100, 145, 0);
    combo.Items().Add("one");
    combo.Items().Add("two");
    combo.SetParent(Form.get());
    Headless.Pump();
    combo.Log.clear();
    combo.SetDroppedDown(true);
    Headless.Pump();
    EXPECT_EQ(combo.Log, (std::vector<std::string>{"background", "item 0", "item 1"}));
    TCustomListBox& list = combo.ListBox();
    const TRect item = list.ItemRect(1);
    const TBitmap popup = Headless.Frame(combo.DropDownWindow().Handle());
    EXPECT_EQ(popup.GetPixel(1 + item.Left + 2, 1 + item.Top + 2), ColorToRGB(clLime));
    EXPECT_EQ(popup.GetPixel(1 + item.Right - 2, 1 + item.Top + 2), ColorToRGB(clFuchsia));
    combo.Log.clear();
    TBitmap printed(list.Width(), list.Height());
    list.PaintTo(printed.Canvas(), 0, 0);
    EXPECT_EQ(combo.Log, (std::vector<std::string>{"background", "item 0", "item 1"}));
    EXPECT_EQ(printed.GetPixel(item.Right - 2, item.Top + 2), ColorToRGB(clFuchsia));
    combo.SetDroppedDown(false);
}

TEST_F(ComboBoxes, ClassicMessagesAnswerAsTheirListCounterparts) {
    EXPECT_EQ(Combo->Perform(CB_GETCOUNT), 10);
    EXPECT_EQ(Combo->Perform(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Mango")), 10);
    EXPECT_EQ(Combo->Perform(CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Acai")), 0);
    EXPECT_EQ(Combo->Perform(CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("ap")), 1);
    EXPECT_EQ(Combo->Perform(CB_FINDSTRING, 1, reinterpret_cast<LPARAM>("ap")), 2);
    EXPECT_EQ(Combo->Perform(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("FIG")), 7);
    EXPECT_EQ(Combo->Perform(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("Fi")), CB_ERR);
    EXPECT_EQ(Combo->Perform(CB_SETCURSEL, 3), 3);
    EXPECT_EQ(Combo->Perform(CB_GETCURSEL), 3);
    EXPECT_EQ(Combo->Text(), "Banana");
    char buffer[32] = {};
    EXPECT_EQ(Combo->Perform(CB_GETLBTEXTLEN, 4), 6);
    EXPECT_EQ(Combo->Perform(CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "Cherry");
    EXPECT_EQ(Combo->Perform(CB_GETLBTEXT, 40, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
    EXPECT_EQ(Combo->Perform(CB_SETCURSEL, 40), CB_ERR);
    EXPECT_EQ(Combo->Perform(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Combo->Text(), "");

    Combo->SetText("Kiwi");
    EXPECT_EQ(Combo->Perform(CB_GETCURSEL), 9);
    EXPECT_EQ(Combo->Perform(CB_SETEDITSEL, 0, MakeLParam(1, 3)), 1);
    std::uint32_t start = 0, end = 0;
    EXPECT_EQ(Combo->Perform(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)),
              MakeLParam(1, 3));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(Combo->SelText(), "iw");
    EXPECT_EQ(Combo->Perform(CB_SETEDITSEL, 0, MakeLParam(2, -1)), 1);
    EXPECT_EQ(Combo->SelText(), "wi");

    EXPECT_EQ(Combo->Perform(CB_GETDROPPEDSTATE), 0);
    Combo->Perform(CB_SHOWDROPDOWN, 1);
    EXPECT_EQ(Combo->Perform(CB_GETDROPPEDSTATE), 1);
    Combo->Perform(CB_SHOWDROPDOWN, 0);
    EXPECT_EQ(Combo->Perform(CB_GETDROPPEDSTATE), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "CloseUp"}));

    EXPECT_EQ(Combo->Perform(CB_GETITEMHEIGHT, WPARAM(-1)), 15);
    EXPECT_EQ(Combo->Perform(CB_SETITEMHEIGHT, WPARAM(-1), 19), 0);
    EXPECT_EQ(Combo->Height(), 25);
    EXPECT_EQ(Combo->Perform(CB_SETITEMHEIGHT, WPARAM(-1), 0), CB_ERR);
    EXPECT_EQ(Combo->Perform(CB_SETDROPPEDWIDTH, 300), 300);
    EXPECT_EQ(Combo->Perform(CB_GETDROPPEDWIDTH), 300);

    EXPECT_EQ(Combo->Perform(CB_DELETESTRING, 9), 11);
    EXPECT_EQ(Combo->Perform(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Combo->Perform(CB_DELETESTRING, 11), CB_ERR);
    EXPECT_EQ(Combo->Perform(CB_RESETCONTENT), 0);
    EXPECT_EQ(Combo->Perform(CB_GETCOUNT), 0);
    EXPECT_EQ(Combo->Text(), "");
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComboBoxes, PublishedPropertiesReadAndWriteByName) {
    const auto set = [&](std::string_view name, std::string_view value) {
        const TPropInfo* p = GetPropInfo(*Combo, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(SetPropText(*Combo, *p, value)) << name;
    };
    const auto get = [&](std::string_view name) { return GetPropText(*Combo, *GetPropInfo(*Combo, name)); };
    set("Items", "one\ntwo\nthree");
    EXPECT_EQ(Combo->Items().Count(), 3);
    set("Style", "csDropDownList");
    EXPECT_EQ(Combo->Style(), csDropDownList);
    set("ItemIndex", "1");
    EXPECT_EQ(get("Text"), "two");
    set("DropDownCount", "3");
    EXPECT_EQ(Combo->DropDownCount(), 3);
    set("Sorted", "True");
    EXPECT_EQ(Combo->Items()[2], "two");
    EXPECT_EQ(get("ItemIndex"), "2");
    set("DroppedDown", "True");
    EXPECT_EQ(get("DroppedDown"), "True");
    EXPECT_EQ(Combo->DropDownWindow().Height(), 3 * Combo->ItemHeight() + 2);
    set("DroppedDown", "False");
    EXPECT_EQ(Combo->ListBox().Name(), "ComboList");
    EXPECT_EQ(Combo->DropDownWindow().Name(), "ComboDropDown");
}

TEST_F(ComboBoxes, AFormGoingAwayWithTheListOpenTellsNothing) {
    bool told = false;
    Combo->OnCloseUp = [&](TObject*) { told = true; };
    Combo->OnSelect = Combo->OnChange = [&](TObject*) { told = true; };
    Combo->SetDroppedDown(true);
    const HWND popup = Combo->DropDownWindow().Handle();
    ASSERT_TRUE(Headless.NativeVisible(popup));
    Form.reset();
    EXPECT_FALSE(told);
    EXPECT_FALSE(Headless.NativeVisible(popup));
}

TEST_F(ComboBoxes, TheOpenListScrollsByItsBarAndTheWheelWithoutClosing) {
    Combo->Items().BeginUpdate();
    for (int i = 0; i < 100; ++i)
        Combo->Items().Add("Row " + std::to_string(i));
    Combo->Items().EndUpdate();
    Combo->SetDroppedDown(true);
    TCustomListBox& list = Combo->ListBox();
    ASSERT_LT(list.ClientWidth(), list.Width()) << "a vertical bar shows";
    EXPECT_EQ(list.TopIndex(), 0);
    // The bar's down arrow, at the bottom right of the list.
    const TPoint arrow = list.ClientToScreen({list.ClientWidth() + 5, list.ClientHeight() - 5});
    Headless.Click(arrow);
    EXPECT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(list.TopIndex(), 1);
    Headless.Wheel(list, -WHEEL_DELTA);
    EXPECT_TRUE(Combo->DroppedDown());
    EXPECT_GT(list.TopIndex(), 1);
    // The list still has the mouse: an item clicked now is chosen.
    const int item = list.TopIndex() + 2;
    const std::string text = Combo->Items()[item];
    ClickItem(item);
    EXPECT_EQ(Combo->ItemIndex(), item);
    EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "Select " + text, "Change " + text, "CloseUp"}));
}

TEST_F(ComboBoxes, ASimpleComboShowsItsListUnderTheFieldAndPicksFromIt) {
    Combo->SetStyle(csSimple);
    Combo->SetBounds(10, 10, 145, 120);
    EXPECT_EQ(Combo->Height(), 120);
    EXPECT_TRUE(Combo->ButtonRect().IsEmpty());
    TCustomListBox& list = Combo->ListBox();
    EXPECT_EQ(list.Parent(), Combo);
    EXPECT_EQ(list.BoundsRect(), TRect(0, 21, 145, 120));
    EXPECT_TRUE(list.Showing());

    ClickItem(3);
    EXPECT_EQ(Combo->ItemIndex(), 3);
    EXPECT_EQ(Combo->EditControl()->Text(), "Cherry");
    Combo->SetDroppedDown(true); // a simple combo has nothing to drop down
    EXPECT_FALSE(Combo->DroppedDown());
    Combo->SetFocus();
    Headless.PressKey(VK_DOWN);
    EXPECT_EQ(Combo->ItemIndex(), 4);
    EXPECT_EQ(list.ItemIndex(), 4);
    TScriptRunner runner(Headless);
    const TScriptResult result = runner.Run("select Combo 6\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Take(), (std::vector<std::string>{"Select Cherry", "Change Cherry", "Select Date",
                                                "Change Date", "Select Fig", "Change Fig"}));

    // Back to a drop-down: the list goes back into the popup and the height to the field's.
    Combo->SetStyle(csDropDown);
    EXPECT_EQ(list.Parent(), &Combo->DropDownWindow());
    EXPECT_EQ(Combo->Height(), 21);
}

TEST_F(ComboBoxes, ShiftTabGoesBackToThePreviousTabStopAndLeavesTheComboAlone) {
    // Tab order: Before, Combo, Other.
    auto& before = MakeComponent<TEdit>(*Form);
    before.SetParent(Form.get());
    before.SetBounds(200, 40, 100, 21);
    before.SetTabOrder(0);
    Headless.Pump();
    struct TCase {
        TComboBoxStyle Style;
        bool Open;
    };
    for (const TCase c : {TCase{csDropDown, false}, TCase{csDropDown, true}, TCase{csDropDownList, false},
                          TCase{csDropDownList, true}}) {
        SCOPED_TRACE(std::to_string(c.Style) + (c.Open ? " open" : " closed"));
        Combo->SetStyle(c.Style);
        Combo->SetItemIndex(3);
        Combo->SetFocus();
        Headless.Pump();
        // A drop-down combo hands its focus to the field's edit.
        ASSERT_TRUE(c.Style == csDropDown ? Combo->EditControl()->Focused() : Combo->Focused());
        if (c.Open) Combo->SetDroppedDown(true);
        Take();

        Headless.PressKey(VK_TAB, ssShift);
        EXPECT_TRUE(before.Focused());
        EXPECT_FALSE(Combo->DroppedDown());
        EXPECT_FALSE(PopupShowing());
        // The next Up is the other control's.
        Headless.PressKey(VK_UP);
        EXPECT_TRUE(before.Focused());
        EXPECT_EQ(Combo->ItemIndex(), 3);
        EXPECT_EQ(Combo->Text(), "Cherry");
        EXPECT_EQ(Take(), c.Open ? std::vector<std::string>{"CloseUp"} : std::vector<std::string>{});

        // Tab comes back into the combo, and Shift+Tab from it goes back once more.
        Headless.PressKey(VK_TAB);
        EXPECT_TRUE(Combo->Focused() || Combo->EditControl()->Focused());
        Headless.PressKey(VK_TAB, ssShift);
        EXPECT_TRUE(before.Focused());
    }
}

TEST_F(ComboBoxes, TheFieldShowsWhatTheKeysHighlightInTheOpenList) {
    for (const TComboBoxStyle style : {csDropDown, csDropDownList}) {
        SCOPED_TRACE(style);
        Combo->SetStyle(style);
        Combo->SetItemIndex(2);
        Combo->SetFocus();
        Headless.PressKey(VK_F1 + 3);
        ASSERT_TRUE(Combo->DroppedDown());
        Take();
        const auto shows = [&](int index) {
            EXPECT_EQ(Combo->ListBox().ItemIndex(), index);
            EXPECT_EQ(Combo->Text(), Fruit[std::size_t(index)]);
            if (style == csDropDown) {
                EXPECT_EQ(Combo->EditControl()->Text(), Fruit[std::size_t(index)]);
            }
            // The choice waits for Enter.
            EXPECT_EQ(Combo->ItemIndex(), 2);
        };
        struct TStep {
            int Key;
            int Shows;
        };
        // Home and End go to the ends of the list, also in a combo with an edit; a page key goes
        // to the end of the page first (rows 2 to 9 show after End).
        for (const TStep step : {TStep{VK_DOWN, 3}, TStep{VK_HOME, 0}, TStep{VK_END, 9}, TStep{VK_UP, 8},
                                 TStep{VK_PRIOR, 2}, TStep{VK_NEXT, 9}}) {
            SCOPED_TRACE(step.Key);
            Headless.PressKey(step.Key);
            shows(step.Shows);
        }
        // Escape puts back what showed before the list opened.
        Headless.PressKey(VK_ESCAPE);
        EXPECT_FALSE(Combo->DroppedDown());
        EXPECT_EQ(Combo->ItemIndex(), 2);
        EXPECT_EQ(Combo->Text(), "Banana");
        if (style == csDropDown) {
            EXPECT_EQ(Combo->EditControl()->Text(), "Banana");
        }
        EXPECT_EQ(Take(), (std::vector<std::string>{"CloseUp"}));

        // Enter takes what shows, with the events of a choice.
        Headless.PressKey(VK_F1 + 3);
        Headless.PressKey(VK_DOWN);
        Headless.PressKey(VK_DOWN);
        Headless.PressKey(VK_RETURN);
        EXPECT_EQ(Combo->ItemIndex(), 4);
        EXPECT_EQ(Combo->Text(), "Date");
        EXPECT_EQ(Take(), (std::vector<std::string>{"DropDown", "Select Date", "Change Date", "CloseUp"}));
    }
}

TEST_F(ComboBoxes, TheOpenListWidensToItsWidestItemAndStaysOnTheScreen) {
    const std::string longItem = "tbPushButtonDefaultedAnimating";
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(Combo->Font());
    const int text = scratch.Canvas().TextWidth(longItem);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int row = Combo->ItemHeight();
    // Items are drawn 2 pixels in from the list's left; as much room is left after them, and
    // the popup's frame is a pixel on each side.
    const int wide = 2 + text + 2 + 2;
    ASSERT_GT(wide, 145);
    Combo->Items().Add(longItem); // eleven items
    const int screenRight = 1280;
    struct TCase {
        const char* What;
        int DropDownCount, DropDownWidth, FormLeft;
        int Width, Rows;
        bool AtTheRightEdge;
    };
    const TCase cases[] = {
        {"a scroll bar shows", 8, 0, 100, wide + bar, 8, false},
        {"no scroll bar", 20, 0, 100, wide, 11, false},
        {"the set width is wider", 20, 400, 100, 400, 11, false},
        {"kept on the screen", 8, 0, screenRight - 150, wide + bar, 8, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Form->SetBounds(c.FormLeft, 100, 400, 300);
        Combo->SetDropDownCount(c.DropDownCount);
        Combo->SetDropDownWidth(c.DropDownWidth);
        Headless.Pump();
        const TPoint origin = Combo->ClientToScreen({0, 0});
        const int left = c.AtTheRightEdge ? screenRight - c.Width : origin.X;
        ASSERT_EQ(c.AtTheRightEdge, origin.X + c.Width > screenRight);
        Combo->SetDroppedDown(true);
        EXPECT_EQ(Combo->DropDownWindow().BoundsRect(),
                  TRect::FromSize(left, origin.Y + 21, c.Width, c.Rows * row + 2));
        EXPECT_EQ(Combo->ListBox().ClientWidth(), c.Width - 2 - (c.Rows < 11 ? bar : 0));
        Combo->SetDroppedDown(false);
    }

    // Never narrower than the combo; never wider than the screen.
    Form->SetBounds(100, 100, 400, 300);
    Combo->SetDropDownWidth(0);
    Combo->Items().Delete(Combo->Items().Count() - 1);
    Combo->SetDroppedDown(true);
    EXPECT_EQ(Combo->DropDownWindow().Width(), 145);
    Combo->SetDroppedDown(false);
    Combo->Items().Add(std::string(400, 'W'));
    Combo->SetDroppedDown(true);
    EXPECT_EQ(Combo->DropDownWindow().BoundsRect().Left, 0);
    EXPECT_EQ(Combo->DropDownWindow().Width(), screenRight);
    Combo->SetDroppedDown(false);
}
