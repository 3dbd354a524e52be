// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface kept as lines, circles and labels for painting with Qt: what the canvas
// widget and the pictures share.
#pragma once

#include "canvas/DrawingSurface.h"
#include "platform/DisplayList.h"
#include "platform/LabelLayer.h"

#include <cstddef>
#include <optional>
#include <string>

class QColor;
class QFont;
class QPainter;
class QRectF;

namespace quervale {

class PaintedDrawing : public DrawingSurface {
public:
    void DrawLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void DrawCircle(double cx, double cy, double r, Rgb color) override;
    void Clear() override;
    void CreateLabel(const std::string& name, double left, double top, const std::string& caption,
                     double angle, Rgb colour) override;
    void RemoveAllLabels() override;
    LabelSize MeasureLabel(const std::string& caption) const override;

    std::optional<CanvasLabel> Label(const std::string& name) const { return labels_.Find(name); }
    std::size_t LabelCount() const { return labels_.size(); }
    std::size_t ShapeCount() const { return shapes_.size(); }

    // The lines and circles, then the labels over them on boxes of the background colour, that
    // reach the area, in logical pixels at the labels' dots per inch: the window, the pictures
    // and the report all paint this way.
    void Paint(QPainter& painter, const QRectF& area, const QColor& textColor,
               const QColor& background) const;
    double dpi() const { return labels_.dpi(); }
    const QFont& labelFont() const { return labels_.font(); }

protected:
    // Labels are measured in this font at this many dots per inch.
    PaintedDrawing(const QFont& font, double dpi);

    // Runs after every change of the content, for whoever must repaint.
    virtual void ContentChanged() {}

    const DisplayList& shapes() const { return shapes_; }
    LabelLayer& labels() { return labels_; }
    const LabelLayer& labels() const { return labels_; }

private:
    DisplayList shapes_;
    LabelLayer labels_;
};

} // namespace quervale
