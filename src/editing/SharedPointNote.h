// SPDX-License-Identifier: GPL-3.0-or-later
// The note shown when a node or a support is added where one already stands, or a load or a
// support where no node is.
#pragma once

#include "document/Change.h"
#include "model/Truss.h"

#include <string>

namespace quervale {

// "Node 5 is at the same point as node 3", for the first earlier node there, and the same for
// supports; "Force 2 is at no node: it acts on no joint until a node stands there", and the
// same for a support. Empty for any other change, and when none of these holds.
std::string SharedPointNote(const Truss& truss, const Change& change);

} // namespace quervale
