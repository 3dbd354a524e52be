// SPDX-License-Identifier: GPL-3.0-or-later
// What the canvas needs of a window or a picture to draw on: lines, circles and named text
// labels, all in twips.
#pragma once

#include "canvas/Rgb.h"

#include <string>

namespace quervale {

inline constexpr double kTwipsPerInch = 1440;

// Twips: 1440 to the inch; (0, 0) is the top-left corner of the drawing (the canvas, on
// screen), x grows to the right and y downward. Lines and circles persist until Clear; labels lie
// above them and are untouched by Clear.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void DrawLine(double x1, double y1, double x2, double y2, Rgb color) = 0;
    // An outline, not filled.
    virtual void DrawCircle(double cx, double cy, double r, Rgb color) = 0;
    // Wipes every line and circle; labels stay where they are.
    virtual void Clear() = 0;

    // A plain text label sized to its caption, on an opaque box in the background's colour so
    // that no line runs through its text, turned anticlockwise by `angle` degrees about the
    // box's centre, its text in the colour given (black is the surface's own text colour). A
    // label of the same name is replaced, so a redraw can never fail on a label left over from
    // an earlier drawing.
    virtual void CreateLabel(const std::string& name, double left, double top,
                             const std::string& caption, double angle, Rgb colour) = 0;
    // Every label that exists, whatever the model's counts say.
    virtual void RemoveAllLabels() = 0;

    // The box a label of this caption takes, in twips, so that labels can be kept apart.
    struct LabelSize {
        double width = 0;
        double height = 0;
    };
    virtual LabelSize MeasureLabel(const std::string& caption) const = 0;

protected:
    DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = default;
    DrawingSurface& operator=(const DrawingSurface&) = default;
};

} // namespace quervale
