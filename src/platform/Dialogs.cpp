// What the dialogs and their forms share.

#include "platform/Dialogs.h"

#include "platform/Canvas.h"
#include "platform/DialogsForms.h"

const TClassInfo& TCommonDialog::StaticClassInfo() {
    using C = TCommonDialog;
    // Title is the one property this adds to TComponent's info.
    static const TClassInfo info = TClassInfoBuilder<C>("TCommonDialog", &TComponent::StaticClassInfo())
                                       .Str("Title", &C::Title, &C::SetTitle)
                                       .Build();
    return info;
}

const TClassInfo& TDialogLabel::StaticClassInfo() {
    // No published properties of its own.
    static const TClassInfo info("TDialogLabel", &TGraphicControl::StaticClassInfo(), {});
    return info;
}

void TDialogLabel::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    // A transparent background lets the text sit on whatever was painted under it.
    canvas.SetBkMode(bkTransparent);
    TRect r = ClientRect();
    // One vertically centred line with no & prefix handling; long text ends in an ellipsis, or,
    // with PathEllipsis, the middle of a path is shortened.
    canvas.DrawText(Caption(), r,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                        (PathEllipsis ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS));
}
