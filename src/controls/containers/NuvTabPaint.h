#pragma once
// The choices the tab strip's painting makes from a tab's or a button's state alone: which theme
// detail paints it, which caption colour detail it reads, which face state it shows.
// Kept apart from the control so that each table can be checked on its own.

#include "controls/containers/NuvTabControl.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemesCommonTypes.h"

#include <vector>

// The look of a close or scroll button: disabled wins over pressed, pressed over hot.
enum TNuvTabButtonLook : std::uint8_t { tblNormal, tblHot, tblPressed, tblDisabled };

[[nodiscard]] constexpr TNuvTabButtonLook TabButtonLook(bool Enabled, bool Hot, bool Down) {
    if (!Enabled) return tblDisabled;
    if (Down) return tblPressed;
    return Hot ? tblHot : tblNormal;
}

// The top-tab detail a themed tab is painted with, whatever its side.
[[nodiscard]] constexpr TThemedTab ThemedTabItemDetail(bool Selected, bool Hot) {
    return Selected ? ttTopTabItemSelected : Hot ? ttTopTabItemHot : ttTopTabItemNormal;
}

// The detail whose text colour a themed caption takes.
[[nodiscard]] constexpr TThemedTab ThemedTabCaptionDetail(bool Selected, bool Hot) {
    return Selected ? ttTabItemSelected : Hot ? ttTabItemHot : ttTabItemNormal;
}

[[nodiscard]] constexpr TThemedWindow ThemedTabCloseDetail(TNuvTabButtonLook Look) {
    return TThemedWindow(int(twSmallCloseButtonNormal) + int(Look));
}

// The spin arrow of a scroll button. Along a horizontal strip the left button points left (the
// horizontal "down" arrow) and the right button right; along a vertical strip the left (first)
// button points up.
[[nodiscard]] constexpr TThemedSpin ThemedTabScrollDetail(bool VerticalStrip, bool FirstButton,
                                                         TNuvTabButtonLook Look) {
    const TThemedSpin base = VerticalStrip ? (FirstButton ? tsUpNormal : tsDownNormal)
                                           : (FirstButton ? tsDownHorzNormal : tsUpHorzNormal);
    return TThemedSpin(int(base) + int(Look));
}

// The face state a button's look shows.
[[nodiscard]] TNuvFaceState TabButtonFaceState(TNuvTabButtonLook Look);
// The face of the close button or of a scroll button (left stands for the first, up along a
// vertical strip): its themed detail, and standing alone, not half of a spin pair.
[[nodiscard]] TNuvFace TabButtonFace(TNuvTabButtonKind Kind, bool VerticalStrip, TNuvTabButtonLook Look,
                                     const TRect& R);

// The face of a tab: the top-tab detail a theme paints whatever the side, selected as checked,
// and for the classic look its style and side.
[[nodiscard]] TNuvFace TabFace(TNuvTabStyle Style, TTabPosition Position, bool Selected, bool Hot, const TRect& R);

// ---- shapes of the tab styles --------------------------------------------------------------

// The rectangle a tab of the tab styles (and every themed tab) is painted over in the look Mode
// names, and the part of it the tab may paint. The selected tab grows by 2 on every side, further
// toward the pages on the bottom and right by the tab nudge, and stays inside the client area
// (short of its far end by the nudge); a selected tab leaves the lines of the face metrics next
// to the pages alone.
struct TNuvTabShape {
    TRect Rect;
    TRect Clip;
};
[[nodiscard]] TNuvTabShape TabShape(const TRect& Rect, TTabPosition Position, bool Selected,
                                    TNuvThemeMode Mode, int ClientWidth, int ClientHeight);

// The paint of a sheet control's background erase when it is themed: the pane detail over the
// client area grown by 4, so that the pane's border lies outside. False (nothing painted) when
// the control is not themed; the erase is then the base's.
bool EraseThemedSheetBackground(TNuvCustomSheetControl& Control, TCanvas& Canvas);
