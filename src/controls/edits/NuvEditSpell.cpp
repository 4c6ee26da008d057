// The edit's spelling settings and the word-list checker.

#include "controls/edits/NuvEditSpell.h"

#include "controls/edits/NuvEdit.h"
#include "platform/forms/Menus.h"
#include "platform/text/Text.h"

#include <hb.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

// ---- settings --------------------------------------------------------------------------------

void TNuvEditSpelling::Assign(const TNuvObject& Source) {
    // Only another spelling object has its three settings copied; any other source goes to the
    // base Assign.
    const auto* src = dynamic_cast<const TNuvEditSpelling*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    FLiveCheck = src->FLiveCheck;
    FMenuSuggestions = src->FMenuSuggestions;
    FUnderlineColor = src->FUnderlineColor;
    // A single Changed follows all three copies, and it runs even when every value was already
    // equal.
    Changed();
}

// Each setter returns before Changed when the value is the same, so listeners hear only real
// changes.
void TNuvEditSpelling::SetLiveCheck(bool Value) {
    if (FLiveCheck == Value) return;
    FLiveCheck = Value;
    Changed();
}

void TNuvEditSpelling::SetMenuSuggestions(bool Value) {
    if (FMenuSuggestions == Value) return;
    FMenuSuggestions = Value;
    Changed();
}

void TNuvEditSpelling::SetUnderlineColor(TColor Value) {
    if (FUnderlineColor == Value) return;
    FUnderlineColor = Value;
    Changed();
}

// ---- the link --------------------------------------------------------------------------------

void INuvSpellCheckLink::AddClient(TNuvBaseEdit* Edit) {
    // Duplicates are ignored, so an edit is held once and a single RemoveClient detaches it.
    if (std::find(FClients.begin(), FClients.end(), Edit) == FClients.end()) FClients.push_back(Edit);
}

void INuvSpellCheckLink::RemoveClient(TNuvBaseEdit* Edit) {
    // Erase-remove drops every occurrence; an edit that was never added is a no-op.
    FClients.erase(std::remove(FClients.begin(), FClients.end(), Edit), FClients.end());
}

void INuvSpellCheckLink::AnswersChanged() {
    // An edit's repaint may attach or detach edits.
    const std::vector<TNuvBaseEdit*> clients = FClients;
    // Looping over a copy keeps the iteration valid; the find skips an edit that an earlier
    // callback detached, and an edit attached during the loop is not told in this pass.
    for (TNuvBaseEdit* e : clients)
        if (std::find(FClients.begin(), FClients.end(), e) != FClients.end()) e->SpellAnswersChanged();
}

// ---- words -----------------------------------------------------------------------------------

namespace {

// Only the five letter categories of the default HarfBuzz Unicode functions count; combining marks
// are not letters and are handled through NuvJoinsPrevious.
bool IsLetter(char32_t C) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), hb_codepoint_t(C))) {
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        return true;
    default:
        return false;
    }
}

bool IsApostrophe(char32_t C) {
    // The typewriter apostrophe, U+2019 right single quotation mark and U+02BC modifier letter
    // apostrophe; Key maps all three to the first, so they look up alike.
    return C == U'\'' || C == 0x2019 || C == 0x02BC;
}

bool IsDigit(char32_t C) {
    // Only the decimal-digit category counts: fractions, Roman numerals and other numbers are not
    // word characters.
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), hb_codepoint_t(C)) ==
           HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER;
}

bool IsWordChar(char32_t C) {
    return IsLetter(C) || IsDigit(C);
}

bool IsUpper(char32_t C) {
    // A character is upper case when lowering changes it, so title-case letters count and letters
    // without case never do.
    return NuvLowerChar(C) != C;
}

// Edits between two words: insertions, deletions, replacements and swaps of neighbours, each
// counting one. Answers Limit + 1 for anything farther than Limit.
int Distance(std::u32string_view A, std::u32string_view B, int Limit) {
    const int n = int(A.size()), m = int(B.size());
    // A length gap alone needs that many insertions or deletions, so Distance("ab", "abcde", 2)
    // answers 3 without filling any row.
    if (std::abs(n - m) > Limit) return Limit + 1;
    // prev2 keeps the row two back, which a swap of neighbours reads from.
    std::vector<int> prev2(std::size_t(m + 1)), prev(std::size_t(m + 1)), row(std::size_t(m + 1));
    for (int j = 0; j <= m; ++j)
        prev[std::size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        row[0] = i;
        // best tracks the row's minimum: once every cell of a row is past Limit, no later row can
        // come back under it, so the loop stops early.
        int best = row[0];
        for (int j = 1; j <= m; ++j) {
            const int cost = A[std::size_t(i - 1)] == B[std::size_t(j - 1)] ? 0 : 1;
            int d = std::min(
                {prev[std::size_t(j)] + 1, row[std::size_t(j - 1)] + 1, prev[std::size_t(j - 1)] + cost});
            // A swap of neighbours costs one: "teh" against "the" gives 1, where plain insert,
            // delete and replace would give 2.
            if (i > 1 && j > 1 && A[std::size_t(i - 1)] == B[std::size_t(j - 2)] &&
                A[std::size_t(i - 2)] == B[std::size_t(j - 1)])
                d = std::min(d, prev2[std::size_t(j - 2)] + 1);
            row[std::size_t(j)] = d;
            best = std::min(best, d);
        }
        if (best > Limit) return Limit + 1;
        std::swap(prev2, prev);
        std::swap(prev, row);
    }
    // The last cell is capped too, so callers only ever see 0 to Limit + 1.
    return std::min(prev[std::size_t(m)], Limit + 1);
}

// A suggestion in the letter case of the word it replaces: all capitals for a word in capitals,
// a capital first letter for a capitalised word.
std::u32string MatchCase(std::u32string_view Word, std::u32string Suggestion) {
    int letters = 0, upper = 0;
    for (char32_t c : Word)
        if (IsLetter(c)) {
            ++letters;
            if (IsUpper(c)) ++upper;
        }
    // More than one letter is required, so a single capital such as "I" only capitalises the
    // suggestion's first letter; "TEH" with "the" gives "THE", "Teh" gives "The". Letters are only
    // ever raised, never lowered.
    if (letters > 1 && upper == letters) {
        for (char32_t& c : Suggestion)
            c = NuvUpperChar(c);
    } else if (!Word.empty() && IsUpper(Word[0]) && !Suggestion.empty()) {
        Suggestion[0] = NuvUpperChar(Suggestion[0]);
    }
    return Suggestion;
}

} // namespace

// ---- the checker -----------------------------------------------------------------------------

const TClassInfo& TNuvSpellChecker::StaticClassInfo() {
    using C = TNuvSpellChecker;
    // MaxSuggestions is bounded 0 to 100 here, the same range its setter clamps to.
    static const TClassInfo info =
        TClassInfoBuilder<C>("TNuvSpellChecker", &TComponent::StaticClassInfo())
            .Strings("Words", [](C& c) -> TStrings& { return c.Words(); })
            .Bool("CaseSensitive", &C::CaseSensitive, &C::SetCaseSensitive)
            .Int("MaxSuggestions", &C::MaxSuggestions, &C::SetMaxSuggestions, 0, 100)
            .Build();
    return info;
}

TNuvSpellChecker::TNuvSpellChecker(TComponent* AOwner) : TComponent(AOwner) {
    // A change to the list drops the looked-up set, bumps the revision that edits compare their
    // cached errors against, and tells every attached edit.
    FWords.OnChange = [this](TObject*) {
        FValid = false;
        ++FRevision;
        AnswersChanged();
    };
}

TNuvSpellChecker::~TNuvSpellChecker() {
    // The handler captures this; clearing it keeps a change made while the list is destroyed from
    // reaching the checker.
    FWords.OnChange = nullptr;
}

void TNuvSpellChecker::SetCaseSensitive(bool Value) {
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    // Case sensitivity changes every key, so it invalidates exactly as a list change does.
    FValid = false;
    ++FRevision;
    AnswersChanged();
}

void TNuvSpellChecker::SetMaxSuggestions(int Value) {
    // Only how many suggestions are listed depends on this, not which words are wrong, so there is
    // no revision bump or notification.
    FMaxSuggestions = std::clamp(Value, 0, 100);
}

// The form a word is looked up in: a letter and the combining marks that compose with it as
// one letter, every apostrophe the typewriter one, and without letter case unless it counts.
std::u32string TNuvSpellChecker::Key(std::u32string_view Word) const {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    std::u32string k;
    k.reserve(Word.size());
    for (char32_t c : Word) {
        hb_codepoint_t composed = 0;
        // A joining mark that HarfBuzz composes with the previous scalar is merged into it, so "e"
        // followed by U+0301 keys the same as a precomposed "é"; a mark with no composition stays
        // a scalar of its own.
        if (!k.empty() && NuvJoinsPrevious(c) &&
            hb_unicode_compose(funcs, hb_codepoint_t(k.back()), hb_codepoint_t(c), &composed)) {
            k.back() = char32_t(composed);
            continue;
        }
        k.push_back(IsApostrophe(c) ? U'\'' : c);
    }
    // Lowering runs after composition, on the composed letters.
    if (!FCaseSensitive)
        for (char32_t& c : k)
            c = NuvLowerChar(c);
    return k;
}

void TNuvSpellChecker::Rebuild() {
    // The set is rebuilt lazily, on the first lookup after a change; duplicate entries in the list
    // collapse into one key.
    if (FValid) return;
    FKnown.clear();
    FKnown.reserve(std::size_t(FWords.Count()));
    for (int i = 0; i < FWords.Count(); ++i)
        FKnown.insert(Key(DecodeUTF8(FWords[i])));
    FValid = true;
}

bool TNuvSpellChecker::IsKnown(std::u32string_view Word) {
    Rebuild();
    return FKnown.count(Key(Word)) != 0;
}

std::vector<TNuvSpellRange> TNuvSpellChecker::SplitWords(std::u32string_view Text) {
    std::vector<TNuvSpellRange> words;
    const int n = int(Text.size());
    auto at = [&](int i) { return Text[std::size_t(i)]; };
    int i = 0;
    while (i < n) {
        // Anything that is neither a letter nor a digit, a leading mark or apostrophe included, is
        // skipped and starts no word.
        if (!IsWordChar(at(i))) {
            ++i;
            continue;
        }
        // A run of letters and digits with their marks; one with a digit in it (a model number,
        // an ordinal, a unit) is no word to check.
        const int start = i;
        bool digits = false;
        while (i < n) {
            const char32_t c = at(i);
            // Marks join only after the first character, so they stay inside the word they follow.
            if (IsWordChar(c) || (i > start && NuvJoinsPrevious(c))) {
                digits = digits || IsDigit(c);
                ++i;
            } else if (IsApostrophe(c) && i > start && i + 1 < n && IsWordChar(at(i + 1))) {
                i += 2;
                digits = digits || IsDigit(at(i - 1));
            } else {
                break;
            }
        }
        // A run with any digit, such as "3rd", is dropped entirely; ranges are scalar offsets into
        // Text.
        if (!digits) words.push_back({start, i - start});
    }
    return words;
}

std::vector<TNuvSpellRange> TNuvSpellChecker::CheckText(std::u32string_view Text) {
    std::vector<TNuvSpellRange> wrong;
    for (const TNuvSpellRange& w : SplitWords(Text))
        if (!IsKnown(Text.substr(std::size_t(w.Start), std::size_t(w.Length)))) wrong.push_back(w);
    return wrong;
}

std::vector<std::string> TNuvSpellChecker::Suggestions(const std::string& Word) {
    const std::u32string word = DecodeUTF8(Word);
    const std::u32string key = Key(word);
    constexpr int MaxDistance = 2;
    struct TCandidate {
        int Distance;
        std::u32string Text;
    };
    std::vector<TCandidate> found;
    for (int i = 0; i < FWords.Count(); ++i) {
        const std::u32string listed = DecodeUTF8(FWords[i]);
        // Keys are compared, so letter case and apostrophe forms cost nothing.
        const int d = Distance(key, Key(listed), MaxDistance);
        // Distance 0 is the word itself under its key, or a case variant of it, and is no
        // suggestion; anything past 2 is too far.
        if (d < 1 || d > MaxDistance) continue;
        std::u32string shown = FCaseSensitive ? listed : MatchCase(word, listed);
        // Two entries that show the same text are offered once, with the distance of the one
        // listed first.
        if (std::none_of(found.begin(), found.end(), [&](const TCandidate& c) { return c.Text == shown; }))
            found.push_back({d, std::move(shown)});
    }
    // The sort is stable, so entries at an equal distance keep the order of the list.
    std::stable_sort(found.begin(), found.end(),
                     [](const TCandidate& a, const TCandidate& b) { return a.Distance < b.Distance; });
    std::vector<std::string> out;
    for (const TCandidate& c : found) {
        // A limit of 0 gives an empty answer.
        if (int(out.size()) >= FMaxSuggestions) break;
        out.push_back(EncodeUTF8(c.Text));
    }
    return out;
}

// ---- the edit's side -------------------------------------------------------------------------

void TNuvBaseEdit::SetSpellChecker(TComponent* Value) {
    if (Value == FSpellChecker) return;
    INuvSpellCheckLink* link = nullptr;
    if (Value) {
        // The value is checked before anything is detached, so a rejected component leaves the
        // current checker attached.
        link = dynamic_cast<INuvSpellCheckLink*>(Value);
        if (!link) throw std::invalid_argument("'" + Value->Name() + "' is not a spell checker");
    }
    // The old checker is unhooked from both its free notification and its client list before the
    // new one is stored.
    if (FSpellChecker) {
        FSpellChecker->RemoveFreeNotification(this);
        FSpellLink->RemoveClient(this);
    }
    FSpellChecker = Value;
    FSpellLink = link;
    if (Value) {
        // The free notification tells the edit when the checker is destroyed.
        Value->FreeNotification(this);
        link->AddClient(this);
    }
    Change({euSpellSettings});
}

const std::vector<TNuvSpellRange>& TNuvBaseEdit::SpellErrors() {
    // The cache is marked stale as well as emptied, so turning spelling back on checks the whole
    // text again.
    if (!SpellingAvailable()) {
        FSpellErrors.clear();
        FSpellValid = false;
        return FSpellErrors;
    }
    // The cached ranges stand only while the checker's revision is the one they were made with.
    if (FSpellValid && FSpellRevision == FSpellLink->Revision()) return FSpellErrors;
    FSpellErrors.clear();
    // The checker answers in scalar offsets; each is turned into a character position, and a range
    // that covers no character is dropped.
    for (const TNuvSpellRange& r : FSpellLink->CheckText(FText.Scalars().Str())) {
        const int a = FText.PosOfOffset(r.Start), b = FText.PosOfOffset(r.Start + r.Length);
        if (b > a) FSpellErrors.push_back({a, b - a});
    }
    FSpellRevision = FSpellLink->Revision();
    FSpellValid = true;
    return FSpellErrors;
}

namespace {

bool IsSpaceOrControl(char32_t C) {
    if (C < 32 || C == 0x7F || C == 0x85) return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), hb_codepoint_t(C))) {
    case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

} // namespace

// Keeps the ranges of a checked text through a replacement of its scalars from Offset on by
// Inserted new ones: the text between the white space around the change is asked about again,
// the ranges after it move by the change in characters.
void TNuvBaseEdit::SpellTextReplaced(int Offset, int Inserted, int CharsDelta) {
    // With no valid cache there is nothing to keep; the next SpellErrors checks the whole text.
    if (!FSpellValid) return;
    if (!SpellingAvailable() || FSpellRevision != FSpellLink->Revision()) {
        FSpellValid = false;
        return;
    }
    const int size = int(FText.Scalars().size());
    // The span grows out to the white space around the change: in "the cat", replacing the "a" at
    // offset 5 with "u" widens 5..6 to 4..7, and "cut" is checked again.
    int a = Offset, b = Offset + Inserted;
    while (a > 0 && !IsSpaceOrControl(FText.Scalars()[std::size_t(a - 1)]))
        --a;
    while (b < size && !IsSpaceOrControl(FText.Scalars()[std::size_t(b)]))
        ++b;
    // The stored ranges still hold positions from before the change, so the span's end is moved
    // back by CharsDelta to compare with them.
    const int from = FText.PosOfOffset(a), oldTo = FText.PosOfOffset(b) - CharsDelta;
    auto startsBefore = [](const TNuvSpellRange& r, int p) { return r.Start < p; };
    // first is the first range starting at or after the span, last the first starting at or after
    // its old end; the ranges between them are replaced, those before it stay as they are.
    const auto first = std::lower_bound(FSpellErrors.begin(), FSpellErrors.end(), from, startsBefore);
    const auto last = std::lower_bound(first, FSpellErrors.end(), oldTo, startsBefore);
    for (auto it = last; it != FSpellErrors.end(); ++it)
        it->Start += CharsDelta;
    std::vector<TNuvSpellRange> fresh;
    for (const TNuvSpellRange& r :
         FSpellLink->CheckText(FText.Scalars().Substr(std::size_t(a), std::size_t(b - a)))) {
        const int s = FText.PosOfOffset(a + r.Start), e = FText.PosOfOffset(a + r.Start + r.Length);
        if (e > s) fresh.push_back({s, e - s});
    }
    // The fresh ranges go where the old ones were; they lie inside the span, between the ranges
    // kept before it and the shifted ones after it, so the list stays ordered.
    const auto at = FSpellErrors.erase(first, last);
    FSpellErrors.insert(at, fresh.begin(), fresh.end());
}

const TNuvSpellRange* TNuvBaseEdit::SpellErrorAt(int Pos) {
    // The ranges are in order and apart: only the last one starting at or before Pos can hold it.
    const std::vector<TNuvSpellRange>& errors = SpellErrors();
    // upper_bound finds the first range starting after Pos, and the one before it is the only
    // candidate.
    auto it = std::upper_bound(errors.begin(), errors.end(), Pos,
                               [](int p, const TNuvSpellRange& r) { return p < r.Start; });
    if (it == errors.begin()) return nullptr;
    --it;
    // The end is inclusive, so a caret just after a word still finds it: a range of 3 starting at
    // 4 holds positions 4 to 7.
    return Pos <= it->Start + it->Length ? &*it : nullptr;
}

void TNuvBaseEdit::AppendSpellingSuggestions(TMenuItem& Items, int At) {
    // Nothing is added unless menu suggestions are switched on.
    if (!FSpelling->MenuSuggestions()) return;
    const TNuvSpellRange* error = SpellErrorAt(At);
    if (!error) return;
    const int start = error->Start, length = error->Length;
    // The word is copied now, so the click handler can check it is still the same text.
    const std::string word = FText.Copy(start, length);
    const std::vector<std::string> suggestions = FSpellLink->Suggestions(word);
    Items.AddItem("-");
    if (suggestions.empty()) {
        // A word with no suggestions gets a disabled item, after the separator, in their place.
        Items.AddItem("No suggestions").SetEnabled(false);
        return;
    }
    for (std::string s : suggestions) {
        // An edit that keeps one letter case gets its words in that case.
        if (FCharCase == ecUpperCase || FCharCase == ecLowerCase) {
            std::u32string chars = DecodeUTF8(s);
            for (char32_t& c : chars)
                c = FCharCase == ecUpperCase ? NuvUpperChar(c) : NuvLowerChar(c);
            s = EncodeUTF8(chars);
        }
        // An ampersand in a word is a letter, not an accelerator.
        std::string caption;
        // Each ampersand is doubled, so "R&D" shows as "R&&D".
        for (char c : s) {
            if (c == '&') caption += '&';
            caption += c;
        }
        Items
            .AddItem(caption,
                     [this, start, length, word, s](TObject*) {
                         // The text may have changed while the menu was open: the word must
                         // still be there, and not have grown into a longer one.
                         auto joins = [this](int pos) {
                             const std::u32string c = FText.Chars(pos, 1);
                             return pos >= 1 && !c.empty() && (IsWordChar(c[0]) || IsApostrophe(c[0]));
                         };
                         // ReadOnly is checked again because it may have changed while the menu
                         // was open.
                         if (FReadOnly || FText.Copy(start, length) != word || joins(start - 1) ||
                             joins(start + length))
                             return;
                         // The suggestion replaces exactly the range that was found wrong when the
                         // menu was built.
                         Replace(start, length, s);
                     })
            .SetEnabled(!FReadOnly);
    }
}
