// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas following a document: what each kind of change draws, and what it leaves alone.
#include "canvas/CanvasFollower.h"
#include "canvas/RecordingSurface.h"
#include "solver/Solve.h"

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

// A triangle on the fixture's hinge and roller, loaded at its apex and solved: members 1-2 in
// tension, the two rafters in compression.
class StaleResultsTest : public CanvasFollowerTest {
protected:
    StaleResultsTest() {
        EXPECT_TRUE(document.Add(Node{1, 1}));
        EXPECT_TRUE(document.Add(Member{0, {0, 0}, {2, 0}, 0}));
        EXPECT_TRUE(document.Add(Member{0, {0, 0}, {1, 1}, 0}));
        EXPECT_TRUE(document.Add(Member{0, {2, 0}, {1, 1}, 0}));
        EXPECT_TRUE(document.Add(Force{1, 1, 10, 270}));
        document.ApplySolveResult(Solve(document.truss()));
    }

    Rgb MemberColour(int number) const {
        Member m = document.truss().member(number);
        CanvasPoint a = canvas.ToCanvas(m.End1.X, m.End1.Y);
        CanvasPoint b = canvas.ToCanvas(m.End2.X, m.End2.Y);
        for (const auto& line : surface.lines())
            if (line.x1 == a.x && line.y1 == a.y && line.x2 == b.x && line.y2 == b.y)
                return line.color;
        ADD_FAILURE() << "member " << number << " is not drawn";
        return kRed;
    }
    const RecordingSurface::Label& Label(const std::string& name) const {
        const RecordingSurface::Label* label = surface.label(name);
        EXPECT_NE(label, nullptr) << name;
        static const RecordingSurface::Label kNone{};
        return label != nullptr ? *label : kNone;
    }
    bool LegendSays(const std::string& caption) const {
        return std::ranges::any_of(surface.labels(), [&](const auto& entry) {
            return entry.first.starts_with("lblLegend") && entry.second.caption == caption;
        });
    }
};

// After an edit the old values stay in view, greyed, and say they no longer hold; an undo back
// to the solved truss makes them current again.
TEST_F(StaleResultsTest, AnEditGreysTheResultsAndAnUndoBringsThemBack) {
    ASSERT_EQ(MemberColour(1), kTensionColour);
    ASSERT_EQ(Label("lblMember2").caption, "-7.071");
    ASSERT_TRUE(LegendSays("tension"));

    ASSERT_TRUE(document.Add(Node{5, 5}));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(MemberColour(k), kStaleLineColour) << k;
    EXPECT_EQ(Label("lblMember2").caption, "-7.071");
    EXPECT_EQ(Label("lblMember2").colour, kStaleTextColour);
    EXPECT_EQ(Label("lblSupportForce1").colour, kStaleTextColour);
    EXPECT_EQ(Label("lblNode1").colour, kBlack);
    EXPECT_TRUE(LegendSays(kStaleLegend));
    EXPECT_FALSE(LegendSays("tension"));

    // Stale values survive a zoom, which redraws without a change of the truss.
    document.SetView(1500, 6000, 1440);
    EXPECT_EQ(Label("lblMember2").colour, kStaleTextColour);

    document.Undo();
    EXPECT_EQ(MemberColour(1), kTensionColour);
    EXPECT_EQ(MemberColour(2), kCompressionColour);
    EXPECT_EQ(Label("lblMember2").colour, kBlack);
    EXPECT_TRUE(LegendSays("tension"));
    EXPECT_FALSE(LegendSays(kStaleLegend));
}

// A removal renumbers the members after it: each keeps the force found for it, by where it
// stands, and a member added since, or moved, shows none.
TEST_F(StaleResultsTest, StaleForcesStayOnTheMembersTheyWereFoundFor) {
    document.Remove<Member>(1);
    EXPECT_EQ(Label("lblMember1").caption, "-7.071");
    EXPECT_EQ(Label("lblMember2").caption, "-7.071");
    ASSERT_TRUE(document.Add(Member{0, {0, 0}, {2, 0}, 0}));
    EXPECT_EQ(surface.label("lblMember3"), nullptr);
    EXPECT_EQ(MemberColour(3), kBlack);
    document.MoveNode(3, {1, 2});
    EXPECT_EQ(surface.label("lblMember1"), nullptr);
    EXPECT_EQ(MemberColour(1), kBlack);
}

} // namespace
} // namespace quervale
