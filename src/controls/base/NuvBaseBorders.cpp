// TNuvCustomControl: erasing the background and the borders of the flat style.

#include "controls/base/NuvBase.h"

#include "themes/NuvThemes.h"

bool TNuvCustomControl::BorderInFrame() const {
    return HandleAllocated() && ClientRect() != TRect(0, 0, Width(), Height());
}

template <class F> void TNuvCustomControl::WithBorderCanvas(bool themed, F&& draw) {
    if (themed || !BorderInFrame()) {
        TCanvas& c = Canvas();
        const TCanvasStateGuard guard = c.Save();
        draw(c, themed ? ClientRect() : TRect(0, 0, Width(), Height()));
        return;
    }
    if (!FPaintingFrame.Active()) return;
    TWindowDC dc(WindowHandle(), true);
    if (!dc.Valid()) return;
    draw(dc.Canvas(), TRect(0, 0, Width(), Height()));
}

void TNuvCustomControl::WMNCPaint(TMessage& m) {
    inherited::Dispatch(m);
    if (IsLoading() || IsDesigning() || IsThemed() || !BorderInFrame()) return;
    const TUpdateScope frame(FPaintingFrame);
    PaintFrameBorder();
}

void TNuvCustomControl::WMEraseBkgnd(TMessage& m) {
    // A double-buffered window erases into its buffer (WParam == LParam marks that call).
    if (DoubleBuffered() && m.WParam != WPARAM(m.LParam)) {
        m.Result = 1;
        return;
    }
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    m.Result = 1;
    if (!dc) return;
    if (IsThemed() && !Opaque()) {
        if (Parent() && Parent()->DoubleBuffered()) {
            PerformEraseBackground(this, dc);
        } else {
            const TRect client = ClientRect();
            NuvThemeServices().DrawThemeParentBackground(GetEffectiveThemeMode(), this, dc, &client);
        }
    } else if (!BackgroundFromParent()) {
        dc->FillRect(ClientRect(), Color());
    }
}

void TNuvCustomControl::InvalidateBorder() {
    Invalidate();
    if (HandleAllocated()) RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TNuvCustomControl::DrawThemedBorder(TNuvThemeMode Theme, TCanvas& Canvas, const TRect& Rect) {
    TThemedEdit detail = teEditTextNormal;
    if (!Enabled())
        detail = teEditTextDisabled;
    else if (IsReadOnlyState())
        detail = teEditTextReadOnly;
    else if (MouseAbove())
        detail = teEditTextHot;
    else if (Focused())
        detail = teEditTextFocused;
    NuvThemeServices().DrawElement(Theme, &Canvas, detail, Rect, nullptr);
}

void TNuvCustomControl::DrawActiveBorder() {
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    const bool themed = mode != ttmNone;
    const bool ctl3D = FCtl3D;
    WithBorderCanvas(themed, [&](TCanvas& c, TRect r) {
        if (themed) {
            DrawThemedBorder(mode, c, r);
            return;
        }
        const TCanvasStateGuard guard = c.Save();
        c.Brush().Style = bsSolid;
        c.Brush().Bitmap = nullptr;
        c.Brush().Color = clWindowFrame;
        if (!ctl3D) {
            c.FrameRect(r);
            return;
        }
        c.FrameRect(r.Offsetted(1, 1));
        c.Brush().Color = clBtnFace;
        c.FrameRect(TRect(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
        c.DrawEdge(r, BDR_SUNKENOUTER, BF_RECT);
    });
}

void TNuvCustomControl::DrawInactiveBorder() {
    if (Focused() || !FFlat || MouseAbove()) return;
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    const bool themed = mode != ttmNone;
    const bool ctl3D = GetEffectiveBorderCtl3D();
    WithBorderCanvas(themed, [&](TCanvas& c, TRect r) {
        if (themed) {
            DrawThemedBorder(mode, c, r);
            return;
        }
        // The 3-D edge disappears into the face colour while the control is idle.
        const TCanvasStateGuard guard = c.Save();
        c.Brush().Style = bsSolid;
        c.Brush().Bitmap = nullptr;
        c.Brush().Color = clBtnFace;
        c.FrameRect(r);
        if (ctl3D) {
            r.Inflate(-1, -1);
            c.FrameRect(r);
        }
    });
}
