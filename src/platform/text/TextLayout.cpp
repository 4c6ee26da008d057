/*
 * Turns a DrawText string into display lines. Accelerator prefixes are stripped, the text is split
 * at line breaks and optionally wrapped, over-wide lines then get an end, word or path ellipsis,
 * and an edit control keeps only the lines that fit its height. Every width decision reads the
 * CharEnds prefix extents from TTextFont::Shape, where entry i is the extent through character i.
 * Accel is carried through each slice and join, so the underline stays on the same character.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>

namespace {

constexpr std::u32string_view Ellipsis = U"...";

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}
bool IsLineBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}

// Width of characters [s, e) from the prefix extents of the whole line.
int SpanWidth(const std::vector<int>& ends, std::size_t s, std::size_t e) {
    // With ends {5, 12, 20}, characters [1, 3) span 20 - 5 = 15.
    if (e <= s) return 0;
    return ends[e - 1] - (s > 0 ? ends[s - 1] : 0);
}

TTextLine Slice(const TTextLine& line, std::size_t s, std::size_t e) {
    TTextLine out;
    out.Text = line.Text.substr(s, e - s);
    // An accelerator outside the slice is dropped; one inside it is shifted to count from the
    // slice's start.
    if (line.Accel >= int(s) && line.Accel < int(e)) out.Accel = line.Accel - int(s);
    return out;
}

// Splits at CR, LF and CR LF; a trailing break does not start an empty line.
std::vector<TTextLine> SplitParagraphs(const TTextLine& text) {
    std::vector<TTextLine> out;
    std::size_t s = 0;
    const std::size_t n = text.Text.size();
    while (s < n) {
        std::size_t e = s;
        while (e < n && !IsLineBreak(text.Text[e]))
            ++e;
        out.push_back(Slice(text, s, e));
        // CR LF is consumed as one break, while two LFs in a row leave an empty line between them.
        if (e < n && text.Text[e] == U'\r' && e + 1 < n && text.Text[e + 1] == U'\n') ++e;
        s = e + 1;
    }
    return out;
}

// Greedy wrapping at spaces; a word wider than the line overflows it, unless the edit control's
// rule breaks it between characters.
void Wrap(const TTextFont& font, const TTextLine& paragraph, const TTextLayoutRequest& request,
          std::vector<TTextLine>& out) {
    const std::u32string& p = paragraph.Text;
    const std::size_t n = p.size();
    if (n == 0) {
        out.push_back(paragraph);
        return;
    }
    const std::vector<int> ends = font.Shape(p, request.Shape).CharEnds;
    const bool breakWords = (request.Format & DT_EDITCONTROL) != 0;
    std::size_t s = 0;
    while (s < n) {
        std::size_t e = s;
        while (e < n && SpanWidth(ends, s, e + 1) <= request.Width)
            ++e;
        if (e == n) {
            out.push_back(Slice(paragraph, s, n));
            break;
        }
        // Breaks at the last space at or before e. For "hello world" with e on the second 'l',
        // this finds index 5, giving "hello" and then "world".
        std::size_t b = e;
        while (b > s && !IsSpace(p[b]))
            --b;
        if (b == s) {
            if (breakWords) {
                // Each line takes at least one character, so a width narrower than one character
                // still makes progress.
                b = std::max(e, s + 1);
                out.push_back(Slice(paragraph, s, b));
                s = b;
                continue;
            }
            b = e;
            while (b < n && !IsSpace(p[b]))
                ++b;
        }
        // Spaces at the break are trimmed from this line and skipped before the next, so neither
        // line starts or ends with them.
        std::size_t t = b;
        while (t > s && IsSpace(p[t - 1]))
            --t;
        out.push_back(Slice(paragraph, s, t));
        s = b;
        while (s < n && IsSpace(p[s]))
            ++s;
    }
}

TTextLine Join(const TTextLine& head, std::size_t headLen, const TTextLine& tail, std::size_t tailStart) {
    TTextLine out;
    out.Text = head.Text.substr(0, headLen);
    out.Text += Ellipsis;
    if (tailStart < tail.Text.size()) out.Text += tail.Text.substr(tailStart);
    // The accelerator follows its character. In the tail it moves left by the dropped characters
    // and right by the head and the three dots, so tail.Accel 12 with tailStart 10 and headLen 4
    // becomes 9. On a dropped character it is lost.
    if (head.Accel >= 0 && head.Accel < int(headLen))
        out.Accel = head.Accel;
    else if (tail.Accel >= int(tailStart))
        out.Accel = tail.Accel - int(tailStart) + int(headLen + Ellipsis.size());
    return out;
}

// Longest prefix that leaves room for the ellipsis.
std::size_t FittingPrefix(const std::vector<int>& ends, int room) {
    std::size_t k = 0;
    while (k < ends.size() && ends[k] <= room)
        ++k;
    return k;
}

TTextLine EndEllipsis(const TTextLine& line, const std::vector<int>& ends, int width, int dots, bool words) {
    std::size_t k = FittingPrefix(ends, width - dots);
    if (words) {
        std::size_t w = k;
        while (w > 0 && !IsSpace(line.Text[w]))
            --w;
        // A w of 0 is taken only when the line starts with a space. Otherwise a single long word
        // is cut between characters at k.
        if (w > 0 || (k < line.Text.size() && IsSpace(line.Text[0]))) k = w;
        while (k > 0 && IsSpace(line.Text[k - 1]))
            --k;
    }
    return Join(line, k, line, line.Text.size());
}

// Keeps the end of a path (from its last separator) and as much of its start as fits; without a
// separator the middle of the text gives way.
TTextLine PathEllipsis(const TTextLine& line, const std::vector<int>& ends, int width, int dots) {
    const std::size_t n = line.Text.size();
    const int total = n ? ends[n - 1] : 0;
    const std::size_t sep = line.Text.find_last_of(U"\\/");
    if (sep != std::u32string::npos) {
        const int tail = total - SpanWidth(ends, 0, sep);
        // tail spans from the separator to the end. If it fits alongside the dots, as much of the
        // start as the remaining room allows is kept before them.
        if (dots + tail <= width) return Join(line, FittingPrefix(ends, width - dots - tail), line, sep);
        std::size_t t = sep;
        // total - ends[t] is the width after character t, so t stops at the first cut whose
        // remainder fits, and text resumes at t + 1. If no remainder fits, only the dots are left.
        while (t < n && dots + (total - ends[t]) > width)
            ++t;
        return Join(line, 0, line, std::min(n, t + 1));
    }
    for (std::size_t cut = 1; cut <= n; ++cut) {
        // The gap grows one character at a time around the middle: with n 10 and cut 3, head is 4
        // and the tail starts at 7.
        const std::size_t head = (n - cut + 1) / 2, tailStart = head + cut;
        if (SpanWidth(ends, 0, head) + dots + SpanWidth(ends, tailStart, n) <= width)
            return Join(line, head, line, tailStart);
    }
    return Join(line, 0, line, n);
}

} // namespace

std::u32string StripPrefixes(std::u32string_view text, int& accel) {
    accel = -1;
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'&') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == U'&') {
            out.push_back(U'&');
            ++i;
        } else if (i + 1 < text.size()) {
            // The index counts characters already kept, so in "a&&&b" the mark lands on 'b' at
            // index 2.
            accel = IsLineBreak(text[i + 1]) ? -1 : int(out.size());
        }
    }
    return out;
}

std::vector<TTextLine> BreakText(const TTextFont& font, std::u32string_view text,
                                 const TTextLayoutRequest& request) {
    std::vector<TTextLine> lines;
    if (text.empty()) return lines;
    const unsigned format = request.Format;
    TTextLine whole;
    if (format & DT_NOPREFIX)
        whole.Text = text;
    else
        whole.Text = StripPrefixes(text, whole.Accel);

    if (format & DT_SINGLELINE) {
        lines.push_back(std::move(whole));
    } else {
        for (const TTextLine& paragraph : SplitParagraphs(whole)) {
            if (format & DT_WORDBREAK)
                Wrap(font, paragraph, request, lines);
            else
                lines.push_back(paragraph);
        }
    }
    if (lines.empty()) lines.emplace_back(); // a text of line breaks only is one empty line
    if (format & DT_CALCRECT) return lines;

    const unsigned ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    const int dots = ellipsis ? font.Shape(Ellipsis, request.Shape).Width : 0;
    if (ellipsis) {
        for (TTextLine& line : lines) {
            const TShapedLine shaped = font.Shape(line.Text, request.Shape);
            if (shaped.Width <= request.Width) continue;
            if (format & DT_PATH_ELLIPSIS)
                line = PathEllipsis(line, shaped.CharEnds, request.Width, dots);
            else
                line =
                    EndEllipsis(line, shaped.CharEnds, request.Width, dots, (format & DT_WORD_ELLIPSIS) != 0);
        }
    }
    if ((format & DT_EDITCONTROL) && !(format & DT_SINGLELINE)) {
        // whole is the number of lines lying fully inside Height, at least one: Height 50 and
        // LineHeight 16 give 3.
        const std::size_t whole = std::max<std::size_t>(1, std::size_t(std::max(0, request.Height)) /
                                                               std::size_t(std::max(1, request.LineHeight)));
        if (lines.size() > whole) {
            lines.resize(whole);
            // The last line shown says that text follows.
            if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
                TTextLine& last = lines.back();
                const TShapedLine shaped = font.Shape(last.Text, request.Shape);
                // The last kept line gets the dots even when it fits. If there is room for them as
                // well, the whole line stays and "..." is appended.
                last =
                    EndEllipsis(last, shaped.CharEnds, request.Width, dots, (format & DT_WORD_ELLIPSIS) != 0);
            }
        }
    }
    return lines;
}
