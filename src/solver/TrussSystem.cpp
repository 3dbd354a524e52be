// SPDX-License-Identifier: GPL-3.0-or-later
// From the element tables to the joints, bars, reaction components and loads of the equations.
#include "solver/TrussSystem.h"

#include "model/Geometry.h"
#include "model/PointTable.h"

#include <cmath>
#include <cstddef>

namespace quervale {

namespace {

bool IsFinite(const Point& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// Builds [start[j], start[j + 1]) slices of items 0 ... count - 1 per joint, each slice in
// ascending order. jointsOf(item, emit) calls emit(joint) for each joint the item is at.
// Filling from the last item back leaves each start where its slice begins, with no second
// array of positions.
template <class JointsOf>
void BuildSlices(std::size_t joints, std::size_t count, JointsOf jointsOf, std::vector<int>& start,
                 std::vector<int>& items) {
    start.assign(joints + 1, 0);
    for (std::size_t item = 0; item < count; ++item)
        jointsOf(item, [&](int joint) { ++start[static_cast<std::size_t>(joint)]; });
    for (std::size_t j = 1; j <= joints; ++j)
        start[j] += start[j - 1];
    items.assign(static_cast<std::size_t>(start[joints]), 0);
    for (std::size_t item = count; item-- > 0;)
        jointsOf(item, [&](int joint) {
            items[static_cast<std::size_t>(--start[static_cast<std::size_t>(joint)])] =
                static_cast<int>(item);
        });
}

std::span<const int> Slice(const std::vector<int>& start, const std::vector<int>& items,
                           int joint) {
    const auto j = static_cast<std::size_t>(joint);
    return std::span(items).subspan(static_cast<std::size_t>(start[j]),
                                    static_cast<std::size_t>(start[j + 1] - start[j]));
}

} // namespace

TrussSystem::TrussSystem(const Truss& truss, SolveResult& found) : truss_(truss) {
    // The point table is the largest thing here and is needed only to find the points, so it
    // goes before the passes need their memory.
    const PointTable points(truss);
    const int nodeCount = truss.nodeCount();
    auto finiteAt = [&](int point) { return IsFinite(truss.node(point).point()); };
    // Points that something takes part at are marked 0 here and numbered as joints below.
    Table<int>& jointOfPoint = jointOfNode_;
    jointOfPoint = Table<int>(nodeCount, -1);
    auto use = [&](int point) { jointOfPoint[point] = 0; };

    found.members = Table<MemberResult>(truss.memberCount());
    for (int k = 1; k <= truss.memberCount(); ++k) {
        const Member& member = truss.member(k);
        MemberResult& e = found.members[k];
        e.node1 = points.Find(member.End1);
        e.node2 = points.Find(member.End2);
        if (e.node1 == 0 && e.node2 == 0)
            e.fault = MemberFault::EndsAtNoNode;
        else if (e.node1 == 0 || e.node2 == 0)
            e.fault = MemberFault::EndAtNoNode;
        else if (!finiteAt(e.node1) || !finiteAt(e.node2))
            e.fault = MemberFault::EndAtNoFinitePlace;
        else if (e.node1 == e.node2)
            e.fault = MemberFault::EndsAtOnePoint;
        if (e.fault == MemberFault::None) {
            use(e.node1);
            use(e.node2);
        }
    }

    found.supports = Table<SupportResult>(truss.supportCount());
    Table<int> supportPoint(truss.supportCount(), 0);
    for (int s = 1; s <= truss.supportCount(); ++s) {
        const int at = points.Find(truss.support(s).point());
        if (at == 0)
            found.supports[s].fault = SupportFault::AtNoNode;
        else if (!finiteAt(at))
            found.supports[s].fault = SupportFault::AtNoFinitePlace;
        else
            use(at);
        supportPoint[s] = at;
    }

    Table<int> forcePoint(truss.forceCount(), 0);
    for (int f = 1; f <= truss.forceCount(); ++f) {
        const Force& force = truss.force(f);
        const int at = points.Find(force.point());
        // A finite size at a finite angle has finite components, and nothing else has.
        if (at == 0)
            found.loadFaults.push_back({f, ForceFault::AtNoNode});
        else if (!finiteAt(at))
            found.loadFaults.push_back({f, ForceFault::AtNoFinitePlace});
        else if (!std::isfinite(force.Magnitude) || !std::isfinite(force.Angle))
            found.loadFaults.push_back({f, ForceFault::NotFinite});
        else
            forcePoint[f] = at;
        if (forcePoint[f] != 0)
            use(at);
    }

    // Joints in the order of their first nodes.
    jointPoint_.reserve(static_cast<std::size_t>(nodeCount));
    system_.joints.reserve(static_cast<std::size_t>(nodeCount));
    for (int m = 1; m <= nodeCount; ++m) {
        if (jointOfPoint[m] < 0)
            continue;
        jointOfPoint[m] = static_cast<int>(jointPoint_.size());
        jointPoint_.push_back(m);
        system_.joints.push_back({truss.node(m).X, truss.node(m).Y});
    }
    const std::size_t joints = jointPoint_.size();

    system_.bars.reserve(static_cast<std::size_t>(truss.memberCount()));
    barMember_.reserve(static_cast<std::size_t>(truss.memberCount()));
    for (int k = 1; k <= truss.memberCount(); ++k) {
        const MemberResult& e = found.members[k];
        if (e.fault != MemberFault::None)
            continue;
        system_.bars.push_back({jointOfPoint[e.node1], jointOfPoint[e.node2]});
        barMember_.push_back(k);
    }
    directions_ = BarDirections(system_);

    for (int s = 1; s <= truss.supportCount(); ++s) {
        if (found.supports[s].fault != SupportFault::None)
            continue;
        const int joint = jointOfPoint[supportPoint[s]];
        if (IsHinge(truss.support(s))) {
            system_.reactions.push_back({joint, ReactionAxis::Horizontal});
            reactionSupport_.push_back(s);
        }
        system_.reactions.push_back({joint, ReactionAxis::Vertical});
        reactionSupport_.push_back(s);
    }

    // Loads summed per joint in force order, as every visit of the joint would sum them.
    system_.loads.assign(joints, {});
    loadSize_.assign(joints, 0);
    for (int f = 1; f <= truss.forceCount(); ++f) {
        if (forcePoint[f] == 0)
            continue;
        const Force& force = truss.force(f);
        const auto joint = static_cast<std::size_t>(jointOfPoint[forcePoint[f]]);
        const Vector2 load = ForceComponents(force);
        system_.loads[joint].x += load.x;
        system_.loads[joint].y += load.y;
        loadSize_[joint] += std::abs(force.Magnitude);
    }

    // A point's number is its first node, so a node's point comes no later than itself and
    // the table of joints by point becomes the table of joints by node in place.
    for (int m = 1; m <= nodeCount; ++m)
        jointOfNode_[m] = jointOfPoint[points.PointOfNode(m)];
    BuildSlices(
        joints, static_cast<std::size_t>(nodeCount),
        [&](std::size_t node, auto emit) {
            if (const int joint = jointOfNode_[static_cast<int>(node) + 1]; joint >= 0)
                emit(joint);
        },
        nodesStart_, nodesAt_);
    for (int& node : nodesAt_)
        ++node;
    BuildSlices(
        joints, system_.bars.size(),
        [&](std::size_t bar, auto emit) {
            emit(system_.bars[bar].joint1);
            emit(system_.bars[bar].joint2);
        },
        barsStart_, barsAt_);
    BuildSlices(
        joints, system_.reactions.size(),
        [&](std::size_t reaction, auto emit) { emit(system_.reactions[reaction].joint); },
        reactionsStart_, reactionsAt_);
}

std::span<const int> TrussSystem::NodesAt(int joint) const {
    return Slice(nodesStart_, nodesAt_, joint);
}

std::span<const int> TrussSystem::BarsAt(int joint) const {
    return Slice(barsStart_, barsAt_, joint);
}

std::span<const int> TrussSystem::ReactionsAt(int joint) const {
    return Slice(reactionsStart_, reactionsAt_, joint);
}

} // namespace quervale
