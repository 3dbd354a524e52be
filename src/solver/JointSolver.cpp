// SPDX-License-Identifier: GPL-3.0-or-later
// Joint passes: each joint with one or two unknowns is solved from its two balance equations.
#include "solver/JointSolver.h"

#include "solver/SolverNumbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

namespace quervale {

namespace {

// Unit directions whose cross product is smaller than this are taken as parallel: the joint
// cannot split a force between them, and dividing by what rounding leaves of the cross product
// of two members in line would give forces of 1e16 that mean nothing. Such joints wait, and
// what they leave is solved with the whole truss.
constexpr double kParallel = 1e-6;

// Node numbers waiting for a pass, taken in ascending order: one bit per node, so a pass costs
// a scan of the words that it passes over and nothing per node it skips.
class PassQueue {
public:
    explicit PassQueue(std::size_t slots) : words_((slots + 63) / 64, 0) {}

    bool Empty() const { return count_ == 0; }

    void Add(int node) {
        std::uint64_t& word = words_[static_cast<std::size_t>(node) / 64];
        std::uint64_t bit = std::uint64_t{1} << (static_cast<std::size_t>(node) % 64);
        count_ += (word & bit) == 0;
        word |= bit;
    }

    // The lowest node from `from` on, taken out of the queue; 0 when there is none.
    int TakeFrom(int from) {
        auto w = static_cast<std::size_t>(from) / 64;
        if (w >= words_.size())
            return 0;
        std::uint64_t word =
            words_[w] & (~std::uint64_t{0} << (static_cast<std::size_t>(from) % 64));
        while (word == 0) {
            if (++w == words_.size())
                return 0;
            word = words_[w];
        }
        auto bit = static_cast<std::size_t>(std::countr_zero(word));
        words_[w] &= ~(std::uint64_t{1} << bit);
        --count_;
        return static_cast<int>(w * 64 + bit);
    }

    void MoveAllTo(PassQueue& other) {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            other.count_ += static_cast<std::size_t>(std::popcount(words_[w] & ~other.words_[w]));
            other.words_[w] |= words_[w];
            words_[w] = 0;
        }
        count_ = 0;
    }

private:
    std::vector<std::uint64_t> words_;
    std::size_t count_ = 0;
};

} // namespace

JointSolver::JointSolver(const TrussSystem& system, const WholeTrussReactions& reactions)
    : system_(system) {
    const auto bars = static_cast<std::size_t>(system.barCount());
    const auto unknowns = static_cast<std::size_t>(system.unknownCount());
    passes_.values.assign(unknowns, 0.0);
    passes_.known.assign(unknowns, false);
    for (std::size_t r = 0; r < reactions.values.size(); ++r) {
        if (!reactions.found[r])
            continue;
        passes_.values[bars + r] = reactions.values[r];
        passes_.known[bars + r] = true;
        passes_.wholeTrussReactions.push_back(static_cast<int>(r));
        largest_ = std::max(largest_, std::abs(reactions.values[r]));
    }
    // The loads by their sizes, not by what is left of their sum at a joint: two that cancel
    // leave rounding of their size there, which the joints must not take for an imbalance.
    for (int joint = 0; joint < static_cast<int>(system.equations().joints.size()); ++joint)
        largest_ = std::max(largest_, system.LoadSizeAt(joint));
    passes_.barsFound.reserve(bars);
}

std::optional<std::pair<double, double>> JointSolver::SolvePair(Vector2 first, Vector2 second,
                                                                Vector2 knownSum) {
    // first * t1 + second * t2 + knownSum = 0, by Cramer's rule.
    double d = first.x * second.y - first.y * second.x;
    if (std::abs(d) < kParallel)
        return std::nullopt;
    double t1 = (second.x * knownSum.y - second.y * knownSum.x) / d;
    double t2 = (first.y * knownSum.x - first.x * knownSum.y) / d;
    return std::pair{t1, t2};
}

void JointSolver::Found(const Unknown& unknown, double value, int joint) {
    const auto index = static_cast<std::size_t>(unknown.index);
    passes_.values[index] = value;
    passes_.known[index] = true;
    largest_ = std::max(largest_, std::abs(value));
    if (unknown.index < system_.barCount()) {
        passes_.barsFound.push_back(unknown.index);
        const Bar& bar = system_.equations().bars[index];
        changedJoints_.push_back(bar.joint1);
        changedJoints_.push_back(bar.joint2);
    } else {
        changedJoints_.push_back(joint);
    }
}

JointSolver::Outcome JointSolver::VisitJoint(int node) {
    const int joint = system_.JointOfNode(node);
    if (joint < 0)
        return Outcome::Idle;
    std::span<const int> bars = system_.BarsAt(joint);
    std::span<const int> reactions = system_.ReactionsAt(joint);
    const EquilibriumSystem& equations = system_.equations();
    // A joint is worked when it has two connections, members or supports (each support has
    // one vertical component): the free end of a single member is left alone, and its member
    // is found from its other end or not at all.
    const auto supports = std::count_if(reactions.begin(), reactions.end(), [&](int r) {
        return equations.reactions[static_cast<std::size_t>(r)].axis == ReactionAxis::Vertical;
    });
    if (bars.size() + static_cast<std::size_t>(supports) < 2)
        return Outcome::Idle;

    const auto barCount = static_cast<std::size_t>(system_.barCount());
    const JointPoint& load = equations.loads[static_cast<std::size_t>(joint)];
    Vector2 sum{load.x, load.y};
    double termSize = system_.LoadSizeAt(joint);
    std::array<Unknown, 2> unknowns;
    int unknownCount = 0;
    auto addUnknown = [&](Unknown unknown) {
        if (unknownCount < 2)
            unknowns[static_cast<std::size_t>(unknownCount)] = unknown;
        ++unknownCount;
    };

    for (int r : reactions) {
        const std::size_t index = barCount + static_cast<std::size_t>(r);
        const bool horizontal =
            equations.reactions[static_cast<std::size_t>(r)].axis == ReactionAxis::Horizontal;
        const Vector2 direction = horizontal ? Vector2{1, 0} : Vector2{0, -1};
        if (!passes_.known[index]) {
            addUnknown({static_cast<int>(index), direction});
            continue;
        }
        const double value = passes_.values[index];
        sum.x += value * direction.x;
        sum.y += value * direction.y;
        termSize += std::abs(value);
    }
    for (int b : bars) {
        const auto index = static_cast<std::size_t>(b);
        const JointPoint& d = system_.directions()[index];
        // Reversed at joint2: a member pulls on its two joints with equal and opposite forces.
        const Vector2 direction =
            equations.bars[index].joint1 == joint ? Vector2{d.x, d.y} : Vector2{-d.x, -d.y};
        if (!passes_.known[index]) {
            addUnknown({b, direction});
            continue;
        }
        const double force = passes_.values[index];
        sum.x += force * direction.x;
        sum.y += force * direction.y;
        termSize += std::abs(force);
    }

    const double floor = JointRoundingShare(system_.unknownCount()) * largest_;
    auto message = [&](const Unknown* unknown) {
        JointMessage m{node, 0, 0};
        if (unknown != nullptr && unknown->index < system_.barCount())
            m.member = system_.MemberOfBar(unknown->index);
        else if (unknown != nullptr)
            m.support = system_.SupportOfReaction(unknown->index - system_.barCount());
        passes_.messages.push_back(m);
        return Outcome::Inconsistent;
    };
    switch (unknownCount) {
    case 0:
        // Everything here was found at other joints: this joint must balance as well.
        if (IsImbalance(sum.x, termSize, floor) || IsImbalance(sum.y, termSize, floor))
            return message(nullptr);
        return Outcome::Idle;
    case 1: {
        const Unknown& unknown = unknowns[0];
        Vector2 d = unknown.direction;
        double across = sum.x * d.y - sum.y * d.x;
        if (IsImbalance(across, termSize, floor))
            return message(&unknown);
        Found(unknown, -(sum.x * d.x + sum.y * d.y), joint);
        passes_.steps.push_back({node, {unknown.index}});
        return Outcome::Solved;
    }
    case 2: {
        auto forces = SolvePair(unknowns[0].direction, unknowns[1].direction, sum);
        if (!forces)
            return Outcome::Idle;
        Found(unknowns[0], forces->first, joint);
        Found(unknowns[1], forces->second, joint);
        passes_.steps.push_back({node, {unknowns[0].index, unknowns[1].index}});
        return Outcome::Solved;
    }
    default:
        return Outcome::Idle;
    }
}

JointPasses JointSolver::SolveJoints() {
    // Passes visit the nodes in ascending order. A visit depends only on what is known at its
    // joint, so a pass skips the joints where nothing changed since their last visit: a joint
    // that changes is queued at its next node in this pass and at its first node in the next.
    // Its other nodes would only see what that visit saw.
    const int nodeCount = system_.truss().nodeCount();
    const auto slots = static_cast<std::size_t>(nodeCount) + 1;
    PassQueue thisPass(slots);
    PassQueue nextPass(slots);
    for (int m = 1; m <= nodeCount; ++m)
        thisPass.Add(m);
    Table<char> reported(nodeCount, 0);

    while (!thisPass.Empty()) {
        for (int m = thisPass.TakeFrom(1); m != 0; m = thisPass.TakeFrom(m + 1)) {
            if (reported[m])
                continue;
            changedJoints_.clear();
            Outcome outcome = VisitJoint(m);
            for (int joint : changedJoints_) {
                std::span<const int> nodes = system_.NodesAt(joint);
                auto later = std::upper_bound(nodes.begin(), nodes.end(), m);
                if (later != nodes.end())
                    thisPass.Add(*later);
                if (nodes.front() < m)
                    nextPass.Add(nodes.front());
            }
            if (outcome == Outcome::Inconsistent) {
                // Reported once; the pass ends here and the rest of the truss goes on in the
                // next one.
                reported[m] = 1;
                thisPass.MoveAllTo(nextPass);
            }
        }
        std::swap(thisPass, nextPass);
    }
    return std::move(passes_);
}

} // namespace quervale
