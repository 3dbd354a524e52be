// The prompted Node, Member, Force, Hinge and Roller commands, and Clear.
#include "editing/ElementCommands.h"

#include "model/NumberText.h"

namespace quervale {

ElementCommands::ElementCommands(Model& model, Canvas& canvas, ElementPlacer& placer,
                                 Prompter& prompter)
    : model_(model), canvas_(canvas), placer_(placer), prompter_(prompter) {}

std::optional<std::int16_t> ElementCommands::NodeNumber(const std::string& answer) {
    std::optional<double> value = placer_.ReadAnswer(answer);
    if (!value)
        return std::nullopt;
    double n = RoundHalfEven(*value);
    if (n < 1 || n > model_.nodeCount()) {
        placer_.ShowError(kNodeNotPresent);
        return std::nullopt;
    }
    return static_cast<std::int16_t>(n);
}

bool ElementCommands::Node() {
    std::string title = "Node #" + GeneralNumberText(model_.nodeCount() + 1);
    std::string x = prompter_.Ask("X", title);
    if (x.empty())
        return false;
    std::string y = prompter_.Ask("Y", title);
    if (y.empty())
        return false;
    std::optional<double> readX = placer_.ReadAnswer(x);
    if (!readX)
        return false;
    std::optional<double> readY = placer_.ReadAnswer(y);
    return readY && placer_.AddNode(*readX, *readY);
}

bool ElementCommands::Member() {
    if (model_.nodeCount() < 2)
        return false;
    std::string first = prompter_.Ask("First node #", "");
    if (first.empty())
        return false;
    std::string second = prompter_.Ask("Second node #", "");
    if (second.empty())
        return false;
    std::optional<double> a = placer_.ReadAnswer(first);
    if (!a)
        return false;
    // The first number is held against the count before it is rounded, so 3.4 with three
    // nodes is refused while a second number of 3.4 is node 3.
    if (*a > model_.nodeCount() || RoundHalfEven(*a) < 1) {
        placer_.ShowError(kNodeNotPresent);
        return false;
    }
    std::optional<std::int16_t> b = NodeNumber(second);
    if (!b)
        return false;
    const quervale::Node& end1 = model_.node(static_cast<int>(RoundHalfEven(*a)));
    const quervale::Node& end2 = model_.node(*b);
    if (SameNode(end1, end2)) {
        placer_.ShowError(kMemberNeedsTwoPoints);
        return false;
    }
    return placer_.AddMember(end1, end2);
}

bool ElementCommands::Force() {
    if (model_.nodeCount() < 1)
        return false;
    std::string node = prompter_.Ask("Node #", "Specify the location of force");
    if (node.empty())
        return false;
    std::optional<std::int16_t> n = NodeNumber(node);
    if (!n)
        return false;
    const quervale::Node& at = model_.node(*n);
    return placer_.AskForce(at.X, at.Y);
}

bool ElementCommands::Hinge() {
    return Support("hinge", "Specify the node number for hinge");
}

bool ElementCommands::Roller() {
    return Support("roller", "Specify the node for roller");
}

bool ElementCommands::Support(const char* kind, const char* title) {
    if (model_.nodeCount() < 1)
        return false;
    std::string node = prompter_.Ask("Node #", title);
    if (node.empty())
        return false;
    std::optional<std::int16_t> n = NodeNumber(node);
    if (!n)
        return false;
    const quervale::Node& at = model_.node(*n);
    return placer_.AddSupport(at.X, at.Y, kind);
}

bool ElementCommands::Clear() {
    canvas_.RemoveAllLabels();
    model_.ResetModel();
    canvas_.Clear();
    return true;
}

} // namespace quervale
