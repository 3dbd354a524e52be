// SPDX-License-Identifier: GPL-3.0-or-later
// Appending elements, and the error messages the editing commands share.
#include "editing/ElementPlacer.h"

#include "model/NumberText.h"

namespace quervale {

ElementPlacer::ElementPlacer(Document& document, Prompter& prompter, Messenger& messenger)
    : document_(document), prompter_(prompter), messenger_(messenger) {}

bool ElementPlacer::Added(bool added) {
    if (!added)
        ShowError(kModelFullMessage);
    return added;
}

bool ElementPlacer::AddNode(const Point& at) {
    return Added(document_.Add(Node{at.X, at.Y}));
}

bool ElementPlacer::AddMember(const Point& end1, const Point& end2) {
    return Added(document_.Add(Member{0, end1, end2, 0}));
}

bool ElementPlacer::AddForce(const Point& at, double magnitude, double angle) {
    return Added(document_.Add(Force{at.X, at.Y, magnitude, angle}));
}

bool ElementPlacer::AddSupport(const Point& at, SupportKind kind) {
    Support support;
    support.Kind = kind;
    support.X = at.X;
    support.Y = at.Y;
    return Added(document_.Add(support));
}

bool ElementPlacer::AskForce(const Point& at) {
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
    return a && AddForce(at, *m, *a);
}

std::optional<double> ElementPlacer::ReadAnswer(const std::string& answer) {
    std::optional<double> value = ReadLeadingNumber(answer);
    if (!value)
        ShowError("\"" + answer + "\" is not a usable number.");
    return value;
}

void ElementPlacer::ShowError(const std::string& text) {
    messenger_.Show(text, kErrorTitle, MessageIcon::Error);
}

} // namespace quervale
