// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's canvas: a widget that keeps its drawing and its run-time labels and
// shows them again on every repaint.
#pragma once

#include "canvas/Overlay.h"
#include "editing/MouseButton.h"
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

    // Drawn over everything until replaced; only the part of the canvas it leaves or covers is
    // painted again.
    void SetOverlay(Overlay overlay);
    const Overlay& overlay() const { return overlay_; }

    QPointF ToTwips(QPointF pixel) const;
    QPointF ToPixels(double xTwips, double yTwips) const;

signals:
    // A press of any mouse button at the press point in twips, and whether it is on a label.
    void canvasPressed(quervale::MouseButton button, double xTwips, double yTwips, bool onLabel);
    // The pointer over the canvas, a button held or not.
    void pointerMoved(double xTwips, double yTwips);
    void canvasReleased(quervale::MouseButton button, double xTwips, double yTwips);
    // Notches of the wheel, positive away from the user.
    void wheelTurned(double xTwips, double yTwips, double notches);

protected:
    void ContentChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PixelMapping Mapping() const;
    // Brings a cached layer up to date with the widget's size and the content.
    void RefreshDrawing(const PixelMapping& mapping);
    void RefreshLabels(const PixelMapping& mapping);
    QImage NewLayer(QImage::Format format, const PixelMapping& mapping) const;
    // The pixels the overlay covers, with room for its pen.
    QRect OverlayArea(const Overlay& overlay) const;

    bool updatePending_ = false;
    Overlay overlay_;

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
