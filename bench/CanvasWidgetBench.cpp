// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas widget with the largest model: a full redraw with its first paint, and a repaint
// of the unchanged canvas, on the offscreen platform.
#include "BenchModels.h"
#include "MaximisedCanvasWindow.h"

#include "canvas/Canvas.h"
#include "canvas/CanvasFollower.h"
#include "editing/CanvasMouse.h"
#include "editing/ElementPlacer.h"
#include "editing/Placement.h"
#include "platform/CanvasWidget.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace quervale {
namespace {

// A maximised window of 1920 x 1080 pixels. At scale 1000 most of the model lies off the
// window; at scale 1 all of it lies on the window, every label included.
struct CanvasScene {
    explicit CanvasScene(const char* scaleText) : model(BridgeModel(kMaxCount, kMaxCount)) {
        (void)model.view.SetScaleText(scaleText);
        model.view.SetOrigin(1500, 12000);
        widget.resize(1920, 1040);
        canvas.SetArea(
            {widget.width() * 15.0, widget.height() * 15.0, widget.width() * 15.0 - 3300, 90});
        widget.show();
        QApplication::processEvents();
    }
    Model model;
    CanvasWidget widget;
    Canvas canvas{model, widget};
};

const char* ScaleText(const benchmark::State& state) {
    return state.range(0) == 1 ? "1" : "1000";
}

void BM_RedrawAndFirstPaint(benchmark::State& state) {
    CanvasScene scene(ScaleText(state));
    for (auto _ : state) {
        scene.canvas.RemoveAllLabels();
        scene.canvas.Redraw();
        scene.widget.repaint();
    }
    state.counters["shapes"] = static_cast<double>(scene.widget.ShapeCount());
    state.counters["labels"] = static_cast<double>(scene.widget.LabelCount());
}
BENCHMARK(BM_RedrawAndFirstPaint)->Arg(1000)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RepaintUnchanged(benchmark::State& state) {
    CanvasScene scene(ScaleText(state));
    scene.canvas.Redraw();
    scene.widget.repaint();
    for (auto _ : state)
        scene.widget.repaint();
}
BENCHMARK(BM_RepaintUnchanged)->Arg(1000)->Arg(1)->Unit(benchmark::kMillisecond);

// Placing one more node on a canvas that already shows the largest model: only the new
// circle and label are painted. The model's last free nodes make room for the new ones.
constexpr int kNodesAdded = 2000;

void BM_AddOneNodeAndPaint(benchmark::State& state) {
    CanvasScene scene(ScaleText(state));
    Truss& truss = scene.model.truss;
    for (int i = 0; i < kNodesAdded; ++i)
        truss.Remove<Node>(truss.nodeCount());
    scene.canvas.Redraw();
    scene.widget.repaint();
    for (auto _ : state) {
        if (!truss.Add(Node{3, 3})) {
            state.SkipWithError("the model has no room for another node");
            break;
        }
        scene.canvas.DrawNode(truss.nodeCount());
        scene.widget.repaint();
    }
}
BENCHMARK(BM_AddOneNodeAndPaint)
    ->Arg(1000)
    ->Arg(1)
    ->Iterations(kNodesAdded)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale

namespace quervale {
namespace {

// The bridge of this many members in the maximised window (the largest with loads and supports).
MaximisedCanvasWindow Window(int members) {
    return MaximisedCanvasWindow(BridgeModel(members, members == kMaxCount ? kMaxCount : 0));
}

// Arg 0: members; arg 1: 1 to fit the whole model on the window first, 0 for the saved view.
void BM_ZoomStepAndPaint(benchmark::State& state) {
    MaximisedCanvasWindow window = Window(static_cast<int>(state.range(0)));
    if (state.range(1) == 1)
        window.mouse.Fit();
    window.widget.repaint();
    double notches = 1;
    for (auto _ : state) {
        window.mouse.Wheel(10000, 7000, notches);
        notches = -notches;
        window.widget.repaint();
    }
    state.counters["labels"] = static_cast<double>(window.widget.LabelCount());
}
BENCHMARK(BM_ZoomStepAndPaint)
    ->Args({kMaxCount, 1})
    ->Args({kMaxCount, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_PanStepAndPaint(benchmark::State& state) {
    MaximisedCanvasWindow window = Window(static_cast<int>(state.range(0)));
    window.mouse.Fit();
    window.widget.repaint();
    double dx = 150;
    for (auto _ : state) {
        window.mouse.Pan(dx, 0);
        dx = -dx;
        window.widget.repaint();
    }
}
BENCHMARK(BM_PanStepAndPaint)->Arg(kMaxCount)->Arg(1000)->Unit(benchmark::kMillisecond);

// The pointer moving over nodes while a node placement is armed: only the highlight's
// neighbourhood is painted again, a small share of the canvas.
void BM_HoverStepAndPaint(benchmark::State& state) {
    MaximisedCanvasWindow window = Window(kMaxCount);
    window.mouse.Fit();
    window.placement.HandleKey(Key::F1);
    window.widget.repaint();
    CanvasPoint a = window.canvas.ToCanvas(10, 0);
    CanvasPoint b = window.canvas.ToCanvas(11, 0);
    bool first = true;
    double painted = 0;
    for (auto _ : state) {
        CanvasPoint at = first ? a : b;
        first = !first;
        window.mouse.Move(at.x, at.y);
        Overlay overlay = window.mouse.overlay();
        window.widget.SetOverlay(overlay);
        QApplication::processEvents();
        painted += overlay.circles.empty() ? 0 : 1;
    }
    state.counters["highlighted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HoverStepAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
