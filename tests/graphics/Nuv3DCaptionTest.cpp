/*
 * Checks DrawText3D, CalcText3DRect and the TNuv3DCaption and TNuvFxCaption settings classes. Most
 * drawing tests render Sample with a caption onto a fresh white surface, then rebuild the expected
 * picture with Composed. Composed stacks plain DrawText copies of the text at given offsets and in
 * given colours, and SamePixels compares the two pictures pixel for pixel. The remaining tests
 * measure rectangles, turn text by quarter turns, and count OnChange notifications from setters
 * and Assign.
 */
#include "graphics/NuvFXCaption.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Light and Shadow are pure red and pure blue, so each copy's colour stands apart from the others
// and from the black text in a composed picture.
constexpr TColor Light = RGB(255, 0, 0);
constexpr TColor Shadow = RGB(0, 0, 255);
constexpr TColor Text = clBlack;
// Disabled text is expected in the system gray-text colour, resolved to RGB because bitmap pixels
// are compared as RGB values.
const TColor Gray = ColorToRGB(clGrayText);
constexpr const char* Sample = "Hello";

// Crisp glyphs, so every inked pixel has exactly the colour of its copy.
TFont TestFont(int height = -20, TFontStyles style = 0) {
    TFont f;
    f.SetName("DejaVu Sans");
    // A negative height asks for a character height in pixels, which gives the same glyph size on
    // every surface built here.
    f.SetHeight(height);
    f.SetStyle(style);
    f.SetQuality(fqNonAntialiased);
    f.SetColor(Text);
    return f;
}

// Every drawn picture and its expected picture start from an identical white 24-bit surface
// carrying the test font, so any difference comes from the drawing alone.
TBitmap Surface(int w = 120, int h = 50) {
    TBitmap b(w, h, pf24bit);
    b.Fill(clWhite);
    b.Canvas().Font() = TestFont();
    return b;
}

// One copy of the text as plain DrawText draws it.
struct TCopy {
    TRect R;
    TColor Color;
};

// The picture the copies make when drawn one over the other with the platform's DrawText.
TBitmap Composed(const std::vector<TCopy>& copies, unsigned format, int w = 120, int h = 50) {
    // Each copy is drawn alone on its own white surface with a clear brush, so only glyph pixels
    // differ from white. Those pixels are then painted into out in the copy's colour. Later copies
    // overwrite earlier ones, so the vector runs from back to front. For example, {1,1,Light} then
    // {0,0,Text} leaves black text over a red copy moved one pixel down and right.
    TBitmap out = Surface(w, h);
    for (const TCopy& copy : copies) {
        TBitmap ink = Surface(w, h);
        ink.Canvas().Brush().Style = bsClear;
        TRect r = copy.R;
        ink.Canvas().DrawText(Sample, r, format);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (ink.GetPixel(x, y) != clWhite) out.SetPixel(x, y, copy.Color);
    }
    return out;
}

// A caption setup is a style, a light depth, a shadow depth and an orientation that defaults to
// top-left.
struct TLook {
    TNuvThreeDStyle Style;
    int LD, SD;
    TNuvThreeDOrientation Orientation = toTopLeft;
};

// Depths are narrowed to uint8_t for the setters. Light and shadow colours are always the fixed
// red and blue, so tests can tell the copies apart.
void Dress(TNuv3DCaption& c, const TLook& look) {
    const auto [style, ld, sd, o] = look;
    c.SetStyle(style);
    c.SetLightDepth(std::uint8_t(ld));
    c.SetShadowDepth(std::uint8_t(sd));
    c.SetLightColor(Light);
    c.SetShadowColor(Shadow);
    c.SetOrientation(o);
}

// Base is inset from the 120x50 surface so copies moved by up to 3 pixels still fit inside it.
const TRect Base{4, 6, 116, 44};

// Turns (dx, dy, colour) triples into copies of Base shifted by (dx, dy), in the same
// back-to-front order.
std::vector<TCopy> At(std::initializer_list<std::tuple<int, int, TColor>> offsets) {
    std::vector<TCopy> copies;
    for (const auto& [dx, dy, c] : offsets)
        copies.push_back({Base.Offsetted(dx, dy), c});
    return copies;
}

} // namespace

// Each case lists the copies DrawText3D should produce, back to front. For "sunken shadow" (light
// 1, shadow 2), the shadow sits at 0, the light at 3 (light plus shadow depth) and the text at 2
// (the shadow depth). Extrusion stacks one shadow copy per step of the shadow depth, and the text
// lands on the last step.
TEST(DrawText3D, EachStyleDrawsItsCopiesAtTheirOffsetsInTheirColours) {
    struct Case {
        const char* Name;
        TLook Look;
        std::vector<TCopy> Copies;
    } cases[] = {
        {"none", TLook{tdNone, 1, 1}, At({{0, 0, Text}})},
        {"sunken", TLook{tdSunken, 1, 1}, At({{1, 1, Light}, {0, 0, Text}})},
        {"raised", TLook{tdRaised, 2, 1}, At({{0, 0, Light}, {2, 2, Text}})},
        {"sunken shadow", TLook{tdSunkenShadow, 1, 2}, At({{0, 0, Shadow}, {3, 3, Light}, {2, 2, Text}})},
        {"raised shadow", TLook{tdRaisedShadow, 1, 2}, At({{3, 3, Shadow}, {0, 0, Light}, {1, 1, Text}})},
        {"shadow", TLook{tdShadow, 1, 3}, At({{3, 3, Shadow}, {0, 0, Text}})},
        {"extrude top-left", TLook{tdExtrude, 1, 3, toTopLeft},
         At({{1, 1, Shadow}, {2, 2, Shadow}, {3, 3, Shadow}, {3, 3, Text}})},
        {"extrude bottom-right", TLook{tdExtrude, 1, 2, toBottomRight},
         At({{2, 2, Shadow}, {1, 1, Shadow}, {1, 1, Text}})},
        {"extrude bottom-left", TLook{tdExtrude, 1, 2, toBottomLeft},
         At({{1, 2, Shadow}, {2, 1, Shadow}, {2, 1, Text}})},
        {"extrude top-right", TLook{tdExtrude, 1, 2, toTopRight},
         At({{2, 1, Shadow}, {1, 2, Shadow}, {1, 2, Text}})},
    };
    for (const Case& c : cases) {
        TNuv3DCaption caption;
        Dress(caption, c.Look);
        TBitmap bmp = Surface();
        // The null argument means no extra clip rectangle. dtEnabled selects the normal, not the
        // disabled, look.
        DrawText3D(bmp.Canvas(), Sample, &caption, nullptr, {dtEnabled}, DT_SINGLELINE, Base);
        EXPECT_TRUE(SamePixels(bmp, Composed(c.Copies, DT_SINGLELINE))) << c.Name;
    }
}

// Enhanced extrusion grades its copies: the far copy at (1,1) takes the midpoint of shadow and
// light, giving (10+110)/2=60 and (20+220)/2=120. The near copy at (2,2) takes the plain shadow
// colour.
TEST(DrawText3D, EnhancedExtrusionGradesFromShadowTowardsLight) {
    TNuv3DCaption c;
    Dress(c, {tdExtrudeEnh, 1, 2});
    c.SetShadowColor(RGB(10, 20, 30));
    // The blue values 30 and 31 make the blue midpoint fractional, which shows that it truncates.
    c.SetLightColor(RGB(110, 220, 31));
    TBitmap bmp = Surface();
    DrawText3D(bmp.Canvas(), Sample, &c, nullptr, {dtEnabled}, DT_SINGLELINE, Base);
    // The far copy is halfway (30.5 truncates to 30), the near one the shadow colour.
    EXPECT_TRUE(SamePixels(
        bmp, Composed(At({{1, 1, RGB(60, 120, 30)}, {2, 2, RGB(10, 20, 30)}, {2, 2, Text}}), DT_SINGLELINE)));
}

// Without dtEnabled the text is drawn disabled, in gray. dsAuto with dt3DDisabled, and ds3d on its
// own, replace the caption style with a light copy at (1,1). dsAuto without dt3DDisabled, and
// dsStandard, keep the caption's shadow style. dsNone ignores the disabled request and draws the
// text in its normal colour.
TEST(DrawText3D, DisabledLookFollowsTheDisabledStyle) {
    struct Case {
        const char* Name;
        TNuvDisabledStyle Disabled;
        TNuvThreeDStyle Style;
        TNuvDrawTextStyles Styles;
        std::vector<TCopy> Copies;
    } cases[] = {
        {"auto, 3-D requested",
         dsAuto,
         tdNone,
         {dtDisabled, dt3DDisabled},
         At({{1, 1, Light}, {0, 0, Gray}})},
        {"auto, plain", dsAuto, tdShadow, {dtDisabled}, At({{1, 1, Shadow}, {0, 0, Gray}})},
        {"3-D", ds3d, tdShadow, {}, At({{1, 1, Light}, {0, 0, Gray}})},
        {"standard keeps the style",
         dsStandard,
         tdShadow,
         {dt3DDisabled},
         At({{1, 1, Shadow}, {0, 0, Gray}})},
        {"none draws as enabled", dsNone, tdShadow, {dt3DDisabled}, At({{1, 1, Shadow}, {0, 0, Text}})},
    };
    for (const Case& c : cases) {
        TNuv3DCaption caption;
        Dress(caption, {c.Style, 1, 1});
        caption.SetDisabledStyle(c.Disabled);
        TBitmap bmp = Surface();
        DrawText3D(bmp.Canvas(), Sample, &caption, nullptr, c.Styles, DT_SINGLELINE, Base);
        EXPECT_TRUE(SamePixels(bmp, Composed(c.Copies, DT_SINGLELINE))) << c.Name;
    }
}

// With a coloured style the top copy is painted in the canvas brush colour (green) instead of the
// font colour. The brush style is left bsClear afterwards.
TEST(DrawText3D, ColouredStylesTakeTheBackgroundColour) {
    TNuv3DCaption c;
    Dress(c, {tdPColorSunken, 1, 2});
    TBitmap bmp = Surface();
    bmp.Canvas().Brush().Color = clGreen;
    DrawText3D(bmp.Canvas(), Sample, &c, nullptr, {dtEnabled}, DT_SINGLELINE, Base);
    EXPECT_TRUE(
        SamePixels(bmp, Composed(At({{0, 0, Shadow}, {3, 3, Light}, {2, 2, clGreen}}), DT_SINGLELINE)));
    EXPECT_EQ(bmp.Canvas().Brush().Style, bsClear);
}

// With light depth 2, the rectangle for the top copy loses 2 pixels on the right, and the light
// copy is that narrowed rectangle shifted by (2,2).
TEST(DrawText3D, AlignmentPlacesTextInTheNarrowedRectangle) {
    // The right edge shrinks by the depth first, so the shifted copies keep their placement.
    for (unsigned align : {DT_CENTER, DT_RIGHT}) {
        const unsigned format = align | DT_SINGLELINE | DT_VCENTER;
        TNuv3DCaption c;
        Dress(c, {tdSunken, 2, 1});
        TBitmap bmp = Surface();
        DrawText3D(bmp.Canvas(), Sample, &c, nullptr, {dtEnabled}, format, Base);
        // For Base this gives a right edge of 116-2=114.
        const TRect narrowed{Base.Left, Base.Top, Base.Right - 2, Base.Bottom};
        EXPECT_TRUE(SamePixels(bmp, Composed({{narrowed.Offsetted(2, 2), Light}, {narrowed, Text}}, format)))
            << align;
    }
}

// With no caption the text is drawn once, in the font colour, with no offset copies.
TEST(DrawText3D, WithoutCaptionDrawsOnceInTheFontColour) {
    TBitmap bmp = Surface();
    bmp.Canvas().Brush().Style = bsClear;
    bmp.Canvas().Font().SetColor(clMaroon);
    DrawText3D(bmp.Canvas(), Sample, nullptr, nullptr, {}, DT_SINGLELINE, Base);
    EXPECT_TRUE(SamePixels(bmp, Composed(At({{0, 0, clMaroon}}), DT_SINGLELINE)));

    TBitmap untouched = Surface();
    TNuv3DCaption c;
    Dress(c, {tdSunken, 1, 1});
    // Neither empty text nor a zero-width rectangle (left and right both 10) may leave any ink.
    DrawText3D(untouched.Canvas(), "", &c, nullptr, {dtEnabled}, 0, Base);
    DrawText3D(untouched.Canvas(), Sample, &c, nullptr, {dtEnabled}, 0, TRect{10, 10, 10, 40});
    EXPECT_TRUE(InkBox(untouched).IsEmpty());
}

// Compares an outline drawing against a filled drawing of the same large bold glyphs. The outline
// must leave glyph interiors unpainted, and every pixel it does paint must be in the font colour.
TEST(DrawText3D, OutlineStrokesTheGlyphEdgesWithoutFillingThem) {
    const TRect r{4, 4, 196, 96};
    TBitmap filled(200, 100, pf24bit), outlined(200, 100, pf24bit);
    for (TBitmap* b : {&filled, &outlined}) {
        b->Fill(clWhite);
        b->Canvas().Font() = TestFont(-80, fsBold);
    }
    TNuv3DCaption plain;
    Dress(plain, {tdNone, 1, 1});
    DrawText3D(filled.Canvas(), "IH", &plain, nullptr, {dtEnabled}, DT_SINGLELINE, r);
    TNuv3DCaption outline;
    Dress(outline, {tdOutline, 1, 2}); // pen 2 wide, text moved by (1, 1)
    outlined.Canvas().Font().SetColor(clNavy);
    DrawText3D(outlined.Canvas(), "IH", &outline, nullptr, {dtEnabled}, DT_SINGLELINE, r);

    // A pixel outside the bitmap counts as uninked, so the neighbourhood test below can look past
    // the edges.
    auto inked = [](const TBitmap& b, int x, int y) {
        return x >= 0 && y >= 0 && x < b.Width() && y < b.Height() && b.GetPixel(x, y) != clWhite;
    };
    int deep = 0, strokes = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // Deep inside a glyph (moved with the outline): never painted.
            bool interior = true;
            // A pixel counts as interior only if its whole 9x9 neighbourhood in the filled picture
            // is inked. The filled picture is read one pixel up and to the left because the
            // outline draws its text moved by (1,1).
            for (int dy = -4; dy <= 4 && interior; ++dy)
                for (int dx = -4; dx <= 4 && interior; ++dx)
                    interior = inked(filled, x - 1 + dx, y - 1 + dy);
            if (interior) {
                ++deep;
                EXPECT_FALSE(inked(outlined, x, y)) << "filled at " << x << "," << y;
            }
            if (inked(outlined, x, y)) {
                ++strokes;
                EXPECT_EQ(outlined.GetPixel(x, y), clNavy);
            }
        }
    // Both counts must pass 100, so neither check can succeed by testing no pixels at all.
    EXPECT_GT(deep, 100);
    EXPECT_GT(strokes, 100);
    EXPECT_EQ(outlined.Canvas().Pen().Width, 1); // the pen is as before
}

// Tracing 3 adds 3 pixels after each character, but ink only spans the 4 gaps between the 5
// letters of Sample, so the ink box widens by 12. The caller's own character spacing and baseline
// alignment must neither move the text nor survive the call changed.
TEST(DrawText3D, TracingSpacesCharactersAndIsUndoneAfterwards) {
    TNuv3DCaption c;
    Dress(c, {tdNone, 1, 1});
    TBitmap plain = Surface(), traced = Surface();
    DrawText3D(plain.Canvas(), Sample, &c, nullptr, {dtEnabled}, DT_SINGLELINE, Base);
    c.SetTracing(3);
    traced.Canvas().SetTextCharacterExtra(1);
    traced.Canvas().SetTextAlign(TA_BASELINE);
    DrawText3D(traced.Canvas(), Sample, &c, nullptr, {dtEnabled}, DT_SINGLELINE, Base);
    EXPECT_EQ(InkBox(traced).Width(), InkBox(plain).Width() + 4 * 3); // tracing replaces the spacing
    EXPECT_EQ(InkBox(traced).Left, InkBox(plain).Left);
    EXPECT_EQ(InkBox(traced).Top, InkBox(plain).Top);
    EXPECT_EQ(traced.Canvas().TextCharacterExtra(), 1);
    EXPECT_EQ(traced.Canvas().TextAlign(), TA_BASELINE);
}

// With dtClip, drawing is confined to the clip the canvas already has, and that clip region must
// come back exactly as it was.
TEST(DrawText3D, ClipStaysWithinTheCanvasClipAndIsRestored) {
    TNuv3DCaption c;
    Dress(c, {tdSunken, 1, 1});
    TBitmap bmp = Surface();
    bmp.Canvas().IntersectClipRect(TRect{0, 0, 30, 50});
    const TRegion before = bmp.Canvas().DrawableRegion();
    DrawText3D(bmp.Canvas(), Sample, &c, nullptr, {dtEnabled, dtClip}, DT_SINGLELINE, Base);
    EXPECT_LE(InkBox(bmp).Right, 30);
    EXPECT_FALSE(InkBox(bmp).IsEmpty());
    EXPECT_EQ(bmp.Canvas().DrawableRegion(), before);

    // An explicit clip rectangle on a canvas with no clipping must limit the ink, and the canvas
    // must again have no clipping afterwards.
    TBitmap limited = Surface();
    const TRect clip{0, 0, 20, 50};
    DrawText3D(limited.Canvas(), Sample, &c, &clip, {dtEnabled, dtClip}, DT_SINGLELINE, Base);
    EXPECT_LE(InkBox(limited).Right, 20);
    EXPECT_FALSE(limited.Canvas().HasClipping());
}

// NuvTextOutRun draws from the rectangle's top-left corner and ignores DT_CENTER. The text runs
// past the narrow rectangle's right edge unless NuvTextOutClipped is also given.
TEST(DrawText3D, UnformattedRunStartsAtTheCornerAndClipsOnRequest) {
    TNuv3DCaption c;
    Dress(c, {tdNone, 1, 1});
    const TRect narrow{10, 10, 30, 40};
    TBitmap free = Surface(), clipped = Surface();
    DrawText3D(free.Canvas(), Sample, &c, nullptr, {dtEnabled}, NuvTextOutRun | DT_CENTER, narrow);
    DrawText3D(clipped.Canvas(), Sample, &c, nullptr, {dtEnabled}, NuvTextOutRun | NuvTextOutClipped, narrow);
    EXPECT_TRUE(SamePixels(free, Composed({{TRect{10, 10, 120, 40}, Text}}, DT_SINGLELINE)));
    EXPECT_GT(InkBox(free).Right, 30);
    EXPECT_TRUE(narrow.Contains(InkBox(clipped)));
    EXPECT_FALSE(InkBox(clipped).IsEmpty());
}

// Each result is the text extent, plus the effect's extra size, plus a fixed 2 pixels, on both
// axes. Sunken and raised add the light depth, "sunken shadow" adds both depths (2+3=5), and
// shadow, outline and extrusion add only the shadow depth. In the "margin" case, margin 3 counts
// twice on top of light depth 1, giving 7.
TEST(CalcText3DRect, AddsTheEffectExtentAndMargins) {
    TBitmap probe = Surface();
    const TSize text = probe.Canvas().TextExtent(Sample);
    struct Case {
        const char* Name;
        TNuvThreeDStyle Style;
        int LD, SD, Margin, Extra;
    } cases[] = {
        {"none", tdNone, 1, 1, 0, 0},
        {"sunken", tdSunken, 1, 1, 0, 1},
        {"raised", tdRaised, 3, 1, 0, 3},
        {"sunken shadow", tdSunkenShadow, 2, 3, 0, 5},
        {"coloured", tdPColorRaised, 1, 1, 0, 2},
        {"shadow", tdShadow, 1, 4, 0, 4},
        {"outline", tdOutline, 1, 2, 0, 2},
        {"extrude", tdExtrudeEnh, 9, 3, 0, 3},
        {"margin", tdSunken, 1, 1, 3, 7},
    };
    for (const Case& c : cases) {
        TNuv3DCaption caption;
        Dress(caption, {c.Style, c.LD, c.SD});
        // The rectangle starts empty at (5,7), and only its size grows, so the top-left corner
        // stays fixed.
        TRect r{5, 7, 5, 7};
        CalcText3DRect(Sample, &caption, DT_SINGLELINE, c.Margin, false, false, TestFont(), r);
        EXPECT_EQ(r, TRect::FromSize(5, 7, text.cx + c.Extra + 2, text.cy + c.Extra + 2)) << c.Name;
    }
    // With no caption there is no effect, so only the fixed 2 pixels are added.
    TRect bare{0, 0, 0, 0};
    CalcText3DRect(Sample, nullptr, 0, 0, false, false, TestFont(), bare);
    EXPECT_EQ(bare, TRect::FromSize(0, 0, text.cx + 2, text.cy + 2));
}

TEST(CalcText3DRect, MeasuresPrefixesEmptyTextWrappingAndTracing) {
    TBitmap probe = Surface();
    TCanvas& c = probe.Canvas();
    // A non-zero width sets the right edge to wrap against. The 2 fixed pixels are removed so
    // results compare directly with canvas text measurements.
    auto measure = [](std::string_view text, bool accel, bool multi, TNuv3DCaption* caption, int width = 0) {
        TRect r{0, 0, width, 0};
        CalcText3DRect(text, caption, 0, 0, accel, multi, TestFont(), r);
        return TSize{r.Width() - 2, r.Height() - 2};
    };
    // Empty text, and a lone "&" when prefixes are interpreted, both measure as one space, so the
    // result never collapses to zero size.
    EXPECT_EQ(measure("", false, false, nullptr), c.TextExtent(" "));
    EXPECT_EQ(measure("&", true, false, nullptr), c.TextExtent(" "));
    EXPECT_EQ(measure("&Open", true, false, nullptr), c.TextExtent("Open"));
    EXPECT_EQ(measure("&Open", false, false, nullptr), c.TextExtent("&Open"));
    // The width fits "one two" plus the 2 fixed pixels, so "three" must wrap onto a second line.
    const TSize wrapped = measure("one two three", false, true, nullptr, c.TextWidth("one two") + 2);
    EXPECT_EQ(wrapped.cy, 2 * c.TextHeight("W"));

    TNuv3DCaption traced;
    Dress(traced, {tdNone, 1, 1});
    traced.SetTracing(3);
    // Measurement counts the tracing after each of the 5 characters (5*3=15), unlike the ink
    // width, which covers only the gaps.
    EXPECT_EQ(measure(Sample, false, false, &traced).cx, c.TextWidth(Sample) + 5 * 3);
}

// For 90 and 270 degrees the measured size swaps width and height, while 180 keeps it.
// CalcText3DRect also stores the start point the turned text needs in PosX and PosY, which
// triggers OnChange. For example, at 90 degrees the text runs upward, so it starts at the
// bottom-left, (0, text width).
TEST(CalcText3DRect, QuarterTurnSwapsWidthAndHeightAndPlacesTheStart) {
    TBitmap probe = Surface();
    const TSize text = probe.Canvas().TextExtent(Sample);
    struct Case {
        int Angle;
        int W, H;       // measured size less the 2 pixels of margin
        int PosX, PosY; // where the turned text starts
    } cases[] = {
        {90, text.cy, text.cx, 0, text.cx},
        {270, text.cy, text.cx, text.cy, 0},
        {180, text.cx, text.cy, text.cx, text.cy},
    };
    for (const Case& c : cases) {
        TNuvFxCaption fx;
        fx.SetAngle(c.Angle);
        int changes = 0;
        fx.OnChange = [&](TNuvObject*) { ++changes; };
        TRect r{10, 20, 10, 20};
        CalcText3DRect(Sample, &fx, DT_SINGLELINE, 0, false, false, TestFont(), r);
        EXPECT_EQ(r, TRect::FromSize(10, 20, c.W + 2, c.H + 2)) << c.Angle;
        EXPECT_EQ(fx.PosX(), c.PosX) << c.Angle;
        EXPECT_EQ(fx.PosY(), c.PosY) << c.Angle;
        EXPECT_GT(changes, 0);

        // Drawn into that rectangle, the turned text lies inside it and is as long as it is.
        TBitmap bmp = Surface(120, 120);
        DrawText3D(bmp.Canvas(), Sample, &fx, nullptr, {dtEnabled}, DT_SINGLELINE, r);
        const TRect ink = InkBox(bmp);
        EXPECT_TRUE(r.Contains(ink)) << c.Angle;
        // Ink is measured along the text direction. The 4-pixel allowance covers side bearings of
        // the first and last glyphs.
        EXPECT_GE(c.Angle == 180 ? ink.Width() : ink.Height(), text.cx - 4) << c.Angle;
        // Font orientation is kept in tenths of a degree, so 90 degrees reads as 900.
        EXPECT_EQ(bmp.Canvas().Font().Orientation(), c.Angle * 10);
    }

    // An unturned caption gets its PosX reset from 7 to 0, with no notification, and its size is
    // measured as plain text.
    TNuvFxCaption upright;
    upright.SetPosX(7);
    int changes = 0;
    upright.OnChange = [&](TNuvObject*) { ++changes; };
    TRect r{0, 0, 0, 0};
    CalcText3DRect(Sample, &upright, DT_SINGLELINE, 0, false, false, TestFont(), r);
    EXPECT_EQ(upright.PosX(), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(r, TRect::FromSize(0, 0, text.cx + 2, text.cy + 2));
}

// At 90 degrees each new line moves one line height across the text direction, which is
// rightwards, while both lines keep the same start along it, giving equal bottoms.
TEST(DrawText3D, TurnedLinesAdvanceAcrossTheTextDirection) {
    TNuvFxCaption fx;
    fx.SetAngle(90);
    TBitmap one = Surface(120, 120), two = Surface(120, 120);
    const TRect r{10, 10, 110, 110};
    fx.SetPosXY(0, 80);
    DrawText3D(one.Canvas(), "Hi", &fx, nullptr, {dtEnabled}, 0, r);
    DrawText3D(two.Canvas(), "Hi\nHi", &fx, nullptr, {dtEnabled}, 0, r);
    const int lineHeight = one.Canvas().TextHeight("Hi");
    // The second line sits one line height to the right of the first.
    EXPECT_EQ(InkBox(two).Right, InkBox(one).Right + lineHeight);
    EXPECT_EQ(InkBox(two).Bottom, InkBox(one).Bottom);
}

// Setting a value equal to the current one does not notify, so the second SetStyle(tdSunken) adds
// nothing and three notifications remain. GetSetStr shows the style name in parentheses.
TEST(Nuv3DCaption, SettersNotifyAndAssignCopiesAllButOrientation) {
    TNuv3DCaption a;
    EXPECT_EQ(a.GetSetStr(), "(None)");
    int changes = 0;
    a.OnChange = [&](TNuvObject*) { ++changes; };
    a.SetStyle(tdSunken);
    a.SetStyle(tdSunken);
    a.SetTracing(2);
    a.SetOrientation(toBottomRight);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(a.GetSetStr(), "(Sunken)");

    TNuvFxCaption b;
    b.SetAngle(90);
    b.SetPosXY(3, 4);
    int bChanges = 0;
    b.OnChange = [&](TNuvObject*) { ++bChanges; };
    // A plain caption copied into an FX caption notifies once. It leaves the target's orientation
    // at the default top-left and keeps the target's angle.
    b.Assign(a);
    EXPECT_EQ(bChanges, 1);
    EXPECT_EQ(b.Style(), tdSunken);
    EXPECT_EQ(b.Tracing(), 2);
    EXPECT_EQ(b.Orientation(), toTopLeft);
    EXPECT_EQ(b.Angle(), 90); // a plain caption has no angle to give

    TNuvFxCaption c;
    c.Assign(b);
    EXPECT_EQ(c.Angle(), 90);
    EXPECT_EQ(c.PosX(), 3);
    EXPECT_EQ(c.PosY(), 4);
}

// Every setting of the source, except orientation, reaches both a plain and an FX target, and each
// target notifies exactly once.
TEST(Nuv3DCaption, AssignCarriesEverySettingButOrientationWithOneNotification) {
    TNuvFxCaption from;
    from.SetDisabledStyle(dsNone);
    from.SetLightDepth(3);
    from.SetShadowDepth(4);
    from.SetLightColor(clYellow);
    from.SetShadowColor(clNavy);
    from.SetStyle(tdExtrudeEnh);
    from.SetOrientation(toBottomLeft);
    from.SetTracing(-2);
    from.SetAngle(45);
    from.SetPosXY(-7, 8);

    auto expectCopied = [&](const TNuv3DCaption& to) {
        EXPECT_EQ(to.DisabledStyle(), dsNone);
        EXPECT_EQ(to.LightDepth(), 3);
        EXPECT_EQ(to.ShadowDepth(), 4);
        EXPECT_EQ(to.LightColor(), clYellow);
        EXPECT_EQ(to.ShadowColor(), clNavy);
        EXPECT_EQ(to.Style(), tdExtrudeEnh);
        EXPECT_EQ(to.Tracing(), -2);
        EXPECT_EQ(to.Orientation(), toTopLeft);
    };
    TNuv3DCaption plain;
    int plainChanges = 0;
    plain.OnChange = [&](TNuvObject*) { ++plainChanges; };
    plain.Assign(from);
    expectCopied(plain);
    EXPECT_EQ(plainChanges, 1);

    TNuvFxCaption fx;
    int fxChanges = 0;
    fx.OnChange = [&](TNuvObject*) { ++fxChanges; };
    fx.Assign(from);
    expectCopied(fx);
    EXPECT_EQ(fx.Angle(), 45);
    EXPECT_EQ(fx.PosX(), -7);
    EXPECT_EQ(fx.PosY(), 8);
    EXPECT_EQ(fxChanges, 1);
}

// Angles are reduced into 0..359. 360 becomes 0, which equals the default, so nothing is notified.
// -90 becomes 270 and notifies once. SetPosXY never notifies, and a setter does not close a
// BeginUpdate bracket. PosX is clamped to 32767.
TEST(NuvFxCaption, AnglesWrapIntoOneTurnAndOffsetsSetQuietly) {
    TNuvFxCaption fx;
    int changes = 0;
    fx.OnChange = [&](TNuvObject*) { ++changes; };
    fx.SetAngle(360);
    EXPECT_EQ(fx.Angle(), 0);
    EXPECT_EQ(changes, 0);
    fx.SetAngle(-90);
    EXPECT_EQ(fx.Angle(), 270);
    fx.SetPosXY(5, -6);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(fx.PosX(), 5);
    EXPECT_EQ(fx.PosY(), -6);
    fx.BeginUpdate();
    fx.SetPosXY(1, 1);
    EXPECT_TRUE(fx.IsUpdating()); // an open update bracket stays open
    fx.SetPosX(100000);
    EXPECT_EQ(fx.PosX(), 32767);
}
