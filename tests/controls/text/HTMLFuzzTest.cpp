// A deterministic fuzz driver for the HTML parser and layout: mutated documents made of the
// markup the parser knows, broken markup and random bytes are parsed with and without wrapping,
// laid out, painted, hit-tested and regenerated. Nothing may crash or hang, every run holds
// whole UTF-8 characters, and regenerated HTML parses back to the same text.
//
// The suite runs a short fixed number of iterations from each of several seeds. A longer run
// takes the number from the environment (and optionally one seed of its own):
//
//   NUV_HTML_FUZZ_ITERATIONS=100000 NUV_HTML_FUZZ_SEED=7 ./build/tests/nuv_controls_tests
//   --gtest_filter='HTMLFuzz.*'

#include "controls/text/NuvHTMLRender.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Mutate picks an entry by index Rng() % Fragments.size(), so the array's size must match the
// list. More initializers than 66 fail to compile. Fewer leave empty views at the end, which
// insert nothing.
constexpr std::array<std::string_view, 66> Fragments{"<b>",
                                                     "</b>",
                                                     "<i>",
                                                     "</i>",
                                                     "<u>",
                                                     "</u>",
                                                     "<s>",
                                                     "</s>",
                                                     "<sub>",
                                                     "</sub>",
                                                     "<sup>",
                                                     "</sup>",
                                                     "<var>",
                                                     "</var>",
                                                     "<p>",
                                                     "</p>",
                                                     "<p align=center indent=12>",
                                                     "<p align=right>",
                                                     "<br>",
                                                     "<hr>",
                                                     "<hr width=-4>",
                                                     "<ul>",
                                                     "</ul>",
                                                     "<ol>",
                                                     "</ol>",
                                                     "<li>",
                                                     "<ind width=30>",
                                                     "<ind width=999999 pos=abs>",
                                                     "<img src=1 width=12 height=9>",
                                                     "<img src=x width=-3 height=70000>",
                                                     "<a href=\"x y\">",
                                                     "<a href=1 color=red>",
                                                     "</a>",
                                                     "<font size=5 color=#00FF00 bgcolor=yellow>",
                                                     "<font size=+2 face=Arial>",
                                                     "<font size=999px>",
                                                     "</font>",
                                                     "<input type=checkbox name=c checked>",
                                                     "<input type=radio name=r>",
                                                     "<~~v>",
                                                     "<~~'''>",
                                                     "<~~ name=\"a b\">",
                                                     "<!-- c -->",
                                                     "<!--",
                                                     "<",
                                                     ">",
                                                     "&",
                                                     "&amp;",
                                                     "&nbsp;",
                                                     "&#233;",
                                                     "&#0;",
                                                     "&#xD800;",
                                                     "&copy",
                                                     "&tab;",
                                                     "\t",
                                                     "\r\n",
                                                     "\n",
                                                     " ",
                                                     "  ",
                                                     "word",
                                                     "longerwordwithoutspaces",
                                                     "\xC3\xA9",
                                                     "\xE4\xB8\xAD\xE6\x96\x87",
                                                     "\xF0\x9F\x98\x80",
                                                     "\xC3",
                                                     "\xFF"};

// Each test gets a fresh render and generator. Exercise and Mutate both draw from Rng, so any
// change in how many numbers one of them takes shifts every later document for a seed.
class HTMLFuzz : public ::testing::Test {
protected:
    // Every variable the render asks for is filled with the same text, so documents that use
    // variables lay out the same way each run.
    HTMLFuzz() {
        Render.Data().DefaultFont = "Courier New";
        Render.Data().DefaultHeight = -12;
        Render.OnVariableNeeded = [](TObject*, const std::string&, std::string& v) { v = "value"; };
    }

    // An unset or empty variable gives the fallback. A non-numeric value gives 0 from atoll. So
    // NUV_HTML_FUZZ_ITERATIONS=abc runs no iterations, and NUV_HTML_FUZZ_SEED=abc counts as no
    // seed given.
    static long long Env(const char* name, long long fallback) {
        const char* v = std::getenv(name);
        return v && *v ? std::atoll(v) : fallback;
    }

    // Applies 1 to 8 edits to a copy, leaving the caller's document alone. Two cases in five
    // insert a fragment; the others erase up to 15 bytes, duplicate up to 63 bytes of the document
    // itself, or insert one raw byte.
    std::string Mutate(std::string doc) {
        const int ops = 1 + int(Rng() % 8);
        for (int k = 0; k < ops; ++k) {
            // The position may equal the size, which appends. An empty document skips this Rng()
            // call, so the random stream differs from a non-empty one.
            const std::size_t at = doc.empty() ? 0 : Rng() % (doc.size() + 1);
            switch (Rng() % 5) {
            case 0:
            case 1:
                doc.insert(at, Fragments[Rng() % Fragments.size()]);
                break;
            case 2:
                // std::string::erase clamps the count to the end, so erasing 12 bytes at 3 bytes
                // from the end removes 3.
                if (!doc.empty()) doc.erase(at, Rng() % 16);
                break;
            case 3:
                // The source position is always below the size, so substr cannot throw, and its
                // length is clamped to what remains.
                if (!doc.empty()) doc.insert(at, doc.substr(Rng() % doc.size(), Rng() % 64));
                break;
            default:
                // Any byte value, including 0 and bytes that start or continue multibyte
                // sequences, so runs of broken UTF-8 reach the parser.
                doc.insert(at, 1, char(Rng() % 256));
                break;
            }
        }
        // Duplication can nearly double a document per edit, so the cap keeps each parse short.
        if (doc.size() > 4096) doc.resize(4096);
        return doc;
    }

    // Parses, lays out, paints and hit-tests one document, checking what must always hold.
    void Exercise(const std::string& doc, int width, bool wrap) {
        // Item 0 must be a paragraph item even for empty or all-markup input. ASSERT_GT returns
        // from Exercise at once, so nothing below indexes an empty list.
        Render.PrepareText(doc, width, wrap);
        const TNuvHTMLData& d = Render.Data();
        ASSERT_GT(d.ItemCount(), 0);
        EXPECT_EQ(d.GetItem(0)->ItemType(), hitPara);
        for (int i = 0; i < d.ItemCount(); ++i) {
            if (d.GetItem(i)->ItemType() != hitChar) continue;
            const std::string& t = d.GetItem(i)->Text();
            // Steps through each character run by decoded length. It fails only when the decoder
            // consumed one byte of 0x80 or above as a replacement character, that is, a split
            // sequence. A properly encoded replacement character decodes with n == 3 and passes.
            for (std::size_t p = 0; p < t.size();) {
                char32_t c = 0;
                const int n = NuvHTMLDecodeUTF8(t, p, c);
                ASSERT_FALSE(c == 0xFFFD && n == 1 && static_cast<unsigned char>(t[p]) >= 0x80)
                    << "a run holds a broken character";
                p += std::size_t(n);
            }
        }
        // The first point, 0..49 on each axis, varies from call to call, while the clip rectangle
        // stays inside the 96x64 bitmap.
        TBitmap b(96, 64);
        Render.DrawText(b.Canvas(), {int(Rng() % 50), int(Rng() % 50)}, TRect{2, 3, 90, 60}, clNone);
        std::string href;
        // The hit points run to 99x69, past the 96x64 rectangle, so points outside the text are
        // tried too. Only the absence of a crash is checked.
        for (int k = 0; k < 4; ++k)
            (void)Render.IsCursorOverLink({int(Rng() % 100), int(Rng() % 70)}, {0, 0}, TRect{0, 0, 96, 64},
                                          href);
        // The selection calls run once each against whatever item list this document produced,
        // including one with no links.
        Render.SelectNextSuitableItem();
        Render.SelectPrevLink();
        // The text and the generated HTML are taken before the second PrepareText, because that
        // call replaces the data both are read from.
        const std::string text = Render.AsText();
        const std::string html = d.GenerateHTML();
        Render.PrepareText(html, width, wrap);
        if (Render.AsText() != text) {
            // The document is kept for replaying.
            const std::string file = std::string(NUV_BINARY_DIR) + "/html-fuzz-failure.html";
            if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
                std::fwrite(doc.data(), 1, doc.size(), f);
                std::fclose(f);
            }
            ADD_FAILURE() << "regenerated HTML reads differently (document in " << file << ", width " << width
                          << (wrap ? ", wrapped" : "") << ")";
        }
    }

    TNuvHTMLRender Render;
    // Until a test reseeds, the generator starts from the environment seed or the constant.
    std::mt19937 Rng{static_cast<std::mt19937::result_type>(Env("NUV_HTML_FUZZ_SEED", 20261213))};
};

TEST_F(HTMLFuzz, MutatedDocumentsParseLayOutAndPaint) {
    // The default of 300 applies to each seed, so six seeds run 1800 documents.
    const long long iterations = Env("NUV_HTML_FUZZ_ITERATIONS", 300);
    // Several seeds of a short run each, unless one is given.
    std::vector<long long> seeds{20261213, 8, 1, 2, 3, 4};
    // A nonzero seed replaces the whole list. Since 0 means unset, seed 0 cannot be chosen alone.
    if (const long long seed = Env("NUV_HTML_FUZZ_SEED", 0)) seeds = {seed};
    for (const long long seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng.seed(static_cast<std::mt19937::result_type>(seed));
        // The base document is reset for each seed, so a seed's run replays the same way whether
        // it runs alone or after others.
        std::string doc = "<p>Some <b>bold</b> and <a href=1>a link</a> &amp; text<ul><li>one<li>two</ul>";
        for (long long i = 0; i < iterations; ++i) {
            const std::string mutated = Mutate(doc);
            // The whole mutated document, up to 4096 bytes, is printed with any failure below.
            SCOPED_TRACE(mutated);
            // Widths run from -20 to 399, so zero and negative widths are laid out as well.
            // Wrapping is on three times in four.
            const int width = int(Rng() % 420) - 20;
            Exercise(mutated, width, Rng() % 4 != 0);
            // HasFailure also sees EXPECT failures. Stopping at the first one keeps the failure
            // file and traces on that document, not a later one.
            if (::testing::Test::HasFailure()) return;
            // keep growing from a mutant now and then, back to the seed otherwise
            if (Rng() % 3 == 0) doc = mutated;
            // Truncating to 1024 once past 2048 keeps the base well under Mutate's 4096 cap.
            if (doc.size() > 2048) doc.resize(1024);
        }
    }
}

TEST_F(HTMLFuzz, AMegabyteDocumentAndDeepNesting) {
    std::string big;
    const std::string para = "<p>Lorem <b>ipsum</b> dolor sit <i>amet</i>, &copy; <a href=2>link</a> "
                             "consectetur \xC3\xA9lite adipiscing.<br>";
    // Whole paragraphs are appended until the size reaches 2^20 bytes, so the document ends
    // slightly past a megabyte on a paragraph boundary.
    while (big.size() < (1u << 20))
        big += para;
    Exercise(big, 300, true);
    // Each paragraph ends in <br>, so a megabyte of them must produce well over 10000 lines at
    // width 300.
    EXPECT_GT(Render.Data().LineCount(), 10000);

    // one word of a megabyte wraps between characters
    Render.PrepareText(std::string(1u << 20, 'x'), 400, true);
    // With no spaces in 2^20 bytes, more than 1000 lines means each line holds fewer than about
    // 1049 characters on average, so breaks fall inside the word.
    EXPECT_GT(Render.Data().LineCount(), 1000);

    // a megabyte of '<' and comment starts that never close stays text, read in one pass
    for (const char* piece : {"a<b ", "x<!--", "<y<"}) {
        std::string open;
        while (open.size() < (1u << 20))
            open += piece;
        // Width 0 with wrapping off. The expectation that AsText equals the input means unclosed
        // tags and comment starts come back byte for byte.
        Render.PrepareText(open, 0, false);
        EXPECT_EQ(Render.AsText(), open);
    }

    // 20000 levels of five opening tags each, of which the li items are never closed.
    std::string deep;
    for (int i = 0; i < 20000; ++i)
        deep += "<ul><li><font size=+1><b><a href=1>";
    deep += "bottom";
    // 30000 rounds of closes: 10000 more than were opened, each with an </ol> that never had an
    // opening tag.
    for (int i = 0; i < 30000; ++i)
        deep += "</a></b></font></ul></ol>";
    Exercise(deep, 200, true);
    // The text inside the deepest nesting must survive both the depth and the surplus closing
    // tags.
    EXPECT_EQ(Render.AsText().find("bottom") != std::string::npos, true);
}

} // namespace
