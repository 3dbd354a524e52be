// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the main window acts on, as plain values the editing code can take without Qt.
#pragma once

namespace quervale {

enum class Key { F1, F2, F3, F4, F5, F6, Escape, Delete, Left, Right, Up, Down, Other };

} // namespace quervale
