// The simple-gradient renderers on a larger scale: frame lines and the steps of a detail's
// geometry are round(scale) device pixels, so that at 200 % the picture of a face is the 100 %
// one with every pixel a 2 x 2 block, apart from the gradient's bands, which follow the larger
// rectangle.

#include "SGPaintModel.h"
#include "platform/windows/ScreenScale.h"

#include <gtest/gtest.h>

#include <string>

using namespace sgmodel;

namespace {

struct TBlueRenderer : TNuvSimpleGradientThemeRenderer {
    TBlueRenderer() { ActivateColorScheme("Blue", false); }
};

struct TBlueExtRenderer : TNuvSimpleGradientExtThemeRenderer {
    TBlueExtRenderer() { ActivateColorScheme("Blue", false); }
};

constexpr TRect Face1x{4, 3, 36, 21}; // a push button of 32 x 18 on a 40 x 30 picture
constexpr TColor Fill = clYellow;
constexpr TColor FrameColor = clNavy;

TRect Times(const TRect& r, int k) {
    return {r.Left * k, r.Top * k, r.Right * k, r.Bottom * k};
}

TBitmap PaintFace(TNuvBaseSGThemeRenderer& renderer, double scale, int w, int h, const TRect& r) {
    TBitmap bmp = MakeBitmap(w, h, Background, pf32bit);
    const TPaintScaleScope scope(scale);
    renderer.DrawElement(&bmp.Canvas(), tbPushButtonHot, r, nullptr);
    return bmp;
}

// The 100 % picture with every pixel a k x k block.
TBitmap Magnified(const TBitmap& small, int k) {
    TBitmap big = MakeBitmap(small.Width() * k, small.Height() * k, Background, pf32bit);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x)
            big.Canvas().FillRect(TRect::FromSize(x * k, y * k, k, k), small.GetPixel(x, y));
    return big;
}

void SolidFace(TNuvBaseSGThemeRenderer& renderer) {
    renderer.Colors().BeginUpdate();
    renderer.Colors().SetBtnFillColors(tbPushButtonHot, ciStart, Fill);
    renderer.Colors().SetBtnFillColors(tbPushButtonHot, ciEnd, Fill);
    renderer.Colors().SetBtnFrameColors(tbPushButtonHot, FrameColor);
    renderer.Colors().EndUpdate();
}

TEST(SGScaledPaint, AtTwiceTheScaleEachPixelOfAFlatFaceIsATwoByTwoBlock) {
    TBlueRenderer plain;
    TBlueExtRenderer ext;
    for (TNuvBaseSGThemeRenderer* renderer : {static_cast<TNuvBaseSGThemeRenderer*>(&plain),
                                              static_cast<TNuvBaseSGThemeRenderer*>(&ext)}) {
        SolidFace(*renderer);
        const TBitmap once = PaintFace(*renderer, 1.0, 40, 30, Face1x);
        // The 100 % face itself, as the rules draw it: shrunk by one, framed by one.
        ASSERT_EQ(once.GetPixel(4, 3), ColorToRGB(Background));
        ASSERT_EQ(once.GetPixel(5, 4), ColorToRGB(FrameColor));
        const TBitmap twice = PaintFace(*renderer, 2.0, 80, 60, Times(Face1x, 2));
        EXPECT_TRUE(SamePixels(twice, Magnified(once, 2))) << renderer->GetThemeRendererName();
    }
}

TEST(SGScaledPaint, AtTwiceTheScaleAGradientFaceKeepsItsFrameAndTakesTheBandsOfItsOwnSize) {
    TBlueRenderer renderer;
    const TBitmap once = PaintFace(renderer, 1.0, 40, 30, Face1x);
    const TBitmap twice = PaintFace(renderer, 2.0, 80, 60, Times(Face1x, 2));
    // Outside the face and on its frame, the 100 % picture magnified; inside the frame the
    // bands of the gradient rectangle (the face shrunk by two device pixels) counted by its own
    // height: 32 + 1 rows over the divisor 2 give 16 bands of two rows each.
    TBitmap expected = Magnified(once, 2);
    const TRect gradient = Times(Face1x, 2).Inflated(-2, -2); // [10, 70) x [8, 40)
    const TColor s = renderer.Colors().GetBtnFillColors(tbPushButtonHot, ciStart),
                 e = renderer.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd);
    const int n = (gradient.Height() + 1) / 2;
    ASSERT_EQ(n, 16);
    for (int k = 0; k < n; ++k) {
        const int top = gradient.Top + RoundedMulDiv(k, gradient.Height(), n),
                  bottom = gradient.Top + RoundedMulDiv(k + 1, gradient.Height(), n);
        const TRect band = TRect{gradient.Left, top, gradient.Right, bottom}.Intersected(gradient.Inflated(-2, -2));
        if (!band.IsEmpty()) expected.Canvas().FillRect(band, ColorToRGB(BandColor(s, e, k, n)));
    }
    EXPECT_TRUE(SamePixels(twice, expected));
}

TEST(SGScaledPaint, FramesAndInsetsAreTheScaleRoundedToWholePixels) {
    struct TCase {
        double Scale;
        int Line; // the frame's width, and the push button's inset
    };
    const TCase cases[] = {{1.25, 1}, {1.5, 2}, {1.75, 2}, {2.5, 3}};
    TBlueRenderer renderer;
    SolidFace(renderer);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Scale));
        const TRect r{0, 0, 45, 36};
        const TBitmap bmp = PaintFace(renderer, c.Scale, 45, 36, r);
        const int u = c.Line;
        TBitmap expected = MakeBitmap(45, 36, Background, pf32bit);
        const TRect frame = r.Inflated(-u, -u);
        expected.Canvas().FillRect(frame, ColorToRGB(FrameColor));
        expected.Canvas().FillRect(frame.Inflated(-u, -u), ColorToRGB(Fill));
        EXPECT_TRUE(SamePixels(bmp, expected));
    }
}

} // namespace
