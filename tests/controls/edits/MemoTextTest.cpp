// The memo's text driven by keys: caret and selection after keys from given states across lines
// and wrapped rows, Enter and Tab, overwrite at a line end, undo and redo across lines, and that
// a key re-measures only the rows of the line it changed.

#include "controls/edits/MemoTestSupport.h"

#include <vector>

namespace {

// One key case: a text, a 1-based caret, keys with shift states, and the text, caret and selection
// expected afterwards.
struct TKeyCase {
    const char* Name;
    const char* Text;
    int Caret;
    std::vector<std::pair<int, TShiftState>> Keys;
    const char* ExpText;
    int ExpCaret;
    int ExpSelStart;
    int ExpSelLength;
};

// Lines of equal characters, so that columns line up whatever the font.
constexpr const char* ThreeLines = "xxxx\r\nxxxx\r\nxx"; // lines start at 1, 7 and 13; ends 5, 11, 15

// Each case sets text and caret, presses its keys, and checks text, caret and selection. For
// example, Down from 2 keeps one character into the line and lands on 8, one past 7. Down from 9
// targets the third line, which is only two characters long, so the caret stops at its end, 15.
TEST_F(MemoTest, KeysMoveAcrossLines) {
    const std::vector<TKeyCase> cases = {
        {"down keeps the column", ThreeLines, 2, {{VK_DOWN, 0}}, ThreeLines, 8, 8, 0},
        {"down to a shorter line ends it", ThreeLines, 9, {{VK_DOWN, 0}}, ThreeLines, 15, 15, 0},
        {"down twice", ThreeLines, 3, {{VK_DOWN, 0}, {VK_DOWN, 0}}, ThreeLines, 15, 15, 0},
        {"up", ThreeLines, 9, {{VK_UP, 0}}, ThreeLines, 3, 3, 0},
        {"up on the first row does nothing", ThreeLines, 3, {{VK_UP, 0}}, ThreeLines, 3, 3, 0},
        {"down on the last row does nothing", ThreeLines, 14, {{VK_DOWN, 0}}, ThreeLines, 14, 14, 0},
        {"shift down selects to the same column", ThreeLines, 2, {{VK_DOWN, ssShift}}, ThreeLines, 8, 2, 6},
        {"shift down and up again", ThreeLines, 2, {{VK_DOWN, ssShift}, {VK_UP, ssShift}}, ThreeLines, 2, 2, 0},
        {"shift up from the middle", ThreeLines, 9, {{VK_UP, ssShift}}, ThreeLines, 3, 3, 6},
        {"right at a line end steps over the break", ThreeLines, 5, {{VK_RIGHT, 0}}, ThreeLines, 7, 7, 0},
        {"left at a line start", ThreeLines, 7, {{VK_LEFT, 0}}, ThreeLines, 5, 5, 0},
        {"end stops at the line end", ThreeLines, 8, {{VK_END, 0}}, ThreeLines, 11, 11, 0},
        {"home goes to the line start", ThreeLines, 9, {{VK_HOME, 0}}, ThreeLines, 7, 7, 0},
        {"ctrl end", ThreeLines, 2, {{VK_END, ssCtrl}}, ThreeLines, 15, 15, 0},
        {"shift ctrl home selects back", ThreeLines, 9, {{VK_HOME, ssCtrl | ssShift}}, ThreeLines, 1, 1, 8},
        {"enter splits the line", "abcd", 3, {{VK_RETURN, 0}}, "ab\r\ncd", 5, 5, 0},
        {"enter replaces the selection", "abcd", 2, {{VK_RIGHT, ssShift}, {VK_RETURN, 0}}, "a\r\ncd", 4, 4, 0},
        {"backspace at a line start joins", "ab\r\ncd", 5, {{VK_BACK, 0}}, "abcd", 3, 3, 0},
        {"delete at a line end joins", "ab\r\ncd", 3, {{VK_DELETE, 0}}, "abcd", 3, 3, 0},
        {"lone LF lines", "xx\nxx\nxx", 2, {{VK_DOWN, 0}, {VK_DOWN, 0}}, "xx\nxx\nxx", 8, 8, 0},
        {"lone CR lines", "xx\rxx", 5, {{VK_UP, 0}}, "xx\rxx", 2, 2, 0},
        {"tab moves on without WantTabs", "ab", 2, {{VK_TAB, 0}}, "ab", 2, 2, 0},
    };
    // Focused once; each case resets text and caret.
    Focus();
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Memo->SetText(c.Text);
        Memo->SetCurrentChar(c.Caret);
        for (auto [vk, shift] : c.Keys)
            Key(vk, shift);
        EXPECT_EQ(Memo->Text(), c.ExpText);
        EXPECT_EQ(Memo->CurrentChar(), c.ExpCaret);
        EXPECT_EQ(Memo->SelStart(), c.ExpSelStart);
        EXPECT_EQ(Memo->SelLength(), c.ExpSelLength);
    }
}

// Tab at caret 2 inserts a tab there, moving the caret to 3. With WantReturns off, Enter adds
// nothing, but Ctrl+Enter still breaks the line.
TEST_F(MemoTest, EnterAndTabFollowWantReturnsAndWantTabs) {
    Focus();
    Memo->SetText("ab");
    Memo->SetCurrentChar(2);
    Memo->SetWantTabs(true);
    Key(VK_TAB);
    EXPECT_EQ(Memo->Text(), "a\tb");
    EXPECT_EQ(Memo->CurrentChar(), 3);
    Memo->SetWantReturns(false);
    Key(VK_RETURN);
    EXPECT_EQ(Memo->Text(), "a\tb");
    Key(VK_RETURN, ssCtrl); // a line break still, by Ctrl+Enter
    EXPECT_EQ(Memo->Text(), "a\t\r\nb");
    // With tabs wanted and returns not, the dialog code holds only DLGC_WANTTAB of the two flags;
    // turned the other way round, only DLGC_WANTALLKEYS.
    EXPECT_EQ(SendMessage(Memo->Handle(), WM_GETDLGCODE, 0, 0) & (DLGC_WANTTAB | DLGC_WANTALLKEYS), DLGC_WANTTAB);
    Memo->SetWantReturns(true);
    Memo->SetWantTabs(false);
    EXPECT_EQ(SendMessage(Memo->Handle(), WM_GETDLGCODE, 0, 0) & (DLGC_WANTTAB | DLGC_WANTALLKEYS), DLGC_WANTALLKEYS);
}

TEST_F(MemoTest, OverwriteNeverJoinsLines) {
    Focus();
    Memo->SetText("ab\r\ncd");
    // An empty edit mode is overwrite; the fixture sets insert back after the test.
    NuvApplication().SetEditMode({});
    Memo->SetCurrentChar(2);
    Type("x");
    EXPECT_EQ(Memo->Text(), "ax\r\ncd"); // the character at the caret is replaced
    Type("yz");                           // at the line end: inserted, the lines stay apart
    EXPECT_EQ(Memo->Text(), "axyz\r\ncd");
    EXPECT_EQ(Memo->Lines().Count(), 2);
    Key(VK_RETURN); // a break in overwrite mode is inserted, not typed over a character
    EXPECT_EQ(Memo->Text(), "axyz\r\n\r\ncd");
    // Each undo takes back one step: the first two remove the break and z, the next two y and then
    // x, which brings the b back.
    Memo->Undo();
    Memo->Undo();
    EXPECT_EQ(Memo->Text(), "axy\r\ncd");
    Memo->Undo();
    Memo->Undo();
    EXPECT_EQ(Memo->Text(), "ab\r\ncd"); // the overwritten b comes back
}

// For each step a key edits the text, undo must restore the text with the given selection and
// caret, and redo must give the edited text again.
TEST_F(MemoTest, UndoAcrossLinesRestoresTextAndSelection) {
    Focus();
    struct TStep {
        const char* Name;
        int Caret;
        int Key;
        const char* After;
        const char* Undone;
        int UndoSelStart, UndoSelLength, UndoCaret;
    };
    // Backspace at 5 in "ab\r\ncd" removes positions 3 and 4, the CR LF; undo puts them back
    // selected from 3, two long, with the caret at 5.
    const std::vector<TStep> steps = {
        // Backspace at a line start takes the whole break; undo gives it back, selected.
        {"backspace over CR LF", 5, VK_BACK, "abcd", "ab\r\ncd", 3, 2, 5},
        {"delete over CR LF", 3, VK_DELETE, "abcd", "ab\r\ncd", 3, 2, 3},
        {"backspace over a lone LF", 4, VK_BACK, "abcd", "ab\ncd", 3, 1, 4},
        {"enter", 2, VK_RETURN, "a\r\nb\r\ncd", "ab\r\ncd", 2, 0, 2},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.Name);
        Memo->SetText(s.Undone);
        Memo->SetCurrentChar(s.Caret);
        Key(s.Key);
        EXPECT_EQ(Memo->Text(), s.After);
        Key('Z', ssCtrl);
        EXPECT_EQ(Memo->Text(), s.Undone);
        EXPECT_EQ(Memo->SelStart(), s.UndoSelStart);
        EXPECT_EQ(Memo->SelLength(), s.UndoSelLength);
        EXPECT_EQ(Memo->CurrentChar(), s.UndoCaret);
        // The line list and the layout must agree on the number of lines after undo.
        EXPECT_EQ(Memo->Lines().Count(), Memo->DisplayText().LineCount());
        Key('Y', ssCtrl);
        EXPECT_EQ(Memo->Text(), s.After);
    }
}

// Each Undo takes back one typed character or the break, so "one\r\ntwo" goes back to "one" in
// four steps.
TEST_F(MemoTest, UndoSequenceOverLinesAndRows) {
    Focus();
    Memo->SetText("");
    Type("one");
    Key(VK_RETURN);
    Type("two");
    EXPECT_EQ(Memo->Text(), "one\r\ntwo");
    EXPECT_EQ(Memo->Rows(), 2);
    EXPECT_EQ(Memo->Row(), 1);
    for (const char* expected : {"one\r\ntw", "one\r\nt", "one\r\n", "one"}) {
        Memo->Undo();
        EXPECT_EQ(Memo->Text(), expected);
    }
    EXPECT_EQ(Memo->Rows(), 1);
    // Two redos bring back the break and the t.
    Memo->Redo();
    Memo->Redo();
    EXPECT_EQ(Memo->Text(), "one\r\nt");
    EXPECT_EQ(Memo->Rows(), 2);
    EXPECT_EQ(Memo->SelText(), "t"); // what came back is selected
    Type("x"); // typed over it; a new edit drops what could be redone
    EXPECT_FALSE(Memo->CanRedo());
    EXPECT_EQ(Memo->Text(), "one\r\nx");
}

// Rows of "xxx xxx xxx xxx" in a text area as wide as "xxx xxx x".
class MemoWrapTest : public MemoTest {
protected:
    // Wrap is on, and the text area is as wide as "xxx xxx x", so "xxx xxx " fits on a row but
    // "xxx xxx xxx" does not.
    MemoWrapTest() {
        Memo->SetWordWrap(true);
        FitTextArea(TextWidth("xxx xxx x"));
    }
    // Changes only the width, keeping what lies around the text area, and asserts that the text
    // area got exactly the asked width.
    void FitTextArea(int width) {
        Memo->SetBounds(Memo->Left(), Memo->Top(), Memo->Width() + width - Memo->TextRect().Width(), Memo->Height());
        Headless.Pump();
        ASSERT_EQ(Memo->TextRect().Width(), width);
    }
};

TEST_F(MemoWrapTest, WordsWrapAfterTheLastDelimiterThatFits) {
    Memo->SetText("xxx xxx xxx xxx");
    ASSERT_EQ(Memo->Rows(), 2);
    EXPECT_EQ(Memo->GetRowText(0), "xxx xxx ");
    EXPECT_EQ(Memo->GetRowText(1), "xxx xxx");
    EXPECT_EQ(Memo->DisplayText().Rows(1).Line, 0);
    EXPECT_EQ(Memo->DisplayText().Rows(1).CharPos, 9);
    EXPECT_EQ(Memo->Lines().Count(), 1);

    // A word wider than the area is cut where the width ends.
    FitTextArea(TextWidth("xxxxxxxxx") + 1);
    Memo->SetText(std::string(20, 'x'));
    ASSERT_EQ(Memo->Rows(), 3);
    EXPECT_EQ(Memo->GetRowText(0), std::string(9, 'x'));
    EXPECT_EQ(Memo->GetRowText(1), std::string(9, 'x'));
    EXPECT_EQ(Memo->GetRowText(2), "xx");
    // Row 3 does not exist, and asking for its text throws EStringListError.
    EXPECT_THROW((void)Memo->GetRowText(3), EStringListError);
}

// Down from 2 on row 0 lands one character into row 1, which starts at 9, at 10. End goes to 16,
// just past the last character of the line rather than the end of the row.
TEST_F(MemoWrapTest, KeysMoveAcrossWrappedRows) {
    const std::vector<TKeyCase> cases = {
        {"down to the next row of the line", "xxx xxx xxx xxx", 2, {{VK_DOWN, 0}}, "xxx xxx xxx xxx", 10, 10, 0},
        {"up to the row before", "xxx xxx xxx xxx", 11, {{VK_UP, 0}}, "xxx xxx xxx xxx", 3, 3, 0},
        {"down from the last row does nothing", "xxx xxx xxx xxx", 11, {{VK_DOWN, 0}}, "xxx xxx xxx xxx", 11, 11, 0},
        {"shift down selects across the wrap", "xxx xxx xxx xxx", 1, {{VK_DOWN, ssShift}}, "xxx xxx xxx xxx", 9, 1, 8},
        {"end goes to the end of the line", "xxx xxx xxx xxx", 2, {{VK_END, 0}}, "xxx xxx xxx xxx", 16, 16, 0},
        {"typing re-wraps", "xxx xxx xxx xxx", 1, {{VK_DELETE, 0}, {VK_DELETE, 0}, {VK_DELETE, 0}, {VK_DELETE, 0}},
         "xxx xxx xxx", 1, 1, 0},
    };
    Focus();
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Memo->SetText(c.Text);
        Memo->SetCurrentChar(c.Caret);
        for (auto [vk, shift] : c.Keys)
            Key(vk, shift);
        EXPECT_EQ(Memo->Text(), c.ExpText);
        EXPECT_EQ(Memo->CurrentChar(), c.ExpCaret);
        EXPECT_EQ(Memo->SelStart(), c.ExpSelStart);
        EXPECT_EQ(Memo->SelLength(), c.ExpSelLength);
    }
    // Checks the layout left by the last case.
    EXPECT_EQ(Memo->Rows(), 2); // "xxx xxx " and "xxx"
    EXPECT_EQ(Memo->GetRowText(1), "xxx");
}

// TextModel counts characters, not bytes, so a multi-byte character is one position. Backspace and
// undo work on whole characters.
TEST_F(MemoTest, UTF8CharactersAreWholeAcrossLines) {
    Focus();
    Memo->SetText("h\xC3\xA9" "e\xCC\x81\r\n\xF0\x9F\x98\x80z");
    EXPECT_EQ(Memo->TextModel().Length(), 7);
    Memo->SetCurrentChar(8);
    // Up from the second line must land on a character boundary of the first line, somewhere in
    // its first four positions.
    Key(VK_UP); // somewhere on the first line, on a character boundary
    EXPECT_GE(Memo->CurrentChar(), 1);
    EXPECT_LE(Memo->CurrentChar(), 4);
    Memo->SetCurrentChar(7);
    // Backspace at 7 removes one whole multi-byte character, and undo brings its bytes back.
    Key(VK_BACK);
    EXPECT_EQ(Memo->Text(), "h\xC3\xA9" "e\xCC\x81\r\nz");
    Memo->Undo();
    EXPECT_EQ(Memo->Text(), "h\xC3\xA9" "e\xCC\x81\r\n\xF0\x9F\x98\x80z");
}

// The trailing break adds an empty 501st row. The first TakeMeasuredRows drops the count left by
// SetText, so the second counts only what the keys re-measure.
TEST_F(MemoTest, AKeyReMeasuresOnlyItsOwnLine) {
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "line number " + std::to_string(i) + " of the memo\r\n";
    Memo->SetText(text);
    EXPECT_EQ(Memo->Rows(), 501);
    (void)Memo->DisplayText().TakeMeasuredRows();
    Focus();
    Memo->SetCurrentChar(Memo->DisplayText().Lines(250).CharPos + 4);
    Type("abc");
    Key(VK_RETURN);
    Key(VK_BACK);
    // Three typed characters measure one row each; Enter measures both halves of the split line,
    // and Backspace measures the joined one: 3 + 2 + 1.
    EXPECT_EQ(Memo->DisplayText().TakeMeasuredRows(), 6); // a row per key, two for Enter
    EXPECT_EQ(Memo->GetLine(250), "lineabc number 250 of the memo");
    EXPECT_EQ(Memo->GetLine(251), "line number 251 of the memo");
    EXPECT_EQ(Memo->DisplayText().Lines(251).CharPos, Memo->DisplayText().Lines(250).CharPos + 32);
}

} // namespace
