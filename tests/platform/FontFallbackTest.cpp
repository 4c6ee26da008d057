// Characters the chosen face lacks come from a face that has them; text the face covers is
// shaped and measured by that face alone.

#include "platform/text/Text.h"

#include "platform/TextTestSupport.h"
#include "support/PixelPicture.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Whether any installed face has the character (otherwise there is nothing to fall back to).
bool Installed(char32_t c) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, FcChar32(c));
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

// The coverage a text draws, black on white, as a picture of its own.
std::vector<TColor> Ink(const char* text) {
    TBitmap b = MakeBitmap(40, 40, clWhite);
    SetTestFont(b.Canvas(), "Arial", -24);
    b.Canvas().TextOut(4, 4, text);
    std::vector<TColor> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.push_back(b.GetPixel(x, y));
    return pixels;
}

TFont ArialFont() {
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-24);
    return font;
}

TEST(FontFallback, CharactersTheFaceLacksComeFromAFaceThatHasThem) {
    if (!Installed(U'\u4E2D')) GTEST_SKIP() << "no installed face draws CJK characters";
    const auto font = ResolveFont(ArialFont());
    const TShapedLine line = font->Shape(U"A\u4E2D\u6587B", {});
    ASSERT_EQ(line.Glyphs.size(), 4u);
    EXPECT_EQ(line.Glyphs[0].Face, 0u);
    EXPECT_NE(line.Glyphs[1].Face, 0u);
    EXPECT_NE(line.Glyphs[1].Glyph, 0u) << "not the missing-glyph box";
    EXPECT_EQ(line.Glyphs[2].Face, line.Glyphs[1].Face) << "one fallback face for the block";
    EXPECT_NE(line.Glyphs[2].Glyph, 0u);
    EXPECT_EQ(line.Glyphs[3].Face, 0u);

    // The Latin letters keep their own advances; the CJK ones are a full em wide or so.
    const TShapedLine a = font->Shape(U"A", {}), b = font->Shape(U"B", {});
    ASSERT_EQ(line.CharEnds.size(), 4u);
    EXPECT_EQ(line.CharEnds[0], a.Width);
    EXPECT_EQ(line.CharEnds[3] - line.CharEnds[2], b.Width);
    EXPECT_GE(line.CharEnds[1] - line.CharEnds[0], 20);
    EXPECT_EQ(line.Width, line.CharEnds[3]);
    EXPECT_EQ(line.Glyphs[3].X, double(line.CharEnds[2])) << "B is placed after the CJK piece";

    // Two characters drawn from the fallback differ from each other and from the box a
    // character no face has draws, and both leave ink.
    const std::vector<TColor> zhong = Ink("\xE4\xB8\xAD"), wen = Ink("\xE6\x96\x87"),
                              none = Ink("\xF4\x8F\xBF\xBD");
    const std::vector<TColor> blank(zhong.size(), clWhite);
    EXPECT_NE(zhong, blank);
    EXPECT_NE(wen, blank);
    EXPECT_NE(zhong, wen);
    EXPECT_NE(zhong, none);
}

TEST(FontFallback, TextTheFaceCoversNeverLeavesIt) {
    const auto font = ResolveFont(ArialFont());
    const TShapedLine line = font->Shape(U"Hello, W\u00F6rld \u20AC", {});
    for (const TShapedGlyph& g : line.Glyphs)
        EXPECT_EQ(g.Face, 0u);
    const TShapedLine none = font->Shape(U"x\U0010FFFD", {});
    ASSERT_EQ(none.Glyphs.size(), 2u);
    EXPECT_EQ(none.Glyphs[1].Face, 0u) << "no face has it: the face's own box stands";
}

// A name no installed face carries falls back to the default face, and all such names share
// the one font opened for it: a text naming a new face per word opens one face, not one each.
TEST(FontFallback, NamesThatFallBackShareOneFont) {
    const auto resolve = [](const char* name, TFontStyles style) {
        TFont font;
        font.SetName(name);
        font.SetHeight(-17);
        font.SetStyle(style);
        return ResolveFont(font);
    };
    const auto one = resolve("No Such Face One", 0);
    EXPECT_EQ(resolve("No Such Face Two", 0), one);
    EXPECT_EQ(resolve("NO SUCH FACE ONE", 0), one);
    EXPECT_EQ(resolve("", 0), one);
    const auto bold = resolve("No Such Face Three", fsBold);
    EXPECT_NE(bold, one);
    EXPECT_EQ(resolve("No Such Face Four", fsBold), bold);
}

} // namespace
