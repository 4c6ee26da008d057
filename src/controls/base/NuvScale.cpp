// A control's screen scale and the lines drawn at it.

#include "controls/base/NuvScale.h"

#include "platform/forms/Forms.h"
#include "platform/windows/ScreenScale.h"

#include <algorithm>

int TNuvScale::Size(int designed) const {
    return M == D ? designed : MulDiv(designed, M, D);
}

int TNuvScale::Line() const {
    return std::max(1, Size(1));
}

TNuvScale NuvControlScale(const TControl& control) {
    const TCustomForm* form = GetParentForm(&control);
    if (!form || form->PixelsPerInch() <= 0) return {};
    return {form->PixelsPerInch(), DesignPixelsPerInch};
}

void NuvDrawFocusRect(TCanvas& Canvas, const TRect& Rect, const TNuvScale& Scale) {
    // Each ring's dots keep the parity of the outer one's, so the rings make one checked band.
    const int width = Scale.Line();
    for (int i = 0; i < width; ++i) {
        const TRect ring = Rect.Inflated(-i, -i);
        if (ring.IsEmpty()) break;
        Canvas.DrawFocusRect(ring);
    }
}
