// Switching pages repaints what changed: a page control of 50 pages, each holding a few panels
// and edits, on a form of its own, on the headless backend, in the processor time of the thread.
//
// - FullRepaint: the whole form (every window) invalidated and painted, the baseline.
// - SwitchPage: the next page activated, then the paint pass.
// Both run in the same benchmark, each timed on its own; the counter switch_over_full is the time
// of a switch over a full repaint. The counters windows_full and windows_switch count the windows
// painted by each, and area_switch_over_full compares the areas presented: a switch should paint
// the page that shows (with its children) and the control, never the page that goes or the form.
// The page covers almost the whole form, so a switch costs about what a full repaint does; the
// summary after the runs repeats the figures.

#include "BenchSupport.h"
#include "controls/base/NuvPanels.h"
#include "controls/containers/NuvPageControl.h"
#include "controls/edits/NuvEdit.h"
#include "platform/forms/Forms.h"
#include "platform/windows/Window.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr int PageCount = 50;

THeadlessDesktop& Headless() {
    return BlueHeadless();
}

// Paint passes per window, counted through each control's message hook.
int GPaints = 0;

void CountPaints(TControl& control) {
    auto inner = control.WindowProc;
    control.WindowProc = [inner](TMessage& m) {
        if (m.Msg == WM_PAINT) ++GPaints;
        inner(m);
    };
}

struct TPagesForm {
    TPagesForm() {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 640, 480);
        Pages = new TNuvPageControl(Form.get());
        Pages->SetParent(Form.get());
        Pages->SetBounds(8, 8, 624, 464);
        Pages->SetThemeMode(ttmNative);
        CountPaints(*Pages);
        for (int i = 0; i < PageCount; ++i) {
            TNuvTabSheet* page = Pages->AddPage();
            page->SetCaption("Page " + std::to_string(i));
            CountPaints(*page);
            for (int k = 0; k < 4; ++k) {
                auto* panel = new TNuvPanelFill(Form.get());
                panel->SetParent(page);
                panel->SetBounds(10 + 150 * k, 10, 140, 180);
                panel->SetCaption("Panel " + std::to_string(k));
                CountPaints(*panel);
                auto* edit = new TNuvEdit(Form.get());
                edit->SetParent(page);
                edit->SetBounds(10 + 150 * k, 210, 140, 24);
                edit->SetText("Edit " + std::to_string(k));
                CountPaints(*edit);
            }
        }
        CountPaints(*Form);
        Form->Show();
        Pages->SetActivePageIndex(0);
        Headless().Pump();
    }
    // Each answers the area of the form presented.
    double FullRepaint() {
        RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        Headless().Pump();
        return Presented();
    }
    double SwitchPage() {
        Pages->SetActivePageIndex((Pages->ActivePageIndex() + 1) % PageCount);
        Headless().Pump();
        return Presented();
    }
    double Presented() {
        const TRect d = Headless().LastDirty(Form->Handle());
        return double(d.Width()) * double(d.Height());
    }
    std::unique_ptr<TForm> Form;
    TNuvPageControl* Pages = nullptr;
};

struct TSummary {
    double Ratio = 0;
    double WindowsFull = 0;
    double WindowsSwitch = 0;
    double Area = 0;
} GSummary;

void SwitchAgainstFullRepaint(benchmark::State& state) {
    Headless();
    TPagesForm f;
    double fullTime = 0, switchTime = 0;
    double fullArea = 0, switchArea = 0;
    long long fullPaints = 0, switchPaints = 0, runs = 0;
    for (auto _ : state) {
        GPaints = 0;
        double t = ThreadSeconds();
        const double full = f.FullRepaint();
        fullTime += ThreadSeconds() - t;
        fullPaints += GPaints;
        fullArea += full;
        GPaints = 0;
        t = ThreadSeconds();
        const double area = f.SwitchPage();
        switchTime += ThreadSeconds() - t;
        switchPaints += GPaints;
        switchArea += area;
        ++runs;
    }
    GSummary.Ratio = fullTime > 0 ? switchTime / fullTime : 0;
    GSummary.WindowsFull = runs ? double(fullPaints) / double(runs) : 0;
    GSummary.WindowsSwitch = runs ? double(switchPaints) / double(runs) : 0;
    state.counters["switch_over_full"] = GSummary.Ratio;
    state.counters["windows_full"] = GSummary.WindowsFull;
    state.counters["windows_switch"] = GSummary.WindowsSwitch;
    GSummary.Area = fullArea > 0 ? switchArea / fullArea : 0;
    state.counters["area_switch_over_full"] = GSummary.Area;
}
BENCHMARK(SwitchAgainstFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nSwitching between %d pages against a full repaint of the form\n", PageCount);
    std::printf("  time of a switch over a full repaint  %6.3f\n", GSummary.Ratio);
    std::printf("  windows painted by a full repaint     %6.1f\n", GSummary.WindowsFull);
    std::printf("  windows painted by a switch           %6.1f (the page shown, its 8 children, the control)\n",
                GSummary.WindowsSwitch);
    std::printf("  area presented, switch over full      %6.3f\n", GSummary.Area);
    return 0;
}
