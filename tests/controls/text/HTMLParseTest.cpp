// The HTML renderer's parser and layout: source text to items (kinds, styles, positions) and to
// wrapped lines, with the malformed input a user can type.

#include "controls/text/NuvHTMLRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A monospaced face: every character advances the same, so expected widths follow from a count.
class HTMLParse : public ::testing::Test {
protected:
    // Sets the data's default face and height, then sets the same face, height and plain style on
    // the render's measuring canvas and measures one "x" there, so Advance is the width each
    // character of these tests' runs takes.
    HTMLParse() {
        Data().DefaultFont = "Courier New";
        Data().DefaultHeight = -13;
        TCanvas& c = Render.MeasureCanvas();
        c.Font().SetName("Courier New");
        c.Font().SetHeight(-13);
        c.Font().SetStyle(0);
        Advance = c.TextExtent("x").cx;
    }
    TNuvHTMLData& Data() { return Render.Data(); }
    // maxWidth and wrap go straight to PrepareText; by default a case lays out with width 0 and no
    // wrapping.
    void Parse(const std::string& text, int maxWidth = 0, bool wrap = false) {
        Render.PrepareText(text, maxWidth, wrap);
    }
    // The width wrapping allows for n characters on an empty line (a run is one pixel wider than
    // its text).
    int Fits(int n) const { return n * Advance + 1; }

    // P para (c/r: centred, right; * closing mark), / soft break, B break, LIn list item,
    // UL/OL, HR, INDw, IMGwxh, IN input, V[..] variable, TAB; runs as [text] after their styles:
    // b i u s, ^ superscript, _ subscript, @href link.
    std::string Describe() {
        // Items are joined by single spaces, so "<b>bold</b> <i>it</i>" comes out as "P b[bold] [
        // ] i[it]"; the bracketed space is a run of its own.
        std::string out;
        for (int i = 0; i < Data().ItemCount(); ++i) {
            TNuvHTMLItem& it = *Data().GetItem(i);
            if (!out.empty()) out += ' ';
            // A kind the switch does not name adds nothing but its separating space.
            switch (it.ItemType()) {
            case hitPara: {
                out += 'P';
                // Alignment 1 adds c and 2 adds r; any other value adds no letter.
                const int a = static_cast<TNuvHTMLBreakItem&>(it).Alignment();
                if (a == 1) out += 'c';
                if (a == 2) out += 'r';
                // The closing mark follows any alignment letter, so a "</p>" shows as "P*".
                if (it.BoolState() & hfClosePara) out += '*';
                break;
            }
            case hitSoftBreak:
                out += '/';
                break;
            case hitBreak:
                out += 'B';
                break;
            case hitLI:
                // The item's number is printed as stored, which is why items of an unordered list
                // read "LI-1" in the cases below and ordered ones "LI1", "LI2".
                out += "LI" + std::to_string(static_cast<TNuvHTMLBreakItem&>(it).ListItemN());
                break;
            case hitUL:
                out += "UL";
                break;
            case hitOL:
                out += "OL";
                break;
            case hitHR:
                // The width is shown only when non-zero: a plain "<hr>" prints "HR" and "<hr
                // width=12>" prints "HR12".
                out += "HR" + (it.ObjectWidth() ? std::to_string(it.ObjectWidth()) : "");
                break;
            case hitIndent:
                // Unlike a rule, an indent always shows its width, even "IND0".
                out += "IND" + std::to_string(it.ObjectWidth());
                break;
            case hitBitmap:
                // Width then height, e.g. an image the event sizes 5 by 4 prints "IMG5x4".
                out += "IMG" + std::to_string(it.ObjectWidth()) + "x" + std::to_string(it.ObjectHeight());
                break;
            case hitInput:
                out += "IN";
                break;
            case hitControl:
                out += "CTL";
                break;
            case hitVar:
                // A variable shows the value it got from OnVariableNeeded; its name is read
                // through LinkRef by the names lambda of the regeneration test.
                out += "V[" + it.Text() + "]";
                break;
            case hitChar:
                // A tab is a character item with the hfTab flag; it prints as "TAB" and its styles
                // and text are skipped.
                if (it.BoolState() & hfTab) {
                    out += "TAB";
                    break;
                }
                // Style letters come in the fixed order b i u s, then ^ or _, then the link, so
                // "<var>" yields "bi[4]" and a link "u@1[one]".
                if (it.FontStyle & fsBold) out += 'b';
                if (it.FontStyle & fsItalic) out += 'i';
                if (it.FontStyle & fsUnderline) out += 'u';
                if (it.FontStyle & fsStrikeOut) out += 's';
                if (it.IsSuper()) out += '^';
                if (it.IsSub()) out += '_';
                if (it.IsLink()) out += '@' + it.LinkRef();
                out += '[' + it.Text() + ']';
                break;
            }
        }
        return out;
    }
    // The text of each line.
    std::vector<std::string> LineTexts() {
        // The first item must start a line, as the P each parse here begins with does, because
        // lines.back() needs an entry to append to.
        std::vector<std::string> lines;
        for (int i = 0; i < Data().ItemCount(); ++i) {
            TNuvHTMLItem& it = *Data().GetItem(i);
            // Line starts give no text of their own; breaks the wrapping inserts count as line
            // starts too, which is how the wrap tests see their lines.
            if (it.IsLineStart())
                lines.emplace_back();
            else
                lines.back() += it.Text();
        }
        return lines;
    }

    // Each test reparses this one render, so every case also checks that a new parse replaces the
    // items of the last.
    TNuvHTMLRender Render;
    // Zero until the constructor measures it; Fits depends on it.
    int Advance = 0;
};

// A source and the Describe string it must produce.
struct TParseCase {
    const char* Source;
    const char* Items;
};

TEST_F(HTMLParse, SourceTextBecomesItems) {
    // Decimal and hex references both decode ("&#65;&#x42;" gives "AB"), yet "a&#32;&#32;b"
    // collapses to one space while "&nbsp;" spaces survive; "\r\n" and a lone "\r" vanish but a
    // lone "\n" stays; the variable cases depend on the handler set below.
    const TParseCase cases[] = {
        // collapsing and references
        {"a  b", "P [a b]"},
        {"a&nbsp;&nbsp;b", "P [a  b]"},
        {"a&nbsp; b &nbsp; c", "P [a  b   c]"},
        {"x &amp", "P [x &amp]"},
        {"&lt;&gt;&quot;&copy;&eacute;&Eacute;&yuml;&trade;&euro;&#65;&#x42;", "P [<>\"©éÉÿ™€AB]"},
        {"a&#32;&#32;b", "P [a b]"},
        {"line\r\nnext\rend\nlf", "P [linenextend\nlf]"},
        // styles
        {"<b>bold</b> <i>it</i>", "P b[bold] [ ] i[it]"},
        {"<strong>1</strong><big>2</big><em>3</em><var>4</var><cite>5</cite><s>6</s><strikeout>7</"
         "strikeout><u>8</u>",
         "P b[1] b[2] i[3] bi[4] bi[5] s[6] s[7] u[8]"},
        {"H<sub>2</sub>O x<sup>2</sup>", "P [H] _[2] [O x] ^[2]"},
        {"<B>upper</B>", "P b[upper]"},
        // paragraphs, breaks, rules, lists
        {"<p align=right>r</p><p align=center>c", "Pr [r] P* Pc [c]"},
        {"<p>a</p><br><p>b", "P [a] P* B [b]"},
        {"a<br>b", "P [a] B [b]"},
        {"a<hr>b", "P [a] B HR B [b]"},
        {"<ul><li>a<li>b</ul>c", "P UL LI-1 [a] LI-1 [b] B [c]"},
        {"<ol><li>a<li>b</ol>", "P OL LI1 [a] LI2 [b] B"},
        {"<ind width=12>x<ind width=40 pos=abs>y", "P IND12 [x] IND40 [y]"},
        // links
        {"go <a href=\"1\">one</a> x", "P [go ] u@1[one] [ x]"},
        {"<a>no attributes</a>", "P [no attributes]"},
        {"<b>x<a href=2>l</a>y</b>", "P b[x] u@2[l] b[y]"},
        // tags that are not there, comments
        {"<x>unknown</x>", "P [unknown]"},
        {"<!-- note -->text", "P [text]"},
        {"<html>h</html>", "P [h]"},
        // the text after a variable starts with a space
        {"v=<~~count>!", "P [v=] V[42] [ !]"},
        {"<~~ name=count>", "P V[42] [ ]"},
        // entities: a name runs only a few letters; an unknown one produces nothing, while an
        // unterminated or overlong one stays literal
        {"AT&T and more; the rest", "P [AT&T and more; the rest]"},
        {"a&bogus;b &Copy;c", "P [ab c]"},
        {"&abcdefghijklmnop; & x", "P [&abcdefghijklmnop; & x]"},
        {"&#0; &#xD800; &#55296; &#1114112; &#99999999999; &#; &#x;",
         "P [&#0; &#xD800; &#55296; &#1114112; &#99999999999; &#; &#x;]"},
        {"&#1114111;", "P [\xF4\x8F\xBF\xBF]"},
        // an unterminated '<' and a '<' that opens no tag stay literal
        {"a < b and c > d", "P [a < b and c > d]"},
        {"x <b", "P [x <b]"},
        {"x <b title='a>", "P [x <b title='a>]"},
        {"x <!-- never closed", "P [x <!-- never closed]"},
        {"1<2", "P [1<2]"},
        // closing tags without their opening one change nothing
        {"</font>x</font>", "P [x]"},
        {"</ul></ol>y", "P [y]"},
        {"</b></a></p>z", "P* [z]"},
        // one list counter per level
        {"<ol><li>a<ul><li>b</ul><li>c</ol>", "P OL LI1 [a] UL LI-1 [b] B LI2 [c] B"},
        {"<ol><li>a<ol><li>b<li>c</ol><li>d</ol>", "P OL LI1 [a] OL LI1 [b] LI2 [c] B LI2 [d] B"},
        // sizes are brought into range
        {"<img src=a width=-5 height=99999999>", "P IMG0x32767"},
        {"<ind width=-7><ind width=99999999>", "P IND0 IND32767"},
        {"<hr width=-4><hr width=99999999><hr width=12>", "P B HR B B HR32767 B B HR12 B"},
        {"<ind>x", "P [x]"},
        {"<img width=3>", "P"},
    };
    // Installed before the loop, so each "<~~count>" case shows V[42]; any other name would show
    // "?".
    Render.OnVariableNeeded = [](TObject*, const std::string& name, std::string& value) {
        value = name == "count" ? "42" : "?";
    };
    // SCOPED_TRACE labels a failure with its source text.
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(c.Source);
        Parse(c.Source);
        EXPECT_EQ(Describe(), c.Items);
    }
}

// With a bold default, "</b>" does not drop to plain: "y" and "w" stay bold, and italic adds to
// bold, giving "bi[z]".
TEST_F(HTMLParse, ClosingStyleTagKeepsTheDefaultStyle) {
    Data().DefaultStyle = fsBold;
    Parse("<b>x</b>y<i>z</i>w");
    EXPECT_EQ(Describe(), "P b[x] b[y] bi[z] b[w]");
}

TEST_F(HTMLParse, ClosingALinkRestoresTheStyleAndColourBeforeIt) {
    // the run before the link decides, not whatever plain run came last before it
    Parse("<b><a href=1>x</a> y</b>");
    EXPECT_EQ(Describe(), "P u@1[x] b[ y]");
    // Items are P, [g], [ ], u@1[x] and [ y], so index 4 is the run after the link, which takes
    // the red of the font tag opened before it, not the green of the last plain run.
    Parse("<font color=green>g</font> <font color=red><a href=1>x</a> y</font>");
    ASSERT_EQ(Data().ItemCount(), 5);
    EXPECT_EQ(Data().GetItem(4)->Text(), " y");
    EXPECT_EQ(Data().GetItem(4)->FontColor, clRed);
    // a second link opened inside the first one still ends in the style before both
    Parse("<i><a href=1>x<a href=2>y</a>z</i>");
    EXPECT_EQ(Describe(), "P u@1[x] u@2[y] i[z]");
}

TEST_F(HTMLParse, FontTagSetsSizeColourFaceAndRestores) {
    struct TCase {
        const char* Source;
        int Height;
        TColor Color;
        TColor BgColor;
        const char* Face;
    };
    // Expected heights: "size=3" gives -28 and the relative "+3"/"-3" give -17/-9 from the default
    // -13; "size=20" and "30px" give positive heights 20 and 30; "99999px" stops at 2048 and a
    // huge relative size at -2048; a non-numeric size, and a colour the parser does not know, keep
    // the defaults.
    const TCase cases[] = {
        {"<font size=3>x", -28, clWindowText, clNone, "Courier New"},
        {"<font size=20>x", 20, clWindowText, clNone, "Courier New"},
        {"<font size=30px>x", 30, clWindowText, clNone, "Courier New"},
        {"<font size=+3>x", -17, clWindowText, clNone, "Courier New"},
        {"<font size=-3>x", -9, clWindowText, clNone, "Courier New"},
        {"<font size=99999px>x", 2048, clWindowText, clNone, "Courier New"},
        {"<font size=+9223372036854775807>x", -2048, clWindowText, clNone, "Courier New"},
        {"<font size=big>x", -13, clWindowText, clNone, "Courier New"},
        {"<font color=#FF0000>x", -13, 0x0000FF, clNone, "Courier New"},
        {"<font color=red bgcolor=#00FF00>x", -13, clRed, 0x00FF00, "Courier New"},
        {"<font color=clBlue background=yellow>x", -13, clBlue, clYellow, "Courier New"},
        {"<font face=Arial>x", -13, clWindowText, clNone, "Arial"},
        {"<font name='Times New Roman'>x", -13, clWindowText, clNone, "Times New Roman"},
        {"<font color=nonsense>x", -13, clWindowText, clNone, "Courier New"},
    };
    // Each source yields P and one run, so the run is item 1; FntCnt is 1 while one font tag is
    // open, and 0 once it is closed, as item 4 of the nested case shows.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Source);
        Parse(c.Source);
        ASSERT_EQ(Data().ItemCount(), 2);
        const TNuvHTMLItem& run = *Data().GetItem(1);
        EXPECT_EQ(run.FontHeight, c.Height);
        EXPECT_EQ(run.FontColor, c.Color);
        EXPECT_EQ(run.FontBgColor, c.BgColor);
        EXPECT_EQ(run.FontRef(), c.Face);
        EXPECT_EQ(run.FntCnt(), 1);
    }
    // Items are P, a, b, c, d, e: b is blue, c is red again at size 5 (-38), d has the default
    // colour and -13 after the outer close, and the extra "</font>" before e changes nothing.
    Parse("<font color=red size=5>a<font color=blue>b</font>c</font>d</font>e");
    ASSERT_EQ(Data().ItemCount(), 6);
    EXPECT_EQ(Data().GetItem(2)->FontColor, clBlue);
    EXPECT_EQ(Data().GetItem(3)->FontColor, clRed);
    EXPECT_EQ(Data().GetItem(3)->FontHeight, -38);
    EXPECT_EQ(Data().GetItem(4)->FontColor, clWindowText);
    EXPECT_EQ(Data().GetItem(4)->FontHeight, -13);
    EXPECT_EQ(Data().GetItem(4)->FntCnt(), 0);
    EXPECT_EQ(Data().GetItem(5)->Text(), "e");
}

// Three closes follow only two opens; the extra one must not take the indent below zero.
TEST_F(HTMLParse, ListIndentReturnsAfterEveryCloseAndIgnoresExtraCloses) {
    Parse("<ul><li>a<ul><li>b</ul><li>c</ul></ul></ul><p>d");
    // Each list level indents by one widest character of the measuring canvas's font.
    const int w = Render.MeasureCanvas().TextMetrics().MaxCharWidth;
    std::vector<int> indents;
    for (int i = 0; i < Data().ItemCount(); ++i)
        if (Data().GetItem(i)->IsLineStart()) indents.push_back(Data().GetItem(i)->Indent());
    // P UL LI UL LI B LI B P
    EXPECT_EQ(indents, (std::vector<int>{0, w, w, 2 * w, 2 * w, w, w, 0, 0}));
    // Paragraph indents are clamped to 0 .. NuvHTMLMaxExtent; item 2 is the second P, after P and
    // [x].
    Parse("<p indent=-10>x<p indent=99999999>y");
    EXPECT_EQ(Data().GetItem(0)->Indent(), 0);
    EXPECT_EQ(Data().GetItem(2)->Indent(), NuvHTMLMaxExtent);
}

TEST_F(HTMLParse, ItemsArePlacedOnTheirLines) {
    // Items are P(0), b[ab](1), [cd](2), B(3), [x](4), Pr(5), [r](6), and ItemRect takes the
    // layout width as its second argument.
    Parse("<b>ab</b>cd<br>x<p align=right>r");
    // P b[ab] [cd] B [x] Pr [r]: runs are one pixel wider than their text
    const int h = std::abs(Render.MeasureCanvas().TextMetrics().Height);
    EXPECT_EQ(Data().ItemRect(1, 200).Left, 0);
    EXPECT_EQ(Data().ItemRect(1, 200).Right, Fits(2));
    EXPECT_EQ(Data().ItemRect(2, 200).Left, Fits(2));
    EXPECT_EQ(Data().ItemRect(2, 200).Right, 2 * Fits(2));
    EXPECT_EQ(Data().ItemRect(2, 200).Bottom, h);
    EXPECT_EQ(Data().ItemRect(4, 200).Top, h);
    // a right-aligned line ends one pixel left of the edge, or of itself when it is wider
    EXPECT_EQ(Data().ItemRect(6, 200).Right, 199);
    // At width 1 the line is wider than the area, so it ends one pixel inside itself: Fits(1) - 1.
    EXPECT_EQ(Data().ItemRect(6, 1).Right, Fits(1) - 1);
    // The text's width is that of the widest line, "abcd" at 2 * Fits(2); three lines give 3 * h.
    EXPECT_EQ(Data().TextSize(), (TSize{2 * Fits(2), 3 * h}));
    EXPECT_EQ(Data().LineCount(), 3);
}

// A thousand W at 200 pixels must measure wider than 65535, which the ASSERT checks so the case
// cannot pass vacuously.
TEST_F(HTMLParse, WidthsAreNotLimitedToSixteenBits) {
    std::string wide = "<font size=200px>";
    wide += std::string(1000, 'W');
    Parse(wide);
    TCanvas& c = Render.MeasureCanvas();
    c.Font().SetName("Courier New");
    c.Font().SetHeight(200);
    const int expected = c.TextExtent(std::string(1000, 'W')).cx + 1;
    // Guards the premise: a smaller font would make the checks below prove nothing about widths
    // past 16 bits.
    ASSERT_GT(expected, 65535);
    EXPECT_EQ(Data().GetItem(1)->GetWidth(), expected);
    EXPECT_EQ(Data().TextSize().cx, expected);
}

// A source, a wrapping width in characters, and the line texts expected.
struct TWrapCase {
    const char* Source;
    int Chars; // the wrapping width, in characters
    std::vector<std::string> Lines;
};

TEST_F(HTMLParse, WrappingBreaksLinesAtTheWidth) {
    const TWrapCase cases[] = {
        {"aaa bbb ccc", 8, {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", 7, {"aaa bbb ", "ccc"}}, // a space may hang past the edge
        {"aaa bbb ccc", 6, {"aaa ", "bbb ", "ccc"}},
        {"aaa bbb ccc", 11, {"aaa bbb ccc"}},
        // a word longer than the line breaks between characters at the start of a line only
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab cdefghij", 4, {"ab ", "cdef", "ghij"}},
        {"<b>ab</b>cdef", 4, {"ab", "cdef"}},
        // multi-byte characters never split, and measure as wide as one character each
        {"\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9",
         4,
         {"\xC3\xA9\xC3\xA9\xC3\xA9 ", "\xC3\xA9\xC3\xA9\xC3\xA9"}},
        // a combining accent stays with its letter and takes no room of its own
        {"e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81 e\xCC\x81"
         "e\xCC\x81",
         3,
         {"e\xCC\x81"
          "e\xCC\x81"
          "e\xCC\x81 ",
          "e\xCC\x81"
          "e\xCC\x81"}},
        {"e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         2,
         {"e\xCC\x81"
          "e\xCC\x81",
          "e\xCC\x81"}},
        {"\xD0\xB6\xD0\xB6\xD0\xB6\xD0\xB6\xD0\xB6", 2, {"\xD0\xB6\xD0\xB6", "\xD0\xB6\xD0\xB6", "\xD0\xB6"}},
        // the character a break hands back is the decoded one, not the source of its reference
        {"x ab&amp;cd", 4, {"x ", "ab&c", "d"}},
        {"x ab&lt;", 4, {"x ", "ab<"}},
        {"x ab&#233;", 4, {"x ", "ab\xC3\xA9"}},
        // a single character wider than the line stays on it
        {"W", 0 /* 1 pixel */, {"W"}},
        // lines after a forced break start empty again
        {"aaaa<br>bb cc", 4, {"aaaa", "bb ", "cc"}},
    };
    for (const TWrapCase& c : cases) {
        SCOPED_TRACE(c.Source);
        // Chars 0 stands for a one-pixel width, narrower than any character; other widths allow
        // exactly Chars characters via Fits.
        Parse(c.Source, c.Chars == 0 ? 1 : Fits(c.Chars), true);
        EXPECT_EQ(LineTexts(), c.Lines);
        // every line but one of a single wide character fits, trailing spaces aside
        for (std::string line : LineTexts()) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            // characters, the combining marks (lead bytes CC, CD) left out
            const auto chars = std::count_if(line.begin(), line.end(), [](char ch) {
                const auto b = static_cast<unsigned char>(ch);
                return (b & 0xC0) != 0x80 && b != 0xCC && b != 0xCD;
            });
            // Fits(1) in the max lets the lone W on a one-pixel line pass; otherwise "aaa bbb "
            // trimmed to 7 characters must satisfy Fits(7) <= Fits(8).
            EXPECT_LE(Fits(int(chars)), std::max(Fits(c.Chars), Fits(1)));
        }
    }
}

// The number or bullet takes part of the 12 characters, so the four 5-letter words need more than
// four lines, and no line may end up wider than the width.
TEST_F(HTMLParse, ListItemsWrapWithinTheWidthTheirNumberOrBulletLeaves) {
    for (const char* source :
         {"<ol><li>aaaaa bbbbb ccccc ddddd</ol>", "<ul><li>aaaaa bbbbb ccccc ddddd</ul>"}) {
        SCOPED_TRACE(source);
        Parse(source, Fits(12), true);
        EXPECT_GT(Data().LineCount(), 4);
        EXPECT_LE(Data().TextSize().cx, Fits(12));
    }
}

// The length argument keeps the NUL in the source; a plain C string would end at it.
TEST_F(HTMLParse, ACharacterHandedBackByWrappingIsNeverLost) {
    // a NUL is a character like any other, also when the wrapping hands it back
    Parse(std::string("x ab\0c", 6), Fits(4), true);
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"x ", std::string("ab\0c", 4)}));
}

// Wrapping is requested, but zero and negative widths leave all four words on one line.
TEST_F(HTMLParse, AWidthOfZeroOrLessDoesNotWrap) {
    for (const int width : {0, -1, -100000}) {
        SCOPED_TRACE(width);
        Parse("aaa bbb ccc ddd", width, true);
        EXPECT_EQ(LineTexts(), (std::vector<std::string>{"aaa bbb ccc ddd"}));
    }
}

// Each tab fills to the next multiple of 20 from where the run before it ends.
TEST_F(HTMLParse, TabsFillToTheTabWidth) {
    Data().HTMLTabWidth = 20;
    Parse("ab\tc&tab;d");
    ASSERT_EQ(Describe(), "P [ab] TAB [c] TAB [d]");
    // With Advance 8, "ab" ends at 17, so the first tab is 3 wide and ends at 20; from that
    // multiple of 20, "c" ends 9 further on, which is why the second tab's width uses Fits(1)
    // alone.
    EXPECT_EQ(Data().GetItem(2)->GetWidth(), 20 - Fits(2) % 20);
    EXPECT_EQ(Data().GetItem(4)->GetWidth(), 20 - Fits(1) % 20);
    // A tab width of zero must still yield a tab item rather than fail.
    Data().HTMLTabWidth = 0;
    Parse("a\tb");
    EXPECT_EQ(Describe(), "P [a] TAB [b]");
}

TEST_F(HTMLParse, GeneratedHTMLParsesBackToTheSameText) {
    const char* sources[] = {
        "a &amp; b &lt;c&gt; AT&T",
        "x&nbsp;&nbsp;y &nbsp; z",
        "<b>a </b> b",
        "1 < 2 > 0 &lt;b&gt;not a tag&lt;/b&gt;",
        "<p>p1</p><p align=right>p2<br>line",
        "<ul><li>a<li>b</ul>after",
        "tab&tab;x",
        "v <input type=checkbox name=n value=1 checked> <input type=radio name=g>",
        "&#0; &unknown; &copy;",
        "<hr>rule",
        "aaa bbb ccc ddd eee",
    };
    for (const char* s : sources) {
        SCOPED_TRACE(s);
        for (const bool wrap : {false, true}) {
            // Each source is parsed wrapped and unwrapped at five characters, and its regenerated
            // HTML is parsed back the same way.
            Parse(s, Fits(5), wrap);
            const std::string text = Render.AsText();
            const std::string html = Data().GenerateHTML();
            // rfind from position 0 tests that the HTML starts with "<html>"; the next check tests
            // that it ends with "</html>".
            EXPECT_EQ(html.rfind("<html>", 0), 0u);
            EXPECT_EQ(html.substr(html.size() - 7), "</html>");
            Parse(html, Fits(5), wrap);
            EXPECT_EQ(Render.AsText(), text) << html;
        }
    }
    Parse("a & b < c > d");
    // Literal &, < and > in the text come back escaped, behind a leading "<p>".
    EXPECT_EQ(Data().GenerateHTML(), "<html><p>a &amp; b &lt; c &gt; d</html>");
}

// What regenerated HTML must keep: the same items (kinds, styles, texts), so the same line
// breaks, and the same variable names.
TEST_F(HTMLParse, GeneratedHTMLParsesBackToTheSameItems) {
    // Collects the variable names, kept in LinkRef, in document order.
    const auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < Data().ItemCount(); ++i)
            if (Data().GetItem(i)->ItemType() == hitVar) out.push_back(Data().GetItem(i)->LinkRef());
        return out;
    };
    const char* sources[] = {
        "a</p><br>b",
        "a</p><br><br>b",
        "a</p><hr>b",
        "a</p><hr width=30><br>b",
        "<p><p>a",
        "a<p><p>b</p><p>c",
        "a</p></p><p>b",
        "x<br></p><br>y",
        "</p><hr><p><p>",
        "a</p><br><p><p>b",
        "a</p><br><p><br><p>b",
        "a</p><hr width=9><p></p><br><p>b",
        "<~~'''>",
        "<~~a\"b> <~~it's> <~~\"> <~~'\"'>",
        "<~~ name> <~~v>",
        "<~~ name=\"a b\"> <~~ name='x\" >y'> <~~ name=\"'q q\">",
    };
    // No OnVariableNeeded handler is set here, so the names, not the values, carry what must
    // survive; the sources mix quotes and spaces inside them.
    for (const char* s : sources) {
        SCOPED_TRACE(s);
        Parse(s);
        const std::string items = Describe();
        const std::string text = Render.AsText();
        const std::vector<std::string> vars = names();
        const std::string html = Data().GenerateHTML();
        Parse(html);
        EXPECT_EQ(Describe(), items) << html;
        EXPECT_EQ(Render.AsText(), text) << html;
        EXPECT_EQ(names(), vars) << html;
    }
}

TEST_F(HTMLParse, GeneratedHTMLKeepsParagraphAlignment) {
    // A centred paragraph's "</p>" leaves a closing P for "l"; the regenerated HTML must give back
    // both alignments and the closing mark.
    Parse("<p align=right>r<br>s<p align=center>c</p>l");
    const std::string items = Describe();
    ASSERT_EQ(items, "Pr [r] B [s] Pc [c] P* [l]");
    Parse(Data().GenerateHTML());
    EXPECT_EQ(Describe(), items);
}

TEST_F(HTMLParse, AsTextWritesBreaksParagraphsAndListItems) {
    Parse("<p>one<br>two</p><p>three<ul><li>a<li>b</ul>");
    // Breaks and paragraphs become CRLF pairs, while list items become "- " before their text with
    // no line break of their own.
    EXPECT_EQ(Render.AsText(), "one\r\ntwo\r\n\r\n\r\n\r\nthree- a- b\r\n");
}

TEST_F(HTMLParse, InputItemsAndRadioGroups) {
    Parse("<input type=radio name=g checked=true><input type=radio name=g checked><input type=checkbox "
          "name=c><input type=text name=t><input type=radio name=h>");
    ASSERT_EQ(Describe(), "P IN IN IN IN");
    auto* r1 = static_cast<TNuvHTMLInputItem*>(Data().GetItem(1));
    auto* r2 = static_cast<TNuvHTMLInputItem*>(Data().GetItem(2));
    auto* cb = static_cast<TNuvHTMLInputItem*>(Data().GetItem(3));
    auto* other = static_cast<TNuvHTMLInputItem*>(Data().GetItem(4));
    // Both radios of group g carry checked, and only the later one ends up checked.
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(r2->Checked());
    // Only radio groups are listed, each name once and in order of appearance.
    EXPECT_EQ(Data().RadioList(), (std::vector<std::string>{"g", "h"}));
    // Clicking r1 checks it and unchecks r2, its group's other member; the click on item 4 leaves
    // group g untouched.
    r1->Click();
    EXPECT_TRUE(r1->Checked());
    EXPECT_FALSE(r2->Checked());
    other->Click();
    EXPECT_TRUE(r1->Checked());
    // A checkbox toggles on each click.
    cb->Click();
    EXPECT_TRUE(cb->Checked());
    cb->Click();
    EXPECT_FALSE(cb->Checked());
    // The lookup matches the input named "c" when asked for "C".
    EXPECT_EQ(Render.FindInputItemByName("C"), cb);
    EXPECT_EQ(Data().ControlsArray().size(), 4u);
}

TEST_F(HTMLParse, TagFoundHandlerCanRenameTagsAndChangeParameters) {
    // "bold" is not a supported tag; renaming it, and its closing form, to b makes the parser
    // treat it as bold.
    Render.OnTagFound = [](TObject*, std::string& tag, TNuvHTMLItem*&, TStrings& params, bool closing,
                           bool supported) {
        if (tag == "bold" || tag == "/bold") {
            EXPECT_FALSE(supported);
            tag = closing ? "/b" : "b";
        }
        if (tag == "a") {
            // Replacing the parameters rewrites the link's href, so Describe shows "u@changed".
            params.Clear();
            params.Add("href=changed");
        }
    };
    Parse("<bold>x</bold><a href=1>y</a>");
    EXPECT_EQ(Describe(), "P b[x] u@changed[y]");
}

TEST_F(HTMLParse, AnErrorWhileParsingLeavesAnEmptyList) {
    // A successful parse first, so the checks below show that the failed parse also drops these
    // earlier items.
    Parse("<b>before</b>");
    Render.OnTagFound = [](TObject*, std::string&, TNuvHTMLItem*&, TStrings&, bool, bool) {
        throw std::runtime_error("the handler failed");
    };
    Parse("a<b>b</b>");
    EXPECT_EQ(Data().ItemCount(), 0);
    EXPECT_EQ(Data().LineCount(), 0);
    EXPECT_EQ(Data().TextSize(), (TSize{0, 0}));
    EXPECT_EQ(Render.AsText(), "");
    // Drawing and link hit testing must still run on the empty list after the failure.
    TBitmap b(20, 20);
    Render.DrawText(b.Canvas(), {0, 0}, TRect{0, 0, 20, 20}, clNone);
    std::string href;
    EXPECT_FALSE(Render.IsCursorOverLink({1, 1}, {0, 0}, TRect{0, 0, 20, 20}, href));
}

TEST_F(HTMLParse, ImagesComeFromTheEventsOrTheImageList) {
    TCustomImageList list(8, 6);
    TBitmap pic(8, 6);
    list.Add(pic);
    Render.ImageList = &list;
    Render.OnImageNeeded = [](TObject*, const std::string& src, TBitmap& image) {
        if (src == "event") image.SetSize(5, 4);
    };
    // "event" is sized 5x4 by the handler; "0" is the image list's first image (8x6); "7" is no
    // index the list holds and gives 0x0; width=20 overrides only the width, keeping height 6.
    Parse("<img src=event><img src=0><img src=7><img src=0 width=20 transparent=solid>");
    EXPECT_EQ(Describe(), "P IMG5x4 IMG8x6 IMG0x0 IMG20x6");
    // Images are transparent unless transparent=solid is given; items 2 and 4 are the second and
    // fourth images.
    EXPECT_TRUE(Data().GetItem(2)->Transparent());
    EXPECT_FALSE(Data().GetItem(4)->Transparent());
}

} // namespace
