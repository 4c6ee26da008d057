#include "controls/base/NuvImageListBridge.h"

#include "graphics/NuvFillObject.h"

bool NuvIMLValid(const TCustomImageList* List, int, int ImageIndex) {
    return List && ImageIndex >= 0 && ImageIndex < List->Count();
}

bool NuvIMLGetBitmap(const TCustomImageList* List, int ListIndex, int ImageIndex, TBitmap& Bitmap,
                     TColor TransparentColor) {
    if (!NuvIMLValid(List, ListIndex, ImageIndex)) return false;
    return List->GetBitmap(ImageIndex, Bitmap, TransparentColor);
}

int NuvIMLWidth(const TCustomImageList* List, int) {
    return List ? List->Width() : 0;
}

int NuvIMLHeight(const TCustomImageList* List, int) {
    return List ? List->Height() : 0;
}

TRect NuvIMLItemRect(const TCustomImageList* List, int ListIndex, int) {
    return {0, 0, NuvIMLWidth(List, ListIndex), NuvIMLHeight(List, ListIndex)};
}

int NuvIMLItemCount(const TCustomImageList* List, int) {
    return List ? List->Count() : 0;
}

const TNuvPalette* NuvIMLPalette(const TCustomImageList*, int) {
    return nullptr;
}

bool NuvIMLDraw(const TCustomImageList* List, int ListIndex, int ImageIndex, TCanvas& Canvas,
                const TRect& Rect, TNuvTileMode TileMode, TNuvAlignment Alignment) {
    TBitmap picture;
    if (!NuvIMLGetBitmap(List, ListIndex, ImageIndex, picture, clNone)) return false;
    picture.Transparent = true;
    TNuvFillObject placement;
    placement.SetListBitmap(picture);
    placement.SetStyle(sfBitmapList);
    placement.SetTileMode(TileMode);
    placement.SetAlignment(Alignment);
    return placement.FillCanvas(Canvas, Rect, clNone);
}
