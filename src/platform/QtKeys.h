// Turns Qt key events into the program's own keys.
#pragma once

#include "editing/Key.h"

class QKeyEvent;

namespace quervale {

// Shift, Ctrl and Alt are not looked at: Shift+F1 is F1.
Key KeyOf(const QKeyEvent& event);

} // namespace quervale
