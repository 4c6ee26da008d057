// TNuvSimplePanel: the published plain panel.

#include "controls/base/NuvPanels.h"

TNuvSimplePanel::TNuvSimplePanel(TComponent* AOwner) : TNuvCustomBevelPanel(AOwner) {
    // The panel paints its whole client area itself instead of showing its parent through.
    FControlStyle = (FControlStyle | csOpaque) & ~csParentBackground;
}

bool TNuvSimplePanel::WindowStylesChanged() {
    // The window is made again once the themed frame no longer matches the one recorded in
    // FFrameThemed.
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
        // The themed frame is measured from the result the inherited handler has already computed.
        MeasureThemedFrame(m);
        return;
    case WM_NCPAINT:
        if (!ThemedFrame()) return inherited::Dispatch(m);
        // A themed frame replaces the default frame painting entirely.
        PaintThemedFrame();
        return;
    case WM_SIZE:
        inherited::Dispatch(m);
        RedrawThemedFrame();
        return;
    default:
        inherited::Dispatch(m);
    }
}
