/*
 * Turns a button's state, its frame flags and its user button style into a TNuvFace, and draws
 * that face as the button's frame. ButtonFace picks the themed detail by style family: push
 * button, combo drop-down or tool button. It then copies the state and the hot, focused and
 * default flags onto the face. DrawClassicButtonFrame hands the face to the classic painter and
 * DrawButtonFrame to the theme services; both replace Rect with the area left for content.
 * ButtonBorderWidth and IsFlatButtonStyle depend on the style alone.
 */
#include "controls/buttons/NuvButtonFrame.h"

#include "themes/NuvClassicPainter.h"
#include "themes/NuvThemes.h"

int ButtonBorderWidth(TNuvUserButtonStyle Style) {
    switch (Style) {
    case ubsWin31:
        return 3;
    case ubsFlat:
    case ubsFlatUnColored:
    case ubsExplorer:
    case ubsExplorerColored:
    case ubsCombo:
    case ubsOffice:
    case ubsOfficeTransp:
        return 1;
    // Styles not listed, such as ubsWin40, take a two-pixel frame.
    default:
        return 2;
    }
}

bool IsFlatButtonStyle(TNuvUserButtonStyle Style) {
    switch (Style) {
    case ubsDelphi:
    case ubsDelphiFlat:
    case ubsFlat:
    case ubsNavigator:
    case ubsExplorer:
    case ubsExplorerColored:
    case ubsOffice:
    case ubsOfficeTransp:
        return true;
    default:
        return false;
    }
}

// A set option counts as down here, so it picks the pressed push or combo detail; a disabled down
// state is overridden later by the disabled check.
bool IsDownButtonState(TNuvButtonState State) {
    return State == bsOptionSet || State == bsDown || State == bsDropDownOpen || State == bsDisabledDown;
}

namespace {

bool Has(TNuvButtonFrameFlags Flags, TNuvButtonFrameFlag f) {
    return (Flags & ButtonFrameBit(f)) != 0;
}

bool IsDisabledState(TNuvButtonState State) {
    return State == bsDisabledUp || State == bsDisabledDown;
}

// Pressed looks follow the mouse: pressed, opened or held down while disabled.
bool IsPressedState(TNuvButtonState State) {
    return State == bsDown || State == bsDropDownOpen || State == bsDisabledDown;
}

} // namespace

TThemedButton ThemedPushButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags) {
    // Order matters: hot beats defaulted, down replaces both, and disabled, checked last, replaces
    // down, so bsDisabledDown gives tbPushButtonDisabled.
    TThemedButton detail = Has(Flags, bffHot)              ? tbPushButtonHot
                           : Has(Flags, bffDefaultFocused) ? tbPushButtonDefaulted
                                                           : tbPushButtonNormal;
    if (IsDownButtonState(State)) detail = tbPushButtonPressed;
    if (IsDisabledState(State)) detail = tbPushButtonDisabled;
    return detail;
}

TThemedComboBox ThemedComboButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags) {
    TThemedComboBox detail = Has(Flags, bffHot) ? tcDropDownButtonHot : tcDropDownButtonNormal;
    if (IsDownButtonState(State)) detail = tcDropDownButtonPressed;
    if (IsDisabledState(State)) detail = tcDropDownButtonDisabled;
    return detail;
}

TThemedToolBar ThemedToolButtonDetail(TNuvButtonState State, TNuvButtonFrameFlags Flags) {
    // The base is the start of a run of details: the drop-down half of a split button, the main
    // half of one, or a plain button.
    const int base = Has(Flags, bffDropDownPart)      ? int(ttbSplitButtonDropDownNormal)
                     : Has(Flags, bffHasDropDownPart) ? int(ttbSplitButtonNormal)
                                                      : int(ttbButtonNormal);
    // Offsets within each run of details: normal, hot, pressed, disabled, checked, checked hot.
    int offset = 0;
    // Example: bsOptionSet with bffHot gives 5 (checked hot), and without it 4 (checked). bsDown
    // gives 2 whatever the flags, and bsDisabledDown, being both pressed and disabled, ends at 3.
    if (Has(Flags, bffHot)) offset = State == bsOptionSet ? 5 : 1;
    if (State == bsOptionSet && !Has(Flags, bffHot)) offset = 4;
    if (IsPressedState(State)) offset = 2;
    if (IsDisabledState(State)) offset = 3;
    return TThemedToolBar(base + offset);
}

TNuvFaceState ButtonFaceState(TNuvButtonState State) {
    // bsDisabledDown maps to fsCheckedDisabled, not to a pressed state; any unlisted state, bsUp
    // among them, falls to fsNormal.
    switch (State) {
    case bsDisabledUp:
        return fsDisabled;
    case bsMouseOver:
        return fsHot;
    case bsOptionSet:
        return fsChecked;
    case bsDown:
        return fsPressed;
    case bsDropDownOpen:
        return fsOpened;
    case bsDisabledDown:
        return fsCheckedDisabled;
    default:
        return fsNormal;
    }
}

namespace {

void SetStyleDetail(TNuvFace& Face, TNuvButtonState State, TNuvButtonFrameFlags Flags,
                    TNuvUserButtonStyle Style) {
    // Every style not listed here, the flat, explorer and office ones included, takes the tool
    // button details.
    switch (Style) {
    case ubsWin31:
    case ubsWin40:
    case ubsDelphi:
    case ubsIntegrated:
    case ubsWin40Ext:
        return Face.SetDetail(ThemedPushButtonDetail(State, Flags));
    case ubsCombo:
        return Face.SetDetail(ThemedComboButtonDetail(State, Flags));
    default:
        return Face.SetDetail(ThemedToolButtonDetail(State, Flags));
    }
}

} // namespace

TNuvFace ButtonFace(TColor Color, TNuvButtonFrameFlags Flags, TNuvButtonState State,
                    TNuvUserButtonStyle Style, const TRect& Rect) {
    TNuvFace face;
    SetStyleDetail(face, State, Flags, Style);
    face.State = ButtonFaceState(State);
    face.Rect = Rect;
    face.Style = Style;
    face.Color = Color;
    if (Has(Flags, bffHot)) face.Flags.Include(ffHot);
    if (Has(Flags, bffFocused)) face.Flags.Include(ffFocused);
    if (Has(Flags, bffDefaultFocused)) face.Flags.Include(ffDefault);
    return face;
}

void DrawClassicButtonFrame(TCanvas& Canvas, bool Hot, TColor Color, TNuvButtonFrameFlags Flags,
                            TNuvButtonState State, TNuvUserButtonStyle Style, TRect& Rect) {
    // Hot is folded into the flags, so the face picks the hot detail and carries ffHot.
    if (Hot) Flags |= ButtonFrameBit(bffHot);
    Rect = PaintClassicButtonFrame(Canvas, ButtonFace(Color, Flags, State, Style, Rect));
}

bool DrawButtonFrame(TCanvas& Canvas, bool Hot, TNuvThemeMode ThemeMode, TColor Color,
                     TNuvButtonFrameFlags Flags, TNuvButtonState State, TNuvUserButtonStyle Style,
                     TRect& Rect) {
    if (Hot) Flags |= ButtonFrameBit(bffHot);
    const TNuvFace face = ButtonFace(Color, Flags, State, Style, Rect);
    const TNuvFacePainted painted = NuvThemeServices().DrawFace(ThemeMode, &Canvas, face);
    // Unthemed, the content area the services report is used, and false tells the caller the frame
    // was drawn classically.
    if (!painted.Themed) {
        Rect = painted.Content;
        return false;
    }
    // Themed, the content is the rectangle shrunk by 3 on each side, and the focus rectangle is
    // drawn there with the brush saved.
    Rect.Inflate(-3, -3);
    if (Has(Flags, bffFocused)) {
        auto keep = Canvas.Save(spBrush);
        Canvas.DrawFocusRect(Rect);
    }
    return true;
}
