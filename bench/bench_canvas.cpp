// Solid fills of a whole full-HD surface against memset of a buffer of the same size, so that
// the fill's bandwidth can be read as a fraction of the machine's plain store bandwidth.

#include "platform/raster/Canvas.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#ifdef NUV_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

void FillRectWhole(benchmark::State& state, TPixelFormat format) {
    TBitmap bitmap(Width, Height, format);
    TCanvas& canvas = bitmap.Canvas();
    const TRect all = bitmap.BoundsRect();
    TColor color = RGB(10, 20, 30);
    for (auto _ : state) {
        canvas.FillRect(all, color);
        color ^= 0x00FFFFFF;
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * Width * Height * bitmap.BytesPerPixel());
}

void Memset(benchmark::State& state, int bytesPerPixel) {
    std::vector<std::uint8_t> buffer(std::size_t(Width) * Height * std::size_t(bytesPerPixel));
    int value = 0x5A;
    for (auto _ : state) {
        std::memset(buffer.data(), value, buffer.size());
        value ^= 0xFF;
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(buffer.size()));
}

void BM_FillRect32(benchmark::State& state) {
    FillRectWhole(state, pf32bit);
}
void BM_Memset32(benchmark::State& state) {
    Memset(state, 4);
}
void BM_FillRect24(benchmark::State& state) {
    FillRectWhole(state, pf24bit);
}
void BM_Memset24(benchmark::State& state) {
    Memset(state, 3);
}

// The same fill through a clip of 8-row bands, every other one drawable: the cost of walking
// the clip (bytes count the drawable pixels only).
void BM_FillRect32Clipped(benchmark::State& state) {
    TBitmap bitmap(Width, Height, pf32bit);
    TCanvas& canvas = bitmap.Canvas();
    TRegion clip;
    for (int y = 0; y < Height; y += 16)
        clip.Unite(Rect(0, y, Width, y + 8));
    canvas.SelectClipRegion(&clip);
    std::int64_t drawable = 0;
    for (const TRect& r : clip.Rects())
        drawable += std::int64_t(r.Width()) * r.Height();
    TColor color = RGB(10, 20, 30);
    for (auto _ : state) {
        canvas.FillRect(bitmap.BoundsRect(), color);
        color ^= 0x00FFFFFF;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * drawable * 4);
}

#ifdef NUV_HAVE_PIXMAN
// The peer: pixman's solid fill of the same surface (which, unlike ours, overwrites all four
// bytes of a pixel).
void BM_PixmanFill32(benchmark::State& state) {
    std::vector<std::uint32_t> buffer(std::size_t(Width) * Height);
    std::uint32_t color = 0x00102030;
    for (auto _ : state) {
        pixman_fill(buffer.data(), Width, 32, 0, 0, Width, Height, color);
        color ^= 0x00FFFFFF;
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * Width * Height * 4);
}
BENCHMARK(BM_PixmanFill32);
#endif

} // namespace

BENCHMARK(BM_Memset32);
BENCHMARK(BM_FillRect32);
BENCHMARK(BM_FillRect32Clipped);
BENCHMARK(BM_Memset24);
BENCHMARK(BM_FillRect24);
