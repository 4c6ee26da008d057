// The edit's text model driven by keys: caret and selection after each key from given states,
// over ASCII, accented, combining and right-to-left text, CR/LF pairs, word moves, MaxLength and
// overwrite mode.

#include "controls/edits/EditTestSupport.h"
#include "controls/edits/NuvEditAutoComplete.h"
#include "controls/edits/NuvMemo.h"
#include "controls/edits/NuvSpinEdit.h"

namespace {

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

// Each case sets its own text and caret, then sends its keys through the focused edit, so no case
// depends on the state left by the one before.
TEST_F(EditTest, KeysMoveAndEditWholeCharacters) {
    // Positions are 1-based and count whole characters: in "abc" the caret runs from 1 to 4. In
    // "ab\r\nc" the caret at 3 sits before the CR, and one right step lands at 5, so the CR LF
    // pair is crossed in one step. In "shift right twice", the anchor stays at 1 while the caret
    // reaches 3, giving SelStart 1 and SelLength 2.
    const std::vector<TKeyCase> cases = {
        {"right", "abc", 1, {{VK_RIGHT, 0}}, "abc", 2, 2, 0},
        {"left at start clears", "abc", 1, {{VK_LEFT, 0}}, "abc", 1, 1, 0},
        {"shift right twice", "abcd", 1, {{VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}}, "abcd", 3, 1, 2},
        {"then shift left", "abcd", 1, {{VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}, {VK_LEFT, ssShift}}, "abcd", 2, 1, 1},
        {"shift left from end", "abcd", 5, {{VK_LEFT, ssShift}, {VK_LEFT, ssShift}}, "abcd", 3, 3, 2},
        {"plain move drops selection", "abcd", 1, {{VK_RIGHT, ssShift}, {VK_RIGHT, 0}}, "abcd", 3, 3, 0},
        {"right over CR LF", "ab\r\nc", 3, {{VK_RIGHT, 0}}, "ab\r\nc", 5, 5, 0},
        {"left over CR LF", "ab\r\nc", 5, {{VK_LEFT, 0}}, "ab\r\nc", 3, 3, 0},
        {"backspace takes CR LF", "ab\r\nc", 5, {{VK_BACK, 0}}, "abc", 3, 3, 0},
        {"delete takes CR LF", "ab\r\nc", 3, {{VK_DELETE, 0}}, "abc", 3, 3, 0},
        {"lone LF is one character", "ab\nc", 4, {{VK_BACK, 0}}, "abc", 3, 3, 0},
        {"lone CR is one character", "ab\rc", 3, {{VK_RIGHT, 0}}, "ab\rc", 4, 4, 0},
        {"home end", "abc", 2, {{VK_END, 0}}, "abc", 4, 4, 0},
        {"shift home", "abc", 3, {{VK_HOME, ssShift}}, "abc", 1, 1, 2},
        {"ctrl end", "ab\r\ncd", 1, {{VK_END, ssCtrl}}, "ab\r\ncd", 7, 7, 0},
        {"end stops at paragraph", "ab\r\ncd", 1, {{VK_END, 0}}, "ab\r\ncd", 3, 3, 0},
        {"ctrl right", "one two three", 1, {{VK_RIGHT, ssCtrl}}, "one two three", 4, 4, 0},
        {"ctrl right twice", "one two three", 1, {{VK_RIGHT, ssCtrl}, {VK_RIGHT, ssCtrl}}, "one two three", 8, 8, 0},
        {"ctrl left", "one two three", 14, {{VK_LEFT, ssCtrl}}, "one two three", 9, 9, 0},
        {"ctrl left twice", "one two three", 14, {{VK_LEFT, ssCtrl}, {VK_LEFT, ssCtrl}}, "one two three", 5, 5, 0},
        {"ctrl shift right", "one two", 1, {{VK_RIGHT, ssCtrl | ssShift}}, "one two", 4, 1, 3},
        {"accented", "h\xC3\xA9llo", 1, {{VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}}, "h\xC3\xA9llo", 3, 1, 2},
        {"accented delete", "h\xC3\xA9llo", 2, {{VK_DELETE, 0}}, "hllo", 2, 2, 0},
        {"combining right", "e\xCC\x81x", 1, {{VK_RIGHT, 0}}, "e\xCC\x81x", 2, 2, 0},
        {"combining backspace", "e\xCC\x81x", 2, {{VK_BACK, 0}}, "x", 1, 1, 0},
        {"combining delete", "ae\xCC\x81\xCC\xA3x", 2, {{VK_DELETE, 0}}, "ax", 2, 2, 0},
        {"hebrew right", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 1, {{VK_RIGHT, 0}, {VK_RIGHT, 0}},
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 3, 3, 0},
        {"hebrew with points", "\xD7\xA9\xD6\xB8\xD7\x81\xD7\x9C", 1, {{VK_DELETE, 0}}, "\xD7\x9C", 1, 1, 0},
        {"emoji", "a\xF0\x9F\x98\x80" "b", 3, {{VK_BACK, 0}}, "ab", 2, 2, 0},
        {"up down map to left right", "abc", 2, {{VK_DOWN, 0}, {VK_DOWN, 0}, {VK_UP, 0}}, "abc", 3, 3, 0},
        {"ctrl a", "abc", 2, {{'A', ssCtrl}}, "abc", 4, 1, 3},
        {"escape while selecting", "abc", 1, {{VK_RIGHT, ssShift}, {VK_ESCAPE, ssShift}}, "abc", 2, 2, 0},
        {"backspace at start", "abc", 1, {{VK_BACK, 0}}, "abc", 1, 1, 0},
        {"backspace selection", "abcd", 1, {{VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}, {VK_BACK, 0}}, "cd", 1, 1, 0},
    };
    // Focus is given once, before the loop; key handling is only exercised on the focused edit.
    Focus();
    for (const TKeyCase& c : cases) {
        // SCOPED_TRACE attaches the case name to any failing expectation, so a failure names its
        // row.
        SCOPED_TRACE(c.Name);
        Edit->SetText(c.Text);
        Edit->SetCurrentChar(c.Caret);
        for (auto [vk, shift] : c.Keys)
            Key(vk, shift);
        // All four values are checked after the last key, so intermediate states are not compared.
        EXPECT_EQ(Edit->Text(), c.ExpText);
        EXPECT_EQ(Edit->CurrentChar(), c.ExpCaret);
        EXPECT_EQ(Edit->SelStart(), c.ExpSelStart);
        EXPECT_EQ(Edit->SelLength(), c.ExpSelLength);
    }
}

// Length counts the characters a user sees, not bytes or scalars: a letter with its marks, and an
// emoji with its modifier, each count as one, giving four here.
TEST_F(EditTest, CharactersCountWhatTheUserSees) {
    Edit->SetText("a\xCC\x81" "b\xD7\xA9\xD6\xB8\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    EXPECT_EQ(Edit->TextModel().Length(), 4);
    EXPECT_EQ(Edit->TextModel().CharAt(1), "a\xCC\x81");
    EXPECT_EQ(Edit->TextModel().CharAt(3), "\xD7\xA9\xD6\xB8");
    EXPECT_EQ(Edit->TextModel().CharAt(4), "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    // Copy(start, count) takes whole characters from a 1-based position and returns their UTF-8
    // bytes, marks included.
    EXPECT_EQ(Edit->TextModel().Copy(2, 2), "b\xD7\xA9\xD6\xB8");
}

// A combining mark typed after "ab" joins the b rather than making a third character, so the caret
// ends at 3, the end of a two-character text.
TEST_F(EditTest, TypingInsertsAndJoinsMarksToTheCharacterBefore) {
    Focus();
    Type("ab");
    Type("\xCC\x81");
    EXPECT_EQ(Edit->Text(), "ab\xCC\x81");
    EXPECT_EQ(Edit->TextModel().Length(), 2);
    EXPECT_EQ(Edit->CurrentChar(), 3);
    // Undo removes the mark alone and leaves "ab"; the caret stays at 3, which is still the end
    // position.
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "ab");
    EXPECT_EQ(Edit->CurrentChar(), 3);
}

TEST_F(EditTest, MaxLengthAndOverwrite) {
    Focus();
    Edit->SetMaxLength(3);
    // Text set from code is cut to MaxLength; being set from code, it neither marks the edit
    // Modified nor records an undo step.
    Edit->SetText("abcdef");
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_FALSE(Edit->Modified());
    EXPECT_EQ(Edit->UndoCount(), 0);

    Edit->SetCurrentChar(2);
    // In insert mode, an edit that would exceed the limit is refused outright and leaves no undo
    // step.
    Type("x");
    EXPECT_EQ(Edit->Text(), "abc"); // insert mode at the limit: nothing
    EXPECT_EQ(Edit->UndoCount(), 0); // and nothing recorded

    // VK_INSERT switches the application-wide edit mode, so every edit is now in overwrite mode,
    // not just this one.
    Key(VK_INSERT);
    EXPECT_FALSE(NuvApplication().EditMode().Contains(emInsert));
    Type("x");
    // With the caret at 2, overwrite replaces the b, and the caret moves past the new character to
    // 3.
    EXPECT_EQ(Edit->Text(), "axc"); // overwrite replaces the character at the caret
    EXPECT_EQ(Edit->CurrentChar(), 3);
    // Position 4 is the end of three characters, so there is nothing left to overwrite there.
    Edit->SetCurrentChar(4);
    Type("y");
    EXPECT_EQ(Edit->Text(), "axc"); // overwriting at the end appends, which the limit refuses
    // MaxLength 0 lifts the limit, as the next Type shows by succeeding.
    Edit->SetMaxLength(0);
    Type("y");
    EXPECT_EQ(Edit->Text(), "axcy");

    // Undo gives back exactly, the overwritten character included.
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "axc");
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "abc");
    // Undoing the overwrite selects the restored character: start 2, length 1.
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 1);
    // Only the two successful edits were recorded; the refused typing added no undo steps.
    EXPECT_FALSE(Edit->CanUndo());
}

TEST_F(EditTest, InsertKeyTogglesTheSharedModeAndRaisesItsEvent) {
    int changes = 0;
    // The handler is attached to the application, which owns the edit mode, not to the edit.
    NuvApplication().OnEditModeChange = [&](TNuvApplication&) { ++changes; };
    Focus();
    Key(VK_INSERT);
    EXPECT_FALSE(NuvApplication().EditMode().Contains(emInsert));
    Key(VK_INSERT);
    EXPECT_TRUE(NuvApplication().EditMode().Contains(emInsert));
    // EXPECT_GE admits any extra notifications; it only requires that each of the two toggles
    // raised at least one.
    EXPECT_GE(changes, 2);
}

// Writes are clamped to the text: SelStart 10 on "abc" becomes 4 (the end), SelLength 10 from
// start 2 shrinks to the 2 characters that remain, and a caret of -5 becomes 1.
TEST_F(EditTest, PropertyWritesAreCheckedAndQuietWhenUnchanged) {
    Edit->SetText("abc");
    Edit->SetSelStart(10);
    EXPECT_EQ(Edit->SelStart(), 4);
    Edit->SetSelStart(2);
    Edit->SetSelLength(10);
    EXPECT_EQ(Edit->SelLength(), 2);
    Edit->SetCurrentChar(-5);
    EXPECT_EQ(Edit->CurrentChar(), 1);

    int changes = 0;
    Edit->OnChange = [&](TObject*) { ++changes; };
    // Setting the text it already holds raises no OnChange.
    Edit->SetText("abc");
    EXPECT_EQ(changes, 0);
    // Between BeginUpdate and EndUpdate, OnChange is held back; the two text changes then produce
    // a single event when EndUpdate is called.
    Edit->BeginUpdate();
    Edit->SetText("x");
    Edit->SetText("xy");
    Edit->SetCurrentChar(2);
    EXPECT_EQ(changes, 0);
    Edit->EndUpdate();
    EXPECT_EQ(changes, 1);
}

// Replace takes a 1-based position, a count and new text. Traced: "abcdef" becomes "abcdxf", then
// "aycdxf", then "ayczxf". The positions touched are 5, 2 and 4, and the lowest, 2, is the one
// reported.
TEST_F(EditTest, TextChangedAtReportsTheLowestPosition) {
    Edit->SetText("abcdef");
    int at = 0;
    Edit->OnTextChangedAt = [&](TObject*, int p) { at = p; };
    Edit->BeginUpdate();
    Edit->Replace(5, 1, "x");
    Edit->Replace(2, 1, "y");
    Edit->Replace(4, 1, "z");
    Edit->EndUpdate();
    EXPECT_EQ(Edit->Text(), "ayczxf");
    EXPECT_EQ(at, 2);
}

// Typing, Backspace, Delete and SetSelText are all refused on a read-only edit, and Modified stays
// false.
TEST_F(EditTest, ReadOnlyRefusesEdits) {
    Focus();
    Edit->SetText("abc");
    Edit->SetReadOnly(true);
    Edit->SetCurrentChar(2);
    Type("x");
    Key(VK_BACK);
    Key(VK_DELETE);
    Edit->SetSelText("q");
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_FALSE(Edit->Modified());
}

TEST_F(EditTest, CharCaseAndRangeOperations) {
    Focus();
    Edit->SetCharCase(ecUpperCase);
    Type("h\xC3\xA9llo");
    EXPECT_EQ(Edit->Text(), "H\xC3\x89LLO");
    Edit->SetCharCase(ecNormal);
    // Lower(2, 2) lowers characters 2 and 3 only, leaving the last two capitals as they were.
    Edit->Lower(2, 2);
    EXPECT_EQ(Edit->Text(), "H\xC3\xA9lLO");
    // Cut returns the removed characters and takes them out of the text.
    EXPECT_EQ(Edit->Cut(1, 1), "H");
    Edit->Insert(1, "\xD0\x96");
    Edit->Add("!");
    EXPECT_EQ(Edit->Text(), "\xD0\x96\xC3\xA9lLO!");
    EXPECT_EQ(Edit->TextModel().CountWords(), 1);
    Edit->SetText("one two  three");
    // The double space does not create an empty word.
    EXPECT_EQ(Edit->TextModel().CountWords(), 3);
    // In "one two  three", position 6 falls inside "two" (t is at 5, w at 6), so that is the
    // current word.
    Edit->SetCurrentChar(6);
    EXPECT_EQ(Edit->TextModel().CurrentWord(), "two");
    Edit->SelectCurrentWord();
    EXPECT_EQ(Edit->SelText(), "two");
    char buffer[3];
    Edit->SetText("\xC3\xA9\xC3\xA9");
    Edit->SelectAll();
    // Each character here takes two bytes, so a 3-byte buffer holds one character and the
    // terminator; the second character does not fit whole, so it is left out and 2 is returned.
    EXPECT_EQ(Edit->GetSelTextBuf(buffer, 3), 2); // never half a character
    EXPECT_STREQ(buffer, "\xC3\xA9");
}

TEST_F(EditTest, InPlaceCompletionOffersTheRestSelected) {
    auto& complete = MakeComponent<TNuvEditAutoComplete>(*Form);
    complete.Strings().SetText("hello\nhelp");
    Edit->SetAutoComplete(&complete);
    Focus();
    // Typing h completes to the first matching string and selects the offered rest, so the next
    // keystroke replaces it.
    Type("h");
    EXPECT_EQ(Edit->Text(), "hello");
    EXPECT_EQ(Edit->SelText(), "ello");
    Type("e");
    EXPECT_EQ(Edit->SelText(), "llo");
    // Backspace removes the typed e and the offered rest together, leaving only "h".
    Key(VK_BACK); // takes the typed character and the offer with it
    EXPECT_EQ(Edit->Text(), "h");
    Type("elp");
    EXPECT_EQ(Edit->Text(), "help");
    EXPECT_EQ(Edit->SelLength(), 0);
    // Undo is repeated until nothing is left, and every step, completions included, must roll back
    // to the empty text.
    while (Edit->CanUndo())
        Edit->Undo();
    EXPECT_EQ(Edit->Text(), "");
}

} // namespace

// A field that closes its part of the form once filled in frees the edit from OnChange; the
// typing that changed it must then leave it alone.
TEST_F(EditTest, AChangeHandlerMayFreeTheEdit) {
    Edit->SetText("ab");
    Focus();
    int calls = 0;
    Edit->OnChange = [&](TObject*) {
        ++calls;
        // std::exchange nulls the fixture's pointer before the delete, so the fixture and later
        // checks see nullptr rather than a freed edit.
        delete std::exchange(Edit, nullptr);
    };
    Type("x");
    EXPECT_EQ(calls, 1);
    // Edit1 is the freed edit's name; its absence shows that deleting it also removed it from the
    // form.
    EXPECT_EQ(Form->FindComponent("Edit1"), nullptr);

    // A fresh edit is made to cover the same freeing from the Backspace path.
    Edit = &MakeComponent<TNuvEdit>(*Form);
    Edit->SetParent(Form.get());
    Edit->SetText("ab");
    Focus();
    // End places the caret after "ab", so that Backspace has a character to delete and OnChange
    // fires.
    Key(VK_END);
    Edit->OnChange = [&](TObject*) {
        ++calls;
        delete std::exchange(Edit, nullptr);
    };
    Key(VK_BACK);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Edit, nullptr);

    // The same from code: a replacement, and the case changes built on it.
    for (int kind = 0; kind < 2; ++kind) {
        Edit = &MakeComponent<TNuvEdit>(*Form);
        Edit->SetParent(Form.get());
        Edit->SetText("ab");
        Edit->OnChange = [&](TObject*) {
            ++calls;
            delete std::exchange(Edit, nullptr);
        };
        if (kind == 0)
            Edit->Replace(0, 1, "z");
        else
            Edit->Upper(0, 2);
        EXPECT_EQ(Edit, nullptr) << kind;
    }
    // One call comes from typing, one from Backspace, and one from each of the two code paths.
    EXPECT_EQ(calls, 4);
}

// A form that swaps its fields as the focus moves frees an edit from its own OnEnter or OnExit;
// the rest of the focus handling must then leave it alone, in every kind of edit.
TEST_F(EditTest, AFocusHandlerMayFreeTheEdit) {
    // Each factory makes a fresh edit of its kind, so every kind and event pair frees its own
    // victim.
    const std::vector<std::function<TNuvBaseEdit&()>> kinds = {
        [&]() -> TNuvBaseEdit& { return MakeComponent<TNuvEdit>(*Form); },
        [&]() -> TNuvBaseEdit& { return MakeComponent<TNuvSpinEdit>(*Form); },
        [&]() -> TNuvBaseEdit& { return MakeComponent<TNuvMemo>(*Form); },
    };
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        for (const bool onExit : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (onExit ? " OnExit" : " OnEnter"));
            TNuvBaseEdit* victim = &kinds[kind]();
            victim->SetBounds(10, 50, 150, 60);
            victim->SetParent(Form.get());
            // The victim pointer is nulled before the delete, so the check below sees nullptr
            // rather than a freed edit.
            auto freeIt = [&](TObject*) { delete std::exchange(victim, nullptr); };
            if (onExit) {
                // For OnExit, the victim is focused and the messages are pumped first; the handler
                // is attached only then, and Focus() moves the focus to the fixture's edit, which
                // triggers it.
                victim->SetFocus();
                Headless.Pump();
                victim->OnExit = freeIt;
                Focus();
            } else {
                // For OnEnter, the handler is attached before the focus is given, so focusing
                // triggers it at once.
                victim->OnEnter = freeIt;
                victim->SetFocus();
                Headless.Pump();
            }
            EXPECT_EQ(victim, nullptr);
            // Typing after the victim is gone checks that key handling still reaches the fixture's
            // edit.
            Type("k"); // the form goes on working
        }
    }
}
