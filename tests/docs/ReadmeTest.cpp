// SPDX-License-Identifier: GPL-3.0-or-later
// The README against the repository: its set-up commands are the ones CI runs, and what it
// points at exists.
#include "Cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quervale {
namespace {

namespace fs = std::filesystem;

// Every file the tests read is named by joining its path within the repository onto this
// directory.
const fs::path kSource = QUERVALE_SOURCE_DIR;

// Reads the whole file in binary mode, so CRLF endings reach the callers unchanged; a file that
// cannot be opened yields an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// getline splits at '\n' only: a last line without a newline is still kept, and an empty text
// gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The commands (the first word of each line) of the indented block under "## Set up".
std::vector<std::string> SetUpCommands(const std::string& readme) {
    // A "## " heading switches the section on only when it reads exactly "## Set up", and off at
    // any other; a four-space indented line there gives the text from its fifth character to the
    // next space, so "    scripts/test --ci" yields "scripts/test".
    std::vector<std::string> commands;
    bool inSection = false;
    for (const std::string& line : Lines(readme)) {
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## Set up";
        else if (inSection && line.rfind("    ", 0) == 0)
            commands.push_back(line.substr(4, line.find(' ', 4) - 4));
    }
    return commands;
}

// The command that .ci/run hands over to.
std::string CiCommand() {
    // Only the first line starting with "exec " counts; the empty string comes back when there is
    // none or the file is missing.
    for (const std::string& line : Lines(ReadText(kSource / ".ci/run")))
        if (line.rfind("exec ", 0) == 0)
            return line.substr(5);
    return "";
}

TEST(Readme, SetUpIsTheTwoScriptsAndCiRunsTheTestOneAsTheReadmeSays) {
    std::string readme = ReadText(kSource / "README.md");
    std::vector<std::string> commands = SetUpCommands(readme);
    // The order matters: commands[1] is taken below to be the test script.
    ASSERT_EQ(commands, (std::vector<std::string>{"scripts/run", "scripts/test"}));
    for (const std::string& command : commands) {
        fs::perms perms = fs::status(kSource / command).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << command;
    }

    std::string ci = CiCommand();
    EXPECT_EQ(ci, "scripts/test --ci");
    EXPECT_EQ(ci.substr(0, ci.find(' ')), commands[1]);
    // The README must quote the CI command in backticks word for word, options included.
    EXPECT_NE(readme.find("CI runs `" + ci + "`"), std::string::npos);
}

TEST(Readme, EveryLocalLinkAndPictureExists) {
    std::string readme = ReadText(kSource / "README.md");
    int checked = 0;
    for (std::size_t at = readme.find("]("); at != std::string::npos;
         at = readme.find("](", at + 2)) {
        // A target ends at ')' or at '#', so "docs/a.md#part" checks docs/a.md; targets holding
        // "://" are skipped as web links.
        std::size_t end = readme.find_first_of(")#", at + 2);
        std::string target = readme.substr(at + 2, end - at - 2);
        if (target.find("://") != std::string::npos)
            continue;
        EXPECT_TRUE(fs::exists(kSource / target)) << target;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_NE(readme.find("](docs/screenshot.png)"), std::string::npos);
}

TEST(Readme, NamesOnlyCommandsTheToolKnows) {
    std::ostringstream help;
    std::ostringstream ignored;
    ASSERT_EQ(Cli::Run({"--help"}, help, ignored), 0);
    std::string readme = ReadText(kSource / "README.md");
    const std::string tool = "quervale-cli ";
    for (std::size_t at = readme.find(tool); at != std::string::npos;
         at = readme.find(tool, at + 1)) {
        std::size_t start = at + tool.size();
        std::size_t end = start;
        // Takes the run of lowercase letters after the tool's name: "quervale-cli solve x" gives
        // "solve", while an option such as "--help" gives nothing and is skipped.
        while (end < readme.size() && readme[end] >= 'a' && readme[end] <= 'z')
            ++end;
        if (end == start)
            continue;
        std::string command = readme.substr(start, end - start);
        // The help text must list the command indented by two spaces and followed by a space.
        EXPECT_NE(help.str().find("  " + command + " "), std::string::npos)
            << "README names quervale-cli " << command;
    }
}

} // namespace
} // namespace quervale
