// SPDX-License-Identifier: GPL-3.0-or-later
// The bits of the directions a joint's supports hold, as the rigidity proof and the stiffness
// solve both mark them.
#pragma once

namespace quervale {

constexpr unsigned kHeldX = 1;
constexpr unsigned kHeldY = 2;
constexpr unsigned kHeldBoth = kHeldX | kHeldY;

} // namespace quervale
