#pragma once
// The published simple label.

#include "controls/text/NuvCustomSimpleLabel.h"

class TNuvSimpleLabel : public TNuvCustomSimpleLabel {
    NUV_CLASS_INFO(TNuvCustomSimpleLabel)

public:
    explicit TNuvSimpleLabel(TComponent* AOwner) : TNuvCustomSimpleLabel(AOwner) {}
};

// The value names of TNuvJumpModes.
[[nodiscard]] const TEnumInfo& NuvJumpModesInfo();
