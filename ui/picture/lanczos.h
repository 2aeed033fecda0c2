// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

namespace ui {

// Separable Lanczos-3 resize to exactly `size` (aspect ratio not kept).
// When shrinking, the kernel is widened by the scale factor so detail is
// averaged rather than aliased. Works on 8-bit RGB or RGBA (premultiplied
// when the source has alpha); edge taps are dropped and the rest
// renormalised.
QImage resample_lanczos(const QImage& source, QSize size);

} // namespace ui
