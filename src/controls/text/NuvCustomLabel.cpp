/*
 * Draws a caption with a rotatable effect inside an optional bevel. A change to the bevel or the
 * effect adjusts the bounds before the label is marked changed, because the bevel width is the
 * auto-size margin. Font changes that arrive as messages are checked against the rotation before
 * the base class handles them.
 */
#include "controls/text/NuvCustomLabel.h"

#include "controls/base/NuvCaptionLayout.h"
#include "platform/text/Text.h"

const TClassInfo& TNuvCustomLabel::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomLabel", &TNuvBaseLabel::StaticClassInfo(), {});
    return info;
}

TNuvCustomLabel::TNuvCustomLabel(TComponent* AOwner)
    : TNuvBaseLabel(AOwner), FBevel(std::make_unique<TNuvBevel>(this)),
      FFontFx(std::make_unique<TNuvFxCaption>(this)) {
    FBevel->OnChange = [this](TNuvObject* Sender) {
        AdjustBounds();
        ObjectChanged(Sender);
    };
    FFontFx->OnChange = [this](TNuvObject*) { FontFXChanged(); };
}

TNuvCustomLabel::~TNuvCustomLabel() {
    Destroying();
    // The handlers are cleared after Destroying so that tearing down the bevel and effect cannot
    // call back into the label.
    FBevel->OnChange = nullptr;
    FFontFx->OnChange = nullptr;
}

void TNuvCustomLabel::FontFXChanged() {
    if (FFontFx->Angle() != 0 && !IsTrueTypeFont(Font())) Font().SetName("Arial");
    AdjustBounds();
    ObjectChanged(FFontFx.get());
}

void TNuvCustomLabel::Dispatch(TMessage& m) {
    if (m.Msg == CM_FONTCHANGED && FFontFx->Angle() != 0 && !IsTrueTypeFont(Font())) {
        // A bitmap font cannot turn: the caption straightens instead.
        FFontFx->BeginUpdate();
        FFontFx->SetAngle(0);
        FFontFx->EndUpdate(false);
    }
    inherited::Dispatch(m);
}

void TNuvCustomLabel::Paint() {
    if (IsLoading()) return;
    if (IsEmpty() && FTransparent) {
        if (IsDesigning()) DrawDesignOutline(Canvas());
        return;
    }
    if (!FTransparent) FillClient();
    TCanvas& c = Canvas();
    TRect r = ClientRect();
    if (StatusBarControl()) r.Left += StatusBarGap();
    if (FBevel->BevelExtend() > 0)
        r = FBevel->PaintBevel(c, r, FBevel->BorderColor() == Color() || FTransparent);
    const TRect inside = r;
    const bool top = NuvAlignmentIsTop(FAlignment);
    const int tracing = FFontFx->Tracing();
    // Without AutoSize, the caption block is measured and aligned within the bevel's inner area in
    // three cases. These are a turned caption that is not top-left, a traced caption, and an
    // untraced caption that is not top-aligned. Otherwise the text starts from r as it is.
    if (!AutoSize() &&
        ((FFontFx->Angle() != 0 && FAlignment != agTopLeft) || tracing > 0 || (tracing == 0 && !top)))
        r = NuvAlignRect(MeasureCaption(r), inside, FAlignment);
    const TColor color = PhaseColor();
    // clNone means nothing is drawn in this phase; the background and bevel are already painted.
    if (color == clNone || Caption().empty()) return;
    PrepareFont(c);
    c.Font().SetColor(color);
    const TNuvDrawTextStyles styles{Enabled() ? dtEnabled : dtDisabled, dtClip};
    DrawText3D(c, Caption(), FFontFx.get(), &inside, styles, TextFlags(), r);
}
