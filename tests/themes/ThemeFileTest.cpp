/*
 * Exercises the XML theme files of the simple gradient renderer. It covers saving and loading
 * through strings and files, the layout and colour notation of a saved document, and merging a
 * saved scheme into an existing document. It also covers reading colour and integer texts,
 * failures that report line and column while keeping what was read, the checker's capped problem
 * list, refusals to write where a save must not, and activating a theme straight from a file.
 * FillDistinct gives every colour and setting the metadata exposes its own value, and Stored
 * snapshots them, so round trips compare whole. Each fixture test works in its own scratch
 * directory.
 */
#include "ThemeTestSupport.h"
#include "support/ScratchDirTest.h"
#include "support/UnprivilegedRun.h"

#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The temporary stream is closed at the end of the statement, so the file is complete before
// anything reads it.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// "line L, column C" of the first occurrence of needle, counted independently of the loader.
std::string PositionOf(const std::string& text, const std::string& needle) {
    const std::size_t at = text.find(needle);
    int line = 1;
    std::size_t col = 1;
    for (std::size_t i = 0; i < at; ++i, ++col)
        if (text[i] == '\n') {
            ++line;
            col = 0;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// A fresh directory per test, removed afterwards.
class ThemeFile : public ScratchDirTest {
protected:
    ThemeFile() : ScratchDirTest("nuv-themefile") {}
    // Names are sorted so contents compare regardless of iteration order; the tests use this to
    // show that saves leave no extra files behind.
    [[nodiscard]] std::vector<std::string> DirEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Every colour the file reaches, with the settings of the elements that have tables.
struct TStored {
    // Text colours first, then per element its fill pairs and frame colours, in enumeration order.
    std::vector<TColor> Colors;
    std::vector<TNuvSimpleGradientSettings> Settings;
    // Defaulted equality compares both vectors element by element, so any lost or reordered value
    // shows up.
    friend bool operator==(const TStored&, const TStored&) = default;
};

// Elements whose metadata has no tables contribute nothing, so colours outside the metadata are
// never compared.
TStored Stored(TNuvBaseSGThemeRenderer& r) {
    TStored s;
    s.Colors = {r.Colors().GetEnabledTextColor(), r.Colors().GetDisabledTextColor()};
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData m = r.Colors().GetMetaData(TThemedElement(e));
        if (!m.HasTables()) continue;
        s.Settings.push_back(r.Colors().GetGradientSettings(TThemedElement(e)));
        for (const TNuvFillPair& p : m.FillData)
            s.Colors.insert(s.Colors.end(), p.begin(), p.end());
        s.Colors.insert(s.Colors.end(), m.FrameData.begin(), m.FrameData.end());
    }
    return s;
}

// Gives every reachable colour its own value, mixing named colours, system colours, clNone and
// plain values, and every element its own settings.
void FillDistinct(TNuvBaseSGThemeRenderer& r) {
    // Mixes named colours, a system colour, clNone, clDefault and a plain value, so every way of
    // writing a colour is saved.
    const TColor specials[] = {clNavy, clNone, clHighlight, clWhite, clDefault, 0x0E8E8ED8};
    std::uint32_t n = 0;
    // Every seventh value is special: n = 7 gives specials[1] (clNone) and n = 14 gives
    // clHighlight. Otherwise n = 1 gives 0x010203 and n = 2 gives 0x020406. The product wraps as
    // unsigned arithmetic.
    auto next = [&] {
        ++n;
        return n % 7 == 0 ? specials[(n / 7) % std::size(specials)] : TColor(0x00010203u * n);
    };
    r.Colors().SetEnabledTextColor(next());
    r.Colors().SetDisabledTextColor(clGrayText);
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData m = r.Colors().GetMetaData(TThemedElement(e));
        if (!m.HasTables()) continue;
        r.Colors().SetGradientSettings(TThemedElement(e),
                              {TNuvGradientColorCountType(e % 2), e - 20, -e, TNuvGradientStyle(e % 10)});
        // The metadata is a local copy, yet its tables are assigned through here; Stored reads the
        // same tables back.
        for (TNuvFillPair& p : m.FillData)
            p = {next(), next()};
        for (TColor& c : m.FrameData)
            c = next();
    }
}

TEST_F(ThemeFile, RoundTripKeepsEveryColourAndSettingAndSavesTheSameBytes) {
    TNuvSimpleGradientThemeRenderer a;
    a.ActivateTheme("Velisto", "Blue");
    FillDistinct(a);
    // These two colours lie outside the metadata tables, so the file does not carry them.
    a.Colors().SetMenuItemFrameColors(tmMenuItemNormal, 0x123456);
    a.Colors().SetExplorerBarFillColors(tebHeaderPinHot, ciStart, 0x654321);

    std::string first;
    // The stream argument is both the existing document and the output; an empty string starts a
    // new document.
    ASSERT_TRUE(a.SaveThemeToStream(first, "Mine", "Silver(Custom)"));

    TNuvSimpleGradientThemeRenderer b;
    ASSERT_TRUE(b.LoadThemeFromStream(first, "Silver(Custom)")) << b.LastThemeFileError();
    EXPECT_TRUE(b.LastThemeFileError().empty());
    EXPECT_EQ(Stored(b), Stored(a));
    EXPECT_EQ(b.ThemeName(), "Mine");
    EXPECT_EQ(b.ColorSchemeName(), "Silver(Custom)");
    // Outside the metadata: not stored.
    EXPECT_EQ(b.Colors().GetMenuItemFrameColors(tmMenuItemNormal), 0u);
    EXPECT_EQ(b.Colors().GetExplorerBarFillColors(tebHeaderPinHot, ciStart), 0u);

    std::string second;
    ASSERT_TRUE(b.SaveThemeToStream(second, "Mine", "Silver(Custom)"));
    // Loading and saving again yields identical bytes, so no value or ordering is lost.
    EXPECT_EQ(second, first);
    // Saving the same colours into the document again changes nothing either.
    std::string merged = first;
    ASSERT_TRUE(b.SaveThemeToStream(merged, "Mine", "Silver(Custom)"));
    EXPECT_EQ(merged, first);

    // And through files.
    const fs::path f1 = Dir / "one.xml", f2 = Dir / "two.xml";
    // The file saved under scheme Blue loads into c and saves again byte for byte. Afterwards the
    // directory holds only the two files.
    ASSERT_TRUE(a.SaveThemeToFile(f1.string(), "Mine", "Blue")) << a.LastThemeFileError();
    TNuvSimpleGradientThemeRenderer c;
    ASSERT_TRUE(c.LoadThemeFromFile(f1.string(), "Blue"));
    ASSERT_TRUE(c.SaveThemeToFile(f2.string(), "Mine", "Blue"));
    EXPECT_EQ(ReadFile(f2), ReadFile(f1));
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"one.xml", "two.xml"}));
}

TEST_F(ThemeFile, DocumentLayoutNamesAndColourForms) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    std::string text;
    ASSERT_TRUE(r.SaveThemeToStream(text, "Velisto", "Blue"));
    // rfind at position 0 checks that the text starts with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u) << text.substr(0, 40);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "Theme");
    // Type must be the root's first attribute and Name its second.
    EXPECT_STREQ(root.first_attribute().name(), "Type");
    EXPECT_STREQ(root.first_attribute().value(), "Nuv Simple Gradient Theme");
    EXPECT_STREQ(root.first_attribute().next_attribute().name(), "Name");
    EXPECT_STREQ(root.attribute("Name").value(), "Velisto");

    pugi::xml_node scheme = root.first_child();
    EXPECT_STREQ(scheme.name(), "ColorScheme");
    EXPECT_STREQ(scheme.attribute("Name").value(), "Blue");
    pugi::xml_node globals = scheme.first_child();
    EXPECT_STREQ(globals.name(), "Globals");
    EXPECT_STREQ(globals.first_child().attribute("Name").value(), "EnabledTextColor");
    // A plain colour is written as $ followed by eight hex digits.
    EXPECT_STREQ(globals.first_child().attribute("Value").value(), "$00962D00");
    EXPECT_STREQ(globals.last_child().attribute("Name").value(), "DisabledTextColor");

    const char* elements[] = {"teButton", "teComboBox", "teEdit", "teHeader",  "teProgress", "teScrollBar",
                              "teSpin",   "teStatus",   "teTab",  "teToolBar", "teTrackBar"};
    const int detailCounts[] = {
        NuvEnumCount<TThemedButton>,  NuvEnumCount<TThemedComboBox>, NuvEnumCount<TThemedEdit>,
        NuvEnumCount<TThemedHeader>,  NuvEnumCount<TThemedProgress>, NuvEnumCount<TThemedScrollBar>,
        NuvEnumCount<TThemedSpin>,    NuvEnumCount<TThemedStatus>,   NuvEnumCount<TThemedTab>,
        NuvEnumCount<TThemedToolBar>, NuvEnumCount<TThemedTrackBar>};
    std::size_t i = 0;
    // ThemedElements follow Globals in the order of the elements array. Each has exactly these
    // attributes in this order and one Detail per value of its own enumeration.
    for (pugi::xml_node e : scheme.children("ThemedElement")) {
        ASSERT_LT(i, std::size(elements));
        EXPECT_STREQ(e.attribute("Name").value(), elements[i]);
        std::vector<std::string> attrs;
        for (pugi::xml_attribute a : e.attributes())
            attrs.push_back(a.name());
        EXPECT_EQ(attrs, (std::vector<std::string>{"Name", "CountType", "FixedNumber", "CalcDivizor",
                                                   "GradientStyle"}));
        EXPECT_STREQ(e.attribute("FixedNumber").value(), "16");
        EXPECT_STREQ(e.attribute("GradientStyle").value(), "1");
        const int details = int(std::distance(e.children("Detail").begin(), e.children("Detail").end()));
        EXPECT_EQ(details, detailCounts[i]) << elements[i];
        const bool tab = std::string_view(elements[i]) == "teTab";
        // Only teTab's Details lack a FrameColor.
        for (pugi::xml_node d : e.children("Detail"))
            EXPECT_EQ(bool(d.attribute("FrameColor")), !tab) << d.attribute("Name").value();
        ++i;
    }
    EXPECT_EQ(i, std::size(elements));

    pugi::xml_node button = scheme.child("ThemedElement");
    EXPECT_STREQ(button.first_child().attribute("Name").value(), "tbButtonDontCare");
    pugi::xml_node normal = button.find_child_by_attribute("Detail", "Name", "tbPushButtonNormal");
    // Values equal to named colours are written by name (clNone, clNavy, clWhite), the others in $
    // form.
    EXPECT_STREQ(normal.attribute("StartFillColor").value(), "$00FEECDD");
    EXPECT_STREQ(normal.attribute("FrameColor").value(), "clNone");
    pugi::xml_node hot = button.find_child_by_attribute("Detail", "Name", "tbPushButtonHot");
    EXPECT_STREQ(hot.attribute("FrameColor").value(), "clNavy");
    pugi::xml_node edit = scheme.find_child_by_attribute("ThemedElement", "Name", "teEdit");
    EXPECT_STREQ(edit.child("Detail").attribute("StartFillColor").value(), "clWhite");
}

TEST_F(ThemeFile, SavingMergesIntoTheDocumentKeepingOtherSchemesInPlace) {
    const std::string before =
        "<?xml version=\"1.0\"?>\n"
        "<!-- kept by hand -->\n"
        "<Theme Name=\"Old\" Type=\"x\">\n"
        "  <ColorScheme Name=\"Blue\" Extra=\"1\"><Globals/><Junk/></ColorScheme>\n"
        "  <ColorScheme Name=\"Silver(Custom)\"><Globals><Text Name=\"EnabledTextColor\" "
        "Value=\"clRed\"/></Globals></ColorScheme>\n"
        "  <ColorScheme Name=\"Blue\"><Globals/></ColorScheme>\n"
        "</Theme>\n";
    const fs::path file = Dir / "merge.xml";
    WriteFile(file, before);
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Metallic");
    // Saving Blue replaces the first Blue scheme wholesale and leaves every other part of the
    // document where it stands.
    ASSERT_TRUE(r.SaveThemeToFile(file.string(), "Velisto", "Blue")) << r.LastThemeFileError();

    const std::string after = ReadFile(file);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(after.c_str(), pugi::parse_default | pugi::parse_comments));
    // The leading comment stays before the root.
    EXPECT_EQ(doc.first_child().type(), pugi::node_comment);
    pugi::xml_node root = doc.document_element();
    // The root's Name and Type are rewritten to those of the saved theme.
    EXPECT_STREQ(root.attribute("Name").value(), "Velisto");
    EXPECT_STREQ(root.attribute("Type").value(), "Nuv Simple Gradient Theme");
    std::vector<std::string> order;
    for (pugi::xml_node s : root.children())
        order.push_back(s.attribute("Name").value());
    // Schemes keep their positions; none is moved, duplicated or removed.
    EXPECT_EQ(order, (std::vector<std::string>{"Blue", "Silver(Custom)", "Blue"}));
    pugi::xml_node first = root.first_child();
    // Attributes and children the save does not write are dropped from the replaced scheme.
    EXPECT_FALSE(first.attribute("Extra"));
    EXPECT_FALSE(first.child("Junk"));
    EXPECT_EQ(std::distance(first.children("ThemedElement").begin(), first.children("ThemedElement").end()),
              11);
    // The Silver scheme is copied untouched.
    EXPECT_STREQ(first.next_sibling().child("Globals").child("Text").attribute("Value").value(), "clRed");
    EXPECT_FALSE(root.last_child().child("ThemedElement")); // only the first Blue is replaced

    // Loading it back gives the saved scheme, not the later namesake.
    TNuvSimpleGradientThemeRenderer back;
    // With two Blue schemes, loading takes the first, which is the one just saved.
    ASSERT_TRUE(back.LoadThemeFromFile(file.string(), "Blue"));
    EXPECT_EQ(Stored(back), Stored(r));

    // Saving a scheme the file lacks appends it.
    ASSERT_TRUE(r.SaveThemeToFile(file.string(), "Velisto", "Homestead"));
    // The appended scheme becomes the root's last child.
    doc.load_string(ReadFile(file).c_str());
    EXPECT_STREQ(doc.document_element().last_child().attribute("Name").value(), "Homestead");
}

TEST_F(ThemeFile, ShorterDocumentReplacesLongerContentCompletely) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    std::string fresh;
    ASSERT_TRUE(r.SaveThemeToStream(fresh, "Velisto", "Blue"));

    // The same document with a long note inside the scheme that the save replaces.
    std::string padded = fresh;
    const std::string schemeTag = "<ColorScheme Name=\"Blue\">";
    // A 20000-character comment inside the Blue scheme makes the existing document far longer than
    // a fresh save.
    padded.insert(padded.find(schemeTag) + schemeTag.size(), "<!--" + std::string(20000, '.') + "-->");
    ASSERT_GT(padded.size(), fresh.size());
    std::string stream = padded;
    ASSERT_TRUE(r.SaveThemeToStream(stream, "Velisto", "Blue"));
    // The comment lies inside the replaced scheme, so it disappears and the result equals a fresh
    // save.
    EXPECT_EQ(stream, fresh);

    const fs::path file = Dir / "long.xml";
    WriteFile(file, padded);
    ASSERT_TRUE(r.SaveThemeToFile(file.string(), "Velisto", "Blue"));
    // Writing the shorter result over the longer file leaves no trailing bytes of the old content.
    EXPECT_EQ(ReadFile(file), fresh);
}

TEST_F(ThemeFile, ValueFormsDefaultsAndSchemeFallback) {
    // Colours in several notations, hexadecimal integers, a duplicate Detail, a Detail without
    // FrameColor, and a ThemedElement with no attributes.
    const std::string text = R"(<Theme Name="Hand made">
  <ColorScheme Name="Blue">
    <Globals><Text Name="DisabledTextColor" Value="-16777201"/></Globals>
    <ThemedElement Name="teButton" CountType="1" FixedNumber="$10" CalcDivizor="0x3">
      <Detail Name="tbButtonDontCare" StartFillColor="clRed" EndFillColor="clnavy" FrameColor="16777215"/>
      <Detail Name="tbButtonRoot" StartFillColor="$1FFFFFFF" EndFillColor="0x00FF00" />
      <Detail Name="tbButtonRoot" StartFillColor="clLime" EndFillColor="clLime" FrameColor="clLime"/>
    </ThemedElement>
    <ThemedElement Name="teStatus"/>
  </ColorScheme>
</Theme>)";
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Metallic");
    const TColor enabledText = r.Colors().GetEnabledTextColor();
    const TNuvSimpleGradientSettings edit = r.Colors().GetGradientSettings(teEdit);
    // "blue" matches no scheme exactly; the first child of the root is taken.
    const bool loaded = r.LoadThemeFromStream(text, "blue");
    EXPECT_FALSE(loaded); // most details are missing
    EXPECT_NE(r.LastThemeFileError().find("Detail tbPushButtonNormal is missing from ThemedElement teButton"),
              std::string::npos)
        << r.LastThemeFileError();
    // The scheme name read comes from the file's spelling, not the requested one.
    EXPECT_EQ(r.ColorSchemeName(), "Blue");
    EXPECT_EQ(r.ColorScheme(), csMetallic); // the enumeration is not changed
    EXPECT_EQ(r.ThemeName(), "Hand made");
    EXPECT_EQ(r.Theme(), sgtCustom);
    EXPECT_EQ(r.Colors().GetEnabledTextColor(), enabledText);  // no entry: unchanged
    EXPECT_EQ(r.Colors().GetDisabledTextColor(), 0xFF00000Fu); // clBtnFace as a signed decimal

    const TNuvFillPair dontCare{r.Colors().GetBtnFillColors(tbButtonDontCare, ciStart),
                                r.Colors().GetBtnFillColors(tbButtonDontCare, ciEnd)};
    // clRed and the lowercase clnavy read as 0x0000FF and 0x800000; the decimal 16777215 reads as
    // 0xFFFFFF.
    EXPECT_EQ(dontCare, (TNuvFillPair{0x0000FF, 0x800000}));
    EXPECT_EQ(r.Colors().GetBtnFrameColors(tbButtonDontCare), 0xFFFFFFu);
    // The first entry of a name counts; a missing colour attribute reads as clNone.
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbButtonRoot, ciStart), clNone);
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbButtonRoot, ciEnd), 0x00FF00u);
    EXPECT_EQ(r.Colors().GetBtnFrameColors(tbButtonRoot), clNone);
    // A missing Detail keeps its colours.
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), 0xFAF4F3u);

    // $10 and 0x3 are hexadecimal forms, giving FixedNumber 16 and CalcDivizor 3. CountType 1
    // gives gccFixed, and with GradientStyle absent the style is gstVertical.
    EXPECT_EQ(r.Colors().GetGradientSettings(teButton),
              (TNuvSimpleGradientSettings{gccFixed, 16, 3, gstVertical}));
    // teStatus, listed with no attributes, ends with these values.
    EXPECT_EQ(r.Colors().GetGradientSettings(teStatus),
              (TNuvSimpleGradientSettings{gccCalculated, 16, 2, gstVertical}));
    EXPECT_EQ(r.Colors().GetGradientSettings(teEdit), edit); // no ThemedElement: unchanged
}

TEST_F(ThemeFile, ColourTextsReadAsTheirValueOrFail) {
    // $1FFFFFFF reads as clNone, 0xFF00000D as clHighlight, and both -1 and 4294967295 as
    // 0xFFFFFFFF. These texts fail: a non-hex digit, nine hex digits, an empty text, a trailing
    // space, a bare $, and 2^32.
    struct Case {
        const char* Text;
        // nullopt marks a text that must be rejected.
        std::optional<TColor> Color;
    } cases[] = {
        {"$00ff00ff", 0x00FF00FF},   {"$1FFFFFFF", clNone},        {"CLNONE", clNone},
        {"0xFF00000D", clHighlight}, {"4294967295", 0xFFFFFFFF},   {"-1", 0xFFFFFFFF},
        {"$0000000G", std::nullopt}, {"$FFFFFFFFF", std::nullopt}, {"", std::nullopt},
        {"clNone ", std::nullopt},   {"$", std::nullopt},          {"4294967296", std::nullopt},
    };
    for (const Case& c : cases) {
        // The same text twice, after an identifier the reader has seen, so remembered values are
        // exercised as well as the first reading.
        const std::string text =
            std::string("<Theme><ColorScheme><ThemedElement Name=\"teButton\">") +
            "<Detail Name=\"tbButtonDontCare\" StartFillColor=\"clRed\" EndFillColor=\"" + c.Text +
            "\" FrameColor=\"" + c.Text + "\"/></ThemedElement></ColorScheme></Theme>";
        TNuvSimpleGradientThemeRenderer r;
        r.ActivateTheme("Velisto", "Blue");
        // The only ColorScheme carries no Name and the requested name is empty; the checks below
        // show that scheme is read.
        r.LoadThemeFromStream(text, "");
        // On success both attributes hold the value. On failure the load stops at EndFillColor,
        // before FrameColor.
        if (c.Color) {
            EXPECT_EQ(r.Colors().GetBtnFillColors(tbButtonDontCare, ciEnd), *c.Color) << c.Text;
            EXPECT_EQ(r.Colors().GetBtnFrameColors(tbButtonDontCare), *c.Color) << c.Text;
        } else {
            EXPECT_NE(r.LastThemeFileError().find(std::string("EndFillColor \"") + c.Text +
                                                  "\" of Detail "
                                                  "tbButtonDontCare is not a colour"),
                      std::string::npos)
                << c.Text << ": " << r.LastThemeFileError();
            // read before it
            EXPECT_EQ(r.Colors().GetBtnFillColors(tbButtonDontCare, ciStart), clRed) << c.Text;
            EXPECT_EQ(r.Colors().GetBtnFrameColors(tbButtonDontCare), 0x800000u) << c.Text;     // not reached
        }
    }
}

TEST_F(ThemeFile, FailuresReturnFalseKeepWhatWasReadAndSayWhere) {
    // A complete Homestead document saved by the renderer, the base for each broken variant.
    const std::string good = [] {
        TNuvSimpleGradientThemeRenderer src;
        src.ActivateTheme("Velisto", "Homestead");
        std::string s;
        src.SaveThemeToStream(s, "Home", "Homestead");
        return s;
    }();
    // Replaces the first occurrence of from in a copy of good.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The only change is an unknown colour name in tbPushButtonHot's StartFillColor.
    const std::string badColor = replaced("Name=\"tbPushButtonHot\" StartFillColor=\"$00CCF4FF\"",
                                          "Name=\"tbPushButtonHot\" StartFillColor=\"clBluish\"");
    const std::string badInteger = replaced("Name=\"teEdit\" CountType=\"0\" FixedNumber=\"16\"",
                                            "Name=\"teEdit\" CountType=\"0\" FixedNumber=\"16x\"");
    // GradientStyle 10 is a well-formed integer but is rejected as a style.
    const std::string badStyle =
        replaced("Name=\"teTab\" CountType=\"0\" FixedNumber=\"16\" CalcDivizor=\"2\" "
                 "GradientStyle=\"1\"",
                 "Name=\"teTab\" CountType=\"0\" FixedNumber=\"16\" CalcDivizor=\"2\" "
                 "GradientStyle=\"10\"");
    // Cut inside an attribute's value: the parser reports where the value starts.
    const std::size_t valueAt = good.find("=\"$", good.size() / 2) + 2;
    // valueAt is the $ that starts the first colour value in good's second half. Keeping three
    // characters of it cuts the document inside that value, and cutAttribute, the rest from that
    // $, lets PositionOf name the same point.
    const std::string truncated = good.substr(0, valueAt + 3);
    const std::string cutAttribute = good.substr(valueAt);

    // Homestead colours that tell how far the load went.
    const TColor homeNormalStart = 0xDEF7F4, homeFrame = 0x385D3F;
    struct Case {
        const char* What;
        std::string Text;
        std::string ErrorHas;
        std::string ThemeName;
        TColor PushNormalStart; // read before the failure point in every failing file
        // These three keep their prior values until the load reaches their entries, so they show
        // how far it got.
        TColor PushHotStart;
        TColor EditFrame;
        TNuvGradientStyle TabStyle;
    } cases[] = {
        {"empty", "", "not an XML document", "Velisto", 0xF0F0F0, 0xFDF6E8, 0x86787D, gstHorizontal},
        {"not XML", "plain text", "not an XML document", "Velisto", 0xF0F0F0, 0xFDF6E8, 0x86787D,
         gstHorizontal},
        {"cut short", truncated, "not an XML document (" + PositionOf(good, cutAttribute),
         "Velisto", 0xF0F0F0, 0xFDF6E8, 0x86787D, gstHorizontal},
        {"root without children", "<Theme Name=\"Bare\"/>",
         "line 1, column 1: the theme has no colour scheme", "Bare", 0xF0F0F0, 0xFDF6E8, 0x86787D,
         gstHorizontal},
        {"root holds text", "<Theme Name=\"T\">words</Theme>", "is not a colour scheme", "T", 0xF0F0F0,
         0xFDF6E8, 0x86787D, gstHorizontal},
        {"bad colour", badColor,
         PositionOf(badColor, "clBluish") +
             ": StartFillColor \"clBluish\" of Detail tbPushButtonHot is not a colour",
         "Home", homeNormalStart, 0xFDF6E8, 0x86787D, gstHorizontal},
        {"bad integer", badInteger,
         PositionOf(badInteger, "16x") + ": FixedNumber \"16x\" of ThemedElement teEdit is not an integer",
         "Home", homeNormalStart, 0xCCF4FF, 0x86787D, gstHorizontal},
        {"style out of range", badStyle,
         "GradientStyle \"10\" of ThemedElement teTab is not a gradient style", "Home", homeNormalStart,
         0xCCF4FF, homeFrame, gstHorizontal},
    };
    for (const Case& c : cases) {
        TFormsScope forms;
        TNuvSimpleGradientThemeRenderer r;
        // Every element gets gstHorizontal before the theme is switched off. TabStyle then shows
        // whether teTab was read, and the load must enable the renderer again.
        r.ActivateTheme("Velisto", "VistaBasic");
        for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e)
            r.Colors().SetGradientSettings(TThemedElement(e), {gccCalculated, 16, 2, gstHorizontal});
        r.DeactivateTheme();
        forms.Forms.Log.clear();

        EXPECT_FALSE(r.LoadThemeFromStream(c.Text, "Homestead")) << c.What;
        EXPECT_NE(r.LastThemeFileError().find(c.ErrorHas), std::string::npos)
            << c.What << ": " << r.LastThemeFileError();
        // Even a failed load leaves the renderer enabled and outside an update.
        EXPECT_TRUE(r.GetEnabled()) << c.What;
        EXPECT_FALSE(r.Colors().IsUpdating()) << c.What;
        // The theme name is taken from the root even when no scheme follows; unparsable text
        // leaves Velisto.
        EXPECT_EQ(r.ThemeName(), c.ThemeName) << c.What;
        EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), c.PushNormalStart) << c.What;
        EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonHot, ciStart), c.PushHotStart) << c.What;
        EXPECT_EQ(r.Colors().GetEditFrameColors(teEditTextNormal), c.EditFrame) << c.What;
        EXPECT_EQ(r.Colors().GetGradientSettings(teTab).GradientStyle, c.TabStyle) << c.What;
        // A scheme that was started repaints once; a document without one does not.
        EXPECT_EQ(forms.Forms.Changes(), c.PushNormalStart == homeNormalStart ? 1 : 0) << c.What;
    }

    // A missing or unreadable file.
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    const fs::path missing = Dir / "missing.xml";
    // The error for a missing file names its path.
    EXPECT_FALSE(r.LoadThemeFromFile(missing.string(), "Blue"));
    EXPECT_NE(r.LastThemeFileError().find(missing.string()), std::string::npos) << r.LastThemeFileError();
    // A directory path is refused as not a file.
    EXPECT_FALSE(r.LoadThemeFromFile(Dir.string(), "Blue"));
    EXPECT_NE(r.LastThemeFileError().find("is not a file"), std::string::npos) << r.LastThemeFileError();
    const fs::path bad = Dir / "bad.xml";
    WriteFile(bad, badColor);
    EXPECT_FALSE(r.LoadThemeFromFile(bad.string(), "Homestead"));
    // A load error from a file starts with the path, then the position inside it.
    EXPECT_EQ(r.LastThemeFileError().rfind(bad.string() + ": " + PositionOf(badColor, "clBluish"), 0), 0u)
        << r.LastThemeFileError();
    // Colours read before the bad entry stay applied.
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), homeNormalStart);
}

TEST_F(ThemeFile, UnparsableExistingContentSurvivesASave) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    const std::string precious = "My notes <not xml\nsecond line & more";

    std::string stream = precious;
    // The existing text is not XML, so the save fails and leaves the stream exactly as it was.
    EXPECT_FALSE(r.SaveThemeToStream(stream, "Velisto", "Blue"));
    EXPECT_EQ(stream, precious);
    EXPECT_NE(r.LastThemeFileError().find("not an XML document"), std::string::npos);

    const fs::path file = Dir / "notes.xml";
    WriteFile(file, precious);
    ::chmod(file.c_str(), 0640);
    // The same refusal for a file keeps its bytes and leaves no other file in the directory.
    EXPECT_FALSE(r.SaveThemeToFile(file.string(), "Velisto", "Blue"));
    EXPECT_EQ(ReadFile(file), precious);
    EXPECT_EQ(r.LastThemeFileError().rfind(
                  file.string() + ": the existing content is not an XML document (line ", 0),
              0u)
        << r.LastThemeFileError();
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"notes.xml"});

    // A good save keeps the file's permissions; a save into a missing folder fails cleanly.
    const fs::path theme = Dir / "theme.xml";
    // An empty existing file counts as no document, so the save succeeds, and the 0640 permissions
    // survive the rewrite.
    WriteFile(theme, "");
    ::chmod(theme.c_str(), 0640);
    ASSERT_TRUE(r.SaveThemeToFile(theme.string(), "Velisto", "Blue")) << r.LastThemeFileError();
    EXPECT_EQ(fs::status(theme).permissions(), fs::perms(0640));
    // A save into a missing folder fails with a message and creates nothing.
    EXPECT_FALSE(r.SaveThemeToFile((Dir / "no-such-dir" / "x.xml").string(), "Velisto", "Blue"));
    EXPECT_FALSE(r.LastThemeFileError().empty());
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"notes.xml", "theme.xml"}));
}

// A save rewrites the scheme it stores and copies the rest of the document as it stands, so
// the size of a save follows the size of the file, however deeply the user's own parts nest.
TEST_F(ThemeFile, SavingKeepsTheDocumentsFormattingAndRefusesAbsurdNesting) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    std::string fresh;
    ASSERT_TRUE(r.SaveThemeToStream(fresh, "Velisto", "Blue"));

    auto nested = [](int depth) {
        std::string s;
        for (int i = 1; i < depth; ++i)
            s += "<a>";
        s += "<a/>";
        for (int i = 1; i < depth; ++i)
            s += "</a>";
        return s;
    };
    // The user's element has a tab before it, blank lines after it, spaces inside its start tag
    // and 200 levels of nesting.
    const std::string mine = "\t<Mine   >" + nested(200) + "</Mine>\n\n";
    const std::string before = "<Theme Name=\"T\">\n" + mine + "</Theme>\n";
    std::string stream = before;
    ASSERT_TRUE(r.SaveThemeToStream(stream, "Velisto", "Blue")) << r.LastThemeFileError();
    // The copy keeps the tab and line breaks around Mine but drops the spaces inside its tag; the
    // saved scheme follows it at two-space indentation.
    EXPECT_NE(stream.find("\n\t<Mine>" + nested(200) + "</Mine>\n  <ColorScheme Name=\"Blue\">\n    <Globals>"),
              std::string::npos)
        << stream.substr(0, 800);
    EXPECT_TRUE(stream.ends_with("\n  </ColorScheme>\n\n</Theme>\n")) << stream.substr(stream.size() - 100);
    // The result stays below the old document plus a fresh save, so copying the nested part did
    // not grow it.
    EXPECT_LT(stream.size(), before.size() + fresh.size());
    // The scheme written into it reads back.
    TNuvSimpleGradientThemeRenderer back;
    EXPECT_TRUE(back.LoadThemeFromStream(stream, "Blue")) << back.LastThemeFileError();
    EXPECT_EQ(Stored(back), Stored(r));

    // Twenty thousand levels: refused by the loader and by a save into it, which leaves it alone.
    // The sanitizers' larger stack frames would test the XML parser's own limits rather than
    // ours, so that build goes a tenth as deep.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int Levels = 2000;
#else
    constexpr int Levels = 20000;
#endif
    const std::string deep =
        "<Theme Name=\"T\"><ColorScheme Name=\"Blue\">" + nested(Levels) + "</ColorScheme></Theme>";
    EXPECT_FALSE(back.LoadThemeFromStream(deep, "Blue"));
    // Theme is level 1, ColorScheme level 2, and the prefix is 41 characters long. Each <a> adds
    // 3, so the tag at level 257 starts at column 42 + 254 × 3 = 804, in either build.
    EXPECT_EQ(back.LastThemeFileError(), "line 1, column 804: elements nested deeper than 256 levels");
    stream = deep;
    EXPECT_FALSE(r.SaveThemeToStream(stream, "Velisto", "Blue"));
    // The refused save leaves the stream untouched and says so in its message.
    EXPECT_EQ(stream, deep);
    EXPECT_EQ(r.LastThemeFileError(),
              "line 1, column 804: elements nested deeper than 256 levels; nothing was written");
}

// Messages quote a short, escaped excerpt of what the file holds, never raw control characters.
TEST_F(ThemeFile, ErrorsQuoteAShortEscapedExcerpt) {
    struct Case {
        std::string Value;
        std::string Quoted;
    } cases[] = {
        {"clBlu\nish", "\"clBlu\\nish\""},
        {"\x1b[31mred", "\"\\x1b[31mred\""},
        {"a\"b\\c\xc2\x9b", "\"a\\\"b\\\\c\\u009b\""},
        {std::string(1000000, 'x'), "\"" + std::string(32, 'x') + "...\""},
        {"caf\xc3\xa9\xff", "\"caf\xc3\xa9\\xff\""},
    };
    for (const Case& c : cases) {
        // The excerpt escapes newline, ESC, quote, backslash, the C1 control U+009B and bytes that
        // are not UTF-8. It keeps valid UTF-8 such as é and cuts long text to 32 characters plus
        // an ellipsis.
        EXPECT_EQ(NuvQuotedExcerpt(c.Value), c.Quoted);
        pugi::xml_document doc;
        // A minimal document whose only colour is the case's value, built through pugixml so the
        // value is escaped as XML.
        pugi::xml_node text = doc.append_child("Theme").append_child("ColorScheme").append_child("Globals").append_child("Text");
        text.append_attribute("Name") = "EnabledTextColor";
        text.append_attribute("Value") = c.Value.c_str();
        std::ostringstream out;
        doc.save(out);
        TNuvSimpleGradientThemeRenderer r;
        EXPECT_FALSE(r.LoadThemeFromStream(out.str(), "x"));
        const std::string& error = r.LastThemeFileError();
        EXPECT_NE(error.find("Value " + c.Quoted + " of Text EnabledTextColor is not a colour"), std::string::npos)
            << error;
        // Even the million-character value yields a message under 200 characters.
        EXPECT_LT(error.size(), 200u);
    }
}

TEST_F(ThemeFile, CheckQuotesAnUnknownAttributesNameAsAShortExcerpt) {
    // A 100000-character attribute name that ends in a byte that is not UTF-8.
    const std::string name = std::string(100000, 'x') + "\xff";
    const std::string doc = "<Theme Name=\"x\">\n<ColorScheme Name=\"A\">\n<ThemedElement Name=\"teEdit\" " + name +
                            "=\"1\"/>\n</ColorScheme>\n</Theme>\n";
    TNuvSimpleGradientThemeRenderer r;
    // The check reports problems as text instead of loading colours.
    const TNuvThemeFileCheck check = r.CheckThemeStream(doc);
    const auto found = std::find_if(check.Problems.begin(), check.Problems.end(), [](const std::string& p) {
        return p.find("unknown attribute") != std::string::npos;
    });
    ASSERT_NE(found, check.Problems.end());
    // Column 30 is where the name starts, after the 29 characters of <ThemedElement Name="teEdit"
    // and the space that follows.
    EXPECT_TRUE(found->starts_with("line 3, column 30: unknown attribute \"" + std::string(32, 'x') +
                                   "...\" of ThemedElement teEdit"))
        << *found;
    EXPECT_LT(found->size(), 200u);
}

// A check of a file written here finds nothing; one of thousands of broken entries reports the
// first two hundred and counts the rest.
TEST_F(ThemeFile, CheckingAFileReportsAtMostTwoHundredProblems) {
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Homestead");
    std::string good;
    ASSERT_TRUE(r.SaveThemeToStream(good, "Home", "Homestead"));
    // A file this renderer wrote parses, lists its one scheme and has no problems.
    const TNuvThemeFileCheck clean = r.CheckThemeStream(good);
    EXPECT_TRUE(clean.Parsed);
    EXPECT_EQ(clean.SchemeNames, std::vector<std::string>{"Homestead"});
    EXPECT_EQ(clean.Problems, std::vector<std::string>{});

    std::string broken = good;
    std::string junk;
    for (int i = 0; i < 5000; ++i)
        junk += "<Detail Name=\"tbPushButtonHat\"/>";
    const std::string anchor = "<Detail Name=\"tbButtonDontCare\"";
    // The unknown Details go just before the first Detail of teButton.
    broken.insert(broken.find(anchor), junk);
    const TNuvThemeFileCheck check = r.CheckThemeStream(broken);
    // 5000 unknown Details give 200 reported lines plus one summary line for 5000 − 200 = 4800.
    ASSERT_EQ(check.Problems.size(), 201u);
    // The unknown name is paired with the nearest known Detail name.
    EXPECT_NE(check.Problems.front().find("unknown Detail \"tbPushButtonHat\" in ThemedElement teButton (the "
                                          "nearest known is tbPushButtonHot)"),
              std::string::npos)
        << check.Problems.front();
    EXPECT_EQ(check.Problems.back(), "and 4800 more problems");
}

// A save replaces the user's file and nothing else, as an ordinary user sees it.
TEST_F(ThemeFile, SavingRefusesWhatItMustNotReplace) {
    const fs::path root = Dir;
    // Checks run inside RunUnprivileged; failures are gathered into the returned text, which must
    // come back empty.
    const std::string report = RunUnprivileged(root, [&] {
        std::string failures;
        auto check = [&](bool ok, const std::string& what) {
            if (!ok) failures += what + "\n";
        };
        TNuvSimpleGradientThemeRenderer r;
        r.ActivateTheme("Velisto", "Blue");
        const std::string before = "<Theme Name=\"Old\"/>";

        const fs::path readOnly = root / "ro.xml";
        WriteFile(readOnly, before);
        ::chmod(readOnly.c_str(), 0444);
        // A 0444 file is refused by default, with a message that quotes its path.
        check(!r.SaveThemeToFile(readOnly.string(), "Velisto", "Blue"), "a read-only file was replaced");
        check(r.LastThemeFileError() == "\"" + readOnly.string() + "\" is read-only; nothing was written",
              "read-only: " + r.LastThemeFileError());
        check(ReadFile(readOnly) == before, "the read-only file changed");
        // The trailing true forces the write: the scheme is merged in and the 0444 mode is kept.
        check(r.SaveThemeToFile(readOnly.string(), "Velisto", "Blue", true), "forced: " + r.LastThemeFileError());
        check(ReadFile(readOnly).find("ColorScheme Name=\"Blue\"") != std::string::npos, "forced: not merged");
        check(fs::status(readOnly).permissions() == fs::perms(0444), "forced: the permissions changed");

        const fs::path real = root / "real.xml", link = root / "link.xml";
        WriteFile(real, before);
        fs::create_symlink("real.xml", link);
        // Saving through a symlink keeps the link and merges into its target.
        check(r.SaveThemeToFile(link.string(), "Velisto", "Blue"), "link: " + r.LastThemeFileError());
        check(fs::is_symlink(link), "the link was replaced");
        check(ReadFile(real).find("ColorScheme Name=\"Blue\"") != std::string::npos, "link: target not merged");

        const fs::path fifo = root / "pipe.xml";
        ::mkfifo(fifo.c_str(), 0644);
        // A FIFO is refused, and the message begins with its quoted path.
        check(!r.SaveThemeToFile(fifo.string(), "Velisto", "Blue"), "a FIFO was written");
        check(r.LastThemeFileError().find("\"" + fifo.string() + "\" is") == 0, "FIFO: " + r.LastThemeFileError());

        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        // No temporary or backup files remain beside the four entries.
        check(names == std::vector<std::string>{"link.xml", "pipe.xml", "real.xml", "ro.xml"},
              "other files were left behind");
        return failures;
    });
    EXPECT_EQ(report, "");
}

TEST_F(ThemeFile, ActivatingAFileLoadsItAndReenablingReloadsIt) {
    TNuvSimpleGradientThemeRenderer source;
    source.ActivateTheme("Velisto", "Homestead");
    source.Colors().SetBtnFillColors(tbPushButtonHot, ciEnd, 0x0A0B0C);
    const fs::path file = Dir / "home.xml";
    ASSERT_TRUE(source.SaveThemeToFile(file.string(), "Home Theme", "Homestead"));

    TFormsScope forms;
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    forms.Forms.Log.clear();
    // A file path given as the theme loads that file's Homestead scheme, repaints once and
    // remembers the absolute path.
    ASSERT_TRUE(r.ActivateTheme(file.string(), "Homestead")) << r.LastThemeFileError();
    EXPECT_EQ(forms.Forms.Changes(), 1);
    EXPECT_EQ(r.Theme(), sgtCustom);
    EXPECT_EQ(r.ThemeName(), "Home Theme");
    EXPECT_EQ(r.ColorSchemeName(), "Homestead");
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd), 0x0A0B0Cu);
    EXPECT_EQ(r.ThemeFileName(), fs::absolute(file).string());

    r.Colors().SetBtnFillColors(tbPushButtonHot, ciEnd, 0x010101);
    r.SetEnabled(false);
    // Re-enabling reloads the remembered file, so the edit made just above is lost.
    r.SetEnabled(true);
    EXPECT_TRUE(r.GetEnabled());
    // the edit is lost, the file is back
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd), 0x0A0B0Cu);

    // A file that loads only partly (a Detail is missing) still applied its colours: it is the
    // file that re-enabling brings back, and the renderer stays on.
    std::string partial = ReadFile(file);
    const std::string hotEntry = "<Detail Name=\"tbPushButtonHot\"";
    const std::size_t hot = partial.find(hotEntry);
    // Erases the whole tbPushButtonHot Detail tag, up to its closing '>'.
    partial.erase(hot, partial.find('>', hot) + 1 - hot);
    const fs::path partFile = Dir / "part.xml";
    WriteFile(partFile, partial);
    // The load reports failure, yet the file is remembered and its colours are applied.
    EXPECT_FALSE(r.ActivateTheme(partFile.string(), "Homestead"));
    EXPECT_EQ(r.ThemeFileName(), fs::absolute(partFile).string());
    r.Colors().SetBtnFillColors(tbPushButtonNormal, ciStart, 0x010101);
    // Re-enabling reloads the partial file, putting the Homestead normal start back over the edit.
    r.SetEnabled(true);
    EXPECT_TRUE(r.GetEnabled());
    EXPECT_EQ(r.Theme(), sgtCustom);
    EXPECT_EQ(r.ThemeName(), "Home Theme");
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), 0xDEF7F4u);

    // A built-in scheme afterwards is what re-enabling brings back.
    r.ActivateTheme("Velisto", "Metallic");
    // Activating a built-in scheme forgets the file.
    EXPECT_TRUE(r.ThemeFileName().empty());
    r.SetEnabled(true);
    EXPECT_EQ(r.Theme(), sgtVelisto);
    // Re-enabling now restores the built-in Metallic colours, not the file's.
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), 0xFAF4F3u);
}

} // namespace
