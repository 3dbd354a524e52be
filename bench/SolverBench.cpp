// Solving bridge trusses of 1,000 and 32,767 members, beside reading the same truss's save file.
#include "BenchModels.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "solver/Solve.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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

} // namespace
} // namespace quervale
