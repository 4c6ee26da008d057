// Blits: raster operations, stretching, colour-key and alpha drawing.
//
// Every blit maps each destination pixel to the source pixel under its centre (nearest
// neighbour; the identity when the sizes agree): destination column i of a blit dw wide reads
// source column srcLeft + floor((2i + 1) * sw / (2 dw)), rows alike. Destination pixels whose
// source pixel lies outside the source bitmap are left alone, so a source rectangle reaching
// past the bitmap copies only the overlap and nothing is read out of bounds. Empty or inverted
// rectangles draw nothing. When the source is the target bitmap itself, the source pixels are
// read from a copy taken first, so overlapping copies see the picture as it was.

#include "platform/raster/Canvas.h"

#include "platform/raster/Raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

using TWide = __int128;

enum TBlitKind { bkRop, bkColorKey, bkAlpha, bkWeighted };

struct TBlitOp {
    TBlitKind Kind = bkRop;
    std::uint8_t Rop = 0xCC; // the ternary truth table: bit (P*4 + S*2 + D)
    TColor Key = 0;          // bkColorKey: source pixels of this RGB are skipped
    std::uint8_t ConstantAlpha = 255;
    bool PerPixelAlpha = false;
    int Weight = 256; // bkWeighted: the source's share in 256ths
};

bool RopUsesSource(std::uint8_t rop) {
    return ((rop >> 2) & 0x33) != (rop & 0x33);
}
bool RopUsesPattern(std::uint8_t rop) {
    return ((rop >> 4) & 0x0F) != (rop & 0x0F);
}

TColor Rop3(std::uint8_t rop, TColor p, TColor s, TColor d) {
    switch (rop) {
    case 0xCC:
        return s;
    case 0xEE:
        return s | d;
    case 0x88:
        return s & d;
    case 0x66:
        return s ^ d;
    case 0x44:
        return s & ~d & 0xFFFFFFu;
    case 0x33:
        return ~s & 0xFFFFFFu;
    case 0x11:
        return ~(s | d) & 0xFFFFFFu;
    case 0xC0:
        return p & s;
    case 0xBB:
        return (~s | d) & 0xFFFFFFu;
    case 0xF0:
        return p;
    case 0x5A:
        return p ^ d;
    case 0x55:
        return ~d & 0xFFFFFFu;
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFFu;
    default:
        break;
    }
    // Any other code: the sum of its minterms, bit by bit.
    TColor result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((rop >> i) & 1)) continue;
        const TColor tp = (i & 4) ? p : ~p, ts = (i & 2) ? s : ~s, td = (i & 1) ? d : ~d;
        result |= tp & ts & td;
    }
    return result & 0xFFFFFFu;
}

// The brush colour a raster operation sees at a device pixel. Behind hatch lines it is always
// the background colour: a raster operation needs a value for every pixel.
TColor PatternAt(const TPaint& brush, int x, int y) {
    switch (brush.Kind) {
    case TPaint::pkSolid:
        return brush.Color;
    case TPaint::pkHatch:
        return HatchBit(brush.Hatch, x, y) ? brush.Color : brush.Bk;
    case TPaint::pkPattern: {
        const int pw = std::min(brush.Pattern->Width(), 8), ph = std::min(brush.Pattern->Height(), 8);
        return ColorToRGB(brush.Pattern->GetPixel(x % pw, y % ph));
    }
    case TPaint::pkNothing:
        break;
    }
    return 0;
}

std::uint8_t Blend(int src, int dst, int alpha) {
    return std::uint8_t((src * alpha + dst * (255 - alpha) + 127) / 255);
}
int Scale(int v, int alpha) {
    return (v * alpha + 127) / 255;
}

// For every visible destination coordinate of [from, to), the source coordinate it reads, or
// -1 outside the source.
std::vector<int> MapAxis(int from, int to, TCoord destStart, TCoord destSize, TCoord srcStart, TCoord srcSize,
                         int srcLimit) {
    std::vector<int> map(std::size_t(to - from), -1);
    for (int v = from; v < to; ++v) {
        const TCoord i = v - destStart;
        const TCoord s = srcStart + TCoord((2 * TWide(i) + 1) * srcSize / (2 * TWide(destSize)));
        if (s >= 0 && s < srcLimit) map[std::size_t(v - from)] = int(s);
    }
    return map;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Four pixels at a time of a 24-bit row onto a 32-bit row, keeping the fourth byte; answers how
// many pixels it copied (it stops while a 16-byte read still lies inside the source row).
__attribute__((target("ssse3"))) int CopyRow24To32Wide(std::uint8_t* d, const std::uint8_t* s, int n) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i fourth = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 6 <= n; i += 4) {
        const __m128i rgb = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i)), spread);
        auto* out = reinterpret_cast<__m128i*>(d + 4 * i);
        _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(out), fourth), rgb));
    }
    return i;
}
const bool HasSsse3 = __builtin_cpu_supports("ssse3");
#endif

// One row of a plain copy: the colour bytes of n pixels, the fourth byte of 32-bit destination
// pixels kept.
void CopyRow(std::uint8_t* d, int dbpp, const std::uint8_t* s, int sbpp, int n) {
    if (dbpp == 3 && sbpp == 3) {
        std::memcpy(d, s, std::size_t(n) * 3);
    } else if (dbpp == 4 && sbpp == 4) {
        for (int i = 0; i < n; ++i, d += 4, s += 4) {
            std::uint32_t dv, sv;
            std::memcpy(&dv, d, 4);
            std::memcpy(&sv, s, 4);
            dv = (dv & 0xFF000000u) | (sv & 0x00FFFFFFu);
            std::memcpy(d, &dv, 4);
        }
    } else if (dbpp == 4 && sbpp == 3) {
        // Fixed strides, so the loop compiles to straight copies (a cached 24-bit background
        // drawn on a 32-bit surface, once per paint of the control).
        // All but the last source pixel can be read as four bytes.
        int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
        if (HasSsse3) {
            i = CopyRow24To32Wide(d, s, n);
            d += std::size_t(i) * 4, s += std::size_t(i) * 3;
        }
#endif
        for (; i + 1 < n; ++i, d += 4, s += 3) {
            std::uint32_t dv, sv;
            std::memcpy(&dv, d, 4);
            std::memcpy(&sv, s, 4);
            dv = (dv & 0xFF000000u) | (sv & 0x00FFFFFFu);
            std::memcpy(d, &dv, 4);
        }
        if (i < n) d[0] = s[0], d[1] = s[1], d[2] = s[2];
    } else if (dbpp == 3 && sbpp == 4) {
        for (int i = 0; i < n; ++i, d += 3, s += 4)
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
    } else {
        for (int i = 0; i < n; ++i, d += dbpp, s += sbpp)
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
    }
}

// A source copy at the same size: the maps are the identity shifted by one offset per axis, so
// each piece copies row by row the part of it that lies over the source.
void CopyUnscaled(const TRasterTarget& target, const TRect& box, const std::vector<int>& xmap,
                  const std::vector<int>& ymap, const TBitmap& src) {
    // The offset from destination to source coordinates, taken from any pixel over the source.
    const auto offset = [](const std::vector<int>& map, int start, TCoord& out) {
        const auto it = std::find_if(map.begin(), map.end(), [](int v) { return v >= 0; });
        if (it == map.end()) return false;
        out = TCoord(*it) - (start + (it - map.begin()));
        return true;
    };
    TCoord ox = 0, oy = 0;
    if (!offset(xmap, box.Left, ox) || !offset(ymap, box.Top, oy)) return;
    TBitmap& dest = target.Bitmap();
    const int dbpp = dest.BytesPerPixel(), sbpp = src.BytesPerPixel();
    target.ForEachPiece(box.Left, box.Top, box.Right, box.Bottom, [&](const TRect& piece) {
        const TCoord l = std::max<TCoord>(piece.Left, -ox),
                     r = std::min<TCoord>(piece.Right, src.Width() - ox);
        const TCoord t = std::max<TCoord>(piece.Top, -oy),
                     b = std::min<TCoord>(piece.Bottom, src.Height() - oy);
        if (l >= r) return;
        for (TCoord y = t; y < b; ++y)
            CopyRow(dest.ScanLine(int(y)) + std::size_t(l) * std::size_t(dbpp), dbpp,
                    src.ScanLine(int(y + oy)) + std::size_t(l + ox) * std::size_t(sbpp), sbpp, int(r - l));
    });
}

void Blit(TBitmap& targetBitmap, const TCanvasState& state, TCoord dl, TCoord dt, TCoord dw, TCoord dh,
          const TBitmap& source, TCoord sl, TCoord st, TCoord sw, TCoord sh, const TBlitOp& op) {
    if (dw <= 0 || dh <= 0) return;
    const bool usesSource = op.Kind != bkRop || RopUsesSource(op.Rop);
    if (usesSource && (sw <= 0 || sh <= 0 || source.Empty())) return;
    if (op.Kind == bkAlpha && op.ConstantAlpha == 0) return;
    const TPaint brush = BrushPaint(state);
    if (op.Kind == bkRop && RopUsesPattern(op.Rop) && brush.Kind == TPaint::pkNothing) return;

    TRasterTarget target(targetBitmap, state);
    const TRect box = target.Clamp(dl, dt, dl + dw, dt + dh);
    if (box.IsEmpty()) return;

    std::vector<int> xmap, ymap;
    const TBitmap* src = &source;
    TBitmap copy;
    if (usesSource) {
        xmap = MapAxis(box.Left, box.Right, dl, dw, sl, sw, source.Width());
        ymap = MapAxis(box.Top, box.Bottom, dt, dh, st, sh, source.Height());
        if (&source == &targetBitmap) {
            // Read from a copy of the part that is read, rebasing the maps onto it.
            auto rebase = [](std::vector<int>& m, int& lo, int& hi) {
                lo = 1 << 30, hi = -1;
                for (int v : m)
                    if (v >= 0) lo = std::min(lo, v), hi = std::max(hi, v);
                for (int& v : m)
                    if (v >= 0) v -= lo;
                return hi >= lo;
            };
            int x0, x1, y0, y1;
            if (!rebase(xmap, x0, x1) || !rebase(ymap, y0, y1)) return;
            copy = TBitmap(x1 - x0 + 1, y1 - y0 + 1, source.PixelFormat());
            const int bpp = source.BytesPerPixel();
            for (int y = y0; y <= y1; ++y)
                std::copy_n(source.ScanLine(y) + std::size_t(x0) * std::size_t(bpp),
                            std::size_t(x1 - x0 + 1) * std::size_t(bpp), copy.ScanLine(y - y0));
            src = &copy;
        }
    }

    const int dbpp = targetBitmap.BytesPerPixel();
    const int sbpp = src->BytesPerPixel();
    if (op.Kind == bkRop && op.Rop == 0xCC && dw == sw && dh == sh) {
        CopyUnscaled(target, box, xmap, ymap, *src);
        return;
    }
    const bool srcAlpha = op.PerPixelAlpha && src->PixelFormat() == pf32bit;
    target.ForEachPiece(box.Left, box.Top, box.Right, box.Bottom, [&](const TRect& piece) {
        for (int y = piece.Top; y < piece.Bottom; ++y) {
            const int sy = usesSource ? ymap[std::size_t(y - box.Top)] : 0;
            if (sy < 0) continue;
            const std::uint8_t* srow = usesSource ? src->ScanLine(sy) : nullptr;
            std::uint8_t* d = targetBitmap.ScanLine(y) + std::size_t(piece.Left) * std::size_t(dbpp);
            for (int x = piece.Left; x < piece.Right; ++x, d += dbpp) {
                const std::uint8_t* s = nullptr;
                if (usesSource) {
                    const int sx = xmap[std::size_t(x - box.Left)];
                    if (sx < 0) continue;
                    s = srow + std::size_t(sx) * std::size_t(sbpp);
                }
                switch (op.Kind) {
                case bkRop:
                    WriteRGB(d, Rop3(op.Rop, PatternAt(brush, x, y), s ? ReadRGB(s) : 0, ReadRGB(d)));
                    break;
                case bkColorKey:
                    if (ReadRGB(s) != op.Key) d[0] = s[0], d[1] = s[1], d[2] = s[2];
                    break;
                case bkAlpha:
                    if (!srcAlpha) {
                        for (int c = 0; c < 3; ++c)
                            d[c] = Blend(s[c], d[c], op.ConstantAlpha);
                    } else {
                        // Premultiplied source: its colour is added, the destination is kept
                        // in proportion to what the source leaves uncovered.
                        const int a = Scale(s[3], op.ConstantAlpha);
                        for (int c = 0; c < 3; ++c)
                            d[c] = std::uint8_t(
                                std::min(255, Scale(s[c], op.ConstantAlpha) + Scale(d[c], 255 - a)));
                    }
                    break;
                case bkWeighted:
                    for (int c = 0; c < 3; ++c)
                        d[c] = std::uint8_t((op.Weight * s[c] + (256 - op.Weight) * d[c]) >> 8);
                    break;
                }
            }
        }
    });
}

// Blit from logical rectangles: dest moves by the origin, srcRect is in src's pixels.
void BlitRect(TBitmap& targetBitmap, const TCanvasState& state, const TRect& dest, const TBitmap& src,
              const TRect& srcRect, const TBlitOp& op) {
    const TRasterTarget t(targetBitmap, state);
    Blit(targetBitmap, state, t.X(dest.Left), t.Y(dest.Top), TCoord(dest.Right) - dest.Left,
         TCoord(dest.Bottom) - dest.Top, src, srcRect.Left, srcRect.Top, TCoord(srcRect.Right) - srcRect.Left,
         TCoord(srcRect.Bottom) - srcRect.Top, op);
}

TBlitOp RopOp(TCopyMode mode) {
    TBlitOp op;
    op.Rop = std::uint8_t(std::uint32_t(mode) >> 16);
    return op;
}

} // namespace

void TCanvas::CopyRect(const TRect& dest, const TBitmap& src, const TRect& srcRect) {
    BlitRect(*FTarget, FState, dest, src, srcRect, RopOp(FState.CopyMode));
}

void TCanvas::BitBlt(int x, int y, int w, int h, const TBitmap& src, int sx, int sy, TCopyMode rop) {
    const TRasterTarget t(*FTarget, FState);
    Blit(*FTarget, FState, t.X(x), t.Y(y), w, h, src, sx, sy, w, h, RopOp(rop));
}

void TCanvas::BitBlt(int x, int y, int w, int h, const TCanvas& src, int sx, int sy, TCopyMode rop) {
    const TRasterTarget t(*FTarget, FState);
    Blit(*FTarget, FState, t.X(x), t.Y(y), w, h, *src.FTarget, TCoord(sx) + src.FState.Origin.X,
         TCoord(sy) + src.FState.Origin.Y, w, h, RopOp(rop));
}

void TCanvas::Draw(int x, int y, const TBitmap& src) {
    StretchDraw(TRect{x, y, Saturate(TCoord(x) + src.Width()), Saturate(TCoord(y) + src.Height())}, src);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& src) {
    if (src.Empty()) return;
    TBlitOp op = RopOp(FState.CopyMode);
    if (src.Transparent) {
        op.Kind = bkColorKey;
        op.Key = src.EffectiveTransparentColor();
    }
    BlitRect(*FTarget, FState, dest, src, src.BoundsRect(), op);
}

void TCanvas::TransparentBlt(const TRect& dest, const TBitmap& src, const TRect& srcRect, TColor keyColor) {
    TBlitOp op;
    if (keyColor != clNone) {
        op.Kind = bkColorKey;
        op.Key = ColorToRGB(keyColor);
    }
    BlitRect(*FTarget, FState, dest, src, srcRect, op);
}

void TCanvas::AlphaBlend(const TRect& dest, const TBitmap& src, const TRect& srcRect,
                         std::uint8_t constantAlpha, bool perPixelAlpha) {
    TBlitOp op;
    op.Kind = bkAlpha;
    op.ConstantAlpha = constantAlpha;
    op.PerPixelAlpha = perPixelAlpha;
    BlitRect(*FTarget, FState, dest, src, srcRect, op);
}

void TCanvas::WeightedBlend(const TRect& dest, const TBitmap& src, const TRect& srcRect, int weight) {
    TBlitOp op;
    op.Kind = bkWeighted;
    op.Weight = std::clamp(weight, 0, 256);
    BlitRect(*FTarget, FState, dest, src, srcRect, op);
}
