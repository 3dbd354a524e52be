// SPDX-License-Identifier: GPL-3.0-or-later
// The report as users read it, line by line, from results made by hand: the words of every
// verdict, the order of the member lines, the names members go by, and the reasons.
#include "results/ReportText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quervale {
namespace {

// A member between two nodes (0 for an end at no node), solved at `order` when order > 0.
struct Bar {
    // Brace order is node1, node2, force, order, fault, so {4, 10, 0.0004, 4} is a bar from node 4
    // to node 10 with force 0.0004, solved fourth; {1, 2} alone is an unsolved bar with no fault.
    int node1;
    int node2;
    double force = 0;
    int order = 0;
    MemberFault fault = MemberFault::None;
};

// {false} marks a support as not solved with no reason given; {false, SupportFault::AtNoNode} also
// makes the report say why.
struct Held {
    bool solved = true;
    SupportFault fault = SupportFault::None;
};

// Builds the SolveResult by hand, with no solve run, so each report line can be traced to one
// field. Tables are filled from index 1, so bars[0] becomes member 1 and supports[0] becomes
// support 1, matching the numbers the report prints, such as "Member #4" and "Support 2".
SolveResult Found(SolveState state, SolveMethod method, const std::vector<Bar>& bars,
                  const std::vector<Held>& supports = {}) {
    SolveResult result;
    result.state = state;
    result.method = method;
    result.members = Table<MemberResult>(static_cast<int>(bars.size()));
    for (std::size_t k = 0; k < bars.size(); ++k) {
        MemberResult& member = result.members[static_cast<int>(k) + 1];
        member.node1 = bars[k].node1;
        member.node2 = bars[k].node2;
        member.force = bars[k].force;
        member.order = bars[k].order;
        // A bar counts as solved only when it has an order, so any bar written without one is
        // reported as "not solved".
        member.solved = bars[k].order > 0;
        member.fault = bars[k].fault;
    }
    result.supports = Table<SupportResult>(static_cast<int>(supports.size()));
    for (std::size_t s = 0; s < supports.size(); ++s) {
        SupportResult& support = result.supports[static_cast<int>(s) + 1];
        support.solved = supports[s].solved;
        support.fault = supports[s].fault;
    }
    return result;
}

// Marks nodes 1 to count as able to move. With 22 the report lists nodes 1 to 20 and ends with
// "and 2 more".
SolveResult WithMovingNodes(SolveResult result, int count) {
    for (int node = 1; node <= count; ++node)
        result.nodesThatCanMove.push_back(node);
    return result;
}

// The count picks the wording: 2 gives "2 more members or supports", while 1 gives the singular "1
// more member or support".
SolveResult WithRedundants(SolveResult result, int redundants) {
    result.redundants = redundants;
    return result;
}

// Each fault pairs a force number with a ForceFault, and its line comes before every member line.
SolveResult WithLoadFaults(SolveResult result, std::vector<LoadFault> faults) {
    result.loadFaults = std::move(faults);
    return result;
}

// Node 0 is passed where the reason names no node, as in the near-mechanism, not-finite and
// unfactorised cases. The messages render as their expected text shows: {2, 1, 0} gives "at node 2
// for member 12", {3, 0, 1} gives "at node 3 for support 1", and {4, 0, 0} names the node alone.
SolveResult Unreliable(SolveResult result, Unreliability why, int node,
                       std::vector<JointMessage> messages = {}) {
    result.unreliability = why;
    result.unbalancedNode = node;
    result.jointMessages = std::move(messages);
    return result;
}

// One parameter of the suite. Its name becomes the test's name through the generator passed to
// INSTANTIATE_TEST_SUITE_P.
struct ReportCase {
    const char* name;
    SolveResult result;
    std::string report;
};

// gtest calls this to print a parameter when a case fails, so a failure shows only the case name
// and not the raw bytes of the SolveResult.
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

using State = SolveState;
using Method = SolveMethod;

// The expected text appends this straight after "do not balance node N", so it starts with a
// comma.
const std::string kNotReliableTail =
    ", so none is shown: the truss is too near a mechanism, or its sizes too extreme, to solve "
    "reliably.\r\n";

// In the first case, lines follow the solve order, not the member number. Bar 3-1, solved second,
// prints as "13". Forces round to three decimals: -7.0710678 becomes -7.071, -7.0716 becomes
// -7.072, and 0.0004 becomes 0.
const ReportCase kReportCases[] = {
    {"JointsInTheOrderFoundRoundedToThreeDecimals",
     Found(State::Solved, Method::Joints,
           {{1, 2, 5, 1}, {2, 3, -7.0710678, 3}, {3, 1, -7.0716, 2}, {4, 10, 0.0004, 4}}),
     "Member 12=5\r\nMember 13=-7.072\r\nMember 23=-7.071\r\nMember 410=0\r\n"},
    {"NamesFromTheNodesAtTheEnds",
     Found(State::Solved, Method::Joints, {{3, 3, 1, 1}, {0, 2, 2, 2}, {12, 2, 3, 3}, {0, 0}},
           {{false, SupportFault::AtNoNode}}),
     "Member 33=1\r\nMember 2=2\r\nMember 212=3\r\nMember #4 not solved\r\n"
     "Support 1 not solved: it is at no node\r\n"},
    {"StiffnessSaysHowManyMoreThanNeeded",
     WithRedundants(Found(State::Solved, Method::Stiffness, {{1, 2, 1.5, 1}, {1, 3, -2, 2}}), 2),
     "Statically indeterminate: 2 more members or supports than needed. Forces from the "
     "stiffness method, every member with the same EA.\r\nMember 12=1.5\r\nMember 13=-2\r\n"},
    {"StiffnessSaysOneMoreInTheSingular",
     WithRedundants(Found(State::Solved, Method::Stiffness, {{1, 2, 1.5, 1}}), 1),
     "Statically indeterminate: 1 more member or support than needed. Forces from the "
     "stiffness method, every member with the same EA.\r\nMember 12=1.5\r\n"},
    {"EquilibriumNotesWhereTheJointsStopped",
     Found(State::Solved, Method::Equilibrium, {{1, 2, 1, 2}, {2, 3, 2, 1}}),
     "Member 23=2\r\nMember 12=1\r\nNote: the method of joints stops at this truss; the other "
     "forces come from the equilibrium of the whole truss.\r\n"},
    {"MechanismNamesTwentyNodesAndCountsTheRest",
     WithMovingNodes(Found(State::Mechanism, Method::None, {{1, 2}}, {{false}}), 22),
     "The truss can move: it is a mechanism.\r\nNodes that can move: 1, 2, 3, 4, 5, 6, 7, 8, 9, "
     "10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and 2 more\r\nMember 12 not solved\r\n"
     "Support 1 not solved\r\n"},
    {"MechanismWithoutNodesNamed", Found(State::Mechanism, Method::None, {}),
     "The truss can move: it is a mechanism.\r\n"},
    {"CannotHoldEndsInsideItsLine", Found(State::CannotHold, Method::None, {{1, 2}}, {{false}}),
     "The supports cannot hold these loads: the truss is not in equilibrium."},
    {"CannotHoldThenOnlyWhatCannotTakePart",
     Found(
         State::CannotHold, Method::None,
         {{1, 2}, {0, 0, 0, 0, MemberFault::EndsAtNoNode}, {3, 0, 0, 0, MemberFault::EndAtNoNode}},
         {{false}, {false, SupportFault::AtNoFinitePlace}}),
     "The supports cannot hold these loads: the truss is not in equilibrium.\r\n"
     "Member #2 not solved: its ends are at no node\r\n"
     "Member 3 not solved: one end is at no node\r\n"
     "Support 2 not solved: it is at no finite place\r\n"},
    {"LoadsTheTrussCannotCarry",
     WithLoadFaults(
         Found(State::CannotHold, Method::None,
               {{1, 2},
                {4, 4, 0, 0, MemberFault::EndsAtOnePoint},
                {5, 0, 0, 0, MemberFault::EndAtNoFinitePlace}}),
         {{1, ForceFault::AtNoNode}, {2, ForceFault::AtNoFinitePlace}, {3, ForceFault::NotFinite}}),
     "Force 1 is at no node: the truss cannot carry it.\r\n"
     "Force 2 is at no finite place: the truss cannot carry it.\r\n"
     "Force 3 has no finite size or direction: the truss cannot carry it.\r\n"
     "Member 12 not solved\r\nMember 44 not solved: both ends are at one point\r\n"
     "Member 5 not solved: an end is at no finite place\r\n"},
    {"UnbalancedNamesTheNode",
     Unreliable(Found(State::NotReliable, Method::None, {{1, 2}}), Unreliability::Unbalanced, 7),
     "The forces found do not balance node 7" + kNotReliableTail + "Member 12 not solved\r\n"},
    {"NearMechanism",
     Unreliable(Found(State::NotReliable, Method::None, {}), Unreliability::NearMechanism, 0),
     "The truss is too close to a mechanism for its forces to be found.\r\n"},
    {"NotFinite",
     Unreliable(Found(State::NotReliable, Method::None, {}), Unreliability::NotFinite, 0),
     "The forces are too large to compute: they pass the largest number there is.\r\n"},
    {"Unfactorised",
     Unreliable(Found(State::NotReliable, Method::None, {}), Unreliability::Unfactorised, 0),
     "The equations of the whole truss could not be solved: there is not enough memory.\r\n"},
    // A joint's message ends at its question mark; what follows starts a line of its own.
    {"JointMessagesEachOnTheirOwnLines",
     Unreliable(Found(State::NotReliable, Method::None, {{1, 2}, {2, 3}}, {{false}}),
                Unreliability::Unbalanced, 2, {{2, 1, 0}, {3, 0, 1}, {4, 0, 0}}),
     "The forces found do not balance node 2" + kNotReliableTail +
         "\r\nSomething went wrong at node 2 for member 12\r\nSomething wrong with the system?"
         "\r\nSomething went wrong at node 3 for support 1\r\nSomething wrong with the system?"
         "\r\nSomething went wrong at node 4\r\nSomething wrong with the system?"
         "\r\nMember 12 not solved\r\nMember 23 not solved\r\nSupport 1 not solved\r\n"},
    {"NothingToSolve", Found(State::Solved, Method::None, {}), ""},
};

class WritesTheReport : public ::testing::TestWithParam<ReportCase> {};

// The truss is empty, so everything in the report comes from the hand-made result.
TEST_P(WritesTheReport, LineByLine) {
    const ReportCase& c = GetParam();
    Truss truss;
    EXPECT_EQ(ReportText(c.result, truss), c.report);
}

// gtest accepts only letters, digits and underscores in parameter names, which is why every case
// name is written in that form.
INSTANTIATE_TEST_SUITE_P(ReportText, WritesTheReport, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The numbers are the same whatever the units; a first line names those the model has, and a
// model with none reports as it always did.
TEST(ReportText, NamesTheUnitsOnAFirstLine) {
    // The result has no members or supports and no method, so without units its report is empty.
    // Any text in a case is therefore the units line alone.
    const SolveResult result = Found(State::Solved, Method::None, {});
    Truss truss;
    struct Case {
        AnalysisSettings settings;
        std::string report;
    };
    // Braces fill an int, the force unit, the length unit, then name and value pairs. The second
    // case shows that neither the int nor the pairs produce a line; only the unit strings do.
    const Case cases[] = {
        {{}, ""},
        {{5, "", "", {{"Colour", "blue"}}}, ""},
        {{1, "kN", "", {}}, "Forces in kN.\r\n"},
        {{1, "", "m", {}}, "Lengths in m.\r\n"},
        {{1, "kN", "m", {}}, "Forces in kN, lengths in m.\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportText(result, truss, c.settings), c.report) << c.report;
    // For a truss the supports cannot hold, the units line is simply put in front of the report
    // written without units, which is otherwise unchanged.
    const SolveResult cannotHold = Found(State::CannotHold, Method::None, {});
    EXPECT_EQ(ReportText(cannotHold, truss, {1, "lbf", "", {}}),
              "Forces in lbf.\r\n" + ReportText(cannotHold, truss));
}

// Two-digit node numbers are joined with no separator, so nodes 10 and 4 give "410". An end at
// node 0 is left out, and a bar with both ends at 0 is named "#" followed by its member number.
TEST(MemberName, IsTheNodesAtItsEndsInAscendingOrderOrItsNumber) {
    struct Case {
        Bar bar;
        const char* name;
    };
    const Case cases[] = {
        {{1, 2}, "12"}, {{2, 1}, "12"}, {{10, 4}, "410"}, {{3, 3}, "33"},
        {{0, 2}, "2"},  {{2, 0}, "2"},  {{0, 0}, "#1"},   {{99999, 99998}, "9999899999"},
    };
    // Each case is a one-member result, so the name asked for is always that of member 1.
    for (const Case& c : cases) {
        SolveResult result = Found(State::Solved, Method::None, {c.bar});
        EXPECT_EQ(MemberName(result, 1), c.name) << c.bar.node1 << ", " << c.bar.node2;
    }
}

} // namespace
} // namespace quervale
