// The classic faces of the list family, painted from their face descriptions: the scroll bar's
// track pattern and its thumb's grip.

#include "support/PixelPicture.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvFace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TColor Back = 0x00123456;
// A face colour unlike any scheme colour, so the pattern's odd pixels are told from the white.
constexpr TColor Yellow = 0x0000E0F0;

const TLegend Legend{{Back, '.'}, {clWhite, 'w'}, {clBtnFace, 'c'}, {Yellow, 'y'}, {clGray, 'g'}};

template <ThemedDetail E> TNuvFace Face(E Detail, const TRect& Rect, TColor Color = clBtnFace) {
    TNuvFace face;
    face.SetDetail(Detail);
    face.Rect = Rect;
    face.Color = Color;
    return face;
}

struct TListCase {
    const char* Name;
    TNuvFace Face;
    TSize Size;
    std::string Pixels;
    TRect Content;
};

TEST(ClassicLists, ScrollBarFacesPaintTheirPatterns) {
    const TListCase cases[] = {
        // The track: white where x + y from the face's corner is even, the face's colour where odd.
        {"track",
         Face(tsLowerTrackHorzNormal, {0, 0, 5, 3}),
         {5, 3},
         Rows("wcwcw", "cwcwc", "wcwcw"),
         {0, 0, 5, 3}},
        // Laid from its own corner, not the canvas's: (1, 1) is white.
        {"track off the corner",
         Face(tsUpperTrackVertNormal, {1, 1, 5, 4}, Yellow),
         {6, 4},
         Rows("......", ".wywy.", ".ywyw.", ".wywy."),
         {1, 1, 5, 4}},
        // The grip: the face's colour, five grey lines across the axis in the area two pixels in,
        // at its second pixel and every other one after.
        {"grip across a horizontal thumb",
         Face(tsThumbBtnHorzHot, {0, 0, 16, 7}, Yellow),
         {16, 7},
         Rows("yyyyyyyyyyyyyyyy", "yyyyyyyyyyyyyyyy", "yyygygygygygyyyy", "yyygygygygygyyyy",
              "yyygygygygygyyyy", "yyyyyyyyyyyyyyyy", "yyyyyyyyyyyyyyyy"),
         {2, 2, 14, 5}},
        // Five lines need ten pixels of area: a shorter thumb shows as many as fit.
        {"grip across a short vertical thumb",
         Face(tsThumbBtnVertNormal, {0, 0, 5, 9}, Yellow),
         {5, 9},
         Rows("yyyyy", "yyyyy", "yyyyy", "yygyy", "yyyyy", "yygyy", "yyyyy", "yyyyy", "yyyyy"),
         {2, 2, 3, 7}},
        // The size box and the gripper have no classic picture: the bevel and the grip are the
        // bar's own.
        {"size box", Face(tsSizeBoxRightAlign, {0, 0, 3, 2}), {3, 2}, Rows("...", "..."), {0, 0, 3, 2}},
        {"gripper", Face(tsGripperHorzNormal, {0, 0, 3, 2}), {3, 2}, Rows("...", "..."), {0, 0, 3, 2}},
    };
    for (const TListCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap b = MakeBitmap(c.Size.cx, c.Size.cy, Back);
        EXPECT_EQ(PaintClassicFace(b.Canvas(), c.Face), c.Content);
        EXPECT_EQ(Art(b, Legend), c.Pixels);
    }
}

TEST(ClassicLists, TheClassicLookKnowsWhichListPartsItPaints) {
    const struct {
        TThemedElementDetails Details;
        bool Expected;
    } cases[] = {
        {GetDetails(tsLowerTrackHorzNormal), true}, {GetDetails(tsUpperTrackVertDisabled), true},
        {GetDetails(tsThumbBtnVertPressed), true},  {GetDetails(tsGripperVertNormal), false},
        {GetDetails(tsSizeBoxRightAlign), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Details.Part);
        EXPECT_EQ(HasClassicFace(c.Details), c.Expected);
    }
}

} // namespace
