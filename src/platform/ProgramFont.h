// SPDX-License-Identifier: GPL-3.0-or-later
// The font every window of the program uses.
#pragma once

namespace quervale {

// Tahoma 8.25 pt where the machine has it, otherwise the platform's sans-serif at that size.
void ApplyProgramFont();

} // namespace quervale
