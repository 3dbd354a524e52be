// SPDX-License-Identifier: GPL-3.0-or-later
// Run-time labels: naming, replacement, measuring, hit-testing and painting.
#include "platform/LabelLayer.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace quervale {

namespace {

// Only a positive point size is raised; a font sized in pixels reports a point size of -1 and is
// left as it is.
QFont LegibleFont(QFont font) {
    if (font.pointSizeF() > 0 && font.pointSizeF() < kSmallestLabelPoints)
        font.setPointSizeF(kSmallestLabelPoints);
    return font;
}

QImage DeviceAt(double dpi) {
    QImage device(1, 1, QImage::Format_RGB32);
    // The resolution is stored per metre: 96 dots per inch gives 96 / 0.0254, about 3779.5,
    // rounded to 3780.
    int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

} // namespace

LabelLayer::LabelLayer(const QFont& font, double dpi)
    : font_(LegibleFont(font)), dpi_(dpi), metricsDevice_(DeviceAt(dpi)),
      metrics_(font_, &metricsDevice_) {
    Remeasure();
}

void LabelLayer::SetFont(const QFont& font) {
    font_ = LegibleFont(font);
    Remeasure();
}

void LabelLayer::SetDpi(double dpi) {
    dpi_ = dpi;
    metricsDevice_ = DeviceAt(dpi);
    Remeasure();
}

void LabelLayer::Remeasure() {
    // Control characters get -1 so that a caption holding one is shaped whole; cached slot widths
    // are reset so that each is measured again when next needed.
    metrics_ = QFontMetricsF(font_, &metricsDevice_);
    for (std::size_t c = 0; c < advances_.size(); ++c)
        advances_[c] = c >= 32 ? metrics_.horizontalAdvance(QChar(static_cast<char16_t>(c))) : -1;
    for (Slot& slot : slots_)
        slot.width = -1;
    ++changes_;
}

void LabelLayer::Create(const std::string& name, double left, double top,
                        const std::string& caption, double angle, Rgb colour) {
    // Removing first keeps one slot per name: a replaced label moves to a new slot at the end and
    // changes() moves, while a new name only appends and leaves changes() alone.
    Remove(name);
    index_.emplace(name, slots_.size());
    slots_.push_back({name, {left, top, caption, angle, colour}, QString::fromStdString(caption)});
}

void LabelLayer::Remove(const std::string& name) {
    auto found = index_.find(name);
    if (found == index_.end())
        return;
    Slot& slot = slots_[found->second];
    // The slot stays in place, so the slots of other labels keep their indices until Compact.
    slot.alive = false;
    slot.text.clear();
    index_.erase(found);
    ++changes_;
    // Removed labels leave dead slots behind; once they outnumber the living, drop them.
    if (slots_.size() > 64 && index_.size() < slots_.size() / 2)
        Compact();
}

// Compact moves living slots to lower indices; it does not move changes_ itself, since its only
// caller, Remove, already has. For example, 100 slots with 49 living are compacted down to 49.
void LabelLayer::Compact() {
    std::vector<Slot> alive;
    alive.reserve(index_.size());
    for (Slot& slot : slots_)
        if (slot.alive) {
            index_[slot.name] = alive.size();
            alive.push_back(std::move(slot));
        }
    slots_ = std::move(alive);
}

void LabelLayer::RemoveAll() {
    slots_.clear();
    index_.clear();
    ++changes_;
}

std::optional<CanvasLabel> LabelLayer::Find(const std::string& name) const {
    auto found = index_.find(name);
    if (found == index_.end())
        return std::nullopt;
    return slots_[found->second].label;
}

double LabelLayer::AsciiWidth(std::string_view caption) const {
    double width = 0;
    for (char c : caption) {
        auto code = static_cast<unsigned char>(c);
        // Any byte from 128 up, as in a multibyte character, or any control character makes the
        // sum give way to shaping; an empty caption measures 0.
        if (code >= advances_.size() || advances_[code] < 0)
            return -1;
        width += advances_[code];
    }
    return width;
}

double LabelLayer::WidthOf(const std::string& caption) const {
    double width = AsciiWidth(caption);
    return width >= 0 ? width : metrics_.horizontalAdvance(QString::fromStdString(caption));
}

double LabelLayer::WidthOf(const Slot& slot) const {
    // Measured once and cached in the mutable field, until Remeasure resets it.
    if (slot.width < 0)
        slot.width = WidthOf(slot.label.caption);
    return slot.width;
}

// A box reaches a clip of no size at the pixel exactly when it holds the pixel.
bool LabelLayer::Contains(QPointF pixel, const PixelMapping& mapping) const {
    // Every slot is visited even after a hit, since the visitor has no way to stop early.
    bool found = false;
    Visit(0, QRectF(pixel, QSizeF(0, 0)), mapping,
          [&](const CanvasLabel&, const QString&, const QRectF&) { found = true; });
    return found;
}

QRectF LabelLayer::TurnedBounds(const QRectF& box, double angle) {
    double turn = angle * std::numbers::pi / 180;
    // For example, a 100 by 20 box at 90 degrees gives half-sizes of 10 and 50, so its bounds are
    // 20 wide and 100 high about the same centre.
    double halfWidth =
        std::abs(box.width() / 2 * std::cos(turn)) + std::abs(box.height() / 2 * std::sin(turn));
    double halfHeight =
        std::abs(box.width() / 2 * std::sin(turn)) + std::abs(box.height() / 2 * std::cos(turn));
    QPointF centre = box.center();
    return {centre.x() - halfWidth, centre.y() - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

// The box is filled first so that the minus sign of a compression force never vanishes under
// a grid line, a member or an arrow's shaft.
void LabelLayer::Paint(QPainter& painter, std::size_t first, const QRectF& clip,
                       const PixelMapping& mapping, const QColor& textColor,
                       const QColor& background) const {
    const QTransform& transform = painter.worldTransform();
    // The square root of the determinant is the painter's linear scale: halving both axes gives
    // 0.25 and so 0.5, and a 10-point font would then paint at 5 points, under the minimum, so no
    // label is painted.
    double shrink = std::sqrt(std::abs(transform.determinant()));
    if (font_.pointSizeF() > 0 && font_.pointSizeF() * shrink < kSmallestLabelPoints)
        return;
    painter.setFont(font_);
    double baseline = ascent();
    Visit(first, clip, mapping,
          [&](const CanvasLabel& label, const QString& caption, const QRectF& box) {
              Rgb own = label.colour;
              painter.setPen(own == kBlack ? textColor : QColor(own.r, own.g, own.b));
              double angle = label.angle;
              // An upright label is painted without saving and restoring the painter's state.
              if (angle == 0) {
                  painter.fillRect(box, background);
                  painter.drawText(QPointF(box.left(), box.top() + baseline), caption);
                  return;
              }
              painter.save();
              painter.translate(box.center());
              // Positive rotation in Qt turns clockwise on a y-down device, so the angle is
              // negated to turn the label anticlockwise.
              painter.rotate(-angle);
              QRectF centred(-box.width() / 2, -box.height() / 2, box.width(), box.height());
              painter.fillRect(centred, background);
              painter.drawText(QPointF(centred.left(), centred.top() + baseline), caption);
              painter.restore();
          });
}

} // namespace quervale
