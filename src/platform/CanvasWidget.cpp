// The canvas widget: display list, labels, cached layers, hit-testing and mouse presses.
#include "platform/CanvasWidget.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace quervale {

namespace {

QFont DefaultLabelFont() {
    return QApplication::font("QLabel");
}

} // namespace

CanvasWidget::CanvasWidget(QWidget* parent)
    : QWidget(parent), PaintedDrawing(DefaultLabelFont(), logicalDpiY()) {
    // The cached drawing covers every pixel, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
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

PixelMapping CanvasWidget::Mapping() const {
    return PixelMapping::ForDpi(logicalDpiX(), logicalDpiY(), devicePixelRatioF());
}

// Drawing a large model asks for hundreds of thousands of primitives in one go; one update
// request is enough for all of them.
void CanvasWidget::ContentChanged() {
    if (updatePending_)
        return;
    updatePending_ = true;
    update();
}

QImage CanvasWidget::NewLayer(QImage::Format format, const PixelMapping& mapping) const {
    QImage layer((QSizeF(size()) * mapping.devicePixelRatio).toSize(), format);
    layer.setDevicePixelRatio(mapping.devicePixelRatio);
    // Text on the layer takes its size from the layer's resolution.
    int dotsPerMeter = static_cast<int>(std::lround(labels().dpi() / 0.0254));
    layer.setDotsPerMeterX(dotsPerMeter);
    layer.setDotsPerMeterY(dotsPerMeter);
    return layer;
}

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
                   palette().color(QPalette::WindowText));
    labelsPainted_ = labels().end();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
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
    QRectF source(area.topLeft() * mapping.devicePixelRatio,
                  area.size() * mapping.devicePixelRatio);
    painter.drawImage(area, drawing_, source);
    if (!labels().empty())
        painter.drawImage(area, labelLayer_, source);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    QPointF pixel = event->position();
    if (LabelAt(pixel))
        return;
    QPointF twips = ToTwips(pixel);
    emit canvasPressed(twips.x(), twips.y());
}

void CanvasWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        drawingValid_ = false;
        labelLayerValid_ = false;
        ContentChanged();
    } else if (event->type() == QEvent::ApplicationFontChange) {
        labels().SetFont(DefaultLabelFont());
        ContentChanged();
    }
    QWidget::changeEvent(event);
}

} // namespace quervale
