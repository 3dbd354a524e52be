// SPDX-License-Identifier: GPL-3.0-or-later
// Turns Qt key events and mouse buttons into the program's own.
#pragma once

#include "editing/Key.h"
#include "editing/MouseButton.h"

#include <Qt>

class QKeyEvent;

namespace quervale {

// Shift, Ctrl and Alt are not looked at: Shift+F1 is F1.
Key KeyOf(const QKeyEvent& event);
MouseButton ButtonOf(Qt::MouseButton button);

} // namespace quervale
