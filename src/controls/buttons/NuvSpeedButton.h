#pragma once
// The windowless push button: a glyph and a caption on a themed or classic face, optionally a
// member of a group of mutually exclusive buttons, optionally repeating its click while held,
// optionally opening a drop-down menu as a whole or through a separate arrow part.
//
// TNuvBaseGraphicButton holds the behaviour (states, mouse, groups, timers, drop-down, glyph and
// caption), TNuvCustomSpeedButton the button style and the painting, TNuvSpeedButton publishes.

#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvPressState.h"
#include "controls/buttons/NuvButtonFrame.h"
#include "controls/buttons/NuvGlyph.h"
#include "controls/buttons/NuvGlyphTextLayout.h"
#include "graphics/NuvFXCaption.h"
#include "platform/forms/Menus.h"

#include <cstdint>
#include <functional>
#include <memory>

// The press, hover and repeat come from the shared press state machine (TNuvPressState): it
// follows the pointer, holds the press while the mouse is captured and repeats a held button
// with RepeatedClick. The button adds its group and its menu. Its state is one value
// (TNuvButtonState), the machine's state shown through Pressed (= Down), the group membership,
// which decides every press and release:
//
//   event                    not Pressed                          Pressed (a group member)
//   left press inside        bsDown (with RepeatedClick: click,   stays bsOptionSet
//                            repeat after RepeatingDelay)
//   move while held          inside bsDown, outside bsUp          (unchanged)
//   release inside, group    Pressed := True, siblings released,  with AllowAllUp Pressed := False
//                            OnClick                              and OnClick; else nothing
//   release inside, no group bsMouseOver (AllowMouseOver) or bsUp, OnClick unless RepeatedClick
//   release outside          bsUp, no click                       bsOptionSet, no click
//   mouse enter / leave      bsUp <-> bsMouseOver                 bsOptionSet, hot look redrawn
//   CM_BUTTONPRESSED         -                                    released: bsMouseOver or bsUp
//   menu open                bsDropDownOpen, whatever the pointer does, until it closes
//
// "Hot" is bsMouseOver, or bsOptionSet while the mouse is over a button whose checked face has a
// hot look (the office styles, the flat styles' plain checked fill, and themed faces). A state
// change only invalidates the button: the paint pass draws it.
class TNuvBaseGraphicButton : public TNuvBaseGraphicControl {
    NUV_CLASS_INFO(TNuvBaseGraphicControl)

public:
    explicit TNuvBaseGraphicButton(TComponent* AOwner);
    ~TNuvBaseGraphicButton() override;

    // Raises OnClick.
    void Click() override;
    // Opens the drop-down menu below the button (or at its right with DropDownRight) and returns
    // when it closes; nothing without a menu or while it is open.
    void DropDown();
    // Stops the repetition of a held button.
    void EndRepeatedClick();
    // The room glyph and caption need in the current state.
    [[nodiscard]] virtual TRect GetNeededSizeRect();
    // What the accelerator does: opens the drop-down menu, or presses (or, with AllowAllUp,
    // releases) a group member and clicks, or clicks. A pressed member of a group that may not be
    // all up stays as it is, as under the mouse.
    void PressByKey() override;
    // Every state change passes here; ForceUpdate redraws even when the state stays.
    void DoStateChange(TNuvButtonState NewState, bool ForceUpdate = false);

    [[nodiscard]] TNuvButtonState State() const { return FState; }
    [[nodiscard]] bool Dropped() const { return FState == bsDropDownOpen; }
    [[nodiscard]] bool MouseOver() const { return FState == bsMouseOver; }
    // Whether the face is drawn hot now (see the table above).
    [[nodiscard]] bool IsHot() const;

    // ---- behaviour ---------------------------------------------------------------------
    [[nodiscard]] bool RepeatedClick() const { return FRepeatedClick; }
    void SetRepeatedClick(bool Value);
    [[nodiscard]] std::uint16_t RepeatingDelay() const { return FRepeatingDelay; }
    void SetRepeatingDelay(std::uint16_t Value) {
        FRepeatingDelay = Value;
        FPress.Repeat().Delay = Value;
    }
    [[nodiscard]] std::uint16_t RepeatingInterval() const { return FRepeatingInterval; }
    void SetRepeatingInterval(std::uint16_t Value) {
        FRepeatingInterval = Value;
        FPress.Repeat().Interval = Value;
    }
    [[nodiscard]] bool AllowMouseOver() const { return FAllowMouseOver; }
    void SetAllowMouseOver(bool Value);
    [[nodiscard]] bool AllowShadow() const { return FAllowShadow; }
    void SetAllowShadow(bool Value) { FAllowShadow = Value; }
    [[nodiscard]] std::uint8_t ShadowDepth() const { return FShadowDepth; }
    void SetShadowDepth(std::uint8_t Value) { FShadowDepth = Value; }
    [[nodiscard]] bool AllowTransparency() const { return FAllowTransparency; }
    void SetAllowTransparency(bool Value) { FAllowTransparency = Value; }
    [[nodiscard]] bool HideHint() const { return FHideHint; }
    void SetHideHint(bool Value) { FHideHint = Value; }
    [[nodiscard]] bool UseGlobalTimer() const { return FUseGlobalTimer; }
    void SetUseGlobalTimer(bool Value) {
        FUseGlobalTimer = Value;
        FPress.Repeat().Global = Value;
    }

    // ---- groups ------------------------------------------------------------------------
    [[nodiscard]] int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    [[nodiscard]] bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    // Only a group member can be pressed; releasing needs AllowAllUp.
    [[nodiscard]] bool Pressed() const { return FPressed; }
    void SetPressed(bool Value);
    [[nodiscard]] bool Down() const { return FPressed; }
    void SetDown(bool Value) { SetPressed(Value); }

    // ---- drop-down ---------------------------------------------------------------------
    [[nodiscard]] TPopupMenu* DropDownMenu() const { return FDropDown; }
    void SetDropDownMenu(TPopupMenu* Value);
    [[nodiscard]] bool DropDownCombo() const { return FDropDownCombo; }
    void SetDropDownCombo(bool Value);
    [[nodiscard]] int DropDownComboWidth() const { return FDropdownComboWidth; }
    void SetDropDownComboWidth(int Value);
    [[nodiscard]] int DropDownIndent() const { return FDropDownIndent; }
    void SetDropDownIndent(int Value) { FDropDownIndent = Value; }
    [[nodiscard]] bool DropDownRight() const { return FDropDownRight; }
    void SetDropDownRight(bool Value) { FDropDownRight = Value; }
    // The arrow part is active: a menu and DropDownCombo.
    [[nodiscard]] bool HasDropDownPart() const { return FUsed; }
    TNotifyEvent OnDropDown;

    // ---- look --------------------------------------------------------------------------
    [[nodiscard]] TNuvButtonLayout& ButtonLayout() { return *FButtonLayout; }
    void SetButtonLayout(const TNuvButtonLayout& Value) { FButtonLayout->Assign(Value); }
    [[nodiscard]] TNuvFxCaption& FontFX() { return *FFontFx; }
    void SetFontFX(const TNuvFxCaption& Value) { FFontFx->Assign(Value); }
    [[nodiscard]] bool UseCaption() const { return FUseCaption; }
    void SetUseCaption(bool Value);
    [[nodiscard]] bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    [[nodiscard]] TColor EnterColor() const { return FEnterColor; }
    void SetEnterColor(TColor Value);
    [[nodiscard]] bool EnterColorChange() const { return FEnterColorChange; }
    void SetEnterColorChange(bool Value);
    [[nodiscard]] bool DisabledGrayed() const { return FDisabledGrayed; }
    void SetDisabledGrayed(bool Value);
    // The width follows glyph and caption.
    void SetAutoSize(bool Value) override;

    // ---- glyph -------------------------------------------------------------------------
    [[nodiscard]] TNuvGlyph& GlyphObject() { return *FGlyph; }
    [[nodiscard]] const TBitmap& Glyph() const { return FGlyph->Glyph(); }
    // A non-empty glyph clears ImageList and GlyphKind.
    void SetGlyph(const TBitmap& Value);
    [[nodiscard]] int NumGlyphs() const { return FGlyph->NumGlyphs(); }
    void SetNumGlyphs(int Value);
    [[nodiscard]] TNuvGlyphKind GlyphKind() const { return FGlyphKind; }
    // A kind other than gkCustom clears Glyph and ImageList.
    void SetGlyphKind(TNuvGlyphKind Value);
    // Assigning a list clears Glyph and GlyphKind.
    void SetImageList(TCustomImageList* Value) override;
    // A picture with its own alpha (a 32-bit bitmap, as PNG files load) shown instead of Glyph.
    [[nodiscard]] const TBitmap& PngGlyph() const { return FPngGlyph; }
    void SetPngGlyph(const TBitmap& Value);
    [[nodiscard]] bool UsePngGlyph() const { return FUsePngGlyph; }
    void SetUsePngGlyph(bool Value);
    [[nodiscard]] bool UnColorMain() const { return FGlyph->Style() == gsExplorer; }
    [[nodiscard]] const TRect& GlyphRect() const { return FGlyphRect; }
    [[nodiscard]] const TRect& TextRect() const { return FTextRect; }

protected:
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void DoMouseEnter() override;
    void DoMouseExit() override;
    void DoThemeChanged() override;
    void ImageListChanged(TNuvObject* Sender) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

    // Whether hot and up show different faces without a hot glyph (the flat styles, themed).
    [[nodiscard]] virtual bool LooksFlat() const = 0;
    // Whether a checked face looks different while the mouse is over it.
    [[nodiscard]] virtual bool CheckedHasHotLook() const = 0;
    // The themed detail of the face in the present state (a push button here).
    [[nodiscard]] virtual TThemedElementDetails FaceDetail() const;
    [[nodiscard]] bool HitTest(int X, int Y) const;
    // Draws glyph and caption into the content rectangle.
    void DrawContent(TCanvas& Canvas, const TRect& Rect);

    TNuvButtonState FState = bsUp;
    TNuvButtonState FOldState = bsUp;

private:
    // The machine's state as the face shows it: a member that stays down shows that instead.
    [[nodiscard]] TNuvButtonState FaceState(TNuvButtonState PressState) const;
    void PressChanged(TNuvButtonState Old, TNuvButtonState New);
    void HoverTick();
    void BroadcastPressed();
    void ReleaseByGroup(TMessage& Message);
    void DialogChar(TMessage& Message);
    void EnabledChanged();
    void FontChanged();
    void SupplyGlyph(TBitmap& Bitmap, bool& Handled);
    void UpdateDropDownPart() { FUsed = FDropDown != nullptr && FDropDownCombo; }
    [[nodiscard]] TNuvButtonState GlyphState() const;

    bool FRepeatedClick = false;
    bool FAllowMouseOver = false;
    bool FAllowShadow = false;
    std::unique_ptr<TNuvButtonLayout> FButtonLayout;
    std::unique_ptr<TNuvFxCaption> FFontFx;
    std::uint16_t FRepeatingDelay = 500;
    std::uint16_t FRepeatingInterval = 100;
    bool FDropDownCombo = false;
    int FDropdownComboWidth = 12;
    bool FHideHint = true;
    bool FUseCaption = true;
    TPopupMenu* FDropDown = nullptr;
    TColor FEnterColor = clCaptionText;
    int FDropDownIndent = 0;
    int FGroupIndex = 0;
    bool FDisabledGrayed = true;
    bool FDropDownRight = false;
    bool FEnterColorChange = false;
    bool FMultiLine = false;
    bool FPressed = false;
    TNuvPressState FPress;
    TNuvButtonTimer FHoverTimer;
    bool FUseGlobalTimer = false;
    TNuvGlyphKind FGlyphKind = gkCustom;
    int FLoadingNumGlyphs = 0;
    std::uint8_t FShadowDepth = 0;
    bool FAllowAllUp = false;
    bool FAllowTransparency = true;
    bool FUsed = false;
    std::unique_ptr<TNuvGlyph> FGlyph;
    TBitmap FPngGlyph;
    bool FUsePngGlyph = false;
    TRect FGlyphRect;
    TRect FTextRect;
    // The mouse is inside, as enter and leave (and moves) tell.
    bool FMouseInside = false;
    // The font being applied is the parent's, not one the button was given.
    bool FFollowingParentFont = false;
};

class TNuvCustomSpeedButton : public TNuvBaseGraphicButton {
    NUV_CLASS_INFO(TNuvBaseGraphicButton)

public:
    explicit TNuvCustomSpeedButton(TComponent* AOwner);
    ~TNuvCustomSpeedButton() override;

    [[nodiscard]] TNuvUserButtonStyle ButtonStyle() const { return FStyle; }
    void SetButtonStyle(TNuvUserButtonStyle Value);
    // ubsWin40Ext while the effective theme mode is ttmNative, else ButtonStyle; writes ButtonStyle.
    [[nodiscard]] TNuvUserButtonStyle Style() const;
    void SetStyle(TNuvUserButtonStyle Value) { SetButtonStyle(Value); }

    // The panel holding the button reaches it with the keyboard (TNuvCustomPanel); the marked
    // button shows a dotted focus frame inside its face.
    [[nodiscard]] bool KeyMember() const override { return true; }

protected:
    void Paint() override;
    [[nodiscard]] bool LooksFlat() const override;
    [[nodiscard]] bool CheckedHasHotLook() const override;
    // The face of the frame in Style at rest, or checked, as the look is asked about it.
    [[nodiscard]] TNuvFace StyleFace(TNuvUserButtonStyle Style, TNuvFaceState State) const;
    [[nodiscard]] TThemedElementDetails FaceDetail() const override;

private:
    TNuvUserButtonStyle FStyle = ubsWin40;
};

class TNuvSpeedButton : public TNuvCustomSpeedButton {
    NUV_CLASS_INFO(TNuvCustomSpeedButton)

public:
    explicit TNuvSpeedButton(TComponent* AOwner) : TNuvCustomSpeedButton(AOwner) {}
};

// The value names of the button enumerations for published properties.
[[nodiscard]] const TEnumInfo& NuvUserButtonStyleInfo();
[[nodiscard]] const TEnumInfo& NuvGlyphKindInfo();
[[nodiscard]] const TEnumInfo& NuvTextArrangeInfo();
[[nodiscard]] const TEnumInfo& NuvArrowPositionInfo();
