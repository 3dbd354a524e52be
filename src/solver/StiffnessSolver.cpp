// SPDX-License-Identifier: GPL-3.0-or-later
// Displacements of the free directions by a sparse Cholesky factorisation of the stiffness
// matrix in 2x2 blocks, refined in long double, then forces and reactions.
#include "solver/StiffnessSolver.h"

#include "solver/JointOrder.h"
#include "solver/NodeBlockCholesky.h"
#include "solver/SolveMemory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>

namespace quervale {

namespace {

// Steps of inverse iteration for the smallest eigenvalue. A truss near to a mechanism has one
// eigenvalue far below the others, which two steps from a random start find; a long slender
// truss has a few near the bottom, and the estimate may then come out low by a small factor.
constexpr int kInverseSteps = 3;
constexpr std::uint32_t kStartSeed = 20240612;

// The refinement stops when what the joints leave over is below this share of the largest
// force term anywhere (long double keeps 1e-19), or when a step no longer halves it: then the
// rounding of the displacements themselves is reached, which for a long slender truss, whose
// displacements are mostly a turn of whole parts, is about its condition number times 1e-19
// (6e-13 for a truss spanning 1e4 times its depth). An answer left further out than
// kAcceptable did not converge.
constexpr long double kRefined = 1e-17L;
constexpr long double kAcceptable = 1e-11L;
constexpr int kRefinementSteps = 12;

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

// About what a solve keeps in its arena for each joint and bar (K and L of a triangulated
// field come to about 300 bytes a bar), so that most trusses need one run of it.
std::size_t ExpectedBytes(const EquilibriumSystem& system) {
    return 300 * (system.joints.size() + system.bars.size());
}

// The bit of each held direction of a joint.
constexpr unsigned kHeldX = 1;
constexpr unsigned kHeldY = 2;

// A block of K with the rows of the row joint's held directions and the columns of the column
// joint's cleared: a held direction is no unknown, and its row and column in K are those of the
// identity.
Block Held(Block v, unsigned rowHeld, unsigned columnHeld) {
    if ((rowHeld & kHeldX) != 0)
        v[0] = v[1] = 0;
    if ((rowHeld & kHeldY) != 0)
        v[2] = v[3] = 0;
    if ((columnHeld & kHeldX) != 0)
        v[0] = v[2] = 0;
    if ((columnHeld & kHeldY) != 0)
        v[1] = v[3] = 0;
    return v;
}

} // namespace

StiffnessSolver::StiffnessSolver(const EquilibriumSystem& system,
                                 const std::vector<double>& barStiffness)
    : memory_(std::make_unique<SolveMemory>(ExpectedBytes(system))), system_(system),
      stiffness_(memory_->resource()), directions_(memory_->resource()),
      takerOf_(memory_->resource()), placeOf_(memory_->resource()) {
    CheckEquilibriumSystem(system);
    CheckStiffness(system, barStiffness);
    std::pmr::memory_resource* memory = memory_->resource();
    stiffness_.assign(barStiffness.begin(), barStiffness.end());
    directions_.resize(system.bars.size());
    BarDirections(system, directions_);

    const std::size_t joints = system.joints.size();
    const auto rows = static_cast<std::size_t>(EquationCount(system));
    takerOf_.assign(rows, -1);
    for (std::size_t r = 0; r < system.reactions.size(); ++r) {
        int& taker = takerOf_[EntryOf(system.reactions[r]).row];
        if (taker < 0)
            taker = static_cast<int>(r);
    }
    std::pmr::vector<unsigned> held(joints, 0, memory);
    std::pmr::vector<int> nodeOf(joints, -1, memory);
    int count = 0;
    for (std::size_t j = 0; j < joints; ++j) {
        held[j] = (takerOf_[2 * j] >= 0 ? kHeldX : 0) | (takerOf_[2 * j + 1] >= 0 ? kHeldY : 0);
        if (held[j] != (kHeldX | kHeldY))
            nodeOf[j] = count++;
    }
    if (count == 0) {
        factorised_ = true;
        condition_ = 1;
        placeOf_.assign(joints, -1);
        return;
    }

    try {
        const std::pmr::vector<int> order =
            FillReducingJointOrder(system.bars, nodeOf, count, memory);
        const auto n = static_cast<std::size_t>(count);
        std::pmr::vector<int> placeOfNode(n, 0, memory);
        for (std::size_t i = 0; i < n; ++i)
            placeOfNode[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        placeOf_.assign(joints, -1);
        for (std::size_t j = 0; j < joints; ++j)
            if (nodeOf[j] >= 0)
                placeOf_[j] = placeOfNode[static_cast<std::size_t>(nodeOf[j])];

        // K from each bar's k d d^T, in blocks, upper triangle only, built in place: each
        // column's blocks counted, written, then those of one row added up. A direction no bar
        // reaches keeps a zero diagonal, so that K is not positive definite.
        SymmetricBlocks k(memory);
        k.n = count;
        std::pmr::vector<int> next(n + 1, 0, memory);
        for (std::size_t c = 0; c < n; ++c)
            next[c + 1] = 1;
        auto placesOf = [&](const Bar& bar) {
            return std::array<int, 2>{placeOf_[static_cast<std::size_t>(bar.joint1)],
                                      placeOf_[static_cast<std::size_t>(bar.joint2)]};
        };
        for (const Bar& bar : system.bars) {
            const auto [a, b] = placesOf(bar);
            if (a >= 0 && b >= 0)
                ++next[static_cast<std::size_t>(std::max(a, b)) + 1];
        }
        for (std::size_t c = 0; c < n; ++c)
            next[c + 1] += next[c];
        k.start = next;
        k.rows.resize(static_cast<std::size_t>(next[n]));
        k.values.resize(static_cast<std::size_t>(next[n]));
        auto put = [&](int row, int column, const Block& value) {
            const auto slot = static_cast<std::size_t>(next[static_cast<std::size_t>(column)]++);
            k.rows[slot] = row;
            k.values[slot] = value;
        };
        std::pmr::vector<Block*> diagonal(n, nullptr, memory);
        for (std::size_t j = 0; j < joints; ++j) {
            if (placeOf_[j] < 0)
                continue;
            const auto c = static_cast<std::size_t>(placeOf_[j]);
            diagonal[c] = &k.values[static_cast<std::size_t>(next[c])];
            put(placeOf_[j], placeOf_[j],
                {(held[j] & kHeldX) != 0 ? 1.0 : 0.0, 0, 0, (held[j] & kHeldY) != 0 ? 1.0 : 0.0});
        }
        for (std::size_t i = 0; i < system.bars.size(); ++i) {
            const Bar& bar = system.bars[i];
            const auto [a, b] = placesOf(bar);
            const unsigned held1 = held[static_cast<std::size_t>(bar.joint1)];
            const unsigned held2 = held[static_cast<std::size_t>(bar.joint2)];
            const JointPoint& d = directions_[i];
            const double s = barStiffness[i];
            const Block kdd = {s * d.x * d.x, s * d.x * d.y, s * d.x * d.y, s * d.y * d.y};
            auto addTo = [&](Block& to, const Block& value) {
                for (std::size_t e = 0; e < 4; ++e)
                    to[e] += value[e];
            };
            if (a >= 0)
                addTo(*diagonal[static_cast<std::size_t>(a)], Held(kdd, held1, held1));
            if (b >= 0)
                addTo(*diagonal[static_cast<std::size_t>(b)], Held(kdd, held2, held2));
            if (a >= 0 && b >= 0) {
                const Block coupling = {-kdd[0], -kdd[1], -kdd[2], -kdd[3]};
                if (a < b)
                    put(a, b, Held(coupling, held1, held2));
                else
                    put(b, a, Held(coupling, held2, held1));
            }
        }
        std::pmr::vector<int> seen(n, -1, memory);
        int kept = 0;
        for (std::size_t c = 0; c < n; ++c) {
            const int first = k.start[c];
            const int end = k.start[c + 1];
            k.start[c] = kept;
            for (int p = first; p < end; ++p) {
                const auto pp = static_cast<std::size_t>(p);
                int& at = seen[static_cast<std::size_t>(k.rows[pp])];
                if (at >= k.start[c]) {
                    Block& to = k.values[static_cast<std::size_t>(at)];
                    for (std::size_t e = 0; e < 4; ++e)
                        to[e] += k.values[pp][e];
                } else {
                    at = kept;
                    k.rows[static_cast<std::size_t>(kept)] = k.rows[pp];
                    k.values[static_cast<std::size_t>(kept)] = k.values[pp];
                    ++kept;
                }
            }
        }
        k.start[n] = kept;

        factor_ = std::make_unique<NodeBlockCholesky>(k, memory);
        factorised_ = true;
        if (!factor_->positiveDefinite()) {
            condition_ = std::numeric_limits<double>::infinity();
            return;
        }

        // The largest eigenvalue is at most the largest absolute row sum of a free direction;
        // the rows of held ones are the identity's.
        std::pmr::vector<double> rowSum(2 * n, 0, memory);
        for (std::size_t c = 0; c < n; ++c) {
            for (int p = k.start[c]; p < k.start[c + 1]; ++p) {
                const auto r = static_cast<std::size_t>(k.rows[static_cast<std::size_t>(p)]);
                const Block& v = k.values[static_cast<std::size_t>(p)];
                for (std::size_t e = 0; e < 4; ++e) {
                    rowSum[2 * r + e / 2] += std::abs(v[e]);
                    if (r != c)
                        rowSum[2 * c + e % 2] += std::abs(v[e]);
                }
            }
        }
        std::pmr::vector<char> free(2 * n, 0, memory);
        for (std::size_t j = 0; j < joints; ++j) {
            if (placeOf_[j] < 0)
                continue;
            const auto at = 2 * static_cast<std::size_t>(placeOf_[j]);
            free[at] = (held[j] & kHeldX) == 0 ? 1 : 0;
            free[at + 1] = (held[j] & kHeldY) == 0 ? 1 : 0;
        }
        double largest = 0;
        for (std::size_t i = 0; i < 2 * n; ++i)
            if (free[i] != 0)
                largest = std::max(largest, rowSum[i]);

        // The smallest by inverse iteration: |K^-1 x| / |x| grows toward 1 / lambda_min. A start
        // with nothing in the held directions keeps nothing there.
        std::mt19937 random(kStartSeed);
        std::uniform_real_distribution<double> entry(-1, 1);
        std::pmr::vector<double> x(2 * n, 0, memory);
        for (std::size_t i = 0; i < 2 * n; ++i)
            if (free[i] != 0)
                x[i] = entry(random);
        double growth = 0;
        for (int step = 0; step < kInverseSteps; ++step) {
            double before = 0;
            for (double xi : x)
                before += xi * xi;
            factor_->Solve(x);
            double after = 0;
            for (double xi : x)
                after += xi * xi;
            growth = std::sqrt(after / before);
            const double scale = 1 / std::sqrt(after);
            for (double& xi : x)
                xi *= scale;
        }
        condition_ = largest * growth;
    } catch (const std::bad_alloc&) {
        factor_.reset();
        factorised_ = false;
    }
}

StiffnessSolver::~StiffnessSolver() = default;

bool StiffnessSolver::factorised() const {
    return factorised_;
}

bool StiffnessSolver::positiveDefinite() const {
    return factorised_ && (factor_ == nullptr || factor_->positiveDefinite());
}

double StiffnessSolver::condition() const {
    return condition_;
}

std::optional<StiffnessSolution> StiffnessSolver::Solve() const {
    if (!positiveDefinite() || condition_ > kTrustedCondition)
        return std::nullopt;
    const EquilibriumSystem& system = system_;
    const auto rows = static_cast<std::size_t>(EquationCount(system));
    const std::size_t bars = system.bars.size();
    std::pmr::memory_resource* memory = memory_->resource();
    // The row of K of each free equation row, -1 for a held one; K has two rows a placed joint.
    std::pmr::vector<int> unknownOf(rows, -1, memory);
    std::size_t n = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        const int place = placeOf_[row / 2];
        if (place >= 0 && takerOf_[row] < 0)
            unknownOf[row] = 2 * place + static_cast<int>(row % 2);
        if (place >= 0)
            ++n;
    }

    // Each joint's loads, then what the bar forces of u add to them: the leftover of each
    // equation, and the largest force term anywhere.
    std::pmr::vector<long double> u(n, 0, memory);
    std::pmr::vector<long double> force(bars, 0, memory);
    std::pmr::vector<long double> leftover(rows, 0, memory);
    long double largestTerm = 0;
    auto balance = [&]() {
        largestTerm = 0;
        for (std::size_t j = 0; j < system.joints.size(); ++j) {
            leftover[2 * j] = system.loads[j].x;
            leftover[2 * j + 1] = system.loads[j].y;
            largestTerm =
                std::max({largestTerm, std::abs(leftover[2 * j]), std::abs(leftover[2 * j + 1])});
        }
        auto at = [&](std::size_t row) {
            const int i = unknownOf[row];
            return i < 0 ? 0.0L : u[static_cast<std::size_t>(i)];
        };
        for (std::size_t bar = 0; bar < bars; ++bar) {
            const Bar& b = system.bars[bar];
            const JointPoint& d = directions_[bar];
            const std::size_t j1 = 2 * static_cast<std::size_t>(b.joint1);
            const std::size_t j2 = 2 * static_cast<std::size_t>(b.joint2);
            const long double elongation =
                d.x * (at(j2) - at(j1)) + d.y * (at(j2 + 1) - at(j1 + 1));
            const long double t = stiffness_[bar] * elongation;
            force[bar] = t;
            leftover[j1] += t * d.x;
            leftover[j1 + 1] += t * d.y;
            leftover[j2] -= t * d.x;
            leftover[j2 + 1] -= t * d.y;
            largestTerm = std::max(largestTerm, std::abs(t));
        }
    };

    std::pmr::vector<double> rhs(n, 0, memory);
    for (std::size_t row = 0; row < rows; ++row)
        if (unknownOf[row] >= 0)
            rhs[static_cast<std::size_t>(unknownOf[row])] =
                row % 2 == 0 ? system.loads[row / 2].x : system.loads[row / 2].y;
    long double worst = 0;
    long double before = std::numeric_limits<long double>::infinity();
    for (int step = 0; step < kRefinementSteps && n > 0; ++step) {
        if (step > 0) {
            for (std::size_t row = 0; row < rows; ++row)
                if (unknownOf[row] >= 0)
                    rhs[static_cast<std::size_t>(unknownOf[row])] =
                        static_cast<double>(leftover[row]);
        }
        factor_->Solve(rhs);
        for (std::size_t i = 0; i < n; ++i)
            u[i] += rhs[i];
        balance();
        worst = 0;
        for (std::size_t row = 0; row < rows; ++row)
            if (unknownOf[row] >= 0)
                worst = std::max(worst, std::abs(leftover[row]));
        if (worst <= kRefined * largestTerm || worst > before / 2)
            break;
        before = worst;
    }
    if (n == 0)
        balance();
    if (worst > kAcceptable * largestTerm)
        return std::nullopt;

    StiffnessSolution solution;
    solution.values.resize(bars + system.reactions.size());
    for (std::size_t bar = 0; bar < bars; ++bar)
        solution.values[bar] = static_cast<double>(force[bar]);
    // sign * reaction + the other terms of the equation = 0.
    for (std::size_t r = 0; r < system.reactions.size(); ++r) {
        const ReactionEntry entry = EntryOf(system.reactions[r]);
        const bool takesIt = takerOf_[entry.row] == static_cast<int>(r);
        solution.values[bars + r] =
            takesIt ? static_cast<double>(-entry.sign * leftover[entry.row]) : 0.0;
    }
    solution.displacements.assign(rows, 0);
    for (std::size_t row = 0; row < rows; ++row)
        if (unknownOf[row] >= 0)
            solution.displacements[row] =
                static_cast<double>(u[static_cast<std::size_t>(unknownOf[row])]);
    return solution;
}

} // namespace quervale
