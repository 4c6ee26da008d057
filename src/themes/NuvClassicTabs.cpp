// The classic pictures of the tab strip's own buttons. The close button is the small caption
// close picture; a scroll button is a whole raised button with its arrow a quarter of its side
// deep, which a spin pair's half is not, so the strip flags its arrows as standing alone.

#include "themes/NuvClassicPainter.h"

namespace {

constexpr int SpinPartUp = 1, SpinPartDown = 2, SpinPartUpHorz = 3, SpinPartDownHorz = 4;

bool IsSmallClose(const TThemedElementDetails& Details) {
    return Details.Element == teWindow && Details.Part == GetDetails(twSmallCloseButtonNormal).Part;
}

bool IsSpinArrow(const TThemedElementDetails& Details) {
    return Details.Element == teSpin && Details.Part >= SpinPartUp && Details.Part <= SpinPartDownHorz;
}

unsigned FrameControlState(const TNuvFace& Face) {
    unsigned state = Face.Has(ffFlat) ? DFCS_FLAT : 0u;
    switch (Face.State) {
    case fsDisabled:
    case fsCheckedDisabled:
        return state | DFCS_INACTIVE;
    case fsPressed:
    case fsChecked:
    case fsOpened:
        return state | DFCS_PUSHED;
    case fsHot:
        return state | DFCS_HOT;
    case fsNormal:
        break;
    }
    return state;
}

// The spin pair laid horizontally calls its right-pointing half "up".
unsigned ScrollGlyph(int Part) {
    switch (Part) {
    case SpinPartDown:
        return DFCS_SCROLLDOWN;
    case SpinPartUpHorz:
        return DFCS_SCROLLRIGHT;
    case SpinPartDownHorz:
        return DFCS_SCROLLLEFT;
    default:
        return DFCS_SCROLLUP;
    }
}

} // namespace

bool IsClassicStripButton(const TThemedElementDetails& Details) {
    return IsSmallClose(Details);
}

bool IsClassicStripButtonFace(const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    return IsSmallClose(d) || (Face.Has(ffAlone) && IsSpinArrow(d));
}

TRect PaintClassicStripButton(TCanvas& Canvas, const TNuvFace& Face) {
    const TThemedElementDetails d = Face.Details();
    if (IsSmallClose(d))
        Canvas.DrawFrameControl(Face.Rect, DFC_CAPTION, DFCS_CAPTIONCLOSE | FrameControlState(Face));
    else
        Canvas.DrawFrameControl(Face.Rect, DFC_SCROLL, ScrollGlyph(d.Part) | FrameControlState(Face));
    // Both pictures stand in a two-pixel edge, flat or not.
    return Face.Rect.Inflated(-2, -2);
}
