// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-truss equilibrium for the support reactions, reduced by Gauss-Jordan elimination.
#include "solver/ComputeReactions.h"

#include "model/Geometry.h"
#include "solver/SolverNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace quervale {

namespace {

// Entries below this share of the largest in their row are taken as zero. Support points are
// stored exactly, so supports on one vertical line give exact zeros; the margin only keeps
// rounding from inventing a pivot.
constexpr double kGeometryTolerance = 1e-12;

constexpr std::size_t kRows = 3; // x forces, y forces, moments about the reference point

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

bool AllFinite(const std::array<double, kRows>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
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
    std::array<std::vector<double>, kRows> a;
    for (auto& row : a)
        row.assign(n, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
        const JointPoint& at = equations.joints[static_cast<std::size_t>(columns[j].joint)];
        switch (columns[j].axis) {
        case ReactionAxis::Horizontal:
            a[0][j] = 1;
            a[2][j] = -arms.Y(at.y);
            break;
        case ReactionAxis::Vertical:
            a[1][j] = -1;
            a[2][j] = -arms.X(at.x);
            break;
        }
    }

    // termSize holds the largest load term behind each right-hand side: what is left over
    // must stay below 1e-9 of it to count as rounding, however large or small the loads.
    std::array<double, kRows> rhs{};
    std::array<double, kRows> termSize{};
    for (const Force& f : system.truss().forces()) {
        const Vector2 load = ForceComponents(f);
        double dx = arms.X(f.X);
        double dy = arms.Y(f.Y);
        rhs[0] -= load.x;
        rhs[1] -= load.y;
        rhs[2] -= dx * load.y - dy * load.x;
        termSize[0] = std::max(termSize[0], std::abs(load.x));
        termSize[1] = std::max(termSize[1], std::abs(load.y));
        termSize[2] = std::max({termSize[2], std::abs(dx * load.y), std::abs(dy * load.x)});
    }
    if (!AllFinite(rhs) || !AllFinite(termSize)) {
        result.outcome = WholeTrussReactions::Outcome::TooLarge;
        return result;
    }

    std::array<double, kRows> zeroBelow{};
    for (std::size_t r = 0; r < kRows; ++r)
        for (double entry : a[r])
            zeroBelow[r] = std::max(zeroBelow[r], kGeometryTolerance * std::abs(entry));

    // Gauss-Jordan elimination, one pivot per row at most, the largest entry in the row.
    std::array<std::ptrdiff_t, kRows> pivotOf{-1, -1, -1};
    std::vector<char> isPivot(n, 0);
    for (std::size_t r = 0; r < kRows; ++r) {
        std::ptrdiff_t p = -1;
        double largest = zeroBelow[r];
        for (std::size_t j = 0; j < n; ++j) {
            if (!isPivot[j] && std::abs(a[r][j]) > largest) {
                largest = std::abs(a[r][j]);
                p = static_cast<std::ptrdiff_t>(j);
            }
        }
        if (p < 0)
            continue;
        auto pj = static_cast<std::size_t>(p);
        pivotOf[r] = p;
        isPivot[pj] = 1;
        double pivot = a[r][pj];
        for (double& entry : a[r])
            entry /= pivot;
        rhs[r] /= pivot;
        termSize[r] /= std::abs(pivot);
        for (std::size_t q = 0; q < kRows; ++q) {
            double factor = a[q][pj];
            if (q == r || factor == 0)
                continue;
            for (std::size_t j = 0; j < n; ++j)
                a[q][j] -= factor * a[r][j];
            rhs[q] -= factor * rhs[r];
            termSize[q] = std::max(termSize[q], std::abs(factor) * termSize[r]);
        }
    }
    if (!AllFinite(rhs)) {
        result.outcome = WholeTrussReactions::Outcome::TooLarge;
        return result;
    }

    // A row without a pivot says something about the loads alone: it must balance.
    for (std::size_t r = 0; r < kRows; ++r) {
        if (pivotOf[r] < 0 && std::abs(rhs[r]) > kBalanceShare * termSize[r]) {
            result.outcome = WholeTrussReactions::Outcome::CannotHold;
            return result;
        }
    }

    // A pivot's unknown is fixed when no free unknown is left in its row; the rows are
    // normalised, so their entries compare with the tolerance directly.
    for (std::size_t r = 0; r < kRows; ++r) {
        if (pivotOf[r] < 0)
            continue;
        bool fixed = true;
        for (std::size_t j = 0; j < n && fixed; ++j)
            fixed = isPivot[j] || std::abs(a[r][j]) <= kGeometryTolerance;
        if (!fixed)
            continue;
        const auto column = static_cast<std::size_t>(pivotOf[r]);
        result.values[column] = rhs[r];
        result.found[column] = true;
    }
    return result;
}

} // namespace quervale
