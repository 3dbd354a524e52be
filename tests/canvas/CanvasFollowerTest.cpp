// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas following a document: what each kind of change draws, and what it leaves alone.
#include "canvas/CanvasFollower.h"
#include "canvas/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    // The hinge's triangle, base and five hatches, and two arrows of three lines.
    EXPECT_EQ(surface.shapes().size(), shapes + 9 + 6);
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

TEST_F(CanvasFollowerTest, ClearLeavesABlankCanvasAndANewOriginRedrawsTheModelThere) {
    document.Clear();
    EXPECT_TRUE(surface.shapes().empty());
    EXPECT_TRUE(surface.labels().empty());

    ASSERT_TRUE(document.Add(Node{1, 1}));
    document.SetOrigin(2000, 5000);
    // The grid from the new origin, and the node moved with it, its label too.
    CanvasPoint node = canvas.ToCanvas(1, 1);
    EXPECT_EQ(std::get<RecordingSurface::Line>(surface.shapes().front()).x1, 2000);
    std::vector<RecordingSurface::Circle> circles = surface.circles();
    EXPECT_TRUE(std::any_of(circles.begin(), circles.end(), [&](const auto& circle) {
        return circle.color == kBlack && circle.cx == node.x && circle.cy == node.y;
    }));
    ASSERT_NE(surface.label("lblNode1"), nullptr);
    EXPECT_EQ(surface.label("lblNode1")->left, node.x);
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
