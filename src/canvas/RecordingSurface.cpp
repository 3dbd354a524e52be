// SPDX-License-Identifier: GPL-3.0-or-later
// The recording drawing surface.
#include "canvas/RecordingSurface.h"

namespace quervale {

namespace {

// Copies, in draw order, only the shapes holding alternative T, so a test can look at lines or
// circles alone.
template <class T> std::vector<T> Only(const std::vector<RecordingSurface::Shape>& shapes) {
    std::vector<T> only;
    for (const RecordingSurface::Shape& shape : shapes)
        if (const T* one = std::get_if<T>(&shape))
            only.push_back(*one);
    return only;
}

} // namespace

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2, Rgb color) {
    shapes_.emplace_back(Line{x1, y1, x2, y2, color});
}

void RecordingSurface::DrawCircle(double cx, double cy, double r, Rgb color) {
    shapes_.emplace_back(Circle{cx, cy, r, color});
}

void RecordingSurface::Clear() {
    // Labels are not touched here; they stay until RemoveAllLabels.
    shapes_.clear();
    // Counts every Clear, even one of an empty surface.
    ++clears_;
}

void RecordingSurface::CreateLabel(const std::string& name, double left, double top,
                                   const std::string& caption, double angle, Rgb colour) {
    // A later label under the same name takes the place of the earlier one.
    labels_[name] = Label{left, top, caption, angle, colour};
}

void RecordingSurface::RemoveAllLabels() {
    labels_.clear();
}

std::vector<RecordingSurface::Line> RecordingSurface::lines() const {
    return Only<Line>(shapes_);
}

std::vector<RecordingSurface::Circle> RecordingSurface::circles() const {
    return Only<Circle>(shapes_);
}

const RecordingSurface::Label* RecordingSurface::label(const std::string& name) const {
    auto found = labels_.find(name);
    // Null when no label has that name; the pointer is left dangling by RemoveAllLabels.
    return found == labels_.end() ? nullptr : &found->second;
}

DrawingSurface::LabelSize RecordingSurface::MeasureLabel(const std::string& caption) const {
    // Width grows with the byte count: "F12" gives 270 by 195 twips.
    return {90.0 * static_cast<double>(caption.size()), 195};
}

} // namespace quervale
