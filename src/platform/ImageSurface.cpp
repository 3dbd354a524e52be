// SPDX-License-Identifier: GPL-3.0-or-later
// The picture surface: a window's worth of drawing, painted by the picture writer.
#include "platform/ImageSurface.h"

#include "canvas/Canvas.h"
#include "platform/PictureWriter.h"

#include <QGuiApplication>

namespace quervale {

ImageSurface::ImageSurface(int widthPixels, int heightPixels, double dpi)
    : ImageSurface(widthPixels, heightPixels, dpi, QGuiApplication::font()) {}

ImageSurface::ImageSurface(int widthPixels, int heightPixels, double dpi, const QFont& font)
    : PaintedDrawing(font, dpi), size_(widthPixels, heightPixels) {}

// Thinned as the window thins its grid, so that a model fitted at a tiny scale is not drawn
// over a red smear.
DrawingArea ImageSurface::Area() const {
    return DrawingArea::OfPixels(size_.width(), size_.height(), kTwipsPerInch / dpi());
}

void ImageSurface::Draw(const Model& model, const Table<MemberResult>* forces,
                        const std::vector<int>* movingNodes, const SolveResult* deformed,
                        const std::vector<NodeVelocity>* mode) {
    Canvas canvas(model, *this);
    canvas.SetArea(Area());
    canvas.ShowMemberForces(forces);
    canvas.ShowMovingNodes(movingNodes);
    canvas.ShowDeformedShape(deformed);
    canvas.ShowMechanismMode(mode);
    canvas.ShowGrid(grid_);
    canvas.Redraw();
}

bool ImageSurface::IsPictureName(const std::string& path) {
    return PictureFormatOf(path).has_value();
}

Status ImageSurface::Save(const std::string& path) const {
    return PictureWriter(*this, size_).Save(path);
}

} // namespace quervale
