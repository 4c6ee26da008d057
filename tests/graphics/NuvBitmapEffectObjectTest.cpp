/*
 * Tests the bitmap effect object and its alpha-blend object through their public setters and draw
 * calls. Most tests build a fresh object, switch effects on and draw into a small bitmap made by
 * Picture. They then compare every pixel with a formula applied to Original. 32-bit pictures carry
 * Marker in their fourth byte, so MarkersKept shows whether any draw rewrote that byte. Other
 * tests cover the GetSetStr summary, the buffer that keeps a processed result between draws and
 * the change notifications that drop it, as well as Assign, the image-list fill, and the copy and
 * cut-rectangle draws that place a picture before processing it.
 */
#include "graphics/NuvBitmapEffectObject.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Written into the fourth byte of every 32-bit test pixel; a draw that touched that byte makes
// MarkersKept fail.
constexpr std::uint8_t Marker = 0x5A;

// Gives every pixel a distinct colour that stays inside 0..255 for the sizes used here, so a pixel
// moved to the wrong place is caught; for example, (2, 1) gives RGB(50, 40, 219).
TColor Original(int x, int y) {
    return RGB(10 + 20 * x, 15 + 25 * y, 250 - 9 * x - 13 * y);
}

// Format defaults to 24-bit, and only 32-bit pictures get Marker written into each pixel's fourth
// byte.
TBitmap Picture(int w, int h, TPixelFormat format = pf24bit) {
    TBitmap b = MakeBitmap(w, h, Original, format);
    if (format == pf32bit) SetAlphaBytes(b, Marker);
    return b;
}

// Returns true for any bitmap that is not 32-bit, since it has no fourth byte to check.
bool MarkersKept(const TBitmap& b) {
    return b.PixelFormat() != pf32bit || AlphaBytesAre(b, Marker);
}

// After this the alpha object reports itself enabled at the default strength, as the strength test
// shows; the brush's third field is left null.
void UseBrush(TNuvAlphaObject& a, TColor color) {
    a.FillObject().SetStyle(sfBrush);
    a.FillObject().SetBrush(TBrush{color, bsSolid, nullptr});
}

} // namespace

// Buffering alone allocates a buffer that is not yet valid, and the object only counts as enabled
// once an effect is on. The summary lists active effects in a fixed order with Alpha first,
// whatever order they were set in. Brightness is clamped to 255.
TEST(BitmapEffectObject, NewObjectIsDisabledAndBufferingAloneEnablesNothing) {
    TNuvBitmapEffectObject fx;
    EXPECT_FALSE(fx.Enabled());
    EXPECT_EQ(fx.GetSetStr(), "(Disabled)");
    EXPECT_EQ(fx.BufferBitmap(), nullptr);
    fx.SetBuffered(true);
    EXPECT_FALSE(fx.Enabled());
    EXPECT_NE(fx.BufferBitmap(), nullptr);
    EXPECT_FALSE(fx.BufferValid());
    fx.SetFlipVertical(true);
    fx.SetInvert(true);
    fx.SetBrightness(10);
    EXPECT_TRUE(fx.Enabled());
    EXPECT_EQ(fx.GetSetStr(), "(FV, INV, B)");
    // A brush fill on the alpha object adds Alpha to the front of the summary.
    UseBrush(fx.AlphaBlend(), clWhite);
    fx.SetFlipHorizontal(true);
    fx.SetGrayScale(true);
    EXPECT_EQ(fx.GetSetStr(), "(Alpha, FV, FH, GS, INV, B)");
    fx.SetBrightness(999);
    EXPECT_EQ(fx.Brightness(), 255);
}

// Runs every case in both formats and four sizes, including 1 x 1 and odd widths and heights, so
// the middle row or column of a flip and the last pixel of each row are both checked.
TEST(BitmapEffectObject, DrawProcessesTheWholeBitmap) {
    struct Case {
        const char* Name;
        void (*Set)(TNuvBitmapEffectObject&);
        // Returns the wanted colour at (x, y) of a w x h picture.
        TColor (*Expect)(int x, int y, int w, int h);
    } cases[] = {
        {"flip vertical", [](TNuvBitmapEffectObject& f) { f.SetFlipVertical(true); },
         [](int x, int y, int, int h) { return Original(x, h - 1 - y); }},
        {"flip horizontal", [](TNuvBitmapEffectObject& f) { f.SetFlipHorizontal(true); },
         [](int x, int y, int w, int) { return Original(w - 1 - x, y); }},
        {"both", [](TNuvBitmapEffectObject& f) { f.SetFlipVertical(true), f.SetFlipHorizontal(true); },
         [](int x, int y, int w, int h) { return Original(w - 1 - x, h - 1 - y); }},
        {"invert", [](TNuvBitmapEffectObject& f) { f.SetInvert(true); },
         [](int x, int y, int, int) {
             const TColor c = Original(x, y);
             return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
         }},
        {"darkest", [](TNuvBitmapEffectObject& f) { f.SetBrightness(-255); },
         [](int, int, int, int) { return clBlack; }},
        {"grey then inverted", [](TNuvBitmapEffectObject& f) { f.SetGrayScale(true), f.SetInvert(true); },
         [](int x, int y, int, int) {
             const TColor c = Original(x, y);
             // The grey weighs red, green and blue by 30, 59 and 11 and rounds half up by adding
             // 50 before dividing. Grey scale is expected to run before invert, which matters
             // because greying an inverted pixel can round differently.
             const int g = (30 * GetRValue(c) + 59 * GetGValue(c) + 11 * GetBValue(c) + 50) / 100;
             return RGB(255 - g, 255 - g, 255 - g);
         }},
    };
    for (TPixelFormat format : {pf24bit, pf32bit})
        for (const Case& c : cases)
            for (const TSize size : {TSize{9, 3}, TSize{1, 1}, TSize{4, 2}, TSize{3, 7}}) {
                // A fresh object for each run, so no setting or buffer carries over between cases.
                TNuvBitmapEffectObject fx;
                c.Set(fx);
                TBitmap b = Picture(size.cx, size.cy, format);
                fx.Draw(b);
                for (int y = 0; y < size.cy; ++y)
                    for (int x = 0; x < size.cx; ++x)
                        ASSERT_EQ(b.GetPixel(x, y), c.Expect(x, y, size.cx, size.cy))
                            << c.Name << " " << size.cx << "x" << size.cy << " at " << x << "," << y;
                EXPECT_TRUE(MarkersKept(b)) << c.Name;
            }
}

// A white brush at the default strength of 0.6 is blended over black in both formats, and the
// pixel format must come out unchanged.
TEST(AlphaObject, StrengthWeighsThePictureAgainstTheFill) {
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        TNuvBitmapEffectObject fx;
        UseBrush(fx.AlphaBlend(), clWhite);
        EXPECT_TRUE(fx.Enabled());
        TBitmap b(5, 4, format);
        b.Fill(clBlack);
        fx.Draw(b);
        // 255 + Round((0 - 255) * 0.6) = 102, up to the last row and column.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(b.GetPixel(x, y), RGB(102, 102, 102)) << x << "," << y;
        EXPECT_EQ(b.PixelFormat(), format);
    }

    // At strength 1 the picture takes full weight and the object reports itself disabled, so even
    // a red fill must leave every pixel and marker byte as it was.
    TNuvAlphaObject same;
    UseBrush(same, clRed);
    same.SetStrength(1);
    EXPECT_FALSE(same.Enabled());
    TBitmap b = Picture(4, 4, pf32bit);
    same.AlphaBlend(b);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(b.GetPixel(x, y), Original(x, y));
    EXPECT_TRUE(MarkersKept(b));
}

// The summary names the fill style (Brush, Grad or Bmp) and prints the strength with three
// decimals. StrengthStored is false at the default and true once 0.25 is set, and the palette is
// the one the fill's gradient holds.
TEST(AlphaObject, SummaryStoredStrengthAndPalette) {
    TNuvAlphaObject a;
    EXPECT_EQ(a.GetSetStr(), "(Disabled)");
    EXPECT_FALSE(a.Enabled());
    EXPECT_FALSE(a.StrengthStored());
    UseBrush(a, clRed);
    EXPECT_EQ(a.GetSetStr(), "(Brush, Strength: 0.600)");
    a.FillObject().SetStyle(sfGradient);
    a.SetStrength(0.25f);
    EXPECT_EQ(a.GetSetStr(), "(Grad, Strength: 0.250)");
    EXPECT_EQ(a.GetPalette(), a.FillObject().Gradient().Palette());
    EXPECT_TRUE(a.StrengthStored());
    a.FillObject().SetStyle(sfBitmapList);
    EXPECT_EQ(a.GetSetStr(), "(Bmp, Strength: 0.250)");
}

// Changing the alpha object's fill style or its strength raises the effect object's OnChange once
// each and invalidates its buffer, so the next Draw recomputes.
TEST(AlphaObject, ChangesOfTheFillReachTheEffectObjectAndDropItsBuffer) {
    TNuvBitmapEffectObject fx;
    fx.SetBuffered(true);
    int changes = 0;
    fx.OnChange = [&](TNuvObject*) { ++changes; };
    fx.SetInvert(true);
    TBitmap b = Picture(3, 3);
    fx.Draw(b);
    EXPECT_TRUE(fx.BufferValid());
    const int before = changes;
    fx.AlphaBlend().FillObject().SetStyle(sfBrush);
    EXPECT_EQ(changes, before + 1);
    EXPECT_FALSE(fx.BufferValid());
    // Redraws so that the strength change has a valid buffer to drop.
    fx.Draw(b);
    fx.AlphaBlend().SetStrength(0.5f);
    EXPECT_EQ(changes, before + 2);
    EXPECT_FALSE(fx.BufferValid());
}

// While the buffer is valid, Draw writes the kept result over any target instead of processing it.
// After DestroyBuffer, the next Draw computes from the new picture and fills the buffer again, and
// turning buffering off frees the buffer.
TEST(BitmapEffectObject, BufferServesLaterDrawsUntilDropped) {
    TNuvBitmapEffectObject fx;
    fx.SetBuffered(true);
    fx.SetInvert(true);
    TBitmap first = Picture(4, 3);
    fx.Draw(first);
    ASSERT_TRUE(fx.BufferValid());
    const TBitmap processed = first;

    // Another picture gets the kept result: nothing is computed from it.
    TBitmap second(4, 3, pf24bit);
    second.Fill(clLime);
    fx.Draw(second);
    EXPECT_EQ(second.GetPixel(3, 2), processed.GetPixel(3, 2));
    EXPECT_EQ(second.GetPixel(0, 0), processed.GetPixel(0, 0));

    fx.DestroyBuffer();
    second.Fill(clLime);
    fx.Draw(second);
    // Lime inverted is RGB(255, 0, 255), which proves this pixel was computed from the lime
    // picture and not taken from the buffer.
    EXPECT_EQ(second.GetPixel(0, 0), RGB(255, 0, 255));
    EXPECT_TRUE(fx.BufferValid());

    fx.SetBuffered(false);
    EXPECT_EQ(fx.BufferBitmap(), nullptr);
    EXPECT_FALSE(fx.BufferValid());
}

// Work pixel (x, y) inside the 5 x 3 block must hold background (2 + 4 - x, 1 + 2 - y), because
// both flips are on, halved by a black fill at strength 0.5.
TEST(BitmapEffectObject, CutRectMirrorsThePictureCopiedIntoAWiderWorkBitmap) {
    // A control of 5 x 3 at (2, 1) of its parent's background, processed into a work bitmap two
    // pixels larger each way, as the transparent-control path does.
    const TBitmap background = Picture(10, 6);
    const TRect area{2, 1, 7, 4};
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        TNuvBitmapEffectObject fx;
        fx.SetFlipVertical(true);
        fx.SetFlipHorizontal(true);
        UseBrush(fx.AlphaBlend(), clBlack);
        fx.AlphaBlend().SetStrength(0.5f);
        TBitmap work(7, 5, format);
        work.Fill(clWhite);
        if (format == pf32bit)
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    work.ScanLine(y)[x * 4 + 3] = Marker;
        fx.DrawCutRect2(background, area, work, work.BoundsRect());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                // For work (0, 0) this is background (6, 3), the bottom-right pixel of the area.
                const TColor c = Original(area.Left + 4 - x, area.Top + 2 - y);
                // std::nearbyint in the default rounding mode rounds halves to even, so 2.5
                // becomes 2.
                auto half = [](int v) { return int(std::nearbyint(v * 0.5)); };
                ASSERT_EQ(work.GetPixel(x, y),
                          RGB(half(GetRValue(c)), half(GetGValue(c)), half(GetBValue(c))))
                    << x << "," << y;
            }
        EXPECT_EQ(work.GetPixel(5, 0), clWhite); // the margin holds no picture and stays
        EXPECT_EQ(work.GetPixel(0, 4), clWhite);
        EXPECT_TRUE(MarkersKept(work));
    }
}

// The copy draws place the source pixels in the target and then mirror the placed area, so each
// pixel lands at its mirrored spot. A whole copy reverses each row, and DrawCopyRect puts the
// mirrored block at the given point.
TEST(BitmapEffectObject, CopyOperationsPlaceThenProcess) {
    const TBitmap source = Picture(6, 5);
    TNuvBitmapEffectObject fx;
    fx.SetFlipHorizontal(true);

    TBitmap whole(6, 5, pf24bit);
    fx.DrawCopy(source, whole);
    EXPECT_EQ(whole.GetPixel(0, 4), Original(5, 4));
    EXPECT_EQ(whole.GetPixel(5, 0), Original(0, 0));

    TBitmap part(3, 2, pf24bit);
    fx.DrawCopyFromRect(source, TRect{1, 2, 4, 4}, part);
    // Rectangle {1, 2, 4, 4} covers columns 1..3 and rows 2..3; once mirrored, column 3 comes
    // first.
    EXPECT_EQ(part.GetPixel(0, 0), Original(3, 2));
    EXPECT_EQ(part.GetPixel(2, 1), Original(1, 3));

    TBitmap placed(8, 8, pf24bit);
    placed.Fill(clWhite);
    fx.DrawCopyRect(source, TRect{1, 2, 4, 4}, placed, TPoint{5, 6});
    EXPECT_EQ(placed.GetPixel(5, 6), Original(3, 2));
    EXPECT_EQ(placed.GetPixel(7, 7), Original(1, 3));
    // Column 4 lies left of the block placed at (5, 6) and keeps the white fill.
    EXPECT_EQ(placed.GetPixel(4, 6), clWhite);

    // Placed partly outside the target: what fits is copied and processed, nothing else moves.
    TBitmap edge(4, 4, pf24bit);
    edge.Fill(clWhite);
    // The block starts at row 1, so row 0 gets no pixel and (0, 0) keeps white.
    fx.DrawCopyRect(source, TRect{0, 0, 6, 5}, edge, TPoint{-2, 1});
    EXPECT_EQ(edge.GetPixel(0, 0), clWhite);

    TNuvBitmapEffectObject inv;
    inv.SetInvert(true);
    TBitmap target(6, 5, pf24bit);
    target.Fill(clBlack);
    // DrawCutRect processes only the cut rectangle {1, 1, 3, 3} of the target: (2, 2) inside it
    // holds the inverted source, while (0, 0) outside it holds the source unchanged.
    inv.DrawCutRect(source, TRect{0, 0, 6, 5}, target, TRect{1, 1, 3, 3});
    EXPECT_EQ(target.GetPixel(0, 0), Original(0, 0));
    const TColor c = Original(2, 2);
    EXPECT_EQ(target.GetPixel(2, 2), RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)));
}

// Assign copies the effect flags, brightness, buffering, brush colour and strength. Assigning an
// object to itself is allowed, while assigning a plain fill object throws std::invalid_argument.
TEST(BitmapEffectObject, AssignCopiesSettingsAndTheAlphaObject) {
    TNuvBitmapEffectObject a;
    a.SetGrayScale(true);
    a.SetBrightness(-20);
    a.SetBuffered(true);
    UseBrush(a.AlphaBlend(), clNavy);
    a.AlphaBlend().SetStrength(0.3f);
    TNuvBitmapEffectObject b;
    b.Assign(a);
    EXPECT_TRUE(b.GrayScale());
    EXPECT_EQ(b.Brightness(), -20);
    EXPECT_TRUE(b.Buffered());
    EXPECT_EQ(b.AlphaBlend().FillObject().Brush().Color, clNavy);
    EXPECT_FLOAT_EQ(b.AlphaBlend().Strength(), 0.3f);
    b.Assign(b);
    EXPECT_THROW(b.Assign(TNuvFillObject()), std::invalid_argument);
}

// The alpha object's image list and index choose the picture held in the fill's list bitmap, and
// an index past the end of the list leaves that bitmap empty. Each of the three settings raises
// OnChange once.
TEST(AlphaObject, ImageListPictureFeedsTheListBitmap) {
    auto list = std::make_unique<TCustomImageList>(2, 2);
    TBitmap red(2, 2, pf24bit), blue(2, 2, pf24bit);
    red.Fill(clRed);
    blue.Fill(clBlue);
    list->Add(red);
    list->Add(blue);

    TNuvAlphaObject a;
    a.FillObject().SetStyle(sfBitmapList);
    int changes = 0;
    a.OnChange = [&](TNuvObject*) { ++changes; };
    a.SetImageList(list.get());
    EXPECT_EQ(a.FillObject().ListBitmap().GetPixel(1, 1), clRed);
    a.SetImageIndex(1);
    EXPECT_EQ(a.FillObject().ListBitmap().GetPixel(0, 0), clBlue);
    a.SetImageIndex(2); // beyond the list
    EXPECT_TRUE(a.FillObject().ListBitmap().Empty());
    EXPECT_EQ(changes, 3);

    // The list tells its holders when it changes.
    a.SetImageIndex(0);
    list->Replace(0, blue);
    EXPECT_EQ(a.FillObject().ListBitmap().GetPixel(0, 0), clBlue);

    TNuvAlphaObject copy;
    copy.Assign(a);
    EXPECT_EQ(copy.ImageList(), list.get());
    // Destroying the list clears the pointer in every object that held it, including the assigned
    // copy.
    list.reset();
    EXPECT_EQ(a.ImageList(), nullptr);
    EXPECT_EQ(copy.ImageList(), nullptr);
    a.SetImageIndex(0); // no list: the picture is cleared, nothing dangles
    EXPECT_TRUE(a.FillObject().ListBitmap().Empty());
}

// At strength 0 the white fill takes full weight. White is expected at (1, 1) and (2, 2) inside
// {1, 1, 3, 3}, and (3, 3) just outside it keeps black.
TEST(AlphaObject, ControlBlendCopiesTheBlendedArea) {
    TNuvAlphaObject a;
    UseBrush(a, clWhite);
    a.SetStrength(0);
    const TBitmap back = Picture(8, 8);
    TBitmap target(6, 6, pf24bit);
    target.Fill(clBlack);
    a.ControlBlend(back, TRect{2, 2, 6, 6}, TRect{1, 1, 3, 3}, target.Canvas(), TRect{0, 0, 2, 2});
    EXPECT_EQ(target.GetPixel(1, 1), clWhite);
    EXPECT_EQ(target.GetPixel(2, 2), clWhite);
    EXPECT_EQ(target.GetPixel(3, 3), clBlack);
}
