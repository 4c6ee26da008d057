// The lines and rows the memo keeps up to date edit by edit are the ones it builds from the
// whole text, across many edits of a long text (lines kept in blocks that split and join);
// a new width cuts the rows again without measuring, a new font measures again.

#include "controls/edits/MemoTestSupport.h"

#include <random>
#include <string>

namespace {

class MemoLayoutTest : public MemoTest {
protected:
    // A second memo of the same size and settings that builds its layout from scratch.
    TNuvMemo& Reference() {
        auto& m = MakeComponent<TNuvMemo>(*Form);
        m.SetThemeMode(ttmNone);
        m.SetWordWrap(Memo->WordWrap());
        m.SetBounds(Memo->Left(), Memo->Top() + 130, Memo->Width(), Memo->Height());
        m.SetParent(Form.get());
        m.Font().Assign(Memo->Font());
        Headless.Pump();
        return m;
    }

    // Every line and row of the memo equals the reference's built from the same text.
    static void ExpectSameLayout(TNuvMemo& memo, TNuvMemo& fresh, const std::string& where) {
        fresh.SetText(memo.Text());
        TNuvMemoTextLayout& a = memo.DisplayText();
        TNuvMemoTextLayout& b = fresh.DisplayText();
        ASSERT_EQ(memo.TextRect().Width(), fresh.TextRect().Width()) << where;
        ASSERT_EQ(a.LineCount(), b.LineCount()) << where;
        ASSERT_EQ(a.RowCount(), b.RowCount()) << where;
        EXPECT_EQ(a.Width(), b.Width()) << where;
        for (int i = 0; i < a.LineCount(); ++i) {
            int s1 = 0, c1 = 0, s2 = 0, c2 = 0;
            a.GetLineInfo(i, true, s1, c1);
            b.GetLineInfo(i, true, s2, c2);
            ASSERT_TRUE(s1 == s2 && c1 == c2) << where << ": line " << i << " " << s1 << "+" << c1 << " against "
                                              << s2 << "+" << c2;
        }
        for (int i = 0; i < a.RowCount(); ++i) {
            const TNuvMemoRow r1 = a.Rows(i), r2 = b.Rows(i);
            ASSERT_TRUE(r1.Line == r2.Line && r1.CharPos == r2.CharPos && r1.CharCount == r2.CharCount &&
                        r1.Width == r2.Width)
                << where << ": row " << i << " line " << r1.Line << " at " << r1.CharPos << "+" << r1.CharCount
                << " wide " << r1.Width << " against line " << r2.Line << " at " << r2.CharPos << "+"
                << r2.CharCount << " wide " << r2.Width;
            ASSERT_EQ(a.RowDX(i), b.RowDX(i)) << where << ": row " << i;
        }
        for (int p = 1; p <= memo.TextModel().Length() + 1; p += 7)
            ASSERT_EQ(a.CharPosToRow(p), b.CharPosToRow(p)) << where << ": position " << p;
    }
};

std::string LongText(std::mt19937& rng, int lines) {
    static const std::vector<std::string> words{"alpha", "be", "gamma,", "d", "\xC3\xA9t\xC3\xA9", "e\xCC\x81t\xC3\xA9",
                                                "\xF0\x9F\x98\x80", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww", "x.y"};
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i) text += i % 17 == 0 ? "\n" : i % 23 == 0 ? "\r" : "\r\n";
        const int n = int(rng() % 9);
        for (int w = 0; w < n; ++w)
            text += (w ? " " : "") + words[rng() % words.size()];
    }
    return text;
}

TEST_F(MemoLayoutTest, EditsOfALongTextKeepTheLayoutOfTheWholeText) {
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "word wrap" : "no wrap");
        Memo->SetWordWrap(wrap);
        Headless.Pump();
        TNuvMemo& fresh = Reference();
        std::mt19937 rng(wrap ? 11 : 5);
        Memo->SetText(LongText(rng, 600));
        ExpectSameLayout(*Memo, fresh, "at the start");
        for (int step = 0; step < 120 && !HasFailure(); ++step) {
            const int length = Memo->TextModel().Length();
            const int at = 1 + int(rng() % unsigned(length + 1));
            // Small edits mostly; now and then hundreds of lines go or come at once.
            const int kind = int(rng() % 10);
            const int count = kind < 6 ? int(rng() % 3) : kind < 8 ? int(rng() % 4000) : 0;
            std::string with = kind < 6 ? std::string(rng() % 2 ? "\r\n" : "q ") : kind < 8 ? "" : LongText(rng, 1 + int(rng() % 300));
            Memo->Replace(at, std::min(count, length + 1 - at), with);
            ExpectSameLayout(*Memo, fresh, "step " + std::to_string(step));
        }
        // Undone edit by edit, the layout still follows the text.
        for (int undo = 0; Memo->CanUndo() && !HasFailure(); ++undo) {
            Memo->Undo();
            if (undo % 4 == 0) ExpectSameLayout(*Memo, fresh, "undo " + std::to_string(undo));
        }
        ExpectSameLayout(*Memo, fresh, "after undo");
        fresh.Free();
    }
}

TEST_F(MemoLayoutTest, ANewWidthCutsTheRowsAgainWithoutMeasuring) {
    Memo->SetWordWrap(true);
    std::mt19937 rng(3);
    Memo->SetText(LongText(rng, 300));
    Headless.Pump();
    const int rowsBefore = Memo->Rows();
    (void)Memo->DisplayText().TakeMeasuredRows();
    for (const int width : {120, 310, 57, 200}) {
        SCOPED_TRACE(width);
        Memo->SetBounds(Memo->Left(), Memo->Top(), width, Memo->Height());
        Headless.Pump();
        EXPECT_EQ(Memo->DisplayText().TakeMeasuredRows(), 0);
        TNuvMemo& fresh = Reference();
        ExpectSameLayout(*Memo, fresh, "width " + std::to_string(width));
        fresh.Free();
    }
    EXPECT_EQ(Memo->Rows(), rowsBefore); // the first width again
    (void)Memo->DisplayText().TakeMeasuredRows();

    // A new font, or new tab stops, measure every line again.
    Memo->Font().SetSize(Memo->Font().Size() + 3);
    Headless.Pump();
    EXPECT_EQ(Memo->DisplayText().TakeMeasuredRows(), Memo->Rows());
    TNuvMemo& fresh = Reference();
    ExpectSameLayout(*Memo, fresh, "a larger font");
    fresh.Free();
    Memo->SetTabChars(4);
    Headless.Pump();
    EXPECT_EQ(Memo->DisplayText().TakeMeasuredRows(), Memo->Rows());
}


// Edits at the edges of the blocks lines are kept in, the whole text going, and a paste of a
// million characters.
TEST_F(MemoLayoutTest, EditsAtBlockEdgesAndHugeEditsKeepTheLayout) {
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "word wrap" : "no wrap");
        Memo->SetWordWrap(wrap);
        Headless.Pump();
        TNuvMemo& fresh = Reference();
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += "line " + std::to_string(i) + (i % 5 ? "\r\n" : "\n");
        Memo->SetText(text);
        ExpectSameLayout(*Memo, fresh, "at the start");
        auto lineStart = [&](int line) {
            int start = 0, count = 0;
            Memo->DisplayText().GetLineInfo(line, true, start, count);
            return start;
        };
        for (const int line : {64, 128, 127, 63, 192, 0, 1}) {
            const std::string at = "line " + std::to_string(line);
            Memo->Replace(lineStart(line), 0, "\r\n");
            ExpectSameLayout(*Memo, fresh, "a break before " + at);
            Memo->Replace(lineStart(line), 0, "x");
            ExpectSameLayout(*Memo, fresh, "a character at " + at);
            if (line > 0) {
                // The break before the line goes: it joins the one before.
                const int start = lineStart(line);
                int s = 0, c = 0;
                Memo->DisplayText().GetLineInfo(line - 1, false, s, c);
                Memo->Replace(s + c, start - s - c, "");
                ExpectSameLayout(*Memo, fresh, "the break before " + at + " deleted");
            }
            // A lone CR before a line that starts with LF makes one break of two.
            Memo->Replace(lineStart(line), 0, "\n");
            Memo->Replace(lineStart(line), 0, "\r");
            ExpectSameLayout(*Memo, fresh, "CR and LF joined at " + at);
        }
        Memo->Replace(1, Memo->TextModel().Length(), "");
        ExpectSameLayout(*Memo, fresh, "everything deleted");
        std::string huge;
        huge.reserve(1000000);
        for (int i = 0; huge.size() < 1000000; ++i)
            huge += i % 50 == 49 ? '\n' : i % 7 == 6 ? ' ' : char('a' + i % 26);
        huge.resize(1000000);
        Memo->Replace(1, 0, "before");
        Memo->Replace(4, 0, huge);
        ExpectSameLayout(*Memo, fresh, "a million characters pasted");
        Memo->Replace(2, Memo->TextModel().Length() - 3, "\r\n");
        ExpectSameLayout(*Memo, fresh, "all but the ends deleted");
        Memo->Undo();
        ExpectSameLayout(*Memo, fresh, "undone");
        fresh.Free();
    }
}

// What the text is measured with changing in other ways than the memo's own font: the form's
// font followed, a theme, tracing, tab stops.
TEST_F(MemoLayoutTest, EverythingTheTextIsMeasuredWithMeasuresAgain) {
    Memo->SetParentFont(true);
    Memo->SetText("a\ttab and words\r\nwwwww iiiii\r\nlast");
    Headless.Pump();
    auto check = [&](const std::string& where) {
        TNuvMemo& fresh = Reference();
        fresh.Font3D().SetTracing(Memo->Font3D().Tracing());
        fresh.SetTabChars(Memo->TabChars());
        fresh.SetThemeMode(Memo->ThemeMode());
        Headless.Pump();
        ExpectSameLayout(*Memo, fresh, where);
        fresh.Free();
    };
    check("at the start");
    Form->Font().SetSize(Form->Font().Size() + 5);
    Headless.Pump();
    ASSERT_EQ(Memo->Font().Size(), Form->Font().Size());
    check("the form's font");
    Memo->Font3D().SetTracing(3);
    Headless.Pump();
    check("tracing");
    Memo->SetTabChars(2);
    Headless.Pump();
    check("tab stops");
    Memo->SetThemeMode(ttmPlatform);
    Headless.Pump();
    check("a theme");
}

} // namespace
