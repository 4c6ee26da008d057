/*
 * Keeps the ownership tree of components: each owner holds its children in insertion order with
 * their positions, a name index for case-insensitive lookup, and a position-sorted list of
 * children that take part in its notifications. Inserting, removing, renaming and freeing keep
 * those three in step, and free notifications link two components both ways so each is told when
 * the other goes. Design and loading states are pushed down the whole tree, and loading ends
 * children first.
 */
#include "platform/core/Classes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

// The first character must be a letter or underscore and every later one a letter, digit or
// underscore; for example "_x1" passes, "1x" and "" fail.
bool IsValidIdent(std::string_view name) {
    if (name.empty()) return false;
    auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    if (!alpha(name.front())) return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return alpha(c) || std::isdigit(static_cast<unsigned char>(c)); });
}

// Each class record is a function-local static built on its first call, and it points at its
// parent's record.
const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo info("TObject", nullptr, {});
    return info;
}

const TClassInfo& TPersistent::StaticClassInfo() {
    static const TClassInfo info("TPersistent", &TObject::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TComponent::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TComponent>("TComponent", &TPersistent::StaticClassInfo())
            .Str("Name", &TComponent::Name, &TComponent::SetName)
            .Int("Tag", &TComponent::Tag, &TComponent::SetTag)
            .Build();
    return info;
}

std::size_t TComponent::TNameHash::operator()(std::string_view name) const noexcept {
    // FNV-1a over the lower-case letters, so names that SameText calls equal hash alike.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        h ^= std::uint64_t(std::tolower(static_cast<unsigned char>(c)));
        h *= 1099511628211ull;
    }
    // Where size_t is 32 bits, only the low bits of the 64-bit hash are kept.
    return std::size_t(h);
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

// Destroying comes first so that children and notified components already see the destroying state
// while the teardown runs.
TComponent::~TComponent() {
    Destroying();
    // Tell those who hold references before anything else goes away.
    while (!FFreeNotifies.empty()) {
        // The entry is popped before the handlers run, so the loop ends even if a handler leaves
        // this component in the other's list.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        other->RemoveNotification(this);
        other->Notification(this, opRemove);
    }
    // The free-notification list is now empty, so whether this component still belongs in its
    // owner's taking-part list is checked again before the children go.
    UpdateTakingPart();
    // The classic order: the most recently inserted component is freed first.
    while (!FComponents.empty()) {
        TComponent* child = FComponents.back();
        RemoveComponent(child);
        delete child;
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
    // The guard makes a second call a no-op, so the destructor's call after an earlier explicit
    // one marks nothing twice.
    if (FComponentState & csDestroying) return;
    FComponentState |= csDestroying;
    FAlive.reset();
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::SetDesigning(bool designing) {
    if (designing)
        FComponentState |= csDesigning;
    else
        FComponentState &= ~unsigned(csDesigning);
    for (TComponent* c : FComponents)
        c->SetDesigning(designing);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    // Names are unique unless a ValidateRename override lets a duplicate in; then the first in
    // the list wins, as a search of the list would find it.
    const auto [first, last] = FNames.equal_range(name);
    TComponent* found = nullptr;
    for (auto it = first; it != last; ++it)
        if (!found || it->second->FOwnerIndex < found->FOwnerIndex) found = it->second;
    return found;
}

// Components with empty names are never indexed, which is why FindComponent turns down an empty
// name.
void TComponent::IndexName(TComponent* component) {
    if (!component->FName.empty()) FNames.emplace(component->FName, component);
}

void TComponent::UnindexName(TComponent* component) {
    if (component->FName.empty()) return;
    const auto [first, last] = FNames.equal_range(component->FName);
    // Only this component's entry is erased; a duplicate name held by another component stays
    // indexed.
    for (auto it = first; it != last; ++it)
        if (it->second == component) {
            FNames.erase(it);
            return;
        }
}

void TComponent::ValidateRename(TComponent* component, const std::string& oldName,
                                const std::string& newName) {
    // A change of case alone passes: renaming "Button1" to "BUTTON1" would otherwise find the
    // component itself. InsertComponent passes an empty old name, so any non-empty name is
    // checked.
    if (component && !SameText(oldName, newName) && FindComponent(newName))
        throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::SetName(const std::string& name) {
    if (FName == name) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    // Checking the new name before unindexing leaves the index and the name untouched when the
    // check throws.
    if (FOwner) {
        FOwner->ValidateRename(this, FName, name);
        FOwner->UnindexName(this);
    }
    FName = name;
    if (FOwner) FOwner->IndexName(this);
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    // The name clash is checked before the component leaves its old owner, so a throw leaves it
    // where it was.
    if (!component->FName.empty()) ValidateRename(component, "", component->FName);
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    // The position is the list size before the push, so positions stay 0 to size minus 1 in order.
    component->FOwnerIndex = FComponents.size();
    FComponents.push_back(component);
    component->FOwner = this;
    IndexName(component);
    // This needs FOwner set, since UpdateTakingPart does nothing for an unowned component.
    component->UpdateTakingPart();
    if (FComponentState & csDesigning) component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this) return;
    // Listeners are told while the component is still owned, with its name and position intact.
    Notification(component, opRemove);
    // A handler may have given it to another owner already.
    if (component->FOwner != this) return;
    UnindexName(component);
    if (component->FListedAsTakingPart) DropTakingPart(component);
    // Components leave from the end when their owner is freed; from elsewhere the ones behind
    // move up.
    const std::size_t at = component->FOwnerIndex;
    FComponents.erase(FComponents.begin() + std::ptrdiff_t(at));
    // Closing the gap keeps the positions dense; removing position 1 of 4 moves positions 2 and 3
    // to 1 and 2. Relative order is kept, so the taking-part list stays sorted.
    for (std::size_t i = at; i < FComponents.size(); ++i)
        FComponents[i]->FOwnerIndex = i;
    component->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
    // The link is stored on both sides, each at most once, so either side's removal can unlink
    // both.
    if (!component || component == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
        component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
    UpdateTakingPart();
    component->UpdateTakingPart();
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    RemoveNotification(component);
    component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) {
    if (std::erase(FFreeNotifies, component) > 0) UpdateTakingPart();
}

void TComponent::SetHearsSiblings(bool hears) {
    FHearsSiblings = hears;
    UpdateTakingPart();
}

void TComponent::UpdateTakingPart() {
    // The owner's list is changed only when the component's standing differs from what is
    // recorded.
    if (!FOwner || TakesPart() == FListedAsTakingPart) return;
    if (FListedAsTakingPart)
        FOwner->DropTakingPart(this);
    else
        FOwner->AddTakingPart(this);
}

void TComponent::AddTakingPart(TComponent* component) {
    component->FListedAsTakingPart = true;
    // While a notification walks the list, additions go to the end, beyond the count the walk
    // fixed, and are sorted in once the walk ends.
    if (FNotifying > 0) {
        FTakingPartList.push_back(component);
    } else {
        const auto at =
            std::upper_bound(FTakingPartList.begin(), FTakingPartList.end(), component->FOwnerIndex,
                             [](std::size_t index, const TComponent* c) { return index < c->FOwnerIndex; });
        FTakingPartList.insert(at, component);
    }
    ++FTakingPart;
    // The owner's own count changed, so its standing with its own owner is rechecked, which can
    // pass up the chain of owners.
    UpdateTakingPart();
}

void TComponent::DropTakingPart(TComponent* component) {
    component->FListedAsTakingPart = false;
    if (FNotifying > 0) {
        // Blanking instead of erasing keeps the positions the running walk is counting on; the
        // blanks are swept when the outermost walk ends.
        std::replace(FTakingPartList.begin(), FTakingPartList.end(), component,
                     static_cast<TComponent*>(nullptr));
    } else {
        const auto at =
            std::lower_bound(FTakingPartList.begin(), FTakingPartList.end(), component->FOwnerIndex,
                             [](const TComponent* c, std::size_t index) { return c->FOwnerIndex < index; });
        if (at != FTakingPartList.end() && *at == component) FTakingPartList.erase(at);
    }
    --FTakingPart;
    UpdateTakingPart();
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // A component being removed or freed loses its free-notification links with this one in both
    // directions.
    if (operation == opRemove && component) RemoveFreeNotification(component);
    if (FTakingPartList.empty()) return;
    // No copy: while this runs, leaving blanks an entry and coming appends one (not visited),
    // so the list can be walked by position whatever the handlers do.
    ++FNotifying;
    const std::size_t count = FTakingPartList.size();
    for (std::size_t i = 0; i < count; ++i) {
        TComponent* c = FTakingPartList[i];
        // Blank entries and the component the notice is about are skipped.
        if (c && c != component) c->Notification(component, operation);
    }
    // Only the outermost of nested notifications sweeps the blanks and restores position order.
    if (--FNotifying == 0) {
        std::erase(FTakingPartList, nullptr);
        const auto byPosition = [](const TComponent* a, const TComponent* b) {
            return a->FOwnerIndex < b->FOwnerIndex;
        };
        if (!std::is_sorted(FTakingPartList.begin(), FTakingPartList.end(), byPosition))
            std::stable_sort(FTakingPartList.begin(), FTakingPartList.end(), byPosition);
    }
}
void TComponent::BeginLoading() {
    FComponentState |= csLoading;
    for (TComponent* c : FComponents)
        c->BeginLoading();
}

void TComponent::EndLoading() {
    // The list is copied because a child's Loaded may insert or remove components; children finish
    // before this component's own Loaded runs.
    const std::vector<TComponent*> owned = FComponents;
    for (TComponent* c : owned)
        c->EndLoading();
    // Loaded runs only while the loading flag is still set, so a second EndLoading does not repeat
    // it.
    if (FComponentState & csLoading) Loaded();
}

void TComponent::Loaded() {
    FComponentState &= ~unsigned(csLoading);
}
