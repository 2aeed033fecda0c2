// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made on the fly and their comparison, shared by the picture
// tests and the picture benchmark.
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace picture_fixtures {

// Photo-like content: gradients, hard anti-aliased edges, thin lines, text
// and a little sensor noise.
inline QImage synthetic_photo(QSize size)
{
    // The pixels start out undefined; the gradient fill below covers the whole rectangle. Four
    // bytes per pixel let the noise loop read a row as QRgb.
    QImage picture(size, QImage::Format_RGB32);
    {
        // The painter lives in this inner block, so it has finished with the picture before the
        // pixels are changed directly.
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, QColor(10, 20, 60));
        sky.setColorAt(1, QColor(90, 140, 200));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(picture.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 170, 60));
        painter.drawEllipse(QPointF(size.width() * 0.3, size.height() * 0.4), size.width() * 0.12,
                            size.height() * 0.12);
        painter.setBrush(QColor(30, 70, 170));
        painter.drawRect(QRectF(size.width() * 0.55, size.height() * 0.3, size.width() * 0.3,
                                size.height() * 0.2));
        painter.setPen(QPen(QColor(240, 240, 240), 3));
        for (int i = 0; i < 12; ++i)
            painter.drawLine(QPointF(0, size.height() * (0.6 + i * 0.02)),
                             QPointF(size.width(), size.height() * (0.5 + i * 0.03)));
        QFont font = painter.font();
        // Integer division: a height below 10 would give a pixel size of 0, which Qt does not
        // accept.
        font.setPixelSize(size.height() / 10);
        painter.setFont(font);
        painter.drawText(picture.rect().adjusted(0, 0, 0, -size.height() / 20),
                         Qt::AlignBottom | Qt::AlignHCenter, QStringLiteral("KORIVA"));
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Depends on the position alone, so each run makes the same picture. The low four bits
            // minus 8 give -8 to 7: at x = 1, y = 0, 7919 & 15 is 15, so the noise is 7.
            const int noise = (((x * 7919) ^ (y * 104729)) & 15) - 8;
            const QRgb p = line[x];
            // Without the bounds a value below 0 or above 255 would wrap round to a wrong level.
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    return picture;
}

struct Difference {
    double mean = 0; // per channel, in levels
    int max = 0;
};

// Compared premultiplied: the colour of a fully transparent pixel is not seen.
inline Difference compare(const QImage& a, const QImage& b)
{
    // One common format makes the bytes comparable whatever the inputs were. Both pictures must
    // have the same size, since the loops take their limits from `x` alone.
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    Difference d;
    long long sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        // Four bytes per pixel, so alpha counts as a channel too.
        for (int i = 0; i < x.width() * 4; ++i) {
            const int diff = std::abs(int(p[i]) - int(q[i]));
            sum += diff;
            d.max = std::max(d.max, diff);
        }
    }
    // Both figures are needed: one channel off by 8 in a 300x300 picture gives a mean of only
    // 0.00002. An empty picture would make this 0 / 0.
    d.mean = double(sum) / (double(x.width()) * x.height() * 4);
    return d;
}

} // namespace picture_fixtures
