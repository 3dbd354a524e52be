// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a drawing onto an image, an SVG generator or a PDF writer.
#include "platform/PictureWriter.h"

#include "io/AtomicWrite.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace quervale {

PictureWriter::PictureWriter(const PaintedDrawing& drawing, QSize size)
    : drawing_(drawing), size_(size) {}

void PictureWriter::Paint(QPainter& painter) const {
    // The white fill and the clip both cover exactly the picture's size, so anything the drawing
    // holds outside (0, 0) to that size is cut off.
    QRectF area(QPointF(0, 0), QSizeF(size_));
    painter.fillRect(area, Qt::white);
    painter.setClipRect(area);
    drawing_.Paint(painter, area, Qt::black, Qt::white);
}

QImage PictureWriter::ToImage() const {
    QImage image(size_, QImage::Format_RGB32);
    // Text takes its size from the image's resolution, as labels were measured.
    int dotsPerMeter = static_cast<int>(std::lround(drawing_.dpi() / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    Paint(painter);
    // The painter is ended before the image is returned, so the image is not handed out while a
    // painter is still active on it.
    painter.end();
    return image;
}

QByteArray PictureWriter::ToSvg() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size_);
    generator.setViewBox(QRect(QPoint(0, 0), size_));
    // The rounded dots per inch the labels were measured at, so text in the SVG keeps the size it
    // was measured with.
    generator.setResolution(static_cast<int>(std::lround(drawing_.dpi())));
    generator.setTitle(QStringLiteral("Quervale drawing"));
    QPainter painter(&generator);
    Paint(painter);
    painter.end();
    return bytes;
}

QByteArray PictureWriter::ToPdf() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer is opened for writing before the PDF writer is given it.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Quervale"));
    writer.setResolution(static_cast<int>(std::lround(drawing_.dpi())));
    // Exactly the picture's size: a fuzzy match would round it to a paper size near it.
    QSizeF inches = QSizeF(size_) / drawing_.dpi();
    writer.setPageLayout(
        QPageLayout(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    Paint(painter);
    painter.end();
    return bytes;
}

QByteArray PictureWriter::Bytes(PictureFormat format) const {
    switch (format) {
    // The image is encoded as PNG into memory; a null image or a failed encoding leaves the bytes
    // empty, which Save reports as a failure.
    case PictureFormat::Png: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ToImage().save(&buffer, "PNG");
        return bytes;
    }
    case PictureFormat::Svg:
        return ToSvg();
    case PictureFormat::Pdf:
        return ToPdf();
    }
    // Reached only for a value outside the enumeration; the empty result makes Save report that
    // the picture cannot be made.
    return {};
}

Status PictureWriter::Save(const std::string& path) const {
    // The name is checked before anything is painted, so a wrong extension costs no painting.
    std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format)
        return Error{kPictureNameMessage};
    // An image too large for memory is null, and writes nothing.
    QByteArray bytes = Bytes(*format);
    if (bytes.isEmpty())
        return Error{"cannot make the picture"};
    // All the bytes are made in memory first and then written in one call, so a failure while
    // painting leaves any existing file untouched.
    return WriteAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace quervale
