#pragma once
// The memo as forms use it: TNuvCustomMemo with its settings published.

#include "controls/edits/NuvCustomMemo.h"

class TNuvMemo : public TNuvCustomMemo {
    NUV_CLASS_INFO(TNuvCustomMemo)

public:
    explicit TNuvMemo(TComponent* AOwner) : TNuvCustomMemo(AOwner) {}
};
