// The demonstration window on the headless backend, in the processor time of the thread:
//
// - FullRepaint: the whole window (every control of the standard page, which shows) invalidated
//   and painted; the goal is under 3 ms.
// - SchemeSwitch: the theme services activate another built-in scheme (Blue and Metallic in
//   turn), which rebuilds the colour tables, propagates the theme change to every control and
//   repaints; timed in the same run as a full repaint, the counter switch_over_full is their
//   ratio, the goal at most 1.2.
// - Before the runs, start to first painted frame: the renderers' Init, the window's creation,
//   showing it and the paint pass that presents its first frame (goal under 150 ms, wall time).
// - After the runs, the peak resident memory of the process (goal under 24 MiB).
// The summary after the runs repeats the figures.

#include "BenchSupport.h"
#include "demo/d_NuvVelistoTheme.h"
#include "controls/containers/NuvPageControl.h"
#include "platform/forms/Forms.h"
#include "platform/windows/Window.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <sys/resource.h>
#include <time.h>

namespace {

struct TSummary {
    double StartMs = 0;
    double FullMs = 0;
    double SwitchMs = 0;
    double Ratio = 0;
} GSummary;

THeadlessDesktop* GHeadless = nullptr;
std::unique_ptr<TfrmVelistoThemeRenderer> GWindow;

// Start to first painted frame, once.
void Start() {
    const auto t0 = std::chrono::steady_clock::now();
    GHeadless = &UseHeadlessBackend();
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();
    GWindow = std::make_unique<TfrmVelistoThemeRenderer>(nullptr);
    GWindow->NuvPageControl1->SetActivePageIndex(1);
    GWindow->Show();
    GHeadless->Pump();
    const TBitmap frame = GHeadless->Frame(GWindow->Handle());
    GSummary.StartMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (frame.Empty()) std::fprintf(stderr, "no frame was presented\n");
}

void FullRepaint() {
    RedrawWindow(GWindow->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    GHeadless->Pump();
}

void BM_FullRepaint(benchmark::State& state) {
    double total = 0;
    long long runs = 0;
    for (auto _ : state) {
        const double t = ThreadSeconds();
        FullRepaint();
        total += ThreadSeconds() - t;
        ++runs;
    }
    state.counters["ms"] = runs ? total / double(runs) * 1e3 : 0;
}

void BM_SchemeSwitchAgainstFullRepaint(benchmark::State& state) {
    double fullTime = 0, switchTime = 0;
    long long runs = 0;
    bool metallic = false;
    for (auto _ : state) {
        double t = ThreadSeconds();
        FullRepaint();
        fullTime += ThreadSeconds() - t;
        metallic = !metallic;
        t = ThreadSeconds();
        NuvThemeServices().ActivateTheme("Velisto", metallic ? "Metallic" : "Blue");
        GHeadless->Pump();
        switchTime += ThreadSeconds() - t;
        ++runs;
    }
    GSummary.FullMs = runs ? fullTime / double(runs) * 1e3 : 0;
    GSummary.SwitchMs = runs ? switchTime / double(runs) * 1e3 : 0;
    GSummary.Ratio = fullTime > 0 ? switchTime / fullTime : 0;
    state.counters["full_ms"] = GSummary.FullMs;
    state.counters["switch_ms"] = GSummary.SwitchMs;
    state.counters["switch_over_full"] = GSummary.Ratio;
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeSwitchAgainstFullRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Start();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = double(usage.ru_maxrss) / 1024.0;
    std::printf("start to first frame %.1f ms (goal < 150)\n", GSummary.StartMs);
    std::printf("full repaint %.3f ms (goal < 3), scheme switch %.3f ms, switch over full %.2f (goal <= 1.2)\n",
                GSummary.FullMs, GSummary.SwitchMs, GSummary.Ratio);
    std::printf("peak resident memory %.1f MiB (goal < 24)\n", peakMiB);
    GWindow.reset();
    GHeadless->Pump();
    return 0;
}
