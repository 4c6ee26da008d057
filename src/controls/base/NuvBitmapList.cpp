/*
 * Keeps several image lists in one component: each added strip is cut by CutStrip into a new image
 * list held in FLists. FSizes holds, at the same index, that list's extra copies at other item
 * sizes. AddList and AddSize fill the two vectors, while DeleteList and ClearLists shrink both
 * together so that index i names the same list in each, and every change ends in ListsChanged. The
 * item queries all go through List, which turns an out-of-range index into nullptr, so they answer
 * false, 0 or an empty rect instead of indexing past the end.
 */
#include "controls/base/NuvBitmapList.h"

#include <algorithm>

const TClassInfo& TNuvCustomImageList::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomImageList", &TComponent::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvBitmapList::StaticClassInfo() {
    static const TClassInfo info("TNuvBitmapList", &TNuvCustomImageList::StaticClassInfo(), {});
    return info;
}

TNuvCustomImageList::TNuvCustomImageList(TComponent* AOwner) : TComponent(AOwner), TCustomImageList(0, 0) {}

TNuvBitmapList::TNuvBitmapList(TComponent* AOwner) : TNuvCustomImageList(AOwner) {}

TNuvBitmapList::~TNuvBitmapList() {
    Destroying();
}

namespace {

// Items take the strip's height; an ItemWidth of 0 or less makes them square, so a 16-pixel-high
// strip gives 16x16 items. Returns nullptr when not even one item fits across the strip.
std::unique_ptr<TCustomImageList> CutStrip(const TBitmap& Strip, int ItemWidth, TColor MaskColor) {
    const int height = Strip.Height();
    const int width = ItemWidth > 0 ? ItemWidth : height;
    if (Strip.Empty() || height <= 0 || width > Strip.Width()) return nullptr;
    auto list = std::make_unique<TCustomImageList>(width, height);
    if (MaskColor == clNone) {
        // Pieces are copied unmasked, left to right, and a remainder narrower than one item is
        // dropped: a 50-wide strip with width 16 copies at 0, 16 and 32 and gives 3 items.
        for (int left = 0; left + width <= Strip.Width(); left += width) {
            TBitmap piece(width, height);
            piece.Canvas().CopyRect(TRect{0, 0, width, height}, Strip,
                                    TRect{left, 0, left + width, height});
            list->Add(piece);
        }
    } else {
        // The whole strip goes to AddMasked of a list created at the item size.
        list->AddMasked(Strip, MaskColor);
    }
    return list;
}

} // namespace

int TNuvBitmapList::AddList(const TBitmap& Strip, int ItemWidth, TColor MaskColor) {
    auto list = CutStrip(Strip, ItemWidth, MaskColor);
    if (!list) return -1;
    FLists.push_back(std::move(list));
    // An empty size vector keeps FSizes aligned index for index with FLists.
    FSizes.emplace_back();
    ListsChanged();
    // The new list was appended last, so its index is ListCount() - 1.
    return ListCount() - 1;
}

bool TNuvBitmapList::AddSize(int ListIndex, const TBitmap& Strip, int ItemWidth, TColor MaskColor) {
    const TCustomImageList* own = List(ListIndex);
    if (!own) return false;
    auto list = CutStrip(Strip, ItemWidth, MaskColor);
    // At least as many items as the list holds, so every ImageIndex that IsValidItem accepts for
    // the list also exists at this size.
    if (!list || list->Count() < own->Count()) return false;
    const TSize size{list->Width(), list->Height()};
    // A size already added, or the list's own size, is refused, so GetSizedBitmapItem finds at
    // most one list per size.
    for (const TSize& known : OtherSizes(ListIndex))
        if (known.cx == size.cx && known.cy == size.cy) return false;
    if (size.cx == own->Width() && size.cy == own->Height()) return false;
    FSizes[std::size_t(ListIndex)].push_back(std::move(list));
    ListsChanged();
    return true;
}

std::vector<TSize> TNuvBitmapList::OtherSizes(int ListIndex) const {
    std::vector<TSize> sizes;
    if (!List(ListIndex)) return sizes;
    for (const auto& list : FSizes[std::size_t(ListIndex)])
        sizes.push_back({list->Width(), list->Height()});
    return sizes;
}

bool TNuvBitmapList::GetSizedBitmapItem(int ListIndex, int ImageIndex, TSize Size, TBitmap& Bitmap,
                                        TColor TransparentColor) const {
    // ImageIndex is checked against the main list only; AddSize made each sized list at least that
    // long.
    if (!IsValidItem(ListIndex, ImageIndex)) return false;
    for (const auto& list : FSizes[std::size_t(ListIndex)])
        if (list->Width() == Size.cx && list->Height() == Size.cy)
            return list->GetBitmap(ImageIndex, Bitmap, TransparentColor);
    return false;
}

void TNuvBitmapList::DeleteList(int ListIndex) {
    if (ListIndex < 0 || ListIndex >= ListCount()) return;
    // Both vectors lose the same index, which keeps them aligned.
    FLists.erase(FLists.begin() + ListIndex);
    FSizes.erase(FSizes.begin() + ListIndex);
    ListsChanged();
}

void TNuvBitmapList::ClearLists() {
    if (FLists.empty()) return;
    FLists.clear();
    FSizes.clear();
    ListsChanged();
}

const TCustomImageList* TNuvBitmapList::List(int ListIndex) const {
    return ListIndex >= 0 && ListIndex < ListCount() ? FLists[std::size_t(ListIndex)].get() : nullptr;
}

bool TNuvBitmapList::IsValidItem(int ListIndex, int ImageIndex) const {
    const TCustomImageList* list = List(ListIndex);
    return list && ImageIndex >= 0 && ImageIndex < list->Count();
}

bool TNuvBitmapList::GetBitmapItem(int ListIndex, int ImageIndex, TBitmap& Bitmap, TColor TransparentColor) const {
    if (!IsValidItem(ListIndex, ImageIndex)) return false;
    return List(ListIndex)->GetBitmap(ImageIndex, Bitmap, TransparentColor);
}

int TNuvBitmapList::Dimensions(int ListIndex, int Which) const {
    const TCustomImageList* list = List(ListIndex);
    if (!list) return 0;
    // Any Which other than 0 gives the height.
    return Which == 0 ? list->Width() : list->Height();
}

TRect TNuvBitmapList::ItemRect(int ListIndex, int ImageIndex) const {
    if (!IsValidItem(ListIndex, ImageIndex)) return {};
    // All items of a list share one size, so the rect depends only on the list and always starts
    // at 0, 0.
    return {0, 0, Dimensions(ListIndex, 0), Dimensions(ListIndex, 1)};
}

int TNuvBitmapList::ItemCount(int ListIndex) const {
    const TCustomImageList* list = List(ListIndex);
    return list ? list->Count() : 0;
}
