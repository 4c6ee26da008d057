// The memo control: geometry inside the frame, the scroll bars, keys that move by rows and
// pages, line operations, painting of rows, ruled lines, the margin and the selection.

#include "controls/edits/NuvCustomMemo.h"

#include "controls/lists/NuvScrollBar.h"
#include "graphics/NuvFXCaption.h"
#include "platform/forms/Forms.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/text/Text.h"
#include "platform/windows/Window.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <limits>

namespace {
// Posted to the memo itself: the row events of the changes applied since.
constexpr UINT CM_MEMOROWEVENTS = WM_USER + 0x0340;
} // namespace

// ---- margin ----------------------------------------------------------------------------------

TNuvMarginObject::TNuvMarginObject(void* AOwner) : TNuvObject(AOwner) {
    // The fill has no handler of its own upstream: its changes are passed on as the margin's own
    // Changed, so a new fill style reaches the memo's margin handler and repaints like a change of
    // width or side.
    FFillObject = std::make_unique<TNuvFillObject>(this);
    FFillObject->OnChange = [this](TNuvObject*) { Changed(); };
}

// Width, side and fill are copied inside one BeginUpdate/EndUpdate(true) batch, so one change is
// reported for the three. A source of any other type goes to the base Assign instead.
void TNuvMarginObject::Assign(const TNuvObject& Source) {
    if (auto* m = dynamic_cast<const TNuvMarginObject*>(&Source)) {
        BeginUpdate();
        FWidth = m->FWidth;
        FAlignment = m->FAlignment;
        FFillObject->Assign(*m->FFillObject);
        EndUpdate(true);
        return;
    }
    TNuvObject::Assign(Source);
}

void TNuvMarginObject::SetWidth(int Value) {
    // Values outside 0..MaxWidth are clamped, so -5 gives 0. A width of 0 reserves no room,
    // because UpdateGeometry only builds the margin rectangle for a width above zero.
    if (Store(FWidth, std::clamp(Value, 0, MaxWidth))) Changed();
}

void TNuvMarginObject::SetAlignment(TNuvMarginAlignment Value) {
    if (Store(FAlignment, Value)) Changed();
}

// ---- construction ----------------------------------------------------------------------------

TNuvCustomMemo::TNuvCustomMemo(TComponent* AOwner) : TNuvBaseEdit(AOwner) {
    // The layout and the Lines object hold a reference to this memo. The scroll-bar settings and
    // the margin are created before their handlers are set, and each handler tests whether its bar
    // exists, since bars are only built later by UpdateScrollBarsShowing.
    FDisplayText = std::make_unique<TNuvMemoTextLayout>(*this);
    FStrings = std::make_unique<TNuvMemoStrings>(*this);
    FHScrollObj = std::make_unique<TNuvScrollBarObject>(this);
    FVScrollObj = std::make_unique<TNuvScrollBarObject>(this);
    FMargin = std::make_unique<TNuvMarginObject>(this);
    FHScrollObj->OnChange = [this](TNuvObject*) {
        if (FHScroll) FHScrollObj->AssignToScrollBar(*FHScroll);
        Change({euTextLayout});
    };
    FVScrollObj->OnChange = [this](TNuvObject*) {
        if (FVScroll) FVScrollObj->AssignToScrollBar(*FVScroll);
        Change({euTextLayout});
    };
    FMargin->OnChange = [this](TNuvObject*) {
        Change({euTextLayout});
        Invalidate();
    };
    // Sets tab, LF, CR, space and the listed punctuation as the delimiter characters.
    SetDelimiterText(std::string("\t\n\r !,.;=?"));
    // The default size is 185 by 89 and keeps the current position. UpdateGeometry then fills the
    // inner, paint, text and margin rectangles before any change asks for them.
    SetBounds(Left(), Top(), 185, 89);
    UpdateGeometry();
}

TNuvCustomMemo::~TNuvCustomMemo() {
    // The handlers capture this. The owned objects are destroyed after this body returns, so
    // clearing the handlers means anything those objects raise afterwards reaches no handler.
    Destroying();
    FHScrollObj->OnChange = nullptr;
    FVScrollObj->OnChange = nullptr;
    FMargin->OnChange = nullptr;
}

// ---- settings --------------------------------------------------------------------------------

void TNuvCustomMemo::SetScrollBars(TNuvMemoScrollBarKind Value) {
    // Each setter below returns early when the value is unchanged, so a repeated assignment does
    // not trigger a full re-layout and repaint.
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    Change({euTextLayout});
}

void TNuvCustomMemo::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    Change({euTextLayout});
}

void TNuvCustomMemo::SetLineStyle(const TPen& Value) {
    // There is no equality test here: every assignment of a pen re-lays the text out.
    FLineStyle = Value;
    Change({euTextLayout});
}

void TNuvCustomMemo::SetTabChars(int Value) {
    // Values outside 1..128 are ignored, not clamped: 0 or 200 leaves the old tab width in place.
    if (Value < 1 || Value > 128 || Value == FTabChars) return;
    FTabChars = Value;
    Change({euTextLayout});
}

void TNuvCustomMemo::SetLined(bool Value) {
    if (FLined == Value) return;
    FLined = Value;
    Change({euTextLayout});
}

void TNuvCustomMemo::SetLineGap(int Value) {
    // Unlike the tab width, the gap is clamped into MinLineGap..MaxLineGap before the comparison.
    // A value beyond a limit therefore becomes the limit.
    Value = std::clamp(Value, MinLineGap, MaxLineGap);
    if (FLineGap == Value) return;
    FLineGap = Value;
    Change({euTextLayout});
}

void TNuvCustomMemo::ObjectChanged(TNuvObject* Sender) {
    // Any owned settings object that reports a change repaints the whole control, on top of what
    // the base class does.
    inherited::ObjectChanged(Sender);
    Invalidate();
}

std::string TNuvCustomMemo::LinesText() const {
    return FStrings->Text();
}

void TNuvCustomMemo::SetLinesText(const std::string& Value) {
    FStrings->SetText(Value);
}

void TNuvCustomMemo::LoadFromFile(const std::string& FileName) {
    FStrings->LoadFromFile(FileName);
}

void TNuvCustomMemo::SaveToFile(const std::string& FileName) const {
    FStrings->SaveToFile(FileName);
}

// ---- rows ------------------------------------------------------------------------------------

int TNuvCustomMemo::TextHeight() {
    return TextRowHeight();
}

int TNuvCustomMemo::RowHeight() {
    // A negative gap may tighten the rows, never fold them to nothing.
    return std::max(1, TextHeight() + FLineGap + (FLined ? FLineStyle.Width : 0));
}

int TNuvCustomMemo::Row() {
    // This is the row of the layout, which counts wrapped rows, holding the caret's character. It
    // is not the line of Lines.
    return FDisplayText->CharPosToRow(FText.CurrentChar());
}

int TNuvCustomMemo::Rows() {
    return FDisplayText->RowCount();
}

int TNuvCustomMemo::Column() {
    // The column is CharPosToCol of the caret's row plus one. Columns gives the character count of
    // that same row.
    return FDisplayText->CharPosToCol(Row(), FText.CurrentChar()) + 1;
}

int TNuvCustomMemo::Columns() {
    return FDisplayText->Rows(Row()).CharCount;
}

int TNuvCustomMemo::FirstRow() {
    return FDisplayText->TopRow();
}

int TNuvCustomMemo::GetCharNear(int X) {
    // The Y of the caret is used, so this finds the character on the caret's row nearest to the
    // pixel X.
    return FDisplayText->GetCharNear(X, FDisplayText->GetCaretPos().Y);
}

int TNuvCustomMemo::CharPosToX(int Pos) {
    return FDisplayText->CharPosToX(FDisplayText->CharPosToRow(Pos), Pos);
}

std::string TNuvCustomMemo::GetRowText(int Index) {
    // Rows are pieces of the layout. With word wrap, one line of Lines may give several rows, and
    // each row copies its own span.
    const TNuvMemoRow r = FDisplayText->Rows(Index);
    return FText.Copy(r.CharPos, r.CharCount);
}

// ---- line operations -------------------------------------------------------------------------

void TNuvCustomMemo::CheckLineIndex(int Index, bool AllowCount) {
    const int count = FStrings->Count();
    // Valid indexes are 0..count-1, and count too when AllowCount is set. With three lines, 3 is
    // accepted only for inserting; -1 or 4 always goes to IndexError.
    if (Index < 0 || Index > count || (Index == count && !AllowCount)) TNuvMemoStrings::IndexError(Index);
}

void TNuvCustomMemo::GetLineParas(int Index, int& Start, int& Count) {
    CheckLineIndex(Index);
    // The false form gives the line's characters without its break. MoveLine shows this, because
    // the text between the two forms is copied as the break.
    FDisplayText->GetLineInfo(Index, false, Start, Count);
}

std::string TNuvCustomMemo::GetLine(int Index) {
    int start = 0, count = 0;
    GetLineParas(Index, start, count);
    return FText.Copy(start, count);
}

// Character positions start at 1, as AddLine's use of 1 and Length()+1 shows. Start > 1 therefore
// means there is a character before the range.
void TNuvCustomMemo::ReplaceChars(int Start, int Count, const std::string& S) {
    // A lone CR just before and a lone LF just after the new text would read as one break and
    // take a line with them: the break on the new text's side becomes a pair.
    const bool crBefore = Start > 1 && FText.CharAt(Start - 1) == "\r";
    // This is the character just after the replaced range.
    const bool lfAfter = FText.CharAt(Start + Count) == "\n";
    std::string text = S;
    if (text.empty()) {
        // Example: in "a\rx\nb", emptying the line "x" with an empty text would give "a\r\nb", one
        // break and two lines. The "\r" makes it "a\r\r\nb", which keeps "a", "" and "b".
        if (crBefore && lfAfter) text = "\r";
    } else {
        // Example: inserting "\nq" after "a\r" would fuse into "a\r\nq". The leading CR makes the
        // new text's break a CRLF of its own.
        if (crBefore && text.front() == '\n') text.insert(0, "\r");
        if (lfAfter && text.back() == '\r') text.push_back('\n');
    }
    // The change handlers run last, at the end of the batch: one of them may free the memo.
    BeginUpdate();
    Replace(Start, Count, text);
    EndUpdate();
}

void TNuvCustomMemo::SetLine(int Index, const std::string& S) {
    int start = 0, count = 0;
    GetLineParas(Index, start, count);
    // Only the line's characters are replaced, and its break stays. ReplaceChars still guards the
    // neighbours of the range.
    ReplaceChars(start, count, S);
}

void TNuvCustomMemo::AddLine(const std::string& S) {
    // An empty memo can hold zero lines or one empty line. FOneEmptyLine tells the two apart
    // because neither has characters. Adding "" to zero lines only sets the flag.
    if (FText.Length() == 0 && !FOneEmptyLine) {
        if (S.empty())
            FOneEmptyLine = true;
        else
            ReplaceChars(1, 0, S);
    } else
        ReplaceChars(FText.Length() + 1, 0, "\r\n" + S);
}

void TNuvCustomMemo::InsertAtLine(int Index, const std::string& S) {
    CheckLineIndex(Index, true);
    if (Index == FStrings->Count()) {
        AddLine(S);
        return;
    }
    int start = 0, count = 0;
    FDisplayText->GetLineInfo(Index, false, start, count);
    // The new text and its own break go in at the start of the old line, which moves down one
    // index. Appending at Count is left to AddLine, which handles the break and the empty cases.
    ReplaceChars(start, 0, S + "\r\n");
}

void TNuvCustomMemo::DeleteLine(int Index) {
    CheckLineIndex(Index);
    // With no text, CheckLineIndex has just accepted the index only if Count is 1 through the
    // flag. Clearing the flag is the whole deletion.
    if (FText.Length() == 0) {
        FOneEmptyLine = false;
        return;
    }
    int start = 0, count = 0;
    // The true form takes the line with its break, so most lines vanish together with the break
    // that ends them.
    FDisplayText->GetLineInfo(Index, true, start, count);
    if (Index + 1 == FDisplayText->LineCount() && Index > 0) {
        // The last line has no break of its own: the one before it goes with it.
        int prevStart = 0, prevCount = 0;
        FDisplayText->GetLineInfo(Index - 1, false, prevStart, prevCount);
        const int from = prevStart + prevCount;
        ReplaceChars(from, start + count - from, {});
        return;
    }
    ReplaceChars(start, count, {});
}

void TNuvCustomMemo::MoveLine(int CurIndex, int NewIndex) {
    CheckLineIndex(CurIndex);
    CheckLineIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    // One recorded edit over the lines between: the contents move, the breaks stay in place.
    const int a = std::min(CurIndex, NewIndex), b = std::max(CurIndex, NewIndex);
    std::vector<std::string> contents;
    for (int i = a; i <= b; ++i)
        contents.push_back(GetLine(i));
    // Example: lines A B C D. Moving 0 to 2 rotates A,B,C left into B,C,A. Moving 2 to 0 rotates
    // them right into C,A,B. Line D is untouched either way.
    if (CurIndex < NewIndex)
        std::rotate(contents.begin(), contents.begin() + 1, contents.end());
    else
        std::rotate(contents.rbegin(), contents.rbegin() + 1, contents.rend());
    std::string text;
    for (int i = a; i <= b; ++i) {
        text += contents[std::size_t(i - a)];
        if (i < b) {
            int start = 0, count = 0, full = 0;
            FDisplayText->GetLineInfo(i, false, start, count);
            FDisplayText->GetLineInfo(i, true, start, full);
            // Between contents, each original line's own break text is copied back at its own
            // position. Mixed CR, LF and CRLF breaks therefore keep their places.
            text += FText.Copy(start + count, full - count);
        }
    }
    int first = 0, count = 0, lastStart = 0, lastCount = 0;
    FDisplayText->GetLineInfo(a, false, first, count);
    FDisplayText->GetLineInfo(b, false, lastStart, lastCount);
    // The range runs from line a's start to the end of line b's characters, so b's break stays
    // outside it. All the moving goes in as one ReplaceChars.
    ReplaceChars(first, lastStart + lastCount - first, text);
}

void TNuvCustomMemo::ExchangeLines(int Index1, int Index2) {
    CheckLineIndex(Index1);
    CheckLineIndex(Index2);
    if (Index1 == Index2) return;
    const int a = std::min(Index1, Index2), b = std::max(Index1, Index2);
    int first = 0, firstCount = 0, lastStart = 0, lastCount = 0;
    FDisplayText->GetLineInfo(a, false, first, firstCount);
    FDisplayText->GetLineInfo(b, false, lastStart, lastCount);
    // The middle runs from the end of a's characters to the start of b. It holds a's break, the
    // lines in between and the break before b, and it is kept as it is.
    const std::string middle = FText.Copy(first + firstCount, lastStart - first - firstCount);
    // Both lines are read before anything is replaced, so the offsets taken above still hold. The
    // swap then goes in as one replacement.
    ReplaceChars(first, lastStart + lastCount - first, GetLine(b) + middle + GetLine(a));
}

// ---- Lines -----------------------------------------------------------------------------------

int TNuvMemoStrings::Count() const {
    // Without text, the flag alone decides between 0 and 1 line. Otherwise the layout's line count
    // is used.
    if (FMemo.TextModel().Length() == 0) return FMemo.FOneEmptyLine ? 1 : 0;
    return FMemo.DisplayText().LineCount();
}

const std::string& TNuvMemoStrings::Get(int index) const {
    CheckIndex(index);
    auto it = FCache.find(index);
    // Each line is read from the memo once and then held in FCache. LayoutChanged empties the
    // cache through Forget when the text changes, so later reads see the new text.
    if (it == FCache.end()) it = FCache.emplace(index, FMemo.GetLine(index)).first;
    return it->second;
}

void TNuvMemoStrings::Put(int index, const std::string& s) {
    FMemo.SetLine(index, s);
}

void TNuvMemoStrings::Clear() {
    // The flag is cleared first, so the emptied memo counts zero lines rather than one empty line.
    FMemo.FOneEmptyLine = false;
    FMemo.Clear();
}

void TNuvMemoStrings::Delete(int index) {
    FMemo.DeleteLine(index);
}

void TNuvMemoStrings::Insert(int index, const std::string& s) {
    FMemo.InsertAtLine(index, s);
}

void TNuvMemoStrings::Move(int curIndex, int newIndex) {
    FMemo.MoveLine(curIndex, newIndex);
}

void TNuvMemoStrings::Exchange(int index1, int index2) {
    FMemo.ExchangeLines(index1, index2);
}

void TNuvMemoStrings::SetText(std::string_view text) {
    TStringList list;
    list.SetText(text);
    std::string joined;
    // The list splits the text on whatever breaks it holds. Rejoining the lines with CRLF leaves
    // every break in the memo as CRLF.
    for (int i = 0; i < list.Count(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += list[i];
    }
    // This is true only for a list of exactly one empty line: two empty lines join into "\r\n",
    // which is not empty.
    const bool oneEmptyLine = list.Count() > 0 && joined.empty();
    FMemo.FOneEmptyLine = false;
    TComponentRef<TNuvCustomMemo> memo(&FMemo);
    FMemo.SetText(joined);
    // SetText runs change handlers that may free the memo, so the reference is tested first. The
    // flag is set only if the text is still empty after those handlers.
    if (memo) FMemo.FOneEmptyLine = oneEmptyLine && FMemo.TextModel().Length() == 0;
}

void TNuvMemoStrings::Assign(const TStrings& source) {
    if (&source == this) return;
    // This is the same procedure as SetText, applied to another TStrings, after its text settings
    // are taken over. Assigning the object to itself does nothing.
    AssignTextSettings(source);
    std::string joined;
    for (int i = 0; i < source.Count(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += source[i];
    }
    const bool oneEmptyLine = source.Count() > 0 && joined.empty();
    FMemo.FOneEmptyLine = false;
    TComponentRef<TNuvCustomMemo> memo(&FMemo);
    FMemo.SetText(joined);
    if (memo) FMemo.FOneEmptyLine = oneEmptyLine && FMemo.TextModel().Length() == 0;
}

void TNuvMemoStrings::SetUpdateState(bool updating) {
    // BeginUpdate and EndUpdate on the strings become the memo's own update batch, so a series of
    // Lines calls applies its changes once at the end.
    updating ? FMemo.BeginUpdate() : FMemo.EndUpdate();
}

// ---- geometry and scroll bars ----------------------------------------------------------------

void TNuvCustomMemo::UpdateGeometry() {
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    PlaceInnerRect(mode);
    TRect bars = FInnerRect;
    // Outside the native theme, the bars sit one pixel inside the inner rectangle.
    if (mode != ttmNative) bars.Inflate(-1, -1);
    const int vw = FVScroll && FVVisible ? FVScroll->Width() : 0;
    const int hh = FHScroll && FHVisible ? FHScroll->Height() : 0;
    if (FVScroll) {
        // The vertical bar sits flush right and stops above the horizontal bar when that one
        // shows. The horizontal bar ends where a shown vertical bar begins.
        const TRect r(bars.Right - FVScroll->Width(), bars.Top, bars.Right, bars.Bottom - hh);
        // SetBounds is called only when the rectangle differs, so repeated layout passes do not
        // resize the bars again. Negative sizes from a very small control are clamped to 0.
        if (FVScroll->BoundsRect() != r) FVScroll->SetBounds(r.Left, r.Top, r.Width(), std::max(0, r.Height()));
    }
    if (FHScroll) {
        const TRect r(bars.Left, bars.Bottom - FHScroll->Height(), bars.Right - vw, bars.Bottom);
        if (FHScroll->BoundsRect() != r) FHScroll->SetBounds(r.Left, r.Top, std::max(0, r.Width()), r.Height());
    }
    FPaintRect = FInnerRect;
    // The paint rectangle stops at the edge of each shown bar, and the max keeps it from turning
    // inside out.
    FPaintRect.Right = std::max(FPaintRect.Left, (vw ? bars.Right - vw : FPaintRect.Right));
    FPaintRect.Bottom = std::max(FPaintRect.Top, (hh ? bars.Bottom - hh : FPaintRect.Bottom));
    PlaceTextRect(mode);
    FFullTextRect = FTextRect;
    FFullTextRect.Right = std::max(FFullTextRect.Right, FInnerRect.Right - 1);
    FFullTextRect.Bottom = std::max(FFullTextRect.Bottom, FInnerRect.Bottom - FTextRectBorderY);
    FMarginRect = {};
    if (const int w = FMargin->Width(); w > 0) {
        if (FMargin->Alignment() == maLeft) {
            FTextRect.Left += w;
            // The margin reaches 2 pixels beyond the paint rectangle at the top and bottom and on
            // its outer side. Example: width 20 with the paint rectangle's left at 2 gives 0..20
            // across, and the text starts 20 pixels further in.
            FMarginRect = TRect(FPaintRect.Left - 2, FPaintRect.Top - 2, FPaintRect.Left + w - 2, FPaintRect.Bottom + 2);
        } else {
            FTextRect.Right -= w;
            FMarginRect = TRect(FPaintRect.Right - w + 2, FPaintRect.Top - 2, FPaintRect.Right + 2, FPaintRect.Bottom + 2);
        }
    }
    // A margin wider than the text area would invert the rectangle, so it is folded to zero width
    // or height instead.
    if (FTextRect.Right < FTextRect.Left) FTextRect.Right = FTextRect.Left;
    if (FTextRect.Bottom < FTextRect.Top) FTextRect.Bottom = FTextRect.Top;
}

bool TNuvCustomMemo::UpdateScrollBarsShowing() {
    // Auto wants both bars to exist. Whether each one shows is decided later from the text's size.
    const bool wantH = FScrollBars == TNuvMemoScrollBarKind::skHorizontal ||
                       FScrollBars == TNuvMemoScrollBarKind::skBoth || FScrollBars == TNuvMemoScrollBarKind::skAuto;
    const bool wantV = FScrollBars == TNuvMemoScrollBarKind::skVertical ||
                       FScrollBars == TNuvMemoScrollBarKind::skBoth || FScrollBars == TNuvMemoScrollBarKind::skAuto;
    const bool hBefore = FHScroll && FHVisible, vBefore = FVScroll && FVVisible;
    auto make = [this](TNuvScrollBarKind kind, TNuvScrollBarObject& settings) {
        // Bars are built hidden, take the stored settings and the current theme, and get this memo
        // as both owner and parent. The visibility chosen below is applied at the end.
        auto* bar = new TNuvScrollBar(this);
        bar->SetKind(kind);
        settings.AssignToScrollBar(*bar);
        bar->SetThemeMode(GetEffectiveThemeMode());
        bar->SetVisible(false);
        bar->SetParent(this);
        return bar;
    };
    if (wantH && !FHScroll) {
        FHScroll = make(skHorizontal, *FHScrollObj);
        FHScroll->OnScroll = [this](TObject* s, TScrollCode c, int& p) { HScrollEvent(s, c, p); };
    } else if (!wantH && FHScroll) {
        delete std::exchange(FHScroll, nullptr);
    }
    if (wantV && !FVScroll) {
        FVScroll = make(skVertical, *FVScrollObj);
        FVScroll->OnScroll = [this](TObject* s, TScrollCode c, int& p) { VScrollEvent(s, c, p); };
    } else if (!wantV && FVScroll) {
        delete std::exchange(FVScroll, nullptr);
    }
    if (FScrollBars == TNuvMemoScrollBarKind::skAuto) {
        // Each bar takes room from the other's decision: two passes settle it.
        for (int pass = 0; pass < 2; ++pass) {
            // Each bar that appears or vanishes changes FTextRect through UpdateGeometry. That is
            // why the test is repeated after each flip. The horizontal bar never shows with word
            // wrap on.
            const bool v = FDisplayText->Height() > FTextRect.Height();
            if (v != FVVisible) {
                FVVisible = v;
                UpdateGeometry();
            }
            const bool h = !FWordWrap && FDisplayText->Width() > FTextRect.Width();
            if (h != FHVisible) {
                FHVisible = h;
                UpdateGeometry();
            }
        }
    } else {
        FHVisible = FHScroll != nullptr;
        FVVisible = FVScroll != nullptr;
    }
    if (FHScroll) FHScroll->SetVisible(FHVisible);
    if (FVScroll) FVScroll->SetVisible(FVVisible);
    // Only a real change of what shows re-lays the geometry, invalidates the layout and repaints
    // everything. The return value lets ApplyChanges widen its work.
    const bool changed = hBefore != (FHScroll && FHVisible) || vBefore != (FVScroll && FVVisible);
    if (changed) {
        UpdateGeometry();
        FDisplayText->Invalidate({euScrbarShowing});
        FRepaintAll = true;
    }
    return changed;
}

void TNuvCustomMemo::UpdateScrollBarsParams() {
    // Set while VScrollEvent writes the position back.
    if (FSettingScroll) return;
    const int rh = RowHeight();
    if (FVScroll) {
        const int visible = FDisplayText->VisibleRows();
        const int rows = FDisplayText->RowCount();
        // The values are in pixels. Example: row height 19, 50 rows and 10 visible give max 760, a
        // position of 19 per top row, a small change of 19 and a large change of 190.
        FVScroll->SetMax(std::max(0, rh * (rows - visible)));
        FVScroll->SetPosition(rh * FDisplayText->TopRow());
        FVScroll->SetSmallChange(rh);
        FVScroll->SetLargeChange(std::max(1, rh * visible));
        FVScroll->SetEnabled(rows > visible);
    }
    if (FHScroll) {
        const int D = FTextRect.Width(), W = FDisplayText->Width();
        // The horizontal range is the text width beyond the text area, in pixels. It is disabled
        // with word wrap even if a row is wider.
        FHScroll->SetMax(std::max(0, W - D));
        FHScroll->SetPosition(std::max(0, FDisplayText->ScrollOffset()));
        FHScroll->SetEnabled(!FWordWrap && W > D);
    }
}

void TNuvCustomMemo::VScrollEvent(TObject*, TScrollCode Code, int& Pos) {
    const int rh = std::max(1, RowHeight());
    const int visible = FDisplayText->VisibleRows();
    int top = FDisplayText->TopRow();
    switch (Code) {
    case scLineUp: --top; break;
    case scLineDown: ++top; break;
    case scPageUp: top -= visible; break;
    case scPageDown: top += visible; break;
    case scPosition:
    // The pixel position is turned into a row. Example: position 400 with row height 19 gives row
    // 21.
    case scTrack: top = Pos / rh; break;
    case scTop: top = 0; break;
    case scBottom: top = FDisplayText->RowCount(); break;
    // Any other code, end scroll among them, changes nothing.
    default: return;
    }
    // -1 leaves the horizontal offset as it is.
    FDisplayText->ScheduleScrollTo(std::max(0, top), -1);
    FSettingScroll = true;
    // The bar is handed the pixel position of the layout's top row.
    Pos = rh * FDisplayText->TopRow();
    FSettingScroll = false;
    Change({euTextAppearance, euCursorAppearance});
}

void TNuvCustomMemo::HScrollEvent(TObject*, TScrollCode Code, int& Pos) {
    if (Code == scEndScroll) return;
    // The bar's pixel position becomes the horizontal offset, and -1 leaves the top row alone.
    FDisplayText->ScheduleScrollTo(-1, std::max(0, Pos));
    Pos = std::max(0, FDisplayText->ScrollOffset());
    Change({euTextAppearance, euCursorAppearance});
}

// ---- changes ---------------------------------------------------------------------------------

void TNuvCustomMemo::TextReplaced(int Offset, int Removed, int Inserted) {
    if (!FDisplayText) return;
    // The layout follows the edit by itself. FReplaced then lets LayoutChanged skip a full
    // re-layout for this text change.
    FDisplayText->TextReplaced(Offset, Removed, Inserted);
    FReplaced = true;
    auto map = [&](int o) { return TNuvMemoTextLayout::MovedOffset(o, Offset, Removed, Inserted); };
    FShownSelFrom = map(FShownSelFrom);
    FShownSelTo = map(FShownSelTo);
    // FEditedFrom holds the lowest offset edited since the last ChangedArea, and -1 means none. An
    // older value is shifted first, then compared with this edit's offset.
    FEditedFrom = FEditedFrom < 0 ? Offset : std::min(map(FEditedFrom), Offset);
}

void TNuvCustomMemo::LayoutChanged(TNuvEditChanges Changes) {
    if (!FDisplayText) return;
    if (Changes.Contains(euTextChanged)) {
        // Any text change ends the cached lines and the one-empty-line state, whichever way it
        // came.
        FStrings->Forget();
        FOneEmptyLine = false;
    }
    if (Changes.Contains(euTextChanged) && FReplaced) {
        // The lines and rows followed the change already.
        FReplaced = false;
        Changes.Exclude(euTextChanged);
        Changes.Exclude(euTextLayout);
        // Only the bars' showing has to be checked again, because the text may have grown or
        // shrunk past the text area.
        Changes.Include(euScrbarShowing);
    } else if (Changes.Contains(euTextLayout)) {
        // A full layout repaints everything, recomputes the rectangles and reapplies the bar
        // settings.
        FRepaintAll = true;
        UpdateGeometry();
        if (FHScroll) FHScrollObj->AssignToScrollBar(*FHScroll);
        if (FVScroll) FVScrollObj->AssignToScrollBar(*FVScroll);
    }
    FDisplayText->Invalidate(Changes);
}

void TNuvCustomMemo::ApplyChanges(TNuvEditChanges Changes) {
    // When a bar appears or vanishes, the text area moves. Text, caret and bar parameters then all
    // have to be redone.
    if (Changes.Contains(euScrbarShowing) && UpdateScrollBarsShowing()) {
        Changes.Include(euTextAppearance);
        Changes.Include(euCursorAppearance);
        Changes.Include(euScrbarParams);
    }
    // The caret is placed before the bar parameters and the repaint, because placing it may scroll
    // the text.
    if (Changes.Contains(euCursorAppearance)) PlaceCaret();
    if (Changes.Contains(euScrbarParams)) UpdateScrollBarsParams();
    if (Changes.Contains(euTextAppearance)) RepaintText();
    CheckRowEvents();
}

void TNuvCustomMemo::CheckRowEvents() {
    const int row = Row(), count = Rows();
    // A -1 in FLastRow or FLastRowCount means nothing has been recorded yet, so the first call
    // only records and raises no event. The flags collect changes until the posted message is
    // handled.
    FRowChanged = FRowChanged || (FLastRow >= 0 && row != FLastRow);
    FRowCountChanged = FRowCountChanged || (FLastRowCount >= 0 && count != FLastRowCount);
    FLastRow = row;
    FLastRowCount = count;
    // The changes are still being applied here, and a handler may free the memo: the events
    // wait for the message loop, once per round however many changes came in between.
    if ((FRowChanged || FRowCountChanged) && FRowEventsPostedTo != Handle() &&
        PostMessage(Handle(), CM_MEMOROWEVENTS))
        FRowEventsPostedTo = Handle();
}

void TNuvCustomMemo::RaiseRowEvents() {
    FRowEventsPostedTo = {};
    // The flags are cleared before any handler runs, so changes made by a handler collect for a
    // new round.
    const bool rowChanged = std::exchange(FRowChanged, false);
    const bool countChanged = std::exchange(FRowCountChanged, false);
    TComponentRef<TNuvCustomMemo> self(this);
    if (countChanged && OnRowCountChanged) OnRowCountChanged(this);
    // The count event goes first. The row event is raised only if the memo outlived that handler.
    if (self && rowChanged && OnCurrentRowChanged) OnCurrentRowChanged(this);
}

void TNuvCustomMemo::RepaintText() {
    if (!HandleAllocated()) return;
    const TRegion area = ChangedArea();
    // Only the changed region is invalidated, with false so the background is not erased first.
    if (!area.IsEmpty()) WindowSystem().InvalidateRgn(Handle(), &area, false);
}

int TNuvCustomMemo::RowOverhang() {
    // A 3-D caption draws copies of the text offset by its depths (a disabled one by a pixel).
    int depth = FFont3D->Style() == tdNone ? 0 : std::max<int>(FFont3D->LightDepth(), FFont3D->ShadowDepth());
    if (!Enabled()) depth = std::max(depth, 1);
    // Example: text 16, gap -4 and ruled width 1 give a row height of 13, or 12 without the rule,
    // and an overhang of 4 plus the 3-D depth. A gap of 0 or more gives only the depth.
    return std::max(0, TextHeight() - (RowHeight() - (FLined ? FLineStyle.Width : 0))) + depth;
}

void TNuvCustomMemo::AddRows(TRegion& Area, int First, int Last, bool Text) {
    const int top = FDisplayText->TopRow();
    // The arithmetic is in long long because callers pass INT_MAX as Last to mean "to the bottom".
    // Rows above the top row are never added.
    const long long rh = RowHeight();
    First = std::max(First, top);
    if (Last < First) return;
    const long long over = RowOverhang();
    const long long y0 = FTextRect.Top + (First - top) * rh - over;
    // Example: top row 5, row height 19, rows 7..8 and no overhang give Top+38 down to Top+76.
    const long long y1 = FTextRect.Top + (static_cast<long long>(Last) - top + 1) * rh + over;
    auto strip = [&](int left, int right, int bottom) {
        // Strips are clamped to the text area's top, to the given bottom and to the client
        // rectangle.
        TRect r(left, int(std::max<long long>(y0, FTextRect.Top)), right, int(std::min<long long>(y1, bottom)));
        r.Intersect(ClientRect());
        if (!r.IsEmpty()) Area.Unite(r);
    };
    if (Text) strip(FTextRect.Left, FTextRect.Right, FTextRect.Bottom);
    // The margin row beside a row repaints with it (its handler is told the row's characters).
    if (FMargin->Width() > 0 && !FMarginRect.IsEmpty()) {
        int bottom = FTextRect.Bottom;
        if (FHScroll && FHVisible) bottom = std::min(bottom, FHScroll->Top());
        // The margin strip stops above a shown horizontal bar, as PaintMargin's clip does.
        strip(FMarginRect.Left, FMarginRect.Right, bottom);
    }
}

TRegion TNuvCustomMemo::ChangedArea() {
    TShown now;
    now.Valid = true;
    now.TopRow = FDisplayText->TopRow();
    now.ScrollOffset = FDisplayText->ScrollOffset();
    now.RowHeight = RowHeight();
    now.Alignment = Alignment();
    // The text width counts only for non-left alignment, because only then do the row offsets
    // depend on it.
    now.TextWidth = now.Alignment == taLeftJustify ? 0 : FDisplayText->Width();
    now.TextRect = FTextRect;
    now.MarginRect = FMarginRect;
    now.HighBack = FHighBackColor;
    now.HighText = FHighTextColor;
    now.Enabled = Enabled();
    const bool selection = FText.SelLength() > 0 && !FSelectionHidden;
    const int selFrom = selection ? FText.OffsetOf(FText.SelStart()) : 0;
    const int selTo = selection ? FText.OffsetOf(FText.SelStart() + FText.SelLength()) : 0;
    int first = 0, last = -1;
    bool toBottom = false;
    const bool relaid = FDisplayText->TakeChangedRows(first, last, toBottom);
    const bool relayout = std::exchange(FRepaintAll, false);
    // Any change to what shapes the pixels repaints the whole inner area. This covers a re-laid
    // layout, a full repaint request, scrolling, row height, alignment, rectangles, colours and
    // the enabled state.
    const bool all = relaid || relayout || !(now == FShown);
    const int shownFrom = FShownSelFrom, shownTo = FShownSelTo;
    const int editedFrom = std::exchange(FEditedFrom, -1);
    // The snapshot and selection are stored before any return, so the next call compares against
    // what this one leads to being painted.
    FShown = now;
    FShownSelFrom = selFrom;
    FShownSelTo = selTo;

    TRegion area;
    if (all) {
        // The frame and the bars stay as they are: only the area inside the frame repaints.
        TRect r = FInnerRect;
        if (!FMarginRect.IsEmpty()) {
            // The margin reaches past the inner rectangle, so the repaint area is widened to cover
            // it.
            r.Left = std::min(r.Left, FMarginRect.Left);
            r.Top = std::min(r.Top, FMarginRect.Top);
            r.Right = std::max(r.Right, FMarginRect.Right);
            r.Bottom = std::max(r.Bottom, FMarginRect.Bottom);
        }
        r.Intersect(ClientRect());
        if (!r.IsEmpty()) area.Unite(r);
        return area;
    }
    constexpr int bottom = std::numeric_limits<int>::max();
    if (toBottom)
        AddRows(area, first, bottom);
    else if (first <= last)
        AddRows(area, first, last);
    // A handler told the rows' first characters sees them move after a change of the text,
    // also when no row's pixels changed (a break of two characters that became one).
    if (OnMarginRowPaint && editedFrom >= 0) AddRows(area, FDisplayText->RowOfScalar(editedFrom), bottom, false);
    // The rows where the selection begins or ends otherwise than before.
    auto rows = [&](int a, int b) {
        if (a < b) AddRows(area, FDisplayText->RowOfScalar(a), FDisplayText->RowOfScalar(b - 1));
    };
    if (shownFrom != selFrom || shownTo != selTo) {
        // When either range is empty or the two do not overlap, both old and new rows repaint.
        // When they overlap, only the rows between the moved ends do. Example: 10..20 becoming
        // 10..25 repaints offsets 20..24 only.
        if (shownFrom == shownTo || selFrom == selTo || shownTo <= selFrom || selTo <= shownFrom) {
            rows(shownFrom, shownTo);
            rows(selFrom, selTo);
        } else {
            rows(std::min(shownFrom, selFrom), std::max(shownFrom, selFrom));
            rows(std::min(shownTo, selTo), std::max(shownTo, selTo));
        }
    }
    return area;
}

void TNuvCustomMemo::PlaceCaret() {
    bool redraw = false, scrolled = false;
    const TPoint p = FDisplayText->GetCaretPos(redraw, scrolled);
    FCaret->SetFontHeight(TextHeight());
    // The caret shows on a row that shows whole (in a text area lower than a row, on the top
    // row), within the text area's width; anywhere else it is hidden, not left blinking at the
    // edge of the text, and shows again once its row scrolls back.
    const int row = FDisplayText->CharPosToRow(FText.CurrentChar());
    const int top = FDisplayText->TopRow();
    const int visible = FDisplayText->VisibleRows();
    // Example: top row 5 with 10 visible shows rows 5..14. With 0 visible, only row 5 counts.
    const bool rowShown = row >= top && (row < top + visible || (visible == 0 && row == top));
    // One pixel left of the text area is allowed, so a caret at the very start of a row still
    // shows.
    if (rowShown && p.X >= FTextRect.Left - 1 && p.X <= FTextRect.Right) {
        FCaret->SetCaretPos(p.X, p.Y);
        if (Focused()) FCaret->ShowCaret();
    } else {
        FCaret->HideCaret();
    }
    // The layout reports when finding the caret scrolled or needs a redraw. The text and bar
    // parameters then follow.
    if (scrolled || redraw) {
        RepaintText();
        UpdateScrollBarsParams();
    }
}

void TNuvCustomMemo::CreateWnd() {
    inherited::CreateWnd();
    // What was asked before the window existed (the bars among it) was laid out but never
    // applied, since nothing shows without a window: it applies now, once.
    Change({euTextLayout});
}

void TNuvCustomMemo::Resize() {
    inherited::Resize();
    // A new size changes every rectangle, so the whole layout is redone.
    Change({euTextLayout});
}

void TNuvCustomMemo::Loaded() {
    inherited::Loaded();
    // Bars built while the form was loading get the theme mode that is in effect now.
    if (FHScroll) FHScroll->SetThemeMode(GetEffectiveThemeMode());
    if (FVScroll) FVScroll->SetThemeMode(GetEffectiveThemeMode());
}

void TNuvCustomMemo::Dispatch(TMessage& m) {
    // The posted row message is answered here and not passed to the base class.
    if (m.Msg == CM_MEMOROWEVENTS) {
        RaiseRowEvents();
        return;
    }
    inherited::Dispatch(m);
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // These flags are added to what the base class returned. That is how the dialog hands Tab
        // and the other keys to the memo.
        if (FWantTabs) m.Result |= DLGC_WANTTAB;
        if (FWantReturns) m.Result |= DLGC_WANTALLKEYS;
        break;
    case CM_FONTCHANGED:
    case CM_NUVTHEMECHANGED:
    case WM_THEMECHANGED:
        // The old scroll position means nothing in the new measures: the caret stays in view.
        if (m.Msg == CM_FONTCHANGED) FDisplayText->ScheduleCaretIntoView();
        if (FHScroll) FHScroll->SetThemeMode(GetEffectiveThemeMode());
        if (FVScroll) FVScroll->SetThemeMode(GetEffectiveThemeMode());
        // Font and theme changes alter row height and bar sizes, so the whole layout is redone.
        Change({euTextLayout});
        break;
    case CM_ENABLEDCHANGED: Change({euTextAppearance}); break;
    default: break;
    }
}

void TNuvCustomMemo::DoEnter() {
    if (FCaret) FCaret->SetFontHeight(TextHeight());
    // Focus that comes by the keyboard (or from the program) shows where it went: the caret's
    // row scrolls into view. Focus by the mouse scrolls nothing: a click puts the caret where it
    // lands, and the text must not move under a pointer that only passes over it.
    const bool byMouse = (GetKeyState(VK_LBUTTON) & 0x8000) || (FFocusOnMouseAbove && MouseAbove());
    if (!byMouse) FDisplayText->ScheduleCaretIntoView();
    TComponentRef<TNuvCustomMemo> self(this);
    inherited::DoEnter();
    // The base handler may free the memo, so the reference is tested before invalidating.
    if (self) Invalidate();
}

void TNuvCustomMemo::DoExit() {
    TComponentRef<TNuvCustomMemo> self(this);
    inherited::DoExit();
    if (self) Invalidate();
}

// ---- keys ------------------------------------------------------------------------------------

void TNuvCustomMemo::MoveCaretVertically(int Rows) {
    const int row = FDisplayText->CharPosToRow(FText.CurrentChar());
    // Moving off the first or last row does nothing. Up on the top row, for example, leaves the
    // caret where it is.
    if (row + Rows < 0 || row + Rows >= FDisplayText->RowCount()) return;
    const TPoint p = FDisplayText->GetCaretPos();
    // This asks for the character nearest the caret's point moved by whole row heights.
    SetCurrentChar(FDisplayText->GetCharNear(p.X + 1, p.Y + Rows * RowHeight()));
}

void TNuvCustomMemo::Page(int Direction) {
    const int visible = FDisplayText->VisibleRows();
    // With fewer than two visible rows, a page would scroll nothing, so the key is ignored.
    if (visible < 2) return;
    const TPoint p = FDisplayText->GetCaretPos();
    // A page scrolls visible-1 rows, keeping one row in common: 10 visible rows scroll 9.
    FDisplayText->ScheduleScrollTo(std::max(0, FDisplayText->TopRow() + Direction * (visible - 1)), -1);
    SetCurrentChar(FDisplayText->GetCharNear(p.X + 1, p.Y));
    Change({euTextAppearance, euScrbarParams});
}

void TNuvCustomMemo::PreHandleKey(int& Key, TShiftState Shift) {
    const bool ctrl = Shift & ssCtrl;
    switch (Key) {
    case VK_TAB:
        // Ctrl+Tab and a memo that does not want tabs leave the key to the dialog.
        if (!FWantTabs || ctrl) return;
        if (KeyInput()) {
            FInsert = true;
            // FInsert is forced for the one character, so a tab is inserted in overwrite mode too.
            SetSelText("\t");
            FInsert = false;
        }
        // Setting Key to 0 consumes the key, so later handling does not see it.
        Key = 0;
        return;
    case VK_RETURN: {
        if (FTabOnEnter && !ctrl) return; // the key table moves the focus
        // Ctrl+Return always inserts a break, even when returns are not wanted or Enter moves the
        // focus.
        if (!FWantReturns && !ctrl) return;
        if (KeyInput()) {
            // A line break is inserted, never typed over a character.
            const bool pasting = FIsPasting;
            FIsPasting = true;
            FInsert = true;
            SetSelText("\r\n");
            FInsert = false;
            FIsPasting = pasting;
        }
        Key = 0;
        return;
    }
    case VK_PRIOR:
    case VK_NEXT:
        Page(Key == VK_PRIOR ? -1 : 1);
        Key = 0;
        return;
    case VK_UP:
    case VK_DOWN:
        MoveCaretVertically(Key == VK_UP ? -1 : 1);
        Key = 0;
        return;
    default: return;
    }
}

bool TNuvCustomMemo::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (WheelDelta == 0) return false;
    // Each wheel event scrolls one row whatever the size of its delta. A positive delta scrolls
    // up.
    FDisplayText->ScheduleScrollTo(std::max(0, FDisplayText->TopRow() + (WheelDelta > 0 ? -1 : 1)), -1);
    Change({euTextAppearance, euCursorAppearance});
    return true;
}

// ---- painting --------------------------------------------------------------------------------

void TNuvCustomMemo::Paint() {
    // The rectangles are recomputed first, so painting matches the current size and bars.
    UpdateGeometry();
    TCanvas& c = Canvas();
    PaintFrame(c, GetEffectiveThemeMode());
    if (FHScroll && FVScroll && FHVisible && FVVisible) {
        // The corner where the bars meet.
        c.Brush().Style = bsSolid;
        c.Brush().Color = clBtnFace;
        // The square between two shown bars belongs to neither bar, so it is filled here.
        c.FillRect(TRect(FVScroll->Left(), FHScroll->Top(), FVScroll->BoundsRect().Right, FHScroll->BoundsRect().Bottom));
    }
    PaintText(c);
    PaintMargin(c);
}

void TNuvCustomMemo::PaintMargin(TCanvas& c) {
    if (FMargin->Width() <= 0 || FMarginRect.IsEmpty()) return;
    const TRect& m = FMarginRect;
    c.SaveState(spClip);
    TRect clip = m;
    // The clip stops above a shown horizontal bar, because the margin rectangle reaches past the
    // paint rectangle.
    if (FHScroll && FHVisible) clip.Bottom = std::min(clip.Bottom, FHScroll->Top());
    c.IntersectClipRect(clip);
    if (FMargin->FillObject().Style() != sfNone) FMargin->FillObject().FillCanvas(c, m, GetEffectiveBackColor());
    auto vline = [&](int x, TColor color) {
        c.Pen().Color = color;
        c.Pen().Width = 1;
        c.Pen().Style = psSolid;
        c.MoveTo(x, m.Top);
        c.LineTo(x, m.Bottom);
    };
    // A two-line bevel, white then grey, is drawn on the side of the margin that faces the text.
    if (FMargin->Alignment() == maLeft) {
        vline(m.Right - 2, clWhite);
        vline(m.Right - 1, clGray);
    } else {
        vline(m.Left, clGray);
        vline(m.Left + 1, clWhite);
    }
    if (OnMarginRowPaint) {
        const int rh = RowHeight();
        const int top = FDisplayText->TopRow();
        const int rows = std::min(FDisplayText->VisibleRows(), FDisplayText->RowCount() - top);
        const TRect box = c.ClipBox();
        for (int i = 0; i < rows; ++i) {
            const int y = FTextRect.Top + i * rh;
            // Rows outside the clip box are not handed to the handler.
            if (y + rh <= box.Top || y >= box.Bottom) continue;
            // The handler may have changed the text: rows that went are not asked for.
            if (top + i >= FDisplayText->RowCount()) break;
            const TNuvMemoRow r = FDisplayText->Rows(top + i);
            // The handler finds the canvas the same whichever rows were painted before it.
            c.Font().Assign(GetEffectiveFont());
            c.Brush().Style = bsClear;
            // The handler gets the row's rectangle inside the bevel and its first character and
            // count.
            OnMarginRowPaint(this, c, TRect(m.Left + 2, y, m.Right - 1, y + rh), r.CharPos, r.CharCount);
        }
    }
    c.RestoreState();
}

void TNuvCustomMemo::PaintText(TCanvas& c) {
    if (FTextRect.IsEmpty()) return;
    c.SaveState(spClip);
    c.IntersectClipRect(FTextRect);
    PaintTextAreaBackground(c);
    const int rh = RowHeight();
    if (FLined && rh > 0) {
        c.Pen() = FLineStyle;
        for (int k = 1;; ++k) {
            // Example: row height 19 and pen width 1 put the lines at Top+18, Top+37 and so on, on
            // each row's last pixel. Width 3 puts them at Top+17. They run to the bottom of the
            // area whether or not rows hold text.
            const int y = FTextRect.Top + k * rh - FLineStyle.Width / 2 - 1;
            if (y >= FTextRect.Bottom) break;
            c.MoveTo(FTextRect.Left, y);
            c.LineTo(FTextRect.Right, y);
        }
    }
    const int top = FDisplayText->TopRow();
    const int rows = std::min(FDisplayText->VisibleRows(), FDisplayText->RowCount() - top);
    const int scroll = FDisplayText->ScrollOffset();
    const int oldExtra = c.TextCharacterExtra();
    // The character spacing comes from the 3-D font's tracing and is restored after the rows.
    c.SetTextCharacterExtra(FFont3D->Tracing());
    const TNuvDrawTextStyles styles = TextStyles();
    const bool selection = FText.SelLength() > 0 && !FSelectionHidden;
    const int selEnd = FText.SelStart() + FText.SelLength();
    const int ruled = FLined ? FLineStyle.Width : 0;
    // Rows outside what is being repainted are left alone (their text may reach a little
    // beyond their rectangle when the rows are tighter than the text).
    const TRect clip = c.ClipBox();
    const int over = RowOverhang();
    const std::optional<TNuvShownStretch> stretch = ShownStretch();
    for (int i = 0; i < rows; ++i) {
        const int index = top + i;
        const int y = FTextRect.Top + i * rh;
        // The overhang widens the test, so a row whose text reaches into the clip box is drawn
        // even if its rectangle does not.
        if (y + rh + over <= clip.Top || y - over >= clip.Bottom) continue;
        const TNuvMemoRow row = FDisplayText->Rows(index);
        const int x = FTextRect.Left - scroll + FDisplayText->GetRowOffset(index);
        // GetRowOffset shifts the row for alignment. The rectangle reaches at least to the text
        // area's right edge and stops above the ruled line.
        TRect r(x, y, std::max(FTextRect.Right, x + row.Width + 1), y + rh - ruled);
        // A long line draws the part that shows alone (see ShownStretch).
        std::string text;
        const TTextLineExtents* shaped = stretch ? FDisplayText->WholeLineExtents(index) : nullptr;
        if (shaped) {
            const TTextLineExtents::TSpan span =
                shaped->SpanFor(stretch->Left - x, stretch->Right - x, stretch->Margin);
            const int from = FText.OffsetOf(row.CharPos) + span.Start;
            text = EncodeUTF8(FText.Scalars().Substr(std::size_t(from), std::size_t(span.Count)));
            // Only the span that shows is drawn, starting at its own X.
            r.Left = x + span.X;
        } else {
            text = FText.Copy(row.CharPos, row.CharCount);
        }
        c.Font().Assign(GetEffectiveFont());
        c.Brush().Style = bsClear;
        DrawText3D(c, text, FFont3D.get(), nullptr, styles, TextFormat, r);
        if (!selection) continue;
        const int rowEnd = row.CharPos + row.CharCount;
        // A row is skipped when the selection ends at or before its first character or starts
        // after its end.
        if (selEnd <= row.CharPos || FText.SelStart() > rowEnd) continue;
        // The selected part of the row; a selected line break shows as the rest of its row.
        const int x1 =
            FText.SelStart() <= row.CharPos ? x : FDisplayText->CharPosToX(index, FText.SelStart()) - 1;
        const bool breakSelected = selEnd > rowEnd;
        // Example: a selected break at the end of a line's last row adds max(1, TextHeight/3), so
        // 5 pixels for text 16. A wrapped row's soft end, or the break after the last line, adds
        // nothing.
        const int x2 = breakSelected ? (row.Line + 1 < FDisplayText->LineCount() &&
                                                (index + 1 >= FDisplayText->RowCount() ||
                                                 FDisplayText->Rows(index + 1).Line != row.Line)
                                            ? x + row.Width + std::max(1, TextHeight() / 3)
                                            : x + row.Width)
                                     : FDisplayText->CharPosToX(index, selEnd) - 1;
        PaintSelectedText(c, TRect(x1, y, x2, y + rh - ruled), text, r);
    }
    c.SetTextCharacterExtra(oldExtra);
    c.RestoreState();
}
