/*
 * Finds background providers by dynamic_cast: a form's first non-control component that offers an
 * image, or, for a transparent control in another container, that parent when it offers one.
 */
#include "controls/base/NuvBackground.h"

#include "platform/forms/Forms.h"

INuvBackground* NuvBackgroundOf(TComponent* component) {
    return dynamic_cast<INuvBackground*>(component);
}

INuvBackground* NuvFormBackground(TCustomForm* form) {
    if (!form) return nullptr;
    for (TComponent* c : form->NonControlComponents()) {
        // A control asked about while it was still being built was listed before it was one.
        if (dynamic_cast<TControl*>(c)) continue;
        INuvBackground* b = NuvBackgroundOf(c);
        if (b && b->BackBitmapCheck()) return b;
    }
    return nullptr;
}

INuvBackground* NuvBackgroundSource(const TControl& control, bool transparentSet) {
    TWinControl* parent = control.Parent();
    if (!parent) return nullptr;
    // A form parent is settled here, before transparentSet is looked at.
    if (auto* form = dynamic_cast<TCustomForm*>(parent)) return NuvFormBackground(form);
    if (!transparentSet) return nullptr;
    INuvBackground* b = NuvBackgroundOf(parent);
    return b && b->BackBitmapCheck() ? b : nullptr;
}
