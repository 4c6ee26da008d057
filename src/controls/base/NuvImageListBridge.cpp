/*
 * Answers every image-list question either from the pack's multi-list container or from a plain
 * toolkit list, for which the list index is ignored. For a null list the dynamic cast yields null,
 * so each function falls to the plain branch, which answers false, 0, an empty rect or nullptr.
 * Scaled retrieval takes the offered size nearest to the wanted one, fetches the item at that size
 * and, when it still does not match, resamples it slice by slice through NuvScaleStripTo.
 */
#include "controls/base/NuvImageListBridge.h"

#include "controls/base/NuvBitmapList.h"
#include "controls/base/NuvScaledPicture.h"
#include "graphics/NuvFillObject.h"

#include <algorithm>
#include <vector>

namespace {

// The pack's multi-list containers answer for themselves; any other list is a plain one.
const TNuvCustomImageList* MultiList(const TCustomImageList* List) {
    return dynamic_cast<const TNuvCustomImageList*>(List);
}

// Each of the strip's slices resampled to Slice (width of one slice, height), side by side.
TBitmap NuvScaleStripTo(const TBitmap& Strip, int Slices, TSize Slice) {
    // Slices must be at least 1, as the callers ensure. Integer division drops any remainder: a
    // strip 50 wide with 3 slices gives slices 16 wide, and the last 2 columns are not copied.
    const int sliceWidth = Strip.Width() / Slices;
    // The strip's effective transparent colour is passed to NuvSmoothScale as the key, or clNone
    // when the strip is not transparent.
    const TColor key = Strip.Transparent ? Strip.EffectiveTransparentColor() : clNone;
    TBitmap out(Slices * Slice.cx, Slice.cy, pf24bit);
    for (int i = 0; i < Slices; ++i) {
        TBitmap piece(sliceWidth, Strip.Height(), pf24bit);
        piece.Canvas().CopyRect(piece.BoundsRect(), Strip,
                                TRect::FromSize(i * sliceWidth, 0, sliceWidth, Strip.Height()));
        const TBitmap scaled = NuvSmoothScale(piece, Slice.cx, Slice.cy, key);
        out.Canvas().CopyRect(TRect::FromSize(i * Slice.cx, 0, Slice.cx, Slice.cy), scaled,
                              scaled.BoundsRect());
    }
    // The output keeps the strip's Transparent flag and its stored TransparentColor, not the
    // effective colour used as the key.
    out.Transparent = Strip.Transparent;
    out.TransparentColor = Strip.TransparentColor;
    return out;
}

} // namespace

bool NuvIMLValid(const TCustomImageList* List, int ListIndex, int ImageIndex) {
    // A container checks both indexes; a plain list checks only ImageIndex against Count.
    if (const TNuvCustomImageList* multi = MultiList(List)) return multi->IsValidItem(ListIndex, ImageIndex);
    return List && ImageIndex >= 0 && ImageIndex < List->Count();
}

bool NuvIMLGetBitmap(const TCustomImageList* List, int ListIndex, int ImageIndex, TBitmap& Bitmap,
                     TColor TransparentColor) {
    // Validating first means the plain branch never calls GetBitmap with a null list or an index
    // out of range.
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
    // The item is fetched with the list's default fill and drawn transparent, so that fill does
    // not show. Tiling and alignment are handled by a temporary fill object in bitmap-list style.
    picture.Transparent = true;
    TNuvFillObject placement;
    placement.SetListBitmap(picture);
    placement.SetStyle(sfBitmapList);
    placement.SetTileMode(TileMode);
    placement.SetAlignment(Alignment);
    return placement.FillCanvas(Canvas, Rect, clNone);
}

TBitmap NuvScaleStrip(const TBitmap& Strip, int Slices, const TNuvScale& Scale) {
    Slices = std::max(1, Slices);
    const int sliceWidth = Strip.Width() / Slices;
    // An empty strip, or one narrower than its slice count, is returned unchanged. Example: a
    // 48x16 strip of 3 slices gives 16-wide slices; if Scale.Size(16) is 24, the result is 72x24.
    if (Strip.Empty() || sliceWidth <= 0) return Strip;
    return NuvScaleStripTo(Strip, Slices, {Scale.Size(sliceWidth), Scale.Size(Strip.Height())});
}

bool NuvIMLGetScaledBitmap(const TCustomImageList* List, int ListIndex, int ImageIndex, const TNuvScale& Scale,
                           int Slices, TBitmap& Bitmap, TColor TransparentColor) {
    if (Scale.IsIdentity()) return NuvIMLGetBitmap(List, ListIndex, ImageIndex, Bitmap, TransparentColor);
    if (!NuvIMLValid(List, ListIndex, ImageIndex)) return false;
    Slices = std::max(1, Slices);
    const TSize own{NuvIMLWidth(List, ListIndex), NuvIMLHeight(List, ListIndex)};
    // Slice by slice, so that every slice comes out as wide as a single picture would.
    const TSizeOffer wanted{Scale.Size(own.cx / Slices) * Slices, Scale.Size(own.cy)};
    std::vector<TSizeOffer> offers{{own.cx, own.cy}};
    const TNuvCustomImageList* multi = MultiList(List);
    if (multi)
        for (const TSize& size : multi->OtherSizes(ListIndex))
            offers.push_back({size.cx, size.cy});
    const int nearest = NuvNearestSize(offers.data(), int(offers.size()), wanted);
    TBitmap picture;
    // Index 0 is the list's own size and is fetched plainly. A positive index can only come from
    // the container's OtherSizes, so multi is non-null on that branch.
    const bool got = nearest > 0
                         ? multi->GetSizedBitmapItem(ListIndex, ImageIndex,
                                                     {offers[std::size_t(nearest)].Width,
                                                      offers[std::size_t(nearest)].Height},
                                                     picture, TransparentColor)
                         : NuvIMLGetBitmap(List, ListIndex, ImageIndex, picture, TransparentColor);
    if (!got) return false;
    if (picture.Width() != wanted.Width || picture.Height() != wanted.Height)
        picture = NuvScaleStripTo(picture, Slices, {wanted.Width / Slices, wanted.Height});
    Bitmap = std::move(picture);
    return true;
}
