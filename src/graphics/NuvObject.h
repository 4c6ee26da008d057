#pragma once
// The base of the persistent settings objects a control owns (gradients, bevels, fills, caption
// effects): they keep values, and report every change to their owner through one callback so
// the owner can relayout and repaint.

#include "platform/core/UpdateBracket.h"

#include <functional>
#include <string_view>

class TNuvObject {
public:
    using TChangeEvent = std::function<void(TNuvObject* Sender)>;

    // The owner is only remembered (the owning control or settings object, whatever its class);
    // behaviour reaches the owner through OnChange.
    explicit TNuvObject(void* AOwner = nullptr) : FOwner(AOwner) {}
    // Settings objects are copied with Assign, which notifies; plain copies would not.
    TNuvObject(const TNuvObject&) = delete;
    TNuvObject& operator=(const TNuvObject&) = delete;
    virtual ~TNuvObject() = default;

    [[nodiscard]] void* Owner() const { return FOwner; }
    [[nodiscard]] virtual std::string_view ClassName() const { return "TNuvObject"; }

    // The update state is a flag, not a counter: one EndUpdate ends any number of BeginUpdate,
    // and an EndUpdate without BeginUpdate ends nothing.
    void BeginUpdate() { FUpdate.Begin(); }
    // Ends the update; with aValue the change notification follows at once.
    void EndUpdate(bool aValue);
    [[nodiscard]] bool IsUpdating() const { return FUpdate.Active(); }

    // Copies the settings of Source. This base accepts only the object itself and throws
    // std::invalid_argument ("Cannot assign a X to a Y") for anything else; descendants accept
    // their own class and hand other sources here.
    virtual void Assign(const TNuvObject& Source);

    TChangeEvent OnChange;

protected:
    // The change notification: calls OnChange with this object unless updating. Descendants
    // refresh derived state first, then call this.
    virtual void Changed();

private:
    void* FOwner;
    TUpdateBracket FUpdate{TUpdateBracket::TKind::Flag};
};
