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

// A field of side x side points, each a random distance of up to 0.3 from its place on a unit
// grid, every grid cell split into two triangles along the diagonal that the empty-circle rule
// of a Delaunay triangulation picks: about 3 side^2 members, on a hinge and a roller at the
// bottom corners, 1 down at every top node. Nodes and members are numbered in a random order,
// as a mesh generator leaves them. With side 102: 30,805 members and 10,000 redundants.
Model TriangulatedFieldModel(int side);

// `nodes` nodes at random places in a square of 100, a member between every two of them, a
// hinge and a roller at the first two nodes and a load at every other node: the densest truss
// there is. With 256 nodes: 32,640 members.
Model CompleteGraphModel(int nodes);

// `count` nodes at one point and `count` members from that point to itself.
Model PiledNodesModel(int count);

} // namespace quervale
