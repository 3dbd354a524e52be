// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli solve: the report for a terminal, as exact bytes and as JSON, and its errors.
#include "../support/CliRun.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "solver/Solve.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;

class SolveCommandTest : public ::testing::Test {
protected:
    SolveCommandTest() {
        fs::create_directories(folder);
        // The triangle (0,0), (4,0), (2,2) under 10 down at the apex, on a hinge and on a
        // support whose kind a text editor changed (it acts as a roller), two free nodes, and a
        // bar whose ends are at no node, which keeps the force a file gave it.
        Model model;
        for (Node n : {Node{0, 0}, Node{4, 0}, Node{2, 2}, Node{20, 0}, Node{22, 0}})
            EXPECT_TRUE(model.truss.Add(n));
        for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 1}})
            EXPECT_TRUE(model.truss.Add(
                Member{0, model.truss.node(a).point(), model.truss.node(b).point(), 0}));
        EXPECT_TRUE(model.truss.Add(Member{0, {30, 0}, {32, 0}, 3.5}));
        EXPECT_TRUE(model.truss.Add(Force{2, 2, 10, 270}));
        EXPECT_TRUE(model.truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
        Support edited;
        SetKindFromWord(edited, "roller \"B\"");
        edited.X = 4;
        EXPECT_TRUE(model.truss.Add(edited));
        EXPECT_TRUE(WriteSaveFile(model, triangle).ok());

        Model unheld;
        EXPECT_TRUE(unheld.truss.Add(Node{0, 0}));
        EXPECT_TRUE(unheld.truss.Add(Node{3, 0}));
        EXPECT_TRUE(unheld.truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 0, 0}));
        EXPECT_TRUE(unheld.truss.Add(Force{3, 0, 10, 270}));
        EXPECT_TRUE(WriteSaveFile(unheld, unheldFile).ok());
    }
    ~SolveCommandTest() override { fs::remove_all(folder); }

    CliRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), "solve");
        return RunCli(args);
    }

    fs::path folder = fs::temp_directory_path() / ("quervale-solve-" + std::to_string(::getpid()));
    std::string triangle = (folder / "triangle.qvf").string();
    std::string unheldFile = (folder / "unheld.qvf").string();
};

TEST_F(SolveCommandTest, PrintsTheReportWithLineFeedsOrAsItsExactText) {
    const std::string report = "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"
                               "Member #4 not solved: its ends are at no node\r\n";
    CliRun terminal = Run({triangle});
    EXPECT_EQ(terminal.status, 0);
    EXPECT_EQ(terminal.out, "Member 12=5\nMember 13=-7.071\nMember 23=-7.071\n"
                            "Member #4 not solved: its ends are at no node\n");
    EXPECT_EQ(Run({"--raw", triangle}).out, report);

    // A report that ends inside a line gets a last line feed only on the terminal.
    EXPECT_EQ(Run({unheldFile}).out, std::string(kSupportsCannotHoldMessage) + "\n");
    EXPECT_EQ(Run({unheldFile, "--raw"}).out, kSupportsCannotHoldMessage);
}

TEST_F(SolveCommandTest, PrintsEveryResultAsJsonAtFullPrecision) {
    CliRun run = Run({triangle, "--json"});
    ASSERT_EQ(run.status, 0);
    // The numbers after "Thrust", "H" and "V", in order, and the text with each replaced by #.
    std::vector<double> values;
    std::string skeleton;
    for (std::size_t at = 0; at < run.out.size();) {
        bool number = false;
        for (std::string_view key : {"\"Thrust\": ", "\"H\": ", "\"V\": "}) {
            if (run.out.compare(at, key.size(), key) == 0) {
                std::size_t end = run.out.find_first_of(",}", at);
                values.push_back(std::stod(run.out.substr(at + key.size(), end - at - key.size())));
                skeleton.append(key).append("#");
                at = end;
                number = true;
            }
        }
        if (!number)
            skeleton.push_back(run.out[at++]);
    }
    EXPECT_EQ(skeleton,
              R"({"state": "solved", "method": "joints", "redundants": 0, )"
              R"("nodesThatCanMove": [], )"
              R"("members": [{"number": 1, "name": "12", "nodes": [1, 2], "Thrust": #, )"
              R"("solved": true}, )"
              R"({"number": 2, "name": "23", "nodes": [2, 3], "Thrust": #, "solved": true}, )"
              R"({"number": 3, "name": "13", "nodes": [3, 1], "Thrust": #, "solved": true}, )"
              R"({"number": 4, "name": "#4", "nodes": [null, null], "Thrust": #, )"
              R"("solved": false}], )"
              R"("supports": [{"number": 1, "Kind": "hinge", "H": #, "V": #, "Solved": true}, )"
              R"({"number": 2, "Kind": "roller \"B\"", "H": #, "V": #, "Solved": true}], )"
              R"("report": "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n)"
              R"(Member #4 not solved: its ends are at no node\r\n"})"
              "\n");

    // Each number reads back as exactly the value the same Solve leaves in the model.
    Result<Model> read = ReadSaveFile(triangle);
    ASSERT_TRUE(read.ok());
    Model& model = read.value();
    ApplySolveResult(Solve(model.truss), model.truss);
    std::vector<double> expected;
    for (int k = 1; k <= model.truss.memberCount(); ++k)
        expected.push_back(model.truss.member(k).Thrust);
    for (int s = 1; s <= model.truss.supportCount(); ++s) {
        expected.push_back(model.truss.support(s).H);
        expected.push_back(model.truss.support(s).V);
    }
    EXPECT_EQ(values, expected);
    EXPECT_NEAR(values[1], -std::sqrt(50.0), 1e-7);
    EXPECT_EQ(values[3], 3.5);
}

// The same tables the window's Export results writes; a member the solve did not reach shows no
// force, whatever the file held.
TEST_F(SolveCommandTest, PrintsMembersAndReactionsAsCsv) {
    CliRun run = Run({triangle, "--csv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Member,Node i,Node j,Length,Force,State\r\n"
                       "1,1,2,4,5,tension\r\n"
                       "2,2,3,2.828,-7.071,compression\r\n"
                       "3,3,1,2.828,-7.071,compression\r\n"
                       "4,,,2,,not solved: its ends are at no node\r\n"
                       "\r\n"
                       "Support,Node,Kind,H,V,State\r\n"
                       "1,1,hinge,0,-5,solved\r\n"
                       "2,2,\"roller \"\"B\"\"\",,-5,solved\r\n");
    EXPECT_EQ(Run({unheldFile, "--csv"}).out,
              "Member,Node i,Node j,Length,Force,State\r\n"
              "\r\n"
              "Support,Node,Kind,H,V,State\r\n"
              "1,1,roller,,,not solved: the supports cannot hold the loads\r\n");
}

TEST_F(SolveCommandTest, TellsScriptsWhatKindOfAnswerItIs) {
    // The example models, one of each kind; a member is "solved" only where the report shows
    // its value.
    struct Case {
        const char* model;
        const char* verdict;
        bool solved;
    };
    const Case cases[] = {
        {"triangle",
         R"("state": "solved", "method": "joints", "redundants": 0, )"
         R"("nodesThatCanMove": [])",
         true},
        {"three-hinged-arch",
         R"("state": "solved", "method": "equilibrium", "redundants": 0, "nodesThatCanMove": [])",
         true},
        {"two-hinged-truss",
         R"("state": "solved", "method": "stiffness", "redundants": 1, "nodesThatCanMove": [])",
         true},
        {"mechanism",
         R"("state": "mechanism", "method": "none", "redundants": 0, "nodesThatCanMove": [3, 4])",
         false},
        {"triangle-on-rollers",
         R"("state": "cannot-hold", "method": "none", "redundants": 0, )"
         R"("nodesThatCanMove": [])",
         false},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(QUERVALE_SOURCE_DIR) + "/examples/" + c.model + ".qvf";
        CliRun run = Run({file, "--json"});
        ASSERT_EQ(run.status, 0) << c.model;
        EXPECT_EQ(run.out.rfind("{" + std::string(c.verdict) + ", \"members\": [", 0), 0u)
            << run.out;
        EXPECT_NE(run.out.find(c.solved ? "\"solved\": true" : "\"solved\": false"),
                  std::string::npos)
            << c.model;
        EXPECT_EQ(run.out.find(c.solved ? "\"solved\": false" : "\"solved\": true"),
                  std::string::npos)
            << c.model;
    }
}

TEST_F(SolveCommandTest, RefusesBadFilesAndCommandLines) {
    std::string bad = (folder / "bad.qvf").string();
    std::ofstream(bad) << "1000\r\n0\r\n";
    CliRun failed = Run({bad});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err,
              "quervale-cli: " + bad +
                  ": line 3: the file ends here, but a save file has at least 8 lines\n");
    EXPECT_EQ(Run({(folder / "missing.qvf").string()}).status, 1);

    for (std::vector<std::string> args : {std::vector<std::string>{},
                                          {triangle, triangle},
                                          {triangle, "--raw", "--json"},
                                          {triangle, "--csv", "--raw"},
                                          {triangle, "--verbose"}})
        EXPECT_EQ(Run(args).status, 2) << ::testing::PrintToString(args);
}

} // namespace
} // namespace quervale
