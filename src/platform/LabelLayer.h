// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time labels of a drawing: named, positioned in twips, sized to their captions, and
// painted above the lines and circles as plain text, never as one widget each.
#pragma once

#include "platform/DisplayList.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

namespace quervale {

struct CanvasLabel {
    double left = 0; // twips
    double top = 0;
    std::string caption;
    double angle = 0; // degrees anticlockwise about the box's centre
    Rgb colour;       // black is the painter's text colour
};

// Labels are never painted smaller than this: a painter that would shrink them further (a
// drawing scaled down onto a page) leaves them out instead, and a smaller font is raised to it.
inline constexpr double kSmallestLabelPoints = 6;

class LabelLayer {
public:
    // Label sizes follow the font at this many dots per inch; paint on a device of the same.
    LabelLayer(const QFont& font, double dpi);

    void SetFont(const QFont& font);
    void SetDpi(double dpi);
    const QFont& font() const { return font_; }
    double dpi() const { return dpi_; }

    // Replaces a label of the same name.
    void Create(const std::string& name, double left, double top, const std::string& caption,
                double angle = 0, Rgb colour = kBlack);
    void RemoveAll();

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    std::optional<CanvasLabel> Find(const std::string& name) const;

    // Labels are painted in slots, and a label added later takes a later slot: whoever keeps
    // painted labels can paint the slots from end() on, as long as changes() has not moved.
    std::size_t end() const { return slots_.size(); }
    // Moves whenever a label goes away, is replaced or changes slot, and with font or dpi.
    std::uint64_t changes() const { return changes_; }

    // Whether the pixel lies on a label's box.
    bool Contains(QPointF pixel, const PixelMapping& mapping) const;

    // The labels of slots from `first` on whose boxes reach `clip`, each on an opaque box of
    // the background colour, in the text colour unless the label has a colour of its own.
    void Paint(QPainter& painter, std::size_t first, const QRectF& clip,
               const PixelMapping& mapping, const QColor& textColor,
               const QColor& background) const;

    // Calls onLabel(const CanvasLabel& label, const QString& caption, QRectF box) for the labels of
    // slots from `first` on whose boxes reach `clip`, in logical pixels; the box is the caption's
    // before it is turned by the angle about its centre, and the caption's baseline lies
    // ascent() below the box's top.
    template <class OnLabel>
    void Visit(std::size_t first, const QRectF& clip, const PixelMapping& mapping,
               OnLabel onLabel) const;
    double ascent() const { return metrics_.ascent(); }
    // A caption's box in pixels at the layer's dots per inch.
    double WidthOf(const std::string& caption) const;
    double height() const { return metrics_.height(); }

    // The upright box that holds a box turned anticlockwise by the angle about its centre.
    static QRectF TurnedBounds(const QRectF& box, double angle);

private:
    void Remove(const std::string& name);

    struct Slot {
        std::string name;
        CanvasLabel label;
        QString text;
        mutable double width = -1; // pixels, measured when first needed
        bool alive = true;
    };
    double WidthOf(const Slot& slot) const;
    // Captions are numbers and short words; their width is the sum of their characters'
    // advances, kept per character, which saves shaping each caption. Other text is shaped.
    double AsciiWidth(std::string_view caption) const;
    void Compact();
    void Remeasure();

    QFont font_;
    double dpi_;
    QImage metricsDevice_; // a device at dpi_, for the font metrics
    QFontMetricsF metrics_;
    std::array<double, 128> advances_{};
    std::vector<Slot> slots_;
    std::unordered_map<std::string, std::size_t> index_;
    std::uint64_t changes_ = 0;
};

template <class OnLabel>
void LabelLayer::Visit(std::size_t first, const QRectF& clip, const PixelMapping& mapping,
                       OnLabel onLabel) const {
    double height = metrics_.height();
    for (std::size_t i = first; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (!slot.alive)
            continue;
        double left = slot.label.left * mapping.x;
        double top = slot.label.top * mapping.y;
        double angle = slot.label.angle;
        // Cheap tests first: most labels of a large model lie off the window, and measuring a
        // caption costs more than the position. A turned label reaches at most half its width
        // further each way.
        if (angle == 0 &&
            !(left <= clip.right() && top <= clip.bottom() && top + height >= clip.top()))
            continue;
        double width = WidthOf(slot);
        QRectF box(left, top, width, height);
        QRectF reach = angle == 0 ? box : TurnedBounds(box, angle);
        if (!reach.intersects(clip) && !clip.contains(reach.topLeft()) &&
            !reach.contains(clip.topLeft()))
            continue;
        onLabel(slot.label, slot.text, box);
    }
}

} // namespace quervale
