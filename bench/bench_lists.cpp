// The pack's list boxes paint and scroll what shows, whatever they hold: a check list and a
// multi-column list of 100,000 items each against the same lists of 100, showing the same rows,
// on the headless backend, in the processor time of the thread.
//
// - CheckListPaint, ColumnListPaint: the list invalidated and painted by the paint pass.
// - CheckListScroll, ColumnListScroll: a page down and back by the scroll bar's requests, with
//   the paint pass.
// Both lists of a kind do the same in every iteration, each timed on its own; the counter
// large_over_small is the time of the 100,000-item list over the 100-item one (the goal is
// close to 1), and the summary after the runs repeats the ratios.

#include "BenchSupport.h"
#include "controls/lists/NuvCheckListBox.h"
#include "controls/lists/NuvMultiColumnListBox.h"
#include "platform/forms/Forms.h"
#include "platform/windows/Window.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <time.h>

namespace {

constexpr int SmallCount = 100;
constexpr int LargeCount = 100000;

THeadlessDesktop& Headless() {
    return BlueHeadless();
}

// Every label as long as every other: the lists differ in their count alone.
std::string Label(int i) {
    return std::to_string(1000000 + i).substr(1);
}

struct TCheckListForm {
    explicit TCheckListForm(int count) {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 320, 480);
        List = new TNuvCheckListBox(Form.get());
        List->SetParent(Form.get());
        List->SetBounds(10, 10, 300, 440);
        List->SetThemeMode(ttmNative);
        List->SetHorzGridLine(true);
        List->Items().BeginUpdate();
        for (int i = 0; i < count; ++i)
            List->Items().Add("Item " + Label(i));
        List->Items().EndUpdate();
        for (int i = 0; i < count; i += 3)
            List->SetChecked(i, true);
        Form->Show();
        List->SetTopIndex(count / 2);
        List->SetItemIndex(count / 2 + 3);
        Headless().Pump();
    }
    [[nodiscard]] TWinControl& Scrolled() const { return *List; }
    std::unique_ptr<TForm> Form;
    TNuvCheckListBox* List = nullptr;
};

struct TColumnListForm {
    explicit TColumnListForm(int count) {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 320, 480);
        List = new TNuvListBox(Form.get());
        List->SetParent(Form.get());
        List->SetBounds(10, 10, 300, 440);
        List->SetThemeMode(ttmNative);
        List->SetGridLines(glBoth);
        List->SetAlternateColors(true);
        List->SetHeaderSectionsText("Name,100\nSize,80,taRightJustify\nKind,90,taCenter");
        List->Items().BeginUpdate();
        for (int i = 0; i < count; ++i)
            List->AddLine({"File " + Label(i), Label(i * 7 % 1000000), i % 2 ? "text" : "picture"});
        List->Items().EndUpdate();
        Form->Show();
        List->LB().SetTopIndex(count / 2);
        List->LB().SetItemIndex(count / 2 + 3);
        Headless().Pump();
    }
    [[nodiscard]] TWinControl& Scrolled() const { return List->LB(); }
    std::unique_ptr<TForm> Form;
    TNuvListBox* List = nullptr;
};

template <class F> void Paint(F& f) {
    f.Scrolled().Invalidate();
    Headless().Pump();
}

template <class F> void PageDownAndUp(F& f) {
    const HWND h = f.Scrolled().Handle();
    SendMessage(h, WM_VSCROLL, MakeWParam(SB_PAGEDOWN, 0));
    Headless().Pump();
    SendMessage(h, WM_VSCROLL, MakeWParam(SB_PAGEUP, 0));
    Headless().Pump();
}

std::map<std::string, double>& Ratios() {
    static std::map<std::string, double> ratios;
    return ratios;
}

// Both lists do the same in every iteration, each timed on its own.
template <class F, class Action> void Ratio(benchmark::State& state, const char* name, Action action) {
    Headless();
    F small(SmallCount), large(LargeCount);
    double smallTime = 0, largeTime = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        action(small);
        smallTime += ThreadSeconds() - t;
        t = ThreadSeconds();
        action(large);
        largeTime += ThreadSeconds() - t;
    }
    const double ratio = smallTime > 0 ? largeTime / smallTime : 0;
    state.counters["large_over_small"] = ratio;
    Ratios()[name] = ratio;
}

void CheckListPaint(benchmark::State& state) {
    Ratio<TCheckListForm>(state, "CheckListPaint", [](TCheckListForm& f) { Paint(f); });
}
BENCHMARK(CheckListPaint)->Unit(benchmark::kMicrosecond);

void CheckListScroll(benchmark::State& state) {
    Ratio<TCheckListForm>(state, "CheckListScroll", [](TCheckListForm& f) { PageDownAndUp(f); });
}
BENCHMARK(CheckListScroll)->Unit(benchmark::kMicrosecond);

void ColumnListPaint(benchmark::State& state) {
    Ratio<TColumnListForm>(state, "ColumnListPaint", [](TColumnListForm& f) { Paint(f); });
}
BENCHMARK(ColumnListPaint)->Unit(benchmark::kMicrosecond);

void ColumnListScroll(benchmark::State& state) {
    Ratio<TColumnListForm>(state, "ColumnListScroll", [](TColumnListForm& f) { PageDownAndUp(f); });
}
BENCHMARK(ColumnListScroll)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%d items against %d (goal: close to 1)\n", LargeCount, SmallCount);
    for (const auto& [name, ratio] : Ratios())
        std::printf("  %-20s %6.2f\n", name.c_str(), ratio);
    return 0;
}
