// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo on the largest model: the steps that keep the most (Clear, a Load, a solve) and
// a removal from the front of a full table; and what each kind of step costs the history in
// memory, as the heap sees it and as the history counts it.
#include "BenchModels.h"

#include "document/Document.h"
#include "solver/Solve.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>

namespace quervale {
namespace {

enum class Step { Clear, Load, Solve, RemoveFirstNode, AddNode, MoveNode, RemoveFirstSupport };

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
        document.Remove<Node>(1);
        return;
    case Step::AddNode:
        benchmark::DoNotOptimize(document.Add(Node{0.5, 0.5}));
        return;
    case Step::MoveNode:
        document.MoveNode(2, {0.5, 0.5}); // a bottom node with four member ends and a load
        return;
    case Step::RemoveFirstSupport:
        document.Remove<Support>(1);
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

// The heap in use, large blocks that malloc maps on their own included. Run with
// GLIBC_TUNABLES=glibc.malloc.tcache_count=0: malloc counts the small blocks it keeps for
// reuse in its thread cache as in use.
std::size_t HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// One step on the largest model, every table full: the heap it leaves held (the model's own
// change included, so a step that only rearranges shows about nothing) and the bytes the
// history counts for it.
void BM_StepMemory(benchmark::State& state) {
    auto step = static_cast<Step>(state.range(0));
    Model other = BridgeModel(kMaxCount / 2, kMaxCount / 2);
    double heap = 0;
    double counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Document document;
            document.Replace(BridgeModel(kMaxCount, kMaxCount));
            if (step == Step::AddNode) // a full table refuses it
                document.Remove<Node>(document.truss().nodeCount());
            std::size_t heapBefore = HeapInUse();
            std::size_t countedBefore = document.history().bytes();
            state.ResumeTiming();
            Do(document, step, other);
            state.PauseTiming();
            heap += static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore);
            counted += static_cast<double>(document.history().bytes() - countedBefore);
        }
        state.ResumeTiming();
    }
    state.counters["heap_kB"] = benchmark::Counter(heap / 1024, benchmark::Counter::kAvgIterations);
    state.counters["counted_kB"] =
        benchmark::Counter(counted / 1024, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepMemory)
    ->ArgName("step")
    ->DenseRange(0, 6)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
