// SPDX-License-Identifier: GPL-3.0-or-later
// The prompted element commands and Clear.
#include "EditingFixture.h"

namespace quervale {
namespace {

class ElementCommandsTest : public EditingFixture {
protected:
    void SetUp() override { document.SetOrigin(1000, 6000); }
};

TEST_F(ElementCommandsTest, NodeTakesUnroundedCoordinates) {
    prompter.Answer({"2.5", "-1"});
    EXPECT_TRUE(commands.PromptNode());
    ASSERT_EQ(truss.nodeCount(), 1);
    EXPECT_TRUE(SamePoint(truss.node(1).point(), {2.5, -1}));
    EXPECT_EQ(prompter.asked.at(0).title, "Node #1");
    EXPECT_EQ(prompter.asked.at(0).prompt, "X");
    EXPECT_EQ(prompter.asked.at(1).title, "Node #1");
    EXPECT_EQ(prompter.asked.at(1).prompt, "Y");
    ASSERT_NE(surface.label("lblNode1"), nullptr);
    EXPECT_EQ(surface.label("lblNode1")->left, 3500);

    prompter.Answer({"7", ""}); // an empty answer to Y adds nothing
    EXPECT_FALSE(commands.PromptNode());
    EXPECT_EQ(prompter.asked.at(2).title, "Node #2");
    EXPECT_EQ(truss.nodeCount(), 1);
}

TEST_F(ElementCommandsTest, MemberNumbersFollowTheirRoundingRules) {
    AddNodes({{0, 0}, {4, 0}, {2, 2}});
    struct Case {
        const char* first;
        const char* second;
        int from; // 0: refused
        int to;
        const char* error;
    };
    const Case cases[] = {
        {"2.5", "3", 2, 3, nullptr},
        {"2.6", "1", 3, 1, nullptr},
        {"3.4", "1", 0, 0, kNodeNotPresent},
        {"3", "3.5", 0, 0, kNodeNotPresent},
        {"3", "3.4", 0, 0, kMemberNeedsTwoPoints}, // node 3 to itself
        {"0", "1", 0, 0, kNodeNotPresent},
        {"0.4", "1", 0, 0, kNodeNotPresent},
        {"1", "-1", 0, 0, kNodeNotPresent},
        {"1", "99999", 0, 0, kNodeNotPresent},
        {"1", "1e999", 0, 0, "\"1e999\" is not a usable number."},
    };
    for (const auto& c : cases) {
        messenger.shown.clear();
        int before = truss.memberCount();
        prompter.Answer({c.first, c.second});
        EXPECT_EQ(commands.PromptMember(), c.from != 0) << c.first << " " << c.second;
        if (c.from != 0) {
            ASSERT_EQ(truss.memberCount(), before + 1);
            EXPECT_TRUE(SamePoint(truss.member(before + 1).End1, truss.node(c.from).point()));
            EXPECT_TRUE(SamePoint(truss.member(before + 1).End2, truss.node(c.to).point()));
            EXPECT_TRUE(messenger.shown.empty());
        } else {
            EXPECT_EQ(truss.memberCount(), before);
            EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.first << " " << c.second;
        }
    }
    EXPECT_EQ(prompter.asked.at(0).prompt, "First node #");
    EXPECT_EQ(prompter.asked.at(0).title, "");
    EXPECT_EQ(prompter.asked.at(1).prompt, "Second node #");
}

// An answer with no number at its start is refused with the message for unusable numbers, at
// every prompt; a number followed by other text is read as the number.
TEST_F(ElementCommandsTest, AnswersWithoutALeadingNumberAreRefused) {
    AddNodes({{0, 0}, {4, 0}});
    struct Case {
        bool (ElementCommands::*command)();
        std::initializer_list<std::string> answers;
        const char* refused; // nullptr: accepted
    };
    const Case cases[] = {
        {&ElementCommands::PromptNode, {"abc", "1"}, "abc"},
        {&ElementCommands::PromptNode, {"1", "-"}, "-"},
        {&ElementCommands::PromptNode, {"+", "1"}, "+"},
        {&ElementCommands::PromptNode, {" ", "1"}, " "},
        {&ElementCommands::PromptNode, {"12abc", "1,5"}, nullptr},
        {&ElementCommands::PromptMember, {"x", "2"}, "x"},
        {&ElementCommands::PromptMember, {"1", "two"}, "two"},
        {&ElementCommands::PromptForce, {"node"}, "node"},
        {&ElementCommands::PromptForce, {"1", "ten", "270"}, "ten"},
        {&ElementCommands::PromptForce, {"1", "10", "down"}, "down"},
        {&ElementCommands::PromptHinge, {"."}, "."},
        {&ElementCommands::PromptRoller, {"-e5"}, "-e5"},
    };
    for (const Case& c : cases) {
        messenger.shown.clear();
        prompter.Answer(c.answers);
        std::string before = std::to_string(truss.nodeCount()) + std::to_string(truss.forceCount());
        bool added = (commands.*c.command)();
        EXPECT_EQ(added, c.refused == nullptr) << *c.answers.begin();
        if (c.refused != nullptr) {
            EXPECT_EQ(Errors(), std::vector<std::string>{"\"" + std::string(c.refused) +
                                                         "\" is not a usable number."});
            EXPECT_EQ(std::to_string(truss.nodeCount()) + std::to_string(truss.forceCount()),
                      before);
        }
    }
    EXPECT_TRUE(SamePoint(truss.node(3).point(), {12, 1}));
}

TEST_F(ElementCommandsTest, MemberRefusesTwoNodesAtOnePoint) {
    AddNodes({{1, 1}, {1, 1}});
    prompter.Answer({"1", "2"});
    EXPECT_FALSE(commands.PromptMember());
    EXPECT_EQ(Errors(), std::vector<std::string>{kMemberNeedsTwoPoints});
}

TEST_F(ElementCommandsTest, CommandsNeedTheirNodesBeforeTheyAsk) {
    AddNodes({{0, 0}});
    EXPECT_FALSE(commands.PromptMember());
    EXPECT_TRUE(prompter.asked.empty());
    commands.Clear();
    EXPECT_FALSE(commands.PromptForce());
    EXPECT_FALSE(commands.PromptHinge());
    EXPECT_FALSE(commands.PromptRoller());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(ElementCommandsTest, NodeNumbersThatSelectNoNodeAreRefusedAtEveryCommand) {
    AddNodes({{0, 0}, {4, 0}, {2, 2}});
    for (const char* answer : {"0", "-1", "4", "99999", "1e999"}) {
        for (bool (ElementCommands::*command)() :
             {&ElementCommands::PromptForce, &ElementCommands::PromptHinge,
              &ElementCommands::PromptRoller}) {
            messenger.shown.clear();
            prompter.asked.clear();
            prompter.Answer({answer});
            EXPECT_FALSE((commands.*command)()) << answer;
            EXPECT_EQ(messenger.shown.size(), 1u) << answer;
            EXPECT_EQ(prompter.asked.size(), 1u) << "no further prompt after " << answer;
        }
    }
    EXPECT_EQ(truss.forceCount(), 0);
    EXPECT_EQ(truss.supportCount(), 0);
}

TEST_F(ElementCommandsTest, ForceAsksForItsNodeThenItsValues) {
    AddNodes({{0, 0}, {4, 0}, {2, 2}});
    prompter.Answer({"3", "10", "270"});
    EXPECT_TRUE(commands.PromptForce());
    ASSERT_EQ(truss.forceCount(), 1);
    EXPECT_EQ(truss.force(1).X, 2);
    EXPECT_EQ(truss.force(1).Y, 2);
    EXPECT_EQ(truss.force(1).Angle, 270);
    EXPECT_EQ(prompter.asked.at(0).title, "Specify the location of force");
    EXPECT_EQ(prompter.asked.at(1).title, "Insert force");
    EXPECT_EQ(surface.label("lblForce1")->caption, "10");

    prompter.Answer({"3", "10", ""});
    EXPECT_FALSE(commands.PromptForce());
    EXPECT_EQ(truss.forceCount(), 1);
}

TEST_F(ElementCommandsTest, SupportsTakeTheirNodesPointAndLabels) {
    AddNodes({{0, 0}, {4, 0}});
    prompter.Answer({"1", "2.5", "2"});
    EXPECT_TRUE(commands.PromptRoller());
    EXPECT_EQ(truss.reactionLabelCount(), 1);
    EXPECT_TRUE(commands.PromptHinge()); // 2.5 rounds to node 2
    EXPECT_EQ(truss.supportCount(), 2);
    EXPECT_EQ(truss.support(2).Kind, SupportKind::Hinge);
    EXPECT_EQ(truss.support(2).X, 4);
    EXPECT_EQ(truss.reactionLabelCount(), 3);
    EXPECT_EQ(surface.label("lblSupportForce2")->caption, "V2");
    EXPECT_EQ(surface.label("lblSupportForce3")->caption, "H2");
    EXPECT_EQ(prompter.asked.at(0).title, "Specify the node for roller");
    EXPECT_EQ(prompter.asked.at(1).title, "Specify the node number for hinge");
    EXPECT_TRUE(commands.PromptHinge()); // a second support at one point is allowed
    EXPECT_EQ(truss.reactionLabelCount(), 5);
}

TEST_F(ElementCommandsTest, ClearEmptiesTheModelAndTheCanvasOnly) {
    placement.ArmOrigin();
    placement.Click(1500, 5500);
    AddNodes({{0, 0}, {4, 0}});
    ASSERT_TRUE(placer.AddSupport({0, 0}, SupportKind::Hinge));
    ASSERT_TRUE(document.SetScaleText("500"));
    placement.HandleKey(Key::F1);

    EXPECT_TRUE(commands.Clear());
    EXPECT_EQ(truss.nodeCount(), 0);
    EXPECT_EQ(truss.reactionLabelCount(), 0);
    EXPECT_TRUE(surface.shapes().empty()); // the grid went too
    EXPECT_TRUE(surface.labels().empty());
    EXPECT_EQ(document.view().originX(), 1500);
    EXPECT_EQ(document.view().scale(), 500);
    // The node placement armed before stays armed.
    EXPECT_TRUE(placement.Click(1500, 5500));
    EXPECT_EQ(truss.nodeCount(), 1);
}

} // namespace
} // namespace quervale
