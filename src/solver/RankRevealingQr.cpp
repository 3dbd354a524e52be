// SPDX-License-Identifier: GPL-3.0-or-later
// SuiteSparseQR through Eigen's SPQR module, with a rank threshold relative to the matrix.
#include "solver/RankRevealingQr.h"

#include <Eigen/SPQRSupport>

#include <algorithm>

namespace quervale {

RankRevealingQr::RankRevealingQr(const Eigen::SparseMatrix<double>& matrix)
    : rows_(matrix.rows()), cols_(matrix.cols()) {
    double largest = 0;
    for (Eigen::Index k = 0; k < cols_; ++k)
        largest = std::max(largest, matrix.col(k).norm());
    // An empty or all-zero matrix has rank 0 and every column is dependent; SuiteSparseQR is
    // not asked about it.
    if (largest == 0)
        return;
    qr_ = std::make_unique<Eigen::SPQR<Eigen::SparseMatrix<double>>>();
    qr_->setSPQROrdering(SPQR_ORDERING_COLAMD);
    qr_->setPivotThreshold(kRankTolerance * largest);
    qr_->compute(matrix);
    // Eigen's info() asserts when the factorisation failed, so ask CHOLMOD's status instead.
    succeeded_ = qr_->cholmodCommon()->status >= CHOLMOD_OK;
    if (succeeded_)
        rank_ = qr_->rank();
}

RankRevealingQr::~RankRevealingQr() = default;

Eigen::Index RankRevealingQr::PermutedColumn(Eigen::Index k) const {
    // SuiteSparseQR leaves the permutation out when it is the identity.
    const auto* order = qr_->colsPermutation().indices().data();
    return order != nullptr ? static_cast<Eigen::Index>(order[k]) : k;
}

Eigen::VectorXd RankRevealingQr::SolveLeastSquares(const Eigen::VectorXd& rhs) const {
    Eigen::VectorXd x = Eigen::VectorXd::Zero(cols_);
    if (!qr_ || rank_ == 0)
        return x;
    const Eigen::VectorXd qtb = qr_->matrixQ().transpose() * rhs;
    const auto r = qr_->matrixR();
    const Eigen::VectorXd z =
        r.topLeftCorner(rank_, rank_).triangularView<Eigen::Upper>().solve(qtb.head(rank_));
    for (Eigen::Index k = 0; k < rank_; ++k)
        x[PermutedColumn(k)] = z[k];
    return x;
}

Eigen::VectorXd RankRevealingQr::SolveTransposedLeastNorm(const Eigen::VectorXd& rhs) const {
    Eigen::VectorXd z = Eigen::VectorXd::Zero(rows_);
    if (!qr_ || rank_ == 0)
        return z;
    Eigen::VectorXd permuted(rank_);
    for (Eigen::Index k = 0; k < rank_; ++k)
        permuted[k] = rhs[PermutedColumn(k)];
    const auto r = qr_->matrixR();
    z.head(rank_) =
        r.topLeftCorner(rank_, rank_).transpose().triangularView<Eigen::Lower>().solve(permuted);
    return qr_->matrixQ() * z;
}

Eigen::VectorXd RankRevealingQr::LeftNullVector(const Eigen::VectorXd& weights) const {
    if (!qr_)
        return weights;
    Eigen::VectorXd y = Eigen::VectorXd::Zero(rows_);
    y.tail(rows_ - rank_) = weights;
    return qr_->matrixQ() * y;
}

} // namespace quervale
