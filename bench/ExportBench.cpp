// SPDX-License-Identifier: GPL-3.0-or-later
// The largest model out of the program: its report as a PDF, and its picture fitted with the
// forces shown, as PNG, SVG and PDF; each solved first, as the commands solve it.
#include "BenchModels.h"

#include "canvas/Viewport.h"
#include "editing/SolveCommand.h"
#include "platform/ImageSurface.h"
#include "platform/PictureWriter.h"
#include "platform/ReportDocument.h"

#include <benchmark/benchmark.h>

namespace quervale {
namespace {

void Report(benchmark::State& state, const Model& model) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        SolvedModel solved = SolveCommand::Solved(model);
        bytes = static_cast<std::size_t>(
            ReportDocument(solved, "bridge.qvf", "2024-01-01", QPageSize::A4).ToPdf().size());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReportOfLargestModel(benchmark::State& state) {
    Report(state, BridgeModel(kMaxCount, kMaxCount));
}
BENCHMARK(BM_ReportOfLargestModel)->Unit(benchmark::kMillisecond)->Iterations(2);

// As above, with 32,765 rollers whose kind is the widest word a save file may hold: each cut to
// fit its column.
void BM_ReportOfLargestModelWithWidestKindWords(benchmark::State& state) {
    Report(state, WithWidestKindWords(BridgeModel(kMaxCount, kMaxCount)));
}
BENCHMARK(BM_ReportOfLargestModelWithWidestKindWords)->Unit(benchmark::kMillisecond)->Iterations(2);

// 1280 x 800 pixels, the render command's default.
void BM_FittedPictureOfLargestModel(benchmark::State& state) {
    auto format = static_cast<PictureFormat>(state.range(0));
    Model model = BridgeModel(kMaxCount, kMaxCount);
    std::size_t bytes = 0;
    for (auto _ : state) {
        SolvedModel solved = SolveCommand::Solved(model);
        ImageSurface surface(1280, 800);
        ViewPlace place = Fitted(solved.model, &solved.result.members, surface.Area(), surface);
        solved.model.view.SetPlace(place.originX, place.originY, place.scale);
        surface.Draw(solved.model, &solved.result.members);
        bytes =
            static_cast<std::size_t>(PictureWriter(surface, surface.size()).Bytes(format).size());
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1e3;
}
BENCHMARK(BM_FittedPictureOfLargestModel)
    ->Arg(static_cast<int>(PictureFormat::Png))
    ->Arg(static_cast<int>(PictureFormat::Svg))
    ->Arg(static_cast<int>(PictureFormat::Pdf))
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
