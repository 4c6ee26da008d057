#include "platform/Raster.h"

#include <algorithm>
#include <cstring>

namespace {

// A 32-bit pixel read and written as one word; may_alias because the rows are byte buffers.
using TPixelWord = std::uint32_t __attribute__((may_alias));

// TColor $00BBGGRR as the little-endian word of a BGRA pixel, fourth byte 0.
constexpr std::uint32_t ToWord(TColor c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Hatch lines of the six hatch styles, one bit per column (bit 0 = column 0) for each of the 8
// rows of the tile, tiled from the device origin: horizontal on row 0, vertical on column 0,
// the forward diagonal "\" through (0, 0), the backward diagonal "/" through (7, 0).
constexpr std::uint8_t HatchRows[6][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // bsHorizontal
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, // bsVertical
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // bsFDiagonal
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // bsBDiagonal
    {0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, // bsCross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // bsDiagCross
};

int Mod8(TCoord v) {
    return int(((v % 8) + 8) % 8);
}

} // namespace

bool HatchBit(int hatch, TCoord x, TCoord y) {
    if (hatch < 0 || hatch > 5) return false;
    return (HatchRows[hatch][Mod8(y)] >> Mod8(x)) & 1;
}

TPaint BrushPaint(const TCanvasState& state, TPenMode mode) {
    TPaint p;
    p.Mode = mode;
    if (mode == pmNop) return p;
    const TBrush& brush = state.Brush;
    if (brush.Bitmap && !brush.Bitmap->Empty()) {
        p.Kind = TPaint::pkPattern;
        p.Pattern = brush.Bitmap.get();
        return p;
    }
    if (brush.Style == bsClear || brush.Color == clNone) return p;
    p.Color = ColorToRGB(brush.Color);
    if (brush.Style == bsSolid) {
        p.Kind = TPaint::pkSolid;
        return p;
    }
    p.Kind = TPaint::pkHatch;
    p.Hatch = int(brush.Style) - int(bsHorizontal);
    p.OpaqueBk = state.BkMode == bkOpaque && state.BkColor != clNone;
    p.Bk = ColorToRGB(state.BkColor);
    return p;
}

TPaint PenPaint(const TCanvasState& state) {
    const TPen& pen = state.Pen;
    if (pen.Style == psClear || pen.Mode == pmNop || pen.Color == clNone) return {};
    return TPaint::Solid(ColorToRGB(pen.Color), pen.Mode);
}

TPaint PenGapPaint(const TCanvasState& state) {
    const TPen& pen = state.Pen;
    if (pen.Style == psClear || pen.Mode == pmNop || pen.Color == clNone) return {};
    if (state.BkMode != bkOpaque || state.BkColor == clNone) return {};
    return TPaint::Solid(ColorToRGB(state.BkColor), pen.Mode);
}

TColor ApplyMode(TPenMode mode, TColor dest, TColor src) {
    switch (mode) {
    case pmCopy:
        return src;
    case pmNot:
        return ~dest & 0xFFFFFFu;
    case pmXor:
        return dest ^ src;
    case pmNotXor:
        return ~(dest ^ src) & 0xFFFFFFu;
    case pmBlack:
        return 0;
    case pmWhite:
        return 0xFFFFFFu;
    case pmNop:
        return dest;
    }
    return dest;
}

TRasterTarget::TRasterTarget(TBitmap& bitmap, const TCanvasState& state)
    : FBitmap(&bitmap), FState(&state), FBounds(bitmap.BoundsRect()) {
    if (bitmap.Empty()) {
        FBounds = {};
        return;
    }
    if (state.Clipped) {
        FClip = &state.Clip.Rects();
        FBounds.Intersect(state.Clip.BoundingBox());
    }
}

TRect TRasterTarget::Clamp(TCoord l, TCoord t, TCoord r, TCoord b) const {
    const TCoord cl = std::max<TCoord>(l, FBounds.Left), ct = std::max<TCoord>(t, FBounds.Top);
    const TCoord cr = std::min<TCoord>(r, FBounds.Right), cb = std::min<TCoord>(b, FBounds.Bottom);
    if (cl >= cr || ct >= cb) return {};
    return {int(cl), int(ct), int(cr), int(cb)};
}

bool TRasterTarget::Visible(TCoord x, TCoord y) const {
    if (x < FBounds.Left || x >= FBounds.Right || y < FBounds.Top || y >= FBounds.Bottom) return false;
    return !FClip || FState->Clip.Contains({int(x), int(y)});
}

void TRasterTarget::Fill(TCoord l, TCoord t, TCoord r, TCoord b, const TPaint& paint) {
    if (paint.Kind == TPaint::pkNothing || paint.Mode == pmNop) return;
    ForEachPiece(l, t, r, b, [&](const TRect& piece) { WriteRect(*FBitmap, piece, paint); });
}

namespace {

// Only the colour bytes change; the mask keeps the fourth byte and the loop vectorises. Built
// for the widest vectors the processor has (chosen once at load time): a large fill is bound
// by store bandwidth, and wider stores get closer to it.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void FillRow32(TPixelWord* p, int n, std::uint32_t v) {
    for (int x = 0; x < n; ++x)
        p[x] = (p[x] & 0xFF000000u) | v;
}

} // namespace

void FillSolidRect(TBitmap& bitmap, const TRect& r, TColor rgb) {
    const int w = r.Width();
    if (bitmap.PixelFormat() == pf32bit) {
        const std::uint32_t v = ToWord(rgb);
        for (int y = r.Top; y < r.Bottom; ++y)
            FillRow32(reinterpret_cast<TPixelWord*>(bitmap.ScanLine(y)) + r.Left, w, v);
        return;
    }
    // The first row is written from a 16-pixel (48-byte) pattern, three whole vector stores at a
    // time; the other rows copy it, which lets the library's block copy use its fastest stores
    // (measurably faster than storing the pattern into every row).
    std::uint8_t pattern[48];
    for (int i = 0; i < 16; ++i)
        WriteRGB(pattern + 3 * i, rgb);
    const std::size_t bytes = std::size_t(w) * 3;
    std::uint8_t* first = bitmap.ScanLine(r.Top) + std::size_t(r.Left) * 3;
    std::size_t n = bytes;
    for (std::uint8_t* p = first; n > 0;) {
        const std::size_t chunk = std::min(n, sizeof pattern);
        std::memcpy(p, pattern, chunk);
        p += chunk, n -= chunk;
    }
    for (int y = r.Top + 1; y < r.Bottom; ++y)
        std::memcpy(bitmap.ScanLine(y) + std::size_t(r.Left) * 3, first, bytes);
}

void XorRect(TBitmap& bitmap, const TRect& r, TColor rgb) {
    const int w = r.Width();
    if (bitmap.PixelFormat() == pf32bit) {
        const std::uint32_t v = ToWord(rgb);
        for (int y = r.Top; y < r.Bottom; ++y) {
            TPixelWord* p = reinterpret_cast<TPixelWord*>(bitmap.ScanLine(y)) + r.Left;
            for (int x = 0; x < w; ++x)
                p[x] ^= v;
        }
        return;
    }
    std::uint8_t pattern[3];
    WriteRGB(pattern, rgb);
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* p = bitmap.ScanLine(y) + std::size_t(r.Left) * 3;
        for (int x = 0; x < w; ++x, p += 3)
            p[0] ^= pattern[0], p[1] ^= pattern[1], p[2] ^= pattern[2];
    }
}

void WriteRect(TBitmap& bitmap, const TRect& r, const TPaint& paint) {
    if (paint.Kind == TPaint::pkSolid) {
        switch (paint.Mode) {
        case pmCopy:
            return FillSolidRect(bitmap, r, paint.Color);
        case pmBlack:
            return FillSolidRect(bitmap, r, 0);
        case pmWhite:
            return FillSolidRect(bitmap, r, 0xFFFFFFu);
        case pmXor:
            return XorRect(bitmap, r, paint.Color);
        case pmNot:
            return XorRect(bitmap, r, 0xFFFFFFu);
        case pmNotXor:
            return XorRect(bitmap, r, ~paint.Color & 0xFFFFFFu);
        case pmNop:
            return;
        }
        return;
    }
    if (paint.Kind == TPaint::pkNothing || paint.Mode == pmNop) return;
    const int bpp = bitmap.BytesPerPixel();
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* p = bitmap.ScanLine(y) + std::size_t(r.Left) * std::size_t(bpp);
        for (int x = r.Left; x < r.Right; ++x, p += bpp) {
            TColor src;
            if (paint.Kind == TPaint::pkHatch) {
                if (HatchBit(paint.Hatch, x, y))
                    src = paint.Color;
                else if (paint.OpaqueBk)
                    src = paint.Bk;
                else
                    continue;
            } else {
                // Pattern brushes use the top-left 8 x 8 pixels (fewer when the bitmap is smaller).
                const TBitmap& pat = *paint.Pattern;
                const int pw = std::min(pat.Width(), 8), ph = std::min(pat.Height(), 8);
                src = ColorToRGB(pat.GetPixel(x % pw, y % ph));
            }
            WriteRGB(p, ApplyMode(paint.Mode, ReadRGB(p), src));
        }
    }
}
