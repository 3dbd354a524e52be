// SPDX-License-Identifier: GPL-3.0-or-later
// A pin joint of the truss: its number is its place in the node table.
#pragma once

#include "model/Point.h"

namespace quervale {

struct Node {
    double X = 0;
    double Y = 0;

    Point point() const { return {X, Y}; }
};

} // namespace quervale
