#pragma once
// The face of a push-like button: its classic styles, how wide each style's border is, and the
// frame painting itself for a state of TNuvButtonState, themed through the theme services or in
// one of the classic looks. Speed buttons use it, and so can tabs, scroll-bar buttons and edit
// buttons.

#include "controls/base/NuvButtonState.h"
#include "graphics/NuvGraph.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"
#include "themes/NuvThemesCommonTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

enum TNuvUserButtonStyle : std::uint8_t {
    ubsWin31,
    ubsWin40,
    ubsDelphi,
    ubsDelphiFlat,
    ubsFlat,
    ubsFlatUnColored,
    ubsNavigator,
    ubsExplorer,
    ubsExplorerColored,
    ubsIntegrated,
    ubsCombo,
    ubsOffice,
    ubsOfficeTransp,
    ubsWin40Ext
};

template <> struct TNuvGraphNames<TNuvUserButtonStyle> {
    static constexpr std::array<std::string_view, 14> Items{
        "ubsWin31",         "ubsWin40",     "ubsDelphi",       "ubsDelphiFlat",      "ubsFlat",
        "ubsFlatUnColored", "ubsNavigator", "ubsExplorer",     "ubsExplorerColored", "ubsIntegrated",
        "ubsCombo",         "ubsOffice",    "ubsOfficeTransp", "ubsWin40Ext"};
};

// How many pixels the style's border takes on every side of the face.
[[nodiscard]] int ButtonBorderWidth(TNuvUserButtonStyle Style);
// Whether the style looks flat: no raised face while up, so its hot and up pictures differ and
// an open drop-down part shows the main part hot. The one reading every place shares: the styles
// ubsDelphiFlat to ubsExplorerColored, the two office styles and ubsWin40Ext.
[[nodiscard]] bool IsFlatButtonStyle(TNuvUserButtonStyle Style);
// The states that draw the face pressed: bsOptionSet, bsDown, bsDropDownOpen, bsDisabledDown.
[[nodiscard]] bool IsDownButtonState(TNuvButtonState State);

// What the frame painting is told beside state and style.
enum TNuvButtonFrameFlag : std::uint8_t {
    bffHot,             // the mouse is over the button
    bffThemed,          // paint through the theme services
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

// Paints the frame of a button face into Rect and shrinks Rect to the content rectangle. With
// bffThemed and a ThemeMode other than ttmNone the theme services draw the style's detail (the
// services resolve the mode; ttmNone there paints nothing) and the answer is True; the office
// styles and the classic ones paint themselves and answer False. Color fills the classic faces.
bool DrawButtonFrame(TCanvas& Canvas, bool Hot, TNuvThemeMode ThemeMode, TColor Color,
                     TNuvButtonFrameFlags Flags, TNuvButtonState State, TNuvUserButtonStyle Style,
                     TRect& Rect);

// The classic look of every style but the office ones: face fill, checked pattern, edges and the
// focus rectangle; Rect becomes the content rectangle (shrunk by 3, moved by (1, 1) when down).
void DrawClassicButtonFrame(TCanvas& Canvas, bool Hot, TColor Color, TNuvButtonFrameFlags Flags,
                            TNuvButtonState State, TNuvUserButtonStyle Style, TRect& Rect);
