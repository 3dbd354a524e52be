// SPDX-License-Identifier: GPL-3.0-or-later
// Member names from the numbers of the nodes at their ends.
#include "model/MemberName.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quervale {

char* WriteMemberName(char* first, int member, int node1, int node2) {
    char* last = first + kMemberNameSize;
    if (node1 == 0 && node2 == 0) {
        *first++ = '#';
        return std::to_chars(first, last, member).ptr;
    }
    const auto [low, high] = std::minmax(node1, node2);
    if (low != 0)
        first = std::to_chars(first, last, low).ptr;
    return std::to_chars(first, last, high).ptr;
}

std::string MemberName(int member, int node1, int node2) {
    std::array<char, kMemberNameSize> name;
    return std::string(name.data(), WriteMemberName(name.data(), member, node1, node2));
}

} // namespace quervale
