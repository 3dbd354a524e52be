// Sparse QR with column pivoting that decides the rank of a matrix and solves least squares.
#pragma once

#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <memory>

namespace Eigen {
template <typename MatrixType> class SPQR;
} // namespace Eigen

namespace quervale {

// M P = Q R by SuiteSparseQR. A column counts as dependent when the part of it that earlier
// columns do not span is at most kRankTolerance times the largest column norm of M.
class RankRevealingQr {
public:
    // Rounding leaves about 1e-16 to 1e-13 of a column where a truss has a real mechanism, even
    // at 30,000 members; a stable truss never leaves less than its smallest singular value,
    // still 1e-4 for a span 1e4 times its depth and about 1e-7 for 6,000 slender panels. A
    // truss this near to a mechanism would carry forces 1e10 times its loads.
    static constexpr double kRankTolerance = 1e-10;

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
