// SPDX-License-Identifier: GPL-3.0-or-later
// AMD on the graph of joints and bars.
#include "solver/JointOrder.h"

#include <amd.h>

#include <cstddef>
#include <numeric>

namespace quervale {

std::pmr::vector<int> FillReducingJointOrder(const std::vector<Bar>& bars,
                                             std::span<const int> nodeOfJoint, int count,
                                             std::pmr::memory_resource* memory) {
    const auto n = static_cast<std::size_t>(count);
    std::pmr::vector<int> order(n, 0, memory);
    std::iota(order.begin(), order.end(), 0);
    if (n < 2)
        return order;

    // The graph as AMD's own ordering routine takes it: each node's neighbours, each once,
    // one list after another from Iw[0], and elbow room after them for the elimination. Built
    // here, every array comes from `memory`; amd_order would allocate its own.
    auto forEachPair = [&](auto visit) {
        for (const Bar& bar : bars) {
            const int a = nodeOfJoint[static_cast<std::size_t>(bar.joint1)];
            const int b = nodeOfJoint[static_cast<std::size_t>(bar.joint2)];
            if (a >= 0 && b >= 0 && a != b)
                visit(a, b);
        }
    };
    std::pmr::vector<int> start(n + 1, 0, memory);
    forEachPair([&](int a, int b) {
        ++start[static_cast<std::size_t>(a) + 1];
        ++start[static_cast<std::size_t>(b) + 1];
    });
    for (std::size_t i = 0; i < n; ++i)
        start[i + 1] += start[i];
    const auto entries = static_cast<std::size_t>(start[n]);
    const std::size_t room = entries + entries / 5 + n;
    std::pmr::vector<int> iw(room, 0, memory);
    {
        std::pmr::vector<int> next(start.begin(), start.end() - 1, memory);
        forEachPair([&](int a, int b) {
            iw[static_cast<std::size_t>(next[static_cast<std::size_t>(a)]++)] = b;
            iw[static_cast<std::size_t>(next[static_cast<std::size_t>(b)]++)] = a;
        });
    }
    // Two bars between the same joints are one neighbour.
    std::pmr::vector<int> pe(n, 0, memory);
    std::pmr::vector<int> length(n, 0, memory);
    std::pmr::vector<int> seen(n, -1, memory);
    int free = 0;
    for (std::size_t i = 0; i < n; ++i) {
        pe[i] = free;
        for (int p = start[i]; p < start[i + 1]; ++p) {
            const int other = iw[static_cast<std::size_t>(p)];
            if (seen[static_cast<std::size_t>(other)] == static_cast<int>(i))
                continue;
            seen[static_cast<std::size_t>(other)] = static_cast<int>(i);
            iw[static_cast<std::size_t>(free++)] = other;
        }
        length[i] = free - pe[i];
    }

    std::pmr::vector<int> nv(n, 0, memory);
    std::pmr::vector<int> next(n, 0, memory);
    std::pmr::vector<int> head(n, 0, memory);
    std::pmr::vector<int> elen(n, 0, memory);
    std::pmr::vector<int> degree(n, 0, memory);
    std::pmr::vector<int> w(n, 0, memory);
    amd_2(count, pe.data(), iw.data(), length.data(), static_cast<int>(room), free, nv.data(),
          next.data(), order.data(), head.data(), elen.data(), degree.data(), w.data(), nullptr,
          nullptr);
    return order;
}

} // namespace quervale
