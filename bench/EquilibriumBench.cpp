// The equilibrium kernel on trusses of about 30,000 members: the rank and least squares for one
// that the method of joints cannot start, and the stiffness method for a doubly braced one.
#include "solver/EquilibriumSystem.h"
#include "solver/JointBalance.h"
#include "solver/SolveRemaining.h"
#include "solver/StabilityAnalysis.h"
#include "solver/StiffnessSolver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace quervale {
namespace {

constexpr int kHalfPanels = 25;                   // triangles along each half of an arch, less one
constexpr int kBarsPerArch = 4 * kHalfPanels - 2; // two Warren strips of 2n - 1 bars

void AddHinge(EquilibriumSystem& system, int joint) {
    system.reactions.push_back({joint, ReactionAxis::Horizontal});
    system.reactions.push_back({joint, ReactionAxis::Vertical});
}

// Three-hinged arches side by side, 10 wide and 4 high, each on hinges it shares with its
// neighbours. Each half is a Warren strip of triangles from its support to the crown, so every
// joint meets at least three bars, and the hinges' reactions are far more than the three that
// the whole truss fixes: the method of joints finds no joint to start from. Each strip joint
// carries 1 down and 0.1 sideways.
EquilibriumSystem ArchChain(int members) {
    const int arches = members / kBarsPerArch;
    const double width = 10;
    const double rise = 4;
    const double offset = 0.3; // of every other strip joint, across the strip
    EquilibriumSystem system;
    std::vector<int> supports;
    for (int i = 0; i <= arches; ++i) {
        supports.push_back(static_cast<int>(system.joints.size()));
        system.joints.push_back({i * width, 0});
        AddHinge(system, supports.back());
    }
    for (int a = 0; a < arches; ++a) {
        const int crown = static_cast<int>(system.joints.size());
        system.joints.push_back({(a + 0.5) * width, rise});
        for (int support :
             {supports[static_cast<std::size_t>(a)], supports[static_cast<std::size_t>(a) + 1]}) {
            const JointPoint from = system.joints[static_cast<std::size_t>(support)];
            const JointPoint to = system.joints[static_cast<std::size_t>(crown)];
            const double dx = to.x - from.x;
            const double dy = to.y - from.y;
            const double length = std::hypot(dx, dy);
            std::vector<int> strip = {support};
            for (int j = 1; j < kHalfPanels; ++j) {
                const double t = static_cast<double>(j) / kHalfPanels;
                const double across = j % 2 == 1 ? offset : 0;
                strip.push_back(static_cast<int>(system.joints.size()));
                system.joints.push_back({from.x + t * dx - across * dy / length,
                                         from.y + t * dy + across * dx / length});
            }
            strip.push_back(crown);
            for (std::size_t j = 0; j + 1 < strip.size(); ++j)
                system.bars.push_back({strip[j], strip[j + 1]});
            for (std::size_t j = 0; j + 2 < strip.size(); ++j)
                system.bars.push_back({strip[j], strip[j + 2]});
        }
    }
    system.loads.assign(system.joints.size(), {0.1, -1});
    for (int support : supports)
        system.loads[static_cast<std::size_t>(support)] = {};
    return system;
}

// A Pratt truss with both diagonals in every panel (five bars a panel), square panels 1 wide,
// on a hinge and a roller, 1 down at every inner bottom joint: one redundant a panel.
EquilibriumSystem DoublyBracedTruss(int members) {
    const int panels = members / 5;
    auto top = [panels](int i) { return panels + 1 + i; };
    EquilibriumSystem system;
    for (int i = 0; i <= panels; ++i)
        system.joints.push_back({static_cast<double>(i), 0});
    for (int i = 0; i <= panels; ++i)
        system.joints.push_back({static_cast<double>(i), 1});
    for (int i = 0; i < panels; ++i) {
        system.bars.push_back({i, i + 1});
        system.bars.push_back({top(i), top(i + 1)});
        system.bars.push_back({i, top(i)});
        system.bars.push_back({i, top(i + 1)});
        system.bars.push_back({top(i), i + 1});
    }
    system.bars.push_back({panels, top(panels)});
    AddHinge(system, 0);
    system.reactions.push_back({panels, ReactionAxis::Vertical});
    system.loads.assign(system.joints.size(), {});
    for (int i = 1; i < panels; ++i)
        system.loads[static_cast<std::size_t>(i)] = {0, -1};
    return system;
}

std::vector<double> UnitAxialStiffness(const EquilibriumSystem& system) {
    std::vector<double> k = BarLengths(system);
    for (double& v : k)
        v = 1 / v;
    return k;
}

void BM_AnalyseAndSolveRemaining(benchmark::State& state) {
    const EquilibriumSystem system = ArchChain(static_cast<int>(state.range(0)));
    const auto unknowns = static_cast<std::size_t>(UnknownCount(system));
    const std::vector<double> nothing(unknowns, 0);
    const std::vector<bool> noneKnown(unknowns, false);
    auto answer = SolveRemaining(system, nothing, noneKnown);
    const std::optional<StabilityReport> analysed = AnalyseStability(system);
    if (!analysed || analysed->kind != Stability::Determinate || !answer ||
        !BalancesEveryJoint(system, *answer, 1e-9))
        state.SkipWithError("the arch chain did not solve cleanly");
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyseStability(system));
        benchmark::DoNotOptimize(SolveRemaining(system, nothing, noneKnown));
    }
    state.counters["members"] = static_cast<double>(system.bars.size());
}
BENCHMARK(BM_AnalyseAndSolveRemaining)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_SolveByStiffness(benchmark::State& state) {
    const EquilibriumSystem system = DoublyBracedTruss(static_cast<int>(state.range(0)));
    const std::vector<double> stiffness = UnitAxialStiffness(system);
    auto answer = SolveByStiffness(system, stiffness);
    const std::optional<StabilityReport> analysed = AnalyseStability(system);
    if (!analysed || analysed->kind != Stability::Indeterminate || !answer ||
        !BalancesEveryJoint(system, *answer, 1e-9))
        state.SkipWithError("the doubly braced truss did not solve cleanly");
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveByStiffness(system, stiffness));
    state.counters["members"] = static_cast<double>(system.bars.size());
}
BENCHMARK(BM_SolveByStiffness)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
