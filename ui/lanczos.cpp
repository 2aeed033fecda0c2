#include "lanczos.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ui {
namespace {

constexpr double lobes = 3.0;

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
    for (int i = 0; i < out; ++i) {
        const double center = (i + 0.5) * scale;
        const int first = std::max(0, static_cast<int>(std::floor(center - support + 0.5)));
        const int last = std::min(in, static_cast<int>(std::floor(center + support + 0.5)));
        Taps& t = taps[static_cast<std::size_t>(i)];
        t.first = first;
        double sum = 0.0;
        std::vector<double> w;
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

std::uint8_t to_byte(float v)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// One pass along rows (across) or columns (down) of an interleaved float
// image. Results are clamped to the 8-bit range between passes, as an
// integer image pipeline does; that also keeps ringing at hard edges low.
using Plane = std::vector<float>;
constexpr int channels = 4;

Plane resample_across(const Plane& src, int w, int h, int out_w)
{
    const std::vector<Taps> taps = make_taps(w, out_w);
    Plane dst(static_cast<std::size_t>(out_w) * h * channels);
    for (int y = 0; y < h; ++y) {
        const float* row = src.data() + static_cast<std::size_t>(y) * w * channels;
        float* out = dst.data() + static_cast<std::size_t>(y) * out_w * channels;
        for (int x = 0; x < out_w; ++x) {
            const Taps& t = taps[static_cast<std::size_t>(x)];
            float acc[channels]{};
            const float* p = row + static_cast<std::size_t>(t.first) * channels;
            for (const float weight : t.weights) {
                for (int c = 0; c < channels; ++c)
                    acc[c] += weight * p[c];
                p += channels;
            }
            for (int c = 0; c < channels; ++c)
                out[x * channels + c] = std::clamp(acc[c], 0.0F, 255.0F);
        }
    }
    return dst;
}

Plane resample_down(const Plane& src, int w, int h, int out_h)
{
    const std::vector<Taps> taps = make_taps(h, out_h);
    const std::size_t stride = static_cast<std::size_t>(w) * channels;
    Plane dst(stride * out_h, 0.0F);
    for (int y = 0; y < out_h; ++y) {
        const Taps& t = taps[static_cast<std::size_t>(y)];
        float* out = dst.data() + static_cast<std::size_t>(y) * stride;
        for (std::size_t k = 0; k < t.weights.size(); ++k) {
            const float weight = t.weights[k];
            const float* p = src.data() + (static_cast<std::size_t>(t.first) + k) * stride;
            for (std::size_t i = 0; i < stride; ++i)
                out[i] += weight * p[i];
        }
        for (std::size_t i = 0; i < stride; ++i)
            out[i] = std::clamp(out[i], 0.0F, 255.0F);
    }
    return dst;
}

} // namespace

QImage resample_lanczos(const QImage& source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    const QImage::Format format =
        source.hasAlphaChannel() ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBX8888;
    const QImage in = source.convertToFormat(format);
    const int in_w = in.width();
    const int in_h = in.height();
    const int out_w = size.width();
    const int out_h = size.height();

    Plane plane(static_cast<std::size_t>(in_w) * in_h * channels);
    for (int y = 0; y < in_h; ++y) {
        const std::uint8_t* row = in.constScanLine(y);
        std::copy(row, row + static_cast<std::size_t>(in_w) * channels,
                  plane.begin() + static_cast<std::ptrdiff_t>(y) * in_w * channels);
    }

    // The axis scaled by the larger factor goes first, as in ImageMagick;
    // the order matters once passes are clamped.
    const double x_factor = static_cast<double>(out_w) / in_w;
    const double y_factor = static_cast<double>(out_h) / in_h;
    if (x_factor > y_factor)
        plane = resample_down(resample_across(plane, in_w, in_h, out_w), out_w, in_h, out_h);
    else
        plane = resample_across(resample_down(plane, in_w, in_h, out_h), in_w, out_h, out_w);

    QImage out(out_w, out_h, format);
    for (int y = 0; y < out_h; ++y) {
        std::uint8_t* dst = out.scanLine(y);
        const float* src = plane.data() + static_cast<std::size_t>(y) * out_w * channels;
        for (int x = 0; x < out_w; ++x) {
            std::uint8_t* px = dst + x * channels;
            for (int c = 0; c < channels; ++c)
                px[c] = to_byte(src[x * channels + c]);
            if (format == QImage::Format_RGBX8888)
                px[3] = 255;
            else // premultiplied colour may not exceed its alpha
                for (int c = 0; c < 3; ++c)
                    px[c] = std::min(px[c], px[3]);
        }
    }
    return out;
}

} // namespace ui
