// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/lanczos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace ui {
namespace {

constexpr double lobes = 3.0;
constexpr int channels = 4; // every format used here has four bytes a pixel

double sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double lanczos(double x)
{
    if (std::abs(x) >= lobes)
        return 0.0;
    return sinc(x) * sinc(x / lobes);
}

// Taps of one output sample: the first source index and its weights.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> make_taps(int in, int out)
{
    const double scale = static_cast<double>(in) / out;
    const double widen = std::max(scale, 1.0);
    const double support = lobes * widen;
    std::vector<Taps> taps(static_cast<std::size_t>(out));
    std::vector<double> w;
    for (int i = 0; i < out; ++i) {
        const double center = (i + 0.5) * scale;
        const int first = std::max(0, static_cast<int>(std::floor(center - support + 0.5)));
        const int last = std::min(in, static_cast<int>(std::floor(center + support + 0.5)));
        Taps& t = taps[static_cast<std::size_t>(i)];
        t.first = first;
        w.clear();
        double sum = 0.0;
        for (int j = first; j < last; ++j) {
            w.push_back(lanczos((j + 0.5 - center) / widen));
            sum += w.back();
        }
        if (w.empty() || sum == 0.0) {
            // Cannot happen for a kernel of three lobes; keep the nearest sample.
            t.first = std::clamp(static_cast<int>(center), 0, in - 1);
            t.weights = {1.0F};
            continue;
        }
        for (const double v : w)
            t.weights.push_back(static_cast<float>(v / sum));
    }
    return taps;
}

std::size_t widest(const std::vector<Taps>& taps)
{
    std::size_t n = 0;
    for (const Taps& t : taps)
        n = std::max(n, t.weights.size());
    return n;
}

// Results are clamped to the 8-bit range after each pass, as an integer
// image pipeline does; that also keeps ringing at hard edges low.
float clamp_level(float v) { return std::clamp(v, 0.0F, 255.0F); }

// Rounds half up; the clamped value is never negative.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(clamp_level(v) + 0.5F); }

// One row of float samples filtered along its length. The four channels of
// a pixel are summed side by side, which the compiler keeps in one vector.
void filter_across(const float* src, float* dst, const std::vector<Taps>& taps)
{
    for (std::size_t x = 0; x < taps.size(); ++x) {
        const Taps& t = taps[x];
        float acc[channels]{};
        const float* p = src + static_cast<std::size_t>(t.first) * channels;
        for (const float weight : t.weights) {
            for (int c = 0; c < channels; ++c)
                acc[c] += weight * p[c];
            p += channels;
        }
        for (int c = 0; c < channels; ++c)
            dst[x * channels + c] = clamp_level(acc[c]);
    }
}

// One output row as the weighted sum of float rows; row(k) gives the k-th.
template <typename RowAt>
void filter_down(const Taps& taps, std::vector<float>& acc, RowAt row)
{
    std::fill(acc.begin(), acc.end(), 0.0F);
    float* out = acc.data();
    const std::size_t n = acc.size();
    for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        const float weight = taps.weights[k];
        const float* p = row(static_cast<int>(k) + taps.first);
        for (std::size_t i = 0; i < n; ++i)
            out[i] += weight * p[i];
    }
}

void to_floats(const std::uint8_t* src, float* dst, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = static_cast<float>(src[i]);
}

// Source rows as floats, each converted once, in a ring just deep enough
// for one output row's taps; the rows asked for only move forward.
class RowRing {
public:
    RowRing(std::size_t depth, std::size_t length)
        : length_(length), rows_(depth * length), held_(depth, -1)
    {
    }

    template <typename Fill>
    const float* row(int r, Fill fill)
    {
        const std::size_t slot = static_cast<std::size_t>(r) % held_.size();
        float* dst = rows_.data() + slot * length_;
        if (held_[slot] != r) {
            fill(r, dst);
            held_[slot] = r;
        }
        return dst;
    }

private:
    std::size_t length_;
    std::vector<float> rows_;
    std::vector<int> held_;
};

// Both orders stream row by row, so no full-size intermediate image is
// ever held: start-up pays for little fresh memory.
void down_then_across(const QImage& in, QImage& out)
{
    const std::vector<Taps> across = make_taps(in.width(), out.width());
    const std::vector<Taps> down = make_taps(in.height(), out.height());
    const std::size_t in_stride = static_cast<std::size_t>(in.width()) * channels;
    RowRing source(widest(down), in_stride);
    const auto source_row = [&](int r) {
        return source.row(r, [&in, in_stride](int k, float* dst) {
            to_floats(in.constScanLine(k), dst, in_stride);
        });
    };
    std::vector<float> column(in_stride);
    std::vector<float> row(static_cast<std::size_t>(out.width()) * channels);
    for (int y = 0; y < out.height(); ++y) {
        filter_down(down[static_cast<std::size_t>(y)], column, source_row);
        for (float& v : column)
            v = clamp_level(v);
        filter_across(column.data(), row.data(), across);
        std::uint8_t* dst = out.scanLine(y);
        for (std::size_t i = 0; i < row.size(); ++i)
            dst[i] = to_byte(row[i]);
    }
}

void across_then_down(const QImage& in, QImage& out)
{
    const std::vector<Taps> across = make_taps(in.width(), out.width());
    const std::vector<Taps> down = make_taps(in.height(), out.height());
    const std::size_t stride = static_cast<std::size_t>(out.width()) * channels;
    const std::size_t in_stride = static_cast<std::size_t>(in.width()) * channels;
    // Rows filtered across, kept in a ring.
    RowRing filtered_rows(widest(down), stride);
    std::vector<float> source(in_stride);
    const auto filtered = [&](int r) {
        return filtered_rows.row(r, [&](int k, float* dst) {
            to_floats(in.constScanLine(k), source.data(), in_stride);
            filter_across(source.data(), dst, across);
        });
    };
    std::vector<float> acc(stride);
    for (int y = 0; y < out.height(); ++y) {
        filter_down(down[static_cast<std::size_t>(y)], acc, filtered);
        std::uint8_t* dst = out.scanLine(y);
        for (std::size_t i = 0; i < stride; ++i)
            dst[i] = to_byte(acc[i]);
    }
}

} // namespace

QImage resample_lanczos(const QImage& source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    // Qt's native 32-bit formats: the filter treats the four bytes alike, and
    // QPixmap takes the result without converting it.
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage in = source.convertToFormat(format);
    // At the same size every kernel collapses to its centre tap.
    if (in.size() == size)
        return in;
    QImage out(size, format);

    // The axis scaled by the larger factor goes first, as in ImageMagick;
    // the order matters once passes are clamped.
    const double x_factor = static_cast<double>(size.width()) / in.width();
    const double y_factor = static_cast<double>(size.height()) / in.height();
    if (x_factor > y_factor)
        across_then_down(in, out);
    else
        down_then_across(in, out);

    for (int y = 0; y < out.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (!alpha) {
                px[x] |= 0xFF000000U;
            } else {
                // Premultiplied colour may not exceed its alpha.
                const int a = qAlpha(px[x]);
                px[x] = qRgba(std::min(qRed(px[x]), a), std::min(qGreen(px[x]), a),
                              std::min(qBlue(px[x]), a), a);
            }
        }
    }
    return out;
}

} // namespace ui
