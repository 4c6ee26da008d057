// The memo's lines and rows: splitting the text at line breaks, cutting lines into rows that fit
// the text area, the per-row extents, positions to points and back, and the scroll position.
//
// A change of the text re-splits only the lines it touched and re-measures only their rows;
// the lines and rows after them move by the change's size. The widest row is kept in a count
// of widths, so it needs no walk over the rows either.

#include "controls/edits/NuvCustomMemo.h"

#include "platform/Text.h"

#include <algorithm>
#include <limits>

namespace {
bool IsBlank(char32_t C) {
    return C == U' ' || C == U'\t';
}
} // namespace

void TNuvMemoTextLayout::Invalidate(TNuvEditChanges AChanges) {
    if (AChanges.Contains(euTextLayout) || AChanges.Contains(euTextChanged)) {
        FRowsValid = false;
        FLinesValid = false;
        FScratch.reset();
    }
    if (AChanges.Contains(euCursorChanged)) FCaretIntoView = true;
    if (AChanges.Contains(euTextLayout) || AChanges.Contains(euCursorChanged) ||
        AChanges.Contains(euTextChanged) || AChanges.Contains(euScrbarShowing))
        FScrollValid = false;
}

void TNuvMemoTextLayout::Invalidate(TNuvEditChanges AChanges, const std::string& /*AText*/, bool ACheckSpell) {
    FCheckSpell = ACheckSpell;
    Invalidate(AChanges);
}

void TNuvMemoTextLayout::ScheduleScrollTo(int ATopRow, int AScrollOffset) {
    FScrollVertTo = ATopRow;
    FScrollHorzTo = AScrollOffset;
    FScrollValid = false;
}

std::string TNuvMemoTextLayout::Text() const {
    return FMemo.Text();
}

void TNuvMemoTextLayout::PrepareMeasure() {
    if (FScratch) return;
    FScratch = std::make_unique<TBitmap>(1, 1);
    TCanvas& c = FScratch->Canvas();
    c.Font().Assign(FMemo.EffectiveFont());
    c.SetTextCharacterExtra(FMemo.Font3D().Tracing());
}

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

void TNuvMemoTextLayout::LayoutLine(int Line, const TSpan& Span, std::vector<TRowData>& Out) {
    const auto& bounds = FMemo.CharStarts();
    const auto& s = FMemo.Scalars();
    if (Span.Length == 0) {
        Out.push_back({Line, Span.Start, 0, 0, 0, {}});
        ++FMeasuredRows;
        return;
    }
    PrepareMeasure();
    const std::vector<int> ext =
        FScratch->Canvas().PartialExtents(EncodeUTF8(s.Substr(std::size_t(Span.Start), std::size_t(Span.Length))));
    // The characters of the line: where each starts (scalars) and the extent to its end.
    const auto first = std::lower_bound(bounds.begin(), bounds.end(), Span.Start) - bounds.begin();
    const int end = Span.Start + Span.Length;
    std::vector<int> starts, cum;
    for (auto k = std::size_t(first); k + 1 < bounds.size() && bounds[k] < end; ++k) {
        starts.push_back(bounds[k]);
        const int last = std::min(bounds[k + 1], end) - Span.Start - 1;
        cum.push_back(ext.empty() ? 0 : ext[std::size_t(std::min<int>(last, int(ext.size()) - 1))]);
    }
    const int n = int(starts.size());
    const int limit = FMemo.WordWrap() ? std::max(1, FMemo.TextRect().Width()) : -1;
    auto delimiter = [&](int j) {
        const int a = starts[std::size_t(j)];
        const int b = j + 1 < n ? starts[std::size_t(j + 1)] : end;
        if (b - a != 1) return false;
        const char32_t c = s[std::size_t(a)];
        return c < 256 && FMemo.Delimiters().test(std::size_t(c));
    };
    int a = 0;
    while (a < n) {
        const int base = a == 0 ? 0 : cum[std::size_t(a - 1)];
        int m = n - a;
        if (limit > 0) {
            m = 0;
            while (a + m < n && cum[std::size_t(a + m)] - base <= limit)
                ++m;
            if (a + m < n) {
                m = std::max(m, 1);
                const int next = a + m;
                if (next < n && delimiter(next) && IsBlank(s[std::size_t(starts[std::size_t(next)])])) ++m;
                if (a + m < n)
                    for (int j = a + m - 1; j > a; --j)
                        if (delimiter(j)) {
                            m = j - a + 1;
                            break;
                        }
            }
        }
        TRowData row;
        row.Line = Line;
        row.Start = starts[std::size_t(a)];
        row.Length = (a + m < n ? starts[std::size_t(a + m)] : end) - row.Start;
        row.Chars = m;
        row.DX.reserve(std::size_t(m));
        for (int j = a; j < a + m; ++j)
            row.DX.push_back(cum[std::size_t(j)] - base);
        row.Width = m > 0 ? row.DX.back() : 0;
        Out.push_back(std::move(row));
        ++FMeasuredRows;
        a += m;
    }
}

void TNuvMemoTextLayout::AddWidth(int W) {
    ++FWidths[W];
}

void TNuvMemoTextLayout::RemoveWidth(int W) {
    auto it = FWidths.find(W);
    if (it != FWidths.end() && --it->second == 0) FWidths.erase(it);
}

void TNuvMemoTextLayout::Build() {
    const int wrap = FMemo.WordWrap() ? FMemo.TextRect().Width() : -1;
    if (FLinesValid && FRowsValid && wrap == FMeasureWidth) return;
    FLines.clear();
    SplitLines(0, int(FMemo.Scalars().size()), true, FLines);
    FRows.clear();
    FWidths.clear();
    for (std::size_t i = 0; i < FLines.size(); ++i)
        LayoutLine(int(i), FLines[i], FRows);
    for (const TRowData& r : FRows)
        AddWidth(r.Width);
    FMeasureWidth = wrap;
    FLinesValid = FRowsValid = true;
    FScrollValid = false;
}

void TNuvMemoTextLayout::TextReplaced(int Offset, int Removed, int Inserted) {
    FScrollValid = false;
    if (!FLinesValid || !FRowsValid) return; // the next query builds everything anyway
    const int delta = Inserted - Removed;
    const int oldSize = int(FMemo.Scalars().size()) - delta;
    int l0 = LineOfOffset(Offset);
    // A break before the change can join what the change puts after it (CR, then LF).
    if (l0 > 0 && FLines[std::size_t(l0)].Start == Offset) --l0;
    const int l1 = LineOfOffset(std::min(Offset + Removed, oldSize));
    const bool atEnd = l1 + 1 == int(FLines.size());
    const int oldEnd = atEnd ? oldSize : FLines[std::size_t(l1 + 1)].Start;
    std::vector<TSpan> lines;
    SplitLines(FLines[std::size_t(l0)].Start, oldEnd + delta, atEnd, lines);

    const int r0 = FirstRowOfLine(l0);
    const int r1 = atEnd ? int(FRows.size()) : FirstRowOfLine(l1 + 1);
    for (int r = r0; r < r1; ++r)
        RemoveWidth(FRows[std::size_t(r)].Width);
    std::vector<TRowData> rows;
    for (std::size_t i = 0; i < lines.size(); ++i)
        LayoutLine(l0 + int(i), lines[i], rows);
    for (const TRowData& r : rows)
        AddWidth(r.Width);
    const int lineShift = int(lines.size()) - (l1 - l0 + 1);
    for (auto it = FRows.begin() + r1; it != FRows.end(); ++it) {
        it->Line += lineShift;
        it->Start += delta;
    }
    // Rows: overwrite what fits in place, then insert or erase the difference.
    const std::size_t oldRows = std::size_t(r1 - r0);
    const std::size_t common = std::min(oldRows, rows.size());
    std::move(rows.begin(), rows.begin() + std::ptrdiff_t(common), FRows.begin() + r0);
    if (rows.size() > oldRows)
        FRows.insert(FRows.begin() + r0 + std::ptrdiff_t(common), std::make_move_iterator(rows.begin() + std::ptrdiff_t(common)),
                     std::make_move_iterator(rows.end()));
    else
        FRows.erase(FRows.begin() + r0 + std::ptrdiff_t(common), FRows.begin() + r1);

    for (auto it = FLines.begin() + l1 + 1; it != FLines.end(); ++it)
        it->Start += delta;
    const std::size_t oldLines = std::size_t(l1 - l0 + 1);
    const std::size_t commonLines = std::min(oldLines, lines.size());
    std::copy(lines.begin(), lines.begin() + std::ptrdiff_t(commonLines), FLines.begin() + l0);
    if (lines.size() > oldLines)
        FLines.insert(FLines.begin() + l0 + std::ptrdiff_t(commonLines), lines.begin() + std::ptrdiff_t(commonLines),
                      lines.end());
    else
        FLines.erase(FLines.begin() + l0 + std::ptrdiff_t(commonLines), FLines.begin() + l1 + 1);
}

int TNuvMemoTextLayout::LineOfOffset(int Offset) const {
    auto it = std::upper_bound(FLines.begin(), FLines.end(), Offset,
                               [](int off, const TSpan& l) { return off < l.Start; });
    return std::max(0, int(it - FLines.begin()) - 1);
}

int TNuvMemoTextLayout::RowOfOffset(int Offset) const {
    auto it = std::upper_bound(FRows.begin(), FRows.end(), Offset,
                               [](int off, const TRowData& r) { return off < r.Start; });
    return std::max(0, int(it - FRows.begin()) - 1);
}

int TNuvMemoTextLayout::FirstRowOfLine(int Line) const {
    auto it = std::lower_bound(FRows.begin(), FRows.end(), Line,
                               [](const TRowData& r, int line) { return r.Line < line; });
    return int(it - FRows.begin());
}

// ---- queries ---------------------------------------------------------------------------------

int TNuvMemoTextLayout::LineCount() {
    Build();
    return int(FLines.size());
}

int TNuvMemoTextLayout::RowCount() {
    Build();
    return int(FRows.size());
}

int TNuvMemoTextLayout::Width() {
    Build();
    return FWidths.empty() ? 0 : FWidths.rbegin()->first;
}

int TNuvMemoTextLayout::Height() {
    Build();
    const long long h = static_cast<long long>(FMemo.RowHeight()) * static_cast<long long>(FRows.size());
    return int(std::min<long long>(h, std::numeric_limits<int>::max()));
}

TNuvMemoLine TNuvMemoTextLayout::Lines(int Index) {
    Build();
    if (Index < 0 || Index >= int(FLines.size())) TNuvMemoStrings::IndexError(Index);
    const TSpan& l = FLines[std::size_t(Index)];
    const int a = FMemo.PositionOfOffset(l.Start);
    return {a, FMemo.PositionOfOffset(l.Start + l.Length) - a};
}

TNuvMemoRow TNuvMemoTextLayout::Rows(int Index) {
    Build();
    if (Index < 0 || Index >= int(FRows.size())) TNuvMemoStrings::IndexError(Index);
    const TRowData& r = FRows[std::size_t(Index)];
    return {r.Line, FMemo.PositionOfOffset(r.Start), r.Chars, r.Width};
}

const std::vector<int>& TNuvMemoTextLayout::RowDX(int Index) {
    Build();
    if (Index < 0 || Index >= int(FRows.size())) TNuvMemoStrings::IndexError(Index);
    return FRows[std::size_t(Index)].DX;
}

void TNuvMemoTextLayout::GetLineInfo(int Index, bool AIncludeCRLF, int& AStart, int& ACount) {
    const TNuvMemoLine l = Lines(Index);
    AStart = l.CharPos;
    ACount = l.CharCount + (AIncludeCRLF ? FLines[std::size_t(Index)].Break : 0);
}

int TNuvMemoTextLayout::GetRowOffset(int Index) {
    Build();
    const int w = Width();
    const int rw = Index >= 0 && Index < int(FRows.size()) ? FRows[std::size_t(Index)].Width : 0;
    switch (FMemo.Alignment()) {
    case taRightJustify: return w - rw;
    case taCenter: return (w - rw) / 2;
    default: return 0;
    }
}

int TNuvMemoTextLayout::CharPosToRow(int APos) {
    Build();
    return RowOfOffset(FMemo.ScalarOffset(APos));
}

int TNuvMemoTextLayout::CharPosToCol(int ARow, int APos) {
    Build();
    if (ARow < 0 || ARow >= int(FRows.size())) return 0;
    const TRowData& r = FRows[std::size_t(ARow)];
    return std::clamp(APos - FMemo.PositionOfOffset(r.Start), 0, r.Chars);
}

int TNuvMemoTextLayout::CharPosToX(int ARow, int APos) {
    const int col = CharPosToCol(ARow, APos);
    const int ext = col == 0 || ARow < 0 || ARow >= int(FRows.size()) ? 0 : FRows[std::size_t(ARow)].DX[std::size_t(col - 1)];
    return FMemo.TextRect().Left - ScrollOffset() + GetRowOffset(ARow) + ext + 1;
}

int TNuvMemoTextLayout::CharPosToY(int APos, int ARow) {
    if (ARow < 0) ARow = CharPosToRow(APos);
    return FMemo.TextRect().Top + (ARow - TopRow()) * FMemo.RowHeight();
}

int TNuvMemoTextLayout::GetCharNear(int X, int Y) {
    Build();
    ComputeScroll();
    const TRect& area = FMemo.TextRect();
    const int rh = std::max(1, FMemo.RowHeight());
    const int y = Y - area.Top + FTopRow * rh;
    if (y < 0) return 1;
    const int row = std::min(y / rh, int(FRows.size()) - 1);
    const TRowData& r = FRows[std::size_t(row)];
    const int first = FMemo.PositionOfOffset(r.Start);
    const int x = X - area.Left + FScrollOffset - GetRowOffset(row) + 1;
    int prev = 0;
    for (int i = 0; i < r.Chars; ++i) {
        const int c = r.DX[std::size_t(i)];
        if (c > x) return first + (c - x < x - prev ? i + 1 : i);
        prev = c;
    }
    // Past the end of a row that wraps, the caret stays on the row: before its last character.
    const bool wraps = row + 1 < int(FRows.size()) && FRows[std::size_t(row + 1)].Line == r.Line;
    return first + (wraps && r.Chars > 0 ? r.Chars - 1 : r.Chars);
}

int TNuvMemoTextLayout::VisibleRows() {
    const int rh = FMemo.RowHeight();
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

void TNuvMemoTextLayout::ComputeScroll() {
    Build();
    if (FScrollValid) return;
    FScrollValid = true; // before the caret queries below, which come back here
    if (FScrollVertTo >= 0) FTopRow = FScrollVertTo;
    if (FScrollHorzTo >= 0) FScrollOffset = FScrollHorzTo;
    FScrollVertTo = FScrollHorzTo = -1;
    const int visible = VisibleRows();
    const int rows = int(FRows.size());
    const int caretRow = RowOfOffset(FMemo.ScalarOffset(FMemo.CurrentChar()));
    if (FCaretIntoView) {
        if (caretRow < FTopRow)
            FTopRow = caretRow;
        else if (visible > 0 && caretRow >= FTopRow + visible)
            FTopRow = caretRow - visible + 1;
    }
    FTopRow = std::clamp(FTopRow, 0, std::max(0, rows - visible));
    const TRect& area = FMemo.TextRect();
    const int D = area.Width(), W = Width();
    if (W > D) {
        if (FCaretIntoView) {
            const TRowData& r = FRows[std::size_t(caretRow)];
            const int col = std::clamp(FMemo.CurrentChar() - FMemo.PositionOfOffset(r.Start), 0, r.Chars);
            const int ext = col == 0 ? 0 : r.DX[std::size_t(col - 1)];
            const int x = area.Left - FScrollOffset + GetRowOffset(caretRow) + ext;
            if (x < area.Left)
                FScrollOffset -= area.Left + D / 4 - x;
            else if (x >= area.Right)
                FScrollOffset += x - area.Right + D / 4;
        }
        FScrollOffset = std::clamp(FScrollOffset, 0, W - D);
    } else {
        switch (FMemo.Alignment()) {
        case taRightJustify: FScrollOffset = W - D; break;
        case taCenter: FScrollOffset = (W - D) / 2; break;
        default: FScrollOffset = 0; break;
        }
    }
    FCaretIntoView = false;
}

TPoint TNuvMemoTextLayout::GetCaretPos() {
    bool redraw = false, scrolled = false;
    return GetCaretPos(redraw, scrolled);
}

TPoint TNuvMemoTextLayout::GetCaretPos(bool& ARedraw, bool& AScrolled) {
    const int top = FTopRow, offset = FScrollOffset;
    ComputeScroll();
    AScrolled = top != FTopRow || offset != FScrollOffset;
    ARedraw = false;
    const int row = CharPosToRow(FMemo.CurrentChar());
    return {CharPosToX(row, FMemo.CurrentChar()) - 1, CharPosToY(FMemo.CurrentChar(), row)};
}

std::string TNuvMemoTextLayout::GetSpellText() const {
    return FMemo.Text();
}

TRect TNuvMemoTextLayout::GetSpellArea() {
    return FMemo.TextRect();
}
