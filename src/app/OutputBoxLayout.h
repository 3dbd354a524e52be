// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout in twips: where the output box stands, whose left edge also ends
// the grid on screen.
#pragma once

namespace quervale {

inline constexpr double kOutputBoxTop = 120;
inline constexpr double kOutputBoxWidth = 3000;
// Between the output box's right edge and the window's, frame included.
inline constexpr double kOutputBoxRightMargin = 300;
// The window's outer height less the output box's height.
inline constexpr double kOutputBoxHeightMargin = 1200;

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

} // namespace quervale
