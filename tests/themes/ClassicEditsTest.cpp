// The classic faces of the edit family's parts, painted from a face description: the tree's
// header sections and expander boxes, and a check glyph placed inside a larger face.

#include "ThemeTestSupport.h"

#include "support/PixelPicture.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvFace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TColor Back = 0x00123456;

// The classic scheme gives the 3-D light the face's colour and the window the highlight's, so
// 'c' and 'w' stand for both of each pair.
const TLegend Legend{{Back, '.'},      {clBtnHighlight, 'w'}, {clBtnShadow, 's'}, {cl3DDkShadow, 'd'},
                     {clBtnFace, 'c'}, {clWindowText, 'k'}};

template <ThemedDetail E> TNuvFace Face(E Detail, TNuvFaceState State, const TRect& Rect, const TRect& Glyph = {}) {
    TNuvFace face;
    face.SetDetail(Detail);
    face.State = State;
    face.Rect = Rect;
    face.GlyphRect = Glyph;
    face.Color = clBtnFace;
    return face;
}

struct TClassicCase {
    const char* Name;
    TNuvFace Face;
    TSize Size;
    std::string Pixels;
    TRect Content;
};

// Soft raised edge: outer highlight / dark shadow, inner 3-D light / shadow; soft sunken outer:
// dark shadow / highlight. The bottom-right sides own the top-right and bottom-left corners.
TEST(ClassicEdits, FacesPaintTheClassicEdgesAndGlyphs) {
    const TRect r6x5{0, 0, 6, 5}, r9{0, 0, 9, 9};
    const TClassicCase cases[] = {
        {"header section", Face(thHeaderItemNormal, fsNormal, r6x5), {6, 5},
         Rows("wwwwwd", "wcccsd", "wcccsd", "wssssd", "dddddd"), r6x5},
        // Hot looks as the normal section does.
        {"header section hot", Face(thHeaderItemHot, fsHot, r6x5), {6, 5},
         Rows("wwwwwd", "wcccsd", "wcccsd", "wssssd", "dddddd"), r6x5},
        {"header section held", Face(thHeaderItemPressed, fsPressed, r6x5), {6, 5},
         Rows("dddddw", "dccccw", "dccccw", "dccccw", "wwwwww"), r6x5},
        // A frame in the shadow colour round the window colour; a minus through the middle row
        // and column 2 to 6, and for a closed item the upright through the middle column.
        {"expander closed", Face(ttGlyphClosed, fsNormal, r9), {9, 9},
         Rows("sssssssss", "swwwwwwws", "swwwkwwws", "swwwkwwws", "swkkkkkws", "swwwkwwws", "swwwkwwws",
              "swwwwwwws", "sssssssss"),
         r9},
        {"expander opened", Face(ttGlyphOpened, fsNormal, r9), {9, 9},
         Rows("sssssssss", "swwwwwwws", "swwwwwwws", "swwwwwwws", "swkkkkkws", "swwwwwwws", "swwwwwwws",
              "swwwwwwws", "sssssssss"),
         r9},
        // A check glyph in its own rectangle inside the face: the sunken box there, nothing around.
        {"check in its glyph rectangle", Face(tbCheckBoxUncheckedHot, fsHot, r9, {2, 2, 7, 7}), {9, 9},
         Rows(".........", ".........", "..ssssw..", "..sddcw..", "..sdwcw..", "..scccw..", "..wwwww..",
              ".........", "........."),
         TRect{2, 2, 7, 7}},
    };
    for (const TClassicCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(HasClassicFace(c.Face.Details()));
        TBitmap b = MakeBitmap(c.Size.cx, c.Size.cy, Back);
        EXPECT_EQ(PaintClassicFace(b.Canvas(), c.Face), c.Content);
        EXPECT_EQ(Art(b, Legend), c.Pixels);
    }
}

} // namespace
