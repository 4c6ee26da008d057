/*
 * Keeps ini text in memory line by line, so that lines no write touches come back as they were
 * read, each with its own line break. Parse splits the text into a preamble and sections; each
 * section keeps its header line and its lines, and has an index from lower-cased key to position
 * in those lines. A second index from lower-cased section name to position in FSections serves
 * every lookup. ReadString, WriteString, EraseSection and DeleteKey edit this model, Text joins it
 * back into one string, and UpdateFile saves that string. The TCustomIniFile integer and boolean
 * readers and writers are built only on ValueExists, ReadString and WriteString.
 */
#include "platform/core/IniFiles.h"

#include "platform/io/FileLoad.h"
#include "platform/io/FileSave.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The byte-order mark is dropped before parsing, and Text never writes one.
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed, so any other whitespace stays part of a name or value.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Lower-cases A to Z only, as the key of both indexes, so "Main" and "MAIN" meet; every other
// byte, UTF-8 included, is compared as it is.
std::string Fold(std::string_view s) {
    std::string folded(s);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return folded;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Takes an optional sign, then "$" or "0x" for hexadecimal, then digits only: "-$10" gives -16 and
// " 42 " gives 42. "--5", "12abc" and values outside int give nullopt.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s.front() == '-' || s.front() == '+') return std::nullopt;
    unsigned long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // The negative limit is the size of int's minimum, so with a 32-bit int "-2147483648" is
    // accepted and "2147483648" is not.
    const long long limit =
        negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    if (v > static_cast<unsigned long long>(limit)) return std::nullopt;
    return negative ? int(-static_cast<long long>(v)) : int(v);
}

// Fills a string list as one change, also when filling raises.
class TFillScope {
public:
    // Clear runs inside the update bracket, so emptying and refilling count as one change.
    explicit TFillScope(TStrings& strings) : FStrings(strings) {
        FStrings.BeginUpdate();
        FStrings.Clear();
    }
    ~TFillScope() { FStrings.EndUpdate(); }
    TFillScope(const TFillScope&) = delete;
    TFillScope& operator=(const TFillScope&) = delete;

private:
    TStrings& FStrings;
};

} // namespace

// Each class info names its parent, so TIniFile inherits from TMemIniFile, which inherits from
// TCustomIniFile and then TObject. None of them publishes properties.
const TClassInfo& TCustomIniFile::StaticClassInfo() {
    static const TClassInfo info("TCustomIniFile", &TObject::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TMemIniFile::StaticClassInfo() {
    static const TClassInfo info("TMemIniFile", &TCustomIniFile::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TIniFile::StaticClassInfo() {
    static const TClassInfo info("TIniFile", &TMemIniFile::StaticClassInfo(), {});
    return info;
}

// ---- TCustomIniFile ---------------------------------------------------------------------------

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const {
    // A key that is present but not an integer also gives the default: "abc" and an empty value
    // both read as defaultValue.
    if (!ValueExists(section, ident)) return defaultValue;
    return ParseInt(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

// Any integer reads as true unless it is zero, so "0x0" is false and "-3" is true. Otherwise
// "True" or "False" in any letter case is read, and anything else gives the default.
bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const {
    if (!ValueExists(section, ident)) return defaultValue;
    const std::string text = ReadString(section, ident, "");
    if (const auto v = ParseInt(text)) return *v != 0;
    const std::string_view t = Trim(text);
    if (SameText(t, "True")) return true;
    if (SameText(t, "False")) return false;
    return defaultValue;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    // "1" and "0" read back through ParseInt in ReadBool.
    WriteString(section, ident, value ? "1" : "0");
}

// ---- TMemIniFile ------------------------------------------------------------------------------

void TMemIniFile::TSection::Reindex() {
    // try_emplace keeps the first position of a repeated key, so reads and writes reach its first
    // line only.
    Index.clear();
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (Lines[i].Entry()) Index.try_emplace(Fold(Lines[i].Key), i);
}

const TMemIniFile::TLine* TMemIniFile::TSection::Find(std::string_view key) const {
    const auto it = Index.find(Fold(Trim(key)));
    return it == Index.end() ? nullptr : &Lines[it->second];
}

// A missing file leaves an empty ini. A file that fails to load raises EIniFileException with the
// loader's message.
TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {
    if (FileName().empty()) return;
    std::string bytes;
    std::string error;
    switch (LoadWholeFile(FileName(), bytes, &error)) {
    case TFileLoadResult::Loaded:
        Parse(bytes);
        break;
    case TFileLoadResult::Missing:
        break;
    case TFileLoadResult::Failed:
        throw EIniFileException(error);
    }
}

void TMemIniFile::Clear() {
    FPreamble.clear();
    FSections.clear();
    FSectionIndex.clear();
}

void TMemIniFile::SetText(std::string_view text) {
    Clear();
    // Resets the break style, so text without any line break does not keep the break of earlier
    // content.
    FLineBreak = "\n";
    Parse(text);
}

void TMemIniFile::Parse(std::string_view text) {
    if (text.starts_with(Utf8Bom)) text.remove_prefix(Utf8Bom.size());
    // The style of the first break, "\r\n" or "\n", is used by Text for lines with no break of
    // their own: added lines, and a last line that had none.
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak != std::string_view::npos)
        FLineBreak = firstBreak > 0 && text[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    TSection* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A last line without a newline keeps an empty Break, so Text gives it FLineBreak and the
        // written text always ends with a break.
        const bool broken = end < text.size();
        start = end + 1;
        // Carriage returns before the break belong to it, however many: a value never holds
        // one, and an unchanged line is written back with the break it had.
        std::size_t returns = 0;
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            ++returns;
        }
        std::string lineBreak = broken ? std::string(returns, '\r') + '\n' : std::string();

        const std::string_view t = Trim(line);
        // A line that starts with '[' and has a ']' is a header, and its name is the trimmed text
        // between them. A repeated header joins the earlier section: its lines are appended there
        // and its own header line is dropped.
        if (!t.empty() && t.front() == '[') {
            const std::size_t close = t.find(']');
            if (close != std::string_view::npos) {
                const std::string_view name = Trim(t.substr(1, close - 1));
                current = FindSection(name);
                if (!current) {
                    FSectionIndex.emplace(Fold(name), FSections.size());
                    FSections.push_back(TSection{std::string(name), std::string(line), {}, {}, std::move(lineBreak)});
                    current = &FSections.back();
                }
                continue;
            }
        }
        TLine entry{std::string(line), {}, std::string::npos, std::move(lineBreak)};
        // A '[' line without ']' is kept as a comment. Lines before the first header stay in the
        // preamble, as text, even when they hold '='.
        const bool comment = t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[';
        const std::size_t eq = comment ? std::string_view::npos : line.find('=');
        if (current && eq != std::string_view::npos) {
            entry.Key = std::string(Trim(line.substr(0, eq)));
            // The value is the untrimmed rest after the first '=', so "a = b" reads as " b".
            entry.ValueAt = eq + 1;
        }
        (current ? current->Lines : FPreamble).push_back(std::move(entry));
    }
    // Each section's index is built once, after all its lines are in place.
    for (TSection& s : FSections)
        s.Reindex();
}

std::string TMemIniFile::Text() const {
    const auto breakOf = [this](const std::string& own) -> const std::string& {
        return own.empty() ? FLineBreak : own;
    };
    // The sizes are summed first so the string is allocated once.
    std::size_t size = 0;
    for (const TLine& l : FPreamble)
        size += l.Text.size() + breakOf(l.Break).size();
    for (const TSection& s : FSections) {
        size += s.Header.size() + breakOf(s.HeaderBreak).size();
        for (const TLine& l : s.Lines)
            size += l.Text.size() + breakOf(l.Break).size();
    }
    std::string text;
    text.reserve(size);
    for (const TLine& l : FPreamble)
        text.append(l.Text).append(breakOf(l.Break));
    for (const TSection& s : FSections) {
        text.append(s.Header).append(breakOf(s.HeaderBreak));
        for (const TLine& l : s.Lines)
            text.append(l.Text).append(breakOf(l.Break));
    }
    return text;
}

const TMemIniFile::TSection* TMemIniFile::FindSection(std::string_view name) const {
    const auto it = FSectionIndex.find(Fold(Trim(name)));
    return it == FSectionIndex.end() ? nullptr : &FSections[it->second];
}

TMemIniFile::TSection* TMemIniFile::FindSection(std::string_view name) {
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident,
                                    std::string_view defaultValue) const {
    const TSection* s = FindSection(section);
    const TLine* l = s ? s->Find(ident) : nullptr;
    // The value comes back as stored, spaces included. A missing section or key gives the default.
    return l ? l->Text.substr(l->ValueAt) : std::string(defaultValue);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    section = Trim(section);
    ident = Trim(ident);
    const auto refuse = [&](const char* why) {
        throw EIniFileException("cannot write key \"" + std::string(ident) + "\" of section \"" +
                                std::string(section) + "\" to \"" + FileName() + "\": " + why);
    };
    // These are the inputs Parse could not read back. A break would split the line, ']' would end
    // the header early, '=' would move the split between key and value, and a leading '[', ';' or
    // '#' would turn the line into a header or comment.
    if (HasLineBreak(section) || HasLineBreak(ident) || HasLineBreak(value))
        refuse("a line break cannot be stored");
    if (section.find(']') != std::string_view::npos) refuse("a section name cannot hold ']'");
    if (ident.find('=') != std::string_view::npos) refuse("a key cannot hold '='");
    if (!ident.empty() && (ident.front() == '[' || ident.front() == ';' || ident.front() == '#'))
        refuse("a key cannot start with '[', ';' or '#'");

    std::string text;
    text.reserve(ident.size() + 1 + value.size());
    text.append(ident).push_back('=');
    text.append(value);

    TSection* s = FindSection(section);
    if (!s) {
        // A blank line between sections, as a person would write it.
        std::vector<TLine>& before = FSections.empty() ? FPreamble : FSections.back().Lines;
        // The blank line is added only when something comes before the new section and the last
        // line there is not already blank, so an empty ini starts directly with the header.
        if (!(FSections.empty() && FPreamble.empty()) &&
            (before.empty() || !Trim(before.back().Text).empty()))
            before.push_back(TLine{{}, {}, std::string::npos, {}});
        FSectionIndex.emplace(Fold(section), FSections.size());
        // The empty HeaderBreak makes Text use FLineBreak after the new header.
        FSections.push_back(TSection{std::string(section), "[" + std::string(section) + "]", {}, {}, {}});
        s = &FSections.back();
    }
    const auto it = s->Index.find(Fold(ident));
    if (it != s->Index.end()) {
        TLine& l = s->Lines[it->second];
        // Writing the value already stored returns without Changed and leaves the line, including
        // its key spelling, untouched.
        if (l.Text.compare(l.ValueAt, std::string::npos, value) == 0) return;
        // A changed line is rewritten as "ident=value", so any spacing around '=' is lost.
        l.Text = std::move(text);
        l.Key = std::string(ident);
        l.ValueAt = ident.size() + 1;
    } else {
        // After the section's last line that is not blank, so the blank line before the next
        // section stays where it is. Only blank lines follow, so no entry's index moves.
        std::size_t at = s->Lines.size();
        // Skips trailing blank lines but stops at a comment: for lines [a=1, "", ""] at becomes 1
        // and the entry goes in before both blanks.
        while (at > 0 && !s->Lines[at - 1].Entry() && Trim(s->Lines[at - 1].Text).empty())
            --at;
        s->Lines.insert(s->Lines.begin() + std::ptrdiff_t(at),
                        TLine{std::move(text), std::string(ident), ident.size() + 1, {}});
        s->Index.emplace(Fold(ident), at);
    }
    Changed();
}

bool TMemIniFile::SectionExists(std::string_view section) const {
    // True when the section is found, even if it holds no lines.
    return FindSection(section);
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    const TSection* s = FindSection(section);
    return s && s->Find(ident);
}

void TMemIniFile::ReadSection(std::string_view section, TStrings& strings) const {
    TFillScope fill(strings);
    if (const TSection* s = FindSection(section))
        for (const TLine& l : s->Lines)
            if (l.Entry()) (void)strings.Add(l.Key);
}

void TMemIniFile::ReadSections(TStrings& strings) const {
    TFillScope fill(strings);
    for (const TSection& s : FSections)
        (void)strings.Add(s.Name);
}

void TMemIniFile::ReadSectionValues(std::string_view section, TStrings& strings) const {
    TFillScope fill(strings);
    if (const TSection* s = FindSection(section))
        for (const TLine& l : s->Lines)
            if (l.Entry()) (void)strings.Add(l.Key + strings.NameValueSeparator() + l.Text.substr(l.ValueAt));
}

void TMemIniFile::EraseSection(std::string_view section) {
    const TSection* s = FindSection(section);
    if (!s) return;
    // Erasing moves the later sections back, so the name index is rebuilt from the sections that
    // remain.
    FSections.erase(FSections.begin() + (s - FSections.data()));
    FSectionIndex.clear();
    for (std::size_t i = 0; i < FSections.size(); ++i)
        FSectionIndex.emplace(Fold(FSections[i].Name), i);
    Changed();
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    TSection* s = FindSection(section);
    if (!s || !s->Find(ident)) return;
    const std::string key = Fold(Trim(ident));
    // Removes every line with that key, including repeats the index never listed. Reindex follows
    // because positions shift.
    std::erase_if(s->Lines, [&](const TLine& l) { return l.Entry() && Fold(l.Key) == key; });
    s->Reindex();
    Changed();
}

void TMemIniFile::UpdateFile() {
    // Nothing is written without a file name. A failed save raises EIniFileException with the
    // saver's message.
    if (FileName().empty()) return;
    std::string error;
    if (!SaveWholeFile(FileName(), Text(), &error)) throw EIniFileException(error);
}
