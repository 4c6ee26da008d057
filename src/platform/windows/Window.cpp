/*
 * Keeps windows in a table by handle and drives them with classic desktop messages. Each window
 * holds its rectangle in its parent's client coordinates, its client area, styles, text and
 * procedure. Each parent lists its children bottom to top, as FTopLevels does for top-level
 * windows; only top-level windows get a native window and a surface their descendants are drawn
 * on. SendMessage calls a procedure at once, while PostMessage queues for ProcessMessages, which
 * also fires due timers and paints. Focus, activation and capture are shared handles, let go when
 * windows hide, disable or die.
 */
#include "platform/windows/Window.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

TWindowSystem& WindowSystem() {
    static TWindowSystem instance;
    return instance;
}

TWindowSystem::TWindowSystem() = default;

TWindowSystem::~TWindowSystem() {
    // Controls still alive at exit keep their handles; nobody is told anything any more.
    FTimers.Clear();
    FCaret.Reset();
    FWindows.Clear();
    FBackend.reset();
}

// ---- backend ---------------------------------------------------------------------------------

void TWindowSystem::SetBackend(std::unique_ptr<TBackend> backend) {
    // Message-only windows never enter FTopLevels, so they do not block the change.
    if (!FTopLevels.empty())
        throw std::logic_error("the backend cannot change while top-level windows exist");
    FBackend = std::move(backend);
}

TBackend& TWindowSystem::Backend() {
    // A default backend is made on first need; SetBackend can still replace it afterwards while no
    // top-level window exists.
    if (!FBackend) FBackend = CreateDefaultBackend();
    return *FBackend;
}

std::uint64_t TWindowSystem::Now() {
    return Backend().Now();
}

// ---- window tree -----------------------------------------------------------------------------

TWindowSystem::TWindow* TWindowSystem::Find(HWND window) {
    const auto* w = FWindows.Find(window);
    return w ? w->get() : nullptr;
}

const TWindowSystem::TWindow* TWindowSystem::Find(HWND window) const {
    const auto* w = FWindows.Find(window);
    return w ? w->get() : nullptr;
}

bool TWindowSystem::IsWindow(HWND window) const {
    const TWindow* w = Find(window);
    // From the moment DestroyTree starts on it, a window counts as gone here, so posting to it,
    // focusing it or creating children under it fails.
    return w && !w->Destroying;
}

HWND TWindowSystem::GetParent(HWND window) const {
    const TWindow* w = Find(window);
    return w ? w->Parent : 0;
}

HWND TWindowSystem::GetTopLevel(HWND window) const {
    const TWindow* w = Find(window);
    while (w && w->Parent)
        w = w->ParentWindow;
    return w ? w->Handle : 0;
}

std::vector<HWND> TWindowSystem::Children(HWND window) const {
    const TWindow* w = Find(window);
    if (!w) return {};
    // A place kept for a window being re-created holds 0 until its successor comes.
    std::vector<HWND> children;
    children.reserve(w->Children.size());
    for (HWND h : w->Children)
        if (h) children.push_back(h);
    return children;
}

std::vector<HWND> TWindowSystem::TopLevelWindows() const {
    // A copy in stacking order from bottom to top: the last handle is the topmost window, which is
    // why hit-testing walks the list backwards.
    return FTopLevels;
}

TObject* TWindowSystem::WindowOwner(HWND window) const {
    const TWindow* w = Find(window);
    return w && !w->Destroying ? w->Owner : nullptr;
}

bool TWindowSystem::IsChild(HWND parent, HWND window) const {
    // True for any descendant, not just direct children, and false for the window itself, which is
    // why the inTree tests below also compare handles.
    for (const TWindow* w = Find(window); w && w->Parent; w = w->ParentWindow)
        if (w->Parent == parent) return true;
    return false;
}

HWND TWindowSystem::CreateWindow(const TCreateParams& params, TWindowProc proc, TObject* owner,
                                 HWND* handleOut) {
    (void)Backend();
    // A parent that is unknown or being destroyed fails creation before a handle is taken.
    if (params.WndParent && !IsWindow(params.WndParent)) return 0;
    auto window = std::make_unique<TWindow>();
    TWindow& w = *window;
    w.Handle = FNextHandle++;
    w.Parent = params.MessageOnly ? 0 : params.WndParent;
    w.Rect = TRect::FromSize(params.X, params.Y, std::max(0, params.Width), std::max(0, params.Height));
    w.Client = TRect(0, 0, w.Rect.Width(), w.Rect.Height());
    // Visibility is applied at the end through ShowWindow, so WM_SHOWWINDOW and the repaint come
    // only after WM_CREATE has succeeded.
    w.Style = params.Style & ~WS_VISIBLE;
    w.ExStyle = params.ExStyle;
    w.Text = params.Caption;
    w.Proc = std::move(proc);
    w.Owner = owner;
    w.MessageOnly = params.MessageOnly;
    const HWND handle = w.Handle;
    FWindows[handle] = std::move(window);
    // Filled before any message goes out, so the owner already has its handle when its procedure
    // first runs.
    if (handleOut) *handleOut = handle;

    if (w.Parent) {
        TWindow& parent = *Find(w.Parent);
        w.ParentWindow = &parent;
        // Only the innermost re-creation bracket is consulted, and only while its old window is
        // gone, no successor has come, and owner and parent match.
        TRecreation* r = FRecreations.empty() ? nullptr : &FRecreations.back();
        if (r && owner && r->Destroyed && !r->New && r->Owner == owner && r->Parent == w.Parent) {
            // The kept place moves if a sibling was restacked in between.
            if (r->Slot >= parent.Children.size() || parent.Children[r->Slot] != 0)
                r->Slot = std::size_t(std::find(parent.Children.begin(), parent.Children.end(), HWND(0)) -
                                      parent.Children.begin());
        }
        // When no placeholder was found, Slot equals the list's size and the window is appended as
        // the new top child instead.
        if (r && owner && r->Destroyed && !r->New && r->Owner == owner && r->Parent == w.Parent &&
            r->Slot < parent.Children.size()) {
            parent.Children[r->Slot] = handle;
            w.ZPos = r->Slot;
            r->New = handle;
        } else {
            parent.Children.push_back(handle);
            w.ZPos = parent.Children.size() - 1;
        }
        ChildAdded(parent, w);
    } else if (!w.MessageOnly) {
        // Only top-level windows get a surface, 24 bits per pixel and the window's size;
        // descendants are drawn onto it at RectOnSurface.
        w.Surface = std::make_unique<TBitmap>(w.Rect.Width(), w.Rect.Height(), pf24bit);
        Restack(w, HWND_TOP);
        FBackend->CreateNativeWindow(handle, w.Rect, w.Style, w.ExStyle, w.Text);
    }

    SendMessage(handle, WM_NCCREATE);
    // The handler of WM_NCCREATE may destroy the window, hence the fresh lookup before the client
    // area is computed with WM_NCCALCSIZE.
    if (TWindow* again = Find(handle)) RecalcClient(*again);
    // A WM_CREATE result of -1 refuses creation: the window is destroyed and the caller's handle
    // cleared, unless a handler already stored another one there.
    if (SendMessage(handle, WM_CREATE) == -1) {
        DestroyWindow(handle);
        if (handleOut && *handleOut == handle) *handleOut = 0;
        return 0;
    }
    if (!IsWindow(handle)) return 0;
    if (params.Style & WS_VISIBLE) ShowWindow(handle, true);
    return handle;
}

bool TWindowSystem::DestroyWindow(HWND window) {
    TWindow* w = Find(window);
    // A second call while destruction runs, say from a WM_DESTROY handler, returns false and does
    // nothing.
    if (!w || w->Destroying) return false;
    // A window re-created in place leaves the parent's repainting to EndRecreate, which knows
    // what the new window covers.
    const bool inPlace = !FRecreations.empty() && FRecreations.back().Old == window;
    // Only a visible child window marks the area it leaves on its parent; top-level windows have
    // native windows of their own.
    if (w->Parent && !inPlace && IsWindowVisible(window)) InvalidateUncovered(*w, w->Rect);

    // Everything that refers to the subtree lets go of it first.
    auto inTree = [&](HWND h) { return h && (h == window || IsChild(window, h)); };
    // Focus is cleared before WM_KILLFOCUS goes out, with 0 as the next focus, so the handler
    // already finds no window focused.
    if (inTree(FFocus)) {
        const HWND old = FFocus;
        FFocus = 0;
        SendMessage(old, WM_KILLFOCUS, 0);
    }
    if (inTree(FCapture)) ReleaseCapture();
    FInput.WindowDestroying(window);
    FScrollTracker.WindowDestroying(window);
    FCaret.WindowDestroying(window);
    if (inTree(FLocked)) FLocked = 0;
    // Noted now, while the subtree's handles still resolve for IsChild, so that a new active
    // window can be chosen afterwards.
    const bool wasActive = inTree(FActive);
    if (wasActive) FActive = 0;

    DestroyTree(window);

    if (wasActive) {
        // The topmost remaining top-level window that is visible and accepts activation takes
        // over; with none, no window is active.
        for (auto it = FTopLevels.rbegin(); it != FTopLevels.rend(); ++it) {
            const TWindow* t = Find(*it);
            if (t && (t->Style & WS_VISIBLE) && !(t->ExStyle & WS_EX_NOACTIVATE)) {
                SetActiveWindow(*it);
                break;
            }
        }
    }
    return true;
}

void TWindowSystem::DestroyTree(HWND window) {
    TWindow* w = Find(window);
    if (!w) return;
    // Messages go out in this order: WM_DESTROY to the window, then the whole destruction of each
    // child, then WM_NCDESTROY. The parent is therefore still in the table while its children go.
    w->Destroying = true;
    {
        TMessage m{WM_DESTROY};
        if (w->Proc) w->Proc(m);
    }
    // Children returns a copy, so children leaving the parent's list during the loop do not
    // disturb it.
    for (HWND child : Children(window))
        DestroyTree(child);
    // Each round of handler calls is followed by a fresh lookup rather than trusting the earlier
    // pointer.
    w = Find(window);
    if (!w) return;
    {
        TMessage m{WM_NCDESTROY};
        const TWindowProc proc = w->Proc;
        if (proc) proc(m);
    }
    // Timers the window still has after WM_NCDESTROY go with it, so none fires for a handle that
    // is erased next.
    FTimers.KillAll(window);
    w = Find(window);
    if (!w) return;
    RemoveFromParent(*w);
    if (!w->Parent && !w->MessageOnly && FBackend) FBackend->DestroyNativeWindow(window);
    FWindows.Erase(window);
}

void TWindowSystem::RemoveFromParent(TWindow& w) {
    if (!w.Parent) {
        std::erase(FTopLevels, w.Handle);
        return;
    }
    TWindow* p = Find(w.Parent);
    if (!p) return;
    if (p->Grid) p->Grid->Remove(w.Handle, w.Rect);
    TRecreation* r = FRecreations.empty() ? nullptr : &FRecreations.back();
    // The old window of the open re-creation leaves a 0 in its place instead of shrinking the
    // list, so the successor can take the same slot and other children keep their indices.
    if (r && r->Old == w.Handle && !r->Destroyed) {
        r->Slot = ZOrderOf(w);
        r->Destroyed = true;
        p->Children[r->Slot] = 0;
        return;
    }
    // The top one (children usually go in reverse order of creation) leaves the others' places
    // as they are.
    const std::size_t z = ZOrderOf(w);
    if (z + 1 == p->Children.size() && p->Children.back() == w.Handle) {
        p->Children.pop_back();
        return;
    }
    // Elsewhere in the list the removal shifts later children down, so ZPos is renumbered lazily:
    // removing a from [a, b, c] leaves b with ZPos 1 until ZOrderOf makes it 0.
    std::erase(p->Children, w.Handle);
    p->ChildOrderStale = true;
}

void TWindowSystem::ChildAdded(TWindow& parent, TWindow& child) {
    if (parent.Grid) parent.Grid->Insert(child.Handle, child.Rect);
}

void TWindowSystem::ChildMoved(TWindow& child, const TRect& from) {
    if (TWindow* p = child.ParentWindow; p && p->Grid) p->Grid->Move(child.Handle, from, child.Rect);
}

// Gives the index in the parent's child list, bottom being 0, renumbering all children first if
// the list is stale; a top-level window always gives 0, not its place in FTopLevels.
std::size_t TWindowSystem::ZOrderOf(const TWindow& w) const {
    const TWindow* p = w.ParentWindow;
    if (!p) return 0;
    if (p->ChildOrderStale) {
        for (std::size_t i = 0; i < p->Children.size(); ++i)
            if (const TWindow* c = Find(p->Children[i])) c->ZPos = i;
        p->ChildOrderStale = false;
    }
    return w.ZPos;
}

// Edges are half open and empty rectangles never overlap, so rectangles that only touch do not
// count: a.Right 10 and b.Left 10 give false.
static bool Overlaps(const TRect& a, const TRect& b) {
    return !a.IsEmpty() && !b.IsEmpty() && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom &&
           b.Top < a.Bottom;
}

void TWindowSystem::ChildrenIn(const TWindow& parent, const TRect& area, std::vector<HWND>& out) const {
    if (area.IsEmpty()) return;
    // Below this many children a look at each is cheaper than keeping the grid.
    constexpr std::size_t GridFrom = 32;
    // The grid is built once, on the first non-empty query with at least 32 children, and kept
    // afterwards; its cell size comes from the average larger side of the non-empty children, or
    // 32 if all are empty.
    if (!parent.Grid && parent.Children.size() >= GridFrom) {
        std::int64_t sizes = 0, counted = 0;
        for (HWND h : parent.Children)
            if (const TWindow* c = Find(h); c && !c->Rect.IsEmpty()) {
                sizes += std::max(c->Rect.Width(), c->Rect.Height());
                ++counted;
            }
        parent.Grid =
            std::make_unique<TWindowGrid>(TWindowGrid::ShiftFor(counted ? int(sizes / counted) : 32));
        for (HWND h : parent.Children)
            if (const TWindow* c = Find(h)) parent.Grid->Insert(h, c->Rect);
    }
    if (!parent.Grid) {
        for (HWND h : parent.Children)
            if (const TWindow* c = Find(h); c && Overlaps(c->Rect, area)) out.push_back(h);
        return;
    }
    parent.Grid->Query(area, out);
}

void TWindowSystem::ChildrenAt(const TWindow& parent, TPoint client, std::vector<HWND>& out) const {
    // The point becomes a 1 by 1 rectangle; hidden and disabled children are then dropped and the
    // rest sorted topmost first.
    ChildrenIn(parent, TRect(client.X, client.Y, client.X + 1, client.Y + 1), out);
    std::erase_if(out, [&](HWND h) {
        const TWindow* c = Find(h);
        return !c || !(c->Style & WS_VISIBLE) || (c->Style & WS_DISABLED);
    });
    std::sort(out.begin(), out.end(),
              [&](HWND a, HWND b) { return ZOrderOf(*Find(a)) > ZOrderOf(*Find(b)); });
}

// ---- re-creation in place --------------------------------------------------------------------

void TWindowSystem::BeginRecreate(HWND window) {
    // A record is pushed even for an unknown or dying window, so every BeginRecreate pairs with
    // one EndRecreate.
    TRecreation r;
    if (const TWindow* w = Find(window); w && !w->Destroying) {
        r.Old = window;
        r.Parent = w->Parent;
        r.Owner = w->Owner;
        r.Rect = w->Rect;
        r.WasShowing = w->Parent && IsWindowVisible(window);
    }
    FRecreations.push_back(r);
}

void TWindowSystem::EndRecreate() {
    if (FRecreations.empty()) return;
    const TRecreation r = FRecreations.back();
    FRecreations.pop_back();
    // Nothing is left to do unless the old window was destroyed inside the bracket and its parent
    // still exists.
    TWindow* p = r.Destroyed ? Find(r.Parent) : nullptr;
    if (!p) return;
    if (!r.New) {
        // Nobody took the kept place.
        std::erase(p->Children, HWND(0));
        p->ChildOrderStale = true;
    }
    // What the old window showed is repainted unless the new one covers exactly that (it
    // repaints itself when it shows).
    const TWindow* n = r.New ? Find(r.New) : nullptr;
    // A visible successor with the same parent and rectangle repaints itself, so the parent is
    // left alone; a successor of another size leaves the old rectangle invalidated.
    const bool covered = n && n->Parent == r.Parent && n->Rect == r.Rect && IsWindowVisible(r.New);
    if (r.WasShowing && !covered && IsWindowVisible(r.Parent))
        InvalidateTree(*p, TRegion(r.Rect), true, true, true);
}

bool TWindowSystem::TookOverPlace(HWND window) const {
    return window && std::any_of(FRecreations.begin(), FRecreations.end(),
                                 [&](const TRecreation& r) { return r.New == window; });
}

void TWindowSystem::Restack(TWindow& w, HWND insertAfter) {
    // Lists run bottom to top: HWND_TOP appends, HWND_BOTTOM puts the window first, and another
    // handle puts it at that handle's index, directly below it; an insertAfter not in the list
    // acts as HWND_TOP.
    std::vector<HWND>* list = nullptr;
    if (w.Parent) {
        TWindow* p = Find(w.Parent);
        if (!p) return;
        list = &p->Children;
    } else if (!w.MessageOnly) {
        list = &FTopLevels;
    } else {
        return;
    }
    std::erase(*list, w.Handle);
    if (w.ParentWindow) w.ParentWindow->ChildOrderStale = true;
    auto pos = list->end();
    if (insertAfter == HWND_BOTTOM) {
        pos = list->begin();
    } else if (insertAfter != HWND_TOP) {
        // "After" in the classic z-order (top to bottom) is directly below it.
        auto it = std::find(list->begin(), list->end(), insertAfter);
        if (it != list->end()) pos = it;
    }
    if (!w.Parent) {
        // Top-most windows stay above the others.
        const bool topmost = w.ExStyle & WS_EX_TOPMOST;
        auto firstTopmost = std::find_if(list->begin(), list->end(), [&](HWND h) {
            const TWindow* t = Find(h);
            return t && (t->ExStyle & WS_EX_TOPMOST);
        });
        // Take [a, b, T] with only T top-most. A normal c sent to HWND_TOP gives [a, b, c, T], and
        // a top-most U sent to HWND_BOTTOM gives [a, b, U, T].
        if (!topmost && pos > firstTopmost) pos = firstTopmost;
        if (topmost && pos < firstTopmost) pos = firstTopmost;
    }
    list->insert(pos, w.Handle);
}

// ---- messages --------------------------------------------------------------------------------

LRESULT TWindowSystem::SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    return Dispatch(window, m);
}

LRESULT TWindowSystem::Dispatch(HWND window, TMessage& message) {
    TWindow* w = Find(window);
    if (!w) return 0;
    // A window without a procedure gets the default handling, and its result is stored in the
    // message as well.
    if (!w->Proc) return message.Result = DefWindowProc(window, message);
    // A copy: the handler may destroy the window and with it the stored procedure.
    const TWindowProc proc = w->Proc;
    proc(message);
    return message.Result;
}

bool TWindowSystem::PostMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return false;
    FQueue.push_back({window, TMessage{msg, wParam, lParam, 0}});
    return true;
}

std::size_t TWindowSystem::DiscardPendingMessages(UINT first, UINT last) {
    return std::erase_if(FQueue,
                         [&](const TQueued& q) { return q.Message.Msg >= first && q.Message.Msg <= last; });
}

void TWindowSystem::PostQuitMessage(int exitCode) {
    FQuit = true;
    FExitCode = exitCode;
}

bool TWindowSystem::ProcessOne() {
    // Posted messages always go before timers, and each call handles one message or one timer;
    // false means nothing was ready, which ends the draining loop in ProcessMessages.
    if (!FQueue.empty()) {
        TQueued q = FQueue.front();
        FQueue.pop_front();
        if (IsWindow(q.Window)) Dispatch(q.Window, q.Message);
        return true;
    }
    if (!FTimers.Count()) return false;
    // TakeDue has already rescheduled the timer, so a handler that kills or resets it works on the
    // new schedule.
    const auto due = FTimers.TakeDue(Now());
    if (!due) return false;
    FireTimer(*due);
    return true;
}

void TWindowSystem::ProcessMessages() {
    // Bounded, so that a handler that posts on every message cannot hang the caller; what is
    // left waits for the next round.
    int budget = 100000;
    // Each round drains messages and due timers until none are ready or the steps are spent, then
    // paints. Another round runs only while posted messages remain, up to 100. Presenting happens
    // once at the end.
    for (int round = 0; round < 100 && budget > 0; ++round) {
        while (budget-- > 0 && ProcessOne()) {
        }
        PaintAll();
        if (FQueue.empty()) break;
    }
    PresentAll();
}

// ---- geometry --------------------------------------------------------------------------------

TRect TWindowSystem::WindowBounds(HWND window) const {
    const TWindow* w = Find(window);
    return w ? w->Rect : TRect{};
}

TRect TWindowSystem::RectOnSurface(const TWindow& w) const {
    // A top-level window fills its own surface from 0,0; a child is offset by its parent's client
    // origin, so origin (4,4) puts a child at (10,20) at (14,24).
    if (!w.Parent) return {0, 0, w.Rect.Width(), w.Rect.Height()};
    const TWindow* p = w.ParentWindow;
    if (!p) return {};
    const TPoint origin = ClientOnSurface(*p).TopLeft();
    return w.Rect.Offsetted(origin.X, origin.Y);
}

TRect TWindowSystem::ClientOnSurface(const TWindow& w) const {
    const TPoint origin = RectOnSurface(w).TopLeft();
    return w.Client.Offsetted(origin.X, origin.Y);
}

TPoint TWindowSystem::SurfaceOrigin(HWND window, bool client) const {
    const TWindow* w = Find(window);
    if (!w) return {};
    return client ? ClientOnSurface(*w).TopLeft() : RectOnSurface(*w).TopLeft();
}

TRect TWindowSystem::GetWindowRect(HWND window) const {
    const TWindow* w = Find(window);
    const TWindow* top = Find(GetTopLevel(window));
    if (!w || !top) return {};
    // Screen coordinates are surface coordinates moved by the top-level window's rectangle.
    return RectOnSurface(*w).Offsetted(top->Rect.Left, top->Rect.Top);
}

TRect TWindowSystem::GetClientRect(HWND window) const {
    const TWindow* w = Find(window);
    return w ? TRect(0, 0, w->Client.Width(), w->Client.Height()) : TRect{};
}

TRect TWindowSystem::ClientInWindow(HWND window) const {
    const TWindow* w = Find(window);
    return w ? w->Client : TRect{};
}

TPoint TWindowSystem::ClientToScreen(HWND window, TPoint p) const {
    const TWindow* w = Find(window);
    const TWindow* top = Find(GetTopLevel(window));
    if (!w || !top) return p;
    const TPoint o = ClientOnSurface(*w).TopLeft();
    return {AddSaturated(p.X, o.X + top->Rect.Left), AddSaturated(p.Y, o.Y + top->Rect.Top)};
}

TPoint TWindowSystem::ScreenToClient(HWND window, TPoint p) const {
    const TPoint o = ClientToScreen(window, {0, 0});
    return {SubSaturated(p.X, o.X), SubSaturated(p.Y, o.Y)};
}

void TWindowSystem::RecalcClient(TWindow& w) {
    const HWND h = w.Handle;
    TNCCalcSizeParams params{w.Rect};
    // The procedure gets the window rectangle in parent coordinates and shrinks it to the client
    // area; it may destroy the window, hence the fresh lookup.
    SendMessage(h, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&params));
    TWindow* again = Find(h);
    if (!again) return;
    // Moved into window coordinates, clamped inside the window, crossed edges collapsed: in a 100
    // by 50 window at 0,0, (60,60,40,-10) ends as the empty (60,50,60,50).
    TRect c = params.Rect.Offsetted(-again->Rect.Left, -again->Rect.Top);
    const TRect whole(0, 0, again->Rect.Width(), again->Rect.Height());
    c = {std::clamp(c.Left, 0, whole.Right), std::clamp(c.Top, 0, whole.Bottom),
         std::clamp(c.Right, 0, whole.Right), std::clamp(c.Bottom, 0, whole.Bottom)};
    if (c.Right < c.Left) c.Right = c.Left;
    if (c.Bottom < c.Top) c.Bottom = c.Top;
    again->Client = c;
}

void TWindowSystem::FrameChanged(HWND window) {
    TWindow* w = Find(window);
    if (!w) return;
    RecalcClient(*w);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool TWindowSystem::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    TWindow* w = Find(window);
    if (!w || w->Destroying) return false;
    TWindowPos pos{window, insertAfter, x, y, cx, cy, flags};
    // Fields a flag leaves out are filled from the current rectangle, so the WM_WINDOWPOSCHANGING
    // handler sees, and may change, a complete position, flags and insertAfter included.
    if (flags & SWP_NOMOVE) pos.X = w->Rect.Left, pos.Y = w->Rect.Top;
    if (flags & SWP_NOSIZE) pos.CX = w->Rect.Width(), pos.CY = w->Rect.Height();
    SendMessage(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    w = Find(window);
    if (!w) return false;

    const TRect oldRect = w->Rect;
    const TRect newRect = TRect::FromSize(pos.X, pos.Y, std::max(0, pos.CX), std::max(0, pos.CY));
    const bool moved = newRect.TopLeft() != oldRect.TopLeft();
    const bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
    const bool redraw = !(pos.Flags & SWP_NOREDRAW) && IsWindowVisible(window);
    const bool restack = !(pos.Flags & SWP_NOZORDER);

    if (moved || sized || restack) {
        // The old area of a visible child is marked on its parent before the rectangle changes.
        if (redraw && w->Parent) InvalidateUncovered(*w, oldRect);
        w->Rect = newRect;
        if (moved || sized) ChildMoved(*w, oldRect);
        if (sized || (pos.Flags & SWP_FRAMECHANGED)) RecalcClient(*w);
        w = Find(window);
        if (!w) return false;
        if (restack) Restack(*w, pos.InsertAfter);
        if (!w->Parent && !w->MessageOnly) {
            if (sized) w->Surface->SetSize(newRect.Width(), newRect.Height());
            if (!FFromPlatform && (moved || sized)) FBackend->SetNativeBounds(window, newRect);
        }
        if (redraw)
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    } else if (pos.Flags & SWP_FRAMECHANGED) {
        FrameChanged(window);
    }

    if (pos.Flags & SWP_SHOWWINDOW) ShowWindow(window, true);
    if (pos.Flags & SWP_HIDEWINDOW) ShowWindow(window, false);

    // The flags are rewritten to tell what really changed, so the default WM_WINDOWPOSCHANGED
    // handling sends WM_MOVE and WM_SIZE only then; a new size at the same place reports
    // SWP_NOMOVE.
    pos.Flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    if (!moved) pos.Flags |= SWP_NOMOVE;
    if (!sized) pos.Flags |= SWP_NOSIZE;
    SendMessage(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return true;
}

// ---- styles, text, visibility, enabled state ------------------------------------------------

std::uint32_t TWindowSystem::GetStyle(HWND window) const {
    const TWindow* w = Find(window);
    return w ? w->Style : 0;
}

std::uint32_t TWindowSystem::GetExStyle(HWND window) const {
    const TWindow* w = Find(window);
    return w ? w->ExStyle : 0;
}

void TWindowSystem::SetStyle(HWND window, std::uint32_t style) {
    TWindow* w = Find(window);
    if (!w) return;
    // Visibility and the enabled state change through ShowWindow and EnableWindow only.
    w->Style = (style & ~(WS_VISIBLE | WS_DISABLED)) | (w->Style & (WS_VISIBLE | WS_DISABLED));
}

void TWindowSystem::SetExStyle(HWND window, std::uint32_t exStyle) {
    if (TWindow* w = Find(window)) w->ExStyle = exStyle;
}

std::string TWindowSystem::GetWindowText(HWND window) const {
    const TWindow* w = Find(window);
    return w ? w->Text : std::string();
}

bool TWindowSystem::SetWindowText(HWND window, const std::string& text) {
    if (!IsWindow(window)) return false;
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

bool TWindowSystem::IsWindowVisible(HWND window) const {
    const TWindow* w = Find(window);
    if (!w || w->MessageOnly) return false;
    for (; w; w = w->ParentWindow)
        if (!(w->Style & WS_VISIBLE)) return false;
    return true;
}

bool TWindowSystem::ShowWindow(HWND window, bool show) {
    TWindow* w = Find(window);
    if (!w || w->MessageOnly) return false;
    // Returns whether the window was visible before; asking for the current state sends nothing.
    const bool was = w->Style & WS_VISIBLE;
    if (was == show) return was;
    SendMessage(window, WM_SHOWWINDOW, show ? 1 : 0);
    w = Find(window);
    if (!w) return was;
    if (show) {
        w->Style |= WS_VISIBLE;
        if (!w->Parent) FBackend->ShowNativeWindow(window, true);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return was;
    }
    // Read while WS_VISIBLE is still set, since the parent's area is only marked if the window was
    // showing.
    const bool wasShowing = IsWindowVisible(window);
    if (wasShowing && w->Parent) InvalidateUncovered(*w, w->Rect);
    w->Style &= ~WS_VISIBLE;
    auto inTree = [&](HWND h) { return h && (h == window || IsChild(window, h)); };
    if (inTree(FCapture)) ReleaseCapture();
    // Focus inside the hidden tree moves to the parent if that is visible, otherwise to no window.
    if (inTree(FFocus)) SetFocus(w->Parent && IsWindowVisible(w->Parent) ? w->Parent : 0);
    if (!w->Parent) {
        FBackend->ShowNativeWindow(window, false);
        // Hiding the active top-level window activates the topmost other visible one that accepts
        // activation, or none.
        if (FActive == window) {
            HWND next = 0;
            for (auto it = FTopLevels.rbegin(); it != FTopLevels.rend() && !next; ++it) {
                const TWindow* t = Find(*it);
                if (t && *it != window && (t->Style & WS_VISIBLE) && !(t->ExStyle & WS_EX_NOACTIVATE))
                    next = *it;
            }
            SetActiveWindow(next);
        }
    }
    return was;
}

bool TWindowSystem::EnableWindow(HWND window, bool enable) {
    TWindow* w = Find(window);
    if (!w) return false;
    const bool wasDisabled = w->Style & WS_DISABLED;
    // Returns the previous disabled state, not the enabled one; asking for the current state sends
    // nothing.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
        w->Style &= ~WS_DISABLED;
    else
        w->Style |= WS_DISABLED;
    if (!enable) {
        // Disabling takes focus and capture away from the window and its descendants before
        // WM_ENABLE goes out.
        if (FFocus && (FFocus == window || IsChild(window, FFocus))) SetFocus(0);
        if (FCapture && (FCapture == window || IsChild(window, FCapture))) ReleaseCapture();
    }
    SendMessage(window, WM_ENABLE, enable ? 1 : 0);
    return wasDisabled;
}

bool TWindowSystem::IsWindowEnabled(HWND window) const {
    const TWindow* w = Find(window);
    return w && !(w->Style & WS_DISABLED);
}

// ---- hit-testing -----------------------------------------------------------------------------

HWND TWindowSystem::HitWindow(HWND window, TPoint screen, LRESULT& hit) {
    const TWindow* w = Find(window);
    if (!w) return 0;
    const TPoint client = ScreenToClient(window, screen);
    std::vector<HWND> under;
    // Children under the point come topmost first; the first whose subtree answers with something
    // other than HTTRANSPARENT wins, and otherwise the window answers WM_NCHITTEST itself.
    ChildrenAt(*w, client, under);
    for (HWND h : under) {
        const TWindow* c = Find(h);
        if (!c || !(c->Style & WS_VISIBLE) || (c->Style & WS_DISABLED) || !c->Rect.Contains(client)) continue;
        LRESULT childHit = HTNOWHERE;
        const HWND found = HitWindow(h, screen, childHit);
        if (found && childHit != HTTRANSPARENT) {
            hit = childHit;
            return found;
        }
    }
    if (!IsWindow(window)) return 0;
    hit = SendMessage(window, WM_NCHITTEST, 0, PointToLParam(screen));
    return window;
}

HWND TWindowSystem::WindowFromPoint(TPoint screen, LRESULT* hitTest) {
    // A copy, as hit-test handlers may restack or destroy top-level windows during the walk.
    const std::vector<HWND> tops = FTopLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const TWindow* t = Find(*it);
        if (!t || !(t->Style & WS_VISIBLE) || !t->Rect.Contains(screen)) continue;
        // A disabled top-level window (behind a modal one) swallows the mouse.
        if (t->Style & WS_DISABLED) return 0;
        LRESULT hit = HTNOWHERE;
        const HWND found = HitWindow(*it, screen, hit);
        // A top-level window whose answer is HTTRANSPARENT lets the search go on to the windows
        // below it.
        if (found && hit != HTTRANSPARENT) {
            if (hitTest) *hitTest = hit;
            return found;
        }
    }
    if (hitTest) *hitTest = HTNOWHERE;
    return 0;
}

// With the mouse captured no hit-test messages go out (the handlers have side effects); the
// observer still learns which window is under the mouse, from the geometry alone.
HWND TWindowSystem::WindowAtPoint(TPoint screen) const {
    for (auto it = FTopLevels.rbegin(); it != FTopLevels.rend(); ++it) {
        if (!IsWindowVisible(*it) || !GetWindowRect(*it).Contains(screen)) continue;
        if (GetStyle(*it) & WS_DISABLED) return 0;
        HWND w = *it;
        for (;;) {
            const HWND child = ChildWindowFromPoint(w, ScreenToClient(w, screen));
            if (child == w) return w;
            w = child;
        }
    }
    return 0;
}

HWND TWindowSystem::ChildWindowFromPoint(HWND parent, TPoint client) const {
    const TWindow* w = Find(parent);
    if (!w) return 0;
    std::vector<HWND> under;
    ChildrenAt(*w, client, under);
    return under.empty() ? parent : under.front();
}

// ---- focus, activation, capture --------------------------------------------------------------

HWND TWindowSystem::SetFocus(HWND window) {
    // Focus 0 clears focus; a dying, unknown or message-only window is refused with 0.
    if (window && !IsWindow(window)) return 0;
    if (window && Find(window)->MessageOnly) return 0;
    if (window) {
        const HWND top = GetTopLevel(window);
        // Focusing first activates the top-level window unless it is already active or carries
        // WS_EX_NOACTIVATE; activation handlers may destroy the target.
        if (top != FActive && !(GetExStyle(top) & WS_EX_NOACTIVATE)) SetActiveWindow(top);
        if (!IsWindow(window)) return 0;
    }
    const HWND old = FFocus;
    if (window == old) return old;
    // FFocus changes before any message, and WM_SETFOCUS is sent only if the WM_KILLFOCUS handler
    // left focus on the new window.
    FFocus = window;
    if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, window);
    if (window && FFocus == window && IsWindow(window)) SendMessage(window, WM_SETFOCUS, old);
    return old;
}

HWND TWindowSystem::SetActiveWindow(HWND window) {
    if (window) {
        window = GetTopLevel(window);
        if (!IsWindow(window)) return 0;
    }
    const HWND old = FActive;
    if (window == old) return old;
    FActive = window;
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, LPARAM(window));
    }
    if (!window) {
        if (FFocus) SetFocus(0);
        return old;
    }
    if (FActive != window || !IsWindow(window)) return old;
    // The window is raised, then told; the default WM_ACTIVATE handling focuses it unless focus
    // already lies inside it.
    if (TWindow* w = Find(window)) Restack(*w, HWND_TOP);
    SendMessage(window, WM_NCACTIVATE, 1);
    SendMessage(window, WM_ACTIVATE, WA_ACTIVE, LPARAM(old));
    return old;
}

HWND TWindowSystem::SetCapture(HWND window) {
    if (window && !IsWindow(window)) return FCapture;
    const HWND old = FCapture;
    FCapture = window;
    if (old && old != window && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, LPARAM(window));
    return old;
}

bool TWindowSystem::ReleaseCapture() {
    const HWND old = FCapture;
    FCapture = 0;
    if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

// ---- default handling ------------------------------------------------------------------------

// Each line of a frame is a border wide (SM_CXBORDER): one pixel at 96 dpi, more at larger
// scales, drawn so by DrawFrameInto.
static int FrameWidth(std::uint32_t style, std::uint32_t exStyle) {
    int lines = 0;
    if (style & WS_BORDER) lines += 1;
    if (exStyle & WS_EX_STATICEDGE) lines += 1;
    if (exStyle & WS_EX_CLIENTEDGE) lines += 2;
    // WS_BORDER with WS_EX_CLIENTEDGE is 3 lines, so 3 pixels at a border width of 1.
    return lines ? lines * GetSystemMetrics(SM_CXBORDER) : 0;
}

TScrollBarPlaces TWindowSystem::BarPlaces(const TWindow& w) const {
    TRect inside(0, 0, w.Rect.Width(), w.Rect.Height());
    // Frames count only for child windows, matching the default WM_NCCALCSIZE, and the bars sit
    // inside the frame in window coordinates.
    const int b = w.Parent ? FrameWidth(w.Style, w.ExStyle) : 0;
    inside.Inflate(-b, -b);
    return PlaceScrollBars(w.Style, inside);
}

static TCursor SizingCursor(LRESULT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return crSizeWE;
    case HTTOP:
    case HTBOTTOM:
        return crSizeNS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return crSizeNWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return crSizeNESW;
    case HTCAPTION:
        return crSizeAll;
    default:
        return crArrow;
    }
}

LRESULT TWindowSystem::DefWindowProc(HWND window, TMessage& m) {
    TWindow* w = Find(window);
    if (!w) return 0;
    switch (m.Msg) {
    case WM_NCCALCSIZE: {
        auto* p = reinterpret_cast<TNCCalcSizeParams*>(m.LParam);
        // The platform draws the frames of top-level windows; only child windows have one here.
        const int b = w->Parent ? FrameWidth(w->Style, w->ExStyle) : 0;
        p->Rect.Inflate(-b, -b);
        p->Rect = PlaceScrollBars(w->Style, p->Rect).Client;
        return 0;
    }
    case WM_NCPAINT:
        DrawDefaultFrame(window);
        return 0;
    case WM_NCHITTEST: {
        const TPoint screen = LParamToPoint(m.LParam);
        const TRect rect = GetWindowRect(window);
        // Outside the window nothing is hit, inside the client area HTCLIENT, on a bar its code,
        // and elsewhere HTBORDER, so the default never reports caption or sizing edges.
        if (!rect.Contains(screen)) return HTNOWHERE;
        if (GetClientRect(window).Contains(ScreenToClient(window, screen))) return HTCLIENT;
        const TScrollBarPlaces bars = BarPlaces(*w);
        const TPoint p{screen.X - rect.Left, screen.Y - rect.Top};
        if (bars.Vert.Contains(p)) return HTVSCROLL;
        if (bars.Horz.Contains(p)) return HTHSCROLL;
        return HTBORDER;
    }
    case WM_ERASEBKGND:
        return 0;
    case WM_PAINT:
        BeginPaint(window);
        EndPaint(window);
        return 0;
    case WM_PRINT:
        PrintWindow(window, reinterpret_cast<HDC>(m.WParam), m.LParam);
        return 0;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(m.LParam);
        w->Text = text ? text : "";
        if (!w->Parent && !w->MessageOnly) FBackend->SetNativeCaption(window, w->Text);
        return 1;
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->Text.size());
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(m.LParam);
        if (!buffer || m.WParam == 0) return 0;
        // WParam is the buffer size with the terminator, so at most WParam - 1 characters are
        // copied: a size of 4 with "Hello" gives "Hel" and returns 3.
        const std::size_t n = std::min<std::size_t>(m.WParam - 1, w->Text.size());
        std::memcpy(buffer, w->Text.data(), n);
        buffer[n] = '\0';
        return LRESULT(n);
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SETCURSOR: {
        // The parent has the first say, as on the classic desktop.
        if (w->Parent && SendMessage(w->Parent, WM_SETCURSOR, m.WParam, m.LParam)) return 1;
        // The low word of lParam is the hit-test code, read as a signed 16-bit value so negative
        // codes keep their sign.
        FInput.SetCursor(SizingCursor(LRESULT(std::int16_t(LoWord(std::uintptr_t(m.LParam))))));
        return 1;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        // Move or size tracking starts only for child windows and only on a single press; a scroll
        // bar starts tracking on either.
        const LRESULT hit = LRESULT(m.WParam);
        // A quick second press on a bar is one more press, not a double click.
        if (hit == HTVSCROLL || hit == HTHSCROLL)
            FScrollTracker.Begin(window, hit == HTVSCROLL ? SB_VERT : SB_HORZ, LParamToPoint(m.LParam));
        else if (m.Msg == WM_NCLBUTTONDOWN && w->Parent &&
                 (hit == HTCAPTION || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)))
            FInput.BeginTracking(window, hit);
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // A window that leaves the wheel to the default handling scrolls by its bar; one without
        // a bar that can scroll that way passes the wheel on to its parent.
        if (WheelScroll(*w, m.Msg, m.WParam)) return 0;
        return w->Parent ? SendMessage(w->Parent, m.Msg, m.WParam, m.LParam) : 0;
    case WM_RBUTTONUP: {
        const TPoint screen = ClientToScreen(window, LParamToPoint(m.LParam));
        SendMessage(window, WM_CONTEXTMENU, window, PointToLParam(screen));
        return 0;
    }
    case WM_KEYUP:
        if (int(m.WParam) == VK_APPS) SendMessage(window, WM_CONTEXTMENU, window, MakeLParam(-1, -1));
        return 0;
    case WM_CONTEXTMENU:
        return w->Parent ? SendMessage(w->Parent, WM_CONTEXTMENU, m.WParam, m.LParam) : 0;
    case WM_ACTIVATE:
        if (LoWord(m.WParam) != WA_INACTIVE && !(FFocus && (FFocus == window || IsChild(window, FFocus))))
            SetFocus(window);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const TWindowPos*>(m.LParam);
        // WM_MOVE carries the client area's origin in parent coordinates, WM_SIZE its size;
        // WM_SIZE is skipped if the WM_MOVE handler destroyed the window.
        const TRect client = w->Client.Offsetted(w->Rect.Left, w->Rect.Top);
        const TSize size{w->Client.Width(), w->Client.Height()};
        if (!(pos->Flags & SWP_NOMOVE)) SendMessage(window, WM_MOVE, 0, MakeLParam(client.Left, client.Top));
        if (!(pos->Flags & SWP_NOSIZE) && IsWindow(window))
            SendMessage(window, WM_SIZE, SIZE_RESTORED, MakeLParam(size.cx, size.cy));
        return 0;
    }
    case WM_MOUSEACTIVATE:
        return 1;
    default:
        return 0;
    }
}
