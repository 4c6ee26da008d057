#pragma once
// The expected pictures of the simple-gradient renderers, built pixel by pixel from the painting
// rules: bands of a stripe gradient, frame lines on chosen sides, and glyphs given as small
// hand-drawn patterns around their centre point. Shapes whose rasterisation belongs to the
// canvas (polygons, ellipses) are drawn with the canvas from the vertices the rules give.

#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "support/PixelPicture.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace sgmodel {

constexpr TColor Background = clFuchsia;
constexpr TNuvFrameSides AllSides = TNuvFrameSides::All();

// a*b/c to the nearest integer, halves away from zero.
inline int RoundedMulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t n = a * b;
    const std::int64_t q = (2 * std::llabs(n) + std::llabs(c)) / (2 * std::llabs(c));
    return int((n < 0) != (c < 0) ? -q : q);
}

// Each channel moved percent of its way to 255.
inline TColor Lighter(TColor c, int percent) {
    c = ColorToRGB(c);
    auto ch = [&](int v) { return v + RoundedMulDiv(255 - v, percent, 100); };
    return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

// Band k of n from s to e.
inline TColor BandColor(TColor s, TColor e, int k, int n) {
    s = ColorToRGB(s);
    e = ColorToRGB(e);
    if (n < 2) return s;
    auto ch = [&](int a, int b) { return a + RoundedMulDiv(k, b - a, n - 1); };
    return RGB(ch(GetRValue(s), GetRValue(e)), ch(GetGValue(s), GetGValue(e)),
               ch(GetBValue(s), GetBValue(e)));
}

// A glyph as rows of '#' (painted), '.' (untouched) and one 'O' (painted, and the point the
// glyph is placed by).
struct TGlyph {
    std::vector<std::string> Rows;
};

// clang-format off
inline const TGlyph ArrowDown{{"#####",
                               ".#O#.",
                               "..#.."}};
inline const TGlyph ArrowUp{{"..#..",
                             ".#O#.",
                             "#####"}};
inline const TGlyph ArrowRight{{"#..",
                                "##.",
                                "#O#",
                                "##.",
                                "#.."}};
inline const TGlyph ArrowLeft{{"..#",
                               ".##",
                               "#O#",
                               ".##",
                               "..#"}};
inline const TGlyph Cross{{"##....##",
                           ".##..##.",
                           "..####..",
                           "...O#...",
                           "..####..",
                           ".##..##.",
                           "##....##"}};
inline const TGlyph Minus{{"##O###",
                           "######"}};
inline const TGlyph Plus{{"..##..",
                          "..##..",
                          "##O###",
                          "######",
                          "..##..",
                          "..##.."}};
inline const TGlyph Tick{{"......#",
                          ".....##",
                          "O...##.",
                          "##.##..",
                          ".###...",
                          "..#...."}};
// clang-format on

// Where the glyphs of a rectangle are placed.
inline TPoint ArrowPoint(const TRect& r) {
    return {(r.Left + r.Right + 1) / 2, (r.Top + r.Bottom + 1) / 2 - 1};
}
inline TPoint CrossPoint(const TRect& r) {
    return {(r.Left + r.Right + 1) / 2 - 1, (r.Top + r.Bottom + 1) / 2};
}
inline TPoint PlusPoint(const TRect& r) {
    return {(r.Left + r.Right + 1) / 2 - 1, (r.Top + r.Bottom + 1) / 2 - 1};
}
inline TPoint TickPoint(const TRect& r) {
    return {(r.Left + r.Right + 1) / 2 - 4, (r.Top + r.Bottom + 1) / 2 - 1};
}
inline const TGlyph& ArrowGlyph(TNuvDirection d) {
    switch (d) {
    case tdRight:
        return ArrowRight;
    case tdDown:
        return ArrowDown;
    case tdLeft:
        return ArrowLeft;
    case tdUp:
        break;
    }
    return ArrowUp;
}

// Builds the expected bitmap. Gradient() follows the renderer under test (the extended one when
// Ext is set); Plain() always paints the plain rectangle.
class TModel {
public:
    TModel(const TNuvBaseSGThemeRenderer& renderer, int w, int h, bool ext = false, int percent = 20)
        : Bmp(MakeBitmap(w, h, Background, pf32bit)), FRenderer(renderer), FExt(ext), FPercent(percent) {}

    void Pixel(int x, int y, TColor c) {
        if (c == clNone) return;
        if (FClip && !FClip->Contains(TPoint{x, y})) return;
        Bmp.SetPixel(x, y, ColorToRGB(c));
    }
    void Fill(const TRect& r, TColor c) {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                Pixel(x, y, c);
    }
    // Horizontal and vertical pen lines, end point left out.
    void HLine(int x1, int x2, int y, TColor c) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            if (x != x2) Pixel(x, y, c);
    }
    void VLine(int x, int y1, int y2, TColor c) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            if (y != y2) Pixel(x, y, c);
    }
    void Frame(const TRect& r, TColor c, TNuvFrameSides sides) {
        if (c == clNone) return;
        if (sides.Contains(fsLeft)) VLine(r.Left, r.Top, r.Bottom, c);
        if (sides.Contains(fsTop)) HLine(r.Left, r.Right - 1, r.Top, c);
        if (sides.Contains(fsRight)) VLine(r.Right - 1, r.Top, r.Bottom, c);
        if (sides.Contains(fsBottom)) HLine(r.Left, r.Right, r.Bottom - 1, c);
    }
    // Stripes of n bands: rows (gstVertical) or columns (gstHorizontal).
    void Bands(const TRect& r, TColor s, TColor e, TNuvGradientStyle style, int n) {
        const bool vert = style == gstVertical;
        EXPECT_TRUE(vert || style == gstHorizontal) << "the model paints stripe styles only";
        const int extent = vert ? r.Height() : r.Width();
        for (int k = 0; k < n; ++k) {
            const int a = RoundedMulDiv(k, extent, n), b = RoundedMulDiv(k + 1, extent, n);
            const TRect band = vert ? TRect{r.Left, r.Top + a, r.Right, r.Top + b}
                                    : TRect{r.Left + a, r.Top, r.Left + b, r.Bottom};
            Fill(band, BandColor(s, e, k, n));
        }
    }
    // The band count of the rule: one more than the extent, divided by teButton's divisor.
    [[nodiscard]] int Count(const TRect& r, TNuvGradientStyle style) const {
        const TNuvSimpleGradientSettings s = FRenderer.Colors().GetGradientSettings(teButton);
        if (s.CountType == gccFixed) return s.FixedNumber;
        return ((style == gstHorizontal ? r.Width() : r.Height()) + 1) / s.CalcDivizor;
    }

    void Plain(const TRect& r, TColor s, TColor e, TColor f, TNuvGradientStyle style, TNuvFrameSides sides,
               const TRect* clip = nullptr) {
        FClip = clip;
        if (s == e && s != clNone)
            Fill(r.Inflated(-1, -1), s);
        else if (s != clNone || e != clNone)
            Bands(r, s, e, style, Count(r, style));
        Frame(r, f, sides);
        FClip = nullptr;
    }
    void Glossy(const TRect& r, TColor s, TColor e, TColor f, TNuvGradientStyle style, TNuvFrameSides sides,
                const TRect* clip = nullptr) {
        FClip = clip;
        if (s == e && s != clNone) {
            Fill(r.Inflated(-1, -1), s);
        } else if (s != clNone || e != clNone) {
            TRect first = r, second = r;
            if (style == gstHorizontal)
                first.Right = second.Left = (r.Left + r.Right) / 2;
            else
                first.Bottom = second.Top = (r.Top + r.Bottom) / 2;
            const int n = Count(r, style);
            Bands(first, Lighter(s, FPercent), Lighter(s, 100 - FPercent), style, n);
            Bands(second, e, s, style, n);
        }
        if (f != clNone) {
            Frame(r.Inflated(-1, -1), Lighter(s, FPercent), sides);
            Frame(r, f, sides);
        }
        FClip = nullptr;
    }
    void Gradient(const TRect& r, TColor s, TColor e, TColor f, TNuvGradientStyle style, TNuvFrameSides sides,
                  const TRect* clip = nullptr) {
        if (FExt)
            Glossy(r, s, e, f, style, sides, clip);
        else
            Plain(r, s, e, f, style, sides, clip);
    }

    void Glyph(const TGlyph& g, TPoint at, TColor c) {
        int ax = 0, ay = 0;
        for (std::size_t y = 0; y < g.Rows.size(); ++y)
            if (const std::size_t x = g.Rows[y].find('O'); x != std::string::npos) ax = int(x), ay = int(y);
        for (std::size_t y = 0; y < g.Rows.size(); ++y)
            for (std::size_t x = 0; x < g.Rows[y].size(); ++x)
                if (g.Rows[y][x] != '.') Pixel(at.X - ax + int(x), at.Y - ay + int(y), c);
    }
    // A polygon filled and outlined by the canvas, from the vertices of the rules.
    void Polygon(std::initializer_list<TPoint> points, TColor fill, TColor outline) {
        TCanvas& c = Bmp.Canvas();
        c.Pen() = TPen{outline, 1, psSolid, pmCopy};
        c.Brush() = TBrush{fill, bsSolid, nullptr};
        std::vector<TPoint> p(points);
        c.Polygon(p);
    }
    void Ellipse(const TRect& box, TColor fill, TColor outline) {
        TCanvas& c = Bmp.Canvas();
        c.Pen() = TPen{outline, 1, psSolid, pmCopy};
        c.Brush() = TBrush{fill, bsSolid, nullptr};
        c.Ellipse(box);
    }

    const TNuvBaseSGThemeRenderer& Renderer() const { return FRenderer; }
    [[nodiscard]] int Percent() const { return FPercent; }

    TBitmap Bmp;

private:
    const TNuvBaseSGThemeRenderer& FRenderer;
    bool FExt;
    int FPercent;
    const TRect* FClip = nullptr;
};

// Makes the Init renderer of the class the services' current renderer, with the default theme
// (scheme Blue) freshly activated.
template <typename R> R& UseRenderer() {
    R::Init();
    NuvThemeServices().SelectThemeRenderer(R::GetThemeRendererName());
    return *R::Instance();
}

} // namespace sgmodel
