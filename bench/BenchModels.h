// SPDX-License-Identifier: GPL-3.0-or-later
// Models of a chosen size for the benchmarks: bridge-like trusses built in code.
#pragma once

#include "model/Model.h"

namespace quervale {

// A Pratt-like truss with about `members` members, a hinge and a roller at its ends, a
// downward load at every bottom node, and every table topped up to `elements` entries with
// further free nodes, loads and rollers.
Model BridgeModel(int members, int elements);

// The model with every roller's kind the widest word a save file may hold, 64 W's: a roller
// still, since a word other than "hinge" acts as one.
Model WithWidestKindWords(Model model);

// Three-hinged arches side by side, 10 wide and 4 high, on hinges each shares with its
// neighbours: about `members` members. Each half is a strip of triangles from its foot to the
// crown, every other strip node 0.3 off the line, loaded 1 down and 0.1 sideways, so every
// node meets three members or more and the method of joints finds none to start from.
Model ArchChainModel(int members);

// A Pratt truss with both diagonals in every panel, square panels 1 wide, about `members`
// members, on a hinge and a roller, 1 down at every inner bottom node: one redundant a panel.
Model DoublyBracedModel(int members);

// `count` nodes at one point and `count` members from that point to itself.
Model PiledNodesModel(int count);

} // namespace quervale
