/*
 * Ends update brackets, rejects assignment from any other object, and calls OnChange only when no
 * update is active.
 */
#include "graphics/NuvObject.h"

#include <stdexcept>
#include <string>

void TNuvObject::EndUpdate(bool aValue) {
    (void)FUpdate.End();
    // The bracket is ended first because Changed stays silent while an update is active.
    if (aValue) Changed();
}

void TNuvObject::Assign(const TNuvObject& Source) {
    if (&Source == this) return;
    throw std::invalid_argument("Cannot assign a " + std::string(Source.ClassName()) + " to a " +
                                std::string(ClassName()));
}

void TNuvObject::Changed() {
    if (!FUpdate.Active() && OnChange) OnChange(this);
}
