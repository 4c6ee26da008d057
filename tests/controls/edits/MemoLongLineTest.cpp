// Typing into a long line of a memo: the keys shape the text around them alone, the line keeps
// the extents of the whole line, and a break typed into it splits it as a new text would.

#include "MemoTestSupport.h"

#include "controls/edits/NuvEdit.h"
#include "LongLineText.h"
#include "support/PixelPicture.h"

#include <cstring>
#include <tuple>

namespace {

class MemoLongLineTest : public MemoTest {
protected:
    // A row's extents against one measure of its whole text in the memo's font.
    void ExpectRowMeasuredWhole(int row) {
        const TNuvMemoRow r = Memo->DisplayText().Rows(row);
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Memo->EffectiveFont());
        const std::vector<int> ext =
            scratch.Canvas().PartialExtents(Memo->TextModel().Copy(r.CharPos, r.CharCount));
        // Per character: the extent through its last scalar.
        std::vector<int> expected;
        for (int p = r.CharPos; p < r.CharPos + r.CharCount; ++p)
            expected.push_back(ext[std::size_t(Memo->TextModel().OffsetOf(p + 1) -
                                               Memo->TextModel().OffsetOf(r.CharPos) - 1)]);
        EXPECT_EQ(Memo->DisplayText().RowDX(row), expected) << "row " << row;
        EXPECT_EQ(r.Width, expected.empty() ? 0 : expected.back()) << "row " << row;
    }
};

TEST_F(MemoLongLineTest, KeysShapeAroundThemselvesAndKeepTheWholeLinesExtents) {
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skBoth);
    Memo->SetText("first\r\n" + LongLine(4000) + "\r\nlast");
    Focus();
    Memo->SetCurrentChar(2000);
    Headless.Pump();
    (void)Memo->DisplayText().TakeShapedScalars();
    struct TStep {
        const char* Name;
        std::function<void()> Do;
        int Keys; // each shapes around itself alone (0: not asked)
    } steps[] = {
        {"a letter", [&] { Key('K'); }, 1},
        {"Backspace", [&] { Key(VK_BACK); }, 1},
        {"Delete", [&] { Key(VK_DELETE); }, 1},
        {"a ligature's letters", [&] { Type("ffi"); }, 3},
        {"a combining mark", [&] { Type("e\xCC\x81"); }, 2},
        {"a letter after the start", [&] { Key(VK_HOME), Key(VK_RIGHT), Type("Q"); }, 1},
        {"a letter at the end", [&] { Key(VK_END), Type("z"); }, 1},
        {"a break amid the line", [&] { Memo->SetCurrentChar(3000), Key(VK_RETURN); }, 0},
        {"Backspace joins it again", [&] { Key(VK_BACK); }, 0},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        const long long shaped = Memo->DisplayText().TakeShapedScalars();
        if (step.Keys > 0) {
            EXPECT_LE(shaped, 200 * step.Keys);
        }
        for (int row = 0; row < Memo->DisplayText().RowCount(); ++row)
            ExpectRowMeasuredWhole(row);
    }
    EXPECT_EQ(Memo->DisplayText().RowCount(), 3);
}

TEST_F(MemoLongLineTest, ATypedLongLinePaintsAsTheSameTextSetAnew) {
    auto& fresh = MakeComponent<TNuvMemo>(*Form);
    fresh.SetThemeMode(ttmNone);
    fresh.SetWordWrap(false);
    fresh.SetBounds(10, 140, 200, 120);
    fresh.SetParent(Form.get());
    for (TNuvMemo* m : {Memo, &fresh})
        m->SetScrollBars(TNuvMemoScrollBarKind::skBoth);
    Memo->SetText("above\r\n" + LongLine(3000) + "\r\nbelow");
    Focus();
    Memo->SetCurrentChar(1500);
    Headless.Pump();
    Type("Typed here, ffi e\xCC\x81 ");
    Key(VK_BACK);
    Key(VK_DELETE);
    // Both are compared unfocused, without a caret.
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetBounds(250, 10, 50, 21);
    other.SetParent(Form.get());
    other.SetFocus();
    fresh.SetText(Memo->Text());
    for (TNuvMemo* m : {Memo, &fresh}) {
        m->SetCurrentChar(m->TextModel().Length() + 1);
        m->SetCurrentChar(1512);
    }
    Headless.Pump();
    ASSERT_EQ(Memo->DisplayText().ScrollOffset(), fresh.DisplayText().ScrollOffset());
    ASSERT_GT(Memo->DisplayText().ScrollOffset(), 5000);
    const TBitmap typed = Snapshot(*Memo), set = Snapshot(fresh);
    ASSERT_EQ(typed.Width(), set.Width());
    EXPECT_TRUE(SamePixels(typed, set));
}

TEST_F(MemoLongLineTest, KeysIntoAWrappedLongLineCutTheRowsAroundThemAsTheWholeTextWouldBeCut) {
    auto& fresh = MakeComponent<TNuvMemo>(*Form);
    fresh.SetThemeMode(ttmNone);
    fresh.SetBounds(10, 140, 200, 120);
    fresh.SetParent(Form.get());
    for (TNuvMemo* m : {Memo, &fresh}) {
        m->SetWordWrap(true);
        m->SetScrollBars(TNuvMemoScrollBarKind::skVertical);
    }
    Memo->SetText("above\r\n" + LongLine(4000, false) + "\r\nbelow");
    Focus();
    const int rowsBefore = Memo->DisplayText().RowCount();
    ASSERT_GT(rowsBefore, 100);
    (void)Memo->DisplayText().TakeMeasuredRows();
    // Keys at spread places of the line: letters that lengthen a word past a row's end, spaces
    // that let a word's front move up a row, and Backspace and Delete that join words again.
    const char* keys[] = {"x", " ", "\b", "\x7f", "W", "  ", "\b\b", "long", "\x7f\x7f\x7f"};
    unsigned seed = 7;
    long long measured = 0;
    int steps = 0;
    for (int turn = 0; turn < 8; ++turn)
        for (const char* k : keys) {
            seed = seed * 1103515245u + 12345u;
            const int at = 8 + int(seed >> 8) % 3990;
            Memo->SetCurrentChar(at);
            for (const char* c = k; *c; ++c) {
                if (*c == '\b') Key(VK_BACK);
                else if (*c == '\x7f') Key(VK_DELETE);
                else Type(std::string(1, *c));
            }
            SCOPED_TRACE(std::string("keys \"") + k + "\" at " + std::to_string(at));
            measured += Memo->DisplayText().TakeMeasuredRows();
            steps += int(std::strlen(k));
            fresh.SetText(Memo->Text());
            const int rows = fresh.DisplayText().RowCount();
            ASSERT_EQ(Memo->DisplayText().RowCount(), rows);
            for (int row = 0; row < rows; ++row) {
                const TNuvMemoRow a = Memo->DisplayText().Rows(row), b = fresh.DisplayText().Rows(row);
                ASSERT_EQ(std::tie(a.Line, a.CharPos, a.CharCount, a.Width),
                          std::tie(b.Line, b.CharPos, b.CharCount, b.Width))
                    << "row " << row;
            }
            ASSERT_EQ(Memo->DisplayText().Width(), fresh.DisplayText().Width());
        }
    // A key cuts again the rows from it to where the rows fall as before (a word pushed on can
    // push on the words after it for a while), not every row of the line.
    EXPECT_LE(measured, steps * (rowsBefore / 8LL));
}

} // namespace
