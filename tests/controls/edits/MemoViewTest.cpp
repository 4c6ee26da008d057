// What the memo shows: paging, the mouse wheel, the scroll bars and their parameters, ruled
// lines, the selection across rows and the margin, in exact pixels; and a memo typed into by a
// script.

#include "controls/edits/MemoTestSupport.h"

#include "controls/lists/NuvScrollBar.h"
#include "platform/core/PublishedProperties.h"
#include "platform/raster/Raster.h"
#include "platform/script/ScriptRunner.h"
#include "platform/windows/Window.h"

#include <vector>

namespace {

// Joins Count rows named "l0", "l1", … with CRLF and no trailing break, so 3 gives
// "l0\r\nl1\r\nl2" and 0 gives an empty string.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "\r\n" : "") + std::string("l") + std::to_string(i);
    return text;
}

// Adds FitRows to the MemoTest fixture so the paging and scrolling tests can work with an exact
// number of whole visible rows.
class MemoViewTest : public MemoTest {
protected:
    // A text area of Rows whole rows and half a row more.
    void FitRows(int rows) {
        // With a row height of 16 and Rows 5 this is 80 + 8 = 88; the extra half row must not
        // count, so VisibleRows stays at Rows.
        const int h = rows * Memo->RowHeight() + Memo->RowHeight() / 2;
        // Changes only the height, by the gap between the wanted text-area height and the present
        // one, which relies on the text area growing pixel for pixel with the control.
        Memo->SetBounds(Memo->Left(), Memo->Top(), Memo->Width(), Memo->Height() + h - Memo->TextRect().Height());
        // Lets the new bounds be laid out before TextRect and VisibleRows are read.
        Headless.Pump();
        ASSERT_EQ(Memo->TextRect().Height(), h);
        ASSERT_EQ(Memo->DisplayText().VisibleRows(), rows);
    }
};

TEST_F(MemoViewTest, PageDownScrollsAllButOneRowAndKeepsTheCaretOnScreen) {
    Memo->SetText(NumberedLines(20));
    FitRows(5);
    Focus();
    // CurrentChar counts from 1 before the first character, so this puts the caret after the "l"
    // of row 1.
    Memo->SetCurrentChar(Memo->DisplayText().Lines(1).CharPos + 1);
    const TPoint before = Memo->DisplayText().GetCaretPos();
    // With five whole rows a page is four rows: the top goes 0 to 4 and the caret goes from row 1
    // to row 5, keeping its place on screen.
    Key(VK_NEXT);
    EXPECT_EQ(Memo->FirstRow(), 4);
    EXPECT_EQ(Memo->Row(), 5);
    EXPECT_EQ(Memo->DisplayText().GetCaretPos().Y, before.Y);
    EXPECT_EQ(Memo->CurrentChar(), Memo->DisplayText().Lines(5).CharPos + 1);
    Key(VK_PRIOR);
    EXPECT_EQ(Memo->FirstRow(), 0);
    EXPECT_EQ(Memo->Row(), 1);
    // Paging down near the end stops at the last page; Down past the last visible row scrolls.
    for (int i = 0; i < 5; ++i)
        Key(VK_NEXT);
    // Twenty rows with five visible give a last page starting at row 15, however many more pages
    // are asked for.
    EXPECT_EQ(Memo->FirstRow(), 15);
    // Putting the caret on the first character scrolls the view back so that its row shows.
    Memo->SetCurrentChar(1);
    EXPECT_EQ(Memo->FirstRow(), 0);
    // Five Downs from row 0 reach row 5, one past the last whole row 4, so the view scrolls by
    // exactly one row.
    for (int i = 0; i < 5; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(Memo->FirstRow(), 1);

    // With one visible row a page of all but one row would be zero rows, so the caret and the top
    // row stay where they are.
    FitRows(1); // fewer than two visible rows: paging does nothing
    const int caret = Memo->CurrentChar(), top = Memo->FirstRow();
    Key(VK_NEXT);
    EXPECT_EQ(Memo->CurrentChar(), caret);
    EXPECT_EQ(Memo->FirstRow(), top);
}

TEST_F(MemoViewTest, ScrollBarsFollowScrollBarsAndTheText) {
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skBoth);
    Headless.Pump();
    ASSERT_NE(Memo->HScroll(), nullptr);
    ASSERT_NE(Memo->VScroll(), nullptr);
    EXPECT_TRUE(Memo->HScroll()->Visible());
    EXPECT_TRUE(Memo->VScroll()->Visible());
    EXPECT_EQ(Memo->VScroll()->Kind(), skVertical);
    // The vertical bar along the right edge, the horizontal one along the bottom beside it.
    EXPECT_EQ(Memo->VScroll()->BoundsRect().Right, Memo->InnerRect().Right - 1);
    EXPECT_EQ(Memo->HScroll()->BoundsRect().Right, Memo->VScroll()->Left());
    EXPECT_EQ(Memo->VScroll()->BoundsRect().Bottom, Memo->HScroll()->Top());
    EXPECT_LE(Memo->TextRect().Right, Memo->VScroll()->Left());

    // Kinds without a given bar destroy it rather than hide it, so the getters return null.
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skVertical);
    Headless.Pump();
    EXPECT_EQ(Memo->HScroll(), nullptr);
    ASSERT_NE(Memo->VScroll(), nullptr);
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skNone);
    Headless.Pump();
    EXPECT_EQ(Memo->VScroll(), nullptr);

    // skAuto: a bar shows only when the text needs it.
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skAuto);
    // With skAuto both bars exist but stay hidden while the text fits.
    Memo->SetText("short");
    Headless.Pump();
    ASSERT_NE(Memo->HScroll(), nullptr);
    EXPECT_FALSE(Memo->HScroll()->Visible());
    EXPECT_FALSE(Memo->VScroll()->Visible());
    Memo->SetText(std::string(200, 'w'));
    Headless.Pump();
    EXPECT_TRUE(Memo->HScroll()->Visible());
    EXPECT_FALSE(Memo->VScroll()->Visible());
    // The horizontal range is the overflow in pixels: for example, text 1400 wide in a 170-wide
    // area gives 1230.
    EXPECT_EQ(Memo->HScroll()->Max(), Memo->DisplayText().Width() - Memo->TextRect().Width());
    Memo->SetWordWrap(true); // wrapped text is never wider than the area
    Headless.Pump();
    EXPECT_FALSE(Memo->HScroll()->Visible());
    Memo->SetWordWrap(false);
    // Thirty short rows are taller than the area but not wider, so only the vertical bar shows.
    Memo->SetText(NumberedLines(30));
    Headless.Pump();
    EXPECT_FALSE(Memo->HScroll()->Visible());
    EXPECT_TRUE(Memo->VScroll()->Visible());
}

TEST_F(MemoViewTest, VerticalBarParametersAndEvents) {
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skVertical);
    Memo->SetText(NumberedLines(20));
    Headless.Pump();
    FitRows(5);
    const int rh = Memo->RowHeight();
    TNuvScrollBar& bar = *Memo->VScroll();
    // The vertical bar counts in pixels, one row height per row it can scroll: 20 rows less 5
    // visible gives 15 rows.
    EXPECT_EQ(bar.Max(), rh * 15);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_TRUE(bar.Enabled());
    Focus();
    Key(VK_END, ssCtrl);
    EXPECT_EQ(Memo->FirstRow(), 15);
    EXPECT_EQ(bar.Position(), rh * 15);

    int pos = 0;
    // Calls the bar's handler directly, as the bar would; the memo moves and writes back the
    // row-aligned pixel position in pos.
    bar.OnScroll(&bar, scLineUp, pos);
    EXPECT_EQ(Memo->FirstRow(), 14);
    EXPECT_EQ(pos, rh * 14);
    // A bar page moves by the five visible rows (14 to 9), unlike the keyboard page of four.
    bar.OnScroll(&bar, scPageUp, pos);
    EXPECT_EQ(Memo->FirstRow(), 9);
    // Half a row past row 3 snaps down to row 3, and pos is rewritten to 3 row heights.
    pos = rh * 3 + rh / 2;
    bar.OnScroll(&bar, scTrack, pos);
    EXPECT_EQ(Memo->FirstRow(), 3);
    EXPECT_EQ(pos, rh * 3);
    // A position past the end stops at the last page, row 15.
    pos = rh * 100;
    bar.OnScroll(&bar, scPosition, pos);
    EXPECT_EQ(Memo->FirstRow(), 15);

    // A single row fits, so the bar has no range and is disabled.
    Memo->SetText("one row");
    Headless.Pump();
    EXPECT_EQ(bar.Max(), 0);
    EXPECT_FALSE(bar.Enabled());
}

TEST_F(MemoViewTest, RuledLinesUnderEveryRow) {
    TPen pen;
    pen.Color = clRed;
    pen.Width = 1;
    Memo->SetLineStyle(pen);
    Memo->SetLined(true);
    Memo->SetText("");
    Headless.Pump();
    // The row height is the text height plus the default LineGap of 2 plus the pen width of 1.
    EXPECT_EQ(Memo->RowHeight(), Memo->TextHeight() + 2 + 1);
    const TRect t = Memo->TextRect();
    const int rh = Memo->RowHeight();
    // The text is empty, so a column just inside the right edge sees only ruled lines and
    // background.
    const int x = t.Right - 2;
    const TColor back = ColorToRGB(clWindow), red = ColorToRGB(clRed);
    // The line of row k lies on its last pixel row, Top + k·rh − 1; the loop goes on while that
    // pixel is inside the text area, the partial bottom row included, and checks the pixel rows
    // just above and below it are background.
    for (int k = 1; t.Top + k * rh - 1 < t.Bottom; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(PixelAt(*Memo, {x, t.Top + k * rh - 1}), red);
        EXPECT_EQ(PixelAt(*Memo, {x, t.Top + k * rh - 2}), back);
        EXPECT_EQ(PixelAt(*Memo, {x, t.Top + k * rh}), back);
    }
    EXPECT_EQ(PixelAt(*Memo, {t.Left, t.Top + rh - 1}), red);
    // One pixel left of the text area is background: the lines are not drawn into the border.
    EXPECT_EQ(PixelAt(*Memo, {t.Left - 1, t.Top + rh - 1}), back); // the lines stay in the text area
}

TEST_F(MemoViewTest, SelectionSpansRows) {
    Memo->SetText("xxxx\r\nxxxx\r\nxxxx");
    Focus();
    // Position 3 sits after "xx"; the steps go to 4, 5, over the two-character break to 7, then 8
    // and 9, so SelLength is 6 for five key presses.
    Memo->SetCurrentChar(3);
    for (int i = 0; i < 5; ++i)
        Key(VK_RIGHT, ssShift); // x, x, the break (one step), x, x: to position 9
    ASSERT_EQ(Memo->SelStart(), 3);
    ASSERT_EQ(Memo->SelLength(), 6);
    Headless.Pump();
    const TRect t = Memo->TextRect();
    const int rh = Memo->RowHeight();
    const int xx = TextWidth("xx");
    const TColor back = ColorToRGB(clWindow), high = ColorToRGB(clHighlight);
    // First row: from the selection start to the end of the row and past it (the break).
    EXPECT_EQ(PixelAt(*Memo, {t.Left + xx - 1, t.Top}), back);
    EXPECT_EQ(PixelAt(*Memo, {t.Left + xx, t.Top}), high);
    // The pixel just past the row's text is highlighted, so the selected break shows as a strip
    // after the last character.
    EXPECT_EQ(PixelAt(*Memo, {t.Left + TextWidth("xxxx"), t.Top}), high);
    // Second row: from its start to the selection end.
    EXPECT_EQ(PixelAt(*Memo, {t.Left, t.Top + rh}), high);
    EXPECT_EQ(PixelAt(*Memo, {t.Left + xx - 1, t.Top + rh}), high);
    // The second row is highlighted up to the end of its "xx" and background one pixel past it.
    EXPECT_EQ(PixelAt(*Memo, {t.Left + xx + 1, t.Top + rh}), back);
    // Third row: nothing.
    EXPECT_EQ(PixelAt(*Memo, {t.Left, t.Top + 2 * rh}), back);
}

TEST_F(MemoViewTest, MarginTakesItsWidthFromTheTextArea) {
    Memo->SetText("ab\r\ncd\r\nef");
    const int left = Memo->TextRect().Left;
    std::vector<std::pair<int, int>> rows;
    Memo->OnMarginRowPaint = [&](TObject*, TCanvas&, const TRect& r, int first, int length) {
        rows.push_back({first, length});
        // Each margin row rectangle starts 2 pixels right of the margin's left edge and is one row
        // high.
        EXPECT_EQ(r.Left, Memo->MarginRect().Left + 2);
        EXPECT_EQ(r.Height(), Memo->RowHeight());
    };
    Memo->Margin().SetWidth(20);
    Headless.Pump();
    // A left margin pushes the text area right by its whole width.
    EXPECT_EQ(Memo->TextRect().Left, left + 20);
    const TRect m = Memo->MarginRect();
    // The margin runs from 2 pixels left of the paint rectangle to 18 right of it, 20 in all.
    EXPECT_EQ(m.Left, Memo->PaintRect().Left - 2);
    EXPECT_EQ(m.Right, Memo->PaintRect().Left + 18);
    // The margin's last pixel column is a gray separator, with white just inside it.
    EXPECT_EQ(PixelAt(*Memo, {m.Right - 2, 20}), ColorToRGB(clWhite));
    EXPECT_EQ(PixelAt(*Memo, {m.Right - 1, 20}), ColorToRGB(clGray));
    // Each row is reported as its first character and length: "cd" starts at 5 because the CRLF
    // before it counts two characters.
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{1, 2}, {5, 2}, {9, 2}}));

    // A right margin gives the text area its old left edge back and puts the gray separator on the
    // margin's left side.
    Memo->Margin().SetAlignment(maRight);
    Headless.Pump();
    EXPECT_EQ(Memo->TextRect().Left, left);
    EXPECT_EQ(Memo->MarginRect().Right, Memo->PaintRect().Right + 2);
    EXPECT_EQ(PixelAt(*Memo, {Memo->MarginRect().Left, 20}), ColorToRGB(clGray));
    EXPECT_EQ(PixelAt(*Memo, {Memo->MarginRect().Left + 1, 20}), ColorToRGB(clWhite));
}

TEST_F(MemoViewTest, AScriptTypesLinesAndScrolls) {
    TScriptRunner runner(Headless);
    const TScriptResult result = runner.Run(R"(
click Memo1 20 10
type hello
key Enter
type world
expect Memo1 Lines hello\nworld
expect Memo1 Row 1
key Up
expect Memo1 Row 0
key Ctrl+Z
expect Memo1 Lines hello\nworl
set Memo1 WantTabs True
key Tab
type !
set Memo1 ScrollBars skAuto
expect Memo1 ScrollBars skAuto
)");
    // The runner's message says which script line failed.
    EXPECT_TRUE(result.Ok) << result.Message;
    // Ctrl+Z takes back only the last typed "d", and the tab and "!" land after "worl" although Up
    // had moved to row 0; the script's \n stands for the memo's CRLF.
    EXPECT_EQ(Memo->Text(), "hello\r\nworl\t!");

    Memo->SetText(NumberedLines(40));
    Headless.Pump();
    // Each notch of −120 scrolls down one row and +120 scrolls back up one.
    const TScriptResult wheel = runner.Run("wheel Memo1 -120\nwheel Memo1 -120\nexpect Memo1 FirstRow 2\n"
                                           "wheel Memo1 120\nexpect Memo1 FirstRow 1\n");
    EXPECT_TRUE(wheel.Ok) << wheel.Message;
}

TEST_F(MemoViewTest, PublishesItsSettingsWithTheirDefaults) {
    // A memo made with no owner still reports its default size and published values.
    TNuvMemo memo(nullptr);
    EXPECT_EQ(memo.Width(), 185);
    EXPECT_EQ(memo.Height(), 89);
    const TClassInfo& info = memo.ClassInfo();
    const std::vector<std::pair<const char*, const char*>> defaults = {
        {"ScrollBars", "skNone"}, {"WordWrap", "True"}, {"WantReturns", "True"}, {"WantTabs", "False"},
        {"Lined", "False"},       {"LineGap", "2"},     {"TabChars", "8"},       {"IgnoreLastEmptyLine", "False"},
        {"Margin.Width", "0"},    {"Margin.Alignment", "maLeft"}, {"HideSelection", "True"}};
    for (auto [name, value] : defaults) {
        SCOPED_TRACE(name);
        const TPropInfo* p = info.FindProperty(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(GetPropText(memo, *p), value);
    }
    // A TabChars of 129 set through the published property is refused.
    EXPECT_FALSE(SetPropText(memo, *info.FindProperty("TabChars"), "129"));
    // Zero set from code leaves the tab width at 8.
    memo.SetTabChars(0);
    EXPECT_EQ(memo.TabChars(), 8);
    EXPECT_EQ(memo.DelimiterText(), std::string("\t\n\r !,.;=?"));
}

TEST_F(MemoViewTest, OutlandishGapsAndMarginsKeepRowsAndTheTextAreaSound) {
    Memo->SetText(NumberedLines(10));
    Headless.Pump();
    TScriptRunner runner(Headless);
    // Each out-of-range value sent through a script is refused, and the memo keeps its previous
    // value.
    for (const char* line : {"set Memo1 LineGap -1000\n", "set Memo1 LineGap 2000000000\n",
                             "set Memo1 Margin.Width 2147483647\n",
                             "set Memo1 VertScrollBar.BarWidth 100000000\n"})
        EXPECT_FALSE(runner.Run(line).Ok) << line;
    EXPECT_EQ(Memo->LineGap(), 2);
    EXPECT_EQ(Memo->Margin().Width(), 0);

    // The same values set from code are held to what the geometry can take.
    Memo->SetLineGap(-1000);
    EXPECT_GE(Memo->RowHeight(), 1);
    EXPECT_GE(Memo->DisplayText().Height(), Memo->DisplayText().RowCount());
    // A huge gap still leaves rows taller than the text and a display height that is positive.
    Memo->SetLineGap(2000000000);
    Headless.Pump();
    EXPECT_GT(Memo->RowHeight(), Memo->TextHeight());
    EXPECT_GT(Memo->DisplayText().Height(), 0);
    Memo->SetLineGap(2);
    // A margin of the largest int still leaves the text area starting inside the paint rectangle
    // and the margin rectangle well-formed.
    Memo->Margin().SetWidth(2147483647);
    Headless.Pump();
    EXPECT_GE(Memo->TextRect().Left, Memo->PaintRect().Left);
    EXPECT_LE(Memo->MarginRect().Left, Memo->MarginRect().Right);
}

TEST_F(MemoViewTest, RowEventsFollowTheCaretAndTheRowsAndMayFreeTheMemo) {
    Memo->SetText(NumberedLines(3));
    Headless.Pump();
    Focus();
    int rowChanges = 0, countChanges = 0;
    Memo->OnCurrentRowChanged = [&](TObject*) { ++rowChanges; };
    Memo->OnRowCountChanged = [&](TObject*) { ++countChanges; };
    // Down changes the current row but not the row count.
    Key(VK_DOWN);
    EXPECT_EQ(rowChanges, 1);
    EXPECT_EQ(countChanges, 0);
    // Moving within a row raises no row event.
    Key(VK_RIGHT);
    EXPECT_EQ(rowChanges, 1);
    // Return splits the row, which raises both events once.
    Key(VK_RETURN);
    EXPECT_EQ(rowChanges, 2);
    EXPECT_EQ(countChanges, 1);
    // Each raised once the changes are applied, however many came in between.
    Memo->Lines().Add("more");
    Memo->Lines().Add("and more");
    EXPECT_EQ(countChanges, 1);
    Headless.Pump();
    EXPECT_EQ(countChanges, 2);

    // A handler that frees the memo, from a key and from a line operation.
    using TFreeingEvent = TNotifyEvent TNuvCustomMemo::*;
    for (const TFreeingEvent event : {&TNuvCustomMemo::OnCurrentRowChanged, &TNuvCustomMemo::OnRowCountChanged})
        for (int way = 0; way < 2; ++way) {
            // The previous pass deleted the memo, so each pass builds a new one and points the
            // fixture's Memo at it.
            Memo = &MakeComponent<TNuvMemo>(*Form);
            Memo->SetBounds(10, 10, 200, 120);
            Memo->SetParent(Form.get());
            Memo->SetText(NumberedLines(3));
            Headless.Pump();
            Focus();
            int changes = 0;
            Memo->OnChange = [&](TObject*) { ++changes; };
            (Memo->*event) = [&memo = Memo](TObject*) { delete std::exchange(memo, nullptr); };
            if (way == 0)
                Key(VK_RETURN);
            else
                Memo->Lines().Insert(0, "first");
            Headless.Pump();
            EXPECT_EQ(Memo, nullptr);
            // OnChange is raised once even though the memo is freed inside the row event.
            EXPECT_EQ(changes, 1);
        }
}

TEST_F(MemoViewTest, ALargerFontKeepsTheCaretInViewAndTheBarsOnTheNewMeasures) {
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skBoth);
    Memo->SetText(NumberedLines(3) + "\r\n" + std::string(300, 'w'));
    Headless.Pump();
    Focus();
    // Ctrl+End goes to the end of the 300-character row, which scrolls the text sideways.
    Key(VK_END, ssCtrl);
    ASSERT_GT(Memo->DisplayText().ScrollOffset(), 0);
    // The larger font changes the row height and the text width, so the caret and both bars must
    // be measured again.
    Memo->Font().SetSize(Memo->Font().Size() + 6);
    Headless.Pump();
    const TPoint caret = Memo->DisplayText().GetCaretPos();
    EXPECT_GE(caret.X, Memo->TextRect().Left);
    EXPECT_LE(caret.X, Memo->TextRect().Right);
    EXPECT_GE(caret.Y, Memo->TextRect().Top);
    EXPECT_LE(caret.Y + Memo->RowHeight(), Memo->TextRect().Bottom);
    EXPECT_EQ(Memo->HScroll()->Max(), Memo->DisplayText().Width() - Memo->TextRect().Width());
    EXPECT_EQ(Memo->HScroll()->Position(), Memo->DisplayText().ScrollOffset());
    // The vertical position is recomputed with the new row height.
    EXPECT_EQ(Memo->VScroll()->Position(), Memo->RowHeight() * Memo->FirstRow());
}

// A memo that gets its window after its bars and an overflowing text were asked for shows the
// bars from its first paint, laid out as if they had been asked for afterwards.
TEST_F(MemoViewTest, BarsAskedForBeforeTheWindowShowOnceItIsMade) {
    // Each case names a ScrollBars kind and which bars should show for 30 narrow rows.
    struct TCase {
        const char* Name;
        TNuvMemoScrollBarKind Kind;
        bool H, V; // the bars that show
    };
    const TCase cases[] = {
        {"both", TNuvMemoScrollBarKind::skBoth, true, true},
        {"vertical", TNuvMemoScrollBarKind::skVertical, false, true},
        {"horizontal", TNuvMemoScrollBarKind::skHorizontal, true, false},
        {"as the text needs (taller, not wider)", TNuvMemoScrollBarKind::skAuto, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& memo = MakeComponent<TNuvMemo>(*Form);
        memo.SetThemeMode(ttmNone);
        memo.SetWordWrap(false);
        memo.SetBounds(220, 10, 150, 120);
        memo.SetScrollBars(c.Kind);
        // Both the bars and the text are given before the memo has a parent or a window.
        memo.SetLinesText(NumberedLines(30));
        ASSERT_FALSE(memo.HandleAllocated());
        // Parenting plus a Pump creates the window.
        memo.SetParent(Form.get());
        Headless.Pump();
        ASSERT_TRUE(memo.HandleAllocated());
        // A missing bar counts as not shown, without dereferencing null.
        EXPECT_EQ(memo.HScroll() && memo.HScroll()->Visible(), c.H);
        EXPECT_EQ(memo.VScroll() && memo.VScroll()->Visible(), c.V);
        if (c.V) {
            ASSERT_NE(memo.VScroll(), nullptr);
            const TNuvScrollBar& bar = *memo.VScroll();
            EXPECT_EQ(bar.BoundsRect().Right, memo.InnerRect().Right - 1);
            EXPECT_LE(memo.TextRect().Right, bar.Left());
            const int visible = memo.DisplayText().VisibleRows();
            // The range covers the rows below the first page, at one row height each.
            EXPECT_EQ(bar.Max(), memo.RowHeight() * (30 - visible));
            EXPECT_TRUE(bar.Enabled());
        }
        if (c.H) {
            ASSERT_NE(memo.HScroll(), nullptr);
            const TNuvScrollBar& bar = *memo.HScroll();
            EXPECT_EQ(bar.BoundsRect().Bottom, memo.InnerRect().Bottom - 1);
            EXPECT_LE(memo.TextRect().Bottom, bar.Top());
        }
        // Each case frees its memo so the next one at the same bounds starts alone.
        delete &memo;
    }
}

// The caret shows only where its whole row shows; scrolled away it is hidden, not parked on the
// edge of the text area, and scrolled back it shows again at its place.
TEST_F(MemoViewTest, ACaretScrolledOutOfViewIsHiddenAndShowsAgainInView) {
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skVertical);
    Memo->SetText(NumberedLines(20));
    Headless.Pump();
    FitRows(5); // rows 0 ... 4 whole, half of row 5
    Focus();
    const int rh = Memo->RowHeight();
    const TRect t = Memo->TextRect();
    TSystemCaret& caret = WindowSystem().Caret();
    // After Focus the system caret belongs to the memo's window.
    ASSERT_EQ(caret.Owner(), Memo->Handle());
    Memo->SetCurrentChar(Memo->DisplayText().Lines(3).CharPos + 1); // "l3", after the l
    Headless.Pump();
    // The caret's x when it stands after the "l" of a row.
    const int x = t.Left + TextWidth("l");
    struct TCase {
        const char* Name;
        int TopRow;
        bool Shown;
    };
    // Row 3 is whole on screen for a top row of 0 to 3, so only those cases show the caret.
    const TCase cases[] = {
        {"scrolled below the caret's row", 4, false},
        {"back, the caret's row at the top", 3, true},
        {"far down", 15, false},
        {"the caret's row the last whole one", 0, true},
    };
    TNuvScrollBar& bar = *Memo->VScroll();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int pos = rh * c.TopRow;
        bar.OnScroll(&bar, scPosition, pos);
        Headless.Pump();
        ASSERT_EQ(Memo->FirstRow(), c.TopRow);
        EXPECT_EQ(Memo->Caret().Shown(), c.Shown);
        EXPECT_EQ(caret.VisibleNow(), c.Shown);
        if (c.Shown) {
            // With the top at row 0 the caret is three row heights down, and with the top at row 3
            // it is at the top.
            EXPECT_EQ(caret.Rect().TopLeft(), TPoint(x, t.Top + (3 - c.TopRow) * rh));
        }
    }
    // The half row at the bottom holds the caret: hidden until a whole row shows it.
    Memo->SetCurrentChar(Memo->DisplayText().Lines(5).CharPos + 1);
    Headless.Pump();
    ASSERT_EQ(Memo->FirstRow(), 1);
    int pos = 0;
    // Scrolling back to row 0 leaves the caret's row only half shown.
    bar.OnScroll(&bar, scPosition, pos);
    Headless.Pump();
    EXPECT_FALSE(Memo->Caret().Shown());
    EXPECT_FALSE(caret.VisibleNow());
    // The wheel scrolls it back into view as well.
    Headless.Wheel(*Memo, -WHEEL_DELTA);
    Headless.Pump();
    ASSERT_EQ(Memo->FirstRow(), 1);
    EXPECT_TRUE(caret.VisibleNow());
    EXPECT_EQ(caret.Rect().TopLeft(), TPoint(x, t.Top + 4 * rh));
}

// Focus that comes by the keyboard brings the caret's row into view, so the user sees where the
// focus went; a click puts the caret where it lands and scrolls nothing.
TEST_F(MemoViewTest, FocusByTheKeyboardScrollsTheCaretIntoView) {
    // An edit placed before the memo in the tab order, so Tab brings focus into the memo.
    auto& before = MakeComponent<TNuvEdit>(*Form);
    before.SetBounds(220, 10, 100, 21);
    before.SetParent(Form.get());
    before.SetTabOrder(0);
    Memo->SetTabOrder(1);
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skVertical);
    Memo->SetText(NumberedLines(20));
    Headless.Pump();
    FitRows(5);
    Focus();
    // The caret is put at the start of row 2 before focus leaves.
    Memo->SetCurrentChar(Memo->DisplayText().Lines(2).CharPos);
    before.SetFocus();
    Headless.Pump();
    TNuvScrollBar& bar = *Memo->VScroll();
    // Scrolls so the caret's row is out of view while the memo is not focused.
    int pos = Memo->RowHeight() * 10;
    bar.OnScroll(&bar, scPosition, pos);
    Headless.Pump();
    ASSERT_EQ(Memo->FirstRow(), 10);

    // Tab brings row 2 to the top, with the caret at the top of the text area and the bar at two
    // row heights.
    Key(VK_TAB);
    ASSERT_TRUE(Memo->Focused());
    EXPECT_EQ(Memo->FirstRow(), 2);
    EXPECT_TRUE(WindowSystem().Caret().VisibleNow());
    EXPECT_EQ(WindowSystem().Caret().Rect().Top, Memo->TextRect().Top);
    EXPECT_EQ(bar.Position(), Memo->RowHeight() * 2);

    before.SetFocus();
    Headless.Pump();
    bar.OnScroll(&bar, scPosition, pos);
    Headless.Pump();
    ASSERT_EQ(Memo->FirstRow(), 10);
    // A click near the top-left of the text area lands on the first shown row, 10, and leaves the
    // view where it is.
    Headless.Click(*Memo, TPoint{Memo->TextRect().Left + 2, Memo->TextRect().Top + 1});
    ASSERT_TRUE(Memo->Focused());
    EXPECT_EQ(Memo->FirstRow(), 10);
    EXPECT_EQ(Memo->Row(), 10);
    EXPECT_TRUE(WindowSystem().Caret().VisibleNow());

    // Focus that follows the pointer scrolls nothing either.
    Memo->SetCurrentChar(Memo->DisplayText().Lines(2).CharPos);
    Headless.MouseMove(before);
    before.SetFocus();
    Headless.Pump();
    bar.OnScroll(&bar, scPosition, pos);
    Headless.Pump();
    ASSERT_EQ(Memo->FirstRow(), 10);
    Memo->SetFocusOnMouseAbove(true);
    Headless.MouseMove(*Memo);
    ASSERT_TRUE(Memo->Focused());
    EXPECT_EQ(Memo->FirstRow(), 10);
    // Focus from the pointer keeps the view, so the caret stays hidden.
    EXPECT_FALSE(WindowSystem().Caret().VisibleNow());
}

} // namespace

// Word breaks follow the delimiters: changing them re-breaks the rows of a wrapped memo at once,
// as if the text had been laid out with the new ones.
TEST_F(MemoViewTest, NewDelimitersBreakTheRowsAgain) {
    // Three runs of ten letters joined by hyphens, which are not in the default delimiters.
    const std::string text = "aaaaaaaaaa-bbbbbbbbbb-cccccccccc";
    // Lists each display row as its first character and character count.
    auto rowsOf = [](TNuvMemo& m) {
        std::vector<std::pair<int, int>> rows;
        for (int i = 0; i < m.DisplayText().RowCount(); ++i)
            rows.emplace_back(m.DisplayText().Rows(i).CharPos, m.DisplayText().Rows(i).CharCount);
        return rows;
    };
    Memo->SetWordWrap(true);
    // The text area fits "aaaaaaaaaa-bbb"; the memo's width beyond its text area is added back.
    Memo->SetWidth(TextWidth("aaaaaaaaaa-bbb") + Memo->Width() - Memo->TextRect().Width());
    Memo->SetText(text);
    const auto before = rowsOf(*Memo);
    // Adding "-" to the delimiters lets rows break at the hyphens.
    Memo->SetDelimiterText(Memo->DelimiterText() + "-");
    Headless.Pump();

    Memo->SetName("Wrapped");
    // The second memo gets the delimiters before its text, so its rows are laid out with them from
    // the start.
    TNuvMemo& fresh = MakeMemo<TNuvMemo>();
    fresh.SetWordWrap(true);
    fresh.SetWidth(Memo->Width());
    fresh.SetDelimiterText(Memo->DelimiterText());
    fresh.SetText(text);
    // Shows that the hyphen moves a break, so the comparison below is not trivially true.
    ASSERT_NE(rowsOf(fresh), before); // the new delimiter does move a break
    EXPECT_EQ(rowsOf(*Memo), rowsOf(fresh));
}
