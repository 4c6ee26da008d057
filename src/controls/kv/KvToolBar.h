#pragma once
// The tool bar of the Kv family: a windowed bar that lines up its tool buttons left to right and
// sizes them from their contents (image from the bar's image list, caption when the bar shows
// captions). Buttons track the mouse, press and click, stay down as check buttons, show a
// separate drop-down part, or stand as dividers between groups. Every part, the bar's
// background, each button face in its state, the drop-down part, the divider and the caption, is
// described as a face and goes through the theme services in the mode the bar or the button asks
// for; where no theme applies they paint the classic flat tool bar.
//
// The button's look follows the shared press state machine (TNuvPressState) and the flags the
// bar reads around it. State() reports it as the bar's buttons always have, bsDown for the whole
// press:
//
//   event                      | State() before      | State() after
//   ---------------------------+---------------------+-----------------------------------------
//   mouse enters (enabled)     | bsUp                | bsMouseOver
//   mouse leaves               | bsMouseOver         | bsUp
//   left press (enabled)       | bsUp/bsMouseOver    | bsDown (the mouse is captured)
//   mouse leaves while pressed | bsDown              | bsDown, drawn up until it comes back
//   release over the button    | bsDown              | bsMouseOver; a check button toggles Down;
//                              |                     | Click
//   release elsewhere          | bsDown              | bsUp, no click
//   hidden                     | any                 | bsUp; a press ends without a click
//   disabled                   | any                 | bsUp (drawn disabled)
//
// Dividers take no part: they never become hot, pressed or clicked. A state change invalidates
// the button.

#include "controls/base/NuvBase.h"
#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvPressState.h"
#include "platform/raster/ImageList.h"

#include <cstdint>
#include <functional>
#include <vector>

#define KV_TOOL_BUTTON_STYLE_VALUES(V) V(tbsButton) V(tbsCheck) V(tbsDropDown) V(tbsDivider)
// tbsButton: a push button; tbsCheck: stays down after a click until clicked again; tbsDropDown:
// a button with a separate drop-down part on its right; tbsDivider: a line between groups.
NUV_ENUMERATION(TKvToolButtonStyle, KV_TOOL_BUTTON_STYLE_VALUES)
[[nodiscard]] const TEnumInfo& KvToolButtonStyleInfo();

class TKvToolBar;

class TKvToolButton : public TNuvBaseGraphicControl {
    NUV_CLASS_INFO(TNuvBaseGraphicControl)

public:
    explicit TKvToolButton(TComponent* AOwner);
    ~TKvToolButton() override;

    // Joining or leaving a bar lays that bar's buttons out again.
    void SetParent(TWinControl* AParent) override;

    // The bar it stands on (its parent), or none.
    [[nodiscard]] TKvToolBar* ToolBar() const;

    // On (the default) the button paints in its bar's mode; off, in its own ThemeMode.
    void SetParentThemeMode(bool Value) {
        if (FTheme.SetParentThemeMode(Value)) DoThemeChanged();
    }

    [[nodiscard]] TKvToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TKvToolButtonStyle Value);
    // Only a check button stays down; setting Down on another style is ignored.
    [[nodiscard]] bool Down() const { return FDown; }
    void SetDown(bool Value);
    // The picture of the bar's image list; -1 for none.
    [[nodiscard]] int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    // The drop-down part's width in a tbsDropDown button.
    static constexpr int DropDownWidth = 14;

    // bsDown while a press is held, wherever the pointer is; bsMouseOver while hot; else bsUp.
    [[nodiscard]] TNuvButtonState State() const;
    [[nodiscard]] bool Hot() const { return FPress.State() == bsMouseOver; }
    // The press shows: pressed, and the mouse is over the button.
    [[nodiscard]] bool ShowsPressed() const { return FPress.State() == bsDown; }
    // The last press went to the drop-down part.
    [[nodiscard]] bool DropDownPressed() const { return FPressOnArrow; }

    // The size the bar gives this button for its contents.
    [[nodiscard]] TSize ContentSize() const;

    // A check button turns Down over, a press of the drop-down part raises OnDropDown first;
    // dividers and disabled buttons are not clicked.
    void Click() override;

    // Raised on a click of the drop-down part (a click anywhere raises OnClick too).
    TNotifyEvent OnDropDown;

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoMouseEnter() override;
    void DoMouseExit() override;

private:
    // A press in progress ends without a click, and the button is no longer hot.
    void DropPress();
    // Asks the bar to lay its buttons out again when this one's contents change.
    void ContentsChanged();
    [[nodiscard]] bool OnArrow(int X) const { return FStyle == tbsDropDown && X >= Width() - DropDownWidth; }

    TKvToolButtonStyle FStyle = tbsButton;
    TNuvPressState FPress;
    bool FDown = false;
    bool FPressOnArrow = false;
    int FImageIndex = -1;
};

class TKvToolBar : public TNuvCustomControl {
    NUV_CLASS_INFO(TNuvCustomControl)

public:
    explicit TKvToolBar(TComponent* AOwner);
    ~TKvToolBar() override;

    // A new parent may change the mode the bar follows, and with it whether it is see-through.
    void SetParent(TWinControl* AParent) override;

    // ---- contents ----------------------------------------------------------------------
    [[nodiscard]] TCustomImageList* Images() const { return FImageLink.Sender(); }
    void SetImages(TCustomImageList* Value);
    [[nodiscard]] bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Value);
    // The buttons in their order on the bar.
    [[nodiscard]] int ButtonCount() const;
    [[nodiscard]] TKvToolButton* Buttons(int Index) const;

    // ---- look --------------------------------------------------------------------------
    // Over the platform theme the bar normally leaves its background to its parent's themed
    // background; off, it paints the tool-bar background itself there too.
    [[nodiscard]] bool PlatformTransparent() const { return FPlatformTransparent; }
    void SetPlatformTransparent(bool Value);

    // ---- layout ------------------------------------------------------------------------
    // Buttons are at least this size; the bar's own height follows the tallest button.
    static constexpr int MinButtonWidth = 23;
    static constexpr int MinButtonHeight = 22;
    static constexpr int DividerWidth = 8;
    static constexpr int Margin = 2;
    // The height every button gets: the tallest content of a visible button, at least
    // MinButtonHeight.
    [[nodiscard]] int ButtonHeight() const;
    // Places the buttons one after another and sizes the bar to them (nothing while updating).
    void ArrangeButtons();

    // How the caption sits in a button: below the image.
    static constexpr int CaptionGap = 1;

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    void DoThemeChanged() override;
    void Loaded() override;

private:
    // Over the platform theme with PlatformTransparent the bar is see-through: its erase paints
    // the parent's themed background and Paint adds nothing beneath the buttons.
    [[nodiscard]] bool ShowsParentTheme() const;
    [[nodiscard]] std::vector<TKvToolButton*> ButtonList() const;
    void UpdateParentBackground();

    TChangeLink FImageLink;
    bool FShowCaptions = false;
    bool FPlatformTransparent = true;
    TUpdateBracket FArranging{TUpdateBracket::TKind::Flag};
};
