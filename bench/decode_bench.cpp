// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding speed, each next to a baseline measured in the same run.
#include "telemetry.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string sample_line = "KORIVA QZ2KVA QZ2KVB C87D80594AB5A3E6";

std::string megabyte_paste()
{
    std::string paste(1 << 20, 'x');
    paste += ' ';
    paste += sample_line;
    return paste;
}

void decode_sample_line(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(telemetry::read_beacon(sample_line).rows);
}
BENCHMARK(decode_sample_line);

// Baseline: the same work done the plain C way, without any checks: read
// the last sixteen characters as eight bytes and print five numbers.
void baseline_sample_line_printf(benchmark::State& state)
{
    for (auto _ : state) {
        const char* frame = sample_line.c_str() + sample_line.size() - 16;
        std::array<int, 8> bytes{};
        for (int k = 0; k < 8; ++k) {
            const char group[3] = {frame[2 * k], frame[2 * k + 1], 0};
            bytes[static_cast<std::size_t>(k)] = static_cast<int>(std::strtol(group, nullptr, 16));
        }
        std::array<char, 32> text[5]{};
        for (int k = 0; k < 5; ++k)
            std::snprintf(text[k].data(), text[k].size(), "%.2f V", bytes[static_cast<std::size_t>(k)] * 0.02578);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(baseline_sample_line_printf);

void decode_megabyte_paste(benchmark::State& state)
{
    const std::string paste = megabyte_paste();
    for (auto _ : state)
        benchmark::DoNotOptimize(telemetry::read_beacon(paste).rows);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paste.size()));
}
BENCHMARK(decode_megabyte_paste);

// Baseline: one copy of the pasted megabyte, what any decoder that takes
// the text by value would pay.
void baseline_megabyte_copy(benchmark::State& state)
{
    const std::string paste = megabyte_paste();
    for (auto _ : state) {
        std::string copy = paste;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paste.size()));
}
BENCHMARK(baseline_megabyte_copy);

} // namespace

BENCHMARK_MAIN();
