#pragma once
// A 3-D caption that can also be turned: an angle and the offset of the text inside its
// rectangle, which CalcText3DRect computes for turned text.

#include "graphics/Nuv3DCaption.h"

#include <cstdint>

// Degrees counter-clockwise, 0 .. 359 once stored.
using TNuvAngle = int;

// What an FX caption adds, in one aggregate that Assign copies whole.
struct TNuvFxCaptionSettings {
    TNuvAngle FAngle = 0;
    std::int16_t FPosX = 0;
    std::int16_t FPosY = 0;
};

class TNuvFxCaption : public TNuv3DCaption, private TNuvFxCaptionSettings {
public:
    explicit TNuvFxCaption(void* AOwner = nullptr) : TNuv3DCaption(AOwner) {}

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvFxCaption"; }
    // From another FX caption also PosX, PosY and Angle; one notification.
    void Assign(const TNuvObject& Source) override;

    [[nodiscard]] TNuvAngle Angle() const { return FAngle; }
    // Any angle is stored as its equivalent in 0 .. 359 (360 is 0).
    void SetAngle(TNuvAngle value);
    // 16-bit values; others are clamped.
    [[nodiscard]] int PosX() const { return FPosX; }
    void SetPosX(int value);
    [[nodiscard]] int PosY() const { return FPosY; }
    void SetPosY(int value);
    // Sets both offsets without a notification.
    void SetPosXY(int X, int Y);
};
