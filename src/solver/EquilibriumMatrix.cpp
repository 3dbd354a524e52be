// SPDX-License-Identifier: GPL-3.0-or-later
// Building the equilibrium matrix from joints, bars and reaction components.
#include "solver/EquilibriumMatrix.h"

#include <cstddef>

namespace quervale {

Eigen::SparseMatrix<double> EquilibriumMatrix(const EquilibriumSystem& system) {
    // The check comes first: a bad joint index would otherwise make a row out of range, and a
    // zero-length bar would divide by zero in BarDirections.
    CheckEquilibriumSystem(system);
    const std::vector<JointPoint> directions = BarDirections(system);
    std::vector<Eigen::Triplet<double>> entries;
    // Each bar gives four entries and each reaction one, so this reserve is exact.
    entries.reserve(4 * system.bars.size() + system.reactions.size());
    int column = 0;
    for (const Bar& bar : system.bars) {
        const JointPoint& d = directions[static_cast<std::size_t>(column)];
        // For a bar from joint 1 to joint 3 with d = (0.6, 0.8), rows 2 and 3 get 0.6 and 0.8, and
        // rows 6 and 7 get -0.6 and -0.8.
        entries.emplace_back(2 * bar.joint1, column, d.x);
        entries.emplace_back(2 * bar.joint1 + 1, column, d.y);
        entries.emplace_back(2 * bar.joint2, column, -d.x);
        entries.emplace_back(2 * bar.joint2 + 1, column, -d.y);
        ++column;
    }
    for (const ReactionComponent& reaction : system.reactions) {
        switch (reaction.axis) {
        case ReactionAxis::Horizontal:
            entries.emplace_back(2 * reaction.joint, column, 1.0);
            break;
        case ReactionAxis::Vertical:
            // A vertical reaction is positive downward, hence the -1 in the y row.
            entries.emplace_back(2 * reaction.joint + 1, column, -1.0);
            break;
        }
        ++column;
    }
    Eigen::SparseMatrix<double> matrix(EquationCount(system), UnknownCount(system));
    matrix.setFromTriplets(entries.begin(), entries.end());
    return matrix;
}

Eigen::VectorXd LoadVector(const EquilibriumSystem& system) {
    // No check runs here, so loads must hold an entry for every joint.
    Eigen::VectorXd loads(EquationCount(system));
    for (std::size_t j = 0; j < system.joints.size(); ++j) {
        loads[2 * static_cast<Eigen::Index>(j)] = system.loads[j].x;
        loads[2 * static_cast<Eigen::Index>(j) + 1] = system.loads[j].y;
    }
    return loads;
}

} // namespace quervale
