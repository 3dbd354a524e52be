// Joint passes: each joint with one or two unknowns is solved from its two balance equations.
#include "solver/JointSolver.h"

#include "model/NumberText.h"

#include <array>
#include <cmath>
#include <functional>
#include <queue>
#include <span>

namespace quervale {

namespace {

// Unit directions whose cross product is smaller than this are taken as parallel: the joint
// cannot split a force between them (two members in line give about 4e-10 with the ten-digit
// constant), and dividing by it would print forces of 1e10 that mean nothing.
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

// Builds [start[at], start[at + 1]) slices of items per point from (point, item) pairs given in
// ascending item order.
void BuildSlices(std::size_t points, const std::vector<std::pair<int, int>>& pairs,
                 std::vector<int>& start, std::vector<int>& items) {
    start.assign(points + 1, 0);
    for (const auto& [at, item] : pairs)
        ++start[static_cast<std::size_t>(at) + 1];
    for (std::size_t i = 1; i <= points; ++i)
        start[i] += start[i - 1];
    items.assign(pairs.size(), 0);
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const auto& [at, item] : pairs)
        items[static_cast<std::size_t>(next[static_cast<std::size_t>(at)]++)] = item;
}

std::span<const int> Slice(const std::vector<int>& start, const std::vector<int>& items,
                           std::size_t at) {
    return std::span(items).subspan(static_cast<std::size_t>(start[at]),
                                    static_cast<std::size_t>(start[at + 1] - start[at]));
}

} // namespace

JointSolver::JointSolver(Model& model, OpenReactions open)
    : model_(model), open_(std::move(open)), index_(model) {
    const int nodeCount = model_.nodeCount();
    const auto points = static_cast<std::size_t>(nodeCount) + 1;
    pointOf_.assign(points, 0);
    for (int m = 1; m <= nodeCount; ++m)
        pointOf_[static_cast<std::size_t>(m)] = index_.FindNode(model_.node(m));

    // A member whose ends are one point has no direction and carries nothing: no joint lists it.
    const int memberCount = model_.memberCount();
    ends_.assign(static_cast<std::size_t>(memberCount) + 1, {});
    std::vector<std::pair<int, int>> memberPairs;
    memberPairs.reserve(2 * static_cast<std::size_t>(memberCount));
    for (int k = 1; k <= memberCount; ++k) {
        const Member& member = model_.member(k);
        if (SameNode(member.End1, member.End2))
            continue;
        MemberEnds& e = ends_[static_cast<std::size_t>(k)];
        e.hasDirection = true;
        e.at1 = index_.FindNode(member.End1);
        e.at2 = index_.FindNode(member.End2);
        // The same vector, reversed, at End2: a member pulls on its two joints with equal and
        // opposite forces.
        e.direction1 = Direction(member.End1, member.End2);
        e.direction2 = {-e.direction1.x, -e.direction1.y};
        if (e.at1 != 0)
            memberPairs.emplace_back(e.at1, k);
        if (e.at2 != 0)
            memberPairs.emplace_back(e.at2, k);
    }
    BuildSlices(points, memberPairs, membersStart_, membersAt_);

    std::vector<std::pair<int, int>> supportPairs;
    for (int s = 1; s <= model_.supportCount(); ++s) {
        const Support& support = model_.support(s);
        int at = index_.FindNode({support.X, support.Y});
        if (at != 0)
            supportPairs.emplace_back(at, s);
    }
    BuildSlices(points, supportPairs, supportsStart_, supportsAt_);

    // Loads summed per point in force order, as every visit of the point would sum them.
    loadAt_.assign(points, {});
    loadSizeAt_.assign(points, 0.0);
    for (int i = 1; i <= model_.forceCount(); ++i) {
        const Force& f = model_.force(i);
        int at = index_.FindNode({f.X, f.Y});
        if (at == 0)
            continue;
        Vector2 load = ForceComponents(f);
        auto a = static_cast<std::size_t>(at);
        loadAt_[a].x += load.x;
        loadAt_[a].y += load.y;
        loadSizeAt_[a] += std::abs(f.Magnitude);
    }

    solved_.assign(static_cast<std::size_t>(memberCount) + 1, false);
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

void JointSolver::AppendLine(std::string_view line) {
    if (midLine_)
        output_ += kLineEnd;
    output_ += line;
    output_ += kLineEnd;
    midLine_ = false;
}

void JointSolver::AppendMessage(int node, std::string_view about) {
    // The message has always ended at its question mark; the next thing appended starts on a
    // line of its own (AppendLine).
    output_ += kLineEnd;
    output_ += "Something went wrong at node ";
    output_ += GeneralNumberText(node);
    output_ += about;
    output_ += kLineEnd;
    output_ += "Something wrong with the system?";
    midLine_ = true;
}

void JointSolver::ReportMember(int member) {
    const Member& m = model_.member(member);
    AppendLine("Member " + index_.MemberName(m) + "=" +
               GeneralNumberText(RoundToDecimals(m.Thrust, 3)));
}

void JointSolver::Found(const Unknown& unknown, double raw, int at) {
    double value = SolvedValue(raw);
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
    const int at = pointOf_[static_cast<std::size_t>(node)];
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
        const Support& support = model_.support(s);
        auto sn = static_cast<std::size_t>(s);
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
        Vector2 direction = e.at1 == at ? e.direction1 : e.direction2;
        if (solved_[static_cast<std::size_t>(k)]) {
            double thrust = model_.member(k).Thrust;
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
            if (unknown.kind == Unknown::Kind::Member)
                AppendMessage(node,
                              " for member " + index_.MemberName(model_.member(unknown.number)));
            else
                AppendMessage(node, " for support " + GeneralNumberText(unknown.number));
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
    std::vector<int> allNodes;
    allNodes.reserve(slots);
    for (int m = 1; m <= nodeCount; ++m)
        allNodes.push_back(m);
    std::priority_queue<int, std::vector<int>, std::greater<>> thisPass(std::greater<>(),
                                                                        std::move(allNodes));
    std::vector<char> inThisPass(slots, 1);
    std::vector<int> nextPass;
    std::vector<char> inNextPass(slots, 0);
    std::vector<char> reported(slots, 0);
    auto queueForNextPass = [&](int m) {
        if (!inNextPass[static_cast<std::size_t>(m)]) {
            inNextPass[static_cast<std::size_t>(m)] = 1;
            nextPass.push_back(m);
        }
    };

    while (!thisPass.empty()) {
        const int m = thisPass.top();
        thisPass.pop();
        inThisPass[static_cast<std::size_t>(m)] = 0;
        if (!reported[static_cast<std::size_t>(m)]) {
            changedPoints_.clear();
            Outcome outcome = VisitJoint(m);
            for (int at : changedPoints_) {
                if (at == 0)
                    continue;
                for (int n : index_.NodesAt(model_.node(at))) {
                    if (n == m)
                        continue;
                    if (n < m) {
                        queueForNextPass(n);
                    } else if (!inThisPass[static_cast<std::size_t>(n)]) {
                        inThisPass[static_cast<std::size_t>(n)] = 1;
                        thisPass.push(n);
                    }
                }
            }
            if (outcome == Outcome::Inconsistent) {
                // Reported once; the pass ends here and the rest of the truss goes on in the
                // next one.
                reported[static_cast<std::size_t>(m)] = 1;
                while (!thisPass.empty()) {
                    inThisPass[static_cast<std::size_t>(thisPass.top())] = 0;
                    queueForNextPass(thisPass.top());
                    thisPass.pop();
                }
            }
        }
        if (thisPass.empty()) {
            for (int n : nextPass) {
                inNextPass[static_cast<std::size_t>(n)] = 0;
                inThisPass[static_cast<std::size_t>(n)] = 1;
                thisPass.push(n);
            }
            nextPass.clear();
        }
    }

    for (int k = 1; k <= model_.memberCount(); ++k)
        if (!solved_[static_cast<std::size_t>(k)])
            AppendLine("Member " + index_.MemberName(model_.member(k)) + " not solved");
    for (int s = 1; s <= model_.supportCount(); ++s) {
        bool known = open_.AllKnown(static_cast<std::size_t>(s));
        model_.support(s).Solved = known;
        if (!known)
            AppendLine("Support " + GeneralNumberText(s) + " not solved");
    }
    return std::move(output_);
}

} // namespace quervale
