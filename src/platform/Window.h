#pragma once
// The emulated native window system: the part of the operating system the toolkit was written
// against. It keeps the window tree (handles, bounds, client and non-client area, styles,
// visibility, z-order), delivers messages (sent and posted), collects update regions and runs
// the paint pass, owns focus, capture, activation, timers, the caret and the window-update lock,
// and turns the backend's raw input into window messages (Input.cpp).
//
// The classic free functions at the end (SendMessage, InvalidateRect, SetTimer, ...) are the
// interface controls use; they forward to the process-wide WindowSystem().

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/Messages.h"
#include "platform/Region.h"
#include "platform/backend/Backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TObject;

using TWindowProc = std::function<void(TMessage&)>;
using UINT_PTR = std::uintptr_t;
// A timer with a callback is not delivered as WM_TIMER but by calling it.
using TTimerProc = std::function<void(HWND window, UINT_PTR id)>;

struct TCreateParams {
    std::string Caption;
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
    int X = 0; // relative to the parent's client area, or the screen for top-level windows
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = 0;
    // A window that only receives messages: never shown, never painted, no surface.
    bool MessageOnly = false;
};

// What BeginPaint hands out during WM_PAINT.
struct TPaintStruct {
    HDC Canvas = nullptr; // client coordinates, clipped to the part to repaint
    TRect rcPaint;        // bounding box of that part, client coordinates
    bool fErase = false;  // the background still needs erasing (WM_ERASEBKGND left it)
};

class TWindowSystem {
public:
    TWindowSystem();
    ~TWindowSystem();
    TWindowSystem(const TWindowSystem&) = delete;
    TWindowSystem& operator=(const TWindowSystem&) = delete;

    // ---- backend -----------------------------------------------------------------------
    // The backend is chosen once: the first window or clock query picks CreateDefaultBackend()
    // unless one was installed before.
    void SetBackend(std::unique_ptr<TBackend> backend);
    [[nodiscard]] TBackend& Backend();
    [[nodiscard]] bool HasBackend() const { return FBackend != nullptr; }
    [[nodiscard]] std::uint64_t Now();

    // ---- window tree -------------------------------------------------------------------
    // handleOut (when given) receives the handle before the first message is sent.
    HWND CreateWindow(const TCreateParams& params, TWindowProc proc, TObject* owner = nullptr,
                      HWND* handleOut = nullptr);
    bool DestroyWindow(HWND window);
    [[nodiscard]] bool IsWindow(HWND window) const;
    [[nodiscard]] HWND GetParent(HWND window) const;
    [[nodiscard]] HWND GetTopLevel(HWND window) const;
    [[nodiscard]] std::vector<HWND> Children(HWND window) const; // bottom to top
    [[nodiscard]] std::vector<HWND> TopLevelWindows() const;     // bottom to top
    // The object that created the window (its control), or nullptr.
    [[nodiscard]] TObject* WindowOwner(HWND window) const;
    [[nodiscard]] bool IsChild(HWND parent, HWND window) const; // any depth

    // ---- messages ----------------------------------------------------------------------
    LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT Dispatch(HWND window, TMessage& message);
    bool PostMessage(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void PostQuitMessage(int exitCode);
    [[nodiscard]] bool QuitRequested() const { return FQuit; }
    [[nodiscard]] int ExitCode() const { return FExitCode; }
    void ClearQuit() { FQuit = false; }
    // Delivers one posted message, or else one due timer; false when there was nothing to do.
    bool ProcessOne();
    // Everything pending: posted messages, due timers, then the paint pass and presentation,
    // repeated until quiet.
    void ProcessMessages();
    [[nodiscard]] bool HasPendingMessages() const { return !FQueue.empty(); }
    LRESULT DefWindowProc(HWND window, TMessage& message);

    // ---- geometry ----------------------------------------------------------------------
    // Window rectangle relative to the parent's client area (screen for top-level windows).
    [[nodiscard]] TRect WindowBounds(HWND window) const;
    [[nodiscard]] TRect GetWindowRect(HWND window) const; // screen coordinates
    [[nodiscard]] TRect GetClientRect(HWND window) const; // (0, 0, client width, client height)
    // The client rectangle inside the window rectangle (window coordinates).
    [[nodiscard]] TRect ClientInWindow(HWND window) const;
    [[nodiscard]] TPoint ClientToScreen(HWND window, TPoint p) const;
    [[nodiscard]] TPoint ScreenToClient(HWND window, TPoint p) const;
    bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    // Recomputes the client area through WM_NCCALCSIZE and repaints the frame.
    void FrameChanged(HWND window);

    // ---- styles, text, visibility, enabled state --------------------------------------
    [[nodiscard]] std::uint32_t GetStyle(HWND window) const;
    [[nodiscard]] std::uint32_t GetExStyle(HWND window) const;
    void SetStyle(HWND window, std::uint32_t style);
    void SetExStyle(HWND window, std::uint32_t exStyle);
    [[nodiscard]] std::string GetWindowText(HWND window) const;
    bool SetWindowText(HWND window, const std::string& text);
    bool ShowWindow(HWND window, bool show);
    [[nodiscard]] bool IsWindowVisible(HWND window) const; // the window and every ancestor
    bool EnableWindow(HWND window, bool enable);
    [[nodiscard]] bool IsWindowEnabled(HWND window) const;

    // ---- hit-testing -------------------------------------------------------------------
    // The deepest visible, enabled window at a screen point that does not answer HTTRANSPARENT,
    // with its hit-test answer.
    [[nodiscard]] HWND WindowFromPoint(TPoint screen, LRESULT* hitTest = nullptr);
    // The deepest visible, enabled window at a screen point by geometry alone (no hit-test
    // messages go out).
    [[nodiscard]] HWND WindowAtPoint(TPoint screen) const;
    // The direct child (visible, enabled) at a client point of parent, or parent itself.
    [[nodiscard]] HWND ChildWindowFromPoint(HWND parent, TPoint client) const;

    // ---- focus, activation, capture ----------------------------------------------------
    [[nodiscard]] HWND GetFocus() const { return FFocus; }
    HWND SetFocus(HWND window);
    [[nodiscard]] HWND GetActiveWindow() const { return FActive; }
    HWND SetActiveWindow(HWND window);
    [[nodiscard]] HWND GetCapture() const { return FCapture; }
    HWND SetCapture(HWND window);
    bool ReleaseCapture();

    // ---- painting ----------------------------------------------------------------------
    bool InvalidateRect(HWND window, const TRect* rect, bool erase);
    bool InvalidateRgn(HWND window, const TRegion* region, bool erase);
    bool ValidateRect(HWND window, const TRect* rect);
    bool RedrawWindow(HWND window, const TRect* rect, const TRegion* region, UINT flags);
    // Paints the window (and its children) now when it has anything to paint.
    bool UpdateWindow(HWND window);
    // The pending update region, client coordinates.
    [[nodiscard]] TRegion GetUpdateRegion(HWND window) const;
    [[nodiscard]] bool HasUpdate(HWND window) const;
    // Only valid while the window handles WM_PAINT; nullptr otherwise.
    TPaintStruct* BeginPaint(HWND window);
    void EndPaint(HWND window);
    // Paints every window that has something to paint, then presents what changed.
    void PaintAll();
    // Hands changed top-level surfaces (with the caret drawn in) to the backend.
    void PresentAll();
    // The visible region of the window (device coordinates of its top-level surface); the
    // client form leaves out the non-client area and the visible child windows.
    [[nodiscard]] TRegion VisibleRegion(HWND window, bool clientOnly) const;
    // Position of the window's client (or window) origin on its top-level surface.
    [[nodiscard]] TPoint SurfaceOrigin(HWND window, bool client) const;
    // The surface of the window's top-level window (nullptr for message-only windows).
    [[nodiscard]] TBitmap* Surface(HWND window) const;
    // The top-level window's pixels as last presented, with the caret drawn in when it shows.
    [[nodiscard]] TBitmap ComposeFrame(HWND topLevel) const;
    // Tells the backend that pixels of the window changed outside the paint pass (drawing
    // through a window canvas).
    void MarkDrawn(HWND window, const TRect& surfaceRect);

    // ---- window-update lock (one window at a time, as the classic LockWindowUpdate) -------
    bool LockWindowUpdate(HWND window);
    [[nodiscard]] HWND LockedWindow() const { return FLocked; }
    [[nodiscard]] bool IsUpdateLocked(HWND window) const; // the window or an ancestor is locked

    // ---- timers ------------------------------------------------------------------------
    UINT_PTR SetTimer(HWND window, UINT_PTR id, unsigned intervalMs, TTimerProc proc = {});
    bool KillTimer(HWND window, UINT_PTR id);
    [[nodiscard]] std::optional<std::uint64_t> NextTimerDue() const;
    [[nodiscard]] std::size_t TimerCount() const { return FTimers.size(); }

    // ---- caret (one at a time, owned by a window) --------------------------------------
    bool CreateCaret(HWND window, std::shared_ptr<const TBitmap> bitmap, int width, int height);
    bool DestroyCaret();
    bool ShowCaret(HWND window);
    bool HideCaret(HWND window);
    bool SetCaretPos(int x, int y);
    [[nodiscard]] TPoint GetCaretPos() const;
    // The blink time of the current caret only; nothing outlives the caret. False without one.
    bool SetCaretBlinkTime(unsigned ms);
    [[nodiscard]] unsigned GetCaretBlinkTime() const;
    [[nodiscard]] HWND CaretOwner() const { return FCaret ? FCaret->Owner : 0; }
    // Whether the caret is drawn right now (exists, not hidden, in the visible blink phase).
    [[nodiscard]] bool CaretVisibleNow() const;
    [[nodiscard]] TRect CaretRect() const; // client coordinates of its owner

    // ---- cursor ------------------------------------------------------------------------
    void SetCursor(TCursor cursor);
    [[nodiscard]] TCursor CurrentCursor() const { return FCursor; }
    [[nodiscard]] TPoint CursorPos() const { return FCursorPos; }

    // ---- input path (Input.cpp): every backend feeds raw input through here --------------
    void InputMouseMove(TPoint screen);
    void InputMouseButton(TPoint screen, TMouseButton button, bool down);
    void InputMouseWheel(TPoint screen, int delta);
    // The mouse left every window of the program.
    void InputMouseLeave();
    void InputKeyDown(int vk);
    void InputKeyUp(int vk);
    // Typed text, one WM_CHAR per Unicode character.
    void InputText(std::string_view utf8);
    // The platform closed, moved, resized, activated or re-exposed a top-level window.
    void InputCloseRequest(HWND window);
    void InputWindowMoved(HWND window, TPoint screenTopLeft);
    void InputWindowResized(HWND window, TSize size);
    void InputWindowActivated(HWND window, bool active);
    void InputWindowExposed(HWND window);
    // Short with the high bit set while the key (or mouse button) is down.
    [[nodiscard]] short GetKeyState(int vk) const;
    [[nodiscard]] WPARAM MouseKeyState() const; // MK_* bits
    [[nodiscard]] bool IsTracking() const { return FTracking.Window != 0; }
    // Sends keyboard input to this window whatever has the focus, without moving the focus
    // (menus that are open take the keys this way); 0 ends it.
    void SetKeyboardGrab(HWND window) { FKeyGrab = window; }
    [[nodiscard]] HWND KeyboardGrab() const { return FKeyGrab; }

    // Observes every mouse event before it is delivered: target window (0 outside all windows)
    // and screen position. The control layer keeps enter/leave with it.
    using TMouseObserver = std::function<void(HWND target, TPoint screen)>;
    void SetMouseObserver(TMouseObserver observer) { FMouseObserver = std::move(observer); }

    // System settings (classic defaults).
    unsigned DoubleClickTime = 500;
    int DoubleClickWidth = 4;
    int DoubleClickHeight = 4;
    unsigned SystemCaretBlinkTime = 530;

private:
    struct TWindow {
        HWND Handle = 0;
        HWND Parent = 0;
        std::vector<HWND> Children; // bottom to top
        TRect Rect;                 // window rectangle in the parent's client coordinates
        TRect Client;               // client rectangle in window coordinates
        std::uint32_t Style = 0;
        std::uint32_t ExStyle = 0;
        std::string Text;
        TWindowProc Proc;
        TObject* Owner = nullptr;
        bool MessageOnly = false;
        bool Destroying = false;
        TRegion Update; // client coordinates
        bool UpdateErase = false;
        bool UpdateFrame = false;
        std::unique_ptr<TPaintStruct> Paint; // set while WM_PAINT is being handled
        std::unique_ptr<TBitmap> Surface;    // top-level windows only
        TRect Drawn;                         // surface area changed since the last presentation
    };
    struct TTimer {
        HWND Window = 0;
        UINT_PTR Id = 0;
        unsigned Interval = 0;
        std::uint64_t Due = 0;
        std::uint64_t Sequence = 0;
        TTimerProc Proc;
    };
    struct TCaret {
        HWND Owner = 0;
        std::shared_ptr<const TBitmap> Bitmap;
        int Width = 1;
        int Height = 1;
        TPoint Pos;
        int HideCount = 1; // created hidden
        unsigned BlinkTime = 530;
        bool PhaseOn = true;
        UINT_PTR BlinkTimer = 0;
    };
    struct TQueued {
        HWND Window = 0;
        TMessage Message;
    };
    struct TTracking {
        HWND Window = 0;
        LRESULT Hit = HTNOWHERE;
        TPoint Start;
        TRect StartRect;
    };

    TWindow* Find(HWND window);
    const TWindow* Find(HWND window) const;
    void DestroyTree(HWND window);
    void RemoveFromParent(TWindow& w);
    void RecalcClient(TWindow& w);
    void Restack(TWindow& w, HWND insertAfter);
    TRect RectOnSurface(const TWindow& w) const; // window rectangle in surface coordinates
    TRect ClientOnSurface(const TWindow& w) const;
    void InvalidateTree(TWindow& w, const TRegion& clientRegion, bool erase, bool children, bool frame);
    void InvalidateUncovered(TWindow& w, const TRect& rectInParent);
    void PaintTree(HWND window);
    void PaintWindow(TWindow& w);
    void DrawDefaultFrame(HWND window);
    int FrameWidthOf(const TWindow& w) const;
    void PrintWindow(HWND window, HDC canvas, LPARAM flags);
    void RestartCaretBlink();
    void CaretChanged();
    void FireTimer(TTimer timer);
    void BeginTracking(HWND window, LRESULT hit);
    void UpdateTracking(TPoint screen);
    void EndTracking();
    HWND HitWindow(HWND window, TPoint screen, LRESULT& hit);
    void DeliverMouse(HWND target, LRESULT hit, UINT clientMsg, UINT ncMsg, WPARAM extra, TPoint screen);
    void DeliverKey(HWND target, UINT msg, WPARAM wParam, LPARAM keyData);
    void TranslateKey(HWND target, int vk, LPARAM keyData);
    void Observe(HWND target, TPoint screen);

    std::unique_ptr<TBackend> FBackend;
    std::unordered_map<HWND, std::unique_ptr<TWindow>> FWindows;
    std::vector<HWND> FTopLevels; // bottom to top
    HWND FNextHandle = 0x100;
    std::deque<TQueued> FQueue;
    bool FQuit = false;
    int FExitCode = 0;
    HWND FFocus = 0;
    HWND FActive = 0;
    HWND FCapture = 0;
    HWND FLocked = 0;
    HWND FKeyGrab = 0;
    bool FKeyConsumed = false;
    bool FFromPlatform = false; // a change the platform reported: do not echo it back
    std::vector<TTimer> FTimers;
    std::uint64_t FTimerSequence = 0;
    UINT_PTR FNextTimerId = 0x1000;
    std::unique_ptr<TCaret> FCaret;
    TCursor FCursor = crArrow;
    TPoint FCursorPos{-1, -1};
    std::uint8_t FKeys[256] = {};
    TTracking FTracking;
    TMouseObserver FMouseObserver;
    // Double clicks
    HWND FLastDownWindow = 0;
    TMouseButton FLastDownButton = mbLeft;
    std::uint64_t FLastDownTime = 0;
    TPoint FLastDownPos;
    bool FLastWasDouble = false;
};

// The process-wide window system, created on first use.
TWindowSystem& WindowSystem();

// A canvas on a window outside the paint pass (the classic GetDC/GetWindowDC): in client (or
// window) coordinates, clipped to the visible part. Released (and the change presented) on
// destruction. Empty clip while the window's drawing is locked.
class TWindowDC {
public:
    explicit TWindowDC(HWND window, bool wholeWindow = false);
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    ~TWindowDC();
    [[nodiscard]] bool Valid() const { return FCanvas != nullptr; }
    [[nodiscard]] TCanvas& Canvas() { return *FCanvas; }
    [[nodiscard]] HDC Handle() { return FCanvas.get(); }

private:
    HWND FWindow;
    std::unique_ptr<TCanvas> FCanvas;
    TRect FArea;
};

// Holds the window-update lock on a window for its lifetime; always released. A second lock
// while another window is locked fails (Locked() is false) and releases nothing.
class [[nodiscard]] TWindowUpdateLock {
public:
    explicit TWindowUpdateLock(HWND window);
    TWindowUpdateLock(const TWindowUpdateLock&) = delete;
    TWindowUpdateLock& operator=(const TWindowUpdateLock&) = delete;
    ~TWindowUpdateLock();
    [[nodiscard]] bool Locked() const { return FLocked; }

private:
    HWND FWindow = 0;
    bool FLocked = false;
};

// A hidden window that only receives messages (sent, posted, timers): never shown or painted.
inline HWND AllocateHWnd(TWindowProc proc) {
    TCreateParams params;
    params.MessageOnly = true;
    return WindowSystem().CreateWindow(params, std::move(proc));
}
inline void DeallocateHWnd(HWND window) {
    WindowSystem().DestroyWindow(window);
}

// ---- the classic interface ------------------------------------------------------------------
inline LRESULT SendMessage(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    return WindowSystem().SendMessage(w, msg, wp, lp);
}
inline bool PostMessage(HWND w, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    return WindowSystem().PostMessage(w, msg, wp, lp);
}
inline LRESULT DefWindowProc(HWND w, TMessage& m) {
    return WindowSystem().DefWindowProc(w, m);
}
inline bool IsWindow(HWND w) {
    return WindowSystem().IsWindow(w);
}
inline bool IsWindowVisible(HWND w) {
    return WindowSystem().IsWindowVisible(w);
}
inline bool IsWindowEnabled(HWND w) {
    return WindowSystem().IsWindowEnabled(w);
}
inline bool InvalidateRect(HWND w, const TRect* r, bool erase) {
    return WindowSystem().InvalidateRect(w, r, erase);
}
inline bool ValidateRect(HWND w, const TRect* r) {
    return WindowSystem().ValidateRect(w, r);
}
inline bool RedrawWindow(HWND w, const TRect* r, const TRegion* rgn, UINT flags) {
    return WindowSystem().RedrawWindow(w, r, rgn, flags);
}
inline bool UpdateWindow(HWND w) {
    return WindowSystem().UpdateWindow(w);
}
inline HWND GetFocus() {
    return WindowSystem().GetFocus();
}
inline HWND SetFocus(HWND w) {
    return WindowSystem().SetFocus(w);
}
inline HWND GetCapture() {
    return WindowSystem().GetCapture();
}
inline HWND SetCapture(HWND w) {
    return WindowSystem().SetCapture(w);
}
inline bool ReleaseCapture() {
    return WindowSystem().ReleaseCapture();
}
inline bool LockWindowUpdate(HWND w) {
    return WindowSystem().LockWindowUpdate(w);
}
inline UINT_PTR SetTimer(HWND w, UINT_PTR id, unsigned ms, TTimerProc proc = {}) {
    return WindowSystem().SetTimer(w, id, ms, std::move(proc));
}
inline bool KillTimer(HWND w, UINT_PTR id) {
    return WindowSystem().KillTimer(w, id);
}
inline std::uint64_t GetTickCount() {
    return WindowSystem().Now();
}
inline short GetKeyState(int vk) {
    return WindowSystem().GetKeyState(vk);
}
inline TPoint GetCursorPos() {
    return WindowSystem().CursorPos();
}
inline bool CreateCaret(HWND w, std::shared_ptr<const TBitmap> bitmap, int width, int height) {
    return WindowSystem().CreateCaret(w, std::move(bitmap), width, height);
}
inline bool DestroyCaret() {
    return WindowSystem().DestroyCaret();
}
inline bool ShowCaret(HWND w) {
    return WindowSystem().ShowCaret(w);
}
inline bool HideCaret(HWND w) {
    return WindowSystem().HideCaret(w);
}
inline bool SetCaretPos(int x, int y) {
    return WindowSystem().SetCaretPos(x, y);
}
inline TPoint GetCaretPos() {
    return WindowSystem().GetCaretPos();
}
inline bool SetCaretBlinkTime(unsigned ms) {
    return WindowSystem().SetCaretBlinkTime(ms);
}
inline unsigned GetCaretBlinkTime() {
    return WindowSystem().GetCaretBlinkTime();
}
