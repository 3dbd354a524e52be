// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli explain on every example: each step's forces are exactly those solve --json
// gives, every member solved has one source, and the text says where the joints stop.
#include "../support/CliRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace quervale {
namespace {

using Json = nlohmann::json;

// Each example must solve with status 0 and parse as JSON; the list spans trusses the joints
// finish, ones needing the rest of the truss, an indeterminate one and a mechanism.
const char* const kExamples[] = {
    "triangle", "pratt-bridge",      "howe-bridge",      "warren-truss", "fink-roof",
    "k-truss",  "three-hinged-arch", "two-hinged-truss", "mechanism",    "triangle-on-rollers"};

// The source folder and "/examples/" join as literals, so "fink-roof" gives that folder's
// examples/fink-roof.qvf.
std::string Example(const std::string& name) {
    return QUERVALE_SOURCE_DIR "/examples/" + name + ".qvf";
}

TEST(ExplainCommand, StepsGiveExactlyTheForcesSolveGives) {
    for (const std::string name : kExamples) {
        SCOPED_TRACE(name);
        const CliRun solve = RunCli({"solve", Example(name), "--json"});
        const CliRun explain = RunCli({"explain", Example(name), "--json"});
        ASSERT_EQ(solve.status, 0);
        ASSERT_EQ(explain.status, 0) << explain.err;
        const Json solved = Json::parse(solve.out);
        const Json explained = Json::parse(explain.out);
        EXPECT_EQ(explained["state"], solved["state"]);
        EXPECT_EQ(explained["method"], solved["method"]);
        std::set<int> sources;
        for (const Json& step : explained["steps"]) {
            // Step forces are keyed by the member's number as text, counted from 1, so key "3"
            // reads solved["members"][2].
            for (const auto& [member, force] : step["forces"].items()) {
                const Json& row =
                    solved["members"][static_cast<std::size_t>(std::stoi(member) - 1)];
                // The doubles must match exactly, not within a tolerance: explain must report the
                // very numbers solve computed.
                EXPECT_EQ(force.get<double>(), row["thrust"].get<double>()) << member;
                // insert() gives false for a number already seen, so a member that two steps solve
                // fails here.
                EXPECT_TRUE(sources.insert(std::stoi(member)).second) << member;
            }
        }
        // Members found from the whole truss or the stiffness method count as sources too; a null
        // "rest" means the joints finished every member.
        if (!explained["rest"].is_null()) {
            for (const Json& member : explained["rest"]["members"])
                EXPECT_TRUE(sources.insert(member.get<int>()).second) << member;
        }
        // Ties both lists together: a member solve marks solved has exactly one source, and an
        // unsolved one has none.
        for (const Json& row : solved["members"])
            EXPECT_EQ(sources.count(row["number"].get<int>()), row["solved"] ? 1U : 0U)
                << row["number"];
        // A mechanism explanation is present exactly when the verdict is "mechanism", never
        // otherwise.
        EXPECT_EQ(explained["mechanism"].is_null(),
                  explained["determinacy"]["verdict"] != "mechanism");
    }
}

TEST(ExplainCommand, TextSaysWhereTheJointsStopAndHowTheRestWasFound) {
    const CliRun arch = RunCli({"explain", Example("three-hinged-arch")});
    ASSERT_EQ(arch.status, 0);
    EXPECT_NE(arch.out.find("The joints stop here: every remaining joint has three or more "
                            "unknowns"),
              std::string::npos)
        << arch.out;
    EXPECT_NE(arch.out.find("come from the equilibrium of the whole truss"), std::string::npos);
    // Text output ends its lines with a bare line feed, not CR LF.
    EXPECT_EQ(arch.out.find('\r'), std::string::npos);

    const CliRun twoHinged = RunCli({"explain", Example("two-hinged-truss")});
    EXPECT_NE(twoHinged.out.find("come from the stiffness method"), std::string::npos);
    EXPECT_NE(twoHinged.out.find("statically indeterminate with 1 redundant"), std::string::npos);

    const CliRun mechanism = RunCli({"explain", Example("mechanism")});
    EXPECT_NE(mechanism.out.find("Cause: the panel 1-2-3-4 has no diagonal."), std::string::npos)
        << mechanism.out;
    EXPECT_NE(mechanism.out.find("Fix, checked by solving: add a member between nodes"),
              std::string::npos);
}

TEST(ExplainCommand, RefusesWhatSolveRefuses) {
    const CliRun missing = RunCli({"explain", "/nonexistent/none.qvf"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.qvf"), std::string::npos);
    // A missing file is status 1, as a bad file is for solve; no file given is a usage error,
    // status 2.
    EXPECT_EQ(RunCli({"explain"}).status, 2);
}

} // namespace
} // namespace quervale
