// SPDX-License-Identifier: GPL-3.0-or-later
// Sparse QR that decides the rank of a matrix and solves least squares with it.
#pragma once

#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <memory>

namespace Eigen {
template <typename MatrixType> class SPQR;
} // namespace Eigen

namespace quervale {

// M P = Q R by SuiteSparseQR, P a fill-reducing order. A column counts as dependent when the
// part of it that the columns before it do not span is at most kRankTolerance times the largest
// column norm of M; it then goes to the end of P and R has zero rows below the rank.
class RankRevealingQr {
public:
    // Whether a truss can move is decided exactly elsewhere; here a column this near to the
    // span of the others marks equations too near to singular for their answer to be trusted:
    // the condition number is then above 1e9, and the forces, read off double co-ordinates,
    // could be wrong in their sixth digit. The smallest pivots of stable trusses answered are
    // 1e-4 for a span 1e4 times its depth and 5e-9 for a two-bar truss rising 1e-8 of its
    // span; a three-hinged arch whose crown is 1e-10 of its span off the line is refused.
    static constexpr double kRankTolerance = 1e-9;

    explicit RankRevealingQr(const Eigen::SparseMatrix<double>& matrix);
    ~RankRevealingQr();
    RankRevealingQr(const RankRevealingQr&) = delete;
    RankRevealingQr& operator=(const RankRevealingQr&) = delete;

    // False when SuiteSparseQR could not factorise (out of memory); nothing else is then valid.
    bool Succeeded() const { return succeeded_; }
    Eigen::Index Rank() const { return rank_; }

    // The x that minimises |M x - rhs|, for M of full column rank.
    Eigen::VectorXd SolveLeastSquares(const Eigen::VectorXd& rhs) const;

    // The x of least norm with M^T x = rhs, for M of full column rank: Q [R^-T P^T rhs; 0].
    Eigen::VectorXd SolveTransposedLeastNorm(const Eigen::VectorXd& rhs) const;

    // Q [0; weights], one weight per row of M beyond the rank: a combination of an orthonormal
    // basis of the y with y^T M = 0 (to within the rank tolerance).
    Eigen::VectorXd LeftNullVector(const Eigen::VectorXd& weights) const;

private:
    // The column of M that R's column k stands for.
    Eigen::Index PermutedColumn(Eigen::Index k) const;

    std::unique_ptr<Eigen::SPQR<Eigen::SparseMatrix<double>>> qr_;
    Eigen::Index rows_ = 0;
    Eigen::Index cols_ = 0;
    Eigen::Index rank_ = 0;
    bool succeeded_ = true;
};

} // namespace quervale
