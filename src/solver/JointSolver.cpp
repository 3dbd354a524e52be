// Joint passes: each joint with one or two unknowns is solved from its two balance equations.
#include "solver/JointSolver.h"

#include "model/NumberText.h"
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
// of two members in line would print forces of 1e16 that mean nothing.
constexpr double kParallel = 1e-6;

// The unit vector from one end of a member toward the other, from the co-ordinates themselves.
// Directions are not turned into angles here: an angle through the ten-digit constant turns a
// member by up to 8e-10 radians, and on a long truss those turns add up to imbalances above the
// tolerance where two lines of joints meet (a 2000-panel Pratt truss showed 1.2e-8 of the
// forces there), reported as faults of a sound truss.
Vector2 Direction(const Point& from, const Point& to) {
    double dx = to.X - from.X;
    double dy = to.Y - from.Y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        dx = to.X / 2 - from.X / 2;
        dy = to.Y / 2 - from.Y / 2;
    }
    double length = std::hypot(dx, dy);
    return {dx / length, dy / length};
}

// Builds [start[at], start[at + 1]) slices of items per point. forEach(emit) calls emit(at, item)
// for every item in ascending item order; it runs twice, to count and to fill.
template <class ForEach>
void BuildSlices(std::size_t points, ForEach forEach, std::vector<int>& start,
                 std::vector<int>& items) {
    start.assign(points + 1, 0);
    forEach([&](int at, int) { ++start[static_cast<std::size_t>(at) + 1]; });
    for (std::size_t i = 1; i <= points; ++i)
        start[i] += start[i - 1];
    items.assign(static_cast<std::size_t>(start[points]), 0);
    std::vector<int> next(start.begin(), start.end() - 1);
    forEach([&](int at, int item) {
        items[static_cast<std::size_t>(next[static_cast<std::size_t>(at)]++)] = item;
    });
}

std::span<const int> Slice(const std::vector<int>& start, const std::vector<int>& items,
                           std::size_t at) {
    return std::span(items).subspan(static_cast<std::size_t>(start[at]),
                                    static_cast<std::size_t>(start[at + 1] - start[at]));
}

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

JointSolver::JointSolver(const Truss& truss, Numbered<SupportResult> reactions)
    : truss_(truss), points_(truss) {
    const int nodeCount = truss_.nodeCount();
    const auto points = static_cast<std::size_t>(nodeCount) + 1;
    const int memberCount = truss_.memberCount();
    result_.method = SolveMethod::Joints;
    result_.members = Numbered<MemberResult>(memberCount);
    result_.supports = std::move(reactions);

    ends_ = Numbered<MemberEnds>(memberCount);
    for (int k = 1; k <= memberCount; ++k) {
        const Member& member = truss_.member(k);
        MemberEnds& e = ends_[k];
        e.at1 = points_.Find(member.End1);
        e.at2 = points_.Find(member.End2);
        if (!SamePoint(member.End1, member.End2))
            e.direction = Direction(member.End1, member.End2);
    }
    // A member whose ends are one point has no direction and carries nothing: no joint lists it.
    BuildSlices(
        points,
        [&](auto emit) {
            for (int k = 1; k <= memberCount; ++k) {
                const MemberEnds& e = ends_[k];
                const Member& member = truss_.member(k);
                if (SamePoint(member.End1, member.End2))
                    continue;
                if (e.at1 != 0)
                    emit(e.at1, k);
                if (e.at2 != 0)
                    emit(e.at2, k);
            }
        },
        membersStart_, membersAt_);

    Numbered<int> supportAt(truss_.supportCount(), 0);
    for (int s = 1; s <= truss_.supportCount(); ++s)
        supportAt[s] = points_.Find(truss_.support(s).point());
    BuildSlices(
        points,
        [&](auto emit) {
            for (int s = 1; s <= truss_.supportCount(); ++s)
                if (supportAt[s] != 0)
                    emit(supportAt[s], s);
        },
        supportsStart_, supportsAt_);

    // Loads summed per point in force order, as every visit of the point would sum them.
    loadAt_ = Numbered<Vector2>(nodeCount);
    loadSizeAt_ = Numbered<double>(nodeCount, 0.0);
    for (const Force& f : truss_.forces()) {
        int at = points_.Find(f.point());
        if (at == 0)
            continue;
        Vector2 load = ForceComponents(f);
        loadAt_[at].x += load.x;
        loadAt_[at].y += load.y;
        loadSizeAt_[at] += std::abs(f.Magnitude);
    }
    result_.events.reserve(static_cast<std::size_t>(memberCount));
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

// A roller has no horizontal component to find.
bool JointSolver::HOpen(int support) const {
    return IsHinge(truss_.support(support)) && !result_.supports[support].hFound;
}

bool JointSolver::VOpen(int support) const {
    return !result_.supports[support].vFound;
}

void JointSolver::Found(const Unknown& unknown, double raw, int at) {
    double value = FifteenDigitValue(raw);
    switch (unknown.kind) {
    case Unknown::Kind::Member: {
        MemberResult& member = result_.members[unknown.number];
        member.force = value;
        member.solved = true;
        member.order = ++membersFound_;
        const MemberEnds& e = ends_[unknown.number];
        changedPoints_.push_back(e.at1);
        changedPoints_.push_back(e.at2);
        return;
    }
    case Unknown::Kind::Horizontal:
        result_.supports[unknown.number].H = value;
        result_.supports[unknown.number].hFound = true;
        changedPoints_.push_back(at);
        return;
    case Unknown::Kind::Vertical:
        result_.supports[unknown.number].V = value;
        result_.supports[unknown.number].vFound = true;
        changedPoints_.push_back(at);
        return;
    }
}

JointSolver::Outcome JointSolver::VisitJoint(int node) {
    const int at = points_.PointOfNode(node);
    const auto a = static_cast<std::size_t>(at);
    std::span<const int> members = Slice(membersStart_, membersAt_, a);
    std::span<const int> supports = Slice(supportsStart_, supportsAt_, a);
    // A joint is worked when it has two connections, members or supports: the free end of a
    // single member is left alone, and its member is found from its other end or not at all.
    if (members.size() + supports.size() < 2)
        return Outcome::Idle;

    Vector2 sum = loadAt_[at];
    double termSize = loadSizeAt_[at];
    std::array<Unknown, 2> unknowns;
    int unknownCount = 0;
    auto addUnknown = [&](Unknown unknown) {
        if (unknownCount < 2)
            unknowns[static_cast<std::size_t>(unknownCount)] = unknown;
        ++unknownCount;
    };

    for (int s : supports) {
        const SupportResult& reaction = result_.supports[s];
        if (HOpen(s)) {
            addUnknown({Unknown::Kind::Horizontal, s, {1, 0}});
        } else if (IsHinge(truss_.support(s))) {
            sum.x += reaction.H;
            termSize += std::abs(reaction.H);
        }
        if (VOpen(s)) {
            addUnknown({Unknown::Kind::Vertical, s, {0, -1}});
        } else {
            sum.y -= reaction.V;
            termSize += std::abs(reaction.V);
        }
    }
    for (int k : members) {
        const MemberEnds& e = ends_[k];
        // Reversed at End2: a member pulls on its two joints with equal and opposite forces.
        Vector2 direction = e.at1 == at ? e.direction : Vector2{-e.direction.x, -e.direction.y};
        const MemberResult& member = result_.members[k];
        if (member.solved) {
            sum.x += member.force * direction.x;
            sum.y += member.force * direction.y;
            termSize += std::abs(member.force);
        } else {
            addUnknown({Unknown::Kind::Member, k, direction});
        }
    }

    switch (unknownCount) {
    case 0:
        // Everything here was found at other joints: this joint must balance as well.
        if (IsImbalance(sum.x, termSize) || IsImbalance(sum.y, termSize)) {
            result_.events.push_back({ReportEvent::Kind::JointOutOfBalance, 0, node, 0});
            return Outcome::Inconsistent;
        }
        return Outcome::Idle;
    case 1: {
        const Unknown& unknown = unknowns[0];
        Vector2 d = unknown.direction;
        double across = sum.x * d.y - sum.y * d.x;
        if (IsImbalance(across, termSize)) {
            bool isMember = unknown.kind == Unknown::Kind::Member;
            result_.events.push_back({ReportEvent::Kind::JointOutOfBalance,
                                      isMember ? unknown.number : 0, node,
                                      isMember ? 0 : unknown.number});
            return Outcome::Inconsistent;
        }
        Found(unknown, -(sum.x * d.x + sum.y * d.y), at);
        break;
    }
    case 2: {
        auto forces = SolvePair(unknowns[0].direction, unknowns[1].direction, sum);
        if (!forces)
            return Outcome::Idle;
        Found(unknowns[0], forces->first, at);
        Found(unknowns[1], forces->second, at);
        break;
    }
    default:
        return Outcome::Idle;
    }
    for (int i = 0; i < unknownCount; ++i) {
        const Unknown& unknown = unknowns[static_cast<std::size_t>(i)];
        if (unknown.kind == Unknown::Kind::Member)
            result_.events.push_back({ReportEvent::Kind::MemberFound, unknown.number, 0, 0});
    }
    return Outcome::Solved;
}

SolveResult JointSolver::SolveJoints() {
    // Passes visit the nodes in ascending order. A visit depends only on what is known at its
    // joint, so a pass skips the joints where nothing changed since their last visit: a joint
    // that changes after its turn in this pass is queued for the next one.
    const int nodeCount = truss_.nodeCount();
    const auto slots = static_cast<std::size_t>(nodeCount) + 1;
    PassQueue thisPass(slots);
    PassQueue nextPass(slots);
    for (int m = 1; m <= nodeCount; ++m)
        thisPass.Add(m);
    Numbered<char> reported(nodeCount, 0);

    while (!thisPass.Empty()) {
        for (int m = thisPass.TakeFrom(1); m != 0; m = thisPass.TakeFrom(m + 1)) {
            if (reported[m])
                continue;
            changedPoints_.clear();
            Outcome outcome = VisitJoint(m);
            for (int at : changedPoints_)
                for (int n : points_.NodesAt(at))
                    if (n != m)
                        (n > m ? thisPass : nextPass).Add(n);
            if (outcome == Outcome::Inconsistent) {
                // Reported once; the pass ends here and the rest of the truss goes on in the
                // next one.
                reported[m] = 1;
                thisPass.MoveAllTo(nextPass);
            }
        }
        std::swap(thisPass, nextPass);
    }

    for (int s = 1; s <= truss_.supportCount(); ++s)
        result_.supports[s].solved = !HOpen(s) && !VOpen(s);
    return std::move(result_);
}

} // namespace quervale
