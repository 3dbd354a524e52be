// SPDX-License-Identifier: GPL-3.0-or-later
// The magnification of the deformed shape and the dashes its lines are drawn with.
#include "canvas/DeformedShape.h"

#include "model/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace quervale {

namespace {

// Twips of a dash and of the gap after it: at 15 twips a pixel, six pixels and four.
constexpr double kDash = 90;
constexpr double kGap = 60;

} // namespace

double DeformedMagnification(const Truss& truss, const SolveResult& result) {
    if (!result.displacementsFound)
        return 0;
    double largest = 0;
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    double bottom = left;
    double top = -left;
    for (int n = 1; n <= truss.nodeCount(); ++n) {
        const NodeResult& moved = result.nodes[n];
        if (!moved.found)
            continue;
        largest = std::max(largest, std::hypot(moved.dx, moved.dy));
        const Node& node = truss.node(n);
        left = std::min(left, node.X);
        right = std::max(right, node.X);
        bottom = std::min(bottom, node.Y);
        top = std::max(top, node.Y);
    }
    const double wanted = kDeformedShare * std::max(right - left, top - bottom) / largest;
    if (!std::isfinite(wanted) || wanted <= 0)
        return 0;
    // A hair below a step, as rounding leaves 1000 at 999.9999999999999, counts as the step.
    const double slack = 1 + 1e-9;
    const double power = std::pow(10.0, std::floor(std::log10(wanted * slack)));
    const double leading = wanted * slack / power;
    double nice = 1;
    for (double step : {2.0, 2.5, 5.0, 10.0})
        if (leading >= step)
            nice = step;
    const double magnification = nice * power;
    return std::isfinite(magnification) && magnification > 0 ? magnification : 0;
}

std::string MagnificationCaption(double magnification) {
    return "\xc3\x97 " + GeneralNumberText(magnification);
}

std::vector<CanvasSegment> Dashes(CanvasPoint a, CanvasPoint b, double width, double height) {
    // Liang and Barsky's clipping: the share of the line, from t0 to t1, inside the box.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0;
    double t1 = 1;
    const std::array<double, 4> p = {-dx, dx, -dy, dy};
    const std::array<double, 4> q = {a.x + kDash, width + kDash - a.x, a.y + kDash,
                                     height + kDash - a.y};
    for (std::size_t i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return {};
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    std::vector<CanvasSegment> dashes;
    const double length = std::hypot(dx, dy);
    if (!(t0 < t1) || !std::isfinite(length) || length == 0)
        return dashes;
    // Dashes are counted from a, so that they stay put as the drawing pans, but laid from where
    // the line enters the box: along a line far longer than the box, a count from a would lose
    // the dash's length in rounding.
    const CanvasPoint along = {dx / length, dy / length};
    const CanvasPoint enter = {a.x + t0 * dx, a.y + t0 * dy};
    const double shown = (t1 - t0) * length;
    for (double start = -std::fmod(t0 * length, kDash + kGap); start < shown;
         start += kDash + kGap) {
        const double from = std::max(start, 0.0);
        const double to = std::min(start + kDash, shown);
        if (from < to)
            dashes.push_back({{enter.x + from * along.x, enter.y + from * along.y},
                              {enter.x + to * along.x, enter.y + to * along.y}});
    }
    return dashes;
}

} // namespace quervale
