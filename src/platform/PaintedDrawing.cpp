// SPDX-License-Identifier: GPL-3.0-or-later
// The surface operations, kept in a display list and a label layer.
#include "platform/PaintedDrawing.h"

namespace quervale {

// The label layer holds the font and the dots per inch, and dpi() and labelFont() read them back
// from it, so the drawing keeps no second copy that could disagree with how labels are measured.
PaintedDrawing::PaintedDrawing(const QFont& font, double dpi) : labels_(font, dpi) {}

// Each change updates the store first and calls ContentChanged after it, so a subclass that
// repaints from that hook sees the new content.
void PaintedDrawing::DrawLine(double x1, double y1, double x2, double y2, Rgb color) {
    shapes_.AddLine(x1, y1, x2, y2, color);
    ContentChanged();
}

void PaintedDrawing::DrawCircle(double cx, double cy, double r, Rgb color) {
    shapes_.AddCircle(cx, cy, r, color);
    ContentChanged();
}

void PaintedDrawing::Clear() {
    shapes_.Clear();
    ContentChanged();
}

void PaintedDrawing::CreateLabel(const std::string& name, double left, double top,
                                 const std::string& caption, double angle, Rgb colour) {
    labels_.Create(name, left, top, caption, angle, colour);
    ContentChanged();
}

DrawingSurface::LabelSize PaintedDrawing::MeasureLabel(const std::string& caption) const {
    // Widths come from the layer in pixels and are turned into twips: at 96 dots per inch, a label
    // 48 pixels wide measures 48 × kTwipsPerInch / 96, which is half an inch in twips.
    double twipsPerPixel = kTwipsPerInch / labels_.dpi();
    return {labels_.WidthOf(caption) * twipsPerPixel, labels_.height() * twipsPerPixel};
}

void PaintedDrawing::Paint(QPainter& painter, const QRectF& area, const QColor& textColor,
                           const QColor& background) const {
    // The same mapping at the labels' dots per inch serves both layers, and the shapes go first so
    // that labels and their background boxes cover the lines.
    PixelMapping mapping = PixelMapping::ForDpi(dpi(), dpi(), 1);
    shapes_.Paint(painter, 0, area, mapping);
    labels_.Paint(painter, 0, area, mapping, textColor, background);
}

void PaintedDrawing::RemoveAllLabels() {
    labels_.RemoveAll();
    ContentChanged();
}

} // namespace quervale
