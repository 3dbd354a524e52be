// SPDX-License-Identifier: GPL-3.0-or-later
// Twips, the unit the windows are laid out in, and the screen pixels a widget shows them as.
#pragma once

#include "canvas/DrawingSurface.h"

class QWidget;

namespace quervale {

// By the widget's logical dots per inch: 15 twips to the pixel at 96 DPI.
double TwipsPerPixel(const QWidget& widget);

// A length or position in twips as the nearest whole number of the widget's pixels.
int ToPixels(double twips, const QWidget& widget);

} // namespace quervale
