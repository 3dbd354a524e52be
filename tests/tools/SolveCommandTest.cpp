// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli solve: the report for a terminal, as exact bytes and as JSON, and its errors.
#include "../support/CliRun.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "solver/Solve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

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
    const std::string cannotHold =
        "The supports cannot hold these loads: the truss is not in equilibrium.";
    EXPECT_EQ(Run({unheldFile}).out, cannotHold + "\n");
    EXPECT_EQ(Run({unheldFile, "--raw"}).out, cannotHold);
}

TEST_F(SolveCommandTest, PrintsEveryResultAsJsonAtFullPrecision) {
    CliRun run = Run({triangle, "--json"});
    ASSERT_EQ(run.status, 0);
    const Json json = Json::parse(run.out);
    EXPECT_EQ(json["state"], "solved");
    EXPECT_EQ(json["method"], "joints");
    EXPECT_EQ(json["report"], "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"
                              "Member #4 not solved: its ends are at no node\r\n");
    EXPECT_EQ(json["supports"][1]["kind"], "roller \"B\"");

    // Each number reads back as exactly the value the same Solve finds; a value it did not find
    // is null, whatever the file held.
    Result<Model> read = ReadSaveFile(triangle);
    ASSERT_TRUE(read.ok());
    const Truss& truss = read.value().truss;
    const SolveResult result = Solve(truss);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(json["members"][static_cast<std::size_t>(k - 1)]["thrust"].get<double>(),
                  result.members[k].force)
            << k;
    EXPECT_EQ(truss.member(4).Thrust, 3.5);
    EXPECT_TRUE(json["members"][3]["thrust"].is_null());
    EXPECT_EQ(json["supports"][0]["h"].get<double>(), result.supports[1].H);
    EXPECT_EQ(json["supports"][0]["v"].get<double>(), result.supports[1].V);
    EXPECT_TRUE(json["supports"][1]["h"].is_null());
    EXPECT_EQ(json["supports"][1]["v"].get<double>(), result.supports[2].V);
    EXPECT_NEAR(json["members"][1]["thrust"].get<double>(), -std::sqrt(50.0), 1e-7);

    // Displacements and elongations, as the Solve command finds them: it asks for them.
    const SolveResult deformed = Solve(truss, {.displacements = true});
    ASSERT_EQ(json["nodes"].size(), 5u);
    EXPECT_EQ(json["nodes"][2]["dx"].get<double>(), deformed.nodes[3].dx);
    EXPECT_EQ(json["nodes"][2]["dy"].get<double>(), deformed.nodes[3].dy);
    EXPECT_NEAR(json["nodes"][2]["dy"].get<double>(), -10 - 20 * std::sqrt(2.0), 1e-9);
    EXPECT_TRUE(json["nodes"][3]["dx"].is_null()) << "a free node";
    EXPECT_EQ(json["members"][0]["elongation"].get<double>(), deformed.members[1].elongation);
    EXPECT_TRUE(json["members"][3]["elongation"].is_null());
}

// Scripts find every key of the JSON explained in the command's help and in the README.
TEST_F(SolveCommandTest, TheHelpAndTheReadmeExplainEveryKeyOfTheJson) {
    std::set<std::string> keys;
    std::function<void(const Json&)> collect = [&](const Json& value) {
        if (value.is_object()) {
            for (const auto& item : value.items()) {
                keys.insert(item.key());
                collect(item.value());
            }
        } else if (value.is_array()) {
            for (const Json& element : value)
                collect(element);
        }
    };
    for (const char* model : {"triangle", "mechanism"})
        collect(Json::parse(
            Run({std::string(QUERVALE_SOURCE_DIR) + "/examples/" + model + ".qvf", "--json"}).out));
    ASSERT_GE(keys.size(), 15u);

    CliRun help = Run({"--help"});
    ASSERT_EQ(help.status, 0);
    std::ifstream file(QUERVALE_SOURCE_DIR "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    for (const std::string& key : keys) {
        std::regex word("\\b" + key + "\\b");
        EXPECT_TRUE(std::regex_search(help.out, word)) << key << " is not in solve --help";
        EXPECT_TRUE(std::regex_search(readme, std::regex("`" + key + "`")))
            << key << " is not in the README";
    }
}

// The same tables the window's Export results writes; a member the solve did not reach shows no
// force, whatever the file held.
TEST_F(SolveCommandTest, PrintsMembersReactionsAndNodesAsCsv) {
    CliRun run = Run({triangle, "--csv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Member,Node i,Node j,Length,Force,State,Elongation\r\n"
                       "1,1,2,4,5,tension,20\r\n"
                       "2,2,3,2.828,-7.071,compression,-20\r\n"
                       "3,3,1,2.828,-7.071,compression,-20\r\n"
                       "4,,,2,,not solved: its ends are at no node,\r\n"
                       "\r\n"
                       "Support,Node,Kind,H,V,State\r\n"
                       "1,1,hinge,0,-5,solved\r\n"
                       "2,2,\"roller \"\"B\"\"\",,-5,solved\r\n"
                       "\r\n"
                       "Node,x,y,dx,dy\r\n"
                       "1,0,0,0,0\r\n"
                       "2,4,0,20,0\r\n"
                       "3,2,2,10,-38.2843\r\n"
                       "4,20,0,,\r\n"
                       "5,22,0,,\r\n");
    EXPECT_EQ(Run({unheldFile, "--csv"}).out,
              "Member,Node i,Node j,Length,Force,State,Elongation\r\n"
              "\r\n"
              "Support,Node,Kind,H,V,State\r\n"
              "1,1,roller,,,not solved: the supports cannot hold the loads\r\n"
              "\r\n"
              "Node,x,y,dx,dy\r\n"
              "1,0,0,,\r\n"
              "2,3,0,,\r\n");
}

TEST_F(SolveCommandTest, TellsScriptsWhatKindOfAnswerItIs) {
    // The example models, one of each kind; a member is "solved" only where the report shows
    // its value.
    struct Case {
        const char* model;
        const char* state;
        const char* method;
        Json redundants;
        Json moving;
    };
    const Case cases[] = {
        {"triangle", "solved", "joints", 0, Json::array()},
        {"three-hinged-arch", "solved", "equilibrium", 0, Json::array()},
        {"two-hinged-truss", "solved", "stiffness", 1, Json::array()},
        {"mechanism", "mechanism", "none", 0, Json::array({3, 4})},
        {"triangle-on-rollers", "cannotHold", "none", 0, Json::array()},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(QUERVALE_SOURCE_DIR) + "/examples/" + c.model + ".qvf";
        CliRun run = Run({file, "--json"});
        ASSERT_EQ(run.status, 0) << c.model;
        const Json json = Json::parse(run.out);
        EXPECT_EQ(json["state"], c.state) << c.model;
        EXPECT_EQ(json["method"], c.method) << c.model;
        EXPECT_EQ(json["redundants"], c.redundants) << c.model;
        EXPECT_EQ(json["nodesThatCanMove"], c.moving) << c.model;
        const bool solved = c.state == std::string("solved");
        ASSERT_FALSE(json["members"].empty()) << c.model;
        for (const Json& member : json["members"]) {
            EXPECT_EQ(member["solved"], solved) << c.model;
            EXPECT_EQ(member["thrust"].is_number(), solved) << c.model;
        }
    }
}

// A model of fewer than two nodes is solved as any other, as the window's Solve does.
TEST_F(SolveCommandTest, SolvesAModelOfOneNode) {
    Model lone;
    ASSERT_TRUE(lone.truss.Add(Node{0, 0}));
    ASSERT_TRUE(lone.truss.Add(Force{0, 0, 10, 270}));
    ASSERT_TRUE(lone.truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    const std::string file = (folder / "lone.qvf").string();
    ASSERT_TRUE(WriteSaveFile(lone, file).ok());
    CliRun run = Run({file, "--json"});
    ASSERT_EQ(run.status, 0);
    const Json json = Json::parse(run.out);
    EXPECT_EQ(json["state"], "solved");
    EXPECT_EQ(json["supports"][0]["solved"], true);
    EXPECT_NEAR(json["supports"][0]["v"].get<double>(), -10, 1e-12);
}

// The units given on the command line label this run's results in place of the file's, and
// leave the numbers and the file as they are.
TEST_F(SolveCommandTest, UnitOptionsLabelTheResultsForOneRun) {
    Result<Model> read = ReadSaveFile(triangle);
    ASSERT_TRUE(read.ok());
    Model model = read.value();
    model.settings.forceUnit = "lbf";
    model.settings.lengthUnit = "in";
    const std::string withUnits = (folder / "units.qvf").string();
    ASSERT_TRUE(WriteSaveFile(model, withUnits).ok());
    const std::string saved = SaveFileText(model);

    struct Case {
        std::vector<std::string> args;
        const char* force;
        const char* length;
    };
    const Case cases[] = {
        {{triangle, "--json"}, "", ""},
        {{triangle, "--json", "--force-unit", "kN"}, "kN", ""},
        {{triangle, "--json", "--force-unit=kN", "--length-unit", "m"}, "kN", "m"},
        {{withUnits, "--json"}, "lbf", "in"},
        {{withUnits, "--json", "--length-unit", "mm"}, "lbf", "mm"},
        {{withUnits, "--json", "--force-unit", ""}, "", "in"},
    };
    for (const Case& c : cases) {
        CliRun run = Run(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json json = Json::parse(run.out);
        EXPECT_EQ(json["units"]["force"], c.force) << ::testing::PrintToString(c.args);
        EXPECT_EQ(json["units"]["length"], c.length) << ::testing::PrintToString(c.args);
        EXPECT_EQ(json["members"][0]["thrust"], 5.0) << ::testing::PrintToString(c.args);
    }
    CliRun csv = Run({triangle, "--csv", "--force-unit", "kN", "--length-unit", "m"});
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\r')),
              "Member,Node i,Node j,Length (m),Force (kN),State,Elongation (m)");
    EXPECT_NE(csv.out.find("\r\nSupport,Node,Kind,H (kN),V (kN),State\r\n"), std::string::npos);
    EXPECT_EQ(Run({triangle, "--raw", "--force-unit", "kN"}).out.rfind("Forces in kN.\r\n", 0), 0u);
    std::ifstream file(withUnits, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), saved);

    // A unit that a file could not hold is refused with the usage; one shown on the terminal
    // is escaped there.
    for (const std::string& unit : {std::string("k\x1b[2JN"), std::string(33, 'N')}) {
        CliRun run = Run({triangle, "--force-unit", unit});
        EXPECT_EQ(run.status, 2) << unit;
        EXPECT_EQ(run.out, "") << unit;
        EXPECT_NE(run.err.find("--force-unit"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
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

    // A line it does not understand: what is wrong, the command's usage, and nothing written.
    for (std::vector<std::string> args : {std::vector<std::string>{},
                                          {triangle, triangle},
                                          {triangle, "--raw", "--json"},
                                          {triangle, "--csv", "--raw"},
                                          {triangle, "--verbose"}}) {
        CliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "") << ::testing::PrintToString(args);
        EXPECT_EQ(run.err.rfind("quervale-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\nUsage: quervale-cli solve "), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace quervale
