// The standard list box paints what shows, whatever it holds: a list of 100,000 items against one
// of 100, each showing the same rows, on the headless backend.
//
// - Paint/N: the list invalidated and painted by the paint pass, scrolled to the middle.
// - Scroll/N: a page down and back by the scroll bar's requests, with the paint pass.
// - PaintRatio, ScrollRatio: both lists do the same in every iteration, each timed on its own;
//   the counter large_over_small is the time of the 100,000-item list over the 100-item one
//   (the goal is close to 1).
// - VariablePaint/N: the same for owner-drawn items of varying heights (prefix sums of heights).

#include "BenchSupport.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/ListBox.h"
#include "platform/forms/HeadlessDesktop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <time.h>

namespace {

// A form with one list box of count items, scrolled to the middle, its first paint done.
struct TListForm {
    explicit TListForm(int count, TListBoxStyle style = lbStandard) : Headless(UseHeadlessBackend()) {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 320, 480);
        List = new TListBox(Form.get());
        List->SetParent(Form.get());
        List->SetBounds(10, 10, 300, 440);
        List->SetStyle(style);
        if (style == lbOwnerDrawVariable)
            List->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 14 + index % 5; };
        List->Items().BeginUpdate();
        for (int i = 0; i < count; ++i)
            // Every label as long as every other: the lists differ in their count alone.
            List->Items().Add("Item number " + std::to_string(1000000 + i).substr(1));
        List->Items().EndUpdate();
        Form->Show();
        List->SetTopIndex(count / 2);
        List->SetItemIndex(count / 2 + 3);
        Headless.Pump();
    }
    void Paint() {
        List->Invalidate();
        Headless.Pump();
    }
    THeadlessDesktop& Headless;
    std::unique_ptr<TForm> Form;
    TListBox* List = nullptr;
};

void Paint(benchmark::State& state) {
    TListForm f(int(state.range(0)));
    for (auto _ : state)
        f.Paint();
    state.counters["rows"] = f.List->LastPaintedCount();
}
BENCHMARK(Paint)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A page down and back by the scroll bar's requests, painted.
void PageDownAndUp(TListForm& f) {
    const HWND h = f.List->Handle();
    SendMessage(h, WM_VSCROLL, MakeWParam(SB_PAGEDOWN, 0));
    f.Headless.Pump();
    SendMessage(h, WM_VSCROLL, MakeWParam(SB_PAGEUP, 0));
    f.Headless.Pump();
}

// Both lists do the same in every iteration, each timed on its own.
template <class Action> void Ratio(benchmark::State& state, Action action) {
    TListForm small(100), large(100000);
    double smallTime = 0, largeTime = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        action(small);
        smallTime += ThreadSeconds() - t;
        t = ThreadSeconds();
        action(large);
        largeTime += ThreadSeconds() - t;
    }
    state.counters["large_over_small"] = smallTime > 0 ? largeTime / smallTime : 0;
}

void PaintRatio(benchmark::State& state) {
    Ratio(state, [](TListForm& f) { f.Paint(); });
}
BENCHMARK(PaintRatio)->Unit(benchmark::kMicrosecond);

void ScrollRatio(benchmark::State& state) {
    Ratio(state, PageDownAndUp);
}
BENCHMARK(ScrollRatio)->Unit(benchmark::kMicrosecond);

void Scroll(benchmark::State& state) {
    TListForm f(int(state.range(0)));
    for (auto _ : state)
        PageDownAndUp(f);
}
BENCHMARK(Scroll)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void VariablePaint(benchmark::State& state) {
    TListForm f(int(state.range(0)), lbOwnerDrawVariable);
    for (auto _ : state)
        f.Paint();
}
BENCHMARK(VariablePaint)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
