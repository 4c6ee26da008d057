// Ini-style storage: what hand-written and hostile files read as, what a save keeps, lookups
// without regard to letter case, and files that are missing, unreadable or cannot be written.

#include "platform/core/IniFiles.h"

#include "platform/core/Strings.h"
#include "support/ScratchDirTest.h"
#include "support/StringItems.h"
#include "support/UnprivilegedRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Each test works in its own scratch directory, reached through File.
class IniFilesTest : public ScratchDirTest {
protected:
    IniFilesTest() : ScratchDirTest("nuv-ini") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // The message of the EIniFileException the call raised ("" if none).
    static std::string IniError(const std::function<void()>& call) {
        try {
            call();
        } catch (const EIniFileException& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(IniFilesTest, HostileValuesSurviveARoundTrip) {
    const std::string name = File("round.ini");
    // A value of 10 MiB with '=' every 4099 characters checks that long values and inner
    // separators survive.
    std::string big(10 * 1024 * 1024, 'x');
    for (std::size_t i = 0; i < big.size(); i += 4099)
        big[i] = '=';
    const struct {
        const char* Section;
        const char* Key;
        std::string Value;
    } values[] = {
        {"Main", "equals", "a=b==c="},
        {"Main", "", "the empty key"},
        {"Main", "blanks", "  lead and trail \t"},
        {"Main", "semicolon", "v ; not a comment"},
        {"Main", "brackets", "[not a section]"},
        {"Main", "empty", ""},
        {"Other Section", "utf8", "caf\xC3\xA9 \xE4\xB8\xAD"},
        {"Big", "line", big},
    };
    {
        TMemIniFile ini(name);
        for (const auto& v : values)
            ini.WriteString(v.Section, v.Key, v.Value);
        EXPECT_FALSE(std::filesystem::exists(name)) << "a memory ini writes only on UpdateFile";
        ini.UpdateFile();
    }
    const std::string bytes = ReadFile(name);
    // Sections come out in the order written, each key as name=value with the empty key as
    // "=value", and a blank line between sections.
    const std::string head = "[Main]\nequals=a=b==c=\n=the empty key\nblanks=  lead and trail \t\n"
                             "semicolon=v ; not a comment\nbrackets=[not a section]\nempty=\n\n[Other";
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    TMemIniFile back(name);
    for (const auto& v : values) {
        EXPECT_TRUE(back.ValueExists(v.Section, v.Key)) << v.Key;
        EXPECT_TRUE(back.ReadString(v.Section, v.Key, "default") == v.Value) << v.Key;
    }
    // Text gives the same bytes that UpdateFile wrote.
    EXPECT_EQ(back.Text(), bytes);
}

TEST_F(IniFilesTest, HandWrittenFilesReadAsAPersonMeantAndSaveAsTheyWere) {
    const std::string name = File("hand.ini");
    const std::string body = "orphan=before any section\r\n"
                             "; settings\r\n"
                             "[ Colors ] ; custom colours\r\n"
                             "ColorA=FF0000\r\n"
                             "  ColorB  =  00FF00\r\n"
                             "# ColorC=000000\r\n"
                             "no equals sign here\r\n"
                             "[unterminated=1\r\n"
                             "ColorA=second, ignored\r\n"
                             "\r\n"
                             "[Empty]\r\n"
                             "\r\n"
                             "[Last]\r\n"
                             "last=no line break";
    // The byte order mark must be skipped before "orphan" is read.
    Write(name, "\xEF\xBB\xBF" + body);
    TMemIniFile ini(name);

    // The header "[ Colors ] ; custom colours" names the section "Colors"; the blanks and the
    // trailing comment are not part of the name. Of the two ColorA lines, the first is the one
    // read.
    EXPECT_EQ(ini.ReadString("Colors", "ColorA", "?"), "FF0000");
    EXPECT_EQ(ini.ReadString("Colors", "ColorB", "?"), "  00FF00") << "the value is everything after '='";
    // Lines starting with '#' or ';', lines without '=', and "[unterminated=1" give no readable
    // key.
    EXPECT_EQ(ini.ReadString("Colors", "ColorC", "?"), "?");
    EXPECT_EQ(ini.ReadString("Colors", "unterminated", "?"), "?");
    EXPECT_EQ(ini.ReadString("", "orphan", "?"), "?");
    EXPECT_TRUE(ini.SectionExists("empty"));
    EXPECT_FALSE(ini.SectionExists("Missing"));

    TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Colors", "Empty", "Last"}));
    // Section names match in any case. ReadSection lists every key line, the repeated ColorA
    // included.
    ini.ReadSection("COLORS", list);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"ColorA", "ColorB", "ColorA"}));
    ini.ReadSectionValues("colors", list);
    EXPECT_EQ(list.Values("ColorB"), "  00FF00");
    ini.ReadSectionValues("Last", list);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"last=no line break"}));
    list.SetNameValueSeparator(':');
    // After the separator changes to ':', Values still finds "last", so the entries follow the
    // list's own separator.
    ini.ReadSectionValues("Last", list);
    EXPECT_EQ(list.Values("last"), "no line break");
    ini.ReadSection("Empty", list);
    EXPECT_EQ(list.Count(), 0);

    // Saving unchanged gives the file back (without the byte order mark, with a final line
    // break); a change touches only its own line.
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(name), body + "\r\n");
    ini.WriteString("colors", "colorb", "0000FF");
    ini.WriteString("Empty", "Now", "filled");
    ini.UpdateFile();
    std::string expected = body + "\r\n";
    // 19 is the length of the old ColorB line. The new line takes the key's new spelling, and the
    // header keeps the file's.
    expected.replace(expected.find("  ColorB  =  00FF00"), 19, "colorb=0000FF");
    // 9 is the length of "[Empty]\r\n". A new key goes right after its section's header, with a
    // CRLF break like the lines around it.
    expected.replace(expected.find("[Empty]\r\n"), 9, "[Empty]\r\nNow=filled\r\n");
    EXPECT_EQ(ReadFile(name), expected);
}

TEST_F(IniFilesTest, CarriageReturnsBeforeABreakAreTheBreaksNotTheValues) {
    // A file of LF breaks with lines of other endings, as editors on several systems leave it.
    const std::string body = "[s]\n"
                             "a=b\r\r\n"
                             "c=d\r\n"
                             "e=f\n"
                             "g=h\rinside\n"
                             "[t]\r\n"
                             "last=x\r";
    // With an empty file name, this ini is used only through SetText and Text.
    TMemIniFile ini("");
    ini.SetText(body);
    EXPECT_EQ(ini.ReadString("s", "a", "?"), "b");
    EXPECT_EQ(ini.ReadString("s", "c", "?"), "d");
    EXPECT_EQ(ini.ReadString("s", "e", "?"), "f");
    EXPECT_EQ(ini.ReadString("s", "g", "?"), "h\rinside") << "only returns before the break are the break's";
    EXPECT_EQ(ini.ReadString("t", "last", "?"), "x");
    EXPECT_EQ(ini.Text(), "[s]\na=b\r\r\nc=d\r\ne=f\ng=h\rinside\n[t]\r\nlast=x\n")
        << "unchanged lines come back byte for byte; a last line without a break ends with the file's";

    ini.WriteString("s", "c", "changed");
    ini.WriteString("t", "new", "1");
    // New lines in [t] take the file's LF break, not the CRLF of the [t] header.
    EXPECT_EQ(ini.Text(), "[s]\na=b\r\r\nc=changed\r\ne=f\ng=h\rinside\n[t]\r\nlast=x\nnew=1\n");
}

TEST_F(IniFilesTest, NamesMatchWithoutLetterCase) {
    TMemIniFile ini("");
    // The second write matches the first in any case. It replaces the value and the key's
    // spelling, but the section keeps its first spelling.
    ini.WriteString("ButtonBar", "BarSecCount", "2");
    ini.WriteString("BUTTONBAR", "barseccount", "3");
    // Blanks around section and key names are trimmed before matching.
    ini.WriteString(" buttonbar ", " BarSecName1 ", "Files");
    EXPECT_EQ(ini.ReadString("buttonBar", "BARSECCOUNT", ""), "3");
    EXPECT_EQ(ini.ReadString("ButtonBar", "BarSecName1", ""), "Files");
    EXPECT_EQ(ini.Text(), "[ButtonBar]\nbarseccount=3\nBarSecName1=Files\n");
    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Count(), 1);

    ini.SetText("[A]\nx=1\n[a]\ny=2\n");
    // The lines of a second header that matches the first are merged into the first section.
    EXPECT_EQ(ini.ReadString("A", "y", ""), "2") << "a repeated header continues the section";
    EXPECT_EQ(ini.Text(), "[A]\nx=1\ny=2\n");
}

TEST_F(IniFilesTest, EraseSectionAndDeleteKey) {
    TMemIniFile ini("");
    ini.SetText("[A]\nk=1\nK=2\nj=3\n\n[B]\nk=4\n");
    ini.DeleteKey("a", "K");
    // DeleteKey removes each line of the key, whatever its case.
    EXPECT_FALSE(ini.ValueExists("A", "k")) << "every line of the key goes";
    EXPECT_EQ(ini.ReadString("A", "j", ""), "3");
    ini.EraseSection("a");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.ReadString("B", "k", ""), "4");
    // Erasing A also removes the blank line that followed it.
    EXPECT_EQ(ini.Text(), "[B]\nk=4\n");
    // Erasing or deleting what is not there leaves the text as it was.
    ini.EraseSection("missing");
    ini.DeleteKey("B", "missing");
    EXPECT_EQ(ini.Text(), "[B]\nk=4\n");
}

TEST_F(IniFilesTest, NumbersAndBooleans) {
    TMemIniFile ini("");
    ini.SetText("[N]\ndec=12\nneg= -7 \nhex=$FF\nhex2=0x10\nbad=12a\nhuge=99999999999\nmin=-2147483648\n"
                "empty=\n[B]\none=1\nzero=0\nnine=9\nyes=TRUE\nno=false\nmaybe=perhaps\n");
    const struct {
        const char* Key;
        int Expected;
    } ints[] = {{"dec", 12},  {"neg", -7},        {"hex", 255},  {"hex2", 16},  {"bad", -1},
                {"huge", -1}, {"min", INT32_MIN}, {"empty", -1}, {"absent", -1}};
    for (const auto& c : ints)
        EXPECT_EQ(ini.ReadInteger("N", c.Key, -1), c.Expected) << c.Key;
    const struct {
        const char* Key;
        bool Default;
        bool Expected;
    } bools[] = {{"one", false, true},    {"zero", true, false}, {"nine", false, true},
                 {"yes", false, true},    {"no", true, false},   {"maybe", true, true},
                 {"maybe", false, false}, {"absent", true, true}};
    for (const auto& c : bools)
        EXPECT_EQ(ini.ReadBool("B", c.Key, c.Default), c.Expected) << c.Key;
    ini.WriteBool("W", "on", true);
    ini.WriteBool("W", "off", false);
    ini.WriteInteger("W", "n", -42);
    // Booleans are written as 1 and 0.
    EXPECT_EQ(ini.Text().substr(ini.Text().find("[W]")), "[W]\non=1\noff=0\nn=-42\n");
}

TEST_F(IniFilesTest, WhatTheFormatCannotHoldIsRefusedAndNothingChanges) {
    TMemIniFile ini(File("refuse.ini"));
    ini.WriteString("S", "k", "v");
    const std::string before = ini.Text();
    const struct {
        const char* Section;
        const char* Key;
        const char* Value;
        const char* Why;
    } cases[] = {
        {"S", "k", "two\nlines", "a line break cannot be stored"},
        {"S", "k", "cr\r", "a line break cannot be stored"},
        {"S\n", "k", "v", "a line break cannot be stored"},
        {"S]", "k", "v", "a section name cannot hold ']'"},
        {"S", "a=b", "v", "a key cannot hold '='"},
        {"S", "[k", "v", "a key cannot start with '[', ';' or '#'"},
        {"S", ";k", "v", "a key cannot start with '[', ';' or '#'"},
    };
    // Each refusal raises an exception that names both the reason and the file.
    for (const auto& c : cases) {
        const std::string message = IniError([&] { ini.WriteString(c.Section, c.Key, c.Value); });
        EXPECT_NE(message.find(c.Why), std::string::npos) << message;
        EXPECT_NE(message.find(File("refuse.ini")), std::string::npos) << message;
    }
    // None of the refused writes changed the text.
    EXPECT_EQ(ini.Text(), before);
}

TEST_F(IniFilesTest, MissingFilesAreEmptyUnreadableOnesRaise) {
    TMemIniFile missing(File("missing.ini"));
    // A missing file reads as empty and is not created by reading.
    EXPECT_EQ(missing.ReadString("S", "k", "default"), "default");
    EXPECT_FALSE(std::filesystem::exists(File("missing.ini")));

    std::filesystem::create_directory(File("folder.ini"));
    const std::string message = IniError([&] { TMemIniFile folder(File("folder.ini")); });
    EXPECT_NE(message.find(File("folder.ini")), std::string::npos) << message;

    const std::string secret = File("secret.ini");
    Write(secret, "[S]\nk=v\n");
    ::chmod(secret.c_str(), 0200);
    const std::string report = RunUnprivileged(Dir, [&]() -> std::string {
        try {
            TIniFile ini(secret);
        } catch (const EIniFileException& e) {
            return std::string(e.what()).find(secret) == std::string::npos ? "the message names no file" : "";
        }
        return "an unreadable file read as empty";
    });
    EXPECT_EQ(report, "");
}

TEST_F(IniFilesTest, AnIniFileWritesThroughAndFailedWritesNameTheFile) {
    const std::string name = File("through.ini");
    // A TIniFile writes each change to the file at once, with no UpdateFile.
    TIniFile ini(name);
    ini.WriteString("Colors", "ColorA", "FFFFFF");
    EXPECT_EQ(ReadFile(name), "[Colors]\nColorA=FFFFFF\n");
    ini.WriteInteger("Colors", "Count", 1);
    ini.DeleteKey("Colors", "ColorA");
    EXPECT_EQ(ReadFile(name), "[Colors]\nCount=1\n");
    ini.EraseSection("Colors");
    // Erasing the only section leaves an empty file.
    EXPECT_EQ(ReadFile(name), "");
    EXPECT_EQ(ini.FileName(), name);

    const std::string lost = File("no-such-folder/lost.ini");
    TIniFile nowhere(lost);
    // The folder does not exist, so the write to disk fails and raises, naming the file.
    const std::string message = IniError([&] { nowhere.WriteString("S", "k", "v"); });
    EXPECT_NE(message.find(lost), std::string::npos) << message;
    EXPECT_EQ(nowhere.ReadString("S", "k", ""), "v") << "the change stays in memory";
    TMemIniFile memory(lost);
    memory.WriteString("S", "k", "v");
    // A TMemIniFile does not fail until UpdateFile, which names the file in the same way.
    EXPECT_NE(IniError([&] { memory.UpdateFile(); }).find(lost), std::string::npos);
}

} // namespace
