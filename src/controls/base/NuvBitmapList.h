#pragma once
// Multi-list image containers: one component holds several image lists, and an image is
// addressed by a list index and an item index. The image-list bridge recognises them, so every
// control that shows images accepts them where a plain image list goes.
//  - TNuvCustomImageList: the container's interface the bridge asks;
//  - TNuvBitmapList: each list is one picture strip cut into equally sized items.
// The plain image-list part of a container holds nothing; the lists live inside it.

#include "platform/raster/Bitmap.h"
#include "platform/core/Classes.h"
#include "platform/raster/ImageList.h"

#include <memory>
#include <vector>

struct TNuvPalette;

class TNuvCustomImageList : public TComponent, public TCustomImageList {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TNuvCustomImageList(TComponent* AOwner);

    [[nodiscard]] virtual int ListCount() const = 0;
    // Item ImageIndex of list ListIndex exists.
    [[nodiscard]] virtual bool IsValidItem(int ListIndex, int ImageIndex) const = 0;
    // Copies the item into Bitmap, item-sized, transparent in TransparentColor, which also fills
    // the masked pixels ($00FF01FF for clNone). False, and Bitmap unchanged, for an invalid item.
    virtual bool GetBitmapItem(int ListIndex, int ImageIndex, TBitmap& Bitmap,
                               TColor TransparentColor) const = 0;
    // Which 0: the item width of the list, 1: its height; 0 for a list that is not there.
    [[nodiscard]] virtual int Dimensions(int ListIndex, int Which) const = 0;
    [[nodiscard]] virtual TRect ItemRect(int ListIndex, int ImageIndex) const = 0;
    [[nodiscard]] virtual int ItemCount(int ListIndex) const = 0;
    [[nodiscard]] virtual const TNuvPalette* Palette(int ListIndex) const = 0;
    // The sizes the list's items come in for other screen scales, besides Dimensions; none here.
    [[nodiscard]] virtual std::vector<TSize> OtherSizes(int) const { return {}; }
    // Copies the item at one of OtherSizes as GetBitmapItem does; false for a size or an item
    // the list does not have.
    virtual bool GetSizedBitmapItem(int, int, TSize, TBitmap&, TColor) const { return false; }

protected:
    // Every change of a list reaches the change links registered with the container.
    void ListsChanged() { Change(); }
};

class TNuvBitmapList : public TNuvCustomImageList {
    NUV_CLASS_INFO(TNuvCustomImageList)

public:
    explicit TNuvBitmapList(TComponent* AOwner);
    ~TNuvBitmapList() override;

    // Adds a list cut from Strip into items of ItemWidth x the strip's height, left to right (a
    // width of 0 or less makes square items); pixels of MaskColor are transparent, clDefault
    // meaning the strip's bottom-left pixel, clNone masking nothing. Answers the new list's
    // index, or -1 (nothing added) when the strip is empty or narrower than one item.
    int AddList(const TBitmap& Strip, int ItemWidth = 0, TColor MaskColor = clDefault);
    // Gives list ListIndex its items at another size, for other screen scales: Strip cut as
    // AddList cuts it, into as many items as the list holds or more (the extra ones unused).
    // False, nothing added, for a list that is not there, a size it has already, or a strip
    // with too few items.
    bool AddSize(int ListIndex, const TBitmap& Strip, int ItemWidth = 0, TColor MaskColor = clDefault);
    // Out-of-range indexes do nothing.
    void DeleteList(int ListIndex);
    void ClearLists();
    // The list itself, or nullptr when it is not there.
    [[nodiscard]] const TCustomImageList* List(int ListIndex) const;

    [[nodiscard]] int ListCount() const override { return int(FLists.size()); }
    [[nodiscard]] bool IsValidItem(int ListIndex, int ImageIndex) const override;
    bool GetBitmapItem(int ListIndex, int ImageIndex, TBitmap& Bitmap, TColor TransparentColor) const override;
    [[nodiscard]] int Dimensions(int ListIndex, int Which) const override;
    [[nodiscard]] TRect ItemRect(int ListIndex, int ImageIndex) const override;
    [[nodiscard]] int ItemCount(int ListIndex) const override;
    [[nodiscard]] const TNuvPalette* Palette(int) const override { return nullptr; }
    [[nodiscard]] std::vector<TSize> OtherSizes(int ListIndex) const override;
    bool GetSizedBitmapItem(int ListIndex, int ImageIndex, TSize Size, TBitmap& Bitmap,
                            TColor TransparentColor) const override;

private:
    std::vector<std::unique_ptr<TCustomImageList>> FLists;
    // Per list, its items at the other sizes.
    std::vector<std::vector<std::unique_ptr<TCustomImageList>>> FSizes;
};
