#include "picture.h"

#include "app_info.h"
#include "lanczos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>

namespace ui {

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

    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        return {{}, QStringLiteral("The picture %1 cannot be read: %2")
                        .arg(shown, reader.errorString())};
    }
    return {QPixmap::fromImage(resample_lanczos(image, {picture_side, picture_side})), {}};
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
