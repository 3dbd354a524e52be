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
      takerOf_(memory_->resource()), unknownOf_(memory_->resource()),
      displacement_(memory_->resource()), leftover_(memory_->resource()),
      force_(memory_->resource()) {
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
    for (std::size_t j = 0; j < joints; ++j)
        held[j] = (takerOf_[2 * j] >= 0 ? kHeldX : 0) | (takerOf_[2 * j + 1] >= 0 ? kHeldY : 0);
    displacement_.assign(rows, 0);
    leftover_.assign(rows, 0);
    force_.assign(system.bars.size(), 0);
    for (std::size_t j = 0; j < joints; ++j)
        largestLoad_ =
            std::max({largestLoad_, std::abs(static_cast<long double>(system.loads[j].x)),
                      std::abs(static_cast<long double>(system.loads[j].y))});
    try {
        const double largestRowSum = Factorise(held);
        factorised_ = true;
        if (unknowns_ == 0) {
            condition_ = 1;
            Balance();
            return;
        }
        if (!factor_->positiveDefinite()) {
            condition_ = std::numeric_limits<double>::infinity();
            return;
        }
        RefineAndEstimate(largestRowSum);
    } catch (const std::bad_alloc&) {
        factor_.reset();
        factorised_ = false;
    }
}

double StiffnessSolver::Factorise(std::span<const unsigned> held) {
    const EquilibriumSystem& system = system_;
    std::pmr::memory_resource* memory = memory_->resource();
    const std::size_t joints = system.joints.size();
    std::pmr::vector<int> nodeOf(joints, -1, memory);
    int count = 0;
    for (std::size_t j = 0; j < joints; ++j)
        if (held[j] != (kHeldX | kHeldY))
            nodeOf[j] = count++;
    unknownOf_.assign(2 * joints, -1);
    if (count == 0)
        return 0;

    const std::pmr::vector<int> order = FillReducingJointOrder(system.bars, nodeOf, count, memory);
    const auto n = static_cast<std::size_t>(count);
    unknowns_ = 2 * n;
    std::pmr::vector<int> placeOfNode(n, 0, memory);
    for (std::size_t i = 0; i < n; ++i)
        placeOfNode[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    std::pmr::vector<int> placeOf(joints, -1, memory);
    for (std::size_t j = 0; j < joints; ++j) {
        if (nodeOf[j] < 0)
            continue;
        const int place = placeOfNode[static_cast<std::size_t>(nodeOf[j])];
        placeOf[j] = place;
        if ((held[j] & kHeldX) == 0)
            unknownOf_[2 * j] = 2 * place;
        if ((held[j] & kHeldY) == 0)
            unknownOf_[2 * j + 1] = 2 * place + 1;
    }

    // K from each bar's k d d^T, in blocks, upper triangle only, built in place: each column's
    // blocks counted, written, then those of one row added up. A direction no bar reaches keeps
    // a zero diagonal, so that K is not positive definite.
    SymmetricBlocks k(memory);
    k.n = count;
    std::pmr::vector<int> next(n + 1, 0, memory);
    for (std::size_t c = 0; c < n; ++c)
        next[c + 1] = 1;
    auto placesOf = [&](const Bar& bar) {
        return std::array<int, 2>{placeOf[static_cast<std::size_t>(bar.joint1)],
                                  placeOf[static_cast<std::size_t>(bar.joint2)]};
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
        if (placeOf[j] < 0)
            continue;
        const auto c = static_cast<std::size_t>(placeOf[j]);
        diagonal[c] = &k.values[static_cast<std::size_t>(next[c])];
        put(placeOf[j], placeOf[j],
            {(held[j] & kHeldX) != 0 ? 1.0 : 0.0, 0, 0, (held[j] & kHeldY) != 0 ? 1.0 : 0.0});
    }
    for (std::size_t i = 0; i < system.bars.size(); ++i) {
        const Bar& bar = system.bars[i];
        const auto [a, b] = placesOf(bar);
        const unsigned held1 = held[static_cast<std::size_t>(bar.joint1)];
        const unsigned held2 = held[static_cast<std::size_t>(bar.joint2)];
        const JointPoint& d = directions_[i];
        const double s = stiffness_[i];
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

    // The largest eigenvalue is at most the largest absolute row sum of a free direction; the
    // rows of held ones are the identity's.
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
    double largest = 0;
    for (int unknown : unknownOf_)
        if (unknown >= 0)
            largest = std::max(largest, rowSum[static_cast<std::size_t>(unknown)]);

    factor_ = std::make_unique<NodeBlockCholesky>(k, memory);
    return largest;
}

void StiffnessSolver::RefineAndEstimate(double largestRowSum) {
    const EquilibriumSystem& system = system_;
    std::pmr::memory_resource* memory = memory_->resource();
    const std::size_t rows = unknownOf_.size();

    // The refinement: each step solves K for what the joints leave over, found in long double,
    // and stops at rounding (see kRefined), when a step no longer halves it, or after
    // kRefinementSteps.
    std::pmr::vector<double> change(unknowns_, 0, memory);
    for (std::size_t row = 0; row < rows; ++row)
        if (unknownOf_[row] >= 0)
            change[static_cast<std::size_t>(unknownOf_[row])] =
                row % 2 == 0 ? system.loads[row / 2].x : system.loads[row / 2].y;
    bool refining = true;
    int refinements = 0;
    long double before = std::numeric_limits<long double>::infinity();

    // The inverse iteration: |K^-1 x| / |x| grows toward 1 / lambda_min. A start with nothing
    // in the held directions keeps nothing there.
    std::pmr::vector<double> x(unknowns_, 0, memory);
    std::mt19937 random(kStartSeed);
    std::uniform_real_distribution<double> entry(-1, 1);
    for (int unknown : unknownOf_)
        if (unknown >= 0)
            x[static_cast<std::size_t>(unknown)] = entry(random);
    double squares = 0;
    for (double xi : x)
        squares += xi * xi;
    int inverseSteps = 0;
    double growth = 0;

    while (refining || inverseSteps < kInverseSteps) {
        const bool estimating = inverseSteps < kInverseSteps;
        if (refining && estimating)
            factor_->Solve(change, x);
        else if (refining)
            factor_->Solve(change);
        else
            factor_->Solve(x);
        if (estimating) {
            double after = 0;
            for (double xi : x)
                after += xi * xi;
            growth = std::sqrt(after / squares);
            const double scale = 1 / std::sqrt(after);
            for (double& xi : x)
                xi *= scale;
            squares = 1;
            ++inverseSteps;
        }
        if (refining) {
            for (std::size_t row = 0; row < rows; ++row)
                if (unknownOf_[row] >= 0)
                    displacement_[row] += change[static_cast<std::size_t>(unknownOf_[row])];
            Balance();
            worst_ = 0;
            for (std::size_t row = 0; row < rows; ++row)
                if (unknownOf_[row] >= 0)
                    worst_ = std::max(worst_, std::abs(leftover_[row]));
            ++refinements;
            refining = worst_ > kRefined * largestTerm_ && worst_ <= before / 2 &&
                       refinements < kRefinementSteps;
            before = worst_;
            if (refining) {
                for (std::size_t row = 0; row < rows; ++row)
                    if (unknownOf_[row] >= 0)
                        change[static_cast<std::size_t>(unknownOf_[row])] =
                            static_cast<double>(leftover_[row]);
            }
        }
    }
    condition_ = largestRowSum * growth;
}

void StiffnessSolver::Balance() {
    const EquilibriumSystem& system = system_;
    for (std::size_t j = 0; j < system.joints.size(); ++j) {
        leftover_[2 * j] = system.loads[j].x;
        leftover_[2 * j + 1] = system.loads[j].y;
    }
    long double largest = largestLoad_;
    const long double* u = displacement_.data();
    long double* left = leftover_.data();
    for (std::size_t bar = 0; bar < system.bars.size(); ++bar) {
        const Bar& b = system.bars[bar];
        const JointPoint& d = directions_[bar];
        const std::size_t j1 = 2 * static_cast<std::size_t>(b.joint1);
        const std::size_t j2 = 2 * static_cast<std::size_t>(b.joint2);
        const long double elongation = d.x * (u[j2] - u[j1]) + d.y * (u[j2 + 1] - u[j1 + 1]);
        const long double t = stiffness_[bar] * elongation;
        force_[bar] = t;
        const long double tx = t * d.x;
        const long double ty = t * d.y;
        left[j1] += tx;
        left[j1 + 1] += ty;
        left[j2] -= tx;
        left[j2 + 1] -= ty;
        largest = std::max(largest, std::abs(t));
    }
    largestTerm_ = largest;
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
    if (!positiveDefinite() || condition_ > kTrustedCondition ||
        worst_ > kAcceptable * largestTerm_)
        return std::nullopt;
    const EquilibriumSystem& system = system_;
    const std::size_t bars = system.bars.size();
    StiffnessSolution solution;
    solution.values.resize(bars + system.reactions.size());
    for (std::size_t bar = 0; bar < bars; ++bar)
        solution.values[bar] = static_cast<double>(force_[bar]);
    // sign * reaction + the other terms of the equation = 0.
    for (std::size_t r = 0; r < system.reactions.size(); ++r) {
        const ReactionEntry entry = EntryOf(system.reactions[r]);
        const bool takesIt = takerOf_[entry.row] == static_cast<int>(r);
        solution.values[bars + r] =
            takesIt ? static_cast<double>(-entry.sign * leftover_[entry.row]) : 0.0;
    }
    solution.displacements.assign(displacement_.size(), 0);
    for (std::size_t row = 0; row < displacement_.size(); ++row)
        solution.displacements[row] = static_cast<double>(displacement_[row]);
    return solution;
}

} // namespace quervale
