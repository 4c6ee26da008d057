// A list box's string list at 100,000 items against a bare vector of (string, object) pairs
// doing the same work: filling by Add, filling from text, sorted fills (one Add at a time, as a sorted
// vector insert, and from text, as a copy and a sort), and inserting and deleting at the front.
// The aim is a list within 1.5 times the vector for each.

#include "platform/core/Strings.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Items = 100000;

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    lines.reserve(Items);
    for (int i = 0; i < Items; ++i)
        lines.push_back("list item number " + std::to_string((i * 7919) % Items));
    return lines;
}

// The least a list of strings with an object each can be: a vector of the pairs.
using TBareItem = std::pair<std::string, TObject*>;

void BM_VectorAdd(benchmark::State& state) {
    const auto lines = Lines();
    for (auto _ : state) {
        std::vector<TBareItem> v;
        for (const auto& s : lines)
            v.emplace_back(s, nullptr);
        benchmark::DoNotOptimize(v.data());
    }
}

void BM_StringListAdd(benchmark::State& state) {
    const auto lines = Lines();
    for (auto _ : state) {
        TStringList list;
        for (const auto& s : lines)
            list.Add(s);
        benchmark::DoNotOptimize(list.Count());
    }
}

void BM_StringListSetText(benchmark::State& state) {
    TStringList source;
    for (const auto& s : Lines())
        source.Add(s);
    const std::string text = source.Text();
    for (auto _ : state) {
        TStringList list;
        list.SetText(text);
        benchmark::DoNotOptimize(list.Count());
    }
}

void BM_VectorSortedInsert(benchmark::State& state) {
    const auto lines = Lines();
    for (auto _ : state) {
        std::vector<TBareItem> v;
        for (const auto& s : lines)
            v.emplace(std::lower_bound(v.begin(), v.end(), s,
                                       [](const TBareItem& a, const std::string& b) { return a.first < b; }),
                      s, nullptr);
        benchmark::DoNotOptimize(v.data());
    }
}

void BM_StringListSortedAdd(benchmark::State& state) {
    const auto lines = Lines();
    for (auto _ : state) {
        TStringList list;
        list.SetSorted(true);
        list.SetCaseSensitive(true);
        for (const auto& s : lines)
            list.Add(s);
        benchmark::DoNotOptimize(list.Count());
    }
}

// The bulk path: a sorted list box filled from text sorts once.
void BM_StringListSortedSetText(benchmark::State& state) {
    TStringList source;
    for (const auto& s : Lines())
        source.Add(s);
    const std::string text = source.Text();
    for (auto _ : state) {
        TStringList list;
        list.SetSorted(true);
        list.SetCaseSensitive(true);
        list.SetText(text);
        benchmark::DoNotOptimize(list.Count());
    }
}

void BM_VectorSort(benchmark::State& state) {
    const auto lines = Lines();
    for (auto _ : state) {
        std::vector<TBareItem> v;
        for (const auto& s : lines)
            v.emplace_back(s, nullptr);
        std::stable_sort(v.begin(), v.end(),
                         [](const TBareItem& a, const TBareItem& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(v.data());
    }
}

void BM_VectorFrontInsertDelete(benchmark::State& state) {
    std::vector<TBareItem> v;
    for (const auto& s : Lines())
        v.emplace_back(s, nullptr);
    for (auto _ : state) {
        v.emplace(v.begin(), "new", nullptr);
        v.erase(v.begin());
    }
}

void BM_StringListFrontInsertDelete(benchmark::State& state) {
    TStringList list;
    for (const auto& s : Lines())
        list.Add(s);
    for (auto _ : state) {
        list.Insert(0, "new");
        list.Delete(0);
    }
}

} // namespace

BENCHMARK(BM_VectorAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringListAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringListSetText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorSortedInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringListSortedAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringListSortedSetText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorFrontInsertDelete)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StringListFrontInsertDelete)->Unit(benchmark::kMicrosecond);
