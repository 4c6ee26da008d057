// String lists: index checks that never reach memory, the text forms in both directions, the
// name=value view, sorted lists and their duplicates, change events under brackets, and files.

#include "platform/core/Strings.h"
#include "support/ScratchDirTest.h"
#include "support/StringItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Adds each text with Add in order, so on a sorted list the items land where the sort puts them.
// It answers the same list it was given.
TStringList& Fill(TStringList& list, std::initializer_list<const char*> items) {
    for (const char* s : items)
        list.Add(s);
    return list;
}

// Runs the call and answers the message of the EStringListError it raised ("" if none).
std::string ListError(const std::function<void()>& call) {
    // Only EStringListError is caught; any other exception goes on out of the test.
    try {
        call();
    } catch (const EStringListError& e) {
        return e.what();
    }
    return "";
}

// One call to make on the list {"a", "b", "c"}, with the exact message it must raise. What labels
// the failure output.
struct TIndexCase {
    const char* What;
    std::function<void(TStringList&)> Call;
    const char* Message;
};

// Valid indexes here are 0 to 2, and 0 to 3 for Insert, which may append at Count. Each case
// checks three things: the message names the bad index (for Move and Exchange, the one of the two
// that is bad), the items are untouched, and OnChanging never ran. So bounds are checked before
// anything is reported.
TEST(StringListTest, IndexesOutsideTheListRaiseAndChangeNothing) {
    TObject object;
    const TIndexCase cases[] = {
        {"Get -1", [](TStringList& l) { (void)l[-1]; }, "List index out of bounds (-1)"},
        {"Get Count", [](TStringList& l) { (void)l.Strings(3); }, "List index out of bounds (3)"},
        {"Objects", [](TStringList& l) { (void)l.Objects(7); }, "List index out of bounds (7)"},
        {"Put", [](TStringList& l) { l.Put(3, "x"); }, "List index out of bounds (3)"},
        {"PutObject", [&](TStringList& l) { l.PutObject(-2, &object); }, "List index out of bounds (-2)"},
        {"Delete", [](TStringList& l) { l.Delete(3); }, "List index out of bounds (3)"},
        {"Insert past the end", [](TStringList& l) { l.Insert(4, "x"); }, "List index out of bounds (4)"},
        {"Insert before", [](TStringList& l) { l.Insert(-1, "x"); }, "List index out of bounds (-1)"},
        {"Move from", [](TStringList& l) { l.Move(3, 0); }, "List index out of bounds (3)"},
        {"Move to", [](TStringList& l) { l.Move(0, -1); }, "List index out of bounds (-1)"},
        {"Exchange", [](TStringList& l) { l.Exchange(0, 3); }, "List index out of bounds (3)"},
        {"Names", [](TStringList& l) { (void)l.Names(3); }, "List index out of bounds (3)"},
        {"ValueFromIndex", [](TStringList& l) { l.SetValueFromIndex(-1, "v"); },
         "List index out of bounds (-1)"},
    };
    for (const auto& c : cases) {
        TStringList list;
        Fill(list, {"a", "b", "c"});
        int changes = 0;
        list.OnChanging = [&](TObject*) { ++changes; };
        EXPECT_EQ(ListError([&] { c.Call(list); }), c.Message) << c.What;
        EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c"})) << c.What;
        EXPECT_EQ(changes, 0) << c.What;
    }
    // On an empty list even index 0 is out of bounds.
    TStringList empty;
    EXPECT_EQ(ListError([&] { (void)empty[0]; }), "List index out of bounds (0)");
}

// Every edit carries each item's object along with its string.
TEST(StringListTest, EditsCarryTheirObjects) {
    TObject a, b, c;
    TStringList list;
    EXPECT_EQ(list.AddObject("a", &a), 0);
    EXPECT_EQ(list.AddObject("b", &b), 1);
    EXPECT_EQ(list.Add("c"), 2);
    list.PutObject(2, &c);
    list.InsertObject(0, "z", nullptr);
    // Inserting at Count (4 here) appends rather than raising.
    list.Insert(4, "end");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"z", "a", "b", "c", "end"}));

    // Move removes the item and then inserts it at the target index. From z,a,b,c,end: removing a
    // gives z,b,c,end, and inserting at 3 gives z,b,c,a,end.
    list.Move(1, 3); // a goes after c
    EXPECT_EQ(Items(list), (std::vector<std::string>{"z", "b", "c", "a", "end"}));
    EXPECT_EQ(list.Objects(3), &a);
    list.Move(3, 0);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "z", "b", "c", "end"}));
    EXPECT_EQ(list.Objects(0), &a);
    list.Exchange(0, 3);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"c", "z", "b", "a", "end"}));
    EXPECT_EQ(list.Objects(0), &c);
    EXPECT_EQ(list.Objects(3), &a);
    // Deleting z leaves c,b,a,end, so b's object is found at index 1.
    list.Delete(1);
    EXPECT_EQ(list.IndexOfObject(&b), 1);
    list.Put(1, "B");
    EXPECT_EQ(list.Objects(1), &b) << "Put keeps the object";

    EXPECT_EQ(list.IndexOf("C"), 0) << "letter case ignored by default";
    EXPECT_EQ(list.IndexOf("nothing"), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("C"), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Text ends every item with a line feed, the last one too, unless the trailing break is switched
// off.
TEST(StringListTest, TextWritesLineFeedsAndReadsEveryLineBreak) {
    TStringList list;
    Fill(list, {"one", "", "three"});
    EXPECT_EQ(list.Text(), "one\n\nthree\n");
    list.SetTrailingLineBreak(false);
    EXPECT_EQ(list.Text(), "one\n\nthree");

    // SetText replaces what the list held ("old" is gone in every case). CR, LF and CRLF each
    // count as one break, but LF followed by CR counts as two. One break at the very end closes
    // the last item without adding an empty one, so "\n" gives a single empty item. UTF-8 bytes
    // pass through unchanged.
    const struct {
        const char* Text;
        std::vector<std::string> Items;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"x\r", {"x"}},
        {"caf\xC3\xA9\r\n\xE4\xB8\xAD", {"caf\xC3\xA9", "\xE4\xB8\xAD"}},
    };
    for (const auto& c : cases) {
        TStringList l;
        l.Add("old");
        l.SetText(c.Text);
        EXPECT_EQ(Items(l), c.Items) << c.Text;
    }
    // A sorted list sorts the lines SetText reads, whatever breaks separate them.
    TStringList sorted;
    sorted.SetSorted(true);
    sorted.SetText("b\r\na\rc");
    EXPECT_EQ(Items(sorted), (std::vector<std::string>{"a", "b", "c"}));
}

// With the trailing break off, a final empty item survives a write and read back, as in {"a", ""}
// and "a\n". The single empty item {""} is not in the table: its text is empty, and empty text
// reads back as no items.
TEST(StringListTest, WithoutTrailingBreaksEveryListOfTwoOrMoreItemsReadsBack) {
    const std::vector<std::vector<std::string>> lists = {
        {"a", ""}, {"", ""}, {"a", "", ""}, {"", "b"}, {"a", "b"}, {"a"}, {}};
    for (const auto& items : lists) {
        TStringList list;
        list.SetTrailingLineBreak(false);
        for (const auto& item : items)
            list.Add(item);
        TStringList back;
        back.SetTrailingLineBreak(false);
        back.SetText(list.Text());
        EXPECT_EQ(Items(back), items) << list.Text();
    }
    // With the trailing break off, a final CRLF separates an empty last item instead of merely
    // ending "a".
    TStringList crlf;
    crlf.SetTrailingLineBreak(false);
    crlf.SetText("a\r\n");
    EXPECT_EQ(Items(crlf), (std::vector<std::string>{"a", ""}));
}

// Delimiter and quote must be punctuation. Control bytes, whitespace, letters, digits, DEL and
// bytes above 0x7F all raise and leave the defaults ',' and '"'. Neither may equal the other.
TEST(StringListTest, OnlyPunctuationDelimitsOrQuotes) {
    for (const char c : {'\0', '\t', ' ', '\n', '\r', 'a', 'Z', '7', '\x7F', '\xC3'}) {
        TStringList list;
        EXPECT_THROW(list.SetDelimiter(c), EStringListError) << int(c);
        EXPECT_THROW(list.SetQuoteChar(c), EStringListError) << int(c);
        EXPECT_EQ(list.Delimiter(), ',');
        EXPECT_EQ(list.QuoteChar(), '"');
    }
    TStringList list;
    EXPECT_THROW(list.SetDelimiter('"'), EStringListError) << "the quote character";
    EXPECT_THROW(list.SetQuoteChar(','), EStringListError) << "the delimiter";
    list.SetDelimiter('|');
    list.SetQuoteChar('\'');
    // This item holds both the quote and the delimiter, so it must be quoted, with its inner quote
    // doubled, to read back.
    list.Add("it's | here");
    list.Add("");
    TStringList back;
    back.SetDelimiter('|');
    back.SetQuoteChar('\'');
    back.SetDelimitedText(list.DelimitedText());
    EXPECT_EQ(Items(back), (std::vector<std::string>{"it's | here", ""}));
}

// An item is quoted only when its plain form would not read back: it contains a space, tab,
// delimiter or quote, or it is the only item and is empty, since "" alone would read as no items.
// An empty item among others is written bare ("a,,b", "x,"). Non-ASCII bytes stay bare.
TEST(StringListTest, DelimitedTextQuotesWhatWouldNotReadBack) {
    const struct {
        std::vector<std::string> Items;
        const char* Comma;
    } cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b"}, "a,b"},
        {{"a", "", "b"}, "a,,b"},
        {{"two words", "x"}, "\"two words\",x"},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"caf\xC3\xA9"}, "caf\xC3\xA9"},
        {{"x", ""}, "x,"},
    };
    for (const auto& c : cases) {
        TStringList list;
        for (const auto& s : c.Items)
            list.Add(s);
        EXPECT_EQ(list.CommaText(), c.Comma);
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(Items(back), c.Items) << c.Comma;
    }

    // Without StrictDelimiter, runs of spaces separate items just as commas do, so "  a  b ,"
    // gives a and b. ",," gives an empty item, and the trailing comma gives an empty last item.
    TStringList list;
    list.SetCommaText("  a  b , \"c d\" ,,e,");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c d", "", "e", ""}))
        << "without StrictDelimiter spaces separate too and are dropped around items";
    // A quote that is never closed takes the rest of the text as its item.
    list.SetCommaText("\"open quote, never closed");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"open quote, never closed"}));

    // With StrictDelimiter only ';' separates, so the spaces around " a b " belong to the item and
    // need no quotes. Once strict is off, the same item must be quoted, because its spaces would
    // otherwise split it.
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    list.SetStrictDelimiter(true);
    list.SetDelimitedText(" a b ;'it''s; here';");
    EXPECT_EQ(Items(list), (std::vector<std::string>{" a b ", "it's; here", ""}));
    EXPECT_EQ(list.DelimitedText(), " a b ;'it''s; here';");
    list.SetStrictDelimiter(false);
    EXPECT_EQ(list.DelimitedText(), "' a b ';'it''s; here';");
    // CommaText always uses ',' and '"' whatever Delimiter and QuoteChar are set to. "it's; here"
    // is quoted there because of its space.
    EXPECT_EQ(list.CommaText(), "\" a b \",\"it's; here\",") << "CommaText keeps its own delimiters";
}

// Names and ValueFromIndex split at the first '='. An item with none has an empty name and an
// empty value, so Values("plain") answers "". "=nameless" has the empty name, which Values("")
// finds. Names match regardless of letter case.
TEST(StringListTest, NameValueView) {
    TStringList list;
    Fill(list, {"ColorA=FF0000", "plain", "Key=a=b", "=nameless", "ColorB="});
    EXPECT_EQ(list.Names(0), "ColorA");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.ValueFromIndex(1), "");
    EXPECT_EQ(list.ValueFromIndex(2), "a=b") << "the first separator splits";
    EXPECT_EQ(list.Values("colora"), "FF0000");
    EXPECT_EQ(list.Values("key"), "a=b");
    EXPECT_EQ(list.Values(""), "nameless");
    EXPECT_EQ(list.Values("plain"), "") << "an item without a separator has no name";
    EXPECT_EQ(list.IndexOfName("COLORB"), 4);

    // SetValue rewrites a matching item using the name as passed now ("colorA"), or appends a new
    // pair. An empty value deletes the item, and an empty value for a missing name adds nothing.
    // Count: 5, plus ColorC makes 6, minus Key makes 5, and "absent" leaves 5.
    list.SetValue("colorA", "00FF00");
    EXPECT_EQ(list[0], "colorA=00FF00");
    list.SetValue("ColorC", "x");
    EXPECT_EQ(list[5], "ColorC=x");
    list.SetValue("Key", "");
    EXPECT_EQ(list.IndexOfName("Key"), -1);
    list.SetValue("absent", "");
    EXPECT_EQ(list.Count(), 5);
    list.SetValueFromIndex(0, "1");
    EXPECT_EQ(list[0], "colorA=1");
    // The new separator applies to every lookup, so the items written with '=' no longer have
    // names.
    list.SetNameValueSeparator(':');
    list.AddPair("host", "example:80");
    EXPECT_EQ(list.Values("HOST"), "example:80");
    EXPECT_EQ(list.Values("colorA"), "") << "'=' is no longer the separator";
}

// Sorting ignores letter case by default, and Add answers the position the item took. Under the
// default dupIgnore, adding an equal item adds nothing and answers the index of the one already
// there.
TEST(StringListTest, SortedListsKeepOrderAndApplyDuplicates) {
    TStringList list;
    Fill(list, {"pear", "Apple", "fig"});
    list.SetSorted(true);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Apple", "fig", "pear"}));
    EXPECT_EQ(list.Add("banana"), 1);
    EXPECT_EQ(list.Add("APPLE"), 0) << "dupIgnore answers the item already there";
    EXPECT_EQ(list.Count(), 4);
    int index = -1;
    EXPECT_TRUE(list.Find("FIG", index));
    EXPECT_EQ(index, 2);
    // After the miss, index reads 2. That is both its previous value and where "cherry" would
    // sort, between banana and fig.
    EXPECT_FALSE(list.Find("cherry", index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.IndexOf("PEAR"), 3);

    // Insert, Put and Exchange are refused on any sorted list, whatever the duplicates rule, and
    // none of the four failing calls changes the count.
    list.SetDuplicates(dupError);
    EXPECT_EQ(ListError([&] { list.Add("Fig"); }), "String list does not allow duplicates");
    EXPECT_EQ(ListError([&] { list.Insert(0, "a"); }), "Operation not allowed on sorted list");
    EXPECT_EQ(ListError([&] { list.Put(0, "a"); }), "Operation not allowed on sorted list");
    EXPECT_EQ(ListError([&] { list.Exchange(0, 1); }), "Operation not allowed on sorted list");
    EXPECT_EQ(list.Count(), 4);

    TObject first, second;
    // Under dupAccept, equal items go after the ones already there, in the order they arrive.
    list.SetDuplicates(dupAccept);
    list.AddObject("fig", &first);
    list.AddObject("FIG", &second);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Apple", "banana", "fig", "fig", "FIG", "pear"}));
    EXPECT_EQ(list.Objects(3), &first) << "equal items stay in the order they came";
    EXPECT_TRUE(list.Find("Fig", index));
    EXPECT_EQ(index, 2) << "Find answers the first equal item";

    // Switching to case-sensitive re-sorts the list in byte order, which puts uppercase before
    // lowercase. After that, "Fig" equals nothing.
    list.SetCaseSensitive(true);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Apple", "FIG", "banana", "fig", "fig", "pear"}));
    EXPECT_FALSE(list.Find("Fig", index));
}

// Counts the comparisons a sorted list makes.
class TCountingList : public TStringList {
public:
    mutable long long Compares = 0;

protected:
    int CompareStrings(std::string_view a, std::string_view b) const override {
        ++Compares;
        return TStringList::CompareStrings(a, b);
    }
};

// All 4000 items are equal under the case-blind compare. With n = 4000 and log2(n) about 12, a
// search per item costs about 96,000 comparisons, under the 120,000 bound. A scan would cost about
// 8,000,000.
TEST(StringListTest, AddingManyEqualItemsToASortedListSearchesRatherThanScans) {
    TCountingList list;
    list.SetSorted(true);
    list.SetDuplicates(dupAccept);
    TObject last;
    constexpr int n = 4000;
    for (int i = 0; i < n; ++i)
        list.AddObject(i % 2 ? "same" : "SAME", i == n - 1 ? &last : nullptr);
    EXPECT_EQ(list.Count(), n);
    EXPECT_EQ(list.Objects(n - 1), &last) << "a new equal item goes after the ones already there";
    // A binary search for each: about n * 2 log2(n), far below the n * n / 2 of a scan.
    EXPECT_LT(list.Compares, 30LL * n);
}

// The handler empties the list after the index was checked, so each edit must check again after
// OnChanging and raise then. Exchange reports its first index, 0. In every case the list stays
// empty.
TEST(StringListTest, AnOnChangingHandlerThatShortensTheListMakesTheChangeRaise) {
    const TIndexCase cases[] = {
        {"Delete", [](TStringList& l) { l.Delete(2); }, "List index out of bounds (2)"},
        {"Put", [](TStringList& l) { l.Put(2, "x"); }, "List index out of bounds (2)"},
        {"PutObject", [](TStringList& l) { l.PutObject(2, nullptr); }, "List index out of bounds (2)"},
        {"Insert", [](TStringList& l) { l.Insert(3, "x"); }, "List index out of bounds (3)"},
        {"Move", [](TStringList& l) { l.Move(2, 0); }, "List index out of bounds (2)"},
        {"Exchange", [](TStringList& l) { l.Exchange(0, 2); }, "List index out of bounds (0)"},
    };
    for (const auto& c : cases) {
        TStringList list;
        Fill(list, {"a", "b", "c"});
        list.OnChanging = [&](TObject*) {
            list.OnChanging = nullptr;
            list.Clear();
        };
        EXPECT_EQ(ListError([&] { c.Call(list); }), c.Message) << c.What;
        EXPECT_EQ(list.Count(), 0) << c.What;
    }

    // The value put may be an item the handler removes.
    TStringList list;
    // The long item outgrows a short-string buffer. The value passed to Put is item 2, which the
    // handler deletes, so Put must keep the value it was given before the handler runs.
    Fill(list, {"a", "b", "a long item, longer than any short string buffer"});
    list.OnChanging = [&](TObject*) {
        list.OnChanging = nullptr;
        list.Delete(2);
    };
    list.Put(0, list[2]);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a long item, longer than any short string buffer", "b"}));

    // A custom sort sorts what the handler left.
    list.Clear();
    // The handler deletes "c" first, and the sort then orders the "b" and "a" that remain.
    Fill(list, {"c", "b", "a"});
    list.OnChanging = [&](TObject*) {
        list.OnChanging = nullptr;
        list.Delete(0);
    };
    list.CustomSort([](TStringList& l, int i, int j) { return l[i].compare(l[j]); });
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b"}));
}

TEST(StringListTest, BulkFillsOfASortedListApplyDuplicatesInOneChange) {
    TObject object;
    TStringList other;
    Fill(other, {"b", "A", "c", "a"});
    other.PutObject(3, &object);

    // Under dupIgnore the first of equals stays, so "b" is dropped after "B": d,B,b,a gives a,B,d.
    TStringList list;
    list.SetSorted(true);
    list.SetText("d\nB\nb\na");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "B", "d"}))
        << "dupIgnore keeps the first of equals";
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    // Only "c" is new. "b", "A" and "a" equal items already there, and the whole batch reports one
    // change.
    list.AddStrings(other);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "B", "c", "d"}));
    EXPECT_EQ(changes, 1);

    // Each item from other goes after its equals, in other's order: b after B, A after a, c after
    // c, then a after A. The last "a" brings the object from other's index 3, which lands at index
    // 2.
    list.SetDuplicates(dupAccept);
    list.AddStrings(other);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "A", "a", "B", "b", "c", "c", "d"}))
        << "new items go after their equals, in the order they came";
    EXPECT_EQ(list.Objects(2), &object);

    // Both failing fills leave the 8 items and report no change, so a duplicate found anywhere in
    // the batch stops the whole batch.
    list.SetDuplicates(dupError);
    EXPECT_EQ(ListError([&] { list.SetText("x\ny\nX"); }), "String list does not allow duplicates");
    EXPECT_EQ(ListError([&] { list.AddStrings(other); }), "String list does not allow duplicates");
    EXPECT_EQ(list.Count(), 8);
    EXPECT_EQ(changes, 2);
    list.SetText("x\nw");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"w", "x"}));
}

TEST(StringListTest, CustomSortOrdersByTheCallersRule) {
    TStringList list;
    Fill(list, {"ccc", "a", "bb", "dd", "e"});
    // The comparator answers negative, zero or positive, here by length, so the one-letter items
    // come before the two-letter ones.
    list.CustomSort([](TStringList& l, int a, int b) { return int(l[a].size()) - int(l[b].size()); });
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "e", "bb", "dd", "ccc"}));
    // Sort returns to the list's own case-blind order.
    list.Sort();
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "bb", "ccc", "dd", "e"}));
}

// OnChanging runs before a change and sees the old count. OnChange runs after it and sees the new
// count.
TEST(StringListTest, ChangeEventsRunOncePerOutermostBracket) {
    TStringList list;
    std::vector<std::string> log;
    list.OnChanging = [&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        log.push_back("changing " + std::to_string(list.Count()));
    };
    list.OnChange = [&](TObject*) { log.push_back("change " + std::to_string(list.Count())); };

    list.Add("a");
    EXPECT_EQ(log, (std::vector<std::string>{"changing 0", "change 1"}));
    log.clear();

    // Inside nested brackets OnChanging runs once, at the first change (count 1). OnChange runs
    // only at the outermost EndUpdate: {a}, add b, delete a, add c, add d leaves 3 items.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("b");
    list.Delete(0);
    list.Add("c");
    list.EndUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"changing 1"}));
    list.Add("d");
    list.EndUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"changing 1", "change 3"}));
    log.clear();

    list.BeginUpdate();
    list.EndUpdate();
    // Clearing three items reports once. Clearing the now empty list reports nothing.
    list.Clear();
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"changing 3", "change 0"}))
        << "an empty bracket and clearing an empty list report nothing";
    // An EndUpdate with no open bracket raises.
    EXPECT_THROW(list.EndUpdate(), EUpdateBracketError);
}

// Assign replaces the items and copies their objects along with the Sorted, Duplicates and
// Delimiter settings, reporting one change.
TEST(StringListTest, AssignAndAddStrings) {
    TObject object;
    TStringList source;
    source.SetSorted(true);
    source.SetDuplicates(dupAccept);
    source.SetDelimiter(';');
    Fill(source, {"b", "a", "b"});
    source.PutObject(0, &object);

    TStringList copy;
    Fill(copy, {"old"});
    int changes = 0;
    copy.OnChange = [&](TObject*) { ++changes; };
    copy.Assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Items(copy), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(copy.Objects(0), &object);
    EXPECT_TRUE(copy.Sorted());
    EXPECT_EQ(copy.Duplicates(), dupAccept);
    EXPECT_EQ(copy.Delimiter(), ';');
    EXPECT_TRUE(copy.Equals(source));

    TStringList plain;
    Fill(plain, {"x"});
    plain.AddStrings(source);
    // Adding a list to itself appends the four items it held when the call began, doubling it.
    plain.AddStrings(plain);
    EXPECT_EQ(Items(plain), (std::vector<std::string>{"x", "a", "b", "b", "x", "a", "b", "b"}));
    // Assigning a list to itself leaves its three items.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 3);
}

class StringListFileTest : public ScratchDirTest {
protected:
    StringListFileTest() : ScratchDirTest("nuv-strings") {}
};

// The file has a byte order mark, mixed breaks and no final break. Loading skips the mark. Saving
// writes no mark and ends every item with a line feed, so the added empty item adds a second "\n"
// at the end.
TEST_F(StringListFileTest, RoundTripSkipsTheByteOrderMarkAndReadsAnyLineBreak) {
    const std::string name = (Dir / "lines.txt").string();
    {
        std::ofstream(name, std::ios::binary) << "\xEF\xBB\xBF"
                                                 "first\r\nsecond\rthird\n\xE4\xB8\xAD";
    }
    TStringList list;
    list.LoadFromFile(name);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"first", "second", "third", "\xE4\xB8\xAD"}));
    list.Add("");
    list.SaveToFile(name);
    EXPECT_EQ(ReadFile(name), "first\nsecond\nthird\n\xE4\xB8\xAD\n\n");
    TStringList back;
    back.LoadFromFile(name);
    EXPECT_TRUE(back.Equals(list));
}

// Opening either a missing file or a directory raises EFOpenError and leaves the list's items as
// they were. Both error messages contain the path.
TEST_F(StringListFileTest, FileErrorsNameTheFileAndKeepTheList) {
    TStringList list;
    list.Add("kept");
    const std::string missing = (Dir / "missing.txt").string();
    try {
        list.LoadFromFile(missing);
        ADD_FAILURE() << "loading a missing file raised nothing";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    EXPECT_THROW(list.LoadFromFile(Dir.string()), EFOpenError);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"kept"}));

    const std::string unwritable = (Dir / "no-such-folder" / "out.txt").string();
    try {
        list.SaveToFile(unwritable);
        ADD_FAILURE() << "saving into a missing folder raised nothing";
    } catch (const EFCreateError& e) {
        EXPECT_NE(std::string(e.what()).find(unwritable), std::string::npos) << e.what();
    }
}

// The items run "item 99999" down to "item 0". Inserting "head" and deleting index 50000, which
// lies before "item 0", leaves "item 0" at 99999, found here despite the different letter case.
TEST(StringListTest, HundredThousandItemsStayConsistent) {
    TStringList list;
    list.SetCapacity(100000);
    for (int i = 0; i < 100000; ++i)
        list.Add("item " + std::to_string(99999 - i));
    list.Insert(0, "head");
    list.Delete(50000);
    EXPECT_EQ(list.Count(), 100000);
    EXPECT_EQ(list.IndexOf("ITEM 0"), 99999);
    list.Delete(0);
    // After "head" is deleted and the list sorted, "item 0" sorts first and Find locates items by
    // binary search.
    list.SetSorted(true);
    int index = 0;
    ASSERT_TRUE(list.Find("item 12345", index));
    EXPECT_EQ(list[index], "item 12345");
    EXPECT_EQ(list[0], "item 0");
}

} // namespace
