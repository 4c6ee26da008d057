// UTF-8 to Unicode scalar values and back, never failing: what cannot be read becomes U+FFFD.

#include "platform/text/Text.h"

std::u32string DecodeUTF8(std::string_view text) {
    std::u32string out;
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
        int need = 0;
        char32_t cp = 0;
        unsigned lo = 0x80, hi = 0xBF; // the allowed range of the next byte
        // Lead bytes C0 and C1 could only start overlong two-byte forms, and 80 to BF are
        // continuations. Both fall to the else branch and become U+FFFD.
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
        while (got < need && j < n && s[j] >= lo && s[j] <= hi) {
            cp = (cp << 6) | (s[j] & 0x3F);
            lo = 0x80, hi = 0xBF;
            ++j, ++got;
        }
        // A short or broken sequence yields one U+FFFD for the bytes read so far. Decoding resumes
        // at the byte that stopped it, so E2 41 gives U+FFFD followed by 'A'.
        out.push_back(got == need ? cp : U'\uFFFD');
        i = j;
    }
    return out;
}

std::string EncodeUTF8(std::u32string_view text) {
    std::string out;
    // The reserve is only a lower bound, since characters outside ASCII take two to four bytes.
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values past U+10FFFF have no UTF-8 form, so they are written as U+FFFD
        // (EF BF BD).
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
