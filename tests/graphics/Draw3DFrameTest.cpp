// The pack's hue-luminance-saturation conversion and the 3-D frame drawn with it. Expected
// colours are worked out by hand from the conversion's integer rules.

#include "graphics/NuvGraphUtils.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor Bg = RGB(1, 2, 3);

TBitmap Frame(int w, int h, const TRect& r, bool raised, TNuvFrameSides sides, TColor color, bool pressed) {
    TBitmap bmp = MakeBitmap(w, h, Bg, pf32bit);
    Draw3DFrame(bmp.Canvas().Handle(), r, raised, sides, color, pressed);
    return bmp;
}

} // namespace

TEST(ColorHLS, RoundsTiesToEvenAndWrapsHues) {
    struct Case {
        TColor Color;
        TNuvHLS Hls;
    } cases[] = {
        // L = (200 + 50) * 252 + 255 over 510 = 124.03; S = (150 * 252 + 125) / 250 = 151.7;
        // hue Bd - Gd = 42.5 - 28.5.
        {RGB(200, 100, 50), {14, 124, 152}},
        // L = 126.5 and S = 252.5 both round down to the even neighbour.
        {RGB(0, 0, 255), {168, 126, 252}},
        {RGB(0, 255, 0), {84, 126, 252}},
        // Red largest with blue above green: the hue goes below 0 and comes back from 252.
        {RGB(255, 0, 128), {231, 126, 252}},
        {RGB(128, 128, 128), {NuvHLSUndefinedHue, 127, 0}},
        {clBlack, {NuvHLSUndefinedHue, 0, 0}},
        {clNone, {NuvHLSUndefinedHue, 252, 0}},
    };
    for (const Case& c : cases) {
        const TNuvHLS hls = ColorRGBToHLS(c.Color);
        EXPECT_EQ(hls, c.Hls) << std::hex << c.Color << std::dec << ": " << hls.H << " " << hls.L << " " << hls.S;
    }
}

TEST(ColorHLS, BackToRGB) {
    // m2 = 165 + 152 - 25206 div 252 = 217, m1 = 113.
    EXPECT_EQ(ColorHLSToRGB({14, 165, 152}), RGB(220, 150, 114));
    // m2 = 25174 div 252 = 99, m1 = 25.
    EXPECT_EQ(ColorHLSToRGB({14, 62, 152}), RGB(100, 51, 25));
    EXPECT_EQ(ColorHLSToRGB({NuvHLSUndefinedHue, 169, 0}), RGB(171, 171, 171));
    EXPECT_EQ(ColorHLSToRGB({168, 126, 252}), RGB(0, 0, 255));
    try {
        (void)ColorHLSToRGB({10, 100, 0});
        ADD_FAILURE() << "a grey with a hue converted";
    } catch (const ENuvColorConvertError& e) {
        EXPECT_STREQ(e.what(), "HLS to RGB convert error");
    }
}

TEST(Draw3DFrame, ColoursOfTheBase) {
    const TNuv3DFrameColors face = Get3DFrameColors(clBtnFace);
    EXPECT_EQ(face.Light, clBtnHighlight);
    EXPECT_EQ(face.Darkest, cl3DDkShadow);
    EXPECT_EQ(face.Face, clBtnFace);
    EXPECT_EQ(face.Dark, clBtnShadow);

    // Luminance 124: light 165, darkest 62, dark 83, hue and saturation kept.
    const TNuv3DFrameColors brown = Get3DFrameColors(RGB(200, 100, 50));
    EXPECT_EQ(brown.Light, RGB(220, 150, 114));
    EXPECT_EQ(brown.Darkest, RGB(100, 51, 25));
    EXPECT_EQ(brown.Dark, RGB(135, 67, 33));
    EXPECT_EQ(brown.Face, RGB(200, 100, 50));

    // Luminance 218: the light shade would be 290 and stops at 239.
    EXPECT_EQ(Get3DFrameColors(RGB(240, 240, 200)).Light, RGB(249, 249, 235));

    // A grey: 127 gives 169, 64 and 85.
    const TNuv3DFrameColors grey = Get3DFrameColors(RGB(128, 128, 128));
    EXPECT_EQ(grey.Light, RGB(171, 171, 171));
    EXPECT_EQ(grey.Darkest, RGB(64, 64, 64));
    EXPECT_EQ(grey.Dark, RGB(86, 86, 86));

    // Black has no shades: the system colours frame it.
    const TNuv3DFrameColors black = Get3DFrameColors(clBlack);
    EXPECT_EQ(black.Light, clBtnHighlight);
    EXPECT_EQ(black.Darkest, cl3DDkShadow);
    EXPECT_EQ(black.Dark, clBtnShadow);
    EXPECT_EQ(black.Face, clBlack);

    // A system colour is resolved before it is shaded.
    EXPECT_EQ(Get3DFrameColors(clHighlight).Face, ColorToRGB(clHighlight));
}

TEST(Draw3DFrame, RaisedButtonFaceOnAllSides) {
    const TBitmap bmp = Frame(12, 12, {1, 1, 11, 11}, true, TNuvFrameSides::All(), clBtnFace, false);
    const TLegend legend{{Bg, '.'}, {clBtnHighlight, 'L'}, {cl3DDkShadow, 'D'},
                         {clBtnFace, 'f'}, {clBtnShadow, 's'}};
    EXPECT_EQ(Art(bmp, legend), Rows("............",
                                     ".LLLLLLLLLD.",
                                     ".LfffffffsD.",
                                     ".Lf......sD.",
                                     ".Lf......sD.",
                                     ".Lf......sD.",
                                     ".Lf......sD.",
                                     ".Lf......sD.",
                                     ".Lf......sD.",
                                     ".LssssssssD.",
                                     ".DDDDDDDDDD.",
                                     "............"));
}

TEST(Draw3DFrame, SoftAndPressedInAColourOfTheirOwn) {
    const TColor base = RGB(200, 100, 50);
    const TLegend legend{{Bg, '.'}, {RGB(220, 150, 114), 'L'}, {RGB(135, 67, 33), 'd'},
                         {RGB(100, 51, 25), 'k'}, {base, 'f'}};
    // Soft on the three sides of a top tab: no bottom line, so the left lines run to the end.
    EXPECT_EQ(Art(Frame(8, 6, {1, 1, 7, 5}, false, {fsLeft, fsTop, fsRight}, base, false), legend),
              Rows("........",
                   ".LLLLLd.",
                   ".Lffffd.",
                   ".Lf..fd.",
                   ".Lf..fd.",
                   "........"));
    // Pressed wins over raised.
    EXPECT_EQ(Art(Frame(5, 4, {0, 0, 5, 4}, true, TNuvFrameSides::All(), base, true), legend),
              Rows("ddddL",
                   "dkkfL",
                   "dfffL",
                   "LLLLL"));
    // Only the bottom: the outer line in the darkest shade, the inner one dark above it.
    EXPECT_EQ(Art(Frame(4, 4, {0, 0, 4, 4}, true, {fsBottom}, base, false), legend),
              Rows("....",
                   "....",
                   "dddd",
                   "kkkk"));
}
