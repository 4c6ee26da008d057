#pragma once
// The published-property registry: per class, a table of property name -> typed getter and
// setter, inherited by subclasses. A control can read another control's property by name (a
// parent's "ThemeMode"), and the UI script runner can read and write any published property as
// text. Enumerations are read and written by their value names.
//
// A string-list property (a list box's Items, a memo's Lines) reads as its lines joined by "\n"
// and is set from that form: every LF, CR LF or CR starts a new line, so N line breaks make N + 1
// lines, and the empty text makes an empty list (so a list of one empty line reads as an empty
// list does). Because a line of a UI script cannot hold a line break, setting also turns the
// two characters \n into a line break and \\ into one backslash; any other backslash is kept.
//
// A component property names another component: a component of the referrer's form by its name,
// or one of another form as "Form.Name" (the forms being those SetReferenceFormLookup finds).
// It reads back as it would be written, and the holder clears it when the component goes. A
// picture property reads as "" when empty, else as "(picture WIDTHxHEIGHT)", and is set from the
// name of an image file (the empty text clears it).

#include "platform/core/Enumerations.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TComponent;
class TObject;
class TStrings;

enum TTypeKind {
    tkInteger,
    tkBoolean,
    tkString,
    tkEnumeration,
    tkSet,
    tkColor,
    tkStrings,
    tkComponent,
    tkPicture
};

// The value names of one enumeration, indexed by ordinal: one table per enumeration.
struct TEnumInfo {
    std::string_view TypeName;
    std::span<const std::string_view> Names;

    // Empty when the ordinal is out of range.
    [[nodiscard]] std::string_view Name(long long ordinal) const;
    // Matched without regard to letter case; nothing for an unknown name.
    [[nodiscard]] std::optional<long long> Value(std::string_view name) const;
};

// The published names of an enumeration that has them in TNuvEnumNames: one table a type, shared
// by every class that publishes it.
template <typename E> const TEnumInfo& EnumInfoOf() {
    static const TEnumInfo info{TNuvEnumNames<E>::TypeName, TNuvEnumNames<E>::Items};
    return info;
}

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = tkInteger;
    const TEnumInfo* EnumType = nullptr; // tkEnumeration: its names; tkSet: the names of its bits
    // Ordinal kinds (integer, boolean, enumeration, set, colour) use GetOrd/SetOrd; the others use
    // GetStr/SetStr in the text forms above. A missing setter makes the property read-only.
    std::function<long long(const TObject&)> GetOrd;
    std::function<void(TObject&, long long)> SetOrd;
    std::function<std::string(const TObject&)> GetStr;
    std::function<void(TObject&, const std::string&)> SetStr;
    // Ordinal kinds may bring their own text form (cursor identifiers, for instance).
    std::function<std::string(long long)> ToText;
    std::function<std::optional<long long>(std::string_view)> FromText;
    // Integers set as text outside this range are refused (the setter may still clamp others).
    long long MinValue = std::numeric_limits<int>::min();
    long long MaxValue = std::numeric_limits<int>::max();
    // Whether the property holds what a text stands for, when that is more than its text form
    // (a picture and the file it was read from).
    std::function<bool(const TObject&, std::string_view)> HasText;

    [[nodiscard]] bool IsOrdinal() const {
        return Kind != tkString && Kind != tkStrings && Kind != tkComponent && Kind != tkPicture;
    }
    [[nodiscard]] bool ReadOnly() const { return IsOrdinal() ? !SetOrd : !SetStr; }
};

class TClassInfo {
public:
    TClassInfo(std::string_view name, const TClassInfo* parent, std::vector<TPropInfo> properties);
    // The index points into the property table, which a copy would not share.
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;
    TClassInfo(TClassInfo&&) = default;

    [[nodiscard]] const std::string& Name() const { return FName; }
    [[nodiscard]] const TClassInfo* Parent() const { return FParent; }
    [[nodiscard]] const std::vector<TPropInfo>& OwnProperties() const { return FProperties; }
    // Searches this class, then its ancestors; names match without regard to letter case, and a
    // subclass's property hides an ancestor's of the same name.
    [[nodiscard]] const TPropInfo* FindProperty(std::string_view name) const;
    // Every property, ancestors' first, hidden ones left out.
    [[nodiscard]] std::vector<const TPropInfo*> AllProperties() const;
    [[nodiscard]] bool InheritsFrom(const TClassInfo& other) const;

private:
    std::string FName;
    const TClassInfo* FParent;
    std::vector<TPropInfo> FProperties;
    // Every visible property, own and inherited, by its name in lower case: controls look up a
    // parent's property on every paint and theme change, and a walk of the whole chain costs a
    // comparison per property of a form.
    std::unordered_map<std::string, const TPropInfo*> FIndex;
};

// ---- access by name -------------------------------------------------------------------------
[[nodiscard]] const TPropInfo* GetPropInfo(const TObject& instance, std::string_view name);
[[nodiscard]] bool IsPublishedProp(const TObject& instance, std::string_view name);
[[nodiscard]] long long GetOrdProp(const TObject& instance, const TPropInfo& prop);
void SetOrdProp(TObject& instance, const TPropInfo& prop, long long value);
[[nodiscard]] std::string GetStrProp(const TObject& instance, const TPropInfo& prop);
void SetStrProp(TObject& instance, const TPropInfo& prop, const std::string& value);
// The published property a script most likely meant by an unknown name: one that other families
// of controls publish under that name for the same thing ("Down" where this one says "Pressed"),
// else the nearest by spelling; empty when none is near.
[[nodiscard]] std::string NearestPropertyName(const TObject& instance, std::string_view name);
// The kind of a property as a listing shows it: "Integer", "Boolean", "String", "Enumeration",
// "Set", "Color", "Strings", "Component" or "Picture".
[[nodiscard]] std::string_view PropKindName(TTypeKind kind);
// The ordinal of an enumeration property by name: nothing when the object publishes no such
// property or it is not an enumeration.
[[nodiscard]] std::optional<long long> GetEnumPropByName(const TObject& instance, std::string_view name);

// Text forms: integers in decimal, booleans "True"/"False", enumerations by value name, sets as
// "[name,name]", colours as ColorToString writes them.
[[nodiscard]] std::string GetPropText(const TObject& instance, const TPropInfo& prop);
// Parses and stores; on a bad value or a read-only property nothing changes, the result is false
// and error (when given) says why. What the setter itself raises passes through.
bool SetPropText(TObject& instance, const TPropInfo& prop, std::string_view text,
                 std::string* error = nullptr);
// Whether the property holds the value that text stands for when SetPropText reads it: a colour
// given by any of its names or numbers ("clRed", "$0000FF", "255"), a string list with the \n
// escapes; other kinds compare GetPropText's text exactly. False for text that is no value.
[[nodiscard]] bool PropHasText(const TObject& instance, const TPropInfo& prop, std::string_view text);
// GetPropText on one line: a string list's line breaks written as \n (and backslashes as \\).
[[nodiscard]] std::string GetPropLineText(const TObject& instance, const TPropInfo& prop);

// A component reference's text, both ways (see the top of this file). Resolving answers nothing
// when no component has the name; the referrer's owner is its form.
[[nodiscard]] TComponent* ResolveComponentReference(const TComponent& referrer, std::string_view name);
[[nodiscard]] std::string ComponentReferenceText(const TComponent& referrer, const TComponent* target);
// Where "Form.Name" finds Form: the forms layer answers with its open forms. Until one is set,
// the components of the referrer's topmost owner are searched.
using TReferenceFormLookup = TComponent* (*)(std::string_view formName);
void SetReferenceFormLookup(TReferenceFormLookup lookup);
// The message for a name that resolves to none, or to a component of another kind than What.
[[nodiscard]] std::string BadComponentReference(const TComponent* found, std::string_view name,
                                                std::string_view what);

// The text form of a string-list property, both ways (see the top of this file).
[[nodiscard]] std::string StringsToPropText(const TStrings& strings);
void StringsFromPropText(TStrings& strings, std::string_view text);

// ---- building a class's table ---------------------------------------------------------------
// Getters and setters are anything std::invoke accepts with (const C&) and (C&, value): member
// functions, lambdas. Pass nullptr as the setter of a read-only property.
template <class C> class TClassInfoBuilder {
public:
    TClassInfoBuilder(std::string_view name, const TClassInfo* parent) : FName(name), FParent(parent) {}

    template <class G, class S>
    TClassInfoBuilder& Int(std::string_view name, G get, S set,
                           long long min = std::numeric_limits<int>::min(),
                           long long max = std::numeric_limits<int>::max()) {
        Ordinal(name, tkInteger, nullptr, get, set);
        FProps.back().MinValue = min;
        FProps.back().MaxValue = max;
        return *this;
    }
    template <class G, class S> TClassInfoBuilder& Bool(std::string_view name, G get, S set) {
        return Ordinal(name, tkBoolean, nullptr, get, set);
    }
    template <class G, class S> TClassInfoBuilder& Color(std::string_view name, G get, S set) {
        return Ordinal(name, tkColor, nullptr, get, set);
    }
    template <class G, class S>
    TClassInfoBuilder& Enum(std::string_view name, const TEnumInfo& type, G get, S set) {
        return Ordinal(name, tkEnumeration, &type, get, set);
    }
    // A set of the enumeration's values: bit n stands for ordinal n.
    template <class G, class S>
    TClassInfoBuilder& Set(std::string_view name, const TEnumInfo& type, G get, S set) {
        return Ordinal(name, tkSet, &type, get, set);
    }
    // An integer property with its own text form.
    template <class G, class S>
    TClassInfoBuilder& IntText(std::string_view name, std::function<std::string(long long)> toText,
                               std::function<std::optional<long long>(std::string_view)> fromText, G get,
                               S set) {
        Ordinal(name, tkInteger, nullptr, get, set);
        FProps.back().ToText = std::move(toText);
        FProps.back().FromText = std::move(fromText);
        return *this;
    }
    template <class G, class S> TClassInfoBuilder& Str(std::string_view name, G get, S set) {
        TPropInfo p;
        p.Name = std::string(name);
        p.Kind = tkString;
        p.GetStr = [get](const TObject& o) {
            return std::string(std::invoke(get, static_cast<const C&>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            p.SetStr = [set](TObject& o, const std::string& v) { std::invoke(set, static_cast<C&>(o), v); };
        FProps.push_back(std::move(p));
        return *this;
    }

    // A component named as the top of this file says; get answers a T* (or a pointer to a base
    // of T), and set takes one. An empty name clears it; a name of no component, or of one that
    // is no T, is refused with a message that says which, What naming the kind ("image list").
    template <class T, class G, class S>
    TClassInfoBuilder& Ref(std::string_view name, std::string_view what, G get, S set) {
        TPropInfo p;
        p.Name = std::string(name);
        p.Kind = tkComponent;
        p.GetStr = [get](const TObject& o) {
            const C& c = static_cast<const C&>(o);
            return ComponentReferenceText(c, dynamic_cast<const TComponent*>(std::invoke(get, c)));
        };
        p.SetStr = [set, what = std::string(what)](TObject& o, const std::string& n) {
            C& c = static_cast<C&>(o);
            if (n.empty()) return std::invoke(set, c, nullptr);
            TComponent* found = ResolveComponentReference(c, n);
            auto* target = dynamic_cast<T*>(found);
            if (!target) throw std::invalid_argument(BadComponentReference(found, n, what));
            std::invoke(set, c, target);
        };
        FProps.push_back(std::move(p));
        return *this;
    }

    // Runs a shared group of entries (a family's common properties) inside a chain of calls.
    template <class F> TClassInfoBuilder& With(F add) {
        add(*this);
        return *this;
    }

    // A property of any kind whose accessors are built elsewhere (a picture, say).
    TClassInfoBuilder& Add(TPropInfo property) {
        FProps.push_back(std::move(property));
        return *this;
    }

    // A string list the object owns, reached by get with (C&), which answers a TStrings& or a
    // TStrings*; reading goes through the same accessor and only reads the list.
    template <class G> TClassInfoBuilder& Strings(std::string_view name, G get) {
        TPropInfo p;
        p.Name = std::string(name);
        p.Kind = tkStrings;
        auto list = [get](TObject& o) -> TStrings& {
            decltype(auto) l = std::invoke(get, static_cast<C&>(o));
            if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(l)>>)
                return *l;
            else
                return l;
        };
        p.GetStr = [list](const TObject& o) { return StringsToPropText(list(const_cast<TObject&>(o))); };
        p.SetStr = [list](TObject& o, const std::string& v) { StringsFromPropText(list(o), v); };
        FProps.push_back(std::move(p));
        return *this;
    }

    [[nodiscard]] TClassInfo Build() { return TClassInfo(FName, FParent, std::move(FProps)); }

private:
    template <class G, class S>
    TClassInfoBuilder& Ordinal(std::string_view name, TTypeKind kind, const TEnumInfo* type, G get, S set) {
        using TValue = std::decay_t<std::invoke_result_t<G, const C&>>;
        TPropInfo p;
        p.Name = std::string(name);
        p.Kind = kind;
        p.EnumType = type;
        // A set property reads and writes its bit word: bit n is value n of the type's names.
        p.GetOrd = [get](const TObject& o) {
            if constexpr (NuvSetType<TValue>)
                return static_cast<long long>(std::invoke(get, static_cast<const C&>(o)).Bits());
            else
                return static_cast<long long>(std::invoke(get, static_cast<const C&>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            p.SetOrd = [set](TObject& o, long long v) {
                if constexpr (NuvSetType<TValue>)
                    std::invoke(set, static_cast<C&>(o), TValue::FromBits(static_cast<std::uint64_t>(v)));
                else
                    std::invoke(set, static_cast<C&>(o), static_cast<TValue>(v));
            };
        FProps.push_back(std::move(p));
        return *this;
    }

    std::string_view FName;
    const TClassInfo* FParent;
    std::vector<TPropInfo> FProps;
};

// Declares a class's place in the registry: its own table (defined in the class's .cpp with a
// TClassInfoBuilder) and `inherited` for falling back to the base class's handling.
#define NUV_CLASS_INFO(Base)                                                                                 \
public:                                                                                                      \
    using inherited = Base;                                                                                  \
    static const TClassInfo& StaticClassInfo();                                                              \
    const TClassInfo& ClassInfo() const override {                                                           \
        return StaticClassInfo();                                                                            \
    }
