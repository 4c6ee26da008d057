// What a speed button costs to repaint. A form of 500 themed speed buttons (glyph and caption) on
// the headless backend switches between two colour schemes and runs the paint pass; beside it, in
// the same run, one 16 x 16 themed push-button detail drawn through the theme services. After the
// runs it prints the repaint cost per button and its ratio to the bare detail.

#include "controls/buttons/NuvSpeedButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures what repainting a speed button costs against drawing one bare themed detail.
// BuildButtons lays 500 native-themed speed buttons on a borderless form. One benchmark flips the
// colour scheme each iteration and runs the paint pass; the other draws a 16 x 16 push-button
// element into a bitmap. TRecordingReporter keeps each run's processor time per iteration by name,
// and main divides the repaint time by ButtonCount and by the detail's time.
constexpr int ButtonCount = 500;
constexpr int Columns = 25;
constexpr int CellWidth = 48;
constexpr int CellHeight = 26;

// Sets up the backend and theme once, on the first call. Every benchmark calls it before building
// anything.
THeadlessDesktop& Headless() {
    static THeadlessDesktop& headless = [&]() -> THeadlessDesktop& {
        THeadlessDesktop& h = UseHeadlessBackend();
        TNuvSimpleGradientThemeRenderer::Init();
        NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
        TNuvSimpleGradientThemeRenderer::Instance()->SetEnabled(true);
        NuvThemeServices().ActivateTheme("Velisto", "Blue");
        return h;
    }();
    return headless;
}

std::unique_ptr<TForm> BuildButtons() {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    // 500 / 25 gives 20 rows, so the form is 1200 x 520; each button takes its 48 x 26 cell less 2
    // pixels, which leaves gaps.
    form->SetBounds(0, 0, Columns * CellWidth, (ButtonCount / Columns) * CellHeight);
    for (int i = 0; i < ButtonCount; ++i) {
        auto& b = MakeComponent<TNuvSpeedButton>(*form);
        b.SetBoundsRect(TRect::FromSize((i % Columns) * CellWidth, (i / Columns) * CellHeight, CellWidth - 2,
                                        CellHeight - 2));
        b.SetThemeMode(ttmNative);
        b.SetButtonStyle(ubsWin40Ext);
        // Cycles through eight glyph kinds, starting at gkEllipsis.
        b.SetGlyphKind(TNuvGlyphKind(gkEllipsis + i % 8));
        b.SetCaption("Go");
        b.SetParent(form.get());
    }
    form->Show();
    // The first paint happens here, so the timed loop only measures repaints.
    Headless().Pump();
    return form;
}

void BM_RepaintButtonsAfterSchemeChange(benchmark::State& state) {
    Headless();
    auto form = BuildButtons();
    bool metallic = false;
    for (auto _ : state) {
        // Alternates so that every iteration is a real change: Metallic, then Blue, and so on.
        metallic = !metallic;
        NuvThemeServices().ActivateColorScheme(metallic ? "Metallic" : "Blue");
        Headless().Pump();
    }
    state.counters["buttons"] = ButtonCount;
    // Frees the form and pumps so its windows go away before the next benchmark.
    form.reset();
    Headless().Pump();
}
BENCHMARK(BM_RepaintButtonsAfterSchemeChange)->Unit(benchmark::kMillisecond);

void BM_DrawPushButtonDetail16(benchmark::State& state) {
    Headless();
    TBitmap bitmap(16, 16);
    for (auto _ : state) {
        NuvThemeServices().DrawElement(ttmNative, &bitmap.Canvas(), tbPushButtonNormal, bitmap.BoundsRect(),
                                       nullptr);
        // Reading a scan line keeps the draw from being optimised away.
        benchmark::DoNotOptimize(bitmap.ScanLine(8));
    }
}
BENCHMARK(BM_DrawPushButtonDetail16)->Unit(benchmark::kMicrosecond);

// Keeps the processor time per iteration of every run for the summary.
class TRecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Only iteration runs with a nonzero count are kept, so aggregate rows are skipped; a
        // later run of the same name overwrites the earlier one.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                Seconds[run.benchmark_name()] = run.cpu_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto repaint = reporter.Seconds.find("BM_RepaintButtonsAfterSchemeChange");
    const auto detail = reporter.Seconds.find("BM_DrawPushButtonDetail16");
    // Prints no summary when either benchmark was filtered out or the detail time is zero.
    // Example: 5 ms per repaint is 10 us per button, and with a 2 us detail the ratio is 5.0.
    if (repaint == reporter.Seconds.end() || detail == reporter.Seconds.end() || detail->second <= 0) return 0;
    const double perButton = repaint->second / ButtonCount;
    std::printf("\nrepaint after a scheme change: %.2f us per speed button (%d buttons)\n", perButton * 1e6,
                ButtonCount);
    std::printf("16 x 16 push-button detail:    %.2f us\n", detail->second * 1e6);
    std::printf("ratio per button / detail:     %.1f\n", perButton / detail->second);
    return 0;
}
