#include "graphics/NuvFXCaption.h"

#include <algorithm>
#include <cstdint>

namespace {

std::int16_t To16(int v) {
    return std::int16_t(std::clamp(v, int(INT16_MIN), int(INT16_MAX)));
}

// The added settings are all an FX caption holds beside the 3-D caption (see TNuv3DCaption).
struct TNuvFxCaptionLayout : TNuv3DCaption, TNuvFxCaptionSettings {};

} // namespace

static_assert(sizeof(TNuvFxCaption) == sizeof(TNuvFxCaptionLayout),
              "an FX caption's fields belong in TNuvFxCaptionSettings");

void TNuvFxCaption::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvFxCaption*>(&Source);
    if (!src) {
        TNuv3DCaption::Assign(Source);
        return;
    }
    if (src == this) return;
    BeginUpdate();
    CopySettings(*src);
    static_cast<TNuvFxCaptionSettings&>(*this) = *src;
    EndUpdate(true);
}

void TNuvFxCaption::SetAngle(TNuvAngle value) {
    value = ((value % 360) + 360) % 360;
    if (Store(FAngle, value)) Changed();
}

void TNuvFxCaption::SetPosX(int value) {
    if (Store(FPosX, To16(value))) Changed();
}

void TNuvFxCaption::SetPosY(int value) {
    if (Store(FPosY, To16(value))) Changed();
}

void TNuvFxCaption::SetPosXY(int X, int Y) {
    // Stored directly: an update bracket here would end one the caller may have open.
    FPosX = To16(X);
    FPosY = To16(Y);
}
