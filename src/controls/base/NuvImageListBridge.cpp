#include "controls/base/NuvImageListBridge.h"

#include "controls/base/NuvBitmapList.h"
#include "graphics/NuvFillObject.h"

namespace {

// The pack's multi-list containers answer for themselves; any other list is a plain one.
const TNuvCustomImageList* MultiList(const TCustomImageList* List) {
    return dynamic_cast<const TNuvCustomImageList*>(List);
}

} // namespace

bool NuvIMLValid(const TCustomImageList* List, int ListIndex, int ImageIndex) {
    if (const TNuvCustomImageList* multi = MultiList(List)) return multi->IsValidItem(ListIndex, ImageIndex);
    return List && ImageIndex >= 0 && ImageIndex < List->Count();
}

bool NuvIMLGetBitmap(const TCustomImageList* List, int ListIndex, int ImageIndex, TBitmap& Bitmap,
                     TColor TransparentColor) {
    if (!NuvIMLValid(List, ListIndex, ImageIndex)) return false;
    if (const TNuvCustomImageList* multi = MultiList(List))
        return multi->GetBitmapItem(ListIndex, ImageIndex, Bitmap, TransparentColor);
    return List->GetBitmap(ImageIndex, Bitmap, TransparentColor);
}

int NuvIMLWidth(const TCustomImageList* List, int ListIndex) {
    if (const TNuvCustomImageList* multi = MultiList(List)) return multi->Dimensions(ListIndex, 0);
    return List ? List->Width() : 0;
}

int NuvIMLHeight(const TCustomImageList* List, int ListIndex) {
    if (const TNuvCustomImageList* multi = MultiList(List)) return multi->Dimensions(ListIndex, 1);
    return List ? List->Height() : 0;
}

TRect NuvIMLItemRect(const TCustomImageList* List, int ListIndex, int ImageIndex) {
    if (const TNuvCustomImageList* multi = MultiList(List)) return multi->ItemRect(ListIndex, ImageIndex);
    return {0, 0, NuvIMLWidth(List, ListIndex), NuvIMLHeight(List, ListIndex)};
}

int NuvIMLItemCount(const TCustomImageList* List, int ListIndex) {
    if (const TNuvCustomImageList* multi = MultiList(List)) return multi->ItemCount(ListIndex);
    return List ? List->Count() : 0;
}

const TNuvPalette* NuvIMLPalette(const TCustomImageList* List, int ListIndex) {
    if (const TNuvCustomImageList* multi = MultiList(List)) return multi->Palette(ListIndex);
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
