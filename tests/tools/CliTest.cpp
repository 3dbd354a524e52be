// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli, run in-process on files in a temporary folder, and as a program for what only a
// process shows.
#include "../support/CliRun.h"

#include "io/SaveFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;

TEST(CliCheck, SummarisesAModelOrReportsTheReadersError) {
    fs::path folder = fs::temp_directory_path() / ("quervale-cli-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Model model;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(model.truss.Add(Node{static_cast<double>(i), 0}));
    for (int i = 1; i < 4; ++i)
        ASSERT_TRUE(model.truss.Add(
            Member{0, model.truss.node(i).point(), model.truss.node(i + 1).point(), 0}));
    ASSERT_TRUE(model.truss.Add(Force{1, 0, 10, 270}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 3, 0}));
    std::string good = (folder / "good.qvf").string();
    ASSERT_TRUE(WriteSaveFile(model, good));
    std::string bad = (folder / "bad.qvf").string();
    std::ofstream(bad) << "1000\r\n0\r\n";

    CliRun ok = RunCli({"check", good});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "4 nodes, 3 members, 1 force, 2 supports\n");

    CliRun failed = RunCli({"check", bad});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err,
              "quervale-cli: " + bad +
                  ": line 3: the file ends here, but a save file has at least 8 lines\n");

    EXPECT_EQ(RunCli({"--version"}).out.rfind("quervale-cli ", 0), 0u);
    fs::remove_all(folder);
}

// A line the tool does not understand is exit status 2, with what is wrong and the usage of the
// command it was for on standard error, and nothing on standard output.
TEST(CliUsage, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        std::string usage;
    };
    const Case cases[] = {
        {{}, "Usage: quervale-cli [OPTIONS] COMMAND"},
        {{"frobnicate"}, "Usage: quervale-cli [OPTIONS] COMMAND"},
        {{"--verbose"}, "Usage: quervale-cli [OPTIONS] COMMAND"},
        {{"check"}, "Usage: quervale-cli check [OPTIONS] FILE"},
        {{"check", "a.qvf", "b.qvf"}, "Usage: quervale-cli check [OPTIONS] FILE"},
        {{"check", "--raw", "a.qvf"}, "Usage: quervale-cli check [OPTIONS] FILE"},
    };
    for (const Case& c : cases) {
        CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "") << testing::PrintToString(c.args);
        EXPECT_EQ(run.err.rfind("quervale-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\n" + c.usage + "\n"), std::string::npos) << run.err;
    }
}

// Every command explains itself on standard output: its usage and each option it takes.
TEST(CliHelp, EveryCommandHasItsOwnHelp) {
    struct Case {
        std::vector<std::string> args;
        std::string usage;
        std::vector<std::string> names;
    };
    std::vector<Case> cases = {
        {{"--help"}, "Usage: quervale-cli [OPTIONS] COMMAND", {"check", "solve", "--version"}},
        {{"-h"}, "Usage: quervale-cli [OPTIONS] COMMAND", {"check", "solve"}},
        {{"check", "--help"}, "Usage: quervale-cli check [OPTIONS] FILE", {"FILE"}},
        {{"solve", "--help"},
         "Usage: quervale-cli solve [OPTIONS] FILE",
         {"FILE", "--raw", "--json", "--csv", "nodesThatCanMove"}},
        {{"solve", "x.qvf", "-h"}, "Usage: quervale-cli solve [OPTIONS] FILE", {"--json"}},
    };
#ifdef QUERVALE_RENDER
    cases.push_back({{"--help"}, "Usage: quervale-cli [OPTIONS] COMMAND", {"render", "report"}});
    cases.push_back({{"render", "--help"},
                     "Usage: quervale-cli render [OPTIONS] FILE OUT",
                     {"--size", "--solve", "--fit", "--forces"}});
    cases.push_back(
        {{"report", "--help"}, "Usage: quervale-cli report [OPTIONS] FILE OUT.pdf", {}});
#endif
    for (const Case& c : cases) {
        CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 0) << testing::PrintToString(c.args);
        EXPECT_EQ(run.err, "") << testing::PrintToString(c.args);
        EXPECT_NE(run.out.find(c.usage + "\n"), std::string::npos) << run.out;
        for (const std::string& name : c.names)
            EXPECT_NE(run.out.find(name), std::string::npos) << name << " in\n" << run.out;
    }
}

// Whether a terminal given the text would do anything but show it: a C0 or C1 control other
// than a line end, DEL, or a byte that no UTF-8 text holds (which an 8-bit terminal may obey).
bool WorksATerminal(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            continue;
        if (c < 0x20 || c == 0x7F || c >= 0xF5 ||
            (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0))
            return true;
    }
    return false;
}

// A file name, a command line or a model can each hold an escape sequence; whatever the tool
// prints of them is shown escaped, never obeyed.
TEST(CliOutput, NothingItPrintsWorksTheTerminal) {
    fs::path folder = fs::temp_directory_path() / ("quervale-escape-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string clear = "\x1b[2J";
    const std::string hostile = (folder / ("a" + clear + "\r\xff.qvf")).string();
    const std::string hostileShown = (folder / "a\\x1b[2J\\x0d\\xff.qvf").string();
    std::ofstream(hostile) << "1000\r\n0\r\n";
    Model model;
    ASSERT_TRUE(model.truss.Add(Node{0, 0}));
    Support formula;
    SetKindFromWord(formula, "=HYPERLINK(\"http://x\")");
    ASSERT_TRUE(model.truss.Add(formula));
    const std::string formulaFile = (folder / "formula.qvf").string();
    ASSERT_TRUE(WriteSaveFile(model, formulaFile));
    const std::string escapeKind = (folder / "escape.qvf").string();
    std::ofstream(escapeKind) << "1000\r\n0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n"
                              << "roller" << clear << "\r\n0\r\n0\r\nFalse\r\n0\r\n0\r\n";

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string shown; // in what it printed
    };
    std::vector<Case> cases = {
        {{"check", hostile}, 1, "quervale-cli: " + hostileShown + ": line 3: the file ends here"},
        {{"solve", hostile + "x", "--json"}, 1, "quervale-cli: " + hostileShown + "x: "},
        {{clear + "\x07"}, 2, "unknown command \"\\x1b[2J\\x07\""},
        {{"solve", formulaFile, "y" + clear}, 2, "y\\x1b[2J"},
        {{"solve", formulaFile, "--csv"}, 0, "1,1,\"'=HYPERLINK(\"\"http://x\"\")\","},
        {{"solve", escapeKind},
         1,
         "line 11: the support kind \"roller\xEF\xBF\xBD[2J\" holds a control"},
    };
#ifdef QUERVALE_RENDER
    cases.push_back({{"render", formulaFile, clear + ".txt"}, 2, "quervale-cli: \\x1b[2J.txt: "});
    cases.push_back({{"report", formulaFile, clear + ".txt"}, 2, "quervale-cli: \\x1b[2J.txt: "});
#endif
    for (const Case& c : cases) {
        CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.shown;
        EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(WorksATerminal(run.out)) << run.out;
        EXPECT_FALSE(WorksATerminal(run.err)) << run.err;
    }
    fs::remove_all(folder);
}

#ifdef QUERVALE_RENDER
// Scripts read the tool's standard error: a run that succeeds leaves nothing there, even where
// the session sets no runtime folder, and the tool leaves no folder of its own behind.
TEST(CliProgram, ScriptsSeeACleanStandardError) {
    fs::path folder = fs::temp_directory_path() / ("quervale-stderr-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string triangle = QUERVALE_SOURCE_DIR "/examples/triangle.qvf";
    const fs::path err = folder / "err.txt";
    for (const std::string& args :
         {"check '" + triangle + "'", "solve '" + triangle + "' --json",
          "render '" + triangle + "' '" + (folder / "out.png").string() + "' --forces",
          "report '" + triangle + "' '" + (folder / "out.pdf").string() + "'"}) {
        std::string command = "env -u XDG_RUNTIME_DIR TMPDIR='" + folder.string() +
                              "' QT_QPA_PLATFORM=offscreen '" QUERVALE_CLI "' " + args +
                              " >/dev/null 2>'" + err.string() + "'";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 0) << args;
        std::ifstream errFile(err);
        std::string message((std::istreambuf_iterator<char>(errFile)),
                            std::istreambuf_iterator<char>());
        EXPECT_EQ(message, "") << args;
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_FALSE(entry.is_directory()) << args << " left " << entry.path();
    }
    fs::remove_all(folder);
}
#endif

} // namespace
} // namespace quervale
