// SPDX-License-Identifier: GPL-3.0-or-later
// A member's EA, the default EA and the units as the user types them, checked and then edited.
#pragma once

#include "document/Document.h"
#include "model/Member.h"
#include "model/Result.h"

#include <string>
#include <string_view>

namespace quervale {

// What the lists show for a member's EA: its own value, or the default EA that it is solved
// with followed by " (default)", so that no one takes the default for a value of the member's.
std::string MemberEaText(const Member& member, double defaultEa);

// Each reads the text, refuses it with a message saying what it takes and changes nothing, or
// makes its edit as one step and says whether it did: a text that gives what the model holds
// changes nothing.
// A member's EA: a finite number above 0, or 0, "default" or nothing for the default EA, and the
// text MemberEaText shows for the default.
Result<bool> SetMemberEaFromText(Document& document, int member, std::string_view text);
// A finite number above 0.
Result<bool> SetDefaultEaFromText(Document& document, std::string_view text);
// Any text that UnitTextRefusal takes, blanks around it passed over; nothing for no unit.
Result<bool> SetForceUnitFromText(Document& document, std::string_view text);
Result<bool> SetLengthUnitFromText(Document& document, std::string_view text);

} // namespace quervale
