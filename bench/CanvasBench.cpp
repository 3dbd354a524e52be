// SPDX-License-Identifier: GPL-3.0-or-later
// The full redraw of the largest model on a recording surface: the canvas's own work, no
// pixels.
#include "BenchModels.h"

#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"
#include "canvas/Viewport.h"

#include <benchmark/benchmark.h>

namespace quervale {
namespace {

// A maximised window of 1920 x 1080 pixels at 15 twips a pixel, the grid stopping at the
// output box 220 pixels from the right.
constexpr DrawingArea kWindow{1920 * 15, 1080 * 15, 1700 * 15, 0};

void BM_RedrawRecording(benchmark::State& state) {
    Model model = BridgeModel(kMaxCount, kMaxCount);
    model.view.SetOrigin(1500, 12000);
    RecordingSurface surface;
    Canvas canvas(model, surface);
    canvas.SetArea(kWindow);
    for (auto _ : state) {
        canvas.RemoveAllLabels();
        canvas.Redraw();
        benchmark::DoNotOptimize(surface.shapes().data());
    }
    state.counters["shapes"] = static_cast<double>(surface.shapes().size());
    state.counters["labels"] = static_cast<double>(surface.labels().size());
}
BENCHMARK(BM_RedrawRecording)->Unit(benchmark::kMillisecond);

// View > Fit Model of the largest model with every member's force shown: each caption is made
// and measured, and the reach of every shape found at each scale tried.
void BM_FitRecording(benchmark::State& state) {
    Model model = BridgeModel(kMaxCount, kMaxCount);
    Table<MemberResult> forces(model.truss.memberCount());
    for (int k = 1; k <= forces.count(); ++k)
        forces[k] = {k * 0.001 - 10, k, 0, 0, true};
    RecordingSurface surface;
    for (auto _ : state) {
        ViewPlace place = Fitted(model, &forces, kWindow, surface);
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_FitRecording)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
