// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse buttons the canvas tells apart, as plain values the editing code can take without Qt.
#pragma once

namespace quervale {

enum class MouseButton { Left, Middle, Right, Other };

} // namespace quervale
