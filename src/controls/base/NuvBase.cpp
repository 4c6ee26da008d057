// TNuvBaseCustomControl and TNuvCustomControl: construction, settings, theme reaction, hot
// tracking, focus and the message dispatch. Borders, the background protocol and run-time
// moving live in NuvBaseBorders.cpp, NuvBaseBackground.cpp and NuvBaseMoveSize.cpp.

#include "controls/base/NuvBase.h"

#include "controls/base/NuvControlTheme.h"
#include "controls/base/NuvGraphicControl.h"
#include "controls/base/NuvImageListBridge.h"
#include "controls/base/NuvThemeChangeBridge.h"
#include "platform/forms/Forms.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>
#include <type_traits>

// Registers only the class name and TCustomControl as the parent class info, with no properties;
// the function-local static is built on the first call and shared after that.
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

// ObjectChanged runs only when FUpdate.End() answers true and Repaint is set, so the constructor's
// EndUpdate(false) closes its batch with no repaint request.
void TNuvBaseCustomControl::EndUpdate(bool Repaint) {
    if (FUpdate.End() && Repaint) ObjectChanged(nullptr);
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
    : TNuvBaseCustomControl(AOwner), TNuvThemedImages(*this, ttmPlatform, 0) {
    // Called for its effect alone, so the theme-change bridge exists before the theme connection
    // is made; CreateWnd later asks it for its hidden window.
    NuvThemeChangeBridge();
    // The first callback reports image changes as ImageListChanged with no sender; the second
    // passes each changed object on to ObjectChanged with its sender.
    FTheme.Connect([this] { ImageListChanged(nullptr); },
                   [this](TNuvObject* Sender) { ObjectChanged(Sender); });
    BeginUpdate();
    SetColor(clBtnFace);
    SetBounds(FLeft, FTop, 100, 40);
    SetTabStop(false);
    EndUpdate(false);
    // Starts not opaque and taking its parent's background; UpdateOpacity later recomputes
    // csOpaque from Transparent and ShowsParentThrough.
    FControlStyle = (FControlStyle & ~csOpaque) | csParentBackground;
}

TNuvCustomControl::~TNuvCustomControl() {
    Destroying();
    SetFaceController(nullptr);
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

bool TNuvCustomControl::UpdateOpacity() {
    // Opaque only when neither Transparent nor ShowsParentThrough holds; the answer says whether
    // csOpaque flipped, e.g. setting Transparent on an opaque control returns true, setting it
    // again false.
    const bool opaque = !(FTransparent || ShowsParentThrough());
    const bool was = Opaque();
    if (opaque)
        FControlStyle |= csOpaque;
    else
        FControlStyle &= ~csOpaque;
    return was != opaque;
}

void TNuvCustomControl::DoThemeChanged() {
    // At design time nothing reacts; otherwise opacity is recomputed before the repaint, and each
    // child is told so nested containers carry the change down.
    if (IsDesigning()) return;
    UpdateOpacity();
    Invalidate();
    NotifyChildren(CM_NUVTHEMECHANGED);
}

// Works on a copy of FControls taken on entry, so children a handler adds during the loop are not
// told.
void TNuvCustomControl::NotifyChildren(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // A handler may remove or free children: each is looked up again before it is told.
    for (TControl* child : std::vector<TControl*>(FControls))
        if (std::find(FControls.begin(), FControls.end(), child) != FControls.end())
            child->Perform(Msg, WParam, LParam);
}

// ---- background settings ---------------------------------------------------------------------

void TNuvCustomControl::SetTransparent(bool Value) {
    FTransparent = Value;
    // The message goes out only when csOpaque actually flipped; Dispatch answers it by recreating
    // a visible control's window.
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
    if (!Store(FFlat, Value)) return;
    FlatChanged();
    InvalidateBorder();
}

void TNuvCustomControl::SetCtl3D(bool Value) {
    if (Store(FCtl3D, Value)) Perform(CM_CTL3DCHANGED);
}

void TNuvCustomControl::SetSizeGrip(bool Value) {
    if (Store(FShowGrip, Value) && !IsLoading()) RecreateWnd();
}

// ---- image list ------------------------------------------------------------------------------

void TNuvCustomControl::ImageListChanged(TNuvObject* Sender) {
    ObjectChanged(Sender);
}

// ---- face controller -------------------------------------------------------------------------

void TNuvCustomControl::SetFaceController(TNuvFaceController* Value) {
    // The old controller is read before Store overwrites the field so it can be unregistered; no
    // invalidate while loading, reading or destroying.
    TNuvFaceController* old = FFaceController;
    if (!Store(FFaceController, Value)) return;
    if (old) old->UnregisterControl(this);
    if (Value) Value->RegisterControl(this);
    if (!(ComponentState() & (csLoading | csReading | csDestroying))) Invalidate();
}

void TNuvCustomControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // A controller being removed is only forgotten here, without UnregisterControl.
    if (Operation == opRemove && AComponent == FFaceController) FFaceController = nullptr;
}

void TNuvCustomControl::TellFaceController() {
    if (FFaceController) FFaceController->StateChanged(this);
}

// Asks the face controller through a member pointer: an answer that tests true wins, returned as
// it is when a pointer and dereferenced otherwise. No controller, or an answer testing false,
// gives Own; with no controller GetEffectiveTransparent returns FTransparent.
template <class TQuery, class TOwn> TOwn TNuvCustomControl::FaceOr(TQuery Query, TOwn Own) const {
    if (FFaceController)
        if (auto answer = (FFaceController->*Query)(*this)) {
            if constexpr (std::is_pointer_v<decltype(answer)>)
                return answer;
            else
                return *answer;
        }
    return Own;
}

const TFont& TNuvCustomControl::GetEffectiveFont() const {
    return *FaceOr(&TNuvFaceController::GetFont, &Font());
}

TNuv3DCaption* TNuvCustomControl::GetEffectiveFont3D() const {
    return FaceOr(&TNuvFaceController::GetFont3D, static_cast<TNuv3DCaption*>(nullptr));
}

bool TNuvCustomControl::GetEffectiveTransparent() const {
    return FaceOr(&TNuvFaceController::GetTransparent, FTransparent);
}

bool TNuvCustomControl::GetEffectiveBorderCtlXP() const {
    return FaceOr(&TNuvFaceController::GetBorderCtlXP, CtlXP());
}

TColor TNuvCustomControl::GetEffectiveBackColor() const {
    return FaceOr(&TNuvFaceController::GetBackColor, Color());
}

TNuvFillObject* TNuvCustomControl::GetEffectiveFillObject() const {
    return FaceOr(&TNuvFaceController::GetFillObject, static_cast<TNuvFillObject*>(nullptr));
}

TNuvBitmapEffectObject& TNuvCustomControl::GetEffectiveBackFX() const {
    // Either the controller's effect object or the theme's BackFX; WMSize and WMMove drop its
    // buffer through this same choice.
    return *FaceOr(&TNuvFaceController::GetBackFX, &FTheme.BackFX());
}

bool TNuvCustomControl::GetEffectiveBorderCtl3D() const {
    return FaceOr(&TNuvFaceController::GetBorderCtl3D, FCtl3D);
}

TNuvBevel* TNuvCustomControl::GetEffectiveBevel() const {
    return FaceOr(&TNuvFaceController::GetBevel, static_cast<TNuvBevel*>(nullptr));
}

// ---- painting --------------------------------------------------------------------------------

void TNuvCustomControl::Paint() {
    // Nothing is painted while loading; the background comes first, then the border at run time,
    // while at design time only an empty control gets the dashed outline.
    if (IsLoading()) return;
    FillBackground();
    if (!IsDesigning())
        PaintBorder();
    else if (IsEmpty())
        DrawDesignOutline(Canvas());
}

void TNuvCustomControl::PaintBorder() {
    // The active border needs focus plus Flat or a face controller; every other case draws the
    // inactive one.
    if (Entered() && (FFlat || FFaceController))
        DrawActiveBorder();
    else
        DrawInactiveBorder();
}

void TNuvCustomControl::FillBackground() {
    // A control its parent shows through paints no background; otherwise the provider's image is
    // copied at client origin 0,0, and only when that paints nothing is the client filled solid.
    if (ShowsParentThrough()) return;
    const TRect client = ClientRect();
    if (BackgroundFromParent() && BackDrawArea(Canvas(), client, {0, 0}, 0)) return;
    TCanvas& c = Canvas();
    c.Brush().Bitmap = nullptr;
    c.Brush().Style = bsSolid;
    c.Brush().Color = GetEffectiveBackColor();
    c.FillRect(client);
}

void TNuvCustomControl::FillBorderStrip(const TRect& Rect) {
    // Behaviour: under a theme the strips keep the background the paint pass gave the control.
    if (IsThemed()) return;
    // Without a theme the strip copies the provider's image when the background comes from the
    // parent, else it is filled with Color() itself, not the effective back colour.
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

void TNuvCustomControl::ControllerMouseChanged(bool Above) {
    // The controller hears of the change before hsControllerMouseAbove is updated; then layout,
    // repaint and BackUpdate pass it to the children.
    TellFaceController();
    FHot.Set(hsControllerMouseAbove, Above);
    Realign();
    ObjectChanged(nullptr);
    BackUpdate();
}

void TNuvCustomControl::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
    // The controller is told only while hsControllerMouseAbove is clear, so repeated enter
    // messages do not repeat the notice.
    if (FFaceController && !FHot.Has(hsControllerMouseAbove)) ControllerMouseChanged(true);
    FHot.Set(hsMouseAbove, true);
}

void TNuvCustomControl::DoMouseExit() {
    FHot.Set(hsMouseAbove, false);
    // The flat border repaints only when the control neither has focus nor is still above for its
    // controller.
    if (!Entered() && FFlat && !FHot.Has(hsControllerMouseAbove)) InvalidateBorder();
    const TPoint p = ScreenToClient(WindowSystem().CursorPos());
    // Leaving counts for the controller only when the cursor is outside the client rectangle.
    if (FFaceController && !ClientRect().Contains(p)) ControllerMouseChanged(false);
    if (OnMouseExit) OnMouseExit(this);
}

void TNuvCustomControl::WMSetFocus(TMessage& m, bool gained) {
    inherited::Dispatch(m);
    // Posted, so the handlers run once the focus change and its default handling are complete.
    if (HandleAllocated()) PostMessage(WindowHandle(), gained ? CM_NUVAFTERENTER : CM_NUVAFTEREXIT);
    // With a face controller the state change is told and the control repaints at once, not
    // waiting for the posted message.
    if (FFaceController) {
        TellFaceController();
        ObjectChanged(nullptr);
    }
}

void TNuvCustomControl::DoEnter() {
    // OnEnter may free the control.
    TComponentRef<TNuvCustomControl> self(this);
    inherited::DoEnter();
    // Stops when the inherited DoEnter freed the control; state, controller and border are updated
    // only after it.
    if (!self) return;
    FHot.Set(hsEntered, true);
    TellFaceController();
    if (FFlat || FFaceController) InvalidateBorder();
}

void TNuvCustomControl::DoExit() {
    // The reverse of DoEnter's order: state, controller and border are updated before
    // inherited::DoExit runs.
    FHot.Set(hsEntered, false);
    TellFaceController();
    if (FFlat || FFaceController) InvalidateBorder();
    inherited::DoExit();
}

// ---- size and move ---------------------------------------------------------------------------

void TNuvCustomControl::WMSize(TMessage& m) {
    inherited::Dispatch(m);
    // A new size makes the effect buffer stale; a control taking its background from the parent
    // calls BackUpdate so its children repaint too, any other just invalidates.
    GetEffectiveBackFX().DestroyBuffer();
    if (BackgroundFromParent())
        BackUpdate();
    else
        Invalidate();
}

void TNuvCustomControl::WMMove(TMessage& m) {
    inherited::Dispatch(m);
    // Moving changes only what lies under a control taking its background from the parent, so only
    // then is the buffer dropped and the control repainted at once.
    if (BackgroundFromParent()) {
        GetEffectiveBackFX().DestroyBuffer();
        Repaint();
    }
    if (FMoving.End()) DoMove();
}

void TNuvCustomControl::DoMove() {
    if (OnMove) OnMove(this);
}

// ---- dispatch --------------------------------------------------------------------------------

void TNuvCustomControl::Dispatch(TMessage& m) {
    // Each case handles the message fully or passes it on; CM_STYLECHANGED is swallowed without
    // default handling, and CM_SYSCOLORCHANGE invalidates only a non-transparent control.
    switch (m.Msg) {
    case WM_ERASEBKGND:
        return WMEraseBkgnd(m);
    case WM_NCPAINT:
        return WMNCPaint(m);
    case WM_NCHITTEST:
        return WMNCHitTest(m);
    case WM_NCLBUTTONDOWN:
        return WMNCLButtonDown(m);
    case WM_SIZE:
        return WMSize(m);
    case WM_MOVE:
        return WMMove(m);
    case WM_SETFOCUS:
        return WMSetFocus(m, true);
    case WM_KILLFOCUS:
        return WMSetFocus(m, false);
    case WM_THEMECHANGED:
    case CM_NUVTHEMECHANGED:
        return ThemeMessage(m);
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
        // Only a control taking its background from the parent tells its children; the message
        // never reaches the inherited handler.
        if (BackgroundFromParent()) NotifyChildren(CM_NUVBACKCHANGED);
        return;
    default:
        inherited::Dispatch(m);
    }
}

// A theme change can reach a control by several paths; it reacts to the first. The window
// message gets its default handling every time, and no reaction at design time.
void TNuvCustomControl::ThemeMessage(TMessage& m) {
    const bool windowMessage = m.Msg == WM_THEMECHANGED;
    if (windowMessage) inherited::Dispatch(m);
    if (windowMessage && IsDesigning()) return;
    if (FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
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
// mode, where the control lets the style reach its client area.
TColor TNuvCustomPanel::GetEffectiveBackColor() const {
    INuvVisualStyles& engine = NuvVisualStyles();
    if (StyledByCustomStyle(seClient) && GetEffectiveThemeMode() == ttmPlatform) {
        constexpr int FillColorKind = 1; // the fill colour follows the border colour
        TColor color = clNone;
        if (engine.ElementColor({tePanel, 0, 0}, FillColorKind, color) && color != clNone) return color;
    }
    return Color();
}

void TNuvCustomPanel::Dispatch(TMessage& m) {
    switch (m.Msg) {
    // After the inherited move handling, a panel taking its background from the parent also calls
    // BackUpdate so its children refresh.
    case WM_MOVE:
        inherited::Dispatch(m);
        if (BackgroundFromParent()) BackUpdate();
        return;
    case WM_SETFOCUS: {
        // The inherited focus handling may free the panel; members are entered only if it
        // survived.
        TComponentRef<TNuvCustomPanel> self(this);
        inherited::Dispatch(m);
        if (self) EnterKeyMembers();
        return;
    }
    case WM_KILLFOCUS:
        inherited::Dispatch(m);
        // The key item loses its mark but stays remembered, so EnterKeyMembers can return to it
        // when focus comes back.
        if (TNuvBaseGraphicControl* item = FKeyItem.Get()) item->SetKeyFocused(false);
        return;
    case CM_WANTSPECIALKEY:
        // The arrows and Enter work the mark instead of moving the form's focus.
        switch (int(m.WParam)) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_RETURN:
            // Keys are claimed only while a member is marked; without one they get default
            // handling and move the form's focus.
            if (KeyItem()) {
                m.Result = 1;
                return;
            }
            break;
        default:
            break;
        }
        inherited::Dispatch(m);
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- keyboard reach for windowless members ---------------------------------------------------

namespace {

// Whether a panel has members to show the focus on but none it can mark now.
bool HasOnlyUnreachableMembers(const std::vector<TNuvBaseGraphicControl*>& Members) {
    return !Members.empty() &&
           std::none_of(Members.begin(), Members.end(), [](auto* c) { return c->KeyReachable(); });
}

} // namespace

std::vector<TNuvBaseGraphicControl*> TNuvCustomPanel::KeyMembers(bool ReachableOnly) const {
    std::vector<TNuvBaseGraphicControl*> members;
    for (TControl* c : ControlList()) {
        auto* g = dynamic_cast<TNuvBaseGraphicControl*>(c);
        if (g && g->KeyMember() && g->Visible() && (!ReachableOnly || g->Enabled())) members.push_back(g);
    }
    return members;
}

TNuvBaseGraphicControl* TNuvCustomPanel::KeyItem() const {
    TNuvBaseGraphicControl* item = FKeyItem.Get();
    // A remembered item that was freed, moved to another parent or lost its mark counts as none.
    return item && item->Parent() == this && item->KeyFocused() ? item : nullptr;
}

void TNuvCustomPanel::MarkKeyItem(TNuvBaseGraphicControl* Item) {
    TNuvBaseGraphicControl* old = FKeyItem.Get();
    // The previous item is unmarked only when a different one takes over; passing null just clears
    // the mark.
    if (old && old != Item) old->SetKeyFocused(false);
    FKeyItem = TComponentRef<TNuvBaseGraphicControl>(Item);
    if (Item) Item->SetKeyFocused(true);
}

void TNuvCustomPanel::EnterKeyMembers() {
    // Runs only while focused: the remembered member is kept when still reachable, else the first
    // reachable one is marked; members that are all unreachable send the focus on.
    if (!Focused()) return;
    const std::vector<TNuvBaseGraphicControl*> reachable = KeyMembers(true);
    if (!reachable.empty()) {
        TNuvBaseGraphicControl* item = FKeyItem.Get();
        if (std::find(reachable.begin(), reachable.end(), item) == reachable.end()) item = reachable.front();
        MarkKeyItem(item);
        return;
    }
    if (KeyMembers(false).empty()) return; // not a panel of members: it keeps the focus as any panel
    PassFocusOn();
}

void TNuvCustomPanel::KeyMemberLost(TNuvBaseGraphicControl* Item) {
    // Only the marked item matters. The search starts after it and wraps: with four controls and
    // the item at index 2 it checks 3, 0, 1, then 2 itself; an item no longer listed starts from
    // index 1.
    if (FKeyItem.Get() != Item) return;
    Item->SetKeyFocused(false);
    if (!Focused()) return;
    const std::vector<TControl*>& controls = ControlList();
    const auto at = std::find(controls.begin(), controls.end(), static_cast<TControl*>(Item));
    const std::size_t start = at == controls.end() ? 0 : std::size_t(at - controls.begin());
    for (std::size_t i = 1; i <= controls.size(); ++i) {
        auto* g = dynamic_cast<TNuvBaseGraphicControl*>(controls[(start + i) % controls.size()]);
        if (g && g->KeyReachable()) {
            MarkKeyItem(g);
            return;
        }
    }
    PassFocusOn();
}

// Nothing to show the focus on: on past the panel, and past any other panel in the same state.
void TNuvCustomPanel::PassFocusOn() {
    TCustomForm* form = GetParentForm(this);
    if (!form) return;
    // GetKeyState is negative while Shift is held, which turns the walk backwards through the tab
    // order.
    const bool forward = GetKeyState(VK_SHIFT) >= 0;
    TWinControl* from = this;
    // Walks the tab order until a control to focus is found, the walk comes back to this panel, or
    // there is no next control; panels whose members are all unreachable are stepped over.
    while (TWinControl* next = form->FindNextControl(from, forward, true, false)) {
        if (next == this) return;
        auto* panel = dynamic_cast<TNuvCustomPanel*>(next);
        if (!panel || !HasOnlyUnreachableMembers(panel->KeyMembers(false))) {
            next->SetFocus();
            return;
        }
        from = next;
    }
}

// From the marked member, which may have been disabled since, to the next one the keys reach.
void TNuvCustomPanel::MoveKeyMark(int Step) {
    const std::vector<TNuvBaseGraphicControl*> members = KeyMembers(false);
    const auto at = std::find(members.begin(), members.end(), FKeyItem.Get());
    const int count = int(members.size());
    // Without a mark the start is -1 going forward and 0 going back, so the first step lands on
    // the first or last member. The double modulo keeps negatives in range: with three members, 0
    // stepping -1 gives 2. When none is reachable the mark stays.
    int index = at == members.end() ? (Step > 0 ? -1 : 0) : int(at - members.begin());
    for (int i = 0; i < count; ++i) {
        index = ((index + Step) % count + count) % count;
        if (members[std::size_t(index)]->KeyReachable()) {
            MarkKeyItem(members[std::size_t(index)]);
            return;
        }
    }
}

void TNuvCustomPanel::KeyDown(int& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // Consumed keys and any Alt or Ctrl combination pass through, as does everything while no
    // member is marked.
    if (Key == 0 || (Shift & (ssAlt | ssCtrl))) return;
    TNuvBaseGraphicControl* item = KeyItem();
    if (!item) return;
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        MoveKeyMark(-1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        MoveKeyMark(1);
        break;
    case VK_SPACE:
    case VK_RETURN:
        // The marked member may have been disabled since it was marked, so it is pressed only
        // while still reachable.
        if (item->KeyReachable()) item->PressByKey();
        break;
    default:
        return;
    }
    Key = 0;
}
