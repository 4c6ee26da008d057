#pragma once
// The themed window-control base every windowed control of the pack derives from. It settles,
// once for all of them: the theme mode the control paints in and its reaction to theme changes;
// opacity, the parent's themed background and the copying of a parent's background image; the
// paint order (erase, background, border); hot tracking and focus bookkeeping with the
// after-enter/after-exit notifications; the flat border; run-time moving and sizing; the face
// controller and the image list. TNuvCustomPanel makes the control a container and copies the
// parent's background through the background effect.

#include "controls/base/NuvBackground.h"
#include "controls/base/NuvControlTheme.h"
#include "controls/base/NuvFaceController.h"
#include "controls/base/NuvThemed.h"
#include "graphics/Nuv3DCaption.h"
#include "graphics/NuvBevel.h"
#include "graphics/NuvBitmapEffectObject.h"
#include "graphics/NuvFillObject.h"
#include "platform/forms/Controls.h"
#include "platform/raster/ImageList.h"
#include "themes/NuvFace.h"
#include "platform/core/UpdateBracket.h"
#include "themes/NuvThemesCommonTypes.h"
#include "themes/NuvThemesConst.h"

#include <cstdint>
#include <memory>
#include <vector>

class TNuvBaseCustomControl : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit TNuvBaseCustomControl(TComponent* AOwner);
    ~TNuvBaseCustomControl() override;

    // Changes between BeginUpdate and EndUpdate(true) repaint once, when the outermost
    // EndUpdate brings the count back to zero; EndUpdate(true) outside any bracket repaints too.
    void BeginUpdate() { FUpdate.Begin(); }
    virtual void EndUpdate(bool Repaint);
    [[nodiscard]] bool IsUpdating() const { return FUpdate.Active(); }

    // The change callback of the owned settings objects (nullptr: the control itself changed).
    virtual void ObjectChanged(TNuvObject* Sender);

    // OnMouseEnter is the toolkit's event of the same name.
    TNotifyEvent OnMouseExit;

protected:
    virtual void DoMouseEnter();
    virtual void DoMouseExit();

    bool FNeedInvalidate = true;

private:
    TUpdateBracket FUpdate{TUpdateBracket::TKind::CountedLenient};
};

class TNuvCustomControl : public TNuvBaseCustomControl, public INuvBackground, public TNuvThemedImages {
    NUV_CLASS_INFO(TNuvBaseCustomControl)

public:
    // The theme settings, the image list (index 0 and up) and the background effect come from
    // TNuvThemedImages.
    explicit TNuvCustomControl(TComponent* AOwner);
    ~TNuvCustomControl() override;

    // ---- background --------------------------------------------------------------------
    [[nodiscard]] bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    [[nodiscard]] bool ParentBackground() const { return (FControlStyle & csParentBackground) != 0; }
    void SetParentBackground(bool Value);
    [[nodiscard]] bool Opaque() const { return (FControlStyle & csOpaque) != 0; }

    // ---- border and state --------------------------------------------------------------
    [[nodiscard]] bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    [[nodiscard]] bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    [[nodiscard]] bool MouseAbove() const { return FHot.Has(hsMouseAbove); }
    [[nodiscard]] bool Entered() const { return FHot.Has(hsEntered); }

    // ---- face controller ---------------------------------------------------------------
    [[nodiscard]] TNuvFaceController* FaceController() const { return FFaceController; }
    void SetFaceController(TNuvFaceController* Value);

    // ---- run-time moving and sizing ----------------------------------------------------
    [[nodiscard]] bool AllowMoving() const { return FAllowMove; }
    void SetAllowMoving(bool Value) { FAllowMove = Value; }
    [[nodiscard]] bool AllowSizing() const { return FAllowSize; }
    void SetAllowSizing(bool Value) { FAllowSize = Value; }
    [[nodiscard]] bool SizeGrip() const { return FShowGrip; }
    void SetSizeGrip(bool Value);
    [[nodiscard]] bool ControlLocked() const { return FLocked; }
    void SetControlLocked(bool Value) { FLocked = Value; }
    [[nodiscard]] bool AutoBring() const { return FAutoBring; }
    void SetAutoBring(bool Value) { FAutoBring = Value; }
    // A move does not start over a child control.
    [[nodiscard]] bool Windowed() const { return FWindowed; }
    void SetWindowed(bool Value) { FWindowed = Value; }
    [[nodiscard]] int BorderSense() const { return FBorderSense; }
    void SetBorderSense(int Value) { FBorderSense = std::uint8_t(Value < 0 ? 0 : Value > 255 ? 255 : Value); }

    // ---- INuvBackground ----------------------------------------------------------------
    TBitmap* BackBitmap() const override;
    bool BackBitmapCheck() const override;
    bool BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned flags) override;
    bool isTransparentSet() const override { return FTransparent; }
    TPoint BackMapPoint(TPoint aValue) const override;
    const TNuvPalette* BackBitmapPalette() const override;
    void BackUpdate() override;
    TControl* BackControl(int index) const override;
    int BackControlCount() const override;

    TNotifyEvent OnAfterEnter;
    TNotifyEvent OnAfterExit;
    TNotifyEvent OnMove;

protected:
    void Dispatch(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;
    void DoEnter() override;
    void DoExit() override;
    void DoMouseEnter() override;
    void DoMouseExit() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    void DoThemeChanged() override;
    virtual void DoMove();
    virtual void GetMoveArea(TRect& Rect);
    virtual void GetGripArea(TRect& Rect);

    // State queries a face controller reads.
    [[nodiscard]] virtual bool IsFocusedState() const { return Focused(); }
    [[nodiscard]] virtual bool IsMouseAboveState() const { return MouseAbove(); }
    [[nodiscard]] virtual bool IsTransparentState() const { return FTransparent; }
    [[nodiscard]] virtual bool IsCtlXPState() const { return CtlXP(); }
    [[nodiscard]] virtual bool IsCtl3DState() const { return FCtl3D; }
    [[nodiscard]] virtual bool IsEnabledState() const { return Enabled(); }
    [[nodiscard]] virtual TColor GetColorState() const { return Color(); }

    // The appearance in effect: the face controller's answer when it gives one, else the
    // control's own.
    [[nodiscard]] virtual const TFont& GetEffectiveFont() const;
    [[nodiscard]] virtual TNuv3DCaption* GetEffectiveFont3D() const;
    [[nodiscard]] virtual bool GetEffectiveTransparent() const;
    [[nodiscard]] virtual bool GetEffectiveBorderCtlXP() const;
    [[nodiscard]] virtual TColor GetEffectiveBackColor() const;
    [[nodiscard]] virtual TNuvFillObject* GetEffectiveFillObject() const;
    [[nodiscard]] virtual TNuvBitmapEffectObject& GetEffectiveBackFX() const;
    [[nodiscard]] virtual bool GetEffectiveBorderCtl3D() const;
    [[nodiscard]] virtual TNuvBevel* GetEffectiveBevel() const;

    virtual void ApplyBackFX() {}
    virtual void FlatChanged() {}
    // The background is copied from the parent's (or the form's) background image.
    [[nodiscard]] virtual bool BackgroundFromParent();
    virtual void FillBackground();
    // Fills a border strip: nothing when themed, else the parent's background or Color.
    void FillBorderStrip(const TRect& Rect);
    // The control paints no content of its own (at design time it then gets an outline).
    [[nodiscard]] virtual bool IsEmpty() { return true; }
    [[nodiscard]] virtual bool IsReadOnlyState() const { return false; }
    void ImageListChanged(TNuvObject* Sender) override;
    // The border framed as an edit, in the detail of the control's state.
    [[nodiscard]] TThemedEdit BorderDetail() const;
    [[nodiscard]] TNuvFace BorderFace(const TRect& Rect, bool Ctl3D, bool Idle) const;
    virtual void DrawThemedBorder(TNuvThemeMode Theme, TCanvas& Canvas, const TRect& Rect);
    // The one-pixel themed border a window keeps outside its client area, painted into its frame.
    void PaintThemedFrame();
    // Only the paint pass calls these (the client's paint, and the frame's where an unthemed
    // border lies in the non-client area); a state change that alters the border asks for a
    // repaint through InvalidateBorder.
    virtual void DrawActiveBorder();
    virtual void DrawInactiveBorder();
    // The border the control's state calls for: active while it holds the focus and is flat or
    // has a face controller, else inactive.
    virtual void PaintBorder();
    // The part of it that lies in the non-client frame, painted with the frame.
    virtual void PaintFrameBorder() { PaintBorder(); }
    // Repaints the control with its frame, where an unthemed border lies.
    void InvalidateBorder();
    // The dashed outline an empty control shows at design time.
    void DrawDesignOutline(TCanvas& Canvas);

    // Marks the control opaque or not from Transparent, ParentBackground and the theme; true
    // when the mark changed.
    bool UpdateOpacity();
    // Behaviour: a themed control whose background is its parent's lets the parent show through
    // instead of filling its client area.
    [[nodiscard]] bool ShowsParentThrough() const { return IsThemed() && ParentBackground(); }
    // Behaviour: a themed control that is not opaque (over its parent's background, or
    // transparent) has the theme's parent background drawn under it instead of its colour.
    [[nodiscard]] bool ThemedSeeThrough() const { return IsThemed() && !Opaque(); }
    // Sends a message to every child control.
    void NotifyChildren(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    void SetMouseAbove(bool Value) { FHot.Set(hsMouseAbove, Value); }

    TNuvHotStates FHot;
    bool FAutoBring = true;
    bool FFwdBackFX = false;
    bool FFlat = false;
    bool FTransparent = false;
    bool FCtl3D = true;
    bool FAllowMove = false;
    bool FAllowSize = false;
    bool FShowGrip = false;
    TUpdateBracket FMoving{TUpdateBracket::TKind::Flag};
    bool FWindowed = false;
    bool FLocked = false;
    std::uint8_t FBorderSense = 4;
    TNuvFaceController* FFaceController = nullptr; // not owned; dropped when it goes away

private:
    void WMEraseBkgnd(TMessage& m);
    void WMNCHitTest(TMessage& m);
    void WMNCLButtonDown(TMessage& m);
    [[nodiscard]] TCustomForm* GripSizedForm();
    [[nodiscard]] bool InGrip(TPoint p);
    void WMSize(TMessage& m);
    void WMMove(TMessage& m);
    void WMSetFocus(TMessage& m, bool gained);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void ThemeMessage(TMessage& m);
    void WMNCPaint(TMessage& m);
    // An unthemed border covers the whole window; with a non-client frame part of it lies there.
    [[nodiscard]] bool BorderInFrame() const;
    // Whether the border in Mode is painted in the client area, so the frame has none to paint.
    [[nodiscard]] bool BorderInClient(TNuvThemeMode Mode) const;
    void TellFaceController();
    // Tells the face controller that the mouse came or went, and redoes what it supplies.
    void ControllerMouseChanged(bool Above);
    // The face controller's answer to Query when there is a controller and it gives one, else
    // Own. Optional answers come back as their value, pointer answers as the pointer.
    template <class TQuery, class TOwn> TOwn FaceOr(TQuery Query, TOwn Own) const;
    // The border drawing canvases: the window's whole area unthemed, the client area themed.
    // An unthemed border over a frame is drawn with the frame, not by the client's paint.
    template <class F> void WithBorderCanvas(TNuvThemeMode Mode, F&& draw);

    TUpdateBracket FPaintingFrame{TUpdateBracket::TKind::Flag};
};

class TNuvBaseGraphicControl;

// A container: accepts child controls and copies its parent's background for them through its
// background effect.
//
// It is also how the keyboard reaches the windowless controls it holds (speed buttons, the
// "members"): with TabStop on, the panel takes the focus and puts a focus mark on one member,
// the one marked last or else the first; the arrow keys move the mark (Left and Up back, Right
// and Down on, round the ends) in the order the members were placed; Space and Enter press the
// marked member as its accelerator would. Disabled and hidden members are passed over. A panel
// whose members are all disabled has nothing to show the focus on and passes it on in the
// direction the user was going. The mouse is left as it is: a click presses a member without
// moving the focus.
class TNuvCustomPanel : public TNuvCustomControl {
    NUV_CLASS_INFO(TNuvCustomControl)

public:
    explicit TNuvCustomPanel(TComponent* AOwner);

    TBitmap* BackBitmap() const override;
    bool BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned flags) override;
    TPoint BackMapPoint(TPoint aValue) const override;

    // The member that carries the mark while the panel has the focus; none when the panel has
    // no member to reach.
    [[nodiscard]] TNuvBaseGraphicControl* KeyItem() const;
    // A member was hidden: a mark on it moves on to the next member the keys reach (in placing
    // order, round the end), or, with none left, the focus leaves the panel. A member that is
    // disabled keeps the mark until the arrows move it; it cannot be pressed meanwhile.
    void KeyMemberLost(TNuvBaseGraphicControl* Item);

protected:
    void Dispatch(TMessage& Message) override;
    void KeyDown(int& Key, TShiftState Shift) override;
    TColor GetEffectiveBackColor() const override;

private:
    [[nodiscard]] std::vector<TNuvBaseGraphicControl*> KeyMembers(bool ReachableOnly) const;
    void EnterKeyMembers();
    void PassFocusOn();
    void MoveKeyMark(int Step);
    void MarkKeyItem(TNuvBaseGraphicControl* Item);

    TComponentRef<TNuvBaseGraphicControl> FKeyItem;
};
