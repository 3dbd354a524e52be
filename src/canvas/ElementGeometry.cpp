// SPDX-License-Identifier: GPL-3.0-or-later
// The shapes of nodes, members, arrows, labels and the legend, hung on model points.
#include "canvas/ElementGeometry.h"

#include "model/Geometry.h"

namespace quervale {

namespace {

constexpr double kBarbLength = 200;
constexpr double kBarbAngle = 160;
constexpr double kArrowLabelBack = 500;
constexpr double kHorizontalReactionLabelDrop = 90;

constexpr double kLegendLeft = 150;
constexpr double kLegendLine = 300;
constexpr double kLegendRow = 240;
constexpr double kLegendCaptionGap = 60;

// Exactly down and exactly toward +x.
Vector2 DirectionOf(Reaction reaction) {
    switch (reaction) {
    case Reaction::Vertical:
        return {0, -1};
    case Reaction::Horizontal:
        return {1, 0};
    }
    return {0, -1};
}

// A step of `length` twips from the point in a model direction: on the canvas y grows
// downward.
ShapePoint Step(const Point& from, double length, Vector2 direction) {
    return {from, length * direction.x, -length * direction.y};
}

// A direction turned anticlockwise by an angle whose cosine and sine are given.
Vector2 Turned(Vector2 direction, double cosine, double sine) {
    return {direction.x * cosine - direction.y * sine, direction.x * sine + direction.y * cosine};
}

Point HeadOf(const Point& tail, Vector2 along) {
    return {tail.X + kArrowLength * along.x, tail.Y + kArrowLength * along.y};
}

// The barbs turn the shaft's direction by the same angle each time: a large model has tens of
// thousands of arrows, and Fit Model looks at all of them.
ArrowShape Arrow(const Point& tail, Vector2 along) {
    static const Vector2 kTurn = Direction(kBarbAngle);
    Point head = HeadOf(tail, along);
    return {{{tail}, {head}},
            {{{{head}, Step(head, kBarbLength, Turned(along, kTurn.x, kTurn.y))},
              {{head}, Step(head, kBarbLength, Turned(along, kTurn.x, -kTurn.y))}}}};
}

ShapeBox ArrowLabel(const Point& tail, Vector2 along, DrawingSurface::LabelSize size) {
    return {Step(HeadOf(tail, along), -kArrowLabelBack, along), size.width, size.height};
}

} // namespace

std::span<const Reaction> ReactionsOf(const Support& support) {
    static constexpr std::array<Reaction, 2> kBoth{Reaction::Vertical, Reaction::Horizontal};
    return std::span(kBoth).first(static_cast<std::size_t>(ReactionLabelsOf(support)));
}

ShapeCircle NodeCircle(const Point& at) {
    return {{at}, kNodeRadius};
}

ShapeCircle OrphanRing(const Point& at) {
    return {{at}, kOrphanRingRadius};
}

ShapeLine MemberLine(const Member& member) {
    return {{member.End1}, {member.End2}};
}

ArrowShape ForceArrow(const Force& force) {
    return Arrow(force.point(), Direction(force.Angle));
}

ArrowShape ReactionArrow(const Support& support, Reaction reaction) {
    return Arrow(support.point(), DirectionOf(reaction));
}

ShapeBox NodeLabel(const Point& at, DrawingSurface::LabelSize size) {
    return {{at, 0, kNodeRadius}, size.width, size.height};
}

ShapeBox MemberLabel(const Member& member, DrawingSurface::LabelSize size) {
    Point middle{(member.End1.X + member.End2.X) / 2, (member.End1.Y + member.End2.Y) / 2};
    return {{middle, -size.width / 2, -size.height / 2}, size.width, size.height};
}

ShapeBox ForceLabel(const Force& force, DrawingSurface::LabelSize size) {
    return ArrowLabel(force.point(), Direction(force.Angle), size);
}

ShapeBox ReactionLabel(const Support& support, Reaction reaction, DrawingSurface::LabelSize size) {
    ShapeBox box = ArrowLabel(support.point(), DirectionOf(reaction), size);
    switch (reaction) {
    case Reaction::Vertical:
        break;
    case Reaction::Horizontal:
        box.topLeft.down = kHorizontalReactionLabelDrop;
        break;
    }
    return box;
}

LegendRow LegendRowOf(int row, double drawingHeight) {
    double top = drawingHeight - kLegendHeight + row * kLegendRow;
    double middle = top + kLegendRow / 2;
    return {{kLegendLeft, middle},
            {kLegendLeft + kLegendLine, middle},
            {kLegendLeft + kLegendLine + kLegendCaptionGap, top}};
}

} // namespace quervale
