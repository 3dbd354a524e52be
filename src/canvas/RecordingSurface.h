// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface that keeps every line, circle and label exactly as it was asked for.
#pragma once

#include "canvas/DrawingSurface.h"

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace quervale {

class RecordingSurface : public DrawingSurface {
public:
    struct Line {
        double x1, y1, x2, y2;
        Rgb color;
    };
    struct Circle {
        double cx, cy, r;
        Rgb color;
    };
    using Shape = std::variant<Line, Circle>;
    struct Label {
        double left, top;
        std::string caption;
        double angle = 0;
        Rgb colour;
    };

    void DrawLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void DrawCircle(double cx, double cy, double r, Rgb color) override;
    void Clear() override;
    void CreateLabel(const std::string& name, double left, double top, const std::string& caption,
                     double angle, Rgb colour) override;
    void RemoveAllLabels() override;
    // A fixed-pitch guess: 90 twips a character, 195 high (6 by 13 pixels at 96 dots an inch).
    LabelSize MeasureLabel(const std::string& caption) const override;

    // Lines and circles since the last Clear, in the order they were drawn.
    const std::vector<Shape>& shapes() const { return shapes_; }
    std::vector<Line> lines() const;
    std::vector<Circle> circles() const;
    // The labels that exist now, by name.
    const std::map<std::string, Label>& labels() const { return labels_; }
    const Label* label(const std::string& name) const;
    std::size_t clears() const { return clears_; }

private:
    std::vector<Shape> shapes_;
    std::map<std::string, Label> labels_;
    std::size_t clears_ = 0;
};

} // namespace quervale
