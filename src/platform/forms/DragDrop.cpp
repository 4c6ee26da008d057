// Dragging inside the program. One drag runs at a time; it holds the mouse capture on its source
// and the keyboard on the source's window, so every move, the release and Escape come to the
// source first and are taken here before the source's own handling sees them.
//
//   state      event                          next
//   pending    move past the threshold        dragging (OnStartDrag, then as a move)
//   pending    release, Escape, capture lost  none (the release is an ordinary click)
//   dragging   move                           dragging (leave / enter / move to the targets)
//   dragging   release                        none (OnDragDrop on a target that takes it, OnEndDrag)
//   dragging   Escape, capture lost, EndDrag  none (leave to the target, OnEndDrag without one)
//
// A dock drag (a source whose DragKind is dkDock) goes the same way with the dock events: the
// targets are dock sites, asked through DockOver; the release docks the source into the site
// that took it, or floats it at the release point when none did.

#include "platform/forms/Controls.h"

#include "platform/forms/Forms.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

struct TDragOperation {
    TComponentRef<TControl> Source;
    TObject* DragObject = nullptr; // what the targets get as Source
    // A dock drag's object (the drag's own, or the one OnStartDock gave); nullptr for a drag.
    TDragDockObject* Dock = nullptr;
    std::unique_ptr<TDragDockObject> OwnDock;
    bool Started = false;
    TPoint StartPos;
    int Threshold = 0;
    HWND Window = 0; // holds the capture and the keyboard for the drag
    HWND PreviousGrab = 0;
    TComponentRef<TControl> Target;
    bool Accepted = false;
    std::uint64_t Id = 0; // tells this drag from a later one

    void Start();
    void MoveTo(TPoint screen);
    void End(bool drop);
    // The end of a dock drag that had started: dock, float or cancel, then OnEndDock.
    void EndDock(bool drop, TPoint pos);
    // The target's view of the drag: DragOver, or DockOver for a dock drag (Accept starts true).
    void Over(TControl& target, TPoint screen, TDragState state, bool& accept);
    // The target under the pointer: a control, or for a dock drag a dock site that takes it.
    [[nodiscard]] TControl* TargetAt(TPoint screen) const;
    static bool DockInto(TControl* client, TWinControl* site, TDragDockObject& source, TPoint screen);
    // Whether the drag of that id still runs: a handler may end it, which frees it.
    [[nodiscard]] static bool Running(std::uint64_t id) { return Active() && Active()->Id == id; }
    [[nodiscard]] static std::uint64_t NextId() {
        static std::uint64_t last = 0;
        return ++last;
    }

    // The drag of this process; nullptr when none runs.
    static std::unique_ptr<TDragOperation>& Active() {
        static std::unique_ptr<TDragOperation> operation;
        return operation;
    }
};

namespace {

// The control a drop at a screen point would reach: the deepest enabled control there.
TControl* FindDragTarget(TPoint screen) {
    const HWND window = WindowSystem().WindowAtPoint(screen);
    return window ? TMouse::FindControl(window, screen, false) : nullptr;
}

// The window under the pointer chooses the cursor again, as after any move.
void RestoreCursor() {
    TWindowSystem& ws = WindowSystem();
    LRESULT hit = HTNOWHERE;
    const TPoint pos = ws.CursorPos();
    const HWND window = ws.WindowFromPoint(pos, &hit);
    if (!window || ws.SendMessage(window, WM_SETCURSOR, window, MakeLParam(int(hit), int(WM_MOUSEMOVE))) == 0)
        ws.SetCursor(crArrow);
}

TPoint ClientPoint(const TControl& control, TPoint screen) {
    return control.ScreenToClient(screen);
}

// The innermost dock site at a screen point, its ancestors after it, that would take client:
// never client itself or a control inside it.
TWinControl* FindDockSite(TControl* client, TPoint screen) {
    for (TControl* c = FindDragTarget(screen); c; c = c->Parent()) {
        if (!c->IsWindowed()) continue;
        auto* site = static_cast<TWinControl*>(c);
        if (!site->DockSite()) continue;
        if (client->IsWindowed() && static_cast<TWinControl*>(client)->ContainsControl(site)) continue;
        TRect influence = site->ScreenBounds();
        bool canDock = true;
        site->GetSiteInfo(client, influence, screen, canDock);
        if (canDock && influence.Contains(screen)) return site;
    }
    return nullptr;
}

} // namespace

void TDragOperation::Start() {
    Started = true;
    TControl* source = Source.Get();
    TObject* object = nullptr;
    const std::uint64_t id = Id;
    if (source->DragKind() == dkDock) {
        OwnDock = std::make_unique<TDragDockObject>(source);
        TDragDockObject* given = nullptr;
        source->DoStartDock(given);
        if (!Running(id) || !Source) return;
        Dock = given ? given : OwnDock.get();
        DragObject = Dock;
    } else {
        source->DoStartDrag(object);
        if (!Running(id) || !Source) return;
        DragObject = object ? object : source;
    }
    MoveTo(WindowSystem().CursorPos());
}

void TDragOperation::Over(TControl& target, TPoint screen, TDragState state, bool& accept) {
    const TPoint p = ClientPoint(target, screen);
    if (Dock) {
        accept = true;
        static_cast<TWinControl&>(target).DockOver(Dock, p.X, p.Y, state, accept);
    } else {
        target.DragOver(DragObject, p.X, p.Y, state, accept);
    }
}

TControl* TDragOperation::TargetAt(TPoint screen) const {
    if (!Dock) return FindDragTarget(screen);
    TControl* source = Source.Get();
    return source ? FindDockSite(source, screen) : nullptr;
}

// Moves client from its host into site as source describes: the host may refuse; it hears the
// client leave once the client is in its new place (or when the site failed and it left all the
// same). False when the host refused or the site did not keep the client.
bool TDragOperation::DockInto(TControl* client, TWinControl* site, TDragDockObject& source, TPoint screen) {
    TComponentRef<TWinControl> old(client->HostDockSite());
    TComponentRef<TControl> held(client);
    if (old && old.Get() != site && !old->DoUnDock(site, client)) return false;
    TComponentRef<TWinControl> target(site);
    auto left = [&] {
        if (!old || old.Get() == site || !held || held->HostDockSite() == old.Get()) return;
        old->DoRemoveDockClient(held.Get());
    };
    try {
        const TPoint p = ClientPoint(*site, screen);
        site->DockDrop(&source, p.X, p.Y);
    } catch (...) {
        left();
        throw;
    }
    left();
    return held && target && held->HostDockSite() == target.Get();
}

void TDragOperation::MoveTo(TPoint screen) {
    if (!Started) {
        const std::int64_t dx = std::int64_t(screen.X) - StartPos.X, dy = std::int64_t(screen.Y) - StartPos.Y;
        if (std::abs(dx) >= Threshold || std::abs(dy) >= Threshold) Start();
        return;
    }
    const std::uint64_t id = Id;
    // Until a site says otherwise, a docked control would land with its top-left at the pointer.
    if (Dock && Source) Dock->DockRect = TRect::FromSize(screen.X, screen.Y, Source->Width(), Source->Height());
    TControl* target = TargetAt(screen);
    bool accept = false;
    if (target != Target.Get()) {
        if (TControl* old = Target.Get()) {
            bool ignored = false;
            Over(*old, screen, dsDragLeave, ignored);
            if (!Running(id)) return;
            // The leave may have freed what lay under the pointer.
            target = TargetAt(screen);
        }
        Target = target;
        if (target && Target) Over(*target, screen, dsDragEnter, accept);
    } else if (target) {
        Over(*target, screen, dsDragMove, accept);
    }
    if (!Running(id)) return;
    TControl* source = Source.Get();
    if (!source) return;
    Accepted = accept && Target;
    // A dock drag dropped where no site takes it floats: never a refused drop.
    WindowSystem().SetCursor(Accepted ? source->DragCursor() : Dock ? crArrow : crNoDrop);
}

void TDragOperation::End(bool drop) {
    // The operation goes first: whatever the handlers below do, no drag runs any more.
    std::unique_ptr<TDragOperation> self = std::move(Active());
    TWindowSystem& ws = WindowSystem();
    if (ws.Input().KeyboardGrab() == Window) ws.Input().SetKeyboardGrab(PreviousGrab);
    if (TControl* source = Source.Get()) {
        if (Started) {
            // The press went into the drag: no click follows.
            source->FControlState &= ~(csLButtonDown | csClicked);
            if (source->MouseCapture()) source->SetMouseCapture(false);
        } else if (!(source->FControlStyle & csCaptureMouse) && source->MouseCapture()) {
            source->SetMouseCapture(false);
        }
    }
    if (!Started) return;
    const TPoint pos = ws.CursorPos();
    TControl* target = Target.Get();
    if (Dock) {
        EndDock(drop, pos);
        return;
    }
    TComponentRef<TControl> dropped;
    if (target) {
        const TPoint p = ClientPoint(*target, pos);
        if (drop && Accepted) {
            dropped = target;
            target->DragDrop(DragObject, p.X, p.Y);
        } else {
            bool ignored = false;
            target->DragOver(DragObject, p.X, p.Y, dsDragLeave, ignored);
        }
    }
    if (TControl* source = Source.Get()) {
        const TPoint p = ClientPoint(*source, pos);
        source->DoEndDrag(dropped.Get(), p.X, p.Y);
    }
    RestoreCursor();
    Mouse().Refresh();
}

void TDragOperation::EndDock(bool drop, TPoint pos) {
    TComponentRef<TControl> source = Source;
    TComponentRef<TControl> target = Target;
    std::exception_ptr failure;
    try {
        if (TControl* t = target.Get(); t && !(drop && Accepted && source)) {
            bool ignored = false;
            Over(*t, pos, dsDragLeave, ignored);
        }
        if (drop && source) {
            if (target && Accepted)
                DockInto(source.Get(), static_cast<TWinControl*>(target.Get()), *Dock, pos);
            else
                source->ManualFloat(TRect::FromSize(pos.X, pos.Y, source->Width(), source->Height()));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (source) {
        TWinControl* host = drop && !failure ? source->HostDockSite() : nullptr;
        const TPoint p = ClientPoint(*source.Get(), pos);
        source->DoEndDock(host, p.X, p.Y);
    }
    RestoreCursor();
    Mouse().Refresh();
    if (failure) std::rethrow_exception(failure);
}

// ---- the control's side -----------------------------------------------------------------------

void TControl::BeginDrag(bool immediate, int threshold) {
    auto& active = TDragOperation::Active();
    if (active) return;
    auto drag = std::make_unique<TDragOperation>();
    drag->Id = TDragOperation::NextId();
    drag->Source = this;
    drag->StartPos = WindowSystem().CursorPos();
    drag->Threshold = std::max(1, threshold < 0 ? Mouse().DragThreshold : threshold);
    const TWinControl* windowed = IsWindowed() ? static_cast<const TWinControl*>(this) : FParent;
    drag->Window = windowed ? windowed->WindowHandle() : 0;
    drag->PreviousGrab = WindowSystem().Input().KeyboardGrab();
    active = std::move(drag);
    SetMouseCapture(true);
    if (active && active->Window) WindowSystem().Input().SetKeyboardGrab(active->Window);
    if (active && immediate) active->Start();
}

void TControl::EndDrag(bool drop) {
    if (Dragging()) TDragOperation::Active()->End(drop);
}

bool TControl::Dragging() const {
    const auto& active = TDragOperation::Active();
    return active && active->Source.Raw() == this;
}

TControl* TMouse::DragControl() const {
    const auto& active = TDragOperation::Active();
    return active ? active->Source.Get() : nullptr;
}

void TControl::DoStartDrag(TObject*& dragObject) {
    if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    accept = bool(OnDragOver);
    if (accept) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void TControl::DoStartDock(TDragDockObject*& dragObject) {
    if (OnStartDock) OnStartDock(this, dragObject);
}

void TControl::DoEndDock(TObject* target, int x, int y) {
    if (OnEndDock) OnEndDock(this, target, x, y);
}

TRect TControl::ScreenBounds() const {
    const TPoint topLeft = FParent ? FParent->ClientToScreen({FLeft, FTop}) : TPoint{FLeft, FTop};
    return TRect::FromSize(topLeft.X, topLeft.Y, FWidth, FHeight);
}

bool TControl::ManualDock(TWinControl* site) {
    const TRect here = ScreenBounds();
    if (!site) return ManualFloat(here);
    TRect influence = site->ScreenBounds();
    bool canDock = site->DockSite() && site != this &&
                   !(IsWindowed() && static_cast<TWinControl*>(this)->ContainsControl(site));
    if (canDock) site->GetSiteInfo(this, influence, {here.Left, here.Top}, canDock);
    if (!canDock) return false;
    // Without a pointer to follow, the control comes to the top-left of the site's client area.
    const TPoint origin = site->ClientOrigin();
    TDragDockObject source(this);
    source.DockRect = TRect::FromSize(origin.X, origin.Y, FWidth, FHeight);
    return TDragOperation::DockInto(this, site, source, origin);
}

bool TControl::ManualFloat(const TRect& screenRect) {
    if (auto* host = dynamic_cast<TCustomDockForm*>(HostDockSite()); host && host->DockClientCount() == 1) {
        host->SetBoundsRect(screenRect);
        return true;
    }
    // The floating form goes with whatever owns the control.
    TComponent* owner = Owner() ? Owner() : static_cast<TComponent*>(&Application());
    TComponentRef<TCustomDockForm> form(new TCustomDockForm(owner));
    form->SetBoundsRect(screenRect);
    form->SetCaption(Caption());
    TDragDockObject source(this);
    source.DockRect = screenRect;
    bool docked = false;
    try {
        docked = TDragOperation::DockInto(this, form.Get(), source, {screenRect.Left, screenRect.Top});
    } catch (...) {
        delete form.Get();
        throw;
    }
    if (!docked) {
        delete form.Get();
        return false;
    }
    if (form && FVisible) form->Show();
    return true;
}

void TControl::SendDockNotification(UINT msg) {
    if (TWinControl* host = HostDockSite()) host->DockNotification(this, msg);
}

// ---- the site's side --------------------------------------------------------------------------

void TWinControl::GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock) {
    if (OnGetSiteInfo) OnGetSiteInfo(this, client, influenceRect, mousePos, canDock);
}

void TWinControl::DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept) {
    if (OnDockOver) OnDockOver(this, source, x, y, state, accept);
}

void TWinControl::DockDrop(TDragDockObject* source, int x, int y) {
    DockClient(*source);
    if (OnDockDrop) OnDockDrop(this, source, x, y);
}

void TWinControl::DockClient(TDragDockObject& source) {
    TControl* client = source.Control();
    TRect rect = source.DockRect;
    const TPoint origin = ClientOrigin();
    rect.Offset(-origin.X, -origin.Y);
    TWinControl* old = client->HostDockSite();
    DoAddDockClient(client, rect);
    if (old != this) {
        if (old) std::erase(old->FDockClients, client);
        FDockClients.push_back(client);
        client->FHostDockSite = this;
    }
}

void TWinControl::DoAddDockClient(TControl* client, const TRect& rect) {
    client->SetParent(this);
    client->SetBoundsRect(rect);
}

void TWinControl::DoRemoveDockClient(TControl*) {}

bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client) {
    bool allow = true;
    if (OnUnDock) OnUnDock(this, client, newTarget, allow);
    return allow;
}

void TWinControl::DockNotification(TControl*, UINT) {}

bool DragMessage(TControl* control, TMessage& m) {
    TDragOperation* drag = TDragOperation::Active().get();
    if (!drag) return false;
    const bool isSource = drag->Source.Raw() == control;
    const bool isWindow =
        control->IsWindowed() && static_cast<TWinControl*>(control)->WindowHandle() == drag->Window;
    switch (m.Msg) {
    case WM_MOUSEMOVE:
        if (!isSource) return false;
        drag->MoveTo(control->ClientToScreen(LParamToPoint(m.LParam)));
        // Before the drag starts, the source still follows the mouse (it may be selecting).
        return TDragOperation::Active() && TDragOperation::Active()->Started;
    case WM_LBUTTONUP:
        if (!isSource) return false;
        if (!drag->Started) {
            drag->End(false);
            return false; // an ordinary click
        }
        drag->End(true);
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return isSource && drag->Started;
    case CN_KEYDOWN: // comes first: a form would take Escape for its cancel button
    case WM_KEYDOWN:
        if (!isWindow || int(m.WParam) != VK_ESCAPE) return false;
        drag->End(false);
        m.Result = 1;
        return true;
    case WM_CAPTURECHANGED:
        if (isWindow && HWND(m.LParam) != drag->Window) drag->End(false);
        return false;
    default:
        return false;
    }
}

void DragSourceDestroying(TControl* control) {
    auto& active = TDragOperation::Active();
    if (!active || active->Source.Raw() != control) return;
    std::unique_ptr<TDragOperation> drag = std::move(active);
    if (WindowSystem().Input().KeyboardGrab() == drag->Window)
        WindowSystem().Input().SetKeyboardGrab(drag->PreviousGrab);
    if (drag->Started) RestoreCursor();
}
