// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo on the largest model: the steps that keep the most (Clear, a Load, a solve) and
// a removal from the front of a full table.
#include "BenchModels.h"

#include "document/Document.h"
#include "solver/Solve.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace quervale {
namespace {

enum class Step { Clear, Load, Solve, RemoveFirstNode };

void Do(Document& document, Step step, const Model& other) {
    switch (step) {
    case Step::Clear:
        document.Clear();
        return;
    case Step::Load:
        document.Replace(other);
        return;
    case Step::Solve:
        document.ApplySolveResult(Solve(document.truss()));
        return;
    case Step::RemoveFirstNode:
        document.RemoveNode(1);
        return;
    }
}

// Each iteration undoes the step and does it again, timing the two apart.
void BM_UndoThenRedo(benchmark::State& state) {
    auto step = static_cast<Step>(state.range(0));
    Document document;
    document.Replace(BridgeModel(kMaxCount, kMaxCount));
    Model other = BridgeModel(kMaxCount / 2, kMaxCount / 2);
    Do(document, step, other);
    double undo = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        document.Undo();
        auto middle = std::chrono::steady_clock::now();
        document.Redo();
        auto end = std::chrono::steady_clock::now();
        undo += std::chrono::duration<double>(middle - start).count();
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    // The iteration time is the redo; the counter is the undo, both per step.
    state.counters["undo_ms"] = benchmark::Counter(undo * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UndoThenRedo)
    ->ArgName("step")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
