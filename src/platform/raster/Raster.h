#pragma once
// The pixel writer every canvas primitive ends in (internal to the platform layer).
//
// A primitive translates its logical geometry to device coordinates (TCoord, 64-bit, so that
// logical + origin never overflows), turns it into rectangles or one-row spans and hands them to
// TRasterTarget::Fill, which clamps them to the drawable bounds, cuts them along the clip region
// and writes the pieces. No primitive clips on its own, and nothing writes outside the surface
// or into the fourth byte of a 32-bit pixel.

#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

using TCoord = std::int64_t;

// A rectangle in device coordinates, half-open like TRect: a logical rectangle plus the origin,
// wide enough never to overflow. Primitives keep their geometry in it until the raster clamps
// it to what is drawable.
struct TDeviceRect {
    TCoord L = 0, T = 0, R = 0, B = 0;

    [[nodiscard]] TCoord W() const { return R - L; }
    [[nodiscard]] TCoord H() const { return B - T; }
    [[nodiscard]] bool Empty() const { return R <= L || B <= T; }
    [[nodiscard]] TDeviceRect Inset(TCoord d) const { return {L + d, T + d, R - d, B - d}; }
    [[nodiscard]] TDeviceRect Offsetted(TCoord dx, TCoord dy) const {
        return {L + dx, T + dy, R + dx, B + dy};
    }
    // Back in the int range, every coordinate saturated.
    [[nodiscard]] TRect Saturated() const { return {Saturate(L), Saturate(T), Saturate(R), Saturate(B)}; }
};

// What a span writes: a colour source combined with the destination by a binary raster mode.
struct TPaint {
    enum TKind { pkNothing, pkSolid, pkHatch, pkPattern };
    TKind Kind = pkNothing;
    TColor Color = 0; // resolved RGB: the solid colour, or the hatch lines' colour
    TColor Bk = 0;    // resolved RGB behind hatch lines
    bool OpaqueBk = false;
    int Hatch = 0; // index into the hatch table (bsHorizontal .. bsDiagCross)
    const TBitmap* Pattern = nullptr;
    TPenMode Mode = pmCopy;

    static TPaint Solid(TColor rgb, TPenMode mode = pmCopy) {
        TPaint p;
        p.Kind = pkSolid;
        p.Color = rgb;
        p.Mode = mode;
        return p;
    }
};

// ColorToRGB without a call for the colours that are already RGB, which most are.
inline TColor ResolveRGB(TColor c) {
    return c >> 24 == 0 ? c : ColorToRGB(c);
}

// The brush as a paint: nothing for bsClear or a clNone colour, the pattern bitmap when set.
TPaint BrushPaint(const TCanvasState& state, TPenMode mode = pmCopy);
// The pen's colour in its mode; nothing for psClear, pmNop or a clNone colour.
TPaint PenPaint(const TCanvasState& state);
// What the gaps of a styled pen get: the background colour in the pen's mode when BkMode is
// opaque, else nothing.
TPaint PenGapPaint(const TCanvasState& state);

// Whether the hatch of style bsHorizontal .. bsDiagCross sets the device pixel (x, y). The
// patterns repeat every 8 pixels from the device origin.
bool HatchBit(int hatch, TCoord x, TCoord y);

class TRasterTarget {
public:
    TRasterTarget(TBitmap& bitmap, const TCanvasState& state);

    [[nodiscard]] TBitmap& Bitmap() const { return *FBitmap; }
    [[nodiscard]] const TCanvasState& State() const { return *FState; }
    // Nothing drawable at all (empty surface or empty clip).
    [[nodiscard]] bool Empty() const { return FBounds.IsEmpty(); }
    // The bounding box of everything drawable, in device coordinates.
    [[nodiscard]] const TRect& Bounds() const { return FBounds; }

    [[nodiscard]] TCoord X(int logicalX) const { return TCoord(logicalX) + FState->Origin.X; }
    [[nodiscard]] TCoord Y(int logicalY) const { return TCoord(logicalY) + FState->Origin.Y; }
    [[nodiscard]] TDeviceRect Device(const TRect& r) const {
        return {X(r.Left), Y(r.Top), X(r.Right), Y(r.Bottom)};
    }

    // The device rectangle clamped to the drawable bounds (empty when nothing of it is).
    [[nodiscard]] TRect Clamp(TCoord l, TCoord t, TCoord r, TCoord b) const;
    [[nodiscard]] bool Visible(TCoord x, TCoord y) const;

    // Writes paint into the drawable part of the device rectangle [l, r) x [t, b).
    void Fill(TCoord l, TCoord t, TCoord r, TCoord b, const TPaint& paint);
    // The same as Fill with TPaint::Solid(rgb), without the dispatch on the paint.
    void FillSolid(TCoord l, TCoord t, TCoord r, TCoord b, TColor rgb);
    // FillSolid for each rectangle in turn (logical coordinates, shifted by (dx, dy) to device
    // ones); clNone rectangles paint nothing.
    void FillRects(std::span<const TColorRect> rects, TCoord dx, TCoord dy);
    // Every row of [t, b) gets the spans (logical x, shifted by dx to device x), later spans over
    // earlier ones; clNone spans paint nothing. The same pixels as one FillSolid per span, but
    // written row after row whatever the number of spans.
    void FillSpans(TCoord t, TCoord b, TCoord dx, std::span<const TColorSpan> spans);
    void Pixel(TCoord x, TCoord y, const TPaint& paint) { Fill(x, y, x + 1, y + 1, paint); }

    // Calls fn(piece) for every drawable piece of the device rectangle, pieces disjoint and
    // inside the surface. Fills, blits, text and blends write their pixels from here; only the
    // batch fill of an unclipped surface clamps to the same bounds on its own.
    template <class F> void ForEachPiece(const TDeviceRect& d, F&& fn) const {
        ForEachPiece(d.L, d.T, d.R, d.B, std::forward<F>(fn));
    }
    template <class F> void ForEachPiece(TCoord l, TCoord t, TCoord r, TCoord b, F&& fn) const {
        const TRect box = Clamp(l, t, r, b);
        if (box.IsEmpty()) return;
        if (!FClip) {
            fn(box);
            return;
        }
        // Bands are sorted and disjoint, so their bottoms never decrease: skip to the first band
        // reaching below the box's top. Within a band the rectangles are sorted and disjoint
        // along x, so the same search finds the first one reaching right of the box's left. A
        // walk costs the pieces it finds, not the size of the clip.
        const auto end = FClip->end();
        auto band =
            std::partition_point(FClip->begin(), end, [&](const TRect& c) { return c.Bottom <= box.Top; });
        while (band != end && band->Top < box.Bottom) {
            const int top = band->Top;
            const auto bandEnd =
                std::partition_point(band, end, [top](const TRect& c) { return c.Top == top; });
            auto it =
                std::partition_point(band, bandEnd, [&](const TRect& c) { return c.Right <= box.Left; });
            for (; it != bandEnd && it->Left < box.Right; ++it)
                fn(it->Intersected(box));
            band = bandEnd;
        }
    }

private:
    TBitmap* FBitmap;
    const TCanvasState* FState;
    // Device clip rectangles; null when unclipped or when the clip is one rectangle, which
    // FBounds then holds exactly.
    const std::vector<TRect>* FClip = nullptr;
    TRect FBounds;
};

// Span writers on a rectangle that lies inside the bitmap.
void WriteRect(TBitmap& bitmap, const TRect& r, const TPaint& paint);
void FillSolidRect(TBitmap& bitmap, const TRect& r, TColor rgb);
void XorRect(TBitmap& bitmap, const TRect& r, TColor rgb);

// The binary raster mode applied to one destination colour and one source colour (RGB).
TColor ApplyMode(TPenMode mode, TColor dest, TColor src);

inline TColor ReadRGB(const std::uint8_t* p) {
    return TColor(p[2]) | TColor(p[1]) << 8 | TColor(p[0]) << 16;
}
inline void WriteRGB(std::uint8_t* p, TColor c) {
    p[0] = std::uint8_t(c >> 16);
    p[1] = std::uint8_t(c >> 8);
    p[2] = std::uint8_t(c);
}

// ---- shared geometry ----------------------------------------------------------------------

// One row of a shape: the pixels Left .. Right inclusive; empty when Left > Right.
struct TSpanRow {
    TCoord Left = 1;
    TCoord Right = 0;
    [[nodiscard]] bool IsEmpty() const { return Left > Right; }
};

// Row `row` (0 .. height-1) of the ellipse inscribed in the box [left, left+width) x height:
// the pixels whose centres lie inside or on the ellipse through the box's edges. Every row of a
// box of positive size has at least one pixel in its middle rows and the rows are symmetric.
TSpanRow EllipseRow(TCoord left, TCoord width, TCoord height, TCoord row);

// Paints a shape given row by row over rows [top, top+height): with an outline, the pixels that
// have a 4-neighbour outside the shape get `outline` and the rest `interior`; without, the whole
// shape gets `interior`. Only visible rows are asked for.
template <class RowFn>
void PaintRows(TRasterTarget& target, TCoord top, TCoord height, RowFn&& rowAt, bool withOutline,
               const TPaint& outline, const TPaint& interior) {
    const TCoord y0 = std::max<TCoord>(top, target.Bounds().Top);
    const TCoord y1 = std::min<TCoord>(top + height, target.Bounds().Bottom);
    for (TCoord y = y0; y < y1; ++y) {
        const TSpanRow cur = rowAt(y - top);
        if (cur.IsEmpty()) continue;
        if (!withOutline) {
            target.Fill(cur.Left, y, cur.Right + 1, y + 1, interior);
            continue;
        }
        const TSpanRow prev = y > top ? rowAt(y - 1 - top) : TSpanRow{};
        const TSpanRow next = y + 1 < top + height ? rowAt(y + 1 - top) : TSpanRow{};
        TSpanRow inner;
        if (!prev.IsEmpty() && !next.IsEmpty())
            inner = {std::max({cur.Left + 1, prev.Left, next.Left}),
                     std::min({cur.Right - 1, prev.Right, next.Right})};
        if (inner.IsEmpty()) {
            target.Fill(cur.Left, y, cur.Right + 1, y + 1, outline);
            continue;
        }
        target.Fill(cur.Left, y, inner.Left, y + 1, outline);
        target.Fill(inner.Left, y, inner.Right + 1, y + 1, interior);
        target.Fill(inner.Right + 1, y, cur.Right + 1, y + 1, outline);
    }
}

// The one-pixel line from (x0, y0) towards (x1, y1), end point left out. Pixel i of the n =
// max(|dx|, |dy|) pixels steps the major axis by i and the minor axis by i*minor/major rounded
// to the nearest integer, halves away from the start. Pixels whose position in the dash pattern
// (counted from styleStart) is "on" get `on`, the others `gap`. Returns n, so that a path can
// continue the pattern on its next segment.
TCoord DrawLine(TRasterTarget& target, TCoord x0, TCoord y0, TCoord x1, TCoord y1, TPenStyle style,
                TCoord styleStart, const TPaint& on, const TPaint& gap);
