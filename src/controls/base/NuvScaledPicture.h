#pragma once
// Pictures for a screen scale: a glyph or image-list item drawn at a scale other than the one
// it was made for is either one of several sizes its list offers (the nearest to the wanted
// size) or the picture resampled smoothly to that size.

#include "platform/raster/Bitmap.h"

// Source resampled to Width x Height bilinearly: every target pixel centre is mapped back into
// the source ((x + 0.5) * sw / Width - 0.5, clamped to the edges) and takes the four source pixels
// around it, weighted by their distance. Pixels of Transparent are no colour: their weight is left
// out and the rest shares it, and a target pixel whose transparent share is over one half is
// Transparent itself, so the shape's edge stays a clean mask without fringes of the key colour.
// clNone masks nothing. The result is 24-bit; an empty source or size gives an empty bitmap.
[[nodiscard]] TBitmap NuvSmoothScale(const TBitmap& Source, int Width, int Height, TColor Transparent);

// Of the sizes offered, the one nearest to Wanted (by the larger of the width and height
// differences); on a tie the larger, since shrinking loses less than enlarging. -1 when none is
// offered.
struct TSizeOffer {
    int Width = 0;
    int Height = 0;
};
[[nodiscard]] int NuvNearestSize(const TSizeOffer* Offers, int Count, TSizeOffer Wanted);
