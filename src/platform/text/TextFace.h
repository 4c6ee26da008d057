#pragma once
// The FreeType face and HarfBuzz font behind a resolved TTextFont, shared by the text engine's
// files (internal to the platform layer): fonts open it, shaping, glyphs and outlines read it.

#include "platform/text/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr int DefaultEmSize = 11; // a fresh TFont: 8 points at 96 pixels per inch

struct TFreeTypeLibrary {
    FT_Library Library = nullptr;
    TFreeTypeLibrary() {
        if (FT_Init_FreeType(&Library) != 0) Library = nullptr;
    }
    TFreeTypeLibrary(const TFreeTypeLibrary&) = delete;
    TFreeTypeLibrary& operator=(const TFreeTypeLibrary&) = delete;
    ~TFreeTypeLibrary() {
        if (Library) FT_Done_FreeType(Library);
    }
};

inline FT_Fixed ToFixed(double v) {
    return FT_Fixed(std::lround(v * 65536.0));
}

struct TTextFont::TFace {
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
    std::size_t GlyphBytes = 0;

    // Where the face came from and the styles asked of it, for opening fallbacks alike.
    std::string File;
    int Index = 0;
    bool Bold = false;
    bool Italic = false;
    // Faces that draw the characters this one lacks (TShapedGlyph::Face k is Fallbacks[k - 1]),
    // opened at the same em size, and which of them draws a character: by the block of 256
    // characters it lies in first, then by the character itself where the block's face lacks
    // it (-1: no installed face has it). Only characters this face lacks are ever looked up.
    std::vector<std::unique_ptr<TFace>> Fallbacks;
    std::unordered_map<char32_t, int> FallbackByBlock;
    std::unordered_map<char32_t, int> FallbackByChar;

    TFace() = default;
    TFace(const TFace&) = delete;
    TFace& operator=(const TFace&) = delete;
    ~TFace() {
        if (HbFont) hb_font_destroy(HbFont);
        if (Face) FT_Done_Face(Face);
    }

    [[nodiscard]] FT_Int32 LoadFlags(bool hinted) const {
        FT_Int32 flags = FT_LOAD_NO_BITMAP | (Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
        if (!hinted) flags |= FT_LOAD_NO_HINTING;
        return flags;
    }

    // Applies the synthesised styles to the loaded outline.
    void Stylise(FT_Outline& outline) const {
        if (SyntheticBold) FT_Outline_EmboldenXY(&outline, BoldAdvance * 64, 0);
        if (SyntheticItalic) {
            FT_Matrix shear{0x10000, ToFixed(0.2126), 0, 0x10000}; // about 12 degrees
            FT_Outline_Transform(&outline, &shear);
        }
    }

    // Renders a glyph turned by the frame's rotation with its pen at a sub-pixel offset
    // (dx, dy right and down) from the pixel grid.
    bool Render(unsigned glyph, const TTextFrame* rotation, double dx, double dy, TGlyphImage& out) const;
    // The upright, hinted image of a glyph, rendered on first use and kept within a byte budget.
    const TGlyphImage* Upright(unsigned glyph);
    // The face a shaped glyph belongs to: this one (0) or a fallback.
    [[nodiscard]] TFace& FaceOf(unsigned index) {
        return index == 0 || index > Fallbacks.size() ? *this : *Fallbacks[index - 1];
    }
};

// The face that draws c in place of primary, which lacks it: its index for TShapedGlyph::Face,
// or 0 when no installed face has it (the primary's missing-glyph box then stands).
unsigned FallbackFaceFor(TTextFont::TFace& primary, char32_t c);

// What every shaping switches off: kerning and ligatures, which the classic text output does
// not apply, so that widths and glyphs match what the library's controls were laid out for.
inline const hb_feature_t ShapingFeatures[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};
