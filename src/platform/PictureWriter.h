// SPDX-License-Identifier: GPL-3.0-or-later
// A painted drawing as a picture file: PNG, SVG and PDF painted by the same code.
#pragma once

#include "model/Result.h"
#include "platform/PaintedDrawing.h"
#include "platform/PictureFormat.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>

namespace quervale {

// The picture shows the drawing's area from (0, 0) of this size, in logical pixels at the
// drawing's dots per inch, black on white whatever the desktop's colours. The drawing must
// outlive the writer.
class PictureWriter {
public:
    PictureWriter(const PaintedDrawing& drawing, QSize size);

    QImage ToImage() const;
    QByteArray ToSvg() const;
    // One page of the picture's size.
    QByteArray ToPdf() const;
    QByteArray Bytes(PictureFormat format) const;

    // In the format the path's extension names, written whole or not at all.
    Status Save(const std::string& path) const;

private:
    void Paint(QPainter& painter) const;

    const PaintedDrawing& drawing_;
    QSize size_;
};

} // namespace quervale
