/*
 * Tests an image list built from a 6 x 2 strip holding two 3 x 2 items. AddMasked cuts the picture
 * into items of the list's width and masks the key colour. GetBitmap hands an item back with
 * masked pixels in a chosen background. Draw and DrawClipped put items on a canvas, and change
 * links are told of each change and dropped when the list is destroyed.
 */
#include "platform/raster/ImageList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr TColor Key = clFuchsia;

// Two 3 x 2 items side by side: the first red with a key pixel at (1, 0), the second blue.
TBitmap Strip() {
    TBitmap b(6, 2, pf24bit);
    b.Fill(clRed);
    b.SetPixel(1, 0, Key);
    for (int y = 0; y < 2; ++y)
        for (int x = 3; x < 6; ++x)
            b.SetPixel(x, y, clBlue);
    return b;
}

} // namespace

TEST(ImageList, AddMaskedSplitsThePictureIntoItems) {
    TCustomImageList list(3, 2);
    // AddMasked returns the index of the first item it added; the 6-wide strip gives two items.
    EXPECT_EQ(list.AddMasked(Strip(), Key), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.AddMasked(TBitmap(2, 2), Key), -1); // narrower than one item
    EXPECT_EQ(list.Count(), 2);

    TBitmap item;
    ASSERT_TRUE(list.GetBitmap(0, item, clWhite));
    EXPECT_EQ(item.Width(), 3);
    EXPECT_EQ(item.GetPixel(0, 0), clRed);
    EXPECT_EQ(item.GetPixel(1, 0), clWhite); // masked: the background
    EXPECT_TRUE(item.Transparent);
    EXPECT_EQ(item.TransparentColor, clWhite);
    // With clNone as background, masked pixels and TransparentColor take DefaultTransparentFill.
    ASSERT_TRUE(list.GetBitmap(1, item, clNone));
    EXPECT_EQ(item.GetPixel(2, 1), clBlue);
    EXPECT_EQ(item.TransparentColor, TCustomImageList::DefaultTransparentFill);

    // A failed GetBitmap for an index out of range leaves the bitmap as it was.
    const TBitmap before = item;
    EXPECT_FALSE(list.GetBitmap(2, item));
    EXPECT_FALSE(list.GetBitmap(-1, item));
    EXPECT_EQ(item.GetPixel(2, 1), before.GetPixel(2, 1));
}

TEST(ImageList, DrawLeavesMaskedPixelsAndHonoursTheClip) {
    TCustomImageList list(3, 2);
    list.AddMasked(Strip(), Key);
    TBitmap target(6, 4, pf24bit);
    target.Fill(clWhite);
    // Item 0 drawn at (1, 1) covers 1..3 by 1..2. Its key pixel lands at (2, 1) and leaves the
    // white target there.
    list.Draw(target.Canvas(), 1, 1, 0);
    EXPECT_EQ(target.GetPixel(1, 1), clRed);
    EXPECT_EQ(target.GetPixel(2, 1), clWhite);
    EXPECT_EQ(target.GetPixel(3, 2), clRed);
    EXPECT_EQ(target.GetPixel(4, 1), clWhite);

    list.SetBkColor(clGreen);
    // With false as the last argument, the masked pixel takes the list's background colour
    // instead.
    list.Draw(target.Canvas(), 1, 1, 0, false);
    EXPECT_EQ(target.GetPixel(2, 1), clGreen);

    target.Fill(clWhite);
    // Item 1 drawn at (3, 0) would cover 3..5, but the clip ends before 5. Row 2 lies below the
    // 2-row item.
    list.DrawClipped(target.Canvas(), TRect{0, 0, 5, 2}, 3, 0, 1);
    EXPECT_EQ(target.GetPixel(4, 0), clBlue);
    EXPECT_EQ(target.GetPixel(5, 0), clWhite); // beyond the clip
    EXPECT_EQ(target.GetPixel(4, 2), clWhite);
    EXPECT_FALSE(target.Canvas().HasClipping());

    // Neither a place far off the canvas nor an index past the end draws or raises anything.
    list.Draw(target.Canvas(), -100, -100, 0); // far outside: nothing, and no fault
    list.Draw(target.Canvas(), 0, 0, 7);
}

TEST(ImageList, ChangeLinksHearChangesAndOutliveTheList) {
    auto list = std::make_unique<TCustomImageList>(3, 2);
    TChangeLink link;
    int heard = 0;
    link.OnChange = [&] { ++heard; };
    link.SetSender(list.get());
    list->AddMasked(Strip(), Key);
    // Only AddMasked, Delete(0) and SetSize are heard. SetSize also empties the list, which had
    // one item left.
    list->Delete(5); // nothing to delete: no news
    list->Delete(0);
    list->SetSize(4, 4);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(list->Count(), 0);

    {
        // This link unregisters when it goes out of scope, so the later Add is heard only by link.
        TChangeLink shortLived;
        shortLived.SetSender(list.get());
    } // unregisters itself
    list->Add(TBitmap(4, 4));
    EXPECT_EQ(heard, 4);

    // Destroying the list clears the sender of a link still attached to it.
    list.reset();
    EXPECT_EQ(link.Sender(), nullptr);
}
