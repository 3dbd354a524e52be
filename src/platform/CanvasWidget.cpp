// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas widget: display list, labels, cached layers, hit-testing and mouse presses.
#include "platform/CanvasWidget.h"

#include "platform/QtKeys.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <utility>

namespace quervale {

namespace {

// The application's font for label widgets is used for canvas labels, both at start-up and after
// an application font change.
QFont DefaultLabelFont() {
    return QApplication::font("QLabel");
}

} // namespace

CanvasWidget::CanvasWidget(QWidget* parent)
    : QWidget(parent), PaintedDrawing(DefaultLabelFont(), logicalDpiY()) {
    // The cached drawing covers every pixel, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held drive the highlight under the pointer; the canvas takes the
    // keys that act on it (Delete, the arrows) once clicked.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// The widget rectangle in pixels that the overlay covers, empty when it has nothing. A circle's
// radius is scaled separately across and down, as the mapping may differ per axis.
QRect CanvasWidget::OverlayArea(const Overlay& overlay) const {
    if (overlay.lines.empty() && overlay.circles.empty())
        return {};
    PixelMapping mapping = Mapping();
    QRectF area;
    for (const OverlayLine& line : overlay.lines)
        area |= QRectF(mapping.ToPixels(line.x1, line.y1), mapping.ToPixels(line.x2, line.y2))
                    .normalized();
    for (const OverlayCircle& circle : overlay.circles) {
        QPointF centre = mapping.ToPixels(circle.cx, circle.cy);
        double rx = circle.r * mapping.x;
        double ry = circle.r * mapping.y;
        area |= QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    }
    // Far-off ends would make a rectangle Qt cannot hold; the widget is all there is to paint.
    return area.adjusted(-4, -4, 4, 4).intersected(QRectF(rect())).toAlignedRect();
}

// Repainting the union of the old and new areas erases the old overlay and draws the new one. An
// equal overlay asks for no repaint at all.
void CanvasWidget::SetOverlay(Overlay overlay) {
    if (overlay == overlay_)
        return;
    QRect old = OverlayArea(overlay_);
    overlay_ = std::move(overlay);
    update(old | OverlayArea(overlay_));
}

bool CanvasWidget::LabelAt(QPointF pixel) const {
    return labels().Contains(pixel, Mapping());
}

QPointF CanvasWidget::ToTwips(QPointF pixel) const {
    return Mapping().ToTwips(pixel);
}

QPointF CanvasWidget::ToPixels(double xTwips, double yTwips) const {
    return Mapping().ToPixels(xTwips, yTwips);
}

// Built afresh on each call from the current DPI and device pixel ratio, so a move to another
// screen takes effect at the next paint.
PixelMapping CanvasWidget::Mapping() const {
    return PixelMapping::ForDpi(logicalDpiX(), logicalDpiY(), devicePixelRatioF());
}

// Drawing a large model asks for hundreds of thousands of primitives in one go; one update
// request is enough for all of them.
void CanvasWidget::ContentChanged() {
    if (updatePending_)
        return;
    // paintEvent clears the flag, so changes after a paint ask for a new update.
    updatePending_ = true;
    update();
}

// Layers are sized in device pixels. At a device pixel ratio of 2, a 400 by 300 widget gets an 800
// by 600 image.
QImage CanvasWidget::NewLayer(QImage::Format format, const PixelMapping& mapping) const {
    QImage layer((QSizeF(size()) * mapping.devicePixelRatio).toSize(), format);
    layer.setDevicePixelRatio(mapping.devicePixelRatio);
    // Text on the layer takes its size from the layer's resolution.
    int dotsPerMeter = static_cast<int>(std::lround(labels().dpi() / 0.0254));
    layer.setDotsPerMeterX(dotsPerMeter);
    layer.setDotsPerMeterY(dotsPerMeter);
    return layer;
}

// The drawing layer is painted incrementally: only shapes from drawingPainted_ on are added. It is
// rebuilt from the window colour when invalidated, when the shape list has been cleared since (its
// clears() count moved on), or when the size or pixel ratio changed.
void CanvasWidget::RefreshDrawing(const PixelMapping& mapping) {
    QSize deviceSize = (QSizeF(size()) * mapping.devicePixelRatio).toSize();
    if (!drawingValid_ || drawingClears_ != shapes().clears() || drawing_.size() != deviceSize ||
        drawing_.devicePixelRatio() != mapping.devicePixelRatio) {
        drawing_ = NewLayer(QImage::Format_RGB32, mapping);
        drawing_.fill(palette().color(QPalette::Window));
        drawingPainted_ = 0;
        drawingClears_ = shapes().clears();
        drawingValid_ = true;
    }
    if (drawingPainted_ == shapes().size())
        return;
    QPainter painter(&drawing_);
    shapes().Paint(painter, drawingPainted_, QRectF(rect()), mapping);
    drawingPainted_ = shapes().size();
}

// Same scheme as RefreshDrawing for labels, keyed on labels().changes(). The layer is transparent
// so it composes over the drawing.
void CanvasWidget::RefreshLabels(const PixelMapping& mapping) {
    QSize deviceSize = (QSizeF(size()) * mapping.devicePixelRatio).toSize();
    if (!labelLayerValid_ || labelChanges_ != labels().changes() ||
        labelLayer_.size() != deviceSize ||
        labelLayer_.devicePixelRatio() != mapping.devicePixelRatio) {
        labelLayer_ = NewLayer(QImage::Format_ARGB32_Premultiplied, mapping);
        labelLayer_.fill(Qt::transparent);
        labelsPainted_ = 0;
        labelChanges_ = labels().changes();
        labelLayerValid_ = true;
    }
    if (labelsPainted_ == labels().end())
        return;
    QPainter painter(&labelLayer_);
    labels().Paint(painter, labelsPainted_, QRectF(rect()), mapping,
                   palette().color(QPalette::WindowText), palette().color(QPalette::Window));
    labelsPainted_ = labels().end();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    // Cleared first, so an update asked for while painting is scheduled again.
    updatePending_ = false;
    if (size().isEmpty())
        return;
    if (labels().dpi() != logicalDpiY())
        labels().SetDpi(logicalDpiY());
    PixelMapping mapping = Mapping();
    RefreshDrawing(mapping);
    RefreshLabels(mapping);

    QPainter painter(this);
    QRectF area(event->rect());
    // The event rectangle is in logical pixels and the layers in device pixels. At ratio 2, an
    // area at (10, 10) of 100 by 50 reads source (20, 20) of 200 by 100.
    QRectF source(area.topLeft() * mapping.devicePixelRatio,
                  area.size() * mapping.devicePixelRatio);
    painter.drawImage(area, drawing_, source);
    if (!labels().empty())
        painter.drawImage(area, labelLayer_, source);

    // The overlay is not cached: it is drawn straight onto the widget on every paint, clipped to
    // the repainted area.
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const OverlayLine& line : overlay_.lines) {
        painter.setPen(QPen(QColor(line.colour.r, line.colour.g, line.colour.b), 3));
        painter.drawLine(mapping.ToPixels(line.x1, line.y1), mapping.ToPixels(line.x2, line.y2));
    }
    for (const OverlayCircle& circle : overlay_.circles) {
        painter.setPen(QPen(QColor(circle.colour.r, circle.colour.g, circle.colour.b), 2));
        painter.drawEllipse(mapping.ToPixels(circle.cx, circle.cy), circle.r * mapping.x,
                            circle.r * mapping.y);
    }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    QPointF pixel = event->position();
    QPointF twips = ToTwips(pixel);
    // The press is reported in twips, together with whether a label lies under the pointer.
    emit canvasPressed(ButtonOf(event->button()), twips.x(), twips.y(), LabelAt(pixel));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    QPointF twips = ToTwips(event->position());
    emit pointerMoved(twips.x(), twips.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    QPointF twips = ToTwips(event->position());
    emit canvasReleased(ButtonOf(event->button()), twips.x(), twips.y());
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    // 120 is one notch of an ordinary wheel; touchpads send less at a time.
    double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    QPointF twips = ToTwips(event->position());
    emit wheelTurned(twips.x(), twips.y(), notches);
}

void CanvasWidget::changeEvent(QEvent* event) {
    // Both layers have the window colours baked in, so a palette change forces both to be rebuilt.
    if (event->type() == QEvent::PaletteChange) {
        drawingValid_ = false;
        labelLayerValid_ = false;
        ContentChanged();
    } else if (event->type() == QEvent::ApplicationFontChange) {
        labels().SetFont(DefaultLabelFont());
        ContentChanged();
    }
    // Qt's own handling still runs for every event type.
    QWidget::changeEvent(event);
}

} // namespace quervale
