// SPDX-License-Identifier: GPL-3.0-or-later
// Adds one element to the document, or tells the user why it cannot.
#pragma once

#include "document/Document.h"
#include "editing/Messenger.h"
#include "editing/Prompter.h"

#include <optional>
#include <string>

namespace quervale {

inline constexpr const char* kErrorTitle = "Error!";
inline constexpr const char* kNodeNotPresent = "Node not present!";
inline constexpr const char* kMemberNeedsTwoPoints =
    "A member needs two nodes at different points.";

// The largest value, either way, that a prompt takes for what it asks: whatever is placed stays
// where the view can draw it, even at its smallest scale of one twip a unit.
struct AnswerRange {
    const char* what; // "a co-ordinate"
    double largest;
};
inline constexpr AnswerRange kCoordinateRange{"a co-ordinate", 1e9};
inline constexpr AnswerRange kMagnitudeRange{"a magnitude", 1e12};
inline constexpr AnswerRange kAngleRange{"an angle", 360};

// Shared by click placement and the prompted commands, so both add and number an element the
// same way. Every Add returns false, with the model untouched, when the model is full; the user
// has then been told.
class ElementPlacer {
public:
    ElementPlacer(Document& document, Prompter& prompter, Messenger& messenger);

    bool AddNode(const Point& at);
    bool AddMember(const Point& end1, const Point& end2);
    bool AddForce(const Point& at, double magnitude, double angle);
    bool AddSupport(const Point& at, SupportKind kind);
    // Asks for the force's magnitude and angle, each checked as it is given, then adds it at
    // the point.
    bool AskForce(const Point& at);

    // An answer read as a number, or, after telling the user, nothing when it does not start
    // with a usable number ("abc", a lone sign, 1e999).
    std::optional<double> ReadAnswer(const std::string& answer);
    // The same, and nothing, after telling the user the range, when it lies outside it.
    std::optional<double> ReadAnswer(const std::string& answer, const AnswerRange& range);
    // Asks, and reads the answer at once; nothing when the user cancels or the answer is
    // refused.
    std::optional<double> AskValue(const std::string& prompt, const std::string& title,
                                   const AnswerRange& range);
    void ShowError(const std::string& text);

private:
    bool Added(bool added);

    Document& document_;
    Prompter& prompter_;
    Messenger& messenger_;
};

} // namespace quervale
