// SPDX-License-Identifier: GPL-3.0-or-later
// A sparse Cholesky factorisation whose entries are 2x2 blocks, one per pair of joints.
#pragma once

#include <array>
#include <memory_resource>
#include <span>
#include <vector>

namespace quervale {

// A 2x2 block, row by row: (0, 0), (0, 1), (1, 0), (1, 1).
using Block = std::array<double, 4>;

// A symmetric matrix of n x n blocks by block columns, the upper triangle only: column c holds
// the blocks at rows rows[start[c]] ... rows[start[c + 1] - 1], none below c, each once, the
// diagonal block among them.
struct SymmetricBlocks {
    explicit SymmetricBlocks(std::pmr::memory_resource* memory)
        : start(memory), rows(memory), values(memory) {}

    int n = 0;
    std::pmr::vector<int> start;
    std::pmr::vector<int> rows;
    std::pmr::vector<Block> values;
};

// A = L L^T with L lower triangular, found block row by block row (up-looking, along the
// elimination tree), each diagonal block by the scalar Cholesky of its two rows. Two degrees of
// freedom a joint make every update of L a product of 2x2 blocks: eight multiply-adds for each
// index read, where a scalar factorisation of the same matrix reads an index for each one.
// The factorisation stops at the first pivot that is not positive.
class NodeBlockCholesky {
public:
    // Its arrays, and those it works in, come from `memory`.
    NodeBlockCholesky(const SymmetricBlocks& matrix, std::pmr::memory_resource* memory);

    // Whether every pivot came out positive: A is positive definite to rounding.
    bool positiveDefinite() const { return positiveDefinite_; }

    // x = A^-1 x for each of the vectors of 2n entries (block i's rows at 2i and 2i + 1), in one
    // pass over L. Only when positive definite.
    void Solve(std::span<double> x) const;
    void Solve(std::span<double> x, std::span<double> y) const;

    // Two doubles that SSE2 adds and multiplies at once.
    using Pair = double __attribute__((vector_size(16)));
    // A 2x2 block by its columns, so that updating a block by another is four multiplies of
    // pairs by numbers.
    struct Columns {
        Pair first;
        Pair second;
    };

private:
    int n_ = 0;
    std::pmr::vector<int> columnStart_;
    std::pmr::vector<int> lowerRows_;
    std::pmr::vector<Columns> lower_;
    // Each diagonal block of L: (0, 0), (1, 0), (1, 1).
    std::pmr::vector<std::array<double, 3>> diagonal_;
    bool positiveDefinite_ = false;
};

} // namespace quervale
