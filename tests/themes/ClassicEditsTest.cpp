// The classic faces of the edit family's parts, painted from a face description: the tree's
// header sections and expander boxes, a check glyph placed inside a larger face, and the combo
// box's border and drop-down button.

#include "ClassicFaceCases.h"
#include "ThemeTestSupport.h"

#include "support/PixelPicture.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TColor Back = 0x00123456;

// The classic scheme gives the 3-D light the face's colour and the window the highlight's, so
// 'c' and 'w' stand for both of each pair; 'k' is the black of window text, window frame and
// button text alike.
const TLegend Legend{{Back, '.'},         {clBtnHighlight, 'w'}, {clBtnShadow, 's'},
                     {cl3DDkShadow, 'd'}, {clBtnFace, 'c'},      {clWindowText, 'k'}};

template <ThemedDetail E>
TNuvFace Face(E Detail, TNuvFaceState State, const TRect& Rect, const TRect& Glyph = {}) {
    TNuvFace face;
    face.SetDetail(Detail);
    face.State = State;
    face.Rect = Rect;
    face.GlyphRect = Glyph;
    face.Color = clBtnFace;
    return face;
}

TNuvFace Flagged(TNuvFace Face, TNuvFaceFlag Flag) {
    Face.Flags.Include(Flag);
    return Face;
}

// Soft raised edge: outer highlight / dark shadow, inner 3-D light / shadow; soft sunken outer:
// dark shadow / highlight. The bottom-right sides own the top-right and bottom-left corners.
TEST(ClassicEdits, FacesPaintTheClassicEdgesAndGlyphs) {
    const TRect r6x5{0, 0, 6, 5}, r7{0, 0, 7, 7}, r8{0, 0, 8, 8}, r9{0, 0, 9, 9};
    const TClassicCase cases[] = {
        {"header section",
         Face(thHeaderItemNormal, fsNormal, r6x5),
         {6, 5},
         Rows("wwwwwd", "wcccsd", "wcccsd", "wssssd", "dddddd"),
         r6x5},
        // Hot looks as the normal section does.
        {"header section hot",
         Face(thHeaderItemHot, fsHot, r6x5),
         {6, 5},
         Rows("wwwwwd", "wcccsd", "wcccsd", "wssssd", "dddddd"),
         r6x5},
        {"header section held",
         Face(thHeaderItemPressed, fsPressed, r6x5),
         {6, 5},
         Rows("dddddw", "dccccw", "dccccw", "dccccw", "wwwwww"),
         r6x5},
        // A frame in the shadow colour round the window colour; a minus through the middle row
        // and column 2 to 6, and for a closed item the upright through the middle column.
        {"expander closed",
         Face(ttGlyphClosed, fsNormal, r9),
         {9, 9},
         Rows("sssssssss", "swwwwwwws", "swwwkwwws", "swwwkwwws", "swkkkkkws", "swwwkwwws", "swwwkwwws",
              "swwwwwwws", "sssssssss"),
         r9},
        {"expander opened",
         Face(ttGlyphOpened, fsNormal, r9),
         {9, 9},
         Rows("sssssssss", "swwwwwwws", "swwwwwwws", "swwwwwwws", "swkkkkkws", "swwwwwwws", "swwwwwwws",
              "swwwwwwws", "sssssssss"),
         r9},
        // A check glyph in its own rectangle inside the face: the sunken box there, nothing around.
        {"check in its glyph rectangle",
         Face(tbCheckBoxUncheckedHot, fsHot, r9, {2, 2, 7, 7}),
         {9, 9},
         Rows(".........", ".........", "..ssssw..", "..sddcw..", "..sdwcw..", "..scccw..", "..wwwww..",
              ".........", "........."),
         TRect{2, 2, 7, 7}},
        // A box too small for the glyph two pixels inside it: nothing at all.
        {"check with an empty glyph rectangle",
         Face(tbCheckBoxCheckedNormal, fsNormal, TRect{0, 0, 4, 4}, {2, 2, 2, 2}),
         {4, 4},
         Rows("....", "....", "....", "...."),
         TRect{2, 2, 2, 2}},
        // The combo box's border over what lies beneath. Sunken: outer shadow / highlight, inner
        // dark shadow / 3-D light; the content starts inside both.
        {"combo border",
         Face(tcBorderNormal, fsNormal, r6x5),
         {6, 5},
         Rows("sssssw", "sdddcw", "sd..cw", "sccccw", "wwwwww"),
         TRect{2, 2, 4, 3}},
        // Flat: two button-face rings, then a window ring; the content starts inside the third.
        {"combo border flat",
         Flagged(Face(tcBorderHot, fsHot, r7), ffFlat),
         {7, 7},
         Rows("ccccccc", "ccccccc", "ccwwwcc", "ccw.wcc", "ccwwwcc", "ccccccc", "ccccccc"),
         TRect{3, 3, 4, 4}},
        // The frame-coloured ring: a window-frame ring one pixel down and right, a button-face
        // ring one pixel short at the right and bottom, and the sunken outer line over both.
        {"combo border with ring",
         Flagged(Face(tcBorderDisabled, fsDisabled, r6x5), ffDefault),
         {6, 5},
         Rows("sssssw", "skkkcw", "sk..cw", "sccccw", "wwwwww"),
         TRect{2, 2, 4, 3}},
        // The drop-down button: raised (3-D light and dark shadow outside, highlight and shadow
        // inside) round the face, a down arrow of min(8, 8) / 4 = 2 rows, 3 pixels wide at the top,
        // centred at (8 - 3) / 2 = 2, (8 - 2) / 2 = 3.
        {"combo button",
         Face(tcDropDownButtonRightNormal, fsNormal, r8),
         {8, 8},
         Rows("cccccccd", "cwwwwwsd", "cwccccsd", "cwkkkcsd", "cwckccsd", "cwccccsd", "cssssssd", "dddddddd"),
         r8},
        // Down: flat (a shadow ring, a face ring), the arrow a pixel right and down.
        {"combo button down",
         Face(tcDropDownButtonRightPressed, fsPressed, r8),
         {8, 8},
         Rows("ssssssss", "sccccccs", "sccccccs", "sccccccs", "scckkkcs", "sccckccs", "sccccccs", "ssssssss"),
         r8},
        // Disabled, at the left as at the right: the arrow in highlight a pixel right and down
        // under the arrow in shadow.
        {"combo button disabled",
         Face(tcDropDownButtonLeftDisabled, fsDisabled, r8),
         {8, 8},
         Rows("cccccccd", "cwwwwwsd", "cwccccsd", "cwssscsd", "cwcswwsd", "cwccwcsd", "cssssssd", "dddddddd"),
         r8},
    };
    for (const TClassicCase& c : cases)
        EXPECT_TRUE(HasClassicFace(c.Face.Details())) << c.Name;
    ExpectClassicFaces(cases, Back, Legend);
}

// A field wears its bevel without the focus in a theme, flat or not, and classically unless flat;
// the answer follows the look the field is laid out for.
TEST(ClassicEdits, AFieldWearsItsBevelUnlessClassicAndFlat) {
    struct TCase {
        TNuvThemeMode Mode;
        bool Flat, Wears;
    };
    const TCase cases[] = {
        {ttmNone, false, true},    {ttmNone, true, false},    {ttmPlatform, false, true},
        {ttmPlatform, true, true}, {ttmNative, false, true},  {ttmNative, true, true},
    };
    TNuvThemeServices services;
    for (const TCase& c : cases) {
        TNuvFace field = Face(teEditTextNormal, fsNormal, TRect{0, 0, 8, 8});
        if (c.Flat) field.Flags.Include(ffFlat);
        EXPECT_EQ(services.FaceWearsBevel(c.Mode, field), c.Wears) << int(c.Mode) << c.Flat;
        if (c.Mode == ttmNone) {
            EXPECT_EQ(ClassicFieldWearsBevel(field), c.Wears) << c.Flat;
        }
    }
}

// A theme's field border is the field's background; so is a classic face, but for the combo
// box's border, an edge laid over the platform's own paint.
TEST(ClassicEdits, OnlyTheClassicComboBorderLiesOverTheField) {
    struct TCase {
        TNuvThemeMode Mode;
        TNuvFace Face;
        bool Underlies;
    };
    const TRect r{0, 0, 8, 8};
    const TCase cases[] = {
        {ttmNone, Face(tcBorderNormal, fsNormal, r), false},
        {ttmNone, Flagged(Face(tcBorderHot, fsHot, r), ffFlat), false},
        {ttmNone, Face(teEditTextNormal, fsNormal, r), true},
        {ttmPlatform, Face(tcBorderNormal, fsNormal, r), true},
        {ttmNative, Face(tcComboBoxDontCare, fsNormal, r), true},
    };
    TNuvThemeServices services;
    for (const TCase& c : cases) {
        EXPECT_EQ(services.FaceUnderlies(c.Mode, c.Face), c.Underlies) << int(c.Mode) << c.Face.Detail;
        if (c.Mode == ttmNone) {
            EXPECT_EQ(ClassicFaceUnderlies(c.Face), c.Underlies) << c.Face.Detail;
        }
    }
}

// The cue banner: a renderer is asked for the edit's disabled text (state 4 of the text part),
// the platform styles for the cue-banner state (8), and without a theme the hint is grey text
// from the rectangle's top left, as the canvas writes it there.
TEST(ClassicEdits, TheCueBannerGoesToEachLookInItsOwnState) {
    const TRect r{2, 1, 40, 16};
    {
        TFakeRenderer renderer("R");
        TNuvThemeServices services;
        services.RegisterThemeRenderer(&renderer);
        TBitmap b = MakeBitmap(44, 18, Back);
        EXPECT_TRUE(services.DrawCueBanner(ttmNative, &b.Canvas(), "Hint", r));
        ASSERT_EQ(renderer.Records.size(), 1u);
        EXPECT_EQ(renderer.Records[0], (TThemedElementDetails{teEdit, 1, 4}));
    }
    {
        TFakeStylesScope styles;
        styles.Engine->CustomStyle = true;
        TNuvThemeServices services;
        TBitmap b = MakeBitmap(44, 18, Back);
        EXPECT_TRUE(services.DrawCueBanner(ttmPlatform, &b.Canvas(), "Hint", r));
        ASSERT_EQ(styles.Engine->Drawn.size(), 1u);
        EXPECT_EQ(styles.Engine->Drawn[0], (TThemedElementDetails{teEdit, 1, 8}));
    }
    TNuvThemeServices services;
    TBitmap classic = MakeBitmap(44, 18, Back);
    EXPECT_FALSE(services.DrawCueBanner(ttmNone, &classic.Canvas(), "Hint", r));
    TBitmap expected = MakeBitmap(44, 18, Back);
    expected.Canvas().Brush().Style = bsClear;
    expected.Canvas().Font().SetColor(clGray);
    expected.Canvas().TextOut(r.Left, r.Top, "Hint");
    EXPECT_TRUE(SamePixels(classic, expected));
    bool grey = false;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            grey = grey || expected.GetPixel(x, y) == clGray;
    EXPECT_TRUE(grey);
}

} // namespace
