// The equilibrium equations of a plane pin-jointed truss: the plain input and its sparse matrix.
#pragma once

#include <Eigen/SparseCore>

#include <vector>

namespace quervale {

// A joint's place, or the x and y parts of the loads at a joint, in model co-ordinates.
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

// A, with A * values + loads = 0 at a balanced truss: row 2j is the x equation of joint j, row
// 2j + 1 its y equation. A bar's tension pulls each of its joints toward its other end, so its
// column holds +d at joint1 and -d at joint2, d the unit vector from joint1 to joint2. Throws
// std::invalid_argument when an index is out of range, a bar's joints share a place, a
// co-ordinate or load is not finite, or there is not one load per joint.
Eigen::SparseMatrix<double> EquilibriumMatrix(const EquilibriumSystem& system);

// Each bar's length, by the same arithmetic as its direction in EquilibriumMatrix.
std::vector<double> BarLengths(const EquilibriumSystem& system);

} // namespace quervale
