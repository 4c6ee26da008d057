#pragma once
// Tables of classic faces: each case is painted by the classic painter on a bitmap of one
// background colour, and both the content rectangle it answers and the picture, read through a
// legend, must be the ones worked out from the edge rules.

#include "support/PixelPicture.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvFace.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

struct TClassicCase {
    const char* Name;
    TNuvFace Face;
    TSize Size;
    std::string Pixels;
    TRect Content;
};

// Face over a control that paints what lies beneath it in one colour.
inline TNuvFace OverColour(TNuvFace Face, TColor Under) {
    Face.Beneath = [Under](TCanvas& c, const TRect& r) { c.FillRect(r, Under); };
    return Face;
}

inline void ExpectClassicFaces(std::span<const TClassicCase> Cases, TColor Back, const TLegend& Legend) {
    for (const TClassicCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        TBitmap b = MakeBitmap(c.Size.cx, c.Size.cy, Back);
        EXPECT_EQ(PaintClassicFace(b.Canvas(), c.Face), c.Content);
        EXPECT_EQ(Art(b, Legend), c.Pixels);
    }
}
