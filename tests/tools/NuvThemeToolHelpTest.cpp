// The tool's help against its command line: every option a subcommand accepts is in that
// subcommand's usage and in the whole usage, and no usage offers an option its subcommand refuses.

#include "tools/NuvThemeToolArgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Commands[] = {"dump", "render", "gallery", "fill", "save", "check", "list"};

bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || c == '-';
}

// The options the text names as whole words ("--scheme" is not named by "--scheme-name").
std::set<std::string> NamedOptions(std::string_view text) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-' || (i > 0 && NameChar(text[i - 1]))) continue;
        std::size_t end = i + 1;
        while (end < text.size() && NameChar(text[end])) ++end;
        const std::string_view word = text.substr(i, end - i);
        if (word.size() > 1 && word != "--" && word.back() != '-') names.emplace(word);
        i = end;
    }
    return names;
}

TEST(NuvThemeToolHelp, EachUsageNamesExactlyTheOptionsOfItsSubcommand) {
    const std::set<std::string> everywhere = NamedOptions(NuvToolUsage());
    for (std::string_view command : Commands) {
        SCOPED_TRACE(std::string(command));
        const std::vector<std::string_view> accepted = NuvToolOptionNames(command);
        const std::set<std::string> named = NamedOptions(NuvToolUsage(command));
        for (std::string_view option : accepted) {
            EXPECT_TRUE(named.contains(std::string(option))) << option << " is missing from its usage";
            EXPECT_TRUE(everywhere.contains(std::string(option))) << option << " is missing from --help";
        }
        for (const std::string& option : named)
            EXPECT_NE(std::find(accepted.begin(), accepted.end(), option), accepted.end())
                << "the usage offers " << option << ", which the subcommand refuses";
    }
    EXPECT_TRUE(NuvToolOptionNames("paint").empty());
    EXPECT_TRUE(NuvToolUsage("paint").empty());
}

TEST(NuvThemeToolHelp, TheWholeUsageNamesEverySubcommandAndHowToAskForHelp) {
    const std::string usage = NuvToolUsage();
    for (std::string_view command : Commands)
        EXPECT_NE(usage.find("usage: nuv-theme " + std::string(command)), std::string::npos) << command;
    for (const char* word : {"help COMMAND", "--help", "-h", "--version", "exit status"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// A fill is painted from its own colours: a theme or a transform given to it would be ignored
// without a word, so the command line refuses them.
TEST(NuvThemeToolHelp, FillRefusesThemeOptions) {
    const std::vector<std::string> base{"fill", "--style", "vertical", "--from", "clRed", "--to", "clBlue",
                                        "--count", "2", "-o", "x.png"};
    EXPECT_NO_THROW((void)ParseNuvToolCommandLine(base));
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--scheme", "Metallic"}, {"--theme", "t.xml"}, {"--brightness", "10"},
          {"--renderer", "extended"}}) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        try {
            (void)ParseNuvToolCommandLine(args);
            ADD_FAILURE() << extra[0] << " was accepted";
        } catch (const ENuvToolUsage& e) {
            EXPECT_EQ(std::string(e.what()), "option " + extra[0] + " does not apply to fill");
        }
    }
}

} // namespace
