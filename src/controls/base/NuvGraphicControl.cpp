/*
 * Implements the three levels of windowless control base. TNuvBaseControl only outlines itself at
 * design time. TNuvBaseGraphicControl batches changes through an update bracket, copies its
 * parent's background bitmap when transparent and routes enter, leave, theme and visibility
 * messages. TNuvGraphicControl adds a bevel. Changes from the theme settings, the image list and
 * the bevel all end in ObjectChanged, which does nothing while updating, loading, reading or
 * destroying and otherwise calls RefreshControl. RefreshControl invalidates a transparent control
 * so the parent repaints underneath it, and repaints an opaque one at once.
 */
#include "controls/base/NuvGraphicControl.h"

#include "controls/base/NuvBase.h"
#include "controls/base/NuvControlTheme.h"
#include "controls/base/NuvImageListBridge.h"
#include "controls/base/NuvThemeChangeBridge.h"
#include "platform/forms/Forms.h"

// Each StaticClassInfo builds its record once, as a function-local static, and links it to its
// parent's record, giving the chain TGraphicControl, TNuvBaseControl, TNuvBaseGraphicControl,
// TNuvGraphicControl.
const TClassInfo& TNuvBaseControl::StaticClassInfo() {
    static const TClassInfo info("TNuvBaseControl", &TGraphicControl::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvBaseGraphicControl::StaticClassInfo() {
    static const TClassInfo info("TNuvBaseGraphicControl", &TNuvBaseControl::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvGraphicControl::StaticClassInfo() {
    static const TClassInfo info("TNuvGraphicControl", &TNuvBaseGraphicControl::StaticClassInfo(), {});
    return info;
}

// ---- TNuvBaseControl -------------------------------------------------------------------------

TNuvBaseControl::TNuvBaseControl(TComponent* AOwner) : TGraphicControl(AOwner) {}

TNuvBaseControl::~TNuvBaseControl() {
    Destroying();
}

// The enter and leave events fire only for an enabled control; Dispatch also holds them back at
// design time.
void TNuvBaseControl::DoMouseEnter() {
    if (Enabled() && OnMouseEnter) OnMouseEnter(this);
}

void TNuvBaseControl::DoMouseExit() {
    if (Enabled() && OnMouseExit) OnMouseExit(this);
}

void TNuvBaseControl::Paint() {
    if (IsDesigning()) DrawDesignOutline(Canvas());
}

void TNuvBaseControl::DrawDesignOutline(TCanvas& Canvas) {
    // The guard restores the canvas when it leaves scope, so the dashed pen and the clear brush do
    // not carry over into later painting.
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Pen() = TPen{clBlack, 1, psDash, pmCopy};
    Canvas.Brush().Style = bsClear;
    Canvas.Rectangle(TRect(0, 0, Width(), Height()));
}

// ---- TNuvBaseGraphicControl ------------------------------------------------------------------

TNuvBaseGraphicControl::TNuvBaseGraphicControl(TComponent* AOwner)
    : TNuvBaseControl(AOwner), TNuvThemedImages(*this, ttmNone, -1) {
    NuvThemeChangeBridge();
    // The first callback, for an image-list change, goes through ImageListChanged; the second, for
    // any other settings change, goes straight to ObjectChanged. Both reach the same refresh.
    FTheme.Connect([this] { ImageListChanged(nullptr); },
                   [this](TNuvObject* Sender) { ObjectChanged(Sender); });
    // Clearing csOpaque matches FTransparent's default of true. The 30x30 size goes through this
    // class's SetBounds, but OnBoundsChange is still empty during construction, so no event fires.
    FControlStyle = (FControlStyle & ~csOpaque) | csReplicatable;
    SetBounds(FLeft, FTop, 30, 30);
}

TNuvBaseGraphicControl::~TNuvBaseGraphicControl() {
    Destroying();
}

void TNuvBaseGraphicControl::SetKeyFocused(bool Value) {
    if (Store(FKeyFocused, Value)) Invalidate();
}

// The actual bounds after the inherited call are compared, not the arguments. Moving from (10,10)
// to (20,10) reports only bcPos, bit value 2. Changing only the width reports bcSize, value 1.
// Doing both reports 3.
void TNuvBaseGraphicControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const TRect old = BoundsRect();
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    TNuvBoundsChangeStates states = 0;
    if (Left() != old.Left || Top() != old.Top) states |= BoundsChangeBit(bcPos);
    if (Width() != old.Width() || Height() != old.Height()) states |= BoundsChangeBit(bcSize);
    if (states && !IsLoading()) DoBoundsChange(states);
}

void TNuvBaseGraphicControl::DoBoundsChange(TNuvBoundsChangeStates States) {
    if (OnBoundsChange) OnBoundsChange(this, States);
}

// Only the call that closes the outermost bracket refreshes. By then IsUpdating is false again, so
// ObjectChanged goes on to RefreshControl.
void TNuvBaseGraphicControl::EndUpdate(bool Repaint) {
    if (FUpdate.End() && Repaint) ObjectChanged(nullptr);
}

void TNuvBaseGraphicControl::ObjectChanged(TNuvObject*) {
    // Changes made inside a bracket are dropped here; a closing EndUpdate(true) then makes one
    // refresh for all of them.
    if (IsUpdating() || (ComponentState() & (csLoading | csReading | csDestroying))) return;
    RefreshControl();
}

void TNuvBaseGraphicControl::RefreshControl() {
    if (IsUpdating() || !Parent() || !Parent()->HandleAllocated()) return;
    if (FTransparent)
        Invalidate();
    else
        Repaint();
}

void TNuvBaseGraphicControl::FillClient() {
    TCanvas& c = Canvas();
    // The brush bitmap is cleared first, so a pattern left on the brush does not override the
    // solid colour.
    c.Brush().Bitmap = nullptr;
    c.Brush().Style = bsSolid;
    c.Brush().Color = Color();
    c.FillRect(ClientRect());
}

// ---- theme -----------------------------------------------------------------------------------

// Behaviour: a control whose own mode is ttmNone repaints with its parent, which invalidates itself on the
// same change.
void TNuvBaseGraphicControl::DoThemeChanged() {
    if (ThemeMode() != ttmNone) Invalidate();
}

// ---- transparency and background -------------------------------------------------------------

void TNuvBaseGraphicControl::SetTransparent(bool Value) {
    // Nothing happens when the value does not change. csOpaque is kept as the inverse of
    // FTransparent, and the message is sent through Dispatch, where a visible control refreshes.
    if (!Store(FTransparent, Value)) return;
    if (Value)
        FControlStyle &= ~csOpaque;
    else
        FControlStyle |= csOpaque;
    Perform(CM_NUVTRANSPARENTCHANGED);
}

// The parent's background is copied only when the control is transparent and a background source
// exists.
bool TNuvBaseGraphicControl::BackgroundFromParent() {
    return FTransparent && BackBitmapCheck();
}

bool TNuvBaseGraphicControl::BackBitmapCheck() const {
    return FTheme.BackgroundSource(isTransparentSet()) != nullptr;
}

TBitmap* TNuvBaseGraphicControl::BackBitmap() const {
    TWinControl* parent = Parent();
    // A form supplies its background through NuvFormBackground, and any other parent through
    // NuvBackgroundOf. With no source the result is nullptr.
    INuvBackground* source = dynamic_cast<TCustomForm*>(parent)
                                 ? NuvFormBackground(static_cast<TCustomForm*>(parent))
                                 : NuvBackgroundOf(parent);
    return source ? source->BackBitmap() : nullptr;
}

TPoint TNuvBaseGraphicControl::BackMapPoint(TPoint aValue) const {
    if (!BackBitmapCheck()) return aValue;
    TWinControl* parent = Parent();
    // The offset starts as the control's position in its parent. A parent that is not a form but
    // has its own background maps that offset further into its own source. For a form parent the
    // offset stays as it is. Example: src (2,3) with the control at (5,8) under a form gives
    // (7,11).
    TPoint o{Left(), Top()};
    if (!dynamic_cast<TCustomForm*>(parent))
        if (INuvBackground* b = NuvBackgroundOf(parent)) o = b->BackMapPoint(o);
    return {aValue.X + o.X, aValue.Y + o.Y};
}

bool TNuvBaseGraphicControl::BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned) {
    if (TBitmap* back = BackBitmap()) {
        const TPoint p = BackMapPoint(src);
        const TCanvasStateGuard guard = Canvas.Save();
        Canvas.SetCopyMode(cmSrcCopy);
        // A dest-sized area is copied from the mapped point in plain copy mode; the guard restores
        // the copy mode afterwards.
        Canvas.CopyRect(dest, *back, TRect::FromSize(p.X, p.Y, dest.Width(), dest.Height()));
    }
    return true;
}

void TNuvBaseGraphicControl::BackUpdate() {
    if (Visible() && !IsLoading() && BackgroundFromParent()) ObjectChanged(nullptr);
    // The background effect's buffer is discarded in every case, even when no refresh was made.
    FTheme.BackFX().DestroyBuffer();
}

// ---- image list ------------------------------------------------------------------------------

void TNuvBaseGraphicControl::ImageListChanged(TNuvObject* Sender) {
    ObjectChanged(Sender);
}

// ---- dispatch --------------------------------------------------------------------------------

void TNuvBaseGraphicControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_MOUSEENTER:
        DefaultHandler(m);
        if (!IsDesigning()) DoMouseEnter();
        return;
    case CM_MOUSELEAVE:
        DefaultHandler(m);
        if (!IsDesigning()) DoMouseExit();
        return;
    // A theme change can reach the control by several paths; it reacts to the first.
    case WM_THEMECHANGED:
        // Result is set to 1 whether or not the control reacts. FirstNoticeOfThemeChange lets only
        // the first of the notices through, and the window message is ignored at design time while
        // the pack's own message is not.
        m.Result = 1;
        if (!IsDesigning() && FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
        return;
    case CM_NUVTHEMECHANGED:
        if (FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
        return;
    case CM_NUVTRANSPARENTCHANGED:
        if (Visible()) RefreshControl();
        return;
    case CM_VISIBLECHANGED:
        // The inherited handler runs first, so Visible() already reports the new state.
        inherited::Dispatch(m);
        // The holding panel's mark cannot stay on a control that is not there. (A disabled one
        // keeps it: handlers disable and enable again as they work.)
        if (FKeyFocused && !Visible())
            if (auto* panel = dynamic_cast<TNuvCustomPanel*>(Parent())) panel->KeyMemberLost(this);
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- TNuvGraphicControl ----------------------------------------------------------------------

TNuvGraphicControl::TNuvGraphicControl(TComponent* AOwner, std::unique_ptr<TNuvBevel> ABevel)
    : TNuvBaseGraphicControl(AOwner), FBevel(ABevel ? std::move(ABevel) : std::make_unique<TNuvBevel>(this)) {
    // The bevel is either the descendant's own or a default one owned by this control. Its changes
    // join the ObjectChanged path.
    FBevel->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
}

TNuvGraphicControl::~TNuvGraphicControl() {
    Destroying();
    // FBevel is destroyed only after this body, so its callback into this control is cut here.
    FBevel->OnChange = nullptr;
}

void TNuvGraphicControl::SetBevel(const TNuvBevel& Value) {
    // The settings are copied into the existing bevel rather than replacing it, so the bevel's
    // class and its OnChange hookup stay.
    FBevel->Assign(Value);
    Perform(CM_NUVBEVELCHANGED);
}

void TNuvGraphicControl::Paint() {
    if (IsLoading()) return;
    // The bevel is painted when the control has content or the bevel extends; otherwise the design
    // outline is drawn. Nothing is painted while loading.
    if (!IsEmpty() || FBevel->BevelExtend() != 0)
        FBevel->PaintBevel(Canvas(), ClientRect(), FTransparent);
    else
        TNuvBaseControl::Paint();
}
