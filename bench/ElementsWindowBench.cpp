// The elements window with the largest model, 32,767 rows in each list: opening it, and its
// lists following a change of the whole model or of one element, each with the paint that
// shows the result, on the offscreen platform.
#include "BenchModels.h"

#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"
#include "elements/Form3.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <utility>

namespace quervale {
namespace {

struct Scene {
    Scene() : model(BridgeModel(kMaxCount, kMaxCount)) {}
    Model model;
    RecordingSurface surface{16000, 12000};
    Canvas canvas{model, surface};
};

void Paint(Form3& form) {
    form.repaint();
    QApplication::processEvents();
}

void BM_OpenFilledAndPaint(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        Form3 form(scene.model, scene.canvas);
        form.show();
        Paint(form);
    }
}
BENCHMARK(BM_OpenFilledAndPaint)->Unit(benchmark::kMillisecond);

// From an empty model to the largest one at once, as after a Load, and back.
void BM_RefillWholeModelAndPaint(benchmark::State& state) {
    Scene scene;
    Model empty;
    Form3 form(scene.model, scene.canvas);
    form.show();
    Paint(form);
    for (auto _ : state) {
        std::swap(scene.model, empty);
        form.Refill();
        Paint(form);
    }
}
BENCHMARK(BM_RefillWholeModelAndPaint)->Unit(benchmark::kMillisecond);

// One node more or less in a full model, as after a click in the main window or a removal.
void BM_RefillOneNodeChangedAndPaint(benchmark::State& state) {
    Scene scene;
    scene.model.RemoveNode(scene.model.nodeCount());
    Form3 form(scene.model, scene.canvas);
    form.show();
    Paint(form);
    bool add = true;
    for (auto _ : state) {
        if (add)
            benchmark::DoNotOptimize(scene.model.AddNode({0.5, 0.5}));
        else
            scene.model.RemoveNode(scene.model.nodeCount());
        add = !add;
        form.Refill();
        Paint(form);
    }
}
BENCHMARK(BM_RefillOneNodeChangedAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
