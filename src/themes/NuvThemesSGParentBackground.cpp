#include "themes/NuvThemesSGPaintTools.h"

#include "platform/forms/Controls.h"

namespace NuvSGPaint {

void ParentBackground(TWinControl* Wnd, HDC DC, const TRect* ARect) {
    if (!Wnd || !DC || !Wnd->Parent()) return;
    const TCanvasStateGuard guard(*DC);
    // ARect does two things: its top-left corner is the point of Wnd whose parent pixel lands on
    // DC's origin, and the rectangle itself, in DC's coordinates, limits what is painted. The one
    // caller passes the client rectangle, where both reduce to lining up on the client origin.
    if (ARect) {
        DC->IntersectClipRect(*ARect);
        DC->OffsetOrigin(-ARect->Left, -ARect->Top);
    }
    PerformEraseBackground(Wnd, DC);
}

} // namespace NuvSGPaint
