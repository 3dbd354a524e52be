// SPDX-License-Identifier: GPL-3.0-or-later
// The display list of a drawing surface: storage, clipping and painting.
#include "platform/DisplayList.h"

#include <QColor>
#include <QPainter>

namespace quervale {

// Shapes are only ever appended, so a shape's index stays fixed until Clear, which is what lets
// Visit and Paint start from `first` and skip shapes already painted.
void DisplayList::AddLine(double x1, double y1, double x2, double y2, Rgb color) {
    shapes_.push_back({Kind::Line, color, x1, y1, x2, y2});
}

void DisplayList::AddCircle(double cx, double cy, double r, Rgb color) {
    // A circle keeps its centre in a and b and its radius in c; d is unused.
    shapes_.push_back({Kind::Circle, color, cx, cy, r, 0});
}

// Liang and Barsky's clipping: the line is x1 + t·dx for t in [0, 1], narrowed edge by edge.
std::optional<QLineF> DisplayList::ClipLine(const QLineF& line, const QRectF& rect) {
    double x1 = line.x1();
    double y1 = line.y1();
    double dx = line.dx();
    double dy = line.dy();
    // A NaN or infinite coordinate gives no line at all, rather than entering the narrowing below,
    // where comparisons with NaN are always false.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    double t0 = 0;
    double t1 = 1;
    // Keeps the part of the line where p·t <= q.
    auto within = [&](double p, double q) {
        // With p zero the line runs parallel to this edge, so it is kept whole or dropped whole,
        // by which side of the edge it lies on.
        if (p == 0)
            return q >= 0;
        double t = q / p;
        // With p negative the line enters across this edge at t and can only raise t0; with p
        // positive it leaves there and can only lower t1.
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    // For example, from (-10, 5) to (10, 5) against the rectangle from (0, 0) to (20, 20): the
    // left edge gives t0 = 0.5, the right edge t = 1.5, so t1 stays 1, and the result is (0, 5) to
    // (10, 5).
    if (within(-dx, x1 - rect.left()) && within(dx, rect.right() - x1) &&
        within(-dy, y1 - rect.top()) && within(dy, rect.bottom() - y1))
        return QLineF(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy);
    return std::nullopt;
}

void DisplayList::Paint(QPainter& painter, std::size_t first, const QRectF& clip,
                        const PixelMapping& mapping) const {
    painter.setBrush(Qt::NoBrush);
    // Empty at first, so the first shape always sets the pen, and a run of shapes in one colour
    // sets it only once.
    std::optional<Rgb> penColor;
    auto usePen = [&](Rgb color) {
        if (penColor != color) {
            painter.setPen(QColor(color.r, color.g, color.b));
            penColor = color;
        }
    };
    Visit(
        first, clip, mapping,
        [&](const QLineF& line, Rgb color) {
            usePen(color);
            painter.drawLine(line);
        },
        [&](QPointF centre, double rx, double ry, Rgb color) {
            usePen(color);
            painter.drawEllipse(centre, rx, ry);
        });
}

} // namespace quervale
