#include "graphics/NuvGraphUtils.h"

#include "platform/raster/Bitmap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace {

// A count is stored as a 32-bit value but painted as a 16-bit one. Counts above the 16-bit range
// saturate instead of wrapping, and a negative count is read the same way: as the unsigned 32-bit
// value it packs, which lies above the range, so it saturates to the finest gradient too. Keeping
// only the low 16 bits would agree for -1 (65535 bands) but turn -65536 into no gradient and -2
// into one band fewer than -1: the wrapping the top of the range refuses.
int ClampCount(std::int64_t count) {
    if (count < 0) return NuvMaxGradientColors;
    return int(std::min<std::int64_t>(count, NuvMaxGradientColors));
}

std::uint8_t ClampChannel(int c) {
    return std::uint8_t(std::clamp(c, 0, 255));
}

// Rounds to the nearest integer, halves to even (the default floating-point rounding).
int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

void FillSolid(TCanvas& c, const TRect& r, TColor color) {
    if (!r.IsEmpty()) c.FillRect(r, color);
}

// Shapes of the nested styles are filled without an outline.
void UseSolidFill(TCanvas& c, TColor color) {
    c.Pen().Style = psClear;
    c.Brush().Bitmap.reset();
    c.Brush().Style = bsSolid;
    c.Brush().Color = color;
}

// MulDiv(k, extent, n) for k = 1, 2, ..., n in turn, with one division for all of them: the
// numerator k * extent + n / 2 grows by extent each step, so its quotient and remainder by n
// step by those of extent (extent >= 0, n > 0).
class TBandEdges {
public:
    TBandEdges(int extent, int n) : FStep(extent / n), FStepRest(extent % n), FN(n), FRest(n / 2) {}
    int Next() {
        FEdge += FStep;
        FRest += FStepRest;
        if (FRest >= FN) ++FEdge, FRest -= FN;
        return FEdge;
    }

private:
    int FStep, FStepRest, FN;
    int FRest;
    int FEdge = 0;
};

// Room for the fills handed to the canvas in one call: on the stack for the usual few bands, on
// the heap for many, and bounded, so that any band count costs a fixed amount of memory. The
// stack room is left uninitialised, as every slot is written before it is read: clearing it
// cost as much as filling a small element's bands.
template <class T> class TFillBatch {
public:
    explicit TFillBatch(std::size_t count) {
        if (count > LocalCount) FHeap.resize(std::min<std::size_t>(count, 4096));
    }
    [[nodiscard]] std::span<T> Items() {
        if (!FHeap.empty()) return FHeap;
        return {std::launder(reinterpret_cast<T*>(FLocal)), LocalCount};
    }

private:
    static constexpr std::size_t LocalCount = 16;
    alignas(T) std::byte FLocal[LocalCount * sizeof(T)];
    std::vector<T> FHeap;
};

// A band colour as RGB. Lists are normally RGB already, but may name system colours (or clNone,
// painted white).
TColor BandColor(TColor v) {
    return v >> 24 == 0 ? v : ColorToRGB(v);
}

// Side-by-side bands: all of them go to the canvas together, which writes them row after row
// (memory served in tall narrow columns is far slower). The loops read everything from locals:
// the batch's stores could otherwise alias the rectangle and the list, and force reloads.
void PaintStripes(TCanvas& c, const TRect& r, const TNuvColorList& list) {
    const int n = int(list.size());
    const TColor* colors = list.data();
    const int L = r.Left, T = r.Top, B = r.Bottom;
    TFillBatch<TColorSpan> memory{std::size_t(n)};
    const std::span<TColorSpan> batch = memory.Items();
    std::size_t used = 0;
    TBandEdges edge(r.Width(), n);
    for (int k = 0, left = 0; k < n; ++k) {
        const int right = edge.Next();
        if (right == left) continue;
        if (used == batch.size()) c.FillSpans(T, B, batch), used = 0;
        batch[used++] = {L + left, L + right, BandColor(colors[k])};
        left = right;
    }
    c.FillSpans(T, B, batch.first(used));
}

// Bands one above the other, handed to the canvas as one batch of rectangles.
void PaintLayers(TCanvas& c, const TRect& r, const TNuvColorList& list) {
    const int n = int(list.size());
    const TColor* colors = list.data();
    const int L = r.Left, T = r.Top, R = r.Right;
    TFillBatch<TColorRect> memory{std::size_t(n)};
    const std::span<TColorRect> batch = memory.Items();
    std::size_t used = 0;
    TBandEdges edge(r.Height(), n);
    for (int k = 0, top = 0; k < n; ++k) {
        const int bottom = edge.Next();
        if (bottom == top) continue;
        if (used == batch.size()) c.FillRects(batch), used = 0;
        batch[used++] = {{L, T + top, R, T + bottom}, BandColor(colors[k])};
        top = bottom;
    }
    c.FillRects(batch.first(used));
}

void PaintBands(TCanvas& c, const TRect& r, TNuvGradientStyle style, const TNuvColorList& list,
                bool canvasForm) {
    const int n = int(list.size());
    const int w = r.Width();
    const int h = r.Height();
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    const int cx = L + w / 2;
    const int cy = T + h / 2;
    auto sx = [&](int k) { return MulDiv(k, w, n); };
    auto sy = [&](int k) { return MulDiv(k, h, n); };
    auto color = [&](int k) { return BandColor(list[std::size_t(k)]); };

    switch (style) {
    case gstHorizontal:
        return PaintStripes(c, r, list);
    case gstVertical:
        return PaintLayers(c, r, list);
    case gstSquare:
        for (int k = n - 1; k >= 0; --k) {
            const int a = sx(k + 1) / 2, b = sy(k + 1) / 2;
            FillSolid(c, {cx - a, cy - b, cx + a + 1, cy + b + 1}, color(k));
        }
        return;
    case gstElliptic:
        // Under the corner convention the outer ellipse misses corner pixels for most sizes;
        // the end colour fills what it misses, as the far side of every other style shows.
        FillSolid(c, r, color(n - 1));
        for (int k = n - 1; k >= 0; --k) {
            const int ex = canvasForm ? MulDiv(k + 1, w + 1, n) : sx(k + 1);
            const int ey = canvasForm ? MulDiv(k + 1, h + 1, n) : sy(k + 1);
            // 1.4 is a little under the square root of 2, so the last ellipse covers the corners.
            const int a = RoundHalfEven(ex / 1.4), b = RoundHalfEven(ey / 1.4);
            UseSolidFill(c, color(k));
            c.Ellipse(cx - a, cy - b, cx + a, cy + b);
        }
        return;
    case gstTopLeft:
    case gstTopRight:
    case gstBottomLeft:
    case gstBottomRight:
        for (int k = n - 1; k >= 0; --k) {
            const int a = sx(k + 1), b = sy(k + 1);
            const bool left = style == gstTopLeft || style == gstBottomLeft;
            const bool top = style == gstTopLeft || style == gstTopRight;
            const TRect band{left ? L : R - a, top ? T : B - b, left ? L + a : R, top ? T + b : B};
            FillSolid(c, band, color(k));
        }
        return;
    case gstTopLeftDiagonal:
    case gstTopRightDiagonal:
        // The outer top-right slant leaves the bottom-left corner uncovered whenever the
        // rectangle is taller than wide; the end colour fills it there.
        if (style == gstTopRightDiagonal) FillSolid(c, r, color(n - 1));
        for (int k = n - 1; k >= 0; --k) {
            const int a = 2 * sx(k + 1), b = 2 * sy(k + 1);
            std::array<TPoint, 4> pts;
            if (style == gstTopLeftDiagonal)
                pts = {TPoint{L, T}, TPoint{L + a, T}, TPoint{L, T + 1 + b}, TPoint{L - a, T + 1 + b}};
            else
                pts = {TPoint{R + 1, T}, TPoint{R + 1 - a, T}, TPoint{R + 1, T + b},
                       TPoint{R + 1 + a, T + b}};
            UseSolidFill(c, color(k));
            c.Polygon(pts);
        }
        return;
    }
}

void PaintGradient(TCanvas* target, const TRect& r, TNuvGradientStyle style, std::int32_t regionOffset,
                   TNuvGradientFlags flags, const TNuvColorList& list, bool canvasForm) {
    if (!target || list.empty() || r.IsEmpty()) return;
    // Band geometry works in int: a rectangle whose sides do not fit has nothing sensible to show.
    if (std::int64_t(r.Right) - r.Left > INT_MAX / 4 || std::int64_t(r.Bottom) - r.Top > INT_MAX / 4) return;
    if (flags & gfBuffered) {
        // Only the part that can reach the target is buffered, so a huge rectangle costs no more
        // than the surface; the bands keep their place relative to the whole rectangle.
        const TRect visible = r.Intersected(target->ClipBox());
        if (visible.IsEmpty()) return;
        TBitmap buffer(visible.Width(), visible.Height(), target->Target().PixelFormat());
        PaintBands(buffer.Canvas(), r.Offsetted(-visible.Left, -visible.Top), style, list, canvasForm);
        target->BitBlt(visible.Left, visible.Top, visible.Width(), visible.Height(), buffer, 0, 0, cmSrcCopy);
        return;
    }
    // Everything this routine changes on the target, the clip included, comes back on every
    // path: a target left unclipped would let the caller's later painting escape the area it
    // was given (a control's canvas is clipped to its visible region). Plain rectangle fills
    // change nothing, and small fills are frequent enough for the saved state to count.
    const bool setsPenAndBrush =
        style == gstElliptic || style == gstTopLeftDiagonal || style == gstTopRightDiagonal;
    std::optional<TCanvasStateGuard> guard;
    if ((flags & gfClip) || setsPenAndBrush) guard.emplace(*target);
    if (flags & gfClip) {
        const auto dx = std::int16_t(std::uint32_t(regionOffset) & 0xFFFF);
        const auto dy = std::int16_t(std::uint32_t(regionOffset) >> 16);
        target->IntersectClipRect(r.Offsetted(dx, dy));
    }
    PaintBands(*target, r, style, list, canvasForm);
}

} // namespace

void BuildGradientColors(TColor startColor, TColor endColor, int count, bool restart, TNuvColorList& list) {
    count = ClampCount(count);
    if (count == 0) return;
    if (restart) list.clear();
    const TColor s = ColorToRGB(startColor), e = ColorToRGB(endColor);
    const int r0 = GetRValue(s), g0 = GetGValue(s), b0 = GetBValue(s);
    const int dr = GetRValue(e) - r0, dg = GetGValue(e) - g0, db = GetBValue(e) - b0;
    if (count == 1) {
        if (restart) list.push_back(s);
        return;
    }
    const int d = count - 1;
    list.reserve(list.size() + std::size_t(count));
    for (int k = restart ? 0 : 1; k <= d; ++k)
        list.push_back(RGB(r0 + MulDiv(k, dr, d), g0 + MulDiv(k, dg, d), b0 + MulDiv(k, db, d)));
}

TNuvPaletteHandle CreateGradientPalette(const TNuvColorList& list) {
    if (list.empty()) return nullptr;
    auto palette = std::make_unique<TNuvPalette>();
    palette->Entries.reserve(list.size());
    for (TColor c : list) {
        const TColor rgb = ColorToRGB(c);
        palette->Entries.push_back({GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), PC_NOCOLLAPSE});
    }
    return palette;
}

void PaintGradientBands(HDC dc, const TRect& r, TNuvGradientStyle style, std::int32_t regionOffset,
                        TNuvGradientFlags flags, const TNuvPalette* /*palette: see TNuvPalette*/,
                        const TNuvColorList& list) {
    PaintGradient(dc, r, style, regionOffset, flags, list, false);
}

void PaintGradientBands(TCanvas& canvas, const TRect& r, TNuvGradientStyle style, std::int32_t regionOffset,
                        TNuvGradientFlags flags, const TNuvPalette* /*palette: see TNuvPalette*/,
                        const TNuvColorList& list) {
    PaintGradient(&canvas, r, style, regionOffset, flags, list, true);
}

void FillGradient(HDC dc, const TRect& r, TColor startColor, std::int32_t regionOffset,
                  TNuvGradientFlags flags, TNuvGradientStyle style, int count, TColor endColor) {
    TNuvColorList list;
    BuildGradientColors(startColor, endColor, count, true, list);
    const TNuvPaletteHandle palette = (flags & gfPalette) ? CreateGradientPalette(list) : nullptr;
    PaintGradientBands(dc, r, style, regionOffset, flags, palette.get(), list);
}

void FillGradient(TCanvas& canvas, const TRect& r, TColor startColor, std::int32_t regionOffset,
                  TNuvGradientFlags flags, TNuvGradientStyle style, int count, TColor endColor) {
    TNuvColorList list;
    BuildGradientColors(startColor, endColor, count, true, list);
    const TNuvPaletteHandle palette = (flags & gfPalette) ? CreateGradientPalette(list) : nullptr;
    PaintGradientBands(canvas, r, style, regionOffset, flags, palette.get(), list);
}

int CalcGradientBandCount(const TRect& r, TNuvGradientStyle style, bool fixedCount, int fixedNumber,
                          int calcDivizor) {
    if (fixedCount) return ClampCount(fixedNumber);
    const std::int64_t w = std::int64_t(r.Right) - r.Left + 1;
    const std::int64_t h = std::int64_t(r.Bottom) - r.Top + 1;
    const std::int64_t extent = style == gstHorizontal ? w : style == gstVertical ? h : (w + h) / 2;
    // A turned-over rectangle has a negative extent: it paints nothing, so it needs no bands.
    return ClampCount(std::max<std::int64_t>(extent, 0) / std::max(calcDivizor, 1));
}

TColor LightenColor(TColor color, std::uint8_t percent) {
    const TColor c = ColorToRGB(color);
    auto lighten = [&](int v) { return ClampChannel(v + MulDiv(255 - v, percent, 100)); };
    return RGB(lighten(GetRValue(c)), lighten(GetGValue(c)), lighten(GetBValue(c)));
}

TColor DarkenColor(TColor color, std::uint8_t percent) {
    const TColor c = ColorToRGB(color);
    const float f = float(percent) / 100.0f;
    auto darken = [&](int v) { return ClampChannel(v - RoundHalfEven(double(f) * (255 - v))); };
    return RGB(darken(GetRValue(c)), darken(GetGValue(c)), darken(GetBValue(c)));
}

TColor OffsetColorChannels(TColor color, int dr, int dg, int db) {
    const TColor c = ColorToRGB(color);
    auto offset = [](int v, int d) {
        return ClampChannel(int(std::clamp<std::int64_t>(std::int64_t(v) + d, 0, 255)));
    };
    return RGB(offset(GetRValue(c), dr), offset(GetGValue(c), dg), offset(GetBValue(c), db));
}

namespace {

// One step of a border style: a 3-D edge drawn with BF_ADJUST, or (Edge 0) moving r's edges by
// the amounts in Move.
struct TBorderStep {
    unsigned Edge = 0;
    unsigned Flags = 0;
    TRect Move{};
};

struct TBorderRecipe {
    std::array<TBorderStep, 3> Steps{};
    int Count = 0;
};

constexpr TBorderRecipe BorderRecipe(TNuvBorderStyle style) {
    constexpr unsigned LT = BF_LEFT | BF_TOP;
    constexpr unsigned RB = BF_RIGHT | BF_BOTTOM;
    switch (style) {
    case lsNone:
        return {};
    case lsSingle:
        return {{{{BDR_SUNKENOUTER, LT | BF_SOFT}, {BDR_RAISEDOUTER, RB}}}, 2};
    case lsLowered:
        return {{{{EDGE_SUNKEN, BF_RECT | BF_SOFT}}}, 1};
    case lsRaised:
        return {{{{EDGE_RAISED, BF_RECT | BF_SOFT}}}, 1};
    case lsRaisedspb:
    case lsRaisedExt:
        return {{{{BDR_RAISEDOUTER, BF_RECT | BF_SOFT}, {BDR_RAISEDINNER, RB}, {0, 0, {1, 1, 0, 0}}}}, 3};
    case lsLoweredspb:
    case lsLoweredExt:
        return {{{{BDR_SUNKENOUTER, BF_RECT}, {BDR_SUNKENINNER, LT}, {0, 0, {0, 0, -1, -1}}}}, 3};
    case lsFrameInset:
        return {{{{EDGE_ETCHED, BF_RECT}}}, 1};
    case lsFrameOffset:
        return {{{{BDR_RAISEDINNER, BF_RECT}, {BDR_SUNKENOUTER, BF_RECT}}}, 2};
    case lsWindowBorder:
        return {{{{BDR_RAISEDOUTER, RB}, {0, 0, {1, 1, 0, 0}}, {BDR_RAISEDINNER, BF_RECT}}}, 3};
    case lsSingleRaised:
        return {{{{BDR_RAISEDINNER, BF_RECT}}}, 1};
    case lsSingleLowered:
        return {{{{BDR_SUNKENOUTER, BF_RECT}}}, 1};
    case lsDoubleRaised:
        return {{{{BDR_RAISEDINNER, BF_RECT}, {BDR_RAISEDINNER, BF_RECT}}}, 2};
    case lsDoubleLowered:
        return {{{{BDR_SUNKENOUTER, BF_RECT}, {BDR_SUNKENOUTER, BF_RECT}}}, 2};
    }
    return {};
}

} // namespace

bool DrawBorder(TCanvas& canvas, TRect& r, TNuvBorderStyle style, unsigned extraFlags) {
    const TBorderRecipe recipe = BorderRecipe(style);
    for (int i = 0; i < recipe.Count; ++i) {
        const TBorderStep& step = recipe.Steps[std::size_t(i)];
        if (step.Edge == 0) {
            r = {r.Left + step.Move.Left, r.Top + step.Move.Top, r.Right + step.Move.Right,
                 r.Bottom + step.Move.Bottom};
            continue;
        }
        canvas.DrawEdge(r, step.Edge, step.Flags | BF_ADJUST | extraFlags);
    }
    return true;
}

bool DrawBorder(HDC dc, TRect& r, TNuvBorderStyle style, unsigned extraFlags) {
    if (!dc) return true;
    return DrawBorder(*dc, r, style, extraFlags);
}

// ---- hue, luminance, saturation ---------------------------------------------------------

namespace {

int WrapHue(int h) {
    if (h < 0) h += NuvHLSMax;
    if (h > NuvHLSMax) h -= NuvHLSMax;
    return h;
}

} // namespace

TNuvHLS ColorRGBToHLS(TColor color) {
    const TColor c = ColorToRGB(color);
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    TNuvHLS hls;
    hls.L = RoundHalfEven((double(mx + mn) * NuvHLSMax + 255) / 510);
    if (mx == mn) return hls; // a grey: no saturation, no hue
    const int d = mx - mn;
    const int q = hls.L <= NuvHLSMax / 2 ? mx + mn : 510 - mx - mn;
    hls.S = RoundHalfEven((double(d) * NuvHLSMax + double(q) / 2) / q);
    // Each channel's distance from the largest, in sixths of the hue circle; kept as the
    // conversion always kept it, in single precision, so the hues round the same way.
    auto dist = [&](int x) {
        return float((double(mx - x) * NuvHLSMax / 6 + double(d) / 2) / d);
    };
    const float rd = dist(r), gd = dist(g), bd = dist(b);
    double h;
    if (r == mx)
        h = double(bd) - double(gd);
    else if (g == mx)
        h = NuvHLSMax / 3 + double(rd) - double(bd);
    else
        h = 2 * NuvHLSMax / 3 + double(gd) - double(rd);
    hls.H = WrapHue(RoundHalfEven(h));
    return hls;
}

TColor ColorHLSToRGB(const TNuvHLS& hls) {
    const int L = hls.L, S = hls.S, H = hls.H;
    if (S == 0) {
        if (H != NuvHLSUndefinedHue) throw ENuvColorConvertError("HLS to RGB convert error");
        const std::uint8_t v = ClampChannel(L * 255 / NuvHLSMax);
        return RGB(v, v, v);
    }
    const int m2 = L <= NuvHLSMax / 2 ? (L * (NuvHLSMax + S) + NuvHLSMax / 2) / NuvHLSMax
                                      : L + S - (L * S + NuvHLSMax / 2) / NuvHLSMax;
    const int m1 = 2 * L - m2;
    auto hueToValue = [&](int h) {
        h = WrapHue(h);
        constexpr int sixth = NuvHLSMax / 6;
        if (h < sixth) return m1 + ((m2 - m1) * h + sixth / 2) / sixth;
        if (h < NuvHLSMax / 2) return m2;
        if (h > NuvHLSUndefinedHue - 1) return m1;
        return m1 + ((m2 - m1) * (NuvHLSUndefinedHue - h) + sixth / 2) / sixth;
    };
    auto channel = [&](int h) { return ClampChannel((hueToValue(h) * 255 + NuvHLSMax / 2) / NuvHLSMax); };
    return RGB(channel(H + NuvHLSMax / 3), channel(H), channel(H - NuvHLSMax / 3));
}

// ---- three-dimensional frames -----------------------------------------------------------

TNuv3DFrameColors Get3DFrameColors(TColor color) {
    TNuv3DFrameColors colors;
    if (color == clBtnFace) return colors;
    const TColor base = ColorToRGB(color);
    colors.Face = base;
    const TNuvHLS hls = ColorRGBToHLS(base);
    if (hls.L == 0) return colors;
    // The shades stay below full luminance, which would wash every hue out to white.
    constexpr int cap = 239;
    auto shade = [&](int l) { return ColorHLSToRGB({hls.H, std::min(cap, l), hls.S}); };
    colors.Light = shade(hls.L + hls.L / 3);
    colors.Darkest = shade(hls.L - hls.L / 2);
    colors.Dark = shade(hls.L - hls.L / 3);
    return colors;
}

namespace {

void DrawFrameRing(TCanvas& c, const TRect& r, TNuvFrameSides sides, TColor topLeft, TColor bottomRight) {
    if (r.IsEmpty()) return;
    const bool right = sides.Contains(fsRight), bottom = sides.Contains(fsBottom);
    if (sides.Contains(fsTop)) c.FillRect({r.Left, r.Top, right ? r.Right - 1 : r.Right, r.Top + 1}, topLeft);
    if (sides.Contains(fsLeft)) c.FillRect({r.Left, r.Top, r.Left + 1, bottom ? r.Bottom - 1 : r.Bottom}, topLeft);
    if (right) c.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
    if (bottom) c.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
}

} // namespace

void Draw3DFrame(HDC DC, const TRect& r, bool Raised, TNuvFrameSides Sides, TColor Color, bool Pressed) {
    const TNuv3DFrameColors k = Get3DFrameColors(Color);
    TColor outerTL = k.Light, outerBR = k.Dark, innerTL = k.Face, innerBR = k.Face;
    if (Pressed) {
        outerTL = k.Dark;
        outerBR = k.Light;
        innerTL = k.Darkest;
        innerBR = k.Face;
    } else if (Raised) {
        outerBR = k.Darkest;
        innerBR = k.Dark;
    }
    DrawFrameRing(*DC, r, Sides, outerTL, outerBR);
    const TRect inner{r.Left + (Sides.Contains(fsLeft) ? 1 : 0), r.Top + (Sides.Contains(fsTop) ? 1 : 0),
                      r.Right - (Sides.Contains(fsRight) ? 1 : 0), r.Bottom - (Sides.Contains(fsBottom) ? 1 : 0)};
    DrawFrameRing(*DC, inner, Sides, innerTL, innerBR);
}
