#pragma once
// The canvas font the text tests draw with.

#include "platform/raster/Canvas.h"

// A canvas font as the tests use it: black, of the family and em size given.
inline void SetTestFont(TCanvas& canvas, const char* name, int height, TFontStyles style = 0) {
    canvas.Font().SetName(name);
    canvas.Font().SetHeight(height);
    canvas.Font().SetStyle(style);
    canvas.Font().SetColor(clBlack);
}
