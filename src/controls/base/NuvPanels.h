#pragma once
// The panel layers between the window-control base and the containers of the pack:
//  - TNuvCustomBevelPanel: an owned bevel framing the client area (or the platform's window
//    border in the bevel's bmWindows mode), the flat border, the size grip, and a theme change
//    re-creating the window (its border styles depend on the theme);
//  - TNuvSimplePanel: the published plain panel, with a one-pixel themed border in bmWindows;
//  - TNuvCustomParentPanel: a panel with a background picture of its own for its transparent
//    children, from an image of its image list or its parent's background through the effect;
//  - TNuvCustomPanelFill: a parent panel whose background comes from a fill object and which
//    draws a caption with a 3-D, rotatable caption object.
// TNuvParentPanel and TNuvPanelFill publish the last two.

#include "controls/base/NuvBase.h"
#include "graphics/NuvFXCaption.h"
#include "graphics/NuvFillObject.h"

#include <memory>

// The platform's scroll-bar arrow size, which the size grip takes.
inline constexpr int NuvScrollArrowWidth = 16;
inline constexpr int NuvScrollArrowHeight = 16;

class TNuvCustomBevelPanel : public TNuvCustomPanel {
    NUV_CLASS_INFO(TNuvCustomPanel)

public:
    // A descendant that wants a bevel of its own class (other defaults) passes it here.
    explicit TNuvCustomBevelPanel(TComponent* AOwner, std::unique_ptr<TNuvBevel> ABevel = nullptr);
    ~TNuvCustomBevelPanel() override;

    [[nodiscard]] TNuvBevel& Bevel() { return *FBevel; }
    [[nodiscard]] const TNuvBevel& Bevel() const { return *FBevel; }
    void SetBevel(const TNuvBevel& Value) { FBevel->Assign(Value); }
    // A bevel change never re-creates the window.
    [[nodiscard]] bool NoHandleUpdate() const { return FNoHandleUpdate; }
    void SetNoHandleUpdate(bool Value) { FNoHandleUpdate = Value; }
    // The client rectangle inside the bevel.
    virtual void GetInnerRect(TRect& Rect);

    void ObjectChanged(TNuvObject* Sender) override;

protected:
    void Dispatch(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void AdjustClientRect(TRect& Rect) override;
    void Paint() override;
    void DoMouseEnter() override;
    void DoThemeChanged() override;
    void GetGripArea(TRect& Rect) override;
    TNuvBevel* GetEffectiveBevel() const override;
    bool IsEmpty() override;
    void DrawActiveBorder() override;
    void DrawInactiveBorder() override;
    void PaintBorder() override;
    void PaintFrameBorder() override;
    [[nodiscard]] bool ShowsBevel() const;

    // Whether a Ctl3D change has to re-create the window.
    [[nodiscard]] virtual bool Ctl3DNeedsRecreate();
    // A window made now would differ from the one there is (its styles or its frame).
    [[nodiscard]] virtual bool WindowStylesChanged();
    [[nodiscard]] bool WindowsMode() const { return FBevel->Mode() == bmWindows; }
    // Behaviour: in the windows bevel mode an unthemed panel's window has a border of its own;
    // under a theme the panel draws it.
    [[nodiscard]] bool OwnWindowBorder() const { return WindowsMode() && !IsThemed(); }
    // Where the window has no border of its own, a themed panel may keep a one-pixel frame
    // outside its client area for the themed edit border. A descendant that does passes its
    // frame's measuring (after the inherited handling) and its resizing here.
    [[nodiscard]] bool ThemedFrame() const { return WindowsMode() && !OwnWindowBorder(); }
    void MeasureThemedFrame(TMessage& NCCalcSize);
    void RedrawThemedFrame();
    void PaintSizeGrip();
    void PaintShownBevel();

    std::unique_ptr<TNuvBevel> FBevel;
    bool FNoHandleUpdate = false;
    // Whether the window's frame was last measured with the themed one-pixel frame.
    bool FFrameThemed = false;
};

class TNuvSimplePanel : public TNuvCustomBevelPanel {
    NUV_CLASS_INFO(TNuvCustomBevelPanel)

public:
    explicit TNuvSimplePanel(TComponent* AOwner);

protected:
    void Dispatch(TMessage& Message) override;
    void AdjustClientRect(TRect& Rect) override;
    bool Ctl3DNeedsRecreate() override;
    bool WindowStylesChanged() override;
};

class TNuvCustomParentPanel : public TNuvCustomBevelPanel {
    NUV_CLASS_INFO(TNuvCustomBevelPanel)

public:
    explicit TNuvCustomParentPanel(TComponent* AOwner, std::unique_ptr<TNuvBevel> ABevel = nullptr);
    ~TNuvCustomParentPanel() override;

    // Skip palette selection when copying the background (there are no palettes here).
    [[nodiscard]] bool QuickDraw() const { return FQuickDraw; }
    void SetQuickDraw(bool Value) { FQuickDraw = Value; }
    // A transparent panel takes its background from its grandparent, a parent panel, through a
    // parent that keeps none (see Grandparent).
    [[nodiscard]] bool FDSupport() const { return FFDSupport; }
    void SetFDSupport(bool Value) { FFDSupport = Value; }
    [[nodiscard]] bool Empty() { return IsEmpty(); }
    // The panel's own background picture, or none.
    [[nodiscard]] const TBitmap* Back() const { return FBack.get(); }
    // The background effect is applied once here and forwarded to the children.
    [[nodiscard]] bool ForwardBackFX() const { return FFwdBackFX; }
    void SetForwardBackFX(bool Value);

    void ObjectChanged(TNuvObject* Sender) override;

    TBitmap* BackBitmap() const override;
    bool BackBitmapCheck() const override;
    bool BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned flags) override;
    TPoint BackMapPoint(TPoint aValue) const override;
    void BackUpdate() override;

protected:
    void Dispatch(TMessage& Message) override;
    void CreateWnd() override;
    void Loaded() override;
    void Paint() override;
    bool IsEmpty() override;
    bool BackgroundFromParent() override;
    void FillBackground() override;
    void ApplyBackFX() override;
    void ImageListChanged(TNuvObject* Sender) override;

    virtual void UpdateBackground(bool Force);
    // FBack still covers the client area (so an unforced update can keep it).
    [[nodiscard]] bool BackCoversClient() const;
    // FBack becomes the parent's background under the client area, through the effect.
    void CopyParentBackground();
    // Tells the children that take their background from this panel that it changed.
    void ChildrenBackUpdate();
    // With FDSupport and Transparent on: the parent panel two levels up whose background this
    // panel shows through its own parent; none otherwise.
    [[nodiscard]] TNuvCustomParentPanel* Grandparent() const;

    bool FQuickDraw = false;
    bool FFDSupport = false;
    std::unique_ptr<TBitmap> FBack;
};

class TNuvCustomPanelFill : public TNuvCustomParentPanel {
    NUV_CLASS_INFO(TNuvCustomParentPanel)

public:
    explicit TNuvCustomPanelFill(TComponent* AOwner, std::unique_ptr<TNuvBevel> ABevel = nullptr);
    ~TNuvCustomPanelFill() override;

    [[nodiscard]] TNuvFillObject& FillObject() { return *FFillObject; }
    void SetFillObject(const TNuvFillObject& Value) { FFillObject->Assign(Value); }
    [[nodiscard]] TNuvFxCaption& FontFx() { return *FFontFx; }
    [[nodiscard]] const TNuvFxCaption& FontFx() const { return *FFontFx; }
    [[nodiscard]] TNuvAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TNuvAlignment Value);
    // The bevel's border strips are left unfilled.
    [[nodiscard]] bool TransparentBorder() const { return FTransparentBorder; }
    void SetTransparentBorder(bool Value);

    void ObjectChanged(TNuvObject* Sender) override;

protected:
    void Dispatch(TMessage& Message) override;
    void Loaded() override;
    void Paint() override;
    bool IsEmpty() override;
    void ImageListChanged(TNuvObject* Sender) override;
    void UpdateBackground(bool Force) override;
    TNuvFillObject* GetEffectiveFillObject() const override;
    TNuv3DCaption* GetEffectiveFont3D() const override;

    virtual void DrawCaption(TRect Rect, TNuvAlignment Alignment);

    TNuvAlignment FAlignment = agCenter;
    std::unique_ptr<TNuvFxCaption> FFontFx;
    std::unique_ptr<TNuvFillObject> FFillObject;
    bool FTransparentBorder = false;
};

class TNuvParentPanel : public TNuvCustomParentPanel {
    NUV_CLASS_INFO(TNuvCustomParentPanel)

public:
    explicit TNuvParentPanel(TComponent* AOwner) : TNuvCustomParentPanel(AOwner) {}
};

class TNuvPanelFill : public TNuvCustomPanelFill {
    NUV_CLASS_INFO(TNuvCustomPanelFill)

public:
    explicit TNuvPanelFill(TComponent* AOwner) : TNuvCustomPanelFill(AOwner) {}
};
