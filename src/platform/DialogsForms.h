#pragma once
// What the dialog forms share: a line of static text, and the construction of named parts.
// The forms themselves are reached only through the dialogs' Execute; their parts by name.

#include "platform/Controls.h"
#include "platform/Forms.h"

#include <string>

// One line of text in the parent's colour, left-aligned and vertically centred. With
// PathEllipsis a text too long for the control loses its middle ("/home/…/themes").
class TDialogLabel : public TGraphicControl {
    NUV_CLASS_INFO(TGraphicControl)

public:
    explicit TDialogLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}
    bool PathEllipsis = false;

protected:
    void Paint() override;
};

// A part of a form: owned by it, named, placed and shown in parent.
template <class T> T& AddDialogPart(TCustomForm& form, TWinControl& parent, const char* name, TRect bounds) {
    T& part = MakeComponent<T>(form);
    part.SetName(name);
    part.SetBoundsRect(bounds);
    part.SetParent(&parent);
    return part;
}
