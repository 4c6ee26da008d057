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

#include "platform/forms/Controls.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

struct TDragOperation {
    TComponentRef<TControl> Source;
    TObject* DragObject = nullptr; // what the targets get as Source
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

} // namespace

void TDragOperation::Start() {
    Started = true;
    TControl* source = Source.Get();
    TObject* object = nullptr;
    const std::uint64_t id = Id;
    source->DoStartDrag(object);
    if (!Running(id) || !Source) return;
    DragObject = object ? object : source;
    MoveTo(WindowSystem().CursorPos());
}

void TDragOperation::MoveTo(TPoint screen) {
    if (!Started) {
        const std::int64_t dx = std::int64_t(screen.X) - StartPos.X, dy = std::int64_t(screen.Y) - StartPos.Y;
        if (std::abs(dx) >= Threshold || std::abs(dy) >= Threshold) Start();
        return;
    }
    const std::uint64_t id = Id;
    TControl* target = FindDragTarget(screen);
    bool accept = false;
    if (target != Target.Get()) {
        if (TControl* old = Target.Get()) {
            bool ignored = false;
            const TPoint p = ClientPoint(*old, screen);
            old->DragOver(DragObject, p.X, p.Y, dsDragLeave, ignored);
            if (!Running(id)) return;
            // The leave may have freed what lay under the pointer.
            target = FindDragTarget(screen);
        }
        Target = target;
        if (target && Target) {
            const TPoint p = ClientPoint(*target, screen);
            target->DragOver(DragObject, p.X, p.Y, dsDragEnter, accept);
        }
    } else if (target) {
        const TPoint p = ClientPoint(*target, screen);
        target->DragOver(DragObject, p.X, p.Y, dsDragMove, accept);
    }
    if (!Running(id)) return;
    TControl* source = Source.Get();
    if (!source) return;
    Accepted = accept && Target;
    WindowSystem().SetCursor(Accepted ? source->DragCursor() : crNoDrop);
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
