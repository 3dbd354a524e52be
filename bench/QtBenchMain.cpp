// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the benchmarks that need a Qt application: the canvas widget and the windows.
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // Measured without a display, as CI runs it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
