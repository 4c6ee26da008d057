// TNuvBaseCustomControl and TNuvCustomControl: construction, settings, theme reaction, hot
// tracking, focus and the message dispatch. Borders, the background protocol and run-time
// moving live in NuvBaseBorders.cpp, NuvBaseBackground.cpp and NuvBaseMoveSize.cpp.

#include "controls/base/NuvBase.h"

#include "controls/base/NuvControlTheme.h"
#include "controls/base/NuvImageListBridge.h"
#include "controls/base/NuvThemeChangeBridge.h"
#include "platform/Forms.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>

const TClassInfo& TNuvBaseCustomControl::StaticClassInfo() {
    static const TClassInfo info("TNuvBaseCustomControl", &TCustomControl::StaticClassInfo(), {});
    return info;
}

// The properties of the base are published by the descendants that want them: a class that
// publishes "ThemeMode" is followed by children with ParentThemeMode, so the base must not.
const TClassInfo& TNuvCustomControl::StaticClassInfo() {
    using C = TNuvCustomControl;
    static const TClassInfo info =
        TClassInfoBuilder<C>("TNuvCustomControl", &TNuvBaseCustomControl::StaticClassInfo())
            .Bool("MouseAbove", &C::MouseAbove, nullptr)
            .Build();
    return info;
}

// ---- TNuvBaseCustomControl -------------------------------------------------------------------

TNuvBaseCustomControl::TNuvBaseCustomControl(TComponent* AOwner) : TCustomControl(AOwner) {}

TNuvBaseCustomControl::~TNuvBaseCustomControl() {
    Destroying();
}

void TNuvBaseCustomControl::BeginUpdate() {
    ++FUpdateCount;
}

void TNuvBaseCustomControl::EndUpdate(bool Repaint) {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && Repaint) ObjectChanged(nullptr);
}

void TNuvBaseCustomControl::ObjectChanged(TNuvObject*) {
    if (FNeedInvalidate) Invalidate();
}

void TNuvBaseCustomControl::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TNuvBaseCustomControl::DoMouseExit() {
    if (OnMouseExit) OnMouseExit(this);
}

// ---- TNuvCustomControl: construction ---------------------------------------------------------

TNuvCustomControl::TNuvCustomControl(TComponent* AOwner)
    : TNuvBaseCustomControl(AOwner), FBackFX(std::make_unique<TNuvBitmapEffectObject>(this)) {
    NuvThemeChangeBridge();
    BeginUpdate();
    FParentThemeMode = true;
    SetColor(clBtnFace);
    SetBounds(FLeft, FTop, 100, 40);
    SetTabStop(false);
    EndUpdate(false);
    FChangeLink.OnChange = [this] { ImageListChanged(nullptr); };
    FBackFX->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    FControlStyle = (FControlStyle & ~csOpaque) | csParentBackground;
}

TNuvCustomControl::~TNuvCustomControl() {
    Destroying();
    SetFaceController(nullptr);
    FBackFX->OnChange = nullptr;
    FChangeLink.OnChange = nullptr;
    FChangeLink.SetSender(nullptr);
}

void TNuvCustomControl::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.Style |= WS_CLIPCHILDREN;
}

void TNuvCustomControl::CreateWnd() {
    NuvThemeChangeBridge().EnsureHiddenWindow();
    inherited::CreateWnd();
}

// ---- theme -----------------------------------------------------------------------------------

void TNuvCustomControl::SetThemeMode(TNuvThemeMode Value) {
    if (FThemeMode == Value) return;
    FThemeMode = Value;
    if (!FThemeGlobalMode) DoThemeChanged();
}

void TNuvCustomControl::SetThemeGlobalMode(bool Value) {
    if (FThemeGlobalMode == Value) return;
    FThemeGlobalMode = Value;
    DoThemeChanged();
}

void TNuvCustomControl::SetParentThemeMode(bool Value) {
    if (FParentThemeMode == Value) return;
    FParentThemeMode = Value;
    DoThemeChanged();
}

void TNuvCustomControl::SetCtlXP(bool Value) {
    if (Value == (FThemeMode == ttmPlatform)) return;
    SetThemeMode(Value ? ttmPlatform : ttmNone);
}

TNuvThemeMode TNuvCustomControl::GetEffectiveThemeMode() const {
    return NuvEffectiveThemeMode(*this, FThemeMode, FParentThemeMode, FThemeGlobalMode);
}

bool TNuvCustomControl::UpdateOpacity() {
    const bool opaque = !(FTransparent || (IsThemed() && ParentBackground()));
    const bool was = Opaque();
    if (opaque)
        FControlStyle |= csOpaque;
    else
        FControlStyle &= ~csOpaque;
    return was != opaque;
}

void TNuvCustomControl::DoThemeChanged() {
    if (IsDesigning()) return;
    UpdateOpacity();
    Invalidate();
    NotifyChildren(CM_NUVTHEMECHANGED);
}

void TNuvCustomControl::NotifyChildren(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // A handler may remove or free children: each is looked up again before it is told.
    for (TControl* child : std::vector<TControl*>(FControls))
        if (std::find(FControls.begin(), FControls.end(), child) != FControls.end())
            child->Perform(Msg, WParam, LParam);
}

// ---- background settings ---------------------------------------------------------------------

void TNuvCustomControl::SetTransparent(bool Value) {
    FTransparent = Value;
    if (UpdateOpacity()) Perform(CM_NUVTRANSPARENTCHANGED);
}

void TNuvCustomControl::SetParentBackground(bool Value) {
    if (Value)
        FControlStyle |= csParentBackground;
    else
        FControlStyle &= ~csParentBackground;
    if (UpdateOpacity() && !IsUpdating()) Perform(CM_NUVTRANSPARENTCHANGED);
}

// ---- border and state ------------------------------------------------------------------------

void TNuvCustomControl::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    FlatChanged();
    if (FFlat)
        DrawInactiveBorder();
    else
        DrawActiveBorder();
}

void TNuvCustomControl::SetCtl3D(bool Value) {
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    Perform(CM_CTL3DCHANGED);
}

void TNuvCustomControl::SetSizeGrip(bool Value) {
    if (FShowGrip == Value) return;
    FShowGrip = Value;
    if (!IsLoading()) RecreateWnd();
}

// ---- image list ------------------------------------------------------------------------------

void TNuvCustomControl::SetImageList(TCustomImageList* Value) {
    FChangeLink.SetSender(Value);
    ImageListChanged(nullptr);
}

void TNuvCustomControl::SetImageIndex(int Value) {
    if (Value < 0 || Value == FIndex) return;
    FIndex = Value;
    if (ImageList()) ImageListChanged(nullptr);
}

void TNuvCustomControl::SetListIndex(int Value) {
    if (Value < 0 || Value == FListIndex) return;
    FListIndex = Value;
    if (ImageList()) ImageListChanged(nullptr);
}

bool TNuvCustomControl::IMLEmpty() const {
    return !NuvIMLValid(ImageList(), FListIndex, FIndex);
}

void TNuvCustomControl::ImageListChanged(TNuvObject* Sender) {
    ObjectChanged(Sender);
}

// ---- face controller -------------------------------------------------------------------------

void TNuvCustomControl::SetFaceController(TNuvFaceController* Value) {
    if (FFaceController == Value) return;
    if (FFaceController) FFaceController->UnregisterControl(this);
    FFaceController = Value;
    if (Value) Value->RegisterControl(this);
    if (!(ComponentState() & (csLoading | csReading | csDestroying))) Invalidate();
}

void TNuvCustomControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFaceController) FFaceController = nullptr;
}

void TNuvCustomControl::TellFaceController() {
    if (FFaceController) FFaceController->StateChanged(this);
}

const TFont& TNuvCustomControl::GetEffectiveFont() {
    if (FFaceController)
        if (const TFont* f = FFaceController->GetFont(*this)) return *f;
    return Font();
}

TNuv3DCaption* TNuvCustomControl::GetEffectiveFont3D() {
    return FFaceController ? FFaceController->GetFont3D(*this) : nullptr;
}

bool TNuvCustomControl::GetEffectiveTransparent() {
    if (FFaceController)
        if (auto v = FFaceController->GetTransparent(*this)) return *v;
    return FTransparent;
}

bool TNuvCustomControl::GetEffectiveBorderCtlXP() {
    if (FFaceController)
        if (auto v = FFaceController->GetBorderCtlXP(*this)) return *v;
    return FThemeMode == ttmPlatform;
}

TColor TNuvCustomControl::GetEffectiveBackColor() {
    if (FFaceController)
        if (auto v = FFaceController->GetBackColor(*this)) return *v;
    return Color();
}

TNuvFillObject* TNuvCustomControl::GetEffectiveFillObject() {
    return FFaceController ? FFaceController->GetFillObject(*this) : nullptr;
}

TNuvBitmapEffectObject& TNuvCustomControl::GetEffectiveBackFX() {
    if (FFaceController)
        if (TNuvBitmapEffectObject* fx = FFaceController->GetBackFX(*this)) return *fx;
    return *FBackFX;
}

bool TNuvCustomControl::GetEffectiveBorderCtl3D() {
    if (FFaceController)
        if (auto v = FFaceController->GetBorderCtl3D(*this)) return *v;
    return FCtl3D;
}

TNuvBevel* TNuvCustomControl::GetEffectiveBevel() {
    return FFaceController ? FFaceController->GetBevel(*this) : nullptr;
}

// ---- painting --------------------------------------------------------------------------------

void TNuvCustomControl::Paint() {
    if (IsLoading()) return;
    FillBackground();
    if (!IsDesigning())
        DrawInactiveBorder();
    else if (IsEmpty())
        DrawDesignOutline(Canvas());
}

void TNuvCustomControl::FillBackground() {
    if (IsThemed() && ParentBackground()) return;
    const TRect client = ClientRect();
    if (BackgroundFromParent() && BackDrawArea(Canvas(), client, {0, 0}, 0)) return;
    TCanvas& c = Canvas();
    c.Brush().Bitmap = nullptr;
    c.Brush().Style = bsSolid;
    c.Brush().Color = GetEffectiveBackColor();
    c.FillRect(client);
}

void TNuvCustomControl::FillBorderStrip(const TRect& Rect) {
    if (IsThemed()) return;
    if (BackgroundFromParent() && BackDrawArea(Canvas(), Rect, {0, 0}, 0)) return;
    Canvas().FillRect(Rect, Color());
}

void TNuvCustomControl::DrawDesignOutline(TCanvas& Canvas) {
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Pen() = TPen{clBtnShadow, 1, psDash, pmCopy};
    Canvas.Brush().Style = bsClear;
    Canvas.Rectangle(TRect(0, 0, Width(), Height()));
}

// ---- hot tracking and focus ------------------------------------------------------------------

void TNuvCustomControl::CMMouseEnter(TMessage& m) {
    DefaultHandler(m);
    DoMouseEnter();
}

void TNuvCustomControl::CMMouseLeave(TMessage& m) {
    DefaultHandler(m);
    DoMouseExit();
}

void TNuvCustomControl::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
    if (FFaceController && !FInternalMouseAbove) {
        TellFaceController();
        FInternalMouseAbove = true;
        Realign();
        ObjectChanged(nullptr);
        BackUpdate();
    }
    FMouseAbove = true;
}

void TNuvCustomControl::DoMouseExit() {
    FMouseAbove = false;
    if (!FEntered && FFlat && !FInternalMouseAbove) DrawInactiveBorder();
    const TPoint p = ScreenToClient(WindowSystem().CursorPos());
    if (FFaceController && !ClientRect().Contains(p)) {
        TellFaceController();
        FInternalMouseAbove = false;
        Realign();
        ObjectChanged(nullptr);
        BackUpdate();
    }
    if (OnMouseExit) OnMouseExit(this);
}

void TNuvCustomControl::WMSetFocus(TMessage& m, bool gained) {
    inherited::Dispatch(m);
    // Posted, so the handlers run once the focus change and its default handling are complete.
    if (HandleAllocated()) PostMessage(WindowHandle(), gained ? CM_NUVAFTERENTER : CM_NUVAFTEREXIT);
    if (FFaceController) {
        TellFaceController();
        ObjectChanged(nullptr);
    }
}

void TNuvCustomControl::DoEnter() {
    inherited::DoEnter();
    FEntered = true;
    TellFaceController();
    if (FFlat || FFaceController) DrawActiveBorder();
}

void TNuvCustomControl::DoExit() {
    FEntered = false;
    TellFaceController();
    DrawInactiveBorder();
    inherited::DoExit();
}

// ---- size and move ---------------------------------------------------------------------------

void TNuvCustomControl::WMSize(TMessage& m) {
    inherited::Dispatch(m);
    GetEffectiveBackFX().DestroyBuffer();
    if (BackgroundFromParent())
        BackUpdate();
    else
        Invalidate();
}

void TNuvCustomControl::WMMove(TMessage& m) {
    inherited::Dispatch(m);
    if (BackgroundFromParent()) {
        GetEffectiveBackFX().DestroyBuffer();
        Repaint();
    }
    if (FMoving) {
        FMoving = false;
        DoMove();
    }
}

void TNuvCustomControl::DoMove() {
    if (OnMove) OnMove(this);
}

// ---- dispatch --------------------------------------------------------------------------------

void TNuvCustomControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND:
        return WMEraseBkgnd(m);
    case WM_NCHITTEST:
        return WMNCHitTest(m);
    case WM_SIZE:
        return WMSize(m);
    case WM_MOVE:
        return WMMove(m);
    case WM_SETFOCUS:
        return WMSetFocus(m, true);
    case WM_KILLFOCUS:
        return WMSetFocus(m, false);
    case WM_THEMECHANGED:
        inherited::Dispatch(m);
        if (!IsDesigning()) DoThemeChanged();
        return;
    case CM_MOUSEENTER:
        return CMMouseEnter(m);
    case CM_MOUSELEAVE:
        return CMMouseLeave(m);
    case CM_ENABLEDCHANGED:
        TellFaceController();
        return inherited::Dispatch(m);
    case CM_SYSCOLORCHANGE:
        inherited::Dispatch(m);
        if (!FTransparent) Invalidate();
        return;
    case CM_STYLECHANGED:
        return;
    case CM_CTL3DCHANGED:
        Invalidate();
        return;
    case CM_NUVTRANSPARENTCHANGED:
        if (Visible() && HandleAllocated()) RecreateWnd();
        return;
    case CM_NUVAFTERENTER:
        if (OnAfterEnter) OnAfterEnter(this);
        return;
    case CM_NUVAFTEREXIT:
        if (OnAfterExit) OnAfterExit(this);
        return;
    case CM_NUVPARENTSCROLLED:
        if (BackgroundFromParent()) NotifyChildren(CM_NUVBACKCHANGED);
        return;
    case CM_NUVTHEMECHANGED:
        DoThemeChanged();
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- TNuvCustomPanel -------------------------------------------------------------------------

const TClassInfo& TNuvCustomPanel::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomPanel", &TNuvCustomControl::StaticClassInfo(), {});
    return info;
}

TNuvCustomPanel::TNuvCustomPanel(TComponent* AOwner) : TNuvCustomControl(AOwner) {
    FControlStyle |= csAcceptsControls | csReplicatable;
}

// Under an application-wide custom style the style's panel colour replaces Color in the platform
// mode (this platform has no per-control style elements, so the client area always counts).
TColor TNuvCustomPanel::GetEffectiveBackColor() {
    INuvVisualStyles& engine = NuvVisualStyles();
    if (engine.CustomStyleActive() && GetEffectiveThemeMode() == ttmPlatform) {
        constexpr int FillColorKind = 1; // the fill colour follows the border colour
        TColor color = clNone;
        if (engine.ElementColor({tePanel, 0, 0}, FillColorKind, color) && color != clNone) return color;
    }
    return Color();
}

void TNuvCustomPanel::Dispatch(TMessage& m) {
    if (m.Msg == WM_MOVE) {
        inherited::Dispatch(m);
        if (BackgroundFromParent()) BackUpdate();
        return;
    }
    inherited::Dispatch(m);
}
