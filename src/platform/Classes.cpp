/*
 * Runs the component model: identifier checks, the class info of the base classes, and the
 * ownership tree. An owner lists what it owns and deletes it in its destructor. Free-notification
 * links are stored on both sides, so the destruction of either end reaches the other through
 * Notification. Insertion, removal, renaming, design mode and loading all walk this tree. Loading
 * is marked top-down by BeginLoading and cleared bottom-up by EndLoading.
 */
#include "platform/Classes.h"

#include <algorithm>
#include <cctype>

bool IsValidIdent(std::string_view name) {
    if (name.empty()) return false;
    // The cast to unsigned char keeps std::isalpha defined for bytes above 127.
    auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    if (!alpha(name.front())) return false;
    // The first character was checked above, so digits are accepted only after it: "_a1" passes,
    // "1a" fails.
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return alpha(c) || std::isdigit(static_cast<unsigned char>(c)); });
}

const TClassInfo& TObject::StaticClassInfo() {
    // A function-local static is built on first call, so a derived class's info can point at its
    // parent's regardless of initialization order across files.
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

TComponent::TComponent(TComponent* AOwner) {
    // The name is still empty here, so insertion skips the name check and only adds the component
    // and sends opInsert.
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // This expires the LifeToken of this component and of everything it owns before any teardown,
    // so TComponentRef holders read nullptr from here on.
    Destroying();
    // Tell those who hold references before anything else goes away.
    while (!FFreeNotifies.empty()) {
        // The link is popped before the calls, so the loop ends even if a handler also removes
        // links.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        other->RemoveNotification(this);
        other->Notification(this, opRemove);
    }
    // The classic order: the most recently inserted component is freed first.
    while (!FComponents.empty()) {
        TComponent* child = FComponents.back();
        // Removed before the delete, so the child's destructor finds no owner to leave, and the
        // remaining components hear opRemove.
        RemoveComponent(child);
        delete child;
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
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
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::ValidateRename(TComponent* component, const std::string& oldName,
                                const std::string& newName) {
    // A change of letter case only ("Edit1" to "EDIT1") skips the search, which would find the
    // component itself.
    if (component && !SameText(oldName, newName) && FindComponent(newName))
        throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::SetName(const std::string& name) {
    if (FName == name) return;
    // An empty name skips the identifier check and can never clash, because FindComponent returns
    // nullptr for it.
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    // Validation runs before the assignment, so after a throw the old name stays.
    if (FOwner) FOwner->ValidateRename(this, FName, name);
    FName = name;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    // A clash throws before the component leaves its old owner, so it stays where it was.
    if (!component->FName.empty()) ValidateRename(component, "", component->FName);
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    FComponents.push_back(component);
    component->FOwner = this;
    // Joining a designing owner sets design mode; joining a non-designing one leaves the flag as
    // it was.
    if (FComponentState & csDesigning) component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this) return;
    // Sent before the erase, which also cuts any free-notification link between owner and
    // component.
    Notification(component, opRemove);
    std::erase(FComponents, component);
    component->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Each side is checked separately, so repeated calls from either end add no duplicates.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
        component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    RemoveNotification(component);
    component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) {
    std::erase(FFreeNotifies, component);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component) RemoveFreeNotification(component);
    // A copy: a handler may create or delete components.
    const std::vector<TComponent*> owned = FComponents;
    for (TComponent* c : owned)
        if (c != component && std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
            c->Notification(component, operation);
}

void TComponent::BeginLoading() {
    FComponentState |= csLoading;
    for (TComponent* c : FComponents)
        c->BeginLoading();
}

void TComponent::EndLoading() {
    const std::vector<TComponent*> owned = FComponents;
    for (TComponent* c : owned)
        c->EndLoading();
    // Loaded runs only where BeginLoading set the mark, after every owned component has finished.
    if (FComponentState & csLoading) Loaded();
}

void TComponent::Loaded() {
    FComponentState &= ~unsigned(csLoading);
}
