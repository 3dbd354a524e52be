// Adds one element to the model and draws just that element, or says why it cannot.
#pragma once

#include "canvas/Canvas.h"
#include "model/Model.h"
#include "platform/Messenger.h"
#include "platform/Prompter.h"

#include <optional>
#include <string>

namespace quervale {

inline constexpr const char* kErrorTitle = "Error!";
inline constexpr const char* kNodeNotPresent = "Node not present!";
inline constexpr const char* kMemberNeedsTwoPoints =
    "A member needs two nodes at different points.";

// Shared by click placement and the prompted commands, so both add, number and draw an element
// the same way. Every Add returns false, with the model and canvas untouched, when the model
// is full; the user has then been told.
class ElementPlacer {
public:
    ElementPlacer(Model& model, Canvas& canvas, Prompter& prompter, Messenger& messenger);

    bool AddNode(double x, double y);
    bool AddMember(const Node& end1, const Node& end2);
    bool AddForce(double x, double y, double magnitude, double angle);
    bool AddSupport(double x, double y, const char* kind);
    // Asks for the force's magnitude and angle, then adds it at (x, y).
    bool AskForce(double x, double y);

    // An answer read as a number, or, after telling the user, nothing when it is no usable
    // number.
    std::optional<double> ReadAnswer(const std::string& answer);
    void ShowError(const std::string& text);

private:
    bool Added(bool added);

    Model& model_;
    Canvas& canvas_;
    Prompter& prompter_;
    Messenger& messenger_;
};

} // namespace quervale
