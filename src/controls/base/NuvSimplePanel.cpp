// TNuvSimplePanel: the published plain panel.

#include "controls/base/NuvPanels.h"

TNuvSimplePanel::TNuvSimplePanel(TComponent* AOwner) : TNuvCustomBevelPanel(AOwner) {
    FControlStyle = (FControlStyle | csOpaque) & ~csParentBackground;
}

// Where the window has no border of its own, a themed panel keeps a one-pixel frame outside the
// client area.
bool TNuvSimplePanel::ThemedFrame() {
    return WindowsMode() && !OwnWindowBorder();
}

bool TNuvSimplePanel::WindowStylesChanged() {
    return inherited::WindowStylesChanged() || (HandleAllocated() && FFrameThemed != ThemedFrame());
}

bool TNuvSimplePanel::Ctl3DNeedsRecreate() {
    return WindowsMode();
}

void TNuvSimplePanel::AdjustClientRect(TRect& Rect) {
    inherited::AdjustClientRect(Rect);
    // Aligned children keep clear of the size grip.
    if (FShowGrip) Rect.Bottom -= NuvScrollArrowHeight;
}

void TNuvSimplePanel::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_NCCALCSIZE:
        inherited::Dispatch(m);
        FFrameThemed = ThemedFrame();
        if (FFrameThemed) reinterpret_cast<TNCCalcSizeParams*>(m.LParam)->Rect.Inflate(-1, -1);
        return;
    case WM_NCPAINT:
        if (!ThemedFrame()) return inherited::Dispatch(m);
        PaintThemedFrame();
        return;
    case WM_SIZE:
        inherited::Dispatch(m);
        if (ThemedFrame() && HandleAllocated())
            RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        return;
    default:
        inherited::Dispatch(m);
    }
}
