// How the cost of a form grows with the number of its controls. Grids of 100, 1,000 and 10,000
// controls (themed panels; labels; themed panels, labels and gradient fill panels in turn) on one
// form on the headless backend, each measured in five ways, in the processor time of the thread:
//
//   Build    create the controls, show the form and let its first paint finish
//   Paint    invalidate the whole form and run the window system's paint pass
//   PaintTo  paint the same form into a bitmap through PaintTo (the baseline of Paint)
//   Switch   activate the built-in theme with the other colour scheme (the change reaches every
//            control) and run the paint pass
//   Destroy  free the form with everything on it
//
// With each grid, one fill of a bitmap of the form's size shows how writing its pixels once grows:
// the floor under Paint and PaintTo once the larger forms no longer fit the processor's caches.
//
// Beside the grids, a form of 5,000 themed speed buttons (glyph and caption) is painted and
// switched the same way, against a budget for the scheme switch with its repaint.
//
// After the runs it prints, for each kind and measure, the growth exponent between neighbouring
// sizes, log(t2/t1) / log(n2/n1), and the ratios Paint/PaintTo and Switch/Paint at each size,
// against the goals below, the speed buttons against their budget, and what one gradient fill
// panel (bevel and caption) costs through PaintTo, taken apart: the copy of its cached
// background, its bevel, its caption, and the rest (message, canvas and clip set-up). Rebuilding
// the gradient, which happens when the panel changes size, not when it paints, is shown beside.
//
// The other paths that visit controls one by one are timed per operation with 1,000 and 10,000
// siblings: adding one more top-aligned panel (a full alignment pass), one realignment after
// the parent is resized, one Tab step, finding the windowless child at a point and the window
// at a point, repainting one label of many, setting and killing a timer per window, and, as a
// whole, setting the tab order of every control (neighbours swapped before, each put back) and
// turning the whole tab order round.
//
// The largest size can take long while a measure grows faster than linearly. Two flags, read
// before Google Benchmark's own:
//   --scale_max=N        leave out the sizes above N (--scale_max=1000 skips the 10,000 grids)
//   --scale_budget_s=S   a measure whose run at the largest size (building and freeing its form
//                        included) would take more than S seconds, predicted from the two smaller
//                        sizes, is skipped and reported as such. The default, 10, keeps a run to a
//                        few minutes should a measure grow with the square of the controls; 0 runs
//                        everything (a few minutes while every measure grows linearly).

#include "controls/base/NuvPanels.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "graphics/Nuv3DCaption.h"
#include "controls/text/NuvLabel.h"
#include "platform/forms/Forms.h"
#include "platform/windows/Window.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <time.h>

namespace {

constexpr std::array<int, 3> Sizes = {100, 1000, 10000};
constexpr int CellWidth = 40;
constexpr int CellHeight = 22;

// The goals the summary reports against.
constexpr double MaxGrowthExponent = 1.1;
constexpr double MaxPaintOverPaintTo = 1.5;
constexpr double MaxSwitchOverPaint = 1.2;
// The speed-button form: its size, and what its scheme switch with repaint may take.
constexpr int ButtonCount = 5000;
constexpr double ButtonSwitchBudgetSeconds = 0.086;

// The grid kinds are measured at every size; the speed buttons at ButtonCount only.
enum TKind { kPanels, kLabels, kMix, GridKindCount, kButtons = GridKindCount, KindCount };
constexpr std::array<const char*, KindCount> KindNames = {"panels", "labels", "mix", "buttons"};

enum TMeasure { mBuild, mPaint, mPaintTo, mSwitch, mDestroy, MeasureCount };
constexpr std::array<const char*, MeasureCount> MeasureNames = {"Build", "Paint", "PaintTo", "Switch",
                                                                "Destroy"};

int MaxSize = Sizes.back();
double BudgetSeconds = 10;

// Seconds per iteration, by measure, kind and size.
std::map<int, double> Results[MeasureCount][KindCount];

// The thread's own processor time: the machines this runs on are shared, and wall time would
// count the other programs too.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Seconds(double from) {
    return Now() - from;
}

THeadlessDesktop& Headless() {
    static THeadlessDesktop& headless = [&]() -> THeadlessDesktop& {
        THeadlessDesktop& h = UseHeadlessBackend();
        TNuvSimpleGradientThemeRenderer::Init();
        NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
        TNuvSimpleGradientThemeRenderer::Instance()->SetEnabled(true);
        NuvThemeServices().ActivateTheme("Velisto", "Blue");
        NuvApplication().SetThemeGlobalMode(ttmNative);
        return h;
    }();
    return headless;
}

// A gradient fill panel with a raised bevel and a caption.
TNuvPanelFill& AddFillPanel(TForm& form, TRect bounds) {
    auto& fill = MakeComponent<TNuvPanelFill>(form);
    fill.SetBoundsRect(bounds);
    fill.Bevel().SetStyleOuter(bvRaised);
    fill.FillObject().Gradient().SetColor(RGB(0x1E, 0x5A, 0xC8));
    fill.FillObject().Gradient().SetEndColor(RGB(0xE8, 0xF0, 0xFF));
    fill.FillObject().Gradient().SetColorCount(64);
    fill.FillObject().Gradient().SetStyle(gstVertical);
    fill.FillObject().SetStyle(sfGradient);
    fill.SetCaption("Fill");
    fill.SetParent(&form);
    return fill;
}

void AddThemedPanel(TForm& form, TRect bounds) {
    auto& panel = MakeComponent<TNuvSimplePanel>(form);
    panel.SetBoundsRect(bounds);
    panel.SetThemeMode(ttmNative);
    panel.Bevel().SetStyleOuter(bvRaised);
    panel.SetCaption("Panel");
    panel.SetParent(&form);
}

void AddSpeedButton(TForm& form, TRect bounds, int index) {
    auto& button = MakeComponent<TNuvSpeedButton>(form);
    button.SetBoundsRect(bounds);
    button.SetThemeMode(ttmNative);
    button.SetButtonStyle(ubsWin40Ext);
    button.SetGlyphKind(TNuvGlyphKind(gkEllipsis + index % 8));
    button.SetCaption("Go");
    button.SetParent(&form);
}

void AddLabel(TForm& form, TRect bounds) {
    auto& label = MakeComponent<TNuvLabel>(form);
    label.SetAutoSize(false);
    label.SetBoundsRect(bounds);
    label.SetCaption("Label");
    label.SetParent(&form);
}

int Columns(int count) {
    return int(std::ceil(std::sqrt(double(count))));
}

// The form, shown, its first paint done.
std::unique_ptr<TForm> BuildGrid(TKind kind, int count) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    const int columns = Columns(count);
    const int rows = (count + columns - 1) / columns;
    form->SetBounds(0, 0, columns * CellWidth, rows * CellHeight);
    for (int i = 0; i < count; ++i) {
        const TRect cell = TRect::FromSize((i % columns) * CellWidth, (i / columns) * CellHeight,
                                           CellWidth - 2, CellHeight - 2);
        switch (kind == kMix ? TKind(i % 3) : kind) {
        case kPanels:
            AddThemedPanel(*form, cell);
            break;
        case kLabels:
            AddLabel(*form, cell);
            break;
        case kButtons:
            AddSpeedButton(*form, cell, i);
            break;
        default:
            AddFillPanel(*form, cell);
            break;
        }
    }
    form->Show();
    Headless().Pump();
    return form;
}

void FullPaintPass(TForm& form) {
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    WindowSystem().PaintAll();
}

// The run time the largest size would take, from the growth between the two smaller ones; 0
// when unknown.
double Predicted(TMeasure measure, TKind kind, int count) {
    const auto& r = Results[measure][kind];
    const auto small = r.find(Sizes[0]), mid = r.find(Sizes[1]);
    if (count != Sizes[2] || small == r.end() || mid == r.end() || small->second <= 0) return 0;
    const double exponent =
        std::max(1.0, std::log(mid->second / small->second) / std::log(double(Sizes[1]) / Sizes[0]));
    return mid->second * std::pow(double(Sizes[2]) / Sizes[1], exponent);
}

// A measure at the largest size is left out when its predicted run (one iteration, with the
// building and freeing of its form around it) is over the budget.
bool Skipped(benchmark::State& state, TMeasure measure, TKind kind, int count) {
    double predicted = Predicted(mBuild, kind, count) + Predicted(mDestroy, kind, count);
    if (measure != mBuild && measure != mDestroy) predicted += Predicted(measure, kind, count);
    if (BudgetSeconds <= 0 || predicted <= BudgetSeconds) return false;
    char why[96];
    std::snprintf(why, sizeof why, "skipped: predicted %.0f s (--scale_budget_s=%g)", predicted,
                  BudgetSeconds);
    state.SkipWithError(why);
    return true;
}

// Runs one measure: `prepare` (untimed) hands the form to `timed`, which may consume it.
template <class Prepare, class Timed>
void Measure(benchmark::State& state, TMeasure measure, Prepare prepare, Timed timed) {
    const TKind kind = TKind(state.range(0));
    const int count = int(state.range(1));
    if (Skipped(state, measure, kind, count)) return;
    double total = 0;
    for (auto _ : state) {
        std::unique_ptr<TForm> form = prepare(kind, count);
        const double start = Now();
        timed(form);
        const double t = Seconds(start);
        state.SetIterationTime(t);
        total += t;
        if (form) {
            form.reset();
            Headless().Pump();
        }
    }
    Results[measure][kind][count] = total / double(state.iterations());
    state.counters["us_per_control"] = total / double(state.iterations()) / count * 1e6;
}

// A fresh grid for each iteration of the measures that consume it.
std::unique_ptr<TForm> Prepared(TKind kind, int count) {
    return BuildGrid(kind, count);
}

void BM_Build(benchmark::State& state) {
    Measure(
        state, mBuild, [](TKind, int) { return std::unique_ptr<TForm>(); },
        [&](std::unique_ptr<TForm>& form) { form = BuildGrid(TKind(state.range(0)), int(state.range(1))); });
}

void BM_Destroy(benchmark::State& state) {
    Measure(state, mDestroy, Prepared, [](std::unique_ptr<TForm>& form) {
        form.reset();
        Headless().Pump();
    });
}

// Paint, PaintTo and Switch repeat on one form; building it is not part of the measure. Two
// rounds (for Switch, one to each scheme) run untimed first: what a form's first switch to a
// scheme does once (the memory its controls take for the first time) would otherwise weigh on the
// mean by the number of iterations, which is a few at the largest size and hundreds at the
// smallest.
template <class Body> void OnOneForm(benchmark::State& state, TMeasure measure, Body body) {
    const TKind kind = TKind(state.range(0));
    const int count = int(state.range(1));
    if (Skipped(state, measure, kind, count)) return;
    std::unique_ptr<TForm> form = BuildGrid(kind, count);
    TBitmap target(form->Width(), form->Height(), pf32bit);
    double total = 0;
    int round = 0;
    for (; round < 2; ++round)
        body(*form, target, round);
    for (auto _ : state) {
        const double start = Now();
        body(*form, target, round++);
        const double t = Seconds(start);
        state.SetIterationTime(t);
        total += t;
    }
    form.reset();
    Headless().Pump();
    Results[measure][kind][count] = total / double(state.iterations());
    state.counters["us_per_control"] = total / double(state.iterations()) / count * 1e6;
}

void BM_Paint(benchmark::State& state) {
    OnOneForm(state, mPaint, [](TForm& form, TBitmap&, int) { FullPaintPass(form); });
}

void BM_PaintTo(benchmark::State& state) {
    OnOneForm(state, mPaintTo, [](TForm& form, TBitmap& target, int) {
        form.PaintTo(target.Canvas(), 0, 0);
        benchmark::ClobberMemory();
    });
}

void BM_Switch(benchmark::State& state) {
    OnOneForm(state, mSwitch, [](TForm&, TBitmap&, int round) {
        NuvThemeServices().ActivateTheme("Velisto", round % 2 == 0 ? "Metallic" : "Blue");
        // Whatever the change left in the queue, then the paint pass.
        Headless().Pump();
    });
    NuvThemeServices().ActivateTheme("Velisto", "Blue");
    Headless().Pump();
}

// The floor under Paint and PaintTo: the form's pixels written once, by one fill of a bitmap of
// the form's size. Where the pixels of the larger forms no longer fit the processor's caches,
// this grows faster than the count of controls too, and no painting can grow slower.
std::map<int, double> FillSeconds;

void BM_FillReference(benchmark::State& state) {
    const int count = int(state.range(0));
    const int columns = Columns(count);
    TBitmap target(columns * CellWidth, (count + columns - 1) / columns * CellHeight, pf32bit);
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        const double start = Now();
        target.Canvas().FillRect(TRect(0, 0, target.Width(), target.Height()), ++round % 2 ? clBtnFace : clWindow);
        benchmark::ClobberMemory();
        const double t = Seconds(start);
        state.SetIterationTime(t);
        total += t;
    }
    FillSeconds[count] = total / double(state.iterations());
}

// One gradient fill panel with a bevel and a caption, painted through PaintTo: at the size of a
// grid cell and at the size of the fill panel of the controls sample.
void BM_OneFillPanelPaintTo(benchmark::State& state) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 200, 120);
    TNuvPanelFill& panel =
        AddFillPanel(*form, TRect::FromSize(0, 0, int(state.range(0)), int(state.range(1))));
    form->Show();
    Headless().Pump();
    TBitmap target(panel.Width(), panel.Height(), pf32bit);
    for (auto _ : state) {
        panel.PaintTo(target.Canvas(), 0, 0);
        benchmark::ClobberMemory();
    }
    form.reset();
    Headless().Pump();
}

// The pieces of one fill panel's paint, each on its own, at the panel's size.
enum TFillPart { fpWhole, fpBackground, fpBevel, fpCaption, fpGradient, FillPartCount };
constexpr std::array<const char*, FillPartCount> FillPartNames = {
    "whole PaintTo", "background copy", "bevel", "caption", "gradient rebuild"};
std::array<double, FillPartCount> FillPartSeconds{};

void BM_OneFillPanelPart(benchmark::State& state) {
    const TFillPart part = TFillPart(state.range(0));
    const int width = 170, height = 96;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 200, 120);
    TNuvPanelFill& panel = AddFillPanel(*form, TRect::FromSize(0, 0, width, height));
    form->Show();
    Headless().Pump();
    TBitmap target(width, height, pf32bit);
    TCanvas& canvas = target.Canvas();
    const TRect client = panel.ClientRect();
    const TBitmap* back = panel.BackBitmap();
    TBitmap gradient(width, height, pf32bit);
    canvas.Font() = panel.Font();
    const TRect captionRect = panel.Bevel().PaintBevel(canvas, client, false);
    const std::uint32_t format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS;
    // Timed over the whole loop: a clock reading per iteration would cost as much as the
    // smaller pieces.
    const double start = Now();
    for (auto _ : state) {
        switch (part) {
        case fpWhole:
            panel.PaintTo(canvas, 0, 0);
            break;
        case fpBackground:
            if (back) {
                const TCanvasStateGuard guard = canvas.Save();
                canvas.SetCopyMode(cmSrcCopy);
                canvas.CopyRect(client, *back, client);
            }
            break;
        case fpBevel:
            panel.Bevel().PaintBevel(canvas, client, true);
            break;
        case fpCaption:
            DrawText3D(canvas, panel.Caption(), &panel.FontFx(), nullptr, TNuvDrawTextStyles{dtEnabled, dtClip},
                       format, captionRect);
            break;
        default:
            panel.FillObject().FillCanvas(gradient.Canvas(), gradient.BoundsRect(), panel.Color());
            break;
        }
        benchmark::ClobberMemory();
    }
    const double total = Seconds(start);
    if (part == fpBackground && !back) state.SkipWithError("the panel keeps no background picture");
    FillPartSeconds[std::size_t(part)] = total / double(state.iterations());
    form.reset();
    Headless().Pump();
}

enum TPath {
    pAddAligned,
    pRealign,
    pTabStep,
    pControlAtPos,
    pWindowFromPoint,
    pRepaintOne,
    pTimers,
    pTabOrders,
    pTabReverse,
    PathCount
};
constexpr std::array<const char*, PathCount> PathNames = {
    "add one aligned panel",     "realign after resize",    "one Tab step",
    "windowless child at point", "window at point",         "repaint one label",
    "set + kill a timer",        "every tab order (total)", "reverse tab order (total)"};
constexpr std::array<int, 2> PathSizes = {1000, 10000};
std::map<int, double> PathSeconds[PathCount];

// A form of count children: top-aligned panels, a grid of labels or a grid of panels.
std::unique_ptr<TForm> PathForm(TPath path, int count) {
    if (path == pControlAtPos || path == pRepaintOne) return BuildGrid(kLabels, count);
    if (path != pAddAligned && path != pRealign) return BuildGrid(kPanels, count);
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    form->DisableAlign();
    for (int i = 0; i < count; ++i) {
        auto& panel = MakeComponent<TNuvSimplePanel>(*form);
        panel.SetBounds(0, i * 3, 400, 3);
        panel.SetAlign(alTop);
        panel.SetParent(form.get());
    }
    form->EnableAlign();
    form->Show();
    Headless().Pump();
    return form;
}

void BM_Path(benchmark::State& state) {
    const TPath path = TPath(state.range(0));
    const int count = int(state.range(1));
    std::unique_ptr<TForm> form = PathForm(path, count);
    std::vector<HWND> windows;
    if (path == pTimers)
        for (int i = 0; i < count; ++i)
            windows.push_back(form->Controls(i)->IsWindowed() ? static_cast<TWinControl*>(form->Controls(i))->Handle()
                                                               : 0);
    TControl* middle = form->Controls(count / 2);
    TWinControl* focused = nullptr;
    int round = 0;
    double total = 0;
    for (auto _ : state) {
        // Points and timers move around the form from one iteration to the next.
        const TPoint at{(round * 37) % form->Width(), (round * 53) % form->Height()};
        ++round;
        // Setting every tab order starts, as on a form being read, from an order near the
        // final one: neighbours swapped.
        if (path == pTabOrders)
            for (int i = 0; i + 1 < count; i += 2)
                static_cast<TWinControl*>(form->Controls(i))->SetTabOrder(i + 1);
        const double start = Now();
        switch (path) {
        case pAddAligned: {
            auto& panel = MakeComponent<TNuvSimplePanel>(*form);
            panel.SetBounds(0, (count + round) * 3, 400, 3);
            panel.SetAlign(alTop);
            panel.SetParent(form.get());
            break;
        }
        case pRealign:
            form->SetBounds(0, 0, 400 + round % 2, 300);
            break;
        case pTabStep:
            form->SelectNext(focused, true, false);
            focused = form->ActiveControl();
            break;
        case pControlAtPos:
            benchmark::DoNotOptimize(form->ControlAtPos(at, false, true, false));
            break;
        case pWindowFromPoint:
            benchmark::DoNotOptimize(WindowSystem().WindowFromPoint(form->ClientToScreen(at)));
            break;
        case pRepaintOne:
            middle->Invalidate();
            WindowSystem().PaintAll();
            break;
        case pTabOrders:
            for (int i = 0; i < count; ++i)
                static_cast<TWinControl*>(form->Controls(i))->SetTabOrder(i);
            break;
        case pTabReverse:
            // Turns the order round, and back on the next iteration.
            for (int i = 0; i < count; ++i)
                static_cast<TWinControl*>(form->Controls(i))->SetTabOrder(round % 2 == 1 ? count - 1 - i : i);
            break;
        default: {
            const HWND w = windows[std::size_t(round) % windows.size()];
            SetTimer(w, 1, 10 + unsigned(round % 50));
            KillTimer(w, 1);
            break;
        }
        }
        const double t = Seconds(start);
        state.SetIterationTime(t);
        total += t;
    }
    PathSeconds[path][count] = total / double(state.iterations());
    form.reset();
    Headless().Pump();
}

void Register() {
    // Size by size, so every measure of the two smaller grids is known before the largest runs.
    constexpr std::array<std::pair<const char*, void (*)(benchmark::State&)>, MeasureCount> measures = {{
        {"Build", BM_Build},
        {"Destroy", BM_Destroy},
        {"Paint", BM_Paint},
        {"PaintTo", BM_PaintTo},
        {"Switch", BM_Switch},
    }};
    for (int count : Sizes) {
        if (count > MaxSize) break;
        for (const auto& [name, fn] : measures) {
            auto* b = benchmark::RegisterBenchmark(name, fn);
            for (int kind = 0; kind < GridKindCount; ++kind)
                b->Args({kind, count});
            b->ArgNames({"kind", "n"})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
        }
    }
    for (const auto& [name, fn] : measures) {
        if (fn != BM_Paint && fn != BM_PaintTo && fn != BM_Switch) continue;
        benchmark::RegisterBenchmark(name, fn)
            ->Args({kButtons, ButtonCount})
            ->ArgNames({"kind", "n"})
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2);
    }
    auto* fill = benchmark::RegisterBenchmark("FillReference", BM_FillReference);
    for (int count : Sizes)
        if (count <= MaxSize) fill->Arg(count);
    fill->ArgNames({"n"})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
    benchmark::RegisterBenchmark("OneFillPanelPaintTo", BM_OneFillPanelPaintTo)
        ->Args({CellWidth - 2, CellHeight - 2})
        ->Args({170, 96})
        ->ArgNames({"w", "h"})
        ->Unit(benchmark::kMicrosecond);
    for (int count : PathSizes) {
        if (count > MaxSize) break;
        auto* b = benchmark::RegisterBenchmark("Path", BM_Path);
        for (int path = 0; path < PathCount; ++path)
            b->Args({path, count});
        b->ArgNames({"path", "n"})->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.1);
    }
    benchmark::RegisterBenchmark("OneFillPanelPart", BM_OneFillPanelPart)
        ->DenseRange(0, FillPartCount - 1)
        ->ArgNames({"part"})
        ->Unit(benchmark::kMicrosecond);
}

void Verdict(bool ok) {
    std::printf("  %s\n", ok ? "ok" : "OVER GOAL");
}

void Summary() {
    std::printf("\nGrowth exponents, log(t2/t1)/log(n2/n1) (goal: at most %.1f)\n", MaxGrowthExponent);
    for (int m = 0; m < MeasureCount; ++m)
        for (int k = 0; k < GridKindCount; ++k) {
            const auto& r = Results[m][k];
            for (std::size_t i = 0; i + 1 < Sizes.size(); ++i) {
                const auto a = r.find(Sizes[i]), b = r.find(Sizes[i + 1]);
                if (a == r.end() || b == r.end()) continue;
                const double e = std::log(b->second / a->second) / std::log(double(b->first) / a->first);
                std::printf("  %-8s %-7s %5d -> %5d: %5.2f", MeasureNames[std::size_t(m)],
                            KindNames[std::size_t(k)], a->first, b->first, e);
                Verdict(e <= MaxGrowthExponent);
            }
        }
    for (std::size_t i = 0; i + 1 < Sizes.size(); ++i) {
        const auto a = FillSeconds.find(Sizes[i]), b = FillSeconds.find(Sizes[i + 1]);
        if (a == FillSeconds.end() || b == FillSeconds.end() || a->second <= 0) continue;
        std::printf("  (one fill of the form's pixels %5d -> %5d: %5.2f, the floor under Paint and PaintTo)\n",
                    a->first, b->first, std::log(b->second / a->second) / std::log(double(b->first) / a->first));
    }
    const auto ratios = [](const char* title, TMeasure top, TMeasure bottom, double goal) {
        std::printf("\n%s (goal: at most %.1f)\n", title, goal);
        for (int k = 0; k < KindCount; ++k)
            for (int count : k == kButtons ? std::vector<int>{ButtonCount}
                                           : std::vector<int>(Sizes.begin(), Sizes.end())) {
                const auto a = Results[top][k].find(count), b = Results[bottom][k].find(count);
                if (a == Results[top][k].end() || b == Results[bottom][k].end() || b->second <= 0) continue;
                const double ratio = a->second / b->second;
                std::printf("  %-7s %5d: %7.2f", KindNames[std::size_t(k)], count, ratio);
                Verdict(ratio <= goal);
            }
    };
    ratios("Paint pass / PaintTo of the same form", mPaint, mPaintTo, MaxPaintOverPaintTo);
    ratios("Scheme switch with repaint / one full repaint", mSwitch, mPaint, MaxSwitchOverPaint);

    if (const auto b = Results[mSwitch][kButtons].find(ButtonCount); b != Results[mSwitch][kButtons].end()) {
        std::printf("\n%d speed buttons, scheme switch with repaint: %.1f ms (budget %.0f ms)", ButtonCount,
                    b->second * 1e3, ButtonSwitchBudgetSeconds * 1e3);
        Verdict(b->second <= ButtonSwitchBudgetSeconds);
    }

    std::printf("\nPer-control paths, one operation (us) with %d and %d siblings, and the growth exponent\n",
                PathSizes[0], PathSizes[1]);
    for (int p = 0; p < PathCount; ++p) {
        const auto a = PathSeconds[p].find(PathSizes[0]), b = PathSeconds[p].find(PathSizes[1]);
        if (a == PathSeconds[p].end() || b == PathSeconds[p].end() || a->second <= 0) continue;
        std::printf("  %-28s %10.2f %10.2f  %5.2f\n", PathNames[std::size_t(p)], a->second * 1e6, b->second * 1e6,
                    std::log(b->second / a->second) / std::log(double(PathSizes[1]) / PathSizes[0]));
    }

    const double whole = FillPartSeconds[fpWhole];
    if (whole > 0) {
        std::printf("\nOne gradient fill panel, 170 x 96, through PaintTo, by piece (us, share of the whole)\n");
        double pieces = 0;
        for (int p = 0; p < FillPartCount; ++p) {
            const double t = FillPartSeconds[std::size_t(p)];
            std::printf("  %-22s %8.2f  %5.1f%%\n", FillPartNames[std::size_t(p)], t * 1e6, 100 * t / whole);
            if (p != fpWhole && p != fpGradient) pieces += t;
        }
        std::printf("  %-22s %8.2f  %5.1f%%\n", "rest (messages, clip)", (whole - pieces) * 1e6,
                    100 * (whole - pieces) / whole);
    }
}

// Takes the --scale_* flags out of argv.
void ReadOwnFlags(int& argc, char** argv) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strncmp(a, "--scale_max=", 12) == 0)
            MaxSize = std::atoi(a + 12);
        else if (std::strncmp(a, "--scale_budget_s=", 17) == 0)
            BudgetSeconds = std::atof(a + 17);
        else
            argv[out++] = argv[i];
    }
    argc = out;
}

} // namespace

int main(int argc, char** argv) {
    ReadOwnFlags(argc, argv);
    Headless();
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Summary();
    return 0;
}
