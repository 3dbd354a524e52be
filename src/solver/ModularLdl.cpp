// SPDX-License-Identifier: GPL-3.0-or-later
// Up-looking sparse LDL^T over the elimination tree, in residues of a Mersenne prime.
#include "solver/ModularLdl.h"
#include "solver/LowerColumnCounts.h"

#include <cassert>
#include <cstddef>

namespace quervale {

// The rank and the dependent rows can come out different from those of the same matrix over the
// rationals only when a pivot vanishes modulo the prime by chance, and a zero pivot that meets a
// non-zero entry is caught below.
ModularLdl::ModularLdl(const MersenneField& field, const ModularUpper& matrix)
    : field_(field), n_(matrix.n) {
    const auto n = static_cast<std::size_t>(n_);
    assert(matrix.start.size() == n + 1);

    // The elimination tree and the number of entries in each column of L.
    std::vector<int> parent(n);
    std::vector<int> flag(n);
    std::vector<int> count(n);
    CountLowerColumns(matrix.start, matrix.rows, parent, flag, count);
    // Prefix sums of the counts give each column its slice of lowerRows_ and lowerValues_: counts
    // 2, 0, 1 give starts 0, 2, 2, 3.
    columnStart_.assign(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
        columnStart_[k + 1] = columnStart_[k] + count[k];
    lowerRows_.resize(static_cast<std::size_t>(columnStart_[n]));
    lowerValues_.resize(static_cast<std::size_t>(columnStart_[n]));
    // columnCount_[i] is how many entries of column i are filled so far, and the next one goes at
    // columnStart_[i] + columnCount_[i]; rows arrive in the order of k, so each column's rows stay
    // ascending.
    columnCount_.assign(n, 0);
    pivots_.assign(n, 0);

    // Row k of L from a sparse triangular solve along the tree, as LDL does it.
    std::vector<std::uint64_t> y(n, 0);
    std::vector<int> pattern(n);
    std::vector<std::uint64_t> inverse(n, 0);
    // flag[i] == k marks a node reached in step k; -1 matches no step, so nothing that
    // CountLowerColumns left in flag counts as reached.
    flag.assign(n, -1);
    for (int k = 0; k < n_; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        std::size_t top = n;
        // Marking k itself stops every walk up the tree at k, so the pattern holds only rows
        // before k.
        flag[kk] = k;
        for (int p = matrix.start[kk]; p < matrix.start[kk + 1]; ++p) {
            int i = matrix.rows[static_cast<std::size_t>(p)];
            y[static_cast<std::size_t>(i)] = field_.Add(y[static_cast<std::size_t>(i)],
                                                        matrix.values[static_cast<std::size_t>(p)]);
            std::size_t length = 0;
            // Walk from i up the tree to a node already reached in this step, then push the path
            // onto the top of pattern reversed, so pattern[top, n) lists each node before its
            // ancestors and every y_i is final when it is read.
            for (; flag[static_cast<std::size_t>(i)] != k;
                 i = parent[static_cast<std::size_t>(i)]) {
                pattern[length++] = i;
                flag[static_cast<std::size_t>(i)] = k;
            }
            while (length > 0)
                pattern[--top] = pattern[--length];
        }
        // y[k] gathered A(k, k); it becomes the pivot and is cleared, so y is all zero again for
        // the next row.
        std::uint64_t pivot = y[kk];
        y[kk] = 0;
        for (; top < n; ++top) {
            const auto i = static_cast<std::size_t>(pattern[top]);
            const std::uint64_t yi = y[i];
            y[i] = 0;
            // An exact zero adds no entry, so a column may end with fewer entries than counted;
            // columnCount_ bounds every loop, so the unused slots are never read.
            if (yi == 0)
                continue;
            // An earlier dependent row i with a non-zero entry in row k: rank_ and dependent_ then
            // cover only the rows before k.
            if (pivots_[i] == 0) {
                consistent_ = false;
                return;
            }
            const auto first = static_cast<std::size_t>(columnStart_[i]);
            const std::size_t end = first + static_cast<std::size_t>(columnCount_[i]);
            for (std::size_t p = first; p < end; ++p) {
                const auto row = static_cast<std::size_t>(lowerRows_[p]);
                y[row] = field_.Sub(y[row], field_.Mul(lowerValues_[p], yi));
            }
            // L(k, i) = y_i / d_i, and d_k is A(k, k) less the sum of L(k, i) y_i over the
            // pattern.
            const std::uint64_t l = field_.Mul(yi, inverse[i]);
            pivot = field_.Sub(pivot, field_.Mul(l, yi));
            lowerRows_[end] = k;
            lowerValues_[end] = l;
            ++columnCount_[i];
        }
        pivots_[kk] = pivot;
        // A zero pivot gets no inverse and its column of L stays empty, since a later row with a
        // non-zero entry there stops at the check above.
        if (pivot == 0) {
            dependent_.push_back(k);
        } else {
            inverse[kk] = field_.Inverse(pivot);
            ++rank_;
        }
    }
}

std::vector<std::uint64_t>
ModularLdl::LeftNullCombination(const std::vector<std::uint64_t>& weights) const {
    assert(weights.size() == dependent_.size());
    const auto n = static_cast<std::size_t>(n_);
    std::vector<std::uint64_t> x(n, 0);
    for (std::size_t d = 0; d < dependent_.size(); ++d)
        x[static_cast<std::size_t>(dependent_[d])] = weights[d];
    // Back substitution: x_i = w_i less L(r, i) x_r summed over the rows r > i in column i, each
    // x_r final since i counts down. For n = 2, L(1, 0) = l, row 1 dependent with weight w: x_1 =
    // w, x_0 = -l w.
    for (std::size_t i = n; i-- > 0;) {
        std::uint64_t value = x[i];
        const auto first = static_cast<std::size_t>(columnStart_[i]);
        const std::size_t end = first + static_cast<std::size_t>(columnCount_[i]);
        for (std::size_t p = first; p < end; ++p)
            value = field_.Sub(
                value, field_.Mul(lowerValues_[p], x[static_cast<std::size_t>(lowerRows_[p])]));
        x[i] = value;
    }
    return x;
}

} // namespace quervale
