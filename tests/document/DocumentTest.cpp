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

// The constructor's listener records every change the document announces into heard, so each test
// can check what it made heard after clearing the list.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() {
        document.AddListener([this](const Change& change) { heard.push_back(change); });
    }

    // A bar on two supports under a load, built through the document.
    void BuildBar() {
        // The bar numbers nodes 1 to 3 and members 1 to 3 in the order added, with the hinge as
        // support 1 and the roller as support 2; the cases below count on these numbers.
        ASSERT_TRUE(document.Add(Node{0, 0}));
        ASSERT_TRUE(document.Add(Node{4, 0}));
        ASSERT_TRUE(document.Add(Node{2, 2}));
        ASSERT_TRUE(document.Add(Member{0, {0, 0}, {4, 0}, 0}));
        ASSERT_TRUE(document.Add(Member{0, {4, 0}, {2, 2}, 0}));
        ASSERT_TRUE(document.Add(Member{0, {2, 2}, {0, 0}, 0}));
        ASSERT_TRUE(document.Add(Force{2, 2, 10, 270}));
        ASSERT_TRUE(document.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
        ASSERT_TRUE(document.Add(Support{SupportKind::Roller, "", false, 0, 0, 4, 0}));
        heard.clear();
    }

    // The path is only a name here; the save test sets another path before it writes anything.
    Document document{"unused.qvf"};
    std::vector<Change> heard;
};

// Everything at the node's point goes with it, and nothing else: not another node there, not
// what stands elsewhere.
TEST_F(DocumentTest, AMovedNodeTakesTheMemberEndsLoadsAndSupportsAtItsPoint) {
    BuildBar();
    // Node 4 shares node 1's point, and the force 2 added next stands there too.
    ASSERT_TRUE(document.Add(Node{0, 0})); // node 4, at node 1's point
    ASSERT_TRUE(document.Add(Force{0, 0, 3, 0}));
    document.MoveNode(1, {1, 1});
    const Truss& truss = document.truss();
    const Point moved{1, 1};
    EXPECT_TRUE(SamePoint(truss.node(1).point(), moved));
    EXPECT_TRUE(SamePoint(truss.node(4).point(), {0, 0}));
    // Member 1 starts and member 3 ends at (0, 0), so both follow; member 2, from (4, 0), keeps
    // its end.
    EXPECT_TRUE(SamePoint(truss.member(1).End1, moved));
    EXPECT_TRUE(SamePoint(truss.member(3).End2, moved));
    EXPECT_TRUE(SamePoint(truss.member(2).End1, {4, 0}));
    // Force 2, added at (0, 0), follows; force 1 at the apex (2, 2) does not.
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
        Subject subject;
        Action action;
        int number;
        bool modifies;
    };
    // The expected number is the element the change is about: adds get the next free number after
    // the bar (node 4, member 4, force 2, support 3), removes the one removed, and changes to the
    // whole model, view or settings get 0; only setting the path and replacing the model leave the
    // document unmodified.
    const Case cases[] = {
        {"add node",
         [](Document& d) {
             (void)d.Add(Node{9, 9});
         },
         Subject::Node, Action::Added, 4, true},
        {"add member",
         [](Document& d) {
             (void)d.Add(Member{0, {0, 0}, {9, 9}, 0});
         },
         Subject::Member, Action::Added, 4, true},
        {"add force",
         [](Document& d) {
             (void)d.Add(Force{9, 9, 1, 0});
         },
         Subject::Force, Action::Added, 2, true},
        {"add support",
         [](Document& d) {
             (void)d.Add(Support{SupportKind::Roller, "", false, 0, 0, 9, 9});
         },
         Subject::Support, Action::Added, 3, true},
        {"remove node", [](Document& d) { d.Remove<Node>(2); }, Subject::Node, Action::Removed, 2,
         true},
        {"remove member", [](Document& d) { d.Remove<Member>(1); }, Subject::Member,
         Action::Removed, 1, true},
        {"remove force", [](Document& d) { d.Remove<Force>(1); }, Subject::Force, Action::Removed,
         1, true},
        {"remove support", [](Document& d) { d.Remove<Support>(1); }, Subject::Support,
         Action::Removed, 1, true},
        {"clear", [](Document& d) { d.Clear(); }, Subject::Truss, Action::Removed, 0, true},
        {"move node",
         [](Document& d) {
             d.MoveNode(1, {1, 1});
         },
         Subject::Node, Action::Moved, 1, true},
        {"origin", [](Document& d) { d.SetOrigin(1440, 7200); }, Subject::Origin, Action::Moved, 0,
         true},
        {"scale text", [](Document& d) { (void)d.SetScaleText("500"); }, Subject::Scale,
         Action::Replaced, 0, true},
        {"member EA", [](Document& d) { d.SetMemberEa(2, 5e4); }, Subject::Member, Action::Replaced,
         2, true},
        {"default EA", [](Document& d) { d.SetDefaultEa(2e5); }, Subject::Settings,
         Action::Replaced, 0, true},
        {"force unit", [](Document& d) { d.SetForceUnit("kN"); }, Subject::Settings,
         Action::Replaced, 0, true},
        {"length unit", [](Document& d) { d.SetLengthUnit("m"); }, Subject::Settings,
         Action::Replaced, 0, true},
        {"solve", [](Document& d) { d.ApplySolveResult(Solve(d.truss())); }, Subject::Results,
         Action::Replaced, 0, true},
        {"path", [](Document& d) { d.SetPath("/tmp/other.qvf"); }, Subject::Path, Action::Replaced,
         0, false},
        {"replace", [](Document& d) { d.Replace(Model()); }, Subject::Model, Action::Replaced, 0,
         false},
    };
    for (const Case& c : cases) {
        // Each case runs on its own document holding a copy of the bar, so no case sees another's
        // edits.
        Document fresh("unused.qvf");
        std::vector<Change> changes;
        fresh.Replace(document.model());
        // The listener is added after Replace so that the copy's own change is not counted, and
        // Replace leaves the document unmodified, so modified() reflects the operation alone.
        fresh.AddListener([&](const Change& change) { changes.push_back(change); });
        c.operation(fresh);
        ASSERT_EQ(changes.size(), 1u) << c.what;
        EXPECT_EQ(changes[0].subject, c.subject) << c.what;
        EXPECT_EQ(changes[0].action, c.action) << c.what;
        EXPECT_EQ(changes[0].number, c.number) << c.what;
        EXPECT_EQ(fresh.modified(), c.modifies) << c.what;
    }
}

TEST_F(DocumentTest, ARefusedAppendChangesNothingAndIsHeardByNoOne) {
    Model full;
    // The nodes go straight into the model's truss, outside the document, to reach kMaxCount
    // without one step per node; Replace then loads them as a whole.
    for (int i = 0; i < kMaxCount; ++i)
        ASSERT_TRUE(full.truss.Add(Node{0, 0}));
    document.Replace(full);
    heard.clear();
    EXPECT_FALSE(document.Add(Node{1, 1}));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.truss().nodeCount(), kMaxCount);
}

TEST_F(DocumentTest, ARemovedListenerHearsNoMore) {
    int calls = 0;
    int id = document.AddListener([&](const Change&) { ++calls; });
    ASSERT_TRUE(document.Add(Node{0, 0}));
    document.RemoveListener(id);
    ASSERT_TRUE(document.Add(Node{1, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(DocumentTest, SolveResultsAreWrittenIntoTheTruss) {
    BuildBar();
    document.ApplySolveResult(Solve(document.truss()));
    // The values the solver finds are copied onto the truss's own members and supports: member 1's
    // Thrust, support 2's V, and support 1 marked Solved.
    EXPECT_NEAR(document.truss().member(1).Thrust, 5, 1e-6);
    EXPECT_TRUE(document.truss().support(1).Solved);
    EXPECT_NEAR(document.truss().support(2).V, -5, 1e-6);
}

// Undo and redo bring back the results with the state they reach: current where the truss is
// the one they were found for, stale after a change, none before a solve or after a Load.
TEST_F(DocumentTest, TheResultsAndWhetherTheyHoldGoWithTheStepsOfTheHistory) {
    BuildBar();
    std::size_t steps = document.history().size();
    EXPECT_EQ(document.results(), nullptr);
    EXPECT_FALSE(document.resultsCurrent());

    document.ApplySolveResult(Solve(document.truss()));
    const SolveResult* solved = document.results();
    ASSERT_NE(solved, nullptr);
    EXPECT_TRUE(document.resultsCurrent());
    EXPECT_FALSE(document.solution()->report.empty());
    EXPECT_EQ(document.history().size(), steps + 1);
    heard.clear();
    document.ApplySolveResult(Solve(document.truss())); // F6 again: nothing new
    // A solve whose results equal the ones held adds no step and is announced to no one.
    EXPECT_EQ(document.history().size(), steps + 1);
    EXPECT_TRUE(heard.empty());

    ASSERT_TRUE(document.Add(Node{9, 9}));
    // An edit keeps the same results object, so the pointer compares equal, but marks it stale.
    EXPECT_EQ(document.results(), solved); // kept, no longer holding
    EXPECT_FALSE(document.resultsCurrent());
    // Undo back to the truss the results were found for makes them current again, and Redo makes
    // them stale once more.
    document.Undo();
    EXPECT_EQ(document.results(), solved);
    EXPECT_TRUE(document.resultsCurrent());
    document.Redo();
    EXPECT_FALSE(document.resultsCurrent());
    document.Undo();
    document.Undo(); // the solve
    EXPECT_EQ(document.results(), nullptr);
    // Undoing the solve also takes the forces off the truss: member 1's Thrust is back to 0, and
    // Redo writes the 5 again.
    EXPECT_EQ(document.truss().member(1).Thrust, 0);
    document.Redo();
    EXPECT_EQ(document.results(), solved);
    EXPECT_TRUE(document.resultsCurrent());
    EXPECT_NEAR(document.truss().member(1).Thrust, 5, 1e-6);

    // Clear and Replace each drop the results, and undoing either brings back the ones held
    // before, current as they were.
    document.Clear();
    EXPECT_EQ(document.results(), nullptr);
    document.Undo();
    EXPECT_TRUE(document.resultsCurrent());
    document.Replace(Model());
    EXPECT_EQ(document.results(), nullptr);
    document.Undo();
    EXPECT_EQ(document.results(), solved);
    EXPECT_TRUE(document.resultsCurrent());
}

// A member's EA and each setting are one step apiece: undone and redone whole, with the results
// going stale as for any edit and holding again when the undo reaches their model.
TEST_F(DocumentTest, EaAndSettingEditsAreStepsThatMakeResultsStale) {
    BuildBar();
    // The force unit is set before the snapshot, so the final comparison also checks that undoing
    // the cases left this earlier step in place.
    document.SetForceUnit("lbf");
    AnalysisSettings before = document.model().settings;
    // A copy of member 2 before any edit, to check its EA field Reserved at the end.
    const Member member = document.truss().member(2);
    // Solving first makes resultsCurrent true, so each edit can be seen turning it false.
    document.ApplySolveResult(Solve(document.truss()));
    struct Case {
        const char* what;
        std::function<void(Document&)> edit;
        std::string caption;
        std::function<bool(const Model&)> edited;
    };
    const Case cases[] = {
        {"member EA", [](Document& d) { d.SetMemberEa(2, 5e4); }, "Set EA of member 2",
         [](const Model& m) { return m.truss.member(2).Reserved == 5e4; }},
        {"back to the default", [](Document& d) { d.SetMemberEa(2, 0); }, "Set EA of member 2",
         [](const Model& m) { return m.truss.member(2).Reserved == 0; }},
        {"default EA", [](Document& d) { d.SetDefaultEa(2e5); }, "Set default EA",
         [](const Model& m) { return m.settings.defaultEa == 2e5; }},
        {"force unit", [](Document& d) { d.SetForceUnit("kN"); }, "Set force unit",
         [](const Model& m) { return m.settings.forceUnit == "kN"; }},
        {"length unit", [](Document& d) { d.SetLengthUnit("m"); }, "Set length unit",
         [](const Model& m) { return m.settings.lengthUnit == "m"; }},
    };
    for (const Case& c : cases) {
        // Setting EA back to 0 is only an edit if member 2 has another EA first; this EA of 7 is
        // its own step, left in place and undone after the loop.
        if (c.what == std::string("back to the default"))
            document.SetMemberEa(2, 7);
        std::string stepBefore = document.history().undoCaption();
        Model was = document.model();
        // True only for the first case; the EA of 7 leaves the results stale for the rest.
        bool current = document.resultsCurrent();
        c.edit(document);
        EXPECT_TRUE(c.edited(document.model())) << c.what;
        EXPECT_EQ(document.history().undoCaption(), c.caption) << c.what;
        EXPECT_FALSE(document.resultsCurrent()) << c.what;
        document.Undo();
        EXPECT_EQ(document.history().undoCaption(), stepBefore) << c.what;
        EXPECT_EQ(document.model().settings, was.settings) << c.what;
        EXPECT_EQ(document.truss().member(2).Reserved, was.truss.member(2).Reserved) << c.what;
        EXPECT_EQ(document.resultsCurrent(), current) << c.what;
        document.Redo();
        EXPECT_TRUE(c.edited(document.model())) << c.what;
        // Undoing once more leaves the document as it was before the case, so the next case starts
        // from the same state.
        document.Undo();
    }
    document.Undo(); // the EA of 7
    document.Undo(); // the solve
    EXPECT_EQ(document.truss().member(2).Reserved, member.Reserved);
    EXPECT_EQ(document.model().settings, before);
}

// Load and Open take the file's settings, and an undo gives back those before.
TEST_F(DocumentTest, LoadTakesTheSettingsOfTheFile) {
    BuildBar();
    document.SetLengthUnit("ft");
    Model loaded;
    loaded.settings = {3, "kN", "m", {{"Colour", "blue"}}};
    document.Replace(loaded);
    EXPECT_EQ(document.model().settings, loaded.settings);
    // Replace stands for a Load: the document counts as saved afterwards.
    EXPECT_FALSE(document.modified());
    document.Undo();
    EXPECT_EQ(document.model().settings.lengthUnit, "ft");
    EXPECT_EQ(document.model().settings.forceUnit, "");
}

// A model saved solved and read again solves to what it holds: that is no change to save, and
// Undo takes the results back with the Load they came after.
TEST_F(DocumentTest, SolvingAModelThatHoldsItsResultsLeavesItUnmodified) {
    BuildBar();
    document.ApplySolveResult(Solve(document.truss()));
    Model saved = document.model();
    // Clearing before the Replace makes the Load a real change, leaving a step to undo back to the
    // empty truss.
    document.Clear();
    document.Replace(saved);
    std::size_t steps = document.history().size();
    EXPECT_FALSE(document.modified());
    heard.clear();

    // Solving the loaded model finds what it already holds: no step and still unmodified, yet the
    // results are announced once, as a Results change.
    document.ApplySolveResult(Solve(document.truss()));
    EXPECT_TRUE(document.resultsCurrent());
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.history().size(), steps);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].subject, Subject::Results);

    ASSERT_TRUE(document.Add(Node{9, 9}));
    // Undoing the later add returns to the loaded state, which counts as saved and has current
    // results.
    document.Undo();
    EXPECT_TRUE(document.resultsCurrent());
    EXPECT_FALSE(document.modified());
    document.Undo(); // the Load: the empty truss Clear left, and no results
    EXPECT_EQ(document.truss().nodeCount(), 0);
    EXPECT_EQ(document.results(), nullptr);
    document.Redo();
    EXPECT_TRUE(document.resultsCurrent());
}

TEST_F(DocumentTest, ReplaceKeepsThePathAndTheScaleInForceWhenTheTextGivesNone) {
    ASSERT_TRUE(document.SetScaleText("500"));
    Model loaded;
    ASSERT_TRUE(loaded.truss.Add(Node{1, 1}));
    loaded.view.SetOrigin(10, 20);
    // The loaded view holds a refused scale text; Replace shows that text but keeps the 500 the
    // document had accepted, and the path stays the document's own.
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
    // The folder name holds the process id so that runs in parallel do not share files.
    fs::path folder = fs::temp_directory_path() / ("quervale-document-" + std::to_string(getpid()));
    fs::create_directories(folder);
    BuildBar();
    // BuildBar's steps have made the document modified; setting the path is not itself a change.
    document.SetPath((folder / "bar.qvf").string());
    ASSERT_TRUE(document.modified());
    ASSERT_TRUE(document.Save());
    EXPECT_FALSE(document.modified());
    std::string saved = SaveFileText(document.model());

    // Clearing first means a Load that did nothing would fail the comparison.
    document.Clear();
    heard.clear();
    ASSERT_TRUE(document.Load());
    EXPECT_EQ(SaveFileText(document.model()), saved);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].subject, Subject::Model);
    EXPECT_EQ(heard[0].action, Action::Replaced);

    // A file that cannot be read changes nothing and is heard by no one.
    {
        std::ofstream damaged(folder / "bar.qvf", std::ios::binary | std::ios::trunc);
        // Overwrites the saved file with a short text that Load is expected to refuse.
        damaged << "1000\r\n0\r\n0\r\n5\r\n";
    }
    // Node 7 and the unsaved state give the failed Load something to lose.
    ASSERT_TRUE(document.Add(Node{7, 7}));
    heard.clear();
    Status loaded = document.Load();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(document.truss().nodeCount(), 4);
    EXPECT_TRUE(document.modified());

    // The folder "missing" does not exist, so Save fails and the document stays modified.
    document.SetPath((folder / "missing" / "bar.qvf").string());
    EXPECT_FALSE(document.Save());
    EXPECT_TRUE(document.modified());
    fs::remove_all(folder);
}

} // namespace
} // namespace quervale
