// Models of a chosen size for the benchmarks: bridge-like trusses built in code.
#pragma once

#include "model/Model.h"

namespace quervale {

// A Pratt-like truss with about `members` members, a hinge and a roller at its ends, a
// downward load at every bottom node, and every table topped up to `elements` entries with
// further free nodes, loads and rollers.
Model BridgeModel(int members, int elements);

} // namespace quervale
