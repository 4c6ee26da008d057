/*
 * A base face controller: it keeps the controls registered with it, watches each through a free
 * notification so that a destroyed control leaves the list, and counts state changes. Each Get
 * hook answers nullptr or nullopt here, meaning this controller supplies no value of its own.
 */
#include "controls/base/NuvFaceController.h"

#include "platform/forms/Controls.h"

#include <algorithm>

const TClassInfo& TNuvFaceController::StaticClassInfo() {
    static const TClassInfo info("TNuvFaceController", &TComponent::StaticClassInfo(), {});
    return info;
}

TNuvFaceController::TNuvFaceController(TComponent* AOwner) : TComponent(AOwner) {}

TNuvFaceController::~TNuvFaceController() {
    Destroying();
}

void TNuvFaceController::RegisterControl(TControl* Control) {
    // Null and duplicate registrations are ignored, so each control appears once and holds one
    // free notification.
    if (!Control || std::find(FControls.begin(), FControls.end(), Control) != FControls.end()) return;
    FControls.push_back(Control);
    FreeNotification(Control);
}

void TNuvFaceController::UnregisterControl(TControl* Control) {
    // The free notification is removed only for a control that was registered.
    if (std::erase(FControls, Control) > 0) RemoveFreeNotification(Control);
}

void TNuvFaceController::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Any removed component is erased by its pointer value; a pointer not in the list leaves the
    // list unchanged.
    if (Operation == opRemove) std::erase(FControls, static_cast<TControl*>(AComponent));
}

void TNuvFaceController::StateChanged(TControl*) {
    // Here a state change is only counted.
    ++FStateChanges;
}

const TFont* TNuvFaceController::GetFont(const TControl&) {
    return nullptr;
}
TNuv3DCaption* TNuvFaceController::GetFont3D(const TControl&) {
    return nullptr;
}
std::optional<bool> TNuvFaceController::GetTransparent(const TControl&) {
    return std::nullopt;
}
std::optional<bool> TNuvFaceController::GetBorderCtlXP(const TControl&) {
    return std::nullopt;
}
std::optional<TColor> TNuvFaceController::GetBackColor(const TControl&) {
    return std::nullopt;
}
TNuvFillObject* TNuvFaceController::GetFillObject(const TControl&) {
    return nullptr;
}
TNuvBitmapEffectObject* TNuvFaceController::GetBackFX(const TControl&) {
    return nullptr;
}
std::optional<bool> TNuvFaceController::GetBorderCtl3D(const TControl&) {
    return std::nullopt;
}
TNuvBevel* TNuvFaceController::GetBevel(const TControl&) {
    return nullptr;
}
