#pragma once
// Controls whose items a user picks (list boxes, combo boxes, radio and check groups, tab
// controls) tell a script where a user would click to pick an item, so a scripted pick goes
// through the same input, and raises the same events, as a user's.

#include "platform/core/Types.h"

#include <optional>

class TControl;

struct TPickClick {
    TControl* Control = nullptr;
    TPoint At; // in Control's client coordinates
};

class IItemPicker {
public:
    // The items a pick may name: 0 to PickCount() - 1.
    [[nodiscard]] virtual int PickCount() const = 0;
    // The click that takes the pick of item Index one step further, after Step clicks were made
    // for it (a combo box: its button, then the item in its list). The control first brings what
    // is to be clicked into view, as a user would scroll to it. Nothing once the item is picked.
    virtual std::optional<TPickClick> PickClick(int index, int step) = 0;

protected:
    ~IItemPicker() = default;
};
