// SPDX-License-Identifier: GPL-3.0-or-later
// The rectangle a drawing is made for, in twips: all the canvas knows of a window or a picture.
#pragma once

namespace quervale {

// Grid squares smaller than this many pixels, on screen or in a picture, are thinned out.
inline constexpr double kFinestGridPixels = 6;

// From (0, 0), the top left corner, to (width, height). The grid covers all of it; labels keep
// left of openRight and Fit Model fills the room up to it: the width itself, unless the window
// covers the drawing's right-hand part with something of its own. A drawing of no size draws
// everything, since it has no window to leave things out by.
struct DrawingArea {
    double width = 0;
    double height = 0;
    double openRight = 0;
    // Grid lines closer than this are thinned out to every 2nd, 5th, 10th... line, so that a
    // small scale shows squares and not a red smear; 0 draws every line.
    double finestGridStep = 0;

    // The whole of a drawing of this size, nothing covering it.
    static DrawingArea Whole(double width, double height, double finestGridStep = 0) {
        return {width, height, width, finestGridStep};
    }
    // The whole of a drawing of this many pixels, thinned as a screen of that many twips a
    // pixel thins its grid.
    static DrawingArea OfPixels(double widthPixels, double heightPixels, double twipsPerPixel) {
        return Whole(widthPixels * twipsPerPixel, heightPixels * twipsPerPixel,
                     kFinestGridPixels * twipsPerPixel);
    }
};

} // namespace quervale
