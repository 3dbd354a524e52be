// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas following a document: what each kind of change draws, and what it leaves alone.
#include "canvas/CanvasFollower.h"
#include "canvas/RecordingSurface.h"

#include <gtest/gtest.h>

namespace quervale {
namespace {

class CanvasFollowerTest : public ::testing::Test {
protected:
    CanvasFollowerTest() {
        canvas.SetArea(DrawingArea::Whole(10000, 9000));
        document.SetOrigin(1000, 6000);
        EXPECT_TRUE(document.Add(Node{0, 0}));
        EXPECT_TRUE(document.Add(Node{2, 0}));
        EXPECT_TRUE(document.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
        EXPECT_TRUE(document.Add(Support{SupportKind::Roller, "", false, 0, 0, 2, 0}));
    }

    std::vector<std::string> LabelNames() const {
        std::vector<std::string> names;
        for (const auto& [name, label] : surface.labels())
            names.push_back(name);
        return names;
    }

    Document document;
    RecordingSurface surface;
    Canvas canvas{document.model(), surface};
    CanvasFollower follower{document, canvas};
};

// The ring round a load where no node is goes once a node stands there.
TEST_F(CanvasFollowerTest, ALoadsRingGoesWhenANodeComesToItsPoint) {
    auto rings = [&] {
        std::size_t count = 0;
        for (const auto& circle : surface.circles())
            count += circle.color == kOrphanColour;
        return count;
    };
    ASSERT_TRUE(document.Add(Force{4, 0, 10, 270}));
    EXPECT_EQ(rings(), 1u);
    ASSERT_TRUE(document.Add(Node{4, 0}));
    EXPECT_EQ(rings(), 0u);
    document.Undo();
    EXPECT_EQ(rings(), 1u);
}

TEST_F(CanvasFollowerTest, AnAddedElementIsDrawnAloneOverWhatIsThere) {
    std::size_t shapes = surface.shapes().size();
    std::size_t clears = surface.clears();
    ASSERT_TRUE(document.Add(Support{SupportKind::Hinge, "", false, 0, 0, 2, 0}));
    EXPECT_EQ(surface.clears(), clears);
    EXPECT_EQ(surface.shapes().size(), shapes + 6); // two arrows of three lines
    // Reaction labels run on from those there: the hinge's V, then its H.
    EXPECT_EQ(surface.label("lblSupportForce4")->caption, "V3");
    EXPECT_EQ(surface.label("lblSupportForce5")->caption, "H3");
}

TEST_F(CanvasFollowerTest, ARemovalRedrawsEverythingUnderTheNewNumbers) {
    document.Remove<Support>(1);
    EXPECT_EQ(LabelNames(), (std::vector<std::string>{"lblNode1", "lblNode2", "lblSupportForce1"}));
    EXPECT_EQ(surface.label("lblSupportForce1")->caption, "V1");
    EXPECT_EQ(std::get<RecordingSurface::Line>(surface.shapes().front()).color, kRed);
}

TEST_F(CanvasFollowerTest, ClearLeavesABlankCanvasAndTheOriginOnlyTheGrid) {
    document.Clear();
    EXPECT_TRUE(surface.shapes().empty());
    EXPECT_TRUE(surface.labels().empty());

    ASSERT_TRUE(document.Add(Node{1, 1}));
    document.SetOrigin(2000, 5000);
    // The grid alone; the node's label stays where it was until the next redraw.
    for (const auto& shape : surface.shapes())
        EXPECT_EQ(std::visit([](const auto& s) { return s.color; }, shape), kRed);
    EXPECT_EQ(surface.label("lblNode1")->left, 2000);
}

TEST_F(CanvasFollowerTest, ANewScaleShowsOnlyAtTheNextRedraw) {
    std::size_t shapes = surface.shapes().size();
    ASSERT_TRUE(document.SetScaleText("500"));
    document.SetPath("/tmp/elsewhere.qvf");
    EXPECT_EQ(surface.shapes().size(), shapes);
    document.Remove<Node>(2);
    EXPECT_EQ(surface.label("lblSupportForce3")->left, 1000 + 2 * 500);
}

} // namespace
} // namespace quervale
