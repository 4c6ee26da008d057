// The extents of a long line kept in pieces (see TTextLineExtents in Text.h).
//
// Every piece is shaped with the properties HarfBuzz guesses for the whole line (its script,
// direction and language), and pieces are cut only where the shaping of the text around the cut
// says it is safe to break, never before a mark. An edit re-shapes the pieces it touched with one
// whole piece on either side, so the cuts at the ends of what is shaped again lie at least a
// piece away from the change, and cuts again inside.

#include "platform/text/TextFace.h"

#include <algorithm>
#include <cmath>

namespace {

// Pieces are cut once they hold this many scalars: what a key re-shapes is then about three
// pieces, whatever the length of the line.
constexpr int PieceScalars = 32;
// The most combining marks in a row the whole-line shaping takes in one go (see TextShaping.cpp).
constexpr int MaxMarksShapedTogether = 30;

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// Control characters, tabs among them, shape as spaces (the line expands no tabs).
std::u32string Printable(std::u32string text) {
    for (char32_t& c : text)
        if (IsControl(c)) c = U' ';
    return text;
}

hb_script_t StrongScript(char32_t c) {
    const hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), hb_codepoint_t(c));
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN ? HB_SCRIPT_INVALID
                                                                                       : s;
}

// The first strong script of a text and where it stands, as HarfBuzz guesses a segment's script.
int FirstStrong(std::u32string_view text, hb_script_t& script) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((script = StrongScript(text[i])) != HB_SCRIPT_INVALID) return int(i);
    script = HB_SCRIPT_INVALID;
    return -1;
}

bool LeftToRight(hb_script_t script) {
    const hb_direction_t d = hb_script_get_horizontal_direction(script);
    return d == HB_DIRECTION_INVALID || d == HB_DIRECTION_LTR;
}

struct TPlainShaping {
    std::vector<int> Advance; // per scalar, letter spacing included
    std::vector<char> Safe;   // a cut before the scalar leaves both sides shaped as they are
    bool Exact = true;        // false: the whole-line shaping would do more than this one
};

// Shapes a left-to-right text as the whole line's shaping does (same features, cluster level and
// advance rounding), with the line's script.
TPlainShaping ShapePlain(const TTextFont::TFace& f, std::u32string_view text, int extra, hb_script_t script) {
    TPlainShaping out;
    const std::size_t n = text.size();
    out.Advance.assign(n, extra);
    out.Safe.assign(n, 1);
    if (n == 0) return out;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    int marks = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool mark =
            hb_unicode_combining_class(unicode, text[i]) != HB_UNICODE_COMBINING_CLASS_NOT_REORDERED;
        marks = mark ? marks + 1 : 0;
        if (marks > MaxMarksShapedTogether) out.Exact = false;
        if (mark || (i > 0 && text[i - 1] == 0x200D)) out.Safe[i] = 0;
    }
    if (!f.HbFont) {
        for (int& a : out.Advance)
            a += f.Metrics.AveCharWidth;
        return out;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), int(n), 0, int(n));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    hb_shape(f.HbFont, buffer, ShapingFeatures, unsigned(std::size(ShapingFeatures)));
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<char> starts(n, 0);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t cluster = std::min<std::size_t>(info[i].cluster, n - 1);
        starts[cluster] = 1;
        if (hb_glyph_info_get_glyph_flags(&info[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) out.Safe[cluster] = 0;
        if (info[i].codepoint == 0) out.Exact = false; // a fallback face would draw it
        int advance = int(std::lround(pos[i].x_advance / 64.0));
        if (advance != 0) advance += f.BoldAdvance;
        out.Advance[cluster] += advance;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!starts[i]) out.Safe[i] = 0;
    hb_buffer_destroy(buffer);
    return out;
}

} // namespace

bool TTextLineExtents::Cut(std::u32string_view text, std::vector<TPiece>& out) {
    const auto font = ResolveFont(FFont);
    const std::u32string printable = Printable(std::u32string(text));
    const TPlainShaping shaped = ShapePlain(*font->FFace, printable, FExtra, hb_script_t(FScript));
    if (!shaped.Exact) return false;
    const std::size_t n = printable.size();
    for (std::size_t s = 0; s < n;) {
        std::size_t e = std::min(n, s + PieceScalars);
        while (e < n && !shaped.Safe[e])
            ++e;
        TPiece& piece = out.emplace_back();
        piece.Ends.reserve(e - s);
        int x = 0;
        for (std::size_t i = s; i < e; ++i) {
            piece.Ends.push_back(x += shaped.Advance[i]);
            piece.Max = std::max(piece.Max, x);
            piece.Falls = piece.Falls || shaped.Advance[i] < 0;
        }
        hb_script_t script = HB_SCRIPT_INVALID;
        (void)FirstStrong(std::u32string_view(printable).substr(s, e - s), script);
        piece.Script = int(script);
        s = e;
    }
    return true;
}

void TTextLineExtents::Assign(const TFont& font, int characterExtra, int length, const TSource& text) {
    FFont.Assign(font);
    FExtra = characterExtra;
    FShaped = length;
    FShapedFrom = 0;
    FPieces.clear();
    const std::u32string all = length > 0 ? text(0, length) : std::u32string();
    hb_script_t script = HB_SCRIPT_INVALID;
    FStrongAt = FirstStrong(Printable(all), script);
    FScript = int(script);
    FWhole = !LeftToRight(script) || !Cut(all, FPieces);
    if (FWhole) {
        FPieces.clear();
        if (!all.empty()) {
            TPiece& piece = FPieces.emplace_back();
            piece.Ends = ResolveFont(FFont)->Shape(all, {FExtra, false, 0}).CharEnds;
            for (std::size_t i = 0; i < piece.Ends.size(); ++i) {
                piece.Max = std::max(piece.Max, piece.Ends[i]);
                piece.Falls = piece.Falls || piece.Ends[i] < (i > 0 ? piece.Ends[i - 1] : 0);
            }
            piece.Script = FScript;
        }
    }
    FFalling = 0;
    for (const TPiece& p : FPieces)
        FFalling += p.Falls ? 1 : 0;
    Rebuild(0);
}

void TTextLineExtents::Replace(int offset, int removed, int inserted, const TSource& text) {
    const int length = Length(), newLength = length - removed + inserted;
    if (FWhole || FPieces.empty() || offset < 0 || removed < 0 || offset + removed > length)
        return Assign(FFont, FExtra, newLength, text);
    // The line's script is that of its first strong character: a change before it may change it.
    if (FStrongAt < 0 || offset <= FStrongAt) {
        hb_script_t script = HB_SCRIPT_INVALID;
        int at = FirstStrong(Printable(text(0, offset + inserted)), script);
        if (at < 0 && FStrongAt >= 0 && FStrongAt < offset + removed) {
            // It went: the next one is the line's, looked for a little way after the change.
            const int from = offset + inserted, count = std::min(2 * PieceScalars, newLength - from);
            at = count > 0 ? FirstStrong(Printable(text(from, count)), script) : -1;
            if (at < 0) return Assign(FFont, FExtra, newLength, text);
            at += from;
        } else if (at < 0) {
            at = FStrongAt < 0 ? -1 : FStrongAt - removed + inserted;
            script = hb_script_t(FScript);
        }
        if (int(script) != FScript) return Assign(FFont, FExtra, newLength, text);
        FStrongAt = at;
    }
    auto pieceOf = [&](int scalar) {
        const auto it = std::upper_bound(FStarts.begin(), FStarts.end() - 1, scalar);
        return std::size_t(std::max<std::ptrdiff_t>(0, it - FStarts.begin() - 1));
    };
    const std::size_t last = FPieces.size() - 1;
    const std::size_t i = pieceOf(offset), j = pieceOf(std::min(offset + removed, length - 1));
    const std::size_t lo = i > 0 ? i - 1 : 0, hi = std::min(last, j + 1);
    const int start = FStarts[lo], end = FStarts[hi + 1] - removed + inserted;
    std::vector<TPiece> pieces;
    if (!Cut(text(start, end - start), pieces)) return Assign(FFont, FExtra, newLength, text);
    FShaped = end - start;
    FShapedFrom = start;
    // The new pieces take the old ones' places; only a difference in their number moves those after.
    const std::size_t old = hi + 1 - lo, kept = std::min(old, pieces.size());
    for (std::size_t k = lo; k <= hi; ++k)
        FFalling -= FPieces[k].Falls ? 1 : 0;
    for (const TPiece& p : pieces)
        FFalling += p.Falls ? 1 : 0;
    std::move(pieces.begin(), pieces.begin() + std::ptrdiff_t(kept), FPieces.begin() + std::ptrdiff_t(lo));
    if (pieces.size() > old)
        FPieces.insert(FPieces.begin() + std::ptrdiff_t(lo + kept),
                       std::make_move_iterator(pieces.begin() + std::ptrdiff_t(kept)),
                       std::make_move_iterator(pieces.end()));
    else if (pieces.size() < old)
        FPieces.erase(FPieces.begin() + std::ptrdiff_t(lo + kept), FPieces.begin() + std::ptrdiff_t(hi + 1));
    Rebuild(lo);
}

void TTextLineExtents::Rebuild(std::size_t from) {
    FStarts.resize(FPieces.size() + 1);
    FXs.resize(FPieces.size() + 1);
    FStarts[0] = FXs[0] = 0;
    for (std::size_t k = from; k < FPieces.size(); ++k) {
        const std::vector<int>& ends = FPieces[k].Ends;
        FStarts[k + 1] = FStarts[k] + int(ends.size());
        FXs[k + 1] = FXs[k] + (ends.empty() ? 0 : ends.back());
    }
}

int TTextLineExtents::ExtentOf(int scalars) const {
    if (scalars <= 0 || FPieces.empty()) return 0;
    if (scalars >= Length()) return Width();
    const auto p =
        std::size_t(std::upper_bound(FStarts.begin(), FStarts.end(), scalars) - FStarts.begin() - 1);
    const int in = scalars - FStarts[p];
    return FXs[p] + (in > 0 ? FPieces[p].Ends[std::size_t(in - 1)] : 0);
}

std::vector<int> TTextLineExtents::Extents() const {
    std::vector<int> out;
    out.reserve(std::size_t(Length()));
    for (std::size_t p = 0; p < FPieces.size(); ++p)
        for (const int e : FPieces[p].Ends)
            out.push_back(FXs[p] + e);
    return out;
}

int TTextLineExtents::MaxExtent() const {
    // No advance is negative: the extents grow to the width.
    if (FFalling == 0) return std::max(0, Width());
    int most = 0;
    for (std::size_t p = 0; p < FPieces.size(); ++p)
        most = std::max(most, FXs[p] + FPieces[p].Max);
    return most;
}

int TTextLineExtents::FirstBeyond(int from, int x) const {
    from = std::max(from, 0);
    if (from >= Length()) return Length();
    auto p = std::size_t(std::upper_bound(FStarts.begin(), FStarts.end(), from) - FStarts.begin() - 1);
    for (; p < FPieces.size(); ++p) {
        // A piece whose largest extent stays within X is passed over whole.
        if (FXs[p] + FPieces[p].Max <= x) continue;
        const std::vector<int>& ends = FPieces[p].Ends;
        for (auto k = std::size_t(std::max(0, from - FStarts[p])); k < ends.size(); ++k)
            if (FXs[p] + ends[k] > x) return FStarts[p] + int(k);
    }
    return Length();
}

TTextLineExtents::TSpan TTextLineExtents::SpanFor(int u0, int u1, int margin) const {
    const std::size_t n = FPieces.size();
    if (FWhole || n == 0) return {0, Length(), 0};
    auto a = std::size_t(std::max<std::ptrdiff_t>(
        0, std::upper_bound(FXs.begin(), FXs.end() - 1, u0 - margin) - FXs.begin() - 1));
    auto b = std::size_t(std::lower_bound(FXs.begin(), FXs.end(), u1 + margin) - FXs.begin());
    b = std::clamp(b, a + 1, n);
    // The part is shaped with the script guessed from its own first strong character, which must
    // be the line's; otherwise it starts where the line does.
    int script = 0;
    for (std::size_t k = a; k < b && script == 0; ++k)
        script = FPieces[k].Script;
    if (script != FScript) a = 0;
    return {FStarts[a], FStarts[b] - FStarts[a], FXs[a]};
}
