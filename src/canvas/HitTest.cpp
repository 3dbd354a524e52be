// SPDX-License-Identifier: GPL-3.0-or-later
// Distances from a point of the canvas to nodes, arrow shafts and member lines.
#include "canvas/HitTest.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>

namespace quervale {

namespace {

double DistanceToSegment(double px, double py, CanvasPoint a, CanvasPoint b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// The nearest element of one kind within reach.
struct Nearest {
    double reach;
    int number = 0;
    double distance = 0;

    void Offer(int candidate, double d) {
        if (d <= reach && (number == 0 || d < distance)) {
            number = candidate;
            distance = d;
        }
    }
};

} // namespace

std::optional<ElementRef> ElementAt(const Canvas& canvas, const Truss& truss, double x, double y,
                                    double tolerance) {
    double scale = canvas.ToCanvas(1, 0).x - canvas.ToCanvas(0, 0).x;
    Nearest node{kNodeRadius + tolerance};
    for (int i = 1; i <= truss.nodeCount(); ++i) {
        CanvasPoint c = canvas.ToCanvas(truss.node(i).X, truss.node(i).Y);
        node.Offer(i, std::hypot(x - c.x, y - c.y));
    }
    if (node.number != 0)
        return ElementRef{ElementKind::Node, node.number};

    auto shaft = [&](double px, double py, double angle) {
        CanvasPoint tail = canvas.ToCanvas(px, py);
        double theta = Radians(angle);
        CanvasPoint head{tail.x + scale * std::cos(theta), tail.y - scale * std::sin(theta)};
        return DistanceToSegment(x, y, tail, head);
    };
    Nearest force{tolerance};
    for (int i = 1; i <= truss.forceCount(); ++i) {
        const Force& f = truss.force(i);
        force.Offer(i, shaft(f.X, f.Y, f.Angle));
    }
    Nearest support{tolerance};
    for (int i = 1; i <= truss.supportCount(); ++i) {
        const Support& s = truss.support(i);
        support.Offer(i, shaft(s.X, s.Y, 270));
        if (IsHinge(s))
            support.Offer(i, shaft(s.X, s.Y, 0));
    }
    if (force.number != 0 && (support.number == 0 || force.distance <= support.distance))
        return ElementRef{ElementKind::Force, force.number};
    if (support.number != 0)
        return ElementRef{ElementKind::Support, support.number};

    Nearest member{tolerance};
    for (int i = 1; i <= truss.memberCount(); ++i) {
        const Member& m = truss.member(i);
        member.Offer(i, DistanceToSegment(x, y, canvas.ToCanvas(m.End1.X, m.End1.Y),
                                          canvas.ToCanvas(m.End2.X, m.End2.Y)));
    }
    if (member.number != 0)
        return ElementRef{ElementKind::Member, member.number};
    return std::nullopt;
}

} // namespace quervale
