// The memo's lines and rows: splitting the text at line breaks, cutting lines into rows that fit
// the text area, the per-row extents, positions to points and back, and the scroll position.
//
// A change of the text re-splits only the lines it touched and re-measures only their rows.
// Lines and rows live in blocks whose contents count from the block's start, so what follows
// the change moves inside one block and then by the blocks' starts alone. Each line keeps the
// extents it was measured with: a new wrap width cuts the rows again by arithmetic. The widest
// row is kept in a count of widths, so it needs no walk over the rows either.

#include "controls/edits/NuvCustomMemo.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <limits>
#include <span>

namespace {
// Lines per block as blocks are made; a block that grows past twice this is cut again, and one
// that shrinks below a quarter joins its neighbour.
constexpr int BlockLines = 64;

// Lines of at least this many scalars keep their extents in pieces (TTextLineExtents): typing
// into them shapes again only around the key, and painting shapes only the part that shows.
constexpr int LongLineScalars = 256;

// Only space and tab count here. PushRow uses this so that one blank delimiter just past the wrap
// limit stays on the row it ends.
bool IsBlank(char32_t C) {
    return C == U' ' || C == U'\t';
}
} // namespace

// Nothing is rebuilt here; flags are only cleared. A text change drops the lines and so the rows,
// a layout change drops only the rows, and a caret move asks for the caret to be brought into
// view. Build and ComputeScroll do the work on the next query.
void TNuvMemoTextLayout::Invalidate(TNuvEditChanges AChanges) {
    if (AChanges.Contains(euTextChanged)) FLinesValid = false;
    if (AChanges.Contains(euTextLayout) || AChanges.Contains(euTextChanged)) FRowsValid = false;
    if (AChanges.Contains(euCursorChanged)) FCaretIntoView = true;
    if (AChanges.Contains(euTextLayout) || AChanges.Contains(euCursorChanged) ||
        AChanges.Contains(euTextChanged) || AChanges.Contains(euScrbarShowing))
        FScrollValid = false;
}

// The text argument is not read; only the spelling flag is kept before the flags are set.
void TNuvMemoTextLayout::Invalidate(TNuvEditChanges AChanges, const std::string& /*AText*/, bool ACheckSpell) {
    FCheckSpell = ACheckSpell;
    Invalidate(AChanges);
}

// The targets are applied by the next ComputeScroll, which sets them back to -1, meaning none
// pending. A negative target leaves that direction where it is.
void TNuvMemoTextLayout::ScheduleScrollTo(int ATopRow, int AScrollOffset) {
    FScrollVertTo = ATopRow;
    FScrollHorzTo = AScrollOffset;
    FScrollValid = false;
}

std::string TNuvMemoTextLayout::Text() const {
    return FMemo.Text();
}

// ---- measuring -------------------------------------------------------------------------------

bool TNuvMemoTextLayout::SameMeasure() const {
    // Stored extents stay usable only while the font, the tracing and the tab width match those
    // BuildAll recorded; Build remeasures everything when any of them differs.
    return FMeasureFont.SameAs(FMemo.EffectiveFont()) && FMeasureTracing == FMemo.Font3D().Tracing() &&
           FMeasureTabs == FMemo.TabChars();
}

// A 1x1 bitmap whose canvas carries the memo's font and tracing is used for measuring. It is made
// once and reset by BuildAll, so a new font reaches the canvas only through a full build.
void TNuvMemoTextLayout::PrepareMeasure() {
    if (FScratch) return;
    FScratch = std::make_unique<TBitmap>(1, 1);
    TCanvas& c = FScratch->Canvas();
    c.Font().Assign(FMemo.EffectiveFont());
    c.SetTextCharacterExtra(FMemo.Font3D().Tracing());
}

// The callable captures this and the line's scalar start, and reads [Start, Start + Count) of that
// line from the memo's current scalars. It is only valid while this layout is alive.
TTextLineExtents::TSource TNuvMemoTextLayout::LineSource(int AStart) const {
    return [this, AStart](int Start, int Count) {
        std::u32string t = FMemo.Scalars().Substr(std::size_t(AStart + Start), std::size_t(Count));
        // As the line reads in UTF-8.
        for (char32_t& c : t)
            if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        return t;
    };
}

// Cuts scalars [From, To) into spans {start, length, break width}. CR LF is one 2-scalar break
// only when the LF is also before To; a lone CR or LF is 1. Example: "ab\r\ncd" gives
// {0,2,2},{4,2,0}, and "ab\n" with AtEnd gives {0,2,1},{3,0,0}, the empty last line. Without
// AtEnd, a range that ends on a break adds no trailing span.
void TNuvMemoTextLayout::SplitLines(int From, int To, bool AtEnd, std::vector<TSpan>& Out) const {
    const auto& s = FMemo.Scalars();
    int start = From;
    for (int i = From; i < To;) {
        const char32_t c = s[std::size_t(i)];
        if (c == U'\r' || c == U'\n') {
            const int brk = c == U'\r' && i + 1 < To && s[std::size_t(i + 1)] == U'\n' ? 2 : 1;
            Out.push_back({start, i - start, brk});
            i += brk;
            start = i;
        } else {
            ++i;
        }
    }
    if (AtEnd || start < To) Out.push_back({start, To - start, 0});
}

// Leaves in Ext the right edge of each character, counted from the line start, and fills Starts
// with each character's scalar offset only once some character has more than one scalar. CharCount
// and MaxExt come from the same walk.
void TNuvMemoTextLayout::MeasureLine(TLine& L, int AStart) {
    L.Ext.clear();
    L.Starts.clear();
    L.MaxExt = 0;
    L.CharCount = 0;
    // A line that shrank below the long-line size drops its pieces, so only long lines keep a
    // TTextLineExtents.
    if (L.Length < LongLineScalars) L.Shaped.reset();
    if (L.Length == 0) return;
    PrepareMeasure();
    const auto& s = FMemo.Scalars();
    const auto& bounds = FMemo.CharStarts();
    std::vector<int> ext;
    if (L.Length >= LongLineScalars) {
        // Kept from before the change when the caller handed them on (already brought up to date).
        if (!L.Shaped) {
            L.Shaped = std::make_unique<TTextLineExtents>();
            L.Shaped->Assign(FMeasureFont, FMeasureTracing, L.Length, LineSource(AStart));
        }
        FShapedScalars += L.Shaped->ShapedScalars();
        // Counts the character starts inside [AStart, AStart + Length). Example: a 300-scalar line
        // with 300 starts has one scalar to each character, so Ext and Starts stay empty and every
        // extent is read from the pieces.
        const auto first = std::lower_bound(bounds.begin(), bounds.end(), AStart);
        const int chars = int(std::lower_bound(first, bounds.end(), AStart + L.Length) - first);
        if (chars == L.Length) {
            // One scalar a character: the pieces answer every extent.
            L.CharCount = chars;
            L.MaxExt = L.Shaped->MaxExtent();
            return;
        }
        // Otherwise the pieces' extents, one for each scalar, are folded into characters by the
        // walk below.
        ext = L.Shaped->Extents();
    } else {
        // Short lines are measured in one call on the canvas; the result is indexed below by
        // scalar offset in the line.
        ext = FScratch->Canvas().PartialExtents(
            EncodeUTF8(s.Substr(std::size_t(AStart), std::size_t(L.Length))));
        FShapedScalars += L.Length;
    }
    const int end = AStart + L.Length;
    // Starts stays empty while every character is one scalar. At the first character with more, it
    // is filled with 0..n-1 for the characters before, whose offsets equal their indexes, and from
    // then on every start is added.
    bool single = true;
    // k is the first character boundary at or after the line's start.
    auto k = std::size_t(std::lower_bound(bounds.begin(), bounds.end(), AStart) - bounds.begin());
    for (; k + 1 < bounds.size() && bounds[k] < end; ++k) {
        // b is clamped to the line end so that the last character, or one whose next start lies
        // past the break, ends at the line end.
        const int a = bounds[k], b = std::min(bounds[k + 1], end);
        if (b - a != 1 && single) {
            single = false;
            L.Starts.reserve(L.Ext.capacity());
            for (int i = 0; i < int(L.Ext.size()); ++i)
                L.Starts.push_back(i);
        }
        if (!single) L.Starts.push_back(a - AStart);
        const int last = b - AStart - 1;
        // A character's extent is that of its last scalar. The index is clamped to the measured
        // count, and an empty measure gives 0.
        const int e = ext.empty() ? 0 : ext[std::size_t(std::min<int>(last, int(ext.size()) - 1))];
        L.Ext.push_back(e);
        L.MaxExt = std::max(L.MaxExt, e);
        ++L.CharCount;
    }
}

// When wrapping, the limit is the text area's width, never less than 1; -1 means rows are never
// cut.
int TNuvMemoTextLayout::WrapLimit() const {
    return FMemo.WordWrap() ? std::max(1, FMemo.TextRect().Width()) : -1;
}

// Cuts one row that starts at character A and returns how many characters it takes. It takes those
// whose extents fit within base + ALimit. If that leaves text, it takes at least one, takes one
// more blank delimiter, then backs up to the last delimiter after A. Example: "ab cd" with room
// for 4 characters and space a delimiter gives m = 4, then cuts back to "ab " (m = 3).
int TNuvMemoTextLayout::PushRow(const TLine& L, int ALine, int ABase, int A, int ALimit,
                                std::vector<TRow>& Out) const {
    const int n = L.Chars();
    const auto& s = FMemo.Scalars();
    const int lineStart = ABase + L.Start;
    // Only single-scalar characters below 256 can be delimiters; they are tested against the
    // model's delimiter set.
    auto delimiter = [&](int j) {
        const int a = L.CharStart(j);
        if (L.CharStart(j + 1) - a != 1) return false;
        const char32_t c = s[std::size_t(lineStart + a)];
        return c < 256 && FMemo.TextModel().Delimiters().test(std::size_t(c));
    };
    // base is the extent before A, so the row's widths count from its own left edge.
    const int base = A == 0 ? 0 : L.ExtAt(A - 1);
    int m = L.FirstBeyond(A, base + ALimit) - A;
    if (A + m < n) {
        m = std::max(m, 1);
        const int next = A + m;
        if (next < n && delimiter(next) && IsBlank(s[std::size_t(lineStart + L.CharStart(next))])) ++m;
        if (A + m < n)
            for (int j = A + m - 1; j > A; --j)
                if (delimiter(j)) {
                    m = j - A + 1;
                    break;
                }
    }
    // Start is block-relative scalars, Length is in scalars, First is the character index in the
    // line, and Width is the extent the row's characters span.
    TRow row;
    row.Line = ALine;
    row.Start = L.Start + L.CharStart(A);
    row.Length = L.CharStart(A + m) - L.CharStart(A);
    row.First = A;
    row.Chars = m;
    row.Width = m > 0 ? L.ExtAt(A + m - 1) - base : 0;
    Out.push_back(row);
    return m;
}

// An empty line, no wrapping or a line within the limit gives one row. Otherwise PushRow is called
// until the line is used up; it always takes at least one character, so the loop ends.
void TNuvMemoTextLayout::BreakLine(const TLine& L, int ALine, int ABase, std::vector<TRow>& Out) const {
    const int n = L.Chars();
    const int limit = WrapLimit();
    if (n == 0 || limit < 0 || L.MaxExt <= limit) {
        Out.push_back({ALine, L.Start, L.Length, 0, n, n > 0 ? L.ExtAt(n - 1) : 0});
        return;
    }
    for (int a = 0; a < n;)
        a += PushRow(L, ALine, ABase, a, limit, Out);
}

// Recuts only the rows around a change inside one long wrapped line, and keeps the old rows from
// where a new row starts where an old one did, moved by delta. False sends the caller to the
// general path. It needs pieces in use and one scalar to each character, both before and after, so
// that character indexes equal scalar offsets.
bool TNuvMemoTextLayout::RecutLongLine(TBlock& B, int ALine, TLine& L, int AOffset, int ARemoved, int AInserted) {
    TLine& was = B.Lines[std::size_t(ALine)];
    const int limit = WrapLimit();
    // Characters must be scalars, before and after, for rows to be found again by their starts.
    if (!L.Shaped || !L.Ext.empty() || !L.Starts.empty() || !was.Ext.empty() || !was.Starts.empty() ||
        limit < 0 || L.MaxExt <= limit)
        return false;
    // at is the change's offset inside the line, and because each character is one scalar it is
    // also a character index, comparable with a row's First.
    const int delta = AInserted - ARemoved, at = AOffset - L.Start;
    // From here on the line reads and measures as before, moved by the change.
    const int same = std::max(at + AInserted, L.Shaped->ShapedFrom() + L.Shaped->ShapedScalars());
    const auto old = std::span(B.Rows).subspan(std::size_t(was.FirstRow), std::size_t(was.RowCount));

    // The row that holds the change is cut again, and two before it: a word made shorter can
    // move up a row, and a row's end looks a character past it. A row that starts where an old
    // one did, past what the change touched, is cut as that one was: the old rows hold from there.
    const auto holding =
        std::upper_bound(old.begin(), old.end(), at, [](int off, const TRow& r) { return off < r.First; });
    const auto first = std::size_t(std::max<std::ptrdiff_t>(0, holding - old.begin() - 3));
    std::vector<TRow> cut;
    std::size_t kept = first; // the first old row that holds again
    int a = old[first].First;
    // Rows are cut until, past same, a new row starts at an old row's First moved by delta; old
    // rows from kept on are taken as they were.
    while (a < L.Chars()) {
        if (a >= same) {
            while (kept < old.size() && old[kept].First < a - delta)
                ++kept;
            if (kept < old.size() && old[kept].First == a - delta) break;
        }
        a += PushRow(L, ALine, B.Base, a, limit, cut);
    }
    // Reaching the line end means no old row was met again, so none are kept.
    if (a >= L.Chars()) kept = old.size();
    FMeasuredRows += int(cut.size());

    // Which rows show something else: those cut again that differ from the old ones at either end.
    const std::size_t oldCut = kept - first;
    auto alike = [](const TRow& o, const TRow& n, int shift) {
        return o.Start + shift == n.Start && o.Length == n.Length && o.Width == n.Width && o.Chars == n.Chars;
    };
    std::size_t front = 0, back = 0;
    // Front rows that match must end before the change and agree with no shift.
    while (front < std::min(cut.size(), oldCut) && old[first + front].Start + old[first + front].Length <= AOffset &&
           alike(old[first + front], cut[front], 0))
        ++front;
    // Back rows must start after the removed text and agree once moved by delta.
    while (back < std::min(cut.size(), oldCut) - front && old[kept - 1 - back].Start >= AOffset + ARemoved &&
           alike(old[kept - 1 - back], cut[cut.size() - 1 - back], delta))
        ++back;
    // lastRow is the block-relative start of the line's last row in the new text, used as the end
    // of the changed range.
    const int lastRow = kept < old.size() ? old.back().Start + delta : cut.empty() ? old.back().Start : cut.back().Start;
    // A different row count marks down to the bottom. An equal count marks only the rows between
    // the matching front and back.
    if (cut.size() != oldCut) {
        // Rows came or went: everything from the first difference down moved.
        if (front < cut.size())
            NoteChanged(B.Base + cut[front].Start, false, B.Base + lastRow, true);
        else if (kept < old.size())
            NoteChanged(B.Base + old[kept].Start + delta, false, B.Base + lastRow, true);
        else
            NoteChanged(B.Base + lastRow, true, B.Base + lastRow, true);
    } else if (front + back < cut.size()) {
        NoteChanged(B.Base + cut[front].Start, false, B.Base + cut[cut.size() - 1 - back].Start, false);
    }
    // Only rows that differ leave or enter the width counts, so the widest row stays current
    // without a walk.
    for (std::size_t r = first + front; r < kept - back; ++r)
        RemoveWidth(old[r].Width);
    for (std::size_t r = front; r < cut.size() - back; ++r)
        AddWidth(cut[r].Width);

    // The rows cut again take the old ones' places; those after them move with the text.
    const auto r0 = std::size_t(was.FirstRow) + first;
    const std::size_t common = std::min(cut.size(), oldCut);
    // The common rows are overwritten in place and the rest are inserted or erased.
    std::copy_n(cut.begin(), common, B.Rows.begin() + std::ptrdiff_t(r0));
    if (cut.size() > common)
        B.Rows.insert(B.Rows.begin() + std::ptrdiff_t(r0 + common), cut.begin() + std::ptrdiff_t(common), cut.end());
    else
        B.Rows.erase(B.Rows.begin() + std::ptrdiff_t(r0 + common), B.Rows.begin() + std::ptrdiff_t(r0 + oldCut));
    const int rowShift = int(cut.size()) - int(oldCut);
    const auto lineEnd = std::size_t(was.FirstRow + was.RowCount + rowShift);
    // Every later row in the block moves by delta. First moves only for this line's own remaining
    // rows, because other lines count First from their own start.
    for (std::size_t r = r0 + cut.size(); r < B.Rows.size(); ++r) {
        B.Rows[r].Start += delta;
        if (r < lineEnd) B.Rows[r].First += delta;
    }
    // Later lines in the block move by the change, and their row indexes move by the change in row
    // count.
    for (std::size_t i = std::size_t(ALine) + 1; i < B.Lines.size(); ++i) {
        B.Lines[i].Start += delta;
        B.Lines[i].FirstRow += rowShift;
    }
    // The new line takes the old one's first row and the new count. The caller still renumbers the
    // blocks after this one.
    L.FirstRow = was.FirstRow;
    L.RowCount = was.RowCount + rowShift;
    was = std::move(L);
    FRowCount += rowShift;
    return true;
}

// FWidths counts rows by width. Width() reads the largest key, so the widest row needs no walk.
void TNuvMemoTextLayout::AddWidth(int W) {
    ++FWidths[W];
}

// A width whose count reaches zero is erased so the largest key is always a live row; a width that
// is not present is ignored.
void TNuvMemoTextLayout::RemoveWidth(int W) {
    auto it = FWidths.find(W);
    if (it != FWidths.end() && --it->second == 0) FWidths.erase(it);
}

// ---- building --------------------------------------------------------------------------------

void TNuvMemoTextLayout::Build() {
    // wrap is the raw width, unlike WrapLimit, and is compared with the one the rows were cut at.
    // While lines, rows and width are all current, nothing else is checked: a font or delimiter
    // change is seen only after an Invalidate clears a flag.
    const int wrap = FMemo.WordWrap() ? FMemo.TextRect().Width() : -1;
    if (FLinesValid && FRowsValid && wrap == FMeasureWidth) return;
    if (!FLinesValid || !SameMeasure()) {
        BuildAll();
    } else if (wrap != FMeasureWidth || FMemo.TextModel().Delimiters() != FBreakDelimiters) {
        Rebreak();
    } else {
        FRowsValid = true; // nothing the rows depend on changed
        return;
    }
    FMeasureWidth = wrap;
    FBreakDelimiters = FMemo.TextModel().Delimiters();
    FLinesValid = FRowsValid = true;
    FScrollValid = false;
    // FChangedAll makes the next TakeChangedRows report every row.
    FChangedAll = true;
}

// Measures everything again: the whole text is split with AtEnd, so an empty text still gives one
// empty line. Lines are then grouped BlockLines to a block with starts relative to the block's
// base, and rows are cut by Rebreak.
void TNuvMemoTextLayout::BuildAll() {
    FScratch.reset();
    FMeasureFont.Assign(FMemo.EffectiveFont());
    FMeasureTracing = FMemo.Font3D().Tracing();
    FMeasureTabs = FMemo.TabChars();
    std::vector<TSpan> spans;
    SplitLines(0, int(FMemo.Scalars().size()), true, spans);
    FBlocks.clear();
    FBlocks.reserve((spans.size() + BlockLines - 1) / BlockLines);
    for (std::size_t i = 0; i < spans.size(); i += BlockLines) {
        TBlock& b = FBlocks.emplace_back();
        b.Base = spans[i].Start;
        const std::size_t end = std::min(spans.size(), i + BlockLines);
        b.Lines.resize(end - i);
        for (std::size_t j = i; j < end; ++j) {
            TLine& l = b.Lines[j - i];
            l.Start = spans[j].Start - b.Base;
            l.Length = spans[j].Length;
            l.Break = spans[j].Break;
            MeasureLine(l, spans[j].Start);
        }
    }
    Rebreak();
    // Every row counts as recut here.
    FMeasuredRows += FRowCount;
}

// Recuts every row from the stored extents without measuring, and sets each block's first line and
// first row and the width counts again.
void TNuvMemoTextLayout::Rebreak() {
    FWidths.clear();
    int line = 0, row = 0;
    for (TBlock& b : FBlocks) {
        b.FirstLine = line;
        b.FirstRow = row;
        b.Rows.clear();
        for (std::size_t i = 0; i < b.Lines.size(); ++i) {
            TLine& l = b.Lines[i];
            l.FirstRow = int(b.Rows.size());
            BreakLine(l, int(i), b.Base, b.Rows);
            l.RowCount = int(b.Rows.size()) - l.FirstRow;
        }
        for (const TRow& r : b.Rows)
            AddWidth(r.Width);
        line += int(b.Lines.size());
        row += int(b.Rows.size());
    }
    FLineCount = line;
    FRowCount = row;
}

// Sets base, first line and first row for every block after B from the one before it; the base is
// where that block's last line ends, break included. Block B itself must already be right.
void TNuvMemoTextLayout::Renumber(std::size_t B) {
    for (std::size_t i = B + 1; i < FBlocks.size(); ++i) {
        const TBlock& p = FBlocks[i - 1];
        const TLine& last = p.Lines.back();
        FBlocks[i].Base = p.Base + last.Start + last.Length + last.Break;
        FBlocks[i].FirstLine = p.FirstLine + int(p.Lines.size());
        FBlocks[i].FirstRow = p.FirstRow + int(p.Rows.size());
    }
}

// Appends blocks B0+1..B1 to B0. Each one's line starts and rows are moved into B0's scalar, line
// and row numbering, and the merged blocks are erased. Later blocks keep stale fields until
// Renumber.
void TNuvMemoTextLayout::MergeBlocks(std::size_t B0, std::size_t B1) {
    if (B1 <= B0) return;
    TBlock& into = FBlocks[B0];
    for (std::size_t i = B0 + 1; i <= B1; ++i) {
        TBlock& b = FBlocks[i];
        // The lines run on from the last one (the blocks' bases may not follow an edit yet).
        const TLine& last = into.Lines.back();
        const int shift = last.Start + last.Length + last.Break;
        const int lineShift = int(into.Lines.size()), rowShift = int(into.Rows.size());
        for (TLine& l : b.Lines) {
            l.Start += shift;
            l.FirstRow += rowShift;
            into.Lines.push_back(std::move(l));
        }
        for (TRow r : b.Rows) {
            r.Start += shift;
            r.Line += lineShift;
            into.Rows.push_back(r);
        }
    }
    FBlocks.erase(FBlocks.begin() + std::ptrdiff_t(B0 + 1), FBlocks.begin() + std::ptrdiff_t(B1 + 1));
}

// Only blocks with more than 2*BlockLines lines are cut. Parts have BlockLines lines, and the last
// takes the rest. Example: 150 lines give parts of 64 and 86.
void TNuvMemoTextLayout::SplitBlock(std::size_t B) {
    const std::size_t n = FBlocks[B].Lines.size();
    if (n <= std::size_t(2 * BlockLines)) return;
    TBlock whole = std::move(FBlocks[B]);
    std::vector<TBlock> parts;
    for (std::size_t i = 0; i < n;) {
        // Whole blocks; the last one takes what is left (less than two blocks).
        const std::size_t end = n - i < std::size_t(2 * BlockLines) ? n : i + BlockLines;
        // Each part's base moves to its first line's start, and its lines' starts, first rows and
        // row line indexes are rebased to the part.
        const int shift = whole.Lines[i].Start;
        const int row0 = whole.Lines[i].FirstRow;
        const int row1 = whole.Lines[end - 1].FirstRow + whole.Lines[end - 1].RowCount;
        TBlock& p = parts.emplace_back();
        p.Base = whole.Base + shift;
        for (std::size_t j = i; j < end; ++j) {
            TLine& l = whole.Lines[j];
            l.Start -= shift;
            l.FirstRow -= row0;
            p.Lines.push_back(std::move(l));
        }
        for (int r = row0; r < row1; ++r) {
            TRow row = whole.Rows[std::size_t(r)];
            row.Start -= shift;
            row.Line -= int(i);
            p.Rows.push_back(row);
        }
        i = end;
    }
    // Only the first part gets its first line and first row here; Renumber fills in the parts
    // after it and the following blocks.
    parts.front().FirstLine = whole.FirstLine;
    parts.front().FirstRow = whole.FirstRow;
    FBlocks.erase(FBlocks.begin() + std::ptrdiff_t(B));
    FBlocks.insert(FBlocks.begin() + std::ptrdiff_t(B), std::make_move_iterator(parts.begin()),
                   std::make_move_iterator(parts.end()));
    Renumber(B);
}

// The memo's scalars already hold the new text here, and oldSize is worked back from delta. Only
// the lines the change touched are split, measured and cut again.
void TNuvMemoTextLayout::TextReplaced(int Offset, int Removed, int Inserted) {
    FScrollValid = false;
    // With lines or rows already invalid, the next Build rebuilds everything, so the change is
    // only noted.
    if (!FLinesValid || !FRowsValid) {
        // The next query builds everything anyway.
        FLinesValid = false;
        FChangedAll = true;
        return;
    }
    const int delta = Inserted - Removed;
    const int oldSize = int(FMemo.Scalars().size()) - delta;
    // Offsets noted before move with the text.
    FChangedFrom = MovedOffset(FChangedFrom, Offset, Removed, Inserted);
    FChangedTo = MovedOffset(FChangedTo, Offset, Removed, Inserted);

    // l0 is the old line holding the change's start.
    int l0 = LineOfOffset(Offset);
    // A change inside the text of one line that inserts no break and leaves the line some text
    // keeps the line one line with its break: nothing needs splitting again (a long line would
    // otherwise be read through on every key).
    bool inLine = false;
    {
        const TBlock& lb = FBlocks[BlockOfLine(l0)];
        const TLine& line = lb.Lines[std::size_t(l0 - lb.FirstLine)];
        const int start = lb.Base + line.Start;
        // Example: a line "abc\r\n" at 10 with Length 3. Deleting 1 at 12 ends at 13 <= 13 and
        // keeps 2 scalars, so the change stays in the line. Deleting 2 at 12 takes the CR, so it
        // does not.
        inLine = Offset + Removed <= start + line.Length && line.Length + delta > 0;
        const auto& s = FMemo.Scalars();
        for (int i = Offset; inLine && i < Offset + Inserted; ++i)
            inLine = s[std::size_t(i)] != U'\r' && s[std::size_t(i)] != U'\n';
    }
    // A break before the change can join what the change puts after it (CR, then LF).
    if (!inLine && l0 > 0 && LineStart(l0) == Offset) --l0;
    // l1 is the old line holding the end of the removed text, clamped to the old size.
    const int l1 = inLine ? l0 : LineOfOffset(std::min(Offset + Removed, oldSize));
    const bool atEnd = l1 + 1 == FLineCount;
    // oldEnd is where the line after l1 started in the old text, or the old text's end; adding
    // delta gives the same point in the new text.
    const int oldEnd = atEnd ? oldSize : LineStart(l1 + 1);
    std::vector<TSpan> spans;
    if (inLine) {
        const TLine& line = LineAt(l0);
        spans.push_back({LineStart(l0), line.Length + delta, line.Break});
    } else {
        // AtEnd is passed when the range reaches the text end, so the last line, even an empty
        // one, is made again.
        SplitLines(LineStart(l0), oldEnd + delta, atEnd, spans);
    }

    const std::size_t bi = BlockOfLine(l0);
    // The old lines l0..l1 are brought into one block, so they can be replaced in place.
    MergeBlocks(bi, BlockOfLine(l1));
    TBlock& b = FBlocks[bi];
    const int i0 = l0 - b.FirstLine, i1 = l1 - b.FirstLine;
    // r0 and r1 bound the old rows of the replaced lines within the block.
    const int r0 = b.Lines[std::size_t(i0)].FirstRow;
    const int r1 = b.Lines[std::size_t(i1)].FirstRow + b.Lines[std::size_t(i1)].RowCount;

    // The new lines, counted from the block as the old ones are.
    std::vector<TLine> lines(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        TLine& l = lines[i];
        l.Start = spans[i].Start - b.Base;
        l.Length = spans[i].Length;
        l.Break = spans[i].Break;
        // A change inside one long line that stays one line re-shapes only around itself.
        if (spans.size() == 1 && i0 == i1 && b.Lines[std::size_t(i0)].Shaped && l.Length >= LongLineScalars) {
            TLine& old = b.Lines[std::size_t(i0)];
            l.Shaped = std::move(old.Shaped);
            // The pieces are told the change relative to the old line's start, so only the part
            // around it is shaped again.
            l.Shaped->Replace(Offset - (b.Base + old.Start), Removed, Inserted, LineSource(spans[i].Start));
        }
        MeasureLine(l, spans[i].Start);
    }
    // Only a change that stays in its line tries the narrow recut; on success the line and its
    // rows are already in place.
    if (inLine && RecutLongLine(b, i0, lines.front(), Offset - b.Base, Removed, Inserted)) {
        Renumber(bi);
        return;
    }
    // Their rows.
    std::vector<TRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TLine& l = lines[i];
        l.FirstRow = r0 + int(rows.size());
        BreakLine(l, i0 + int(i), b.Base, rows);
        l.RowCount = r0 + int(rows.size()) - l.FirstRow;
    }
    FMeasuredRows += int(rows.size());

    // Which rows show something else now: the old and the new rows agree from the front up to
    // the change, and from the back after it (moved by the change).
    const int oldRows = r1 - r0, newRows = int(rows.size());
    // A row that is the last of a line with a break differs from one that is not, even with the
    // same text.
    auto breakAfter = [](const TRow& r, const TLine& l) { return l.Break > 0 && r.First + r.Chars == l.Chars(); };
    const int relOffset = Offset - b.Base;
    int front = 0;
    while (front < std::min(oldRows, newRows)) {
        const TRow& o = b.Rows[std::size_t(r0 + front)];
        const TRow& n = rows[std::size_t(front)];
        // A front row counts as unchanged only if it ends before the change and every field, and
        // its break status, agree.
        if (o.Start + o.Length > relOffset || o.Start != n.Start || o.Length != n.Length || o.Width != n.Width ||
            o.Chars != n.Chars || o.Line != n.Line ||
            breakAfter(o, b.Lines[std::size_t(o.Line)]) != breakAfter(n, lines[std::size_t(n.Line - i0)]))
            break;
        ++front;
    }
    int back = 0;
    while (back < std::min(oldRows, newRows) - front) {
        const TRow& o = b.Rows[std::size_t(r1 - 1 - back)];
        const TRow& n = rows[std::size_t(newRows - 1 - back)];
        // A back row must start after the removed text and match once its start is moved by delta.
        if (o.Start < relOffset + Removed || o.Start + delta != n.Start || o.Length != n.Length ||
            o.Width != n.Width || o.Chars != n.Chars ||
            breakAfter(o, b.Lines[std::size_t(o.Line)]) != breakAfter(n, lines[std::size_t(n.Line - i0)]))
            break;
        ++back;
    }
    if (oldRows != newRows) {
        // Rows came or went: everything from the first difference down moved. When all the new
        // rows are old ones, the first difference is the row after them.
        if (front < newRows)
            NoteChanged(b.Base + rows[std::size_t(front)].Start, false, b.Base + rows.back().Start, true);
        else
            NoteChanged(b.Base + rows.back().Start, true, b.Base + rows.back().Start, true);
    } else if (front + back < newRows) {
        NoteChanged(b.Base + rows[std::size_t(front)].Start, false,
                    b.Base + rows[std::size_t(newRows - 1 - back)].Start, false);
    }

    // The rows alike at either end keep their widths.
    for (int r = r0 + front; r < r1 - back; ++r)
        RemoveWidth(b.Rows[std::size_t(r)].Width);
    for (int r = front; r < newRows - back; ++r)
        AddWidth(rows[std::size_t(r)].Width);

    // What follows inside the block moves; the blocks after it follow from their starts.
    const int lineShift = int(lines.size()) - (i1 - i0 + 1);
    const int rowShift = newRows - oldRows;
    for (auto it = b.Rows.begin() + r1; it != b.Rows.end(); ++it) {
        it->Line += lineShift;
        it->Start += delta;
    }
    for (auto it = b.Lines.begin() + i1 + 1; it != b.Lines.end(); ++it) {
        it->Start += delta;
        it->FirstRow += rowShift;
    }
    // The old rows and lines are swapped for the new ones after the shifts, which only touched
    // what follows r1 and i1.
    b.Rows.erase(b.Rows.begin() + r0, b.Rows.begin() + r1);
    b.Rows.insert(b.Rows.begin() + r0, rows.begin(), rows.end());
    b.Lines.erase(b.Lines.begin() + i0, b.Lines.begin() + i1 + 1);
    b.Lines.insert(b.Lines.begin() + i0, std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    FLineCount += lineShift;
    FRowCount += rowShift;

    // Keep the blocks near their size: a grown one is cut, a small one joins a neighbour.
    std::size_t at = bi;
    // A block with fewer than BlockLines/4 (16) lines joins the next block, or the previous one
    // when it is last. Renumber then fixes the following blocks, and SplitBlock cuts the result if
    // it holds more than 128 lines.
    if (FBlocks[at].Lines.size() < std::size_t(BlockLines / 4) && FBlocks.size() > 1) {
        const std::size_t with = at + 1 < FBlocks.size() ? at + 1 : at - 1;
        at = std::min(at, with);
        MergeBlocks(at, at + 1);
    }
    Renumber(at);
    SplitBlock(at);
}

// Widens the pending range: the earliest start wins, and at an equal start one that includes its
// own row wins over one that starts on the next row. The end takes the largest offset, and
// reaching to the bottom sticks until taken.
void TNuvMemoTextLayout::NoteChanged(int FromOffset, bool FromNext, int ToOffset, bool ToBottom) {
    if (!FChanged || FromOffset < FChangedFrom || (FromOffset == FChangedFrom && !FromNext)) {
        FChangedFrom = FromOffset;
        FChangedFromNext = FromNext;
    }
    FChangedTo = FChanged ? std::max(FChangedTo, ToOffset) : ToOffset;
    FChanged = true;
    FChangedToBottom = FChangedToBottom || ToBottom;
}

// Builds first, because a build marks everything changed, then takes and clears the flags. True
// means every row changed. Otherwise First..Last is the changed range, with Last at least First,
// or the empty range 0..-1 when nothing changed.
bool TNuvMemoTextLayout::TakeChangedRows(int& First, int& Last, bool& ToBottom) {
    Build();
    const bool all = std::exchange(FChangedAll, false);
    const bool changed = std::exchange(FChanged, false);
    ToBottom = std::exchange(FChangedToBottom, false);
    First = 0;
    Last = -1;
    if (all) return true;
    if (changed) {
        First = RowOfOffset(FChangedFrom) + (FChangedFromNext ? 1 : 0);
        Last = std::max(First, RowOfOffset(FChangedTo));
    }
    return false;
}

// ---- finding lines and rows ------------------------------------------------------------------

std::size_t TNuvMemoTextLayout::BlockOfLine(int Line) const {
    // Finds the last block whose first line is at or before Line. A value before every block gives
    // block 0, and the blocks' fields must be renumbered.
    auto it = std::upper_bound(FBlocks.begin(), FBlocks.end(), Line,
                               [](int line, const TBlock& b) { return line < b.FirstLine; });
    return std::size_t(std::max<std::ptrdiff_t>(0, it - FBlocks.begin() - 1));
}

std::size_t TNuvMemoTextLayout::BlockOfRow(int Row) const {
    auto it = std::upper_bound(FBlocks.begin(), FBlocks.end(), Row,
                               [](int row, const TBlock& b) { return row < b.FirstRow; });
    return std::size_t(std::max<std::ptrdiff_t>(0, it - FBlocks.begin() - 1));
}

std::size_t TNuvMemoTextLayout::BlockOfOffset(int Offset) const {
    auto it = std::upper_bound(FBlocks.begin(), FBlocks.end(), Offset,
                               [](int off, const TBlock& b) { return off < b.Base; });
    return std::size_t(std::max<std::ptrdiff_t>(0, it - FBlocks.begin() - 1));
}

// Upper bound on line starts gives the last line starting at or before the offset, so an offset
// inside a break belongs to the line before the break.
int TNuvMemoTextLayout::LineOfOffset(int Offset) const {
    const TBlock& b = FBlocks[BlockOfOffset(Offset)];
    const int rel = Offset - b.Base;
    auto it = std::upper_bound(b.Lines.begin(), b.Lines.end(), rel,
                               [](int off, const TLine& l) { return off < l.Start; });
    return b.FirstLine + std::max(0, int(it - b.Lines.begin()) - 1);
}

// Same search over row starts: an offset at or past a row's start and before the next one's
// belongs to that row.
int TNuvMemoTextLayout::RowOfOffset(int Offset) const {
    const TBlock& b = FBlocks[BlockOfOffset(Offset)];
    const int rel = Offset - b.Base;
    auto it = std::upper_bound(b.Rows.begin(), b.Rows.end(), rel,
                               [](int off, const TRow& r) { return off < r.Start; });
    return b.FirstRow + std::max(0, int(it - b.Rows.begin()) - 1);
}

const TNuvMemoTextLayout::TLine& TNuvMemoTextLayout::LineAt(int Line) const {
    const TBlock& b = FBlocks[BlockOfLine(Line)];
    return b.Lines[std::size_t(Line - b.FirstLine)];
}

int TNuvMemoTextLayout::LineStart(int Line) const {
    const TBlock& b = FBlocks[BlockOfLine(Line)];
    return b.Base + b.Lines[std::size_t(Line - b.FirstLine)].Start;
}

TNuvMemoTextLayout::TRowAt TNuvMemoTextLayout::RowAt(int Row) const {
    const TBlock& b = FBlocks[BlockOfRow(Row)];
    const TRow& r = b.Rows[std::size_t(Row - b.FirstRow)];
    return {b, r, b.Lines[std::size_t(r.Line)]};
}

// Width of the row's first Col characters from the row's left edge. Example: First 3 with line
// extents 30 after character 2 and 50 after character 4 gives Extent(2) = 50 - 30 = 20.
int TNuvMemoTextLayout::TRowAt::Extent(int Col) const {
    if (Col <= 0) return 0;
    const int base = Row.First == 0 ? 0 : Line.ExtAt(Row.First - 1);
    return Line.ExtAt(Row.First + Col - 1) - base;
}

// ---- queries ---------------------------------------------------------------------------------

int TNuvMemoTextLayout::LineCount() {
    Build();
    return FLineCount;
}

int TNuvMemoTextLayout::RowCount() {
    Build();
    return FRowCount;
}

int TNuvMemoTextLayout::Width() {
    Build();
    return FWidths.empty() ? 0 : FWidths.rbegin()->first;
}

int TNuvMemoTextLayout::Height() {
    Build();
    // The product is taken in 64 bits and clamped, so a very tall text does not overflow int.
    const long long h = static_cast<long long>(FMemo.RowHeight()) * static_cast<long long>(FRowCount);
    return int(std::min<long long>(h, std::numeric_limits<int>::max()));
}

TNuvMemoLine TNuvMemoTextLayout::Lines(int Index) {
    Build();
    // Indexes outside the lines go to IndexError. The line's positions are its start and its
    // characters without the break.
    if (Index < 0 || Index >= FLineCount) TNuvMemoStrings::IndexError(Index);
    const TBlock& b = FBlocks[BlockOfLine(Index)];
    const TLine& l = b.Lines[std::size_t(Index - b.FirstLine)];
    const int a = FMemo.PositionOfOffset(b.Base + l.Start);
    return {a, FMemo.PositionOfOffset(b.Base + l.Start + l.Length) - a};
}

TNuvMemoRow TNuvMemoTextLayout::Rows(int Index) {
    Build();
    if (Index < 0 || Index >= FRowCount) TNuvMemoStrings::IndexError(Index);
    const TRowAt r = RowAt(Index);
    return {r.Block.FirstLine + r.Row.Line, FMemo.PositionOfOffset(r.Start()), r.Row.Chars, r.Row.Width};
}

const TTextLineExtents* TNuvMemoTextLayout::WholeLineExtents(int Index) {
    Build();
    if (Index < 0 || Index >= FRowCount) return nullptr;
    const TRowAt r = RowAt(Index);
    // Pieces are returned only for a row that is its whole line. Rows of a wrapped line, and short
    // lines that have no pieces, give null.
    return r.Row.First == 0 && r.Row.Chars == r.Line.Chars() ? r.Line.Shaped.get() : nullptr;
}

std::vector<int> TNuvMemoTextLayout::RowDX(int Index) {
    Build();
    if (Index < 0 || Index >= FRowCount) TNuvMemoStrings::IndexError(Index);
    const TRowAt r = RowAt(Index);
    // Each entry is the extent from the row's start to the end of that character, so the last one
    // is the row's width.
    std::vector<int> dx(std::size_t(r.Row.Chars));
    for (int i = 0; i < r.Row.Chars; ++i)
        dx[std::size_t(i)] = r.Extent(i + 1);
    return dx;
}

void TNuvMemoTextLayout::GetLineInfo(int Index, bool AIncludeCRLF, int& AStart, int& ACount) {
    const TNuvMemoLine l = Lines(Index);
    AStart = l.CharPos;
    // With AIncludeCRLF, the break's scalars are added: 2 for CR/LF, 1 for a lone CR or LF.
    ACount = l.CharCount + (AIncludeCRLF ? LineAt(Index).Break : 0);
}

// For right or centred text, a row starts by how much narrower it is than the widest row. Example:
// widest 200 and row 120 give 80 when right-aligned and 40 when centred; an index outside the rows
// counts as width 0.
int TNuvMemoTextLayout::GetRowOffset(int Index) {
    Build();
    if (FMemo.Alignment() != taRightJustify && FMemo.Alignment() != taCenter) return 0;
    const int w = Width();
    const int rw = Index >= 0 && Index < FRowCount ? RowAt(Index).Row.Width : 0;
    return FMemo.Alignment() == taRightJustify ? w - rw : (w - rw) / 2;
}

int TNuvMemoTextLayout::CharPosToRow(int APos) {
    Build();
    return RowOfOffset(FMemo.TextModel().OffsetOf(APos));
}

int TNuvMemoTextLayout::RowOfScalar(int Offset) {
    Build();
    return RowOfOffset(Offset);
}

int TNuvMemoTextLayout::CharPosToCol(int ARow, int APos) {
    Build();
    if (ARow < 0 || ARow >= FRowCount) return 0;
    const TRowAt r = RowAt(ARow);
    // The column is the position's distance from the row's first position, held to 0..Chars.
    return std::clamp(APos - FMemo.PositionOfOffset(r.Start()), 0, r.Row.Chars);
}

int TNuvMemoTextLayout::CharPosToX(int ARow, int APos) {
    const int col = CharPosToCol(ARow, APos);
    const int ext = col == 0 || ARow < 0 || ARow >= FRowCount ? 0 : RowAt(ARow).Extent(col);
    // The 1 added here is taken off again by GetCaretPos.
    return FMemo.TextRect().Left - ScrollOffset() + GetRowOffset(ARow) + ext + 1;
}

// A negative row is looked up from the position. Rows above the top row give a y above the text
// area.
int TNuvMemoTextLayout::CharPosToY(int APos, int ARow) {
    if (ARow < 0) ARow = CharPosToRow(APos);
    return FMemo.TextRect().Top + (ARow - TopRow()) * FMemo.RowHeight();
}

// Maps a point to a position: rows above the text give 1, and rows below give the last row. Within
// the row, the first character whose right edge passes x decides. Example: edges 10 and 20 with x
// = 16 gives 4 < 6, so the position after that character; a tie goes before it.
int TNuvMemoTextLayout::GetCharNear(int X, int Y) {
    Build();
    ComputeScroll();
    const TRect& area = FMemo.TextRect();
    const int rh = std::max(1, FMemo.RowHeight());
    const int y = Y - area.Top + FTopRow * rh;
    if (y < 0) return 1;
    const int row = std::min(y / rh, FRowCount - 1);
    const TRowAt r = RowAt(row);
    const int first = FMemo.PositionOfOffset(r.Start());
    const int x = X - area.Left + FScrollOffset - GetRowOffset(row) + 1;
    int prev = 0;
    for (int i = 0; i < r.Row.Chars; ++i) {
        const int c = r.Extent(i + 1);
        if (c > x) return first + (c - x < x - prev ? i + 1 : i);
        prev = c;
    }
    // Past the end of a row that wraps, the caret stays on the row: before its last character.
    return first + (r.Wraps() && r.Row.Chars > 0 ? r.Row.Chars - 1 : r.Row.Chars);
}

int TNuvMemoTextLayout::VisibleRows() {
    const int rh = FMemo.RowHeight();
    // Only whole rows count, and a zero row height gives 0.
    return rh > 0 ? std::max(0, FMemo.TextRect().Height() / rh) : 0;
}

int TNuvMemoTextLayout::TopRow() {
    ComputeScroll();
    return FTopRow;
}

int TNuvMemoTextLayout::ScrollOffset() {
    ComputeScroll();
    return FScrollOffset;
}

// Applies any scheduled scroll, brings the caret's row into view if asked, and clamps the top row
// so that the last page stays full. Horizontally, text wider than the area scrolls to keep the
// caret in with a quarter-width margin. Narrower text is placed by the alignment.
void TNuvMemoTextLayout::ComputeScroll() {
    Build();
    if (FScrollValid) return;
    FScrollValid = true; // before the caret queries below, which come back here
    if (FScrollVertTo >= 0) FTopRow = FScrollVertTo;
    if (FScrollHorzTo >= 0) FScrollOffset = FScrollHorzTo;
    FScrollVertTo = FScrollHorzTo = -1;
    const int visible = VisibleRows();
    const int rows = FRowCount;
    const int caretRow = RowOfOffset(FMemo.TextModel().OffsetOf(FMemo.CurrentChar()));
    if (FCaretIntoView) {
        if (caretRow < FTopRow)
            FTopRow = caretRow;
        else if (visible > 0 && caretRow >= FTopRow + visible)
            FTopRow = caretRow - visible + 1;
    }
    // Example: 50 rows with 20 visible keeps the top row within 0..30.
    FTopRow = std::clamp(FTopRow, 0, std::max(0, rows - visible));
    const TRect& area = FMemo.TextRect();
    const int D = area.Width(), W = Width();
    if (W > D) {
        if (FCaretIntoView) {
            const TRowAt r = RowAt(caretRow);
            const int col = std::clamp(FMemo.CurrentChar() - FMemo.PositionOfOffset(r.Start()), 0, r.Row.Chars);
            const int x = area.Left - FScrollOffset + GetRowOffset(caretRow) + r.Extent(col);
            // Example: D = 400 and the caret 10 pixels left of the area scrolls back 110, so the
            // caret lands 100 in from the edge.
            if (x < area.Left)
                FScrollOffset -= area.Left + D / 4 - x;
            else if (x >= area.Right)
                FScrollOffset += x - area.Right + D / 4;
        }
        FScrollOffset = std::clamp(FScrollOffset, 0, W - D);
    } else {
        switch (FMemo.Alignment()) {
        // W <= D makes this zero or negative, which moves the text right. Example: D = 400 and W =
        // 300 gives -100, so the widest row ends at the right edge.
        case taRightJustify: FScrollOffset = W - D; break;
        case taCenter: FScrollOffset = (W - D) / 2; break;
        default: FScrollOffset = 0; break;
        }
    }
    // The request is served once; later calls keep the scroll until the caret moves again.
    FCaretIntoView = false;
}

TPoint TNuvMemoTextLayout::GetCaretPos() {
    bool redraw = false, scrolled = false;
    return GetCaretPos(redraw, scrolled);
}

// AScrolled is true when computing the scroll moved either the top row or the horizontal offset;
// ARedraw is always false here.
TPoint TNuvMemoTextLayout::GetCaretPos(bool& ARedraw, bool& AScrolled) {
    const int top = FTopRow, offset = FScrollOffset;
    ComputeScroll();
    AScrolled = top != FTopRow || offset != FScrollOffset;
    ARedraw = false;
    const int row = CharPosToRow(FMemo.CurrentChar());
    // Taking 1 off undoes the 1 added by CharPosToX, so the caret stands at the character's edge.
    return {CharPosToX(row, FMemo.CurrentChar()) - 1, CharPosToY(FMemo.CurrentChar(), row)};
}

// The spelling pass reads the memo's whole text and works over the text area.
std::string TNuvMemoTextLayout::GetSpellText() const {
    return FMemo.Text();
}

TRect TNuvMemoTextLayout::GetSpellArea() {
    return FMemo.TextRect();
}
