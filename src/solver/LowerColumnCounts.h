// SPDX-License-Identifier: GPL-3.0-or-later
// How many entries each column of a symmetric matrix's triangular factor holds below its diagonal.
#pragma once

#include <span>

namespace quervale {

// For a symmetric matrix of n columns given by its upper triangle, column c holding the rows
// rows[start[c]] ... rows[start[c + 1] - 1] (none below c), walks the elimination tree to count
// the entries of each column of L below the diagonal, so that both the exact rank's LDL^T and
// the stiffness solve's Cholesky can lay out L before they fill it. parent, flag and count have n
// entries each: parent comes back as the elimination tree (-1 at a root), flag is work.
void CountLowerColumns(std::span<const int> start, std::span<const int> rows, std::span<int> parent,
                       std::span<int> flag, std::span<int> count);

} // namespace quervale
