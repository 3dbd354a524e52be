// SPDX-License-Identifier: GPL-3.0-or-later
// The note shown when a node or a support is added where one already stands.
#pragma once

#include "document/Change.h"
#include "model/Truss.h"

#include <string>

namespace quervale {

// "Node 5 is at the same point as node 3", for the first earlier node there, and the same for
// supports; empty for any other change, and when the point was free.
std::string SharedPointNote(const Truss& truss, const Change& change);

} // namespace quervale
