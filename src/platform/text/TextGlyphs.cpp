// Glyph images: rendered by FreeType (upright ones cached per font) and composited into a coverage
// mask along a shaped line.

#include "platform/text/TextFace.h"

#include <algorithm>
#include <cmath>

namespace {

// Upright charges each cached image its coverage bytes plus 64 against this 8 MiB limit (8,388,608
// bytes). An image that would pass the limit empties the whole cache first.
constexpr std::size_t GlyphCacheBytes = 8u << 20; // per font: large sizes hold few glyphs

} // namespace

// Loads the glyph, then, for outline glyphs only, styles it, turns it by the rotation and shifts
// it by the sub-pixel offset before rendering; bitmap glyphs are rendered untouched. The bitmap is
// copied into one coverage byte per pixel, with Left and Top placing it relative to the origin in
// y-down coordinates.
bool TTextFont::TFace::Render(unsigned glyph, const TTextFrame* rotation, double dx, double dy,
                              TGlyphImage& out) const {
    if (FT_Load_Glyph(Face, glyph, LoadFlags(rotation == nullptr)) != 0) return false;
    FT_GlyphSlot slot = Face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        Stylise(slot->outline);
        if (rotation) {
            FT_Matrix turn{ToFixed(rotation->Cos), ToFixed(-rotation->Sin), ToFixed(rotation->Sin),
                           ToFixed(rotation->Cos)};
            FT_Outline_Transform(&slot->outline, &turn);
        }
        // Offsets are in 26.6 fixed point, so dx 0.25 becomes 16. dy is negated because the
        // outline's y axis points up while the mask's points down.
        FT_Outline_Translate(&slot->outline, FT_Pos(std::lround(dx * 64)), FT_Pos(std::lround(-dy * 64)));
    }
    if (FT_Render_Glyph(slot, Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    out.Left = slot->bitmap_left;
    out.Top = -slot->bitmap_top;
    out.Width = int(bm.width);
    out.Height = int(bm.rows);
    out.Coverage.assign(std::size_t(out.Width) * std::size_t(out.Height), 0);
    for (int y = 0; y < out.Height; ++y) {
        const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        std::uint8_t* dst = &out.Coverage[std::size_t(y) * std::size_t(out.Width)];
        for (int x = 0; x < out.Width; ++x) {
            // Mono bitmaps pack eight pixels per byte, most significant bit first, so x 10 reads
            // bit 0x20 of byte 1. Gray levels are scaled to 0–255, so with num_grays 2 the value 1
            // becomes 255.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                dst[x] =
                    std::uint8_t(bm.num_grays == 256 ? row[x] : row[x] * 255 / std::max(1, bm.num_grays - 1));
        }
    }
    return true;
}

const TGlyphImage* TTextFont::TFace::Upright(unsigned glyph) {
    if (auto it = Glyphs.find(glyph); it != Glyphs.end()) return &it->second;
    TGlyphImage image;
    // A failed render caches an empty image, so the glyph is not loaded again and draws nothing.
    if (!Render(glyph, nullptr, 0, 0, image)) image = {};
    const std::size_t bytes = image.Coverage.size() + 64;
    // Clearing drops every image, so a pointer returned earlier must not be kept past a later
    // call.
    if (GlyphBytes + bytes > GlyphCacheBytes) Glyphs.clear(), GlyphBytes = 0;
    GlyphBytes += bytes;
    return &Glyphs.emplace(glyph, std::move(image)).first->second;
}

void TTextFont::Rasterise(const TShapedLine& line, const TTextFrame& frame, double u, double v,
                          TCoverageMask& mask) const {
    TFace& f = *FFace;
    if (!f.Face) return;
    // A glyph whose origin lies within two ems plus two pixels of the mask can still reach into
    // it, so only glyphs farther away are skipped. The point is clamped before the int conversion
    // so that far-off positions cannot overflow it.
    const TRect reach = mask.Bounds().Inflated(2 * f.Em + 2, 2 * f.Em + 2);
    for (const auto& g : line.Glyphs) {
        const TPointF p = frame.Map(u + g.X, v + g.Y);
        if (!reach.Contains(TPoint{int(std::clamp(p.X, -1e9, 1e9)), int(std::clamp(p.Y, -1e9, 1e9))}))
            continue;
        TFace& face = f.FaceOf(g.Face);
        if (!face.Face) continue;
        // Upright frames share the per-font cache and land on the rounded origin.
        if (frame.Upright()) {
            if (const TGlyphImage* image = face.Upright(g.Glyph))
                mask.Composite(*image, int(std::lround(p.X)), int(std::lround(p.Y)));
            continue;
        }
        // A turned frame renders each glyph anew, splitting the origin into a whole pixel and a
        // fraction that shifts the outline: p.X 10.4 gives ix 10 and dx 0.4, and p.Y -2.3 gives iy
        // -3 and dy 0.7.
        const double ix = std::floor(p.X), iy = std::floor(p.Y);
        TGlyphImage image;
        if (face.Render(g.Glyph, &frame, p.X - ix, p.Y - iy, image)) mask.Composite(image, int(ix), int(iy));
    }
}
