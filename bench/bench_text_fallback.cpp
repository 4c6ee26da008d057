// Shaping with font fallback: a Latin line the face covers against the same line with one
// character no installed face has (both stay with the face, so the second pays only for noticing
// the missing glyph), and a CJK line drawn from a fallback face once its lookups are cached.
// The aim: the covered line costs what it did; the cached CJK line within 3 times the Latin one
// per character.

#include "platform/text/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const TTextFont& Arial() {
    static const std::shared_ptr<const TTextFont> font = [] {
        TFont f;
        f.SetName("Arial");
        f.SetHeight(-13);
        return ResolveFont(f);
    }();
    return *font;
}

void Shape(benchmark::State& state, const std::u32string& text) {
    const TTextFont& font = Arial();
    benchmark::DoNotOptimize(font.Shape(text, {}).Width); // lookups and caches filled
    for (auto _ : state)
        benchmark::DoNotOptimize(font.Shape(text, {}).Width);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_ShapeLatin(benchmark::State& state) {
    Shape(state, U"The quick brown fox jumps over the lazy dog, 0123456789 times.");
}

void BM_ShapeLatinWithAMissingCharacter(benchmark::State& state) {
    Shape(state, U"The quick brown fox jumps over the lazy dog, 0123456789 times\U0010FFFD");
}

void BM_ShapeCJKFromFallback(benchmark::State& state) {
    Shape(state, U"\u6211\u80FD\u541E\u4E0B\u73BB\u7483\u800C\u4E0D\u4F24\u8EAB\u4F53\u3002"
                 U"\u6211\u80FD\u541E\u4E0B\u73BB\u7483\u800C\u4E0D\u4F24\u8EAB\u4F53\u3002");
}

const TTextFont& DejaVuSans() {
    static const std::shared_ptr<const TTextFont> font = [] {
        TFont f;
        f.SetName("DejaVu Sans");
        f.SetHeight(-13);
        return ResolveFont(f);
    }();
    return *font;
}

// One base letter and n-1 combining acute accents, in a face that positions marks: the time per
// character stays flat as n grows (the items-per-second column and the fitted complexity).
void BM_ShapeOneLongMarkCluster(benchmark::State& state) {
    std::u32string text = U"a";
    text.append(std::size_t(state.range(0)) - 1, U'\u0301');
    const TTextFont& font = DejaVuSans();
    for (auto _ : state)
        benchmark::DoNotOptimize(font.Shape(text, {}).Width);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ShapeOneLongMarkCluster)->RangeMultiplier(4)->Range(2 << 10, 128 << 10)->Complexity(benchmark::oN);
BENCHMARK(BM_ShapeLatin);
BENCHMARK(BM_ShapeLatinWithAMissingCharacter);
BENCHMARK(BM_ShapeCJKFromFallback);
