#include "themes/NuvThemesSGPaintTools.h"

#include "platform/Controls.h"

namespace NuvSGPaint {

void ParentBackground(TWinControl* Wnd, HDC DC, const TRect* ARect) {
    if (!Wnd || !DC || !Wnd->Parent()) return;
    const TCanvasStateGuard guard(*DC);
    // ARect only limits the painting: the parent's pixels line up behind Wnd's client origin
    // wherever ARect lies, so a part of the control repaints exactly what the whole would.
    if (ARect) DC->IntersectClipRect(*ARect);
    PerformEraseBackground(Wnd, DC);
}

} // namespace NuvSGPaint
