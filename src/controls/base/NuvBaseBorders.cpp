// TNuvCustomControl: erasing the background and the borders of the flat style.

#include "controls/base/NuvBase.h"

#include "themes/NuvThemes.h"

bool TNuvCustomControl::BorderInFrame() const {
    // The client rectangle differs from the whole window only when a non-client frame takes room.
    // Without a handle, no frame is assumed.
    return HandleAllocated() && ClientRect() != TRect(0, 0, Width(), Height());
}

bool TNuvCustomControl::BorderInClient(TNuvThemeMode Mode) const {
    // Behaviour: a themed border is part of the client area, a classic one of the window's frame
    // when the window has one.
    return Mode != ttmNone || !BorderInFrame();
}

// A client-side border is drawn on the control's canvas, whose state is restored afterwards. Its
// rectangle is the client rect when a frame exists, else the whole window. A frame-side border is
// drawn only inside WM_NCPAINT, on a window DC spanning the whole window.
template <class F> void TNuvCustomControl::WithBorderCanvas(TNuvThemeMode Mode, F&& draw) {
    if (BorderInClient(Mode)) {
        TCanvas& c = Canvas();
        const TCanvasStateGuard guard = c.Save();
        draw(c, BorderInFrame() ? ClientRect() : TRect(0, 0, Width(), Height()));
        return;
    }
    if (!FPaintingFrame.Active()) return;
    TWindowDC dc(WindowHandle(), true);
    if (!dc.Valid()) return;
    draw(dc.Canvas(), TRect(0, 0, Width(), Height()));
}

void TNuvCustomControl::WMNCPaint(TMessage& m) {
    // The default frame is painted first, so the border drawn afterwards lies over it.
    inherited::Dispatch(m);
    if (IsLoading() || IsDesigning() || BorderInClient(GetEffectiveThemeMode())) return;
    // The scope lets WithBorderCanvas draw into the frame until PaintFrameBorder returns.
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
    // The erase counts as handled even when no DC came with it.
    m.Result = 1;
    if (!dc) return;
    if (ThemedSeeThrough()) {
        // With a double-buffered parent, the parent's erase is run into this DC. Otherwise the
        // theme service paints the parent's background behind the client rectangle.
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
    // Invalidate covers only the client; RDW_FRAME also queues WM_NCPAINT, so a border in the
    // frame is redrawn.
    Invalidate();
    if (HandleAllocated()) RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

TThemedEdit TNuvCustomControl::BorderDetail() const {
    // The checks go in priority order, so a focused control under the mouse shows as hot, and a
    // disabled one never as read-only.
    if (!Enabled()) return teEditTextDisabled;
    if (IsReadOnlyState()) return teEditTextReadOnly;
    if (MouseAbove()) return teEditTextHot;
    if (Focused()) return teEditTextFocused;
    return teEditTextNormal;
}

TNuvFace TNuvCustomControl::BorderFace(const TRect& Rect, bool Ctl3D, bool Idle) const {
    TNuvFace face;
    face.SetDetail(BorderDetail());
    face.Flags.Include(ffBorder);
    // The face's state follows only Enabled; hot, focused and read-only travel in the detail.
    face.State = Enabled() ? fsNormal : fsDisabled;
    face.Rect = Rect;
    if (!Ctl3D) face.Flags.Include(ffFlat);
    if (Idle) face.Flags.Include(ffIdle);
    return face;
}

void TNuvCustomControl::DrawThemedBorder(TNuvThemeMode Theme, TCanvas& Canvas, const TRect& Rect) {
    // Uses the control's own Ctl3D, not the face controller's.
    NuvThemeServices().DrawFace(Theme, &Canvas, BorderFace(Rect, FCtl3D, false));
}

void TNuvCustomControl::PaintThemedFrame() {
    // Nothing is drawn for a hidden or uncreated window.
    if (IsLoading() || !HandleAllocated() || !IsWindowVisible(WindowHandle())) return;
    TWindowDC dc(WindowHandle(), true);
    if (!dc.Valid()) return;
    const TRect whole(0, 0, Width(), Height());
    // Clipping leaves only the outer one-pixel ring: for a 50x30 window, everything inside
    // (1,1)-(49,29) is kept untouched.
    dc.Canvas().ExcludeClipRect(whole.Inflated(-1, -1));
    DrawThemedBorder(GetEffectiveThemeMode(), dc.Canvas(), whole);
}

void TNuvCustomControl::DrawActiveBorder() {
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    WithBorderCanvas(mode, [&](TCanvas& c, TRect r) {
        // The active border uses the control's own Ctl3D and is never idle.
        NuvThemeServices().DrawFace(mode, &c, BorderFace(r, FCtl3D, false));
    });
}

void TNuvCustomControl::DrawInactiveBorder() {
    // Only a flat control that is neither focused nor under the mouse gets the rest border.
    if (Focused() || !FFlat || MouseAbove()) return;
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    // At rest only the classic frame changes; a theme shows the same border as when active.
    WithBorderCanvas(mode, [&](TCanvas& c, TRect r) {
        // The effective Ctl3D lets a face controller choose the rest look, and the face is marked
        // idle.
        NuvThemeServices().DrawFace(mode, &c, BorderFace(r, GetEffectiveBorderCtl3D(), true));
    });
}
