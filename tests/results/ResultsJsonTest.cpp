// SPDX-License-Identifier: GPL-3.0-or-later
// The results as JSON, read back as a script reads them: the keys, every value as the solve
// found it, null for what it did not find, and valid JSON whatever a file's words hold.
#include "results/ResultsJson.h"

#include "results/ReportText.h"
#include "solver/Solve.h"

#include "../solver/Trusses.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quervale {
namespace {

using test::Bearing;
using test::Load;
using Json = nlohmann::json;

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

// Unit names are the user's text, written as JSON strings whatever they hold.
TEST(ResultsJson, NamesTheModelsUnits) {
    quervale::Truss truss = test::TriangleWithAStrayBar();
    const SolveResult result = Solve(truss);
    const Json json =
        Json::parse(ResultsJson(truss, result, "", {1, "kN \"metric\"", "<b>m</b>", {}}));
    EXPECT_EQ(json["units"]["force"], "kN \"metric\"");
    EXPECT_EQ(json["units"]["length"], "<b>m</b>");
    EXPECT_EQ(json["members"][0]["thrust"], result.members[1].force);
}

TEST(ResultsJson, HoldsEveryValueTheSolveFoundAndNullForTheRest) {
    quervale::Truss truss = test::TriangleWithAStrayBar();
    truss.member(4).Thrust = 3.5; // from an earlier solve: not a result of this one
    const SolveResult result = Solve(truss);
    const std::string report = ReportText(result, truss);
    const std::string text = ResultsJson(truss, result, report);
    ASSERT_EQ(text.back(), '\n');
    const Json json = Json::parse(text);

    // nlohmann's own object keeps keys sorted; the order written is checked on the text.
    EXPECT_EQ(Keys(json),
              (std::vector<std::string>{"members", "method", "nodes", "nodesThatCanMove",
                                        "redundants", "report", "state", "supports", "units"}));
    EXPECT_LT(text.find("\"state\""), text.find("\"method\""));
    EXPECT_LT(text.find("\"supports\""), text.find("\"report\""));
    EXPECT_LT(text.find("\"report\""), text.find("\"units\""));
    // Present when the model names no unit, so that scripts need not test for it.
    EXPECT_EQ(json["units"], Json::parse(R"({"force": "", "length": ""})"));
    EXPECT_EQ(json["state"], "solved");
    EXPECT_EQ(json["method"], "joints");
    EXPECT_EQ(json["redundants"], 0);
    EXPECT_EQ(json["nodesThatCanMove"], Json::array());
    EXPECT_EQ(json["report"], report);

    ASSERT_EQ(json["members"].size(), 4u);
    for (int k = 1; k <= 3; ++k) {
        const Json& member = json["members"][static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(Keys(member), (std::vector<std::string>{"elongation", "name", "nodes", "number",
                                                          "solved", "thrust"}));
        EXPECT_TRUE(member["elongation"].is_null()) << "no displacements were asked for";
        EXPECT_EQ(member["number"], k);
        EXPECT_EQ(member["name"], MemberName(result, k));
        EXPECT_EQ(member["solved"], true);
        // Every digit: the number reads back as exactly the force found.
        EXPECT_EQ(member["thrust"].get<double>(), result.members[k].force) << k;
    }
    EXPECT_NEAR(json["members"][1]["thrust"].get<double>(), -std::sqrt(50.0), 1e-7);
    const Json& loose = json["members"][3];
    EXPECT_EQ(loose["name"], "4");
    EXPECT_EQ(loose["nodes"], Json::parse("[4, null]"));
    EXPECT_EQ(loose["solved"], false);
    EXPECT_TRUE(loose["thrust"].is_null()) << "an unsolved member has no force to show";

    ASSERT_EQ(json["supports"].size(), 2u);
    const Json& hinge = json["supports"][0];
    const Json& roller = json["supports"][1];
    EXPECT_EQ(Keys(hinge), (std::vector<std::string>{"h", "kind", "number", "solved", "v"}));
    EXPECT_EQ(hinge["kind"], "hinge");
    EXPECT_EQ(hinge["h"].get<double>(), result.supports[1].H);
    EXPECT_EQ(hinge["v"].get<double>(), result.supports[1].V);
    EXPECT_NEAR(hinge["v"].get<double>(), -5, 1e-9);
    EXPECT_EQ(roller["kind"], "roller");
    EXPECT_TRUE(roller["h"].is_null()) << "a roller holds nothing sideways";
    EXPECT_EQ(roller["v"].get<double>(), result.supports[2].V);
    EXPECT_EQ(roller["solved"], true);
}

// Each node's place and displacement, every digit, in node order: the triangle on a hinge and a
// roller, whose apex moves by (10, -10 - 20 sqrt 2) under EA 1, and a node with nothing at it,
// which has no displacement.
TEST(ResultsJson, NodesHoldTheirPlaceAndDisplacement) {
    quervale::Truss truss = test::TriangleWithAStrayBar();
    const SolveResult result = Solve(truss, {.displacements = true});
    const std::string text = ResultsJson(truss, result, "");
    const Json json = Json::parse(text);
    EXPECT_LT(text.find("\"nodesThatCanMove\""), text.find("\"nodes\""));
    EXPECT_LT(text.find("\"nodes\""), text.find("\"members\""));
    ASSERT_EQ(json["nodes"].size(), 4u);
    for (int n = 1; n <= 3; ++n) {
        const Json& node = json["nodes"][static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(Keys(node), (std::vector<std::string>{"dx", "dy", "number", "x", "y"}));
        EXPECT_EQ(node["number"], n);
        EXPECT_EQ(node["x"].get<double>(), truss.node(n).X);
        EXPECT_EQ(node["y"].get<double>(), truss.node(n).Y);
        EXPECT_EQ(node["dx"].get<double>(), result.nodes[n].dx) << n;
        EXPECT_EQ(node["dy"].get<double>(), result.nodes[n].dy) << n;
    }
    EXPECT_NEAR(json["nodes"][2]["dx"].get<double>(), 10, 1e-9);
    EXPECT_NEAR(json["nodes"][2]["dy"].get<double>(), -10 - 20 * std::sqrt(2.0), 1e-9);
    const Json& alone = json["nodes"][3];
    EXPECT_EQ(alone["x"], 20);
    EXPECT_TRUE(alone["dx"].is_null());
    EXPECT_TRUE(alone["dy"].is_null());

    EXPECT_EQ(json["members"][0]["elongation"].get<double>(), result.members[1].elongation);
    EXPECT_NEAR(json["members"][1]["elongation"].get<double>(), -20, 1e-9);
    EXPECT_TRUE(json["members"][3]["elongation"].is_null()) << "an unsolved member";

    // Without displacements the nodes still have their places.
    const Json plain = Json::parse(ResultsJson(truss, Solve(truss), ""));
    ASSERT_EQ(plain["nodes"].size(), 4u);
    EXPECT_EQ(plain["nodes"][1]["x"], 4);
    EXPECT_TRUE(plain["nodes"][1]["dx"].is_null());
}

TEST(ResultsJson, SaysWhatKindOfAnswerItIs) {
    struct Case {
        test::Truss truss;
        const char* state;
        const char* method;
        Json redundants;
        Json moving;
    };
    const Case cases[] = {
        // Two hinges under one triangle: one reaction more than needed.
        {{{{0, 0}, {4, 0}, {2, 2}},
          {{1, 2}, {2, 3}, {3, 1}},
          {Load{3, 10, 270}},
          {Bearing{"hinge", 1}, Bearing{"hinge", 2}}},
         "solved",
         "stiffness",
         1,
         Json::array()},
        // A square without its diagonal: its top moves.
        {{{{0, 0}, {2, 0}, {2, 2}, {0, 2}},
          {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
          {Load{3, 10, 270}},
          {Bearing{"hinge", 1}, Bearing{"roller", 2}}},
         "mechanism",
         "none",
         0,
         Json::parse("[3, 4]")},
        // Pushed sideways on rollers.
        {{{{0, 0}, {4, 0}, {2, 2}},
          {{1, 2}, {2, 3}, {3, 1}},
          {Load{3, 10, 0}},
          {Bearing{"roller", 1}, Bearing{"roller", 2}}},
         "cannotHold",
         "none",
         0,
         Json::array()},
    };
    for (const Case& c : cases) {
        quervale::Truss truss = c.truss.Build();
        const SolveResult result = Solve(truss);
        const Json json = Json::parse(ResultsJson(truss, result, ReportText(result, truss)));
        EXPECT_EQ(json["state"], c.state) << c.state;
        EXPECT_EQ(json["method"], c.method) << c.state;
        EXPECT_EQ(json["redundants"], c.redundants) << c.state;
        EXPECT_EQ(json["nodesThatCanMove"], c.moving) << c.state;
        for (const Json& member : json["members"]) {
            EXPECT_EQ(member["solved"], c.state == std::string("solved")) << c.state;
            EXPECT_EQ(member["thrust"].is_null(), c.state != std::string("solved")) << c.state;
        }
    }
}

// A kind word comes from the file: bytes that are not UTF-8, quotes, and control characters
// still make JSON that parses, and its text comes back as far as JSON can hold it.
TEST(ResultsJson, IsValidWhateverTheFilesWordsHold) {
    struct Case {
        std::string kind;
        std::string readBack;
    };
    const Case cases[] = {
        {"roller \"B\"", "roller \"B\""},
        {"back\\slash", "back\\slash"},
        {"tab\tand\x1b[31mescape", "tab\tand\x1b[31mescape"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"bad \xff\xfe bytes", "bad \xef\xbf\xbd\xef\xbf\xbd bytes"},
        {"cut \xc3", "cut \xef\xbf\xbd"},
    };
    for (const Case& c : cases) {
        quervale::Truss truss = test::TriangleWithAStrayBar(c.kind);
        const SolveResult result = Solve(truss);
        const std::string text = ResultsJson(truss, result, ReportText(result, truss));
        ASSERT_TRUE(Json::accept(text)) << c.kind;
        EXPECT_EQ(Json::parse(text)["supports"][1]["kind"], c.readBack) << c.kind;
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << "a raw escape reached the text";
    }
}

// JSON has no NaN or infinity: a value without a finite size is null, never a bare word.
TEST(ResultsJson, WritesNullForANumberThatIsNotFinite) {
    quervale::Truss truss = test::TriangleWithAStrayBar();
    SolveResult result = Solve(truss, {.displacements = true});
    result.members[1].force = std::numeric_limits<double>::infinity();
    result.members[2].elongation = std::numeric_limits<double>::infinity();
    result.nodes[3].dy = std::numeric_limits<double>::quiet_NaN();
    result.supports[1].H = std::numeric_limits<double>::quiet_NaN();
    result.supports[1].V = -std::numeric_limits<double>::infinity();
    const std::string text = ResultsJson(truss, result, "");
    ASSERT_TRUE(Json::accept(text));
    const Json json = Json::parse(text);
    EXPECT_TRUE(json["members"][0]["thrust"].is_null());
    EXPECT_TRUE(json["supports"][0]["h"].is_null());
    EXPECT_TRUE(json["supports"][0]["v"].is_null());
    EXPECT_TRUE(json["members"][1]["elongation"].is_null());
    EXPECT_TRUE(json["nodes"][2]["dy"].is_null());
    for (const char* word : {"NaN", "nan", "inf", "Infinity"})
        EXPECT_EQ(text.find(word), std::string::npos) << word;
}

} // namespace
} // namespace quervale
