#pragma once
// platform/core: what every other folder builds on: basic types and geometry (Types.h), the
// component model with its published properties (this header, PublishedProperties.h), string
// lists and ini files (Strings.h, IniFiles.h), small containers (FlatMap.h, OrderList.h,
// UpdateBracket.h) and name suggestions (NearestName.h).
//
// The component model: objects with a class name and published properties, and components that
// own other components. An owner deletes what it owns; a component that is deleted first leaves
// its owner and tells everyone who asked to be told (free notification).

#include "platform/core/PublishedProperties.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Called on the owner when a component comes or goes, on both sides of a free-notification
    // link when one side is destroyed, and forwarded from an owner to the owned components that
    // take part: those with a free-notification link, those that asked (SetHearsSiblings), and
    // those that own components that take part. A component without a link has no reference to
    // drop, so the others are not visited and a form with many components stays cheap to fill
    // and to empty; an override that watches components it holds no link to asks to hear.
    virtual void Notification(TComponent* component, TOperation operation);
    // Asks to hear of every component that comes to or goes from the owner (and from the
    // owner's owner, and so on), whether or not this one holds a reference to it.
    void SetHearsSiblings(bool hears);
    virtual void Loaded();
    virtual void ValidateRename(TComponent* component, const std::string& oldName,
                                const std::string& newName);
    // Called first by destructors of subclasses that must stop reacting before their own parts
    // go away; idempotent.
    void Destroying();
    void SetDesigning(bool designing);

private:
    // Owned components by name, letter case ignored (unnamed ones are not listed).
    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept;
    };
    struct TNameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept { return SameText(a, b); }
    };
    using TNameIndex = std::unordered_multimap<std::string, TComponent*, TNameHash, TNameEqual>;

    void SetReference(bool) {}
    void RemoveNotification(TComponent* component);
    void IndexName(TComponent* component);
    void UnindexName(TComponent* component);
    // Whether this component hears its owner's notifications (see SetHearsSiblings).
    [[nodiscard]] bool TakesPart() const {
        return FHearsSiblings || !FFreeNotifies.empty() || FTakingPart > 0;
    }
    // Brings the owner's list of taking-part components up to date after one of the inputs of
    // TakesPart changed, and the owner's owner after it, as far as anything changes.
    void UpdateTakingPart();
    void AddTakingPart(TComponent* component);
    void DropTakingPart(TComponent* component);

    TComponent* FOwner = nullptr;
    std::size_t FOwnerIndex = 0;          // position in the owner's FComponents
    std::vector<TComponent*> FComponents; // owned, in insertion order
    TNameIndex FNames;                    // of FComponents
    // The owned components that take part, in the order of FComponents. While a notification
    // runs through it (FNotifying) a component that leaves is only blanked and one that comes is
    // appended; the list is tidied when the notification ends.
    std::vector<TComponent*> FTakingPartList;
    int FTakingPart = 0; // the entries of FTakingPartList that are not blank
    int FNotifying = 0;
    bool FListedAsTakingPart = false; // in the owner's FTakingPartList
    bool FHearsSiblings = false;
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
