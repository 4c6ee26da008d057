// TControl, TGraphicControl, TMouse and the shared helpers of the control layer.

#include "platform/forms/Controls.h"

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/core/UpdateBracket.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwctype>

// ---- enumeration names and the published properties ------------------------------------------

namespace {
// The position of each name in the array is what pairs it with a value of TAlign, so the order
// here has to follow the enum's order.
constexpr std::array<std::string_view, 7> AlignNames = {"alNone",  "alTop",    "alBottom", "alLeft",
                                                        "alRight", "alClient", "alCustom"};
constexpr std::array<std::string_view, 4> BiDiModeNames = {
    "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};
constexpr std::array<std::string_view, 4> FontStyleNames = {"fsBold", "fsItalic", "fsUnderline",
                                                            "fsStrikeOut"};
} // namespace

const TEnumInfo AlignInfo{"TAlign", AlignNames};
constexpr std::string_view DragModeNames[] = {"dmManual", "dmAutomatic"};
const TEnumInfo DragModeInfo{"TDragMode", DragModeNames};
// Unlike the tables above, the anchor names and the type name come from the enum's own reflection
// data rather than a local list.
const TEnumInfo AnchorsInfo{NuvEnumTypeInfo<TAnchorKind>.Name, TNuvEnumNames<TAnchorKind>::Items};
const TEnumInfo BiDiModeInfo{"TBiDiMode", BiDiModeNames};
const TEnumInfo FontStylesInfo{"TFontStyle", FontStyleNames};

// Converts a stored cursor value to its text for the IntText properties "Cursor" and "DragCursor".
static std::string CursorText(long long v) {
    return CursorToString(TCursor(v));
}
// Returns nullopt when the text names no cursor, so a failed parse stays distinct from a real
// crDefault.
static std::optional<long long> CursorValue(std::string_view s) {
    TCursor c = crDefault;
    if (!StringToCursor(s, c)) return std::nullopt;
    return c;
}

// Built once on first call as a function-local static. Font and Constraints members are reached
// through lambdas because they live on sub-objects. A null setter, as on "Dragging" and
// "MouseInControl", leaves the property read-only. Coordinates are limited to
// ±MaxControlCoordinate and extents to 0..MaxControlExtent.
const TClassInfo& TControl::StaticClassInfo() {
    using C = TControl;
    static const TClassInfo info =
        TClassInfoBuilder<C>("TControl", &TComponent::StaticClassInfo())
            .Int("Left", &C::Left, &C::SetLeft, -MaxControlCoordinate, MaxControlCoordinate)
            .Int("Top", &C::Top, &C::SetTop, -MaxControlCoordinate, MaxControlCoordinate)
            .Int("Width", &C::Width, &C::SetWidth, 0, MaxControlExtent)
            .Int("Height", &C::Height, &C::SetHeight, 0, MaxControlExtent)
            .Int("ClientWidth", &C::ClientWidth, &C::SetClientWidth, 0, MaxControlExtent)
            .Int("ClientHeight", &C::ClientHeight, &C::SetClientHeight, 0, MaxControlExtent)
            .Enum("Align", AlignInfo, &C::Align, &C::SetAlign)
            .Set("Anchors", AnchorsInfo, &C::Anchors, &C::SetAnchors)
            .Bool("AutoSize", &C::AutoSize, &C::SetAutoSize)
            .Bool("Visible", &C::Visible, &C::SetVisible)
            .Bool("Enabled", &C::Enabled, &C::SetEnabled)
            .Str("Caption", &C::Caption, &C::SetCaption)
            .Str("Text", &C::Text, &C::SetText)
            .Color("Color", &C::Color, &C::SetColor)
            .Bool("ParentColor", &C::ParentColor, &C::SetParentColor)
            .Bool("ParentFont", &C::ParentFont, &C::SetParentFont)
            .Str(
                "Font.Name", [](const C& c) { return c.Font().Name(); },
                [](C& c, const std::string& v) { c.Font().SetName(v); })
            .Int(
                "Font.Size", [](const C& c) { return c.Font().Size(); },
                [](C& c, int v) { c.Font().SetSize(v); })
            .Int(
                "Font.Height", [](const C& c) { return c.Font().Height(); },
                [](C& c, int v) { c.Font().SetHeight(v); })
            .Color(
                "Font.Color", [](const C& c) { return c.Font().Color(); },
                [](C& c, TColor v) { c.Font().SetColor(v); })
            .Set(
                "Font.Style", FontStylesInfo, [](const C& c) { return c.Font().Style(); },
                [](C& c, TFontStyles v) { c.Font().SetStyle(v); })
            .Str("Hint", &C::Hint, &C::SetHint)
            .Bool("ShowHint", &C::ShowHint, &C::SetShowHint)
            .Bool("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint)
            .Enum("BiDiMode", BiDiModeInfo, &C::BiDiMode, &C::SetBiDiMode)
            .Bool("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode)
            .IntText("Cursor", CursorText, CursorValue, &C::Cursor, &C::SetCursor)
            .Enum("DragMode", DragModeInfo, &C::DragMode, &C::SetDragMode)
            .IntText("DragCursor", CursorText, CursorValue, &C::DragCursor, &C::SetDragCursor)
            .Bool("Dragging", &C::Dragging, nullptr)
            .Enum("DragKind", EnumInfoOf<TDragKind>(), &C::DragKind, &C::SetDragKind)
            .Enum("DockOrientation", EnumInfoOf<TDockOrientation>(), &C::DockOrientation,
                  &C::SetDockOrientation)
            .Int(
                "Constraints.MinWidth", [](const C& c) { return c.Constraints().MinWidth(); },
                [](C& c, int v) { c.Constraints().SetMinWidth(v); })
            .Int(
                "Constraints.MinHeight", [](const C& c) { return c.Constraints().MinHeight(); },
                [](C& c, int v) { c.Constraints().SetMinHeight(v); })
            .Int(
                "Constraints.MaxWidth", [](const C& c) { return c.Constraints().MaxWidth(); },
                [](C& c, int v) { c.Constraints().SetMaxWidth(v); })
            .Int(
                "Constraints.MaxHeight", [](const C& c) { return c.Constraints().MaxHeight(); },
                [](C& c, int v) { c.Constraints().SetMaxHeight(v); })
            .Bool(
                "MouseInControl", [](const C& c) { return Mouse().MouseControl() == &c; }, nullptr)
            .Build();
    return info;
}

const TClassInfo& TGraphicControl::StaticClassInfo() {
    // Publishes nothing of its own; the property list is TControl's, through the base pointer.
    static const TClassInfo info("TGraphicControl", &TControl::StaticClassInfo(), {});
    return info;
}

// ---- helpers ---------------------------------------------------------------------------------

void TSizeConstraints::Apply(int& width, int& height) const {
    // Maximums are applied before minimums, so a minimum above the maximum wins. For example, with
    // MinWidth 100, MaxWidth 50 and width 80, the width goes to 50 and then to 100. A maximum of 0
    // means no maximum.
    if (FMaxWidth > 0 && width > FMaxWidth) width = FMaxWidth;
    if (FMaxHeight > 0 && height > FMaxHeight) height = FMaxHeight;
    if (width < FMinWidth) width = FMinWidth;
    if (height < FMinHeight) height = FMinHeight;
}

// Climbs to the topmost ancestor and returns it only if that is a form, so a tree rooted in any
// other control gives null; a null control also gives null.
TCustomForm* GetParentForm(const TControl* control) {
    while (control && control->Parent())
        control = control->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

// GetKeyState is negative while a key is down, so each test reads the live state at the time of
// the call, not the state when a message was queued.
TShiftState KeyboardStateToShiftState() {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
    return s;
}

// Bit 29 of a key message's lParam is the context code, which is set while Alt is held. Shift and
// Ctrl have no such bit and are read from the live key state.
TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (keyData & (LPARAM(1) << 29)) s |= ssAlt;
    return s;
}

// The MK_ flags in a mouse message's wParam cover Shift, Ctrl and the buttons but have no Alt
// flag, so Alt alone comes from the live key state.
TShiftState MouseKeysToShiftState(WPARAM keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

// Decodes one UTF-8 sequence at i and moves i past it. The lead byte gives the length, and
// continuation bytes add 6 bits each. For "é" (C3 A9): the length is 2 and cp starts at 0x03, then
// (0x03 << 6) | 0x29 = 0xE9. A sequence that would run past the end consumes only its lead byte. A
// byte that is no valid lead byte is taken alone at its own value.
static char32_t DecodeOne(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 1;
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    if (i + std::size_t(len) > s.size()) len = 1;
    for (int k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
    i += std::size_t(len);
    return cp;
}

// Only the first single '&' marks the accelerator: "&&" is a literal ampersand and is skipped. A
// '&' at the very end gives false. For "Save && &Exit", the "&&" is passed over and 'E' is
// compared with ch, ignoring case as towupper sees it.
bool IsAccel(char32_t ch, std::string_view caption) {
    for (std::size_t i = 0; i < caption.size();) {
        if (caption[i] != '&') {
            ++i;
            continue;
        }
        ++i;
        if (i >= caption.size()) return false;
        if (caption[i] == '&') {
            ++i;
            continue;
        }
        const char32_t accel = DecodeOne(caption, i);
        return std::towupper(wint_t(accel)) == std::towupper(wint_t(ch));
    }
    return false;
}

// ---- TControl --------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    (void)Mouse();
    // Perform goes through WindowProc, so code that replaces it sees every message first; the
    // default simply calls WndProc.
    WindowProc = [this](TMessage& m) { WndProc(m); };
    // CMParentFontChanged sets FFontFromParent around its Assign. Any other change to the font
    // ends inheriting the parent's font before CM_FONTCHANGED goes out.
    FFont.OnChange = [this] {
        if (!FFontFromParent) FParentFont = false;
        Perform(CM_FONTCHANGED);
    };
    // The new limits are applied to the current size at once, so a control already outside them
    // moves through SetBounds with all its usual notifications.
    FConstraints.OnChange = [this] {
        // New limits change what an alignment pass would give even where the bounds stay.
        if (FParent) FParent->AlignCacheStale();
        int w = FWidth, h = FHeight;
        FConstraints.Apply(w, h);
        if (w != FWidth || h != FHeight) SetBounds(FLeft, FTop, w, h);
    };
}

// Order matters. The control first marks itself destroying and stops any drag it is the source of.
// It then leaves its dock host, telling the host only if the host is not itself going. It drops
// out of the mouse's entered and capture slots so nothing points at it. Its callbacks are cut
// before it finally leaves its parent.
TControl::~TControl() {
    Destroying();
    DragSourceDestroying(this);
    if (TWinControl* host = HostDockSite()) {
        std::erase(host->FDockClients, this);
        FHostDockSite = nullptr;
        if (!host->IsDestroying()) host->DoRemoveDockClient(this);
    }
    Mouse().Forget(this);
    FFont.OnChange = nullptr;
    FConstraints.OnChange = nullptr;
    if (FParent) FParent->RemoveControl(this);
}

// Synchronous. Result starts at 0, so a message nobody answers returns 0.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage m{Msg, WParam, LParam, 0};
    if (WindowProc)
        WindowProc(m);
    else
        WndProc(m);
    return m.Result;
}

// Drag handling sees the message first and may consume it. For mouse messages, double clicks
// become plain presses when csDoubleClicks is absent. This happens before csLButtonDown is
// tracked, so both kinds set it. The mouse hook (the application's hint handling) may free the
// control, so dispatch stops if the ref went null.
void TControl::WndProc(TMessage& m) {
    if (DragMessage(this, m)) return;
    if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST) {
        if ((m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) && FDragMode == dmAutomatic &&
            !IsDesigning()) {
            // The press belongs to the drag: the control sees no button going down.
            BeginDrag(Mouse().DragImmediate);
            return;
        }
        if (!(FControlStyle & csDoubleClicks)) {
            if (m.Msg == WM_LBUTTONDBLCLK) m.Msg = WM_LBUTTONDOWN;
            if (m.Msg == WM_RBUTTONDBLCLK) m.Msg = WM_RBUTTONDOWN;
            if (m.Msg == WM_MBUTTONDBLCLK) m.Msg = WM_MBUTTONDOWN;
        }
        if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) FControlState |= csLButtonDown;
        if (m.Msg == WM_LBUTTONUP) FControlState &= ~csLButtonDown;
        if (Mouse().OnMouseMessage) {
            TComponentRef<TControl> self(this);
            Mouse().OnMouseMessage(this, m);
            if (!self) return;
        }
    }
    Dispatch(m);
}

void TControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
        return WMMouseButton(m, mbLeft, true, false);
    case WM_RBUTTONDOWN:
        return WMMouseButton(m, mbRight, true, false);
    case WM_MBUTTONDOWN:
        return WMMouseButton(m, mbMiddle, true, false);
    case WM_LBUTTONDBLCLK:
        return WMMouseButton(m, mbLeft, true, true);
    case WM_RBUTTONDBLCLK:
        return WMMouseButton(m, mbRight, true, true);
    case WM_MBUTTONDBLCLK:
        return WMMouseButton(m, mbMiddle, true, true);
    case WM_LBUTTONUP:
        return WMMouseButton(m, mbLeft, false, false);
    case WM_RBUTTONUP:
        return WMMouseButton(m, mbRight, false, false);
    case WM_MBUTTONUP:
        return WMMouseButton(m, mbMiddle, false, false);
    case WM_MOUSEMOVE:
        return WMMouseMove(m);
    case WM_MOUSEWHEEL:
        return WMMouseWheel(m);
    case WM_CONTEXTMENU:
        return WMContextMenu(m);
    case WM_SETTEXT:
        return WMSetText(m);
    case WM_GETTEXTLENGTH:
        m.Result = LRESULT(FText.size());
        return;
    // WParam is the buffer size including the terminator, so at most WParam − 1 bytes are copied.
    // For example, with WParam 4 and text "Hello", the result is "Hel" and Result is 3. With
    // WParam 0, nothing is written and Result stays 0.
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(m.LParam);
        if (!buffer || m.WParam == 0) return;
        const std::size_t n = std::min<std::size_t>(m.WParam - 1, FText.size());
        std::memcpy(buffer, FText.data(), n);
        buffer[n] = '\0';
        m.Result = LRESULT(n);
        return;
    }
    // A cancelled mode must not leave this control holding the mouse.
    case WM_CANCELMODE:
        if (MouseCapture()) SetMouseCapture(false);
        return DefaultHandler(m);
    case CM_VISIBLECHANGED:
        return CMVisibleChanged(m);
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_APPEARANCECHANGED:
        Invalidate();
        return;
    case CM_PARENTFONTCHANGED:
        return CMParentFontChanged(m);
    case CM_PARENTCOLORCHANGED:
        return CMParentColorChanged(m);
    case CM_PARENTSHOWHINTCHANGED:
        return CMParentShowHintChanged(m);
    case CM_MOUSEENTER:
        return CMMouseEnter(m);
    case CM_MOUSELEAVE:
        return CMMouseLeave(m);
    case CM_HITTEST:
        m.Result = HTCLIENT;
        return;
    // Takes effect only while the mouse is over this control and no screen-wide cursor overrides
    // it; crDefault shows as the arrow.
    case CM_CURSORCHANGED:
        if (Mouse().MouseControl() == this && Screen().Cursor() == crDefault)
            WindowSystem().SetCursor(FCursor == crDefault ? crArrow : FCursor);
        return;
    default:
        DefaultHandler(m);
    }
}

void TControl::DefaultHandler(TMessage&) {}

// DefaultHandler runs first and may free the control, hence the ref checks. Capture and DblClick
// are run only for the left button. A plain left press marks csClicked, and the matching release
// raises Click only if it ends inside the client rect. A double click sets no csClicked, so the
// release after it does not raise Click.
void TControl::WMMouseButton(TMessage& m, TMouseButton button, bool down, bool dbl) {
    const TPoint p = LParamToPoint(m.LParam);
    TShiftState shift = MouseKeysToShiftState(m.WParam);
    if (dbl) shift |= ssDouble;
    TComponentRef<TControl> self(this);
    DefaultHandler(m);
    if (!self) return;
    if (down) {
        if (button == mbLeft) {
            if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
            if (dbl) {
                if (FControlStyle & csClickEvents) DblClick();
            } else if (FControlStyle & csClickEvents) {
                FControlState |= csClicked;
            }
        }
        if (self && !(FControlStyle & csNoStdEvents)) MouseDown(button, shift, p.X, p.Y);
        return;
    }
    if (button == mbLeft) {
        if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
        if (FControlState & csClicked) {
            FControlState &= ~csClicked;
            if (ClientRect().Contains(p)) Click();
        }
    }
    if (self && !(FControlStyle & csNoStdEvents)) MouseUp(button, shift, p.X, p.Y);
}

void TControl::WMMouseMove(TMessage& m) {
    TComponentRef<TControl> self(this);
    DefaultHandler(m);
    // With csNoStdEvents the message still reaches DefaultHandler; only the OnMouseMove path is
    // skipped.
    if (!self || (FControlStyle & csNoStdEvents)) return;
    const TPoint p = LParamToPoint(m.LParam);
    MouseMove(MouseKeysToShiftState(m.WParam), p.X, p.Y);
}

// The low word of wParam holds the MK_ flags and the high word the rotation. The rotation is cast
// to int16 so that turning toward the user is negative, for example 0xFF88 gives −120. A handled
// wheel returns 1 and skips the default.
void TControl::WMMouseWheel(TMessage& m) {
    const TShiftState shift = MouseKeysToShiftState(LoWord(m.WParam));
    const int delta = std::int16_t(HiWord(m.WParam));
    if (DoMouseWheel(shift, delta, LParamToPoint(m.LParam))) {
        m.Result = 1;
        return;
    }
    DefaultHandler(m);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    return handled;
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
    if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

// A nonzero Result means the message was already answered, and it is left alone. A screen point of
// (−1, −1) marks a keyboard request. The handler is then given (−1, −1), and the popup opens at
// the control's client origin instead of at the mouse.
void TControl::WMContextMenu(TMessage& m) {
    if (m.Result) return;
    TPoint screen = LParamToPoint(m.LParam);
    const bool fromKeyboard = screen.X == -1 && screen.Y == -1;
    bool handled = false;
    DoContextPopup(fromKeyboard ? TPoint{-1, -1} : ScreenToClient(screen), handled);
    if (handled) {
        m.Result = 1;
        return;
    }
    if (FPopupMenu && FPopupMenu->AutoPopup()) {
        if (fromKeyboard) screen = ClientToScreen({0, 0});
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(screen.X, screen.Y);
        m.Result = 1;
        return;
    }
    DefaultHandler(m);
}

// A null text pointer empties the text. Result 1 reports that the text was taken.
void TControl::WMSetText(TMessage& m) {
    const char* text = reinterpret_cast<const char*>(m.LParam);
    FText = text ? text : "";
    DefaultHandler(m);
    m.Result = 1;
}

// Equal text returns early, so CM_TEXTCHANGED and the dock notice go out only for a real change.
void TControl::SetText(const std::string& text) {
    if (text == FText) return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Perform(CM_TEXTCHANGED);
    SendDockNotification(CM_TEXTCHANGED);
}

// Invalidates the control's area whether or not it is now visible, so a control just hidden gets
// its background repainted. The background is left unerased only when the control is visible and
// opaque.
void TControl::CMVisibleChanged(TMessage&) {
    InvalidateControl(true, FVisible && (FControlStyle & csOpaque));
}

// The flag tells the font's OnChange that this change comes from the parent, so FParentFont stays
// set.
void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || !FParent) return;
    FFontFromParent = true;
    FFont.Assign(FParent->Font());
    FFontFromParent = false;
}

// A nonzero WParam carries the colour itself in LParam; otherwise the parent's colour is taken.
// SetColor clears FParentColor, so it is set again afterwards to keep following the parent.
void TControl::CMParentColorChanged(TMessage& m) {
    if (!FParentColor) return;
    if (m.WParam)
        SetColor(TColor(m.LParam));
    else if (FParent)
        SetColor(FParent->Color());
    FParentColor = true;
}

// CM_SHOWHINTCHANGED goes out only when the inherited value actually differs.
void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || !FParent) return;
    if (FShowHint != FParent->ShowHint()) {
        FShowHint = FParent->ShowHint();
        Perform(CM_SHOWHINTCHANGED);
    }
}

// The event is raised only when LParam is zero; a message with any other LParam passes without it.
void TControl::CMMouseEnter(TMessage& m) {
    if (m.LParam == 0 && OnMouseEnter) OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage& m) {
    if (m.LParam == 0 && OnMouseLeave) OnMouseLeave(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

// ---- tree and geometry -----------------------------------------------------------------------

void TControl::SetParent(TWinControl* parent) {
    // Reparenting always leaves the old parent before joining the new one, so the control is never
    // in two lists.
    if (FParent == parent) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

// Sums Left and Top up the parent chain; the root's own position counts as its screen position.
// For example, a form at (100, 50) with a panel at (10, 20) gives the panel an origin of (110,
// 70).
TPoint TControl::ClientOrigin() const {
    if (!FParent) return {FLeft, FTop};
    const TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

// The addition saturates, so a point near the int limits clamps instead of wrapping.
TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint o = ClientOrigin();
    return {AddSaturated(p.X, o.X), AddSaturated(p.Y, o.Y)};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    const TPoint o = ClientOrigin();
    return {SubSaturated(p.X, o.X), SubSaturated(p.Y, o.Y)};
}

// Goes through screen coordinates, so any ancestor works, not only the direct parent. Without a
// parent, the point is returned unchanged.
TPoint TControl::ClientToParent(TPoint p, const TWinControl* ancestor) const {
    if (!ancestor) ancestor = FParent;
    if (!ancestor) return p;
    return ancestor->ScreenToClient(ClientToScreen(p));
}

// Keeps the non-client part. For example, with Width 200 and ClientWidth 180, asking for a client
// width of 300 sets Width to 320.
void TControl::SetClientWidth(int v) {
    SetWidth(AddSaturated(FWidth - ClientWidth(), v));
}
void TControl::SetClientHeight(int v) {
    SetHeight(AddSaturated(FHeight - ClientHeight(), v));
}

// The handler may change the proposed size in place or veto the change by clearing resize.
bool TControl::CanResize(int& newWidth, int& newHeight) {
    bool resize = true;
    if (OnCanResize) OnCanResize(this, newWidth, newHeight, resize);
    return resize;
}

bool TControl::CanAutoSize(int&, int&) {
    return false;
}

// The steps run in order. First negatives become 0, then the auto-size result replaces the
// request, then the OnCanResize handler may change or veto it, then constraints apply, and last
// the extents are clamped. A veto returns false and leaves both the size and the requested
// position untouched.
bool TControl::CheckNewSize(int& newWidth, int& newHeight) {
    int w = std::max(0, newWidth), h = std::max(0, newHeight);
    if (FAutoSize) {
        int aw = w, ah = h;
        if (CanAutoSize(aw, ah)) w = aw, h = ah;
    }
    if (!CanResize(w, h)) return false;
    FConstraints.Apply(w, h);
    newWidth = std::clamp(w, 0, MaxControlExtent);
    newHeight = std::clamp(h, 0, MaxControlExtent);
    return true;
}

// An unchanged result returns before any invalidation or event. Otherwise the old area is
// invalidated, and the parent learns the old rect. Anchor rules are refreshed unless anchoring
// itself made the move (FAnchorMove). Resize is raised only for a size change outside loading, and
// alignment is requested last.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    ALeft = ClampControlCoordinate(ALeft);
    ATop = ClampControlCoordinate(ATop);
    int w = AWidth, h = AHeight;
    if (!CheckNewSize(w, h)) return;
    if (ALeft == FLeft && ATop == FTop && w == FWidth && h == FHeight) return;
    InvalidateControl(FVisible, false);
    const bool sized = w != FWidth || h != FHeight;
    const TRect from = BoundsRect();
    FLeft = ALeft, FTop = ATop, FWidth = w, FHeight = h;
    if (FParent) FParent->ChildMoved(this, from);
    if (!FAnchorMove) UpdateAnchorRules();
    Invalidate();
    if (sized && !IsLoading()) Resize();
    RequestAlign();
}

// Stores the rect with no size checks, invalidation or Resize. Only the parent notice and the
// anchor rules follow.
void TControl::UpdateBoundsRect(const TRect& r) {
    const TRect from = BoundsRect();
    FLeft = r.Left, FTop = r.Top, FWidth = r.Width(), FHeight = r.Height();
    if (FParent && from != BoundsRect()) FParent->ChildMoved(this, from);
    if (!FAnchorMove) UpdateAnchorRules();
}

// Records the parent's client size and, per axis, what must be kept. With both anchors, that is
// the size. With the far anchor only, it is the near edge, later placed at newClient − (oldClient
// − edge). With neither, it is the centre. For example, with a parent width of 400, Left 300 and
// anchors right only, a parent grown to 500 puts Left at 400. Default anchors clear the size, so
// AlignAnchored skips the control.
void TControl::UpdateAnchorRules() {
    if (!FParent) return;
    if (FAnchors == DefaultAnchors) {
        FOriginalParentSize = {};
        return;
    }
    const TRect pc = FParent->ClientRect();
    FOriginalParentSize = {pc.Width(), pc.Height()};
    if (FAnchors.Contains(akRight))
        FAnchorRules.X = FAnchors.Contains(akLeft) ? FWidth : FLeft;
    else
        FAnchorRules.X = FLeft + FWidth / 2;
    if (FAnchors.Contains(akBottom))
        FAnchorRules.Y = FAnchors.Contains(akTop) ? FHeight : FTop;
    else
        FAnchorRules.Y = FTop + FHeight / 2;
}

// FParent is checked again because the alignment pass can run handlers that move this control out
// of its parent.
void TControl::RequestAlign() {
    if (!FParent) return;
    if (FAlign != alNone) FParent->AlignControl(this);
    if (FParent && FParent->AutoSize()) FParent->AdjustSize();
}

void TControl::SetAlign(TAlign align) {
    // A control that leaves an alignment is still passed to the parent, which marks the pass as
    // needed.
    if (!Store(FAlign, align)) return;
    // A control leaving an alignment keeps its place; one entering it is placed now.
    if (FParent) FParent->AlignControl(this);
}

// The parent's list of anchored controls may change, so its cached pass is no longer usable.
void TControl::SetAnchors(TAnchors anchors) {
    if (!Store(FAnchors, anchors)) return;
    if (FParent) FParent->AlignCacheStale();
    UpdateAnchorRules();
}

void TControl::SetAutoSize(bool value) {
    if (!Store(FAutoSize, value)) return;
    if (value) AdjustSize();
}

// Setting the same bounds sends them through CheckNewSize, which is where CanAutoSize supplies the
// new size.
void TControl::AdjustSize() {
    if (!FAutoSize || IsLoading()) return;
    const TRect old = BoundsRect();
    SetBounds(FLeft, FTop, FWidth, FHeight);
    // An unchanged size still has to be offered again when only AutoSize changed it.
    if (BoundsRect() == old) {
        int w = FWidth, h = FHeight;
        if (CheckNewSize(w, h) && (w != FWidth || h != FHeight)) SetBounds(FLeft, FTop, w, h);
    }
}

// ---- state -----------------------------------------------------------------------------------

bool TControl::Showing() const {
    // Visible on its own is not enough: every parent up the chain must be showing. A control with
    // no parent is not showing here.
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetVisible(bool value) {
    if (!Store(FVisible, value)) return;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    // The whole parent is realigned, since a control that appears or vanishes can move every
    // aligned sibling.
    if (FParent) FParent->Realign();
    if (FParent && FParent->AutoSize()) FParent->AdjustSize();
    SendDockNotification(CM_VISIBLECHANGED);
}

void TControl::SetEnabled(bool value) {
    if (!Store(FEnabled, value)) return;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (!Store(FParentFont, value)) return;
    if (value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor color) {
    if (!Store(FColor, color)) return;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (!Store(FParentColor, value)) return;
    if (value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

// Setting the value explicitly ends inheritance even when it is unchanged.
void TControl::SetShowHint(bool value) {
    FParentShowHint = false;
    if (!Store(FShowHint, value)) return;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (!Store(FParentShowHint, value)) return;
    if (value && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

bool TControl::ShowHintEffective() const {
    return FShowHint;
}

// Walks up while each control inherits. The first control that does not inherit, or the root,
// supplies the mode.
TBiDiMode TControl::BiDiMode() const {
    const TControl* c = this;
    while (c->FParentBiDiMode && c->FParent)
        c = c->FParent;
    return c->FBiDiMode;
}

// Effective modes are compared before and after, so switching off inheritance to an equal value
// repaints nothing.
void TControl::SetBiDiMode(TBiDiMode value) {
    const TBiDiMode before = BiDiMode();
    FParentBiDiMode = false;
    FBiDiMode = value;
    if (BiDiMode() != before) BiDiModeChanged(*this);
}

void TControl::SetParentBiDiMode(bool value) {
    const TBiDiMode before = BiDiMode();
    if (!Store(FParentBiDiMode, value)) return;
    if (BiDiMode() != before) BiDiModeChanged(*this);
}

unsigned TControl::DrawTextBiDiModeFlagsReadingOnly() const {
    return UseRightToLeftReading() ? DT_RTLREADING : 0u;
}

// The reading order is read through the parents, so a change shows wherever it is inherited.
void TControl::BiDiModeChanged(TControl& control) {
    // The walk descends only into children that inherit. A child with its own mode, and everything
    // below it, is unaffected.
    control.Invalidate();
    auto* parent = dynamic_cast<TWinControl*>(&control);
    if (!parent) return;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (TControl* child = parent->Controls(i); child->FParentBiDiMode) BiDiModeChanged(*child);
}

void TControl::SetCursor(TCursor cursor) {
    if (!Store(FCursor, cursor)) return;
    Perform(CM_CURSORCHANGED);
}

// The free notification makes Notification clear FPopupMenu when the menu is destroyed.
void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (FPopupMenu == menu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && FPopupMenu && component == static_cast<TComponent*>(FPopupMenu))
        FPopupMenu = nullptr;
}

// During loading, Resize and AdjustSize were held back; the parent's alignment and this control's
// auto size are settled once here.
void TControl::Loaded() {
    TComponent::Loaded();
    if (FParent) FParent->Realign();
    AdjustSize();
}

bool TControl::MouseCapture() const {
    return Mouse().Capture() == this;
}

// Releasing is done only when this control holds the capture, so it never takes the capture from
// another control.
void TControl::SetMouseCapture(bool value) {
    if (value)
        Mouse().SetCapture(this);
    else if (MouseCapture())
        Mouse().SetCapture(nullptr);
}

// ---- painting --------------------------------------------------------------------------------

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
    // Invalidates the control's bounds in the parent's window. The background is erased unless the
    // control or the parent is opaque.
    if (!isVisible || !FParent || !FParent->HandleAllocated()) return;
    const TRect r = BoundsRect();
    InvalidateRect(FParent->WindowHandle(), &r, !(isOpaque || (FParent->ControlStyle() & csOpaque)));
}

void TControl::Invalidate() {
    InvalidateControl(FVisible, FControlStyle & csOpaque);
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

// True when this control or any ancestor is being destroyed.
bool TControl::InTeardown() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (c->IsDestroying()) return true;
    return false;
}

void TControl::Repaint() {
    if (!FVisible || !FParent || !FParent->HandleAllocated() || InTeardown()) return;
    // Asked from its own paint (the painting changed a setting): painting again inside it would
    // reset the canvas that paint is drawing with, so it paints once more after it instead.
    if (FInPaint) {
        Invalidate();
        return;
    }
    // An opaque control is repainted at once through the parent, clipped to its bounds. Any other
    // control is invalidated and updated, so that what lies behind it is painted first.
    if (FControlStyle & csOpaque) {
        TWindowDC dc(FParent->WindowHandle());
        if (!dc.Valid()) return;
        dc.Canvas().IntersectClipRect(BoundsRect());
        FParent->PaintControls(dc.Handle(), this);
    } else {
        Invalidate();
        Update();
    }
}

// The back of the parent's list is the top of the z-order. The parent is told of the reorder
// because alignment breaks ties by list position.
bool TControl::MoveInParentList(bool topMost) {
    if (!FParent) return false;
    auto& list = FParent->FControls;
    std::erase(list, this);
    if (topMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    FParent->ChildrenReordered();
    return true;
}

void TControl::SetZOrder(bool topMost) {
    if (MoveInParentList(topMost)) Invalidate();
}

// A new canvas is made only when the target surface changes, and it carries over the pen, brush
// and font. Saved states left from earlier drawing are popped before the origin and clip are taken
// from dc.
void TControl::SyncCanvas(HDC dc) {
    if (!FCanvas || &FCanvas->Target() != &dc->Target()) {
        auto canvas = std::make_unique<TCanvas>(dc->Target());
        if (FCanvas) {
            canvas->Pen() = FCanvas->Pen();
            canvas->Brush() = FCanvas->Brush();
            canvas->Font() = FCanvas->Font();
        }
        FCanvas = std::move(canvas);
    }
    while (FCanvas->SaveDepth() > 0)
        FCanvas->RestoreState();
    FCanvas->SetOrigin(dc->Origin());
    const TRegion clip = dc->DrawableRegion();
    FCanvas->SelectClipRegion(&clip);
}

// During a paint, the paint's canvas is returned as it is. Otherwise drawing goes straight onto
// the window surface. A graphic control is offset by its position and clipped to its bounds, and
// the drawn area is reported with MarkDrawn. Without a surface, drawing lands on a 1×1 scratch
// bitmap with an empty clip.
TCanvas& TControl::ControlCanvas() {
    if (FInPaint && FCanvas) return *FCanvas;
    TWindowSystem& ws = WindowSystem();
    TWinControl* self = IsWindowed() ? static_cast<TWinControl*>(this) : nullptr;
    const HWND window = self ? self->WindowHandle() : (FParent ? FParent->WindowHandle() : 0);
    TBitmap* surface = window && !InTeardown() ? ws.Surface(window) : nullptr;
    if (!surface) {
        // No window yet, or going: drawing has nowhere to go.
        ReleaseCanvasTarget();
        if (!FCanvas) {
            FCanvas = std::make_unique<TCanvas>(Scratch());
            const TRegion empty;
            FCanvas->SelectClipRegion(&empty);
        }
        return *FCanvas;
    }
    TCanvas probe(*surface);
    TPoint origin = ws.SurfaceOrigin(window, true);
    TRegion clip = ws.VisibleRegion(window, true);
    if (!self) {
        origin = {origin.X + FLeft, origin.Y + FTop};
        clip.Intersect(TRect::FromSize(origin.X, origin.Y, FWidth, FHeight));
    }
    probe.SetOrigin(origin);
    probe.SelectClipRegion(&clip);
    SyncCanvas(&probe);
    ws.MarkDrawn(window, clip.BoundingBox());
    return *FCanvas;
}

// Created on first use and kept for the control's lifetime as the target that draws nowhere.
TBitmap& TControl::Scratch() {
    if (!FScratch) FScratch = std::make_unique<TBitmap>(1, 1);
    return *FScratch;
}

void TControl::ReleaseCanvasTarget() {
    // Already on the scratch bitmap, or without a canvas: nothing points into a surface.
    if (!FCanvas || &FCanvas->Target() == FScratch.get()) return;
    // Keep the drawing tools, drop the surface the canvas pointed into.
    auto canvas = std::make_unique<TCanvas>(Scratch());
    canvas->Pen() = FCanvas->Pen();
    canvas->Brush() = FCanvas->Brush();
    canvas->Font() = FCanvas->Font();
    const TRegion empty;
    canvas->SelectClipRegion(&empty);
    FCanvas = std::move(canvas);
}

// ---- TGraphicControl -------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() {
    Destroying();
}

// WParam carries the device context. FInPaint stays set for the whole Paint call and is cleared by
// the guard, even on an exception. Repaint and ControlCanvas both check it. A paint that arrives
// while destroying is dropped.
void TGraphicControl::Dispatch(TMessage& m) {
    if (m.Msg == WM_PAINT) {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        if (!dc || IsDestroying()) return;
        SyncCanvas(dc);
        FInPaint = true;
        struct TDone {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done{FInPaint};
        Paint();
        return;
    }
    inherited::Dispatch(m);
}

// ---- TMouse ----------------------------------------------------------------------------------

TMouse& Mouse() {
    // A function-local static, created on first use.
    static TMouse instance;
    return instance;
}

// The window system reports each mouse position with the window under it, which feeds the enter
// and leave tracking.
TMouse::TMouse() {
    WindowSystem().SetMouseObserver([this](HWND target, TPoint screen) { Observe(target, screen); });
}

TWinControl* TMouse::FindWinControl(HWND window) {
    return dynamic_cast<TWinControl*>(WindowSystem().WindowOwner(window));
}

// Gives the deepest child at the point, or the windowed control itself when no child is there. A
// window with no owning control gives null.
TControl* TMouse::FindControl(HWND window, TPoint screen, bool allowDisabled) {
    TWinControl* w = FindWinControl(window);
    if (!w) return nullptr;
    TControl* c = w->ControlAtPos(w->ScreenToClient(screen), allowDisabled);
    return c ? c : w;
}

// The window system's capture is authoritative. FCapture only says which control inside the
// capturing window holds it. When FCapture's window is not the capture window, the windowed owner
// of that window is returned instead.
TControl* TMouse::Capture() const {
    const HWND cap = WindowSystem().GetCapture();
    if (!cap) return nullptr;
    if (TControl* c = FCapture.Get()) {
        const HWND h = c->IsWindowed() ? static_cast<TWinControl*>(c)->WindowHandle()
                                       : (c->Parent() ? c->Parent()->WindowHandle() : 0);
        if (h == cap) return c;
    }
    return FindWinControl(cap);
}

// A graphic control captures through its parent's window. Releasing also refreshes the entered
// control, since the mouse may have moved over another control while captured.
void TMouse::SetCapture(TControl* control) {
    FCapture = {};
    if (!control) {
        WindowSystem().ReleaseCapture();
        Refresh();
        return;
    }
    TWinControl* holder = control->IsWindowed() ? static_cast<TWinControl*>(control) : control->Parent();
    if (!holder) return;
    FCapture = control;
    WindowSystem().SetCapture(holder->Handle());
}

// Called from the destructor so that neither slot is left pointing at a freed control; a held
// capture is released with it.
void TMouse::Forget(const TControl* control) {
    if (FEntered.Raw() == control) FEntered = {};
    if (FCapture.Raw() == control) {
        FCapture = {};
        WindowSystem().ReleaseCapture();
    }
}

// Re-runs Observe for wherever the cursor is now.
void TMouse::Refresh() {
    const TPoint pos = WindowSystem().CursorPos();
    Observe(WindowSystem().WindowAtPoint(pos), pos);
}

// Only the deepest control under the mouse is "entered"; while a control holds the capture, only
// it can be, and only while the mouse is over it.
void TMouse::Observe(HWND target, TPoint screen) {
    // Disabled controls are included, so they still get enter and leave. The leave handler may
    // re-enter Observe and change FEntered, so enter is sent only if desired is still the entered
    // control. The change callback reports whatever ended up entered.
    TControl* under = target ? FindControl(target, screen, true) : nullptr;
    TControl* capture = Capture();
    TControl* desired = (!capture || under == capture) ? under : nullptr;
    TControl* entered = FEntered.Get();
    if (desired == entered) return;
    FEntered = desired;
    if (entered) entered->Perform(CM_MOUSELEAVE);
    if (desired && FEntered.Get() == desired) desired->Perform(CM_MOUSEENTER);
    if (OnMouseControlChanged) OnMouseControlChanged(FEntered.Get());
}
