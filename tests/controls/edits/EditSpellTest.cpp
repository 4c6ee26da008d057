// Spelling: the word-list checker's words and suggestions, the live underline, the suggestions
// of the default menu, and the link to the checker component.

#include "controls/edits/EditTestSupport.h"

#include "controls/edits/NuvEditSpell.h"
#include "platform/forms/Menus.h"
#include "platform/script/ScriptRunner.h"
#include "platform/text/Text.h"

#include <random>
#include <vector>

namespace {

void SetWords(TNuvSpellChecker& checker, const std::vector<std::string>& words) {
    checker.Words().Clear();
    for (const std::string& w : words)
        checker.Words().Add(w);
}

const std::vector<std::string> Dictionary{"hello",
                                          "help",
                                          "world",
                                          "word",
                                          "the",
                                          "their",
                                          "na\xC3\xAFve",
                                          "stra\xC3\x9F"
                                          "e",
                                          "Paris",
                                          "caf\xC3\xA9",
                                          "don't"};

TEST(SpellChecker, SuggestionsAreNearWordsBestFirst) {
    TNuvSpellChecker checker(nullptr);
    SetWords(checker, Dictionary);
    struct TCase {
        const char* Word;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {"helo", {"hello", "help"}},  // one insertion, one replacement: list order
        {"wrold", {"world", "word"}}, // a swap (1) before a swap and a deletion (2)
        {"teh", {"the"}},             // "their" is three edits away
        {"Helo", {"Hello", "Help"}},  // the case of the word asked about
        {"HELO", {"HELLO", "HELP"}},
        {"naive", {"na\xC3\xAFve"}}, // letters beyond ASCII
        {"strasse",
         {"stra\xC3\x9F"
          "e"}},
        {"cafe", {"caf\xC3\xA9"}},
        {"xyzzy", {}},
        {"paris", {}}, // letter case ignored: the same word, nothing to suggest
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Word);
        EXPECT_EQ(checker.Suggestions(c.Word), c.Expected);
    }
    checker.SetCaseSensitive(true);
    EXPECT_EQ(checker.Suggestions("paris"), std::vector<std::string>{"Paris"});
}

TEST(SpellChecker, AtMostMaxSuggestions) {
    TNuvSpellChecker checker(nullptr);
    SetWords(checker, {"bat", "cot", "cut", "at", "cast", "coat", "car", "can"});
    EXPECT_EQ(checker.Suggestions("cat"), (std::vector<std::string>{"bat", "cot", "cut", "at", "cast"}));
    checker.SetMaxSuggestions(2);
    EXPECT_EQ(checker.Suggestions("cat"), (std::vector<std::string>{"bat", "cot"}));
}

TEST(SpellChecker, WordsAreLettersWithTheirMarksAndInnerApostrophes) {
    struct TCase {
        const char* Text;
        std::vector<TNuvSpellRange> Words;
    };
    const TCase cases[] = {
        {"ab-cd 12 e", {{0, 2}, {3, 2}, {9, 1}}},
        {"don't 'quoted'", {{0, 5}, {7, 6}}},
        {"x\xCC\x83y \xD0\xB4\xD0\xB0", {{0, 3}, {4, 2}}}, // a combining tilde; Cyrillic
        {"  ", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TNuvSpellChecker::SplitWords(DecodeUTF8(c.Text)), c.Words);
    }
    TNuvSpellChecker checker(nullptr);
    SetWords(checker, Dictionary);
    EXPECT_EQ(checker.CheckText(DecodeUTF8("Hello wrold, NA\xC3\x8FVE don't dont")),
              (std::vector<TNuvSpellRange>{{6, 5}, {25, 4}}));
    const unsigned revision = checker.Revision();
    checker.Words().Add("dont");
    EXPECT_NE(checker.Revision(), revision);
    EXPECT_EQ(checker.CheckText(DecodeUTF8("dont")), std::vector<TNuvSpellRange>{});
}

// Text typed in other ways than the list's still names the same word: a typographic apostrophe,
// a letter written as a base letter and a combining mark. A token with digits (a model number,
// a unit) is no word to check, nor are its letters.
TEST(SpellChecker, SameWordWrittenOtherwiseIsKnownAndDigitsAreNoWords) {
    TNuvSpellChecker checker(nullptr);
    SetWords(checker, Dictionary);
    struct TCase {
        const char* Text;
        std::vector<TNuvSpellRange> Wrong;
    };
    const TCase cases[] = {
        {"don\xE2\x80\x99t", {}},                                       // U+2019 for the list's '
        {"cafe\xCC\x81 nai\xCC\x88ve", {}},                             // e + acute, i + diaeresis
        {"mp3 x2 3rd hello", {}},                                       // tokens with digits are skipped
        {"helo2 wrold", {{6, 5}}},          {"cafe\xCC\x80", {{0, 5}}}, // a grave accent is another letter
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(checker.CheckText(DecodeUTF8(c.Text)), c.Wrong);
    }
    EXPECT_EQ(checker.Suggestions("cafe\xCC\x80"), std::vector<std::string>{"caf\xC3\xA9"});
    EXPECT_EQ(checker.Suggestions("don\xE2\x80\x99"), std::vector<std::string>{"don't"});
}

class EditSpellTest : public EditTest {
protected:
    EditSpellTest() : Checker(MakeComponent<TNuvSpellChecker>(*Form)) {
        Checker.SetName("Spell1");
        SetWords(Checker, Dictionary);
        Edit->Bevel().SetMode(bmCustom);
        Edit->Bevel().SetStyleInner(bvNone);
        Edit->Bevel().SetStyleOuter(bvNone);
        Edit->Caret().SetCanEnable(false);
        Headless.Pump();
    }
    std::vector<int> Extents(const std::string& text) {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Edit->EffectiveFont());
        return scratch.Canvas().PartialExtents(text);
    }
    int Row() {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Edit->EffectiveFont());
        return scratch.Canvas().TextHeight("Gg");
    }
    // The columns of a row of the text rectangle in the underline colour.
    std::vector<int> RedColumns(int y, TColor color = clRed) { return RedColumns(*Edit, y, color); }
    std::vector<int> RedColumns(TNuvEdit& edit, int y, TColor color = clRed) {
        const TBitmap shot = Snapshot(edit);
        std::vector<int> xs;
        const TRect t = edit.TextRect();
        for (int x = t.Left; x < t.Right; ++x)
            if (shot.GetPixel(x, y) == ColorToRGB(color)) xs.push_back(x);
        return xs;
    }
    static std::vector<int> Span(int from, int to) {
        std::vector<int> xs;
        for (int x = from; x < to; ++x)
            xs.push_back(x);
        return xs;
    }
    static std::string Captions(TPopupMenu& m) {
        std::string s;
        for (int i = 0; i < m.Items().Count(); ++i)
            s += m.Items().Items(i)->Caption() + (m.Items().Items(i)->Enabled() ? "+" : "-") + "|";
        return s;
    }

    TNuvSpellChecker& Checker;
};

// The underline runs two pixels above the bottom of the first row, under each misspelt word's
// cells: from the left edge of its first character to the left edge of the one after it.
TEST_F(EditSpellTest, MisspeltWordsAreUnderlinedTwoPixelsAboveTheRowBottom) {
    const std::string text = "helo world wrold";
    Edit->SetText(text);
    Edit->SetSpellChecker(&Checker);
    Headless.Pump();
    const TRect t = Edit->TextRect();
    ASSERT_EQ(t.Left, 1);
    const std::vector<int> e = Extents(text);
    const int y = t.Top + Row() - 2;
    std::vector<int> expected = Span(t.Left, t.Left + e[3]);
    const std::vector<int> second = Span(t.Left + e[10], t.Left + e[15]);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(RedColumns(y), expected);
    EXPECT_TRUE(RedColumns(y - 1).empty());
    EXPECT_TRUE(RedColumns(y + 1).empty());

    // Settings re-check and repaint.
    Edit->Spelling().SetUnderlineColor(clBlue);
    Headless.Pump();
    EXPECT_TRUE(RedColumns(y).empty());
    EXPECT_EQ(RedColumns(y, clBlue), expected);
    Edit->Spelling().SetLiveCheck(false);
    Headless.Pump();
    EXPECT_TRUE(RedColumns(y, clBlue).empty());
    Edit->Spelling().SetLiveCheck(true);
    Edit->Spelling().SetUnderlineColor(clRed);

    // Typing re-checks: "helo" mended, the underline goes.
    Focus();
    Edit->SetCurrentChar(4);
    Type("l");
    EXPECT_EQ(RedColumns(y),
              Span(t.Left + Extents("hello world wrold")[11], t.Left + Extents("hello world wrold")[16]));
    // A password is nobody's to read.
    Edit->SetPasswordChar(U'*');
    Headless.Pump();
    EXPECT_TRUE(RedColumns(y).empty());
    EXPECT_TRUE(Edit->SpellErrors().empty());
}

// The word being typed is not marked while the caret is still in it.
TEST_F(EditSpellTest, WordBeingTypedIsMarkedOnceTheCaretLeavesIt) {
    Edit->SetSpellChecker(&Checker);
    Focus();
    const TRect t = Edit->TextRect();
    const int y = t.Top + Row() - 2;
    Type("helo");
    EXPECT_TRUE(RedColumns(y).empty());
    Type(" wrld");
    const std::vector<int> e = Extents("helo wrld");
    EXPECT_EQ(RedColumns(y), Span(t.Left, t.Left + e[3])) << "the space ended helo; wrld is being typed";
    Key(VK_HOME);
    std::vector<int> both = Span(t.Left, t.Left + e[3]);
    const std::vector<int> second = Span(t.Left + e[4], t.Left + e[8]);
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(RedColumns(y), both) << "the caret left wrld";
    // Back into a marked word: it stays marked.
    Key(VK_RIGHT);
    EXPECT_EQ(RedColumns(y), both);
}

TEST_F(EditSpellTest, MenuOffersSuggestionsAndChoosingOneIsOneUndoableEdit) {
    Edit->SetText("helo world xyzzy");
    Edit->SetSpellChecker(&Checker);
    const std::string base = "&Undo-|-+|&Cut-|&Copy-|&Paste-|&Delete-|-+|Select all+|";
    EXPECT_EQ(Captions(*Edit->BuildDefaultMenu(3)), base + "-+|hello+|help+|");
    EXPECT_EQ(Captions(*Edit->BuildDefaultMenu(5)), base + "-+|hello+|help+|") << "just after the word";
    EXPECT_EQ(Captions(*Edit->BuildDefaultMenu(8)), base) << "a known word";
    EXPECT_EQ(Captions(*Edit->BuildDefaultMenu(14)), base + "-+|No suggestions-|");
    Edit->Spelling().SetMenuSuggestions(false);
    EXPECT_EQ(Captions(*Edit->BuildDefaultMenu(3)), base);
    Edit->Spelling().SetMenuSuggestions(true);

    // A right click over the word: the menu is about the clicked word, wherever the caret is.
    Focus();
    Edit->SetCurrentChar(17);
    const TRect t = Edit->TextRect();
    const std::vector<int> e = Extents("helo world xyzzy");
    std::string shown;
    Headless.Queue([&] {
        TPopupMenu* menu = Edit->DefaultMenu();
        ASSERT_NE(menu, nullptr);
        shown = Captions(*menu);
        const TRect item = menu->ItemScreenRect(9);
        Headless.Click(TPoint{(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2});
    });
    Headless.Click(*Edit, TPoint{t.Left + e[1], t.Top + 3}, mbRight);
    Headless.Pump();
    EXPECT_EQ(shown, base + "-+|hello+|help+|");
    EXPECT_EQ(Edit->Text(), "hello world xyzzy");
    EXPECT_EQ(Edit->UndoCount(), 1);
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "helo world xyzzy");
    Edit->Redo();
    EXPECT_EQ(Edit->Text(), "hello world xyzzy");

    // A suggestion chosen after the text changed under the menu goes only where the word still
    // stands as it was.
    struct TStale {
        const char* Changed;
        const char* Expected;
    };
    const TStale stale[] = {
        {"helo world", "hello world"},
        {"helox world", "helox world"}, // the word grew
        {"ahelo world", "ahelo world"}, // it moved
        {"hel world", "hel world"},
    };
    for (const TStale& c : stale) {
        SCOPED_TRACE(c.Changed);
        Edit->SetText("helo world");
        auto open = Edit->BuildDefaultMenu(2);
        Edit->SetText(c.Changed);
        open->Items().Items(open->Items().Count() - 2)->Click();
        EXPECT_EQ(Edit->Text(), c.Expected);
    }

    // A read-only edit shows the suggestions but takes none.
    Edit->SetText("helo");
    Edit->SetReadOnly(true);
    auto menu = Edit->BuildDefaultMenu(2);
    EXPECT_EQ(Captions(*menu).substr(base.size()), "-+|hello-|help-|");
}

// An edit that keeps its letters in one case is offered, and given, suggestions in that case.
TEST_F(EditSpellTest, SuggestionsFollowCharCase) {
    SetWords(Checker, {"we", "Paris"});
    Edit->SetSpellChecker(&Checker);
    const std::string base = "&Undo-|-+|&Cut-|&Copy-|&Paste-|&Delete-|-+|Select all+|";
    struct TCase {
        TEditCharCase CharCase;
        bool CaseSensitive;
        const char* Text;
        const char* Offered;
    };
    const TCase cases[] = {
        {ecUpperCase, false, "W", "WE"},
        {ecLowerCase, true, "pariss", "paris"},
        {ecNormal, true, "pariss", "Paris"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Edit->SetCharCase(c.CharCase);
        Checker.SetCaseSensitive(c.CaseSensitive);
        Edit->SetText(c.Text);
        auto menu = Edit->BuildDefaultMenu(1);
        ASSERT_EQ(Captions(*menu), base + "-+|" + c.Offered + "+|");
        menu->Items().Items(menu->Items().Count() - 1)->Click();
        EXPECT_EQ(Edit->Text(), c.Offered);
    }
}

TEST_F(EditSpellTest, RemovingTheCheckerFromTheFormClearsTheEditsReference) {
    Edit->SetText("helo");
    Edit->SetSpellChecker(&Checker);
    EXPECT_EQ(Edit->SpellErrors().size(), 1u);
    delete &Checker;
    EXPECT_EQ(Edit->SpellChecker(), nullptr);
    EXPECT_TRUE(Edit->SpellErrors().empty());
    Edit->Invalidate();
    Headless.Pump(); // paints without the checker
    EXPECT_EQ(Captions(*Edit->BuildDefaultMenu(2)),
              "&Undo-|-+|&Cut-|&Copy-|&Paste-|&Delete-|-+|Select all+|");
    // Something that is no checker is refused.
    EXPECT_THROW(Edit->SetSpellChecker(Form.get()), std::invalid_argument);
}

// Edits sharing a checker show its new answers as soon as its list changes.
TEST_F(EditSpellTest, EditsSharingACheckerRepaintWhenItsWordsChange) {
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetBounds(10, 60, 150, 21);
    other.SetParent(Form.get());
    other.Bevel().SetMode(bmCustom);
    other.Bevel().SetStyleInner(bvNone);
    other.Bevel().SetStyleOuter(bvNone);
    for (TNuvEdit* e : {Edit, &other}) {
        e->SetText("helo");
        e->SetSpellChecker(&Checker);
    }
    Headless.Pump();
    const int y = Edit->TextRect().Top + Row() - 2;
    ASSERT_FALSE(RedColumns(*Edit, y).empty());
    ASSERT_FALSE(RedColumns(other, y).empty());
    Checker.Words().Add("helo");
    Headless.Pump();
    EXPECT_TRUE(RedColumns(*Edit, y).empty());
    EXPECT_TRUE(RedColumns(other, y).empty());
    Checker.SetCaseSensitive(true);
    Checker.Words().Delete(Checker.Words().Count() - 1);
    Headless.Pump();
    EXPECT_FALSE(RedColumns(other, y).empty());
    // An edit freed before the checker is not told any more (the sanitizer build checks).
    delete &other;
    Checker.Words().Add("helo");
    Headless.Pump();
    EXPECT_TRUE(RedColumns(*Edit, y).empty());
}

// A link that reports how much text it was asked to read.
class TCountingLink final : public TComponent, public INuvSpellCheckLink {
    NUV_CLASS_INFO(TComponent)
public:
    explicit TCountingLink(TComponent* AOwner) : TComponent(AOwner), Words(nullptr) {
        SetWords(Words, Dictionary);
    }
    std::vector<TNuvSpellRange> CheckText(std::u32string_view Text) override {
        Read += Text.size();
        return Words.CheckText(Text);
    }
    std::vector<std::string> Suggestions(const std::string& Word) override { return Words.Suggestions(Word); }
    unsigned Revision() const override { return Words.Revision(); }
    TNuvSpellChecker Words;
    std::size_t Read = 0;
};

const TClassInfo& TCountingLink::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TCountingLink>("TCountingLink", &TComponent::StaticClassInfo()).Build();
    return info;
}

// Typing into a long text re-reads the words around the change, not the whole text, and ends
// with the ranges a fresh check of the whole text gives.
TEST_F(EditSpellTest, EditingALongTextRechecksOnlyAroundTheChange) {
    auto& link = MakeComponent<TCountingLink>(*Form);
    std::string text;
    while (text.size() < 100000)
        text += "hello wrold the teh don't naive ";
    Edit->SetText(text);
    Edit->SetSpellChecker(&link);
    Focus();
    Edit->SetCurrentChar(50000);
    Headless.Pump();
    ASSERT_FALSE(Edit->SpellErrors().empty());
    link.Read = 0;
    Type("x");
    Key(VK_BACK);
    Key(VK_DELETE);
    Type(" ");
    EXPECT_LT(link.Read, 200u);

    // Random edits, each compared with a fresh check of the same text.
    auto& fresh = MakeComponent<TNuvEdit>(*Form);
    fresh.SetSpellChecker(&Checker);
    std::mt19937 rng(7);
    const char* pieces[] = {" ", "h", "e", "l", "o", "'", "w", "2", "\xCC\x81", "-", "helo ", "wor"};
    Edit->SetText("helo world teh");
    for (int step = 0; step < 300; ++step) {
        const int n = Edit->TextModel().Length();
        const int at = 1 + int(rng() % unsigned(n + 1));
        if (rng() % 3 == 0 && n > 0) {
            Edit->Replace(std::min(at, n), 1 + int(rng() % 3), "");
        } else {
            Edit->Replace(at, int(rng() % 2), pieces[rng() % std::size(pieces)]);
        }
        fresh.SetText(Edit->Text());
        ASSERT_EQ(Edit->SpellErrors(), fresh.SpellErrors()) << "step " << step << ": " << Edit->Text();
    }
}

TEST_F(EditSpellTest, ScriptAttachesTheCheckerByName) {
    TScriptRunner runner(Headless);
    const TScriptResult result = runner.Run("set Edit1 Text helo\n"
                                            "set Edit1 SpellChecker Spell1\n"
                                            "expect Edit1 SpellChecker Spell1\n"
                                            "expect Edit1 Spelling.LiveCheck True\n"
                                            "set Edit1 Spelling.UnderlineColor clBlue\n"
                                            "set Spell1 CaseSensitive True\n"
                                            "expect Spell1 CaseSensitive True\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Edit->SpellChecker(), &Checker);
    EXPECT_EQ(Edit->Spelling().UnderlineColor(), clBlue);
}

} // namespace
