// SPDX-License-Identifier: GPL-3.0-or-later
// Sparse symmetric elimination modulo a Mersenne prime that sets aside dependent rows.
#pragma once

#include "solver/MersenneField.h"

#include <cstdint>
#include <vector>

namespace quervale {

// The upper triangle of a symmetric n x n matrix by columns, with residues modulo the field's
// prime: column c holds rows rows[start[c]] ... rows[start[c + 1] - 1], none below the
// diagonal, each at most once.
struct ModularUpper {
    int n = 0;
    std::vector<int> start;
    std::vector<int> rows;
    std::vector<std::uint64_t> values;
};

// M = L D L^T, L unit lower triangular, up-looking in the order of the rows. A zero pivot leaves
// its column of L empty. For M = A W A^T, W a diagonal of random weights, a zero pivot marks a
// row of A that depends on the rows before it, and the rest of that row of the remaining matrix
// is then zero as well; a zero pivot with something left in its row means the weights were
// unlucky, and the elimination says so instead of going on.
class ModularLdl {
public:
    ModularLdl(const MersenneField& field, const ModularUpper& matrix);

    // False when a zero pivot met a non-zero entry: try other weights.
    bool consistent() const { return consistent_; }
    // The number of non-zero pivots.
    int rank() const { return rank_; }
    // The rows whose pivot is zero, ascending.
    const std::vector<int>& dependentRows() const { return dependent_; }

    // x with L^T x = w, w given at the dependent rows (in their order) and zero elsewhere: for
    // M = A W A^T, a combination of vectors x with x^T A = 0, each the dependence of one row.
    std::vector<std::uint64_t> LeftNullCombination(const std::vector<std::uint64_t>& weights) const;

private:
    const MersenneField& field_;
    int n_ = 0;
    std::vector<int> columnStart_;
    std::vector<int> columnCount_;
    std::vector<int> lowerRows_;
    std::vector<std::uint64_t> lowerValues_;
    std::vector<std::uint64_t> pivots_;
    std::vector<int> dependent_;
    int rank_ = 0;
    bool consistent_ = true;
};

} // namespace quervale
