// The input path: raw mouse, key and window events from a backend become window messages here,
// the same way for real and scripted input. Hit-testing through the window tree, capture, double
// clicks, the wheel, key state, translation of keys into characters, reflected key messages for
// dialog keys and accelerators, and moving and sizing a child window by its hit-test answer.

#include "platform/Window.h"

#include <algorithm>
#include <cstdlib>

// Any other button value falls back to the left button.
static int ButtonKey(TMouseButton b) {
    switch (b) {
    case mbLeft:
        return VK_LBUTTON;
    case mbRight:
        return VK_RBUTTON;
    case mbMiddle:
        return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

struct TButtonMessages {
    UINT Down, Up, DblClk, NcDown, NcUp, NcDblClk;
};

static TButtonMessages ButtonMessages(TMouseButton b) {
    switch (b) {
    case mbRight:
        return {WM_RBUTTONDOWN,   WM_RBUTTONUP,   WM_RBUTTONDBLCLK,
                WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK};
    case mbMiddle:
        return {WM_MBUTTONDOWN,   WM_MBUTTONUP,   WM_MBUTTONDBLCLK,
                WM_NCMBUTTONDOWN, WM_NCMBUTTONUP, WM_NCMBUTTONDBLCLK};
    case mbLeft:
        break;
    }
    return {WM_LBUTTONDOWN,   WM_LBUTTONUP,   WM_LBUTTONDBLCLK,
            WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK};
}

short TWindowSystem::GetKeyState(int vk) const {
    // Only the down bit is reported. 0x8000 as a short is negative, which is why callers test for
    // < 0; an out-of-range key reads as up.
    if (vk < 0 || vk > 255) return 0;
    return (FKeys[vk] & 0x80) ? short(0x8000) : short(0);
}

// Builds the MK_ flags carried in a mouse message's wParam from the current key state.
WPARAM TWindowSystem::MouseKeyState() const {
    WPARAM k = 0;
    if (GetKeyState(VK_LBUTTON) < 0) k |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0) k |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0) k |= MK_MBUTTON;
    if (GetKeyState(VK_SHIFT) < 0) k |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0) k |= MK_CONTROL;
    return k;
}

void TWindowSystem::SetCursor(TCursor cursor) {
    // crDefault counts as the arrow, and the backend is called only when the cursor really
    // changes.
    if (cursor == crDefault) cursor = crArrow;
    if (cursor == FCursor) return;
    FCursor = cursor;
    Backend().SetCursor(cursor);
}

void TWindowSystem::Observe(HWND target, TPoint screen) {
    if (FMouseObserver) FMouseObserver(target, screen);
}

// With the mouse captured no hit-test messages go out (the handlers have side effects); the
// observer still learns which window is under the mouse, from the geometry alone.
HWND TWindowSystem::WindowAtPoint(TPoint screen) const {
    // Top-level windows are tried from the back of FTopLevels. A disabled one under the point
    // stops the search with 0 rather than falling through to a window below it.
    for (auto it = FTopLevels.rbegin(); it != FTopLevels.rend(); ++it) {
        if (!IsWindowVisible(*it) || !GetWindowRect(*it).Contains(screen)) continue;
        if (GetStyle(*it) & WS_DISABLED) return 0;
        HWND w = *it;
        for (;;) {
            // The search descends until ChildWindowFromPoint returns the window itself, which is
            // then the deepest window under the point.
            const HWND child = ChildWindowFromPoint(w, ScreenToClient(w, screen));
            if (child == w) return w;
            w = child;
        }
    }
    return 0;
}

void TWindowSystem::DeliverMouse(HWND target, LRESULT hit, UINT clientMsg, UINT ncMsg, WPARAM extra,
                                 TPoint screen) {
    if (!IsWindow(target)) return;
    // The capturing window gets client messages even when the pointer is outside it, in client
    // coordinates that may be negative. Other non-client hits get the NC message with the hit code
    // and screen coordinates.
    if (FCapture == target || hit == HTCLIENT)
        SendMessage(target, clientMsg, MouseKeyState() | extra,
                    PointToLParam(ScreenToClient(target, screen)));
    else
        SendMessage(target, ncMsg, WPARAM(hit), PointToLParam(screen));
}

void TWindowSystem::InputMouseMove(TPoint screen) {
    FCursorPos = screen;
    // While a window is being moved or sized, mouse moves drive that alone and no messages go out.
    if (FTracking.Window) {
        UpdateTracking(screen);
        return;
    }
    LRESULT hit = HTCLIENT;
    // With the mouse captured, hit stays HTCLIENT and no WM_SETCURSOR is sent.
    const HWND target = FCapture ? FCapture : WindowFromPoint(screen, &hit);
    Observe(FCapture ? WindowAtPoint(screen) : target, screen);
    if (!target || !IsWindow(target)) {
        SetCursor(crArrow);
        return;
    }
    if (!FCapture) SendMessage(target, WM_SETCURSOR, target, MakeLParam(int(hit), int(WM_MOUSEMOVE)));
    DeliverMouse(target, hit, WM_MOUSEMOVE, WM_NCMOUSEMOVE, 0, screen);
}

void TWindowSystem::InputMouseButton(TPoint screen, TMouseButton button, bool down) {
    FCursorPos = screen;
    // The button's key state is updated before delivery, so the message's MouseKeyState already
    // shows the press or the release.
    FKeys[ButtonKey(button)] = down ? 0x80 : 0;
    if (FTracking.Window) {
        // During tracking only a left release matters; it ends tracking, and all other button
        // events are dropped.
        if (!down && button == mbLeft) EndTracking();
        return;
    }
    LRESULT hit = HTCLIENT;
    const HWND target = FCapture ? FCapture : WindowFromPoint(screen, &hit);
    Observe(FCapture ? WindowAtPoint(screen) : target, screen);
    if (!target) return;
    const TButtonMessages msgs = ButtonMessages(button);
    if (!down) {
        DeliverMouse(target, hit, msgs.Up, msgs.NcUp, 0, screen);
        return;
    }
    // A press activates the top-level window it lands in, unless that window never activates.
    const HWND top = GetTopLevel(target);
    if (top != FActive && !(GetExStyle(top) & WS_EX_NOACTIVATE)) {
        SetActiveWindow(top);
        // Activating the top-level window can destroy the target.
        if (!IsWindow(target)) return;
    }
    const std::uint64_t now = Now();
    // A double click needs the same window and button, a press within DoubleClickTime, and a
    // position within half of DoubleClickWidth and DoubleClickHeight of the last press. The last
    // press must not itself have been a double click, so a third quick click is a plain press.
    // With a width of 4, presses 2 pixels apart qualify and presses 3 apart do not.
    const bool dbl = !FLastWasDouble && target == FLastDownWindow && button == FLastDownButton &&
                     now - FLastDownTime <= DoubleClickTime &&
                     std::abs(screen.X - FLastDownPos.X) <= DoubleClickWidth / 2 &&
                     std::abs(screen.Y - FLastDownPos.Y) <= DoubleClickHeight / 2;
    FLastWasDouble = dbl;
    FLastDownWindow = target;
    FLastDownButton = button;
    FLastDownTime = now;
    FLastDownPos = screen;
    DeliverMouse(target, hit, dbl ? msgs.DblClk : msgs.Down, dbl ? msgs.NcDblClk : msgs.NcDown, 0, screen);
}

void TWindowSystem::InputMouseWheel(TPoint screen, int delta) {
    FCursorPos = screen;
    HWND target = FCapture ? FCapture : WindowFromPoint(screen);
    // With nothing under the pointer, the wheel goes to the focused window.
    if (!target) target = FFocus;
    if (!target) return;
    // The key state goes in the low word of wParam and the delta in the high word; lParam carries
    // screen coordinates.
    SendMessage(target, WM_MOUSEWHEEL, MakeWParam(int(MouseKeyState()), delta), PointToLParam(screen));
}

void TWindowSystem::InputMouseLeave() {
    // Leaving tells the observer that no window is under the mouse.
    Observe(0, FCursorPos);
}

// ---- keyboard --------------------------------------------------------------------------------

static LPARAM KeyData(const TWindowSystem& ws, bool up, bool wasDown) {
    LPARAM data = 1; // repeat count
    // Bit 29 is set while Alt is down, bit 30 when the key was already down, and bit 31 on
    // release.
    if (ws.GetKeyState(VK_MENU) < 0) data |= LPARAM(1) << 29;
    if (wasDown) data |= LPARAM(1) << 30;
    if (up) data |= LPARAM(1u << 31);
    return data;
}

void TWindowSystem::DeliverKey(HWND target, UINT msg, WPARAM wParam, LPARAM keyData) {
    if (!IsWindow(target)) return;
    // The reflected form goes first: a control (through its form) may take it as a dialog key
    // or an accelerator, and then the message itself is not delivered.
    if (SendMessage(target, CN_BASE + msg, wParam, keyData) != 0) {
        // FKeyConsumed tells InputKeyDown not to translate the key into a character.
        FKeyConsumed = true;
        return;
    }
    // Checked again, because the reflected handler may have destroyed the window.
    if (IsWindow(target)) SendMessage(target, msg, wParam, keyData);
}

static HWND KeyTarget(const TWindowSystem& ws) {
    // A keyboard grab takes precedence over the focus, and the active window is the last fallback.
    if (ws.KeyboardGrab()) return ws.KeyboardGrab();
    return ws.GetFocus() ? ws.GetFocus() : ws.GetActiveWindow();
}

void TWindowSystem::InputKeyDown(int vk) {
    // Key code 0 is rejected along with codes outside 1 to 255.
    if (vk <= 0 || vk > 255) return;
    const bool wasDown = FKeys[vk] & 0x80;
    FKeys[vk] = 0x80;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Alt without Ctrl, the Alt key itself, and F10 give system key messages. Alt together with
    // Ctrl gives plain key messages.
    const UINT msg = (alt && !ctrl) || vk == VK_MENU || vk == VK_F1 + 9 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const HWND target = KeyTarget(*this);
    if (!target) return;
    const LPARAM data = KeyData(*this, false, wasDown);
    // Reset before delivery, so only a consumption during this key suppresses the translation.
    FKeyConsumed = false;
    DeliverKey(target, msg, WPARAM(vk), data);
    if (!FKeyConsumed) TranslateKey(target, vk, data);
}

void TWindowSystem::InputKeyUp(int vk) {
    if (vk <= 0 || vk > 255) return;
    FKeys[vk] = 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const UINT msg = (alt && !ctrl) || vk == VK_MENU || vk == VK_F1 + 9 ? WM_SYSKEYUP : WM_KEYUP;
    const HWND target = KeyTarget(*this);
    if (target) DeliverKey(target, msg, WPARAM(vk), KeyData(*this, true, true));
}

// The characters the classic key translation makes from keys: control characters, and the
// letter of an Alt combination (which arrives as WM_SYSCHAR). Printable text arrives through
// InputText, as the platforms deliver it.
void TWindowSystem::TranslateKey(HWND target, int vk, LPARAM keyData) {
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    char32_t ch = 0;
    UINT msg = WM_CHAR;
    if (alt && !ctrl) {
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
            // Alt+A without Shift gives 'a' as WM_SYSCHAR, and 'A' with Shift; digits pass through
            // unchanged.
            ch = char32_t(vk >= 'A' && vk <= 'Z' && !shift ? vk + ('a' - 'A') : vk);
            msg = WM_SYSCHAR;
        }
    } else if (vk == VK_BACK) {
        ch = 8;
    } else if (vk == VK_TAB) {
        ch = 9;
    } else if (vk == VK_RETURN) {
        // Ctrl+Enter gives a line feed (10), plain Enter a carriage return (13).
        ch = ctrl ? 10 : 13;
    } else if (vk == VK_ESCAPE) {
        ch = 27;
    } else if (ctrl && vk >= 'A' && vk <= 'Z') {
        // Ctrl+letter gives its control code: Ctrl+C gives 3.
        ch = char32_t(vk - 'A' + 1);
    }
    // Keys that match no case above produce no character.
    if (ch && IsWindow(target)) DeliverKey(target, msg, WPARAM(ch), keyData);
}

// Decodes one UTF-8 sequence. The lead byte fixes the length and the first bits, and each
// continuation byte adds six bits. "é", the bytes C3 A9, gives (0x03 << 6) | 0x29 = 0xE9.
static bool NextCodePoint(std::string_view& s, char32_t& cp) {
    if (s.empty()) return false;
    const auto b0 = static_cast<unsigned char>(s[0]);
    int len = 1;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F, len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F, len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07, len = 4;
    } else {
        // A byte that cannot start a sequence gives U+FFFD and consumes one byte.
        cp = 0xFFFD;
    }
    // A sequence cut off by the end of the text gives U+FFFD and consumes only its lead byte.
    if (std::size_t(len) > s.size()) len = 1, cp = 0xFFFD;
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[std::size_t(i)]);
        // A byte that is not a continuation ends the sequence before it, so that byte starts the
        // next one.
        if ((b & 0xC0) != 0x80) {
            cp = 0xFFFD;
            len = i;
            break;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    s.remove_prefix(std::size_t(len));
    return true;
}

void TWindowSystem::InputText(std::string_view utf8) {
    char32_t cp = 0;
    while (NextCodePoint(utf8, cp)) {
        // The target is looked up again for each character, because a handler may move the focus.
        const HWND target = KeyTarget(*this);
        if (!target) return;
        // An lParam of 1 is a repeat count of one, with no other bits set.
        DeliverKey(target, WM_CHAR, WPARAM(cp), 1);
    }
}

// ---- top-level windows the platform changed --------------------------------------------------

void TWindowSystem::InputCloseRequest(HWND window) {
    // The close is posted, so it runs from the queue like any other close.
    if (IsWindow(window)) PostMessage(window, WM_CLOSE);
}

void TWindowSystem::InputWindowMoved(HWND window, TPoint screenTopLeft) {
    // Only top-level windows follow platform moves and resizes.
    if (!IsWindow(window) || GetParent(window)) return;
    // FFromPlatform is set only for the span of SetWindowPos, so code reached from it can tell the
    // change came from the platform.
    FFromPlatform = true;
    SetWindowPos(window, 0, screenTopLeft.X, screenTopLeft.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FFromPlatform = false;
}

void TWindowSystem::InputWindowResized(HWND window, TSize size) {
    if (!IsWindow(window) || GetParent(window)) return;
    FFromPlatform = true;
    SetWindowPos(window, 0, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FFromPlatform = false;
}

void TWindowSystem::InputWindowActivated(HWND window, bool active) {
    // Windows with WS_EX_NOACTIVATE never become active. A deactivation clears the active window
    // only if this window is the active one.
    if (!IsWindow(window) || (GetExStyle(window) & WS_EX_NOACTIVATE)) return;
    if (active)
        SetActiveWindow(window);
    else if (FActive == window)
        SetActiveWindow(0);
}

void TWindowSystem::InputWindowExposed(HWND window) {
    // The whole surface is marked drawn and then presented again.
    if (TBitmap* s = Surface(window)) MarkDrawn(window, s->BoundsRect());
    PresentAll();
}

// ---- moving and sizing a child window by its hit-test answer ---------------------------------

void TWindowSystem::BeginTracking(HWND window, LRESULT hit) {
    if (!IsWindow(window)) return;
    // The start point and bounds are recorded; each later move is computed against them.
    FTracking = {window, hit, FCursorPos, WindowBounds(window)};
    SendMessage(window, WM_ENTERSIZEMOVE);
}

void TWindowSystem::UpdateTracking(TPoint screen) {
    const HWND h = FTracking.Window;
    if (!IsWindow(h)) {
        FTracking = {};
        return;
    }
    // Deltas are taken from the start point, so each update recomputes the bounds from the
    // original rectangle.
    const int dx = screen.X - FTracking.Start.X;
    const int dy = screen.Y - FTracking.Start.Y;
    const LRESULT hit = FTracking.Hit;
    TRect r = FTracking.StartRect;
    if (hit == HTCAPTION) {
        r.Offset(dx, dy);
    } else {
        const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
        const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
        const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
        const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
        if (left) r.Left += dx;
        if (right) r.Right += dx;
        if (top) r.Top += dy;
        if (bottom) r.Bottom += dy;
        TMinMaxInfo info;
        SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        // Negative minimums count as 0. A maximum of 0 or less means no limit, taken as 2^20.
        const int minW = std::max(0, info.MinTrackSize.cx), minH = std::max(0, info.MinTrackSize.cy);
        const int maxW = info.MaxTrackSize.cx > 0 ? info.MaxTrackSize.cx : 1 << 20;
        const int maxH = info.MaxTrackSize.cy > 0 ? info.MaxTrackSize.cy : 1 << 20;
        // Dragging the left edge 50 pixels right on a 200-wide window with MinTrackSize.cx of 180
        // gives a width of 150, clamped to 180; Left becomes Right - 180, so the right edge stays
        // where it was.
        const int w = std::clamp(r.Width(), minW, std::max(minW, maxW));
        const int hgt = std::clamp(r.Height(), minH, std::max(minH, maxH));
        // The edge that follows the mouse gives way; the opposite edge stays put.
        if (left)
            r.Left = r.Right - w;
        else
            r.Right = r.Left + w;
        if (top)
            r.Top = r.Bottom - hgt;
        else
            r.Bottom = r.Top + hgt;
    }
    SetWindowPos(h, 0, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWindowSystem::EndTracking() {
    const HWND h = FTracking.Window;
    FTracking = {};
    // Pairs with the WM_ENTERSIZEMOVE from BeginTracking; it is sent only if the window still
    // exists.
    if (IsWindow(h)) SendMessage(h, WM_EXITSIZEMOVE);
}
