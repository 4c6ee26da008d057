// Undo and redo sequences that must give back the exact text and selection, the clipboard with
// its permissions, search, and the default context menu.

#include "controls/edits/EditTestSupport.h"

#include "platform/forms/Menus.h"

namespace {

// Three separate Type calls need three Undo calls to reach empty text, so each typed character is
// its own record; once CanUndo is false, a further Undo must leave the text as it is.
TEST_F(EditTest, UndoRedoOneRecordPerTypedCharacter) {
    Focus();
    Type("a");
    Type("b");
    Type("c");
    ASSERT_EQ(Edit->Text(), "abc");
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "ab");
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "a");
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_FALSE(Edit->CanUndo());
    Edit->Undo(); // empty stack: nothing
    EXPECT_EQ(Edit->Text(), "");
    // Two redos bring back "ab", and the record for "c" is still waiting on the redo stack until
    // the typing below.
    Edit->Redo();
    EXPECT_EQ(Edit->Text(), "a");
    Edit->Redo();
    EXPECT_EQ(Edit->Text(), "ab");
    // Typing after an undo empties the redo stack.
    Edit->SetCurrentChar(3);
    // Caret position 3 is just after "ab", because positions count from 1, so "x" is appended
    // where "c" used to be.
    Type("x");
    EXPECT_EQ(Edit->Text(), "abx");
    EXPECT_FALSE(Edit->CanRedo());
    // With the redo stack emptied by the typing, Redo must leave "abx" untouched.
    Edit->Redo();
    EXPECT_EQ(Edit->Text(), "abx");
}

// In "ab\r\nc" with 1-based positions, the caret at 5 sits before "c", so one Backspace removes
// the whole two-character break. Undo must re-insert both characters and select them (start 3,
// length 2) with the caret after them at 5.
TEST_F(EditTest, UndoOfLineBreakDeletionRestoresThePair) {
    Focus();
    Edit->SetText("ab\r\nc");
    Edit->SetCurrentChar(5);
    Key(VK_BACK);
    ASSERT_EQ(Edit->Text(), "abc");
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "ab\r\nc");
    EXPECT_EQ(Edit->SelStart(), 3);
    EXPECT_EQ(Edit->SelLength(), 2);
    EXPECT_EQ(Edit->CurrentChar(), 5);
    Edit->Redo();
    EXPECT_EQ(Edit->Text(), "abc");
}

// Mixes typing, shift-selection, Delete, Backspace, overwrite mode, SetSelText and a paste.
// Undoing until CanUndo is false must give back the exact starting text, and redoing until CanRedo
// is false must rebuild the exact end text.
TEST_F(EditTest, UndoingEverythingGivesBackTheStart) {
    Focus();
    Edit->SetText("start \xC3\xA9 text");
    Edit->SetCurrentChar(3);
    Type("xy\xCC\x81");
    Key(VK_RIGHT, ssShift);
    Key(VK_RIGHT, ssShift);
    Type("Q");
    Key(VK_DELETE);
    Key(VK_BACK);
    // VK_INSERT switches overwrite mode, as PasteDoesNotOverwriteInOverwriteMode also relies on,
    // so "zz" is typed with that mode on.
    Key(VK_INSERT);
    Type("zz");
    Edit->SetSelStart(1);
    Edit->SetSelLength(2);
    Edit->SetSelText("\r\n");
    Clipboard().SetAsText("pasted");
    Key('V', ssCtrl);
    // The final text is kept so that the redo loop can be compared against it.
    const std::string end = Edit->Text();
    int steps = 0;
    while (Edit->CanUndo()) {
        Edit->Undo();
        ++steps;
    }
    EXPECT_EQ(Edit->Text(), "start \xC3\xA9 text");
    while (Edit->CanRedo())
        Edit->Redo();
    EXPECT_EQ(Edit->Text(), end);
    // More than five undo steps shows that the mixed edits were kept as separate records, not
    // folded into one.
    EXPECT_GT(steps, 5);
}

// SetText replaces the text and clears the undo history, so a later Undo cannot bring back "abc".
TEST_F(EditTest, SettingTextDropsTheHistory) {
    Focus();
    Type("abc");
    Edit->SetText("new");
    EXPECT_FALSE(Edit->CanUndo());
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "new");
}

// One clipboard scenario: the permissions and read-only flag to set, the key and shift state that
// trigger it, and the edit text and clipboard text expected afterwards.
struct TClipCase {
    const char* Name;
    TNuvEditOptions Options;
    bool ReadOnly;
    int Key;
    TShiftState Shift;
    const char* ExpText;
    const char* ExpClipboard;
};

// Every case starts from "hello" with start 2 and length 3 selected, which is "ell" in 1-based
// positions, and "clip" on the clipboard. A copy puts "ell" there, a cut leaves "ho", and a paste
// gives "hclipo". A refused or blocked action leaves both "hello" and "clip".
TEST_F(EditTest, ClipboardFollowsThePermissions) {
    const TNuvEditOptions all{eoAllowCopy, eoAllowCut, eoAllowPaste};
    const std::vector<TClipCase> cases = {
        {"copy", all, false, 'C', ssCtrl, "hello", "ell"},
        {"copy refused", {eoAllowCut, eoAllowPaste}, false, 'C', ssCtrl, "hello", "clip"},
        {"ctrl insert copies", all, false, VK_INSERT, ssCtrl, "hello", "ell"},
        {"cut", all, false, 'X', ssCtrl, "ho", "ell"},
        {"shift delete cuts", all, false, VK_DELETE, ssShift, "ho", "ell"},
        {"cut refused", {eoAllowCopy, eoAllowPaste}, false, 'X', ssCtrl, "hello", "clip"},
        {"cut on read-only copies only", all, true, 'X', ssCtrl, "hello", "clip"},
        {"paste", all, false, 'V', ssCtrl, "hclipo", "clip"},
        {"shift insert pastes", all, false, VK_INSERT, ssShift, "hclipo", "clip"},
        {"paste refused", {eoAllowCopy, eoAllowCut}, false, 'V', ssCtrl, "hello", "clip"},
        {"paste on read-only", all, true, 'V', ssCtrl, "hello", "clip"},
    };
    Focus();
    for (const TClipCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Read-only is turned off first so that each case begins in the same state, whatever the
        // previous case left behind.
        Edit->SetReadOnly(false);
        Edit->SetText("hello");
        Edit->SetOptions(c.Options);
        Edit->SetReadOnly(c.ReadOnly);
        // The clipboard is reset for every case, so an expected "clip" means the clipboard was not
        // written.
        Clipboard().SetAsText("clip");
        Edit->SetSelStart(2);
        Edit->SetSelLength(3);
        Key(c.Key, c.Shift);
        EXPECT_EQ(Edit->Text(), c.ExpText);
        EXPECT_EQ(Clipboard().AsText(), c.ExpClipboard);
    }
}

// Calling CutToClipboard directly on a read-only edit still copies the selection ("he", start 1,
// length 2) but deletes nothing.
TEST_F(EditTest, ReadOnlyCutCopiesWithoutDeleting) {
    Edit->SetText("hello");
    Edit->SetReadOnly(true);
    Edit->SetSelStart(1);
    Edit->SetSelLength(2);
    Edit->CutToClipboard();
    EXPECT_EQ(Clipboard().AsText(), "he");
    EXPECT_EQ(Edit->Text(), "hello");
}

// In overwrite mode, a paste at position 2 still inserts "XY" between "a" and "b" and does not
// replace "bc".
TEST_F(EditTest, PasteDoesNotOverwriteInOverwriteMode) {
    Focus();
    Edit->SetText("abc");
    Edit->SetCurrentChar(2);
    Key(VK_INSERT);
    Clipboard().SetAsText("XY");
    Key('V', ssCtrl);
    EXPECT_EQ(Edit->Text(), "aXYbc");
}

// In "Hello hello, shell" the matches fall at 1 and 7. After a match is found it is selected and
// the caret moves to its end, which is 6 for the first match. The next cursor search from there
// finds 7, and a third one finds nothing.
TEST_F(EditTest, SearchFindsSelectsAndLoops) {
    Edit->SetText("Hello hello, shell");
    EXPECT_TRUE(Edit->Search("hello", stTop, false, false, sdDown));
    EXPECT_EQ(Edit->FoundAtPos(), 1);
    EXPECT_EQ(Edit->SelText(), "Hello");
    EXPECT_EQ(Edit->CurrentChar(), 6);
    EXPECT_TRUE(Edit->Search("hello", stCursor, false, false, sdDown));
    EXPECT_EQ(Edit->FoundAtPos(), 7);
    EXPECT_FALSE(Edit->Search("hello", stCursor, false, false, sdDown));
    EXPECT_TRUE(Edit->Search("Hello", stTop, true, false, sdDown));
    EXPECT_EQ(Edit->FoundAtPos(), 1);
    // With both flags set, "hell" has no match, because it only occurs inside longer words.
    EXPECT_TRUE(Edit->Search("hell", stTop, true, true, sdDown) == false);
    // An upward search from the bottom finds the last "ell", inside "shell" at 16. The next upward
    // search from the cursor finds the "ell" in "hello" at 8.
    EXPECT_TRUE(Edit->Search("ell", stBottom, false, false, sdUp));
    EXPECT_EQ(Edit->FoundAtPos(), 16);
    EXPECT_TRUE(Edit->Search("ell", stCursor, false, false, sdUp));
    EXPECT_EQ(Edit->FoundAtPos(), 8);

    // Reaching the end asks; yes restarts from the top.
    int asked = 0;
    Edit->SetAskForLoop(true);
    Edit->OnAskForLoopQuery = [&](bool atBottom) {
        ++asked;
        EXPECT_TRUE(atBottom);
        return true;
    };
    // No "hello" lies after position 10, so the search reaches the bottom. The handler is asked
    // exactly once, with atBottom true, and returning true restarts the search from the top, where
    // the match at 1 is found.
    Edit->SetCurrentChar(10);
    EXPECT_TRUE(Edit->Search("hello", stCursor, false, false, sdDown));
    EXPECT_EQ(Edit->FoundAtPos(), 1);
    EXPECT_EQ(asked, 1);

    // On empty text a search from the top finds nothing and returns false.
    Edit->SetText("");
    EXPECT_FALSE(Edit->Search("a", stTop, false, false, sdDown));
}

TEST_F(EditTest, SearchAndReplaceAllOnce) {
    Edit->SetText("aa aa aa");
    // Every "aa" is replaced exactly once even though the replacement itself contains "aa". This
    // shows that the search goes on after each inserted text instead of matching inside it.
    EXPECT_TRUE(Edit->SearchAndReplace("aa", "aaa", stTop, false, true, sdDown, false, true));
    EXPECT_EQ(Edit->Text(), "aaa aaa aaa");
    // With no match, SearchAndReplace returns false.
    EXPECT_FALSE(Edit->SearchAndReplace("zz", "y", stTop, false, false, sdDown, false, true));
}

TEST_F(EditTest, DefaultMenuFollowsTheState) {
    // Each item is written as its caption, then "+" if enabled or "-" if disabled, then "|". A
    // separator therefore reads "-+".
    auto captions = [](TPopupMenu& m) {
        std::string s;
        for (int i = 0; i < m.Items().Count(); ++i)
            s += m.Items().Items(i)->Caption() + (m.Items().Items(i)->Enabled() ? "+" : "-") + "|";
        return s;
    };
    Edit->SetText("abc");
    auto menu = Edit->BuildDefaultMenu();
    // With nothing selected and no history, only the separators and Select all are enabled.
    EXPECT_EQ(captions(*menu), "&Undo-|-+|&Cut-|&Copy-|&Paste-|&Delete-|-+|Select all+|");
    Clipboard().SetAsText("x");
    Edit->SetSelStart(1);
    Edit->SetSelLength(1);
    // ClearSelection deletes the selected "b" and leaves an undo record. A new one-character
    // selection then enables Copy and Delete.
    Edit->ClearSelection();
    Edit->SetSelLength(1);
    Edit->SetOptions({eoAllowCopy});
    menu = Edit->BuildDefaultMenu();
    // With only eoAllowCopy set, the Cut and Paste items are left out of the menu instead of being
    // shown disabled.
    EXPECT_EQ(captions(*menu), "&Undo+|-+|&Copy+|&Delete+|-+|Select all+|");
}

TEST_F(EditTest, StandardTextMessages) {
    Edit->SetText("hello");
    // An end of -1 selects all five characters.
    Edit->Perform(EM_SETSEL, 0, LPARAM(-1));
    EXPECT_EQ(Edit->SelLength(), 5);
    // Message positions count from 0 and the end is exclusive, so 1 to 3 selects "el", unlike the
    // 1-based SelStart.
    Edit->Perform(EM_SETSEL, 1, 3);
    EXPECT_EQ(Edit->SelText(), "el");
    std::uint32_t a = 0, b = 0;
    // EM_GETSEL writes back the same 0-based start and exclusive end through the two pointers.
    Edit->Perform(EM_GETSEL, WPARAM(&a), LPARAM(&b));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 3u);
    // EM_REPLACESEL is an undoable edit, so EM_CANUNDO then reports 1.
    Edit->Perform(EM_REPLACESEL, 0, LPARAM("EL"));
    EXPECT_EQ(Edit->Text(), "hELlo");
    EXPECT_EQ(Edit->Perform(EM_CANUNDO, 0, 0), 1);
    Edit->Perform(WM_SETTEXT, 0, LPARAM("w\xC3\xA9"));
    EXPECT_EQ(Edit->Text(), "w\xC3\xA9");
    // The length is counted in bytes: one for "w" plus two for the two-byte character.
    EXPECT_EQ(Edit->Perform(WM_GETTEXTLENGTH, 0, 0), 3);
    char buf[3];
    // A 3-byte buffer holds 2 text bytes plus the terminator. The two-byte character would be cut
    // in half, so it is left out, only "w" is copied, and 1 is returned.
    EXPECT_EQ(Edit->Perform(WM_GETTEXT, 3, LPARAM(buf)), 1); // the é does not fit whole
    EXPECT_STREQ(buf, "w");
    EXPECT_EQ(Edit->Perform(EM_CHARFROMPOS, 0, 0), 0);
}

TEST_F(EditTest, ValidatorRunsAfterEveryChange) {
    // The validator returns 0 when the text has only digits and 2 otherwise. OnValidationError is
    // expected only for a nonzero level, and it receives that level.
    struct TDigits : TNuvEditValidator {
        int Validate(const std::string& text) override {
            return text.find_first_not_of("0123456789") == std::string::npos ? 0 : 2;
        }
    } digits;
    std::vector<int> errors;
    Edit->SetValidator(&digits);
    Edit->OnValidationError = [&](TObject*, int level) { errors.push_back(level); };
    Focus();
    Type("12");
    EXPECT_TRUE(errors.empty());
    Type("x");
    EXPECT_EQ(errors, std::vector<int>{2});
    // The validator is a local object, so the edit's pointer to it is cleared before it goes out
    // of scope.
    Edit->SetValidator(nullptr);
}

// The label is placed at the edit's left edge and sits 3 pixels above its top, first at 10,10 and
// then again after SetBounds moves the edit to 40,60.
TEST_F(EditTest, BoundLabelFollowsTheEdit) {
    Edit->SetEditLabelCaption("Name");
    ASSERT_NE(Edit->EditLabel(), nullptr);
    TControl& label = *Edit->EditLabel();
    EXPECT_EQ(label.Caption(), "Name");
    EXPECT_EQ(label.Parent(), Form.get());
    EXPECT_EQ(label.Left(), 10);
    EXPECT_EQ(label.Top(), 10 - label.Height() - 3);
    Edit->SetBounds(40, 60, 150, 21);
    EXPECT_EQ(label.Left(), 40);
    EXPECT_EQ(label.Top(), 60 - label.Height() - 3);
}

TEST_F(EditTest, AutoSizeFollowsTheFont) {
    Edit->Bevel().SetMode(bmCustom);
    Edit->Font().SetSize(20);
    Edit->SetAutoSize(true);
    TBitmap scratch(1, 1);
    scratch.Canvas().Font().Assign(Edit->Font());
    const int row = scratch.Canvas().TextHeight("Gg");
    const TRect client = Edit->ClientRect();
    const int bevel = Edit->Bevel().ClientRect(client).Left - client.Left;
    // With AutoSize on, the height is the font's row height times 5/4 plus the bevel inset on both
    // sides. A row of 24 and a bevel of 2, for example, give 30 + 4 = 34.
    EXPECT_EQ(Edit->Height(), row * 5 / 4 + 2 * bevel);
}

} // namespace
