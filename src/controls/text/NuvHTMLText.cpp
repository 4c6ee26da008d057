// Characters, character references and attribute values for the HTML parser.

#include "controls/text/NuvHTMLParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace NuvHTMLDetail {

namespace {

// The Latin-1 names in code-point order, U+00A1 to U+00FF.
constexpr std::array<std::string_view, 95> Latin1Names{
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",
    "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34",
    "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave",
    "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve",
    "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",
    "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",
    "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute",
    "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Built once on first call and kept for the program's life: eight fixed names plus the 95 Latin-1
// names, where the name at index i maps to U+00A1 + i, so "iexcl" gives 0xA1 and "yuml" at index
// 94 gives 0xFF. The keys view string literals, which outlive the map.
const std::unordered_map<std::string_view, char32_t>& EntityTable() {
    static const std::unordered_map<std::string_view, char32_t> table = [] {
        std::unordered_map<std::string_view, char32_t> t{
            {"nbsp", HardSpace}, {"quot", '"'},     {"amp", '&'},     {"lt", '<'},
            {"gt", '>'},         {"trade", 0x2122}, {"euro", 0x20AC}, {"tab", TabCode}};
        for (std::size_t i = 0; i < Latin1Names.size(); ++i)
            t.emplace(Latin1Names[i], char32_t(0xA1 + i));
        return t;
    }();
    return table;
}

} // namespace

// ---- UTF-8 ---------------------------------------------------------------------------------

void AppendUTF8(std::string& s, char32_t c) {
    // The branch is chosen by the value's size, giving one to four bytes; for example U+00E9 takes
    // the two-byte branch: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9.
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

// True for code points drawn onto the character before them: the combining mark blocks, both
// variation selector ranges, combining half marks, and the zero-width non-joiner and joiner.
bool Attaches(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE2F) || c == 0x200C || c == 0x200D ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// ---- references ----------------------------------------------------------------------------

bool FindReference(std::string_view name, char32_t& code) {
    // Exact, case-sensitive lookup; code is left untouched when the name is unknown.
    const auto& t = EntityTable();
    const auto it = t.find(name);
    if (it == t.end()) return false;
    code = it->second;
    return true;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values,
    // which it does not accept.
    for (char& c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Only these four bytes count, unlike Trim, whose isspace also accepts form feed and vertical tab.
bool IsSpaceByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Drops an opening quote and the same quote at the end when present: 'a' and 'a both give a, and a
// lone quote gives an empty string.
std::string Unquote(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
        const char q = v.front();
        v.remove_prefix(1);
        if (!v.empty() && v.back() == q) v.remove_suffix(1);
    }
    return std::string(v);
}

// The first matching name wins, compared exactly; the pointer refers into params.
const std::string* Find(const TParams& params, std::string_view name) {
    for (const auto& [n, v] : params)
        if (n == name) return &v;
    return nullptr;
}

std::string Param(const TParams& params, std::string_view name) {
    const std::string* v = Find(params, name);
    // A missing parameter and an empty value both give an empty string.
    return v ? Unquote(*v) : std::string();
}

std::optional<long long> ToInt(std::string_view s) {
    s = Trim(s);
    // from_chars accepts a leading minus but not a plus, so the plus is removed here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Rejects empty input, trailing text and values outside long long: " +42 " gives 42, "12px"
    // gives nothing.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

int ClampExtent(long long v) {
    return int(std::clamp<long long>(v, 0, NuvHTMLMaxExtent));
}

int ExtentParam(const TParams& params, std::string_view name, int Default) {
    // Default is used only when the value is missing or not a whole integer, and is not clamped.
    const auto v = ToInt(Param(params, name));
    return v ? ClampExtent(*v) : Default;
}

std::optional<TColor> ParseColor(std::string_view text) {
    text = Trim(text);
    // "#FF8000" reads as 0xFF8000 and gives RGB(255, 128, 0); bad hex digits give nothing without
    // trying color names.
    if (text.size() == 7 && text.front() == '#') {
        unsigned v = 0;
        const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, v, 16);
        if (ec == std::errc() && end == text.data() + 7)
            return RGB(int(v >> 16), int((v >> 8) & 0xFF), int(v & 0xFF));
        return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    // A name without a cl prefix is tried with one first, so "red" looks up "clred" before "red".
    if (!(text.size() > 2 && (text[0] == 'c' || text[0] == 'C') && (text[1] == 'l' || text[1] == 'L')))
        if (auto c = StringToColor("cl" + std::string(text))) return c;
    return StringToColor(text);
}

bool ParseBool(std::string_view s) {
    s = Trim(s);
    return SameText(s, "true") || SameText(s, "checked") || s == "1" || SameText(s, "yes");
}

} // namespace NuvHTMLDetail

using namespace NuvHTMLDetail;

// Returns how many bytes the character at pos used and sets code; pos must lie inside s. A
// malformed sequence yields U+FFFD and length 1, so decoding resumes at the next byte.
int NuvHTMLDecodeUTF8(std::string_view s, std::size_t pos, char32_t& code) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned c0 = b(pos);
    code = 0xFFFD;
    if (c0 < 0x80) {
        code = c0;
        return 1;
    }
    int len = 0;
    char32_t v = 0;
    char32_t min = 0;
    // Continuation bytes, 0xC0, 0xC1 and bytes above 0xF4 cannot start a sequence here.
    if (c0 >= 0xC2 && c0 <= 0xDF)
        len = 2, v = c0 & 0x1F, min = 0x80;
    else if (c0 >= 0xE0 && c0 <= 0xEF)
        len = 3, v = c0 & 0x0F, min = 0x800;
    else if (c0 >= 0xF0 && c0 <= 0xF4)
        len = 4, v = c0 & 0x07, min = 0x10000;
    else
        return 1;
    if (pos + std::size_t(len) > s.size()) return 1;
    // Example: E2 82 AC starts at 0x2, then gives 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
    for (int i = 1; i < len; ++i) {
        const unsigned ci = b(pos + std::size_t(i));
        if ((ci & 0xC0) != 0x80) return 1;
        v = (v << 6) | (ci & 0x3F);
    }
    // Rejects overlong forms such as E0 80 80 (value 0, below 0x800), values past U+10FFFF and
    // surrogates.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 1;
    code = v;
    return len;
}

bool NuvHTMLEntity(std::string_view name, char32_t& code) {
    if (!FindReference(name, code)) return false;
    // The table keeps HardSpace for nbsp; callers of this function get U+00A0 instead.
    if (code == HardSpace) code = 0xA0;
    return true;
}
