// SPDX-License-Identifier: GPL-3.0-or-later
// Twips to pixels by a widget's logical DPI.
#include "platform/Twips.h"

#include <QWidget>

#include <cmath>

namespace quervale {

double TwipsPerPixel(const QWidget& widget) {
    return kTwipsPerInch / widget.logicalDpiX();
}

int ToPixels(double twips, const QWidget& widget) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel(widget)));
}

} // namespace quervale
