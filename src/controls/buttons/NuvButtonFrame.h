#pragma once
// The face of a push-like button: how wide each classic style's border is, which themed detail
// a state of TNuvButtonState stands for, and the face description the theme services paint,
// themed or classic. Speed buttons and tool buttons use it, and so can tabs, scroll-bar buttons
// and edit buttons.

#include "controls/base/NuvButtonState.h"
#include "graphics/NuvGraph.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemesCommonTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

// How many pixels the style's border takes on every side of the face.
[[nodiscard]] int ButtonBorderWidth(TNuvUserButtonStyle Style);
// Whether the style counts as flat: ubsDelphi, ubsDelphiFlat, ubsFlat, ubsNavigator, the two
// explorer styles and the two office styles. While a split button's menu is open its main part
// shows hot in a flat style and up in the others; while the main part is held down the arrow part
// does the same. Whether a hot change needs a repaint is the face's own question (LooksFlat of the
// speed button), a list of its own.
[[nodiscard]] bool IsFlatButtonStyle(TNuvUserButtonStyle Style);
// The states that draw the face pressed: bsOptionSet, bsDown, bsDropDownOpen, bsDisabledDown.
[[nodiscard]] bool IsDownButtonState(TNuvButtonState State);

// What the frame painting is told beside state and style.
enum TNuvButtonFrameFlag : std::uint8_t {
    bffHot,             // the mouse is over the button
    bffFocused,         // draw a focus rectangle inside the frame
    bffDefaultFocused,  // the default button of its form
    bffHasDropDownPart, // the main part of a button with a separate drop-down part
    bffDropDownPart     // the drop-down part itself
};
using TNuvButtonFrameFlags = unsigned;
inline constexpr TNuvButtonFrameFlags ButtonFrameBit(TNuvButtonFrameFlag f) {
    return 1u << f;
}

// The detail a themed frame of that style draws (see DrawButtonFrame).
[[nodiscard]] TThemedButton ThemedPushButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags);
[[nodiscard]] TThemedComboBox ThemedComboButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags);
[[nodiscard]] TThemedToolBar ThemedToolButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags);

// The face state of a button state.
[[nodiscard]] TNuvFaceState ButtonFaceState(TNuvButtonState State);

// The face of a push-like button of that style in Rect: the style's themed detail (push button,
// drop-down button or tool button), the state, and the classic flags (hot, focused, default).
[[nodiscard]] TNuvFace ButtonFace(TColor Color, TNuvButtonFrameFlags Flags, TNuvButtonState State,
                                  TNuvUserButtonStyle Style, const TRect& Rect);

// Paints the frame of a button face into Rect through the theme services in ThemeMode and shrinks
// Rect to the content rectangle; the answer is whether a theme painted it. Color fills the
// classic faces.
bool DrawButtonFrame(TCanvas& Canvas, bool Hot, TNuvThemeMode ThemeMode, TColor Color,
                     TNuvButtonFrameFlags Flags, TNuvButtonState State, TNuvUserButtonStyle Style,
                     TRect& Rect);

// The classic look of every style but the office ones: face fill, checked pattern, edges and the
// focus rectangle; Rect becomes the content rectangle (shrunk by 3, moved by (1, 1) when down).
void DrawClassicButtonFrame(TCanvas& Canvas, bool Hot, TColor Color, TNuvButtonFrameFlags Flags,
                            TNuvButtonState State, TNuvUserButtonStyle Style, TRect& Rect);
