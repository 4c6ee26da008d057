#pragma once
// The themed window-control base every windowed control of the pack derives from. It settles,
// once for all of them: the theme mode the control paints in and its reaction to theme changes;
// opacity, the parent's themed background and the copying of a parent's background image; the
// paint order (erase, background, border); hot tracking and focus bookkeeping with the
// after-enter/after-exit notifications; the flat border; run-time moving and sizing; the face
// controller and the image list. TNuvCustomPanel makes the control a container and copies the
// parent's background through the background effect.

#include "controls/base/NuvBackground.h"
#include "controls/base/NuvFaceController.h"
#include "graphics/Nuv3DCaption.h"
#include "graphics/NuvBevel.h"
#include "graphics/NuvBitmapEffectObject.h"
#include "graphics/NuvFillObject.h"
#include "platform/Controls.h"
#include "platform/ImageList.h"
#include "themes/NuvThemesCommonTypes.h"
#include "themes/NuvThemesConst.h"

#include <cstdint>
#include <memory>

class TNuvBaseCustomControl : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit TNuvBaseCustomControl(TComponent* AOwner);
    ~TNuvBaseCustomControl() override;

    // Changes between BeginUpdate and EndUpdate(true) repaint once, when the outermost
    // EndUpdate brings the count back to zero.
    void BeginUpdate();
    virtual void EndUpdate(bool Repaint);
    [[nodiscard]] bool IsUpdating() const { return FUpdateCount != 0; }

    // The change callback of the owned settings objects (nullptr: the control itself changed).
    virtual void ObjectChanged(TNuvObject* Sender);

    // OnMouseEnter is the toolkit's event of the same name.
    TNotifyEvent OnMouseExit;

protected:
    virtual void DoMouseEnter();
    virtual void DoMouseExit();

    bool FNeedInvalidate = true;
    std::uint16_t FUpdateCount = 0;
};

class TNuvCustomControl : public TNuvBaseCustomControl, public INuvBackground {
    NUV_CLASS_INFO(TNuvBaseCustomControl)

public:
    explicit TNuvCustomControl(TComponent* AOwner);
    ~TNuvCustomControl() override;

    // ---- theme -------------------------------------------------------------------------
    [[nodiscard]] TNuvThemeMode ThemeMode() const { return FThemeMode; }
    void SetThemeMode(TNuvThemeMode Value);
    [[nodiscard]] bool ThemeGlobalMode() const { return FThemeGlobalMode; }
    void SetThemeGlobalMode(bool Value);
    [[nodiscard]] bool ParentThemeMode() const { return FParentThemeMode; }
    void SetParentThemeMode(bool Value);
    // The mode every theme-services call of the control passes.
    [[nodiscard]] TNuvThemeMode GetEffectiveThemeMode() const;
    [[nodiscard]] bool IsThemed() const { return GetEffectiveThemeMode() != ttmNone; }
    // Older forms stored whether the control followed the platform's visual styles.
    [[nodiscard]] bool CtlXP() const { return FThemeMode == ttmPlatform; }
    void SetCtlXP(bool Value);

    // ---- background --------------------------------------------------------------------
    [[nodiscard]] bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    [[nodiscard]] bool ParentBackground() const { return (FControlStyle & csParentBackground) != 0; }
    void SetParentBackground(bool Value);
    [[nodiscard]] bool Opaque() const { return (FControlStyle & csOpaque) != 0; }
    [[nodiscard]] TNuvBitmapEffectObject& BackFX() { return *FBackFX; }
    void SetBackFX(const TNuvBitmapEffectObject& Value) { FBackFX->Assign(Value); }

    // ---- border and state --------------------------------------------------------------
    [[nodiscard]] bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    [[nodiscard]] bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    [[nodiscard]] bool MouseAbove() const { return FMouseAbove; }
    [[nodiscard]] bool Entered() const { return FEntered; }

    // ---- image list --------------------------------------------------------------------
    [[nodiscard]] TCustomImageList* ImageList() const { return FChangeLink.Sender(); }
    virtual void SetImageList(TCustomImageList* Value);
    [[nodiscard]] int ImageIndex() const { return FIndex; }
    void SetImageIndex(int Value);
    [[nodiscard]] int ListIndex() const { return FListIndex; }
    void SetListIndex(int Value);
    // True unless the list holds the selected image.
    [[nodiscard]] bool IMLEmpty() const;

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
    TBitmap* BackBitmap() override;
    bool BackBitmapCheck() override;
    bool BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned flags) override;
    bool isTransparentSet() override { return FTransparent; }
    TPoint BackMapPoint(TPoint aValue) override;
    const TNuvPalette* BackBitmapPalette() override;
    void BackUpdate() override;
    TControl* BackControl(int index) override;
    int BackControlCount() override;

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

    virtual void DoThemeChanged();
    virtual void DoMove();
    virtual void GetMoveArea(TRect& Rect);
    virtual void GetGripArea(TRect& Rect);

    // State queries a face controller reads.
    [[nodiscard]] virtual bool IsFocusedState() const { return Focused(); }
    [[nodiscard]] virtual bool IsMouseAboveState() const { return FMouseAbove; }
    [[nodiscard]] virtual bool IsTransparentState() const { return FTransparent; }
    [[nodiscard]] virtual bool IsCtlXPState() const { return FThemeMode == ttmPlatform; }
    [[nodiscard]] virtual bool IsCtl3DState() const { return FCtl3D; }
    [[nodiscard]] virtual bool IsEnabledState() const { return Enabled(); }
    [[nodiscard]] virtual TColor GetColorState() const { return Color(); }

    // The appearance in effect: the face controller's answer when it gives one, else the
    // control's own.
    [[nodiscard]] virtual const TFont& GetEffectiveFont();
    [[nodiscard]] virtual TNuv3DCaption* GetEffectiveFont3D();
    [[nodiscard]] virtual bool GetEffectiveTransparent();
    [[nodiscard]] virtual bool GetEffectiveBorderCtlXP();
    [[nodiscard]] virtual TColor GetEffectiveBackColor();
    [[nodiscard]] virtual TNuvFillObject* GetEffectiveFillObject();
    [[nodiscard]] virtual TNuvBitmapEffectObject& GetEffectiveBackFX();
    [[nodiscard]] virtual bool GetEffectiveBorderCtl3D();
    [[nodiscard]] virtual TNuvBevel* GetEffectiveBevel();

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
    virtual void ImageListChanged(TNuvObject* Sender);
    virtual void DrawThemedBorder(TNuvThemeMode Theme, TCanvas& Canvas, const TRect& Rect);
    virtual void DrawActiveBorder();
    virtual void DrawInactiveBorder();
    // The dashed outline an empty control shows at design time.
    void DrawDesignOutline(TCanvas& Canvas);

    // Marks the control opaque or not from Transparent, ParentBackground and the theme; true
    // when the mark changed.
    bool UpdateOpacity();
    // Sends a message to every child control.
    void NotifyChildren(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    void SetMouseAbove(bool Value) { FMouseAbove = Value; }

    bool FAutoBring = true;
    bool FInternalMouseAbove = false;
    bool FFwdBackFX = false;
    bool FMouseAbove = false;
    bool FEntered = false;
    bool FFlat = false;
    bool FTransparent = false;
    bool FCtl3D = true;
    int FIndex = 0;
    int FListIndex = 0;
    TChangeLink FChangeLink;
    bool FAllowMove = false;
    bool FAllowSize = false;
    bool FShowGrip = false;
    bool FMoving = false;
    bool FWindowed = false;
    bool FLocked = false;
    std::uint8_t FBorderSense = 4;
    TNuvFaceController* FFaceController = nullptr; // not owned; dropped when it goes away
    std::unique_ptr<TNuvBitmapEffectObject> FBackFX;
    bool FThemeGlobalMode = false;
    TNuvThemeMode FThemeMode = ttmPlatform;
    bool FParentThemeMode = true;

private:
    void WMEraseBkgnd(TMessage& m);
    void WMNCHitTest(TMessage& m);
    void WMSize(TMessage& m);
    void WMMove(TMessage& m);
    void WMSetFocus(TMessage& m, bool gained);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void TellFaceController();
    // The border drawing canvases: the window's whole area unthemed, the client area themed.
    template <class F> void WithBorderCanvas(bool themed, F&& draw);
};

// A container: accepts child controls and copies its parent's background for them through its
// background effect.
class TNuvCustomPanel : public TNuvCustomControl {
    NUV_CLASS_INFO(TNuvCustomControl)

public:
    explicit TNuvCustomPanel(TComponent* AOwner);

    TBitmap* BackBitmap() override;
    bool BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned flags) override;
    TPoint BackMapPoint(TPoint aValue) override;

protected:
    void Dispatch(TMessage& Message) override;
    TColor GetEffectiveBackColor() override;
};
