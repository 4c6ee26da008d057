#pragma once
// The arrow button: a windowless control with one or two arrow parts that click once on a press
// and then repeat while the left button is held. The scroll bar uses it in its scroll-bar style
// (one arrow filling the button), the spin edit in its spin-edit style (an up and a down half).
//
// Each arrow part is a press state machine of its own (TNuvPressState), told the pointer only
// while no press holds another part. Part states, for each arrow shown:
//
//   condition (first that holds wins)                    state
//   control or arrow disabled                            bsDisabledUp
//   a press began on this part, pointer over it          bsDown
//   a press began on this part, pointer elsewhere        bsUp
//   a press began on another part                        bsUp
//   no press, pointer over this part                     bsMouseOver
//   otherwise                                            bsUp
//
// A left press over a part that becomes pressed clicks it at once and starts the repeat timer:
// the first repeat comes Interval + 200 ms later, then one every Interval; each repeat clicks the
// parts that are pressed at that moment (none while the pointer is off the pressed part), as long
// as the button holds the mouse capture. A state change invalidates the button.

#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvPressState.h"

#include <array>

#define NUV_SINGLE_SPIN_BUTTON_VALUES(V) V(sbUp) V(sbDown) V(sbLeft) V(sbRight)
#define NUV_EXT_SPIN_BTN_STYLE_VALUES(V) V(seSpinEdit) V(seSpinScrollBar)
#define NUV_SPIN_BUTTON_STATE_VALUES(V)                                                                      \
    V(sbUpper) V(sbUpDown) V(sbDownDown) V(sbLeftDown) V(sbRightDown) V(sbDisabled)
NUV_ENUMERATION(TNuvSingleSpinButton, NUV_SINGLE_SPIN_BUTTON_VALUES)
NUV_ENUMERATION(TNuvExtSpinBtnStyle, NUV_EXT_SPIN_BTN_STYLE_VALUES)
// Which part is held down (sbUpper: none).
NUV_ENUMERATION(TNuvSpinButtonState, NUV_SPIN_BUTTON_STATE_VALUES)
// The arrow parts' older names of their states, for code written against them.
using TNuvButtonPartState = TNuvButtonState;
inline constexpr TNuvButtonPartState bpsNormal = bsUp;
inline constexpr TNuvButtonPartState bpsHot = bsMouseOver;
inline constexpr TNuvButtonPartState bpsPressed = bsDown;
inline constexpr TNuvButtonPartState bpsDisabled = bsDisabledUp;

// A set of arrows: bit n for TNuvSingleSpinButton n.
using TNuvSpinButtons = unsigned;
inline constexpr TNuvSpinButtons SpinButtonBit(TNuvSingleSpinButton b) {
    return 1u << b;
}
inline constexpr TNuvSpinButtons AllSpinButtons =
    SpinButtonBit(sbUp) | SpinButtonBit(sbDown) | SpinButtonBit(sbLeft) | SpinButtonBit(sbRight);

class TNuvSpinButton : public TNuvBaseGraphicControl {
    NUV_CLASS_INFO(TNuvBaseGraphicControl)

public:
    explicit TNuvSpinButton(TComponent* AOwner);
    ~TNuvSpinButton() override;

    // The arrows shown. One arrow fills the button; an up and a down arrow (or a left and a
    // right one) share it, the up (left) arrow taking the upper (left) half. An empty set shows
    // nothing.
    [[nodiscard]] TNuvSpinButtons SpinButtons() const { return FSpinButtons; }
    void SetSpinButtons(TNuvSpinButtons Value);
    [[nodiscard]] TNuvExtSpinBtnStyle ExtStyle() const { return FExtStyle; }
    void SetExtStyle(TNuvExtSpinBtnStyle Value);
    // The repeat interval in milliseconds (at least 1).
    [[nodiscard]] int Interval() const { return FInterval; }
    void SetInterval(int Value);
    // The arrow's colour while the pointer is over its part (unthemed).
    [[nodiscard]] TColor HotColor() const { return FHotColor; }
    void SetHotColor(TColor Value);
    // An unthemed up-and-down pair in the spin-edit style splits along the diagonal from the
    // bottom-left to the top-right corner: the up part is the triangle above it.
    [[nodiscard]] bool OldStyle() const { return FOldStyle; }
    void SetOldStyle(bool Value);

    [[nodiscard]] TNuvSpinButtonState Down() const;
    [[nodiscard]] TNuvButtonState PartState(TNuvSingleSpinButton Arrow) const {
        return Shown(Arrow) ? FParts[Arrow].State() : bsUp;
    }
    // Where the arrow's part lies (client coordinates); empty when the arrow is not shown.
    [[nodiscard]] TRect PartRect(TNuvSingleSpinButton Arrow) const;
    // One arrow can be disabled while the other stays usable (a spin edit at its bound).
    [[nodiscard]] bool ArrowEnabled(TNuvSingleSpinButton Arrow) const { return !FArrowDisabled[Arrow]; }
    void SetArrowEnabled(TNuvSingleSpinButton Arrow, bool Value);
    // The pointer has left the button, or the control that hosts it: parts return to normal.
    void MouseLeave();

    TNotifyEvent OnTopClick;
    TNotifyEvent OnBottomClick;
    TNotifyEvent OnLeftClick;
    TNotifyEvent OnRightClick;

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoThemeChanged() override;
    [[nodiscard]] bool IsEmpty() override { return false; }

    virtual void PaintPart(TCanvas& Canvas, TNuvSingleSpinButton Arrow, const TRect& Rect,
                           TNuvButtonState State);

private:
    [[nodiscard]] bool Shown(TNuvSingleSpinButton Arrow) const {
        return (FSpinButtons & SpinButtonBit(Arrow)) != 0;
    }
    // The diagonal split is in effect.
    [[nodiscard]] bool Diagonal() const;
    // The number of pixels of row Y, from the left, that belong to the up part of the diagonal
    // split: those whose centres lie above the diagonal.
    [[nodiscard]] int DiagonalSplit(int Y) const;
    void PaintFace(TCanvas& Canvas, TNuvSingleSpinButton Arrow, const TRect& Frame, const TRect& GlyphArea,
                   TNuvButtonState State);
    [[nodiscard]] TNuvButtonState ShownState(TNuvSingleSpinButton Arrow) const;
    // The shown arrow whose part holds the point, if any.
    [[nodiscard]] int PartAt(TPoint P) const;
    // Tells every part where the pointer is (Inside: over the button at all).
    void UpdateStates(TPoint P, bool Inside);
    // The arrow a held press began on, or -1.
    [[nodiscard]] int Pressed() const;
    void PartChanged(const TNuvPressState::TChange& Change);
    // The part's machine takes the control's and the arrow's enabled state.
    void UpdateEnabled(TNuvSingleSpinButton Arrow);
    // A press of the part ends without a click, and it is no longer under the pointer.
    void DropPart(TNuvSingleSpinButton Arrow);
    void ClickPart(TNuvSingleSpinButton Arrow);

    TNuvSpinButtons FSpinButtons = SpinButtonBit(sbUp) | SpinButtonBit(sbDown);
    TNuvExtSpinBtnStyle FExtStyle = seSpinEdit;
    int FInterval = 100;
    TColor FHotColor = clTeal;
    bool FOldStyle = false;
    std::array<TNuvPressState, 4> FParts;
    std::array<bool, 4> FArrowDisabled{};
    TPoint FLastPoint{-1, -1};
    bool FInside = false;
};

// The value names for published properties.
[[nodiscard]] const TEnumInfo& NuvSingleSpinButtonInfo();
[[nodiscard]] const TEnumInfo& NuvExtSpinBtnStyleInfo();
