/*
 * Handles text for drawing: UTF-8 conversion, byte coverage masks, rotated frames, and font
 * resolution, shaping and rasterising with fontconfig, FreeType and HarfBuzz. ResolveFont passes a
 * TFont description to the process-wide TTextEngine, which caches fonts by name, height, style,
 * quality and pitch. The engine maps classic family names to installed substitutes, asks
 * fontconfig for a file, and has OpenFace load it and derive classic-style metrics. A TTextFont's
 * Shape turns text into glyph positions and per-character end offsets, splitting runs at tabs.
 * Rasterise then combines glyph coverage into a TCoverageMask through a TTextFrame, and
 * AppendOutlines yields the same glyphs as polylines.
 */
#include "platform/Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>

// ---- UTF-8 ---------------------------------------------------------------------------------

std::u32string DecodeUTF8(std::string_view text) {
    std::u32string out;
    // Each input byte yields at most one code point, so the input size is an upper bound on the
    // output.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned b = s[i];
        if (b < 0x80) {
            out.push_back(char32_t(b));
            ++i;
            continue;
        }
        // The lead byte decides how many continuation bytes follow. C0, C1, F5 to FF and stray
        // continuation bytes each become one U+FFFD.
        int need = 0;
        char32_t cp = 0;
        unsigned lo = 0x80, hi = 0xBF; // the allowed range of the next byte
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1, cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2, cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0; // overlong
            if (b == 0xED) hi = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3, cp = b & 0x07;
            if (b == 0xF0) lo = 0x90; // overlong
            if (b == 0xF4) hi = 0x8F; // beyond U+10FFFF
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        // Only the first continuation byte uses the narrowed range, which rejects overlong forms,
        // surrogates and values past U+10FFFF; later bytes use 80 to BF. Reading stops at the
        // first byte out of range. A short sequence becomes one U+FFFD, and the offending byte is
        // read again as a new lead: E2 82 41 gives U+FFFD then 'A'.
        while (got < need && j < n && s[j] >= lo && s[j] <= hi) {
            cp = (cp << 6) | (s[j] & 0x3F);
            lo = 0x80, hi = 0xBF;
            ++j, ++got;
        }
        out.push_back(got == need ? cp : U'\uFFFD');
        i = j;
    }
    return out;
}

std::string EncodeUTF8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values above U+10FFFF are written as U+FFFD. A two-byte example: U+00E9
        // gives C3 A9, because 0xE9>>6 is 3 and 0xE9&0x3F is 0x29.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// ---- frames and coverage -------------------------------------------------------------------

TTextFrame TTextFrame::Rotated(TPointF origin, int tenthsOfDegree) {
    TTextFrame f;
    f.Origin = origin;
    // The angle is normalised to 0 to 3599, so negative angles work: -900 becomes 2700. Exact
    // quarter turns get exact cosine and sine values instead of results a hair off zero. Other
    // angles are converted from tenths of a degree: 450 gives pi/4.
    const int t = ((tenthsOfDegree % 3600) + 3600) % 3600;
    switch (t) {
    case 0:
        f.Cos = 1, f.Sin = 0;
        break;
    case 900:
        f.Cos = 0, f.Sin = 1;
        break;
    case 1800:
        f.Cos = -1, f.Sin = 0;
        break;
    case 2700:
        f.Cos = 0, f.Sin = -1;
        break;
    default: {
        const double a = t * std::numbers::pi / 1800.0;
        f.Cos = std::cos(a), f.Sin = std::sin(a);
    }
    }
    return f;
}

TRect TTextFrame::BoundsOf(double u0, double v0, double u1, double v1) const {
    // The four corners of the u/v box are mapped. The result is the smallest pixel rectangle
    // holding them, taking the floor of the minima and the ceiling of the maxima.
    const TPointF c[4] = {Map(u0, v0), Map(u1, v0), Map(u0, v1), Map(u1, v1)};
    double x0 = c[0].X, x1 = c[0].X, y0 = c[0].Y, y1 = c[0].Y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
    // Far-away coordinates are clamped so that the integer rectangle cannot overflow.
    auto clampInt = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    return {clampInt(std::floor(x0)), clampInt(std::floor(y0)), clampInt(std::ceil(x1)),
            clampInt(std::ceil(y1))};
}

// An empty rectangle is normalised to the empty TRect, so its buffer has no bytes. Coverage is
// stored row by row, one byte per pixel, starting at Top and Left.
TCoverageMask::TCoverageMask(const TRect& bounds) : FBounds(bounds.IsEmpty() ? TRect{} : bounds) {
    FCoverage.assign(std::size_t(FBounds.Width()) * std::size_t(FBounds.Height()), 0);
}

std::uint8_t TCoverageMask::At(int x, int y) const {
    // Outside the bounds, coverage reads as 0.
    if (!FBounds.Contains(TPoint{x, y})) return 0;
    return FCoverage[std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width()) +
                     std::size_t(x - FBounds.Left)];
}

void TCoverageMask::Plot(int x, int y, std::uint8_t coverage) {
    if (!FBounds.Contains(TPoint{x, y})) return;
    auto& c = FCoverage[std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width()) +
                        std::size_t(x - FBounds.Left)];
    // Coverage is combined by maximum, not by sum, so marking a pixel twice never makes it denser
    // than its strongest mark.
    c = std::max(c, coverage);
}

void TCoverageMask::Composite(const TGlyphImage& glyph, int penX, int penY) {
    // The glyph's Left and Top are offsets from the pen to its bitmap's top-left corner. Only the
    // part that overlaps the mask is copied, and it is combined by maximum like Plot.
    const TRect placed = TRect::FromSize(penX + glyph.Left, penY + glyph.Top, glyph.Width, glyph.Height);
    const TRect r = placed.Intersected(FBounds);
    if (r.IsEmpty()) return;
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* src = &glyph.Coverage[std::size_t(y - placed.Top) * std::size_t(glyph.Width)];
        std::uint8_t* dst = &FCoverage[std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width())];
        for (int x = r.Left; x < r.Right; ++x) {
            auto& d = dst[x - FBounds.Left];
            d = std::max(d, src[x - placed.Left]);
        }
    }
}

void TCoverageMask::FillRect(const TRect& rect) {
    // Pixels are set to full coverage and clipped to the mask; an empty overlap leaves the loop
    // unrun.
    const TRect r = rect.Intersected(FBounds);
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* row = &FCoverage[std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width())];
        std::fill(row + (r.Left - FBounds.Left), row + (r.Right - FBounds.Left), std::uint8_t(255));
    }
}

// A scanline fill using the even-odd rule. On each row, edges are cut at the row's centre y+0.5,
// including the closing edge through the modulo, and the crossings are sorted and filled in pairs.
// The rows are limited to the mask and to plus or minus 1e9 before conversion to int.
void TCoverageMask::FillPolygon(std::span<const TPointF> points) {
    if (points.size() < 3 || FBounds.IsEmpty()) return;
    double top = points[0].Y, bottom = points[0].Y;
    for (const auto& p : points)
        top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    const int y0 = std::max(FBounds.Top, int(std::floor(std::max(top, -1e9))));
    const int y1 = std::min(FBounds.Bottom, int(std::ceil(std::min(bottom, 1e9))));
    std::vector<double> xs;
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPointF a = points[i], b = points[(i + 1) % points.size()];
            // The half-open test counts a vertex on the centre line for only one of its two edges.
            // It also skips horizontal edges, so the division below never has b.Y equal to a.Y.
            if ((a.Y <= yc) == (b.Y <= yc)) continue;
            xs.push_back(a.X + (yc - a.Y) * (b.X - a.X) / (b.Y - a.Y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Pixel x is inside when its centre x + 0.5 lies in [xs[i], xs[i+1]).
            const double l = std::clamp(std::ceil(xs[i] - 0.5), double(FBounds.Left), double(FBounds.Right));
            const double r =
                std::clamp(std::ceil(xs[i + 1] - 0.5), double(FBounds.Left), double(FBounds.Right));
            FillRect({int(l), y, int(r), y + 1});
        }
    }
}

// Draws an all-octant Bresenham line between the rounded end points, with dy kept negative. A
// width of 1 plots single pixels. Wider pens stamp a w by w square at each step, offset by lead: w
// 3 covers x-1 to x+1, and w 4 covers x-1 to x+2.
void TCoverageMask::StrokeLine(TPointF a, TPointF b, int width) {
    auto toInt = [](double v) { return int(std::lround(std::clamp(v, -1e9, 1e9))); };
    int x0 = toInt(a.X), y0 = toInt(a.Y);
    const int x1 = toInt(b.X), y1 = toInt(b.Y);
    const int w = std::max(1, width);
    const int lead = (w - 1) / 2;
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Lines far outside the mask are skipped rather than walked pixel by pixel.
    const TRect reach = FBounds.Inflated(w, w);
    // If both ends lie beyond the same side of the bounds widened by the pen, no stamp can touch
    // the mask, so the walk is skipped.
    if ((x0 < reach.Left && x1 < reach.Left) || (x0 >= reach.Right && x1 >= reach.Right) ||
        (y0 < reach.Top && y1 < reach.Top) || (y0 >= reach.Bottom && y1 >= reach.Bottom))
        return;
    // err and e2 are long long, so doubling the error cannot overflow int.
    long long err = (long long)dx + dy;
    for (;;) {
        if (w == 1)
            Plot(x0, y0, 255);
        else
            FillRect(TRect::FromSize(x0 - lead, y0 - lead, w, w));
        if (x0 == x1 && y0 == y1) break;
        const long long e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void TCoverageMask::StrokePolyline(std::span<const TPointF> points, int width) {
    // Each segment is drawn on its own. Shared joints are stamped twice, with the same result. A
    // single point draws one stamp.
    for (std::size_t i = 1; i < points.size(); ++i)
        StrokeLine(points[i - 1], points[i], width);
    if (points.size() == 1) StrokeLine(points[0], points[0], width);
}

void TCoverageMask::FillFrameRect(const TTextFrame& frame, double u0, double v0, double u1, double v1) {
    // For an upright frame the rectangle is the rounded, axis-aligned box. Otherwise the corners
    // are mapped in order around the box, unlike BoundsOf, because FillPolygon needs perimeter
    // order.
    if (frame.Upright()) {
        FillRect({int(std::lround(frame.Origin.X + u0)), int(std::lround(frame.Origin.Y + v0)),
                  int(std::lround(frame.Origin.X + u1)), int(std::lround(frame.Origin.Y + v1))});
        return;
    }
    const TPointF corners[4] = {frame.Map(u0, v0), frame.Map(u1, v0), frame.Map(u1, v1), frame.Map(u0, v1)};
    FillPolygon(corners);
}

std::vector<TPointF> FrameRectOutline(const TTextFrame& frame, double u0, double v0, double u1, double v1) {
    // The far edges are pixel rows and columns inside the band, as a one-pixel frame is.
    const double ur = std::max(u0, u1 - 1), vb = std::max(v0, v1 - 1);
    return {frame.Map(u0, v0), frame.Map(ur, v0), frame.Map(ur, vb), frame.Map(u0, vb), frame.Map(u0, v0)};
}

std::pair<int, int> TShapedLine::CharSpan(int index) const {
    // CharEnds holds each character's logical end offset. Right-to-left spans are mirrored within
    // Width: with Width 30 and CharEnds {10,30}, index 0 gives {0,10}, or {20,30} when right to
    // left. An index out of range gives {0,0}.
    if (index < 0 || index >= int(CharEnds.size())) return {0, 0};
    const int start = index > 0 ? CharEnds[std::size_t(index) - 1] : 0;
    const int end = CharEnds[std::size_t(index)];
    if (RightToLeft) return {Width - end, Width - start};
    return {start, end};
}

// ---- faces ---------------------------------------------------------------------------------

namespace {

constexpr int DefaultEmSize = 11; // a fresh TFont: 8 points at 96 pixels per inch
constexpr int MaxEmSize = 2048;
constexpr std::size_t MaxCachedFonts = 64;
constexpr std::size_t GlyphCacheBytes = 8u << 20; // per font: large sizes hold few glyphs

// Only ASCII letters are folded, so cache keys and name comparisons do not depend on the locale.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

struct TFamilySubstitute {
    std::string_view Name; // lower case
    // Tried in order; the first family fontconfig finds by its exact name wins.
    std::string_view Families[2];
};

// Classic family names and the installed, metric-compatible families that stand in for them.
constexpr TFamilySubstitute FamilySubstitutes[] = {
    {"arial", {"Liberation Sans", "DejaVu Sans"}},
    {"helvetica", {"Liberation Sans", "DejaVu Sans"}},
    {"ms sans serif", {"Liberation Sans", "DejaVu Sans"}},
    {"microsoft sans serif", {"Liberation Sans", "DejaVu Sans"}},
    {"ms shell dlg", {"Liberation Sans", "DejaVu Sans"}},
    {"ms shell dlg 2", {"Liberation Sans", "DejaVu Sans"}},
    {"tahoma", {"Liberation Sans", "DejaVu Sans"}},
    {"segoe ui", {"Liberation Sans", "DejaVu Sans"}},
    {"system", {"Liberation Sans", "DejaVu Sans"}},
    {"small fonts", {"Liberation Sans", "DejaVu Sans"}},
    {"verdana", {"DejaVu Sans", "Liberation Sans"}},
    {"times new roman", {"Liberation Serif", "DejaVu Serif"}},
    {"times", {"Liberation Serif", "DejaVu Serif"}},
    {"ms serif", {"Liberation Serif", "DejaVu Serif"}},
    {"courier new", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"courier", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"fixedsys", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"terminal", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"lucida console", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"consolas", {"Liberation Mono", "DejaVu Sans Mono"}},
};

// Names of the classic bitmap faces: not TrueType whatever draws them here.
constexpr std::string_view BitmapFaceNames[] = {"ms sans serif", "system",   "small fonts",
                                                "courier",       "fixedsys", "terminal"};

struct TFreeTypeLibrary {
    FT_Library Library = nullptr;
    TFreeTypeLibrary() {
        // If initialisation fails, Library stays null. OpenFace then opens no face and falls back
        // to default metrics.
        if (FT_Init_FreeType(&Library) != 0) Library = nullptr;
    }
    TFreeTypeLibrary(const TFreeTypeLibrary&) = delete;
    TFreeTypeLibrary& operator=(const TFreeTypeLibrary&) = delete;
    ~TFreeTypeLibrary() {
        if (Library) FT_Done_FreeType(Library);
    }
};

struct TFaceLocation {
    std::string File;
    int Index = 0;
};

// Owns a fontconfig object for the duration of a scope.
struct TPatternHolder {
    FcPattern* Pattern;
    explicit TPatternHolder(FcPattern* p) : Pattern(p) {}
    TPatternHolder(const TPatternHolder&) = delete;
    TPatternHolder& operator=(const TPatternHolder&) = delete;
    ~TPatternHolder() {
        if (Pattern) FcPatternDestroy(Pattern);
    }
};

FT_Fixed ToFixed(double v) {
    // Converts to FreeType 16.16 fixed point: 0.5 becomes 32768.
    return FT_Fixed(std::lround(v * 65536.0));
}

} // namespace

struct TTextFont::TFace {
    // Shares one FreeType library among all faces. The face's HarfBuzz font is destroyed before
    // the FreeType face.
    std::shared_ptr<TFreeTypeLibrary> Library; // outlives the face
    FT_Face Face = nullptr;
    hb_font_t* HbFont = nullptr;
    int Em = DefaultEmSize;
    bool Mono = false;
    bool SyntheticBold = false;
    bool SyntheticItalic = false;
    int BoldAdvance = 0; // pixels a synthesised bold adds to every advance
    TTextMetric Metrics;
    int UnderlineOffset = 1;
    int UnderlineThickness = 1;
    int StrikeOutOffset = -3;
    int StrikeOutThickness = 1;
    std::unordered_map<unsigned, TGlyphImage> Glyphs; // upright, hinted
    // Approximate cache size: each entry counts its coverage bytes plus 64.
    std::size_t GlyphBytes = 0;

    TFace() = default;
    TFace(const TFace&) = delete;
    TFace& operator=(const TFace&) = delete;
    ~TFace() {
        if (HbFont) hb_font_destroy(HbFont);
        if (Face) FT_Done_Face(Face);
    }

    [[nodiscard]] FT_Int32 LoadFlags(bool hinted) const {
        // Embedded bitmaps are never loaded, so the outline can be styled and transformed. Hinting
        // is dropped when hinted is false, as it is for rotated rendering and outline extraction.
        FT_Int32 flags = FT_LOAD_NO_BITMAP | (Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
        if (!hinted) flags |= FT_LOAD_NO_HINTING;
        return flags;
    }

    // Applies the synthesised styles to the loaded outline.
    void Stylise(FT_Outline& outline) const {
        // Widens horizontally by BoldAdvance pixels, given in 26.6 units, matching the BoldAdvance
        // that ShapeRun adds to each advance and the metrics add to character widths.
        if (SyntheticBold) FT_Outline_EmboldenXY(&outline, BoldAdvance * 64, 0);
        if (SyntheticItalic) {
            // The shear moves x by 0.2126 times y, which is atan(0.2126), close to 12 degrees.
            FT_Matrix shear{0x10000, ToFixed(0.2126), 0, 0x10000}; // about 12 degrees
            FT_Outline_Transform(&outline, &shear);
        }
    }

    // Renders a glyph turned by the frame's rotation with its pen at a sub-pixel offset
    // (dx, dy right and down) from the pixel grid.
    bool Render(unsigned glyph, const TTextFrame* rotation, double dx, double dy, TGlyphImage& out) const {
        // A rotated glyph is loaded unhinted, since hinting targets the upright pixel grid.
        if (FT_Load_Glyph(Face, glyph, LoadFlags(rotation == nullptr)) != 0) return false;
        FT_GlyphSlot slot = Face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            Stylise(slot->outline);
            if (rotation) {
                // A standard rotation matrix applied to the outline in FreeType's y-up
                // coordinates.
                FT_Matrix turn{ToFixed(rotation->Cos), ToFixed(-rotation->Sin), ToFixed(rotation->Sin),
                               ToFixed(rotation->Cos)};
                FT_Outline_Transform(&slot->outline, &turn);
            }
            // The offset is given in 26.6 units; dy is negated because the outline's y axis points
            // up while the pen offset's points down.
            FT_Outline_Translate(&slot->outline, FT_Pos(std::lround(dx * 64)), FT_Pos(std::lround(-dy * 64)));
        }
        // A slot that is not an outline is rendered as loaded, without styling, rotation or
        // offset.
        if (FT_Render_Glyph(slot, Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_Bitmap& bm = slot->bitmap;
        out.Left = slot->bitmap_left;
        // bitmap_top is measured upward from the baseline, so Top is negative for ink above the
        // pen.
        out.Top = -slot->bitmap_top;
        out.Width = int(bm.width);
        out.Height = int(bm.rows);
        out.Coverage.assign(std::size_t(out.Width) * std::size_t(out.Height), 0);
        for (int y = 0; y < out.Height; ++y) {
            const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
            std::uint8_t* dst = &out.Coverage[std::size_t(y) * std::size_t(out.Width)];
            for (int x = 0; x < out.Width; ++x) {
                // Mono bitmaps hold one bit per pixel, most significant first, and become 0 or
                // 255. Grey levels are rescaled unless there are 256: with num_grays 4, value 3
                // becomes 255. Other pixel modes stay zero.
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                    dst[x] = std::uint8_t(bm.num_grays == 256 ? row[x]
                                                              : row[x] * 255 / std::max(1, bm.num_grays - 1));
            }
        }
        return true;
    }

    const TGlyphImage* Upright(unsigned glyph) {
        // Failed renders are cached as empty images, so they are not retried.
        if (auto it = Glyphs.find(glyph); it != Glyphs.end()) return &it->second;
        TGlyphImage image;
        if (!Render(glyph, nullptr, 0, 0, image)) image = {};
        const std::size_t bytes = image.Coverage.size() + 64;
        // When the next image would pass GlyphCacheBytes, the whole cache is dropped, not just old
        // entries. A returned pointer stays valid until a later call clears the cache.
        if (GlyphBytes + bytes > GlyphCacheBytes) Glyphs.clear(), GlyphBytes = 0;
        GlyphBytes += bytes;
        return &Glyphs.emplace(glyph, std::move(image)).first->second;
    }
};

namespace {

int Scaled(long fontUnits, int em, int unitsPerEm) {
    // Scales font units to pixels at the em size, rounded: 1854 units at em 11 with 2048 units per
    // em gives 9.96, so 10. A zero unitsPerEm is treated as 1.
    return int(std::lround(double(fontUnits) * em / std::max(1, unitsPerEm)));
}

// Opens the face at the size the description asks for and works out its metrics.
std::unique_ptr<TTextFont::TFace> OpenFace(const std::shared_ptr<TFreeTypeLibrary>& library,
                                           const TFaceLocation& location, const TFont& font, bool trueType) {
    auto f = std::make_unique<TTextFont::TFace>();
    f->Library = library;
    const bool bold = (font.Style() & fsBold) != 0;
    const bool italic = (font.Style() & fsItalic) != 0;
    // Non-antialiased quality selects monochrome loading and rendering.
    f->Mono = font.Quality() == fqNonAntialiased;

    TTextMetric& m = f->Metrics;
    m.Weight = bold ? 700 : 400;
    m.Italic = italic;
    m.Underlined = (font.Style() & fsUnderline) != 0;
    m.StruckOut = (font.Style() & fsStrikeOut) != 0;
    m.TrueType = trueType;

    // If the file is missing or cannot be opened, Face stays null, and every later step falls back
    // to defaults.
    if (library->Library && !location.File.empty() &&
        FT_New_Face(library->Library, location.File.c_str(), location.Index, &f->Face) != 0)
        f->Face = nullptr;

    // The face's own style decides what to synthesise: fontconfig reports a requested weight or
    // slant it will only fake, which FreeType would not.
    bool faceBold = false, faceItalic = false;
    if (f->Face) {
        faceBold = (f->Face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        faceItalic = (f->Face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        // FreeType marks an absent OS/2 table with version 0xFFFF. A weight class of 600 or more
        // counts as bold even without the bold style flag.
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->Face, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF)
            faceBold = faceBold || os2->usWeightClass >= 600;
    }
    f->SyntheticBold = bold && !faceBold;
    f->SyntheticItalic = italic && !faceItalic;

    // Defaults used without a face: 800 ascent and 200 descent on a 1000-unit em.
    long ascU = 800, descU = 200, gapU = 0, avgU = 0;
    int upem = 1000;
    if (f->Face) {
        upem = f->Face->units_per_EM;
        ascU = f->Face->ascender;
        descU = -f->Face->descender;
        // FreeType's descender is negative, so ascender minus descender is the full
        // ascent-to-descent span, and the gap is whatever the line height adds to it.
        gapU = f->Face->height - (f->Face->ascender - f->Face->descender);
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->Face, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF) {
            // The cell the classic metrics describe: the Windows ascent and descent.
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                // When the Windows ascent and descent are set, they replace the typographic ones,
                // and the gap is whatever height exceeds them by, never negative.
                gapU = std::max(0L, long(f->Face->height) - long(os2->usWinAscent + os2->usWinDescent));
                ascU = os2->usWinAscent;
                descU = os2->usWinDescent;
            }
            avgU = os2->xAvgCharWidth;
        }
    }
    // A face with no usable vertical extent falls back to the defaults, which keeps the division
    // in the em size calculation positive.
    if (ascU + descU <= 0) ascU = 800, descU = 200, upem = 1000;

    int em = DefaultEmSize;
    // A negative Height is the em size in pixels. A positive Height is the full cell, converted
    // through upem/(ascent+descent): 16 with 2048 units per em and a 2384-unit cell gives 13.7, so
    // 14. Zero keeps the default 11. Positive heights are capped at 4096 first, and the result is
    // clamped to 1 to 2048.
    if (font.Height() < 0)
        em = font.Height() < -MaxEmSize ? MaxEmSize : -font.Height();
    else if (font.Height() > 0)
        em = int(std::lround(double(std::min(font.Height(), MaxEmSize * 2)) * upem / double(ascU + descU)));
    em = std::clamp(em, 1, MaxEmSize);
    f->Em = em;

    if (f->Face) {
        if (FT_IS_SCALABLE(f->Face))
            FT_Set_Pixel_Sizes(f->Face, 0, FT_UInt(em));
        else if (f->Face->num_fixed_sizes > 0)
            FT_Select_Size(f->Face, 0);
        // HarfBuzz shapes from the same FreeType face, with the hinted load flags, so shaped
        // advances match the cached upright glyphs.
        f->HbFont = hb_ft_font_create_referenced(f->Face);
        hb_ft_font_set_load_flags(f->HbFont, f->LoadFlags(true));
    }

    // Bold synthesis adds one pixel per 24 pixels of em, at least 1: em 11 gives 1, and em 48
    // gives 2.
    f->BoldAdvance = f->SyntheticBold ? std::max(1, int(std::lround(em / 24.0))) : 0;
    m.Ascent = Scaled(ascU, em, upem);
    m.Descent = Scaled(descU, em, upem);
    m.Height = m.Ascent + m.Descent;
    // The part of the cell beyond the em, never negative.
    m.InternalLeading = std::max(0, m.Height - em);
    m.ExternalLeading = std::max(0, Scaled(gapU, em, upem));
    if (f->Face) {
        m.MaxCharWidth = Scaled(f->Face->max_advance_width, em, upem) + f->BoldAdvance;
        if (avgU > 0) {
            m.AveCharWidth = Scaled(avgU, em, upem) + f->BoldAdvance;
        } else if (FT_UInt x = FT_Get_Char_Index(f->Face, 'x');
                   x && FT_Load_Glyph(f->Face, x, f->LoadFlags(true)) == 0) {
            // Fallback average width: the advance of 'x' in 26.6 units, rounded to whole pixels.
            m.AveCharWidth = int((f->Face->glyph->advance.x + 32) >> 6) + f->BoldAdvance;
        }
        const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->Face, FT_SFNT_OS2));
        if (f->Face->underline_thickness > 0) {
            f->UnderlineThickness = std::max(1, Scaled(f->Face->underline_thickness, em, upem));
            // FreeType's underline position is negative below the baseline, so centre is a
            // positive distance downward. The offset is the underline's top edge, half a thickness
            // above centre and at least 1.
            const double centre = -double(f->Face->underline_position) * em / upem;
            f->UnderlineOffset = std::max(1, int(std::lround(centre - f->UnderlineThickness / 2.0)));
        }
        if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
            f->StrikeOutThickness = std::max(1, Scaled(os2->yStrikeoutSize, em, upem));
            // A negative offset places the strike-out line above the baseline.
            f->StrikeOutOffset = -Scaled(os2->yStrikeoutPosition, em, upem);
        } else {
            // Without OS/2 strike-out data, the line goes a third of the ascent above the
            // baseline.
            f->StrikeOutOffset = -std::max(1, m.Ascent / 3);
        }
    } else {
        m.AveCharWidth = std::max(1, em / 2);
        m.MaxCharWidth = em;
    }
    // Guarantees a positive average width, and a maximum width no smaller than it.
    if (m.AveCharWidth <= 0) m.AveCharWidth = std::max(1, em / 2);
    if (m.MaxCharWidth < m.AveCharWidth) m.MaxCharWidth = m.AveCharWidth;
    // Keep the underline inside the cell where the descent leaves room for it.
    if (m.Descent > f->UnderlineThickness)
        f->UnderlineOffset = std::min(f->UnderlineOffset, m.Descent - f->UnderlineThickness);
    return f;
}

// The process-wide font cache: fontconfig lookups, opened faces and their glyphs.
class TTextEngine {
public:
    static TTextEngine& Instance() {
        // Built on first use and destroyed at program exit.
        static TTextEngine engine;
        return engine;
    }
    TTextEngine(const TTextEngine&) = delete;
    TTextEngine& operator=(const TTextEngine&) = delete;
    ~TTextEngine() {
        // The cached fonts and locations are dropped before the fontconfig configuration is
        // destroyed and fontconfig is shut down.
        FFonts.clear();
        FLocations.clear();
        if (FConfig) FcConfigDestroy(FConfig);
        FcFini();
    }

    std::shared_ptr<const TTextFont> Resolve(const TFont& font) {
        const std::string name = Lower(font.Name());
        const TFontStyles style = font.Style() & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
        // The key is built from the lower-cased name, the height, the four style bits, the
        // monochrome flag and the pitch, so "Arial" and "ARIAL" share one entry. Font properties
        // not in the key do not split the cache.
        const std::string key = name + '\n' + std::to_string(font.Height()) + '\n' + std::to_string(style) +
                                '\n' + std::to_string(int(font.Quality() == fqNonAntialiased)) + '\n' +
                                std::to_string(int(font.Pitch()));
        if (auto it = FFonts.find(key); it != FFonts.end()) return it->second;
        if (FFonts.size() >= MaxCachedFonts) {
            // Fonts still in a caller's hands stay; the rest are opened again when needed.
            std::erase_if(FFonts, [](const auto& entry) { return entry.second.use_count() == 1; });
        }
        const TFaceLocation& location =
            Locate(name, (style & fsBold) != 0, (style & fsItalic) != 0, font.Pitch() == fpFixed);
        // The classic bitmap names are reported as not TrueType whatever file stands in for them,
        // and so is any loaded face that is not scalable.
        bool trueType = std::find(std::begin(BitmapFaceNames), std::end(BitmapFaceNames), name) ==
                        std::end(BitmapFaceNames);
        auto face = OpenFace(FLibrary, location, font, trueType);
        if (face->Face && !FT_IS_SCALABLE(face->Face)) face->Metrics.TrueType = false;
        auto resolved = std::make_shared<const TTextFont>(std::move(face));
        FFonts.emplace(key, resolved);
        return resolved;
    }

private:
    TTextEngine() : FLibrary(std::make_shared<TFreeTypeLibrary>()), FConfig(FcInitLoadConfigAndFonts()) {}

    const TFaceLocation& Locate(const std::string& name, bool bold, bool italic, bool fixedPitch) {
        // Results are cached per name, bold, italic and fixed-pitch combination, including
        // failures. A failure has an empty File, for which OpenFace opens nothing.
        const std::string key = name + '\n' + char('0' + bold) + char('0' + italic) + char('0' + fixedPitch);
        if (auto it = FLocations.find(key); it != FLocations.end()) return it->second;
        TFaceLocation found;
        bool ok = false;
        auto sub = std::find_if(std::begin(FamilySubstitutes), std::end(FamilySubstitutes),
                                [&](const TFamilySubstitute& s) { return s.Name == name; });
        // A classic name tries only its listed substitutes, and any other non-empty name tries
        // itself, both requiring that exact family. An empty name goes straight to the generic
        // fallback.
        if (sub != std::end(FamilySubstitutes)) {
            for (std::string_view family : sub->Families)
                if (!ok) ok = Match(std::string(family), bold, italic, true, found);
        } else if (!name.empty()) {
            ok = Match(name, bold, italic, true, found);
        }
        // The generic fallback accepts whatever fontconfig chooses, using monospace for
        // fixed-pitch requests and sans-serif otherwise.
        if (!ok) ok = Match(fixedPitch ? "monospace" : "sans-serif", bold, italic, false, found);
        return FLocations.emplace(key, std::move(found)).first->second;
    }

    // Asks fontconfig for the family; with requireFamily only a face of that very family counts.
    bool Match(const std::string& family, bool bold, bool italic, bool requireFamily, TFaceLocation& out) {
        if (!FConfig) return false;
        TPatternHolder pattern(FcPatternCreate());
        if (!pattern.Pattern) return false;
        FcPatternAddString(pattern.Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern.Pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.Pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Configuration and default substitution are applied to the pattern before FcFontMatch, as
        // fontconfig matching requires.
        FcConfigSubstitute(FConfig, pattern.Pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern.Pattern);
        FcResult result = FcResultNoMatch;
        TPatternHolder match(FcFontMatch(FConfig, pattern.Pattern, &result));
        if (!match.Pattern) return false;
        // fontconfig returns its best match even for an unknown family. Every family name on the
        // match is compared without case against the request, and none matching rejects it.
        if (requireFamily) {
            bool same = false;
            FcChar8* value = nullptr;
            for (int i = 0; !same && FcPatternGetString(match.Pattern, FC_FAMILY, i, &value) == FcResultMatch;
                 ++i)
                same = Lower(reinterpret_cast<const char*>(value)) == Lower(family);
            if (!same) return false;
        }
        FcChar8* file = nullptr;
        if (FcPatternGetString(match.Pattern, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
        int index = 0;
        // When the pattern has no index, it stays 0, the first face in the file.
        FcPatternGetInteger(match.Pattern, FC_INDEX, 0, &index);
        out.File = reinterpret_cast<const char*>(file);
        out.Index = index;
        return true;
    }

    std::shared_ptr<TFreeTypeLibrary> FLibrary;
    FcConfig* FConfig = nullptr;
    std::map<std::string, TFaceLocation> FLocations;
    std::unordered_map<std::string, std::shared_ptr<const TTextFont>> FFonts;
};

} // namespace

std::shared_ptr<const TTextFont> ResolveFont(const TFont& font) {
    // Returns a shared pointer, so a font a caller holds stays valid even after the engine evicts
    // its cache entry.
    return TTextEngine::Instance().Resolve(font);
}

bool IsTrueTypeFont(const TFont& font) {
    // Resolves, or fetches from the cache, the whole font only to read this flag.
    return ResolveFont(font)->Metrics().TrueType;
}

// ---- the resolved font ---------------------------------------------------------------------

TTextFont::TTextFont(std::unique_ptr<TFace> face) : FFace(std::move(face)) {}
TTextFont::~TTextFont() = default;

const TTextMetric& TTextFont::Metrics() const {
    // FFace is never null for fonts the engine creates, since OpenFace always returns a face
    // object. FFace->Face may be null when no file was opened.
    return FFace->Metrics;
}
int TTextFont::EmSize() const {
    return FFace->Em;
}
bool TTextFont::Monochrome() const {
    return FFace->Mono;
}
int TTextFont::UnderlineOffset() const {
    return FFace->UnderlineOffset;
}
int TTextFont::UnderlineThickness() const {
    return FFace->UnderlineThickness;
}
int TTextFont::StrikeOutOffset() const {
    return FFace->StrikeOutOffset;
}
int TTextFont::StrikeOutThickness() const {
    return FFace->StrikeOutThickness;
}

namespace {

// One run without tabs, shaped: glyph pens from the run's visual start and the advance of
// every character (letter spacing included).
struct TShapedRun {
    // Pen positions in pixels from the run's visual start, with y offsets pointing down.
    std::vector<TShapedGlyph> Glyphs;
    // Indexed by logical character. A cluster's whole advance is added to its first character, and
    // every character also gets the letter spacing.
    std::vector<int> CharAdvance;
    int Width = 0;
    bool RightToLeft = false;
};

TShapedRun ShapeRun(const TTextFont::TFace& f, std::u32string_view text, int extra, bool forceRtl) {
    TShapedRun run;
    run.CharAdvance.assign(text.size(), 0);
    if (text.empty()) return run;
    // Without a HarfBuzz font, as when no face was opened, every character advances by the average
    // width plus the letter spacing, and no glyphs are produced.
    if (!f.HbFont) {
        for (auto& a : run.CharAdvance)
            a = f.Metrics.AveCharWidth + extra;
        for (int a : run.CharAdvance)
            run.Width += a;
        return run;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    // With this cluster level, each character gets its own cluster value unless shaping merges
    // characters, and the values stay monotonic, which the cluster spans below rely on.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), int(text.size()), 0,
                        int(text.size()));
    // A forced direction is set before the guess, so the guess fills in only the script and
    // language.
    if (forceRtl) hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
    hb_buffer_guess_segment_properties(buffer);
    // Kerning and the standard, contextual and discretionary ligatures are turned off for the
    // whole buffer.
    static const hb_feature_t features[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(f.HbFont, buffer, features, unsigned(std::size(features)));
    run.RightToLeft = HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buffer));
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);

    // Characters a cluster spans: from its first character to the next cluster's.
    const std::size_t n = text.size();
    // Marks each character that starts a cluster, plus a sentinel at n, so the scan below always
    // stops. The span is a cluster's character count: with three characters in clusters 0 and 2,
    // span[0] is 2 and span[2] is 1.
    std::vector<char> starts(n + 1, 0);
    starts[n] = 1;
    for (unsigned i = 0; i < count; ++i)
        starts[std::min<std::size_t>(info[i].cluster, n)] = 1;
    std::vector<int> span(n, 1);
    for (std::size_t c = 0; c < n; ++c) {
        if (!starts[c]) continue;
        std::size_t e = c + 1;
        while (!starts[e])
            ++e;
        span[c] = int(e - c);
    }

    double pen = 0;
    run.Glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t cluster = std::min<std::size_t>(info[i].cluster, n - 1);
        int advance = int(std::lround(pos[i].x_advance / 64.0));
        // Zero-advance glyphs such as marks do not get the bold extra width.
        if (advance != 0) advance += f.BoldAdvance;
        // HarfBuzz offsets point y up, so they are negated for the y-down pen.
        run.Glyphs.push_back({info[i].codepoint, pen + pos[i].x_offset / 64.0, -pos[i].y_offset / 64.0});
        run.CharAdvance[cluster] += advance;
        pen += advance;
        // After a cluster's last glyph, the pen moves on by the letter spacing for each of its
        // characters. This matches CharAdvance, which adds the spacing to every character: extra 2
        // on a two-character cluster adds 4.
        if (i + 1 == count || info[i + 1].cluster != info[i].cluster) pen += double(extra) * span[cluster];
    }
    for (auto& a : run.CharAdvance)
        a += extra;
    for (int a : run.CharAdvance)
        run.Width += a;
    hb_buffer_destroy(buffer);
    return run;
}

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

} // namespace

TShapedLine TTextFont::Shape(std::u32string_view text, const TShapeOptions& options) const {
    TShapedLine line;
    std::u32string s(text);
    // Control characters become spaces. Tabs are kept only when TabWidth is positive, which keeps
    // the tab-stop division below from dividing by zero.
    for (char32_t& c : s)
        if (IsControl(c) && !(c == U'\t' && options.TabWidth > 0)) c = U' ';

    // Tabs split the line into runs placed one after the other, logically from the start.
    struct TPlacedRun {
        TShapedRun Run;
        int Start;
    };
    std::vector<TPlacedRun> runs;
    std::size_t begin = 0;
    int x = 0;
    line.CharEnds.reserve(s.size());
    for (;;) {
        const std::size_t tab = s.find(U'\t', begin);
        const std::size_t end = tab == std::u32string::npos ? s.size() : tab;
        TShapedRun run = ShapeRun(*FFace, std::u32string_view(s).substr(begin, end - begin),
                                  options.CharacterExtra, options.RightToLeft);
        // The line's direction comes from the first run only.
        if (runs.empty()) line.RightToLeft = options.RightToLeft || run.RightToLeft;
        const int start = x;
        for (int a : run.CharAdvance)
            line.CharEnds.push_back(x += a);
        runs.push_back({std::move(run), start});
        if (tab == std::u32string::npos) break;
        // The next stop is strictly past x: with TabWidth 40, x 39 goes to 40 and x 40 goes to 80.
        // The tab character's end adds the letter spacing.
        const int stop = (x / options.TabWidth + 1) * options.TabWidth;
        line.CharEnds.push_back(x = stop + options.CharacterExtra);
        begin = tab + 1;
    }
    line.Width = x;
    for (const auto& r : runs) {
        // Right-to-left lines mirror the logical run positions; each run is already visual.
        const double start = line.RightToLeft ? double(line.Width - r.Start - r.Run.Width) : double(r.Start);
        for (const auto& g : r.Run.Glyphs)
            line.Glyphs.push_back({g.Glyph, start + g.X, g.Y});
    }
    return line;
}

void TTextFont::Rasterise(const TShapedLine& line, const TTextFrame& frame, double u, double v,
                          TCoverageMask& mask) const {
    TFace& f = *FFace;
    // A font without an opened face draws nothing.
    if (!f.Face) return;
    // Glyphs whose pen falls more than two ems plus 2 pixels outside the mask are skipped.
    // Positions are clamped before conversion to int.
    const TRect reach = mask.Bounds().Inflated(2 * f.Em + 2, 2 * f.Em + 2);
    for (const auto& g : line.Glyphs) {
        const TPointF p = frame.Map(u + g.X, v + g.Y);
        if (!reach.Contains(TPoint{int(std::clamp(p.X, -1e9, 1e9)), int(std::clamp(p.Y, -1e9, 1e9))}))
            continue;
        // Upright text uses the cached hinted image at the rounded pen position.
        if (frame.Upright()) {
            if (const TGlyphImage* image = f.Upright(g.Glyph))
                mask.Composite(*image, int(std::lround(p.X)), int(std::lround(p.Y)));
            continue;
        }
        // A rotated glyph is rendered each time, passing the fractional pen as the sub-pixel
        // offset: p.X 10.75 gives ix 10 and dx 0.75.
        const double ix = std::floor(p.X), iy = std::floor(p.Y);
        TGlyphImage image;
        if (f.Render(g.Glyph, &frame, p.X - ix, p.Y - iy, image)) mask.Composite(image, int(ix), int(iy));
    }
}

namespace {

// Collects a glyph outline as closed polylines in pixels (y up), curves flattened.
struct TOutlineSink {
    // Each contour is a polyline; Last is the current point that curve segments start from.
    std::vector<std::vector<TPointF>> Contours;
    TPointF Last;

    // Converts FreeType 26.6 coordinates to pixels.
    static TPointF P(const FT_Vector* v) { return {v->x / 64.0, v->y / 64.0}; }
    static int Steps(TPointF a, TPointF b, TPointF c, TPointF d) {
        // About one step per 2 pixels of control-polygon length, between 1 and 32: a length of 20
        // gives 10 steps.
        const double len = std::hypot(b.X - a.X, b.Y - a.Y) + std::hypot(c.X - b.X, c.Y - b.Y) +
                           std::hypot(d.X - c.X, d.Y - c.Y);
        return std::clamp(int(std::ceil(len / 2.0)), 1, 32);
    }
    void Close() {
        // Repeats the first point to close the contour; a contour of a single point is left as it
        // is.
        if (!Contours.empty() && Contours.back().size() > 1)
            Contours.back().push_back(Contours.back().front());
    }
    static int MoveTo(const FT_Vector* to, void* user) {
        auto* s = static_cast<TOutlineSink*>(user);
        s->Close();
        s->Last = P(to);
        s->Contours.push_back({s->Last});
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        auto* s = static_cast<TOutlineSink*>(user);
        s->Last = P(to);
        s->Contours.back().push_back(s->Last);
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* s = static_cast<TOutlineSink*>(user);
        const TPointF a = s->Last, b = P(control), c = P(to);
        // The quadratic is sampled at n points after its start, which is already in the contour.
        // Its control point is passed twice, so Steps measures the polygon a, b, c.
        const int n = Steps(a, b, b, c);
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, m = 1 - t;
            s->Contours.back().push_back(
                {m * m * a.X + 2 * m * t * b.X + t * t * c.X, m * m * a.Y + 2 * m * t * b.Y + t * t * c.Y});
        }
        s->Last = c;
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto* s = static_cast<TOutlineSink*>(user);
        const TPointF a = s->Last, b = P(c1), c = P(c2), d = P(to);
        const int n = Steps(a, b, c, d);
        // The cubic is sampled at n points after its start, using the Bernstein weights k0 to k3.
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, m = 1 - t;
            const double k0 = m * m * m, k1 = 3 * m * m * t, k2 = 3 * m * t * t, k3 = t * t * t;
            s->Contours.back().push_back(
                {k0 * a.X + k1 * b.X + k2 * c.X + k3 * d.X, k0 * a.Y + k1 * b.Y + k2 * c.Y + k3 * d.Y});
        }
        s->Last = d;
        return 0;
    }
};

} // namespace

// Outlines are loaded unhinted and styled. The frame applies rotation and placement point by
// point, and p.Y is subtracted because the outline's y points up while v points down.
void TTextFont::AppendOutlines(const TShapedLine& line, const TTextFrame& frame, double u, double v,
                               std::vector<std::vector<TPointF>>& out) const {
    TFace& f = *FFace;
    if (!f.Face) return;
    // Shift and delta are 0, so FreeType passes coordinates to the sink unchanged.
    static const FT_Outline_Funcs funcs = {
        &TOutlineSink::MoveTo, &TOutlineSink::LineTo, &TOutlineSink::ConicTo, &TOutlineSink::CubicTo, 0, 0};
    for (const auto& g : line.Glyphs) {
        if (FT_Load_Glyph(f.Face, g.Glyph, f.LoadFlags(false)) != 0) continue;
        FT_GlyphSlot slot = f.Face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) continue;
        f.Stylise(slot->outline);
        TOutlineSink sink;
        if (FT_Outline_Decompose(&slot->outline, &funcs, &sink) != 0) continue;
        // MoveTo closes only the previous contour, so the last one is closed here.
        sink.Close();
        for (auto& contour : sink.Contours) {
            std::vector<TPointF> mapped;
            mapped.reserve(contour.size());
            for (const auto& p : contour)
                mapped.push_back(frame.Map(u + g.X + p.X, v + g.Y - p.Y));
            out.push_back(std::move(mapped));
        }
    }
}
