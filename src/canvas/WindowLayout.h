// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout in twips: where the output box stands, which also bounds the grid.
#pragma once

namespace quervale {

inline constexpr double kOutputBoxTop = 120;
inline constexpr double kOutputBoxWidth = 3000;
// Between the output box's right edge and the window's, frame included.
inline constexpr double kOutputBoxRightMargin = 300;
// The window's outer height less the output box's height.
inline constexpr double kOutputBoxHeightMargin = 1200;

// What the drawing needs to know of the window it is drawn in.
struct WindowMetrics {
    double outerHeight = 0;   // frame, title and menu bar included
    double outputBoxLeft = 0; // the right-hand limit of the grid
    // The canvas's own height, which the legend stands at the foot of; 0 for unknown.
    double canvasHeight = 0;
    // Grid lines closer than this are thinned out to every 2nd, 5th, 10th... line, so that a
    // small scale shows squares and not a red smear; 0 draws every line.
    double finestGridStep = 0;

    // The height the drawing has: the canvas's, or the window's where that is not known.
    double drawingHeight() const { return canvasHeight > 0 ? canvasHeight : outerHeight; }
};

// While member forces are shown, their legend takes this much of the foot of the drawing, at
// its left: four rows of 240 twips, 150 twips up from the foot.
inline constexpr double kLegendHeight = 150 + 4 * 240;

// Grid squares smaller than this many pixels, on screen or in a picture, are thinned out.
inline constexpr double kFinestGridPixels = 6;

// The output box of a window of this outer size; a height the window cannot give (below 0) is
// left out, so the box keeps the one it had.
struct OutputBoxPlacement {
    double left = 0;
    double width = 0;
    double height = -1;
};

inline OutputBoxPlacement PlaceOutputBox(double outerWidth, double outerHeight) {
    OutputBoxPlacement box;
    box.width = kOutputBoxWidth;
    box.left = outerWidth - (box.width + kOutputBoxRightMargin);
    box.height = outerHeight - kOutputBoxHeightMargin;
    return box;
}

// A window of this outer size, as the grid sees it.
inline WindowMetrics MetricsOfWindow(double outerWidth, double outerHeight) {
    return {outerHeight, PlaceOutputBox(outerWidth, outerHeight).left, 0, 0};
}

} // namespace quervale
