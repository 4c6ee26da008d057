// TNuvCustomParentPanel: the panel's own background picture and sharing it with the children.

#include "controls/base/NuvPanels.h"

#include "controls/base/NuvImageListBridge.h"

#include <algorithm>
#include <vector>

TNuvCustomParentPanel::TNuvCustomParentPanel(TComponent* AOwner, std::unique_ptr<TNuvBevel> ABevel)
    : TNuvCustomBevelPanel(AOwner, std::move(ABevel)) {}

TNuvCustomParentPanel::~TNuvCustomParentPanel() {
    Destroying();
}

void TNuvCustomParentPanel::SetForwardBackFX(bool Value) {
    if (Store(FFwdBackFX, Value)) ApplyBackFX();
}

bool TNuvCustomParentPanel::IsEmpty() {
    return inherited::IsEmpty() && IMLEmpty();
}

bool TNuvCustomParentPanel::BackCoversClient() const {
    if (!FBack) return false;
    const TRect back = FBack->BoundsRect();
    const TRect client = ClientRect();
    return back.Contains(client.TopLeft()) && back.Contains(client.BottomRight());
}

void TNuvCustomParentPanel::CopyParentBackground() {
    FBack.reset();
    if (!inherited::BackBitmap()) return;
    auto work = std::make_unique<TBitmap>(Width() + 1, Height() + 1, pf24bit);
    TNuvCustomPanel::BackDrawArea(work->Canvas(), ClientRect(), {0, 0}, 0);
    // Forwarding: the effect is applied here once, and the children copy the result.
    GetEffectiveBackFX().Draw(*work);
    FBack = std::move(work);
}

void TNuvCustomParentPanel::UpdateBackground(bool Force) {
    const bool transparent = GetEffectiveTransparent();
    const bool effectOn = GetEffectiveBackFX().Enabled();
    if ((IMLEmpty() && !transparent) || (transparent && (!effectOn || !FFwdBackFX))) {
        FBack.reset();
        FNeedInvalidate = true;
        return;
    }
    if (!Force && BackCoversClient()) return;
    if (transparent) {
        CopyParentBackground();
        return;
    }
    if (!FBack) FBack = std::make_unique<TBitmap>();
    FBack->SetSize(Width(), Height());
    NuvIMLDraw(ImageList(), ListIndex(), ImageIndex(), FBack->Canvas(), FBack->BoundsRect(), tmTile);
}

// ---- triggers --------------------------------------------------------------------------------

// Settings made before the window existed (the fill panel needs one) take effect with it. The
// children's windows are made inside inherited::CreateWnd, so a child that builds its picture from
// this one (a transparent panel forwarding its effect) looked before there was anything to see:
// when the picture first comes to exist here, the children hear of it.
void TNuvCustomParentPanel::CreateWnd() {
    inherited::CreateWnd();
    if (IsLoading()) return;
    const bool hadPicture = FBack != nullptr;
    UpdateBackground(true);
    if (!hadPicture && FBack) ChildrenBackUpdate();
}

void TNuvCustomParentPanel::ChildrenBackUpdate() {
    for (TControl* child : std::vector<TControl*>(FControls)) {
        if (std::find(FControls.begin(), FControls.end(), child) == FControls.end()) continue;
        INuvBackground* b = NuvBackgroundOf(child);
        if (b && b != static_cast<INuvBackground*>(this)) b->BackUpdate();
    }
}

void TNuvCustomParentPanel::Loaded() {
    inherited::Loaded();
    UpdateBackground(true);
}

void TNuvCustomParentPanel::ObjectChanged(TNuvObject* Sender) {
    if (ComponentState() & (csLoading | csReading | csDestroying)) return;
    UpdateBackground(true);
    if (Sender == FBevel.get()) {
        inherited::ObjectChanged(Sender);
        Perform(CM_NUVBEVELCHANGED);
    }
    Invalidate();
}

void TNuvCustomParentPanel::ApplyBackFX() {
    ObjectChanged(&GetEffectiveBackFX());
}

void TNuvCustomParentPanel::ImageListChanged(TNuvObject*) {
    ObjectChanged(nullptr);
    BackUpdate();
}

void TNuvCustomParentPanel::BackUpdate() {
    if (FFwdBackFX) UpdateBackground(true);
    inherited::BackUpdate();
}

void TNuvCustomParentPanel::Dispatch(TMessage& m) {
    if (m.Msg == WM_SIZE && !IsLoading()) UpdateBackground(false);
    if (m.Msg == CM_NUVBACKCHANGED && Grandparent() &&
        !(ComponentState() & (csLoading | csReading | csDestroying)))
        BackUpdate();
    inherited::Dispatch(m);
}

// ---- background protocol ---------------------------------------------------------------------

bool TNuvCustomParentPanel::BackgroundFromParent() {
    return FBack || BackBitmapCheck();
}

void TNuvCustomParentPanel::FillBackground() {
    if (BackgroundFromParent() && BackDrawArea(Canvas(), ClientRect(), {0, 0}, 0)) return;
    inherited::FillBackground();
}

// The container between the panel and its grandparent keeps no background of its own (a plain
// toolkit container, a scrolling box): with FDSupport a transparent panel looks through it to
// the pack's background container beyond. The grandparent has to be a parent panel, the pack's
// container that owns a background picture for its children.
TNuvCustomParentPanel* TNuvCustomParentPanel::Grandparent() const {
    if (!FFDSupport || !FTransparent || !Parent()) return nullptr;
    return dynamic_cast<TNuvCustomParentPanel*>(Parent()->Parent());
}

bool TNuvCustomParentPanel::BackBitmapCheck() const {
    if (!GetEffectiveTransparent()) return FBack != nullptr;
    if (const TNuvCustomParentPanel* g = Grandparent(); g && g->BackBitmapCheck()) return true;
    return inherited::BackBitmapCheck();
}

TBitmap* TNuvCustomParentPanel::BackBitmap() const {
    if (const TNuvCustomParentPanel* g = Grandparent()) return g->BackBitmap();
    if (FBack) return FBack.get();
    return inherited::BackBitmap();
}

TPoint TNuvCustomParentPanel::BackMapPoint(TPoint aValue) const {
    if (const TNuvCustomParentPanel* g = Grandparent()) return g->BackMapPoint(ClientToParent(aValue, g));
    if (!FBack) return inherited::BackMapPoint(aValue);
    return aValue; // FBack is in the panel's own coordinates
}

bool TNuvCustomParentPanel::BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned flags) {
    if (IsLoading()) return false;
    if (TNuvCustomParentPanel* g = Grandparent();
        g && g->BackDrawArea(Canvas, dest, ClientToParent(src, g), flags))
        return true;
    if (!FBack) return inherited::BackDrawArea(Canvas, dest, src, flags);
    // The picture lines up with the client area: dest's top-left shows point src of it (taking
    // the canvas's clip box instead would shift the picture whenever only part is repainted).
    const TRect source = TRect::FromSize(dest.Left + src.X, dest.Top + src.Y, dest.Width(), dest.Height());
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.SetCopyMode(cmSrcCopy);
    Canvas.CopyRect(dest, *FBack, source);
    return true;
}

void TNuvCustomParentPanel::Paint() {
    if (IsLoading()) return;
    FillBackground();
    if (!IsEmpty())
        GetEffectiveBevel()->PaintBevel(Canvas(), ClientRect(), true);
    else if (IsDesigning())
        DrawDesignOutline(Canvas());
}
