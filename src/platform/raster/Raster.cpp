#include "platform/raster/Raster.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// A 32-bit pixel read and written as one word; may_alias because the rows are byte buffers.
using TPixelWord = std::uint32_t __attribute__((may_alias));

// TColor $00BBGGRR as the little-endian word of a BGRA pixel, fourth byte 0, and back.
constexpr std::uint32_t ToWord(TColor c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr TColor FromWord(std::uint32_t w) {
    return ToWord(w & 0xFFFFFFu);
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
        const std::vector<TRect>& rects = state.Clip.Rects();
        FBounds.Intersect(state.Clip.BoundingBox());
        // A clip of one rectangle is all in the bounds; only a real region needs walking.
        if (rects.size() > 1) FClip = &rects;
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

// Store-bound loops are built for the widest vectors the processor has as well (chosen once at
// load time): wider stores get closer to the memory's bandwidth. Each routine covers a whole
// rectangle or batch, so the choice costs one indirect call per call, not one per row.
#if defined(__x86_64__) && defined(__GNUC__)
#define NUV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define NUV_VECTOR_CLONES
#endif

// 8 and 4 pixels as one vector (two 16-byte ones where the processor has no wider). They are
// loaded and stored by memcpy, which makes them unaligned moves free of aliasing rules.
typedef std::uint32_t TPixels8 __attribute__((vector_size(32)));
typedef std::uint32_t TPixels4 __attribute__((vector_size(16)));

constexpr std::uint32_t FourthByte = 0xFF000000u;

// The vectors go by reference: passing or returning them by value would depend on the target's
// calling convention, which the clones do not share.
template <class V> inline void Load(V& d, const std::uint8_t* p) {
    std::memcpy(&d, p, sizeof d);
}

template <class V> inline void StoreMerged(std::uint8_t* p, const V& d, std::uint32_t v) {
    const V merged = (d & FourthByte) | v;
    std::memcpy(p, &merged, sizeof merged);
}

// Writes the colour word v into the colour bytes of a w x h box of 32-bit pixels, keeping the
// fourth bytes. Every row is whole vectors: the last one of a row overlaps the one before it
// instead of finishing pixel by pixel, which makes short rows (most of a control's fills) cost
// one or two vector stores each. The last vector is loaded before anything of the row is
// stored: loading it after an overlapping store would wait for that store to reach the cache.
// Its overlapping pixels come out the same either way.
inline void WriteBox32(std::uint8_t* row, std::size_t stride, int w, int h, std::uint32_t v) {
    if (w >= 8) {
        const std::size_t last = std::size_t(w - 8) * 4;
        for (; h > 0; --h, row += stride) {
            TPixels8 tail, d;
            Load(tail, row + last);
            for (std::size_t x = 0; x < last; x += 32) {
                Load(d, row + x);
                StoreMerged(row + x, d, v);
            }
            StoreMerged(row + last, tail, v);
        }
    } else if (w >= 4) {
        const std::size_t last = std::size_t(w - 4) * 4;
        for (; h > 0; --h, row += stride) {
            TPixels4 head, tail;
            Load(head, row);
            Load(tail, row + last);
            StoreMerged(row, head, v);
            StoreMerged(row + last, tail, v);
        }
    } else {
        for (; h > 0; --h, row += stride)
            for (int x = 0; x < w; ++x) {
                TPixelWord* p = reinterpret_cast<TPixelWord*>(row) + x;
                *p = (*p & FourthByte) | v;
            }
    }
}

// Clamps every rectangle of a batch to the bounds and hands the rest to write(row, stride, w,
// h, word), so that a batch costs no call per rectangle.
template <class Writer>
inline void FillRectsWith(std::uint8_t* bits, std::size_t stride, const TRect& bounds, TCoord dx, TCoord dy,
                          const TColorRect* rects, std::size_t count, Writer write) {
    for (std::size_t i = 0; i < count; ++i) {
        const TColorRect& c = rects[i];
        if (c.Color == clNone) continue;
        const TCoord l = std::max<TCoord>(c.Rect.Left + dx, bounds.Left);
        const TCoord t = std::max<TCoord>(c.Rect.Top + dy, bounds.Top);
        const TCoord r = std::min<TCoord>(c.Rect.Right + dx, bounds.Right);
        const TCoord b = std::min<TCoord>(c.Rect.Bottom + dy, bounds.Bottom);
        if (l >= r || t >= b) continue;
        write(bits + std::size_t(t) * stride + std::size_t(l) * 4, stride, int(r - l), int(b - t),
              ToWord(ResolveRGB(c.Color)));
    }
}

NUV_VECTOR_CLONES
void FillRows32Vector(std::uint8_t* row, std::size_t stride, int w, int h, std::uint32_t v) {
    WriteBox32(row, stride, w, h, v);
}

NUV_VECTOR_CLONES
void FillRects32Vector(std::uint8_t* bits, std::size_t stride, const TRect& bounds, TCoord dx, TCoord dy,
                       const TColorRect* rects, std::size_t count) {
    FillRectsWith(bits, stride, bounds, dx, dy, rects, count, WriteBox32);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define NUV_HAVE_MASKED_STORES 1
// With byte-masked stores a row of up to 16 pixels is one or two stores that leave the fourth
// bytes alone, with nothing to load and merge first: measured about a third faster than the
// merging vectors on the short rows of small fills. Long rows are faster loaded and merged.
__attribute__((target("avx512bw,avx512vl"))) inline void
WriteBox32Masked(std::uint8_t* row, std::size_t stride, int w, int h, std::uint32_t v) {
    if (w > 16) return FillRows32Vector(row, stride, w, h, v);
    const __m256i c = _mm256_set1_epi32(int(v));
    constexpr __mmask32 colour = 0x77777777u;
    auto pixels = [](int n) { return n >= 8 ? colour : colour & ((1u << (4 * n)) - 1); };
    if (w <= 8) {
        const __mmask32 m = pixels(w);
        for (; h > 0; --h, row += stride)
            _mm256_mask_storeu_epi8(row, m, c);
        return;
    }
    const __mmask32 m = pixels(w - 8);
    for (; h > 0; --h, row += stride) {
        _mm256_mask_storeu_epi8(row, colour, c);
        _mm256_mask_storeu_epi8(row + 32, m, c);
    }
}

__attribute__((target("avx512bw,avx512vl"))) void FillRows32Masked(std::uint8_t* row, std::size_t stride,
                                                                   int w, int h, std::uint32_t v) {
    WriteBox32Masked(row, stride, w, h, v);
}

__attribute__((target("avx512bw,avx512vl"))) void FillRects32Masked(std::uint8_t* bits, std::size_t stride,
                                                                    const TRect& bounds, TCoord dx, TCoord dy,
                                                                    const TColorRect* rects,
                                                                    std::size_t count) {
    FillRectsWith(bits, stride, bounds, dx, dy, rects, count, WriteBox32Masked);
}

bool HasMaskedStores() {
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}
#endif

void FillRows32(std::uint8_t* row, std::size_t stride, int w, int h, std::uint32_t v) {
#ifdef NUV_HAVE_MASKED_STORES
    if (HasMaskedStores()) return FillRows32Masked(row, stride, w, h, v);
#endif
    FillRows32Vector(row, stride, w, h, v);
}

// The batch form of FillSolid for an unclipped 32-bit surface.
void FillRects32(std::uint8_t* bits, std::size_t stride, const TRect& bounds, TCoord dx, TCoord dy,
                 const TColorRect* rects, std::size_t count) {
#ifdef NUV_HAVE_MASKED_STORES
    if (HasMaskedStores()) return FillRects32Masked(bits, stride, bounds, dx, dy, rects, count);
#endif
    FillRects32Vector(bits, stride, bounds, dx, dy, rects, count);
}

// A run of template positions [Begin, End).
struct TRun {
    int Begin;
    int End;
};

// Copies the colour words src[run] into every row of h rows, run by run, keeping the fourth
// bytes. row points at template position 0 of the first row.
NUV_VECTOR_CLONES
void CopyRuns32(std::uint8_t* row, std::size_t stride, int h, const std::uint32_t* __restrict src,
                const TRun* runs, int runCount) {
    for (; h > 0; --h, row += stride) {
        TPixelWord* __restrict p = reinterpret_cast<TPixelWord*>(row);
        for (int i = 0; i < runCount; ++i) {
            const int begin = runs[i].Begin, end = runs[i].End;
            for (int x = begin; x < end; ++x)
                p[x] = (p[x] & FourthByte) | src[x];
        }
    }
}

// Working memory of one call: a fixed buffer for the usual small amounts, the heap beyond.
template <class T, std::size_t N> class TScratch {
public:
    T* Get(std::size_t n) {
        if (n <= N) return FLocal.data();
        FHeap.resize(n);
        return FHeap.data();
    }

private:
    std::array<T, N> FLocal;
    std::vector<T> FHeap;
};

// Template words no span wrote: colour words never have bits in the fourth byte.
constexpr std::uint32_t Unpainted = 0xFFFFFFFFu;

} // namespace

void TRasterTarget::FillSolid(TCoord l, TCoord t, TCoord r, TCoord b, TColor rgb) {
    ForEachPiece(l, t, r, b, [&](const TRect& piece) { FillSolidRect(*FBitmap, piece, rgb); });
}

void TRasterTarget::FillRects(std::span<const TColorRect> rects, TCoord dx, TCoord dy) {
    if (Empty()) return;
    if (!FClip && FBitmap->PixelFormat() == pf32bit) {
        FillRects32(FBitmap->Bits(), std::size_t(FBitmap->Stride()), FBounds, dx, dy, rects.data(),
                    rects.size());
        return;
    }
    for (const TColorRect& c : rects) {
        if (c.Color == clNone) continue;
        const TRect& r = c.Rect;
        FillSolid(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy, ResolveRGB(c.Color));
    }
}

void TRasterTarget::FillSpans(TCoord t, TCoord b, TCoord dx, std::span<const TColorSpan> spans) {
    bool any = false;
    TCoord l = 0, r = 0;
    for (const TColorSpan& s : spans) {
        if (s.Color == clNone || s.Left >= s.Right) continue;
        l = any ? std::min<TCoord>(l, s.Left) : s.Left;
        r = any ? std::max<TCoord>(r, s.Right) : s.Right;
        any = true;
    }
    if (!any) return;
    const TRect box = Clamp(l + dx, t, r + dx, b);
    if (box.IsEmpty()) return;

    // One row of all the spans, then the runs of it that some span wrote.
    const int w = box.Width();
    TScratch<std::uint32_t, 512> templateMemory;
    std::uint32_t* words = templateMemory.Get(std::size_t(w));
    std::fill_n(words, w, Unpainted);
    for (const TColorSpan& s : spans) {
        if (s.Color == clNone) continue;
        const TCoord a = std::max<TCoord>(s.Left + dx, box.Left),
                     e = std::min<TCoord>(s.Right + dx, box.Right);
        if (a < e) std::fill(words + (a - box.Left), words + (e - box.Left), ToWord(ResolveRGB(s.Color)));
    }
    std::size_t runCount = 0;
    for (int x = 0; x < w; ++x)
        if (words[x] != Unpainted && (x == 0 || words[x - 1] == Unpainted)) ++runCount;
    TScratch<TRun, 32> runMemory;
    TRun* runs = runMemory.Get(runCount);
    for (int x = 0, i = -1; x < w; ++x) {
        if (words[x] == Unpainted) continue;
        if (x == 0 || words[x - 1] == Unpainted)
            runs[++i] = {x, x + 1};
        else
            runs[i].End = x + 1;
    }

    // 24-bit rows have no fourth byte to keep: they get the template's bytes as they are.
    const bool wide = FBitmap->PixelFormat() == pf32bit;
    TScratch<std::uint8_t, 3 * 512> byteMemory;
    std::uint8_t* bytes = wide ? nullptr : byteMemory.Get(std::size_t(w) * 3);
    if (!wide)
        for (std::size_t i = 0; i < runCount; ++i)
            for (int x = runs[i].Begin; x < runs[i].End; ++x)
                WriteRGB(bytes + 3 * x, FromWord(words[x]));

    const std::size_t stride = std::size_t(FBitmap->Stride());
    const std::size_t bpp = wide ? 4 : 3;
    std::uint8_t* origin = FBitmap->Bits() + std::size_t(box.Left) * bpp;
    TScratch<TRun, 32> pieceMemory;
    TRun* pieceRuns = pieceMemory.Get(runCount);
    ForEachPiece(box.Left, box.Top, box.Right, box.Bottom, [&](const TRect& piece) {
        // The runs within the piece, in template positions.
        int n = 0;
        for (std::size_t i = 0; i < runCount; ++i) {
            const int a = std::max(runs[i].Begin, piece.Left - box.Left);
            const int e = std::min(runs[i].End, piece.Right - box.Left);
            if (a < e) pieceRuns[n++] = {a, e};
        }
        if (n == 0) return;
        std::uint8_t* row = origin + std::size_t(piece.Top) * stride;
        if (wide) return CopyRuns32(row, stride, piece.Height(), words, pieceRuns, n);
        for (int y = piece.Top; y < piece.Bottom; ++y, row += stride)
            for (int i = 0; i < n; ++i) {
                const std::size_t at = std::size_t(pieceRuns[i].Begin) * 3;
                std::memcpy(row + at, bytes + at, std::size_t(pieceRuns[i].End - pieceRuns[i].Begin) * 3);
            }
    });
}

void FillSolidRect(TBitmap& bitmap, const TRect& r, TColor rgb) {
    const int w = r.Width();
    const std::size_t stride = std::size_t(bitmap.Stride());
    if (bitmap.PixelFormat() == pf32bit) {
        std::uint8_t* first = bitmap.Bits() + std::size_t(r.Top) * stride + std::size_t(r.Left) * 4;
        FillRows32(first, stride, w, r.Height(), ToWord(rgb));
        return;
    }
    // Narrow rectangles (the lines of bevels and frames) are stored pixel by pixel: the pattern
    // below and a block copy per row cost more than the few pixels they write.
    if (w <= 4) {
        std::uint8_t* row = bitmap.Bits() + std::size_t(r.Top) * stride + std::size_t(r.Left) * 3;
        for (int y = r.Top; y < r.Bottom; ++y, row += stride)
            for (int i = 0; i < w; ++i)
                WriteRGB(row + 3 * i, rgb);
        return;
    }
    // The first row is written from a 16-pixel (48-byte) pattern, three whole vector stores at a
    // time; the other rows copy it, which lets the library's block copy use its fastest stores
    // (measurably faster than storing the pattern into every row).
    std::uint8_t pattern[48];
    for (int i = 0; i < 16; ++i)
        WriteRGB(pattern + 3 * i, rgb);
    const std::size_t bytes = std::size_t(w) * 3;
    std::uint8_t* first = bitmap.Bits() + std::size_t(r.Top) * stride + std::size_t(r.Left) * 3;
    std::size_t n = bytes;
    for (std::uint8_t* p = first; n > 0;) {
        const std::size_t chunk = std::min(n, sizeof pattern);
        std::memcpy(p, pattern, chunk);
        p += chunk, n -= chunk;
    }
    std::uint8_t* row = first;
    for (int y = r.Top + 1; y < r.Bottom; ++y)
        std::memcpy(row += stride, first, bytes);
}

void XorRect(TBitmap& bitmap, const TRect& r, TColor rgb) {
    const int w = r.Width();
    const std::size_t stride = std::size_t(bitmap.Stride());
    if (bitmap.PixelFormat() == pf32bit) {
        const std::uint32_t v = ToWord(rgb);
        std::uint8_t* row = bitmap.Bits() + std::size_t(r.Top) * stride + std::size_t(r.Left) * 4;
        for (int y = r.Top; y < r.Bottom; ++y, row += stride) {
            TPixelWord* p = reinterpret_cast<TPixelWord*>(row);
            for (int x = 0; x < w; ++x)
                p[x] ^= v;
        }
        return;
    }
    std::uint8_t pattern[3];
    WriteRGB(pattern, rgb);
    std::uint8_t* row = bitmap.Bits() + std::size_t(r.Top) * stride + std::size_t(r.Left) * 3;
    for (int y = r.Top; y < r.Bottom; ++y, row += stride) {
        std::uint8_t* p = row;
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
