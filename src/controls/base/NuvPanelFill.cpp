// TNuvCustomPanelFill: a background from a fill object, and a caption.

#include "controls/base/NuvPanels.h"

#include "controls/base/NuvCaptionLayout.h"
#include "controls/base/NuvImageListBridge.h"
#include "platform/forms/Forms.h"
#include "platform/text/Text.h"

TNuvCustomPanelFill::TNuvCustomPanelFill(TComponent* AOwner, std::unique_ptr<TNuvBevel> ABevel)
    : TNuvCustomParentPanel(AOwner, std::move(ABevel)), FFontFx(std::make_unique<TNuvFxCaption>(this)),
      FFillObject(std::make_unique<TNuvFillObject>(this)) {
    // The caption effect and the fill object are owned by the panel, and their changes reach
    // ObjectChanged.
    FControlStyle |= csSetCaption;
    FFontFx->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    FFillObject->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
}

TNuvCustomPanelFill::~TNuvCustomPanelFill() {
    Destroying();
    // The owned objects outlive this body, so their callbacks into the panel are cleared here.
    FFontFx->OnChange = nullptr;
    FFillObject->OnChange = nullptr;
}

void TNuvCustomPanelFill::SetAlignment(TNuvAlignment Value) {
    if (Store(FAlignment, Value)) Invalidate();
}

void TNuvCustomPanelFill::SetTransparentBorder(bool Value) {
    if (Store(FTransparentBorder, Value)) Invalidate();
}

TNuvFillObject* TNuvCustomPanelFill::GetEffectiveFillObject() const {
    // A fill object supplied by the base wins; otherwise the panel's own is used. Either way the
    // result is never null, and IsEmpty and UpdateBackground dereference it on that basis.
    if (TNuvFillObject* f = inherited::GetEffectiveFillObject()) return f;
    return FFillObject.get();
}

TNuv3DCaption* TNuvCustomPanelFill::GetEffectiveFont3D() const {
    if (TNuv3DCaption* c = inherited::GetEffectiveFont3D()) return c;
    return FFontFx.get();
}

bool TNuvCustomPanelFill::IsEmpty() {
    return inherited::IsEmpty() && Caption().empty() && GetEffectiveFillObject()->Empty();
}

void TNuvCustomPanelFill::UpdateBackground(bool Force) {
    if (!HandleAllocated()) return;
    const bool transparent = GetEffectiveTransparent();
    TNuvFillObject& fill = *GetEffectiveFillObject();
    TNuvBitmapEffectObject& fx = GetEffectiveBackFX();
    // The cached background is dropped, and FNeedInvalidate set, when an opaque panel has an empty
    // fill, or when a transparent one has no forwarded, enabled effect to apply.
    if ((fill.Empty() && !transparent) || (transparent && (!fx.Enabled() || !FFwdBackFX))) {
        FBack.reset();
        FNeedInvalidate = true;
        return;
    }
    // A gradient stretches with the panel, so it is painted again whatever the size.
    if (!Force && fill.Style() != sfGradient && BackCoversClient()) return;
    if (transparent) {
        CopyParentBackground();
        return;
    }
    if (!FBack) FBack = std::make_unique<TBitmap>();
    FBack->SetSize(Width(), Height());
    // The panel's Color is handed to the fill as its base colour. The bitmap is then made 24-bit
    // before the effect draws on it.
    fill.FillCanvas(FBack->Canvas(), FBack->BoundsRect(), Color());
    FBack->SetPixelFormat(pf24bit);
    fx.Draw(*FBack);
}

void TNuvCustomPanelFill::ObjectChanged(TNuvObject* Sender) {
    if (IsUpdating()) return;
    // A caption-effect change is handled even while loading; only an open update bracket stops it.
    // The font is replaced by Arial only when the caption is turned and the current font is not
    // TrueType.
    if (Sender == FFontFx.get()) {
        // Only outline fonts turn.
        if (FFontFx->Angle() != 0 && !IsTrueTypeFont(Font())) Font().SetName("Arial");
        BackUpdate();
        return;
    }
    if (ComponentState() & (csLoading | csReading | csDestroying)) return;
    // Every other change first rebuilds the background with Force, whatever object reported it.
    UpdateBackground(true);
    if (Sender == FBevel.get()) {
        TNuvCustomBevelPanel::ObjectChanged(Sender);
        Perform(CM_NUVBEVELCHANGED);
        // Children are told that the colour changed, because the background under them may have
        // changed with the bevel.
        NotifyChildren(CM_COLORCHANGED);
        return;
    }
    Invalidate();
    // A change of the fill or of the background effect also passes the new background on through
    // BackUpdate.
    if (Sender == FFillObject.get() || Sender == &GetEffectiveBackFX()) BackUpdate();
}

void TNuvCustomPanelFill::ImageListChanged(TNuvObject*) {
    TBitmap picture;
    // The current item is copied into the fill's list bitmap, or that bitmap is cleared when the
    // item is invalid. The change then runs as a fill change.
    if (NuvIMLGetBitmap(ImageList(), ListIndex(), ImageIndex(), picture, clNone))
        FFillObject->SetListBitmap(picture);
    else
        FFillObject->ClearListBitmap();
    ObjectChanged(FFillObject.get());
}

void TNuvCustomPanelFill::Loaded() {
    inherited::Loaded();
    // At design time a panel that takes its parent's background refreshes it once loading is done.
    // A forwarded effect is applied after that.
    if (IsDesigning() && BackgroundFromParent()) BackUpdate();
    if (FFwdBackFX) ApplyBackFX();
}

void TNuvCustomPanelFill::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        inherited::Dispatch(m);
        ObjectChanged(nullptr);
        return;
    case CM_FONTCHANGED:
        inherited::Dispatch(m);
        // A font change is treated as a caption-effect change, so the TrueType check for a turned
        // caption runs again.
        ObjectChanged(FFontFx.get());
        return;
    case WM_SIZE:
        inherited::Dispatch(m);
        // A gradient stretches with the panel, so after a resize the children are told their
        // background colour changed.
        if (GetEffectiveFillObject()->Style() == sfGradient) NotifyChildren(CM_COLORCHANGED);
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TNuvCustomPanelFill::Paint() {
    if (IsLoading()) return;
    // Nothing is painted while loading, nor while the panel is owned by a form and not showing.
    // The background is always filled before the empty check.
    if (dynamic_cast<TCustomForm*>(Owner()) && !Showing()) return;
    FillBackground();
    if (IsEmpty()) {
        if (IsDesigning()) DrawDesignOutline(Canvas());
        return;
    }
    TRect captionRect = ClientRect();
    // The bevel is painted, and returns the inner rect for the caption, unless the panel is flat,
    // not Entered, and TNuvCustomControl::GetEffectiveBevel gives no bevel.
    if (!FFlat || Entered() || TNuvCustomControl::GetEffectiveBevel())
        captionRect = GetEffectiveBevel()->PaintBevel(Canvas(), ClientRect(), FTransparentBorder);
    DrawCaption(captionRect, FAlignment);
}

void TNuvCustomPanelFill::DrawCaption(TRect Rect, TNuvAlignment Alignment) {
    if (Caption().empty()) return;
    TCanvas& c = Canvas();
    c.Brush().Color = Color();
    c.Font() = GetEffectiveFont();
    TNuv3DCaption* caption = GetEffectiveFont3D();
    const unsigned readingOrder = DrawTextBiDiModeFlagsReadingOnly();
    auto* fx = dynamic_cast<TNuvFxCaption*>(caption);
    if (fx && fx->Angle() != 0 && Alignment != agTopLeft) {
        // A turned caption is measured and its box placed; the text then starts at the box.
        TRect block = Rect;
        fx->BeginUpdate();
        CalcText3DRect(Caption(), fx, DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | readingOrder, 0, false,
                       false, c.Font(), block);
        fx->EndUpdate(false);
        Rect = NuvAlignRect(block, Rect, Alignment);
    }
    const std::uint32_t format =
        readingOrder | NuvAlignmentTextFlags(Alignment) | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS;
    // The caption is drawn as one line, with & shown as written and tabs expanded. It uses the
    // disabled style when the panel is disabled and is clipped to Rect.
    TNuvDrawTextStyles styles{Enabled() ? dtEnabled : dtDisabled, dtClip};
    DrawText3D(c, Caption(), caption, nullptr, styles, format, Rect);
}
