/*
 * Checks TNuvFillObject by painting each fill style into 32-bit bitmaps pre-filled with Bg and
 * comparing every pixel against an expectation. ExpectPixels takes a rectangle and a callback in
 * rectangle-relative coordinates, so each test states only what belongs inside and gets Bg checked
 * everywhere else. Tile gives every bitmap pixel its own colour, so a wrong offset, stretch or
 * tile shows up as a wrong colour. Each test builds a fresh fill object and sets its style before
 * the style-specific settings. Later tests check transparency, size dependence, change
 * notifications and Assign.
 */
#include "graphics/NuvFillObject.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Background every surface starts with, so untouched pixels can be told apart from painted ones.
constexpr TColor Bg = RGB(1, 2, 3);
// Passed as the control colour to every fill; it shows where the inner fill paints, in hatch gaps
// and around centred or placed bitmaps.
constexpr TColor OrgC = RGB(200, 100, 50);

// A bitmap whose every pixel has its own colour, so a placement shows where each pixel went.
TColor Tile(int x, int y) {
    // Red grows with x and green with y in steps of 10, so for the sizes used here (at most 10 x
    // 10) no two pixels share a colour: Tile(0, 0) is (20, 30, 99) and Tile(3, 2) is (50, 50, 99).
    return RGB(20 + 10 * x, 30 + 10 * y, 99);
}
TBitmap TileBitmap(int w, int h) {
    return MakeBitmap(w, h, Tile);
}

// Expected colour per pixel inside r; Bg outside.
void ExpectPixels(const TBitmap& bmp, const TRect& r, const std::function<TColor(int, int)>& inside,
                  const std::string& what) {
    // Walks the whole bitmap, not just r, so anything drawn outside the rectangle is caught too.
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) {
            // The callback gets coordinates relative to r's top-left corner; an empty TRect{}
            // makes every pixel expect Bg, which is how the tests check that nothing was painted.
            const TColor want = r.Contains(TPoint{x, y}) ? inside(x - r.Left, y - r.Top) : Bg;
            // ASSERT stops at the first wrong pixel and returns from this helper only; the calling
            // test goes on, and the message names the case and the pixel.
            ASSERT_EQ(bmp.GetPixel(x, y), want) << what << " at " << x << "," << y;
        }
}

} // namespace

// A default fill has style sfNone: FillCanvas reports nothing painted and leaves every pixel alone
// even with an alpha level set, while TNuvShapeFill starts at sfBrush instead.
TEST(FillObject, NewObjectPaintsNothingAndIsTransparent) {
    TNuvFillObject fill;
    TBitmap bmp = MakeBitmap(6, 6, Bg, pf32bit);
    EXPECT_EQ(fill.Style(), sfNone);
    EXPECT_FALSE(fill.FillCanvas(bmp.Canvas(), TRect{0, 0, 6, 6}, OrgC));
    fill.SetAlphaLevel(100);
    EXPECT_FALSE(fill.FillCanvas(bmp.Canvas(), TRect{0, 0, 6, 6}, OrgC));
    ExpectPixels(
        bmp, TRect{}, [](int, int) { return Bg; }, "sfNone");
    EXPECT_TRUE(fill.Transparent());
    EXPECT_TRUE(fill.Empty());
    EXPECT_EQ(fill.GetSetStr(), "(None)");
    EXPECT_EQ(fill.Options(), (TNuvFillOptions{foFillInner, foGrUseBitmap}));
    EXPECT_EQ(TNuvShapeFill().Style(), sfBrush);
}

TEST(FillObject, BrushFillsTheRectangleWithHatchBackgroundInOrgC) {
    TNuvFillObject fill;
    fill.SetStyle(sfBrush);
    // Clearing the options removes foFillInner, yet a solid brush is still opaque; after filling,
    // the canvas pen is left in the control colour.
    fill.SetOptions({});
    fill.SetBrush(TBrush{clNavy, bsSolid, nullptr});
    EXPECT_FALSE(fill.Transparent());
    TBitmap bmp = MakeBitmap(8, 7, Bg, pf32bit);
    const TRect r{1, 2, 6, 5};
    EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
    ExpectPixels(
        bmp, r, [](int, int) { return clNavy; }, "solid");
    EXPECT_EQ(bmp.Canvas().Pen().Color, OrgC);

    // A hatch brush without foFillInner lets the parent show through its gaps, so Transparent is
    // true until the inner fill is switched back on.
    fill.SetBrush(TBrush{clNavy, bsCross, nullptr});
    EXPECT_TRUE(fill.Transparent());
    fill.SetOptions({foFillInner});
    EXPECT_FALSE(fill.Transparent());
    bmp.Fill(Bg);
    fill.FillCanvas(bmp.Canvas(), TRect{0, 0, 8, 7}, OrgC);
    // Hatch lines in the brush colour, the gaps between them in the control colour.
    EXPECT_EQ(Colours(bmp), (std::set<TColor>{clNavy, OrgC}));
}

// The brush bitmap is aligned to the canvas origin, not to r: rectangle-relative pixel (0, 0) is
// device (3, 2) and shows Tile(3, 2), and device x 8 starts the pattern over.
TEST(FillObject, BrushBitmapRepeatsItsPatternFromTheOrigin) {
    TNuvFillObject fill;
    fill.SetStyle(sfBrushBitmap);
    fill.SetBitmap(TileBitmap(8, 8));
    TBitmap bmp = MakeBitmap(20, 20, Bg, pf32bit);
    const TRect r{3, 2, 19, 13};
    EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
    ExpectPixels(
        bmp, r, [&](int x, int y) { return Tile((x + r.Left) % 8, (y + r.Top) % 8); }, "pattern");

    // Without a bitmap the canvas's own brush fills.
    fill.SetBitmap(TBitmap());
    bmp.Fill(Bg);
    // Set after the fill's bitmap is cleared; the fill paints with this brush as it stands.
    bmp.Canvas().Brush() = TBrush{clTeal, bsSolid, nullptr};
    EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
    ExpectPixels(
        bmp, r, [](int, int) { return clTeal; }, "canvas brush");
    // The fill must not leave a bitmap attached to the canvas brush.
    EXPECT_FALSE(bmp.Canvas().Brush().Bitmap);
}

TEST(FillObject, BitmapTileModesPlaceEveryPixel) {
    // A 4 x 3 bitmap into the 10 x 7 rectangle at (2, 1) of a 14 x 10 surface.
    const TRect r{2, 1, 12, 8};
    struct Case {
        TNuvTileMode Mode;
        std::function<TColor(int x, int y)> Inside;
    } cases[] = {
        {tmTile, [](int x, int y) { return Tile(x % 4, y % 3); }},
        // Nearest pixel: 10 columns from 4 take 0,0,1,1,1,2,2,3,3,3 (centre sampling).
        {tmStretch, [](int x, int y) { return Tile((2 * x + 1) * 4 / 20, (2 * y + 1) * 3 / 14); }},
        {tmVerticalTile, [](int x, int y) { return Tile((2 * x + 1) * 4 / 20, y % 3); }},
        {tmHorizontalTile, [](int x, int y) { return Tile(x % 4, (2 * y + 1) * 3 / 14); }},
        // Centred at ((10 - 4) / 2, (7 - 3) / 2) = (3, 2), the rest in the control colour.
        {tmCenter,
         [](int x, int y) { return x >= 3 && x < 7 && y >= 2 && y < 5 ? Tile(x - 3, y - 2) : OrgC; }},
    };
    // Worked stretch example: column x = 4 samples (2*4+1)*4/20 = 1 and x = 5 samples 44/20 = 2;
    // row y = 2 samples 15/14 = 1. Vertical tile stretches across and repeats down, horizontal
    // tile does the reverse.
    for (const Case& c : cases) {
        TNuvFillObject fill;
        fill.SetStyle(sfBitmap);
        fill.SetTileMode(c.Mode);
        fill.SetBitmap(TileBitmap(4, 3));
        TBitmap bmp = MakeBitmap(14, 10, Bg, pf32bit);
        EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
        ExpectPixels(bmp, r, c.Inside, std::string(NuvEnumValueName(c.Mode)));
        // Any clip the fill sets for a placement mode must be removed again.
        EXPECT_FALSE(bmp.Canvas().HasClipping());
    }
}

// Three tile columns reach x 20..24, where only the tile's columns 0..4 fit, and the second tile
// row covers y 10..14 with rows 0..4; nothing may spill past r into the rest of the 30 x 20
// surface.
TEST(FillObject, TenPixelTilesInA25By15RectangleAreCutAtItsEdges) {
    TNuvFillObject fill;
    fill.SetStyle(sfBitmap);
    fill.SetTileMode(tmTile);
    fill.SetBitmap(TileBitmap(10, 10));
    TBitmap bmp = MakeBitmap(30, 20, Bg, pf32bit);
    const TRect r{0, 0, 25, 15};
    fill.FillCanvas(bmp.Canvas(), r, OrgC);
    ExpectPixels(
        bmp, r, [](int x, int y) { return Tile(x % 10, y % 10); }, "tiles");
}

// Positions in the 100 x 50 rectangle for a 10 x 10 bitmap: the alignment picks the spot and the
// offsets are added, e.g. bottom-right is (90, 40) and minus 2 each way gives (88, 38); centre is
// (45, 20) and plus 1 in x gives (46, 20).
TEST(FillObject, PlacedBitmapFollowsAlignmentAndOffsets) {
    struct Case {
        TNuvAlignment Align;
        int OffsetX, OffsetY;
        TPoint At;
    } cases[] = {
        {agBottomRight, -2, -2, {88, 38}}, {agTopLeft, 0, 0, {0, 0}},     {agCenter, 1, 0, {46, 20}},
        {agTopCenter, 0, 3, {45, 3}},      {agCenterLeft, 0, 0, {0, 20}}, {agBottomLeft, 5, 0, {5, 40}},
    };
    for (const Case& c : cases) {
        TNuvFillObject fill;
        fill.SetStyle(sfBitmap);
        fill.SetTileMode(tmNone);
        fill.SetBitmap(TileBitmap(10, 10));
        fill.SetAlignment(c.Align);
        fill.SetOffsetX(c.OffsetX);
        fill.SetOffsetY(c.OffsetY);
        // With the default foFillInner the rest of the rectangle is painted in the control colour,
        // so the fill counts as opaque.
        EXPECT_FALSE(fill.Transparent());
        TBitmap bmp = MakeBitmap(100, 50, Bg, pf32bit);
        const TRect r{0, 0, 100, 50};
        fill.FillCanvas(bmp.Canvas(), r, OrgC);
        const TRect placed = TRect::FromSize(c.At.X, c.At.Y, 10, 10);
        ExpectPixels(
            bmp, r,
            [&](int x, int y) {
                return placed.Contains(TPoint{x, y}) ? Tile(x - c.At.X, y - c.At.Y) : OrgC;
            },
            std::string(NuvEnumValueName(c.Align)));

        // Without the inner fill only the bitmap is painted, and the parent shows through.
        fill.SetOptions({});
        EXPECT_TRUE(fill.Transparent());
        bmp.Fill(Bg);
        fill.FillCanvas(bmp.Canvas(), r, OrgC);
        // Only the placed square is checked against the tile; every pixel outside it must still be
        // Bg.
        ExpectPixels(
            bmp, placed, [](int x, int y) { return Tile(x, y); }, "no inner fill");
    }
}

// For both bitmap styles with no bitmap, Empty is true and FillCanvas returns false, yet the
// default inner fill still paints r in the control colour.
TEST(FillObject, EmptyBitmapFillsInnerAndReportsNothingPainted) {
    for (TNuvFillStyle style : {sfBitmap, sfBitmapList}) {
        TNuvFillObject fill;
        fill.SetStyle(style);
        EXPECT_TRUE(fill.Empty());
        TBitmap bmp = MakeBitmap(6, 6, Bg, pf32bit);
        const TRect r{1, 1, 5, 4};
        EXPECT_FALSE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
        ExpectPixels(
            bmp, r, [](int, int) { return OrgC; }, "inner");

        // With no inner fill and a partial alpha there is nothing to blend, so the surface stays
        // Bg.
        fill.SetOptions({});
        fill.SetAlphaLevel(128);
        bmp.Fill(Bg);
        EXPECT_FALSE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
        ExpectPixels(
            bmp, TRect{}, [](int, int) { return Bg; }, "nothing blended");
    }
}

// The list style paints ListBitmap, not Bitmap; CurrentBitmap returning the list bitmap's address
// shows which one the fill will use.
TEST(FillObject, BitmapListStylePaintsTheListBitmap) {
    TNuvFillObject fill;
    fill.SetStyle(sfBitmapList);
    fill.SetBitmap(TileBitmap(1, 1)); // not the one painted
    TBitmap list(2, 2, pf24bit);
    list.Fill(clMaroon);
    fill.SetListBitmap(list);
    EXPECT_EQ(fill.CurrentBitmap(), &fill.ListBitmap());
    TBitmap bmp = MakeBitmap(7, 5, Bg, pf32bit);
    EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), TRect{1, 0, 6, 5}, OrgC));
    ExpectPixels(
        bmp, TRect{1, 0, 6, 5}, [](int, int) { return clMaroon; }, "list");
}

// Two horizontal bands over the 10-pixel-wide rectangle take 5 columns each: rectangle-relative x
// 0..4 red, 5..9 blue. The same pixels are expected both straight onto the canvas and with
// foGrUseBitmap.
TEST(FillObject, GradientPaintsItsBands) {
    TNuvFillObject fill;
    fill.SetStyle(sfGradient);
    fill.Gradient().SetStyle(gstHorizontal);
    fill.Gradient().SetColor(clRed);
    fill.Gradient().SetEndColor(clBlue);
    fill.Gradient().SetColorCount(2);
    for (bool buffered : {false, true}) {
        TNuvFillOptions options;
        if (buffered) options.Include(foGrUseBitmap);
        fill.SetOptions(options);
        TBitmap bmp = MakeBitmap(12, 4, Bg, pf32bit);
        const TRect r{1, 1, 11, 3};
        EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
        ExpectPixels(
            bmp, r, [](int x, int) { return x < 5 ? clRed : clBlue; }, "gradient");
    }
    // The fill hands out its gradient's palette.
    EXPECT_EQ(fill.Palette(), fill.Gradient().Palette());
}

// The 2 x 1 picture is stretched over the 4 x 2 rectangle at (1, 1): its opaque red pixel covers x
// 1..2 and its transparent pixel leaves x 3..4 as Bg. tmNone draws the same as tmStretch, while
// tmTile paints nothing though FillCanvas still returns true.
TEST(FillObject, PngIsStretchedWithItsOwnTransparency) {
    TBitmap png(2, 1, pf32bit);
    png.SetPixel(0, 0, clRed);
    png.SetPixel(1, 0, clBlue);
    // In a 32-bit row each pixel takes four bytes, so bytes 3 and 7 are the alpha bytes of the
    // first and second pixel.
    png.ScanLine(0)[3] = 255; // opaque red
    png.ScanLine(0)[7] = 0;   // transparent blue
    TNuvFillObject fill;
    fill.SetStyle(sfPng);
    fill.SetPng(png);
    for (TNuvTileMode mode : {tmNone, tmStretch, tmTile}) {
        fill.SetTileMode(mode);
        TBitmap bmp = MakeBitmap(6, 3, Bg, pf32bit);
        EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), TRect{1, 1, 5, 3}, OrgC));
        const bool drawn = mode != tmTile;
        ExpectPixels(
            bmp, drawn ? TRect{1, 1, 3, 3} : TRect{}, [](int, int) { return clRed; },
            std::string(NuvEnumValueName(mode)));
    }
}

// Black at level 128 over white gives 128 * 255 / 256 = 127 per channel, only where r meets the
// clip that ends at y 4; everything else stays white.
TEST(FillObject, AlphaLevelBlendsOverWhatIsUnderneath) {
    TNuvFillObject fill;
    fill.SetStyle(sfBrush);
    fill.SetBrush(TBrush{clBlack, bsSolid, nullptr});
    fill.SetAlphaLevel(128);
    TBitmap bmp = MakeBitmap(8, 6, clWhite, pf32bit);
    bmp.Canvas().IntersectClipRect(TRect{0, 0, 8, 4});
    const TRect r{2, 1, 7, 6};
    EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool in = r.Contains(TPoint{x, y}) && y < 4;
            EXPECT_EQ(bmp.GetPixel(x, y), in ? RGB(127, 127, 127) : clWhite) << x << "," << y;
        }

    // What a placed bitmap leaves unpainted keeps its colour exactly.
    TNuvFillObject placed;
    placed.SetStyle(sfBitmap);
    // The 1 x 1 bitmap centred in the 5 x 5 rectangle lands at (2, 2); level 64 keeps 192/256 of
    // what is underneath, so green 91 becomes 68 and blue 92 becomes 69. Without the inner fill
    // the neighbours take no part in the blend.
    placed.SetTileMode(tmCenter);
    placed.SetOptions({});
    TBitmap one(1, 1, pf24bit);
    one.Fill(clBlack);
    placed.SetBitmap(one);
    placed.SetAlphaLevel(64);
    TBitmap under = MakeBitmap(5, 5, RGB(90, 91, 92), pf32bit);
    placed.FillCanvas(under.Canvas(), TRect{0, 0, 5, 5}, OrgC);
    EXPECT_EQ(under.GetPixel(2, 2), RGB(67, 68, 69)); // 192 * 90 / 256 = 67.5 -> 67
    EXPECT_EQ(under.GetPixel(1, 2), RGB(90, 91, 92));
}

// r shifted by the origin covers device x 2..8, y 2..6; it meets the first clip rectangle only at
// (2, 2) and (3, 2) and the second at x 6..8, y 5..6, and just those pixels turn grey.
TEST(FillObject, AlphaLevelBlendsOnlyThroughAClipOfTwoRectangles) {
    TNuvFillObject fill;
    fill.SetStyle(sfBrush);
    fill.SetBrush(TBrush{clBlack, bsSolid, nullptr});
    fill.SetAlphaLevel(128);
    TBitmap bmp = MakeBitmap(10, 8, clWhite, pf32bit);
    TRegion clip(TRect{0, 0, 4, 3});
    clip.Unite(TRect{6, 5, 10, 8});
    bmp.Canvas().SelectClipRegion(&clip);
    bmp.Canvas().SetOrigin(TPoint{1, 1}); // the fill's rectangle is logical, the clip device
    const TRect r{1, 1, 8, 6};            // device (2, 2) .. (9, 7)
    EXPECT_TRUE(fill.FillCanvas(bmp.Canvas(), r, OrgC));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool in = r.Offsetted(1, 1).Contains(TPoint{x, y}) && clip.Contains(TPoint{x, y});
            // (128 * 0 + 128 * 255) div 256 = 127
            EXPECT_EQ(bmp.GetPixel(x, y), in ? RGB(127, 127, 127) : clWhite) << x << "," << y;
        }
}

// The 10 x 10 bitmap is drawn from r's top-left corner and cut to r; the clip ClipFill sets is
// gone afterwards.
TEST(FillObject, ClipFillStaysInsideAndRestoresTheCanvasClip) {
    TNuvFillObject fill;
    fill.SetStyle(sfBitmap);
    fill.SetTileMode(tmNone);
    fill.SetOptions({});
    fill.SetBitmap(TileBitmap(10, 10)); // larger than the rectangle
    TBitmap bmp = MakeBitmap(12, 12, Bg, pf32bit);
    const TRect r{2, 2, 6, 5};
    EXPECT_TRUE(fill.ClipFill(bmp.Canvas(), r, OrgC, 0));
    ExpectPixels(
        bmp, r, [](int x, int y) { return Tile(x, y); }, "clipped");
    EXPECT_FALSE(bmp.Canvas().HasClipping());

    // pos moves the clip: 3 right, 1 up (high word -1).
    bmp.Fill(Bg);
    // The bitmap stays anchored at r while the clip moves to x 5..8, y 1..3: row 1 lies above the
    // bitmap, so pixels show from row 2, and device (5, 2) holds Tile(3, 0).
    fill.ClipFill(bmp.Canvas(), r, OrgC, std::int32_t((0xFFFFu << 16) | 3u));
    ExpectPixels(
        bmp, TRect{5, 2, 9, 4}, [](int x, int y) { return Tile(x + 3, y); }, "moved");

    // An earlier clip is kept: the fill never reaches beyond it, and it is in force afterwards.
    bmp.Fill(Bg);
    bmp.Canvas().IntersectClipRect(TRect{0, 0, 4, 12});
    // Captured before the fill to check that the canvas clip comes back exactly.
    const TRegion before = bmp.Canvas().DrawableRegion();
    fill.ClipFill(bmp.Canvas(), r, OrgC, 0);
    // Only columns 2 and 3 lie in both r and the earlier clip.
    ExpectPixels(
        bmp, TRect{2, 2, 4, 5}, [](int x, int y) { return Tile(x, y); }, "within earlier clip");
    EXPECT_TRUE(bmp.Canvas().HasClipping());
    EXPECT_EQ(bmp.Canvas().DrawableRegion(), before);
}

// A 1 x 1 tile repeated over a rectangle two billion pixels wide; the fill has to finish and paint
// the whole 4 x 4 surface.
TEST(FillObject, HugeTiledRectangleCostsOnlyTheVisiblePart) {
    TNuvFillObject fill;
    fill.SetStyle(sfBitmap);
    fill.SetTileMode(tmTile);
    fill.SetBitmap(TileBitmap(1, 1));
    const TRect huge{-1000000000, -1000000000, 1000000000, 1000000000};
    TBitmap bmp = MakeBitmap(4, 4, Bg, pf32bit);
    fill.FillCanvas(bmp.Canvas(), huge, OrgC);
    ExpectPixels(
        bmp, TRect{0, 0, 4, 4}, [](int, int) { return Tile(0, 0); }, "visible tiles");
    // Blended, only the visible part goes off-screen: half of (20, 30, 99) and half of (1, 2, 3).
    fill.SetAlphaLevel(128);
    // Worked blend: (128*20 + 128*1)/256 = 10, (128*30 + 128*2)/256 = 16, (128*99 + 128*3)/256 =
    // 51.
    bmp.Fill(Bg);
    fill.FillCanvas(bmp.Canvas(), huge, OrgC);
    ExpectPixels(
        bmp, TRect{0, 0, 4, 4}, [](int, int) { return RGB(10, 16, 51); }, "blended tiles");
}

// Tiled bitmaps and brush bitmaps look the same at any size; stretched, centred, list, gradient
// and picture fills do not. A centred bitmap without the inner fill lets the parent show through,
// and so does the list style with no list bitmap.
TEST(FillObject, TransparencyAndSizeDependenceFollowStyle) {
    struct Case {
        TNuvFillStyle Style;
        TNuvTileMode Mode;
        bool Inner;
        bool Transparent, SizeDependent;
    } cases[] = {
        {sfBrushBitmap, tmTile, false, false, false}, {sfBitmap, tmTile, false, false, false},
        {sfBitmap, tmStretch, false, false, true},    {sfBitmap, tmCenter, false, true, true},
        {sfBitmap, tmCenter, true, false, true},      {sfBitmapList, tmNone, false, true, true},
        {sfGradient, tmTile, false, false, true},     {sfPng, tmTile, false, false, true},
    };
    for (const Case& c : cases) {
        TNuvFillObject fill;
        fill.SetStyle(c.Style);
        fill.SetTileMode(c.Mode);
        fill.SetOptions(c.Inner ? TNuvFillOptions{foFillInner} : TNuvFillOptions{});
        EXPECT_EQ(fill.Transparent(), c.Transparent) << int(c.Style) << "/" << int(c.Mode);
        EXPECT_EQ(fill.SizeDependent(), c.SizeDependent) << int(c.Style) << "/" << int(c.Mode);
    }
}

// Alignment and offsets set while the style is not a placed bitmap raise no change, though the
// value is kept. Switching to sfBitmap and tmNone gives two changes, after which each offset or
// alignment change notifies; repeating the same style does not.
TEST(FillObject, PlacementSettingsNotifyOnlyWhereTheyShow) {
    TNuvFillObject fill;
    int changes = 0;
    fill.OnChange = [&](TNuvObject*) { ++changes; };
    fill.SetAlignment(agCenter);
    fill.SetOffsetX(4);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(fill.OffsetX(), 4);
    fill.SetStyle(sfBitmap);
    fill.SetTileMode(tmNone);
    EXPECT_EQ(changes, 2);
    fill.SetOffsetY(3);
    fill.SetAlignment(agTopLeft);
    EXPECT_EQ(changes, 4);
    fill.SetStyle(sfBitmap);
    EXPECT_EQ(changes, 4);
    fill.Gradient().SetColor(clYellow); // the owned gradient reports through the fill
    EXPECT_EQ(changes, 5);
    // Neither the list bitmap nor the picture is used by sfBitmap, and setting them raises no
    // change.
    fill.SetListBitmap(TileBitmap(2, 2));
    fill.SetPng(TileBitmap(2, 2));
    EXPECT_EQ(changes, 5);
}

// Assign takes style, tile mode, bitmap, list bitmap, brush, options and gradient with one
// notification, but leaves the picture, alignment and alpha level at b's defaults. A TNuvShapeFill
// accepts a plain fill object, while a gradient as source throws std::invalid_argument.
TEST(FillObject, AssignCopiesTheFillButNotPlacementOrAlpha) {
    TNuvFillObject a;
    a.SetStyle(sfBitmap);
    a.SetTileMode(tmCenter);
    a.SetBitmap(TileBitmap(3, 2));
    a.SetListBitmap(TileBitmap(1, 4));
    a.SetPng(TileBitmap(5, 5));
    a.SetBrush(TBrush{clRed, bsCross, nullptr});
    a.SetOptions({foQuickDraw});
    a.SetAlignment(agCenter);
    a.SetAlphaLevel(10);
    a.Gradient().SetColor(clLime);
    TNuvFillObject b;
    int changes = 0;
    b.OnChange = [&](TNuvObject*) { ++changes; };
    b.Assign(a);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b.Style(), sfBitmap);
    EXPECT_EQ(b.TileMode(), tmCenter);
    EXPECT_EQ(b.Bitmap().Width(), 3);
    EXPECT_EQ(b.ListBitmap().Height(), 4);
    EXPECT_EQ(b.Brush().Color, clRed);
    EXPECT_EQ(b.Options(), TNuvFillOptions{foQuickDraw});
    EXPECT_EQ(b.Gradient().Color(), clLime);
    EXPECT_TRUE(b.Png().Empty());
    EXPECT_EQ(b.Alignment(), agTopLeft);
    EXPECT_EQ(b.AlphaLevel(), 255);
    EXPECT_EQ(b.GetSetStr(), "(Bitmap)");

    TNuvShapeFill shape;
    shape.Assign(a);
    EXPECT_EQ(shape.Style(), sfBitmap);
    EXPECT_THROW(b.Assign(TNuvGradient()), std::invalid_argument);
}
