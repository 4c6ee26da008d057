// Theme files of the simple-gradient renderers: one XML document per theme, any number of colour
// schemes in it, each a complete copy of the text colours, per-element gradient settings and
// per-detail colours, reached through the renderer's metadata.

#include "themes/NuvThemesSGThemeBase.h"

#include "graphics/NuvGraphUtils.h"
#include "platform/io/FileSave.h"
#include "platform/core/NearestName.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Writes, reads and checks XML theme files for the simple-gradient renderers. Saving merges into
// existing content: the text is parsed with comments and whitespace kept, and the named
// ColorScheme is cleared or appended. That scheme is then refilled from the colour table's
// metadata, laid out by hand and written raw. Loading parses the text, picks the named scheme or
// else the root's first child, and lets TSchemeReader apply it inside the table's update bracket.
// Checking walks the whole document with TChecker and lists problems without changing the table,
// while TSource turns node and attribute pointers into a line and column for every message.
constexpr const char* SThemeType = "Nuv Simple Gradient Theme";
constexpr const char* SEnabledTextColor = "EnabledTextColor";
constexpr const char* SDisabledTextColor = "DisabledTextColor";
// Reported as the loaded scheme's name when its ColorScheme element has no Name attribute.
constexpr const char* SUnknownSchemeName = "Unknown";

// Values a file may leave out.
constexpr const char* DefaultColor = "clNone";
constexpr std::int32_t DefaultCountType = gccCalculated;
constexpr std::int32_t DefaultFixedNumber = 16;
constexpr std::int32_t DefaultCalcDivizor = 2;
constexpr std::int32_t DefaultGradientStyle = gstVertical;

// Comments, processing instructions and the declaration of a file saved into are kept: the
// user's own additions survive the merge.
// The whitespace between its elements is kept too, so that the document is written back as it
// was laid out, and only the scheme written is laid out here.
constexpr unsigned MergeParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                       pugi::parse_pi | pugi::parse_doctype | pugi::parse_ws_pcdata;
// One indentation step; LineBreak repeats it once per level of depth.
constexpr const char* Indent = "  ";
// A theme nests four levels deep; the user's own additions may nest further, but not without end.
constexpr int MaxDepth = 256;

// Collects pugixml's output in a string. It holds only a reference, so the string must outlive the
// writer.
struct TStringWriter : pugi::xml_writer {
    explicit TStringWriter(std::string& out) : Out(out) {}
    void write(const void* data, size_t size) override { Out.append(static_cast<const char*>(data), size); }
    std::string& Out;
};

// "line L, column C" of a byte offset (columns count bytes from 1).
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The document is parsed in place from a copy of the stream, so names and values point into
// that copy at the offsets they have in the stream.
class TSource {
public:
    // load_buffer_inplace rewrites the buffer it parses (ending names, decoding entities), so the
    // parse runs over a copy while FText keeps the original for counting lines. FText is a
    // reference, so the string must outlive this object.
    explicit TSource(const std::string& text) : FText(text), FBuffer(text.begin(), text.end()) {}

    // The document points into FBuffer, so the TSource must outlive every document parsed through
    // it.
    pugi::xml_parse_result Parse(pugi::xml_document& doc, unsigned options = pugi::parse_default) {
        return doc.load_buffer_inplace(FBuffer.data(), FBuffer.size(), options);
    }
    // Empty when p does not lie in the buffer (a document converted from another encoding).
    [[nodiscard]] std::string Where(const char* p) const {
        if (FBuffer.empty() || p < FBuffer.data() || p >= FBuffer.data() + FBuffer.size()) return {};
        // Where each line starts, found once: a file of many problems would otherwise be read
        // from its start for every one of them.
        if (FLineStarts.empty()) {
            FLineStarts.push_back(0);
            for (std::size_t i = 0; i < FText.size(); ++i)
                if (FText[i] == '\n') FLineStarts.push_back(i + 1);
        }
        const std::size_t offset = std::size_t(p - FBuffer.data());
        const auto after = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), offset);
        const std::size_t line = std::size_t(after - FLineStarts.begin());
        return "line " + std::to_string(line) + ", column " + std::to_string(offset - *(after - 1) + 1);
    }
    [[nodiscard]] std::string Where(pugi::xml_node n) const {
        // The name follows the '<' of the tag.
        const char* name = n.name();
        return Where(name > FBuffer.data() ? name - 1 : name);
    }

private:
    const std::string& FText;
    std::vector<char> FBuffer;
    // Built on the first Where call that lands in the buffer, which is why it is mutable inside a
    // const method.
    mutable std::vector<std::size_t> FLineStarts;
};

// A message without a position is left bare rather than given an empty prefix.
std::string Located(const std::string& where, const std::string& what) {
    return where.empty() ? what : where + ": " + what;
}

// The first element nested deeper than MaxDepth (the root element is at depth 1), found without
// recursion, so that nothing walks a document of absurd depth.
pugi::xml_node FirstTooDeep(const pugi::xml_document& doc) {
    // Walks the tree in document order with an explicit depth counter. It goes down to the first
    // child, or else to the next sibling, climbing through parents until one has a sibling.
    // Top-level comments and the declaration count at depth 1 like the root, and only elements are
    // reported, so deep text on its own passes.
    pugi::xml_node n = doc.first_child();
    int depth = 1;
    while (n) {
        if (depth > MaxDepth && n.type() == pugi::node_element) return n;
        if (pugi::xml_node child = n.first_child()) {
            n = child;
            ++depth;
            continue;
        }
        while (!n.next_sibling()) {
            n = n.parent();
            // Reaching depth 0 means the climb has left the last top-level node, so the walk is
            // over.
            if (--depth == 0) return {};
        }
        n = n.next_sibling();
    }
    return {};
}

std::string TooDeepError(const TSource& source, pugi::xml_node n) {
    return Located(source.Where(n), "elements nested deeper than " + std::to_string(MaxDepth) + " levels");
}

// Only text made of spaces, tabs and line breaks counts; an element, a comment or text with any
// other character does not.
bool IsSpace(pugi::xml_node n) {
    if (n.type() != pugi::node_pcdata) return false;
    for (const char* p = n.value(); *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    return true;
}

// Example: LineBreak(2) is a newline followed by four spaces.
std::string LineBreak(int depth) {
    std::string s = "\n";
    for (int i = 0; i < depth; ++i)
        s += Indent;
    return s;
}

void InsertSpaceBefore(pugi::xml_node parent, pugi::xml_node before, const std::string& text) {
    parent.insert_child_before(pugi::node_pcdata, before).set_value(text.c_str());
}

// Lays out the children of a node written here (at the given depth, the root element at 0): one
// per line, indented by depth. Only the nodes this save adds are laid out.
void IndentChildren(pugi::xml_node node, int depth) {
    // A childless node is left as it is, so an empty element stays on one line.
    if (!node.first_child()) return;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Each break goes in before the child the loop stands on, so the loop never visits the
        // inserted text. The closing break appended after the loop puts the end tag one level out.
        // For the scheme at depth 1, its children start after a newline and four spaces, and its
        // end tag after a newline and two.
        InsertSpaceBefore(node, child, LineBreak(depth + 1));
        IndentChildren(child, depth + 1);
    }
    node.append_child(pugi::node_pcdata).set_value(LineBreak(depth).c_str());
}

// A new scheme goes after the root's last entry, on a line of its own.
pugi::xml_node AppendScheme(pugi::xml_node root) {
    pugi::xml_node last = root.last_child();
    // When the root ends with whitespace (the break before its end tag), the new scheme goes in
    // front of it. Example: children "\n  ", <A/>, "\n" become "\n  ", <A/>, "\n  ",
    // <ColorScheme/>, "\n", leaving </Theme> on its own line.
    if (last && IsSpace(last)) {
        InsertSpaceBefore(root, last, LineBreak(1));
        return root.insert_child_before("ColorScheme", last);
    }
    // Otherwise both the scheme's own line and the end tag's line are made here.
    root.append_child(pugi::node_pcdata).set_value(LineBreak(1).c_str());
    pugi::xml_node scheme = root.append_child("ColorScheme");
    root.append_child(pugi::node_pcdata).set_value(LineBreak(0).c_str());
    return scheme;
}

// The document's own entries (declaration, comments, the root) one per line.
void BreakTopLevelLines(pugi::xml_document& doc) {
    // The next sibling is taken before any change, so a removed node is never followed and an
    // inserted newline is never visited. Old spacing is removed and one newline is put after each
    // entry, so repeated saves do not pile up blank lines.
    for (pugi::xml_node n = doc.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (IsSpace(n))
            doc.remove_child(n);
        else
            doc.insert_child_after(pugi::node_pcdata, n).set_value("\n");
        n = next;
    }
}

// Decimal with an optional sign, or hexadecimal after "$" or "0x"; a hexadecimal literal is the
// 32-bit pattern, so "$FFFFFFFF" is -1.
std::optional<std::int32_t> StringToInt32(std::string_view s) {
    bool negative = false;
    // The sign is taken only once. from_chars on an unsigned type accepts no sign, so "--1" or
    // "-+1" fails.
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s[0] == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    std::int64_t value = 0;
    if (base == 16) {
        if (v > 0xFFFFFFFFull) return std::nullopt;
        // The hexadecimal digits are kept as a bit pattern: "$FFFFFFFF" is -1, and "-$FFFFFFFF"
        // negates that to 1. Anything above 32 bits fails.
        value = std::int32_t(std::uint32_t(v));
    } else {
        // One above INT32_MAX is let through so that "-2147483648" parses; as a positive value it
        // is refused further down.
        if (v > std::uint64_t(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
        value = std::int64_t(v);
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

// Updates an existing attribute in place, keeping its position among the user's attributes, and
// appends one only when it is absent.
void SetAttribute(pugi::xml_node node, const char* name, const char* value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value);
}

// Always appends. Every use is on a node built or cleared in this save, so it carries no attribute
// of that name yet.
void AppendAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    node.append_attribute(name).set_value(value.c_str());
}

// Returns the first child of that element name whose Name equals name exactly, case included;
// later duplicates are never reached.
pugi::xml_node FirstChildNamed(pugi::xml_node parent, const char* element, std::string_view name) {
    for (pugi::xml_node n : parent.children(element)) {
        pugi::xml_attribute a = n.attribute("Name");
        if (a && name == a.value()) return n;
    }
    return {};
}

// The attributes of a Detail, in the order of the fill pair's indexes, then the frame.
constexpr const char* DetailColorNames[] = {"StartFillColor", "EndFillColor", "FrameColor"};

// Colour values of a document. The form this file writes for plain colours ("$" and eight
// hexadecimal digits) is read directly, and identifiers are remembered: a scheme repeats a handful
// of them hundreds of times, and the general conversion compares against every known name.
class TColorReader {
public:
    // The fast path needs '$', exactly eight hexadecimal digits and then the end. "$00FF00FF" is
    // read here, while "$FF" or any identifier falls through to StringToColor.
    std::optional<TColor> Read(const char* text) {
        if (text[0] == '$') {
            std::uint32_t v = 0;
            int i = 1;
            for (; i <= 8; ++i) {
                // The terminator is no digit, so a short text stops the loop before it is read
                // past its end.
                const int digit = HexDigit(text[i]);
                if (digit < 0) break;
                v = v << 4 | std::uint32_t(digit);
            }
            // i reaches 9 only after all eight digits; the character after them must end the text.
            if (i == 9 && text[9] == '\0') return TColor(v);
        }
        // Remembered texts are compared exactly, so another spelling of a known identifier is
        // converted again.
        for (std::size_t i = 0; i < FCount; ++i)
            if (SameText(FRecent[i].Text, text)) return FRecent[i].Color;
        const std::string_view view(text);
        std::optional<TColor> c = StringToColor(view);
        if (c) {
            FRecent[FNext] = {view, *c};
            FNext = (FNext + 1) % FRecent.size();
            // The cache is a ring of eight slots, and only successful conversions are stored.
            // Example: after three conversions FNext and FCount are 3. After the eighth, FNext
            // wraps to 0 and FCount is 8, and the ninth overwrites the oldest slot.
            FCount = std::max(FCount, FNext == 0 ? FRecent.size() : FNext);
        }
        return c;
    }

private:
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }
    static bool SameText(std::string_view known, const char* text) {
        for (char c : known)
            if (*text++ != c) return false;
        return *text == '\0';
    }

    struct TEntry {
        std::string_view Text; // points into the parsed document, which outlives the reader
        TColor Color = 0;
    };
    std::array<TEntry, 8> FRecent{};
    std::size_t FNext = 0;
    std::size_t FCount = 0;
};

// Reads one scheme node into the renderer; the first failure ends the reading, and everything
// read before it stays. A Detail the element lacks only marks the load as incomplete.
class TSchemeReader {
public:
    // The table and the source are borrowed and must outlive the reader.
    TSchemeReader(TNuvSGColorTable& table, const TSource& source) : FTable(table), FSource(source) {}

    bool Read(pugi::xml_node scheme) {
        // Globals is optional; without it the text colours are kept.
        if (pugi::xml_node globals = scheme.child("Globals")) {
            if (!ReadTextColor(globals, SEnabledTextColor, &TNuvSGColorTable::SetEnabledTextColor) ||
                !ReadTextColor(globals, SDisabledTextColor, &TNuvSGColorTable::SetDisabledTextColor))
                return false;
        }
        for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
            const TNuvThemeDetailMetaData meta = FTable.GetMetaData(TThemedElement(e));
            if (!meta.HasTables()) continue;
            const std::string_view elementName = NuvEnumValueName(TThemedElement(e));
            // An element the scheme leaves out keeps its current settings and colours.
            pugi::xml_node node = FirstChildNamed(scheme, "ThemedElement", elementName);
            if (!node) continue;
            if (!ReadElement(TThemedElement(e), meta, node)) return false;
        }
        // Success needs both no failure and no missing Detail; Error gives the message for either.
        return FMissing.empty();
    }

    // The failure, or the first Detail that was missing.
    [[nodiscard]] std::string Error() const { return FError.empty() ? FMissing : FError; }

private:
    using TTextSetter = void (TNuvSGColorTable::*)(TColor);

    // An absent Text entry keeps the colour, while one present without a Value reads as clNone.
    bool ReadTextColor(pugi::xml_node globals, const char* name, TTextSetter set) {
        pugi::xml_node text = FirstChildNamed(globals, "Text", name);
        if (!text) return true;
        std::optional<TColor> c = Color(text, "Value", std::string("Text ") + name);
        if (!c) return false;
        (FTable.*set)(*c);
        return true;
    }

    bool ReadElement(TThemedElement element, const TNuvThemeDetailMetaData& meta, pugi::xml_node node) {
        const std::string what = "ThemedElement " + std::string(NuvEnumValueName(element));
        // Absent integers take their defaults; a present one that does not parse ends the reading.
        auto countType = Integer(node, "CountType", DefaultCountType, what);
        if (!countType) return false;
        auto fixedNumber = Integer(node, "FixedNumber", DefaultFixedNumber, what);
        if (!fixedNumber) return false;
        auto calcDivizor = Integer(node, "CalcDivizor", DefaultCalcDivizor, what);
        if (!calcDivizor) return false;
        auto style = Integer(node, "GradientStyle", DefaultGradientStyle, what);
        if (!style) return false;
        // The painters index by these values: an ordinal outside its enumeration is refused.
        if (*countType < 0 || *countType >= NuvEnumCount<TNuvGradientColorCountType>)
            return Fail(node, "CountType", what, "is not a colour count type (0 or 1)");
        if (*style < 0 || *style >= int(TNuvEnumNames<TNuvGradientStyle>::Items.size()))
            return Fail(node, "GradientStyle", what, "is not a gradient style (0 to 9)");
        // The gradient settings are applied before any Detail is read, so they stay even when a
        // colour below fails.
        FTable.SetGradientSettings(element, {TNuvGradientColorCountType(*countType), *fixedNumber,
                                                *calcDivizor, TNuvGradientStyle(*style)});

        const TNuvEnumTypeInfo& info = *meta.DetailTypeInfo;
        // Looked up once per element, so finding each ordinal's Detail below costs only a vector
        // index.
        std::vector<pugi::xml_node> details = DetailsByOrdinal(node, info);
        for (int d = 0; d < info.Count(); ++d) {
            const pugi::xml_node detail = details[std::size_t(d)];
            auto detailWhat = [&] { return "Detail " + std::string(info.ValueName(d)); };
            if (!detail) {
                // Only the first missing Detail is described. Reading goes on past it, and its
                // absence still makes Read return false.
                if (FMissing.empty())
                    FMissing = Located(FSource.Where(node),
                                       detailWhat() + " is missing from " + what + "; its colours were kept");
                continue;
            }
            // One pass over the attributes: a file holds hundreds of details.
            const char* colors[3] = {nullptr, nullptr, nullptr};
            for (pugi::xml_attribute a = detail.first_attribute(); a; a = a.next_attribute()) {
                const char* name = a.name();
                // The first letter picks the only name the attribute could have, and strcmp
                // confirms it. "StartFillColor" goes to slot 0, "EndFillColor" to 1 and
                // "FrameColor" to 2; anything else lands in 3 and is skipped. A repeated attribute
                // does not replace the first one.
                const std::size_t k = name[0] == 'S' ? 0 : name[0] == 'E' ? 1 : name[0] == 'F' ? 2 : 3;
                if (k < 3 && !colors[k] && std::strcmp(name, DetailColorNames[k]) == 0) colors[k] = a.value();
            }
            const std::size_t i = std::size_t(d);
            const bool hasFill = i < meta.FillData.size(), hasFrame = i < meta.FrameData.size();
            for (std::size_t k = 0; k < std::size(DetailColorNames); ++k) {
                // Slots 0 and 1 need a fill pair at this ordinal, and slot 2 a frame colour. An
                // attribute for a colour the detail lacks is not read at all.
                if (k < 2 ? !hasFill : !hasFrame) continue;
                // An absent colour attribute reads as clNone and overwrites the stored colour.
                std::optional<TColor> c = FColors.Read(colors[k] ? colors[k] : DefaultColor);
                if (!c) return Fail(detail, DetailColorNames[k], detailWhat(), "is not a colour");
                if (k < 2)
                    meta.FillData[i][k] = *c;
                else
                    meta.FrameData[i] = *c;
            }
        }
        return true;
    }

    // The first Detail of each name, by detail ordinal. Files written here list the details in
    // ordinal order, so the expected name is tried before searching.
    static std::vector<pugi::xml_node> DetailsByOrdinal(pugi::xml_node element,
                                                        const TNuvEnumTypeInfo& info) {
        // One slot per ordinal. A slot stays empty when no Detail of that name exists, which
        // ReadElement reports as missing.
        std::vector<pugi::xml_node> byOrd(std::size_t(info.Count()));
        int expected = 0;
        for (pugi::xml_node n : element.children("Detail")) {
            pugi::xml_attribute a = n.first_attribute();
            // Name is usually the first attribute, so it is found without a search; otherwise it
            // is looked up. A Detail without a Name yields an empty value.
            if (!a || std::strcmp(a.name(), "Name") != 0) a = n.attribute("Name");
            const char* name = a.value();
            const std::string_view guess = info.ValueName(expected);
            std::optional<int> ord;
            // The guess must match the whole name: the prefix compare is followed by a check that
            // name ends there. Example: for details A, B, C listed in order, every guess hits. A
            // file listing C first misses guess 0, finds 2 through ValueOrd, and then guesses 3.
            if (!guess.empty() && std::strncmp(name, guess.data(), guess.size()) == 0 &&
                name[guess.size()] == '\0')
                ord = expected;
            else
                ord = info.ValueOrd(name);
            // A name the enumeration does not know is skipped.
            if (!ord) continue;
            expected = *ord + 1;
            pugi::xml_node& slot = byOrd[std::size_t(*ord)];
            // The first Detail of a name wins; later ones are ignored.
            if (!slot) slot = n;
        }
        return byOrd;
    }

    // A missing attribute reads as clNone.
    std::optional<TColor> Color(pugi::xml_node node, const char* attribute, const std::string& what) {
        pugi::xml_attribute a = node.attribute(attribute);
        if (std::optional<TColor> c = FColors.Read(a ? a.value() : DefaultColor)) return c;
        Fail(node, attribute, what, "is not a colour");
        return std::nullopt;
    }

    // An absent attribute gives the fallback. A present one that is not an integer, an empty one
    // included, is a failure.
    std::optional<std::int32_t> Integer(pugi::xml_node node, const char* attribute, std::int32_t fallback,
                                        const std::string& what) {
        pugi::xml_attribute a = node.attribute(attribute);
        if (!a) return fallback;
        if (std::optional<std::int32_t> v = StringToInt32(a.value())) return v;
        Fail(node, attribute, what, "is not an integer");
        return std::nullopt;
    }

    bool Fail(pugi::xml_node node, const char* attribute, const std::string& what, const char* problem) {
        pugi::xml_attribute a = node.attribute(attribute);
        // A faulty value is placed at the value itself, and an absent one at its node.
        const std::string where = a ? FSource.Where(a.value()) : FSource.Where(node);
        FError = Located(where, std::string(attribute) + " " + NuvQuotedExcerpt(a ? a.value() : DefaultColor) +
                                    " of " + what + " " + problem);
        return false;
    }

    TNuvSGColorTable& FTable;
    const TSource& FSource;
    std::string FError;
    std::string FMissing;
    TColorReader FColors;
};

// A path that exists but is not a regular file is refused before it is opened.
std::optional<std::string> ReadWholeFile(const std::string& fileName, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(fileName, ec) && !std::filesystem::is_regular_file(fileName, ec)) {
        error = "\"" + fileName + "\" is not a file";
        return std::nullopt;
    }
    // Opened in binary mode, so the bytes, line ends included, are exactly those of the file, and
    // the offsets in messages match it.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = "cannot open \"" + fileName + "\": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a stream error fails here; reaching the end of the file is expected.
    if (in.bad()) {
        error = "cannot read \"" + fileName + "\"";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

// ---- writing ----------------------------------------------------------------------------------

bool TNuvBaseSGThemeRenderer::SaveThemeToStream(std::string& aStream, const std::string& aThemeName,
                                                const std::string& aColorScheme) {
    // Cleared first, so a successful save leaves no earlier message behind.
    FThemeFileError.clear();
    pugi::xml_document doc;
    // A new document is written as UTF-8, and a merged one keeps the encoding it was parsed in.
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    // The parsed document's texts point into the source, which must outlive it.
    TSource source(aStream);
    // Empty input starts a bare <Theme> root; the declaration is added further down.
    if (aStream.empty()) {
        doc.append_child("Theme");
    } else {
        // Starting a fresh document over content that does not parse would destroy it.
        const pugi::xml_parse_result parsed = source.Parse(doc, MergeParseOptions);
        if (!parsed) {
            FThemeFileError = "the existing content is not an XML document (" +
                              LineAndColumn(aStream, std::size_t(parsed.offset)) + ": " +
                              parsed.description() + "); nothing was written";
            return false;
        }
        // A document of absurd depth is refused before anything here walks it.
        if (pugi::xml_node deep = FirstTooDeep(doc)) {
            FThemeFileError = TooDeepError(source, deep) + "; nothing was written";
            return false;
        }
        encoding = parsed.encoding;
    }

    // Type and Name are rewritten in place, and the root's other attributes stay.
    pugi::xml_node root = doc.document_element();
    SetAttribute(root, "Type", SThemeType);
    SetAttribute(root, "Name", aThemeName.c_str());

    // A scheme saved again keeps its place among the others.
    pugi::xml_node scheme = FirstChildNamed(root, "ColorScheme", aColorScheme);
    if (scheme) {
        // Clearing the node rather than replacing it keeps its position and the text around it.
        scheme.remove_children();
        scheme.remove_attributes();
    } else {
        scheme = AppendScheme(root);
    }
    // Added after the clearing, so Name is the scheme's first attribute.
    AppendAttribute(scheme, "Name", aColorScheme);

    // Both text colours are always written, so a scheme saved here has a complete Globals.
    pugi::xml_node globals = scheme.append_child("Globals");
    for (const auto& [name, color] : {std::pair{SEnabledTextColor, FColors.GetEnabledTextColor()},
                                      std::pair{SDisabledTextColor, FColors.GetDisabledTextColor()}}) {
        pugi::xml_node text = globals.append_child("Text");
        AppendAttribute(text, "Name", name);
        AppendAttribute(text, "Value", ColorToString(color));
    }

    // Only elements whose metadata has tables are written, the same set the reader and the checker
    // accept.
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData meta = FColors.GetMetaData(TThemedElement(e));
        if (!meta.HasTables()) continue;
        const TNuvSimpleGradientSettings settings = FColors.GetGradientSettings(TThemedElement(e));
        pugi::xml_node element = scheme.append_child("ThemedElement");
        AppendAttribute(element, "Name", std::string(NuvEnumValueName(TThemedElement(e))));
        AppendAttribute(element, "CountType", std::to_string(int(settings.CountType)));
        AppendAttribute(element, "FixedNumber", std::to_string(settings.FixedNumber));
        AppendAttribute(element, "CalcDivizor", std::to_string(settings.CalcDivizor));
        AppendAttribute(element, "GradientStyle", std::to_string(int(settings.GradientStyle)));
        const TNuvEnumTypeInfo& info = *meta.DetailTypeInfo;
        for (int d = 0; d < info.Count(); ++d) {
            const std::size_t i = std::size_t(d);
            // Every detail gets an entry, in ordinal order, which is the order DetailsByOrdinal
            // guesses first. Only the colours its tables hold are written, so a detail beyond both
            // tables is a bare Name.
            pugi::xml_node detail = element.append_child("Detail");
            AppendAttribute(detail, "Name", std::string(info.ValueName(d)));
            if (i < meta.FillData.size()) {
                AppendAttribute(detail, "StartFillColor", ColorToString(meta.FillData[i][ciStart]));
                AppendAttribute(detail, "EndFillColor", ColorToString(meta.FillData[i][ciEnd]));
            }
            if (i < meta.FrameData.size())
                AppendAttribute(detail, "FrameColor", ColorToString(meta.FrameData[i]));
        }
    }

    // Depth 1, because the scheme sits directly inside the root. Text outside the scheme keeps the
    // spacing it was read with.
    IndentChildren(scheme, 1);
    // A declaration is added only when the document does not already begin with one.
    if (doc.first_child().type() != pugi::node_declaration) {
        pugi::xml_node declaration = doc.prepend_child(pugi::node_declaration);
        declaration.append_attribute("version").set_value("1.0");
    }
    // Run after the declaration is added, so the declaration gets its own line too.
    BreakTopLevelLines(doc);
    std::string out;
    TStringWriter writer(out);
    // Re-indenting the whole document would add the depth of every line to it: a deeply nested
    // document would grow with the square of its depth at every save.
    doc.save(writer, "", pugi::format_raw, encoding);
    // aStream is replaced only here; every failure above leaves it as it was given.
    aStream = std::move(out);
    return true;
}

bool TNuvBaseSGThemeRenderer::SaveThemeToFile(const std::string& aFileName, const std::string& aThemeName,
                                              const std::string& aColorScheme, bool aForce) {
    FThemeFileError.clear();
    std::error_code ec;
    std::string bytes;
    // The existing content is merged into, through a link as the save itself goes through it.
    if (std::filesystem::exists(aFileName, ec)) {
        std::string error;
        std::optional<std::string> existing = ReadWholeFile(aFileName, error);
        if (!existing) {
            FThemeFileError = error + "; nothing was written";
            return false;
        }
        bytes = std::move(*existing);
    }
    if (!SaveThemeToStream(bytes, aThemeName, aColorScheme)) {
        // The stream's message is prefixed with the file name.
        FThemeFileError = aFileName + ": " + FThemeFileError;
        return false;
    }
    return SaveWholeFile(aFileName, bytes, &FThemeFileError, {aForce});
}

// ---- reading ----------------------------------------------------------------------------------

bool TNuvBaseSGThemeRenderer::LoadThemeFromStream(const std::string& aStream,
                                                  const std::string& aColorScheme) {
    // FThemeFileName, FThemeColorsApplied and FFollowsDesktop are reset on every call, whatever
    // follows. LoadThemeFromFile sets the file name again once colours were applied.
    FThemeFileError.clear();
    FThemeFileName.clear();
    FThemeColorsApplied = false;
    FFollowsDesktop = false;
    bool result = false;
    // Only a bracket opened here is closed here: closing a caller's would repaint mid-batch.
    bool opened = false;
    TSource source(aStream);
    pugi::xml_document doc;
    // Default options drop comments and whitespace-only text, so the root's first child is a real
    // entry.
    const pugi::xml_parse_result parsed = source.Parse(doc);
    if (!parsed) {
        FThemeFileError = "not an XML document (" + LineAndColumn(aStream, std::size_t(parsed.offset)) +
                          ": " + parsed.description() + ")";
    } else if (pugi::xml_node deep = FirstTooDeep(doc)) {
        FThemeFileError = TooDeepError(source, deep);
    } else {
        pugi::xml_node root = doc.document_element();
        // Taken from the file even when the scheme below fails; an absent Name yields an empty
        // string.
        FThemeName = root.attribute("Name").value();
        pugi::xml_node scheme = FirstChildNamed(root, "ColorScheme", aColorScheme);
        // A scheme not found by name falls back to the root's first child.
        if (!scheme) scheme = root.first_child();
        if (!scheme) {
            FThemeFileError = Located(source.Where(root), "the theme has no colour scheme");
        } else if (scheme.type() != pugi::node_element) {
            FThemeFileError =
                Located(source.Where(root), "no colour scheme " + NuvQuotedExcerpt(aColorScheme) +
                                                " and the theme's first entry is not a colour scheme");
        } else {
            pugi::xml_attribute name = scheme.attribute("Name");
            // The name reported is that of the scheme actually read, which may differ from the one
            // asked for.
            FColorSchemeName = name ? name.value() : SUnknownSchemeName;
            // Opened here only when no caller holds the bracket, so the whole scheme is applied
            // under one bracket.
            if (!FColors.IsUpdating()) {
                FColors.BeginUpdate();
                opened = true;
            }
            TSchemeReader reader(FColors, source);
            // Set before reading, because a reader that fails midway has already changed colours,
            // and those count as applied.
            FThemeColorsApplied = true;
            result = reader.Read(scheme);
            if (!result) FThemeFileError = reader.Error();
        }
    }
    // FEnabled is set on every path, success or not. The bracket is closed only after every change
    // has been made.
    FEnabled = true;
    if (opened) FColors.EndUpdate();
    return result;
}

bool TNuvBaseSGThemeRenderer::LoadThemeFromFile(const std::string& aFile, const std::string& aScheme) {
    // Re-enabling passes this renderer's own file and scheme names, which the load rewrites.
    const std::string aFileName = aFile, aColorScheme = aScheme;
    // Cleared first, so a file that cannot be read does not report colours as applied.
    FThemeColorsApplied = false;
    std::string error;
    std::optional<std::string> bytes = ReadWholeFile(aFileName, error);
    if (!bytes) {
        FThemeFileError = error;
        return false;
    }
    const bool result = LoadThemeFromStream(*bytes, aColorScheme);
    // Colours applied from the file are the file's even when the load reports a problem: it is
    // the file that re-enabling brings back.
    if (FThemeColorsApplied) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(aFileName, ec);
        // The absolute path is stored when it can be formed, and otherwise the name as it was
        // given.
        FThemeFileName = ec ? aFileName : absolute.string();
    }
    if (!result) FThemeFileError = aFileName + ": " + FThemeFileError;
    return result;
}

// ---- checking ---------------------------------------------------------------------------------

namespace {

// Returns the known word with the least EditDistance from word, the earliest one on ties. An empty
// list gives no hint.
std::string NearestOf(std::string_view word, const std::vector<std::string_view>& known) {
    std::string_view best;
    std::size_t distance = std::numeric_limits<std::size_t>::max();
    // Long words are cut: the distance only has to find a likely candidate.
    const std::string_view w = word.substr(0, 64);
    for (std::string_view k : known)
        if (const std::size_t d = EditDistance(w, k); d < distance) {
            distance = d;
            best = k;
        }
    return best.empty() ? std::string() : " (the nearest known is " + std::string(best) + ")";
}

// A file of thousands of broken entries is reported by its first problems, and the rest counted.
constexpr std::size_t MaxProblems = 200;

// Checks one parsed document against the colour table's metadata and appends messages to the
// caller's result; of the table it only reads metadata. Call Document, then Finish. Problems
// beyond MaxProblems are counted, not listed.
class TChecker {
public:
    TChecker(TNuvSGColorTable& table, const TSource& source, TNuvThemeFileCheck& result)
        : FTable(table), FSource(source), FResult(result) {}

    void Finish() {
        // Example: 250 problems leave 200 listed and the line "and 50 more problems".
        if (FUnreported > 0)
            FResult.Problems.push_back("and " + std::to_string(FUnreported) + " more problems");
    }

    void Document(const pugi::xml_document& doc) {
        pugi::xml_node root = doc.document_element();
        // The root's name and Type are checked, but a mismatch does not stop the rest of the
        // check.
        if (std::strcmp(root.name(), "Theme") != 0)
            Add(root, "the root is <" + std::string(root.name()) + ">, not <Theme>");
        if (pugi::xml_attribute type = root.attribute("Type"); !type)
            Add(root, std::string("Theme has no Type \"") + SThemeType + "\"");
        else if (std::strcmp(type.value(), SThemeType) != 0)
            Add(type, "Type " + NuvQuotedExcerpt(type.value()) + " of Theme is not \"" + SThemeType + "\"");
        if (!root.attribute("Name")) Add(root, "Theme has no Name");
        Attributes(root, "Theme", {"Type", "Name"});

        std::vector<std::string> seen;
        for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
            if (!Element(n, "Theme", {"ColorScheme"})) continue;
            pugi::xml_attribute name = n.attribute("Name");
            const std::string label = name ? "ColorScheme " + NuvQuotedExcerpt(name.value()) : "ColorScheme";
            // A nameless scheme is still checked, since loading reads it under the name "Unknown".
            // It joins neither the duplicate list nor SchemeNames.
            if (!name) Add(n, "ColorScheme has no Name (read as \"Unknown\")");
            // Loading finds the first scheme of a name, so a later one is only reported.
            if (name && std::find(seen.begin(), seen.end(), name.value()) != seen.end()) {
                Add(n, "a second " + label + " (ignored)");
                continue;
            }
            if (name) {
                seen.emplace_back(name.value());
                FResult.SchemeNames.emplace_back(name.value());
            }
            Scheme(n, label);
        }
        // Reported only when no ColorScheme element exists at all; nameless ones count as present.
        if (seen.empty() && !root.child("ColorScheme")) Add(root, "the theme has no colour scheme");
    }

private:
    // Once the list is full, messages are only counted, and nearest-name searches are skipped.
    [[nodiscard]] bool Full() const { return FResult.Problems.size() >= MaxProblems; }
    void Add(const std::string& where, const std::string& what) {
        if (Full())
            ++FUnreported;
        else
            FResult.Problems.push_back(Located(where, what));
    }
    // The nearest known name, looked for only while problems are still being reported.
    std::string Nearest(std::string_view word, const std::vector<std::string_view>& known) const {
        return Full() ? std::string() : NearestOf(word, known);
    }
    void Add(pugi::xml_node n, const std::string& what) { Add(FSource.Where(n), what); }
    // A value's problem is placed at the value.
    void Add(pugi::xml_attribute a, const std::string& what) { Add(FSource.Where(a.value()), what); }

    // True for an element of an expected name; reports any other element, and text.
    bool Element(pugi::xml_node n, const std::string& parent, const std::vector<std::string_view>& known) {
        // Text and CDATA are reported at their content.
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            Add(FSource.Where(n.value()), "text in " + parent + " (ignored)");
            return false;
        }
        // Comments, processing instructions and other non-element nodes are passed over without a
        // message.
        if (n.type() != pugi::node_element) return false;
        if (std::find(known.begin(), known.end(), n.name()) != known.end()) return true;
        Add(n, "unknown entry " + NuvQuotedExcerpt(n.name()) + " in " + parent + Nearest(n.name(), known));
        return false;
    }

    // Every attribute not in known is reported at its name. With an empty list, as for Globals,
    // every attribute is reported.
    void Attributes(pugi::xml_node n, const std::string& what, const std::vector<std::string_view>& known) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (std::find(known.begin(), known.end(), a.name()) == known.end())
                Add(FSource.Where(a.name()), "unknown attribute " + NuvQuotedExcerpt(a.name()) + " of " + what +
                                                 Nearest(a.name(), known));
    }

    // A colour the detail cannot hold is reported only if it is written. A needed one that is
    // absent is reported as read as clNone, the value loading uses.
    void Color(pugi::xml_node n, const char* attribute, const std::string& what, bool used,
               const std::string& unusedWhy) {
        pugi::xml_attribute a = n.attribute(attribute);
        if (!used) {
            if (a) Add(FSource.Where(a.name()), std::string(attribute) + " of " + what + " is not used (" + unusedWhy + ")");
            return;
        }
        if (!a)
            Add(n, what + " has no " + attribute + " (read as clNone)");
        else if (!StringToColor(a.value()))
            Add(a, std::string(attribute) + " " + NuvQuotedExcerpt(a.value()) + " of " + what + " is not a colour");
    }

    // An absent integer is fine, since loading then uses a default. The bounds are inclusive and
    // held in 64 bits, so hi may be the largest int32.
    void Integer(pugi::xml_node n, const char* attribute, const std::string& what, std::int64_t lo, std::int64_t hi) {
        pugi::xml_attribute a = n.attribute(attribute);
        if (!a) return;
        const std::optional<std::int32_t> v = StringToInt32(a.value());
        const std::string head = std::string(attribute) + " " + NuvQuotedExcerpt(a.value()) + " of " + what;
        if (!v)
            Add(a, head + " is not an integer");
        else if (*v < lo || *v > hi)
            Add(a, head + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
    }

    // The list of what is missing, in order.
    static std::string Names(const std::vector<std::string_view>& names) {
        // Example: {"A", "B", "C"} gives "A, B, C".
        std::string s;
        for (std::string_view n : names)
            s += (s.empty() ? "" : ", ") + std::string(n);
        return s;
    }

    // Globals may appear once, and each stored element once. Later copies are reported as ignored,
    // matching the first-match lookups of loading.
    void Scheme(pugi::xml_node scheme, const std::string& label) {
        Attributes(scheme, label, {"Name"});
        bool globalsSeen = false;
        std::vector<TThemedElement> elements;
        for (pugi::xml_node n = scheme.first_child(); n; n = n.next_sibling()) {
            if (!Element(n, label, {"Globals", "ThemedElement"})) continue;
            if (std::strcmp(n.name(), "Globals") == 0) {
                if (globalsSeen)
                    Add(n, "a second Globals in " + label + " (ignored)");
                else
                    Globals(n);
                globalsSeen = true;
                continue;
            }
            pugi::xml_attribute name = n.attribute("Name");
            if (!name) {
                Add(n, "ThemedElement has no Name (ignored)");
                continue;
            }
            std::vector<std::string_view> stored;
            std::optional<TThemedElement> element;
            // Collects the names of elements with tables, both to match this entry and to suggest
            // the nearest one.
            for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
                if (!FTable.GetMetaData(TThemedElement(e)).HasTables()) continue;
                stored.push_back(NuvEnumValueName(TThemedElement(e)));
                if (stored.back() == name.value()) element = TThemedElement(e);
            }
            if (!element) {
                // A name the enumeration knows, but whose element has no tables, gets its own
                // message instead of a suggestion.
                if (NuvEnumTypeInfo<TThemedElement>.ValueOrd(name.value()))
                    Add(name, "ThemedElement " + std::string(name.value()) + " is not stored in theme files (ignored)");
                else
                    Add(name, "unknown ThemedElement " + NuvQuotedExcerpt(name.value()) + Nearest(name.value(), stored));
                continue;
            }
            if (std::find(elements.begin(), elements.end(), *element) != elements.end()) {
                Add(n, "a second ThemedElement " + std::string(name.value()) + " in " + label + " (ignored)");
                continue;
            }
            elements.push_back(*element);
            ThemedElement(n, *element);
        }
        if (!globalsSeen) Add(scheme, label + " has no Globals (the text colours are kept)");
        // Every element with tables that the scheme lacks is listed in one message, in ordinal
        // order.
        std::vector<std::string_view> missing;
        for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e)
            if (FTable.GetMetaData(TThemedElement(e)).HasTables() &&
                std::find(elements.begin(), elements.end(), TThemedElement(e)) == elements.end())
                missing.push_back(NuvEnumValueName(TThemedElement(e)));
        if (!missing.empty())
            Add(scheme, label + " has no ThemedElement " + Names(missing) + " (their colours are kept)");
    }

    void Globals(pugi::xml_node globals) {
        // Globals takes no attributes, so any attribute on it is reported.
        Attributes(globals, "Globals", {});
        const std::vector<std::string_view> known{SEnabledTextColor, SDisabledTextColor};
        std::vector<std::string_view> seen;
        for (pugi::xml_node n = globals.first_child(); n; n = n.next_sibling()) {
            if (!Element(n, "Globals", {"Text"})) continue;
            pugi::xml_attribute name = n.attribute("Name");
            if (!name) {
                Add(n, "Text has no Name (ignored)");
                continue;
            }
            const auto k = std::find(known.begin(), known.end(), name.value());
            if (k == known.end()) {
                Add(name, "unknown Text " + NuvQuotedExcerpt(name.value()) + Nearest(name.value(), known));
                continue;
            }
            const std::string what = "Text " + std::string(*k);
            // Loading takes the first Text of a name, so a repeat is only reported.
            if (std::find(seen.begin(), seen.end(), *k) != seen.end()) {
                Add(n, "a second " + what + " in Globals (ignored)");
                continue;
            }
            seen.push_back(*k);
            Attributes(n, what, {"Name", "Value"});
            pugi::xml_attribute value = n.attribute("Value");
            // An absent Value reads as clNone when loading.
            if (!value)
                Add(n, what + " has no Value (read as clNone)");
            else if (!StringToColor(value.value()))
                Add(value, "Value " + NuvQuotedExcerpt(value.value()) + " of " + what + " is not a colour");
        }
        // Each text colour without an entry is reported; loading keeps it unchanged.
        for (std::string_view k : known)
            if (std::find(seen.begin(), seen.end(), k) == seen.end())
                Add(globals, "Globals has no Text " + std::string(k) + " (that colour is kept)");
    }

    void ThemedElement(pugi::xml_node node, TThemedElement element) {
        const std::string what = "ThemedElement " + std::string(NuvEnumValueName(element));
        // Attribute names are checked first, then each integer against its range; CalcDivizor must
        // be at least 1.
        Attributes(node, what, {"Name", "CountType", "FixedNumber", "CalcDivizor", "GradientStyle"});
        Integer(node, "CountType", what, 0, NuvEnumCount<TNuvGradientColorCountType> - 1);
        Integer(node, "FixedNumber", what, 0, NuvMaxGradientColors);
        Integer(node, "CalcDivizor", what, 1, std::numeric_limits<std::int32_t>::max());
        Integer(node, "GradientStyle", what, 0, std::int64_t(TNuvEnumNames<TNuvGradientStyle>::Items.size()) - 1);

        const TNuvThemeDetailMetaData meta = FTable.GetMetaData(element);
        const TNuvEnumTypeInfo& info = *meta.DetailTypeInfo;
        std::vector<std::string_view> known;
        for (int d = 0; d < info.Count(); ++d)
            known.push_back(info.ValueName(d));
        // One flag per detail ordinal, used both for repeats and for the missing list at the end.
        std::vector<bool> seen(known.size(), false);
        for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
            if (!Element(n, what, {"Detail"})) continue;
            pugi::xml_attribute name = n.attribute("Name");
            if (!name) {
                Add(n, "Detail has no Name in " + what + " (ignored)");
                continue;
            }
            // Names are looked up directly here, with no ordinal guess.
            const std::optional<int> ord = info.ValueOrd(name.value());
            if (!ord) {
                Add(name, "unknown Detail " + NuvQuotedExcerpt(name.value()) + " in " + what +
                              Nearest(name.value(), known));
                continue;
            }
            const std::size_t i = std::size_t(*ord);
            if (seen[i]) {
                Add(n, "a second Detail " + std::string(known[i]) + " in " + what + " (ignored)");
                continue;
            }
            seen[i] = true;
            const std::string detail = "Detail " + std::string(known[i]) + " of " + what;
            Attributes(n, detail, {"Name", "StartFillColor", "EndFillColor", "FrameColor"});
            // Which colours a detail may carry follows the same table sizes that the reader and
            // the writer use.
            const bool fill = i < meta.FillData.size(), frame = i < meta.FrameData.size();
            Color(n, "StartFillColor", detail, fill, "it has no fill colours");
            Color(n, "EndFillColor", detail, fill, "it has no fill colours");
            Color(n, "FrameColor", detail, frame, "it has no frame colour");
        }
        std::vector<std::string_view> missing;
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (!seen[i]) missing.push_back(known[i]);
        // All absent details of the element go into one message.
        if (!missing.empty()) Add(node, what + " has no Detail " + Names(missing) + " (their colours are kept)");
    }

    TNuvSGColorTable& FTable;
    const TSource& FSource;
    TNuvThemeFileCheck& FResult;
    std::size_t FUnreported = 0;
};

} // namespace

TNuvThemeFileCheck TNuvBaseSGThemeRenderer::CheckThemeStream(const std::string& aStream) {
    // The table is consulted only for its metadata; nothing in it is changed.
    TNuvThemeFileCheck result;
    TSource source(aStream);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = source.Parse(doc);
    if (!parsed) {
        result.Problems.push_back("not an XML document (" + LineAndColumn(aStream, std::size_t(parsed.offset)) +
                                  ": " + parsed.description() + ")");
        return result;
    }
    if (pugi::xml_node deep = FirstTooDeep(doc)) {
        result.Problems.push_back(TooDeepError(source, deep));
        return result;
    }
    // Parsed is set only once the XML and depth tests pass. Before that, the single problem listed
    // says why the text could not be read.
    result.Parsed = true;
    TChecker checker(FColors, source, result);
    checker.Document(doc);
    checker.Finish();
    return result;
}

// ---- messages -------------------------------------------------------------------------------

std::string NuvQuotedExcerpt(std::string_view text) {
    // Stops once 32 bytes have been consumed, and a character that starts before that is written
    // whole; "..." follows only if text remains. Valid UTF-8 is copied, while control characters
    // and bytes that start no valid sequence are escaped. Example: 40 ASCII letters give the first
    // 32 followed by "...".
    constexpr std::size_t MaxBytes = 32;
    constexpr char Hex[] = "0123456789abcdef";
    auto escaped = [&](const char* prefix, unsigned value) {
        return std::string(prefix) + Hex[(value >> 4) & 15] + Hex[value & 15];
    };
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        if (i >= MaxBytes) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The length of the UTF-8 sequence c starts, and whether it is one.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Keeps the payload bits of the lead byte; each continuation byte then adds six more.
        std::uint32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        // A sequence cut off by the end of the text is invalid.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        constexpr std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        // Overlong forms, surrogates and values past U+10FFFF are refused. Example: C0 80 decodes
        // to 0, which is below the two-byte least of 0x80, so 0xC0 is escaped as \xc0.
        valid = valid && code >= Least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            // Only the lead byte is escaped, and the scan resumes at the next byte, which is
            // judged afresh. A stray continuation byte thus gets its own escape.
            out += escaped("\\x", c);
            ++i;
            continue;
        }
        if (code == '\n')
            out += "\\n";
        else if (code == '\t')
            out += "\\t";
        else if (code == '\r')
            out += "\\r";
        else if (code == '"' || code == '\\')
            out += {'\\', char(code)};
        else if (code < 0x20 || code == 0x7F)
            out += escaped("\\x", code);
        else if (code >= 0x80 && code <= 0x9F) // control characters a terminal would obey
            out += escaped("\\u00", code);
        else
            out.append(text.substr(i, length));
        // The scan advances past the whole sequence once it has been written.
        i += length;
    }
    return out + "\"";
}
