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

constexpr double kTwipsPerInch = 1440;

QFont DefaultLabelFont() {
    return QApplication::font("QLabel");
}

} // namespace

CanvasWidget::CanvasWidget(QWidget* parent)
    : QWidget(parent), labels_(DefaultLabelFont(), logicalDpiY()) {
    // The cached drawing covers every pixel, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::DrawLine(double x1, double y1, double x2, double y2, Rgb color) {
    shapes_.AddLine(x1, y1, x2, y2, color);
    ScheduleUpdate();
}

void CanvasWidget::DrawCircle(double cx, double cy, double r, Rgb color) {
    shapes_.AddCircle(cx, cy, r, color);
    ScheduleUpdate();
}

void CanvasWidget::Clear() {
    shapes_.Clear();
    drawingValid_ = false;
    ScheduleUpdate();
}

void CanvasWidget::CreateLabel(const std::string& name, double left, double top,
                               const std::string& caption) {
    labels_.Create(name, left, top, caption);
    ScheduleUpdate();
}

void CanvasWidget::RemoveLabel(const std::string& name) {
    std::uint64_t before = labels_.changes();
    labels_.Remove(name);
    if (labels_.changes() != before)
        ScheduleUpdate();
}

void CanvasWidget::RemoveAllLabels() {
    labels_.RemoveAll();
    ScheduleUpdate();
}

double CanvasWidget::OuterHeight() const {
    if (outerHeight_)
        return outerHeight_();
    return window()->frameGeometry().height() * kTwipsPerInch / logicalDpiY();
}

double CanvasWidget::OutputBoxLeft() const {
    if (outputBoxLeft_)
        return outputBoxLeft_();
    return width() * kTwipsPerInch / logicalDpiX();
}

void CanvasWidget::SetWindowMetrics(std::function<double()> outerHeightTwips,
                                    std::function<double()> outputBoxLeftTwips) {
    outerHeight_ = std::move(outerHeightTwips);
    outputBoxLeft_ = std::move(outputBoxLeftTwips);
}

bool CanvasWidget::LabelAt(QPointF pixel) const {
    return labels_.Contains(pixel, Mapping());
}

std::optional<CanvasLabel> CanvasWidget::Label(const std::string& name) const {
    return labels_.Find(name);
}

std::size_t CanvasWidget::LabelCount() const {
    return labels_.size();
}

std::size_t CanvasWidget::ShapeCount() const {
    return shapes_.size();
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
void CanvasWidget::ScheduleUpdate() {
    if (updatePending_)
        return;
    updatePending_ = true;
    update();
}

QImage CanvasWidget::NewLayer(QImage::Format format, const PixelMapping& mapping) const {
    QImage layer((QSizeF(size()) * mapping.devicePixelRatio).toSize(), format);
    layer.setDevicePixelRatio(mapping.devicePixelRatio);
    // Text on the layer takes its size from the layer's resolution.
    int dotsPerMeter = static_cast<int>(std::lround(labels_.dpi() / 0.0254));
    layer.setDotsPerMeterX(dotsPerMeter);
    layer.setDotsPerMeterY(dotsPerMeter);
    return layer;
}

void CanvasWidget::RefreshDrawing(const PixelMapping& mapping) {
    QSize deviceSize = (QSizeF(size()) * mapping.devicePixelRatio).toSize();
    if (!drawingValid_ || drawing_.size() != deviceSize ||
        drawing_.devicePixelRatio() != mapping.devicePixelRatio) {
        drawing_ = NewLayer(QImage::Format_RGB32, mapping);
        drawing_.fill(palette().color(QPalette::Window));
        drawingPainted_ = 0;
        drawingValid_ = true;
    }
    if (drawingPainted_ == shapes_.size())
        return;
    QPainter painter(&drawing_);
    shapes_.Paint(painter, drawingPainted_, QRectF(rect()), mapping);
    drawingPainted_ = shapes_.size();
}

void CanvasWidget::RefreshLabels(const PixelMapping& mapping) {
    QSize deviceSize = (QSizeF(size()) * mapping.devicePixelRatio).toSize();
    if (!labelLayerValid_ || labelChanges_ != labels_.changes() ||
        labelLayer_.size() != deviceSize ||
        labelLayer_.devicePixelRatio() != mapping.devicePixelRatio) {
        labelLayer_ = NewLayer(QImage::Format_ARGB32_Premultiplied, mapping);
        labelLayer_.fill(Qt::transparent);
        labelsPainted_ = 0;
        labelChanges_ = labels_.changes();
        labelLayerValid_ = true;
    }
    if (labelsPainted_ == labels_.end())
        return;
    QPainter painter(&labelLayer_);
    labels_.Paint(painter, labelsPainted_, QRectF(rect()), mapping,
                  palette().color(QPalette::WindowText));
    labelsPainted_ = labels_.end();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    updatePending_ = false;
    if (size().isEmpty())
        return;
    if (labels_.dpi() != logicalDpiY())
        labels_.SetDpi(logicalDpiY());
    PixelMapping mapping = Mapping();
    RefreshDrawing(mapping);
    RefreshLabels(mapping);

    QPainter painter(this);
    QRectF area(event->rect());
    QRectF source(area.topLeft() * mapping.devicePixelRatio,
                  area.size() * mapping.devicePixelRatio);
    painter.drawImage(area, drawing_, source);
    if (!labels_.empty())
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
        ScheduleUpdate();
    } else if (event->type() == QEvent::ApplicationFontChange) {
        labels_.SetFont(DefaultLabelFont());
        ScheduleUpdate();
    }
    QWidget::changeEvent(event);
}

} // namespace quervale
