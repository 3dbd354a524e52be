// SPDX-License-Identifier: GPL-3.0-or-later
// One QR of the equilibrium matrix gives the rank and every mechanism mode at once.
#include "solver/StabilityAnalysis.h"

#include "solver/EquilibriumMatrix.h"
#include "solver/RankRevealingQr.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>

namespace quervale {

namespace {

// A joint moves when its displacement in the combined mode is above this share of the largest.
// The modes are orthonormal, so a joint that stays put keeps only rounding, about 1e-16 of the
// largest; a joint that really moves does so in proportion to its distance from the pivot of
// its part, 1e-4 of the farthest for a lever 1e4 times as long as its near end.
constexpr double kMovingTolerance = 1e-8;

// The mechanism modes span the vectors u with A^T u = 0: the columns of Q beyond the rank in
// A P = Q R, orthonormal. One combination of them with weights that rounding cannot cancel
// moves every joint that some mode moves, so one product with Q finds them all; the modes from
// R11^-1 R12 of a QR of A^T would do as well in exact arithmetic, but along a chain of linked
// parts they grow without bound (a chain of 300 unsupported arches overflows). The seed is fixed
// so that the same truss always reports the same joints.
constexpr std::uint32_t kModeSeed = 20240611;

Eigen::VectorXd ModeWeights(Eigen::Index count) {
    std::mt19937 random(kModeSeed);
    Eigen::VectorXd weights(count);
    // Sizes between 0.5 and 1.5 and random signs: no mode is left nearly out.
    for (Eigen::Index k = 0; k < count; ++k) {
        double size = 0.5 + std::ldexp(static_cast<double>(random()), -32);
        weights[k] = (random() & 1U) != 0 ? size : -size;
    }
    return weights;
}

std::vector<int> MovingJoints(const RankRevealingQr& qr, Eigen::Index equations) {
    const Eigen::VectorXd mode = qr.LeftNullVector(ModeWeights(equations - qr.Rank()));
    const auto joints = static_cast<std::size_t>(equations / 2);
    std::vector<double> size(joints);
    double largest = 0;
    for (std::size_t j = 0; j < joints; ++j) {
        auto row = static_cast<Eigen::Index>(2 * j);
        size[j] = std::hypot(mode[row], mode[row + 1]);
        largest = std::max(largest, size[j]);
    }
    std::vector<int> moving;
    for (std::size_t j = 0; j < joints; ++j)
        if (size[j] > kMovingTolerance * largest)
            moving.push_back(static_cast<int>(j));
    return moving;
}

} // namespace

std::optional<StabilityReport> AnalyseStability(const EquilibriumSystem& system) {
    const Eigen::SparseMatrix<double> matrix = EquilibriumMatrix(system);
    StabilityReport report;
    report.equations = EquationCount(system);
    report.unknowns = UnknownCount(system);
    RankRevealingQr qr(matrix);
    if (!qr.Succeeded())
        return std::nullopt;
    report.rank = static_cast<int>(qr.Rank());
    report.redundants = report.unknowns - report.rank;
    if (report.rank < report.equations) {
        report.kind = Stability::Mechanism;
        report.movingJoints = MovingJoints(qr, report.equations);
    } else if (report.rank < report.unknowns) {
        report.kind = Stability::Indeterminate;
    } else {
        report.kind = Stability::Determinate;
    }
    return report;
}

} // namespace quervale
