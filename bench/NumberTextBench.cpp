// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers into text one at a time, as a save file writes every co-ordinate and a solve stores
// and reports every force.
#include "model/NumberText.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace quervale {
namespace {

// Forces and co-ordinates of every size a model holds, both signs, a few whole.
std::vector<double> Values() {
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> mantissa(-1000, 1000);
    std::uniform_int_distribution<int> exponent(-8, 8);
    std::vector<double> values(4096);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = i % 8 == 0 ? static_cast<double>(static_cast<std::int64_t>(mantissa(random)))
                               : std::ldexp(mantissa(random), exponent(random));
    return values;
}

void BM_GeneralNumberText(benchmark::State& state) {
    const std::vector<double> values = Values();
    for (auto _ : state)
        for (double value : values)
            benchmark::DoNotOptimize(GeneralNumberText(value));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_GeneralNumberText);

void BM_FifteenDigitValue(benchmark::State& state) {
    const std::vector<double> values = Values();
    for (auto _ : state)
        for (double value : values)
            benchmark::DoNotOptimize(FifteenDigitValue(value));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_FifteenDigitValue);

void BM_RoundedNumberText(benchmark::State& state) {
    const std::vector<double> values = Values();
    for (auto _ : state)
        for (double value : values)
            benchmark::DoNotOptimize(RoundedNumberText(value, 3));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_RoundedNumberText);

} // namespace
} // namespace quervale
