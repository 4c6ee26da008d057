/*
 * Holds a scroll bar's settings as a standalone object and moves them two ways: Assign copies them
 * from another settings object, and AssignToScrollBar pushes them into a live bar. The owned fill
 * and bevel pass their change notices on through Changed, so editing either one counts as a change
 * of this object.
 */
#include "controls/lists/NuvScrollBarObject.h"

#include <stdexcept>

TNuvScrollBarObject::TNuvScrollBarObject(void* AOwner)
    : TNuvObject(AOwner), FBack(std::make_unique<TNuvFillObject>(this)),
      FBevel(std::make_unique<TScrollBarBevel>(this)) {
    // The lambdas capture this. The destructor clears them before the members are destroyed, so no
    // notice from the fill or bevel can reach Changed during teardown.
    FBack->OnChange = [this](TNuvObject*) { Changed(); };
    FBevel->OnChange = [this](TNuvObject*) { Changed(); };
}

TNuvScrollBarObject::~TNuvScrollBarObject() {
    FBack->OnChange = nullptr;
    FBevel->OnChange = nullptr;
}

void TNuvScrollBarObject::Assign(const TNuvObject& Source) {
    // A source of another kind falls back to the base class copy, and copying onto itself does
    // nothing.
    const auto* src = dynamic_cast<const TNuvScrollBarObject*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    if (src == this) return;
    // One notification for the whole copy.
    BeginUpdate();
    FBack->Assign(*src->FBack);
    FBevel->Assign(*src->FBevel);
    FAllowMousePos = src->FAllowMousePos;
    FTransparent = src->FTransparent;
    FCtl3D = src->FCtl3D;
    FParentCtl3D = src->FParentCtl3D;
    FButtonWidth = src->FButtonWidth;
    FLargeChange = src->FLargeChange;
    FSmallChange = src->FSmallChange;
    FCursor = src->FCursor;
    FColor = src->FColor;
    FThumbColor = src->FThumbColor;
    FBackStyle = src->FBackStyle;
    FBarWidth = src->FBarWidth;
    EndUpdate(true);
}

// Each value goes through the bar's own setter, so the bar reacts as it would to any change. The
// cursor kept here is not passed on, so the bar keeps its own.
void TNuvScrollBarObject::AssignToScrollBar(TNuvScrollBar& aValue) const {
    aValue.SetBack(*FBack);
    aValue.SetBevel(*FBevel);
    aValue.SetTransparent(FTransparent);
    aValue.SetCtl3D(FCtl3D);
    aValue.SetParentCtl3D(FParentCtl3D);
    aValue.SetButtonWidth(FButtonWidth);
    aValue.SetSmallChange(FSmallChange);
    aValue.SetLargeChange(FLargeChange);
    aValue.SetAllowMousePos(FAllowMousePos);
    aValue.SetBackStyle(FBackStyle);
    aValue.SetColor(FColor);
    aValue.SetThumbColor(FThumbColor);
    aValue.SetBarWidth(FBarWidth);
}
