// SPDX-License-Identifier: GPL-3.0-or-later
// The equilibrium equations of a plane pin-jointed truss as plain input, and what is read off it.
#pragma once

#include <span>
#include <vector>

namespace quervale {

// A joint's place, the x and y parts of the loads at a joint, or a unit direction, in model
// co-ordinates.
struct JointPoint {
    double x = 0;
    double y = 0;
};

// A bar between two joints, by 0-based joint index; the joints must be at two distinct places.
struct Bar {
    int joint1 = 0;
    int joint2 = 0;
};

enum class ReactionAxis { Horizontal, Vertical };

// A support reaction component at a joint. A horizontal one is positive along +x, a vertical one
// positive downward: a support holding a truss up against a load of 10 down gives -10.
struct ReactionComponent {
    int joint = 0;
    ReactionAxis axis = ReactionAxis::Vertical;
};

// Every joint gives two equations, x and y. The unknowns are the bars' axial forces (tension
// positive) in bar order, then the reaction components in their order.
struct EquilibriumSystem {
    std::vector<JointPoint> joints;
    std::vector<Bar> bars;
    std::vector<ReactionComponent> reactions;
    std::vector<JointPoint> loads; // one per joint: the sum of the loads applied there
};

int EquationCount(const EquilibriumSystem& system);
int UnknownCount(const EquilibriumSystem& system);

// Throws std::invalid_argument when an index is out of range, a bar's joints share a place, a
// co-ordinate or load is not finite, or there is not one load per joint.
void CheckEquilibriumSystem(const EquilibriumSystem& system);

// Each bar's unit vector from joint1 toward joint2, from the co-ordinates themselves. Does not
// check the system.
std::vector<JointPoint> BarDirections(const EquilibriumSystem& system);
// The same written into `directions`, which has one entry per bar.
void BarDirections(const EquilibriumSystem& system, std::span<JointPoint> directions);

// Each bar's length, by the same arithmetic as its direction. Checks the system.
std::vector<double> BarLengths(const EquilibriumSystem& system);

} // namespace quervale
