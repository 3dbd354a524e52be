// SPDX-License-Identifier: GPL-3.0-or-later
// The prompted element commands and Clear.
#include "EditingFixture.h"

#include "editing/SettingEdits.h"

namespace quervale {
namespace {

// All tests start on an empty model, with the origin placed at canvas point (1000, 6000).
class ElementCommandsTest : public EditingFixture {
protected:
    void SetUp() override { document.SetOrigin(1000, 6000); }
};

TEST_F(ElementCommandsTest, NodeTakesUnroundedCoordinates) {
    // The answers are queued and taken in the order the command asks: X first, then Y.
    prompter.Answer({"2.5", "-1"});
    EXPECT_TRUE(commands.PromptNode());
    ASSERT_EQ(truss.nodeCount(), 1);
    EXPECT_TRUE(SamePoint(truss.node(1).point(), {2.5, -1}));
    EXPECT_EQ(prompter.asked.at(0).title, "Node #1");
    EXPECT_EQ(prompter.asked.at(0).prompt, "X");
    EXPECT_EQ(prompter.asked.at(1).title, "Node #1");
    EXPECT_EQ(prompter.asked.at(1).prompt, "Y");
    ASSERT_NE(surface.label("lblNode1"), nullptr);
    // With the origin's x at 1000, node x 2.5 gives a label left of 3500.
    EXPECT_EQ(surface.label("lblNode1")->left, 3500);

    // "7" answers X and the empty Y cancels; the title still reads "Node #2" because it names the
    // number the next node would take.
    prompter.Answer({"7", ""}); // an empty answer to Y adds nothing
    EXPECT_FALSE(commands.PromptNode());
    EXPECT_EQ(prompter.asked.at(2).title, "Node #2");
    EXPECT_EQ(truss.nodeCount(), 1);
}

// The first and second answers are not read alike: "3.4" as a first answer is refused, while as a
// second it selects node 3; "2.5" gives node 2 and "2.6" node 3.
TEST_F(ElementCommandsTest, MemberNumbersFollowTheirRoundingRules) {
    AddNodes({{0, 0}, {4, 0}, {2, 2}});
    struct Case {
        const char* first;
        const char* second;
        // from is 0 for a refused case, and to is then unused; error is null for an accepted one.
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
        // A first number that selects no node is refused before the second is asked for.
        bool firstRefused = c.error == kNodeNotPresent && std::string(c.second) == "1";
        // Answers no prompt took are taken back here, so a refused first answer leaves its second
        // one behind and does not carry it into the next case.
        EXPECT_EQ(prompter.TakeUnused(),
                  firstRefused ? std::vector<std::string>{c.second} : std::vector<std::string>{})
            << c.first << " " << c.second;
        if (c.from != 0) {
            ASSERT_EQ(truss.memberCount(), before + 1);
            // The new member's number is the old count plus one, and its ends are the points of
            // the nodes chosen.
            EXPECT_TRUE(SamePoint(truss.member(before + 1).End1, truss.node(c.from).point()));
            EXPECT_TRUE(SamePoint(truss.member(before + 1).End2, truss.node(c.to).point()));
            EXPECT_TRUE(messenger.shown.empty());
        } else {
            EXPECT_EQ(truss.memberCount(), before);
            EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.first << " " << c.second;
        }
    }
    // asked holds every prompt from every case, so indices 0 and 1 are the first case's two
    // questions.
    EXPECT_EQ(prompter.asked.at(0).prompt, "First node #");
    EXPECT_EQ(prompter.asked.at(0).title, "");
    EXPECT_EQ(prompter.asked.at(1).prompt, "Second node #");
}

// An answer with no number at its start, or one outside what the view can draw, is refused at
// once, with the reason, before the next question; a number followed by other text is read as
// the number.
TEST_F(ElementCommandsTest, EachAnswerIsCheckedAsItIsGiven) {
    // Two nodes let the member and force commands reach their value questions; the two accepted
    // node cases add nodes 3 and 4.
    AddNodes({{0, 0}, {4, 0}});
    // The exact range texts: coordinates to 1e9, magnitudes to 1e12, angles to 360, each bound
    // included.
    const std::string coordinate = "a co-ordinate must be from -1000000000 to 1000000000.";
    const std::string magnitude = "a magnitude must be from -1000000000000 to 1000000000000.";
    const std::string angle = "an angle must be from -360 to 360.";
    auto unusable = [](const char* answer) {
        return "\"" + std::string(answer) + "\" is not a usable number.";
    };
    auto outside = [](const char* answer, const std::string& range) {
        return "\"" + std::string(answer) + "\" is out of range: " + range;
    };
    struct Case {
        // A pointer to a member function lets one table drive all five commands.
        bool (ElementCommands::*command)();
        std::vector<std::string> answers;
        std::string error; // empty: accepted
        // The answers left unasked once a refusal stops the questions.
        std::vector<std::string> unused;
    };
    // "12abc" reads as 12 and "1,5" as 1; "1e308" is a number but out of range, while the bounds
    // 1e9, -1e9, -1e12 and -360 are accepted; "-e5" and "." hold no number.
    const Case cases[] = {
        {&ElementCommands::PromptNode, {"abc", "1"}, unusable("abc"), {"1"}},
        {&ElementCommands::PromptNode, {"1", "-"}, unusable("-"), {}},
        {&ElementCommands::PromptNode, {"+", "1"}, unusable("+"), {"1"}},
        {&ElementCommands::PromptNode, {" ", "1"}, unusable(" "), {"1"}},
        {&ElementCommands::PromptNode, {"1e308", "1"}, outside("1e308", coordinate), {"1"}},
        {&ElementCommands::PromptNode,
         {"1", "-1000000001"},
         outside("-1000000001", coordinate),
         {}},
        {&ElementCommands::PromptNode, {"1e9", "-1e9"}, "", {}},
        {&ElementCommands::PromptNode, {"12abc", "1,5"}, "", {}},
        {&ElementCommands::PromptMember, {"x", "2"}, unusable("x"), {"2"}},
        {&ElementCommands::PromptMember, {"1", "two"}, unusable("two"), {}},
        {&ElementCommands::PromptForce, {"node", "10", "270"}, unusable("node"), {"10", "270"}},
        {&ElementCommands::PromptForce, {"1", "ten", "270"}, unusable("ten"), {"270"}},
        {&ElementCommands::PromptForce, {"1", "10", "down"}, unusable("down"), {}},
        {&ElementCommands::PromptForce,
         {"1", "1e308", "270"},
         outside("1e308", magnitude),
         {"270"}},
        {&ElementCommands::PromptForce, {"1", "10", "361"}, outside("361", angle), {}},
        {&ElementCommands::PromptForce, {"1", "-1e12", "-360"}, "", {}},
        {&ElementCommands::PromptHinge, {"."}, unusable("."), {}},
        {&ElementCommands::PromptRoller, {"-e5"}, unusable("-e5"), {}},
    };
    for (const Case& c : cases) {
        messenger.shown.clear();
        // Answers are queued one at a time, in the same order as a single call with all of them
        // would queue them.
        for (const std::string& answer : c.answers)
            prompter.Answer({answer});
        // A refused command must leave both the node and the force counts as they were.
        std::string before = std::to_string(truss.nodeCount()) + std::to_string(truss.forceCount());
        bool added = (commands.*c.command)();
        EXPECT_EQ(added, c.error.empty()) << c.answers.front();
        EXPECT_EQ(prompter.TakeUnused(), c.unused) << c.answers.front();
        if (!c.error.empty()) {
            EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
            EXPECT_EQ(std::to_string(truss.nodeCount()) + std::to_string(truss.forceCount()),
                      before);
        }
    }
    // Nodes 3 and 4 come from the two accepted node cases in table order, and force 1 from the one
    // accepted force case.
    EXPECT_TRUE(SamePoint(truss.node(3).point(), {1e9, -1e9}));
    EXPECT_TRUE(SamePoint(truss.node(4).point(), {12, 1}));
    EXPECT_EQ(truss.force(1).Magnitude, -1e12);
}

TEST_F(ElementCommandsTest, MemberRefusesTwoNodesAtOnePoint) {
    // Two nodes with different numbers but one point give a member of zero length, refused with
    // the same message as a node joined to itself.
    AddNodes({{1, 1}, {1, 1}});
    prompter.Answer({"1", "2"});
    EXPECT_FALSE(commands.PromptMember());
    EXPECT_EQ(Errors(), std::vector<std::string>{kMemberNeedsTwoPoints});
}

TEST_F(ElementCommandsTest, CommandsNeedTheirNodesBeforeTheyAsk) {
    AddNodes({{0, 0}});
    // With one node a member has no second end, so the command refuses before asking anything.
    EXPECT_FALSE(commands.PromptMember());
    EXPECT_TRUE(prompter.asked.empty());
    // Clear removes the only node, so the force and support commands have no node to ask for.
    commands.Clear();
    EXPECT_FALSE(commands.PromptForce());
    EXPECT_FALSE(commands.PromptHinge());
    EXPECT_FALSE(commands.PromptRoller());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(ElementCommandsTest, NodeNumbersThatSelectNoNodeAreRefusedAtEveryCommand) {
    AddNodes({{0, 0}, {4, 0}, {2, 2}});
    // "4" is one past the last node, "1e999" is not usable at all; each is refused at the first
    // question.
    for (const char* answer : {"0", "-1", "4", "99999", "1e999"}) {
        for (bool (ElementCommands::*command)() :
             {&ElementCommands::PromptForce, &ElementCommands::PromptHinge,
              &ElementCommands::PromptRoller}) {
            messenger.shown.clear();
            // Clearing asked makes its size count only this command's prompts.
            prompter.asked.clear();
            prompter.Answer({answer});
            EXPECT_FALSE((commands.*command)()) << answer;
            EXPECT_EQ(messenger.shown.size(), 1u) << answer;
            // A refused node number ends the command with one message and no further question.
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
    // The force takes the point of node 3, (2, 2), not the number typed.
    EXPECT_EQ(truss.force(1).X, 2);
    EXPECT_EQ(truss.force(1).Y, 2);
    EXPECT_EQ(truss.force(1).Angle, 270);
    EXPECT_EQ(prompter.asked.at(0).title, "Specify the location of force");
    EXPECT_EQ(prompter.asked.at(1).title, "Insert force");
    EXPECT_EQ(surface.label("lblForce1")->caption, "10");

    // The empty third answer cancels the angle, so no force is added even though the node and
    // magnitude were usable.
    prompter.Answer({"3", "10", ""});
    EXPECT_FALSE(commands.PromptForce());
    EXPECT_EQ(truss.forceCount(), 1);
}

TEST_F(ElementCommandsTest, SupportsTakeTheirNodesPointAndLabels) {
    AddNodes({{0, 0}, {4, 0}});
    // The queue spans calls: "1" answers the roller, "2.5" the first hinge and "2" the second
    // hinge.
    prompter.Answer({"1", "2.5", "2"});
    EXPECT_TRUE(commands.PromptRoller());
    // A roller adds one reaction label and a hinge two, so the count goes 1, 3, 5.
    EXPECT_EQ(truss.reactionLabelCount(), 1);
    EXPECT_TRUE(commands.PromptHinge()); // 2.5 rounds to node 2
    EXPECT_EQ(truss.supportCount(), 2);
    EXPECT_EQ(truss.support(2).Kind, SupportKind::Hinge);
    EXPECT_EQ(truss.support(2).X, 4);
    EXPECT_EQ(truss.reactionLabelCount(), 3);
    // Reaction labels are numbered across all supports: the roller's is 1, so the hinge's are 2
    // and 3.
    EXPECT_EQ(surface.label("lblSupportForce2")->caption, "V2");
    EXPECT_EQ(surface.label("lblSupportForce3")->caption, "H2");
    EXPECT_EQ(prompter.asked.at(0).title, "Specify the node for roller");
    EXPECT_EQ(prompter.asked.at(1).title, "Specify the node number for hinge");
    EXPECT_TRUE(commands.PromptHinge()); // a second support at one point is allowed
    EXPECT_EQ(truss.reactionLabelCount(), 5);
}

// What each typed EA gives the member, or the message it is refused with; an answer that gives
// what the member has already changes nothing, and each change is one step Undo takes back.
TEST_F(ElementCommandsTest, MemberEaTakesAValueAboveZeroOrTheDefault) {
    AddNodes({{0, 0}, {4, 0}});
    ASSERT_TRUE(document.Add(Member{0, {0, 0}, {4, 0}, 0}));
    // The default EA is 200, which the refusal text and the prompt show.
    document.SetDefaultEa(200);
    const std::string refused = "EA is a number above 0, or 0 for the default EA (200).";
    // "200 (default)" is the list's text for the default, taken back as it is; 200 typed is the
    // member's own EA, however equal to the default.
    struct Case {
        const char* answer;
        // Reserved holds the member's EA, 0 standing for the default; " 2.5E+04 " is trimmed and
        // read as 25000, while "5 kN" is refused here even though PromptNode read "12abc" as 12.
        double reserved; // after the answer; the member starts at 0
        bool changes;
        std::string error;
    };
    const Case cases[] = {
        {"5000", 5000, true, ""},   {" 2.5E+04 ", 25000, true, ""},  {"0", 0, false, ""},
        {"Default", 0, false, ""},  {"200 (default)", 0, false, ""}, {"200", 200, true, ""},
        {"-1", 0, false, refused},  {"stiff", 0, false, refused},    {"1e999", 0, false, refused},
        {"NaN", 0, false, refused}, {"5 kN", 0, false, refused},
    };
    for (const Case& c : cases) {
        messenger.shown.clear();
        // Each case must end at this caption: a change is undone below, and an answer that changes
        // nothing adds no step.
        std::string stepBefore = document.history().undoCaption();
        prompter.Answer({c.answer});
        EXPECT_EQ(commands.PromptMemberEa(1), c.changes) << c.answer;
        EXPECT_EQ(truss.member(1).Reserved, c.reserved) << c.answer;
        EXPECT_EQ(Errors(),
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.answer;
        if (c.changes) {
            EXPECT_EQ(document.history().undoCaption(), "Set EA of member 1") << c.answer;
            // Undo puts Reserved back to 0, so every case starts from a member on the default.
            document.Undo();
            EXPECT_EQ(truss.member(1).Reserved, 0) << c.answer;
        }
        EXPECT_EQ(document.history().undoCaption(), stepBefore) << c.answer;
    }
    EXPECT_EQ(prompter.asked.at(0).title, "EA of member 1");
    // The prompt shows "200 (default)" because the member's own EA is 0.
    EXPECT_EQ(prompter.asked.at(0).prompt, "EA, now 200 (default) (0 for the default)");

    // Back to the default from a value of the member's own.
    document.SetMemberEa(1, 7);
    // From an EA of 7, "0" is a change back to the default and so returns true.
    prompter.Answer({"0"});
    EXPECT_TRUE(commands.PromptMemberEa(1));
    EXPECT_EQ(truss.member(1).Reserved, 0);
    // An empty answer cancels and changes nothing.
    prompter.Answer({""}); // cancelled
    EXPECT_FALSE(commands.PromptMemberEa(1));
}

// The settings window's fields: units are trimmed labels, the default EA a value above 0.
TEST_F(ElementCommandsTest, SettingsTakeUnitsAndADefaultEa) {
    // Result<bool> is false when the text is refused; its value tells whether the setting changed,
    // so " kN " is trimmed and the same "kN" again gives false.
    Result<bool> force = SetForceUnitFromText(document, " kN ");
    ASSERT_TRUE(force);
    EXPECT_TRUE(force.value());
    EXPECT_EQ(document.model().settings.forceUnit, "kN");
    EXPECT_FALSE(SetForceUnitFromText(document, "kN").value());
    // 33 characters is one over the 32 allowed.
    Result<bool> tooLong = SetLengthUnitFromText(document, std::string(33, 'm'));
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(tooLong.error(), "The length unit is longer than 32 characters.");
    // The escape character is refused, so the length unit stays empty.
    Result<bool> control = SetLengthUnitFromText(document, "m\x1b");
    ASSERT_FALSE(control);
    EXPECT_EQ(control.error(), "The length unit holds a control character.");
    EXPECT_EQ(document.model().settings.lengthUnit, "");
    // Markup is kept as plain text.
    EXPECT_TRUE(SetLengthUnitFromText(document, "<b>m</b>").value());
    EXPECT_EQ(document.model().settings.lengthUnit, "<b>m</b>");

    // Zero, negative, empty, text and overflowing answers are refused with one message.
    for (const char* bad : {"0", "-3", "", "x", "1e999"}) {
        Result<bool> ea = SetDefaultEaFromText(document, bad);
        ASSERT_FALSE(ea) << bad;
        EXPECT_EQ(ea.error(), "The default EA is a number above 0.");
    }
    // "2.1e5" is read as 210000 and recorded as one undoable step.
    EXPECT_TRUE(SetDefaultEaFromText(document, "2.1e5").value());
    EXPECT_EQ(document.model().settings.defaultEa, 210000);
    EXPECT_EQ(document.history().undoCaption(), "Set default EA");
}

TEST_F(ElementCommandsTest, ClearEmptiesTheModelAndTheCanvasOnly) {
    // Before Clear: the origin moved to (1500, 5500), two nodes and a hinge, the scale set to 500,
    // and node placement armed with F1.
    placement.ArmOrigin();
    placement.Click(1500, 5500);
    AddNodes({{0, 0}, {4, 0}});
    ASSERT_TRUE(placer.AddSupport({0, 0}, SupportKind::Hinge));
    ASSERT_TRUE(document.SetScaleText("500"));
    placement.HandleKey(Key::F1);

    EXPECT_TRUE(commands.Clear());
    EXPECT_EQ(truss.nodeCount(), 0);
    EXPECT_EQ(truss.reactionLabelCount(), 0);
    // The grid is drawn on this surface too, so after Clear no shapes at all remain.
    EXPECT_TRUE(surface.shapes().empty()); // the grid went too
    EXPECT_TRUE(surface.labels().empty());
    // Clear keeps the view: the origin and the scale stay as they were set.
    EXPECT_EQ(document.view().originX(), 1500);
    EXPECT_EQ(document.view().scale(), 500);
    // The node placement armed before stays armed.
    EXPECT_TRUE(placement.Click(1500, 5500));
    EXPECT_EQ(truss.nodeCount(), 1);
}

} // namespace
} // namespace quervale
