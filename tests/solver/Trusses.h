// SPDX-License-Identifier: GPL-3.0-or-later
// Small trusses for the solver tests, built from node numbers, and a check of joint balance.
#pragma once

#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>
#include <utility>
#include <vector>

namespace quervale::test {

struct Load {
    int node; // 0: at `point`, where there may be no node
    double magnitude;
    double angle;
    Point point = {};
};

struct Bearing {
    std::string kind;
    int node;
};

// A truss described by node numbers, built into the program's own tables by Build.
struct Truss {
    std::vector<Node> nodes;
    // Node numbers of End1 and End2; node 0 stands for a point far from every node.
    std::vector<std::pair<int, int>> members;
    std::vector<Load> loads;
    std::vector<Bearing> supports;

    quervale::Truss Build() const;
};

// A Pratt truss of `panels` panels (at least 3) of the given width and height: bottom nodes
// B0 ... Bn first, then top nodes T1 ... Tn-1. Members: bottom chords, top chords, the two end
// posts, the verticals, then one diagonal in each inner panel, sloping down toward mid-span.
// A hinge at B0, a roller at Bn, a load at 270 degrees at every inner bottom node.
Truss Pratt(int panels, double width, double height, double load);

// The triangle of examples/triangle.qvf on a hinge and on a support of the given kind word (any
// word but "hinge" acts as a roller), with a load on its top node and a bar from a free node to
// a point where no node is, which cannot take part.
quervale::Truss TriangleWithAStrayBar(const std::string& secondKind = "roller");

// The largest imbalance at any node's point, from the truss's own loads, Thrust, H and V, with
// member directions taken from plain co-ordinates and loads split as the solver splits them.
double LargestJointImbalance(const quervale::Truss& truss);

// Solves the truss and writes the results into it, as the Solve command does; returns the
// report, and what the solve found when asked.
std::string SolveReport(quervale::Truss& truss, SolveResult* found = nullptr);

} // namespace quervale::test
