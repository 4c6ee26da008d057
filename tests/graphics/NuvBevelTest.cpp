/*
 * Checks TNuvBevel: the extents and client rectangles of each mode, exact pixel pictures of custom
 * styles, layered rings, wide sides, edge, standard and windows modes, the coupling of shadow
 * styles, and notifications and Assign. Pictures are compared as character art produced by Art
 * through Legend, where '.' is an untouched background pixel. Each test builds its own bevel and
 * bitmap, so no state carries over between cases.
 */
#include "graphics/NuvBevel.h"
#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The background colour is one that no bevel colour equals, so any pixel still showing it was left
// unpainted.
constexpr TColor Bg = RGB(1, 2, 3);
constexpr TColor Light = RGB(255, 0, 0);
constexpr TColor Shadow = RGB(0, 0, 255);
constexpr TColor Border = RGB(0, 255, 0);
constexpr TColor BrushFill = RGB(255, 255, 0);
// The platform's 3-D edge colours.
const TLegend Legend{{Bg, '.'},
                     {Light, 'H'},
                     {Shadow, 'S'},
                     {Border, 'O'},
                     {BrushFill, 'F'},
                     {clBlack, 'K'},
                     {ColorToRGB(clBtnShadow), 'e'},
                     {ColorToRGB(clBtnHighlight), 'e'},
                     {ColorToRGB(cl3DDkShadow), 'e'},
                     {ColorToRGB(cl3DLight), 'e'}};

using TSetup = std::function<void(TNuvBevel&)>;

// Gives light, shadow and border distinct pure colours so the art shows which ring painted each
// pixel.
void Colours(TNuvBevel& b) {
    b.SetLightColor(Light);
    b.SetShadowColor(Shadow);
    b.SetBorderColor(Border);
}

// Counts OnChange calls and records ModeChanging at each one. The handler captures this log and
// the bevel by reference, so both must stay alive and in place while the bevel can notify.
struct TChangeLog {
    int Count = 0;
    std::vector<bool> ModeChanging;
    explicit TChangeLog(TNuvBevel& b) {
        b.OnChange = [this, &b](TNuvObject*) {
            ++Count;
            ModeChanging.push_back(b.ModeChanging());
        };
    }
};

} // namespace

// Ext and ExtRight are what BevelExtend and BevelExtendRight report, and Client is ClientRect of a
// 100x60 rectangle. Left and top shrink by Ext, and right and bottom by ExtRight. They differ only
// for the shadow style.
TEST(NuvBevel, ExtentsAndClientRectForEveryMode) {
    struct Case {
        const char* What;
        TSetup Setup;
        int Ext, ExtRight;
        TRect Client; // of (0, 0, 100, 60)
    } cases[] = {
        {"default", [](TNuvBevel&) {}, 0, 0, {0, 0, 100, 60}},
        {"raised outer", [](TNuvBevel& b) { b.SetStyleOuter(bvRaised); }, 1, 1, {1, 1, 99, 59}},
        {"frame lowered outer", [](TNuvBevel& b) { b.SetStyleOuter(bvFrameLowered); }, 2, 2, {2, 2, 98, 58}},
        {"space inner",
         [](TNuvBevel& b) {
             b.SetStyleInner(bvSpace);
             b.SetWidthInner(4);
         },
         4,
         4,
         {4, 4, 96, 56}},
        {"everything custom",
         [](TNuvBevel& b) {
             b.SetStyleOuter(bvRaised);
             b.SetWidthOuter(3);
             b.SetStyleInner(bvFrameRaised);
             b.SetWidthInner(2);
             b.SetBorderWidth(2);
             b.SetBorderInnerWidth(1);
         },
         9,
         9,
         {9, 9, 91, 51}},
        {"shadow",
         [](TNuvBevel& b) {
             b.SetStyleOuter(bvShadow);
             b.SetWidthOuter(3);
             b.SetBorderInnerWidth(2);
             b.SetBorderWidth(7); // not part of the shadow
         },
         3,
         6,
         {3, 3, 94, 54}},
        {"standard single lowered", [](TNuvBevel& b) { b.SetMode(bmStandard); }, 1, 1, {1, 1, 99, 59}},
        {"standard lowered",
         [](TNuvBevel& b) {
             b.SetMode(bmStandard);
             b.SetStandardStyle(lsLowered);
         },
         2,
         2,
         {2, 2, 98, 58}},
        {"standard none with inner width",
         [](TNuvBevel& b) {
             b.SetMode(bmStandard);
             b.SetStandardStyle(lsNone);
             b.SetBorderInnerWidth(10);
         },
         10,
         10,
         {10, 10, 90, 50}},
        {"standard single",
         [](TNuvBevel& b) {
             b.SetMode(bmStandard);
             b.SetStandardStyle(lsSingle);
         },
         1,
         1,
         {1, 1, 99, 59}},
        {"standard window border",
         [](TNuvBevel& b) {
             // Setting the standard style before switching to bmStandard still gives its 2-pixel
             // extent, because the style is stored for later.
             b.SetStandardStyle(lsWindowBorder);
             b.SetMode(bmStandard);
         },
         2,
         2,
         {2, 2, 98, 58}},
        {"edge bottom only",
         [](TNuvBevel& b) {
             // In edge mode the reported extent is 2 on every side, even when only the bottom edge
             // is chosen.
             b.SetMode(bmEdge);
             b.SetBorderSides({fsBottom});
         },
         2,
         2,
         {2, 2, 98, 58}},
        {"edge no sides",
         [](TNuvBevel& b) {
             b.SetMode(bmEdge);
             b.SetBorderSides({});
             b.SetBorderInnerWidth(3);
         },
         3,
         3,
         {3, 3, 97, 57}},
        {"windows", [](TNuvBevel& b) { b.SetMode(bmWindows); }, 2, 2, {2, 2, 98, 58}},
        {"windows with inner width",
         [](TNuvBevel& b) {
             b.SetMode(bmWindows);
             b.SetBorderInnerWidth(4);
         },
         6,
         6,
         {6, 6, 94, 54}},
        {"windows supported",
         [](TNuvBevel& b) {
             // With windows-mode support enabled, the extent drops to 0, and the inner border
             // width is dropped as well.
             b.SetMode(bmWindows);
             b.SetSupportWindowsMode(true);
             b.SetBorderInnerWidth(4);
         },
         0,
         0,
         {0, 0, 100, 60}},
    };
    for (const auto& c : cases) {
        TNuvBevel b;
        c.Setup(b);
        EXPECT_EQ(b.BevelExtend(), c.Ext) << c.What;
        EXPECT_EQ(b.BevelExtendRight(), c.ExtRight) << c.What;
        EXPECT_EQ(b.ClientRect({0, 0, 100, 60}), c.Client) << c.What;
    }
}

// Custom bevels drawn by hand: light H, shadow S, border O.
TEST(NuvBevel, CustomStylesPaintExactly) {
    // R is the rectangle painted on a W-by-H bitmap, and Inside is what PaintBevel must return.
    // Each Expected picture begins with a newline, which the comparison with Art requires.
    struct Case {
        const char* What;
        TSetup Setup;
        TRect R;
        int W, H;
        bool Transparent;
        TRect Inside;
        const char* Expected;
    } cases[] = {
        {"raised",
         [](TNuvBevel& b) { b.SetStyleOuter(bvRaised); },
         {1, 1, 6, 5},
         7,
         6,
         false,
         {2, 2, 5, 4},
         R"(
.......
.HHHHS.
.H...S.
.H...S.
.HSSSS.
.......)"},
        {"normal",
         [](TNuvBevel& b) { b.SetStyleInner(bvNormal); },
         {1, 1, 6, 5},
         7,
         6,
         false,
         {2, 2, 5, 4},
         R"(
.......
.KKKKK.
.K...K.
.K...K.
.KKKKK.
.......)"},
        {"frame lowered",
         [](TNuvBevel& b) { b.SetStyleOuter(bvFrameLowered); },
         {1, 1, 7, 6},
         8,
         7,
         false,
         {3, 3, 5, 4},
         R"(
........
.SSSSS..
.SHHHSH.
.SH..SH.
.SSSSSH.
..HHHHH.
........)"},
        {"flat keeps its rectangle",
         [](TNuvBevel& b) { b.SetStyleOuter(bvFlat); },
         {1, 1, 5, 4},
         6,
         5,
         false,
         {1, 1, 5, 4},
         R"(
......
.SSSS.
.S..S.
.SSSS.
......)"},
        {"space paints nothing",
         [](TNuvBevel& b) {
             b.SetStyleInner(bvSpace);
             b.SetWidthInner(4);
         },
         {1, 1, 5, 4},
         6,
         5,
         false,
         {1, 1, 5, 4},
         R"(
......
......
......
......
......)"},
        {"border rings",
         [](TNuvBevel& b) { b.SetBorderWidth(2); },
         {1, 1, 7, 6},
         8,
         7,
         false,
         {3, 3, 5, 4},
         R"(
........
.OOOOOO.
.OOOOOO.
.OO..OO.
.OOOOOO.
.OOOOOO.
........)"},
        {"border rings transparent",
         [](TNuvBevel& b) { b.SetBorderWidth(2); },
         {1, 1, 7, 6},
         8,
         7,
         true,
         {3, 3, 5, 4},
         R"(
........
........
........
........
........
........
........)"},
        {"shadow",
         [](TNuvBevel& b) {
             b.SetStyleOuter(bvShadow);
             b.SetWidthOuter(2);
         },
         {1, 1, 9, 8},
         10,
         9,
         false,
         {2, 2, 6, 5},
         R"(
..........
.HHHHHHOO.
.H....HOO.
.H....HSS.
.H....HSS.
.HHHHHHSS.
.OOSSSSSS.
.OOSSSSSS.
..........)"},
        {"shadow transparent",
         [](TNuvBevel& b) {
             b.SetStyleInner(bvShadow);
             b.SetWidthOuter(2);
         },
         {1, 1, 9, 8},
         10,
         9,
         true,
         {2, 2, 6, 5},
         R"(
..........
.HHHHHH...
.H....H...
.H....HSS.
.H....HSS.
.HHHHHHSS.
...SSSSSS.
...SSSSSS.
..........)"},
    };
    // Colours are set before each case's setup, so a setup may still override them.
    for (const auto& c : cases) {
        TNuvBevel b;
        Colours(b);
        c.Setup(b);
        TBitmap bmp = MakeBitmap(c.W, c.H, Bg, pf32bit);
        EXPECT_EQ(b.PaintBevel(bmp.Canvas(), c.R, c.Transparent), c.Inside) << c.What;
        EXPECT_EQ(Art(bmp, Legend), c.Expected) << c.What;
    }
}

// Rings are painted from the outside in: raised bevel, border, lowered bevel, inner border. Each
// is 1 pixel wide, so the client rectangle of a 10x10 square shrinks by 4 to (4,4,6,6). The
// diagonal pixels sample one ring each.
TEST(NuvBevel, LayeredCustomBevelPaintsEachRingInOrder) {
    TNuvBevel b;
    Colours(b);
    b.SetStyleOuter(bvRaised);
    b.SetBorderWidth(1);
    b.SetStyleInner(bvLowered);
    b.SetBorderInnerWidth(1);
    const TRect r{0, 0, 10, 10};
    TBitmap bmp = MakeBitmap(10, 10, Bg, pf32bit);
    EXPECT_EQ(b.PaintBevel(bmp.Canvas(), r, false), b.ClientRect(r));
    EXPECT_EQ(b.ClientRect(r), TRect(4, 4, 6, 6));
    // Along the diagonal: raised (light top-left), border, lowered (shadow top-left), inner ring.
    const TColor topLeft[] = {Light, Border, Shadow, Border, Bg};
    const TColor bottomRight[] = {Shadow, Border, Light, Border, Bg};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bmp.GetPixel(i, i), topLeft[i]) << i;
        EXPECT_EQ(bmp.GetPixel(9 - i, 9 - i), bottomRight[i]) << i;
    }
}

// At width 2 each side is filled as a solid band, checked at the corners and at the second row or
// column. Top and left take the top-left colour, bottom and right take the other, and the interior
// and the ring just outside R stay background.
TEST(NuvBevel, WideBevelsFillTheirSidesWithPolygons) {
    for (TNuvBevelStyle style : {bvRaised, bvLowered, bvNormal}) {
        TNuvBevel b;
        Colours(b);
        b.SetStyleOuter(style);
        b.SetWidthOuter(2);
        const TRect r{1, 1, 11, 9};
        TBitmap bmp = MakeBitmap(12, 10, Bg, pf32bit);
        EXPECT_EQ(b.PaintBevel(bmp.Canvas(), r, false), TRect(3, 3, 9, 7));
        // bvNormal uses black on both halves, where raised and lowered swap light and shadow.
        const TColor tl = style == bvRaised ? Light : style == bvLowered ? Shadow : clBlack;
        const TColor br = style == bvRaised ? Shadow : style == bvLowered ? Light : clBlack;
        const std::string what(NuvEnumValueName(style));
        for (TPoint p : {TPoint{1, 1}, TPoint{6, 1}, TPoint{6, 2}, TPoint{1, 4}, TPoint{2, 4}})
            EXPECT_EQ(bmp.GetPixel(p.X, p.Y), tl) << what << " " << p.X << "," << p.Y;
        for (TPoint p : {TPoint{10, 8}, TPoint{10, 4}, TPoint{9, 4}, TPoint{6, 8}, TPoint{6, 7}})
            EXPECT_EQ(bmp.GetPixel(p.X, p.Y), br) << what << " " << p.X << "," << p.Y;
        for (int y = 3; y < 6; ++y)
            for (int x = 3; x < 9; ++x)
                EXPECT_EQ(bmp.GetPixel(x, y), Bg) << what << " " << x << "," << y;
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(bmp.GetPixel(0, y), Bg) << what;
            EXPECT_EQ(bmp.GetPixel(11, y), Bg) << what;
        }
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(bmp.GetPixel(x, 0), Bg) << what;
            EXPECT_EQ(bmp.GetPixel(x, 9), Bg) << what;
        }
    }
}

// With only the bottom edge chosen, the returned rectangle loses 2 pixels only at the bottom. When
// not transparent, the other sides are filled with the canvas brush over the 2-pixel extent, and
// the edge appears only between those fills. When transparent, only the edge is drawn, across the
// full width. Either way the canvas ends with no clipping and with its brush colour unchanged.
TEST(NuvBevel, EdgeModeDrawsChosenSidesAndFillsTheOthers) {
    for (bool transparent : {false, true}) {
        TNuvBevel b;
        b.SetMode(bmEdge);
        b.SetBorderSides({fsBottom});
        TBitmap bmp = MakeBitmap(10, 9, Bg, pf32bit);
        TCanvas& c = bmp.Canvas();
        c.Brush().Color = BrushFill;
        EXPECT_EQ(b.PaintBevel(c, {1, 1, 9, 8}, transparent), TRect(1, 1, 9, 6));
        EXPECT_EQ(Art(bmp, Legend), transparent ? R"(
..........
..........
..........
..........
..........
..........
.eeeeeeee.
.eeeeeeee.
..........)"
                                                : R"(
..........
.FFFFFFFF.
.FFFFFFFF.
.FF....FF.
.FF....FF.
.FF....FF.
.FFeeeeFF.
.FFeeeeFF.
..........)");
        EXPECT_FALSE(c.HasClipping());
        EXPECT_EQ(c.Brush().Color, BrushFill);
    }
    // A clip the caller set survives the strip fill.
    TNuvBevel b;
    b.SetMode(bmEdge);
    b.SetBorderSides({fsLeft, fsTop});
    TBitmap bmp = MakeBitmap(10, 9, Bg, pf32bit);
    bmp.Canvas().IntersectClipRect({0, 0, 6, 9});
    (void)b.PaintBevel(bmp.Canvas(), {1, 1, 9, 8}, false);
    // The strip fill must not widen or drop the caller's clip, so column 7, outside the clip,
    // keeps the background colour.
    EXPECT_EQ(bmp.Canvas().ClipBox(), TRect(0, 0, 6, 9));
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(bmp.GetPixel(7, y), Bg) << y;
}

// Each mode must paint the columns at the left and right edges of R, leave the pixel outside R and
// the first inside pixel untouched, and return the same rectangle ClientRect reports.
TEST(NuvBevel, StandardAndWindowsModesPaintTheirBorderStyle) {
    struct Case {
        const char* What;
        TSetup Setup;
        TRect Inside;
    } cases[] = {
        {"standard single lowered", [](TNuvBevel& b) { b.SetMode(bmStandard); }, {2, 2, 10, 8}},
        {"standard double raised with inner ring",
         [](TNuvBevel& b) {
             b.SetMode(bmStandard);
             b.SetStandardStyle(lsDoubleRaised);
             b.SetBorderInnerWidth(1);
         },
         {4, 4, 8, 6}},
        {"windows", [](TNuvBevel& b) { b.SetMode(bmWindows); }, {3, 3, 9, 7}},
    };
    for (const auto& c : cases) {
        TNuvBevel b;
        Colours(b);
        c.Setup(b);
        TBitmap bmp = MakeBitmap(12, 10, Bg, pf32bit);
        const TRect r{1, 1, 11, 9};
        EXPECT_EQ(b.PaintBevel(bmp.Canvas(), r, false), c.Inside) << c.What;
        EXPECT_EQ(b.ClientRect(r), c.Inside) << c.What;
        EXPECT_NE(bmp.GetPixel(1, 5), Bg) << c.What;
        EXPECT_NE(bmp.GetPixel(10, 5), Bg) << c.What;
        EXPECT_EQ(bmp.GetPixel(0, 5), Bg) << c.What;
        EXPECT_EQ(bmp.GetPixel(c.Inside.Left, c.Inside.Top), Bg) << c.What;
    }
    // With windows-mode support enabled, PaintBevel returns R unchanged and paints nothing at its
    // left edge.
    TNuvBevel supported;
    supported.SetMode(bmWindows);
    supported.SetSupportWindowsMode(true);
    TBitmap bmp = MakeBitmap(12, 10, Bg, pf32bit);
    EXPECT_EQ(supported.PaintBevel(bmp.Canvas(), {1, 1, 11, 9}, false), TRect(1, 1, 11, 9));
    EXPECT_EQ(bmp.GetPixel(1, 5), Bg);
}

// Setting either side to bvShadow makes the other side bvShadow too. Moving one side off bvShadow
// resets the other side to bvNone.
TEST(NuvBevel, ShadowStylesAreCoupled) {
    TNuvBevel b;
    b.SetStyleOuter(bvShadow);
    EXPECT_EQ(b.StyleInner(), bvShadow);
    b.SetStyleOuter(bvLowered);
    EXPECT_EQ(b.StyleInner(), bvNone);
    b.SetStyleInner(bvRaised);
    b.SetStyleInner(bvShadow);
    EXPECT_EQ(b.StyleOuter(), bvShadow);
    b.SetStyleInner(bvFlat);
    EXPECT_EQ(b.StyleOuter(), bvNone);
    EXPECT_EQ(b.StyleInner(), bvFlat);
}

// SetWidthInner(1) and SetBorderColor(clBtnFace) produce no notification. Outside bmStandard the
// standard style is only stored, yet it takes effect as soon as the mode switches.
TEST(NuvBevel, NotificationsModeChangingAndAssign) {
    TNuvBevel b;
    TChangeLog log(b);
    b.SetWidthInner(1);
    b.SetBorderColor(clBtnFace);
    EXPECT_EQ(log.Count, 0);
    // Outside bmStandard the standard style is only stored.
    b.SetStandardStyle(lsRaised);
    EXPECT_EQ(log.Count, 0);
    b.SetMode(bmStandard);
    EXPECT_EQ(b.BevelExtend(), 2);
    b.SetStandardStyle(lsSingle);
    EXPECT_EQ(b.BevelExtend(), 1);
    // ModeChanging reads true inside the notification that SetMode sends, and false in the one
    // SetStandardStyle sends.
    EXPECT_EQ(log.ModeChanging, (std::vector<bool>{true, false}));
    EXPECT_FALSE(b.ModeChanging());
    EXPECT_EQ(b.GetSetStr(), "(Standard)");
    // Widths stay in their subranges.
    b.SetWidthOuter(99);
    EXPECT_EQ(b.WidthOuter(), 50);
    b.SetBorderWidth(-1);
    EXPECT_EQ(b.BorderWidth(), 0);

    TNuvBevel src;
    src.SetMode(bmEdge);
    src.SetEdgeStyle(etBump);
    src.SetBorderSides({fsTop});
    src.SetBorderInnerWidth(3);
    src.SetLightColor(clRed);
    src.SetSupportWindowsMode(true);
    TNuvBevel dst;
    TChangeLog dlog(dst);
    // Assign notifies once. ModeChanging is true for the first Assign, which changes the mode, and
    // false when the same source is assigned again.
    dst.Assign(src);
    EXPECT_EQ(dlog.ModeChanging, (std::vector<bool>{true}));
    EXPECT_EQ(dst.Mode(), bmEdge);
    EXPECT_EQ(dst.EdgeStyle(), etBump);
    EXPECT_EQ(dst.BorderSides(), TNuvFrameSides{fsTop});
    EXPECT_EQ(dst.LightColor(), clRed);
    EXPECT_TRUE(dst.SupportWindowsMode());
    // In edge mode with windows-mode support enabled, the extent is still 5, the edge's 2 plus the
    // inner width of 3.
    EXPECT_EQ(dst.BevelExtend(), 5);
    EXPECT_EQ(dst.GetSetStr(), "(Edge)");
    dst.Assign(src);
    EXPECT_EQ(dlog.ModeChanging, (std::vector<bool>{true, false}));
}
