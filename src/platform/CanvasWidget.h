// The main window's canvas: a widget that keeps its drawing and its run-time labels and
// shows them again on every repaint.
#pragma once

#include "platform/PaintedDrawing.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <cstddef>
#include <cstdint>

namespace quervale {

// Twips map to pixels by the widget's logical dots per inch, 1440 twips to the inch. Lines,
// circles and labels are painted into two cached layers, the drawing and the labels above
// it, so that a repaint of an unchanged canvas only copies pixels and new elements only paint
// themselves.
class CanvasWidget : public QWidget, public PaintedDrawing {
    Q_OBJECT

public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    // Whether the pixel, in widget co-ordinates, lies on a run-time label.
    bool LabelAt(QPointF pixel) const;

    QPointF ToTwips(QPointF pixel) const;
    QPointF ToPixels(double xTwips, double yTwips) const;

signals:
    // A press of any mouse button that is not on a label, at the press point in twips.
    void canvasPressed(double xTwips, double yTwips);

protected:
    void ContentChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PixelMapping Mapping() const;
    // Brings a cached layer up to date with the widget's size and the content.
    void RefreshDrawing(const PixelMapping& mapping);
    void RefreshLabels(const PixelMapping& mapping);
    QImage NewLayer(QImage::Format format, const PixelMapping& mapping) const;

    bool updatePending_ = false;

    QImage drawing_;
    std::size_t drawingPainted_ = 0; // shapes already in drawing_
    std::uint64_t drawingClears_ = 0;
    bool drawingValid_ = false;
    QImage labelLayer_;
    std::size_t labelsPainted_ = 0; // label slots already in labelLayer_
    std::uint64_t labelChanges_ = 0;
    bool labelLayerValid_ = false;
};

} // namespace quervale
