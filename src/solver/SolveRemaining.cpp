// The unknown columns of the equilibrium matrix, factorised once and solved for the rest.
#include "solver/SolveRemaining.h"

#include "solver/EquilibriumMatrix.h"
#include "solver/RankRevealingQr.h"

#include <cstddef>
#include <stdexcept>

namespace quervale {

std::optional<std::vector<double>> SolveRemaining(const EquilibriumSystem& system,
                                                  std::vector<double> values,
                                                  const std::vector<bool>& known) {
    const Eigen::SparseMatrix<double> matrix = EquilibriumMatrix(system);
    const auto unknowns = static_cast<std::size_t>(matrix.cols());
    if (values.size() != unknowns || known.size() != unknowns)
        throw std::invalid_argument("there must be one value and one known flag per unknown");

    Eigen::VectorXd knownValues = Eigen::VectorXd::Zero(matrix.cols());
    std::vector<Eigen::Index> open;
    for (std::size_t k = 0; k < unknowns; ++k) {
        if (known[k])
            knownValues[static_cast<Eigen::Index>(k)] = values[k];
        else
            open.push_back(static_cast<Eigen::Index>(k));
    }
    if (open.empty())
        return values;
    const Eigen::VectorXd rhs = -(matrix * knownValues + LoadVector(system));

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
    const Eigen::VectorXd x = qr.SolveLeastSquares(rhs);
    for (std::size_t c = 0; c < open.size(); ++c)
        values[static_cast<std::size_t>(open[c])] = x[static_cast<Eigen::Index>(c)];
    return values;
}

} // namespace quervale
