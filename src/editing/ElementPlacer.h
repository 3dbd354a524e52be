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
    // Asks for the force's magnitude and angle, then adds it at the point.
    bool AskForce(const Point& at);

    // An answer read as a number, or, after telling the user, nothing when it does not start
    // with a usable number ("abc", a lone sign, 1e999).
    std::optional<double> ReadAnswer(const std::string& answer);
    void ShowError(const std::string& text);

private:
    bool Added(bool added);

    Document& document_;
    Prompter& prompter_;
    Messenger& messenger_;
};

} // namespace quervale
