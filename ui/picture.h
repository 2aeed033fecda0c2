// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "background.h"

#include <optional>

class QLabel;

namespace ui {

// The file name joined to the program's data folder: the installed data
// folder under share/ when the program runs from an installed layout,
// otherwise the folder that holds the program.
QString get_image_path(const QString& file_name);

// The start-up picture's side in logical pixels.
inline constexpr int picture_side = 300;

// Its side in device pixels at a device pixel ratio.
int picture_device_side(qreal device_pixel_ratio);

struct PictureResult {
    QImage source;  // as decoded, possibly already reduced; null on failure
    QString error;  // empty when loaded
};

// Reads a JPEG, reduced while decoding where that still leaves enough
// pixels for the picture at `device_pixel_ratio`.
PictureResult load_picture(const QString& path, qreal device_pixel_ratio = 1.0);

// The picture for a device pixel ratio: the source Lanczos-resized straight
// to the device pixels it covers, with that ratio set on the pixmap.
QPixmap make_picture(const QImage& source, qreal device_pixel_ratio);

// The start-up picture's source, decoded for the sharpest screen there is.
// On failure the user is told why (naming the path) and nothing is returned.
std::optional<QImage> load_start_picture(const QString& path);

// load_start_picture's work, the decoding done on a thread of its own
// while the caller goes on: started when made, waited for by take(), which
// tells the user of a failure. A QApplication must exist.
class StartPicture {
public:
    explicit StartPicture(const QString& path);

    // Once.
    std::optional<QImage> take();

private:
    Background<PictureResult> result_;
};

// make_picture's work, done on a thread of its own while the caller goes
// on: started when made, waited for by take().
class PictureMaker {
public:
    PictureMaker(const QImage& source, qreal device_pixel_ratio);

    // As make_picture(source, device_pixel_ratio) makes it; once.
    QPixmap take();

private:
    qreal ratio_;
    Background<QImage> made_;
};

// Shows the picture in the label, made for the label's screen, and makes it
// again whenever the label is painted at another device pixel ratio (the
// window moved to another screen, or the screen's scaling changed). `made`,
// where it is not null, is the picture already made from the source.
void show_picture(QLabel* label, const QImage& source, const QPixmap& made = {});

} // namespace ui
