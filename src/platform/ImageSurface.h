// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface that becomes a picture: a canvas of a given size in pixels, written as PNG,
// SVG or PDF, for drawing save files without a window.
#pragma once

#include "canvas/DrawingArea.h"
#include "model/Model.h"
#include "model/Result.h"
#include "model/Table.h"
#include "platform/PaintedDrawing.h"
#include "solver/SolveResult.h"

#include <QFont>
#include <QSize>

#include <string>
#include <vector>

namespace quervale {

// By default at 96 dots per inch (15 twips a pixel), labels in the application's font. Nothing
// covers any of the picture: the drawing has all of it. Needs a QGuiApplication, for the font.
class ImageSurface : public PaintedDrawing {
public:
    ImageSurface(int widthPixels, int heightPixels, double dpi = 96);
    ImageSurface(int widthPixels, int heightPixels, double dpi, const QFont& font);

    // The whole picture.
    DrawingArea Area() const;
    QSize size() const { return size_; }
    // Whether Draw draws the grid, its axis and origin mark; it does unless told.
    void ShowGrid(bool shown) { grid_ = shown; }

    // The model as the canvas draws it over the whole picture, with these member forces shown,
    // these nodes circled as free to move, the deformed shape of this result and the outline
    // this mechanism mode moves the nodes to (none for nullptr).
    void Draw(const Model& model, const Table<MemberResult>* forces,
              const std::vector<int>* movingNodes = nullptr, const SolveResult* deformed = nullptr,
              const std::vector<NodeVelocity>* mode = nullptr);

    // PNG, SVG or PDF by the path's extension, in any letter case. The picture is written beside
    // the path and renamed over it, so a failed write leaves an older picture as it was; only a
    // regular file is replaced.
    Status Save(const std::string& path) const;
    static bool IsPictureName(const std::string& path);

private:
    QSize size_;
    bool grid_ = true;
};

} // namespace quervale
