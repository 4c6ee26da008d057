// The window system at scale: forms of 100, 1,000 and 5,000 child windows (panels on a grid,
// each overlapping its right and lower neighbour by two pixels so that siblings clip each
// other) or windowless labels, on the headless backend.
//
// - PaintPass: the whole form invalidated with its children and painted by the paint pass,
//   against PaintTo of the same form into a bitmap (the same pixels without window bookkeeping).
// - OneChildRepaint: one panel in the middle invalidated and painted.
// - LabelInvalidates: every label invalidates itself, then one paint pass, against one
//   invalidation of the whole form.
// - Recreate: every panel re-creates its window, then the paint pass.
// - HitTest: the mouse moved across the form, one move per panel.
// - Realign: panels aligned to the top, the form resized.
// - Destroy: the form freed with its panels.

#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Columns = 80;
constexpr int CellW = 16;
constexpr int CellH = 12;
constexpr int Overlap = 2;

class TBenchPanel : public TCustomControl {
public:
    using TCustomControl::RecreateWnd;
    TBenchPanel(TWinControl* parent, TRect bounds, TColor color) : TCustomControl(nullptr) {
        SetBoundsRect(bounds);
        SetColor(color);
        SetParent(parent);
    }

protected:
    void Paint() override {
        Canvas().FillRect(ClientRect(), Color());
        Canvas().FillRect(TRect(0, 0, Width(), 1), clBlack);
    }
};

class TBenchLabel : public TGraphicControl {
public:
    TBenchLabel(TWinControl* parent, TRect bounds, TColor color) : TGraphicControl(nullptr) {
        SetBoundsRect(bounds);
        SetColor(color);
        SetParent(parent);
    }

protected:
    void Paint() override {
        Canvas().FillRect(ClientRect(), Color());
        Canvas().FillRect(TRect(1, 1, Width() - 1, 2), clBlack);
    }
};

TRect Cell(int i, int overlap) {
    return TRect::FromSize((i % Columns) * CellW, (i / Columns) * CellH, CellW + overlap, CellH + overlap);
}

TColor CellColor(int i) {
    return TColor(0x101010 * (i % 15) + 0x202040);
}

struct TBenchForm {
    THeadlessDesktop& Headless = UseHeadlessBackend();
    std::unique_ptr<TForm> Form;
    std::vector<TControl*> Children;

    TBenchForm(int count, bool windowed) {
        Form = std::make_unique<TForm>(nullptr);
        const int rows = (count + Columns - 1) / Columns;
        Form->SetBounds(0, 0, Columns * CellW + 8, rows * CellH + 8);
        Form->SetColor(clWhite);
        Form->Show();
        for (int i = 0; i < count; ++i) {
            if (windowed)
                Children.push_back(new TBenchPanel(Form.get(), Cell(i, Overlap), CellColor(i)));
            else
                Children.push_back(new TBenchLabel(Form.get(), Cell(i, -2), CellColor(i)));
        }
        Headless.Pump();
    }
    ~TBenchForm() {
        Form.reset();
        Headless.Pump();
    }
    HWND Handle() { return Form->Handle(); }
};

void BM_PaintPass(benchmark::State& state) {
    TBenchForm f(int(state.range(0)), true);
    for (auto _ : state) {
        RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        WindowSystem().PaintAll();
    }
}

void BM_PaintTo(benchmark::State& state) {
    TBenchForm f(int(state.range(0)), true);
    TBitmap bitmap(f.Form->Width(), f.Form->Height(), pf24bit);
    for (auto _ : state)
        f.Form->PaintTo(bitmap.Canvas(), 0, 0);
}

void BM_OneChildRepaint(benchmark::State& state) {
    TBenchForm f(int(state.range(0)), true);
    TControl* middle = f.Children[f.Children.size() / 2];
    for (auto _ : state) {
        middle->Invalidate();
        WindowSystem().PaintAll();
    }
}

void BM_LabelInvalidates(benchmark::State& state) {
    TBenchForm f(int(state.range(0)), false);
    for (auto _ : state) {
        for (TControl* c : f.Children)
            c->Invalidate();
        WindowSystem().PaintAll();
    }
}

void BM_LabelFullRepaint(benchmark::State& state) {
    TBenchForm f(int(state.range(0)), false);
    for (auto _ : state) {
        f.Form->Invalidate();
        WindowSystem().PaintAll();
    }
}

void BM_Recreate(benchmark::State& state) {
    TBenchForm f(int(state.range(0)), true);
    for (auto _ : state) {
        for (TControl* c : f.Children)
            static_cast<TBenchPanel*>(c)->RecreateWnd();
        WindowSystem().PaintAll();
    }
}

void BM_HitTest(benchmark::State& state) {
    TBenchForm f(int(state.range(0)), true);
    const TPoint origin = f.Form->ClientToScreen({0, 0});
    for (auto _ : state)
        for (int i = 0; i < int(f.Children.size()); ++i) {
            const TRect r = Cell(i, 0);
            WindowSystem().Input().MouseMove({origin.X + r.Left + 3, origin.Y + r.Top + 3});
        }
}

void BM_Realign(benchmark::State& state) {
    TBenchForm f(int(state.range(0)), true);
    // Aligned in one go, as a form being loaded is.
    f.Form->DisableAlign();
    for (TControl* c : f.Children)
        c->SetAlign(alTop);
    f.Form->EnableAlign();
    f.Headless.Pump();
    int grow = 0;
    for (auto _ : state) {
        grow ^= 1;
        f.Form->SetWidth(f.Form->Width() + (grow ? 10 : -10));
        WindowSystem().PaintAll();
    }
}

void BM_Destroy(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<TBenchForm>(int(state.range(0)), true);
        state.ResumeTiming();
        f->Form.reset();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PaintPass)->Apply(Sizes);
BENCHMARK(BM_PaintTo)->Apply(Sizes);
BENCHMARK(BM_OneChildRepaint)->Apply(Sizes);
BENCHMARK(BM_LabelInvalidates)->Apply(Sizes);
BENCHMARK(BM_LabelFullRepaint)->Apply(Sizes);
BENCHMARK(BM_Recreate)->Apply(Sizes);
BENCHMARK(BM_HitTest)->Apply(Sizes);
BENCHMARK(BM_Realign)->Apply(Sizes);
BENCHMARK(BM_Destroy)->Apply(Sizes);

} // namespace
