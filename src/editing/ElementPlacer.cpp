// SPDX-License-Identifier: GPL-3.0-or-later
// Appending elements, and the error messages the editing commands share.
#include "editing/ElementPlacer.h"

#include "model/NumberText.h"

#include <cmath>

namespace quervale {

ElementPlacer::ElementPlacer(Document& document, Prompter& prompter, Messenger& messenger)
    : document_(document), prompter_(prompter), messenger_(messenger) {}

// Turns the document's answer into a message when the model is full, and passes it on.
bool ElementPlacer::Added(bool added) {
    if (!added)
        ShowError(kModelFullMessage);
    return added;
}

bool ElementPlacer::AddNode(const Point& at) {
    return Added(document_.Add(Node{at.X, at.Y}));
}

bool ElementPlacer::AddMember(const Point& end1, const Point& end2) {
    // A member is added by its end points, not by node numbers.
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

// The angle is asked only once the magnitude has been accepted, and nothing is added unless both
// are.
bool ElementPlacer::AskForce(const Point& at) {
    const char* title = "Insert force";
    std::optional<double> magnitude = AskValue("Magnitude:", title, kMagnitudeRange);
    if (!magnitude)
        return false;
    std::optional<double> angle = AskValue("ACW angle with horizontal:", title, kAngleRange);
    return angle && AddForce(at, *magnitude, *angle);
}

std::optional<double> ElementPlacer::AskValue(const std::string& prompt, const std::string& title,
                                              const AnswerRange& range) {
    std::string answer = prompter_.Ask(prompt, title);
    if (answer.empty())
        return std::nullopt;
    return ReadAnswer(answer, range);
}

// The magnitude is compared, so the range is symmetric: an angle of -360 or 360 passes, 360.5 is
// refused. A text that is not a number was already reported by the inner ReadAnswer.
std::optional<double> ElementPlacer::ReadAnswer(const std::string& answer,
                                                const AnswerRange& range) {
    std::optional<double> value = ReadAnswer(answer);
    if (value && std::abs(*value) > range.largest) {
        ShowError("\"" + answer + "\" is out of range: " + range.what + " must be from " +
                  GeneralNumberText(-range.largest) + " to " + GeneralNumberText(range.largest) +
                  ".");
        return std::nullopt;
    }
    return value;
}

// Only the leading number counts, so trailing text after it is ignored.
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
