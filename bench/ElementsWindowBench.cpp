// SPDX-License-Identifier: GPL-3.0-or-later
// The elements window with the largest model, 32,767 rows in each list: opening it, and its
// lists following a change of the whole model or of one element, each with the paint that
// shows the result, on the offscreen platform.
#include "BenchModels.h"

#include "app/ElementsWindow.h"
#include "editing/ElementCommands.h"
#include "editing/ElementPlacer.h"
#include "platform/DocumentSignals.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace quervale {
namespace {

// Nothing is asked or told while the lists are measured.
struct Silent : Prompter, Messenger {
    std::string Ask(const std::string&, const std::string&) override { return {}; }
    void Show(const std::string&, const std::string&, MessageIcon) override {}
};

struct ElementsScene {
    explicit ElementsScene(Model model = BridgeModel(kMaxCount, kMaxCount)) {
        document.Replace(std::move(model));
    }
    Document document;
    DocumentSignals changes{document};
    Silent silent;
    ElementPlacer placer{document, silent, silent};
    ElementCommands commands{document, placer, silent};
};

void Paint(ElementsWindow& form) {
    form.repaint();
    QApplication::processEvents();
}

void BM_OpenFilledAndPaint(benchmark::State& state) {
    ElementsScene scene;
    for (auto _ : state) {
        ElementsWindow form(scene.changes, scene.silent, scene.commands);
        form.show();
        Paint(form);
    }
}
BENCHMARK(BM_OpenFilledAndPaint)->Unit(benchmark::kMillisecond);

// The same with every roller's kind the widest word a save file may hold.
void BM_OpenFilledWithWidestKindWordsAndPaint(benchmark::State& state) {
    ElementsScene scene(WithWidestKindWords(BridgeModel(kMaxCount, kMaxCount)));
    for (auto _ : state) {
        ElementsWindow form(scene.changes, scene.silent, scene.commands);
        form.show();
        Paint(form);
    }
}
BENCHMARK(BM_OpenFilledWithWidestKindWordsAndPaint)->Unit(benchmark::kMillisecond);

// From an empty model to the largest one at once, as after a Load, and back.
void BM_RefillWholeModelAndPaint(benchmark::State& state) {
    ElementsScene scene;
    Model full = scene.document.model();
    ElementsWindow form(scene.changes, scene.silent, scene.commands);
    form.show();
    Paint(form);
    bool empty = true;
    for (auto _ : state) {
        scene.document.Replace(empty ? Model() : full);
        empty = !empty;
        Paint(form);
    }
}
BENCHMARK(BM_RefillWholeModelAndPaint)->Unit(benchmark::kMillisecond);

// One node more or less in a full model, as after a click in the main window or a removal.
void BM_RefillOneNodeChangedAndPaint(benchmark::State& state) {
    ElementsScene scene;
    scene.document.Remove<Node>(scene.document.truss().nodeCount());
    ElementsWindow form(scene.changes, scene.silent, scene.commands);
    form.show();
    Paint(form);
    bool add = true;
    for (auto _ : state) {
        if (add)
            benchmark::DoNotOptimize(scene.document.Add(Node{0.5, 0.5}));
        else
            scene.document.Remove<Node>(scene.document.truss().nodeCount());
        add = !add;
        Paint(form);
    }
}
BENCHMARK(BM_RefillOneNodeChangedAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
