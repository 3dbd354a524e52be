// SPDX-License-Identifier: GPL-3.0-or-later
// Displacements of the free directions by CHOLMOD's sparse Cholesky factorisation of the
// stiffness matrix, refined in long double, then forces and reactions.
#include "solver/StiffnessSolver.h"

#include <cholmod.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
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

} // namespace

// CHOLMOD's workspace, the matrix and its factor; freed together.
struct StiffnessSolver::Factor {
    cholmod_common common{};
    cholmod_sparse* matrix = nullptr;
    cholmod_factor* factor = nullptr;
    bool factorised = false;
    bool positiveDefinite = false;

    Factor() { cholmod_start(&common); }
    ~Factor() {
        cholmod_free_factor(&factor, &common);
        cholmod_free_sparse(&matrix, &common);
        cholmod_finish(&common);
    }
    Factor(const Factor&) = delete;
    Factor& operator=(const Factor&) = delete;

    // x = K^-1 b.
    std::vector<double> Solve(const std::vector<double>& b) {
        const auto n = b.size();
        cholmod_dense* rhs = cholmod_allocate_dense(n, 1, n, CHOLMOD_REAL, &common);
        if (rhs == nullptr)
            throw std::bad_alloc();
        std::copy(b.begin(), b.end(), static_cast<double*>(rhs->x));
        cholmod_dense* x = cholmod_solve(CHOLMOD_A, factor, rhs, &common);
        cholmod_free_dense(&rhs, &common);
        if (x == nullptr)
            throw std::bad_alloc();
        const auto* values = static_cast<const double*>(x->x);
        std::vector<double> result(values, values + n);
        cholmod_free_dense(&x, &common);
        return result;
    }
};

StiffnessSolver::StiffnessSolver(const EquilibriumSystem& system,
                                 const std::vector<double>& barStiffness)
    : system_(system), stiffness_(barStiffness) {
    CheckEquilibriumSystem(system);
    CheckStiffness(system, barStiffness);
    directions_ = BarDirections(system);

    const auto rows = static_cast<std::size_t>(EquationCount(system));
    takerOf_.assign(rows, -1);
    for (std::size_t r = 0; r < system.reactions.size(); ++r) {
        int& taker = takerOf_[EntryOf(system.reactions[r]).row];
        if (taker < 0)
            taker = static_cast<int>(r);
    }
    freeIndex_.assign(rows, -1);
    for (std::size_t row = 0; row < rows; ++row)
        if (takerOf_[row] < 0)
            freeIndex_[row] = freeCount_++;

    factor_ = std::make_unique<Factor>();
    cholmod_common& common = factor_->common;
    common.print = 0;
    common.quick_return_if_not_posdef = 1;
    common.nmethods = 1;
    // Measured on trusses of 30,000 members (a triangulated field numbered at random, a doubly
    // braced strip, the complete graph of 256 nodes): AMD gave the least time of AMD, METIS
    // and CHOLMOD's nested dissection, and the simplicial factorisation beat the supernodal
    // one, whose small dense blocks and threads cost more than they save here.
    common.method[0].ordering = CHOLMOD_AMD;
    common.postorder = 1;
    common.supernodal = CHOLMOD_SIMPLICIAL;
    // LL^T, so that a pivot that is not positive stops the factorisation.
    common.final_ll = 1;
    if (freeCount_ == 0) {
        factor_->factorised = factor_->positiveDefinite = true;
        condition_ = 1;
        return;
    }

    // K from each bar's k d d^T on the free directions at its ends, upper triangle only, built
    // in place: each column's entries counted, written, then those of one row added up. A
    // direction no bar reaches keeps a zero diagonal, so that K is not positive definite.
    const auto n = static_cast<std::size_t>(freeCount_);
    auto forEachBar = [&](auto visit) {
        for (std::size_t bar = 0; bar < system.bars.size(); ++bar) {
            const Bar& b = system.bars[bar];
            const std::size_t j1 = 2 * static_cast<std::size_t>(b.joint1);
            const std::size_t j2 = 2 * static_cast<std::size_t>(b.joint2);
            visit(bar, std::array<int, 4>{freeIndex_[j1], freeIndex_[j1 + 1], freeIndex_[j2],
                                          freeIndex_[j2 + 1]});
        }
    };
    std::vector<int> next(n + 1, 0);
    for (std::size_t c = 0; c < n; ++c)
        next[c + 1] = 1;
    forEachBar([&](std::size_t, const std::array<int, 4>& at) {
        for (int a : at)
            for (int c : at)
                if (a >= 0 && c >= 0 && a <= c)
                    ++next[static_cast<std::size_t>(c) + 1];
    });
    for (std::size_t c = 0; c < n; ++c)
        next[c + 1] += next[c];
    factor_->matrix = cholmod_allocate_sparse(n, n, static_cast<std::size_t>(next[n]), 0, 1, 1,
                                              CHOLMOD_REAL, &common);
    if (factor_->matrix == nullptr)
        return;
    auto* start = static_cast<int*>(factor_->matrix->p);
    auto* rowOf = static_cast<int*>(factor_->matrix->i);
    auto* value = static_cast<double*>(factor_->matrix->x);
    std::copy(next.begin(), next.end(), start);
    auto put = [&](int row, int column, double entry) {
        const auto slot = static_cast<std::size_t>(next[static_cast<std::size_t>(column)]++);
        rowOf[slot] = row;
        value[slot] = entry;
    };
    for (std::size_t c = 0; c < n; ++c)
        put(static_cast<int>(c), static_cast<int>(c), 0);
    forEachBar([&](std::size_t bar, const std::array<int, 4>& at) {
        const JointPoint& d = directions_[bar];
        const std::array<double, 4> v = {d.x, d.y, -d.x, -d.y};
        for (std::size_t a = 0; a < 4; ++a)
            for (std::size_t c = 0; c < 4; ++c)
                if (at[a] >= 0 && at[c] >= 0 && at[a] <= at[c])
                    put(at[a], at[c], barStiffness[bar] * v[a] * v[c]);
    });
    std::vector<int> seen(n, -1);
    int kept = 0;
    for (std::size_t c = 0; c < n; ++c) {
        const int first = start[c];
        const int end = start[c + 1];
        start[c] = kept;
        for (int p = first; p < end; ++p) {
            int& at = seen[static_cast<std::size_t>(rowOf[p])];
            if (at >= start[c]) {
                value[at] += value[p];
            } else {
                at = kept;
                rowOf[kept] = rowOf[p];
                value[kept] = value[p];
                ++kept;
            }
        }
    }
    start[n] = kept;
    factor_->factor = cholmod_analyze(factor_->matrix, &common);
    if (factor_->factor == nullptr)
        return;
    cholmod_factorize(factor_->matrix, factor_->factor, &common);
    if (common.status < CHOLMOD_OK)
        return;
    factor_->factorised = true;
    factor_->positiveDefinite =
        common.status == CHOLMOD_OK && factor_->factor->minor == factor_->factor->n;
    if (!factor_->positiveDefinite) {
        condition_ = std::numeric_limits<double>::infinity();
        return;
    }

    // The largest eigenvalue is at most the largest absolute row sum.
    std::vector<double> rowSum(n, 0);
    for (std::size_t c = 0; c < n; ++c) {
        for (int p = start[c]; p < start[c + 1]; ++p) {
            const auto r = static_cast<std::size_t>(rowOf[p]);
            rowSum[r] += std::abs(value[p]);
            if (r != c)
                rowSum[c] += std::abs(value[p]);
        }
    }
    const double largest = *std::max_element(rowSum.begin(), rowSum.end());

    // The smallest by inverse iteration: |K^-1 x| / |x| grows toward 1 / lambda_min.
    std::mt19937 random(kStartSeed);
    std::uniform_real_distribution<double> entry(-1, 1);
    std::vector<double> x(n);
    for (double& xi : x)
        xi = entry(random);
    double growth = 0;
    for (int step = 0; step < kInverseSteps; ++step) {
        double before = 0;
        for (double xi : x)
            before += xi * xi;
        std::vector<double> y = factor_->Solve(x);
        double after = 0;
        for (double yi : y)
            after += yi * yi;
        growth = std::sqrt(after / before);
        const double scale = 1 / std::sqrt(after);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = y[i] * scale;
    }
    condition_ = largest * growth;
}

StiffnessSolver::~StiffnessSolver() = default;

bool StiffnessSolver::factorised() const {
    return factor_->factorised;
}

bool StiffnessSolver::positiveDefinite() const {
    return factor_->positiveDefinite;
}

double StiffnessSolver::condition() const {
    return condition_;
}

std::optional<StiffnessSolution> StiffnessSolver::Solve() const {
    if (!factor_->positiveDefinite || condition_ > kTrustedCondition)
        return std::nullopt;
    const EquilibriumSystem& system = system_;
    const auto rows = static_cast<std::size_t>(EquationCount(system));
    const auto n = static_cast<std::size_t>(freeCount_);
    const std::size_t bars = system.bars.size();

    // Each joint's loads, then what the bar forces of u add to them: the leftover of each
    // equation, and the largest force term anywhere.
    std::vector<long double> u(n, 0);
    std::vector<long double> force(bars, 0);
    std::vector<long double> leftover(rows, 0);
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
            const int i = freeIndex_[row];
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

    std::vector<double> rhs(n);
    for (std::size_t row = 0; row < rows; ++row)
        if (freeIndex_[row] >= 0)
            rhs[static_cast<std::size_t>(freeIndex_[row])] =
                row % 2 == 0 ? system.loads[row / 2].x : system.loads[row / 2].y;
    long double worst = 0;
    long double before = std::numeric_limits<long double>::infinity();
    for (int step = 0; step < kRefinementSteps && n > 0; ++step) {
        if (step > 0) {
            for (std::size_t row = 0; row < rows; ++row)
                if (freeIndex_[row] >= 0)
                    rhs[static_cast<std::size_t>(freeIndex_[row])] =
                        static_cast<double>(leftover[row]);
        }
        const std::vector<double> change = factor_->Solve(rhs);
        for (std::size_t i = 0; i < n; ++i)
            u[i] += change[i];
        balance();
        worst = 0;
        for (std::size_t row = 0; row < rows; ++row)
            if (freeIndex_[row] >= 0)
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
        if (freeIndex_[row] >= 0)
            solution.displacements[row] =
                static_cast<double>(u[static_cast<std::size_t>(freeIndex_[row])]);
    return solution;
}

} // namespace quervale
