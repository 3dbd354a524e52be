// SPDX-License-Identifier: GPL-3.0-or-later
// The truss: four element tables and the count of reaction labels its supports carry.
#pragma once

#include "model/ElementKind.h"
#include "model/Force.h"
#include "model/Member.h"
#include "model/Node.h"
#include "model/Numbered.h"
#include "model/Support.h"

#include <string>

namespace quervale {

inline constexpr int kMaxCount = 32767;
inline constexpr const char* kModelFullMessage =
    "The model is full: a table holds at most 32767 elements.";

// Elements are numbered 1 ... count in the order they were added; a removal closes the gap.
// Counts are the tables' own, so the two can never fall out of step; appends that would pass
// kMaxCount are refused.
class Truss {
public:
    int nodeCount() const { return nodes_.count(); }
    int memberCount() const { return members_.count(); }
    int forceCount() const { return forces_.count(); }
    int supportCount() const { return supports_.count(); }
    int reactionLabelCount() const { return reactionLabelCount_; }
    int countOf(ElementKind kind) const;

    const Numbered<Node>& nodes() const { return nodes_; }
    const Numbered<Member>& members() const { return members_; }
    const Numbered<Force>& forces() const { return forces_; }
    const Numbered<Support>& supports() const { return supports_; }

    const Node& node(int i) const { return nodes_[i]; }
    const Member& member(int i) const { return members_[i]; }
    const Force& force(int i) const { return forces_[i]; }
    const Support& support(int i) const { return supports_[i]; }

    // Results of a solve are written in place; element 0 is never handed out.
    Member& member(int i);
    Support& support(int i);

    // Each append returns false, changing nothing, when the table (or, for a support, the
    // reaction labels) would pass kMaxCount.
    [[nodiscard]] bool AddNode(const Node& node);
    [[nodiscard]] bool AddMember(const Member& member);
    [[nodiscard]] bool AddForce(const Force& force);
    [[nodiscard]] bool AddSupport(const Support& support);

    // i runs from 1 to the count; the elements after it move down one number.
    void RemoveNode(int i);
    void RemoveMember(int i);
    void RemoveForce(int i);
    void RemoveSupport(int i);

    // Moving: a node, or the point a force acts at, to another point.
    void SetNodePoint(int i, const Point& at);
    void SetForcePoint(int i, const Point& at);

    // Puts an element back where a removal took it from: it takes number i and the elements
    // from i on move up one. The limits are not checked again, as the element was there.
    void InsertNode(int i, const Node& node);
    void InsertMember(int i, const Member& member);
    void InsertForce(int i, const Force& force);
    void InsertSupport(int i, const Support& support);

    // Empties the four tables.
    void Reset();

    // The first node at exactly this point, 0 when there is none.
    int FindNode(const Point& point) const;

    // The numbers of the nodes at the member's ends, in ascending node order, one number
    // for each end a node matches, without separator ("12", "212", "44", or "").
    std::string MemberName(const Member& m) const;

private:
    Numbered<Node> nodes_;
    Numbered<Member> members_;
    Numbered<Force> forces_;
    Numbered<Support> supports_;
    int reactionLabelCount_ = 0;
};

} // namespace quervale
