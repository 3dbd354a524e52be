// SPDX-License-Identifier: GPL-3.0-or-later
// The unknown columns of the equilibrium matrix, factorised once and solved for the rest.
#include "solver/SolveRemaining.h"

#include "solver/EquilibriumMatrix.h"
#include "solver/RankRevealingQr.h"

#include <cstddef>
#include <stdexcept>

namespace quervale {

namespace {

// Steps of refinement after the first solve.
constexpr int kRefinements = 2;

// What each equation leaves over, -(A * values + loads), summed in long double. The first
// solve of a truss near to a mechanism is off by about its condition number times rounding
// (two bars 1e-8 rad from in line: forces off by 4e-9 of themselves, though every joint
// balances); each solve of the leftover, found this precisely, takes that error back out.
Eigen::VectorXd Leftover(const EquilibriumSystem& system, const Eigen::SparseMatrix<double>& matrix,
                         const std::vector<double>& values) {
    std::vector<long double> sum(static_cast<std::size_t>(matrix.rows()));
    for (std::size_t j = 0; j < system.joints.size(); ++j) {
        sum[2 * j] = system.loads[j].x;
        sum[2 * j + 1] = system.loads[j].y;
    }
    for (Eigen::Index k = 0; k < matrix.outerSize(); ++k) {
        const long double value = values[static_cast<std::size_t>(k)];
        for (Eigen::SparseMatrix<double>::InnerIterator it(matrix, k); it; ++it)
            sum[static_cast<std::size_t>(it.row())] += it.value() * value;
    }
    Eigen::VectorXd leftover(matrix.rows());
    for (Eigen::Index row = 0; row < matrix.rows(); ++row)
        leftover[row] = static_cast<double>(-sum[static_cast<std::size_t>(row)]);
    return leftover;
}

} // namespace

std::optional<std::vector<double>> SolveRemaining(const EquilibriumSystem& system,
                                                  std::vector<double> values,
                                                  const std::vector<bool>& known) {
    const Eigen::SparseMatrix<double> matrix = EquilibriumMatrix(system);
    const auto unknowns = static_cast<std::size_t>(matrix.cols());
    if (values.size() != unknowns || known.size() != unknowns)
        throw std::invalid_argument("there must be one value and one known flag per unknown");

    std::vector<Eigen::Index> open;
    for (std::size_t k = 0; k < unknowns; ++k) {
        if (!known[k]) {
            open.push_back(static_cast<Eigen::Index>(k));
            values[k] = 0;
        }
    }
    if (open.empty())
        return values;

    Eigen::SparseMatrix<double> remaining(matrix.rows(), static_cast<Eigen::Index>(open.size()));
    remaining.reserve(4 * static_cast<Eigen::Index>(open.size()));
    for (std::size_t c = 0; c < open.size(); ++c) {
        remaining.startVec(static_cast<Eigen::Index>(c));
        for (Eigen::SparseMatrix<double>::InnerIterator it(matrix, open[c]); it; ++it)
            remaining.insertBack(it.row(), static_cast<Eigen::Index>(c)) = it.value();
    }
    remaining.finalize();

    RankRevealingQr qr(remaining);
    if (!qr.Succeeded() || qr.Rank() < remaining.cols())
        return std::nullopt;
    for (int step = 0; step <= kRefinements; ++step) {
        const Eigen::VectorXd change = qr.SolveLeastSquares(Leftover(system, matrix, values));
        for (std::size_t c = 0; c < open.size(); ++c)
            values[static_cast<std::size_t>(open[c])] += change[static_cast<Eigen::Index>(c)];
    }
    return values;
}

} // namespace quervale
