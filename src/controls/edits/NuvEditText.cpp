// The edit over its text model (NuvEditTextModel.h): announcing the model's changes, replacing
// the selection with its undo record, undo and redo, range operations, clipboard, search and the
// change batching.
//
// Every recorded change is the model's account of what was removed and what was inserted, so
// undo and redo give back the text exactly; a change that changed nothing is not recorded.

#include "controls/edits/NuvEdit.h"

#include "platform/windows/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/MessageDlg.h"
#include "platform/text/Text.h"

#include <algorithm>

// The delimiter set is replaced as a whole, and layout is announced only when the model reports
// that the set actually differs. Implications then widens euTextLayout into scroll bar, caret and
// repaint work.
void TNuvBaseEdit::SetDelimiterText(const std::string& Value) {
    // A wrapped memo breaks its rows at the delimiters.
    if (FText.SetDelimiterText(Value)) Change({euTextLayout});
}

// ---- change batching -------------------------------------------------------------------------

namespace {
// Computes the closure of the implication rules by repeating them until a pass adds nothing, so
// the order of the tests does not matter. Example: {euTextChanged} becomes +euTextLayout on the
// first pass, +euScrbarShowing, euCursorAppearance and euTextAppearance on the second, and
// +euScrbarParams on the third. The fourth pass equals its input and is returned.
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

// Batches nest. Only the EndUpdate that brings the count back to zero flushes.
void TNuvBaseEdit::BeginUpdate() {
    ++FUpdateCount;
}

void TNuvBaseEdit::EndUpdate() {
    // An unbalanced EndUpdate is ignored rather than letting the count go negative, which would
    // stop every later Flush.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Flush();
}

// Merges the widened flags into the pending batch and keeps the smallest text-change position of
// the batch. Example: changes at 7 and then at 3 in one batch reach OnTextChangedAt as 3.
// LayoutChanged runs on every call, even inside a batch, while the handlers wait for Flush.
void TNuvBaseEdit::Change(TNuvEditChanges Changes, int Position) {
    Changes = Implications(Changes);
    if (Changes.Contains(euTextChanged) &&
        (!FUpdState.Changes.Contains(euTextChanged) || Position < FUpdState.TextChangedAt))
        FUpdState.TextChangedAt = Position;
    for (std::size_t i = 0; i < NuvEnumCount<TNuvEditChange>; ++i)
        if (Changes.Contains(TNuvEditChange(i))) FUpdState.Changes.Include(TNuvEditChange(i));
    // Setting -1 makes TextRowHeight measure again with the current font.
    if (Changes.Contains(euTextLayout)) FRowHeight = -1;
    // Text changes keep the spelling ranges up to date as they happen.
    if (Changes.Contains(euSpellSettings)) FSpellValid = false;
    LayoutChanged(Changes);
    if (FUpdateCount == 0) Flush();
}

// The height is measured lazily on a 1x1 scratch bitmap with the effective font, using "Gg" to
// take in both the ascent and the descent. The three shadow styles add their depth. The cached
// value lasts until a layout change resets it.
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

// While loading or destroying, it returns before clearing, so the pending flags stay for a later
// flush. Otherwise the batch is copied and cleared before any handler runs, so changes a handler
// makes start a new batch and flush on their own.
void TNuvBaseEdit::Flush() {
    if (IsLoading() || IsDestroying() || FUpdState.Changes.Empty()) return;
    const TNuvEditChanges c = FUpdState.Changes;
    const int at = FUpdState.TextChangedAt;
    FUpdState = {};
    // Any handler may free the edit (a field that closes its form once filled in), also one a
    // descendant raises while applying the changes.
    TComponentRef<TNuvBaseEdit> self(this);
    // Painting and caret work need a window handle; the events below are raised either way.
    if (HandleAllocated()) ApplyChanges(c);
    if (!self) return;
    // Handlers run in this order: OnTextChangedAt, OnChange, the validator, OnModified, then
    // OnCursorPosChanged. Each one after the first checks that the edit still exists.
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

// Called only with a non-zero level from the validator.
void TNuvBaseEdit::RespondToError(int ErrorLevel) {
    if (OnValidationError) OnValidationError(this, ErrorLevel);
}

// ---- property writes -------------------------------------------------------------------------

void TNuvBaseEdit::SetText(const std::string& Value) {
    // Assign reports false for an identical text, so setting the same text keeps the undo history
    // and raises no events.
    if (FText.Assign(DecodeUTF8(Value))) TextReset();
}

// The whole text was put in place (the caret and selection where the model left them).
void TNuvBaseEdit::TextReset() {
    FSpellValid = false;
    // The old records name text that is gone: undoing them would corrupt the new one.
    ClearUndo();
    BeginUpdate();
    // The whole text changed, so the change position reported is the first character.
    Change({euTextChanged, euCursorChanged}, 1);
    EndUpdate();
}

// The batch makes the caret move and the selection update flush once. SetSelection relies on the
// previous caret position that SetCaretPos just stored.
void TNuvBaseEdit::SetCurrentChar(int Value) {
    BeginUpdate();
    FText.SetCaretPos(Value);
    SetSelection();
    Change({euCursorChanged});
    EndUpdate();
}

void TNuvBaseEdit::SetSelStart(int Value) {
    // The model clamps the value and reports whether anything moved; repainting happens only then.
    if (FText.SetSelStart(Value)) Change({euTextAppearance});
}

void TNuvBaseEdit::SetSelLength(int Value) {
    if (FText.SetSelLength(Value)) Change({euTextAppearance});
}

void TNuvBaseEdit::SetModified(bool Value) {
    ChangeTo(FModified, Value, {euModified});
}

void TNuvBaseEdit::SetReadOnly(bool Value) {
    // Invalidate runs only when ChangeTo reports that the value changed.
    if (ChangeTo(FReadOnly, Value, {euTextAppearance})) Invalidate();
}

void TNuvBaseEdit::SetHideSelection(bool Value) {
    ChangeTo(FHideSelection, Value, {euTextAppearance});
}

void TNuvBaseEdit::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    // ecNormal leaves the text as it is. A conversion rewrites the whole text through TextReset,
    // so it clears the undo history and cannot be undone.
    if ((Value == ecUpperCase || Value == ecLowerCase) && FText.ChangeCase(Value == ecUpperCase)) TextReset();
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
    // No effect while inserting or dragging. Otherwise a Shift state that did not come from the
    // user is cleared from the application's edit mode, and the selection is extended from its
    // anchor only under Shift or FSelMode.
    if (FInsert || FDragging) return;
    TNuvEditModes modes = NuvApplication().EditMode();
    if (!FUserSelect && modes.Contains(emShift)) {
        modes.Exclude(emShift);
        NuvApplication().SetEditMode(modes);
    }
    if (FText.FollowCaret(modes.Contains(emShift) || FSelMode)) Change({euTextAppearance});
}

// ---- replacing the selection -----------------------------------------------------------------

void TNuvBaseEdit::PushRecord(TNuvUndoRecord* Record) {
    // Records made while undoing go to the redo stack. A fresh edit empties the redo stack, but
    // one made while redoing keeps it so that later redos remain.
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
    ReplaceRange(FText.SelStart(), FText.SelLength(), DecodeUTF8(Value));
}

// Overwrite applies when insert mode is off or forced, and never while pasting. A replacement that
// changes nothing leaves no undo record and does not set Modified, but the selection still
// collapses.
void TNuvBaseEdit::ReplaceRange(int Start, int Count, std::u32string V) {
    if (FReadOnly) return;
    const bool overwrite = !NuvApplication().EditMode().Contains(emInsert) || FForceOverwriteMode;
    BeginUpdate();
    const TNuvTextChange c = FText.Replace(Start, Count, std::move(V), overwrite && !FIsPasting);
    if (!c.Changed()) {
        // Nothing changes; the selection collapses as after any replacement.
        FText.CollapseAfter(c, FSearching);
        Change({euCursorChanged, euTextAppearance});
        EndUpdate();
        return;
    }
    // The record holds the model's exact removed and inserted scalars, the offset, both lengths
    // and the caret offset from before the change, so ApplyRecord can restore either side.
    PushRecord(new TNuvUndoRecord{c.Inserted, c.Removed, c.Offset, int(c.Removed.size()),
                                  int(c.Inserted.size()), c.CaretOffset});
    FModified = true;
    Change({euModified});
    Change({euTextChanged}, c.At);
    // While searching, the selection keeps its length instead of collapsing.
    FText.CollapseAfter(c, FSearching);
    Change({euCursorChanged});
    TextChanged();
    EndUpdate();
}

// ---- undo and redo ---------------------------------------------------------------------------

// Puts the record's old text back in place of its new text and records the inverse.
void TNuvBaseEdit::ApplyRecord(TNuvUndoRecord& R, TNuvDynLIFOBuffer& Inverse) {
    // Replaces newlength scalars at selstart with oldText, then selects sellength scalars from
    // there. The inverse swaps the texts and the two lengths and stores the current caret.
    // Example: old "", new "ab", selstart 4, newlength 2, sellength 0 deletes two scalars at
    // offset 4 and leaves an empty selection. Its inverse (old "ab", new "", newlength 0,
    // sellength 2) inserts "ab" again and selects it.
    auto* inverse = new TNuvUndoRecord{R.oldText,   R.newText,   R.selstart,
                                       R.newlength, R.sellength, FText.OffsetOf(FText.CurrentChar())};
    Inverse.Put(inverse);
    BeginUpdate();
    FText.ReplaceScalars(R.selstart, R.newlength, R.oldText);
    FModified = true;
    Change({euModified});
    const int start = FText.PosOfOffset(R.selstart);
    Change({euTextChanged}, start);
    FText.SetCaretPos(FText.PosOfOffset(R.current));
    FText.Select(start, FText.PosOfOffset(R.selstart + R.sellength) - start);
    Change({euCursorChanged, euTextAppearance});
    TextChanged();
    EndUpdate();
}

void TNuvBaseEdit::Undo() {
    if (!FCanUndo || FUndoBuffer.IsEmpty() || FReadOnly) return;
    // The buffers hold raw pointers; the popped record is owned here and freed after it has been
    // applied.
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

// Undo and Redo also test whether their buffer is empty, so the cleared buffers are never read.
void TNuvBaseEdit::ClearUndo() {
    FUndoBuffer.Clear();
    FRedoBuffer.Clear();
    FCanRedo = false;
}

// ---- words and moves -------------------------------------------------------------------------

void TNuvBaseEdit::GotoParaStart() {
    SetCurrentChar(FText.ParaStart());
}

void TNuvBaseEdit::GotoParaEnd() {
    SetCurrentChar(FText.ParaEnd());
}

void TNuvBaseEdit::GotoNextWord() {
    SetCurrentChar(FText.NextWord());
}

void TNuvBaseEdit::GotoPrevWord() {
    // PrevWord gives 0 on an empty text, and the caret then stays put.
    if (const int p = FText.PrevWord()) SetCurrentChar(p);
}

void TNuvBaseEdit::SelectCurrentWord() {
    BeginUpdate();
    FText.SelectCurrentWord();
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
}

void TNuvBaseEdit::SelectLeftWord() {
    BeginUpdate();
    FText.SelectLeftWord();
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
}

void TNuvBaseEdit::SelectRightWord() {
    BeginUpdate();
    FText.SelectRightWord();
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
}

void TNuvBaseEdit::SelectAll() {
    BeginUpdate();
    FText.SelectAll();
    Change({euTextAppearance});
    EndUpdate();
}

// ---- range operations ------------------------------------------------------------------------

void TNuvBaseEdit::ClearSelection() {
    // An empty replacement deletes the selection through ReplaceRange, so it leaves an undo
    // record.
    if (FText.SelLength() > 0) SetSelText({});
}

void TNuvBaseEdit::Clear() {
    // Clearing goes through the selection, so it can be undone like any edit.
    SelectAll();
    ClearSelection();
}

// Marking the call as a paste keeps overwrite mode from taking extra characters. The earlier flag
// is restored only if the edit survived the handlers.
void TNuvBaseEdit::Replace(int Start, int Count, const std::string& S) {
    const bool pasting = FIsPasting;
    FIsPasting = true;
    // The change handlers run at the end of the range's batch and may free the edit.
    TComponentRef<TNuvBaseEdit> self(this);
    ReplaceRange(Start, Count, DecodeUTF8(S));
    if (self) FIsPasting = pasting;
}

// The whole range is mapped scalar by scalar and replaced at once, giving a single undo record. On
// a read-only edit nothing happens.
void TNuvBaseEdit::Upper(int Start, int Count) {
    std::u32string s = FText.Chars(Start, Count);
    for (char32_t& c : s)
        c = NuvUpperChar(c);
    Replace(Start, Count, EncodeUTF8(s));
}

void TNuvBaseEdit::Lower(int Start, int Count) {
    std::u32string s = FText.Chars(Start, Count);
    for (char32_t& c : s)
        c = NuvLowerChar(c);
    Replace(Start, Count, EncodeUTF8(s));
}

std::string TNuvBaseEdit::Cut(int Start, int Count) {
    std::string s = FText.Copy(Start, Count);
    Replace(Start, Count, {});
    return s;
}

void TNuvBaseEdit::Add(const std::string& S) {
    // Length()+1 is the position after the last character, so the text is appended.
    Replace(FText.Length() + 1, 0, S);
}

void TNuvBaseEdit::Insert(int At, const std::string& S) {
    Replace(At, 0, S);
}

void TNuvBaseEdit::SetSelTextBuf(const char* Buffer) {
    SetSelText(Buffer ? std::string(Buffer) : std::string());
}

// Copies whole characters only. It stops before the first character whose UTF-8 bytes would leave
// no room for the terminating zero. Example: BufSize 4 and a selection "a", "é", "b" copy 1+2
// bytes, stop at "b" (3+1 > 3), and return 3 with Buffer[3] = 0.
int TNuvBaseEdit::GetSelTextBuf(char* Buffer, int BufSize) const {
    if (!Buffer || BufSize <= 0) return 0;
    std::string s;
    for (int p = FText.SelStart(); p < FText.SelStart() + FText.SelLength(); ++p) {
        const std::string c = FText.CharAt(p);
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
    // The paste flag stops overwrite mode from deleting characters under the pasted text.
    FIsPasting = true;
    SetSelText(text);
    FIsPasting = false;
}

// ---- search ----------------------------------------------------------------------------------

bool TNuvBaseEdit::SearchOnce(const std::u32string& S, TNuvSearchStart From, bool CaseSensitive, bool WholeWords,
                              TNuvSearchDirection Direction) {
    // Find returns a 1-based character position, or 0 when there is no match. The match is
    // selected with the caret after it, and its position is kept for SearchAndReplace.
    const int hit = FText.Find(S, From, CaseSensitive, WholeWords, Direction);
    if (!hit) return false;
    const int m = TNuvEditText::CountChars(S);
    BeginUpdate();
    FText.SetCaretPos(hit + m);
    FText.Select(hit, m);
    FFoundAtPos = hit;
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
    return true;
}

bool TNuvBaseEdit::Search(const std::string& S, TNuvSearchStart From, bool CaseSensitive, bool WholeWords,
                          TNuvSearchDirection Direction) {
    if (FText.Scalars().empty()) return false;
    const std::u32string s = DecodeUTF8(S);
    FSearching = true;
    bool found = SearchOnce(s, From, CaseSensitive, WholeWords, Direction);
    // Searching down ends at the bottom, so the second try starts from the opposite end. The
    // OnAskForLoopQuery handler, when set, takes the place of the message box.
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
    // After the first hit the loop question is turned off for the remaining hits and restored at
    // the end. Each hit replaces the selected match. Searching up puts the caret at the match
    // start, so the next search from the cursor looks before it.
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
            Replace(at, FText.SelLength(), R);
            if (Direction == sdUp) SetCurrentChar(at);
        }
        from = stCursor;
        if (!All) break;
    }
    FAskForLoop = askForLoop;
    return any;
}
