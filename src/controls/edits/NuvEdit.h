#pragma once
// The single-line edit. It owns its text, caret, selection, undo history and painting; no
// platform edit window is involved.
//  - TNuvBaseEdit: holds the text model (TNuvEditText, NuvEditTextModel.h: characters, caret,
//    selection and the edits on them) and announces its changes; undo and redo, keyboard and
//    mouse, clipboard, search, change batching, the default context menu, validation hooks.
//  - TNuvCustomEdit: the one-line layout (TNuvEditTextLayout), painting, password character, cue
//    banner, auto size, custom buttons inside the frame, auto completion (TNuvEditAutoComplete).
//  - TNuvEdit: publishes the properties.
//
// Positions are 1-based character indexes, and a character is what the user sees as one: a
// scalar value with the combining marks (and joiners, variation selectors) that follow it. The
// caret never stands inside a character, so moving and deleting take whole characters; a
// right-to-left run moves in logical order like any other. CR and LF are characters of their
// own, but a CR/LF pair is never split by the caret or by an edit. Text is UTF-8 in the API.

#include "controls/base/NuvPanels.h"
#include "controls/buttons/NuvButtonFrame.h"
#include "controls/edits/NuvCaret.h"
#include "controls/edits/NuvDynLIFOBuffer.h"
#include "controls/edits/NuvEditSpell.h"
#include "controls/edits/NuvEditTextModel.h"
#include "controls/text/NuvBoundLabel.h"
#include "platform/core/UpdateBracket.h"
#include "platform/text/Text.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ComboBox.h"
#include "themes/NuvClass.h"

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TNuvEditAutoComplete;
class TNuvSpeedButton;
class TMenuItem;
class TPopupMenu;
class TTimer;

// One recorded change. Offsets and lengths count scalar values of the text as it was when the
// change ran, so a mark that joined the character before it undoes exactly.
struct TNuvUndoRecord {
    std::u32string newText; // what replaced the range
    std::u32string oldText; // what was there
    int selstart = 0;       // 0-based scalar offset of the range
    int sellength = 0;      // length of oldText
    int newlength = 0;      // length of newText
    int current = 0;        // scalar offset of the caret before the change
};

#define NUV_EDIT_CHANGE_VALUES(V)                                                                            \
    V(euScrbarParams) V(euScrbarShowing) V(euCursorAppearance) V(euCursorChanged) V(euTextAppearance)          \
        V(euTextLayout) V(euTextChanged) V(euModified) V(euSpellSettings)
NUV_ENUMERATION(TNuvEditChange, NUV_EDIT_CHANGE_VALUES)
using TNuvEditChanges = TNuvSetOf<TNuvEditChange>;

struct TNuvEditUpdateState {
    TNuvEditChanges Changes;
    int TextChangedAt = -1;
};

#define NUV_EDIT_OPTION_VALUES(V)                                                                            \
    V(eoNarrowHeight) V(eoSuppressDefaultMenu) V(eoUserLocale) V(eoAllowCopy) V(eoAllowCut) V(eoAllowPaste)
NUV_ENUMERATION(TNuvEditOption, NUV_EDIT_OPTION_VALUES)
using TNuvEditOptions = TNuvSetOf<TNuvEditOption>;

using TNuvTextChangeEvent = std::function<void(TObject* Sender, int At)>;
using TNuvValidationErrorEvent = std::function<void(TObject* Sender, int ErrorLevel)>;
using TNuvOnBtnClick = std::function<void(TObject* Sender, TNuvSpeedButton* Btn, int Index)>;
using TNuvOnCustomBtnClick = std::function<void(TObject* Sender, int Index)>;

// Checks the edit after every change; answers an error level, 0 when the text is valid.
class TNuvEditValidator {
public:
    virtual ~TNuvEditValidator() = default;
    [[nodiscard]] virtual int Validate(const std::string& Text) = 0;
};

// ---- the base edit ---------------------------------------------------------------------------

// The client x stretch of a line an edit draws, and the margin a glyph may reach past its
// advance (see TNuvBaseEdit::ShownStretch).
struct TNuvShownStretch {
    int Left, Right, Margin;
};

// The bound label (TNuvBoundLabelHost) stands above the edit, 3 pixels off, by default.
//
// The text itself (characters, positions, words, the caret and selection rules and the edits on
// them) is TNuvEditText; read it through TextModel(). What stays public here is about 120
// methods, and most of it is the published surface: every property of the class tables and the
// scripts needs its getter and setter on the control (about half the count), and the caret and
// selection writes stay here because each one must be announced. The rest is the family's
// shared operations (ranges, clipboard, undo, search, spelling, the default menu) that the memo,
// the spin edits and the completion call on any edit; the undo list and the search are the next
// parts that can stand alone.
class TNuvBaseEdit : public TNuvCustomBevelPanel, public TNuvBoundLabelHost {
    NUV_CLASS_INFO(TNuvCustomBevelPanel)

public:
    explicit TNuvBaseEdit(TComponent* AOwner);
    ~TNuvBaseEdit() override;

    // ---- change batching
    void BeginUpdate();
    void EndUpdate();
    // Announces changes (closed under their implications) at a text position, or -1.
    void Change(TNuvEditChanges Changes, int Position = -1);
    // Stores a changed value and reports the change; false when the value was already there.
    template <class T> bool ChangeTo(T& Field, const T& Value, TNuvEditChanges Changes) {
        if (!Store(Field, Value)) return false;
        Change(Changes);
        return true;
    }

    // ---- text and positions
    [[nodiscard]] std::string Text() const { return FText.Text(); }
    void SetText(const std::string& Value);
    // The characters, their positions and words, read alone (changes go through the edit, which
    // announces them).
    [[nodiscard]] const TNuvEditText& TextModel() const { return FText; }
    [[nodiscard]] int CurrentChar() const { return FText.CurrentChar(); }
    void SetCurrentChar(int Value);
    [[nodiscard]] int SelStart() const { return FText.SelStart(); }
    void SetSelStart(int Value);
    [[nodiscard]] int SelLength() const { return FText.SelLength(); }
    void SetSelLength(int Value);
    [[nodiscard]] std::string SelText() const { return FText.SelText(); }
    // Replaces the selection as the user's edit: recorded for undo, Modified, OnChange. An empty
    // value deletes the selection. Nothing on a ReadOnly edit.
    void SetSelText(const std::string& Value);
    [[nodiscard]] int MaxLength() const { return FText.MaxLength(); }
    void SetMaxLength(int Value) { FText.SetMaxLength(Value); }
    [[nodiscard]] int FirstLine() const { return 1; }

    // ---- settings
    // The delimiters as the characters they are (one byte each).
    [[nodiscard]] std::string DelimiterText() const { return FText.DelimiterText(); }
    void SetDelimiterText(const std::string& Value);
    [[nodiscard]] bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    [[nodiscard]] bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    [[nodiscard]] bool Modified() const { return FModified; }
    void SetModified(bool Value);
    [[nodiscard]] bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    [[nodiscard]] bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool Value) { FOEMConvert = Value; }
    [[nodiscard]] TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    [[nodiscard]] TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    [[nodiscard]] bool AskForLoop() const { return FAskForLoop; }
    void SetAskForLoop(bool Value) { FAskForLoop = Value; }
    [[nodiscard]] TNuv3DCaption& Font3D() { return *FFont3D; }
    [[nodiscard]] const TNuv3DCaption& Font3D() const { return *FFont3D; }
    void SetFont3D(const TNuv3DCaption& Value) { FFont3D->Assign(Value); }
    [[nodiscard]] TNuvCaret& Caret() { return *FCaret; }
    [[nodiscard]] const TNuvCaret& Caret() const { return *FCaret; }
    [[nodiscard]] TNuvEditOptions Options() const { return FOptions; }
    void SetOptions(TNuvEditOptions Value);
    [[nodiscard]] bool DraggingAllowed() const { return FDraggingAllowed; }
    void SetDraggingAllowed(bool Value) { FDraggingAllowed = Value; }
    [[nodiscard]] bool TabOnEnter() const { return FTabOnEnter; }
    void SetTabOnEnter(bool Value) { FTabOnEnter = Value; }
    [[nodiscard]] bool UseGlobalTimer() const { return FUseGlobalTimer; }
    void SetUseGlobalTimer(bool Value) { FUseGlobalTimer = Value; }
    [[nodiscard]] bool FocusOnMouseAbove() const { return FFocusOnMouseAbove; }
    void SetFocusOnMouseAbove(bool Value) { FFocusOnMouseAbove = Value; }
    [[nodiscard]] TColor HighlightBack() const { return FHighBackColor; }
    void SetHighlightBack(TColor Value);
    [[nodiscard]] TColor HighlightText() const { return FHighTextColor; }
    void SetHighlightText(TColor Value);
    [[nodiscard]] const std::string& ValidationMsgString() const { return FValidationMsgString; }
    void SetValidationMsgString(const std::string& Value) { FValidationMsgString = Value; }
    // Typed characters overwrite even in insert mode (derived edits use it).
    [[nodiscard]] bool ForceOverwriteMode() const { return FForceOverwriteMode; }
    void SetForceOverwriteMode(bool Value) { FForceOverwriteMode = Value; }
    [[nodiscard]] bool SelectionHidden() const { return FSelectionHidden; }

    // ---- selection and caret moves
    void SetSelection();
    void SelectCurrentWord();
    void SelectLeftWord();
    void SelectRightWord();
    virtual void SelectAll();
    void ClearSelection();
    void Clear();
    void GotoParaStart();
    void GotoParaEnd();
    void GotoNextWord();
    void GotoPrevWord();

    // ---- range operations (recorded for undo, like the user's edits)
    void Replace(int Start, int Count, const std::string& S);
    void Upper(int Start, int Count);
    void Lower(int Start, int Count);
    std::string Cut(int Start, int Count);
    void Add(const std::string& S);
    void Insert(int At, const std::string& S);
    // The selection through a character buffer: SetSelTextBuf reads up to the terminating zero;
    // GetSelTextBuf writes at most BufSize - 1 bytes (never splitting a character) and a zero,
    // and answers the bytes written.
    void SetSelTextBuf(const char* Buffer);
    int GetSelTextBuf(char* Buffer, int BufSize) const;

    // ---- clipboard, undo
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    [[nodiscard]] bool CanUndo() const { return FCanUndo && !FUndoBuffer.IsEmpty(); }
    [[nodiscard]] bool CanRedo() const { return FCanRedo && !FRedoBuffer.IsEmpty(); }
    [[nodiscard]] int UndoCount() const { return FUndoBuffer.Count(); }
    [[nodiscard]] int RedoCount() const { return FRedoBuffer.Count(); }
    void Undo();
    void Redo();
    void ClearUndo();

    // ---- search
    bool Search(const std::string& S, TNuvSearchStart From, bool CaseSensitive, bool WholeWords,
                TNuvSearchDirection Direction);
    bool SearchAndReplace(const std::string& S, const std::string& R, TNuvSearchStart From, bool CaseSensitive,
                          bool WholeWords, TNuvSearchDirection Direction, bool Ask, bool All);
    [[nodiscard]] int FoundAtPos() const { return FFoundAtPos; }
    // Asked when a search reaches the end (AtBottom) or the start with AskForLoop on; true
    // restarts from the other end. Without a handler a message box asks.
    std::function<bool(bool AtBottom)> OnAskForLoopQuery;
    // Asked per hit by SearchAndReplace with Ask on; without a handler a message box asks.
    std::function<bool(int At)> OnAskReplace;

    // ---- validation
    void SetValidator(TNuvEditValidator* Value) { FValidator = Value; }
    [[nodiscard]] TNuvEditValidator* GetValidator() const { return FValidator; }
    void RespondToError(int ErrorLevel);
    [[nodiscard]] bool SupportsDefaultIndication() const { return true; }

    // ---- spelling
    // A component offering INuvSpellCheckLink, or nullptr; another component raises
    // std::invalid_argument. Freeing the component clears the reference.
    [[nodiscard]] TComponent* SpellChecker() const { return FSpellChecker; }
    void SetSpellChecker(TComponent* Value);
    [[nodiscard]] TNuvEditSpelling& Spelling() { return *FSpelling; }
    [[nodiscard]] const TNuvEditSpelling& Spelling() const { return *FSpelling; }
    void SetSpelling(const TNuvEditSpelling& Value) { FSpelling->Assign(Value); }
    // A checker is attached and the text is one it may read.
    [[nodiscard]] bool SpellingAvailable() const { return FSpellLink && !SpellTextHidden(); }
    // The misspelt ranges of the text, as character positions [Start, Start + Length); empty
    // when spelling is not available.
    [[nodiscard]] const std::vector<TNuvSpellRange>& SpellErrors();
    // The misspelt range at a position (the position inside it or just after it), if any.
    [[nodiscard]] const TNuvSpellRange* SpellErrorAt(int Pos);
    // The checker's answers changed: check again and show it.
    void SpellAnswersChanged() { Change({euSpellSettings}); }

    // The default context menu built for the edit's state (see the class comment of the .cpp),
    // with the spelling suggestions for the misspelt word at a position (the caret when none).
    [[nodiscard]] std::unique_ptr<TPopupMenu> BuildDefaultMenu();
    [[nodiscard]] std::unique_ptr<TPopupMenu> BuildDefaultMenu(int At);
    [[nodiscard]] TPopupMenu* DefaultMenu() const { return FDefaultMenu.get(); }

    // Character under a client x (see the layout).
    [[nodiscard]] virtual int GetCharNear(int /*X*/) { return 1; }
    // Client x of the left edge of a character position.
    [[nodiscard]] virtual int CharPosToX(int /*Pos*/) { return 0; }
    // Character under a client point; edits of one row look at X alone.
    [[nodiscard]] virtual int GetCharNearPoint(int X, int /*Y*/) { return GetCharNear(X); }

    // ---- geometry: inside the frame, the part left to the text, the text's rectangle
    [[nodiscard]] const TRect& InnerRect() const { return FInnerRect; }
    [[nodiscard]] const TRect& PaintRect() const { return FPaintRect; }
    [[nodiscard]] const TRect& TextRect() const { return FTextRect; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    void ObjectChanged(TNuvObject* Sender) override;

    TNotifyEvent OnChange;
    TNuvTextChangeEvent OnTextChangedAt;
    TNotifyEvent OnModified;
    TNotifyEvent OnCursorPosChanged;
    TNuvValidationErrorEvent OnValidationError;
    TNuvOnBtnClick OnBtnClick;

protected:
    void Dispatch(TMessage& Message) override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;
    void DoMouseEnter() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool IsReadOnlyState() const override { return FReadOnly; }

    // The flush of the pending changes (the derived edits repaint, place the caret).
    virtual void ApplyChanges(TNuvEditChanges Changes);
    // Layout hooks of the derived edits.
    virtual void LayoutChanged(TNuvEditChanges /*Changes*/) {}
    virtual void RepaintText() { Invalidate(); }
    virtual void PlaceCaret() {}
    // The text a replacement removes (spell bookkeeping) and the text it inserts (may change it).
    virtual void BeforeDelete(std::u32string_view /*Removed*/) {}
    virtual void BeforeInsert(std::u32string& /*Inserted*/) {}
    virtual void TextChanged() {}
    virtual void MapKey(int& /*Key*/) {}
    // A key before the key table, inside its batch (multi-line edits move by rows there).
    virtual void PreHandleKey(int& /*Key*/, TShiftState /*Shift*/) {}
    // Scalars [Offset, Offset + Removed) of the text became Inserted scalars.
    virtual void TextReplaced(int /*Offset*/, int /*Removed*/, int /*Inserted*/) {}
    // Enter was handled by the key table; the focus has left, the exit done with (the edit may be
    // freed from here on).
    virtual void AfterReturn() {}
    virtual void AfterExit() {}
    // Whether Backspace takes one character before a selection (in-place completion).
    [[nodiscard]] virtual bool BackspaceExtendsSelection() const { return false; }
    // An open completion list first: the messages it handles (the keys it claims ahead of the
    // form, the focus going), and the keys themselves before the edit sees them (true: taken).
    virtual bool CompletionMessage(TMessage& /*Message*/) { return false; }
    virtual bool CompletionKey(int /*Key*/, TShiftState /*Shift*/) { return false; }
    // The text is not shown as it is (a password), so no checker may read it.
    [[nodiscard]] virtual bool SpellTextHidden() const { return false; }
    // Height of a text row in the effective font, with the 3-D caption's shadow; measured once
    // until the layout changes.
    [[nodiscard]] int TextRowHeight();

    [[nodiscard]] bool KeyInput() const { return Enabled() && !FReadOnly; }

    // ---- geometry and painting the one-line and the multi-line edit share
    // The area inside the frame: the theme's content area for the edit's state, or inside the
    // bevel.
    void PlaceInnerRect(TNuvThemeMode Mode);
    // The text's rectangle inside the paint rectangle: a pixel in at the sides, the row's border
    // above and below, and one more pixel at the left and top under a theme.
    void PlaceTextRect(TNuvThemeMode Mode);
    // The background inside the frame (the parent's, the theme's face, or Color) and the border
    // the focus and Flat call for.
    void PaintFrame(TCanvas& Canvas, TNuvThemeMode Mode);
    void PaintTextBackground(TCanvas& Canvas, const TRect& Rect);
    // Color under the text, unless the edit is transparent or the face PaintFrame painted keeps
    // its own colour (not Color).
    void PaintTextAreaBackground(TCanvas& Canvas);
    // A long line is drawn only in the part that shows, from where that part starts: the text
    // rectangle widened by as far as the copies of a 3-D caption move text into sight. None when
    // a line must be drawn whole: a turned font or an effects caption.
    [[nodiscard]] std::optional<TNuvShownStretch> ShownStretch() const;
    static constexpr std::uint32_t TextFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;
    [[nodiscard]] TNuvDrawTextStyles TextStyles() const {
        return Enabled() ? TNuvDrawTextStyles{dtEnabled} : TNuvDrawTextStyles{dtDisabled};
    }
    // The selected cells Sel of a line drawn at Rect: highlight colours, without the 3-D copies.
    void PaintSelectedText(TCanvas& Canvas, TRect Sel, std::string_view Text, const TRect& Rect);

    using TChars = TNuvEditText::TChars;
    using TCharStarts = TNuvEditText::TCharStarts;
    // The characters, caret and selection; told to keep the edit's derived state in step.
    TNuvEditText FText;
    bool FModified = false;
    bool FReadOnly = false;
    TNuvDynLIFOBuffer FUndoBuffer;
    TNuvDynLIFOBuffer FRedoBuffer;
    bool FCanUndo = true;
    bool FCanRedo = false;
    bool FUndoing = false;
    bool FRedoing = false;
    bool FInsert = false;
    bool FUserSelect = false;
    bool FSelMode = false;
    bool FIsPasting = false;
    bool FIsDeleting = false;
    bool FSearching = false;
    bool FForceOverwriteMode = false;
    bool FSelectionHidden = true;
    int FFoundAtPos = 0;
    TNuvEditUpdateState FUpdState;
    int FUpdateCount = 0;
    int FRowHeight = -1;
    std::unique_ptr<TNuvCaret> FCaret;
    std::unique_ptr<TNuv3DCaption> FFont3D;
    TColor FHighTextColor = clHighlightText;
    TColor FHighBackColor = clHighlight;
    int FTextRectBorderY = 1;
    TRect FInnerRect;
    TRect FPaintRect;
    // The last PaintFrame left a theme's face with its own colour under the text.
    bool FThemeFaceKept = false;
    TRect FTextRect;
    bool FHideSelection = true;
    bool FAutoSelect = false;
    bool FOEMConvert = false;
    TEditCharCase FCharCase = ecNormal;
    TAlignment FAlignment = taLeftJustify;
    bool FAskForLoop = true;
    TNuvEditOptions FOptions{eoAllowCopy, eoAllowCut, eoAllowPaste};
    bool FDraggingAllowed = true;
    bool FTabOnEnter = false;
    bool FUseGlobalTimer = false;
    bool FFocusOnMouseAbove = false;
    std::string FValidationMsgString;
    TNuvEditValidator* FValidator = nullptr;
    std::unique_ptr<TPopupMenu> FDefaultMenu;
    // Collects the characters of an input method's text while they pass the key-press handling.
    std::optional<std::u32string> FComposition;
    TComponent* FSpellChecker = nullptr; // not owned, forgotten when it goes away
    INuvSpellCheckLink* FSpellLink = nullptr;
    std::unique_ptr<TNuvEditSpelling> FSpelling;
    std::vector<TNuvSpellRange> FSpellErrors; // positions, valid while FSpellValid
    bool FSpellValid = false;
    unsigned FSpellRevision = 0;

    // Mouse selection
    TPoint FMousePoint;
    bool FMouseSelecting = false;
    bool FDragging = false;
    TCursor FSavedCursor = crDefault;
    UINT_PTR FTimerId = 0;
    UINT_PTR FPoolTimer = 0;
    std::uint64_t FLastDblClick = 0;
    TPoint FLastDblPoint;
    bool FTripleClick = false;

private:
    // Keeps the spelling ranges and the layouts in step with the model's replacements.
    struct TTextObserver final : TNuvEditText::TObserver {
        explicit TTextObserver(TNuvBaseEdit& AEdit) : Edit(AEdit) {}
        void BeforeDelete(std::u32string_view Removed) override { Edit.BeforeDelete(Removed); }
        void BeforeInsert(std::u32string& Inserted) override { Edit.BeforeInsert(Inserted); }
        void Replaced(int Offset, int Removed, int Inserted, int CharsDelta) override {
            Edit.SpellTextReplaced(Offset, Inserted, CharsDelta);
            Edit.TextReplaced(Offset, Removed, Inserted);
        }
        TNuvBaseEdit& Edit;
    };
    TTextObserver FTextObserver{*this};

    void Flush();
    void TextReset();
    void StartMouseTimer();
    void StopMouseTimer();
    void MouseTick();
    void ClickStep();
    void DropDraggedText();
    void ApplyRecord(TNuvUndoRecord& Record, TNuvDynLIFOBuffer& Inverse);
    void PushRecord(TNuvUndoRecord* Record);
    void HandleKey(int Key, TShiftState Shift);
    void SyncModifiers(TShiftState Shift);
    void ShowContextMenu(TMessage& Message);
    void AppendSpellingSuggestions(TMenuItem& Items, int At);
    void SpellTextReplaced(int Offset, int Inserted, int CharsDelta);
    void InsertComposition(std::string_view Text);
    void ReplaceRange(int Start, int Count, std::u32string With);
    bool SearchOnce(const std::u32string& S, TNuvSearchStart From, bool CaseSensitive, bool WholeWords,
                    TNuvSearchDirection Direction);
};

// ---- the one-line layout ---------------------------------------------------------------------

class TNuvCustomEdit;

class TNuvEditTextLayout {
public:
    explicit TNuvEditTextLayout(TNuvCustomEdit& AEdit) : FEdit(AEdit) {}

    void Invalidate(TNuvEditChanges AChanges);
    void Invalidate(TNuvEditChanges AChanges, const std::string& AText, bool ACheckSpell);
    // Scalars [Offset, Offset + Removed) of the text became Inserted scalars: the next measure
    // shapes again only around them.
    void TextReplaced(int Offset, int Removed, int Inserted);
    void ScheduleCaretIntoView() { FCaretIntoView = true; }
    // Client x of a position: ScrollOffset + the text rectangle's left + the position's x.
    [[nodiscard]] int CharPosToX(int APos);
    [[nodiscard]] int GetCharNear(int X);
    // The caret's client position; Scrolled when the offset changed on the way.
    [[nodiscard]] TPoint GetCaretPos(bool& ARedraw, bool& AScrolled);
    // The text as shown (built when asked; painting asks for the part it shows alone).
    [[nodiscard]] std::string Text() const;
    // The part of the shown text that holds what is drawn over Stretch, and the client x where
    // it starts: drawn there alone, it draws as the whole text would.
    [[nodiscard]] std::string ShownPart(const TNuvShownStretch& Stretch, int& AX);
    [[nodiscard]] int Width();
    [[nodiscard]] int Height();
    [[nodiscard]] int ScrollOffset();
    [[nodiscard]] bool CheckSpell() const { return FCheckSpell; }
    [[nodiscard]] const TTextLineExtents& Extents() {
        Measure();
        return FExtents;
    }
    // The text a checker reads (the edit's text; nothing for a password).
    [[nodiscard]] std::string GetSpellText() const;
    // Where the underline of the characters [APos, APos + ALength) lies: one pixel high, two
    // pixels above the bottom of the first row, from the left edge of the first character to the
    // left edge of the one after.
    [[nodiscard]] TRect GetSpellArea(int APos, int ALength);

private:
    void Measure();
    void ComputeScroll();
    [[nodiscard]] int PosX(int APos);
    // Shown scalars before a character position.
    [[nodiscard]] int ShownScalars(int APos) const;

    TNuvCustomEdit& FEdit;
    unsigned FValid = 0; // 1: extents measured; 2: scroll position computed
    bool FCaretIntoView = false;
    TTextLineExtents FExtents;
    // What the extents were measured with, and the change of the text since (in scalars: the
    // old [Offset, Offset + Removed) is now [Offset, Offset + Inserted)).
    bool FMeasured = false;
    TFont FMeasureFont;
    int FMeasureTracing = 0;
    char32_t FMeasurePassword = 0;
    struct TPendingChange {
        int Offset = 0;
        int Removed = 0;
        int Inserted = 0;
    };
    std::optional<TPendingChange> FPending;
    bool FReplaced = false;  // a text change came through TextReplaced since the last one noted
    bool FTextReset = false; // the text changed otherwise: measure it whole
    int FTextHeight = 0;
    bool FCheckSpell = false;
    int FScrollOffset = 0;
};

// ---- custom buttons --------------------------------------------------------------------------

class TNuvSpecialButton {
public:
    TNuvSpecialButton(TNuvCustomEdit& AEdit, int AIndex);
    ~TNuvSpecialButton();

    [[nodiscard]] TNuvSpeedButton& Button() const { return *FButton; }
    [[nodiscard]] int Index() const { return FIndex; }
    [[nodiscard]] TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    [[nodiscard]] std::string DisplayName() const;
    [[nodiscard]] TNuvThemeMode ThemeMode() const { return FThemeMode; }
    void SetThemeMode(TNuvThemeMode Value);

    TNuvOnCustomBtnClick OnClick;

private:
    friend class TNuvSpecialButtons;
    TNuvCustomEdit& FEdit;
    int FIndex;
    TAlignment FAlignment = taRightJustify;
    TNuvThemeMode FThemeMode = ttmNone;
    TNuvSpeedButton* FButton; // a child of the edit, owned by it
};

class TNuvSpecialButtons {
public:
    explicit TNuvSpecialButtons(TNuvCustomEdit& AEdit) : FEdit(AEdit) {}
    TNuvSpecialButton& Add();
    void Delete(int Index);
    void Clear();
    [[nodiscard]] int Count() const { return int(FItems.size()); }
    [[nodiscard]] TNuvSpecialButton& Items(int Index) const;
    [[nodiscard]] int CountAligned(TAlignment Side) const;

private:
    TNuvCustomEdit& FEdit;
    std::vector<std::unique_ptr<TNuvSpecialButton>> FItems;
};

// ---- the custom edit -------------------------------------------------------------------------

class TNuvCustomEdit : public TNuvBaseEdit {
    NUV_CLASS_INFO(TNuvBaseEdit)

public:
    explicit TNuvCustomEdit(TComponent* AOwner);
    ~TNuvCustomEdit() override;

    [[nodiscard]] char32_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char32_t Value);
    [[nodiscard]] std::string PasswordCharText() const;
    void SetPasswordCharText(const std::string& Value);
    [[nodiscard]] bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) override;
    [[nodiscard]] const std::string& CueBanner() const { return FCueBanner; }
    void SetCueBanner(const std::string& Value);
    [[nodiscard]] TNuvSpecialButtons& CustomButtons() { return *FCustomButtons; }
    [[nodiscard]] int CustomButtonWidth() const { return FCustomButtonWidth; }
    void SetCustomButtonWidth(int Value);
    [[nodiscard]] TNuvUserButtonStyle CustomButtonsStyle() const { return FCustomButtonStyle; }
    void SetCustomButtonsStyle(TNuvUserButtonStyle Value);
    [[nodiscard]] bool CustomButtonParentCtlXP() const { return FCustomXP; }
    void SetCustomButtonParentCtlXP(bool Value);
    // The auto-completion component (shared with other edits, not owned); forgotten when it goes.
    [[nodiscard]] TNuvEditAutoComplete* AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(TNuvEditAutoComplete* Value);

    [[nodiscard]] TNuvEditTextLayout& DisplayText() { return *FDisplayText; }
    [[nodiscard]] int RowHeight() { return TextRowHeight(); }
    [[nodiscard]] int CorrectWidth();
    // The colour the text is drawn in: the font's, or under a custom application style that
    // styles fonts the style's edit text colour for the state.
    [[nodiscard]] TColor TextColor() const;
    // The off-screen picture of the text area is held (while focused).
    [[nodiscard]] bool HoldsTextBitmap() const { return FTextBitmap != nullptr; }
    // The misspelt word being typed is left unmarked until the caret leaves it; answers whether
    // the caret just left it, so that its underline must be drawn.
    [[nodiscard]] bool SpellCaretLeftWord();
    // The text as shown: password characters in place of the characters.
    [[nodiscard]] std::string DisplayString() const;
    // Scalars [Start, Start + Count) of the text as shown.
    [[nodiscard]] std::u32string DisplayScalars(int Start, int Count) const;
    [[nodiscard]] const TFont& EffectiveFont() const { return GetEffectiveFont(); }

    void SelectAll() override;
    int GetCharNear(int X) override { return FDisplayText->GetCharNear(X); }
    int CharPosToX(int Pos) override { return FDisplayText->CharPosToX(Pos); }
    // Places the custom buttons inside the frame.
    void SetBorders();
    virtual void UpdateGeometry();
    void BtnClick(int Index);

protected:
    void Paint() override;
    void Resize() override;
    void Loaded() override;
    void Dispatch(TMessage& Message) override;
    void LayoutChanged(TNuvEditChanges Changes) override;
    void RepaintText() override;
    void PlaceCaret() override;
    void TextChanged() override;
    void MapKey(int& Key) override;
    void DoEnter() override;
    void DoExit() override;
    bool BackspaceExtendsSelection() const override { return FCompleted; }
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void AfterReturn() override;
    void AfterExit() override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void ApplyChanges(TNuvEditChanges Changes) override;
    bool CompletionMessage(TMessage& Message) override;
    bool CompletionKey(int Key, TShiftState Shift) override;
    bool SpellTextHidden() const override { return FPasswordChar != 0; }
    void TextReplaced(int Offset, int Removed, int Inserted) override;

    void PaintText(TCanvas& Canvas);
    void PaintTextArea(TCanvas& Canvas);
    void PaintSpelling(TCanvas& Canvas);
    void ApplyAutoSize();

    char32_t FPasswordChar = 0;
    std::unique_ptr<TNuvEditTextLayout> FDisplayText;
    bool FAutoSize = false;
    std::unique_ptr<TNuvSpecialButtons> FCustomButtons;
    int FCustomButtonWidth = 16;
    TNuvUserButtonStyle FCustomButtonStyle = ubsIntegrated;
    bool FCustomXP = true;
    std::string FCueBanner;
    TNuvEditAutoComplete* FAutoComplete = nullptr;
    bool FCompleted = false; // the selection is the tail offered by completion
    bool FCompleting = false;
    bool FReturned = false; // Enter was handled: its addition waits for the end of the key
    // The text area is composed here and copied to the window in one go; kept while focused so
    // that typing does not allocate it anew for every key.
    std::unique_ptr<TBitmap> FTextBitmap;
    // Where the user's last typing left the caret (0: nowhere): the misspelt word there is
    // still being written.
    int FSpellAnchor = 0;
};

class TNuvEdit : public TNuvCustomEdit {
    NUV_CLASS_INFO(TNuvCustomEdit)

public:
    explicit TNuvEdit(TComponent* AOwner) : TNuvCustomEdit(AOwner) {}
};
