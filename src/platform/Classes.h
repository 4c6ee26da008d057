#pragma once
// The component model: objects with a class name and published properties, and components that
// own other components. An owner deletes what it owns; a component that is deleted first leaves
// its owner and tells everyone who asked to be told (free notification).

#include "platform/PublishedProperties.h"
#include "platform/Types.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TClassInfo& StaticClassInfo();
    [[nodiscard]] virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    [[nodiscard]] const std::string& ClassName() const { return ClassInfo().Name(); }
    [[nodiscard]] bool InheritsFrom(const TClassInfo& c) const { return ClassInfo().InheritsFrom(c); }
};

class TPersistent : public TObject {
    NUV_CLASS_INFO(TObject)
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Modifier keys and mouse buttons held during an input event.
enum TShiftStateFlag : unsigned {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
using TShiftState = unsigned; // a set of TShiftStateFlag bits

class EComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TComponentStateFlag : unsigned {
    csLoading = 0x01,
    csReading = 0x02,
    csWriting = 0x04,
    csDestroying = 0x08,
    csDesigning = 0x10,
    csUpdating = 0x20,
};
using TComponentState = unsigned; // a set of TComponentStateFlag bits

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    NUV_CLASS_INFO(TPersistent)

public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    // Deletes the component through the ownership tree (the classic Free).
    void Free() { delete this; }

    [[nodiscard]] TComponent* Owner() const { return FOwner; }
    [[nodiscard]] int ComponentCount() const { return int(FComponents.size()); }
    [[nodiscard]] TComponent* Components(int index) const { return FComponents.at(std::size_t(index)); }
    [[nodiscard]] const std::vector<TComponent*>& ComponentList() const { return FComponents; }
    // The owned component of that name (letter case ignored), or nullptr.
    [[nodiscard]] TComponent* FindComponent(std::string_view name) const;

    [[nodiscard]] const std::string& Name() const { return FName; }
    // Names are identifiers, unique among the owner's components (letter case ignored); a bad or
    // duplicate name raises EComponentError and leaves the old name.
    virtual void SetName(const std::string& name);
    [[nodiscard]] long long Tag() const { return FTag; }
    void SetTag(long long tag) { FTag = tag; }

    [[nodiscard]] TComponentState ComponentState() const { return FComponentState; }
    [[nodiscard]] bool IsLoading() const { return FComponentState & csLoading; }
    [[nodiscard]] bool IsDesigning() const { return FComponentState & csDesigning; }
    [[nodiscard]] bool IsDestroying() const { return FComponentState & csDestroying; }

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Both sides learn of the other's destruction through Notification(..., opRemove).
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Marks this component and everything it owns as loading; EndLoading clears the mark and
    // calls Loaded on each, owned components first.
    void BeginLoading();
    void EndLoading();

    // Shared with TComponentRef: expires when destruction starts.
    [[nodiscard]] std::weak_ptr<const bool> LifeToken() const { return FAlive; }

protected:
    // Forwarded to every owned component, so a form's components all hear of each other.
    virtual void Notification(TComponent* component, TOperation operation);
    virtual void Loaded();
    virtual void ValidateRename(TComponent* component, const std::string& oldName,
                                const std::string& newName);
    // Called first by destructors of subclasses that must stop reacting before their own parts
    // go away; idempotent.
    void Destroying();
    void SetDesigning(bool designing);

private:
    void SetReference(bool) {}
    void RemoveNotification(TComponent* component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;   // owned
    std::vector<TComponent*> FFreeNotifies; // not owned
    std::string FName;
    long long FTag = 0;
    TComponentState FComponentState = 0;
    std::shared_ptr<const bool> FAlive = std::make_shared<const bool>(true);
};

// A reference that reads nullptr once its component started destruction: for callbacks that may
// delete their sender.
template <class T> class TComponentRef {
public:
    TComponentRef() = default;
    TComponentRef(T* component) : FPtr(component) {
        if (component) FAlive = component->LifeToken();
    }
    [[nodiscard]] T* Get() const { return FAlive.expired() ? nullptr : FPtr; }
    [[nodiscard]] bool Alive() const { return Get() != nullptr; }
    // The pointer it was made from, alive or not: for identity comparisons only.
    [[nodiscard]] T* Raw() const { return FPtr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Alive(); }

private:
    T* FPtr = nullptr;
    std::weak_ptr<const bool> FAlive;
};

// Creates a component owned (and later deleted) by owner.
template <class T, class... A> T& MakeComponent(TComponent& owner, A&&... args) {
    return *new T(&owner, std::forward<A>(args)...);
}

// Component and property names compare with SameText (Types.h), letter case ignored.
// A name: a letter or underscore, then letters, digits and underscores.
[[nodiscard]] bool IsValidIdent(std::string_view name);
