#pragma once
// Enumerations shared by the painting utilities: gradient shapes and flags, and the vocabulary of
// frames (bevel, border and edge styles, frame sides, directions). Each enumeration carries one
// table of value names, read by property editors and settings files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

enum TNuvGradientStyle : std::uint8_t {
    gstHorizontal,
    gstVertical,
    gstSquare,
    gstElliptic,
    gstTopLeft,
    gstTopRight,
    gstBottomLeft,
    gstBottomRight,
    gstTopLeftDiagonal,
    gstTopRightDiagonal
};

// Gradient flags: a 16-bit set handed to the band painters.
using TNuvGradientFlags = std::uint16_t;
inline constexpr TNuvGradientFlags gfClip = 0x0001;     // restrict painting to the rectangle
inline constexpr TNuvGradientFlags gfBuffered = 0x0004; // paint off-screen, then copy
inline constexpr TNuvGradientFlags gfPalette = 0x1000;  // realize a palette of the band colours

enum TNuvBevelStyle : std::uint8_t {
    bvNone,
    bvLowered,
    bvRaised,
    bvFrameLowered,
    bvFrameRaised,
    bvNormal,
    bvShadow,
    bvSpace,
    bvFlat
};

enum TNuvBevelMode : std::uint8_t { bmCustom, bmStandard, bmEdge, bmWindows };

enum TNuvBorderStyle : std::uint8_t {
    lsNone,
    lsSingle,
    lsLowered,
    lsRaised,
    lsRaisedspb,
    lsLoweredspb,
    lsRaisedExt,
    lsLoweredExt,
    lsFrameInset,
    lsFrameOffset,
    lsWindowBorder,
    lsSingleRaised,
    lsSingleLowered,
    lsDoubleRaised,
    lsDoubleLowered
};

enum TNuvEdgeStyle : std::uint8_t {
    etRaisedInner,
    etRaisedOuter,
    etSunkenInner,
    etSunkenOuter,
    etBump,
    etEtched,
    etRaised,
    etSunken
};

enum TNuvFrameSide : std::uint8_t { fsBottom, fsLeft, fsRight, fsTop };

// A set of frame sides; its stored form is the bit mask (bottom 1, left 2, right 4, top 8).
class TNuvFrameSides {
public:
    constexpr TNuvFrameSides() = default;
    constexpr TNuvFrameSides(std::initializer_list<TNuvFrameSide> sides) {
        for (TNuvFrameSide s : sides)
            Include(s);
    }
    static constexpr TNuvFrameSides FromBits(std::uint8_t bits) {
        TNuvFrameSides s;
        s.FBits = bits & AllBits;
        return s;
    }
    static constexpr TNuvFrameSides All() { return FromBits(AllBits); }

    [[nodiscard]] constexpr std::uint8_t Bits() const { return FBits; }
    [[nodiscard]] constexpr bool Empty() const { return FBits == 0; }
    [[nodiscard]] constexpr bool Contains(TNuvFrameSide s) const { return (FBits & Bit(s)) != 0; }
    constexpr void Include(TNuvFrameSide s) { FBits |= Bit(s); }
    constexpr void Exclude(TNuvFrameSide s) { FBits &= ~Bit(s); }

    friend constexpr bool operator==(TNuvFrameSides, TNuvFrameSides) = default;

private:
    static constexpr std::uint8_t AllBits = 0x0F;
    static constexpr std::uint8_t Bit(TNuvFrameSide s) { return std::uint8_t(1u << s); }
    std::uint8_t FBits = 0;
};

enum TNuvDirection : std::uint8_t { tdRight, tdDown, tdLeft, tdUp };

// Value names, indexed by ordinal. Specialised once per enumeration below.
template <typename E> struct TNuvGraphNames;

template <> struct TNuvGraphNames<TNuvGradientStyle> {
    static constexpr std::array<std::string_view, 10> Items{
        "gstHorizontal", "gstVertical",   "gstSquare",      "gstElliptic",        "gstTopLeft",
        "gstTopRight",   "gstBottomLeft", "gstBottomRight", "gstTopLeftDiagonal", "gstTopRightDiagonal"};
};

template <> struct TNuvGraphNames<TNuvBevelStyle> {
    static constexpr std::array<std::string_view, 9> Items{"bvNone",         "bvLowered",     "bvRaised",
                                                           "bvFrameLowered", "bvFrameRaised", "bvNormal",
                                                           "bvShadow",       "bvSpace",       "bvFlat"};
};

template <> struct TNuvGraphNames<TNuvBevelMode> {
    static constexpr std::array<std::string_view, 4> Items{"bmCustom", "bmStandard", "bmEdge", "bmWindows"};
};

template <> struct TNuvGraphNames<TNuvBorderStyle> {
    static constexpr std::array<std::string_view, 15> Items{
        "lsNone",         "lsSingle",       "lsLowered",       "lsRaised",       "lsRaisedspb",
        "lsLoweredspb",   "lsRaisedExt",    "lsLoweredExt",    "lsFrameInset",   "lsFrameOffset",
        "lsWindowBorder", "lsSingleRaised", "lsSingleLowered", "lsDoubleRaised", "lsDoubleLowered"};
};

template <> struct TNuvGraphNames<TNuvEdgeStyle> {
    static constexpr std::array<std::string_view, 8> Items{"etRaisedInner", "etRaisedOuter", "etSunkenInner",
                                                           "etSunkenOuter", "etBump",        "etEtched",
                                                           "etRaised",      "etSunken"};
};

template <> struct TNuvGraphNames<TNuvFrameSide> {
    static constexpr std::array<std::string_view, 4> Items{"fsBottom", "fsLeft", "fsRight", "fsTop"};
};

template <> struct TNuvGraphNames<TNuvDirection> {
    static constexpr std::array<std::string_view, 4> Items{"tdRight", "tdDown", "tdLeft", "tdUp"};
};

// The value's name; empty for an ordinal outside the enumeration.
template <typename E> constexpr std::string_view GraphValueName(E value) {
    const auto& items = TNuvGraphNames<E>::Items;
    const std::size_t i = std::size_t(value);
    return i < items.size() ? items[i] : std::string_view{};
}

// The value with exactly this name (names are identifiers: letter case counts).
template <typename E> constexpr std::optional<E> GraphValueFromName(std::string_view name) {
    const auto& items = TNuvGraphNames<E>::Items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == name) return E(i);
    return std::nullopt;
}

template <typename E> constexpr std::size_t GraphValueCount() {
    return TNuvGraphNames<E>::Items.size();
}
