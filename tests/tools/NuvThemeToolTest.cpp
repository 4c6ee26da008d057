// Runs the built nuv-theme program and checks what it prints, the pictures and files it writes and
// its exit status. Pictures of details are compared with the same detail painted in this process
// through the theme services, so the test follows the renderers rather than restating them.

#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "support/PixelPicture.h"
#include "support/ScratchDirTest.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Each test runs the program through Run, which spawns it with standard output and error sent to
// files in the test's scratch folder and returns the exit status and both texts as a TRun. Lines
// and Has turn that text into lines and look for exact matches, and Entries lists the folder so a
// test can check which files a run left behind. Renderer sets up the process-wide NuvThemeServices
// the way the program does, and a test must call it before any in-process DrawElement. The tests
// then paint the same detail into a TBitmap and compare it with the PNG the program wrote.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The result of one run of the program: its exit status and everything it wrote to standard output
// and standard error.
struct TRun {
    // Stays -1 when posix_spawn fails or the child ends by a signal, so every check for exit 0, 1
    // or 2 then fails.
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// Splits text at newlines. getline drops the final newline, so "a\nb\n" gives {"a", "b"} with no
// empty last entry, "a\n\nb" keeps the empty middle line, and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Fixture whose Dir, from ScratchDirTest, holds every file a test and the program write.
class NuvThemeTool : public ScratchDirTest {
protected:
    NuvThemeTool() : ScratchDirTest("nuv-theme-tool") {}

    // Runs the program with its output captured in files of the test's folder.
    TRun Run(std::vector<std::string> args) const {
        // The capture files are dot-named inside Dir and removed before Run returns, so Entries
        // shows only files the program itself wrote.
        const fs::path out = Dir / ".stdout", err = Dir / ".stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 are opened in the child only, and O_TRUNC makes each run start with
        // empty capture files.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // args is taken by value, so putting the program path in as argv[0] leaves the caller's
        // vector untouched.
        args.insert(args.begin(), NUV_THEME_TOOL);
        std::vector<char*> argv;
        // data() gives writable pointers into the strings of args, which outlive posix_spawn; the
        // argv array must end with a null pointer.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        TRun r;
        // The child gets this process's environment unchanged and no spawn attributes.
        if (posix_spawn(&pid, NUV_THEME_TOOL, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            // Waiting for the child before reading the files makes sure its output is complete.
            waitpid(pid, &status, 0);
            r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // The file actions were initialised whether or not the spawn succeeded, so they are
        // destroyed on both paths.
        posix_spawn_file_actions_destroy(&actions);
        r.Out = ReadFile(out);
        r.Err = ReadFile(err);
        fs::remove(out);
        fs::remove(err);
        return r;
    }

    // A path inside Dir, used both for arguments passed to the program and for reading its files
    // back.
    [[nodiscard]] std::string P(const std::string& name) const { return (Dir / name).string(); }

    // Top-level names of Dir, sorted so a test can compare them with a literal vector whatever
    // order the directory iterator yields.
    [[nodiscard]] std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Uses EXPECT rather than ASSERT, so a failed load records the file and error and the test goes on
// with b as it stands.
TBitmap LoadPng(const std::string& file) {
    TBitmap b;
    std::string error;
    EXPECT_TRUE(b.LoadFromPNGFile(file, &error)) << file << ": " << error;
    return b;
}

// Starts the services in this process as the program does.
TNuvBaseSGThemeRenderer& Renderer(bool extended, const std::string& scheme = "Blue") {
    // Both renderers are registered before one is selected by name. Tests call this once per case,
    // so the selection and the active scheme follow each case's flags.
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();
    NuvThemeServices().SelectThemeRenderer(extended ? SNuvExtSimpleGradientRendererName
                                                    : SNuvSimpleGradientRendererName);
    // Theme Velisto and scheme Blue are the defaults the dump header reports when the program runs
    // without options.
    NuvThemeServices().ActivateTheme("Velisto", scheme);
    // A reference dynamic_cast throws std::bad_cast if the selected renderer is not a
    // TNuvBaseSGThemeRenderer.
    return dynamic_cast<TNuvBaseSGThemeRenderer&>(*NuvThemeServices().CurrentRenderer());
}

// One detail line of a dump as six tab-separated fields, e.g. ("teTab", "ttTabItemNormal",
// "$00E2A981", "$00FEECDD", "-") gives "detail\tteTab\tttTabItemNormal\t$00E2A981\t$00FEECDD\t-".
std::string DetailLine(const std::string& element, const std::string& detail, const std::string& start,
                       const std::string& end, const std::string& frame) {
    return "detail\t" + element + "\t" + detail + "\t" + start + "\t" + end + "\t" + frame;
}

// True only for a whole-line match, so a line that merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A dump is a header, one detail line per detail of each element with tables, two text lines, then
// one gradient line per such element.
TEST_F(NuvThemeTool, DumpListsEveryEntryInOrder) {
    const TRun r = Run({"dump"});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    std::vector<std::string> lines = Lines(r.Out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "# nuv-theme dump, renderer simple, theme Velisto, scheme Blue");
    // With the header gone, index i of lines lines up with expectedKeys[i].
    lines.erase(lines.begin());

    // The entries reachable through the metadata, element and detail ordinals ascending.
    std::vector<std::string> expectedKeys;
    TNuvBaseSGThemeRenderer& renderer = Renderer(false);
    int elements = 0;
    // Walks every element ordinal; elements without tables are skipped, as the dump prints nothing
    // for them.
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData m = renderer.Colors().GetMetaData(TThemedElement(e));
        if (!m.HasTables()) continue;
        ++elements;
        // Each key ends in a tab after the detail name, so it fixes the element and detail fields
        // exactly and leaves the colour fields unchecked.
        for (int d = 0; d < m.DetailTypeInfo->Count(); ++d)
            expectedKeys.push_back("detail\t" + std::string(NuvEnumValueName(TThemedElement(e))) + "\t" +
                                   std::string(m.DetailTypeInfo->ValueName(d)) + "\t");
    }
    // The dump prints one gradient line per element with tables, so this count is also the number
    // of gradient lines.
    ASSERT_EQ(elements, 11);
    // Detail lines plus the two text lines plus the 11 gradient lines account for every line after
    // the header.
    ASSERT_EQ(lines.size(), expectedKeys.size() + 2 + 11);
    for (std::size_t i = 0; i < expectedKeys.size(); ++i)
        ASSERT_EQ(lines[i].rfind(expectedKeys[i], 0), 0u) << lines[i];

    // Colours print as a name where one matches (clWhite, clNavy, clNone) and otherwise as $00
    // followed by six hex digits; a frame field can also read "-".
    EXPECT_TRUE(Has(lines, DetailLine("teButton", "tbPushButtonNormal", "$00FEECDD", "$00E2A981", "clNone")));
    EXPECT_TRUE(Has(lines, DetailLine("teButton", "tbPushButtonHot", "$00CCF4FF", "$0091D0FF", "clNavy")));
    EXPECT_TRUE(Has(lines, DetailLine("teTab", "ttTabItemNormal", "$00E2A981", "$00FEECDD", "-")));
    EXPECT_TRUE(Has(lines, DetailLine("teEdit", "teEditRoot", "clWhite", "clWhite", "clNavy")));
    EXPECT_EQ(lines[expectedKeys.size()], "text\tEnabledTextColor\t$00962D00");
    EXPECT_EQ(lines[expectedKeys.size() + 1], "text\tDisabledTextColor\t$008D8D8D");
    // The gradient lines follow the text lines directly; the first is teButton's and the last,
    // teTrackBar's, ends the output.
    EXPECT_EQ(lines[expectedKeys.size() + 2], "gradient\tteButton\t0\t16\t2\t1");
    EXPECT_EQ(lines.back(), "gradient\tteTrackBar\t0\t16\t2\t1");
}

TEST_F(NuvThemeTool, SchemesAndTransformsInTheOrderGiven) {
    // clHighlight resolved to its RGB value; a brightness step, even of 0, writes colours in this
    // resolved form.
    const std::string highlight = ColorToString(ColorToRGB(clHighlight));
    struct Case {
        std::vector<std::string> Args;
        std::string Line;
    } cases[] = {
        {{"--scheme", "vistabasic"},
         DetailLine("teComboBox", "tcDropDownButtonHot", "$00FDF6E8", "$00F6DBA9", "$0086787D")},
        {{"--brightness", "10", "--elements", "teButton", "--mask", "tbPushButtonNormal"},
         DetailLine("teButton", "tbPushButtonNormal", "$00FEEEE0", "$00E5B28E", "clNone")},
        {{"--brightness", "-10", "--indices", "end", "--mask", "*Normal"},
         DetailLine("teButton", "tbPushButtonNormal", "$00FEECDD", "$00DFA074", "clNone")},
        {{"--set", "clHighlight", "--mask", "tbPushButtonHot", "--brightness", "0", "--frames", "--elements",
          "teButton,teSpin", "--mask", "tbPushButtonHot"},
         DetailLine("teButton", "tbPushButtonHot", highlight, highlight, highlight)},
        {{"--set", "clHighlight", "--mask", "tbPushButtonHot", "--brightness", "0", "--indices", "start", "--mask",
          "tbPushButtonHot"},
         DetailLine("teButton", "tbPushButtonHot", highlight, "clHighlight", "clHighlight")},
        {{"--renderer", "extended", "--brightness-ext", "35"}, "extended\tColorBrightnessPercent\t35"},
        {{"--set", "clRed", "--elements", "teButton", "--mask", "tbPushButtonHot", "--indices", "start",
          "--kinds", "fill", "--replace", "clRed", "0x00FF00", "--kinds", "fill"},
         DetailLine("teButton", "tbPushButtonHot", "clLime", "$0091D0FF", "clNavy")},
        {{"--replace", "clRed", "0x00FF00", "--kinds", "fill", "--set", "clRed", "--elements", "teButton",
          "--mask", "tbPushButtonHot", "--indices", "start", "--kinds", "fill"},
         DetailLine("teButton", "tbPushButtonHot", "clRed", "$0091D0FF", "clNavy")},
        {{"--set", "16777215", "--kinds", "frame,disabledtext", "--mask", "*hot*"},
         DetailLine("teButton", "tbPushButtonHot", "$00CCF4FF", "$0091D0FF", "clWhite")},
        {{"--set", "16777215", "--kinds", "frame,disabledtext", "--mask", "*hot*"},
         "text\tDisabledTextColor\tclWhite"},
        {{"--set", "$00000080", "--elements", "teMenu"}, "text\tEnabledTextColor\tclMaroon"},
    };
    // Each case is a separate dump run with its arguments after "dump", and only one expected line
    // is looked for in its output.
    for (const Case& c : cases) {
        // Case 2 traces brightness 10 on both fills: $00FEECDD becomes $00FEEEE0 and $00E2A981
        // becomes $00E5B28E, while clNone stays. In case 3, --indices end leaves the start at
        // $00FEECDD and darkens only the end to $00DFA074.
        std::vector<std::string> args{"dump"};
        // Cases 4 and 5 differ in scope: with --frames all three colours of the hot button
        // resolve, while --indices start resolves the start only and leaves the end and frame at
        // clHighlight. Cases 7 and 8 show the order given counts: the replace turns clRed into
        // clLime only if it runs after the set.
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRun r = Run(args);
        ASSERT_EQ(r.Exit, 0) << r.Err;
        EXPECT_TRUE(Has(Lines(r.Out), c.Line)) << c.Line;
    }
}

// A theme file saved with a set of transforms must load back to the same tables that those
// transforms give directly.
TEST_F(NuvThemeTool, SaveThenDumpOfTheFileGivesTheSameTables) {
    const std::vector<std::string> transform{"--renderer",   "extended", "--scheme", "Homestead",
                                             "--brightness", "25",       "--frames", "--set",
                                             "clAqua",       "--mask",   "*Disabled"};
    std::vector<std::string> save{"save", "--theme-name", "Tool Theme", "--scheme-name", "Mine", P("t.xml")};
    save.insert(save.end(), transform.begin(), transform.end());
    const TRun saved = Run(save);
    ASSERT_EQ(saved.Exit, 0) << saved.Err;
    // A successful save prints nothing to either stream.
    EXPECT_EQ(saved.Out + saved.Err, "");

    std::vector<std::string> dump{"dump"};
    dump.insert(dump.end(), transform.begin(), transform.end());
    const TRun direct = Run(dump);
    // The file is read by the scheme name given to save, not by the scheme the transforms started
    // from.
    const TRun fromFile = Run({"dump", "--renderer", "extended", "--theme", P("t.xml"), "--scheme", "Mine"});
    ASSERT_EQ(fromFile.Exit, 0) << fromFile.Err;
    // The same tables; the header names the theme and scheme each came from.
    auto body = [](const std::string& dump) { return dump.substr(dump.find('\n') + 1); };
    EXPECT_EQ(body(fromFile.Out), body(direct.Out));
    EXPECT_EQ(fromFile.Out.substr(0, fromFile.Out.find('\n')),
              "# nuv-theme dump, renderer extended, theme Tool Theme, scheme Mine");

    const TRun check = Run({"check", P("t.xml")});
    EXPECT_EQ(check.Exit, 0) << check.Err;
    // check prints one confirmation line naming the theme and scheme it found.
    EXPECT_EQ(check.Out, P("t.xml") + ": theme \"Tool Theme\", scheme \"Mine\" loads\n");

    // Saving again merges: a second scheme after the first, in the file's own theme.
    ASSERT_EQ(Run({"save", "--scheme-name", "Second", P("t.xml")}).Exit, 0);
    TNuvSimpleGradientThemeRenderer r;
    ASSERT_TRUE(r.LoadThemeFromFile(P("t.xml"), "Mine")) << r.LastThemeFileError();
    // The clAqua that the transform set on the *Disabled details survived the save.
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonDisabled, ciStart), clAqua);
    ASSERT_TRUE(r.LoadThemeFromFile(P("t.xml"), "Second"));
    EXPECT_EQ(r.ThemeName(), "Tool Theme") << "the file's theme name, not the current theme's";
    // $00FEECDD is Blue's start colour for tbPushButtonNormal, as the first dump test shows.
    EXPECT_EQ(r.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), 0xFEECDDu);
    // Merging into the file left no backup or temporary files in the folder.
    EXPECT_EQ(Entries(), std::vector<std::string>{"t.xml"});

    // Renamed only when asked; a new file takes the current theme's name.
    ASSERT_EQ(Run({"save", "--theme-name", "Ocean", "--scheme-name", "Third", P("t.xml")}).Exit, 0);
    ASSERT_TRUE(r.LoadThemeFromFile(P("t.xml"), "Mine"));
    EXPECT_EQ(r.ThemeName(), "Ocean");
    // Without options a new file holds the current theme Velisto under its scheme name, Blue.
    ASSERT_EQ(Run({"save", P("new.xml")}).Exit, 0);
    ASSERT_TRUE(r.LoadThemeFromFile(P("new.xml"), "Blue"));
    EXPECT_EQ(r.ThemeName(), "Velisto");
    std::filesystem::remove(P("new.xml"));
}

TEST_F(NuvThemeTool, CheckReportsEveryProblemWithItsPlace) {
    // The file has one mistake per reported line: a wrong Type, a colour that is not one, a
    // misspelt Text name, element and attribute, an out-of-range CountType, a detail without
    // FrameColor, a repeated detail and a repeated scheme.
    std::ofstream(P("bad.xml"))
        << "<Theme Name=\"x\" Type=\"Wrong\">\n"
           "  <ColorScheme Name=\"A\">\n"
           "    <Globals><Text Name=\"EnabledTextColor\" Value=\"clBluish\"/><Text Name=\"DisabledTextColour\"/></Globals>\n"
           "    <ThemedElement Name=\"teButon\"/>\n"
           "    <ThemedElement Name=\"teEdit\" CountType=\"7\" GradientStile=\"1\">\n"
           "      <Detail Name=\"teEditTextNormal\" StartFillColor=\"clRed\" EndFillColor=\"clRed\"/>\n"
           "      <Detail Name=\"teEditTextNormal\" StartFillColor=\"clRed\" EndFillColor=\"clRed\" FrameColor=\"clRed\"/>\n"
           "    </ThemedElement>\n"
           "  </ColorScheme>\n"
           "  <ColorScheme Name=\"A\"/>\n"
           "</Theme>\n";
    const TRun r = Run({"check", P("bad.xml")});
    // Exit 1 means the file was read and has problems; missing files and unknown schemes exit 2,
    // as the cases below show.
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out, "");
    const std::string at = "nuv-theme: " + P("bad.xml") + ": ";
    const std::vector<std::string> lines = Lines(r.Err);
    for (const std::string& expected : {
             at + "line 1, column 23: Type \"Wrong\" of Theme is not \"Nuv Simple Gradient Theme\"",
             at + "line 3, column 51: Value \"clBluish\" of Text EnabledTextColor is not a colour",
             at + "line 3, column 74: unknown Text \"DisabledTextColour\" (the nearest known is DisabledTextColor)",
             at + "line 3, column 5: Globals has no Text DisabledTextColor (that colour is kept)",
             at + "line 4, column 26: unknown ThemedElement \"teButon\" (the nearest known is teButton)",
             at + "line 5, column 45: CountType \"7\" of ThemedElement teEdit is out of range (0 to 1)",
             at + "line 5, column 48: unknown attribute \"GradientStile\" of ThemedElement teEdit (the nearest known is "
                  "GradientStyle)",
             at + "line 6, column 7: Detail teEditTextNormal of ThemedElement teEdit has no FrameColor (read as clNone)",
             at + "line 7, column 7: a second Detail teEditTextNormal in ThemedElement teEdit (ignored)",
             at + "line 10, column 3: a second ColorScheme \"A\" (ignored)",
         })
        EXPECT_TRUE(Has(lines, expected)) << expected << "\n" << r.Err;
    // The details and elements the scheme lacks, one line each, and nothing else.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        // Only the start of the line is fixed, because the list of missing details goes on past
        // the first names.
        return l.starts_with(at + "line 5, column 5: ThemedElement teEdit has no Detail teEditDontCare, teEditRoot");
    })) << r.Err;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.starts_with(at + "line 2, column 3: ColorScheme \"A\" has no ThemedElement teButton, teComboBox, "
                                  "teHeader");
    })) << r.Err;
    // The ten exact lines plus the two missing-item lines make twelve, so nothing else may be
    // reported.
    EXPECT_EQ(lines.size(), 12u) << r.Err;

    // Elements left open at the end of the file; check reports the parse failure with its position
    // as a single line.
    std::ofstream(P("cut.xml")) << "<Theme Name=\"x\">\n  <ColorScheme Name=\"A\">\n";
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        std::string Err;
    } cases[] = {
        {{"check", P("cut.xml"), "--scheme", "A"},
         1,
         "nuv-theme: " + P("cut.xml") + ": not an XML document (line 2, column 25: "},
        {{"check", P("missing.xml")}, 2, "nuv-theme: cannot open theme file \"" + P("missing.xml") + "\"\n"},
        {{"check", P("bad.xml"), "--scheme", "Other"},
         2,
         "nuv-theme: no colour scheme \"Other\" in " + P("bad.xml") + " (it holds \"A\")\n"},
    };
    // Each case checks the start of standard error, that it is exactly one line, and that standard
    // output stays empty.
    for (const Case& c : cases) {
        const TRun run = Run(c.Args);
        EXPECT_EQ(run.Exit, c.Exit) << c.Args[1];
        EXPECT_EQ(run.Err.rfind(c.Err, 0), 0u) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

// The help text must name every command and the main options, and each command's help must begin
// with its usage line.
TEST_F(NuvThemeTool, HelpVersionAndTheNamesTheOtherCommandsAccept) {
    const TRun help = Run({"--help"});
    EXPECT_EQ(help.Exit, 0);
    for (const char* word : {"usage: nuv-theme", "list elements", "--force", "--mask", "--indices", "--kinds",
                             "--frames", "--background", "-o -", "--version", "help COMMAND"})
        EXPECT_NE(help.Out.find(word), std::string::npos) << word;
    for (const char* command : {"dump", "render", "gallery", "fill", "save", "check", "list"}) {
        // "help COMMAND" and "COMMAND --help" must print the same text.
        const TRun a = Run({"help", command}), b = Run({command, "--help"});
        EXPECT_EQ(a.Exit, 0) << command;
        EXPECT_EQ(a.Out.rfind(std::string("usage: nuv-theme ") + command, 0), 0u) << a.Out;
        EXPECT_EQ(b.Out, a.Out) << command;
    }
    EXPECT_NE(Run({"help", "render"}).Out.find("--detail"), std::string::npos);
    // Help for an unknown command fails with exit 2.
    EXPECT_EQ(Run({"help", "paint"}).Exit, 2);
    const TRun version = Run({"--version"});
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out.rfind("nuv-theme ", 0), 0u);
    // The version output is a single line.
    EXPECT_EQ(std::count(version.Out.begin(), version.Out.end(), '\n'), 1);

    // An error names the help that lists what it is about.
    const TRun wrong = Run({"render", "--colour", "x"});
    // A wrong option points the user to the help of the command it was given to.
    EXPECT_NE(wrong.Err.find("(nuv-theme help render lists its options)"), std::string::npos) << wrong.Err;

    // Schemes are listed in a fixed order, not sorted, and each name must be accepted by dump
    // --scheme.
    EXPECT_EQ(Run({"list", "schemes"}).Out, "Blue\nMetallic\nHomestead\nVistaBasic\n");
    for (const std::string& scheme : Lines(Run({"list", "schemes"}).Out))
        EXPECT_EQ(Run({"dump", "--scheme", scheme}).Exit, 0) << scheme;
    const std::vector<std::string> elements = Lines(Run({"list", "elements"}).Out);
    // Every element ordinal is listed, including the elements without tables that dump skips.
    ASSERT_EQ(elements.size(), std::size_t(NuvEnumCount<TThemedElement>));
    EXPECT_EQ(elements.front(), "teButton");
    std::vector<std::string> tabs;
    for (int d = 0; d < DetailTypeInfo(teTab)->Count(); ++d)
        tabs.emplace_back(DetailTypeInfo(teTab)->ValueName(d));
    // Details of one element come in ordinal order, one name per line; without an element each
    // line is element, tab, detail.
    EXPECT_EQ(Lines(Run({"list", "details", "teTab"}).Out), tabs);
    const std::vector<std::string> all = Lines(Run({"list", "details"}).Out);
    EXPECT_TRUE(Has(all, "teTab\tttTabItemNormal"));
    EXPECT_TRUE(Has(all, "teButton\ttbPushButtonHot"));
    const std::vector<std::string> styles = Lines(Run({"list", "styles"}).Out);
    ASSERT_EQ(styles.size(), 10u);
    EXPECT_EQ(styles.front(), "gstHorizontal");
    const std::vector<std::string> colors = Lines(Run({"list", "colors"}).Out);
    ASSERT_EQ(colors.size(), 52u);
    EXPECT_EQ(colors.front(), "clBlack\t$00000000");
    EXPECT_TRUE(Has(colors, "clHighlight\t$FF00000D"));
    // An unknown element and an unknown list topic both exit 2.
    EXPECT_EQ(Run({"list", "details", "teGadget"}).Exit, 2);
    EXPECT_EQ(Run({"list", "fonts"}).Exit, 2);
}

TEST_F(NuvThemeTool, PicturesToStandardOutputAndWithoutBackground) {
    const TRun file = Run({"render", "--element", "teButton", "--detail", "tbPushButtonHot", "-o", P("f.png")});
    ASSERT_EQ(file.Exit, 0) << file.Err;
    const TRun piped = Run({"render", "--element", "teButton", "--detail", "tbPushButtonHot", "-o", "-"});
    ASSERT_EQ(piped.Exit, 0) << piped.Err;
    // "-o -" writes the same PNG bytes to standard output that -o writes to a file.
    EXPECT_EQ(piped.Out, ReadFile(P("f.png")));

    // Transparent around the detail, opaque and as painted on it.
    ASSERT_EQ(Run({"render", "--element", "teButton", "--detail", "tbPushButtonHot", "--rect", "4,4,56,20",
                   "--background", "none", "-o", P("t.png")})
                  .Exit,
              0);
    const TBitmap t = LoadPng(P("t.png"));
    // With --background none the picture is 32-bit, the alpha being byte 3 of each 4-byte pixel.
    // (0, 0) lies outside the rectangle 4,4,56,20 and (10, 10) inside it.
    ASSERT_EQ(t.PixelFormat(), pf32bit);
    EXPECT_EQ(t.ScanLine(0)[3], 0);
    EXPECT_EQ(t.ScanLine(10)[10 * 4 + 3], 255);
    const TBitmap opaque = LoadPng(P("f.png"));
    (void)opaque;
    TNuvBaseSGThemeRenderer& renderer = Renderer(false);
    (void)renderer;
    // Same size as the program's picture; the fuchsia fill marks every pixel the detail leaves
    // alone.
    TBitmap expected(60, 24, pf24bit);
    expected.Fill(clFuchsia);
    NuvThemeServices().DrawElement(ttmNative, expected.Canvas().Handle(), tbPushButtonHot, TRect{4, 4, 56, 20},
                                   nullptr);
    // Wherever the detail painted it is opaque and as painted; elsewhere (the corners it leaves
    // out too) the picture is transparent.
    int painted = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool covered = expected.GetPixel(x, y) != clFuchsia;
            painted += covered;
            ASSERT_EQ(t.ScanLine(y)[x * 4 + 3], covered ? 255 : 0) << x << "," << y;
            if (covered) {
                // Colours are compared only where the detail painted; the test sets no rule for
                // the colour values of transparent pixels.
                ASSERT_EQ(t.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
            }
        }
    // The rectangle covers 52 × 16 = 832 pixels, so more than 480 painted means most of it, while
    // the corners may be left out.
    EXPECT_GT(painted, 40 * 12);

    // A detail that paints nothing is crossed out in the gallery. With the Blue scheme the
    // disabled push button paints nothing on white; it is the sixth cell of the first row, whose
    // 72 x 28 swatch starts at (8 + 5 * 190, 8 + 22 + 22).
    TBitmap swatch(72, 28, pf24bit);
    swatch.Fill(clWhite);
    NuvThemeServices().DrawElement(ttmNative, swatch.Canvas().Handle(), tbPushButtonDisabled, TRect{0, 0, 72, 28},
                                   nullptr);
    // Proves the swatch stays white, so the gallery cell below must be crossed out rather than
    // left blank.
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 72; ++x)
            ASSERT_EQ(swatch.GetPixel(x, y), clWhite) << x << "," << y;
    ASSERT_EQ(Run({"gallery", "-o", P("g.png")}).Exit, 0);
    const TBitmap g = LoadPng(P("g.png"));
    // left = 8 + 5 × 190 = 958 and top = 8 + 22 + 22 = 52.
    const int left = 8 + 5 * 190, top = 52;
    for (const TPoint corner : {TPoint{0, 0}, TPoint{71, 27}, TPoint{0, 27}, TPoint{71, 0}})
        EXPECT_EQ(g.GetPixel(left + corner.X, top + corner.Y), clSilver) << corner.X << "," << corner.Y;
    // (36, 6) lies above the point near (36, 14) where the diagonals of a 72 × 28 swatch cross, so
    // it stays white.
    EXPECT_EQ(g.GetPixel(left + 36, top + 6), clWhite);
}

// Each case paints the same detail in this process with the same renderer, rectangle, clip and
// background and expects identical pixels.
TEST_F(NuvThemeTool, RenderPaintsTheDetailAsTheServicesDo) {
    struct Case {
        bool Extended;
        std::vector<std::string> Args;
        TThemedButton Detail;
        TRect Rect;
        std::optional<TRect> Clip;
        TColor Background;
    } cases[] = {
        {false,
         {"--detail", "tbPushButtonNormal"},
         tbPushButtonNormal,
         {0, 0, 60, 24},
         std::nullopt,
         clFuchsia},
        {false,
         {"--detail", "tbpushbuttonhot", "--size", "40x30", "--rect", "3,4,35,20", "--background", "clAqua"},
         tbPushButtonHot,
         {3, 4, 35, 20},
         std::nullopt,
         clAqua},
        {true,
         {"--detail", "tbCheckBoxCheckedNormal", "--size", "20x20", "--rect", "2,2,18,18", "--clip",
          "0,0,10,20"},
         tbCheckBoxCheckedNormal,
         {2, 2, 18, 18},
         TRect{0, 0, 10, 20},
         clFuchsia},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", "--element", "teButton", "-o", P("d.png")};
        if (c.Extended) args.insert(args.end(), {"--renderer", "extended"});
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRun r = Run(args);
        ASSERT_EQ(r.Exit, 0) << r.Err;
        const TBitmap tool = LoadPng(P("d.png"));

        TNuvBaseSGThemeRenderer& renderer = Renderer(c.Extended);
        (void)renderer;
        // Sized from the program's picture, so the default size of 60 × 24 in the first case need
        // not be restated.
        TBitmap expected(tool.Width(), tool.Height(), pf24bit);
        expected.Fill(c.Background);
        // clip lives through the DrawElement call, so its address stays valid; without --clip no
        // clip rectangle is passed.
        TRect clip = c.Clip.value_or(TRect{});
        NuvThemeServices().DrawElement(ttmNative, expected.Canvas().Handle(), c.Detail, c.Rect,
                                       c.Clip ? &clip : nullptr);
        EXPECT_TRUE(SamePixels(tool, expected)) << c.Args[1];
        // (0, 0) lies outside the rectangle or in a corner the detail leaves unpainted, so it
        // shows the background given.
        EXPECT_EQ(tool.GetPixel(0, 0), c.Background);
    }
    // The extended renderer's brightness reaches the picture.
    auto render = [&](const std::string& percent) {
        return Run({"render", "--renderer", "extended", "--brightness-ext", percent, "--element", "teButton",
                    "--detail", "tbPushButtonHot", "-o", P(percent + ".png")});
    };
    ASSERT_EQ(render("0").Exit, 0);
    ASSERT_EQ(render("60").Exit, 0);
    // Pictures at 0 and 60 percent must differ, which shows --brightness-ext reaches the painting.
    EXPECT_FALSE(SamePixels(LoadPng(P("0.png")), LoadPng(P("60.png"))));
}

TEST_F(NuvThemeTool, FillPaintsOneGradientWithItsOverhang) {
    // Four bands over ten columns: [0,3) [3,5) [5,8) [8,10), black to white in thirds.
    ASSERT_EQ(Run({"fill", "--style", "horizontal", "--from", "clBlack", "--to", "clWhite", "--count", "4",
                   "--size", "10x3", "-o", P("h.png")})
                  .Exit,
              0);
    const TBitmap h = LoadPng(P("h.png"));
    // Thirds of 0xFF are 0x55 and 0xAA, so the bands step from 0x000000 through 0x555555 and
    // 0xAAAAAA to 0xFFFFFF.
    const TColor bands[] = {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF};
    const int edges[] = {0, 3, 5, 8, 10};
    for (int b = 0; b < 4; ++b)
        for (int x = edges[b]; x < edges[b + 1]; ++x)
            for (int y = 0; y < 3; ++y)
                EXPECT_EQ(h.GetPixel(x, y), bands[b]) << x << "," << y;

    // A diagonal overhangs to the left of its rectangle unless clipped.
    auto leftOfRect = [&](const std::vector<std::string>& extra) {
        // The rectangle is the right half, columns 6 to 11, of a 12 × 6 picture; any non-fuchsia
        // pixel in columns 0 to 5 is overhang.
        std::vector<std::string> args{"fill",     "--style", "gstTopLeftDiagonal",
                                      "--from",   "clRed",   "--to",
                                      "clBlue",   "--count", "3",
                                      "--size",   "12x6",    "--rect",
                                      "6,0,12,6", "-o",      P("d.png")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Run(args).Exit, 0);
        const TBitmap d = LoadPng(P("d.png"));
        int painted = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                painted += d.GetPixel(x, y) != clFuchsia;
        // The rectangle itself is painted in every variant, so a count of 0 means only that the
        // overhang was kept out.
        EXPECT_NE(d.GetPixel(6, 0), clFuchsia);
        return painted;
    };
    EXPECT_GT(leftOfRect({}), 0);
    // Both the clip flag and the buffered flag over a fuchsia background keep the diagonal inside
    // its rectangle.
    EXPECT_EQ(leftOfRect({"--flags", "clip"}), 0);
    EXPECT_EQ(leftOfRect({"--flags", "buffered", "--background", "clFuchsia"}), 0);
}

TEST_F(NuvThemeTool, GalleryShowsEveryPaintableDetail) {
    ASSERT_EQ(Run({"gallery", "-o", P("simple.png")}).Exit, 0);
    ASSERT_EQ(Run({"gallery", "--renderer", "extended", "-o", P("ext.png")}).Exit, 0);
    const TBitmap simple = LoadPng(P("simple.png"));
    const TBitmap ext = LoadPng(P("ext.png"));
    // Six columns of 190 pixels with an 8-pixel margin on each side give 1156.
    EXPECT_EQ(simple.Width(), 6 * 190 + 16);
    // Hundreds of details in rows of six: far taller than wide.
    EXPECT_GT(simple.Height(), 3 * simple.Width());
    // The extended renderer paints the gallery differently from the simple one.
    EXPECT_FALSE(SamePixels(simple, ext));
}

TEST_F(NuvThemeTool, ErrorsExitTwoWithOneLineAndWriteNothing) {
    // Text that is not XML, which a failing save must leave exactly as it is.
    std::ofstream(P("keep.xml")) << "precious <not xml";
    // A valid theme file for the case that asks it for a missing scheme.
    ASSERT_EQ(Run({"save", P("t.xml")}).Exit, 0);
    // Its parent folder does not exist, so writing the picture must fail.
    const std::string unwritable = (Dir / "no-such-dir" / "x.png").string();
    struct Case {
        std::vector<std::string> Args;
        std::string Says;
    } cases[] = {
        {{}, "no subcommand"},
        {{"paint"}, "unknown subcommand \"paint\""},
        {{"dump", "--colour", "x"}, "unknown option \"--colour\""},
        {{"dump", "-o", P("x.png")}, "option -o does not apply to dump"},
        {{"dump", "--renderer", "fancy"}, "unknown renderer \"fancy\""},
        {{"dump", "--theme", P("none.xml")}, "cannot open theme file"},
        {{"dump", "--theme", P("keep.xml")}, "not an XML document"},
        {{"dump", "--mask", "*Hot"}, "--mask must follow"},
        {{"dump", "--brightness"}, "option --brightness needs 1 value"},
        {{"dump", "--brightness", "ten"}, "percentage \"ten\" is not an integer"},
        {{"dump", "--set", "clBluish"}, "\"clBluish\" is not a colour"},
        {{"dump", "--set", "clRed", "--elements", "teButton,teGadget"}, "unknown element \"teGadget\" (nuv-theme help dump"},
        {{"dump", "--set", "clRed", "--indices", "middle"}, "unknown colour index \"middle\""},
        {{"dump", "--set", "clRed", "--kinds", "glow"}, "unknown colour kind \"glow\""},
        {{"dump", "--brightness-ext", "30"}, "--brightness-ext needs --renderer extended"},
        {{"render", "--element", "teButton", "--detail", "tbPushButtonHot"}, "render needs -o OUT.png"},
        {{"render", "--element", "teButton", "--detail", "tbGlow", "-o", P("x.png")},
         "unknown detail \"tbGlow\" of element teButton (nuv-theme help render"},
        {{"render", "--element", "teButon", "--detail", "tbPushButtonHot", "-o", P("x.png")},
         "unknown element \"teButon\" (did you mean \"teButton\"?)"},
        {{"render", "--element", "teButton", "--detail", "tbPushButonHot", "-o", P("x.png")},
         "unknown detail \"tbPushButonHot\" of element teButton (did you mean \"tbPushButtonHot\"?)"},
        {{"render", "--element", "teMenu", "--detail", "tmMenuRoot", "-o", P("x.png")},
         "no details to paint"},
        {{"render", "--element", "teToolTip", "--detail", "tttStandardNormal", "-o", P("x.png")},
         "is not supported by current renderer"},
        {{"render", "--element", "teButton", "--detail", "tbPushButtonHot", "--size", "0x5", "-o",
          P("x.png")},
         "size \"0x5\""},
        {{"render", "--element", "teButton", "--detail", "tbPushButtonHot", "--size", "16384x16384", "-o",
          P("x.png")},
         "size \"16384x16384\""},
        {{"render", "--element", "teButton", "--detail", "tbPushButtonHot", "--rect", "1,2,3", "-o",
          P("x.png")},
         "rectangle \"1,2,3\""},
        {{"render", "--element", "teButton", "--detail", "tbPushButtonHot", "-o", unwritable},
         "cannot write"},
        {{"fill", "--style", "spiral", "--from", "clRed", "--to", "clBlue", "--count", "2", "-o", P("x.png")},
         "unknown gradient style \"spiral\""},
        {{"fill", "--style", "vertical", "--from", "clRed", "--to", "clBlue", "--count", "70000", "-o",
          P("x.png")},
         "band count \"70000\""},
        {{"fill", "--style", "vertical", "--from", "clRed", "--count", "2", "-o", P("x.png")},
         "fill needs --to"},
        {{"fill", "--style", "vertical", "--from", "clRed", "--to", "clRed", "--count", "2", "--flags",
          "fast", "-o", P("x.png")},
         "unknown gradient flag \"fast\""},
        {{"save", P("keep.xml")}, "the existing content is not an XML document"},
        {{"save"}, "save needs exactly one theme file"},
        {{"dump", "extra"}, "unexpected argument \"extra\""},
        {{"dump", "--scheme", "Nope"}, "unknown scheme \"Nope\" (Blue, Metallic, Homestead, VistaBasic)"},
        {{"dump", "--theme", P("t.xml"), "--scheme", "Other"}, "no colour scheme \"Other\" in"},
        {{"dump", "--brightness", "256"}, "percentage \"256\" is not an integer from -100 to 100"},
        {{"dump", "--renderer", "extended", "--brightness-ext", "101"},
         "percentage \"101\" is not an integer from 0 to 100"},
        {{"fill", "--style", "vertical", "--from", "clRed", "--to", "clBlue", "--count", "0", "-o", P("x.png")},
         "band count \"0\" is not an integer from 1 to 65535"},
        {{"dump", "--set", "clRed", "--elements", ""}, "--elements needs at least one"},
        {{"dump", "--set", "clRed", "--indices", ""}, "--indices needs at least one"},
        {{"dump", "--set", "clRed", "--kinds", ""}, "--kinds needs at least one"},
        {{"dump", "--brightness", "5", "--frames", ""}, "unexpected argument \"\""},
        {{"dump", "--set", "clRed", "--elements", "teTab", "--mask", "tbPush*"},
         "mask \"tbPush*\" matches no detail of the elements chosen"},
        {{"render", "--element", "teButton", "--detail", "tbPushButtonHot", "-o", P("x.jpg")},
         "\"" + P("x.jpg") + "\" does not end in .png"},
        {{"gallery", "--background", "none", "-o", P("x.png")}, "--background none applies to render only"},
    };
    // Each failure must exit 2 with one line on standard error that starts with "nuv-theme: " and
    // contains the expected words.
    for (const Case& c : cases) {
        const TRun r = Run(c.Args);
        const std::string what = c.Args.empty() ? "(nothing)" : c.Args.front();
        EXPECT_EQ(r.Exit, 2) << what << ": " << r.Err;
        EXPECT_EQ(r.Err.rfind("nuv-theme: ", 0), 0u) << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_EQ(r.Out, "") << what;
        // After every failure the folder holds only the two files made before the loop, so no
        // failed run created or left any output file.
        EXPECT_EQ(Entries(), (std::vector<std::string>{"keep.xml", "t.xml"})) << what;
    }
    // Neither the failed save nor the failed dump changed the unparsable file.
    EXPECT_EQ(ReadFile(P("keep.xml")), "precious <not xml");
}

TEST_F(NuvThemeTool, ReadOnlyFilesAreReplacedOnlyWhenForced) {
    const std::string theme = P("ro.xml"), picture = P("ro.png");
    ASSERT_EQ(Run({"save", theme}).Exit, 0);
    std::ofstream(picture) << "not yet a picture";
    // Mode 0444 leaves both files readable but not writable for anyone.
    fs::permissions(theme, fs::perms(0444));
    fs::permissions(picture, fs::perms(0444));
    const std::string themeBefore = ReadFile(theme);
    struct Case {
        std::vector<std::string> Args;
        std::string File;
    } cases[] = {
        {{"save", "--scheme", "Metallic", "--scheme-name", "Metallic", theme}, theme},
        {{"gallery", "-o", picture}, picture},
    };
    for (const Case& c : cases) {
        const TRun refused = Run(c.Args);
        EXPECT_EQ(refused.Exit, 2);
        // Refusal is exactly one line naming the file, and nothing is written.
        EXPECT_EQ(refused.Err, "nuv-theme: \"" + c.File + "\" is read-only; nothing was written\n");
        std::vector<std::string> forced = c.Args;
        // --force goes right after the command name.
        forced.insert(forced.begin() + 1, "--force");
        const TRun r = Run(forced);
        EXPECT_EQ(r.Exit, 0) << r.Err;
        // A forced replacement keeps the file's read-only mode.
        EXPECT_EQ(fs::status(c.File).permissions(), fs::perms(0444));
    }
    // The forced save did change the file and merged the Metallic scheme into it.
    EXPECT_NE(ReadFile(theme), themeBefore);
    EXPECT_NE(ReadFile(theme).find("<ColorScheme Name=\"Metallic\">"), std::string::npos);
    // The placeholder text was replaced by a gallery picture of full width.
    EXPECT_EQ(LoadPng(picture).Width(), 6 * 190 + 16);
    // Forced writes left no temporary or backup files beside the two targets.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"ro.png", "ro.xml"}));
}

} // namespace
