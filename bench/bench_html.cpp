// The HTML renderer: parsing with word wrapping and layout, then painting, for a page of
// formatted text and for documents of 64 KB to 1 MB. The baseline is the canvas measuring the
// same amount of plain text in word-sized pieces: the work wrapping cannot do without. Bytes per
// second staying flat across the document sizes shows the cost growing linearly.
//
// Documents made of one construct repeated (checked radio buttons of one group, embedded controls
// on a shown form, a distinct font face per tag) run at 10 KB to 1 MB, each size about three times
// the one before; the fitted complexity (oN) and its RMS at the end of each table say how well a
// straight line fits.

#include "BenchSupport.h"

#include "controls/text/NuvHTMLRender.h"
#include "platform/forms/Forms.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string& Paragraph() {
    static const std::string p =
        "<p>The <b>quick</b> brown fox <i>jumps</i> over the <u>lazy</u> dog, "
        "<font color=#CC0000 size=+2>twice</font> &amp; <a href=1>once more</a> with caf\xC3\xA9 "
        "cr\xC3\xA8me and \xD0\xB6\xD0\xB8\xD0\xB2\xD0\xBE\xD0\xB9 text.<br>"
        "<ul><li>first point<li>second <sup>2</sup> point</ul>";
    return p;
}

std::string Document(std::size_t bytes) {
    std::string doc;
    doc.reserve(bytes + Paragraph().size());
    while (doc.size() < bytes)
        doc += Paragraph();
    return doc;
}

void Setup(TNuvHTMLRender& render) {
    render.Data().DefaultFont = "Tahoma";
    render.Data().DefaultHeight = -13;
    render.Data().DefaultColor = clBlack;
}

void BM_BaselineMeasurePlainText(benchmark::State& state) {
    const std::string doc = Document(std::size_t(state.range(0)));
    TBitmap b(1, 1);
    TCanvas& c = b.Canvas();
    c.Font().SetName("Tahoma");
    c.Font().SetHeight(-13);
    for (auto _ : state) {
        int w = 0;
        for (std::size_t i = 0; i < doc.size(); i += 8)
            w += c.TextExtent(std::string_view(doc).substr(i, 8)).cx;
        benchmark::DoNotOptimize(w);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
}

void BM_LayoutPage(benchmark::State& state) {
    const std::string page = Document(3000);
    TNuvHTMLRender render;
    Setup(render);
    for (auto _ : state) {
        render.PrepareText(page, 480, true);
        benchmark::DoNotOptimize(render.Data().TextSize());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}

void BM_PaintPage(benchmark::State& state) {
    TNuvHTMLRender render;
    Setup(render);
    render.PrepareText(Document(3000), 480, true);
    TBitmap b(500, 700);
    for (auto _ : state)
        render.DrawText(b.Canvas(), {0, 0}, TRect{10, 10, 490, 690}, clNone);
}

void BM_LayoutDocument(benchmark::State& state) {
    const std::string doc = Document(std::size_t(state.range(0)));
    TNuvHTMLRender render;
    Setup(render);
    for (auto _ : state) {
        render.PrepareText(doc, 480, true);
        benchmark::DoNotOptimize(render.Data().TextSize());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
    state.counters["lines"] = render.Data().LineCount();
}

void BM_LayoutDocumentNoWrap(benchmark::State& state) {
    const std::string doc = Document(std::size_t(state.range(0)));
    TNuvHTMLRender render;
    Setup(render);
    for (auto _ : state) {
        render.PrepareText(doc, 0, false);
        benchmark::DoNotOptimize(render.Data().TextSize());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
}

// Painting a window of the document scrolled to its middle: only the lines in view are drawn,
// but every line's place is worked out.
void BM_PaintDocumentMiddle(benchmark::State& state) {
    TNuvHTMLRender render;
    Setup(render);
    render.PrepareText(Document(std::size_t(state.range(0))), 480, true);
    const int middle = render.Data().TextSize().cy / 2;
    TBitmap b(500, 700);
    for (auto _ : state)
        render.DrawText(b.Canvas(), {0, middle}, TRect{10, 10, 490, 690}, clNone);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// A document of Piece(i) for i = 0, 1, ... up to the given size.
template <class TPiece>
std::string Repeated(std::size_t bytes, TPiece piece) {
    std::string doc;
    doc.reserve(bytes + 64);
    for (int i = 0; doc.size() < bytes; ++i)
        doc += piece(i);
    return doc;
}

void Prepare(benchmark::State& state, TNuvHTMLRender& render, const std::string& doc) {
    for (auto _ : state) {
        render.PrepareText(doc, 480, true);
        benchmark::DoNotOptimize(render.Data().TextSize());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
    state.SetComplexityN(std::int64_t(doc.size()));
}

// Every button of one group checked in turn: the text keeps the last one.
void BM_CheckedRadios(benchmark::State& state) {
    const std::string doc =
        Repeated(std::size_t(state.range(0)), [](int) { return std::string("<input type=radio name=r checked>"); });
    TNuvHTMLRender render;
    Setup(render);
    Prepare(state, render, doc);
}

// Embedded edits on a shown form; each preparation frees the ones the last one made.
void BM_EmbeddedControls(benchmark::State& state) {
    BlueHeadless();
    const std::string doc =
        Repeated(std::size_t(state.range(0)), [](int) { return std::string("<control vclclass=TEdit Width=40>"); });
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 500, 400);
    form->Show();
    TNuvHTMLRender render;
    Setup(render);
    render.Control = form.get();
    Prepare(state, render, doc);
    render.Data().ClearArray();
}

// A face of its own in every tag, none of them installed.
void BM_DistinctFontFaces(benchmark::State& state) {
    const std::string doc = Repeated(std::size_t(state.range(0)), [](int i) {
        return "<font face=Face" + std::to_string(i) + " size=" + std::to_string(1 + i % 9) + ">x</font>";
    });
    TNuvHTMLRender render;
    Setup(render);
    Prepare(state, render, doc);
}

// A few installed faces taking turns in the sizes and styles text uses.
void BM_RepeatedFontFaces(benchmark::State& state) {
    static constexpr const char* Faces[] = {"Arial", "Courier New", "Times New Roman", "Verdana", "Tahoma"};
    const std::string doc = Repeated(std::size_t(state.range(0)), [](int i) {
        return std::string("<font face=\"") + Faces[i % 5] + "\" size=" + std::to_string(1 + i % 3) + ">" +
               (i % 2 ? "<b>word</b>" : "word") + "</font> ";
    });
    TNuvHTMLRender render;
    Setup(render);
    Prepare(state, render, doc);
}

void GrowthSizes(benchmark::internal::Benchmark* b) {
    for (const std::int64_t bytes : {10 << 10, 32 << 10, 100 << 10, 320 << 10, 1 << 20})
        b->Arg(bytes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_BaselineMeasurePlainText)->Arg(64 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutDocument)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutDocumentNoWrap)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintDocumentMiddle)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckedRadios)->Apply(GrowthSizes);
BENCHMARK(BM_EmbeddedControls)->Apply(GrowthSizes);
BENCHMARK(BM_DistinctFontFaces)->Apply(GrowthSizes);
BENCHMARK(BM_RepeatedFontFaces)->Apply(GrowthSizes);

} // namespace
