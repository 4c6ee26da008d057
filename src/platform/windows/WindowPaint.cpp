// Update regions, the paint pass, window canvases, presentation and the window-update lock.

#include "platform/windows/Window.h"

#include <algorithm>
#include <utility>

// ---- update regions --------------------------------------------------------------------------

// Past this many rectangles an update region is kept as its bounding box: many small
// invalidations (a row of labels each asking for its own repaint) then cost one repaint of the
// area they span instead of a region that every further invalidation and every clip in the
// paint pass walks. Painting the box repaints some pixels that did not change, with what they
// already show.
constexpr std::size_t MaxUpdateRects = 32;

void TWindowSystem::MarkPendingPaint(TWindow& w) {
    for (TWindow* cur = &w; cur->Parent;) {
        TWindow* p = cur->ParentWindow;
        if (!p) return;
        if (!cur->ListedInParent) {
            cur->ListedInParent = true;
            p->PendingChildren.push_back(cur->Handle);
        }
        cur = p;
    }
}

// An update region that is one rectangle already holding the part stays as it is: a control
// invalidating itself twice (its window, then window and frame) costs no region arithmetic.
void TWindowSystem::AddToUpdate(TWindow& w, const TRect& part) {
    if (w.Update.IsEmpty()) {
        w.Update = TRegion(part);
    } else if (w.Update.Rects().size() == 1 && w.Update.Rects().front().Contains(part)) {
        return;
    } else if (w.UpdateCoarse) {
        // Once coarse, the box only grows: no region arithmetic per invalidation.
        w.Update = TRegion(w.Update.BoundingBox().United(part));
    } else {
        w.Update.Unite(TRegion(part));
    }
    if (w.Update.Rects().size() > MaxUpdateRects) {
        w.Update = TRegion(w.Update.BoundingBox());
        w.UpdateCoarse = true;
    }
}

void TWindowSystem::AddToUpdate(TWindow& w, TRegion&& part) {
    if (part.Rects().size() == 1) return AddToUpdate(w, part.Rects().front());
    if (w.Update.IsEmpty()) {
        w.Update = std::move(part);
    } else if (w.UpdateCoarse) {
        w.Update = TRegion(w.Update.BoundingBox().United(part.BoundingBox()));
    } else {
        w.Update.Unite(part);
    }
    if (w.Update.Rects().size() > MaxUpdateRects) {
        w.Update = TRegion(w.Update.BoundingBox());
        w.UpdateCoarse = true;
    }
}

void TWindowSystem::InvalidateOwn(TWindow& w, const TRect& clientRect, bool erase, bool frame) {
    if (w.MessageOnly || !(w.Style & WS_VISIBLE)) return;
    const TRect part = clientRect.Intersected(TRect(0, 0, w.Client.Width(), w.Client.Height()));
    if (!part.IsEmpty()) {
        AddToUpdate(w, part);
        if (erase) w.UpdateErase = true;
        MarkPendingPaint(w);
    }
    if (frame && w.Client != TRect(0, 0, w.Rect.Width(), w.Rect.Height())) {
        w.UpdateFrame = true;
        MarkPendingPaint(w);
    }
}

void TWindowSystem::InvalidateTree(TWindow& w, const TRegion& clientRegion, bool erase, bool children,
                                   bool frame) {
    if (w.MessageOnly || !(w.Style & WS_VISIBLE)) return;
    // A region of one rectangle (the usual case) is clipped as a rectangle.
    const bool simple = clientRegion.Rects().size() == 1;
    if (simple) {
        InvalidateOwn(w, clientRegion.Rects().front(), erase, frame);
    } else {
        const TRect clientRect(0, 0, w.Client.Width(), w.Client.Height());
        TRegion part = clientRegion.Intersected(TRegion(clientRect));
        if (!part.IsEmpty()) {
            AddToUpdate(w, std::move(part));
            if (erase) w.UpdateErase = true;
            MarkPendingPaint(w);
        }
        if (frame && w.Client != TRect(0, 0, w.Rect.Width(), w.Rect.Height())) {
            w.UpdateFrame = true;
            MarkPendingPaint(w);
        }
    }
    if (!children) return;
    // Only the children under the region (client coordinates are the children's parent
    // coordinates).
    std::vector<HWND> under;
    ChildrenIn(w, clientRegion.BoundingBox(), under);
    for (HWND h : under) {
        TWindow* c = Find(h);
        if (!c) continue;
        // The region in the child's window and client coordinates.
        const TRect childRect(0, 0, c->Rect.Width(), c->Rect.Height());
        TRegion inWindow =
            simple ? TRegion(clientRegion.Rects()
                                 .front()
                                 .Offsetted(-c->Rect.Left, -c->Rect.Top)
                                 .Intersected(childRect))
                   : clientRegion.Offsetted(-c->Rect.Left, -c->Rect.Top).Intersected(TRegion(childRect));
        if (inWindow.IsEmpty()) continue;
        inWindow.Offset(-c->Client.Left, -c->Client.Top);
        InvalidateTree(*c, inWindow, erase, true, frame);
    }
}

void TWindowSystem::InvalidateUncovered(TWindow& w, const TRect& rectInParent) {
    TWindow* p = Find(w.Parent);
    if (!p) return;
    InvalidateTree(*p, TRegion(rectInParent), true, true, true);
}

bool TWindowSystem::InvalidateRect(HWND window, const TRect* rect, bool erase) {
    TWindow* w = Find(window);
    if (!w || w->MessageOnly) return false;
    if (!IsWindowVisible(window)) return true;
    InvalidateOwn(*w, rect ? *rect : TRect(0, 0, w->Client.Width(), w->Client.Height()), erase, false);
    return true;
}

bool TWindowSystem::InvalidateRgn(HWND window, const TRegion* region, bool erase) {
    if (!region) return InvalidateRect(window, nullptr, erase);
    TWindow* w = Find(window);
    if (!w || w->MessageOnly) return false;
    if (IsWindowVisible(window)) InvalidateTree(*w, *region, erase, false, false);
    return true;
}

bool TWindowSystem::ValidateRect(HWND window, const TRect* rect) {
    TWindow* w = Find(window);
    if (!w) return false;
    if (rect) {
        w->Update.Subtract(*rect);
    } else {
        w->Update.Clear();
    }
    w->UpdateCoarse = false;
    if (w->Update.IsEmpty()) w->UpdateErase = false;
    return true;
}

bool TWindowSystem::RedrawWindow(HWND window, const TRect* rect, const TRegion* region, UINT flags) {
    TWindow* w = Find(window);
    if (!w || w->MessageOnly) return false;
    const TRect rectArea = rect ? *rect : TRect(0, 0, w->Client.Width(), w->Client.Height());
    // A rectangle for the window alone, the usual request, needs no region.
    if (!region && !(flags & (RDW_ALLCHILDREN | RDW_VALIDATE))) {
        if ((flags & RDW_INVALIDATE) && IsWindowVisible(window))
            InvalidateOwn(*w, rectArea, flags & RDW_ERASE, flags & RDW_FRAME);
    } else {
        const TRegion area = region ? *region : TRegion(rectArea);
        if ((flags & RDW_INVALIDATE) && IsWindowVisible(window))
            InvalidateTree(*w, area, flags & RDW_ERASE, flags & RDW_ALLCHILDREN, flags & RDW_FRAME);
        if (flags & RDW_VALIDATE) {
            w->UpdateCoarse = false;
            w->Update.Subtract(area);
            if (w->Update.IsEmpty()) w->UpdateErase = false;
        }
    }
    if (flags & RDW_NOERASE) w->UpdateErase = false;
    if (flags & RDW_NOFRAME) w->UpdateFrame = false;
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(window);
    return true;
}

TRegion TWindowSystem::GetUpdateRegion(HWND window) const {
    const TWindow* w = Find(window);
    return w ? w->Update : TRegion{};
}

bool TWindowSystem::HasUpdate(HWND window) const {
    const TWindow* w = Find(window);
    return w && (!w->Update.IsEmpty() || w->UpdateFrame);
}

// ---- visible regions -------------------------------------------------------------------------

bool TWindowSystem::IsUpdateLocked(HWND window) const {
    if (!FLocked) return false;
    for (const TWindow* w = Find(window); w; w = w->ParentWindow)
        if (w->Handle == FLocked) return true;
    return false;
}

// A rectangle less a few others. Covers that take a whole side off (the usual overlap of
// neighbours in a row or a column) shrink the rectangle and cost no region operation; only
// what is left over goes through the region arithmetic.
static TRegion RectMinus(TRect box, std::vector<TRect>& covers) {
    for (bool shrunk = true; shrunk && !box.IsEmpty();) {
        shrunk = false;
        for (std::size_t i = 0; i < covers.size();) {
            const TRect c = covers[i].Intersected(box);
            const bool fullHeight = c.Top <= box.Top && c.Bottom >= box.Bottom;
            const bool fullWidth = c.Left <= box.Left && c.Right >= box.Right;
            bool used = true;
            if (c.IsEmpty()) {
            } else if (fullHeight && fullWidth) {
                return {};
            } else if (fullHeight && c.Left <= box.Left) {
                box.Left = c.Right;
            } else if (fullHeight && c.Right >= box.Right) {
                box.Right = c.Left;
            } else if (fullWidth && c.Top <= box.Top) {
                box.Top = c.Bottom;
            } else if (fullWidth && c.Bottom >= box.Bottom) {
                box.Bottom = c.Top;
            } else {
                used = false;
            }
            if (used) {
                covers[i] = covers.back();
                covers.pop_back();
                shrunk = shrunk || !c.IsEmpty();
            } else {
                ++i;
            }
        }
    }
    TRegion r(box);
    if (box.IsEmpty() || covers.empty()) return r;
    // A few covers are subtracted one by one; many are merged first.
    if (covers.size() <= 4)
        for (const TRect& c : covers)
            r.Subtract(c);
    else
        r.Subtract(TRegion::UnionOf(covers));
    return r;
}

// The window's rectangle clipped by every ancestor's client area, less the visible siblings
// above it at every level and its own visible children. Only the windows that overlap the
// clipped rectangle are looked at, so the cost follows the overlap, not the sibling count.
TRegion TWindowSystem::VisibleRegion(HWND window, bool clientOnly) const {
    const TWindow* w = Find(window);
    if (!w || w->MessageOnly || !IsWindowVisible(window) || IsUpdateLocked(window)) return {};
    TRect box = RectOnSurface(*w);
    for (const TWindow* cur = w; cur->Parent;) {
        const TWindow* p = cur->ParentWindow;
        if (!p) return {};
        box.Intersect(ClientOnSurface(*p));
        cur = p;
    }
    const TWindow* top = Find(GetTopLevel(window));
    box.Intersect(TRect(0, 0, top->Rect.Width(), top->Rect.Height()));
    if (clientOnly) box.Intersect(ClientOnSurface(*w));
    if (box.IsEmpty()) return {};

    std::vector<TRect>& covers = FCoverScratch;
    std::vector<HWND>& near = FNearScratch;
    covers.clear();
    // The visible children of parent over the box, those above z only when given.
    auto coverBy = [&](const TWindow& parent, const std::size_t* above) {
        const TPoint origin = ClientOnSurface(parent).TopLeft();
        near.clear();
        ChildrenIn(parent, box.Offsetted(-origin.X, -origin.Y), near);
        for (HWND h : near)
            if (const TWindow* c = Find(h); c && (c->Style & WS_VISIBLE) && (!above || c->ZPos > *above))
                covers.push_back(c->Rect.Offsetted(origin.X, origin.Y));
    };
    // Siblings above cover the window, at every level up.
    for (const TWindow* cur = w; cur->Parent;) {
        const TWindow* p = cur->ParentWindow;
        const std::size_t z = ZOrderOf(*cur); // also brings the siblings' positions up to date
        coverBy(*p, &z);
        cur = p;
    }
    coverBy(*w, nullptr);
    return RectMinus(box, covers);
}

TBitmap* TWindowSystem::Surface(HWND window) const {
    const TWindow* top = Find(GetTopLevel(window));
    return top ? top->Surface.get() : nullptr;
}

void TWindowSystem::MarkDrawn(HWND window, const TRect& surfaceRect) {
    TWindow* top = Find(GetTopLevel(window));
    if (!top || !top->Surface) return;
    top->Drawn.Unite(surfaceRect.Intersected(top->Surface->BoundsRect()));
}

// ---- the paint pass --------------------------------------------------------------------------

TPaintStruct* TWindowSystem::BeginPaint(HWND window) {
    TWindow* w = Find(window);
    return w ? w->Paint.get() : nullptr;
}

void TWindowSystem::EndPaint(HWND) {}

void TWindowSystem::PaintWindow(TWindow& window) {
    const HWND h = window.Handle;
    if (window.UpdateFrame) {
        window.UpdateFrame = false;
        SendMessage(h, WM_NCPAINT, 1);
    }
    TWindow* w = Find(h);
    if (!w || w->Update.IsEmpty()) return;
    const TRegion update = std::move(w->Update);
    w->Update.Clear();
    w->UpdateCoarse = false;
    const bool erase = w->UpdateErase;
    w->UpdateErase = false;
    TBitmap* surface = Surface(h);
    if (!surface) return;
    const TPoint origin = ClientOnSurface(*w).TopLeft();
    TRegion clip = VisibleRegion(h, true);
    if (update.Rects().size() == 1)
        clip.Intersect(update.Rects().front().Offsetted(origin.X, origin.Y));
    else
        clip.Intersect(update.Offsetted(origin.X, origin.Y));
    if (clip.IsEmpty()) return;

    TCanvas canvas(*surface);
    canvas.SetOrigin(origin);
    canvas.SelectClipRegion(&clip);
    const TRect bounds = clip.BoundingBox();
    w->Paint =
        std::make_unique<TPaintStruct>(TPaintStruct{&canvas, bounds.Offsetted(-origin.X, -origin.Y), erase});
    if (erase) {
        auto guard = canvas.Save();
        const LRESULT erased = SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&canvas));
        if (TWindow* again = Find(h); again && again->Paint) again->Paint->fErase = erased == 0;
    }
    if (IsWindow(h)) SendMessage(h, WM_PAINT);
    if (TWindow* again = Find(h)) again->Paint.reset();
    MarkDrawn(h, bounds);
}

void TWindowSystem::PaintTree(HWND window) {
    TWindow* w = Find(window);
    // A hidden or locked window keeps its list; it is listed again in its parent when it is
    // shown or unlocked, which invalidates it.
    if (!w || w->MessageOnly || !(w->Style & WS_VISIBLE) || IsUpdateLocked(window)) return;
    PaintWindow(*w);
    w = Find(window);
    if (!w) return;
    // Only the children with something to paint, bottom to top. A child that a handler
    // invalidates during the pass is painted in it if its turn is still to come, and by the
    // next pass otherwise (as a walk over all the children would).
    std::vector<std::pair<std::size_t, HWND>> pending;
    auto take = [&](std::size_t after, bool all) {
        TWindow* self = Find(window);
        if (!self) return;
        std::erase_if(self->PendingChildren, [&](HWND h) {
            TWindow* c = Find(h);
            if (!c) return true;
            const std::size_t z = ZOrderOf(*c);
            if (!all && z <= after) return false;
            c->ListedInParent = false;
            pending.emplace_back(z, h);
            return true;
        });
    };
    take(0, true);
    std::sort(pending.begin(), pending.end());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const auto [z, child] = pending[i];
        PaintTree(child);
        const std::size_t before = pending.size();
        take(z, false);
        if (pending.size() != before) {
            std::sort(pending.begin() + std::ptrdiff_t(i + 1), pending.end());
            pending.erase(std::unique(pending.begin() + std::ptrdiff_t(i + 1), pending.end()), pending.end());
        }
    }
}

void TWindowSystem::PaintAll() {
    for (HWND top : std::vector<HWND>(FTopLevels))
        PaintTree(top);
}

bool TWindowSystem::UpdateWindow(HWND window) {
    if (!IsWindow(window) || IsUpdateLocked(window)) return false;
    if (IsWindowVisible(window)) PaintTree(window);
    PresentAll();
    return true;
}

TBitmap TWindowSystem::ComposeFrame(HWND topLevel) const {
    const TWindow* top = Find(topLevel);
    if (!top || !top->Surface) return {};
    TBitmap frame = *top->Surface;
    if (FCaret.VisibleNow() && GetTopLevel(FCaret.Owner()) == topLevel) FCaret.DrawInto(frame);
    return frame;
}

void TWindowSystem::PresentAll() {
    for (HWND h : std::vector<HWND>(FTopLevels)) {
        TWindow* top = Find(h);
        if (!top || top->Drawn.IsEmpty()) continue;
        const TRect dirty = top->Drawn;
        top->Drawn = {};
        if (!(top->Style & WS_VISIBLE)) continue;
        // Only a caret showing in this window needs a composed copy.
        if (FCaret.VisibleNow() && GetTopLevel(FCaret.Owner()) == h)
            FBackend->Present(h, ComposeFrame(h), dirty);
        else
            FBackend->Present(h, *top->Surface, dirty);
    }
}

// ---- default frame and printing --------------------------------------------------------------

// Every line of the frame is a border wide (FrameWidth): at a larger scale each one-pixel ring
// of the classic frame is drawn that many times, one inside the other, so along the sides each
// line is as much wider as the scale says, and at the corners, where two colours of a ring
// meet, they meet on the diagonal of the wider corner.
static void DrawFrameInto(TCanvas& canvas, TRect r, std::uint32_t style, std::uint32_t exStyle) {
    const int line = GetSystemMetrics(SM_CXBORDER);
    if (style & WS_BORDER) {
        canvas.FillRect(TRect(r.Left, r.Top, r.Right, r.Top + line), clWindowFrame);
        canvas.FillRect(TRect(r.Left, r.Bottom - line, r.Right, r.Bottom), clWindowFrame);
        canvas.FillRect(TRect(r.Left, r.Top, r.Left + line, r.Bottom), clWindowFrame);
        canvas.FillRect(TRect(r.Right - line, r.Top, r.Right, r.Bottom), clWindowFrame);
        r.Inflate(-line, -line);
    }
    const auto rings = [&](unsigned edge) {
        for (int i = 0; i < line; ++i)
            canvas.DrawEdge(r, edge, BF_RECT | BF_ADJUST);
    };
    if (exStyle & WS_EX_STATICEDGE) rings(BDR_SUNKENOUTER);
    if (exStyle & WS_EX_CLIENTEDGE) {
        rings(BDR_SUNKENOUTER);
        rings(BDR_SUNKENINNER);
    }
}

void TWindowSystem::DrawDefaultFrame(HWND window) {
    const TWindow* w = Find(window);
    if (!w || !FrameWidthOf(*w)) return;
    TWindowDC dc(window, true);
    if (!dc.Valid()) return;
    dc.Canvas().ExcludeClipRect(w->Client);
    DrawFrameInto(dc.Canvas(), TRect(0, 0, w->Rect.Width(), w->Rect.Height()), w->Style, w->ExStyle);
    if (w->Style & (WS_HSCROLL | WS_VSCROLL)) DrawScrollBars(*w, dc.Canvas());
}

int TWindowSystem::FrameWidthOf(const TWindow& w) const {
    return w.Client != TRect(0, 0, w.Rect.Width(), w.Rect.Height());
}

void TWindowSystem::PrintWindow(HWND window, HDC canvas, LPARAM flags) {
    const TWindow* w = Find(window);
    if (!w || !canvas) return;
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(window)) return;
    const TRect whole(0, 0, w->Rect.Width(), w->Rect.Height());
    const TRect client = w->Client;
    if (flags & PRF_NONCLIENT) {
        auto guard = canvas->Save();
        canvas->ExcludeClipRect(client);
        DrawFrameInto(*canvas, whole, w->Style, w->ExStyle);
        if (w->Style & (WS_HSCROLL | WS_VSCROLL)) DrawScrollBars(*w, *canvas);
    }
    if (flags & (PRF_ERASEBKGND | PRF_CLIENT)) {
        auto guard = canvas->Save();
        canvas->IntersectClipRect(client);
        canvas->OffsetOrigin(client.Left, client.Top);
        if (flags & PRF_ERASEBKGND) {
            auto inner = canvas->Save();
            SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas));
        }
        if ((flags & PRF_CLIENT) && IsWindow(window))
            SendMessage(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas), flags);
    }
    if (!(flags & PRF_CHILDREN)) return;
    for (HWND h : Children(window)) {
        const TWindow* c = Find(h);
        if (!c || !(c->Style & WS_VISIBLE)) continue;
        auto guard = canvas->Save();
        canvas->OffsetOrigin(client.Left + c->Rect.Left, client.Top + c->Rect.Top);
        canvas->IntersectClipRect(TRect(0, 0, c->Rect.Width(), c->Rect.Height()));
        SendMessage(h, WM_PRINT, reinterpret_cast<WPARAM>(canvas), flags & ~PRF_CHECKVISIBLE);
    }
}

// ---- window-update lock ----------------------------------------------------------------------

bool TWindowSystem::LockWindowUpdate(HWND window) {
    if (!window) {
        const HWND old = FLocked;
        FLocked = 0;
        if (old && IsWindow(old))
            RedrawWindow(old, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return old != 0;
    }
    if (FLocked || !IsWindow(window)) return false;
    FLocked = window;
    return true;
}

TWindowUpdateLock::TWindowUpdateLock(HWND window)
    : FWindow(window), FLocked(WindowSystem().LockWindowUpdate(window)) {}

TWindowUpdateLock::~TWindowUpdateLock() {
    if (FLocked && WindowSystem().LockedWindow() == FWindow) WindowSystem().LockWindowUpdate(0);
}

// ---- window canvases -------------------------------------------------------------------------

TWindowDC::TWindowDC(HWND window, bool wholeWindow) : FWindow(window) {
    TWindowSystem& ws = WindowSystem();
    TBitmap* surface = ws.Surface(window);
    if (!surface || !ws.IsWindow(window)) return;
    FCanvas = std::make_unique<TCanvas>(*surface);
    FCanvas->SetOrigin(ws.SurfaceOrigin(window, !wholeWindow));
    const TRegion clip = ws.VisibleRegion(window, !wholeWindow);
    FCanvas->SelectClipRegion(&clip);
    FArea = clip.BoundingBox();
}

TWindowDC::~TWindowDC() {
    if (FCanvas && !FArea.IsEmpty()) WindowSystem().MarkDrawn(FWindow, FArea);
}
