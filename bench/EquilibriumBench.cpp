// SPDX-License-Identifier: GPL-3.0-or-later
// The equilibrium kernel on trusses of about 30,000 members: the rank and least squares for one
// that the method of joints cannot start, and the stiffness method for a doubly braced one and a
// triangulated field, on the equations the solver builds for the benchmark models.
#include "BenchModels.h"

#include "solver/EquilibriumSystem.h"
#include "solver/JointBalance.h"
#include "solver/SolveRemaining.h"
#include "solver/StabilityAnalysis.h"
#include "solver/StiffnessSolver.h"
#include "solver/TrussSystem.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace quervale {
namespace {

// The equations the solver builds for a model.
EquilibriumSystem EquationsOf(const Model& model) {
    SolveResult found;
    return TrussSystem(model.truss, found).equations();
}

std::vector<double> UnitAxialStiffness(const EquilibriumSystem& system) {
    std::vector<double> k = BarLengths(system);
    for (double& v : k)
        v = 1 / v;
    return k;
}

void BM_AnalyseAndSolveRemaining(benchmark::State& state) {
    const EquilibriumSystem system = EquationsOf(ArchChainModel(static_cast<int>(state.range(0))));
    const auto unknowns = static_cast<std::size_t>(UnknownCount(system));
    const std::vector<double> nothing(unknowns, 0);
    const std::vector<bool> noneKnown(unknowns, false);
    auto answer = SolveRemaining(system, nothing, noneKnown);
    if (AnalyseStability(system).kind != Stability::Determinate || !answer ||
        LargestRelativeImbalance(system, *answer).relative > 1e-9)
        state.SkipWithError("the arch chain did not solve cleanly");
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyseStability(system));
        benchmark::DoNotOptimize(SolveRemaining(system, nothing, noneKnown));
    }
    state.counters["members"] = static_cast<double>(system.bars.size());
}
BENCHMARK(BM_AnalyseAndSolveRemaining)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The stiffness solve alone, without the joints, the check and the report.
void SolveByStiffness(benchmark::State& state, const Model& model) {
    const EquilibriumSystem system = EquationsOf(model);
    const std::vector<double> stiffness = UnitAxialStiffness(system);
    const std::optional<StiffnessSolution> answer = StiffnessSolver(system, stiffness).Solve();
    if (AnalyseStability(system).kind != Stability::Indeterminate || !answer ||
        LargestRelativeImbalance(system, answer->values).relative > 1e-9)
        state.SkipWithError("the truss did not solve cleanly");
    for (auto _ : state)
        benchmark::DoNotOptimize(StiffnessSolver(system, stiffness).Solve());
    state.counters["members"] = static_cast<double>(system.bars.size());
}

void BM_SolveByStiffness(benchmark::State& state) {
    SolveByStiffness(state, DoublyBracedModel(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SolveByStiffness)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_SolveFieldByStiffness(benchmark::State& state) {
    SolveByStiffness(state, TriangulatedFieldModel(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SolveFieldByStiffness)->Arg(32)->Arg(102)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
