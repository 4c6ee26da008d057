// Text an input method commits is typed text, inserted as one edit and undone in one step.

#include "controls/edits/EditTestSupport.h"

#include "platform/windows/Window.h"

namespace {

TEST_F(EditTest, CommittedCompositionIsOneTypedInsertion) {
    Focus();
    Type("a");
    // Three characters committed at once, through the platform's input path.
    WindowSystem().Input().CompositionResult("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), "a\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    EXPECT_EQ(Edit->CurrentChar(), 5);
    EXPECT_TRUE(Edit->Modified());
    EXPECT_EQ(Edit->UndoCount(), 2);
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "a");
    Edit->Redo();
    EXPECT_EQ(Edit->Text(), "a\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");

    // It replaces the selection like a typed character, follows CharCase and passes the
    // key-press event, which may change or drop characters.
    Edit->SetCharCase(ecUpperCase); // turns the a into A, which drops the history
    ASSERT_EQ(Edit->UndoCount(), 0);
    Edit->SelectAll();
    Edit->OnKeyPress = [](TObject*, char32_t& key) {
        if (key == U'x') key = 0;
    };
    WindowSystem().Input().CompositionResult("bxc\x01");
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), "BC");
    EXPECT_EQ(Edit->UndoCount(), 1);

    // Read-only: nothing goes in.
    Edit->SetReadOnly(true);
    WindowSystem().Input().CompositionResult("zz");
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), "BC");
}

// Typed one by one, the characters go in while they fit: a composition longer than the room
// MaxLength leaves goes in as far as whole characters fit, never splitting a letter from its
// combining mark.
TEST_F(EditTest, CompositionIsCutToMaxLengthAtWholeCharacters) {
    Focus();
    Edit->SetMaxLength(4);
    Type("ab");
    WindowSystem().Input().CompositionResult("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), "ab\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(Edit->UndoCount(), 3);
    // e + combining acute is one character: it fits whole or not at all.
    Edit->SetText("abc");
    Edit->SetCurrentChar(4);
    WindowSystem().Input().CompositionResult("e\xCC\x81"
                                             "f");
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), "abce\xCC\x81");
    Edit->SetText("abcd");
    Edit->SetCurrentChar(5);
    WindowSystem().Input().CompositionResult("e\xCC\x81");
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), "abcd");
}

// In overwrite mode each typed character takes the place of the one at the caret, and so do
// the characters of a composition.
TEST_F(EditTest, CompositionOverwritesAsManyCharactersAsItTypes) {
    Focus();
    NuvApplication().SetEditMode({});
    struct TCase {
        const char* Text;
        int Caret;
        const char* Committed;
        const char* Expected;
    };
    const TCase cases[] = {
        {"xyzw", 1, "abc", "abcw"},
        {"xy", 2, "abc", "xabc"},
        {"xyzw", 2, "e\xCC\x81" "f", "xe\xCC\x81" "fw"}, // a letter and its mark take one place
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Committed);
        Edit->SetText(c.Text);
        Edit->SetCurrentChar(c.Caret);
        WindowSystem().Input().CompositionResult(c.Committed);
        Headless.Pump();
        EXPECT_EQ(Edit->Text(), c.Expected);
        Edit->Undo();
        EXPECT_EQ(Edit->Text(), c.Text);
    }
}

// A key-press handler may itself send text to the edit, or free it, while a composition passes.
TEST_F(EditTest, KeyPressHandlersMayTypeOrFreeTheEditMidComposition) {
    Focus();
    Edit->OnKeyPress = [this](TObject*, char32_t& key) {
        if (key != U'b') return;
        Edit->OnKeyPress = nullptr;
        WindowSystem().Input().CompositionResult("xy");
    };
    WindowSystem().Input().CompositionResult("abc");
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), "axybc");

    Edit->OnKeyPress = [this](TObject*, char32_t& key) {
        if (key == U'b') delete Edit;
    };
    WindowSystem().Input().CompositionResult("abc");
    Headless.Pump(); // nothing touches the freed edit (the sanitizer build checks)
}

// A window that does not take the composition gets its characters one by one.
TEST_F(EditTest, CompositionFallsBackToTypedCharacters) {
    auto& box = MakeComponent<TCustomControl>(*Form);
    box.SetBounds(10, 60, 50, 20);
    box.SetParent(Form.get());
    box.SetTabStop(true);
    std::u32string typed;
    box.OnKeyPress = [&](TObject*, char32_t& key) { typed += key; };
    box.SetFocus();
    Headless.Pump();
    WindowSystem().Input().CompositionResult("d\xC3\xA9");
    Headless.Pump();
    EXPECT_EQ(typed, U"d\u00E9");
}

} // namespace
