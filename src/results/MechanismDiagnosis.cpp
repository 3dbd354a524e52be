// SPDX-License-Identifier: GPL-3.0-or-later
// The causes of a mechanism read from its supports and its members, and fixes tried by solving.
#include "results/MechanismDiagnosis.h"

#include "model/NumberText.h"
#include "solver/MechanismMode.h"
#include "solver/Solve.h"
#include "solver/StabilityAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <set>
#include <utility>

namespace quervale {

namespace {

// Fixes are each tried by a solve of the whole truss: this many at most, and this many shown.
constexpr std::size_t kMostTrials = 40;
constexpr std::size_t kMostFixes = 4;
constexpr std::size_t kMostPanels = 3;

std::string NodeText(int node) {
    return GeneralNumberText(node);
}

// The supports alone must stop the truss sliding and turning as one body.
std::string SupportCause(const TrussSystem& system) {
    // Returns an empty string when the supports alone do not explain the mechanism. Reactions are
    // read as lines of action: a horizontal reaction acts along the line y of its joint, and a
    // vertical one along the line x of its joint.
    const EquilibriumSystem& equations = system.equations();
    if (equations.reactions.empty())
        return "the truss has no supports";
    bool anyHorizontal = false;
    std::set<double> verticalLines;
    std::set<double> horizontalLines;
    for (const ReactionComponent& r : equations.reactions) {
        // Each reaction names its joint by index into the equations' joints, so this lookup needs
        // no search.
        const JointPoint& at = equations.joints[static_cast<std::size_t>(r.joint)];
        if (r.axis == ReactionAxis::Horizontal) {
            anyHorizontal = true;
            horizontalLines.insert(at.y);
        } else {
            verticalLines.insert(at.x);
        }
    }
    if (!anyHorizontal)
        return "no support holds the truss sideways: every support is a roller, so nothing "
               "stops it sliding along x";
    // When every vertical reaction lies on one line x (or there is none) and every horizontal one
    // on one line y, all lines of action pass through (x, y). For example, a lone hinge at (0, 0)
    // gives x = 0 and y = 0, and the truss can turn about that point.
    if (verticalLines.size() <= 1 && horizontalLines.size() == 1) {
        // With no vertical reactions, every reaction is horizontal along one line, so any x on it
        // will do; 0 is used.
        const double x = verticalLines.empty() ? 0 : *verticalLines.begin();
        const double y = *horizontalLines.begin();
        for (const ReactionComponent& r : equations.reactions) {
            const JointPoint& at = equations.joints[static_cast<std::size_t>(r.joint)];
            // A horizontal reaction at the meeting point lets the cause name a node rather than
            // coordinates. With no vertical reactions, the first horizontal reaction found is
            // named.
            if (r.axis == ReactionAxis::Horizontal && (verticalLines.empty() || at.x == x)) {
                return "all reactions meet at one point, node " +
                       NodeText(system.FirstNodeAt(r.joint)) +
                       ", so nothing stops the truss turning about it";
            }
        }
        // No horizontal reaction sits at the meeting point. For example, a vertical reaction at
        // (5, 0) and a horizontal one at (0, 2) meet at (5, 2), which is reported by coordinates.
        return "all reactions meet at one point, (" + GeneralNumberText(x) + ", " +
               GeneralNumberText(y) + "), so nothing stops the truss turning about it";
    }
    return "";
}

// Joints joined by a member.
class Neighbours {
public:
    explicit Neighbours(const TrussSystem& system) : system_(system) {}

    // Checks each bar at a, so its cost grows with the number of members at a.
    bool Joined(int a, int b) const {
        for (int bar : system_.BarsAt(a)) {
            const Bar& x = system_.equations().bars[static_cast<std::size_t>(bar)];
            if ((x.joint1 == a ? x.joint2 : x.joint1) == b)
                return true;
        }
        return false;
    }

    // Sorted and deduplicated, so two members between the same pair of joints give one neighbour.
    std::vector<int> Of(int joint) const {
        std::vector<int> out;
        for (int bar : system_.BarsAt(joint)) {
            const Bar& x = system_.equations().bars[static_cast<std::size_t>(bar)];
            out.push_back(x.joint1 == joint ? x.joint2 : x.joint1);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    const TrussSystem& system_;
};

// The panel from its lowest node, toward the lower of that node's two neighbours in it.
std::array<int, 4> InReadingOrder(const TrussSystem& system, std::array<int, 4> panel) {
    // Compares panel corners by node number, not by joint index.
    auto node = [&](int k) { return system.FirstNodeAt(panel[static_cast<std::size_t>(k)]); };
    int lowest = 0;
    for (int k = 1; k < 4; ++k)
        if (node(k) < node(lowest))
            lowest = k;
    // Puts the lowest node first while keeping the cyclic order. For example, nodes 7-3-9-5 become
    // 3-9-5-7; then 7 < 9, so the last three are reversed, giving 3-7-5-9.
    std::rotate(panel.begin(), panel.begin() + lowest, panel.end());
    if (node(3) < node(1))
        std::reverse(panel.begin() + 1, panel.end());
    return panel;
}

// Four joints a-b-c-d joined around with neither diagonal, one of them moving.
std::vector<std::array<int, 4>> PanelsWithoutDiagonal(const TrussSystem& system,
                                                      const std::vector<int>& moving) {
    // A panel is built from a moving joint a, two of its neighbours b and d with no member b-d,
    // and a neighbour c of b that is joined to d but not to a.
    const Neighbours neighbours(system);
    std::vector<std::array<int, 4>> panels;
    // The sorted corner set catches the same four joints when they are reached again from another
    // moving corner.
    std::set<std::array<int, 4>> seen;
    for (int a : moving) {
        const std::vector<int> around = neighbours.Of(a);
        for (std::size_t i = 0; i < around.size(); ++i) {
            for (std::size_t k = i + 1; k < around.size(); ++k) {
                const int b = around[i];
                const int d = around[k];
                if (neighbours.Joined(b, d))
                    continue;
                for (int c : neighbours.Of(b)) {
                    if (c == a || c == d || !neighbours.Joined(c, d) || neighbours.Joined(a, c))
                        continue;
                    std::array<int, 4> key{a, b, c, d};
                    std::sort(key.begin(), key.end());
                    if (!seen.insert(key).second)
                        continue;
                    panels.push_back(InReadingOrder(system, {a, b, c, d}));
                    // Stops at kMostPanels. Each kept panel becomes one cause and two diagonal
                    // candidates.
                    if (panels.size() == kMostPanels)
                        return panels;
                }
            }
        }
    }
    return panels;
}

// A moving joint whose members all lie in one line, with no support across them.
int JointHeldInOneLine(const TrussSystem& system, const std::vector<int>& moving) {
    for (int joint : moving) {
        const std::span<const int> bars = system.BarsAt(joint);
        // Joints with no members, or with any support reaction, are not reported here.
        if (bars.empty() || !system.ReactionsAt(joint).empty())
            continue;
        const JointPoint& first = system.directions()[static_cast<std::size_t>(bars[0])];
        const bool inLine = std::all_of(bars.begin(), bars.end(), [&](int bar) {
            const JointPoint& d = system.directions()[static_cast<std::size_t>(bar)];
            // A cross product near zero means the two bar directions are parallel. For example,
            // (1, 0) and (-1, 0) give 1·0 − 0·(−1) = 0. The tolerance is absolute, so it depends
            // on how the directions are scaled.
            return std::abs(first.x * d.y - first.y * d.x) < 1e-12;
        });
        if (inLine)
            return joint;
    }
    // -1 means no moving joint qualifies; the caller tests for a value of 0 or more.
    return -1;
}

// Applies one fix to a copy of the truss and solves it. The original truss is never changed.
bool SolvesWith(const Truss& truss, const MechanismFix& fix) {
    Truss changed = truss;
    // node1 is nonzero only for a member fix. A hinge fix leaves both nodes at 0 and names the
    // support instead.
    if (fix.node1 != 0) {
        Member member;
        member.End1 = truss.node(fix.node1).point();
        member.End2 = truss.node(fix.node2).point();
        // A member the truss refuses to add counts as a fix that does not work.
        if (!changed.Add(member))
            return false;
    } else {
        Support hinge = truss.support(fix.hinge);
        SetKindFromWord(hinge, "hinge");
        // The roller is replaced in place by a hinge copy of itself, so its number and place stay
        // the same.
        changed.Exchange(fix.hinge, hinge);
    }
    // Only a full solve counts. A fix that turns the mechanism into another failure is not
    // offered.
    return Solve(changed).state == SolveState::Solved;
}

} // namespace

MechanismExplanation DiagnoseMechanism(const TrussSystem& system, const SolveResult& result) {
    MechanismExplanation out;
    const Truss& truss = system.truss();
    std::vector<int> moving;
    // When the solve reached the mechanism check, its moving nodes are mapped to joints. Otherwise
    // the stability analysis finds them afresh.
    if (!result.nodesThatCanMove.empty()) {
        for (int node : result.nodesThatCanMove)
            moving.push_back(system.JointOfNode(node));
    } else {
        moving = AnalyseStability(system.equations()).movingJoints;
    }
    for (int joint : moving)
        out.nodesThatCanMove.push_back(system.FirstNodeAt(joint));

    out.mode = result.mode;
    // A solve that stopped before it found the truss can move found no mode either.
    if (result.nodesThatCanMove.empty()) {
        // The mode is indexed by joint and comes back empty when none is found, in which case no
        // mode is reported.
        const std::vector<JointPoint> mode = MechanismMode(system.equations(), moving);
        if (!mode.empty())
            for (int joint : moving) {
                const JointPoint& v = mode[static_cast<std::size_t>(joint)];
                out.mode.push_back({system.FirstNodeAt(joint), v.x, v.y});
            }
    }

    // Causes are listed in this order: supports, open panels, a joint held in one line, and, only
    // when none of these applies, the general missing-member cause.
    if (std::string cause = SupportCause(system); !cause.empty())
        out.causes.push_back(std::move(cause));
    const std::vector<std::array<int, 4>> panels = PanelsWithoutDiagonal(system, moving);
    for (const std::array<int, 4>& panel : panels) {
        std::string names;
        for (int joint : panel)
            names += (names.empty() ? "" : "-") + NodeText(system.FirstNodeAt(joint));
        out.causes.push_back("the panel " + names + " has no diagonal");
    }
    if (const int joint = JointHeldInOneLine(system, moving); joint >= 0)
        out.causes.push_back("node " + NodeText(system.FirstNodeAt(joint)) +
                             " is held by members in one line only, so it can move across "
                             "them");
    if (out.causes.empty())
        out.causes.push_back("the members do not brace the nodes that can move against one "
                             "another: a member is missing among them");

    // Diagonals of the panels first, then rollers made hinges, then members from a moving
    // node to the nearest nodes it is not joined to.
    std::vector<MechanismFix> candidates;
    // Puts the lower node number first, so a-b and b-a give one key in the tried set.
    auto between = [&](int a, int b) {
        const int n1 = system.FirstNodeAt(a);
        const int n2 = system.FirstNodeAt(b);
        return MechanismFix{std::min(n1, n2), std::max(n1, n2), 0};
    };
    for (const std::array<int, 4>& panel : panels) {
        candidates.push_back(between(panel[0], panel[2]));
        candidates.push_back(between(panel[1], panel[3]));
    }
    // Supports are numbered from 1. Hinges, and supports that cannot take part, are not offered as
    // roller-to-hinge fixes.
    for (int s = 1; s <= truss.supportCount(); ++s)
        if (!IsHinge(truss.support(s)) && result.supports[s].fault == SupportFault::None)
            candidates.push_back({0, 0, s});
    const Neighbours neighbours(system);
    std::vector<std::pair<double, MechanismFix>> members;
    const auto joints = static_cast<int>(system.equations().joints.size());
    // Considers every joint not yet joined to a moving joint. The size is checked only after each
    // moving joint, so the list can pass 4 × kMostTrials = 160 before it stops.
    for (int a : moving) {
        for (int b = 0; b < joints; ++b) {
            if (b == a || neighbours.Joined(a, b))
                continue;
            const JointPoint& p = system.equations().joints[static_cast<std::size_t>(a)];
            const JointPoint& q = system.equations().joints[static_cast<std::size_t>(b)];
            members.push_back({std::hypot(p.x - q.x, p.y - q.y), between(a, b)});
        }
        if (members.size() > 4 * kMostTrials)
            break;
    }
    // Shortest member first. stable_sort keeps the discovery order among members of equal length.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [length, fix] : members)
        candidates.push_back(fix);

    // Duplicate candidates are skipped without a solve. Because the limit is checked before each
    // insert, at most kMostTrials = 40 solves are run.
    std::set<std::array<int, 3>> tried;
    for (const MechanismFix& fix : candidates) {
        // The first kMostFixes = 4 candidates that work are kept, in candidate order.
        if (out.fixes.size() == kMostFixes || tried.size() == kMostTrials)
            break;
        if (!tried.insert({fix.node1, fix.node2, fix.hinge}).second)
            continue;
        if (SolvesWith(truss, fix))
            out.fixes.push_back(fix);
    }
    return out;
}

} // namespace quervale
