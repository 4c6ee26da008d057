// The standard combo box opens its list at the cost of what shows, whatever it holds: a combo of
// 10,000 items against one of 100, on the headless backend.
//
// - OpenClose/N: the list dropped down (placed, shown and painted) and closed again, the chosen
//   item in the middle of the items.
// - OpenCloseRatio: both combos do the same in every iteration, each timed on its own; the counter
//   large_over_small is the time of the 10,000-item combo over the 100-item one (the goal is close
//   to 1).

#include "BenchSupport.h"
#include "platform/widgets/ComboBox.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <time.h>

namespace {

// A form with one combo of count items, the middle one chosen.
struct TComboForm {
    explicit TComboForm(int count) : Headless(UseHeadlessBackend()) {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 320, 240);
        Combo = new TComboBox(Form.get());
        Combo->SetParent(Form.get());
        Combo->SetBounds(10, 10, 200, 21);
        Combo->Items().BeginUpdate();
        for (int i = 0; i < count; ++i)
            // Every label as long as every other: the combos differ in their count alone.
            Combo->Items().Add("Item number " + std::to_string(1000000 + i).substr(1));
        Combo->Items().EndUpdate();
        Form->Show();
        Combo->SetItemIndex(count / 2);
        Headless.Pump();
    }
    void OpenClose() {
        Combo->SetDroppedDown(true);
        Headless.Pump();
        Combo->SetDroppedDown(false);
        Headless.Pump();
    }
    THeadlessDesktop& Headless;
    std::unique_ptr<TForm> Form;
    TComboBox* Combo = nullptr;
};

void OpenClose(benchmark::State& state) {
    TComboForm f(int(state.range(0)));
    for (auto _ : state)
        f.OpenClose();
    state.counters["rows"] = f.Combo->ListBox().LastPaintedCount();
}
BENCHMARK(OpenClose)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void OpenCloseRatio(benchmark::State& state) {
    TComboForm small(100), large(10000);
    double smallTime = 0, largeTime = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        small.OpenClose();
        smallTime += ThreadSeconds() - t;
        t = ThreadSeconds();
        large.OpenClose();
        largeTime += ThreadSeconds() - t;
    }
    state.counters["large_over_small"] = smallTime > 0 ? largeTime / smallTime : 0;
}
BENCHMARK(OpenCloseRatio)->Unit(benchmark::kMicrosecond);

} // namespace
