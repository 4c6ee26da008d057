#pragma once
// Pixel-exact canvas test utilities: bitmaps prepared in one colour and pictures of a bitmap
// as text, one character per pixel, so that a test states every pixel inside and outside the
// drawn region at once.

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <string>
#include <utility>
#include <vector>

using TLegend = std::vector<std::pair<TColor, char>>;

inline TBitmap MakeBitmap(int w, int h, TColor fill, TPixelFormat format = pf24bit) {
    TBitmap b(w, h, format);
    b.Fill(fill);
    return b;
}

// Rows separated by '\n'; a colour missing from the legend shows as '?'.
inline std::string Art(const TBitmap& b, const TLegend& legend) {
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const TColor c = b.GetPixel(x, y);
            char ch = '?';
            for (const auto& [color, mark] : legend)
                if (ColorToRGB(color) == c) {
                    ch = mark;
                    break;
                }
            s += ch;
        }
        s += '\n';
    }
    return s;
}

// Joins picture rows given one per argument: Rows("#..", ".#.").
template <class... T> std::string Rows(const T&... rows) {
    return ((std::string(rows) + '\n') + ...);
}

// Sets the fourth byte of every pixel of a 32-bit bitmap.
inline void SetAlphaBytes(TBitmap& b, std::uint8_t a) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.ScanLine(y)[x * 4 + 3] = a;
}

// True when every pixel's fourth byte is still a.
inline bool AlphaBytesAre(const TBitmap& b, std::uint8_t a) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.ScanLine(y)[x * 4 + 3] != a) return false;
    return true;
}
