// SPDX-License-Identifier: GPL-3.0-or-later
// The note when a node or a support goes where one already is, or a load or a support where no
// node is.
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

// A load or a support on a grid point without a node is taken, and the note says what it means.
TEST(SharedPointNote, SaysWhenALoadOrASupportStandsWhereNoNodeIs) {
    Truss truss;
    ASSERT_TRUE(truss.Add(Node{0, 0}));
    ASSERT_TRUE(truss.Add(Force{0, 0, 10, 270}));
    ASSERT_TRUE(truss.Add(Force{3, 4, 10, 270}));
    ASSERT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    ASSERT_TRUE(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 3, 4}));
    ASSERT_TRUE(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 3, 4}));
    EXPECT_EQ(SharedPointNote(truss, {Subject::Force, Action::Added, 1}), "");
    EXPECT_EQ(SharedPointNote(truss, {Subject::Force, Action::Added, 2}),
              "Force 2 is at no node: it acts on no joint until a node stands there");
    EXPECT_EQ(SharedPointNote(truss, {Subject::Support, Action::Added, 1}), "");
    EXPECT_EQ(SharedPointNote(truss, {Subject::Support, Action::Added, 3}),
              "Support 3 is at no node: it acts on no joint until a node stands there");
}

} // namespace
} // namespace quervale
