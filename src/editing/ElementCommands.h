// Entering elements by typing: node co-ordinates, node numbers, force values; and Clear.
#pragma once

#include "canvas/Canvas.h"
#include "editing/ElementPlacer.h"
#include "model/Model.h"
#include "platform/Prompter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quervale {

// Every prompt of a command is answered before anything changes: an empty answer ends the
// command with the model untouched. Each command returns whether the model changed.
class ElementCommands {
public:
    ElementCommands(Model& model, Canvas& canvas, ElementPlacer& placer, Prompter& prompter);

    bool Node();
    bool Member();
    bool Force();
    bool Hinge();
    bool Roller();
    bool Clear();

private:
    bool Support(const char* kind, const char* title);
    // The node a typed number selects, rounded halves to even; after telling the user,
    // nothing when it selects no node.
    std::optional<std::int16_t> NodeNumber(const std::string& answer);

    Model& model_;
    Canvas& canvas_;
    ElementPlacer& placer_;
    Prompter& prompter_;
};

} // namespace quervale
