// Appending elements with their drawing, and the error messages the editing commands share.
#include "editing/ElementPlacer.h"

#include "model/NumberText.h"

namespace quervale {

ElementPlacer::ElementPlacer(Model& model, Canvas& canvas, Prompter& prompter, Messenger& messenger)
    : model_(model), canvas_(canvas), prompter_(prompter), messenger_(messenger) {}

bool ElementPlacer::Added(bool added) {
    if (!added)
        ShowError(kModelFullMessage);
    return added;
}

bool ElementPlacer::AddNode(double x, double y) {
    if (!Added(model_.AddNode({x, y})))
        return false;
    canvas_.DrawNode(x, y, GeneralNumberText(model_.nodeCount()));
    return true;
}

bool ElementPlacer::AddMember(const Node& end1, const Node& end2) {
    if (!Added(model_.AddMember({0, end1, end2, 0})))
        return false;
    canvas_.DrawMemberLine(end1, end2);
    return true;
}

bool ElementPlacer::AddForce(double x, double y, double magnitude, double angle) {
    if (!Added(model_.AddForce({x, y, magnitude, angle})))
        return false;
    canvas_.DrawForceArrow(x, y, GeneralNumberText(magnitude), angle, model_.forceCount());
    return true;
}

bool ElementPlacer::AddSupport(double x, double y, const char* kind) {
    Support support;
    support.Kind = kind;
    support.X = x;
    support.Y = y;
    if (!Added(model_.AddSupport(support)))
        return false;
    std::string number = GeneralNumberText(model_.supportCount());
    auto labels = model_.reactionLabelCount();
    if (IsHinge(support)) {
        canvas_.DrawReactionArrow(x, y, "V" + number, 270, static_cast<std::int16_t>(labels - 1));
        canvas_.DrawReactionArrow(x, y, "H" + number, 0, labels);
    } else {
        canvas_.DrawReactionArrow(x, y, "V" + number, 270, labels);
    }
    return true;
}

bool ElementPlacer::AskForce(double x, double y) {
    const char* title = "Insert force";
    std::string magnitude = prompter_.Ask("Magnitude:", title);
    if (magnitude.empty())
        return false;
    std::string angle = prompter_.Ask("ACW angle with horizontal:", title);
    if (angle.empty())
        return false;
    std::optional<double> m = ReadAnswer(magnitude);
    if (!m)
        return false;
    std::optional<double> a = ReadAnswer(angle);
    return a && AddForce(x, y, *m, *a);
}

std::optional<double> ElementPlacer::ReadAnswer(const std::string& answer) {
    std::optional<double> value = ReadNumber(answer);
    if (!value)
        ShowError("\"" + answer + "\" is not a usable number.");
    return value;
}

void ElementPlacer::ShowError(const std::string& text) {
    messenger_.Show(text, kErrorTitle, MessageIcon::Error);
}

} // namespace quervale
