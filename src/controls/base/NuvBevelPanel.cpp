// TNuvCustomBevelPanel: the bevel, the window border of bmWindows, the flat border and the grip.

#include "controls/base/NuvPanels.h"

#include "themes/NuvThemes.h"

TNuvCustomBevelPanel::TNuvCustomBevelPanel(TComponent* AOwner, std::unique_ptr<TNuvBevel> ABevel)
    : TNuvCustomPanel(AOwner), FBevel(ABevel ? std::move(ABevel) : std::make_unique<TNuvBevel>(this)) {
    FBevel->SetSupportWindowsMode(true);
    FBevel->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
}

TNuvCustomBevelPanel::~TNuvCustomBevelPanel() {
    Destroying();
    FBevel->OnChange = nullptr;
}

void TNuvCustomBevelPanel::GetInnerRect(TRect& Rect) {
    Rect = FBevel->ClientRect(ClientRect());
}

void TNuvCustomBevelPanel::AdjustClientRect(TRect& Rect) {
    inherited::AdjustClientRect(Rect);
    Rect = FBevel->ClientRect(Rect);
}

void TNuvCustomBevelPanel::GetGripArea(TRect& Rect) {
    TRect inner;
    GetInnerRect(inner);
    Rect = TRect(inner.Right - NuvScrollArrowWidth, inner.Bottom - NuvScrollArrowHeight, inner.Right,
                 inner.Bottom);
}

TNuvBevel* TNuvCustomBevelPanel::GetEffectiveBevel() const {
    if (TNuvBevel* b = inherited::GetEffectiveBevel()) return b;
    return FBevel.get();
}

bool TNuvCustomBevelPanel::IsEmpty() {
    return FBevel->BevelExtend() == 0 && !WindowsMode();
}

void TNuvCustomBevelPanel::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.Style &= ~WS_BORDER;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
    if (!OwnWindowBorder()) return;
    if (FCtl3D)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        Params.Style |= WS_BORDER;
}

void TNuvCustomBevelPanel::MeasureThemedFrame(TMessage& NCCalcSize) {
    FFrameThemed = ThemedFrame();
    if (FFrameThemed) reinterpret_cast<TNCCalcSizeParams*>(NCCalcSize.LParam)->Rect.Inflate(-1, -1);
}

void TNuvCustomBevelPanel::RedrawThemedFrame() {
    if (ThemedFrame() && HandleAllocated())
        RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// Only the window's own border follows Ctl3D.
bool TNuvCustomBevelPanel::Ctl3DNeedsRecreate() {
    return OwnWindowBorder();
}

void TNuvCustomBevelPanel::ObjectChanged(TNuvObject* Sender) {
    if (ComponentState() & (csLoading | csReading | csDestroying)) return;
    if (Sender != FBevel.get()) {
        inherited::ObjectChanged(Sender);
        return;
    }
    // Entering or leaving bmWindows changes the window's border styles.
    if (FNoHandleUpdate || !FBevel->ModeChanging()) {
        Perform(CM_BORDERCHANGED);
        Realign();
    } else {
        RecreateWnd();
    }
}

// The border styles depend on the theme, so a theme change may need a new window, as a change of
// opacity does (the same reaction as to Transparent); when the window would come out the same,
// repainting it, frame included, is enough.
void TNuvCustomBevelPanel::DoThemeChanged() {
    if (ComponentState() & (csLoading | csReading)) return;
    const bool opacityChanged = UpdateOpacity();
    NotifyChildren(WM_THEMECHANGED);
    if (opacityChanged || WindowStylesChanged())
        RecreateWnd();
    else
        InvalidateBorder();
}

bool TNuvCustomBevelPanel::WindowStylesChanged() {
    if (!HandleAllocated()) return false;
    TCreateParams params;
    CreateParams(params);
    // Visibility, enabled state and tab stop are the window's state, not its look.
    constexpr std::uint32_t stateStyles = WS_VISIBLE | WS_DISABLED | WS_TABSTOP;
    const TWindowSystem& ws = WindowSystem();
    return ((params.Style ^ ws.GetStyle(WindowHandle())) & ~stateStyles) != 0 ||
           params.ExStyle != ws.GetExStyle(WindowHandle());
}

// ---- painting --------------------------------------------------------------------------------

void TNuvCustomBevelPanel::Paint() {
    FillBackground();
    if (IsDesigning() && IsEmpty() && !FShowGrip) {
        DrawDesignOutline(Canvas());
        return;
    }
    PaintBorder();
    if (FShowGrip) PaintSizeGrip();
}

// A flat panel shows its bevel while the mouse is over it or it has the focus; idle, the inactive
// border hides it.
bool TNuvCustomBevelPanel::ShowsBevel() const {
    return Focused() || !FFlat || IsDesigning() || inherited::GetEffectiveBevel() || MouseAbove();
}

void TNuvCustomBevelPanel::PaintBorder() {
    if (ShowsBevel())
        PaintShownBevel();
    else
        DrawInactiveBorder();
}

// The one way the bevel is shown, whether a repaint or the active border asks: its border rings
// are drawn unless the panel is transparent, so hovering and repainting while hovering agree.
void TNuvCustomBevelPanel::PaintShownBevel() {
    GetEffectiveBevel()->PaintBevel(Canvas(), ClientRect(), FTransparent);
}

// The bevel is the client's; only the idle flat border reaches into the window's frame.
void TNuvCustomBevelPanel::PaintFrameBorder() {
    if (!ShowsBevel()) DrawInactiveBorder();
}

void TNuvCustomBevelPanel::PaintSizeGrip() {
    TRect grip;
    GetGripArea(grip);
    TNuvFace face;
    face.SetDetail(tsGripper);
    face.Rect = grip;
    NuvThemeServices().DrawFace(GetEffectiveThemeMode(), &Canvas(), face);
}

void TNuvCustomBevelPanel::DrawActiveBorder() {
    if (WindowsMode()) {
        inherited::DrawActiveBorder();
        return;
    }
    PaintShownBevel();
}

void TNuvCustomBevelPanel::DrawInactiveBorder() {
    if (TNuvBevel* controllerBevel = inherited::GetEffectiveBevel()) {
        controllerBevel->PaintBevel(Canvas(), ClientRect(), FTransparent);
        return;
    }
    if (Focused() || !FFlat || MouseAbove()) return;
    if (WindowsMode()) {
        inherited::DrawInactiveBorder();
        return;
    }
    // The bevel disappears while the flat panel is idle: its strips show the background. The
    // bottom strip is exactly the bevel's bottom band, so content just inside stays untouched.
    const int e = FBevel->BevelExtend(), er = FBevel->BevelExtendRight();
    const int w = Width(), h = Height();
    FillBorderStrip(TRect(0, 0, w, e));
    FillBorderStrip(TRect(0, e, e, h));
    FillBorderStrip(TRect(e, h - er, w, h));
    FillBorderStrip(TRect(w - er, e, w, h - er));
}

// ---- focus and mouse -------------------------------------------------------------------------

void TNuvCustomBevelPanel::DoMouseEnter() {
    const bool showsBevel = !Focused() && FFlat && !Entered();
    SetMouseAbove(true);
    if (showsBevel) InvalidateBorder();
    inherited::DoMouseEnter();
}

// ---- dispatch --------------------------------------------------------------------------------

void TNuvCustomBevelPanel::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_CTL3DCHANGED:
        if (Ctl3DNeedsRecreate()) RecreateWnd();
        Invalidate();
        return;
    case CM_NUVBEVELCHANGED:
        if (FBevel->SupportWindowsMode()) RecreateWnd();
        return;
    case CM_BORDERCHANGED:
        Invalidate();
        return;
    default:
        inherited::Dispatch(m);
    }
}
