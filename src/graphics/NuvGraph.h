#pragma once
// Enumerations shared by the painting utilities: gradient shapes and flags, and the vocabulary of
// frames (bevel, border and edge styles, frame sides, directions). Each enumeration is one value
// list that gives the enumeration and its table of value names, read by property editors and
// settings files.

#include "platform/core/Enumerations.h"

#include <cstdint>

// clang-format off
#define NUV_GRADIENT_STYLE_VALUES(V) \
    V(gstHorizontal) V(gstVertical) V(gstSquare) V(gstElliptic) V(gstTopLeft) V(gstTopRight) \
    V(gstBottomLeft) V(gstBottomRight) V(gstTopLeftDiagonal) V(gstTopRightDiagonal)
#define NUV_BEVEL_STYLE_VALUES(V) \
    V(bvNone) V(bvLowered) V(bvRaised) V(bvFrameLowered) V(bvFrameRaised) V(bvNormal) V(bvShadow) \
    V(bvSpace) V(bvFlat)
#define NUV_BEVEL_MODE_VALUES(V) V(bmCustom) V(bmStandard) V(bmEdge) V(bmWindows)
#define NUV_BORDER_STYLE_VALUES(V) \
    V(lsNone) V(lsSingle) V(lsLowered) V(lsRaised) V(lsRaisedspb) V(lsLoweredspb) V(lsRaisedExt) \
    V(lsLoweredExt) V(lsFrameInset) V(lsFrameOffset) V(lsWindowBorder) V(lsSingleRaised) \
    V(lsSingleLowered) V(lsDoubleRaised) V(lsDoubleLowered)
#define NUV_EDGE_STYLE_VALUES(V) \
    V(etRaisedInner) V(etRaisedOuter) V(etSunkenInner) V(etSunkenOuter) V(etBump) V(etEtched) \
    V(etRaised) V(etSunken)
#define NUV_FRAME_SIDE_VALUES(V) V(fsBottom) V(fsLeft) V(fsRight) V(fsTop)
#define NUV_DIRECTION_VALUES(V) V(tdRight) V(tdDown) V(tdLeft) V(tdUp)
// clang-format on

NUV_ENUMERATION(TNuvGradientStyle, NUV_GRADIENT_STYLE_VALUES)

// Gradient flags: a 16-bit set handed to the band painters.
using TNuvGradientFlags = std::uint16_t;
inline constexpr TNuvGradientFlags gfClip = 0x0001;     // restrict painting to the rectangle
inline constexpr TNuvGradientFlags gfBuffered = 0x0004; // paint off-screen, then copy
inline constexpr TNuvGradientFlags gfPalette = 0x1000;  // realize a palette of the band colours

NUV_ENUMERATION(TNuvBevelStyle, NUV_BEVEL_STYLE_VALUES)
NUV_ENUMERATION(TNuvBevelMode, NUV_BEVEL_MODE_VALUES)
NUV_ENUMERATION(TNuvBorderStyle, NUV_BORDER_STYLE_VALUES)
NUV_ENUMERATION(TNuvEdgeStyle, NUV_EDGE_STYLE_VALUES)
NUV_ENUMERATION(TNuvFrameSide, NUV_FRAME_SIDE_VALUES)

// A set of frame sides: bottom 1, left 2, right 4, top 8.
using TNuvFrameSides = TNuvSetOf<TNuvFrameSide>;

NUV_ENUMERATION(TNuvDirection, NUV_DIRECTION_VALUES)
