#pragma once
// What every layer's pixel-exact tests share: bitmaps prepared in one colour, pictures of a
// bitmap as text (one character per pixel) so that a test states every pixel inside and outside
// the drawn region at once, whole-bitmap comparison that names where two pictures differ, and
// where the ink on a background lies.

#include "platform/raster/Bitmap.h"
#include "platform/core/Types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Which character stands for which colour; system colours are resolved before comparing.
using TLegend = std::vector<std::pair<TColor, char>>;

TBitmap MakeBitmap(int w, int h, TColor fill, TPixelFormat format = pf24bit);
// Every pixel in the colour Pixel(x, y) gives: a colour of its own per pixel shows where each
// one went.
TBitmap MakeBitmap(int w, int h, const std::function<TColor(int x, int y)>& Pixel,
                   TPixelFormat format = pf24bit);

// Every row starts with '\n', so that a raw-string expectation begins on a line of its own and
// its rows line up; a colour missing from the legend shows as '?'.
std::string Art(const TBitmap& b, const TLegend& legend);

// The same text from rows given one per argument: Rows("#..", ".#.").
template <class... T> std::string Rows(const T&... rows) {
    return (('\n' + std::string(rows)) + ...);
}

// Sizes and every pixel; a mismatch reports how many pixels differ and the first few of them.
::testing::AssertionResult SamePixels(const TBitmap& actual, const TBitmap& expected);

// The bounding box of every pixel that differs from the background; empty when there is none.
TRect InkBox(const TBitmap& b, TColor background = clWhite);
// True when any pixel outside `inside` differs from the background.
bool InkOutside(const TBitmap& b, const TRect& inside, TColor background = clWhite);
std::set<TColor> Colours(const TBitmap& b);

// Sets the fourth byte of every pixel of a 32-bit bitmap.
void SetAlphaBytes(TBitmap& b, std::uint8_t a);
// True when every pixel's fourth byte is still a.
bool AlphaBytesAre(const TBitmap& b, std::uint8_t a);
