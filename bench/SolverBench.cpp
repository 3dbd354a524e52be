// SPDX-License-Identifier: GPL-3.0-or-later
// Solving bridge trusses of 1,000 and 32,767 members, beside reading the same truss's save file;
// trusses of 30,000 members that the joints cannot finish or that have redundants, beside
// reading theirs, with and without their displacements; and the worst models a hostile file
// can hold.
#include "BenchModels.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "results/ReportText.h"
#include "solver/Solve.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace quervale {
namespace {

// The bridge alone, without the free elements that fill the other tables: every member and
// both supports are solved.
Model Bridge(const benchmark::State& state) {
    return BridgeModel(static_cast<int>(state.range(0)), 0);
}

// The solve and its report, as the Solve command makes both.
void BM_Solve(benchmark::State& state) {
    Model model = Bridge(state);
    std::string report = ReportText(Solve(model.truss), model.truss);
    if (report.find("not solved") != std::string::npos || report.find("wrong") != std::string::npos)
        state.SkipWithError("the bridge did not solve cleanly");
    for (auto _ : state) {
        SolveResult result = Solve(model.truss);
        benchmark::DoNotOptimize(ReportText(result, model.truss));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Solve)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(kMaxCount)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

long MinorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The solve and its report of a model that must come out in the given state and method. The
// fresh pages a solve touches are counted too: each costs a page fault, which on a virtual
// machine can cost more than the arithmetic.
void SolveModel(benchmark::State& state, const Model& model, SolveState expectedState,
                SolveMethod expectedMethod, const SolveOptions& options = {}) {
    const SolveResult first = Solve(model.truss, options);
    if (first.state != expectedState || first.method != expectedMethod ||
        first.displacementsFound != (options.displacements && expectedState == SolveState::Solved))
        state.SkipWithError("the model did not solve as it should");
    const long faultsBefore = MinorPageFaults();
    for (auto _ : state) {
        SolveResult result = Solve(model.truss, options);
        benchmark::DoNotOptimize(ReportText(result, model.truss));
    }
    state.counters["members"] = model.truss.memberCount();
    state.counters["pageFaults"] = benchmark::Counter(
        static_cast<double>(MinorPageFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}

// Every node meets three members: the whole truss solves what the joints cannot start.
void BM_SolveArchChain(benchmark::State& state) {
    SolveModel(state, ArchChainModel(static_cast<int>(state.range(0))), SolveState::Solved,
               SolveMethod::Equilibrium);
}
BENCHMARK(BM_SolveArchChain)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The same asked for displacements, as the Solve command asks: a stiffness solve on top.
void BM_SolveArchChainWithDisplacements(benchmark::State& state) {
    SolveModel(state, ArchChainModel(static_cast<int>(state.range(0))), SolveState::Solved,
               SolveMethod::Equilibrium, {.displacements = true});
}
BENCHMARK(BM_SolveArchChainWithDisplacements)->Arg(30000)->Unit(benchmark::kMillisecond);

// One redundant a panel: the stiffness method.
void BM_SolveDoublyBraced(benchmark::State& state) {
    SolveModel(state, DoublyBracedModel(static_cast<int>(state.range(0))), SolveState::Solved,
               SolveMethod::Stiffness);
}
BENCHMARK(BM_SolveDoublyBraced)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Displacements come from the stiffness solve that found the forces: they should add little.
// Compare each with its plain solve run alone (--benchmark_filter): after other benchmarks in
// the same process, the allocator can hand the result's tables fresh pages at every solve,
// several hundred page faults that are no part of the solve.
void BM_SolveDoublyBracedWithDisplacements(benchmark::State& state) {
    SolveModel(state, DoublyBracedModel(static_cast<int>(state.range(0))), SolveState::Solved,
               SolveMethod::Stiffness, {.displacements = true});
}
BENCHMARK(BM_SolveDoublyBracedWithDisplacements)->Arg(30000)->Unit(benchmark::kMillisecond);

// A triangulated field of side^2 nodes numbered at random: a redundant for every node.
void BM_SolveTriangulatedField(benchmark::State& state) {
    SolveModel(state, TriangulatedFieldModel(static_cast<int>(state.range(0))), SolveState::Solved,
               SolveMethod::Stiffness);
}
BENCHMARK(BM_SolveTriangulatedField)->Arg(32)->Arg(102)->Unit(benchmark::kMillisecond);

void BM_SolveTriangulatedFieldWithDisplacements(benchmark::State& state) {
    SolveModel(state, TriangulatedFieldModel(static_cast<int>(state.range(0))), SolveState::Solved,
               SolveMethod::Stiffness, {.displacements = true});
}
BENCHMARK(BM_SolveTriangulatedFieldWithDisplacements)->Arg(102)->Unit(benchmark::kMillisecond);

// Every node joined to every other. The peak resident memory of the process is reported too;
// run this benchmark alone (--benchmark_filter) for it to be this truss's.
void BM_SolveCompleteGraph(benchmark::State& state) {
    SolveModel(state, CompleteGraphModel(static_cast<int>(state.range(0))), SolveState::Solved,
               SolveMethod::Stiffness);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_SolveCompleteGraph)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// Hostile files: every node at one point with as many members from it to itself (each named
// by two node numbers, not by every node there), and the largest bridge with no supports or
// loads, a mechanism all of whose nodes move.
void BM_SolvePiledNodes(benchmark::State& state) {
    SolveModel(state, PiledNodesModel(kMaxCount), SolveState::Solved, SolveMethod::Joints);
}
BENCHMARK(BM_SolvePiledNodes)->Unit(benchmark::kMillisecond);

void BM_SolveFloatingBridge(benchmark::State& state) {
    Model model = Bridge(state);
    while (model.truss.supportCount() > 0)
        model.truss.Remove<Support>(1);
    while (model.truss.forceCount() > 0)
        model.truss.Remove<Force>(model.truss.forceCount());
    SolveModel(state, model, SolveState::Mechanism, SolveMethod::None);
}
BENCHMARK(BM_SolveFloatingBridge)->Arg(kMaxCount)->Unit(benchmark::kMillisecond);

// The yardstick: a solve should cost no more than reading the truss's save file, from memory
// and from a file.
void BM_ParseBridgeSaveFile(benchmark::State& state) {
    std::string text = SaveFileText(Bridge(state));
    for (auto _ : state) {
        Result<Model> read = ParseSaveFile(text);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ParseBridgeSaveFile)->Arg(1000)->Arg(kMaxCount)->Unit(benchmark::kMillisecond);

void BM_ReadBridgeSaveFile(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quervale-bench-bridge-" + std::to_string(::getpid()) + ".qvf"))
                           .string();
    if (!WriteSaveFile(Bridge(state), path).ok())
        state.SkipWithError("cannot write the save file");
    for (auto _ : state) {
        Result<Model> read = ReadSaveFile(path);
        benchmark::DoNotOptimize(read);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadBridgeSaveFile)->Arg(1000)->Arg(kMaxCount)->Unit(benchmark::kMillisecond);

// The yardstick for the trusses with redundants: reading each one's save file from a file.
void BM_ReadSaveFileOf(benchmark::State& state, Model (*make)(int), int size) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quervale-bench-model-" + std::to_string(::getpid()) + ".qvf"))
                           .string();
    const Model model = make(size);
    if (!WriteSaveFile(model, path).ok())
        state.SkipWithError("cannot write the save file");
    for (auto _ : state) {
        Result<Model> read = ReadSaveFile(path);
        benchmark::DoNotOptimize(read);
    }
    std::filesystem::remove(path);
    state.counters["members"] = model.truss.memberCount();
}
BENCHMARK_CAPTURE(BM_ReadSaveFileOf, DoublyBraced, DoublyBracedModel, 30000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSaveFileOf, TriangulatedField, TriangulatedFieldModel, 102)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSaveFileOf, CompleteGraph, CompleteGraphModel, 256)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
