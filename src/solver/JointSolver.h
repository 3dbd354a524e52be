// SPDX-License-Identifier: GPL-3.0-or-later
// The method of joints: passes over the nodes that find member forces and open reactions.
#pragma once

#include "model/Geometry.h"
#include "solver/ComputeReactions.h"
#include "solver/SolveResult.h"
#include "solver/TrussSystem.h"

#include <optional>
#include <utility>
#include <vector>

namespace quervale {

// What the passes found, by unknown in TrussSystem order.
struct JointPasses {
    std::vector<double> values; // 0 where not known
    std::vector<bool> known;
    std::vector<int> barsFound; // in the order found
    std::vector<JointMessage> messages;
    std::vector<JointStep> steps;
    // The reaction components the whole truss fixed, by index among the components.
    std::vector<int> wholeTrussReactions;
};

class JointSolver {
public:
    // The reactions that the whole truss fixes are known; the other components of each
    // support are unknowns at their joints. The system must not change while this object is in
    // use.
    JointSolver(const TrussSystem& system, const WholeTrussReactions& reactions);

    // Runs the passes and returns what they found: the members solved in the order found, the
    // joints that cannot balance, and the reactions. Called once per object.
    JointPasses SolveJoints();

    // The forces along unit directions first and second that balance knownSum, or none when
    // the directions are too near to parallel to split it.
    static std::optional<std::pair<double, double>> SolvePair(Vector2 first, Vector2 second,
                                                              Vector2 knownSum);

private:
    enum class Outcome { Idle, Solved, Inconsistent };

    struct Unknown {
        int index = 0; // in TrussSystem order: bars, then reaction components
        Vector2 direction;
    };

    Outcome VisitJoint(int node);
    void Found(const Unknown& unknown, double value, int joint);

    const TrussSystem& system_;
    JointPasses passes_;
    std::vector<int> changedJoints_;
    // The largest load or force known so far: rounding in it reaches every joint.
    double largest_ = 0;
};

} // namespace quervale
