// SPDX-License-Identifier: GPL-3.0-or-later
// The solved 32,001-member bridge with every label on, in a maximised window: one full repaint
// (the canvas drawn again, its labels placed, and painted) and one zoom step of the wheel.
#include "BenchModels.h"
#include "MaximisedCanvasWindow.h"

#include "canvas/Canvas.h"
#include "canvas/CanvasFollower.h"
#include "editing/CanvasMouse.h"
#include "editing/ElementPlacer.h"
#include "editing/Placement.h"
#include "editing/SolveCommand.h"
#include "platform/CanvasWidget.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace quervale {
namespace {

constexpr int kBridgeMembers = 32001;

// The window's own stack over the solved bridge, its member forces shown, fitted to the window
// or at a scale where a few hundred members fill it.
struct Bridge : MaximisedCanvasWindow {
    explicit Bridge(bool fitted) : MaximisedCanvasWindow(BridgeModel(kBridgeMembers, 0)) {
        SolveCommand::Run(document);
        if (fitted)
            mouse.Fit();
        else
            document.SetView(1500, 9000, 600);
        widget.repaint();
    }
};

// Arg 1: fitted to the window; 0: zoomed in where the labels find room.
void BM_LabelledBridgeRepaint(benchmark::State& state) {
    Bridge bridge(state.range(0) == 1);
    for (auto _ : state) {
        bridge.canvas.RemoveAllLabels();
        bridge.canvas.Redraw();
        bridge.widget.repaint();
    }
    state.counters["labels"] = static_cast<double>(bridge.widget.LabelCount());
}
BENCHMARK(BM_LabelledBridgeRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LabelledBridgeZoomStep(benchmark::State& state) {
    Bridge bridge(state.range(0) == 1);
    double notches = 1;
    for (auto _ : state) {
        bridge.mouse.Wheel(10000, 7000, notches);
        notches = -notches;
        bridge.widget.repaint();
    }
    state.counters["labels"] = static_cast<double>(bridge.widget.LabelCount());
}
BENCHMARK(BM_LabelledBridgeZoomStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
