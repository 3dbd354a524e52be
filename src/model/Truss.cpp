// SPDX-License-Identifier: GPL-3.0-or-later
// The truss's queries.
#include "model/Truss.h"

namespace quervale {

int Truss::FindNode(const Point& point) const {
    for (int i = 1; i <= nodeCount(); ++i)
        if (SamePoint(node(i).point(), point))
            return i;
    return 0;
}

} // namespace quervale
