// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a 12-megapixel JPEG, a photo put in the picture's place, into the
// 300 x 300 start-up picture, against Qt's plain full-size decode of the
// same file: separately, and paired in one loop.
#include "picture/lanczos.h"
#include "picture/picture.h"
#include "picture_fixtures.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

QString big_jpeg_path;

QString make_big_jpeg(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("big.jpeg"));
    picture_fixtures::synthetic_photo(QSize(4000, 3000)).save(path, "JPEG", 90);
    return path;
}

void baseline_full_decode(benchmark::State& state)
{
    for (auto _ : state) {
        QImageReader reader(big_jpeg_path);
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(baseline_full_decode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the program does at start-up.
void load_start_picture(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::read_picture(big_jpeg_path, 1.0));
}
BENCHMARK(load_start_picture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double seconds_of(const auto& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both in every iteration, in turns first, so that what the machine does
// meanwhile falls on both; the counter is the median of their ratios.
void start_path_against_full_decode(benchmark::State& state)
{
    const auto start_path = [] { benchmark::DoNotOptimize(ui::read_picture(big_jpeg_path, 1.0)); };
    const auto full_decode = [] {
        QImageReader reader(big_jpeg_path);
        benchmark::DoNotOptimize(reader.read());
    };
    std::vector<double> ratios;
    for (auto _ : state) {
        double start = 0;
        double full = 0;
        if (ratios.size() % 2 == 0) {
            start = seconds_of(start_path);
            full = seconds_of(full_decode);
        } else {
            full = seconds_of(full_decode);
            start = seconds_of(start_path);
        }
        ratios.push_back(start / full);
        state.SetIterationTime(start);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}
BENCHMARK(start_path_against_full_decode)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0);

// For comparison: full-size decode followed by Lanczos from full size.
void full_decode_then_lanczos(benchmark::State& state)
{
    for (auto _ : state) {
        QImageReader reader(big_jpeg_path);
        benchmark::DoNotOptimize(ui::resample_lanczos(reader.read(), QSize(300, 300)));
    }
}
BENCHMARK(full_decode_then_lanczos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The fast path's picture against a full-size Lanczos resize.
void report_difference()
{
    const picture_fixtures::Difference d =
        picture_fixtures::compare(ui::read_picture(big_jpeg_path, 1.0).source,
                                  ui::resample_lanczos(QImage(big_jpeg_path), QSize(300, 300)));
    std::fprintf(stderr, "fast picture against full-size Lanczos: mean %.3f, max %d levels\n",
                 d.mean, d.max);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QTemporaryDir dir;
    big_jpeg_path = make_big_jpeg(dir);
    report_difference();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
