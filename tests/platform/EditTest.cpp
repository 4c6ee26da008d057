/*
 * Exercises a single-line edit control on a headless desktop. It drives the edit with simulated
 * keys, typed text, mouse events, window messages and a script, then checks its text, selection,
 * clipboard use, caret, scrolling and drawn pixels. Before each test the fixture shows a form with
 * two edits, gives Edit1 the focus, counts Edit1's OnChange calls and empties the clipboard, so
 * every test starts from an empty focused edit. Expected pixel positions are built as Margin plus
 * widths measured on a separate canvas in the edit's font, so they hold only while the edit lays
 * out its text the same way.
 */
#include "WindowTestSupport.h"

#include "platform/windows/Clipboard.h"
#include "platform/script/ScriptRunner.h"
#include "platform/widgets/StdCtrls.h"

#include <limits>
#include <vector>

namespace {

// Pixels between the client edge and the text (the edit's rule).
constexpr int Margin = 2;

// Each test gets a fresh fixture, so Form, both edits and the change count are rebuilt for every
// test.
class EditTest : public HeadlessTest {
protected:
    void SetUp() override {
        // Edit1 at y 10 and Edit2 at y 50 are both 150 pixels wide and 21 high; the frame test
        // relies on the 150 width, of which the sunken border takes 4.
        Form = ShowForm(Headless, TRect::FromSize(40, 40, 320, 160), clBtnFace, "EditForm");
        Edit = MakeEdit("Edit1", TRect::FromSize(10, 10, 150, 21));
        Other = MakeEdit("Edit2", TRect::FromSize(10, 50, 150, 21));
        // Counts OnChange calls; the read-only test resets the count after SetText so that only
        // what the keys cause is counted.
        Edit->OnChange = [this](TObject*) { ++Changes; };
        Edit->SetFocus();
        // Pump lets the focus messages run before any test presses a key, so keys reach Edit1.
        Headless.Pump();
        // The clipboard is shared by all tests; clearing it keeps one test's copy from satisfying
        // another's expectation.
        Clipboard().Clear();
    }
    // The form owns each edit through MakeComponent, so the returned pointer lives as long as
    // Form; setting the parent places the edit on the form.
    TEdit* MakeEdit(const std::string& name, TRect bounds) {
        auto& e = MakeComponent<TEdit>(*Form);
        e.SetName(name);
        e.SetBoundsRect(bounds);
        e.SetParent(Form.get());
        return &e;
    }
    // Each repetition is a separate press, so Shift+Right five times extends the selection by five
    // characters.
    void Press(int vk, TShiftState shift = 0, int times = 1) {
        for (int i = 0; i < times; ++i)
            Headless.PressKey(vk, shift);
    }
    void Type(std::string_view text) { Headless.TypeText(text); }
    // Width of a text in the edit's font, measured apart from the edit.
    int Width(const std::string& text) {
        // Only measurement is needed, so a 1x1 bitmap suffices; copying the edit's font makes the
        // width match the text the edit draws.
        TBitmap b(1, 1, pf24bit);
        TCanvas c(b);
        c.Font() = Edit->Font();
        return c.TextWidth(text);
    }
    int LineHeight() {
        TBitmap b(1, 1, pf24bit);
        TCanvas c(b);
        c.Font() = Edit->Font();
        // The height of one text line; the selection test uses it to find the highlighted rows,
        // which are centred in the client area.
        return c.TextMetrics().Height;
    }
    std::unique_ptr<TForm> Form;
    // Non-owning; Form owns both edits.
    TEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    int Changes = 0;
};

} // namespace

TEST_F(EditTest, TypingInsertsAtTheCaretAndReplacesTheSelection) {
    // Each typed character is its own change, so 11 characters give 11 OnChange calls and leave
    // the caret at 11.
    Type("hello world");
    EXPECT_EQ(Edit->Text(), "hello world");
    EXPECT_EQ(Edit->SelStart(), 11);
    EXPECT_EQ(Changes, 11);
    EXPECT_TRUE(Edit->Modified());

    Press(VK_HOME);
    // Home then five Shift+Right steps select characters 0 to 5; typing replaces them and leaves
    // the caret after "bye" at 3 with nothing selected.
    Press(VK_RIGHT, ssShift, 5);
    EXPECT_EQ(Edit->SelText(), "hello");
    Type("bye");
    EXPECT_EQ(Edit->Text(), "bye world");
    EXPECT_EQ(Edit->SelStart(), 3);
    EXPECT_EQ(Edit->SelLength(), 0);

    // Ctrl+A selects everything; Enter, Escape and Tab characters are not text.
    Press('A', ssCtrl);
    // "bye world" is 9 characters.
    EXPECT_EQ(Edit->SelLength(), 9);
    // These are typed as characters rather than pressed as keys, and neither is inserted.
    Headless.TypeText("\r\x1b");
    EXPECT_EQ(Edit->Text(), "bye world");
    // An arrow without Shift collapses the selection to its side.
    Press(VK_LEFT);
    // Left from a full selection lands at its start, 0.
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
    // From 0, Shift+End selects 0 to 9, and Right then collapses the selection to its right end,
    // 9.
    Press(VK_END, ssShift);
    Press(VK_RIGHT);
    EXPECT_EQ(Edit->SelStart(), 9);
}

TEST_F(EditTest, CtrlArrowsMoveByWordsAndCtrlDeletesWords) {
    // "one" ends at 3, "two" starts at 5, "three" starts at 10 and the text ends at 15; Ctrl+Right
    // stops before the comma, then skips ", " to the next word, then skips both blanks, and at the
    // end it stays put.
    Edit->SetText("one, two  three");
    const std::vector<int> right = {3, 5, 10, 15, 15};
    for (int expected : right) {
        Press(VK_RIGHT, ssCtrl);
        EXPECT_EQ(Edit->SelStart(), expected);
    }
    // Going back, the stops are the word starts and the comma at 3, ending at 0 where it stays.
    const std::vector<int> left = {10, 5, 3, 0, 0};
    for (int expected : left) {
        Press(VK_LEFT, ssCtrl);
        EXPECT_EQ(Edit->SelStart(), expected);
    }
    // Shift with Ctrl selects the words passed over.
    Press(VK_RIGHT, ssCtrl | ssShift, 3);
    // From 0, three steps stop at 3, 5 and 10, selecting ten characters including both blanks.
    EXPECT_EQ(Edit->SelText(), "one, two  ");

    Edit->SetText("alpha beta gamma");
    Press(VK_END);
    // Ctrl+Backspace at the end removes "gamma" but keeps the blank before it, which plain
    // Backspace then removes.
    Press(VK_BACK, ssCtrl);
    EXPECT_EQ(Edit->Text(), "alpha beta ");
    Press(VK_BACK);
    EXPECT_EQ(Edit->Text(), "alpha beta");
    Press(VK_HOME);
    Press(VK_DELETE);
    EXPECT_EQ(Edit->Text(), "lpha beta");
    // Ctrl+Delete at 0 removes the rest of the word and the blank after it, so "lpha " goes and
    // "beta" is left.
    Press(VK_DELETE, ssCtrl);
    EXPECT_EQ(Edit->Text(), "beta");
}

TEST_F(EditTest, ClipboardRoundTripThroughKeysAndMessages) {
    Edit->SetText("copy me");
    Edit->SetSelStart(0);
    Edit->SetSelLength(4);
    // Characters 0 to 4 are "copy"; pasting it at the end appends it.
    Press('C', ssCtrl);
    EXPECT_EQ(Clipboard().AsText(), "copy");
    Press(VK_END);
    Press('V', ssCtrl);
    EXPECT_EQ(Edit->Text(), "copy mecopy");

    // EM_SETSEL 5, 7 selects "me", characters 5 and 6 of "copy mecopy".
    Edit->Perform(EM_SETSEL, 5, 7);
    Press('X', ssCtrl);
    EXPECT_EQ(Clipboard().AsText(), "me");
    EXPECT_EQ(Edit->Text(), "copy copy");
    Press(VK_HOME);
    // Shift+Insert pastes "me" at 0 and leaves the caret at 2, so Shift+End then selects the nine
    // characters "copy copy", which Ctrl+Insert copies and Shift+Delete cuts.
    Press(VK_INSERT, ssShift);
    EXPECT_EQ(Edit->Text(), "mecopy copy");
    Press(VK_END, ssShift);
    Press(VK_INSERT, ssCtrl);
    EXPECT_EQ(Clipboard().AsText(), "copy copy");
    Press(VK_DELETE, ssShift);
    EXPECT_EQ(Edit->Text(), "me");

    // The messages do the same; a pasted line break ends what a single line takes.
    Clipboard().SetAsText("one\r\ntwo");
    // The caret is at 2 after the cut, so "one" is appended to "me" and "two" is dropped.
    Edit->Perform(WM_PASTE);
    EXPECT_EQ(Edit->Text(), "meone");
    Edit->Perform(EM_SETSEL, 0, 2);
    Edit->Perform(WM_COPY);
    EXPECT_EQ(Clipboard().AsText(), "me");
    Edit->Perform(WM_CUT);
    EXPECT_EQ(Edit->Text(), "one");
    // An end of -1 selects to the end of the text.
    Edit->Perform(EM_SETSEL, 0, -1);
    Edit->Perform(WM_CLEAR);
    EXPECT_EQ(Edit->Text(), "");

    // A password never leaves the edit.
    Edit->SetText("secret");
    Edit->SetPasswordChar(U'*');
    Clipboard().SetAsText("kept");
    // With a password character set, select all, copy and cut leave the clipboard holding what the
    // test put there and the text whole.
    Press('A', ssCtrl);
    Press('C', ssCtrl);
    Press('X', ssCtrl);
    EXPECT_EQ(Clipboard().AsText(), "kept");
    EXPECT_EQ(Edit->Text(), "secret");
}

TEST_F(EditTest, MaxLengthLimitsTypingAndPastingInCharacters) {
    Edit->SetMaxLength(5);
    Type("abcdefg");
    EXPECT_EQ(Edit->Text(), "abcde");
    // Replacing the two selected characters "bc" leaves room for two more, so only "XY" of the
    // pasted "XYZ" goes in.
    Edit->Perform(EM_SETSEL, 1, 3);
    Clipboard().SetAsText("XYZ");
    Press('V', ssCtrl);
    EXPECT_EQ(Edit->Text(), "aXYde");

    // Characters, not bytes: five accented letters fit.
    Edit->SetText("");
    // Each accented letter counts once against the limit of 5, so two of the seven are refused.
    Type("ééééééé");
    EXPECT_EQ(Edit->Text(), "ééééé");
    // Text set by the program is not cut; the limit then holds typing back.
    Edit->SetText("longer than five");
    EXPECT_EQ(Edit->Text(), "longer than five");
    Press(VK_END);
    // With 16 characters already past the limit of 5, the typed "x" is refused.
    Type("x");
    EXPECT_EQ(Edit->Text(), "longer than five");
    // A limit of 0 lifts the restriction, and EM_GETLIMITTEXT then reports 0.
    Edit->Perform(EM_LIMITTEXT, 0);
    Type("x");
    EXPECT_EQ(Edit->Text(), "longer than fivex");
    EXPECT_EQ(Edit->Perform(EM_GETLIMITTEXT), 0);
}

TEST_F(EditTest, ReadOnlyRefusesEveryChangeButKeepsSelectionAndCopy) {
    Edit->SetText("fixed");
    Changes = 0;
    // Read-only is set by message here, and the property reflects it.
    Edit->Perform(EM_SETREADONLY, 1);
    ASSERT_TRUE(Edit->ReadOnly());
    Clipboard().SetAsText("new");
    Press(VK_END);
    Type("x");
    Press(VK_BACK);
    Press(VK_HOME);
    Press(VK_DELETE);
    Press('V', ssCtrl);
    // Home and the refused Delete leave the caret at 0, so Shift+End selects the whole "fixed",
    // which Ctrl+X and Shift+Delete then may not remove.
    Press(VK_END, ssShift);
    Press('X', ssCtrl);
    Press(VK_DELETE, ssShift);
    EXPECT_EQ(Edit->Text(), "fixed");
    EXPECT_EQ(Changes, 0);
    // A refused cut does not copy either, so the clipboard still holds "new".
    EXPECT_EQ(Clipboard().AsText(), "new");
    EXPECT_EQ(Edit->SelText(), "fixed");
    // Copying is not a change, so it still works on the kept selection.
    Press('C', ssCtrl);
    EXPECT_EQ(Clipboard().AsText(), "fixed");
}

TEST_F(EditTest, AccentedAndCjkCharactersAreOneStepEach) {
    Type("aé中b");
    EXPECT_EQ(Edit->Text(), "aé中b");
    // Four characters, whatever their byte lengths.
    EXPECT_EQ(Edit->GetTextLen(), 4);
    EXPECT_EQ(Edit->SelStart(), 4);
    Press(VK_LEFT);
    // From 3, Shift+Left selects the CJK character from 2 to 3; a second step extends the
    // selection to 1.
    Press(VK_LEFT, ssShift);
    EXPECT_EQ(Edit->SelText(), "中");
    Press(VK_LEFT, ssShift);
    EXPECT_EQ(Edit->SelText(), "é中");
    EXPECT_EQ(Edit->SelStart(), 1);
    // Right collapses the selection to its right end, 3, so Backspace removes the CJK character
    // and then the accented one, leaving the caret at 1.
    Press(VK_RIGHT);
    Press(VK_BACK);
    EXPECT_EQ(Edit->Text(), "aéb");
    Press(VK_BACK);
    EXPECT_EQ(Edit->Text(), "ab");
    // Both start at 9, so the check shows that EM_GETSEL wrote through the two pointers.
    std::uint32_t start = 9, end = 9;
    Edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 1u);
}

TEST_F(EditTest, UndoTakesBackOneStepAndUndoingAgainRedoes) {
    // Letters and the blank typed in a row, some as text and one as a key, form one undo step.
    Type("abc");
    Press(' ');
    Type("def");
    EXPECT_EQ(Edit->Text(), "abc def");
    // A run of typing is one step.
    Press('Z', ssCtrl);
    EXPECT_EQ(Edit->Text(), "");
    // Undoing right after an undo redoes it.
    Press('Z', ssCtrl);
    EXPECT_EQ(Edit->Text(), "abc def");

    // Characters 1 to 5 are "bc d", so Delete leaves "aef".
    Edit->Perform(EM_SETSEL, 1, 5);
    Press(VK_DELETE);
    EXPECT_EQ(Edit->Text(), "aef");
    EXPECT_EQ(Edit->Perform(EM_CANUNDO), 1);
    // WM_UNDO returns 1 on success and restores the deleted text selected, 1 to 5.
    EXPECT_EQ(Edit->Perform(WM_UNDO), 1);
    EXPECT_EQ(Edit->Text(), "abc def");
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 4);

    // A text set by the program starts afresh.
    Edit->SetText("new");
    // Setting text clears the undo step and Modified and puts the caret at 0; EM_UNDO then returns
    // 0 and changes nothing.
    EXPECT_FALSE(Edit->CanUndo());
    EXPECT_FALSE(Edit->Modified());
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->Perform(EM_UNDO), 0);
    EXPECT_EQ(Edit->Text(), "new");
}

TEST_F(EditTest, MouseClickDragShiftClickAndDoubleClickSelect) {
    Edit->SetText("WWWWWW");
    const int w = Width("W");
    const int y = Edit->ClientHeight() / 2;
    // Every W has the same width w, so at(n) is the x of the boundary before character n.
    auto at = [&](int chars) { return TPoint{Margin + chars * w, y}; };
    // A click a little right of a boundary puts the caret there; a little left too.
    Headless.Click(*Edit, TPoint{at(2).X + 2, y});
    // The caret goes to the nearest boundary: 2 pixels past boundary 2 gives 2, and 2 pixels
    // before boundary 4 gives 4.
    EXPECT_EQ(Edit->SelStart(), 2);
    Headless.Click(*Edit, TPoint{at(4).X - 2, y});
    EXPECT_EQ(Edit->SelStart(), 4);
    EXPECT_EQ(Edit->SelLength(), 0);

    // Pressing the button captures the mouse, so the drag keeps reaching the edit once it leaves
    // it.
    Headless.MouseDown(THeadlessDesktop::ScreenPoint(*Edit, at(1)));
    EXPECT_EQ(GetCapture(), Edit->Handle());
    // Dragging from boundary 1 to boundary 4 selects 1 to 4, anchored at the press.
    Headless.MouseMove(*Edit, at(4));
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 3);
    // Past the right edge while dragging: everything to the end.
    Headless.MouseMove(*Edit, TPoint{Edit->ClientWidth() + 30, y});
    // Releasing the button ends the capture, and the selection runs from the anchor, 1, to the
    // end, 6.
    Headless.MouseUp(THeadlessDesktop::ScreenPoint(*Edit, TPoint{Edit->ClientWidth() + 30, y}));
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 5);

    Headless.Click(*Edit, at(2));
    // Shift+click extends from the caret at 2 to 5.
    Headless.Click(*Edit, at(5), mbLeft, ssShift);
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 3);

    Edit->SetText("alpha beta, gamma");
    // The point lies inside "beta"; a double click selects that word without the blank or the
    // comma.
    Headless.DoubleClick(*Edit, TPoint{Margin + Width("alpha be"), y});
    EXPECT_EQ(Edit->SelText(), "beta");
}

TEST_F(EditTest, AutoSelectOnKeyboardFocusAndHiddenSelectionWithoutFocus) {
    Other->SetText("other text");
    // Tab moves focus from Edit1 to Edit2, which then selects all ten characters of its text.
    Press(VK_TAB);
    ASSERT_TRUE(Other->Focused());
    EXPECT_EQ(Other->SelLength(), 10);
    // By a click the caret goes where the click was instead.
    Edit->SetText("mine");
    // One pixel right of the margin is nearest to boundary 0.
    Headless.Click(*Edit, TPoint{Margin + 1, Edit->ClientHeight() / 2});
    EXPECT_EQ(Edit->SelLength(), 0);
    // With AutoSelect off and the caret at 0, tabbing into Edit2 again selects nothing.
    Other->SetAutoSelect(false);
    Other->SetSelStart(0);
    Press(VK_TAB);
    ASSERT_TRUE(Other->Focused());
    EXPECT_EQ(Other->SelLength(), 0);
}

TEST_F(EditTest, TheCaretStaysVisibleWhileTheTextScrolls) {
    // At width 60 the client area is 56 pixels, far narrower than the typed line, so the text has
    // to scroll.
    Edit->SetWidth(60);
    Type("a rather long line that does not fit at all");
    const TRect client = Edit->ClientRect();
    auto caretVisible = [&] {
        const int x = GetCaretPos().X;
        // The caret counts as visible only between the margins on both sides.
        return x >= Margin && x < client.Width() - Margin;
    };
    EXPECT_GT(Edit->ScrollOffset(), 0);
    EXPECT_TRUE(caretVisible()) << GetCaretPos().X;
    // The caret is drawn where PosFromChar places the caret's character, scroll offset included.
    EXPECT_EQ(GetCaretPos().X, Edit->PosFromChar(Edit->CaretPos()));
    Press(VK_HOME);
    EXPECT_EQ(Edit->ScrollOffset(), 0);
    // Home scrolls back to the start, putting the caret at the left margin.
    EXPECT_EQ(GetCaretPos().X, Margin);
    // Each step is checked, so a scroll that lags one character behind the caret fails here.
    for (int i = 0; i < 30; ++i) {
        Press(VK_RIGHT);
        ASSERT_TRUE(caretVisible()) << "after " << i + 1 << " steps";
    }
    // Deleting the text brings the start back into view.
    Press(VK_END, ssShift);
    Press(VK_HOME, ssShift);
    // Selecting everything from the end and deleting it leaves an empty text, which must not stay
    // scrolled.
    Press(VK_DELETE);
    EXPECT_EQ(Edit->ScrollOffset(), 0);
}

TEST_F(EditTest, FrameAndSelectionHighlightPixels) {
    // The sunken client edge: outer border shadow / highlight, inner dark shadow / light.
    struct TCase {
        TPoint At; // client point; the frame lies 2 pixels outside the client area
        TColor Color;
    };
    const int cw = Edit->ClientWidth(), ch = Edit->ClientHeight();
    // 150 pixels wide, less 2 frame pixels on each side.
    ASSERT_EQ(cw, 150 - 4);
    // The outer ring lies at -2 and cw + 1, the inner ring at -1 and cw; the top and left take the
    // shadow colours, the bottom and right the light ones, and {0,0} is already client area.
    const TCase frame[] = {
        {{-2, -2}, clBtnShadow},
        {{5, -2}, clBtnShadow},
        {{-1, -1}, cl3DDkShadow},
        {{5, -1}, cl3DDkShadow},
        {{cw + 1, ch + 1}, clBtnHighlight},
        {{cw + 1, -2}, clBtnHighlight},
        {{cw, ch}, cl3DLight},
        {{-1, ch}, cl3DLight},
        {{0, 0}, clWindow},
    };
    for (const TCase& c : frame)
        EXPECT_EQ(PixelAt(Headless, *Edit, c.At), ColorToRGB(c.Color)) << c.At.X << "," << c.At.Y;
    Edit->SetBorderStyle(bsNone);
    Headless.Pump();
    // Without the border the client area takes the full 150 pixels.
    EXPECT_EQ(Edit->ClientWidth(), 150);
    EXPECT_EQ(PixelAt(Headless, *Edit, {0, 0}), ColorToRGB(clWindow));

    // Blanks selected from 2 to 6 while another control has the focus: the highlight shows
    // without focus once HideSelection is off, covering exactly the line's cell.
    Edit->SetBorderStyle(bsSingle);
    // Blanks draw no glyphs, so only the background and the highlight colour the cells.
    Edit->SetText(std::string(8, ' '));
    Edit->SetSelStart(2);
    Edit->SetSelLength(4);
    Other->SetFocus();
    Headless.Pump();
    // Cells 2 to 6 run from Margin plus the width of two blanks up to Margin plus the width of
    // six.
    const int x0 = Margin + Width("  "), x1 = Margin + Width("      ");
    // The line is centred in the client area; top must be positive for the pixel just above it to
    // lie inside.
    const int top = (Edit->ClientHeight() - LineHeight()) / 2, bottom = top + LineHeight();
    ASSERT_GT(top, 0);
    // HideSelection is still on here, so without focus the selection draws nothing.
    EXPECT_EQ(PixelAt(Headless, *Edit, {x0, top}), ColorToRGB(clWindow));
    Edit->SetHideSelection(false);
    Headless.Pump();
    // The four corner pixels of the cell are highlighted, and the pixel just outside each side is
    // not.
    const TCase sel[] = {
        {{x0, top}, clHighlight},        {{x1 - 1, top}, clHighlight},
        {{x0, bottom - 1}, clHighlight}, {{x1 - 1, bottom - 1}, clHighlight},
        {{x0 - 1, top}, clWindow},       {{x1, top}, clWindow},
        {{x0, top - 1}, clWindow},       {{x0, bottom}, clWindow},
    };
    for (const TCase& c : sel)
        EXPECT_EQ(PixelAt(Headless, *Edit, c.At), ColorToRGB(c.Color)) << c.At.X << "," << c.At.Y;
}

TEST_F(EditTest, DisabledTextIsGrey) {
    // Stems wide enough to have fully covered pixels.
    Edit->SetHeight(40);
    Edit->Font().SetSize(20);
    Edit->SetText("llll");
    Edit->SetEnabled(false);
    Headless.Pump();
    // Only exact colour matches are counted, so blended edge pixels count neither way.
    int grey = 0, black = 0;
    for (int y = 0; y < Edit->ClientHeight(); ++y)
        for (int x = 0; x < Edit->ClientWidth(); ++x) {
            const TColor c = PixelAt(Headless, *Edit, {x, y});
            grey += c == ColorToRGB(clGrayText);
            black += c == ColorToRGB(clWindowText);
        }
    EXPECT_GT(grey, 0);
    // At least one grey pixel and no pixel in the ordinary text colour.
    EXPECT_EQ(black, 0);
}

TEST_F(EditTest, EnterAndEscapeReachTheForm) {
    TMessageLog log;
    // A small red control beside the edit records the messages it watches into log.
    auto& watcher = MakeComponent<TColorControl>(*Form, Form.get(), "Watcher",
                                                 TRect::FromSize(200, 10, 10, 10), clRed, &log);
    watcher.Watched = {CM_DIALOGKEY};
    Edit->SetText("kept");
    // Each key yields exactly one CM_DIALOGKEY at the watcher, so the edit passes both keys on,
    // and neither alters the text.
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Watcher:CM_DIALOGKEY", "Watcher:CM_DIALOGKEY"}));
    EXPECT_EQ(Edit->Text(), "kept");
}

TEST_F(EditTest, SelectionMessagesAndReplaceSel) {
    Edit->SetText("abcdef");
    Edit->Perform(EM_SETSEL, 0, -1);
    EXPECT_EQ(Edit->SelLength(), 6);
    // A start of -1 removes the selection.
    Edit->Perform(EM_SETSEL, WPARAM(-1), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
    // A start after the end is swapped, so the selection is 2 to 4 with the caret at 2.
    Edit->Perform(EM_SETSEL, 4, 2);
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->CaretPos(), 2);
    // Without pointers, EM_GETSEL returns the start in the low word and the end in the high word.
    EXPECT_EQ(Edit->Perform(EM_GETSEL), MakeLParam(2, 4));
    const int x = Margin + Width("ab");
    // EM_POSFROMCHAR and EM_CHARFROMPOS agree: one pixel right of boundary 2 still maps to
    // character 2.
    EXPECT_EQ(LParamToPoint(Edit->Perform(EM_POSFROMCHAR, 2)).X, x);
    EXPECT_EQ(Edit->Perform(EM_CHARFROMPOS, 0, PointToLParam({x + 1, 5})), 2);
    // An end past the text stops at its end, 6.
    Edit->Perform(EM_SETSEL, 1, 99);
    EXPECT_EQ(Edit->SelText(), "bcdef");
    // Replacing the selection works on a read-only edit, as for a program.
    Edit->SetReadOnly(true);
    // "ü" replaces "bcdef" and the caret follows it at 2, even though a user could not type into
    // this edit.
    Edit->Perform(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("ü"));
    EXPECT_EQ(Edit->Text(), "aü");
    EXPECT_EQ(Edit->SelStart(), 2);
    char buffer[16] = {};
    // WM_GETTEXT returns the bytes copied: two characters but three bytes, since ü takes two in
    // UTF-8.
    EXPECT_EQ(Edit->Perform(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "aü");
    // WM_SETTEXT acts like SetText and puts the caret at 0.
    Edit->Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("set"));
    EXPECT_EQ(Edit->Text(), "set");
    EXPECT_EQ(Edit->SelStart(), 0);
    // bsDialog is refused by throwing.
    EXPECT_THROW(Edit->SetBorderStyle(bsDialog), EInvalidOperation);
}

TEST_F(EditTest, ScriptsTypeIntoAndDriveTheEditByName) {
    TScriptRunner runner(Headless);
    // Ctrl+Left from the end stops at 6, the start of "wörld", and Shift+Home selects the six
    // characters "héllo "; after the cut the caret is at 0 with 5 characters left, so a limit of 7
    // lets only "ab" of "abc" in, before "wörld".
    const TScriptResult result = runner.Run("click Edit1\n"
                                            "type héllo wörld\n"
                                            "expect Edit1 Text héllo wörld\n"
                                            "key Ctrl+Left\n"
                                            "key Shift+Home\n"
                                            "expect Edit1 SelStart 0\n"
                                            "expect Edit1 SelLength 6\n"
                                            "key Ctrl+X\n"
                                            "expect Edit1 Text wörld\n"
                                            "set Edit1 MaxLength 7\n"
                                            "type abc\n"
                                            "expect Edit1 Text abwörld\n"
                                            "set Edit1 PasswordChar *\n"
                                            "expect Edit1 PasswordChar *\n"
                                            "set Edit1 ReadOnly True\n"
                                            "key Backspace\n"
                                            "expect Edit1 Text abwörld\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    // A password character must be a single character, so a two-character value fails the script.
    EXPECT_FALSE(runner.Run("set Edit1 PasswordChar ab").Ok);
}

// Broken UTF-8 becomes one replacement character per broken sequence, never half a character; a
// NUL ends pasted text, as the window text it becomes cannot hold one.
TEST_F(EditTest, PastedTextWithBrokenBytesOrANulKeepsTextAndCharactersInStep) {
    // The length 8 keeps the NUL and what follows it in the clipboard text; only what comes before
    // the NUL is pasted.
    Clipboard().SetAsText(std::string("x\xF0\x9F\x98!\0yz", 8));
    Press('V', ssCtrl);
    EXPECT_EQ(Edit->Text(), "x\xEF\xBF\xBD!");
    // Three characters, "x", one replacement character and "!", with the caret after them.
    EXPECT_EQ(Edit->GetTextLen(), 3);
    EXPECT_EQ(Edit->CaretPos(), 3);
    // Each Backspace removes one whole character, the replacement character included.
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Edit->Text(), "x");
}

// A length running past the end selects to the end, however large.
TEST_F(EditTest, AHugeSelLengthSelectsToTheEnd) {
    Edit->SetText("abcdef");
    Edit->SetSelStart(2);
    // Start 2 plus this length must not overflow; the length is cut to the 4 characters left.
    Edit->SetSelLength(std::numeric_limits<int>::max());
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 4);
    EXPECT_EQ(Edit->SelText(), "cdef");
}
