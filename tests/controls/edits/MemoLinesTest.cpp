// The memo's Lines and line operations: what each does to the text, that each is one undoable
// edit, and that an index outside the lines raises the list-index error and changes nothing.

#include "controls/edits/MemoTestSupport.h"

#include "platform/core/Strings.h"

#include <functional>
#include <vector>

namespace {

TEST_F(MemoTest, LinesViewTheText) {
    Memo->SetText("");
    EXPECT_EQ(Memo->Lines().Count(), 0);
    Memo->SetText("one\r\ntwo\nthree");
    ASSERT_EQ(Memo->Lines().Count(), 3);
    EXPECT_EQ(Memo->Lines()[0], "one");
    EXPECT_EQ(Memo->Lines()[1], "two");
    EXPECT_EQ(Memo->Lines()[2], "three");
    // References stay good while the text does not change.
    const std::string& first = Memo->Lines()[0];
    const std::string& second = Memo->Lines()[1];
    EXPECT_EQ(first + second, "onetwo");
    int start = 0, count = 0;
    Memo->GetLineParas(1, start, count);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(count, 3);
    Memo->GetLineParas(2, start, count);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(count, 5);

    // A trailing break does not add an empty last line, and lines are joined with CR LF whatever
    // break the input used.
    Memo->Lines().SetText("a\nb\n");
    EXPECT_EQ(Memo->Text(), "a\r\nb");
    TStringList list;
    list.Add("x");
    list.Add("y");
    Memo->Lines().Assign(list);
    EXPECT_EQ(Memo->Text(), "x\r\ny");
    EXPECT_EQ(Memo->Lines().IndexOf("y"), 1);
}

// Each case starts from three lines with a cleared history. It must fire OnChange exactly once,
// set Modified, leave exactly one undo record, and be undone back to the start. Inserting at index
// 3, equal to the count, appends.
TEST_F(MemoTest, LineOperationsEditTheTextAsOneUndoableChange) {
    struct TCase {
        const char* Name;
        std::function<void(TNuvMemo&)> Run;
        const char* Expected;
    };
    const std::vector<TCase> cases = {
        {"set", [](TNuvMemo& m) { m.SetLine(1, "B"); }, "a\r\nB\r\nc"},
        {"set the last", [](TNuvMemo& m) { m.Lines().Put(2, "C"); }, "a\r\nb\r\nC"},
        {"add", [](TNuvMemo& m) { m.AddLine("d"); }, "a\r\nb\r\nc\r\nd"},
        {"append", [](TNuvMemo& m) { m.Lines().Append("d"); }, "a\r\nb\r\nc\r\nd"},
        {"insert first", [](TNuvMemo& m) { m.InsertAtLine(0, "z"); }, "z\r\na\r\nb\r\nc"},
        {"insert at the count appends", [](TNuvMemo& m) { m.Lines().Insert(3, "z"); }, "a\r\nb\r\nc\r\nz"},
        {"delete the middle", [](TNuvMemo& m) { m.DeleteLine(1); }, "a\r\nc"},
        {"delete the last", [](TNuvMemo& m) { m.Lines().Delete(2); }, "a\r\nb"},
        {"delete the first", [](TNuvMemo& m) { m.DeleteLine(0); }, "b\r\nc"},
        {"move down", [](TNuvMemo& m) { m.MoveLine(0, 2); }, "b\r\nc\r\na"},
        {"move up", [](TNuvMemo& m) { m.Lines().Move(2, 0); }, "c\r\na\r\nb"},
        {"exchange", [](TNuvMemo& m) { m.ExchangeLines(0, 2); }, "c\r\nb\r\na"},
        {"exchange neighbours", [](TNuvMemo& m) { m.Lines().Exchange(1, 0); }, "b\r\na\r\nc"},
        {"clear", [](TNuvMemo& m) { m.Lines().Clear(); }, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Memo->SetText("a\r\nb\r\nc");
        Memo->ClearUndo();
        int changes = 0;
        Memo->OnChange = [&](TObject*) { ++changes; };
        c.Run(*Memo);
        // The handler is removed before Undo so that the undo's own change is not counted in the
        // next case.
        Memo->OnChange = nullptr;
        EXPECT_EQ(Memo->Text(), c.Expected);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(Memo->Modified());
        EXPECT_EQ(Memo->UndoCount(), 1);
        Memo->Undo();
        EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc");
        // Modified is reset so that the next case's Modified check cannot pass on a flag left over
        // from this one.
        Memo->SetModified(false);
    }
    // On an empty memo, AddLine adds no leading break, and deleting the only line leaves empty
    // text.
    Memo->SetText("");
    Memo->AddLine("first");
    EXPECT_EQ(Memo->Text(), "first");
    Memo->DeleteLine(0);
    EXPECT_EQ(Memo->Text(), "");
}

// Each bad index must raise EStringListError with the index in its message, and must leave the
// text and the undo history untouched. For Insert, index 3 on three lines appends, so 4 is the
// first index out of range.
TEST_F(MemoTest, LineIndexesOutsideTheLinesRaiseTheListIndexError) {
    struct TCase {
        const char* Name;
        std::function<void(TNuvMemo&)> Run;
        const char* Message;
    };
    const std::vector<TCase> cases = {
        {"get -1", [](TNuvMemo& m) { (void)m.GetLine(-1); }, "List index out of bounds (-1)"},
        {"get count", [](TNuvMemo& m) { (void)m.Lines()[3]; }, "List index out of bounds (3)"},
        {"paras", [](TNuvMemo& m) { int s = 0, c = 0; m.GetLineParas(7, s, c); }, "List index out of bounds (7)"},
        {"set", [](TNuvMemo& m) { m.SetLine(3, "x"); }, "List index out of bounds (3)"},
        {"insert past the count", [](TNuvMemo& m) { m.InsertAtLine(4, "x"); }, "List index out of bounds (4)"},
        {"insert -1", [](TNuvMemo& m) { m.Lines().Insert(-1, "x"); }, "List index out of bounds (-1)"},
        {"delete", [](TNuvMemo& m) { m.DeleteLine(3); }, "List index out of bounds (3)"},
        {"move from", [](TNuvMemo& m) { m.MoveLine(5, 0); }, "List index out of bounds (5)"},
        {"move to", [](TNuvMemo& m) { m.Lines().Move(0, 3); }, "List index out of bounds (3)"},
        {"exchange", [](TNuvMemo& m) { m.ExchangeLines(0, -2); }, "List index out of bounds (-2)"},
        {"row text", [](TNuvMemo& m) { (void)m.GetRowText(3); }, "List index out of bounds (3)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Memo->SetText("a\r\nb\r\nc");
        try {
            c.Run(*Memo);
            // Reached only if the operation did not throw.
            ADD_FAILURE() << "no error";
        } catch (const EStringListError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc");
        EXPECT_EQ(Memo->UndoCount(), 0);
    }
    Memo->SetText("");
    // An empty memo has no lines, so even index 0 is out of range.
    EXPECT_THROW((void)Memo->GetLine(0), EStringListError);
}

TEST_F(MemoTest, LinesLoadAndSaveFiles) {
    const std::string file = ::testing::TempDir() + "memo-lines.txt";
    Memo->SetText("alpha\r\nbeta");
    Memo->SaveToFile(file);
    Memo->SetText("");
    Memo->LoadFromFile(file);
    EXPECT_EQ(Memo->Text(), "alpha\r\nbeta");
    // A failed load throws EFOpenError and keeps the current text.
    EXPECT_THROW(Memo->LoadFromFile(file + ".missing"), EFOpenError);
    EXPECT_EQ(Memo->Text(), "alpha\r\nbeta");
    std::remove(file.c_str());
}

TEST_F(MemoTest, AnEmptyFirstLineAddedToAnEmptyMemoIsKept) {
    // Lines added one by one, the first of them empty, as a list of paragraphs is copied in.
    TStringList source;
    // "\nsecond\n" gives the lines "" and "second", because the trailing break ends the list
    // without adding a line.
    source.SetText("\nsecond\n");
    Memo->Lines().AddStrings(source);
    EXPECT_EQ(Memo->Lines().Count(), 2);
    EXPECT_EQ(Memo->Text(), "\r\nsecond");

    Memo->Lines().Clear();
    // Adding "" to an empty memo makes one line even though the text stays empty. Inserting
    // "first" before it keeps that empty line as a trailing break.
    Memo->Lines().Add("");
    EXPECT_EQ(Memo->Lines().Count(), 1);
    EXPECT_EQ(Memo->Lines()[0], "");
    Memo->Lines().Insert(0, "first");
    EXPECT_EQ(Memo->Text(), "first\r\n");
    EXPECT_EQ(Memo->Lines().Count(), 2);

    // Taking the lone empty line away, or clearing, leaves no lines.
    for (int way = 0; way < 3; ++way) {
        Memo->Lines().Clear();
        Memo->Lines().Add("");
        ASSERT_EQ(Memo->Lines().Count(), 1);
        if (way == 0) Memo->Lines().Delete(0);
        if (way == 1) Memo->Lines().Clear();
        if (way == 2) Memo->Lines().SetText("");
        EXPECT_EQ(Memo->Lines().Count(), 0) << way;
        // Adding "x" must give "x" with no leading break, which proves that no empty line was left
        // behind.
        Memo->Lines().Add("x");
        EXPECT_EQ(Memo->Text(), "x") << way;
    }
}

TEST_F(MemoTest, AChangeHandlerMayFreeTheMemoInAnyLineOperation) {
    const std::vector<std::pair<const char*, std::function<void(TStrings&)>>> operations = {
        {"Add", [](TStrings& l) { l.Add("c"); }},
        {"Insert", [](TStrings& l) { l.Insert(0, "c"); }},
        {"Put", [](TStrings& l) { l.Put(1, "c"); }},
        {"Delete", [](TStrings& l) { l.Delete(0); }},
        {"Move", [](TStrings& l) { l.Move(0, 1); }},
        {"Exchange", [](TStrings& l) { l.Exchange(0, 1); }},
        {"Text", [](TStrings& l) { l.SetText("x\ny"); }},
        {"Assign", [](TStrings& l) {
             TStringList source;
             source.Add("");
             l.Assign(source);
         }},
        {"Clear", [](TStrings& l) { l.Clear(); }},
    };
    for (const auto& [name, operation] : operations) {
        // A new memo is made for each operation, because the previous one was deleted by its
        // handler.
        Memo = &MakeComponent<TNuvMemo>(*Form);
        Memo->SetParent(Form.get());
        Memo->SetText("a\r\nb");
        Headless.Pump();
        // The lambda captures the fixture's Memo pointer by reference, so deleting the memo also
        // sets that pointer to null. The operation must then return without touching the freed
        // memo.
        Memo->OnChange = [&memo = Memo](TObject*) { delete std::exchange(memo, nullptr); };
        operation(Memo->Lines());
        EXPECT_EQ(Memo, nullptr) << name;
        Headless.Pump();
    }
}

TEST_F(MemoTest, LoneBreaksNeverPairUpAcrossALineOperation) {
    // A lone CR before the edit and a lone LF after it would read as one break and lose a line.
    struct TCase {
        const char* Name;
        const char* Text;
        std::function<void(TStrings&)> Operation;
        std::vector<std::string> Lines;
    };
    // In each case the edit puts a lone CR and a lone LF next to each other. The expected lines
    // show that the two stay separate breaks.
    const std::vector<TCase> cases = {
        {"insert a text starting with LF after a lone CR", "a\rb", [](TStrings& l) { l.Insert(1, "\nx"); },
         {"a", "", "x", "b"}},
        {"put a text ending with CR before a lone LF", "a\nb", [](TStrings& l) { l.Put(0, "x\r"); }, {"x", "", "b"}},
        {"empty a line between a lone CR and a lone LF", "a\rX\nb", [](TStrings& l) { l.Put(1, ""); },
         {"a", "", "b"}},
        {"delete the line before an empty one", "a\rX\n\nb", [](TStrings& l) { l.Delete(1); }, {"a", "", "b"}},
        {"move an empty line between them", "a\rX\n\rb", [](TStrings& l) { l.Move(2, 1); }, {"a", "", "X", "b"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Memo->SetText(c.Text);
        c.Operation(Memo->Lines());
        std::vector<std::string> lines;
        for (int i = 0; i < Memo->Lines().Count(); ++i)
            lines.push_back(Memo->Lines()[i]);
        EXPECT_EQ(lines, c.Lines);
        // Undo must give back the exact original text, lone breaks included.
        Memo->Undo();
        EXPECT_EQ(Memo->Text(), c.Text);
    }
}

} // namespace
