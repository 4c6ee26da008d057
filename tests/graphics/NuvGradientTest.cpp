/*
 * Checks TNuvGradient: its defaults, how setters rebuild the band colour list and notify through
 * OnChange, the BeginUpdate/EndUpdate bracket, Assign, multi-colour stops including clNone, and
 * storing the stops as integers. TChangeCounter hooks OnChange to count notifications and remember
 * the sender, and painted results are read back pixel by pixel.
 */
#include "graphics/NuvGradient.h"
#include "graphics/NuvBevel.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts the change notifications of a settings object.
struct TChangeCounter {
    int Count = 0;
    TNuvObject* LastSender = nullptr;
    // Replaces any OnChange handler the object had and captures this, so the counter must stay in
    // place while the object can still notify.
    explicit TChangeCounter(TNuvObject& o) {
        o.OnChange = [this](TNuvObject* sender) {
            ++Count;
            LastSender = sender;
        };
    }
};

} // namespace

TEST(NuvGradient, DefaultsAreSixteenBandsFromBlueToBlackTopDown) {
    TNuvGradient g;
    EXPECT_EQ(g.ColorCount(), 16);
    EXPECT_EQ(g.Style(), gstVertical);
    EXPECT_TRUE(g.TwoColors());
    EXPECT_EQ(g.Palette(), nullptr);
    ASSERT_EQ(g.ColorList().size(), 16u);
    EXPECT_EQ(g.ColorList().front(), clBlue);
    EXPECT_EQ(g.ColorList().back(), clBlack);
    EXPECT_EQ(g.GetSetStr(), "(Vertical, clBlue - clBlack)");

    TBitmap bmp = MakeBitmap(4, 34, clWhite, pf32bit);
    // The 32 rows from 1 to 32 hold 16 bands of two rows each: rows 1 and 2 blue, row 3 the second
    // colour, row 32 black; rows 0 and 33 lie outside and stay white.
    g.PaintGradient(bmp.Canvas(), {0, 1, 4, 33});
    EXPECT_EQ(bmp.GetPixel(0, 0), clWhite);
    EXPECT_EQ(bmp.GetPixel(3, 1), clBlue);
    EXPECT_EQ(bmp.GetPixel(3, 2), clBlue);
    EXPECT_EQ(bmp.GetPixel(0, 3), g.ColorList()[1]);
    EXPECT_EQ(bmp.GetPixel(0, 32), clBlack);
    EXPECT_EQ(bmp.GetPixel(0, 33), clWhite);
}

TEST(NuvGradient, SettersNotifyOnlyOnRealChangesAndRebuildTheBands) {
    TNuvGradient g;
    TChangeCounter changes(g);
    // Setting the values a fresh gradient already has raises no notification.
    g.SetColor(clBlue);
    g.SetStyle(gstVertical);
    g.SetColorCount(16);
    EXPECT_EQ(changes.Count, 0);

    g.SetColorCount(3);
    g.SetEndColor(clRed);
    g.SetStyle(gstHorizontal);
    g.SetPaletteRealize(true);
    EXPECT_EQ(changes.Count, 4);
    EXPECT_EQ(changes.LastSender, &g);
    // Three bands from blue to red put the middle one halfway, with red 128 and blue 127.
    EXPECT_EQ(g.ColorList(), (TNuvColorList{clBlue, RGB(128, 0, 127), clRed}));
    ASSERT_NE(g.Palette(), nullptr);
    EXPECT_EQ(g.Palette()->Entries.size(), 3u);
    EXPECT_EQ(g.GetSetStr(), "(Horizontal, clBlue - clRed)");
    // A colour without a name is written as '$' and eight hex digits.
    g.SetColor(0x00123456);
    EXPECT_EQ(g.GetSetStr(), "(Horizontal, $00123456 - clRed)");

    // The band count lives in 2 .. 65535.
    g.SetColorCount(1);
    EXPECT_EQ(g.ColorCount(), 2);
    g.SetColorCount(70000);
    EXPECT_EQ(g.ColorCount(), 65535);
    EXPECT_EQ(g.ColorList().size(), 65535u);
}

TEST(NuvGradient, UpdateBracketIsAFlagAndEndUpdateDecidesTheNotification) {
    TNuvGradient g;
    TChangeCounter changes(g);
    // Two BeginUpdate calls are undone by one EndUpdate, so nesting is not counted.
    g.BeginUpdate();
    g.BeginUpdate();
    g.SetColor(clLime);
    g.SetEndColor(clLime);
    EXPECT_TRUE(g.IsUpdating());
    EXPECT_EQ(changes.Count, 0);
    // The bands follow every change even while updating.
    EXPECT_EQ(g.ColorList().front(), clLime);
    g.EndUpdate(false);
    EXPECT_FALSE(g.IsUpdating());
    EXPECT_EQ(changes.Count, 0);
    // Called after the update already ended, this still sends one notification: the argument alone
    // decides.
    g.EndUpdate(true);
    EXPECT_EQ(changes.Count, 1);
}

TEST(NuvGradient, AssignCopiesEverythingWithOneNotification) {
    TNuvGradient src;
    src.SetColorCount(5);
    src.SetColor(clRed);
    src.SetEndColor(clGreen);
    src.SetStyle(gstSquare);
    src.SetPaletteRealize(true);
    src.SetColors({clRed, clWhite, clGreen});
    src.SetTwoColors(false);

    TNuvGradient dst;
    TChangeCounter changes(dst);
    dst.Assign(src);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(dst.ColorCount(), 5);
    EXPECT_EQ(dst.Color(), clRed);
    EXPECT_EQ(dst.EndColor(), clGreen);
    EXPECT_EQ(dst.Style(), gstSquare);
    EXPECT_TRUE(dst.PaletteRealize());
    EXPECT_FALSE(dst.TwoColors());
    EXPECT_EQ(dst.Colors(), src.Colors());
    EXPECT_EQ(dst.ColorList(), src.ColorList());
    EXPECT_NE(dst.Palette(), nullptr);
    EXPECT_EQ(dst.GetSetStr(), "(Square, Multi color)");

    // Assigning a gradient to itself sends nothing.
    dst.Assign(dst);
    EXPECT_EQ(changes.Count, 1);
    TNuvBevel bevel;
    // A bevel and a gradient refuse each other as sources in both directions.
    EXPECT_THROW(dst.Assign(bevel), std::invalid_argument);
    EXPECT_THROW(bevel.Assign(dst), std::invalid_argument);
}

TEST(NuvGradient, MultiColourStopsBuildSegmentsAndNoneMakesAHardStep) {
    const TColor W = clWhite;
    struct Case {
        const char* What;
        TNuvColorList Stops;
        int Count;
        TNuvColorList Expected;
    } cases[] = {
        {"fewer than two stops", {clRed}, 16, {}},
        // 9 div 3 = 3 colours per segment, the second without its repeated first colour.
        {"three stops",
         {clRed, clLime, clBlue},
         9,
         {clRed, RGB(127, 128, 0), clLime, RGB(0, 127, 128), clBlue}},
        // The first segment ends in clNone: two colours, red and white; then white to blue in
        // 8 div 2 = 4 colours.
        {"none second", {clRed, clNone, clBlue}, 8, {clRed, W, RGB(170, 170, 255), RGB(85, 85, 255), clBlue}},
        // clNone inside: after the red-to-lime segment the next colour follows at once.
        {"none inside", {clRed, clLime, clNone, clBlue}, 8, {clRed, clLime, clBlue}},
        // Not a single real stop: nothing to interpolate, nothing is painted.
        {"only none", {clNone, clNone, clNone}, 16, {}},
    };
    for (const auto& c : cases) {
        TNuvGradient g;
        g.SetColorCount(c.Count);
        g.SetColors(c.Stops);
        g.SetTwoColors(false);
        EXPECT_EQ(g.ColorList(), c.Expected) << c.What;
    }
    TNuvGradient none;
    none.SetColors({clNone, clNone});
    none.SetTwoColors(false);
    TBitmap bmp = MakeBitmap(4, 4, clTeal, pf32bit);
    // With no real stop the band list is empty and PaintGradient leaves the teal surface as it
    // was.
    none.PaintGradient(bmp.Canvas(), {0, 0, 4, 4});
    EXPECT_EQ(bmp.GetPixel(1, 1), clTeal);
}

TEST(NuvGradient, StoredStopsRoundTripAndReadingNotifiesOnce) {
    TNuvGradient g;
    EXPECT_FALSE(g.ColorListStored());
    g.SetColors({clRed, clBtnFace});
    EXPECT_TRUE(g.ColorListStored());
    const std::vector<std::int32_t> stored = g.WriteColorList();
    // Each stop is written as one 32-bit integer; clRed is 0x000000FF, with red in the low byte.
    EXPECT_EQ(stored, (std::vector<std::int32_t>{0x000000FF, -16777201}));

    TNuvGradient loaded;
    loaded.SetColors({clLime, clLime, clLime});
    TChangeCounter changes(loaded);
    // Replacing three stops with two sends a single notification.
    loaded.ReadColorList(stored);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(loaded.Colors(), (TNuvColorList{clRed, clBtnFace}));
}
