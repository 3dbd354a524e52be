// SPDX-License-Identifier: GPL-3.0-or-later
// Entering elements by typing: node co-ordinates, node numbers, force values, a member's EA;
// and Clear.
#pragma once

#include "document/Document.h"
#include "editing/ElementPlacer.h"
#include "editing/Prompter.h"

#include <optional>
#include <string>

namespace quervale {

// Every prompt of a command is answered before anything changes: an empty answer ends the
// command with the model untouched. Each answer is checked as it is given, and one refused ends
// the command after telling the user why, before the next question. Each command returns
// whether the model changed.
class ElementCommands {
public:
    ElementCommands(Document& document, ElementPlacer& placer, Prompter& prompter);

    bool PromptNode();
    bool PromptMember();
    bool PromptForce();
    bool PromptHinge();
    bool PromptRoller();
    bool Clear();
    // Asks for the member's EA, showing the one it has; 0 or "default" gives it the default EA.
    bool PromptMemberEa(int member);

private:
    bool PromptSupport(SupportKind kind, const char* title);
    // The node a typed number selects, rounded halves to even; after telling the user,
    // nothing when it selects no node.
    std::optional<int> NodeNumber(const std::string& answer);

    Document& document_;
    ElementPlacer& placer_;
    Prompter& prompter_;
};

} // namespace quervale
