// The main window's canvas: a widget that keeps its drawing and its run-time labels and
// shows them again on every repaint.
#pragma once

#include "platform/DisplayList.h"
#include "platform/DrawingSurface.h"
#include "platform/LabelLayer.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quervale {

// Twips map to pixels by the widget's logical dots per inch, 1440 twips to the inch. Lines,
// circles and labels are painted into two cached layers, the drawing and the labels above
// it, so that a repaint of an unchanged canvas only copies pixels and new elements only paint
// themselves.
class CanvasWidget : public QWidget, public DrawingSurface {
    Q_OBJECT

public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    void DrawLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void DrawCircle(double cx, double cy, double r, Rgb color) override;
    void Clear() override;
    void CreateLabel(const std::string& name, double left, double top,
                     const std::string& caption) override;
    void RemoveLabel(const std::string& name) override;
    void RemoveAllLabels() override;
    double OuterHeight() const override;
    double OutputBoxLeft() const override;

    // Where the two window measurements come from. Until they are given, the outer height is
    // that of the widget's top-level window and the output box stands at the widget's right.
    void SetWindowMetrics(std::function<double()> outerHeightTwips,
                          std::function<double()> outputBoxLeftTwips);

    // Whether the pixel, in widget co-ordinates, lies on a run-time label.
    bool LabelAt(QPointF pixel) const;
    std::optional<CanvasLabel> Label(const std::string& name) const;
    std::size_t LabelCount() const;
    std::size_t ShapeCount() const;

    QPointF ToTwips(QPointF pixel) const;
    QPointF ToPixels(double xTwips, double yTwips) const;

signals:
    // A press of any mouse button that is not on a label, at the press point in twips.
    void canvasPressed(double xTwips, double yTwips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PixelMapping Mapping() const;
    void ScheduleUpdate();
    // Brings a cached layer up to date with the widget's size and the content.
    void RefreshDrawing(const PixelMapping& mapping);
    void RefreshLabels(const PixelMapping& mapping);
    QImage NewLayer(QImage::Format format, const PixelMapping& mapping) const;

    DisplayList shapes_;
    LabelLayer labels_;
    std::function<double()> outerHeight_;
    std::function<double()> outputBoxLeft_;
    bool updatePending_ = false;

    QImage drawing_;
    std::size_t drawingPainted_ = 0; // shapes already in drawing_
    bool drawingValid_ = false;
    QImage labelLayer_;
    std::size_t labelsPainted_ = 0; // label slots already in labelLayer_
    std::uint64_t labelChanges_ = 0;
    bool labelLayerValid_ = false;
};

} // namespace quervale
