// TNuvCustomControl: run-time moving and sizing. The control answers the hit test with a caption
// or an edge, and the window system then drags or sizes it as it would a window's frame.

#include "controls/base/NuvBase.h"
#include "platform/forms/Forms.h"
#include "platform/windows/Window.h"

void TNuvCustomControl::GetMoveArea(TRect& Rect) {
    Rect = ClientRect();
}

void TNuvCustomControl::GetGripArea(TRect& Rect) {
    Rect = ClientRect();
}

static LRESULT EdgeAt(TPoint p, const TRect& inner) {
    if (p.Y >= inner.Bottom)
        return p.X >= inner.Right ? HTBOTTOMRIGHT : p.X < inner.Left ? HTBOTTOMLEFT : HTBOTTOM;
    if (p.Y < inner.Top) return p.X >= inner.Right ? HTTOPRIGHT : p.X < inner.Left ? HTTOPLEFT : HTTOP;
    if (p.X >= inner.Right) return HTRIGHT;
    if (p.X < inner.Left) return HTLEFT;
    return 0;
}

// The form a size grip without run-time sizing stands for: the top-level form, when its border
// lets the user size it.
TCustomForm* TNuvCustomControl::GripSizedForm() {
    if (!FShowGrip || FAllowSize) return nullptr;
    TCustomForm* form = GetParentForm(this);
    if (!form || !form->HandleAllocated()) return nullptr;
    return (WindowSystem().GetStyle(form->Handle()) & WS_THICKFRAME) ? form : nullptr;
}

bool TNuvCustomControl::InGrip(TPoint p) {
    TRect grip;
    GetGripArea(grip);
    return p.X >= grip.Left && p.Y >= grip.Top;
}

void TNuvCustomControl::WMNCLButtonDown(TMessage& m) {
    // A grip that stands for its form sizes the form, as a status bar's grip does.
    if (LRESULT(m.WParam) == HTBOTTOMRIGHT)
        if (TCustomForm* form = GripSizedForm()) {
            WindowSystem().Input().BeginTracking(form->Handle(), HTBOTTOMRIGHT);
            return;
        }
    inherited::Dispatch(m);
}

void TNuvCustomControl::WMNCHitTest(TMessage& m) {
    inherited::Dispatch(m);
    if (IsDesigning() || FLocked) return;
    const LRESULT hit = m.Result;
    const TPoint p = ScreenToClient(LParamToPoint(m.LParam));
    // Raising a control that is already on top would only repaint it.
    auto bring = [this] {
        if (!FAutoBring || !Parent()) return;
        const auto& siblings = Parent()->ControlList();
        for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
            if ((*it)->IsWindowed() && (*it)->Visible()) {
                if (*it != this) BringToFront();
                return;
            }
    };
    if (FAllowSize && hit == HTCLIENT) {
        LRESULT edge = 0;
        if (FShowGrip) {
            if (InGrip(p)) edge = HTBOTTOMRIGHT;
        } else {
            edge = EdgeAt(p, ClientRect().Inflated(-FBorderSense, -FBorderSense));
        }
        if (edge) {
            bring();
            m.Result = edge;
            return;
        }
    }
    if (hit == HTCLIENT && InGrip(p) && GripSizedForm()) {
        m.Result = HTBOTTOMRIGHT;
        return;
    }
    if (Align() != alNone) return;
    TRect area;
    GetMoveArea(area);
    if (FAllowMove && area.Contains(p) && hit == HTCLIENT && (!FWindowed || !ControlAtPos(p, true, true))) {
        FMoving.Begin();
        MouseMove(0, p.X, p.Y);
        m.Result = HTCAPTION;
        bring();
    }
}
