// SPDX-License-Identifier: GPL-3.0-or-later
// The picture surface: a window's worth of drawing, painted by the picture writer.
#include "platform/ImageSurface.h"

#include "platform/PictureWriter.h"

#include <QGuiApplication>

namespace quervale {

ImageSurface::ImageSurface(int widthPixels, int heightPixels, double dpi)
    : PaintedDrawing(QGuiApplication::font(), dpi), size_(widthPixels, heightPixels) {}

WindowMetrics ImageSurface::Metrics() const {
    double twipsPerPixel = kTwipsPerInch / dpi();
    WindowMetrics metrics =
        MetricsOfWindow(size_.width() * twipsPerPixel, size_.height() * twipsPerPixel);
    // Thinned as the window thins its grid, so that a model fitted at a tiny scale is not
    // drawn over a red smear.
    metrics.finestGridStep = kFinestGridPixels * twipsPerPixel;
    return metrics;
}

bool ImageSurface::IsPictureName(const std::string& path) {
    return PictureFormatOf(path).has_value();
}

Status ImageSurface::Save(const std::string& path) const {
    return PictureWriter(*this, size_).Save(path);
}

} // namespace quervale
