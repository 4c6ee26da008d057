#pragma once
// The memo: the multi-line member of the owner-drawn edit family. It keeps the text model,
// selection, undo, clipboard, search, caret and change batching of TNuvBaseEdit and adds lines
// and wrapped rows, vertical movement and paging, the pack's own scroll bars, ruled lines and a
// side margin.
//  - TNuvMemoTextLayout: lines, rows, per-row extents and the scroll position.
//  - TNuvMemoStrings: the Lines view, a string list whose edits go through the memo.
//  - TNuvMarginObject: the side margin's settings.
//
// Lines and rows are kept in scalar offsets of the text, which stay valid whatever the
// characters around an edit turn into; a change re-splits only the lines it touched and
// re-measures only their rows, so typing costs the same in a short and in a long text. A key
// repaints the rows it changed, not the whole text area.

#include "controls/edits/NuvEdit.h"
#include "controls/lists/NuvScrollBarObject.h"
#include "graphics/NuvFillObject.h"
#include "platform/raster/Region.h"
#include "platform/core/Strings.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TNuvScrollBar;
class TNuvCustomMemo;

// Which scroll bars the memo keeps. Scoped: the bar's own kind uses two of these names.
enum class TNuvMemoScrollBarKind : std::uint8_t { skHorizontal, skVertical, skBoth, skAuto, skNone };
[[nodiscard]] const TEnumInfo& NuvMemoScrollBarKindInfo();

enum TNuvMarginAlignment : std::uint8_t { maLeft, maRight };
[[nodiscard]] const TEnumInfo& NuvMarginAlignmentInfo();

using TNuvOnMarginRowPaint =
    std::function<void(TObject* Sender, TCanvas& Canvas, const TRect& aRect, int firstChar, int length)>;

// A line of the text: its first character (1-based position) and its length without the break.
struct TNuvMemoLine {
    int CharPos = 1;
    int CharCount = 0;
};

// A displayed row: its line (0-based), first character, character count and width in pixels.
struct TNuvMemoRow {
    int Line = 0;
    int CharPos = 1;
    int CharCount = 0;
    int Width = 0;
};

// ---- margin ----------------------------------------------------------------------------------

class TNuvMarginObject : public TNuvObject {
public:
    explicit TNuvMarginObject(void* AOwner = nullptr);
    [[nodiscard]] std::string_view ClassName() const override { return "TNuvMarginObject"; }
    void Assign(const TNuvObject& Source) override;

    // Widths beyond the largest control the geometry can hold are cut to it.
    static constexpr int MaxWidth = 32767;
    [[nodiscard]] int Width() const { return FWidth; }
    void SetWidth(int Value);
    [[nodiscard]] TNuvFillObject& FillObject() { return *FFillObject; }
    [[nodiscard]] const TNuvFillObject& FillObject() const { return *FFillObject; }
    void SetFillObject(const TNuvFillObject& Value) { FFillObject->Assign(Value); }
    [[nodiscard]] TNuvMarginAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TNuvMarginAlignment Value);

private:
    int FWidth = 0;
    std::unique_ptr<TNuvFillObject> FFillObject;
    TNuvMarginAlignment FAlignment = maLeft;
};

// ---- layout ----------------------------------------------------------------------------------

class TNuvMemoTextLayout {
public:
    explicit TNuvMemoTextLayout(TNuvCustomMemo& AMemo) : FMemo(AMemo) {}

    // Drops what the changes make stale: the lines (a text set as a whole), the rows (font,
    // layout: measured extents survive when the measure is the same, so a new width only cuts
    // the rows again), the scroll position.
    void Invalidate(TNuvEditChanges AChanges);
    void Invalidate(TNuvEditChanges AChanges, const std::string& AText, bool ACheckSpell);
    // Where scalar offset O of the text is after [Offset, Offset + Removed) became Inserted
    // scalars (an offset inside what went is where it went).
    [[nodiscard]] static int MovedOffset(int O, int Offset, int Removed, int Inserted) {
        return O < Offset ? O : O >= Offset + Removed ? O + Inserted - Removed : Offset;
    }
    // The text's scalars [Offset, Offset + Removed) became Inserted scalars: the touched lines
    // are split again and their rows re-measured; everything else only moves.
    void TextReplaced(int Offset, int Removed, int Inserted);
    void ScheduleScrollTo(int ATopRow, int AScrollOffset);
    // The next layout brings the caret's row and column into view.
    void ScheduleCaretIntoView() {
        FCaretIntoView = true;
        FScrollValid = false;
    }

    [[nodiscard]] std::string Text() const;
    [[nodiscard]] int LineCount();
    [[nodiscard]] int RowCount();
    // Widest row; total height (rows x row height).
    [[nodiscard]] int Width();
    [[nodiscard]] int Height();
    [[nodiscard]] int ScrollOffset();
    [[nodiscard]] int TopRow();
    [[nodiscard]] bool CheckSpell() const { return FCheckSpell; }
    // Raise EStringListError for an index outside the lines or rows.
    [[nodiscard]] TNuvMemoLine Lines(int Index);
    [[nodiscard]] TNuvMemoRow Rows(int Index);
    // Extents within a row: entry i is the pixel extent from the row start to the end of its
    // character i + 1.
    [[nodiscard]] std::vector<int> RowDX(int Index);

    // A line's first character and length; with AIncludeCRLF the break counts.
    void GetLineInfo(int Index, bool AIncludeCRLF, int& AStart, int& ACount);
    [[nodiscard]] TNuvMemoRow GetRowInfo(int Index) { return Rows(Index); }
    // A row's x offset from the text area's left edge, by Alignment.
    [[nodiscard]] int GetRowOffset(int Index);
    [[nodiscard]] int CharPosToRow(int APos);
    // Characters before APos within the row.
    [[nodiscard]] int CharPosToCol(int ARow, int APos);
    [[nodiscard]] int CharPosToX(int ARow, int APos);
    [[nodiscard]] int CharPosToY(int APos, int ARow = -1);
    [[nodiscard]] int GetCharNear(int X, int Y);
    [[nodiscard]] TPoint GetCaretPos();
    [[nodiscard]] TPoint GetCaretPos(bool& ARedraw, bool& AScrolled);
    [[nodiscard]] int VisibleRows();
    [[nodiscard]] std::string GetSpellText() const;
    [[nodiscard]] TRect GetSpellArea();
    // The row that holds a scalar offset of the text (a break belongs to its line's last row).
    [[nodiscard]] int RowOfScalar(int Offset);

    // The rows whose content changed since the last call, as row indexes of the text now: all
    // of them (answers true), none (First > Last), or First ... Last, and with ToBottom also
    // every row after (rows came or went).
    bool TakeChangedRows(int& First, int& Last, bool& ToBottom);

    // The extents of a long line when the row is the whole of it, to draw the part that shows;
    // nullptr otherwise.
    [[nodiscard]] const TTextLineExtents* WholeLineExtents(int Index);

    // How many rows were measured since the counter was last read (zeroed by reading).
    [[nodiscard]] int TakeMeasuredRows() { return std::exchange(FMeasuredRows, 0); }
    // How many scalars were shaped to measure lines since the counter was last read.
    [[nodiscard]] long long TakeShapedScalars() { return std::exchange(FShapedScalars, 0); }

private:
    // Lines are kept in blocks of a few dozen, and every offset and index inside a block counts
    // from the block's own start: an edit moves what follows it inside its block and then only
    // the blocks' starts, never every later line and row.
    struct TLine {
        int Start = 0;     // scalar offset from the block's base
        int Length = 0;    // scalars, without the break
        int Break = 0;     // scalars of the break: 0 (last line), 1 or 2
        int FirstRow = 0;  // from the block's first row
        int RowCount = 0;
        int MaxExt = 0;    // the largest of Ext
        int CharCount = 0; // characters, without the break
        // Per character: the extent from the line start to its end, as measured once; a new
        // wrap width cuts the rows from these without measuring again. Empty for a long line
        // whose characters are one scalar each: Shaped answers them.
        std::vector<int> Ext;
        // Per character: its first scalar from the line start; empty when every character is
        // one scalar.
        std::vector<int> Starts;
        // A long line's extents, kept in pieces that a change re-shapes around itself alone.
        std::unique_ptr<TTextLineExtents> Shaped;
        [[nodiscard]] int Chars() const { return CharCount; }
        // The extent of characters [0, I] (see Ext).
        [[nodiscard]] int ExtAt(int I) const {
            return Ext.empty() && Shaped ? Shaped->ExtentOf(CharStart(I + 1)) : Ext[std::size_t(I)];
        }
        // The first character from A on whose extent passes X (Chars() when none does).
        [[nodiscard]] int FirstBeyond(int A, int X) const {
            if (Ext.empty() && Shaped) return Shaped->FirstBeyond(A, X);
            while (A < Chars() && ExtAt(A) <= X)
                ++A;
            return A;
        }
        [[nodiscard]] int CharStart(int I) const {
            return I >= Chars() ? Length : Starts.empty() ? I : Starts[std::size_t(I)];
        }
    };
    struct TRow {
        int Line = 0;   // from the block's first line
        int Start = 0;  // scalar offset from the block's base
        int Length = 0; // scalars
        int First = 0;  // first character within its line
        int Chars = 0;  // characters
        int Width = 0;
    };
    struct TBlock {
        int Base = 0;      // scalar offset of the first line
        int FirstLine = 0; // index of the first line
        int FirstRow = 0;  // index of the first row
        std::vector<TLine> Lines;
        std::vector<TRow> Rows;
    };
    struct TSpan {
        int Start = 0;  // scalar offset
        int Length = 0; // scalars, without the break
        int Break = 0;
    };
    struct TRowAt {
        const TBlock& Block;
        const TRow& Row;
        const TLine& Line;
        [[nodiscard]] int Start() const { return Block.Base + Row.Start; }
        // Pixels from the row start to the end of its character Col (0: nothing).
        [[nodiscard]] int Extent(int Col) const;
        // Another row of the same line follows.
        [[nodiscard]] bool Wraps() const { return Row.First + Row.Chars < Line.Chars(); }
    };

    void Build();
    void BuildAll();
    void Rebreak();
    void ComputeScroll();
    // Splits scalars [From, To) of the text into lines; AtEnd: the range ends the text.
    void SplitLines(int From, int To, bool AtEnd, std::vector<TSpan>& Out) const;
    // Reads the scalars of a line that starts at scalar AStart.
    [[nodiscard]] TTextLineExtents::TSource LineSource(int AStart) const;
    // Measures a line whose text starts at scalar AStart.
    void MeasureLine(TLine& L, int AStart);
    // The width rows are cut at (-1: no word wrap).
    [[nodiscard]] int WrapLimit() const;
    // Cuts a measured line into rows; ALine and ABase are what its rows count from.
    void BreakLine(const TLine& L, int ALine, int ABase, std::vector<TRow>& Out) const;
    // Adds the row of L that starts at its character A, cut at ALimit; answers its characters.
    int PushRow(const TLine& L, int ALine, int ABase, int A, int ALimit, std::vector<TRow>& Out) const;
    // After scalars [AOffset, AOffset + ARemoved) of line ALine of block B (counted from the
    // block) became AInserted ones, puts L, the line measured again, in its place, cutting again
    // only the rows around the change. Done for a word-wrapped line whose characters are its
    // scalars; false (nothing done) for any other.
    bool RecutLongLine(TBlock& B, int ALine, TLine& L, int AOffset, int ARemoved, int AInserted);
    [[nodiscard]] bool SameMeasure() const;
    void PrepareMeasure();
    void AddWidth(int W);
    void RemoveWidth(int W);
    [[nodiscard]] std::size_t BlockOfLine(int Line) const;
    [[nodiscard]] std::size_t BlockOfRow(int Row) const;
    [[nodiscard]] std::size_t BlockOfOffset(int Offset) const;
    [[nodiscard]] int LineOfOffset(int Offset) const;
    [[nodiscard]] int RowOfOffset(int Offset) const;
    [[nodiscard]] int LineStart(int Line) const;
    [[nodiscard]] const TLine& LineAt(int Line) const;
    [[nodiscard]] TRowAt RowAt(int Row) const;
    // Blocks [B0, B1] become one.
    void MergeBlocks(std::size_t B0, std::size_t B1);
    // A block grown past twice the block size is cut into blocks of that size.
    void SplitBlock(std::size_t B);
    // The bases and first indexes of the blocks after B follow from B.
    void Renumber(std::size_t B);
    // FromNext: the first changed row is the one after the row at FromOffset.
    void NoteChanged(int FromOffset, bool FromNext, int ToOffset, bool ToBottom);

    TNuvCustomMemo& FMemo;
    std::vector<TBlock> FBlocks;
    int FLineCount = 0;
    int FRowCount = 0;
    std::map<int, int> FWidths; // row width -> how many rows have it
    bool FLinesValid = false;
    bool FRowsValid = false;
    bool FScrollValid = false;
    bool FCaretIntoView = false;
    bool FCheckSpell = false;
    int FTopRow = 0;
    int FScrollOffset = 0;
    int FScrollVertTo = -1;
    int FScrollHorzTo = -1;
    int FMeasureWidth = -1; // the wrap width the rows were cut for
    std::bitset<256> FBreakDelimiters; // the delimiters the rows were cut at
    long long FShapedScalars = 0;
    int FMeasuredRows = 0;
    // What the extents were measured with.
    TFont FMeasureFont;
    int FMeasureTracing = 0;
    int FMeasureTabs = 0;
    std::unique_ptr<TBitmap> FScratch;
    // Rows changed since TakeChangedRows, as scalar offsets of the first and the last changed
    // row's start (kept through later changes like any other offset).
    bool FChangedAll = true;
    bool FChanged = false;
    bool FChangedToBottom = false;
    bool FChangedFromNext = false;
    int FChangedFrom = 0;
    int FChangedTo = 0;
};

// ---- Lines -----------------------------------------------------------------------------------

class TNuvMemoStrings : public TStrings {
    NUV_CLASS_INFO(TStrings)

public:
    explicit TNuvMemoStrings(TNuvCustomMemo& AMemo) : FMemo(AMemo) {}

    [[nodiscard]] int Count() const override;
    [[nodiscard]] const std::string& Get(int index) const override;
    void Put(int index, const std::string& s) override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const std::string& s) override;
    void Move(int curIndex, int newIndex) override;
    void Exchange(int index1, int index2) override;
    void SetText(std::string_view text) override;
    void Assign(const TStrings& source) override;
    // The text changed: lines handed out before are stale.
    // (A new table rather than clear(), which walks every bucket the table ever grew.)
    void Forget() {
        if (!FCache.empty()) std::unordered_map<int, std::string>().swap(FCache);
    }

    using TStrings::IndexError;

protected:
    void SetUpdateState(bool updating) override;

private:
    TNuvCustomMemo& FMemo;
    // The lines handed out by Get since the last change, so references stay valid until then.
    mutable std::unordered_map<int, std::string> FCache;
};

// ---- the memo --------------------------------------------------------------------------------

class TNuvCustomMemo : public TNuvBaseEdit {
    NUV_CLASS_INFO(TNuvBaseEdit)
    friend class TNuvMemoStrings;

public:
    explicit TNuvCustomMemo(TComponent* AOwner);
    ~TNuvCustomMemo() override;

    // ---- rows and columns (0-based rows and lines, 1-based columns)
    [[nodiscard]] int Row();
    [[nodiscard]] int Rows();
    [[nodiscard]] int Column();
    [[nodiscard]] int Columns();
    [[nodiscard]] int FirstRow();
    [[nodiscard]] TNuvMemoStrings& Lines() { return *FStrings; }
    void SetLines(const TStrings& Value) { FStrings->Assign(Value); }
    [[nodiscard]] std::string LinesText() const;
    void SetLinesText(const std::string& Value);

    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName) const;

    // ---- line operations; an index outside the lines raises EStringListError
    void GetLineParas(int Index, int& Start, int& Count);
    [[nodiscard]] std::string GetLine(int Index);
    void SetLine(int Index, const std::string& S);
    void AddLine(const std::string& S);
    void InsertAtLine(int Index, const std::string& S);
    void DeleteLine(int Index);
    void MoveLine(int CurIndex, int NewIndex);
    void ExchangeLines(int Index1, int Index2);
    [[nodiscard]] std::string GetRowText(int Index);

    // ---- settings
    [[nodiscard]] TNuvMemoScrollBarKind ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TNuvMemoScrollBarKind Value);
    [[nodiscard]] TNuvScrollBarObject& HorizScrollBar() { return *FHScrollObj; }
    [[nodiscard]] TNuvScrollBarObject& VertScrollBar() { return *FVScrollObj; }
    [[nodiscard]] const TNuvScrollBarObject& HorizScrollBar() const { return *FHScrollObj; }
    [[nodiscard]] const TNuvScrollBarObject& VertScrollBar() const { return *FVScrollObj; }
    // The bars while they exist (nullptr otherwise).
    [[nodiscard]] TNuvScrollBar* HScroll() const { return FHScroll; }
    [[nodiscard]] TNuvScrollBar* VScroll() const { return FVScroll; }
    [[nodiscard]] bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    [[nodiscard]] bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    [[nodiscard]] bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    [[nodiscard]] TNuvMarginObject& Margin() { return *FMargin; }
    [[nodiscard]] const TNuvMarginObject& Margin() const { return *FMargin; }
    [[nodiscard]] const TPen& LineStyle() const { return FLineStyle; }
    void SetLineStyle(const TPen& Value);
    [[nodiscard]] int TabChars() const { return FTabChars; }
    // Values outside 1 ... 128 are ignored.
    void SetTabChars(int Value);
    [[nodiscard]] bool Lined() const { return FLined; }
    void SetLined(bool Value);
    // Gaps outside MinLineGap ... MaxLineGap are cut to the nearer end.
    static constexpr int MinLineGap = -256;
    static constexpr int MaxLineGap = 1024;
    [[nodiscard]] int LineGap() const { return FLineGap; }
    void SetLineGap(int Value);
    [[nodiscard]] bool IgnoreLastEmptyLine() const { return FIgnoreLastEmptyLine; }
    void SetIgnoreLastEmptyLine(bool Value) { FIgnoreLastEmptyLine = Value; }

    // ---- geometry
    [[nodiscard]] TNuvMemoTextLayout& DisplayText() { return *FDisplayText; }
    [[nodiscard]] const TRect& FullTextRect() const { return FFullTextRect; }
    [[nodiscard]] const TRect& MarginRect() const { return FMarginRect; }
    // The edit's text height plus LineGap, plus the pen width when Lined.
    [[nodiscard]] int RowHeight();
    [[nodiscard]] int TextHeight();
    [[nodiscard]] const TFont& EffectiveFont() const { return GetEffectiveFont(); }
    void UpdateGeometry();

    // The text as scalar values and where each character starts (the layout reads them).
    [[nodiscard]] const TChars& Scalars() const { return FText.Scalars(); }
    [[nodiscard]] const TCharStarts& CharStarts() const { return FText.CharStarts(); }
    [[nodiscard]] int PositionOfOffset(int Offset) const { return FText.PosOfOffset(Offset); }

    int GetCharNear(int X) override;
    int CharPosToX(int Pos) override;
    int GetCharNearPoint(int X, int Y) override { return FDisplayText->GetCharNear(X, Y); }

    void ObjectChanged(TNuvObject* Sender) override;

    TNuvOnMarginRowPaint OnMarginRowPaint;
    TNotifyEvent OnCurrentRowChanged;
    TNotifyEvent OnRowCountChanged;

protected:
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;
    void Loaded() override;
    void Dispatch(TMessage& Message) override;
    void PreHandleKey(int& Key, TShiftState Shift) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void LayoutChanged(TNuvEditChanges Changes) override;
    void ApplyChanges(TNuvEditChanges Changes) override;
    void RepaintText() override;
    void PlaceCaret() override;
    void TextReplaced(int Offset, int Removed, int Inserted) override;
    void DoEnter() override;
    void DoExit() override;

    void PaintText(TCanvas& Canvas);
    void PaintMargin(TCanvas& Canvas);
    // The part of the client area whose pixels changed since the last call: the rows whose text
    // or selection changed (and their margin rows), from the first changed row down when rows
    // came or went, everything inside the frame when the view scrolled or its looks changed.
    [[nodiscard]] TRegion ChangedArea();
    // Rows [First, Last] as far as they show, with their margin rows (without the rows
    // themselves when not Text).
    void AddRows(TRegion& Area, int First, int Last, bool Text = true);
    // Pixels a row's text may reach above and below its rectangle (rows tighter than the text,
    // the depths of a 3-D caption).
    [[nodiscard]] int RowOverhang();
    // Creates or frees the bars ScrollBars asks for; decides skAuto's visibility. True when a
    // bar appeared or disappeared.
    bool UpdateScrollBarsShowing();
    void UpdateScrollBarsParams();
    void PlaceScrollBars();
    void VScrollEvent(TObject* Sender, TScrollCode Code, int& Pos);
    void HScrollEvent(TObject* Sender, TScrollCode Code, int& Pos);
    // Replaces characters [Start, Start + Count) with S as one recorded edit.
    void ReplaceChars(int Start, int Count, const std::string& S);
    void CheckLineIndex(int Index, bool AllowCount = false);
    void MoveCaretVertically(int Rows);
    void Page(int Direction);
    // Notes a change of the caret's row or of the row count, for RaiseRowEvents.
    void CheckRowEvents();
    void RaiseRowEvents();

    std::unique_ptr<TNuvMemoTextLayout> FDisplayText;
    std::unique_ptr<TNuvMemoStrings> FStrings;
    TNuvScrollBar* FHScroll = nullptr; // children, owned by the memo
    TNuvScrollBar* FVScroll = nullptr;
    std::unique_ptr<TNuvScrollBarObject> FHScrollObj;
    std::unique_ptr<TNuvScrollBarObject> FVScrollObj;
    TNuvMemoScrollBarKind FScrollBars = TNuvMemoScrollBarKind::skNone;
    bool FHVisible = false;
    bool FVVisible = false;
    TRect FFullTextRect;
    TRect FMarginRect;
    bool FWantTabs = false;
    bool FWantReturns = true;
    bool FWordWrap = true;
    std::unique_ptr<TNuvMarginObject> FMargin;
    TPen FLineStyle;
    int FTabChars = 8;
    bool FLined = false;
    int FLineGap = 2;
    bool FIgnoreLastEmptyLine = false;
    bool FReplaced = false; // the pending text change came through TextReplaced
    // What the last repaint request left on the screen, to tell what the next one must redraw.
    struct TShown {
        bool Valid = false;
        int TopRow = 0;
        int ScrollOffset = 0;
        int RowHeight = 0;
        int TextWidth = 0; // rows are placed by it unless they are left-aligned
        TRect TextRect;
        TRect MarginRect;
        TColor HighBack = clNone;
        TColor HighText = clNone;
        bool Enabled = false;
        TAlignment Alignment = taLeftJustify;
        friend bool operator==(const TShown&, const TShown&) = default;
    };
    TShown FShown;
    // The selection as shown, in scalar offsets (kept through text changes); empty: none.
    int FShownSelFrom = 0;
    int FShownSelTo = 0;
    // The first scalar offset a text change touched since the last repaint request; -1: none.
    int FEditedFrom = -1;
    bool FRepaintAll = true;
    // Lines holds a single empty line: the empty text alone cannot tell it from no lines. Any
    // change of the text ends it.
    bool FOneEmptyLine = false;
    bool FSettingScroll = false;
    int FLastRow = -1;
    int FLastRowCount = -1;
    bool FRowChanged = false;
    bool FRowCountChanged = false;
    HWND FRowEventsPostedTo{};
};
