// A string list's text forms from anywhere: what Text, DelimitedText and CommaText write reads
// back to the same items, whatever the delimiter, quote character and flags the first byte picks.

#include "platform/core/Strings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Both set, in the order that never has them equal on the way.
void SetSeparators(TStrings& list, char delimiter, char quote) {
    if (delimiter == list.QuoteChar()) {
        list.SetQuoteChar(quote);
        list.SetDelimiter(delimiter);
    } else {
        list.SetDelimiter(delimiter);
        list.SetQuoteChar(quote);
    }
}

std::vector<std::string> Items(const TStrings& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list[i]);
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr std::string_view Punctuation = ",;|:/'\"!#$%&()*+-.<=>?@[\\]^_`{}~";
    const unsigned pick = data[0];
    const char delimiter = Punctuation[pick % Punctuation.size()];
    char quote = Punctuation[(pick / 3) % Punctuation.size()];
    if (quote == delimiter) quote = delimiter == '"' ? '\'' : '"';
    const bool strict = pick & 0x40;
    const bool trailing = pick & 0x80;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    TStringList list;
    SetSeparators(list, delimiter, quote);
    list.SetStrictDelimiter(strict);
    list.SetTrailingLineBreak(trailing);
    list.SetDelimitedText(text);
    const std::vector<std::string> items = Items(list);

    TStringList back;
    SetSeparators(back, delimiter, quote);
    back.SetStrictDelimiter(strict);
    back.SetTrailingLineBreak(trailing);
    back.SetDelimitedText(list.DelimitedText());
    if (Items(back) != items) std::abort();
    back.SetCommaText(list.CommaText());
    if (Items(back) != items) std::abort();

    // Text holds no line breaks inside items: lists read from text round-trip through it, except
    // one empty item without trailing breaks, which writes as an empty list does.
    list.SetText(text);
    const std::vector<std::string> lines = Items(list);
    back.SetText(list.Text());
    if (Items(back) != lines && !(lines == std::vector<std::string>{""} && !trailing)) std::abort();
    return 0;
}
