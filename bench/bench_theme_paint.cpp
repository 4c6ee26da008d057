// Themed painting speed: 100,000 16x16 push buttons (8 gradient bands and a one-pixel frame)
// drawn through the theme services, against the same rectangles filled by pixman (one call per
// band and one for the frame) and by a plain loop over the pixels. The difference is the cost
// of one themed detail above its pixels: dispatch, band colours, and the canvas's per-fill work.

#include "graphics/NuvGraphUtils.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#ifdef NUV_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int Details = 100000;
constexpr int Cell = 16;
constexpr int Bands = 8;
// A 32 x 32 grid of buttons: 4 MB of 32-bit pixels, the size of a large window.
constexpr int Grid = 32;
constexpr int Side = Grid * Cell;

TRect CellRect(int i) {
    const int k = i % (Grid * Grid);
    return TRect::FromSize((k % Grid) * Cell, (k / Grid) * Cell, Cell, Cell);
}

void PerDetail(benchmark::State& state) {
    state.counters["ns_per_detail"] = benchmark::Counter(
        double(state.iterations()) * Details, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The hot push button of the Blue scheme, with the band count fixed at 8.
TNuvSimpleGradientThemeRenderer& PushButtonRenderer() {
    TNuvSimpleGradientThemeRenderer::Init();
    NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
    TNuvSimpleGradientThemeRenderer& renderer = *TNuvSimpleGradientThemeRenderer::Instance();
    TNuvSimpleGradientSettings s = renderer.Colors().GetGradientSettings(teButton);
    s.CountType = gccFixed;
    s.FixedNumber = Bands;
    renderer.Colors().SetGradientSettings(teButton, s);
    return renderer;
}

void BM_ThemeServicesPushButton(benchmark::State& state) {
    PushButtonRenderer();
    TBitmap bmp(Side, Side, pf32bit);
    HDC dc = bmp.Canvas().Handle();
    TNuvThemeServices& services = NuvThemeServices();
    for (auto _ : state) {
        for (int i = 0; i < Details; ++i)
            services.DrawElement(ttmNative, dc, tbPushButtonHot, CellRect(i), nullptr);
        benchmark::ClobberMemory();
    }
    PerDetail(state);
}
BENCHMARK(BM_ThemeServicesPushButton)->Unit(benchmark::kMillisecond);

// What the renderer paints for one button, as plain rectangles: the button is the cell shrunk
// by 1, its bands fill the inside and the frame lines its edge.
struct TButtonPicture {
    std::array<TColor, Bands> BandColors{};
    TColor Frame = 0;
    std::array<int, Bands + 1> Rows{}; // band k covers rows Rows[k] .. Rows[k+1]-1 of the button
};

TButtonPicture Picture() {
    TNuvSimpleGradientThemeRenderer& r = PushButtonRenderer();
    TButtonPicture p;
    TNuvColorList list;
    BuildGradientColors(r.Colors().GetBtnFillColors(tbPushButtonHot, ciStart),
                        r.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd), Bands, true, list);
    for (int k = 0; k < Bands; ++k)
        p.BandColors[std::size_t(k)] = list[std::size_t(k)];
    p.Frame = ColorToRGB(r.Colors().GetBtnFrameColors(tbPushButtonHot));
    for (int k = 0; k <= Bands; ++k)
        p.Rows[std::size_t(k)] = MulDiv(k, Cell - 2, Bands);
    return p;
}

// The same rectangles as twelve canvas fills with the colours ready: the canvas's share of a
// themed detail, and so the floor the renderer's painting stands on.
void BM_CanvasFillsPushButton(benchmark::State& state) {
    const TButtonPicture p = Picture();
    TBitmap bmp(Side, Side, pf32bit);
    TCanvas& canvas = bmp.Canvas();
    for (auto _ : state) {
        for (int i = 0; i < Details; ++i) {
            const TRect c = CellRect(i);
            const int l = c.Left + 1, t = c.Top + 1, r = c.Right - 1, b = c.Bottom - 1;
            for (int k = 0; k < Bands; ++k)
                canvas.FillRect({l, t + p.Rows[std::size_t(k)], r, t + p.Rows[std::size_t(k) + 1]},
                                p.BandColors[std::size_t(k)]);
            canvas.FillRect({l, t, l + 1, b}, p.Frame);
            canvas.FillRect({l, t, r - 1, t + 1}, p.Frame);
            canvas.FillRect({r - 1, t, r, b}, p.Frame);
            canvas.FillRect({l, b - 1, r, b}, p.Frame);
        }
        benchmark::ClobberMemory();
    }
    PerDetail(state);
}
BENCHMARK(BM_CanvasFillsPushButton)->Unit(benchmark::kMillisecond);

// The same twelve rectangles as one batch: what the canvas costs when the clip and the surface
// are looked up once per detail rather than once per fill.
void BM_CanvasBatchPushButton(benchmark::State& state) {
    const TButtonPicture p = Picture();
    TBitmap bmp(Side, Side, pf32bit);
    TCanvas& canvas = bmp.Canvas();
    std::array<TColorRect, Bands + 4> rects;
    for (auto _ : state) {
        for (int i = 0; i < Details; ++i) {
            const TRect c = CellRect(i);
            const int l = c.Left + 1, t = c.Top + 1, r = c.Right - 1, b = c.Bottom - 1;
            for (int k = 0; k < Bands; ++k)
                rects[std::size_t(k)] = {{l, t + p.Rows[std::size_t(k)], r, t + p.Rows[std::size_t(k) + 1]},
                                         p.BandColors[std::size_t(k)]};
            rects[Bands] = {{l, t, l + 1, b}, p.Frame};
            rects[Bands + 1] = {{l, t, r - 1, t + 1}, p.Frame};
            rects[Bands + 2] = {{r - 1, t, r, b}, p.Frame};
            rects[Bands + 3] = {{l, b - 1, r, b}, p.Frame};
            canvas.FillRects(rects);
        }
        benchmark::ClobberMemory();
    }
    PerDetail(state);
}
BENCHMARK(BM_CanvasBatchPushButton)->Unit(benchmark::kMillisecond);

#ifdef NUV_HAVE_PIXMAN
pixman_color_t PixmanColor(TColor c) {
    auto ch = [](int v) { return std::uint16_t(v * 0x101); };
    return {ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)), 0xFFFF};
}

void BM_PixmanPushButton(benchmark::State& state) {
    const TButtonPicture p = Picture();
    TBitmap bmp(Side, Side, pf32bit);
    pixman_image_t* image = pixman_image_create_bits(
        PIXMAN_x8r8g8b8, Side, Side, reinterpret_cast<std::uint32_t*>(bmp.ScanLine(0)), bmp.Stride());
    std::array<pixman_color_t, Bands> bands{};
    for (int k = 0; k < Bands; ++k)
        bands[std::size_t(k)] = PixmanColor(p.BandColors[std::size_t(k)]);
    const pixman_color_t frame = PixmanColor(p.Frame);
    for (auto _ : state) {
        for (int i = 0; i < Details; ++i) {
            const TRect c = CellRect(i);
            const int l = c.Left + 1, t = c.Top + 1, r = c.Right - 1, b = c.Bottom - 1;
            for (int k = 0; k < Bands; ++k) {
                const pixman_box32_t band{l, t + p.Rows[std::size_t(k)], r, t + p.Rows[std::size_t(k) + 1]};
                pixman_image_fill_boxes(PIXMAN_OP_SRC, image, &bands[std::size_t(k)], 1, &band);
            }
            const pixman_box32_t lines[] = {
                {l, t, l + 1, b}, {l, t, r - 1, t + 1}, {r - 1, t, r, b}, {l, b - 1, r, b}};
            pixman_image_fill_boxes(PIXMAN_OP_SRC, image, &frame, 4, lines);
        }
        benchmark::ClobberMemory();
    }
    pixman_image_unref(image);
    PerDetail(state);
}
BENCHMARK(BM_PixmanPushButton)->Unit(benchmark::kMillisecond);
#endif

void BM_PlainLoopPushButton(benchmark::State& state) {
    const TButtonPicture p = Picture();
    TBitmap bmp(Side, Side, pf32bit);
    auto word = [](TColor c) {
        return std::uint32_t(GetBValue(c)) | std::uint32_t(GetGValue(c)) << 8 |
               std::uint32_t(GetRValue(c)) << 16;
    };
    std::array<std::uint32_t, Bands> bands{};
    for (int k = 0; k < Bands; ++k)
        bands[std::size_t(k)] = word(p.BandColors[std::size_t(k)]);
    const std::uint32_t frame = word(p.Frame);
    for (auto _ : state) {
        for (int i = 0; i < Details; ++i) {
            const TRect c = CellRect(i);
            const int l = c.Left + 1, t = c.Top + 1, r = c.Right - 1, b = c.Bottom - 1;
            for (int k = 0; k < Bands; ++k)
                for (int y = t + p.Rows[std::size_t(k)]; y < t + p.Rows[std::size_t(k) + 1]; ++y) {
                    auto* row = reinterpret_cast<std::uint32_t*>(bmp.ScanLine(y));
                    for (int x = l; x < r; ++x)
                        row[x] = bands[std::size_t(k)];
                }
            for (int y = t; y < b; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(bmp.ScanLine(y));
                row[l] = row[r - 1] = frame;
            }
            auto* top = reinterpret_cast<std::uint32_t*>(bmp.ScanLine(t));
            auto* bottom = reinterpret_cast<std::uint32_t*>(bmp.ScanLine(b - 1));
            for (int x = l; x < r; ++x)
                top[x] = bottom[x] = frame;
        }
        benchmark::ClobberMemory();
    }
    PerDetail(state);
}
BENCHMARK(BM_PlainLoopPushButton)->Unit(benchmark::kMillisecond);

} // namespace
