// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface that becomes a picture: a canvas of a given size in pixels, written as PNG,
// SVG or PDF, for drawing save files without a window.
#pragma once

#include "canvas/WindowLayout.h"
#include "model/Result.h"
#include "platform/PaintedDrawing.h"

#include <QSize>

#include <string>

namespace quervale {

// By default the picture is the main window's client area at 96 dots per inch (15 twips a
// pixel), with the output box standing at its right where the main window lays it out. Needs a
// QGuiApplication, for the label font.
class ImageSurface : public PaintedDrawing {
public:
    ImageSurface(int widthPixels, int heightPixels, double dpi = 96);

    // A picture has no frame: its outer height is its own, which shows the same grid.
    WindowMetrics Metrics() const;
    QSize size() const { return size_; }

    // PNG, SVG or PDF by the path's extension, in any letter case. The picture is written beside
    // the path and renamed over it, so a failed write leaves an older picture as it was; only a
    // regular file is replaced.
    Status Save(const std::string& path) const;
    static bool IsPictureName(const std::string& path);

private:
    QSize size_;
};

} // namespace quervale
