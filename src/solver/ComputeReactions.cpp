// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-truss equilibrium for the support reactions: three equations, solved by Eigen's LU
// with full pivoting.
#include "solver/ComputeReactions.h"

#include "model/Geometry.h"
#include "solver/SolverNumbers.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace quervale {

namespace {

// Entries below this share of the largest in their row are taken as zero. Support points are
// stored exactly, so supports on one vertical line give exact zeros; the margin only keeps
// rounding from inventing a pivot.
constexpr double kGeometryTolerance = 1e-12;

constexpr Eigen::Index kRows = 3; // x forces, y forces, moments about the reference point

// Lever arms about the origin, in a unit of a power of two near the longest, so that the
// moment equation holds no arm past 2 however far apart the points are. Halving and
// dividing by a power of two are exact, so a truss of ordinary size solves to the same bits as
// it would with the arms themselves.
class LeverArms {
public:
    LeverArms(const TrussSystem& system, JointPoint origin) : origin_(origin) {
        double longest = 0;
        auto reach = [&](double x, double y) {
            longest =
                std::max({longest, std::abs(Half(x, origin_.x)), std::abs(Half(y, origin_.y))});
        };
        for (const JointPoint& joint : system.equations().joints)
            reach(joint.x, joint.y);
        for (const Force& f : system.truss().forces())
            reach(f.X, f.Y);
        // longest is below 2^exponent; a unit of half that keeps every arm below 2 and is
        // still a double when the arms reach the largest one.
        int exponent = 1;
        if (longest > 0)
            std::frexp(longest, &exponent);
        unit_ = std::ldexp(1.0, exponent - 1);
    }

    double X(double x) const { return Half(x, origin_.x) / unit_; }
    double Y(double y) const { return Half(y, origin_.y) / unit_; }

private:
    static double Half(double to, double from) { return to / 2 - from / 2; }

    JointPoint origin_;
    double unit_ = 1;
};

// The power of two just above the row's largest entry, or 1 for a row of zeros: dividing by it
// is exact, and it brings every row to the same size, so that what counts as zero is measured
// against the row's own entries.
double RowSize(const Eigen::Ref<const Eigen::RowVectorXd>& row) {
    const double largest = row.size() > 0 ? row.cwiseAbs().maxCoeff() : 0.0;
    if (largest == 0)
        return 1;
    int exponent = 0;
    std::frexp(largest, &exponent);
    return std::ldexp(1.0, exponent);
}

} // namespace

WholeTrussReactions ComputeReactions(const TrussSystem& system) {
    const EquilibriumSystem& equations = system.equations();
    const std::vector<ReactionComponent>& columns = equations.reactions;
    const std::size_t n = columns.size();
    WholeTrussReactions result;
    result.values.assign(n, 0.0);
    result.found.assign(n, false);

    // Moments are taken about the first support, so that its own components drop out of the
    // moment equation and the lever arms stay as small as the truss allows.
    JointPoint origin;
    if (n > 0)
        origin = equations.joints[static_cast<std::size_t>(columns[0].joint)];
    const LeverArms arms(system, origin);

    // a * unknowns = rhs. H acts along +x; V is positive downward, so it enters the y balance
    // and the anticlockwise moment with a minus sign.
    const auto columnCount = static_cast<Eigen::Index>(n);
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(kRows, columnCount);
    for (std::size_t j = 0; j < n; ++j) {
        const JointPoint& at = equations.joints[static_cast<std::size_t>(columns[j].joint)];
        const auto column = static_cast<Eigen::Index>(j);
        switch (columns[j].axis) {
        case ReactionAxis::Horizontal:
            a(0, column) = 1;
            a(2, column) = -arms.Y(at.y);
            break;
        case ReactionAxis::Vertical:
            a(1, column) = -1;
            a(2, column) = -arms.X(at.x);
            break;
        }
    }

    // termSize holds the largest load term behind each right-hand side: what is left over
    // must stay below 1e-9 of it to count as rounding, however large or small the loads.
    Eigen::Vector3d rhs = Eigen::Vector3d::Zero();
    Eigen::Vector3d termSize = Eigen::Vector3d::Zero();
    for (const Force& f : system.truss().forces()) {
        const Vector2 load = ForceComponents(f);
        double dx = arms.X(f.X);
        double dy = arms.Y(f.Y);
        rhs(0) -= load.x;
        rhs(1) -= load.y;
        rhs(2) -= dx * load.y - dy * load.x;
        termSize(0) = std::max(termSize(0), std::abs(load.x));
        termSize(1) = std::max(termSize(1), std::abs(load.y));
        termSize(2) = std::max({termSize(2), std::abs(dx * load.y), std::abs(dy * load.x)});
    }
    if (!rhs.allFinite() || !termSize.allFinite()) {
        result.outcome = WholeTrussReactions::Outcome::TooLarge;
        return result;
    }
    if (n == 0) {
        // Nothing holds the truss: the loads must balance on their own.
        for (Eigen::Index r = 0; r < kRows; ++r)
            if (std::abs(rhs(r)) > kBalanceShare * termSize(r))
                result.outcome = WholeTrussReactions::Outcome::CannotHold;
        return result;
    }

    // Full pivoting on rows of one size: the rank it finds ignores entries below
    // kGeometryTolerance of a row's largest, and its factors say which unknowns the loads leave
    // open. The rows are scaled by powers of two, which is exact.
    Eigen::Vector3d rowScale;
    for (Eigen::Index r = 0; r < kRows; ++r)
        rowScale(r) = 1 / RowSize(a.row(r));
    const Eigen::FullPivLU<Eigen::MatrixXd> lu =
        Eigen::FullPivLU<Eigen::MatrixXd>(rowScale.asDiagonal() * a)
            .setThreshold(kGeometryTolerance);
    const Eigen::Index rank = lu.rank();
    const Eigen::Vector3d scaledRhs = rowScale.cwiseProduct(rhs);
    const Eigen::VectorXd x = lu.solve(scaledRhs);

    // P a Q = L U: the rows of L⁻¹ P (a x = rhs) past the rank have no unknown left, so they
    // say something about the loads alone, and they must balance, to rounding of the load terms
    // that elimination carried into them.
    Eigen::Matrix3d lower = Eigen::Matrix3d::Identity();
    for (Eigen::Index r = 1; r < kRows; ++r)
        for (Eigen::Index c = 0; c < std::min(r, columnCount); ++c)
            lower(r, c) = lu.matrixLU()(r, c);
    const Eigen::Matrix3d eliminate =
        lower.triangularView<Eigen::UnitLower>().solve(Eigen::Matrix3d::Identity()) *
        lu.permutationP();
    const Eigen::Vector3d leftOver = eliminate * scaledRhs;
    const Eigen::Vector3d carried =
        (eliminate.cwiseAbs() * rowScale.cwiseProduct(termSize).asDiagonal()).rowwise().maxCoeff();
    if (!x.allFinite() || !leftOver.allFinite()) {
        result.outcome = WholeTrussReactions::Outcome::TooLarge;
        return result;
    }
    for (Eigen::Index r = rank; r < kRows; ++r) {
        if (std::abs(leftOver(r)) > kBalanceShare * carried(r)) {
            result.outcome = WholeTrussReactions::Outcome::CannotHold;
            return result;
        }
    }

    // The unknowns of the pivots past the rank are free; those of the first pivots are
    // U11⁻¹ (c - U12 free), so one of them is fixed when its row of U11⁻¹ U12 is zero. Each
    // free unknown moves the truss's reactions along a kernel vector: (-U11⁻¹ U12 column, 1).
    // (Eigen's kernel() would hold n - rank such vectors of n entries each, too much for a
    // truss on thousands of supports; and its triangular solve must not be handed no columns.)
    Eigen::MatrixXd alongFree(rank, columnCount - rank);
    if (columnCount > rank)
        alongFree = lu.matrixLU()
                        .topLeftCorner(rank, rank)
                        .triangularView<Eigen::Upper>()
                        .solve(lu.matrixLU().topRightCorner(rank, columnCount - rank));
    const Eigen::RowVectorXd kernelSize = alongFree.cwiseAbs().colwise().maxCoeff().cwiseMax(1.0);
    for (Eigen::Index k = 0; k < rank; ++k) {
        // Without free unknowns every pivot is fixed, and a row of no columns is not asked for:
        // its block would start from Eigen's null data pointer.
        const bool fixed =
            columnCount == rank ||
            (alongFree.row(k).cwiseAbs().array() <= kGeometryTolerance * kernelSize.array()).all();
        if (fixed) {
            const auto column = static_cast<std::size_t>(lu.permutationQ().indices()(k));
            result.values[column] = x(static_cast<Eigen::Index>(column));
            result.found[column] = true;
        }
    }
    return result;
}

} // namespace quervale
