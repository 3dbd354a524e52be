// SPDX-License-Identifier: GPL-3.0-or-later
// A mechanism's mode: the right singular vector of the smallest singular value of the
// compatibility matrix over the joints that can move, by Eigen's divide-and-conquer SVD.
#include "solver/MechanismMode.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quervale {

namespace {

constexpr double kStill = 1e-12;

} // namespace

std::vector<JointPoint> MechanismMode(const EquilibriumSystem& system,
                                      const std::vector<int>& movingJoints) {
    if (movingJoints.empty() || static_cast<int>(movingJoints.size()) > kMostJointsForMode)
        return {};
    // Joints that cannot move in any mode stay still; only the others are columns.
    std::vector<int> column(system.joints.size(), -1);
    for (std::size_t k = 0; k < movingJoints.size(); ++k)
        column[static_cast<std::size_t>(movingJoints[k])] = static_cast<int>(2 * k);

    const auto columns = static_cast<Eigen::Index>(2 * movingJoints.size());
    std::vector<Eigen::RowVectorXd> constraints;
    auto add = [&](int joint, double x, double y, Eigen::RowVectorXd& row) {
        const int c = column[static_cast<std::size_t>(joint)];
        if (c < 0)
            return;
        row(c) += x;
        row(c + 1) += y;
    };
    auto moves = [&](int joint) { return column[static_cast<std::size_t>(joint)] >= 0; };
    for (std::size_t b = 0; b < system.bars.size(); ++b) {
        // Only bars at a moving joint hold one back: the truss can be far larger than its
        // moving part.
        if (!moves(system.bars[b].joint1) && !moves(system.bars[b].joint2))
            continue;
        // The stretch of a bar: its direction dotted with the difference of its ends'
        // velocities.
        Eigen::RowVectorXd row = Eigen::RowVectorXd::Zero(columns);
        const JointPoint& p = system.joints[static_cast<std::size_t>(system.bars[b].joint1)];
        const JointPoint& q = system.joints[static_cast<std::size_t>(system.bars[b].joint2)];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        const JointPoint d{(q.x - p.x) / length, (q.y - p.y) / length};
        add(system.bars[b].joint1, -d.x, -d.y, row);
        add(system.bars[b].joint2, d.x, d.y, row);
        if (!row.isZero())
            constraints.push_back(std::move(row));
    }
    for (const ReactionComponent& reaction : system.reactions) {
        if (!moves(reaction.joint))
            continue;
        Eigen::RowVectorXd row = Eigen::RowVectorXd::Zero(columns);
        const bool horizontal = reaction.axis == ReactionAxis::Horizontal;
        add(reaction.joint, horizontal ? 1 : 0, horizontal ? 0 : 1, row);
        if (!row.isZero())
            constraints.push_back(std::move(row));
    }
    // A square matrix at least, so that the SVD gives a full basis of velocities.
    Eigen::MatrixXd rows = Eigen::MatrixXd::Zero(
        std::max<Eigen::Index>(static_cast<Eigen::Index>(constraints.size()), columns), columns);
    for (std::size_t r = 0; r < constraints.size(); ++r)
        rows.row(static_cast<Eigen::Index>(r)) = constraints[r];
    const Eigen::BDCSVD<Eigen::MatrixXd> svd(rows, Eigen::ComputeFullV);
    Eigen::VectorXd mode = svd.matrixV().col(columns - 1);
    Eigen::Index largest = 0;
    mode.cwiseAbs().maxCoeff(&largest);
    if (!mode.allFinite())
        return {};
    mode /= mode(largest);
    // What rounding leaves of a still component is no motion.
    for (double& v : mode)
        if (std::abs(v) < kStill)
            v = 0;

    std::vector<JointPoint> velocities(system.joints.size());
    for (std::size_t k = 0; k < movingJoints.size(); ++k) {
        const auto c = static_cast<Eigen::Index>(2 * k);
        velocities[static_cast<std::size_t>(movingJoints[k])] = {mode(c), mode(c + 1)};
    }
    return velocities;
}

} // namespace quervale
