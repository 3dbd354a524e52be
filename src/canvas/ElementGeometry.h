// SPDX-License-Identifier: GPL-3.0-or-later
// The one geometry of the drawing: the lines, circles and label boxes each element is drawn
// with. The canvas draws them, a click picks by them, Fit Model keeps them in view and the
// selection is drawn over them.
#pragma once

#include "canvas/DrawingSurface.h"
#include "model/Force.h"
#include "model/Member.h"
#include "model/Point.h"
#include "model/Support.h"
#include "model/View.h"

#include <array>
#include <span>
#include <vector>

namespace quervale {

// Twips from the canvas's top left corner, y down.
struct CanvasPoint {
    double x = 0;
    double y = 0;
};

// A label's box on the canvas, in twips: the box as its caption measures, from its top left
// corner, then turned anticlockwise by `angle` degrees about its centre.
struct LabelBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double angle = 0;

    // The upright box that holds the turned one.
    LabelBox Bounds() const;
};

// A point of a drawn shape: a model point and a step from it in twips. Circles, arrow heads
// and labels keep their size at every scale while the points they hang on move with it, so
// every point of the drawing is a model point placed by the view, plus a fixed step.
struct ShapePoint {
    Point at;         // model units, y up
    double right = 0; // twips
    double down = 0;
};

struct ShapeLine {
    ShapePoint from;
    ShapePoint to;
};

struct ShapeCircle {
    ShapePoint centre;
    double radius = 0; // twips
};

// A label's box: its top left corner and its size in twips, turned anticlockwise by `angle`
// degrees about its centre.
struct ShapeBox {
    ShapePoint topLeft;
    double width = 0;
    double height = 0;
    double angle = 0;
};

// A shaft kArrowLength long from the tail to the head, and two barbs of a fixed length in twips
// back from the head.
struct ArrowShape {
    ShapeLine shaft;
    std::array<ShapeLine, 2> barbs;
};

// A support's reactions, each shown as an arrow from its point: V pointing down, H toward +x.
enum class Reaction { Vertical, Horizontal };

// V, then H for a hinge: the order their labels are numbered in.
std::span<const Reaction> ReactionsOf(const Support& support);

inline constexpr double kNodeRadius = 50; // twips, whatever the scale
inline constexpr double kArrowLength = 1; // model units: the shaft grows with the scale
inline constexpr double kOrphanRingRadius = 2 * kNodeRadius;

ShapeCircle NodeCircle(const Point& at);
// A load or a support where no node stands: a hollow ring round its point, wider than a node's
// circle, that tells it acts on no joint.
ShapeCircle OrphanRing(const Point& at);
ShapeLine MemberLine(const Member& member);
ArrowShape ForceArrow(const Force& force);
ArrowShape ReactionArrow(const Support& support, Reaction reaction);

// Where each label wants to be, for a caption of this size; the label placer may move it off
// other labels. A node's starts at the foot of its circle, below the centre.
ShapeBox NodeLabel(const Point& at, DrawingSurface::LabelSize size);
// Which side of its member a member's label stands on: above reads as the member's upper or
// left-hand side, as the upright caption sees it.
enum class LabelSide { Above, Below };
// Beside the member's middle, clear of the line, turned along the member and never upside
// down: a vertical member's caption reads upward.
ShapeBox MemberLabel(const Member& member, DrawingSurface::LabelSize size,
                     LabelSide side = LabelSide::Above);
// The top left corner set back from the head along the shaft by a fixed length, so that at a
// small scale the label sits behind the tail.
ShapeBox ForceLabel(const Force& force, DrawingSurface::LabelSize size);
// As a force's; a horizontal reaction's drops just below its shaft instead.
ShapeBox ReactionLabel(const Support& support, Reaction reaction, DrawingSurface::LabelSize size);

// The usual symbols under a support's point, in twips: a hinge is a triangle on a hatched
// base, a roller (and any other kind, which acts as one) a triangle on two circles over its
// ground line.
struct SupportSymbol {
    std::vector<ShapeLine> lines;
    std::vector<ShapeCircle> circles;
};
SupportSymbol SupportSymbolOf(const Support& support);
// The box round a support's symbol, from its point, in twips: labels keep off it.
ShapeBox SupportSymbolBox(const Support& support);

// Around a node a mechanism lets move, in the warning colour.
inline constexpr double kMovingNodeRadius = 130;
ShapeCircle MovingNodeCircle(const Point& at);

// While member forces are shown, their legend stands at the foot of the drawing's left edge:
// one row for each colour, a short line in the colour and its caption beside it.
inline constexpr int kLegendRows = 4;
inline constexpr double kLegendHeight = 150 + kLegendRows * 240;

struct LegendRow {
    CanvasPoint lineFrom;
    CanvasPoint lineTo;
    CanvasPoint captionAt; // the caption's top left corner
};

// Row 0 is the top row, in a drawing of this height.
LegendRow LegendRowOf(int row, double drawingHeight);

// Where the model's points, and the shapes on them, land on the canvas in a view.
class CanvasMapping {
public:
    explicit CanvasMapping(const View& view)
        : CanvasMapping(view.originX(), view.originY(), view.scale()) {}
    CanvasMapping(double originX, double originY, double scale)
        : originX_(originX), originY_(originY), scale_(scale) {}

    CanvasPoint ToCanvas(double x, double y) const {
        return {x * scale_ + originX_, originY_ - y * scale_};
    }
    CanvasPoint ToCanvas(const Point& at) const { return ToCanvas(at.X, at.Y); }
    CanvasPoint ToCanvas(const ShapePoint& point) const {
        CanvasPoint at = ToCanvas(point.at);
        return {at.x + point.right, at.y + point.down};
    }
    LabelBox ToCanvas(const ShapeBox& box) const {
        CanvasPoint corner = ToCanvas(box.topLeft);
        return {corner.x, corner.y, box.width, box.height, box.angle};
    }

private:
    double originX_;
    double originY_;
    double scale_;
};

} // namespace quervale
