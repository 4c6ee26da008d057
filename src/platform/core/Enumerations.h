#pragma once
// How an enumeration of this code base is written once and used everywhere: one value list
// generates both the enumeration and its table of value names (NUV_ENUMERATION), the names are
// read and written by ordinal or by name (property editors, settings and theme files, messages
// that name a value), and a set of values is one TNuvSetOf, not a hand-written bit mask. It sits
// in the core room so the platform, the painting utilities, the themes and the controls all
// speak of enumerations the same way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

// A set over the ordinals of an enumeration of at most 64 values.
template <typename E, std::size_t N> class TNuvSet {
    static_assert(N <= 64, "TNuvSet holds at most 64 values");

public:
    constexpr TNuvSet() = default;
    constexpr TNuvSet(std::initializer_list<E> items) {
        for (E e : items)
            Include(e);
    }
    static constexpr TNuvSet All() { return FromBits(~std::uint64_t(0)); }
    // The set whose bit n stands for value n; bits past the enumeration are dropped.
    static constexpr TNuvSet FromBits(std::uint64_t bits) {
        TNuvSet s;
        s.FBits = bits & (N == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << N) - 1);
        return s;
    }

    [[nodiscard]] constexpr bool Contains(E e) const { return InRange(e) && (FBits & Bit(e)) != 0; }
    constexpr void Include(E e) {
        if (InRange(e)) FBits |= Bit(e);
    }
    constexpr void Exclude(E e) {
        if (InRange(e)) FBits &= ~Bit(e);
    }
    [[nodiscard]] constexpr bool Empty() const { return FBits == 0; }
    [[nodiscard]] constexpr std::uint64_t Bits() const { return FBits; }

    friend constexpr bool operator==(TNuvSet, TNuvSet) = default;

private:
    static constexpr bool InRange(E e) { return std::size_t(e) < N; }
    static constexpr std::uint64_t Bit(E e) { return std::uint64_t(1) << std::size_t(e); }
    std::uint64_t FBits = 0;
};

// Value names by ordinal; specialised once per enumeration by NUV_ENUMERATION.
template <typename E> struct TNuvEnumNames;

// What generic code (theme files, mass colour changes, element lists) needs to know of an
// enumeration without knowing its type.
struct TNuvEnumTypeInfo {
    std::string_view Name;
    std::span<const std::string_view> ValueNames;

    [[nodiscard]] constexpr int Count() const { return int(ValueNames.size()); }
    // Empty for an ordinal outside the enumeration.
    [[nodiscard]] constexpr std::string_view ValueName(int ord) const {
        return ord >= 0 && ord < Count() ? ValueNames[std::size_t(ord)] : std::string_view{};
    }
    // The ordinal of the value with exactly this name (value names are identifiers).
    [[nodiscard]] constexpr std::optional<int> ValueOrd(std::string_view name) const {
        for (int i = 0; i < Count(); ++i)
            if (ValueNames[std::size_t(i)] == name) return i;
        return std::nullopt;
    }
};

template <typename E>
inline constexpr TNuvEnumTypeInfo NuvEnumTypeInfo{TNuvEnumNames<E>::TypeName, TNuvEnumNames<E>::Items};

template <typename E> inline constexpr int NuvEnumCount = int(TNuvEnumNames<E>::Items.size());

// By name and by value read only the value names, so an enumeration whose table was written by
// hand without its type name is read the same way.
template <typename E> constexpr std::string_view NuvEnumValueName(E value) {
    return TNuvEnumTypeInfo{{}, TNuvEnumNames<E>::Items}.ValueName(int(value));
}

template <typename E> constexpr std::optional<E> NuvEnumValueFromName(std::string_view name) {
    if (auto ord = TNuvEnumTypeInfo{{}, TNuvEnumNames<E>::Items}.ValueOrd(name)) return E(*ord);
    return std::nullopt;
}

template <typename E> using TNuvSetOf = TNuvSet<E, std::size_t(NuvEnumCount<E>)>;

template <typename T> inline constexpr bool NuvSetType = false;
template <typename E, std::size_t N> inline constexpr bool NuvSetType<TNuvSet<E, N>> = true;

#define NUV_ENUM_VALUE(name) name,
#define NUV_ENUM_NAME(name) std::string_view(#name),
#define NUV_ENUMERATION(Type, Values)                                                                        \
    enum Type : std::uint8_t { Values(NUV_ENUM_VALUE) };                                                     \
    template <> struct TNuvEnumNames<Type> {                                                                 \
        static constexpr std::string_view TypeName = #Type;                                                  \
        static constexpr std::array Items{Values(NUV_ENUM_NAME)};                                            \
    };
