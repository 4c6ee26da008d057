#pragma once
// platform/widgets: the toolkit's own controls and dialogs, built on the forms: edits and buttons
// (this header), list and combo boxes, the common controls (ComCtrls.h), the popup list, message
// boxes (MessageDlg.h) and the file and colour dialogs (Dialogs.h).
//
// The plain standard controls of the toolkit, drawn the classic way (no visual styles): the
// single-line edit (TCustomEdit, TEdit) and the push button (TButton). The combo box's edit part
// and the toolkit's own dialogs are built from them.
//
// Edit positions count Unicode characters (code points) from 0, as the classic edit messages do;
// the text itself is UTF-8 like every string of the toolkit.

#include "platform/forms/Forms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The value of a two- or three-state check box.
enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
template <> struct TNuvEnumNames<TCheckBoxState> {
    static constexpr std::string_view TypeName = "TCheckBoxState";
    static constexpr std::array<std::string_view, 3> Items{"cbUnchecked", "cbChecked", "cbGrayed"};
};

class TCustomEdit : public TWinControl {
    NUV_CLASS_INFO(TWinControl)

public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    // ---- selection (character positions) -----------------------------------------------
    // The caret is at one end of the selection, the anchor at the other.
    [[nodiscard]] int SelStart() const { return std::min(FAnchor, FCaret); }
    void SetSelStart(int value);
    [[nodiscard]] int SelLength() const { return std::abs(FCaret - FAnchor); }
    void SetSelLength(int value);
    [[nodiscard]] std::string SelText() const;
    // Replaces the selection as a program does (EM_REPLACESEL): ReadOnly does not stop it,
    // MaxLength does.
    void SetSelText(const std::string& text);
    // Where the caret is (the moving end of the selection).
    [[nodiscard]] int CaretPos() const { return FCaret; }
    void SelectAll();
    void ClearSelection();
    // Number of characters of the text.
    [[nodiscard]] int GetTextLen() const { return int(FChars.size()); }

    // ---- clipboard and undo ------------------------------------------------------------
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    [[nodiscard]] bool CanUndo() const { return FUndo != nullptr; }
    // One step: undoing twice brings back what the first undo took away.
    void Undo();
    void ClearUndo();

    // ---- settings ----------------------------------------------------------------------
    [[nodiscard]] int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    [[nodiscard]] bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // 0 shows the text; any other character shows in place of every character.
    [[nodiscard]] char32_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char32_t value);
    [[nodiscard]] bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    [[nodiscard]] bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    [[nodiscard]] TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    [[nodiscard]] bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }

    // ---- geometry ----------------------------------------------------------------------
    // Client x of the left edge of a character position (scrolling included).
    [[nodiscard]] int PosFromChar(int index);
    // The character position nearest to a client x.
    [[nodiscard]] int CharFromPos(int x);
    // The first visible pixel of the text (0 until the text scrolls).
    [[nodiscard]] int ScrollOffset() const { return FScroll; }

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& Message) override;
    void PaintWindow(HDC dc) override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoEnter() override;
    virtual void Change();

private:
    struct TUndoStep {
        std::u32string Chars;
        int Anchor = 0;
        int Caret = 0;
    };
    enum TEditKind { ekOther, ekTyping };

    // Replaces [from, to) by chars as the user's edit: recorded for undo, Modified, OnChange.
    void ReplaceRange(int from, int to, std::u32string_view chars, TEditKind kind);
    // Inserts at the selection what fits into MaxLength; false when nothing could change.
    bool InsertText(std::u32string_view chars, TEditKind kind);
    void DeleteRange(int from, int to);
    void SetSelection(int anchor, int caret);
    void MoveCaret(int position, bool extend);
    [[nodiscard]] int WordLeft(int position) const;
    [[nodiscard]] int WordRight(int position) const;
    void SelectWordAt(int position);
    void CommitText();
    // Extents of the shown text (password characters included), recomputed when stale.
    const std::vector<int>& Extents();
    [[nodiscard]] std::u32string ShownChars() const;
    [[nodiscard]] TRect TextArea() const;
    [[nodiscard]] int LineHeight();
    // Client y of the top of the text line (centred in the client area).
    [[nodiscard]] int TextTop();
    void ScrollToCaret();
    void UpdateCaret();
    void Changed();
    void WMSetText(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);

    std::u32string FChars; // the text as characters; FText holds the same as UTF-8
    int FAnchor = 0;
    int FCaret = 0;
    int FScroll = 0;
    int FMaxLength = 0;
    bool FReadOnly = false;
    char32_t FPasswordChar = 0;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FModified = false;
    bool FSelecting = false;  // a left-button drag selects
    bool FCommitting = false; // the edit itself sets the window text
    bool FExtentsValid = false;
    bool FHasCaret = false;
    std::vector<int> FExtents;
    int FLineHeight = 0;
    std::unique_ptr<TUndoStep> FUndo;
    TEditKind FLastKind = ekOther;
    int FLastTypedEnd = -1; // where the last run of typing ended, for merging its undo step
    std::unique_ptr<TBitmap> FMeasureSurface;
    std::unique_ptr<TCanvas> FMeasure;
};

class TEdit : public TCustomEdit {
    NUV_CLASS_INFO(TCustomEdit)

public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// A classic push button. Its press behaviour, written once:
//
//   event                        when                         then
//   left button down             enabled                      focus, track the mouse, pressed
//   mouse move                   tracking                     pressed while inside
//   left button up               tracking                     not pressed; click if inside
//   Space down                   focused, no Alt or Ctrl      pressed (by the key)
//   Space up                     pressed by the key           not pressed; click
//   focus lost, capture lost     -                            not pressed, not tracking
//   Enter (a dialog key)         active (see below)           click
//   Escape (a dialog key)        Cancel                       click
//   accelerator (CM_DIALOGCHAR)  its '&' letter               click
//
// The active button takes Enter: the focused button when a button has the focus, otherwise the
// Default one. It shows a thicker (black) frame.
class TButton : public TWinControl {
    NUV_CLASS_INFO(TWinControl)

public:
    explicit TButton(TComponent* AOwner);

    [[nodiscard]] bool Default() const { return FDefault; }
    void SetDefault(bool value);
    [[nodiscard]] bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // Clicking sets the form's ModalResult to this when it is not mrNone.
    [[nodiscard]] TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Whether Enter clicks this button now (and it shows the thick frame).
    [[nodiscard]] bool Active() const { return FActive; }
    // Whether it shows pushed in.
    [[nodiscard]] bool Pressed() const { return FPressed; }

    void Click() override;

protected:
    void Dispatch(TMessage& Message) override;
    void PaintWindow(HDC dc) override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyUp(int& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void SetPressed(bool value);
    void CancelPress();
    void UpdateActive(const TWinControl* focused);

    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    bool FActive = false;
    bool FPressed = false;
    bool FTracking = false;  // the left button went down on it and is held
    bool FSpaceDown = false; // Space went down on it and is held
};

// ---- the label ------------------------------------------------------------------------------

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis };

// Static text painted on its parent: one line (placed by Layout, shortened by EllipsisPosition
// when it does not fit) or, with WordWrap, lines broken at words. With ShowAccelChar an '&'
// underlines the letter after it, as in captions of buttons.
class TLabel : public TGraphicControl {
    NUV_CLASS_INFO(TGraphicControl)

public:
    explicit TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

    [[nodiscard]] bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    [[nodiscard]] TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    [[nodiscard]] TEllipsisPosition EllipsisPosition() const { return FEllipsisPosition; }
    void SetEllipsisPosition(TEllipsisPosition value);
    [[nodiscard]] bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);

    // The DrawText format the label paints with; measuring its text with it (and DT_CALCRECT)
    // gives the room the text takes.
    [[nodiscard]] unsigned DrawTextFlags() const;

protected:
    void Paint() override;
    void Dispatch(TMessage& m) override;

private:
    void Changed(bool changed);

    bool FWordWrap = false;
    TTextLayout FLayout = tlTop;
    TEllipsisPosition FEllipsisPosition = epNone;
    bool FShowAccelChar = true;
};
