// SPDX-License-Identifier: GPL-3.0-or-later
// What quervale-cli check costs for the largest save file and for the worst files under the size
// limit: the time of a read, and its peak memory as the counter PeakMB.
#include "io/SaveFileReader.h"
#include "model/NumberText.h"
#include "model/Truss.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace quervale {
namespace {

constexpr auto kLimit = static_cast<std::size_t>(kSaveFileSizeLimit);

std::string Line(const std::string& text) {
    return text + "\r\n";
}

// A full model's file; every number line is made by number(i), every support is a roller.
template <class NumberLine> std::string FullFile(NumberLine number) {
    std::string text = Line("1000") + Line(number(0)) + Line(number(1));
    for (int i = 0; i < 5; ++i)
        text += Line(std::to_string(kMaxCount));
    long i = 2;
    for (long k = 0; k < 12L * kMaxCount; ++k)
        text += Line(number(i++));
    for (int s = 0; s < kMaxCount; ++s) {
        text += Line("roller");
        text += Line(number(i++));
        text += Line(number(i++));
        text += Line("False");
        text += Line(number(i++));
        text += Line(number(i++));
    }
    return text;
}

// The largest file the writer makes: every table full, every number negative, with 15 digits
// and an exponent of three.
std::string LargestFile() {
    return FullFile([](long i) {
        return GeneralNumberText(-1.23456789012345e-100 * (1 + static_cast<double>(i) * 1e-9));
    });
}

// As many lines as a full model reads, each number as long as the limit allows.
std::string LongNumbersFile() {
    // Besides the number lines: the scale and the counts, and each support's two words.
    constexpr std::size_t kOtherBytes = 6 + 5 * 7 + kMaxCount * 15;
    constexpr std::size_t kNumberLines = 2 + 16 * kMaxCount;
    std::size_t digits = (kLimit - kOtherBytes) / kNumberLines - 4; // less "1." and CR LF
    std::string number = "1." + std::string(digits, '0');
    return FullFile([&](long) { return number; });
}

// One line of digits up to the limit, where a number belongs or in the scale's free text.
std::string DigitsFile(const std::string& before) {
    return before + std::string(kLimit - before.size(), '7');
}

// A support whose kind is a Latin-1 word as long as the limit allows: refused by its length
// before it is read as text, which in UTF-8 would double it.
std::string LongWordFile() {
    std::string header = "1000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n";
    std::string tail = "\r\n0\r\n0\r\nFalse\r\n0\r\n0\r\n";
    return header + std::string(kLimit - header.size() - tail.size(), '\xE9') + tail;
}

// The highest resident memory since the last reset, in MB (Linux).
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

template <class Make> void ReadFile(benchmark::State& state, Make make) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quervale-bench-hostile-" + std::to_string(::getpid()) + ".qvf"))
                           .string();
    {
        std::string text = make();
        if (text.size() > kLimit)
            state.SkipWithError("the file is over the limit");
        std::ofstream(path, std::ios::binary) << text;
        state.counters["FileMB"] = static_cast<double>(text.size()) / (1 << 20);
    }
    ResetPeak();
    for (auto _ : state) {
        Result<Model> read = ReadSaveFile(path);
        benchmark::DoNotOptimize(read);
    }
    state.counters["PeakMB"] = PeakMegabytes();
    std::filesystem::remove(path);
}

void BM_CheckLargestSaveFile(benchmark::State& state) {
    ReadFile(state, LargestFile);
}
void BM_CheckLongNumbersOnEveryLine(benchmark::State& state) {
    ReadFile(state, LongNumbersFile);
}
void BM_CheckDigitsAsANumber(benchmark::State& state) {
    ReadFile(state, [] { return DigitsFile("1000\r\n"); });
}
void BM_CheckDigitsAsTheScale(benchmark::State& state) {
    ReadFile(state, [] { return DigitsFile(""); });
}
void BM_CheckALongSupportWord(benchmark::State& state) {
    ReadFile(state, LongWordFile);
}
BENCHMARK(BM_CheckLargestSaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLongNumbersOnEveryLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckDigitsAsANumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckDigitsAsTheScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckALongSupportWord)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quervale
