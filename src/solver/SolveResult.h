// SPDX-License-Identifier: GPL-3.0-or-later
// What a solve found, as data: the state and method, forces, reactions, the order they are
// shown in, the nodes a mechanism moves, and what could not take part and why.
#pragma once

#include "model/NumberText.h"
#include "model/Table.h"

#include <cstdint>
#include <vector>

namespace quervale {

enum class SolveMethod {
    None,        // nothing was solved
    Joints,      // the method of joints found every force
    Equilibrium, // the joints found some, the equations of the whole truss the rest
    Stiffness,   // statically indeterminate: the stiffness method, with each member's EA
};

enum class SolveState {
    Solved,      // every member and support that can take part has its values
    Mechanism,   // the truss can move: nothing is solved
    CannotHold,  // no reactions can balance the loads, or a load is on no node: nothing solved
    NotReliable, // the forces found do not balance every joint: none is shown
};

// Why a member cannot take part in a solve; None for one that can.
enum class MemberFault : std::uint8_t {
    None,
    EndsAtNoNode,
    EndAtNoNode,
    EndAtNoFinitePlace,
    EndsAtOnePoint
};

// Why a support holds nothing; None for one that can.
enum class SupportFault { None, AtNoNode, AtNoFinitePlace };

// Why a load cannot be carried.
enum class ForceFault { AtNoNode, AtNoFinitePlace, NotFinite };

// Why no forces are shown when the state is NotReliable.
enum class Unreliability {
    None,
    Unbalanced,    // the forces found leave a joint out of balance
    NearMechanism, // the equations are too near to singular to solve
    NotFinite,     // a force or a sum of loads came out too large for a number
    Unfactorised,  // the equations of the whole truss could not be factorised
};

struct MemberResult {
    double force = 0; // positive is tension
    int order = 0;    // its place among the report's member lines, from 1; 0 when not solved
    // The first node at End1 and at End2 (0 for none): they name the member.
    int node1 = 0;
    int node2 = 0;
    bool solved = false;
    MemberFault fault = MemberFault::None;
    // Force x length / EA, lengthening positive; found with the displacements.
    double elongation = 0;
};

// How far a node moves under the loads, in the units of loads x lengths / EA; found only
// where asked for, for a solved truss, and for a node at a joint (a point with a member, a
// support or a load).
struct NodeResult {
    double dx = 0; // positive toward +x
    double dy = 0; // positive toward +y
    bool found = false;
};

// What a solved member's force does, as its three shown decimals read: a force that rounds
// to 0 carries nothing.
enum class ForceSense { None, Tension, Compression };

inline ForceSense SenseOf(double force) {
    if (RoundToDecimals(force, 3) == 0)
        return ForceSense::None;
    return force > 0 ? ForceSense::Tension : ForceSense::Compression;
}

struct SupportResult {
    double H = 0; // positive toward +x
    double V = 0; // positive downward
    bool hFound = false;
    bool vFound = false;
    bool solved = false; // every component the support has was found
    SupportFault fault = SupportFault::None;
};

struct LoadFault {
    int force = 0;
    ForceFault fault = ForceFault::AtNoNode;
};

// A joint that the method of joints found out of balance, shown only when the forces are not.
struct JointMessage {
    int node = 0;    // the node visited
    int member = 0;  // its one unknown member, if it had one
    int support = 0; // its one unknown support, if it had one
};

// A node's velocity in one way a mechanism moves, the largest component of all 1.
struct NodeVelocity {
    int node = 0;
    double x = 0;
    double y = 0;
};

// One visit of the method of joints that found something: the node visited and the unknowns it
// found there, by index in the order of the truss's equations (TrussSystem: bars, then reaction
// components).
struct JointStep {
    int node = 0;
    std::vector<int> unknowns;
};

struct SolveResult {
    SolveState state = SolveState::Solved;
    SolveMethod method = SolveMethod::None;
    Table<MemberResult> members;
    Table<SupportResult> supports;
    // First nodes of the joints that move in some mechanism mode, ascending.
    std::vector<int> nodesThatCanMove;
    // One way they move, a velocity per node of nodesThatCanMove; empty when more joints move
    // than a mode is found for.
    std::vector<NodeVelocity> mode;
    // Members and reaction components beyond those the truss needs, from the rank of its
    // equations, whatever the state: a truss that cannot hold its loads has them too.
    int redundants = 0;
    std::vector<LoadFault> loadFaults;
    std::vector<JointMessage> jointMessages;
    Unreliability unreliability = Unreliability::None;
    int unbalancedNode = 0; // the first node of the joint that misses the balance the most
    // Whether the displacements were asked for and found: then every node at a joint has its
    // displacement and every solved member its elongation. `nodes` has an entry per node then,
    // none otherwise.
    bool displacementsFound = false;
    Table<NodeResult> nodes;
    // The joints of the equations, whatever the state.
    int jointCount = 0;
    // When the forces shown are those the method of joints found: its steps in the order it
    // took them, and the reaction components (by index among the reaction components) that
    // the equilibrium of the whole truss fixed before it started. Empty otherwise.
    std::vector<JointStep> jointSteps;
    std::vector<int> reactionsFromWholeTruss;
};

} // namespace quervale
