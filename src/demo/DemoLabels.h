#pragma once
// The demonstration's forms caption their controls with plain labels, made and placed in one step.

#include "controls/text/NuvSimpleLabel.h"

#include <string_view>

// A plain label owned by Owner showing Text with its top-left corner at (Left, Top) of Parent.
inline TNuvSimpleLabel& PlaceLabel(TComponent& Owner, TWinControl& Parent, std::string_view Text, int Left,
                                   int Top) {
    auto& label = MakeComponent<TNuvSimpleLabel>(Owner);
    label.SetCaption(std::string(Text));
    label.SetLeft(Left);
    label.SetTop(Top);
    label.SetParent(&Parent);
    return label;
}
