// The edit's text model on its own, without a window: each edit from a given text, caret and
// selection to the text, caret and selection after it, and what the edit reports it changed.

#include "controls/edits/NuvEditTextModel.h"

#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A text with the caret at Caret and the selection [SelStart, SelStart + SelLength).
TNuvEditText Model(const char* Text, int Caret = 1, int SelStart = 0, int SelLength = 0, int MaxLength = 0) {
    // The helper builds a model outside any window. The space delimiter makes the word functions
    // split on spaces.
    TNuvEditText t;
    t.SetDelimiterText(" ");
    t.Assign(DecodeUTF8(Text));
    t.SetMaxLength(MaxLength);
    t.SetCaretPos(Caret);
    // A SelStart of 0 means "at the caret", so a call with only a text and a caret leaves an empty
    // selection there.
    t.Select(SelStart ? SelStart : Caret, SelLength);
    return t;
}

struct TEditCase {
    const char* Name;
    const char* Text;
    int Caret, SelStart, SelLength, MaxLength;
    // Edit runs one operation on the model and returns the change that operation reports.
    std::function<TNuvTextChange(TNuvEditText&)> Edit;
    const char* ExpText;
    int ExpCaret, ExpSelStart, ExpSelLength;
    int ExpOffset;           // where the scalars changed
    const char32_t* Removed; // the scalars the change names
};

TEST(EditTextModel, EditsLeaveTheTextAndSelectionTheRulesCallFor) {
    // Positions are 1-based characters and offsets are 0-based scalars. In "ab\r\ncd" the CR is at
    // 3 and the LF at 4; deleting either removes both at offset 2. In "replacing within
    // MaxLength", bc is replaced by XY, so the length stays 3 and the limit of 3 allows it. In the
    // cases below, the caret ends after any inserted text with an empty selection.
    const std::vector<TEditCase> cases = {
        {"insert into empty text", "", 1, 0, 0, 0, [](auto& t) { return t.Insert(1, "ab"); }, "ab", 3, 3, 0,
         0, U""},
        {"replace the selection", "hello", 5, 2, 3, 0, [](auto& t) { return t.ReplaceSelection("X"); }, "hXo",
         3, 3, 0, 1, U"ell"},
        {"empty replacement deletes", "hello", 1, 1, 2, 0, [](auto& t) { return t.ReplaceSelection(""); },
         "llo", 1, 1, 0, 0, U"he"},
        {"delete past the end", "abc", 1, 0, 0, 0, [](auto& t) { return t.Delete(3, 10); }, "ab", 3, 3, 0, 2,
         U"c"},
        {"insert past the end appends", "abc", 1, 0, 0, 0, [](auto& t) { return t.Insert(10, "d"); }, "abcd",
         5, 5, 0, 3, U""},
        {"delete starting before the text", "abc", 1, 0, 0, 0, [](auto& t) { return t.Delete(-3, 1); }, "bc",
         1, 1, 0, 0, U"a"},
        {"deleting the LF takes the CR", "ab\r\ncd", 1, 0, 0, 0, [](auto& t) { return t.Delete(4, 1); },
         "abcd", 3, 3, 0, 2, U"\r\n"},
        {"deleting the CR takes the LF", "ab\r\ncd", 1, 0, 0, 0, [](auto& t) { return t.Delete(3, 1); },
         "abcd", 3, 3, 0, 2, U"\r\n"},
        {"insert between CR and LF goes before", "ab\r\ncd", 1, 0, 0, 0,
         [](auto& t) { return t.Insert(4, "x"); }, "abx\r\ncd", 4, 4, 0, 2, U""},
        {"overwrite takes the character", "abc", 2, 0, 0, 0,
         [](auto& t) { return t.ReplaceSelection("X", true); }, "aXc", 3, 3, 0, 1, U"b"},
        {"overwrite never takes a line break", "a\r\nb", 2, 0, 0, 0,
         [](auto& t) { return t.ReplaceSelection("X", true); }, "aX\r\nb", 3, 3, 0, 1, U""},
        {"overwrite at the end appends", "ab", 3, 0, 0, 0,
         [](auto& t) { return t.ReplaceSelection("X", true); }, "abX", 4, 4, 0, 2, U""},
        {"overwrite takes a whole character", "e\xCC\x81x", 1, 0, 0, 0,
         [](auto& t) { return t.ReplaceSelection("a", true); }, "ax", 2, 2, 0, 0, U"e\u0301"},
        {"delete takes the marks with the letter", "e\xCC\x81x", 1, 0, 0, 0,
         [](auto& t) { return t.Delete(1, 1); }, "x", 1, 1, 0, 0, U"e\u0301"},
        {"delete takes an emoji with its modifier",
         "a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "b",
         1, 0, 0, 0, [](auto& t) { return t.Delete(2, 1); }, "ab", 2, 2, 0, 1, U"\U0001F44D\U0001F3FD"},
        {"a mark joins the character before", "ex", 1, 0, 0, 0,
         [](auto& t) { return t.Insert(2, "\xCC\x81"); }, "e\xCC\x81x", 2, 2, 0, 1, U""},
        {"past MaxLength inserts nothing", "ab", 3, 0, 0, 3, [](auto& t) { return t.Insert(3, "cd"); }, "ab",
         3, 3, 0, 2, U""},
        {"a mark keeps the count within MaxLength", "ab", 3, 0, 0, 2,
         [](auto& t) { return t.Insert(3, "\xCC\x81"); }, "ab\xCC\x81", 3, 3, 0, 2, U""},
        {"replacing within MaxLength", "abc", 4, 2, 2, 3, [](auto& t) { return t.ReplaceSelection("XY"); },
         "aXY", 4, 4, 0, 1, U"bc"},
        {"nothing to delete changes nothing", "", 1, 0, 0, 0, [](auto& t) { return t.Delete(1, 1); }, "", 1,
         1, 0, 0, U""},
    };
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a freshly built model, so the cases do not affect one another.
        TNuvEditText t = Model(c.Text, c.Caret, c.SelStart, c.SelLength, c.MaxLength);
        const std::u32string before = DecodeUTF8(c.Text), after = DecodeUTF8(c.ExpText);
        const TNuvTextChange change = c.Edit(t);
        EXPECT_EQ(t.Text(), c.ExpText);
        EXPECT_EQ(t.CurrentChar(), c.ExpCaret);
        EXPECT_EQ(t.SelStart(), c.ExpSelStart);
        EXPECT_EQ(t.SelLength(), c.ExpSelLength);
        EXPECT_EQ(change.Offset, c.ExpOffset);
        EXPECT_EQ(change.Removed, std::u32string(c.Removed));
        // The change names the whole difference: the old text with Removed put back in place of
        // Inserted is what there was before.
        std::u32string undone = after;
        // Example, "replace the selection": after the edit the text is "hXo" and the offset is 1;
        // putting "ell" back in place of the one inserted scalar gives "hello".
        undone.replace(std::size_t(change.Offset), change.Inserted.size(), change.Removed);
        EXPECT_EQ(undone, before);
        // Changed() must be true exactly when the text differs, so empty changes such as "nothing
        // to delete" report false.
        EXPECT_EQ(change.Changed(), before != after);
        // The position one past the last character maps to the scalar count of the text.
        EXPECT_EQ(t.OffsetOf(t.Length() + 1), int(after.size()));
    }
}

// On an empty text every offset is 0 and every position is 1, and Find and PrevWord return 0.
TEST(EditTextModel, CharactersAndOffsetsOnEmptyAndMultiScalarText) {
    TNuvEditText empty;
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.OffsetOf(1), 0);
    EXPECT_EQ(empty.OffsetOf(5), 0);
    EXPECT_EQ(empty.PosOfOffset(3), 1);
    EXPECT_EQ(empty.CharAt(1), "");
    EXPECT_EQ(empty.Copy(1, 5), "");
    EXPECT_EQ(empty.PrevWord(), 0);
    EXPECT_EQ(empty.Find(U"a", stTop, true, false, sdDown), 0);

    // a + acute, b, shin + qamats, thumbs up + skin tone, CR LF.
    TNuvEditText t = Model("a\xCC\x81"
                           "b\xD7\xA9\xD6\xB8\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\r\n");
    EXPECT_EQ(t.Length(), 6);
    // Each character's start offset is one entry: a with its mark spans offsets 0 to 1, b is at 2,
    // the Hebrew letter with its point spans 3 to 4, the emoji pair spans 5 to 6, the CR is at 7,
    // the LF at 8, and the end is at 9.
    const std::vector<int> offsets = {0, 2, 3, 5, 7, 8, 9};
    for (int p = 1; p <= 7; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(t.OffsetOf(p), offsets[std::size_t(p - 1)]);
        EXPECT_EQ(t.PosOfOffset(offsets[std::size_t(p - 1)]), p);
    }
    // Offset 1 falls between a and its mark, so it maps to the next whole character, position 2.
    EXPECT_EQ(t.PosOfOffset(1), 2); // inside a character: the next one
    EXPECT_EQ(t.CharAt(4), "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    EXPECT_EQ(t.Copy(2, 2), "b\xD7\xA9\xD6\xB8");
    // Copy from position 0 for 2 is clipped to the text, not shifted, so it yields only the first
    // character.
    EXPECT_EQ(t.Copy(0, 2), "a\xCC\x81");
    EXPECT_TRUE(t.IsPairCR(5));
    EXPECT_TRUE(t.IsPairLF(6));
    // CountChars works on scalars directly: a letter with its mark and an emoji with its modifier
    // give 2.
    EXPECT_EQ(TNuvEditText::CountChars(U"e\u0301\U0001F44D\U0001F3FD"), 2);
}

TEST(EditTextModel, SelectionFollowsTheCaretAndStaysInsideTheText) {
    struct TMove {
        int To;
        bool Extend;
        int ExpCaret, ExpSelStart, ExpSelLength;
        bool ExpShown; // the selection shows differently
    };
    struct TCase {
        const char* Name;
        const char* Text;
        int Caret;
        std::vector<TMove> Moves;
    };
    // In the second case the anchor stays at 5: moving to 3 selects 3 to 4, and moving on to 1
    // selects 1 to 4. In "caret never inside CR LF", position 3 is the LF, so the caret is pulled
    // back to 2, before the CR.
    const std::vector<TCase> cases = {
        {"extend right, back, then drop",
         "abcdef",
         1,
         {{3, true, 3, 1, 2, true}, {2, true, 2, 1, 1, true}, {4, false, 4, 4, 0, true}}},
        {"extend left, then past the anchor's other side",
         "abcdef",
         5,
         {{3, true, 3, 3, 2, true}, {1, true, 1, 1, 4, true}}},
        {"plain moves show nothing new", "abc", 1, {{2, false, 2, 2, 0, false}, {3, false, 3, 3, 0, false}}},
        {"caret past the end", "abc", 1, {{9, true, 4, 1, 3, true}}},
        {"caret never inside CR LF", "a\r\nb", 1, {{3, false, 2, 2, 0, false}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNuvEditText t = Model(c.Text, c.Caret);
        for (const TMove& m : c.Moves) {
            SCOPED_TRACE(m.To);
            t.SetCaretPos(m.To);
            // FollowCaret reports whether the shown selection changed: extending a selection or
            // dropping one returns true, and a plain move with no selection returns false.
            EXPECT_EQ(t.FollowCaret(m.Extend), m.ExpShown);
            EXPECT_EQ(t.CurrentChar(), m.ExpCaret);
            EXPECT_EQ(t.SelStart(), m.ExpSelStart);
            EXPECT_EQ(t.SelLength(), m.ExpSelLength);
        }
    }

    TNuvEditText t = Model("abc");
    // A start of 9 is clamped to the end, 4, and true reports that the start moved.
    EXPECT_TRUE(t.SetSelStart(9));
    EXPECT_EQ(t.SelStart(), 4);
    EXPECT_FALSE(t.SetSelLength(5)); // nothing left after the end
    EXPECT_EQ(t.SelLength(), 0);
    EXPECT_TRUE(t.SetSelStart(2));
    // From start 2, a length of 9 is cut to the 2 characters that remain.
    EXPECT_TRUE(t.SetSelLength(9));
    EXPECT_EQ(t.SelLength(), 2);
    EXPECT_EQ(t.SelText(), "bc");
    EXPECT_TRUE(t.SetSelStart(3)); // a later start shortens the selection to the end
    EXPECT_EQ(t.SelLength(), 1);
}

TEST(EditTextModel, WordsMovesAndSearch) {
    TNuvEditText t = Model("one two  three", 6);
    EXPECT_EQ(t.CountWords(), 3);
    EXPECT_EQ(t.CurrentWord(), "two");
    // With the caret at 6 inside "two", NextWord gives 8, the end of the word, and PrevWord gives
    // 5, its start.
    EXPECT_EQ(t.NextWord(), 8);
    EXPECT_EQ(t.PrevWord(), 5);
    t.SelectLeftWord();
    EXPECT_EQ(t.SelText(), "two");
    // SelectLeftWord leaves the caret at the word's start and SelectRightWord at its end, and both
    // select the same word.
    EXPECT_EQ(t.CurrentChar(), 5);
    t.SelectRightWord();
    EXPECT_EQ(t.SelText(), "two");
    EXPECT_EQ(t.CurrentChar(), 8);

    TNuvEditText p = Model("ab\r\ncd\r\nef", 6);
    // In "ab\r\ncd\r\nef", position 6 is d, so the paragraph starts at c (5) and ends at 7, before
    // the CR.
    EXPECT_EQ(p.ParaStart(), 5);
    EXPECT_EQ(p.ParaEnd(), 7);

    TNuvEditText s = Model("Abc abc abcd", 1);
    // In "Abc abc abcd", matches can start at 1, 5 and 9. With the third argument true, the
    // capital at 1 no longer matches. Searching up, the first match found is 9; with the fourth
    // argument true, 9 (part of abcd) is skipped and 5 is found. "bc a" is never found under the
    // fourth argument.
    EXPECT_EQ(s.Find(U"abc", stTop, false, false, sdDown), 1);
    EXPECT_EQ(s.Find(U"abc", stTop, true, false, sdDown), 5);
    EXPECT_EQ(s.Find(U"abc", stBottom, true, false, sdUp), 9);
    EXPECT_EQ(s.Find(U"abc", stBottom, true, true, sdUp), 5);
    EXPECT_EQ(s.Find(U"bc a", stTop, false, true, sdDown), 0);
}

TEST(EditTextModel, CharCaseKeepsCaretAndSelection) {
    TNuvEditText t = Model("h\xC3\xA9llo W\xC3\xB6rld", 4, 2, 3);
    // Changing the case keeps the caret and selection positions, since each character stays one
    // character.
    EXPECT_TRUE(t.ChangeCase(true));
    EXPECT_EQ(t.Text(), "H\xC3\x89LLO W\xC3\x96RLD");
    EXPECT_EQ(t.CurrentChar(), 4);
    EXPECT_EQ(t.SelStart(), 2);
    EXPECT_EQ(t.SelLength(), 3);
    // A second upper-casing finds nothing to change and returns false.
    EXPECT_FALSE(t.ChangeCase(true));
    EXPECT_TRUE(t.ChangeCase(false));
    EXPECT_EQ(t.Text(), "h\xC3\xA9llo w\xC3\xB6rld");

    // A MaxLength set after the text cuts it when the case changes; the caret stays inside.
    TNuvEditText cut = Model("abcd", 5, 3, 2);
    cut.SetMaxLength(2);
    // "abcd" is cut to two characters, so the caret, which was at 5, falls to 3, the new end; the
    // selection, which began at 3, ends up empty there.
    EXPECT_TRUE(cut.ChangeCase(true));
    EXPECT_EQ(cut.Text(), "AB");
    EXPECT_EQ(cut.CurrentChar(), 3);
    EXPECT_EQ(cut.SelStart(), 3);
    EXPECT_EQ(cut.SelLength(), 0);
}

// Records what the model tells its holder, and doubles what is inserted.
struct TRecorder : TNuvEditText::TObserver {
    std::vector<std::u32string> Deleted;
    std::vector<std::vector<int>> Replacements;
    void BeforeDelete(std::u32string_view Removed) override { Deleted.emplace_back(Removed); }
    // BeforeInsert may rewrite the insertion in place; this recorder doubles it, so every
    // insertion arrives twice.
    void BeforeInsert(std::u32string& Inserted) override { Inserted += Inserted; }
    // Offset, Removed and Inserted are in scalars, and CharsDelta is the change in the number of
    // characters.
    void Replaced(int Offset, int Removed, int Inserted, int CharsDelta) override {
        Replacements.push_back({Offset, Removed, Inserted, CharsDelta});
    }
};

TEST(EditTextModel, TheHolderSeesEachReplacementAndMayChangeTheInsertion) {
    TRecorder r;
    // The selection is position 2 for one character, the e with its mark.
    TNuvEditText t = Model("ae\xCC\x81z", 1, 2, 1);
    t.SetObserver(&r);
    t.ReplaceSelection("xy");
    EXPECT_EQ(t.Text(), "axyxyz");
    // "xy" is doubled to "xyxy", so the caret ends after four new characters, at 6. The
    // replacement is at offset 1, removes two scalars and inserts four, changing the character
    // count by 4 - 1 = 3.
    EXPECT_EQ(t.CurrentChar(), 6);
    ASSERT_EQ(r.Deleted.size(), 1u);
    EXPECT_EQ(r.Deleted[0], U"e\u0301");
    EXPECT_EQ(r.Replacements, (std::vector<std::vector<int>>{{1, 2, 4, 3}}));
    // MaxLength judges what the holder made of the insertion.
    t.SetMaxLength(7);
    // The doubled "qq" would bring six characters to eight, over the limit of 7, so the insertion
    // is refused and no replacement is reported.
    const TNuvTextChange c = t.Insert(1, "q");
    EXPECT_FALSE(c.Changed());
    EXPECT_EQ(t.Text(), "axyxyz");
    EXPECT_EQ(r.Replacements.size(), 1u);
    // Assigning the whole text is not a replacement.
    t.Assign(U"new");
    // Assign raises no Replaced, so the recorder still holds only the one replacement.
    EXPECT_EQ(r.Replacements.size(), 1u);
}

} // namespace
