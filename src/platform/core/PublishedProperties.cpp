/*
 * Implements the published-property registry: per-class lookup of typed accessors, conversion of
 * each kind to and from script text, the string-list line and escape forms, and naming of
 * components across forms. Each TClassInfo builds, once at construction, a flat lower-case index
 * from its parent's index plus its own table. FindProperty, AllProperties and GetPropInfo answer
 * from that index. GetPropText and SetPropText sit on the Get/Set accessors, and PropHasText and
 * GetPropLineText build on them. Component names resolve against the referrer's owner, and through
 * a process-wide lookup once SetReferenceFormLookup has installed one.
 */
#include "platform/core/PublishedProperties.h"

#include "platform/core/Classes.h"
#include "platform/core/NearestName.h"
#include "platform/core/Strings.h"
#include "platform/core/Types.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <utility>

// Strips whitespace from both ends as isspace classifies it; the unsigned char cast keeps negative
// chars away from isspace. An all-space view becomes empty.
static std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Negative or past-the-end ordinals give an empty view, which GetPropText turns into the decimal
// number instead.
std::string_view TEnumInfo::Name(long long ordinal) const {
    if (ordinal < 0 || ordinal >= static_cast<long long>(Names.size())) return {};
    return Names[static_cast<std::size_t>(ordinal)];
}

// A linear scan in which the first case-insensitive match wins. With Names {"alLeft","alRight"},
// "ALRIGHT" gives 1.
std::optional<long long> TEnumInfo::Value(std::string_view name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name)) return static_cast<long long>(i);
    return std::nullopt;
}

// Folds only ASCII A–Z, whatever the locale, so index keys and lookup keys fold identically.
static std::string LowerCase(std::string_view s) {
    std::string result(s);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return result;
}

// A parent is complete before its subclasses are made (they take its address from its
// accessor), so its index can be copied; the first own property of a name wins, and it hides the
// ancestors' of the same name.
TClassInfo::TClassInfo(std::string_view name, const TClassInfo* parent, std::vector<TPropInfo> properties)
    : FName(name), FParent(parent), FProperties(std::move(properties)) {
    // try_emplace keeps the first of two own properties whose names differ only in case; the later
    // one is reachable through no name. The pointers address elements of FProperties, and moving
    // that vector, as the defaulted move constructor does, leaves them in place.
    std::unordered_map<std::string, const TPropInfo*> own;
    for (const TPropInfo& p : FProperties)
        own.try_emplace(LowerCase(p.Name), &p);
    // The inherited entries are copied first so that insert_or_assign below replaces them, which
    // is how an own property hides an ancestor's.
    if (FParent) FIndex = FParent->FIndex;
    for (auto& [key, prop] : own)
        FIndex.insert_or_assign(key, prop);
}

// One average-constant hash lookup on the folded name, so "CAPTION" and "caption" find the same
// entry.
const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    const auto it = FIndex.find(LowerCase(name));
    return it == FIndex.end() ? nullptr : it->second;
}

std::vector<const TPropInfo*> TClassInfo::AllProperties() const {
    // Inserting at the front orders the chain root first.
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = this; c; c = c->FParent)
        chain.insert(chain.begin(), c);
    std::vector<const TPropInfo*> result;
    // If the parent publishes A and B and the child publishes B and C, the result is A, then the
    // child's B, then C.
    for (const TClassInfo* c : chain)
        for (const TPropInfo& p : c->FProperties) {
            // The most derived declaration is the one FindProperty answers; keep its place.
            if (FindProperty(p.Name) != &p) continue;
            result.push_back(&p);
        }
    return result;
}

// Compares TClassInfo identities and counts the class itself, so X.InheritsFrom(X) is true.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        if (c == &other) return true;
    return false;
}

const TPropInfo* GetPropInfo(const TObject& instance, std::string_view name) {
    return instance.ClassInfo().FindProperty(name);
}

namespace {

// Names different families of controls publish for one and the same thing; each pair is tried
// both ways.
constexpr std::pair<std::string_view, std::string_view> PropertySynonyms[] = {
    {"Down", "Pressed"},
    {"Caption", "Text"},
    {"Lines", "Items"},
};

} // namespace

// A synonym wins only when this class publishes it, and the registered spelling is returned. So
// "down" on a class with Pressed gives "Pressed". Otherwise NearestName picks from the visible
// names.
std::string NearestPropertyName(const TObject& instance, std::string_view name) {
    const TClassInfo& info = instance.ClassInfo();
    for (const auto& [a, b] : PropertySynonyms) {
        if (SameText(name, a) && info.FindProperty(b)) return info.FindProperty(b)->Name;
        if (SameText(name, b) && info.FindProperty(a)) return info.FindProperty(a)->Name;
    }
    std::vector<std::string_view> names;
    for (const TPropInfo* p : info.AllProperties())
        names.push_back(p->Name);
    return NearestName(name, names);
}

std::string_view PropKindName(TTypeKind kind) {
    switch (kind) {
    case tkInteger:
        return "Integer";
    case tkBoolean:
        return "Boolean";
    case tkString:
        return "String";
    case tkEnumeration:
        return "Enumeration";
    case tkSet:
        return "Set";
    case tkColor:
        return "Color";
    case tkStrings:
        return "Strings";
    case tkComponent:
        return "Component";
    case tkPicture:
        return "Picture";
    }
    // Reached only for a value outside the listed enumerators.
    return "Unknown";
}

bool IsPublishedProp(const TObject& instance, std::string_view name) {
    return GetPropInfo(instance, name);
}

long long GetOrdProp(const TObject& instance, const TPropInfo& prop) {
    // With no getter the property reads as 0.
    return prop.GetOrd ? prop.GetOrd(instance) : 0;
}

void SetOrdProp(TObject& instance, const TPropInfo& prop, long long value) {
    // With no setter this does nothing; SetPropText checks ReadOnly first so that case is
    // reported.
    if (prop.SetOrd) prop.SetOrd(instance, value);
}

std::string GetStrProp(const TObject& instance, const TPropInfo& prop) {
    return prop.GetStr ? prop.GetStr(instance) : std::string();
}

void SetStrProp(TObject& instance, const TPropInfo& prop, const std::string& value) {
    if (prop.SetStr) prop.SetStr(instance, value);
}

std::optional<long long> GetEnumPropByName(const TObject& instance, std::string_view name) {
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p || p->Kind != tkEnumeration) return std::nullopt;
    return GetOrdProp(instance, *p);
}

std::string GetPropText(const TObject& instance, const TPropInfo& prop) {
    // An own text form takes precedence over every ordinal kind's default.
    if (prop.IsOrdinal() && prop.ToText) return prop.ToText(GetOrdProp(instance, prop));
    switch (prop.Kind) {
    case tkString:
    case tkStrings:
    case tkComponent:
    case tkPicture:
        return GetStrProp(instance, prop);
    case tkBoolean:
        return GetOrdProp(instance, prop) ? "True" : "False";
    case tkColor:
        return ColorToString(static_cast<TColor>(GetOrdProp(instance, prop)));
    case tkEnumeration: {
        const long long v = GetOrdProp(instance, prop);
        const std::string_view name = prop.EnumType ? prop.EnumType->Name(v) : std::string_view();
        return name.empty() ? std::to_string(v) : std::string(name);
    }
    case tkSet: {
        // Bits beyond the name table or past bit 63 are not shown. With names {a,b,c}, the value 5
        // reads "[a,c]".
        const auto bits = static_cast<unsigned long long>(GetOrdProp(instance, prop));
        std::string text = "[";
        for (std::size_t i = 0; prop.EnumType && i < prop.EnumType->Names.size() && i < 64; ++i) {
            if (!(bits & (1ull << i))) continue;
            if (text.size() > 1) text += ',';
            text += prop.EnumType->Names[i];
        }
        return text + "]";
    }
    case tkInteger:
        break;
    }
    return std::to_string(GetOrdProp(instance, prop));
}

// Every line of a string list's text form: N line breaks (LF, CR LF or CR) make N + 1 lines, and
// the empty text none.
template <class F> static void ForEachLine(std::string_view text, F&& line) {
    if (text.empty()) return;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        line(text.substr(start, end - start));
        if (end == text.size()) return;
        // CR LF counts as one break. "a\r\nb\rc" gives a, b, c, and "a\n" gives "a" then an empty
        // line.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

// The text a string list would read back after being set from text.
static std::string JoinedLines(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    bool first = true;
    // Normalises every break to LF, which is how StringsToPropText joins a list.
    ForEachLine(text, [&](std::string_view line) {
        if (!first) joined.push_back('\n');
        first = false;
        joined += line;
    });
    return joined;
}

// The script escapes of a string list's text: \n a line break, \\ one backslash.
static std::string UnescapedLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out.push_back(text[i + 1] == 'n' ? '\n' : '\\');
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

// Returns false so that callers can write return Fail(...).
static bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

static std::optional<long long> ParseInteger(std::string_view s) {
    s = Trimmed(s);
    // from_chars rejects a leading '+', so one is removed here. The whole trimmed text must parse,
    // and overflow gives nothing. " +42 " gives 42, while "4x" and "++1" give nothing.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// String kinds store the text directly: tkString untouched, components and pictures trimmed, and
// string lists unescaped. Ordinal kinds are parsed from the trimmed text. An own FromText bypasses
// MinValue and MaxValue.
bool SetPropText(TObject& instance, const TPropInfo& prop, std::string_view text, std::string* error) {
    if (prop.ReadOnly()) return Fail(error, "property " + prop.Name + " is read-only");
    if (prop.Kind == tkString) {
        SetStrProp(instance, prop, std::string(text));
        return true;
    }
    if (prop.Kind == tkComponent || prop.Kind == tkPicture) {
        SetStrProp(instance, prop, std::string(Trimmed(text)));
        return true;
    }
    if (prop.Kind == tkStrings) {
        SetStrProp(instance, prop, UnescapedLines(text));
        return true;
    }
    const std::string_view t = Trimmed(text);
    // The message quotes the text as given, untrimmed.
    const std::string bad = "'" + std::string(text) + "' is not a valid value for " + prop.Name;
    long long value = 0;
    if (prop.FromText) {
        auto v = prop.FromText(t);
        if (!v) return Fail(error, bad);
        SetOrdProp(instance, prop, *v);
        return true;
    }
    switch (prop.Kind) {
    case tkInteger: {
        auto v = ParseInteger(t);
        if (!v) return Fail(error, bad);
        if (*v < prop.MinValue || *v > prop.MaxValue)
            return Fail(error, "'" + std::string(t) + "' is out of range for " + prop.Name + " (" +
                                   std::to_string(prop.MinValue) + " to " + std::to_string(prop.MaxValue) + ")");
        value = *v;
        break;
    }
    case tkBoolean:
        // Matched without regard to case, so "true" is accepted.
        if (SameText(t, "True"))
            value = 1;
        else if (SameText(t, "False"))
            value = 0;
        else
            return Fail(error, bad);
        break;
    case tkColor: {
        auto c = StringToColor(t);
        if (!c) return Fail(error, bad);
        value = *c;
        break;
    }
    case tkEnumeration: {
        auto v = prop.EnumType ? prop.EnumType->Value(t) : std::nullopt;
        if (!v) return Fail(error, bad);
        value = *v;
        break;
    }
    case tkSet: {
        // The brackets are optional, so "[a, b]" and "a,b" give the same bits, and "[]" or ""
        // gives 0. A repeated name sets the same bit again. Ordinals from 64 up are refused
        // because they would not fit the word.
        std::string_view body = t;
        if (body.size() >= 2 && body.front() == '[' && body.back() == ']')
            body = body.substr(1, body.size() - 2);
        unsigned long long bits = 0;
        while (!Trimmed(body).empty()) {
            const std::size_t comma = body.find(',');
            const std::string_view item = Trimmed(body.substr(0, comma));
            auto v = prop.EnumType ? prop.EnumType->Value(item) : std::nullopt;
            if (!v || *v >= 64) return Fail(error, bad);
            bits |= 1ull << *v;
            if (comma == std::string_view::npos) break;
            body.remove_prefix(comma + 1);
        }
        value = static_cast<long long>(bits);
        break;
    }
    // These kinds returned above; they are listed to cover the switch.
    case tkString:
    case tkStrings:
    case tkComponent:
    case tkPicture:
        break;
    }
    // A single store after all parsing succeeded, so a refused text leaves the property unchanged.
    SetOrdProp(instance, prop, value);
    return true;
}

bool PropHasText(const TObject& instance, const TPropInfo& prop, std::string_view text) {
    // An own HasText is tried first and gets the trimmed text.
    if (prop.HasText) return prop.HasText(instance, Trimmed(text));
    if (prop.Kind == tkComponent) return GetPropText(instance, prop) == Trimmed(text);
    // The text is unescaped and its breaks are normalised to LF before being compared with the
    // stored join.
    if (prop.Kind == tkStrings) return GetStrProp(instance, prop) == JoinedLines(UnescapedLines(text));
    if (prop.Kind == tkColor) {
        const std::string_view t = Trimmed(text);
        std::optional<long long> v;
        if (prop.FromText)
            v = prop.FromText(t);
        else if (const std::optional<TColor> c = StringToColor(t))
            v = *c;
        // Compares numerically as TColor, so two names of one colour both match. Text that parses
        // as no colour gives false.
        return v && static_cast<TColor>(*v) == static_cast<TColor>(GetOrdProp(instance, prop));
    }
    // An exact comparison with untrimmed, case-sensitive text, so " True" or "true" does not match
    // "True".
    return GetPropText(instance, prop) == text;
}

std::string GetPropLineText(const TObject& instance, const TPropInfo& prop) {
    std::string text = GetPropText(instance, prop);
    if (prop.Kind != tkStrings) return text;
    std::string escaped;
    escaped.reserve(text.size());
    // Inverts UnescapedLines. A line break becomes the two chars \n and a backslash is doubled, so
    // a stored backslash followed by n survives the round trip.
    for (char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped.push_back(c);
    }
    return escaped;
}

// Process-wide and null until SetReferenceFormLookup installs a function.
static TReferenceFormLookup ReferenceFormLookup = nullptr;

void SetReferenceFormLookup(TReferenceFormLookup lookup) {
    ReferenceFormLookup = lookup;
}

TComponent* ResolveComponentReference(const TComponent& referrer, std::string_view name) {
    const TComponent* form = referrer.Owner();
    // Without an owner there is no form to search.
    if (!form || name.empty()) return nullptr;
    const std::size_t dot = name.find('.');
    // Only the first dot splits the name, so "F.a.b" looks up "a.b" in F.
    if (dot == std::string_view::npos) return form->FindComponent(name);
    const std::string_view formName = name.substr(0, dot);
    // A prefix naming the referrer's own form, in any case, searches that form without any lookup.
    if (!SameText(form->Name(), formName)) {
        if (ReferenceFormLookup) {
            form = ReferenceFormLookup(formName);
        } else {
            const TComponent* root = form;
            while (root->Owner())
                root = root->Owner();
            // Without a lookup, the prefix may name the topmost owner itself or one of its
            // components.
            form = SameText(root->Name(), formName) ? root : root->FindComponent(formName);
        }
        if (!form) return nullptr;
    }
    return form->FindComponent(name.substr(dot + 1));
}

std::string ComponentReferenceText(const TComponent& referrer, const TComponent* target) {
    if (!target) return {};
    const TComponent* form = target->Owner();
    // A bare name is used for a target in the referrer's form, an unowned target, or a target
    // whose form has an empty name. Otherwise a button OkButton on form Main, referred to from
    // another form, reads "Main.OkButton".
    if (!form || form == referrer.Owner() || form->Name().empty()) return target->Name();
    return form->Name() + "." + target->Name();
}

std::string BadComponentReference(const TComponent* found, std::string_view name, std::string_view what) {
    // No component by that name gives "no image list named 'X'". The wrong kind gives "'X' is no
    // image list (it is a …)".
    if (!found) return "no " + std::string(what) + " named '" + std::string(name) + "'";
    return "'" + std::string(name) + "' is no " + std::string(what) + " (it is a " + found->ClassName() + ")";
}

// Lines are joined by LF with no trailing break. An empty list and a list of one empty line both
// give "".
std::string StringsToPropText(const TStrings& strings) {
    std::string text;
    for (int i = 0, n = strings.Count(); i < n; ++i) {
        if (i > 0) text.push_back('\n');
        text += strings[i];
    }
    return text;
}

void StringsFromPropText(TStrings& strings, std::string_view text) {
    // EndUpdate is paired with BeginUpdate on both the normal and the throwing path, and the
    // exception is rethrown. A throw from Add leaves the lines added so far in place.
    strings.BeginUpdate();
    try {
        strings.Clear();
        ForEachLine(text, [&](std::string_view line) { (void)strings.Add(std::string(line)); });
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}
