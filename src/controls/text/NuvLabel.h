/*
 * TNuvLabel is TNuvCustomLabel with a constructor that only forwards its owner.
 */
#pragma once
// The published label.

#include "controls/text/NuvCustomLabel.h"

class TNuvLabel : public TNuvCustomLabel {
    NUV_CLASS_INFO(TNuvCustomLabel)

public:
    explicit TNuvLabel(TComponent* AOwner) : TNuvCustomLabel(AOwner) {}
};
