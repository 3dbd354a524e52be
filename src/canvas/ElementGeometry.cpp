// SPDX-License-Identifier: GPL-3.0-or-later
// The shapes of nodes, members, arrows, labels and the legend, hung on model points.
#include "canvas/ElementGeometry.h"

#include "model/Geometry.h"

#include <cmath>
#include <numbers>

namespace quervale {

namespace {

constexpr double kBarbLength = 200;
constexpr double kBarbAngle = 160;
constexpr double kArrowLabelBack = 500;
constexpr double kHorizontalReactionLabelDrop = 90;

// A member's label stands this far off its line.
constexpr double kMemberLabelGap = 30;

// The support symbols, in twips from the support's point, y down.
constexpr double kSymbolDepth = 220;     // the triangle's apex to its base
constexpr double kSymbolHalfWidth = 160; // of the triangle's base
constexpr double kGroundHalfWidth = 240;
constexpr double kHatchStep = 100;
constexpr double kHatchLength = 80;
constexpr double kRollerRadius = 45;
constexpr double kRollerOffset = 90; // each circle's centre from the middle
constexpr double kRollerGround = kSymbolDepth + 2 * kRollerRadius;
constexpr double kHatchDepth = kSymbolDepth + kHatchLength;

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

LabelBox LabelBox::Bounds() const {
    if (angle == 0)
        return *this;
    double turn = angle * std::numbers::pi / 180;
    double halfWidth = std::abs(width / 2 * std::cos(turn)) + std::abs(height / 2 * std::sin(turn));
    double halfHeight =
        std::abs(width / 2 * std::sin(turn)) + std::abs(height / 2 * std::cos(turn));
    double cx = left + width / 2;
    double cy = top + height / 2;
    return {cx - halfWidth, cy - halfHeight, 2 * halfWidth, 2 * halfHeight, 0};
}

ShapeBox MemberLabel(const Member& member, DrawingSurface::LabelSize size, LabelSide side) {
    Point middle{(member.End1.X + member.End2.X) / 2, (member.End1.Y + member.End2.Y) / 2};
    double dx = member.End2.X - member.End1.X;
    double dy = member.End2.Y - member.End1.Y;
    double angle = dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx) * 180 / std::numbers::pi;
    // Upright: the caption never reads from right to left.
    if (angle > 90)
        angle -= 180;
    else if (angle <= -90)
        angle += 180;
    double turn = angle * std::numbers::pi / 180;
    // The caption's up, on the canvas, where y grows downward.
    double upRight = -std::sin(turn);
    double upDown = -std::cos(turn);
    double away = (size.height / 2 + kMemberLabelGap) * (side == LabelSide::Above ? 1 : -1);
    return {{middle, away * upRight - size.width / 2, away * upDown - size.height / 2},
            size.width,
            size.height,
            angle};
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

SupportSymbol SupportSymbolOf(const Support& support) {
    Point at = support.point();
    auto line = [&](double x1, double y1, double x2, double y2) {
        return ShapeLine{{at, x1, y1}, {at, x2, y2}};
    };
    SupportSymbol symbol;
    symbol.lines = {line(0, 0, -kSymbolHalfWidth, kSymbolDepth),
                    line(-kSymbolHalfWidth, kSymbolDepth, kSymbolHalfWidth, kSymbolDepth),
                    line(kSymbolHalfWidth, kSymbolDepth, 0, 0)};
    switch (support.Kind) {
    case SupportKind::Hinge:
        symbol.lines.push_back(
            line(-kGroundHalfWidth, kSymbolDepth, kGroundHalfWidth, kSymbolDepth));
        for (double x = -kGroundHalfWidth + kHatchLength; x <= kGroundHalfWidth; x += kHatchStep)
            symbol.lines.push_back(line(x, kSymbolDepth, x - kHatchLength, kHatchDepth));
        break;
    case SupportKind::Roller:
    case SupportKind::Other:
        for (double x : {-kRollerOffset, kRollerOffset})
            symbol.circles.push_back({{at, x, kSymbolDepth + kRollerRadius}, kRollerRadius});
        symbol.lines.push_back(
            line(-kGroundHalfWidth, kRollerGround, kGroundHalfWidth, kRollerGround));
        break;
    }
    return symbol;
}

ShapeBox SupportSymbolBox(const Support& support) {
    double depth = IsHinge(support) ? kHatchDepth : kRollerGround;
    return {{support.point(), -kGroundHalfWidth, 0}, 2 * kGroundHalfWidth, depth};
}

ShapeCircle MovingNodeCircle(const Point& at) {
    return {{at}, kMovingNodeRadius};
}

LegendRow LegendRowOf(int row, double drawingHeight) {
    double top = drawingHeight - kLegendHeight + row * kLegendRow;
    double middle = top + kLegendRow / 2;
    return {{kLegendLeft, middle},
            {kLegendLeft + kLegendLine, middle},
            {kLegendLeft + kLegendLine + kLegendCaptionGap, top}};
}

} // namespace quervale
