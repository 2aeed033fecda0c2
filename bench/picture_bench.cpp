// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a 12-megapixel JPEG into the 300 x 300 start-up picture, against
// Qt's plain full-size decode of the same file.
#include "lanczos.h"
#include "picture.h"
#include "picture_fixtures.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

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
        benchmark::DoNotOptimize(ui::make_picture(ui::load_picture(big_jpeg_path).source, 1.0));
}
BENCHMARK(load_start_picture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
        picture_fixtures::compare(ui::make_picture(ui::load_picture(big_jpeg_path).source, 1.0).toImage(),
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
