// SPDX-License-Identifier: GPL-3.0-or-later
// Displacements of the free directions by a sparse LDL^T of the stiffness matrix, then forces.
#include "solver/StiffnessSolver.h"

#include "solver/EquilibriumMatrix.h"
#include "solver/RankRevealingQr.h"

#include <Eigen/SparseCholesky>

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace quervale {

namespace {

// The equation a reaction component appears in, and the sign of its entry there.
struct ReactionEntry {
    std::size_t row = 0;
    double sign = 1;
};

ReactionEntry EntryOf(const ReactionComponent& reaction) {
    ReactionEntry entry{2 * static_cast<std::size_t>(reaction.joint), 1};
    switch (reaction.axis) {
    case ReactionAxis::Horizontal:
        break;
    case ReactionAxis::Vertical:
        ++entry.row;
        entry.sign = -1;
        break;
    }
    return entry;
}

void CheckStiffness(const EquilibriumSystem& system, const std::vector<double>& barStiffness) {
    if (barStiffness.size() != system.bars.size())
        throw std::invalid_argument("there must be one stiffness per bar");
    for (double k : barStiffness)
        if (!std::isfinite(k) || k <= 0)
            throw std::invalid_argument("a bar stiffness must be finite and positive");
}

} // namespace

std::optional<std::vector<double>> SolveByStiffness(const EquilibriumSystem& system,
                                                    const std::vector<double>& barStiffness) {
    const Eigen::SparseMatrix<double> matrix = EquilibriumMatrix(system);
    CheckStiffness(system, barStiffness);
    const Eigen::Index equations = matrix.rows();
    const auto bars = static_cast<Eigen::Index>(system.bars.size());

    // The reaction component that takes each supported direction's reaction, -1 where free.
    std::vector<int> fixedBy(static_cast<std::size_t>(equations), -1);
    for (std::size_t r = 0; r < system.reactions.size(); ++r) {
        int& taker = fixedBy[EntryOf(system.reactions[r]).row];
        if (taker < 0)
            taker = static_cast<int>(r);
    }
    std::vector<Eigen::Index> freeIndex(static_cast<std::size_t>(equations), -1);
    Eigen::Index freeCount = 0;
    const Eigen::VectorXd allLoads = LoadVector(system);
    Eigen::VectorXd freeLoads(equations);
    for (std::size_t row = 0; row < fixedBy.size(); ++row) {
        if (fixedBy[row] < 0) {
            freeLoads[freeCount] = allLoads[static_cast<Eigen::Index>(row)];
            freeIndex[row] = freeCount++;
        }
    }
    freeLoads.conservativeResize(freeCount);

    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(4 * system.bars.size());
    for (Eigen::Index k = 0; k < bars; ++k)
        for (Eigen::SparseMatrix<double>::InnerIterator it(matrix, k); it; ++it)
            if (Eigen::Index row = freeIndex[static_cast<std::size_t>(it.row())]; row >= 0)
                entries.emplace_back(row, k, it.value());
    Eigen::SparseMatrix<double> freeBars(freeCount, bars);
    freeBars.setFromTriplets(entries.begin(), entries.end());
    const Eigen::Map<const Eigen::VectorXd> stiffness(barStiffness.data(), bars);

    // K is positive definite exactly when A_f has full row rank, which is when A has: every
    // supported direction has a reaction of its own. Its LDL^T pivots cannot tell, as they
    // square the slenderness: a doubly braced truss of 6,000 panels with one panel left open
    // keeps pivots of 7e-11 of their diagonal, while a tower 1e4 times as high as wide, stable,
    // gets down to 2e-12. So a QR with the rank tolerance of AnalyseStability decides.
    const RankRevealingQr transposed(matrix.transpose());
    if (!transposed.Succeeded() || transposed.Rank() < equations)
        return std::nullopt;
    Eigen::VectorXd displacement = Eigen::VectorXd::Zero(freeCount);
    if (freeCount > 0) {
        const Eigen::SparseMatrix<double> k =
            freeBars * stiffness.asDiagonal() * freeBars.transpose();
        const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(k);
        if (ldlt.info() != Eigen::Success || (ldlt.vectorD().array() <= 0).any())
            return std::nullopt;
        displacement = ldlt.solve(freeLoads);
    }

    // A^T u is minus the elongations, by the sign of a bar's column.
    const Eigen::VectorXd forces =
        -(stiffness.array() * (freeBars.transpose() * displacement).array()).matrix();
    const Eigen::VectorXd barTerms = matrix.leftCols(bars) * forces;
    Eigen::VectorXd values(matrix.cols());
    values.head(bars) = forces;
    for (std::size_t r = 0; r < system.reactions.size(); ++r) {
        const ReactionEntry entry = EntryOf(system.reactions[r]);
        const auto row = static_cast<Eigen::Index>(entry.row);
        // sign * reaction + the other terms of the equation = 0.
        bool takesIt = fixedBy[entry.row] == static_cast<int>(r);
        values[bars + static_cast<Eigen::Index>(r)] =
            takesIt ? -entry.sign * (barTerms[row] + allLoads[row]) : 0.0;
    }

    // Forces are differences of displacements, and on a long or slender truss the displacements
    // are mostly a turn of whole parts: the forces come out wrong by about 1e-8 of their size
    // (a doubly braced truss of 6,000 panels), and the joints miss the balance every shown
    // answer must reach. The nearest forces that balance, by the least-norm correction of the
    // leftover through the QR above, are as compatible as before and balance to rounding.
    const Eigen::VectorXd leftover = matrix * values + allLoads;
    values -= transposed.SolveTransposedLeastNorm(leftover);
    return std::vector<double>(values.begin(), values.end());
}

} // namespace quervale
