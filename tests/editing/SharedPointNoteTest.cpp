// SPDX-License-Identifier: GPL-3.0-or-later
// The note when a node or a support goes where one already is.
#include "editing/SharedPointNote.h"

#include <gtest/gtest.h>

namespace quervale {
namespace {

TEST(SharedPointNote, NamesTheFirstElementAlreadyThere) {
    Truss truss;
    for (Point p : {Point{0, 0}, Point{1, 0}, Point{0, 0}, Point{0, 0}})
        ASSERT_TRUE(truss.AddNode({p.X, p.Y}));
    EXPECT_EQ(SharedPointNote(truss, {ChangeKind::NodeAdded, 2}), "");
    EXPECT_EQ(SharedPointNote(truss, {ChangeKind::NodeAdded, 4}),
              "Node 4 is at the same point as node 1");

    for (Point p : {Point{1, 0}, Point{0, 0}, Point{1, 0}})
        ASSERT_TRUE(truss.AddSupport({SupportKind::Roller, "", false, 0, 0, p.X, p.Y}));
    EXPECT_EQ(SharedPointNote(truss, {ChangeKind::SupportAdded, 2}), "");
    EXPECT_EQ(SharedPointNote(truss, {ChangeKind::SupportAdded, 3}),
              "Support 3 is at the same point as support 1");
    EXPECT_EQ(SharedPointNote(truss, {ChangeKind::NodeRemoved, 1}), "");
}

} // namespace
} // namespace quervale
