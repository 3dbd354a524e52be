// Joint balance measured against the forces that meet at each joint, above the rounding floor.
#include "solver/JointBalance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace quervale {

namespace {

// A solve leaves rounding of up to about 3e-15 of the truss's largest force at every joint
// (measured on trusses of 30,000 members by least squares and by stiffness), so a joint whose
// forces are all nearly zero would look out of balance by its own measure. Terms smaller than
// this share of the largest term anywhere are measured against that share instead; at the
// tolerance of 1e-9 an imbalance must then still stay under 1e-13 of the largest force.
constexpr double kRoundingShare = 1e-4;

} // namespace

JointImbalance LargestRelativeImbalance(const EquilibriumSystem& system,
                                        const std::vector<double>& values) {
    const Eigen::SparseMatrix<double> matrix = EquilibriumMatrix(system);
    if (values.size() != static_cast<std::size_t>(matrix.cols()))
        throw std::invalid_argument("there must be one value per unknown");
    const Eigen::Map<const Eigen::VectorXd> x(values.data(), matrix.cols());

    // A large force passing through a joint leaves rounding in proportion to itself there, so
    // each joint is measured against its own largest term. Every unknown's column touches only
    // its joints' rows, so walking the columns finds each joint's terms.
    std::vector<double> largest(system.joints.size(), 0.0);
    for (Eigen::Index k = 0; k < matrix.outerSize(); ++k) {
        if (!std::isfinite(x[k])) {
            Eigen::SparseMatrix<double>::InnerIterator first(matrix, k);
            return {std::numeric_limits<double>::infinity(), static_cast<int>(first.row() / 2)};
        }
        for (Eigen::SparseMatrix<double>::InnerIterator it(matrix, k); it; ++it) {
            double& size = largest[static_cast<std::size_t>(it.row() / 2)];
            size = std::max(size, std::abs(x[k]));
        }
    }
    double largestAnywhere = x.size() > 0 ? x.cwiseAbs().maxCoeff() : 0.0;
    for (const JointPoint& load : system.loads)
        largestAnywhere = std::max({largestAnywhere, std::abs(load.x), std::abs(load.y)});
    const double floor = kRoundingShare * largestAnywhere;
    const Eigen::VectorXd product = matrix * x;

    JointImbalance worst;
    for (std::size_t j = 0; j < system.joints.size(); ++j) {
        const JointPoint& load = system.loads[j];
        double size = std::max({largest[j], std::abs(load.x), std::abs(load.y), floor});
        double leftover =
            std::max(std::abs(product[2 * static_cast<Eigen::Index>(j)] + load.x),
                     std::abs(product[2 * static_cast<Eigen::Index>(j) + 1] + load.y));
        double relative = size > 0 ? leftover / size : 0.0;
        if (!std::isfinite(relative))
            relative = std::numeric_limits<double>::infinity();
        if (worst.joint < 0 || relative > worst.relative)
            worst = {relative, static_cast<int>(j)};
    }
    return worst;
}

bool BalancesEveryJoint(const EquilibriumSystem& system, const std::vector<double>& values,
                        double tolerance) {
    return LargestRelativeImbalance(system, values).relative <= tolerance;
}

} // namespace quervale
