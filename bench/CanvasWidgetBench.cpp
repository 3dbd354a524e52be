// The canvas widget with the largest model: a full redraw with its first paint, and a repaint
// of the unchanged canvas, on the offscreen platform.
#include "BenchModels.h"

#include "canvas/Canvas.h"
#include "platform/CanvasWidget.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace quervale {
namespace {

// A maximised window of 1920 x 1080 pixels. At scale 1000 most of the model lies off the
// window; at scale 1 all of it lies on the window, every label included.
struct Scene {
    explicit Scene(const char* scaleText) : model(BridgeModel(kMaxCount, kMaxCount)) {
        (void)model.view.SetScaleText(scaleText);
        model.view.SetOrigin(1500, 12000);
        widget.resize(1920, 1040);
        canvas.SetWindowMetrics({widget.height() * 15.0 + 600, widget.width() * 15.0 - 3300});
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
    Scene scene(ScaleText(state));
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
    Scene scene(ScaleText(state));
    scene.canvas.Redraw();
    scene.widget.repaint();
    for (auto _ : state)
        scene.widget.repaint();
}
BENCHMARK(BM_RepaintUnchanged)->Arg(1000)->Arg(1)->Unit(benchmark::kMillisecond);

// Placing one more node on a canvas that already shows the largest model: only the new
// circle and label are painted.
void BM_AddOneNodeAndPaint(benchmark::State& state) {
    Scene scene(ScaleText(state));
    scene.canvas.Redraw();
    scene.widget.repaint();
    int number = scene.model.truss.nodeCount();
    for (auto _ : state) {
        scene.canvas.DrawNode(3, 3, std::to_string(++number));
        scene.widget.repaint();
    }
}
BENCHMARK(BM_AddOneNodeAndPaint)->Arg(1000)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
