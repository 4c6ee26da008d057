#pragma once
// The known name a misspelt one was most likely meant to be, for messages that answer an unknown
// name with "did you mean ...?". Letter case is ignored throughout, as names are matched.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Insertions, deletions and replacements of one byte each, and swaps of two neighbouring bytes,
// ASCII letter case ignored.
[[nodiscard]] std::size_t EditDistance(std::string_view a, std::string_view b);

// The known name of the smallest edit distance to word (the first of equals), or empty when none
// is close enough to be a slip of the keyboard: at most a third of the longer of the two may
// differ, and never more than MaxSlips edits.
inline constexpr std::size_t MaxSlips = 4;
[[nodiscard]] std::string NearestName(std::string_view word, std::span<const std::string> known);
[[nodiscard]] std::string NearestName(std::string_view word, std::span<const std::string_view> known);

// " (did you mean 'NAME'?)" for the nearest known name, empty when there is none; Quote is the
// quotation mark the message around it uses.
[[nodiscard]] std::string DidYouMean(std::string_view nearest, char Quote = '\'');
