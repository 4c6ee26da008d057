// The HTML renderer: parsing with word wrapping and layout, then painting, for a page of
// formatted text and for documents of 64 KB to 1 MB. The baseline is the canvas measuring the
// same amount of plain text in word-sized pieces: the work wrapping cannot do without. Bytes per
// second staying flat across the document sizes shows the cost growing linearly.

#include "controls/text/NuvHTMLRender.h"

#include <benchmark/benchmark.h>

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

} // namespace
