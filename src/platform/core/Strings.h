#pragma once
// String lists: TStrings, the abstract list of text lines each with an optional object, and
// TStringList, the list that keeps them. Items are UTF-8 std::strings.
//
// Index errors raise EStringListError ("List index out of bounds (N)") before anything changes.
// Letter case is ignored in comparisons (IndexOf, IndexOfName, Values, sorting) unless a list is
// CaseSensitive; only ASCII letters fold, other bytes compare by value, which for UTF-8 is the
// order of the code points.

#include "platform/core/Classes.h"
#include "platform/core/UpdateBracket.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EStringListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// File errors of LoadFromFile and SaveToFile (and of other file readers and writers); the
// message names the file.
class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class TStrings : public TPersistent {
    NUV_CLASS_INFO(TPersistent)

public:
    TStrings() = default;
    ~TStrings() override = default;

    // ---- what a concrete list provides ----
    [[nodiscard]] virtual int Count() const = 0;
    // The index is checked: out of range raises EStringListError.
    [[nodiscard]] virtual const std::string& Get(int index) const = 0;
    [[nodiscard]] virtual TObject* GetObject(int index) const;
    virtual void Put(int index, const std::string& s);
    virtual void PutObject(int index, TObject* object);
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    // index may be Count (appends).
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void InsertObject(int index, const std::string& s, TObject* object);

    // ---- built on the above ----
    // The index the string went to (a sorted list puts it in order).
    virtual int Add(const std::string& s);
    virtual int AddObject(const std::string& s, TObject* object);
    void Append(const std::string& s) { (void)Add(s); }
    // Adds "name" + NameValueSeparator + "value".
    int AddPair(std::string_view name, std::string_view value);
    virtual void AddStrings(const TStrings& strings);
    // Items, objects and the text settings (Delimiter, QuoteChar, StrictDelimiter,
    // NameValueSeparator, TrailingLineBreak) of the source.
    virtual void Assign(const TStrings& source);
    // Same items in the same order (objects are not compared), compared exactly.
    [[nodiscard]] bool Equals(const TStrings& other) const;
    // The item at curIndex moves to newIndex, its object with it.
    virtual void Move(int curIndex, int newIndex);
    virtual void Exchange(int index1, int index2);

    [[nodiscard]] virtual int IndexOf(std::string_view s) const;
    // The first item whose name (the part before NameValueSeparator) is name; items without a
    // separator have no name and are never found.
    [[nodiscard]] virtual int IndexOfName(std::string_view name) const;
    [[nodiscard]] int IndexOfObject(const TObject* object) const;

    [[nodiscard]] const std::string& Strings(int index) const { return Get(index); }
    [[nodiscard]] const std::string& operator[](int index) const { return Get(index); }
    [[nodiscard]] TObject* Objects(int index) const { return GetObject(index); }

    // ---- name=value view ----
    // The part before the first NameValueSeparator; empty when the item has none.
    [[nodiscard]] std::string Names(int index) const;
    // The part after the first NameValueSeparator; empty when the item has none.
    [[nodiscard]] std::string ValueFromIndex(int index) const;
    // Replaces the value of the item, keeping its name; an empty value deletes the item.
    void SetValueFromIndex(int index, std::string_view value);
    // The value of the first item named name; empty when there is none.
    [[nodiscard]] std::string Values(std::string_view name) const;
    // Sets the value of the first item named name, appending "name=value" when there is none;
    // an empty value deletes that item.
    void SetValue(std::string_view name, std::string_view value);
    [[nodiscard]] char NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(char c) { FNameValueSeparator = c; }

    // ---- text forms ----
    // Every item followed by "\n" (without the last one when TrailingLineBreak is off). Setting
    // splits at LF, CR LF and CR; a final line break does not make an empty last item, unless
    // TrailingLineBreak is off: then every break stands between two items, so an empty last
    // item reads back (a list of one empty item and an empty list both read as "").
    [[nodiscard]] std::string Text() const;
    virtual void SetText(std::string_view text);
    [[nodiscard]] bool TrailingLineBreak() const { return FTrailingLineBreak; }
    void SetTrailingLineBreak(bool on) { FTrailingLineBreak = on; }

    // Items joined by Delimiter. An item is put in QuoteChar (embedded quote characters doubled)
    // when it holds the Delimiter or the QuoteChar, or, unless StrictDelimiter, a character up to
    // the space; a list of one empty item is two quote characters. Reading splits at Delimiter
    // and, unless StrictDelimiter, also at runs of characters up to the space (which are
    // otherwise dropped around items); a quoted item ends at its closing quote character; a
    // Delimiter at the very end adds an empty item.
    [[nodiscard]] std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    // DelimitedText with ',' and '"' whatever Delimiter and QuoteChar are.
    [[nodiscard]] std::string CommaText() const;
    void SetCommaText(std::string_view text);
    // Only punctuation can delimit or quote, each a character of its own: a letter, a digit,
    // a blank, a control character or a byte of a longer UTF-8 character would split or join
    // items that a written list cannot tell apart. Others raise EStringListError.
    [[nodiscard]] char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char c);
    [[nodiscard]] char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char c);
    [[nodiscard]] bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool on) { FStrictDelimiter = on; }

    // ---- batching ----
    // Pairs nest; only the outermost pair reports the change (see TStringList). An EndUpdate
    // without a BeginUpdate raises EUpdateBracketError.
    void BeginUpdate();
    void EndUpdate();
    [[nodiscard]] int UpdateCount() const { return int(FUpdate.Depth()); }

    // ---- files ----
    // UTF-8; a UTF-8 byte order mark is skipped. A file that cannot be read raises EFOpenError
    // and leaves the list as it was.
    void LoadFromFile(const std::string& fileName);
    // Writes Text as UTF-8, atomically: the file is either as it was or the complete new text.
    // Failure raises EFCreateError naming the file.
    void SaveToFile(const std::string& fileName) const;

protected:
    // Called with true by the outermost BeginUpdate and with false by the outermost EndUpdate.
    virtual void SetUpdateState(bool updating);
    // <0, 0, >0; by default ignoring the letter case of ASCII letters.
    [[nodiscard]] virtual int CompareStrings(std::string_view a, std::string_view b) const;
    // Raises EStringListError for an index outside [0, Count()).
    void CheckIndex(int index) const;
    [[noreturn]] static void IndexError(int index);
    // Delimiter, QuoteChar, StrictDelimiter, NameValueSeparator and TrailingLineBreak.
    void AssignTextSettings(const TStrings& source);

private:
    void SetDelimitedTextWith(std::string_view text, char delimiter, char quote, bool strict);
    [[nodiscard]] std::string DelimitedTextWith(char delimiter, char quote, bool strict) const;

    TUpdateBracket FUpdate{TUpdateBracket::TKind::Counted};
    char FDelimiter = ',';
    char FQuoteChar = '"';
    char FNameValueSeparator = '=';
    bool FStrictDelimiter = false;
    bool FTrailingLineBreak = true;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
// <0 when the item at index1 goes before the one at index2, 0 when they are equal.
using TStringListSortCompare = std::function<int(TStringList& list, int index1, int index2)>;

// Objects are referenced, not owned. OnChanging runs before and OnChange after every change;
// inside BeginUpdate/EndUpdate they run once for the whole bracket: OnChanging before its first
// change and OnChange at the outermost EndUpdate, and not at all when nothing changed.
// An OnChanging handler may change the list; a change whose index it made invalid raises
// EStringListError instead of being made.
class TStringList : public TStrings {
    NUV_CLASS_INFO(TStrings)

public:
    TStringList() = default;

    [[nodiscard]] int Count() const override { return int(FItems.size()); }
    [[nodiscard]] const std::string& Get(int index) const override;
    [[nodiscard]] TObject* GetObject(int index) const override;
    // Raises on a sorted list ("Operation not allowed on sorted list").
    void Put(int index, const std::string& s) override;
    void PutObject(int index, TObject* object) override;
    void Clear() override;
    void Delete(int index) override;
    // Raises on a sorted list; use Add.
    void Insert(int index, const std::string& s) override;
    void InsertObject(int index, const std::string& s, TObject* object) override;
    // On a sorted list: in order, after equal items; a duplicate is dropped (dupIgnore, the
    // result is the index of the item already there) or raises EStringListError (dupError).
    int Add(const std::string& s) override;
    int AddObject(const std::string& s, TObject* object) override;
    int Add(std::string&& s) { return AddObject(std::move(s), nullptr); }
    int AddObject(std::string&& s, TObject* object);
    // One change; a sorted list sorts the new items once and merges them in, applying
    // Duplicates (a dupError duplicate raises before anything changes). SetText likewise.
    void AddStrings(const TStrings& strings) override;
    // From another TStringList also Sorted, CaseSensitive and Duplicates.
    void Assign(const TStrings& source) override;
    // Both raise on a sorted list (they would break its order).
    void Move(int curIndex, int newIndex) override;
    void Exchange(int index1, int index2) override;
    [[nodiscard]] int IndexOf(std::string_view s) const override;
    void SetText(std::string_view text) override;

    // Binary search of a sorted list: true when found, index the first equal item; otherwise
    // index is where s would go. On an unsorted list the result means nothing (as classic).
    bool Find(std::string_view s, int& index) const;
    // Stable: equal items keep their order.
    virtual void Sort();
    void CustomSort(const TStringListSortCompare& compare);

    [[nodiscard]] bool Sorted() const { return FSorted; }
    // Turning it on sorts the list.
    void SetSorted(bool sorted);
    [[nodiscard]] bool CaseSensitive() const { return FCaseSensitive; }
    // A sorted list is sorted again under the new rule.
    void SetCaseSensitive(bool caseSensitive);
    [[nodiscard]] TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }

    [[nodiscard]] int Capacity() const { return int(FItems.capacity()); }
    void SetCapacity(int capacity);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    [[nodiscard]] int CompareStrings(std::string_view a, std::string_view b) const override;
    virtual void Changing();
    virtual void Changed();

private:
    struct TStringItem {
        std::string FString;
        TObject* FObject = nullptr;
    };

    // Where a sorted list takes s; raises for a dupError duplicate, -1 for a dupIgnore one.
    int SortedPosition(std::string_view s, int& existing) const;
    void InsertItem(int index, std::string&& s, TObject* object);
    // Adds many items (or replaces all) as one change: a sorted list sorts the new ones once and
    // merges them in, instead of a vector insert for each. A dupError duplicate raises before
    // anything changes.
    void AddItems(std::vector<TStringItem>&& items, bool replace);
    void SortItems();
    void CheckUnsorted() const;

    std::vector<TStringItem> FItems;
    TDuplicates FDuplicates = dupIgnore;
    bool FSorted = false;
    bool FCaseSensitive = false;
    // Inside a bracket: a change has happened (OnChanging ran, OnChange is owed).
    bool FChangedInUpdate = false;
};
