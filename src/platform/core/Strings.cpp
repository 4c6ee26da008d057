/*
 * Keeps text lines, each with an optional object pointer: an abstract list builds pairs, text and
 * delimited forms, moving, searching and file load and save on a few virtual primitives, and a
 * vector-backed list overrides them and adds sorting. A counted update bracket reaches
 * SetUpdateState only at its outermost edges, and the concrete list uses that to fire OnChanging
 * once before the first change and OnChange once after the last. Every operation that opens a
 * bracket closes it again when an exception passes, so the count stays balanced. Search, sort and
 * duplicate checks all go through the virtual CompareStrings and so share one case rule.
 */
#include "platform/core/Strings.h"

#include "platform/io/FileLoad.h"
#include "platform/io/FileSave.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <numeric>

namespace {

// The UTF-8 byte order mark; LoadFromFile drops it from the front of the text so it never becomes
// part of the first line.
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Folds only ASCII capitals: adding 32 maps 'A' (65) to 'a' (97), and every other byte, including
// those of multibyte UTF-8 characters, passes unchanged.
unsigned char Fold(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Clamps string_view::compare, whose sign is all the standard promises, to exactly -1, 0 or 1, so
// both comparers return the same range.
int CompareBytes(std::string_view a, std::string_view b) {
    const int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Compares byte by byte after folding; e.g. "abc" against "ABD" meets 'c' (99) and 'd' (100) at
// position 2 and gives -1.
int CompareFolded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When all shared bytes are equal the shorter string sorts first, so "ab" comes before "AbC".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Counts every byte up to 0x20 as blank, control characters and NUL included; the unsigned cast
// keeps UTF-8 bytes of 0x80 and above, which are negative as signed char, from counting.
bool IsSpace(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

const TClassInfo& TStrings::StaticClassInfo() {
    // A function-local static, built once on first use, links this class to its parent's info,
    // giving the chain TPersistent, TStrings, TStringList.
    static const TClassInfo info("TStrings", &TPersistent::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TStringList::StaticClassInfo() {
    static const TClassInfo info("TStringList", &TStrings::StaticClassInfo(), {});
    return info;
}

// ---- TStrings ---------------------------------------------------------------------------------

void TStrings::IndexError(int index) {
    // Never returns; CheckIndex and the insert range checks all raise through here, so the message
    // is the same everywhere.
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

// The abstract list stores no objects: after the range check every item reports null.
TObject* TStrings::GetObject(int index) const {
    CheckIndex(index);
    return nullptr;
}

void TStrings::Put(int index, const std::string& s) {
    // Replaces by deleting and reinserting at the same index, carrying the object over; the
    // bracket makes the two steps one change for a list that reports changes.
    TObject* object = GetObject(index);
    BeginUpdate();
    try {
        Delete(index);
        InsertObject(index, s, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Checks the index and discards the object, since this class has nowhere to keep it.
void TStrings::PutObject(int index, TObject*) {
    CheckIndex(index);
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    // Insert places the string first so that PutObject sees a valid index; on a list without
    // object storage the object is dropped.
    Insert(index, s);
    PutObject(index, object);
}

int TStrings::Add(const std::string& s) {
    // Appends by inserting at Count; a subclass that sorts overrides this and returns the real
    // position.
    const int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
    const int index = Add(s);
    PutObject(index, object);
    return index;
}

int TStrings::AddPair(std::string_view name, std::string_view value) {
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    // append returns the string, so the separator follows the name; name "k" and value "v" with
    // '=' give "k=v".
    line.append(name).push_back(FNameValueSeparator);
    line.append(value);
    return Add(line);
}

void TStrings::AddStrings(const TStrings& strings) {
    if (&strings == this) {
        // Adding a list to itself adds what it held before.
        const int n = Count();
        BeginUpdate();
        try {
            // n is taken before the loop so the growing list stops at its old end; the string is
            // copied because Get returns a reference into the list, which an Add may move.
            for (int i = 0; i < n; ++i)
                (void)AddObject(std::string(Get(i)), GetObject(i));
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    // Bracketed so that a list which reports changes reports one change for all the added items.
    BeginUpdate();
    try {
        for (int i = 0, n = strings.Count(); i < n; ++i)
            (void)AddObject(strings.Get(i), strings.GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(const TStrings& source) {
    // Assigning a list to itself would Clear it before copying, so it is skipped.
    if (&source == this) return;
    BeginUpdate();
    try {
        Clear();
        AssignTextSettings(source);
        AddStrings(source);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::AssignTextSettings(const TStrings& source) {
    FDelimiter = source.FDelimiter;
    FQuoteChar = source.FQuoteChar;
    FNameValueSeparator = source.FNameValueSeparator;
    FStrictDelimiter = source.FStrictDelimiter;
    FTrailingLineBreak = source.FTrailingLineBreak;
}

bool TStrings::Equals(const TStrings& other) const {
    const int n = Count();
    // Different counts settle it early; items then compare byte for byte, not through
    // CompareStrings and its case rule.
    if (n != other.Count()) return false;
    for (int i = 0; i < n; ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    // Both indexes are checked against the list before the delete, so newIndex may be Count - 1
    // but not Count.
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    BeginUpdate();
    try {
        // The string is copied out before Delete, which would otherwise leave a reference to it
        // dangling.
        std::string s = Get(curIndex);
        TObject* object = GetObject(curIndex);
        Delete(curIndex);
        InsertObject(newIndex, s, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    if (index1 == index2) return;
    BeginUpdate();
    try {
        // Both items are copied before either is overwritten, since each Put changes a slot the
        // other copy reads from.
        std::string s1 = Get(index1);
        TObject* o1 = GetObject(index1);
        std::string s2 = Get(index2);
        TObject* o2 = GetObject(index2);
        // Put keeps the slot's old object, so each PutObject that follows sets the object that
        // travels with the string.
        Put(index1, s2);
        PutObject(index1, o2);
        Put(index2, s1);
        PutObject(index2, o1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::IndexOf(std::string_view s) const {
    // Matches under CompareStrings, so by default "ABC" finds "abc"; the first match wins.
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0, n = Count(); i < n; ++i) {
        const std::string& s = Get(i);
        // Only the first separator splits: in "a=b=c" the name is "a".
        const std::size_t p = s.find(FNameValueSeparator);
        if (p != std::string::npos && CompareStrings(std::string_view(s).substr(0, p), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

std::string TStrings::Names(int index) const {
    const std::string& s = Get(index);
    const std::size_t p = s.find(FNameValueSeparator);
    // For "key=v=w" this gives "key", and ValueFromIndex gives "v=w".
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::ValueFromIndex(int index) const {
    const std::string& s = Get(index);
    const std::size_t p = s.find(FNameValueSeparator);
    // An item ending in the separator, such as "key=", has an empty value, just as an item without
    // a separator does.
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

void TStrings::SetValueFromIndex(int index, std::string_view value) {
    CheckIndex(index);
    // An empty value removes the whole item rather than leaving "name=".
    if (value.empty()) {
        Delete(index);
        return;
    }
    // The name comes from the current item; an item without a separator has an empty name, so
    // "abc" given value "x" becomes "=x".
    std::string line = Names(index);
    line.push_back(FNameValueSeparator);
    line.append(value);
    Put(index, line);
}

std::string TStrings::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValue(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    // With an empty value the first item named name is deleted; when there is none, nothing
    // changes.
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).push_back(FNameValueSeparator);
    line.append(value);
    // Only the first item with that name is replaced; later ones keep their values.
    if (i < 0)
        (void)Add(line);
    else
        Put(i, line);
}

std::string TStrings::Text() const {
    const int n = Count();
    std::size_t size = 0;
    // One extra byte per item for its break reserves the exact length when trailing breaks are on,
    // and one byte over when they are off.
    for (int i = 0; i < n; ++i)
        size += Get(i).size() + 1;
    std::string text;
    text.reserve(size);
    for (int i = 0; i < n; ++i) {
        text += Get(i);
        // Items a and b give a, LF, b, LF; with trailing breaks off the final LF is left out.
        if (FTrailingLineBreak || i + 1 < n) text.push_back('\n');
    }
    return text;
}

namespace {

// Hands each line of text to add, split at LF, CR LF and CR. A break at the very end ends the
// last line when lines end in breaks; when breaks only stand between lines, it starts an empty
// last one, so that what Text wrote reads back either way.
template <class TAdd> void SplitLines(std::string_view text, bool breaksEndLines, TAdd&& add) {
    // For text a CR LF b LF the scan stops at CR, skips the LF after it and yields a and b; with
    // breaksEndLines off an empty third line follows.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        add(text.substr(start, end - start));
        // CR directly followed by LF is one break; a lone CR or LF is a break each, so CR CR gives
        // an empty line between them.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    // Text of a single LF, with breaks between lines, gets one empty line from the loop and a
    // second one here.
    if (!breaksEndLines && !text.empty() && (text.back() == '\n' || text.back() == '\r')) add(std::string_view());
}

} // namespace

void TStrings::SetText(std::string_view text) {
    BeginUpdate();
    try {
        Clear();
        // Each line goes through the virtual Add, so a subclass decides where it lands.
        SplitLines(text, FTrailingLineBreak, [this](std::string_view line) { (void)Add(std::string(line)); });
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

namespace {

void CheckSeparator(char c, char other, const char* what, const char* otherWhat) {
    const auto u = static_cast<unsigned char>(c);
    // Accepts printable ASCII other than letters and digits; space (0x20), DEL (0x7F), controls
    // and bytes from 0x80 up fail.
    const bool punctuation = u > 0x20 && u < 0x7F && !std::isalnum(u);
    if (!punctuation)
        throw EStringListError(std::string("the ") + what + " must be a punctuation character, not byte " +
                               std::to_string(u));
    // Delimiter and quote character must differ, or a written quote could not be told apart from a
    // split.
    if (c == other) throw EStringListError(std::string("the ") + what + " cannot be the " + otherWhat);
}

} // namespace

void TStrings::SetDelimiter(char c) {
    // The new delimiter is checked against the current quote character, so swapping the two takes
    // a step through a third character.
    CheckSeparator(c, FQuoteChar, "delimiter", "quote character");
    FDelimiter = c;
}

void TStrings::SetQuoteChar(char c) {
    CheckSeparator(c, FDelimiter, "quote character", "delimiter");
    FQuoteChar = c;
}

std::string TStrings::DelimitedTextWith(char delimiter, char quote, bool strict) const {
    const int n = Count();
    // One empty item is written as two quote characters, because empty text would read back as an
    // empty list.
    if (n == 1 && Get(0).empty()) return std::string(2, quote);
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string& s = Get(i);
        if (i > 0) text.push_back(delimiter);
        // An item is quoted when it holds the delimiter, the quote, NUL or, outside strict mode,
        // any blank, since reading splits at blanks there.
        const bool quoted = std::any_of(s.begin(), s.end(), [&](char c) {
            return c == delimiter || c == quote || c == '\0' || (!strict && IsSpace(c));
        });
        if (!quoted) {
            text += s;
            continue;
        }
        text.push_back(quote);
        for (char c : s) {
            // Each quote inside is doubled: with '"' as quote, a"b is written "a""b".
            if (c == quote) text.push_back(quote);
            text.push_back(c);
        }
        text.push_back(quote);
    }
    return text;
}

void TStrings::SetDelimitedTextWith(std::string_view text, char delimiter, char quote, bool strict) {
    BeginUpdate();
    try {
        Clear();
        std::size_t p = 0;
        const std::size_t n = text.size();
        // Outside strict mode blanks around items and delimiters are skipped; in strict mode they
        // stay part of the item.
        auto skipSpace = [&] {
            if (!strict)
                while (p < n && IsSpace(text[p]))
                    ++p;
        };
        skipSpace();
        while (p < n) {
            std::string item;
            // A quoted item runs to its closing quote; without one it takes the rest of the text.
            if (text[p] == quote) {
                ++p;
                while (p < n) {
                    if (text[p] == quote) {
                        // A doubled quote stands for one quote in the item, so "a""b" reads as
                        // a"b.
                        if (p + 1 < n && text[p + 1] == quote) {
                            item.push_back(quote);
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    item.push_back(text[p++]);
                }
            } else {
                const std::size_t start = p;
                // An unquoted item stops at the delimiter or, outside strict mode, at the first
                // blank, so non-strict a b,c yields a, b and c.
                while (p < n && text[p] != delimiter && (strict || !IsSpace(text[p])))
                    ++p;
                item.assign(text.substr(start, p - start));
            }
            (void)Add(std::move(item));
            skipSpace();
            // Only one delimiter is consumed here; a second one right after it makes an empty item
            // on the next pass, so a,,b yields a, an empty item and b.
            if (p < n && text[p] == delimiter) {
                ++p;
                // A delimiter as the last character adds the empty item after it, so a, yields a
                // and an empty item; the loop would otherwise end without it.
                if (p == n) (void)Add(std::string());
                skipSpace();
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::DelimitedText() const {
    return DelimitedTextWith(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::SetDelimitedText(std::string_view text) {
    SetDelimitedTextWith(text, FDelimiter, FQuoteChar, FStrictDelimiter);
}

std::string TStrings::CommaText() const {
    // Always non-strict with comma and double quote, whatever the list's own settings are.
    return DelimitedTextWith(',', '"', false);
}

void TStrings::SetCommaText(std::string_view text) {
    SetDelimitedTextWith(text, ',', '"', false);
}

void TStrings::BeginUpdate() {
    FUpdate.Begin();
    // A depth of 1 after Begin means this is the outermost BeginUpdate; nested ones only count.
    if (FUpdate.Depth() == 1) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // SetUpdateState hears of the close only when End returns true; nested pairs only change the
    // count.
    if (FUpdate.End()) SetUpdateState(false);
}

// Does nothing in the abstract list; TStringList overrides it to fire the owed OnChange.
void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(std::string_view a, std::string_view b) const {
    return CompareFolded(a, b);
}

void TStrings::LoadFromFile(const std::string& fileName) {
    std::string bytes;
    std::string error;
    // Failure raises before SetText, so the list is untouched, and the loader's error text becomes
    // the message.
    if (LoadWholeFile(fileName, bytes, &error) != TFileLoadResult::Loaded) throw EFOpenError(error);
    std::string_view text = bytes;
    // Only a mark at the very start is removed; the view trims it without copying the file
    // contents.
    if (text.starts_with(Utf8Bom)) text.remove_prefix(Utf8Bom.size());
    SetText(text);
}

void TStrings::SaveToFile(const std::string& fileName) const {
    std::string error;
    if (!SaveWholeFile(fileName, Text(), &error)) throw EFCreateError(error);
}

// ---- TStringList ------------------------------------------------------------------------------

const std::string& TStringList::Get(int index) const {
    CheckIndex(index);
    // The reference stays valid only until a change moves or frees the vector's items.
    return FItems[std::size_t(index)].FString;
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return FItems[std::size_t(index)].FObject;
}

void TStringList::CheckUnsorted() const {
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
}

void TStringList::Put(int index, const std::string& s) {
    CheckUnsorted();
    CheckIndex(index);
    // s may be an item of this list, which an OnChanging handler may change or remove.
    std::string value = s;
    Changing();
    CheckIndex(index); // an OnChanging handler may have shortened the list
    // The copy made before Changing is what gets stored, whatever the handler did to the list item
    // s referred to.
    FItems[std::size_t(index)].FString = std::move(value);
    Changed();
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    CheckIndex(index);
    FItems[std::size_t(index)].FObject = object;
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list changes nothing, so no events fire.
    if (FItems.empty()) return;
    Changing();
    FItems.clear();
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::InsertItem(int index, std::string&& s, TObject* object) {
    Changing();
    if (index < 0 || index > Count()) IndexError(index); // the list changed under OnChanging
    // At the end push_back avoids shifting; elsewhere insert moves every later item up by one.
    if (std::size_t(index) == FItems.size())
        FItems.push_back(TStringItem{std::move(s), object});
    else
        FItems.insert(FItems.begin() + index, TStringItem{std::move(s), object});
    Changed();
}

void TStringList::Insert(int index, const std::string& s) {
    InsertObject(index, s, nullptr);
}

void TStringList::InsertObject(int index, const std::string& s, TObject* object) {
    CheckUnsorted();
    // index may equal Count to append; it is checked before Changing, so a bad index raises
    // without events.
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, std::string(s), object);
}

int TStringList::SortedPosition(std::string_view s, int& existing) const {
    int index = 0;
    // When s is not found, Find's index is where s keeps the order, e.g. "b" in [a, c] goes to 1.
    if (!Find(s, index)) return index;
    switch (FDuplicates) {
    case dupIgnore:
        existing = index;
        return -1;
    case dupError:
        throw EStringListError("String list does not allow duplicates");
    case dupAccept:
        break;
    }
    // After the equal items, so that equal items keep the order they came in; a binary search,
    // since a list may hold many equal items.
    const auto after = std::upper_bound(
        FItems.begin() + index, FItems.end(), s,
        [this](std::string_view v, const TStringItem& item) { return CompareStrings(v, item.FString) < 0; });
    // With dupAccept, adding b to [a, b, b, c] finds 1, then the upper bound past the equal run
    // gives 3, after both b's.
    return int(after - FItems.begin());
}

int TStringList::Add(const std::string& s) {
    return AddObject(std::string(s), nullptr);
}

int TStringList::AddObject(const std::string& s, TObject* object) {
    return AddObject(std::string(s), object);
}

int TStringList::AddObject(std::string&& s, TObject* object) {
    int index = Count();
    if (FSorted) {
        int existing = -1;
        // A dupIgnore duplicate gives -1 with existing set to the equal item's index, which is
        // returned without changing the list.
        index = SortedPosition(s, existing);
        if (index < 0) return existing;
    }
    InsertItem(index, std::move(s), object);
    return index;
}

void TStringList::AddStrings(const TStrings& strings) {
    const int n = strings.Count();
    // Items are copied out before any change, so adding a list to itself adds what it held before.
    std::vector<TStringItem> items;
    items.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        items.push_back(TStringItem{strings.Get(i), strings.GetObject(i)});
    AddItems(std::move(items), false);
}

void TStringList::AddItems(std::vector<TStringItem>&& items, bool replace) {
    if (FSorted) {
        const auto less = [this](const TStringItem& a, const TStringItem& b) {
            return CompareStrings(a.FString, b.FString) < 0;
        };
        // Sorting the batch once puts equal new items next to each other and lets the merge below
        // run in one pass.
        std::stable_sort(items.begin(), items.end(), less);
        if (FDuplicates != dupAccept) {
            std::vector<TStringItem> kept;
            kept.reserve(items.size());
            for (TStringItem& item : items) {
                int at = 0;
                // A duplicate equals the last kept item or, when adding, an item already in the
                // list; dupIgnore adding [c, b, a, a] to [b] keeps only a and c.
                const bool duplicate =
                    (!kept.empty() && CompareStrings(kept.back().FString, item.FString) == 0) ||
                    (!replace && Find(item.FString, at));
                if (!duplicate)
                    kept.push_back(std::move(item));
                else if (FDuplicates == dupError)
                    throw EStringListError("String list does not allow duplicates");
            }
            items = std::move(kept);
        }
        // Adding to a non-empty sorted list merges the two sorted runs instead of inserting each
        // item.
        if (!replace && !FItems.empty() && !items.empty()) {
            Changing();
            std::vector<TStringItem> merged;
            merged.reserve(FItems.size() + items.size());
            // Equal items: those already there first, as Add puts a new one after its equals.
            std::merge(std::make_move_iterator(FItems.begin()), std::make_move_iterator(FItems.end()),
                       std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()),
                       std::back_inserter(merged), less);
            FItems = std::move(merged);
            Changed();
            return;
        }
    }
    // Adding nothing, or replacing an empty list with nothing, is no change and fires no events;
    // replacing a non-empty list with nothing clears it with events.
    if (items.empty() && (!replace || FItems.empty())) return;
    Changing();
    // Here a sorted batch is already in order, so replacing or filling an empty list takes it as
    // it is; an unsorted list appends.
    if (replace || FItems.empty())
        FItems = std::move(items);
    else
        FItems.insert(FItems.end(), std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
    Changed();
}

void TStringList::Assign(const TStrings& source) {
    if (&source == this) return;
    // Only another TStringList carries Sorted, CaseSensitive and Duplicates; other sources take
    // the generic path.
    if (const auto* list = dynamic_cast<const TStringList*>(&source)) {
        BeginUpdate();
        try {
            // Clear inside the bracket makes clearing and copying one reported change.
            Clear();
            FSorted = list->FSorted;
            FCaseSensitive = list->FCaseSensitive;
            FDuplicates = list->FDuplicates;
            // Same rules, so the source's order and duplicates are already what this list wants.
            if (!list->FItems.empty()) {
                Changing();
                FItems = list->FItems;
                Changed();
            }
            AssignTextSettings(source);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    // The generic path clears and adds through this list's AddStrings, so this list's own Sorted
    // and Duplicates rules apply to the source's items.
    TStrings::Assign(source);
}

void TStringList::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    CheckUnsorted();
    Changing();
    // Rechecked because OnChanging may have shortened the list.
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    const auto from = FItems.begin() + curIndex;
    const auto to = FItems.begin() + newIndex;
    // Moving b from 1 to 3 in [a, b, c, d] rotates b..d left to [a, c, d, b]; moving d from 3 to 1
    // rotates b..d right to [a, d, b, c].
    if (curIndex < newIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    Changed();
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    CheckUnsorted();
    if (index1 == index2) return;
    Changing();
    CheckIndex(index1);
    CheckIndex(index2);
    // Swapping whole items moves each object along with its string.
    std::swap(FItems[std::size_t(index1)], FItems[std::size_t(index2)]);
    Changed();
}

int TStringList::IndexOf(std::string_view s) const {
    if (!FSorted) return TStrings::IndexOf(s);
    int index = 0;
    // A sorted list uses binary search, reporting the first equal item.
    return Find(s, index) ? index : -1;
}

void TStringList::SetText(std::string_view text) {
    // A list box or memo is filled from text in one step: one change, one sort.
    std::vector<TStringItem> items;
    SplitLines(text, TrailingLineBreak(),
               [&items](std::string_view line) { items.push_back(TStringItem{std::string(line), nullptr}); });
    // With replace, the lines take the place of all items in one change; a sorted list sorts them
    // and applies Duplicates.
    AddItems(std::move(items), true);
}

bool TStringList::Find(std::string_view s, int& index) const {
    const auto it = std::lower_bound(
        FItems.begin(), FItems.end(), s,
        [this](const TStringItem& item, std::string_view v) { return CompareStrings(item.FString, v) < 0; });
    // lower_bound gives the first item not below s, so among equal items the first is reported;
    // past the end or unequal means not found.
    index = int(it - FItems.begin());
    return it != FItems.end() && CompareStrings(it->FString, s) == 0;
}

void TStringList::SortItems() {
    std::stable_sort(FItems.begin(), FItems.end(), [this](const TStringItem& a, const TStringItem& b) {
        return CompareStrings(a.FString, b.FString) < 0;
    });
}

void TStringList::Sort() {
    // Fewer than two items are already in order, so no events fire; Sort works whether or not
    // Sorted is set.
    if (FItems.size() < 2) return;
    Changing();
    SortItems();
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    // A sorted list keeps its own order, and an empty compare does nothing.
    if (FSorted || FItems.size() < 2 || !compare) return;
    // The comparison speaks of indexes into the list as it is, so the order is worked out on a
    // permutation and applied once at the end. OnChanging runs first: what it does to the list
    // is what gets sorted.
    Changing();
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    // FItems stays put during the sort, so the indexes handed to compare keep meaning the original
    // positions.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    // If the comparison changed the item count, the permutation no longer covers the list, and
    // this raises before any item moves.
    if (order.size() != FItems.size())
        throw EStringListError("The list changed while it was being sorted");
    std::vector<TStringItem> items;
    items.reserve(FItems.size());
    // Items move out in permutation order; order[0] names the item that ends up first.
    for (int i : order)
        items.push_back(std::move(FItems[std::size_t(i)]));
    FItems = std::move(items);
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (FSorted == sorted) return;
    // Sort runs before the flag is set; turning Sorted off keeps the current order.
    if (sorted) Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (FCaseSensitive == caseSensitive) return;
    // The flag changes first so that Sort compares under the new rule.
    FCaseSensitive = caseSensitive;
    if (FSorted) Sort();
}

void TStringList::SetCapacity(int capacity) {
    // Zero or negative requests are ignored; reserve never shrinks, so a smaller capacity leaves
    // the storage as it is.
    if (capacity > 0) FItems.reserve(std::size_t(capacity));
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
    // Case-sensitive compares raw bytes; otherwise ASCII letters fold, as in the base class.
    return FCaseSensitive ? CompareBytes(a, b) : CompareFolded(a, b);
}

void TStringList::Changing() {
    // Outside a bracket every change gets its own OnChanging.
    if (UpdateCount() == 0) {
        if (OnChanging) OnChanging(this);
        return;
    }
    // Inside a bracket only the first change fires OnChanging and marks OnChange as owed.
    if (FChangedInUpdate) return;
    FChangedInUpdate = true;
    if (OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    // Inside a bracket OnChange waits for SetUpdateState at the outermost EndUpdate.
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
    // Opening a bracket does nothing; closing fires OnChange only when a change happened, clearing
    // the flag first so the next bracket starts fresh.
    if (updating || !FChangedInUpdate) return;
    FChangedInUpdate = false;
    if (OnChange) OnChange(this);
}
