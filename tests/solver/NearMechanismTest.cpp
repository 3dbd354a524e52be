// SPDX-License-Identifier: GPL-3.0-or-later
// Trusses at and near a mechanism: right forces or an honest refusal, never a wrong number; a
// mechanism only when the truss can move; and the note only when the joints stopped.
#include "solver/Solve.h"

#include "results/ReportText.h"

#include "Trusses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace quervale {
namespace {

using test::Load;
using test::Truss;

// A braced quad 1 3 4 5 hinged at 1, and member 25 from a second hinge to its corner 5, which
// stands `rise` above the line of the hinges: one redundant. 1 down at 5, 2 at 123.456 degrees
// at 3.
Truss QuadOnALine(double rise) {
    return {{{0, 0}, {20, 0}, {3, 4}, {7, 4}, {10, rise}},
            {{1, 3}, {1, 4}, {1, 5}, {3, 4}, {3, 5}, {4, 5}, {2, 5}},
            {{5, 1, 270}, {3, 2, 123.456}},
            {{"hinge", 1}, {"hinge", 2}}};
}

struct NearCase {
    const char* name;
    Truss truss;
    SolveState state;
    std::vector<double> forces; // by member number, when solved
    std::vector<int> moving;    // when a mechanism
};

void PrintTo(const NearCase& c, std::ostream* os) {
    *os << c.name;
}

// Forces by the force method with equal EA: the primary truss without member 34 (and again
// without 35, which agrees to 30 digits), its determinate solves in exact fractions of the
// co-ordinates as read (forces over lengths are rational), the compatibility of the redundant
// in 60-digit arithmetic.
const NearCase kNearCases[] = {
    {"CornerAThousandthAboveTheHinges",
     QuadOnALine(1e-3),
     SolveState::Solved,
     {32.7720444519403, -51.3828329863623, -268.038951449845, 63.737341656374, -49.4894527347949,
      31.8691491714507, -291.88592437268},
     {}},
    // Printed as 31430.714 for member 34 by a solver that balanced the joints but left a
    // multiple of the self-stress in the forces.
    {"CornerTwoMillionthsAboveTheHinges",
     QuadOnALine(2e-6),
     SolveState::Solved,
     {15710.2472035717, -25330.5522069966, -133377.134131709, 31418.6879127339, -25328.6587870475,
      15709.3444276479, -145942.961456628},
     {}},
    // Its stiffness matrix is conditioned 1.5e16: the forces, 1.5e6 times the loads, cannot be
    // found to their printed digits from double co-ordinates.
    {"CornerTwoTenMillionthsAboveTheHinges", QuadOnALine(2e-7), SolveState::NotReliable, {}, {}},
    {"CornerTwoTrillionthsAboveTheHinges", QuadOnALine(2e-12), SolveState::NotReliable, {}, {}},
    // On the line the quad turns about hinge 1 and 5 moves across member 25.
    {"CornerOnTheLineOfTheHinges", QuadOnALine(0), SolveState::Mechanism, {}, {3, 4, 5}},
    // A three-hinged arch of two bars over a span of 2: stable at any rise but none, and
    // answered only while its forces, the load over twice the rise, can be found.
    {"ArchRisingAMillionthOfItsSpan",
     {{{0, 0}, {1, 2e-6}, {2, 0}}, {{1, 2}, {2, 3}}, {{2, 10, 270}}, {{"hinge", 1}, {"hinge", 3}}},
     SolveState::Solved,
     {-2.5e6 * std::hypot(1, 2e-6), -2.5e6 * std::hypot(1, 2e-6)},
     {}},
    {"ArchRisingATenBillionthOfItsSpan",
     {{{0, 0}, {1, 2e-10}, {2, 0}}, {{1, 2}, {2, 3}}, {{2, 10, 270}}, {{"hinge", 1}, {"hinge", 3}}},
     SolveState::NotReliable,
     {},
     {}},
    {"ArchRisingATrillionthOfItsSpan",
     {{{0, 0}, {1, 2e-12}, {2, 0}}, {{1, 2}, {2, 3}}, {{2, 10, 270}}, {{"hinge", 1}, {"hinge", 3}}},
     SolveState::NotReliable,
     {},
     {}},
    {"ArchFlat",
     {{{0, 0}, {1, 0}, {2, 0}}, {{1, 2}, {2, 3}}, {{2, 10, 270}}, {{"hinge", 1}, {"hinge", 3}}},
     SolveState::Mechanism,
     {},
     {2}},
};

class NearAMechanism : public ::testing::TestWithParam<NearCase> {};

TEST_P(NearAMechanism, GivesRightForcesOrSaysWhyNot) {
    const NearCase& c = GetParam();
    quervale::Truss model = c.truss.Build();
    SolveResult result;
    const std::string report = test::SolveReport(model, &result);
    ASSERT_EQ(result.state, c.state) << report;
    switch (c.state) {
    case SolveState::Solved: {
        const double largest =
            std::abs(*std::max_element(c.forces.begin(), c.forces.end(), [](double a, double b) {
                return std::abs(a) < std::abs(b);
            }));
        for (int k = 1; k <= model.memberCount(); ++k)
            EXPECT_NEAR(result.members[k].force, c.forces[static_cast<std::size_t>(k - 1)],
                        1e-9 * largest)
                << "member " << k;
        break;
    }
    case SolveState::NotReliable:
        EXPECT_EQ(result.unreliability, Unreliability::NearMechanism);
        EXPECT_EQ(
            report.rfind("The truss is too close to a mechanism for its forces to be found.", 0),
            0u)
            << report;
        break;
    case SolveState::Mechanism:
        EXPECT_EQ(result.nodesThatCanMove, c.moving);
        EXPECT_EQ(report.rfind(kMechanismMessage, 0), 0u) << report;
        break;
    case SolveState::CannotHold:
        FAIL() << "no case expects it";
    }
    for (int k = 1; k <= model.memberCount(); ++k)
        EXPECT_EQ(result.members[k].solved, c.state == SolveState::Solved) << "member " << k;
}

INSTANTIATE_TEST_SUITE_P(Solve, NearAMechanism, ::testing::ValuesIn(kNearCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solve, NotesTheWholeTrussOnlyWhenTheJointsLeftAMember) {
    // A triangle on a hinge and a roller, 10 down at its apex. Once with a third hinge on a
    // node that no member reaches, whose reactions only the whole truss finds; once with its
    // load given as two of 10 that cancel but for rounding. The joints find every member.
    struct Case {
        const char* name;
        Truss truss;
        const char* report;
    };
    const Case cases[] = {
        {"HingeOnAFreeNode",
         {{{0, 0}, {4, 0}, {2, 2}, {10, 10}},
          {{1, 2}, {2, 3}, {3, 1}},
          {{3, 10, 270}},
          {{"hinge", 1}, {"roller", 2}, {"hinge", 4}}},
         "Member 23=-7.071\r\nMember 13=-7.071\r\nMember 12=5\r\n"},
        {"LoadsThatCancel",
         {{{0, 0}, {4, 0}, {2, 2}},
          {{1, 2}, {2, 3}, {3, 1}},
          {{3, 10, 10}, {3, 10, 190}},
          {{"hinge", 1}, {"roller", 2}}},
         "Member 12=0\r\nMember 13=0\r\nMember 23=0\r\n"},
    };
    for (const Case& c : cases) {
        quervale::Truss model = c.truss.Build();
        SolveResult result;
        EXPECT_EQ(test::SolveReport(model, &result), c.report) << c.name;
        EXPECT_EQ(result.method, SolveMethod::Joints) << c.name;
        for (int s = 1; s <= model.supportCount(); ++s)
            EXPECT_TRUE(result.supports[s].solved) << c.name << " support " << s;
    }
}

TEST(Solve, CountsTheRedundantsInEveryState) {
    // The doubly braced square on a hinge and a roller has one redundant; on two rollers it can
    // slide as well; the triangle has none.
    const Truss square{{{0, 0}, {3, 0}, {3, 3}, {0, 3}},
                       {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}},
                       {{4, 10, 0}},
                       {{"hinge", 1}, {"roller", 2}}};
    Truss onRollers = square;
    onRollers.supports[0].kind = "roller";
    Truss loadOffTheTruss = square;
    loadOffTheTruss.loads.push_back({0, 1, 270, {50, 50}});
    const Truss overloaded{{{0, 0}, {4, 0}, {2, 2}},
                           {{1, 2}, {2, 3}, {3, 1}},
                           {{3, 1e308, 270}, {3, 1e308, 270}},
                           {{"hinge", 1}, {"roller", 2}}};
    struct Case {
        const char* name;
        const Truss& truss;
        SolveState state;
        int redundants;
    };
    const Case cases[] = {
        {"Solved", square, SolveState::Solved, 1},
        {"SlidingAway", onRollers, SolveState::CannotHold, 1},
        {"LoadAtNoNode", loadOffTheTruss, SolveState::CannotHold, 1},
        {"LoadsPastTheLargestNumber", overloaded, SolveState::NotReliable, 0},
    };
    for (const Case& c : cases) {
        quervale::Truss model = c.truss.Build();
        SolveResult result;
        test::SolveReport(model, &result);
        EXPECT_EQ(result.state, c.state) << c.name;
        EXPECT_EQ(result.redundants, c.redundants) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Random trusses with one redundant, one joint of which is nudged toward a mechanism.

struct Point2 {
    long double x;
    long double y;
};

// The forces of a truss with one redundant member by the force method in long double: forces
// over lengths (q = t / L) balance each joint with the member vectors themselves, so the
// primary truss without the redundant is solved by Gaussian elimination with partial pivoting;
// compatibility with equal EA makes sum(q1 (q0 + X q1) L^3) = 0. Reactions: a hinge at node 1,
// a roller at node 2.
std::vector<long double> ForceMethod(const Truss& truss, std::size_t redundant) {
    const std::size_t n = truss.nodes.size();
    const std::size_t m = truss.members.size();
    auto at = [&](int node) {
        const Node& p = truss.nodes[static_cast<std::size_t>(node - 1)];
        return Point2{p.X, p.Y};
    };
    // Columns: the members but the redundant, then H1, V1, V2 (V positive downward).
    std::vector<std::vector<long double>> a(2 * n, std::vector<long double>(2 * n + 2, 0));
    std::size_t column = 0;
    auto memberColumn = [&](std::size_t k, std::size_t col) {
        const auto [i, j] = truss.members[k];
        const Point2 pi = at(i);
        const Point2 pj = at(j);
        const auto ri = 2 * static_cast<std::size_t>(i - 1);
        const auto rj = 2 * static_cast<std::size_t>(j - 1);
        a[ri][col] += pj.x - pi.x;
        a[ri + 1][col] += pj.y - pi.y;
        a[rj][col] += pi.x - pj.x;
        a[rj + 1][col] += pi.y - pj.y;
    };
    std::vector<std::size_t> columnOf(m, 2 * n);
    for (std::size_t k = 0; k < m; ++k) {
        if (k == redundant)
            continue;
        columnOf[k] = column;
        memberColumn(k, column++);
    }
    a[0][column] = 1;
    a[1][column + 1] = -1;
    a[3][column + 2] = -1;
    // Right-hand sides: minus the loads, and minus the redundant's column with q = 1.
    for (const Load& load : truss.loads) {
        const auto r = 2 * static_cast<std::size_t>(load.node - 1);
        const long double angle = load.angle * 3.14159265358979323846264338327950288L / 180;
        const long double x = std::remainder(load.angle, 360.0) == -90 ? 0 : std::cos(angle);
        const long double y = std::remainder(load.angle, 360.0) == -90 ? -1 : std::sin(angle);
        a[r][2 * n] -= load.magnitude * x;
        a[r + 1][2 * n] -= load.magnitude * y;
    }
    memberColumn(redundant, 2 * n + 1);
    for (std::size_t r = 0; r < 2 * n; ++r)
        a[r][2 * n + 1] = -a[r][2 * n + 1];
    for (std::size_t c = 0; c < 2 * n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < 2 * n; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        std::swap(a[c], a[pivot]);
        for (std::size_t r = 0; r < 2 * n; ++r) {
            if (r == c || a[r][c] == 0)
                continue;
            const long double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < 2 * n + 2; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    std::vector<long double> q0(m, 0);
    std::vector<long double> q1(m, 0);
    q1[redundant] = 1;
    for (std::size_t k = 0; k < m; ++k) {
        if (k == redundant)
            continue;
        const std::size_t c = columnOf[k];
        q0[k] = a[c][2 * n] / a[c][c];
        q1[k] = a[c][2 * n + 1] / a[c][c];
    }
    std::vector<long double> length(m);
    long double numerator = 0;
    long double denominator = 0;
    for (std::size_t k = 0; k < m; ++k) {
        const Point2 pi = at(truss.members[k].first);
        const Point2 pj = at(truss.members[k].second);
        length[k] = std::sqrt((pj.x - pi.x) * (pj.x - pi.x) + (pj.y - pi.y) * (pj.y - pi.y));
        const long double cube = length[k] * length[k] * length[k];
        numerator += q1[k] * q0[k] * cube;
        denominator += q1[k] * q1[k] * cube;
    }
    const long double x = -numerator / denominator;
    std::vector<long double> forces(m);
    for (std::size_t k = 0; k < m; ++k)
        forces[k] = (q0[k] + x * q1[k]) * length[k];
    return forces;
}

// Nodes 1 and 2 on a hinge and a roller 10 apart; each further node joined by two members to
// earlier nodes at a good angle, and the last one halfway between its two, `nudge` of their
// distance off the line through them: the joint it makes is nearly a mechanism. One member
// more, between two earlier nodes, makes the redundant. Loads at random nodes and at the
// last one.
struct RandomTruss {
    Truss truss;
    std::size_t redundant = 0;
};

RandomTruss Nudged(std::uint32_t seed, double nudge) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(0, 10);
    std::uniform_real_distribution<double> size(0.5, 2);
    std::uniform_real_distribution<double> angle(0, 360);
    RandomTruss result;
    Truss& t = result.truss;
    t.nodes = {{0, 0}, {10, 0}};
    t.members = {{1, 2}};
    const int count = 5 + static_cast<int>(random() % 3);
    auto pick = [&](int below) {
        return 1 + static_cast<int>(random() % static_cast<unsigned>(below));
    };
    while (static_cast<int>(t.nodes.size()) < count - 1) {
        const int a = pick(static_cast<int>(t.nodes.size()));
        const int b = pick(static_cast<int>(t.nodes.size()));
        const Node p{coordinate(random), coordinate(random)};
        const Node& pa = t.nodes[static_cast<std::size_t>(a - 1)];
        const Node& pb = t.nodes[static_cast<std::size_t>(b - 1)];
        const double cross = (pa.X - p.X) * (pb.Y - p.Y) - (pa.Y - p.Y) * (pb.X - p.X);
        const double la = std::hypot(pa.X - p.X, pa.Y - p.Y);
        const double lb = std::hypot(pb.X - p.X, pb.Y - p.Y);
        if (a == b || std::abs(cross) < 0.5 * la * lb || std::min(la, lb) < 1)
            continue;
        t.nodes.push_back(p);
        const int node = static_cast<int>(t.nodes.size());
        t.members.emplace_back(a, node);
        t.members.emplace_back(b, node);
    }
    for (;;) {
        const int a = pick(static_cast<int>(t.nodes.size()));
        const int b = pick(static_cast<int>(t.nodes.size()));
        if (a == b || std::find_if(t.members.begin(), t.members.end(), [&](const auto& e) {
                          return (e.first == a && e.second == b) || (e.first == b && e.second == a);
                      }) != t.members.end())
            continue;
        result.redundant = t.members.size();
        t.members.emplace_back(a, b);
        break;
    }
    for (;;) {
        const int a = pick(static_cast<int>(t.nodes.size()));
        const int b = pick(static_cast<int>(t.nodes.size()));
        if (a == b)
            continue;
        const Node& pa = t.nodes[static_cast<std::size_t>(a - 1)];
        const Node& pb = t.nodes[static_cast<std::size_t>(b - 1)];
        // Across the line from a to b, as long as the distance between them.
        const double dx = pb.X - pa.X;
        const double dy = pb.Y - pa.Y;
        t.nodes.push_back({(pa.X + pb.X) / 2 - nudge * dy, (pa.Y + pb.Y) / 2 + nudge * dx});
        const int node = static_cast<int>(t.nodes.size());
        t.members.emplace_back(a, node);
        t.members.emplace_back(b, node);
        break;
    }
    t.loads.push_back({static_cast<int>(t.nodes.size()), size(random), angle(random)});
    t.loads.push_back({pick(static_cast<int>(t.nodes.size())), size(random), angle(random)});
    t.supports = {{"hinge", 1}, {"roller", 2}};
    return result;
}

TEST(Solve, NearAMechanismEveryForceShownIsRightAndRefusalOnlyGrows) {
    // Shown forces within 1e-6 of the largest; once refused, refused nearer still; never
    // called a mechanism, since none is one.
    constexpr int kTrusses = 40;
    int answered = 0;
    int refused = 0;
    for (std::uint32_t seed = 1; seed <= kTrusses; ++seed) {
        bool refusedFarther = false;
        for (double nudge = 1e-1; nudge > 1e-13; nudge /= 10) {
            const RandomTruss random = Nudged(seed, nudge);
            quervale::Truss model = random.truss.Build();
            SolveResult result;
            const std::string report = test::SolveReport(model, &result);
            const std::string where =
                "truss " + std::to_string(seed) + " nudged " + std::to_string(nudge);
            if (result.state != SolveState::Solved) {
                EXPECT_EQ(result.state, SolveState::NotReliable) << where << "\n" << report;
                EXPECT_EQ(result.unreliability, Unreliability::NearMechanism) << where;
                refusedFarther = true;
                ++refused;
                continue;
            }
            EXPECT_FALSE(refusedFarther) << where << ": answered nearer to a mechanism";
            ++answered;
            const std::vector<long double> expected = ForceMethod(random.truss, random.redundant);
            long double largest = 0;
            for (long double f : expected)
                largest = std::max(largest, std::abs(f));
            for (int k = 1; k <= model.memberCount(); ++k)
                EXPECT_NEAR(result.members[k].force,
                            static_cast<double>(expected[static_cast<std::size_t>(k - 1)]),
                            static_cast<double>(1e-6L * largest))
                    << where << " member " << k;
        }
    }
    // Both sides of the line are met.
    EXPECT_GT(answered, kTrusses * 4);
    EXPECT_GT(refused, kTrusses * 2);
}

} // namespace
} // namespace quervale
