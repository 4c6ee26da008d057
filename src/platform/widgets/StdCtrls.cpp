// The standard single-line edit, push button and label.

#include "platform/widgets/StdCtrls.h"

#include "platform/windows/Clipboard.h"
#include "platform/text/Text.h"
#include "platform/core/UpdateBracket.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Value names for the published enumerations, in the order of their enum values.
constexpr std::array<std::string_view, 2> EditBorderStyleNames = {"bsNone", "bsSingle"};
const TEnumInfo EditBorderStyleInfo{"TBorderStyle", EditBorderStyleNames};
constexpr std::array<std::string_view, 3> TextLayoutNames = {"tlTop", "tlCenter", "tlBottom"};
const TEnumInfo TextLayoutInfo{"TTextLayout", TextLayoutNames};
constexpr std::array<std::string_view, 3> EllipsisPositionNames = {"epNone", "epPathEllipsis",
                                                                   "epEndEllipsis"};
const TEnumInfo EllipsisPositionInfo{"TEllipsisPosition", EllipsisPositionNames};

// Pixels between the client edge and the text, on the left and on the right.
constexpr int EditMargin = 2;

// Words for the caret moves and double clicks: runs of letters and digits, runs of punctuation,
// and the blanks between them.
enum TCharClass { ccBlank, ccPunctuation, ccWord };

TCharClass ClassOf(char32_t c) {
    if (c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000) return ccBlank;
    if (c < 0x80 && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'))
        return ccPunctuation;
    return ccWord;
}

std::string PasswordCharText(char32_t c) {
    return c ? EncodeUTF8(std::u32string(1, c)) : std::string();
}

} // namespace

// Published properties, readable and writable by name. MaxLength, SelStart and SelLength take 0 to
// the largest int. PasswordChar goes in and out as a UTF-8 string of at most one character, where
// the empty string means no password character.
const TClassInfo& TCustomEdit::StaticClassInfo() {
    using C = TCustomEdit;
    static const TClassInfo info =
        TClassInfoBuilder<C>("TCustomEdit", &TWinControl::StaticClassInfo())
            .Int("MaxLength", &C::MaxLength, &C::SetMaxLength, 0, std::numeric_limits<int>::max())
            .Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Str(
                "PasswordChar", [](const C& e) { return PasswordCharText(e.PasswordChar()); },
                [](C& e, const std::string& v) {
                    // Example: a one-character string sets that character, the empty string sets
                    // 0, and "ab" raises EInvalidOperation.
                    const std::u32string chars = DecodeUTF8(v);
                    if (chars.size() > 1)
                        throw EInvalidOperation("PasswordChar takes one character, not '" + v + "'");
                    e.SetPasswordChar(chars.empty() ? 0 : chars[0]);
                })
            .Int("SelStart", &C::SelStart, &C::SetSelStart, 0, std::numeric_limits<int>::max())
            .Int("SelLength", &C::SelLength, &C::SetSelLength, 0, std::numeric_limits<int>::max())
            .Str("SelText", &C::SelText, &C::SetSelText)
            .Bool("AutoSelect", &C::AutoSelect, &C::SetAutoSelect)
            .Bool("HideSelection", &C::HideSelection, &C::SetHideSelection)
            .Enum("BorderStyle", EditBorderStyleInfo, &C::BorderStyle, &C::SetBorderStyle)
            .Bool("Modified", &C::Modified, &C::SetModified)
            .Build();
    return info;
}

const TClassInfo& TEdit::StaticClassInfo() {
    static const TClassInfo info("TEdit", &TCustomEdit::StaticClassInfo(), {});
    return info;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    FWidth = 121;
    FHeight = 21;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
    FCursor = crIBeam;
    // csDoubleClicks lets MouseDown see ssDouble, which selects a word.
    FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csOpaque;
}

TCustomEdit::~TCustomEdit() {
    // The caret belongs to the window system and only one window owns it, so only the owning edit
    // destroys it.
    if (FHandle && WindowSystem().Caret().Owner() == FHandle) DestroyCaret();
}

void TCustomEdit::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

// ---- settings --------------------------------------------------------------------------------

void TCustomEdit::SetMaxLength(int value) {
    // A negative limit becomes 0, and InsertText cuts text only when the limit is above 0, so 0
    // means no limit.
    FMaxLength = std::max(0, value);
}

void TCustomEdit::SetReadOnly(bool value) {
    FReadOnly = value;
}

void TCustomEdit::SetPasswordChar(char32_t value) {
    if (!Store(FPasswordChar, value)) return;
    // Character widths depend on the shown character, so the extents are rebuilt before
    // ScrollToCaret and UpdateCaret read them.
    FExtentsValid = false;
    ScrollToCaret();
    UpdateCaret();
    Invalidate();
}

void TCustomEdit::SetHideSelection(bool value) {
    // Only a visible selection changes look when HideSelection changes.
    if (Store(FHideSelection, value) && SelLength() > 0) Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (value != bsNone && value != bsSingle)
        throw EInvalidOperation("An edit's border style is bsNone or bsSingle");
    // The border is a window style set in CreateParams (WS_EX_CLIENTEDGE), so the change needs a
    // new window.
    if (!Store(FBorderStyle, value)) return;
    RecreateWnd();
}

// ---- selection -------------------------------------------------------------------------------

void TCustomEdit::SetSelection(int anchor, int caret) {
    // Both ends clamp to 0..length. The anchor may lie right of the caret for a selection made
    // leftwards.
    const int n = GetTextLen();
    anchor = std::clamp(anchor, 0, n);
    caret = std::clamp(caret, 0, n);
    if (anchor == FAnchor && caret == FCaret) return;
    // A repaint is needed when the old or new selection is non-empty; a bare caret move only moves
    // the caret.
    const bool repaint = anchor != caret || FAnchor != FCaret;
    FAnchor = anchor;
    FCaret = caret;
    // Any selection change breaks a typing run, so the next typed character starts a new undo
    // step.
    FLastKind = ekOther;
    ScrollToCaret();
    UpdateCaret();
    if (repaint) Invalidate();
}

void TCustomEdit::MoveCaret(int position, bool extend) {
    // With extend the anchor stays put: anchor 3, caret 3, Shift+Right gives the selection 3..4.
    SetSelection(extend ? FAnchor : position, position);
}

void TCustomEdit::SetSelStart(int value) {
    value = std::clamp(value, 0, GetTextLen());
    SetSelection(value, value);
}

// The length clamps to what remains after the start: text of 10 characters, SelStart 7,
// SelLength(5) selects 7..10.
void TCustomEdit::SetSelLength(int value) {
    const int start = SelStart();
    SetSelection(start, start + std::clamp(value, 0, GetTextLen() - start));
}

std::string TCustomEdit::SelText() const {
    // Positions count characters of FChars, not bytes; the result is converted to UTF-8.
    return EncodeUTF8(std::u32string_view(FChars).substr(std::size_t(SelStart()), std::size_t(SelLength())));
}

void TCustomEdit::SetSelText(const std::string& text) {
    // Through InsertText, so line breaks cut the text, MaxLength applies and an undo step is kept.
    InsertText(DecodeUTF8(text), ekOther);
}

void TCustomEdit::SelectAll() {
    SetSelection(0, GetTextLen());
}

void TCustomEdit::ClearSelection() {
    if (SelLength() > 0) DeleteRange(SelStart(), SelStart() + SelLength());
}

int TCustomEdit::WordLeft(int p) const {
    // A password is one word: its pieces must not show through the caret moves.
    if (FPasswordChar) return 0;
    // Skips blanks leftwards, then the run of one class. In "foo, bar" from 5, the blank at 4 is
    // skipped and the comma at 3 is its own run, giving 3.
    while (p > 0 && ClassOf(FChars[std::size_t(p - 1)]) == ccBlank)
        --p;
    if (p > 0) {
        const TCharClass cls = ClassOf(FChars[std::size_t(p - 1)]);
        while (p > 0 && ClassOf(FChars[std::size_t(p - 1)]) == cls)
            --p;
    }
    return p;
}

int TCustomEdit::WordRight(int p) const {
    const int n = GetTextLen();
    // A password moves to its end as one word.
    if (FPasswordChar) return n;
    if (p >= n) return n;
    // From inside a run it goes to the run's end and past any blanks after it. In "foo, bar" from
    // 0 it stops at 3 (the comma); from 3 it goes past the comma and the blank to 5.
    const TCharClass cls = ClassOf(FChars[std::size_t(p)]);
    if (cls != ccBlank)
        while (p < n && ClassOf(FChars[std::size_t(p)]) == cls)
            ++p;
    while (p < n && ClassOf(FChars[std::size_t(p)]) == ccBlank)
        ++p;
    return p;
}

void TCustomEdit::SelectWordAt(int position) {
    const int n = GetTextLen();
    if (n == 0) return;
    if (FPasswordChar) return SelectAll();
    // A position at the end of the text takes the run of the last character.
    const int i = std::min(position, n - 1);
    const TCharClass cls = ClassOf(FChars[std::size_t(i)]);
    // Example: "foo, bar" at 6 selects 5..8, "bar".
    int s = i, e = i + 1;
    while (s > 0 && ClassOf(FChars[std::size_t(s - 1)]) == cls)
        --s;
    while (e < n && ClassOf(FChars[std::size_t(e)]) == cls)
        ++e;
    SetSelection(s, e);
}

// ---- changing the text -----------------------------------------------------------------------

void TCustomEdit::ReplaceRange(int from, int to, std::u32string_view chars, TEditKind kind) {
    // Typing on from where the last typing ended extends the same undo step.
    const bool continues =
        kind == ekTyping && FLastKind == ekTyping && from == to && from == FLastTypedEnd && FUndo;
    // A new step saves the text and selection as they were before this change. Only one step is
    // kept, so an earlier step is dropped.
    if (!continues) FUndo = std::make_unique<TUndoStep>(TUndoStep{FChars, FAnchor, FCaret});
    // Callers keep from <= to within the text; the caret and anchor land after the new characters.
    FChars.replace(std::size_t(from), std::size_t(to - from), chars);
    FAnchor = FCaret = from + int(chars.size());
    FLastKind = kind;
    // -1 can never equal a position, so the next typing after another kind of change starts a new
    // step.
    FLastTypedEnd = kind == ekTyping ? FCaret : -1;
    FModified = true;
    Changed();
}

void TCustomEdit::Changed() {
    // The extents go stale first because ScrollToCaret and UpdateCaret both read them. CommitText
    // comes last, so the window text and OnChange see the finished state.
    FExtentsValid = false;
    ScrollToCaret();
    UpdateCaret();
    Invalidate();
    CommitText();
}

bool TCustomEdit::InsertText(std::u32string_view chars, TEditKind kind) {
    // A single line takes what comes before the first line break; a NUL ends the text, as the
    // window text it becomes cannot hold one.
    if (const auto brk = chars.find_first_of(std::u32string_view(U"\r\n\0", 3));
        brk != std::u32string_view::npos)
        chars = chars.substr(0, brk);
    const int start = SelStart(), length = SelLength();
    if (FMaxLength > 0) {
        // The room is the limit less the text outside the selection. Example: limit 10, text 8,
        // selection 3 gives room 5.
        const int room = std::max(0, FMaxLength - (GetTextLen() - length));
        if (int(chars.size()) > room) chars = chars.substr(0, std::size_t(room));
    }
    // With nothing to insert and nothing selected there is no change, no undo step and no
    // OnChange; false tells the caller.
    if (chars.empty() && length == 0) return false;
    ReplaceRange(start, start + length, chars, kind);
    return true;
}

void TCustomEdit::DeleteRange(int from, int to) {
    from = std::clamp(from, 0, GetTextLen());
    to = std::clamp(to, 0, GetTextLen());
    // Reversed ranges are accepted and ordered here; an empty range changes nothing.
    if (from > to) std::swap(from, to);
    if (from == to) return;
    ReplaceRange(from, to, {}, ekOther);
}

void TCustomEdit::CommitText() {
    const std::string text = EncodeUTF8(FChars);
    {
        // FCommitting tells WMSetText that the text comes from the edit itself, so its caret, undo
        // step and Modified flag survive. The outer value comes back in the destructor even if
        // Perform throws, so a nested commit does not clear the flag early.
        const bool outer = std::exchange(FCommitting, true);
        struct TReset {
            bool& Flag;
            bool Value;
            ~TReset() { Flag = Value; }
        } reset{FCommitting, outer};
        Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // CM_TEXTCHANGED is sent after the flag is restored; Dispatch turns it into Change and
    // OnChange.
    Perform(CM_TEXTCHANGED);
}

void TCustomEdit::WMSetText(TMessage& m) {
    // The inherited handler stores the new window text in FText.
    inherited::Dispatch(m);
    if (FCommitting) return;
    // Text set from outside: a new text with the caret at its start and nothing to undo.
    FChars = DecodeUTF8(FText);
    // FText is re-encoded from the decoded characters, so it and FChars agree character for
    // character.
    FText = EncodeUTF8(FChars);
    FAnchor = FCaret = 0;
    FScroll = 0;
    FUndo.reset();
    FLastKind = ekOther;
    FModified = false;
    FExtentsValid = false;
    UpdateCaret();
    Invalidate();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// ---- clipboard and undo ----------------------------------------------------------------------

void TCustomEdit::CopyToClipboard() {
    // A password stays inside the edit.
    if (FPasswordChar || SelLength() == 0) return;
    Clipboard().SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
    // Both checks come before CopyToClipboard, so a read-only edit does not copy on a cut either.
    if (FPasswordChar || FReadOnly || SelLength() == 0) return;
    CopyToClipboard();
    ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
    if (FReadOnly) return;
    const std::string text = Clipboard().AsText();
    // Empty clipboard text does nothing. Other text goes through InsertText, keeping what comes
    // before the first line break and cutting it to MaxLength.
    if (!text.empty()) InsertText(DecodeUTF8(text), ekOther);
}

void TCustomEdit::Undo() {
    if (!FUndo) return;
    // The step swaps with the present, so a second undo brings back what the first took away.
    TUndoStep redo{FChars, FAnchor, FCaret};
    FChars = std::move(FUndo->Chars);
    FAnchor = std::clamp(FUndo->Anchor, 0, GetTextLen());
    FCaret = std::clamp(FUndo->Caret, 0, GetTextLen());
    *FUndo = std::move(redo);
    // Typing after an undo starts a new step rather than extending the swapped one.
    FLastKind = ekOther;
    FModified = true;
    Changed();
}

void TCustomEdit::ClearUndo() {
    FUndo.reset();
    FLastKind = ekOther;
}

// ---- geometry --------------------------------------------------------------------------------

std::u32string TCustomEdit::ShownChars() const {
    // A password shows one mask character for each character, so the extents stay one for each
    // character of FChars.
    return FPasswordChar ? std::u32string(FChars.size(), FPasswordChar) : FChars;
}

const std::vector<int>& TCustomEdit::Extents() {
    if (!FExtentsValid) {
        // The measuring canvas on a 1x1 bitmap is made on first use and kept for later measures.
        if (!FMeasure) {
            FMeasureSurface = std::make_unique<TBitmap>(1, 1, pf24bit);
            FMeasure = std::make_unique<TCanvas>(*FMeasureSurface);
        }
        FMeasure->Font() = FFont;
        // Each entry is the x of the right edge of that character, counted from the text's start:
        // PosFromChar reads entry i - 1 as the left of character i and the last entry as the full
        // width.
        FExtents = FMeasure->PartialExtents(EncodeUTF8(ShownChars()));
        // The vector is cut or padded to exactly one entry per character, padding with the last
        // width, so indexing by character position stays in range.
        FExtents.resize(FChars.size(), FExtents.empty() ? 0 : FExtents.back());
        FExtentsValid = true;
    }
    return FExtents;
}

int TCustomEdit::LineHeight() {
    if (FLineHeight == 0) {
        Extents();
        // Extents() runs first so FMeasure exists and carries the edit's font.
        FLineHeight = std::max(1, FMeasure->TextMetrics().Height);
    }
    return FLineHeight;
}

TRect TCustomEdit::TextArea() const {
    TRect r = ClientRect();
    r.Left += EditMargin;
    r.Right -= EditMargin;
    // A field narrower than the two margins gives an empty area rather than a negative width.
    if (r.Right < r.Left) r.Right = r.Left;
    return r;
}

int TCustomEdit::PosFromChar(int index) {
    const std::vector<int>& ext = Extents();
    index = std::clamp(index, 0, int(ext.size()));
    // Example: extents {7, 14, 21}, area left 2, scroll 0: PosFromChar(2) = 2 + 14 = 16.
    return TextArea().Left - FScroll + (index == 0 ? 0 : ext[std::size_t(index - 1)]);
}

int TCustomEdit::CharFromPos(int x) {
    const std::vector<int>& ext = Extents();
    // u is x in text coordinates, measured from the text's first character.
    const int u = x - TextArea().Left + FScroll;
    // The first character whose middle lies right of u: the caret goes before it.
    int lo = 0, hi = int(ext.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int left = mid == 0 ? 0 : ext[std::size_t(mid - 1)];
        const int right = ext[std::size_t(mid)];
        // Binary search on character middles. With extents {7, 14, 21}, u = 10 gives 1 because the
        // middle of character 1 is 10, not left of u; u = 11 gives 2.
        if ((left + right) / 2 < u)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int TCustomEdit::TextTop() {
    const TRect client = ClientRect();
    // The line is centred vertically; a client area lower than the line keeps it at the top.
    return client.Top + std::max(0, (client.Height() - LineHeight()) / 2);
}

void TCustomEdit::ScrollToCaret() {
    const std::vector<int>& ext = Extents();
    const int width = TextArea().Width();
    const int total = ext.empty() ? 0 : ext.back();
    const int caretX = FCaret == 0 ? 0 : ext[std::size_t(FCaret - 1)];
    if (caretX < FScroll) {
        // Leaving on the left shows a quarter of the field before the caret where there is text.
        FScroll = caretX - width / 4;
    } else if (caretX > FScroll + width - 1) {
        FScroll = caretX - width + 1 + width / 4;
    }
    // Never further than the end of the text (with room for the caret) needs.
    FScroll = std::clamp(FScroll, 0, std::max(0, total - width + 1));
    // After the clamp the caret can fall outside the field again; this puts it at the right edge.
    if (caretX < FScroll || caretX > FScroll + width - 1) FScroll = std::max(0, caretX - width + 1);
}

void TCustomEdit::UpdateCaret() {
    // Nothing to place unless this edit holds the window system's caret.
    if (!FHasCaret || !FHandle || WindowSystem().Caret().Owner() != FHandle) return;
    SetCaretPos(PosFromChar(FCaret), TextTop());
}

// ---- messages --------------------------------------------------------------------------------

void TCustomEdit::WMSetFocus(TMessage& m) {
    inherited::Dispatch(m);
    if (!FHandle) return;
    // The caret is one pixel wide and one line high, made anew on each focus because the caret
    // leaves with the focus.
    CreateCaret(FHandle, nullptr, 1, LineHeight());
    FHasCaret = true;
    UpdateCaret();
    ShowCaret(FHandle);
    // With HideSelection, the selection appears again on focus.
    if (SelLength() > 0) Invalidate();
}

void TCustomEdit::WMKillFocus(TMessage& m) {
    inherited::Dispatch(m);
    // A drag selection ends with the focus, so a later move without the button down does not
    // extend it.
    FSelecting = false;
    if (FHasCaret && FHandle && WindowSystem().Caret().Owner() == FHandle) DestroyCaret();
    FHasCaret = false;
    if (SelLength() > 0 && FHideSelection) Invalidate();
}

void TCustomEdit::Dispatch(TMessage& m) {
    const auto wp = int(std::intptr_t(m.WParam));
    const auto lp = int(m.LParam);
    switch (m.Msg) {
    case WM_SETTEXT:
        return WMSetText(m);
    case CM_TEXTCHANGED:
        inherited::Dispatch(m);
        return Change();
    case WM_SETFOCUS:
        return WMSetFocus(m);
    case WM_KILLFOCUS:
        return WMKillFocus(m);
    case WM_GETDLGCODE:
        // Enter and Escape stay with the form, so its default and cancel buttons see them.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
        return;
    case WM_ERASEBKGND:
        // PaintWindow covers the whole client area.
        m.Result = 1;
        return;
    case CM_FONTCHANGED:
        FExtentsValid = false;
        FLineHeight = 0;
        if (FHasCaret && FHandle && WindowSystem().Caret().Owner() == FHandle) {
            CreateCaret(FHandle, nullptr, 1, LineHeight());
            ShowCaret(FHandle);
        }
        ScrollToCaret();
        UpdateCaret();
        return inherited::Dispatch(m);
    case WM_SIZE:
        inherited::Dispatch(m);
        ScrollToCaret();
        UpdateCaret();
        return;
    case EM_GETSEL: {
        // Both ends go through the optional pointers and also come back packed into the result.
        const auto start = std::uint32_t(SelStart()), end = std::uint32_t(SelStart() + SelLength());
        if (m.WParam) *reinterpret_cast<std::uint32_t*>(m.WParam) = start;
        if (m.LParam) *reinterpret_cast<std::uint32_t*>(m.LParam) = end;
        m.Result = MakeLParam(int(start), int(end));
        return;
    }
    case EM_SETSEL:
        // A negative start keeps only the caret. A negative end means the text's end, so (0, -1)
        // selects everything.
        if (wp < 0)
            SetSelection(FCaret, FCaret);
        else
            SetSelection(wp, lp < 0 ? GetTextLen() : lp);
        m.Result = 1;
        return;
    case EM_POSFROMCHAR:
        m.Result = MakeLParam(PosFromChar(wp), TextTop());
        return;
    case EM_CHARFROMPOS:
        m.Result = CharFromPos(LParamToPoint(m.LParam).X);
        return;
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(m.LParam);
        const bool canUndo = m.WParam != 0;
        // With wParam 0 the previous undo step is set aside and put back after, so this
        // replacement cannot be undone.
        std::unique_ptr<TUndoStep> kept = canUndo ? nullptr : std::move(FUndo);
        InsertText(DecodeUTF8(text ? text : ""), ekOther);
        if (!canUndo) FUndo = std::move(kept);
        return;
    }
    case EM_LIMITTEXT:
        SetMaxLength(wp);
        return;
    case EM_GETLIMITTEXT:
        m.Result = FMaxLength;
        return;
    case EM_SETREADONLY:
        SetReadOnly(m.WParam != 0);
        m.Result = 1;
        return;
    case EM_SETPASSWORDCHAR:
        SetPasswordChar(char32_t(m.WParam));
        return;
    case EM_GETPASSWORDCHAR:
        m.Result = LRESULT(FPasswordChar);
        return;
    case EM_GETMODIFY:
        m.Result = FModified;
        return;
    case EM_SETMODIFY:
        FModified = m.WParam != 0;
        return;
    case EM_CANUNDO:
        m.Result = CanUndo();
        return;
    case EM_EMPTYUNDOBUFFER:
        return ClearUndo();
    case EM_UNDO:
    case WM_UNDO:
        // The result says whether there was a step to undo, read before Undo swaps it.
        m.Result = CanUndo();
        return Undo();
    case WM_CUT:
        return CutToClipboard();
    case WM_COPY:
        return CopyToClipboard();
    case WM_PASTE:
        return PasteFromClipboard();
    case WM_CLEAR:
        if (!FReadOnly) ClearSelection();
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- keyboard and mouse ----------------------------------------------------------------------

void TCustomEdit::KeyDown(int& key, TShiftState shift) {
    inherited::KeyDown(key, shift);
    const bool extend = shift & ssShift;
    const bool ctrl = shift & ssCtrl;
    // Alt combinations are left to the form and its accelerators.
    if (shift & ssAlt) return;
    switch (key) {
    case VK_LEFT:
        // Left with a selection and no Shift collapses it to its start, as Right collapses it to
        // its end.
        if (ctrl)
            MoveCaret(WordLeft(FCaret), extend);
        else if (!extend && SelLength() > 0)
            MoveCaret(SelStart(), false);
        else
            MoveCaret(FCaret - 1, extend);
        break;
    case VK_RIGHT:
        if (ctrl)
            MoveCaret(WordRight(FCaret), extend);
        else if (!extend && SelLength() > 0)
            MoveCaret(SelStart() + SelLength(), false);
        else
            MoveCaret(FCaret + 1, extend);
        break;
    case VK_HOME:
        MoveCaret(0, extend);
        break;
    case VK_END:
        MoveCaret(GetTextLen(), extend);
        break;
    case VK_DELETE:
        // Shift+Delete cuts and leaves the read-only check to CutToClipboard. Otherwise a
        // read-only edit deletes nothing, and Ctrl+Delete deletes to the next word start.
        if (extend && !ctrl)
            CutToClipboard();
        else if (FReadOnly)
            return;
        else if (SelLength() > 0)
            ClearSelection();
        else
            DeleteRange(FCaret, ctrl ? WordRight(FCaret) : FCaret + 1);
        break;
    case VK_INSERT:
        // Shift+Insert pastes and Ctrl+Insert copies; any other combination leaves the key
        // unhandled.
        if (extend && !ctrl)
            PasteFromClipboard();
        else if (ctrl && !extend)
            CopyToClipboard();
        else
            return;
        break;
    default:
        return;
    }
    // A handled key is set to 0 so nothing after this acts on it; unhandled keys return above with
    // the key unchanged.
    key = 0;
}

void TCustomEdit::KeyPress(char32_t& key) {
    inherited::KeyPress(key);
    switch (key) {
    case 0:
        return;
    case 1: // Ctrl+A
        SelectAll();
        break;
    case 3: // Ctrl+C
        CopyToClipboard();
        break;
    case 22: // Ctrl+V
        PasteFromClipboard();
        break;
    case 24: // Ctrl+X
        CutToClipboard();
        break;
    case 26: // Ctrl+Z
        if (!FReadOnly) Undo();
        break;
    case 8: // Backspace, with Ctrl a word
    // 127, and 8 while Control is held (GetKeyState below 0), delete back to the start of the
    // word; plain 8 deletes one character.
    case 127:
        if (FReadOnly) break;
        if (SelLength() > 0)
            ClearSelection();
        else if (key == 127 || GetKeyState(VK_CONTROL) < 0)
            DeleteRange(WordLeft(FCaret), FCaret);
        else
            DeleteRange(FCaret - 1, FCaret);
        break;
    default:
        // Other control characters (Enter, Escape, Tab) are not text.
        if (key < 32 || FReadOnly) return;
        // Each typed character is an ekTyping edit, so a run typed at the caret is undone as one
        // step.
        InsertText(std::u32string(1, key), ekTyping);
        break;
    }
    key = 0;
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // The focus comes first, while the button is down, so DoEnter skips AutoSelect and the
        // click places the caret.
        if (!Focused() && CanFocus()) SetFocus();
        if (shift & ssDouble) {
            FSelecting = false;
            SelectWordAt(CharFromPos(x));
        } else {
            // Shift with a click extends the selection from the anchor; FSelecting lets MouseMove
            // drag it further.
            MoveCaret(CharFromPos(x), shift & ssShift);
            FSelecting = true;
        }
    }
    inherited::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
    // Dragging beyond the field gives positions before 0 or past the end, which SetSelection
    // clamps.
    if (FSelecting && (shift & ssLeft)) MoveCaret(CharFromPos(x), true);
    inherited::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) FSelecting = false;
    inherited::MouseUp(button, shift, x, y);
}

void TCustomEdit::DoEnter() {
    // Focus that came by the keyboard selects everything; a click places the caret instead.
    if (FAutoSelect && !(FControlState & csLButtonDown)) SelectAll();
    inherited::DoEnter();
}

// ---- painting --------------------------------------------------------------------------------

void TCustomEdit::PaintWindow(HDC dc) {
    TCanvas& c = *dc;
    c.FillRect(ClientRect(), FColor);
    const TRect area = TextArea();
    // An empty text or text area leaves only the background fill.
    if (area.IsEmpty() || FChars.empty()) return;
    const std::string shown = EncodeUTF8(ShownChars());
    const int top = TextTop();
    const int x = area.Left - FScroll;
    auto guard = c.Save();
    // The text is clipped to the area inside the margins, so scrolled text does not draw over
    // them.
    c.IntersectClipRect(area);
    c.Font() = FFont;
    c.Font().SetColor(FEnabled ? FFont.Color() : clGrayText);
    c.SetBkMode(bkTransparent);
    c.SetTextAlign(TA_LEFT | TA_TOP);
    c.TextOut(x, top, shown);
    // No highlight when nothing is selected, when the edit is disabled, or when it is hidden for
    // lost focus.
    if (SelLength() == 0 || !FEnabled || (FHideSelection && !Focused())) return;
    // The selection is drawn over the plain text: a highlight rectangle, then the same text again
    // in the highlight colour, clipped to that rectangle.
    const TRect sel(PosFromChar(SelStart()), top, PosFromChar(SelStart() + SelLength()), top + LineHeight());
    c.FillRect(sel, clHighlight);
    c.IntersectClipRect(sel);
    c.Font().SetColor(clHighlightText);
    c.TextOut(x, top, shown);
}

// ---- TButton ---------------------------------------------------------------------------------

const TClassInfo& TButton::StaticClassInfo() {
    using C = TButton;
    // ModalResult takes 0 to 1000, and Pressed can be read only.
    static const TClassInfo info = TClassInfoBuilder<C>("TButton", &TWinControl::StaticClassInfo())
                                       .Bool("Default", &C::Default, &C::SetDefault)
                                       .Bool("Cancel", &C::Cancel, &C::SetCancel)
                                       .Int("ModalResult", &C::ModalResult, &C::SetModalResult, 0, 1000)
                                       .Bool("Pressed", &C::Pressed, nullptr)
                                       .Build();
    return info;
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    FWidth = 75;
    FHeight = 25;
    FTabStop = true;
    FColor = clBtnFace;
    FParentColor = false;
    // Clicks are the press behaviour's own; a quick second press is a second click.
    FControlStyle = csCaptureMouse | csSetCaption | csOpaque;
    // A button shows whether Return would click it, which follows the focus.
    SetHearsFocusChanges(true);
}

void TButton::SetDefault(bool value) {
    if (!Store(FDefault, value)) return;
    const TCustomForm* form = GetParentForm(this);
    // Which button looks active depends on the form's active control, so it is worked out again.
    UpdateActive(form ? form->ActiveControl() : nullptr);
}

void TButton::UpdateActive(const TWinControl* focused) {
    // A focused button is the only active one; with the focus elsewhere the default button is.
    // Example: OK default, focus on Cancel: Cancel active, OK not.
    const bool active = dynamic_cast<const TButton*>(focused) ? focused == this : FDefault;
    if (Store(FActive, active)) Invalidate();
}

void TButton::Click() {
    // Setting the form's modal result may end the button; the inherited Click runs only while self
    // still holds it.
    TComponentRef<TButton> self(this);
    if (FModalResult != mrNone)
        if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    if (self) inherited::Click();
}

void TButton::SetPressed(bool value) {
    if (Store(FPressed, value)) Invalidate();
}

void TButton::CancelPress() {
    FTracking = false;
    FSpaceDown = false;
    SetPressed(false);
}

void TButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // FActive tells the form whether this button answers Return as the default push button.
        m.Result = DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        return;
    case WM_ERASEBKGND:
        m.Result = 1;
        return;
    case CM_FOCUSCHANGED:
        UpdateActive(reinterpret_cast<const TWinControl*>(m.LParam));
        return;
    case CM_DIALOGKEY: {
        const int key = int(m.WParam);
        const bool plain = (KeyDataToShiftState(m.LParam) & (ssShift | ssCtrl | ssAlt)) == 0;
        // Only Return or Escape without Shift, Ctrl or Alt: Return clicks the active button,
        // Escape the Cancel button. A button that cannot take the focus does not answer.
        if (plain && ((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) && CanFocus()) {
            m.Result = 1;
            Click();
            return;
        }
        return inherited::Dispatch(m);
    }
    case CM_DIALOGCHAR:
        // A key matching the caption's accelerator letter clicks the button.
        if (IsAccel(char32_t(m.WParam), FText) && CanFocus()) {
            m.Result = 1;
            Click();
        }
        return;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case CM_ENABLEDCHANGED:
        // Losing the focus, a cancel mode or a change of enabled state ends any press without a
        // click.
        CancelPress();
        Invalidate();
        return inherited::Dispatch(m);
    case WM_SETFOCUS:
        Invalidate();
        return inherited::Dispatch(m);
    case WM_CAPTURECHANGED:
        // Losing the capture while the button is still held (not the release itself) ends the
        // press without a click.
        if (FTracking && (FControlState & csLButtonDown) && !MouseCapture()) CancelPress();
        return inherited::Dispatch(m);
    case CM_TEXTCHANGED:
        Invalidate();
        return inherited::Dispatch(m);
    default:
        inherited::Dispatch(m);
    }
}

void TButton::KeyDown(int& key, TShiftState shift) {
    inherited::KeyDown(key, shift);
    // Space shows the button pressed; the click comes when Space is released, in KeyUp.
    if (key == VK_SPACE && !(shift & (ssAlt | ssCtrl))) {
        FSpaceDown = true;
        SetPressed(true);
        key = 0;
    }
}

void TButton::KeyUp(int& key, TShiftState shift) {
    inherited::KeyUp(key, shift);
    // FSpaceDown makes sure this button saw the Space press, so a release whose press went
    // elsewhere does not click.
    if (key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        SetPressed(false);
        key = 0;
        Click();
    }
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && FEnabled) {
        TComponentRef<TButton> self(this);
        if (!Focused() && CanFocus()) SetFocus();
        // SetFocus may end the button, so nothing more is done when self no longer holds it.
        if (!self) return;
        FTracking = true;
        SetPressed(true);
    }
    inherited::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
    // While tracking, the pressed look follows whether the pointer is over the button.
    if (FTracking) SetPressed(ClientRect().Contains({x, y}));
    inherited::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TComponentRef<TButton> self(this);
    if (button == mbLeft && FTracking) {
        FTracking = false;
        SetPressed(false);
        // The click comes only when the left button is released over the button.
        if (ClientRect().Contains({x, y})) Click();
    }
    if (self) inherited::MouseUp(button, shift, x, y);
}

void TButton::PaintWindow(HDC dc) {
    TCanvas& c = *dc;
    TRect r = ClientRect();
    if (r.IsEmpty()) return;
    // The active button gets a one-pixel dark frame, and its face is drawn inside the frame.
    if (FActive) {
        c.Brush().Color = clWindowFrame;
        c.Brush().Style = bsSolid;
        c.FrameRect(r);
        r.Inflate(-1, -1);
    }
    unsigned state = DFCS_BUTTONPUSH;
    if (FPressed) state |= DFCS_PUSHED;
    if (!FEnabled) state |= DFCS_INACTIVE;
    c.DrawFrameControl(r, DFC_BUTTON, state);
    TRect text = r;
    // A pressed caption moves down and right one pixel, with the face.
    if (FPressed) text.Offset(1, 1);
    {
        auto guard = c.Save();
        // The caption is clipped to inside the raised edge.
        c.IntersectClipRect(r.Inflated(-2, -2));
        c.Font() = FFont;
        c.SetBkMode(bkTransparent);
        const unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (FEnabled) {
            c.DrawText(FText, text, format);
        } else {
            // The classic embossed look of a disabled caption.
            TRect light = text.Offsetted(1, 1);
            c.Font().SetColor(clBtnHighlight);
            c.DrawText(FText, light, format);
            c.Font().SetColor(clBtnShadow);
            c.DrawText(FText, text, format);
        }
    }
    if (Focused()) c.DrawFocusRect(ClientRect().Inflated(-4, -4));
}

// ---- the label ------------------------------------------------------------------------------

const TClassInfo& TLabel::StaticClassInfo() {
    using C = TLabel;
    static const TClassInfo info =
        TClassInfoBuilder<C>("TLabel", &TGraphicControl::StaticClassInfo())
            .Bool("WordWrap", &C::WordWrap, &C::SetWordWrap)
            .Enum("Layout", TextLayoutInfo, &C::Layout, &C::SetLayout)
            .Enum("EllipsisPosition", EllipsisPositionInfo, &C::EllipsisPosition, &C::SetEllipsisPosition)
            .Bool("ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar)
            .Build();
    return info;
}

void TLabel::Changed(bool changed) {
    if (changed) Invalidate();
}

void TLabel::SetWordWrap(bool value) {
    Changed(Store(FWordWrap, value));
}

void TLabel::SetLayout(TTextLayout value) {
    Changed(Store(FLayout, value));
}

void TLabel::SetEllipsisPosition(TEllipsisPosition value) {
    Changed(Store(FEllipsisPosition, value));
}

void TLabel::SetShowAccelChar(bool value) {
    Changed(Store(FShowAccelChar, value));
}

unsigned TLabel::DrawTextFlags() const {
    // Without ShowAccelChar, an ampersand shows as itself instead of underlining the next letter.
    unsigned flags = DT_LEFT | (FShowAccelChar ? 0u : unsigned(DT_NOPREFIX));
    // Wrapped text ignores Layout and EllipsisPosition.
    if (FWordWrap) return flags | DT_WORDBREAK | DT_EXPANDTABS;
    // Placing and shortening apply to a single line only, as the classic text drawing has it.
    flags |= DT_SINGLELINE;
    if (FLayout == tlCenter) flags |= DT_VCENTER;
    if (FLayout == tlBottom) flags |= DT_BOTTOM;
    if (FEllipsisPosition == epPathEllipsis) flags |= DT_PATH_ELLIPSIS;
    if (FEllipsisPosition == epEndEllipsis) flags |= DT_END_ELLIPSIS;
    return flags;
}

void TLabel::Dispatch(TMessage& m) {
    inherited::Dispatch(m);
    // A new caption or font is shown at once, wherever the label is.
    if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED) Invalidate();
}

void TLabel::Paint() {
    TCanvas& c = Canvas();
    c.Font() = Font();
    c.SetBkMode(bkTransparent);
    TRect r = ClientRect();
    // The label draws its caption with the flags from DrawTextFlags, which the message box also
    // uses to measure its text.
    c.DrawText(Caption(), r, DrawTextFlags());
}
