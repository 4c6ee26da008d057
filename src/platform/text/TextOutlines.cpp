// Glyph outlines flattened to polylines, for outlined text.

#include "platform/text/TextFace.h"

#include <algorithm>
#include <cmath>

namespace {

// Collects a glyph outline as closed polylines in pixels (y up), curves flattened.
struct TOutlineSink {
    std::vector<std::vector<TPointF>> Contours;
    TPointF Last;

    // FreeType outline coordinates here are 26.6 fixed point, so dividing by 64 gives pixels: x =
    // 640 becomes 10.0.
    static TPointF P(const FT_Vector* v) { return {v->x / 64.0, v->y / 64.0}; }
    // Chooses how many straight pieces a curve becomes from the length of its control polygon
    // a-b-c-d, which is never shorter than the curve itself.
    static int Steps(TPointF a, TPointF b, TPointF c, TPointF d) {
        const double len = std::hypot(b.X - a.X, b.Y - a.Y) + std::hypot(c.X - b.X, c.Y - b.Y) +
                           std::hypot(d.X - c.X, d.Y - c.Y);
        // One piece per two pixels of polygon, kept within 1 to 32. A polygon 21 pixels long gives
        // ceil(10.5) = 11 pieces, and a 300-pixel one is capped at 32.
        return std::clamp(int(std::ceil(len / 2.0)), 1, 32);
    }
    // Closes the current contour by repeating its first point. A contour holding a single point is
    // left as it is. This runs before each new contour and once after decomposition.
    void Close() {
        if (!Contours.empty() && Contours.back().size() > 1)
            Contours.back().push_back(Contours.back().front());
    }
    static int MoveTo(const FT_Vector* to, void* user) {
        auto* s = static_cast<TOutlineSink*>(user);
        s->Close();
        s->Last = P(to);
        // A new contour starts with just the move point. Later segments append to the back
        // contour, so every segment callback needs a MoveTo before it.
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
        // The quadratic passes its one control point twice, so Steps measures the polygon a-b-c.
        const int n = Steps(a, b, b, c);
        // The loop starts at i = 1 because t = 0 is Last, which is already the contour's final
        // point.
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
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, m = 1 - t;
            // These are the cubic Bernstein weights. Their sum is 1 for every t, so t = 1 lands
            // exactly on d.
            const double k0 = m * m * m, k1 = 3 * m * m * t, k2 = 3 * m * t * t, k3 = t * t * t;
            s->Contours.back().push_back(
                {k0 * a.X + k1 * b.X + k2 * c.X + k3 * d.X, k0 * a.Y + k1 * b.Y + k2 * c.Y + k3 * d.Y});
        }
        s->Last = d;
        return 0;
    }
};

} // namespace

void TTextFont::AppendOutlines(const TShapedLine& line, const TTextFrame& frame, double u, double v,
                               std::vector<std::vector<TPointF>>& out) const {
    TFace& f = *FFace;
    if (!f.Face) return;
    // The zero shift and delta pass the outline coordinates through unchanged.
    static const FT_Outline_Funcs funcs = {
        &TOutlineSink::MoveTo, &TOutlineSink::LineTo, &TOutlineSink::ConicTo, &TOutlineSink::CubicTo, 0, 0};
    for (const auto& g : line.Glyphs) {
        TFace& face = f.FaceOf(g.Face);
        if (!face.Face || FT_Load_Glyph(face.Face, g.Glyph, face.LoadFlags(false)) != 0) continue;
        FT_GlyphSlot slot = face.Face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) continue;
        face.Stylise(slot->outline);
        TOutlineSink sink;
        // If decomposition fails, the whole glyph is dropped, including any contours it had
        // already produced.
        if (FT_Outline_Decompose(&slot->outline, &funcs, &sink) != 0) continue;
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
