#pragma once
// The classic vocabulary every layer speaks: colours, points, sizes and half-open rectangles.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using TColor = std::uint32_t; // $00BBGGRR; system colours $FF0000nn

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clMaroon = 0x00000080;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clOlive = 0x00008080;
inline constexpr TColor clNavy = 0x00800000;
inline constexpr TColor clPurple = 0x00800080;
inline constexpr TColor clTeal = 0x00808000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clMoneyGreen = 0x00C0DCC0;
inline constexpr TColor clSkyBlue = 0x00F0CAA6;
inline constexpr TColor clCream = 0x00F0FBFF;
inline constexpr TColor clMedGray = 0x00A4A0A0;
inline constexpr TColor clScrollBar = 0xFF000000;
inline constexpr TColor clBackground = 0xFF000001;
inline constexpr TColor clActiveCaption = 0xFF000002;
inline constexpr TColor clInactiveCaption = 0xFF000003;
inline constexpr TColor clMenu = 0xFF000004;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowFrame = 0xFF000006;
inline constexpr TColor clMenuText = 0xFF000007;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clCaptionText = 0xFF000009;
inline constexpr TColor clActiveBorder = 0xFF00000A;
inline constexpr TColor clInactiveBorder = 0xFF00000B;
inline constexpr TColor clAppWorkSpace = 0xFF00000C;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clGrayText = 0xFF000011;
inline constexpr TColor clBtnText = 0xFF000012;
inline constexpr TColor clInactiveCaptionText = 0xFF000013;
inline constexpr TColor clBtnHighlight = 0xFF000014;
inline constexpr TColor cl3DDkShadow = 0xFF000015;
inline constexpr TColor cl3DLight = 0xFF000016;
inline constexpr TColor clInfoText = 0xFF000017;
inline constexpr TColor clInfoBk = 0xFF000018;
inline constexpr TColor clHotLight = 0xFF00001A;
inline constexpr TColor clGradientActiveCaption = 0xFF00001B;
inline constexpr TColor clGradientInactiveCaption = 0xFF00001C;
inline constexpr TColor clMenuHighlight = 0xFF00001D;
inline constexpr TColor clMenuBar = 0xFF00001E;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000u) == 0xFF000000u; }

// Resolves a system colour through the current system palette; clNone resolves to white, other
// values lose their high byte. Every colour computation goes through here, at the time it paints:
// nothing keeps a resolved system colour, so a change of look shows at the next paint.
TColor ColorToRGB(TColor c);
// The value a system colour index (0..30) resolves to in the current look.
TColor GetSysColor(int index);

// The looks the system palette comes in. Light is the classic palette, the one in use until the
// desktop asks for another.
enum class TSystemLook : std::uint8_t { Light, Dark, HighContrastLight, HighContrastDark };
// Switches the palette GetSysColor answers from. An accent, when given, becomes the selection
// (clHighlight, with clHighlightText black or white by ReadableTextOn), the hot light and the
// menu highlight of the light and dark looks; the high-contrast looks keep their own, as an
// accent of any colour could undo the contrast they are for.
void SetSystemLook(TSystemLook look, std::optional<TColor> accent = std::nullopt);
[[nodiscard]] TSystemLook CurrentSystemLook();
// What index resolves to in look with accent, whatever the current look.
[[nodiscard]] TColor SystemLookColor(TSystemLook look, std::optional<TColor> accent, int index);

// The relative luminance of a colour, 0 (black) to 1 (white): the sRGB channels made linear and
// weighted 0.2126 red, 0.7152 green, 0.0722 blue.
[[nodiscard]] double RelativeLuminance(TColor c);
// Black or white, whichever contrasts more with background: the contrast of two luminances
// being (lighter + 0.05) / (darker + 0.05), black wins above a luminance of about 0.179.
[[nodiscard]] TColor ReadableTextOn(TColor background);

inline constexpr std::uint8_t GetRValue(TColor c) { return c & 0xFF; }
inline constexpr std::uint8_t GetGValue(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr std::uint8_t GetBValue(TColor c) { return (c >> 16) & 0xFF; }
inline constexpr TColor RGB(int r, int g, int b) {
    return TColor(std::uint8_t(r)) | (TColor(std::uint8_t(g)) << 8) | (TColor(std::uint8_t(b)) << 16);
}

// The named colours in their canonical order: the first name with a value is the one written.
struct TColorName {
    std::string_view Name;
    TColor Value;
};
const TColorName* ColorNames(std::size_t& count);
// Identifier for a colour when it is a named colour, otherwise "$" and eight upper-case hex digits.
std::string ColorToString(TColor c);
// Identifier (any letter case), decimal, "$hex" or "0xhex"; nothing when the text is none of these.
std::optional<TColor> StringToColor(std::string_view s);

// Equal but for the letter case of ASCII letters (the classic SameText).
[[nodiscard]] bool SameText(std::string_view a, std::string_view b);

// a*b/c rounded to the nearest integer, halves away from zero, 64-bit intermediate; -1 when c is 0.
int MulDiv(int a, int b, int c);

// A wide coordinate brought back into the int range: geometry arithmetic saturates instead of
// wrapping, so an absurd rectangle degrades to a huge one rather than to a wrong one.
[[nodiscard]] constexpr int Saturate(std::int64_t v) {
    return int(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
[[nodiscard]] constexpr int AddSaturated(int a, int b) {
    return Saturate(std::int64_t(a) + b);
}
[[nodiscard]] constexpr int SubSaturated(int a, int b) {
    return Saturate(std::int64_t(a) - b);
}

// Where controls and forms may be, as on classic desktops: positions within
// +-MaxControlCoordinate and sizes up to MaxControlExtent. Sums of positions along any parent
// chain stay far from the int range, and a form's picture stays a size memory can hold.
inline constexpr int MaxControlCoordinate = 1 << 20;
inline constexpr int MaxControlExtent = 8192;
[[nodiscard]] constexpr int ClampControlCoordinate(int v) {
    return std::clamp(v, -MaxControlCoordinate, MaxControlCoordinate);
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// Half-open: Left and Top inside, Right and Bottom outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    static constexpr TRect FromSize(int l, int t, int w, int h) {
        return {l, t, AddSaturated(l, w), AddSaturated(t, h)};
    }

    [[nodiscard]] constexpr int Width() const { return SubSaturated(Right, Left); }
    [[nodiscard]] constexpr int Height() const { return SubSaturated(Bottom, Top); }
    [[nodiscard]] constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    [[nodiscard]] constexpr TPoint TopLeft() const { return {Left, Top}; }
    [[nodiscard]] constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    [[nodiscard]] constexpr bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    [[nodiscard]] constexpr bool Contains(const TRect& r) const {
        return r.IsEmpty() || (r.Left >= Left && r.Top >= Top && r.Right <= Right && r.Bottom <= Bottom);
    }

    constexpr void Offset(int dx, int dy) {
        Left = AddSaturated(Left, dx), Right = AddSaturated(Right, dx);
        Top = AddSaturated(Top, dy), Bottom = AddSaturated(Bottom, dy);
    }
    [[nodiscard]] constexpr TRect Offsetted(int dx, int dy) const {
        TRect r = *this;
        r.Offset(dx, dy);
        return r;
    }
    constexpr void Inflate(int dx, int dy) {
        Left = SubSaturated(Left, dx), Right = AddSaturated(Right, dx);
        Top = SubSaturated(Top, dy), Bottom = AddSaturated(Bottom, dy);
    }
    [[nodiscard]] constexpr TRect Inflated(int dx, int dy) const {
        TRect r = *this;
        r.Inflate(dx, dy);
        return r;
    }
    // Empty results collapse to the all-zero rectangle, as the classic IntersectRect does.
    constexpr void Intersect(const TRect& o) {
        TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
        *this = r.IsEmpty() ? TRect{} : r;
    }
    [[nodiscard]] constexpr TRect Intersected(const TRect& o) const {
        TRect r = *this;
        r.Intersect(o);
        return r;
    }
    // The bounding box; an empty operand does not count.
    constexpr void Unite(const TRect& o) {
        if (o.IsEmpty()) return;
        if (IsEmpty()) {
            *this = o;
            return;
        }
        *this = {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
    }
    [[nodiscard]] constexpr TRect United(const TRect& o) const {
        TRect r = *this;
        r.Unite(o);
        return r;
    }
    // Swaps edges so that Left <= Right and Top <= Bottom.
    [[nodiscard]] constexpr TRect Normalized() const {
        return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
    }

    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

inline constexpr TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
inline constexpr TPoint Point(int x, int y) { return {x, y}; }
