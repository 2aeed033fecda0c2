// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>

#include <optional>

namespace ui {

// The file name joined to the program's data folder: the installed data
// folder under share/ when the program runs from an installed layout,
// otherwise the folder that holds the program.
QString get_image_path(const QString& file_name);

inline constexpr int picture_side = 300;

struct PictureResult {
    QPixmap pixmap;  // picture_side x picture_side when loaded
    QString error;   // empty when loaded
};

// Reads a JPEG and resizes it with Lanczos to the start-up picture's size.
PictureResult load_picture(const QString& path);

// The start-up picture. On failure the user is told why (naming the path)
// and nothing is returned.
std::optional<QPixmap> load_start_picture(const QString& path);

} // namespace ui
