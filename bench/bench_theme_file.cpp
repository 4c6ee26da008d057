// Loading a theme file (parse, then apply one scheme to the renderer's tables) against parsing the
// same bytes with pugixml alone, and against a parse followed by a bare walk over every attribute.
// The aim is a load within 1.5 times the parse alone.

#include "themes/NuvThemesSGThemeRenderer.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

// A theme file as the renderer writes it, holding the first `schemes` built-in schemes.
std::string ThemeFile(int schemes) {
    static const char* names[] = {"Blue", "Metallic", "Homestead", "VistaBasic"};
    TNuvSimpleGradientThemeRenderer r;
    std::string bytes;
    for (int i = 0; i < schemes; ++i) {
        r.ActivateColorScheme(names[i], false);
        r.SaveThemeToStream(bytes, "Velisto", names[i]);
    }
    return bytes;
}

void BM_PugixmlParseOnly(benchmark::State& state) {
    const std::string bytes = ThemeFile(int(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(result.status);
        benchmark::DoNotOptimize(doc.first_child().name());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// Parsing plus a visit of every attribute name and value, without looking at them: the least any
// loader that walks the document does on top of the parse.
void BM_PugixmlParseAndWalk(benchmark::State& state) {
    const std::string bytes = ThemeFile(int(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(bytes.data(), bytes.size());
        unsigned sum = 0;
        for (pugi::xml_node scheme : doc.document_element().children())
            for (pugi::xml_node element : scheme.children())
                for (pugi::xml_node detail : element.children())
                    for (pugi::xml_attribute a : detail.attributes())
                        sum += unsigned(a.name()[0]) + unsigned(a.value()[0]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// The last scheme of the file is loaded, so the reader walks past the others.
void BM_LoadThemeFromStream(benchmark::State& state) {
    static const char* names[] = {"Blue", "Metallic", "Homestead", "VistaBasic"};
    const int schemes = int(state.range(0));
    const std::string bytes = ThemeFile(schemes);
    TNuvSimpleGradientThemeRenderer r;
    for (auto _ : state) {
        bool loaded = r.LoadThemeFromStream(bytes, names[schemes - 1]);
        benchmark::DoNotOptimize(loaded);
        if (!loaded) state.SkipWithError("the theme did not load");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// A check of a file of n bytes of repeated details, each a problem with its line and column: the
// time per byte stays flat from 10 KB to 1 MB (the bytes-per-second column), as it did not while
// every problem counted the lines from the file's start.
void BM_CheckRepeatedDetails(benchmark::State& state) {
    TNuvSimpleGradientThemeRenderer r;
    std::string bytes;
    r.SaveThemeToStream(bytes, "Velisto", "Blue");
    const std::string detail = "<Detail Name=\"tbButtonDontCare\"/>\n";
    std::string repeated;
    while (repeated.size() < std::size_t(state.range(0)))
        repeated += detail;
    const std::string anchor = "<Detail Name=\"tbButtonDontCare\"";
    bytes.insert(bytes.find(anchor), repeated);
    for (auto _ : state) {
        const TNuvThemeFileCheck check = r.CheckThemeStream(bytes);
        benchmark::DoNotOptimize(check.Problems.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    state.SetComplexityN(std::int64_t(bytes.size()));
}

BENCHMARK(BM_PugixmlParseOnly)->Arg(1)->Arg(4);
BENCHMARK(BM_PugixmlParseAndWalk)->Arg(1)->Arg(4);
BENCHMARK(BM_LoadThemeFromStream)->Arg(1)->Arg(4);
BENCHMARK(BM_CheckRepeatedDetails)->RangeMultiplier(10)->Range(10 << 10, 1 << 20)->Complexity(benchmark::oN);

} // namespace
