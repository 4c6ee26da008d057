// The classic faces of the list family, painted from their face descriptions: the scroll bar's
// track pattern and its thumb's grip, the track bar's thumbs, the glyphs on a list's items, and
// the header control's strip with where its sections place their content.

#include "ClassicFaceCases.h"
#include "support/PixelPicture.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemes.h"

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

template <ThemedDetail E>
TNuvFace Thumb(E Detail, TNuvFaceState State, TNuvFaceFlags Flags, const TRect& Rect) {
    TNuvFace face = Face(Detail, Rect, Yellow);
    face.State = State;
    face.Flags = Flags;
    return face;
}

TEST(ClassicLists, ScrollBarFacesPaintTheirPatterns) {
    const TClassicCase cases[] = {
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
        // Given what lies beneath (the bar's thumb panel), the thumb is that alone: no colour, no grip.
        {"thumb over what lies beneath",
         [] {
             TNuvFace face = Face(tsThumbBtnHorzPressed, {0, 0, 16, 7}, Yellow);
             face.Beneath = [](TCanvas& c, const TRect& r) { c.FillRect(r.Inflated(-1, -1), clWhite); };
             return face;
         }(),
         {16, 7},
         Rows("................", ".wwwwwwwwwwwwww.", ".wwwwwwwwwwwwww.", ".wwwwwwwwwwwwww.",
              ".wwwwwwwwwwwwww.", ".wwwwwwwwwwwwww.", "................"),
         {2, 2, 14, 5}},
        // The size box and the gripper have no classic picture: the bevel and the grip are the
        // bar's own.
        {"size box", Face(tsSizeBoxRightAlign, {0, 0, 3, 2}), {3, 2}, Rows("...", "..."), {0, 0, 3, 2}},
        {"gripper", Face(tsGripperHorzNormal, {0, 0, 3, 2}), {3, 2}, Rows("...", "..."), {0, 0, 3, 2}},
    };
    ExpectClassicFaces(cases, Back, Legend);
}

// The track bar's thumbs from the edge rules: raised outer soft highlight / dark shadow, raised
// inner shadow on the right and bottom, the bottom-right sides owning the corners where the
// colours meet; a pentagon's outline in highlight, its sides facing right, down or down-right in
// dark shadow with shadow one pixel in. The classic grey shadow is the grip's grey, hence a legend
// of their own.
TEST(ClassicLists, TrackBarThumbsPaintBoxesAndPentagons) {
    const TLegend thumbLegend{
        {Back, '.'}, {clBtnHighlight, 'w'}, {clBtnShadow, 's'}, {cl3DDkShadow, 'd'}, {Yellow, 'y'}};
    const TClassicCase cases[] = {
        // Ticks on both sides: the body framed by the soft raised outer edge and the inner edge's
        // right and bottom sides; what is left inside is the content.
        {"box",
         Thumb(ttbThumbNormal, fsNormal, {}, {0, 0, 5, 4}),
         {5, 4},
         Rows("wwwwd", "wyysd", "wsssd", "ddddd"),
         {1, 1, 3, 2}},
        // Held: the body is the checkerboard, yellow where the canvas's x + y is even.
        {"box held",
         Thumb(ttbThumbVertPressed, fsPressed, {}, {1, 0, 6, 4}),
         {7, 4},
         Rows(".wwwwd.", ".wwysd.", ".wsssd.", ".ddddd."),
         {2, 1, 4, 2}},
        // Flat: no edges and no checkerboard, held or not.
        {"flat box held",
         Thumb(ttbThumbPressed, fsPressed, {ffFlat}, {0, 0, 3, 2}),
         {3, 2},
         Rows("yyy", "yyy"),
         {0, 0, 3, 2}},
        // Pointing down, 5 wide: corners (0,0) (4,0) (4,4) (2,6) (0,4); the right side and the
        // right slant dark, shadow a pixel left of them.
        {"pointing down",
         Thumb(ttbThumbBottomNormal, fsNormal, {}, {0, 0, 5, 7}),
         {5, 7},
         Rows("wwwwd", "wyysd", "wyysd", "wyysd", "wyysd", ".wsd.", "..d.."),
         {0, 0, 5, 7}},
        // Pointing up and flat: the outline alone around a solid body, though held.
        {"pointing up flat held",
         Thumb(ttbThumbTopPressed, fsPressed, {ffFlat}, {0, 0, 5, 7}),
         {5, 7},
         Rows("..w..", ".wyw.", "wyyyw", "wyyyw", "wyyyw", "wyyyw", "wwwww"),
         {0, 0, 5, 7}},
        // Pointing right on a vertical bar: the slant's shadow is a pixel up, across the track.
        {"pointing right",
         Thumb(ttbThumbRightNormal, fsNormal, {}, {0, 0, 7, 5}),
         {7, 5},
         Rows("wwwww..", "wyyyyw.", "wyyyysd", "wssssd.", "ddddd.."),
         {0, 0, 7, 5}},
        // Pointing left, disabled: the checkerboard as when held, laid from the canvas, not the
        // face (the face starts at x = 1).
        {"pointing left disabled",
         Thumb(ttbThumbLeftDisabled, fsDisabled, {}, {1, 0, 8, 5}),
         {8, 5},
         Rows("...wwwwd", "..wywysd", ".wywywsd", "..wssssd", "...ddddd"),
         {1, 0, 8, 5}},
    };
    ExpectClassicFaces(cases, Back, thumbLegend);
}

template <ThemedDetail E> TNuvFace ItemGlyph(E Detail, TNuvFaceState State, bool Flat, const TRect& Rect) {
    TNuvFace face = Face(Detail, Rect);
    face.State = State;
    face.Flags.Include(ffListItem);
    if (Flat) face.Flags.Include(ffFlat);
    return face;
}

TNuvFace Placed(TNuvFace Face, const TRect& Glyph) {
    Face.GlyphRect = Glyph;
    return Face;
}

// A list item's check box: its value from the normal-state detail, greyed by the face state. Not
// flat, a sunken edge (outer shadow / highlight, inner dark shadow / light) round the window
// colour, or the face colour when disabled; flat, only what lies two pixels in, framed one pixel
// in by the shadow colour, the outermost ring left alone. The classic scheme gives the light the
// face's colour, the window the highlight's, the grey text the shadow's, so 'c', 'w' and 's'
// stand for both of each pair. A 7 x 7 box's check mark is the one pixel at its centre.
TEST(ClassicLists, ListItemCheckBoxesGreyByTheFaceStateAndHaveAFlatBoxOfTheirOwn) {
    const TLegend glyphLegend{{Back, '.'},         {clBtnHighlight, 'w'}, {clBtnShadow, 's'},
                              {cl3DDkShadow, 'd'}, {clBtnFace, 'c'},      {clWindowText, 'k'}};
    const TClassicCase cases[] = {
        {"box",
         ItemGlyph(tbCheckBoxUncheckedNormal, fsNormal, false, {0, 0, 5, 5}),
         {5, 5},
         Rows("ssssw", "sddcw", "sdwcw", "scccw", "wwwww"),
         {0, 0, 5, 5}},
        // The detail stays normal; the face state alone greys the inside.
        {"box disabled",
         ItemGlyph(tbCheckBoxUncheckedNormal, fsDisabled, false, {0, 0, 5, 5}),
         {5, 5},
         Rows("ssssw", "sddcw", "sdccw", "scccw", "wwwww"),
         {0, 0, 5, 5}},
        {"flat box",
         ItemGlyph(tbCheckBoxUncheckedNormal, fsNormal, true, {0, 0, 6, 6}),
         {6, 6},
         Rows("......", ".ssss.", ".swws.", ".swws.", ".ssss.", "......"),
         {0, 0, 6, 6}},
        {"flat box checked",
         ItemGlyph(tbCheckBoxCheckedNormal, fsNormal, true, {0, 0, 7, 7}),
         {7, 7},
         Rows(".......", ".sssss.", ".swwws.", ".swkws.", ".swwws.", ".sssss.", "......."),
         {0, 0, 7, 7}},
        // Mixed: the highlight and face checkerboard (highlight where x + y is even) and, disabled,
        // the mark in grey text.
        {"flat box mixed disabled",
         ItemGlyph(tbCheckBoxMixedNormal, fsDisabled, true, {0, 0, 7, 7}),
         {7, 7},
         Rows(".......", ".sssss.", ".swcws.", ".scscs.", ".swcws.", ".sssss.", "......."),
         {0, 0, 7, 7}},
        // A glyph rectangle places the glyph: the plain box above, a pixel right and down.
        {"box placed by its glyph rectangle",
         Placed(ItemGlyph(tbCheckBoxUncheckedNormal, fsNormal, false, {0, 0, 6, 6}), {1, 1, 6, 6}),
         {6, 6},
         Rows("......", ".ssssw", ".sddcw", ".sdwcw", ".scccw", ".wwwww"),
         {1, 1, 6, 6}},
        // A given empty one shows no glyph, flat or not: a list with pictures of its own asks none.
        {"box with an empty glyph rectangle",
         Placed(ItemGlyph(tbCheckBoxCheckedNormal, fsNormal, false, {0, 0, 5, 5}), {5, 5, 5, 5}),
         {5, 5},
         Rows(".....", ".....", ".....", ".....", "....."),
         {5, 5, 5, 5}},
        {"flat radio with an empty glyph rectangle",
         Placed(ItemGlyph(tbRadioButtonCheckedNormal, fsDisabled, true, {0, 0, 5, 5}), {2, 0, 2, 5}),
         {5, 5},
         Rows(".....", ".....", ".....", ".....", "....."),
         {2, 0, 2, 5}},
    };
    ExpectClassicFaces(cases, Back, glyphLegend);
}

// The radio glyph, and a check box that is not flat, are the frame control's glyph for the item's
// value, greyed by the face state and flat by the face's flag.
TEST(ClassicLists, ListItemGlyphsAreTheFrameControlsForTheirValueAndFaceState) {
    const struct {
        const char* Name;
        TNuvFace Face;
        unsigned Flags;
    } cases[] = {
        {"radio", ItemGlyph(tbRadioButtonUncheckedNormal, fsNormal, false, {1, 1, 12, 12}), DFCS_BUTTONRADIO},
        {"radio checked disabled", ItemGlyph(tbRadioButtonCheckedNormal, fsDisabled, false, {1, 1, 12, 12}),
         DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE},
        {"radio checked flat", ItemGlyph(tbRadioButtonCheckedNormal, fsNormal, true, {1, 1, 12, 12}),
         DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_FLAT},
        {"check checked disabled", ItemGlyph(tbCheckBoxCheckedNormal, fsDisabled, false, {1, 1, 12, 12}),
         DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE},
        {"check mixed", ItemGlyph(tbCheckBoxMixedNormal, fsNormal, false, {1, 1, 12, 12}),
         DFCS_BUTTON3STATE | DFCS_CHECKED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap actual = MakeBitmap(13, 13, Back), expected = MakeBitmap(13, 13, Back);
        EXPECT_EQ(PaintClassicFace(actual.Canvas(), c.Face), c.Face.Rect);
        expected.Canvas().DrawFrameControl(c.Face.Rect, DFC_BUTTON, c.Flags);
        EXPECT_TRUE(SamePixels(actual, expected));
    }
}

TNuvFace HeaderPart(TNuvFace::THeaderPart Part, TNuvFaceState State, TNuvFaceFlags Flags, const TRect& Rect) {
    TNuvFace face =
        Face(Part == TNuvFace::hpSection && State == fsPressed ? thHeaderItemPressed : thHeaderItemNormal,
             Rect, Yellow);
    face.HeaderPart = Part;
    face.State = State;
    face.Flags = Flags;
    return face;
}

// The header control's strip from the edge rules: the soft raised edge is a highlight / dark shadow
// outer ring and a 3-D light (the face colour here) / shadow inner one, the bottom-right sides
// owning the corners; the flat edge a shadow ring and a button-face ring.
TEST(ClassicLists, HeaderStripPartsPaintThePlatformHeader) {
    const TLegend headerLegend{{Back, '.'},         {clBtnHighlight, 'w'}, {clBtnFace, 'c'},
                               {cl3DDkShadow, 'd'}, {clBtnShadow, 's'},    {Yellow, 'y'}};
    const TRect section{0, 0, 14, 7};
    const TClassicCase cases[] = {
        // The content: six pixels in at the sides, two at the top and bottom.
        {"section",
         HeaderPart(TNuvFace::hpSection, fsNormal, {}, section),
         {14, 7},
         Rows("wwwwwwwwwwwwwd", "wcccccccccccsd", "wcyyyyyyyyyysd", "wcyyyyyyyyyysd", "wcyyyyyyyyyysd",
              "wssssssssssssd", "dddddddddddddd"),
         {6, 2, 8, 5}},
        {"hot section",
         HeaderPart(TNuvFace::hpSection, fsHot, {}, section),
         {14, 7},
         Rows("wwwwwwwwwwwwwd", "wcccccccccccsd", "wcyyyyyyyyyysd", "wcyyyyyyyyyysd", "wcyyyyyyyyyysd",
              "wssssssssssssd", "dddddddddddddd"),
         {6, 2, 8, 5}},
        // Pressed: the flat edge, the content a pixel right and down.
        {"pressed section",
         HeaderPart(TNuvFace::hpSection, fsPressed, {}, section),
         {14, 7},
         Rows("ssssssssssssss", "sccccccccccccs", "scyyyyyyyyyycs", "scyyyyyyyyyycs", "scyyyyyyyyyycs",
              "sccccccccccccs", "ssssssssssssss"),
         {7, 3, 9, 6}},
        // Flat: the colour, and the divider two pixels short of the top and bottom.
        {"flat section",
         HeaderPart(TNuvFace::hpSection, fsNormal, TNuvFaceFlags{ffFlat}, section),
         {14, 7},
         Rows("yyyyyyyyyyyyyy", "yyyyyyyyyyyyyy", "yyyyyyyyyyyysw", "yyyyyyyyyyyysw", "yyyyyyyyyyyysw",
              "yyyyyyyyyyyyyy", "yyyyyyyyyyyyyy"),
         {6, 2, 8, 5}},
        {"pressed flat section",
         HeaderPart(TNuvFace::hpSection, fsPressed, TNuvFaceFlags{ffFlat}, section),
         {14, 7},
         Rows("yyyyyyyyyyyyyy", "yyyyyyyyyyyyyy", "yyyyyyyyyyyysw", "yyyyyyyyyyyysw", "yyyyyyyyyyyysw",
              "yyyyyyyyyyyyyy", "yyyyyyyyyyyyyy"),
         {7, 3, 9, 6}},
        // The rest of the strip: the section at rest whatever its state, its content all of it.
        {"rest",
         HeaderPart(TNuvFace::hpRest, fsPressed, {}, {0, 0, 5, 4}),
         {5, 4},
         Rows("wwwwd", "wccsd", "wsssd", "ddddd"),
         {0, 0, 5, 4}},
        {"flat rest",
         HeaderPart(TNuvFace::hpRest, fsNormal, TNuvFaceFlags{ffFlat}, {1, 1, 5, 4}),
         {6, 4},
         Rows("......", ".yyyy.", ".yyyy.", ".yyyy."),
         {1, 1, 5, 4}},
    };
    ExpectClassicFaces(cases, Back, headerLegend);
}

// Where a section's image and caption go: the classic content for both, pushed while held, the
// image three pixels before the caption, prefixes shown, an owner-drawn section over the face; a
// theme's caption two pixels in and a pixel up, its image clipped by the section alone, a pixel
// before the caption, nothing pushed, an owner-drawn section on the bare canvas.
TEST(ClassicLists, HeaderSectionsLayOutTheirContentByTheLook) {
    const struct {
        const char* Name;
        TNuvThemeMode Mode;
        TNuvFaceState State;
        TNuvHeaderSectionLayout Expected;
    } cases[] = {
        {"classic", ttmNone, fsNormal, {{16, 7, 54, 25}, {16, 7, 54, 25}, 0, 3, DT_NOPREFIX, true}},
        {"classic hot", ttmNone, fsHot, {{16, 7, 54, 25}, {16, 7, 54, 25}, 0, 3, DT_NOPREFIX, true}},
        {"classic held", ttmNone, fsPressed, {{17, 8, 55, 26}, {17, 8, 55, 26}, 1, 3, DT_NOPREFIX, true}},
        {"themed", ttmNative, fsNormal, {{10, 5, 60, 27}, {12, 4, 58, 26}, 0, 1, 0, false}},
        {"themed held", ttmPlatform, fsPressed, {{10, 5, 60, 27}, {12, 4, 58, 26}, 0, 1, 0, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TNuvFace face = HeaderPart(TNuvFace::hpSection, c.State, {}, {10, 5, 60, 27});
        const TNuvHeaderSectionLayout got = NuvThemeServices().HeaderSectionLayout(c.Mode, face);
        EXPECT_EQ(got.ImageClip, c.Expected.ImageClip);
        EXPECT_EQ(got.Caption, c.Expected.Caption);
        EXPECT_EQ(got.ImageShift, c.Expected.ImageShift);
        EXPECT_EQ(got.ImageGap, c.Expected.ImageGap);
        EXPECT_EQ(got.TextFlags, c.Expected.TextFlags);
        EXPECT_EQ(got.OwnerDrawOverFace, c.Expected.OwnerDrawOverFace);
    }
}

TEST(ClassicLists, TheClassicLookKnowsWhichListPartsItPaints) {
    const struct {
        TThemedElementDetails Details;
        bool Expected;
    } cases[] = {
        {GetDetails(tsLowerTrackHorzNormal), true}, {GetDetails(tsUpperTrackVertDisabled), true},
        {GetDetails(tsThumbBtnVertPressed), true},  {GetDetails(tsGripperVertNormal), false},
        {GetDetails(tsSizeBoxRightAlign), false},   {GetDetails(ttbThumbNormal), true},
        {GetDetails(ttbThumbRightDisabled), true},  {GetDetails(ttbTrack), false},
        {GetDetails(ttbThumbTics), false},          {GetDetails(thHeaderItemPressed), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Details.Part);
        EXPECT_EQ(HasClassicFace(c.Details), c.Expected);
    }
}

} // namespace
