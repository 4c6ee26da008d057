#include "platform/raster/Canvas.h"

#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

const TColor Bg = RGB(1, 2, 3);
const TLegend Legend = {{Bg, '.'}, {clRed, 'R'}, {clBlue, 'B'}, {clLime, 'G'}};
constexpr std::uint8_t Alpha = 0x5A;

// The picture plain solid fills make, pixel by pixel from their definition: the reference that
// the batch entry points are held to.
class TFillModel {
public:
    TFillModel(int w, int h) : FWidth(w), FHeight(h), FPixels(std::size_t(w) * std::size_t(h), Bg) {}

    void Fill(const TRect& logical, TColor color, TPoint origin, const TRegion* clip) {
        if (color == clNone) return;
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x) {
                const std::int64_t lx = std::int64_t(x) - origin.X, ly = std::int64_t(y) - origin.Y;
                if (lx < logical.Left || lx >= logical.Right || ly < logical.Top || ly >= logical.Bottom)
                    continue;
                if (clip && !clip->Contains({x, y})) continue;
                FPixels[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)] = ColorToRGB(color);
            }
    }

    // The first pixel that differs, as text, or "" when the bitmap shows the model's picture.
    [[nodiscard]] std::string Mismatch(const TBitmap& b) const {
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x) {
                const TColor want = FPixels[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)];
                if (b.GetPixel(x, y) != want)
                    return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                           std::to_string(b.GetPixel(x, y)) + ", expected " + std::to_string(want);
            }
        return "";
    }

private:
    int FWidth, FHeight;
    std::vector<TColor> FPixels;
};

// A small deterministic generator, so that every run checks the same cases.
class TDice {
public:
    explicit TDice(std::uint32_t seed) : FState(seed) {}
    int Roll(int lo, int hi) { // lo .. hi inclusive
        FState = FState * 1664525u + 1013904223u;
        return lo + int((FState >> 8) % std::uint32_t(hi - lo + 1));
    }

private:
    std::uint32_t FState;
};

TColor AnyColor(TDice& dice) {
    static const TColor colors[] = {clRed, clBlue, clLime, clNone, clBtnFace, RGB(9, 200, 77), clBtnShadow};
    return colors[dice.Roll(0, int(std::size(colors)) - 1)];
}

// Canvas settings the batches must honour exactly as single fills do.
struct TSetup {
    const char* Name;
    TPixelFormat Format;
    TPoint Origin;
    int Clip; // 0 none, 1 one rectangle, 2 a region of several
};

const TSetup Setups[] = {
    {"32-bit unclipped", pf32bit, {0, 0}, 0},          {"24-bit unclipped", pf24bit, {0, 0}, 0},
    {"32-bit shifted", pf32bit, {3, -2}, 0},           {"32-bit one clip rectangle", pf32bit, {3, -2}, 1},
    {"24-bit one clip rectangle", pf24bit, {0, 0}, 1}, {"32-bit clip region", pf32bit, {-1, 1}, 2},
    {"24-bit clip region", pf24bit, {2, 0}, 2},
};

// Applies the setup's clip to c and returns it in device coordinates (null when unclipped).
const TRegion* ApplyClip(TCanvas& c, const TSetup& s, int w, int h, TRegion& storage) {
    if (s.Clip == 0) return nullptr;
    storage = TRegion(Rect(2, 1, w - 3, h - 1));
    if (s.Clip == 2) {
        storage.Subtract(Rect(10, 0, 14, h));
        storage.Subtract(Rect(20, 3, 23, 5));
    }
    c.SelectClipRegion(&storage);
    return &storage;
}

TBitmap Surface(const TSetup& s, int w, int h) {
    TBitmap b = MakeBitmap(w, h, Bg, s.Format);
    if (s.Format == pf32bit) SetAlphaBytes(b, Alpha);
    return b;
}

} // namespace

TEST(CanvasFillRects, PaintsWhatOneFillRectPerRectangleWouldInEverySetup) {
    // Widths from 0 to 40 cover single pixels, the short-row cases and rows of several vectors;
    // the rectangles overlap, stick out of the surface, and some are empty, inverted or clNone.
    constexpr int W = 48, H = 9;
    for (const TSetup& s : Setups) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            TBitmap b = Surface(s, W, H);
            TCanvas& c = b.Canvas();
            c.SetOrigin(s.Origin);
            TRegion clip;
            const TRegion* deviceClip = ApplyClip(c, s, W, H, clip);
            TDice dice(seed);
            std::vector<TColorRect> rects;
            TFillModel model(W, H);
            for (int i = 0; i < 24; ++i) {
                const int l = dice.Roll(-6, W), t = dice.Roll(-4, H);
                const int r = l + dice.Roll(-2, 40), bottom = t + dice.Roll(-1, 5);
                rects.push_back({Rect(l, t, r, bottom), AnyColor(dice)});
                model.Fill(rects.back().Rect, rects.back().Color, s.Origin, deviceClip);
            }
            c.FillRects(rects);
            ASSERT_EQ(model.Mismatch(b), "") << s.Name << ", seed " << seed;
            if (s.Format == pf32bit) {
                ASSERT_TRUE(AlphaBytesAre(b, Alpha)) << s.Name << ", seed " << seed;
            }
        }
    }
}

TEST(CanvasFillRects, NothingDrawableAndHugeCoordinates) {
    // An empty batch, an empty bitmap and an empty clip paint nothing and do not fail.
    TBitmap empty;
    const TColorRect all[] = {{Rect(0, 0, 10, 10), clRed}};
    empty.Canvas().FillRects(all);
    TBitmap b = MakeBitmap(4, 2, Bg, pf32bit);
    b.Canvas().FillRects({});
    b.Canvas().IntersectClipRect(Rect(3, 3, 1, 1));
    b.Canvas().FillRects(all);
    EXPECT_EQ(Art(b, Legend), Rows("....", "...."));

    // Logical coordinates at the ends of the int range plus a huge origin do not overflow.
    TBitmap h = MakeBitmap(4, 2, Bg, pf32bit);
    h.Canvas().SetOrigin({INT_MAX, INT_MAX});
    const TColorRect huge[] = {{Rect(INT_MIN, INT_MIN, 0, 0), clRed},
                               {Rect(INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX), clBlue}};
    h.Canvas().FillRects(huge);
    EXPECT_EQ(Art(h, Legend), Rows("RRRR", "RRRR"));
}

TEST(CanvasFillSpans, RowsGetTheSpansLaterOverEarlier) {
    for (TPixelFormat format : {pf32bit, pf24bit}) {
        TBitmap b = MakeBitmap(9, 4, Bg, format);
        if (format == pf32bit) SetAlphaBytes(b, Alpha);
        TCanvas& c = b.Canvas();
        c.SetOrigin({0, 1});
        const TColorSpan spans[] = {{1, 4, clRed},  {3, 6, clBlue},  {6, 7, clNone},
                                    {5, 5, clLime}, {8, 20, clLime}, {-3, 0, clBlue}};
        c.FillSpans(0, 2, spans);
        EXPECT_EQ(Art(b, Legend), Rows(".........", //
                                       ".RRBBB..G", //
                                       ".RRBBB..G", //
                                       "........."))
            << "format " << format;
        if (format == pf32bit) {
            EXPECT_TRUE(AlphaBytesAre(b, Alpha));
        }
    }
}

TEST(CanvasFillSpans, PaintsWhatOneFillRectPerSpanWouldInEverySetup) {
    constexpr int W = 48, H = 9;
    for (const TSetup& s : Setups) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            TBitmap b = Surface(s, W, H);
            TCanvas& c = b.Canvas();
            c.SetOrigin(s.Origin);
            TRegion clip;
            const TRegion* deviceClip = ApplyClip(c, s, W, H, clip);
            TDice dice(seed);
            const int top = dice.Roll(-3, H), bottom = top + dice.Roll(-1, H);
            std::vector<TColorSpan> spans;
            TFillModel model(W, H);
            for (int i = 0; i < 16; ++i) {
                const int l = dice.Roll(-6, W);
                spans.push_back({l, l + dice.Roll(-2, 20), AnyColor(dice)});
                model.Fill(Rect(spans.back().Left, top, spans.back().Right, bottom), spans.back().Color,
                           s.Origin, deviceClip);
            }
            c.FillSpans(top, bottom, spans);
            ASSERT_EQ(model.Mismatch(b), "") << s.Name << ", seed " << seed;
            if (s.Format == pf32bit) {
                ASSERT_TRUE(AlphaBytesAre(b, Alpha)) << s.Name << ", seed " << seed;
            }
        }
    }
}

TEST(CanvasFillSpans, WideRowsWithManyGaps) {
    // Rows wider than the fill keeps at hand and more separate runs than it keeps at hand, under a
    // clip of several pieces: stripes of 3 pixels with a clNone stripe after every second one.
    constexpr int W = 1400, H = 5;
    for (TPixelFormat format : {pf32bit, pf24bit}) {
        const TSetup s{"wide", format, {-7, 0}, 2};
        TBitmap b = Surface(s, W, H);
        TCanvas& c = b.Canvas();
        c.SetOrigin(s.Origin);
        TRegion clip;
        const TRegion* deviceClip = ApplyClip(c, s, W, H, clip);
        std::vector<TColorSpan> spans;
        TFillModel model(W, H);
        for (int k = 0; k * 3 < W + 20; ++k) {
            const TColor color = k % 3 == 2 ? clNone : k % 3 == 0 ? clRed : clBlue;
            spans.push_back({k * 3, k * 3 + 3, color});
            model.Fill(Rect(k * 3, 1, k * 3 + 3, 4), color, s.Origin, deviceClip);
        }
        c.FillSpans(1, 4, spans);
        EXPECT_EQ(model.Mismatch(b), "") << "format " << format;
        if (format == pf32bit) {
            EXPECT_TRUE(AlphaBytesAre(b, Alpha));
        }
    }
}

TEST(CanvasFillSpans, NothingDrawableAndHugeCoordinates) {
    TBitmap b = MakeBitmap(4, 2, Bg, pf32bit);
    TCanvas& c = b.Canvas();
    const TColorSpan red[] = {{0, 4, clRed}};
    c.FillSpans(1, 1, red); // no rows
    c.FillSpans(2, 0, red); // inverted rows
    c.FillSpans(0, 2, {});  // no spans
    const TColorSpan none[] = {{0, 4, clNone}, {3, 1, clRed}};
    c.FillSpans(0, 2, none); // clNone and an inverted span
    const TColorSpan outside[] = {{-9, -1, clRed}, {4, 9, clBlue}};
    c.FillSpans(0, 2, outside);
    EXPECT_EQ(Art(b, Legend), Rows("....", "...."));
    TBitmap empty;
    empty.Canvas().FillSpans(0, 10, red);

    c.SetOrigin({INT_MAX, INT_MAX});
    const TColorSpan huge[] = {{INT_MIN, 0, clRed}, {INT_MAX - 1, INT_MAX, clBlue}};
    c.FillSpans(INT_MIN, 0, huge);
    EXPECT_EQ(Art(b, Legend), Rows("RRRR", "RRRR"));
}
