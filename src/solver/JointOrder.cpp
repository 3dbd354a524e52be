// SPDX-License-Identifier: GPL-3.0-or-later
// AMD on the graph of joints and bars.
#include "solver/JointOrder.h"

#include <amd.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace quervale {

std::pmr::vector<int> FillReducingJointOrder(const std::vector<Bar>& bars,
                                             std::span<const int> nodeOfJoint, int count,
                                             std::pmr::memory_resource* memory) {
    const auto n = static_cast<std::size_t>(count);
    std::pmr::vector<int> order(n, 0, memory);
    std::iota(order.begin(), order.end(), 0);
    if (n < 2)
        return order;
    // The pattern of the strict upper triangle by columns; AMD orders that of A + A^T, and
    // takes duplicates and unsorted columns.
    auto forEachPair = [&](auto visit) {
        for (const Bar& bar : bars) {
            const int a = nodeOfJoint[static_cast<std::size_t>(bar.joint1)];
            const int b = nodeOfJoint[static_cast<std::size_t>(bar.joint2)];
            if (a >= 0 && b >= 0 && a != b)
                visit(std::min(a, b), std::max(a, b));
        }
    };
    std::pmr::vector<int> start(n + 1, 0, memory);
    forEachPair([&](int, int b) { ++start[static_cast<std::size_t>(b) + 1]; });
    for (std::size_t c = 0; c < n; ++c)
        start[c + 1] += start[c];
    std::pmr::vector<int> rows(static_cast<std::size_t>(start[n]), 0, memory);
    std::pmr::vector<int> next(start.begin(), start.end() - 1, memory);
    forEachPair([&](int a, int b) {
        rows[static_cast<std::size_t>(next[static_cast<std::size_t>(b)]++)] = a;
    });
    // AMD's own workspace comes from malloc: about 2.4 times the pattern's entries plus 8 n.
    std::pmr::vector<int> amdOrder(n, 0, memory);
    if (amd_order(count, start.data(), rows.data(), amdOrder.data(), nullptr, nullptr) >= AMD_OK)
        order = std::move(amdOrder);
    return order;
}

} // namespace quervale
