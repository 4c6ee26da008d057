// Shaping: HarfBuzz turns a line into positioned glyphs and the advance of every character, tabs
// and letter spacing included.

#include "platform/text/TextFace.h"

#include <algorithm>
#include <cmath>

std::pair<int, int> TShapedLine::CharSpan(int index) const {
    if (index < 0 || index >= int(CharEnds.size())) return {0, 0};
    const int start = index > 0 ? CharEnds[std::size_t(index) - 1] : 0;
    const int end = CharEnds[std::size_t(index)];
    if (RightToLeft) return {Width - end, Width - start};
    return {start, end};
}

namespace {

// One run without tabs, shaped: glyph pens from the run's visual start and the advance of
// every character (letter spacing included).
struct TShapedRun {
    std::vector<TShapedGlyph> Glyphs;
    std::vector<int> CharAdvance;
    int Width = 0;
    bool RightToLeft = false;
};

// Shapes the text with one face (faceIndex names it in the glyphs). Characters the face has no
// glyph for are marked in missing, which stays empty when there are none.
TShapedRun ShapeSegment(const TTextFont::TFace& f, unsigned faceIndex, std::u32string_view text, int extra,
                        bool forceRtl, std::vector<char>* missing) {
    TShapedRun run;
    run.CharAdvance.assign(text.size(), 0);
    if (text.empty()) return run;
    if (!f.HbFont) {
        for (auto& a : run.CharAdvance)
            a = f.Metrics.AveCharWidth + extra;
        for (int a : run.CharAdvance)
            run.Width += a;
        return run;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), int(text.size()), 0,
                        int(text.size()));
    if (forceRtl) hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(f.HbFont, buffer, ShapingFeatures, unsigned(std::size(ShapingFeatures)));
    run.RightToLeft = HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buffer));
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);

    // Characters a cluster spans: from its first character to the next cluster's.
    const std::size_t n = text.size();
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
        if (advance != 0) advance += f.BoldAdvance;
        run.Glyphs.push_back({info[i].codepoint, pen + pos[i].x_offset / 64.0, -pos[i].y_offset / 64.0, faceIndex});
        if (info[i].codepoint == 0 && missing) {
            if (missing->empty()) missing->assign(n, 0);
            std::fill_n(missing->begin() + std::ptrdiff_t(cluster), std::min<std::size_t>(std::size_t(span[cluster]), n - cluster), 1);
        }
        run.CharAdvance[cluster] += advance;
        pen += advance;
        if (i + 1 == count || info[i + 1].cluster != info[i].cluster) pen += double(extra) * span[cluster];
    }
    for (auto& a : run.CharAdvance)
        a += extra;
    for (int a : run.CharAdvance)
        run.Width += a;
    hb_buffer_destroy(buffer);
    return run;
}

// Pieces shaped on their own, joined into one run: pieces are given in logical order, each with
// glyphs in visual order from its own start.
TShapedRun JoinPieces(std::vector<TShapedRun>&& pieces, bool rightToLeft) {
    TShapedRun out;
    out.RightToLeft = rightToLeft;
    std::vector<int> starts; // logical start of each piece along the run
    for (const TShapedRun& piece : pieces) {
        out.CharAdvance.insert(out.CharAdvance.end(), piece.CharAdvance.begin(), piece.CharAdvance.end());
        starts.push_back(out.Width);
        out.Width += piece.Width;
    }
    // Right-to-left runs place the logically first piece rightmost.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::size_t k = rightToLeft ? pieces.size() - 1 - i : i;
        const TShapedRun& piece = pieces[k];
        const int x = rightToLeft ? out.Width - starts[k] - piece.Width : starts[k];
        for (const TShapedGlyph& g : piece.Glyphs)
            out.Glyphs.push_back({g.Glyph, g.X + x, g.Y, g.Face});
    }
    return out;
}

// Shapes a run with the font's face and, only where that face lacks characters, draws them from
// fallback faces: the run is cut where the face changes and each piece is shaped with its own.
TShapedRun ShapeWithFallback(TTextFont::TFace& f, std::u32string_view text, int extra, bool forceRtl) {
    std::vector<char> missing;
    TShapedRun run = ShapeSegment(f, 0, text, extra, forceRtl, &missing);
    if (missing.empty() || !f.Face) return run;
    std::vector<unsigned> faces(text.size(), 0);
    bool fallback = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!missing[i]) continue;
        faces[i] = FallbackFaceFor(f, text[i]);
        fallback = fallback || faces[i] != 0;
    }
    if (!fallback) return run;

    std::vector<TShapedRun> pieces;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start + 1;
        while (end < text.size() && faces[end] == faces[start])
            ++end;
        pieces.push_back(ShapeSegment(f.FaceOf(faces[start]), faces[start], text.substr(start, end - start), extra,
                                      run.RightToLeft, nullptr));
        start = end;
    }
    return JoinPieces(std::move(pieces), run.RightToLeft);
}

// At most this many combining marks follow a character in one shaping, as Unicode's stream-safe
// text format has it: positioning a mark looks back over the marks before it, so one base with
// thousands of marks would cost the square of their number on every measure and paint. Marks
// past the limit are shaped in pieces of their own, drawn where the cluster ends.
constexpr std::size_t MaxMarksShapedTogether = 30;

TShapedRun ShapeRun(TTextFont::TFace& f, std::u32string_view text, int extra, bool forceRtl) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<std::size_t> cuts;
    std::size_t marks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        marks = hb_unicode_combining_class(unicode, text[i]) != HB_UNICODE_COMBINING_CLASS_NOT_REORDERED ? marks + 1 : 0;
        if (marks > MaxMarksShapedTogether) {
            cuts.push_back(i);
            marks = 1;
        }
    }
    if (cuts.empty()) return ShapeWithFallback(f, text, extra, forceRtl);
    cuts.push_back(text.size());
    std::vector<TShapedRun> pieces;
    pieces.push_back(ShapeWithFallback(f, text.substr(0, cuts.front()), extra, forceRtl));
    const bool rightToLeft = pieces.front().RightToLeft;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
        pieces.push_back(ShapeWithFallback(f, text.substr(cuts[k], cuts[k + 1] - cuts[k]), extra, rightToLeft));
    return JoinPieces(std::move(pieces), rightToLeft);
}

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

} // namespace

TShapedLine TTextFont::Shape(std::u32string_view text, const TShapeOptions& options) const {
    TShapedLine line;
    std::u32string s(text);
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
        if (runs.empty()) line.RightToLeft = options.RightToLeft || run.RightToLeft;
        const int start = x;
        for (int a : run.CharAdvance)
            line.CharEnds.push_back(x += a);
        runs.push_back({std::move(run), start});
        if (tab == std::u32string::npos) break;
        const int stop = (x / options.TabWidth + 1) * options.TabWidth;
        line.CharEnds.push_back(x = stop + options.CharacterExtra);
        begin = tab + 1;
    }
    line.Width = x;
    for (const auto& r : runs) {
        // Right-to-left lines mirror the logical run positions; each run is already visual.
        const double start = line.RightToLeft ? double(line.Width - r.Start - r.Run.Width) : double(r.Start);
        for (const auto& g : r.Run.Glyphs)
            line.Glyphs.push_back({g.Glyph, start + g.X, g.Y, g.Face});
    }
    return line;
}
