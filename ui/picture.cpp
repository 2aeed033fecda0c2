// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include "app_info.h"
#include "lanczos.h"
#include "look.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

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

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Sent to every widget whose window's ratio changed, whatever changed it.
constexpr QEvent::Type ratio_may_have_changed = QEvent::DevicePixelRatioChange;
#else
// Qt 6.4: no event for a change of ratio; paint is where a new ratio shows
// first. Replaced by QEvent::DevicePixelRatioChange from Qt 6.8 (6.6 has
// it, untried). high_dpi_test_two_screens' picture_follows_window_to_other_screen
// shows whether a release still needs it.
constexpr QEvent::Type ratio_may_have_changed = QEvent::Paint;
#endif

// Owned by the label: keeps the decoded source and remakes the label's
// pixmap when its device pixel ratio is not the label's.
class PictureKeeper : public QObject {
public:
    PictureKeeper(QLabel* label, QImage source, const QPixmap& made)
        : QObject(label), label_(label), source_(std::move(source))
    {
        label->installEventFilter(this);
        if (!made.isNull())
            label->setPixmap(made);
        refresh();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == ratio_may_have_changed)
            refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    void refresh()
    {
        const qreal ratio = label_->devicePixelRatioF();
        const QPixmap current = label_->pixmap();
        if (source_.isNull() || (!current.isNull() && current.devicePixelRatio() == ratio))
            return;
        label_->setPixmap(make_picture(source_, ratio));
    }

    QLabel* label_;
    QImage source_;
};

} // namespace

QString get_image_path(const QString& file_name)
{
    const QDir program_dir(QCoreApplication::applicationDirPath());
    const QDir installed_data(program_dir.filePath(QString::fromUtf8(app_info::bin_to_data)));
    const QDir& folder = installed_data.exists() ? installed_data : program_dir;
    return QDir::cleanPath(folder.filePath(file_name));
}

int picture_device_side(qreal device_pixel_ratio)
{
    return std::max(1, static_cast<int>(std::lround(picture_side * device_pixel_ratio)));
}

PictureResult load_picture(const QString& path, qreal device_pixel_ratio)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        return {{}, QStringLiteral("The picture file is missing:\n%1").arg(shown)};

    const auto cannot_read = [&shown](const QString& why) {
        return PictureResult{{}, QStringLiteral("The picture %1 cannot be read: %2").arg(shown, why)};
    };
    // Opened here, so that a file that is there but not readable says why
    // (the reader would call it not found).
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannot_read(file.errorString());
    const int side = picture_device_side(device_pixel_ratio);
    QImageReader reader(&file);
    reduce_while_decoding(reader, QSize(side, side));
    QImage image = reader.read();
    if (image.isNull())
        return cannot_read(reader.errorString());
    return {std::move(image), {}};
}

namespace {

QImage resampled(const QImage& source, qreal device_pixel_ratio)
{
    const int side = picture_device_side(device_pixel_ratio);
    return resample_lanczos(source, QSize(side, side));
}

// Pixmaps belong to the GUI thread.
QPixmap as_picture(const QImage& image, qreal device_pixel_ratio)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(device_pixel_ratio);
    return pixmap;
}

} // namespace

QPixmap make_picture(const QImage& source, qreal device_pixel_ratio)
{
    return as_picture(resampled(source, device_pixel_ratio), device_pixel_ratio);
}

PictureMaker::PictureMaker(const QImage& source, qreal device_pixel_ratio)
    : ratio_(device_pixel_ratio),
      made_([source, device_pixel_ratio] { return resampled(source, device_pixel_ratio); })
{
}

QPixmap PictureMaker::take() { return as_picture(made_.take(), ratio_); }

namespace {

qreal sharpest_ratio()
{
    qreal sharpest = 1.0;
    for (const QScreen* screen : QGuiApplication::screens())
        sharpest = std::max(sharpest, screen->devicePixelRatio());
    return sharpest;
}

std::optional<QImage> told_if_failed(PictureResult result)
{
    if (!result.error.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(app_info::window_title),
                        result.error, QMessageBox::Ok);
        follow_button_convention(&box);
        box.exec();
        return std::nullopt;
    }
    return std::move(result.source);
}

} // namespace

std::optional<QImage> load_start_picture(const QString& path)
{
    return told_if_failed(load_picture(path, sharpest_ratio()));
}

StartPicture::StartPicture(const QString& path)
    : result_([path, ratio = sharpest_ratio()] { return load_picture(path, ratio); })
{
}

std::optional<QImage> StartPicture::take() { return told_if_failed(result_.take()); }

void show_picture(QLabel* label, const QImage& source, const QPixmap& made)
{
    new PictureKeeper(label, source, made);
}

} // namespace ui
