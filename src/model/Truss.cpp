// SPDX-License-Identifier: GPL-3.0-or-later
// The element tables, their limits and the shared queries.
#include "model/Truss.h"

#include <cassert>

namespace quervale {

int Truss::countOf(ElementKind kind) const {
    switch (kind) {
    case ElementKind::Member:
        return memberCount();
    case ElementKind::Node:
        return nodeCount();
    case ElementKind::Force:
        return forceCount();
    case ElementKind::Support:
        return supportCount();
    }
    return 0;
}

namespace {

template <class T> bool Append(Numbered<T>& table, const T& element) {
    if (table.count() >= kMaxCount)
        return false;
    table.Append(element);
    return true;
}

} // namespace

Member& Truss::member(int i) {
    assert(i >= 1);
    return members_[i];
}

Support& Truss::support(int i) {
    assert(i >= 1);
    return supports_[i];
}

bool Truss::AddNode(const Node& node) {
    return Append(nodes_, node);
}
bool Truss::AddMember(const Member& member) {
    return Append(members_, member);
}
bool Truss::AddForce(const Force& force) {
    return Append(forces_, force);
}

bool Truss::AddSupport(const Support& support) {
    int labels = reactionLabelCount_ + ReactionLabelsOf(support);
    if (labels > kMaxCount || !Append(supports_, support))
        return false;
    reactionLabelCount_ = labels;
    return true;
}

void Truss::RemoveNode(int i) {
    nodes_.Remove(i);
}
void Truss::RemoveMember(int i) {
    members_.Remove(i);
}
void Truss::RemoveForce(int i) {
    forces_.Remove(i);
}

void Truss::RemoveSupport(int i) {
    reactionLabelCount_ -= ReactionLabelsOf(supports_[i]);
    supports_.Remove(i);
}

void Truss::SetNodePoint(int i, const Point& at) {
    assert(i >= 1);
    nodes_[i] = {at.X, at.Y};
}

void Truss::SetForcePoint(int i, const Point& at) {
    assert(i >= 1);
    forces_[i].X = at.X;
    forces_[i].Y = at.Y;
}

void Truss::InsertNode(int i, const Node& node) {
    nodes_.Insert(i, node);
}
void Truss::InsertMember(int i, const Member& member) {
    members_.Insert(i, member);
}
void Truss::InsertForce(int i, const Force& force) {
    forces_.Insert(i, force);
}

void Truss::InsertSupport(int i, const Support& support) {
    supports_.Insert(i, support);
    reactionLabelCount_ += ReactionLabelsOf(support);
}

void Truss::Reset() {
    nodes_.Reset();
    members_.Reset();
    forces_.Reset();
    supports_.Reset();
    reactionLabelCount_ = 0;
}

int Truss::FindNode(const Point& point) const {
    for (int i = 1; i <= nodeCount(); ++i)
        if (SamePoint(nodes_[i].point(), point))
            return i;
    return 0;
}

std::string Truss::MemberName(const Member& m) const {
    std::string name;
    for (int i = 1; i <= nodeCount(); ++i) {
        if (SamePoint(nodes_[i].point(), m.End1))
            name += std::to_string(i);
        if (SamePoint(nodes_[i].point(), m.End2))
            name += std::to_string(i);
    }
    return name;
}

} // namespace quervale
