#pragma once
// Pixel routines over 24- and 32-bit bitmaps, working on whole scan lines: mirrors, grey scale,
// inversion, brightness, a weighted blend of two pictures, and a nearest-pixel rotation.
//
// Addressing. R = (L, T, Rt, B) is a half-open rectangle of Source; pixel (L + j, T + i) is
// processed into Dest at (P.X + j, P.Y + i) (mirrored within R for the flips). A pixel is read
// only when it lies inside its bitmap and written only when its target lies inside its bitmap,
// so rectangles and points may reach past either bitmap: the part that does not fit is simply
// left out. An empty or inverted rectangle processes nothing.
//
// Source and Dest may be the same bitmap, with any offsets; the result is the one two separate
// bitmaps would give. When Dest's pixel format differs from Source's, Dest is converted to
// Source's format first. Only the blue, green and red bytes of a pixel are read or written: the
// fourth byte of a 32-bit pixel is left as it was.

#include "platform/raster/Bitmap.h"
#include "platform/core/Types.h"

#include <cstdint>

// Row T + i goes to row P.Y + (B - T - 1 - i): the rectangle turned upside down.
void BitmapFlipVertical(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P);
// Column L + j goes to column P.X + (Rt - L - 1 - j): each row of the rectangle reversed.
void BitmapMirrorHorizontal(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P);
// Luminance with weights 0.3 red, 0.59 green, 0.11 blue, rounded once (halves up), written to all three
// channels; a grey pixel keeps its value (white stays 255).
void BitmapGrayScale(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P);
// Each channel c becomes 255 - c.
void BitmapInvert(const TBitmap& Source, const TRect& R, TBitmap& Dest, TPoint P);
// Each channel c becomes c + Value, clamped to 0 .. 255 (Value is taken in -255 .. 255).
void BitmapBrightness(const TBitmap& Source, const TRect& R, TBitmap& Dest, int Value, TPoint P);
// Per channel, with s1 the pixel (L + j, T + i) of Source1 and s2 the pixel (P2.X + j, P2.Y + i)
// of Source2: Target (PT.X + j, PT.Y + i) = s2 + Round((s1 - s2) * Strength), rounding halves to
// even and clamping to 0 .. 255. Strength 1 gives Source1, 0 gives Source2; a non-finite Strength
// counts as 1. Target is converted to Source1's pixel format when it differs; each bitmap is read
// with its own pixel size.
void BitmapAlphaBlend(const TBitmap& Source1, const TBitmap& Source2, const TRect& R, TPoint P2,
                      TBitmap& Target, float Strength, TPoint PT);

// The whole of Source upside down into Dest at (0, 0).
void FlipBitmapVertical(const TBitmap& Source, TBitmap& Dest);

// Turns Source counter-clockwise by Angle radians about its centre into Dest, nearest pixel,
// no blending. Dest becomes the bounding size of the turned picture; pixels that no source pixel
// reaches take Source's bottom-left pixel. A turn too small to move a corner by a pixel (or a
// non-finite angle) leaves Dest a plain copy. Returns where Source's centre lands in Dest.
TPoint RotateBitmap(const TBitmap& Source, TBitmap& Dest, double Angle);
