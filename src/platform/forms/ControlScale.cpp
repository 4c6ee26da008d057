// Laying controls out again for another scale (see TControl::ChangeScale), and a form following
// its window's scale.

#include "platform/forms/Forms.h"
#include "platform/windows/ScreenScale.h"

void TControl::ChangeScale(int M, int D) {
    if (M == D || M <= 0 || D <= 0) return;
    int left = FLeft, top = FTop, width = FWidth, height = FHeight;
    if (FParent) {
        left = MulDiv(FLeft, M, D);
        top = MulDiv(FTop, M, D);
        width = MulDiv(FLeft + FWidth, M, D) - left;
        height = MulDiv(FTop + FHeight, M, D) - top;
    } else {
        width = MulDiv(FWidth, M, D);
        height = MulDiv(FHeight, M, D);
    }
    if (FControlStyle & csFixedWidth) width = FWidth;
    if (FControlStyle & csFixedHeight) height = FHeight;
    // The limits before the bounds, so that the scaled bounds are not held to the old ones; the
    // bounds were worked out first, as a limit that changes may already move the control.
    FConstraints.SetMinWidth(MulDiv(FConstraints.MinWidth(), M, D));
    FConstraints.SetMinHeight(MulDiv(FConstraints.MinHeight(), M, D));
    FConstraints.SetMaxWidth(MulDiv(FConstraints.MaxWidth(), M, D));
    FConstraints.SetMaxHeight(MulDiv(FConstraints.MaxHeight(), M, D));
    SetBounds(left, top, width, height);
    if (!FParentFont) FFont.ChangeScale(M, D);
}

void TWinControl::ChangeScale(int M, int D) {
    if (M == D || M <= 0 || D <= 0) return;
    DisableAlign();
    const std::vector<TControl*> children = FControls;
    for (TControl* child : children)
        child->ChangeScale(M, D);
    SetBorderWidth(MulDiv(FBorderWidth, M, D));
    TControl::ChangeScale(M, D);
    // The children were scaled against the old client area: their anchors now hold to the new
    // one, so the alignment below keeps them where they were put.
    for (TControl* child : FControls)
        child->UpdateAnchorRules();
    AlignCacheStale();
    FAlignPending = true;
    EnableAlign();
}

void TCustomForm::SetPixelsPerInch(int value) {
    if (value > 0) FPixelsPerInch = value;
}

void TCustomForm::ScaleForWindow() {
    ScaleTo(ScaleToPixelsPerInch(WindowSystem().Backend().WindowScale(FHandle)));
}

void TCustomForm::ScaleTo(int pixelsPerInch) {
    if (!FScaled || pixelsPerInch <= 0 || pixelsPerInch == FPixelsPerInch) return;
    ChangeScale(pixelsPerInch, FPixelsPerInch);
    FPixelsPerInch = pixelsPerInch;
    Invalidate();
}

int TScreen::PixelsPerInch() const {
    return ScaleToPixelsPerInch(WindowSystem().Backend().WindowScale(0));
}
