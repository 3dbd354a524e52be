// SPDX-License-Identifier: GPL-3.0-or-later
// The stiffness method for a statically indeterminate truss on rigid supports.
#pragma once

#include "solver/EquilibriumSystem.h"

#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

namespace quervale {

class NodeBlockCholesky;
class SolveMemory;

// What the stiffness method gives: every unknown in EquilibriumSystem order, and each joint's
// displacement (x then y, zero in a supported direction) in the units of loads over stiffness.
struct StiffnessSolution {
    std::vector<double> values;
    std::vector<double> displacements;
};

// Each reaction component fixes its direction at its joint (a hinge fixes x and y, a roller y);
// barStiffness[i] = EA/L of bar i. The displacements u of the free directions solve K u = loads
// with K = A_f diag(k) A_f^T, by a sparse Cholesky factorisation; bar forces are k times the
// elongations, and reactions balance the supported directions. K is held in 2x2 blocks, one
// per pair of joints, in AMD's order of the joints. A direction fixed by more than
// one component gives its whole reaction to the first. Throws std::invalid_argument as
// CheckEquilibriumSystem does, or when barStiffness is not one finite positive value per bar.
class StiffnessSolver {
public:
    // Below this condition number of K the factorisation alone shows K non-singular: rounding
    // leaves a singular K a smallest eigenvalue of about 1e-16 of its largest, or at worst a
    // few hundred times that, never 1e-12 of it.
    static constexpr double kSurelyNonsingular = 1e12;

    // Above this condition number of K the forces are not trusted. The residual of each step is
    // summed in long double and each step takes the error down by the condition number times
    // 1e-16, so up to here the displacements converge to those of the co-ordinates as read,
    // and the forces are right to the condition number of A_f (the square root of K's, at most
    // 3e7) times rounding: 1e-8 of the largest. A three-hinged truss whose crown stands 1e-7 of
    // its span off the line of its hinges is still answered; one ten times nearer is not.
    static constexpr double kTrustedCondition = 1e15;

    StiffnessSolver(const EquilibriumSystem& system, const std::vector<double>& barStiffness);
    ~StiffnessSolver();
    StiffnessSolver(const StiffnessSolver&) = delete;
    StiffnessSolver& operator=(const StiffnessSolver&) = delete;

    // False when the factorisation could not be made at all (out of memory).
    bool factorised() const;
    // Whether K came out positive definite: false for a mechanism, or a truss near enough to
    // one that rounding cannot tell.
    bool positiveDefinite() const;
    // An estimate of K's condition number: the largest row sum of |K| over the smallest
    // eigenvalue found by a few steps of inverse iteration; infinite when K is not positive
    // definite.
    double condition() const;

    // The answer, refined until each joint's balance, summed in long double, is left at
    // rounding; nothing when K is not positive definite, its condition is above
    // kTrustedCondition, or the refinement does not converge.
    std::optional<StiffnessSolution> Solve() const;

private:
    // K in blocks of the free joints in AMD's order, factorised; fills unknownOf_. Returns
    // K's largest absolute row sum.
    double Factorise(std::span<const unsigned> held);
    // Refines the displacements and, in the same passes over the factor, estimates the
    // smallest eigenvalue by inverse iteration; sets condition_.
    void RefineAndEstimate(double largestRowSum);
    // What each equation leaves over with the displacements as they stand, the force of each
    // bar, and the largest force term anywhere.
    void Balance();

    // Everything below lives in it.
    std::unique_ptr<SolveMemory> memory_;
    const EquilibriumSystem& system_;
    std::pmr::vector<double> stiffness_;
    std::pmr::vector<JointPoint> directions_;
    std::pmr::vector<int> takerOf_; // per equation row, the reaction that takes it, -1 for none
    // Per equation row, its row of K, -1 when held. A joint with a free direction is a block of
    // two rows of K in the order of elimination; a held direction there is a row of the
    // identity.
    std::pmr::vector<int> unknownOf_;
    std::size_t unknowns_ = 0;
    std::unique_ptr<NodeBlockCholesky> factor_;
    // Per equation row its displacement (zero where held) and what it leaves over; per bar its
    // force; in long double.
    std::pmr::vector<long double> displacement_;
    std::pmr::vector<long double> leftover_;
    std::pmr::vector<long double> force_;
    long double largestTerm_ = 0;
    long double largestLoad_ = 0;
    long double worst_ = 0;
    bool factorised_ = false;
    double condition_ = 0;
};

} // namespace quervale
