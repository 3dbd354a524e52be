// SPDX-License-Identifier: GPL-3.0-or-later
// The exact rank of the equilibrium matrix by elimination modulo Mersenne primes, and the
// mechanism modes from the same elimination.
#include "solver/StabilityAnalysis.h"

#include "solver/JointOrder.h"
#include "solver/MersenneField.h"
#include "solver/ModularLdl.h"
#include "solver/RigidityProof.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <random>

namespace quervale {

namespace {

// With the supported directions taken out, A = [A_f ; A_s] and the reaction columns are unit
// columns on the supported rows, so rank A = (supported rows) + rank A_f. Rows of A_f depend on
// one another exactly when M = A_f W A_f^T, W a diagonal of random weights, has zero pivots:
// every leading minor of M is a polynomial in the weights, by Cauchy-Binet the sum of squared
// minors of A_f times products of weights, which is non-zero when the rows it takes are
// independent, and so vanishes for random weights only by a chance of about n / 2^61. M has the
// pattern of the stiffness matrix, so a fill-reducing order keeps it as sparse as that.
// An elimination can only find a rank too low (a prime that divides every minor of the largest
// size), never too high, so a rank below full is checked with a second prime and the higher
// one kept. Seeds are fixed so that a truss always gives the same answer.
constexpr int kMainPrime = 61;
constexpr int kCheckPrime = 31;
constexpr std::uint32_t kWeightSeed = 20240613;
constexpr int kAttempts = 4;

// The free rows of the equilibrium matrix: one per direction of a joint that no reaction fixes.
struct FreeRows {
    std::vector<int> indexOfRow; // -1 for a supported row
    std::vector<int> rowOfIndex;
    int supported = 0;
};

FreeRows FreeRowsOf(const EquilibriumSystem& system) {
    FreeRows free;
    free.indexOfRow.assign(static_cast<std::size_t>(EquationCount(system)), 0);
    for (const ReactionComponent& reaction : system.reactions) {
        const auto row = static_cast<std::size_t>(
            2 * reaction.joint + (reaction.axis == ReactionAxis::Vertical ? 1 : 0));
        free.indexOfRow[row] = -1;
    }
    for (std::size_t row = 0; row < free.indexOfRow.size(); ++row) {
        if (free.indexOfRow[row] < 0) {
            ++free.supported;
            continue;
        }
        free.indexOfRow[row] = static_cast<int>(free.rowOfIndex.size());
        free.rowOfIndex.push_back(static_cast<int>(row));
    }
    return free;
}

// The free rows a bar's column touches, by free index (-1 for none), in the order x1, y1, x2, y2.
std::array<int, 4> BarRows(const FreeRows& free, const Bar& bar) {
    auto at = [&](int row) { return free.indexOfRow[static_cast<std::size_t>(row)]; };
    return {at(2 * bar.joint1), at(2 * bar.joint1 + 1), at(2 * bar.joint2), at(2 * bar.joint2 + 1)};
}

// A fill-reducing order of the free rows for the pattern of A_f A_f^T, order[new] = old: that
// of the joints with a free row, each joint's free rows together, x before y.
std::vector<int> FillReducingOrder(const EquilibriumSystem& system, const FreeRows& free) {
    const std::size_t joints = system.joints.size();
    std::vector<int> nodeOf(joints, -1);
    int count = 0;
    for (std::size_t j = 0; j < joints; ++j)
        if (free.indexOfRow[2 * j] >= 0 || free.indexOfRow[2 * j + 1] >= 0)
            nodeOf[j] = count++;
    std::vector<int> jointOf(static_cast<std::size_t>(count));
    for (std::size_t j = 0; j < joints; ++j)
        if (nodeOf[j] >= 0)
            jointOf[static_cast<std::size_t>(nodeOf[j])] = static_cast<int>(j);
    const std::pmr::vector<int> nodes =
        FillReducingJointOrder(system.bars, nodeOf, count, std::pmr::get_default_resource());
    std::vector<int> order;
    order.reserve(free.rowOfIndex.size());
    for (int node : nodes) {
        const auto j = static_cast<std::size_t>(jointOf[static_cast<std::size_t>(node)]);
        for (std::size_t row : {2 * j, 2 * j + 1})
            if (free.indexOfRow[row] >= 0)
                order.push_back(free.indexOfRow[row]);
    }
    return order;
}

struct Elimination {
    int rankOfFree = 0;
    std::vector<int> movingJoints;
    bool consistent = false;
};

// M = A_f W A_f^T modulo the field's prime in the given order, eliminated; and, when rows depend
// on others, the joints that a random combination of the dependences moves.
Elimination Eliminate(const EquilibriumSystem& system, const FreeRows& free,
                      const std::vector<int>& order, const MersenneField& field,
                      std::uint32_t seed) {
    const auto n = free.rowOfIndex.size();
    std::vector<int> place(n);
    for (std::size_t i = 0; i < n; ++i)
        place[static_cast<std::size_t>(order[i])] = static_cast<int>(i);

    std::mt19937_64 random(seed);
    auto residue = [&]() { return 1 + random() % (field.prime() - 1); };

    std::vector<std::uint64_t> x(system.joints.size());
    std::vector<std::uint64_t> y(system.joints.size());
    for (std::size_t j = 0; j < system.joints.size(); ++j) {
        x[j] = field.FromDouble(system.joints[j].x);
        y[j] = field.FromDouble(system.joints[j].y);
    }

    // The upper triangle of M in the new order, duplicates summed: each bar's entries counted
    // into their columns, then written, then merged column by column.
    ModularUpper m;
    m.n = static_cast<int>(n);
    auto forEachEntry = [&](auto visit) {
        for (const Bar& bar : system.bars) {
            const std::array<int, 4> rows = BarRows(free, bar);
            std::array<int, 4> at{};
            for (std::size_t a = 0; a < 4; ++a)
                at[a] = rows[a] < 0 ? -1 : place[static_cast<std::size_t>(rows[a])];
            visit(bar, at);
        }
    };
    std::vector<int> next(n + 1, 0);
    for (std::size_t c = 0; c < n; ++c)
        next[c + 1] = 1; // the diagonal, so that a row no bar reaches has a zero pivot
    forEachEntry([&](const Bar&, const std::array<int, 4>& at) {
        for (int pa : at)
            for (int pb : at)
                if (pa >= 0 && pb >= 0 && pa <= pb)
                    ++next[static_cast<std::size_t>(pb) + 1];
    });
    for (std::size_t c = 0; c < n; ++c)
        next[c + 1] += next[c];
    m.start = next;
    m.rows.resize(static_cast<std::size_t>(next[n]));
    m.values.resize(static_cast<std::size_t>(next[n]));
    auto put = [&](int row, int column, std::uint64_t value) {
        const auto slot = static_cast<std::size_t>(next[static_cast<std::size_t>(column)]++);
        m.rows[slot] = row;
        m.values[slot] = value;
    };
    for (std::size_t c = 0; c < n; ++c)
        put(static_cast<int>(c), static_cast<int>(c), 0);
    forEachEntry([&](const Bar& bar, const std::array<int, 4>& at) {
        const auto j1 = static_cast<std::size_t>(bar.joint1);
        const auto j2 = static_cast<std::size_t>(bar.joint2);
        const std::uint64_t dx = field.Sub(x[j2], x[j1]);
        const std::uint64_t dy = field.Sub(y[j2], y[j1]);
        const std::array<std::uint64_t, 4> v = {dx, dy, field.Negate(dx), field.Negate(dy)};
        const std::uint64_t weight = residue();
        for (std::size_t a = 0; a < 4; ++a) {
            if (at[a] < 0)
                continue;
            const std::uint64_t wa = field.Mul(weight, v[a]);
            for (std::size_t b = 0; b < 4; ++b)
                if (at[b] >= 0 && at[a] <= at[b])
                    put(at[a], at[b], field.Mul(wa, v[b]));
        }
    });
    // Merge duplicates in place, keeping each column's first entry for a row.
    std::vector<int> seen(n, -1);
    std::size_t kept = 0;
    for (std::size_t c = 0; c < n; ++c) {
        const auto first = static_cast<std::size_t>(m.start[c]);
        const auto end = static_cast<std::size_t>(m.start[c + 1]);
        m.start[c] = static_cast<int>(kept);
        for (std::size_t p = first; p < end; ++p) {
            int& at = seen[static_cast<std::size_t>(m.rows[p])];
            if (at >= m.start[c]) {
                m.values[static_cast<std::size_t>(at)] =
                    field.Add(m.values[static_cast<std::size_t>(at)], m.values[p]);
            } else {
                at = static_cast<int>(kept);
                m.rows[kept] = m.rows[p];
                m.values[kept] = m.values[p];
                ++kept;
            }
        }
    }
    m.start[n] = static_cast<int>(kept);

    const ModularLdl ldl(field, m);
    Elimination result;
    result.consistent = ldl.consistent();
    if (!result.consistent)
        return result;
    result.rankOfFree = ldl.rank();
    if (ldl.dependentRows().empty())
        return result;
    std::vector<std::uint64_t> weights(ldl.dependentRows().size());
    for (std::uint64_t& w : weights)
        w = residue();
    const std::vector<std::uint64_t> mode = ldl.LeftNullCombination(weights);
    std::vector<char> moves(system.joints.size(), 0);
    for (std::size_t i = 0; i < n; ++i)
        if (mode[i] != 0)
            moves[static_cast<std::size_t>(free.rowOfIndex[static_cast<std::size_t>(order[i])] /
                                           2)] = 1;
    for (std::size_t j = 0; j < moves.size(); ++j)
        if (moves[j] != 0)
            result.movingJoints.push_back(static_cast<int>(j));
    return result;
}

Elimination EliminateInField(const EquilibriumSystem& system, const FreeRows& free,
                             const std::vector<int>& order, int exponent) {
    const MersenneField field(exponent);
    Elimination result;
    for (int attempt = 0; attempt < kAttempts && !result.consistent; ++attempt)
        result = Eliminate(system, free, order, field,
                           kWeightSeed + static_cast<std::uint32_t>(attempt));
    return result;
}

} // namespace

StabilityReport AnalyseStability(const EquilibriumSystem& system) {
    CheckEquilibriumSystem(system);
    StabilityReport report;
    report.equations = EquationCount(system);
    report.unknowns = UnknownCount(system);
    // Most trusses are built up joint by joint, and then a pass over the bars proves the rank
    // full without an elimination.
    if (ProvedUnableToMove(system)) {
        report.rank = report.equations;
        report.redundants = report.unknowns - report.rank;
        report.kind =
            report.rank < report.unknowns ? Stability::Indeterminate : Stability::Determinate;
        return report;
    }
    const FreeRows free = FreeRowsOf(system);
    const std::vector<int> order = FillReducingOrder(system, free);
    Elimination elimination = EliminateInField(system, free, order, kMainPrime);
    const int freeCount = static_cast<int>(free.rowOfIndex.size());
    if (elimination.rankOfFree < freeCount) {
        Elimination check = EliminateInField(system, free, order, kCheckPrime);
        if (check.consistent && check.rankOfFree > elimination.rankOfFree)
            elimination = std::move(check);
    }
    report.rank = free.supported + elimination.rankOfFree;
    report.redundants = report.unknowns - report.rank;
    if (report.rank < report.equations) {
        report.kind = Stability::Mechanism;
        report.movingJoints = std::move(elimination.movingJoints);
    } else if (report.rank < report.unknowns) {
        report.kind = Stability::Indeterminate;
    } else {
        report.kind = Stability::Determinate;
    }
    return report;
}

} // namespace quervale
