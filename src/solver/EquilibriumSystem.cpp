// SPDX-License-Identifier: GPL-3.0-or-later
// Checking joints, bars and reaction components, and the directions and lengths of the bars.
#include "solver/EquilibriumSystem.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace quervale {

namespace {

// The vector from one joint to another. Two co-ordinates near the largest double can differ by
// more than a double holds; then the vector is taken between the halved points and `scale`
// says so, which leaves the direction as it is.
struct Span {
    double dx = 0;
    double dy = 0;
    double scale = 1;
};

Span SpanOf(const EquilibriumSystem& system, const Bar& bar) {
    const JointPoint& from = system.joints[static_cast<std::size_t>(bar.joint1)];
    const JointPoint& to = system.joints[static_cast<std::size_t>(bar.joint2)];
    Span span{to.x - from.x, to.y - from.y, 1};
    if (!std::isfinite(span.dx) || !std::isfinite(span.dy))
        span = {to.x / 2 - from.x / 2, to.y / 2 - from.y / 2, 2};
    return span;
}

// The length of a span. Squares of parts between these bounds neither overflow nor lose
// precision, and the plain square root is several times faster than std::hypot, which a truss
// of 30,000 members notices; outside them std::hypot takes care.
double LengthOf(const Span& span) {
    constexpr double kSmall = 1e-150;
    constexpr double kLarge = 1e150;
    const double ax = std::abs(span.dx);
    const double ay = std::abs(span.dy);
    if (ax < kLarge && ay < kLarge && (ax > kSmall || ay > kSmall))
        return std::sqrt(span.dx * span.dx + span.dy * span.dy);
    return std::hypot(span.dx, span.dy);
}

bool IsFinite(const JointPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// `what` names the element only when there is something to say: a truss of 30,000 bars would
// otherwise build 30,000 names to throw none of them.
template <class Name> void CheckJoint(const EquilibriumSystem& system, int joint, Name what) {
    if (joint < 0 || static_cast<std::size_t>(joint) >= system.joints.size())
        throw std::invalid_argument(what() + " refers to joint " + std::to_string(joint) +
                                    ", which does not exist");
}

} // namespace

int EquationCount(const EquilibriumSystem& system) {
    return 2 * static_cast<int>(system.joints.size());
}

int UnknownCount(const EquilibriumSystem& system) {
    return static_cast<int>(system.bars.size() + system.reactions.size());
}

void CheckEquilibriumSystem(const EquilibriumSystem& system) {
    if (system.loads.size() != system.joints.size())
        throw std::invalid_argument("there must be one load per joint");
    for (std::size_t j = 0; j < system.joints.size(); ++j) {
        if (!IsFinite(system.joints[j]))
            throw std::invalid_argument("joint " + std::to_string(j) + " is not at a finite place");
        if (!IsFinite(system.loads[j]))
            throw std::invalid_argument("the load at joint " + std::to_string(j) +
                                        " is not finite");
    }
    for (std::size_t i = 0; i < system.bars.size(); ++i) {
        const Bar& bar = system.bars[i];
        auto what = [i] { return "bar " + std::to_string(i); };
        CheckJoint(system, bar.joint1, what);
        CheckJoint(system, bar.joint2, what);
        Span span = SpanOf(system, bar);
        if (span.dx == 0 && span.dy == 0)
            throw std::invalid_argument(what() + " has both ends at one place");
    }
    for (std::size_t r = 0; r < system.reactions.size(); ++r)
        CheckJoint(system, system.reactions[r].joint,
                   [r] { return "reaction " + std::to_string(r); });
}

std::vector<JointPoint> BarDirections(const EquilibriumSystem& system) {
    std::vector<JointPoint> directions(system.bars.size());
    BarDirections(system, directions);
    return directions;
}

void BarDirections(const EquilibriumSystem& system, std::span<JointPoint> directions) {
    for (std::size_t i = 0; i < system.bars.size(); ++i) {
        const Span span = SpanOf(system, system.bars[i]);
        const double length = LengthOf(span);
        directions[i] = {span.dx / length, span.dy / length};
    }
}

std::vector<double> BarLengths(const EquilibriumSystem& system) {
    CheckEquilibriumSystem(system);
    std::vector<double> lengths;
    lengths.reserve(system.bars.size());
    for (const Bar& bar : system.bars) {
        Span span = SpanOf(system, bar);
        lengths.push_back(span.scale * LengthOf(span));
    }
    return lengths;
}

} // namespace quervale
