#include "graphics/NuvFXCaption.h"

#include <algorithm>
#include <cstdint>

namespace {

std::int16_t To16(int v) {
    return std::int16_t(std::clamp(v, int(INT16_MIN), int(INT16_MAX)));
}

} // namespace

void TNuvFxCaption::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvFxCaption*>(&Source);
    if (!src) {
        TNuv3DCaption::Assign(Source);
        return;
    }
    if (src == this) return;
    BeginUpdate();
    CopySettings(*src);
    FPosX = src->FPosX;
    FPosY = src->FPosY;
    FAngle = src->FAngle;
    EndUpdate(true);
}

void TNuvFxCaption::SetAngle(TNuvAngle value) {
    value = ((value % 360) + 360) % 360;
    if (value == FAngle) return;
    FAngle = value;
    Changed();
}

void TNuvFxCaption::SetPosX(int value) {
    if (To16(value) == FPosX) return;
    FPosX = To16(value);
    Changed();
}

void TNuvFxCaption::SetPosY(int value) {
    if (To16(value) == FPosY) return;
    FPosY = To16(value);
    Changed();
}

void TNuvFxCaption::SetPosXY(int X, int Y) {
    // Stored directly: an update bracket here would end one the caller may have open.
    FPosX = To16(X);
    FPosY = To16(Y);
}
