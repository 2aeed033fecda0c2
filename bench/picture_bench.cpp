// Turning a 12-megapixel JPEG into the 300 x 300 start-up picture, against
// Qt's plain full-size decode of the same file.
#include "lanczos.h"
#include "picture.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString big_jpeg_path;

// A photo-like 4000 x 3000 picture: gradients, shapes, lines, text, noise.
QString make_big_jpeg(const QTemporaryDir& dir)
{
    const QSize size(4000, 3000);
    QImage picture(size, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(10, 20, 60));
    sky.setColorAt(1, QColor(90, 140, 200));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(picture.rect(), sky);
        painter.setBrush(QColor(230, 170, 60));
        painter.drawEllipse(QPointF(1200, 1200), 500, 500);
        painter.setPen(QPen(QColor(240, 240, 240), 6));
        for (int i = 0; i < 40; ++i)
            painter.drawLine(0, 1800 + i * 25, 4000, 1500 + i * 35);
        QFont font = painter.font();
        font.setPixelSize(300);
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignBottom | Qt::AlignHCenter,
                         QStringLiteral("KORIVA"));
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = (((x * 7919) ^ (y * 104729)) & 15) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    const QString path = dir.filePath(QStringLiteral("big.jpeg"));
    picture.save(path, "JPEG", 90);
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
        benchmark::DoNotOptimize(ui::load_picture(big_jpeg_path));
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
    const QImage fast = ui::load_picture(big_jpeg_path).pixmap.toImage().convertToFormat(
        QImage::Format_RGBX8888);
    const QImage full = ui::resample_lanczos(QImage(big_jpeg_path), QSize(300, 300))
                            .convertToFormat(QImage::Format_RGBX8888);
    long long sum = 0;
    int max = 0;
    for (int y = 0; y < 300; ++y) {
        for (int i = 0; i < 300 * 4; ++i) {
            if (i % 4 == 3)
                continue;
            const int d = std::abs(fast.constScanLine(y)[i] - full.constScanLine(y)[i]);
            sum += d;
            max = std::max(max, d);
        }
    }
    std::fprintf(stderr, "fast picture against full-size Lanczos: mean %.3f, max %d levels\n",
                double(sum) / (300.0 * 300 * 3), max);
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
