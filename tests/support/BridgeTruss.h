// SPDX-License-Identifier: GPL-3.0-or-later
// A long bridge of many panels, the largest model people draw, with made-up member forces.
#pragma once

#include "model/Model.h"
#include "model/Table.h"
#include "solver/SolveResult.h"

#include <gtest/gtest.h>

namespace quervale {

// Four members to a panel of one unit (bottom, top, vertical, diagonal) and a closing
// vertical: 8,000 panels make 32,001 members. A load at each inner bottom node, a hinge at the
// left end and a roller at the right.
inline Model BridgeTruss(int members) {
    Model model;
    Truss& truss = model.truss;
    int panels = (members - 1) / 4;
    for (int i = 0; i <= panels; ++i) {
        EXPECT_TRUE(truss.Add(Node{static_cast<double>(i), 0}));
        EXPECT_TRUE(truss.Add(Node{static_cast<double>(i), 1}));
    }
    auto bottom = [&](int i) { return truss.node(2 * i + 1).point(); };
    auto top = [&](int i) { return truss.node(2 * i + 2).point(); };
    for (int i = 0; i < panels; ++i) {
        EXPECT_TRUE(truss.Add(Member{0, bottom(i), bottom(i + 1), 0}));
        EXPECT_TRUE(truss.Add(Member{0, top(i), top(i + 1), 0}));
        EXPECT_TRUE(truss.Add(Member{0, bottom(i), top(i), 0}));
        EXPECT_TRUE(truss.Add(Member{0, top(i), bottom(i + 1), 0}));
    }
    EXPECT_TRUE(truss.Add(Member{0, bottom(panels), top(panels), 0}));
    for (int i = 1; i < panels; ++i)
        EXPECT_TRUE(truss.Add(Force{static_cast<double>(i), 0, 10, 270}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    EXPECT_TRUE(
        truss.Add(Support{SupportKind::Roller, "", false, 0, 0, static_cast<double>(panels), 0}));
    return model;
}

// Forces of both signs and of several widths of caption, one for each member.
inline Table<MemberResult> MadeUpForces(const Truss& truss) {
    Table<MemberResult> forces(truss.memberCount());
    for (int k = 1; k <= forces.count(); ++k) {
        forces[k].force = (k % 2 == 0 ? -1 : 1) * (k % 7) * 12.345;
        forces[k].solved = true;
    }
    return forces;
}

} // namespace quervale
