// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing save files of 1,000 and 32,767 elements of each kind.
#include "BenchModels.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace quervale {
namespace {

void BM_SaveFileText(benchmark::State& state) {
    // Both counts take the argument, so the other element tables are filled as well as the bridge,
    // unlike the solver benchmarks' bridge, which passes 0.
    Model model = BridgeModel(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveFileText(model));
}
BENCHMARK(BM_SaveFileText)->Arg(1000)->Arg(kMaxCount)->Unit(benchmark::kMillisecond);

void BM_ParseSaveFile(benchmark::State& state) {
    // The text is made once, before the loop, so each iteration times parsing alone.
    std::string text = SaveFileText(
        BridgeModel(static_cast<int>(state.range(0)), static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Result<Model> read = ParseSaveFile(text);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ParseSaveFile)->Arg(1000)->Arg(kMaxCount)->Unit(benchmark::kMillisecond);

// The whole Save and Load path, disk included.
void BM_WriteThenReadFile(benchmark::State& state) {
    Model model = BridgeModel(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    // The process id in the name keeps two benchmark processes from writing the same file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quervale-bench-" + std::to_string(::getpid()) + ".qvf"))
                           .string();
    for (auto _ : state) {
        // Each iteration writes the file, then reads back the one just written; both outcomes are
        // kept from being optimised away.
        Status written = WriteSaveFile(model, path);
        Result<Model> read = ReadSaveFile(path);
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(read);
    }
    // Removed once timing is done, so the run leaves no temporary file behind.
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteThenReadFile)->Arg(1000)->Arg(kMaxCount)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
