// The input path: hit-testing through the window tree, capture, double clicks, the wheel, key
// state, translation of keys into characters, reflected key messages for dialog keys and
// accelerators, and moving and sizing a child window by its hit-test answer. A press on a scroll
// bar takes the pointer until the button comes up (the bar's tracker, ScrollBars.h).

#include "platform/windows/Input.h"

#include "platform/windows/ScreenScale.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <cstdlib>

// The FKeys slot that records whether this button is held; an unknown value falls back to the left
// button.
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

// The client and non-client messages for a button; the left button's set is also the fallback.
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

short TWindowInput::GetKeyState(int vk) const {
    if (vk < 0 || vk > 255) return 0;
    // Only the 0x80 bit of FKeys counts; 0x8000 as a short is negative, which is why callers test
    // < 0. A code outside 0..255 reads as up.
    return (FKeys[vk] & 0x80) ? short(0x8000) : short(0);
}

WPARAM TWindowInput::MouseKeyState() const {
    WPARAM k = 0;
    if (GetKeyState(VK_LBUTTON) < 0) k |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0) k |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0) k |= MK_MBUTTON;
    if (GetKeyState(VK_SHIFT) < 0) k |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0) k |= MK_CONTROL;
    return k;
}

void TWindowInput::SetCursor(TCursor cursor) {
    // crDefault resolves to the arrow here, and the backend hears only of real changes, so
    // repeated WM_SETCURSOR answers cost nothing.
    if (cursor == crDefault) cursor = crArrow;
    if (cursor == FCursor) return;
    FCursor = cursor;
    FSystem.Backend().SetCursor(cursor);
}

void TWindowInput::Observe(HWND target, TPoint screen) {
    if (FMouseObserver) FMouseObserver(target, screen);
}

void TWindowInput::WindowDestroying(HWND window) {
    // IsChild(window, h) holds for descendants of window, so tracking and the grab are dropped
    // when the window or anything inside it goes.
    auto inTree = [&](HWND h) { return h && (h == window || FSystem.IsChild(window, h)); };
    if (inTree(FTracking.Window)) FTracking = {};
    if (inTree(FKeyGrab)) FKeyGrab = 0;
}

void TWindowInput::DeliverMouse(HWND target, LRESULT hit, UINT clientMsg, UINT ncMsg, WPARAM extra,
                                TPoint screen) {
    if (!FSystem.IsWindow(target)) return;
    // A captured window gets client messages with client coordinates even outside its client area;
    // otherwise a non-client hit gets the non-client message with the hit code and screen
    // coordinates.
    if (FSystem.GetCapture() == target || hit == HTCLIENT)
        FSystem.SendMessage(target, clientMsg, MouseKeyState() | extra,
                            PointToLParam(FSystem.ScreenToClient(target, screen)));
    else
        FSystem.SendMessage(target, ncMsg, WPARAM(hit), PointToLParam(screen));
}

void TWindowInput::MouseMove(TPoint screen) {
    FCursorPos = screen;
    // A move or size in progress comes first, then a scroll-bar drag; both bypass WM_SETCURSOR and
    // the observer.
    if (FTracking.Window) {
        UpdateTracking(screen);
        return;
    }
    if (FSystem.ScrollTracker().Active()) {
        FSystem.ScrollTracker().MouseMove(screen);
        return;
    }
    LRESULT hit = HTCLIENT;
    const HWND capture = FSystem.GetCapture();
    const HWND target = capture ? capture : FSystem.WindowFromPoint(screen, &hit);
    // Under capture the observer still sees the window under the point, so enter and leave stay
    // right while messages go to the capturing window.
    Observe(capture ? FSystem.WindowAtPoint(screen) : target, screen);
    if (!target || !FSystem.IsWindow(target)) {
        SetCursor(crArrow);
        return;
    }
    // Sent only without capture; lParam packs the hit code with the message that caused it.
    if (!capture) FSystem.SendMessage(target, WM_SETCURSOR, target, MakeLParam(int(hit), int(WM_MOUSEMOVE)));
    DeliverMouse(target, hit, WM_MOUSEMOVE, WM_NCMOUSEMOVE, 0, screen);
}

void TWindowInput::MouseButton(TPoint screen, TMouseButton button, bool down) {
    FCursorPos = screen;
    // Updated before any routing, so the MK_ bits in the delivered message already reflect this
    // press or release.
    FKeys[ButtonKey(button)] = down ? 0x80 : 0;
    if (FTracking.Window) {
        // While tracking, every button except a left release is swallowed.
        if (!down && button == mbLeft) EndTracking();
        return;
    }
    if (FSystem.ScrollTracker().Active()) {
        if (!down && button == mbLeft) FSystem.ScrollTracker().ButtonUp(screen);
        return;
    }
    LRESULT hit = HTCLIENT;
    const HWND capture = FSystem.GetCapture();
    const HWND target = capture ? capture : FSystem.WindowFromPoint(screen, &hit);
    Observe(capture ? FSystem.WindowAtPoint(screen) : target, screen);
    if (!target) return;
    const TButtonMessages msgs = ButtonMessages(button);
    if (!down) {
        DeliverMouse(target, hit, msgs.Up, msgs.NcUp, 0, screen);
        return;
    }
    // A press activates the top-level window it lands in, unless that window never activates.
    const HWND top = FSystem.GetTopLevel(target);
    if (top != FSystem.GetActiveWindow() && !(FSystem.GetExStyle(top) & WS_EX_NOACTIVATE)) {
        FSystem.SetActiveWindow(top);
        // Activation runs handlers that may destroy the target, so it is checked again.
        if (!FSystem.IsWindow(target)) return;
    }
    const std::uint64_t now = FSystem.Now();
    // A double click needs the same window and button, DoubleClickTime ms or less, and a distance
    // of at most half the box each way. With 500 ms and a box of 4, a press 300 ms later and 2
    // pixels off is a double; a third quick press is plain again because FLastWasDouble is set.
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

void TWindowInput::MouseWheel(TPoint screen, int delta) {
    FCursorPos = screen;
    const HWND capture = FSystem.GetCapture();
    // The wheel goes to the capturing window, else to the window under the point, else to the
    // focus.
    HWND target = capture ? capture : FSystem.WindowFromPoint(screen);
    if (!target) target = FSystem.GetFocus();
    if (!target) return;
    // wParam carries the key state in its low half and the delta in its high half; lParam stays in
    // screen coordinates.
    FSystem.SendMessage(target, WM_MOUSEWHEEL, MakeWParam(int(MouseKeyState()), delta),
                        PointToLParam(screen));
}

void TWindowInput::MouseLeave() {
    Observe(0, FCursorPos);
}

// ---- keyboard --------------------------------------------------------------------------------

LPARAM TWindowInput::KeyData(bool up, bool wasDown) const {
    // Bit 29 says Alt is down, bit 30 that the key was already down (auto-repeat), bit 31 that it
    // is being released.
    LPARAM data = 1; // repeat count
    if (GetKeyState(VK_MENU) < 0) data |= LPARAM(1) << 29;
    if (wasDown) data |= LPARAM(1) << 30;
    if (up) data |= LPARAM(1u << 31);
    return data;
}

void TWindowInput::DeliverKey(HWND target, UINT msg, WPARAM wParam, LPARAM keyData) {
    if (!FSystem.IsWindow(target)) return;
    // The reflected form goes first: a control (through its form) may take it as a dialog key
    // or an accelerator, and then the message itself is not delivered.
    if (FSystem.SendMessage(target, CN_BASE + msg, wParam, keyData) != 0) {
        FKeyConsumed = true;
        return;
    }
    // Checked again because the reflected handler may have destroyed the window.
    if (FSystem.IsWindow(target)) FSystem.SendMessage(target, msg, wParam, keyData);
}

HWND TWindowInput::KeyTarget() const {
    // The grab wins over the focus, and the active window takes keys when nothing has the focus.
    if (FKeyGrab) return FKeyGrab;
    return FSystem.GetFocus() ? FSystem.GetFocus() : FSystem.GetActiveWindow();
}

void TWindowInput::KeyDown(int vk) {
    if (vk <= 0 || vk > 255) return;
    const bool wasDown = FKeys[vk] & 0x80;
    FKeys[vk] = 0x80;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Alt without Ctrl, Alt itself and VK_F1 + 9 (F10) give system key messages; Ctrl+Alt gives
    // ordinary ones.
    const UINT msg = (alt && !ctrl) || vk == VK_MENU || vk == VK_F1 + 9 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const HWND target = KeyTarget();
    if (!target) return;
    const LPARAM data = KeyData(false, wasDown);
    // Reset before each delivery so only this key's reflected answer counts.
    FKeyConsumed = false;
    DeliverKey(target, msg, WPARAM(vk), data);
    if (!FKeyConsumed) TranslateKey(target, vk, data);
}

void TWindowInput::KeyUp(int vk) {
    if (vk <= 0 || vk > 255) return;
    // Cleared before the modifiers are read, so releasing Alt is a system message only through the
    // vk == VK_MENU test.
    FKeys[vk] = 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const UINT msg = (alt && !ctrl) || vk == VK_MENU || vk == VK_F1 + 9 ? WM_SYSKEYUP : WM_KEYUP;
    const HWND target = KeyTarget();
    // A release always reports the key as previously down.
    if (target) DeliverKey(target, msg, WPARAM(vk), KeyData(true, true));
}

// The characters the classic key translation makes from keys: control characters, and the
// letter of an Alt combination (which arrives as WM_SYSCHAR). Printable text arrives through
// Text, as the platforms deliver it.
void TWindowInput::TranslateKey(HWND target, int vk, LPARAM keyData) {
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    char32_t ch = 0;
    UINT msg = WM_CHAR;
    if (alt && !ctrl) {
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
            // Letters come lowercase unless Shift is held: Alt+F gives 'f' as WM_SYSCHAR,
            // Alt+Shift+F gives 'F'. Other Alt keys, Backspace among them, give no character.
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
        // Ctrl+A..Z gives 1..26, so Ctrl+C gives 3.
        ch = char32_t(vk - 'A' + 1);
    }
    if (ch && FSystem.IsWindow(target)) DeliverKey(target, msg, WPARAM(ch), keyData);
}

// Reads one UTF-8 code point and advances past it; false only on empty input. A bad lead byte or a
// sequence cut off at the end gives U+FFFD for one byte. A bad continuation byte gives U+FFFD for
// the bytes before it and is read again as the next lead. "\xC3\xA9" gives (0x03 << 6) | 0x29 =
// 0xE9.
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
        cp = 0xFFFD;
    }
    if (std::size_t(len) > s.size()) len = 1, cp = 0xFFFD;
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[std::size_t(i)]);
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

void TWindowInput::Text(std::string_view utf8) {
    char32_t cp = 0;
    while (NextCodePoint(utf8, cp)) {
        // Looked up for every character, because handling one character may move the focus or the
        // grab.
        const HWND target = KeyTarget();
        if (!target) return;
        // Key data 1 is a repeat count of one with no other flags.
        DeliverKey(target, WM_CHAR, WPARAM(cp), 1);
    }
}

void TWindowInput::CompositionResult(std::string_view utf8) {
    const HWND target = KeyTarget();
    if (utf8.empty() || !target) return;
    const std::string text(utf8);
    // The copy gives the handler a null-terminated string that lives through the send; a nonzero
    // answer means it took the whole text, else the text is typed character by character.
    if (FSystem.SendMessage(target, WM_IME_COMPOSITION, WPARAM(text.c_str()), GCS_RESULTSTR) != 0) return;
    Text(utf8);
}

// ---- top-level windows the platform changed --------------------------------------------------

void TWindowInput::CloseRequest(HWND window) {
    // Posted, not sent, so the close is handled later by the message loop rather than inside the
    // backend's event handling.
    if (FSystem.IsWindow(window)) FSystem.PostMessage(window, WM_CLOSE);
}

void TWindowInput::WindowMoved(HWND window, TPoint screenTopLeft) {
    if (!FSystem.IsWindow(window) || FSystem.GetParent(window)) return;
    // FFromPlatform is true only for the duration of this SetWindowPos; only top-level windows
    // follow the platform.
    FSystem.FFromPlatform = true;
    FSystem.SetWindowPos(window, 0, screenTopLeft.X, screenTopLeft.Y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FSystem.FFromPlatform = false;
}

void TWindowInput::WindowResized(HWND window, TSize size) {
    if (!FSystem.IsWindow(window) || FSystem.GetParent(window)) return;
    FSystem.FFromPlatform = true;
    FSystem.SetWindowPos(window, 0, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FSystem.FFromPlatform = false;
}

void TWindowInput::WindowActivated(HWND window, bool active) {
    // A window that never activates ignores platform activation too; deactivation clears the
    // active window only if it is still this one.
    if (!FSystem.IsWindow(window) || (FSystem.GetExStyle(window) & WS_EX_NOACTIVATE)) return;
    if (active)
        FSystem.SetActiveWindow(window);
    else if (FSystem.GetActiveWindow() == window)
        FSystem.SetActiveWindow(0);
}

void TWindowInput::WindowScaleChanged(HWND window) {
    if (!FSystem.IsWindow(window) || FSystem.GetParent(window)) return;
    // The backend's scale becomes one pixels-per-inch value, sent for both axes.
    const int dpi = ScaleToPixelsPerInch(FSystem.Backend().WindowScale(window));
    FSystem.SendMessage(window, WM_DPICHANGED, MakeWParam(dpi, dpi), 0);
}

void TWindowInput::WindowExposed(HWND window) {
    // The whole surface is marked, so the platform gets the full frame again, not just the last
    // dirty part.
    if (TBitmap* s = FSystem.Surface(window)) FSystem.MarkDrawn(window, s->BoundsRect());
    FSystem.PresentAll();
}

// ---- moving and sizing a child window by its hit-test answer ---------------------------------

void TWindowInput::BeginTracking(HWND window, LRESULT hit) {
    if (!FSystem.IsWindow(window)) return;
    // The start cursor position and bounds are kept, and every update is computed from them rather
    // than added step by step.
    FTracking = {window, hit, FCursorPos, FSystem.WindowBounds(window)};
    FSystem.SendMessage(window, WM_ENTERSIZEMOVE);
}

void TWindowInput::UpdateTracking(TPoint screen) {
    const HWND h = FTracking.Window;
    if (!FSystem.IsWindow(h)) {
        FTracking = {};
        return;
    }
    const int dx = screen.X - FTracking.Start.X;
    const int dy = screen.Y - FTracking.Start.Y;
    const LRESULT hit = FTracking.Hit;
    TRect r = FTracking.StartRect;
    // The caption moves the whole window; every other hit code moves only the edges it names.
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
        // The window is asked for its limits on every move, so they may change during the drag.
        FSystem.SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        const int minW = std::max(0, info.MinTrackSize.cx), minH = std::max(0, info.MinTrackSize.cy);
        // A missing maximum is 1 << 20, and a maximum below the minimum is raised to it.
        const int maxW = info.MaxTrackSize.cx > 0 ? info.MaxTrackSize.cx : 1 << 20;
        const int maxH = info.MaxTrackSize.cy > 0 ? info.MaxTrackSize.cy : 1 << 20;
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
    FSystem.SetWindowPos(h, 0, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWindowInput::EndTracking() {
    const HWND h = FTracking.Window;
    // Tracking is cleared before WM_EXITSIZEMOVE, so its handler already sees no move in progress.
    FTracking = {};
    if (FSystem.IsWindow(h)) FSystem.SendMessage(h, WM_EXITSIZEMOVE);
}
