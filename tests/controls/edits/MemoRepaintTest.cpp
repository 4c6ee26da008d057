// What a key repaints in the memo: exactly the rows whose pixels changed (and their margin
// rows), from the first changed row down when rows come or go, everything inside the frame when
// the view scrolls; and the picture after such a partial repaint is the one a full repaint
// gives.

#include "controls/edits/MemoTestSupport.h"

#include "platform/forms/Forms.h"
#include "platform/windows/Window.h"

#include <functional>
#include <random>
#include <sstream>
#include <vector>

namespace {

// A memo that keeps the union of the areas its paint passes were asked to repaint (client
// coordinates).
class TRecordingMemo : public TNuvMemo {
public:
    using TNuvMemo::TNuvMemo;
    // Union of every area a paint pass was allowed to draw, in client coordinates; it only grows,
    // so Repaint clears it before each watched key to get what that key alone repainted.
    TRegion Repainted;

    // On WM_PAINT the drawable region of the paint canvas is read and added to Repainted. The
    // message then always goes on to TNuvMemo::WndProc, so the memo paints as it would without
    // this override.
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_PAINT)
            if (const TPaintStruct* ps = WindowSystem().BeginPaint(Handle()); ps && ps->Canvas) {
                // The canvas region is in canvas coordinates; shifting it by minus the origin
                // moves it to client coordinates, so with an origin of (4,2) a rect at (4,2) lands
                // at (0,0).
                const TPoint origin = ps->Canvas->Origin();
                Repainted.Unite(ps->Canvas->DrawableRegion().Offsetted(-origin.X, -origin.Y));
            }
        TNuvMemo::WndProc(m);
    }
};

// One watched input: a virtual key with its shift state, or, when Vk is zero, a text typed as
// characters.
struct TKeyStroke {
    int Vk = 0;              // 0: type Text
    TShiftState Shift = 0;
    std::string Text;
};

// A key stroke with no text, so Stroke sends it as a key.
TKeyStroke Press(int vk, TShiftState shift = 0) {
    return {vk, shift, {}};
}

// A stroke with Vk zero, so Stroke types the text; an empty text types nothing.
TKeyStroke Typed(std::string text) {
    return {0, 0, std::move(text)};
}

class MemoRepaintTest : public MemoTest {
protected:
    // The base fixture's plain memo is freed before the recording one is made, so the form holds
    // one memo named "Memo1". Memo and Recorder then point at the same object, and every helper of
    // the base fixture drives the recorder.
    MemoRepaintTest() {
        delete std::exchange(Memo, nullptr);
        Recorder = &MakeMemo<TRecordingMemo>();
        Memo = Recorder;
    }

    // Sends a key through Key or a text through Type; both pump afterwards, so the paints the
    // stroke causes have run when this returns.
    void Stroke(const TKeyStroke& k) {
        if (k.Vk)
            Key(k.Vk, k.Shift);
        else
            Type(k.Text);
    }
    // What one stroke repainted.
    TRegion Repaint(const TKeyStroke& k) {
        // Pending paints from the set-up are run first, and the update region is checked empty, so
        // nothing already pending is counted as this key's repaint.
        Headless.Pump();
        EXPECT_TRUE(WindowSystem().GetUpdateRegion(Memo->Handle()).IsEmpty());
        // Cleared after the pump, so only the paints caused by the stroke below remain in the
        // record.
        Recorder->Repainted.Clear();
        Stroke(k);
        return Recorder->Repainted;
    }

    // Row k of the text area (counted from the top of the area), and rows k and below.
    TRect Row(int k) const {
        // Rows are RowHeight apart from the top of the text area and cut at its bottom: with Top 2
        // and RowHeight 15, row 1 spans 17 to 32, or 17 to 30 if the text area ends at 30.
        const TRect t = Memo->TextRect();
        const int rh = Memo->RowHeight();
        return TRect(t.Left, t.Top + k * rh, t.Right, std::min(t.Bottom, t.Top + (k + 1) * rh));
    }
    // From the top of row k to the bottom of the text area, the expected area when rows below an
    // edit shift.
    TRect RowsFrom(int k) const {
        const TRect t = Memo->TextRect();
        return TRect(t.Left, t.Top + k * Memo->RowHeight(), t.Right, t.Bottom);
    }
    TRect MarginRows(int first, int last) const {
        // Left is clamped at 0 and bottom at the text area's bottom, so a last row past the shown
        // rows, such as 100, reaches only to the bottom of the text area.
        const TRect m = Memo->MarginRect();
        const TRect t = Memo->TextRect();
        const int rh = Memo->RowHeight();
        // The margin reaches past the client area; what is repainted stays inside it.
        return TRect(std::max(0, m.Left), t.Top + first * rh, m.Right, std::min(t.Bottom, t.Top + (last + 1) * rh));
    }

    // A text area TextWidth(text) + 1 wide: the text just fits one row.
    void FitWidth(const std::string& text) {
        // Everything around the text area (frame, margin, bars) keeps its width: with Width 200
        // and a text area 180 wide, w 61 gives a memo 81 wide.
        const int w = TextWidth(text) + 1;
        Memo->SetBounds(Memo->Left(), Memo->Top(), Memo->Width() - Memo->TextRect().Width() + w, Memo->Height());
        Headless.Pump();
        ASSERT_EQ(Memo->TextRect().Width(), w);
    }

    // The picture now is the one a full repaint of the memo gives.
    void ExpectSameAsFullRepaint(const std::string& where) {
        // The pending partial repaint is finished and snapshot first; then the whole memo is
        // invalidated and repainted, and the two pictures are compared pixel by pixel.
        Headless.Pump();
        const TBitmap partial = Snapshot(*Memo);
        Memo->Invalidate();
        Headless.Pump();
        const TBitmap full = Snapshot(*Memo);
        ASSERT_EQ(partial.Width(), full.Width());
        // Grows to the bounding box of all pixels that differ, starting from the first one; it
        // stays empty when the pictures match.
        TRect differ;
        for (int y = 0; y < full.Height(); ++y)
            for (int x = 0; x < full.Width(); ++x)
                if (partial.GetPixel(x, y) != full.GetPixel(x, y))
                    differ = differ.IsEmpty() ? TRect(x, y, x + 1, y + 1) : differ.United(TRect(x, y, x + 1, y + 1));
        // On a mismatch, the message names the caller's step and the box of differing pixels.
        EXPECT_TRUE(differ.IsEmpty()) << where << ": the partial repaint differs from a full one in (" << differ.Left
                                      << "," << differ.Top << "," << differ.Right << "," << differ.Bottom << ")";
    }

    // The same object as Memo, kept with its own type to reach Repainted.
    TRecordingMemo* Recorder = nullptr;
};

// Lists a region's rects as "(left,top,right,bottom)" for failure messages.
std::string Describe(const TRegion& r) {
    std::ostringstream s;
    for (const TRect& x : r.Rects())
        s << "(" << x.Left << "," << x.Top << "," << x.Right << "," << x.Bottom << ") ";
    return s.str();
}

// Empty rects are skipped, so a row clipped away below the text area adds nothing to the expected
// region.
TRegion Union(std::initializer_list<TRect> rects) {
    TRegion r;
    for (const TRect& x : rects)
        if (!x.IsEmpty()) r.Unite(x);
    return r;
}

// Positions are 1-based and each CR LF counts two: "alpha" plus its break fill 1 to 7, so bravo
// starts at 8; 10 lies in bravo, 15 is the start of charlie and 26 lies in delta.
const std::string Four = "alpha\r\nbravo\r\ncharlie\r\ndelta"; // lines start at 1, 8, 15, 24

// For each case the memo is reset, the caret and earlier keys set the state, and the region the
// watched key repainted must equal exactly the region built from the row geometry: too much is a
// failure as well as too little.
TEST_F(MemoRepaintTest, AKeyRepaintsTheRowsItChanged) {
    struct TCase {
        const char* Name;
        bool Wrap;
        // The area is made just as wide as this text, so "aaa bbb " fits one row and the word
        // after it wraps to row 1.
        std::string WrapFit; // with Wrap: the text that just fits a row
        std::string Text;
        int Caret;
        std::vector<TKeyStroke> Before; // keys before the one watched
        TKeyStroke Stroke;
        // The expected area from the rows' geometry: these rows, the rows from From down, or
        // everything inside the frame.
        std::vector<int> Rows;
        // -1 adds no rows-from area; 0 or more adds RowsFrom(From).
        int From = -1;
        // Adds InnerRect, the expected area when the view scrolls.
        bool Whole = false;
        bool CaretOnLastShownRow = false; // the caret moves there before the key
    };
    // Names the empty row list for cases that expect no rows.
    const std::vector<int> none;
    const bool whole = true;
    // Thirty short lines, more than the memo shows, so Down from the last shown row must scroll.
    std::string numbered;
    for (int i = 0; i < 30; ++i)
        numbered += (i ? "\r\n" : "") + std::string("row ") + std::to_string(i);
    const std::vector<TCase> cases = {
        {"a character typed inside a line", false, "", Four, 10, {}, Typed("x"), {1}},
        {"a character typed inside the last line", false, "", Four, 26, {}, Typed("x"), {3}},
        {"a character at the start of a wrapped row", true, "aaa bbb ", "aaa bbb ccc\r\nnext", 9, {}, Typed("x"),
         {1}},
        {"a character that wraps a word to the next row", true, "aaa bbb", "aaa bbb\r\nnext", 8, {}, Typed("b"),
         {}, 0},
        {"Enter splits a line", false, "", Four, 10, {}, Press(VK_RETURN), {}, 1},
        {"Backspace joins two lines", false, "", Four, 15, {}, Press(VK_BACK), {}, 1},
        {"Delete inside a line", false, "", Four, 16, {}, Press(VK_DELETE), {2}},
        {"Shift+Down selects into the next row", false, "", Four, 3, {}, Press(VK_DOWN, ssShift), {0, 1}},
        {"Shift+Down extends the selection by a row", false, "", Four, 3, {Press(VK_DOWN, ssShift)},
         Press(VK_DOWN, ssShift), {1, 2}},
        {"Shift+Up takes a row back from the selection", false, "", Four, 3,
         {Press(VK_DOWN, ssShift), Press(VK_DOWN, ssShift)}, Press(VK_UP, ssShift), {1, 2}},
        {"typing over a selection across rows", false, "", Four, 3, {Press(VK_DOWN, ssShift)}, Typed("x"), {}, 0},
        {"a caret move changes no pixels", false, "", Four, 10, {}, Press(VK_RIGHT), none},
        {"a caret move to another row changes no pixels", false, "", Four, 10, {}, Press(VK_DOWN), none},
        {"Down past the last visible row scrolls", false, "", numbered, 1, {}, Press(VK_DOWN), none, -1, whole,
         true},
        {"End scrolls a long line sideways", false, "", "short\r\n" + std::string(80, 'w'), 8, {}, Press(VK_END),
         none, -1, whole},
    };
    // Focused once; each case below only changes text, caret and layout.
    Focus();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Wrap and bounds are reset every case because FitWidth in a wrapped case changes the
        // memo's width.
        Memo->SetWordWrap(c.Wrap);
        Memo->SetBounds(10, 10, 200, 120);
        Headless.Pump();
        if (c.Wrap) FitWidth(c.WrapFit);
        Memo->SetText(c.Text);
        Memo->SetCurrentChar(c.Caret);
        for (const TKeyStroke& k : c.Before)
            Stroke(k);
        // Counted after the earlier keys, for the caret placement and the row checks below.
        const int shownRows = Memo->DisplayText().VisibleRows();
        // CharPos + 2 puts the caret inside the last fully shown row, so Down moves past it and
        // scrolls.
        if (c.CaretOnLastShownRow) Memo->SetCurrentChar(Memo->DisplayText().Lines(shownRows - 1).CharPos + 2);
        // With no scroll, row k of the text area is row k of the text, which the expected regions
        // rely on.
        ASSERT_EQ(Memo->FirstRow(), 0);
        // At least four rows shown, so rows 0 to 3 used by the cases lie inside the text area.
        ASSERT_GE(shownRows, 4);
        const TRegion repainted = Repaint(c.Stroke);
        TRegion expected;
        // Scrolling repaints everything inside the frame; rows-from and single rows are added on
        // top as the case asks.
        if (c.Whole) expected.Unite(Memo->InnerRect());
        if (c.From >= 0) expected.Unite(RowsFrom(c.From));
        for (int k : c.Rows)
            expected.Unite(Row(k));
        EXPECT_EQ(repainted, expected) << "repainted " << Describe(repainted) << "expected " << Describe(expected);
        ExpectSameAsFullRepaint(c.Name);
    }
}

TEST_F(MemoRepaintTest, RuledLinesAndTheMarginRepaintWithTheirRows) {
    TPen pen;
    pen.Color = clRed;
    pen.Width = 1;
    Memo->SetLineStyle(pen);
    Memo->SetLined(true);
    // Makes the margin 30 pixels wide, so margin rows take part in the expected areas below.
    Memo->Margin().SetWidth(30);
    // The margin shows each row's first character: every row after an edit shows another.
    Memo->OnMarginRowPaint = [](TObject*, TCanvas& c, const TRect& r, int first, int) {
        c.Font().SetColor(clBlue);
        c.Brush().Style = bsClear;
        c.TextOut(r.Left, r.Top, std::to_string(first));
    };
    Memo->SetText(Four);
    Focus();
    Memo->SetCurrentChar(10);
    // Paints the ruled lines and margin once before the first watched key.
    Headless.Pump();
    // The edited row, and the margin rows from it down.
    TRegion repainted = Repaint(Typed("x"));
    // Typing at 10 changes only row 1's text, but the first positions of all later rows move by
    // one, so their margin rows, cut at the bottom of the text area, repaint too.
    TRegion expected = Union({Row(1), MarginRows(1, 100)});
    EXPECT_EQ(repainted, expected) << "repainted " << Describe(repainted) << "expected " << Describe(expected);
    ExpectSameAsFullRepaint("typed with ruled lines and a margin");

    // A selection change moves no character: the rows alone, with their margin rows.
    repainted = Repaint(Press(VK_DOWN, ssShift));
    // After the typed x the caret is at 11; Shift+Down selects from row 1 into row 2.
    expected = Union({Row(1), Row(2), MarginRows(1, 2)});
    EXPECT_EQ(repainted, expected) << "repainted " << Describe(repainted) << "expected " << Describe(expected);
    ExpectSameAsFullRepaint("selected with ruled lines and a margin");

    // The break typed over the selection takes one: the rows stay as many.
    repainted = Repaint(Press(VK_RETURN));
    // The rows' text changes only in rows 1 and 2, yet positions after the break differ, so margin
    // rows from 1 down repaint again.
    expected = Union({Row(1), Row(2), MarginRows(1, 100)});
    EXPECT_EQ(repainted, expected) << "repainted " << Describe(repainted) << "expected " << Describe(expected);
    ExpectSameAsFullRepaint("a line break with ruled lines and a margin");
}

TEST_F(MemoRepaintTest, RowsTighterThanTheTextRepaintWhatTheirTextReaches) {
    // A negative gap makes rows shorter than the text, so glyphs reach past their row.
    Memo->SetLineGap(-6);
    Memo->SetText(Four);
    Focus();
    Memo->SetCurrentChar(10);
    Headless.Pump();
    // The overhang on each side: with a text height of 16 and a row height of 10 it is 6.
    const int over = Memo->TextHeight() - Memo->RowHeight();
    ASSERT_GT(over, 0);
    const TRegion repainted = Repaint(Typed("g"));
    const TRect row = Row(1);
    // The repaint grows by the overhang above and below row 1: with row 1 at 12 to 22 and an
    // overhang of 6 it covers 6 to 28.
    const TRegion expected(TRect(row.Left, row.Top - over, row.Right, row.Bottom + over));
    EXPECT_EQ(repainted, expected) << "repainted " << Describe(repainted) << "expected " << Describe(expected);
    ExpectSameAsFullRepaint("rows tighter than the text");
}

// Seeded random keys in several set-ups: after every key the partial repaint leaves the
// picture a full repaint gives.
TEST_F(MemoRepaintTest, PartialRepaintsAlwaysShowWhatAFullRepaintShows) {
    struct TSetup {
        const char* Name;
        bool Wrap;
        bool Lined;
        int Margin;
        TAlignment Alignment;
        TNuvMemoScrollBarKind Bars;
        // Default gap of 2 for the set-ups that name none.
        int Gap = 2;
    };
    const TSetup setups[] = {
        {"no wrap, bars", false, false, 0, taLeftJustify, TNuvMemoScrollBarKind::skBoth},
        {"wrap", true, false, 0, taLeftJustify, TNuvMemoScrollBarKind::skNone},
        {"wrap, ruled, margin, centred", true, true, 24, taCenter, TNuvMemoScrollBarKind::skAuto},
        {"no wrap, right-aligned, margin on the right", false, false, 20, taRightJustify,
         TNuvMemoScrollBarKind::skVertical},
        {"wrap, rows tighter than the text, ruled, centred", true, true, 0, taCenter, TNuvMemoScrollBarKind::skAuto,
         -5},
    };
    // Single-byte and multi-byte UTF-8 sequences, a space, a tab and a lone combining mark, so
    // edits cross character widths and boundaries.
    const std::vector<std::string> chars{"a", "w", " ", ".", "\xC3\xA9", "e\xCC\x81", "\xF0\x9F\x98\x80", "\t",
                                        "\xD7\xA9", "\xCC\x81", "g"};
    // Editing, caret, selection, paging and undo/redo keys.
    const std::vector<TKeyStroke> keys{
        Press(VK_RETURN),        Press(VK_BACK),         Press(VK_DELETE),          Press(VK_LEFT),
        Press(VK_RIGHT),         Press(VK_UP),           Press(VK_DOWN),            Press(VK_LEFT, ssShift),
        Press(VK_RIGHT, ssShift), Press(VK_UP, ssShift), Press(VK_DOWN, ssShift),   Press(VK_HOME),
        Press(VK_END, ssShift),  Press(VK_NEXT),         Press(VK_PRIOR, ssShift),  Press('Z', ssCtrl),
        Press('Y', ssCtrl),      Press(VK_END, ssCtrl),  Press(VK_HOME, ssCtrl | ssShift),
    };
    Focus();
    for (const TSetup& s : setups) {
        SCOPED_TRACE(s.Name);
        Memo->SetWordWrap(s.Wrap);
        Memo->SetLined(s.Lined);
        Memo->Margin().SetWidth(s.Margin);
        // The margin goes to the right only with right-aligned text.
        Memo->Margin().SetAlignment(s.Alignment == taRightJustify ? maRight : maLeft);
        // The margin text depends on each row's first position and length, so most edits change
        // margin rows too.
        Memo->OnMarginRowPaint = [](TObject*, TCanvas& c, const TRect& r, int first, int length) {
            c.Brush().Style = bsClear;
            c.TextOut(r.Left, r.Top, std::to_string(first % 100 + length));
        };
        Memo->SetAlignment(s.Alignment);
        Memo->SetScrollBars(s.Bars);
        Memo->SetLineGap(s.Gap);
        Memo->SetText("first line of words\r\nsecond\r\n\r\nthe fourth line is longer than the others\r\nlast");
        Memo->SetCurrentChar(5);
        Headless.Pump();
        // Seeded afresh for each set-up, so every set-up gets the same sequence of strokes and a
        // failure can be replayed.
        std::mt19937 rng(7);
        for (int step = 0; step < 250; ++step) {
            // Each step first draws typing or key, then the index of what is typed or pressed.
            const bool typing = rng() % 2 == 0;
            const TKeyStroke k = typing ? Typed(chars[rng() % chars.size()]) : keys[rng() % keys.size()];
            Stroke(k);
            ExpectSameAsFullRepaint("step " + std::to_string(step) + (typing ? " typing " + k.Text : " key " + std::to_string(k.Vk)) +
                                    ", text \"" + Memo->Text() + "\"");
            // Stops at the first failure, so the report names the first step whose picture went
            // wrong rather than all the later ones.
            if (HasFailure()) return;
        }
    }
}


// Changes other than typed keys (the mouse, focus, properties, the lines, undo, fonts): after
// each the partial repaint leaves the picture a full repaint gives.
TEST_F(MemoRepaintTest, OtherChangesLeaveWhatAFullRepaintShows) {
    // A second memo, to take the focus away from Memo.
    auto& other = MakeComponent<TNuvMemo>(*Form);
    other.SetBounds(10, 200, 100, 40);
    other.SetParent(Form.get());
    Form->Font().SetSize(Form->Font().Size());
    Memo->SetParentFont(true);
    Memo->SetScrollBars(TNuvMemoScrollBarKind::skAuto);
    // With HideSelection on, losing the focus hides the selection, which the focus steps below
    // check.
    Memo->SetHideSelection(true);
    Memo->Margin().SetWidth(20);
    Memo->OnMarginRowPaint = [](TObject*, TCanvas& c, const TRect& r, int first, int length) {
        c.Brush().Style = bsClear;
        c.TextOut(r.Left, r.Top, std::to_string(first % 100 + length));
    };
    Memo->SetText("one two three\r\nfour\r\n\r\nfive six seven eight nine\r\nten\r\neleven\r\ntwelve");
    Focus();
    // Points are given relative to the text area and turned into screen points; the clock moves on
    // before the press, and each mouse event is pumped before the next one.
    auto drag = [&](TPoint a, TPoint b) {
        const TRect t = Memo->TextRect();
        const TPoint from = Headless.ScreenPoint(*Memo, TPoint{t.Left + a.X, t.Top + a.Y});
        const TPoint to = Headless.ScreenPoint(*Memo, TPoint{t.Left + b.X, t.Top + b.Y});
        Headless.AdvanceTime(1000);
        Headless.MouseMove(from);
        Headless.MouseDown(from);
        Headless.Pump();
        Headless.MouseMove(to);
        Headless.Pump();
        Headless.MouseUp(to);
        Headless.Pump();
    };
    // Measured once, before the gap and font steps change it; only the two drags, which run first,
    // use it.
    const int rh = Memo->RowHeight();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a drag across rows",
         [&] {
             // Starts in row 0 and ends in row 2.
             drag({5, 2}, {30, 2 * rh + 2});
         }},
        {"a shorter drag",
         [&] {
             drag({5, 2}, {10, rh + 2});
         }},
        {"Shift+PageDown", [&] { Key(VK_NEXT, ssShift); }},
        {"Shift+PageUp", [&] { Key(VK_PRIOR, ssShift); }},
        {"Shift+Down", [&] { Key(VK_DOWN, ssShift); }},
        {"focus lost hides the selection", [&] { other.SetFocus(); }},
        {"focus back shows it", [&] { Focus(); }},
        {"selection kept on focus loss",
         [&] {
             // With HideSelection off, the selection stays drawn after the focus leaves.
             Memo->SetHideSelection(false);
             other.SetFocus();
         }},
        {"focus back with a kept selection", [&] { Focus(); }},
        {"ruled", [&] { Memo->SetLined(true); }},
        {"a larger gap", [&] { Memo->SetLineGap(6); }},
        {"a tighter gap", [&] { Memo->SetLineGap(-3); }},
        {"centred", [&] { Memo->SetAlignment(taCenter); }},
        {"a typed character widens the widest row",
         [&] {
             // Position 26 lies in "five six seven eight nine", the widest line: the break after
             // "one two three" ends at 15, "four" starts at 16 and the empty line at 22.
             Memo->SetCurrentChar(26);
             Type("w");
         }},
        {"Backspace narrows it again", [&] { Key(VK_BACK); }},
        {"right-aligned", [&] { Memo->SetAlignment(taRightJustify); }},
        {"a character typed in a short row",
         [&] {
             // Position 17 lies inside "four", a short line.
             Memo->SetCurrentChar(17);
             Type("ww");
         }},
        {"word wrap on", [&] { Memo->SetWordWrap(true); }},
        {"a long word wraps", [&] { Type(" wwwwwwwwwwwwwwwwwwwwwwwwwwwwww"); }},
        {"a selection from where a row wraps",
         [&] {
             // Finds the first row that continues the same line as the row before it, that is the
             // first row made by wrapping.
             TNuvMemoTextLayout& d = Memo->DisplayText();
             int wrapped = 1;
             while (wrapped < d.RowCount() && d.Rows(wrapped).Line != d.Rows(wrapped - 1).Line)
                 ++wrapped;
             // The long word typed above must have made at least one wrapped row.
             ASSERT_LT(wrapped, d.RowCount());
             Memo->SetCurrentChar(d.Rows(wrapped).CharPos);
             Headless.Pump();
             Key(VK_RIGHT, ssShift);
         }},
        {"and it goes", [&] { Key(VK_LEFT); }},
        {"a selection to where a row wraps",
         [&] {
             Key(VK_LEFT);
             Key(VK_RIGHT, ssShift);
         }},
        {"and it goes too", [&] { Key(VK_RIGHT); }},
        {"word wrap off", [&] { Memo->SetWordWrap(false); }},
        {"left again", [&] { Memo->SetAlignment(taLeftJustify); }},
        {"to the end", [&] { Memo->SetCurrentChar(Memo->TextModel().Length() + 1); }},
        // One of these adds the row that needs a bar, and one takes it away.
        {"Enter", [&] { Key(VK_RETURN); }},
        {"Enter", [&] { Key(VK_RETURN); }},
        {"Enter", [&] { Key(VK_RETURN); }},
        {"Enter", [&] { Key(VK_RETURN); }},
        {"Enter", [&] { Key(VK_RETURN); }},
        {"Enter", [&] { Key(VK_RETURN); }},
        {"Backspace", [&] { Key(VK_BACK); }},
        {"Backspace", [&] { Key(VK_BACK); }},
        {"Backspace", [&] { Key(VK_BACK); }},
        {"Backspace", [&] { Key(VK_BACK); }},
        {"a long line needs the other bar", [&] { Type("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"); }},
        {"and Ctrl+Backspace takes it away", [&] { Key(VK_BACK, ssCtrl); }},
        {"a line added", [&] { Memo->Lines().Add("added"); }},
        {"a line inserted", [&] { Memo->Lines().Insert(1, "inserted\tafter a tab"); }},
        {"a line deleted", [&] { Memo->Lines().Delete(0); }},
        {"a line replaced", [&] { Memo->Lines().Put(2, "replaced line"); }},
        {"lines exchanged", [&] { Memo->Lines().Exchange(0, 3); }},
        {"the whole text",
         [&] {
             // Mixes a lone CR, a lone LF and a CR LF as breaks, and multi-byte text.
             Memo->SetText("alpha\rbravo\ncharlie\r\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D e\xCC\x81\xCC\x81");
         }},
        {"a multi-line paste",
         [&] {
             // Selects 8 characters from position 3, and the paste replaces them with text holding
             // mixed breaks.
             Memo->SetCurrentChar(3);
             Memo->SetSelLength(8);
             Clipboard().SetAsText("x\r\ny\nz\rw");
             Key('V', ssCtrl);
         }},
        {"undo", [&] { Key('Z', ssCtrl); }},
        {"redo", [&] { Key('Y', ssCtrl); }},
        {"wider tabs", [&] { Memo->SetTabChars(3); }},
        {"a larger font of the form", [&] { Form->Font().SetSize(Form->Font().Size() + 4); }},
        {"the memo's own font", [&] { Memo->Font().SetSize(Memo->Font().Size() - 2); }},
        {"tracing", [&] { Memo->Font3D().SetTracing(2); }},
        {"transparent", [&] { Memo->SetTransparent(true); }},
        {"typed on a transparent memo",
         [&] {
             Memo->SetCurrentChar(2);
             Type("a\tb");
         }},
        {"selected on a transparent memo", [&] { Key(VK_DOWN, ssShift); }},
        {"another highlight", [&] { Memo->SetHighlightBack(clGreen); }},
        {"disabled", [&] { Memo->SetEnabled(false); }},
        {"a line added while disabled", [&] { Memo->Lines().Insert(0, "top"); }},
        {"enabled", [&] { Memo->SetEnabled(true); }},
        {"everything deleted",
         [&] {
             // Focus is set again before Ctrl+A and Delete.
             Focus();
             Key('A', ssCtrl);
             Key(VK_DELETE);
         }},
    };
    // Becomes true once any step changes whether a vertical bar is shown; VScroll may be null,
    // which counts as not shown.
    bool barsCameAndWent = false;
    for (const auto& [name, step] : steps) {
        const bool before = Memo->VScroll() && Memo->VScroll()->Visible();
        step();
        barsCameAndWent = barsCameAndWent || before != (Memo->VScroll() && Memo->VScroll()->Visible());
        ExpectSameAsFullRepaint(std::string(name) + ", text \"" + Memo->Text() + "\"");
        // Stops at the first failure, so the message names the first step that went wrong.
        if (HasFailure()) return;
    }
    EXPECT_TRUE(barsCameAndWent);
}


// Handlers that change the text while a change is applied or the rows are painted: the picture
// is still the one a full repaint gives, and painting survives the rows going under it.
TEST_F(MemoRepaintTest, HandlersThatChangeTheTextLeaveWhatAFullRepaintShows) {
    Memo->SetWordWrap(true);
    Memo->Margin().SetWidth(20);
    Memo->SetText("one two three four five six\r\nseven\r\neight");
    Focus();
    Memo->SetCurrentChar(4);
    // Every typed "q" becomes a line break, everywhere; a new row count appends a line once.
    bool appended = false;
    // Replaces the first q with a CR LF. find gives a 0-based byte offset and Replace takes a
    // 1-based position, so "ab q" gives offset 3 and Replace(4, ...), which equals the character
    // position while the text is single-byte as here. The Replace raises OnChange again, and that
    // call finds no q left.
    Memo->OnChange = [&](TObject*) {
        const std::string t = Memo->Text();
        if (const auto at = t.find('q'); at != std::string::npos) Memo->Replace(int(at) + 1, 1, "\r\n");
    };
    Memo->OnRowCountChanged = [&](TObject*) {
        // exchange returns the old flag, so only the first row-count change appends a line.
        if (!std::exchange(appended, true)) Memo->Lines().Add("appended");
    };
    Memo->OnCurrentRowChanged = [&](TObject*) {
        // Deletes the first line whenever the caret's row changes and more than six lines are
        // left.
        if (Memo->Lines().Count() > 6) Memo->Lines().Delete(0);
    };
    for (const TKeyStroke& k : {Typed("q"), Typed("a"), Press(VK_DOWN), Typed("q"), Press(VK_BACK), Press(VK_UP),
                                Press(VK_DOWN, ssShift), Typed("q")}) {
        Stroke(k);
        ExpectSameAsFullRepaint("after " + (k.Vk ? std::to_string(k.Vk) : k.Text) + ", text \"" + Memo->Text() + "\"");
        if (HasFailure()) return;
    }
    // The margin handler takes the text away while the rows are being painted.
    int painted = 0;
    std::string raised;
    // Exceptions raised while painting are collected, so one thrown when the rows go away shows up
    // as a non-empty text.
    Application().OnException = [&](TObject*, const std::exception& e) { raised += e.what(); };
    Memo->OnMarginRowPaint = [&](TObject*, TCanvas&, const TRect&, int, int) {
        // The first margin row painted clears the text while the rest of the paint still runs.
        if (++painted == 1) Memo->SetText("");
    };
    Memo->Invalidate();
    Headless.Pump();
    Application().OnException = nullptr;
    EXPECT_GE(painted, 1);
    EXPECT_EQ(raised, "");
    EXPECT_EQ(Memo->Text(), "");
    // Removed before the comparison, so its repaints draw the empty memo without the test's
    // handler.
    Memo->OnMarginRowPaint = nullptr;
    ExpectSameAsFullRepaint("the text taken away while painting");
}


// A deep 3-D shadow reaches into the next rows (and a deep light into the rows above): a key
// repaints what its row's caption reaches.
TEST_F(MemoRepaintTest, DeepCaptionShadowsRepaintWithTheirRows) {
    // Shadows toward the bottom right and toward the top left, each with depth 12 and a red shadow
    // color so that it stands out.
    for (const TNuvThreeDOrientation orientation : {toBottomRight, toTopLeft}) {
        SCOPED_TRACE(int(orientation));
        Memo->Font3D().SetStyle(tdShadow);
        Memo->Font3D().SetShadowDepth(12);
        Memo->Font3D().SetShadowColor(clRed);
        Memo->Font3D().SetOrientation(orientation);
        Memo->SetText("wwww\r\nwwww\r\nwwww\r\nwwww");
        Focus();
        Memo->SetCurrentChar(8);
        Headless.Pump();
        // Each key is followed by a comparison with a full repaint.
        for (const TKeyStroke& k : {Typed("a"), Press(VK_BACK), Press(VK_BACK), Press(VK_RETURN), Press(VK_DOWN, ssShift)}) {
            Stroke(k);
            ExpectSameAsFullRepaint("after " + (k.Vk ? std::to_string(k.Vk) : k.Text));
        }
    }
}


// A line break of two characters that becomes one moves the rows after it by a character but
// changes no row's pixels: a margin handler told the rows' first characters still shows the new
// ones.
TEST_F(MemoRepaintTest, ABreakThatLosesACharacterRepaintsTheMarginRowsAfterIt) {
    Memo->Margin().SetWidth(30);
    Memo->OnMarginRowPaint = [](TObject*, TCanvas& c, const TRect& r, int first, int) {
        c.Brush().Style = bsClear;
        c.TextOut(r.Left, r.Top, std::to_string(first));
    };
    Memo->SetText("a\r\nb\r\nc\r\nd");
    Headless.Pump();
    // The ASSERT pins the text this Replace gives: the first break becomes a single CR, so every
    // later row's first position drops by one while no row's text moves.
    Memo->Replace(2, 1, "\r");
    ASSERT_EQ(Memo->Text(), "a\rb\r\nc\r\nd");
    ExpectSameAsFullRepaint("the first break made a CR");
    // Turns the single CR back into a two-character break, moving the later rows' positions up
    // again.
    Memo->Replace(2, 1, "\r\n");
    ExpectSameAsFullRepaint("and a CR LF again");
}


// OnChange may free the memo, whichever way the text changed.
TEST_F(MemoRepaintTest, OnChangeMayFreeTheMemo) {
    // Each way changes the text of the memo it is given, through keys, Lines or SetText.
    const std::vector<std::pair<const char*, std::function<void(TNuvMemo&)>>> ways = {
        {"a typed character", [&](TNuvMemo&) { Type("x"); }},
        {"Enter", [&](TNuvMemo&) { Key(VK_RETURN); }},
        {"a line added", [](TNuvMemo& m) { m.Lines().Add("more"); }},
        {"the text", [](TNuvMemo& m) { m.SetText("new\r\ntext"); }},
        {"undo", [&](TNuvMemo&) { Key('Z', ssCtrl); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        // Every way gets a fresh memo, since the handler of the way before freed the previous one.
        Memo = &MakeComponent<TNuvMemo>(*Form);
        Memo->SetBounds(10, 10, 200, 120);
        Memo->SetParent(Form.get());
        Memo->Margin().SetWidth(20);
        Memo->OnMarginRowPaint = [](TObject*, TCanvas&, const TRect&, int, int) {};
        Memo->SetText("one\r\ntwo\r\nthree");
        Focus();
        // Typing first gives undo something to take back.
        Type("ab");
        // Captures this, so the handler frees the current memo and sets the fixture's Memo to
        // null.
        Memo->OnChange = [this](TObject*) { delete std::exchange(Memo, nullptr); };
        // The reference is taken before the change, and the memo it names may be freed during the
        // call.
        way(*Memo);
        // Runs what is still pending after the memo is gone.
        Headless.Pump();
        // Null shows that OnChange ran and freed the memo.
        EXPECT_EQ(Memo, nullptr);
    }
}


// A change of the text and a change of the layout in one batch: both take effect.
TEST_F(MemoRepaintTest, TextAndLayoutChangedTogetherBothShow) {
    Memo->SetText("one two three four five six seven eight nine ten eleven twelve");
    Headless.Pump();
    // With word wrap off, the long line is one row.
    const int rowsUnwrapped = Memo->Rows();
    ASSERT_EQ(rowsUnwrapped, 1);
    // Between BeginUpdate and EndUpdate a line is added and wrapping turned on; after EndUpdate
    // both must show.
    Memo->Lines().BeginUpdate();
    Memo->Lines().Add("more");
    Memo->SetWordWrap(true);
    Memo->Lines().EndUpdate();
    Headless.Pump();
    EXPECT_GT(Memo->Rows(), 2);
    ExpectSameAsFullRepaint("lines added and wrapped in one batch");

    Memo->Lines().BeginUpdate();
    Memo->Lines().Insert(0, "first");
    Memo->Font().SetSize(Memo->Font().Size() + 6);
    Memo->Lines().EndUpdate();
    Headless.Pump();
    // The last value RowDX gives for row 0 must equal the width of "first" in the larger font,
    // which shows that the row was measured after the font change.
    EXPECT_EQ(Memo->DisplayText().RowDX(0).back(), TextWidth("first"));
    ExpectSameAsFullRepaint("a line and a font in one batch");
}

} // namespace
