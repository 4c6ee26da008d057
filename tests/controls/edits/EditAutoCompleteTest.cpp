// The auto-completion component with the edit: in-place completion and the popup list driven by
// typed keys and the mouse, the additions on Enter and on leaving the edit, sharing, and the
// component going away (also while its list shows).

#include "controls/edits/EditTestSupport.h"
#include "controls/edits/NuvEditAutoComplete.h"

#include "platform/widgets/ListBox.h"
#include "platform/core/PublishedProperties.h"
#include "platform/script/ScriptRunner.h"
#include "platform/widgets/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Edit1 with a component "Complete1", and Edit2 below it to take the focus. Events are logged.
class AutoCompleteTest : public EditTest {
protected:
    AutoCompleteTest() {
        // Every test starts from this state. Complete1 belongs to the form and is attached to
        // Edit1 only. Tests that share it call SetAutoComplete on Edit2 themselves. The closing
        // Pump lets Edit2 settle on the form before the first keystroke.
        Complete = &MakeComponent<TNuvEditAutoComplete>(*Form);
        Complete->SetName("Complete1");
        // Each choice is logged as edit name plus the chosen entry's index in Strings, not its row
        // in the list. With rows {"banana"} taken from {"apple", "apricot", "banana"}, the log
        // reads "Select Edit2 2".
        Complete->OnSelect = [this](TObject* Sender, TNuvCustomEdit* E, int Index) {
            EXPECT_EQ(Sender, Complete);
            Log.push_back("Select " + E->Name() + " " + std::to_string(Index));
        };
        // Every request to add is logged, whatever the answer. Tests can therefore tell a refused
        // addition apart from one that was never asked for.
        Complete->OnAdd = [this](TObject*, TNuvCustomEdit* E, const std::string& Text, bool& Allow) {
            Log.push_back("Add " + E->Name() + " " + Text);
            // The addition is refused only when the text equals Vetoed, which a test sets before
            // typing.
            Allow = Text != Vetoed;
        };
        Edit->SetAutoComplete(Complete);
        // Edit1's changes are logged with the new text. The order "Change …" before "Select …" in
        // later checks shows that the text is already in place when OnSelect runs.
        Edit->OnChange = [this](TObject*) { Log.push_back("Change " + Edit->Text()); };
        Edit2 = &MakeComponent<TNuvEdit>(*Form);
        Edit2->SetName("Edit2");
        Edit2->SetThemeMode(ttmNone);
        Edit2->SetBounds(10, 100, 150, 21);
        Edit2->SetParent(Form.get());
        Headless.Pump();
    }
    // The form goes first, while the log its handlers write to is still there.
    ~AutoCompleteTest() override { Form.reset(); }

    // Entries replaces the whole list, so nothing added by an earlier case or test carries over.
    void Entries(const std::vector<std::string>& entries) {
        Complete->Strings().Clear();
        for (const std::string& s : entries)
            Complete->Strings().Add(s);
    }
    // Types the steps: characters, with '\b' for Backspace and '\x7f' for Delete.
    void Steps(std::string_view steps) {
        // i advances by a whole character at a time, never by a single byte, so a multi-byte
        // letter is never split across two Type calls.
        for (std::size_t i = 0; i < steps.size();) {
            // Backspace and Delete go through Key as virtual keys rather than as typed characters,
            // so the edit sees them as editing keys.
            if (steps[i] == '\b' || steps[i] == '\x7f') {
                Key(steps[i] == '\b' ? VK_BACK : VK_DELETE);
                ++i;
                continue;
            }
            std::size_t n = 1;
            // UTF-8 continuation bytes have the form 10xxxxxx. A lead byte followed by one such
            // byte is typed as one two-byte character, and Type receives it as one step.
            while (i + n < steps.size() && (static_cast<unsigned char>(steps[i + n]) & 0xC0) == 0x80)
                ++n;
            Type(steps.substr(i, n));
            i += n;
        }
    }
    // EntryList copies the component's Strings in their stored order, so additions show up at the
    // end.
    [[nodiscard]] std::vector<std::string> EntryList() const {
        std::vector<std::string> entries;
        for (int i = 0; i < Complete->Strings().Count(); ++i)
            entries.push_back(Complete->Strings()[i]);
        return entries;
    }
    // Rows is empty whenever the list is closed, even if the list box still holds stale items.
    // This matches the ExpRows convention, where empty means closed.
    [[nodiscard]] std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        if (!Complete->PopupShowing()) return rows;
        const TStrings& items = Complete->PopupList().Items();
        for (int i = 0; i < items.Count(); ++i)
            rows.push_back(items[i]);
        return rows;
    }
    // Take hands back everything logged since the last call and empties the log. Tests call it to
    // drop events caused by setup typing before checking the ones under test.
    std::vector<std::string> Take() { return std::exchange(Log, {}); }
    // Whether the edit claims the key ahead of the form's default and cancel buttons.
    bool CompletionWants(int key) const { return Edit->Perform(CM_WANTSPECIALKEY, WPARAM(key)) != 0; }
    // This is the screen rectangle that the tests compare the list's placement against. Its
    // top-left is the control's client origin and its size is the control's Width and Height.
    TRect EditScreenRect(const TControl& c) const {
        const TPoint p = c.ClientToScreen({0, 0});
        return TRect::FromSize(p.X, p.Y, c.Width(), c.Height());
    }

    // Complete is set to nullptr whenever a test deletes the component, so the handlers and later
    // checks can see that it is gone.
    TNuvEditAutoComplete* Complete = nullptr;
    TNuvEdit* Edit2 = nullptr;
    std::vector<std::string> Log;
    // Vetoed is compared against by OnAdd. Only the additions test assigns it.
    std::string Vetoed;
};

// TTypingCase describes one typing scenario: the component settings, the entries and keystrokes,
// and the resulting text, selection, list rows and highlight.
struct TTypingCase {
    const char* Name;
    TNuvAutoCompleteMode Mode;
    bool CaseSensitive;
    bool IsExact;
    std::vector<std::string> Entries;
    const char* Steps;
    const char* ExpText;
    // Positions count from 1. After typing "ap", SelStart is 3, and an offer's completed tail
    // starts there.
    int ExpSelStart;
    int ExpSelLength;
    std::vector<std::string> ExpRows; // empty: the list is closed
    // ExpHighlight is -1 when no row is highlighted, either because the list is closed or because
    // IsExact allows no proposal.
    int ExpHighlight;
};

} // namespace

// In the "first match" case, entries {"apricot", "apple"} with typed "ap" give "apricot". The
// first matching entry in list order wins, and its five letters "ricot" are selected from position
// 3, so typing on replaces them.
TEST_F(AutoCompleteTest, TypingCompletesInPlaceOrListsTheMatches) {
    const std::vector<std::string> fruit{"apple", "apricot", "banana"};
    // clang-format off
    const std::vector<TTypingCase> cases = {
        // In place: the rest of the proposed entry, selected.
        {"first match", amText, true, false, {"apricot", "apple"}, "ap", "apricot", 3, 5, {}, -1},
        {"case sensitive", amText, true, false, {"Apple"}, "ap", "ap", 3, 0, {}, -1},
        {"case ignored keeps what was typed", amText, false, false, {"Apple"}, "ap", "apple", 3, 3, {}, -1},
        {"letters beyond ASCII fold", amText, false, false, {"\xC3\x84pfel"}, "\xC3\xA4p", "\xC3\xA4pfel", 3, 3, {}, -1},
        {"Greek with tonos folds", amText, false, false, {"\xCE\x86\xCE\xBB\xCF\x86\xCE\xB1"}, "\xCE\xAC\xCE\xBB",
         "\xCE\xAC\xCE\xBB\xCF\x86\xCE\xB1", 3, 2, {}, -1},
        {"final sigma folds", amPopup, false, false, {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 1"}, "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
         "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", 5, 0, {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 1"}, 0},
        {"Cyrillic folds", amText, false, false, {"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0"}, "\xD1\x91",
         "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0", 2, 3, {}, -1},
        {"typing over the offer", amText, true, false, {"hello", "help"}, "help", "help", 5, 0, {}, -1},
        {"an equal entry offers nothing", amText, true, false, {"helper", "help"}, "help", "help", 5, 0, {}, -1},
        {"exact: two matches offer nothing", amText, true, true, {"band", "banana"}, "ba", "ba", 3, 0, {}, -1},
        {"exact: one match", amText, true, true, {"band", "banana"}, "bana", "banana", 5, 2, {}, -1},
        {"backspace takes the offer, no new one", amText, true, false, {"hello"}, "hel\b", "he", 3, 0, {}, -1},
        {"delete takes the offer, no new one", amText, true, false, {"hello"}, "hel\x7f", "hel", 4, 0, {}, -1},
        {"a mark joining the typed letter", amText, true, false, {"e\xCC\x81t\xC3\xA9"}, "e", "e", 2, 0, {}, -1},
        // The list: the matches in list order, the proposal highlighted.
        {"list", amPopup, true, false, fruit, "ap", "ap", 3, 0, {"apple", "apricot"}, 0},
        {"list, case ignored", amPopup, false, false, {"Apple", "apricot"}, "AP", "AP", 3, 0, {"Apple", "apricot"}, 0},
        {"list, case sensitive", amPopup, true, false, {"Apple", "apricot"}, "Ap", "Ap", 3, 0, {"Apple"}, 0},
        {"list, equal entry highlighted", amPopup, true, false, {"helper", "help"}, "help", "help", 5, 0,
         {"helper", "help"}, 1},
        {"list, exact: nothing highlighted", amPopup, true, true, fruit, "ap", "ap", 3, 0, {"apple", "apricot"}, -1},
        {"list, exact: the one match", amPopup, true, true, fruit, "apr", "apr", 4, 0, {"apricot"}, 0},
        {"list follows backspace", amPopup, true, false, fruit, "apr\b", "ap", 3, 0, {"apple", "apricot"}, 0},
        {"list closes when nothing matches", amPopup, true, false, fruit, "apx", "apx", 4, 0, {}, -1},
        {"list closes on an empty text", amPopup, true, false, fruit, "a\b", "", 1, 0, {}, -1},
    };
    // clang-format on
    Focus();
    // Each case resets the list, text, mode and settings first, so one case's open list or
    // completion cannot leak into the next.
    for (const TTypingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The list is closed before the text is cleared, so clearing it cannot act on a list left
        // over from the previous case.
        Complete->ClosePopup();
        Edit->SetText("");
        Complete->SetMode(c.Mode);
        Complete->SetCaseSensitive(c.CaseSensitive);
        Complete->SetIsExact(c.IsExact);
        Entries(c.Entries);
        Steps(c.Steps);
        EXPECT_EQ(Edit->Text(), c.ExpText);
        EXPECT_EQ(Edit->SelStart(), c.ExpSelStart);
        EXPECT_EQ(Edit->SelLength(), c.ExpSelLength);
        EXPECT_EQ(Rows(), c.ExpRows);
        EXPECT_EQ(Complete->PopupHighlight(), c.ExpHighlight);
        // Whenever a list shows, it must belong to Edit1, the edit being typed into.
        if (!c.ExpRows.empty()) {
            EXPECT_EQ(Complete->PopupEdit(), Edit);
        }
    }
    // Typing alone never chooses an entry. Only Enter or a click does, so no "Select" may appear
    // across all cases.
    EXPECT_TRUE(
        std::none_of(Log.begin(), Log.end(), [](const std::string& s) { return s.rfind("Select", 0) == 0; }));
}

// With "ap" typed over {"apple", "apricot", "banana", "apex"}, the rows are apple, apricot, apex,
// and row 0 is highlighted. A default button is placed on the form to prove that Enter on the list
// never clicks it.
TEST_F(AutoCompleteTest, KeysMoveTheHighlightAndEnterChoosesWithoutTheDefaultButton) {
    Complete->SetMode(amPopup);
    // Additions are switched off so that Enter only chooses and logs no "Add".
    Complete->SetAddUnknownOn({});
    Entries({"apple", "apricot", "banana", "apex"});
    auto& ok = MakeComponent<TButton>(*Form);
    ok.SetParent(Form.get());
    ok.SetBounds(200, 10, 75, 25);
    ok.SetDefault(true);
    int clicks = 0;
    ok.OnClick = [&](TObject*) { ++clicks; };
    Focus();
    Type("ap");
    // The Change events from typing "ap" are discarded.
    Take();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"apple", "apricot", "apex"}));
    // The open list follows changes of the entries.
    Complete->Strings().Add("apse");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"apple", "apricot", "apex", "apse"}));
    // This removes "apse" again. It is index 4, the fifth entry in Strings.
    Complete->Strings().Delete(4);
    // ... keeping the entry the user moved to highlighted.
    Key(VK_DOWN);
    // After Down the highlight is on apricot, row 1. Inserting "apart" at the front pushes apricot
    // to row 2, and the highlight follows the entry rather than the row number.
    Complete->Strings().Insert(0, "apart");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"apart", "apple", "apricot", "apex"}));
    EXPECT_EQ(Complete->PopupHighlight(), 2);
    Complete->Strings().Delete(0);
    // After "apart" is deleted, the highlight is back on row 1. Up returns it to row 0 so that the
    // move table starts from the top.
    Key(VK_UP);
    // Each pair is a key and the highlight expected after it. Down stops at the last row (2) and
    // Up stops at row 0. Page Down and Page Up jump to the last and first rows, because all three
    // rows fit on one page.
    const std::vector<std::pair<int, int>> moves = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 2}, {VK_UP, 1},
                                                    {VK_UP, 0},   {VK_UP, 0},   {VK_NEXT, 2}, {VK_PRIOR, 0}};
    for (const auto& [key, highlight] : moves) {
        Key(key);
        EXPECT_EQ(Complete->PopupHighlight(), highlight);
        EXPECT_EQ(Edit->CurrentChar(), 3) << "the arrows move the highlight, not the caret";
    }
    // Down highlights apricot, row 1. Enter then puts it in the edit, closes the list and puts the
    // caret after its seventh letter, which is position 8.
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Complete->PopupShowing());
    EXPECT_EQ(Edit->Text(), "apricot");
    EXPECT_EQ(Edit->CurrentChar(), 8);
    EXPECT_EQ(Edit->SelLength(), 0);
    // OnChange fires before OnSelect, and Select reports index 1 for apricot.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Change apricot", "Select Edit1 1"}));
    // Undo of a choice returns to the typed "ap" with no selection. Redo brings the choice back.
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "ap");
    EXPECT_EQ(Edit->CurrentChar(), 3);
    EXPECT_EQ(Edit->SelLength(), 0);
    EXPECT_FALSE(Complete->PopupShowing()) << "undo opens no list";
    Edit->Redo();
    EXPECT_EQ(Edit->Text(), "apricot");
    // After Undo, typing "p" extends "ap" to "app". The earlier choice is not restored.
    Edit->Undo();
    Type("p");
    EXPECT_EQ(Edit->Text(), "app") << "typing on after undo keeps what was typed";
    // Escape closes the list that typing "p" opened, before the second part of the test.
    Key(VK_ESCAPE);

    // Nothing highlighted: Enter closes the list, keeps the text and adds it when asked to; the
    // next Enter is the default button's.
    Complete->SetIsExact(true);
    // With IsExact and two matches, nothing is highlighted. Enter then has no entry to choose, and
    // only this setting decides whether "ap" is offered for adding.
    Complete->SetAddUnknownOn({aaControlReturn});
    Edit->SetText("");
    Type("ap");
    ASSERT_TRUE(Complete->PopupShowing());
    EXPECT_EQ(Complete->PopupHighlight(), -1);
    Take();
    Key(VK_RETURN);
    EXPECT_FALSE(Complete->PopupShowing());
    EXPECT_EQ(Edit->Text(), "ap");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Take(), std::vector<std::string>{"Add Edit1 ap"});
    // The list is already closed, so the edit no longer claims Enter and the default button
    // receives it.
    Key(VK_RETURN);
    EXPECT_EQ(clicks, 1);
}

// The first Escape only closes the list and leaves the typed text. The cancel button sees only the
// second Escape.
TEST_F(AutoCompleteTest, EscapeClosesTheListBeforeTheCancelButtonSeesIt) {
    Complete->SetMode(amPopup);
    Entries({"apple", "apricot"});
    auto& cancel = MakeComponent<TButton>(*Form);
    cancel.SetParent(Form.get());
    cancel.SetBounds(200, 10, 75, 25);
    cancel.SetCancel(true);
    int clicks = 0;
    cancel.OnClick = [&](TObject*) { ++clicks; };
    Focus();
    Type("ap");
    // Down moves the highlight, but Escape must still choose nothing; the none_of check below
    // proves this.
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Complete->PopupShowing());
    EXPECT_EQ(Edit->Text(), "ap");
    EXPECT_EQ(clicks, 0);
    Key(VK_ESCAPE);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(
        std::none_of(Log.begin(), Log.end(), [](const std::string& s) { return s.rfind("Select", 0) == 0; }));
}

// Hovering moves the highlight without touching the text. A click on a row chooses it like Enter,
// and the focus stays in the edit.
TEST_F(AutoCompleteTest, TheMouseHighlightsAndAClickChooses) {
    Complete->SetMode(amPopup);
    Entries({"apple", "apricot", "banana"});
    Focus();
    Type("ap");
    Take();
    TCustomListBox& list = Complete->PopupList();
    // The pointer positions are taken from the second row's rectangle, a few pixels inside its
    // top-left corner.
    const TRect second = list.ItemRect(1);
    Headless.MouseMove(list, TPoint{second.Left + 5, second.Top + 2});
    EXPECT_EQ(Complete->PopupHighlight(), 1);
    EXPECT_EQ(Edit->Text(), "ap");
    Headless.Click(list, TPoint{second.Left + 5, second.Top + 2});
    EXPECT_FALSE(Complete->PopupShowing());
    EXPECT_TRUE(Edit->Focused()) << "the list never takes the focus";
    EXPECT_EQ(Edit->Text(), "apricot");
    EXPECT_EQ(Edit->CurrentChar(), 8);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Change apricot", "Select Edit1 1"}));
}

// Both edits share one component, but its list belongs to one edit at a time. Focus moving to
// Edit2 closes Edit1's list, and typing in Edit2 opens it again under Edit2.
TEST_F(AutoCompleteTest, LeavingTheEditClosesTheListAndTheOtherEditOpensItsOwn) {
    Complete->SetMode(amPopup);
    // Additions are off, so leaving Edit1 with "ap" adds nothing and logs no "Add".
    Complete->SetAddUnknownOn({});
    Entries({"apple", "apricot", "banana"});
    Edit2->SetAutoComplete(Complete);
    Focus();
    Type("ap");
    ASSERT_TRUE(Complete->PopupShowing());
    Edit2->SetFocus();
    Headless.Pump();
    EXPECT_FALSE(Complete->PopupShowing());
    Type("b");
    EXPECT_EQ(Complete->PopupEdit(), Edit2);
    EXPECT_EQ(Rows(), std::vector<std::string>{"banana"});
    // The list is placed directly below the edit that owns it: its top is Edit2's bottom on the
    // screen.
    EXPECT_EQ(Complete->PopupWindow().BoundsRect().Top, EditScreenRect(*Edit2).Bottom);
    Take();
    Key(VK_RETURN);
    EXPECT_EQ(Edit2->Text(), "banana");
    EXPECT_EQ(Edit->Text(), "ap");
    // banana is row 0 of the list, but OnSelect reports its Strings index, 2. Edit1 keeps its own
    // text.
    EXPECT_EQ(Take(), std::vector<std::string>{"Select Edit2 2"});
}

// Each case types into Edit1 and then presses Enter or Tab. The case's AddUnknownOn set decides
// which of the two adds. Texts that are already known, empty or refused stay out.
TEST_F(AutoCompleteTest, UnknownTextsAreAddedOnLeavingOrOnEnterUnlessRefused) {
    struct TAddCase {
        const char* Name;
        TNuvAutoAddSet On;
        bool CaseSensitive;
        const char* Typed;
        int Key; // VK_RETURN, or VK_TAB to leave the edit
        bool Added;
    };
    const std::vector<TAddCase> cases = {
        {"leaving", {aaControlExit}, true, "kiwi", VK_TAB, true},
        {"leaving, not on", {aaControlReturn}, true, "kiwi", VK_TAB, false},
        {"enter", {aaControlReturn}, true, "kiwi", VK_RETURN, true},
        {"enter, not on", {aaControlExit}, true, "kiwi", VK_RETURN, false},
        {"refused", {aaControlExit, aaControlReturn}, true, "veto", VK_RETURN, false},
        {"known", {aaControlExit}, true, "plum", VK_TAB, false},
        {"known but for letter case", {aaControlExit}, true, "Plum", VK_TAB, true},
        {"known, case ignored", {aaControlExit}, false, "PLUM", VK_TAB, false},
        {"empty", {aaControlExit, aaControlReturn}, true, "", VK_RETURN, false},
    };
    // With Vetoed set to "veto", OnAdd is asked for "veto" and refuses it, so the case still logs
    // an "Add".
    Vetoed = "veto";
    for (const TAddCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from {"plum"} alone, so an earlier case's addition never makes a text
        // look known.
        Entries({"plum"});
        Complete->SetAddUnknownOn(c.On);
        Complete->SetCaseSensitive(c.CaseSensitive);
        Edit->SetText("");
        Focus();
        Type(c.Typed);
        Take();
        Key(c.Key);
        std::vector<std::string> expected{"plum"};
        if (c.Added) expected.push_back(c.Typed);
        EXPECT_EQ(EntryList(), expected);
        // OnAdd is consulted for "veto" (refused) and for every text that ends up added. It is
        // never consulted for known or empty texts, nor when the key is outside the AddUnknownOn
        // set.
        const bool asked = std::string(c.Typed) == "veto" || c.Added;
        EXPECT_EQ(Take(), asked ? std::vector<std::string>{"Add Edit1 " + std::string(c.Typed)}
                                : std::vector<std::string>{});
    }
}

// "kiwi", added when Edit1 is left, becomes available to Edit2 at once. Edit2 completes "k" to
// "kiwi" with "iwi" selected, from position 2.
TEST_F(AutoCompleteTest, TwoEditsShareTheEntriesOneOfThemAdded) {
    Entries({"plum"});
    Complete->SetAddUnknownOn({aaControlExit});
    Edit2->SetAutoComplete(Complete);
    Focus();
    Type("kiwi");
    Edit2->SetFocus();
    Headless.Pump();
    Type("k");
    EXPECT_EQ(Edit2->Text(), "kiwi");
    EXPECT_EQ(Edit2->SelText(), "iwi");
    EXPECT_EQ(Edit->Text(), "kiwi");

    // Switched off it neither completes nor adds, for either edit.
    Complete->SetEnabled(false);
    Edit2->SetText("");
    Type("k");
    EXPECT_EQ(Edit2->Text(), "k");
    Type("ale");
    Edit->SetFocus();
    Headless.Pump();
    EXPECT_EQ(EntryList(), (std::vector<std::string>{"plum", "kiwi"}));
}

// Deleting the component while its list shows clears both edits' references and removes it from
// the form's components. Its popup window is hidden as well.
TEST_F(AutoCompleteTest, FreeingTheComponentClearsTheEditsEvenWhileItsListShows) {
    Complete->SetMode(amPopup);
    Entries({"apple", "apricot"});
    Edit2->SetAutoComplete(Complete);
    Focus();
    Type("ap");
    ASSERT_TRUE(Complete->PopupShowing());
    // The handle is taken before the delete, so the popup window can still be checked through the
    // headless system afterwards.
    const HWND popup = Complete->PopupWindow().Handle();
    delete std::exchange(Complete, nullptr);
    EXPECT_EQ(Edit->AutoComplete(), nullptr);
    EXPECT_EQ(Edit2->AutoComplete(), nullptr);
    EXPECT_EQ(Form->FindComponent("Complete1"), nullptr);
    EXPECT_FALSE(Headless.NativeVisible(popup));
    // The edit goes on without it: keys, leaving.
    Type("r");
    Key(VK_DOWN);
    Key(VK_RETURN);
    Edit2->SetFocus();
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), "apr");
}

TEST_F(AutoCompleteTest, FreeingTheEditOrTheComponentFromTheirEventsIsSafe) {
    Complete->SetMode(amPopup);
    Entries({"apple", "apricot"});
    Focus();
    Type("ap");
    // The edit with the open list goes away: the list closes with it.
    delete std::exchange(Edit, nullptr);
    EXPECT_FALSE(Complete->PopupShowing());
    EXPECT_EQ(Complete->PopupEdit(), nullptr);

    // The component freed by the handler of its own choice.
    Edit2->SetAutoComplete(Complete);
    Edit2->SetFocus();
    Headless.Pump();
    // OnSelect deletes the component while it is still handling the click. The click must still
    // complete the text, and Edit2 must lose its reference.
    Complete->OnSelect = [this](TObject*, TNuvCustomEdit*, int) { delete std::exchange(Complete, nullptr); };
    Type("ap");
    TCustomListBox& list = Complete->PopupList();
    // The click is five pixels in from the left, inside the first row, which is "apple".
    Headless.Click(list, TPoint{5, list.ItemRect(0).Top + 2});
    EXPECT_EQ(Complete, nullptr);
    EXPECT_EQ(Edit2->Text(), "apple");
    EXPECT_EQ(Edit2->AutoComplete(), nullptr);

    // The component freed by the edit's OnExit while its list shows, with an addition to come.
    Complete = &MakeComponent<TNuvEditAutoComplete>(*Form);
    Complete->SetMode(amPopup);
    Complete->Strings().SetText("apple\napricot");
    Edit2->SetAutoComplete(Complete);
    Edit2->SetText("");
    Type("ap");
    ASSERT_TRUE(Complete->PopupShowing());
    // Moving the focus away closes the list and fires OnExit, which deletes the component while
    // the exit handling is still under way.
    Edit2->OnExit = [this](TObject*) { delete std::exchange(Complete, nullptr); };
    // The new edit only serves as a target to move the focus to, so that Edit2's OnExit fires.
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetParent(Form.get());
    other.SetFocus();
    Headless.Pump();
    EXPECT_EQ(Complete, nullptr);
    EXPECT_EQ(Edit2->AutoComplete(), nullptr);
}

// Published properties can be set and checked by the component's name. An unknown name leaves the
// property unchanged, an empty value clears it, and a name qualified by its form reaches
// components on other forms.
TEST_F(AutoCompleteTest, ScriptsSetTheComponentAndItsPropertiesByName) {
    TScriptRunner runner(Headless);
    // The reference is cleared first, so the first script line must set it by name.
    Edit->SetAutoComplete(nullptr);
    TScriptResult result = runner.Run("set Edit1 AutoComplete Complete1\n"
                                      "expect Edit1 AutoComplete Complete1\n"
                                      "set Complete1 Strings apple\\napricot\\nbanana\n"
                                      "set Complete1 Mode amPopup\n"
                                      "set Complete1 AddUnknownOn [aaControlReturn]\n"
                                      "expect Complete1 CaseSensitive True\n"
                                      "expect Complete1 Enabled True\n"
                                      "expect Complete1 IsExact False\n"
                                      "click Edit1\n"
                                      "type ap\n"
                                      "key Down\n"
                                      "key Enter\n"
                                      "expect Edit1 Text apricot\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Edit->AutoComplete(), Complete);
    EXPECT_EQ(Complete->AddUnknownOn(), TNuvAutoAddSet{aaControlReturn});

    // The failed set must leave the earlier reference in place.
    result = runner.Run("set Edit1 AutoComplete Nothing\n");
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(Edit->AutoComplete(), Complete);
    // A set with no value clears the reference.
    result = runner.Run("set Edit1 AutoComplete\n");
    EXPECT_EQ(Edit->AutoComplete(), nullptr) << result.Message;

    // One on another form, named with it; what the property reads sets it again.
    auto other = MakeForm({500, 300, 200, 100}, clWhite, "Other");
    // Shared is owned by the form named "Other", not by Edit1's form.
    auto& shared = MakeComponent<TNuvEditAutoComplete>(*other);
    shared.SetName("Shared");
    result = runner.Run("set Edit1 AutoComplete Other.Shared\n"
                        "expect Edit1 AutoComplete Other.Shared\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Edit->AutoComplete(), &shared);
    // The name resolves to an edit, not a completion component, so the set fails and the reference
    // is kept.
    result = runner.Run("set Edit1 AutoComplete Other.Edit2\n");
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(Edit->AutoComplete(), &shared);
    // Freeing the other form frees Shared, and Edit1's reference to it is cleared.
    other.reset();
    EXPECT_EQ(Edit->AutoComplete(), nullptr);
}

// The list in pixels: its frame, the highlighted row and a plain row, below the edit, and above
// it when the screen has no room below.
TEST_F(AutoCompleteTest, TheListShowsBelowTheEditOrAboveAtTheBottomOfTheScreen) {
    Complete->SetMode(amPopup);
    Entries({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10"});
    Edit->Font().SetSize(14);
    TBitmap scratch(1, 1);
    scratch.Canvas().Font().Assign(Edit->EffectiveFont());
    // A one-pixel bitmap in the edit's effective font measures the row height that the list box
    // must use.
    const int row = scratch.Canvas().TextHeight("Wg");
    Focus();
    Type("a");
    ASSERT_TRUE(Complete->PopupShowing());
    EXPECT_EQ(Complete->PopupList().ItemHeight(), row) << "rows in the edit's font";
    // Ten entries match "a", but the list shows eight rows. One frame pixel at the top and one at
    // the bottom add 2. With rows of 17 pixels, for example, the height is 138.
    const int height = 8 * row + 2;
    const TRect edit = EditScreenRect(*Edit);
    // The list's width is 150, Edit1's width here; TheOpenListMovesWithItsEdit shows the width
    // following the edit.
    EXPECT_EQ(Complete->PopupWindow().BoundsRect(), TRect::FromSize(edit.Left, edit.Bottom, 150, height));
    const TBitmap below = Headless.Frame(Complete->PopupWindow().Handle());
    EXPECT_EQ(below.GetPixel(0, 0), ColorToRGB(clWindowFrame));
    EXPECT_EQ(below.GetPixel(0, height - 1), ColorToRGB(clWindowFrame));
    // The first row starts below the one-pixel top frame, so its middle is at 1 + row / 2. The
    // second row's middle is one row further down.
    EXPECT_EQ(below.GetPixel(100, 1 + row / 2), ColorToRGB(clHighlight));
    EXPECT_EQ(below.GetPixel(100, 1 + row + row / 2), ColorToRGB(clWindow));
    Complete->ClosePopup();

    // The form at the bottom of the 1024-pixel screen: no room for eight rows below the edit.
    Form->SetBounds(0, 1024 - 40, 400, 40);
    Headless.Pump();
    Edit->SetText("");
    Type("a");
    const TRect low = EditScreenRect(*Edit);
    ASSERT_LT(1024 - low.Bottom, height);
    // When flipped upward, the list's bottom edge meets the edit's top.
    EXPECT_EQ(Complete->PopupWindow().BoundsRect(), TRect::FromSize(low.Left, low.Top - height, 150, height));
    const TBitmap above = Headless.Frame(Complete->PopupWindow().Handle());
    EXPECT_EQ(above.GetPixel(0, height - 1), ColorToRGB(clWindowFrame));
    EXPECT_EQ(above.GetPixel(100, 1 + row / 2), ColorToRGB(clHighlight));
}

// A password must not be offered other entries nor end up in a list other edits show.
TEST_F(AutoCompleteTest, APasswordEditNeitherCompletesNorListsNorAddsItsText) {
    // Both modes are tried, and each pass types, presses Enter, types again and leaves the edit.
    // This covers every path that could offer, list or add the text.
    Entries({"secret", "sesame"});
    Edit->SetPasswordChar(U'*');
    Focus();
    for (const TNuvAutoCompleteMode mode : {amText, amPopup}) {
        SCOPED_TRACE(int(mode));
        Complete->SetMode(mode);
        Edit->SetText("");
        Type("se");
        EXPECT_EQ(Edit->Text(), "se");
        EXPECT_FALSE(Complete->PopupShowing());
        // The list stays closed, so Enter goes to the edit and then to the form, not to a choice.
        Key(VK_RETURN);
        Type("x");
        Edit2->SetFocus();
        Headless.Pump();
        Focus();
    }
    EXPECT_EQ(EntryList(), (std::vector<std::string>{"secret", "sesame"}));
    EXPECT_TRUE(
        std::none_of(Log.begin(), Log.end(), [](const std::string& s) { return s.rfind("Add", 0) == 0; }));
}

// The list belongs to an edit that can take a choice: whatever takes that away closes it, and the
// keys are the edit's again.
TEST_F(AutoCompleteTest, TheListClosesWhenItsEditCanNoLongerTakeAChoice) {
    Complete->SetMode(amPopup);
    Complete->SetAddUnknownOn({});
    Entries({"apple", "apricot"});
    // The other form serves two cases: one activates it, and one moves Edit1 onto it.
    auto other = MakeForm({500, 300, 200, 100}, clWhite, "Other");
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        std::function<void()> Undo;
    };
    const std::vector<TCase> cases = {
        {"read-only", [&] { Edit->SetReadOnly(true); }, [&] { Edit->SetReadOnly(false); }},
        {"password", [&] { Edit->SetPasswordChar(U'*'); }, [&] { Edit->SetPasswordChar(0); }},
        {"disabled", [&] { Edit->SetEnabled(false); }, [&] { Edit->SetEnabled(true); }},
        {"hidden", [&] { Edit->SetVisible(false); }, [&] { Edit->SetVisible(true); }},
        {"form hidden", [&] { Form->Hide(); }, [&] { Form->Show(); }},
        {"another window active", [&] { WindowSystem().SetActiveWindow(other->Handle()); }, [] {}},
        {"no parent", [&] { Edit->SetParent(nullptr); }, [&] { Edit->SetParent(Form.get()); }},
        {"moved to another form", [&] { Edit->SetParent(other.get()); },
         [&] { Edit->SetParent(Form.get()); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case begins with the form active and pumped, so the focus and the list can open as
        // they do for the first case.
        WindowSystem().SetActiveWindow(Form->Handle());
        Headless.Pump();
        Focus();
        Edit->SetText("");
        Type("ap");
        ASSERT_TRUE(Complete->PopupShowing());
        c.Act();
        Headless.Pump();
        EXPECT_FALSE(Complete->PopupShowing());
        EXPECT_EQ(Complete->PopupEdit(), nullptr);
        // Once the list has closed, the edit must no longer claim Enter ahead of a default button.
        EXPECT_FALSE(CompletionWants(VK_RETURN));
        c.Undo();
        Headless.Pump();
        EXPECT_EQ(Edit->Text(), "ap");
    }
}

// Text put in from code: an open list follows it as it follows typing, and Enter never puts back
// an entry of the old text.
TEST_F(AutoCompleteTest, TheOpenListFollowsTextSetFromCode) {
    // Additions are off, so Enter on "cherry" adds nothing and only tests that no old entry is put
    // back.
    Complete->SetMode(amPopup);
    Complete->SetAddUnknownOn({});
    Entries({"apple", "apricot", "banana"});
    Focus();
    Type("ap");
    ASSERT_TRUE(Complete->PopupShowing());
    // Setting "ban" from code filters the open list just as typing would.
    Edit->SetText("ban");
    EXPECT_EQ(Rows(), std::vector<std::string>{"banana"});
    // Nothing matches "cherry", so the list closes. The Down and Enter that follow find no list
    // and keep "cherry".
    Edit->SetText("cherry");
    EXPECT_FALSE(Complete->PopupShowing());
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Edit->Text(), "cherry");
    // Typing "x" gives "cherryx", which reopens nothing. Clearing the text then still leaves the
    // list closed.
    Type("x");
    Edit->SetText("");
    EXPECT_FALSE(Complete->PopupShowing());
}

// An entry longer than MaxLength is never offered. With a limit of 5, "apricot" (seven letters) is
// dropped from the list, and typing "apr" in place gets no completion.
TEST_F(AutoCompleteTest, AnEntryLongerThanMaxLengthIsNotOfferedAndTheTextStays) {
    Entries({"apple", "apricot"});
    Edit->SetMaxLength(5);
    Focus();
    Complete->SetMode(amPopup);
    Type("ap");
    EXPECT_EQ(Rows(), std::vector<std::string>{"apple"});
    Key(VK_ESCAPE);
    Complete->SetMode(amText);
    Edit->SetText("");
    Type("apr");
    EXPECT_EQ(Edit->Text(), "apr");
    // An entry that grows too long while the list shows.
    Complete->SetMode(amPopup);
    Edit->SetText("");
    Type("ap");
    // The highlighted entry grows past five letters while the list shows. Enter must not put it
    // in, and "ap" stays.
    Complete->Strings().Put(0, "applesauce");
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Edit->Text(), "ap");
}

// A read-only edit adds nothing, even with text the entries lack, whether Enter is pressed or the
// edit is left.
TEST_F(AutoCompleteTest, AReadOnlyEditAddsNothing) {
    Entries({"plum"});
    Edit->SetText("kiwi");
    Edit->SetReadOnly(true);
    Focus();
    Key(VK_RETURN);
    Edit2->SetFocus();
    Headless.Pump();
    EXPECT_EQ(EntryList(), std::vector<std::string>{"plum"});
}

// OnAdd adds the text itself and leaves Allow alone. The component must not then add a second copy
// of "kiwi".
TEST_F(AutoCompleteTest, AnOnAddThatAddsTheTextItselfLeavesOneCopy) {
    Entries({"plum"});
    Complete->OnAdd = [this](TObject*, TNuvCustomEdit*, const std::string& Text, bool&) {
        Complete->Strings().Add(Text);
    };
    Focus();
    Type("kiwi");
    Key(VK_RETURN);
    EXPECT_EQ(EntryList(), (std::vector<std::string>{"plum", "kiwi"}));
}

// The completion is its own undo step. Undo leaves "he" with the caret at 3, and Redo restores
// "hello" with "llo" selected from 3.
TEST_F(AutoCompleteTest, UndoAndRedoOfAnInPlaceCompletionRestoreTextAndSelection) {
    Entries({"hello"});
    Focus();
    Type("he");
    ASSERT_EQ(Edit->Text(), "hello");
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "he");
    EXPECT_EQ(Edit->CurrentChar(), 3);
    EXPECT_EQ(Edit->SelLength(), 0);
    Edit->Redo();
    EXPECT_EQ(Edit->Text(), "hello");
    EXPECT_EQ(Edit->SelStart(), 3);
    EXPECT_EQ(Edit->SelLength(), 3);
    // Typing after Redo replaces the selected "llo", so "i" gives "hei".
    Type("i");
    EXPECT_EQ(Edit->Text(), "hei");
}

// Handlers that free the edit while it is still busy with the key or the focus change.
TEST_F(AutoCompleteTest, FreeingTheEditFromOnAddOnChangeOrOnSelectIsSafe) {
    // OnAdd deletes Edit1 in the middle of the Enter that asked for the addition. "kiwi" must
    // still be added after the edit is gone.
    Entries({"plum"});
    Complete->OnAdd = [this](TObject*, TNuvCustomEdit* E, const std::string&, bool&) {
        if (E == Edit) delete std::exchange(Edit, nullptr);
    };
    Focus();
    Type("kiwi");
    Key(VK_RETURN);
    EXPECT_EQ(Edit, nullptr);
    EXPECT_EQ(EntryList(), (std::vector<std::string>{"plum", "kiwi"}));
    // A fresh Edit1 is made. OnAdd is still installed, so leaving it after "fig" deletes it during
    // the focus change, and "fig" must still be added.
    Edit = &MakeComponent<TNuvEdit>(*Form);
    Edit->SetParent(Form.get());
    Edit->SetAutoComplete(Complete);
    Focus();
    Type("fig");
    Edit2->SetFocus();
    Headless.Pump();
    EXPECT_EQ(Edit, nullptr);
    EXPECT_EQ(EntryList(), (std::vector<std::string>{"plum", "kiwi", "fig"}));

    // Chosen with Enter, the edit freed by OnChange, then by OnSelect.
    Complete->SetMode(amPopup);
    // The list is open on "pl" with plum highlighted. Enter chooses it, and the edit is freed
    // either from OnChange, before OnSelect runs, or from OnSelect.
    for (const bool onSelect : {false, true}) {
        SCOPED_TRACE(onSelect ? "OnSelect" : "OnChange");
        Edit = &MakeComponent<TNuvEdit>(*Form);
        Edit->SetParent(Form.get());
        Edit->SetAutoComplete(Complete);
        Focus();
        Type("pl");
        ASSERT_TRUE(Complete->PopupShowing());
        // free nulls the fixture's pointer, so the checks and other handlers see that the edit is
        // gone.
        const auto free = [this] { delete std::exchange(Edit, nullptr); };
        Edit->OnChange = [free, onSelect](TObject*) {
            if (!onSelect) free();
        };
        Complete->OnSelect = [free, onSelect](TObject*, TNuvCustomEdit*, int) {
            if (onSelect) free();
        };
        Key(VK_RETURN);
        EXPECT_EQ(Edit, nullptr);
        EXPECT_FALSE(Complete->PopupShowing());
    }
}

// An edit that keeps its text in one letter case keeps it so with what completion puts in.
TEST_F(AutoCompleteTest, CompletionFollowsTheEditsLetterCase) {
    // Case is ignored for matching, but the edit's upper or lower case setting is applied to what
    // completion inserts. Upper case turns "hel" with "hello" into "HELLO" with "LO" selected, and
    // lower case turns the chosen "Help" into "help".
    Complete->SetCaseSensitive(false);
    Entries({"hello", "Help"});
    Edit->SetCharCase(ecUpperCase);
    Focus();
    Type("hel");
    EXPECT_EQ(Edit->Text(), "HELLO");
    EXPECT_EQ(Edit->SelText(), "LO");
    Complete->SetMode(amPopup);
    Edit->SetCharCase(ecLowerCase);
    Edit->SetText("");
    Type("he");
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Edit->Text(), "help");
}

// When the edit moves while its list shows, the list follows it. The list's top-left goes to the
// edit's new bottom-left, and its width becomes the edit's new width, 200.
TEST_F(AutoCompleteTest, TheOpenListMovesWithItsEdit) {
    Complete->SetMode(amPopup);
    Entries({"apple", "apricot"});
    Focus();
    Type("ap");
    Edit->SetBounds(30, 50, 200, 21);
    Headless.Pump();
    const TRect edit = EditScreenRect(*Edit);
    const TRect list = Complete->PopupWindow().BoundsRect();
    EXPECT_EQ(list.TopLeft(), (TPoint{edit.Left, edit.Bottom}));
    EXPECT_EQ(list.Width(), 200);
}

// A component on another form (or on none) learns of the edit's end through the edit alone.
TEST_F(AutoCompleteTest, TheListOfAComponentOwnedElsewhereClosesWhenTheEditsFormGoes) {
    // The component has no owner, so it outlives the form. Only the edit's destruction can tell it
    // to close its list.
    TNuvEditAutoComplete shared(nullptr);
    shared.SetMode(amPopup);
    shared.Strings().SetText("apple\napricot");
    Edit->SetAutoComplete(&shared);
    Focus();
    Type("ap");
    ASSERT_TRUE(shared.PopupShowing());
    Form.reset();
    // Edit pointed into the freed form. It is cleared so that nothing afterwards uses it.
    Edit = nullptr;
    EXPECT_FALSE(shared.PopupShowing());
    EXPECT_FALSE(Headless.NativeVisible(shared.PopupWindow().Handle()));
}

// A press anywhere outside the list closes it (the press goes nowhere else), so the list never
// floats on when the form is dragged away; its own scroll bar stays usable.
TEST_F(AutoCompleteTest, APressOutsideTheListClosesIt) {
    Complete->SetMode(amPopup);
    Complete->SetAddUnknownOn({});
    Entries({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10"});
    Focus();
    Type("a");
    ASSERT_TRUE(Complete->PopupShowing());
    TCustomListBox& list = Complete->PopupList();
    const TRect frame = Complete->PopupWindow().BoundsRect();
    // The bar's lower arrow, at the bottom right inside the frame.
    Headless.Click(TPoint{frame.Right - 4, frame.Bottom - 4});
    EXPECT_TRUE(Complete->PopupShowing());
    EXPECT_EQ(list.TopIndex(), 1);
    // The press on the form closes the list. The edit keeps the focus and its text.
    Headless.Click(Form->ClientToScreen({300, 150}));
    EXPECT_FALSE(Complete->PopupShowing());
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->Text(), "a");
    // A press in the edit itself closes the list too.
    Type("1");
    ASSERT_TRUE(Complete->PopupShowing());
    Headless.Click(*Edit, TPoint{2, 5});
    EXPECT_FALSE(Complete->PopupShowing());
    EXPECT_EQ(Edit->Text(), "a1");
}
