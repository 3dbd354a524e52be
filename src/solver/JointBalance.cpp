// SPDX-License-Identifier: GPL-3.0-or-later
// Joint balance measured against the forces that meet at each joint, above the rounding floor.
#include "solver/JointBalance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace quervale {

namespace {

// What is left over at one joint, and its largest term.
struct Tally {
    JointPoint leftover;
    double largest = 0;
};

} // namespace

JointImbalance LargestRelativeImbalance(const EquilibriumSystem& system,
                                        const std::vector<double>& values) {
    CheckEquilibriumSystem(system);
    return LargestRelativeImbalance(system, BarDirections(system), values, kSolveRoundingShare);
}

JointImbalance LargestRelativeImbalance(const EquilibriumSystem& system,
                                        const std::vector<JointPoint>& directions,
                                        const std::vector<double>& values, double roundingShare,
                                        const std::vector<double>& loadSizes) {
    if (values.size() != static_cast<std::size_t>(UnknownCount(system)))
        throw std::invalid_argument("there must be one value per unknown");

    // A large force passing through a joint leaves rounding in proportion to itself there, so
    // each joint is measured against its own largest term.
    std::vector<Tally> tally(system.joints.size());
    double largestAnywhere = 0;
    auto add = [&](int joint, double value, double x, double y) {
        Tally& t = tally[static_cast<std::size_t>(joint)];
        t.leftover.x += value * x;
        t.leftover.y += value * y;
        t.largest = std::max(t.largest, std::abs(value));
        largestAnywhere = std::max(largestAnywhere, std::abs(value));
    };
    for (std::size_t i = 0; i < system.bars.size(); ++i) {
        const Bar& bar = system.bars[i];
        const JointPoint& d = directions[i];
        if (!std::isfinite(values[i]))
            return {std::numeric_limits<double>::infinity(), bar.joint1};
        add(bar.joint1, values[i], d.x, d.y);
        add(bar.joint2, values[i], -d.x, -d.y);
    }
    for (std::size_t r = 0; r < system.reactions.size(); ++r) {
        const ReactionComponent& reaction = system.reactions[r];
        const double value = values[system.bars.size() + r];
        if (!std::isfinite(value))
            return {std::numeric_limits<double>::infinity(), reaction.joint};
        switch (reaction.axis) {
        case ReactionAxis::Horizontal:
            add(reaction.joint, value, 1, 0);
            break;
        case ReactionAxis::Vertical:
            add(reaction.joint, value, 0, -1);
            break;
        }
    }
    auto loadSize = [&](std::size_t j) {
        const JointPoint& load = system.loads[j];
        const double applied = loadSizes.empty() ? 0.0 : loadSizes[j];
        return std::max({applied, std::abs(load.x), std::abs(load.y)});
    };
    for (std::size_t j = 0; j < system.loads.size(); ++j)
        largestAnywhere = std::max(largestAnywhere, loadSize(j));
    // A solve leaves rounding in proportion to the truss's largest force at every joint, so a
    // joint whose forces are all nearly zero would look out of balance by its own measure.
    const double floor = roundingShare * largestAnywhere;

    JointImbalance worst;
    for (std::size_t j = 0; j < system.joints.size(); ++j) {
        const JointPoint& load = system.loads[j];
        const Tally& t = tally[j];
        double size = std::max({t.largest, loadSize(j), floor});
        double leftover =
            std::max(std::abs(t.leftover.x + load.x), std::abs(t.leftover.y + load.y));
        double relative = size > 0 ? leftover / size : 0.0;
        if (!std::isfinite(relative))
            relative = std::numeric_limits<double>::infinity();
        if (worst.joint < 0 || relative > worst.relative)
            worst = {relative, static_cast<int>(j)};
    }
    return worst;
}

} // namespace quervale
