// SPDX-License-Identifier: GPL-3.0-or-later
// The note when a node or a support goes where one already is.
#include "editing/SharedPointNote.h"

#include <gtest/gtest.h>

namespace quervale {
namespace {

TEST(SharedPointNote, NamesTheFirstElementAlreadyThere) {
    Truss truss;
    for (Point p : {Point{0, 0}, Point{1, 0}, Point{0, 0}, Point{0, 0}})
        ASSERT_TRUE(truss.Add(Node{p.X, p.Y}));
    EXPECT_EQ(SharedPointNote(truss, {Subject::Node, Action::Added, 2}), "");
    EXPECT_EQ(SharedPointNote(truss, {Subject::Node, Action::Added, 4}),
              "Node 4 is at the same point as node 1");

    for (Point p : {Point{1, 0}, Point{0, 0}, Point{1, 0}})
        ASSERT_TRUE(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, p.X, p.Y}));
    EXPECT_EQ(SharedPointNote(truss, {Subject::Support, Action::Added, 2}), "");
    EXPECT_EQ(SharedPointNote(truss, {Subject::Support, Action::Added, 3}),
              "Support 3 is at the same point as support 1");
    EXPECT_EQ(SharedPointNote(truss, {Subject::Node, Action::Removed, 1}), "");
}

} // namespace
} // namespace quervale
