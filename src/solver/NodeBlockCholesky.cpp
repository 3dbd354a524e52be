// SPDX-License-Identifier: GPL-3.0-or-later
// Up-looking sparse Cholesky over the elimination tree, in 2x2 blocks, and its solves.
#include "solver/NodeBlockCholesky.h"
#include "solver/LowerColumnCounts.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace quervale {

namespace {

// The Cholesky factor of a 2x2 diagonal block, (0, 0), (1, 0), (1, 1); false when a pivot is
// not positive (or not a number).
bool FactorDiagonal(const Block& d, std::array<double, 3>& l) {
    // For the block [4 2; 2 5]: l00 = 2, l10 = 1, rest = 5 - 1 = 4, l11 = 2. Only (0, 1) of the
    // off-diagonal pair is read, so the block is taken as symmetric.
    if (!(d[0] > 0))
        return false;
    const double l00 = std::sqrt(d[0]);
    const double l10 = d[1] / l00;
    const double rest = d[3] - l10 * l10;
    if (!(rest > 0))
        return false;
    l = {l00, l10, std::sqrt(rest)};
    return true;
}

} // namespace

NodeBlockCholesky::NodeBlockCholesky(const SymmetricBlocks& matrix,
                                     std::pmr::memory_resource* memory)
    : n_(matrix.n), columnStart_(memory), lowerRows_(memory), lower_(memory), diagonal_(memory) {
    const auto n = static_cast<std::size_t>(n_);
    assert(matrix.start.size() == n + 1);

    // The elimination tree and the number of blocks in each column of L below the diagonal.
    std::pmr::vector<int> parent(n, memory);
    std::pmr::vector<int> flag(n, memory);
    std::pmr::vector<int> count(n, memory);
    CountLowerColumns(matrix.start, matrix.rows, parent, flag, count);
    columnStart_.assign(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
        columnStart_[k + 1] = columnStart_[k] + count[k];
    lowerRows_.resize(static_cast<std::size_t>(columnStart_[n]));
    lower_.resize(static_cast<std::size_t>(columnStart_[n]));
    diagonal_.resize(n);
    // count is not needed once columnStart_ is set, so it is reused as filled: how many blocks of
    // each column are written so far, each new one at columnStart_[i] + filled[i].
    std::pmr::vector<int>& filled = count;
    std::fill(filled.begin(), filled.end(), 0);

    // Block row k of L solves L(0:k, 0:k) X = A(0:k, k) along the tree: X_i = L_ii^-1 Y_i,
    // L_ki = X_i^T, and Y_r -= L_ri X_i for the blocks r of column i found so far; column by
    // column, Y_r(:, c) -= X_i(0, c) L_ri(:, 0) + X_i(1, c) L_ri(:, 1).
    std::pmr::vector<Columns> y(n, Columns{}, memory);
    std::pmr::vector<int> pattern(n, 0, memory);
    // -1 matches no step k, so nothing that CountLowerColumns left in flag counts as reached.
    std::fill(flag.begin(), flag.end(), -1);
    for (int k = 0; k < n_; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        std::size_t top = n;
        // Marking k stops each walk up the tree at k, so only block rows before k enter the
        // pattern.
        flag[kk] = k;
        Block d{};
        for (int p = matrix.start[kk]; p < matrix.start[kk + 1]; ++p) {
            int i = matrix.rows[static_cast<std::size_t>(p)];
            const Block& a = matrix.values[static_cast<std::size_t>(p)];
            // The diagonal block starts d, the running D_kk, and starts no walk.
            if (i == k) {
                d = a;
                continue;
            }
            Columns& yi = y[static_cast<std::size_t>(i)];
            // The row-major block A(i, k) is added to Y_i by its columns, (a0, a2) and (a1, a3).
            yi.first += Pair{a[0], a[2]};
            yi.second += Pair{a[1], a[3]};
            std::size_t length = 0;
            // Walk up the tree from i to a node already reached this step, then move the path to
            // the top of pattern reversed, so pattern[top, n) lists each block row before its
            // ancestors.
            for (; flag[static_cast<std::size_t>(i)] != k;
                 i = parent[static_cast<std::size_t>(i)]) {
                pattern[length++] = i;
                flag[static_cast<std::size_t>(i)] = k;
            }
            while (length > 0)
                pattern[--top] = pattern[--length];
        }
        for (; top < n; ++top) {
            const auto i = static_cast<std::size_t>(pattern[top]);
            // Y_i is taken and cleared, leaving y zero for the next block row.
            const Columns yi = y[i];
            y[i] = Columns{};
            const std::array<double, 3>& l = diagonal_[i];
            // Forward solve with L_ii = [l0 0; l1 l2]: column 0 of Y_i gives x0 and x2, column 1
            // gives x1 and x3, so X_i = [x0 x1; x2 x3].
            const double x0 = yi.first[0] / l[0];
            const double x1 = yi.second[0] / l[0];
            const double x2 = (yi.first[1] - l[1] * x0) / l[2];
            const double x3 = (yi.second[1] - l[1] * x1) / l[2];
            const auto first = static_cast<std::size_t>(columnStart_[i]);
            const std::size_t end = first + static_cast<std::size_t>(filled[i]);
            for (std::size_t p = first; p < end; ++p) {
                Columns& yr = y[static_cast<std::size_t>(lowerRows_[p])];
                const Columns& m = lower_[p];
                yr.first -= x0 * m.first + x2 * m.second;
                yr.second -= x1 * m.first + x3 * m.second;
            }
            // D_kk -= L_ki L_ki^T = X_i^T X_i, kept only at (0, 0), (0, 1) and (1, 1), the three
            // entries FactorDiagonal reads.
            d[0] -= x0 * x0 + x2 * x2;
            d[1] -= x0 * x1 + x2 * x3;
            d[3] -= x1 * x1 + x3 * x3;
            lowerRows_[end] = k;
            // L_ki = X_i^T = [x0 x2; x1 x3], stored by columns; k is above every row already in
            // column i, so rows stay ascending.
            lower_[end] = {Pair{x0, x1}, Pair{x2, x3}};
            ++filled[i];
        }
        // A pivot that is not positive ends the factorisation with positiveDefinite_ still false
        // and the rest of L unfilled.
        if (!FactorDiagonal(d, diagonal_[kk]))
            return;
    }
    positiveDefinite_ = true;
}

namespace {

using Pair = NodeBlockCholesky::Pair;

// memcpy moves two neighbouring doubles into or out of a Pair, whose type asks 16-byte alignment,
// at any address of a double.
Pair PairAt(const double* x) {
    Pair p;
    std::memcpy(&p, x, sizeof p);
    return p;
}

void PutPair(double* x, Pair p) {
    std::memcpy(x, &p, sizeof p);
}

// L L^T x = b for each vector, forward by columns of L, then back by the same columns.
template <std::size_t Count>
void SolveEach(int n, const std::pmr::vector<int>& start, const std::pmr::vector<int>& rows,
               const std::pmr::vector<NodeBlockCholesky::Columns>& lower,
               const std::pmr::vector<std::array<double, 3>>& diagonal,
               const std::array<double*, Count>& x) {
    const auto blocks = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < blocks; ++i) {
        const std::array<double, 3>& l = diagonal[i];
        std::array<double, Count> z0{};
        std::array<double, Count> z1{};
        for (std::size_t v = 0; v < Count; ++v) {
            // Forward: z = L_ii^-1 x_i with L_ii lower, then x_r -= L_ri z = z0 L_ri(:, 0) + z1
            // L_ri(:, 1) for each block r below i in column i.
            z0[v] = x[v][2 * i] / l[0];
            z1[v] = (x[v][2 * i + 1] - l[1] * z0[v]) / l[2];
            x[v][2 * i] = z0[v];
            x[v][2 * i + 1] = z1[v];
        }
        for (auto p = static_cast<std::size_t>(start[i]);
             p < static_cast<std::size_t>(start[i + 1]); ++p) {
            const NodeBlockCholesky::Columns& m = lower[p];
            for (std::size_t v = 0; v < Count; ++v) {
                double* at = x[v] + 2 * static_cast<std::size_t>(rows[p]);
                PutPair(at, PairAt(at) - (z0[v] * m.first + z1[v] * m.second));
            }
        }
    }
    // Back: x_i = L_ii^-T (z_i less the sum of L_ri^T x_r), i counting down so every x_r below it
    // is final. w0 and w1 gather the products with columns 0 and 1 of L_ri lane by lane; adding a
    // pair's two lanes gives the dot product.
    for (std::size_t i = blocks; i-- > 0;) {
        std::array<Pair, Count> w0{};
        std::array<Pair, Count> w1{};
        for (auto p = static_cast<std::size_t>(start[i]);
             p < static_cast<std::size_t>(start[i + 1]); ++p) {
            const NodeBlockCholesky::Columns& m = lower[p];
            for (std::size_t v = 0; v < Count; ++v) {
                const Pair xr = PairAt(x[v] + 2 * static_cast<std::size_t>(rows[p]));
                w0[v] += m.first * xr;
                w1[v] += m.second * xr;
            }
        }
        const std::array<double, 3>& l = diagonal[i];
        for (std::size_t v = 0; v < Count; ++v) {
            // L_ii^T = [l0 l1; 0 l2] is upper, so row 1 is solved first and row 0 uses it.
            const double x1 = (x[v][2 * i + 1] - (w1[v][0] + w1[v][1])) / l[2];
            x[v][2 * i + 1] = x1;
            x[v][2 * i] = (x[v][2 * i] - (w0[v][0] + w0[v][1]) - l[1] * x1) / l[0];
        }
    }
}

} // namespace

void NodeBlockCholesky::Solve(std::span<double> x) const {
    assert(positiveDefinite_ && x.size() == 2 * static_cast<std::size_t>(n_));
    SolveEach<1>(n_, columnStart_, lowerRows_, lower_, diagonal_, {x.data()});
}

void NodeBlockCholesky::Solve(std::span<double> x, std::span<double> y) const {
    assert(positiveDefinite_ && x.size() == 2 * static_cast<std::size_t>(n_) &&
           y.size() == x.size());
    // Both vectors go through SolveEach together, so each block of L is read once for the two.
    SolveEach<2>(n_, columnStart_, lowerRows_, lower_, diagonal_, {x.data(), y.data()});
}

} // namespace quervale
