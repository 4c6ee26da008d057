// Gradient fill speed: full-HD stripes against memset of the same buffer (the bandwidth ceiling
// for writing those bytes), and the per-call cost of the small fills controls paint by the
// hundred.

#include "graphics/NuvGraphUtils.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#ifdef NUV_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int FullW = 1920;
constexpr int FullH = 1080;

std::int64_t SurfaceBytes(const TBitmap& bmp) {
    return std::int64_t(bmp.Stride()) * bmp.Height();
}

void BM_Memset(benchmark::State& state) {
    TBitmap bmp(FullW, FullH, pf32bit);
    // Rows are stored top-down, one after the other.
    std::uint8_t* first = bmp.ScanLine(0);
    const std::size_t bytes = std::size_t(SurfaceBytes(bmp));
    int value = 0;
    for (auto _ : state) {
        std::memset(first, value++ & 0xFF, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SurfaceBytes(bmp));
}
BENCHMARK(BM_Memset);

#ifdef NUV_HAVE_PIXMAN
void BM_PixmanSolidFill(benchmark::State& state) {
    TBitmap bmp(FullW, FullH, pf32bit);
    std::uint8_t* first = bmp.ScanLine(0);
    std::uint32_t value = 0;
    for (auto _ : state) {
        pixman_fill(reinterpret_cast<std::uint32_t*>(first), bmp.Stride() / 4, 32, 0, 0, FullW, FullH,
                    value++);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SurfaceBytes(bmp));
}
BENCHMARK(BM_PixmanSolidFill);
#endif

// The canvas's own solid fill of the whole surface: the ceiling for any stripe style, which is
// nothing but such fills.
void BM_CanvasSolidFill(benchmark::State& state) {
    TBitmap bmp(FullW, FullH, pf32bit);
    TCanvas& canvas = bmp.Canvas();
    TColor color = RGB(0, 40, 200);
    for (auto _ : state) {
        canvas.FillRect(bmp.BoundsRect(), color);
        color ^= 1;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SurfaceBytes(bmp));
}
BENCHMARK(BM_CanvasSolidFill);

void FullHDGradient(benchmark::State& state, TNuvGradientStyle style) {
    TBitmap bmp(FullW, FullH, pf32bit);
    TCanvas& canvas = bmp.Canvas();
    const int bands = int(state.range(0));
    TColor start = RGB(0, 40, 200);
    for (auto _ : state) {
        FillGradient(canvas, bmp.BoundsRect(), start, 0, 0, style, bands, RGB(250, 250, 250));
        start ^= 1; // a different picture each round, nothing to skip
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SurfaceBytes(bmp));
}

void BM_FillGradientVertical(benchmark::State& state) {
    FullHDGradient(state, gstVertical);
}
void BM_FillGradientHorizontal(benchmark::State& state) {
    FullHDGradient(state, gstHorizontal);
}
BENCHMARK(BM_FillGradientVertical)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(BM_FillGradientHorizontal)->Arg(16)->Arg(64)->Arg(256);

// One 16x16, 8-band fill per iteration: the reported time is the cost of one fill.
void BM_SmallFill(benchmark::State& state) {
    TBitmap bmp(64, 64, pf32bit);
    TCanvas& canvas = bmp.Canvas();
    const auto style = TNuvGradientStyle(state.range(0));
    int i = 0;
    for (auto _ : state) {
        const int x = (i & 3) * 16, y = ((i >> 2) & 3) * 16;
        FillGradient(canvas.Handle(), TRect::FromSize(x, y, 16, 16), clBtnFace, 0, 0, style, 8, clBtnShadow);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(NuvEnumValueName(style)));
}
BENCHMARK(BM_SmallFill)
    ->Arg(gstVertical)
    ->Arg(gstHorizontal)
    ->Arg(gstSquare)
    ->Arg(gstElliptic)
    ->Arg(gstTopLeftDiagonal)
    ->Iterations(100000);

} // namespace
