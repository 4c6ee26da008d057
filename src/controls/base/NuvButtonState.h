#pragma once
// The one state value of every button-like control and button part: the speed button's face, a
// check box's glyph, a tool button, the arrows of spin buttons and scroll bars, the scroll
// buttons of the button bar. The press state machine (TNuvPressState) moves between bsUp,
// bsMouseOver, bsDown and bsDisabledUp; a control whose value keeps it down (a pressed group
// member, a checked tool button) shows bsOptionSet or bsDisabledDown instead, and the speed
// button's open menu bsDropDownOpen.

#include "graphics/NuvGraph.h"

#include <array>
#include <cstdint>
#include <string_view>

enum TNuvButtonState : std::uint8_t {
    bsUp,           // normal
    bsDisabledUp,   // disabled
    bsMouseOver,    // hot: the pointer is over it
    bsOptionSet,    // stays down: a pressed group member, a checked button
    bsDown,         // pressed: held with the pointer over it
    bsDragOver,     // no control sets it
    bsDropDownOpen, // its drop-down menu is open
    bsDisabledDown, // disabled while it stays down
    bsDefaultEd     // no control sets it
};

template <> struct TNuvEnumNames<TNuvButtonState> {
    static constexpr std::string_view TypeName = "TNuvButtonState";
    static constexpr std::array<std::string_view, 9> Items{"bsUp",           "bsDisabledUp",   "bsMouseOver",
                                                           "bsOptionSet",    "bsDown",         "bsDragOver",
                                                           "bsDropDownOpen", "bsDisabledDown", "bsDefaultEd"};
};

// Themed parts keep their details in the order normal, hot, pressed, disabled; the place of a
// state in that row. The down states count as pressed, the two disabled ones as disabled.
[[nodiscard]] constexpr int ButtonStateDetailOffset(TNuvButtonState State) {
    constexpr std::array<std::uint8_t, 9> Offsets{0, 3, 1, 2, 2, 0, 2, 3, 0};
    return State < Offsets.size() ? Offsets[State] : 0;
}
