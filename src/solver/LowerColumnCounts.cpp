// SPDX-License-Identifier: GPL-3.0-or-later
// The column counts of a triangular factor, by its elimination tree.
#include "solver/LowerColumnCounts.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace quervale {

void CountLowerColumns(std::span<const int> start, std::span<const int> rows, std::span<int> parent,
                       std::span<int> flag, std::span<int> count) {
    const std::size_t n = count.size();
    assert(start.size() == n + 1 && parent.size() == n && flag.size() == n);
    std::fill(parent.begin(), parent.end(), -1);
    std::fill(flag.begin(), flag.end(), -1);
    std::fill(count.begin(), count.end(), 0);
    for (std::size_t k = 0; k < n; ++k) {
        const int column = static_cast<int>(k);
        // Marking the column itself ends every walk that reaches it, and a node already marked for
        // this column was counted by an earlier walk, so each entry of row k of L is counted once.
        flag[k] = column;
        for (int p = start[k]; p < start[k + 1]; ++p) {
            for (int i = rows[static_cast<std::size_t>(p)];
                 i < column && flag[static_cast<std::size_t>(i)] != column;
                 i = parent[static_cast<std::size_t>(i)]) {
                const auto ii = static_cast<std::size_t>(i);
                // Columns come in ascending order, so the first later column whose walk reaches i
                // is its parent in the elimination tree.
                if (parent[ii] == -1)
                    parent[ii] = column;
                // Row k of L has an entry in column i.
                ++count[ii];
                flag[ii] = column;
            }
        }
    }
}

} // namespace quervale
