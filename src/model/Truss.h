// SPDX-License-Identifier: GPL-3.0-or-later
// The truss: four element tables and the count of reaction labels its supports carry.
#pragma once

#include "model/ElementKind.h"
#include "model/Table.h"

#include <numeric>
#include <tuple>
#include <utility>

namespace quervale {

inline constexpr int kMaxCount = 32767;
inline constexpr const char* kModelFullMessage =
    "The model is full: a table holds at most 32767 elements.";

// Elements are numbered 1 ... count in the order they were added; a removal closes the gap.
// Counts are the tables' own, so the two can never fall out of step; appends that would pass
// kMaxCount are refused. Every edit is one of a few operations on a table of any kind, and
// each keeps the reaction label count in step with the supports.
class Truss {
public:
    template <Element T> const Table<T>& table() const { return std::get<Table<T>>(tables_); }
    int countOf(ElementKind kind) const {
        return VisitKind(kind,
                         [this]<Element T>(std::type_identity<T>) { return table<T>().count(); });
    }

    const Table<Node>& nodes() const { return table<Node>(); }
    const Table<Member>& members() const { return table<Member>(); }
    const Table<Force>& forces() const { return table<Force>(); }
    const Table<Support>& supports() const { return table<Support>(); }

    int nodeCount() const { return nodes().count(); }
    int memberCount() const { return members().count(); }
    int forceCount() const { return forces().count(); }
    int supportCount() const { return supports().count(); }
    // No element of any kind.
    bool empty() const {
        return nodeCount() == 0 && memberCount() == 0 && forceCount() == 0 && supportCount() == 0;
    }
    int reactionLabelCount() const { return reactionLabelCount_; }

    const Node& node(int i) const { return nodes()[i]; }
    const Member& member(int i) const { return members()[i]; }
    const Force& force(int i) const { return forces()[i]; }
    const Support& support(int i) const { return supports()[i]; }

    // Results of a solve are written in place; element 0 is never handed out.
    Member& member(int i) { return Slot<Member>(i); }
    Support& support(int i) { return Slot<Support>(i); }

    // Appends; returns false, changing nothing, when the table (or, for a support, the
    // reaction labels) would pass kMaxCount.
    template <Element T> [[nodiscard]] bool Add(T element) {
        int labels = reactionLabelCount_ + LabelsOf(element);
        if (table<T>().count() >= kMaxCount || labels > kMaxCount)
            return false;
        Mutable<T>().Append(std::move(element));
        reactionLabelCount_ = labels;
        return true;
    }
    // Puts an element where a removal took it from: it takes number i and the elements from i
    // on move up one. The limits are not checked again, as the element was there.
    template <Element T> void Insert(int i, T element) {
        reactionLabelCount_ += LabelsOf(element);
        Mutable<T>().Insert(i, std::move(element));
    }
    // i runs from 1 to the count; the elements after it move down one number.
    template <Element T> T Take(int i) {
        T taken = Mutable<T>().Take(i);
        reactionLabelCount_ -= LabelsOf(taken);
        return taken;
    }
    template <Element T> void Remove(int i) { (void)Take<T>(i); }
    // Swaps element i with the one given: the table holds the given one, the caller the old.
    template <Element T> void Exchange(int i, T& element) {
        T& slot = Slot<T>(i);
        reactionLabelCount_ += LabelsOf(element) - LabelsOf(slot);
        std::swap(slot, element);
    }
    // Swaps the whole table with the one given.
    template <Element T> void ExchangeTable(Table<T>& other) {
        reactionLabelCount_ += LabelsOf(other) - LabelsOf(table<T>());
        std::swap(Mutable<T>(), other);
    }

    // Empties the four tables.
    void Reset() { *this = Truss(); }

    // The first node at exactly this point, 0 when there is none.
    int FindNode(const Point& point) const;

private:
    template <Element T> Table<T>& Mutable() { return std::get<Table<T>>(tables_); }
    template <Element T> T& Slot(int i) {
        assert(i >= 1);
        return Mutable<T>()[i];
    }
    // The one rule for labels, ReactionLabelsOf, for supports; other elements carry none.
    template <Element T> static int LabelsOf(const T& element) {
        if constexpr (std::same_as<T, Support>)
            return ReactionLabelsOf(element);
        else
            return 0;
    }
    template <Element T> static int LabelsOf(const Table<T>& table) {
        if constexpr (std::same_as<T, Support>)
            return std::transform_reduce(table.begin(), table.end(), 0, std::plus<>(),
                                         [](const Support& s) { return ReactionLabelsOf(s); });
        else
            return 0;
    }

    std::tuple<Table<Member>, Table<Node>, Table<Force>, Table<Support>> tables_;
    int reactionLabelCount_ = 0;
};

} // namespace quervale
