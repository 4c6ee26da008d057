/*
 * Pixel helpers shared by the tests: they build bitmaps, turn them into one-character-per-pixel
 * text, compare two bitmaps pixel by pixel and find where ink lies. Every function walks rows top
 * to bottom and pixels left to right.
 */
#include "support/PixelPicture.h"

#include <cstdio>

TBitmap MakeBitmap(int w, int h, TColor fill, TPixelFormat format) {
    TBitmap b(w, h, format);
    b.Fill(fill);
    return b;
}

TBitmap MakeBitmap(int w, int h, const std::function<TColor(int x, int y)>& Pixel, TPixelFormat format) {
    TBitmap b(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Pixel(x, y));
    return b;
}

std::string Art(const TBitmap& b, const TLegend& legend) {
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        s += '\n';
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
    }
    return s;
}

::testing::AssertionResult SamePixels(const TBitmap& actual, const TBitmap& expected) {
    // Sizes are checked first, so the pixel loop never reads outside the smaller bitmap.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "sizes " << actual.Width() << "x" << actual.Height()
                                             << " and " << expected.Width() << "x" << expected.Height();
    std::string diffs;
    int count = 0;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.GetPixel(x, y) != expected.GetPixel(x, y) && ++count <= 8) {
                char buf[96];
                std::snprintf(buf, sizeof buf, " (%d,%d) is $%06X, expected $%06X;", x, y,
                              unsigned(actual.GetPixel(x, y)), unsigned(expected.GetPixel(x, y)));
                diffs += buf;
            }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << diffs;
}

TRect InkBox(const TBitmap& b, TColor background) {
    TRect box;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y) != background) box.Unite(TRect::FromSize(x, y, 1, 1));
    return box;
}

bool InkOutside(const TBitmap& b, const TRect& inside, TColor background) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (!inside.Contains(TPoint{x, y}) && b.GetPixel(x, y) != background) return true;
    return false;
}

std::set<TColor> Colours(const TBitmap& b) {
    std::set<TColor> colours;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            colours.insert(b.GetPixel(x, y));
    return colours;
}

void SetAlphaBytes(TBitmap& b, std::uint8_t a) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.ScanLine(y)[x * 4 + 3] = a;
}

bool AlphaBytesAre(const TBitmap& b, std::uint8_t a) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.ScanLine(y)[x * 4 + 3] != a) return false;
    return true;
}
