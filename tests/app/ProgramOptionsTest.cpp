// SPDX-License-Identifier: GPL-3.0-or-later
// The quervale program's own command line: what it answers, what it passes on, what it refuses.
#include "app/ProgramOptions.h"

#include "../support/FullDisk.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace quervale {
namespace {

struct AnswerCase {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string firstLine;
};

TEST(ProgramOptions, AnswersHelpAndVersionWhereverTheyStandAndPassesTheRestOn) {
    const std::string version = std::string("quervale ") + ProgramOptions::Version();
    const std::vector<AnswerCase> cases = {
        {{}, std::nullopt, ""},
        {{"-platform", "offscreen"}, std::nullopt, ""},
        {{"--version"}, 0, version},
        {{"-platform", "offscreen", "--version"}, 0, version},
        {{"--help"}, 0, "Usage: quervale [--help | --version] [FILE]"},
        {{"-h"}, 0, "Usage: quervale [--help | --version] [FILE]"},
        {{"--version", "--help"}, 0, "Usage: quervale [--help | --version] [FILE]"},
    };
    for (const AnswerCase& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(ProgramOptions::Answer(c.args, out, err), c.status)
            << testing::PrintToString(c.args);
        std::string text = out.str();
        EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine) << testing::PrintToString(c.args);
        EXPECT_EQ(err.str(), "");
    }
}

// Standard output on a full disk: the answer fills the buffer, and the error shows only when
// the buffer is passed on.
using test::FullDisk;

TEST(ProgramOptions, AnAnswerThatCannotBeWrittenFailsTheRun) {
    for (const char* option : {"--help", "--version"}) {
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(ProgramOptions::Answer({option}, out, err), 1) << option;
        EXPECT_EQ(err.str(), "quervale: cannot write to standard output\n") << option;
    }
}

// The program itself, its standard output on /dev/full, as a shell would start it.
TEST(ProgramOptions, TheProgramExitsWithAnErrorOnAFullDisk) {
    const std::filesystem::path err =
        std::filesystem::temp_directory_path() / ("quervale-full-" + std::to_string(::getpid()));
    for (const char* option : {"--help", "--version"}) {
        std::string command = std::string("'" QUERVALE_PROGRAM "' ") + option + " >/dev/full 2>'" +
                              err.string() + "'";
        int status = std::system(command.c_str());
        std::ifstream errFile(err);
        std::string message((std::istreambuf_iterator<char>(errFile)),
                            std::istreambuf_iterator<char>());
        std::filesystem::remove(err);
        ASSERT_TRUE(WIFEXITED(status)) << option;
        EXPECT_EQ(WEXITSTATUS(status), 1) << option;
        EXPECT_EQ(message, "quervale: cannot write to standard output\n") << option;
    }
}

TEST(ProgramOptions, TakesOneFileAndRefusesTheRestOfWhatTheToolkitLeaves) {
    struct Case {
        std::vector<std::string> rest;
        std::optional<int> status;
        std::string refused; // the first line on standard error
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"bridge.qvf"}, std::nullopt, ""},
        {{"bridge.qvf", "--verison"}, 2, "quervale: unknown argument \"--verison\""},
        {{"--verison"}, 2, "quervale: unknown argument \"--verison\""},
        {{"a.qvf", "b.qvf"}, 2, "quervale: unknown argument \"b.qvf\""},
        {{"a.qvf", "b\x1b[2J\r.qvf"}, 2, "quervale: unknown argument \"b\\x1b[2J\\x0d.qvf\""},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(ProgramOptions::RefuseRest(c.rest, err), c.status)
            << testing::PrintToString(c.rest);
        EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.refused);
    }
}

// "L/../m.qvf" with L a link to a folder names m.qvf beside the folder L leads to; a path
// tidied up by its text alone would name another file, or none.
TEST_F(TempFolder, TheFileToOpenIsNamedFromTheRootAndIsTheFileTheKernelFinds) {
    EXPECT_EQ(ProgramOptions::FileToOpen({}), std::nullopt);
    EXPECT_EQ(ProgramOptions::FileToOpen({"/home/ann/bridge.qvf"}), "/home/ann/bridge.qvf");
    std::filesystem::create_directories(folder / "real" / "sub");
    std::filesystem::create_directory_symlink("real/sub", folder / "L");
    Write(folder / "real" / "m.qvf", "beside the link's folder");
    Write(folder / "m.qvf", "beside the link");
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::optional<std::string> relative = ProgramOptions::FileToOpen({"L/../m.qvf"});
    std::filesystem::current_path(previous);
    std::optional<std::string> absolute =
        ProgramOptions::FileToOpen({(folder / "L/../m.qvf").string()});
    for (const std::optional<std::string>& path : {relative, absolute}) {
        ASSERT_TRUE(path);
        EXPECT_EQ(path->front(), '/') << *path;
        EXPECT_EQ(Contents(*path), "beside the link's folder") << *path;
    }
}

} // namespace
} // namespace quervale
