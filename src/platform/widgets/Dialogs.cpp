// What the dialogs and their forms share.

#include "platform/widgets/Dialogs.h"

#include "platform/raster/Canvas.h"
#include "platform/widgets/DialogsForms.h"

const TClassInfo& TCommonDialog::StaticClassInfo() {
    using C = TCommonDialog;
    // The class info is built once, on the first call, and registers Title (read by Title, written
    // by SetTitle) on top of TComponent's properties.
    static const TClassInfo info = TClassInfoBuilder<C>("TCommonDialog", &TComponent::StaticClassInfo())
                                       .Str("Title", &C::Title, &C::SetTitle)
                                       .Build();
    return info;
}

// Labels on dialog forms show '&' as written instead of marking an accelerator, are centred
// vertically, and end in an ellipsis when the text is too long for them.
TLabel& AddDialogLabel(TCustomForm& form, TWinControl& parent, const char* name, TRect bounds) {
    TLabel& label = AddDialogPart<TLabel>(form, parent, name, bounds);
    label.SetShowAccelChar(false);
    label.SetLayout(tlCenter);
    label.SetEllipsisPosition(epEndEllipsis);
    return label;
}
