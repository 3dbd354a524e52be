// SPDX-License-Identifier: GPL-3.0-or-later
// The truss as the solver sees it: the joints, bars, reaction components and loads of its
// equilibrium equations, tied back to node, member, support and force numbers, and why any
// element cannot take part.
#pragma once

#include "model/Truss.h"
#include "solver/EquilibriumSystem.h"
#include "solver/SolveResult.h"

#include <span>
#include <vector>

namespace quervale {

class TrussSystem {
public:
    // A joint is a point where a node is, at a finite place, that has a member, a support or a
    // load; the nodes there share it. Members, supports and loads that cannot take part are
    // left out: `found` gets a numbered entry for every member (its first nodes and fault) and
    // every support (its fault), and the load faults. When it has no load fault, every force
    // of the truss is carried. The truss must outlive this object and not change.
    TrussSystem(const Truss& truss, SolveResult& found);

    const Truss& truss() const { return truss_; }
    const EquilibriumSystem& equations() const { return system_; }
    int barCount() const { return static_cast<int>(system_.bars.size()); }
    int unknownCount() const { return UnknownCount(system_); }
    int equationCount() const { return EquationCount(system_); }

    // -1 when the node's point is no joint.
    int JointOfNode(int node) const { return jointOfNode_[node]; }
    // Ascending numbers of the nodes at a joint; the first names it.
    std::span<const int> NodesAt(int joint) const;
    int FirstNodeAt(int joint) const { return jointPoint_[static_cast<std::size_t>(joint)]; }

    int MemberOfBar(int bar) const { return barMember_[static_cast<std::size_t>(bar)]; }

    int SupportOfReaction(int reaction) const {
        return reactionSupport_[static_cast<std::size_t>(reaction)];
    }

    // Bars and reaction components at a joint, ascending.
    std::span<const int> BarsAt(int joint) const;
    std::span<const int> ReactionsAt(int joint) const;
    // The unit vector of each bar from its joint1 toward its joint2.
    const std::vector<JointPoint>& directions() const { return directions_; }
    // The sum of |Magnitude| of the loads at a joint.
    double LoadSizeAt(int joint) const { return loadSize_[static_cast<std::size_t>(joint)]; }
    const std::vector<double>& loadSizes() const { return loadSize_; }

private:
    const Truss& truss_;
    EquilibriumSystem system_;
    Table<int> jointOfNode_; // -1 for none
    std::vector<int> jointPoint_;
    std::vector<int> barMember_;
    std::vector<int> reactionSupport_;
    std::vector<JointPoint> directions_;
    std::vector<int> nodesStart_;
    std::vector<int> nodesAt_;
    std::vector<int> barsStart_;
    std::vector<int> barsAt_;
    std::vector<int> reactionsStart_;
    std::vector<int> reactionsAt_;
    std::vector<double> loadSize_;
};

} // namespace quervale
