// SPDX-License-Identifier: GPL-3.0-or-later
// The document: each change told once to every listener, the modified flag, Load and Save.
#include "document/Document.h"

#include "io/SaveFileWriter.h"
#include "solver/Solve.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace quervale {
namespace {

namespace fs = std::filesystem;

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() {
        document.AddListener([this](const Change& change) { heard.push_back(change); });
    }

    // A bar on two supports under a load, built through the document.
    void BuildBar() {
        ASSERT_TRUE(document.AddNode({0, 0}));
        ASSERT_TRUE(document.AddNode({4, 0}));
        ASSERT_TRUE(document.AddNode({2, 2}));
        ASSERT_TRUE(document.AddMember({0, {0, 0}, {4, 0}, 0}));
        ASSERT_TRUE(document.AddMember({0, {4, 0}, {2, 2}, 0}));
        ASSERT_TRUE(document.AddMember({0, {2, 2}, {0, 0}, 0}));
        ASSERT_TRUE(document.AddForce({2, 2, 10, 270}));
        ASSERT_TRUE(document.AddSupport({SupportKind::Hinge, "", false, 0, 0, 0, 0}));
        ASSERT_TRUE(document.AddSupport({SupportKind::Roller, "", false, 0, 0, 4, 0}));
        heard.clear();
    }

    Document document{"unused.qvf"};
    std::vector<Change> heard;
};

// Everything at the node's point goes with it, and nothing else: not another node there, not
// what stands elsewhere.
TEST_F(DocumentTest, AMovedNodeTakesTheMemberEndsLoadsAndSupportsAtItsPoint) {
    BuildBar();
    ASSERT_TRUE(document.AddNode({0, 0})); // node 4, at node 1's point
    ASSERT_TRUE(document.AddForce({0, 0, 3, 0}));
    document.MoveNode(1, {1, 1});
    const Truss& truss = document.truss();
    const Point moved{1, 1};
    EXPECT_TRUE(SamePoint(truss.node(1).point(), moved));
    EXPECT_TRUE(SamePoint(truss.node(4).point(), {0, 0}));
    EXPECT_TRUE(SamePoint(truss.member(1).End1, moved));
    EXPECT_TRUE(SamePoint(truss.member(3).End2, moved));
    EXPECT_TRUE(SamePoint(truss.member(2).End1, {4, 0}));
    EXPECT_TRUE(SamePoint(truss.force(2).point(), moved));
    EXPECT_TRUE(SamePoint(truss.force(1).point(), {2, 2}));
    EXPECT_TRUE(SamePoint(truss.support(1).point(), moved));
    EXPECT_TRUE(SamePoint(truss.support(2).point(), {4, 0}));
    EXPECT_EQ(document.history().undoCaption(), "Move node 1");
}

TEST_F(DocumentTest, EveryOperationIsHeardOnceWithWhatItWas) {
    BuildBar();
    struct Case {
        const char* what;
        std::function<void(Document&)> operation;
        ChangeKind kind;
        int number;
        bool modifies;
    };
    const Case cases[] = {
        {"add node",
         [](Document& d) {
             (void)d.AddNode({9, 9});
         },
         ChangeKind::NodeAdded, 4, true},
        {"add member",
         [](Document& d) {
             (void)d.AddMember({0, {0, 0}, {9, 9}, 0});
         },
         ChangeKind::MemberAdded, 4, true},
        {"add force",
         [](Document& d) {
             (void)d.AddForce({9, 9, 1, 0});
         },
         ChangeKind::ForceAdded, 2, true},
        {"add support",
         [](Document& d) {
             (void)d.AddSupport({SupportKind::Roller, "", false, 0, 0, 9, 9});
         },
         ChangeKind::SupportAdded, 3, true},
        {"remove node", [](Document& d) { d.RemoveNode(2); }, ChangeKind::NodeRemoved, 2, true},
        {"remove member", [](Document& d) { d.RemoveMember(1); }, ChangeKind::MemberRemoved, 1,
         true},
        {"remove force", [](Document& d) { d.RemoveForce(1); }, ChangeKind::ForceRemoved, 1, true},
        {"remove support", [](Document& d) { d.RemoveSupport(1); }, ChangeKind::SupportRemoved, 1,
         true},
        {"clear", [](Document& d) { d.Clear(); }, ChangeKind::Cleared, 0, true},
        {"move node",
         [](Document& d) {
             d.MoveNode(1, {1, 1});
         },
         ChangeKind::NodeMoved, 1, true},
        {"origin", [](Document& d) { d.SetOrigin(1440, 7200); }, ChangeKind::OriginMoved, 0, true},
        {"scale text", [](Document& d) { (void)d.SetScaleText("500"); },
         ChangeKind::ScaleTextChanged, 0, true},
        {"solve", [](Document& d) { d.ApplySolveResult(Solve(d.truss())); }, ChangeKind::Solved, 0,
         true},
        {"path", [](Document& d) { d.SetPath("/tmp/other.qvf"); }, ChangeKind::PathChanged, 0,
         false},
        {"replace", [](Document& d) { d.Replace(Model()); }, ChangeKind::Replaced, 0, false},
    };
    for (const Case& c : cases) {
        Document fresh("unused.qvf");
        std::vector<Change> changes;
        fresh.Replace(document.model());
        fresh.AddListener([&](const Change& change) { changes.push_back(change); });
        c.operation(fresh);
        ASSERT_EQ(changes.size(), 1u) << c.what;
        EXPECT_EQ(changes[0].kind, c.kind) << c.what;
        EXPECT_EQ(changes[0].number, c.number) << c.what;
        EXPECT_EQ(fresh.modified(), c.modifies) << c.what;
    }
}

TEST_F(DocumentTest, ARefusedAppendChangesNothingAndIsHeardByNoOne) {
    Model full;
    for (int i = 0; i < kMaxCount; ++i)
        ASSERT_TRUE(full.truss.AddNode({0, 0}));
    document.Replace(full);
    heard.clear();
    EXPECT_FALSE(document.AddNode({1, 1}));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.truss().nodeCount(), kMaxCount);
}

TEST_F(DocumentTest, ARemovedListenerHearsNoMore) {
    int calls = 0;
    int id = document.AddListener([&](const Change&) { ++calls; });
    ASSERT_TRUE(document.AddNode({0, 0}));
    document.RemoveListener(id);
    ASSERT_TRUE(document.AddNode({1, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(DocumentTest, SolveResultsAreWrittenIntoTheTruss) {
    BuildBar();
    document.ApplySolveResult(Solve(document.truss()));
    EXPECT_NEAR(document.truss().member(1).Thrust, 5, 1e-6);
    EXPECT_TRUE(document.truss().support(1).Solved);
    EXPECT_NEAR(document.truss().support(2).V, -5, 1e-6);
}

TEST_F(DocumentTest, ReplaceKeepsThePathAndTheScaleInForceWhenTheTextGivesNone) {
    ASSERT_TRUE(document.SetScaleText("500"));
    Model loaded;
    ASSERT_TRUE(loaded.truss.AddNode({1, 1}));
    loaded.view.SetOrigin(10, 20);
    EXPECT_FALSE(loaded.view.SetScaleText("zero"));

    document.Replace(loaded);
    EXPECT_EQ(document.truss().nodeCount(), 1);
    EXPECT_EQ(document.view().originY(), 20);
    EXPECT_EQ(document.view().scaleText(), "zero");
    EXPECT_FALSE(document.view().scaleAccepted());
    EXPECT_EQ(document.view().scale(), 500);
    EXPECT_EQ(document.path(), "unused.qvf");
    EXPECT_FALSE(document.modified());
}

TEST_F(DocumentTest, SaveAndLoadGoThroughTheFileAtThePath) {
    fs::path folder = fs::temp_directory_path() / ("quervale-document-" + std::to_string(getpid()));
    fs::create_directories(folder);
    BuildBar();
    document.SetPath((folder / "bar.qvf").string());
    ASSERT_TRUE(document.modified());
    ASSERT_TRUE(document.Save());
    EXPECT_FALSE(document.modified());
    std::string saved = SaveFileText(document.model());

    document.Clear();
    heard.clear();
    ASSERT_TRUE(document.Load());
    EXPECT_EQ(SaveFileText(document.model()), saved);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, ChangeKind::Replaced);

    // A file that cannot be read changes nothing and is heard by no one.
    {
        std::ofstream damaged(folder / "bar.qvf", std::ios::binary | std::ios::trunc);
        damaged << "1000\r\n0\r\n0\r\n5\r\n";
    }
    ASSERT_TRUE(document.AddNode({7, 7}));
    heard.clear();
    Status loaded = document.Load();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(document.truss().nodeCount(), 4);
    EXPECT_TRUE(document.modified());

    document.SetPath((folder / "missing" / "bar.qvf").string());
    EXPECT_FALSE(document.Save());
    EXPECT_TRUE(document.modified());
    fs::remove_all(folder);
}

} // namespace
} // namespace quervale
