/*
 * Keeps a label and its control's link pointing at each other. The label holds a raw FLink and the
 * link holds a component reference; Unbind clears both sides, so either one can be destroyed
 * first. Setup makes the label under the control's owner and asks for free notification, so the
 * control hears when the label is removed. Place and SyncState copy parent, position, visibility
 * and enabled state from the control to the label. A resize of the label calls Place again, and a
 * flag stops that from recursing.
 */
#include "controls/text/NuvBoundLabel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

const TEnumInfo& NuvLabelPositionInfo() {
    return EnumInfoOf<TNuvLabelPosition>();
}

const TClassInfo& TNuvBoundLabel::StaticClassInfo() {
    static const TClassInfo info("TNuvBoundLabel", &TNuvSimpleLabel::StaticClassInfo(), {});
    return info;
}

// ---- TNuvBoundLabel --------------------------------------------------------------------------

TNuvBoundLabel::TNuvBoundLabel(TComponent* AOwner) : TNuvSimpleLabel(AOwner) {}

// Unbinding clears the link's reference, so the control no longer places or syncs a label that is
// being torn down.
TNuvBoundLabel::~TNuvBoundLabel() {
    Destroying();
    if (FLink) FLink->Unbind();
}

TControl* TNuvBoundLabel::BoundControl() const {
    return FLink ? &FLink->Control() : nullptr;
}

// A label that resizes itself to a new caption comes here, so its origin is worked out again from
// its new size. With lpLeft this keeps its right edge at the spacing from the control.
void TNuvBoundLabel::Resize() {
    inherited::Resize();
    if (FLink) FLink->Place();
}

// ---- TNuvBoundLabelLink ----------------------------------------------------------------------

TNuvBoundLabelLink::~TNuvBoundLabelLink() {
    Unbind();
}

// The back pointer is cleared only if it still points at this link. The free notification is
// removed only while the reference reports the label alive.
void TNuvBoundLabelLink::Unbind() {
    TNuvBoundLabel* label = FEditLabel.Raw();
    if (label && label->FLink == this) label->FLink = nullptr;
    if (label && FEditLabel.Alive()) FControl.RemoveFreeNotification(label);
    FEditLabel = {};
    FHasBoundLabel = false;
}

// The label is taken before Unbind clears the reference. If its owner is being destroyed, it frees
// the label with its other components, so the label is not freed here.
void TNuvBoundLabelLink::Release() {
    TNuvBoundLabel* label = Label();
    Unbind();
    if (!label) return;
    const TComponent* owner = label->Owner();
    if (owner && owner->IsDestroying()) return;
    label->Free();
}

TNuvBoundLabel& TNuvBoundLabelLink::Setup() {
    if (!Label()) {
        // A control without an owner becomes the label's owner itself.
        TComponent* owner = FControl.Owner() ? FControl.Owner() : &FControl;
        auto& label = MakeComponent<TNuvBoundLabel>(*owner);
        // The control is told when the label is removed and passes that to Notification, which
        // unbinds.
        label.FreeNotification(&FControl);
        label.FLink = this;
        FEditLabel = &label;
        FHasBoundLabel = true;
        // A new label takes the control's visibility and enabled state at once while Sync is on.
        SyncState();
    }
    Place();
    return *Label();
}

std::string TNuvBoundLabelLink::Caption() const {
    const TNuvBoundLabel* label = Label();
    return label ? label->Caption() : std::string();
}

void TNuvBoundLabelLink::SetCaption(const std::string& Value) {
    if (!Label() && Value.empty()) return;
    Setup().SetCaption(Value);
    // An auto-sized label placed itself on its new size; one of fixed size needs no new place.
}

void TNuvBoundLabelLink::SetPosition(TNuvLabelPosition Value) {
    if (Store(FLabelPosition, Value)) Place();
}

void TNuvBoundLabelLink::SetSpacing(int Value) {
    // The value is clamped before Store, so a value that clamps to the stored spacing triggers no
    // new Place.
    if (Store(FLabelSpacing, std::clamp(Value, -MaxControlExtent, MaxControlExtent))) Place();
}

void TNuvBoundLabelLink::SetSync(bool Value) {
    if (Store(FLabelSync, Value)) SyncState();
}

TPoint TNuvBoundLabelLink::LabelOrigin(const TRect& C, TSize L, TNuvLabelPosition Position, int Spacing) {
    // Wide enough for any control coordinates, sizes and spacing; the label's SetBounds keeps
    // the result within the coordinates' range.
    const std::int64_t left = C.Left, top = C.Top, width = C.Width(), height = C.Height();
    // The division truncates toward zero: with H = 21 and h = 14 the offset is 3, so odd
    // differences sit the label one pixel high.
    const std::int64_t middle = top + (height - L.cy) / 2;
    std::int64_t x = left, y = top;
    // Example: control at (10, 20) sized 100x21, label 40x13, spacing 3. lpLeft gives x = 10 - 40
    // - 3 = -33 and y = 20 + (21 - 13) / 2 = 24; lpAbove gives (10, 20 - 13 - 3) = (10, 4).
    switch (Position) {
    case lpAbove:
        y = top - L.cy - Spacing;
        break;
    case lpBelow:
        y = top + height + Spacing;
        break;
    case lpLeft:
        x = left - L.cx - Spacing;
        y = middle;
        break;
    case lpRight:
        x = left + width + Spacing;
        y = middle;
        break;
    }
    return {Saturate(x), Saturate(y)};
}

void TNuvBoundLabelLink::Place() {
    TNuvBoundLabel* label = Label();
    // FPlacing stops the re-entry that SetParent or SetBounds cause when the label's Resize calls
    // back here.
    if (!label || FPlacing || FControl.IsLoading() || FControl.IsDestroying()) return;
    FPlacing = true;
    // The guard resets the flag on every return, including the early one after SetParent.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FPlacing};
    // SetParent can end with the label freed and unbound, so this reference is checked before the
    // label is used again.
    TComponentRef<TNuvBoundLabel> alive(label);
    if (label->Parent() != FControl.Parent()) label->SetParent(FControl.Parent());
    if (!alive) return;
    // The label keeps its current size; only its origin moves.
    const TPoint at = LabelOrigin(FControl.BoundsRect(), TSize{label->Width(), label->Height()},
                                  FLabelPosition, FLabelSpacing);
    label->SetBounds(at.X, at.Y, label->Width(), label->Height());
}

void TNuvBoundLabelLink::SyncState() {
    TNuvBoundLabel* label = Label();
    if (!label || !FLabelSync || FControl.IsDestroying()) return;
    label->SetVisible(FControl.Visible());
    // Label() is read again because SetVisible may have led to the label being removed and
    // unbound.
    if (Label()) label->SetEnabled(FControl.Enabled());
}

void TNuvBoundLabelLink::Notification(TComponent* AComponent, TOperation Operation) {
    // Only removal of the bound label matters; other components reported to the control are
    // ignored.
    if (Operation == opRemove && AComponent && AComponent == FEditLabel.Raw()) Unbind();
}
