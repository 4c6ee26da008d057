#pragma once
// What the dialog forms share: the construction of named parts, and their lines of static text.
// The forms themselves are reached only through the dialogs' Execute; their parts by name.

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/StdCtrls.h"

#include <string>

// One line of text in the parent's colour, left-aligned and vertically centred, shortened at its
// end when too long for its room; '&' is an ordinary character.
TLabel& AddDialogLabel(TCustomForm& form, TWinControl& parent, const char* name, TRect bounds);

// A part of a form: owned by it, named, placed and shown in parent.
template <class T> T& AddDialogPart(TCustomForm& form, TWinControl& parent, const char* name, TRect bounds) {
    T& part = MakeComponent<T>(form);
    part.SetName(name);
    part.SetBoundsRect(bounds);
    part.SetParent(&parent);
    return part;
}
