#pragma once
// Placing a caption by one of the nine alignment positions: the text-format flags for it, and
// the placement of a measured block inside a rectangle.

#include "graphics/NuvShapeFill.h"
#include "platform/core/Types.h"

// DT_LEFT/DT_CENTER/DT_RIGHT by column, DT_TOP/DT_VCENTER/DT_BOTTOM by row.
[[nodiscard]] unsigned NuvAlignmentTextFlags(TNuvAlignment Alignment);
[[nodiscard]] bool NuvAlignmentIsTop(TNuvAlignment Alignment);
[[nodiscard]] bool NuvAlignmentIsLeft(TNuvAlignment Alignment);
// A block of Block's size placed in Bounds by Alignment (centred blocks round towards the top
// left; a block larger than Bounds overhangs evenly or on the far side).
[[nodiscard]] TRect NuvAlignRect(const TRect& Block, const TRect& Bounds, TNuvAlignment Alignment);
