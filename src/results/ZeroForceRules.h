// SPDX-License-Identifier: GPL-3.0-or-later
// The members that carry nothing by the two rules of the method of joints, seen before
// anything is solved.
#pragma once

#include "results/Explanation.h"
#include "solver/TrussSystem.h"

#include <vector>

namespace quervale {

// At a joint with no load and no support: two members not in one line both carry nothing;
// of three members, two in one line, the third carries nothing. A member found to carry nothing
// leaves its joints as if it were not there, and the rules are applied again until they find no
// other member, joints in the order of their first nodes; members in the order found.
std::vector<ZeroForceMember> ZeroForceMembersByRule(const TrussSystem& system);

} // namespace quervale
