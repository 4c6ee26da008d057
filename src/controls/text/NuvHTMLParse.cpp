// Scanning the HTML text into items: tags, character references, space collapsing, tabs and
// word wrapping while scanning.

#include "controls/text/NuvHTMLRender.h"

#include "platform/Forms.h"
#include "platform/PublishedProperties.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

// ---- UTF-8 ---------------------------------------------------------------------------------

void AppendUTF8(std::string& s, char32_t c) {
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

// Marks that attach to the character before them: a measuring segment never starts on one.
bool Attaches(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE2F) || c == 0x200C || c == 0x200D ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// ---- references ----------------------------------------------------------------------------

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

// The code the parser uses for the space nbsp makes: a space that never collapses.
constexpr char32_t HardSpace = 0x110000;
constexpr char32_t TabCode = '\t';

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

// Entity names are short: a longer run of letters before ';' is no reference.
constexpr std::size_t MaxEntityName = 10;

// ---- tags ----------------------------------------------------------------------------------

enum TTagCode : int {
    tcSub = 0,
    tcSup,
    tcBold,
    tcItalic,
    tcBoldItalic,
    tcStrike,
    tcUnderline,
    tcUL,
    tcULEnd,
    tcOL,
    tcOLEnd,
    tcLI,
    tcPara,
    tcBreak,
    tcIndent,
    tcImage,
    tcLink,
    tcLinkEnd,
    tcHtml,
    tcRule,
    tcFontEnd,
    tcFont,
    tcInput,
    tcControl,
    tcVariable,
};

const std::unordered_map<std::string_view, TTagCode>& TagTable() {
    static const std::unordered_map<std::string_view, TTagCode> table{{"sub", tcSub},
                                                                      {"/sub", tcSub},
                                                                      {"sup", tcSup},
                                                                      {"/sup", tcSup},
                                                                      {"b", tcBold},
                                                                      {"/b", tcBold},
                                                                      {"strong", tcBold},
                                                                      {"/strong", tcBold},
                                                                      {"big", tcBold},
                                                                      {"/big", tcBold},
                                                                      {"i", tcItalic},
                                                                      {"/i", tcItalic},
                                                                      {"em", tcItalic},
                                                                      {"/em", tcItalic},
                                                                      {"var", tcBoldItalic},
                                                                      {"/var", tcBoldItalic},
                                                                      {"cite", tcBoldItalic},
                                                                      {"/cite", tcBoldItalic},
                                                                      {"strikeout", tcStrike},
                                                                      {"/strikeout", tcStrike},
                                                                      {"s", tcStrike},
                                                                      {"/s", tcStrike},
                                                                      {"u", tcUnderline},
                                                                      {"/u", tcUnderline},
                                                                      {"ul", tcUL},
                                                                      {"/ul", tcULEnd},
                                                                      {"ol", tcOL},
                                                                      {"/ol", tcOLEnd},
                                                                      {"li", tcLI},
                                                                      {"p", tcPara},
                                                                      {"/p", tcPara},
                                                                      {"br", tcBreak},
                                                                      {"ind", tcIndent},
                                                                      {"img", tcImage},
                                                                      {"a", tcLink},
                                                                      {"/a", tcLinkEnd},
                                                                      {"html", tcHtml},
                                                                      {"hr", tcRule},
                                                                      {"/font", tcFontEnd},
                                                                      {"font", tcFont},
                                                                      {"input", tcInput},
                                                                      {"control", tcControl},
                                                                      {"~~", tcVariable}};
    return table;
}

std::string Lower(std::string_view s) {
    std::string r(s);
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

bool IsSpaceByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

using TParams = std::vector<std::pair<std::string, std::string>>;

// A value as read: one leading quote goes, and the last character too when it is the same quote.
std::string Unquote(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
        const char q = v.front();
        v.remove_prefix(1);
        if (!v.empty() && v.back() == q) v.remove_suffix(1);
    }
    return std::string(v);
}

const std::string* Find(const TParams& params, std::string_view name) {
    for (const auto& [n, v] : params)
        if (n == name) return &v;
    return nullptr;
}

std::string Param(const TParams& params, std::string_view name) {
    const std::string* v = Find(params, name);
    return v ? Unquote(*v) : std::string();
}

std::optional<long long> ToInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

int ClampExtent(long long v) {
    return int(std::clamp<long long>(v, 0, NuvHTMLMaxExtent));
}

// An extent attribute: Default when absent or not a number, else brought into range.
int ExtentParam(const TParams& params, std::string_view name, int Default) {
    const auto v = ToInt(Param(params, name));
    return v ? ClampExtent(*v) : Default;
}

// '#' and six hexadecimal digits (red, green, blue), an identifier with or without its "cl",
// or any colour text the toolkit reads.
std::optional<TColor> ParseColor(std::string_view text) {
    text = Trim(text);
    if (text.size() == 7 && text.front() == '#') {
        unsigned v = 0;
        const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, v, 16);
        if (ec == std::errc() && end == text.data() + 7)
            return RGB(int(v >> 16), int((v >> 8) & 0xFF), int(v & 0xFF));
        return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    if (!(text.size() > 2 && (text[0] == 'c' || text[0] == 'C') && (text[1] == 'l' || text[1] == 'L')))
        if (auto c = StringToColor("cl" + std::string(text))) return c;
    return StringToColor(text);
}

bool ParseBool(std::string_view s) {
    s = Trim(s);
    return SameText(s, "true") || SameText(s, "checked") || s == "1" || SameText(s, "yes");
}

} // namespace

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
    if (c0 >= 0xC2 && c0 <= 0xDF)
        len = 2, v = c0 & 0x1F, min = 0x80;
    else if (c0 >= 0xE0 && c0 <= 0xEF)
        len = 3, v = c0 & 0x0F, min = 0x800;
    else if (c0 >= 0xF0 && c0 <= 0xF4)
        len = 4, v = c0 & 0x07, min = 0x10000;
    else
        return 1;
    if (pos + std::size_t(len) > s.size()) return 1;
    for (int i = 1; i < len; ++i) {
        const unsigned ci = b(pos + std::size_t(i));
        if ((ci & 0xC0) != 0x80) return 1;
        v = (v << 6) | (ci & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 1;
    code = v;
    return len;
}

bool NuvHTMLEntity(std::string_view name, char32_t& code) {
    const auto& t = EntityTable();
    const auto it = t.find(name);
    if (it == t.end()) return false;
    code = it->second == HardSpace ? char32_t(0xA0) : it->second;
    return true;
}

// ---- the parser ----------------------------------------------------------------------------

class TNuvHTMLParser {
public:
    TNuvHTMLParser(TNuvHTMLRender& render, TNuvHTMLData& data, std::string_view text, int maxWidth, bool wrap)
        : FRender(render), FData(data), FText(text), FMaxWidth(maxWidth), FWrap(wrap && maxWidth > 0) {}

    void Run();

private:
    // ---- runs and lines ----
    void NewRun();
    void CloseRun();
    void Add(std::unique_ptr<TNuvHTMLItem> item);
    TNuvHTMLBreakItem& AddLineStart(TNuvHTMLItemType type);
    [[nodiscard]] bool LineEmpty() const {
        return FData.FArray.empty() || FData.FArray.back()->IsLineStart();
    }
    void RecalcLastLineStart();

    // ---- characters ----
    void Append(char32_t c, bool collapse);
    void Tab();
    [[nodiscard]] int RunWidth();
    void Wrap(std::size_t lastLen);

    // ---- tags and references ----
    bool Tag();
    bool Reference();
    void DoTag(TTagCode code, const std::string& name, TParams& params);
    void Style(unsigned bits, bool flag, bool closing);
    void Font(const TParams& params);
    void Image(const TParams& params);
    void Input(const TParams& params);
    void Control(const TParams& params);
    void Variable(const TParams& params);
    [[nodiscard]] int FontMaxCharWidth(const TNuvHTMLItem& item) const;

    TNuvHTMLRender& FRender;
    TNuvHTMLData& FData;
    std::string_view FText;
    std::size_t FPos = 0;
    int FMaxWidth;
    bool FWrap;
    std::optional<char32_t> FGivenBack; // a character the wrapping handed back to be scanned again

    std::unique_ptr<TNuvHTMLItem> FRun;
    std::vector<TFontSettings> FFontStack;
    std::vector<int> FListCounters; // one per nesting level
    std::vector<int> FListWidths;   // the indent each level added
    int FListIndent = 0;
    int FParaIndent = 0;
    TNuvHTMLBreakItem* FLastLineStart = nullptr;
    int FLineWidth = 0; // items closed since the last line start
    int FLinkSerial = 0;
    int FLastNavLink = 0;

    // The run's width while wrapping: the measured width of its text up to FSegStart plus the
    // extent of the rest, so a long run costs a short measurement per character.
    int FSegPrefix = 0;
    std::size_t FSegStart = 0;
    int FSegChars = 0;
    std::size_t FLastStart = std::string::npos; // the last standalone character, when it ends the run
    int FLastAdvance = 0;
    // Advances of standalone characters per font (face, height, style, sub/sup).
    std::unordered_map<std::string, std::vector<int>> FAdvanceCache;
    std::vector<int>* FAdvances = nullptr;
    [[nodiscard]] int Advance(char32_t c);
};

void TNuvHTMLParser::NewRun() {
    auto run = std::make_unique<TNuvHTMLItem>(&FData, hitChar);
    if (FRun) {
        run->Assign(*FRun);
        run->FBoolState &= ~hfTab;
    } else {
        run->FontStyle = FData.DefaultStyle;
        run->FontHeight = FData.DefaultHeight;
        run->FontColor = FData.DefaultColor;
        run->FontBgColor = FData.DefaultBgColor;
        run->FFontRef = FData.DefaultFont;
    }
    FRun = std::move(run);
    FSegPrefix = 0;
    FSegStart = 0;
    FSegChars = 0;
    FLastStart = std::string::npos;
}

void TNuvHTMLParser::Add(std::unique_ptr<TNuvHTMLItem> item) {
    TNuvHTMLItem* p = item.get();
    FData.FArray.push_back(std::move(item));
    if (p->IsLineStart()) {
        FLastLineStart = static_cast<TNuvHTMLBreakItem*>(p);
        FLineWidth = 0;
        return;
    }
    if (p->FItemType == hitIndent && (p->FBoolState & hfAbsolute))
        FLineWidth = p->FWidth;
    else if (FWrap)
        FLineWidth += p->GetWidth();
    if (p->IsLink() && p->FTag != FLastNavLink) {
        FLastNavLink = p->FTag;
        FData.FControlsArray.push_back(p);
    }
}

void TNuvHTMLParser::CloseRun() {
    if (!FRun->FText.empty() || (FRun->FBoolState & hfTab)) {
        auto next = std::make_unique<TNuvHTMLItem>(&FData, hitChar);
        next->Assign(*FRun);
        next->FBoolState &= ~hfTab;
        std::unique_ptr<TNuvHTMLItem> closed = std::move(FRun);
        FRun = std::move(next);
        Add(std::move(closed));
    }
    FSegPrefix = 0;
    FSegStart = 0;
    FSegChars = 0;
    FLastStart = std::string::npos;
}

TNuvHTMLBreakItem& TNuvHTMLParser::AddLineStart(TNuvHTMLItemType type) {
    CloseRun();
    auto item = std::make_unique<TNuvHTMLBreakItem>(&FData, type);
    item->Assign(*FRun);
    item->FBoolState &= ~(hfIsLink | hfTab);
    item->FLinkRef.clear();
    item->FIndent = FListIndent + FParaIndent;
    if (FLastLineStart) item->AssignBreakProps(*FLastLineStart);
    TNuvHTMLBreakItem& ref = *item;
    Add(std::move(item));
    return ref;
}

void TNuvHTMLParser::RecalcLastLineStart() {
    FLastLineStart = nullptr;
    FLineWidth = 0;
    for (auto it = FData.FArray.rbegin(); it != FData.FArray.rend(); ++it)
        if ((*it)->IsLineStart()) {
            FLastLineStart = static_cast<TNuvHTMLBreakItem*>(it->get());
            break;
        }
}

int TNuvHTMLParser::RunWidth() {
    const std::string_view seg = std::string_view(FRun->FText).substr(FSegStart);
    return FSegPrefix + (seg.empty() ? 0 : FRun->SelectFont().TextExtent(seg).cx) + 1;
}

// Characters of the alphabetic scripts up to Cyrillic that stand on their own: their advance
// never depends on their neighbours.
static bool Standalone(char32_t c) {
    return c >= 0x20 && c < 0x530 && !(c >= 0x300 && c <= 0x36F);
}

int TNuvHTMLParser::Advance(char32_t c) {
    if (!FAdvances) {
        const TNuvHTMLItem& r = *FRun;
        std::string key = r.FFontRef;
        key += '\0' + std::to_string(r.FontHeight) + '/' + std::to_string(r.FontStyle) + '/' +
               std::to_string(r.FBoolState & (hfIsSub | hfIsSuper));
        auto& cache = FAdvanceCache[key];
        if (cache.empty()) cache.assign(0x530, -1);
        FAdvances = &cache;
    }
    int& a = (*FAdvances)[c];
    if (a < 0) {
        std::string one;
        AppendUTF8(one, c);
        a = FRun->SelectFont().TextExtent(one).cx;
    }
    return a;
}

void TNuvHTMLParser::Append(char32_t c, bool collapse) {
    std::string& t = FRun->FText;
    if (c == ' ' && collapse && !t.empty() && t.back() == ' ') return;
    if (t.empty()) {
        // An empty run may have been restyled since its last character.
        FAdvances = nullptr;
        FSegPrefix = 0;
        FSegStart = 0;
        FSegChars = 0;
        FLastStart = std::string::npos;
    }
    const std::size_t before = t.size();
    if (FWrap) {
        // The run's width is kept as the measured width of its text up to FSegStart plus the
        // extent of the rest. Shaping keeps every character's own advance, so pieces measured
        // apart add up, provided no cut separates a character from a mark attached to it.
        if (Standalone(c)) {
            if (FSegStart < t.size()) FSegPrefix = RunWidth() - 1;
            FLastStart = t.size();
            FLastAdvance = Advance(c);
            FSegPrefix += FLastAdvance;
            AppendUTF8(t, c);
            FSegStart = t.size();
            FSegChars = 0;
        } else {
            if (Attaches(c) && FLastStart != std::string::npos) {
                // The mark joins the character before it in the measured tail.
                FSegPrefix -= FLastAdvance;
                FSegStart = FLastStart;
            } else if (FSegChars >= 32 && !Attaches(c)) {
                FSegPrefix = RunWidth() - 1;
                FSegStart = t.size();
                FSegChars = 0;
            }
            FLastStart = std::string::npos;
            AppendUTF8(t, c);
            ++FSegChars;
        }
    } else {
        AppendUTF8(t, c);
    }
    FRun->FTWidthKnown = false;
    // A space may hang past the edge, and a mark stays with its character: the characters
    // around them decide the breaks.
    if (!FWrap || c == ' ' || Attaches(c)) return;
    const int indent = FLastLineStart ? FLastLineStart->FIndent : FListIndent + FParaIndent;
    if (std::int64_t(indent) + FLineWidth + FSegPrefix + 1 +
            (FSegStart < t.size() ? RunWidth() - FSegPrefix - 1 : 0) >
        FMaxWidth)
        Wrap(t.size() - before);
}

// The run overflows the line after its last character (lastLen bytes).
void TNuvHTMLParser::Wrap(std::size_t lastLen) {
    std::string& t = FRun->FText;
    const std::size_t lastStart = t.size() - lastLen;
    const bool hasSpace = t.find(' ') != std::string::npos;
    std::string moved;
    if (!hasSpace && LineEmpty()) {
        // A word longer than the line breaks between characters; a single character wider than
        // the line stays on it.
        if (lastStart == 0) return;
        moved = t.substr(lastStart);
        t.resize(lastStart);
    } else {
        if (lastStart > 0) {
            // The decoded character goes back to the scanner, not its source: a reference is
            // not read a second time from the middle.
            char32_t c = 0;
            (void)NuvHTMLDecodeUTF8(t, lastStart, c);
            FGivenBack = c;
            t.resize(lastStart);
        }
        const std::size_t sp = t.rfind(' ');
        const std::size_t from = sp == std::string::npos ? 0 : sp + 1;
        moved = t.substr(from);
        t.resize(from);
    }
    FRun->FTWidthKnown = false;
    CloseRun();
    TNuvHTMLBreakItem& soft = AddLineStart(hitSoftBreak);
    soft.FBoolState &= ~hfClosePara;
    FRun->FText = std::move(moved);
    FRun->FTWidthKnown = false;
    FSegPrefix = 0;
    FSegStart = 0;
    FSegChars = 0;
    FLastStart = std::string::npos;
}

void TNuvHTMLParser::Tab() {
    int before = 0;
    if (!FRun->FText.empty()) {
        before = FRun->GetWidth();
        CloseRun();
    } else if (!FData.FArray.empty() && FData.FArray.back()->FItemType == hitChar) {
        before = FData.FArray.back()->GetWidth();
    }
    const int tab = std::max(FData.HTMLTabWidth, 1);
    FRun->FBoolState |= hfTab;
    FRun->FWidth = tab - before % tab;
    CloseRun();
}

// '&' at FPos: true when a reference was read (and consumed).
bool TNuvHTMLParser::Reference() {
    const std::string_view rest = FText.substr(FPos + 1);
    if (rest.empty() || rest.front() == ' ') return false;
    if (rest.front() == '#') {
        std::size_t i = 1;
        int base = 10;
        if (i < rest.size() && (rest[i] == 'x' || rest[i] == 'X')) base = 16, ++i;
        const std::size_t digits = i;
        while (i < rest.size() && i - digits < 8 && std::isxdigit(static_cast<unsigned char>(rest[i])) &&
               (base == 16 || std::isdigit(static_cast<unsigned char>(rest[i]))))
            ++i;
        if (i == digits || i >= rest.size() || rest[i] != ';') return false;
        unsigned long v = 0;
        std::from_chars(rest.data() + digits, rest.data() + i, v, base);
        if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        FPos += i + 2;
        if (v == '\t')
            Tab();
        else
            Append(char32_t(v), v == ' ');
        return true;
    }
    std::size_t i = 0;
    while (i < rest.size() && i <= MaxEntityName && std::isalnum(static_cast<unsigned char>(rest[i])))
        ++i;
    if (i == 0 || i > MaxEntityName || i >= rest.size() || rest[i] != ';') return false;
    const auto& table = EntityTable();
    const auto it = table.find(rest.substr(0, i));
    if (it == table.end()) return false;
    FPos += i + 2;
    if (it->second == TabCode)
        Tab();
    else if (it->second == HardSpace)
        Append(' ', false);
    else
        Append(it->second, false);
    return true;
}

// '<' at FPos: true when a tag or comment was read (and consumed).
bool TNuvHTMLParser::Tag() {
    const std::string_view rest = FText.substr(FPos + 1);
    if (rest.substr(0, 3) == "!--") {
        const std::size_t end = rest.find("-->", 3);
        if (end == std::string_view::npos) return false;
        FPos += 1 + end + 3;
        return true;
    }
    if (rest.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(rest.front());
    if (!std::isalpha(first) && first != '/' && first != '~') return false;
    std::size_t i = 0;
    while (i < rest.size() && rest[i] != '>' && !IsSpaceByte(rest[i]))
        ++i;
    if (i >= rest.size()) return false;
    std::string name = Lower(rest.substr(0, i));
    TParams params;
    if (rest[i] != '>') {
        // Attributes up to the closing '>', quotes protecting spaces and '>'.
        std::vector<std::string_view> tokens;
        std::size_t start = std::string_view::npos;
        char quote = 0;
        for (;; ++i) {
            if (i >= rest.size()) return false;
            const char c = rest[i];
            if (quote) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '>' || IsSpaceByte(c)) {
                if (start != std::string_view::npos) tokens.push_back(rest.substr(start, i - start));
                start = std::string_view::npos;
                if (c == '>') break;
                continue;
            }
            if (start == std::string_view::npos) start = i;
            if (c == '"' || c == '\'') quote = c;
        }
        int unnamed = 0;
        for (std::string_view tok : tokens) {
            const std::size_t eq = tok.find('=');
            if (eq == std::string_view::npos)
                params.emplace_back("p" + std::to_string(++unnamed), std::string(Trim(tok)));
            else
                params.emplace_back(Lower(Trim(tok.substr(0, eq))), std::string(Trim(tok.substr(eq + 1))));
        }
    }
    FPos += 1 + i + 1;
    if (name.size() > 2 && name.compare(0, 2, "~~") == 0) {
        params.insert(params.begin(), {"p1", std::string(rest.substr(2, name.size() - 2))});
        name = "~~";
    }
    const auto& table = TagTable();
    auto it = table.find(name);
    if (FRender.OnTagFound) {
        TStringList list;
        for (const auto& [n, v] : params)
            list.Add(n + "=" + v);
        std::string tag = name;
        TNuvHTMLItem* item = FRun.get();
        FRender.OnTagFound(&FRender, tag, item, list, name.find('/') != std::string::npos, it != table.end());
        params.clear();
        for (int k = 0; k < list.Count(); ++k) {
            const std::string& line = list[k];
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                params.emplace_back("p" + std::to_string(k + 1), line);
            else
                params.emplace_back(Lower(line.substr(0, eq)), line.substr(eq + 1));
        }
        if (tag != name) {
            name = Lower(tag);
            it = table.find(name);
        }
    }
    if (it != table.end()) DoTag(it->second, name, params);
    return true;
}

void TNuvHTMLParser::Style(unsigned bits, bool flag, bool closing) {
    TNuvHTMLItem& r = *FRun;
    if (flag) {
        if (closing)
            r.FBoolState &= ~bits;
        else
            r.FBoolState |= bits;
        return;
    }
    if (closing)
        r.FontStyle &= ~(bits & ~FData.DefaultStyle);
    else
        r.FontStyle |= bits;
}

int TNuvHTMLParser::FontMaxCharWidth(const TNuvHTMLItem& item) const {
    return const_cast<TNuvHTMLItem&>(item).SelectFont().TextMetrics().MaxCharWidth;
}

void TNuvHTMLParser::Font(const TParams& params) {
    TNuvHTMLItem& r = *FRun;
    FFontStack.push_back({r.FFontRef, r.FontHeight, r.FontColor, r.FontBgColor});
    std::string face = Param(params, "face");
    if (face.empty()) face = Param(params, "name");
    if (!face.empty()) r.FFontRef = face;
    const std::string size = Param(params, "size");
    if (!size.empty()) {
        const long long sign = r.FontHeight < 0 ? -1 : 1;
        const long long base = std::llabs(FData.DefaultHeight);
        std::optional<long long> height;
        std::string_view sv = Trim(size);
        if (sv.front() == '+' || sv.front() == '-') {
            if (const auto v = ToInt(sv)) height = sign * (base + *v * Screen().PixelsPerInch() / 72);
        } else if (sv.size() > 2 && sv.substr(sv.size() - 2) == "px") {
            height = ToInt(sv.substr(0, sv.size() - 2));
        } else if (const auto v = ToInt(sv)) {
            height = *v >= 1 && *v <= 9 ? sign * (base + 5 * *v) : *v;
        }
        // Fonts are 1 to 2048 pixels; 0 and text that is no number keep the height.
        if (height && *height != 0) r.FontHeight = int(std::clamp<long long>(*height, -2048, 2048));
    }
    if (const auto c = ParseColor(Param(params, "color"))) r.FontColor = *c;
    std::string bg = Param(params, "bgcolor");
    if (!Find(params, "bgcolor")) bg = Param(params, "background");
    if (const auto c = ParseColor(bg)) r.FontBgColor = *c;
    ++r.FFntCnt;
}

void TNuvHTMLParser::Image(const TParams& params) {
    const std::string src = Param(params, "src");
    if (src.empty()) return;
    CloseRun();
    auto item = std::make_unique<TNuvHTMLItem>(&FData, hitBitmap);
    item->Assign(*FRun);
    item->FText = src;
    auto picture = std::make_unique<TBitmap>();
    if (FRender.OnImageNeeded) FRender.OnImageNeeded(&FRender, src, *picture);
    if (picture->Empty() && FRender.OnImageNeededEx) FRender.OnImageNeededEx(&FRender, src, *picture);
    if (picture->Empty() && FRender.ImageList)
        if (const auto index = ToInt(src)) (void)FRender.ImageList->GetBitmap(int(*index), *picture);
    item->FTransparent = !SameText(Param(params, "transparent"), "solid");
    const int w = picture->Empty() ? 0 : ClampExtent(picture->Width());
    const int h = picture->Empty() ? 0 : ClampExtent(picture->Height());
    item->FWidth = ExtentParam(params, "width", w);
    item->FHeight = ExtentParam(params, "height", h);
    if (!picture->Empty()) item->FImage = std::move(picture);
    Add(std::move(item));
}

void TNuvHTMLParser::Input(const TParams& params) {
    const std::string type = Lower(Param(params, "type"));
    TNuvHTMLInputType kind;
    if (type == "checkbox")
        kind = itCheckBox;
    else if (type == "radio")
        kind = itRadioButton;
    else
        return;
    CloseRun();
    auto item = std::make_unique<TNuvHTMLInputItem>(&FData, kind);
    item->Assign(*FRun);
    item->FBoolState &= ~hfIsLink;
    item->FName = Param(params, "name");
    item->FValue = Param(params, "value");
    item->FChecked = ParseBool(Param(params, "checked"));
    for (const auto& [n, v] : params)
        if (n.size() > 1 && n[0] == 'p' && SameText(Unquote(v), "checked")) item->FChecked = true;
    item->FWidth = ExtentParam(params, "width", 17);
    item->FHeight = ExtentParam(params, "height", 17);
    if (kind == itRadioButton) {
        auto& radios = FData.FRadioList;
        auto at = std::find(radios.begin(), radios.end(), item->FName);
        if (at == radios.end()) at = radios.insert(radios.end(), item->FName);
        item->FTag = int(at - radios.begin());
    }
    TNuvHTMLInputItem* raw = item.get();
    Add(std::move(item));
    FData.FControlsArray.push_back(raw);
    // A group keeps one checked button: the last one the text checks.
    if (raw->FChecked) raw->SetChecked(true);
}

void TNuvHTMLParser::Control(const TParams& params) {
    const std::string cls = Param(params, "vclclass");
    std::unique_ptr<TControl> control = NuvHTMLCreateControl(cls);
    if (!control) return;
    CloseRun();
    std::vector<std::pair<std::string, std::string>> props;
    control->SetVisible(false);
    for (const auto& [n, v] : params) {
        if (n == "vclclass") continue;
        const std::string value = Unquote(v);
        props.emplace_back(n, value);
        if (const TPropInfo* prop = GetPropInfo(*control, n)) (void)SetPropText(*control, *prop, value);
    }
    control->SetVisible(false);
    TWinControl* parent = nullptr;
    if (FRender.Control) {
        parent = dynamic_cast<TWinControl*>(FRender.Control);
        if (!parent) parent = FRender.Control->Parent();
    }
    if (parent) control->SetParent(parent);
    TControl* raw = control.release();
    auto item = std::make_unique<TNuvHTMLControlItem>(&FData, raw, cls, std::move(props));
    item->Assign(*FRun);
    item->FBoolState &= ~hfIsLink;
    item->FWidth = ClampExtent(raw->Width());
    item->FHeight = ClampExtent(raw->Height());
    TNuvHTMLItem* itemRaw = item.get();
    Add(std::move(item));
    FData.FControlsArray.push_back(itemRaw);
    if (FRender.OnControlCreated) FRender.OnControlCreated(&FRender, raw);
}

void TNuvHTMLParser::Variable(const TParams& params) {
    std::string name = Param(params, "name");
    if (name.empty()) name = Param(params, "p1");
    CloseRun();
    auto item = std::make_unique<TNuvHTMLItem>(&FData, hitVar);
    item->Assign(*FRun);
    item->FLinkRef = name;
    if (FRender.OnVariableNeeded) FRender.OnVariableNeeded(&FRender, name, item->FText);
    Add(std::move(item));
    FRun->FText = " ";
}

void TNuvHTMLParser::DoTag(TTagCode code, const std::string& name, TParams& params) {
    const bool closing = name.find('/') != std::string::npos;
    if (code == tcHtml) return;
    CloseRun();
    TNuvHTMLItem& run = *FRun;
    switch (code) {
    case tcSub:
        return Style(hfIsSub, true, closing);
    case tcSup:
        return Style(hfIsSuper, true, closing);
    case tcBold:
        return Style(fsBold, false, closing);
    case tcItalic:
        return Style(fsItalic, false, closing);
    case tcBoldItalic:
        return Style(fsBold | fsItalic, false, closing);
    case tcStrike:
        return Style(fsStrikeOut, false, closing);
    case tcUnderline:
        return Style(fsUnderline, false, closing);
    case tcPara: {
        TNuvHTMLItem* last = FData.FArray.empty() ? nullptr : FData.FArray.back().get();
        if (last && last->FItemType == hitBreak && (last->FBoolState & hfClosePara)) {
            if (!closing) {
                last->FBoolState &= ~hfClosePara;
                run.FBoolState &= ~hfClosePara;
            }
            return;
        }
        if (closing)
            run.FBoolState |= hfClosePara;
        else
            run.FBoolState &= ~hfClosePara;
        const std::string align = Lower(Param(params, "align"));
        const auto indent = ToInt(Param(params, "indent"));
        FParaIndent = closing ? 0 : (indent ? ClampExtent(*indent) : 0);
        TNuvHTMLBreakItem& p = AddLineStart(hitPara);
        p.FAlignment = align == "center" ? 1 : align == "right" ? 2 : 0;
        return;
    }
    case tcBreak:
        AddLineStart(hitBreak);
        return;
    case tcUL:
    case tcOL: {
        // Empty runs are never added, so nothing stands between the list and the break before.
        const int w = FontMaxCharWidth(run);
        FListCounters.push_back(code == tcUL ? -1 : 1);
        FListWidths.push_back(w);
        FListIndent = int(std::min<long long>(NuvHTMLMaxExtent, (long long)FListIndent + w));
        TNuvHTMLBreakItem& l = AddLineStart(code == tcUL ? hitUL : hitOL);
        l.FListLevel = int(FListCounters.size());
        return;
    }
    case tcULEnd:
    case tcOLEnd: {
        if (FListCounters.empty()) return;
        FListIndent = std::max(0, FListIndent - FListWidths.back());
        FListCounters.pop_back();
        FListWidths.pop_back();
        if (!FData.FArray.empty() && FData.FArray.back()->FItemType == hitBreak) {
            FData.FArray.pop_back();
            RecalcLastLineStart();
        }
        AddLineStart(hitBreak);
        return;
    }
    case tcLI: {
        TNuvHTMLBreakItem& li = AddLineStart(hitLI);
        li.FListLevel = int(FListCounters.size());
        li.FListItemN = FListCounters.empty() ? -1 : FListCounters.back();
        if (!FListCounters.empty() && FListCounters.back() > 0) ++FListCounters.back();
        return;
    }
    case tcIndent: {
        const auto w = ToInt(Param(params, "width"));
        if (!w) return;
        auto item = std::make_unique<TNuvHTMLItem>(&FData, hitIndent);
        item->Assign(run);
        item->FBoolState &= ~hfIsLink;
        item->FWidth = ClampExtent(*w);
        if (SameText(Param(params, "pos"), "abs")) item->FBoolState |= hfAbsolute;
        Add(std::move(item));
        return;
    }
    case tcImage:
        return Image(params);
    case tcLink: {
        if (params.empty()) return;
        run.FBoolState |= hfIsLink;
        run.FLinkRef = Param(params, "href");
        const std::string color = Param(params, "color");
        run.FontColor = color.empty() ? FData.LinkColor : ParseColor(color).value_or(clNone);
        run.FontStyle = FData.LinkStyle;
        run.FTag = ++FLinkSerial;
        return;
    }
    case tcLinkEnd: {
        if (!run.IsLink()) return;
        run.FBoolState &= ~hfIsLink;
        run.FLinkRef.clear();
        run.FTag = 0;
        run.FontStyle = FData.DefaultStyle;
        run.FontColor = FData.DefaultColor;
        for (auto it = FData.FArray.rbegin(); it != FData.FArray.rend(); ++it)
            if ((*it)->FItemType == hitChar && !(*it)->IsLink()) {
                run.FontStyle = (*it)->FontStyle;
                run.FontColor = (*it)->FontColor;
                break;
            }
        return;
    }
    case tcRule: {
        AddLineStart(hitBreak);
        auto item = std::make_unique<TNuvHTMLItem>(&FData, hitHR);
        item->Assign(run);
        item->FBoolState &= ~hfIsLink;
        item->FWidth = ExtentParam(params, "width", 0);
        item->FHeight = std::abs(run.SelectFont().TextMetrics().Height);
        Add(std::move(item));
        AddLineStart(hitBreak);
        return;
    }
    case tcFont:
        return Font(params);
    case tcFontEnd: {
        if (FFontStack.empty()) return;
        const TFontSettings s = FFontStack.back();
        FFontStack.pop_back();
        run.FFontRef = s.FontName;
        run.FontHeight = s.Height;
        run.FontColor = s.Color;
        run.FontBgColor = s.BgColor;
        run.FFntCnt = std::max(0, run.FFntCnt - 1);
        return;
    }
    case tcInput:
        return Input(params);
    case tcControl:
        return Control(params);
    case tcVariable:
        return Variable(params);
    case tcHtml:
        return;
    }
}

void TNuvHTMLParser::Run() {
    NewRun();
    while (FGivenBack || FPos < FText.size()) {
        if (FGivenBack) {
            const char32_t c = *FGivenBack;
            FGivenBack.reset();
            Append(c, false);
            continue;
        }
        const char ch = FText[FPos];
        switch (ch) {
        case '<':
            if (Tag()) continue;
            ++FPos;
            Append('<', false);
            continue;
        case '\r':
            ++FPos;
            if (FPos < FText.size() && FText[FPos] == '\n') ++FPos;
            continue;
        case ' ':
            ++FPos;
            Append(' ', true);
            continue;
        case '&':
            if (Reference()) continue;
            ++FPos;
            Append('&', false);
            continue;
        case '\t':
            ++FPos;
            Tab();
            continue;
        default: {
            char32_t c = 0;
            FPos += std::size_t(NuvHTMLDecodeUTF8(FText, FPos, c));
            Append(c, false);
        }
        }
    }
    CloseRun();
    auto& items = FData.FArray;
    if (items.empty() || items.front()->FItemType != hitPara)
        items.insert(items.begin(), [&] {
            auto para = std::make_unique<TNuvHTMLBreakItem>(&FData, hitPara);
            para->FontStyle = FData.DefaultStyle;
            para->FontHeight = FData.DefaultHeight;
            para->FontColor = FData.DefaultColor;
            para->FFontRef = FData.DefaultFont;
            return para;
        }());
}

void TNuvHTMLRender::PrepareToData(std::string_view Text, int MaxWidth, bool AutoWrap,
                                   TNuvHTMLData& CurData) {
    CurData.ClearArray();
    CurData.MaxWidth = MaxWidth;
    try {
        TNuvHTMLParser parser(*this, CurData, Text, MaxWidth, AutoWrap);
        parser.Run();
        CurData.CalcLayout();
    } catch (const std::exception&) {
        // A text the parser could not take leaves nothing half-made behind.
        CurData.ClearArray();
        CurData.CalcLayout();
    }
}

void TNuvHTMLRender::PrepareText(std::string_view Text, int MaxWidth, bool AutoWrap) {
    PrepareToData(Text, MaxWidth, AutoWrap, *FData);
}
