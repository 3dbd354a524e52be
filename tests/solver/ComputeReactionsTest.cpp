// SPDX-License-Identifier: GPL-3.0-or-later
// Reactions from the whole truss: the components it fixes, those it leaves open, and the loads
// no supports can hold.
#include "solver/ComputeReactions.h"
#include "solver/Solve.h"

#include "results/ReportText.h"

#include "Trusses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace quervale {
namespace {

struct Placed {
    const char* kind;
    double x;
    double y;
};

// Expected value of one component, or nullopt when the whole truss leaves it open.
using Component = std::optional<double>;

struct ReactionCase {
    const char* name;
    std::vector<Placed> supports;
    std::vector<Force> forces;
    std::vector<Component> h; // by support; empty optional for a roller too
    std::vector<Component> v;
};

void PrintTo(const ReactionCase& c, std::ostream* os) {
    *os << c.name;
}

const double kRoot50 = std::sqrt(50.0);

// By hand: x forces, y forces, and moments about one support (V positive downward).
const ReactionCase kReactionCases[] = {
    // Moments about the hinge: 1 * (-10) - 4 VR = 0, VR = -2.5; then VH = -10 + 2.5.
    {"HingeAndRollerAtOneHeight",
     {{"hinge", 0, 0}, {"roller", 4, 0}},
     {{1, 2, 10, 270}},
     {0.0, {}},
     {-7.5, -2.5}},
    // A sideways load 2 above them: H = -10; -2 * 10 - 4 VR = 0, VR = -5, VH = 5.
    {"SidewaysLoad",
     {{"hinge", 0, 0}, {"roller", 4, 0}},
     {{1, 2, 10, 0}},
     {-10.0, {}},
     {5.0, -5.0}},
    // The roller listed first: the same truss, the same answer.
    {"RollerListedFirst",
     {{"roller", 4, 0}, {"hinge", 0, 0}},
     {{1, 2, 10, 270}},
     {{}, 0.0},
     {-2.5, -7.5}},
    // Roller 2 higher: its moment about the hinge is 2 * 7.071 - 2 VR = 0.
    {"HingeAndRollerAtTwoHeights",
     {{"hinge", 0, 0}, {"roller", 2, 2}},
     {{2, 0, 10, 45}},
     {-kRoot50, {}},
     {0.0, kRoot50}},
    // Moments fix both V; how the two hinges share the sideways push is for their joints.
    {"TwoHingesAtOneHeight",
     {{"hinge", 0, 0}, {"hinge", 4, 0}},
     {{1, 0, 10, 270}, {1, 0, 3, 0}},
     {Component{}, Component{}},
     {-7.5, -2.5}},
    // On one vertical line: H from the x forces; the line of the load passes through both, so
    // they balance it, but the moments cannot tell their V apart.
    {"HingeAndRollerOnOneVerticalLine",
     {{"hinge", 0, 0}, {"roller", 0, 3}},
     {{0, 5, 10, 270}, {0, 0, 4, 180}},
     {4.0, {}},
     {Component{}, Component{}}},
    {"TwoRollersOnOneVerticalLine",
     {{"roller", 0, 0}, {"roller", 0, 3}},
     {{0, 5, 10, 270}},
     {Component{}, Component{}},
     {Component{}, Component{}}},
    // Three supports in a row: two V too many; the hinge's H is still fixed.
    {"ThreeSupportsInARow",
     {{"hinge", 0, 0}, {"roller", 2, 0}, {"roller", 4, 0}},
     {{1, 1, 10, 270}, {1, 1, 2, 0}},
     {-2.0, {}, {}},
     {Component{}, Component{}, Component{}}},
    {"SingleRollerUnderItsLoad", {{"roller", 2, 0}}, {{2, 5, 10, 270}}, {Component{}}, {-10.0}},
    {"TwoRollersUnderAVerticalLoad",
     {{"roller", 0, 0}, {"roller", 4, 0}},
     {{1, 0, 10, 270}},
     {Component{}, Component{}},
     {-7.5, -2.5}},
    {"NoForces", {{"hinge", 0, 0}, {"roller", 4, 0}}, {}, {0.0, {}}, {0.0, 0.0}},
    {"NoSupportsUnderBalancedLoads", {}, {{1, 1, 10, 0}, {1, 1, 10, 180}}, {}, {}},
};

class ComputesReactions : public ::testing::TestWithParam<ReactionCase> {};

TEST_P(ComputesReactions, FixingWhatTheWholeTrussDetermines) {
    const ReactionCase& c = GetParam();
    // A node wherever a support or a load is, so that each takes part.
    Truss truss;
    for (const Placed& p : c.supports) {
        Support support;
        SetKindFromWord(support, p.kind);
        support.X = p.x;
        support.Y = p.y;
        ASSERT_TRUE(truss.Add(support));
        ASSERT_TRUE(truss.Add(Node{p.x, p.y}));
    }
    for (const Force& f : c.forces) {
        ASSERT_TRUE(truss.Add(f));
        ASSERT_TRUE(truss.Add(Node{f.X, f.Y}));
    }
    SolveResult names;
    const TrussSystem system(truss, names);
    const WholeTrussReactions found = ComputeReactions(system);
    ASSERT_EQ(found.outcome, WholeTrussReactions::Outcome::Held);
    std::vector<Component> h(c.supports.size());
    std::vector<Component> v(c.supports.size());
    for (std::size_t r = 0; r < found.values.size(); ++r) {
        const auto s = static_cast<std::size_t>(system.SupportOfReaction(static_cast<int>(r)) - 1);
        const bool horizontal = system.equations().reactions[r].axis == ReactionAxis::Horizontal;
        if (found.found[r])
            (horizontal ? h : v)[s] = found.values[r];
    }
    for (std::size_t s = 0; s < c.supports.size(); ++s) {
        EXPECT_EQ(h[s].has_value(), c.h[s].has_value()) << "H of support " << s + 1;
        if (h[s] && c.h[s]) {
            EXPECT_NEAR(*h[s], *c.h[s], 1e-7) << "H of support " << s + 1;
        }
        EXPECT_EQ(v[s].has_value(), c.v[s].has_value()) << "V of support " << s + 1;
        if (v[s] && c.v[s]) {
            EXPECT_NEAR(*v[s], *c.v[s], 1e-7) << "V of support " << s + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ComputeReactions, ComputesReactions, ::testing::ValuesIn(kReactionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnheldCase {
    const char* name;
    std::vector<test::Bearing> supports;
    std::vector<test::Load> loads;
};

void PrintTo(const UnheldCase& c, std::ostream* os) {
    *os << c.name;
}

// A braced square, nodes 1 (0,0), 2 (4,0), 3 (4,3), 4 (0,3), under loads its supports cannot
// hold.
const UnheldCase kUnheldCases[] = {
    {"OneRollerUnderAnOffCentreLoad", {{"roller", 1}}, {{3, 10, 270}}},
    {"HingeAndRollerOnOneVerticalLine", {{"hinge", 1}, {"roller", 4}}, {{3, 10, 270}}},
    {"SidewaysLoadOnRollersOnly", {{"roller", 1}, {"roller", 2}}, {{3, 10, 0}}},
    {"NoSupports", {}, {{3, 10, 270}}},
    // The test is relative to the loads, with no floor: a real imbalance of 0.001, or of
    // 1e-9 alone, is refused; so is 1e-4 beside vertical loads of 1e6, which have no
    // sideways part at all to hide it in.
    {"SmallButRealImbalance", {{"roller", 1}, {"roller", 2}}, {{3, 0.001, 0}}},
    {"TinySidewaysLoadOnRollers", {{"roller", 1}, {"roller", 2}}, {{3, 1e-9, 0}}},
    {"SidewaysLoadBesideLargeVerticalOnes",
     {{"roller", 1}, {"roller", 2}},
     {{3, 1e6, 270}, {4, 1e6, 270}, {4, 1e-4, 0}}},
};

class RefusesUnheldLoads : public ::testing::TestWithParam<UnheldCase> {};

TEST_P(RefusesUnheldLoads, WithTheMessageAloneAndNothingSolved) {
    const UnheldCase& c = GetParam();
    test::Truss truss{{{0, 0}, {4, 0}, {4, 3}, {0, 3}},
                      {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}},
                      c.loads,
                      c.supports};
    Truss model = truss.Build();
    for (int k = 1; k <= model.memberCount(); ++k)
        model.member(k).Thrust = 42;
    for (int s = 1; s <= model.supportCount(); ++s)
        model.support(s).Solved = true; // as an earlier solve left them

    SolveResult solved;
    EXPECT_EQ(test::SolveReport(model, &solved), kSupportsCannotHoldMessage);
    EXPECT_EQ(solved.state, SolveState::CannotHold);
    for (int k = 1; k <= model.memberCount(); ++k) {
        EXPECT_EQ(model.member(k).Thrust, 42);
        EXPECT_FALSE(solved.members[k].solved);
    }
    for (int s = 1; s <= model.supportCount(); ++s)
        EXPECT_FALSE(model.support(s).Solved);
}

INSTANTIATE_TEST_SUITE_P(Solve, RefusesUnheldLoads, ::testing::ValuesIn(kUnheldCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quervale
