// Typing costs what one key changes, whatever else the control or the form holds. On the
// headless backend, in the processor time of the thread; each iteration types a character and
// takes it back with Backspace, and the paint pass runs after each key.
//
// - MemoKey: a memo of 100,000 characters against one of 100, the caret in a visible line of
//   the same text in both, two rows showing the same lines, word wrap on. The counter large_over_small is the time of the large
//   memo over the small one (the goal is close to 1); rows_per_key counts the rows the large
//   memo measured again per key (the goal: the rows of the line typed into). Both memos stand
//   on one form and show two rows; the paint pass redraws the rows a key changed.
//   edit_large_over_small times the keys alone (the text model, layout, caret, change
//   notifications) without the paint pass.
// - MemoKeyNoWrap: the same without word wrap and with both scroll bars.
// - MemoWrapResize: a word-wrapped memo of 100,000 lines against one of 100 (lines of 48
//   characters), each iteration narrowing the memo so that every line wraps and widening it
//   again, the paint pass after each. large_over_small is the time ratio; ms_per_resize the
//   large memo's time per width change; rows_measured counts the rows the large memo measured
//   again (the goal is 0: a new width cuts the rows from the extents kept, measuring nothing).
// - EditKey: a TNuvEdit on a form of its own against the same edit on a form crowded with
//   other edits and labels. crowded_over_alone is the time ratio (close to 1 when a key repaints
//   only the edit); other_paints_per_key counts the paint requests of the other edits and of
//   the form per key (the goal is 0).
// - EditLongLine: a TNuvEdit holding one line of 100,000 characters against one of 100, the caret
//   amid the line, the same text showing in both. The keys come as a user's do, through the
//   window system's input to the focused edit: key down, the character, key up, each followed by
//   the paint pass; then Backspace the same way. large_over_small is the time ratio (the goal is
//   at most 1.2); shaped_per_key counts the scalars the large edit shaped again per key.
// - MemoLongLine: the same with a memo without word wrap and with both scroll bars (as the
//   demonstration window has it), one line of 100,000 characters against one of 100;
//   shaped_per_key counts the scalars the large memo shaped again to measure its line.
// - MemoLongLineWrap: the same with word wrap on, so the long line shows as some 2,500 rows;
//   rows_per_key counts the rows the large memo cut again per key (the goal: the few around
//   the key, not the whole line's).
// The summary after the runs repeats the figures.

#include "BenchSupport.h"
#include "controls/edits/NuvEdit.h"
#include "controls/edits/NuvMemo.h"
#include "controls/text/NuvSimpleLabel.h"
#include "platform/forms/Forms.h"
#include "platform/windows/Window.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <time.h>

namespace {

constexpr int SmallChars = 100;
constexpr int LargeChars = 100000;

THeadlessDesktop& Headless() {
    static THeadlessDesktop& headless = []() -> THeadlessDesktop& {
        THeadlessDesktop& h = BlueHeadless();
        NuvApplication().SetEditMode({emInsert});
        return h;
    }();
    return headless;
}

std::map<std::string, std::string>& Summary() {
    static std::map<std::string, std::string> summary;
    return summary;
}

// Lines of 48 characters and a break: 100 characters are two whole lines, and the lines the
// memos show are the same in both.
std::string Prose(int chars) {
    std::string text;
    for (int i = 0; int(text.size()) < chars; ++i)
        text += "Sphinx of black quartz, judge my vow: line " + std::to_string(10000 + i) + "\r\n";
    text.resize(std::size_t(chars));
    return text;
}

// A character and Backspace sent to the control itself (both forms are open, the focus is in
// one of them), each followed by the paint pass. Answers the thread time of the keys without
// the paint passes.
double TypeAndTakeBack(TWinControl& control) {
    double t = ThreadSeconds();
    SendMessage(control.Handle(), WM_CHAR, 'k', 0);
    double keys = ThreadSeconds() - t;
    Headless().Pump();
    t = ThreadSeconds();
    SendMessage(control.Handle(), WM_KEYDOWN, VK_BACK, 0);
    SendMessage(control.Handle(), WM_KEYUP, VK_BACK, 0);
    keys += ThreadSeconds() - t;
    Headless().Pump();
    return keys;
}

// Both memos stand on one form: the caret, which the window system draws into the form's
// frame when it presents it, then costs the same whichever memo a key went to.
struct TMemoForm {
    TMemoForm(TForm& form, int top, int chars, bool wrap) {
        Memo = new TNuvMemo(&form);
        Memo->SetParent(&form);
        Memo->SetBounds(10, top, 460, 100);
        Memo->SetThemeMode(ttmNative);
        Memo->SetWordWrap(wrap);
        if (!wrap) Memo->SetScrollBars(TNuvMemoScrollBarKind::skBoth);
        Memo->SetText(Prose(chars));
        form.Show();
        Headless().Pump();
        // Two whole rows show: what is painted is the same in both memos.
        const int rh = Memo->RowHeight();
        Memo->SetBounds(10, top, 460, Memo->Height() + 2 * rh + rh / 2 - Memo->TextRect().Height());
        Memo->SetFocus();
        Memo->SetCurrentChar(Memo->DisplayText().Lines(1).CharPos + 10);
        Headless().Pump();
        (void)Memo->DisplayText().TakeMeasuredRows();
    }
    double Key() { return TypeAndTakeBack(*Memo); }
    TNuvMemo* Memo = nullptr;
};

void MemoRatio(benchmark::State& state, const char* name, bool wrap) {
    Headless();
    TForm form(nullptr);
    form.SetBounds(0, 0, 500, 320);
    TMemoForm small(form, 10, SmallChars, wrap), large(form, 150, LargeChars, wrap);
    // Focus moved from the first form to the second: let both settle before counting.
    small.Key();
    large.Key();
    if (small.Memo->Text() != Prose(SmallChars) || large.Memo->Text() != Prose(LargeChars))
        state.SkipWithError("the keys did not reach the memos");
    (void)large.Memo->DisplayText().TakeMeasuredRows();
    double smallTime = 0, largeTime = 0, smallEdit = 0, largeEdit = 0;
    long long keys = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        smallEdit += small.Key();
        smallTime += ThreadSeconds() - t;
        t = ThreadSeconds();
        largeEdit += large.Key();
        largeTime += ThreadSeconds() - t;
        keys += 2;
    }
    const double ratio = smallTime > 0 ? largeTime / smallTime : 0;
    const double editRatio = smallEdit > 0 ? largeEdit / smallEdit : 0;
    const double rows = keys ? double(large.Memo->DisplayText().TakeMeasuredRows()) / double(keys) : 0;
    state.counters["large_over_small"] = ratio;
    state.counters["edit_large_over_small"] = editRatio;
    state.counters["rows_per_key"] = rows;
    const double us = keys ? 1e6 / double(keys) : 0;
    char line[300];
    std::snprintf(line, sizeof line,
                  "%d chars over %d: %.2f (keys without the paint pass %.2f), rows measured per key %.2f; "
                  "us per key small %.1f (paint %.1f), large %.1f (paint %.1f)",
                  LargeChars, SmallChars, ratio, editRatio, rows, smallTime * us, (smallTime - smallEdit) * us,
                  largeTime * us, (largeTime - largeEdit) * us);
    Summary()[name] = line;
}

void MemoKey(benchmark::State& state) {
    MemoRatio(state, "MemoKey", true);
}
BENCHMARK(MemoKey)->Unit(benchmark::kMicrosecond);

void MemoKeyNoWrap(benchmark::State& state) {
    MemoRatio(state, "MemoKeyNoWrap", false);
}
BENCHMARK(MemoKeyNoWrap)->Unit(benchmark::kMicrosecond);

struct TWrapForm {
    explicit TWrapForm(int lines) {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 500, 320);
        Memo = new TNuvMemo(Form.get());
        Memo->SetParent(Form.get());
        Memo->SetBounds(10, 10, 460, 200);
        Memo->SetThemeMode(ttmNative);
        Memo->SetWordWrap(true);
        Memo->SetScrollBars(TNuvMemoScrollBarKind::skVertical);
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += (i ? "\r\n" : "") + std::string("Sphinx of black quartz, judge my vow: line ") + std::to_string(10000 + i);
        Memo->SetText(text);
        Form->Show();
        Headless().Pump();
        (void)Memo->DisplayText().TakeMeasuredRows();
    }
    void Resize(int width) {
        Memo->SetBounds(10, 10, width, 200);
        Headless().Pump();
    }
    std::unique_ptr<TForm> Form;
    TNuvMemo* Memo = nullptr;
};

void MemoWrapResize(benchmark::State& state) {
    Headless();
    TWrapForm small(100), large(100000);
    if (small.Memo->Lines().Count() != 100 || large.Memo->Lines().Count() != 100000)
        state.SkipWithError("the memos lack their lines");
    double smallTime = 0, largeTime = 0;
    long long resizes = 0;
    for (auto _ : state) {
        for (const int width : {180, 460}) {
            double t = ThreadSeconds();
            small.Resize(width);
            smallTime += ThreadSeconds() - t;
            t = ThreadSeconds();
            large.Resize(width);
            largeTime += ThreadSeconds() - t;
            ++resizes;
        }
    }
    const double ratio = smallTime > 0 ? largeTime / smallTime : 0;
    const double ms = resizes ? largeTime * 1000 / double(resizes) : 0;
    const double rows = double(large.Memo->DisplayText().TakeMeasuredRows());
    state.counters["large_over_small"] = ratio;
    state.counters["ms_per_resize"] = ms;
    state.counters["rows_measured"] = rows;
    char line[200];
    std::snprintf(line, sizeof line, "100000 lines over 100: %.1f, %.2f ms per width change, rows measured %.0f", ratio,
                  ms, rows);
    Summary()["MemoWrapResize"] = line;
}
BENCHMARK(MemoWrapResize)->Unit(benchmark::kMillisecond)->Iterations(3);

// One line of words, the caret amid it; the characters around the caret are the same in a short
// line and a long one.
std::string Words(int chars) {
    std::string text;
    for (int i = 0; int(text.size()) < chars; ++i)
        text += "Sphinx of black quartz, judge my vow: word " + std::to_string(10000 + i) + " ";
    text.resize(std::size_t(chars));
    return text;
}

template <class TControlT>
TControlT* LongLineControl(TForm& form, const TRect& bounds, int chars) {
    auto* control = new TControlT(&form);
    control->SetParent(&form);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    control->SetThemeMode(ttmNative);
    control->SetText(Words(chars));
    return control;
}

// A character typed and taken back as the user's keys arrive, the paint pass after each message.
double UserKeys(TWinControl& control) {
    if (!control.Focused()) {
        control.SetFocus();
        Headless().Pump();
    }
    const double t = ThreadSeconds();
    Headless().PressKey('K');
    Headless().PressKey(VK_BACK);
    return ThreadSeconds() - t;
}

template <class TControlT>
void LongLineRatio(benchmark::State& state, const char* name, TControlT* small, TControlT* large,
                   const std::function<long long()>& shaped) {
    Headless();
    for (TControlT* c : {small, large}) {
        c->SetCurrentChar(c->TextModel().Length() / 2 + 1);
        UserKeys(*c);
    }
    if (small->Text() != Words(SmallChars) || large->Text() != Words(LargeChars))
        state.SkipWithError("the keys did not reach the controls");
    constexpr int KeysPerTurn = 8;
    double smallTime = 0, largeTime = 0;
    long long keys = 0, shapedScalars = 0;
    for (auto _ : state) {
        for (int k = 0; k < KeysPerTurn; ++k)
            smallTime += UserKeys(*small);
        for (int k = 0; k < KeysPerTurn; ++k) {
            largeTime += UserKeys(*large);
            if (shaped) shapedScalars += shaped();
        }
        keys += 2 * KeysPerTurn; // a character and Backspace each time
    }
    if (small->Text() != Words(SmallChars) || large->Text() != Words(LargeChars))
        state.SkipWithError("the keys changed the text");
    const double ratio = smallTime > 0 ? largeTime / smallTime : 0;
    const double perKey = keys ? double(shapedScalars) / double(keys) : 0;
    state.counters["large_over_small"] = ratio;
    if (shaped) state.counters["shaped_per_key"] = perKey;
    const double us = keys ? 1e6 / double(keys) : 0;
    char line[240];
    std::snprintf(line, sizeof line, "%d chars over %d: %.2f; us per key small %.1f, large %.1f%s",
                  LargeChars,
                  SmallChars, ratio, smallTime * us, largeTime * us,
                  shaped ? (", scalars shaped per key " + std::to_string(int(perKey + 0.5))).c_str() : "");
    Summary()[name] = line;
}

void EditLongLine(benchmark::State& state) {
    Headless();
    TForm form(nullptr);
    form.SetBounds(0, 0, 500, 200);
    auto* small = LongLineControl<TNuvEdit>(form, TRect::FromSize(10, 10, 210, 22), SmallChars);
    auto* large = LongLineControl<TNuvEdit>(form, TRect::FromSize(10, 50, 210, 22), LargeChars);
    form.Show();
    Headless().Pump();
    // Each key into the large edit shapes again the text its last measure touched (counted after
    // the paint pass, so once per character and once per Backspace).
    LongLineRatio<TNuvEdit>(state, "EditLongLine", small, large,
                            [large] { return 2LL * large->DisplayText().Extents().ShapedScalars(); });
}
BENCHMARK(EditLongLine)->Unit(benchmark::kMicrosecond);

// A pair of memos holding one long line: without word wrap and with both scroll bars (as the
// demonstration window has it), or word-wrapped with a vertical bar.
void MemoLongLineRatio(benchmark::State& state, const char* name, bool wrap) {
    Headless();
    TForm form(nullptr);
    form.SetBounds(0, 0, 500, 480);
    auto* small = LongLineControl<TNuvMemo>(form, TRect::FromSize(10, 10, 308, 196), SmallChars);
    auto* large = LongLineControl<TNuvMemo>(form, TRect::FromSize(10, 230, 308, 196), LargeChars);
    for (TNuvMemo* m : {small, large}) {
        m->SetWordWrap(wrap);
        m->SetScrollBars(wrap ? TNuvMemoScrollBarKind::skVertical : TNuvMemoScrollBarKind::skBoth);
    }
    form.Show();
    Headless().Pump();
    (void)large->DisplayText().TakeShapedScalars();
    (void)large->DisplayText().TakeMeasuredRows();
    long long rows = 0, turns = 0;
    LongLineRatio<TNuvMemo>(state, name, small, large, [&] {
        rows += large->DisplayText().TakeMeasuredRows();
        ++turns;
        return large->DisplayText().TakeShapedScalars();
    });
    if (wrap) state.counters["rows_per_key"] = turns ? double(rows) / double(2 * turns) : 0;
}

void MemoLongLine(benchmark::State& state) {
    MemoLongLineRatio(state, "MemoLongLine", false);
}
BENCHMARK(MemoLongLine)->Unit(benchmark::kMicrosecond);

void MemoLongLineWrap(benchmark::State& state) {
    MemoLongLineRatio(state, "MemoLongLineWrap", true);
}
BENCHMARK(MemoLongLineWrap)->Unit(benchmark::kMicrosecond);

int& OtherPaints() {
    static int paints = 0;
    return paints;
}

class TCountingEdit : public TNuvEdit {
public:
    using TNuvEdit::TNuvEdit;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_PAINT) ++OtherPaints();
        TNuvEdit::WndProc(m);
    }
};

class TCountingForm : public TForm {
public:
    using TForm::TForm;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_PAINT) ++OtherPaints();
        TForm::WndProc(m);
    }
};

struct TEditForm {
    explicit TEditForm(bool crowded) {
        Form = std::make_unique<TCountingForm>(nullptr);
        Form->SetBounds(0, 0, 640, 480);
        Edit = new TNuvEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 200, 21);
        Edit->SetThemeMode(ttmNative);
        Edit->SetText("Some text to type into");
        if (crowded)
            for (int i = 0; i < 24; ++i) {
                auto* other = new TCountingEdit(Form.get());
                other->SetParent(Form.get());
                other->SetBounds(10 + (i % 3) * 210, 40 + (i / 3) * 50, 200, 21);
                other->SetThemeMode(ttmNative);
                other->SetText("Neighbour " + std::to_string(i));
                auto* label = new TNuvSimpleLabel(Form.get());
                label->SetParent(Form.get());
                label->SetBounds(10 + (i % 3) * 210, 62 + (i / 3) * 50, 200, 16);
                label->SetCaption("Label " + std::to_string(i));
            }
        Form->Show();
        Edit->SetFocus();
        Edit->SetCurrentChar(5);
        Headless().Pump();
    }
    void Key() { TypeAndTakeBack(*Edit); }
    std::unique_ptr<TForm> Form;
    TNuvEdit* Edit = nullptr;
};

void EditKey(benchmark::State& state) {
    Headless();
    TEditForm alone(false), crowded(true);
    OtherPaints() = 0;
    double aloneTime = 0, crowdedTime = 0;
    long long keys = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        alone.Key();
        aloneTime += ThreadSeconds() - t;
        t = ThreadSeconds();
        crowded.Key();
        crowdedTime += ThreadSeconds() - t;
        keys += 2;
    }
    const double ratio = aloneTime > 0 ? crowdedTime / aloneTime : 0;
    const double paints = keys ? double(OtherPaints()) / double(keys) : 0;
    state.counters["crowded_over_alone"] = ratio;
    state.counters["other_paints_per_key"] = paints;
    char line[160];
    std::snprintf(line, sizeof line, "crowded form over the edit alone: %.2f, other paints per key %.2f", ratio,
                  paints);
    Summary()["EditKey"] = line;
}
BENCHMARK(EditKey)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n(goal: ratios close to 1, rows per key small, other paints 0)\n");
    for (const auto& [name, line] : Summary())
        std::printf("  %-14s %s\n", name.c_str(), line.c_str());
    return 0;
}
