#pragma once
// Renders a bitmap region as text, one character per pixel, so pixel-exact expectations can be
// drawn by hand and a mismatch shows where it is.

#include "platform/Bitmap.h"

#include <string>
#include <utility>
#include <vector>

using TLegend = std::vector<std::pair<char, TColor>>;

// Rows separated by '\n' (a leading '\n' too, so raw-string expectations line up); a colour not
// in the legend shows as '?'.
inline std::string Picture(const TBitmap& bmp, const TLegend& legend) {
    std::string s;
    for (int y = 0; y < bmp.Height(); ++y) {
        s += '\n';
        for (int x = 0; x < bmp.Width(); ++x) {
            const TColor c = bmp.GetPixel(x, y);
            char ch = '?';
            for (const auto& [key, value] : legend)
                if (value == c) {
                    ch = key;
                    break;
                }
            s += ch;
        }
    }
    return s;
}

// A 32-bit bitmap filled with one colour.
inline TBitmap FilledBitmap(int w, int h, TColor background) {
    TBitmap bmp(w, h, pf32bit);
    bmp.Fill(background);
    return bmp;
}
