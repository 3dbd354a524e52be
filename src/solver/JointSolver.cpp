// Joint passes: each joint with one or two unknowns is solved from its two balance equations.
#include "solver/JointSolver.h"

#include "model/NumberText.h"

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

constexpr const char* kLineEnd = "\r\n";

// The unit vector from one end of a member toward the other, from the co-ordinates themselves.
// Directions are not turned into angles here: an angle through the ten-digit constant turns a
// member by up to 8e-10 radians, and on a long truss those turns add up to imbalances above the
// tolerance where two lines of joints meet (a 2000-panel Pratt truss showed 1.2e-8 of the
// forces there), reported as faults of a sound truss.
Vector2 Direction(const Node& from, const Node& to) {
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

JointSolver::JointSolver(Model& model, OpenReactions open)
    : model_(model), open_(std::move(open)), points_(model) {
    const auto points = static_cast<std::size_t>(model_.nodeCount()) + 1;

    const int memberCount = model_.memberCount();
    ends_.reserve(static_cast<std::size_t>(memberCount) + 1);
    ends_.emplace_back();
    for (int k = 1; k <= memberCount; ++k) {
        const Member& member = model_.members()[static_cast<std::size_t>(k)];
        MemberEnds& e = ends_.emplace_back();
        e.at1 = points_.Find(member.End1);
        e.at2 = points_.Find(member.End2);
        if (!SameNode(member.End1, member.End2))
            e.direction = Direction(member.End1, member.End2);
    }
    // A member whose ends are one point has no direction and carries nothing: no joint lists it.
    BuildSlices(
        points,
        [&](auto emit) {
            for (int k = 1; k <= memberCount; ++k) {
                const MemberEnds& e = ends_[static_cast<std::size_t>(k)];
                const Member& member = model_.members()[static_cast<std::size_t>(k)];
                if (SameNode(member.End1, member.End2))
                    continue;
                if (e.at1 != 0)
                    emit(e.at1, k);
                if (e.at2 != 0)
                    emit(e.at2, k);
            }
        },
        membersStart_, membersAt_);

    std::vector<int> supportAt(static_cast<std::size_t>(model_.supportCount()) + 1, 0);
    for (int s = 1; s <= model_.supportCount(); ++s)
        supportAt[static_cast<std::size_t>(s)] =
            points_.Find({model_.support(s).X, model_.support(s).Y});
    BuildSlices(
        points,
        [&](auto emit) {
            for (int s = 1; s <= model_.supportCount(); ++s)
                if (supportAt[static_cast<std::size_t>(s)] != 0)
                    emit(supportAt[static_cast<std::size_t>(s)], s);
        },
        supportsStart_, supportsAt_);

    // Loads summed per point in force order, as every visit of the point would sum them.
    loadAt_.assign(points, {});
    loadSizeAt_.assign(points, 0.0);
    for (int i = 1; i <= model_.forceCount(); ++i) {
        const Force& f = model_.force(i);
        int at = points_.Find({f.X, f.Y});
        if (at == 0)
            continue;
        Vector2 load = ForceComponents(f);
        auto a = static_cast<std::size_t>(at);
        loadAt_[a].x += load.x;
        loadAt_[a].y += load.y;
        loadSizeAt_[a] += std::abs(f.Magnitude);
    }

    solved_.assign(static_cast<std::size_t>(memberCount) + 1, false);
    output_.reserve(32 * static_cast<std::size_t>(memberCount));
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

void JointSolver::StartLine() {
    // The message ends at its question mark; whatever follows starts on a line of its own.
    if (midLine_)
        output_ += kLineEnd;
    midLine_ = false;
}

void JointSolver::AppendMessage(int node, std::string_view about) {
    output_ += kLineEnd;
    output_ += "Something went wrong at node ";
    output_ += GeneralNumberText(node);
    output_ += about;
    output_ += kLineEnd;
    output_ += "Something wrong with the system?";
    midLine_ = true;
}

std::string JointSolver::MemberName(int member) const {
    const MemberEnds& e = ends_[static_cast<std::size_t>(member)];
    return points_.MemberName(e.at1, e.at2);
}

void JointSolver::ReportMember(int member) {
    // One line per solved member, so it is put together in a buffer and appended at once.
    StartLine();
    const MemberEnds& e = ends_[static_cast<std::size_t>(member)];
    std::string value =
        RoundedNumberText(model_.members()[static_cast<std::size_t>(member)].Thrust, 3);
    std::array<char, 128> line;
    char* last = line.data() + line.size() - value.size() - 3;
    char* end = std::copy_n("Member ", 7, line.data());
    end = points_.WriteMemberName(end, last, e.at1, e.at2);
    if (end == nullptr) {
        output_ += "Member " + MemberName(member) + "=" + value + kLineEnd;
        return;
    }
    *end++ = '=';
    end = std::copy(value.begin(), value.end(), end);
    end = std::copy_n(kLineEnd, 2, end);
    output_.append(line.data(), end);
}

void JointSolver::Found(const Unknown& unknown, double raw, int at) {
    double value = FifteenDigitValue(raw);
    auto number = static_cast<std::size_t>(unknown.number);
    switch (unknown.kind) {
    case Unknown::Kind::Member: {
        model_.member(unknown.number).Thrust = value;
        solved_[number] = true;
        const MemberEnds& e = ends_[number];
        changedPoints_.push_back(e.at1);
        changedPoints_.push_back(e.at2);
        return;
    }
    case Unknown::Kind::Horizontal:
        model_.support(unknown.number).H = value;
        open_.h[number] = 0;
        changedPoints_.push_back(at);
        return;
    case Unknown::Kind::Vertical:
        model_.support(unknown.number).V = value;
        open_.v[number] = 0;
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

    Vector2 sum = loadAt_[a];
    double termSize = loadSizeAt_[a];
    std::array<Unknown, 2> unknowns;
    int unknownCount = 0;
    auto addUnknown = [&](Unknown unknown) {
        if (unknownCount < 2)
            unknowns[static_cast<std::size_t>(unknownCount)] = unknown;
        ++unknownCount;
    };

    for (int s : supports) {
        auto sn = static_cast<std::size_t>(s);
        const Support& support = model_.supports()[sn];
        if (open_.h[sn]) {
            addUnknown({Unknown::Kind::Horizontal, s, {1, 0}});
        } else if (IsHinge(support)) {
            sum.x += support.H;
            termSize += std::abs(support.H);
        }
        if (open_.v[sn]) {
            addUnknown({Unknown::Kind::Vertical, s, {0, -1}});
        } else {
            sum.y -= support.V;
            termSize += std::abs(support.V);
        }
    }
    for (int k : members) {
        const MemberEnds& e = ends_[static_cast<std::size_t>(k)];
        // Reversed at End2: a member pulls on its two joints with equal and opposite forces.
        Vector2 direction = e.at1 == at ? e.direction : Vector2{-e.direction.x, -e.direction.y};
        if (solved_[static_cast<std::size_t>(k)]) {
            double thrust = model_.members()[static_cast<std::size_t>(k)].Thrust;
            sum.x += thrust * direction.x;
            sum.y += thrust * direction.y;
            termSize += std::abs(thrust);
        } else {
            addUnknown({Unknown::Kind::Member, k, direction});
        }
    }

    switch (unknownCount) {
    case 0:
        // Everything here was found at other joints: this joint must balance as well.
        if (IsImbalance(sum.x, termSize) || IsImbalance(sum.y, termSize)) {
            AppendMessage(node, "");
            return Outcome::Inconsistent;
        }
        return Outcome::Idle;
    case 1: {
        const Unknown& unknown = unknowns[0];
        Vector2 d = unknown.direction;
        double across = sum.x * d.y - sum.y * d.x;
        if (IsImbalance(across, termSize)) {
            AppendMessage(node, unknown.kind == Unknown::Kind::Member
                                    ? " for member " + MemberName(unknown.number)
                                    : " for support " + GeneralNumberText(unknown.number));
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
    for (int i = 0; i < unknownCount; ++i)
        if (unknowns[static_cast<std::size_t>(i)].kind == Unknown::Kind::Member)
            ReportMember(unknowns[static_cast<std::size_t>(i)].number);
    return Outcome::Solved;
}

std::string JointSolver::SolveJoints() {
    // Passes visit the nodes in ascending order. A visit depends only on what is known at its
    // joint, so a pass skips the joints where nothing changed since their last visit: a joint
    // that changes after its turn in this pass is queued for the next one.
    const int nodeCount = model_.nodeCount();
    const auto slots = static_cast<std::size_t>(nodeCount) + 1;
    PassQueue thisPass(slots);
    PassQueue nextPass(slots);
    for (int m = 1; m <= nodeCount; ++m)
        thisPass.Add(m);
    std::vector<char> reported(slots, 0);

    while (!thisPass.Empty()) {
        for (int m = thisPass.TakeFrom(1); m != 0; m = thisPass.TakeFrom(m + 1)) {
            if (reported[static_cast<std::size_t>(m)])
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
                reported[static_cast<std::size_t>(m)] = 1;
                thisPass.MoveAllTo(nextPass);
            }
        }
        std::swap(thisPass, nextPass);
    }

    for (int k = 1; k <= model_.memberCount(); ++k) {
        if (!solved_[static_cast<std::size_t>(k)]) {
            StartLine();
            output_ += "Member " + MemberName(k) + " not solved" + kLineEnd;
        }
    }
    for (int s = 1; s <= model_.supportCount(); ++s) {
        bool known = open_.AllKnown(static_cast<std::size_t>(s));
        model_.support(s).Solved = known;
        if (!known) {
            StartLine();
            output_ += "Support " + GeneralNumberText(s) + " not solved" + kLineEnd;
        }
    }
    return std::move(output_);
}

} // namespace quervale
