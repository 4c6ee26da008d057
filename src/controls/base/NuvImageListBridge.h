#pragma once
// The image-list bridge every control of the pack that shows images goes through: an image is
// addressed by a list index and an item index. A plain toolkit image list has one list, so the
// list index is ignored for it.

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
