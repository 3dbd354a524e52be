// SPDX-License-Identifier: GPL-3.0-or-later
// The worked solution: steps that follow the joints the solver took, the zero-force rules on a
// truss made for each, the count against the rank, and a mechanism's cause, mode and fixes,
// each fix tried by solving the truss it makes.
#include "results/Explanation.h"

#include "model/Geometry.h"
#include "results/ExplanationJson.h"
#include "results/ExplanationText.h"
#include "solver/Solve.h"

#include "../solver/Trusses.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace quervale {
namespace {

using test::Bearing;
using test::Load;
using Json = nlohmann::json;

// A Howe truss: the Pratt's panels with every diagonal the other way.
quervale::Truss Howe(int panels) {
    // Starts from a Pratt truss and drops its last n - 2 members, which this code takes to be its
    // diagonals. It then adds new diagonals rising toward mid-span.
    test::Truss truss = test::Pratt(panels, 3, 4, 10);
    const int n = panels;
    // Bottom nodes are numbered 1 to n + 1, and top nodes from n + 1 + i.
    auto bottom = [](int i) { return i + 1; };
    auto top = [n](int i) { return n + 1 + i; };
    truss.members.resize(truss.members.size() - static_cast<std::size_t>(n - 2));
    for (int p = 2; p < n; ++p) {
        // For 6 panels: p = 2 links nodes 2 and 9, p = 3 links 3 and 10, p = 4 links 5 and 10, p =
        // 5 links 6 and 11.
        if (2 * p <= n)
            truss.members.emplace_back(bottom(p - 1), top(p));
        else
            truss.members.emplace_back(bottom(p), top(p - 1));
    }
    return truss.Build();
}

// Two K panels over three bottom nodes: each vertical meets its diagonals at a middle node.
quervale::Truss KTruss() {
    // Nodes 1 to 3 form the bottom, 4 to 6 the top, and 7 and 8 sit halfway up the two end
    // verticals. Node 2 carries 20 at 270° and node 4 carries 5 at 0°.
    return test::Truss{{{0, 0}, {4, 0}, {8, 0}, {0, 4}, {4, 4}, {8, 4}, {0, 2}, {8, 2}},
                       {{1, 2},
                        {2, 3},
                        {4, 5},
                        {5, 6},
                        {1, 7},
                        {7, 4},
                        {3, 8},
                        {8, 6},
                        {2, 5},
                        {7, 2},
                        {7, 5},
                        {8, 2},
                        {8, 5}},
                       {Load{2, 20, 270}, Load{4, 5, 0}},
                       {Bearing{"hinge", 1}, Bearing{"roller", 3}}}
        .Build();
}

// Whether the member has an end at the node's point.
bool AtNode(const quervale::Truss& truss, int member, int node) {
    // Members keep their end points rather than node numbers, so a member touches a node only when
    // one end lies at the node's point.
    const Member& m = truss.member(member);
    const Point p = truss.node(node).point();
    return SamePoint(m.End1, p) || SamePoint(m.End2, p);
}

struct Textbook {
    const char* name;
    quervale::Truss truss;
};

TEST(Explanation, StepsFollowTheJointsTheSolverTookAndAccountForEveryMember) {
    const std::vector<Textbook> trusses{{"Pratt", test::Pratt(6, 3, 4, 10).Build()},
                                        {"Howe", Howe(6)},
                                        {"K", KTruss()},
                                        {"triangle", test::TriangleWithAStrayBar()}};
    // Every textbook truss must solve, so the steps can be checked against the solver's own
    // forces.
    for (const Textbook& textbook : trusses) {
        SCOPED_TRACE(textbook.name);
        const quervale::Truss& truss = textbook.truss;
        const SolveResult result = Solve(truss);
        ASSERT_EQ(result.state, SolveState::Solved);
        const Explanation explanation = Explain(truss, result);
        ASSERT_FALSE(explanation.steps.empty());
        std::set<int> found;
        for (const ExplainedStep& step : explanation.steps) {
            // Each step pairs each member with its force and writes one equation for ΣFx and one
            // for ΣFy.
            ASSERT_EQ(step.members.size(), step.forces.size());
            ASSERT_EQ(step.equations.size(), 2U);
            for (std::size_t k = 0; k < step.members.size(); ++k) {
                const int member = step.members[k];
                EXPECT_TRUE(AtNode(truss, member, step.joint)) << member;
                // Exact equality: a step reports the force the solver found, not a recomputed one.
                EXPECT_EQ(step.forces[k], result.members[member].force);
                // The set catches any member that two steps both claim.
                EXPECT_TRUE(found.insert(member).second) << "found twice: " << member;
            }
            // A joint is taken when all but its one or two unknowns are known.
            for (int member = 1; member <= truss.memberCount(); ++member) {
                if (AtNode(truss, member, step.joint) && result.members[member].solved) {
                    EXPECT_EQ(found.count(member), 1U) << "open at its step: " << member;
                }
            }
        }
        if (explanation.rest) {
            // Members the rest solved by another method must not repeat any member from the steps.
            for (int member : explanation.rest->members)
                EXPECT_TRUE(found.insert(member).second) << member;
        }
        // In the end every solved member appears exactly once, and no unsolved member appears.
        for (int member = 1; member <= truss.memberCount(); ++member)
            EXPECT_EQ(found.count(member), result.members[member].solved ? 1U : 0U) << member;
    }
}

TEST(Explanation, ReactionEquationsBalanceWithTheValuesPutIn) {
    const quervale::Truss truss = test::TriangleWithAStrayBar();
    const Explanation explanation = Explain(truss, Solve(truss));
    EXPECT_EQ(explanation.about, "node 1");
    // The supports' vertical reactions are V1 = V2 = -5. Put in, they give -(-5) - (-5) - 10 = 0
    // and -4·(-5) - 20 = 0.
    EXPECT_EQ(explanation.reactionEquations,
              (std::vector<std::string>{"ΣFx = 0: H1 = 0", "ΣFy = 0: -V1 - V2 - 10 = 0",
                                        "ΣM about node 1 = 0: -4·V2 - 20 = 0",
                                        "With the values found: 0 = 0",
                                        "With the values found: -(-5) - (-5) - 10 = 0",
                                        "With the values found: -4·(-5) - 20 = 0"}));
    ASSERT_EQ(explanation.steps.size(), 2U);
    // 0.707 is cos 45°. From 0.707·N1-3 = -5 comes N1-3 = -7.071, and then N1-2 = -0.707·(-7.071)
    // = 5.
    EXPECT_EQ(explanation.steps[0].equations,
              (std::vector<std::string>{"ΣFx = 0: N1-2 + 0.707·N1-3 + 0 = 0",
                                        "ΣFy = 0: 0.707·N1-3 - (-5) = 0"}));
    EXPECT_EQ(explanation.steps[0].results,
              (std::vector<std::string>{"N1-2 = 5 (T)", "N1-3 = -7.071 (C)"}));
}

TEST(Explanation, StiffnessNamesItsRedundantsAsTheReason) {
    // The triangle on two hinges: one reaction component more than needed.
    const quervale::Truss truss = test::TriangleWithAStrayBar("hinge");
    const SolveResult result = Solve(truss);
    // The stiffness method leaves no joint steps, so all three members fall to the rest.
    ASSERT_EQ(result.method, SolveMethod::Stiffness);
    const Explanation explanation = Explain(truss, result);
    EXPECT_TRUE(explanation.steps.empty());
    ASSERT_TRUE(explanation.rest);
    EXPECT_EQ(explanation.rest->method, "stiffness");
    EXPECT_EQ(explanation.rest->members, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(explanation.determinacy.verdict, Verdict::Indeterminate);
    EXPECT_EQ(explanation.determinacy.redundants, 1);
}

// The triangle 1 (0,0) hinge, 2 (4,0) roller, 3 (2,2) under a load, and what each case adds.
test::Truss LoadedTriangle() {
    // Members are numbered in list order: 1 is 1-2, 2 is 2-3, 3 is 3-1.
    return {{{0, 0}, {4, 0}, {2, 2}},
            {{1, 2}, {2, 3}, {3, 1}},
            {Load{3, 10, 270}},
            {Bearing{"hinge", 1}, Bearing{"roller", 2}}};
}

struct ZeroCase {
    const char* name;
    test::Truss truss;
    std::vector<ZeroForceMember> expected;
};

TEST(Explanation, ZeroForceRulesFindWhatTheSolveFindsZero) {
    std::vector<ZeroCase> cases;
    {
        // Node 4 hangs off the triangle by two members not in line, with nothing on it.
        test::Truss t = LoadedTriangle();
        // Node 4 at (4, 2) gets members 4 (2-4) and 5 (3-4). They are not in line and the joint is
        // unloaded, so both are zero at joint 4.
        t.nodes.push_back({4, 2});
        t.members.insert(t.members.end(), {{2, 4}, {3, 4}});
        cases.push_back({"two members",
                         t,
                         {{4, ZeroForceRule::TwoMembers, 4}, {5, ZeroForceRule::TwoMembers, 4}}});
    }
    {
        // Node 3 in the middle of the bottom chord holds a post up to the loaded apex 4.
        test::Truss t{{{0, 0}, {4, 0}, {2, 0}, {2, 2}},
                      {{1, 3}, {3, 2}, {3, 4}, {1, 4}, {2, 4}},
                      {Load{4, 10, 270}},
                      {Bearing{"hinge", 1}, Bearing{"roller", 2}}};
        // Members 1-3 and 3-2 lie in line at node 3, so member 3, the post 3-4, is zero there.
        cases.push_back({"third member", t, {{3, ZeroForceRule::ThirdMember, 3}}});
    }
    {
        // Applied again: once the members at node 5 are out, node 4 has two left.
        test::Truss t = LoadedTriangle();
        // Adds node 4 at (4, 2) and node 5 at (6, 4), with members 4: 2-4, 5: 3-4, 6: 4-5 and 7:
        // 2-5.
        t.nodes.insert(t.nodes.end(), {{4, 2}, {6, 4}});
        t.members.insert(t.members.end(), {{2, 4}, {3, 4}, {4, 5}, {2, 5}});
        // Node 5 is handled first: its members 6 and 7 are zero. That leaves node 4 with only 4
        // and 5, so the list order must be node 5's members before node 4's.
        cases.push_back({"applied again",
                         t,
                         {{6, ZeroForceRule::TwoMembers, 5},
                          {7, ZeroForceRule::TwoMembers, 5},
                          {4, ZeroForceRule::TwoMembers, 4},
                          {5, ZeroForceRule::TwoMembers, 4}}});
    }
    {
        // A load at the joint, or a support there, and the rules do not hold.
        test::Truss loaded = LoadedTriangle();
        loaded.nodes.push_back({4, 2});
        loaded.members.insert(loaded.members.end(), {{2, 4}, {3, 4}});
        // A load of 1 on node 4 breaks the two-member rule, so no zero member may be reported.
        loaded.loads.push_back(Load{4, 1, 0});
        cases.push_back({"loaded joint", loaded, {}});
    }
    for (const ZeroCase& c : cases) {
        SCOPED_TRACE(c.name);
        const quervale::Truss truss = c.truss.Build();
        const SolveResult result = Solve(truss);
        ASSERT_EQ(result.state, SolveState::Solved);
        const Explanation explanation = Explain(truss, result);
        ASSERT_EQ(explanation.zeroForceMembers.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(explanation.zeroForceMembers[k].member, c.expected[k].member);
            EXPECT_EQ(explanation.zeroForceMembers[k].rule, c.expected[k].rule);
            EXPECT_EQ(explanation.zeroForceMembers[k].joint, c.expected[k].joint);
            // Whatever a rule found, the solve must also find zero.
            EXPECT_EQ(SenseOf(result.members[c.expected[k].member].force), ForceSense::None);
        }
        // The members found zero only by computation must be zero in the solve as well.
        for (int member : explanation.zeroByComputation)
            EXPECT_EQ(SenseOf(result.members[member].force), ForceSense::None);
    }
}

TEST(Explanation, ZeroByComputationListsWhatNoRuleFound) {
    // A square with one diagonal, loaded straight down over its hinge: the other members are
    // zero, but no joint shows it by a rule.
    const quervale::Truss truss = test::Truss{
        {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
        {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}},
        {Load{4, 10, 270}},
        {Bearing{"hinge", 1},
         Bearing{"roller", 2}}}.Build();
    const SolveResult result = Solve(truss);
    const Explanation explanation = Explain(truss, result);
    std::vector<int> zero;
    for (int k = 1; k <= truss.memberCount(); ++k)
        if (SenseOf(result.members[k].force) == ForceSense::None)
            zero.push_back(k);
    std::vector<int> listed = explanation.zeroByComputation;
    for (const ZeroForceMember& z : explanation.zeroForceMembers)
        listed.push_back(z.member);
    // Sorted because the two lists come in their own orders. A member listed twice would make the
    // vectors differ.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, zero);
    // This truss has at least one zero member that no rule reaches.
    EXPECT_FALSE(explanation.zeroByComputation.empty());
}

// The truss with a fix applied, as a user would apply it.
quervale::Truss WithFix(quervale::Truss truss, const MechanismFix& fix) {
    // A nonzero node1 means a new member from node1 to node2. Otherwise support number hinge
    // becomes a hinge in place.
    if (fix.node1 != 0) {
        EXPECT_TRUE(
            truss.Add(Member{0, truss.node(fix.node1).point(), truss.node(fix.node2).point(), 0}));
    } else {
        Support hinge = truss.support(fix.hinge);
        SetKindFromWord(hinge, "hinge");
        truss.Exchange(fix.hinge, hinge);
    }
    return truss;
}

struct MechanismCase {
    const char* name;
    test::Truss truss;
    const char* cause;
    bool countDisagrees;
};

TEST(Explanation, MechanismSaysWhyItMovesAndEveryFixProposedMakesItStable) {
    // Both the count (members + reactions - 2·joints) and the rank are compared. The first two
    // cases count 7 - 8 and 5 - 6, so the count itself shows a mechanism. The last two count 6 - 6
    // and 8 - 8, degree 0, which disagrees with the mechanism verdict.
    const std::vector<MechanismCase> cases{
        {"panel without diagonal",
         {{{0, 0}, {4, 0}, {4, 3}, {0, 3}},
          {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
          {Load{4, 10, 0}},
          {Bearing{"hinge", 1}, Bearing{"roller", 2}}},
         "the panel 1-2-3-4 has no diagonal",
         false},
        {"rollers only",
         {{{0, 0}, {4, 0}, {2, 2}},
          {{1, 2}, {2, 3}, {3, 1}},
          {Load{3, 10, 270}},
          {Bearing{"roller", 1}, Bearing{"roller", 2}}},
         "no support holds the truss sideways",
         false},
        {"reactions through one point",
         {{{0, 0}, {4, 0}, {0, 2}},
          {{1, 2}, {2, 3}, {3, 1}},
          {Load{2, 10, 270}},
          {Bearing{"hinge", 1}, Bearing{"roller", 3}}},
         "all reactions meet at one point, node 1",
         true},
        {"node held in one line",
         {{{0, 0}, {4, 0}, {2, 0}, {2, 2}},
          {{1, 3}, {3, 2}, {1, 4}, {2, 4}},
          {Load{3, 10, 270}},
          {Bearing{"hinge", 1}, Bearing{"hinge", 2}}},
         "node 3 is held by members in one line only",
         true},
    };
    for (const MechanismCase& c : cases) {
        SCOPED_TRACE(c.name);
        const quervale::Truss truss = c.truss.Build();
        const SolveResult result = Solve(truss);
        const Explanation explanation = Explain(truss, result);
        EXPECT_EQ(explanation.determinacy.verdict, Verdict::Mechanism);
        EXPECT_EQ(!explanation.determinacy.disagreement.empty(), c.countDisagrees);
        ASSERT_TRUE(explanation.mechanism);
        const MechanismExplanation& m = *explanation.mechanism;
        EXPECT_FALSE(m.nodesThatCanMove.empty());
        EXPECT_TRUE(std::any_of(m.causes.begin(), m.causes.end(), [&](const std::string& s) {
            return s.find(c.cause) != std::string::npos;
        })) << testing::PrintToString(m.causes);

        // The mode moves a node and stretches no member, to first order.
        ASSERT_EQ(m.mode.size(), m.nodesThatCanMove.size());
        // A node missing from the mode does not move and gets a zero velocity.
        auto velocity = [&](int node) {
            for (const NodeVelocity& v : m.mode)
                if (v.node == node)
                    return Vector2{v.x, v.y};
            return Vector2{};
        };
        double largest = 0;
        for (const NodeVelocity& v : m.mode)
            largest = std::max({largest, std::abs(v.x), std::abs(v.y)});
        // The mode is scaled so its largest component is exactly 1.
        EXPECT_EQ(largest, 1);
        for (int k = 1; k <= truss.memberCount(); ++k) {
            const Member& member = truss.member(k);
            const int a = truss.FindNode(member.End1);
            const int b = truss.FindNode(member.End2);
            const Vector2 va = velocity(a);
            const Vector2 vb = velocity(b);
            // The dot product of the member's direction with its ends' relative velocity is its
            // rate of stretch to first order. It must vanish for a motion that bends no member.
            const double stretch = (member.End2.X - member.End1.X) * (vb.x - va.x) +
                                   (member.End2.Y - member.End1.Y) * (vb.y - va.y);
            EXPECT_NEAR(stretch, 0, 1e-9) << "member " << k;
        }

        ASSERT_FALSE(m.fixes.empty());
        // Each entry of m.fixes, applied as WithFix applies it, must turn the mechanism into a
        // truss that solves.
        for (const MechanismFix& fix : m.fixes)
            EXPECT_EQ(Solve(WithFix(truss, fix)).state, SolveState::Solved)
                << fix.node1 << "-" << fix.node2 << " hinge " << fix.hinge;
    }
}

TEST(Explanation, CountAndRankGiveTheVerdict) {
    // Four panels: 13 members + 3 reactions - 2·8 joints = degree 0, and rank 16 equals 2·8, so
    // the truss is determinate.
    const quervale::Truss pratt = test::Pratt(4, 3, 4, 10).Build();
    const Determinacy d = Explain(pratt, Solve(pratt)).determinacy;
    EXPECT_EQ(d.members, 13);
    EXPECT_EQ(d.reactions, 3);
    EXPECT_EQ(d.joints, 8);
    EXPECT_EQ(d.degree, 0);
    EXPECT_EQ(d.rank, 16);
    EXPECT_EQ(d.verdict, Verdict::Determinate);
    EXPECT_TRUE(d.disagreement.empty());
}

TEST(Explanation, JsonHoldsTheKeysAndTheStepsForcesExactly) {
    const quervale::Truss truss = test::Pratt(6, 3, 4, 10).Build();
    const SolveResult result = Solve(truss);
    const Explanation explanation = Explain(truss, result);
    const std::string text = ExplanationJson(explanation, result);
    const Json json = Json::parse(text);
    for (const char* key : {"reactions", "steps", "zeroForceMembers", "zeroByComputation",
                            "determinacy", "mechanism"})
        EXPECT_TRUE(json.contains(key)) << key;
    // The key is present but null for a stable truss.
    EXPECT_TRUE(json["mechanism"].is_null());
    const Json& d = json["determinacy"];
    EXPECT_EQ(d["verdict"], "determinate");
    for (const char* key : {"members", "reactions", "joints", "degree", "rank", "verdict"})
        EXPECT_TRUE(d.contains(key)) << key;
    ASSERT_EQ(json["steps"].size(), explanation.steps.size());
    for (const Json& step : json["steps"]) {
        for (const char* key : {"joint", "members", "equations", "forces"})
            EXPECT_TRUE(step.contains(key)) << key;
        // Forces are keyed by member number as text, so stoi recovers the index. The values must
        // survive the JSON round trip exactly.
        for (const auto& [member, force] : step["forces"].items())
            EXPECT_EQ(force.get<double>(), result.members[std::stoi(member)].force);
    }
    const std::string words = ExplanationText(explanation, result);
    // The text form names the verdict in words.
    EXPECT_NE(words.find("statically determinate"), std::string::npos);
}

TEST(Explanation, MechanismJsonNamesItsFixes) {
    const quervale::Truss truss = test::Truss{
        {{0, 0}, {4, 0}, {2, 2}},
        {{1, 2}, {2, 3}, {3, 1}},
        {Load{3, 10, 270}},
        {Bearing{"roller", 1},
         Bearing{"roller", 2}}}.Build();
    const SolveResult result = Solve(truss);
    const Json json = Json::parse(ExplanationJson(Explain(truss, result), result));
    const Json& m = json["mechanism"];
    for (const char* key : {"nodesThatCanMove", "mode", "cause", "fixes"})
        EXPECT_TRUE(m.contains(key)) << key;
    // The rollers-only triangle: its first proposal turns support 1 into a hinge, written with the
    // key "hinge" alone.
    EXPECT_EQ(m["fixes"][0], Json::parse(R"({"hinge": 1})"));
}

} // namespace
} // namespace quervale
