// A drawing surface that becomes a picture: a canvas of a given size in pixels, written as PNG
// or SVG, for drawing save files without a window.
#pragma once

#include "model/Result.h"
#include "platform/DisplayList.h"
#include "platform/DrawingSurface.h"
#include "platform/LabelLayer.h"

#include <QImage>
#include <QSize>

#include <string>

namespace quervale {

// The picture is the main window's client area at 96 dots per inch (15 twips a pixel), with
// the output box standing at its right where the main window lays it out. Needs a
// QGuiApplication, for the label font.
class ImageSurface : public DrawingSurface {
public:
    ImageSurface(int widthPixels, int heightPixels);

    void DrawLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void DrawCircle(double cx, double cy, double r, Rgb color) override;
    void Clear() override;
    void CreateLabel(const std::string& name, double left, double top,
                     const std::string& caption) override;
    void RemoveLabel(const std::string& name) override;
    void RemoveAllLabels() override;
    double OuterHeight() const override;
    double OutputBoxLeft() const override;

    QImage ToImage() const;
    std::string ToSvg() const;
    // PNG or SVG by the path's extension, in any letter case.
    Status Save(const std::string& path) const;
    static bool IsPictureName(const std::string& path);

private:
    QSize size_;
    PixelMapping mapping_;
    DisplayList shapes_;
    LabelLayer labels_;
};

} // namespace quervale
