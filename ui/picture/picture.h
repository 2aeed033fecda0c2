// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QImageReader;
class QImageWriter;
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
    QImage source;  // the picture; null on failure
    QString error;  // empty when loaded
};

// The file's picture made for a device pixel ratio: decoded (reduced
// while decoding where that still leaves enough pixels) and Lanczos-resized
// straight to exactly the device pixels it covers.
PictureResult resample_picture(const QString& path, qreal device_pixel_ratio);

// Beside the picture, the same made ahead by resample_picture for a side
// in device pixels.
QString made_picture_path(const QString& path, int side);

// Ties a picture made ahead, as it is written, to the bytes of the picture
// it is made from (their number and SHA-256, in its text); and tells
// whether one that is read was made from these bytes.
void tie_made_picture(QImageWriter& writer, const QByteArray& picture);
bool made_from(const QImageReader& reader, const QByteArray& picture);

// The file's picture for a device pixel ratio, as resample_picture makes
// it: read as it is from the one made ahead for that side where that was
// made from this very file, otherwise made now.
PictureResult read_picture(const QString& path, qreal device_pixel_ratio);

// The start-up picture as the label shows it first, and how it is made
// again when the label is shown at another device pixel ratio.
struct StartPicture {
    QImage shown;  // exactly the device pixels of `ratio`; null: made when shown
    qreal ratio = 1.0;
    // The picture for another ratio, exactly its device pixels; a null
    // image where it cannot be made, and the label keeps what it shows.
    std::function<QImage(qreal)> make;
};

// From an image in memory, resampled for each ratio.
StartPicture start_picture_of(const QImage& source);

// From the file, for the primary screen, and made again from the file for
// another screen. On failure the user is told why (naming the path) and
// nothing is returned. A QApplication must exist.
std::optional<StartPicture> load_start_picture(const QString& path);

// Shows the picture in the label, and makes it again whenever the label
// is painted at another device pixel ratio (the window moved to another
// screen, or the screen's scaling changed).
void show_picture(QLabel* label, StartPicture picture);

} // namespace ui
