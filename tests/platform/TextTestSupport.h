#pragma once
// Helpers for the text tests: white bitmaps to draw on and what the ink on them looks like.

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <set>

inline TBitmap WhiteBitmap(int width, int height, TPixelFormat format = pf24bit) {
    TBitmap b(width, height, format);
    b.Fill(clWhite);
    return b;
}

// The bounding box of every pixel that differs from the background; empty when there is none.
inline TRect InkBox(const TBitmap& b, TColor background = clWhite) {
    TRect box;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y) != background) box.Unite(TRect::FromSize(x, y, 1, 1));
    return box;
}

inline bool InkOutside(const TBitmap& b, const TRect& inside, TColor background = clWhite) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (!inside.Contains(TPoint{x, y}) && b.GetPixel(x, y) != background) return true;
    return false;
}

inline std::set<TColor> Colours(const TBitmap& b) {
    std::set<TColor> colours;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            colours.insert(b.GetPixel(x, y));
    return colours;
}

// A canvas font as the tests use it: black, of the family and em size given.
inline void SetTestFont(TCanvas& canvas, const char* name, int height, TFontStyles style = 0) {
    canvas.Font().SetName(name);
    canvas.Font().SetHeight(height);
    canvas.Font().SetStyle(style);
    canvas.Font().SetColor(clBlack);
}
