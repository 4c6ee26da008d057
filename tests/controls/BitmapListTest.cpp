// The multi-list bitmap list and the image-list bridge over it: lists cut from strips, items
// addressed by list and item, masks, change links, and plain lists going on as before.

#include "controls/base/NuvBitmapList.h"
#include "controls/base/NuvImageListBridge.h"

#include <gtest/gtest.h>

namespace {

// This colour marks the pixel of each strip item that a list built with it treats as transparent.
constexpr TColor Mask = clFuchsia;

// A strip of Count items of Width x Height: item i is filled with Colors[i] except its top-left
// pixel, which is the mask colour.
TBitmap Strip(int Width, int Height, std::initializer_list<TColor> Colors) {
    // For example, Strip(4, 4, {clRed, clLime, clBlue}) makes a 12 x 4 bitmap, with items starting
    // at x = 0, 4 and 8.
    TBitmap strip(Width * int(Colors.size()), Height);
    int left = 0;
    for (TColor c : Colors) {
        strip.Canvas().FillRect(TRect::FromSize(left, 0, Width, Height), c);
        // Each item's top-left pixel is painted after the fill, so every item has exactly one mask
        // pixel.
        strip.SetPixel(left, 0, Mask);
        left += Width;
    }
    return strip;
}

TEST(BitmapListTest, ListsAreCutFromStripsAndAddressedByListAndItem) {
    TComponent owner(nullptr);
    auto& list = MakeComponent<TNuvBitmapList>(owner);
    // AddList returns the new list's index; a 12-pixel strip cut at width 4 gives 3 items.
    EXPECT_EQ(list.AddList(Strip(4, 4, {clRed, clLime, clBlue}), 4, Mask), 0);
    EXPECT_EQ(list.AddList(Strip(6, 3, {clYellow, clAqua}), 6, Mask), 1);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.ItemCount(0), 3);
    EXPECT_EQ(list.ItemCount(1), 2);
    // A list index past the end counts 0 items rather than failing.
    EXPECT_EQ(list.ItemCount(2), 0);

    // Through the bridge, as every control asks.
    EXPECT_TRUE(NuvIMLValid(&list, 0, 2));
    // List 1 has two items, so item 2 is out of range; a negative list or item index is invalid
    // too.
    EXPECT_FALSE(NuvIMLValid(&list, 1, 2));
    EXPECT_FALSE(NuvIMLValid(&list, 2, 0));
    EXPECT_FALSE(NuvIMLValid(&list, -1, 0));
    EXPECT_FALSE(NuvIMLValid(&list, 0, -1));
    EXPECT_EQ(NuvIMLWidth(&list, 0), 4);
    EXPECT_EQ(NuvIMLHeight(&list, 0), 4);
    EXPECT_EQ(NuvIMLWidth(&list, 1), 6);
    EXPECT_EQ(NuvIMLHeight(&list, 1), 3);
    // A missing list reports width 0.
    EXPECT_EQ(NuvIMLWidth(&list, 7), 0);
    EXPECT_EQ(NuvIMLItemCount(&list, 1), 2);
    // Item rectangles are relative to the item, so the second 6 x 3 item is {0, 0, 6, 3}, not
    // offset by 6 within the strip; an out-of-range item gives an empty rectangle.
    EXPECT_EQ(NuvIMLItemRect(&list, 1, 1), (TRect{0, 0, 6, 3}));
    EXPECT_EQ(NuvIMLItemRect(&list, 1, 2), TRect{});
    EXPECT_EQ(NuvIMLPalette(&list, 0), nullptr);

    TBitmap item;
    // Item 1 of list 1 is aqua, with the mask pixel at (0, 0).
    ASSERT_TRUE(NuvIMLGetBitmap(&list, 1, 1, item, clWhite));
    EXPECT_EQ(item.Width(), 6);
    EXPECT_EQ(item.Height(), 3);
    EXPECT_EQ(item.GetPixel(3, 2), clAqua);
    EXPECT_EQ(item.GetPixel(0, 0), clWhite) << "the masked pixel takes the given transparent colour";
    EXPECT_TRUE(item.Transparent);

    // With clNone as the transparent colour, the masked pixel takes the image list's default fill
    // instead.
    ASSERT_TRUE(NuvIMLGetBitmap(&list, 0, 1, item, clNone));
    EXPECT_EQ(item.GetPixel(1, 1), clLime);
    EXPECT_EQ(item.GetPixel(0, 0), TCustomImageList::DefaultTransparentFill);

    // A copy is kept to show that the failed call below does not touch the bitmap.
    const TBitmap before = item;
    EXPECT_FALSE(NuvIMLGetBitmap(&list, 1, 5, item, clNone));
    EXPECT_EQ(item.GetPixel(1, 1), before.GetPixel(1, 1)) << "an invalid item leaves the bitmap alone";
}

TEST(BitmapListTest, BadStripsAddNothing) {
    TComponent owner(nullptr);
    auto& list = MakeComponent<TNuvBitmapList>(owner);
    // An empty bitmap, or one narrower than the item width, is refused with -1 and no list is
    // added.
    EXPECT_EQ(list.AddList(TBitmap(), 4), -1);
    EXPECT_EQ(list.AddList(TBitmap(3, 4), 4), -1) << "narrower than one item";
    EXPECT_EQ(list.ListCount(), 0);
    // Without an item width the items are square; a remainder narrower than one item is dropped.
    EXPECT_EQ(list.AddList(TBitmap(10, 4)), 0);
    EXPECT_EQ(list.ItemCount(0), 2);
    EXPECT_EQ(list.Dimensions(0, 0), 4);
}

TEST(BitmapListTest, ClNoneMasksNothing) {
    TComponent owner(nullptr);
    auto& list = MakeComponent<TNuvBitmapList>(owner);
    // With clNone as the mask colour, no pixel is masked, so the fuchsia corner stays in the item.
    list.AddList(Strip(4, 4, {clRed, clBlue}), 4, clNone);
    TBitmap item;
    ASSERT_TRUE(list.GetBitmapItem(0, 1, item, clWhite));
    // The corner keeps its colour even though clWhite was asked for as the transparent colour.
    EXPECT_EQ(item.GetPixel(0, 0), Mask);
    EXPECT_EQ(item.GetPixel(3, 3), clBlue);
}

TEST(BitmapListTest, ChangeLinksHearEveryChangeAndOutliveTheList) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto& list = MakeComponent<TNuvBitmapList>(*owner);
    TChangeLink link;
    int changes = 0;
    link.OnChange = [&] { ++changes; };
    // SetSender subscribes the link, which lives on the stack, to a list owned by the heap owner.
    link.SetSender(&list);
    list.AddList(Strip(4, 4, {clRed}), 4, Mask);
    list.AddList(Strip(4, 4, {clBlue}), 4, Mask);
    // Each AddList notifies once.
    EXPECT_EQ(changes, 2);
    list.DeleteList(5);
    EXPECT_EQ(changes, 2) << "deleting a list that is not there changes nothing";
    list.DeleteList(0);
    EXPECT_EQ(changes, 3);
    TBitmap item;
    ASSERT_TRUE(list.GetBitmapItem(0, 0, item, clNone));
    // Once list 0 is deleted, the former list 1 (blue) answers as list 0.
    EXPECT_EQ(item.GetPixel(2, 2), clBlue) << "the lists after it move up";
    list.ClearLists();
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(list.ListCount(), 0);

    // Destroying the owner destroys the list; the link must then be detached rather than keep the
    // old sender.
    owner.reset();
    EXPECT_EQ(link.Sender(), nullptr);
}

TEST(BitmapListTest, PlainListsIgnoreTheListIndex) {
    TCustomImageList plain(4, 4);
    plain.AddMasked(Strip(4, 4, {clRed, clBlue}), Mask);
    // For a plain image list the bridge ignores the list index: 7 passes, and only the item index
    // is checked against the two items.
    EXPECT_TRUE(NuvIMLValid(&plain, 7, 1));
    EXPECT_FALSE(NuvIMLValid(&plain, 0, 2));
    EXPECT_EQ(NuvIMLWidth(&plain, 3), 4);
    EXPECT_EQ(NuvIMLItemCount(&plain, 3), 2);
    TBitmap item;
    ASSERT_TRUE(NuvIMLGetBitmap(&plain, 9, 1, item, clWhite));
    EXPECT_EQ(item.GetPixel(2, 2), clBlue);
}

} // namespace
