#pragma once
// The image-list bridge every control of the pack that shows images goes through: an image is
// addressed by a list index and an item index. A plain toolkit image list has one list, so the
// list index is ignored for it.

#include "controls/base/NuvScale.h"
#include "graphics/NuvGraphUtils.h"
#include "graphics/NuvShapeFill.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "platform/raster/ImageList.h"

// 0 <= ImageIndex < the number of items; false without a list.
[[nodiscard]] bool NuvIMLValid(const TCustomImageList* List, int ListIndex, int ImageIndex);
// Copies the item into Bitmap: item-sized, its transparent and fill colour TransparentColor (the
// list's default fill for clNone). False, and Bitmap unchanged, for an invalid item.
bool NuvIMLGetBitmap(const TCustomImageList* List, int ListIndex, int ImageIndex, TBitmap& Bitmap,
                     TColor TransparentColor);
[[nodiscard]] int NuvIMLWidth(const TCustomImageList* List, int ListIndex);
[[nodiscard]] int NuvIMLHeight(const TCustomImageList* List, int ListIndex);
[[nodiscard]] TRect NuvIMLItemRect(const TCustomImageList* List, int ListIndex, int ImageIndex);
[[nodiscard]] int NuvIMLItemCount(const TCustomImageList* List, int ListIndex);
// Plain lists carry no palette.
[[nodiscard]] const TNuvPalette* NuvIMLPalette(const TCustomImageList* List, int ListIndex);
// Places the item in Rect as a bitmap fill is placed (tiled, stretched, centred, ...); false when
// the item is invalid.
bool NuvIMLDraw(const TCustomImageList* List, int ListIndex, int ImageIndex, TCanvas& Canvas,
                const TRect& Rect, TNuvTileMode TileMode, TNuvAlignment Alignment = agTopLeft);

// The item for a screen scale: a strip of Slices pictures side by side (1 for a single picture),
// each Scale.Size of its designed width and height. Of the sizes the list offers (its own and,
// for the pack's containers, OtherSizes) the nearest is taken (NuvNearestSize); when that is not
// the wanted size, each slice is resampled smoothly on its own (NuvSmoothScale, bilinear), so
// no slice bleeds into its neighbour. At 100 % this is NuvIMLGetBitmap. The result is
// transparent in the list's fill colour, as NuvIMLGetBitmap's is.
bool NuvIMLGetScaledBitmap(const TCustomImageList* List, int ListIndex, int ImageIndex, const TNuvScale& Scale,
                           int Slices, TBitmap& Bitmap, TColor TransparentColor);
// A picture strip of Slices pictures, each resampled smoothly to Scale times its size.
[[nodiscard]] TBitmap NuvScaleStrip(const TBitmap& Strip, int Slices, const TNuvScale& Scale);
