// SPDX-License-Identifier: GPL-3.0-or-later
// The name a member goes by wherever the program names it in words.
#pragma once

#include <cstddef>
#include <string>

namespace quervale {

// Node and member numbers have at most five digits, so a name fits in a dozen characters.
inline constexpr std::size_t kMemberNameSize = 16;

// The numbers of the first node at each of the member's ends, in ascending order, without a
// separator: "12", "33" for both ends at node 3, "2" when one end is at no node (0); the
// member's own number after # ("#5") when neither end is at a node. Written into
// [first, first + kMemberNameSize); returns the end of the name.
char* WriteMemberName(char* first, int member, int node1, int node2);
std::string MemberName(int member, int node1, int node2);

} // namespace quervale
