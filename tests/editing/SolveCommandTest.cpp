// SPDX-License-Identifier: GPL-3.0-or-later
// The Solve command: one rule whether the window solves its document, an export solves a copy,
// or the tool solves a file; current results taken as they are.
#include "editing/SolveCommand.h"

#include "../support/TriangleTruss.h"
#include "results/ReportText.h"

#include <gtest/gtest.h>

#include <string>

namespace quervale {
namespace {

// The values a solve writes into a truss, side by side.
void ExpectSameResults(const Truss& a, const Truss& b, const std::string& name) {
    ASSERT_EQ(a.memberCount(), b.memberCount()) << name;
    ASSERT_EQ(a.supportCount(), b.supportCount()) << name;
    for (int k = 1; k <= a.memberCount(); ++k)
        EXPECT_EQ(a.member(k).Thrust, b.member(k).Thrust) << name << ", member " << k;
    for (int s = 1; s <= a.supportCount(); ++s) {
        EXPECT_EQ(a.support(s).H, b.support(s).H) << name << ", support " << s;
        EXPECT_EQ(a.support(s).V, b.support(s).V) << name << ", support " << s;
        EXPECT_EQ(a.support(s).Solved, b.support(s).Solved) << name << ", support " << s;
    }
}

struct SizeCase {
    std::string name;
    Truss truss;
    std::string report;
};

Truss LoneHingeUnderALoad() {
    Truss truss;
    EXPECT_TRUE(truss.Add(Node{0, 0}));
    EXPECT_TRUE(truss.Add(Force{0, 0, 10, 270}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    return truss;
}

Truss LoneNodeWithABarToNowhere() {
    Truss truss;
    EXPECT_TRUE(truss.Add(Node{0, 0}));
    EXPECT_TRUE(truss.Add(Member{0, {0, 0}, {1, 0}, 3}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    return truss;
}

// However few its nodes, a model is solved, and the window, an export and the tool agree.
TEST(SolveCommand, SolvesEveryModelTheSameWayWhereverItIsAskedFor) {
    const SizeCase cases[] = {
        {"empty", Truss(), ""},
        {"lone hinge under a load", LoneHingeUnderALoad(), ""},
        {"lone node with a bar to nowhere", LoneNodeWithABarToNowhere(),
         "Member 1 not solved: one end is at no node\r\n"},
        {"triangle", TriangleTruss(), "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"},
    };
    for (const SizeCase& c : cases) {
        Document document;
        document.Open(Model{c.truss, {}}, "/tmp/model.qvf");
        const std::size_t steps = document.history().size();
        const Model given{c.truss, {}};
        const SolvedModel copy = SolveCommand::Solved(given);
        // A solve that writes no new value into the truss is no step of its own.
        bool writes = false;
        for (int k = 1; k <= given.truss.memberCount(); ++k)
            writes |= copy.model.truss.member(k).Thrust != given.truss.member(k).Thrust;
        for (int k = 1; k <= given.truss.supportCount(); ++k)
            writes |= copy.model.truss.support(k).Solved != given.truss.support(k).Solved;
        EXPECT_EQ(SolveCommand::Run(document), c.report) << c.name;
        EXPECT_EQ(document.history().size(), steps + (writes ? 1 : 0)) << c.name;
        EXPECT_EQ(document.history().undoCaption(), writes ? "Solve" : "Open model.qvf") << c.name;
        ASSERT_NE(document.results(), nullptr) << c.name;
        EXPECT_TRUE(document.resultsCurrent()) << c.name;
        EXPECT_EQ(SolveCommand::Run(document), c.report) << c.name;
        EXPECT_EQ(document.history().size(), steps + (writes ? 1 : 0)) << c.name;

        EXPECT_EQ(ReportText(copy.result, copy.model.truss), c.report) << c.name;
        ExpectSameResults(copy.model.truss, document.truss(), c.name);
        const SolvedModel exported = SolveCommand::ForExport(given, nullptr);
        ExpectSameResults(exported.model.truss, document.truss(), c.name);
    }

    // The lone hinge holds the whole load.
    const SolvedModel lone = SolveCommand::Solved(Model{LoneHingeUnderALoad(), {}});
    EXPECT_TRUE(lone.model.truss.support(1).Solved);
    EXPECT_NEAR(lone.model.truss.support(1).V, -10, 1e-12);
    EXPECT_NEAR(lone.model.truss.support(1).H, 0, 1e-12);
    // A bar that is not solved keeps what it had.
    EXPECT_EQ(
        SolveCommand::Solved(Model{LoneNodeWithABarToNowhere(), {}}).model.truss.member(1).Thrust,
        3);
}

TEST(SolveCommand, SolvesACopyAndLeavesTheModelGivenAsItWas) {
    const Model model{TriangleTruss(), {}};
    const SolvedModel solved = SolveCommand::Solved(model);
    EXPECT_TRUE(solved.result.members[1].solved);
    EXPECT_NEAR(solved.model.truss.member(1).Thrust, 5, 1e-6);
    EXPECT_TRUE(solved.model.truss.support(1).Solved);
    EXPECT_EQ(model.truss.member(1).Thrust, 0) << "the model given was changed";
    EXPECT_FALSE(model.truss.support(1).Solved);
}

// The results on show are exported as they are, not found again.
TEST(SolveCommand, AnExportTakesCurrentResultsAsTheyAre) {
    Model model{TriangleTruss(), {}};
    model.truss.member(1).Thrust = 42;
    SolveResult current;
    current.members = Table<MemberResult>(model.truss.memberCount());
    current.supports = Table<SupportResult>(model.truss.supportCount());
    current.members[1].force = 42;
    current.members[1].solved = true;
    const SolvedModel solved = SolveCommand::ForExport(model, &current);
    EXPECT_EQ(solved.result.members[1].force, 42);
    EXPECT_FALSE(solved.result.members[2].solved);
    EXPECT_EQ(solved.model.truss.member(1).Thrust, 42);
}

} // namespace
} // namespace quervale
