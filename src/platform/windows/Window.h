#pragma once
// platform/windows: the window system (this header) with its messages, input, timers, caret,
// cursors, clipboard, system metrics and native scroll bars, and the backend interface
// (Backend.h) that a display implements.
//
// The emulated native window system: the part of the operating system the toolkit was written
// against. It keeps the window tree (handles, bounds, client and non-client area, styles,
// visibility, z-order), delivers messages (sent and posted), collects update regions and runs
// the paint pass, and owns focus, capture, activation and the window-update lock. Behind it, in
// units of their own: the timer queue (TimerQueue.h), the caret (Caret.h) and the input path
// with its state (Input.h).
//
// The classic free functions at the end (SendMessage, InvalidateRect, SetTimer, ...) are the
// interface controls use; they forward to the process-wide WindowSystem().

#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "platform/windows/Caret.h"
#include "platform/windows/Cursors.h"
#include "platform/core/FlatMap.h"
#include "platform/windows/Input.h"
#include "platform/windows/Messages.h"
#include "platform/raster/Region.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/TimerQueue.h"
#include "platform/windows/WindowGrid.h"
#include "platform/windows/Backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TObject;

using TWindowProc = std::function<void(TMessage&)>;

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

// Wide on purpose: one call here for each call of the classic window API the forms and controls
// make (windows, messages, geometry, focus and capture, painting, scroll bars); the parts with
// state of their own (timers, the caret, input, scroll tracking) live apart behind accessors.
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
    // Drops the posted messages numbered first to last (inclusive) of every window, keeping the
    // order of the rest; returns how many went.
    std::size_t DiscardPendingMessages(UINT first, UINT last);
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

    // ---- re-creation in place ----------------------------------------------------------------
    // Between BeginRecreate(window) and EndRecreate(), destroying the window keeps its place:
    // the next window its owner creates under the same parent takes the old one's place among
    // its siblings, and the parent is repainted only where the new window does not cover the
    // old one. Destruction and creation themselves are as always (new handles, every message).
    void BeginRecreate(HWND window);
    void EndRecreate();
    // The window took the place of the one its owner re-created (it is already where that was).
    [[nodiscard]] bool TookOverPlace(HWND window) const;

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

    // ---- timers (the queue itself is TimerQueue.h) ------------------------------------------
    UINT_PTR SetTimer(HWND window, UINT_PTR id, unsigned intervalMs, TTimerProc proc = {});
    bool KillTimer(HWND window, UINT_PTR id);
    [[nodiscard]] TTimerQueue& Timers() { return FTimers; }
    [[nodiscard]] const TTimerQueue& Timers() const { return FTimers; }

    // ---- scroll bars of a window (ScrollBars.h) ----------------------------------------------
    // SB_HORZ or SB_VERT; the scroll-bar control (SB_CTL) is not a window bar and gets 0/false.
    // Setting a range or page shows a bar that can scroll and hides one that cannot, unless
    // SIF_DISABLENOSCROLL asks to keep it, disabled; the position is kept within
    // [Min, Max - Page + 1]. Answers the position after the change.
    int SetScrollInfo(HWND window, int bar, const TScrollInfo& info, bool redraw);
    // SIF_TRACKPOS answers the dragged thumb's position while it is dragged, else the position.
    bool GetScrollInfo(HWND window, int bar, TScrollInfo& info) const;
    // Answers the previous position.
    int SetScrollPos(HWND window, int bar, int pos, bool redraw);
    [[nodiscard]] int GetScrollPos(HWND window, int bar) const;
    bool SetScrollRange(HWND window, int bar, int min, int max, bool redraw);
    bool GetScrollRange(HWND window, int bar, int& min, int& max) const;
    // SB_HORZ, SB_VERT or SB_BOTH.
    bool ShowScrollBar(HWND window, int bar, bool show);
    // ESB_* arrows of SB_HORZ, SB_VERT or SB_BOTH; true when something changed.
    bool EnableScrollBar(HWND window, int bar, unsigned arrows);
    // The bar as it is laid out now, window coordinates; an empty Bar when the window shows none.
    [[nodiscard]] TScrollBarLayout ScrollBarLayout(HWND window, int bar) const;
    [[nodiscard]] TScrollBarTracker& ScrollTracker() { return FScrollTracker; }

    // ---- the caret and the input path, units of their own ---------------------------------
    [[nodiscard]] TSystemCaret& Caret() { return FCaret; }
    [[nodiscard]] const TSystemCaret& Caret() const { return FCaret; }
    [[nodiscard]] TWindowInput& Input() { return FInput; }
    [[nodiscard]] const TWindowInput& Input() const { return FInput; }
    // Entry points the control layer uses directly.
    void SetCursor(TCursor cursor) { FInput.SetCursor(cursor); }
    [[nodiscard]] TPoint CursorPos() const { return FInput.CursorPos(); }
    void SetMouseObserver(TWindowInput::TMouseObserver observer) {
        FInput.SetMouseObserver(std::move(observer));
    }

private:
    struct TWindow {
        HWND Handle = 0;
        HWND Parent = 0;
        // The parent's record: it outlives its children, and walks up the tree (every paint
        // and every coordinate) go through it instead of looking the handle up.
        TWindow* ParentWindow = nullptr;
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
        bool UpdateCoarse = false;           // Update was coarsened to its bounding box
        std::unique_ptr<TPaintStruct> Paint; // set while WM_PAINT is being handled
        std::unique_ptr<TBitmap> Surface;    // top-level windows only
        TRect Drawn;                         // surface area changed since the last presentation
        // The children with something to paint (themselves or below them), and whether this
        // window is in its parent's list: the paint pass walks these lists, not every window.
        std::vector<HWND> PendingChildren;
        bool ListedInParent = false;
        // Position among the siblings (index into the parent's Children), valid while the
        // parent's ChildOrderStale is false.
        mutable std::size_t ZPos = 0;
        mutable bool ChildOrderStale = false;
        // Where the children are, once there are many of them.
        mutable std::unique_ptr<TWindowGrid> Grid;
        TScrollBarData Bars[2]; // SB_HORZ, SB_VERT
        int WheelRest = 0;      // wheel turned by less than a notch, not yet scrolled
    };
    // A window being re-created in place (BeginRecreate).
    struct TRecreation {
        HWND Old = 0;
        HWND Parent = 0;
        TObject* Owner = nullptr;
        TRect Rect;
        bool WasShowing = false;
        bool Destroyed = false;
        std::size_t Slot = 0; // its place in the parent's Children, held by 0 until the new one comes
        HWND New = 0;
    };
    struct TQueued {
        HWND Window = 0;
        TMessage Message;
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
    // The same for one rectangle of the window alone, without building a region for it.
    void InvalidateOwn(TWindow& w, const TRect& clientRect, bool erase, bool frame);
    void AddToUpdate(TWindow& w, const TRect& part);
    void AddToUpdate(TWindow& w, TRegion&& part);
    void MarkPendingPaint(TWindow& w);
    // The children of parent whose rectangles intersect area (parent client coordinates), in
    // no set order; cost in proportion to the children near the area once there are many.
    void ChildrenIn(const TWindow& parent, const TRect& area, std::vector<HWND>& out) const;
    // The visible, enabled children of parent at a client point, top to bottom.
    void ChildrenAt(const TWindow& parent, TPoint client, std::vector<HWND>& out) const;
    [[nodiscard]] std::size_t ZOrderOf(const TWindow& w) const;
    void ChildAdded(TWindow& parent, TWindow& child);
    void ChildMoved(TWindow& child, const TRect& from);
    void InvalidateUncovered(TWindow& w, const TRect& rectInParent);
    void PaintTree(HWND window);
    void PaintWindow(TWindow& w);
    void DrawDefaultFrame(HWND window);
    // Only the non-client area is to be painted again.
    void InvalidateFrame(HWND window);
    // Where the window's bars lie, window coordinates.
    [[nodiscard]] TScrollBarPlaces BarPlaces(const TWindow& w) const;
    [[nodiscard]] TScrollBarLayout BarLayout(const TWindow& w, int bar) const;
    void DrawScrollBars(const TWindow& w, TCanvas& canvas);
    // A bar appeared or went: the client area changes, and the window hears of its new size.
    void ScrollBarsChanged(HWND window);
    // The wheel on a window that leaves it to the default handling; false when it has no bar
    // that can scroll that way.
    bool WheelScroll(TWindow& w, UINT msg, WPARAM wParam);
    int FrameWidthOf(const TWindow& w) const;
    void PrintWindow(HWND window, HDC canvas, LPARAM flags);
    void FireTimer(const TTimerQueue::TEntry& timer);
    HWND HitWindow(HWND window, TPoint screen, LRESULT& hit);

    std::unique_ptr<TBackend> FBackend;
    // Handles are given out in turn: the handle itself spreads them over the table.
    struct THandleHash {
        std::size_t operator()(HWND h) const { return h; }
    };
    TFlatMap<HWND, std::unique_ptr<TWindow>, THandleHash> FWindows;
    std::vector<HWND> FTopLevels; // bottom to top
    HWND FNextHandle = 0x100;
    std::deque<TQueued> FQueue;
    bool FQuit = false;
    int FExitCode = 0;
    HWND FFocus = 0;
    HWND FActive = 0;
    HWND FCapture = 0;
    HWND FLocked = 0;
    std::vector<TRecreation> FRecreations;
    // A change the platform reported (set by the input path): do not echo it back.
    bool FFromPlatform = false;
    TTimerQueue FTimers;
    TSystemCaret FCaret{*this};
    TWindowInput FInput{*this};
    TScrollBarTracker FScrollTracker{*this};
    // Scratch lists of VisibleRegion, kept between calls because the paint pass asks once per
    // window. Members rather than thread-local statics: a window painted while the program
    // ends must still find them, and thread-local objects go before any static one.
    mutable std::vector<TRect> FCoverScratch;
    mutable std::vector<HWND> FNearScratch;

    friend class TWindowInput;
    friend class TScrollBarTracker;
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
inline int SetScrollInfo(HWND w, int bar, const TScrollInfo& info, bool redraw) {
    return WindowSystem().SetScrollInfo(w, bar, info, redraw);
}
inline bool GetScrollInfo(HWND w, int bar, TScrollInfo& info) {
    return WindowSystem().GetScrollInfo(w, bar, info);
}
inline int SetScrollPos(HWND w, int bar, int pos, bool redraw) {
    return WindowSystem().SetScrollPos(w, bar, pos, redraw);
}
inline int GetScrollPos(HWND w, int bar) {
    return WindowSystem().GetScrollPos(w, bar);
}
inline bool SetScrollRange(HWND w, int bar, int min, int max, bool redraw) {
    return WindowSystem().SetScrollRange(w, bar, min, max, redraw);
}
inline bool GetScrollRange(HWND w, int bar, int& min, int& max) {
    return WindowSystem().GetScrollRange(w, bar, min, max);
}
inline bool ShowScrollBar(HWND w, int bar, bool show) {
    return WindowSystem().ShowScrollBar(w, bar, show);
}
inline bool EnableScrollBar(HWND w, int bar, unsigned arrows) {
    return WindowSystem().EnableScrollBar(w, bar, arrows);
}
inline bool KillTimer(HWND w, UINT_PTR id) {
    return WindowSystem().KillTimer(w, id);
}
inline std::uint64_t GetTickCount() {
    return WindowSystem().Now();
}
inline short GetKeyState(int vk) {
    return WindowSystem().Input().GetKeyState(vk);
}
inline TPoint GetCursorPos() {
    return WindowSystem().CursorPos();
}
inline bool CreateCaret(HWND w, std::shared_ptr<const TBitmap> bitmap, int width, int height) {
    return WindowSystem().Caret().Create(w, std::move(bitmap), width, height);
}
inline bool DestroyCaret() {
    return WindowSystem().Caret().Destroy();
}
inline bool ShowCaret(HWND w) {
    return WindowSystem().Caret().Show(w);
}
inline bool HideCaret(HWND w) {
    return WindowSystem().Caret().Hide(w);
}
inline bool SetCaretPos(int x, int y) {
    return WindowSystem().Caret().SetPos(x, y);
}
inline TPoint GetCaretPos() {
    return WindowSystem().Caret().Pos();
}
inline bool SetCaretBlinkTime(unsigned ms) {
    return WindowSystem().Caret().SetBlinkTime(ms);
}
inline unsigned GetCaretBlinkTime() {
    return WindowSystem().Caret().BlinkTime();
}
