// SPDX-License-Identifier: GPL-3.0-or-later
// The tolerances every solver step shares for telling an imbalance from rounding.
#pragma once

#include <algorithm>
#include <cmath>

namespace quervale {

// What is left over of a balance is a real imbalance when it passes this share of the largest
// term that went into it. Rounding leaves about 1e-16 of the terms per step and a few 1e-15
// after the longest chains of joints; loads are split exactly along the axes, so nothing else
// is left over. The same share, measured joint by joint, is the balance every shown answer
// reaches.
inline constexpr double kBalanceShare = 1e-9;

// What rounding can leave at any joint after the method of joints, as a share of the largest
// force: each step adds rounding of the forces it carries, and along the passes it piles up
// where they end, up to about 1e-16 of the largest force per unknown. Twice that, measured
// with kBalanceShare, and never less than what a whole-truss solve leaves.
inline double JointRoundingShare(int unknowns) {
    return std::max(1e-4, 2.2e-16 * unknowns / kBalanceShare);
}

// A joint's leftover against its terms. termSize is never taken below floor, a share of the
// largest force known anywhere: rounding in large forces reaches joints where every force is
// nearly zero.
inline bool IsImbalance(double leftover, double termSize, double floor) {
    return std::abs(leftover) > kBalanceShare * std::max(termSize, floor);
}

} // namespace quervale
