// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include "app_info.h"
#include "lanczos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>

namespace ui {
namespace {

// Lanczos shrinking stays this many times the target size, so the result
// stays within a few levels of a full-size resize.
constexpr int decode_margin = 3;

// A JPEG can be decoded at 1/2, 1/4 or 1/8 of its size inside the DCT at a
// fraction of the full cost. Take the smallest such size that still leaves
// Lanczos a real reduction to do. Only factors that divide both sides are
// used: otherwise Qt's handler decodes one step larger and rescales
// bilinearly, which shifts the picture's edges.
void reduce_while_decoding(QImageReader& reader, QSize target)
{
    const QSize full = reader.size();
    if (!reader.supportsOption(QImageIOHandler::ScaledSize) || full.isEmpty())
        return;
    for (const int factor : {8, 4, 2}) {
        if (full.width() % factor != 0 || full.height() % factor != 0)
            continue;
        const QSize reduced = full / factor;
        if (reduced.width() >= decode_margin * target.width() &&
            reduced.height() >= decode_margin * target.height()) {
            reader.setScaledSize(reduced);
            return;
        }
    }
}

} // namespace

QString get_image_path(const QString& file_name)
{
    const QDir program_dir(QCoreApplication::applicationDirPath());
    const QDir installed_data(program_dir.filePath(QString::fromUtf8(app_info::bin_to_data)));
    const QDir& folder = installed_data.exists() ? installed_data : program_dir;
    return QDir::cleanPath(folder.filePath(file_name));
}

PictureResult load_picture(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        return {{}, QStringLiteral("The picture file is missing:\n%1").arg(shown)};

    const QSize target(picture_side, picture_side);
    QImageReader reader(path);
    reduce_while_decoding(reader, target);
    const QImage image = reader.read();
    if (image.isNull()) {
        return {{}, QStringLiteral("The picture %1 cannot be read: %2")
                        .arg(shown, reader.errorString())};
    }
    return {QPixmap::fromImage(resample_lanczos(image, target)), {}};
}

std::optional<QPixmap> load_start_picture(const QString& path)
{
    PictureResult result = load_picture(path);
    if (!result.error.isEmpty()) {
        QMessageBox::critical(nullptr, QString::fromUtf8(app_info::window_title), result.error);
        return std::nullopt;
    }
    return std::move(result.pixmap);
}

} // namespace ui
