// SPDX-License-Identifier: GPL-3.0-or-later
// The lines and circles of a drawing, kept in twips, and how they land on pixels.
#pragma once

#include "canvas/DrawingSurface.h"
#include "canvas/Rgb.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_set>
#include <vector>

class QPainter;

namespace quervale {

// Logical pixels per twip in each direction, and device pixels per logical pixel.
struct PixelMapping {
    double x = 1.0 / 15;
    double y = 1.0 / 15;
    double devicePixelRatio = 1;

    static PixelMapping ForDpi(double dpiX, double dpiY, double devicePixelRatio) {
        return {dpiX / kTwipsPerInch, dpiY / kTwipsPerInch, devicePixelRatio};
    }
    QPointF ToPixels(double xTwips, double yTwips) const { return {xTwips * x, yTwips * y}; }
    QPointF ToTwips(QPointF pixels) const { return {pixels.x() / x, pixels.y() / y}; }
};

class DisplayList {
public:
    void AddLine(double x1, double y1, double x2, double y2, Rgb color);
    void AddCircle(double cx, double cy, double r, Rgb color);
    void Clear() {
        shapes_.clear();
        ++clears_;
    }
    std::size_t size() const { return shapes_.size(); }
    // Moves with every Clear, so that whoever keeps painted shapes knows to start again.
    std::uint64_t clears() const { return clears_; }

    // Calls onLine(QLineF, Rgb) and onCircle(QPointF centre, double rx, double ry, Rgb), in
    // logical pixels, for the shapes from index `first` on that reach `clip`. Lines are cut to
    // the clip, so that coordinates far off the window never reach a rasteriser; a shape that
    // would cover exactly the device pixels, in the same colour, of a shape visited before is
    // left out, which keeps a large model at a tiny scale, or a grid of a few twips, from
    // painting each pixel many times over.
    template <class OnLine, class OnCircle>
    void Visit(std::size_t first, const QRectF& clip, const PixelMapping& mapping, OnLine onLine,
               OnCircle onCircle) const;

    // Draws with the painter's default thin pen, circles unfilled.
    void Paint(QPainter& painter, std::size_t first, const QRectF& clip,
               const PixelMapping& mapping) const;

    // The part of a line inside the rectangle, if any.
    static std::optional<QLineF> ClipLine(const QLineF& line, const QRectF& rect);

private:
    enum class Kind { Line, Circle };
    struct Shape {
        Kind kind;
        Rgb color;
        double a, b, c, d; // a line's two ends, or a circle's centre and radius
    };
    std::vector<Shape> shapes_;
    std::uint64_t clears_ = 0;
};

template <class OnLine, class OnCircle>
void DisplayList::Visit(std::size_t first, const QRectF& clip, const PixelMapping& mapping,
                        OnLine onLine, OnCircle onCircle) const {
    QRectF reach = clip.adjusted(-2, -2, 2, 2);
    double ratio = mapping.devicePixelRatio;
    auto device = [ratio](double v) { return static_cast<std::uint64_t>(std::llround(v * ratio)); };
    // Shapes already visited, by their device pixels and colour.
    std::unordered_set<std::uint64_t> seen;
    auto firstTime = [&seen](std::initializer_list<std::uint64_t> parts, Rgb color) {
        std::uint64_t key =
            (std::uint64_t{color.r} << 16) | (std::uint64_t{color.g} << 8) | color.b;
        for (std::uint64_t part : parts)
            key = (key ^ part) * 0x100000001B3ULL + (key >> 29);
        return seen.insert(key).second;
    };
    for (std::size_t i = first; i < shapes_.size(); ++i) {
        const Shape& shape = shapes_[i];
        switch (shape.kind) {
        case Kind::Line: {
            QLineF line(mapping.ToPixels(shape.a, shape.b), mapping.ToPixels(shape.c, shape.d));
            std::optional<QLineF> visible = ClipLine(line, reach);
            if (!visible)
                break;
            if (!firstTime({device(visible->x1()), device(visible->y1()), device(visible->x2()),
                            device(visible->y2())},
                           shape.color))
                break;
            onLine(*visible, shape.color);
            break;
        }
        case Kind::Circle: {
            QPointF centre = mapping.ToPixels(shape.a, shape.b);
            double rx = std::abs(shape.c * mapping.x);
            double ry = std::abs(shape.c * mapping.y);
            bool reaches =
                QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry).intersects(reach) ||
                reach.contains(centre);
            if (reaches && firstTime({device(centre.x()), device(centre.y()), device(rx),
                                      device(ry), ~std::uint64_t{0}},
                                     shape.color))
                onCircle(centre, rx, ry, shape.color);
            break;
        }
        }
    }
}

} // namespace quervale
