// SPDX-License-Identifier: GPL-3.0-or-later
// The prompted Node, Member, Force, Hinge and Roller commands, and Clear.
#include "editing/ElementCommands.h"

#include "editing/SettingEdits.h"
#include "model/NumberText.h"

namespace quervale {

ElementCommands::ElementCommands(Document& document, ElementPlacer& placer, Prompter& prompter)
    : document_(document), placer_(placer), prompter_(prompter) {}

// A refused number is reported by ReadAnswer. The value is then rounded halves to even: 2.5 gives
// 2 and 3.5 gives 4. 0.4 rounds to 0 and is refused; with 3 nodes, 3.4 rounds to 3 and is
// accepted.
std::optional<int> ElementCommands::NodeNumber(const std::string& answer) {
    std::optional<double> value = placer_.ReadAnswer(answer);
    if (!value)
        return std::nullopt;
    double n = RoundHalfEven(*value);
    if (n < 1 || n > document_.truss().nodeCount()) {
        placer_.ShowError(kNodeNotPresent);
        return std::nullopt;
    }
    return static_cast<int>(n);
}

// The title names the number the new node will take, one past the count. Y is asked only after X
// has been accepted.
bool ElementCommands::PromptNode() {
    std::string title = "Node #" + GeneralNumberText(document_.truss().nodeCount() + 1);
    std::optional<double> x = placer_.AskValue("X", title, kCoordinateRange);
    if (!x)
        return false;
    std::optional<double> y = placer_.AskValue("Y", title, kCoordinateRange);
    return y && placer_.AddNode({*x, *y});
}

bool ElementCommands::PromptMember() {
    const Truss& truss = document_.truss();
    // With fewer than two nodes, the command ends before any question.
    if (truss.nodeCount() < 2)
        return false;
    std::string first = prompter_.Ask("First node #", "");
    if (first.empty())
        return false;
    std::optional<double> a = placer_.ReadAnswer(first);
    if (!a)
        return false;
    // The first number is held against the count before it is rounded, so 3.4 with three
    // nodes is refused while a second number of 3.4 is node 3.
    if (*a > truss.nodeCount() || RoundHalfEven(*a) < 1) {
        placer_.ShowError(kNodeNotPresent);
        return false;
    }
    std::string second = prompter_.Ask("Second node #", "");
    if (second.empty())
        return false;
    std::optional<int> b = NodeNumber(second);
    if (!b)
        return false;
    // The first number is rounded here the same way NodeNumber rounds.
    Point end1 = truss.node(static_cast<int>(RoundHalfEven(*a))).point();
    Point end2 = truss.node(*b).point();
    // Two different node numbers at the same point are refused as well.
    if (SamePoint(end1, end2)) {
        placer_.ShowError(kMemberNeedsTwoPoints);
        return false;
    }
    return placer_.AddMember(end1, end2);
}

bool ElementCommands::PromptForce() {
    if (document_.truss().nodeCount() < 1)
        return false;
    std::string node = prompter_.Ask("Node #", "Specify the location of force");
    if (node.empty())
        return false;
    std::optional<int> n = NodeNumber(node);
    if (!n)
        return false;
    return placer_.AskForce(document_.truss().node(*n).point());
}

// An empty answer cancels. A refusal from SetMemberEaFromText is shown, and its value tells
// whether the EA changed.
bool ElementCommands::PromptMemberEa(int member) {
    const std::string now =
        MemberEaText(document_.truss().member(member), document_.model().settings.defaultEa);
    std::string answer = prompter_.Ask("EA, now " + now + " (0 for the default)",
                                       "EA of member " + GeneralNumberText(member));
    if (answer.empty())
        return false;
    Result<bool> set = SetMemberEaFromText(document_, member, answer);
    if (!set) {
        placer_.ShowError(set.error());
        return false;
    }
    return set.value();
}

bool ElementCommands::PromptHinge() {
    return PromptSupport(SupportKind::Hinge, "Specify the node number for hinge");
}

bool ElementCommands::PromptRoller() {
    return PromptSupport(SupportKind::Roller, "Specify the node for roller");
}

// Without nodes, the command ends before asking.
bool ElementCommands::PromptSupport(SupportKind kind, const char* title) {
    if (document_.truss().nodeCount() < 1)
        return false;
    std::string node = prompter_.Ask("Node #", title);
    if (node.empty())
        return false;
    std::optional<int> n = NodeNumber(node);
    if (!n)
        return false;
    return placer_.AddSupport(document_.truss().node(*n).point(), kind);
}

bool ElementCommands::Clear() {
    // Clear always reports a change, even on an empty truss.
    document_.Clear();
    return true;
}

} // namespace quervale
