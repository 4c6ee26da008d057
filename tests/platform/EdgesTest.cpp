/*
 * Checks Canvas.DrawEdge and Canvas.DrawFrameControl pixel by pixel on small bitmaps pre-filled
 * with the background Bg. Results are compared as character art through Legend, as single pixels
 * against expected colours, or by scanning for any change outside the target rectangle. DrawEdge
 * is driven through each edge kind, side subset, the soft, flat, mono and middle flags, the
 * BF_ADJUST shrink, a shifted origin, diagonals and an inverted rectangle. DrawFrameControl covers
 * check boxes, radios, scroll arrows, the size grip, caption buttons and push buttons at several
 * states and sizes, plus invalid types and huge rectangles. System colours are passed through
 * ColorToRGB before comparing with read pixels.
 */
#include "platform/raster/Canvas.h"

#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// An odd background that no legend colour is meant to match, so untouched pixels read as '.' and
// can be told apart from black.
const TColor Bg = RGB(1, 2, 3);
// The classic palette's edge colours: highlight (white, also the window colour), light (also
// the face), shadow (also grey text), dark shadow, and black (window frame and text).
const TLegend Legend = {{Bg, '.'},          {clWhite, 'W'},      {cl3DLight, 'L'},
                        {clBtnShadow, 'S'}, {cl3DDkShadow, 'D'}, {clBlack, 'K'}};

} // namespace

// Each case draws into a 5×5 rectangle on a 6×6 bitmap, so the last row and column must stay '.',
// showing right and bottom are exclusive. In "raised", the outer ring is light at top-left and
// dark shadow at bottom-right, and the inner ring is white and shadow. The centre pixel is left
// alone unless BF_MIDDLE fills it. BF_ADJUST shrinks each drawn side by one pixel per ring, so two
// rings give Rect(2, 2, 3, 3). With no border bits nothing is drawn and the rectangle is
// unchanged, yet DrawEdge still returns true.
TEST(DrawEdge, EdgeKindsSidesAndAdjust) {
    struct Case {
        const char* name;
        unsigned edge, flags;
        std::string expected;
        TRect adjusted; // with BF_ADJUST
    } cases[] = {
        {"raised", EDGE_RAISED, BF_RECT, Rows("LLLLD.", "LWWSD.", "LW.SD.", "LSSSD.", "DDDDD.", "......"),
         Rect(2, 2, 3, 3)},
        {"sunken", EDGE_SUNKEN, BF_RECT, Rows("SSSSW.", "SDDLW.", "SD.LW.", "SLLLW.", "WWWWW.", "......"),
         Rect(2, 2, 3, 3)},
        {"etched", EDGE_ETCHED, BF_RECT, Rows("SSSSW.", "SWWSW.", "SW.SW.", "SSSSW.", "WWWWW.", "......"),
         Rect(2, 2, 3, 3)},
        {"bump", EDGE_BUMP, BF_RECT, Rows("LLLLD.", "LDDLD.", "LD.LD.", "LLLLD.", "DDDDD.", "......"),
         Rect(2, 2, 3, 3)},
        {"raised soft", EDGE_RAISED, BF_RECT | BF_SOFT,
         Rows("WWWWD.", "WLLSD.", "WL.SD.", "WSSSD.", "DDDDD.", "......"), Rect(2, 2, 3, 3)},
        {"sunken soft", EDGE_SUNKEN, BF_RECT | BF_SOFT,
         Rows("DDDDW.", "DSSLW.", "DS.LW.", "DLLLW.", "WWWWW.", "......"), Rect(2, 2, 3, 3)},
        {"sunken outer, left and top", BDR_SUNKENOUTER, BF_LEFT | BF_TOP,
         Rows("SSSSS.", "S.....", "S.....", "S.....", "S.....", "......"), Rect(1, 1, 5, 5)},
        {"raised inner, right and bottom", BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM,
         Rows("....S.", "....S.", "....S.", "....S.", "SSSSS.", "......"), Rect(0, 0, 4, 4)},
        {"raised outer, top only", BDR_RAISEDOUTER, BF_TOP,
         Rows("LLLLL.", "......", "......", "......", "......", "......"), Rect(0, 1, 5, 5)},
        {"raised with middle", EDGE_RAISED, BF_RECT | BF_MIDDLE,
         Rows("LLLLD.", "LWWSD.", "LWLSD.", "LSSSD.", "DDDDD.", "......"), Rect(2, 2, 3, 3)},
        {"flat", EDGE_RAISED, BF_RECT | BF_FLAT,
         Rows("SSSSS.", "SLLLS.", "SL.LS.", "SLLLS.", "SSSSS.", "......"), Rect(2, 2, 3, 3)},
        {"mono", EDGE_SUNKEN, BF_RECT | BF_MONO,
         Rows("KKKKK.", "KWWWK.", "KW.WK.", "KWWWK.", "KKKKK.", "......"), Rect(2, 2, 3, 3)},
        {"no border bits", 0, BF_RECT, Rows("......", "......", "......", "......", "......", "......"),
         Rect(0, 0, 5, 5)},
    };
    for (const Case& c : cases) {
        // The same pixels are expected with and without BF_ADJUST, because adjusting changes only
        // the rectangle.
        for (bool adjust : {false, true}) {
            TBitmap b = MakeBitmap(6, 6, Bg);
            TRect r = Rect(0, 0, 5, 5);
            EXPECT_TRUE(b.Canvas().DrawEdge(r, c.edge, c.flags | (adjust ? BF_ADJUST : 0)));
            EXPECT_EQ(Art(b, Legend), c.expected) << c.name;
            EXPECT_EQ(r, adjust ? c.adjusted : Rect(0, 0, 5, 5)) << c.name;
        }
    }
}

TEST(DrawEdge, EveryEdgeKindOnEverySideSubsetWithAndWithoutSoftAndAdjust) {
    // The classic colours of one border: top-left, bottom-right, top-left when soft.
    struct TBorder {
        unsigned bit;
        TColor tl, br, softTl;
    };
    const TBorder raisedOuter{BDR_RAISEDOUTER, cl3DLight, cl3DDkShadow, clBtnHighlight};
    const TBorder raisedInner{BDR_RAISEDINNER, clBtnHighlight, clBtnShadow, cl3DLight};
    const TBorder sunkenOuter{BDR_SUNKENOUTER, clBtnShadow, clBtnHighlight, cl3DDkShadow};
    const TBorder sunkenInner{BDR_SUNKENINNER, cl3DDkShadow, cl3DLight, clBtnShadow};
    struct TKind {
        const char* name;
        const TBorder* outer;
        const TBorder* inner;
    } kinds[] = {
        {"raised outer", &raisedOuter, nullptr}, {"raised inner", nullptr, &raisedInner},
        {"sunken outer", &sunkenOuter, nullptr}, {"sunken inner", nullptr, &sunkenInner},
        {"raised", &raisedOuter, &raisedInner},  {"sunken", &sunkenOuter, &sunkenInner},
        {"etched", &sunkenOuter, &raisedInner},  {"bump", &raisedOuter, &sunkenInner},
    };
    for (const TKind& k : kinds) {
        const unsigned edge = (k.outer ? k.outer->bit : 0) | (k.inner ? k.inner->bit : 0);
        // Since BF_RECT is the union of the four side bits, this loop covers every side subset
        // from none to all four.
        for (unsigned sides = 0; sides <= BF_RECT; ++sides) {
            for (bool soft : {false, true}) {
                for (bool adjust : {false, true}) {
                    TBitmap b = MakeBitmap(12, 12, Bg);
                    // The rectangle spans 1..11 inside a 12×12 bitmap, so ring 0 lies on row or
                    // column 1 or 10, and the border pixels 0 and 11 must stay Bg.
                    TRect r = Rect(1, 1, 11, 11);
                    b.Canvas().DrawEdge(r, edge, sides | (soft ? BF_SOFT : 0) | (adjust ? BF_ADJUST : 0));
                    // Ring 0 is the outer border (or the inner one when there is no outer).
                    std::vector<const TBorder*> rings;
                    if (k.outer) rings.push_back(k.outer);
                    if (k.inner) rings.push_back(k.inner);
                    struct TSide {
                        unsigned flag;
                        int x, y, dx, dy; // the side's middle pixel and the step inwards
                        bool topLeft;
                    } sideList[] = {{BF_LEFT, 1, 6, 1, 0, true},
                                    {BF_TOP, 6, 1, 0, 1, true},
                                    {BF_RIGHT, 10, 6, -1, 0, false},
                                    {BF_BOTTOM, 6, 10, 0, -1, false}};
                    for (const TSide& side : sideList) {
                        for (std::size_t ring = 0; ring < 2; ++ring) {
                            const TColor got =
                                b.GetPixel(side.x + side.dx * int(ring), side.y + side.dy * int(ring));
                            TColor want = Bg;
                            // A ring pixel gets a colour only if its side was requested and the
                            // kind has that many rings; for example, a single-border kind leaves
                            // ring 1 at Bg.
                            if ((sides & side.flag) && ring < rings.size()) {
                                const TBorder& border = *rings[ring];
                                want =
                                    ColorToRGB(side.topLeft ? (soft ? border.softTl : border.tl) : border.br);
                            }
                            EXPECT_EQ(got, want) << k.name << " sides " << sides << " soft " << soft
                                                 << " side " << side.flag << " ring " << ring;
                        }
                    }
                    // BF_ADJUST moves each requested side inwards by the ring count. For example,
                    // "raised" with BF_LEFT | BF_TOP gives Rect(3, 3, 11, 11).
                    const int w = int(rings.size());
                    const TRect expected =
                        adjust ? Rect(1 + ((sides & BF_LEFT) ? w : 0), 1 + ((sides & BF_TOP) ? w : 0),
                                      11 - ((sides & BF_RIGHT) ? w : 0), 11 - ((sides & BF_BOTTOM) ? w : 0))
                               : Rect(1, 1, 11, 11);
                    EXPECT_EQ(r, expected) << k.name << " sides " << sides;
                    EXPECT_EQ(b.GetPixel(0, 0), Bg);
                    EXPECT_EQ(b.GetPixel(11, 11), Bg);
                }
            }
        }
    }
}

TEST(DrawEdge, LogicalCoordinatesDiagonalsAndBadRectangles) {
    TBitmap b = MakeBitmap(6, 6, Bg);
    TCanvas& c = b.Canvas();
    // With the origin at {1, 1}, logical Rect(0, 0, 4, 4) covers device pixels 1..4. The adjusted
    // rectangle must still come back in logical coordinates, while the pixel checks read device
    // positions.
    c.SetOrigin({1, 1});
    TRect r = Rect(0, 0, 4, 4);
    c.DrawEdge(r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, Rect(1, 1, 3, 3)) << "adjusted in logical coordinates";
    EXPECT_EQ(b.GetPixel(1, 1), clWhite);
    EXPECT_EQ(b.GetPixel(4, 4), ColorToRGB(clBtnShadow));

    // A "/" diagonal ending top-right, corner to corner, in the top-left colour.
    TBitmap d = MakeBitmap(4, 4, Bg);
    TRect dr = Rect(0, 0, 4, 4);
    // BF_DIAGONAL with BF_TOP | BF_RIGHT draws one line from bottom-left to top-right in the
    // ring's top-left colour, with no other pixels.
    d.Canvas().DrawEdge(dr, BDR_RAISEDOUTER, BF_DIAGONAL | BF_TOP | BF_RIGHT);
    EXPECT_EQ(Art(d, Legend), Rows("...L", "..L.", ".L..", "L..."));

    TRect bad = Rect(5, 5, 1, 1);
    // An inverted rectangle makes DrawEdge return false and leaves the rectangle unadjusted
    // despite BF_ADJUST.
    EXPECT_FALSE(c.DrawEdge(bad, EDGE_RAISED, BF_RECT | BF_ADJUST));
    EXPECT_EQ(bad, Rect(5, 5, 1, 1));
}

TEST(DrawFrameControl, CheckBoxIsTheClassicThirteenPixelBox) {
    TBitmap b = MakeBitmap(13, 13, Bg);
    EXPECT_TRUE(b.Canvas().DrawFrameControl(Rect(0, 0, 13, 13), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    // The box is the sunken edge from the first test (shadow and white outside, dark shadow and
    // light inside) around a white face, with the check mark in black.
    EXPECT_EQ(Art(b, Legend), Rows("SSSSSSSSSSSSW", //
                                   "SDDDDDDDDDDLW", //
                                   "SDWWWWWWWWWLW", //
                                   "SDWWWWWWWKWLW", //
                                   "SDWWWWWWKKWLW", //
                                   "SDWKWWWKKKWLW", //
                                   "SDWKKWKKKWWLW", //
                                   "SDWKKKKKWWWLW", //
                                   "SDWWKKKWWWWLW", //
                                   "SDWWWKWWWWWLW", //
                                   "SDWWWWWWWWWLW", //
                                   "SLLLLLLLLLLLW", //
                                   "WWWWWWWWWWWWW"));
}

// Each case draws one control into a bitmap exactly its size and compares a single telling pixel.
TEST(DrawFrameControl, KeyPixelsOfStates) {
    struct Case {
        const char* name;
        unsigned type, state;
        int w, h;
        TPoint at;
        TColor expected;
    } cases[] = {
        // Check box: mark present, absent, disabled, mixed; the box face.
        {"check mark", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, 13, 13, {3, 5}, clBlack},
        {"no mark", DFC_BUTTON, DFCS_BUTTONCHECK, 13, 13, {3, 5}, clWhite},
        {"inactive mark",
         DFC_BUTTON,
         DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE,
         13,
         13,
         {3, 5},
         clGrayText},
        {"inactive face", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE, 13, 13, {3, 5}, clBtnFace},
        {"pushed face", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_PUSHED, 13, 13, {6, 6}, clBtnFace},
        {"mixed mark", DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED, 13, 13, {3, 5}, clBtnShadow},
        {"mixed face is dithered",
         DFC_BUTTON,
         DFCS_BUTTON3STATE | DFCS_CHECKED,
         13,
         13,
         {2, 2},
         clBtnHighlight},
        {"mixed face is dithered, odd",
         DFC_BUTTON,
         DFCS_BUTTON3STATE | DFCS_CHECKED,
         13,
         13,
         {3, 2},
         clBtnFace},
        {"flat check box frame", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT, 13, 13, {0, 0}, clBtnShadow},
        {"flat check box face", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT, 13, 13, {1, 1}, clWindow},
        {"box centred in a wide rectangle", DFC_BUTTON, DFCS_BUTTONCHECK, 23, 13, {5, 0}, clBtnShadow},
        {"left of the centred box", DFC_BUTTON, DFCS_BUTTONCHECK, 23, 13, {4, 0}, Bg},
        // Radio: dot, rings, corners.
        {"radio dot", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, 12, 12, {5, 5}, clBlack},
        {"radio without dot", DFC_BUTTON, DFCS_BUTTONRADIO, 12, 12, {5, 5}, clWhite},
        {"radio inactive dot",
         DFC_BUTTON,
         DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE,
         12,
         12,
         {5, 5},
         clGrayText},
        {"radio pushed face", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_PUSHED, 12, 12, {5, 5}, clBtnFace},
        {"radio inactive face", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_INACTIVE, 12, 12, {3, 3}, clBtnFace},
        {"radio dot corner is round", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, 12, 12, {4, 4}, clWhite},
        {"radio outer ring top-left", DFC_BUTTON, DFCS_BUTTONRADIO, 12, 12, {0, 5}, clBtnShadow},
        {"radio outer ring bottom-right", DFC_BUTTON, DFCS_BUTTONRADIO, 12, 12, {11, 6}, clBtnHighlight},
        {"radio inner ring top-left", DFC_BUTTON, DFCS_BUTTONRADIO, 12, 12, {1, 5}, cl3DDkShadow},
        {"radio inner ring bottom-right", DFC_BUTTON, DFCS_BUTTONRADIO, 12, 12, {10, 6}, cl3DLight},
        {"radio corner untouched", DFC_BUTTON, DFCS_BUTTONRADIO, 12, 12, {0, 0}, Bg},
        {"flat radio ring", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT, 12, 12, {11, 6}, clBtnShadow},
        // Scroll arrows: apex, base, pushed offset, embossed when inactive, frames.
        {"up apex", DFC_SCROLL, DFCS_SCROLLUP, 16, 16, {7, 6}, clBlack},
        {"up above apex", DFC_SCROLL, DFCS_SCROLLUP, 16, 16, {7, 5}, clBtnFace},
        {"up base left", DFC_SCROLL, DFCS_SCROLLUP, 16, 16, {4, 9}, clBlack},
        {"up beside base", DFC_SCROLL, DFCS_SCROLLUP, 16, 16, {3, 9}, clBtnFace},
        {"up frame", DFC_SCROLL, DFCS_SCROLLUP, 16, 16, {0, 0}, cl3DLight},
        {"up frame corner", DFC_SCROLL, DFCS_SCROLLUP, 16, 16, {15, 15}, cl3DDkShadow},
        {"up pushed apex moves", DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED, 16, 16, {8, 7}, clBlack},
        {"up pushed old apex", DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED, 16, 16, {7, 6}, clBtnFace},
        {"up pushed frame is flat", DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED, 16, 16, {0, 0}, clBtnShadow},
        {"up inactive shadow", DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE, 16, 16, {7, 6}, clBtnShadow},
        {"up inactive highlight",
         DFC_SCROLL,
         DFCS_SCROLLUP | DFCS_INACTIVE,
         16,
         16,
         {11, 10},
         clBtnHighlight},
        {"down apex", DFC_SCROLL, DFCS_SCROLLDOWN, 16, 16, {7, 9}, clBlack},
        {"down base", DFC_SCROLL, DFCS_SCROLLDOWN, 16, 16, {10, 6}, clBlack},
        {"combo is a down arrow", DFC_SCROLL, DFCS_SCROLLCOMBOBOX, 16, 16, {7, 9}, clBlack},
        {"left apex", DFC_SCROLL, DFCS_SCROLLLEFT, 16, 16, {6, 7}, clBlack},
        {"right apex", DFC_SCROLL, DFCS_SCROLLRIGHT, 16, 16, {9, 7}, clBlack},
        {"flat scroll frame", DFC_SCROLL, DFCS_SCROLLUP | DFCS_FLAT, 16, 16, {0, 0}, clBtnShadow},
        // Size grip: groups of shadow, shadow, highlight, face from the corner.
        {"grip corner", DFC_SCROLL, DFCS_SCROLLSIZEGRIP, 16, 16, {15, 15}, clBtnFace},
        {"grip shadow", DFC_SCROLL, DFCS_SCROLLSIZEGRIP, 16, 16, {14, 15}, clBtnShadow},
        {"grip shadow 2", DFC_SCROLL, DFCS_SCROLLSIZEGRIP, 16, 16, {15, 13}, clBtnShadow},
        {"grip highlight", DFC_SCROLL, DFCS_SCROLLSIZEGRIP, 16, 16, {12, 15}, clBtnHighlight},
        {"grip background", DFC_SCROLL, DFCS_SCROLLSIZEGRIP, 16, 16, {0, 0}, clBtnFace},
        // Caption close: the cross's centre, the face beside it.
        {"close cross", DFC_CAPTION, DFCS_CAPTIONCLOSE, 16, 14, {7, 6}, clBlack},
        {"close face", DFC_CAPTION, DFCS_CAPTIONCLOSE, 16, 14, {7, 3}, clBtnFace},
        {"close frame", DFC_CAPTION, DFCS_CAPTIONCLOSE, 16, 14, {0, 0}, clBtnHighlight},
        // Push button: soft raised, sunken when pushed, dithered when checked.
        {"push frame", DFC_BUTTON, DFCS_BUTTONPUSH, 20, 10, {0, 0}, clBtnHighlight},
        {"push face", DFC_BUTTON, DFCS_BUTTONPUSH, 20, 10, {5, 5}, clBtnFace},
        {"push pushed frame is soft sunken",
         DFC_BUTTON,
         DFCS_BUTTONPUSH | DFCS_PUSHED,
         20,
         10,
         {0, 0},
         cl3DDkShadow},
        {"push pushed inner frame", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, 20, 10, {1, 1}, clBtnShadow},
        {"push checked dither", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED, 20, 10, {4, 4}, clBtnHighlight},
        {"push checked dither, odd", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED, 20, 10, {5, 4}, clBtnFace},
    };
    for (const Case& c : cases) {
        TBitmap b = MakeBitmap(c.w, c.h, Bg);
        EXPECT_TRUE(b.Canvas().DrawFrameControl(Rect(0, 0, c.w, c.h), c.type, c.state)) << c.name;
        // Expected colours go through ColorToRGB so system colours compare with the RGB value that
        // GetPixel returns.
        EXPECT_EQ(b.GetPixel(c.at.X, c.at.Y), ColorToRGB(c.expected)) << c.name;
    }
}

// Every kind is drawn at sizes from 1×1 up, with a two-pixel Bg margin around the target rectangle
// on a 32-bit bitmap whose alpha bytes start at 0x42.
TEST(DrawFrameControl, EveryKindStaysInsideItsRectangleAtAnySize) {
    struct Kind {
        unsigned type, state;
    } kinds[] = {
        {DFC_BUTTON, DFCS_BUTTONCHECK},
        {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {DFC_BUTTON, DFCS_BUTTON3STATE},
        {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
        {DFC_BUTTON, DFCS_BUTTONPUSH},
        {DFC_SCROLL, DFCS_SCROLLUP},
        {DFC_SCROLL, DFCS_SCROLLDOWN},
        {DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_PUSHED},
        {DFC_SCROLL, DFCS_SCROLLRIGHT},
        {DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE},
        {DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
        {DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED},
        {DFC_CAPTION, DFCS_CAPTIONMIN},
        {DFC_CAPTION, DFCS_CAPTIONMAX},
        {DFC_CAPTION, DFCS_CAPTIONHELP | DFCS_INACTIVE},
        {DFC_CAPTION, DFCS_CAPTIONRESTORE},
        {DFC_MENU, DFCS_MENUARROW},
        {DFC_MENU, DFCS_MENUCHECK},
        {DFC_MENU, DFCS_MENUBULLET},
    };
    for (const Kind& k : kinds) {
        for (const TSize size : {TSize{1, 1}, TSize{3, 2}, TSize{13, 13}, TSize{40, 25}, TSize{64, 64}}) {
            TBitmap b = MakeBitmap(size.cx + 4, size.cy + 4, Bg, pf32bit);
            SetAlphaBytes(b, 0x42);
            const TRect r = Rect(2, 2, 2 + size.cx, 2 + size.cy);
            EXPECT_TRUE(b.Canvas().DrawFrameControl(r, k.type, k.state));
            bool inside = false;
            for (int y = 0; y < b.Height(); ++y)
                for (int x = 0; x < b.Width(); ++x) {
                    // GetPixel compares colour only; alpha is checked separately below, and must
                    // come through unchanged.
                    const bool changed = b.GetPixel(x, y) != Bg;
                    if (changed && !r.Contains(TPoint{x, y}))
                        ADD_FAILURE() << "type " << k.type << " state " << k.state << " size " << size.cx
                                      << "x" << size.cy << " painted outside at " << x << "," << y;
                    inside = inside || changed;
                }
            // Even at 1×1 something must be drawn inside the rectangle.
            EXPECT_TRUE(inside) << "type " << k.type << " state " << k.state << " size " << size.cx;
            EXPECT_TRUE(AlphaBytesAre(b, 0x42));
            EXPECT_FALSE(b.Canvas().HasClipping()) << "the control's clip is taken back";
        }
    }
    // Huge rectangles: glyph loops walk only the visible pixels, so this finishes at once.
    for (const Kind& k : kinds) {
        TBitmap huge = MakeBitmap(8, 8, Bg);
        // Every kind must still return true when the rectangle spans the whole int range.
        EXPECT_TRUE(
            huge.Canvas().DrawFrameControl(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), k.type, k.state));
    }
    TBitmap b = MakeBitmap(4, 4, Bg);
    // A type outside the DFC_ kinds used above, and an inverted rectangle, both make
    // DrawFrameControl return false, and neither paints the bitmap.
    EXPECT_FALSE(b.Canvas().DrawFrameControl(Rect(0, 0, 4, 4), 99, 0));
    EXPECT_FALSE(b.Canvas().DrawFrameControl(Rect(4, 4, 0, 0), DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_EQ(b.GetPixel(0, 0), Bg);
}
