// The edit's construction, keyboard, mouse, focus, the standard text messages, the default
// context menu and the bound label.

#include "controls/edits/NuvEdit.h"

#include "platform/windows/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/text/Text.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// Period, in milliseconds, of the timer that keeps running ClickStep while a mouse selection is in
// progress, so the selection follows the last mouse point even when the mouse does not move.
constexpr unsigned MouseSelectMs = 200;
}

TNuvBaseEdit::TNuvBaseEdit(TComponent* AOwner)
    : TNuvCustomBevelPanel(AOwner), TNuvBoundLabelHost(static_cast<TControl&>(*this)), FUndoBuffer(this),
      FRedoBuffer(this) {
    // Both buffers hold their records as void pointers; the shared dispose hook deletes each one
    // as a TNuvUndoRecord when a buffer lets it go.
    auto dispose = [](void* item) { delete static_cast<TNuvUndoRecord*>(item); };
    FUndoBuffer.OnDispose = dispose;
    FRedoBuffer.OnDispose = dispose;
    FText.SetObserver(&FTextObserver);
    FText.SetDelimiterText(" ");
    FCaret = std::make_unique<TNuvCaret>(this);
    // A change to the caret's settings shows only while the edit has the focus; an unfocused edit
    // keeps its caret disabled and nothing is redrawn.
    FCaret->OnChange = [this](TNuvObject*) {
        if (Focused()) {
            FCaret->Enable();
            Change({euCursorAppearance});
        }
    };
    FFont3D = std::make_unique<TNuv3DCaption>(this);
    FFont3D->OnChange = [this](TNuvObject*) { Change({euTextLayout}); };
    FSpelling = std::make_unique<TNuvEditSpelling>(this);
    FSpelling->OnChange = [this](TNuvObject*) { Change({euSpellSettings}); };
    FControlStyle |= csCaptureMouse | csClickEvents | csDoubleClicks;
    // Keeps the current position and gives a new edit 121 by 21 pixels; the call goes through the
    // overridden SetBounds, so the bound label is placed as well.
    SetBounds(Left(), Top(), 121, 21);
    SetCursor(crIBeam);
    SetColor(clWindow);
    SetTabStop(true);
}

TNuvBaseEdit::~TNuvBaseEdit() {
    // The edit is marked as going away first. Then the label, the mouse timer and the change
    // handlers of the owned caret, 3D caption and spelling objects are unhooked, so none of them
    // can call back into the edit while it is torn down.
    Destroying();
    FEditLabel.Release();
    StopMouseTimer();
    FCaret->OnChange = nullptr;
    FFont3D->OnChange = nullptr;
    FSpelling->OnChange = nullptr;
    // Notification clears FSpellLink together with FSpellChecker, so only a link to a checker that
    // is still attached is told to forget this client.
    if (FSpellLink) FSpellLink->RemoveClient(this);
}

void TNuvBaseEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The bound label follows the edit, so every move, resize or reparent places it again.
    FEditLabel.Place();
}

void TNuvBaseEdit::SetParent(TWinControl* AParent) {
    inherited::SetParent(AParent);
    FEditLabel.Place();
}

void TNuvBaseEdit::ObjectChanged(TNuvObject* Sender) {
    inherited::ObjectChanged(Sender);
    // A change in any owned sub-object may change the measured text, so the whole layout is marked
    // stale.
    Change({euTextLayout});
}

void TNuvBaseEdit::Loaded() {
    inherited::Loaded();
    FEditLabel.Place();
    Change({euTextLayout});
}

void TNuvBaseEdit::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    FEditLabel.Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FSpellChecker) {
        // A checker being freed has already let go of its edits.
        if (!AComponent->IsDestroying()) FSpellLink->RemoveClient(this);
        FSpellChecker = nullptr;
        FSpellLink = nullptr;
        // Both pointers are cleared before the spelling settings are marked changed, so the
        // re-evaluation sees no checker.
        Change({euSpellSettings});
    }
}

// ---- keyboard --------------------------------------------------------------------------------

void TNuvBaseEdit::SyncModifiers(TShiftState Shift) {
    // Copies the Shift, Ctrl and Alt state into the application-wide edit mode set and leaves its
    // other flags, such as emInsert, as they were; the set is shared by every edit.
    TNuvEditModes modes = NuvApplication().EditMode();
    auto put = [&](TNuvEditMode m, bool on) { on ? modes.Include(m) : modes.Exclude(m); };
    put(emShift, Shift & ssShift);
    put(emCtrl, Shift & ssCtrl);
    put(emAlt, Shift & ssAlt);
    NuvApplication().SetEditMode(modes);
}

void TNuvBaseEdit::KeyDown(int& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    SyncModifiers(Shift);
    // A handler that set Key to 0 has swallowed the key; a disabled edit ignores keys but has
    // still synced the modifiers above.
    if (Key == 0 || !Enabled()) return;
    // An open completion list moves, chooses or closes with the key; the edit may be gone then.
    if (CompletionKey(Key, Shift)) {
        Key = 0;
        return;
    }
    // MapKey lets a derived edit translate keys before they are handled; the one-line custom edit
    // turns Up into Left and Down into Right.
    MapKey(Key);
    // FUserSelect records that Shift extends the selection; KeyUp clears it once Shift is
    // released.
    FUserSelect = (Shift & ssShift) != 0;
    // The whole key runs as one update batch, so change notifications gather until EndUpdate.
    // PreHandleKey may set Key to 0 to consume it before HandleKey sees it.
    BeginUpdate();
    PreHandleKey(Key, Shift);
    if (Key != 0) HandleKey(Key, Shift);
    EndUpdate();
    // After handling, the Ctrl chords for select all, clipboard and undo are zeroed so nothing
    // later acts on them again; chords that also hold Alt pass through.
    if (Key == 'A' || Key == 'C' || Key == 'V' || Key == 'X' || Key == 'Z' || Key == 'Y')
        if ((Shift & ssCtrl) && !(Shift & ssAlt)) Key = 0;
}

void TNuvBaseEdit::KeyUp(int& Key, TShiftState Shift) {
    inherited::KeyUp(Key, Shift);
    SyncModifiers(Shift);
    // Releasing Shift ends a keyboard-extended selection; releasing any other key leaves it.
    if (!(Shift & ssShift)) FUserSelect = false;
}

void TNuvBaseEdit::HandleKey(int Key, TShiftState Shift) {
    const bool ctrl = Shift & ssCtrl, shift = Shift & ssShift, alt = Shift & ssAlt;
    // Character positions are 1-based: the caret runs from 1 to n + 1, where n + 1 is after the
    // last character.
    const int n = FText.Length();
    switch (Key) {
    case VK_BACK:
        if (!KeyInput() || FText.SelStart() < 1) return;
        // At the very start with nothing selected there is nothing before the caret to take.
        if (FText.CurrentChar() == 1 && FText.SelStart() == 1 && FText.SelLength() == 0) return;
        // With no selection, or when BackspaceExtendsSelection says so, the selection start moves
        // one character back and grows by one; for example, caret 5 with nothing selected becomes
        // a selection at 4 of length 1.
        if (FText.SelLength() == 0 || BackspaceExtendsSelection()) {
            if (FText.CurrentChar() <= 1) return;
            // Backspace takes whole characters: the pair rule joins CR and LF.
            FText.Select(FText.CurrentChar() - 1, FText.SelLength() + 1);
        }
        // FIsDeleting marks the replacement as a typed deletion; TNuvCustomEdit::TextReplaced
        // reads it to anchor the spelling check at the caret.
        FIsDeleting = true;
        SetSelText({});
        FIsDeleting = false;
        return;
    case VK_RETURN:
        // With FTabOnEnter, Enter without Ctrl moves the focus as Tab would, backward when Shift
        // is held. AfterReturn runs whether or not the focus moved.
        if (FTabOnEnter && !ctrl) {
            if (TCustomForm* form = GetParentForm(this)) form->SelectNext(this, !shift, true);
        }
        AfterReturn();
        return;
    case VK_ESCAPE:
        // Escape collapses the selection only while Shift is held; otherwise it does nothing here.
        if (FUserSelect) SetSelLength(0);
        return;
    case VK_END:
        // Ctrl+End goes to n + 1, after the last character; plain End stops at the end of the
        // paragraph.
        ctrl ? SetCurrentChar(n + 1) : GotoParaEnd();
        return;
    case VK_HOME:
        ctrl ? SetCurrentChar(1) : GotoParaStart();
        return;
    case VK_LEFT:
        if (FText.CurrentChar() > 1) {
            // Pair rule: when the character before the caret is the LF of a CR LF pair, the caret
            // steps over both. For example, with CR at 5 and LF at 6, caret 7 moves to 5 and never
            // rests between them.
            SetCurrentChar(FText.IsPairLF(FText.CurrentChar() - 1) ? FText.CurrentChar() - 2
                                                                   : FText.CurrentChar() - 1);
            if (ctrl) GotoPrevWord();
        } else if (!shift) {
            SetSelLength(0);
        }
        return;
    case VK_RIGHT:
        // The caret can move right up to n + 1; the same pair rule looks at the character after,
        // so with CR at 5 and LF at 6, caret 5 moves to 7.
        if (FText.CurrentChar() <= n && n > 0) {
            SetCurrentChar(FText.IsPairLF(FText.CurrentChar() + 1) ? FText.CurrentChar() + 2
                                                                   : FText.CurrentChar() + 1);
            if (ctrl) GotoNextWord();
        } else if (!shift) {
            SetSelLength(0);
        }
        return;
    case VK_INSERT:
        if (shift) {
            if (KeyInput()) PasteFromClipboard();
        } else if (ctrl) {
            CopyToClipboard();
        } else if (!alt) {
            // Plain Insert toggles insert and overwrite mode for the whole application, because
            // the mode set is shared.
            TNuvEditModes modes = NuvApplication().EditMode();
            modes.Contains(emInsert) ? modes.Exclude(emInsert) : modes.Include(emInsert);
            NuvApplication().SetEditMode(modes);
        }
        return;
    case VK_DELETE:
        if (!KeyInput()) return;
        if (shift) {
            CutToClipboard();
        } else if (n > 0) {
            if (FText.SelLength() == 0) {
                // At n + 1 there is no character after the caret to delete.
                if (FText.CurrentChar() > n) return;
                FText.Select(FText.CurrentChar(), 1);
            }
            FIsDeleting = true;
            SetSelText({});
            FIsDeleting = false;
        }
        return;
    default: break;
    }
    // The letter shortcuts below act only with Ctrl held and Alt not held.
    if (!ctrl || alt) return;
    switch (Key) {
    case 'A': SelectAll(); break;
    case 'C': CopyToClipboard(); break;
    case 'V':
        if (KeyInput()) PasteFromClipboard();
        break;
    case 'X':
        if (KeyInput()) CutToClipboard();
        break;
    // Ctrl+Shift+Z redoes, just as Ctrl+Y does.
    case 'Z': shift ? Redo() : Undo(); break;
    case 'Y': Redo(); break;
    default: break;
    }
}

void TNuvBaseEdit::KeyPress(char32_t& Key) {
    // The key-press handler may free the edit.
    TComponentRef<TNuvBaseEdit> self(this);
    inherited::KeyPress(Key);
    // TComponentRef turns null if the edit was freed, so self is tested before any member is
    // touched. Characters below 32 and DEL are never inserted.
    if (!self || Key < 32 || Key == 127 || !KeyInput()) return;
    // Ctrl+letter chords arrive as control characters, which are not text.
    char32_t c = Key;
    // The case rule applies to each character before it is inserted or collected.
    if (FCharCase == ecUpperCase) c = NuvUpperChar(c);
    if (FCharCase == ecLowerCase) c = NuvLowerChar(c);
    // While InsertComposition is running, characters are collected instead of inserted, so all of
    // an input method's text becomes one edit.
    if (FComposition) {
        FComposition->push_back(c);
        return;
    }
    // One batch, as for keys: the change handlers run last, when nothing more touches the edit.
    BeginUpdate();
    // FInsert marks the replacement as typing; it is reset at once, so later replacements are not
    // taken as typed.
    FInsert = true;
    SetSelText(EncodeUTF8(std::u32string(1, c)));
    FInsert = false;
    EndUpdate();
}

// Text an input method committed is typed text: each character passes the key-press handling,
// and what passes goes in as one edit, undone in one step, as far as whole characters fit.
// Text a key-press handler sends meanwhile joins the composition passing.
void TNuvBaseEdit::InsertComposition(std::string_view Text) {
    TComponentRef<TNuvBaseEdit> self(this);
    // Only the outermost call owns the composition buffer. A nested call, from a key-press handler
    // that sends text, adds to that buffer and returns without inserting.
    const bool outer = !FComposition;
    if (outer) FComposition.emplace();
    for (char32_t c : DecodeUTF8(Text)) {
        KeyPress(c);
        if (!self) return;
    }
    if (!outer) return;
    // The buffer is taken out and reset before the insert, so any KeyPress after this point
    // inserts directly again.
    std::u32string typed = std::move(*FComposition);
    FComposition.reset();
    // Nothing passed the key-press filter, or the edit stopped taking key input while the handlers
    // ran.
    if (typed.empty() || !KeyInput()) return;
    if (FText.SelLength() == 0 && (!NuvApplication().EditMode().Contains(emInsert) || FForceOverwriteMode)) {
        // Overwriting, each character typed takes the place of one up to the end of the line.
        const int count = int(std::count_if(typed.begin() + 1, typed.end(), [](char32_t c) {
                              return !NuvJoinsPrevious(c);
                          })) + 1;
        int taken = 0;
        // Walks from the caret and takes up to count characters, stopping at the end of the text
        // or at a CR or LF so overwriting never eats a line break. For example, a count of 3 with
        // only 2 characters before a CR takes 2; those become the selection that is replaced.
        for (int p = FText.CurrentChar(); taken < count && p <= FText.Length(); ++p, ++taken) {
            const char32_t c = FText.Scalars()[std::size_t(FText.OffsetOf(p))];
            if (c == U'\r' || c == U'\n') break;
        }
        FText.Select(FText.CurrentChar(), taken);
    }
    // FitToMaxLength trims what would go past the maximum length. If nothing fits, the overwrite
    // selection collapses back to the caret and nothing is inserted.
    typed = FText.FitToMaxLength(std::move(typed));
    if (typed.empty()) {
        FText.Select(FText.CurrentChar(), 0);
        return;
    }
    BeginUpdate();
    FInsert = true;
    SetSelText(EncodeUTF8(typed));
    FInsert = false;
    EndUpdate();
}

// ---- mouse -----------------------------------------------------------------------------------

void TNuvBaseEdit::StartMouseTimer() {
    // Any running timer is stopped first, so at most one is active. The application's shared pool
    // timer is used, or else a window timer with id 7, which needs a window handle.
    StopMouseTimer();
    auto tick = [this] { MouseTick(); };
    if (FUseGlobalTimer)
        FPoolTimer = NuvApplication().GlobalTimer().Add(MouseSelectMs, tick);
    else if (HandleAllocated())
        FTimerId = SetTimer(Handle(), 7, MouseSelectMs, [tick](HWND, UINT_PTR) { tick(); });
}

void TNuvBaseEdit::StopMouseTimer() {
    // Both kinds of timer are released and their ids zeroed, so a repeated call does nothing.
    if (FPoolTimer) NuvApplication().GlobalTimer().Remove(FPoolTimer);
    FPoolTimer = 0;
    if (FTimerId && HandleAllocated()) KillTimer(Handle(), FTimerId);
    FTimerId = 0;
}

void TNuvBaseEdit::MouseTick() {
    // A tick stops its own timer once the handle is gone or the mouse selection has ended.
    if (!HandleAllocated() || !FMouseSelecting) {
        StopMouseTimer();
        return;
    }
    // Once a selection exists, the ticks keep extending it instead of starting a drag.
    if (FText.SelLength() > 0) FSelMode = true;
    ClickStep();
}

void TNuvBaseEdit::ClickStep() {
    const int p = GetCharNearPoint(FMousePoint.X, FMousePoint.Y);
    // A drag starts when dragging is allowed and the press lands strictly inside the current
    // selection while not in selection mode; the screen cursor is saved so MouseUp can restore it.
    if (FDraggingAllowed && !FDragging && FText.SelStart() < p && p < FText.SelStart() + FText.SelLength() &&
        !FSelMode) {
        FDragging = true;
        FSavedCursor = Screen().Cursor();
        Screen().SetCursor(crDrag);
    }
    BeginUpdate();
    if (FDragging) {
        // While dragging, only the caret moves, marking the drop point; the selection stays as it
        // was.
        FText.SetCaretPos(p);
        Change({euCursorChanged});
    } else {
        SetCurrentChar(p);
    }
    EndUpdate();
}

void TNuvBaseEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    FMousePoint = {X, Y};
    if (!Focused() && CanFocus()) SetFocus();
    // The second press of a double click is left to DblClick, which has selected the word; it
    // starts no new selection.
    if (Shift & ssDouble) return; // the double click selected the word
    // A press within the system double-click time and within 4 pixels of the last double click is
    // a triple click and selects all. FLastDblClick is cleared either way, so a fourth press
    // starts afresh.
    const bool triple = FLastDblClick && GetTickCount() - FLastDblClick <= WindowSystem().Input().DoubleClickTime &&
                        std::abs(X - FLastDblPoint.X) <= 4 && std::abs(Y - FLastDblPoint.Y) <= 4;
    FLastDblClick = 0;
    if (triple) {
        SelectAll();
        return;
    }
    SyncModifiers(Shift);
    // These flags let MouseMove and the timer extend the selection from the point of the press.
    FUserSelect = true;
    FMouseSelecting = true;
    ClickStep();
    StartMouseTimer();
}

void TNuvBaseEdit::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    // Moves count only during a mouse selection, with the mouse captured and the left button held.
    if (!FMouseSelecting || !MouseCapture() || !(Shift & ssLeft)) return;
    FMousePoint = {X, Y};
    if (FUserSelect) FSelMode = true;
    const int p = GetCharNearPoint(X, Y);
    // Nothing changes while the pointer still maps to the caret's position.
    if (p == FText.CurrentChar()) return;
    if (FDragging) {
        FText.SetCaretPos(p);
        Change({euCursorChanged});
    } else {
        SetCurrentChar(p);
    }
}

void TNuvBaseEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The timer stops first, so no tick runs after the button is up.
    StopMouseTimer();
    const bool selecting = FMouseSelecting;
    FMouseSelecting = false;
    FSelMode = false;
    FUserSelect = false;
    // A drag ends with a drop at the caret; the cursor saved when the drag began is restored
    // first.
    if (selecting && FDragging) {
        Screen().SetCursor(FSavedCursor);
        FDragging = false;
        DropDraggedText();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

// Moves the selected text to the caret, when the caret lies outside the selection; inside, the
// selection collapses at the caret.
void TNuvBaseEdit::DropDraggedText() {
    int d = FText.CurrentChar();
    // A drop at either end of the selection, or inside it, collapses the selection there and moves
    // no text.
    if (d >= FText.SelStart() && d <= FText.SelStart() + FText.SelLength()) {
        BeginUpdate();
        FText.Select(d, 0);
        Change({euTextAppearance, euCursorChanged});
        EndUpdate();
        return;
    }
    // A read-only edit keeps its text, and the selection stays.
    if (FReadOnly) return;
    BeginUpdate();
    // A selection that ends in CR gives up that CR before the move, so the CR stays where it is.
    if (FText.SelLength() > 0 && FText.CharAt(FText.SelStart() + FText.SelLength() - 1) == "\r")
        FText.Select(FText.SelStart(), FText.SelLength() - 1);
    const std::string text = SelText();
    const int len = FText.SelLength();
    const bool before = FText.SelStart() < d;
    SetSelText({});
    // Removing a selection that lies before the drop point shifts that point left by the removed
    // length. For example, a selection at 3 of length 3 dropped at 10 lands at 7.
    if (before) d -= len;
    // A drop point on the LF of a pair moves back before its CR, so the pair is not split.
    if (FText.IsPairLF(d)) --d;
    FText.Select(d, 0);
    FText.SetCaretPos(d);
    // The insert runs as a paste through FIsPasting, and the earlier value is restored afterwards,
    // so an enclosing paste keeps its own flag.
    const bool pasting = FIsPasting;
    FIsPasting = true;
    SetSelText(text);
    FIsPasting = pasting;
    FText.SetCaretPos(d);
    // Reselects the moved text: its scalar length, added to the drop offset and turned back into a
    // position, gives the end of the selection.
    FText.Select(d, FText.PosOfOffset(FText.OffsetOf(d) + int(DecodeUTF8(text).size())) - d);
    Change({euCursorChanged, euTextAppearance});
    EndUpdate();
}

void TNuvBaseEdit::DblClick() {
    inherited::DblClick();
    StopMouseTimer();
    FMouseSelecting = false;
    FSelMode = false;
    FUserSelect = false;
    // The time and client point of the double click are kept for the triple-click test in
    // MouseDown.
    FLastDblClick = GetTickCount();
    FLastDblPoint = ScreenToClient(GetCursorPos());
    SelectCurrentWord();
}

// ---- focus -----------------------------------------------------------------------------------

// OnEnter and OnExit may free the edit (a form that swaps its fields as the focus moves): the rest
// of the batch runs only while it lives.
void TNuvBaseEdit::DoEnter() {
    TComponentRef<TNuvBaseEdit> self(this);
    BeginUpdate();
    inherited::DoEnter();
    if (!self) return;
    FCaret->Enable();
    FSelectionHidden = false;
    Change({euTextAppearance});
    // FAutoSelect selects all on entry unless the left button is down, so a click that focused the
    // edit can still place the caret.
    if (FAutoSelect && !(GetKeyState(VK_LBUTTON) & 0x8000)) SelectAll();
    Change({euCursorAppearance});
    EndUpdate();
}

void TNuvBaseEdit::DoExit() {
    BeginUpdate();
    // With FHideSelection the selection is kept but no longer painted once the focus leaves.
    if (FHideSelection && FText.SelLength() > 0) {
        FSelectionHidden = true;
        Change({euTextAppearance});
    }
    TComponentRef<TNuvBaseEdit> self(this);
    inherited::DoExit();
    if (!self) return;
    FCaret->Disable();
    Change({euTextAppearance});
    EndUpdate();
}

void TNuvBaseEdit::DoMouseEnter() {
    inherited::DoMouseEnter();
    // With FFocusOnMouseAbove, the edit takes the focus as soon as the mouse passes over it, if it
    // can be focused.
    if (FFocusOnMouseAbove && !Focused() && CanFocus()) SetFocus();
}

// ---- messages --------------------------------------------------------------------------------

void TNuvBaseEdit::Dispatch(TMessage& m) {
    // An open completion list sees each message first and may consume it.
    if (CompletionMessage(m)) return;
    switch (m.Msg) {
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        // Changes in visibility and enabled state are passed on to the bound label.
        FEditLabel.SyncState();
        return;
    case WM_GETDLGCODE:
        inherited::Dispatch(m);
        // Asks the dialog manager to leave arrow keys and characters to the edit instead of using
        // them to move between controls.
        m.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_EXIT: {
        // What leaving adds comes once the exit is done with the edit: OnAdd may free it.
        TComponentRef<TNuvBaseEdit> self(this);
        inherited::Dispatch(m);
        if (self) AfterExit();
        return;
    }
    case WM_SETTEXT:
        // A null text pointer sets an empty text.
        SetText(m.LParam ? reinterpret_cast<const char*>(m.LParam) : "");
        m.Result = 1;
        return;
    case WM_IME_COMPOSITION:
        // Only a committed result string is taken here; other composition messages go on to the
        // inherited handler.
        if ((m.LParam & GCS_RESULTSTR) && m.WParam) {
            InsertComposition(reinterpret_cast<const char*>(m.WParam));
            m.Result = 1;
            return;
        }
        break;
    // The length is in bytes of the UTF-8 text.
    case WM_GETTEXTLENGTH: m.Result = LRESULT(Text().size()); return;
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(m.LParam);
        if (!buffer || m.WParam == 0) return;
        const std::string t = Text();
        // WParam is the buffer size, which includes the terminating zero, so at most WParam - 1
        // bytes are copied; the cut then moves back over UTF-8 continuation bytes to the start of
        // a character. For example, "aé" is 3 bytes, and WParam 3 gives n 2, which is a
        // continuation byte, so n becomes 1 and only "a" is copied.
        std::size_t n = std::min<std::size_t>(m.WParam - 1, t.size());
        while (n > 0 && n < t.size() && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80)
            --n; // never half a character
        std::memcpy(buffer, t.data(), n);
        buffer[n] = 0;
        m.Result = LRESULT(n);
        return;
    }
    case WM_COPY: CopyToClipboard(); return;
    case WM_CUT: CutToClipboard(); return;
    case WM_PASTE: PasteFromClipboard(); return;
    case WM_CLEAR: ClearSelection(); return;
    case WM_UNDO:
    // The result reports whether an undo was possible before the undo runs.
    case EM_UNDO: m.Result = CanUndo(); Undo(); return;
    case EM_GETSEL: {
        // Selection ends become 0-based offsets: start is SelStart - 1 and end is start plus the
        // length. The result packs each into 16 bits, so larger values lose their high bits there
        // while the pointers get the full values.
        const auto start = std::uint32_t(FText.SelStart() - 1),
                   end = std::uint32_t(FText.SelStart() - 1 + FText.SelLength());
        if (m.WParam) *reinterpret_cast<std::uint32_t*>(m.WParam) = start;
        if (m.LParam) *reinterpret_cast<std::uint32_t*>(m.LParam) = end;
        m.Result = LRESULT((start & 0xFFFF) | ((end & 0xFFFF) << 16));
        return;
    }
    case EM_SETSEL: {
        // WParam and LParam are read as signed 32-bit values, so -1 arrives as -1.
        const long long start = static_cast<long long>(static_cast<std::int32_t>(m.WParam));
        const long long end = static_cast<long long>(static_cast<std::int32_t>(m.LParam));
        BeginUpdate();
        // A pair of 0 and -1 selects all; a start of -1 or 0x7FFFFFFF removes the selection.
        if (start == 0 && end == -1) {
            SelectAll();
        } else if (start == 0x7FFFFFFF || start == -1) {
            SetSelLength(0);
        } else {
            // A negative end stands for the end of the text. The two ends are ordered, clamped to
            // 0..n and made 1-based, with the caret at the later end. For example, start 5 and end
            // 2 in a 10-character text give a 2 and b 5, so the caret goes to 6 and the selection
            // starts at 3 with length 3.
            const int a = int(
                std::clamp<long long>(std::min(start, end < 0 ? FText.Length() : end), 0, FText.Length()));
            const int b = int(
                std::clamp<long long>(std::max(start, end < 0 ? FText.Length() : end), 0, FText.Length()));
            FText.SetCaretPos(b + 1);
            FText.Select(a + 1, b - a);
            Change({euCursorChanged, euTextAppearance});
        }
        EndUpdate();
        return;
    }
    case EM_GETMODIFY: m.Result = FModified; return;
    case EM_SETMODIFY: SetModified(m.WParam != 0); return;
    case EM_REPLACESEL: {
        const bool pasting = FIsPasting;
        FIsPasting = true;
        // The replacement runs as a paste; a null LParam inserts nothing.
        SetSelText(m.LParam ? reinterpret_cast<const char*>(m.LParam) : "");
        FIsPasting = pasting;
        return;
    }
    case EM_LIMITTEXT: SetMaxLength(int(m.WParam)); return;
    case EM_GETLIMITTEXT:
        m.Result = FText.MaxLength();
        return;
    case EM_CANUNDO: m.Result = CanUndo(); return;
    case EM_EMPTYUNDOBUFFER: ClearUndo(); return;
    case EM_SETREADONLY: SetReadOnly(m.WParam != 0); m.Result = 1; return;
    case EM_POSFROMCHAR: {
        // WParam is a 0-based index. Only the low 16 bits of x are returned, and y is left as 0.
        const int x = CharPosToX(int(m.WParam) + 1);
        m.Result = LRESULT(std::uint16_t(x));
        return;
    }
    // Asking for the character at a position always answers 0.
    case EM_CHARFROMPOS: m.Result = 0; return;
    case WM_CONTEXTMENU:
        // The built-in menu appears only when no PopupMenu is assigned and eoSuppressDefaultMenu
        // is off; otherwise the inherited handler gets the message.
        if (!PopupMenu() && !FOptions.Contains(eoSuppressDefaultMenu)) {
            ShowContextMenu(m);
            return;
        }
        break;
    default: break;
    }
    inherited::Dispatch(m);
}

// ---- the default context menu ----------------------------------------------------------------

std::unique_ptr<TPopupMenu> TNuvBaseEdit::BuildDefaultMenu() {
    // Without a position, the menu is built for the character at the caret.
    return BuildDefaultMenu(FText.CurrentChar());
}

std::unique_ptr<TPopupMenu> TNuvBaseEdit::BuildDefaultMenu(int At) {
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    TMenuItem& items = menu->Items();
    const bool selected = FText.SelLength() > 0;
    // A new menu is built on each call, with every item enabled from the current state. Cut, Copy
    // and Paste appear only when the options allow them; Undo, Delete and Select all are always
    // there.
    items.AddItem("&Undo", [this](TObject*) { Undo(); }).SetEnabled(CanUndo());
    items.AddItem("-");
    if (FOptions.Contains(eoAllowCut))
        items.AddItem("&Cut", [this](TObject*) { CutToClipboard(); }).SetEnabled(selected && !FReadOnly);
    if (FOptions.Contains(eoAllowCopy))
        items.AddItem("&Copy", [this](TObject*) { CopyToClipboard(); }).SetEnabled(selected);
    if (FOptions.Contains(eoAllowPaste))
        items.AddItem("&Paste", [this](TObject*) { PasteFromClipboard(); })
            .SetEnabled(Clipboard().HasText() && !FReadOnly);
    items.AddItem("&Delete", [this](TObject*) { ClearSelection(); }).SetEnabled(selected && !FReadOnly);
    items.AddItem("-");
    items.AddItem("Select all", [this](TObject*) { SelectAll(); }).SetEnabled(FText.Length() > 0);
    // Spelling suggestions for the character At go after the standard items.
    AppendSpellingSuggestions(items, At);
    return menu;
}

void TNuvBaseEdit::ShowContextMenu(TMessage& m) {
    TPoint p = LParamToPoint(m.LParam);
    // From the keyboard the menu is about the caret, from the mouse about the click.
    int at = FText.CurrentChar();
    // A point of (-1, -1) means the menu was asked for from the keyboard, so it opens at the
    // edit's bottom-left corner in screen coordinates.
    if (p.X == -1 && p.Y == -1) {
        p = ClientToScreen(TPoint{0, Height()});
    } else {
        const TPoint client = ScreenToClient(p);
        at = GetCharNearPoint(client.X, client.Y);
    }
    // The menu is held in FDefaultMenu so it lives while shown; building a new one replaces the
    // last.
    FDefaultMenu = BuildDefaultMenu(at);
    FDefaultMenu->SetPopupComponent(this);
    FDefaultMenu->Popup(p.X, p.Y);
    m.Result = 1;
}
