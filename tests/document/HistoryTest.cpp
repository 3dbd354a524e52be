// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: every operation taken back and done again exactly, the captions, the scale
// typed as one step, the memory cap, and what counts as unsaved.
#include "document/Document.h"

#include "io/SaveFileWriter.h"
#include "solver/Solve.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <string_view>

namespace quervale {
namespace {

// A triangle with a spare node and a second load, so that every kind of element has something
// to remove, and Solve has forces to write: a load where no node is would leave it nothing.
Model StartingModel() {
    Model model;
    Truss& truss = model.truss;
    for (Point p : {Point{0, 0}, Point{4, 0}, Point{2, 2}, Point{9, 9}})
        EXPECT_TRUE(truss.Add(Node{p.X, p.Y}));
    EXPECT_TRUE(truss.Add(Member{0, {0, 0}, {4, 0}, 0}));
    EXPECT_TRUE(truss.Add(Member{0, {4, 0}, {2, 2}, 0}));
    EXPECT_TRUE(truss.Add(Member{0, {2, 2}, {0, 0}, 0}));
    EXPECT_TRUE(truss.Add(Force{2, 2, 10, 270}));
    EXPECT_TRUE(truss.Add(Force{2, 2, 1, 0}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 4, 0}));
    model.view.SetOrigin(1440, 7200);
    return model;
}

struct StepCase {
    const char* caption;
    std::function<void(Document&)> operation;
};

const StepCase kStepCases[] = {
    {"Add node 5",
     [](Document& d) {
         (void)d.Add(Node{1, 1});
     }},
    {"Add member 4",
     [](Document& d) {
         (void)d.Add(Member{0, {0, 0}, {9, 9}, 0});
     }},
    {"Add force 3",
     [](Document& d) {
         (void)d.Add(Force{9, 9, 5, 45});
     }},
    {"Add hinge 3",
     [](Document& d) {
         (void)d.Add(Support{SupportKind::Hinge, "", false, 0, 0, 9, 9});
     }},
    {"Add roller 3",
     [](Document& d) {
         (void)d.Add(Support{SupportKind::Roller, "", false, 0, 0, 9, 9});
     }},
    {"Remove node 2", [](Document& d) { d.Remove<Node>(2); }},
    {"Remove member 1", [](Document& d) { d.Remove<Member>(1); }},
    {"Remove force 1", [](Document& d) { d.Remove<Force>(1); }},
    {"Remove hinge 1", [](Document& d) { d.Remove<Support>(1); }},
    {"Move node 1",
     [](Document& d) {
         d.MoveNode(1, {1, 1});
     }},
    {"Clear", [](Document& d) { d.Clear(); }},
    {"Set origin", [](Document& d) { d.SetOrigin(100, 200); }},
    {"Change scale", [](Document& d) { (void)d.SetScaleText("500 twips"); }},
    {"Solve", [](Document& d) { d.ApplySolveResult(Solve(d.truss())); }},
    {"Load bar.qvf",
     [](Document& d) {
         Model loaded;
         (void)loaded.view.SetScaleText("500");
         ASSERT_TRUE(loaded.truss.Add(Node{3, 3}));
         d.Replace(loaded);
     }},
    {"Open other.qvf",
     [](Document& d) {
         Model opened;
         ASSERT_TRUE(opened.truss.Add(Node{5, 5}));
         d.Open(opened, "/tmp/other.qvf");
     }},
};

class UndoesAndRedoes : public ::testing::TestWithParam<StepCase> {};

TEST_P(UndoesAndRedoes, EveryOperationToTheByte) {
    const StepCase& c = GetParam();
    Document document("/tmp/bar.qvf");
    document.Replace(StartingModel());
    std::string before = SaveFileText(document.model());

    c.operation(document);
    std::string after = SaveFileText(document.model());
    std::string pathAfter = document.path();
    ASSERT_NE(after, before);
    EXPECT_EQ(document.history().undoCaption(), c.caption);

    int heard = 0;
    document.AddListener([&](const Change& change) {
        EXPECT_EQ(change.subject, Subject::Model);
        EXPECT_EQ(change.action, Action::Restored);
        ++heard;
    });
    // Twice over: a step taken back and done again can be taken back again.
    for (int round = 1; round <= 2; ++round) {
        document.Undo();
        EXPECT_EQ(SaveFileText(document.model()), before) << round;
        EXPECT_EQ(document.path(), "/tmp/bar.qvf");
        EXPECT_EQ(document.history().undoCaption(), "Load bar.qvf");
        document.Redo();
        EXPECT_EQ(SaveFileText(document.model()), after) << round;
        EXPECT_EQ(document.path(), pathAfter);
        EXPECT_FALSE(document.history().canRedo());
    }
    EXPECT_EQ(heard, 4);
}

INSTANTIATE_TEST_SUITE_P(History, UndoesAndRedoes, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) {
                             std::string name = info.param.caption;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

TEST(History, ANewStepDropsWhatCouldBeRedoneAndCaptionsNameTheSteps) {
    Document document;
    EXPECT_FALSE(document.history().canUndo());
    EXPECT_EQ(document.history().undoCaption(), "");
    ASSERT_TRUE(document.Add(Node{0, 0}));
    ASSERT_TRUE(document.Add(Node{1, 0}));
    document.Undo();
    EXPECT_EQ(document.history().redoCaption(), "Add node 2");
    EXPECT_EQ(document.history().undoCaption(), "Add node 1");
    ASSERT_TRUE(document.Add(Member{0, {0, 0}, {5, 5}, 0}));
    EXPECT_FALSE(document.history().canRedo());
    document.Redo(); // nothing to redo: nothing happens
    EXPECT_EQ(document.truss().nodeCount(), 1);
}

TEST(History, AScaleTypedKeyByKeyIsOneStep) {
    Document document;
    for (const char* text : {"1", "15", "150", "1500"})
        (void)document.SetScaleText(text);
    ASSERT_TRUE(document.Add(Node{0, 0}));
    (void)document.SetScaleText("2");
    document.Undo();
    document.Undo();
    EXPECT_EQ(document.view().scaleText(), "1500");
    document.Undo();
    EXPECT_EQ(document.view().scaleText(), "1000");
    EXPECT_EQ(document.view().scale(), 1000);
    EXPECT_FALSE(document.history().canUndo());
}

TEST(History, UnsavedMeansAwayFromTheStateLastSavedOrLoaded) {
    Document document;
    EXPECT_FALSE(document.modified());
    ASSERT_TRUE(document.Add(Node{0, 0}));
    EXPECT_TRUE(document.modified());
    document.Undo();
    EXPECT_FALSE(document.modified());
    document.Redo();
    EXPECT_TRUE(document.modified());

    document.Replace(Model()); // as a Load does
    EXPECT_FALSE(document.modified());
    document.Undo();
    EXPECT_TRUE(document.modified());
    document.Redo();
    EXPECT_FALSE(document.modified());

    // A step undone and done again away from the saved state comes back to it.
    ASSERT_TRUE(document.Add(Node{1, 1}));
    document.Undo();
    ASSERT_TRUE(document.Add(Node{2, 2}));
    document.Undo();
    EXPECT_FALSE(document.modified());
    // A saved state that was undone and then replaced by another step is out of reach, though
    // the new step stands as many steps from the start as the saved one did.
    document.Undo();
    ASSERT_TRUE(document.Add(Node{3, 3}));
    EXPECT_TRUE(document.modified());
    document.Undo();
    EXPECT_TRUE(document.modified());
    document.Redo();
    EXPECT_TRUE(document.modified());

    document.Replace(Model());
    // The scale typed right after a save does not merge into the step before it.
    (void)document.SetScaleText("5");
    document.Undo();
    EXPECT_FALSE(document.modified());
}

TEST(History, KeepsWithinItsMemoryCapByForgettingTheOldestSteps) {
    Model model;
    std::string path;
    ResultsState results;
    // Each step puts in a table of 1000 nodes at x = i and keeps the table it took out, at
    // least 1000 nodes' worth: two steps fit under the cap, three do not.
    History history(3 * 1000 * sizeof(Node));
    for (int i = 1; i <= 5; ++i) {
        Transaction edits(model, path, results);
        edits.ReplaceTable(Table<Node>(1000, {static_cast<double>(i), 0}));
        history.Record({"Step " + std::to_string(i), std::move(edits)});
    }
    EXPECT_EQ(history.size(), 2u);
    EXPECT_LE(history.bytes(), 3 * 1000 * sizeof(Node));
    EXPECT_GE(history.bytes(), 2 * 1000 * sizeof(Node));
    while (history.Undo()) {
    }
    EXPECT_EQ(model.truss.node(1000).X, 3); // the steps to 1, 2 and 3 are forgotten
    // The state saved at the start is out of reach now.
    EXPECT_FALSE(history.AtSaved());
}

// A support's kind word can be as long as a file makes it: every step that keeps the support
// counts the word, so that the cap holds.
TEST(History, CountsTheLongKindWordsItsStepsKeep) {
    const std::string word(std::size_t{1} << 20, 'x');
    struct Case {
        const char* what;
        std::function<void(Document&)> operation;
    };
    const Case cases[] = {
        {"add",
         [&](Document& d) {
             ASSERT_TRUE(d.Add(Support{SupportKind::Other, word}));
         }},
        {"remove", [](Document& d) { d.Remove<Support>(d.truss().supportCount()); }},
        {"solve", [](Document& d) { d.ApplySolveResult(Solve(d.truss())); }},
        {"clear", [](Document& d) { d.Clear(); }},
        {"load", [](Document& d) { d.Replace(Model()); }},
    };
    for (const Case& c : cases) {
        Document document;
        Model start = StartingModel();
        if (std::string_view(c.what) != "add") {
            ASSERT_TRUE(start.truss.Add(Support{SupportKind::Other, word}));
        }
        document.Replace(start);
        std::size_t before = document.history().bytes();
        c.operation(document);
        EXPECT_GE(document.history().bytes() - before, word.size()) << c.what;
    }
}

} // namespace
} // namespace quervale
