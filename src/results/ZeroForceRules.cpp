// SPDX-License-Identifier: GPL-3.0-or-later
// The zero-force rules, applied joint by joint until they find nothing more.
#include "results/ZeroForceRules.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace quervale {

namespace {

// Unit directions whose cross product is below this are taken as one line: co-ordinates typed
// on a grid give exact zeros, and a rule must not fire on members that only nearly line up.
constexpr double kInLine = 1e-12;

bool InLine(const JointPoint& a, const JointPoint& b) {
    return std::abs(a.x * b.y - a.y * b.x) < kInLine;
}

} // namespace

std::vector<ZeroForceMember> ZeroForceMembersByRule(const TrussSystem& system) {
    std::vector<bool> zero(static_cast<std::size_t>(system.barCount()), false);
    std::vector<ZeroForceMember> found;
    auto mark = [&](int bar, ZeroForceRule rule, int joint) {
        zero[static_cast<std::size_t>(bar)] = true;
        found.push_back({system.MemberOfBar(bar), rule, system.FirstNodeAt(joint)});
    };
    // Joints by their first nodes, the order everything else in the explanation names them.
    std::vector<int> order;
    for (int node = 1; node <= system.truss().nodeCount(); ++node) {
        const int joint = system.JointOfNode(node);
        if (joint >= 0 && system.FirstNodeAt(joint) == node)
            order.push_back(joint);
    }
    bool more = true;
    while (more) {
        more = false;
        for (int joint : order) {
            if (!system.ReactionsAt(joint).empty() || system.LoadSizeAt(joint) != 0)
                continue;
            std::vector<int> carrying;
            for (int b : system.BarsAt(joint))
                if (!zero[static_cast<std::size_t>(b)])
                    carrying.push_back(b);
            auto direction = [&](int bar) {
                return system.directions()[static_cast<std::size_t>(bar)];
            };
            if (carrying.size() == 2 && !InLine(direction(carrying[0]), direction(carrying[1]))) {
                // Members found to carry nothing leave the joint as if they were not there.
                mark(carrying[0], ZeroForceRule::TwoMembers, joint);
                mark(carrying[1], ZeroForceRule::TwoMembers, joint);
                more = true;
            } else if (carrying.size() == 3) {
                const std::array<std::array<int, 3>, 3> splits{{{0, 1, 2}, {0, 2, 1}, {1, 2, 0}}};
                for (const auto& split : splits) {
                    const int a = carrying[static_cast<std::size_t>(split[0])];
                    const int b = carrying[static_cast<std::size_t>(split[1])];
                    const int third = carrying[static_cast<std::size_t>(split[2])];
                    if (InLine(direction(a), direction(b)) &&
                        !InLine(direction(a), direction(third))) {
                        mark(third, ZeroForceRule::ThirdMember, joint);
                        more = true;
                        break;
                    }
                }
            }
        }
    }
    return found;
}

} // namespace quervale
