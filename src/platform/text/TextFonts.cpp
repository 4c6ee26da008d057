// Font resolution and caching: a TFont description is matched through fontconfig to an installed
// face, opened at its pixel size with its metrics worked out, and kept process-wide.

#include "platform/text/TextFace.h"

#include <fontconfig/fontconfig.h>
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_set>
#include <string>

namespace {

// Largest pixel em a face is opened at; larger requests are clamped in OpenFace.
constexpr int MaxEmSize = 2048;
// Once the cache holds this many fonts, Resolve drops those no caller still holds before adding
// another.
constexpr std::size_t MaxCachedFonts = 64;

// Lowers ASCII letters only; every other byte, including UTF-8 sequences, passes through
// unchanged.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

// A classic name and the families tried for it, in order; Locate stops at the first one fontconfig
// matches as itself.
struct TFamilySubstitute {
    std::string_view Name; // lower case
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

// A font file and the face index within it, as fontconfig reports them; an empty File opens no
// face.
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
    // A null pattern is allowed, so a holder can wrap a failed create or match.
    ~TPatternHolder() {
        if (Pattern) FcPatternDestroy(Pattern);
    }
};

// Font units to pixels at em: 1854 units at em 16 with 2048 units per em give lround(14.48) = 14;
// the max guards against a face reporting zero units per em.
int Scaled(long fontUnits, int em, int unitsPerEm) {
    return int(std::lround(double(fontUnits) * em / std::max(1, unitsPerEm)));
}

// What a face is opened for: the TFont's height rule, styles and quality.
struct TFaceRequest {
    // The height rule: negative asks for that em in pixels, positive for that cell height, and
    // zero for the default em.
    int Height = 0;
    TFontStyles Style = 0;
    bool Mono = false;
};

// Opens the face at the size the request asks for and works out its metrics.
std::unique_ptr<TTextFont::TFace> OpenFace(const std::shared_ptr<TFreeTypeLibrary>& library,
                                           const TFaceLocation& location, const TFaceRequest& font, bool trueType) {
    auto f = std::make_unique<TTextFont::TFace>();
    f->Library = library;
    const bool bold = (font.Style & fsBold) != 0;
    const bool italic = (font.Style & fsItalic) != 0;
    f->Mono = font.Mono;
    f->File = location.File;
    f->Index = location.Index;
    f->Bold = bold;
    f->Italic = italic;

    TTextMetric& m = f->Metrics;
    m.Weight = bold ? 700 : 400;
    m.Italic = italic;
    m.Underlined = (font.Style & fsUnderline) != 0;
    m.StruckOut = (font.Style & fsStrikeOut) != 0;
    m.TrueType = trueType;

    // A missing library or file, or a failed open, leaves Face null; the font then works from the
    // default units below.
    if (library->Library && !location.File.empty() &&
        FT_New_Face(library->Library, location.File.c_str(), location.Index, &f->Face) != 0)
        f->Face = nullptr;

    // The face's own style decides what to synthesise: fontconfig reports a requested weight or
    // slant it will only fake, which FreeType would not.
    bool faceBold = false, faceItalic = false;
    if (f->Face) {
        faceBold = (f->Face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        faceItalic = (f->Face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        // An OS/2 weight class of 600 or more counts as bold even without FreeType's bold flag, so
        // such a face is not emboldened again.
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->Face, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF)
            faceBold = faceBold || os2->usWeightClass >= 600;
    }
    f->SyntheticBold = bold && !faceBold;
    f->SyntheticItalic = italic && !faceItalic;

    // Defaults used when no face opened: a 1000-unit em split 800 above and 200 below the
    // baseline, with no line gap.
    long ascU = 800, descU = 200, gapU = 0, avgU = 0;
    int upem = 1000;
    if (f->Face) {
        upem = f->Face->units_per_EM;
        ascU = f->Face->ascender;
        descU = -f->Face->descender;
        // The line gap is the face's line height less its ascender-to-descender span; FreeType's
        // descender is negative.
        gapU = f->Face->height - (f->Face->ascender - f->Face->descender);
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->Face, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF) {
            // The cell the classic metrics describe: the Windows ascent and descent.
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                // A height of 2355 with win ascent 1854 and win descent 434 gives a gap of 67
                // units; the gap is zero when the win cell is the taller.
                gapU = std::max(0L, long(f->Face->height) - long(os2->usWinAscent + os2->usWinDescent));
                ascU = os2->usWinAscent;
                descU = os2->usWinDescent;
            }
            avgU = os2->xAvgCharWidth;
        }
    }
    // A face with no vertical extent takes the defaults, keeping the em formula below from
    // dividing by zero.
    if (ascU + descU <= 0) ascU = 800, descU = 200, upem = 1000;

    int em = DefaultEmSize;
    // A negative height names the em directly: -16 opens at 16 pixels, and anything below -2048
    // opens at 2048.
    if (font.Height < 0)
        em = font.Height < -MaxEmSize ? MaxEmSize : -font.Height;
    else if (font.Height > 0)
        em = int(std::lround(double(std::min(font.Height, MaxEmSize * 2)) * upem / double(ascU + descU)));
    // Catches a small height that rounded to 0 and a large one that went past the limit.
    em = std::clamp(em, 1, MaxEmSize);
    f->Em = em;

    if (f->Face) {
        // Scalable faces are sized to the em; a bitmap-only face takes its first fixed size
        // whatever the em.
        if (FT_IS_SCALABLE(f->Face))
            FT_Set_Pixel_Sizes(f->Face, 0, FT_UInt(em));
        else if (f->Face->num_fixed_sizes > 0)
            FT_Select_Size(f->Face, 0);
        // HarfBuzz takes its own reference to the FreeType face and loads glyphs with the same
        // hinted flags used for rendering.
        f->HbFont = hb_ft_font_create_referenced(f->Face);
        hb_ft_font_set_load_flags(f->HbFont, f->LoadFlags(true));
    }

    // Synthetic bold widens glyphs by about one pixel per 24 em pixels, with a minimum of one: em
    // 16 gives 1, and em 60 gives lround(2.5) = 3.
    f->BoldAdvance = f->SyntheticBold ? std::max(1, int(std::lround(em / 24.0))) : 0;
    m.Ascent = Scaled(ascU, em, upem);
    m.Descent = Scaled(descU, em, upem);
    m.Height = m.Ascent + m.Descent;
    // Internal leading is the part of the cell above the em: a 19-pixel cell at em 17 leaves 2.
    m.InternalLeading = std::max(0, m.Height - em);
    m.ExternalLeading = std::max(0, Scaled(gapU, em, upem));
    if (f->Face) {
        // Width measures include the synthetic bold's extra pixels, as every glyph advance does.
        m.MaxCharWidth = Scaled(f->Face->max_advance_width, em, upem) + f->BoldAdvance;
        if (avgU > 0) {
            m.AveCharWidth = Scaled(avgU, em, upem) + f->BoldAdvance;
        } else if (FT_UInt x = FT_Get_Char_Index(f->Face, 'x');
                   x && FT_Load_Glyph(f->Face, x, f->LoadFlags(true)) == 0) {
            // Without an OS/2 average width, the hinted advance of 'x' is used instead, rounded
            // from 26.6 fixed point by (advance + 32) >> 6.
            m.AveCharWidth = int((f->Face->glyph->advance.x + 32) >> 6) + f->BoldAdvance;
        }
        const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->Face, FT_SFNT_OS2));
        if (f->Face->underline_thickness > 0) {
            f->UnderlineThickness = std::max(1, Scaled(f->Face->underline_thickness, em, upem));
            // The underline position is the line's centre in font units, negative below the
            // baseline; negating it gives pixels downward from the baseline.
            const double centre = -double(f->Face->underline_position) * em / upem;
            // The offset is measured to the line's top edge: a centre of 2.4 with thickness 2
            // gives lround(1.4) = 1, and it is never under 1, so the line stays below the
            // baseline.
            f->UnderlineOffset = std::max(1, int(std::lround(centre - f->UnderlineThickness / 2.0)));
        }
        if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
            f->StrikeOutThickness = std::max(1, Scaled(os2->yStrikeoutSize, em, upem));
            // The strike-out position points up in font units; negating it makes the offset count
            // downward from the baseline, as the underline's does.
            f->StrikeOutOffset = -Scaled(os2->yStrikeoutPosition, em, upem);
        } else {
            // Without a strike-out size, the line sits a third of the ascent above the baseline.
            f->StrikeOutOffset = -std::max(1, m.Ascent / 3);
        }
    } else {
        m.AveCharWidth = std::max(1, em / 2);
        m.MaxCharWidth = em;
    }
    // Guards against measures that came out zero or inconsistent: the average is at least em/2,
    // and the maximum is no smaller than the average.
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
    // Built on first use; fonts it has handed out keep their own reference to the FreeType
    // library.
    static TTextEngine& Instance() {
        static TTextEngine engine;
        return engine;
    }
    TTextEngine(const TTextEngine&) = delete;
    TTextEngine& operator=(const TTextEngine&) = delete;
    ~TTextEngine() {
        FFonts.clear();
        FLocations.clear();
        for (auto& [key, set] : FSortedFaces)
            if (set) FcFontSetDestroy(set);
        FSortedFaces.clear();
        if (FConfig) FcConfigDestroy(FConfig);
        // No FcFini: fontconfig is shared with whatever else the process loaded (on Wayland the
        // window decorations SDL draws through libdecor lay out their titles with it), and ending
        // it under them fails an assertion of fontconfig's as the program exits.
    }

    std::shared_ptr<const TTextFont> Resolve(const TFont& font) {
        // The name is lowered so the substitute and bitmap tables and the caches match it
        // regardless of case.
        const std::string name = Lower(font.Name());
        // Only the styles that change the face or its metrics reach the location, the key and the
        // request.
        const TFontStyles style = font.Style() & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
        const TFaceLocation& location =
            Locate(name, (style & fsBold) != 0, (style & fsItalic) != 0, font.Pitch() == fpFixed);
        const bool trueType = std::find(std::begin(BitmapFaceNames), std::end(BitmapFaceNames), name) ==
                              std::end(BitmapFaceNames);
        // Fonts are kept by the face they open, not by the name asked for: the many names that
        // fall back to one face (a text naming a face per word) share it.
        const std::string key = location.File + '\n' + std::to_string(location.Index) + '\n' +
                                std::to_string(font.Height()) + '\n' + std::to_string(style) + '\n' +
                                std::to_string(int(DrawsSmoothed(font.Quality()))) + char('0' + trueType);
        // The key holds file, index, height, styles, smoothing and the TrueType flag; any TFonts
        // equal in these share one resolved font.
        if (auto it = FFonts.find(key); it != FFonts.end()) return it->second;
        // A full cache sheds only the entries whose sole owner is the cache (use_count 1); if
        // every font is still held, the cache grows past the limit.
        if (FFonts.size() >= MaxCachedFonts) {
            // Fonts still in a caller's hands stay; the rest are opened again when needed.
            std::erase_if(FFonts, [](const auto& entry) { return entry.second.use_count() == 1; });
        }
        // A font that is not drawn smoothed is opened for monochrome rendering.
        auto face = OpenFace(FLibrary, location, TFaceRequest{font.Height(), style, !DrawsSmoothed(font.Quality())},
                             trueType);
        // A bitmap-only face is reported as not TrueType whatever name asked for it.
        if (face->Face && !FT_IS_SCALABLE(face->Face)) face->Metrics.TrueType = false;
        auto resolved = std::make_shared<const TTextFont>(std::move(face));
        FFonts.emplace(key, resolved);
        return resolved;
    }

    // Tries the per-character cache first, then the face already chosen for the character's block,
    // and only then walks fontconfig's sorted list. Every answer, including 0 for none, is cached
    // per character, and the first face found for a block becomes that block's choice.
    unsigned Fallback(TTextFont::TFace& f, char32_t c) {
        if (const auto it = f.FallbackByChar.find(c); it != f.FallbackByChar.end()) return unsigned(it->second);
        // Blocks of 256 characters: U+0416 and U+04FF both fall in block 0x04.
        const char32_t block = c >> 8;
        if (const auto it = f.FallbackByBlock.find(block); it != f.FallbackByBlock.end()) {
            const TTextFont::TFace& face = f.FaceOf(unsigned(it->second));
            // The block's face is reused only if it has this very character; otherwise the full
            // search runs.
            if (face.Face && FT_Get_Char_Index(face.Face, FT_ULong(c)) != 0) return unsigned(it->second);
        }
        unsigned found = 0;
        if (FcFontSet* sorted = SortedFaces(f)) {
            for (int i = 0; i < sorted->nfont && !found; ++i) {
                FcCharSet* charset = nullptr;
                if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
                    !FcCharSetHasChar(charset, FcChar32(c)))
                    continue;
                FcChar8* file = nullptr;
                if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
                int index = 0;
                FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
                const TFaceLocation location{reinterpret_cast<const char*>(file), index};
                // The primary itself is skipped, since it already lacks c.
                if (location.File == f.File && location.Index == f.Index) continue;
                // Returns 0 when the opened face does not draw c after all, and the walk then goes
                // on to the next font.
                found = FallbackFace(f, location, c);
            }
        }
        f.FallbackByChar.emplace(c, int(found));
        if (found) f.FallbackByBlock.try_emplace(block, int(found));
        return found;
    }

private:
    // The index of the primary's fallback face at location, opened on first use; 0 when that
    // face cannot draw c after all.
    unsigned FallbackFace(TTextFont::TFace& f, const TFaceLocation& location, char32_t c) {
        // Faces already opened for this primary are reused by location; one that lacks c answers 0
        // without being reopened.
        for (std::size_t i = 0; i < f.Fallbacks.size(); ++i) {
            const TTextFont::TFace& face = *f.Fallbacks[i];
            if (face.File == location.File && face.Index == location.Index)
                return face.Face && FT_Get_Char_Index(face.Face, FT_ULong(c)) != 0 ? unsigned(i + 1) : 0;
        }
        const TFontStyles style = (f.Bold ? fsBold : 0) | (f.Italic ? fsItalic : 0);
        // Fallbacks open at the primary's em exactly (a negative height) and with its bold and
        // italic, so their glyphs match the primary's size.
        auto face = OpenFace(FLibrary, location, TFaceRequest{-f.Em, style, f.Mono}, true);
        const bool draws = face->Face && face->HbFont && FT_Get_Char_Index(face->Face, FT_ULong(c)) != 0;
        // The face is kept even when it cannot draw c, so a later lookup at this location finds it
        // without reopening. Indices stay stable because entries are only appended.
        f.Fallbacks.push_back(std::move(face));
        return draws ? unsigned(f.Fallbacks.size()) : 0;
    }

    // Fontconfig's faces for the primary's family and style, best first, without those that add
    // no characters to the ones before them; sorted once per face.
    FcFontSet* SortedFaces(const TTextFont::TFace& f) {
        // Keyed by the primary's file, index and styles; a failed sort is cached as null and is
        // not tried again.
        const std::string key = f.File + '\n' + std::to_string(f.Index) + char('0' + f.Bold) + char('0' + f.Italic);
        if (const auto it = FSortedFaces.find(key); it != FSortedFaces.end()) return it->second;
        FcFontSet* sorted = nullptr;
        if (FConfig && f.Face) {
            TPatternHolder pattern(FcPatternCreate());
            if (pattern.Pattern) {
                if (f.Face->family_name)
                    FcPatternAddString(pattern.Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.Face->family_name));
                FcPatternAddInteger(pattern.Pattern, FC_WEIGHT, f.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
                FcPatternAddInteger(pattern.Pattern, FC_SLANT, f.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
                FcConfigSubstitute(FConfig, pattern.Pattern, FcMatchPattern);
                FcDefaultSubstitute(pattern.Pattern);
                FcResult result = FcResultNoMatch;
                // With trim set to FcTrue, fontconfig drops faces that add no characters to those
                // before them.
                sorted = FcFontSort(FConfig, pattern.Pattern, FcTrue, nullptr, &result);
            }
        }
        FSortedFaces.emplace(key, sorted);
        return sorted;
    }

    TTextEngine() : FLibrary(std::make_shared<TFreeTypeLibrary>()), FConfig(FcInitLoadConfigAndFonts()) {}

    // References returned here stay valid, because std::map nodes do not move and entries are
    // never erased before the engine is destroyed.
    const TFaceLocation& Locate(const std::string& name, bool bold, bool italic, bool fixedPitch) {
        const std::string key = name + '\n' + char('0' + bold) + char('0' + italic) + char('0' + fixedPitch);
        if (auto it = FLocations.find(key); it != FLocations.end()) return it->second;
        TFaceLocation found;
        bool ok = false;
        auto sub = std::find_if(std::begin(FamilySubstitutes), std::end(FamilySubstitutes),
                                [&](const TFamilySubstitute& s) { return s.Name == name; });
        if (sub != std::end(FamilySubstitutes)) {
            // Substitutes are tried in order, and each must match as itself, so fontconfig's own
            // aliasing cannot answer for them.
            for (std::string_view family : sub->Families)
                if (!ok) ok = Match(std::string(family), bold, italic, true, found);
        } else if (!name.empty() && InstalledFamilies().contains(name)) {
            // Only a family some installed face carries can match as itself: any other name
            // goes straight to the fallback, without a search that cannot succeed.
            ok = Match(name, bold, italic, true, found);
        }
        if (!ok) {
            // The fallback depends on the style alone, so names that all fall back share one search.
            const std::string fallbackKey = std::string("\n") + key.substr(name.size() + 1);
            // The key without the name: any name, regular and proportional, gives "\n000".
            auto it = FFallbacks.find(fallbackKey);
            if (it == FFallbacks.end()) {
                TFaceLocation fallback;
                (void)Match(fixedPitch ? "monospace" : "sans-serif", bold, italic, false, fallback);
                // A failed generic match still stores an empty location, which opens no face, so
                // the search is not repeated.
                it = FFallbacks.emplace(fallbackKey, std::move(fallback)).first;
            }
            found = it->second;
        }
        return FLocations.emplace(key, std::move(found)).first->second;
    }

    // Every family name of every installed face, in lower case; listed once.
    const std::unordered_set<std::string>& InstalledFamilies() {
        // Built on the first call and never refreshed; if fontconfig fails, the set stays empty
        // and every name without a substitute falls back.
        if (FFamilies) return *FFamilies;
        FFamilies.emplace();
        if (!FConfig) return *FFamilies;
        TPatternHolder pattern(FcPatternCreate());
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        if (pattern.Pattern && objects) {
            if (FcFontSet* set = FcFontList(FConfig, pattern.Pattern, objects)) {
                for (int i = 0; i < set->nfont; ++i) {
                    FcChar8* value = nullptr;
                    // A face can carry several family names, and each one is recorded.
                    for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &value) == FcResultMatch; ++k)
                        FFamilies->insert(Lower(reinterpret_cast<const char*>(value)));
                }
                FcFontSetDestroy(set);
            }
        }
        if (objects) FcObjectSetDestroy(objects);
        return *FFamilies;
    }

    // Asks fontconfig for the family; with requireFamily only a face of that very family counts.
    bool Match(const std::string& family, bool bold, bool italic, bool requireFamily, TFaceLocation& out) {
        // Returns false on any failure (no config, no pattern, no match, a family mismatch or no
        // file), leaving out untouched.
        if (!FConfig) return false;
        TPatternHolder pattern(FcPatternCreate());
        if (!pattern.Pattern) return false;
        FcPatternAddString(pattern.Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern.Pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.Pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Config and default substitution are applied to the pattern before matching, as
        // fontconfig expects.
        FcConfigSubstitute(FConfig, pattern.Pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern.Pattern);
        FcResult result = FcResultNoMatch;
        TPatternHolder match(FcFontMatch(FConfig, pattern.Pattern, &result));
        if (!match.Pattern) return false;
        if (requireFamily) {
            bool same = false;
            FcChar8* value = nullptr;
            // Any of the match's family names may equal the request, compared in lower case.
            for (int i = 0; !same && FcPatternGetString(match.Pattern, FC_FAMILY, i, &value) == FcResultMatch;
                 ++i)
                same = Lower(reinterpret_cast<const char*>(value)) == Lower(family);
            if (!same) return false;
        }
        FcChar8* file = nullptr;
        if (FcPatternGetString(match.Pattern, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
        int index = 0;
        // A missing index leaves 0, the first face in the file.
        FcPatternGetInteger(match.Pattern, FC_INDEX, 0, &index);
        out.File = reinterpret_cast<const char*>(file);
        out.Index = index;
        return true;
    }

    std::shared_ptr<TFreeTypeLibrary> FLibrary;
    FcConfig* FConfig = nullptr;
    // Location per lowered name and style, giving stable references for Locate.
    std::map<std::string, TFaceLocation> FLocations;
    std::map<std::string, TFaceLocation> FFallbacks; // by style
    std::optional<std::unordered_set<std::string>> FFamilies;
    // Resolved fonts by the key built in Resolve; callers share ownership with the cache.
    std::unordered_map<std::string, std::shared_ptr<const TTextFont>> FFonts;
    // Sorted fontconfig sets per primary face, possibly null; they are destroyed with the engine.
    std::unordered_map<std::string, FcFontSet*> FSortedFaces;
};

} // namespace

std::shared_ptr<const TTextFont> ResolveFont(const TFont& font) {
    return TTextEngine::Instance().Resolve(font);
}

namespace {
// The process-wide default used for qualities that neither force nor forbid smoothing. It is read
// on every DrawsSmoothed call, so fonts resolved after a change get new keys, while fonts already
// resolved keep their mode.
bool GSystemFontSmoothing = true;
}

bool SystemFontSmoothing() {
    return GSystemFontSmoothing;
}

void SetSystemFontSmoothing(bool on) {
    GSystemFontSmoothing = on;
}

bool DrawsSmoothed(TFontQuality quality) {
    switch (quality) {
    case fqNonAntialiased:
        return false;
    case fqAntialiased:
    case fqClearType:
        return true;
    // Default and any other quality follow the system setting.
    default:
        return GSystemFontSmoothing;
    }
}

unsigned FallbackFaceFor(TTextFont::TFace& primary, char32_t c) {
    return TTextEngine::Instance().Fallback(primary, c);
}

// Resolves the font, and so caches it, just to read its TrueType flag.
bool IsTrueTypeFont(const TFont& font) {
    return ResolveFont(font)->Metrics().TrueType;
}

// ---- the resolved font ---------------------------------------------------------------------

TTextFont::TTextFont(std::unique_ptr<TFace> face) : FFace(std::move(face)) {}
TTextFont::~TTextFont() = default;

const TTextMetric& TTextFont::Metrics() const {
    return FFace->Metrics;
}
int TTextFont::EmSize() const {
    return FFace->Em;
}
bool TTextFont::Monochrome() const {
    return FFace->Mono;
}
// Pixels from the baseline down to the underline's top edge.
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
