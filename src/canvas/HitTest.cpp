// SPDX-License-Identifier: GPL-3.0-or-later
// Distances from a point of the canvas to the shapes of nodes, arrows and members.
#include "canvas/HitTest.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quervale {

namespace {

double DistanceToSegment(double px, double py, CanvasPoint a, CanvasPoint b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    // The share of the way along ab at which the point's foot falls; a segment of no length takes
    // 0, so the distance is to a.
    double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
    // Clamping keeps the foot on the segment: for a = (0, 0), b = (10, 0) and a point (15, 3), t =
    // 1.5 becomes 1 and the distance is hypot(5, 3), about 5.83.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// The nearest element of one kind within reach.
struct Nearest {
    double reach;
    int number = 0;
    double distance = 0;

    void Offer(int candidate, double d) {
        // Number 0 means nothing offered yet, as elements count from 1; only a strictly nearer
        // offer replaces, so on a tie the lower number stays.
        if (d <= reach && (number == 0 || d < distance)) {
            number = candidate;
            distance = d;
        }
    }
};

} // namespace

std::optional<ElementRef> ElementAt(const Canvas& canvas, const Truss& truss, double x, double y,
                                    double tolerance) {
    CanvasMapping map = canvas.mapping();
    auto toLine = [&](const ShapeLine& line) {
        return DistanceToSegment(x, y, map.ToCanvas(line.from), map.ToCanvas(line.to));
    };
    auto toArrow = [&](const ArrowShape& arrow) {
        double nearest = toLine(arrow.shaft);
        for (const ShapeLine& barb : arrow.barbs)
            nearest = std::min(nearest, toLine(barb));
        return nearest;
    };

    Nearest node{tolerance};
    for (int i = 1; i <= truss.nodeCount(); ++i) {
        ShapeCircle circle = NodeCircle(truss.node(i).point());
        CanvasPoint centre = map.ToCanvas(circle.centre);
        // The distance to the rim, negative inside the circle, so any point inside the circle is
        // within reach.
        node.Offer(i, std::hypot(x - centre.x, y - centre.y) - circle.radius);
    }
    // A node in reach wins outright, before arrows, rings or members are measured.
    if (node.number != 0)
        return ElementRef{ElementKind::Node, node.number};

    // The ring round a load or a support where no node is is drawn, so it picks too.
    auto toRing = [&](const Point& at) {
        // A node stands here, so no ring is drawn: infinity is never within reach.
        if (truss.FindNode(at) != 0)
            return std::numeric_limits<double>::infinity();
        ShapeCircle ring = OrphanRing(at);
        CanvasPoint centre = map.ToCanvas(ring.centre);
        // The ring is hollow: only points near its outline pick, not its middle.
        return std::abs(std::hypot(x - centre.x, y - centre.y) - ring.radius);
    };

    Nearest force{tolerance};
    for (int i = 1; i <= truss.forceCount(); ++i) {
        const Force& f = truss.force(i);
        // A force offers its arrow or its ring, whichever is nearer.
        force.Offer(i, std::min(toArrow(ForceArrow(f)), toRing(f.point())));
    }
    Nearest support{tolerance};
    for (int i = 1; i <= truss.supportCount(); ++i) {
        const Support& one = truss.support(i);
        support.Offer(i, toRing(one.point()));
        for (Reaction reaction : ReactionsOf(one))
            support.Offer(i, toArrow(ReactionArrow(one, reaction)));
        SupportSymbol symbol = SupportSymbolOf(one);
        for (const ShapeLine& line : symbol.lines)
            support.Offer(i, toLine(line));
        for (const ShapeCircle& circle : symbol.circles) {
            CanvasPoint centre = map.ToCanvas(circle.centre);
            support.Offer(i, std::abs(std::hypot(x - centre.x, y - centre.y) - circle.radius));
        }
    }
    // A force wins a tie with a support.
    if (force.number != 0 && (support.number == 0 || force.distance <= support.distance))
        return ElementRef{ElementKind::Force, force.number};
    if (support.number != 0)
        return ElementRef{ElementKind::Support, support.number};

    // Members are measured only when no node, force or support is in reach.
    Nearest member{tolerance};
    for (int i = 1; i <= truss.memberCount(); ++i)
        member.Offer(i, toLine(MemberLine(truss.member(i))));
    if (member.number != 0)
        return ElementRef{ElementKind::Member, member.number};
    return std::nullopt;
}

} // namespace quervale
