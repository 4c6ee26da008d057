#include "platform/core/NearestName.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Long words are cut: a distance only has to find a likely candidate, and the work grows with
// the product of the two lengths.
constexpr std::size_t MaxCompared = 64;

template <class T> std::string Nearest(std::string_view word, std::span<const T> known) {
    word = word.substr(0, MaxCompared);
    std::string_view best;
    std::size_t distance = MaxSlips + 1;
    for (const T& k : known) {
        const std::string_view name(k);
        const std::size_t d = EditDistance(word, name);
        const std::size_t allowed = std::min(MaxSlips, std::max(word.size(), name.size()) / 3);
        if (d <= allowed && d < distance) {
            distance = d;
            best = name;
        }
    }
    return std::string(best);
}

} // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
    a = a.substr(0, MaxCompared);
    b = b.substr(0, MaxCompared);
    const auto same = [&](std::size_t i, std::size_t j) { return AsciiLower(a[i]) == AsciiLower(b[j]); };
    // Three rows of the classic table: the one being filled and the two above it, for swaps.
    std::vector<std::size_t> twoUp(b.size() + 1), up(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        up[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({up[j] + 1, row[j - 1] + 1, up[j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
            if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1)) row[j] = std::min(row[j], twoUp[j - 2] + 1);
        }
        std::swap(twoUp, up);
        std::swap(up, row);
    }
    return up[b.size()];
}

std::string NearestName(std::string_view word, std::span<const std::string> known) {
    return Nearest(word, known);
}

std::string NearestName(std::string_view word, std::span<const std::string_view> known) {
    return Nearest(word, known);
}

std::string DidYouMean(std::string_view nearest, char Quote) {
    if (nearest.empty()) return {};
    return " (did you mean " + std::string(1, Quote) + std::string(nearest) + std::string(1, Quote) + "?)";
}
