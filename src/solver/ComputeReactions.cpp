// Whole-truss equilibrium for the support reactions, reduced by Gauss-Jordan elimination.
#include "solver/ComputeReactions.h"

#include "model/Geometry.h"
#include "model/NumberText.h"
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

enum class Component { Horizontal, Vertical };

// One unknown of the equations: a component of one support.
struct Column {
    int support;
    Component component;
};

constexpr std::size_t kRows = 3; // x forces, y forces, moments about the reference point

} // namespace

std::optional<Numbered<SupportResult>> ComputeReactions(const Truss& truss) {
    const int supportCount = truss.supportCount();
    std::vector<Column> columns;
    for (int s = 1; s <= supportCount; ++s) {
        if (IsHinge(truss.support(s)))
            columns.push_back({s, Component::Horizontal});
        columns.push_back({s, Component::Vertical});
    }
    const std::size_t n = columns.size();

    // Moments are taken about the first support, so that its own components drop out of the
    // moment equation and the lever arms stay as small as the truss allows.
    double x0 = 0;
    double y0 = 0;
    if (supportCount > 0) {
        x0 = truss.support(1).X;
        y0 = truss.support(1).Y;
    }

    // a * unknowns = rhs. H acts along +x; V is positive downward, so it enters the y balance
    // and the anticlockwise moment with a minus sign.
    std::array<std::vector<double>, kRows> a;
    for (auto& row : a)
        row.assign(n, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
        const Support& support = truss.support(columns[j].support);
        if (columns[j].component == Component::Horizontal) {
            a[0][j] = 1;
            a[2][j] = -(support.Y - y0);
        } else {
            a[1][j] = -1;
            a[2][j] = -(support.X - x0);
        }
    }

    // termSize holds the sizes of the load terms behind each right-hand side, for telling a
    // leftover imbalance from accumulated traces.
    std::array<double, kRows> rhs{};
    std::array<double, kRows> termSize{};
    for (const Force& f : truss.forces()) {
        Vector2 load = ForceComponents(f);
        double dx = f.X - x0;
        double dy = f.Y - y0;
        rhs[0] -= load.x;
        rhs[1] -= load.y;
        rhs[2] -= dx * load.y - dy * load.x;
        termSize[0] += std::abs(f.Magnitude);
        termSize[1] += std::abs(f.Magnitude);
        termSize[2] += std::abs(dx * load.y) + std::abs(dy * load.x);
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
            termSize[q] += std::abs(factor) * termSize[r];
        }
    }

    // A row without a pivot says something about the loads alone: it must balance.
    for (std::size_t r = 0; r < kRows; ++r)
        if (pivotOf[r] < 0 && IsImbalance(rhs[r], termSize[r]))
            return std::nullopt;

    Numbered<SupportResult> found(supportCount);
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
        const Column& column = columns[static_cast<std::size_t>(pivotOf[r])];
        SupportResult& result = found[column.support];
        switch (column.component) {
        case Component::Horizontal:
            result.H = FifteenDigitValue(rhs[r]);
            result.hFound = true;
            break;
        case Component::Vertical:
            result.V = FifteenDigitValue(rhs[r]);
            result.vFound = true;
            break;
        }
    }
    return found;
}

} // namespace quervale
