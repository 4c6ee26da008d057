/*
 * Checks that DrawBorder, through both its device-context and canvas forms, moves each side of the
 * passed rectangle inwards by the depth its style and extra edge flags give, and paints only that
 * depth. Each case draws on a fresh background bitmap and reads a three-pixel profile inward from
 * the middle of every side. It then checks that a ring of pixels just outside the rectangle, and
 * its centre, are still background.
 */
#include "graphics/NuvGraphUtils.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

namespace {
// Any pixel still equal to Bg counts as unpainted ('.') in the profiles; every other colour counts
// as ink.
constexpr TColor Bg = RGB(1, 2, 3);
}

// Each style's depth on every side, and which of the three outermost pixel columns or rows of
// a side its edges paint ('X') or leave alone ('.'), counted inwards along the middle of the side.
TEST(DrawBorder, EveryStyleShrinksByItsWidthAndPaintsItsEdges) {
    struct Case {
        TNuvBorderStyle Style;
        // Passed as DrawBorder's last argument: 0 or BF_RECT.
        unsigned Extra;
        // Expected inset of the rectangle on the left, top, right and bottom after the call.
        int L, T, R, B;
        const char *Left, *Top, *Right, *Bottom;
    } cases[] = {
        {lsNone, 0, 0, 0, 0, 0, "...", "...", "...", "..."},
        {lsSingle, 0, 1, 1, 1, 1, "X..", "X..", "X..", "X.."},
        {lsLowered, 0, 2, 2, 2, 2, "XX.", "XX.", "XX.", "XX."},
        {lsRaised, 0, 2, 2, 2, 2, "XX.", "XX.", "XX.", "XX."},
        {lsRaisedspb, 0, 2, 2, 2, 2, "X..", "X..", "XX.", "XX."},
        {lsRaisedExt, 0, 2, 2, 2, 2, "X..", "X..", "XX.", "XX."},
        {lsLoweredspb, 0, 2, 2, 2, 2, "XX.", "XX.", "X..", "X.."},
        {lsLoweredExt, 0, 2, 2, 2, 2, "XX.", "XX.", "X..", "X.."},
        {lsFrameInset, 0, 2, 2, 2, 2, "XX.", "XX.", "XX.", "XX."},
        {lsFrameOffset, 0, 2, 2, 2, 2, "XX.", "XX.", "XX.", "XX."},
        {lsWindowBorder, 0, 2, 2, 2, 2, ".X.", ".X.", "XX.", "XX."},
        {lsSingleRaised, 0, 1, 1, 1, 1, "X..", "X..", "X..", "X.."},
        {lsSingleLowered, 0, 1, 1, 1, 1, "X..", "X..", "X..", "X.."},
        {lsDoubleRaised, 0, 2, 2, 2, 2, "XX.", "XX.", "XX.", "XX."},
        {lsDoubleLowered, 0, 2, 2, 2, 2, "XX.", "XX.", "XX.", "XX."},
        // All four sides added to every edge.
        {lsNone, BF_RECT, 0, 0, 0, 0, "...", "...", "...", "..."},
        {lsSingle, BF_RECT, 2, 2, 2, 2, "XX.", "XX.", "XX.", "XX."},
        {lsRaisedspb, BF_RECT, 3, 3, 2, 2, "XX.", "XX.", "XX.", "XX."},
        {lsLoweredExt, BF_RECT, 2, 2, 3, 3, "XX.", "XX.", "XX.", "XX."},
        {lsWindowBorder, BF_RECT, 3, 3, 2, 2, "X.X", "X.X", "XX.", "XX."},
        {lsSingleLowered, BF_RECT, 1, 1, 1, 1, "X..", "X..", "X..", "X.."},
    };
    // A two-pixel margin of background surrounds this rectangle in the 18 by 16 bitmap, so pixels
    // at x 1 and 16 and y 1 and 14 lie just outside it.
    const TRect outer{2, 2, 16, 14};
    // (2 + 16) / 2 and (2 + 14) / 2, far enough from the corners that each profile sees only one
    // side's edges.
    const int midX = 9, midY = 8;
    // Each case runs once through the device-context form and once through the canvas form.
    for (const auto& c : cases)
        for (bool dcForm : {true, false}) {
            TBitmap bmp = MakeBitmap(18, 16, Bg, pf32bit);
            TRect r = outer;
            // r is updated in place to the area left inside the border.
            const bool result = dcForm ? DrawBorder(bmp.Canvas().Handle(), r, c.Style, c.Extra)
                                       : DrawBorder(bmp.Canvas(), r, c.Style, c.Extra);
            const std::string what = std::string(NuvEnumValueName(c.Style)) + (c.Extra ? " +BF_RECT" : "") +
                                     (dcForm ? " (device context)" : " (canvas)");
            EXPECT_TRUE(result) << what;
            // For lsRaisedspb with BF_RECT the expected rectangle is {5, 5, 14, 12}.
            EXPECT_EQ(r, TRect(outer.Left + c.L, outer.Top + c.T, outer.Right - c.R, outer.Bottom - c.B))
                << what;
            auto profile = [&](auto pixelAt) {
                std::string s;
                for (int o = 0; o < 3; ++o)
                    s += pixelAt(o) == Bg ? '.' : 'X';
                return s;
            };
            EXPECT_EQ(profile([&](int o) { return bmp.GetPixel(outer.Left + o, midY); }), c.Left) << what;
            EXPECT_EQ(profile([&](int o) { return bmp.GetPixel(midX, outer.Top + o); }), c.Top) << what;
            // Right and Bottom are exclusive, so the outermost column or row of those sides is
            // Right - 1 or Bottom - 1.
            EXPECT_EQ(profile([&](int o) { return bmp.GetPixel(outer.Right - 1 - o, midY); }), c.Right)
                << what;
            EXPECT_EQ(profile([&](int o) { return bmp.GetPixel(midX, outer.Bottom - 1 - o); }), c.Bottom)
                << what;
            // The centre (9, 8) is at least five pixels inside every side, deeper than any case's
            // largest inset of three.
            for (TPoint p :
                 {TPoint{1, midY}, TPoint{16, midY}, TPoint{midX, 1}, TPoint{midX, 14}, TPoint{midX, midY}})
                EXPECT_EQ(bmp.GetPixel(p.X, p.Y), Bg) << what << " at " << p.X << "," << p.Y;
        }
}
