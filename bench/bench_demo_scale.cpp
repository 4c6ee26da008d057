// The demonstration window at 200 % on the headless backend, in the processor time of the thread:
//
// - RepaintAt200Against100: the whole window painted at 200 % (four times the pixels, frames
//   two pixels wide, more gradient bands) and, in the same run, the same window at 100 %; the
//   counter x200_over_x100 is their ratio, the goal at most 4.5.
// - ScaleChange: a window at 100 % moved to 200 %: the form laid out again at twice its size
//   and repainted; the goal is under 50 ms. Going back to 100 % between the runs is not timed.
// Both windows show the "Standard themed controls" tab. The summary after the runs repeats the
// figures.

#include "BenchSupport.h"
#include "controls/containers/NuvPageControl.h"
#include "demo/d_NuvVelistoTheme.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"
#include "platform/windows/Window.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct TSummary {
    double Repaint100Ms = 0;
    double Repaint200Ms = 0;
    double Ratio = 0;
    double ScaleChangeMs = 0;
} GSummary;

THeadlessDesktop* GHeadless = nullptr;
std::unique_ptr<TfrmVelistoThemeRenderer> GAt100;
std::unique_ptr<TfrmVelistoThemeRenderer> GAt200;

std::unique_ptr<TfrmVelistoThemeRenderer> ShowWindow(double scale) {
    auto window = std::make_unique<TfrmVelistoThemeRenderer>(nullptr);
    window->NuvPageControl1->SetActivePageIndex(1);
    window->Show();
    GHeadless->Pump();
    GHeadless->SetWindowScale(window->Handle(), scale);
    GHeadless->Pump();
    return window;
}

void Start() {
    GHeadless = &UseHeadlessBackend();
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();
    GAt100 = ShowWindow(1.0);
    GAt200 = ShowWindow(2.0);
    const int w1 = GHeadless->Frame(GAt100->Handle()).Width(), w2 = GHeadless->Frame(GAt200->Handle()).Width();
    if (w2 != 2 * w1) std::fprintf(stderr, "the window at 200 %% is %d pixels wide, at 100 %% %d\n", w2, w1);
}

void FullRepaint(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    GHeadless->Pump();
}

void BM_RepaintAt200Against100(benchmark::State& state) {
    double at100 = 0, at200 = 0;
    long long runs = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        FullRepaint(GAt100->Handle());
        at100 += ThreadSeconds() - t;
        t = ThreadSeconds();
        FullRepaint(GAt200->Handle());
        at200 += ThreadSeconds() - t;
        ++runs;
    }
    GSummary.Repaint100Ms = runs ? at100 / double(runs) * 1e3 : 0;
    GSummary.Repaint200Ms = runs ? at200 / double(runs) * 1e3 : 0;
    GSummary.Ratio = at100 > 0 ? at200 / at100 : 0;
    state.counters["x100_ms"] = GSummary.Repaint100Ms;
    state.counters["x200_ms"] = GSummary.Repaint200Ms;
    state.counters["x200_over_x100"] = GSummary.Ratio;
}

void BM_ScaleChange(benchmark::State& state) {
    double total = 0;
    long long runs = 0;
    const HWND window = GAt100->Handle();
    for (auto _ : state) {
        const double t = ThreadSeconds();
        GHeadless->SetWindowScale(window, 2.0);
        GHeadless->Pump();
        total += ThreadSeconds() - t;
        ++runs;
        state.PauseTiming();
        GHeadless->SetWindowScale(window, 1.0);
        GHeadless->Pump();
        state.ResumeTiming();
    }
    GSummary.ScaleChangeMs = runs ? total / double(runs) * 1e3 : 0;
    state.counters["ms"] = GSummary.ScaleChangeMs;
}

BENCHMARK(BM_RepaintAt200Against100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Start();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("full repaint at 100 %% %.3f ms, at 200 %% %.3f ms, 200 over 100 %.2f (goal <= 4.5)\n",
                GSummary.Repaint100Ms, GSummary.Repaint200Ms, GSummary.Ratio);
    std::printf("scale change 100 %% -> 200 %%, layout and repaint %.3f ms (goal < 50)\n", GSummary.ScaleChangeMs);
    GAt200.reset();
    GAt100.reset();
    GHeadless->Pump();
    return 0;
}
