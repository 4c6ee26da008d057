// The edit's text model: characters over scalar values, the caret and selection rules, replacing
// the selection with its undo record, undo and redo, range operations, clipboard, search and the
// change batching.
//
// Every recorded change names exactly what was removed and what was inserted, after the CR/LF
// and overwrite adjustments and after MaxLength had its say, so undo and redo give back the text
// exactly; a change that changed nothing is not recorded.

#include "controls/edits/NuvEdit.h"

#include "platform/windows/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/MessageDlg.h"
#include "platform/text/Text.h"

#include <hb.h>

#include <algorithm>

// ---- characters ------------------------------------------------------------------------------

bool NuvJoinsPrevious(char32_t C) {
    if (C == 0x200C || C == 0x200D) return true;
    if ((C >= 0xFE00 && C <= 0xFE0F) || (C >= 0xE0100 && C <= 0xE01EF) || (C >= 0x1F3FB && C <= 0x1F3FF))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), hb_codepoint_t(C))) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
    }
}

namespace {

// Latin Extended-A pairs: upper case at the even (or odd) member of each range.
bool PairUpperIsEven(char32_t C, bool& inPairs) {
    inPairs = true;
    if ((C >= 0x100 && C <= 0x137) || (C >= 0x14A && C <= 0x177)) return true;
    if ((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E)) return false;
    inPairs = false;
    return false;
}

bool IsLineBreak(char32_t C) {
    return C == U'\r' || C == U'\n';
}

std::vector<int> Segment(std::u32string_view s) {
    std::vector<int> bounds;
    bounds.reserve(s.size() + 1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool joins = i > 0 && !IsLineBreak(s[i]) && !IsLineBreak(s[i - 1]) &&
                           (NuvJoinsPrevious(s[i]) || s[i - 1] == 0x200D);
        if (!joins) bounds.push_back(int(i));
    }
    bounds.push_back(int(s.size()));
    return bounds;
}

// The character starts of the text s would become with scalars [Offset, Offset + Count)
// replaced by With, from Offset to the end of With (inclusive): whether a scalar starts a
// character depends on it and the one before, so starts elsewhere only move.
template <class Text>
std::vector<int> SpliceBounds(const Text& s, int Offset, int Count, std::u32string_view With) {
    const int inserted = int(With.size());
    const int newSize = int(s.size()) - Count + inserted;
    auto at = [&](int i) -> char32_t {
        if (i < Offset) return s[std::size_t(i)];
        if (i < Offset + inserted) return With[std::size_t(i - Offset)];
        return s[std::size_t(i - inserted + Count)];
    };
    std::vector<int> bounds;
    for (int i = Offset; i <= Offset + inserted; ++i) {
        if (i >= newSize) {
            bounds.push_back(newSize);
            break;
        }
        const bool joins = i > 0 && !IsLineBreak(at(i)) && !IsLineBreak(at(i - 1)) &&
                           (NuvJoinsPrevious(at(i)) || at(i - 1) == 0x200D);
        if (!joins) bounds.push_back(i);
    }
    return bounds;
}

int CountChars(std::u32string_view s) {
    return int(Segment(s).size()) - 1;
}

} // namespace

char32_t NuvUpperChar(char32_t C) {
    if (C >= U'a' && C <= U'z') return C - 32;
    if (C >= 0xE0 && C <= 0xFE && C != 0xF7) return C - 32;
    if (C == 0xFF) return 0x178;
    bool pairs = false;
    const bool evenUpper = PairUpperIsEven(C, pairs);
    if (pairs) return ((C & 1) == 0) == evenUpper ? C : C - 1;
    if (C >= 0x3B1 && C <= 0x3C9 && C != 0x3C2) return C - 32;
    if (C >= 0x430 && C <= 0x44F) return C - 32;
    if (C >= 0x450 && C <= 0x45F) return C - 80;
    return C;
}

char32_t NuvLowerChar(char32_t C) {
    if (C >= U'A' && C <= U'Z') return C + 32;
    if (C >= 0xC0 && C <= 0xDE && C != 0xD7) return C + 32;
    if (C == 0x178) return 0xFF;
    bool pairs = false;
    const bool evenUpper = PairUpperIsEven(C, pairs);
    if (pairs) return ((C & 1) == 0) == evenUpper ? C + 1 : C;
    if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2) return C + 32;
    if (C >= 0x410 && C <= 0x42F) return C + 32;
    if (C >= 0x400 && C <= 0x40F) return C + 80;
    return C;
}

// ---- positions -------------------------------------------------------------------------------

int TNuvBaseEdit::OffsetOf(int Pos) const {
    return FBounds[std::size_t(std::clamp(Pos, 1, GetLength() + 1) - 1)];
}

// The first position whose character starts at or after the offset.
int TNuvBaseEdit::PosOfOffset(int Offset) const {
    auto it = std::lower_bound(FBounds.begin(), FBounds.end(), Offset);
    if (it == FBounds.end()) return GetLength() + 1;
    return int(it - FBounds.begin()) + 1;
}

// The characters the text would have with scalars [Offset, Offset + Count) replaced by With,
// from the starts that change alone.
int TNuvBaseEdit::CountAfterReplace(int Offset, int Count, std::u32string_view With) const {
    const auto lo = std::lower_bound(FBounds.begin(), FBounds.end(), Offset) - FBounds.begin();
    const auto hi = std::upper_bound(FBounds.begin(), FBounds.end(), Offset + Count) - FBounds.begin();
    return int(lo) + int(SpliceBounds(FChars, Offset, Count, With).size()) +
           int(FBounds.size() - std::size_t(hi)) - 1;
}

std::u32string TNuvBaseEdit::FitToMaxLength(std::u32string V) const {
    if (FMaxLength <= 0 || V.empty()) return V;
    const int from = OffsetOf(FSelStart), count = OffsetOf(FSelStart + FSelLength) - from;
    // The count grows with the prefix: find the longest that fits by halving.
    const std::vector<int> starts = Segment(V);
    auto fits = [&](int end) {
        return CountAfterReplace(from, count, std::u32string_view(V).substr(0, std::size_t(end))) <= FMaxLength;
    };
    std::size_t lo = 0, hi = starts.size() - 1; // starts[lo] fits (0 always does)
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(starts[mid]))
            lo = mid;
        else
            hi = mid - 1;
    }
    V.resize(std::size_t(starts[lo]));
    return V;
}

std::u32string TNuvBaseEdit::Chars(int Start, int Count) const {
    if (Count <= 0) return {};
    const int a = OffsetOf(Start), b = OffsetOf(Start + Count);
    return FChars.Substr(std::size_t(a), std::size_t(b - a));
}

std::string TNuvBaseEdit::Copy(int Start, int Count) const {
    if (Start < 1) {
        Count += Start - 1;
        Start = 1;
    }
    return EncodeUTF8(Chars(Start, std::min(Count, GetLength() + 1 - Start)));
}

std::string TNuvBaseEdit::CharAt(int Pos) const {
    if (Pos < 1 || Pos > GetLength()) return {};
    return EncodeUTF8(Chars(Pos, 1));
}

bool TNuvBaseEdit::IsPairCR(int Pos) const {
    return Pos >= 1 && Pos < GetLength() && FChars[std::size_t(OffsetOf(Pos))] == U'\r' &&
           FChars[std::size_t(OffsetOf(Pos + 1))] == U'\n';
}

bool TNuvBaseEdit::IsPairLF(int Pos) const {
    return IsPairCR(Pos - 1);
}

bool TNuvBaseEdit::IsDelimiter(int Pos) const {
    if (Pos < 1 || Pos > GetLength()) return false;
    const int a = OffsetOf(Pos);
    if (OffsetOf(Pos + 1) - a != 1) return false;
    const char32_t c = FChars[std::size_t(a)];
    return c < 256 && FDelimiters.test(std::size_t(c));
}

void TNuvBaseEdit::RawReplace(int Offset, int Count, std::u32string_view With) {
    Count = std::min(Count, int(FChars.size()) - Offset);
    const int length = GetLength();
    const std::vector<int> middle = SpliceBounds(FChars, Offset, Count, With);
    const auto lo = std::lower_bound(FBounds.begin(), FBounds.end(), Offset) - FBounds.begin();
    const auto hi = std::upper_bound(FBounds.begin(), FBounds.end(), Offset + Count) - FBounds.begin();
    // The starts after the change follow the new end (they are kept relative to it).
    FBounds.Replace(std::size_t(lo), std::size_t(hi - lo), middle);
    FChars.Replace(std::size_t(Offset), std::size_t(Count), With);
    FBounds.SetEnd(int(FChars.size()));
    SpellTextReplaced(Offset, int(With.size()), GetLength() - length);
    TextReplaced(Offset, Count, int(With.size()));
}

std::string TNuvBaseEdit::Text() const {
    return EncodeUTF8(FChars.Head()) + EncodeUTF8(FChars.Tail());
}

std::string TNuvBaseEdit::DelimiterText() const {
    std::string s;
    for (int c = 0; c < 256; ++c)
        if (FDelimiters.test(std::size_t(c))) s += char(c);
    return s;
}

void TNuvBaseEdit::SetDelimiterText(const std::string& Value) {
    const auto before = FDelimiters;
    FDelimiters.reset();
    for (char c : Value)
        FDelimiters.set(std::size_t(static_cast<unsigned char>(c)));
    // A wrapped memo breaks its rows at the delimiters.
    if (FDelimiters != before) Change({euTextLayout});
}

// ---- change batching -------------------------------------------------------------------------

namespace {
TNuvEditChanges Implications(TNuvEditChanges c) {
    for (;;) {
        TNuvEditChanges n = c;
        if (c.Contains(euScrbarShowing)) n.Include(euScrbarParams);
        if (c.Contains(euCursorChanged)) n.Include(euCursorAppearance);
        if (c.Contains(euTextAppearance)) n.Include(euScrbarParams);
        if (c.Contains(euTextLayout)) {
            n.Include(euScrbarShowing);
            n.Include(euCursorAppearance);
            n.Include(euTextAppearance);
        }
        if (c.Contains(euTextChanged)) n.Include(euTextLayout);
        if (c.Contains(euSpellSettings)) n.Include(euTextAppearance);
        if (n == c) return c;
        c = n;
    }
}
} // namespace

void TNuvBaseEdit::BeginUpdate() {
    ++FUpdateCount;
}

void TNuvBaseEdit::EndUpdate() {
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Flush();
}

void TNuvBaseEdit::Change(TNuvEditChanges Changes, int Position) {
    Changes = Implications(Changes);
    if (Changes.Contains(euTextChanged) &&
        (!FUpdState.Changes.Contains(euTextChanged) || Position < FUpdState.TextChangedAt))
        FUpdState.TextChangedAt = Position;
    for (std::size_t i = 0; i < NuvEnumCount<TNuvEditChange>; ++i)
        if (Changes.Contains(TNuvEditChange(i))) FUpdState.Changes.Include(TNuvEditChange(i));
    if (Changes.Contains(euTextLayout)) FRowHeight = -1;
    // Text changes keep the spelling ranges up to date as they happen.
    if (Changes.Contains(euSpellSettings)) FSpellValid = false;
    LayoutChanged(Changes);
    if (FUpdateCount == 0) Flush();
}

int TNuvBaseEdit::TextRowHeight() {
    if (FRowHeight < 0) {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(GetEffectiveFont());
        FRowHeight = scratch.Canvas().TextHeight("Gg");
        const TNuvThreeDStyle s = FFont3D->Style();
        if (s == tdSunkenShadow || s == tdRaisedShadow || s == tdShadow) FRowHeight += FFont3D->ShadowDepth();
    }
    return FRowHeight;
}

void TNuvBaseEdit::Flush() {
    if (IsLoading() || IsDestroying() || FUpdState.Changes.Empty()) return;
    const TNuvEditChanges c = FUpdState.Changes;
    const int at = FUpdState.TextChangedAt;
    FUpdState = {};
    // Any handler may free the edit (a field that closes its form once filled in), also one a
    // descendant raises while applying the changes.
    TComponentRef<TNuvBaseEdit> self(this);
    if (HandleAllocated()) ApplyChanges(c);
    if (!self) return;
    if (c.Contains(euTextChanged)) {
        if (OnTextChangedAt) OnTextChangedAt(this, at);
        if (self && OnChange) OnChange(this);
        if (self && FValidator) {
            const int level = FValidator->Validate(Text());
            if (level != 0) RespondToError(level);
        }
    }
    if (self && c.Contains(euModified) && OnModified) OnModified(this);
    if (self && c.Contains(euCursorChanged) && OnCursorPosChanged) OnCursorPosChanged(this);
}

void TNuvBaseEdit::ApplyChanges(TNuvEditChanges Changes) {
    if (Changes.Contains(euTextAppearance)) RepaintText();
    if (Changes.Contains(euCursorAppearance)) PlaceCaret();
}

void TNuvBaseEdit::RespondToError(int ErrorLevel) {
    if (OnValidationError) OnValidationError(this, ErrorLevel);
}

// ---- property writes -------------------------------------------------------------------------

void TNuvBaseEdit::SetText(const std::string& Value) {
    std::u32string chars = DecodeUTF8(Value);
    if (FChars.Equals(chars)) return;
    FBounds.Assign(Segment(chars));
    FChars.Assign(chars);
    FSpellValid = false;
    if (FMaxLength > 0 && GetLength() > FMaxLength) {
        FChars.Truncate(std::size_t(OffsetOf(FMaxLength + 1)));
        FBounds.Truncate(std::size_t(FMaxLength + 1));
    }
    FBounds.SetEnd(int(FChars.size()));
    // The old records name text that is gone: undoing them would corrupt the new one.
    ClearUndo();
    BeginUpdate();
    FCurrentChar = FPrevCharPos = 1;
    FSelStart = 1;
    FSelLength = 0;
    Change({euTextChanged, euCursorChanged}, 1);
    EndUpdate();
}

void TNuvBaseEdit::SetCaretPos(int Value) {
    FPrevCharPos = FCurrentChar;
    FCurrentChar = std::clamp(Value, 1, GetLength() + 1);
    // A click or a drag can aim between CR and LF; the caret stands before the pair.
    if (IsPairLF(FCurrentChar)) --FCurrentChar;
}

void TNuvBaseEdit::SetCurrentChar(int Value) {
    BeginUpdate();
    SetCaretPos(Value);
    SetSelection();
    Change({euCursorChanged});
    EndUpdate();
}

void TNuvBaseEdit::SetSelStart(int Value) {
    Value = std::clamp(Value, 1, GetLength() + 1);
    if (FSelStart == Value) return;
    FSelStart = Value;
    FSelLength = std::min(FSelLength, GetLength() + 1 - FSelStart);
    Change({euTextAppearance});
}

void TNuvBaseEdit::SetSelLength(int Value) {
    Value = std::clamp(Value, 0, GetLength() + 1 - FSelStart);
    if (FSelLength == Value) return;
    FSelLength = Value;
    if (Value == 0) FSelStart = FCurrentChar;
    Change({euTextAppearance});
}

std::string TNuvBaseEdit::SelText() const {
    return EncodeUTF8(Chars(FSelStart, FSelLength));
}

void TNuvBaseEdit::SetModified(bool Value) {
    ChangeTo(FModified, Value, {euModified});
}

void TNuvBaseEdit::SetReadOnly(bool Value) {
    if (ChangeTo(FReadOnly, Value, {euTextAppearance})) Invalidate();
}

void TNuvBaseEdit::SetHideSelection(bool Value) {
    ChangeTo(FHideSelection, Value, {euTextAppearance});
}

void TNuvBaseEdit::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    if (Value == ecUpperCase || Value == ecLowerCase) {
        std::u32string s = FChars.Str();
        for (char32_t& c : s)
            c = Value == ecUpperCase ? NuvUpperChar(c) : NuvLowerChar(c);
        if (!FChars.Equals(s)) {
            const int caret = FCurrentChar, ss = FSelStart, sl = FSelLength;
            SetText(EncodeUTF8(s));
            FCurrentChar = caret;
            FSelStart = ss;
            FSelLength = sl;
        }
    }
}

void TNuvBaseEdit::SetAlignment(TAlignment Value) {
    ChangeTo(FAlignment, Value, {euTextLayout});
}

void TNuvBaseEdit::SetOptions(TNuvEditOptions Value) {
    // eoNarrowHeight moves the text rectangle.
    if (ChangeTo(FOptions, Value, {euTextLayout})) Invalidate();
}

void TNuvBaseEdit::SetHighlightBack(TColor Value) {
    ChangeTo(FHighBackColor, Value, {euTextAppearance});
}

void TNuvBaseEdit::SetHighlightText(TColor Value) {
    ChangeTo(FHighTextColor, Value, {euTextAppearance});
}

// ---- the selection rule ----------------------------------------------------------------------

void TNuvBaseEdit::SetSelection() {
    if (FInsert || FDragging) return;
    TNuvEditModes modes = NuvApplication().EditMode();
    if (!FUserSelect && modes.Contains(emShift)) {
        modes.Exclude(emShift);
        NuvApplication().SetEditMode(modes);
    }
    const int S = FSelStart, L = FSelLength, C = FCurrentChar, P = FPrevCharPos;
    if (!modes.Contains(emShift) && !FSelMode) {
        FSelLength = 0;
        FSelStart = C;
    } else if (L != 0) {
        if (C <= S) {
            FSelLength = P == S ? S + L - C : S - C;
            FSelStart = C;
        } else if (C >= S + L) {
            if (S >= P) FSelStart = S + L;
            FSelLength = C - FSelStart;
        } else if (P < C) {
            FSelLength = S + L - C;
            FSelStart = C;
        } else {
            FSelLength = C - S;
        }
    } else {
        FSelLength = std::abs(P - C);
        if (C < P) FSelStart = C;
    }
    if (FSelLength < 0) {
        FSelStart += FSelLength;
        FSelLength = -FSelLength;
    }
    if ((FSelStart != S || FSelLength != L) && (L != 0 || FSelLength != 0)) Change({euTextAppearance});
}

// ---- replacing the selection -----------------------------------------------------------------

void TNuvBaseEdit::PushRecord(TNuvUndoRecord* Record) {
    if (FUndoing) {
        FRedoBuffer.Put(Record);
        FCanRedo = true;
        return;
    }
    FUndoBuffer.Put(Record);
    FCanUndo = true;
    if (!FRedoing) {
        FRedoBuffer.Clear();
        FCanRedo = false;
    }
}

void TNuvBaseEdit::SetSelText(const std::string& Value) {
    ReplaceRange(FSelStart, FSelLength, DecodeUTF8(Value));
}

void TNuvBaseEdit::ReplaceRange(int Start, int Count, std::u32string V) {
    if (FReadOnly) return;
    const int n = GetLength();
    int S = std::clamp(Start, 1, n + 1);
    int L = std::clamp(Count, 0, n + 1 - S);
    const int S0 = S;
    if (L > 0) {
        // A CR/LF pair is never split.
        if (IsPairCR(S + L - 1)) ++L;
        if (IsPairLF(S)) {
            --S;
            ++L;
        }
    } else {
        if (IsPairLF(S)) --S;
        const bool overwrite =
            !NuvApplication().EditMode().Contains(emInsert) || FForceOverwriteMode;
        // Overwriting takes the character at the caret, never a line break: typing at the end
        // of a line must not join it to the next.
        if (overwrite && !FIsPasting && !V.empty() && S <= n && !IsLineBreak(FChars[std::size_t(OffsetOf(S))]))
            L = 1;
    }
    const int from = OffsetOf(S), to = OffsetOf(S + L);
    std::u32string removed = FChars.Substr(std::size_t(from), std::size_t(to - from));
    BeforeDelete(removed);
    BeforeInsert(V);
    if (FMaxLength > 0 && !V.empty() && CountAfterReplace(from, int(removed.size()), V) > FMaxLength)
        V.clear();
    if (removed.empty() && V.empty()) {
        // Nothing changes; the selection collapses as after any replacement.
        BeginUpdate();
        SetCaretPos(S);
        if (!FSearching) FSelLength = 0;
        FSelStart = FCurrentChar;
        Change({euCursorChanged, euTextAppearance});
        EndUpdate();
        return;
    }
    auto* record = new TNuvUndoRecord{V, removed, from, int(removed.size()), int(V.size()),
                                      OffsetOf(FCurrentChar)};
    PushRecord(record);

    BeginUpdate();
    RawReplace(from, int(removed.size()), V);
    const int target = V.empty() ? PosOfOffset(from) : PosOfOffset(from + int(V.size()));
    FModified = true;
    Change({euModified});
    Change({euTextChanged}, std::min(S0, S));
    SetCaretPos(target);
    Change({euCursorChanged});
    if (!FSearching) FSelLength = 0;
    FSelStart = FCurrentChar;
    TextChanged();
    EndUpdate();
}

// ---- undo and redo ---------------------------------------------------------------------------

// Puts the record's old text back in place of its new text and records the inverse.
void TNuvBaseEdit::ApplyRecord(TNuvUndoRecord& R, TNuvDynLIFOBuffer& Inverse) {
    auto* inverse = new TNuvUndoRecord{R.oldText, R.newText, R.selstart, R.newlength, R.sellength,
                                       OffsetOf(FCurrentChar)};
    Inverse.Put(inverse);
    BeginUpdate();
    RawReplace(R.selstart, R.newlength, R.oldText);
    FModified = true;
    Change({euModified});
    const int start = PosOfOffset(R.selstart);
    Change({euTextChanged}, start);
    SetCaretPos(PosOfOffset(R.current));
    FSelStart = start;
    FSelLength = PosOfOffset(R.selstart + R.sellength) - start;
    Change({euCursorChanged, euTextAppearance});
    TextChanged();
    EndUpdate();
}

void TNuvBaseEdit::Undo() {
    if (!FCanUndo || FUndoBuffer.IsEmpty() || FReadOnly) return;
    std::unique_ptr<TNuvUndoRecord> r(static_cast<TNuvUndoRecord*>(FUndoBuffer.Get()));
    FUndoing = true;
    ApplyRecord(*r, FRedoBuffer);
    FUndoing = false;
    FCanRedo = true;
    if (FUndoBuffer.IsEmpty()) FCanUndo = false;
}

void TNuvBaseEdit::Redo() {
    if (!FCanRedo || FRedoBuffer.IsEmpty() || FReadOnly) return;
    std::unique_ptr<TNuvUndoRecord> r(static_cast<TNuvUndoRecord*>(FRedoBuffer.Get()));
    FRedoing = true;
    ApplyRecord(*r, FUndoBuffer);
    FRedoing = false;
    FCanUndo = true;
    if (FRedoBuffer.IsEmpty()) FCanRedo = false;
}

void TNuvBaseEdit::ClearUndo() {
    FUndoBuffer.Clear();
    FRedoBuffer.Clear();
    FCanRedo = false;
}

// ---- words and moves -------------------------------------------------------------------------

void TNuvBaseEdit::GotoParaStart() {
    int p = FCurrentChar;
    while (p > 1 && FChars[std::size_t(OffsetOf(p - 1))] != U'\n')
        --p;
    SetCurrentChar(p);
}

void TNuvBaseEdit::GotoParaEnd() {
    int p = FCurrentChar;
    while (p <= GetLength() && FChars[std::size_t(OffsetOf(p))] != U'\r' && FChars[std::size_t(OffsetOf(p))] != U'\n')
        ++p;
    SetCurrentChar(p);
}

void TNuvBaseEdit::GotoNextWord() {
    int p = FCurrentChar;
    const int n = GetLength();
    if (p <= n && IsDelimiter(p)) ++p;
    while (p <= n && !IsDelimiter(p))
        ++p;
    SetCurrentChar(p);
}

void TNuvBaseEdit::GotoPrevWord() {
    int p = std::min(FCurrentChar, GetLength());
    if (p < 1) return;
    if (IsDelimiter(p)) --p;
    while (p > 1 && !IsDelimiter(p - 1))
        --p;
    SetCurrentChar(std::max(p, 1));
}

// The word (a run of non-delimiters) at a position: [Start, End).
void TNuvBaseEdit::WordAt(int Pos, int& Start, int& End) const {
    const int n = GetLength();
    Pos = std::clamp(Pos, 1, n + 1);
    if ((Pos > n || IsDelimiter(Pos)) && Pos > 1 && !IsDelimiter(Pos - 1)) --Pos;
    Start = End = Pos;
    if (Pos > n || IsDelimiter(Pos)) return;
    while (Start > 1 && !IsDelimiter(Start - 1))
        --Start;
    while (End <= n && !IsDelimiter(End))
        ++End;
}

void TNuvBaseEdit::SelectCurrentWord() {
    int a = 0, b = 0;
    WordAt(FCurrentChar, a, b);
    BeginUpdate();
    SetCaretPos(b);
    FSelStart = a;
    FSelLength = b - a;
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
}

void TNuvBaseEdit::SelectLeftWord() {
    int p = FCurrentChar;
    while (p > 1 && IsDelimiter(p - 1))
        --p;
    int a = 0, b = 0;
    WordAt(p > 1 ? p - 1 : p, a, b);
    BeginUpdate();
    SetCaretPos(a);
    FSelStart = a;
    FSelLength = b - a;
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
}

void TNuvBaseEdit::SelectRightWord() {
    int p = FCurrentChar;
    while (p <= GetLength() && IsDelimiter(p))
        ++p;
    int a = 0, b = 0;
    WordAt(p, a, b);
    BeginUpdate();
    SetCaretPos(b);
    FSelStart = a;
    FSelLength = b - a;
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
}

void TNuvBaseEdit::SelectAll() {
    BeginUpdate();
    FSelStart = 1;
    FSelLength = GetLength();
    Change({euTextAppearance});
    EndUpdate();
}

int TNuvBaseEdit::CountWords() const {
    int words = 0;
    bool inWord = false;
    for (int p = 1; p <= GetLength(); ++p) {
        const bool d = IsDelimiter(p) || FChars[std::size_t(OffsetOf(p))] == U'\r' ||
                       FChars[std::size_t(OffsetOf(p))] == U'\n';
        if (!d && !inWord) ++words;
        inWord = !d;
    }
    return words;
}

std::string TNuvBaseEdit::GetCurrentWord() const {
    int a = 0, b = 0;
    WordAt(FCurrentChar, a, b);
    return Copy(a, b - a);
}

// ---- range operations ------------------------------------------------------------------------

void TNuvBaseEdit::ClearSelection() {
    if (FSelLength > 0) SetSelText({});
}

void TNuvBaseEdit::Clear() {
    SelectAll();
    ClearSelection();
}

void TNuvBaseEdit::Replace(int Start, int Count, const std::string& S) {
    const bool pasting = FIsPasting;
    FIsPasting = true;
    // The change handlers run at the end of the range's batch and may free the edit.
    TComponentRef<TNuvBaseEdit> self(this);
    ReplaceRange(Start, Count, DecodeUTF8(S));
    if (self) FIsPasting = pasting;
}

void TNuvBaseEdit::Upper(int Start, int Count) {
    std::u32string s = Chars(Start, Count);
    for (char32_t& c : s)
        c = NuvUpperChar(c);
    Replace(Start, Count, EncodeUTF8(s));
}

void TNuvBaseEdit::Lower(int Start, int Count) {
    std::u32string s = Chars(Start, Count);
    for (char32_t& c : s)
        c = NuvLowerChar(c);
    Replace(Start, Count, EncodeUTF8(s));
}

std::string TNuvBaseEdit::Cut(int Start, int Count) {
    std::string s = Copy(Start, Count);
    Replace(Start, Count, {});
    return s;
}

void TNuvBaseEdit::Add(const std::string& S) {
    Replace(GetLength() + 1, 0, S);
}

void TNuvBaseEdit::Insert(int At, const std::string& S) {
    Replace(At, 0, S);
}

void TNuvBaseEdit::SetSelTextBuf(const char* Buffer) {
    SetSelText(Buffer ? std::string(Buffer) : std::string());
}

int TNuvBaseEdit::GetSelTextBuf(char* Buffer, int BufSize) const {
    if (!Buffer || BufSize <= 0) return 0;
    std::string s;
    for (int p = FSelStart; p < FSelStart + FSelLength; ++p) {
        const std::string c = CharAt(p);
        if (int(s.size() + c.size()) > BufSize - 1) break;
        s += c;
    }
    std::copy(s.begin(), s.end(), Buffer);
    Buffer[s.size()] = 0;
    return int(s.size());
}

// ---- clipboard -------------------------------------------------------------------------------

void TNuvBaseEdit::CopyToClipboard() {
    if (!FOptions.Contains(eoAllowCopy)) return;
    Clipboard().SetAsText(SelText());
}

void TNuvBaseEdit::CutToClipboard() {
    if (!FOptions.Contains(eoAllowCut)) return;
    Clipboard().SetAsText(SelText());
    ClearSelection();
}

void TNuvBaseEdit::PasteFromClipboard() {
    if (!FOptions.Contains(eoAllowPaste) || FReadOnly) return;
    const std::string text = Clipboard().AsText();
    FIsPasting = true;
    SetSelText(text);
    FIsPasting = false;
}

// ---- search ----------------------------------------------------------------------------------

bool TNuvBaseEdit::SearchOnce(const std::u32string& S, TNuvSearchStart From, bool CaseSensitive, bool WholeWords,
                              TNuvSearchDirection Direction) {
    const int n = GetLength();
    const int m = CountChars(S);
    if (n == 0 || m == 0 || m > n) return false;
    auto fold = [&](std::u32string s) {
        if (!CaseSensitive)
            for (char32_t& c : s)
                c = NuvUpperChar(c);
        return s;
    };
    const std::u32string needle = fold(S);
    auto matches = [&](int p) {
        if (fold(Chars(p, m)) != needle) return false;
        if (!WholeWords) return true;
        return (p == 1 || IsDelimiter(p - 1)) && (p + m > n || IsDelimiter(p + m));
    };
    int hit = 0;
    if (Direction == sdDown) {
        int start = From == stTop ? 1 : From == stBottom ? n : std::min(FCurrentChar, n);
        for (int p = start; p + m - 1 <= n && !hit; ++p)
            if (matches(p)) hit = p;
    } else {
        // Up from the cursor: a hit ends before the selection (or the caret).
        int last = From == stBottom ? n - m + 1
                   : From == stTop ? 0
                                   : (FSelLength > 0 ? FSelStart : std::min(FCurrentChar, n + 1)) - m;
        for (int p = std::min(last, n - m + 1); p >= 1 && !hit; --p)
            if (matches(p)) hit = p;
    }
    if (!hit) return false;
    BeginUpdate();
    SetCaretPos(hit + m);
    FSelStart = hit;
    FSelLength = m;
    FFoundAtPos = hit;
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
    return true;
}

bool TNuvBaseEdit::Search(const std::string& S, TNuvSearchStart From, bool CaseSensitive, bool WholeWords,
                          TNuvSearchDirection Direction) {
    if (FChars.empty()) return false;
    const std::u32string s = DecodeUTF8(S);
    FSearching = true;
    bool found = SearchOnce(s, From, CaseSensitive, WholeWords, Direction);
    if (!found && FAskForLoop) {
        const bool atBottom = Direction == sdDown;
        bool again = false;
        if (OnAskForLoopQuery)
            again = OnAskForLoopQuery(atBottom);
        else
            again = Application().MessageBox(atBottom ? "At bottom ... restart from top?"
                                                      : "At top ... restart from bottom?",
                                             "Search", MB_YESNO) == IDYES;
        if (again) found = SearchOnce(s, atBottom ? stTop : stBottom, CaseSensitive, WholeWords, Direction);
    }
    FSearching = false;
    return found;
}

bool TNuvBaseEdit::SearchAndReplace(const std::string& S, const std::string& R, TNuvSearchStart From,
                                    bool CaseSensitive, bool WholeWords, TNuvSearchDirection Direction, bool Ask,
                                    bool All) {
    bool any = false;
    const bool askForLoop = FAskForLoop;
    TNuvSearchStart from = From;
    while (Search(S, from, CaseSensitive, WholeWords, Direction)) {
        any = true;
        // One lap only: the replacement text could match again forever.
        FAskForLoop = false;
        const int at = FFoundAtPos;
        bool replace = true;
        if (Ask) {
            replace = OnAskReplace ? OnAskReplace(at)
                                   : Application().MessageBox("Replace this occurrence?", "Search", MB_YESNO) == IDYES;
        }
        if (replace) {
            Replace(at, FSelLength, R);
            if (Direction == sdUp) SetCurrentChar(at);
        }
        from = stCursor;
        if (!All) break;
    }
    FAskForLoop = askForLoop;
    return any;
}
